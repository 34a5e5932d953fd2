/*
 * Runs the CEP filter: the typed street, district, city, state and postal code go as filters to
 * TConsultasFiltroCep on the connection Principal finds, and the rows it returns fill GridCep in
 * the order checked in RgOrdem. m_aberta records that a search has filled the grid. Only after
 * that does a change of order rerun the search, and only then can a double click or Enter on the
 * grid accept. On acceptance the current row becomes an REndereco in upper case, with a city code
 * looked up from its city and state. PSelecionaCep hands that address back, and the accepted
 * signal also stores it as properties.
 */
#include "registers/customers/FiltroCep.h"

#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/ui/DeclaraMembros.h"
#include "core/ui/GrupoRadio.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The titles of the grid's columns.
const QStringList kTitulos = {QStringLiteral("RUA"), QStringLiteral("BAIRRO"), QStringLiteral("CIDADE"),
                              QStringLiteral("UF"), QStringLiteral("CEP")};

using FC = TFFiltroCep;
using TItemCep = TItemMembro<TFFiltroCep>;

// The address typed: labels to the left, letters turned to upper case.
const TItemCep kEnderecoCep[] = {
    {{TDefCampo("Rua:", "EdtRua").Tamanho(50).Maiusculas(), {0, 0}}, &FC::EdtRua},
    {{TDefCampo("Bairro:", "EdtBairro").Tamanho(40).Maiusculas(), {1, 0}}, &FC::EdtBairro},
    {{TDefCampo("Cidade:", "EdtCidade").Tamanho(40).Maiusculas(), {2, 0}}, &FC::EdtCidade},
    {{TDefCampo("Estado:", "EdtEstado").Tamanho(2).Maiusculas(), {3, 0}}, &FC::EdtEstado},
    {{TDefCampo("Cep:", "EdtCep").Tamanho(8).Maiusculas(), {4, 0}}, &FC::EdtCep},
    {{TDefRotulo("LblDicaCep", "(Sem Dígito). Ex.: 32210161").Oculto(), {4, 2}}, &FC::LblDicaCep},
};
const TItemCep kBotoesCep[] = {
    {{TDefBotao("&Ok", "BtOk"), {0, 1}}, &FC::BtOk},
    {{TDefBotao("&Limpar", "BtLimpar"), {0, 2}}, &FC::BtLimpar},
};

// The connection every query of the filter runs on, looked up by name each time Consultas is
// called.
TConexao* Principal() { return FLocalizaConexao(QStringLiteral("ZeZidivud")); }

} // namespace

TFFiltroCep::TFFiltroCep(QWidget* pai) : QDialog(pai)
{
    setObjectName(QStringLiteral("FFiltroCep"));
    // Screens that open the filter by class name read the chosen address
    // from these properties.
    connect(this, &QDialog::accepted, this, [this] {
        // Escolhido reads the grid's current row, so the properties hold empty texts when no row
        // is current.
        const REndereco e = Escolhido();
        for (const auto& [nome, valor] : {std::pair("Rua", e.Rua), std::pair("Bairro", e.Bairro),
                                          std::pair("CodCidade", e.CodCidade), std::pair("Estado", e.Estado),
                                          std::pair("Cep", e.Cep)})
            setProperty(nome, valor);
    });
    setWindowTitle(QStringLiteral("Filtro de CEP"));
    auto* l = new QVBoxLayout(this);
    TDeclaraPagina campos(new QWidget(this));
    l->addWidget(DeclaraMembros(this, campos, kEnderecoCep));
    // The state starts as MG and stays there: Limpa clears only the other four fields.
    EdtEstado->setText(QStringLiteral("MG"));
    // eventFilter shows LblDicaCep only while the CEP field has the focus.
    EdtCep->installEventFilter(this);

    l->addWidget(CriaGrupoRadio(QStringLiteral("RgOrdem"), QStringLiteral("Ordenar por"),
                                {QStringLiteral("Rua"), QStringLiteral("Bairro"), QStringLiteral("Cidade"),
                                 QStringLiteral("Estado"), QStringLiteral("CEP")},
                                this, m_ordem));
    // The search starts ordered by Rua (id 0); a click on another order searches again only when
    // m_aberta is set.
    EscolheRadio(m_ordem, 0);
    connect(m_ordem, &QButtonGroup::idClicked, this, [this] {
        if (m_aberta)
            Pesquisa();
    });

    TDeclaraPagina botoes(new QWidget(this));
    // The stretch in column 0 takes the spare width, so the buttons at columns 1 and 2 sit at the
    // right.
    botoes.grade->setColumnStretch(0, 1);
    l->addWidget(DeclaraMembros(this, botoes, kBotoesCep));
    connect(BtOk, &QPushButton::clicked, this, &TFFiltroCep::Pesquisa);
    connect(BtLimpar, &QPushButton::clicked, this, &TFFiltroCep::Limpa);

    GridCep = TDeclaraPagina::CriaGrade(TDefGrade(QStringLiteral("GridCep"), kTitulos), this);
    GridCep->verticalHeader()->hide();
    l->addWidget(GridCep);
    connect(GridCep, &QTableWidget::cellDoubleClicked, this, [this] { Escolhe(); });
    resize(640, 480);
}

bool TFFiltroCep::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == EdtCep && (evento->type() == QEvent::FocusIn || evento->type() == QEvent::FocusOut))
        LblDicaCep->setVisible(evento->type() == QEvent::FocusIn);
    return QDialog::eventFilter(objeto, evento);
}

void TFFiltroCep::Pesquisa()
{
    // The second text of each pair is the filter's name as the query receives it; the district
    // goes as Bairro1.
    const QList<QPair<QLineEdit*, const char*>> campos = {
        {EdtRua, "Rua"}, {EdtBairro, "Bairro1"}, {EdtCidade, "Cidade"}, {EdtEstado, "UF"}, {EdtCep, "CEP"}};
    QList<QPair<QString, QString>> filtros;
    for (const auto& f : campos)
        filtros.append({QString::fromLatin1(f.second), f.first->text()});
    // checkedId is -1 when no button is checked, and qMax turns that into 0 (Rua); with CEP
    // checked it is 4.
    const QList<QStringList> linhas = Consultas().Pesquisa(filtros, qMax(0, m_ordem->checkedId()));
    GridCep->setRowCount(0);
    for (const QStringList& valores : linhas) {
        const int linha = GridCep->rowCount();
        GridCep->insertRow(linha);
        // Five columns as in kTitulos; value() gives an empty text when a row has fewer values, so
        // a short row leaves blank cells.
        for (int c = 0; c < 5; ++c)
            GridCep->setItem(linha, c, new QTableWidgetItem(valores.value(c)));
    }
    // Set even when nothing is found, so a later change of order still reruns the search.
    m_aberta = true;
    if (GridCep->rowCount() > 0)
        GridCep->setCurrentCell(0, 0);
    // With the focus on the grid, Enter goes to Escolhe through keyPressEvent.
    GridCep->setFocus();
}

void TFFiltroCep::Limpa()
{
    for (QLineEdit* e : {EdtRua, EdtBairro, EdtCidade, EdtCep})
        e->clear();
    GridCep->setRowCount(0);
    m_aberta = false;
}

void TFFiltroCep::Escolhe()
{
    // Accepts only when a search filled the grid and a row is current; otherwise the double click
    // or Enter does nothing.
    if (m_aberta && GridCep->rowCount() > 0 && GridCep->currentRow() >= 0)
        accept();
}

void TFFiltroCep::keyPressEvent(QKeyEvent* evento)
{
    switch (evento->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter never reaches QDialog: on the grid it picks the row, on a button it clicks it, and
        // elsewhere it moves to the next field.
        if (focusWidget() == GridCep)
            Escolhe();
        else if (qobject_cast<QPushButton*>(focusWidget()))
            qobject_cast<QPushButton*>(focusWidget())->click();
        else
            focusNextChild();
        return;
    case Qt::Key_Up:
        // Up steps back a field outside the grid; inside the grid it goes on to the base handler.
        if (focusWidget() != GridCep) {
            focusPreviousChild();
            return;
        }
        break;
    case Qt::Key_Escape:
        // Escape closes only when the four cleared fields are empty; otherwise it clears them
        // first, so a filled filter takes two presses to leave.
        if (EdtRua->text().isEmpty() && EdtBairro->text().isEmpty() && EdtCidade->text().isEmpty()
            && EdtCep->text().isEmpty())
            reject();
        else
            Limpa();
        return;
    default:
        break;
    }
    QDialog::keyPressEvent(evento);
}

QString TFFiltroCep::FCodCidadeCep(const QString& cidade, const QString& uf) const
{
    return Consultas().CodCidade(cidade, uf);
}

TConsultasFiltroCep TFFiltroCep::Consultas() const { return TConsultasFiltroCep(Principal()); }

void TFFiltroCep::PSelecionaCep(REndereco& endereco)
{
    // Emptied first, so a cancelled dialog returns an empty address.
    endereco = REndereco();
    if (ExecutaDialogo(this) != QDialog::Accepted)
        return;
    endereco = Escolhido();
}

REndereco TFFiltroCep::Escolhido() const
{
    REndereco endereco;
    const int linha = GridCep->currentRow();
    if (linha < 0)
        return endereco;
    auto texto = [&](int c) { return GridCep->item(linha, c)->text().toUpper(); };
    endereco.Rua = texto(0);
    endereco.Bairro = texto(1);
    // Each call runs a query for the city code of the row's city and state.
    endereco.CodCidade = FCodCidadeCep(texto(2), texto(3));
    endereco.Estado = texto(3);
    endereco.Cep = texto(4);
    return endereco;
}
