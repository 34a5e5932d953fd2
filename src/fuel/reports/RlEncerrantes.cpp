#include "fuel/reports/RlEncerrantes.h"

#include "core/FuncoesData.h"
#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/db/Conexao.h"
#include "core/db/DataSetModel.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/ui/Componentes.h"
#include "core/ui/GrupoRadio.h"
#include "fuel/shifts/ListaControles.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QDateTime>
#include <QLineEdit>

QPointer<TFRlEncerrantes> FRlEncerrantes;

namespace {
QString N15(double v) { return FFormataValorMascara(QStringLiteral("###,###,##0.000"), v); }
QString N14(double v) { return FFormataValorMascara(QStringLiteral("###,###,##0.00"), v); }
QString L(const QString& t, int n) { return FAjustaEsquerda(t, n); }
QString R(const QString& t, int n) { return FAjustaDireita(t.right(n), n); }
QString B(int n) { return QString(n, QLatin1Char(' ')); }
QVariant Dia(const QDate& d) { return QDateTime(d, QTime(0, 0)); }
} // namespace

TFRlEncerrantes::TFRlEncerrantes(QWidget* pai) : TFrmRelatorioPosto(pai, EmpresaIni | Periodo | Turno, TTipoProgresso::Barra)
{
    setObjectName(QStringLiteral("FRlEncerrantes"));
    setWindowTitle(QStringLiteral("Fechamento de Caixa"));
    PageWidth = 150;
    ComparaDatas = true;
    CkVendas = new QCheckBox(QStringLiteral("Ler vendas"), this);
    CkVendas->setObjectName(QStringLiteral("CkVendas"));
    Coloca(QString(), CkVendas);
    ChkVendedores = new QCheckBox(QStringLiteral("Imprimir Frentistas participantes das vendas"), this);
    ChkVendedores->setObjectName(QStringLiteral("ChkVendedores"));
    Coloca(QString(), ChkVendedores);
    CkGrupos = new QCheckBox(QStringLiteral("Totalizar Grupos:"), this);
    CkGrupos->setObjectName(QStringLiteral("CkGrupos"));
    Coloca(QString(), CkGrupos);
    QGroupBox* grupos = CriaGrupoRadio(QStringLiteral("Agrupar"), QStringLiteral(" Grupos "),
                                       {QStringLiteral("Analítico"), QStringLiteral("Sintético")}, this, Agrupar);
    Coloca(QString(), grupos);
    connect(CkGrupos, &QCheckBox::toggled, grupos, &QWidget::setEnabled);
    ChkVendaPrazos = new QCheckBox(QStringLiteral("Imprimir Resumo das Vendas a Prazo"), this);
    ChkVendaPrazos->setObjectName(QStringLiteral("ChkVendaPrazos"));
    Coloca(QString(), ChkVendaPrazos);
    CkDetalharFormasPagto = new QCheckBox(QStringLiteral("Detalhar formas de pagamento"), this);
    CkDetalharFormasPagto->setObjectName(QStringLiteral("CkDetalharFormasPagto"));
    Coloca(QString(), CkDetalharFormasPagto);
    CkAcrescimos = new QCheckBox(QStringLiteral("Imprimir Vendas / Acréscimos de Produtos"), this);
    CkAcrescimos->setObjectName(QStringLiteral("CkAcrescimos"));
    Coloca(QString(), CkAcrescimos);
    FRlEncerrantes = this;
}

void TFRlEncerrantes::PLimpaCampos()
{
    TFrmRelatorioPosto::PLimpaCampos();
    if (!Agrupar)
        return;
    Agrupar->button(1)->setChecked(true);
    if (QWidget* g = findChild<QWidget*>(QStringLiteral("Agrupar")))
        g->setEnabled(CkGrupos->isChecked());
}

void TFRlEncerrantes::PImprime()
{
    TConexao* c = FLocalizaConexao(QStringLiteral("ZeZidivud"));
    QString empresa = CodEmpresaIni->text().trimmed();
    if (empresa.isEmpty())
        empresa = FPrimeiroTexto(c, QStringLiteral("select first 1 CODEMPRESA from FILIAIS order by CODEMPRESA")).trimmed();
    QList<QPair<QString, QString>> turnos;
    {
        TQueryBdeDbExpress q(c);
        if (CodTurno->text().trimmed().isEmpty()) {
            q.SQL().SetText(QStringLiteral("select CODTURNO, DESCRICAO from TURNOS order by CODTURNO"));
        } else {
            q.SQL().SetText(QStringLiteral("select CODTURNO, DESCRICAO from TURNOS where CODTURNO = :T"));
            q.ParamByName(QStringLiteral("T")).SetAsString(CodTurno->text().trimmed());
        }
        q.Open();
        for (; !q.Eof(); q.Next())
            turnos.append({q.FieldByName(QStringLiteral("CODTURNO")).AsString().trimmed(),
                           q.FieldByName(QStringLiteral("DESCRICAO")).AsString().trimmed()});
    }
    if (turnos.isEmpty()) {
        SemDados();
        return;
    }
    const QString ini = DataIni->Vazia() ? QStringLiteral("01/01/1950") : DataIni->text();
    const QString fim = DataFim->Vazia() ? QStringLiteral("31/12/2999") : DataFim->text();
    Title2 = QStringLiteral("PERIODO..: ") + ini + QStringLiteral(" A ") + fim;
    bool algum = false;
    m_iniciada = false;
    for (const auto& [turno, descricao] : std::as_const(turnos)) {
        if (Parar)
            return;
        if (PImprimeEncerrantes(empresa, turno, descricao))
            algum = true;
        if (Parar)
            return;
    }
    if (!algum) {
        SemDados();
        return;
    }
    FinalizaSaida();
}

bool TFRlEncerrantes::PImprimeEncerrantes(const QString& empresa, const QString& turno, const QString& descricao)
{
    TConexao* c = FLocalizaConexao(QStringLiteral("ZeZidivud"));
    const QDate ini = DataIni->Vazia() ? QDate(1950, 1, 1) : DataIni->DataValor();
    const QDate fim = DataFim->Vazia() ? QDate(2999, 12, 31) : DataFim->DataValor();
    auto liga = [&](TQueryBdeDbExpress& q) {
        q.ParamByName(QStringLiteral("E")).SetAsString(empresa);
        q.ParamByName(QStringLiteral("I")).SetValue(Dia(ini));
        q.ParamByName(QStringLiteral("F")).SetValue(Dia(fim));
        q.ParamByName(QStringLiteral("T")).SetAsString(turno);
    };
    // The nozzles, their tanks joined by branch too.
    TQueryBdeDbExpress b(c);
    b.SQL().SetText(QStringLiteral("select i.CODBICO, p.DESCRICAO, sum(i.INICIAL) as INICIAL, sum(i.FINAL) as FINAL, "
                                   "sum(i.AFERICAO) as AFERICAO, sum(i.SAIDA) as SAIDA, sum(coalesce(i.VLRDESC, 0)) as DESCONTO, "
                                   "avg(i.PRECOBOMBA) as PRECO, sum(i.PRECOBOMBA * i.SAIDA) as VENDA from FECHAMI i "
                                   "join BOMBAS b on b.CODEMPRESA = i.CODEMPRESA and b.CODBICO = i.CODBICO "
                                   "join TANQUES t on t.CODEMPRESA = b.CODEMPRESA and t.CODTANQUE = b.CODTANQUE "
                                   "join PRODUTO p on p.CODPROD = t.CODPROD where i.CODEMPRESA = :E and i.DTENCERRA between :I and :F "
                                   "and i.CODTURNO = :T group by i.CODBICO, p.DESCRICAO"));
    liga(b);
    b.Open();
    if (b.IsEmpty())
        return false;
    // The shift's title heads its pages; the output starts with the first
    // shift that has closings.
    const QString titulo = QStringLiteral("ENCERRANTES - TURNO: ") + turno + QStringLiteral("  ") + descricao;
    if (!m_iniciada)
        Title1 = titulo;
    TSaidaRelatorio& saida = m_iniciada ? *Saida() : IniciaSaida();
    m_iniciada = true;
    saida.DefineTitulo(titulo);
    auto linha = [&](const QString& t) { saida.Coluna(t, 0, true); };
    const QString igual(150, QLatin1Char('=')), traco(150, QLatin1Char('-'));
    linha(igual);
    linha(QStringLiteral("ENCERRANTE                             INICIAL            FINAL         AFERICAO            SAIDA           PRECO        DESCONTO          TOTAL VENDA"));
    linha(traco);
    for (; !b.Eof(); b.Next()) {
        if (DevePararLinha())
            return true;
        auto v = [&](const char* campo) { return b.FieldByName(QString::fromLatin1(campo)).AsFloat(); };
        linha(b.FieldByName(QStringLiteral("CODBICO")).AsString().trimmed() + B(1)
              + L(b.FieldByName(QStringLiteral("DESCRICAO")).AsString().left(40), 24) + B(2) + R(N15(v("INICIAL")), 14) + B(3)
              + R(N15(v("FINAL")), 14) + B(2) + N15(v("AFERICAO")) + B(2) + N15(v("SAIDA")) + B(9)
              + FFormataValorMascara(QStringLiteral("##0.000"), v("PRECO")) + B(1) + N15(v("DESCONTO")) + B(6)
              + N15(v("VENDA") - v("DESCONTO")));
    }
    linha(QString());

    double descontoTurno = 0, vendaCombustivel = 0, vendaProdutos = 0;
    // Fuel sales.
    {
        TQueryBdeDbExpress p(c);
        p.SQL().SetText(QStringLiteral("select f.CODPROD, p.DESCRICAO, sum(f.QUANTIDADE) as QUANTIDADE, sum(coalesce(f.VLRDESC, 0)) "
                                       "as VLRDESC, sum(f.TOTALITEM) as TOTALITEM from FECHAMP f join PRODUTO p on "
                                       "p.CODPROD = f.CODPROD where f.CODEMPRESA = :E and f.DTENCERRA between :I and :F "
                                       "and f.CODTURNO = :T and f.FLAG = '*' group by f.CODPROD, p.DESCRICAO"));
        liga(p);
        p.Open();
        struct TLinha {
            QString descricao;
            double litros, desconto, total;
        };
        QList<TLinha> linhas;
        double litros = 0;
        for (; !p.Eof(); p.Next()) {
            TLinha l{p.FieldByName(QStringLiteral("DESCRICAO")).AsString().trimmed(), p.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat(),
                     p.FieldByName(QStringLiteral("VLRDESC")).AsFloat(), p.FieldByName(QStringLiteral("TOTALITEM")).AsFloat()};
            litros += l.litros;
            linhas << l;
        }
        if (!linhas.isEmpty()) {
            // "###,###,##0.000 %": the number, then the sign.
            auto perc17 = [](double v) { return N15(v) + QStringLiteral(" %"); };
            linha(igual);
            linha(QStringLiteral("VENDA - GRUPO COMBUSTIVEL                             LITROS           PERCENTUAL             VALOR UNIT.             DESCONTO              TOTAL ITEM"));
            linha(traco);
            double descontoSecao = 0;
            for (const TLinha& l : std::as_const(linhas)) {
                // A share of no litres at all is 0 %.
                const double perc = litros > 0 ? ArredondaCasas(3, l.litros / litros * 100) : 0;
                linha(L(l.descricao.left(30), 45) + N15(l.litros) + B(4) + perc17(perc) + B(8)
                      + N15(l.litros > 0 ? l.total / l.litros : 0) + B(7) + N15(l.desconto) + B(9) + N15(l.total));
                descontoSecao += l.desconto;
                vendaCombustivel += l.total;
            }
            descontoTurno += descontoSecao;
            linha(traco);
            linha(L(QStringLiteral("TOTALIZACAO:"), 45) + N15(litros) + B(4) + perc17(100) + B(30)
                  + N15(descontoSecao) + B(9) + N15(vendaCombustivel));
            linha(QString());
            vendaCombustivel += descontoSecao;
        }
    }
    // Other products, when asked.
    if (CkVendas->isChecked()) {
        TQueryBdeDbExpress p(c);
        p.SQL().SetText(QStringLiteral("select f.CODPROD, p.DESCRICAO, sum(f.QUANTIDADE) as QUANTIDADE, sum(f.VLRUNIT) as VLRUNIT, "
                                       "sum(coalesce(f.VLRDESC, 0)) as VLRDESC, sum(f.TOTALITEM) as TOTALITEM from FECHAMP f join "
                                       "PRODUTO p on p.CODPROD = f.CODPROD where f.CODEMPRESA = :E and f.DTENCERRA between :I and :F "
                                       "and f.CODTURNO = :T and (p.CODGRUPO <> :G or p.CODGRUPO is null) group by f.CODPROD, p.DESCRICAO"));
        liga(p);
        p.ParamByName(QStringLiteral("G")).SetAsString(LoginContext().GrupoCombustivel);
        p.Open();
        if (!p.IsEmpty()) {
            linha(igual);
            linha(QStringLiteral("VENDA - GRUPO NAO COMBUSTIVEL                            QUANTIDADE           VALOR UNIT.                DESCONTO                           TOTAL ITEM"));
            linha(traco);
            double qtd = 0, desconto = 0, total = 0;
            for (; !p.Eof(); p.Next()) {
                auto v = [&](const char* campo) { return p.FieldByName(QString::fromLatin1(campo)).AsFloat(); };
                linha(p.FieldByName(QStringLiteral("CODPROD")).AsString().trimmed() + QStringLiteral(" - ")
                      + L(p.FieldByName(QStringLiteral("DESCRICAO")).AsString().left(30), 42) + B(1) + N15(v("QUANTIDADE")) + B(6)
                      + N15(v("VLRUNIT")) + B(10) + N15(v("VLRDESC")) + B(22) + N15(v("TOTALITEM")));
                qtd += v("QUANTIDADE");
                total += v("TOTALITEM");
                desconto += v("VLRDESC");
            }
            vendaProdutos += total + desconto;
            descontoTurno += desconto;
            linha(traco);
            linha(L(QStringLiteral("TOTALIZACAO:"), 52) + N15(qtd) + B(31) + N15(desconto) + B(22) + N15(total));
            linha(QString());
        }
    }
    // Sales totals.
    linha(igual);
    linha(B(111) + QStringLiteral("DESCONTOS..........R$:  ") + N14(descontoTurno));
    linha(B(111) + QStringLiteral("VENDAS.PRODUTOS....R$:  ") + N14(vendaProdutos));
    linha(B(111) + QStringLiteral("VENDAS.COMBUSTIVEL.R$:  ") + N14(vendaCombustivel));
    linha(B(111) + QStringLiteral("VENDAS.GERAL.......R$:  ") + N14(vendaProdutos + vendaCombustivel - descontoTurno));
    linha(QString());
    // Payment totals.
    {
        static const char* const colunas[][3] = {
            {"DINHEIRO", "DINHEIRO", "DINHEIROSERV"}, {"CHEQUE-PRE", "CHEQUEPRE", "CHEQUEPRESERV"},
            {"CHEQUE", "CHEQUE", "CHEQUESERV"},       {"CARTAO", "CARTAO", "CARTAOSERV"},
            {"CONVENIO", "CONVENIO", "CONVENIOSERV"}, {"TICKETS", "TICKETS", "TICKETSSERV"},
            {"A PRAZO", "PRAZO", "PRAZOSERV"},        {"CARTA FRETE", "CARTAFRETE", "CARTAFRETESERV"},
            {"CTF", "CTF", "CTFSERV"},                {"CHEQUE TROCO", "CHEQUETROCO", "CHEQUETROCOSERV"},
        };
        QStringList somas;
        for (const auto& col : colunas)
            for (int k = 1; k < 3; ++k)
                somas << QStringLiteral("coalesce(sum(%1), 0) as %1").arg(QLatin1String(col[k]));
        for (const char* col : {"TOTCAIXA", "TOTMOVIMENTO", "TOTCAIXASERV", "TOTMOVIMENTOSERV"})
            somas << QStringLiteral("coalesce(sum(%1), 0) as %1").arg(QLatin1String(col));
        TQueryBdeDbExpress f(c);
        f.SQL().SetText(QStringLiteral("select ") + somas.join(QStringLiteral(", "))
                        + QStringLiteral(" from FECHAMC where CODEMPRESA = :E and DTENCERRA between :I and :F and CODTURNO = :T"));
        liga(f);
        f.Open();
        if (DevePararLinha())
            return true;
        auto v = [&](const char* campo) { return f.FieldByName(QString::fromLatin1(campo)).AsFloat(); };
        linha(igual);
        linha(QStringLiteral("RECEBIMENTO                                                                         VENDAS                                                    SERVIÇOS"));
        linha(traco);
        for (const auto& col : colunas)
            linha(L(QString::fromLatin1(col[0]), 75) + N15(v(col[1])) + B(45) + N15(v(col[2])));
        linha(traco);
        linha(B(58) + QStringLiteral("SUBTOTAL..:") + B(6) + N15(v("TOTMOVIMENTO")) + B(45) + N15(v("TOTMOVIMENTOSERV")));
        linha(B(58) + QStringLiteral("DIFERENCA.:") + B(6) + N15(v("TOTCAIXA") - v("TOTMOVIMENTO")) + B(45)
              + N15(v("TOTCAIXASERV") - v("TOTMOVIMENTOSERV")));
        linha(traco);
        linha(B(58) + QStringLiteral("TOTAL.....:") + B(6) + N15(v("TOTCAIXA")) + B(45) + N15(v("TOTCAIXASERV")));
        linha(QString());
    }
    // The shift's attendants.
    if (ChkVendedores->isChecked()) {
        TQueryBdeDbExpress a(c);
        a.SQL().SetText(QStringLiteral("select m.CODVENDEDOR, v.NOME from MVTURNO m left join VENDEND v on v.CODVENDEDOR = m.CODVENDEDOR "
                                       "where m.CODEMPRESA = :E and m.CODTURNO = :T and m.DTMOVIMENTO between :I and :F "
                                       "group by m.CODVENDEDOR, v.NOME"));
        liga(a);
        a.Open();
        if (!a.IsEmpty()) {
            linha(QStringLiteral("FRENTITAS PARTICIPANTES DAS VENDAS"));
            linha(traco);
            for (; !a.Eof(); a.Next())
                linha(a.FieldByName(QStringLiteral("CODVENDEDOR")).AsString().trimmed() + B(1)
                      + a.FieldByName(QStringLiteral("NOME")).AsString().trimmed());
            linha(QString());
        }
    }
    if (CkGrupos->isChecked())
        PImprimeSubGrupos(saida, empresa, turno);
    if (ChkVendaPrazos->isChecked())
        PImprimeVendaPrazos(saida, empresa, turno);
    if (CkDetalharFormasPagto->isChecked()) {
        // The shift's control numbers: of this branch only, by date.
        QStringList controles;
        TQueryBdeDbExpress m(c);
        m.SQL().SetText(QStringLiteral("select CONTROLE from MVTURNO where CODEMPRESA = :E and DTMOVIMENTO between :I and :F "
                                       "and CODTURNO = :T"));
        liga(m);
        m.Open();
        for (; !m.Eof(); m.Next())
            controles << m.FieldByName(QStringLiteral("CONTROLE")).AsString().trimmed();
        PImprimeCartoes(saida, controles);
        PImprimeChequeVista(saida, controles);
        PImprimeCheqPreDatados(saida, controles);
        PImprimeTickets(saida, controles);
        PImprimeCartaFrete(saida, controles);
        PImprimeCTF(saida, controles);
    }
    if (CkAcrescimos->isChecked())
        PImprimeAcrescimos(saida, empresa, turno);
    saida.NovaPagina();
    return true;
}

void TFRlEncerrantes::PImprimeSubGrupos(TSaidaRelatorio& saida, const QString& empresa, const QString& turno)
{
    TConexao* c = FLocalizaConexao(QStringLiteral("ZeZidivud"));
    const QDate ini = DataIni->Vazia() ? QDate(1950, 1, 1) : DataIni->DataValor();
    const QDate fim = DataFim->Vazia() ? QDate(2999, 12, 31) : DataFim->DataValor();
    const bool analitico = Agrupar->checkedId() == 0;
    auto linha = [&](const QString& t) { saida.Coluna(t, 0, true); };
    const QString igual(150, QLatin1Char('=')), traco(150, QLatin1Char('-'));
    TQueryBdeDbExpress g(c);
    g.SQL().SetText(QStringLiteral("select CODGRUPO, DESCRICAO from GRUPROD order by DESCRICAO"));
    g.Open();
    if (g.IsEmpty())
        return;
    linha(QStringLiteral("RESUMO POR GRUPO"));
    linha(traco);
    if (analitico) {
        linha(QStringLiteral("PRODUTO                                                       QUANTIDADE            VLR. UNIT.           DESCONTO                           TOTAL ITEM"));
        linha(igual);
    }
    // The products of a group (and subgroup, or none) sold in the shift.
    auto vendas = [&](const QString& grupo, const QString* subgrupo) {
        TQueryBdeDbExpress q(c);
        q.SQL().SetText(QStringLiteral("select f.CODPROD, p.DESCRICAO, sum(f.QUANTIDADE) as QUANTIDADE, sum(f.VLRUNIT) as VLRUNIT, "
                                       "sum(coalesce(f.VLRDESC, 0)) as VLRDESC, sum(f.TOTALITEM) as TOTALITEM from FECHAMP f "
                                       "join PRODUTO p on p.CODPROD = f.CODPROD where f.CODEMPRESA = :E and f.DTENCERRA between :I "
                                       "and :F and f.CODTURNO = :T and p.CODGRUPO = :G and ")
                        + (subgrupo ? QStringLiteral("p.CODSUBGRUPO = :S") : QStringLiteral("coalesce(p.CODSUBGRUPO, '') = ''"))
                        + QStringLiteral(" group by f.CODPROD, p.DESCRICAO"));
        q.ParamByName(QStringLiteral("E")).SetAsString(empresa);
        q.ParamByName(QStringLiteral("I")).SetValue(Dia(ini));
        q.ParamByName(QStringLiteral("F")).SetValue(Dia(fim));
        q.ParamByName(QStringLiteral("T")).SetAsString(turno);
        q.ParamByName(QStringLiteral("G")).SetAsString(grupo);
        if (subgrupo)
            q.ParamByName(QStringLiteral("S")).SetAsString(*subgrupo);
        q.Open();
        struct TVenda {
            QString codigo, descricao;
            double quantidade, unitario, desconto, total;
        };
        QList<TVenda> r;
        for (; !q.Eof(); q.Next())
            r << TVenda{q.FieldByName(QStringLiteral("CODPROD")).AsString().trimmed(),
                        q.FieldByName(QStringLiteral("DESCRICAO")).AsString().trimmed(),
                        q.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat(), q.FieldByName(QStringLiteral("VLRUNIT")).AsFloat(),
                        q.FieldByName(QStringLiteral("VLRDESC")).AsFloat(), q.FieldByName(QStringLiteral("TOTALITEM")).AsFloat()};
        return r;
    };
    for (; !g.Eof(); g.Next()) {
        if (DevePararLinha())
            return;
        const QString grupo = g.FieldByName(QStringLiteral("CODGRUPO")).AsString().trimmed();
        const QString nomeGrupo = g.FieldByName(QStringLiteral("DESCRICAO")).AsString().trimmed();
        double totalGrupo = 0;
        TQueryBdeDbExpress sg(c);
        sg.SQL().SetText(QStringLiteral("select CODSUBGRUPO, DESCRICAO from SUBGRUP where CODGRUPO = :G order by CODSUBGRUPO"));
        sg.ParamByName(QStringLiteral("G")).SetAsString(grupo);
        sg.Open();
        for (; !sg.Eof(); sg.Next()) {
            const QString sub = sg.FieldByName(QStringLiteral("CODSUBGRUPO")).AsString().trimmed();
            const auto linhas = vendas(grupo, &sub);
            double totalSub = 0;
            for (const auto& v : linhas)
                totalSub += v.total;
            totalGrupo += totalSub;
            if (analitico && !linhas.isEmpty()) {
                linha(QString());
                linha(nomeGrupo + QStringLiteral(" - ") + sg.FieldByName(QStringLiteral("DESCRICAO")).AsString().trimmed());
                linha(traco);
                for (const auto& v : linhas)
                    linha(v.codigo + QStringLiteral(" - ") + L(v.descricao.left(51), 47) + B(1) + N15(v.quantidade) + B(8)
                          + N14(v.unitario) + B(5) + N14(v.desconto) + B(23) + N14(v.total));
                linha(traco);
                saida.Coluna(B(60) + QStringLiteral("SUBTOTAL..........:   ") + N14(totalSub), 54, true);
            }
        }
        const auto semSubgrupo = vendas(grupo, nullptr);
        if (!analitico) {
            for (const auto& v : semSubgrupo)
                totalGrupo += v.total;
            linha(QStringLiteral("GRUPO ") + L(nomeGrupo, 35) + B(2) + N14(totalGrupo));
        } else {
            linha(QString());
            linha(nomeGrupo);
            linha(traco);
            double total = 0;
            for (const auto& v : semSubgrupo) {
                linha(L(v.codigo + QStringLiteral(" - ") + v.descricao, 55) + B(2) + N15(v.quantidade) + B(8) + N14(v.unitario) + B(5)
                      + N14(v.desconto) + B(23) + N14(v.total));
                total += v.total;
            }
            linha(traco);
            saida.Coluna(B(60) + QStringLiteral("SUBTOTAL..........:   ") + N14(total), 54, true);
        }
    }
}

namespace {

// The coupon's origin document: receivables and cheques of the coupon start with it.
QString FPegaNumDocOrig(const QString& pdv, const QString& cupom) { return QStringLiteral("56") + pdv.mid(2, 2) + cupom; }

struct TDocumento {
    QString coddocto, cliente, nome;
    double valor = 0;
};

// A look-up run once for each coupon or record of the shift: its statement
// is prepared on the first run and run again with the next values.
void PreparaBusca(TQueryBdeDbExpress& q, const QString& sql)
{
    if (q.SQL().Text() == sql)
        return;
    q.DataSet()->Unidirecional = false;
    q.SQL().SetText(sql);
}

// Receivables of a type whose origin document starts with the given text
// (and of a code, when given), bound and by prefix so the index serves; `q`
// is the look-up kept over the rows.
QList<TDocumento> FDocumentos(TQueryBdeDbExpress& q, const QString& tipo, const QString& origem, const QString& codigo = QString())
{
    PreparaBusca(q, QStringLiteral("select d.CODDOCTO, d.CODCLIENTE, d.VALORDOCTO, l.NOME from DOCUREC d left join CLIENTE l on "
                                   "l.CODCLIENTE = d.CODCLIENTE where d.CODEMPRESA = :E and d.TIPODOCTO = :T")
                    + (origem.isEmpty() ? QString() : QStringLiteral(" and d.NUMDOCORIG starting with :O"))
                    + (codigo.isEmpty() ? QString() : QStringLiteral(" and d.CODDOCTO = :C")) + QStringLiteral(" order by d.CODDOCTO"));
    q.ParamByName(QStringLiteral("E")).SetAsString(LoginContext().CodEmpresa);
    q.ParamByName(QStringLiteral("T")).SetAsString(tipo);
    if (!origem.isEmpty())
        q.ParamByName(QStringLiteral("O")).SetAsString(origem);
    if (!codigo.isEmpty())
        q.ParamByName(QStringLiteral("C")).SetAsString(codigo);
    q.Open();
    QList<TDocumento> r;
    for (; !q.Eof(); q.Next())
        r << TDocumento{q.FieldByName(QStringLiteral("CODDOCTO")).AsString().trimmed(), q.FieldByName(QStringLiteral("CODCLIENTE")).AsString().trimmed(),
                        q.FieldByName(QStringLiteral("NOME")).AsString().trimmed(), q.FieldByName(QStringLiteral("VALORDOCTO")).AsFloat()};
    return r;
}

QString TipoDocumento(TConexao* c, const char* coluna)
{
    return FPrimeiroTexto(c, QStringLiteral("select first 1 %1 from PARAMECF").arg(QLatin1String(coluna))).trimmed();
}

// Rows of a query over the shift's coupons or cash records (control numbers bound).
void AbreControles(TQueryBdeDbExpress& q, const QString& inicio, const QString& coluna, const QStringList& controles,
                   const QString& fim)
{
    QVariantList p;
    const QString cond = FCondicaoControles(coluna, controles, p);
    q.SQL().SetText(inicio + cond + fim);
    for (int i = 0; i < p.size(); ++i)
        q.ParamByName(QStringLiteral("P%1").arg(i + 1)).SetValue(p.at(i));
    q.Open();
}

struct TChequeRecebido {
    QString numero, banco, sacado;
    double valor = 0;
};

// The received cheques whose origin document starts with the document's
// first 12 characters: the cash ones (entry date = issue date) or the
// post-dated ones (dates differ).
QList<TChequeRecebido> FCheques(TQueryBdeDbExpress& q, const QString& documento, bool preDatados)
{
    PreparaBusca(q, QStringLiteral("select NUMCHEQUE, NOMEBANCO, SACADO, VLRCHEQUE, DT_EMISSAO, DT_ENTRADA from PRETERC "
                                   "where CODEMPRESA = :E and NUMDOCORIG starting with :O order by SACADO, NUMCHEQUE"));
    q.ParamByName(QStringLiteral("E")).SetAsString(LoginContext().CodEmpresa);
    q.ParamByName(QStringLiteral("O")).SetAsString(documento.left(12).trimmed());
    q.Open();
    QList<TChequeRecebido> r;
    for (; !q.Eof(); q.Next()) {
        const bool vista = q.FieldByName(QStringLiteral("DT_ENTRADA")).AsDateTime().date()
                           == q.FieldByName(QStringLiteral("DT_EMISSAO")).AsDateTime().date();
        if (vista == preDatados)
            continue;
        r << TChequeRecebido{q.FieldByName(QStringLiteral("NUMCHEQUE")).AsString().trimmed(),
                             q.FieldByName(QStringLiteral("NOMEBANCO")).AsString().trimmed(),
                             q.FieldByName(QStringLiteral("SACADO")).AsString().trimmed(), q.FieldByName(QStringLiteral("VLRCHEQUE")).AsFloat()};
    }
    return r;
}

// The cash or post-dated cheques of the shift: those of its coupons, those
// received in payment exchanges and those received for titles.
void ImprimeCheques(TSaidaRelatorio& saida, const QStringList& controles, bool preDatados)
{
    TConexao* c = FLocalizaConexao(QStringLiteral("ZeZidivud"));
    auto linha = [&](const QString& t) { saida.Coluna(t, 0, true); };
    linha(QString());
    linha(preDatados ? QStringLiteral("CHEQUE(S) PRE-DATADO") : QStringLiteral("CHEQUE(s) RECEBIDO(s)"));
    linha(QString(150, QLatin1Char('=')));
    linha(preDatados ? QStringLiteral("PLACA               NUM. CHEQUE                  VALOR R$                BANCO                           SACADO                                       ")
                     : QStringLiteral("PLACA               NUM. CHEQUE                        VALOR R$             BANCO                              SACADO                                 "));
    linha(QString(150, QLatin1Char('-')));
    double total = 0;
    TQueryBdeDbExpress cheques(c);
    {
        TQueryBdeDbExpress q(c);
        const QString coluna = preDatados ? QStringLiteral("VLRCHPREDATADO") : QStringLiteral("VLRCHEQUE");
        AbreControles(q, QStringLiteral("select e.PDV, e.CUPOM, e.PLACA from ENCERRA e where "), QStringLiteral("e.CONTROLE"), controles,
                      QStringLiteral(" and e.%1 > 0 order by e.CUPOM").arg(coluna));
        for (; !q.Eof(); q.Next()) {
            const QString placa = q.FieldByName(QStringLiteral("PLACA")).AsString();
            for (const TChequeRecebido& ch : FCheques(cheques, FPegaNumDocOrig(q.FieldByName(QStringLiteral("PDV")).AsString().trimmed(),
                                                                        q.FieldByName(QStringLiteral("CUPOM")).AsString().trimmed()),
                                                      preDatados)) {
                if (preDatados)
                    linha(L(placa, 8) + B(12) + L(ch.numero, 10) + B(12) + N15(ch.valor) + B(16) + L(ch.banco.left(15), 23) + B(9) + ch.sacado);
                else
                    linha(L(placa, 15) + B(5) + L(ch.numero, 20) + B(8) + N15(ch.valor) + B(13) + L(ch.banco.left(15), 30) + B(5) + ch.sacado);
                total += ch.valor;
            }
        }
    }
    // Exchanges (by their number) and titles (by type and code) paid with cheques.
    struct TParte {
        const char* consulta;
        const char* mensagem;
    };
    const TParte partes[] = {
        {"select NUMORD as NUMDOCORIG from MVLANCTROCPGTO where ", "O(S) CHEQUE(S) ABAIXO FORAM RECEBIDO(S) EM TROCA DE PAGTO."},
        {"select TIPODOCTO || CODDOCTO as NUMDOCORIG from MVLANCREC where ", "O(S) CHEQUE(S) ABAIXO FORAM RECEBIDO(S) COMO PAGAMENTO."},
    };
    for (int parte = 0; parte < 2; ++parte) {
        TQueryBdeDbExpress q(c);
        AbreControles(q, QString::fromLatin1(partes[parte].consulta), QStringLiteral("CONTROLE"), controles,
                      preDatados ? QStringLiteral(" and VLRCHEQUEPREDATADO > 0") : QStringLiteral(" and VLRCHEQUE > 0"));
        if (!q.IsEmpty())
            linha(QString::fromLatin1(partes[parte].mensagem));
        for (; !q.Eof(); q.Next()) {
            for (const TChequeRecebido& ch : FCheques(cheques, q.FieldByName(QStringLiteral("NUMDOCORIG")).AsString().trimmed(), preDatados)) {
                if (preDatados)
                    linha(B(20) + L(ch.numero, 10) + B(12) + N15(ch.valor) + B(16) + L(ch.banco.left(15), 16) + B(parte == 0 ? 9 : 16)
                          + ch.sacado.left(22));
                else
                    linha(B(20) + L(ch.numero.left(10), 20) + B(8) + N15(ch.valor) + B(13) + L(ch.banco.left(15), 30) + B(parte == 0 ? 5 : 3)
                          + ch.sacado);
                total += ch.valor;
            }
        }
    }
    linha(QString(150, QLatin1Char('=')));
    linha(B(20) + (preDatados ? QStringLiteral("TOTAL (R$) .........: ") : QStringLiteral("TOTAL (R$) ..............:  ")) + N15(total));
}

} // namespace

void TFRlEncerrantes::PImprimeChequeVista(TSaidaRelatorio& saida, const QStringList& controles)
{
    ImprimeCheques(saida, controles, false);
}

void TFRlEncerrantes::PImprimeCheqPreDatados(TSaidaRelatorio& saida, const QStringList& controles)
{
    ImprimeCheques(saida, controles, true);
}

void TFRlEncerrantes::PImprimeCartoes(TSaidaRelatorio& saida, const QStringList& controles)
{
    TConexao* c = FLocalizaConexao(QStringLiteral("ZeZidivud"));
    auto linha = [&](const QString& t) { saida.Coluna(t, 0, true); };
    linha(QString());
    linha(QStringLiteral("CARTAO"));
    linha(QString(150, QLatin1Char('-')));
    linha(QStringLiteral("CUPOM       CLIENTE                                                                      DOCUMENTO                                            VALOR R$"));
    linha(QString(150, QLatin1Char('=')));
    double total = 0;
    TQueryBdeDbExpress documentos(c);
    {
        TQueryBdeDbExpress q(c);
        AbreControles(q, QStringLiteral("select e.PDV, e.CUPOM, e.VLRCARTAO from ENCERRA e where "), QStringLiteral("e.CONTROLE"), controles,
                      QStringLiteral(" and e.VLRCARTAO > 0 order by e.CUPOM"));
        const QString tipo = TipoDocumento(c, "TPDOCCARTAO");
        for (; !q.Eof(); q.Next()) {
            const auto docs = FDocumentos(documentos, tipo, FPegaNumDocOrig(q.FieldByName(QStringLiteral("PDV")).AsString().trimmed(),
                                                                    q.FieldByName(QStringLiteral("CUPOM")).AsString().trimmed()));
            const TDocumento d = docs.value(0);
            const double v = q.FieldByName(QStringLiteral("VLRCARTAO")).AsFloat();
            linha(L(q.FieldByName(QStringLiteral("CUPOM")).AsString(), 6) + B(6) + L((d.cliente + QStringLiteral(" - ") + d.nome).left(32), 70)
                  + B(7) + L(d.coddocto.left(15), 40) + B(6) + N15(v));
            total += v;
        }
    }
    {
        TQueryBdeDbExpress q(c);
        AbreControles(q, QStringLiteral("select NUMORD, VLRCARTAO from MVLANCTROCPGTO where "), QStringLiteral("CONTROLE"), controles,
                      QStringLiteral(" and VLRCARTAO > 0"));
        if (!q.IsEmpty())
            linha(QStringLiteral("O(S) LANCAMENTO(S) DE CARTAO ABAIXO FORAM RECEBIDO(S) EM TROCA DE PAGTO."));
        const QString tipo = TipoDocumento(c, "TPDOCCONVENIO");
        for (; !q.Eof(); q.Next()) {
            const TDocumento d = FDocumentos(documentos, tipo, q.FieldByName(QStringLiteral("NUMORD")).AsString().trimmed()).value(0);
            const double v = q.FieldByName(QStringLiteral("VLRCARTAO")).AsFloat();
            linha(B(12) + L((d.cliente + QLatin1Char('-') + d.nome).left(32), 70) + B(7) + L(d.coddocto.left(13), 40) + B(6) + N15(v));
            total += v;
        }
    }
    {
        TQueryBdeDbExpress q(c);
        AbreControles(q, QStringLiteral("select TIPODOCTO, CODDOCTO, VLRCARTAO from MVLANCREC where "), QStringLiteral("CONTROLE"), controles,
                      QStringLiteral(" and VLRCARTAO > 0"));
        if (!q.IsEmpty())
            linha(QStringLiteral("O(S) DOCUMENTO(S) ABAIXO FORAM RECEBIDO(S) COM CARTAO."));
        for (; !q.Eof(); q.Next()) {
            const QString tipo = q.FieldByName(QStringLiteral("TIPODOCTO")).AsString().trimmed();
            const QString codigo = q.FieldByName(QStringLiteral("CODDOCTO")).AsString().trimmed();
            const TDocumento d = FDocumentos(documentos, tipo, QString(), codigo).value(0);
            const double v = q.FieldByName(QStringLiteral("VLRCARTAO")).AsFloat();
            linha(B(12) + L((d.cliente + QLatin1Char('-') + d.nome).left(32), 70) + B(7) + L((tipo + QLatin1Char('-') + codigo).left(15), 40)
                  + B(6) + N15(v));
            total += v;
        }
    }
    linha(QString(150, QLatin1Char('=')));
    linha(B(89) + QStringLiteral("TOTAL (R$) ................................:  ") + N15(total));
}

void TFRlEncerrantes::PImprimeVendaPrazos(TSaidaRelatorio& saida, const QString& empresa, const QString& turno)
{
    TConexao* c = FLocalizaConexao(QStringLiteral("ZeZidivud"));
    const QDate ini = DataIni->Vazia() ? QDate(1950, 1, 1) : DataIni->DataValor();
    const QDate fim = DataFim->Vazia() ? QDate(2999, 12, 31) : DataFim->DataValor();
    auto linha = [&](const QString& t) { saida.Coluna(t, 0, true); };
    double qtdTotal = 0, valorTotal = 0;
    for (int volta = 0; volta < 2; ++volta) {
        // First the fuel items, then the others.
        TQueryBdeDbExpress q(c);
        q.SQL().SetText(QStringLiteral("select c.CODPEDIDO, c.CODCLIENTE, l.NOME, i.CODPROD, i.QUANTIDADE, i.PRECOUNIT, i.TOTALRATEADO, "
                                       "p.DESCRICAO, e.PLACA, e.KM from PEDIDOC c join PEDIDOI i on i.CODEMPRESA = c.CODEMPRESA and "
                                       "i.TIPOPEDIDO = c.TIPOPEDIDO and i.CODPEDIDO = c.CODPEDIDO left join CLIENTE l on "
                                       "l.CODCLIENTE = c.CODCLIENTE left join PRODUTO p on p.CODPROD = i.CODPROD join ENCERRA e on "
                                       "e.PDV = '00' || SUBSTR(c.CODPEDIDO, 1, 2) and e.CUPOM = SUBSTR(c.CODPEDIDO, 3, 8) "
                                       "where c.TIPOPEDIDO = '56' and c.CODEMPRESA = :E and c.TURNO = :T and c.DATAPEDIDO between :I and :F "
                                       "and (coalesce(e.VLRCONVENIO, 0) <> 0 or coalesce(e.VLRRECEBER, 0) <> 0) and ")
                        + (volta == 0 ? QStringLiteral("p.CODGRUPO = :G") : QStringLiteral("(p.CODGRUPO <> :G or p.CODGRUPO is null)"))
                        + QStringLiteral(" order by l.NOME, c.CODPEDIDO"));
        q.ParamByName(QStringLiteral("E")).SetAsString(empresa);
        q.ParamByName(QStringLiteral("T")).SetAsString(turno);
        q.ParamByName(QStringLiteral("I")).SetValue(Dia(ini));
        q.ParamByName(QStringLiteral("F")).SetValue(Dia(fim));
        q.ParamByName(QStringLiteral("G")).SetAsString(LoginContext().GrupoCombustivel);
        q.Open();
        const QString titulo = volta == 0 ? QStringLiteral("PEDIDOS DE VENDAS A PRAZO - SOMENTE COMBUSTIVEL")
                                          : QStringLiteral("PEDIDOS DE VENDAS A PRAZO - DEMAIS PRODUTOS");
        linha(QString());
        linha(B((150 - int(titulo.size())) / 2) + titulo);
        linha(QString(150, QLatin1Char('-')));
        linha(QStringLiteral("PEDIDO   CLIENTE                                  PRODUTO                          QUANTIDADE      VALOR UNIT.     VALOR TOTAL  PLACA               KM"));
        linha(QString(150, QLatin1Char('=')));
        double subtotal = 0;
        for (; !q.Eof(); q.Next()) {
            if (DevePararLinha())
                return;
            auto t = [&](const char* campo) { return q.FieldByName(QString::fromLatin1(campo)).AsString().trimmed(); };
            auto v = [&](const char* campo) { return q.FieldByName(QString::fromLatin1(campo)).AsFloat(); };
            const QString cliente = t("CODCLIENTE");
            const QString nome = cliente == QLatin1String("99999999") || cliente == QLatin1String("00000000") ? QStringLiteral("CLIENTE AVULSO")
                                                                                                             : t("NOME");
            linha(t("CODPEDIDO") + B(1) + L(cliente + QLatin1Char(' ') + nome, 39) + B(2) + L(t("CODPROD") + QLatin1Char(' ') + t("DESCRICAO"), 27)
                  + B(1) + N15(v("QUANTIDADE")) + B(1) + N15(v("PRECOUNIT")) + B(2) + N15(v("TOTALRATEADO")) + B(2) + L(t("PLACA"), 7)
                  + N15(v("KM")));
            qtdTotal += v("QUANTIDADE");
            valorTotal += v("TOTALRATEADO");
            subtotal += v("TOTALRATEADO");
        }
        if (volta == 0) {
            linha(QString(150, QLatin1Char('-')));
            linha(B(57) + QStringLiteral("SUB TOTAL  ........................................:  ") + N15(subtotal));
        } else {
            linha(QString(149, QLatin1Char('-')));
            linha(B(57) + QStringLiteral("SUB TOTAL  ........................................:  ") + N15(subtotal));
            linha(QString(149, QLatin1Char('-')));
            linha(B(54) + QStringLiteral("QUANT. TOTAL  ........................................:  ") + N15(qtdTotal));
            linha(B(55) + QStringLiteral("TOTAL GERAL  ........................................:  ") + N15(valorTotal));
        }
    }
}

void TFRlEncerrantes::PImprimeCartaFrete(TSaidaRelatorio& saida, const QStringList& controles)
{
    TConexao* c = FLocalizaConexao(QStringLiteral("ZeZidivud"));
    auto linha = [&](const QString& t) { saida.Coluna(t, 0, true); };
    TQueryBdeDbExpress cartas(c);
    auto carta = [&](const QString& origem) {
        TQueryBdeDbExpress& q = cartas;
        PreparaBusca(q, QStringLiteral("select m.NUMDOCUMENTO, m.CODCLIENTE, m.VLRCARTAFRETE, l.NOME from MVCARTAFRETE m left join CLIENTE l "
                                       "on l.CODCLIENTE = m.CODCLIENTE where m.CODEMPRESA = :E and m.NUMDOCORIG = :O"));
        q.ParamByName(QStringLiteral("E")).SetAsString(LoginContext().CodEmpresa);
        q.ParamByName(QStringLiteral("O")).SetAsString(origem);
        q.Open();
        return TDocumento{q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("NUMDOCUMENTO")).AsString().trimmed(),
                          q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("CODCLIENTE")).AsString().trimmed(),
                          q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("NOME")).AsString().trimmed(),
                          q.IsEmpty() ? 0.0 : q.FieldByName(QStringLiteral("VLRCARTAFRETE")).AsFloat()};
    };
    linha(QString());
    linha(QStringLiteral("CARTA FRETE RECEBIDA(s)"));
    linha(QString(150, QLatin1Char('=')));
    linha(QStringLiteral("PLACA                                   DOCUMENTO                         VALOR R$     CLIENTE                                                        "));
    linha(QString(150, QLatin1Char('-')));
    double vendas = 0, trocas = 0, recebidos = 0;
    {
        TQueryBdeDbExpress q(c);
        AbreControles(q, QStringLiteral("select e.PDV, e.CUPOM, e.PLACA, e.VLRCARTAFRETE from ENCERRA e where "), QStringLiteral("e.CONTROLE"),
                      controles, QStringLiteral(" and e.VLRCARTAFRETE > 0 order by e.CUPOM"));
        for (; !q.Eof(); q.Next()) {
            const TDocumento d = carta(q.FieldByName(QStringLiteral("PDV")).AsString().trimmed() + q.FieldByName(QStringLiteral("CUPOM")).AsString().trimmed());
            const double v = q.FieldByName(QStringLiteral("VLRCARTAFRETE")).AsFloat();
            linha(L(q.FieldByName(QStringLiteral("PLACA")).AsString().left(9), 39) + B(1) + L(d.coddocto, 22) + B(5) + N15(v) + B(5)
                  + L((d.cliente + QLatin1Char('-') + d.nome).left(32), 40));
            vendas += v;
        }
    }
    linha(QString(150, QLatin1Char('=')));
    linha(B(40) + QStringLiteral("TOTAL (R$)..............:") + N15(vendas));
    {
        TQueryBdeDbExpress q(c);
        AbreControles(q, QStringLiteral("select NUMORD, VLRCARTAFRETE from MVLANCTROCPGTO where "), QStringLiteral("CONTROLE"), controles,
                      QStringLiteral(" and VLRCARTAFRETE > 0"));
        if (!q.IsEmpty())
            linha(QStringLiteral("A(S) CARTA(S) FRETE ABAIXO FORAM RECEBIDA(S) EM TROCA DE PAGTO."));
        for (; !q.Eof(); q.Next()) {
            const TDocumento d = carta(q.FieldByName(QStringLiteral("NUMORD")).AsString().trimmed());
            const double v = q.FieldByName(QStringLiteral("VLRCARTAFRETE")).AsFloat();
            linha(B(41) + L(d.coddocto, 22) + B(5) + N15(v) + B(5) + L((d.cliente + QLatin1Char('-') + d.nome).left(35), 40));
            trocas += v;
        }
    }
    {
        TQueryBdeDbExpress q(c);
        AbreControles(q, QStringLiteral("select TIPODOCTO || CODDOCTO as NUMDOCORIG from MVLANCREC where "), QStringLiteral("CONTROLE"),
                      controles, QStringLiteral(" and VLRCARTAFRETE > 0"));
        if (!q.IsEmpty())
            linha(QStringLiteral("A(S) CARTA(S) FRETE(S) ABAIXO FORAM RECEBIDA(S) COMO PAGAMENTO."));
        for (; !q.Eof(); q.Next()) {
            const TDocumento d = carta(q.FieldByName(QStringLiteral("NUMDOCORIG")).AsString().trimmed());
            linha(B(41) + L(d.coddocto, 22) + B(5) + N15(d.valor) + B(5) + L((d.cliente + QLatin1Char('-') + d.nome).left(35), 40));
            recebidos += d.valor;
        }
    }
    if (vendas > 0) {
        linha(QString());
        if (trocas > 0)
            linha(B(40) + QStringLiteral("TROCA (R$)..............: ") + N15(trocas));
        if (recebidos > 0)
            linha(B(40) + QStringLiteral("RECEBIMENTO (R$)........: ") + N15(recebidos));
        if (trocas + recebidos > 0)
            linha(B(40) + QStringLiteral("VENDA (R$)..............: ") + N15(vendas));
        linha(B(40) + QStringLiteral("TOTAL (R$)..............: ") + N15(vendas + trocas + recebidos));
    }
}

void TFRlEncerrantes::PImprimeCTF(TSaidaRelatorio& saida, const QStringList& controles)
{
    TConexao* c = FLocalizaConexao(QStringLiteral("ZeZidivud"));
    auto linha = [&](const QString& t) { saida.Coluna(t, 0, true); };
    linha(QString());
    linha(QString());
    linha(QStringLiteral("CTF"));
    linha(QString(150, QLatin1Char('-')));
    linha(QStringLiteral("PLACA                                   DOCUMENTO                          VALOR R$     CLIENTE                                                       "));
    linha(QString(150, QLatin1Char('=')));
    double total = 0;
    TQueryBdeDbExpress documentos(c);
    TQueryBdeDbExpress q(c);
    AbreControles(q, QStringLiteral("select e.PDV, e.CUPOM, e.PLACA from ENCERRA e where "), QStringLiteral("e.CONTROLE"), controles,
                  QStringLiteral(" and e.VLRCTF > 0 order by e.CUPOM"));
    const QString tipo = TipoDocumento(c, "TPDOCCTF");
    for (; !q.Eof(); q.Next()) {
        const auto docs = FDocumentos(documentos, tipo, FPegaNumDocOrig(q.FieldByName(QStringLiteral("PDV")).AsString().trimmed(),
                                                                q.FieldByName(QStringLiteral("CUPOM")).AsString().trimmed()));
        for (const TDocumento& d : docs) {
            linha(L(q.FieldByName(QStringLiteral("PLACA")).AsString().left(9), 35) + B(5) + L(d.coddocto, 20) + B(8) + N15(d.valor) + B(5)
                  + L((d.cliente + QLatin1Char('-') + d.nome).left(32), 40));
            total += d.valor;
        }
    }
    linha(QString(150, QLatin1Char('=')));
    linha(B(40) + QStringLiteral("TOTAL (R$) ..............:  ") + N15(total));
    linha(QString());
    // The change cheques issued in the shift.
    linha(QStringLiteral("CHEQUE TROCO EMITIDO(s)"));
    linha(QString(150, QLatin1Char('-')));
    linha(QStringLiteral("BANCO                                      AGENCIA                   CONTA               NUMERO                     "
                         "VENCIMENTO                VALOR R$"));
    linha(QString(150, QLatin1Char('=')));
    double troco = 0;
    TQueryBdeDbExpress t(c);
    AbreControles(t, QStringLiteral("select CODBANCO, CODAGENCIA, CONTA, NUMCHEQUE, VENCIMENTO, VLRCHEQUE from CHEQUETROCO where "),
                  QStringLiteral("CONTROLE"), controles, QString());
    for (; !t.Eof(); t.Next()) {
        const double v = t.FieldByName(QStringLiteral("VLRCHEQUE")).AsFloat();
        if (v <= 0)
            continue;
        const QDateTime vencimento = t.FieldByName(QStringLiteral("VENCIMENTO")).AsDateTime();
        linha(L(t.FieldByName(QStringLiteral("CODBANCO")).AsString().left(6), 40) + B(3)
              + L(t.FieldByName(QStringLiteral("CODAGENCIA")).AsString().left(11), 20) + B(6)
              + L(t.FieldByName(QStringLiteral("CONTA")).AsString().left(14), 15) + B(5)
              + L(t.FieldByName(QStringLiteral("NUMCHEQUE")).AsString().left(14), 24) + B(3)
              + L(vencimento.isValid() ? vencimento.date().toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral("  /  /    "), 10) + B(9)
              + N15(v));
        troco += v;
    }
    linha(QString(150, QLatin1Char('=')));
    linha(QStringLiteral("TOTAL (R$) ==> ") + N15(troco));
}

void TFRlEncerrantes::PImprimeTickets(TSaidaRelatorio& saida, const QStringList& controles)
{
    TConexao* c = FLocalizaConexao(QStringLiteral("ZeZidivud"));
    QVariantList p;
    const QString cond = FCondicaoControles(QStringLiteral("e.CONTROLE"), controles, p);
    TQueryBdeDbExpress q(c);
    q.SQL().SetText(QStringLiteral("select e.CUPOM, e.VLRTICKET, l.NOME from ENCERRA e left join CLIENTE l on l.CODCLIENTE = e.CODCLIENTE "
                                   "where ")
                    + cond + QStringLiteral(" and e.VLRTICKET > 0 order by e.CUPOM, l.NOME"));
    for (int i = 0; i < p.size(); ++i)
        q.ParamByName(QStringLiteral("P%1").arg(i + 1)).SetValue(p.at(i));
    q.Open();
    auto linha = [&](const QString& t) { saida.Coluna(t, 0, true); };
    linha(QString());
    linha(QStringLiteral("RECEBIMENTOS EM TICKET"));
    linha(QString(150, QLatin1Char('-')));
    linha(QStringLiteral("CLIENTE                                                                           CUPOM                                                       VALOR R$"));
    linha(QString(150, QLatin1Char('=')));
    double total = 0;
    for (; !q.Eof(); q.Next()) {
        const double v = q.FieldByName(QStringLiteral("VLRTICKET")).AsFloat();
        linha(L(q.FieldByName(QStringLiteral("NOME")).AsString(), 82) + ZeroEsquerda(q.FieldByName(QStringLiteral("CUPOM")).AsString().trimmed(), 6)
              + B(47) + N15(v));
        total += v;
    }
    linha(QString(150, QLatin1Char('=')));
    linha(B(82) + QStringLiteral("TOTAL...............................................:") + N15(total));
}

void TFRlEncerrantes::PImprimeAcrescimos(TSaidaRelatorio& saida, const QString& empresa, const QString& turno)
{
    TConexao* c = FLocalizaConexao(QStringLiteral("ZeZidivud"));
    const QDate ini = DataIni->Vazia() ? QDate(1950, 1, 1) : DataIni->DataValor();
    const QDate fim = DataFim->Vazia() ? QDate(2999, 12, 31) : DataFim->DataValor();
    TQueryBdeDbExpress q(c);
    q.SQL().SetText(QStringLiteral("select i.CODPROD, p.DESCRICAO, sum(i.QUANTIDADE) as QUANTIDADE, sum(coalesce(i.TOTALRATEADO, 0)) as VALOR "
                                   "from PEDIDOC c join PEDIDOI i on i.CODEMPRESA = c.CODEMPRESA and i.TIPOPEDIDO = c.TIPOPEDIDO "
                                   "and i.CODPEDIDO = c.CODPEDIDO join PRODUTO p on p.CODPROD = i.CODPROD where c.TIPOPEDIDO = '56' "
                                   "and c.CODEMPRESA = :E and c.TURNO = :T and c.DATAPEDIDO between :I and :F "
                                   "and (p.CODGRUPO <> :G or p.CODGRUPO is null) group by i.CODPROD, p.DESCRICAO"));
    q.ParamByName(QStringLiteral("E")).SetAsString(empresa);
    q.ParamByName(QStringLiteral("T")).SetAsString(turno);
    q.ParamByName(QStringLiteral("I")).SetValue(Dia(ini));
    q.ParamByName(QStringLiteral("F")).SetValue(Dia(fim));
    q.ParamByName(QStringLiteral("G")).SetAsString(LoginContext().GrupoCombustivel);
    q.Open();
    if (q.IsEmpty())
        return;
    auto linha = [&](const QString& t) { saida.Coluna(t, 0, true); };
    const QString titulo = QStringLiteral("VENDAS / ACRESCIMOS DE PRODUTOS NA PISTA");
    linha(QString());
    linha(B((73 - int(titulo.size())) / 2) + titulo);
    linha(QString(150, QLatin1Char('-')));
    linha(QStringLiteral("PRODUTOS                                                                                                     QUANTIDADE                          VALOR"));
    linha(QString(150, QLatin1Char('=')));
    double qtd = 0, valor = 0;
    for (; !q.Eof(); q.Next()) {
        if (DevePararLinha())
            return;
        const double a = q.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
        const double v = q.FieldByName(QStringLiteral("VALOR")).AsFloat();
        linha(L(q.FieldByName(QStringLiteral("CODPROD")).AsString().trimmed() + QLatin1Char(' ')
                    + q.FieldByName(QStringLiteral("DESCRICAO")).AsString().trimmed(),
                101)
              + B(3) + N15(a) + B(16) + N15(v));
        qtd += a;
        valor += v;
    }
    linha(QString(150, QLatin1Char('-')));
    linha(QStringLiteral("TOTAL.................................................................................................: ") + N15(qtd)
          + B(16) + N15(valor));
    linha(QString());
    linha(QString());
}
