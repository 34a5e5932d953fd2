/*
 * Manages one customer's pictures in a dialog: an image file is read into memory and stored, the
 * stored pictures are listed and browsed with wrap-around, and the one shown can be deleted.
 * Tables declare the widgets and tie the buttons to the methods, and the enabled buttons act as
 * the dialog's state. Ociosa is idle, Inclusão opens Carregar, a loaded picture opens Ok and
 * Limpar, and Consulta opens browsing and Exclusão. m_foto holds the loaded file's bytes. m_fotos
 * holds sequence and bytes pairs, with m_posicao and m_sequencia marking the picture shown, which
 * Exclui deletes. Prepara must run before the dialog is shown.
 */
#include "registers/customers/ClienteFotos.h"
#include "registers/customers/FotosCliente.h"
#include "core/ui/BarraOpcoes.h"

#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"
#include "core/ui/DeclaraMembros.h"
#include "core/ui/LigaMembros.h"

#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using FT = TFCadClieFoto;

// The customer above the photo, and the buttons below it.
const TItemMembro<TFCadClieFoto> kClienteFoto[] = {
    {{TDefCampo("Cliente", "CodCliente").Tamanho(8)}, &FT::CodCliente},
    {{TDefRotulo("NomeCliente")}, &FT::NomeCliente},
};
const TItemMembro<TFCadClieFoto> kBotoesFoto[] = {
    {{TDefBotao("&Inclusão", "BtInc")}, &FT::BtInc},
    {{TDefBotao("&Exclusão", "BtExc")}, &FT::BtExc},
    {{TDefBotao("&Consulta", "BtCons")}, &FT::BtCons},
    {{TDefBotao("<", "BtAnterior").Dica("Anterior")}, &FT::BtAnterior},
    {{TDefBotao(">", "BtProximo").Dica("Próximo")}, &FT::BtProximo},
    {{TDefBotao("Ca&rregar", "BtCarregar")}, &FT::BtCarregar},
    {{TDefBotao("&Limpar", "BtLimpar")}, &FT::BtLimpar},
    {{TDefBotao("&OK", "BtOk")}, &FT::BtOk},
    {{TDefBotao("C&ancelar", "BtCancelar")}, &FT::BtCancelar},
    {{TDefBotao("&Sair", "BtSair")}, &FT::BtSair},
};

// Serves both as the file dialog filter and as the extension check in Carregar, which searches the
// upper-cased string for ".EXT", so ICO, EMF and WMF pass even though only the first group lists
// them.
const char* const kFiltro = "All (*.bmp;*.ico;*.emf;*.wmf;*.jpg)|*.bmp;*.jpg|Bitmaps (*.bmp)|*.bmp|Jpeg (*.jpg)|*.jpg";
}

// What the option buttons run.
const TCliqueMembro<TFCadClieFoto> TFCadClieFoto::kCliques[] = {
    {&TFCadClieFoto::BtCarregar, &TFCadClieFoto::Carregar},
    {&TFCadClieFoto::BtLimpar, &TFCadClieFoto::Limpar},
    {&TFCadClieFoto::BtOk, &TFCadClieFoto::Ok},
    {&TFCadClieFoto::BtCons, &TFCadClieFoto::Consulta},
    {&TFCadClieFoto::BtExc, &TFCadClieFoto::Exclui},
    {&TFCadClieFoto::BtCancelar, &TFCadClieFoto::Cancelar},
};

TFCadClieFoto::TFCadClieFoto(QWidget* pai) : TFrmBasico(pai)
{
    setObjectName(QStringLiteral("FCadClieFoto"));
    setWindowTitle(QStringLiteral("Cadastro de Fotos do Cliente"));
    auto* v = new QVBoxLayout(this);
    TDeclaraPagina topo(new QWidget(this));
    v->addWidget(DeclaraMembros(this, topo, kClienteFoto));
    topo.grade->setColumnStretch(2, 1);
    CodCliente->setReadOnly(true);
    // Clearing the code also clears the name label.
    connect(CodCliente, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (t.isEmpty())
            NomeCliente->clear();
    });
    Imagem = new QLabel(this);
    Imagem->setObjectName(QStringLiteral("Imagem"));
    Imagem->setMinimumSize(320, 240);
    Imagem->setAlignment(Qt::AlignCenter);
    v->addWidget(Imagem, 1);
    TDeclaraPagina botoes(new QWidget(this));
    v->addWidget(DeclaraMembros(this, botoes, kBotoesFoto));
    // Inclusão leaves only Carregar and Cancelar open, with the focus on Carregar.
    connect(BtInc, &QPushButton::clicked, this, [this] {
        m_opcao.Inicia(TOpcao::Inclusao);
        BtInc->setEnabled(false);
        BtCons->setEnabled(false);
        BtCarregar->setEnabled(true);
        BtCancelar->setEnabled(true);
        BtLimpar->setEnabled(false);
        BtCarregar->setFocus();
    });
    FLigaCliques(this, kCliques);
    connect(BtSair, &QPushButton::clicked, this, &QWidget::close);
    // Steps with wrap-around; adding the size before the modulo keeps the index non-negative. With
    // 3 pictures at position 0, a step of -1 gives (0 - 1 + 3) % 3 = 2. An empty list does
    // nothing.
    auto passo = [this](int delta) {
        if (m_fotos.isEmpty())
            return;
        m_posicao = (m_posicao + delta + int(m_fotos.size())) % int(m_fotos.size());
        Mostra();
    };
    connect(BtAnterior, &QPushButton::clicked, this, [passo] { passo(-1); });
    connect(BtProximo, &QPushButton::clicked, this, [passo] { passo(1); });
}

TFCadClieFoto::~TFCadClieFoto() = default;

TConexao* TFCadClieFoto::Conexao() const { return static_cast<TConexao*>(ConexaoPrincipal()); }

// Sets the customer and the level, then puts the buttons in the idle state that follows from them.
void TFCadClieFoto::Prepara(const QString& codigo, const QString& nome, TOpcao opcao, const QString& nivel)
{
    CodCliente->setText(codigo);
    NomeCliente->setText(nome);
    // The customer register's option: under its Consulta only shows.
    m_opcao = opcao;
    m_nivel = nivel;
    Ociosa();
}

// No picture on screen: Incluir and Excluir as the register's option and
// the level allow, Consultar open, the rest closed.
void TFCadClieFoto::Ociosa()
{
    // Also drops any loaded bytes, so Ok has nothing to store. HabilitaOpcao at the end can
    // override Incluir and Excluir.
    for (QPushButton* b : {BtCarregar, BtLimpar, BtOk, BtCancelar, BtExc, BtAnterior, BtProximo})
        b->setEnabled(false);
    Imagem->clear();
    m_foto.clear();
    BtInc->setEnabled(m_opcao != TOpcao::Consulta);
    BtExc->setEnabled(m_opcao != TOpcao::Consulta);
    BtCons->setEnabled(true);
    HabilitaOpcao();
}

// An unknown level leaves the buttons as they were. A known level sets Incluir and Excluir, opens
// Consultar and closes Cancelar.
void TFCadClieFoto::HabilitaOpcao()
{
    const TFotosCliente::TBotoesNivel nivel = TFotosCliente::BotoesDoNivel(m_nivel);
    if (!nivel.Conhecido)
        return;
    BtInc->setEnabled(nivel.Inclui);
    BtExc->setEnabled(nivel.Exclui);
    BtCons->setEnabled(true);
    BtCancelar->setEnabled(false);
}

void TFCadClieFoto::Carregar()
{
    const QString arquivo = EscolheArquivoAbrir(QStringLiteral("Abrir imagem"), QString(), QString::fromLatin1(kFiltro));
    // An empty name means the file dialog was cancelled.
    if (arquivo.isEmpty())
        return;
    // Example: "foto.jpg" gives ".JPG", which is searched for in the upper-cased filter.
    const QString extensao = QLatin1Char('.') + QFileInfo(arquivo).suffix().toUpper();
    if (!QString::fromLatin1(kFiltro).toUpper().contains(extensao)) {
        MsgAviso(QStringLiteral("Formato de arquivo inválido."));
        return;
    }
    QFile f(arquivo);
    QImage imagem;
    // m_foto takes the file's bytes inside the condition; when the file cannot be opened or the
    // bytes do not decode, they are cleared, so Ok only stores bytes that decoded as an image.
    if (!f.open(QIODevice::ReadOnly) || !imagem.loadFromData(m_foto = f.readAll())) {
        m_foto.clear();
        MsgAviso(QStringLiteral("Não foi possível carregar a imagem."), QStringLiteral("Atenção"));
        return;
    }
    // Scaled to the label's size at this moment, keeping the aspect ratio; the stored bytes are
    // the file's, not the scaled copy.
    Imagem->setPixmap(QPixmap::fromImage(imagem).scaled(Imagem->size(), Qt::KeepAspectRatio));
    BtOk->setEnabled(true);
    BtCancelar->setEnabled(true);
    BtLimpar->setEnabled(true);
    BtCarregar->setEnabled(false);
}

// Drops the picture and goes back to Carregar; Cancelar stays open.
void TFCadClieFoto::Limpar()
{
    Imagem->clear();
    m_foto.clear();
    BtOk->setEnabled(false);
    BtLimpar->setEnabled(false);
    BtCancelar->setEnabled(true);
    BtCarregar->setEnabled(true);
    BtCarregar->setFocus();
}

// Stores only under Inclusão with a picture loaded; after a success Limpar readies the next
// picture and the option stays Inclusão.
void TFCadClieFoto::Ok()
{
    if (m_opcao != TOpcao::Inclusao || m_foto.isEmpty())
        return;
    try {
        TFotosCliente(Conexao()).Inclui(CodCliente->text(), m_foto);
    } catch (const std::exception& e) {
        // The picture stays loaded for another try.
        MsgAviso(QStringLiteral("Não foi possível gravar a foto:\n") + QString::fromUtf8(e.what()));
        return;
    }
    Limpar();
}

// Keeps the previous option, loads every picture of the customer and shows the first. An empty
// list goes back to idle, with a message unless the previous option was Exclusão.
void TFCadClieFoto::Consulta()
{
    m_opcaoAnterior = m_opcao;
    m_opcao.Inicia(TOpcao::Consulta);
    for (QPushButton* b : {BtCarregar, BtLimpar, BtInc, BtCons})
        b->setEnabled(false);
    for (QPushButton* b : {BtExc, BtAnterior, BtProximo, BtCancelar})
        b->setEnabled(true);
    m_fotos.clear();
    m_fotos = TFotosCliente(Conexao()).Fotos(CodCliente->text());
    m_posicao = m_fotos.isEmpty() ? -1 : 0;
    if (m_fotos.isEmpty()) {
        if (m_opcaoAnterior != TOpcao::Exclusao)
            MsgAviso(QStringLiteral("Este cliente não tem foto cadastrada."));
        Cancelar();
        return;
    }
    Mostra();
}

// A position out of range leaves the label empty and m_sequencia unchanged. The sequence is taken
// before decoding, so a picture that fails to decode can still be deleted.
void TFCadClieFoto::Mostra()
{
    Imagem->clear();
    if (m_posicao < 0 || m_posicao >= m_fotos.size())
        return;
    m_sequencia = m_fotos.at(m_posicao).first;
    QImage imagem;
    if (!imagem.loadFromData(m_fotos.at(m_posicao).second))
        MsgAviso(QStringLiteral("Não foi possível carregar a imagem."), QStringLiteral("Atenção"));
    else
        Imagem->setPixmap(QPixmap::fromImage(imagem).scaled(Imagem->size(), Qt::KeepAspectRatio));
    // Browsing, the picture shown can be deleted as the level allows; out of
    // browsing Cancelar and Exclusão stay open; then the level decides.
    const bool consulta = m_opcao == TOpcao::Consulta;
    BtCancelar->setEnabled(!consulta);
    BtExc->setEnabled(!consulta);
    HabilitaOpcao();
}

// Deletes the picture whose sequence is shown after confirmation. A failure is only reported.
// Either answer then reloads the list through Consulta.
void TFCadClieFoto::Exclui()
{
    m_opcao.Inicia(TOpcao::Exclusao);
    if (MsgPergunta(QStringLiteral("Confirma exclusão?"))) {
        try {
            TFotosCliente(Conexao()).Exclui(CodCliente->text(), m_sequencia);
        } catch (const std::exception& e) {
            MsgAviso(QStringLiteral("Não foi possível excluir a foto:\n") + QString::fromUtf8(e.what()));
        }
        Imagem->clear();
    }
    // Consulta copies this option into m_opcaoAnterior, which silences its message when the last
    // picture was just deleted.
    m_opcao.Inicia(TOpcao::Exclusao);
    BtCons->setEnabled(true);
    Consulta();
}

void TFCadClieFoto::Cancelar()
{
    Ociosa();
    BtInc->setFocus();
}

// F2 is Inclusão, F4 Exclusão and F5 Consulta, each only when its button is enabled; any other key
// returns false.
bool TFCadClieFoto::TeclaFuncao(int n)
{
    QPushButton* b = n == 2 ? BtInc : n == 4 ? BtExc : n == 5 ? BtCons : nullptr;
    return b && FClicaSeHabilitado(b);
}

// Esc cancels the current step when Cancelar is open and otherwise closes the dialog; the key is
// always consumed.
bool TFCadClieFoto::TrataTecla(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        if (BtCancelar->isEnabled())
            BtCancelar->click();
        else
            close();
        return true;
    }
    return TFrmBasico::TrataTecla(e);
}
