// The product families register driven as a user.
#include "CadastroTeste.h"

#include "core/Mensagens.h"
#include "core/ui/FormRegistry.h"
#include "printing/RegistroPrinting.h"
#include "printing/TelaImp.h"
#include "registers/products/familias/FormFamiliasProdutos.h"

#include <QAbstractItemView>
#include <QCheckBox>

namespace {
struct TelaFamiliasProdutos : TTelaTeste<TFormFamiliasProdutos> {
};
class FamiliasProdutos : public CadastroTeste
{
protected:
    void Abre(TelaFamiliasProdutos& t)
    {
        t.f = new TFormFamiliasProdutos;
        t.f->show();
        t.f->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(t.f));
    }
};
} // namespace

TEST_F(FamiliasProdutos, CodigoPropostoNaInclusao)
{
    struct Caso {
        const char* existentes;
        const char* proposto;
        const char* mensagem;
        int familias;
    } casos[] = {
        {"", "01", "", 1},
        {"'07'", "08", "", 2},
        {"'99'", "00", "", 2},
        {"'99','00'", "00", "Já existe um registro gravado com o mesmo código.\rA operação será cancelada.", 2},
    };
    for (const Caso& c : casos) {
        Executa(QStringLiteral("delete from FAMILIA"));
        for (const QString& cod : QString::fromLatin1(c.existentes).split(QLatin1Char(','), Qt::SkipEmptyParts))
            Executa(QStringLiteral("insert into FAMILIA (CODIGO, DESCRICAO) values (%1, 'X')").arg(cod));
        TGravadorMensagens mensagens;
        TelaFamiliasProdutos t;
        Abre(t);
        t.Tecla(Qt::Key_F2);
        EXPECT_EQ(t.Campo("EditCodigo")->text(), QString::fromLatin1(c.proposto)) << c.existentes;
        EXPECT_FALSE(t.Campo("EditCodigo")->isEnabled());
        EXPECT_EQ(t.FocoNome(), QStringLiteral("EditDescricao"));
        t.Digita(QStringLiteral("lentes"));
        t.Clica("BtOk");
        EXPECT_EQ(mensagens.Textos().join(QLatin1Char('|')), QString::fromUtf8(c.mensagem)) << c.existentes;
        EXPECT_EQ(Valor(QStringLiteral("select count(*) from FAMILIA")).toInt(), c.familias) << c.existentes;
        t.f->close();
    }
    EXPECT_EQ(Valor(QStringLiteral("select DESCRICAO from FAMILIA where CODIGO = '00'")).toString(), QStringLiteral("X"));
}

TEST_F(FamiliasProdutos, ConsultaEAlteracaoSemReceitaVisivel)
{
    Executa(QStringLiteral("insert into FAMILIA (CODIGO, DESCRICAO, RECEITASOBRIGATORIAS) values ('05', 'OCULOS', 1)"));
    TGravadorMensagens mensagens;
    TelaFamiliasProdutos t;
    Abre(t);
    EXPECT_TRUE(t.f->CheckBoxReceitaObr->isHidden());
    t.Tecla(Qt::Key_F3);
    t.Preenche(QStringLiteral("5"));
    EXPECT_EQ(t.Campo("EditCodigo")->text(), QStringLiteral("05"));
    EXPECT_EQ(t.Campo("EditDescricao")->text(), QStringLiteral("OCULOS"));
    t.Preenche("EditDescricao", QStringLiteral("OCULOS DE SOL"));
    t.Clica("BtOk");
    EXPECT_EQ(mensagens.Textos(), QStringList());
    EXPECT_EQ(Valor(QStringLiteral("select DESCRICAO || cast(RECEITASOBRIGATORIAS as integer) from FAMILIA")).toString(),
              QStringLiteral("OCULOS DE SOL0"));
    t.f->close();
}

TEST_F(FamiliasProdutos, SemFamiliasNadaParaConsultar)
{
    TGravadorMensagens mensagens;
    TelaFamiliasProdutos t;
    Abre(t);
    t.Tecla(Qt::Key_F5);
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Nenhum registro para consultar.")});
    t.f->close();
}

TEST_F(FamiliasProdutos, DeleteNaPesquisaSoTiraALinhaExcluida)
{
    for (const char* f : {"'01', 'LENTES'", "'02', 'ARMACOES'", "'03', 'ESTOJOS'"})
        Executa(QStringLiteral("insert into FAMILIA (CODIGO, DESCRICAO) values (%1)").arg(QString::fromLatin1(f)));
    // A family in use by a product cannot go.
    Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, CODFAMILIA) values ('000001', 'ARMACAO', '02')"));
    struct Caso {
        const char* nome;
        int linha;
        bool resposta;
        int linhasDepois;
        int familiasDepois;
        bool erro;
    } casos[] = {
        {"nao", 0, false, 3, 3, false},
        {"emUso", 1, true, 3, 3, true},
        {"sim", 2, true, 2, 2, false},
    };
    for (const Caso& c : casos) {
        TGravadorMensagens mensagens;
        mensagens.respostas = {c.resposta};
        TelaFamiliasProdutos t;
        Abre(t);
        t.Tecla(Qt::Key_F8);
        auto* grade = t.f->findChild<QAbstractItemView*>(QStringLiteral("DBGridPesq"));
        ASSERT_TRUE(grade && grade->isVisible()) << c.nome;
        grade->setCurrentIndex(grade->model()->index(c.linha, 0));
        QTest::keyClick(grade, Qt::Key_Delete);
        EXPECT_EQ(mensagens.Textos().value(0), QStringLiteral("Confirma a exclusão deste registro?")) << c.nome;
        EXPECT_EQ(mensagens.Textos().value(1).startsWith(QStringLiteral("Ocorreu um erro durante a exclusão:")), c.erro)
            << c.nome;
        EXPECT_EQ(grade->model()->rowCount(), c.linhasDepois) << c.nome;
        EXPECT_EQ(Valor(QStringLiteral("select count(*) from FAMILIA")).toInt(), c.familiasDepois) << c.nome;
        t.f->close();
    }
}

TEST_F(FamiliasProdutos, RelacaoImpressa)
{
    Executa(QStringLiteral("insert into FAMILIA (CODIGO, DESCRICAO, RECEITASOBRIGATORIAS) values ('01', 'LENTES', 1)"));
    Executa(QStringLiteral("insert into FAMILIA (CODIGO, DESCRICAO, RECEITASOBRIGATORIAS) values ('02', 'ESTOJOS', 0)"));
    FormRegistry registro;
    registerPrintingForms(registro);
    ListagemEmArquivo(QStringLiteral("FormFami"));
    TGravadorMensagens mensagens;
    mensagens.aoAbrirDialogo = [](QDialog* d) { qobject_cast<TTelaImp*>(d)->BtImprimir->click(); };
    TelaFamiliasProdutos t;
    Abre(t);
    t.Tecla(Qt::Key_F6);
    EXPECT_EQ(mensagens.Textos(), QStringList());
    t.f->close();
    const QString texto = QString::fromLatin1(Listagem());
    EXPECT_TRUE(texto.contains(QStringLiteral("Rela"))) << texto.toStdString();
    // Code at column 3, description at 8, the prescription flag at 40.
    EXPECT_TRUE(texto.contains(QStringLiteral("Codigo  Descricao                       Receita Obrigatoria")))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("\n   01   LENTES                          Sim"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("\n   02   ESTOJOS                         N"))) << texto.toStdString();
}
