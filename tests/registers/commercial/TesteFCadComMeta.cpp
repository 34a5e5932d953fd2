// The commission tables by goal driven as a user drives them: bands typed
// and added, the refusals at OK and an alteration from the consultation.
#include "CadastroTeste.h"

#include "core/Mensagens.h"
#include "registers/commercial/FCadComMeta.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QTableWidget>

namespace {

using TelaFCadComMeta = TTelaTeste<TFCadComMeta>;

// All tests act on salesperson 0001, named JOAO, with goals 1 to 4 stored, goal i having a maximum
// of 1000 times i.
class CadastroComissaoMeta : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        for (int i = 1; i <= 4; ++i)
            Executa(QStringLiteral("insert into META (CODMETA, VALORMAX) values (:P1, :P2)"), {i, 1000.0 * i});
    }
    // "table:padrao:validade" of the salesperson 0001.
    QString Tabelas()
    {
        // An entry without a validity shows '-' in its place: a default table numbered 6 reads
        // 6:1:-.
        return Valor(QStringLiteral("select list(S, ';') from (select CODIGOCOMISSAO || ':' || PADRAO || ':' || "
                                    "coalesce(DATAVALIDADE, '-') as S from METAVENDEDOR where CODVENDEDOR = '0001' "
                                    "order by CODIGOCOMISSAO)"))
            .toString();
    }
    QString Faixas()
    {
        // Lists the bands of every salesperson as salesperson/table:goal=percent, so the bands of
        // 0002 show whether an edit of 0001 reached them.
        return Valor(QStringLiteral("select list(S, ';') from (select CODVENDEDOR || '/' || CODIGOCOMISSAO || ':' || CODMETA "
                                    "|| '=' || cast(COMISSAO as varchar(10)) as S from METACOMISSAO "
                                    "order by CODVENDEDOR, CODIGOCOMISSAO, CODMETA)"))
            .toString();
    }
    void Abre(TelaFCadComMeta& t)
    {
        t.f = new TFCadComMeta({QStringLiteral("0001"), QStringLiteral("JOAO")});
        t.f->show();
    }
    // One band is typed and added with btIncComis; refusals of the goal or percentage come as
    // messages at that click.
    static void Faixa(TelaFCadComMeta& t, const QString& meta, const QString& comissao)
    {
        t.Preenche("edtMeta", meta);
        t.Preenche("Comissao", comissao);
        t.Clica("btIncComis");
    }
    // Unticked, the table is stored as a monthly one (padrao 0) with the month typed; left ticked,
    // it is the default table (padrao 1) with no validity.
    static void Desmarca(TelaFCadComMeta& t)
    {
        auto* caixa = t.f->findChild<QCheckBox*>(QStringLiteral("chbComisPadrao"));
        QTest::mouseClick(caixa, Qt::LeftButton, {}, QPoint(8, caixa->height() / 2));
    }
};

TEST_F(CadastroComissaoMeta, InclusaoERecusas)
{
    // Another salesperson's table with the same number stays apart.
    Executa(QStringLiteral("insert into METAVENDEDOR (CODIGOCOMISSAO, CODVENDEDOR, PADRAO) values (1, '0002', '1')"));
    // Table 5 of 0001, with a month, is kept through every case, so a new table is numbered 6 and
    // the month 042026 is refused as a repeat.
    Executa(QStringLiteral("insert into METAVENDEDOR (CODIGOCOMISSAO, CODVENDEDOR, PADRAO, DATAVALIDADE) "
                           "values (5, '0001', '0', '2026-04-01')"));
    const struct {
        const char* nome;
        // The month is typed as six digits, month then year, and stored as the first day of that
        // month.
        const char* mes; // empty: the default table
        // In "2=3,5" the goal is 2 and the percentage 3,5; a percentage of 100 is accepted and
        // 100,01 refused.
        QStringList faixas; // "meta=comissao"
        QStringList mensagens;
        const char* tabelas;
    } casos[] = {
        {"padrao", "", {"2=3,5", "1=100"}, {QStringLiteral("Cadastro realizado com sucesso.")}, "5:0:2026-04-01;6:1:-"},
        {"mensal", "032026", {"1=2"}, {QStringLiteral("Cadastro realizado com sucesso.")}, "5:0:2026-04-01;6:0:2026-03-01"},
        {"mes repetido", "042026", {"1=2"}, {QStringLiteral("Já existe comissão cadastrada para a validade informada.")}, "5:0:2026-04-01"},
        {"mes 13", "132026", {"1=2"}, {QStringLiteral("Data de validade inválida.")}, "5:0:2026-04-01"},
        {"sem faixas", "052026", {}, {QStringLiteral("Comissão deve ter ao menos uma meta cadastrada.")}, "5:0:2026-04-01"},
        {"acima de 100", "052026", {"1=100,01"},
         {QStringLiteral("Comissão não pode ser maior que 100%."), QStringLiteral("Comissão deve ter ao menos uma meta cadastrada.")},
         "5:0:2026-04-01"},
        {"meta repetida", "052026", {"1=1", "1=2"},
         {QStringLiteral("A meta 1 já foi informada para essa comissão."), QStringLiteral("Cadastro realizado com sucesso.")},
         "5:0:2026-04-01;6:0:2026-05-01"},
        // The minus key is ignored in the percentage.
        {"sinal de menos ignorado", "062026", {"1=-2"}, {QStringLiteral("Cadastro realizado com sucesso.")},
         "5:0:2026-04-01;6:0:2026-06-01"},
        {"meta inexistente", "", {"9=1"},
         {QStringLiteral("Código não cadastrado."), QStringLiteral("Comissão deve ter ao menos uma meta cadastrada.")},
         "5:0:2026-04-01"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Executa(QStringLiteral("delete from METACOMISSAO"));
        // Only the bands and the tables of 0001 other than 5 are removed, so table 5 and the table
        // of 0002 survive every case.
        Executa(QStringLiteral("delete from METAVENDEDOR where CODVENDEDOR = '0001' and CODIGOCOMISSAO <> 5"));
        TGravadorMensagens mensagens;
        TelaFCadComMeta t;
        Abre(t);
        t.Tecla(Qt::Key_F2);
        EXPECT_EQ(t.FocoNome(), QStringLiteral("MesValidade"));
        // An empty month keeps the default box ticked.
        if (*c.mes) {
            Desmarca(t);
            t.Preenche("MesValidade", QString::fromLatin1(c.mes));
        }
        for (const QString& f : c.faixas)
            Faixa(t, f.section(QLatin1Char('='), 0, 0), f.section(QLatin1Char('='), 1, 1));
        t.Clica("BtOk");
        EXPECT_EQ(mensagens.Textos(), c.mensagens);
        // Both lists are sorted before they are compared, so the result does not depend on the
        // order in which list() joins the rows.
        QStringList esperadas = QString::fromLatin1(c.tabelas).split(QLatin1Char(';'));
        QStringList gravadas = Tabelas().split(QLatin1Char(';'));
        std::sort(esperadas.begin(), esperadas.end());
        std::sort(gravadas.begin(), gravadas.end());
        EXPECT_EQ(gravadas, esperadas);
        t.f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The table of 0002 numbered 1 is still the only one of that salesperson: storing for 0001
    // never touched it.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from METAVENDEDOR where CODVENDEDOR = '0002'")).toInt(), 1);
}

TEST_F(CadastroComissaoMeta, SegundaPadraoERecusada)
{
    // 0001 already has a default table, so a second default is refused at OK and nothing new is
    // stored.
    Executa(QStringLiteral("insert into METAVENDEDOR (CODIGOCOMISSAO, CODVENDEDOR, PADRAO) values (1, '0001', '1')"));
    TGravadorMensagens mensagens;
    TelaFCadComMeta t;
    Abre(t);
    t.Tecla(Qt::Key_F2);
    Faixa(t, QStringLiteral("1"), QStringLiteral("5"));
    t.Clica("BtOk");
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Já existe uma comissão padrão cadastrada.")});
    EXPECT_EQ(Tabelas(), QStringLiteral("1:1:-"));
    t.f->close();
}

TEST_F(CadastroComissaoMeta, AlteracaoPelaConsultaComCliqueNoOk)
{
    Executa(QStringLiteral("insert into METAVENDEDOR (CODIGOCOMISSAO, CODVENDEDOR, PADRAO, DATAVALIDADE) "
                           "values (1, '0001', '0', '2026-05-01')"));
    Executa(QStringLiteral("insert into METAVENDEDOR (CODIGOCOMISSAO, CODVENDEDOR, PADRAO, DATAVALIDADE) "
                           "values (2, '0001', '0', '2026-06-01')"));
    Executa(QStringLiteral("insert into METAVENDEDOR (CODIGOCOMISSAO, CODVENDEDOR, PADRAO) values (1, '0002', '1')"));
    // Table 1 of both salespeople gets bands for goals 1 to 3, each with a percentage equal to its
    // goal.
    for (const char* v : {"0001", "0002"})
        for (int m = 1; m <= 3; ++m)
            Executa(QStringLiteral("insert into METACOMISSAO (CODIGOCOMISSAO, CODVENDEDOR, CODMETA, COMISSAO) "
                                   "values (1, :P1, :P2, :P3)"),
                    {QString::fromLatin1(v), m, m * 1.0});
    TGravadorMensagens mensagens;
    // Three Yes answers: the two band deletions and the later deletion of the table.
    mensagens.respostas = {true, true, true};
    TelaFCadComMeta t;
    Abre(t);
    t.Tecla(Qt::Key_F5);
    // The consultation by the month 052026 loads table 1 of 0001 with its three bands.
    t.Digita(QStringLiteral("052026"));
    t.Enter();
    EXPECT_EQ(t.f->TabelaCarregada(), 1);
    EXPECT_EQ(t.f->findChild<QTableWidget*>(QStringLiteral("dbgComissao"))->rowCount(), 3);
    t.Clica("BtAlt");
    // The band of goal 3 (third row) goes; goal 2 changes; goal 4 comes.
    auto* grade = t.f->findChild<QTableWidget*>(QStringLiteral("dbgComissao"));
    grade->setFocus();
    // Delete on the third row removes the band of goal 3, then on the second row the band of goal
    // 2, each after a confirmation; goal 2 is then added again with 9.
    grade->setCurrentCell(2, 0);
    QTest::keyClick(grade, Qt::Key_Delete);
    grade->setCurrentCell(1, 0);
    QTest::keyClick(grade, Qt::Key_Delete);
    Faixa(t, QStringLiteral("2"), QStringLiteral("9"));
    Faixa(t, QStringLiteral("4"), QStringLiteral("4"));
    // The month of another table, confirmed by a mouse click on OK.
    t.Preenche("MesValidade", QStringLiteral("062026"));
    // 062026 belongs to table 2, so OK is refused and nothing is written: the band edits stay on
    // screen until a store succeeds.
    t.Clica("BtOk");
    EXPECT_EQ(mensagens.Textos(),
              (QStringList{QStringLiteral("Confirma exclusão da meta?"), QStringLiteral("Confirma exclusão da meta?"),
                           QStringLiteral("Já existe comissão cadastrada para a validade informada.")}));
    EXPECT_EQ(Faixas(), QStringLiteral("0001/1:1=1.00;0001/1:2=2.00;0001/1:3=3.00;0002/1:1=1.00;0002/1:2=2.00;0002/1:3=3.00"));
    mensagens.registros.clear();
    t.Preenche("MesValidade", QStringLiteral("072026"));
    // With a month no table holds, OK writes the bands and moves the validity of table 1 to that
    // month; the bands of 0002 are unchanged.
    t.Clica("BtOk");
    EXPECT_TRUE(mensagens.Textos().isEmpty()) << mensagens.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Faixas(), QStringLiteral("0001/1:1=1.00;0001/1:2=9.00;0001/1:4=4.00;0002/1:1=1.00;0002/1:2=2.00;0002/1:3=3.00"));
    EXPECT_EQ(Tabelas(), QStringLiteral("1:0:2026-07-01;2:0:2026-06-01"));
    // The altered table stays on screen with no option.
    EXPECT_TRUE(t.f->Opcao.Ociosa());
    EXPECT_EQ(t.f->TabelaCarregada(), 1);
    // Deleting it asks about the month's table and removes its bands.
    t.Clica("BtExc");
    EXPECT_EQ(mensagens.Textos().last(), QStringLiteral("Confirma a exclusão?"));
    EXPECT_EQ(Tabelas(), QStringLiteral("2:0:2026-06-01"));
    EXPECT_EQ(Faixas(), QStringLiteral("0002/1:1=1.00;0002/1:2=2.00;0002/1:3=3.00"));
    t.f->close();
}

TEST_F(CadastroComissaoMeta, IncluirMetaAbreOCadastroDeMetasELeDeNovo)
{
    TGravadorMensagens mensagens;
    // A goal stored while the goal register is open is in the list after it.
    mensagens.aoAbrirDialogo = [this](QDialog* d) {
        Executa(QStringLiteral("insert into META (CODMETA, VALORMAX) values (5, 9000)"));
        d->reject();
    };
    TelaFCadComMeta t;
    Abre(t);
    t.Tecla(Qt::Key_F2);
    t.Clica("BtIncluiMeta");
    // The dialog opened by BtIncluiMeta is FCadMeta.
    EXPECT_EQ(mensagens.dialogos, QStringList{QStringLiteral("FCadMeta")});
    Faixa(t, QStringLiteral("5"), QStringLiteral("1"));
    t.Clica("BtOk");
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Cadastro realizado com sucesso.")});
    EXPECT_EQ(Faixas(), QStringLiteral("0001/1:5=1.00"));
    t.f->close();
}

} // namespace
