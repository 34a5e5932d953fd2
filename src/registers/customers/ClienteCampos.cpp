// Checks of the main-data and complements pages of the customer register.
#include "registers/customers/Cliente.h"

#include "core/FuncoesData.h"
#include "core/FuncoesDocumento.h"
#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/Query.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/pesquisa/Pesquisas.h"
#include "core/db/DataSetModel.h"
#include "core/ui/Componentes.h"
#include "core/ui/Dialogos.h"
#include "registers/customers/FiltroCep.h"
#include "registers/customers/RegrasCliente.h"

#include <QPointer>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>

// Always returns false, so a check can end with return Recusa(...). The clear only reaches a
// QLineEdit or a subclass of it, because of the qobject_cast, and a null page leaves the current
// page in front.
bool TFCadClie::Recusa(QWidget* pagina, QWidget* campo, const QString& texto, bool limpa, bool alerta)
{
    if (alerta)
        MsgAlerta(texto);
    else
        MsgAviso(texto);
    if (limpa)
        if (auto* e = qobject_cast<QLineEdit*>(campo))
            e->clear();
    if (pagina)
        MostraPagina(pagina);
    Foca(campo);
    // Clearing the last key keeps a pending Enter from being acted on again, for instance by
    // CodFornecExit2, which opens its search only on Enter.
    UltimaTecla = 0;
    return false;
}

// A warning is shown and the field kept; a refusal takes the focus back.
bool TFCadClie::Aplica(const TVereditoCliente& veredito, QWidget* pagina, QWidget* campo)
{
    // The refusal clears the field only when the verdict's limpa flag says so; a type other than
    // Recusado or Aviso passes silently.
    if (veredito.tipo == TVereditoCliente::Recusado)
        return Recusa(pagina, campo, veredito.texto, veredito.limpa);
    if (veredito.tipo == TVereditoCliente::Aviso)
        MsgAlerta(veredito.texto);
    return true;
}

// When no BtOk is found this is false, and the checks behave as when a field is left.
bool TFCadClie::OkComFoco() const
{
    QWidget* ok = PainelBotoes()->findChild<QPushButton*>(QStringLiteral("BtOk"));
    return ok && ok->hasFocus();
}

bool TFCadClie::EstadoCadastrado(const QString& uf)
{
    return Consultas().EstadoExiste(uf);
}

// The current code is read before Carrega replaces the list and is written back afterwards, so a
// reload does not wipe what the user typed.
void TFCadClie::CarregaCidades(TCodigoDescricao* par, const QString& uf)
{
    TQuery q;
    Consultas().AbreCidades(q, uf);
    const QString atual = par->CodigoAtual();
    par->Carrega(q, QStringLiteral("CODCIDADE"), QStringLiteral("CIDADE"));
    par->Codigo()->setText(atual);
    // A blank code gives -1, and findData gives -1 for a missing code. Row 0 is then selected for
    // a blank, a missing code or a match in row 0; a code found in row 4 selects row 4.
    // VerificaCidade also counts row 0 as not found.
    const int i = atual.isEmpty() ? -1 : par->Lista()->findData(atual);
    par->Lista()->setCurrentIndex(i > 0 ? i : 0);
}

// The lookup codes of the complements page: the field and its pair, the
// width the code is zero-filled to, the list it must be found in, the
// refusal, the field the focus moves to, whether the refusal is the alert
// box and brings the page forward, and whether the hint is cleared.
struct TCodigoComplemento {
    // Pointers to members let one static table serve any instance: this->*campo picks the widget
    // of the window running the check.
    QLineEdit* TFCadClie::*campo;
    TCodigoDescricao* TFCadClie::*par;
    int digitos;
    TConsultasCadClie::Lista lista;
    const char* mensagem;
    // Null leaves the focus where it is after a code is accepted.
    QLineEdit* TFCadClie::*proximo = nullptr;
    bool alerta = true;
    bool mudaPagina = true;
    bool limpaDica = true;
};

namespace {

using F = TFCadClie;
using L = TConsultasCadClie::Lista;
// For example, a vendor code typed as "7" becomes "0007" and is looked up among the vendors; on
// success the focus moves to CodTranspt. The route refusal keeps the hint, and the sale type
// refusal uses the notice box, stays on the current page and keeps the hint.
const TCodigoComplemento kCodigosComplemento[] = {
    {&F::CodClasCli, &F::ParClasCli, 3, L::Classificacoes, "Status inválido.", &F::CodSegmento},
    {&F::CodSegmento, &F::ParSegmento, 3, L::Segmentos, "Segmento inválido.", &F::CodVendend1},
    {&F::CodVendend1, &F::ParVendedor, 4, L::Vendedores, "Vendedor inválido.", &F::CodTranspt},
    {&F::CodTranspt, &F::ParTranspt, 4, L::Transportadoras, "Transportadora inválida.", &F::CodPrazo},
    {&F::CodPrazo, &F::ParPrazo, 3, L::Prazos, "Prazo inválido.", &F::CtCtBred},
    {&F::CodRota, &F::ParRota, 5, L::Rotas, "Rota não cadastrada.", nullptr, true, true, false},
    {&F::CodTVenda, &F::ParTVenda, 4, L::TiposVenda, "Tipo de venda não cadastrado.", nullptr, false, false, false},
};

} // namespace

void TFCadClie::LigaCodigosComplemento()
{
    // The lambda captures a reference to an entry of the static table, which lives as long as the
    // program, so the reference cannot dangle.
    for (const TCodigoComplemento& c : kCodigosComplemento)
        m_verificacoes.insert(this->*c.campo, [this, &c] {
            const bool aceito = VerificaLookup(c);
            if (c.limpaDica)
                Dica(QString());
            return aceito;
        });
}

// Zero-fill, find, move on.
bool TFCadClie::VerificaLookup(const TCodigoComplemento& c)
{
    QLineEdit* codigo = this->*c.campo;
    if (!codigo->isEnabled())
        return true;
    QString cod = codigo->text().trimmed();
    if (cod.isEmpty()) {
        (this->*c.par)->SetCodigo(QString());
        return true;
    }
    // The pair is given the padded code before the lookup, so it shows that code even when the
    // refusal follows and clears the field.
    cod = ZeroEsquerda(cod, c.digitos);
    (this->*c.par)->SetCodigo(cod);
    if (!Consultas().CodigoExiste(c.lista, cod))
        return Recusa(c.mudaPagina ? Complet : nullptr, codigo, QString::fromUtf8(c.mensagem), true, c.alerta);
    // The focus moves on only outside a confirmation, so Ok keeps the focus while the remaining
    // checks run.
    if (c.proximo && !OkComFoco())
        Foca(this->*c.proximo);
    return true;
}

// A blank code is refused without clearing. "123" becomes "00000123" before the search. In
// Inclusão a code not found is accepted as new and a code found is rejected with a notice; in the
// other options a code not found is refused. A code found in Alteração opens the fields, locks the
// code and returns false after placing the focus itself.
bool TFCadClie::CodClieExit2()
{
    if (!CodCliente->isEnabled())
        return true;
    QString codigo = CodCliente->text().trimmed();
    if (codigo.isEmpty())
        return Recusa(DadInic, CodCliente, QStringLiteral("Código não pode ficar em branco."), false);
    codigo = ZeroEsquerda(codigo, 8);
    CodCliente->setText(codigo);
    // The supplier widgets are shown again for every code entered.
    for (QWidget* w : {static_cast<QWidget*>(CodFornec), static_cast<QWidget*>(MostraFornecedor),
                       static_cast<QWidget*>(lbFornecedor)})
        w->setVisible(true);
    PesquisaPorCpf = PesquisaPorFantasia = PesquisaPorFone = false;
    const bool achou = AbreCliente(codigo);
    if (!achou) {
        if (Opcao == TOpcao::Inclusao)
            return true;
        return Recusa(DadInic, CodCliente, QStringLiteral("Código não cadastrado."), true);
    }
    if (Opcao == TOpcao::Inclusao) {
        // This rejection skips Recusa, so the page stays as it is and the last key is kept.
        MsgAviso(QStringLiteral("Cliente já cadastrado."));
        CodCliente->clear();
        Foca(CodCliente);
        return false;
    }
    PMostraDados();
    if (Opcao == TOpcao::Exclusao) {
        PExclui();
        return true;
    }
    if (Opcao == TOpcao::Consulta) {
        EstadoEscolhido(true);
        return true;
    }
    // Alteração: the fields open on the customer found.
    PCamposEnabled();
    CodCliente->setEnabled(false);
    Foca(CliBloqueado->isEnabled() ? static_cast<QWidget*>(CliBloqueado) : Dt_Cadastro);
    return false;
}

// A partial date is completed first. A blank field is filled with the movement date and then
// refused without clearing, so the user sees the proposed date and leaves the field again to
// accept it.
bool TFCadClie::Dt_CadastroExit2()
{
    if (!Dt_Cadastro->isEnabled())
        return true;
    if (!Dt_Cadastro->Vazia())
        Dt_Cadastro->setText(CompletaData(Dt_Cadastro->text()));
    if (!Dt_Cadastro->DataValor().isValid()) {
        if (Dt_Cadastro->Vazia()) {
            Dt_Cadastro->SetData(LoginContext().DataMovimentoData());
            return Recusa(DadInic, Dt_Cadastro, QStringLiteral("Esta data não pode ficar em branco."), false);
        }
        return Recusa(DadInic, Dt_Cadastro, QStringLiteral("Data inválida."), true);
    }
    return true;
}

bool TFCadClie::Dt_ValCadExit2()
{
    if (!Dt_ValCad->isEnabled() || Dt_ValCad->Vazia())
        return true;
    Dt_ValCad->setText(CompletaData(Dt_ValCad->text()));
    if (!Dt_ValCad->DataValor().isValid())
        return Recusa(DadInic, Dt_ValCad, QStringLiteral("Data inválida."), true);
    // Equal dates are accepted because the test is strictly less; the test is skipped while the
    // register date is not valid.
    if (Dt_Cadastro->DataValor().isValid() && Dt_ValCad->DataValor() < Dt_Cadastro->DataValor())
        return Recusa(DadInic, Dt_ValCad, QStringLiteral("Validade do cadastro menor que a data do cadastro."), true);
    return true;
}

bool TFCadClie::Dt_NascimentoExit2()
{
    if (!Dt_Nascimento->isEnabled())
        return true;
    // A missing birth date is refused with the notice box, and the field kept, only when the rule
    // finds it required for this person type under the parameter.
    if (Dt_Nascimento->Vazia()) {
        if (TRegrasCliente::FaltaNascimento(CodTipoPes->text(),
                                            m_paratlm.value(QStringLiteral("DATANASCIMENTOOBRIGATORIO")).toString()))
            return Recusa(Complet, Dt_Nascimento,
                          QStringLiteral("Data de nascimento é de preenchimento obrigatório para pessoa física."), false,
                          false);
        return true;
    }
    Dt_Nascimento->setText(CompletaData(Dt_Nascimento->text()));
    if (!Dt_Nascimento->DataValor().isValid())
        return Recusa(Complet, Dt_Nascimento, QStringLiteral("Data inválida."), true);
    return true;
}

bool TFCadClie::NomeExit2()
{
    if (Nome->isEnabled() && Nome->text().trimmed().isEmpty())
        return Recusa(DadInic, Nome, QStringLiteral("O nome não pode ficar em branco."), false);
    return true;
}

bool TFCadClie::EnderecoExit2()
{
    // With electronic documents in use any address passes here, blank included.
    if (!Endereco->isEnabled() || UsaDocumentoEletronico)
        return true;
    if (Endereco->text().trimmed().isEmpty())
        return Recusa(DadInic, Endereco, QStringLiteral("Endereço não pode ficar em branco."), false);
    return true;
}

bool TFCadClie::FValidaBairro()
{
    if (UsaREDF && Bairro->isEnabled() && Bairro->text().trimmed().isEmpty())
        return Recusa(DadInic, Bairro, QStringLiteral("Bairro não pode ficar em branco."), false, false);
    return true;
}

bool TFCadClie::EstadoExit2()
{
    if (!Estado->isEnabled())
        return true;
    const QString uf = Estado->text().trimmed();
    if (uf.isEmpty())
        return Recusa(DadInic, Estado, QStringLiteral("O estado não pode ficar em branco."), false);
    if (!EstadoCadastrado(uf))
        return Recusa(DadInic, Estado, QStringLiteral("O estado não está cadastrado."), true);
    // The city list is reloaded only after the state is accepted.
    CarregaCidades(ParCidade, uf);
    return true;
}

// Entering the city code: its list is the state's, so the state comes first.
// The focus goes back to the state before the box, so that closing the box
// does not enter the city again.
bool TFCadClie::EstadoAntesDaCidade(QLineEdit* estado, const QString& naoCadastrado, bool exterior)
{
    const QString uf = estado->text().trimmed();
    QString texto;
    if (uf.isEmpty())
        texto = QStringLiteral("O estado não pode ficar em branco.");
    else if ((exterior || uf != QLatin1String("EX")) && !EstadoCadastrado(uf))
        texto = naoCadastrado;
    if (texto.isEmpty())
        return true;
    // An unregistered state is cleared; a blank one stays as it is.
    if (!uf.isEmpty())
        estado->clear();
    Foca(estado);
    MsgAlerta(texto);
    return false;
}

bool TFCadClie::VerificaCidade(QLineEdit* estado, TCodigoDescricao* par, QWidget* pagina, const QString& mensagem,
                               bool obrigatoria)
{
    QLineEdit* codigo = par->Codigo();
    if (!codigo->isEnabled())
        return true;
    QString cod = codigo->text().trimmed();
    if (cod.isEmpty()) {
        if (obrigatoria)
            return Recusa(pagina, codigo, QStringLiteral("Cidade não pode ficar em branco."), false);
        return true;
    }
    // "42" becomes "00042", and the list is reloaded for the state typed before the code is looked
    // up.
    cod = ZeroEsquerda(cod, 5);
    codigo->setText(cod);
    CarregaCidades(par, estado->text().trimmed());
    par->SetCodigo(cod);
    // Index 0 counts as not found, as in CarregaCidades; Consulta and Pesquisa accept any code so
    // a search is not blocked.
    if (par->Lista()->findData(cod) <= 0 && Opcao != TOpcao::Consulta && Opcao != TOpcao::Pesquisa)
        return Recusa(pagina, codigo, mensagem, true);
    // The hint is cleared only for the city on the main page.
    if (pagina == DadInic)
        Dica(QString());
    return true;
}

bool TFCadClie::CodCidadeExit2()
{
    return VerificaCidade(Estado, ParCidade, DadInic, QStringLiteral("Código da cidade não cadastrada."), true);
}

void TFCadClie::AjustaTipoPessoa()
{
    const QString t = CodTipoPes->text().trimmed();
    // "F" selects row 1, "J" row 2, anything else row 0.
    MostraTipoPes->setCurrentIndex(t == QLatin1String("F") ? 1 : t == QLatin1String("J") ? 2 : 0);
    CGCCPF->setMaxLength(TRegrasCliente::TamanhoDocumento(t));
}

bool TFCadClie::CodTipoPesExit2()
{
    if (!CodTipoPes->isEnabled())
        return true;
    const QString t = CodTipoPes->text().trimmed();
    if (t.isEmpty())
        return Recusa(DadInic, CodTipoPes, QStringLiteral("Tipo de pessoa não pode ficar em branco."), false);
    if (!TRegrasCliente::TipoPessoaValido(t))
        return Recusa(DadInic, CodTipoPes, QStringLiteral("Tipo de pessoa inválido."), true);
    AjustaTipoPessoa();
    // Under confirmation the focus goes on to CGCCPF, so the document is checked next with the
    // type just set.
    if (OkComFoco()) {
        MostraPagina(DadInic);
        Foca(CGCCPF);
    }
    return true;
}

bool TFCadClie::CGCCPFExit2()
{
    if (!CGCCPF->isEnabled())
        return true;
    // Only the digits of the document are checked, so punctuation typed or left by a mask does not
    // matter.
    const QString doc = TRegrasCliente::Digitos(CGCCPF->text());
    const TRegrasCliente::TDocumento documento = TRegrasCliente::VerificaDocumento(
        doc, CodTipoPes->text().trimmed(), Estado->text().trimmed(), PesquisaPorCpf,
        m_paracad.value(QStringLiteral("BLOQCGCINVCLI")).toString() == QLatin1String("S"));
    // The rule can decide the person type from the document; it is written back before the verdict
    // is applied, so the type follows the document.
    if (documento.tipo != CodTipoPes->text().trimmed())
        CodTipoPes->setText(documento.tipo);
    if (!Aplica(documento.veredito, DadInic, CGCCPF))
        return false;
    // With no person type the field has no mask to stand for the blank
    // document: leaving it so is refused (the confirmation lets it pass
    // after the warning).
    if (doc.isEmpty() && !TRegrasCliente::TipoPessoaValido(documento.tipo) && !OkComFoco())
        return Recusa(DadInic, CGCCPF, QStringLiteral("CNPJ/CPF em branco."), false);
    // When the rule stops here, the document is accepted without the duplicate test or the search
    // by document.
    if (!documento.segue)
        return true;
    const QString tipoAtual = documento.tipo;
    if ((Opcao == TOpcao::Inclusao || Opcao == TOpcao::Alteracao) && !PesquisaPorCpf
        && Consultas().DocumentoDeOutro(doc, CodCliente->text().trimmed())) {
        // Only a warning verdict moves the user on, to the complements page at CodClasCli.
        const TVereditoCliente repetido = TRegrasCliente::DocumentoRepetido(tipoAtual, m_bloqueiaCpfCgc);
        if (!Aplica(repetido, DadInic, CGCCPF))
            return false;
        if (repetido.tipo == TVereditoCliente::Aviso) {
            MostraPagina(Complet);
            Foca(CodClasCli);
        }
    }
    // In the search by CPF the document stands for the code: a document not found clears the
    // person type and is refused.
    if (PesquisaPorCpf
        && (Opcao == TOpcao::Alteracao || Opcao == TOpcao::Consulta || Opcao == TOpcao::Exclusao)) {
        const QString achado = Consultas().CodigoPorDocumento(doc);
        if (achado.isEmpty()) {
            CodTipoPes->clear();
            return Recusa(DadInic, CGCCPF, QStringLiteral("Cliente não cadastrado."), true);
        }
        VeioDaPesquisa = true;
        PesquisaPorCpf = false;
        CodCliente->setEnabled(true);
        CodCliente->setText(achado);
        m_focoDefinido = true;
        // The option is read before CodClieExit2 runs, so VeioDaPesquisa is set again for the
        // option that was in force when the search was made.
        const TOpcao opcao = Opcao;
        CodClieExit2();
        if (opcao == TOpcao::Alteracao)
            VeioDaPesquisa = true;
        // False is returned because CodClieExit2 has already placed the focus.
        return false;
    }
    return true;
}

bool TFCadClie::InscEstExit2()
{
    const QString ie = InscEst->text().trimmed();
    // A document the rule dispenses from registration is accepted without a state.
    if (TRegrasCliente::DispensaInscricao(ie, CodTipoPes->text().trimmed()))
        return true;
    const QString uf = Estado->text().trimmed();
    // With no state the result is the state's own check, which refuses the blank state.
    if (uf.isEmpty())
        return EstadoExit2();
    const TVereditoCliente veredito = TRegrasCliente::VerificaInscricao(
        ie, uf, m_paracad.value(QStringLiteral("BLOQIEINVCLI")).toString() == QLatin1String("S"));
    if (!Aplica(veredito, DadInic, InscEst))
        return false;
    // A warning about a typed registration brings the main page forward; a blank one does not.
    if (veredito.tipo == TVereditoCliente::Aviso && !ie.isEmpty())
        MostraPagina(DadInic);
    return true;
}

bool TFCadClie::CelularExit2()
{
    QString texto;
    // The rule fills texto and names which of the two fields it refused, so the focus goes to that
    // one.
    switch (TRegrasCliente::CampoCelularRecusado(Celular->text().trimmed(), PrefixCelular->text().trimmed(),
                                                 MalaDiretaEletr->isChecked(), texto)) {
    case TRegrasCliente::TCampoCelular::Prefixo:
        return Recusa(DadInic, PrefixCelular, texto, true);
    case TRegrasCliente::TCampoCelular::Numero:
        return Recusa(DadInic, Celular, texto, true);
    case TRegrasCliente::TCampoCelular::Nenhum:
        break;
    }
    return true;
}

bool TFCadClie::CodOpCelExit2()
{
    // The check is skipped only when the field is hidden while the window itself is shown.
    if (!CodOpCel->isVisible() && isVisible())
        return true;
    QString cod = CodOpCel->text().trimmed();
    if (cod.isEmpty())
        return true;
    if (!FValidaInteiro(cod))
        return Recusa(DadInic, CodOpCel, QStringLiteral("Código de operadora de celular inválido."), true);
    // "7" becomes "007"; the operator is then looked up by the integer 7.
    cod = ZeroEsquerda(cod, 3);
    ParOpCel->SetCodigo(cod);
    QString prefixo, fim;
    if (!Consultas().PrefixosOperadora(cod.toInt(), prefixo, fim))
        return Recusa(DadInic, CodOpCel, QStringLiteral("Operadora de celular não cadastrada."), true);
    // The typed number must fall between the operator's start and end prefixes.
    if (!TRegrasCliente::NaFaixaDaOperadora(Celular->text().trimmed(), prefixo, fim))
        return Recusa(DadInic, CodOpCel, QStringLiteral("Número de celular fora da faixa de prefixos da operadora."), true);
    return true;
}

bool TFCadClie::FValidaLimiteCredito()
{
    const QString erro = TRegrasCliente::ErroLimiteCredito(
        LimiteCredito->Valor(), m_paracad.value(QStringLiteral("OBRIGALIMITECREDITO")).toString() == QLatin1String("S"));
    if (erro.isEmpty())
        return true;
    // The refusal resets the value to 0 with SetValor instead of going through Recusa.
    MsgAviso(erro);
    MostraPagina(DadInic);
    LimiteCredito->SetValor(0);
    Foca(LimiteCredito);
    UltimaTecla = 0;
    return false;
}

bool TFCadClie::CtCtBredExit2()
{
    if (!CtCtBred->isEnabled())
        return true;
    const QString cod = CtCtBred->text().trimmed();
    if (cod.isEmpty())
        return true;
    if (!FValidaInteiro(cod))
        return Recusa(Complet, CtCtBred, QStringLiteral("Conta contábil inválida."), true);
    ParConta->SetCodigo(cod);
    // The account code is looked up as an integer, so leading zeros do not matter.
    if (!Consultas().CodigoExiste(TConsultasCadClie::Lista::Contas, cod.toInt()))
        return Recusa(Complet, CtCtBred, QStringLiteral("Conta contábil não cadastrada."), true);
    if (!OkComFoco())
        Foca(EMail);
    Dica(QString());
    return true;
}

bool TFCadClie::CodFornecExit2()
{
    QString cod = CodFornec->text().trimmed();
    // Blank and left with Enter, the field opens the supplier search, unless a supplier search
    // window is already open.
    if (cod.isEmpty() && UltimaTecla == Tecla::Enter && CodFornec->isEnabled() && CodFornec->isVisible() && !FPesqFornece) {
        // The shared result is cleared first, so a choice left from an earlier search is not
        // taken.
        ResultadoPesqFornece().Limpa();
        // The search may delete itself when it closes.
        QPointer<TFPesqFornece> pesquisa = new TFPesqFornece(this);
        ExecutaDialogo(pesquisa);
        if (pesquisa)
            pesquisa->deleteLater();
        // Clears the Enter that opened the search so it is not acted on again.
        UltimaTecla = 0;
        if (!ResultadoPesqFornece().Vazio()) {
            CodFornec->setText(ResultadoPesqFornece().Codigo);
            MostraFornecedor->setText(ResultadoPesqFornece().Descricao);
            cod = CodFornec->text().trimmed();
        } else {
            MostraPagina(Complet);
            Foca(CodFornec);
            return true;
        }
    }
    if (cod.isEmpty())
        return true;
    cod = ZeroEsquerda(cod, 6);
    QString nomeFornec, documentoFornec;
    // A supplier not found is refused with the notice box.
    if (!Consultas().Fornecedor(cod, nomeFornec, documentoFornec))
        return Recusa(Complet, CodFornec, QStringLiteral("Fornecedor inválido."), true, false);
    // The two documents are compared on their digits only; when they differ, the supplier is kept
    // only if the user confirms.
    const bool igual = TRegrasCliente::Digitos(documentoFornec) == TRegrasCliente::Digitos(CGCCPF->text());
    if (igual
        || MsgPergunta(QStringLiteral("CNPJ/CPF do fornecedor difere do CNPJ/CPF do cliente.\rDeseja usá-lo mesmo assim?"),
                       QStringLiteral("Confirmação"), true)) {
        CodFornec->setText(cod);
        MostraFornecedor->setText(nomeFornec);
        return true;
    }
    MostraPagina(Complet);
    CodFornec->clear();
    Foca(CodFornec);
    return false;
}

bool TFCadClie::FValidaPais()
{
    QString cod = CodPais->text().trimmed();
    if (cod.isEmpty())
        return true;
    // The padded code is written back before the lookup, and the pair is set only once the country
    // is found.
    cod = ZeroEsquerda(cod, 4);
    CodPais->setText(cod);
    if (!Consultas().CodigoExiste(TConsultasCadClie::Lista::Paises, cod))
        return Recusa(DadInic, CodPais, QStringLiteral("Código não cadastrado!"), true, false);
    ParPais->SetCodigo(cod);
    return true;
}

bool TFCadClie::FValidaEmail()
{
    // Only restricted companies, and only in Inclusão or Alteração, get the warnings; the e-mail
    // is never refused here.
    if (!EmpresaRestrita() || (Opcao != TOpcao::Inclusao && Opcao != TOpcao::Alteracao))
        return true;
    for (const QString& aviso : TRegrasCliente::AvisosEmail(EMail->text().trimmed()))
        MsgAviso(aviso);
    return true;
}

void TFCadClie::PBuscaEnderecoCep()
{
    // The dash is removed, so "12345-678" is searched as "12345678"; a blank CEP does nothing.
    const QString cep = Cep->text().remove(QLatin1Char('-')).trimmed();
    if (cep.isEmpty())
        return;
    REndereco e;
    if (!::PBuscaEnderecoCep(Conexao(), cep, e)) {
        MsgAlerta(QStringLiteral("CEP não encontrado."));
        return;
    }
    Endereco->setText(e.Rua);
    Bairro->setText(e.Bairro);
    Estado->setText(e.Estado);
    // The state's cities are loaded before the city code is set, so the code can be found in the
    // list; the city check then runs and may refuse.
    CarregaCidades(ParCidade, e.Estado);
    ParCidade->SetCodigo(e.CodCidade);
    CodCidadeExit2();
}

void TFCadClie::PFiltroCep()
{
    auto* filtro = new TFFiltroCep(this);
    REndereco e;
    // An empty street on return means no CEP was chosen, and the fields are left as they were.
    filtro->PSelecionaCep(e);
    filtro->deleteLater();
    if (!e.Rua.isEmpty()) {
        Endereco->setText(e.Rua);
        Bairro->setText(e.Bairro);
        Estado->setText(e.Estado);
        Cep->setText(e.Cep);
        CarregaCidades(ParCidade, e.Estado);
        ParCidade->SetCodigo(e.CodCidade);
        CodCidadeExit2();
    }
    // The focus goes to the address while it is still empty, otherwise on to the telephone.
    Foca(Endereco->text().isEmpty() ? static_cast<QWidget*>(Endereco) : Fone);
}
