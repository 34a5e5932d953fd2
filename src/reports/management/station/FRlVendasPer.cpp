#include "reports/management/station/FRlVendasPer.h"

#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/db/Conexao.h"
#include "core/db/DataSetModel.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/ui/Componentes.h"
#include "core/ui/GrupoRadio.h"
#include "reports/management/station/ConsultaPosto.h"
#include "reports/management/station/ConsultasVendasPer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace {
QString FFRlVendasPer(const char* mascara, double v) { return FFormataValorMascara(QString::fromLatin1(mascara), v); }
} // namespace

TFRlVendasPer::TFRlVendasPer(QWidget* pai) : TFrmRelatorioPosto(pai, EmpresaIni | Periodo | Turno)
{
    setObjectName(QStringLiteral("FRlVendasPer"));
    setWindowTitle(QStringLiteral("Vendas por Período / Turno"));
    RgTipo = new TGrupoRadio(QStringLiteral("RgTipo"), QString(),
                             {QStringLiteral("Sintético"), QStringLiteral("Analítico")},
                             {QStringLiteral("S"), QStringLiteral("A")}, this, 2);
    RgTipo->DefineValor(QStringLiteral("S"));
    Coloca(QString(), RgTipo);
    CkECF = new QCheckBox(QStringLiteral("Somente vendas do ECF"), this);
    CkECF->setObjectName(QStringLiteral("CkECF"));
    Coloca(QString(), CkECF);
    CkComb = new QCheckBox(QStringLiteral("Incluir Combustíveis"), this);
    CkComb->setObjectName(QStringLiteral("CkComb"));
    Coloca(QString(), CkComb);
    CkSomenteComb = new QCheckBox(QStringLiteral("Somente Combustíveis"), this);
    CkSomenteComb->setObjectName(QStringLiteral("CkSomenteComb"));
    CkSomenteComb->setEnabled(false);
    Coloca(QString(), CkSomenteComb);
    connect(CkComb, &QCheckBox::toggled, CkSomenteComb, &QWidget::setEnabled);
}

void TFRlVendasPer::PLimpaCampos()
{
    if (CkECF) {
        CkECF->setChecked(false);
        CkComb->setChecked(false);
        CkSomenteComb->setChecked(false);
    }
    TFrmRelatorioPosto::PLimpaCampos();
}

QString TFRlVendasPer::TituloTurno() const
{
    if (CodTurno->text().isEmpty())
        return QStringLiteral("TODOS OS TURNOS");
    const QString descricao = FDescricaoTurno(CodTurno->text());
    return QStringLiteral("TURNO: ") + CodTurno->text() + QLatin1Char('-') + descricao;
}

TFiltroVendasPer TFRlVendasPer::Filtro() const
{
    TFiltroVendasPer f;
    f.Ecf = CkECF->isChecked();
    f.Empresa = CodEmpresaIni->text();
    f.DataIni = DataIni->DataValor();
    f.DataFim = DataFim->DataValor();
    f.Turno = CodTurno->text();
    f.SoCombustiveis = CkSomenteComb->isEnabled() && CkSomenteComb->isChecked();
    f.ComCombustiveis = CkComb->isChecked();
    f.GrupoCombustivel = LoginContext().GrupoCombustivel;
    return f;
}

void TFRlVendasPer::PImprime()
{
    if (RgTipo->Valor() == QLatin1String("A"))
        PImprimeAnalitico();
    else
        PImprimeSintetico();
}

void TFRlVendasPer::PImprimeSintetico()
{
    auto q = ConsultasVendasPer::FAbreVendas(Filtro(), false);
    if (q->IsEmpty()) {
        SemDados();
        return;
    }
    PageWidth = 88;
    Title1 = QStringLiteral("VENDAS POR PERIODO / TURNO - SINTETICO");
    Title2 = QStringLiteral("PERIODO: ") + DataIni->text() + QStringLiteral(" A ") + DataFim->text();
    ColHeader1.clear();
    // The frame's header has two titles: the shift goes beside the period.
    Title2 += QStringLiteral("  ") + TituloTurno();
    TSaidaRelatorio& s = IniciaSaida();
    const auto linha = [&s](const QString& t) { s.Coluna(t, 0, true); };
    linha(QStringLiteral("PRODUTO                                QUANTIDADE VLR.UNIT.        DESCONTO   TOTAL ITEM"));
    linha(QString(88, QLatin1Char('=')));
    QString cod, descricao;
    double preco = 0, qtd = 0, desc = 0, valor = 0, gQtd = 0, gDesc = 0, gValor = 0;
    bool temLinha = false;
    const auto fecha = [&] {
        linha(cod + QLatin1Char(' ') + FAjustaEsquerda(descricao, 30) + QLatin1Char(' ') + FFRlVendasPer("######0.000", qtd) +
              QStringLiteral("  ") + FFRlVendasPer("####0.000", preco) + QStringLiteral("  ") + FFRlVendasPer("#######0.00", desc) +
              QStringLiteral("  ") + FFRlVendasPer("#######0.00", valor));
        gValor += ArredondaCasas(2, valor);
        gDesc += desc;
        gQtd += qtd;
    };
    for (; !q->Eof(); q->Next()) {
        if (DevePararLinha())
            return;
        const QString c = q->FieldByName(QStringLiteral("CODPROD")).AsString();
        const double pr = q->FieldByName(QStringLiteral("VLRUNIT")).AsFloat();
        if (!temLinha || c != cod || pr != preco) {
            if (temLinha)
                fecha();
            temLinha = true;
            cod = c;
            preco = pr;
            descricao = q->FieldByName(QStringLiteral("DESCRICAO")).AsString();
            qtd = desc = valor = 0;
        }
        const double qi = q->FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
        const double di = q->FieldByName(QStringLiteral("DESCONTO")).AsFloat();
        qtd += qi;
        desc += di;
        valor += qi * pr - di;
    }
    if (temLinha && qtd > 0)
        fecha();
    linha(QString(88, QLatin1Char('=')));
    linha(QStringLiteral("TOTAL GERAL.........................: ") + FFRlVendasPer("######0.000", gQtd) + QString(15, QLatin1Char(' ')) +
          FFRlVendasPer("######0.000", gDesc) + QStringLiteral("  ") + FFRlVendasPer("#######0.00", gValor));
    s.NovaPagina();
    FinalizaSaida();
}

void TFRlVendasPer::PImprimeAnalitico()
{
    auto q = ConsultasVendasPer::FAbreVendas(Filtro(), true);
    if (q->IsEmpty()) {
        SemDados();
        return;
    }
    PageWidth = 160;
    Title1 = QStringLiteral("VENDAS POR PERIODO / TURNO - ANALITICO");
    Title2 = QStringLiteral("PERIODO..: ") + DataIni->text() + QStringLiteral(" A ") + DataFim->text();
    // The frame's header has two titles: the shift goes beside the period.
    Title2 += QStringLiteral("  ") + TituloTurno();
    TSaidaRelatorio& s = IniciaSaida();
    const auto linha = [&s](const QString& t) { s.Coluna(t, 0, true); };
    linha(QStringLiteral("DATA         CLIENTE                                  PRODUTO                           GRADE  "
                         "                QUANTIDADE   VLR. UNIT.     DESCONTO   TOTAL ITEM"));
    linha(QString(160, QLatin1Char('-')));
    const QString regra = QString(54, QLatin1Char(' ')) + QString(106, QLatin1Char('='));
    QString dia, cliente;
    bool primeira = true;
    double cQtd = 0, cDesc = 0, cVal = 0, gQtd = 0, gDesc = 0, gVal = 0;
    const auto totais = [](double qtd, double desc, double val) {
        return FFRlVendasPer("######0.000", qtd) + QString(15, QLatin1Char(' ')) + FFRlVendasPer("#######0.00", desc) + QStringLiteral("  ") +
               FFRlVendasPer("#######0.00", val);
    };
    const auto blocoCliente = [&] {
        linha(regra);
        s.Coluna(QStringLiteral("TOTAL DO CLIENTE......................................: ") + totais(cQtd, cDesc, cVal),
                 54, true);
        linha(QString());
    };
    for (; !q->Eof(); q->Next()) {
        const QString d = FDataTexto(q->FieldByName(QStringLiteral("DIA")).AsDateTime());
        const QString c = q->FieldByName(QStringLiteral("CODCLIENTE")).AsString();
        const bool mudouDia = d != dia;
        if (mudouDia) {
            if (primeira) {
                s.Coluna(d, 0, false);
                dia = d;
            }
            cliente.clear();
            cliente.append(QChar(0)); // forgotten: no code equals it
        }
        if (c != cliente) {
            if (!primeira) {
                blocoCliente();
                if (d != dia) {
                    s.Coluna(d, 0, false);
                    dia = d;
                }
            }
            cliente = c;
            s.Coluna(c + QLatin1Char(' ') +
                         (c == QLatin1String("99999999") ? QStringLiteral("CLIENTE AVULSO")
                                                         : q->FieldByName(QStringLiteral("NOME")).AsString()),
                     13, false);
            cQtd = cDesc = cVal = 0;
        }
        primeira = false;
        if (DevePararLinha())
            return;
        const double qtd = q->FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
        const double preco = q->FieldByName(QStringLiteral("VLRUNIT")).AsFloat();
        const double desc = q->FieldByName(QStringLiteral("DESCONTO")).AsFloat();
        const double valor = FArredonda2Casas(LoginContext().TipoArredondamento, qtd * preco - desc);
        const QString grade = q->FieldByName(QStringLiteral("CODGRADE")).AsString();
        const QString rotuloGrade =
            grade == QLatin1String("0000")
                ? QStringLiteral("GRADE PADRAO")
                : (grade + QLatin1Char(' ') + q->FieldByName(QStringLiteral("DESCGRADE")).AsString()).left(24);
        s.Coluna(q->FieldByName(QStringLiteral("CODPROD")).AsString() + QLatin1Char(' ') +
                     q->FieldByName(QStringLiteral("DESCRICAO")).AsString().left(25).leftJustified(27) +
                     rotuloGrade.left(20).leftJustified(22) + FFRlVendasPer("######0.000", qtd) + QStringLiteral("  ") +
                     FFRlVendasPer("######0.000", preco) + QStringLiteral("  ") + FFRlVendasPer("#######0.00", desc) + QStringLiteral("  ") +
                     FFRlVendasPer("#######0.00", valor),
                 54, true);
        cQtd += qtd;
        cDesc += desc;
        cVal += valor;
        gQtd += qtd;
        gDesc += desc;
        gVal += valor;
    }
    blocoCliente();
    linha(regra);
    s.Coluna(QStringLiteral("TOTAL GERAL...........................................: ") + totais(gQtd, gDesc, gVal), 54,
             true);
    s.NovaPagina();
    FinalizaSaida();
}
