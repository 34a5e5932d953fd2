/*
 * Drives the screen that includes, alters, deletes and consults customer credits ("C") and credit
 * write-offs ("M"). It reads through TConsultasIncCr, judges through TRegrasIncCr and writes
 * through TGravaIncCr. A button sets Opcao and AbreOpcao shapes the screen: inclusion opens every
 * field, while the other options first take the fields as search filters. Ok runs Confirma, which
 * chains the Exit2 checks; DocumentoBaixaExit2 is where the filters locate a single row into
 * m_linha, or list several rows in the grid for EscolhePesquisa. The same checks run one at a time
 * when Enter leaves their field, and m_noOk tells them which path called.
 */
#include "finance/IncCr.h"

#include "core/Escritores.h"
#include "core/FuncoesData.h"
#include "core/ui/FuncoesDataUi.h"
#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/Procedimentos.h"
#include "core/db/Conexao.h"
#include "core/db/DataSet.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"
#include "core/pesquisa/EscolhePesquisa.h"
#include "core/pesquisa/Pesquisas.h"
#include "core/ui/AbreTela.h"
#include "core/ui/Componentes.h"
#include "core/ui/DeclaraPagina.h"
#include "core/ui/LigaMembros.h"
#include "core/ui/GrupoRadio.h"
#include "finance/ConfCredito.h"
#include "finance/ConsultasIncCr.h"
#include "finance/GravaIncCr.h"
#include "finance/ReciboIncCr.h"
#include "finance/RegrasIncCr.h"

#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

// Set at the end of the constructor; being a QPointer, it reads null once the screen is destroyed.
QPointer<TFIncCr> FIncCr;

namespace {
// Shown by Inclui and PExclui when the cash period for the date refuses the entry.
const QString kForaPeriodoIncCr =
    QStringLiteral("Data de Lançamento não está dentro do periodo de movimentação do caixa");

// The values behind the write-off type list: "0" first, paired with the ItemNenhum entry that the
// combo puts ahead of Itens, then the regular types.
QStringList ValoresBaixaIncCr() { return QStringList{QStringLiteral("0")} + TRegrasIncCr::Tipos(); }

// The fields, in the order Tab visits them.
const TItemPagina kCamposIncCr[] = {
    {TDefCampo(QStringLiteral("Código do Cliente"), QStringLiteral("CodCliente")).Tamanho(8), {0, 0}},
    {TDefCampo(QString(), QStringLiteral("MostraCliente")).Tamanho(60).SoLeitura(), {0, 2, 1, 2}},
    {TDefCampo(QStringLiteral("Tipo Documento"), QStringLiteral("TipoDocumento")).Tamanho(2), {1, 0}},
    {TDefCombo(QString(), QStringLiteral("MostraDocumento"), TRegrasIncCr::Itens(), TRegrasIncCr::Tipos()), {1, 2}},
    {TDefCampo(QStringLiteral("Documento"), QStringLiteral("Documento")).Tamanho(15), {1, 3}},
    {TDefRadio(QStringLiteral("Tipo de Movimento"), QStringLiteral("rgTipoRegistro"),
               {QStringLiteral("Crédito"), QStringLiteral("Baixa")}, {QStringLiteral("C"), QStringLiteral("M")})
         .Colunas(2),
     {2, 0, 1, 3}},
    {TDefCampo(QStringLiteral("Tipo Doc. Baixa"), QStringLiteral("TipoDocumentoBaixa")).Tamanho(2), {3, 0}},
    {TDefCombo(QString(), QStringLiteral("MostraDocumentoBaixa"),
               QStringList{TRegrasIncCr::ItemNenhum()} + TRegrasIncCr::Itens(), ValoresBaixaIncCr()),
     {3, 2}},
    {TDefCampo(QStringLiteral("Doc. Baixa"), QStringLiteral("DocumentoBaixa")).Tamanho(15), {3, 3}},
    {TDefCampo(QStringLiteral("Dt. Lançamento"), QStringLiteral("DtLancamento")).Data(), {4, 0}},
    {TDefCampo(QStringLiteral("Valor Movimento"), QStringLiteral("VlrCredito")).Numerico(2), {4, 2}},
    {TDefCampo(QStringLiteral("Valor Aproveitado"), QStringLiteral("VlrAproveitado")).Numerico(2), {4, 4}},
};

// Binds each object name declared in kCamposIncCr to its member pointer, so each name here must
// match one declared there.
const TMembroTela<TFIncCr> kMembrosIncCr[] = {
    {"CodCliente", &TFIncCr::CodCliente},
    {"MostraCliente", &TFIncCr::MostraCliente},
    {"TipoDocumento", &TFIncCr::TipoDocumento},
    {"MostraDocumento", &TFIncCr::MostraDocumento},
    {"Documento", &TFIncCr::Documento},
    {"rgTipoRegistro", &TFIncCr::rgTipoRegistro},
    {"TipoDocumentoBaixa", &TFIncCr::TipoDocumentoBaixa},
    {"MostraDocumentoBaixa", &TFIncCr::MostraDocumentoBaixa},
    {"DocumentoBaixa", &TFIncCr::DocumentoBaixa},
    {"DtLancamento", &TFIncCr::DtLancamento},
    {"VlrCredito", &TFIncCr::VlrCredito},
    {"VlrAproveitado", &TFIncCr::VlrAproveitado},
};
}

TFIncCr::TFIncCr(QWidget* pai) : TFrmCadastroBasico(pai)
{
    setObjectName(QStringLiteral("FIncCr"));
    setWindowTitle(QStringLiteral("Entrada de Crédito para Clientes"));
    // One connection serves both the reads made through Consultas and the writes, through
    // ConexaoGravacao.
    m_conexao = FLocalizaConexao(QStringLiteral("RoDuduriv"));
    ConexaoGravacao = m_conexao;

    // The fields must be declared before FLigaMembros binds them, and the members are dereferenced
    // right after these two calls.
    TDeclaraPagina(PainelCampos()).Declara(kCamposIncCr);
    FLigaMembros<TFIncCr>(this, kMembrosIncCr);
    MostraCliente->setProperty(PropriedadeTag, 99);
    VlrAproveitado->setProperty(PropriedadeTag, 99);
    // The used value is only shown, never typed; each HabilitaCampos call below is followed by
    // disabling this field again.
    VlrAproveitado->setEnabled(false);

    // Holds the rows of a search that matched more than one credit; PMostraPesquisa fills it and
    // shows it, and EscolhePesquisa hides it again.
    GridCreditos = new QTableWidget(0, 0, this);
    GridCreditos->setObjectName(QStringLiteral("GridCreditos"));
    GridCreditos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridCreditos->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridCreditos->verticalHeader()->hide();
    layout()->addWidget(GridCreditos);
    DefineGradePesquisa(GridCreditos);
    // A double-click picks that row, just as Enter does in TrataTecla.
    connect(GridCreditos, &QTableWidget::cellDoubleClicked, this, [this](int r, int) { EscolhePesquisa(r); });

    BtConfigurar = TDeclaraPagina::CriaBotao(
        TDefBotao(QStringLiteral("Configurar"), QStringLiteral("BtConfigurar")).Dica(QStringLiteral("Configurar")),
        PainelBotoes());
    PainelBotoes()->layout()->addWidget(BtConfigurar);
    connect(BtConfigurar, &QPushButton::clicked, this, [this] { Configurar(); });
    Status = new QStatusBar(this);
    Status->setObjectName(QStringLiteral("StatusBar1"));
    layout()->addWidget(Status);

    // Each type field and its list are kept in step.
    connect(TipoDocumento, &QLineEdit::textChanged, this, [this] { SincronizaLista(TipoDocumento, MostraDocumento); });
    connect(TipoDocumentoBaixa, &QLineEdit::textChanged, this,
            [this] { SincronizaLista(TipoDocumentoBaixa, MostraDocumentoBaixa); });
    // activated fires only on a choice made by the user, so writing the first two characters into
    // the type field retriggers SincronizaLista without looping back here.
    connect(MostraDocumento, qOverload<int>(&QComboBox::activated), this,
            [this](int) { TipoDocumento->setText(MostraDocumento->currentText().left(2).trimmed()); });
    connect(MostraDocumentoBaixa, qOverload<int>(&QComboBox::activated), this,
            [this](int) { TipoDocumentoBaixa->setText(MostraDocumentoBaixa->currentText().left(2).trimmed()); });
    resize(760, 330);
    // The cash accounts must be known before any inclusion or deletion; Configurar reads them
    // again.
    LeParametros();
    FIncCr = this;
}

// A fresh query object is built on each call, all over the same connection.
TConsultasIncCr TFIncCr::Consultas() const
{
    return TConsultasIncCr(m_conexao);
}

void TFIncCr::LeParametros()
{
    // first is the account a write-off posts on when included, second the one checked for a
    // reversal when a row is deleted; an empty first means write-offs post no cash entry.
    const auto contas = Consultas().ContasBaixaCredito();
    m_contaInclui = contas.first;
    m_contaExclui = contas.second;
}

void TFIncCr::SincronizaLista(QLineEdit* codigo, QComboBox* lista)
{
    // The write-off list starts with the extra none item, so the second argument tells ItemDoTipo
    // which list the index is for.
    lista->setCurrentIndex(TRegrasIncCr::ItemDoTipo(codigo->text(), lista == MostraDocumentoBaixa));
}

QPushButton* TFIncCr::Botao(const char* nome) const
{
    // findChild gives null for an unknown name, and callers use the result directly, so every name
    // passed here must exist on the button panel.
    return PainelBotoes()->findChild<QPushButton*>(QString::fromLatin1(nome));
}

QString TFIncCr::Tipo() const { return TipoDocumento->text().trimmed(); }
QString TFIncCr::TipoBaixa() const { return TipoDocumentoBaixa->text().trimmed(); }
// With no radio chosen, the row counts as a credit.
QString TFIncCr::Registro() const { return rgTipoRegistro->Valor().isEmpty() ? QStringLiteral("C") : rgTipoRegistro->Valor(); }

bool TFIncCr::PedidoExiste(const QString& tipo, const QString& documento) const
{
    return Consultas().PedidoExiste(LoginContext().CodEmpresa, tipo, documento, CodCliente->text().trimmed());
}

bool TFIncCr::LiquidacaoExiste(const QString& documento) const
{
    QString numero = documento;
    // QString::remove drops every "VC" in the text, so "VC001234" is looked up as "001234".
    numero.remove(QStringLiteral("VC"));
    return Consultas().LiquidacaoExiste(LoginContext().CodEmpresa, numero);
}

// ---------------------------------------------------------------- checks

bool TFIncCr::CodClienteExit2()
{
    // A disabled field, as in consultation, counts as passed.
    if (!CodCliente->isEnabled())
        return true;
    QString codigo = CodCliente->text().trimmed();
    if (codigo.isEmpty()) {
        // During Ok an empty code passes silently; only Enter opens the customer search.
        if (m_noOk)
            return true;
        const TResultadoPesquisa escolhido = FEscolheClientePesquisa(this);
        codigo = escolhido.Codigo;
        MostraCliente->setText(escolhido.Descricao);
        CodCliente->setText(codigo);
        // A cancelled search leaves the code empty, and that passes too.
        if (codigo.isEmpty())
            return true;
    }
    // The padded code is written back, so the field shows the form that is looked up.
    codigo = ZeroEsquerda(codigo, 8);
    CodCliente->setText(codigo);
    const QString nome = Consultas().NomeCliente(codigo);
    if (!Consultas().ClienteExiste(codigo)) {
        MsgAviso(QStringLiteral("Cliente não Cadastrado !"));
        MostraCliente->clear();
        CodCliente->setFocus();
        return false;
    }
    MostraCliente->setText(nome);
    return true;
}

bool TFIncCr::TipoDocumentoExit2()
{
    const QString tipo = Tipo();
    if (tipo.isEmpty()) {
        // An empty type is refused only at Ok in inclusion; elsewhere, blank means no filter on
        // it.
        if (m_noOk && Opcao == TOpcao::Inclusao) {
            MsgAviso(QStringLiteral("Tipo de Documento não pode ficar em branco!"));
            TipoDocumento->setFocus();
            return false;
        }
        return true;
    }
    if (!TRegrasIncCr::TipoValido(tipo, false)) {
        MsgAviso(QStringLiteral("Tipo de Documento inválido!"));
        TipoDocumento->setFocus();
        return false;
    }
    return true;
}

bool TFIncCr::DocumentoExit2()
{
    const QString tipo = Tipo();
    const QString doc = Documento->text().trimmed();
    if (doc.isEmpty()) {
        // A type without a document: a valid type gets the blank-document message, and an invalid
        // one reruns the type check for its own message; both are refused.
        if (!tipo.isEmpty()) {
            if (TRegrasIncCr::TipoValido(tipo, false))
                MsgAviso(QStringLiteral("Documento não pode ficar em branco!"));
            else
                TipoDocumentoExit2();
            Documento->setFocus();
            return false;
        }
        // Both blank is refused in inclusion, but in the other options it just means no filter.
        if (Opcao == TOpcao::Inclusao) {
            MsgAviso(QStringLiteral("Documento não pode ficar em branco!"));
            Documento->setFocus();
            return false;
        }
        return true;
    }
    if (tipo.isEmpty()) {
        MsgAviso(QStringLiteral("Tipo Documento não pode ficar em branco!"));
        TipoDocumento->setFocus();
        return false;
    }
    if (!TipoDocumentoExit2())
        return false;
    // The document is formatted by its type before the existence checks, so the lookups use the
    // stored form.
    Documento->setText(TRegrasIncCr::FormataDocumento(tipo, doc));
    if (Opcao == TOpcao::Inclusao) {
        QString msg;
        // In inclusion, a TipoPedido document must already exist for this customer, while a
        // TipoLiquidacao credit must not exist yet; a write-off skips that second test.
        if (TRegrasIncCr::TipoPedido(tipo) && !PedidoExiste(tipo, Documento->text()))
            msg = QStringLiteral("Documento inexistente!");
        else if (TRegrasIncCr::TipoLiquidacao(tipo) && Registro() == QLatin1String("C") && LiquidacaoExiste(Documento->text()))
            msg = QStringLiteral("O Documento já Existe !");
        if (!msg.isEmpty()) {
            MsgAviso(msg);
            // A refused document clears both the type and the document, so both are typed again.
            TipoDocumento->clear();
            Documento->clear();
            TipoDocumento->setFocus();
            return false;
        }
    }
    return true;
}

bool TFIncCr::TipoDocumentoBaixaExit2()
{
    QString tipo = TipoBaixa();
    const bool baixa = Registro() == QLatin1String("M");
    if (tipo.isEmpty()) {
        // At Ok in inclusion, a write-off needs its type, while a credit gets "0", the value of
        // the none item.
        if (m_noOk && Opcao == TOpcao::Inclusao) {
            if (baixa) {
                MsgAviso(QStringLiteral("Tipo de Documento Baixa não pode ficar em branco!"));
                TipoDocumentoBaixa->setFocus();
                return false;
            }
            TipoDocumentoBaixa->setText(QStringLiteral("0"));
        }
        return true;
    }
    const QString msg = TRegrasIncCr::RecusaTipoBaixa(tipo, baixa);
    if (tipo != TipoDocumentoBaixa->text().trimmed())
        TipoDocumentoBaixa->setText(tipo);
    if (!msg.isEmpty()) {
        MsgAviso(msg);
        TipoDocumentoBaixa->clear();
        TipoDocumentoBaixa->setFocus();
        return false;
    }
    return true;
}

bool TFIncCr::DocumentoBaixaExit2()
{
    const bool baixa = Registro() == QLatin1String("M");
    const QString doc = DocumentoBaixa->text().trimmed();
    const auto recusa = [this](const QString& msg, QWidget* foco) {
        MsgAviso(msg);
        foco->setFocus();
        return false;
    };
    // Empty write-off document: a credit gets "00000000" and a write-off is refused. Outside
    // inclusion with no write-off type, the main type and document must both be filled, or nothing
    // would narrow the search.
    if (doc.isEmpty()) {
        if (!TipoBaixa().isEmpty()) {
            if (!TipoDocumentoBaixaExit2())
                return false;
            if (baixa)
                return recusa(QStringLiteral("Documento Baixa não pode ficar em branco!"), DocumentoBaixa);
            DocumentoBaixa->setText(QStringLiteral("00000000"));
        } else if (Opcao == TOpcao::Inclusao) {
            if (baixa)
                return recusa(QStringLiteral("Documento Baixa não pode ficar em branco!"), DocumentoBaixa);
            DocumentoBaixa->setText(QStringLiteral("00000000"));
        } else if (Tipo().isEmpty() || Documento->text().trimmed().isEmpty()) {
            return recusa(QStringLiteral("Deve-se informar algum filtro!"), DocumentoBaixa);
        }
    } else {
        // The main type and document, when either is typed, are checked first, so their formatting
        // and refusals come before the write-off's.
        if ((!Tipo().isEmpty() || !Documento->text().trimmed().isEmpty()) && !DocumentoExit2())
            return false;
        if (TipoBaixa().isEmpty())
            return recusa(QStringLiteral("Tipo Documento Baixa não pode ficar em branco!"), TipoDocumentoBaixa);
        if (!TipoDocumentoBaixaExit2())
            return false;
        const QString tipoBaixa = TipoBaixa();
        DocumentoBaixa->setText(TRegrasIncCr::FormataDocumento(tipoBaixa, doc));
        if (Opcao == TOpcao::Inclusao) {
            // In inclusion, the write-off's document must exist whatever its type, unlike a
            // credit's liquidation document, which must not.
            if ((TRegrasIncCr::TipoPedido(tipoBaixa) && !PedidoExiste(tipoBaixa, DocumentoBaixa->text()))
                || (TRegrasIncCr::TipoLiquidacao(tipoBaixa) && !LiquidacaoExiste(DocumentoBaixa->text()))) {
                MsgAviso(QStringLiteral("Documento Baixa inexistente!"));
                TipoDocumentoBaixa->clear();
                DocumentoBaixa->clear();
                TipoDocumentoBaixa->setFocus();
                return false;
            }
        }
    }
    // Outside inclusion this check locates the row. With one match the first pass stores it, sets
    // m_localizado and reopens the option, returning false so Confirma stops; on the next Ok it
    // passes, so Confirma reaches Altera. With several matches the grid takes over and
    // EscolhePesquisa continues.
    if (Opcao != TOpcao::Inclusao) {
        // The filters locate the row the option goes on with.
        const QList<QVariantMap> linhas = FPesquisaCreditos();
        if (linhas.isEmpty()) {
            MsgAviso(QStringLiteral("Documento não cadastrado!"));
            for (QLineEdit* e : {TipoDocumento, Documento, TipoDocumentoBaixa, DocumentoBaixa})
                e->clear();
            TipoDocumento->setFocus();
            return false;
        }
        if (linhas.size() == 1) {
            if (m_localizado)
                return true;
            m_linha = linhas.first();
            m_localizado = true;
            AbreOpcao();
            return false;
        }
        if (m_localizado)
            return true;
        PMostraPesquisa(linhas);
        return false;
    }
    // Rerun because the check at the start of this branch skips a blank type and document, which
    // inclusion must refuse.
    if (!DocumentoExit2())
        return false;
    const QString emp = LoginContext().CodEmpresa;
    const QString cli = CodCliente->text().trimmed();
    const auto limpa = [this] {
        for (QLineEdit* e : {TipoDocumento, Documento, TipoDocumentoBaixa, DocumentoBaixa})
            e->clear();
        TipoDocumento->setFocus();
        return false;
    };
    // An empty text means accepted; any refusal clears all four type and document fields.
    const QString recusada =
        Consultas().FRecusaInclusao(emp, Tipo(), Documento->text(), cli, baixa, TipoBaixa(), DocumentoBaixa->text());
    if (!recusada.isEmpty()) {
        MsgAviso(recusada);
        return limpa();
    }
    // A credit is always saved with write-off type "0" and document "00000000", overwriting
    // anything typed there.
    if (!baixa) {
        TipoDocumentoBaixa->setText(QStringLiteral("0"));
        DocumentoBaixa->setText(QStringLiteral("00000000"));
    }
    return true;
}

bool TFIncCr::VlrCreditoExit2()
{
    // Disabled while the fields act as filters, as in consultation, so it passes unchecked there.
    if (!VlrCredito->isEnabled())
        return true;
    // The typed value is judged against the used value shown; an empty text means accepted.
    const QString msg = TRegrasIncCr::RecusaValor(VlrCredito->Valor(), VlrAproveitado->Valor());
    if (!msg.isEmpty()) {
        MsgAviso(msg);
        VlrCredito->setFocus();
        return false;
    }
    return true;
}

bool TFIncCr::FValidaTotalBaixas()
{
    // Only write-offs being included or altered are checked against their credit.
    if (Registro() != QLatin1String("M") || (Opcao != TOpcao::Inclusao && Opcao != TOpcao::Alteracao))
        return true;
    // The credit of the row's own branch.
    const QString emp = m_localizado ? m_linha.value(QStringLiteral("CODEMPRESA")).toString().trimmed()
                                     : LoginContext().CodEmpresa;
    const QString cli = CodCliente->text().trimmed();
    const double credito = Consultas().ValorCredito(emp, Tipo(), Documento->text(), cli);
    const double usado = Consultas().TotalBaixas(emp, Tipo(), cli, Documento->text());
    // In inclusion nothing is stored yet, so nothing is there to discount; in alteration the row's
    // stored value goes to ExcedeCredito together with the new one.
    const double anterior =
        Opcao == TOpcao::Alteracao ? m_linha.value(QStringLiteral("VALORMOVIMENTO")).toDouble() : 0.0;
    if (TRegrasIncCr::ExcedeCredito(credito, usado, VlrCredito->Valor(), anterior)) {
        MsgAviso(QStringLiteral("O total do crédito aproveitado é maior que o crédito gerado!"));
        VlrCredito->setFocus();
        return false;
    }
    return true;
}

bool TFIncCr::DtLancamentoExit2()
{
    if (!DtLancamento->isEnabled())
        return true;
    // Blank is refused before CompletaData fills in a partly typed date and the mask check runs.
    if (DtLancamento->Vazia()) {
        MsgAviso(QStringLiteral("Data do lançamento não pode ficar em branco!"));
        DtLancamento->setFocus();
        return false;
    }
    DtLancamento->setText(CompletaData(DtLancamento->text()));
    return ValidaDataMask(DtLancamento, QStringLiteral("Data do Lançamento"));
}

// ---------------------------------------------------------------- search

QList<QVariantMap> TFIncCr::FPesquisaCreditos()
{
    // The search reads the current fields and the radio value; the branch does not come from the
    // login here.
    return Consultas().PesquisaCreditos(CodCliente->text(), Tipo(), Documento->text(), TipoBaixa(),
                                        DocumentoBaixa->text(), Registro());
}

void TFIncCr::PMostraPesquisa(const QList<QVariantMap>& linhas)
{
    // Kept so that a grid row index picks the same row in EscolhePesquisa.
    m_escolhas = linhas;
    // The caller passes only non-empty lists; being QVariantMap keys, the column names come out in
    // sorted order.
    const QStringList colunas = linhas.first().keys();
    GridCreditos->clear();
    GridCreditos->setColumnCount(int(colunas.size()));
    GridCreditos->setHorizontalHeaderLabels(colunas);
    GridCreditos->setRowCount(int(linhas.size()));
    for (int r = 0; r < linhas.size(); ++r)
        for (int c = 0; c < colunas.size(); ++c)
            GridCreditos->setItem(r, c, new QTableWidgetItem(FValorParaTexto(linhas.at(r).value(colunas.at(c)))));
    Status->showMessage(QStringLiteral("Pesquisa"));
    PainelCampos()->hide();
    for (QPushButton* b : PainelBotoes()->findChildren<QPushButton*>())
        b->setVisible(TRegrasIncCr::BotaoVisivel(b->objectName(), true));
    Botao("BtVoltar")->setEnabled(true);
    GridCreditos->show();
    GridCreditos->setCurrentCell(0, 0);
    GridCreditos->setFocus();
}

void TFIncCr::EscolhePesquisa(int linha)
{
    // currentRow gives -1 when nothing is selected, and that is ignored here.
    if (linha < 0 || linha >= m_escolhas.size())
        return;
    GridCreditos->hide();
    PainelCampos()->show();
    for (QPushButton* b : PainelBotoes()->findChildren<QPushButton*>())
        b->setVisible(TRegrasIncCr::BotaoVisivel(b->objectName(), false));
    m_linha = m_escolhas.at(linha);
    // The list is used once; after the choice the grid's rows no longer match anything.
    m_escolhas.clear();
    m_localizado = true;
    AbreOpcao();
}

// ---------------------------------------------------------------- states

void TFIncCr::LimpaTudo()
{
    for (QLineEdit* e : {CodCliente, MostraCliente, TipoDocumento, Documento, TipoDocumentoBaixa, DocumentoBaixa})
        e->clear();
    DtLancamento->clear();
    VlrCredito->clear();
    VlrAproveitado->clear();
    // The radio goes back to credit, the default that Registro also assumes.
    rgTipoRegistro->DefineValor(QStringLiteral("C"));
}

void TFIncCr::EstadoInicial()
{
    // Clearing m_localizado and m_linha makes the next option start from filters.
    Opcao = TOpcao::Nenhuma;
    m_localizado = false;
    m_linha.clear();
    GridCreditos->hide();
    PainelCampos()->show();
    LimpaTudo();
    HabilitaCampos(false);
    VlrAproveitado->setEnabled(false);
    // Every button is disabled first, then BtSair and the buttons of the user's access level are
    // enabled again.
    for (QPushButton* b : PainelBotoes()->findChildren<QPushButton*>()) {
        b->setEnabled(false);
        b->setVisible(TRegrasIncCr::BotaoVisivel(b->objectName(), false));
    }
    Botao("BtSair")->setEnabled(true);
    BtConfigurar->setEnabled(TRegrasIncCr::UsuarioConfigura(LoginContext().Usuario));
    Status->clearMessage();
    const QList<const char*> botoes = TRegrasIncCr::BotoesDoNivel(NivelAcesso());
    for (const char* nome : botoes)
        Botao(nome)->setEnabled(true);
    // Focus goes to the first button the access level allows.
    if (!botoes.isEmpty())
        Botao(botoes.first())->setFocus();
}

void TFIncCr::HabilitaFiltros()
{
    for (QWidget* w : std::initializer_list<QWidget*>{CodCliente, TipoDocumento, MostraDocumento, Documento,
                                                      TipoDocumentoBaixa, MostraDocumentoBaixa, DocumentoBaixa,
                                                      rgTipoRegistro})
        w->setEnabled(true);
    // Each radio button is enabled as well as the group, since Qt keeps a child that was disabled
    // on its own disabled when its parent is enabled.
    for (QRadioButton* r : rgTipoRegistro->findChildren<QRadioButton*>())
        r->setEnabled(true);
}

void TFIncCr::PMostraDados()
{
    // Values come from m_linha, the row located by the search.
    const auto v = [this](const char* c) { return m_linha.value(QString::fromLatin1(c)); };
    CodCliente->setText(v("CODCLIENTE").toString().trimmed());
    // The stored row holds only the customer code, so the name is looked up again.
    MostraCliente->setText(Consultas().NomeCliente(CodCliente->text()));
    TipoDocumento->setText(v("TIPODOCUMENTO").toString().trimmed());
    Documento->setText(v("DOCUMENTO").toString().trimmed());
    rgTipoRegistro->DefineValor(v("TIPOREGISTRO").toString().trimmed());
    TipoDocumentoBaixa->setText(v("TIPODOCUMENTOBAIXA").toString().trimmed());
    DocumentoBaixa->setText(v("DOCUMENTOBAIXA").toString().trimmed());
    DtLancamento->SetData(v("DATAMOVIMENTO").toDate());
    VlrCredito->SetValor(v("VALORMOVIMENTO").toDouble());
    VlrAproveitado->SetValor(v("VALORAPROVEITADO").toDouble());
}

void TFIncCr::AbreOpcao()
{
    // Other options are locked out until this one ends by Cancelar, Voltar or a completed Ok.
    for (const char* nome : {"BtInc", "BtAlt", "BtExc", "BtCons", "BtLista"})
        Botao(nome)->setEnabled(false);
    HabilitaCampos(false);
    VlrAproveitado->setEnabled(false);
    Botao("BtCancelar")->setEnabled(true);
    // Lista and Pesquisa show as Consulta.
    const TOpcao opcao = Opcao;
    // A list or search option shows the consultation title.
    Status->showMessage(FTituloOpcao(opcao == TOpcao::Lista || opcao == TOpcao::Pesquisa ? TOpcao::Consulta : opcao));
    // Inclusion never uses a located row: it clears, opens every field and waits for Ok.
    if (Opcao == TOpcao::Inclusao) {
        m_localizado = false;
        Botao("BtOk")->setEnabled(true);
        LimpaTudo();
        HabilitaCampos(true);
        VlrAproveitado->setEnabled(false);
        CodCliente->setFocus();
        return;
    }
    // No row yet: the fields serve as filters, and Ok locates the row through DocumentoBaixaExit2.
    if (!m_localizado) {
        Botao("BtOk")->setEnabled(true);
        LimpaTudo();
        HabilitaFiltros();
        CodCliente->setFocus();
        return;
    }
    const bool baixa = m_linha.value(QStringLiteral("TIPOREGISTRO")).toString().trimmed() == QLatin1String("M");
    if (Opcao == TOpcao::Alteracao) {
        // When write-offs post to cash, because an inclusion account is set, a stored write-off
        // cannot be altered.
        if (baixa && !m_contaInclui.isEmpty()) {
            MsgAviso(QStringLiteral("Alteração de Baixa de Crédito não permitida!"));
            Cancelar();
            return;
        }
        PMostraDados();
        Botao("BtOk")->setEnabled(true);
        // Only the date and the value can change; the key fields stay disabled.
        DtLancamento->setEnabled(true);
        VlrCredito->setEnabled(true);
        DtLancamento->setFocus();
    } else if (Opcao == TOpcao::Exclusao) {
        PMostraDados();
        // Deletion shows the row and then asks at once, without waiting for Ok.
        PExclui();
    } else if (Opcao == TOpcao::Consulta) {
        PMostraDados();
        Botao("BtOk")->setEnabled(false);
        // From a consultation the user may switch to altering or deleting this row, as far as the
        // access level permits.
        Botao("BtAlt")->setEnabled(FOpcaoPermitida(TOpcao::Alteracao, NivelAcesso()));
        Botao("BtExc")->setEnabled(FOpcaoPermitida(TOpcao::Exclusao, NivelAcesso()));
    }
}

void TFIncCr::Cancelar() { EstadoInicial(); }

void TFIncCr::Voltar() { EstadoInicial(); }

void TFIncCr::OpcaoLista()
{
    AbreTela(QStringLiteral("TFListaCred"));
    // The list opens on another screen, so this one goes back to having no option.
    Opcao = TOpcao::Nenhuma;
}

void TFIncCr::Configurar()
{
    auto* d = new TFConfCredito(this);
    d->setAttribute(Qt::WA_DeleteOnClose);
    ExecutaDialogo(d);
    // Read again because the dialog may have changed the cash accounts.
    LeParametros();
}

// ---------------------------------------------------------------- Ok

void TFIncCr::Confirma()
{
    UltimaTecla = 0;
    // Marks the checks as run from Ok, which turns some blanks from allowed into refused.
    m_noOk = true;
    // The chain stops at the first refusal, and the order matters: DocumentoBaixaExit2 may locate
    // a row and reopen the option, returning false so the later checks and the save wait for the
    // next Ok.
    const bool ok = CodClienteExit2() && TipoDocumentoExit2() && DocumentoExit2() && TipoDocumentoBaixaExit2()
                    && DocumentoBaixaExit2() && VlrCreditoExit2() && FValidaTotalBaixas() && DtLancamentoExit2();
    m_noOk = false;
    if (!ok)
        return;
    if (Opcao == TOpcao::Inclusao)
        Inclui();
    else if (Opcao == TOpcao::Alteracao && m_localizado)
        Altera();
}

void TFIncCr::Inclui()
{
    const bool baixa = Registro() == QLatin1String("M");
    const QString emp = LoginContext().CodEmpresa;
    const QDate data = DtLancamento->DataValor();
    // Only a write-off with an inclusion account posts a cash entry; the period and balance checks
    // come before anything is written.
    const bool caixa = baixa && !m_contaInclui.isEmpty();
    if (caixa && !Consultas().PeriodoCaixaValido(emp, data)) {
        MsgAviso(kForaPeriodoIncCr);
        return;
    }
    // Without the branch's cash balance the entry cannot be made: nothing is saved.
    if (caixa && !FSaldoCaixaInicializado(m_conexao, emp))
        return;
    TCreditoIncCr c;
    c.Empresa = emp;
    c.Tipo = Tipo();
    c.Documento = Documento->text().trimmed();
    c.Cliente = CodCliente->text().trimmed();
    c.Registro = Registro();
    c.TipoBaixa = TipoBaixa();
    c.DocumentoBaixa = DocumentoBaixa->text().trimmed();
    c.Data = data;
    c.Valor = VlrCredito->Valor();
    // TGravaIncCr throws on failure; either way AbreOpcao reopens inclusion with cleared fields.
    try {
        TGravaIncCr(m_conexao).Inclui(c, m_contaInclui);
    } catch (const std::exception& e) {
        MsgErro(QStringLiteral("Ocorreu um erro durante a inclusão do crédito:\r") + QString::fromUtf8(e.what()));
        AbreOpcao();
        return;
    }
    // Only credits print a receipt, and only when the configuration asks for it.
    if (!baixa && Consultas().ImprimeCreditoNaInclusao())
        PImprimeRecibo();
    AbreOpcao();
}

void TFIncCr::Altera()
{
    try {
        TGravaIncCr(m_conexao).Altera(m_linha, DtLancamento->DataValor(), VlrCredito->Valor());
    } catch (const std::exception& e) {
        MsgErro(QStringLiteral("Ocorreu um erro durante a alteração do crédito:\r") + QString::fromUtf8(e.what()));
    }
    // Whether or not the save worked, the screen returns to filters for the next row.
    m_localizado = false;
    AbreOpcao();
}

void TFIncCr::PExclui()
{
    const auto termina = [this] {
        m_localizado = false;
        AbreOpcao();
    };
    // A credit already used, even partly, cannot be deleted; the screen returns to filters.
    if (m_linha.value(QStringLiteral("VALORAPROVEITADO")).toDouble() > 0) {
        MsgAviso(QStringLiteral("Não será possível excluir este crédito, pois ele já foi total ou parcialmente "
                                "aproveitado!"));
        return termina();
    }
    if (!MsgPergunta(QStringLiteral("Confirma exclusão desta baixa de crédito?")))
        return termina();
    const QString emp = m_linha.value(QStringLiteral("CODEMPRESA")).toString().trimmed();
    // The period and the balance are checked only when the delete reverses a cash entry, and they
    // use the row's own branch and date.
    const bool estorno = TGravaIncCr(m_conexao).FEstornaCaixa(m_linha, m_contaExclui);
    if (estorno) {
        if (!Consultas().PeriodoCaixaValido(emp, m_linha.value(QStringLiteral("DATAMOVIMENTO")).toDate())) {
            MsgAviso(kForaPeriodoIncCr);
            return termina();
        }
        if (!FSaldoCaixaInicializado(m_conexao, emp))
            return termina();
    }
    try {
        // Any failure is reported, and the screen still returns to filters.
        TGravaIncCr(m_conexao).Exclui(m_linha, m_contaExclui, estorno);
    } catch (const std::exception& e) {
        MsgErro(QStringLiteral("Ocorreu um erro durante a exclusão do crédito:\r") + QString::fromUtf8(e.what()));
    }
    termina();
}

// The one-band receipt of the credit just included, in the print preview.
void TFIncCr::PImprimeRecibo()
{
    const TConsultasIncCr::TRecibo r = Consultas().Recibo(LoginContext().CodEmpresa, CodCliente->text().trimmed(),
                                                          Documento->text().trimmed(), Tipo());
    // Nothing is printed when the row cannot be found again.
    if (!r.Achou)
        return;
    const QStringList linhas = TRegrasIncCr::LinhasRecibo(r);
    const QString rodape = TRegrasIncCr::RodapeRecibo(r);
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setPageSize(QPageSize(QPageSize::A4));
    impressora.setPageOrientation(QPageLayout::Portrait);
    auto* previa = new QPrintPreviewDialog(&impressora, this);
    previa->setObjectName(QStringLiteral("ReciboCredito"));
    previa->setAttribute(Qt::WA_DeleteOnClose);
    // The lines and footer are captured by value, so repainting the preview does not read the
    // screen.
    connect(previa, &QPrintPreviewDialog::paintRequested, previa, [linhas, rodape](QPrinter* p) {
        QPainter pintor(p);
        FPintaReciboCredito(pintor, linhas, rodape);
    });
    ExecutaDialogo(previa);
}

// ---------------------------------------------------------------- keys

namespace {
// Enter on a field runs its check.
struct TSaidaCampoIncCr {
    // Picks the field from the screen.
    QWidget* (*campo)(const TFIncCr&);
    // The check that Enter runs on that field.
    bool (TFIncCr::*confere)();
};
// Fields not listed here pass Enter straight to the base handling.
const TSaidaCampoIncCr kSaidasIncCr[] = {
    {[](const TFIncCr& t) -> QWidget* { return t.CodCliente; }, &TFIncCr::CodClienteExit2},
    {[](const TFIncCr& t) -> QWidget* { return t.TipoDocumento; }, &TFIncCr::TipoDocumentoExit2},
    {[](const TFIncCr& t) -> QWidget* { return t.Documento; }, &TFIncCr::DocumentoExit2},
    {[](const TFIncCr& t) -> QWidget* { return t.TipoDocumentoBaixa; }, &TFIncCr::TipoDocumentoBaixaExit2},
    {[](const TFIncCr& t) -> QWidget* { return t.DocumentoBaixa; }, &TFIncCr::DocumentoBaixaExit2},
    {[](const TFIncCr& t) -> QWidget* { return t.VlrCredito; }, &TFIncCr::VlrCreditoExit2},
    {[](const TFIncCr& t) -> QWidget* { return t.DtLancamento; }, &TFIncCr::DtLancamentoExit2},
};
} // namespace

bool TFIncCr::TrataTecla(QKeyEvent* e)
{
    const int k = e->key();
    QWidget* foco = ControleDaTecla();
    // While the grid has focus, Enter picks the current row and Escape leaves the search; any
    // other key gets the default handling.
    if (GridCreditos->isVisible() && (foco == GridCreditos || GridCreditos->isAncestorOf(foco))) {
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            EscolhePesquisa(GridCreditos->currentRow());
            return true;
        }
        if (k == Qt::Key_Escape) {
            Voltar();
            return true;
        }
        return false;
    }
    if (k == Qt::Key_Escape) {
        // An open list takes Escape to close itself.
        if (FListaAberta(this))
            return false;
        // Escape on an idle screen closes it; during an option it cancels back to the initial
        // state.
        if (Botao("BtCons")->isEnabled() && Opcao == TOpcao::Nenhuma)
            close();
        else
            Cancelar();
        return true;
    }
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        // Enter on a list whose code is empty opens the list instead of moving on.
        if ((foco == MostraDocumento && Tipo().isEmpty()) || (foco == MostraDocumentoBaixa && TipoBaixa().isEmpty())) {
            if (!FListaAberta(this)) {
                qobject_cast<QComboBox*>(foco)->showPopup();
                return true;
            }
        }
        bool ok = true;
        for (const TSaidaCampoIncCr& saida : kSaidasIncCr)
            if (foco == saida.campo(*this)) {
                ok = (this->*saida.confere)();
                break;
            }
        // A refusal, or a check that moved focus itself (for example by reopening the option),
        // ends Enter here so the base handling does not move focus again.
        if (!ok || focusWidget() != foco)
            return true;
    }
    return TFrmCadastroBasico::TrataTecla(e);
}

void TFIncCr::showEvent(QShowEvent* e)
{
    TFrmCadastroBasico::showEvent(e);
    // A reshow during an option keeps its state; only an idle screen is reset.
    if (Opcao == TOpcao::Nenhuma)
        EstadoInicial();
}
