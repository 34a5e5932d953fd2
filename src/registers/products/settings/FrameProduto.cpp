#include "registers/products/settings/FrameProduto.h"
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
    m_recusaBloqueado = m_recusaDesativado = m_recusaBranco = estrito;
    m_botaoSaida = botaoSaida ? botaoSaida : new QPushButton(this);
    if (!botaoSaida)
        m_botaoSaida->hide();
}

bool TFreProduto::FValidaProduto()
{
    if (!edCodProd->isEnabled())
        return true;
    const bool saindo = m_botaoSaida && m_botaoSaida->hasFocus();
    QString texto = edCodProd->text().trimmed();
    if (texto.isEmpty() && !saindo) {
        ResultadoPesqProduto().Limpa();
        auto* pesquisa = new TFPesqProduto(window());
        pesquisa->setAttribute(Qt::WA_DeleteOnClose);
        ExecutaDialogo(pesquisa);
        if (!ResultadoPesqProduto().Vazio()) {
            edCodProd->setText(ResultadoPesqProduto().Codigo);
            edMostraProd->setText(ResultadoPesqProduto().Descricao);
        }
        ResultadoPesqProduto().Limpa();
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
    if ((texto.startsWith(QLatin1Char('P')) || texto.startsWith(QLatin1Char('S'))) && texto.size() < 6)
        texto = texto.left(1) + ZeroEsquerda(texto.mid(1), 5);
    const auto recusa = [this](const QString& mensagem) {
        MsgAviso(mensagem);
        edCodProd->clear();
        edCodProd->setFocus();
        return false;
    };
    const TConsultasFrameProduto consultas(m_conexao);
    TQueryBdeDbExpress paraPesq(m_conexao);
    consultas.AbreParaPesq(paraPesq);
    TQueryBdeDbExpress pesqProd(m_conexao);
    QString chave;
    if (!FLocalizaCodProdutoPorChave(texto, *pesqProd.DataSet(), *paraPesq.DataSet(), chave, Tecla::Enter))
        return recusa(QStringLiteral("Produto não cadastrado!"));
    TQueryBdeDbExpress produto(m_conexao);
    consultas.AbreProduto(produto, pesqProd.FieldByName(QStringLiteral("CODPROD")).AsString());
    if (m_recusaBloqueado && produto.FieldByName(QStringLiteral("PRODBLOQUEADO")).AsString() == QLatin1String("S"))
        return recusa(QStringLiteral("Produto bloqueado!"));
    if (m_recusaDesativado && produto.FieldByName(QStringLiteral("ATIVO")).AsString() == QLatin1String("N"))
        return recusa(QStringLiteral("Produto desativado!"));
    edCodProd->setText(produto.FieldByName(QStringLiteral("CODPROD")).AsString());
    edMostraProd->setText(produto.FieldByName(QStringLiteral("DESCRICAO")).AsString());
    return true;
}
