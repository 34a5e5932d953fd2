// Product register: the page "Campos Pessoais" (free fields and remarks).
#include "registers/products/FCdProd.h"
#include "registers/products/FCdProdMontagem.h"

#include "core/GravadorRegistro.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabWidget>

void TFCdProd::CriaPaginaOutras()
{
    CamposPessoais = new QWidget;
    CamposPessoais->setObjectName(QStringLiteral("CamposPessoais"));
    PageProdutos->addTab(CamposPessoais, QStringLiteral("Campos &Pessoais"));
    TMontaPagina m(CamposPessoais);
    static const char* const nomes[] = {"EdCampoLivre1", "EdCampoLivre2", "EdCampoLivre3", "EdCampoLivre4"};
    static const int tamanhos[] = {20, 20, 50, 50};
    for (int n = 0; n < 4; ++n) {
        EdCampoLivre[n] = m.Texto(QStringLiteral("Campo %1").arg(n + 1), nomes[n], tamanhos[n], false);
        CampoLivre[n] = m.pagina->findChild<QLabel*>(QStringLiteral("Lb") + QString::fromLatin1(nomes[n]));
        CampoLivre[n]->setObjectName(QStringLiteral("CampoLivre%1").arg(n + 1));
        m.NovaLinha();
    }
    Embalagem = m.Texto(QStringLiteral("Embalagem"), "Embalagem", 15);
    Peso = m.Numero(QStringLiteral("Peso"), "Peso", 3);
    Garantia = m.Texto(QStringLiteral("Garantia (mês)"), "Garantia", 9);
    AoSair(Garantia, [this] { return FValidaGarantia(); });
    Comissao = m.Numero(QStringLiteral("Comissão %"), "Comissao");
    m.NovaLinha();
    Observacao = m.Poe(new QPlainTextEdit(CamposPessoais), QStringLiteral("Observação"), "Observacao");

    // Applications, on their own page when any is registered.
    TabAplic = new QWidget;
    TabAplic->setObjectName(QStringLiteral("TabAplic"));
    TMontaPagina a(TabAplic);
    ListaAplic = a.Poe(new QListWidget(TabAplic), QStringLiteral("Aplicações do Produto"), "ListaAplic");
    ListaAplic->setProperty("campoCadastro", true);
    if (FExisteLinha(Conexao(), QStringLiteral("select first 1 1 from APLICACOES")))
        PageProdutos->addTab(TabAplic, QStringLiteral("&Aplicações"));
    connect(PageProdutos, &QTabWidget::currentChanged, this, [this] {
        if (PageProdutos->currentWidget() == TabAplic)
            PCarregaAplicacoes();
    });
}
