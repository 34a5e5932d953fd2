// Product register: the page "Preços/Fornecedores".
#include "registers/products/FCdProd.h"
#include "registers/products/FCdProdMontagem.h"

#include "core/Mensagens.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/AbreTela.h"
#include "registers/suppliers/FreFornecedor.h"

#include <QPushButton>
#include <QTabWidget>

namespace {
// The cost row, the four prices with their margins and names, the promotion.
const TItemPagina kPrecosCusto[] = {
    {TDefCampo(QStringLiteral("Custo:"), QStringLiteral("PrecoCusto")).Numerico(2)},
    {TDefCampo(QStringLiteral("Preço Médio"), QStringLiteral("PrecoMedio")).Numerico(2)},
    {TDefCampo(QStringLiteral("Despesas Variáveis Venda (%)"), QStringLiteral("Dvv")).Numerico(2)},
    {TDefCampo(QStringLiteral("Sugestão:"), QStringLiteral("Sugestao")).Numerico(2)},
};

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

const TItemPagina kPrecosPromocao[] = {
    {TDefCampo(QStringLiteral("Desc. Máximo na NF/Orçamento (%)"), QStringLiteral("DescMaximo")).Numerico(2)},
    {TDefCampo(QStringLiteral("Preço Promocional:"), QStringLiteral("PrecoPromocional")).Numerico(2)},
    {TDefCampo(QStringLiteral("Período:"), QStringLiteral("DataIniPromocao")).Data()},
    {TDefCampo(QString(), QStringLiteral("DataFimPromocao")).Data()},
    {TDefCampo(QStringLiteral("PMC"), QStringLiteral("PrecoMaxVenda")).Numerico(4)},
};
}

void TFCdProd::CriaPaginaPrecos()
{
    Precos = new QWidget;
    Precos->setObjectName(QStringLiteral("Precos"));
    PageProdutos->addTab(Precos, QStringLiteral("Preços/&Fornecedores"));
    TMontaPagina m(Precos);
    AtribuiDeclarados(m.Declara(kPrecosCusto), PrecoCusto, PrecoMedio, Dvv, Sugestao);
    PrecoMedio->setReadOnly(true);
    CalculaCusto = m.Botao(QStringLiteral("F11"), "CalculaCusto");
    CalculaCusto->setToolTip(QStringLiteral("Calcula o custo manualmente (F11)"));
    cbxPropagar = m.Marca(QStringLiteral("Propagar para todas Empresas"), "cbxPropagar");
    for (int n = 0; n < 4; ++n) {
        m.NovaLinha();
        AtribuiDeclarados(m.Declara(kPrecosVenda[n]), Lucro[n], DescricaoPreco[n], Preco[n]);
        AoSair(Preco[n], [this, n] { return PrecoExit2(n + 1); });
        // Price from margin whatever key leaves the margin.
        connect(Lucro[n], &QLineEdit::editingFinished, this, [this, n] { PCalcPrecoVenda(n + 1); });
    }
    m.NovaLinha();
    AtribuiDeclarados(m.Declara(kPrecosPromocao), DescMaximo, PrecoPromocional, DataIniPromocao, DataFimPromocao,
                      PrecoMaxVenda);
    AceitaPrecoZero = m.Marca(QStringLiteral("Aceita Preço Zero"), "AceitaPrecoZero");
    m.NovaLinha();
    CodFabric = m.Texto(QStringLiteral("Fabricante"), "CodFabric", 5);
    MostraFabricante = m.SoLeitura("MostraFabricante");
    BtIncluiFabric = m.Botao(QStringLiteral("Inclui Fabricante"), "BtIncluiFabric");
    m.NovaLinha();
    // The main supplier: the supplier picker frame, required to be active.
    FreFornecedor = new TFreFornecedor(Precos);
    m.grade->addWidget(FreFornecedor, m.linha, m.coluna, 1, 2);
    m.coluna += 2;
    FreFornecedor->PConfigura(Conexao(), findChild<QPushButton*>(QStringLiteral("BtOk")), true, nullptr);
    edCodFornec = FreFornecedor->edCodFornec;
    edMostraFornec = FreFornecedor->edMostraFornec;
    btIncluiFornece = m.Botao(QStringLiteral("+"), "btIncluiFornece");
    btIncluiFornece->setToolTip(QStringLiteral("Inclui Fornecedor"));
    OutrosFornecedores = m.Botao(QStringLiteral("F12"), "OutrosFornecedores");
    OutrosFornecedores->setToolTip(QStringLiteral("Inclui fornecedores secundários"));
    BtDadosEstatisticos = m.Botao(QStringLiteral("<F9> Dados Estatísticos"), "BtDadosEstatisticos");
    BtDadosEstatisticos->setProperty("tag", 99);

    // Statistics of the last three purchases.
    Estatistica = new QWidget(Precos);
    Estatistica->setObjectName(QStringLiteral("Estatistica"));
    TMontaPagina e(Estatistica);
    for (int i = 0; i < 3; ++i) {
        Pr_Ult_Ent[i] = e.Numero(QStringLiteral("Preço"), QByteArray("Pr_Ult_Ent" + QByteArray::number(i + 1)).constData());
        Data_Ult_Ent[i] = e.SoLeitura(QByteArray("Data_Ult_Ent" + QByteArray::number(i + 1)).constData());
        Quant_Ult_Ent[i] = e.Numero(QStringLiteral("Quant."), QByteArray("Quant_Ult_Ent" + QByteArray::number(i + 1)).constData());
        NumNf[i] = e.SoLeitura(QByteArray("NumNf" + QByteArray::number(i + 1)).constData());
        Fornec_Ult_Ent[i] = e.SoLeitura(QByteArray("Fornec_Ult_Ent" + QByteArray::number(i + 1)).constData());
        NomeFornecedor[i] = e.SoLeitura(QByteArray("NomeFornecedor" + QByteArray::number(i + 1)).constData());
        Pr_Ult_Ent[i]->setProperty("tag", 99);
        Quant_Ult_Ent[i]->setProperty("tag", 99);
        e.NovaLinha();
    }
    BtFecharDados = e.Botao(QStringLiteral("Fechar"), "BtFecharDados");
    BtFecharDados->setProperty("tag", 99);
    m.NovaLinha();
    m.grade->addWidget(Estatistica, m.linha, 0, 1, 10);
    Estatistica->hide();

    AoSair(DataIniPromocao, [this] { return FValidaDataIniPromocao(); });
    AoSair(DataFimPromocao, [this] { return FValidaPeriodoPromocao(); });
    AoSair(PrecoMaxVenda, [this] { return FValidaPrecoMaxVenda(); });
    AoSair(CodFabric, [this] { return CodFabricExit2(); });
    AoSair(edCodFornec, [this] {
        const bool r = FornecedorExit2();
        OutrosFornecedores->setEnabled(!CodProd->text().trimmed().isEmpty() && OpcaoProd == TOpcao::Alteracao);
        return r;
    });
    connect(CodFabric, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (t.isEmpty())
            MostraFabricante->clear();
    });
    connect(BtIncluiFabric, &QPushButton::clicked, this, [] { AbreTela(QStringLiteral("TFCdFabri")); });
    connect(btIncluiFornece, &QPushButton::clicked, this, [] { AbreTela(QStringLiteral("TFCdForne")); });
    connect(OutrosFornecedores, &QPushButton::clicked, this, [this] { AbreOutrosFornecedores(); });
    connect(CalculaCusto, &QPushButton::clicked, this, [this] { AbreCalculaCusto(); });
    connect(BtDadosEstatisticos, &QPushButton::clicked, this, [this] { MostraDadosEstatisticos(); });
    connect(BtFecharDados, &QPushButton::clicked, Estatistica, &QWidget::hide);
}
