// Product register: the page "Campos Pessoais" (free fields and remarks).
#include "registers/products/FCdProd.h"
#include "registers/products/ConsultasCdProd.h"
#include "registers/products/FCdProdMontagem.h"

#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/Mensagens.h"
#include "core/ui/AtribuiDeclarados.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabWidget>

namespace outrasprod {

// Page "Campos Pessoais", row by row: the free fields (captions from the
// settings), package, weight, warranty and commission, the other codes.
TDefCampo CampoLivreDecl(int n, int tamanho)
{
    // Gives a placeholder caption and a numbered name. For example (3, 50) yields "Campo 3",
    // "EdCampoLivre3", length 50.
    return TDefCampo(QStringLiteral("Campo %1").arg(n), QStringLiteral("EdCampoLivre%1").arg(n)).Tamanho(tamanho);
}
// The array is four one-item rows, so each free field is declared on a line of its own. The first
// two take 20 characters and the last two take 50.
const TItemPagina kCamposLivres[4][1] = {
    {{CampoLivreDecl(1, 20)}}, {{CampoLivreDecl(2, 20)}}, {{CampoLivreDecl(3, 50)}}, {{CampoLivreDecl(4, 50)}},
};
// The weight takes 3 decimals and the commission 2. The package and warranty are upper-case text.
const TItemPagina kLinhaEmbalagem[] = {
    {TDefCampo(QStringLiteral("Embalagem"), QStringLiteral("Embalagem")).Tamanho(15).Maiusculas()},
    {TDefCampo(QStringLiteral("Peso Kg"), QStringLiteral("Peso")).Numerico(3)},
    {TDefCampo(QStringLiteral("Garantia (mês)"), QStringLiteral("Garantia")).Tamanho(9).Maiusculas()},
    {TDefCampo(QStringLiteral("Comissão %"), QStringLiteral("Comissao")).Numerico(2)},
};
// The account mask takes seven digits grouped as 2.2.3. ContaCxaDigitos strips the dots before any
// lookup.
const TItemPagina kLinhaCodigosOutros[] = {
    {TDefCaixa(QStringLiteral("Farmácia Popular"), QStringLiteral("UsaFarmaciaPopular"))},
    {TDefCampo(QStringLiteral("Conta Caixa"), QStringLiteral("ContaCxa")).Tamanho(9).Mascara(QStringLiteral("99.99.999;_"))},
    {TDefCampo(QString(), QStringLiteral("MostraContaCxa")).SoLeitura()},
    {TDefCampo(QStringLiteral("Volume"), QStringLiteral("CodVolume")).Tamanho(3).Maiusculas()},
    {TDefCampo(QString(), QStringLiteral("MostraVolume")).SoLeitura()},
};

} // namespace outrasprod

// Three exit checks for this page, handed to LigaSaidas once the fields exist.
const TFCdProd::TSaidaTela TFCdProd::SaidasOutras[3] = {
    {&TFCdProd::Garantia, &TFCdProd::FValidaGarantia},
    {&TFCdProd::ContaCxa, &TFCdProd::FValidaContaCxa},
    {&TFCdProd::CodVolume, &TFCdProd::FValidaVolume},
};

void TFCdProd::CriaPaginaOutras()
{
    using namespace outrasprod;
    CamposPessoais = new QWidget;
    CamposPessoais->setObjectName(QStringLiteral("CamposPessoais"));
    PageProdutos->addTab(CamposPessoais, QStringLiteral("Campos &Pessoais"));
    TMontaPagina m(CamposPessoais);
    // Loop index n runs from 0 to 3, while the names run from 1 to 4. The builder's last label is
    // kept in CampoLivre[n] and renamed, for example "CampoLivre1", so it can be found by that
    // name.
    for (int n = 0; n < 4; ++n) {
        AtribuiDeclarados(m.Declara(kCamposLivres[n]), {QStringLiteral("EdCampoLivre%1").arg(n + 1)}, EdCampoLivre[n]);
        CampoLivre[n] = m.ultimoRotulo;
        CampoLivre[n]->setObjectName(QStringLiteral("CampoLivre%1").arg(n + 1));
        m.NovaLinha();
    }
    ATRIBUI_DECLARADOS(m.Declara(kLinhaEmbalagem), Embalagem, Peso, Garantia, Comissao);
    m.NovaLinha();
    ATRIBUI_DECLARADOS(m.Declara(kLinhaCodigosOutros), UsaFarmaciaPopular, ContaCxa, MostraContaCxa, CodVolume,
                      MostraVolume);
    // Both descriptions get tag 99, like the read-only editors of Dados Iniciais.
    for (QLineEdit* e : {MostraContaCxa, MostraVolume})
        e->setProperty("tag", 99);
    // The same parameter is read again in FValidaFarmaciaPopular, so a hidden box never blocks a
    // save.
    UsaFarmaciaPopular->setVisible(Param(QStringLiteral("PARACAD"), QStringLiteral("CONTROLAFARMACIAPOPULAR"))
                                   == QLatin1String("S"));
    connect(UsaFarmaciaPopular, &QCheckBox::clicked, this, [this] { FValidaFarmaciaPopular(); });
    // The account edit, its description and its label show only when PEDIRCONTACXAPROD of PARACAD
    // is "S".
    const bool conta = Param(QStringLiteral("PARACAD"), QStringLiteral("PEDIRCONTACXAPROD")) == QLatin1String("S");
    for (QWidget* w : {static_cast<QWidget*>(ContaCxa), static_cast<QWidget*>(MostraContaCxa),
                       static_cast<QWidget*>(CamposPessoais->findChild<QLabel*>(QStringLiteral("LbContaCxa")))})
        w->setVisible(conta);
    // Clears the description once no digits are left, for example when only the dots remain.
    connect(ContaCxa, &QLineEdit::textChanged, this, [this] {
        if (ContaCxaDigitos().isEmpty())
            MostraContaCxa->clear();
    });
    // The volume controls show only when TemVolumes reports any volume.
    const bool volumes = Consultas().TemVolumes();
    for (QWidget* w : {static_cast<QWidget*>(CodVolume), static_cast<QWidget*>(MostraVolume),
                       static_cast<QWidget*>(CamposPessoais->findChild<QLabel*>(QStringLiteral("LbCodVolume")))})
        w->setVisible(volumes);
    connect(CodVolume, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (t.trimmed().isEmpty())
            MostraVolume->clear();
    });
    LigaSaidas(SaidasOutras);
    m.NovaLinha();
    // The remarks box gets a line of its own below the codes.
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
    // Applications load each time their tab becomes current, not when the form is built.
    connect(PageProdutos, &QTabWidget::currentChanged, this, [this] {
        if (PageProdutos->currentWidget() == TabAplic)
            PCarregaAplicacoes();
    });
}

// Drops the dots, then trims. For example "12.34.567" gives "1234567".
QString TFCdProd::ContaCxaDigitos() const
{
    QString t = ContaCxa->text();
    t.remove(QLatin1Char('.'));
    return t.trimmed();
}

// Passes unless the parameter is "S", the box is checked and the bar code in Referencia is empty.
// In that case it reports, switches to Dados Iniciais, focuses Referencia when enabled and returns
// false.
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
    // An empty account is accepted and leaves no description.
    const QString conta = ContaCxaDigitos();
    if (conta.isEmpty()) {
        MostraContaCxa->clear();
        return true;
    }
    // Credit accounts of seven digits only.
    const TConsultasCdProd consultas = Consultas();
    // The description is fetched before the existence check but is shown only when the account
    // exists.
    const QString descricao = consultas.DescricaoContaCredito(conta);
    if (!consultas.ExisteContaCredito(conta)) {
        MostraContaCxa->clear();
        return FalhaCampo(ContaCxa, QStringLiteral("Conta inexistente."), true, CamposPessoais);
    }
    MostraContaCxa->setText(descricao.trimmed());
    return true;
}

// A disabled field or an empty code is accepted. A code that toLongLong reads as a number goes
// through ZeroEsquerda with width 3 before the lookup.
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
    // The padded form is written back into the field only on success. A non-numeric code such as
    // "AB" is looked up and kept as typed.
    CodVolume->setText(codigo);
    MostraVolume->setText(descricao.trimmed());
    return true;
}
