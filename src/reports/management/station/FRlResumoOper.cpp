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

// The closings' sums by payment form.
struct TRecebimentos {
    double dinheiro = 0, cheque = 0, chequePre = 0, cartao = 0, prazo = 0, tickets = 0, notas = 0, ctf = 0,
           cartaFrete = 0, consumo = 0;
    double Total() const
    {
        return dinheiro + cheque + chequePre + cartao + prazo + tickets + notas + ctf + cartaFrete + consumo;
    }
};

// One staging row: a fuel product ("1") or another product group ("2").
struct TLinhaResumo {
    QString codProd, descricao, tipo;
    double totVendas = 0, qtdVendas = 0, qtdCompras = 0, totCompras = 0, estoqIni = 0, estoqFim = 0;
};
} // namespace

static TRecebimentos SomaFechamentos(const QString& empresa, const QDate& ini, const QDate& fim)
{
    auto q = FAbreConsultaPosto(
        QStringLiteral("SELECT SUM(DINHEIRO) DINHEIRO, SUM(CHEQUE) CHEQUE, SUM(CHEQUEPRE) CHEQUEPRE, SUM(CARTAO) CARTAO, "
                       "SUM(PRAZO) PRAZO, SUM(TICKETS) TICKETS, SUM(NOTAS) NOTAS, SUM(CTF) CTF, SUM(CARTAFRETE) "
                       "CARTAFRETE, SUM(CONSUMOPROPRIO) CONSUMOPROPRIO FROM FECHAMC WHERE CODEMPRESA = :PCODEMPRESA "
                       "AND DTENCERRA BETWEEN :PDATAINI AND :PDATAFIM"),
        {empresa, FDataParam(ini), FDataParam(fim)});
    TRecebimentos r;
    if (q->IsEmpty())
        return r;
    const auto f = [&q](const char* n) { return q->FieldByName(QString::fromLatin1(n)).AsFloat(); };
    r.dinheiro = f("DINHEIRO");
    r.cheque = f("CHEQUE");
    r.chequePre = f("CHEQUEPRE");
    r.cartao = f("CARTAO");
    r.prazo = f("PRAZO");
    r.tickets = f("TICKETS");
    r.notas = f("NOTAS");
    r.ctf = f("CTF");
    r.cartaFrete = f("CARTAFRETE");
    r.consumo = f("CONSUMOPROPRIO");
    return r;
}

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
    TConexao* conexao = FLocalizaConexao(QStringLiteral("RoDuduriv"));
    if (!FExisteLinha(conexao, QStringLiteral("select 1 from GRUPROD where CODGRUPO = :P1"), {codigo})) {
        MsgInformacao(QStringLiteral("Não existe grupo com o código informado!"));
        CodGrupo->clear();
        MostraGrupo->clear();
        CodGrupo->setFocus();
        return false;
    }
    CodGrupo->setText(codigo);
    MostraGrupo->setText(
        FPrimeiroTexto(conexao, QStringLiteral("select DESCRICAO from GRUPROD where CODGRUPO = :P1"), {codigo}));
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
    const QVariantList p{Empresa(), FDataParam(DataIni->DataValor()), FDataParam(DataFim->DataValor())};
    auto qp = FAbreConsultaPosto(
        QStringLiteral("SELECT SUM(FECHAMP.TOTALITEM) TOTALREC FROM FECHAMP INNER JOIN PRODUTO ON PRODUTO.CODPROD = "
                       "FECHAMP.CODPROD WHERE FECHAMP.CODEMPRESA = :PCODEMPRESA AND FECHAMP.DTENCERRA BETWEEN "
                       ":PDATAINI AND :PDATAFIM AND PRODUTO.CODGRUPO = :PCODGRUPO"),
        p + QVariantList{grupo});
    const double vendido = qp->IsEmpty() ? 0 : qp->FieldByName(QStringLiteral("TOTALREC")).AsFloat();
    const TRecebimentos r = SomaFechamentos(Empresa(), DataIni->DataValor(), DataFim->DataValor());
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
    const TRecebimentos r = SomaFechamentos(empresa, ini, fim);
    const QString grupo = CodGrupo->text().trimmed();
    PageWidth = 120;
    Title1 = QStringLiteral("RELATORIO DE RESUMO DE OPERACOES ANALÍTICO");
    Title2 = grupo.isEmpty() ? QStringLiteral("PERIODO..: ") + DataIni->text() + QStringLiteral(" A ") + DataFim->text()
                             : QStringLiteral("GRUPO..: ") + grupo + QLatin1Char(' ') + MostraGrupo->text();
    QString sql = QStringLiteral(
        "SELECT FECHAMP.CODPROD, PRODUTO.DESCRICAO, SUM(FECHAMP.TOTALITEM) TOTALITEM FROM FECHAMP INNER JOIN PRODUTO "
        "ON FECHAMP.CODPROD = PRODUTO.CODPROD WHERE FECHAMP.CODEMPRESA = :PCODEMPRESA AND FECHAMP.DTENCERRA BETWEEN "
        ":PDATAINI AND :PDATAFIM ");
    QVariantList p{empresa, FDataParam(ini), FDataParam(fim)};
    if (!grupo.isEmpty()) {
        sql += QStringLiteral("AND PRODUTO.CODGRUPO = :PCODGRUPO ");
        p << grupo;
    }
    sql += QStringLiteral("GROUP BY FECHAMP.CODPROD, PRODUTO.DESCRICAO ORDER BY PRODUTO.DESCRICAO, FECHAMP.CODPROD");
    auto q = FAbreConsultaPosto(sql, p);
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
    const QString combustivel = LoginContext().GrupoCombustivel;
    const double fator = grupo.isEmpty() ? 1 : FRateiaFormasRec();
    const TRecebimentos r = SomaFechamentos(empresa, ini, fim);
    const double recebido = (r.Total() - r.consumo) * fator;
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

    QMap<QString, TLinhaResumo> linhas;
    const QVariantList base{empresa, FDataParam(ini), FDataParam(fim)};
    // Fuel products: quantities from the branch's ledger, the value sold from
    // the branch's shift closings, the stock from every movement of the period.
    {
        auto q = FAbreConsultaPosto(
            QStringLiteral("SELECT MVGERAL.CODPROD, PRODUTO.DESCRICAO, MVGERAL.CODGRADE, MVGERAL.TIPOMOV, "
                           "MVGERAL.PRECOENTRADA, MVGERAL.QUANTIDADE, MVGERAL.ESTOQANT FROM MVGERAL INNER JOIN PRODUTO "
                           "ON PRODUTO.CODPROD = MVGERAL.CODPROD WHERE MVGERAL.CODEMPRESA = :PCODEMPRESA AND "
                           "MVGERAL.DT_MOVIMENTO BETWEEN :PDATAINI AND :PDATAFIM AND MVGERAL.TIPOMOV IN "
                           "('01','45','51','55','56','95') AND PRODUTO.CODGRUPO = :PCODGRUPO ORDER BY "
                           "MVGERAL.CODPROD, MVGERAL.CODGRADE, MVGERAL.DT_MOVIMENTO, MVGERAL.SEQUENCIA"),
            base + QVariantList{GrupoCombustivelParam()});
        QString grade;
        for (; !q->Eof(); q->Next()) {
            if (DevePararLinha())
                return;
            const QString cod = q->FieldByName(QStringLiteral("CODPROD")).AsString();
            const QString tipo = q->FieldByName(QStringLiteral("TIPOMOV")).AsString();
            const double qtd = q->FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
            const bool novo = !linhas.contains(cod);
            TLinhaResumo& l = linhas[cod];
            if (novo) {
                l.codProd = cod;
                l.descricao = q->FieldByName(QStringLiteral("DESCRICAO")).AsString();
                l.tipo = QStringLiteral("1");
                grade.clear();
                auto f = FAbreConsultaPosto(
                    QStringLiteral("SELECT SUM(TOTALITEM) TOTALITEM FROM FECHAMP WHERE CODEMPRESA = :PCODEMPRESA AND "
                                   "CODPROD = :PCODPROD AND DTENCERRA BETWEEN :PDATAINI AND :PDATAFIM"),
                    {empresa, cod, FDataParam(ini), FDataParam(fim)});
                l.totVendas = f->IsEmpty() ? 0 : f->FieldByName(QStringLiteral("TOTALITEM")).AsFloat();
            }
            const QString g = q->FieldByName(QStringLiteral("CODGRADE")).AsString();
            if (novo || g != grade) {
                const double ant = q->FieldByName(QStringLiteral("ESTOQANT")).AsFloat();
                l.estoqIni += ant;
                l.estoqFim += ant;
                grade = g;
            }
            if (tipo.toInt() < 50)
                l.estoqFim += qtd;
            else
                l.estoqFim -= qtd;
            if (tipo == QLatin1String("01")) {
                l.qtdCompras += qtd;
                l.totCompras += q->FieldByName(QStringLiteral("PRECOENTRADA")).AsFloat() * qtd;
            } else if (tipo == QLatin1String("51") || tipo == QLatin1String("55") || tipo == QLatin1String("56")) {
                l.qtdVendas += qtd;
            }
        }
    }
    // Other groups: each product and grade starts at the stock before its
    // first movement of the period and ends at the stock after its last one;
    // the group's figures are their sums.
    {
        QString sql = QStringLiteral(
            "SELECT PRODUTO.CODGRUPO, GRUPROD.DESCRICAO, MVGERAL.CODPROD, MVGERAL.CODGRADE, MVGERAL.TIPOMOV, "
            "MVGERAL.DOCUMENTO, MVGERAL.PRECOENTRADA, MVGERAL.QUANTIDADE, MVGERAL.ESTOQANT, "
            "(SELECT FIRST 1 PEDIDOI.PRECOUNIT - COALESCE(PEDIDOI.DESCONTOVLR, 0) FROM PEDIDOI WHERE "
            "PEDIDOI.CODEMPRESA = MVGERAL.CODEMPRESA AND PEDIDOI.TIPOPEDIDO = MVGERAL.TIPOMOV AND PEDIDOI.CODPEDIDO = "
            "MVGERAL.DOCUMENTO AND PEDIDOI.CODPROD = MVGERAL.CODPROD AND PEDIDOI.CODGRADE = MVGERAL.CODGRADE "
            "ORDER BY PEDIDOI.ITEM) PRECOPEDIDO "
            "FROM MVGERAL INNER JOIN PRODUTO ON PRODUTO.CODPROD = MVGERAL.CODPROD LEFT JOIN GRUPROD ON "
            "PRODUTO.CODGRUPO = GRUPROD.CODGRUPO WHERE MVGERAL.CODEMPRESA = :PCODEMPRESA AND MVGERAL.DT_MOVIMENTO "
            "BETWEEN :PDATAINI AND :PDATAFIM AND MVGERAL.TIPOMOV IN ('01','51','55','56') AND PRODUTO.CODGRUPO <> "
            ":PCOMBUSTIVEL ");
        QVariantList p = base;
        p << combustivel;
        if (!grupo.isEmpty()) {
            sql += QStringLiteral("AND PRODUTO.CODGRUPO = :PCODGRUPO ");
            p << grupo;
        }
        sql += QStringLiteral("ORDER BY PRODUTO.CODGRUPO, MVGERAL.CODPROD, MVGERAL.CODGRADE, MVGERAL.DT_MOVIMENTO, "
                              "MVGERAL.SEQUENCIA");
        auto q = FAbreConsultaPosto(sql, p);
        QString chaveProduto;
        double depois = 0;
        TLinhaResumo* atual = nullptr;
        const auto fechaProduto = [&] {
            if (atual)
                atual->estoqFim += depois;
        };
        for (; !q->Eof(); q->Next()) {
            if (DevePararLinha())
                return;
            const QString chave = QStringLiteral("---") + q->FieldByName(QStringLiteral("CODGRUPO")).AsString();
            const QString produto = chave + QLatin1Char('|') + q->FieldByName(QStringLiteral("CODPROD")).AsString() +
                                    QLatin1Char('|') + q->FieldByName(QStringLiteral("CODGRADE")).AsString();
            const double qtd = q->FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
            const double ant = q->FieldByName(QStringLiteral("ESTOQANT")).AsFloat();
            if (produto != chaveProduto) {
                fechaProduto();
                const bool novo = !linhas.contains(chave);
                atual = &linhas[chave];
                if (novo) {
                    atual->codProd = chave;
                    atual->descricao = q->FieldByName(QStringLiteral("DESCRICAO")).AsString();
                    atual->tipo = QStringLiteral("2");
                }
                atual->estoqIni += ant;
                chaveProduto = produto;
            }
            if (q->FieldByName(QStringLiteral("TIPOMOV")).AsString() < QLatin1String("50")) {
                atual->qtdCompras += qtd;
                atual->totCompras += q->FieldByName(QStringLiteral("PRECOENTRADA")).AsFloat() * qtd;
                depois = ant + qtd;
            } else {
                atual->qtdVendas += qtd;
                atual->totVendas += q->FieldByName(QStringLiteral("PRECOPEDIDO")).AsFloat() * qtd;
                depois = ant - qtd;
            }
        }
        fechaProduto();
    }

    QList<TLinhaResumo> ordem = linhas.values();
    std::stable_sort(ordem.begin(), ordem.end(), [](const TLinhaResumo& a, const TLinhaResumo& b) {
        return a.tipo != b.tipo ? a.tipo < b.tipo : a.descricao < b.descricao;
    });
    TLinhaResumo total;
    for (const TLinhaResumo& l : ordem) {
        total.qtdVendas += l.qtdVendas;
        total.totVendas += l.totVendas;
        total.qtdCompras += l.qtdCompras;
        total.totCompras += l.totCompras;
        total.estoqIni += l.estoqIni;
        total.estoqFim += l.estoqFim;
    }
    QStringList produtos;
    for (const TLinhaResumo& l : ordem)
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
    if (CkTotTurnos->isChecked()) {
        auto t = FAbreConsultaPosto(
            QStringLiteral("SELECT TURNOS.CODTURNO || ' ' || TURNOS.DESCRICAO TURNO, SUM(COALESCE(FECHAMC.DINHEIRO, 0) + "
                           "COALESCE(FECHAMC.CHEQUE, 0) + COALESCE(FECHAMC.TICKETS, 0)) AVISTA, "
                           "SUM(COALESCE(FECHAMC.CHEQUEPRE, 0) + COALESCE(FECHAMC.CARTAO, 0) + COALESCE(FECHAMC.PRAZO, 0) "
                           "+ COALESCE(FECHAMC.NOTAS, 0)) APRAZO FROM FECHAMC INNER JOIN TURNOS ON TURNOS.CODTURNO = "
                           "FECHAMC.CODTURNO WHERE FECHAMC.CODEMPRESA = :PCODEMPRESA AND FECHAMC.DTENCERRA BETWEEN "
                           ":PDATAINI AND :PDATAFIM GROUP BY TURNOS.CODTURNO, TURNOS.DESCRICAO"),
            base);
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
    s.NovaPagina();
    FinalizaSaida();
}
