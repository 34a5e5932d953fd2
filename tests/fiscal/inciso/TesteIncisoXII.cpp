// The Inciso XII file driven from its window: the branch line, one line per
// active product, the tax letters and the entry messages.
#include "CadastroTeste.h"

#include "core/Mensagens.h"
#include "fiscal/inciso/ArquivoIncisoXII.h"
#include "fiscal/inciso/FArqIncisoXII.h"

#include <QFile>
#include <QLabel>
#include <QPointer>

// FRegistroP2 builds a 126-character line for one product. mid(86, 17) takes the letter, a
// four-digit rate and a 12-digit price in cents. The price is truncated, not rounded: 1.999 gives
// 199, while 4.35 still gives 435. The rate 12.125 is written as 1213.
TEST(IncisoXII, LetraAliquotaEPreco)
{
    struct Caso {
        const char* nome;
        IncisoXII::TProduto p;
        QString trecho; // letter, rate and price (positions 87 to 103)
    };
    const Caso casos[] = {
        {"tributado 18", {"000010", "OLEO", "UN", "R", "N", 18, 100, 18, 29.9}, QStringLiteral("T1800000000002990")},
        {"ST sem alíquota nem base", {"1", "", "", "R", "S", 0, 0, 18, 1}, QStringLiteral("N0000000000000100")},
        {"ST tributado", {"1", "", "", "R", "S", 18, 100, 18, 1}, QStringLiteral("F0000000000000100")},
        {"serviço", {"1", "", "", "S", "N", 5, 100, 5, 1}, QStringLiteral("S0000000000000100")},
        {"isento", {"1", "", "", "R", "N", 0, 100, 0, 1}, QStringLiteral("I0000000000000100")},
        {"alíquota 7", {"1", "", "", "R", "N", 7, 100, 7, 1}, QStringLiteral("T0700000000000100")},
        {"alíquota de três casas", {"1", "", "", "R", "N", 12, 100, 12.125, 1}, QStringLiteral("T1213000000000100")},
        {"preço 4,35", {"1", "", "", "R", "N", 18, 100, 18, 4.35}, QStringLiteral("T1800000000000435")},
        {"preço 1,999", {"1", "", "", "R", "N", 18, 100, 18, 1.999}, QStringLiteral("T1800000000000199")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString l = IncisoXII::FRegistroP2(QStringLiteral("11222333000181"), c.p);
        EXPECT_EQ(l.size(), 126);
        EXPECT_EQ(l.mid(86, 17), c.trecho);
    }
}

// The branch 01 gets the name, CNPJ and state registration that the P1 line carries. Two products
// share one statement: 000010 is active and 000011 is not.
class ArqIncisoXII : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        Executa(QStringLiteral("update FILIAIS set RAZAOSOCIAL = 'AUTO POSTO MODELO LTDA', CGC = '11222333000181', "
                               "INSCEST = '110042490114' where CODEMPRESA = '01'"));
        const QString p = QStringLiteral(
            "insert into PRODUTO (CODPROD, DESCRICAO, UNIDADESAIDA, TIPOPROD, SUBSTRIB, ALIQICMSREG00, BASEICMSREG00, "
            "ALIQICMSPDV, PRECO, ATIVO) values (:P1, :P2, 'UN', 'R', 'N', 18, 100, 18, :P3, :P4)");
        Executa(p, {"000010", "OLEO MOTOR 1L", 29.9, "S"});
        Executa(p, {"000011", "FORA DE LINHA", 5.0, "N"});
    }
    QString Arquivo() const { return PastaTemporaria() + QStringLiteral("/INCISO.TXT"); }
    TTelaTeste<TFArqIncisoXII> m_t;
    TGravadorMensagens m_msgs;
};

// BtPasta takes the folder from the queued text answer. The name "inciso" becomes INCISO.TXT in
// that folder.
TEST_F(ArqIncisoXII, ArquivoByteAByte)
{
    m_t.f = new TFArqIncisoXII;
    m_t.f->show();
    m_msgs.respostasTexto << PastaTemporaria();
    m_t.Clica("BtPasta");
    EXPECT_EQ(m_t.f->LbDir->text(), PastaTemporaria());
    m_t.Preenche("NomeArquivo", QStringLiteral("inciso"));
    m_t.Preenche("InscMunicipal", QStringLiteral("12345678"));
    m_t.Clica("BtImportar");
    EXPECT_EQ(m_msgs.Textos(), QStringList());
    QFile f(Arquivo());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file holds the P1 branch line and one P2 line for the active product only; 000011 is
    // left out. Both lines are blank-padded and end in CR LF.
    EXPECT_EQ(f.readAll(), QByteArray("P111222333000181110042490114  12345678      AUTO POSTO MODELO LTDA") + QByteArray(60, ' ') +
                               "\r\nP211222333000181000010        OLEO MOTOR 1L" + QByteArray(37, ' ') +
                               "UN    T1800000000002990" + QByteArray(23, ' ') + "\r\n");
    // After a successful export the file name is cleared and BtImportar is enabled again.
    EXPECT_EQ(m_t.f->NomeArquivo->text(), QString());
    EXPECT_TRUE(m_t.f->BtImportar->isEnabled());
    m_t.f->close();
}

TEST_F(ArqIncisoXII, MensagensDeEntrada)
{
    m_t.f = new TFArqIncisoXII;
    m_t.f->show();
    // Exporting without a file name gives the first message. The unknown company 9 then gives the
    // second, clears the field and keeps the focus on it, and no file is written.
    m_t.Clica("BtImportar");
    m_t.Preenche("CodEmpresa1", QStringLiteral("9"));
    m_t.Enter();
    EXPECT_EQ(m_msgs.Textos(), (QStringList{QStringLiteral("Passar Nome do Arquivo Texto e Obrigatório"),
                                            QStringLiteral("Empresa não Cadastrada !")}));
    EXPECT_EQ(m_t.f->CodEmpresa1->text(), QString());
    EXPECT_EQ(m_t.FocoNome(), QStringLiteral("CodEmpresa1"));
    EXPECT_FALSE(QFile::exists(Arquivo()));
    m_t.f->close();
}
