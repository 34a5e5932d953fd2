/*
 * Reads and writes the complement of a utility invoice in NFENTRCCOMPL and chooses which dialog
 * page a model needs. TCompDadosNFDAO works over one connection, converting the two integer
 * columns between the text held by TCompDadosNF and integers in the table. FCarregaDoModelo joins
 * the steps: it reads the model stored in the invoice header and loads the complement only when
 * that model matches the one asked for.
 */
#include "purchases/dialogs/DadosComplementaresNF.h"

#include "core/Excecoes.h"
#include "core/db/Comando.h"

#include <QSqlQuery>
#include <QStringList>

#include <optional>

namespace {

int InteiroComplNF(const QString& texto)
{
    // Blank text becomes 0; text that is not a number also gives 0 through toInt.
    return texto.trimmed().isEmpty() ? 0 : texto.trimmed().toInt();
}

// The integer columns come back as text; 0 (not given) as empty.
QString TextoInteiroComplNF(const QVariant& v)
{
    // Null and 0 both come back as empty text, so a value stored from blank input reads back as
    // blank.
    return v.isNull() || v.toInt() == 0 ? QString() : QString::number(v.toInt());
}

} // namespace

void TCompDadosNFDAO::PExclui(const TChaveComplDadosNF& chave)
{
    std::optional<QSqlQuery> q;
    // Every row matching all four key parts is removed.
    FExecutaNaConexao(m_conexao,
                      QStringLiteral("DELETE FROM NFENTRCCOMPL WHERE CODEMPRESA = :PCODEMPRESA AND CODFORNEC = :PCODFORNEC "
                                     "AND NUMERONF = :PNUMERONF AND PRODMAT = :PPRODMAT"),
                      {chave.CodEmpresa, chave.CodFornec, chave.NumeroNf, chave.ProdMat}, q);
}

void TCompDadosNFDAO::PInclui(const TCompDadosNF& d)
{
    std::optional<QSqlQuery> q;
    // The two integer fields are converted here; the others are bound as they are held.
    FExecutaNaConexao(m_conexao,
                      QStringLiteral("INSERT INTO NFENTRCCOMPL (CODEMPRESA, CODFORNEC, NUMERONF, PRODMAT, ALIQICMS, "
                                     "CLASSECONSUMO, TIPOLIGACAO, GRUPOTENSAO, TIPOASSINANTE) VALUES (:P1, :P2, :P3, :P4, "
                                     ":P5, :P6, :P7, :P8, :P9)"),
                      {d.CodEmpresa(), d.CodFornec(), d.NumeroNf(), d.ProdMat(), d.AliqIcms(), d.ClasseConsumo(),
                       InteiroComplNF(d.TipoLigacao()), d.GrupoTensao(), InteiroComplNF(d.TipoAssinante())},
                      q);
}

void TCompDadosNFDAO::PCarrega(TCompDadosNF& d, const TChaveComplDadosNF& chave)
{
    std::optional<QSqlQuery> avulso;
    QSqlQuery& q = FExecutaNaConexao(
        m_conexao,
        QStringLiteral("SELECT NUMERONF, CODEMPRESA, CODFORNEC, ALIQICMS, CLASSECONSUMO, TIPOLIGACAO, GRUPOTENSAO, "
                       "TIPOASSINANTE FROM NFENTRCCOMPL WHERE NUMERONF = :P1 AND CODEMPRESA = :P2 AND CODFORNEC = :P3 "
                       "AND PRODMAT = :P4"),
        {chave.NumeroNf, chave.CodEmpresa, chave.CodFornec, chave.ProdMat}, avulso);
    // Only the first row is read; with none, the object keeps every value it had.
    if (!q.next())
        return;
    d.SetNumeroNf(q.value(0).toString().trimmed());
    d.SetCodEmpresa(q.value(1).toString().trimmed());
    d.SetCodFornec(q.value(2).toString().trimmed());
    // PRODMAT is not in the select list, so it is taken from the key.
    d.SetProdMat(chave.ProdMat);
    d.SetAliqIcms(q.value(3).toDouble());
    d.SetClasseConsumo(q.value(4).toString().trimmed());
    d.SetTipoLigacao(TextoInteiroComplNF(q.value(5)));
    d.SetGrupoTensao(q.value(6).toString().trimmed());
    d.SetTipoAssinante(TextoInteiroComplNF(q.value(7)));
}

QList<QPair<QString, QString>> TCompDadosNFDAO::FCodigosSped(const QString& tabela) const
{
    std::optional<QSqlQuery> avulso;
    QSqlQuery& q = FExecutaNaConexao(
        m_conexao, QStringLiteral("SELECT CODIGO, DESCRICAO FROM %1 ORDER BY CODIGO").arg(tabela), {}, avulso);
    QList<QPair<QString, QString>> r;
    while (q.next())
        r.append({q.value(0).toString().trimmed(), q.value(1).toString().trimmed()});
    return r;
}

QString TCompDadosNFDAO::FModeloGravado(const TChaveNotaEntrada& chave, bool produtos) const
{
    std::optional<QSqlQuery> avulso;
    QSqlQuery& q = FExecutaNaConexao(
        m_conexao,
        QStringLiteral("SELECT MODELO FROM %1 WHERE CODEMPRESA = :P1 AND CODFORNEC = :P2 AND NUMERONF = :P3")
            .arg(produtos ? QStringLiteral("NFENTRC") : QStringLiteral("NFENTRCMAT")),
        {chave.CodEmpresa, chave.CodFornec, chave.NumeroNf}, avulso);
    return q.next() ? q.value(0).toString().trimmed() : QString();
}

bool TCompDadosNFDAO::FCarregaDoModelo(TCompDadosNF& dados, const TChaveNotaEntrada& chave, bool produtos,
                                       const QString& modelo)
{
    QString gravado;
    // Any Exception raised by the read leaves gravado empty, so the method returns false.
    try {
        gravado = FModeloGravado(chave, produtos);
    } catch (const Exception&) {
        // A base without the materials header has no stored model.
    }
    // The stored model and the requested one must be equal as exact text; an empty stored model
    // never matches.
    if (gravado.isEmpty() || gravado != modelo)
        return false;
    // The complement is looked up by the key already held in dados, not by chave, which only
    // locates the header.
    PCarrega(dados, dados.Chave());
    return true;
}

int FPaginaCompDadosNF(const QString& modelo)
{
    static const QStringList proprios = {QStringLiteral("06"), QStringLiteral("21"), QStringLiteral("22"),
                                         QStringLiteral("28"), QStringLiteral("29")};
    static const QStringList genericos = {QStringLiteral("07"), QStringLiteral("08"), QStringLiteral("8B"),
                                          QStringLiteral("09"), QStringLiteral("10"), QStringLiteral("11"),
                                          QStringLiteral("26"), QStringLiteral("27")};
    // A model in the first list gives its position as the page, so "22" gives 2. Any of the
    // generic models, such as "8B", gives 5. Anything else gives -1, including different casing
    // such as "8b".
    if (const int i = static_cast<int>(proprios.indexOf(modelo)); i >= 0)
        return i;
    return genericos.contains(modelo) ? 5 : -1;
}
