// Contacts of the customer register (page "Contatos") and the panel of the
// payment terms and forms the customer may use.
#include "registers/customers/Cliente.h"

#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/QueryBdeDbExpress.h"
#include "registers/customers/ClienteGravacao.h"
#include "registers/customers/GradesCliente.h"
#include "core/ui/DeclaraMembros.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QAbstractItemDelegate>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// A cell that has no item reads as an empty string.
QString CelulaClienteContatos(const QTableWidget* g, int l, int c)
{
    const QTableWidgetItem* it = g->item(l, c);
    return it ? it->text().trimmed() : QString();
}

} // namespace

TContatosCliente TFCadClie::ContatosTela() const
{
    TContatosCliente r;
    for (int l = 0; l < GridContatos->rowCount(); ++l) {
        TContatoCliente c;
        c.Contato = CelulaClienteContatos(GridContatos, l, 0);
        // Rows with an empty name are skipped, so the blank row always kept at the end is never
        // saved.
        if (c.Contato.isEmpty())
            continue;
        c.Telefone = CelulaClienteContatos(GridContatos, l, 1);
        c.EMail = CelulaClienteContatos(GridContatos, l, 2);
        c.Departamento = CelulaClienteContatos(GridContatos, l, 3);
        c.Fax = CelulaClienteContatos(GridContatos, l, 4);
        // The NF-e column is read only when electronic documents are used. A "*" becomes "S" and
        // anything else becomes "N".
        if (UsaDocumentoEletronico)
            c.EnviarNfe = CelulaClienteContatos(GridContatos, l, 5) == QLatin1String("*") ? QStringLiteral("S") : QStringLiteral("N");
        r << c;
    }
    return r;
}

void TFCadClie::PMostraDadosContatos()
{
    // The sixth column holds the NF-e send flag, shown as "*".
    const int colunas = UsaDocumentoEletronico ? 6 : 5;
    GridContatos->clearContents();
    GridContatos->setColumnCount(colunas);
    // The grid starts with one row. Each contact fills the last row and then adds one, so a blank
    // row always stays at the end. For example, two contacts fill rows 0 and 1 and leave row 2
    // empty.
    GridContatos->setRowCount(1);
    for (const TContatoCliente& contato : TConsultasSatelitesCliente(Conexao()).Contatos(CodCliente->text().trimmed())) {
        const int l = GridContatos->rowCount() - 1;
        int c = 0;
        for (const QString& texto : {contato.Contato, contato.Telefone, contato.EMail, contato.Departamento, contato.Fax})
            GridContatos->setItem(l, c++, new QTableWidgetItem(texto));
        if (UsaDocumentoEletronico)
            GridContatos->setItem(l, 5, new QTableWidgetItem(contato.EnviarNfe == QLatin1String("S")
                                                                 ? QStringLiteral("*")
                                                                 : QString()));
        GridContatos->setRowCount(l + 2);
    }
}

bool TFCadClie::TeclaContatos(QKeyEvent* e)
{
    const int linha = GridContatos->currentRow();
    // With no current row, the key is passed on.
    if (linha < 0)
        return false;
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // The cell being typed is committed first.
        FConfirmaCelula(GridContatos, ControleDaTecla());
        // The contact's name is required before Enter moves on from the row.
        if (CelulaClienteContatos(GridContatos, linha, 0).isEmpty()) {
            MsgAviso(QStringLiteral("O nome do contato não pode ficar em branco."));
            GridContatos->setCurrentCell(linha, 0);
            return true;
        }
        const int ultimaColuna = GridContatos->columnCount() - 1;
        const int coluna = GridContatos->currentColumn();
        // Enter moves one column right but never into the NF-e column. With six columns,
        // ultimaColuna is 5, so Enter in column 4 goes on to the next line instead.
        if (coluna < ultimaColuna && !(UsaDocumentoEletronico && coluna + 1 == 5)) {
            GridContatos->setCurrentCell(linha, coluna + 1);
            return true;
        }
        const int ultima = GridContatos->rowCount() - 1;
        // A new blank row is added only when the last row already has a name. Focus then goes to
        // column 0 of the last row.
        if (!CelulaClienteContatos(GridContatos, ultima, 0).isEmpty())
            GridContatos->setRowCount(ultima + 2);
        GridContatos->setCurrentCell(GridContatos->rowCount() - 1, 0);
        return true;
    }
    if (e->key() == Qt::Key_Delete) {
        const QString nivel = NivelForm();
        // Levels "1" and "2" swallow Delete without removing anything.
        if (nivel == QLatin1String("1") || nivel == QLatin1String("2"))
            return true;
        if (!MsgPergunta(QStringLiteral("Deseja excluir este contato?"), QStringLiteral("Confirmação")))
            return true;
        GridContatos->removeRow(linha);
        // After a removal, a blank row is added back at the end if none is left.
        if (GridContatos->rowCount() == 0 || !CelulaClienteContatos(GridContatos, GridContatos->rowCount() - 1, 0).isEmpty())
            GridContatos->setRowCount(GridContatos->rowCount() + 1);
        return true;
    }
    return false;
}

// ---- Payment terms and forms --------------------------------------------------

namespace {

// The panel's lists side by side, its buttons below them.
const TItemMembro<TFCadClie> kBotoesPrazoForma[] = {
    {{TDefBotao("Con&firmar", "BtConfirmarPrazo"), {1, 0, 1, 2}}, &TFCadClie::BtConfirmarPrazo},
    {{TDefBotao("Li&mpar", "BtLimparPrazo"), {1, 2, 1, 2}}, &TFCadClie::BtLimparPrazo},
    {{TDefBotao("C&ancelar", "BtCancelarPrazo"), {1, 4, 1, 2}}},
};

} // namespace

void TFCadClie::CriaPainelPrazoForma()
{
    // The panel is a hidden child of Complet with a fixed position, and it is raised over the page
    // when opened.
    GbPrazoForma = new QGroupBox(QStringLiteral("Inclusão de Prazos e Formas de Pagamento"), Complet);
    GbPrazoForma->setObjectName(QStringLiteral("GbPrazoForma"));
    GbPrazoForma->setProperty(PropriedadeTag, 99);
    TDeclaraPagina painel(GbPrazoForma);
    CheckListPr = new QListWidget(GbPrazoForma);
    CheckListPr->setObjectName(QStringLiteral("CheckListPr"));
    painel.Em(CheckListPr, {0, 0, 1, 3});
    CheckListFr = new QListWidget(GbPrazoForma);
    CheckListFr->setObjectName(QStringLiteral("CheckListFr"));
    painel.Em(CheckListFr, {0, 3, 1, 3});
    DeclaraMembros(this, painel, kBotoesPrazoForma);
    GbPrazoForma->hide();
    GbPrazoForma->setGeometry(88, 46, 294, 153);

    // m_ajustandoListas stops this handler from reacting to its own setCheckState calls and to the
    // bulk changes made in AbrePainelPrazoForma and by the Limpar button.
    auto limite = [this](QListWidget* lista, int maximo) {
        connect(lista, &QListWidget::itemChanged, this, [this, lista, maximo](QListWidgetItem* item) {
            if (m_ajustandoListas)
                return;
            m_ajustandoListas = true;
            // In Consulta and Pesquisa the user's toggle is reversed, so the ticks cannot change.
            if (Opcao == TOpcao::Consulta || Opcao == TOpcao::Pesquisa) {
                // Read-only in consultation: the tick is undone.
                item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
            } else if (item->checkState() == Qt::Checked) {
                int marcados = 0;
                for (int i = 0; i < lista->count(); ++i)
                    marcados += lista->item(i)->checkState() == Qt::Checked;
                // For example, ticking an 11th term gives a count of 11, which is more than 10, so
                // that tick is undone.
                if (marcados > maximo) {
                    MsgAlerta(QStringLiteral("O número máximo de seleções foi excedido. Selecione até 10 prazos e até 13 formas."));
                    item->setCheckState(Qt::Unchecked);
                }
            }
            m_ajustandoListas = false;
        });
    };
    limite(CheckListPr, 10);
    limite(CheckListFr, 13);
    connect(BtConfirmarPrazo, &QPushButton::clicked, this, [this] {
        // Joins the first n characters of each ticked item with a trailing "/". For example,
        // ticked terms whose text starts with "001" and "015" give "001/015/".
        auto junta = [](QListWidget* l, int n) {
            QString r;
            for (int i = 0; i < l->count(); ++i)
                if (l->item(i)->checkState() == Qt::Checked)
                    r += l->item(i)->text().left(n) + QLatin1Char('/');
            return r;
        };
        PrazosLiberados = junta(CheckListPr, 3);
        FormasLiberadas = junta(CheckListFr, 2);
        GbPrazoForma->hide();
    });
    connect(BtLimparPrazo, &QPushButton::clicked, this, [this] {
        m_ajustandoListas = true;
        for (QListWidget* l : {CheckListPr, CheckListFr})
            for (int i = 0; i < l->count(); ++i)
                l->item(i)->setCheckState(Qt::Unchecked);
        m_ajustandoListas = false;
    });
    // Cancel only hides the panel. PrazosLiberados and FormasLiberadas keep their last confirmed
    // values.
    connect(GbPrazoForma->findChild<QPushButton*>(QStringLiteral("BtCancelarPrazo")), &QPushButton::clicked, GbPrazoForma,
            &QWidget::hide);
}

void TFCadClie::AbrePainelPrazoForma()
{
    // If the panel is already open, nothing is reloaded, so ticks that have not been confirmed are
    // kept.
    if (GbPrazoForma->isVisible())
        return;
    m_ajustandoListas = true;
    auto enche = [](QListWidget* lista, const QList<QPair<QString, QString>>& itens, const QString& marcados) {
        lista->clear();
        for (const auto& [cod, descricao] : itens) {
            auto* it = new QListWidgetItem(cod + QStringLiteral(" - ") + descricao, lista);
            it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
            // An item is ticked when its code is one of the "/"-separated parts of the saved
            // string. The empty part after the final "/" matches no code.
            it->setCheckState(marcados.split(QLatin1Char('/')).contains(cod) ? Qt::Checked : Qt::Unchecked);
        }
    };
    const TConsultasSatelitesCliente consultas(Conexao());
    enche(CheckListPr, consultas.Prazos(), PrazosLiberados);
    enche(CheckListFr, consultas.FormasPagamento(), FormasLiberadas);
    m_ajustandoListas = false;
    // In Consulta and Pesquisa the lists can be opened but not confirmed or cleared.
    const bool edita = Opcao != TOpcao::Consulta && Opcao != TOpcao::Pesquisa;
    BtConfirmarPrazo->setEnabled(edita);
    BtLimparPrazo->setEnabled(edita);
    GbPrazoForma->raise();
    GbPrazoForma->show();
    CheckListPr->setFocus();
}
