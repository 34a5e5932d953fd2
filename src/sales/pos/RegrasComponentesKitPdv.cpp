/*
 * Answers the kit component check from the database and keeps the sale's table of scans in step
 * with it. TRegrasComponentesKitPdv reads parameters, kit composition, products and the release
 * password through the one connection it holds; the free functions work on the memory table of
 * scans, located by CODKIT and CODIGO. The list FEsperados builds is the shared format: each entry
 * is the code padded to six, a ';', then the quantity, which FComponenteEsperadoKitPdv and
 * FComponenteInvalidoKitPdv read back by position.
 */
#include "sales/pos/RegrasComponentesKitPdv.h"
#include <cmath>
#include "core/db/MemTable.h"

#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/Senhas.h"
#include "core/db/Campo.h"
#include "core/db/QueryBdeDbExpress.h"
#include "sales/pos/ConsultasTelaPdv.h"
#include "core/entidades/Kit.h"
#include "core/entidades/Parametros.h"
#include "core/entidades/Produto.h"

#include <QMap>

bool TRegrasComponentesKitPdv::FConfere(const QString& codKit) const
{
    // The KITPADRAO lookup runs only when the parameter is exactly "S" after trimming, by the
    // short-circuit of &&.
    return FPrimeiroTexto(m_conexao, QStringLiteral("select first 1 VALIDACOMPONENTESKIT from PARAPDV")).trimmed() ==
               QLatin1String("S") &&
           FExisteLinha(m_conexao, QStringLiteral("select first 1 CODPROD from KITPADRAO where CODKIT = :P1"), {codKit});
}

QStringList TRegrasComponentesKitPdv::FEsperados(const QString& codKit, double quantidade) const
{
    QStringList r;
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(Entidades::Kit::SqlCodProdQuantidadePorCodKitOrdemCodProd());
    q.ParamByName(QStringLiteral("PCodKit")).SetAsString(codKit);
    q.Open();
    // Quantities are the standard ones times the kit quantity, printed with up to 15 significant
    // digits: a component of 2 for 3 kits with code "123" gives "123   ;6".
    for (q.First(); !q.Eof(); q.Next())
        r << q.FieldByName(QStringLiteral("CODPROD")).AsString().trimmed().leftJustified(6, QLatin1Char(' ')) +
                 QLatin1Char(';') +
                 QString::number(q.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat() * quantidade, 'g', 15);
    return r;
}

QString TRegrasComponentesKitPdv::FUnidade(const QString& codProd) const
{
    return Entidades::Produto::UnidadeSaida(m_conexao, codProd)
        .trimmed();
}

QString TRegrasComponentesKitPdv::FResolveCodigo(const QString& texto) const
{
    // The column comes from a fixed list; the scanned text is only a value.
    for (int n = 1; n <= 3; ++n) {
        // Each key is read in turn and the first one that finds a product wins; keys with other
        // names are skipped.
        const QString chave =
            FPrimeiroTexto(m_conexao, QStringLiteral("select first 1 CHAVE%1 from PARAPESQ").arg(n)).trimmed();
        QString coluna, valor = texto;
        if (chave == QStringLiteral("Código Produto")) {
            coluna = QStringLiteral("CODPROD");
            // Only the product code key is zero-padded, so "123" is searched as "000123";
            // references are searched as scanned.
            valor = FCompletaEsquerda(texto, 6, QLatin1Char('0'));
        } else if (chave == QStringLiteral("Referência")) {
            coluna = QStringLiteral("REFERENCIA");
        } else if (chave == QStringLiteral("Referência Fabricante")) {
            coluna = QStringLiteral("REFFABRICANTE");
        } else {
            continue;
        }
        const QString cod =
            FPrimeiroTexto(m_conexao, QStringLiteral("select first 1 CODPROD from PRODUTO where %1 = :P1").arg(coluna), {valor})
                .trimmed();
        if (!cod.isEmpty())
            return cod;
    }
    return QString();
}

double TRegrasComponentesKitPdv::FPrecoKit(const QString& codProd) const
{
    const int precoKit = Entidades::ParaPdv::PrecoKit(m_conexao).toInt();
    // PrecoKit 2, 3 or 4 picks PRECO2 to PRECO4; any other value, 0 and 1 included, reads PRECO.
    const QString coluna = precoKit >= 2 && precoKit <= 4 ? QStringLiteral("PRECO%1").arg(precoKit) : QStringLiteral("PRECO");
    return FPrimeiroValor(m_conexao, Entidades::Produto::SqlCampoPorCodProd().arg(coluna), {codProd})
        .toDouble();
}

bool TRegrasComponentesKitPdv::FPrecoZero(const QString& codProd) const
{
    const int precoKit = Entidades::ParaPdv::PrecoKit(m_conexao).toInt();
    // With PrecoKit 0 or not numeric no zero-price check is made, though FPrecoKit still reads
    // PRECO.
    return precoKit > 0 && FPrecoKit(codProd) == 0;
}

TRegrasComponentesKitPdv::TComponenteDigitado TRegrasComponentesKitPdv::FComponenteDigitado(const QString& texto) const
{
    static const QMap<QString, QString> colunas{{QStringLiteral("Código Produto"), QStringLiteral("CODPROD")},
                                                {QStringLiteral("Referência"), QStringLiteral("REFERENCIA")},
                                                {QStringLiteral("Referência Fabricante"), QStringLiteral("REFFABRICANTE")}};
    QStringList chaves;
    {
        TQueryBdeDbExpress k(m_conexao);
        k.SQL().SetText(Entidades::ParaPesq::SqlChave1Chave2Chave3());
        k.Open();
        if (!k.IsEmpty())
            for (const char* c : {"chave1", "chave2", "chave3"})
                chaves << k.FieldByName(QString::fromLatin1(c)).AsString().trimmed();
    }
    // With no PARAPESQ row the product code is the only key; a row with blank keys leaves three
    // names that match no column, so nothing is found.
    if (chaves.isEmpty())
        chaves << QStringLiteral("Código Produto");
    // The same six-digit zero-padded text is searched under every key.
    const QString cod = ZeroEsquerda(texto.trimmed(), 6);
    TComponenteDigitado r;
    for (const QString& chave : chaves) {
        // The column comes from the fixed list above; the text is only a value.
        const QString coluna = colunas.value(chave);
        if (coluna.isEmpty())
            continue;
        TQueryBdeDbExpress q(m_conexao);
        q.SQL().SetText(QStringLiteral("select CODPROD, GRADE, CONTROLESERIE, CONTROLELOTE, PRODBLOQUEADO from PRODUTO "
                                       "where %1 = :PCod and (ATIVO <> 'N' or ATIVO is null)")
                            .arg(coluna));
        q.ParamByName(QStringLiteral("PCod")).SetAsString(cod);
        q.Open();
        if (q.IsEmpty())
            continue;
        // The first key with an active row decides: the refusals are tried in this order, and only
        // a product passing all of them gives CodProd.
        if (q.FieldByName(QStringLiteral("PRODBLOQUEADO")).AsString() == QLatin1String("S"))
            r.Erro = QStringLiteral("Produto bloqueado para venda.");
        else if (q.FieldByName(QStringLiteral("GRADE")).AsFloat() >= 1)
            r.Erro = QStringLiteral("Este produto controla grade e não poderá fazer parte da composição de um kit.");
        else if (q.FieldByName(QStringLiteral("CONTROLESERIE")).AsString() == QLatin1String("S"))
            r.Erro = QStringLiteral("Este produto controla série e não poderá fazer parte da composição de um kit.");
        else if (q.FieldByName(QStringLiteral("CONTROLELOTE")).AsString() == QLatin1String("S"))
            r.Erro = QStringLiteral("Este produto controla lote e não poderá fazer parte da composição de um kit.");
        else
            r.CodProd = q.FieldByName(QStringLiteral("CODPROD")).AsString().trimmed();
        return r;
    }
    return r;
}

bool TRegrasComponentesKitPdv::FSenhaLiberacaoConfere(const QString& senha) const
{
    const QString guardada = FSenhaLiberacaoPdv(m_conexao);
    // The typed password is upper-cased before FVerificaSenha; an empty stored password refuses
    // any input.
    return !guardada.isEmpty() && FVerificaSenha(senha.toUpper(), guardada);
}

// ---- The components scanned -------------------------------------------------

bool FComponenteEsperadoKitPdv(const QStringList& esperados, const QString& codigo)
{
    for (const QString& e : esperados)
        if (!codigo.isEmpty() && e.left(6).trimmed() == codigo)
            return true;
    return false;
}

void PSomaEscaneadoKitPdv(TConexao* conexao, TMemTable& t, const QString& kit, const QString& codigo)
{
    // A second scan of the same code for the kit adds 1 to its row, so a component expected twice
    // must be scanned twice.
    if (t.Locate(QStringLiteral("CODKIT;CODIGO"), {kit, codigo})) {
        t.Edit();
        t.FieldByName(QStringLiteral("QUANTIDADE")).SetAsFloat(t.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat() + 1);
    } else {
        t.Append();
        t.FieldByName(QStringLiteral("CODKIT")).SetAsString(kit);
        t.FieldByName(QStringLiteral("CODIGO")).SetAsString(codigo);
        t.FieldByName(QStringLiteral("DESCRICAO")).SetAsString(FDescricaoProdutoPdv(conexao, codigo).left(50));
        t.FieldByName(QStringLiteral("QUANTIDADE")).SetAsFloat(1);
    }
    t.Post();
}

QString FComponenteInvalidoKitPdv(TMemTable& t, const QString& kit, const QStringList& esperados)
{
    for (const QString& e : esperados) {
        const QString codigo = e.left(6).trimmed();
        const double escaneado = t.Locate(QStringLiteral("CODKIT;CODIGO"), {kit, codigo})
                                     ? t.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat()
                                     : 0;
        // Unscanned components count as 0, and the quantity is read after the ';' at position 6;
        // scans of codes that are not expected are not checked here.
        if (std::abs(escaneado - e.mid(7).toDouble()) > 1e-9)
            return codigo;
    }
    return QString();
}

void PApagaEscaneadosKitPdv(TMemTable& t, const QString& kit)
{
    // The cursor moves on with Next only when the row is kept; a deleted row is not followed by
    // Next.
    for (t.First(); !t.Eof();) {
        if (t.FieldByName(QStringLiteral("CODKIT")).AsString().trimmed() == kit)
            t.Delete();
        else
            t.Next();
    }
}
