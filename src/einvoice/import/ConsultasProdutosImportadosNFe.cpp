/*
 * Runs the imported NF-e screen's queries on the stored connection. Each method executes one
 * statement and copies the columns it needs into plain values or small structs, trimming the text
 * columns. Parameters bind as :P1, :P2… in the order of the value list. AlteraCidadeFornecedor is
 * the one method that writes, and several reads go through the entity helpers.
 */
#include "einvoice/import/ConsultasProdutosImportadosNFe.h"

#include "core/GravadorRegistro.h"
#include "core/db/Comando.h"
#include "core/entidades/Cidade.h"
#include "core/entidades/CondicaoPagamento.h"
#include "core/entidades/Fornecedor.h"
#include "core/entidades/NotaEntrada.h"
#include "core/entidades/Parametros.h"

#include <QSqlQuery>
#include <optional>

QList<QPair<QString, QString>> TConsultasProdutosImportadosNFe::FPrazos() const
{
    QList<QPair<QString, QString>> prazos;
    std::optional<QSqlQuery> q;
    QSqlQuery& r = FExecutaNaConexao(m_con, Entidades::CondicaoPagamento::SqlCodPrazoDescricaoOrdemDescricao(),
                                     {}, q);
    // Column 0 is the code and column 1 the description, both trimmed and kept in the order the
    // statement returns them.
    while (r.next())
        prazos << qMakePair(r.value(0).toString().trimmed(), r.value(1).toString().trimmed());
    return prazos;
}

QString TConsultasProdutosImportadosNFe::FGeraPagar(const QString& codOper) const
{
    return FPrimeiroTexto(m_con, QStringLiteral("select GERAPAGAR from CDOPERC where CODOPER = :P1"), {codOper});
}

bool TConsultasProdutosImportadosNFe::FParcelasDatasIguais() const
{
    // Only "S", after trimming, allows it; any other value, empty included, gives false.
    return Entidades::ParaPag::PermiteParcelasPagarDatasIguais(m_con).trimmed()
           == QLatin1String("S");
}

TTransportadoraNFe TConsultasProdutosImportadosNFe::FTransportadora(const QString& documento) const
{
    TTransportadoraNFe t;
    std::optional<QSqlQuery> q;
    QSqlQuery& r = FExecutaNaConexao(
        m_con, QStringLiteral("select first 1 CODTRANSPT, NOME, PLACA from TRANSPT where CGCCPF = :P1"), {documento}, q);
    // Only the first row is read. When no carrier has the document, Achou stays false and the
    // strings stay empty.
    if (r.next()) {
        t.Achou = true;
        t.Codigo = r.value(0).toString().trimmed();
        t.Nome = r.value(1).toString().trimmed();
        t.Placa = r.value(2).toString().trimmed();
    }
    return t;
}

QList<TParcelaGravadaNFe> TConsultasProdutosImportadosNFe::FParcelasGravadas(const QString& empresa,
                                                                              const QString& fornec,
                                                                              const QString& numeroNf) const
{
    QList<TParcelaGravadaNFe> parcelas;
    std::optional<QSqlQuery> q;
    QSqlQuery& r = FExecutaNaConexao(m_con,
                                     Entidades::NotaEntrada::SqlLinhaPorCodEmpresaCodFornecNumeroNf(),
                                     {empresa, fornec, numeroNf}, q);
    // Only the first matching row is read; no row gives an empty list.
    if (r.next())
        for (int k = 0; k < 12; ++k) {
            // k 0 gives "01" and k 11 gives "12", which names VLRPARC01 to VLRPARC12 and the
            // matching VENCPARC and DOCTOFORNEC columns.
            const QString n = QString::number(k + 1).rightJustified(2, QLatin1Char('0'));
            const double v = r.value(QStringLiteral("VLRPARC") + n).toDouble();
            // A zero or negative value ends the list, so nothing after a gap is read: the values
            // 100, 0, 50 return only 100.
            if (v <= 0)
                break;
            parcelas << TParcelaGravadaNFe{v, r.value(QStringLiteral("VENCPARC") + n).toDate(),
                                           r.value(QStringLiteral("DOCTOFORNEC") + n).toString().trimmed()};
        }
    return parcelas;
}

QString TConsultasProdutosImportadosNFe::FCidadeDoMunicipio(const QString& codMunicipio) const
{
    return Entidades::Cidade::CodCidadePorCodmunicipio(m_con, codMunicipio);
}

QString TConsultasProdutosImportadosNFe::FCidadeFornecedor(const QString& codFornec) const
{
    return FPrimeiroTexto(m_con, QStringLiteral("select CODCIDADE from FORNECE where CODFORNEC = :P1"), {codFornec});
}

void TConsultasProdutosImportadosNFe::AlteraCidadeFornecedor(const QString& codFornec, const QString& codCidade) const
{
    std::optional<QSqlQuery> q;
    // The new city binds as :P1 and the supplier as :P2, so the value list must keep that order.
    FExecutaNaConexao(m_con, QStringLiteral("update FORNECE set CODCIDADE = :P1 where CODFORNEC = :P2"),
                      {codCidade, codFornec}, q);
}

QVariant TConsultasProdutosImportadosNFe::FFornecedorPorDocumento(const QString& documento) const
{
    return Entidades::Fornecedor::CodFornecPorCgcCpfValor(m_con, documento);
}

QString TConsultasProdutosImportadosNFe::FNomeFornecedor(const QVariant& codFornec) const
{
    return Entidades::Fornecedor::Nome(m_con, codFornec);
}
