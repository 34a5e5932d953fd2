/*
 * Lets the user enter a numbered series of cheques and adds them to the closing state.
 * TDadosSerieCheques carries the cheque page's data (bank, account, drawer, dates, amount) and
 * turns it into grid rows and cheque records; TFPDVIncCheq is the dialog around it. The user types
 * the first and last numbers and an optional single value, and Incluir Cheque fills the grid and
 * locks those fields. Date and value cells are checked as they change. Ok validates the dates,
 * checks the customer's cheque limit and stores each row in E.ArrayCh before updating the totals,
 * while Limpar returns to the series fields and Cancela or Escape close without storing anything.
 */
#include "sales/closing/IncluiCheques.h"

#include "core/FuncoesData.h"
#include "core/FuncoesNumero.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/Componentes.h"
#include "core/ui/DeclaraPagina.h"
#include "sales/closing/ChequesPdv.h"
#include "sales/pos/SenhaAlcada.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>

namespace {
// Dates are always shown and read as dd/MM/yyyy. Typed text is first completed by CompletaData,
// and text that cannot be read gives an invalid QDate.
QString DmyIncluiCheques(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }
QDate LeDataIncluiCheques(const QString& t) { return QDate::fromString(CompletaData(t.trimmed()), QStringLiteral("dd/MM/yyyy")); }
// "###,##0.00" with the decimal comma.
QString Valor2(double v) { return FFormataValorMascara(QStringLiteral("###,##0.00"), v).trimmed(); }
// Reads an amount in the decimal-comma form: thousand dots are removed and the comma becomes a
// point, so "1.234,56" reads 1234.56. ok is false when the result is not a number.
double LeValor(const QString& t, bool* ok)
{
    QString s = t.trimmed();
    s.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    return s.toDouble(ok);
}
// Column titles; the code uses their positions: 0 is the cheque number, 1 the entry date, 2 the
// value, and 3 to 6 the bank and account.
const QStringList kTitulos = {QStringLiteral("N.° Cheque"), QStringLiteral("Data Entrada"), QStringLiteral("Valor"),
                              QStringLiteral("Cód. Banco"), QStringLiteral("Nome Banco"), QStringLiteral("Cód. Agência"),
                              QStringLiteral("N.° Conta")};
// Cheque number fields take digits only, up to 9 of them.
TDefCampo NumeroChequeInc(const char* rotulo, const char* nome)
{
    return TDefCampo(QString::fromUtf8(rotulo), QString::fromLatin1(nome)).Tamanho(9).SoDigitos();
}
TDefCampo ValorInc(const char* rotulo, const char* nome)
{
    return TDefCampo(QString::fromUtf8(rotulo), QString::fromLatin1(nome)).Numerico(2).Zerado();
}
// The window in the order its controls are made; the hints show while
// their control has the focus, the grid and Ok/Limpar wait for a series.
const TItemPagina kPaginaIncluiCheques[] = {
    {NumeroChequeInc("Cheque Inicial:", "EdtNumCheqIni"), {0, 0}},
    {NumeroChequeInc("Cheque Final:", "EdtNumCheqFim"), {0, 2}},
    {ValorInc("Valor dos Cheques", "NumVlrCheq"), {1, 0}},
    {ValorInc("Vlr. Total:", "NumTotal").SoLeitura(), {5, 0}},
    {ValorInc("Total Cheques:", "NumTotalCheq").SoLeitura(), {6, 0}},
    {ValorInc("Vlr. Restante:", "NumRest").SoLeitura(), {7, 0}},
    {TDefRotulo(QStringLiteral("LbDicaValor"), QStringLiteral("Deixe Valor R$ 0,00 para Parcelamento Automático")).Oculto(),
     {2, 0, 1, 4}},
    {TDefRotulo(QStringLiteral("LbDicaGrade"), QStringLiteral("Pressione TAB para Sair")).Oculto(), {4, 0, 1, 4}},
    {TDefBotao(QStringLiteral("&Incluir Cheque"), QStringLiteral("BtIncCheq")), {1, 3}},
    {TDefGrade(QStringLiteral("GridIncCheq"), kTitulos).Linhas(1).Editavel(), {3, 0, 1, 4}},
    {TDefBotao(QStringLiteral("&Ok"), QStringLiteral("BtOk")).Desabilitado(), {8, 0}},
    {TDefBotao(QStringLiteral("&Limpar"), QStringLiteral("BtLimpar")).Desabilitado(), {8, 1}},
    {TDefBotao(QStringLiteral("&Cancela"), QStringLiteral("BtCancela")), {8, 2}},
};
} // namespace

// Builds one closing cheque from the series' data. The CPF/CNPJ loses its '-', '/' and '.', and
// every text is cut to its field width: customer 8, document 14, drawer 45, bank 4, bank name 20,
// agency 5, account 15, number 10. The emission date is parsed and formatted again.
DadosChequePdv TDadosSerieCheques::Cheque(const QString& numero, const QDate& entrada, double valor) const
{
    QString doc = CGCCPF;
    doc.remove(QLatin1Char('-')).remove(QLatin1Char('/')).remove(QLatin1Char('.'));
    DadosChequePdv ch;
    ch.Dt_Emissao = DmyIncluiCheques(LeDataIncluiCheques(Dt_Emissao));
    ch.Dt_Entrada = DmyIncluiCheques(entrada);
    ch.CodCliente = CodCliente.left(8);
    ch.CGCCPF = doc.trimmed().left(14);
    ch.Sacado = Sacado.left(45);
    ch.CodBanco = CodBanco.left(4);
    ch.NomeBanco = NomeBanco.left(20);
    ch.CodAgen = CodAgen.left(5);
    ch.Conta = Conta.left(15);
    ch.NumCheque = numero.left(10);
    ch.Valor = valor;
    return ch;
}

// The reverse step: seeds a series with an existing cheque's amount, dates, bank, account and
// drawer.
TDadosSerieCheques TDadosSerieCheques::DoCheque(const DadosChequePdv& ch)
{
    TDadosSerieCheques d;
    d.ValorCh = ch.Valor;
    d.Dt_Emissao = ch.Dt_Emissao;
    d.Dt_Entrada = ch.Dt_Entrada;
    d.CodBanco = ch.CodBanco;
    d.NomeBanco = ch.NomeBanco;
    d.CodAgen = ch.CodAgen;
    d.Conta = ch.Conta;
    d.CodCliente = ch.CodCliente;
    d.CGCCPF = ch.CGCCPF;
    d.Sacado = ch.Sacado;
    return d;
}

// Builds `linhas` rows numbered from `primeiro`, with entry dates one month apart starting at the
// series' entry date. A non-zero single value goes to every row. A zero value splits the total
// into equal parts rounded to cents, and the first row takes the rounding difference. For example,
// 100 over 3 rows gives 33.33 each, with 33.34 on the first row (33.33 plus 0.01).
QList<QStringList> TDadosSerieCheques::FLinhas(qint64 primeiro, int linhas, double valorUnico, double total) const
{
    const QDate primeiraData = LeDataIncluiCheques(Dt_Entrada);
    const double parcela = valorUnico != 0 ? valorUnico : ArredondaCasas(2, total / linhas);
    QList<QStringList> serie;
    for (int k = 0; k < linhas; ++k) {
        double v = parcela;
        if (valorUnico == 0 && k == 0)
            v = ArredondaCasas(2, total - parcela * linhas) + parcela;
        serie << QStringList{QString::number(primeiro + k), DmyIncluiCheques(primeiraData.addMonths(k)), Valor2(v),
                             CodBanco, NomeBanco, CodAgen, Conta};
    }
    return serie;
}

// Checks one edited cell. Column 2 must read as a number and comes back formatted. Any other
// column is treated as a date: blank text passes unchanged, while an unreadable date or one before
// the movement date is refused with a warning and an empty text.
TCelulaSerieCheques TDadosSerieCheques::FCelula(int coluna, const QString& texto) const
{
    const QString invalido = QStringLiteral("Conteúdo do campo \"") + kTitulos[coluna] + QStringLiteral("\" não é válido.");
    if (coluna == 2) {
        bool ok = false;
        const double v = LeValor(texto, &ok);
        return ok ? TCelulaSerieCheques{true, Valor2(v), QString()} : TCelulaSerieCheques{false, QString(), invalido};
    }
    if (texto.trimmed().isEmpty())
        return {true, texto, QString()};
    const QDate d = LeDataIncluiCheques(texto);
    if (!d.isValid())
        return {false, QString(), invalido};
    if (d < Mov)
        return {false, QString(), QStringLiteral("A data de entrada não pode ser inferior à data do movimento.")};
    return {true, DmyIncluiCheques(d), QString()};
}

TFPDVIncCheq::TFPDVIncCheq(TEstadoFechamentoPdv& estado, TTotaisFechamentoPdv& totais, const TDadosSerieCheques& dados,
                           QWidget* pai)
    : TFrmBasico(pai), E(estado), T(totais), D(dados)
{
    setObjectName(QStringLiteral("FPDVIncCheq"));
    setWindowTitle(QStringLiteral("Inclusão de Cheques"));
    // The dialog is kept after closing, so the caller can still read Aceito and the state once the
    // dialog ends.
    setAttribute(Qt::WA_DeleteOnClose, false);
    ATRIBUI_DECLARADOS(TDeclaraPagina(this).Declara(kPaginaIncluiCheques), EdtNumCheqIni, EdtNumCheqFim, NumVlrCheq,
                      NumTotal, NumTotalCheq, NumRest, LbDicaValor, LbDicaGrade, BtIncCheq, GridIncCheq, BtOk, BtLimpar,
                      BtCancela);
    // The grid stays disabled until a series has been generated.
    GridIncCheq->setEnabled(false);

    // The cheques already in the closing, to hand back only the change.
    E.FSomaCheques(m_totalVistaAntes, m_totalPreAntes);
    // The amount the cheques must cover is the series' ValorCh.
    NumTotal->SetValor(D.ValorCh);
    NumVlrCheq->installEventFilter(this);
    GridIncCheq->installEventFilter(this);

    connect(BtIncCheq, &QPushButton::clicked, this, [this] { BtIncCheqClick(); });
    connect(BtOk, &QPushButton::clicked, this, [this] { BtOkClick(); });
    connect(BtLimpar, &QPushButton::clicked, this, [this] { PLimpaGrade(); });
    connect(BtCancela, &QPushButton::clicked, this, &QDialog::reject);
    connect(GridIncCheq, &QTableWidget::cellChanged, this, [this](int l, int c) { GradeAlterada(l, c); });
}

// Shows each hint label only while its control has the focus. Every event still goes on to the
// base form's filter.
bool TFPDVIncCheq::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) {
        const bool entra = e->type() == QEvent::FocusIn;
        if (o == NumVlrCheq)
            LbDicaValor->setVisible(entra);
        if (o == GridIncCheq)
            LbDicaGrade->setVisible(entra);
    }
    return TFrmBasico::eventFilter(o, e);
}

// Escape rejects the dialog. Enter on an empty cheque number field warns and keeps the focus
// there. Enter inside the grid answers false, so the grid handles the key instead of the base
// form.
bool TFPDVIncCheq::TrataTecla(QKeyEvent* e)
{
    QWidget* foco = ControleDaTecla();
    if (e->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        if (foco == EdtNumCheqIni && EdtNumCheqIni->text().trimmed().isEmpty()) {
            MsgAviso(QStringLiteral("Número do cheque inicial não pode ficar em branco."));
            EdtNumCheqIni->setFocus();
            return true;
        }
        if (foco == EdtNumCheqFim && EdtNumCheqFim->text().trimmed().isEmpty()) {
            MsgAviso(QStringLiteral("número do cheque final não pode ficar em branco."));
            EdtNumCheqFim->setFocus();
            return true;
        }
        if (foco == GridIncCheq || (foco && GridIncCheq->isAncestorOf(foco)))
            return false;
    }
    return TFrmBasico::TrataTecla(e);
}

QDate TFPDVIncCheq::DataDaLinha(int l) const
{
    const QTableWidgetItem* i = GridIncCheq->item(l, 1);
    return i ? LeDataIncluiCheques(i->text()) : QDate();
}

double TFPDVIncCheq::ValorDaLinha(int l) const
{
    const QTableWidgetItem* i = GridIncCheq->item(l, 2);
    bool ok = false;
    const double v = i ? LeValor(i->text(), &ok) : 0;
    return ok ? v : 0;
}

// Refuses a missing number, a first number above the last, and more than kMaxChequesPdv rows. For
// example, 501 to 503 gives 3 rows. While the grid is being filled, m_preenchendo stops
// cellChanged from running the cell checks. Afterwards the series fields lock, Ok and Limpar turn
// on, and the focus goes to the first row's date.
void TFPDVIncCheq::BtIncCheqClick()
{
    const QString ini = EdtNumCheqIni->text().trimmed(), fim = EdtNumCheqFim->text().trimmed();
    if (ini.isEmpty() || fim.isEmpty()) {
        MsgAviso(QStringLiteral("Número do cheque inicial e final devem ser preenchidos."));
        (ini.isEmpty() ? EdtNumCheqIni : EdtNumCheqFim)->setFocus();
        return;
    }
    // toLongLong answers 0 for text that is not a number; these fields accept digits only.
    const qint64 primeiro = ini.toLongLong(), ultimo = fim.toLongLong();
    if (primeiro > ultimo) {
        MsgAviso(QStringLiteral("Número do cheque inicial não pode ser maior que final."));
        EdtNumCheqIni->clear();
        EdtNumCheqFim->clear();
        NumVlrCheq->SetValor(0);
        return;
    }
    const int linhas = static_cast<int>(ultimo - primeiro + 1);
    if (linhas > kMaxChequesPdv) {
        MsgAviso(QStringLiteral("Não é possível informar mais do que 100 cheques neste encerramento."));
        return;
    }
    m_preenchendo = true;
    GridIncCheq->clearContents();
    GridIncCheq->setRowCount(linhas);
    const QList<QStringList> serie = D.FLinhas(primeiro, linhas, NumVlrCheq->Valor(), NumTotal->Valor());
    for (int k = 0; k < linhas; ++k)
        for (int c = 0; c < serie[k].size(); ++c)
            GridIncCheq->setItem(k, c, new QTableWidgetItem(serie[k][c]));
    m_preenchendo = false;
    GridIncCheq->setEnabled(true);
    GridIncCheq->setFocus();
    GridIncCheq->setCurrentCell(0, 1);
    for (QWidget* w : {static_cast<QWidget*>(EdtNumCheqIni), static_cast<QWidget*>(EdtNumCheqFim),
                       static_cast<QWidget*>(NumVlrCheq), static_cast<QWidget*>(BtIncCheq)})
        w->setEnabled(false);
    BtOk->setEnabled(true);
    BtLimpar->setEnabled(true);
    PCalculaTotais();
}

// Adds up the grid's values, counting unreadable cells as 0. Shows the sum and the remainder
// against NumTotal, paints the remainder red when it is not zero, and warns when the cheques
// exceed the total.
void TFPDVIncCheq::PCalculaTotais()
{
    double total = 0;
    for (int l = 0; l < GridIncCheq->rowCount(); ++l)
        total += ValorDaLinha(l);
    NumTotalCheq->SetValor(ArredondaCasas(2, total));
    const double resto = ArredondaCasas(2, NumTotal->Valor() - total);
    NumRest->SetValor(resto);
    NumRest->setStyleSheet(resto != 0 ? QStringLiteral("color: red") : QString());
    if (resto < 0)
        MsgAviso(QStringLiteral("Valor total dos cheques maior que total da venda."));
}

// Acts only on the user's edits. The m_preenchendo guard is set while the checked text is written
// back, so that write does not run the check again. A date cell takes the checked text, which is
// empty when the date is refused; a valid value is rewritten formatted. Totals are recomputed only
// after value edits.
void TFPDVIncCheq::GradeAlterada(int l, int c)
{
    if (m_preenchendo)
        return;
    QTableWidgetItem* i = GridIncCheq->item(l, c);
    if (!i)
        return;
    m_preenchendo = true;
    if (c == 1 || c == 2) {
        const TCelulaSerieCheques celula = D.FCelula(c, i->text());
        if (!celula.Aviso.isEmpty())
            MsgAviso(celula.Aviso);
        // A value refused empties the row's date.
        if (QTableWidgetItem* alvo = celula.Valida || c == 1 ? i : GridIncCheq->item(l, 1))
            alvo->setText(celula.Texto);
    }
    m_preenchendo = false;
    if (c == 2)
        PCalculaTotais();
}

// Goes back to the first step: unlocks the series fields, clears them, leaves one empty disabled
// row and zeroes the totals.
void TFPDVIncCheq::PLimpaGrade()
{
    BtOk->setEnabled(false);
    BtLimpar->setEnabled(false);
    for (QWidget* w : {static_cast<QWidget*>(EdtNumCheqIni), static_cast<QWidget*>(EdtNumCheqFim),
                       static_cast<QWidget*>(NumVlrCheq), static_cast<QWidget*>(BtIncCheq)})
        w->setEnabled(true);
    EdtNumCheqIni->clear();
    EdtNumCheqFim->clear();
    NumVlrCheq->SetValor(0);
    m_preenchendo = true;
    GridIncCheq->clearContents();
    GridIncCheq->setRowCount(1);
    GridIncCheq->setHorizontalHeaderLabels(kTitulos);
    m_preenchendo = false;
    GridIncCheq->setEnabled(false);
    NumTotalCheq->SetValor(0);
    NumRest->SetValor(0);
    EdtNumCheqIni->setFocus();
}

// An empty grid, meaning one row with no number, is refused and reset. Each non-blank date must be
// valid; an invalid one becomes the current cell. A date before the movement or the emission is
// blanked under the guard, and the user has to press Ok again. Blank dates are not checked here.
bool TFPDVIncCheq::FValidaDatas()
{
    const QTableWidgetItem* primeiro = GridIncCheq->item(0, 0);
    if (GridIncCheq->rowCount() == 1 && (!primeiro || primeiro->text().trimmed().isEmpty())) {
        MsgAviso(QStringLiteral("Nenhum cheque informado."));
        PLimpaGrade();
        return false;
    }
    const QDate emissao = LeDataIncluiCheques(D.Dt_Emissao);
    for (int l = 0; l < GridIncCheq->rowCount(); ++l) {
        QTableWidgetItem* i = GridIncCheq->item(l, 1);
        if (!i || i->text().trimmed().isEmpty())
            continue;
        const QDate d = LeDataIncluiCheques(i->text());
        const QString numero = GridIncCheq->item(l, 0) ? GridIncCheq->item(l, 0)->text() : QString();
        if (!d.isValid()) {
            MsgAviso(QStringLiteral("A data do cheque de N.º: \"") + numero + QStringLiteral("\", é inválida."));
            GridIncCheq->setCurrentCell(l, 1);
            return false;
        }
        // A due date before the movement date, or before the emission (the
        // cheque writer refuses those), is refused here.
        if (d < D.Mov || (emissao.isValid() && d < emissao)) {
            MsgAviso(QStringLiteral("A data de entrada não pode ser inferior à data do movimento."));
            m_preenchendo = true;
            i->setText(QString());
            m_preenchendo = false;
            return false;
        }
    }
    return true;
}

// Only the pre-dated sum is checked, and only in mode "S" or "P". The limit is tested against that
// sum plus ValorLimiteAtual. In mode "P" an excess is refused outright. In mode "S" the manager's
// password releases it, and LimiteLiberado keeps the release for later clicks of this dialog.
bool TFPDVIncCheq::FChecaLimiteCheques(double somaPre)
{
    if (somaPre <= 0)
        return true;
    if (D.ChecaLimiteClienteCheque != QLatin1String("S") && D.ChecaLimiteClienteCheque != QLatin1String("P"))
        return true;
    if (LimiteLiberado && D.ChecaLimiteClienteCheque == QLatin1String("S"))
        return true;
    const QString texto =
        TChequesPdv(D.Conexao).FExcessoLimiteCheques(LoginContext().CodEmpresa, D.CodCliente, somaPre + D.ValorLimiteAtual);
    if (texto.isEmpty())
        return true;
    if (D.ChecaLimiteClienteCheque == QLatin1String("P")) {
        MsgInformacao(texto + QStringLiteral("O sistema não irá gerar este cheque."));
        return false;
    }
    MsgInformacao(texto + QStringLiteral("Informe a senha de liberação ou utilize a forma de pagamento à vista."));
    if (!TFSenhaGerente::FPedeSenha(D.SenhaLib, true))
        return false;
    LimiteLiberado = true;
    return true;
}

// A row dated on the movement date counts as at sight. Any other row, including one with a blank
// date, counts as pre-dated: it is refused when the sale allows only at-sight payment, and it is
// added up for the limit check.
bool TFPDVIncCheq::FGravaCheques()
{
    double somaPre = 0;
    for (int l = 0; l < GridIncCheq->rowCount(); ++l) {
        if (DataDaLinha(l) == D.Mov)
            continue;
        if (D.VendaSoAVista) {
            MsgAviso(QStringLiteral("O tipo de venda usado só permite vendas à vista."));
            return false;
        }
        somaPre += ValorDaLinha(l);
    }
    if (!FChecaLimiteCheques(somaPre))
        return false;
    for (int l = 0; l < GridIncCheq->rowCount(); ++l) {
        const QString numero = GridIncCheq->item(l, 0) ? GridIncCheq->item(l, 0)->text().trimmed() : QString();
        if (numero.isEmpty())
            continue;
        // A stored cheque is replaced inside the closing's transaction, never here.
        bool substitui = false;
        // A cheque already stored is only marked for replacement here, and only once the user
        // confirms. Declining skips the row.
        if (TChequesPdv(D.Conexao).FChequeCadastrado(LoginContext().CodEmpresa, D.CodBanco, D.CodAgen, D.Conta, numero)) {
            if (!MsgPergunta(QStringLiteral("Existe um Pré-Datado cadastrado com estes dados.\rDeseja excluir o anterior e "
                                            "cadastrar este novo cheque ?")))
                continue;
            substitui = true;
        }
        // A cheque already in this closing, with the same bank, agency, account and number, is
        // overwritten in its own slot once confirmed. A new cheque takes the next slot. When every
        // slot is taken, the remaining rows are dropped with a warning, and the rows already
        // stored stay.
        int entrada = E.FChequeInformado(D.CodBanco, D.CodAgen, D.Conta, numero);
        const int usados = E.QtdeCheques();
        if (entrada >= 0) {
            if (!MsgPergunta(QStringLiteral("Existe um Pré-Datado já informado para este encerramento com estes dados.\rDeseja "
                                            "sobregravar o anterior?")))
                continue;
        } else if (usados >= kMaxChequesPdv) {
            MsgAviso(QStringLiteral("Não é possível informar mais do que 100 cheques neste encerramento."));
            break;
        } else {
            entrada = usados;
        }
        // Carries over an earlier replacement mark, so overwriting a slot does not lose it.
        const bool substituiAntes = E.ArrayCh[entrada].SubstituiGravado;
        E.ArrayCh[entrada] = D.Cheque(numero, DataDaLinha(l), ValorDaLinha(l));
        E.ArrayCh[entrada].SubstituiGravado = substituiAntes || substitui;
    }
    // Updates the closing totals using the cheque sums taken when the dialog opened.
    T.AtualizaCheques(m_totalVistaAntes, m_totalPreAntes);
    return true;
}

// Closes with acceptance only when the dates pass and the cheques are stored. ChequeInformado and
// Aceito then tell the caller that cheques were entered.
void TFPDVIncCheq::BtOkClick()
{
    if (!FValidaDatas() || !FGravaCheques())
        return;
    BtOk->setEnabled(false);
    E.ChequeInformado = true;
    Aceito = true;
    accept();
}
