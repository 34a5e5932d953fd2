// The point-of-sale configuration as the user meets it: opened from the
// sales screen's configure button, edited and saved with "&Ok".
#include "../pos/PdvTeste.h"

#include "core/Escritores.h"
#include "core/Senhas.h"
#include "core/ui/GrupoRadio.h"
#include "core/ui/ListaSuspensa.h"
#include "sales/items/configpdv/CoPDVNF.h"

#include <QCheckBox>
#include <QFile>
#include <QDir>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QAbstractItemView>
#include <QTabBar>
#include <QTabWidget>
#include <stdexcept>

namespace {

// Clicks a push button found by object name. A missing button fails the assertion, which returns
// from this helper only, so the calling test goes on.
void Clica(QWidget* d, const char* botao)
{
    auto* b = d->findChild<QPushButton*>(QString::fromLatin1(botao));
    ASSERT_TRUE(b) << botao;
    QTest::mouseClick(b, Qt::LeftButton);
}

// Replaces a line edit's text by keystrokes: select all, Backspace, then each character. The
// edit's own key and change handling thus runs as for typing; an empty texto just clears the
// field.
void DigitaEm(QWidget* d, const char* campo, const QString& texto)
{
    auto* e = d->findChild<QLineEdit*>(QString::fromLatin1(campo));
    ASSERT_TRUE(e) << campo;
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    QTest::keyClicks(e, texto);
}

// "Foco PDV:" set to its last item, "Cliente", from the keyboard.
void FocoCliente(QWidget* d)
{
    // The End key is sent to the focused combo, so the choice passes through its keyboard
    // handling; the saves below then expect FOCOPDV '4'.
    auto* c = d->findChild<QComboBox*>(QStringLiteral("FocoPDV"));
    ASSERT_TRUE(c);
    c->setFocus();
    QTest::keyClick(c, Qt::Key_End);
}

// click() toggles the box and emits its signals, so rules tied to the box react as they would to a
// user's click.
void Marca(QWidget* d, const char* caixa)
{
    auto* c = d->findChild<QCheckBox*>(QString::fromLatin1(caixa));
    ASSERT_TRUE(c) << caixa;
    c->click();
}

// The notice after a save whose changes need the sales screen restarted; a changed focus field is
// one such change.
const QString kReiniciar = QStringLiteral("As alterações feitas nas configurações exigem que a tela do PDV seja reiniciada.");
// What a save that needs no restart says.
const QString kGravadas = QStringLiteral("Configurações do PDV gravadas com sucesso.");

class ConfigPdv : public PdvTeste
{
protected:
    // Clears the save observer, which a test may set to throw, before the base teardown runs.
    void TearDown() override
    {
        TFCoPDVNF::DefineObservadorGravacao(nullptr);
        PdvTeste::TearDown();
    }
    // Opens the configuration from the sales screen; acao works on it.
    void Configura(std::function<void(QDialog*)> acao, std::function<void(QDialog*)> senha = {})
    {
        // Dispatches each dialog as it opens, by object name: the configuration goes to acao, the
        // manager password dialog goes to senha when one is given, and the user selection dialog
        // is confirmed with btOk. All of it runs inside the modal loop that the BtConfig click
        // starts.
        m_msgs.aoAbrirDialogo = [acao, senha](QDialog* d) {
            if (d->objectName() == QLatin1String("FCoPDVNF"))
                acao(d);
            else if (d->objectName() == QLatin1String("FSenhaLParam") && senha)
                senha(d);
            else if (d->objectName() == QLatin1String("FDlgSelUsu"))
                Clica(d, "btOk");
        };
        QTest::mouseClick(t.f->BtConfig, Qt::LeftButton);
    }
    QVariantMap Linha(const QString& sql)
    {
        // Runs sql on the shared connection and returns its first row as a map from column name to
        // value; with no row the map is empty.
        QSqlQuery q(ZeZidivud->Db());
        EXPECT_TRUE(q.exec(sql));
        QVariantMap r;
        if (q.next())
            for (int i = 0; i < q.record().count(); ++i)
                r.insert(q.record().fieldName(i), q.value(i));
        return r;
    }
    void Usuario(const QString& nome, const QString& senha, const QString& gerente)
    {
        // The password is stored hashed with kIteracoesSenhaMin iterations, the form the password
        // dialog checks typed passwords against.
        Executa(QStringLiteral("insert into CADUSUA (USUARIO, SENHA, GERENTE) values (:P1, :P2, :P3)"),
                {nome, FGeraHashSenha(senha, kIteracoesSenhaMin), gerente});
    }
};

TEST_F(ConfigPdv, SoOFocoMudadoGravaEAvisaQueOPdvPrecisaReiniciar)
{
    // FOCOPDV starts at '0', so choosing Cliente is a change; GERARCXAPRE null tests how an empty
    // cheque integration loads and saves.
    Executa(QStringLiteral("update PARATLM set FOCOPDV = '0'"));
    Executa(QStringLiteral("update PARAFAT set GERARCXAPRE = null"));
    Abre();
    m_msgs.registros.clear();
    Configura([](QDialog* d) {
        // An empty cheque integration opens as "Não gerar".
        EXPECT_TRUE(d->findChild<QRadioButton*>(QStringLiteral("rgCxaCheque2"))->isChecked());
        FocoCliente(d);
        Clica(d, "BtOk");
    });
    // Only the configuration opened: with the manager switch off, no password dialog appears.
    EXPECT_EQ(m_msgs.dialogos, (QStringList{QStringLiteral("FCoPDVNF")}));
    EXPECT_EQ(m_msgs.Textos(), QStringList{kReiniciar});
    EXPECT_EQ(Valor(QStringLiteral("select FOCOPDV from PARATLM")).toString(), QStringLiteral("4"));
    // The empty value that loaded as "Não gerar" is written back as X.
    EXPECT_EQ(Valor(QStringLiteral("select GERARCXAPRE from PARAFAT")).toString(), QStringLiteral("X"));
    EXPECT_EQ(Valor(QStringLiteral("select TPOPPAD from PARAFAT")).toString(), QStringLiteral("001"));
    // With the switch off nobody is asked and nothing is audited.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from MOVLOG where NOMETAB = 'PARAMETRO'")).toInt(), 0);

    // Saving again without a change closes without the restart notice, and
    // says the settings were saved.
    m_msgs.registros.clear();
    // InfObserv gets toggled below, so the expected stored value is the opposite of the one read
    // here.
    const bool observacao = Valor(QStringLiteral("select INFOBSERV from PARAFAT")).toString() == QLatin1String("S");
    Configura([](QDialog* d) {
        Marca(d, "InfObserv");
        Clica(d, "BtOk");
    });
    EXPECT_EQ(m_msgs.Textos(), QStringList{kGravadas});
    // The success notice is shown as information.
    EXPECT_EQ(m_msgs.registros.value(0).tipo, TTipoMensagem::Informacao);
    EXPECT_EQ(Valor(QStringLiteral("select FOCOPDV from PARATLM")).toString(), QStringLiteral("4"));
    EXPECT_EQ(Valor(QStringLiteral("select INFOBSERV from PARAFAT")).toString(),
              observacao ? QStringLiteral("N") : QStringLiteral("S"));
}

// Cancelar closes the settings without saving what was changed.
TEST_F(ConfigPdv, CancelarFechaSemGravar)
{
    Executa(QStringLiteral("update PARATLM set FOCOPDV = '0'"));
    Abre();
    m_msgs.registros.clear();
    bool fechou = false;
    Configura([&fechou](QDialog* d) {
        FocoCliente(d);
        Clica(d, "BtCancelar");
        // Read right after the click: by then the dialog must already be hidden.
        fechou = !d->isVisible();
    });
    EXPECT_TRUE(fechou);
    EXPECT_EQ(m_msgs.dialogos, (QStringList{QStringLiteral("FCoPDVNF")}));
    EXPECT_EQ(m_msgs.Textos(), QStringList());
    EXPECT_EQ(Valor(QStringLiteral("select FOCOPDV from PARATLM")).toString(), QStringLiteral("0"));
}

TEST_F(ConfigPdv, SenhaDeAlcadaDecideSeGrava)
{
    struct Caso {
        const char* nome;
        QString usuario, senha;
        bool cancela;
        QStringList mensagens;
        bool grava;
    };
    // The cases run in this order against one database. Only the last one saves, so FOCOPDV stays
    // '0' and MOVLOG stays empty until it runs, and the single log row read after the loop is the
    // manager's.
    const QList<Caso> casos{
        {"não gerente", QStringLiteral("CAIXA"), QStringLiteral("C1"), false, {QStringLiteral("Usuário não é gerente!")}, false},
        {"senha errada", QStringLiteral("CHEFE"), QStringLiteral("XX"), false, {QStringLiteral("Senha inválida!")}, false},
        {"desconhecido", QStringLiteral("NINGUEM"), QStringLiteral("X"), false, {QStringLiteral("Usuário não cadastrado!")}, false},
        {"cancelado", QString(), QString(), true, {}, false},
        {"gerente", QStringLiteral("CHEFE"), QStringLiteral("G1"), false, {kReiniciar}, true},
    };
    // Turns on the manager password request before the parameters are saved.
    Executa(QStringLiteral("update PARACAD set SOLICITASENHAALCADAPARAMETROS = 'S'"));
    Executa(QStringLiteral("update PARATLM set FOCOPDV = '0'"));
    Usuario(QStringLiteral("CAIXA"), QStringLiteral("C1"), QStringLiteral("N"));
    Usuario(QStringLiteral("CHEFE"), QStringLiteral("G1"), QStringLiteral("S"));
    Abre();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        m_msgs.registros.clear();
        Configura(
            [&c](QDialog* d) {
                FocoCliente(d);
                Clica(d, "BtOk");
                // A refused or cancelled password leaves the configuration open, so it is rejected
                // here to end its modal loop.
                if (!c.grava)
                    d->reject();
            },
            [&c](QDialog* s) {
                if (c.cancela) {
                    Clica(s, "BtCancelar");
                    return;
                }
                DigitaEm(s, "EdUsuario", c.usuario);
                DigitaEm(s, "EdSenha", c.senha);
                Clica(s, "BtOk");
                // After a refusal the password dialog is still open; cancelling it makes the save
                // give up.
                if (s->result() != QDialog::Accepted)
                    Clica(s, "BtCancelar");
            });
        EXPECT_EQ(m_msgs.Textos(), c.mensagens);
        EXPECT_EQ(Valor(QStringLiteral("select FOCOPDV from PARATLM")).toString(),
                  c.grava ? QStringLiteral("4") : QStringLiteral("0"));
        // Counted over the whole table: only the saving case adds a row, the single audit entry.
        EXPECT_EQ(Valor(QStringLiteral("select count(*) from MOVLOG")).toInt(), c.grava ? 1 : 0);
    }
    const QVariantMap log = Linha(QStringLiteral("select NOMETAB, CHAVE, ACAO, USUARIO from MOVLOG"));
    EXPECT_EQ(log.value(QStringLiteral("NOMETAB")).toString(), QStringLiteral("PARAMETRO"));
    EXPECT_EQ(log.value(QStringLiteral("CHAVE")).toString(), QStringLiteral("FCoPDVNF"));
    // The stored action is compared through FAcaoMovLog, not as the literal letter.
    EXPECT_EQ(log.value(QStringLiteral("ACAO")).toString(), FAcaoMovLog(QStringLiteral("A")));
    EXPECT_EQ(log.value(QStringLiteral("USUARIO")).toString(), QStringLiteral("CHEFE"));
}

TEST_F(ConfigPdv, FalhaNaGravacaoNaoDeixaNadaGravadoPelaMetade)
{
    Executa(QStringLiteral("update PARATLM set FOCOPDV = '0'"));
    Abre();
    // One table for each field changed below; each table's row is snapshotted before the attempt.
    const QStringList tabelas{QStringLiteral("PARAFAT"), QStringLiteral("PARATLM"), QStringLiteral("PARAPDV"),
                              QStringLiteral("PARAMPDV")};
    QMap<QString, QVariantMap> antes;
    for (const QString& tb : tabelas)
        antes.insert(tb, Linha(QStringLiteral("select * from ") + tb));
    // The observer is told each table as it is saved. Throwing at PARARENTABILIDADE makes the save
    // fail after some of the other tables may already have been written.
    TFCoPDVNF::DefineObservadorGravacao([](const QString& tabela) {
        if (tabela == QLatin1String("PARARENTABILIDADE"))
            throw std::runtime_error("falha provocada");
    });
    m_msgs.registros.clear();
    bool aberto = false;
    Configura([&aberto](QDialog* d) {
        FocoCliente(d);
        Marca(d, "InfObserv");         // PARAFAT
        Marca(d, "CkProfissional");    // PARAPDV
        Marca(d, "UsaVendedor2");      // PARATLM
        DigitaEm(d, "TextoReimpressaoPdv", QStringLiteral("2a VIA")); // PARAMPDV
        Clica(d, "BtOk");
        // True when the dialog stayed on screen or did not end as accepted; it is then rejected to
        // end the modal loop.
        aberto = d->isVisible() || d->result() != QDialog::Accepted;
        d->reject();
    });
    EXPECT_TRUE(aberto);
    // The exception's text follows the fixed prefix, after a \r.
    EXPECT_EQ(m_msgs.Textos(),
              QStringList{QStringLiteral("Ocorreu um erro durante a gravação dos parâmetros:\rfalha provocada")});
    // Every column read before must be unchanged in all four tables, so no table keeps a partial
    // save.
    for (const QString& tb : tabelas) {
        SCOPED_TRACE(tb.toStdString());
        const QVariantMap depois = Linha(QStringLiteral("select * from ") + tb);
        for (auto i = antes[tb].cbegin(); i != antes[tb].cend(); ++i)
            EXPECT_EQ(depois.value(i.key()), i.value()) << i.key().toStdString();
    }
}

// The change's cash exit and its account sit in the exchange group: with
// exchanges off the group is hidden, and saving keeps what is stored there
// (the hidden box, checked by the load, once turned the cash exit on without
// an account, and the sales screen then warned at every opening).
TEST_F(ConfigPdv, TrocaDesligadaMantemOLancamentoDeTrocoGravado)
{
    struct Caso {
        const char* gera;
        const char* conta;
    };
    // Two stored states are tried: cash exit off with no account, and on with account 1010001.
    // Each must come back unchanged after Ok with exchanges off.
    for (const Caso& c : {Caso{"N", nullptr}, Caso{"S", "1010001"}}) {
        SCOPED_TRACE(c.gera);
        Executa(QStringLiteral("update PARAFAT set USARTROCA = 'N', GERALANTROCO = :P1, CONTACXTROCO = :P2"),
                {QString::fromLatin1(c.gera), c.conta ? QVariant(QString::fromLatin1(c.conta)) : QVariant()});
        // The sales screen is opened in the first round only; the second round reuses it.
        if (!t.f)
            Abre();
        m_msgs.registros.clear();
        Configura([](QDialog* d) { Clica(d, "BtOk"); });
        // Exactly one configuration dialog per round; the record is cleared for the next round.
        EXPECT_EQ(m_msgs.dialogos.count(QStringLiteral("FCoPDVNF")), 1);
        m_msgs.dialogos.clear();
        EXPECT_EQ(Valor(QStringLiteral("select GERALANTROCO from PARAFAT")).toString(), QString::fromLatin1(c.gera));
        // coalesce turns null into '-', so a missing account compares as text.
        EXPECT_EQ(Valor(QStringLiteral("select coalesce(CONTACXTROCO, '-') from PARAFAT")).toString(),
                  QString::fromLatin1(c.conta ? c.conta : "-"));
    }
}

TEST_F(ConfigPdv, FilialSemLinhaDoPdvGanhaUmaAoGravar)
{
    // With no PARAMPDV row the commission field opens disabled, and Ok inserts a row for company
    // '01' with TIPOSENHAAOCANCELAR -1.
    Executa(QStringLiteral("delete from PARAMPDV"));
    Abre();
    Configura([](QDialog* d) {
        EXPECT_FALSE(d->findChild<QLineEdit*>(QStringLiteral("Comissao1"))->isEnabled());
        Clica(d, "BtOk");
    });
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from PARAMPDV where CODEMPRESA = '01'")).toInt(), 1);
    EXPECT_EQ(Valor(QStringLiteral("select TIPOSENHAAOCANCELAR from PARAMPDV")).toInt(), -1);
}

TEST_F(ConfigPdv, CodificacaoDosValoresGravados)
{
    // Stored value -> shown -> saved again, for codings that are not plain S/N.
    struct Caso {
        const char* coluna;
        const char* tabela;
        QVariant gravado;
        QVariant salvo;
    };
    // Two rounds, so that a column can be tried with two stored values.
    const QList<QList<Caso>> rodadas{
        {
            {"GERARCXAPRE", "PARAFAT", QVariant(), QStringLiteral("X")},
            {"VALIDARESTOQUEPDV", "PARAFAT", QVariant(), QStringLiteral("F")},
            {"CHECALIMITECLIENTE", "PARAFAT", QStringLiteral("Q"), QStringLiteral("N")},
            {"USARCREDITO", "PARAFAT", QStringLiteral("x"), QStringLiteral("N")},
            {"PROMISSORIAVLRTOTAL", "PARAFAT", QStringLiteral("S"), QStringLiteral("N")}, // promissory notes off
            {"COMISSAOVISIVEL", "PARAFAT", 1, 1},
            {"TXJUROSCH", "PARAPDV", 0.025, 0.025},
            {"PRECOAVISTAPADRAO", "PARATLM", 9, 1},
        },
        {
            {"GERARCXAPRE", "PARAFAT", QStringLiteral("N"), QStringLiteral("N")},
            {"VALIDARESTOQUEPDV", "PARAFAT", QStringLiteral("A"), QStringLiteral("A")},
            {"CHECALIMITECLIENTE", "PARAFAT", QStringLiteral("P"), QStringLiteral("P")},
            {"COMISSAOVISIVEL", "PARAFAT", 0, 0},
            {"PRECOAVISTAPADRAO", "PARATLM", 3, 3},
        },
    };
    // Promissory notes are off, the setting under which a stored PROMISSORIAVLRTOTAL S comes back
    // N.
    Executa(QStringLiteral("update PARAFAT set IMPPROMISSORIAS = 'N'"));
    Abre();
    // Round one: empty GERARCXAPRE and VALIDARESTOQUEPDV save as X and F, the unknown codes Q and
    // x save as N, and PRECOAVISTAPADRAO 9 saves 1. Round two shows N, A, P, 0 and 3 kept as
    // stored. Each round stores its values, saves once with Ok, then reads every column back.
    for (const QList<Caso>& casos : rodadas) {
        // %1 is the table and %2 the column, in both the update and the select.
        for (const Caso& c : casos)
            Executa(QStringLiteral("update %1 set %2 = :P1").arg(QLatin1String(c.tabela), QLatin1String(c.coluna)),
                    {c.gravado});
        Configura([](QDialog* d) { Clica(d, "BtOk"); });
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.coluna);
            const QVariant v =
                Valor(QStringLiteral("select %2 from %1").arg(QLatin1String(c.tabela), QLatin1String(c.coluna)));
            // Doubles are compared with a tolerance; everything else is compared as text, so 1 and
            // '1' match.
            if (c.salvo.typeId() == QMetaType::Double)
                EXPECT_NEAR(v.toDouble(), c.salvo.toDouble(), 1e-9);
            else
                EXPECT_EQ(v.toString(), c.salvo.toString());
        }
    }
}

TEST_F(ConfigPdv, SenhasSaoGravadasComoHashEEmBrancoNaoMudam)
{
    Abre();
    Configura([](QDialog* d) {
        // Both passwords are stored as hashes: never the typed text, yet accepted by
        // FVerificaSenha.
        DigitaEm(d, "SenhaParaTroca", QStringLiteral("TROCA1"));
        DigitaEm(d, "SenhaProposta", QStringLiteral("PROP1"));
        DigitaEm(d, "ConfirmaSenhaProposta", QStringLiteral("PROP1"));
        Clica(d, "BtOk");
    });
    const QString troca = Valor(QStringLiteral("select SENHAPARATROCA from PARACAD")).toString();
    EXPECT_NE(troca, QStringLiteral("TROCA1"));
    EXPECT_TRUE(FVerificaSenha(QStringLiteral("TROCA1"), troca));
    EXPECT_TRUE(FVerificaSenha(QStringLiteral("PROP1"), Valor(QStringLiteral("select SENHAPROPOSTA from PARACAD")).toString()));
    // Blank edits keep both; the clear button empties one.
    Configura([](QDialog* d) {
        Clica(d, "BtApagaSenhaProposta");
        Clica(d, "BtOk");
    });
    // The troca hash is the same string after a blank save, not rehashed.
    EXPECT_EQ(Valor(QStringLiteral("select SENHAPARATROCA from PARACAD")).toString(), troca);
    EXPECT_EQ(Valor(QStringLiteral("select SENHAPROPOSTA from PARACAD")).toString(), QString());
    // A proposal password typed differently twice is refused.
    m_msgs.registros.clear();
    Configura([](QDialog* d) {
        DigitaEm(d, "SenhaProposta", QStringLiteral("AAA"));
        DigitaEm(d, "ConfirmaSenhaProposta", QStringLiteral("BBB"));
        Clica(d, "BtOk");
        // The mismatch keeps the dialog open, so it is rejected here.
        d->reject();
    });
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Senha proposta não confere.")});
    EXPECT_EQ(Valor(QStringLiteral("select SENHAPROPOSTA from PARACAD")).toString(), QString());
}

TEST_F(ConfigPdv, ListasGravadasComOsParametros)
{
    // ANA starts without summation access and BETO with it, so toggling both turns them into S and
    // N.
    Executa(QStringLiteral("insert into CADUSUA (USUARIO, GERENTE, ACESSASOMATORIA) values ('ANA', 'N', 'N')"));
    Executa(QStringLiteral("insert into CADUSUA (USUARIO, GERENTE, ACESSASOMATORIA) values ('BETO', 'N', 'S')"));
    Executa(QStringLiteral("insert into GRUPROD (CODGRUPO, DESCRICAO) values ('001', 'FERRAGENS')"));
    Executa(QStringLiteral("insert into GRUPROD (CODGRUPO, DESCRICAO) values ('002', 'TINTAS')"));
    // SUMIDO matches no user and is dropped on save, while BETO stays checked; with ANA added the
    // list becomes ANA/BETO/. EXIBIRLUCROPDV 2 shows the profit coded, which enables the coding
    // button.
    Executa(QStringLiteral("update PARAFAT set USUARIOALTPRECO = 'SUMIDO/BETO/', EXIBIRLUCROPDV = 2"));
    // An empty F11 list confirmed with nobody checked is saved as a lone "/".
    Executa(QStringLiteral("update PARATLM set USUARIOSF11 = null"));
    Abre();
    m_msgs.registros.clear();
    Configura([](QDialog* d) {
        auto marca = [d](const char* lista, const QString& texto) {
            auto* l = d->findChild<QListWidget*>(QString::fromLatin1(lista));
            // Entries are found by how their text starts, and exactly one match is required.
            const auto itens = l->findItems(texto, Qt::MatchStartsWith);
            ASSERT_EQ(itens.size(), 1) << lista;
            l->setCurrentItem(itens.first());
            QTest::keyClick(l, Qt::Key_Space); // toggles the check of the current entry
        };
        marca("ListaUsuarios", QStringLiteral("ANA"));
        marca("CheckUsuarioSomatoria", QStringLiteral("ANA"));
        marca("CheckUsuarioSomatoria", QStringLiteral("BETO"));
        marca("ListaGruposProd", QStringLiteral("002"));
        // "Permissões F11": the dialog confirmed with nobody checked.
        Clica(d, "BtPermissoesF11");
        // The profit coding, one letter per code.
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("btCodificar")), Qt::LeftButton);
        // CL0 to CL11 get A to L, one letter per code; they are saved joined as ABCDEFGHIJKL.
        for (int k = 0; k < 12; ++k)
            DigitaEm(d, QStringLiteral("CL%1").arg(k).toLatin1().constData(), QString(QChar('A' + k)));
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("btCodificarOk")), Qt::LeftButton);
        Clica(d, "BtOk");
    });
    // The hook is dropped, so no later dialog runs this lambda.
    m_msgs.aoAbrirDialogo = nullptr;
    EXPECT_EQ(m_msgs.dialogos, (QStringList{QStringLiteral("FCoPDVNF"), QStringLiteral("FDlgSelUsu")}));
    EXPECT_EQ(m_msgs.Textos(), QStringList{kGravadas});
    EXPECT_EQ(Valor(QStringLiteral("select USUARIOALTPRECO from PARAFAT")).toString(), QStringLiteral("ANA/BETO/"));
    EXPECT_EQ(Valor(QStringLiteral("select USUARIOSF11 from PARATLM")).toString(), QStringLiteral("/"));
    // The chosen group is saved as its code in double quotes.
    EXPECT_EQ(Valor(QStringLiteral("select GRUPOETQPRODPDV from PARATLM")).toString(), QStringLiteral("\"002\""));
    EXPECT_EQ(Valor(QStringLiteral("select CODIFICACAOLUCRO from PARAFAT")).toString(), QStringLiteral("ABCDEFGHIJKL"));
    EXPECT_EQ(Valor(QStringLiteral("select ACESSASOMATORIA from CADUSUA where USUARIO = 'ANA'")).toString(), QStringLiteral("S"));
    EXPECT_EQ(Valor(QStringLiteral("select ACESSASOMATORIA from CADUSUA where USUARIO = 'BETO'")).toString(), QStringLiteral("N"));
}

TEST_F(ConfigPdv, GruposSemValidacaoDeEstoqueEContasPorParcela)
{
    Executa(QStringLiteral("insert into GRUPROD (CODGRUPO, DESCRICAO) values ('001', 'FERRAGENS')"));
    Executa(QStringLiteral("insert into SUBGRUP (CODGRUPO, CODSUBGRUPO, DESCRICAO) values ('001', '01A', 'PREGOS')"));
    Executa(QStringLiteral("insert into SUBGRUP (CODGRUPO, CODSUBGRUPO, DESCRICAO) values ('001', '01B', 'PARAFUSOS')"));
    // Account 10 exists and is analytic; 99 does not. The second cheque row is therefore refused
    // with "Conta não cadastrada!", and only 01/1/10 is saved for company 01.
    Executa(QStringLiteral("insert into CONTACT (CONTAREDU, CONTAANAL, DESCRICAO, ANALSINT) values (10, '1.1.01', "
                           "'CHEQUES A RECEBER', 'A')"));
    Executa(QStringLiteral("update PARAFAT set VALIDARESTOQUEPDV = 'S'"));
    Abre();
    m_msgs.registros.clear();
    Configura([](QDialog* d) {
        Marca(d, "CbValidaEstGrupo");
        auto espaco = [d](const char* lista, const QString& inicio) {
            auto* l = d->findChild<QListWidget*>(QString::fromLatin1(lista));
            const auto itens = l->findItems(inicio, Qt::MatchStartsWith);
            ASSERT_EQ(itens.size(), 1) << lista;
            l->setCurrentItem(itens.first());
            QTest::keyClick(l, Qt::Key_Space);
        };
        espaco("ClbGrupo", QStringLiteral("001"));   // the whole group ...
        espaco("ClbSubGrupo", QStringLiteral("01A")); // ... becomes one subgroup
        // Parcel 1 goes to account 10 and parcel 2 to the unknown account 99, each included with
        // BtIncluiCheque.
        for (const auto& [parcela, conta] : {std::pair{"1", "10"}, std::pair{"2", "99"}}) {
            DigitaEm(d, "ParcCheque", QString::fromLatin1(parcela));
            DigitaEm(d, "ContaReduChe", QString::fromLatin1(conta));
            Clica(d, "BtIncluiCheque");
        }
        Clica(d, "BtOk");
    });
    // The refusal shows before the success notice, since it happens during editing.
    EXPECT_EQ(m_msgs.Textos(), (QStringList{QStringLiteral("Conta não cadastrada!"), kGravadas}));
    EXPECT_EQ(Valor(QStringLiteral("select VALIDAESTPORGRUPO from PARAPDV")).toString(), QStringLiteral("S"));
    EXPECT_EQ(Valor(QStringLiteral("select list(CODGRUPO || '/' || CODSUBGRUPO) from GRUPOSNAOVALIDAEST")).toString(),
              QStringLiteral("001/01A"));
    EXPECT_EQ(Valor(QStringLiteral("select list(CODEMPRESA || '/' || PARCELA || '/' || CONTAREDU) from COMPCHEQUE")).toString(),
              QStringLiteral("01/1/10"));
}

TEST_F(ConfigPdv, SenhaDeAlcadaAbertaPeloNomeDaClasse)
{
    // The billing and purchase settings open the dialog by its class name.
    Usuario(QStringLiteral("CHEFE"), QStringLiteral("G1"), QStringLiteral("S"));
    m_msgs.aoAbrirDialogo = [](QDialog* d) {
        DigitaEm(d, "EdUsuario", QStringLiteral("chefe"));
        DigitaEm(d, "EdSenha", QStringLiteral("g1"));
        Clica(d, "BtOk");
    };
    // The dialog is created from its class name, and Texto carries the calling form's name. That
    // name cut to its first 20 characters, FConfigEntProdComNom, becomes the MOVLOG key.
    const int r = AbreTelaModal(QStringLiteral("TFSenhaLParam"), [](QWidget* w) {
        w->setProperty("Texto", QStringLiteral("FConfigEntProdComNomeLongo"));
    });
    EXPECT_EQ(r, int(QDialog::Accepted));
    EXPECT_EQ(m_msgs.Textos(), QStringList());
    EXPECT_EQ(Valor(QStringLiteral("select CHAVE from MOVLOG where NOMETAB = 'PARAMETRO'")).toString(),
              QStringLiteral("FConfigEntProdComNom"));
}

} // namespace

namespace {

// Shows the page a field sits on by clicking its tab, then focuses it.
void VaiPara(QWidget* d, QWidget* campo)
{
    // A hidden dialog is shown and made active, because the focus and tab clicks below need an
    // active window.
    if (!d->isVisible()) {
        d->show();
        QApplication::setActiveWindow(d);
    }
    auto* paginas = d->findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    // Clicks the tab of the top-level page that holds the field, so the tab bar's own change runs;
    // inner tab widgets are not handled here.
    for (int i = 0; i < paginas->count(); ++i)
        if (paginas->widget(i)->isAncestorOf(campo)) {
            QTabBar* barra = paginas->tabBar();
            QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(i).center());
        }
    campo->setFocus();
}

// Types into a field and leaves it with the key given.
void SaiCom(QWidget* d, const char* campo, const QString& texto, int tecla = Qt::Key_Return)
{
    // Key_Return by default, the key on which a code field checks itself; Key_Tab leaves without
    // that check.
    auto* e = d->findChild<QLineEdit*>(QString::fromLatin1(campo));
    ASSERT_TRUE(e) << campo;
    VaiPara(d, e);
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    QTest::keyClicks(e, texto);
    QTest::keyClick(e, Qt::Key(tecla));
}

// Text of a line edit found by object name; the name must exist.
QString TextoDe(QWidget* d, const char* campo) { return d->findChild<QLineEdit*>(QString::fromLatin1(campo))->text(); }

// Arriving by Enter on a lookup whose code is empty drops its list down
// without taking the keyboard: the arrows move through it, Enter goes on as
// always and Escape closes only the list (on the operations it also empties
// the operation). The chart-of-accounts lookups drop without taking a row; a
// click in the list chooses and moves on.
TEST_F(ConfigPdv, ListaAbreAoChegarComEnterNoCodigoVazio)
{
    // Two deposit types, plus one analytic and one synthetic account. The count step expects 1, so
    // only the analytic account 10 is listed.
    Executa(QStringLiteral("insert into TIPOLAN (CODIGO, DESCRICAO) values ('005', 'DEPOSITO')"));
    Executa(QStringLiteral("insert into TIPOLAN (CODIGO, DESCRICAO) values ('006', 'TRANSFERENCIA')"));
    Executa(QStringLiteral("insert into CONTACT (CONTAREDU, CONTAANAL, DESCRICAO, ANALSINT) values (10, '1.1.01', "
                           "'CHEQUES A RECEBER', 'A')"));
    Executa(QStringLiteral("insert into CONTACT (CONTAREDU, CONTAANAL, DESCRICAO, ANALSINT) values (11, '1.1', "
                           "'ATIVO', 'S')"));
    Abre();
    m_msgs.registros.clear();
    QStringList passos;
    Configura([&](QDialog* d) {
        auto* deposito = d->findChild<QComboBox*>(QStringLiteral("MostraTpLanDeposito"));
        auto* operacao = d->findChild<QComboBox*>(QStringLiteral("MostraOperacao"));
        auto* conta = d->findChild<QComboBox*>(QStringLiteral("MostraContaCtChe"));
        ASSERT_TRUE(deposito && operacao && conta);
        // Records "step:open or closed:focused control:code", the form the expected list below
        // uses.
        auto estado = [&](const char* passo, QComboBox* c, const char* campo) {
            passos << QString::fromLatin1(passo) + QLatin1Char(':') + (ListaSuspensaAberta(c) ? "aberta" : "fechada") +
                          QLatin1Char(':') + (d->focusWidget() ? d->focusWidget()->objectName() : QString()) +
                          QLatin1Char(':') + TextoDe(d, campo);
        };
        // Enter on the empty deposit code drops its list with the focus on the combo and 005 from
        // the first row in the code. Down moves the code to 006, and Enter closes the list and
        // moves on to FaturarPDVNoF11.
        SaiCom(d, "TpLanDep", QString());
        estado("enter", deposito, "TpLanDep");
        QTest::keyClick(deposito, Qt::Key_Down);
        estado("seta", deposito, "TpLanDep");
        QTest::keyClick(deposito, Qt::Key_Return);
        estado("segue", deposito, "TpLanDep");
        // Opened again, Escape closes only the list: the focus stays on it, the code is back at
        // 005, and the form stays open.
        SaiCom(d, "TpLanDep", QString());
        QTest::keyClick(deposito, Qt::Key_Escape);
        estado("esc", deposito, "TpLanDep");
        passos << (d->isVisible() ? QStringLiteral("form aberto") : QStringLiteral("form fechado"));
        // Leaving with Tab drops nothing; Up on that closed lookup goes back
        // to its code, while the operations lookup keeps Up.
        SaiCom(d, "TpLanDep", QString(), Qt::Key_Tab);
        estado("tab", deposito, "TpLanDep");
        QTest::keyClick(deposito, Qt::Key_Up);
        passos << d->focusWidget()->objectName();
        VaiPara(d, operacao);
        QTest::keyClick(operacao, Qt::Key_Up);
        passos << d->focusWidget()->objectName();
        // The operations: Escape also empties the operation.
        SaiCom(d, "TpOpPad", QString());
        estado("operacao", operacao, "TpOpPad");
        QTest::keyClick(operacao, Qt::Key_Escape);
        estado("esc-operacao", operacao, "TpOpPad");
        // The chart of accounts: only analytic accounts, no row taken; a click chooses.
        passos << QString::number(conta->count());
        SaiCom(d, "ContaReduChe", QString());
        estado("conta", conta, "ContaReduChe");
        QListView* daConta = nullptr;
        // The dropped account list is the visible list view named vista. Clicking its first row
        // fills 10 and moves the focus to BtIncluiCheque.
        for (auto* v : d->findChildren<QListView*>(QStringLiteral("vista")))
            if (v->isVisible())
                daConta = v;
        ASSERT_TRUE(daConta);
        QTest::mouseClick(daConta->viewport(), Qt::LeftButton, {}, daConta->visualRect(daConta->model()->index(0, 0)).center());
        estado("clique", conta, "ContaReduChe");
        d->reject();
    });
    EXPECT_EQ(passos, (QStringList{"enter:aberta:MostraTpLanDeposito:005", "seta:aberta:MostraTpLanDeposito:006",
                                   "segue:fechada:FaturarPDVNoF11:006", "esc:fechada:MostraTpLanDeposito:005",
                                   "form aberto", "tab:fechada:MostraTpLanDeposito:", "TpLanDep", "MostraOperacao",
                                   "operacao:aberta:MostraOperacao:001",
                                   "esc-operacao:fechada:MascQuant:", "1", "conta:aberta:MostraContaCtChe:",
                                   "clique:fechada:BtIncluiCheque:10"}))
        << passos.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(m_msgs.Textos(), QStringList());
}

// The list editors as the user meets them: the price-change user list shows
// only for the choices that change prices and hides when left (not with
// Escape); the profit coding goes from its last code to Ok and back to
// "Codificar" when cancelled; the F11 users dialog carries its caption; an
// account code left with Enter on its lookup is checked there.
TEST_F(ConfigPdv, EditoresDeListaConformeAsRegras)
{
    // ALTERAPRECOPDV N makes the price-change user list start hidden.
    Executa(QStringLiteral("insert into CADUSUA (USUARIO, GERENTE) values ('ANA', 'N')"));
    Executa(QStringLiteral("insert into CONTACT (CONTAREDU, CONTAANAL, DESCRICAO, ANALSINT) values (10, '1.1.01', "
                           "'CHEQUES A RECEBER', 'A')"));
    Executa(QStringLiteral("update PARAFAT set ALTERAPRECOPDV = 'N', EXIBIRLUCROPDV = 2"));
    Abre();
    m_msgs.registros.clear();
    QStringList passos;
    QString tituloF11;
    m_msgs.aoAbrirDialogo = nullptr;
    auto acao = [&](QDialog* d) {
        auto* grupo = d->findChild<QWidget*>(QStringLiteral("GbUsuarios"));
        auto* lista = d->findChild<QListWidget*>(QStringLiteral("ListaUsuarios"));
        auto botao = [d](int i) { return d->findChild<QRadioButton*>(QStringLiteral("AlteraPreco%1").arg(i)); };
        // A click on the round mark (the button may be wider than its text).
        auto clica = [&](int i) { QTest::mouseClick(botao(i), Qt::LeftButton, {}, QPoint(6, botao(i)->height() / 2)); };
        ASSERT_TRUE(grupo && lista && botao(0));
        auto visivel = [&](const char* passo) {
            passos << QString::fromLatin1(passo) + QLatin1Char(':') + (grupo->isVisible() ? "lista" : "-");
        };
        // The choices may sit on an inner tab: every tab on the way is clicked.
        VaiPara(d, botao(1));
        // Two passes, because an inner tab widget becomes visible only after its outer tab was
        // clicked in the first pass.
        for (int volta = 0; volta < 2; ++volta)
            for (auto* abas : d->findChildren<QTabWidget*>())
                for (int i = 0; i < abas->count(); ++i)
                    if (abas->widget(i)->isAncestorOf(botao(1)) && abas->isVisible())
                        QTest::mouseClick(abas->tabBar(), Qt::LeftButton, {}, abas->tabBar()->tabRect(i).center());
        botao(1)->setFocus();
        visivel("nao-altera");
        // Choice 0 shows the list. Escape on the list keeps it shown and returns the focus to
        // AlteraPreco0, while Tab out of it hides it. Choice 1 leaves it hidden, and choice 2
        // shows it again.
        clica(0);
        visivel("altera");
        lista->setFocus();
        QTest::keyClick(lista, Qt::Key_Escape);
        visivel("esc");
        passos << d->focusWidget()->objectName();
        lista->setFocus();
        QTest::keyClick(lista, Qt::Key_Tab);
        visivel("saiu");
        clica(1);
        visivel("nao");
        clica(2);
        visivel("seta");
        // Profit coding.
        auto* codificar = d->findChild<QPushButton*>(QStringLiteral("btCodificar"));
        VaiPara(d, codificar);
        QTest::mouseClick(codificar, Qt::LeftButton);
        // Enter on CL11, the last code, goes to btCodificarOk; cancelling then returns the focus
        // to btCodificar.
        auto* cl11 = d->findChild<QLineEdit*>(QStringLiteral("CL11"));
        cl11->setFocus();
        QTest::keyClick(cl11, Qt::Key_Return);
        passos << d->focusWidget()->objectName();
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("btCodificarCancel")), Qt::LeftButton);
        passos << d->focusWidget()->objectName();
        // The account lookup checks the code left on it with Enter.
        auto* conta = d->findChild<QComboBox*>(QStringLiteral("MostraContaCtChe"));
        // A known code left with Enter shows the account as its description, two spaces and its
        // analytic code, and moves the focus to the combo.
        SaiCom(d, "ContaReduChe", QStringLiteral("10"));
        passos << conta->currentText() << d->focusWidget()->objectName();
        // Enter on the combo with the unknown 99 empties the code, clears the selection to -1,
        // returns the focus to ContaReduChe and shows "Conta não cadastrada!".
        DigitaEm(d, "ContaReduChe", QStringLiteral("99"));
        conta->setFocus();
        QTest::keyClick(conta, Qt::Key_Return);
        passos << TextoDe(d, "ContaReduChe") + QLatin1Char('|') + QString::number(conta->currentIndex()) << d->focusWidget()->objectName();
        // "Permissões F11".
        m_msgs.aoAbrirDialogo = [&](QDialog* s) {
            tituloF11 = s->windowTitle();
            Clica(s, "btCancela");
        };
        Clica(d, "BtPermissoesF11");
        d->reject();
    };
    Configura(acao);
    EXPECT_EQ(tituloF11, QStringLiteral("Permissões F11"));
    EXPECT_EQ(passos, (QStringList{"nao-altera:-", "altera:lista", "esc:lista", "AlteraPreco0", "saiu:-", "nao:-",
                                   "seta:lista", "btCodificarOk", "btCodificar", "CHEQUES A RECEBER  1.1.01",
                                   "MostraContaCtChe", "|-1", "ContaReduChe"}))
        << passos.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Conta não cadastrada!")});
}

} // namespace

TEST_F(ConfigPdv, CamposDeCodigoConferidosAoSairComEnter)
{
    Executa(QStringLiteral("insert into TIPOLAN (CODIGO, DESCRICAO) values ('005', 'DEPOSITO')"));
    Executa(QStringLiteral("insert into CARTEIR (CODCART, DESCRICAO) values ('007', 'CARTOES')"));
    Executa(QStringLiteral("insert into CDOPERC (CODOPER, DESCRICAO, TPOPERACAO) values ('009', 'COMPRA', '1')"));
    struct Caso {
        const char* campo;
        const char* texto;
        const char* mensagem; // nullptr: accepted
        const char* fica;     // the field's text afterwards
    };
    // Accepted codes are zero-padded to three digits, so 1 becomes 001, and a refused code is
    // emptied. Operation 009 exists as COMPRA yet is refused with the sale message; a blank
    // document type has its own message.
    const Caso casos[] = {
        {"TpOpPad", "999", "Operação não cadastrada ou desativada!", ""},
        {"TpOpPad", "9", "Operação inválida! A mesma deve ser relacionada a Venda/Revenda.", ""},
        {"TpOpPad", "1", nullptr, "001"},
        {"TpLanDep", "77", "Operação não cadastrada ou inválida!", ""},
        {"TpLanDep", "5", nullptr, "005"},
        {"TpDocPDVN", "zz", "Tipo de documento para PDV não encontrado!", ""},
        {"TpDocPDVN", "", "Tipo de documento para PDV não pode ficar em branco!", ""},
        {"CartCartao", "8", "Tipo de carteira não cadastrado!", ""},
        {"CartCartao", "7", nullptr, "007"},
        {"CtaCxaVdVista", "1234567", "Conta caixa não cadastrada ou inválida!", ""},
    };
    Abre();
    // Each case opens a fresh configuration and rejects it, so nothing from one case is saved into
    // the next.
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " " + c.texto);
        m_msgs.registros.clear();
        Configura([&](QDialog* d) {
            SaiCom(d, c.campo, QString::fromLatin1(c.texto));
            EXPECT_EQ(TextoDe(d, c.campo), QString::fromLatin1(c.fica));
            // A refused field keeps the focus.
            if (c.mensagem)
                EXPECT_EQ(d->focusWidget()->objectName(), QString::fromLatin1(c.campo));
            d->reject();
        });
        // fromUtf8, because the messages hold accented characters.
        EXPECT_EQ(m_msgs.Textos(), c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList());
    }
    // Leaving with Tab checks nothing.
    m_msgs.registros.clear();
    Configura([](QDialog* d) {
        SaiCom(d, "TpOpPad", QStringLiteral("999"), Qt::Key_Tab);
        EXPECT_EQ(TextoDe(d, "TpOpPad"), QStringLiteral("999"));
        d->reject();
    });
    EXPECT_EQ(m_msgs.Textos(), QStringList());
}

TEST_F(ConfigPdv, ListaAoLadoDoCodigoMostraEEscolhe)
{
    // The base data hold operation 001 as VENDA; 002 REVENDA is added so the list has another row
    // to move to.
    Executa(QStringLiteral("insert into CDOPERC (CODOPER, DESCRICAO, TPOPERACAO) values ('002', 'REVENDA', '3')"));
    Abre();
    Configura([](QDialog* d) {
        auto* lista = d->findChild<QComboBox*>(QStringLiteral("MostraOperacao"));
        ASSERT_TRUE(lista);
        VaiPara(d, lista);
        EXPECT_EQ(lista->currentText(), QStringLiteral("VENDA"));
        // Typing a code moves the list; choosing in the list fills the code.
        SaiCom(d, "TpOpPad", QStringLiteral("002"), Qt::Key_Tab);
        EXPECT_EQ(lista->currentText(), QStringLiteral("REVENDA"));
        // Back to the first code: the list follows again.
        SaiCom(d, "TpOpPad", QStringLiteral("1"));
        EXPECT_EQ(lista->currentText(), QStringLiteral("VENDA"));
        Clica(d, "BtOk");
    });
    // The saved code is 001, the last one typed.
    EXPECT_EQ(Valor(QStringLiteral("select TPOPPAD from PARAFAT")).toString(), QStringLiteral("001"));
}

TEST_F(ConfigPdv, TravasEntreParametrosAoClicar)
{
    // NUMERARPDVAUTO N with MOSTRAULTIMOPRECO S is the stored clash. USARESERVA and ALTERAPDVIMP S
    // make ValidaCabec refuse, and ACEITARPRODUTOSREPETIDOS and CHECATOTAISFINALPDV start at N.
    Executa(QStringLiteral("update PARAFAT set NUMERARPDVAUTO = 'N', USARESERVA = 'S', ALTERAPDVIMP = 'S', "
                           "ACEITARPRODUTOSREPETIDOS = 'N'"));
    Executa(QStringLiteral("update PARATLM set VALIDACABEC = 'N'"));
    Executa(QStringLiteral("update PARACAD set CHECATOTAISFINALPDV = 'N'"));
    Executa(QStringLiteral("update PARAPDV set MOSTRAULTIMOPRECO = 'S'"));
    Abre();
    m_msgs.registros.clear();
    Configura([](QDialog* d) {
        auto ck = [d](const char* n) { return d->findChild<QCheckBox*>(QString::fromLatin1(n)); };
        // The stored last price without automatic numbering was taken back.
        EXPECT_FALSE(ck("MostraUltimoPreco")->isChecked());
        VaiPara(d, ck("MostraUltimoPreco"));
        ck("MostraUltimoPreco")->click();
        EXPECT_FALSE(ck("MostraUltimoPreco")->isChecked());
        // Reserve, header checks and a blocked imported sale never together.
        VaiPara(d, ck("ValidaCabec"));
        ck("ValidaCabec")->click();
        EXPECT_FALSE(ck("ValidaCabec")->isChecked());
        EXPECT_TRUE(ck("UsaReserva")->isChecked());
        // Repeated products need the totals checked at the end.
        VaiPara(d, ck("AcProRep"));
        ck("AcProRep")->click();
        EXPECT_TRUE(ck("ChecaTotaisFinalPDV")->isChecked());
        EXPECT_FALSE(ck("ChecaTotaisFinalPDV")->isEnabled());
        // The badge excludes typing the salesman.
        VaiPara(d, ck("InfVend"));
        // Clicked only when unchecked, so InfVend ends checked whatever was stored.
        if (!ck("InfVend")->isChecked())
            ck("InfVend")->click();
        EXPECT_FALSE(ck("CkUsaVendedorVinculadoUsuario")->isEnabled());
        ck("InfVenIn")->click();
        // Checking the badge option InfCodBarraVend unchecks InfVenIn.
        ck("InfCodBarraVend")->click();
        EXPECT_FALSE(ck("InfVenIn")->isChecked());
        Clica(d, "BtOk");
    });
    // The numbering notice appears twice, before the reserve and repeated-products notices; the
    // success notice follows them.
    const QStringList esperadas{
        QStringLiteral("Esta opção só poderá ser marcada caso o PDV esteja configurado para numeração automática!"),
        QStringLiteral("Esta opção só poderá ser marcada caso o PDV esteja configurado para numeração automática!"),
        QStringLiteral("Você optou por utilizar reserva, o que não é permitido acontecer se o sistema estiver\rconfigurado "
                       "para \"Validar campos cabeçalho\" e \"Bloquear PDV com orçamento importado\".\rNão é possível "
                       "marcar estas opções simultaneamente."),
        QStringLiteral("Ao marcar o parâmetro (Aceitar produtos repetidos) o sistema irá marcar o parâmetro\r(Checar totais "
                       "ao final) da aba Gerais PDV.")};
    EXPECT_EQ(m_msgs.Textos(), esperadas + QStringList{kGravadas});
    EXPECT_EQ(Valor(QStringLiteral("select ACEITARPRODUTOSREPETIDOS from PARAFAT")).toString(), QStringLiteral("S"));
    EXPECT_EQ(Valor(QStringLiteral("select CHECATOTAISFINALPDV from PARACAD")).toString(), QStringLiteral("S"));
    EXPECT_EQ(Valor(QStringLiteral("select MOSTRAULTIMOPRECO from PARAPDV")).toString(), QStringLiteral("N"));
}

// "Não inserir valor do frete no valor do pedido": checked only for a stored
// "S", saved "S" or emptied; each click of the user warns about the totals.
TEST_F(ConfigPdv, FreteForaDoPedidoAvisaAoClicarEGravaSOuVazio)
{
    const QString aviso = QStringLiteral("A mudança deste parâmetro pode provocar distorções na somatória, caso haja vendas "
                                         "com frete durante o período do relatório.");
    // A stored S loads checked; the click unchecks the box and warns as Aviso, and the save leaves
    // the column empty or null, hence the coalesce.
    Executa(QStringLiteral("update PARAFAT set NAOINSEREFRETE = 'S'"));
    Abre();
    m_msgs.registros.clear();
    bool carregado = false;
    Configura([&carregado](QDialog* d) {
        auto* ck = d->findChild<QCheckBox*>(QStringLiteral("ckInsereFrete"));
        ASSERT_TRUE(ck);
        carregado = ck->isChecked();
        VaiPara(d, ck);
        ck->click();
        Clica(d, "BtOk");
    });
    EXPECT_TRUE(carregado);
    EXPECT_EQ(m_msgs.Textos(), (QStringList{aviso, kGravadas}));
    EXPECT_EQ(m_msgs.registros.value(0).tipo, TTipoMensagem::Aviso);
    EXPECT_EQ(Valor(QStringLiteral("select coalesce(NAOINSEREFRETE, '') from PARAFAT")).toString(), QString());

    // Second round, from the now empty value: the box loads unchecked, the click warns again, and
    // S is saved.
    m_msgs.registros.clear();
    Configura([&carregado](QDialog* d) {
        auto* ck = d->findChild<QCheckBox*>(QStringLiteral("ckInsereFrete"));
        carregado = ck->isChecked();
        VaiPara(d, ck);
        ck->click();
        Clica(d, "BtOk");
    });
    EXPECT_FALSE(carregado);
    EXPECT_EQ(m_msgs.Textos(), (QStringList{aviso, kGravadas}));
    EXPECT_EQ(Valor(QStringLiteral("select NAOINSEREFRETE from PARAFAT")).toString(), QStringLiteral("S"));
}

// The Rave carnê's file is chosen by the button beside its path, which works
// only while the Rave carnê is checked.
TEST_F(ConfigPdv, CaminhoDoCarneRaveEscolhidoPeloBotao)
{
    // Creates, empty, the file that the chooser's answer points at.
    const QString arquivo = QDir(PastaTemporaria()).filePath(QStringLiteral("CARNE.RAV"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    Executa(QStringLiteral("update PARAFAT set CARNEPADRAO = 'S'"));
    Executa(QStringLiteral("update PARAPDV set CARNERAVE = 'N', CAMINHOCARNERAVE = null"));
    Abre();
    m_msgs.registros.clear();
    // The queued text answers the file chooser the button opens; m_msgs.pedidos records that
    // request with its filter label.
    m_msgs.respostasTexto = {arquivo};
    // antes starts true and depois false, so each passes only if the reads below change it.
    bool antes = true, depois = false;
    QString caminho;
    Configura([&](QDialog* d) {
        auto* botao = d->findChild<QPushButton*>(QStringLiteral("btCaminhoCarneRave"));
        ASSERT_TRUE(botao);
        antes = botao->isEnabled();
        auto* rave = d->findChild<QCheckBox*>(QStringLiteral("ImpCarneRave"));
        VaiPara(d, rave);
        rave->click();
        depois = botao->isEnabled();
        QTest::mouseClick(botao, Qt::LeftButton);
        caminho = d->findChild<QLineEdit*>(QStringLiteral("CaminhoCarneRave"))->text();
        Clica(d, "BtOk");
    });
    EXPECT_FALSE(antes);
    EXPECT_TRUE(depois);
    ASSERT_EQ(m_msgs.pedidos.size(), 1);
    EXPECT_EQ(m_msgs.pedidos[0].rotulo, QStringLiteral("Arquivos rave (*.rav)"));
    EXPECT_EQ(caminho, arquivo);
    EXPECT_EQ(Valor(QStringLiteral("select CAMINHOCARNERAVE from PARAPDV")).toString(), arquivo);
    EXPECT_EQ(Valor(QStringLiteral("select CARNERAVE from PARAPDV")).toString(), QStringLiteral("S"));
}

TEST_F(ConfigPdv, DicasDoCabecalhoEDoFoco)
{
    Abre();
    QStringList dicas;
    Configura([&dicas](QDialog* d) {
        for (const char* n : {"ValidaCabec", "FocoPDV"})
            dicas << d->findChild<QWidget*>(QString::fromLatin1(n))->toolTip();
        Clica(d, "BtCancelar");
    });
    EXPECT_EQ(dicas, (QStringList{QStringLiteral("Para evitar que algum campo do cabeçalho fique em branco."),
                                  QStringLiteral("Campo que receberá o foco ao iniciar um PDV.")}));
}

// The pages show the captions of their groups, the texts beside and below
// the fields, and under "Utilizar comissão do:" what the chosen commission
// means.
TEST_F(ConfigPdv, TitulosDosGruposETextosDasOpcoes)
{
    // The profitability row is replaced by one active row with TIPOCOMISSAO 3, which loads with
    // the salesman explanation.
    Executa(QStringLiteral("delete from PARARENTABILIDADE"));
    Executa(QStringLiteral("insert into PARARENTABILIDADE (ATIVARENTABILIDADE, TIPOCOMISSAO) values ('S', 3)"));
    Abre();
    const QString vendedor = QStringLiteral(
        "Com esta opção marcada o sistema verificará/utilizará a comissão do vendedor. Se não houver comissão para o "
        "vendedor o sistema fará os cálculos de rentabilidade considerando o valor de comissão 0,00. O sistema NÃO "
        "verificará/utilizará os valores de comissão de produto e pedido.");
    const QString pedido = QStringLiteral(
        "Com esta opção marcada o sistema verificará/utilizará a comissão do pedido. Se não houver comissão para o "
        "vendedor o sistema fará os cálculos de rentabilidade considerando o valor de comissão 0,00. O sistema NÃO "
        "verificará/utilizará os valores de comissão de produto e vendedores.");
    const QString produto = QStringLiteral(
        "Com esta opção marcada o sistema verificará/utilizará a comissão do produto. Caso produto não tenha comissão, "
        "será verificada/utilizada a comissão do pedido, e não havendo comissão no pedido o sistema verificará/utilizará "
        "a comissão do vendedor. Se não houver comissão para produto, pedido e vendedor, os valores de comissão ficarão "
        "zerados por padrão.");
    // Each text with the page it shows on.
    const QList<QPair<QString, QString>> textos{
        {"&Gerais PDV", "Máscaras"},
        {"&Gerais PDV", "####0.00"},
        {"C&omissão/Vendedor", "% comissão preço especial com grade"},
        {"&Clientes", "O sistema bloqueará clientes com cheques devolvidos ou não liquidados de ontem"},
        {"&Clientes", "para trás, com um limite, de"},
        {"&Clientes", "dias, de segurança."},
        {"&Clientes", "Caso não deseje usar este bloqueio deixe este número igual a zero."},
        {"&Pagamento", "Tipo de documento ao faturar com "},
        {"P&reço", "Sugestão de abatimento padrão (%)"},
        {"P&reço", "Codificação do lucro"},
        {"Pro&dutos", "Estoque pela"},
        {"Rentabilidade", "Percentuais de rentabilidade (%) (Custos)"},
        {"Rentabilidade", "Rentabilidade"},
        {"Rentabilidade", vendedor},
    };
    QStringList achados, explicacoes;
    Configura([&](QDialog* d) {
        auto* paginas = d->findChild<QTabWidget*>(QStringLiteral("PageControl1"));
        auto paginaDe = [paginas](QWidget* w) {
            for (int i = 0; i < paginas->count(); ++i)
                if (paginas->widget(i)->isAncestorOf(w))
                    return paginas->tabText(i);
            return QString();
        };
        for (const auto& [pagina, texto] : textos) {
            QString onde = QStringLiteral("-");
            // isHidden rather than isVisible, because labels on pages not shown are not visible
            // yet not hidden. The last matching label wins, and "-" stays when none matches.
            for (QLabel* l : d->findChildren<QLabel*>())
                if (l->text() == texto && !l->isHidden())
                    onde = paginaDe(l);
            achados << onde + QLatin1Char(':') + texto;
        }
        auto* comissao = d->findChild<QWidget*>(QStringLiteral("RgComissao"));
        auto textoSob = [&] {
            QString r;
            for (QLabel* l : comissao->parentWidget()->findChildren<QLabel*>())
                if (l->text().startsWith(QStringLiteral("Com esta opção")))
                    r = l->text();
            return r;
        };
        explicacoes << textoSob();
        VaiPara(d, comissao);
        // Choice 1 shows the order text and choice 0 the product text, each read from the labels
        // beside the group.
        for (int i : {1, 0}) {
            auto* b = d->findChild<QRadioButton*>(QStringLiteral("RgComissao%1").arg(i));
            // The click lands 6 pixels in, on the round mark, since the button may be wider than
            // its text.
            QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
            explicacoes << textoSob();
        }
        Clica(d, "BtCancelar");
    });
    QStringList esperados;
    for (const auto& [pagina, texto] : textos)
        esperados << pagina + QLatin1Char(':') + texto;
    EXPECT_EQ(achados, esperados) << achados.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(explicacoes, (QStringList{vendedor, pedido, produto}));
}

// Every page is offered, the labels' one included; arriving at the labels'
// page or at the passwords' page puts the cursor in its first field.
TEST_F(ConfigPdv, PaginasDeEtiquetasESenhasRecebemOFoco)
{
    Abre();
    QStringList passos;
    Configura([&passos](QDialog* d) {
        // Shown and active, so a tab click can move the focus.
        d->show();
        QApplication::setActiveWindow(d);
        auto* paginas = d->findChild<QTabWidget*>(QStringLiteral("PageControl1"));
        // Every page but Rentabilidade must be shown; any other hidden page lands in passos and
        // fails the comparison.
        for (int i = 0; i < paginas->count(); ++i)
            if (!paginas->isTabVisible(i) && paginas->tabText(i) != QLatin1String("Rentabilidade"))
                passos << QStringLiteral("oculta:") + paginas->tabText(i);
        for (const char* titulo : {"&Etiquetas", "&Senhas/Permissões"})
            for (int i = 0; i < paginas->count(); ++i)
                if (paginas->tabText(i) == QString::fromUtf8(titulo)) {
                    // After each tab click the application focus must be the first field of that
                    // page.
                    QTest::mouseClick(paginas->tabBar(), Qt::LeftButton, {}, paginas->tabBar()->tabRect(i).center());
                    passos << paginas->tabText(i) + QLatin1Char(':') +
                                  (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString());
                }
        Clica(d, "BtCancelar");
    });
    EXPECT_EQ(passos, (QStringList{QStringLiteral("&Etiquetas:ListaGruposProd"),
                                   QStringLiteral("&Senhas/Permissões:SenhaParaTroca")}));
}

// The delivery settings are offered only where the delivery control is in
// use; the sale number options stay closed for a branch whose fiscal
// printer imports the orders.
TEST_F(ConfigPdv, EntregaEImportacaoDoEcfConformeOsParametros)
{
    Abre();
    struct Caso {
        const char* controleEntrega;
        bool ecfImporta;
        QString esperado;
    };
    // Delivery control N hides both delivery options, and a fiscal printer importing orders for
    // company 01 disables the numbering options. S with no PARAMECF row shows and enables them
    // all.
    const Caso casos[] = {
        {"N", true, QStringLiteral("UtilizaEntregaPDV:oculto|ImportaEntregaOrc:oculto|NumPdvIgualOrc:fechado|GRNumerarPdv:fechado")},
        {"S", false, QStringLiteral("UtilizaEntregaPDV:visivel|ImportaEntregaOrc:visivel|NumPdvIgualOrc:aberto|GRNumerarPdv:aberto")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.controleEntrega);
        Executa(QStringLiteral("update PARAFAT set UTILIZACONTROLEENTREGA = :P1"), {QString::fromLatin1(c.controleEntrega)});
        // PARAMECF is emptied in each case, so only the row inserted here counts.
        Executa(QStringLiteral("delete from PARAMECF"));
        if (c.ecfImporta)
            Executa(QStringLiteral("insert into PARAMECF (CODEMPRESA, IMPORTAPEDIDO) values ('01', 'S')"));
        QStringList estados;
        Configura([&estados](QDialog* d) {
            for (const char* n : {"UtilizaEntregaPDV", "ImportaEntregaOrc"})
                estados << QString::fromLatin1(n) + (d->findChild<QWidget*>(QString::fromLatin1(n))->isHidden() ? ":oculto" : ":visivel");
            for (const char* n : {"NumPdvIgualOrc", "GRNumerarPdv"})
                estados << QString::fromLatin1(n) + (d->findChild<QWidget*>(QString::fromLatin1(n))->isEnabled() ? ":aberto" : ":fechado");
            Clica(d, "BtCancelar");
        });
        EXPECT_EQ(estados.join(QLatin1Char('|')), c.esperado);
    }
}

// Off until the arrow-Up of "Nº Cópias" after its Escape is mended: since the key
// changes of the base form, Up there goes back a field instead of staying.
TEST_F(ConfigPdv, EscapeEAcimaConformeOCampo)
{
    // The profit is shown coded: the coding button is enabled.
    Executa(QStringLiteral("update PARAFAT set EXIBIRLUCROPDV = '2'"));
    Abre();
    Configura([](QDialog* d) {
        // Escape on the operation list empties the operation and goes to the quantity mask.
        auto* lista = d->findChild<QComboBox*>(QStringLiteral("MostraOperacao"));
        VaiPara(d, lista);
        QTest::keyClick(lista, Qt::Key_Escape);
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(TextoDe(d, "TpOpPad"), QString());
        EXPECT_EQ(d->focusWidget(), d->findChild<QWidget*>(QStringLiteral("MascQuant")));
        // The number of copies keeps Escape and the Up arrow.
        auto* copias = d->findChild<QWidget*>(QStringLiteral("NumCopPad"));
        VaiPara(d, copias);
        QWidget* foco = d->focusWidget();
        QTest::keyClick(foco, Qt::Key_Escape);
        EXPECT_TRUE(d->isVisible());
        QTest::keyClick(foco, Qt::Key_Up);
        EXPECT_EQ(d->focusWidget(), foco);
        // Up elsewhere goes to the previous field.
        auto* mascara = d->findChild<QWidget*>(QStringLiteral("MascQuant"));
        VaiPara(d, mascara);
        QTest::keyClick(d->focusWidget(), Qt::Key_Up);
        EXPECT_NE(d->focusWidget(), mascara);
        // With the profit coding open, Escape closes only the coding.
        auto* codificar = d->findChild<QPushButton*>(QStringLiteral("btCodificar"));
        VaiPara(d, codificar);
        QTest::mouseClick(codificar, Qt::LeftButton);
        auto* painel = d->findChild<QWidget*>(QStringLiteral("PnCodificacao"));
        ASSERT_TRUE(painel->isVisible());
        QTest::keyClick(d->focusWidget(), Qt::Key_Escape);
        EXPECT_FALSE(painel->isVisible());
        EXPECT_TRUE(d->isVisible());
        // Anywhere else Escape leaves without saving.
        VaiPara(d, mascara);
        QTest::keyClick(d->focusWidget(), Qt::Key_Escape);
        EXPECT_FALSE(d->isVisible());
    });
    // TPOPPAD is still 001: leaving with Escape did not save the emptied operation.
    EXPECT_EQ(Valor(QStringLiteral("select TPOPPAD from PARAFAT")).toString(), QStringLiteral("001"));
}

namespace {

// Entries run across two columns of half the width each: even rows on the
// left, odd ones on the right, each pair on one line.
void ConfereDuasColunas(QListWidget* l)
{
    ASSERT_TRUE(l);
    ASSERT_GE(l->count(), 4) << l->objectName().toStdString();
    // Half the viewport width; a right-column entry may start a little before it, down to 90 %.
    const int meio = l->viewport()->width() / 2;
    auto ret = [l](int i) { return l->visualRect(l->model()->index(i, 0)); };
    for (int i = 0; i < l->count(); ++i) {
        SCOPED_TRACE(l->objectName().toStdString() + " " + std::to_string(i));
        // Only odd rows start right of 0, in the right column.
        EXPECT_EQ(ret(i).left() > 0, i % 2 == 1);
        if (i % 2 == 1)
            EXPECT_GE(ret(i).left(), meio * 9 / 10);
        EXPECT_LE(ret(i).right(), l->viewport()->width());
        // A right entry shares the top of its left partner, and each pair sits lower than the pair
        // before.
        if (i % 2 == 1)
            EXPECT_EQ(ret(i).top(), ret(i - 1).top());
        if (i >= 2)
            EXPECT_GT(ret(i).top(), ret(i - 2).top());
    }
}

// Checks an entry as the user does: a click on it and Space.
void MarcaComOMouse(QListWidget* l, const QString& nome)
{
    const auto itens = l->findItems(nome, Qt::MatchExactly);
    ASSERT_EQ(itens.size(), 1) << nome.toStdString();
    const QRect r = l->visualItemRect(itens.first());
    // The click lands 4 pixels inside the entry's right edge; the current item must then be that
    // entry before Space toggles its check.
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, QPoint(r.right() - 4, r.center().y()));
    EXPECT_EQ(l->currentItem(), itens.first());
    QTest::keyClick(l, Qt::Key_Space);
}

} // namespace

// The user lists (price changes, summation, the F11 dialog) are two-column
// check lists; an entry of the right column is checked with the mouse and
// saved like any other.
TEST_F(ConfigPdv, ListasDeUsuariosEmDuasColunas)
{
    // Five users, so each list has at least the four entries the column check needs.
    for (const char* u : {"ANA", "BETO", "CARLA", "DUDA", "EDU"})
        Executa(QStringLiteral("insert into CADUSUA (USUARIO, GERENTE, ACESSASOMATORIA) values (:P1, 'N', 'N')"),
                {QString::fromLatin1(u)});
    // Both user lists start empty, and ALTERAPRECOPDV N makes the price-change list start hidden.
    Executa(QStringLiteral("update PARAFAT set USUARIOALTPRECO = null, ALTERAPRECOPDV = 'N'"));
    Executa(QStringLiteral("update PARATLM set USUARIOSF11 = null"));
    Abre();
    m_msgs.registros.clear();
    auto config = [](QDialog* d) {
        auto* lista = d->findChild<QListWidget*>(QStringLiteral("ListaUsuarios"));
        auto* botao = d->findChild<QRadioButton*>(QStringLiteral("AlteraPreco0"));
        ASSERT_TRUE(lista && botao);
        // "Altera preços" shows the list (its page and inner tab clicked first).
        VaiPara(d, botao);
        for (int volta = 0; volta < 2; ++volta)
            for (auto* abas : d->findChildren<QTabWidget*>())
                for (int i = 0; i < abas->count(); ++i)
                    if (abas->widget(i)->isAncestorOf(botao) && abas->isVisible())
                        QTest::mouseClick(abas->tabBar(), Qt::LeftButton, {}, abas->tabBar()->tabRect(i).center());
        QTest::mouseClick(botao, Qt::LeftButton, {}, QPoint(6, botao->height() / 2));
        ASSERT_TRUE(lista->isVisible());
        ConfereDuasColunas(lista);
        MarcaComOMouse(lista, QStringLiteral("BETO"));
        auto* soma = d->findChild<QListWidget*>(QStringLiteral("CheckUsuarioSomatoria"));
        VaiPara(d, soma);
        ConfereDuasColunas(soma);
        MarcaComOMouse(soma, QStringLiteral("DUDA"));
        Clica(d, "BtPermissoesF11");
        Clica(d, "BtOk");
    };
    // The F11 dialog: two columns too; CARLA checked with the mouse.
    m_msgs.aoAbrirDialogo = [config](QDialog* d) {
        if (d->objectName() == QLatin1String("FCoPDVNF"))
            config(d);
        else if (d->objectName() == QLatin1String("FDlgSelUsu")) {
            auto* l = d->findChild<QListWidget*>(QStringLiteral("Lista"));
            ConfereDuasColunas(l);
            MarcaComOMouse(l, QStringLiteral("CARLA"));
            Clica(d, "btOk");
        }
    };
    QTest::mouseClick(t.f->BtConfig, Qt::LeftButton);
    m_msgs.aoAbrirDialogo = nullptr;
    EXPECT_EQ(m_msgs.dialogos, (QStringList{QStringLiteral("FCoPDVNF"), QStringLiteral("FDlgSelUsu")}));
    EXPECT_EQ(m_msgs.Textos(), QStringList{kGravadas});
    // The F11 list is saved with a leading slash, /CARLA/, and the price-change list without one,
    // BETO/. CARLA's summation access stays N, since the F11 dialog does not touch it.
    EXPECT_EQ(Valor(QStringLiteral("select USUARIOSF11 from PARATLM")).toString(), QStringLiteral("/CARLA/"));
    EXPECT_EQ(Valor(QStringLiteral("select USUARIOALTPRECO from PARAFAT")).toString(), QStringLiteral("BETO/"));
    EXPECT_EQ(Valor(QStringLiteral("select ACESSASOMATORIA from CADUSUA where USUARIO = 'DUDA'")).toString(),
              QStringLiteral("S"));
    EXPECT_EQ(Valor(QStringLiteral("select ACESSASOMATORIA from CADUSUA where USUARIO = 'CARLA'")).toString(),
              QStringLiteral("N"));
}

// Dropping a list down with the mouse while its code is empty: the
// operations, the exchange operations and the deposit types take their first
// row into the code; a filled code stays; the document types take nothing.
TEST_F(ConfigPdv, ListaDescidaComOMouseNoCodigoVazioTomaAPrimeiraLinha)
{
    Executa(QStringLiteral("insert into TIPOLAN (CODIGO, DESCRICAO) values ('005', 'DEPOSITO')"));
    Executa(QStringLiteral("insert into TIPOLAN (CODIGO, DESCRICAO) values ('006', 'TRANSFERENCIA')"));
    // TROCA B is inserted before TROCA A, yet the exchange list's first row gives 050; USARTROCA S
    // turns exchanges on.
    Executa(QStringLiteral("insert into CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, DEVVENDA) values ('051', 'TROCA B', "
                           "'A', 'S')"));
    Executa(QStringLiteral("insert into CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, DEVVENDA) values ('050', 'TROCA A', "
                           "'A', 'S')"));
    Executa(QStringLiteral("update PARAFAT set USARTROCA = 'S'"));
    struct Caso {
        const char* campo;
        const char* lista;
        const char* antes;  // the code before the drop
        const char* depois; // the code after it
    };
    const Caso casos[] = {
        {"TpLanDep", "MostraTpLanDeposito", "", "005"},
        {"TpOpPad", "MostraOperacao", "", "001"},
        {"TpOpTroca", "MostraTroca", "", "050"},
        {"TpLanDep", "MostraTpLanDeposito", "006", "006"},
        {"TpDocPDVN", "MostraTpDocPDVN", "", ""},
    };
    Abre();
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " '" + c.antes + "'");
        m_msgs.registros.clear();
        Configura([&](QDialog* d) {
            // The code is set with Tab, which checks nothing; then a click on the combo drops its
            // list.
            SaiCom(d, c.campo, QString::fromLatin1(c.antes), Qt::Key_Tab);
            auto* lista = d->findChild<QComboBox*>(QString::fromLatin1(c.lista));
            ASSERT_TRUE(lista && lista->isVisible());
            QTest::mouseClick(lista, Qt::LeftButton);
            EXPECT_TRUE(lista->view()->isVisible());
            EXPECT_EQ(TextoDe(d, c.campo), QString::fromLatin1(c.depois));
            if (*c.depois)
                EXPECT_EQ(lista->currentData().toString(), QString::fromLatin1(c.depois));
            // Closes any popup still open before the dialog is rejected.
            if (QWidget* p = QApplication::activePopupWidget())
                p->close();
            d->reject();
        });
        EXPECT_EQ(m_msgs.Textos(), QStringList());
    }
}

// A list opened with the mouse and closed by a click on a row: the
// operations, the exchange operations and the deposit types take the row and
// move on to the next field; the document types keep the focus. A list
// closed with Enter moves on once, by the Enter alone.
TEST_F(ConfigPdv, ListaAbertaComOMouseFechadaComCliqueSegue)
{
    Executa(QStringLiteral("insert into TIPOLAN (CODIGO, DESCRICAO) values ('005', 'DEPOSITO')"));
    Executa(QStringLiteral("insert into TIPOLAN (CODIGO, DESCRICAO) values ('006', 'TRANSFERENCIA')"));
    Executa(QStringLiteral("insert into CDOPERC (CODOPER, DESCRICAO, TPOPERACAO) values ('002', 'REVENDA', '3')"));
    Executa(QStringLiteral("insert into CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, DEVVENDA) values ('051', 'TROCA B', "
                           "'A', 'S')"));
    Executa(QStringLiteral("insert into CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, DEVVENDA) values ('050', 'TROCA A', "
                           "'A', 'S')"));
    Executa(QStringLiteral("update PARAFAT set USARTROCA = 'S'"));
    struct Caso {
        const char* campo;
        const char* lista;
        bool enter;         // closed with Enter instead of a click on the second row
        const char* codigo; // the code after the list closed
        const char* foco;   // the control with the focus then
    };
    const Caso casos[] = {
        {"TpLanDep", "MostraTpLanDeposito", false, "006", "FaturarPDVNoF11"},
        {"TpOpPad", "MostraOperacao", false, "002", "TpLanDep"},
        {"TpOpTroca", "MostraTroca", false, "051", "RadioMexerPreco0"},
        {"TpDocPDVN", "MostraTpDocPDVN", false, nullptr, "MostraTpDocPDVN"},
        {"TpOpPad", "MostraOperacao", true, "001", "TpLanDep"},
    };
    // No click counts as the second one of a double click.
    const int intervalo = QApplication::doubleClickInterval();
    QApplication::setDoubleClickInterval(0);
    // Restores the interval in its destructor, whichever way the test body ends.
    struct Volta {
        int i;
        ~Volta() { QApplication::setDoubleClickInterval(i); }
    } volta{intervalo};
    Abre();
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.lista) + (c.enter ? " Enter" : " clique"));
        m_msgs.registros.clear();
        QString codigo, esperado = QString::fromLatin1(c.codigo), foco;
        bool popupFechado = false;
        Configura([&](QDialog* d) {
            SaiCom(d, c.campo, QString(), Qt::Key_Tab);
            auto* lista = d->findChild<QComboBox*>(QString::fromLatin1(c.lista));
            ASSERT_TRUE(lista && lista->isVisible() && lista->count() > 1);
            // For the document types the expected code is row 1's data, read from the list itself.
            if (!c.codigo)
                esperado = lista->itemData(1).toString();
            QTest::mouseClick(lista, Qt::LeftButton);
            // The opening click's own release is over.
            QCoreApplication::processEvents();
            QAbstractItemView* vista = lista->view();
            ASSERT_TRUE(vista->isVisible());
            if (!c.enter) {
                // Row 1, the second entry (006, 002 and 051 for the lookups that move on), is
                // clicked at its centre in the model column.
                const QRect r = vista->visualRect(vista->model()->index(1, lista->modelColumn()));
                QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, r.center());
            } else {
                // Enter moves on only once: the code takes the current row's 001, and the focus
                // lands on TpLanDep, the next field, not one further.
                QTest::keyClick(vista, Qt::Key_Return);
            }
            // Lets the popup close and the focus move before they are read.
            QCoreApplication::processEvents();
            popupFechado = !vista->isVisible();
            codigo = TextoDe(d, c.campo);
            foco = d->focusWidget() ? d->focusWidget()->objectName() : QString();
            d->reject();
        });
        EXPECT_TRUE(popupFechado);
        EXPECT_EQ(codigo, esperado);
        EXPECT_EQ(foco, QString::fromLatin1(c.foco));
        EXPECT_EQ(m_msgs.Textos(), QStringList());
    }
}
