/*
 * Screen for the opening or closing term of the branch's LMC book. FLigaMembros fills the widget
 * pointers by object name, so the names in kCamposTermo and kBotoesTermo must match those in
 * kMembrosTermo. PInicializa must run before any button is used, since it sets the connection
 * every query relies on. The order number is proposed from the stored value and stored again,
 * through FGravaOrdem, each time a term is printed or saved. FDadosTermo merges the branch's data
 * with the typed values, and the result is passed by value to the drawing callback.
 */
#include "reports/management/station/TermoAberturaFechamento.h"

#include "core/FuncoesData.h"
#include "core/ui/FuncoesDataUi.h"
#include "core/FuncoesNumero.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/ValorExtenso.h"
#include "core/db/Campo.h"
#include "core/db/Conexao.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"
#include "core/ui/Componentes.h"
#include "core/ui/DeclaraPagina.h"
#include "core/ui/LigaMembros.h"
#include "core/ui/RelatorioPosto.h"
#include "printing/Canvas.h"
#include "reports/management/station/DesenhoTermoLMC.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {
// The fields below the kind of term, a row each.
const TItemPagina kCamposTermo[] = {
    {TDefCampo(QStringLiteral("Nº de ordem:"), QStringLiteral("EdtNumOrd")).Tamanho(9), {1, 0}},
    {TDefCampo(QStringLiteral("Data da emissão:"), QStringLiteral("EdtDataEmissao")).Data(), {2, 0}},
    {TDefCampo(QStringLiteral("Nº de folhas:"), QStringLiteral("EdtNumFolha")).Tamanho(6), {3, 0}},
    {TDefCampo(QStringLiteral("Distribuidora:"), QStringLiteral("EdtDistribuidora")).Tamanho(100).Maiusculas(), {4, 0}},
};
// The buttons are laid out left to right in this order.
const TDefBotao kBotoesTermo[] = {
    TDefBotao(QStringLiteral("&Imprimir"), QStringLiteral("BtLista")).Dica(QStringLiteral("F6 Imprimir")),
    TDefBotao(QStringLiteral("Gerar &PDF"), QStringLiteral("BtPdf")),
    TDefBotao(QStringLiteral("&Limpar"), QStringLiteral("BitBtn2")).Dica(QStringLiteral("Limpa as informções")),
    TDefBotao(QStringLiteral("&Sair"), QStringLiteral("btSair")).Dica(QStringLiteral("Sai desta tela")),
};
// Each name here must match an object name given in the tables above.
const TMembroTela<TFrmAbertFecham> kMembrosTermo[] = {
    {"EdtNumOrd", &TFrmAbertFecham::EdtNumOrd},   {"EdtDataEmissao", &TFrmAbertFecham::EdtDataEmissao},
    {"EdtNumFolha", &TFrmAbertFecham::EdtNumFolha}, {"EdtDistribuidora", &TFrmAbertFecham::EdtDistribuidora},
    {"BtLista", &TFrmAbertFecham::BtLista},       {"BtPdf", &TFrmAbertFecham::BtPdf},
    {"BitBtn2", &TFrmAbertFecham::BitBtn2},       {"btSair", &TFrmAbertFecham::btSair},
};
TPaginaCanvas Pagina()
{
    TPaginaCanvas p;
    // Drawing units are millimetres. At this scale the 15 mm margin is about 42.5 points.
    p.PontosPorUnidade = 72.0 / 25.4; // millimetres
    p.Margens = QMarginsF(15, 15, 15, 15);
    return p;
}
} // namespace

TFrmAbertFecham::TFrmAbertFecham(QWidget* pai) : TFrmChildBasico(pai)
{
    setObjectName(QStringLiteral("FrmAbertFecham"));
    setWindowTitle(QStringLiteral("Termo de Abertura e Fechamento"));
    auto* termo = new QGroupBox(QStringLiteral("Termo de"), this);
    termo->setObjectName(QStringLiteral("RGTermo"));
    auto* ht = new QHBoxLayout(termo);
    RbAbertura = new QRadioButton(QStringLiteral("Abertura"), termo);
    RbAbertura->setObjectName(QStringLiteral("RbAbertura"));
    RbEncerramento = new QRadioButton(QStringLiteral("Encerramento"), termo);
    RbEncerramento->setObjectName(QStringLiteral("RbEncerramento"));
    ht->addWidget(RbAbertura);
    ht->addWidget(RbEncerramento);
    RbAbertura->setChecked(true);
    auto* g = new QGridLayout;
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    // The kind-of-term box takes row 0 across both columns, so the field rows start at 1.
    g->addWidget(termo, 0, 0, 1, 2);
    TDeclaraPagina(g).Declara(kCamposTermo);
    auto* botoes = new QHBoxLayout;
    for (const TDefBotao& d : kBotoesTermo) {
        QPushButton* b = TDeclaraPagina::CriaBotao(d, this);
        b->setAutoDefault(true); // Enter on a focused button presses it
        botoes->addWidget(b);
    }
    v->addLayout(botoes);
    FLigaMembros<TFrmAbertFecham>(this, kMembrosTermo);
    // The order and sheet counts take digits and spaces only.
    for (QLineEdit* e : {EdtNumOrd, EdtNumFolha})
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 ]*")), e));
    connect(RbAbertura, &QRadioButton::clicked, this, [this] { RGTermoClick(); });
    connect(RbEncerramento, &QRadioButton::clicked, this, [this] { RGTermoClick(); });
    connect(BtLista, &QPushButton::clicked, this, [this] { BtListaClick(); });
    connect(BtPdf, &QPushButton::clicked, this, [this] { BtPdfClick(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] {
        for (QLineEdit* e : {EdtNumOrd, EdtNumFolha, EdtDistribuidora, static_cast<QLineEdit*>(EdtDataEmissao)})
            e->clear();
    });
    connect(btSair, &QPushButton::clicked, this, &QWidget::close);
    // The form frees itself when closed.
    setAttribute(Qt::WA_DeleteOnClose);
}

void TFrmAbertFecham::PInicializa(TConexao* conexao)
{
    m_conexao = conexao;
    EdtDataEmissao->SetData(QDate::currentDate());
    // The proposal matches the default kind, Abertura, which is checked in the constructor.
    EdtNumOrd->setText(QString::number(FOrdemLMC() + 1));
}

int TFrmAbertFecham::FOrdemLMC() { return ConsultasTermoLMC::FOrdemLMC(m_conexao, LoginContext().CodEmpresa); }

void TFrmAbertFecham::PAtualizaOrdemLMC(int ordem)
{
    ConsultasTermoLMC::PGravaOrdemLMC(m_conexao, LoginContext().CodEmpresa, ordem);
}

void TFrmAbertFecham::RGTermoClick()
{
    const int ordem = FOrdemLMC();
    // An opening proposes the stored number plus one, while a closing proposes the stored number
    // itself. For example, stored 7 gives 8 or 7.
    EdtNumOrd->setText(QString::number(RbAbertura->isChecked() ? ordem + 1 : ordem));
}

bool TFrmAbertFecham::FValidaCampo(QWidget* campo)
{
    // A blank order number is never rejected; it is filled back in with the proposal.
    if (campo == EdtNumOrd) {
        if (EdtNumOrd->text().trimmed().isEmpty())
            RGTermoClick();
        return true;
    }
    if (campo == EdtDataEmissao) {
        if (ValidaDataMask(EdtDataEmissao, QStringLiteral("Data de Emissão")))
            return true;
        EdtDataEmissao->setFocus();
        return false;
    }
    // Any widget not named here passes, so Enter on it goes on to the base handler.
    const std::pair<QLineEdit*, const char*> obrigatorios[] = {
        {EdtNumFolha, "Campo Nº de folhas não pode ficar em branco."},
        {EdtDistribuidora, "Campo distribuidora não pode ficar em branco."},
    };
    for (const auto& [edit, mensagem] : obrigatorios)
        if (campo == edit && edit->text().trimmed().isEmpty()) {
            MsgInformacao(QString::fromUtf8(mensagem));
            edit->setFocus();
            return false;
        }
    return true;
}

bool TFrmAbertFecham::FValidaCampos()
{
    // Checking follows the field order, and the failing field keeps the focus.
    for (QWidget* campo : std::initializer_list<QWidget*>{EdtNumOrd, EdtDataEmissao, EdtNumFolha, EdtDistribuidora})
        if (!FValidaCampo(campo))
            return false;
    return true;
}

TDadosTermoLMC TFrmAbertFecham::FDadosTermo()
{
    TDadosTermoLMC d;
    ConsultasTermoLMC::PLeDadosFilial(m_conexao, LoginContext().CodEmpresa, d);
    // The order is read with toInt after trimming. "12" gives 12, but "1 2", which the validator
    // allows, gives 0.
    ConsultasTermoLMC::PDadosDigitados(d, EdtDataEmissao->DataValor(), EdtNumFolha->text().trimmed(),
                                       RbAbertura->isChecked(), EdtNumOrd->text().trimmed().toInt(),
                                       EdtDistribuidora->text().trimmed());
    return d;
}

bool TFrmAbertFecham::FGravaOrdem()
{
    // The number is stored before anything is printed: a term never goes
    // out with a number the next one would propose again.
    try {
        // Any std::exception from the store is turned into a message, so the caller only sees
        // false.
        PAtualizaOrdemLMC(EdtNumOrd->text().trimmed().toInt());
    } catch (const std::exception& e) {
        MsgAviso(QStringLiteral("Erro ao atualizar a ordem do LMC.\r") + QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

void TFrmAbertFecham::BtListaClick()
{
    if (!FValidaCampos())
        return;
    const TDadosTermoLMC d = FDadosTermo();
    const auto& impressao = ImpressaoRelatorioPosto();
    // With no destination prompt set up, the term goes to the preview.
    const QString destino =
        impressao.PerguntaDestino ? impressao.PerguntaDestino(this, objectName()) : QStringLiteral("V");
    // An empty answer or "C" cancels before the number is stored, so no number is used up.
    if (destino.isEmpty() || destino == QLatin1String("C"))
        return;
    if (!FGravaOrdem())
        return;
    // The lambda holds its own copy of the data, so the drawing does not depend on the form's
    // fields.
    const auto desenho = [d](TCanvasRelatorio& c) { PDesenhaTermoLMC(c, d); };
    if (destino == QLatin1String("V")) {
        VisualizaCanvas(QStringLiteral("Termo de") + d.Termo, Pagina(), desenho);
        return;
    }
    // Any destination other than "V" goes to a high-resolution printer.
    QPrinter impressora(QPrinter::HighResolution);
    if (!ImprimeCanvas(impressora, Pagina(), desenho))
        MsgAviso(QStringLiteral("Não foi possível imprimir o termo."));
}

void TFrmAbertFecham::BtPdfClick()
{
    if (!FValidaCampos())
        return;
    const TDadosTermoLMC d = FDadosTermo();
    const QString arquivo =
        EscolheArquivoSalvar(QStringLiteral("Termo de") + d.Termo, QString(), QStringLiteral("Arquivos PDF (*.pdf)"));
    // Because of the short-circuit, cancelling the file dialog stores no number.
    if (arquivo.isEmpty() || !FGravaOrdem())
        return;
    if (!GeraPdfCanvas(arquivo, Pagina(), [d](TCanvasRelatorio& c) { PDesenhaTermoLMC(c, d); }, QStringLiteral("Termo de") + d.Termo))
        MsgAviso(QStringLiteral("Não foi possível gravar o arquivo ") + arquivo + QStringLiteral("."));
}

bool TFrmAbertFecham::TrataTecla(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        // Escape first clears a form that holds anything, and only closes an empty one.
        bool algo = !EdtDataEmissao->Vazia();
        for (QLineEdit* l : {EdtNumOrd, EdtNumFolha, EdtDistribuidora})
            algo = algo || !l->text().trimmed().isEmpty();
        if (algo)
            BitBtn2->click();
        else
            close();
        return true;
    }
    // A field that fails its check keeps the Enter key from the base handler.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !FValidaCampo(focusWidget()))
        return true;
    return TFrmChildBasico::TrataTecla(e);
}
