#include "fuel/shifts/RelatorioEncerrante.h"

#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/LoginContext.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/ui/RelatorioPosto.h"
#include "fuel/shifts/ListaControles.h"

namespace {
constexpr int kLargura = 158;
QString F(const QString& mascara, double v) { return FFormataValorMascara(mascara, v); }
} // namespace

void TRelatorioEncerrante::Linha(const QString& texto) { m_saida.Coluna(texto, 0, true); }

void TRelatorioEncerrante::Regra(int n, QChar c) { Linha(QString(n, c)); }

void TRelatorioEncerrante::Rotulo(const QString& rotulo, double valor, const QString& mascara)
{
    Linha(rotulo + F(mascara, valor));
}

void TRelatorioEncerrante::Cabecalho()
{
    Linha(QStringLiteral("DATA...: ") + m_dados.DtEncerra.toString(QStringLiteral("dd/MM/yyyy")));
    Linha(QStringLiteral("HORA...: ") + m_dados.HrEncerra);
    Linha(QStringLiteral("TURNO..: ") + m_dados.CodTurno + QStringLiteral(" - ") + m_dados.DescricaoTurno);
}

void TRelatorioEncerrante::Geral()
{
    Cabecalho();
    Regra(kLargura, QLatin1Char('='));
    Linha(QStringLiteral("BOMBAS/BICOS"));
    Linha(QStringLiteral("------------"));
    m_saida.Coluna(QStringLiteral("BICO"), 0, false);
    m_saida.Coluna(QStringLiteral("PRODUTO"), 8, false);
    m_saida.Coluna(QStringLiteral("INICIAL"), 65, false);
    m_saida.Coluna(QStringLiteral("FINAL"), 89, false);
    m_saida.Coluna(QStringLiteral("AFERICAO"), 108, false);
    m_saida.Coluna(QStringLiteral("SAIDA"), 133, true);
    Regra(kLargura, QLatin1Char('-'));
    const QString leitura = QStringLiteral("##,###,###,###,##0.000");
    for (const TLinhaBico& b : m_dados.Bicos) {
        m_saida.Coluna(b.CodBico, 0, false);
        m_saida.Coluna(b.Descricao.left(40), 8, false);
        m_saida.Coluna(F(leitura, b.Inicial), 50, false);
        m_saida.Coluna(F(leitura, b.Final), 72, false);
        m_saida.Coluna(F(leitura, b.Afericao), 94, false);
        m_saida.Coluna(F(leitura, b.Saida), 116, true);
    }
    Linha();
    Linha(QStringLiteral("TOTALIZACAO DOS PRODUTOS"));
    Linha(QStringLiteral("------------------------"));
    m_saida.Coluna(QStringLiteral("CODIGO"), 0, false);
    m_saida.Coluna(QStringLiteral("PRODUTO"), 8, false);
    m_saida.Coluna(QStringLiteral("QUANTIDADE"), 52, false);
    m_saida.Coluna(QStringLiteral("VLR. UNIT"), 69, false);
    m_saida.Coluna(QStringLiteral("VLR. DESC"), 85, false);
    m_saida.Coluna(QStringLiteral("TOTAL BOMBA"), 98, false);
    m_saida.Coluna(QStringLiteral("TOTAL ECF"), 115, true);
    Regra(kLargura, QLatin1Char('-'));
    for (const TProdutoEncerrante& p : m_dados.Produtos) {
        m_saida.Coluna(p.CodProd, 0, false);
        m_saida.Coluna(p.Descricao.left(40), 8, false);
        m_saida.Coluna(FAjustaDireita(F(QStringLiteral("0.000"), p.Quantidade), 12), 50, false);
        m_saida.Coluna(F(QStringLiteral("#,###,##0.000"), p.VlrUnit), 65, false);
        m_saida.Coluna(F(QStringLiteral("###,###,##0.00"), p.VlrDesc), 80, false);
        m_saida.Coluna(F(QStringLiteral("###,###,##0.00"), p.Quantidade * p.VlrUnit - p.VlrDesc), 95, false);
        m_saida.Coluna(F(QStringLiteral("###,###,##0.00"), p.TotalItem), 110, true);
    }
    const TTotaisEncerrante t = m_dados.Totais();
    const TFrentistaCaixa& s = t.Soma;
    const QString m = QStringLiteral("#,###,##0.00");
    Linha();
    Linha(QStringLiteral("ENCERRAMENTO DO CAIXA"));
    Regra(44, QLatin1Char('-'));
    Rotulo(QStringLiteral("DINHEIRO......................: "), s.Dinheiro, m);
    Rotulo(QStringLiteral("CARTAO........................: "), s.Cartao, m);
    Rotulo(QStringLiteral("CHEQUE........................: "), s.Cheque, m);
    Rotulo(QStringLiteral("PRE-DATADO....................: "), s.PreDatado, m);
    Rotulo(QStringLiteral("CONVENIO......................: "), s.Convenio, m);
    Rotulo(QStringLiteral("TICKETS.......................: "), s.Tickets, m);
    Rotulo(QStringLiteral("RECEBER.......................: "), s.Receber, m);
    Rotulo(QStringLiteral("CARTA FRETE...................: "), s.CartaFrete, m);
    Rotulo(QStringLiteral("CTF...........................: "), s.CTF, m);
    Rotulo(QStringLiteral("VALES.........................: "), s.Vales, m);
    Rotulo(QStringLiteral("DESPESAS EM DINHEIRO..........: "), s.DespDinheiro, m);
    Rotulo(QStringLiteral("DESPESAS EM CH. TROCO.........: "), s.DespChequeTroco, m);
    Regra(44, QLatin1Char('-'));
    Rotulo(QStringLiteral("(+)TOTAL MOVIMENTO TURNO......: "), t.Movimento, m);
    Rotulo(QStringLiteral("(+)SUPRIMENTO.................: "), s.Suprimento, m);
    Rotulo(QStringLiteral("(+)CHEQUE TROCO...............: "), s.ChTroco, m);
    Rotulo(QStringLiteral("(+)RECEBIMENTO DINHEIRO.......: "), s.RecDinheiro, m);
    Rotulo(QStringLiteral("(+)RECEBIMENTO CHEQUES........: "), s.RecCheque, m);
    Rotulo(QStringLiteral("(+)RECEBIMENTO CHEQUES PRE....: "), s.RecPreDatado, m);
    Rotulo(QStringLiteral("(+)RECEBIMENTO CARTA FRETE....: "), s.RecCartaFrete, m);
    Rotulo(QStringLiteral("(+)RECEBIMENTO CARTAO.........: "), s.RecCartao, m);
    Regra(44, QLatin1Char('-'));
    Rotulo(QStringLiteral("   SUB-TOTAL..................: "),
           t.Movimento + s.Suprimento + s.ChTroco + s.RecDinheiro + s.RecCheque + s.RecPreDatado + s.RecCartaFrete + s.RecCartao, m);
    Regra(44, QLatin1Char('='));
    Rotulo(QStringLiteral("(-)TROCO REC. CH. TROCO.......: "), s.RecChequeTroco, m);
    Rotulo(QStringLiteral("(-)TROCO REC. DINHEIRO........: "), s.RecDinheiroTroco, m);
    Rotulo(QStringLiteral("(-)SANGRIA....................: "), s.Sangria, m);
    Regra(44, QLatin1Char('='));
    Rotulo(QStringLiteral("(+)TOTAL DO MOVIMENTO ECF.....: "), t.Movimento, m);
    Rotulo(QStringLiteral("(-)TOTAL DO CAIXA.............: "), t.Caixa, m);
    Rotulo(QStringLiteral("DIFERENÇA.....................: "), t.Diferenca, m);
    Regra(44, QLatin1Char('='));
    Linha();
    Rotulo(QStringLiteral("(+)TOTAL DO MOVIMENTO ECF.....: "), t.Movimento, m);
    Rotulo(QStringLiteral("(-)TOTAL DE VENDA NA BOMBA....: "), t.MovimentoAux, m);
    Rotulo(QStringLiteral("DIFERENÇA ECF-BOMBA...........: "), t.Movimento - t.MovimentoAux, m);
    Regra(44, QLatin1Char('='));
    if (s.ConsumoProprio > 0)
        Rotulo(QStringLiteral("CONSUMO PROPRIO...............: "), s.ConsumoProprio, m);
}

void TRelatorioEncerrante::PorCaixa()
{
    // Each attendant by code, matched to the closing's cash by code too.
    for (const TFrentistaCaixa& f : m_dados.Frentistas) {
        Cabecalho();
        Linha();
        Linha(QStringLiteral("FRENTISTA/VENDEDOR: ") + f.CodVendedor + QLatin1Char(' ') + f.Nome);
        Linha();
        Linha(QStringLiteral("TOTALIZACAO DOS PRODUTOS"));
        Linha(QStringLiteral("------------------------"));
        m_saida.Coluna(QStringLiteral("CODIGO"), 0, false);
        m_saida.Coluna(QStringLiteral("PRODUTO"), 8, false);
        m_saida.Coluna(QStringLiteral("QUANTIDADE"), 52, false);
        m_saida.Coluna(QStringLiteral("VLR. UNIT"), 67, false);
        m_saida.Coluna(QStringLiteral("VLR. DESC"), 85, false);
        m_saida.Coluna(QStringLiteral("TOTAL ITEM"), 100, true);
        Regra(kLargura, QLatin1Char('-'));
        double vendas = 0;
        QVariantList p{m_dados.CodEmpresa};
        const QString atual = FCondicaoControles(QStringLiteral("e.CONTROLE"), {f.Controle}, p);
        const QString anterior = FCondicaoControles(QStringLiteral("e.CONTROLEANTERIOR"), {f.Controle}, p);
        QString grupo;
        if (!LoginContext().GrupoCombustivel.isEmpty()) {
            p << LoginContext().GrupoCombustivel;
            grupo = QStringLiteral(" and p.CODGRUPO = :P%1").arg(p.size());
        }
        TQueryBdeDbExpress q(m_conexao);
        q.SQL().SetText(QStringLiteral("select i.CODPROD, p.DESCRICAO, sum(i.LITRAGEMBOMBA) as LITROS, "
                                       "sum(coalesce(i.VLRDESC, 0)) as VLRDESC, "
                                       "sum(floor(((i.QUANTIDADE * i.VLRUNIT) - coalesce(i.VLRDESC, 0)) * 100 + 0.000001) / 100) "
                                       "as TOTALITEM from ENCERRA e join VENDPDV i on i.PDV = e.PDV and i.CUPOM = e.CUPOM "
                                       "join PRODUTO p on p.CODPROD = i.CODPROD where e.CODEMPRESA = :P1 and ((")
                        + atual + QStringLiteral(" and e.CONTROLEANTERIOR is null) or ") + anterior
                        + QStringLiteral(") and coalesce(e.CANCELADO, 'N') <> 'S' and coalesce(i.CANCELADO, 'N') <> 'S'") + grupo
                        + QStringLiteral(" group by i.CODPROD, p.DESCRICAO"));
        for (int i = 0; i < p.size(); ++i)
            q.ParamByName(QStringLiteral("P%1").arg(i + 1)).SetValue(p.at(i));
        q.Open();
        for (; !q.Eof(); q.Next()) {
            const double litros = q.FieldByName(QStringLiteral("LITROS")).AsFloat();
            const double desc = q.FieldByName(QStringLiteral("VLRDESC")).AsFloat();
            const double total = q.FieldByName(QStringLiteral("TOTALITEM")).AsFloat();
            m_saida.Coluna(q.FieldByName(QStringLiteral("CODPROD")).AsString().trimmed(), 0, false);
            m_saida.Coluna(q.FieldByName(QStringLiteral("DESCRICAO")).AsString().trimmed(), 8, false);
            m_saida.Coluna(FAjustaDireita(F(QStringLiteral("#######0.000"), litros), 12), 50, false);
            // A unit price over no litres prints 0.
            m_saida.Coluna(FAjustaDireita(F(QStringLiteral("#######0.000"), litros > 0 ? (total + desc) / litros : 0), 12), 65,
                           false);
            m_saida.Coluna(FAjustaDireita(F(QStringLiteral("#######0.00"), desc), 15), 80, false);
            m_saida.Coluna(FAjustaDireita(F(QStringLiteral("#######0.00"), total), 15), 95, true);
            vendas += total;
        }
        const QString m = QStringLiteral("######0.00");
        Linha();
        Linha();
        Linha(QStringLiteral("ENCERRAMENTO DO CAIXA POR FRENTISTA"));
        Regra(39, QLatin1Char('-'));
        Rotulo(QStringLiteral("DINHEIRO...................: "), f.Dinheiro, m);
        Rotulo(QStringLiteral("CARTAO.....................: "), f.Cartao, m);
        Rotulo(QStringLiteral("CHEQUE.....................: "), f.Cheque, m);
        Rotulo(QStringLiteral("PRE-DATADO.................: "), f.PreDatado, m);
        Rotulo(QStringLiteral("CONVENIO...................: "), f.Convenio, m);
        Rotulo(QStringLiteral("TICKETS....................: "), f.Tickets, m);
        Rotulo(QStringLiteral("RECEBER....................: "), f.Receber, m);
        Rotulo(QStringLiteral("CARTA FRETE................: "), f.CartaFrete, m);
        Rotulo(QStringLiteral("CTF........................: "), f.CTF, m);
        Rotulo(QStringLiteral("VALES......................: "), f.Vales, m);
        Rotulo(QStringLiteral("DESPESAS EM DINHEIRO.......: "), f.DespDinheiro, m);
        Rotulo(QStringLiteral("DESPESAS EM CH. TROCO......: "), f.DespChequeTroco, m);
        Regra(39, QLatin1Char('-'));
        Rotulo(QStringLiteral("(+)TOTAL VENDA FRENTISTA...: "), vendas - f.ConsumoProprio, m);
        Rotulo(QStringLiteral("(+)SUPRIMENTO..............: "), f.Suprimento, m);
        Rotulo(QStringLiteral("(+)CHEQUE TROCO............: "), f.ChTroco, m);
        Rotulo(QStringLiteral("(+)RECEBIMENTO DINHEIRO....: "), f.RecDinheiro, m);
        Rotulo(QStringLiteral("(+)RECEBIMENTO CHEQUES.....: "), f.RecCheque, m);
        Rotulo(QStringLiteral("(+)RECEBIMENTO CHEQUES PRE.: "), f.RecPreDatado, m);
        Rotulo(QStringLiteral("(+)RECEBIMENTO CARTA FRETE.: "), f.RecCartaFrete, m);
        Rotulo(QStringLiteral("(+)RECEBIMENTO CARTAO......: "), f.RecCartao, m);
        Regra(39, QLatin1Char('-'));
        const double a = f.Suprimento + vendas + f.ChTroco + f.RecDinheiro + f.RecCheque + f.RecPreDatado + f.RecCartaFrete
                         + f.RecCartao;
        Rotulo(QStringLiteral("   SUB-TOTAL...............: "), a - f.ConsumoProprio, m);
        Regra(39, QLatin1Char('='));
        Rotulo(QStringLiteral("(-)TROCO REC. CH. TROCO....: "), f.RecChequeTroco, m);
        Rotulo(QStringLiteral("(-)TROCO REC. DINHEIRO.....: "), f.RecDinheiroTroco, m);
        Rotulo(QStringLiteral("(-)SANGRIA.................: "), f.Sangria, m);
        Regra(39, QLatin1Char('='));
        const double movimento = a - f.RecChequeTroco - f.RecDinheiroTroco - f.Sangria - f.ConsumoProprio;
        Rotulo(QStringLiteral("(+)TOTAL DO MOVIMENTO......: "), movimento, m);
        Rotulo(QStringLiteral("(-)TOTAL DO CAIXA..........: "), f.Total(), m);
        Rotulo(QStringLiteral("DIFERENCA..................: "), f.Total() - movimento, m);
        if (f.ConsumoProprio > 0) {
            Regra(39, QLatin1Char('='));
            Rotulo(QStringLiteral("CONSUMO PROPRIO............: "), f.ConsumoProprio, m);
        }
        m_saida.NovaPagina();
    }
}
