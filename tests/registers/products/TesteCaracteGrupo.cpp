// E-commerce characteristics per product group: the product's values, their
// check and their storage.
#include "BaseTeste.h"

#include "core/Excecoes.h"
#include "core/db/Conexao.h"
#include "registers/products/ecommerce/CaracteGrupo.h"
#include "registers/products/ecommerce/GridCaracteGrupo.h"

namespace {

// Fixture shared by the characteristic tests: one product in group 001, characteristics of groups
// 001 and 002, and the allowed values of characteristic 00001.
class CaracteGrupo : public BaseTeste
{
protected:
    // Product 000001 belongs to group 001. Its group has COR (mandatory) and ESTILO (optional).
    // VOLTAGEM belongs to group 002, so it must never be listed for this product.
    void SetUp() override
    {
        BaseTeste::SetUp();
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, CODGRUPO) values ('000001', 'CAMISA', '001')"));
        Executa(QStringLiteral("insert into ECOM_CARACTGRUPO (CODCARACTEGRUPO, CODGRUPO, NOMECARACTE, OBRIGATORIO, ATIVO) "
                               "values ('00001', '001', 'COR', 'S', 'S')"));
        Executa(QStringLiteral("insert into ECOM_CARACTGRUPO (CODCARACTEGRUPO, CODGRUPO, NOMECARACTE, OBRIGATORIO, ATIVO) "
                               "values ('00002', '001', 'ESTILO', 'N', 'S')"));
        Executa(QStringLiteral("insert into ECOM_CARACTGRUPO (CODCARACTEGRUPO, CODGRUPO, NOMECARACTE, OBRIGATORIO, ATIVO) "
                               "values ('00003', '002', 'VOLTAGEM', 'S', 'S')"));
        // Each value code is the description cut with left(8). All three descriptions are shorter
        // than 8 characters, so each code equals its description. The apostrophe and accented
        // letter reach the database as bound parameters, not inside the SQL text.
        for (const char* v : {"AZUL", "VERDE", "D'ÁGUA"})
            Executa(QStringLiteral("insert into ECOM_VALCARCTGRUPO (CODVALORCARCTGRUPO, CODCARACTEGRUPO, DESCRICAO) "
                                   "values (:P1, '00001', :P2)"),
                    {QString::fromUtf8(v).left(8), QString::fromUtf8(v)});
        // dm is attached to ZeZidivud only after the seed rows exist.
        dm.AtribuiConexao(ZeZidivud.get());
    }
    // Returns every stored product value as "characteristic/value code/description/active", joined
    // by ';' and ordered by characteristic then value code. With no rows, list() yields null,
    // which reads as an empty QString.
    QString Dados()
    {
        return Valor(QStringLiteral("select list(L, ';') from (select CODCARACTEGRUPO || '/' || CODDADOCARACTEGRUPO || "
                                    "'/' || DESCRICAO || '/' || ATIVO as L from ECOM_DADOSCARACTGRUPO "
                                    "order by CODCARACTEGRUPO, CODDADOCARACTEGRUPO)"))
            .toString();
    }
    TDmEComCaracteGrupo dm;
};

TEST_F(CaracteGrupo, ObrigatoriasListadasEValoresVerificados)
{
    TListaEComDadoCaracteGrupo lista;
    // With the last argument false only the mandatory COR is listed. Its Ativo flag must come back
    // true.
    dm.ListaPorProduto(QStringLiteral("000001"), lista, false);
    ASSERT_EQ(lista.Count(), 1);
    EXPECT_EQ(lista.Items(0).Caracteristica.NomeCaracte, QStringLiteral("COR"));
    EXPECT_TRUE(lista.Items(0).Ativo);
    // The same list is passed again and ends with 2 items, not 1 + 2 = 3, so ListaPorProduto
    // refills it. With true, the optional ESTILO is added, but not group 002's VOLTAGEM.
    dm.ListaPorProduto(QStringLiteral("000001"), lista, true);
    EXPECT_EQ(lista.Count(), 2);

    // Each case holds the typed text, whether the value is mandatory, the text ValidaValor leaves
    // in its by-reference argument, and the expected message. An empty message means the value is
    // accepted.
    struct Caso {
        const char* digitado;
        bool obrigatorio;
        const char* valor;
        const char* mensagem;
    } casos[] = {
        {" azul ", true, "AZUL", ""},
        {"d'água", true, "D'ÁGUA", ""},
        {"roxo", true, "ROXO", "Valor inválido para esta característica."},
        {"", true, "", "Valor não pode ficar em branco."},
        {"", false, "", ""},
    };
    // " azul " is trimmed and uppercased to the stored AZUL and accepted. "roxo" is uppercased to
    // ROXO but refused because it is not among the values. An empty text is refused only when
    // mandatory.
    for (const Caso& c : casos) {
        QString valor = QString::fromUtf8(c.digitado);
        EXPECT_EQ(dm.ValidaValor(QStringLiteral("00001"), valor, c.obrigatorio), QString::fromUtf8(c.mensagem))
            << c.digitado;
        EXPECT_EQ(valor, QString::fromUtf8(c.valor)) << c.digitado;
    }
    // The values come back in alphabetical order: D'ÁGUA precedes VERDE although it was inserted
    // after it.
    EXPECT_EQ(dm.ListaValores(QStringLiteral("00001")),
              (QStringList{QStringLiteral("AZUL"), QString::fromUtf8("D'ÁGUA"), QStringLiteral("VERDE")}));
    EXPECT_EQ(TDmEComCaracteGrupo::SqlCaracteristicasGrupo().contains(QStringLiteral(":PCodComp")), true);
}

TEST_F(CaracteGrupo, GravaNumeraEExcluiOsRemovidos)
{
    TListaEComDadoCaracteGrupo lista;
    // Two new values for COR of product 000001. Each entry loads the characteristic definition
    // before its own fields are set.
    for (const char* v : {"AZUL", "D'ÁGUA"}) {
        TEComDadoCaracteGrupo& d = lista.Adiciona();
        dm.CarregaCaracteristica(QStringLiteral("00001"), d.Caracteristica);
        d.CodCaracteGrupo = QStringLiteral("00001");
        d.CodProd = QStringLiteral("000001");
        d.Descricao = QString::fromUtf8(v);
        d.Ativo = true;
    }
    dm.GravaDados(QStringLiteral("000001"), lista);
    // GravaDados numbers the values of each characteristic with 8-digit codes from 00000001, in
    // list order.
    EXPECT_EQ(Dados(), QString::fromUtf8("00001/00000001/AZUL/S;00001/00000002/D'ÁGUA/S"));

    // Read back and saved without the first row: that value is deleted.
    TListaEComDadoCaracteGrupo lidos;
    dm.ListaPorProduto(QStringLiteral("000001"), lidos, false);
    ASSERT_EQ(lidos.Count(), 2);
    TListaEComDadoCaracteGrupo restante;
    // Only the second row read back is kept. Saving deletes 00000001 and keeps 00000002 under its
    // own code, with no renumbering to 00000001.
    restante.Adiciona() = lidos.Items(1);
    dm.GravaDados(QStringLiteral("000001"), restante);
    EXPECT_EQ(Dados(), QString::fromUtf8("00001/00000002/D'ÁGUA/S"));

    // Removes all of the product's values, leaving Dados() empty.
    dm.ExcluiDadosProduto(QStringLiteral("000001"));
    EXPECT_EQ(Dados(), QString());
    TEComCaracteGrupo c;
    // An unknown characteristic code throws Exception instead of leaving c blank.
    EXPECT_THROW(dm.CarregaCaracteristica(QStringLiteral("99999"), c), Exception);
}

} // namespace

// The keys shown below the characteristics grid follow the column selected.
TEST(DicaCaracteGrupo, TeclasDaColunaSelecionada)
{
    // Each case pairs a grid column with the start of its hint. Only cValor and cAtivo have one.
    struct Caso {
        int coluna;
        const char* inicio; // empty: no hint
    } casos[] = {
        {TGerenciadorGridCaracteGrupo::cObrigatorio, ""},
        {TGerenciadorGridCaracteGrupo::cCaracteristica, ""},
        {TGerenciadorGridCaracteGrupo::cValor, "ESPAÇO ou qualquer letra: entra em modo de edição."},
        {TGerenciadorGridCaracteGrupo::cAtivo, "ESPAÇO ou DUPLO CLIQUE para ativar/desativar"},
    };
    for (const Caso& c : casos) {
        const QString dica = TGerenciadorGridCaracteGrupo::DicaColuna(c.coluna);
        // Hints are matched by prefix only. An empty inicio instead requires an empty hint.
        if (*c.inicio)
            EXPECT_TRUE(dica.startsWith(QString::fromUtf8(c.inicio))) << c.coluna;
        else
            EXPECT_TRUE(dica.isEmpty()) << c.coluna;
    }
}
