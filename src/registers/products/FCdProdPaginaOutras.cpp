// Product register: the page "Campos Pessoais" (free fields and remarks).
#include "registers/products/FCdProd.h"
#include "registers/products/ConsultasCdProd.h"
#include "registers/products/FCdProdMontagem.h"

#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/Mensagens.h"

#include <QCheckBox>
#include <QLabel>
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
    UsaFarmaciaPopular = m.Marca(QStringLiteral("Farmácia Popular"), "UsaFarmaciaPopular");
    UsaFarmaciaPopular->setVisible(Param(QStringLiteral("PARACAD"), QStringLiteral("CONTROLAFARMACIAPOPULAR"))
                                   == QLatin1String("S"));
    connect(UsaFarmaciaPopular, &QCheckBox::clicked, this, [this] { FValidaFarmaciaPopular(); });
    ContaCxa = m.Texto(QStringLiteral("Conta Caixa"), "ContaCxa", 9, false);
    ContaCxa->setInputMask(QStringLiteral("99.99.999;_"));
    MostraContaCxa = m.SoLeitura("MostraContaCxa");
    const bool conta = Param(QStringLiteral("PARACAD"), QStringLiteral("PEDIRCONTACXAPROD")) == QLatin1String("S");
    for (QWidget* w : {static_cast<QWidget*>(ContaCxa), static_cast<QWidget*>(MostraContaCxa),
                       static_cast<QWidget*>(CamposPessoais->findChild<QLabel*>(QStringLiteral("LbContaCxa")))})
        w->setVisible(conta);
    AoSair(ContaCxa, [this] { return FValidaContaCxa(); });
    connect(ContaCxa, &QLineEdit::textChanged, this, [this] {
        if (ContaCxaDigitos().isEmpty())
            MostraContaCxa->clear();
    });
    CodVolume = m.Texto(QStringLiteral("Volume"), "CodVolume", 3);
    MostraVolume = m.SoLeitura("MostraVolume");
    const bool volumes = Consultas().TemVolumes();
    for (QWidget* w : {static_cast<QWidget*>(CodVolume), static_cast<QWidget*>(MostraVolume),
                       static_cast<QWidget*>(CamposPessoais->findChild<QLabel*>(QStringLiteral("LbCodVolume")))})
        w->setVisible(volumes);
    AoSair(CodVolume, [this] { return FValidaVolume(); });
    connect(CodVolume, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (t.trimmed().isEmpty())
            MostraVolume->clear();
    });
    m.NovaLinha();
    Observacao = m.Poe(new QPlainTextEdit(CamposPessoais), QStringLiteral("Observação"), "Observacao");

    // Applications, on their own page when any is registered.
    TabAplic = new QWidget;
    TabAplic->setObjectName(QStringLiteral("TabAplic"));
    TMontaPagina a(TabAplic);
    ListaAplic = a.Poe(new QListWidget(TabAplic), QStringLiteral("Aplicações do Produto"), "ListaAplic");
    ListaAplic->setProperty("campoCadastro", true);
    ListaAplic->installEventFilter(this);
    if (Consultas().TemAplicacoes())
        PageProdutos->addTab(TabAplic, QStringLiteral("&Aplicações"));
    connect(PageProdutos, &QTabWidget::currentChanged, this, [this] {
        if (PageProdutos->currentWidget() == TabAplic)
            PCarregaAplicacoes();
    });
}

QString TFCdProd::ContaCxaDigitos() const
{
    QString t = ContaCxa->text();
    t.remove(QLatin1Char('.'));
    return t.trimmed();
}

bool TFCdProd::FValidaFarmaciaPopular()
{
    if (Param(QStringLiteral("PARACAD"), QStringLiteral("CONTROLAFARMACIAPOPULAR")) != QLatin1String("S")
        || !UsaFarmaciaPopular->isChecked() || !Referencia->text().trimmed().isEmpty())
        return true;
    MsgInformacao(QStringLiteral("O Código de Barras do produto não foi informado.\rPara o produto utilizar \"Farmácia "
                                 "Popular\" deverá ter o Código de Barras cadastrado."));
    PageProdutos->setCurrentWidget(DadosIniciais);
    if (Referencia->isEnabled())
        Referencia->setFocus();
    return false;
}

bool TFCdProd::FValidaContaCxa()
{
    const QString conta = ContaCxaDigitos();
    if (conta.isEmpty()) {
        MostraContaCxa->clear();
        return true;
    }
    // Credit accounts of seven digits only.
    const TConsultasCdProd consultas = Consultas();
    const QString descricao = consultas.DescricaoContaCredito(conta);
    if (!consultas.ExisteContaCredito(conta)) {
        MostraContaCxa->clear();
        return FalhaCampo(ContaCxa, QStringLiteral("Conta inexistente."), true, CamposPessoais);
    }
    MostraContaCxa->setText(descricao.trimmed());
    return true;
}

bool TFCdProd::FValidaVolume()
{
    if (!CodVolume->isEnabled())
        return true;
    QString codigo = CodVolume->text().trimmed();
    if (codigo.isEmpty())
        return true;
    bool numerico = false;
    codigo.toLongLong(&numerico);
    if (numerico)
        codigo = ZeroEsquerda(codigo, 3);
    const TConsultasCdProd consultas = Consultas();
    const QString descricao = consultas.DescricaoVolume(codigo);
    if (!consultas.ExisteVolume(codigo)) {
        MostraVolume->clear();
        return FalhaCampo(CodVolume, QStringLiteral("Volume não cadastrado."), true, CamposPessoais);
    }
    CodVolume->setText(codigo);
    MostraVolume->setText(descricao.trimmed());
    return true;
}
