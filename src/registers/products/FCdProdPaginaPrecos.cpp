// Product register: the page "Preços/Fornecedores".
#include "registers/products/FCdProd.h"
#include "registers/products/FCdProdMontagem.h"

#include "core/Mensagens.h"
#include "core/ui/AbreTela.h"
#include "registers/suppliers/FreFornecedor.h"

#include <QPushButton>
#include <QTabWidget>

void TFCdProd::CriaPaginaPrecos()
{
    Precos = new QWidget;
    Precos->setObjectName(QStringLiteral("Precos"));
    PageProdutos->addTab(Precos, QStringLiteral("Preços/&Fornecedores"));
    TMontaPagina m(Precos);
    PrecoCusto = m.Numero(QStringLiteral("Custo:"), "PrecoCusto");
    PrecoMedio = m.Numero(QStringLiteral("Preço Médio"), "PrecoMedio");
    PrecoMedio->setReadOnly(true);
    Dvv = m.Numero(QStringLiteral("Despesas Variáveis Venda (%)"), "Dvv");
    Sugestao = m.Numero(QStringLiteral("Sugestão:"), "Sugestao");
    CalculaCusto = m.Botao(QStringLiteral("F11"), "CalculaCusto");
    CalculaCusto->setToolTip(QStringLiteral("Calcula o custo manualmente (F11)"));
    cbxPropagar = m.Marca(QStringLiteral("Propagar para todas Empresas"), "cbxPropagar");
    static const char* const lucros[] = {"Lucro", "Lucro2", "Lucro3", "Lucro4"};
    static const char* const descs[] = {"DescricaoPreco", "DescricaoPreco2", "DescricaoPreco3", "DescricaoPreco4"};
    static const char* const precos[] = {"Preco", "Preco2", "Preco3", "Preco4"};
    for (int n = 0; n < 4; ++n) {
        m.NovaLinha();
        const QString sufixo = n == 0 ? QString() : QString::number(n + 1);
        Lucro[n] = m.Numero(QStringLiteral("Lucro%1 %").arg(sufixo), lucros[n]);
        Lucro[n]->setMaxLength(6);
        DescricaoPreco[n] = m.Texto(QStringLiteral("Descrição%1").arg(sufixo), descs[n], 50);
        Preco[n] = m.Numero(QStringLiteral("Preço Venda%1").arg(sufixo), precos[n]);
        AoSair(Preco[n], [this, n] { return PrecoExit2(n + 1); });
        // Price from margin whatever key leaves the margin.
        connect(Lucro[n], &QLineEdit::editingFinished, this, [this, n] { PCalcPrecoVenda(n + 1); });
    }
    m.NovaLinha();
    DescMaximo = m.Numero(QStringLiteral("Desc. Máximo na NF/Orçamento (%)"), "DescMaximo");
    PrecoPromocional = m.Numero(QStringLiteral("Preço Promocional:"), "PrecoPromocional");
    DataIniPromocao = m.Data(QStringLiteral("Período:"), "DataIniPromocao");
    DataFimPromocao = m.Data(QString(), "DataFimPromocao");
    PrecoMaxVenda = m.Numero(QStringLiteral("PMC"), "PrecoMaxVenda", 4);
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
