// The supplier's satellites on the register: contacts, product lines and
// the accounting account per branch.
#include "registers/suppliers/FCdForne.h"
#include "registers/suppliers/FCdForneComum.h"

#include "core/ui/AvisoExclusao.h"
#include "core/Escritores.h"
#include "core/FuncoesDocumento.h"
#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/DataSet.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"
#include "core/db/DataSetModel.h"
#include "core/ui/AbreTela.h"
#include "core/ui/Componentes.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/DeclaraPagina.h"
#include "core/ui/DicaCampo.h"
#include "core/ui/MascaraEdit.h"
#include "core/ui/FrmBasico.h"
#include "registers/suppliers/CadTipFor.h"
#include "registers/suppliers/CamposCidade.h"
#include "registers/suppliers/CamposDeclarados.h"
#include "registers/suppliers/CodigoFornecedor.h"
#include "registers/suppliers/ConsultasFornecedor.h"
#include "registers/suppliers/FiltroFo.h"
#include "registers/suppliers/HistoricoFornecedor.h"
#include "registers/suppliers/ImportCliente.h"
#include "registers/suppliers/RegrasFornecedor.h"
#include "core/pesquisa/ConfPesquisa.h"
#include "core/pesquisa/ConfigVendas.h"
#include "core/pesquisa/Pesquisas.h"
#include <QAction>
#include <QBoxLayout>
#include <QPointer>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using forne::kAlerta;
using forne::kInformacao;
using forne::kConfirmacao;

using namespace forne::contatos;

// ---------------------------------------------------------------- contacts

void TFCdForne::LimpaContatos()
{
    // The m_preenchendo flag is raised while the grid is rewritten by code and lowered before
    // returning, so that anything reading it can tell these changes apart from the user's typing.
    m_preenchendo = true;
    GridContatos->clearContents();
    // A single empty row is kept so the grid always offers a blank line for a new contact.
    // PCarregaContatos writes into that row and then appends the next blank one.
    GridContatos->setRowCount(1);
    m_preenchendo = false;
}

void TFCdForne::AcrescentaLinhaContato()
{
    GridContatos->setRowCount(GridContatos->rowCount() + 1);
}

void TFCdForne::PCarregaContatos(const QString& codigo)
{
    LimpaContatos();
    // Each returned row is read for five values, in the order of ColunaContato, so every row must
    // hold at least five entries.
    const QVector<QStringList> contatos = TConsultasFornecedor(Banco()).FContatos(codigo);
    m_preenchendo = true;
    for (const QStringList& contato : contatos) {
        // Each contact fills the current last (blank) row, then a new blank row is added. For
        // example, two contacts fill rows 0 and 1 and leave row 2 empty, three rows in all.
        const int r = GridContatos->rowCount() - 1;
        for (int c = 0; c < 5; ++c)
            GridContatos->setItem(r, c, new QTableWidgetItem(contato[c]));
        AcrescentaLinhaContato();
    }
    m_preenchendo = false;
}

void TFCdForne::PGravaContatos(const QString& codigo)
{
    auto celula = [this](int r, int c) {
        QTableWidgetItem* i = GridContatos->item(r, c);
        return i ? i->text().trimmed() : QString();
    };
    QVector<QStringList> contatos;
    // Rows whose trimmed name is empty are skipped, including the trailing blank row and rows that
    // have a phone or email but no name. Cells with no item count as empty text.
    for (int r = 0; r < GridContatos->rowCount(); ++r)
        if (!celula(r, ccNome).isEmpty())
            contatos << QStringList{celula(r, ccNome), celula(r, ccTelefone), celula(r, ccEmail),
                                    celula(r, ccDepartamento), celula(r, ccFax)};
    // The whole list of named rows is handed over in one call, in grid order.
    TConsultasFornecedor(Banco()).GravaContatos(codigo, contatos);
}

// ---------------------------------------------------------------- lines

void TFCdForne::PCarregaLinhas()
{
    // The list is rebuilt from scratch with every line unchecked; PMostraLinhas sets the checks
    // afterwards.
    clbLinhas->clear();
    for (const auto& [codigo, descricao] : TConsultasFornecedor(Banco()).FLinhas()) {
        // The code is kept whole in the item; it is shown with three digits at least.
        auto* item = new QListWidgetItem(QString::number(codigo).rightJustified(3, QLatin1Char('0')) + QStringLiteral(" - ")
                                             + descricao,
                                         clbLinhas);
        // The integer code is kept in UserRole, and showing and saving use it rather than the
        // padded text. For example, code 7 shows as "007 - …", while 1234 shows as "1234 - …",
        // since rightJustified pads but does not cut.
        item->setData(Qt::UserRole, codigo);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

void TFCdForne::PMostraLinhas(const QString& codigo)
{
    const QList<int> linhas = TConsultasFornecedor(Banco()).FLinhasDoFornecedor(codigo);
    // Every item is set explicitly, checked when its code is among the supplier's lines and
    // unchecked otherwise, so checks from a previously shown supplier never remain. Codes absent
    // from the loaded list are ignored.
    for (int i = 0; i < clbLinhas->count(); ++i)
        clbLinhas->item(i)->setCheckState(linhas.contains(clbLinhas->item(i)->data(Qt::UserRole).toInt()) ? Qt::Checked
                                                                                                          : Qt::Unchecked);
}

void TFCdForne::PGravaLinhas(const QString& codigo)
{
    // Only checked items are collected, by their stored code. An empty list is still passed on.
    QList<int> linhas;
    for (int i = 0; i < clbLinhas->count(); ++i)
        if (clbLinhas->item(i)->checkState() == Qt::Checked)
            linhas << clbLinhas->item(i)->data(Qt::UserRole).toInt();
    TConsultasFornecedor(Banco()).GravaLinhas(codigo, linhas);
}

// ---------------------------------------------------------------- accounts per branch

void TFCdForne::CarregaContas(const QString& codigo)
{
    m_preenchendo = true;
    // The grid is rebuilt with column 0 the branch, column 1 the account and column 2 the
    // description. Only column 1 stays editable.
    GridContas->setRowCount(0);
    for (const TContaFilialFornecedor& l : TConsultasFornecedor(Banco()).FContasDasFiliais(codigo)) {
        const int r = GridContas->rowCount();
        GridContas->insertRow(r);
        auto* filial = new QTableWidgetItem(l.Filial);
        filial->setFlags(filial->flags() & ~Qt::ItemIsEditable);
        GridContas->setItem(r, 0, filial);
        GridContas->setItem(r, 1, new QTableWidgetItem(l.Conta));
        auto* descricao = new QTableWidgetItem(l.Descricao);
        descricao->setFlags(descricao->flags() & ~Qt::ItemIsEditable);
        GridContas->setItem(r, 2, descricao);
        // A row of the logged-in company that has an account copies it into ContaRedu, so the
        // single field mirrors that branch's entry.
        if (l.Empresa == LoginContext().CodEmpresa && !l.Conta.isEmpty())
            ContaRedu->setText(l.Conta);
    }
    m_preenchendo = false;
}

void TFCdForne::btListarContasClick()
{
    // An empty grid is first loaded with an empty supplier code.
    if (GridContas->rowCount() == 0)
        CarregaContas(QString());
    const bool edita = Opcao == TOpcao::Inclusao || Opcao == TOpcao::Alteracao;
    // During Inclusão an account already typed in ContaRedu is copied to each row whose branch
    // text begins with the login's company code. For example, "01 …" matches CodEmpresa "01". The
    // account's description is copied with it.
    if (Opcao == TOpcao::Inclusao && !ContaRedu->text().trimmed().isEmpty()) {
        m_preenchendo = true;
        for (int r = 0; r < GridContas->rowCount(); ++r)
            if (GridContas->item(r, 0)->text().left(2) == LoginContext().CodEmpresa) {
                GridContas->item(r, 1)->setText(ContaRedu->text().trimmed());
                GridContas->item(r, 2)->setText(DescricaoConta(ContaRedu->text()));
            }
        m_preenchendo = false;
    }
    // Editing and the clear button are available only in Inclusão and Alteração; in every other
    // mode the grid is read-only.
    GridContas->setEditTriggers(edita ? QAbstractItemView::AllEditTriggers : QAbstractItemView::NoEditTriggers);
    BtLimparLista->setEnabled(edita);
    gbContas->show();
    BtListarContas->hide();
    GridContas->setCurrentCell(0, 1);
    Foca(GridContas);
}

void TFCdForne::MostraListaContas()
{
    // The pick list opens only while editing and only when a grid row is current, since
    // EscolheListaContas writes into that row.
    if ((Opcao != TOpcao::Inclusao && Opcao != TOpcao::Alteracao) || GridContas->currentRow() < 0)
        return;
    ListaContas->setRowCount(0);
    for (const QStringList& conta : TConsultasFornecedor(Banco()).FContasPassivo()) {
        const int r = ListaContas->rowCount();
        ListaContas->insertRow(r);
        // Three columns are filled: EscolheListaContas takes the account from column 0 and the
        // description from column 2.
        for (int c = 0; c < 3; ++c)
            ListaContas->setItem(r, c, new QTableWidgetItem(conta[c]));
    }
    ListaContas->show();
    ListaContas->raise();
    if (ListaContas->rowCount() > 0)
        ListaContas->setCurrentCell(0, 0);
    Foca(ListaContas);
}

void TFCdForne::EscolheListaContas(bool escolhe)
{
    // Enter or a double click takes the account; Escape empties the row.
    const int linha = GridContas->currentRow();
    const int escolhida = ListaContas->currentRow();
    // Nothing is written unless the current row exists and has both its account and description
    // items. The list is hidden in any case.
    if (linha >= 0 && GridContas->item(linha, 1) && GridContas->item(linha, 2)) {
        m_preenchendo = true;
        // The account is taken only when choosing and a list row is selected. Otherwise both cells
        // are emptied.
        const bool toma = escolhe && escolhida >= 0;
        GridContas->item(linha, 1)->setText(toma ? ListaContas->item(escolhida, 0)->text() : QString());
        GridContas->item(linha, 2)->setText(toma ? ListaContas->item(escolhida, 2)->text() : QString());
        m_preenchendo = false;
    }
    ListaContas->hide();
    if (linha >= 0)
        GridContas->setCurrentCell(linha, 1);
    Foca(GridContas);
}

void TFCdForne::ContaDigitadaNaLista(int linha)
{
    QTableWidgetItem* conta = GridContas->item(linha, 1);
    const QString texto = conta ? conta->text().trimmed() : QString();
    m_preenchendo = true;
    if (texto.isEmpty()) {
        GridContas->item(linha, 2)->setText(QString());
    } else {
        const TConsultasFornecedor consultas(Banco());
        // A description is looked up only for an integer text that is a registered account.
        const QString descricao =
            FValidaInteiro(texto) && consultas.FContaCadastrada(texto.toInt()) ? DescricaoConta(texto) : QString();
        // With no description and no registered account, the user is warned and both cells are
        // cleared. A registered account keeps its text and whatever description was found.
        if (descricao.isEmpty() && !consultas.FContaCadastrada(texto.toInt())) {
            MsgInformacao(QStringLiteral("Conta não cadastrada!"), kInformacao);
            conta->setText(QString());
            GridContas->item(linha, 2)->setText(QString());
        } else {
            GridContas->item(linha, 2)->setText(descricao);
        }
    }
    m_preenchendo = false;
}

void TFCdForne::LimpaListaContas()
{
    m_preenchendo = true;
    // Columns 1 and 2 are emptied in every row, while the branch column stays.
    for (int r = 0; r < GridContas->rowCount(); ++r)
        for (int c : {1, 2})
            GridContas->item(r, c)->setText(QString());
    m_preenchendo = false;
    GridContas->setCurrentCell(0, 1);
    Foca(GridContas);
}

void TFCdForne::FechaListaContas()
{
    gbContas->hide();
    // The group is hidden and its opening button comes back. The loop below copies the matching
    // row even when its account is empty, which empties ContaRedu. If several rows match, the last
    // one wins.
    BtListarContas->show();
    // The supplier's own account is the one of the current branch.
    for (int r = 0; r < GridContas->rowCount(); ++r)
        if (GridContas->item(r, 0)->text().left(2) == LoginContext().CodEmpresa)
            ContaRedu->setText(GridContas->item(r, 1)->text());
    if (ContaRedu->isEnabled())
        Foca(ContaRedu);
}

void TFCdForne::PGravaContasCt(const QString& codigo)
{
    QList<QPair<QString, QString>> contas;
    for (int r = 0; r < GridContas->rowCount(); ++r) {
        // Rows with a missing or blank account item are skipped.
        const QString conta = GridContas->item(r, 1) ? GridContas->item(r, 1)->text().trimmed() : QString();
        if (!conta.isEmpty())
            contas.append({GridContas->item(r, 0)->text().left(2), conta});
    }
    // When no row holds an account, for example because the list was never opened, ContaRedu is
    // saved for the logged-in company. Thus ContaRedu "215" with no grid entries is saved as a
    // single pair {CodEmpresa, "215"}.
    if (contas.isEmpty() && !ContaRedu->text().trimmed().isEmpty())
        contas.append({LoginContext().CodEmpresa, ContaRedu->text().trimmed()});
    // Each pair is keyed by the first two characters of the branch column, matching how rows are
    // compared with CodEmpresa above.
    TConsultasFornecedor(Banco()).GravaContasPorFilial(codigo, contas);
}
