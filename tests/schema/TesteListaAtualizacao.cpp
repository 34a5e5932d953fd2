// The update run: the list, the skipping and recording in SCRIPTS, the
// step guard, the headless run, and the updater window.
#include "AtualizadorTeste.h"

#include "core/db/DataSetModel.h"
#include "schema/FrmAtualizaBD.h"
#include "schema/SubstituiPasso.h"

#include <QAbstractItemModel>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QtTest/QTest>

namespace {

const QString MsgBaseAusente = "Existem atualizações anteriores para serem rodadas. Entre em contato com o suporte";
const QString ContaScripts = "select count(*) from SCRIPTS";
const QString ScriptBase = "ATUALIZANDO BANCO 9.03A";

// Steps of this system's run that have a body, in list order.
QList<TPassoAtualizacao> PassosComCorpo()
{
    QList<TPassoAtualizacao> r;
    for (const TPassoAtualizacao& p : ListaPassosAtualizacao())
        if ((!p.sistema || CodigoSistemaAtualizacao() == QLatin1String(p.sistema)) && CorpoDoPasso(QString::fromUtf8(p.nome)))
            r.append(p);
    return r;
}

// What SCRIPTS holds after a full run on a new database: the base row and
// the recording steps that have a body (each name once).
QStringList ScriptsEsperados()
{
    QStringList r{ScriptBase};
    for (const TPassoAtualizacao& p : PassosComCorpo())
        if (p.grava && !r.contains(QString::fromUtf8(p.nome)))
            r << QString::fromUtf8(p.nome);
    // The report-table step records its seeding sub-steps too.
    if (r.contains(QStringLiteral("ATUALIZANDO TABELAS RELATORIOS")))
        r << PassosSementesRelatorios();
    r.sort();
    return r;
}

// Steps that run on every update: the ones with a body that never record.
QStringList SempreExecutados()
{
    QStringList r;
    for (const TPassoAtualizacao& p : PassosComCorpo())
        if (!p.grava)
            r << QString::fromUtf8(p.nome);
    return r;
}

} // namespace

class ListaAtualizacao : public AtualizadorTeste
{
};

TEST_F(ListaAtualizacao, Tabela)
{
    const auto& lista = ListaPassosAtualizacao();
    ASSERT_EQ(lista.size(), 98u);
    EXPECT_STREQ(lista.front().nome, "ATUALIZANDO ECF 9.11c");
    EXPECT_STREQ(lista[96].nome, "ATUALIZANDO DATA E SERIE DE NF-E  INUT.");
    EXPECT_STREQ(lista[22].nome, lista[38].nome);
    QStringList naoGravados, condicionais;
    for (const TPassoAtualizacao& p : lista) {
        if (!p.grava)
            naoGravados << p.nome;
        if (p.sistema)
            condicionais << QString::fromUtf8(p.nome) + "/" + p.sistema;
    }
    EXPECT_EQ(naoGravados, QStringList({"ATUALIZANDO ECF 14.01", "ATUALIZANDO COMPRAS 14.07", "ATUALIZANDO RUZIR 14.09",
                                        "ATUALIZANDO GERACAO ARQUIVO MORTO 1.0", "ATUALIZANDO VENDAS II 08.04",
                                        "ATUALIZANDO BANCO 15.04"}));
    EXPECT_EQ(condicionais, QStringList({"ATUALIZANDO PEDIDOCS/PED", "ATUALIZANDO PEDIDOCS 10.11a/PED",
                                         "ATUALIZANDO PEDIDOCS 14.07a/PED", "ATUALIZANDO GERACAO ARQUIVO MORTO 1.0/EDA",
                                         "ATUALIZANDO TARE/ROI/TARE", "ATUALIZANDO CALLCENTER11.04dc/SCC"}));
    EXPECT_EQ(CodigoSistemaAtualizacao(), "ZUZ");
}

TEST_F(ListaAtualizacao, BaseAtualizadaRodaSoOsQueNuncaGravam)
{
    // The template was created through the list: every recorded step is there.
    const int antes = Conta(ContaScripts);
    EXPECT_EQ(antes, ScriptsEsperados().size());
    EXPECT_TRUE(atu->PExecutaScripts());
    EXPECT_EQ(atu->PassosExecutados(), SempreExecutados());
    EXPECT_TRUE(Erros().isEmpty());
    EXPECT_TRUE(mensagens.registros.isEmpty());
    EXPECT_EQ(Conta(ContaScripts), antes);
    EXPECT_TRUE(ExecutaAtualizacaoHeadless(ZeZidivud.get()).isEmpty());
}

TEST_F(ListaAtualizacao, BaseNovaRegistraSoOsPassosComCorpo)
{
    // The template went through the creation path: the base row and the
    // steps that have a body; a step without one stays pending.
    TQueryBdeDbExpress q(ZeZidivud.get());
    q.SQL().SetText("select SCRIPT from SCRIPTS order by SCRIPT");
    q.Open();
    QStringList gravados;
    for (; !q.Eof(); q.Next())
        gravados << q.FieldByName("SCRIPT").AsString();
    gravados.sort();
    EXPECT_EQ(gravados, ScriptsEsperados());
    for (const TPassoAtualizacao& p : ListaPassosAtualizacao())
        if (!CorpoDoPasso(QString::fromUtf8(p.nome)))
            EXPECT_FALSE(gravados.contains(QString::fromUtf8(p.nome))) << p.nome;
}

TEST_F(ListaAtualizacao, PassosAusentesRodamEGravamUmaVez)
{
    // Keep the base row only (and the seeding sub-steps of the report
    // tables, whose rows are data inserted once); a name in another case or
    // spacing is not a step.
    Dml("delete from SCRIPTS where SCRIPT <> 'ATUALIZANDO BANCO 9.03A' and SCRIPT not starting with 'PREENCHENDO TABELA '");
    Dml("insert into SCRIPTS values ('Atualizando Banco 14.12')");
    Dml("insert into SCRIPTS values ('ATUALIZANDO DATA E SERIE DE NF-E INUT.')");
    EXPECT_TRUE(atu->PExecutaScripts());
    QStringList esperados; // a repeated recording name runs once
    for (const TPassoAtualizacao& p : PassosComCorpo())
        if (!p.grava || !esperados.contains(QString::fromUtf8(p.nome)))
            esperados << QString::fromUtf8(p.nome);
    EXPECT_EQ(atu->PassosExecutados(), esperados);
    EXPECT_FALSE(atu->PassosExecutados().contains("ATUALIZANDO PEDIDOCS"));
    EXPECT_EQ(Conta(ContaScripts), ScriptsEsperados().size() + 2);
    EXPECT_EQ(Conta("select count(*) from SCRIPTS where SCRIPT = :S", {"ATUALIZANDO BANCO 15.04"}), 0);
    EXPECT_EQ(Conta("select count(*) from SCRIPTS where SCRIPT = :S", {"ATUALIZANDO GERACAO ARQUIVO MORTO 1.0"}), 0);
    EXPECT_TRUE(Erros().isEmpty());
    // A second run records nothing more.
    TAtualizaBaseDados outra(ZeZidivud.get(), &tabErro);
    EXPECT_TRUE(outra.PExecutaScripts());
    EXPECT_EQ(outra.PassosExecutados(), SempreExecutados());
    EXPECT_EQ(Conta(ContaScripts), ScriptsEsperados().size() + 2);
}

TEST_F(ListaAtualizacao, SemPassoBaseNadaRoda)
{
    Dml("delete from SCRIPTS where SCRIPT = 'ATUALIZANDO BANCO 9.03A'");
    const int antes = Conta(ContaScripts);
    EXPECT_FALSE(atu->PExecutaScripts());
    EXPECT_TRUE(atu->PassosExecutados().isEmpty());
    EXPECT_EQ(Conta(ContaScripts), antes);
    ASSERT_EQ(mensagens.registros.size(), 1);
    EXPECT_EQ(mensagens.registros[0].tipo, TTipoMensagem::Aviso);
    EXPECT_EQ(mensagens.registros[0].texto, MsgBaseAusente);
    // Headless, the refusal is an error of the run.
    EXPECT_EQ(ExecutaAtualizacaoHeadless(ZeZidivud.get()), QStringList{MsgBaseAusente});
}

TEST_F(ListaAtualizacao, PassoComFalhaSegueEGrava)
{
    const QString gravado = "select count(*) from SCRIPTS where SCRIPT = :S";
    // A column addition that fails: one log row, and the step is recorded.
    atu->PExecutaPasso("PASSO COM FALHA", true, [](TAtualizaBaseDados& a) {
        a.fbAtualizaEstruturaCampo("PARATLM", "NOVA", "VARCHAR10", "LIXO", "");
        a.fbAtualizaEstruturaCampo("PARATLM", "NOVA2", "VARCHAR10", "", "");
    });
    ASSERT_EQ(Erros().size(), 1);
    EXPECT_EQ(Erros()[0].first, "fbAtualizaEstruturaCampo TAB:PARATLM CAMP:NOVA");
    EXPECT_TRUE(atu->fbExisteObjeto("NOVA2", "PARATLM", toCampo));
    EXPECT_EQ(Conta(gravado, {"PASSO COM FALHA"}), 1);
    // An exception escaping the body fails the step: it is logged under the
    // step's name, what the step wrote since its last commit is rolled back,
    // and the step is not recorded, so that the next run tries it again.
    EXPECT_NO_THROW(atu->PExecutaPasso("PASSO QUE LEVANTA", true, [this](TAtualizaBaseDados&) {
        Dml("insert into SCRIPTS values ('MEIO FEITO')");
        throw Exception("conexão perdida");
    }));
    EXPECT_EQ(Conta(gravado, {"PASSO QUE LEVANTA"}), 0);
    EXPECT_EQ(Conta(gravado, {"MEIO FEITO"}), 0);
    ASSERT_EQ(Erros().size(), 2);
    EXPECT_EQ(Erros()[1].first, "PASSO QUE LEVANTA");
    EXPECT_EQ(Erros()[1].second, "Exceção: conexão perdida");
    atu->PExecutaPasso("PASSO SEM REGISTRO", false, [](TAtualizaBaseDados&) {});
    EXPECT_EQ(Conta(gravado, {"PASSO SEM REGISTRO"}), 0);
    // A step whose body is not written yet is never recorded.
    atu->PExecutaPasso("PASSO SEM CORPO", true, {});
    EXPECT_EQ(Conta(gravado, {"PASSO SEM CORPO"}), 0);
    EXPECT_FALSE(ZeZidivud->InTransaction());
    EXPECT_EQ(Erros().size(), 2);
}

namespace {
// Puts a body in a step's place for one test.
struct TCorpoSubstituto {
    QString nome;
    TCorpoSubstituto(const QString& n, TCorpoPasso corpo) : nome(n) { SubstituiCorpoDoPasso(nome, std::move(corpo)); }
    ~TCorpoSubstituto() { SubstituiCorpoDoPasso(nome, {}); }
};
} // namespace

TEST_F(ListaAtualizacao, PassoQueFalhaParaARodadaEFicaPendente)
{
    const QString passo = "ATUALIZANDO BANCO 14.02";
    const QString gravado = "select count(*) from SCRIPTS where SCRIPT = :S";
    const QString motivo = "Erro na atualização do banco de dados\nMotivo: ATUALIZANDO BANCO 14.02: "
                           "lock conflict on no wait transaction";
    Dml("delete from SCRIPTS where SCRIPT = :S", {passo});
    {
        TCorpoSubstituto substituto(passo, [this](TAtualizaBaseDados&) {
            Dml("insert into SCRIPTS values ('MEIO FEITO')");
            throw Exception("lock conflict on no wait transaction");
        });
        EXPECT_FALSE(atu->PExecutaScripts());
        // The run ends at the failed step: the later ones do not run.
        ASSERT_FALSE(atu->PassosExecutados().isEmpty());
        EXPECT_EQ(atu->PassosExecutados().last(), passo);
        EXPECT_EQ(atu->Motivo(), motivo);
        EXPECT_EQ(mensagens.Textos(), QStringList{motivo});
        ASSERT_EQ(Erros().size(), 1);
        EXPECT_EQ(Erros()[0].first, passo);
        EXPECT_EQ(Erros()[0].second, "Exceção: lock conflict on no wait transaction");
        EXPECT_EQ(Conta(gravado, {passo}), 0);
        EXPECT_EQ(Conta(gravado, {"MEIO FEITO"}), 0);
        EXPECT_FALSE(ZeZidivud->InTransaction());
        // Headless (a new database), the run's errors name the step.
        const QStringList erros = ExecutaAtualizacaoHeadless(ZeZidivud.get());
        ASSERT_FALSE(erros.isEmpty());
        EXPECT_TRUE(erros[0].contains(passo)) << erros[0].toStdString();
        EXPECT_EQ(Conta(gravado, {passo}), 0);
    }
    // The next run, with the step mended, runs it and records it.
    TAtualizaBaseDados outra(ZeZidivud.get(), &tabErro);
    EXPECT_TRUE(outra.PExecutaScripts());
    EXPECT_TRUE(outra.PassosExecutados().contains(passo));
    EXPECT_EQ(Conta(gravado, {passo}), 1);
}

class JanelaAtualizacao : public AtualizadorTeste
{
protected:
    // The main window has its four connections open when it starts the
    // update: the window is seen closing them all.
    void SetUp() override
    {
        AtualizadorTeste::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ZeZidivudLocal->Open();
        zeZidivudFinanceiro->Open();
    }
    TConexoesAtualizacao Conexoes()
    {
        return {RoDuduriv.get(), ZeZidivud.get(), ZeZidivudLocal.get(), zeZidivudFinanceiro.get()};
    }
};

TEST_F(JanelaAtualizacao, AtualizarEFecharEncerraOPrograma)
{
    Dml("delete from SCRIPTS where SCRIPT = 'ATUALIZANDO BANCO 9.03A'");
    int encerrado = 0;
    QPointer<TFrmAtualizaBD> frm = new TFrmAtualizaBD(Conexoes());
    frm->FinalizaPrograma = [&encerrado] { ++encerrado; };
    frm->QuantidadeEstacoes = [] { return 3; };
    frm->show();
    EXPECT_EQ(frm->windowTitle(), "Atualização do Banco de Dados - KIV");
    auto* ok = frm->findChild<QPushButton*>("BtOk");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->text(), "&Atualizar");
    EXPECT_EQ(frm->findChild<QPushButton*>("BtCancelar")->text(), "&Sair");
    EXPECT_TRUE(frm->findChild<QLabel*>("LabelMensagem")->isVisible());
    EXPECT_EQ(ok->y(), 392);
    EXPECT_EQ(frm->height(), 468);

    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(mensagens.Textos(), QStringList({MsgBaseAusente, "Fim das atualizações"}));
    EXPECT_EQ(mensagens.registros[1].tipo, TTipoMensagem::Informacao);
    EXPECT_TRUE(frm->AtualizacaoIniciada());
    // The main window's connections were closed; the main one re-opened.
    EXPECT_FALSE(RoDuduriv->Connected());
    EXPECT_FALSE(ZeZidivudLocal->Connected());
    EXPECT_FALSE(zeZidivudFinanceiro->Connected());
    EXPECT_TRUE(ZeZidivud->Connected());
    EXPECT_EQ(encerrado, 0);

    frm->close();
    EXPECT_EQ(mensagens.Textos().last(), "O Sistema será finalizado para que as alterações façam efeito !!!");
    EXPECT_EQ(encerrado, 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(frm.isNull());
}

TEST_F(JanelaAtualizacao, SairSemAtualizarNaoEncerra)
{
    int encerrado = 0;
    int reabertos = 0;
    QPointer<TFrmAtualizaBD> frm = new TFrmAtualizaBD(Conexoes());
    frm->FinalizaPrograma = [&encerrado] { ++encerrado; };
    frm->ReabreDadosPrincipal = [&reabertos] { ++reabertos; };
    frm->QuantidadeEstacoes = [] { return 1; };
    frm->show();
    // Alone on the database: no warning, a shorter window.
    EXPECT_FALSE(frm->findChild<QLabel*>("LabelMensagem")->isVisible());
    EXPECT_EQ(frm->findChild<QPushButton*>("BtOk")->y(), 320);
    EXPECT_EQ(frm->height(), 401);
    // The grid shows the error table.
    auto* grade = frm->findChild<QTableView*>("dbgTransacao");
    ASSERT_TRUE(grade);
    EXPECT_EQ(grade->model()->headerData(0, Qt::Horizontal).toString(), "Rotina");
    EXPECT_EQ(grade->model()->headerData(1, Qt::Horizontal).toString(), "Descrição do Erro");
    TAtualizaBaseDados(ZeZidivud.get(), frm->TabErro()).fbRegistraErro("ROTINA", "falhou");
    EXPECT_EQ(grade->model()->rowCount(), 1);
    EXPECT_EQ(grade->model()->index(0, 1).data().toString(), "falhou");

    QTest::mouseClick(frm->findChild<QPushButton*>("BtCancelar"), Qt::LeftButton);
    EXPECT_EQ(reabertos, 1);
    EXPECT_EQ(encerrado, 0);
    EXPECT_TRUE(mensagens.registros.isEmpty());
    EXPECT_TRUE(ZeZidivud->Connected());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(frm.isNull());
}

TEST_F(ListaAtualizacao, ErroForaDosPassosParaALista)
{
    // A database that cannot be opened: the run stops with the reason.
    TSQLConnection ruim(QStringLiteral("ZeZidivudRuim"));
    ruim.Configura(PastaTemporaria() + QStringLiteral("/nao-existe.fdb"), UsuarioBanco(), SenhaBanco());
    TAtualizaBaseDados a(&ruim, &tabErro);
    EXPECT_FALSE(a.PExecutaScripts());
    EXPECT_TRUE(a.PassosExecutados().isEmpty());
    ASSERT_EQ(mensagens.registros.size(), 1);
    EXPECT_TRUE(mensagens.registros[0].texto.startsWith(QStringLiteral("Erro na atualização do banco de dados\nMotivo: ")))
        << mensagens.registros[0].texto.toStdString();
    EXPECT_GT(mensagens.registros[0].texto.size(), 50);
}

TEST_F(ListaAtualizacao, RegistroDeErroDesfazATransacao)
{
    IniciaTransacaoDbx(ZeZidivud.get());
    Dml("insert into SCRIPTS values ('NAO FICA')");
    EXPECT_TRUE(atu->fbRegistraErro(QString(120, QLatin1Char('F')), QString(130, QLatin1Char('D'))));
    EXPECT_FALSE(ZeZidivud->InTransaction());
    EXPECT_EQ(Conta("select count(*) from SCRIPTS where SCRIPT = 'NAO FICA'"), 0);
    ASSERT_EQ(Erros().size(), 1);
    EXPECT_EQ(Erros()[0].first, QString(100, QLatin1Char('F')));
    EXPECT_EQ(Erros()[0].second, QString(100, QLatin1Char('D')));
}
