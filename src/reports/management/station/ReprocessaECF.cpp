/*
 * Turns the period's fiscal-printer coupons into type "56" sales orders and, when asked, stock
 * exits. FAbreCupons must run first: it fills m_cupons, which Executa walks again from its first
 * row. Executa does all its writes inside one TTransacao. ExecutaReprocessa runs each INSERT,
 * while TCaminhadaAdiadaEstoque holds back the stock-ledger walks until every coupon is written.
 * Commit comes only after the deferred walk has finished and the last coupon has been handled.
 */
#include "reports/management/station/ReprocessaECF.h"

#include "core/EstoqueMvGeral.h"
#include "core/GravadorRegistro.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"
#include "reports/management/station/ConsultaPosto.h"

#include <QDateTime>
#include <QTime>

namespace {

// Binds the values to the statement's parameters by position, not by name. The list must follow
// the order in which the :P placeholders appear in the SQL.
void ExecutaReprocessa(TConexao* conexao, const QString& sql, const QVariantList& valores)
{
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(sql);
    for (int i = 0; i < valores.size(); ++i)
        q.Params().Items(i).SetValue(valores[i]);
    q.ExecSQL();
}

} // namespace

TReprocessamentoECF::TReprocessamentoECF(TConexao* conexao, const QString& empresa, const QString& grupoCombustivel)
    : m_conexao(conexao), m_empresa(empresa), m_grupoCombustivel(grupoCombustivel)
{
}

TReprocessamentoECF::~TReprocessamentoECF() = default;

int TReprocessamentoECF::FAbreCupons(const QDate& ini, const QDate& fim)
{
    m_cupons = FAbreConsultaPosto(
        QStringLiteral("SELECT DT_MOVIMENTO, PDV, CUPOM, CODCLIENTE, CODVENDEDOR, CODPRAZO, VLRACRESCIMO, CONTROLE, "
                       "CODTURNO FROM ENCERRA WHERE CODEMPRESA = :PEMPRESA AND DT_MOVIMENTO BETWEEN :PDATAINI AND "
                       ":PDATAFIM AND COALESCE(CANCELADO, 'N') <> 'S' ORDER BY DT_MOVIMENTO, PDV, CUPOM"),
        {m_empresa, FDataParam(ini), FDataParam(fim)});
    // Counting walks the cursor to Eof. Executa calls First() again before it reads the rows.
    if (m_cupons->IsEmpty())
        return 0;
    int total = 0;
    for (m_cupons->First(); !m_cupons->Eof(); m_cupons->Next())
        ++total;
    return total;
}

QStringList TReprocessamentoECF::Executa(bool estoque, const std::function<void()>& aposCupom)
{
    const QString operacao = FPrimeiroTexto(m_conexao, QStringLiteral("SELECT FIRST 1 CDOPERECF FROM PARAMECF"));
    QStringList colisoes;
    TTransacao transacao(m_conexao);
    // Past coupons: each product's ledger is walked once, after all of
    // them, instead of at each row.
    TCaminhadaAdiadaEstoque adiada(m_conexao);
    for (m_cupons->First(); !m_cupons->Eof(); m_cupons->Next()) {
        const QString pdv = m_cupons->FieldByName(QStringLiteral("PDV")).AsString();
        const QString cupom = m_cupons->FieldByName(QStringLiteral("CUPOM")).AsString();
        // The order number is characters 2 and 3 of the PDV followed by the coupon. For example,
        // PDV "0103" and coupon "000123" give "03000123". A PDV of fewer than three characters
        // adds less, or nothing at all.
        const QString codPedido = pdv.mid(2, 2) + cupom;
        const QString cliente = m_cupons->FieldByName(QStringLiteral("CODCLIENTE")).AsString();
        const QDateTime dia = m_cupons->FieldByName(QStringLiteral("DT_MOVIMENTO")).AsDateTime();
        auto existente = FAbreConsultaPosto(
            QStringLiteral("SELECT DATAPEDIDO, CODCLIENTE FROM PEDIDOC WHERE CODEMPRESA = :PEMPRESA AND TIPOPEDIDO "
                           "= '56' AND CODPEDIDO = :PCODPEDIDO"),
            {m_empresa, codPedido});
        // An order that already exists with the same day and customer is treated as this coupon's
        // own. It is left alone and is not reported, so running again over the same period writes
        // nothing twice.
        if (!existente->IsEmpty()) {
            // An order of another coupon under the same number: told, not lost silently.
            if (existente->FieldByName(QStringLiteral("DATAPEDIDO")).AsDateTime().date() != dia.date() ||
                existente->FieldByName(QStringLiteral("CODCLIENTE")).AsString() != cliente)
                colisoes << pdv + QStringLiteral("/") + cupom;
        } else {
            // When PARAMECF has no operation, an empty operacao is sent as a null value instead of
            // an empty string.
            ExecutaReprocessa(m_conexao, QStringLiteral(
                        "INSERT INTO PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, CODVENDEDOR, CODOPER, "
                        "CODPRAZO, DESCONTOPERC, DESCONTOVLR, FRETE, VLRACRESCIMO, DATAPEDIDO, FATURADO, CONTROLE, "
                        "TURNO) VALUES (:P1, '56', :P2, :P3, :P4, :P5, :P6, 0, 0, 0, :P7, :P8, 'S', :P9, :P10)"),
                    {m_empresa, codPedido, cliente, m_cupons->FieldByName(QStringLiteral("CODVENDEDOR")).AsString(),
                     operacao.isEmpty() ? QVariant() : QVariant(operacao),
                     m_cupons->FieldByName(QStringLiteral("CODPRAZO")).AsString(),
                     m_cupons->FieldByName(QStringLiteral("VLRACRESCIMO")).AsFloat(), dia,
                     m_cupons->FieldByName(QStringLiteral("CONTROLE")).AsString(),
                     m_cupons->FieldByName(QStringLiteral("CODTURNO")).AsString()});
            auto itens = FAbreConsultaPosto(
                QStringLiteral("SELECT V.CODPROD, COALESCE(NULLIF(TRIM(V.CODGRADE), ''), '0000') CODGRADE, PRODUTO.UNIDADESAIDA, PRODUTO.CODGRUPO, "
                               "SUM(V.QUANTIDADE) QUANTIDADE, SUM(V.VLRDESC) VLRDESC, AVG(V.VLRUNIT) VLRUNIT FROM "
                               "VENDPDV V LEFT JOIN PRODUTO ON (PRODUTO.CODPROD = V.CODPROD) WHERE V.CODEMPRESA = "
                               ":PEMPRESA AND V.PDV = :PPDV AND V.CUPOM = :PCUPOM AND COALESCE(V.CANCELADO, 'N') <> "
                               "'S' GROUP BY V.CODPROD, COALESCE(NULLIF(TRIM(V.CODGRADE), ''), '0000'), PRODUTO.UNIDADESAIDA, "
                               "PRODUTO.CODGRUPO"),
                {m_empresa, pdv, cupom});
            // Items are numbered from 1 within each order, in the order the grouped rows arrive.
            int item = 0;
            for (; !itens->Eof(); itens->Next()) {
                const QString codProd = itens->FieldByName(QStringLiteral("CODPROD")).AsString();
                QString codGrade = itens->FieldByName(QStringLiteral("CODGRADE")).AsString();
                if (codGrade.isEmpty())
                    codGrade = QStringLiteral("0000");
                // Quantity and discount are sums over every uncancelled sale line of the same
                // product and grade in the coupon. The unit price is their average.
                const double quantidade = itens->FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
                // A line summing to zero has no discount per unit.
                const double descontoUnit =
                    quantidade != 0 ? itens->FieldByName(QStringLiteral("VLRDESC")).AsFloat() / quantidade : 0;
                ExecutaReprocessa(m_conexao, QStringLiteral("INSERT INTO PEDIDOI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, ITEM, CODCLIENTE, "
                                       "CODPROD, CODGRADE, QUANTIDADE, PRECOUNIT, DESCONTOVLR, UNIDADESAIDA, HORAMOV) "
                                       "VALUES (:P1, '56', :P2, :P3, :P4, :P5, :P6, :P7, :P8, :P9, :P10, :P11)"),
                        {m_empresa, codPedido, ++item, cliente, codProd, codGrade, quantidade,
                         itens->FieldByName(QStringLiteral("VLRUNIT")).AsFloat(), descontoUnit,
                         itens->FieldByName(QStringLiteral("UNIDADESAIDA")).AsString(),
                         QTime::currentTime().toString(QStringLiteral("HH:mm:ss"))});
                // Fuel items, those whose group equals m_grupoCombustivel, get an order item but
                // no stock exit.
                if (estoque && itens->FieldByName(QStringLiteral("CODGRUPO")).AsString() != m_grupoCombustivel) {
                    TStoredProcBdeDbExpress sp(m_conexao);
                    sp.SetStoredProcName(QStringLiteral("PGRAVA_MVGERAL"));
                    TMvGeral mv;
                    mv.CodEmpresa = m_empresa;
                    mv.CodProd = codProd;
                    mv.CodGrade = codGrade;
                    // The stock routine receives the movement day as "dd/MM/yyyy" text.
                    mv.Dt_Movimento = dia.date().toString(QStringLiteral("dd/MM/yyyy"));
                    mv.TipoAgente = QStringLiteral("C");
                    mv.CodigoAgente = cliente;
                    mv.TipoMov = QStringLiteral("56");
                    mv.Documento = codPedido;
                    mv.Quantidade = quantidade;
                    mv.Baixar_Outro_Produto = QStringLiteral("S");
                    // Throwing skips adiada.Conclui and transacao.Confirma, so no part of the run
                    // is committed.
                    if (!FGrava_MvGeral(&sp, mv))
                        throw TFalhaReprocessa{QStringLiteral("Não gravou o item \"") + codProd +
                                               QStringLiteral("\" no arquivo MvGeral, devido a ocorrência de um erro !")};
                }
            }
        }
        // Runs for every coupon, including coupons that were skipped or reported, so a progress
        // count can reach the total from FAbreCupons.
        aposCupom();
    }
    // The deferred ledger walks run inside the same transaction, before it is confirmed, so they
    // commit or roll back together with the orders.
    adiada.Conclui();
    transacao.Confirma();
    return colisoes;
}
