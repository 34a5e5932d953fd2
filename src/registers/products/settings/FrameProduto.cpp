/*
 * Builds a product picker: an editable code field and a disabled description field in one row, and
 * checks the typed code when the holding screen asks. PConfigura has to run before FValidaProduto,
 * because the check reads the connection, the exit button and the refusal flags that PConfigura
 * sets. A typed code is looked up through TConsultasFrameProduto. The code and description it
 * returns are written back into the two fields, and a blank code either opens the product search
 * or is judged against the blank rule.
 */
#include "registers/products/settings/FrameProduto.h"
#include "core/pesquisa/EscolhePesquisa.h"
#include "registers/products/settings/ConsultasFrameProduto.h"

#include "core/FuncoesTexto.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/DataSet.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/pesquisa/LocalizaProduto.h"
#include "core/pesquisa/Pesquisas.h"
#include "core/ui/FrmBasico.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TFreProduto::TFreProduto(QWidget* pai) : QFrame(pai)
{
    setObjectName(QStringLiteral("FrameProduto"));
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(new QLabel(QStringLiteral("Produto:"), this));
    edCodProd = new QLineEdit(this);
    edCodProd->setObjectName(QStringLiteral("edCodProd"));
    edCodProd->setMaxLength(20);
    edCodProd->setFixedWidth(110);
    l->addWidget(edCodProd);
    edMostraProd = new QLineEdit(this);
    edMostraProd->setObjectName(QStringLiteral("edMostraProd"));
    edMostraProd->setEnabled(false);
    l->addWidget(edMostraProd, 1);
    setFocusProxy(edCodProd);
    // Emptying the code also empties the description, so a description never stays beside a blank
    // code.
    connect(edCodProd, &QLineEdit::textChanged, this, [this](const QString& texto) {
        if (texto.trimmed().isEmpty())
            edMostraProd->clear();
    });
}

TFreProduto::~TFreProduto() = default;

void TFreProduto::PAtribuiConexao(TConexao* conexao) { m_conexao = conexao; }

void TFreProduto::PConfigura(TConexao* conexao, QPushButton* botaoSaida, bool estrito)
{
    PAtribuiConexao(conexao);
    // A single flag drives all three refusals; with estrito false the lookup gets false for
    // blocked and inactive products and a blank code is accepted.
    m_recusaBloqueado = m_recusaDesativado = m_recusaBranco = estrito;
    // With no button given, a hidden button of the frame's own stands in, so the
    // blank-while-leaving test below depends only on a button the screen supplies.
    m_botaoSaida = botaoSaida ? botaoSaida : new QPushButton(this);
    if (!botaoSaida)
        m_botaoSaida->hide();
}

bool TFreProduto::FValidaProduto()
{
    // A disabled code field is never checked and always lets the focus go.
    if (!edCodProd->isEnabled())
        return true;
    // A blank code while the exit button holds the focus counts as leaving the screen, not as a
    // request to search.
    const bool saindo = m_botaoSaida && m_botaoSaida->hasFocus();
    QString texto = edCodProd->text().trimmed();
    // The method returns false whether or not a product is picked, so the code field keeps the
    // focus after the search closes.
    if (texto.isEmpty() && !saindo) {
        const TResultadoPesquisa escolhido = FEscolheProdutoPesquisa(window());
        if (!escolhido.Vazio()) {
            edCodProd->setText(escolhido.Codigo);
            edMostraProd->setText(escolhido.Descricao);
        }
        return false;
    }
    if (texto.isEmpty()) {
        if (m_recusaBranco) {
            MsgAviso(QStringLiteral("O produto não pode ficar em branco!"));
            edCodProd->setFocus();
            return false;
        }
        return true;
    }
    // A non-empty erro means the lookup refused the text.
    const TConsultasFrameProduto::TProduto produto =
        TConsultasFrameProduto(m_conexao).Localiza(texto, m_recusaBloqueado, m_recusaDesativado);
    if (!produto.erro.isEmpty()) {
        MsgAviso(produto.erro);
        // The refused text is cleared, so the next exit starts from a blank code.
        edCodProd->clear();
        edCodProd->setFocus();
        return false;
    }
    // The code shown afterwards is the one the lookup returned, which may differ from the text
    // typed.
    edCodProd->setText(produto.codigo);
    edMostraProd->setText(produto.descricao);
    return true;
}
