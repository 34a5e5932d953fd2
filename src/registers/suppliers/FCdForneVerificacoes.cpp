// The supplier register's field checks (run on Enter and again by Ok).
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
using forne::kCopiaCliente;

namespace {

// A code list read again from the database, its key kept.
void RecarregaLista(QComboBox* lista, const QList<QPair<QString, QString>>& itens, const QString& chave,
                    bool& preenchendo)
{
    // The flag stays true for the whole refill, so code that reads it can tell the signals of
    // clear() and addItem() from a choice made by the user; each row shows the text and keeps the
    // code as its data.
    preenchendo = true;
    lista->clear();
    for (const auto& [codigo, texto] : itens)
        lista->addItem(texto, codigo);
    // An empty key leaves no row chosen, and a key that is not in the list also gives -1 from
    // findData, so the list then shows nothing rather than an old row.
    lista->setCurrentIndex(chave.isEmpty() ? -1 : lista->findData(chave));
    preenchendo = false;
}

} // namespace

// ---------------------------------------------------------------- checks

bool TFCdForne::NomeExit2()
{
    // Only an enabled field left blank is refused; a disabled field, or any text other than
    // spaces, passes.
    if (!Nome->isEnabled() || !Nome->text().trimmed().isEmpty())
        return true;
    return Alerta(Nome, QStringLiteral("O nome do fornecedor não pode ficar em branco!"), false);
}

// An empty type passes. Otherwise the code goes through ZeroEsquerda with width 3 and is written
// back, the type list is reloaded with that code as its key, and the database must know the type.
// On success, when the field was left with Enter and OkComFoco() is false, focus moves on to the
// address.
bool TFCdForne::CodTipoExit2()
{
    if (!CodTipo->isEnabled() || CodTipo->text().trimmed().isEmpty())
        return true;
    const QString tipo = ZeroEsquerda(CodTipo->text(), 3);
    CodTipo->setText(tipo);
    // A type included meanwhile (by the button beside) shows in the list.
    RecarregaLista(MostraTipoFor, TConsultasFornecedor(Banco()).FTiposFornecedor(), tipo, m_preenchendo);
    // The list is refilled before this check, so an unknown code still leaves a reloaded list with
    // no row chosen.
    if (!TConsultasFornecedor(Banco()).FTipoCadastrado(tipo))
        return Alerta(CodTipo, QStringLiteral("Tipo de fornecedor inválido!"));
    if (!OkComFoco() && UltimaTecla == Tecla::Enter)
        Foca(Endereco);
    return true;
}

// The accepted handler copies the dialog's five properties into the locals captured by reference,
// and they are read once AbreTelaModal returns.
void TFCdForne::PBuscaEnderecoCep()
{
    // The postal-code filter belongs to the customers' library: opened by name.
    QString rua, bairro, codCidade, estado, cep;
    AbreTelaModal(QStringLiteral("TFFiltroCep"), [&](QWidget* filtro) {
        connect(qobject_cast<QDialog*>(filtro), &QDialog::accepted, filtro, [&, filtro] {
            rua = filtro->property("Rua").toString();
            bairro = filtro->property("Bairro").toString();
            codCidade = filtro->property("CodCidade").toString();
            estado = filtro->property("Estado").toString();
            cep = filtro->property("Cep").toString();
        });
    });
    // An empty street counts as nothing chosen: neighbourhood, state, CEP and city are then left
    // as they were.
    if (!rua.isEmpty()) {
        Endereco->setText(rua);
        Bairro->setText(bairro);
        Cidade->Estado->setText(estado);
        Cidade->Cep->setText(cep);
        Cidade->CodCidade->setText(codCidade);
        // The city part runs its own check after the code is written, so a chosen city is handled
        // the same way as a typed one.
        Cidade->CodCidadeExit2();
    }
    // Focus goes back to the street while it is still empty, and to Fone otherwise.
    Foca(Endereco->text().isEmpty() ? static_cast<QWidget*>(Endereco) : Fone);
}

bool TFCdForne::EnderecoExit2()
{
    if (!Endereco->isEnabled() || !Endereco->text().trimmed().isEmpty())
        return true;
    return Alerta(Endereco, QStringLiteral("O endereço não pode ficar em branco!"), false);
}

// An enabled person type must be exactly "F" or "J" after trimming; blank and any other value,
// lowercase included, each get their own message.
bool TFCdForne::CodTipoPesExit2()
{
    QLineEdit* tipo = Cidade->TipoPessoa;
    if (!tipo->isEnabled())
        return true;
    const QString t = tipo->text().trimmed();
    if (t.isEmpty())
        return Alerta(tipo, QStringLiteral("Tipo de pessoa não pode ficar em branco!"));
    if (t != QLatin1String("F") && t != QLatin1String("J"))
        return Alerta(tipo, QStringLiteral("Tipo de pessoa inválido!"));
    return true;
}

bool TFCdForne::CodCidadeExit2()
{
    // OkComFoco() is read before the city part's check runs, and the CEP lookup below is skipped
    // when it is true.
    const bool deOk = OkComFoco();
    if (!Cidade->CodCidadeExit2())
        return false;
    // With the post-office tables in use, the city found brings the CEP of
    // the street typed (a CEP already typed comes back as it is).
    if (deOk || Cidade->CodCidade->text().trimmed().isEmpty()
        || Parametro(QStringLiteral("USARCEPCORREIOS")).trimmed() != QLatin1String("S"))
        return true;
    // The CEP is looked up only on a typed exit, only with a city code, and only when
    // USARCEPCORREIOS is "S" after trimming.
    Cidade->Cep->setText(PBuscaCep(Banco(), Endereco->text(), Bairro->text(), Cidade->Estado->text(),
                                   Cidade->CodCidade->text(), Cidade->NomeCidade(), Cidade->CepDigitos()));
    // In Consulta mode the CEP is filled but focus stays where it is.
    if (Opcao != TOpcao::Consulta)
        Foca(Cidade->Cep);
    return true;
}

bool TFCdForne::CGCCPFExit2()
{
    QLineEdit* doc = Cidade->CGCCPF;
    if (!doc->isEnabled())
        return true;
    // FConfereDocumentoFornecedor decides everything from this struct; the repeat lookup is handed
    // over as a callable carrying the supplier's own code, so whether the database is asked is up
    // to the rule.
    TDocumentoFornecedor dados;
    dados.Digitos = Cidade->DocumentoDigitos().trimmed();
    dados.TipoPessoa = Cidade->TipoPessoa->text().trimmed();
    dados.Inclusao = Opcao == TOpcao::Inclusao;
    dados.Alteracao = Opcao == TOpcao::Alteracao;
    dados.PesquisaPorCnpj = PesquisaPorCnpj;
    // BLOQCGCINVFOR counts only when it is exactly "S" without trimming, while BLOQUEIACPFCGC is
    // passed on as trimmed text.
    dados.BloqueiaInvalido = Parametro(QStringLiteral("BLOQCGCINVFOR")) == QLatin1String("S");
    dados.BloqueiaRepetido = ParametroFat(QStringLiteral("BLOQUEIACPFCGC")).trimmed();
    const bool deOk = OkComFoco();
    const TConferenciaDocumentoFornecedor r = FConfereDocumentoFornecedor(dados, [&] {
        return TConsultasFornecedor(Banco()).FDocumentoRepetido(dados.Digitos, CodFornec->text());
    });
    // A person type from the rule replaces the typed one. It is written only when it differs, then
    // the mask is set for it and the digits are written back into the field.
    if (!r.TipoPessoa.isEmpty()) {
        if (Cidade->TipoPessoa->text() != r.TipoPessoa)
            Cidade->TipoPessoa->setText(r.TipoPessoa);
        AjustaMascaraDocumento(r.TipoPessoa, true);
        doc->setText(dados.Digitos);
    }
    MostraAvisos(r.Avisos);
    // The field is cleared only after every warning has been shown.
    if (r.Limpa)
        doc->clear();
    // Aceita accepts; Pesquisa loads the supplier that owns the document and refuses the exit;
    // Recusa falls through to refocus.
    switch (r.Fim) {
    case TConferenciaDocumentoFornecedor::Aceita:
        return true;
    case TConferenciaDocumentoFornecedor::Pesquisa:
        PesquisaPorDocumento();
        return false;
    case TConferenciaDocumentoFornecedor::Recusa:
        break;
    }
    // When Ok runs the check outside Inclusao, page 0 of PanFornec is brought forward before the
    // document field takes the focus.
    if (!dados.Inclusao && deOk)
        PanFornec->setCurrentIndex(0);
    Foca(doc);
    return false;
}

// Warnings are shown in list order; InformacaoAlerta is an information box with the kAlerta title.
void TFCdForne::MostraAvisos(const QList<TAvisoFornecedor>& avisos)
{
    for (const TAvisoFornecedor& a : avisos) {
        switch (a.Tipo) {
        case TAvisoFornecedor::Alerta: MsgAlerta(a.Texto, kAlerta); break;
        case TAvisoFornecedor::Informacao: MsgInformacao(a.Texto, kInformacao); break;
        case TAvisoFornecedor::InformacaoAlerta: MsgInformacao(a.Texto, kAlerta); break;
        case TAvisoFornecedor::Aviso: MsgAviso(a.Texto); break;
        }
    }
}

// An unknown document clears both the document and the person type. A known one leaves
// document-search mode, locks the document field, and enables and fills the supplier code before
// the key check.
void TFCdForne::PesquisaPorDocumento()
{
    const QString digitos = Cidade->DocumentoDigitos();
    const QString codigo = TConsultasFornecedor(Banco()).FCodigoPorDocumento(digitos);
    if (codigo.isEmpty()) {
        MsgAlerta(QStringLiteral("Fornecedor não cadastrado!"), kAlerta);
        Cidade->CGCCPF->clear();
        Cidade->TipoPessoa->clear();
        Foca(Cidade->CGCCPF);
        return;
    }
    PesquisaPorCnpj = false;
    AjustaMascaraDocumento(QString(), false);
    Cidade->CGCCPF->setEnabled(false);
    CodFornec->setEnabled(true);
    CodFornec->setText(codigo);
    // The key check shows it and goes on as for a typed code.
    ValidaChave();
}

// ConfereEstado hands the decision to the state check and shows none of the rule's warnings.
// EstadoInvalido clears state and city so both are typed again. Segue picks the next field:
// FicaOnde keeps the focus, SegueContato goes to Contato, and anything else goes to TipoFornec.
bool TFCdForne::InscEstExit2()
{
    QLineEdit* ie = Cidade->InscEst;
    if (!ie->isEnabled())
        return true;
    using C = TConferenciaInscricaoFornecedor;
    const C r = FConfereInscricaoFornecedor(ie->text().trimmed(), Cidade->TipoPessoa->text(),
                                            Cidade->Estado->text().trimmed(),
                                            Parametro(QStringLiteral("BLOQIEINVFOR")) == QLatin1String("S"));
    if (r.Fim == C::ConfereEstado)
        return Cidade->EstadoExit2();
    MostraAvisos(r.Avisos);
    if (r.Limpa)
        ie->clear();
    switch (r.Fim) {
    case C::Recusa:
        Foca(ie);
        return false;
    case C::EstadoInvalido:
        Cidade->Estado->clear();
        Cidade->CodCidade->clear();
        Foca(Cidade->Estado);
        return false;
    default:
        break;
    }
    if (r.Segue != C::FicaOnde && !OkComFoco())
        Foca(r.Segue == C::SegueContato ? static_cast<QWidget*>(Contato) : TipoFornec);
    return true;
}

QString TFCdForne::DescricaoConta(const QString& contaRedu) const
{
    return TConsultasFornecedor(Banco()).FDescricaoConta(contaRedu);
}

// Order of checks: blank (page 0 shown first), then digits only, then the list refill, then
// existence; only a cadastred account reaches the per-branch grid.
bool TFCdForne::ContaReduExit2()
{
    if (!ContaRedu->isEnabled())
        return true;
    const QString texto = ContaRedu->text().trimmed();
    if (texto.isEmpty()) {
        PanFornec->setCurrentIndex(0);
        return Alerta(ContaRedu, QStringLiteral("Conta contábil não pode ficar em branco!"));
    }
    if (!FValidaInteiro(texto)) {
        MsgInformacao(QStringLiteral("Conta inválida (caracteres não numéricos)!"), kInformacao);
        ContaRedu->clear();
        Foca(ContaRedu);
        return false;
    }
    // The list key is the number without leading zeros: "0042" is keyed as "42".
    RecarregaLista(MostraCtCtBred, TConsultasFornecedor(Banco()).FContasContabeis(), QString::number(texto.toInt()),
                   m_preenchendo);
    if (!TConsultasFornecedor(Banco()).FContaCadastrada(texto.toInt()))
        return Alerta(ContaRedu, QStringLiteral("Conta não cadastrada!"));
    // The row of the current branch in the per-branch list takes it.
    for (int r = 0; r < GridContas->rowCount(); ++r) {
        QTableWidgetItem* filial = GridContas->item(r, 0);
        // A row matches when the first two characters of its branch cell equal CodEmpresa, e.g.
        // "01 …" for branch "01"; every matching row gets the account and its description.
        if (filial && filial->text().left(2) == LoginContext().CodEmpresa) {
            // The flag is raised around the two setItem calls so those cell changes can be told
            // apart from edits by the user.
            m_preenchendo = true;
            GridContas->setItem(r, 1, new QTableWidgetItem(texto));
            GridContas->setItem(r, 2, new QTableWidgetItem(DescricaoConta(texto)));
            m_preenchendo = false;
        }
    }
    return true;
}

bool TFCdForne::ContaCxExit2()
{
    // Only the digits of the typed text are checked; a disabled field or one without digits
    // passes.
    const QString conta = FSoNumeros(ContaCx->text());
    if (!ContaCx->isEnabled() || conta.isEmpty())
        return true;
    // The list is read again: an account included meanwhile shows.
    RecarregaLista(MostraCx, TConsultasFornecedor(Banco()).FContasCaixa(), conta, m_preenchendo);
    if (!TConsultasFornecedor(Banco()).FContaCaixaCadastrada(conta))
        return Alerta(ContaCx, QStringLiteral("Conta caixa inválida!"));
    // The second free field follows, when the installation shows it.
    if (!OkComFoco() && UltimaTecla == Tecla::Enter && CampoLivre2->isVisibleTo(this) && CampoLivre2->isEnabled())
        Foca(CampoLivre2);
    return true;
}

// Blank is refused only on an Enter exit outside Ok, where the list pops up to choose from; during
// Ok blank passes.
bool TFCdForne::FTipoFornecExit2()
{
    if (!TipoFornec->isEnabled())
        return true;
    const QString t = TipoFornec->text().trimmed();
    if (t.isEmpty()) {
        // Left with Enter the list opens to choose; Ok accepts it empty.
        if (UltimaTecla == Tecla::Enter && !OkComFoco()) {
            Foca(MostraTipoFornec);
            MostraTipoFornec->showPopup();
            return false;
        }
        return true;
    }
    // toInt gives 0 for non-numeric text, so "A" is refused like "0" or "8", and "07" passes as 7.
    const int n = t.toInt();
    if (n < 1 || n > 7) {
        MsgInformacao(QStringLiteral("O \"tipo de fornecedor\" não pode ser maior que \"7\" e nem menor que \"0\". "
                                     "Favor verificar."),
                      kInformacao);
        TipoFornec->clear();
        Foca(TipoFornec);
        return false;
    }
    return true;
}

// The check runs only when MostraVinculoCliente is set. A blank code with Enter opens the customer
// search if none is open. A typed code goes through ZeroEsquerda with width 8, must exist, and
// when its document digits differ from the supplier's the user has to confirm.
bool TFCdForne::CodClienteExit2()
{
    if (!CodCliente->isEnabled() || !MostraVinculoCliente)
        return true;
    QString codigo = CodCliente->text().trimmed();
    if (codigo.isEmpty()) {
        // Enter on an empty code chooses the customer in the search.
        if (UltimaTecla == Tecla::Enter && !OkComFoco() && !FPesqCliente) {
            ResultadoPesqCliente().Limpa();
            auto* pesquisa = new TFPesqCliente(this);
            pesquisa->setAttribute(Qt::WA_DeleteOnClose);
            ExecutaDialogo(pesquisa);
            // With the last key reset, later checks no longer act as on an Enter exit.
            UltimaTecla = 0;
            CodCliente->setText(ResultadoPesqCliente().Codigo);
            MostraCliente->setText(ResultadoPesqCliente().Descricao);
            ResultadoPesqCliente().Limpa();
            // The field takes the focus again only when the search returned no code.
            if (CodCliente->text().isEmpty())
                Foca(CodCliente);
        }
        return true;
    }
    codigo = ZeroEsquerda(codigo, 8);
    CodCliente->setText(codigo);
    const TClienteFornecedor cliente = TConsultasFornecedor(Banco()).FCliente(codigo);
    if (!cliente.Encontrado)
        return Alerta(CodCliente, QStringLiteral("Cliente não cadastrado!"));
    MostraCliente->setText(cliente.Nome);
    // Both sides are compared as digits only, so punctuation in the customer's stored document is
    // not a difference.
    if (FSoNumeros(cliente.CgcCpf).trimmed() != Cidade->DocumentoDigitos().trimmed()
        && !MsgPergunta(QStringLiteral("CNPJ/CPF do cliente difere do CNPJ/CPF do fornecedor.\rDeseja usá-lo mesmo assim?"),
                        kAlerta)) {
        CodCliente->clear();
        MostraCliente->clear();
        Foca(CodCliente);
        return false;
    }
    return true;
}

void TFCdForne::CopiaCliente(const QString& codigo)
{
    // The seven fixed columns feed the city part; each kCopiaCliente pair adds its column and
    // names the edit member that receives it.
    QStringList colunas{QStringLiteral("CODCLIENTE"), QStringLiteral("PESSOA_FJ"), QStringLiteral("ESTADO"),
                        QStringLiteral("CODCIDADE"), QStringLiteral("CEP"), QStringLiteral("CGCCPF"),
                        QStringLiteral("INSCEST")};
    for (const auto& [coluna, edit] : kCopiaCliente)
        colunas << QString::fromLatin1(coluna);
    const QMap<QString, QString> dados = TConsultasFornecedor(Banco()).FDadosCliente(ZeroEsquerda(codigo, 8), colunas);
    // A customer that is not found leaves the form untouched.
    if (dados.isEmpty())
        return;
    auto campo = [&dados](const char* c) { return dados.value(QString::fromLatin1(c)); };
    CodCliente->setText(campo("CODCLIENTE"));
    MostraCliente->setText(campo("NOME"));
    for (const auto& [coluna, edit] : kCopiaCliente)
        (this->*edit)->setText(campo(coluna));
    // Any value other than "F", empty included, becomes "J".
    const QString pessoa = campo("PESSOA_FJ") == QLatin1String("F") ? QStringLiteral("F") : QStringLiteral("J");
    Cidade->Mostra(campo("ESTADO"), campo("CODCIDADE"), campo("CEP"), pessoa, FSoNumeros(campo("CGCCPF")).trimmed(),
                   campo("INSCEST"));
    Foca(CodTipo);
}
