// Movement records: months without entries or exits (88SME, 88SMS), bar
// codes of the products moved or held (88EAN) and returned coupon goods (88DV).
#include "core/CodificaSenha.h"
#include "core/FuncoesTexto.h"
#include "core/LoginContext.h"
#include "core/db/Query.h"
#include "fiscal/sintegra/ConsultaSintegra.h"
#include "fiscal/sintegra/DMSintegra.h"

#include <QSet>

using namespace Sintegra;

// Counts the period's received invoices under the same filters the books use (series other than
// 'A', operation's GERALIVROS other than '2'). The single 88SME record is added only when that
// count is zero.
void TDMSintegra::PVerificaSemMovimentoEntradas()
{
    auto q = Abre(ZeZidivud(),
                  QStringLiteral("SELECT COUNT(*) AS TOTAL FROM NFENTRC C JOIN CDOPERC O ON O.CODOPER = C.CODOPER "
                                 "WHERE C.CODEMPRESA = :PCodEmpresa AND C.DT_ENTRADA BETWEEN :PDataIni AND :PDataFim "
                                 "AND COALESCE(C.SERIE, '') <> 'A' AND COALESCE(O.GERALIVROS, '') <> '2'"),
                  {LoginContext().CodEmpresa, DataParam(Data(Opcoes.DataIni)), DataParam(Data(Opcoes.DataFim))});
    // One counted invoice is enough to show the month had entries, so no record is added.
    if (q->FieldByName(QStringLiteral("TOTAL")).AsInteger() > 0)
        return;
    // The new record is filled in place through the reference Inclui returns. The blank filler is
    // 73 characters wide, as in the exits record.
    TReg88SM& r = Tipo88SME.Inclui();
    r.CNPJ = DadosEmpresa.CGC;
    r.Mensagem = QStringLiteral("Sem Movimentos de Entradas");
    r.Brancos = FEspacos(73);
}

// Counts issued invoices by emission date, skipping series 'A'. Unlike the entries count there is
// no operation filter, so invoices of any operation type count as movement.
void TDMSintegra::PVerificaSemMovimentoSaidas()
{
    auto q = Abre(ZeZidivud(),
                  QStringLiteral("SELECT COUNT(*) AS TOTAL FROM NFSAIDC WHERE CODEMPRESA = :PCodEmpresa AND "
                                 "DT_EMISSAO BETWEEN :PDataIni AND :PDataFim AND COALESCE(SERIE, '') <> 'A'"),
                  {LoginContext().CodEmpresa, DataParam(Data(Opcoes.DataIni)), DataParam(Data(Opcoes.DataFim))});
    if (q->FieldByName(QStringLiteral("TOTAL")).AsInteger() > 0)
        return;
    TReg88SM& r = Tipo88SMS.Inclui();
    r.CNPJ = DadosEmpresa.CGC;
    r.Mensagem = QStringLiteral("Sem Movimentos de Saídas");
    r.Brancos = FEspacos(73);
}

// Lists each product once, for 88EAN, from two reads. The first read takes products with movement
// in the period. The second takes products moved on or before the start date whose COMPPROD stock
// for the company is above zero. Both reads come ordered by product code, and a product found by
// the first read is skipped in the second.
void TDMSintegra::PVerificaMovimentacaoProdutos()
{
    const QString passo = QStringLiteral("Verificando Movimentação de Produtos");
    Passo(passo);
    const QString empresa = LoginContext().CodEmpresa;
    auto movidos = Abre(ZeZidivud(),
                        QStringLiteral("SELECT DISTINCT P.CODPROD, P.REFERENCIA, P.DESCRICAO, P.UNIDADESAIDA FROM MVGERAL M "
                                       "JOIN PRODUTO P ON P.CODPROD = M.CODPROD WHERE M.CODEMPRESA = :PCodEmpresa AND "
                                       "M.DT_MOVIMENTO BETWEEN :PDataIni AND :PDataFim ORDER BY P.CODPROD"),
                        {empresa, DataParam(Data(Opcoes.DataIni)), DataParam(Data(Opcoes.DataFim))});
    auto estoque = Abre(
        ZeZidivud(),
        QStringLiteral("SELECT DISTINCT P.CODPROD, P.REFERENCIA, P.DESCRICAO, P.UNIDADESAIDA FROM MVGERAL M "
                       "JOIN PRODUTO P ON P.CODPROD = M.CODPROD JOIN COMPPROD C ON C.CODPROD = M.CODPROD AND "
                       "C.CODEMPRESA = M.CODEMPRESA WHERE M.CODEMPRESA = :PCodEmpresa AND M.DT_MOVIMENTO <= :PDataIni "
                       "AND C.ESTOQUE > 0 ORDER BY P.CODPROD"),
        {empresa, DataParam(Data(Opcoes.DataIni))});
    // The total counts the rows of both reads, duplicates included. Progress is stepped on every
    // row, so the counter reaches this total even when duplicates add no record.
    const int total = movidos->RecordCount() + estoque->RecordCount();
    int atual = 0;
    // Holds the CODPROD values already written. A product found in both reads therefore gives a
    // single 88EAN.
    QSet<QString> vistos;
    for (TQuery* q : {movidos.get(), estoque.get()}) {
        for (q->First(); !q->Eof(); q->Next()) {
            Passo(passo + QLatin1Char(' ') + QString::number(total), ++atual, total);
            const QString codigo = q->FieldByName(QStringLiteral("CODPROD")).AsString();
            if (vistos.contains(codigo))
                continue;
            vistos.insert(codigo);
            const QString referencia = q->FieldByName(QStringLiteral("REFERENCIA")).AsString().trimmed();
            TReg88EAN& r = Tipo88EAN.Inclui();
            // Versao carries the length of the trimmed reference, put to width 2 by ZeroEsquerda.
            // A 13-character reference gives "13".
            r.Versao = ZeroEsquerda(QString::number(referencia.size()), 2);
            r.CodigoProd = codigo;
            r.Descricao = q->FieldByName(QStringLiteral("DESCRICAO")).AsString();
            r.Unidade = q->FieldByName(QStringLiteral("UNIDADESAIDA")).AsString();
            // The trimmed reference is written as the bar code, the same text whose length went
            // into Versao.
            r.CodigoBarras = referencia;
            r.Brancos = FEspacos(32);
        }
    }
}

// For each invoiced order matching the type codes below and placed in the period, the issued
// invoice and the client are read. CODPEDIDODEVOLUCAO holds a PDV number followed by a
// six-character coupon. Each invoice item that also appears on that coupon's sale rows in VENDPDV
// gives one 88DV per sale row.
void TDMSintegra::PVerificaDevolucoes()
{
    Passo(QStringLiteral("Verificando Movimentação de Produtos"));
    const QString empresa = LoginContext().CodEmpresa;
    // Orders and invoices come from the local connection; VENDPDV, ENCERRA and PDVFISC come from
    // the main one. The values are listed in the order their parameters occur in the text.
    auto notas = Abre(
        ZeZidivudLocal(),
        QStringLiteral("SELECT N.CODEMPRESA, N.NUMNF, N.SERIE, N.DT_EMISSAO, P.CODPEDIDODEVOLUCAO, P.CODPEDIDO, "
                       "CL.CGCCPF FROM PEDIDOC P JOIN NFSAIDC N ON N.CODEMPRESA = P.CODEMPRESA AND N.CODPEDIDO = "
                       "P.CODPEDIDO AND N.TIPOPEDIDO = P.TIPOPEDIDO AND N.CODCLIENTE = P.CODCLIENTE JOIN CLIENTE CL ON "
                       "CL.CODCLIENTE = P.CODCLIENTE WHERE P.TIPOPEDIDO = '51' AND P.FATURADO = 'S' AND "
                       "P.TIPOPEDIDODEVOLUCAO = '56' AND P.DATAPEDIDO BETWEEN :PDataIni AND :PDataFim AND "
                       "N.CODEMPRESA = :PCodEmpresa ORDER BY N.NUMNF"),
        {DataParam(Data(Opcoes.DataIni)), DataParam(Data(Opcoes.DataFim)), empresa});
    for (notas->First(); !notas->Eof(); notas->Next()) {
        const QString devolucao = notas->FieldByName(QStringLiteral("CODPEDIDODEVOLUCAO")).AsString().trimmed();
        // Everything before the last six characters is the PDV part. For "12000345" pdvTexto is
        // "12" and the coupon is "000345".
        const QString pdvTexto = devolucao.left(devolucao.size() - 6);
        bool ok = false;
        const int pdvNumero = pdvTexto.toInt(&ok);
        // With six characters or fewer there is no PDV part. A PDV part that is not a number
        // cannot be matched against VENDPDV either.
        if (devolucao.size() <= 6 || !ok) {
            // One malformed return order must not stop the month's file.
            PAdicionaDivergencia(QStringLiteral("Pedido de devolução ") +
                                 notas->FieldByName(QStringLiteral("CODPEDIDO")).AsString().trimmed() +
                                 QStringLiteral(" com cupom de origem inválido: ") + devolucao);
            continue;
        }
        // The PDV is rebuilt from its number and put to width 4, so "0012" and "12" in the code
        // give the same PDV key.
        const QString pdv = ZeroEsquerda(QString::number(pdvNumero), 4);
        const QString cupom = devolucao.right(6);
        auto itens = Abre(ZeZidivudLocal(),
                          QStringLiteral("SELECT * FROM NFSAIDI WHERE CODEMPRESA = :PCodEmpresa AND NUMNF = :PNumNf AND "
                                         "SERIE = :PSerie ORDER BY CODEMPRESA, NUMNF, SERIE, ITEM"),
                          {notas->FieldByName(QStringLiteral("CODEMPRESA")).AsString(),
                           notas->FieldByName(QStringLiteral("NUMNF")).AsString(),
                           notas->FieldByName(QStringLiteral("SERIE")).AsString()});
        // Each item of the return invoice is checked against the coupon separately.
        for (itens->First(); !itens->Eof(); itens->Next()) {
            const QString produto = itens->FieldByName(QStringLiteral("CODPROD")).AsString();
            auto vendidos = Abre(ZeZidivud(),
                                 QStringLiteral("SELECT ITEM, MAQUINA, CUPOM, PDV FROM VENDPDV WHERE CODEMPRESA = "
                                                ":PCodEmpresa AND CODPROD = :PCodProd AND CUPOM = :PCupom AND PDV = :PPdv "
                                                "ORDER BY ITEM"),
                                 {empresa, produto, cupom, pdv});
            // An invoice item that is not on the coupon gives no record.
            if (vendidos->IsEmpty())
                continue;
            // The printer and closing-day look-ups use the first sale row. Every record written
            // for this product shares that date and serial.
            vendidos->First();
            auto dia = Abre(ZeZidivud(),
                            QStringLiteral("SELECT DT_MOVIMENTO FROM ENCERRA WHERE CODEMPRESA = :PCodEmpresa AND PDV = :PPdv "
                                           "AND CUPOM = :PCupom"),
                            {empresa, pdv, cupom});
            // With no ENCERRA row for the PDV and coupon, the movement date is written empty.
            const QString diaTexto = dia->IsEmpty() ? QString()
                                                    : dia->FieldByName(QStringLiteral("DT_MOVIMENTO")).AsDate().toString(
                                                          QStringLiteral("dd/MM/yyyy"));
            auto impressora = Abre(ZeZidivud(),
                                   QStringLiteral("SELECT NUMSERIE FROM PDVFISC WHERE CODEMPRESA = :PCodEmpresa AND "
                                                  "NUMEROMAQUINA = :PMaquina"),
                                   {empresa, vendidos->FieldByName(QStringLiteral("MAQUINA")).AsString()});
            // With no PDVFISC row for the machine, an empty serial is decoded with length 0.
            const QString serieCodificada =
                impressora->IsEmpty() ? QString() : impressora->FieldByName(QStringLiteral("NUMSERIE")).AsString();
            const QString serie = FDecodificaSenha(serieCodificada, int(serieCodificada.size() / 3));
            // One record per sale row of the product on the coupon. Quantity, price and tax values
            // come from the invoice item, so several sale rows repeat the same invoice figures.
            for (vendidos->First(); !vendidos->Eof(); vendidos->Next()) {
                TReg88DV& r = Tipo88DV.Inclui();
                r.Dt_Emissao = notas->FieldByName(QStringLiteral("DT_EMISSAO")).AsDate().toString(QStringLiteral("dd/MM/yyyy"));
                r.Serie = notas->FieldByName(QStringLiteral("SERIE")).AsString();
                r.NumNf = notas->FieldByName(QStringLiteral("NUMNF")).AsString();
                r.Cupom = vendidos->FieldByName(QStringLiteral("CUPOM")).AsString();
                r.Item = vendidos->FieldByName(QStringLiteral("ITEM")).AsString();
                r.Dt_Movimento = diaTexto;
                r.CodProd = produto;
                r.Quantidade = itens->FieldByName(QStringLiteral("QUANTIDADE")).AsString();
                // COO and the management-report date are fixed zero-filled values, not read from
                // any table.
                r.COO = QStringLiteral("000000");
                r.Dt_GerencialDV = QStringLiteral("00000000");
                r.NumSerie = serie;
                r.CGCCPF = notas->FieldByName(QStringLiteral("CGCCPF")).AsString();
                r.PrecoUnit = itens->FieldByName(QStringLiteral("PRECOUNIT")).AsString();
                r.VlrBaseICMS = itens->FieldByName(QStringLiteral("VLRBASEICMS")).AsString();
                r.VlrICMS = itens->FieldByName(QStringLiteral("VLRICMS")).AsString();
            }
        }
    }
}
