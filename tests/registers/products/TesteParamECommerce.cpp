// The e-commerce settings read from PARAECOM and its three lists.
#include "BaseTeste.h"

#include "core/Excecoes.h"
#include "core/db/Conexao.h"
#include "registers/products/ecommerce/ParamECommerce.h"

namespace {

// Adds nothing to BaseTeste; it only gives the e-commerce tests their own suite name.
class ParamECommerce : public BaseTeste
{
};

TEST_F(ParamECommerce, SemLinhaECommerceDesligado)
{
    // With no PARAECOM row, Carrega returns defaults: off, branch "00", no excluded groups, the
    // three fixed delivery services "0=", "1=Sedex" and "2=e-Sedex", and no operators.
    auto p = TDadosParamECommerce(ZeZidivud.get()).Carrega();
    EXPECT_FALSE(p->UtilizaECom);
    EXPECT_FALSE(p->ProdPaiFilho);
    EXPECT_EQ(p->FilialSincronizacao, QStringLiteral("00"));
    EXPECT_TRUE(p->GruposNaoSincronizar.isEmpty());
    EXPECT_EQ(p->ServicosEntrega.Itens,
              (QStringList{QStringLiteral("0="), QStringLiteral("1=Sedex"), QStringLiteral("2=e-Sedex")}));
    EXPECT_EQ(p->Convenios.QtdeOperadoras, 0);
}

TEST_F(ParamECommerce, CarregaParametrosEListas)
{
    Executa(QStringLiteral("insert into PARAECOM (PRODPAIFILHO, UTILIZAECOM, FILIALSINCRONIZACAO, GRUPOPRODNSINCRONIZAR) "
                           "values ('S', 'S', '02', :P1)"),
            {QStringLiteral("001,\"002\", \"003\"")});
    // Operators 2 and 0 with forms 5 and 1 give QtdeOperadoras 3 and QtdeFormas 6, the highest
    // code plus one (2+1, 5+1), not the count of two rows.
    Executa(QStringLiteral("insert into PARAECOM_CONVENIO (OPERADORA, FORMAPGTO, CONVENIO) values (2, 5, '0001')"));
    Executa(QStringLiteral("insert into PARAECOM_CONVENIO (OPERADORA, FORMAPGTO, CONVENIO) values (0, 1, '0002')"));
    Executa(QStringLiteral("insert into PARAECOM_TIPOOPERACAO (FORMAPGTO, CODOPERDENTROESTADO, CODOPERFORAESTADO) "
                           "values (3, '510', '610')"));
    // Code 5 is appended after the three fixed services and appears last as "5=TRANSPORTADORA".
    Executa(QStringLiteral("insert into PARAECOM_SERVICOENTREGA (CODIGO, DESCRICAO) values (5, 'TRANSPORTADORA')"));
    auto p = TDadosParamECommerce(ZeZidivud.get()).Carrega();
    EXPECT_TRUE(p->UtilizaECom);
    EXPECT_TRUE(p->ProdPaiFilho);
    EXPECT_EQ(p->FilialSincronizacao, QStringLiteral("02"));
    EXPECT_EQ(p->GruposNaoSincronizar.size(), 3);
    QStringList grupos;
    for (const QString& g : p->GruposNaoSincronizar)
        grupos << g.trimmed();
    EXPECT_EQ(grupos, (QStringList{QStringLiteral("001"), QStringLiteral("002"), QStringLiteral("003")}));
    EXPECT_EQ(p->Convenios.Convenio(2, 5), QStringLiteral("0001"));
    EXPECT_EQ(p->Convenios.QtdeOperadoras, 3);
    EXPECT_EQ(p->Convenios.QtdeFormas, 6);
    ASSERT_NE(p->Formas.Forma(3), nullptr);
    EXPECT_EQ(p->Formas.Forma(3)->CodOperForaEstado, QStringLiteral("610"));
    EXPECT_EQ(p->ServicosEntrega.Itens.last(), QStringLiteral("5=TRANSPORTADORA"));
}

TEST_F(ParamECommerce, ServicoFixoParaACarga)
{
    // Code 1 is one of the fixed services, so Carrega throws Exception with this message; FAIL is
    // reached only if no exception is thrown.
    Executa(QStringLiteral("insert into PARAECOM_SERVICOENTREGA (CODIGO, DESCRICAO) values (1, 'PAC')"));
    try {
        TDadosParamECommerce(ZeZidivud.get()).Carrega();
        FAIL() << "carregou";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("O serviço de entrega de código 1 é fixo e não pode ser alterado."));
    }
}

} // namespace
