// The search and the report of the requests for unavailable products,
// driven through their fields and buttons; the report read from its file.
#include "CadastroTeste.h"

#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/ui/Componentes.h"
#include "core/ui/FormRegistry.h"
#include "printing/RegistroPrinting.h"
#include "printing/TelaImp.h"
#include "sales/items/solicitacoes/PesqSolProdNaoDisp.h"

#include <QTableWidget>

namespace {

class SolicitacoesPesquisa : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        FormRegistry registro;
        registerPrintingForms(registro);
        LoginContext().Usuario = QStringLiteral("ADMIN");
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO) values ('000123', 'CADERNO')"));
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO) values ('001234', 'BORRACHA')"));
        for (const char* f : {"02", "05"})
            Executa(QStringLiteral("insert into FILIAIS (CODEMPRESA, NOMEEMPRESA) values (:P1, 'FILIAL')"), {QString::fromLatin1(f)});
    }
    void Solicitacao(int numero, const QString& empresa, const QString& data, const QString& prod, double qtde)
    {
        Executa(QStringLiteral("insert into SOL_PROD_IND_C (NUM_SOLICITACAO, DATA, CODEMPRESA, CODVENDEDOR, OBSERVACAO, "
                               "COD_CLIENTE, NOME_CLIENTE, TEL_CLIENTE, STATUS) values (:P1, :P2, :P3, '0000', '', "
                               "'00000005', 'CLIENTE', '', 'I')"),
                {numero, data, empresa});
        if (!prod.isEmpty())
            Executa(QStringLiteral("insert into SOL_PROD_IND_I (NUM_SOLICITACAO, CODPROD, DESCRICAO, CODGRADE, QTDE_SOL, "
                                   "PRECO_ATUAL) values (:P1, :P2, 'CADERNO', '0000', :P3, 1)"),
                    {numero, prod, qtde});
    }
    static void Campo(QLineEdit* e, const QString& texto)
    {
        e->setFocus();
        QTest::keyClicks(e, texto);
        QTest::keyClick(e, Qt::Key_Return);
    }
};

} // namespace

TEST_F(SolicitacoesPesquisa, PesquisaPorFilialEProduto)
{
    Solicitacao(1, QStringLiteral("01"), QStringLiteral("2026-03-10"), QStringLiteral("000123"), 2);
    Executa(QStringLiteral("insert into SOL_PROD_IND_I (NUM_SOLICITACAO, CODPROD, DESCRICAO, CODGRADE, QTDE_SOL, PRECO_ATUAL) "
                           "values (1, '001234', 'BORRACHA', '0000', 1, 1)"));
    Solicitacao(2, QStringLiteral("01"), QStringLiteral("2026-03-11"), QStringLiteral("001234"), 1);
    Solicitacao(3, QStringLiteral("01"), QStringLiteral("2026-03-11"), QString(), 0); // no items
    Solicitacao(4, QStringLiteral("02"), QStringLiteral("2026-03-11"), QStringLiteral("000123"), 1);
    struct Caso {
        const char* produto;
        QStringList numeros;
        QStringList mensagens;
    } casos[] = {
        {"", {QStringLiteral("1"), QStringLiteral("2")}, {}},
        {"123", {QStringLiteral("1")}, {}},
        {"1234", {QStringLiteral("1"), QStringLiteral("2")}, {}},
        {"999", {QStringLiteral("1"), QStringLiteral("2")}, {QStringLiteral("Código do produto inválido.")}}, // refused: no filter
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.produto);
        TGravadorMensagens mensagens;
        TfrmPesqSolProdNaoDisp f;
        f.show();
        if (*c.produto)
            Campo(f.CodProd, QString::fromLatin1(c.produto));
        QTest::mouseClick(f.BtPesq, Qt::LeftButton);
        QStringList numeros;
        for (int r = 0; r < f.DbGridSolicitacoes->rowCount(); ++r)
            numeros << f.DbGridSolicitacoes->item(r, 0)->text();
        numeros.sort();
        EXPECT_EQ(numeros, c.numeros);
        EXPECT_EQ(mensagens.Textos(), c.mensagens);
    }
    // Choosing a row leaves its number for the caller.
    TGravadorMensagens mensagens;
    TfrmPesqSolProdNaoDisp f;
    f.show();
    Campo(f.CodProd, QStringLiteral("1234"));
    QTest::mouseClick(f.BtPesq, Qt::LeftButton);
    f.DbGridSolicitacoes->setCurrentCell(1, 0);
    QTest::mouseClick(f.BtOK, Qt::LeftButton);
    EXPECT_EQ(f.property("NumSolicitacao").toInt(), f.DbGridSolicitacoes->item(1, 0)->text().toInt());
}

TEST_F(SolicitacoesPesquisa, RelatorioSomaPorProdutoGradeEDia)
{
    Solicitacao(1, QStringLiteral("01"), QStringLiteral("2026-03-10"), QStringLiteral("000123"), 2);
    Solicitacao(2, QStringLiteral("01"), QStringLiteral("2026-03-10"), QStringLiteral("000123"), 3);
    Solicitacao(3, QStringLiteral("02"), QStringLiteral("2026-03-12"), QStringLiteral("000123"), 4);
    ListagemEmArquivo(QStringLiteral("RlSolPro")); // the settings keep 8 characters of the name
    TGravadorMensagens mensagens;
    mensagens.aoAbrirDialogo = [](QDialog* d) {
        if (auto* t = qobject_cast<TTelaImp*>(d))
            t->BtImprimir->click();
    };
    TRlSolProd f;
    f.show();
    QTest::mouseClick(f.BtnImprimir, Qt::LeftButton);
    EXPECT_EQ(mensagens.Textos(), QStringList());
    const QString texto = QString::fromLatin1(Listagem());
    EXPECT_TRUE(texto.contains(QStringLiteral("RELATORIO DE SOLICITACAO DE PRODUTOS NAO DISPONIVEIS")));
    EXPECT_TRUE(texto.contains(QStringLiteral(": 01/01/1950 ")) && texto.contains(QStringLiteral(" 01/01/2999")))
        << texto.toStdString();
    QStringList linhas;
    for (const QString& l : texto.split(QStringLiteral("\r\n")))
        if (l.startsWith(QLatin1String("000123")))
            linhas << l.left(80) + QLatin1Char('|') + l.mid(120);
    // Ordered by the most asked for: 5 on the same day, 4 on another.
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("000123    CADERNO").leftJustified(70, QLatin1Char(' '))
                                       + QStringLiteral("0000      |            5,00"),
                                   QStringLiteral("000123    CADERNO").leftJustified(70, QLatin1Char(' '))
                                       + QStringLiteral("0000      |            4,00")}));
    EXPECT_TRUE(texto.contains(QStringLiteral("GRADE PADR")));

    // Branches the wrong way round; nothing found.
    TGravadorMensagens outra;
    TRlSolProd g;
    g.show();
    Campo(g.CodEmpresa1, QStringLiteral("05"));
    Campo(g.CodEmpresa2, QStringLiteral("02"));
    g.DtInicio->setText(QStringLiteral("01/01/2020"));
    g.Dtfim->setText(QStringLiteral("31/12/2020"));
    QTest::mouseClick(g.BtnImprimir, Qt::LeftButton);
    EXPECT_EQ(outra.Textos(), (QStringList{QStringLiteral("A segunda empresa ou filial não pode ser inferior a primeira."),
                                           QStringLiteral("Não existem dados a serem impressos.")}));
}
