#include "reports/management/station/FRlResumoOper.h"

#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/DataSetModel.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/ui/Componentes.h"
#include "core/ui/GrupoRadio.h"
#include "reports/management/station/ConsultaPosto.h"
#include "reports/management/station/ConsultasResumoOper.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMap>
#include <algorithm>

namespace {
QString VFRlResumoOper(double v) { return FFormataValorMascara(QStringLiteral("###,##0.00"), v); }
QString QFRlResumoOper(double v) { return FFormataValorMascara(QStringLiteral("###,##0.000"), v); }
QString P(double v) { return FFormataValorMascara(QStringLiteral("###0.00"), v); }
QString TFRlResumoOperLocal(double v) { return FFormataValorMascara(QStringLiteral("###,###0.00"), v); }

} // namespace

TFRlResumoOper::TFRlResumoOper(QWidget* pai) : TFrmRelatorioPosto(pai, EmpresaIni | Periodo)
{
    setObjectName(QStringLiteral("FRlResumoOper"));
    setWindowTitle(QStringLiteral("Resumo de Operações"));
    CkTotTurnos = new QCheckBox(QStringLiteral("Totalizar Turnos"), this);
    CkTotTurnos->setObjectName(QStringLiteral("CkTotTurnos"));
    Coloca(QString(), CkTotTurnos);
    CodGrupo = new QLineEdit(this);
    CodGrupo->setObjectName(QStringLiteral("CodGrupo"));
    CodGrupo->setMaxLength(3);
    Coloca(QStringLiteral("Grupo:"), CodGrupo);
    MostraGrupo = new QLineEdit(this);
    MostraGrupo->setObjectName(QStringLiteral("MostraGrupo"));
    MostraGrupo->setReadOnly(true);
    MostraGrupo->setFocusPolicy(Qt::NoFocus);
    Coloca(QString(), MostraGrupo);
    RGTpRel = new TGrupoRadio(QStringLiteral("RGTpRel"), QStringLiteral(" Tipo Relatório "),
                              {QStringLiteral("Analítico"), QStringLiteral("Sintético")},
                              {QStringLiteral("A"), QStringLiteral("S")}, this, 2);
    Coloca(QString(), RGTpRel);
    connect(RGTpRel, &TGrupoRadio::Escolhido, this, [this] { RGTpRelClick(); });
    RGTpRel->DefineValor(QStringLiteral("A"));
    RGTpRelClick();
}

void TFRlResumoOper::RGTpRelClick()
{
    const bool sintetico = RGTpRel->Valor() == QLatin1String("S");
    CkTotTurnos->setEnabled(sintetico);
    if (!sintetico)
        CkTotTurnos->setChecked(false);
}

void TFRlResumoOper::PLimpaCampos()
{
    if (CodGrupo) {
        CodGrupo->clear();
        MostraGrupo->clear();
        RGTpRel->DefineValor(QStringLiteral("A"));
        RGTpRelClick();
    }
    TFrmRelatorioPosto::PLimpaCampos();
}

bool TFRlResumoOper::TrataTecla(QKeyEvent* evento)
{
    if ((evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) && focusWidget() == CodGrupo &&
        !CodGrupoExit2())
        return true;
    return TFrmRelatorioPosto::TrataTecla(evento);
}

bool TFRlResumoOper::CodGrupoExit2()
{
    if (CodGrupo->text().trimmed().isEmpty()) {
        MostraGrupo->clear();
        return true;
    }
    const QString codigo = ZeroEsquerda(CodGrupo->text().trimmed(), 3);
    if (!FGrupoProdutoCadastrado(codigo)) {
        MsgInformacao(QStringLiteral("Não existe grupo com o código informado!"));
        CodGrupo->clear();
        MostraGrupo->clear();
        CodGrupo->setFocus();
        return false;
    }
    CodGrupo->setText(codigo);
    MostraGrupo->setText(FDescricaoGrupoProduto(codigo));
    return true;
}

bool TFRlResumoOper::ValidaFiltrosProprios()
{
    if (!DataIni->Vazia() && !DataFim->Vazia() && DataFim->DataValor() < DataIni->DataValor()) {
        MsgInformacao(QStringLiteral("A data final não pode ser inferior a data inicial !"));
        DataFim->clear();
        DataFim->setFocus();
        return false;
    }
    // The group is not checked again: a code left without Enter is only filled.
    if (!CodGrupo->text().trimmed().isEmpty())
        CodGrupo->setText(ZeroEsquerda(CodGrupo->text().trimmed(), 3));
    return true;
}

QString TFRlResumoOper::Empresa() const
{
    const QString e = CodEmpresaIni->text().trimmed();
    return e.isEmpty() ? LoginContext().CodEmpresa : e;
}

QString TFRlResumoOper::GrupoCombustivelParam() const
{
    const QString g = CodGrupo->text().trimmed();
    const QString comb = LoginContext().GrupoCombustivel;
    return g.isEmpty() || g == comb ? comb : QStringLiteral("000");
}

double TFRlResumoOper::FRateiaFormasRec()
{
    const QString grupo = CodGrupo->text().trimmed();
    if (grupo.isEmpty())
        return 1;
    const double vendido =
        ConsultasResumoOper::FVendidoDoGrupo(Empresa(), DataIni->DataValor(), DataFim->DataValor(), grupo);
    const TRecebimentosResumo r =
        ConsultasResumoOper::FSomaFechamentos(Empresa(), DataIni->DataValor(), DataFim->DataValor());
    const double recebido = r.dinheiro + r.cheque + r.chequePre + r.cartao + r.prazo + r.tickets + r.notas + r.consumo;
    return recebido > 0 && recebido > vendido ? vendido / recebido : 1;
}

void TFRlResumoOper::PImprime()
{
    if (RGTpRel->Valor() == QLatin1String("S"))
        PSintetico();
    else
        PAnalitico();
}

void TFRlResumoOper::PAnalitico()
{
    const QString empresa = Empresa();
    const QDate ini = DataIni->DataValor(), fim = DataFim->DataValor();
    const TRecebimentosResumo r = ConsultasResumoOper::FSomaFechamentos(empresa, ini, fim);
    const QString grupo = CodGrupo->text().trimmed();
    PageWidth = 120;
    Title1 = QStringLiteral("RELATORIO DE RESUMO DE OPERACOES ANALÍTICO");
    Title2 = grupo.isEmpty() ? QStringLiteral("PERIODO..: ") + DataIni->text() + QStringLiteral(" A ") + DataFim->text()
                             : QStringLiteral("GRUPO..: ") + grupo + QLatin1Char(' ') + MostraGrupo->text();
    auto q = ConsultasResumoOper::FAbreVendasProdutos(empresa, ini, fim, grupo);
    TSaidaRelatorio& s = IniciaSaida();
    const auto linha = [&s](const QString& t) { s.Coluna(t, 0, true); };
    linha(QStringLiteral("PRODUTO                                 DINHEIRO      CHEQUE  PRE-DATADO      CARTAO    CONVENIO"
                         "      TICKET     A PRAZO"));
    linha(QString(120, QLatin1Char('-')));
    const double totalRec = r.Total();
    const double formas[7] = {r.dinheiro, r.cheque, r.chequePre, r.cartao, r.notas, r.tickets, r.prazo};
    double totais[7] = {0, 0, 0, 0, 0, 0, 0};
    const auto colunas = [](const double* v) {
        QString t = VFRlResumoOper(v[0]);
        for (int i = 1; i < 7; ++i)
            t += QStringLiteral("  ") + VFRlResumoOper(v[i]);
        return t;
    };
    for (; !q->Eof(); q->Next()) {
        // No receipts in the closings: the products get zero amounts.
        const double parte = totalRec != 0 ? q->FieldByName(QStringLiteral("TOTALITEM")).AsFloat() / totalRec : 0;
        double v[7];
        for (int i = 0; i < 7; ++i) {
            v[i] = formas[i] * parte;
            totais[i] += v[i];
        }
        linha(FAjustaEsquerda(q->FieldByName(QStringLiteral("DESCRICAO")).AsString(), 38) + colunas(v));
    }
    linha(QString(120, QLatin1Char('-')));
    linha(QStringLiteral("TOTAL GERAL........................:  ") + colunas(totais));
    s.NovaPagina();
    FinalizaSaida();
}

void TFRlResumoOper::PSintetico()
{
    const QString empresa = Empresa();
    const QDate ini = DataIni->DataValor(), fim = DataFim->DataValor();
    const QString grupo = CodGrupo->text().trimmed();
    const double fator = grupo.isEmpty() ? 1 : FRateiaFormasRec();
    const TRecebimentosResumo r = ConsultasResumoOper::FSomaFechamentos(empresa, ini, fim);
    const double recebido = (r.Total() - r.consumo) * fator;
    const QStringList recebimentos = FLinhasRecebimentos(r, fator, recebido);

    QMap<QString, TLinhaResumoOper> linhas;
    const auto deveParar = [this] { return DevePararLinha(); };
    if (!ConsultasResumoOper::FJuntaCombustiveis(linhas, empresa, ini, fim, GrupoCombustivelParam(), deveParar) ||
        !ConsultasResumoOper::FJuntaOutrosGrupos(linhas, empresa, ini, fim, LoginContext().GrupoCombustivel, grupo,
                                                 deveParar))
        return;

    QList<TLinhaResumoOper> ordem = linhas.values();
    std::stable_sort(ordem.begin(), ordem.end(), [](const TLinhaResumoOper& a, const TLinhaResumoOper& b) {
        return a.tipo != b.tipo ? a.tipo < b.tipo : a.descricao < b.descricao;
    });
    TLinhaResumoOper total;
    for (const TLinhaResumoOper& l : ordem) {
        total.qtdVendas += l.qtdVendas;
        total.totVendas += l.totVendas;
        total.qtdCompras += l.qtdCompras;
        total.totCompras += l.totCompras;
        total.estoqIni += l.estoqIni;
        total.estoqFim += l.estoqFim;
    }
    QStringList produtos;
    for (const TLinhaResumoOper& l : ordem)
        produtos << QStringLiteral(" | ") + FAjustaEsquerda(l.descricao, 26) + QStringLiteral("  ") + QFRlResumoOper(l.qtdVendas) +
                        QStringLiteral("   ") + VFRlResumoOper(l.totVendas) + QStringLiteral("  ") +
                        P(total.totVendas != 0 ? l.totVendas / total.totVendas * 100 : 0) + QStringLiteral(" |   ") +
                        QFRlResumoOper(l.qtdCompras) + QStringLiteral("    ") + VFRlResumoOper(l.totCompras) + QStringLiteral(" | ") +
                        QFRlResumoOper(l.estoqIni) + QStringLiteral("  ") + QFRlResumoOper(l.estoqFim);

    PageWidth = 158;
    Title1 = QStringLiteral("RELATORIO DE RESUMO DE OPERACOES SINTÉTICO");
    Title2 = QStringLiteral("PERIODO..: ") + DataIni->text() + QStringLiteral(" A ") + DataFim->text();
    TSaidaRelatorio& s = IniciaSaida();
    const auto linha = [&s](const QString& t) { s.Coluna(t, 0, true); };
    linha(QStringLiteral("              RECEBIMENTOS   PERC(%) | PRODUTO / GRUPO            QDTE. VENDAS  TOT. VENDAS  "
                         "PERC(%) | QDTE. COMPRAS  TOT. COMPRAS |  ESTOQ. INI   ESTOQ. FIM "));
    linha(QString(158, QLatin1Char('-')));
    for (int i = 0; i < std::max(recebimentos.size(), produtos.size()); ++i) {
        const QString a = recebimentos.value(i), b = produtos.value(i);
        if (a.trimmed().isEmpty() && b.trimmed().isEmpty())
            continue;
        linha(FAjustaEsquerda(a, 36) + b);
    }
    linha(QString(158, QLatin1Char('-')));
    linha(QStringLiteral("TOTAL RECEBIDO: ") + VFRlResumoOper(recebido) + QStringLiteral("   100.00  | TOTALIZACAO..............:  ") +
          QFRlResumoOper(total.qtdVendas) + QStringLiteral("   ") + VFRlResumoOper(total.totVendas) + QStringLiteral("   100.00 |   ") +
          QFRlResumoOper(total.qtdCompras) + QStringLiteral("    ") + VFRlResumoOper(total.totCompras) + QStringLiteral(" | ") +
          QFRlResumoOper(total.estoqIni) + QStringLiteral("  ") + QFRlResumoOper(total.estoqFim));
    linha(QString(158, QLatin1Char('-')));
    linha(QStringLiteral("DIFERENCA (TOTAL RECEBIDO - TOTAL VENDIDO): ") +
          FFormataValorMascara(QStringLiteral("########0.00"), recebido - total.totVendas));
    linha(QString());
    linha(QString());
    if (CkTotTurnos->isChecked())
        PImprimeTurnos(s, fator);
    s.NovaPagina();
    FinalizaSaida();
}

// The receipts column: each payment form's value (shared by the group's
// part when a group is asked) and its share of the total received.
QStringList TFRlResumoOper::FLinhasRecebimentos(const TRecebimentosResumo& r, double fator, double recebido) const
{
    const double divisor = recebido == 0 ? 1 : recebido;
    QStringList recebimentos;
    const QList<QPair<QString, double>> formas{
        {QStringLiteral("NOTINHAS......: "), r.notas},     {QStringLiteral("DINHEIRO......: "), r.dinheiro},
        {QStringLiteral("CHEQUES.......: "), r.cheque},    {QStringLiteral("PREDATADOS....: "), r.chequePre},
        {QStringLiteral("CARTÕES.......: "), r.cartao},    {QStringLiteral("A PRAZO.......: "), r.prazo},
        {QStringLiteral("TICKETS.......: "), r.tickets},   {QStringLiteral("CTF...........: "), r.ctf},
        {QStringLiteral("CARTA FRETE...: "), r.cartaFrete}};
    for (const auto& f : formas)
        recebimentos << f.first + VFRlResumoOper(f.second * fator) + QStringLiteral("  ") + P(f.second * fator / divisor * 100);
    return recebimentos;
}

// The shifts' box: each shift's cash and term receipts and their shares.
void TFRlResumoOper::PImprimeTurnos(TSaidaRelatorio& s, double fator)
{
    const auto linha = [&s](const QString& t) { s.Coluna(t, 0, true); };
    auto t = ConsultasResumoOper::FAbreTurnos(Empresa(), DataIni->DataValor(), DataFim->DataValor());
    QList<std::tuple<QString, double, double>> turnos;
    double a = 0, b = 0;
    for (; !t->Eof(); t->Next()) {
        const double av = t->FieldByName(QStringLiteral("AVISTA")).AsFloat() * fator;
        const double ap = t->FieldByName(QStringLiteral("APRAZO")).AsFloat() * fator;
        turnos.append({t->FieldByName(QStringLiteral("TURNO")).AsString(), av, ap});
        a += av;
        b += ap;
    }
    const double soma = a + b;
    const double da = a == 0 ? 1 : a, db = b == 0 ? 1 : b, ds = soma == 0 ? 1 : soma;
    linha(QString(112, QLatin1Char('-')));
    linha(QStringLiteral("TURNO                      |     A VISTA      PERC(%) |      A PRAZO       PERC(%) |         "
                         "SOMA      PERC(%)  "));
    linha(QString(112, QLatin1Char('-')));
    for (const auto& [nome, av, ap] : turnos)
        linha(FAjustaEsquerda(nome, 25) + QStringLiteral("  | ") + TFRlResumoOperLocal(av) + QStringLiteral("  ") +
              FFormataValorMascara(QStringLiteral("###,##0.00"), av / da * 100) + QStringLiteral("  |  ") + TFRlResumoOperLocal(ap) +
              QStringLiteral("  ") + TFRlResumoOperLocal(ap / db * 100) + QStringLiteral("  |  ") + TFRlResumoOperLocal(av + ap) + QStringLiteral("  ") +
              TFRlResumoOperLocal((av + ap) / ds * 100));
    linha(QString(112, QLatin1Char('-')));
    linha(QStringLiteral("TOTALIZACAO:               | ") + TFRlResumoOperLocal(a) + QStringLiteral("      100.00  |  ") + TFRlResumoOperLocal(b) +
          QStringLiteral("       100.00  |  ") + TFRlResumoOperLocal(soma) + QStringLiteral("       100.00"));
    linha(QString(112, QLatin1Char('-')));
}
