#include "sales/closing/DadosFechamentoOrcamento.h"

#include "core/GravadorRegistro.h"
#include "core/db/Campo.h"
#include "core/db/Conexao.h"
#include "core/db/QueryBdeDbExpress.h"

double TPagamentoOrcamento::FSomaParcelas() const
{
    double soma = 0;
    for (double v : VlrParc)
        soma += v;
    return soma;
}

QString TDadosFechamentoOrcamento::FFormaPagto() const
{
    if (m_orcamento.isEmpty())
        return QString();
    return FPrimeiroTexto(m_conexao, QStringLiteral("select CODFORMA from ORCCABE where CODEMPRESA = :P1 and CODORC = :P2"),
                          {m_empresa, m_orcamento})
        .trimmed();
}

TPagamentoOrcamento TDadosFechamentoOrcamento::FPagamento() const
{
    TPagamentoOrcamento p;
    if (m_orcamento.isEmpty())
        return p;
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("select * from ORCCABE where CODEMPRESA = :P1 and CODORC = :P2"));
    q.ParamByName(QStringLiteral("P1")).SetAsString(m_empresa);
    q.ParamByName(QStringLiteral("P2")).SetAsString(m_orcamento);
    q.Open();
    if (q.IsEmpty())
        return p;
    auto n = [&q](const QString& campo) { return q.FieldByName(campo).AsFloat(); };
    auto t = [&q](const QString& campo) { return q.FieldByName(campo).AsString().trimmed(); };
    p.Encontrado = true;
    p.TaxaServico = n(QStringLiteral("TAXASERVICO"));
    p.TotalOrcamento = n(QStringLiteral("TOTALORCAMENTO"));
    p.DescontoDevol = n(QStringLiteral("DESCONTODEVOL"));
    p.CodForma = t(QStringLiteral("CODFORMA"));
    p.CodPrazo = t(QStringLiteral("CODPRAZO"));
    p.CodCliente = t(QStringLiteral("CODCLIENTE"));
    p.DataOrcamento = q.FieldByName(QStringLiteral("DATAORCAMENTO")).AsDate();
    for (int i = 0; i < TPagamentoOrcamento::Parcelas; ++i) {
        const QString sufixo = QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0'));
        p.VlrParc[i] = n(QStringLiteral("VLRPARC") + sufixo);
        p.VencParc[i] = q.FieldByName(QStringLiteral("VENCPARC") + sufixo).AsDate();
    }
    return p;
}

QString TDadosFechamentoOrcamento::FDescricaoForma(const QString& forma) const
{
    return FPrimeiroTexto(m_conexao, QStringLiteral("select DESCFORMA from FORPGTO where CODFORMA = :P1"), {forma})
        .trimmed()
        .left(25);
}

double TDadosFechamentoOrcamento::FAumentoPrazo(const QString& codPrazo) const
{
    const QVariant aumento =
        FPrimeiroValor(m_conexao, QStringLiteral("select AUMENTOPRECO1 from CONDPAG where CODPRAZO = :P1"), {codPrazo});
    return aumento.isValid() ? aumento.toDouble() : 0;
}

TDadosTroca TDadosFechamentoOrcamento::FTroca(const QString& cliente) const
{
    TQueryBdeDbExpress orc(m_conexao);
    orc.SQL().SetText(QStringLiteral("select ORCVENDATROCA, CODVENDEDOR, DATAORCAMENTO from ORCCABE where CODEMPRESA = :P1 "
                                     "and CODORC = :P2"));
    orc.Params().Items(0).SetValue(m_empresa);
    orc.Params().Items(1).SetValue(m_orcamento);
    orc.Open();
    const QString orcTroca = orc.IsEmpty() ? QString() : orc.FieldByName(QStringLiteral("ORCVENDATROCA")).AsString().trimmed();
    if (orcTroca.isEmpty())
        return TDadosTroca();
    TQueryBdeDbExpress itens(m_conexao);
    itens.SQL().SetText(QStringLiteral("select * from OrcItem where CodEmpresa = :PCodEmpresa and CodOrc = :PCodOrc"));
    itens.Params().Items(0).SetValue(m_empresa);
    itens.Params().Items(1).SetValue(orcTroca);
    itens.Open();
    TDadosTroca troca;
    for (itens.First(); !itens.Eof() && troca.Linhas.size() < TDadosTroca::MaxLinhas; itens.Next()) {
        TLinhaTroca l;
        l.CodProd = itens.FieldByName(QStringLiteral("CODPROD")).AsString().trimmed();
        l.Quantidade = itens.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
        l.PrecoUnit =
            itens.FieldByName(QStringLiteral("PRECOUNIT")).AsFloat() - itens.FieldByName(QStringLiteral("DESCONTOVLR")).AsFloat();
        troca.Linhas << l;
    }
    if (troca.Vazia())
        return troca;
    troca.CodPedidoOriginal = orcTroca.rightJustified(8, QLatin1Char('0'));
    troca.CodCliente = cliente.isEmpty() ? QStringLiteral("00000000") : cliente;
    troca.CodVendedor = orc.FieldByName(QStringLiteral("CODVENDEDOR")).AsString().trimmed();
    troca.DataPedido = orc.FieldByName(QStringLiteral("DATAORCAMENTO")).AsDate();
    troca.Valor = troca.FTotalTroca();
    return troca;
}
