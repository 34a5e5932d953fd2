// Product register: the page "Preços/Fornecedores".
#include "registers/products/FCdProd.h"
#include "registers/products/FCdProdMontagem.h"

#include "core/FormataNumero.h"
#include "core/FuncoesFinanceiro.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/AbreTela.h"
#include "registers/products/ProdutoAjustes.h"
#include "registers/suppliers/FreFornecedor.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

namespace {
// The cost row, the four prices with their margins and names, the promotion.
const TItemPagina kPrecosCusto[] = {
    {TDefCampo(QStringLiteral("Custo:"), QStringLiteral("PrecoCusto")).Numerico(2)},
    {TDefCampo(QStringLiteral("Preço Médio"), QStringLiteral("PrecoMedio")).Numerico(2)},
    {TDefCampo(QStringLiteral("Despesas Variáveis Venda (%)"), QStringLiteral("Dvv")).Numerico(2)},
    {TDefCampo(QStringLiteral("Sugestão:"), QStringLiteral("Sugestao")).Numerico(2)},
    {TDefCampo(QStringLiteral("Custo Op. (%)"), QStringLiteral("CustoOperc")).Numerico(2)},
};

// Row n uses the suffix n+1, except the first row, which has none: Lucro, then Lucro2 up to
// Lucro4. CriaPaginaPrecos builds the same names to assign the members.
const TItemPagina kPrecosVenda[4][3] = {
    {{TDefCampo(QStringLiteral("Lucro %"), QStringLiteral("Lucro")).Numerico(2).Tamanho(6)},
     {TDefCampo(QStringLiteral("Descrição"), QStringLiteral("DescricaoPreco")).Tamanho(50).Maiusculas()},
     {TDefCampo(QStringLiteral("Preço Venda"), QStringLiteral("Preco")).Numerico(2)}},
    {{TDefCampo(QStringLiteral("Lucro2 %"), QStringLiteral("Lucro2")).Numerico(2).Tamanho(6)},
     {TDefCampo(QStringLiteral("Descrição2"), QStringLiteral("DescricaoPreco2")).Tamanho(50).Maiusculas()},
     {TDefCampo(QStringLiteral("Preço Venda2"), QStringLiteral("Preco2")).Numerico(2)}},
    {{TDefCampo(QStringLiteral("Lucro3 %"), QStringLiteral("Lucro3")).Numerico(2).Tamanho(6)},
     {TDefCampo(QStringLiteral("Descrição3"), QStringLiteral("DescricaoPreco3")).Tamanho(50).Maiusculas()},
     {TDefCampo(QStringLiteral("Preço Venda3"), QStringLiteral("Preco3")).Numerico(2)}},
    {{TDefCampo(QStringLiteral("Lucro4 %"), QStringLiteral("Lucro4")).Numerico(2).Tamanho(6)},
     {TDefCampo(QStringLiteral("Descrição4"), QStringLiteral("DescricaoPreco4")).Tamanho(50).Maiusculas()},
     {TDefCampo(QStringLiteral("Preço Venda4"), QStringLiteral("Preco4")).Numerico(2)}},
};

// The promotion period is two date fields sharing the caption "Período:". The PMC takes 4
// decimals.
const TItemPagina kPrecosPromocao[] = {
    {TDefCampo(QStringLiteral("Desc. Máximo na NF/Orçamento (%)"), QStringLiteral("DescMaximo")).Numerico(2)},
    {TDefCampo(QStringLiteral("Preço Promocional:"), QStringLiteral("PrecoPromocional")).Numerico(2)},
    {TDefCampo(QStringLiteral("Período:"), QStringLiteral("DataIniPromocao")).Data()},
    {TDefCampo(QString(), QStringLiteral("DataFimPromocao")).Data()},
    {TDefCampo(QStringLiteral("PMC"), QStringLiteral("PrecoMaxVenda")).Numerico(4)},
    {TDefCaixa(QStringLiteral("Aceita Preço Zero"), QStringLiteral("AceitaPrecoZero"))},
};

// The second currency: price, cost and the price converted.
const TItemPagina kSegundaMoeda[] = {
    {TDefCampo(QStringLiteral("Preço Dolar"), QStringLiteral("PrecoDolar")).Numerico(2)},
    {TDefCampo(QStringLiteral("Custo Dólar"), QStringLiteral("CustoDolar")).Numerico(2)},
};

// Builds a button the same way as BotaoIni of Dados Iniciais, with SemFoco, but here the tooltip
// must always be passed.
TDefBotao BotaoPrecos(const char* texto, const char* nome, const char* dica)
{
    return TDefBotao(QString::fromUtf8(texto), QString::fromLatin1(nome)).Dica(QString::fromUtf8(dica)).SemFoco();
}

const TItemPagina kCalculoCusto[] = {
    {BotaoPrecos("F11", "CalculaCusto", "Calcula o custo manualmente (F11)")},
    {TDefCaixa(QStringLiteral("Propagar para todas Empresas"), QStringLiteral("cbxPropagar"))},
};
// The manufacturer code is 5 upper-case characters. Its description is tagged 99 in
// CriaPaginaPrecos.
const TItemPagina kFabricantePrecos[] = {
    {TDefCampo(QStringLiteral("Fabricante"), QStringLiteral("CodFabric")).Tamanho(5).Maiusculas()},
    {TDefCampo(QString(), QStringLiteral("MostraFabricante")).SoLeitura()},
    {BotaoPrecos("Inclui Fabricante", "BtIncluiFabric", "")},
};
// After the main supplier's frame.
const TItemPagina kFornecedoresPrecos[] = {
    {BotaoPrecos("+", "btIncluiFornece", "Inclui Fornecedor")},
    {BotaoPrecos("F12", "OutrosFornecedores", "Inclui fornecedores secundários")},
    {BotaoPrecos("<F9> Dados Estatísticos", "BtDadosEstatisticos", "")},
};
// Each of the last three purchases: price, date, quantity, invoice, supplier.
TDefCampo EstatisticaCompra(const char* rotulo, const char* nome, int compra, int casas = -1)
{
    // The purchase number is appended to the name. For example ("Preço", "Pr_Ult_Ent", 2, 2) gives
    // a numeric "Pr_Ult_Ent2" with 2 decimals, and the default casas of -1 gives a read-only
    // field.
    TDefCampo d(QString::fromUtf8(rotulo), QString::fromLatin1(nome) + QString::number(compra));
    return casas < 0 ? d.SoLeitura() : d.Numerico(casas);
}
// Three purchases by six columns. Each row's names match those built in CriaPaginaPrecos with k
// from "1" to "3".
const TItemPagina kEstatisticas[3][6] = {
    {{EstatisticaCompra("Preço", "Pr_Ult_Ent", 1, 2)},
     {EstatisticaCompra("", "Data_Ult_Ent", 1)},
     {EstatisticaCompra("Quant.", "Quant_Ult_Ent", 1, 2)},
     {EstatisticaCompra("", "NumNf", 1)},
     {EstatisticaCompra("", "Fornec_Ult_Ent", 1)},
     {EstatisticaCompra("", "NomeFornecedor", 1)}},
    {{EstatisticaCompra("Preço", "Pr_Ult_Ent", 2, 2)},
     {EstatisticaCompra("", "Data_Ult_Ent", 2)},
     {EstatisticaCompra("Quant.", "Quant_Ult_Ent", 2, 2)},
     {EstatisticaCompra("", "NumNf", 2)},
     {EstatisticaCompra("", "Fornec_Ult_Ent", 2)},
     {EstatisticaCompra("", "NomeFornecedor", 2)}},
    {{EstatisticaCompra("Preço", "Pr_Ult_Ent", 3, 2)},
     {EstatisticaCompra("", "Data_Ult_Ent", 3)},
     {EstatisticaCompra("Quant.", "Quant_Ult_Ent", 3, 2)},
     {EstatisticaCompra("", "NumNf", 3)},
     {EstatisticaCompra("", "Fornec_Ult_Ent", 3)},
     {EstatisticaCompra("", "NomeFornecedor", 3)}},
};
}

// These exit checks are connected at the end of CriaPaginaPrecos, after every field here exists.
const TFCdProd::TSaidaTela TFCdProd::SaidasPrecos[4] = {
    {&TFCdProd::DataIniPromocao, &TFCdProd::FValidaDataIniPromocao},
    {&TFCdProd::DataFimPromocao, &TFCdProd::FValidaPeriodoPromocao},
    {&TFCdProd::PrecoMaxVenda, &TFCdProd::FValidaPrecoMaxVenda},
    {&TFCdProd::CodFabric, &TFCdProd::CodFabricExit2},
};

void TFCdProd::CriaPaginaPrecos()
{
    Precos = new QWidget;
    Precos->setObjectName(QStringLiteral("Precos"));
    PageProdutos->addTab(Precos, QStringLiteral("Preços/&Fornecedores"));
    TMontaPagina m(Precos);
    ATRIBUI_DECLARADOS(m.Declara(kPrecosCusto), PrecoCusto, PrecoMedio, Dvv, Sugestao, CustoOperc);
    // The product's own operating cost, a percentage as the profitability
    // reports read it, shown with the profitability on.
    const bool rentabilidade = Consultas().RentabilidadeAtiva();
    // The label is checked for null before use. CustoOperc and its label show only with
    // profitability on.
    for (QWidget* w : {static_cast<QWidget*>(CustoOperc), static_cast<QWidget*>(Precos->findChild<QLabel*>(QStringLiteral("LbCustoOperc")))})
        if (w)
            w->setVisible(rentabilidade);
    // The average price is declared as an editable numeric field and made read-only here.
    PrecoMedio->setReadOnly(true);
    ATRIBUI_DECLARADOS(m.Declara(kCalculoCusto), CalculaCusto, cbxPropagar);
    for (int n = 0; n < 4; ++n) {
        m.NovaLinha();
        // k is empty for n = 0 and "2" to "4" after that. For example, n = 2 assigns Lucro3 and
        // Preco3, and leaving Preco3 calls PrecoExit2(3).
        const QString k = n ? QString::number(n + 1) : QString();
        AtribuiDeclarados(m.Declara(kPrecosVenda[n]), {"Lucro" + k, "DescricaoPreco" + k, "Preco" + k}, Lucro[n], DescricaoPreco[n], Preco[n]);
        AoSair(Preco[n], [this, n] { return PrecoExit2(n + 1); });
        // Price from margin whatever key leaves the margin.
        connect(Lucro[n], &QLineEdit::editingFinished, this, [this, n] { PCalcPrecoVenda(n + 1); });
    }
    m.NovaLinha();
    ATRIBUI_DECLARADOS(m.Declara(kPrecosPromocao), DescMaximo, PrecoPromocional, DataIniPromocao, DataFimPromocao,
                      PrecoMaxVenda, AceitaPrecoZero);
    m.NovaLinha();
    ATRIBUI_DECLARADOS(m.Declara(kSegundaMoeda), PrecoDolar, CustoDolar);
    LDolarReal = new QLabel(QStringLiteral("Preço Dolar Conv. Real"), Precos);
    LDolarReal->setObjectName(QStringLiteral("LDolarReal"));
    // The label is placed by hand over 3 columns, so the builder's column is advanced to match and
    // the next item does not overlap it.
    m.grade->addWidget(LDolarReal, m.linha, m.coluna, 1, 3);
    m.coluna += 3;
    // The labels keep the names the captions are set by.
    if (auto* l = Precos->findChild<QLabel*>(QStringLiteral("LbPrecoDolar")))
        l->setObjectName(QStringLiteral("lbLPrecoDolar"));
    if (auto* l = Precos->findChild<QLabel*>(QStringLiteral("LbCustoDolar")))
        l->setObjectName(QStringLiteral("lblCustoDolar"));
    // Either field refreshes the converted label, although only PrecoDolar goes into the
    // conversion.
    for (TEditNumerico* e : {PrecoDolar, CustoDolar})
        connect(e, &QLineEdit::textChanged, this, [this] { PrecoDolarChange(); });
    m.NovaLinha();
    ATRIBUI_DECLARADOS(m.Declara(kFabricantePrecos), CodFabric, MostraFabricante, BtIncluiFabric);
    MostraFabricante->setProperty("tag", 99);
    m.NovaLinha();
    // The main supplier: the supplier picker frame, required to be active.
    FreFornecedor = new TFreFornecedor(Precos);
    m.grade->addWidget(FreFornecedor, m.linha, m.coluna, 1, 2);
    m.coluna += 2;
    FreFornecedor->PConfigura(Conexao(), findChild<QPushButton*>(QStringLiteral("BtOk")), true, nullptr);
    edCodFornec = FreFornecedor->edCodFornec;
    edMostraFornec = FreFornecedor->edMostraFornec;
    ATRIBUI_DECLARADOS(m.Declara(kFornecedoresPrecos), btIncluiFornece, OutrosFornecedores, BtDadosEstatisticos);
    BtDadosEstatisticos->setProperty("tag", 99);

    // Statistics of the last three purchases.
    Estatistica = new QWidget(Precos);
    Estatistica->setObjectName(QStringLiteral("Estatistica"));
    TMontaPagina e(Estatistica);
    // None of them is a field of the product.
    e.AoDeclarar = [](QWidget* w) { w->setProperty("tag", 99); };
    for (int i = 0; i < 3; ++i) {
        const QString k = QString::number(i + 1);
        AtribuiDeclarados(e.Declara(kEstatisticas[i]), {"Pr_Ult_Ent" + k, "Data_Ult_Ent" + k, "Quant_Ult_Ent" + k, "NumNf" + k, "Fornec_Ult_Ent" + k, "NomeFornecedor" + k}, Pr_Ult_Ent[i], Data_Ult_Ent[i], Quant_Ult_Ent[i], NumNf[i],
                          Fornec_Ult_Ent[i], NomeFornecedor[i]);
        e.NovaLinha();
    }
    BtFecharDados = e.Botao(TDefBotao(QStringLiteral("Fechar"), QStringLiteral("BtFecharDados")).SemFoco());
    m.NovaLinha();
    m.grade->addWidget(Estatistica, m.linha, 0, 1, 10);
    Estatistica->hide();

    LigaSaidas(SaidasPrecos);
    // OutrosFornecedores is enabled only with a product code while editing, whatever the supplier
    // check returns.
    AoSair(edCodFornec, [this] {
        const bool r = FornecedorExit2();
        OutrosFornecedores->setEnabled(!CodProd->text().trimmed().isEmpty() && OpcaoProd == TOpcao::Alteracao);
        return r;
    });
    // Only an empty text clears the description. A text of blanks keeps it.
    connect(CodFabric, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (t.isEmpty())
            MostraFabricante->clear();
    });
    connect(BtFecharDados, &QPushButton::clicked, Estatistica, &QWidget::hide);
}

// Stores the currency settings for PrecoDolarChange. The captions are renamed only when a currency
// name is given, otherwise they keep "Dolar". All second-currency widgets follow m_segundaMoeda.
void TFCdProd::AjustaSegundaMoeda(const TAjustesCadProduto& ajustes)
{
    m_segundaMoeda = ajustes.SegundaMoeda;
    m_moedaSegunda = ajustes.MoedaSegunda;
    auto* precoRotulo = Precos->findChild<QLabel*>(QStringLiteral("lbLPrecoDolar"));
    auto* custoRotulo = Precos->findChild<QLabel*>(QStringLiteral("lblCustoDolar"));
    if (!ajustes.NomeSegundaMoeda.isEmpty()) {
        precoRotulo->setText(QStringLiteral("Preço ") + ajustes.NomeSegundaMoeda);
        custoRotulo->setText(QStringLiteral("Custo ") + ajustes.NomeSegundaMoeda);
        LDolarReal->setText(QStringLiteral("Preço ") + ajustes.NomeSegundaMoeda + QStringLiteral(" Conv. Real"));
    }
    for (QWidget* w : {static_cast<QWidget*>(PrecoDolar), static_cast<QWidget*>(CustoDolar),
                       static_cast<QWidget*>(precoRotulo), static_cast<QWidget*>(custoRotulo)})
        w->setVisible(m_segundaMoeda);
    LDolarReal->setVisible(m_segundaMoeda);
}

// The second-currency price converted, at the movement date.
void TFCdProd::PrecoDolarChange()
{
    // Nothing is converted while the second currency is off.
    if (!m_segundaMoeda)
        return;
    // The conversion uses the fixed code "01", m_moedaSegunda, the movement date of LoginContext
    // and the typed price. The result is shown with 2 decimals after a fixed caption.
    const double real = FConverteMoeda(Conexao(), QStringLiteral("01"), m_moedaSegunda, LoginContext().DataMovimento,
                                       PrecoDolar->Valor());
    LDolarReal->setText(QStringLiteral("Preço Dolar Conv. Real ") + FFormataNumero(real, 2));
}
