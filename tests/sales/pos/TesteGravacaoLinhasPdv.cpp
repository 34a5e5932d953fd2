// What the sale gives the save, without the screen: the item lines written,
// the discount percentage and the check of multiples.
#include "BaseTeste.h"

#include "sales/pos/ParametrosPdv.h"
#include "sales/pos/VendaPdv.h"

#include <memory>

using namespace pdv;

// Product 000801 has MULTIPLO 12 and 000802 has none; sale type 0811 carries DESCPERC 4, which the
// discount cases add.
class GravacaoLinhasPdv : public BaseTeste
{
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, UNIDADESAIDA, ATIVO, GRADE, TIPOPROD, PRECO, MULTIPLO) "
                               "values ('000801', 'CAIXA 12', 'CX', 'S', 0, 'P', 10, 12)"));
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, UNIDADESAIDA, ATIVO, GRADE, TIPOPROD, PRECO) values "
                               "('000802', 'AVULSO', 'UN', 'S', 0, 'P', 5)"));
        Executa(QStringLiteral("insert into TIPOVENDA (CODTVENDA, DESCRICAO, DESCPERC) values ('0811', 'ATACADO', 4)"));
    }
    // Builds a grid line as the screen keeps it, all columns as text; the unit is padded with
    // spaces so the tests see it trimmed on the way out.
    TLinhaPdv Linha(const char* sel, const char* codigo, const char* descricao, const char* grade, const char* qtde,
                    const char* preco, const char* propria = "")
    {
        TLinhaPdv l;
        l[ColSel] = QString::fromLatin1(sel);
        l[ColCodigo] = QString::fromLatin1(codigo);
        l[ColDescricao] = QString::fromLatin1(descricao);
        l[ColUnd] = QStringLiteral(" UN ");
        l[ColGrade] = QString::fromLatin1(grade);
        l[ColQtde] = QString::fromLatin1(qtde);
        l[ColPreco] = QString::fromLatin1(preco);
        l.TipoPreco = QStringLiteral("1");
        l.DescricaoPropria = QString::fromLatin1(propria);
        return l;
    }
};

TEST_F(GravacaoLinhasPdv, LinhasGravadas)
{
    TParametrosPdv par(RoDuduriv.get());
    par.Abre();
    TVendaPdv v(RoDuduriv.get(), par);
    // Of six lines, the one marked "X" in ColSel and the blank one are left out, so four items
    // remain in their original order. Grade "0003 | AZUL" becomes code "0003", and an empty grade
    // becomes "0000". The quantity "1.000,5" is read as 1000.5. Here the P- and S-prefixed codes
    // come out with their own description even though no flag was passed.
    v.Linhas = {Linha("", "000801", "CAIXA 12", "", "24", "10,00"),
                Linha("X", "000802", "MARCADA", "", "1", "5,00"),
                Linha("", " ", "", "", "", ""),
                Linha("", "000802", "AVULSO A", "0003 | AZUL", "1.000,5", "5,00", "S"),
                Linha("", "P000001", "SERVICO DIGITADO", "", "2", "7,50"),
                Linha("", "S000002", "OUTRO", "", "1", "1,00")};
    struct Esperado {
        const char *codigo, *grade, *descricao;
        bool propria;
        double qtde, preco;
    };
    const Esperado esperados[] = {
        {"000801", "0000", "CAIXA 12", false, 24, 10},
        {"000802", "0003", "AVULSO A", true, 1000.5, 5},
        {"P000001", "0000", "SERVICO DIGITADO", true, 2, 7.5},
        {"S000002", "0000", "OUTRO", true, 1, 1},
    };
    const QVector<TItemVendaPdv> itens = v.FItensGravacao();
    ASSERT_EQ(itens.size(), int(std::size(esperados)));
    for (int i = 0; i < itens.size(); ++i) {
        SCOPED_TRACE(i);
        const Esperado& e = esperados[i];
        EXPECT_EQ(itens[i].CodProd, QString::fromLatin1(e.codigo));
        EXPECT_EQ(itens[i].CodGrade, QString::fromLatin1(e.grade));
        EXPECT_EQ(itens[i].Descricao, QString::fromLatin1(e.descricao));
        EXPECT_EQ(itens[i].DescricaoPropria, e.propria);
        EXPECT_EQ(itens[i].Unidade, QStringLiteral("UN"));
        EXPECT_EQ(itens[i].TipoPreco, QStringLiteral("1"));
        EXPECT_DOUBLE_EQ(itens[i].Quantidade, e.qtde);
        EXPECT_DOUBLE_EQ(itens[i].PrecoUnit, e.preco);
        // None of these lines gets components.
        EXPECT_TRUE(itens[i].Componentes.isEmpty());
    }
}

TEST_F(GravacaoLinhasPdv, DescontoGravado)
{
    struct Caso {
        const char* nome;
        const char* tipoVenda;
        double descontoPerc;
        bool deOrcamento;
        double promocao, esperado;
    };
    // Worked values: with no sale type the 2 stays 2. "811" still picks up type 0811's 4, so 2 + 4
    // = 6. A quote gives 1 + 4 = 5. A quote promotion of 3 gives 0. The same promotion outside a
    // quote is ignored, so the result is 5.
    const Caso casos[] = {
        {"sem tipo de venda", "", 2, false, 0, 2},
        {"tipo de venda soma o seu", "811", 2, false, 0, 6},
        {"orçamento sem promoção", "0811", 1, true, 0, 5},
        {"promoção do orçamento", "0811", 1, true, 3, 0},
        {"promoção fora de orçamento", "0811", 1, false, 3, 5},
    };
    TParametrosPdv par(RoDuduriv.get());
    par.Abre();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TVendaPdv v(RoDuduriv.get(), par);
        v.Cab.CodTVenda = QString::fromLatin1(c.tipoVenda);
        v.DescontoPerc = c.descontoPerc;
        v.VendaDeOrcamento = c.deOrcamento;
        v.DescPromocaoOrc = c.promocao;
        // The value from the function and the one PreencheGravacao puts into the save record must
        // agree.
        EXPECT_DOUBLE_EQ(v.FDescontoPercGravacao(), c.esperado);
        TVendaPdvGravacao g;
        v.PreencheGravacao(g);
        EXPECT_DOUBLE_EQ(g.DescontoPerc, c.esperado);
    }
}

TEST_F(GravacaoLinhasPdv, QuantidadesMultiplas)
{
    struct Caso {
        const char* validar;
        const char* qtdeCaixa;
        const char* aviso;
    };
    const Caso casos[] = {
        {"N", "13", ""},
        {"S", "24", ""},
        {"S", "13", "Quantidade não é múltiplo do produto 000801."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.validar) + " " + c.qtdeCaixa);
        // A new TParametrosPdv is opened after each update, so the VALIDARMULTIPLOS just written
        // is the one used.
        Executa(QStringLiteral("update PARAPDV set VALIDARMULTIPLOS = :P1"), {QString::fromLatin1(c.validar)});
        TParametrosPdv par(RoDuduriv.get());
        par.Abre();
        TVendaPdv v(RoDuduriv.get(), par);
        v.Linhas = {Linha("", "000802", "AVULSO", "", "7", "5,00"), Linha("", "000801", "CAIXA 12", "", c.qtdeCaixa, "10,00"),
                    Linha("", "", "", "", "", "")};
        v.Linha = 2;
        v.Coluna = ColCodigo;
        const QString aviso = v.FRecusaMultiplos();
        EXPECT_EQ(aviso, QString::fromUtf8(c.aviso));
        EXPECT_EQ(v.Linha, aviso.isEmpty() ? 2 : 1);
        EXPECT_EQ(v.Coluna, aviso.isEmpty() ? int(ColCodigo) : int(ColQtde));
    }
}
