/*
 * Runs the customer register's search mode. OpcaoPesquisa swaps the pages for the search line and
 * grid. Pesquisa builds and opens the filtered statement into m_consulta and binds it to
 * GridCliente. Voltacons reads the code of the chosen row and opens that customer, while Voltar
 * leaves without choosing one. MostraPesquisa switches between the two views and always drops the
 * grid's dataset and m_consulta, so rows never outlive a change of view. Navega moves to the
 * neighbouring customer of the one on screen, independently of the grid.
 */
#include "registers/customers/ClientePesquisa.h"

#include "core/db/Conexao.h"
#include "core/db/QueryBdeDbExpress.h"

// ---- The register's search grid and browsing ------------------------------

#include "core/Mensagens.h"
#include "core/db/Query.h"
#include "core/pesquisa/ConfPesquisa.h"
#include "core/pesquisa/ConfigVendas.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include <QPointer>
#include "core/db/DataSetModel.h"
#include "core/ui/Componentes.h"
#include "core/ui/FuncoesGrade.h"
#include "registers/customers/Cliente.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

void TFCadClie::OpcaoPesquisa()
{
    Painel0->setText(QStringLiteral("Pesquisa"));
    TabelaPesquisa() = QStringLiteral("CLIENTE");
    // Built here so a later Pesquisa starts from the configured search columns. PesquisaClick
    // rebuilds it after the columns change.
    SqlPesquisaBase = MontaSqlColunasPesquisa(Conexao(), QStringLiteral("CLIENTE"), QStringLiteral("CLIENTE"));
    MostraPesquisa(true);
    PainelBotoes()->findChild<QPushButton*>(QStringLiteral("BtVoltar"))->setEnabled(true);
    // Marks that the customer shown next comes from the grid. Voltar and a Voltacons that opens
    // nothing clear it again.
    VeioDaPesquisa = true;
    EdtPesquisa->clear();
    EdtPesquisa->setFocus();
}

// "Configurar Pesquisa": the search columns of the customers, for the
// master users only.
void TFCadClie::PesquisaClick()
{
    // The name is trimmed and upper-cased before the comparison, so " admin " is accepted as
    // ADMIN.
    const QString usuario = LoginContext().Usuario.trimmed().toUpper();
    if (usuario != QLatin1String("MESTRE") && usuario != QLatin1String("ADMIN")) {
        MsgAlerta(QStringLiteral("Você não tem acesso a configuração dos campos de pesquisa."));
    } else {
        TabelaPesquisa() = QStringLiteral("CLIENTE");
        QPointer<TFConfPesq> dialogo = new TFConfPesq(this);
        dialogo->ExecutaModal();
        // The QPointer becomes null if the dialog deleted itself while modal, and deleting a null
        // pointer does nothing.
        delete dialogo.data();
        // The grid is detached before its query is dropped, because the query is destroyed by
        // reset. The base statement is then rebuilt from the columns the dialog may have changed.
        GridCliente->DefineDataSet(nullptr);
        m_consulta.reset();
        SqlPesquisaBase = MontaSqlColunasPesquisa(Conexao(), QStringLiteral("CLIENTE"), QStringLiteral("CLIENTE"));
    }
    if (EdtPesquisa->isVisible() && EdtPesquisa->isEnabled())
        EdtPesquisa->setFocus();
}

void TFCadClie::Pesquisa()
{
    const QString texto = EdtPesquisa->text().trimmed();
    try {
        auto q = std::make_unique<TQuery>();
        q->SetConnection(Conexao());
        TQueryBdeDbExpress montagem(Conexao());
        PMontaPesquisaCliente(montagem, SqlPesquisaBase, TTipoFiltroCliente(cbTipoFiltro->currentIndex()), texto);
        q->SQL().SetText(montagem.SQL().Text());
        // PTexto is set only when text was typed, with the value PMontaPesquisaCliente put on its
        // own statement. An empty text leaves the copied statement's parameters untouched.
        if (!texto.isEmpty())
            q->ParamByName(QStringLiteral("PTexto")).SetValue(montagem.ParamByName(QStringLiteral("PTexto")).Value());
        q->Open();
        // m_consulta is replaced only after Open succeeds. A failing Open throws before this line,
        // leaving the previous query and grid as they were.
        m_consulta = std::move(q);
        GridCliente->DefineDataSet(m_consulta.get());
        // The column layout is applied after binding, so it works on the new dataset's fields.
        MontaColunasPesquisa(Conexao(), QStringLiteral("CLIENTE"), *GridCliente);
        if (m_consulta->IsEmpty()) {
            MsgAlerta(QStringLiteral("Não existem clientes cadastrados com esses dados."));
            EdtPesquisa->clear();
            EdtPesquisa->setFocus();
            return;
        }
        PAjustaColunasData(*GridCliente);
        GridCliente->setFocus();
        GridCliente->selectRow(0);
        Dica(QStringLiteral("Pressione <Enter> ou clique duas vezes para consultar os dados.     <ESC> Volta"));
    } catch (const std::exception&) {
        MsgErro(QStringLiteral("Erro na pesquisa de clientes."), QStringLiteral("Erro"));
        EdtPesquisa->clear();
        EdtPesquisa->setFocus();
    }
}

void TFCadClie::Voltacons()
{
    QString codigo;
    if (m_consulta && !m_consulta->IsEmpty()) {
        // The grid row is reached by walking the query from its first record. Row 3, for example,
        // takes three Next calls. With no current index, the first record is used.
        const int linha = GridCliente->currentIndex().isValid() ? GridCliente->currentIndex().row() : 0;
        m_consulta->First();
        for (int i = 0; i < linha && !m_consulta->Eof(); ++i)
            m_consulta->Next();
        // The code is cut to 8 characters before it reaches AbreCliente.
        codigo = m_consulta->FieldByName(QStringLiteral("CODCLIENTE")).AsString().left(8);
    }
    MostraPesquisa(false);
    BtFichaCadastral->setVisible(m_paratlm.value(QStringLiteral("EXIBEFICHACADASTRALCLIENTE")).toString() == QLatin1String("S"));
    Dica(QString());
    Opcao = TOpcao::Pesquisa;
    // With no row, or a code AbreCliente cannot open, the form goes back to no option instead of
    // showing data.
    if (codigo.isEmpty() || !AbreCliente(codigo)) {
        Painel0->clear();
        VeioDaPesquisa = false;
        Opcao = TOpcao::Nenhuma;
        HabilitaOpcao();
        return;
    }
    // Cleared before PMostraDados here, whereas Navega sets it to the neighbour's code.
    CodClienteExibir.clear();
    PMostraDados();
    MostraPagina(DadInic);
    EstadoEscolhido(false);
}

void TFCadClie::Voltar()
{
    VeioDaPesquisa = false;
    MostraPesquisa(false);
    Ativa();
    Painel0->clear();
    Painel1->clear();
    Opcao = TOpcao::Nenhuma;
    HabilitaOpcao();
}

// The search line and grid in place of the pages, with the Voltar button
// alone (or the pages back with every button but Voltar); no rows kept.
void TFCadClie::MostraPesquisa(bool mostra)
{
    // The dataset is detached first because reset destroys the query the grid points at.
    GridCliente->DefineDataSet(nullptr);
    m_consulta.reset();
    for (QWidget* w : std::initializer_list<QWidget*>{LbPesquisa, cbTipoFiltro, EdtPesquisa, BtLocalizar, GridCliente})
        w->setVisible(mostra);
    PageCliente->setVisible(!mostra);
    for (QPushButton* b : PainelBotoes()->findChildren<QPushButton*>())
        b->setVisible((b->objectName() == QLatin1String("BtVoltar")) == mostra);
}

void TFCadClie::Navega(bool proximo)
{
    // The neighbour is found from the code and name on screen, with whether the form is in
    // Consulta. An empty result means there is none in that direction.
    const QString codigo = FClienteVizinho(Conexao(), proximo, Opcao == TOpcao::Consulta, CodCliente->text().trimmed(),
                                           Nome->text().trimmed());
    if (codigo.isEmpty()) {
        MsgAviso(proximo ? QStringLiteral("Próximo cliente não encontrado.") : QStringLiteral("Cliente anterior não encontrado."));
        return;
    }
    CodClienteExibir = codigo;
    PMostraDados();
    // The history is reloaded only when its page is the one showing.
    if (PageCliente->currentWidget() == Historico)
        PMostraHistorico();
}

void TFCadClie::RegistroAnterior() { Navega(false); }
void TFCadClie::ProximoRegistro() { Navega(true); }
