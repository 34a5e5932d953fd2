/*
 * Maintains the payment forms of FORPGTO. The constructor builds the code and description fields,
 * an origin radio group, two cash-account fields and two bank-entry-type fields, each paired with
 * a dropdown list, and a payment-type radio group. It then configures the base register and
 * reopens its table with a filter. The origin decides which pair is live: PHabilitaOrigDest
 * empties and disables the other pair, and PGravaCampos stores null in its columns. On an
 * inclusion, ProximoCod gets a reserved code from Consultas and keeps it in m_reservado.
 * AntesGravar hands that reservation over to the saved row, and EstadoInicial and closeEvent
 * release it.
 */
#include "finance/CadForma.h"
#include "finance/ConsultasCadForma.h"
#include "finance/CampoComLista.h"

#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/Mensagens.h"
#include "core/db/DataSet.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/ui/AbreLista.h"
#include "core/ui/Componentes.h"
#include "core/ui/GrupoRadio.h"
#include "core/ui/ListasBancarias.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGridLayout>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>

// Set at the end of the constructor; as a QPointer it becomes null once the window is destroyed.
QPointer<TCadForma> CadForma;

namespace {


} // namespace

namespace {
// Grid columns and titles go in the same order, so the grid shows the description before the code;
// each listing heading is paired with the number that follows its comma.
const TConfigCadastro kConfigTCadForma{
    .NomeTabela = QStringLiteral("FORPGTO"),
    .OrdemChave = QStringLiteral("CODFORMA"),
    .OrdemPesquisa = QStringLiteral("DESCFORMA"),
    .CampoBusca = QStringLiteral("DESCFORMA"),
    .NomeIntegracao = QStringLiteral("ForPgto"),
    .LarguraChave = 2,
    .ChaveInteira = true,
    .PropoeCodigoNaInclusao = true,
    .MsgTabelaVazia = QStringLiteral("Não existe nenhuma forma de pagamento cadastrada."),
    .MsgChaveBranco = QStringLiteral("Código não pode ficar em branco."),
    .MsgChaveInvalida = QStringLiteral("Código inválido."),
    .MsgChaveNaoCadastrada = QStringLiteral("Código não cadastrado."),
    .MsgChaveJaCadastrada = QStringLiteral("Código já Cadastrado."),
    .MsgConfirmaExclusao = QStringLiteral("Confirma Exclusão desta Forma de Pagamento ?"),
    .TituloLista = QStringLiteral("Relatorio Formas de Pagamento"),
    .ColunasLista = {QStringLiteral("Codigo,000;Descricao,007;Orig./Dest.,038;Tipo Lan. Pagar,056;Tipo Lan. Receber,078")},
    .LarguraLista = 99,
    .NomeGrade = QStringLiteral("GridForPgto"),
    .ColunasGrade = {QStringLiteral("DESCFORMA"), QStringLiteral("CODFORMA"), QStringLiteral("ORIGDEST"),
        QStringLiteral("TIPOLANPAG"), QStringLiteral("TIPOLANREC")},
    .TitulosGrade = {QStringLiteral("Descrição"), QStringLiteral("Código"), QStringLiteral("Orig. / Dest."),
        QStringLiteral("Tipo Lan. Pagar"), QStringLiteral("Tipo Lan. Receber")},
};
}

TCadForma::TCadForma(QWidget* pai) : TCadastroPadrao(pai)
{
    setObjectName(QStringLiteral("CadForma"));
    setWindowTitle(QStringLiteral("Cadastro de Formas de Pagamento"));

    // Two characters, matching LarguraChave 2 in the configuration.
    CodForma = Campo(TDefCampo(QStringLiteral("Código"), QStringLiteral("CodForma"), QStringLiteral("CODFORMA"))
                         .Tamanho(2).Largura(40).Chave());
    DescForma = Campo(TDefCampo(QStringLiteral("Descrição"), QStringLiteral("DescForma"), QStringLiteral("DESCFORMA"))
                          .Tamanho(25).Largura(220).Maiusculas()
                          .Obrigatorio(QStringLiteral("Descrição não pode ficar em branco.")));

    // Builds a radio group on the field panel on a new row, hands its button group back through
    // botoes and returns the group box.
    auto grupo = [&](const char* nome, const QString& titulo, QButtonGroup*& botoes, const QStringList& itens) {
        auto* caixa = CriaGrupoRadio(QString::fromLatin1(nome), titulo, itens, PainelCampos(), botoes);
        Coloca(nullptr, caixa, true);
        return caixa;
    };
    OrigDest = grupo("OrigDest", QStringLiteral("Origem/Destino Recurso Pagamento/Recebimento"), m_origem,
                     {QStringLiteral("Caixa"), QStringLiteral("Banco")});
    // Every click on an origin button re-runs PHabilitaOrigDest, so switching origin empties the
    // pair that no longer applies.
    connect(m_origem, &QButtonGroup::idClicked, this, [this](int) { PHabilitaOrigDest(); });

    // The accounts over the mask "99.99.999", the kinds of entry zero-filled;
    // each beside the list it can be chosen in.
    Coloca(nullptr, new QLabel(QStringLiteral("Contas Padrão no Caixa"), PainelCampos()), true);
    // Nine characters with the cash-account mask (last argument true); digits 0 leaves the list's
    // DigitosCodigo untouched.
    m_cx2 = FCampoComLista(this, QStringLiteral("Pagar"), "ContaCxa2", "MostraCx2", 9, true, ContaCxa2,
                           QStringLiteral("CONTACXAPAG"), [this] {
                               return ValidaConta(ContaCxa2, QStringLiteral("Conta Caixa do pagar não pode ficar em branco."));
                           }, 0, true);
    m_cx = FCampoComLista(this, QStringLiteral("Receber"), "ContaCxa", "MostraCx", 9, false, ContaCxa,
                          QStringLiteral("CONTACXAREC"), [this] {
                              return ValidaConta(ContaCxa, QStringLiteral("Conta Caixa do receber não pode ficar em branco."));
                          }, 0, true);
    Coloca(nullptr, new QLabel(QStringLiteral("Tipo de Lançamento Bancário"), PainelCampos()), true);
    // Three characters, no account mask, and DigitosCodigo 3; the payments side checks entry kind
    // "D", the receipts side "C".
    m_tipoPag = FCampoComLista(this, QStringLiteral("Pagar"), "TipoLanPag", "MostraTipoLanPag", 3, true,
                               TipoLanPag, QStringLiteral("TIPOLANPAG"), [this] {
                                   return ValidaTipoLan(TipoLanPag, QStringLiteral("D"),
                                                        QStringLiteral("Tipo de Lancamento Bancário do Pagar não pode ficar em branco."),
                                                        QStringLiteral("Código do Tipo de Lançamento Bancário do Pagar não cadastrado."));
                               }, 3);
    m_tipoRec = FCampoComLista(this, QStringLiteral("Receber"), "TipoLanRec", "MostraTipoLanRec", 3, false,
                               TipoLanRec, QStringLiteral("TIPOLANREC"), [this] {
                                   return ValidaTipoLan(TipoLanRec, QStringLiteral("C"),
                                                        QStringLiteral("Tipo de Lancamento Bancário do Receber não pode ficar em branco."),
                                                        QStringLiteral("Código do Tipo de Lançamento Bancário do Receber não cadastrado."));
                               }, 3);
    TipoPagto = grupo("TipoPagto", QStringLiteral("Tipo de Pagamento"), m_tipoPagto,
                      {QStringLiteral("Todos"), QStringLiteral("Dinheiro"), QStringLiteral("Cartão/Convênio"),
                       QStringLiteral("Financiamento"), QStringLiteral("Cheque"), QStringLiteral("Contas a Receber"),
                       QStringLiteral("Depósito Bancário")});

    Configura(kConfigTCadForma);
    Prepara();
    // The system's own row stays out of every view of this register.
    Tabela().Close();
    Tabela().SetWhere(TConsultasCadForma::FiltroSemVC());
    Tabela().Open();
    // Published only after the filtered table is open.
    CadForma = this;
}

// Button id 1 is "Banco", matching MostraRegistro's mapping of "C" to 0. Whether the fields are
// editable is taken from DescForma's enabled state. Example: editing with Banco chosen empties
// both cash accounts, disables them and enables both entry types; while browsing, all four stay
// disabled but the unused pair is still emptied.
void TCadForma::PHabilitaOrigDest()
{
    const bool banco = m_origem->checkedId() == 1;
    const bool aberto = DescForma->isEnabled();
    for (TCodigoDescricao* c : banco ? QList<TCodigoDescricao*>{m_cx2, m_cx} : QList<TCodigoDescricao*>{m_tipoPag, m_tipoRec})
        c->SetCodigo(QString());
    for (TCodigoDescricao* c : {m_cx2, m_cx}) {
        c->Codigo()->setEnabled(aberto && !banco);
        c->Lista()->setEnabled(aberto && !banco);
    }
    for (TCodigoDescricao* c : {m_tipoPag, m_tipoRec}) {
        c->Codigo()->setEnabled(aberto && banco);
        c->Lista()->setEnabled(aberto && banco);
    }
}

// A disabled field (origin Banco) always passes. A filled account must also be accepted by
// ContaCaixaValida, otherwise the field is refused with the fixed message.
bool TCadForma::ValidaConta(QLineEdit* edit, const QString& vazia)
{
    if (!edit->isEnabled())
        return true;
    const QString conta = TextoEdit(edit).trimmed();
    if (conta.isEmpty())
        return Recusa(edit, vazia);
    if (!Consultas().ContaCaixaValida(conta))
        return Recusa(edit, QStringLiteral("Conta Caixa não cadastrada ou inválida."));
    // A filled account confirmed with Enter goes on to Ok.
    if (QWidget* ok = Botao("BtOk"); focusWidget() == edit && ok)
        Foca(ok);
    return true;
}

// A disabled field passes; an empty one is refused with the caller's message.
bool TCadForma::ValidaTipoLan(QLineEdit* edit, const QString& tipo, const QString& vazia, const QString& naoCadastrado)
{
    if (!edit->isEnabled())
        return true;
    const QString codigo = edit->text().trimmed();
    if (codigo.isEmpty())
        return Recusa(edit, vazia);
    // Zero-filled before the lookup and written back, so "5" becomes "005" both on screen and in
    // the query.
    edit->setText(ZeroEsquerda(codigo, 3));
    // Leaving the field checks the kind of entry too; Ok only the code.
    const bool noOk = focusWidget() == static_cast<QWidget*>(Botao("BtOk"));
    // An empty kind is passed when the focus is on Ok, so only the code's existence is checked
    // there.
    const bool existe = Consultas().TipoLancamentoExiste(edit->text(), noOk ? QString() : tipo);
    return existe ? true : Recusa(edit, naoCadastrado);
}

// A new query object over the current connection on every call; nothing is cached between calls.
TConsultasCadForma TCadForma::Consultas() const
{
    return TConsultasCadForma(Conexao());
}

// Any earlier reservation is released first, so repeated inclusions in this window hold at most
// one code at a time.
QString TCadForma::ProximoCod()
{
    LiberaReserva();
    const QString proposta = Consultas().ReservaProximoCodigo();
    m_reservado = proposta;
    return proposta;
}

// Does nothing when no code is held; otherwise releases it and clears m_reservado so a second call
// is harmless.
void TCadForma::LiberaReserva()
{
    if (m_reservado.isEmpty())
        return;
    Consultas().LiberaReserva(m_reservado);
    m_reservado.clear();
}

// Outside inclusion the base check applies unchanged; a disabled key field passes.
bool TCadForma::ValidaChave()
{
    if (Opcao != TOpcao::Inclusao)
        return TCadastroPadrao::ValidaChave();
    if (!CodForma->isEnabled())
        return true;
    QString codigo = CodForma->text();
    if (codigo.trimmed().isEmpty())
        return Recusa(CodForma, MsgChaveBranco);
    if (!NormalizaChave(codigo))
        return Recusa(CodForma, MsgChaveInvalida);
    // The normalized code is written back before the lookup, so the screen shows exactly what is
    // checked and saved.
    CodForma->setText(codigo);
    // A reservation (a row without description) does not make a code taken.
    if (Consultas().CodigoUsado(codigo))
        return Recusa(CodForma, MsgChaveJaCadastrada);
    return true;
}

// Only an inclusion that still holds a reservation touches it; the base AntesGravar always runs
// afterwards.
void TCadForma::AntesGravar()
{
    if (Opcao == TOpcao::Inclusao && !m_reservado.isEmpty()) {
        // The reserved row becomes the saved one, in the same transaction.
        Consultas().DescartaReservas(m_reservado, CodForma->text());
    }
    TCadastroPadrao::AntesGravar();
}

// The reservation is released before the base resets the screen, so an abandoned inclusion leaves
// no held code.
void TCadForma::EstadoInicial()
{
    LiberaReserva();
    TCadastroPadrao::EstadoInicial();
}

// Escape in the dropped-down list of a cash account clears that account:
// from the payments account the focus goes to the receipts account, from the
// receipts account to Ok.
bool TCadForma::TrataTecla(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        // The payments list is tried first, then the receipts list; the first list that holds the
        // key takes it, and any other key falls through to the base.
        for (auto [caixa, seguinte] : {std::pair<TCodigoDescricao*, QWidget*>{m_cx2, ContaCxa},
                                       std::pair<TCodigoDescricao*, QWidget*>{m_cx, Botao("BtOk")}}) {
            if (!FTeclaNaLista(ControleDaTecla(), caixa->Lista()))
                continue;
            caixa->Lista()->hidePopup();
            caixa->SetCodigo(QString());
            seguinte->setFocus();
            return true;
        }
    }
    return TCadastroPadrao::TrataTecla(e);
}

// The held code is released before the base handles the close, whether or not the window actually
// closes.
void TCadForma::closeEvent(QCloseEvent* evento)
{
    LiberaReserva();
    TCadastroPadrao::closeEvent(evento);
}

// Both cash lists share one query; the entry-type lists are bound to "D" and "C", the same kinds
// ValidaTipoLan checks for payments and receipts.
void TCadForma::CarregaListas()
{
    PCarregaListaCodigo(m_cx2, Conexao(), TConsultasCadForma::SqlListaContasCaixa());
    PCarregaListaCodigo(m_cx, Conexao(), TConsultasCadForma::SqlListaContasCaixa());
    PCarregaListaCodigo(m_tipoPag, Conexao(), TConsultasCadForma::SqlListaTiposLancamento(), {QStringLiteral("D")});
    PCarregaListaCodigo(m_tipoRec, Conexao(), TConsultasCadForma::SqlListaTiposLancamento(), {QStringLiteral("C")});
}

void TCadForma::LimpaCampos()
{
    TCadastroPadrao::LimpaCampos();
    for (TCodigoDescricao* c : Listas())
        c->Lista()->setCurrentIndex(0);
    EscolheRadio(m_origem, 0);
    EscolheRadio(m_tipoPagto, 0);
}

// The loop enables all four lists, so when enabling, PHabilitaOrigDest must run afterwards to
// disable the pair the origin excludes; it reads DescForma's state, which the base has just set.
void TCadForma::HabilitaCampos(bool habilita)
{
    TCadastroPadrao::HabilitaCampos(habilita);
    OrigDest->setEnabled(habilita);
    TipoPagto->setEnabled(habilita);
    for (TCodigoDescricao* c : Listas())
        c->Lista()->setEnabled(habilita);
    if (habilita) {
        CarregaListas();
        PHabilitaOrigDest();
    }
}

void TCadForma::MostraRegistro()
{
    // An empty table leaves the cleared fields as they are.
    if (Tabela().IsEmpty())
        return;
    TCadastroPadrao::MostraRegistro();
    TTable& t = Tabela();
    // "C" selects Caixa; any other stored value, including empty, selects Banco.
    EscolheRadio(m_origem, t.FieldByName(QStringLiteral("ORIGDEST")).AsString() == QLatin1String("C") ? 0 : 1);
    // TIPOPAGTO is used directly as the button id, 0 to 6.
    EscolheRadio(m_tipoPagto, t.FieldByName(QStringLiteral("TIPOPAGTO")).AsInteger());
    CarregaListas();
    // Lists are reloaded first so that each list can be set from the code the base has already put
    // into its field.
    for (TCodigoDescricao* c : Listas())
        c->SetCodigo(c->Codigo()->text());
}

// ORIGDEST is stored as "B" or "C", and the two columns of the unused pair are written as null
// even if the fields hold text.
void TCadForma::PGravaCampos(bool inclusao)
{
    TCadastroPadrao::PGravaCampos(inclusao);
    TTable& t = Tabela();
    const bool banco = m_origem->checkedId() == 1;
    t.FieldByName(QStringLiteral("ORIGDEST")).SetAsString(banco ? QStringLiteral("B") : QStringLiteral("C"));
    const QStringList limpas = banco ? QStringList{QStringLiteral("CONTACXAPAG"), QStringLiteral("CONTACXAREC")}
                                     : QStringList{QStringLiteral("TIPOLANPAG"), QStringLiteral("TIPOLANREC")};
    for (const QString& c : limpas)
        t.FieldByName(c).SetValue(QVariant());
    t.FieldByName(QStringLiteral("TIPOPAGTO")).SetAsInteger(qMax(0, m_tipoPagto->checkedId()));
}

// Rows come from Consultas over the current table; each piece of text is forwarded to the writer
// at its column, with fimLinha ending the line.
void TCadForma::PGeraImpressao(TEscritorLista& escritor)
{
    escritor.Inicia(TituloLista, ColunasLista, LarguraLista);
    Consultas().EscreveListagem(Tabela(), [&escritor](const QString& texto, int coluna, bool fimLinha) {
        escritor.Coluna(texto, coluna, fimLinha);
    });
    escritor.Finaliza();
}
