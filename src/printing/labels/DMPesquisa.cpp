/*
 * Builds and takes apart the SELECT behind customer/supplier labels, lists the columns left to
 * add, gives the default definitions and applies edit masks. TFDMPesquisa holds queries on one
 * connection: the label list of a family, an existence check, a count of a label's selected
 * fields, and an in-memory table of per-field print settings. PCarregaCamposEtiqueta fills that
 * table for one label. The F…Campo readers then position on a field with Localiza. Called before
 * loading, or for an unknown field, they return their defaults.
 */
#include "printing/labels/DMPesquisa.h"

#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/entidades/Etiqueta.h"
#include "printing/labels/DefinicaoEtiqueta.h"

#include <cmath>

// Example: campos {"CLIENTES.NOME","CIDADES.NOME"} on CLIENTES gives " SELECT
// CLIENTES.NOME,CIDADES.NOME FROM CLIENTES LEFT OUTER JOIN CIDADES ON (CLIENTES.CODCIDADE =
// CIDADES.CODCIDADE) ". The join is added once, at the first CIDADES field.
QString MontaComandoEtiquetaCliFor(const QStringList& campos, const QString& tabelaPrincipal)
{
    QString c = QStringLiteral(" SELECT ") + campos.join(QLatin1Char(',')) + QStringLiteral(" FROM ") + tabelaPrincipal;
    for (const QString& campo : campos)
        if (campo.section(QLatin1Char('.'), 0, 0).trimmed().toUpper() == QLatin1String("CIDADES")) {
            c += QStringLiteral(" LEFT OUTER JOIN CIDADES ON (") + tabelaPrincipal +
                 QStringLiteral(".CODCIDADE = CIDADES.CODCIDADE) ");
            return c;
        }
    return c + QLatin1Char(' ');
}

QStringList CamposComandoCliFor(const QString& comando)
{
    // Skips the eight characters of " SELECT " that MontaComandoEtiquetaCliFor writes. The rest up
    // to the first "FROM" (matched case-sensitively) is split on commas and spaces.
    QString resto = comando.mid(8);
    const int fim = resto.indexOf(QLatin1String("FROM"));
    if (fim >= 0)
        resto = resto.left(fim);
    resto.replace(QLatin1Char(','), QLatin1Char(' '));
    return resto.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

QStringList ColunasDisponiveisCliFor(TConexao* conexao, const QString& tabelaPrincipal, const QStringList& impressos)
{
    QStringList disponiveis;
    // CIDADES columns come first, then the main table's, each group sorted. Every column is
    // qualified as "TABELA.COLUNA" so it matches the printed list.
    for (const QString& tabela : {QStringLiteral("CIDADES"), tabelaPrincipal}) {
        QStringList colunas = ColunasTabelaEtiqueta(conexao, tabela);
        colunas.sort();
        for (const QString& c : colunas) {
            const QString campo = tabela + QLatin1Char('.') + c;
            if (!impressos.contains(campo))
                disponiveis << campo;
        }
    }
    return disponiveis;
}

TDefinicaoEtiqueta FDefinicaoCliForNova()
{
    TDefinicaoEtiqueta d;
    d.MargemLateral = 1;
    d.MargemSuperior = 1;
    d.Largura = 7;
    d.Altura = 4;
    d.Linhas = 5;
    d.Colunas = 1;
    d.Fonte = 10;
    d.TamanhoTexto = 35;
    d.LarguraCodBarra = d.AlturaCodBarra = 0;
    return d;
}

TDefinicaoEtiqueta FDefinicaoCliForVazia()
{
    TDefinicaoEtiqueta d;
    d.MargemLateral = d.MargemSuperior = d.Largura = d.Altura = 0;
    d.Linhas = d.Colunas = d.Fonte = d.TamanhoTexto = 0;
    d.LarguraCodBarra = d.AlturaCodBarra = 0;
    d.Nome.clear();
    return d;
}

// Mask characters in "#09LlAaCc" each take the next value character; a missing or blank one prints
// '*'. A backslash copies the next mask character literally, and anything else is copied as is.
// Example: mask "00-00" with "123" gives "12-3*".
QString FAplicaMascaraEdicao(const QString& mascara, const QString& valor)
{
    static const QString posicoes = QStringLiteral("#09LlAaCc");
    QString r;
    int v = 0;
    for (int i = 0; i < mascara.size(); ++i) {
        const QChar m = mascara.at(i);
        if (m == QLatin1Char('\\') && i + 1 < mascara.size()) {
            r += mascara.at(++i);
        } else if (posicoes.contains(m)) {
            const QChar ch = v < valor.size() ? valor.at(v++) : QLatin1Char(' ');
            r += ch == QLatin1Char(' ') ? QLatin1Char('*') : ch;
        } else {
            r += m;
        }
    }
    return r;
}

TFDMPesquisa::TFDMPesquisa(TConexao* conexao, QObject* dono) : QObject(dono), m_conexao(conexao)
{
    setObjectName(QStringLiteral("FDMPesquisa"));
    cdsConfigEtiqueta.SetConnection(conexao);
    // The list query is bound per family in AbreEtiquetas; ConfigEtiquetaPesq later gets PCODETIQ
    // and PTABELA from FQuantidadeCamposEtiqueta.
    cdsConfigEtiqueta.SQL().SetText(
        QStringLiteral("SELECT CODETIQ, NOME FROM CONFIGETIQUETA WHERE TABELA = :PTABELA ORDER BY NOME"));
    ConfigEtiquetaPesq.SetConnection(conexao);
    ConfigEtiquetaPesq.SQL().SetText(
        Entidades::Etiqueta::SqlLinhaPorCodEtiqTabela());
    // These fields copy the CONFIGETIQUETACAMPOS columns of the same names, except NOME, which
    // PCarregaCamposEtiqueta derives from CAMPO.
    cdsCamposEtiqueta.AddField(QStringLiteral("NOME"), TFieldType::String, 40);
    cdsCamposEtiqueta.AddField(QStringLiteral("MASCARA"), TFieldType::String, 40);
    cdsCamposEtiqueta.AddField(QStringLiteral("ALINHAMENTO"), TFieldType::String, 1);
    cdsCamposEtiqueta.AddField(QStringLiteral("ROTULO"), TFieldType::String, 40);
    cdsCamposEtiqueta.AddField(QStringLiteral("TAMANHOFONTE"), TFieldType::Integer);
    cdsCamposEtiqueta.AddField(QStringLiteral("ESPSUPERIOR"), TFieldType::Float);
    cdsCamposEtiqueta.AddField(QStringLiteral("NAOQUEBRALINHA"), TFieldType::String, 1);
    cdsCamposEtiqueta.Open();
}

void TFDMPesquisa::AbreEtiquetas(const QString& tabela)
{
    cdsConfigEtiqueta.Close();
    cdsConfigEtiqueta.ParamByName(QStringLiteral("PTABELA")).SetAsString(tabela);
    cdsConfigEtiqueta.Open();
}

bool TFDMPesquisa::FExisteEtiqueta(const QString& codigo, const QString& tabela)
{
    TSQLQuery q;
    q.SetConnection(m_conexao);
    q.SQL().SetText(QStringLiteral("SELECT COUNT(*) AS N FROM CONFIGETIQUETA WHERE CODETIQ = :C AND TABELA = :T"));
    // The code is padded to three digits, e.g. "7" gives "007".
    q.ParamByName(QStringLiteral("C")).SetAsString(ZeroEsquerda(codigo.trimmed(), 3));
    q.ParamByName(QStringLiteral("T")).SetAsString(tabela);
    q.Open();
    return q.FieldByName(QStringLiteral("N")).AsInteger() > 0;
}

int TFDMPesquisa::FQuantidadeCamposEtiqueta(const QString& codigo, const QString& tabela)
{
    ConfigEtiquetaPesq.Close();
    ConfigEtiquetaPesq.ParamByName(QStringLiteral("PCODETIQ")).SetAsString(ZeroEsquerda(codigo.trimmed(), 3));
    ConfigEtiquetaPesq.ParamByName(QStringLiteral("PTABELA")).SetAsString(tabela);
    ConfigEtiquetaPesq.Open();
    const QString t = ConfigEtiquetaPesq.FieldByName(QStringLiteral("COMANDO")).AsString().toUpper();
    const int s = t.indexOf(QLatin1String("SELECT"));
    if (s < 0)
        return 0;
    const int f = t.indexOf(QLatin1String("FROM"), s + 6);
    // The trailing comma makes n listed items give n commas, e.g. "SELECT A.X, A.Y FROM A" gives
    // "A.X, A.Y," and so 2. A command without SELECT gives 0.
    const QString lista = (f < 0 ? t.mid(s + 6) : t.mid(s + 6, f - s - 6)).trimmed() + QLatin1Char(',');
    return int(lista.count(QLatin1Char(',')));
}

void TFDMPesquisa::PCarregaCamposEtiqueta(const QString& codigo)
{
    cdsCamposEtiqueta.EmptyTable();
    TSQLQuery q;
    q.SetConnection(m_conexao);
    q.SQL().SetText(QStringLiteral("SELECT * FROM CONFIGETIQUETACAMPOS WHERE CODETIQ = :PCODETIQ"));
    q.ParamByName(QStringLiteral("PCODETIQ")).SetAsString(codigo);
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        cdsCamposEtiqueta.Append();
        cdsCamposEtiqueta.FieldByName(QStringLiteral("NOME"))
            .SetAsString(q.FieldByName(QStringLiteral("CAMPO")).AsString().section(QLatin1Char('.'), 1).trimmed());
        for (const char* n : {"MASCARA", "ALINHAMENTO", "ROTULO", "TAMANHOFONTE", "ESPSUPERIOR", "NAOQUEBRALINHA"})
            cdsCamposEtiqueta.FieldByName(QString::fromLatin1(n))
                .SetValue(q.FieldByName(QString::fromLatin1(n)).Value());
        cdsCamposEtiqueta.Post();
    }
}

// Moves the table's current record, which every F…Campo reader then reads from; an empty table
// returns false without searching.
bool TFDMPesquisa::Localiza(const QString& campo)
{
    return !cdsCamposEtiqueta.IsEmpty() && cdsCamposEtiqueta.Locate(QStringLiteral("NOME"), campo.trimmed());
}

QString TFDMPesquisa::FRotuloCampo(const QString& campo)
{
    return Localiza(campo) ? cdsCamposEtiqueta.FieldByName(QStringLiteral("ROTULO")).AsString() : QString();
}

QString TFDMPesquisa::FFormataCampo(const QString& campo, const QString& valor)
{
    if (!Localiza(campo))
        return valor;
    const QString mascara = cdsCamposEtiqueta.FieldByName(QStringLiteral("MASCARA")).AsString().trimmed();
    if (mascara.isEmpty())
        return valor;
    // Without a comma the mask is applied character by character; with one, the text is turned
    // into a number and formatted, e.g. with "###,##0.00".
    if (!mascara.contains(QLatin1Char(',')))
        return FAplicaMascaraEdicao(mascara, valor);
    return FFormataValorMascara(mascara, FTextoParaValor(valor)).trimmed();
}

bool TFDMPesquisa::FQuebraLinhaCampo(const QString& campo)
{
    // Line breaks are allowed unless the field is found and NAOQUEBRALINHA holds "S".
    return !(Localiza(campo) &&
             cdsCamposEtiqueta.FieldByName(QStringLiteral("NAOQUEBRALINHA")).AsString().trimmed() == QLatin1String("S"));
}

int TFDMPesquisa::FTamanhoFonteCampo(const QString& campo)
{
    return Localiza(campo) ? cdsCamposEtiqueta.FieldByName(QStringLiteral("TAMANHOFONTE")).AsInteger() : 0;
}

QString TFDMPesquisa::FAlinhamentoCampo(const QString& campo)
{
    const QString a =
        Localiza(campo) ? cdsCamposEtiqueta.FieldByName(QStringLiteral("ALINHAMENTO")).AsString().trimmed() : QString();
    // "E" is used when the field is unknown or its alignment is blank.
    return a.isEmpty() ? QStringLiteral("E") : a;
}

int TFDMPesquisa::FEspacoSuperiorCampo(const QString& campo)
{
    // A half goes to the even neighbour.
    return Localiza(campo) ? int(std::rint(cdsCamposEtiqueta.FieldByName(QStringLiteral("ESPSUPERIOR")).AsFloat()))
                           : 0;
}
