// The quantity check of a sale's stock movements (PARAFAT.CHECAGRVESTPDV
// "S") on the saves that move stock (F10 with the save-time setting, F11):
// a product in two grades, two products lowering the same stock product and
// a product sold alone and inside a kit are saved; a ledger holding more than
// the sale wrote is still refused. And giving the stock back removes only
// the sale's own movements.
#include "BaseTeste.h"
#include "ExemplosBase.h"

#include "core/EstoqueMvGeral.h"
#include "core/Excecoes.h"
#include "core/LoginContext.h"
#include "core/db/Conexao.h"
#include "sales/pos/GravaVendaPdv.h"

#include <QDir>

namespace {

struct TItemCaso {
    const char* produto;
    const char* grade;
    double quantidade;
};

} // namespace

class ConfereEstoquePdv : public BaseTeste
{
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        LoginContext().CodEmpresa = QStringLiteral("01");
        m_pastaLog = PastaLogErroEstoque();
        DefinePastaLogErroEstoque(PastaTemporaria());
        RetiraExemplos(ZeZidivud.get(), {QStringLiteral("CDOPERC")});
        Executa(QStringLiteral("update or insert into CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, ATUALEST) values ('001', "
                               "'VENDA', '2', 'S') matching (CODOPER)"));
        Executa(QStringLiteral("update PARATLM set BAIXAESTGRVPDV = 'S'"));
        Executa(QStringLiteral("update PARAFAT set CHECAGRVESTPDV = 'S'"));
        Executa(QStringLiteral("update PARAFAT set MASCQUANT = '###,##0.000'"));
        Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME) values ('00000012', 'MARIA')"));
        // 000001 in grades; 000002 and 000003 lower 000004 (factors 1 and 2);
        // 000005 alone and as the component of kit 000006.
        Produto("000001", 1);
        for (const char* p : {"000002", "000003", "000004", "000005", "000006", "000007"})
            Produto(p, 0);
        Executa(QStringLiteral("update PRODUTO set CODPRODBAIXA = '000004', FATORCONVBAIXA = 1, MULTDIVBAIXA = 'M' where "
                               "CODPROD = '000002'"));
        Executa(QStringLiteral("update PRODUTO set CODPRODBAIXA = '000004', FATORCONVBAIXA = 2, MULTDIVBAIXA = 'M' where "
                               "CODPROD = '000003'"));
        Executa(QStringLiteral("insert into KITPADRAO (CODKIT, CODPROD, QUANTIDADE) values ('000006', '000005', 2)"));
    }
    void TearDown() override
    {
        DefinePastaLogErroEstoque(m_pastaLog);
        BaseTeste::TearDown();
    }
    void Produto(const char* codigo, int grade)
    {
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, UNIDADESAIDA, ATIVO, GRADE, TIPOPROD, PRECO) values "
                               "(:P1, 'PRODUTO', 'UN', 'S', :P2, 'P', 10)"),
                {QString::fromLatin1(codigo), grade});
        for (const char* g : {"0000", "0001", "0002", "0003"})
            Executa(QStringLiteral("insert into COMPPROD (CODEMPRESA, CODPROD, CODGRADE, ESTOQUE, QUANTBLOQUEADA) values "
                                   "('01', :P1, :P2, 100, 0)"),
                    {QString::fromLatin1(codigo), QString::fromLatin1(g)});
    }
    TVendaPdvGravacao Venda(const QVector<TItemCaso>& itens, bool faturando)
    {
        TVendaPdvGravacao v;
        v.CodEmpresa = QStringLiteral("01");
        v.CodCliente = QStringLiteral("00000012");
        v.CodOper = QStringLiteral("001");
        v.DataPedido = QDate::currentDate();
        v.DataMovimento = QDate::currentDate();
        v.FaturandoAgora = faturando;
        v.NumeracaoAutomatica = false;
        v.CodPedido = QStringLiteral("1234");
        v.Usuario = QStringLiteral("ADMIN");
        for (const TItemCaso& c : itens) {
            TItemVendaPdv i;
            i.CodProd = QString::fromLatin1(c.produto);
            i.CodGrade = QString::fromLatin1(c.grade);
            i.Unidade = QStringLiteral("UN");
            i.Quantidade = c.quantidade;
            i.PrecoUnit = 10;
            if (i.CodProd == QLatin1String("000006"))
                i.Componentes = {TComponenteKitPdv{QStringLiteral("000005"), QStringLiteral("0000"), 2, 5}};
            v.Itens << i;
        }
        return v;
    }
    // The ledger of the sale: product and quantity, by product.
    QString Livro()
    {
        return Valor(QStringLiteral("select list(CODPROD || ':' || QUANTIDADE, ' ') from (select CODPROD, sum(QUANTIDADE) as "
                                    "QUANTIDADE from MVGERAL where TIPOMOV = '55' and DOCUMENTO = '00001234' group by "
                                    "CODPROD order by CODPROD)"))
            .toString();
    }
    QString m_pastaLog;
};

TEST_F(ConfereEstoquePdv, LinhasQueSeSomamNoMesmoProdutoGravamComAChecagem)
{
    struct Caso {
        const char* nome;
        QVector<TItemCaso> itens;
        const char* livro;
        const char* erro; // start of the refusal; null: saved
    };
    const Caso casos[] = {
        {"duas grades", {{"000001", "0001", 1.5}, {"000001", "0002", 2.5}}, "000001:4", nullptr},
        {"três grades fracionadas", {{"000001", "0001", 0.1}, {"000001", "0002", 0.2}, {"000001", "0003", 0.3}},
         "000001:0.6", nullptr},
        {"dois produtos que baixam o mesmo", {{"000002", "0000", 1}, {"000003", "0000", 2}}, "000004:5", nullptr},
        {"sozinho e dentro do kit", {{"000005", "0000", 1}, {"000006", "0000", 1}}, "000005:3", nullptr},
        // The ledger already holds 1 of 000007 under this sale (an older
        // day): it holds 3 where the sale wrote 2.
        {"livro diverge", {{"000007", "0000", 2}}, "",
         "A quantidade gravada no movimento de estoque do produto 000007\rdo documento 00001234 na filial 01 não confere "
         "com a quantidade esperada.\resperado: 2,00  encontrado: 3,00"},
    };
    for (const bool faturando : {false, true}) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(faturando ? "F11 " : "F10 ") + c.nome);
            for (const char* t : {"MVGERAL", "PEDIDOIKIT", "PEDIDOI", "PEDIDOC"})
                Executa(QStringLiteral("delete from %1").arg(QString::fromLatin1(t)));
            if (c.erro)
                Executa(QStringLiteral("insert into MVGERAL (CODEMPRESA, TIPOAGENTE, CODIGOAGENTE, DOCUMENTO, CODPROD, "
                                       "CODGRADE, DT_MOVIMENTO, TIPOMOV, QUANTIDADE, PRECOCUSTO) values ('01', 'C', "
                                       "'00000012', '00001234', '000007', '0000', current_date - 3, '55', 1, 0)"));
            QString erro;
            try {
                TGravaVendaPdv(RoDuduriv.get()).Grava(Venda(c.itens, faturando));
            } catch (const std::exception& e) {
                erro = QString::fromUtf8(e.what());
            }
            if (c.erro) {
                EXPECT_TRUE(erro.contains(QString::fromUtf8(c.erro))) << erro.toStdString();
                EXPECT_EQ(Valor(QStringLiteral("select count(*) from PEDIDOC")).toInt(), 0);
                continue;
            }
            EXPECT_EQ(erro, QString());
            EXPECT_EQ(Valor(QStringLiteral("select count(*) from PEDIDOC")).toInt(), 1);
            const QString livro = Livro();
            // The ledger sum as Firebird prints a double.
            EXPECT_EQ(livro.left(livro.indexOf(QLatin1Char(':')) + 1) +
                          QString::number(livro.mid(livro.indexOf(QLatin1Char(':')) + 1).toDouble(), 'g', 6),
                      QString::fromLatin1(c.livro));
            // The check the closing makes of the stored sale agrees.
            RoDuduriv->StartTransaction();
            try {
                TGravaVendaPdv(RoDuduriv.get()).PConfereEstoquePedido(QStringLiteral("01"), QStringLiteral("00001234"));
            } catch (const std::exception& e) {
                ADD_FAILURE() << e.what();
            }
            RoDuduriv->Rollback();
        }
    }
}

// Quantities summed in another order differ in their last bits: the check
// compares them at the quantity mask's decimals.
TEST_F(ConfereEstoquePdv, ChecagemNasCasasDaQuantidade)
{
    Executa(QStringLiteral("insert into MVGERAL (CODEMPRESA, TIPOAGENTE, CODIGOAGENTE, DOCUMENTO, CODPROD, CODGRADE, "
                           "DT_MOVIMENTO, TIPOMOV, QUANTIDADE, PRECOCUSTO) values ('01', 'C', '00000012', 'D1', '000007', "
                           "'0000', current_date, '55', 0.6, 0)"));
    const double somada = 0.1 + 0.2 + 0.3;
    ASSERT_NE(somada, 0.6);
    EXPECT_NO_THROW(VerificaQtdeMvGeral(RoDuduriv.get(), QStringLiteral("01"), QStringLiteral("C"), QStringLiteral("00000012"),
                                        QStringLiteral("000007"), QStringLiteral("55"), QStringLiteral("D1"), somada, false));
    EXPECT_THROW(VerificaQtdeMvGeral(RoDuduriv.get(), QStringLiteral("01"), QStringLiteral("C"), QStringLiteral("00000012"),
                                     QStringLiteral("000007"), QStringLiteral("55"), QStringLiteral("D1"), 0.601, false),
                 Exception);
}

// Cancelling a sale gives back only its own movements: a type "55" row of
// the same document under another agent (another branch's sale kept in the
// same stock company) stays.
TEST_F(ConfereEstoquePdv, CancelamentoEstornaSoOsMovimentosDaVenda)
{
    TGravaVendaPdv(RoDuduriv.get()).Grava(Venda({{"000007", "0000", 2}}, true));
    Executa(QStringLiteral("insert into MVGERAL (CODEMPRESA, TIPOAGENTE, CODIGOAGENTE, DOCUMENTO, CODPROD, CODGRADE, "
                           "DT_MOVIMENTO, TIPOMOV, QUANTIDADE, PRECOCUSTO) values ('01', 'C', '00000099', '00001234', "
                           "'000007', '0000', current_date, '55', 4, 0)"));
    TGravaVendaPdv(RoDuduriv.get()).Cancela(QStringLiteral("01"), QStringLiteral("00001234"), false);
    EXPECT_EQ(Valor(QStringLiteral("select list(trim(CODIGOAGENTE) || ':' || cast(QUANTIDADE as integer)) from MVGERAL "
                                   "where TIPOMOV = '55'"))
                  .toString(),
              QStringLiteral("00000099:4"));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from PEDIDOC")).toInt(), 0);
}
