// The customer selection opened from the register's "Procura", driven by
// the user: criteria typed, Ok, the grid of the customers found.
#include "CadastroTeste.h"

#include "core/Mensagens.h"
#include "core/db/DataSetModel.h"
#include "core/ui/Componentes.h"
#include "registers/customers/Cliente.h"
#include "registers/customers/FiltroCl.h"

#include <QButtonGroup>

class FiltroCl : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        Executa(QStringLiteral("delete from CLIENTE"));
        for (const char* l : {"('00000001', 'ANA', 'MG', '1980-12-25', '001')", "('00000002', 'BIA', 'BA', '1975-01-05', '002')",
                              "('00000003', 'CAIO', 'MG', '1990-06-15', '001')"})
            Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, ESTADO, DT_NASCIMENTO, CODCLASCLI) values ")
                    + QString::fromLatin1(l));
        Executa(QStringLiteral("update or insert into ESTADOS (ESTADO) values ('MG') matching (ESTADO)"));
        Executa(QStringLiteral("update or insert into CLASCLI (CODCLASCLI, DESCRICAO) values ('001', 'BOM') matching (CODCLASCLI)"));
    }
    void TearDown() override
    {
        delete FFiltroCl.data();
        delete cadastro;
        CadastroTeste::TearDown();
    }
    void Abre()
    {
        cadastro = new TFCadClie;
        cadastro->show();
        QTest::mouseClick(cadastro->BtProcura, Qt::LeftButton);
        ASSERT_TRUE(FFiltroCl);
        f = FFiltroCl.data();
        EXPECT_EQ(f->Modo(), int(TFFiltroCl::Procura));
    }
    void Digita(const char* nome, const QString& texto)
    {
        auto* e = f->findChild<QLineEdit*>(QString::fromLatin1(nome));
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, texto);
        QTest::keyClick(e, Qt::Key_Return);
    }
    QStringList Codigos() const
    {
        QStringList r;
        auto* m = f->GridVendas->model();
        for (int i = 0; m && i < m->rowCount(); ++i)
            r << m->index(i, 0).data().toString();
        return r;
    }
    TFCadClie* cadastro = nullptr;
    TFFiltroCl* f = nullptr;
};

TEST_F(FiltroCl, ProcuraMostraOsClientesDosCriterios)
{
    TGravadorMensagens mensagens;
    Abre();
    struct Caso {
        const char* nome;
        std::function<void()> digita;
        QStringList codigos;
    };
    const Caso casos[] = {
        // The register created the walk-in customer of MG when it opened.
        {"sem critério", [] {}, {QStringLiteral("00000000"), QStringLiteral("00000001"), QStringLiteral("00000002"), QStringLiteral("00000003")}},
        {"estado", [this] { Digita("Estado", QStringLiteral("mg")); },
         {QStringLiteral("00000000"), QStringLiteral("00000001"), QStringLiteral("00000003")}},
        {"status com zeros", [this] { Digita("CodClasCli", QStringLiteral("1")); },
         {QStringLiteral("00000001"), QStringLiteral("00000003")}},
        {"aniversário na virada do ano",
         [this] {
             Digita("MesIni", QStringLiteral("20/12"));
             Digita("MesFim", QStringLiteral("10/01"));
         },
         {QStringLiteral("00000001"), QStringLiteral("00000002")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        c.digita();
        QTest::mouseClick(f->BtOk, Qt::LeftButton);
        ASSERT_TRUE(f->GridVendas->isVisible());
        EXPECT_EQ(Codigos(), c.codigos);
        EXPECT_EQ(f->findChild<QLineEdit*>(QStringLiteral("ClienteInic"))->text(), QStringLiteral("00000000"));
        // Escape goes back to empty criteria.
        QTest::keyClick(f->GridVendas, Qt::Key_Escape);
        EXPECT_FALSE(f->GridVendas->isVisible());
    }
    EXPECT_EQ(mensagens.Textos(), QStringList());
}

TEST_F(FiltroCl, CodigoAusenteRecusado)
{
    TGravadorMensagens mensagens;
    Abre();
    struct Caso {
        const char* campo;
        const char* valor;
        const char* mensagem;
    };
    for (const Caso& c : {Caso{"CodClasCli", "9", "Código de status não cadastrado."},
                          Caso{"Estado", "ZZ", "Estado não cadastrado."},
                          Caso{"TipoPessoa", "X", "Tipo de pessoa inválido."},
                          Caso{"ClienteInic", "77", "Código de cliente não cadastrado."},
                          Caso{"MesIni", "31/02", "Data inválida."}}) {
        SCOPED_TRACE(c.campo);
        mensagens.registros.clear();
        Digita(c.campo, QString::fromLatin1(c.valor));
        EXPECT_EQ(mensagens.Textos(), QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_EQ(f->findChild<QLineEdit*>(QString::fromLatin1(c.campo))->text(), QString());
    }
    QTest::mouseClick(f->BtOk, Qt::LeftButton);
    EXPECT_EQ(Codigos().size(), 4);
}
