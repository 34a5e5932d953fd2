#include "stock/SeriesMovEnSai.h"

#include "core/GravadorRegistro.h"
#include "core/Mensagens.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/entidades/Parametros.h"

namespace {

// The names of the two cdsProdSer fields, shared by the field definitions and every lookup.
const QString kProdSeriesMovEnSai = QStringLiteral("CodProd");
const QString kNum = QStringLiteral("NumSerie");

QString Aspas(const QString& texto) { return QLatin1Char('"') + texto + QLatin1Char('"'); }

// The number's current row in the branch: its type, document and date.
struct TAtual {
    bool achou = false;
    QString TipoMov, Documento;
    QDate Data;
};

// Only rows marked MOVATUAL = 'S' count, and the highest SEQUENCIA wins. The result is the
// number's latest current movement in the branch, and achou stays false when there is none.
TAtual Atual(TConexao* c, const QString& empresa, const QString& codProd, const QString& numero)
{
    TAtual a;
    TQueryBdeDbExpress q(c);
    q.SQL().SetText(QStringLiteral("select first 1 TIPOMOV, DOCUMENTO, DT_MOVIMENTO from CONTSER where NUMSERIE = :N "
                                   "and CODPROD = :P and CODEMPRESA = :E and MOVATUAL = 'S' order by SEQUENCIA desc"));
    q.ParamByName(QStringLiteral("N")).SetAsString(numero);
    q.ParamByName(QStringLiteral("P")).SetAsString(codProd);
    q.ParamByName(QStringLiteral("E")).SetAsString(empresa);
    q.Open();
    if (q.IsEmpty())
        return a;
    a.achou = true;
    a.TipoMov = q.FieldByName(QStringLiteral("TIPOMOV")).AsString().trimmed();
    a.Documento = q.FieldByName(QStringLiteral("DOCUMENTO")).AsString().trimmed();
    a.Data = q.FieldByName(QStringLiteral("DT_MOVIMENTO")).AsDateTime().date();
    return a;
}

// An empty text is rejected explicitly, because the loop on its own would accept it.
bool SoDigitosSeriesMovEnSai(const QString& t)
{
    for (QChar c : t)
        if (!c.isDigit())
            return false;
    return !t.isEmpty();
}

} // namespace

// Maps the screen's kind letter to the code stored in CONTSER.TIPOMOV; any other kind gives an
// empty code.
QString FTipoSerieEnSai(const QString& tipo)
{
    if (tipo == QLatin1String("E"))
        return QStringLiteral("05");
    if (tipo == QLatin1String("S"))
        return QStringLiteral("54");
    if (tipo == QLatin1String("C"))
        return QStringLiteral("13");
    return QString();
}

TSeriesMovEnSai::TSeriesMovEnSai(TConexao* conexao) : m_conexao(conexao)
{
    // The fields hold 6 and 20 characters. The dataset is opened once here and afterwards only
    // emptied.
    cdsProdSer.setObjectName(QStringLiteral("cdsProdSer"));
    cdsProdSer.AddField(kProdSeriesMovEnSai, TFieldType::String, 6);
    cdsProdSer.AddField(kNum, TFieldType::String, 20);
    cdsProdSer.Open();
}

void TSeriesMovEnSai::Limpa()
{
    cdsProdSer.EmptyTable();
    AceitosVendidos.clear();
}

QStringList TSeriesMovEnSai::Numeros(const QString& codProd)
{
    QStringList r;
    // Walks the whole dataset comparing trimmed codes, and leaves the cursor at the end.
    for (cdsProdSer.First(); !cdsProdSer.Eof(); cdsProdSer.Next())
        if (cdsProdSer.FieldByName(kProdSeriesMovEnSai).AsString().trimmed() == codProd.trimmed())
            r << cdsProdSer.FieldByName(kNum).AsString();
    return r;
}

bool TSeriesMovEnSai::Contem(const QString& codProd, const QString& numero)
{
    // Locates on both fields, with the values trimmed the same way Atualiza stores them.
    return cdsProdSer.Locate(kProdSeriesMovEnSai + QLatin1Char(';') + kNum, QVariantList{codProd.trimmed(), numero.trimmed()});
}

bool TSeriesMovEnSai::ContemEmAlgumProduto(const QString& numero) { return cdsProdSer.Locate(kNum, numero.trimmed()); }

void TSeriesMovEnSai::Atualiza(const QString& codProd, const QStringList& numeros)
{
    QStringList novos;
    // Blank and repeated entries are dropped after trimming. Example: "1", " 1", "", "2" gives 1,
    // 2.
    for (const QString& n : numeros)
        if (!n.trimmed().isEmpty() && !novos.contains(n.trimmed()))
            novos << n.trimmed();
    cdsProdSer.First();
    // The cursor advances only when the record is kept; after a Delete, the loop tests the record
    // at the cursor again.
    while (!cdsProdSer.Eof()) {
        if (cdsProdSer.FieldByName(kProdSeriesMovEnSai).AsString().trimmed() == codProd.trimmed() &&
            !novos.contains(cdsProdSer.FieldByName(kNum).AsString().trimmed()))
            cdsProdSer.Delete();
        else
            cdsProdSer.Next();
    }
    // Numbers already present are not appended again, so the product ends with exactly the set in
    // novos.
    for (const QString& n : novos)
        if (!Contem(codProd, n)) {
            cdsProdSer.Append();
            cdsProdSer.FieldByName(kProdSeriesMovEnSai).SetAsString(codProd.trimmed());
            cdsProdSer.FieldByName(kNum).SetAsString(n);
            cdsProdSer.Post();
        }
}

void TSeriesMovEnSai::Remove(const QString& codProd)
{
    // "*" empties the numbers of every product. Any other code removes only that product's
    // numbers, by calling Atualiza with an empty list.
    if (codProd == QLatin1String("*")) {
        cdsProdSer.EmptyTable();
        return;
    }
    Atualiza(codProd, {});
}

void TSeriesMovEnSai::Carrega(const TContextoSerie& ctx, const QString& codProd)
{
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("select NUMSERIE from CONTSER where CODEMPRESA = :E and TIPOMOV = :T and "
                                   "DOCUMENTO = :O and DT_MOVIMENTO = :D and CODPROD = :P order by SEQUENCIA, NUMSERIE"));
    q.ParamByName(QStringLiteral("E")).SetAsString(ctx.CodEmpresa);
    // The kind goes through FTipoSerieEnSai, because CONTSER stores the coded kind rather than the
    // screen's letter.
    q.ParamByName(QStringLiteral("T")).SetAsString(FTipoSerieEnSai(ctx.TipoMov));
    q.ParamByName(QStringLiteral("O")).SetAsString(ctx.Documento);
    q.ParamByName(QStringLiteral("D")).SetValue(QDateTime(ctx.Data, QTime(0, 0)));
    q.ParamByName(QStringLiteral("P")).SetAsString(codProd);
    q.Open();
    // Numbers already typed for the product are kept and the stored ones are added to them;
    // Atualiza then drops the duplicates.
    QStringList numeros = Numeros(codProd);
    for (q.First(); !q.Eof(); q.Next())
        numeros << q.FieldByName(QStringLiteral("NUMSERIE")).AsString().trimmed();
    Atualiza(codProd, numeros);
}

QList<QPair<QString, QString>> TSeriesMovEnSai::Todos()
{
    QList<QPair<QString, QString>> r;
    for (cdsProdSer.First(); !cdsProdSer.Eof(); cdsProdSer.Next())
        r.append({cdsProdSer.FieldByName(kProdSeriesMovEnSai).AsString().trimmed(), cdsProdSer.FieldByName(kNum).AsString().trimmed()});
    return r;
}

int TSeriesMovEnSai::TamanhoMaximo()
{
    // A limit of 0 or less turns off the length check in Valida; a value that is not a number
    // reads as 0 through toInt.
    return Entidades::ParaFat::TamanhoSerial(m_conexao).toInt();
}

bool TSeriesMovEnSai::Bloqueada(const QString& codProd, const QString& numero)
{
    TQueryBdeDbExpress q(m_conexao);
    // Only the earliest row by SEQUENCIA is read, and it is not limited to one branch.
    q.SQL().SetText(QStringLiteral("select first 1 DATABLOQUEIO, TIPODOCRESERVA, DOCTORESERVA, MOVATUAL from CONTSER "
                                   "where CODPROD = :P and NUMSERIE = :N order by SEQUENCIA"));
    q.ParamByName(QStringLiteral("P")).SetAsString(codProd);
    q.ParamByName(QStringLiteral("N")).SetAsString(numero);
    q.Open();
    if (q.IsEmpty())
        return false;
    // A set block date refuses first. A reservation refuses only while its row is the current
    // movement (MOVATUAL = 'S').
    if (!q.FieldByName(QStringLiteral("DATABLOQUEIO")).IsNull()) {
        MsgErro(QStringLiteral("O nº de série ") + numero + QStringLiteral(" do produto está bloqueado!"));
        return true;
    }
    if (!q.FieldByName(QStringLiteral("TIPODOCRESERVA")).AsString().trimmed().isEmpty() &&
        q.FieldByName(QStringLiteral("MOVATUAL")).AsString() == QLatin1String("S")) {
        MsgErro(QStringLiteral("O nº de série ") + numero + QStringLiteral(" do produto está reservado para o documento ") +
                q.FieldByName(QStringLiteral("DOCTORESERVA")).AsString().trimmed() + QStringLiteral("!"));
        return true;
    }
    return false;
}

bool TSeriesMovEnSai::AceitaVendido(const QString& codProd, const QString& numero, const QString& documento)
{
    // The key joins the trimmed code and number, as in "000123;A55". Once a number is accepted,
    // the question is not asked again until Limpa.
    const QString chave = QStringLiteral("%1;%2").arg(codProd.trimmed(), numero.trimmed());
    if (AceitosVendidos.contains(chave))
        return true;
    if (!MsgPergunta(QStringLiteral("Este Nº de Série já foi vendido, para o Produto corrente, na saída ") +
                     Aspas(documento) + QStringLiteral(".\rDeseja entrar novamente com o mesmo?")))
        return false;
    AceitosVendidos << chave;
    return true;
}

bool TSeriesMovEnSai::Valida(const TContextoSerie& ctx, const QString& codProd, const QString& numero,
                             const QStringList& outrasLinhas)
{
    const int tamanho = TamanhoMaximo();
    // The size check comes before the empty check, and an empty number passes every check.
    if (tamanho > 0 && numero.size() > tamanho) {
        MsgAviso(QStringLiteral("Número de série inválido!\rO tamanho máximo deste campo é ") + QString::number(tamanho) +
                 QStringLiteral(" caracteres!"));
        return false;
    }
    if (numero.isEmpty())
        return true;
    const QString tipo = ctx.TipoMov;
    // Blocks and reservations are checked only on exits.
    if (tipo == QLatin1String("S") && Bloqueada(codProd, numero))
        return false;
    // outrasLinhas holds the numbers on the list's other rows; each is trimmed and compared with
    // numero as given.
    for (const QString& o : outrasLinhas)
        if (o.trimmed() == numero) {
            MsgInformacao(QStringLiteral("Este número de série já foi digitado na lista!"));
            return false;
        }
    const QString tipoSerie = FTipoSerieEnSai(tipo);
    if (tipo == QLatin1String("E") || tipo == QLatin1String("C")) {
        // A number already in the dataset for any product is accepted without a database lookup.
        if (ContemEmAlgumProduto(numero))
            return true;
        const TAtual a = Atual(m_conexao, ctx.CodEmpresa, codProd, numero);
        if (!a.achou)
            return true;
        // An entry that reads back a number of its own document is accepted.
        if (tipo == QLatin1String("E") && a.TipoMov == tipoSerie && a.Documento == ctx.Documento.trimmed())
            return true;
        const int t = a.TipoMov.toInt();
        // Codes of 51 and above are treated as sales, and the user is asked whether to reuse the
        // number. Examples: current code "54" asks; current code "05" on another document is
        // refused.
        if (t >= 51)
            return AceitaVendido(codProd, numero, a.Documento);
        if (tipo == QLatin1String("E")) {
            MsgInformacao(QStringLiteral("O Produto corrente já está utilizando este nº de série na entrada ") +
                          Aspas(a.Documento) + QStringLiteral("!"));
        } else if (a.TipoMov == QLatin1String("07")) {
            MsgAlerta(QStringLiteral("O Produto corrente já foi permutado com este Nº de Série no Pedido ") +
                      Aspas(a.Documento) + QStringLiteral("!"));
        } else {
            MsgAlerta(QStringLiteral("O Produto corrente já está utilizando este Nº de Série na entrada ") +
                      Aspas(a.Documento) + QStringLiteral("!"));
        }
        return false;
    }
    if (tipo == QLatin1String("S")) {
        // An exit needs the number to have a current row in this branch.
        const TAtual a = Atual(m_conexao, ctx.CodEmpresa, codProd, numero);
        if (!a.achou) {
            MsgInformacao(QStringLiteral("Número de série não cadastrado para o produto corrente!"));
            return false;
        }
        // The exit's own document, with the same coded kind, document and date, does not count as
        // a prior sale, so reopening that document passes.
        const bool propria = a.TipoMov == tipoSerie && a.Documento == ctx.Documento.trimmed() && a.Data == ctx.Data;
        if (a.TipoMov.toInt() > 50 && !propria) {
            MsgInformacao(QStringLiteral("O Produto corrente já foi vendido com este nº de série na saída ") +
                          Aspas(a.Documento) + QStringLiteral("!"));
            return false;
        }
    }
    // Kinds other than E, C and S pass once the common checks are done.
    return true;
}

bool FNumeracaoSerie(const QString& primeiro, const QString& ultimo, int tamanhoMax, int linhasLivres,
                     QStringList& numeros)
{
    // numeros is cleared first, so it comes back empty on every refusal.
    numeros.clear();
    const QString p = primeiro.trimmed(), u = ultimo.trimmed();
    // Blank bounds refuse without a message.
    if (p.isEmpty() || u.isEmpty())
        return false;
    if (tamanhoMax > 0 && (p.size() > tamanhoMax || u.size() > tamanhoMax)) {
        MsgAviso(QStringLiteral("Impossível continuar, a quantidade de caracteres do número informado exede o máximo de ") +
                     QString::number(tamanhoMax) + QStringLiteral("!"),
                 QStringLiteral("Operação Abortada"));
        return false;
    }
    // Allowing at most 18 digits keeps the value within qint64, whose maximum is about 9.2 ×
    // 10^18, so toLongLong cannot overflow.
    if (!SoDigitosSeriesMovEnSai(p) || !SoDigitosSeriesMovEnSai(u) || p.size() > 18 || u.size() > 18) {
        MsgAviso(QStringLiteral("O valor digitado não é um número inteiro válido!"), QStringLiteral("Dados Inválidos"));
        return false;
    }
    const qint64 a = p.toLongLong(), b = u.toLongLong();
    // A last number below the first would give an empty range.
    if (b < a) {
        MsgAviso(QStringLiteral("O número de série final é menor que o inicial!"), QStringLiteral("Dados Inválidos"));
        return false;
    }
    // Example: 0098 to 0102 is 5 numbers, so linhasLivres must be at least 5.
    if (b - a + 1 > linhasLivres) {
        MsgAlerta(QStringLiteral("O número de série final é maior que a quantidade de itens informados!"),
                  QStringLiteral("Alerta"));
        return false;
    }
    // Padding to the longer bound keeps leading zeros. Example: 0098 to 0102 gives 0098, 0099,
    // 0100, 0101, 0102, and 98 to 102 gives 098 through 102.
    const int largura = qMax(p.size(), u.size());
    for (qint64 n = a; n <= b; ++n)
        numeros << QString::number(n).rightJustified(largura, QLatin1Char('0'));
    return true;
}
