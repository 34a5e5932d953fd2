/*
 * Holds two dialogs that read a cheque's CMC-7 line into CodBarra, check it with TLinhaCMC7 and
 * fill bank, agency and number from it. In the capture dialog, the account is cut from the line at
 * each bank's stored position. The typed fields are enabled only after a valid read. Ok checks
 * every field and refuses a cheque already stored for the company, and FCaptura hands the accepted
 * cheque back. The configuration dialog first shows a guessed account window that the operator
 * shifts with buttons, and saves its length and start for the bank. In both dialogs m_lendo is
 * raised around programmatic changes so that textChanged does not re-read a half-cleared line.
 */
#include "sales/closing/CapturaCheque.h"

#include "core/Excecoes.h"
#include "core/FuncoesData.h"
#include "core/ui/FuncoesDataUi.h"
#include "core/FuncoesDocumento.h"
#include "core/FuncoesNumero.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/Componentes.h"
#include "core/ui/DeclaraPagina.h"
#include "sales/closing/ChequesPdv.h"
#include "sales/closing/LeitorCheque.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Uses the connection registered under this name when there is one, otherwise the main connection.
TConexao* Conexao()
{
    TConexao* c = FLocalizaConexao(QStringLiteral("RoDuduriv"));
    return c ? c : TFrmBasico::ConexaoPrincipal();
}

// Labels are UTF-8 because they carry accents, while object names are Latin-1.
TDefCampo TextoCaptura(const char* rotulo, const char* nome, int tamanho)
{
    return TDefCampo(QString::fromUtf8(rotulo), QString::fromLatin1(nome)).Tamanho(tamanho);
}
TDefBotao BotaoCaptura(const char* texto, const char* nome, const char* dica)
{
    // Each table is declared in order, and the ATRIBUI_DECLARADOS calls in the constructors list
    // the same names in the same order, so reordering one without the other swaps the widgets.
    return TDefBotao(QString::fromUtf8(texto), QString::fromLatin1(nome)).Dica(QString::fromUtf8(dica));
}
// The cheque as the reader gives it and as it is typed.
const TItemPagina kCapturaCheque[] = {
    {TextoCaptura("Código de Barra:", "CodBarra", 0), {0, 0}},
    {TextoCaptura("Banco:", "CodBanco", 4).SoLeitura(), {1, 0}},
    {TextoCaptura("", "MostraBanco", 0).SoLeitura(), {1, 2}},
    {TextoCaptura("Agência:", "CodAgen", 5).SoLeitura(), {2, 0}},
    {TextoCaptura("Nº Cheque:", "NumCheque", 10).SoLeitura(), {3, 0}},
    {TextoCaptura("Conta:", "Conta", 15).SoLeitura(), {4, 0}},
    {TDefCampo(QStringLiteral("Data Emissão:"), QStringLiteral("Dt_Emissao")).Data(), {5, 0}},
    {TDefCampo(QStringLiteral("Data Entrada:"), QStringLiteral("Dt_Entrada")).Data(), {6, 0}},
    {TDefCampo(QStringLiteral("Valor:"), QStringLiteral("VlrCheque")).Numerico(2).Tamanho(14).Zerado(), {7, 0}},
    {TextoCaptura("CNPJ/CPF:", "edtCnpjCpf", 14), {8, 0}},
    {TextoCaptura("Sacado:", "Sacado", 45), {9, 0}},
};
// BtConfig starts disabled, and the constructor enables it only for allowed users.
const TItemPagina kBotoesCaptura[] = {
    {BotaoCaptura("&Ok", "BtOk", "Confirmar dados do Cheque")},
    {BotaoCaptura("&Limpar", "BtLimpar", "Limpar Tela")},
    {BotaoCaptura("&Sair", "BtSair", "Sair")},
    {BotaoCaptura("&Configurar", "BtConfig", "Configuração de Leitora de Cheques").Desabilitado()},
};
// The reader's configuration: a cheque read, the instructions and the
// buttons that move the account's digits.
const TItemPagina kConfiguraLeitora[] = {
    {TextoCaptura("Código de Barra:", "CodBarra", 0), {0, 0}},
    {TextoCaptura("Nº Cheque:", "NumCheque", 10).SoLeitura(), {1, 0}},
    {TextoCaptura("Banco:", "CodBanco", 4).SoLeitura(), {2, 0}},
    {TextoCaptura("", "MostraBanco", 0).SoLeitura(), {2, 2}},
    {TextoCaptura("Agência:", "CodAgen", 5).SoLeitura(), {3, 0}},
    {TextoCaptura("Conta:", "Conta", 15).SoLeitura(), {4, 0}},
    {TDefRotulo(QStringLiteral("LbInstrucoes"),
                QStringLiteral("1- Passe o cheque no leitor e confira os dados impressos \nna tela com os dados do cheque.\n3- "
                               "Caso a conta esteja errada, configure-a de acordo \ncom o \nnº correto (sem dígito "
                               "verificador) pelos botões abaixo.")),
     {5, 0, 1, 3}},
    {TDefRotulo(QStringLiteral("LbConfiguraConta"), QStringLiteral("Configuração da Conta")), {6, 0, 1, 3}},
};
const TItemPagina kContaLeitora[] = {
    {BotaoCaptura("<+", "BtMaisE", "Acrescenta dígitos a esquerda da conta")},
    {BotaoCaptura("->", "BtMenosE", "Retira dígitos a esquerda da conta")},
    {BotaoCaptura("<-", "BtMenosD", "Retira dígitos a direita da conta")},
    {BotaoCaptura("+>", "BtMaisD", "Acrescenta dígitos a direita da conta")},
};
const TItemPagina kBotoesLeitora[] = {
    {BotaoCaptura("&Ok", "BtOk", "Confirma configuração")},
    {BotaoCaptura("&Limpar", "BtLimpar", "Limpar")},
    {BotaoCaptura("&Sair", "BtSair", "Sair")},
};

// A row of buttons across the page's three columns.
QList<QWidget*> FilaBotoesCaptura(TDeclaraPagina& p, int linha, std::span<const TItemPagina> itens)
{
    // The nested widget spans the three grid columns and has its own zero-margin grid, so the
    // buttons share the row evenly.
    auto* fila = new QWidget(p.pagina);
    p.Em(fila, {linha, 0, 1, 3});
    TDeclaraPagina f(fila);
    f.grade->setContentsMargins(0, 0, 0, 0);
    return f.Declara(itens);
}

QString NomeBanco(const QString& codigo, const QString& naoCadastrado)
{
    // A blank code gives an empty name without querying; an unknown code gives the caller's "not
    // registered" text.
    if (codigo.trimmed().isEmpty())
        return QString();
    return TChequesPdv(Conexao()).FNomeBanco(codigo.trimmed()).value_or(naoCadastrado);
}

// Esc clears the screen when a line was read, otherwise closes.
bool EscLimpaOuFecha(QDialog* d, QLineEdit* linha, const std::function<void()>& limpa)
{
    // The return is always true, meaning the key was handled either way.
    if (!linha->text().isEmpty())
        limpa();
    else
        d->reject();
    return true;
}

} // namespace

// ---- Capture ----------------------------------------------------------------------------

TFCapturaChRec::TFCapturaChRec(QWidget* pai) : TFrmBasico(pai)
{
    setObjectName(QStringLiteral("FCapturaChRec"));
    setWindowTitle(QStringLiteral("Captura de Cheques"));
    // Both dialogs live on the stack (in FCaptura and when configuration is opened), so they must
    // not delete themselves on close.
    setAttribute(Qt::WA_DeleteOnClose, false);
    TDeclaraPagina p(this);
    ATRIBUI_DECLARADOS(p.Declara(kCapturaCheque), CodBarra, CodBanco, MostraBanco, CodAgen, NumCheque, Conta, Dt_Emissao,
                      Dt_Entrada, VlrCheque, edtCnpjCpf, Sacado);
    // This takes the label of the last declared field, which is Sacado, so it depends on Sacado
    // staying last in kCapturaCheque.
    LbSacado = p.ultimoRotulo;
    ATRIBUI_DECLARADOS(FilaBotoesCaptura(p, 10, kBotoesCaptura), BtOk, BtLimpar, BtSair, BtConfig);

    // Only a manager (or the system users) configures the reader.
    const TChequesPdv cheques(Conexao());
    const QString usuario = LoginContext().Usuario.trimmed().toUpper();
    BtConfig->setEnabled(usuario == QLatin1String("ADMIN") || usuario == QLatin1String("MESTRE") ||
                         cheques.FUsuarioGerente(LoginContext().Usuario));
    // The same flag later makes Sacado required in BtOkClick.
    m_infDadosAdic = cheques.FInformaDadosAdicionais();
    Sacado->setVisible(m_infDadosAdic);
    LbSacado->setVisible(m_infDadosAdic);
    // Dates, value and CPF/CNPJ stay disabled until a valid line fills the cheque.
    HabilitaDados(false);

    // The reader types the line character by character, and CodBarraChange ignores it until the
    // line is complete.
    connect(CodBarra, &QLineEdit::textChanged, this, [this] { CodBarraChange(); });
    connect(CodBanco, &QLineEdit::textChanged, this,
            [this] { MostraBanco->setText(NomeBanco(CodBanco->text(), QStringLiteral("Banco não cadastrado."))); });
    connect(BtOk, &QPushButton::clicked, this, [this] { BtOkClick(); });
    connect(BtLimpar, &QPushButton::clicked, this, [this] { PLimpaCampos(); });
    connect(BtSair, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtConfig, &QPushButton::clicked, this, [this] {
        // The screen is cleared before configuring, so the capture starts over with an empty line
        // afterwards.
        PLimpaCampos();
        TConfgLeitora d(this);
        ExecutaDialogo(&d);
    });
}

void TFCapturaChRec::showEvent(QShowEvent* e)
{
    TFrmBasico::showEvent(e);
    // Runs on every show, so the emission date defaults to the movement date when it is valid,
    // otherwise to today.
    Dt_Emissao->SetData(LoginContext().DataMovimentoData().isValid() ? LoginContext().DataMovimentoData()
                                                                       : QDate::currentDate());
    CodBarra->setFocus();
    LeitorCheque().Aguarda(CodBarra);
}

void TFCapturaChRec::HabilitaDados(bool habilita)
{
    for (QWidget* w : {static_cast<QWidget*>(Dt_Emissao), static_cast<QWidget*>(Dt_Entrada),
                       static_cast<QWidget*>(VlrCheque), static_cast<QWidget*>(edtCnpjCpf)})
        w->setEnabled(habilita);
}

void TFCapturaChRec::PLimpaCampos()
{
    // While raised, clearing CodBarra does not re-run CodBarraChange. Dt_Emissao is not cleared,
    // so its default survives, and the value returns to 0.
    m_lendo = true;
    for (QLineEdit* e : {CodBarra, CodBanco, MostraBanco, CodAgen, NumCheque, Conta, edtCnpjCpf,
                         static_cast<QLineEdit*>(Dt_Entrada), Sacado})
        e->clear();
    VlrCheque->SetValor(0);
    m_lendo = false;
    if (CodBarra->isEnabled())
        CodBarra->setFocus();
}

void TFCapturaChRec::CodBarraChange()
{
    if (m_lendo)
        return;
    const TLinhaCMC7 linha(CodBarra->text());
    if (!linha.Completa())
        return;
    // A misread line (check digits wrong) is refused: it would become a wrong cheque.
    if (!linha.Valida()) {
        MsgAviso(QString::fromUtf8(kMsgLeitoraDadosIncorretos));
        PLimpaCampos();
        return;
    }
    m_lendo = true;
    CodBanco->setText(linha.Banco());
    CodAgen->setText(linha.Agencia(5));
    NumCheque->setText(linha.NumCheque());
    m_lendo = false;
    // The account sits at a per-bank position. For an unknown bank whose configuration is
    // declined, Conta stays empty but the data is still enabled, and Ok then stops at the blank
    // account and clears the screen.
    const TConfLeitor conf = TChequesPdv(Conexao()).FConfLeitor(linha.Banco());
    if (conf.Encontrada) {
        Conta->setText(linha.Trecho(conf.InicioConta, conf.NumDigConta));
    } else if (MsgPergunta(QStringLiteral("Atenção! O Banco ") + linha.Banco() +
                               QStringLiteral(" não está configurado para a leitora. Deseja configurar agora?"),
                           QStringLiteral("Configuração"))) {
        PLimpaCampos();
        TConfgLeitora d(this);
        ExecutaDialogo(&d);
        // Returns without enabling the data, since the fields were just cleared.
        return;
    }
    HabilitaDados(true);
    edtCnpjCpf->setFocus();
}

bool TFCapturaChRec::EdtCnpjCpfExit()
{
    // On failure the field is cleared and refocused, and false lets Enter be swallowed.
    if (FCnpjCpfChequeValido(edtCnpjCpf->text()))
        return true;
    edtCnpjCpf->setFocus();
    MsgInformacao(QStringLiteral("Este número não é válido como CPF/CNPJ."), QStringLiteral("Informação"));
    edtCnpjCpf->clear();
    return false;
}

bool TFCapturaChRec::FValidaDatas(bool fim)
{
    if (Dt_Emissao->Vazia()) {
        MsgAviso(QStringLiteral("A data de emissão não pode ficar em branco."));
        Dt_Emissao->setFocus();
        return false;
    }
    if (Dt_Entrada->Vazia()) {
        MsgAviso(QStringLiteral("Data de entrada inválida!"));
        Dt_Entrada->setFocus();
        return false;
    }
    // Both dates must be filled first. fim tells ValidaPeriodoMask which of the two is being left,
    // and Ok passes true.
    return ValidaPeriodoMask(Dt_Emissao, Dt_Entrada, QStringLiteral("Data Emissão:"), QStringLiteral("Data Entrada:"),
                             fim ? QStringLiteral("Fim") : QStringLiteral("Ini"), true);
}

bool TFCapturaChRec::FValidaCampos(QLineEdit* campo, const QString& nome)
{
    const QString v = campo->text().trimmed();
    // A blank part can only come from a bad read, so the whole screen is cleared for a new pass.
    if (v.isEmpty()) {
        MsgAviso(QStringLiteral("Favor passar o cheque novamente na leitora pois o campo ") + nome +
                 QStringLiteral(" está em branco!"));
        PLimpaCampos();
        return false;
    }
    // A value FValidaInteiro rejects is accepted only if the operator confirms it; declining
    // clears the screen.
    if (!FValidaInteiro(v) &&
        !MsgPergunta(QStringLiteral("Deseja confirmar este cheque contendo o campo ") + nome + QStringLiteral(" : ") + v +
                         QStringLiteral("?"),
                     QStringLiteral("Confirma dados do Cheque?"))) {
        PLimpaCampos();
        return false;
    }
    return true;
}

void TFCapturaChRec::BtOkClick()
{
    // Checked in this order; the first failure has already cleared the screen, so the later parts
    // are not checked.
    if (!FValidaCampos(CodBanco, QStringLiteral("Banco")) || !FValidaCampos(CodAgen, QStringLiteral("Agencia")) ||
        !FValidaCampos(NumCheque, QStringLiteral("Número do Cheque")) || !FValidaCampos(Conta, QStringLiteral("Conta")))
        return;
    if (!FValidaDatas(true))
        return;
    if (VlrCheque->Valor() <= 0) {
        MsgAviso(QStringLiteral("O valor do cheque não pode ser menor ou igual a zero."));
        VlrCheque->setFocus();
        return;
    }
    if (m_infDadosAdic && Sacado->text().trimmed().isEmpty()) {
        MsgInformacao(QStringLiteral("O nome do sacado deve ser informado."));
        Sacado->setFocus();
        return;
    }
    // A cheque is a duplicate when bank, agency, account and number, trimmed, already exist for
    // the signed-in company.
    if (TChequesPdv(Conexao()).FChequeCadastrado(LoginContext().CodEmpresa, CodBanco->text().trimmed(),
                                                 CodAgen->text().trimmed(), Conta->text().trimmed(),
                                                 NumCheque->text().trimmed())) {
        MsgAviso(QStringLiteral("Atenção!!! Este cheque já está cadastrado para a empresa ") + LoginContext().CodEmpresa +
                 QStringLiteral("."));
        PLimpaCampos();
        return;
    }
    // Accepting emits finished with Accepted, which FCaptura uses to copy the cheque.
    accept();
}

bool TFCapturaChRec::TrataTecla(QKeyEvent* e)
{
    QWidget* foco = ControleDaTecla();
    if (e->key() == Qt::Key_Escape)
        return EscLimpaOuFecha(this, CodBarra, [this] { PLimpaCampos(); });
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // Enter is consumed when the field it leaves is invalid, so the base handler does not move
        // on.
        if (foco == edtCnpjCpf && !EdtCnpjCpfExit())
            return true;
        if ((foco == Dt_Emissao || foco == Dt_Entrada) && !FValidaDatas(foco == Dt_Entrada))
            return true;
    }
    return TFrmBasico::TrataTecla(e);
}

TChequeCapturado TFCapturaChRec::Cheque() const
{
    TChequeCapturado c;
    c.Banco = CodBanco->text().trimmed();
    c.NomeBanco = MostraBanco->text();
    c.Agencia = CodAgen->text().trimmed();
    c.NumCheque = NumCheque->text().trimmed();
    c.Conta = Conta->text().trimmed();
    c.Dt_Emissao = Dt_Emissao->Data();
    c.Dt_Entrada = Dt_Entrada->Data();
    c.Sacado = Sacado->text().trimmed();
    // The line is kept as read, untrimmed.
    c.Linha = CodBarra->text();
    c.CnpjCpf = edtCnpjCpf->text().trimmed();
    c.Valor = VlrCheque->Valor();
    return c;
}

bool TFCapturaChRec::FCaptura(TChequeCapturado& cheque)
{
    TFCapturaChRec d;
    bool ok = false;
    // The lambda captures by reference and runs while the dialog still exists, so Cheque() reads
    // live fields. A rejected dialog leaves cheque untouched and returns false.
    QObject::connect(&d, &QDialog::finished, &d, [&](int r) {
        ok = r == QDialog::Accepted;
        if (ok)
            cheque = d.Cheque();
    });
    ExecutaDialogo(&d);
    return ok;
}

// ---- Configuration --------------------------------------------------------------------------

TConfgLeitora::TConfgLeitora(QWidget* pai) : TFrmBasico(pai)
{
    setObjectName(QStringLiteral("ConfgLeitora"));
    setWindowTitle(QStringLiteral("Configuração do Leitor de Cheques"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    TDeclaraPagina p(this);
    ATRIBUI_DECLARADOS(p.Declara(kConfiguraLeitora), CodBarra, NumCheque, CodBanco, MostraBanco, CodAgen, Conta);
    CodBarra->setToolTip(QStringLiteral("Passe o Cheque no Leitor"));
    ATRIBUI_DECLARADOS(FilaBotoesCaptura(p, 7, kContaLeitora), BtMaisE, BtMenosE, BtMenosD, BtMaisD);
    ATRIBUI_DECLARADOS(FilaBotoesCaptura(p, 8, kBotoesLeitora), BtOk, BtLimpar, BtSair);

    connect(CodBarra, &QLineEdit::textChanged, this, [this] { CodBarraChange(); });
    connect(CodBanco, &QLineEdit::textChanged, this,
            [this] { MostraBanco->setText(NomeBanco(CodBanco->text(), QStringLiteral("Banco não Cadastrado."))); });
    // Each button shifts one end of the account window. From start 22 with 13 digits, BtMaisE
    // gives 21 and 14, BtMenosE gives 23 and 12, and BtMenosD gives 22 and 12.
    connect(BtMaisE, &QPushButton::clicked, this, [this] { Move(InicioConta - 1, NumDigConta + 1); });
    connect(BtMenosE, &QPushButton::clicked, this, [this] { Move(InicioConta + 1, NumDigConta - 1); });
    connect(BtMenosD, &QPushButton::clicked, this, [this] { Move(InicioConta, NumDigConta - 1); });
    connect(BtMaisD, &QPushButton::clicked, this, [this] {
        // BtMaisD stops growing the window once the shown account holds QChar(0x00C7).
        if (!Conta->text().contains(QChar(0x00C7)))
            Move(InicioConta, NumDigConta + 1);
    });
    connect(BtLimpar, &QPushButton::clicked, this, [this] { PLimpaCampos(); });
    connect(BtSair, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtOk, &QPushButton::clicked, this, [this] { BtOkClick(); });
}

void TConfgLeitora::showEvent(QShowEvent* e)
{
    TFrmBasico::showEvent(e);
    CodBarra->setFocus();
    LeitorCheque().Aguarda(CodBarra);
}

void TConfgLeitora::PLimpaCampos()
{
    m_lendo = true;
    for (QLineEdit* e : {CodBarra, NumCheque, CodBanco, MostraBanco, CodAgen, Conta})
        e->clear();
    // The window is reset with the line, and Move refuses to act until a new line is read.
    InicioConta = NumDigConta = 0;
    m_lendo = false;
    CodBarra->setFocus();
}

void TConfgLeitora::CodBarraChange()
{
    if (m_lendo)
        return;
    const TLinhaCMC7 linha(CodBarra->text());
    if (!linha.Completa())
        return;
    if (!linha.Valida()) {
        MsgAviso(QString::fromUtf8(kMsgLeitoraDadosIncorretos));
        PLimpaCampos();
        return;
    }
    m_lendo = true;
    CodBanco->setText(linha.Banco());
    // Unlike capture, there is no stored position here.
    CodAgen->setText(linha.Agencia(4));
    NumCheque->setText(linha.NumCheque());
    // A starting guess of start 22 and 13 digits, which the operator then trims or extends.
    InicioConta = 22;
    NumDigConta = 13;
    Conta->setText(linha.Trecho(InicioConta, NumDigConta));
    m_lendo = false;
    // Focus goes to the first trimming button, ready to adjust the guess.
    BtMenosE->setFocus();
}

bool TConfgLeitora::Move(int inicio, int digitos)
{
    if (CodBarra->text().isEmpty()) {
        MsgAviso(QStringLiteral("Favor passar o cheque no leitor para iniciar a configuração."));
        PLimpaCampos();
        return false;
    }
    // A window of no digits or one starting before position 1 is refused and leaves the account
    // unchanged; for example, BtMaisE at start 1 would ask for 0.
    if (digitos <= 0 || inicio < 1)
        return false;
    InicioConta = inicio;
    NumDigConta = digitos;
    Conta->setText(TLinhaCMC7(CodBarra->text()).Trecho(InicioConta, NumDigConta));
    return true;
}

void TConfgLeitora::BtOkClick()
{
    for (QLineEdit* e : {CodBarra, CodBanco, CodAgen, NumCheque, Conta})
        if (e->text().trimmed().isEmpty()) {
            MsgAviso(QStringLiteral("Favor passar o cheque no leitor para iniciar a configuração."));
            PLimpaCampos();
            return;
        }
    // The account is trimmed before its length is taken.
    const QString conta = Conta->text().trimmed();
    try {
        // The saved start comes from FInicioTrecho on the line and the trimmed account, not from
        // InicioConta.
        TChequesPdv(Conexao()).PGravaConfLeitor(CodBanco->text().trimmed(), static_cast<int>(conta.size()),
                                                TLinhaCMC7(CodBarra->text()).FInicioTrecho(conta));
    } catch (const std::exception& e) {
        MsgInformacao(QStringLiteral("Ocorreu o seguinte erro ao tentar gravar o registro na tabela \"ConfLeitor\"\r") +
                      QString::fromUtf8(e.what()));
        // On error the fields are kept so the operator can retry; on success they are cleared for
        // the next bank.
        return;
    }
    PLimpaCampos();
}

bool TConfgLeitora::TrataTecla(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape)
        return EscLimpaOuFecha(this, CodBarra, [this] { PLimpaCampos(); });
    return TFrmBasico::TrataTecla(e);
}
