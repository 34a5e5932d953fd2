// The product group and subgroup registers: their fields, checks, look-up,
// code proposals, in-use refusals and listings, with the rows written.
#include "CadastroTeste.h"

#include "core/LoginContext.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/FrmCadastroBasico.h"
#include "core/Mensagens.h"
#include "registers/products/FCdGrupo.h"
#include "registers/products/FCdProSG.h"
#include "registers/products/RegistroProducts.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <ostream>


namespace {

// Tests the group form TFCdGrupo and the subgroup form TFCdProSG by driving them with simulated
// keys, typing and clicks through the TTelaTeste helpers. In these tests F2 starts an inclusion,
// F3 an alteration, F4 a deletion, F5 a consultation and F8 the search grid. Each scenario is a
// Caso run by Roda. Roda opens the form, runs the steps, records every message through
// TGravadorMensagens and then compares the register rows and the MVINTEG rows, each flattened by
// SQL list() into one string. Every scenario first rebuilds the same tables with Limpa and the
// insertion helpers, so no case depends on another. The report listings are captured by a test
// writer that turns each printed line into text.
struct TelaGrupos : TTelaTeste<TCadastroPadrao> {
};

// The listing as written, one "column:text" list per line.
class TEscritorTesteGrupos : public TEscritorLista
{
public:
    // Holds "title|headers|width". The expected headers contain no '#', so each form passes its
    // headers as a single entry.
    QString cabecalho;
    QStringList linhas;
    void Inicia(const QString& titulo, const QStringList& cabecalhos, int largura) override
    {
        const QString colunas = cabecalhos.join(QLatin1Char('#'));
        cabecalho = titulo + QLatin1Char('|') + colunas + QLatin1Char('|') + QString::number(largura);
    }
    // Pieces of one line pile up in m_linha until fimLinha closes the line. For example, columns 0
    // and 50 become "0:001|50:BEBIDAS".
    void Coluna(const QString& texto, int coluna, bool fimLinha) override
    {
        m_linha << QStringLiteral("%1:%2").arg(coluna).arg(texto);
        if (fimLinha) {
            linhas << m_linha.join(QLatin1Char('|'));
            m_linha.clear();
        }
    }
    // The closing "<fim>" entry shows that the listing ended through Finaliza, so every expected
    // list ends with it.
    void Finaliza() override { linhas << QStringLiteral("<fim>"); }

private:
    QStringList m_linha;
};

// One scenario: passos act on the open form, and mensagens are the expected message texts in
// order. linhas is the expected output of the lister that Roda receives. The flattened MVINTEG
// rows also carry the table name after the key, as in "I:004:GRUPROD". confere may stay empty, and
// Roda then skips it.
struct Caso {
    const char* nome;
    std::function<void(TelaGrupos&)> passos;
    QStringList mensagens;
    const char* linhas;  // the register's rows afterwards
    const char* mvinteg; // "ACAO:CHAVE" rows afterwards
    std::function<void(TelaGrupos&)> confere = {};
};

} // namespace

class CadastroGrupos : public CadastroTeste
{
protected:
    // UsarInteg is switched on so that the group writes leave MVINTEG rows. The access-level
    // function answers "3" whatever it is asked.
    void SetUp() override
    {
        CadastroTeste::SetUp();
        LoginContext().Usuario = QStringLiteral("TESTE");
        LoginContext().DataMovimento = QStringLiteral("10/03/2026");
        LoginContext().UsarInteg = true;
        DefineFuncaoNivelAcesso([](const QString&) { return QStringLiteral("3"); });
    }
    void TearDown() override
    {
        // A test sets this static installation name, so it is cleared here to keep the type combo
        // from showing in later tests.
        TFCdGrupo::InstalacaoComTipoProduto().clear();
        CadastroTeste::TearDown();
    }
    // A missing type goes in as null, and Grupos shows it as nothing after the '/'.
    void Grupo(const QString& codigo, const QString& descricao, const QVariant& tipo = QVariant())
    {
        Executa(QStringLiteral("insert into GRUPROD (CODGRUPO, DESCRICAO, TIPOPROD) values (:P1, :P2, :P3)"),
                {codigo, descricao, tipo});
    }
    void SubGrupo(const QString& grupo, const QString& codigo, const QString& descricao)
    {
        Executa(QStringLiteral("insert into SUBGRUP (CODGRUPO, CODSUBGRUPO, DESCRICAO) values (:P1, :P2, :P3)"),
                {grupo, codigo, descricao});
    }
    void Produto(const QString& codigo, const QString& grupo, const QString& subgrupo)
    {
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, CODGRUPO, CODSUBGRUPO) values (:P1, 'PRODUTO', "
                               ":P2, :P3)"),
                {codigo, grupo, subgrupo});
    }
    // The deletion order removes integration rows, products and subgroups before the groups they
    // name.
    void Limpa()
    {
        for (const char* t : {"MVINTEG", "PRODUTO", "SUBGRUP", "GRUPROD"})
            Executa(QStringLiteral("delete from %1").arg(QLatin1String(t)));
    }
    // Gives "001=BEBIDAS/;002=LUBRIFICANTES/X" in code order. On an empty table list() yields
    // null, which becomes the empty string expected by the empty scenarios.
    QString Grupos()
    {
        return Valor(QStringLiteral("select list(G, ';') from (select CODGRUPO || '=' || coalesce(DESCRICAO, '') || "
                                    "'/' || coalesce(TIPOPROD, '') as G from GRUPROD order by CODGRUPO)"))
            .toString();
    }
    QString SubGrupos()
    {
        return Valor(QStringLiteral("select list(G, ';') from (select CODGRUPO || '.' || CODSUBGRUPO || '=' || "
                                    "coalesce(DESCRICAO, '') as G from SUBGRUP order by CODGRUPO, CODSUBGRUPO)"))
            .toString();
    }
    QString Integracao()
    {
        return Valor(QStringLiteral("select list(R, ';') from (select ACAO || ':' || CHAVE || ':' || TABELA as R "
                                    "from MVINTEG)"))
            .toString();
    }
    // Opens a fresh form of type T for one scenario, runs it and closes it, with the message texts
    // and the rows checked in between.
    template <class T>
    void Roda(const Caso& c, const std::function<QString()>& linhas)
    {
        SCOPED_TRACE(c.nome);
        TGravadorMensagens gravador;
        // Answers the first confirmation with yes, which is why the "Confirma Exclusão?" scenarios
        // end with the row removed.
        gravador.respostas = {true};
        TelaGrupos t;
        t.f = new T;
        // Showing and activating the form lets the simulated keys reach its widgets.
        t.f->show();
        t.f->activateWindow();
        c.passos(t);
        if (c.confere)
            c.confere(t);
        EXPECT_EQ(gravador.Textos(), c.mensagens);
        EXPECT_EQ(linhas(), QString::fromUtf8(c.linhas));
        EXPECT_EQ(Integracao(), QString::fromUtf8(c.mvinteg));
        t.f->close();
        // Processes pending deferred deletions before the next scenario creates another form.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(CadastroGrupos, GruposCamposVerificacoesEExclusoes)
{
    const QString produtos =
        QStringLiteral("O Grupo 001 - BEBIDAS não poderá ser excluído pois existe(m) Produto(s) utilizando o mesmo.");
    const QString subgrupos = QStringLiteral(
        "O Grupo 002 - LUBRIFICANTES não poderá ser excluído pois existe(m) SubGrupo(s) utilizando o mesmo.");
    // Rows expected when a scenario is refused or only reads, unchanged from the fixture built in
    // the loop.
    const char* base = "001=BEBIDAS/;002=LUBRIFICANTES/X;003=ADITIVOS/";
    // Builds the steps for a deletion: F4, the code typed, then Enter.
    const auto exclui = [](const char* codigo) {
        return [codigo](TelaGrupos& t) {
            t.Tecla(Qt::Key_F4);
            t.Digita(QString::fromLatin1(codigo));
            t.Enter();
        };
    };
    const Caso casos[] = {
        {"inclusao propoe o proximo codigo",
         [](TelaGrupos& t) {
             t.Tecla(Qt::Key_F2);
             EXPECT_EQ(t.Campo("CodGrupo")->text(), QStringLiteral("004"));
             EXPECT_FALSE(t.Lista("CbTipoProduto")->isVisible());
             t.Enter();
             EXPECT_EQ(t.FocoNome(), QStringLiteral("Descricao"));
             t.Digita(QStringLiteral("filtros"));
             t.Clica("BtOk");
             // After OK the form stays in inclusion and proposes the next free code. The
             // description typed as "filtros" is stored as FILTROS.
             EXPECT_EQ(t.Campo("CodGrupo")->text(), QStringLiteral("005"));
         },
         {}, "001=BEBIDAS/;002=LUBRIFICANTES/X;003=ADITIVOS/;004=FILTROS/", "I:004:GRUPROD"},
        {"codigo digitado e completado com zeros",
         [](TelaGrupos& t) {
             t.Tecla(Qt::Key_F2);
             // "7" becomes "007" on Enter: short codes are padded to three digits.
             t.Substitui(QStringLiteral("7"));
             t.Enter();
             EXPECT_EQ(t.Campo("CodGrupo")->text(), QStringLiteral("007"));
             t.Digita(QStringLiteral("PNEUS"));
             t.Enter();
             t.Clica("BtOk");
         },
         {}, "001=BEBIDAS/;002=LUBRIFICANTES/X;003=ADITIVOS/;007=PNEUS/", "I:007:GRUPROD"},
        {"codigo invalido, repetido e descricao em branco",
         [](TelaGrupos& t) {
             t.Tecla(Qt::Key_F2);
             // "A1" is refused as invalid and "1" as the already registered 001, which empties the
             // field. "9" is then accepted, but OK with a blank description writes nothing.
             t.Substitui(QStringLiteral("A1"));
             t.Enter();
             t.Digita(QStringLiteral("1"));
             t.Enter();
             EXPECT_EQ(t.Campo("CodGrupo")->text(), QString());
             t.Digita(QStringLiteral("9"));
             t.Enter();
             t.Clica("BtOk");
         },
         {QStringLiteral("Código inválido!"), QStringLiteral("Código já Cadastrado!"),
          QStringLiteral("Descrição não pode ficar em branco!")},
         base, ""},
        {"alteracao nao toca o tipo",
         [](TelaGrupos& t) {
             t.Tecla(Qt::Key_F3);
             t.Digita(QStringLiteral("2"));
             t.Enter();
             EXPECT_EQ(t.FocoNome(), QStringLiteral("Descricao"));
             EXPECT_FALSE(t.Campo("CodGrupo")->isEnabled());
             // Only the description changes: the stored type X of group 002 stays as it was.
             t.Substitui(QStringLiteral("OLEOS"));
             t.Clica("BtOk");
         },
         {}, "001=BEBIDAS/;002=OLEOS/X;003=ADITIVOS/", "A:002:GRUPROD",
         [](TelaGrupos& t) { EXPECT_EQ(t.f->Opcao, TOpcao::Alteracao); }},
        {"consulta de codigo inexistente",
         [](TelaGrupos& t) {
             t.Tecla(Qt::Key_F5);
             t.Digita(QStringLiteral("9"));
             t.Enter();
         },
         {QStringLiteral("Código não cadastrado!")}, base, ""},
        {"grupo com produtos e subgrupos: produtos", exclui("1"), {produtos}, base, "",
         [](TelaGrupos& t) {
             // After the refusal the form is back at rest: inclusion is offered again and OK is
             // disabled.
             EXPECT_TRUE(t.Bt("BtInc")->isEnabled());
             EXPECT_FALSE(t.Bt("BtOk")->isEnabled());
         }},
        {"grupo so com subgrupos", exclui("2"), {subgrupos}, base, ""},
        {"grupo livre excluido", exclui("3"), {QStringLiteral("Confirma Exclusão?")},
         "001=BEBIDAS/;002=LUBRIFICANTES/X", "E:003:GRUPROD"},
        {"pesquisa pela descricao e exclusao na grade",
         [](TelaGrupos& t) {
             // The grid is ordered by description: ADITIVOS is row 0, BEBIDAS row 1 and
             // LUBRIFICANTES row 2.
             t.Tecla(Qt::Key_F8);
             auto* grade = t.f->findChild<QAbstractItemView*>(QStringLiteral("GridGrupo"));
             ASSERT_TRUE(grade && grade->isVisible());
             EXPECT_EQ(grade->currentIndex().row(), 0); // ADITIVOS first
             t.Digita(QStringLiteral("LU"));
             EXPECT_EQ(grade->currentIndex().row(), 2);
             // Moving with an arrow key clears the typed search text.
             t.Tecla(Qt::Key_Up);
             EXPECT_EQ(t.f->TextoPesquisa, QString());
             t.Digita(QStringLiteral("A"));
             // After "A" the current row is ADITIVOS, so Delete removes group 003 once confirmed,
             // and the grid stays open for another search.
             t.Tecla(Qt::Key_Delete);
             EXPECT_TRUE(grade->isVisible());
             t.Digita(QStringLiteral("L"));
             t.Enter();
             EXPECT_EQ(t.Campo("CodGrupo")->text(), QStringLiteral("002"));
             EXPECT_EQ(t.Campo("Descricao")->text(), QStringLiteral("LUBRIFICANTES"));
         },
         {QStringLiteral("Confirma Exclusão?")}, "001=BEBIDAS/;002=LUBRIFICANTES/X", "E:003:GRUPROD"},
    };
    // In every case group 001 has both subgroup AGUA and product 000001, group 002 has only a
    // subgroup, and group 003 has neither.
    for (const Caso& c : casos) {
        Limpa();
        Grupo(QStringLiteral("001"), QStringLiteral("BEBIDAS"));
        Grupo(QStringLiteral("002"), QStringLiteral("LUBRIFICANTES"), QStringLiteral("X"));
        Grupo(QStringLiteral("003"), QStringLiteral("ADITIVOS"));
        SubGrupo(QStringLiteral("001"), QStringLiteral("001"), QStringLiteral("AGUA"));
        SubGrupo(QStringLiteral("002"), QStringLiteral("001"), QStringLiteral("OLEOS"));
        Produto(QStringLiteral("000001"), QStringLiteral("001"), QStringLiteral("001"));
        Roda<TFCdGrupo>(c, [this] { return Grupos(); });
    }
}

TEST_F(CadastroGrupos, GruposVaziosETipoDaInstalacao)
{
    // On an empty table F3 and F8 each give the "no group" message, which is why it appears twice,
    // while F2 still proposes 001.
    Limpa();
    const Caso vazio = {"vazio",
                        [](TelaGrupos& t) {
                            t.Tecla(Qt::Key_F3);
                            t.Tecla(Qt::Key_F8);
                            t.Tecla(Qt::Key_F2);
                            EXPECT_EQ(t.Campo("CodGrupo")->text(), QStringLiteral("001"));
                        },
                        {QStringLiteral("Não existe nenhum Grupo cadastrado!"),
                         QStringLiteral("Não existe nenhum Grupo cadastrado!")},
                        "",
                        ""};
    Roda<TFCdGrupo>(vazio, [this] { return Grupos(); });

    // The installation name and the company name are set to the same value, and with that the type
    // combo shows on inclusion.
    TFCdGrupo::InstalacaoComTipoProduto() = QStringLiteral("POSTO TIPO");
    LoginContext().NomeEmpresa = QStringLiteral("POSTO TIPO");
    // The type Z is not among the combo's entries, so alteration shows no type and OK is refused
    // until one is chosen.
    Grupo(QStringLiteral("001"), QStringLiteral("BEBIDAS"), QStringLiteral("Z"));
    const Caso tipo = {"tipo de produto",
                       [](TelaGrupos& t) {
                           t.Tecla(Qt::Key_F2);
                           EXPECT_TRUE(t.Lista("CbTipoProduto")->isVisible());
                           t.Enter();
                           t.Digita(QStringLiteral("SERVICOS"));
                           t.Clica("BtOk");
                           // The first OK had no type and was refused. Entry 1 stores S and entry
                           // 0 stores P, as the expected rows show.
                           t.Lista("CbTipoProduto")->setCurrentIndex(1);
                           t.Clica("BtOk");
                           // A group whose type is neither shows none and needs one.
                           t.Tecla(Qt::Key_Escape);
                           t.Tecla(Qt::Key_F3);
                           t.Digita(QStringLiteral("1"));
                           t.Enter();
                           EXPECT_EQ(t.Lista("CbTipoProduto")->currentIndex(), -1);
                           t.Clica("BtOk");
                           t.Lista("CbTipoProduto")->setCurrentIndex(0);
                           t.Clica("BtOk");
                       },
                       {QStringLiteral("O tipo de produto não pode ficar em branco!"),
                        QStringLiteral("O tipo de produto não pode ficar em branco!")},
                       "001=BEBIDAS/P;002=SERVICOS/S",
                       "I:002:GRUPROD;A:001:GRUPROD"};
    Roda<TFCdGrupo>(tipo, [this] { return Grupos(); });
}

TEST_F(CadastroGrupos, SubGruposCamposVerificacoesEExclusoes)
{
    // Group 001 holds subgroups 001 and 007, so the next proposal inside it is 008, while group
    // 005 has none.
    const char* base = "001.001=AGUA;001.007=SUCOS;002.001=OLEOS";
    const Caso casos[] = {
        {"proximo subgrupo do grupo",
         [](TelaGrupos& t) {
             t.Tecla(Qt::Key_F2);
             EXPECT_EQ(t.FocoNome(), QStringLiteral("CodGrupo"));
             t.Digita(QStringLiteral("001"));
             // The group name shows as soon as "001" is typed. A short "5" is only padded and
             // resolved on Enter, as the second case shows.
             EXPECT_EQ(t.Lista("MostraGrupo")->currentText(), QStringLiteral("BEBIDAS"));
             t.Enter();
             EXPECT_EQ(t.FocoNome(), QStringLiteral("CodSubGrupo"));
             EXPECT_EQ(t.Campo("CodSubGrupo")->text(), QStringLiteral("008"));
             t.Enter();
             t.Digita(QStringLiteral("refri"));
             t.Clica("BtOk");
             // After a saved inclusion the fields are cleared and focus goes back to the group
             // code for the next entry.
             EXPECT_EQ(t.Campo("CodGrupo")->text(), QString());
             EXPECT_EQ(t.FocoNome(), QStringLiteral("CodGrupo"));
         },
         {}, "001.001=AGUA;001.007=SUCOS;001.008=REFRI;002.001=OLEOS", ""},
        {"grupo sem subgrupos comeca em 001 e codigo curto",
         [](TelaGrupos& t) {
             t.Tecla(Qt::Key_F2);
             t.Digita(QStringLiteral("5"));
             EXPECT_EQ(t.Lista("MostraGrupo")->currentText(), QString());
             t.Enter();
             EXPECT_EQ(t.Campo("CodGrupo")->text(), QStringLiteral("005"));
             EXPECT_EQ(t.Lista("MostraGrupo")->currentText(), QStringLiteral("FILTROS"));
             EXPECT_EQ(t.Campo("CodSubGrupo")->text(), QStringLiteral("001"));
         },
         {}, base, ""},
        {"grupo inexistente",
         [](TelaGrupos& t) {
             t.Tecla(Qt::Key_F2);
             t.Digita(QStringLiteral("9"));
             t.Enter();
             EXPECT_EQ(t.Campo("CodGrupo")->text(), QString());
             EXPECT_EQ(t.FocoNome(), QStringLiteral("CodGrupo"));
         },
         {QStringLiteral("Código de grupo não cadastrado !")}, base, ""},
        {"subgrupo repetido e grupo em branco no ok",
         [](TelaGrupos& t) {
             t.Tecla(Qt::Key_F2);
             t.Digita(QStringLiteral("1"));
             t.Enter();
             // Subgroup 001 already exists in group 001, so the code is cleared. The blank group
             // is then caught by OK.
             t.Substitui(QStringLiteral("1"));
             t.Enter();
             EXPECT_EQ(t.Campo("CodSubGrupo")->text(), QString());
             t.Campo("CodGrupo")->clear();
             t.Campo("CodSubGrupo")->setText(QStringLiteral("002"));
             t.Campo("Descricao")->setText(QStringLiteral("X"));
             t.Clica("BtOk");
         },
         {QStringLiteral("Código de sub-grupo já cadastrado !"),
          QStringLiteral("Código do grupo não pode ficar em branco !")},
         base, ""},
        {"alteracao com codigo curto e codigo nao numerico",
         [](TelaGrupos& t) {
             t.Tecla(Qt::Key_F3);
             t.Digita(QStringLiteral("1"));
             t.Enter();
             // "A1" is not found and is cleared. "7" is padded to 007 (SUCOS), after which the
             // group fields are locked and only the description is edited.
             t.Digita(QStringLiteral("A1"));
             t.Enter();
             EXPECT_EQ(t.Campo("CodSubGrupo")->text(), QString());
             t.Digita(QStringLiteral("7"));
             t.Enter();
             EXPECT_EQ(t.Campo("CodSubGrupo")->text(), QStringLiteral("007"));
             EXPECT_FALSE(t.Campo("CodGrupo")->isEnabled());
             EXPECT_FALSE(t.Lista("MostraGrupo")->isEnabled());
             EXPECT_EQ(t.FocoNome(), QStringLiteral("Descricao"));
             t.Substitui(QStringLiteral("nectar"));
             t.Clica("BtOk");
         },
         {QStringLiteral("Código de sub-grupo não cadastrado !")}, "001.001=AGUA;001.007=NECTAR;002.001=OLEOS", ""},
        {"subgrupo em uso",
         [](TelaGrupos& t) {
             // Subgroup 001.001 is used by product 000001, so deletion is refused and the form
             // returns to rest.
             t.Tecla(Qt::Key_F4);
             t.Digita(QStringLiteral("1"));
             t.Enter();
             t.Digita(QStringLiteral("1"));
             t.Enter();
         },
         {QStringLiteral("O SubGrupo 001 - AGUA não poderá ser excluído pois existe(m) Produto(s) utilizando o mesmo.")},
         base, "", [](TelaGrupos& t) { EXPECT_EQ(t.f->Opcao, TOpcao::Nenhuma); }},
        {"subgrupo livre excluido",
         [](TelaGrupos& t) {
             t.Tecla(Qt::Key_F4);
             t.Digita(QStringLiteral("2"));
             t.Enter();
             t.Digita(QStringLiteral("1"));
             t.Enter();
         },
         {QStringLiteral("Confirma Exclusão?")}, "001.001=AGUA;001.007=SUCOS", ""},
        {"pesquisa em ordem de chave",
         [](TelaGrupos& t) {
             t.Tecla(Qt::Key_F8);
             auto* grade = t.f->findChild<QAbstractItemView*>(QStringLiteral("GridSubGrupo"));
             ASSERT_TRUE(grade && grade->isVisible());
             // The grid is in key order (001.001, 001.007, 002.001), so two steps down from row 0
             // reach OLEOS of group 002, opened as a consultation.
             t.Tecla(Qt::Key_Down);
             t.Tecla(Qt::Key_Down);
             t.Enter();
             EXPECT_EQ(t.Campo("CodGrupo")->text(), QStringLiteral("002"));
             EXPECT_EQ(t.Lista("MostraGrupo")->currentText(), QStringLiteral("LUBRIFICANTES"));
             EXPECT_EQ(t.f->Opcao, TOpcao::Consulta);
         },
         {}, base, ""},
    };
    for (const Caso& c : casos) {
        Limpa();
        Grupo(QStringLiteral("001"), QStringLiteral("BEBIDAS"));
        Grupo(QStringLiteral("002"), QStringLiteral("LUBRIFICANTES"));
        Grupo(QStringLiteral("005"), QStringLiteral("FILTROS"));
        SubGrupo(QStringLiteral("001"), QStringLiteral("001"), QStringLiteral("AGUA"));
        SubGrupo(QStringLiteral("001"), QStringLiteral("007"), QStringLiteral("SUCOS"));
        SubGrupo(QStringLiteral("002"), QStringLiteral("001"), QStringLiteral("OLEOS"));
        Produto(QStringLiteral("000001"), QStringLiteral("001"), QStringLiteral("001"));
        // The integration rows of subgroups are checked by their key below.
        LoginContext().UsarInteg = false;
        Roda<TFCdProSG>(c, [this] { return SubGrupos(); });
    }
}

TEST_F(CadastroGrupos, SubGrupoChaveDeIntegracao)
{
    Limpa();
    Grupo(QStringLiteral("001"), QStringLiteral("BEBIDAS"));
    SubGrupo(QStringLiteral("001"), QStringLiteral("004"), QStringLiteral("AGUA"));
    auto* f = new TFCdProSG;
    // Positions the form's table on the only subgroup, whose key is then given as group and
    // subgroup, each followed by ';'.
    f->Tabela().First();
    EXPECT_EQ(f->ChaveIntegracao(), QStringLiteral("001;004;"));
    EXPECT_EQ(f->NomeIntegracao, QStringLiteral("SubGrup"));
    f->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(CadastroGrupos, SubGruposVaziosECodigoNaoNumerico)
{
    Limpa();
    // With no group at all, inclusion is refused with a message.
    const Caso semGrupos = {"sem grupos", [](TelaGrupos& t) { t.Tecla(Qt::Key_F2); },
                            {QStringLiteral("Não existem grupos cadastrados !")}, "", ""};
    Roda<TFCdProSG>(semGrupos, [this] { return SubGrupos(); });
    Grupo(QStringLiteral("001"), QStringLiteral("BEBIDAS"));
    const Caso semSub = {"sem subgrupos",
                         [](TelaGrupos& t) {
                             // With a group but no subgroup, alteration is refused and the form
                             // stays at rest. Inclusion still starts, because a group exists.
                             t.Tecla(Qt::Key_F3);
                             EXPECT_EQ(t.f->Opcao, TOpcao::Nenhuma);
                             t.Tecla(Qt::Key_F2);
                             EXPECT_EQ(t.f->Opcao, TOpcao::Inclusao);
                         },
                         {QStringLiteral("Não existem sub-grupos cadastrados !")}, "", ""};
    Roda<TFCdProSG>(semSub, [this] { return SubGrupos(); });
    // When the highest subgroup code is not numeric, no code is proposed: the field stays empty
    // with focus on it.
    SubGrupo(QStringLiteral("001"), QStringLiteral("A1"), QStringLiteral("TESTE"));
    const Caso naoNumerico = {"maior codigo nao numerico",
                              [](TelaGrupos& t) {
                                  t.Tecla(Qt::Key_F2);
                                  t.Digita(QStringLiteral("1"));
                                  t.Enter();
                                  EXPECT_EQ(t.FocoNome(), QStringLiteral("CodSubGrupo"));
                                  EXPECT_EQ(t.Campo("CodSubGrupo")->text(), QString());
                              },
                              {}, "001.A1=TESTE", ""};
    Roda<TFCdProSG>(naoNumerico, [this] { return SubGrupos(); });
}

TEST_F(CadastroGrupos, Listagens)
{
    Limpa();
    Grupo(QStringLiteral("001"), QStringLiteral("BEBIDAS"));
    Grupo(QStringLiteral("002"), QStringLiteral("LUBRIFICANTES"));
    SubGrupo(QStringLiteral("001"), QStringLiteral("001"), QStringLiteral("AGUA"));
    SubGrupo(QStringLiteral("001"), QStringLiteral("002"), QStringLiteral("SUCOS"));
    SubGrupo(QStringLiteral("002"), QStringLiteral("001"), QStringLiteral("OLEOS"));
    {
        auto* f = new TFCdGrupo;
        TEscritorTesteGrupos e;
        f->PGeraImpressao(e);
        // The group listing prints code and description at columns 0 and 50 of a 77-wide page.
        EXPECT_EQ(e.cabecalho, QStringLiteral("Relatorio Grupo de produto|Codigo,000;Descricao,050|77"));
        EXPECT_EQ(e.linhas, (QStringList{"0:001|50:BEBIDAS", "0:002|50:LUBRIFICANTES", "<fim>"}));
        f->close();
    }
    {
        auto* f = new TFCdProSG;
        TEscritorTesteGrupos e;
        f->PGeraImpressao(e);
        EXPECT_EQ(e.cabecalho,
                  QStringLiteral("Relatorio Sub-Grupos|Codigo,000;Grupo,013;Sub-Grupo,035;Descrição,058|90"));
        // The group code and name print only on the first line of each group. The following
        // subgroups of the same group carry only columns 38 and 58.
        EXPECT_EQ(e.linhas, (QStringList{"0:001|13:BEBIDAS|38:001|58:AGUA", "38:002|58:SUCOS",
                                         "0:002|13:LUBRIFICANTES|38:001|58:OLEOS", "<fim>"}));
        f->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // registerProductsForms must register both forms by their class names.
    FormRegistry registro;
    registerProductsForms(registro);
    EXPECT_TRUE(registro.Existe(QStringLiteral("TFCdGrupo")));
    EXPECT_TRUE(registro.Existe(QStringLiteral("TFCdProSG")));
}

TEST_F(CadastroGrupos, SubGruposAtivacaoVoltaAoOcioso)
{
    Limpa();
    Grupo(QStringLiteral("001"), QStringLiteral("BEBIDAS"));
    TGravadorMensagens gravador;
    QMdiArea area;
    area.resize(800, 600);
    area.show();
    TelaGrupos t;
    t.f = new TFCdProSG;
    QMdiSubWindow* janela = area.addSubWindow(t.f);
    janela->show();
    // A second subwindow lets the subgroup window lose activation and then get it back.
    QMdiSubWindow* outra = area.addSubWindow(new QWidget);
    outra->show();
    area.setActiveSubWindow(janela);
    t.Tecla(Qt::Key_F2);
    t.Digita(QStringLiteral("001"));
    EXPECT_EQ(t.f->Opcao, TOpcao::Inclusao);
    area.setActiveSubWindow(outra);
    area.setActiveSubWindow(janela);
    // The subgroup screen abandons the operation when it comes back.
    EXPECT_EQ(t.f->Opcao, TOpcao::Nenhuma);
    EXPECT_EQ(t.Campo("CodGrupo")->text(), QString());
    EXPECT_FALSE(t.Campo("CodGrupo")->isEnabled());
    EXPECT_TRUE(gravador.Textos().isEmpty());
    area.closeAllSubWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
