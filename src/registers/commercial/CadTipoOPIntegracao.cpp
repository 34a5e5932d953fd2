// The operation-type register's integration page: the bank link checks and
// the accounting pairs grid.
#include "registers/commercial/CadTipoOP.h"

#include "registers/commercial/ConsultasTipoOP.h"
#include "core/ui/AvisoExclusao.h"
#include "core/ui/AreaRolagem.h"
#include <QTimer>
#include "core/Catalogo.h"
#include "core/Escritores.h"
#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/ui/FuncoesTextoUi.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/DataSet.h"
#include "core/db/DataSetModel.h"
#include "core/db/Dicionario.h"
#include "core/db/Transacao.h"
#include "core/ui/AbreTela.h"
#include "core/ui/Componentes.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/DeclaraPagina.h"
#include "core/ui/ListasBancarias.h"
#include "registers/commercial/ParesContabeis.h"
#include "registers/commercial/RegrasTipoOP.h"
#include "registers/commercial/SecundarioTipoOP.h"
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QAbstractItemView>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QHeaderView>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>
#include <iterator>

// ---------------------------------------------------------------- accounting pairs

// The company code and its list show unless the link says "Nunca Integra".
void TCadTipoOP::MostraVinculo()
{
    // Any value other than "1", an empty one included, shows them; the label and the list always
    // change together.
    const bool mostra = OpcaoIntegracaoFinanceiraAdmCart->Valor() != QLatin1String("1");
    for (QWidget* w : std::initializer_list<QWidget*>{RotuloFinanceiraAdmCart, MostraFinanceiraAdmCart})
        w->setVisible(mostra);
}

// Skips a disabled or blank edit. Otherwise it rewrites the code through FCodigoBanco and sets the
// description before the existence check, then moves the focus to the agency only when the bank
// exists.
bool TCadTipoOP::CodBancoExit2()
{
    if (!CodBanco->isEnabled() || CodBanco->text().trimmed().isEmpty())
        return true;
    CodBanco->setText(FCodigoBanco(CodBanco->text()));
    MostraBanco->SetCodigo(CodBanco->text());
    if (!FBancoExiste(Conexao(), CodBanco->text()))
        return Recusa(CodBanco, QStringLiteral("Banco inválido!"));
    Foca(CodAgen);
    return true;
}

bool TCadTipoOP::CodAgenExit2()
{
    if (!CodAgen->isEnabled() || CodAgen->text().trimmed().isEmpty())
        return true;
    CodAgen->setText(FCodigoAgencia(CodAgen->text()));
    // The agency list is reloaded for the bank currently typed on every exit, so it follows a
    // changed bank. An accepted agency leaves the focus where it is.
    PCarregaAgencias(MostraAgencia, Conexao(), CodBanco->text());
    MostraAgencia->SetCodigo(CodAgen->text());
    if (!FAgenciaExiste(Conexao(), CodBanco->text(), CodAgen->text()))
        return Recusa(CodAgen, QStringLiteral("Agência inválida!"), false);
    return true;
}

bool TCadTipoOP::ContaExit2()
{
    if (!Conta->isEnabled() || Conta->text().trimmed().isEmpty())
        return true;
    // The account list is filtered by both bank and agency as they stand, and an accepted account
    // moves the focus on to the cheque box.
    PCarregaContasBancarias(MostraConta, Conexao(), CodBanco->text(), CodAgen->text());
    MostraConta->SetCodigo(Conta->text().trimmed());
    if (!FContaBancariaExiste(Conexao(), CodBanco->text(), CodAgen->text(), Conta->text()))
        return Recusa(Conta, QStringLiteral("Conta inválida!"), false);
    Foca(EmiteCheque);
    return true;
}

bool TCadTipoOP::CodEmpresaExit2()
{
    if (PageControl1->currentWidget() != TabLanc || !CodEmpresa->isEnabled())
        return true;
    const QString cod = CodEmpresa->text().trimmed();
    if (cod.isEmpty())
        return true;
    CodEmpresa->setText(ZeroEsquerda(cod, 2));
    if (!Consultas().FilialExiste(CodEmpresa->text()))
        return Recusa(CodEmpresa, QStringLiteral("Código de filial ou empresa inválido!"));
    // When accounts are kept per branch the account lists depend on the branch, so they are
    // reloaded once the branch is accepted.
    CarregaListasContas();
    return true;
}

namespace {

// Fills a list from a query whose rows give MOSTRA as the shown text and CODIGO as the item data.
// The values bind in order to parameters named P1, P2 and so on, so {filial, natureza} binds P1
// and P2.
void CarregaCombo(QComboBox* c, TConexao* conexao, const QString& sql, const QVariantList& parametros)
{
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(sql);
    for (int i = 0; i < parametros.size(); ++i)
        q.ParamByName(QStringLiteral("P%1").arg(i + 1)).SetValue(parametros.at(i));
    q.Open();
    // The blocker lasts to the end of the function, so clearing, filling and dropping the
    // selection emit no signals; the list ends with nothing selected.
    const QSignalBlocker b(c);
    c->clear();
    for (; !q.Eof(); q.Next())
        c->addItem(q.FieldByName(QStringLiteral("MOSTRA")).AsString(), q.FieldByName(QStringLiteral("CODIGO")).AsString());
    c->setCurrentIndex(-1);
}

} // namespace

void TCadTipoOP::CarregaListasPar()
{
    CarregaCombo(MostraEmpresa, Conexao(), TConsultasTipoOP::ListaFiliais(), {});
    CarregaCombo(MostraHistorico, Conexao(), TConsultasTipoOP::ListaHistoricos(), {});
    CarregaListasContas();
}

// The accounts of the typed branch (the login branch when it is blank), or
// of every branch when the chart is not kept per branch.
void TCadTipoOP::CarregaListasContas()
{
    QString filial = QStringLiteral("%");
    if (LoginContext().ContasPorFilial)
        filial = CodEmpresa->text().trimmed().isEmpty() ? LoginContext().CodEmpresa : CodEmpresa->text().trimmed();
    // Both lists get the same branch value and differ only in the nature bound as P2: "D" for
    // debit and "C" for credit.
    for (auto [c, natureza] : {std::pair{MostraDebito, QStringLiteral("D")}, std::pair{MostraCredito, QStringLiteral("C")}})
        CarregaCombo(c, Conexao(), TConsultasTipoOP::ListaContas(), {filial, natureza});
}

// A code of the pair checked as typed: put back as the check leaves it, its
// description beside it (none when refused).
bool TCadTipoOP::ConfereCodigoPar(QLineEdit* edit, QLabel* descricao,
                                  const std::function<QString(QString&, QString*)>& confere)
{
    // The code is copied so the check can rewrite it, and it is put back into the edit whether or
    // not it is accepted.
    QString codigo = edit->text();
    QString texto;
    const QString msg = confere(codigo, &texto);
    edit->setText(codigo);
    descricao->setText(texto);
    if (msg.isEmpty())
        return true;
    // On refusal the description just set is cleared again, so a refused code never keeps one.
    descricao->clear();
    return Recusa(edit, msg);
}

bool TCadTipoOP::ContaDebExit2()
{
    // This differs from ContaCredExit2 only in the true flag passed here and the false flag passed
    // there; both checks are scoped by the typed company.
    return ConfereCodigoPar(ContaDeb, DescDebito, [this](QString& c, QString* d) {
        return ParesContabeis::FValidaConta(Conexao(), c, true, CodEmpresa->text(), d);
    });
}

bool TCadTipoOP::ContaCredExit2()
{
    return ConfereCodigoPar(ContaCred, DescCredito, [this](QString& c, QString* d) {
        return ParesContabeis::FValidaConta(Conexao(), c, false, CodEmpresa->text(), d);
    });
}

bool TCadTipoOP::CodigoHisExit2()
{
    return ConfereCodigoPar(CodigoHis, DescHistorico,
                            [this](QString& c, QString* d) { return ParesContabeis::FValidaHistorico(Conexao(), c, d); });
}

QList<QStringList> TCadTipoOP::LinhasGrade() const
{
    QList<QStringList> linhas;
    for (int r = 0; r < GridIntCon->rowCount(); ++r) {
        QStringList l;
        for (int c = 0; c < ParesContabeis::kColunas; ++c)
            l << (GridIntCon->item(r, c) ? GridIntCon->item(r, c)->text() : QString());
        linhas << l;
    }
    return linhas;
}

void TCadTipoOP::EscreveLinha(int linha)
{
    // The four wildcard edits and the hidden TipoIntegracao go into the row with the typed codes
    // and descriptions, so CopiaLinha can restore them later.
    QStringList curingas;
    for (const QLineEdit* e : FormulaHistPd)
        curingas << e->text();
    const ParesContabeis::TLinha l = ParesContabeis::FLinhaDoPar(
        {CodEmpresa->text(), ContaDeb->text(), DescDebito->text(), ContaCred->text(), DescCredito->text(),
         CodigoHis->text(), DescHistorico->text(), Formula->text(), curingas, TipoIntegracao});
    // The row gets as many cells as FLinhaDoPar returns, each a new item replacing the cell
    // already there.
    for (int c = 0; c < l.size(); ++c)
        GridIntCon->setItem(linha, c, new QTableWidgetItem(l.at(c)));
    GridIntCon->selectRow(linha);
}

void TCadTipoOP::CopiaLinha(int linha)
{
    // value() gives an empty list for a row out of range, so a bad index copies nothing.
    const QStringList l = LinhasGrade().value(linha);
    if (l.isEmpty())
        return;
    const ParesContabeis::TPar par = ParesContabeis::FParDaLinha(l, TipoIntegracao);
    CodEmpresa->setText(par.empresa);
    ContaDeb->setText(par.debito);
    DescDebito->setText(par.descDebito);
    ContaCred->setText(par.credito);
    DescCredito->setText(par.descCredito);
    CodigoHis->setText(par.historico);
    DescHistorico->setText(par.descHistorico);
    Formula->setText(par.formula);
    for (int i = 0; i < 4; ++i)
        FormulaHistPd[i]->setText(par.curingas.value(i));
    // Restoring the hidden kind keeps it when BtAlteraIntConClick writes the row back.
    TipoIntegracao = par.tipoIntegracao;
}

void TCadTipoOP::LimpaEditsPar()
{
    for (QLineEdit* e : {CodEmpresa, ContaDeb, ContaCred, CodigoHis, Formula})
        e->clear();
    for (QLineEdit* e : FormulaHistPd)
        e->clear();
    for (QLabel* l : {DescDebito, DescCredito, DescHistorico})
        l->clear();
    // Reset so the next pair typed does not inherit the kind of a row copied earlier.
    TipoIntegracao = 0;
}

bool TCadTipoOP::ValidaPar(int ignora)
{
    // The three field checks run first and may rewrite the codes and descriptions that the later
    // tests and EscreveLinha use.
    if (!ContaDebExit2() || !ContaCredExit2() || !CodigoHisExit2())
        return false;
    // Refuses only when both accounts are blank; a pair with just one side passes.
    if (ContaDeb->text().isEmpty() && ContaCred->text().isEmpty())
        return Recusa(ContaDeb, QStringLiteral("As contas de débito e crédito devem ser informadas!"), false);
    if (ParesContabeis::FParRepetido(LinhasGrade(), ContaDeb->text(), ContaCred->text(), ignora))
        return Recusa(ContaDeb, QStringLiteral("Esse par débito-crédito já foi cadastrado!"), false);
    return true;
}

void TCadTipoOP::BtIncluiIntConClick()
{
    if (!ValidaPar(-1))
        return;
    // The last row is reused when its column 1 is empty or has no item; otherwise one row is
    // added. Example: with three filled rows linha is 2, ++linha makes it 3 and the row count 4,
    // so the pair lands in the new fourth row. A single blank row is written in place at 0.
    int linha = GridIntCon->rowCount() - 1;
    if (GridIntCon->item(linha, 1) && !GridIntCon->item(linha, 1)->text().isEmpty())
        GridIntCon->setRowCount(++linha + 1);
    EscreveLinha(linha);
    LimpaEditsPar();
    Foca(ContaDeb);
}

void TCadTipoOP::BtAlteraIntConClick()
{
    const int linha = GridIntCon->currentRow() < 0 ? 0 : GridIntCon->currentRow();
    if (!ValidaPar(linha))
        return;
    EscreveLinha(linha);
    LimpaEditsPar();
    Foca(ContaDeb);
}

void TCadTipoOP::BtExcluiIntConClick()
{
    const int linha = GridIntCon->currentRow() < 0 ? 0 : GridIntCon->currentRow();
    // The last remaining row is cleared rather than removed, so the grid keeps one blank row.
    if (GridIntCon->rowCount() > 1)
        GridIntCon->removeRow(linha);
    else
        GridIntCon->clearContents();
    GridIntCon->selectRow(0);
    LimpaEditsPar();
    Foca(ContaDeb);
}

void TCadTipoOP::PMostraLancs()
{
    QString tp;
    // Pairs are loaded for the login company and the operation code. The stored posterior kind
    // comes back through tp and replaces the group's value only when it is not empty.
    const QList<QStringList> linhas =
        ParesContabeis::FCarregaPares(Conexao(), LoginContext().CodEmpresa, CodOper->text(), &tp);
    if (!tp.isEmpty())
        TpContabPosterior->DefineValor(tp);
    GridIntCon->clearContents();
    // At least one row is kept even when the operation has no pairs, so BtIncluiIntConClick has a
    // row to fill.
    GridIntCon->setRowCount(qMax(1, static_cast<int>(linhas.size())));
    for (int r = 0; r < linhas.size(); ++r)
        for (int c = 0; c < ParesContabeis::kColunas; ++c)
            GridIntCon->setItem(r, c, new QTableWidgetItem(linhas.at(r).value(c)));
    // The accounting page is shown only when GeraCtb holds "S" and is hidden for any other value.
    PageControl1->setTabVisible(PageControl1->indexOf(TabLanc), GeraCtb->Valor() == QLatin1String("S"));
}

void TCadTipoOP::PGravaLancs()
{
    // The grid is saved as it stands, and an empty posterior kind is written as "1".
    ParesContabeis::PGravaPares(Conexao(), LoginContext().CodEmpresa, CodOper->text(),
                                TpContabPosterior->Valor().isEmpty() ? QStringLiteral("1") : TpContabPosterior->Valor(),
                                LinhasGrade());
}
