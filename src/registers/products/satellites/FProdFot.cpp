/*
 * Shows, replaces or clears the stored picture of one product, or the default picture kept under
 * CodigoPadrao. MostraFoto reads the product's description and stored bytes through
 * TConsultasProdFot and passes the bytes to ExibeBytes, which keeps them in m_foto and draws them.
 * Carregar and Remover change only m_foto and the view, and call Alterou(true) to enable Gravar
 * and Cancelar. Gravar writes m_foto for the code in CodProd; Cancelar reloads it from the
 * database. On each show and each MDI activation the window follows the product form's current
 * product, and a product form in Consulta or Pesquisa turns loading off.
 */
#include "registers/products/satellites/FProdFot.h"
#include "registers/products/ConexaoProdutos.h"
#include "core/ui/AtivacaoMdi.h"
#include "registers/products/satellites/ConsultasProdFot.h"

#include "core/FuncoesTexto.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/DataSet.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"
#include "registers/products/FormProduto.h"

#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/DeclaraPagina.h"

#include <QApplication>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace prodfot {

// The product, above its image (made by the screen).
const TItemPagina kProdutoFoto[] = {
    {TDefCampo(QStringLiteral("Código do Produto:"), QStringLiteral("CodProd")).Tamanho(6), {0, 0}},
    {TDefCampo(QString(), QStringLiteral("DescProd")), {0, 2}},
};
// Row 0 holds the action buttons; row 1 holds the label and the "..." button that shows the
// default picture.
const TItemPagina kBotoesFoto[] = {
    {TDefBotao(QStringLiteral("Carregar"), QStringLiteral("BtCarregar")), {0, 0}},
    {TDefBotao(QStringLiteral("Remover"), QStringLiteral("BtRemover")), {0, 1}},
    {TDefBotao(QStringLiteral("&Gravar"), QStringLiteral("BtGravar")), {0, 2}},
    {TDefBotao(QStringLiteral("C&ancelar"), QStringLiteral("BtCancelar")), {0, 3}},
    {TDefBotao(QStringLiteral("&Sair"), QStringLiteral("BtSair")), {0, 4}},
    {TDefRotulo(QStringLiteral("LbImagemPadrao"), QStringLiteral("Imagem Padrão")), {1, 0}},
    {TDefBotao(QStringLiteral("..."), QStringLiteral("BtFigPadrao"))
         .Dica(QStringLiteral("Seleciona uma Imagem padrão para os produtos sem imagens")),
     {1, 1}},
};

} // namespace prodfot

TFProdFot::TFProdFot(QWidget* pai) : TFrmChildBasico(pai)
{
    using namespace prodfot;
    setObjectName(QStringLiteral("FProdFot"));
    setWindowTitle(QStringLiteral("Inclusão de Imagens de Produtos"));
    m_conexao = FConexaoProdutos();

    auto* l = new QVBoxLayout(this);
    ATRIBUI_DECLARADOS(TDeclaraPagina::Parte(this).Declara(kProdutoFoto), CodProd, DescProd);
    // Code and description are never typed here; only MostraFoto fills them.
    for (QLineEdit* e : {CodProd, DescProd})
        e->setReadOnly(true);
    Imagem = new QLabel(this);
    Imagem->setObjectName(QStringLiteral("Imagem"));
    // ExibeBytes scales each picture to this fixed 300x300 box.
    Imagem->setFixedSize(300, 300);
    Imagem->setAlignment(Qt::AlignCenter);
    Imagem->setFrameShape(QFrame::Box);
    l->addWidget(Imagem, 0, Qt::AlignHCenter);
    ATRIBUI_DECLARADOS(TDeclaraPagina::Parte(this).Declara(kBotoesFoto), BtCarregar, BtRemover, BtGravar, BtCancelar, BtSair,
                      BtFigPadrao);

    connect(BtCarregar, &QPushButton::clicked, this, [this] { Carregar(); });
    connect(BtRemover, &QPushButton::clicked, this, [this] { Remover(); });
    connect(BtGravar, &QPushButton::clicked, this, [this] { Gravar(); });
    connect(BtCancelar, &QPushButton::clicked, this, [this] { Cancelar(); });
    connect(BtSair, &QPushButton::clicked, this, &QWidget::close);
    // The default picture is shown under its fixed code with the description "Imagem Padrão",
    // since that code has no product row.
    connect(BtFigPadrao, &QPushButton::clicked, this,
            [this] { MostraFoto(CodigoPadrao, QStringLiteral("Imagem Padrão")); });
    // Nothing has changed yet, so Gravar and Cancelar start disabled.
    Alterou(false);
}

bool TFProdFot::SoConsulta() const
{
    // With no product form open the option counts as Nenhuma, so editing stays allowed.
    const TOpcao opcao = FCdProd() ? FCdProd()->OpcaoProduto() : TOpcao::Nenhuma;
    return opcao == TOpcao::Consulta || opcao == TOpcao::Pesquisa;
}

void TFProdFot::Alterou(bool alterou)
{
    BtGravar->setEnabled(alterou);
    BtCancelar->setEnabled(alterou);
}

void TFProdFot::ExibeBytes(const QByteArray& bytes)
{
    // m_foto takes the bytes whether or not they decode, and empty bytes mean no picture.
    m_foto = bytes;
    if (bytes.isEmpty()) {
        Imagem->clear();
        return;
    }
    QImage imagem;
    if (!imagem.loadFromData(bytes)) {
        MsgAviso(QStringLiteral("Não foi possível carregar a imagem!"), QStringLiteral("Atenção"));
        Imagem->clear();
        return;
    }
    // The aspect ratio is kept, so a 600x300 picture is drawn at 300x150 inside the box.
    Imagem->setPixmap(QPixmap::fromImage(imagem).scaled(Imagem->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TFProdFot::MostraFoto(const QString& codigoDado, const QString& descricao)
{
    const bool consulta = SoConsulta();
    // The view is cleared first, so a code with no stored picture, or a failed query, leaves it
    // empty.
    ExibeBytes(QByteArray());
    // The buttons are first set as for an editable product; the end of the method narrows them.
    BtCarregar->setEnabled(true);
    BtFigPadrao->setEnabled(!consulta);
    BtRemover->setEnabled(!consulta);
    // Product codes are zero-filled to six places, so "42" becomes "000042"; the default code is
    // kept as it is.
    const QString codigo = codigoDado == CodigoPadrao ? codigoDado : ZeroEsquerda(codigoDado, 6);
    CodProd->setText(codigo);
    try {
        const TConsultasProdFot consultas(m_conexao);
        const std::optional<QString> cadastrada = consultas.DescricaoProduto(codigo);
        // A code missing from the products has its stored picture deleted, and the early return
        // skips the button narrowing below.
        if (!cadastrada && codigo != CodigoPadrao) {
            MsgInformacao(QStringLiteral("Código não encontrado na tabela de produtos!"));
            FApagaFotoProduto(m_conexao, codigo);
            return;
        }
        // A description passed in wins; only when none is passed is the registered one shown.
        DescProd->setText(descricao.isEmpty() && cadastrada ? *cadastrada : descricao);
        const QByteArray foto = consultas.Foto(codigo);
        if (!foto.isEmpty())
            ExibeBytes(foto);
    } catch (const std::exception&) {
        // The view stays as far as it got.
    }
    if (consulta) {
        BtCarregar->setEnabled(false);
        BtFigPadrao->setEnabled(false);
    }
    // With no picture there is nothing to remove.
    if (m_foto.isEmpty())
        BtRemover->setEnabled(false);
}

void TFProdFot::Carregar()
{
    const QString arquivo = EscolheArquivoAbrir(QStringLiteral("Abrir"), QString(), FiltroFiguras);
    // An empty file name ends the method with nothing changed.
    if (arquivo.isEmpty())
        return;
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        MsgAviso(QStringLiteral("Não foi possível carregar a imagem!"), QStringLiteral("Atenção"));
        return;
    }
    // The file's own bytes are kept: a JPEG stays a JPEG, a bitmap a bitmap.
    ExibeBytes(f.readAll());
    Alterou(true);
    // An empty file leaves no picture, so Remover stays disabled.
    BtRemover->setEnabled(!m_foto.isEmpty());
}

void TFProdFot::Remover()
{
    ExibeBytes(QByteArray());
    Alterou(true);
    BtRemover->setEnabled(false);
}

bool TFProdFot::Gravar()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        FGravaFotoProduto(m_conexao, CodProd->text(), m_foto);
        // Alterou(false) runs only after a successful write, so after a failure Gravar stays
        // enabled for another try.
        Alterou(false);
    } catch (const std::exception& e) {
        // Both undone: the stored picture stays.
        QApplication::restoreOverrideCursor();
        MsgErro(QString::fromUtf8(e.what()));
        return false;
    }
    QApplication::restoreOverrideCursor();
    return true;
}

void TFProdFot::Cancelar()
{
    Alterou(false);
    // Reloads from the database, giving the default code its fixed description and any other code
    // its registered one.
    MostraFoto(CodProd->text(), CodProd->text() == CodigoPadrao ? QStringLiteral("Imagem Padrão") : QString());
}

void TFProdFot::Ativacao()
{
    if (FCdProd())
        MostraFoto(FCdProd()->CodigoProduto());
}

void TFProdFot::showEvent(QShowEvent* e)
{
    TFrmChildBasico::showEvent(e);
    // The MDI activation hook is attached once; if it fails, the next show tries again.
    if (!m_ativacaoLigada)
        m_ativacaoLigada = FLigaAtivacaoMdi(this, [this] { Ativacao(); });
    Ativacao();
}

bool TFProdFot::event(QEvent* e) { return TFrmChildBasico::event(e); }
