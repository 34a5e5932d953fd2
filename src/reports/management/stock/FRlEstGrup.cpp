#include "reports/management/stock/FRlEstGrup.h"

#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/ui/Componentes.h"
#include "core/ui/GrupoRadio.h"
#include "reports/management/station/ConsultaPosto.h"
#include "reports/management/stock/ConsultasEstGrup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>

TFRlEstGrup::TFRlEstGrup(QWidget* pai) : TFrmRelatorioPosto(pai, Periodo)
{
    setObjectName(QStringLiteral("FRlEstGrup"));
    setWindowTitle(QStringLiteral("Relatório de Estoque por Grupo"));
    PageWidth = 90;
    m_grupo = new TCodigoDescricao(this);
    CodGrupo = m_grupo->Codigo();
    CodGrupo->setObjectName(QStringLiteral("CodGrupo"));
    CodGrupo->setMaxLength(3);
    MostraGrupo = m_grupo->Lista();
    MostraGrupo->setObjectName(QStringLiteral("MostraGrupo"));
    Coloca(QStringLiteral("Grupo"), m_grupo);
    {
        auto q = FAbreGruposProduto();
        m_grupo->Carrega(*q->DataSet(), QStringLiteral("CODGRUPO"), QStringLiteral("DESCRICAO"));
    }
    RgTipo = new TGrupoRadio(QStringLiteral("RgTipo"), QStringLiteral("  Tipo de Relatóorio  "),
                             {QStringLiteral("Analítico"), QStringLiteral("Sintético")},
                             {QStringLiteral("A"), QStringLiteral("S")}, this, 2);
    RgTipo->DefineValor(QStringLiteral("A"));
    Coloca(QString(), RgTipo);
    CkPrecoEntrada = new QCheckBox(QStringLiteral("Imprimir Preço de Entrada"), this);
    CkPrecoEntrada->setObjectName(QStringLiteral("CkPrecoEntrada"));
    CkPrecoCusto = new QCheckBox(QStringLiteral("Imprimir Preço de Custo"), this);
    CkPrecoCusto->setObjectName(QStringLiteral("CkPrecoCusto"));
    CkPrecoVenda = new QCheckBox(QStringLiteral("Imprimir Preço de Venda"), this);
    CkPrecoVenda->setObjectName(QStringLiteral("CkPrecoVenda"));
    for (QCheckBox* c : {CkPrecoEntrada, CkPrecoCusto, CkPrecoVenda})
        Coloca(QString(), c);
}

void TFRlEstGrup::PLimpaCampos()
{
    if (CodGrupo) {
        m_grupo->SetCodigo(QString());
        CkPrecoEntrada->setChecked(false);
        CkPrecoCusto->setChecked(false);
        CkPrecoVenda->setChecked(false);
    }
    TFrmRelatorioPosto::PLimpaCampos();
    if (DataIni)
        DataIni->setFocus();
}

bool TFRlEstGrup::TrataTecla(QKeyEvent* evento)
{
    if ((evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) &&
        (focusWidget() == CodGrupo || focusWidget() == MostraGrupo) && !CodGrupoExit2())
        return true;
    return TFrmRelatorioPosto::TrataTecla(evento);
}

bool TFRlEstGrup::CodGrupoExit2()
{
    if (CodGrupo->text().trimmed().isEmpty())
        return true;
    const QString codigo = ZeroEsquerda(CodGrupo->text().trimmed(), 3);
    if (!FGrupoProdutoCadastrado(codigo)) {
        MsgInformacao(QStringLiteral("Grupo não cadastrado !"));
        CodGrupo->clear();
        CodGrupo->setFocus();
        return false;
    }
    m_grupo->SetCodigo(codigo);
    return true;
}

bool TFRlEstGrup::ValidaFiltrosProprios() { return CodGrupoExit2(); }

void TFRlEstGrup::PImprime()
{
    if (Processo)
        Processo->setText(QStringLiteral("Filtrando Dados! Aguarde..."));
    const QString grupo = CodGrupo->text().trimmed();
    auto q = ConsultasEstGrup::FAbreMovimentos(LoginContext().CodEmpresa, DataIni->DataValor(), DataFim->DataValor(),
                                               grupo);
    if (q->IsEmpty()) {
        SemDados();
        return;
    }
    if (Processo)
        Processo->setText(QString());
    QList<TLinhaEstGrup> linhas;
    if (!ConsultasEstGrup::FJuntaLinhas(*q, [this] { return DevePararLinha(); }, linhas))
        return;

    // Printer set-up.
    const int precos = int(CkPrecoEntrada->isChecked()) + int(CkPrecoCusto->isChecked()) + int(CkPrecoVenda->isChecked());
    const bool analitico = RgTipo->Valor() != QLatin1String("S");
    PageWidth = 90 + 15 * precos;
    const QString igual = QString(61, QLatin1Char(' ')) + QString(29 + 15 * precos, QLatin1Char('='));
    ColHeader1 = analitico ? QStringLiteral("DATA        PRODUTO                                GRADE                           ESTOQUE")
                           : QStringLiteral("DATA        GRUPO                                                                  ESTOQUE");
    if (CkPrecoEntrada->isChecked())
        ColHeader1 += QStringLiteral("  PRECO ENTRADA");
    if (CkPrecoCusto->isChecked())
        ColHeader1 += QStringLiteral("    PRECO CUSTO");
    if (CkPrecoVenda->isChecked())
        ColHeader1 += QStringLiteral("    PRECO VENDA");
    ColHeader1 += QStringLiteral(",000");
    Title1 = analitico ? QStringLiteral("RELATORIO DE ESTOQUE POR GRUPO - ANALITICO")
                       : QStringLiteral("RELATORIO DE ESTOQUE POR GRUPO - SINTETICO");
    Title3 = grupo.isEmpty() ? QStringLiteral("TODOS OS GRUPOS")
                             : QStringLiteral("GRUPO: ") + grupo + QLatin1Char('-') + MostraGrupo->currentText();
    TSaidaRelatorio& s = IniciaSaida();
    TTotaisEstGrup totalGeral;
    if (!(analitico ? PImprimeAnalitico(s, linhas, totalGeral) : PImprimeSintetico(s, linhas, totalGeral)))
        return;
    s.Coluna(QString(), 0, true);
    s.Coluna(igual, 0, true);
    s.Coluna(QString(61, QLatin1Char(' ')) + QStringLiteral("TOTAL GERAL...:  ") + FNumeros(totalGeral), 0, true);
    s.NovaPagina();
    FinalizaSaida();
}

// The number part of a line: the stock, then each chosen price.
QString TFRlEstGrup::FNumeros(const TTotaisEstGrup& t) const
{
    QString r = FFormataValorMascara(QStringLiteral("#######0.000"), t.Estoque).rightJustified(12);
    for (const auto& [marcado, valor] : {std::pair{CkPrecoEntrada->isChecked(), t.PrecoEntrada},
                                         std::pair{CkPrecoCusto->isChecked(), t.PrecoCusto},
                                         std::pair{CkPrecoVenda->isChecked(), t.PrecoVenda}})
        if (marcado)
            r += QStringLiteral("  ") + FFormataValorMascara(QStringLiteral("########0.000"), valor).rightJustified(13);
    return r;
}

// Analytic: each group's days, each day's products, with the day and group
// totals at their markers.
bool TFRlEstGrup::PImprimeAnalitico(TSaidaRelatorio& s, QList<TLinhaEstGrup>& linhas, TTotaisEstGrup& totalGeral)
{
    const int precos = int(CkPrecoEntrada->isChecked()) + int(CkPrecoCusto->isChecked()) + int(CkPrecoVenda->isChecked());
    const QString traco = QString(61, QLatin1Char(' ')) + QString(29 + 15 * precos, QLatin1Char('-'));
    const QString igual = QString(61, QLatin1Char(' ')) + QString(29 + 15 * precos, QLatin1Char('='));
    const QString margem(61, QLatin1Char(' '));
    const auto umaLinha = [](const TLinhaEstGrup& l) {
        TTotaisEstGrup t;
        t.Soma(l);
        return t;
    };
    TTotaisEstGrup totalDia, totalGrupo;
    std::stable_sort(linhas.begin(), linhas.end(), [](const TLinhaEstGrup& a, const TLinhaEstGrup& b) {
        if (a.CodGrupo != b.CodGrupo)
            return a.CodGrupo < b.CodGrupo;
        if (a.Dia != b.Dia)
            return a.Dia < b.Dia;
        return a.Ordem < b.Ordem;
    });
    bool primeiroGrupo = true, temDia = false;
    QString grupoAtual;
    QDate diaAtual;
    for (const TLinhaEstGrup& l : linhas) {
        if (l.Ordem == EstGrupDia) {
            s.Coluna(traco, 0, true);
            s.Coluna(margem + QStringLiteral("TOTAL DO DIA..:  ") + FNumeros(totalDia), 0, true);
            continue;
        }
        if (l.Ordem == EstGrupGrupo) {
            s.Coluna(igual, 0, true);
            s.Coluna(margem + QStringLiteral("TOTAL DO GRUPO:  ") + FNumeros(totalGrupo), 0, true);
            continue;
        }
        if (DevePararLinha())
            return false;
        if (primeiroGrupo || l.CodGrupo != grupoAtual) {
            if (!primeiroGrupo)
                s.Coluna(QString(), 0, true);
            primeiroGrupo = false;
            s.Coluna(QStringLiteral("GRUPO..: ") + l.CodGrupo + QLatin1Char(' ') + l.Descricao, 0, true);
            s.Coluna(QString(PageWidth, QLatin1Char('=')), 0, true);
            grupoAtual = l.CodGrupo;
            temDia = false;
            totalGrupo = {};
        }
        if (!temDia || l.Dia != diaAtual) {
            if (temDia)
                s.Coluna(QString(), 0, true);
            s.Coluna(l.Dia.toString(QStringLiteral("dd/MM/yyyy")), 0, false);
            temDia = true;
            diaAtual = l.Dia;
            totalDia = {};
        }
        s.Coluna(l.CodProd + QLatin1Char(' ') + FAjustaEsquerda(l.DescProduto, 30) + QStringLiteral("  ") + l.CodGrade +
                     QLatin1Char(' ') + FAjustaEsquerda(l.DescGrade, 20),
                 12, false);
        s.Coluna(FNumeros(umaLinha(l)), 78, true);
        for (TTotaisEstGrup* t : {&totalDia, &totalGrupo, &totalGeral})
            t->Soma(l);
    }
    return true;
}

// Synthetic: each day's groups, one line each at the day marker.
bool TFRlEstGrup::PImprimeSintetico(TSaidaRelatorio& s, QList<TLinhaEstGrup>& linhas, TTotaisEstGrup& totalGeral)
{
    TTotaisEstGrup totalDia;
    std::stable_sort(linhas.begin(), linhas.end(), [](const TLinhaEstGrup& a, const TLinhaEstGrup& b) {
        if (a.Dia != b.Dia)
            return a.Dia < b.Dia;
        if (a.CodGrupo != b.CodGrupo)
            return a.CodGrupo < b.CodGrupo;
        return a.Ordem < b.Ordem;
    });
    bool temDia = false;
    QDate diaAtual;
    for (const TLinhaEstGrup& l : linhas) {
        if (l.Ordem == EstGrupGrupo)
            continue;
        if (l.Ordem == EstGrupDia) {
            s.Coluna(l.CodGrupo + QLatin1Char(' ') + FAjustaEsquerda(l.Descricao, 30) + QString(32, QLatin1Char(' ')) +
                         FNumeros(totalDia),
                     12, true);
            totalDia = {};
            continue;
        }
        if (DevePararLinha())
            return false;
        if (!temDia || l.Dia != diaAtual) {
            if (temDia)
                s.Coluna(QString(), 0, true);
            s.Coluna(l.Dia.toString(QStringLiteral("dd/MM/yyyy")), 0, false);
            temDia = true;
            diaAtual = l.Dia;
            totalDia = {};
        }
        totalDia.Soma(l);
        totalGeral.Soma(l);
    }
    return true;
}
