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
#include "reports/management/station/RelatorioVendasECFPer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QTime>
#include <algorithm>

namespace {

bool HoraVazia(const QLineEdit* e) { return QString(e->text()).remove(QLatin1Char(':')).trimmed().isEmpty(); }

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

TOpcoesVendasECFPer TFRlVendasECFPer::Opcoes() const
{
    TOpcoesVendasECFPer o;
    o.Filtro.DataIni = DataIni->DataValor();
    o.Filtro.DataFim = DataFim->DataValor();
    o.Filtro.PorHoras = PorHoras();
    o.Filtro.HoraIni = HoraIni->text();
    o.Filtro.HoraFim = HoraFim->text();
    o.Filtro.Turno = CodTurno->text();
    o.Filtro.Grupo = CodGrupo->text();
    o.Grupos = CkGrupos->isChecked();
    o.Produtos = CkProdutos->isChecked();
    o.ApenasResumo = CkApenasResumo->isChecked();
    return o;
}

void TFRlVendasECFPer::PImprime() { TRelatorioVendasECFPer(*this, Opcoes()).PImprime(); }
