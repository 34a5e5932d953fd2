// Header fields of a sale left with Enter: each refusal with its text, and
// what a customer brings into the sale.
#include "PdvTeste.h"

#include "sales/pos/VendaPdv.h"

#include <QComboBox>
#include <QDialog>
#include <QPushButton>

using namespace pdv;

class CabecalhoPdv : public PdvTeste
{
protected:
    void SetUp() override
    {
        PdvTeste::SetUp();
        Executa(QStringLiteral("update PARAFAT set INFVEND = 'S', PEDEVENDINICIOPDV = 'N', USATRANSPT = 'S', COMISSAOVISIVEL "
                               "= 1, ALTCOMIS = 'S'"));
        Executa(QStringLiteral("insert into CONDPAG (CODPRAZO, DESCRICAO) values ('010', '10 DIAS')"));
        Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, PRAZOPGTOLIBERADO) values ('00000014', 'ANA', "
                               "'001030')"));
        Executa(QStringLiteral("update PARATLM set SELECIONACODOPERPDV = 'S'"));
        Executa(QStringLiteral("insert into CONDPAG (CODPRAZO, DESCRICAO, AUMENTOPRECO1) values ('030', '30 DIAS', 5)"));
        Executa(QStringLiteral("insert into TIPOVENDA (CODTVENDA, DESCRICAO, USARPRECO) values ('0001', 'ATACADO', 2)"));
        Executa(QStringLiteral("insert into TIPOVENDA (CODTVENDA, DESCRICAO, USARPRECO) values ('0007', 'MEDIO', 7)"));
        Executa(QStringLiteral("insert into CDOPERC (CODOPER, DESCRICAO, TPOPERACAO) values ('009', 'COMPRA', '1')"));
        Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, CODPRAZO, CODTVENDA) values ('00000012', 'MARIA', '030', "
                               "'0001')"));
        Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, CLIBLOQUEADO) values ('00000013', 'JOSE', 'S')"));
    }
    // Clicks into the field, types and leaves it with Enter.
    void Sai(const char* campo, const QString& texto)
    {
        Campo(campo, texto);
        QTest::keyClick(t.Campo(campo), Qt::Key_Return);
    }
};

TEST_F(CabecalhoPdv, RecusasDosCampos)
{
    struct Caso {
        const char* campo;
        const char* texto;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"CodCliente2", "99", "Cliente não cadastrado."},
        {"CodCliente2", "13",
         "Cliente Bloqueado. Vendas com pagamento À Vista, Convênio ou Financeira não estão liberados para clientes bloqueados."},
        {"CodVendedor", "55", "Código não cadastrado."},
        {"CodPrazo", "999", "Código não cadastrado."},
        {"CodTVenda", "9", "Tipo de venda não cadastrado."},
        {"CodTVenda", "7", "Este tipo de venda está configurado para utilizar preço médio e o PDV não trata. Utilize outro tipo "
                           "de venda."},
        {"CodOper", "8", "Tipo de operação inválido!\rVerifique o tipo de operação ou as permissões do usuário."},
        {"CodOper", "9", "Operação inválida! A mesma deve ser relacionada a Venda/Revenda."},
        {"CodTranspt", "77", "Código da transportadora não cadastrada."},
    };
    Abre();
    t.Tecla(Qt::Key_F2);
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " " + c.texto);
        m_msgs.registros.clear();
        Sai(c.campo, QString::fromLatin1(c.texto));
        EXPECT_EQ(m_msgs.Textos(), QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_TRUE(t.Campo(c.campo)->text().isEmpty());
        EXPECT_EQ(t.FocoNome(), QString::fromLatin1(c.campo));
    }
    // The commission of a salesman, and a term the customer was not released
    // (his terms are 001 and 030: 010 is not one of them).
    Campo("CodVendedor", QStringLiteral("0007"));
    Campo("CodCliente2", QStringLiteral("00000014"));
    for (const Caso& c : {Caso{"Comissao", "100,01", "Comissão não pode ser maior que 100%."},
                          Caso{"CodPrazo", "010", "Operação cancelada.\rO prazo informado não consta no cadastro deste cliente."}}) {
        SCOPED_TRACE(c.campo);
        m_msgs.registros.clear();
        Sai(c.campo, QString::fromLatin1(c.texto));
        EXPECT_EQ(m_msgs.Textos(), QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_TRUE(t.Campo(c.campo)->text().isEmpty());
        EXPECT_EQ(t.FocoNome(), QString::fromLatin1(c.campo));
    }
    // Nothing is written by a refused header.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from PEDIDOC")).toInt(), 0);
}

TEST_F(CabecalhoPdv, ClienteTrazPrazoETipoDeVendaQuePrecificamAsLinhas)
{
    Abre();
    t.Tecla(Qt::Key_F2);
    Grade();
    Digita(QStringLiteral("123"));
    Digita(QStringLiteral(""));
    EXPECT_EQ(Cel(0, ColPreco), QStringLiteral("10,00"));
    Sai("CodCliente2", QStringLiteral("12"));
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(t.Campo("CodCliente2")->text(), QStringLiteral("00000012"));
    EXPECT_EQ(t.f->MostraCliente2->currentText(), QStringLiteral("MARIA"));
    EXPECT_EQ(t.Campo("CodPrazo")->text(), QStringLiteral("030"));
    EXPECT_EQ(t.Campo("CodTVenda")->text(), QStringLiteral("0001"));
    // Sale type with UsarPreco 2 and the term's 5 %: 9,00 + 5 %.
    EXPECT_EQ(Cel(0, ColPreco), QStringLiteral("9,45"));
    EXPECT_EQ(Total(), QStringLiteral("9,45"));
    Sai("CodVendedor", QStringLiteral("7"));
    EXPECT_EQ(t.Campo("CodVendedor")->text(), QStringLiteral("0007"));
    EXPECT_EQ(t.f->MostraVendedor->currentText(), QStringLiteral("JOAO"));
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
}

namespace {

void DigitaNoDialogo(QDialog* d, const char* campo, const QString& texto)
{
    auto* e = d->findChild<QLineEdit*>(QString::fromLatin1(campo));
    ASSERT_TRUE(e);
    e->setFocus();
    e->clear();
    QTest::keyClicks(e, texto);
    QTest::keyClick(e, Qt::Key_Return);
}

} // namespace

TEST_F(CabecalhoPdv, VendedorPedidoAoAbrirFicaFixo)
{
    Executa(QStringLiteral("update PARAFAT set PEDEVENDINICIOPDV = 'S'"));
    m_msgs.aoAbrirDialogo = [](QDialog* d) {
        DigitaNoDialogo(d, "CodPedeVend", QStringLiteral("7"));
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("BtOK")), Qt::LeftButton);
    };
    Abre();
    EXPECT_EQ(m_msgs.dialogos, QStringList{QStringLiteral("FPedeVenPdv")});
    EXPECT_EQ(t.f->VendedorFixo, QStringLiteral("0007"));
    t.Tecla(Qt::Key_F2);
    EXPECT_EQ(t.Campo("CodVendedor")->text(), QStringLiteral("0007"));
    EXPECT_FALSE(t.Campo("CodVendedor")->isEnabled());
}

TEST_F(CabecalhoPdv, CrachaDoVendedorEmCadaInclusao)
{
    Executa(QStringLiteral("update PARAFAT set INFCODBARRASVEND = 'S'"));
    Executa(QStringLiteral("update VENDEND set CODBARRASVEND = '7891' where CODVENDEDOR = '0007'"));
    Abre();
    m_msgs.aoAbrirDialogo = [](QDialog* d) {
        DigitaNoDialogo(d, "CodPedeVend", QStringLiteral("0000"));
        DigitaNoDialogo(d, "CodPedeVend", QStringLiteral("7891"));
    };
    t.Tecla(Qt::Key_F2);
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Código de barras não cadastrado ou vendedor inativo!")});
    EXPECT_EQ(t.f->Opcao(), TOpcao::Inclusao);
    EXPECT_EQ(t.Campo("CodVendedor")->text(), QStringLiteral("0007"));
    EXPECT_FALSE(t.Campo("CodVendedor")->isEnabled());
    // Leaving the prompt without a badge cancels the inclusion.
    t.Tecla(Qt::Key_Escape);
    ASSERT_EQ(t.f->Opcao(), TOpcao::Nenhuma);
    m_msgs.aoAbrirDialogo = [](QDialog* d) { QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("BtSair")), Qt::LeftButton); };
    t.Tecla(Qt::Key_F2);
    EXPECT_EQ(t.f->Opcao(), TOpcao::Nenhuma);
}
