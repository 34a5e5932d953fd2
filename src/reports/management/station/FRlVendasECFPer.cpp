#include "reports/management/station/FRlVendasECFPer.h"

#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/DataSetModel.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/ui/Componentes.h"
#include "core/ui/GrupoRadio.h"
#include "reports/management/station/ConsultaPosto.h"
#include "reports/management/station/ConsultasVendasECFPer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QTime>
#include <algorithm>

namespace {

QString FFRlVendasECFPer(const char* mascara, double v) { return FFormataValorMascara(QString::fromLatin1(mascara), v); }

bool HoraVazia(const QLineEdit* e) { return QString(e->text()).remove(QLatin1Char(':')).trimmed().isEmpty(); }

// One coupon item of the report, its total already cut to two decimals.
struct TItemEcf {
    QString Dia, Pdv, Cupom, CodProd, Descricao, Grade, CodGrupo, DescGrupo;
    double Quantidade = 0, VlrUnit = 0, Desconto = 0, Total = 0;
};

} // namespace

TFRlVendasECFPer::TFRlVendasECFPer(QWidget* pai) : TFrmRelatorioPosto(pai, Periodo | Turno)
{
    setObjectName(QStringLiteral("FRlVendasECFPer"));
    setWindowTitle(QStringLiteral("Vendas ECF por Período / Turno"));
    Title1 = QStringLiteral("VENDAS DO ECF POR PERIODO / TURNO");
    PageWidth = 133;
    m_turno = CodTurno->parentWidget();
    RGOpcaoFiltro = new TGrupoRadio(QStringLiteral("RGOpcaoFiltro"), QStringLiteral(" Opção de Filtro "),
                                    {QStringLiteral("Turno"), QStringLiteral("Horas")},
                                    {QStringLiteral("T"), QStringLiteral("H")}, this, 2);
    RGOpcaoFiltro->DefineValor(QStringLiteral("T"));
    Coloca(QString(), RGOpcaoFiltro);
    for (QLineEdit** h : {&HoraIni, &HoraFim}) {
        *h = new QLineEdit(this);
        (*h)->setInputMask(QStringLiteral("99:99:99"));
    }
    HoraIni->setObjectName(QStringLiteral("HoraIni"));
    HoraFim->setObjectName(QStringLiteral("HoraFim"));
    Coloca(QStringLiteral("Horas:"), HoraIni);
    Coloca(QStringLiteral("a"), HoraFim);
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
    CkGrupos = new QCheckBox(QStringLiteral("Resumir Grupos"), this);
    CkGrupos->setObjectName(QStringLiteral("CkGrupos"));
    CkProdutos = new QCheckBox(QStringLiteral("Resumir Produtos"), this);
    CkProdutos->setObjectName(QStringLiteral("CkProdutos"));
    CkApenasResumo = new QCheckBox(QStringLiteral("Apenas Resumo"), this);
    CkApenasResumo->setObjectName(QStringLiteral("CkApenasResumo"));
    CkApenasResumo->setEnabled(false);
    for (QCheckBox* c : {CkGrupos, CkProdutos, CkApenasResumo})
        Coloca(QString(), c);
    const auto resumos = [this] {
        const bool algum = CkGrupos->isChecked() || CkProdutos->isChecked();
        CkApenasResumo->setEnabled(algum);
        if (!algum)
            CkApenasResumo->setChecked(false);
    };
    connect(CkGrupos, &QCheckBox::toggled, this, resumos);
    connect(CkProdutos, &QCheckBox::toggled, this, resumos);
    connect(RGOpcaoFiltro, &TGrupoRadio::Escolhido, this, [this] { MostraFiltro(); });
    MostraFiltro();
}

bool TFRlVendasECFPer::PorHoras() const { return RGOpcaoFiltro->Valor() == QLatin1String("H"); }

void TFRlVendasECFPer::MostraFiltro()
{
    const bool horas = PorHoras();
    m_turno->setVisible(!horas);
    HoraIni->setVisible(horas);
    HoraFim->setVisible(horas);
    for (QLabel* l : findChildren<QLabel*>()) {
        if (l->buddy() == m_turno)
            l->setText(QStringLiteral("Turno:"));
        if (l->buddy() == HoraIni || l->buddy() == HoraFim)
            l->setVisible(horas);
    }
}

void TFRlVendasECFPer::PLimpaCampos()
{
    if (HoraIni) {
        HoraIni->clear();
        HoraFim->clear();
        m_grupo->SetCodigo(QString());
        CkGrupos->setChecked(false);
        CkProdutos->setChecked(false);
        CkApenasResumo->setChecked(false);
    }
    TFrmRelatorioPosto::PLimpaCampos();
    if (DataIni)
        DataIni->setFocus();
}

bool TFRlVendasECFPer::TrataTecla(QKeyEvent* evento)
{
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        QWidget* w = focusWidget();
        bool ok = true;
        if (w == CodGrupo)
            ok = CodGrupoExit2();
        else if (w == HoraIni)
            ok = HoraIniExit2();
        else if (w == HoraFim)
            ok = HoraFimExit2();
        if (!ok)
            return true;
    }
    return TFrmRelatorioPosto::TrataTecla(evento);
}

bool TFRlVendasECFPer::CodGrupoExit2()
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

bool TFRlVendasECFPer::HoraIniExit2()
{
    if (!PorHoras())
        return true;
    if (HoraVazia(HoraIni)) {
        HoraIni->setText(QStringLiteral("00:00:00"));
        return true;
    }
    const QTime h = QTime::fromString(HoraIni->text(), QStringLiteral("hh:mm:ss"));
    if (!h.isValid()) {
        MsgInformacao(QStringLiteral("Hora iválida!"));
        HoraIni->clear();
        HoraIni->setFocus();
        return false;
    }
    HoraIni->setText(h.toString(QStringLiteral("hh:mm:ss")));
    return true;
}

bool TFRlVendasECFPer::HoraFimExit2()
{
    if (!PorHoras())
        return true;
    if (!HoraIniExit2())
        return false;
    if (HoraVazia(HoraFim)) {
        HoraFim->setText(QStringLiteral("23:59:59"));
    } else {
        const QTime h = QTime::fromString(HoraFim->text(), QStringLiteral("hh:mm:ss"));
        if (!h.isValid()) {
            MsgInformacao(QStringLiteral("Hora iválida!"));
            HoraFim->clear();
            HoraFim->setFocus();
            return false;
        }
        HoraFim->setText(h.toString(QStringLiteral("hh:mm:ss")));
    }
    if (DataIni->text() == DataFim->text() && HoraIni->text() > HoraFim->text()) {
        MsgInformacao(QStringLiteral("A hora final não pode ser menor que a hora inicial!"));
        HoraFim->clear();
        HoraFim->setFocus();
        return false;
    }
    return true;
}

bool TFRlVendasECFPer::ValidaFiltrosProprios() { return HoraIniExit2() && HoraFimExit2(); }

void TFRlVendasECFPer::PImprime()
{
    TFiltroVendasECFPer f;
    f.DataIni = DataIni->DataValor();
    f.DataFim = DataFim->DataValor();
    f.PorHoras = PorHoras();
    f.HoraIni = HoraIni->text();
    f.HoraFim = HoraFim->text();
    f.Turno = CodTurno->text();
    f.Grupo = CodGrupo->text();
    QString titulo3;
    if (PorHoras())
        titulo3 = QStringLiteral("HORÁRIO: ") + HoraIni->text() + QStringLiteral(" A ") + HoraFim->text();
    else
        titulo3 = CodTurno->text().isEmpty() ? QStringLiteral("TODOS OS TURNOS")
                                             : QStringLiteral("TURNO: ") + CodTurno->text() + QLatin1Char('-') +
                                                   FDescricaoTurno(CodTurno->text());
    auto q = ConsultasVendasECFPer::FAbreItens(f);
    QVector<TItemEcf> itens;
    for (; !q->Eof(); q->Next()) {
        TItemEcf i;
        i.Dia = FDataTexto(q->FieldByName(QStringLiteral("DATAMOV")).AsDateTime());
        i.Pdv = q->FieldByName(QStringLiteral("PDV")).AsString();
        i.Cupom = q->FieldByName(QStringLiteral("CUPOM")).AsString();
        i.CodProd = q->FieldByName(QStringLiteral("CODPROD")).AsString();
        i.Descricao = q->FieldByName(QStringLiteral("DESCRICAO")).AsString();
        const QString grade = q->FieldByName(QStringLiteral("CODGRADE")).AsString();
        i.Grade = grade == QLatin1String("0000")
                      ? QStringLiteral("GRADE PADRAO")
                      : (grade + QLatin1Char(' ') + q->FieldByName(QStringLiteral("DESCGRADE")).AsString()).trimmed().left(24);
        i.CodGrupo = q->FieldByName(QStringLiteral("CODGRUPO")).AsString();
        i.DescGrupo = q->FieldByName(QStringLiteral("DESCGRUPO")).AsString();
        i.Quantidade = q->FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
        i.VlrUnit = q->FieldByName(QStringLiteral("VLRUNIT")).AsFloat();
        i.Desconto = q->FieldByName(QStringLiteral("VLRDESC")).AsFloat();
        i.Total = FTruncaDecimais(2, q->FieldByName(QStringLiteral("TOTALITEM")).AsFloat());
        itens.append(i);
    }
    const bool apenasResumo = CkApenasResumo->isChecked();
    if (itens.isEmpty() && !apenasResumo) {
        SemDados();
        return;
    }
    // The frame's header has two titles: the shift or hours go beside the period.
    Title2 += QStringLiteral("  ") + titulo3;
    TSaidaRelatorio& s = IniciaSaida();
    const auto linha = [&s](const QString& t) { s.Coluna(t, 0, true); };
    if (!apenasResumo) {
        linha(QStringLiteral("DATA         PDV   CUPOM   PRODUTO                           GRADE                  "
                             "QUANTIDADE   VLR. UNIT.     DESCONTO   TOTAL ITEM"));
        linha(QString(133, QLatin1Char('-')));
        struct TSoma {
            double Qtd = 0, Desc = 0, Total = 0;
        } venda, dia, geral;
        const auto totalLinha = [&](const QString& rotulo, const TSoma& t) {
            s.Coluna(rotulo + FFRlVendasECFPer("######0.000", t.Qtd) + QString(15, QLatin1Char(' ')) + FFRlVendasECFPer("#######0.00", t.Desc) +
                         QStringLiteral("  ") + FFRlVendasECFPer("#######0.00", t.Total),
                     27, true);
        };
        const auto blocoVenda = [&] {
            linha(QString(27, QLatin1Char(' ')) + QString(106, QLatin1Char('-')));
            totalLinha(QStringLiteral("TOTAL DA VENDA........................................: "), venda);
            linha(QString());
        };
        const auto blocoDia = [&] {
            linha(QString(27, QLatin1Char(' ')) + QString(106, QLatin1Char('=')));
            totalLinha(QStringLiteral("TOTAL DO DIA..........................................: "), dia);
            linha(QString());
        };
        QString diaAtual, vendaAtual;
        bool primeira = true;
        for (const TItemEcf& i : itens) {
            if (i.Dia != diaAtual) {
                if (primeira) {
                    s.Coluna(i.Dia, 0, false);
                    diaAtual = i.Dia;
                }
                vendaAtual = QString(QChar(0));
            }
            const QString chave = i.Pdv + i.Cupom;
            if (chave != vendaAtual) {
                if (!primeira) {
                    blocoVenda();
                    if (i.Dia != diaAtual) {
                        blocoDia();
                        s.Coluna(i.Dia, 0, false);
                        diaAtual = i.Dia;
                        dia = {};
                    }
                }
                vendaAtual = chave;
                s.Coluna(i.Pdv, 13, false);
                s.Coluna(i.Cupom, 19, false);
                venda = {};
            }
            primeira = false;
            if (DevePararLinha())
                return;
            s.Coluna(i.CodProd + QLatin1Char(' ') + i.Descricao.left(25).leftJustified(27) +
                         i.Grade.left(20).leftJustified(22) + FFRlVendasECFPer("######0.000", i.Quantidade) + QStringLiteral("  ") +
                         FFRlVendasECFPer("######0.000", i.VlrUnit) + QStringLiteral("  ") + FFRlVendasECFPer("#######0.00", i.Desconto) +
                         QStringLiteral("  ") + FFRlVendasECFPer("#######0.00", i.Total),
                     27, true);
            for (TSoma* t : {&venda, &dia, &geral}) {
                t->Qtd += i.Quantidade;
                t->Desc += i.Desconto;
                t->Total += i.Total;
            }
        }
        blocoVenda();
        blocoDia();
        linha(QString());
        linha(QString(27, QLatin1Char(' ')) + QString(106, QLatin1Char('=')));
        totalLinha(QStringLiteral("TOTAL GERAL...........................................: "), geral);
        linha(QString());
        linha(QString());
    }
    if (CkGrupos->isChecked()) {
        QMap<QString, QPair<QString, double>> grupos;
        for (const TItemEcf& i : itens) {
            auto& g = grupos[i.CodGrupo];
            g.first = i.DescGrupo;
            g.second += i.Total;
        }
        linha(QStringLiteral("RESUMO POR GRUPOS DE PRODUTOS"));
        linha(QString(53, QLatin1Char('-')));
        linha(QStringLiteral("GRUPO                                VALOR DAS VENDAS"));
        linha(QString(53, QLatin1Char('-')));
        double total = 0;
        for (auto g = grupos.cbegin(); g != grupos.cend(); ++g) {
            if (DevePararLinha())
                return;
            s.Coluna(g.key() + QStringLiteral("  ") +
                         (g.value().first.isEmpty() ? QStringLiteral("VENDAS DE PRODUTOS SEM GRUPO") : g.value().first),
                     0, false);
            s.Coluna(FFRlVendasECFPer("#######0.00", g.value().second), 42, true);
            total += g.value().second;
        }
        linha(QString(53, QLatin1Char('-')));
        linha(QStringLiteral("                             TOTAL GERAL: ") + FFRlVendasECFPer("#######0.00", total));
        linha(QString());
        linha(QString());
    }
    if (CkProdutos->isChecked()) {
        struct TProd {
            QString Descricao;
            double Qtd = 0, Desc = 0, Total = 0;
        };
        QMap<QString, TProd> produtos;
        for (const TItemEcf& i : itens) {
            TProd& p = produtos[i.CodProd];
            p.Descricao = i.Descricao;
            p.Qtd += i.Quantidade;
            p.Desc += i.Desconto;
            p.Total += i.Total;
        }
        linha(QStringLiteral("RESUMO POR PRODUTOS"));
        linha(QString(83, QLatin1Char('-')));
        linha(QStringLiteral("PRODUTO                                  QUANTIDADE     DESCONTO   VALOR DAS VENDAS"));
        linha(QString(83, QLatin1Char('-')));
        double total = 0;
        for (auto p = produtos.cbegin(); p != produtos.cend(); ++p) {
            if (DevePararLinha())
                return;
            linha(FAjustaEsquerda((p.key() + QStringLiteral("  ") + p.value().Descricao).left(38), 38) +
                  QStringLiteral("  ") + FFRlVendasECFPer("######0.000", p.value().Qtd) + QStringLiteral("  ") +
                  FFRlVendasECFPer("#######0.00", p.value().Desc) + QString(8, QLatin1Char(' ')) + FFRlVendasECFPer("#######0.00", p.value().Total));
            total += p.value().Total;
        }
        linha(QString(83, QLatin1Char('-')));
        linha(QString(59, QLatin1Char(' ')) + QStringLiteral("TOTAL GERAL: ") + FFRlVendasECFPer("#######0.00", total));
        linha(QString());
        linha(QString());
    }
    s.NovaPagina();
    FinalizaSaida();
}
