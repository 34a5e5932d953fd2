// The purchase-entry settings as the user meets them: opened from the entry
// screen's "Con&figurar", edited with the mouse and the keyboard and saved
// with "&Ok", with the four parameter tables checked afterwards.
#include "CadastroTeste.h"

#include "core/Escritores.h"
#include "core/Mensagens.h"
#include "core/Senhas.h"
#include "core/ui/AbreTela.h"
#include "core/ui/FormRegistry.h"
#include "purchases/RegistroPurchases.h"
#include "purchases/entry/FEntProd.h"
#include "purchases/settings/ConfigEntProd.h"
#include "sales/items/configpdv/SenhaLParam.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <stdexcept>

namespace {

// Exact text of the success message of a save, compared whole by the tests.
const QString kSalvo = QStringLiteral("Configuração salva com sucesso.\rPara que as alterações entrem em vigor, é "
                                      "nescessário sair \re entrar novamente na Tela de Entrada de Nota Fiscal.");

// ASSERT_TRUE in a void helper returns only from the helper, so a missing button fails the test
// while the caller goes on.
void Clica(QWidget* d, const char* botao)
{
    auto* b = d->findChild<QPushButton*>(QString::fromLatin1(botao));
    ASSERT_TRUE(b) << botao;
    QTest::mouseClick(b, Qt::LeftButton);
}

// Empties the field by select-all and Backspace before typing, so the change comes through
// keystrokes rather than setText.
void DigitaEm(QWidget* d, const char* campo, const QString& texto)
{
    auto* e = d->findChild<QLineEdit*>(QString::fromLatin1(campo));
    ASSERT_TRUE(e) << campo;
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    QTest::keyClicks(e, texto);
}

// Clicks near the left edge at mid-height, where the indicator sits, instead of QTest's default
// centre point.
void Escolhe(QWidget* d, const char* radio)
{
    auto* r = d->findChild<QRadioButton*>(QString::fromLatin1(radio));
    ASSERT_TRUE(r) << radio;
    QTest::mouseClick(r, Qt::LeftButton, {}, QPoint(5, r->height() / 2));
}

void Marca(QWidget* d, const char* caixa)
{
    auto* c = d->findChild<QCheckBox*>(QString::fromLatin1(caixa));
    ASSERT_TRUE(c) << caixa;
    QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(5, c->height() / 2));
}

// Finds radios and check boxes alike, since both are QAbstractButton.
bool Marcado(QWidget* d, const char* nome) { return d->findChild<QAbstractButton*>(QString::fromLatin1(nome))->isChecked(); }

} // namespace

class ConfigEntProd : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        // A fresh registry holds the purchases forms and the password dialog, and
        // DefineRegistroTelas makes it current. TearDown resets the registry to null before the
        // unique_ptr frees it.
        m_registro = std::make_unique<FormRegistry>();
        registerPurchasesForms(*m_registro);
        RegistraSenhaLParam(*m_registro);
        DefineRegistroTelas(m_registro.get());
        // IMPORTAROC 'X' and GRAVAPRINCIPALFORNECENTPROD 'Z' lie outside the listed options.
        // MostraOsValoresGravados expects them shown as ImportarOC0 and
        // GravaPrincipalFornecEntProd2.
        Executa(QStringLiteral("update PARAFAT set TIPOCONTROLESUBST = 2, IMPORTAROC = 'X', GRAVAPRINCIPALFORNECENTPROD "
                               "= 'Z', PERCTOLQTDEOC = 5, DECIMAISQTDEENT = 3, DECIMAISVLRENT = 2, PRODNAOCADOC = 2, "
                               "CONFGRADEENTNF = 0, TIPODOCPAGARFRETE = 'FR', SOLICITASENHAALTERANF = 'S', "
                               "FORMULAPC = 'MF_PRECONF', FORMULAPV = 'MF_PRECOCUSTO'"));
        Executa(QStringLiteral("update PARANF set SOLICITAMARGEMST = 'S', ALTERARUNIDENTR = 1, CONTACXAFRETEENTRADA = "
                               "'1010001'"));
        Executa(QStringLiteral("update PARATLM set PEGAPRECOULTIMAENTRADA = 'N', VLRTOLPRODOC = 1.5"));
        Executa(QStringLiteral("update PARACAD set DIFNFENTRADAPROD = 2, TOLDIFNFENTRADA = 0.5, "
                               "SOLICITASENHAALCADAPARAMETROS = 'N'"));
        // Two debit accounts and one credit account. The window lists only the debit ones, and
        // ContaCaixaInexistente is refused 2010001.
        for (const auto& [conta, descricao, dc] :
             {std::tuple{"1010001", "CAIXA FRETE", "D"}, std::tuple{"1010002", "BANCO FRETE", "D"},
              std::tuple{"2010001", "RECEITAS", "C"}})
            Executa(QStringLiteral("insert into PCONTAS (CONTACX, DESCRICAO, DC) values (:P1, :P2, :P3)"),
                    {QString::fromLatin1(conta), QString::fromLatin1(descricao), QString::fromLatin1(dc)});
        // Shown so Configura can click its BtConfigurar; deleted directly in TearDown.
        m_tela = new TFEntProd;
        m_tela->show();
    }
    void TearDown() override
    {
        // The save observer is class-level state set through a static call, so it is reset before
        // the next test.
        TFConfigEntProd::DefineObservadorGravacao(nullptr);
        delete m_tela;
        DefineRegistroTelas(nullptr);
        CadastroTeste::TearDown();
    }
    // Opens the settings from the entry screen; acao works on the window,
    // senha on the manager's password dialog.
    void Configura(std::function<void(QDialog*)> acao, std::function<void(QDialog*)> senha = {})
    {
        // Dialogs are told apart by objectName. The password dialog gets nothing when no senha
        // handler is given.
        m_msgs.aoAbrirDialogo = [acao, senha](QDialog* d) {
            if (d->objectName() == QLatin1String("FConfigEntProd"))
                acao(d);
            else if (d->objectName() == QLatin1String("FSenhaLParam") && senha)
                senha(d);
        };
        // The settings window opens during this click, and acao runs while it is open.
        QTest::mouseClick(m_tela->BtConfigurar, Qt::LeftButton);
    }
    // The first row of the query as a map of column names. The map is empty when there is no row.
    // A failed exec is reported without ending the test.
    QVariantMap Linha(const QString& sql)
    {
        QSqlQuery q(ZeZidivud->Db());
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
        QVariantMap r;
        if (q.next())
            for (int i = 0; i < q.record().count(); ++i)
                r.insert(q.record().fieldName(i), q.value(i));
        return r;
    }
    // The four tables as stored, to tell whether a save changed anything.
    QList<QVariantMap> Tabelas()
    {
        // Whole rows, so comparing before and after catches a change in any column.
        return {Linha(QStringLiteral("select * from PARAFAT")), Linha(QStringLiteral("select * from PARANF")),
                Linha(QStringLiteral("select * from PARATLM")), Linha(QStringLiteral("select * from PARACAD"))};
    }
    void Usuario(const QString& nome, const QString& senha, const QString& gerente)
    {
        // The password is stored as FGeraHashSenha gives it, with kIteracoesSenhaMin iterations.
        Executa(QStringLiteral("insert into CADUSUA (USUARIO, SENHA, GERENTE) values (:P1, :P2, :P3)"),
                {nome, FGeraHashSenha(senha, kIteracoesSenhaMin), gerente});
    }

    TGravadorMensagens m_msgs;
    std::unique_ptr<FormRegistry> m_registro;
    TFEntProd* m_tela = nullptr;
};

// The stored values on screen, with the rules of the dependent controls.
TEST_F(ConfigEntProd, MostraOsValoresGravados)
{
    Configura([](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Configurações de Entrada de Nota Fiscal"));
        // "Por rateio": the ST margin box disabled, still showing its stored state.
        EXPECT_TRUE(Marcado(d, "TipoControleSubst1"));
        auto* margem = d->findChild<QCheckBox*>(QStringLiteral("CkSolicitaMargemST"));
        EXPECT_FALSE(margem->isEnabled());
        EXPECT_TRUE(margem->isChecked());
        // Values outside the lists: "Parcial" and "Não".
        EXPECT_TRUE(Marcado(d, "ImportarOC0"));
        EXPECT_TRUE(Marcado(d, "GravaPrincipalFornecEntProd2"));
        EXPECT_TRUE(Marcado(d, "ProdNaoCadOC1"));
        EXPECT_TRUE(Marcado(d, "ConfGradeEntNF0"));
        EXPECT_TRUE(Marcado(d, "rgDifNFEntradaProd2"));
        EXPECT_TRUE(Marcado(d, "SolicitaSenhaAlteraNf"));
        EXPECT_TRUE(Marcado(d, "ckAlterarUnidEntr"));
        EXPECT_FALSE(Marcado(d, "CkPegaPrecoUltEnt"));
        EXPECT_EQ(d->findChild<QLineEdit*>(QStringLiteral("Frete"))->text(), QStringLiteral("FR"));
        // The stored 1010001 is shown masked as 10.10.001.
        EXPECT_EQ(d->findChild<QLineEdit*>(QStringLiteral("ContaCaixaFrete"))->text(), QStringLiteral("10.10.001"));
        // Only debit accounts of seven characters are listed.
        auto* contas = d->findChild<QComboBox*>(QStringLiteral("MostraContaCaixaFrete"));
        EXPECT_EQ(contas->count(), 2);
        EXPECT_EQ(contas->currentText(), QStringLiteral("CAIXA FRETE"));
        // "Por débito e crédito" enables the margin box.
        Escolhe(d, "TipoControleSubst0");
        EXPECT_TRUE(margem->isEnabled());
        // Cancel, so the empty message list shows neither a save nor an error.
        Clica(d, "BtCancelarConf");
    });
    EXPECT_EQ(m_msgs.Textos(), QStringList());
}

// Ok with the switch off saves the four tables as the window shows them.
TEST_F(ConfigEntProd, OkGravaAsQuatroTabelas)
{
    Configura([](QDialog* d) {
        Escolhe(d, "ImportarOC1"); // "Completa" clears the quantity tolerance
        // Stored values depend on the group. TipoControleSubst0 stores 1 and ProdNaoCadOC0 stores
        // 1 (index + 1), while ConfGradeEntNF1 stores 1 and rgDifNFEntradaProd3 stores 3 (the
        // index itself).
        Escolhe(d, "TipoControleSubst0");
        Escolhe(d, "GravaPrincipalFornecEntProd1");
        Escolhe(d, "ConfGradeEntNF1");
        Escolhe(d, "rgDifNFEntradaProd3");
        Escolhe(d, "ProdNaoCadOC0");
        Marca(d, "CkPegaPrecoUltEnt");
        // ALTERARUNIDENTR was 1, so this click unchecks the box and 0 is stored.
        Marca(d, "ckAlterarUnidEntr");
        Marca(d, "ObgPlacaVeiculo");
        // DecimaisQtdeEnt goes from 3 to 2, and DECIMAISVLRENT keeps its stored 2.
        DigitaEm(d, "DecimaisQtdeEnt", QStringLiteral("2"));
        // Commas are decimal separators: 1,25 is stored as 1.25 and 3,5 as 3.5.
        DigitaEm(d, "TolDifNFEntrada", QStringLiteral("1,25"));
        DigitaEm(d, "ValorTolerancia", QStringLiteral("3,5"));
        // Typing a listed debit account selects its description in the combo.
        DigitaEm(d, "ContaCaixaFrete", QStringLiteral("1010002"));
        EXPECT_EQ(d->findChild<QComboBox*>(QStringLiteral("MostraContaCaixaFrete"))->currentText(),
                  QStringLiteral("BANCO FRETE"));
        Clica(d, "BtSalvarConf");
    });
    EXPECT_EQ(m_msgs.Textos(), QStringList{kSalvo});
    const QVariantMap fat = Linha(QStringLiteral(
        "select IMPORTAROC, PERCTOLQTDEOC, TIPOCONTROLESUBST, GRAVAPRINCIPALFORNECENTPROD, CONFGRADEENTNF, "
        "PRODNAOCADOC, DECIMAISQTDEENT, DECIMAISVLRENT, TIPODOCPAGARFRETE, SOLICITASENHAALTERANF, EXIBE_REF_PROD "
        "from PARAFAT"));
    // "Completa" is stored as C, and PERCTOLQTDEOC goes from 5 to 0.
    EXPECT_EQ(fat.value(QStringLiteral("IMPORTAROC")).toString(), QStringLiteral("C"));
    EXPECT_EQ(fat.value(QStringLiteral("PERCTOLQTDEOC")).toDouble(), 0.0);
    EXPECT_EQ(fat.value(QStringLiteral("TIPOCONTROLESUBST")).toInt(), 1);
    EXPECT_EQ(fat.value(QStringLiteral("GRAVAPRINCIPALFORNECENTPROD")).toString(), QStringLiteral("P"));
    EXPECT_EQ(fat.value(QStringLiteral("CONFGRADEENTNF")).toInt(), 1);
    EXPECT_EQ(fat.value(QStringLiteral("PRODNAOCADOC")).toInt(), 1);
    EXPECT_EQ(fat.value(QStringLiteral("DECIMAISQTDEENT")).toInt(), 2);
    EXPECT_EQ(fat.value(QStringLiteral("DECIMAISVLRENT")).toInt(), 2);
    EXPECT_EQ(fat.value(QStringLiteral("TIPODOCPAGARFRETE")).toString(), QStringLiteral("FR"));
    EXPECT_EQ(fat.value(QStringLiteral("SOLICITASENHAALTERANF")).toString(), QStringLiteral("S"));
    // EXIBE_REF_PROD and GERARPAGARDTENTRADA, untouched by SetUp, read N after the save.
    EXPECT_EQ(fat.value(QStringLiteral("EXIBE_REF_PROD")).toString(), QStringLiteral("N"));
    const QVariantMap nf = Linha(QStringLiteral(
        "select CONTACXAFRETEENTRADA, SOLICITAMARGEMST, ALTERARUNIDENTR, OBRIGAINFORMARPLACA, GERARPAGARDTENTRADA "
        "from PARANF"));
    EXPECT_EQ(nf.value(QStringLiteral("CONTACXAFRETEENTRADA")).toString(), QStringLiteral("1010002"));
    EXPECT_EQ(nf.value(QStringLiteral("SOLICITAMARGEMST")).toString(), QStringLiteral("S"));
    EXPECT_EQ(nf.value(QStringLiteral("ALTERARUNIDENTR")).toInt(), 0);
    EXPECT_EQ(nf.value(QStringLiteral("OBRIGAINFORMARPLACA")).toString(), QStringLiteral("S"));
    EXPECT_EQ(nf.value(QStringLiteral("GERARPAGARDTENTRADA")).toString(), QStringLiteral("N"));
    const QVariantMap tlm = Linha(QStringLiteral("select PEGAPRECOULTIMAENTRADA, VLRTOLPRODOC from PARATLM"));
    EXPECT_EQ(tlm.value(QStringLiteral("PEGAPRECOULTIMAENTRADA")).toString(), QStringLiteral("S"));
    EXPECT_DOUBLE_EQ(tlm.value(QStringLiteral("VLRTOLPRODOC")).toDouble(), 3.5);
    const QVariantMap cad = Linha(QStringLiteral("select DIFNFENTRADAPROD, TOLDIFNFENTRADA from PARACAD"));
    EXPECT_EQ(cad.value(QStringLiteral("DIFNFENTRADAPROD")).toInt(), 3);
    EXPECT_DOUBLE_EQ(cad.value(QStringLiteral("TOLDIFNFENTRADA")).toDouble(), 1.25);
    // With SOLICITASENHAALCADAPARAMETROS 'N' the save writes no audit row.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from MOVLOG")).toInt(), 0);
}

// The freight account: an unknown code is refused on Enter and, left with the
// mouse, by Ok; nothing is saved either way.
TEST_F(ConfigEntProd, ContaCaixaInexistente)
{
    // Snapshot used to show afterwards that nothing was saved.
    const QList<QVariantMap> antes = Tabelas();
    QString depoisDoEnter;
    Configura([&](QDialog* d) {
        // 2010001 exists but is a credit account, so Enter refuses it. The field is then left with
        // only the mask's dots.
        DigitaEm(d, "ContaCaixaFrete", QStringLiteral("2010001"));
        QTest::keyClick(d->focusWidget(), Qt::Key_Return);
        depoisDoEnter = d->findChild<QLineEdit*>(QStringLiteral("ContaCaixaFrete"))->text();
        DigitaEm(d, "ContaCaixaFrete", QStringLiteral("9999999"));
        // Ok with 9999999 is refused too and puts the focus back on the account field.
        Clica(d, "BtSalvarConf");
        EXPECT_EQ(d->focusWidget()->objectName(), QStringLiteral("ContaCaixaFrete"));
        Clica(d, "BtCancelarConf");
    });
    EXPECT_EQ(depoisDoEnter, QStringLiteral(".."));
    // Two equal messages: one from Enter and one from Ok.
    EXPECT_EQ(m_msgs.Textos(),
              (QStringList{QStringLiteral("Conta Caixa inexistente!"), QStringLiteral("Conta Caixa inexistente!")}));
    EXPECT_EQ(Tabelas(), antes);
}

// With SolicitaSenhaAlcadaParametros "S" only a manager's confirmation saves,
// and it leaves the audit row under the window's name.
TEST_F(ConfigEntProd, SenhaDeAlcada)
{
    Executa(QStringLiteral("update PARACAD set SOLICITASENHAALCADAPARAMETROS = 'S'"));
    // CAIXA is not a manager (GERENTE N); CHEFE is.
    Usuario(QStringLiteral("CAIXA"), QStringLiteral("C1"), QStringLiteral("N"));
    Usuario(QStringLiteral("CHEFE"), QStringLiteral("G1"), QStringLiteral("S"));
    struct Caso {
        const char* nome;
        QString usuario, senha;
        QStringList mensagens;
        bool grava;
    };
    const QList<Caso> casos{
        {"não gerente", QStringLiteral("CAIXA"), QStringLiteral("C1"), {QStringLiteral("Usuário não é gerente!")}, false},
        {"gerente", QStringLiteral("CHEFE"), QStringLiteral("G1"), {kSalvo}, true},
    };
    // The non-manager case runs first, so MOVLOG holds its one row only after the manager case.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        m_msgs.registros.clear();
        Configura(
            [&c](QDialog* d) {
                // Ok opens the password dialog. If the password was refused, the settings window
                // is still open and is cancelled.
                Marca(d, "CkPegaPrecoUltEnt");
                Clica(d, "BtSalvarConf");
                if (!c.grava)
                    Clica(d, "BtCancelarConf");
            },
            [&c](QDialog* s) {
                DigitaEm(s, "EdUsuario", c.usuario);
                DigitaEm(s, "EdSenha", c.senha);
                Clica(s, "BtOk");
                // A refused user leaves the dialog open, and cancelling it lets the save give up.
                if (s->result() != QDialog::Accepted)
                    Clica(s, "BtCancelar");
            });
        EXPECT_EQ(m_msgs.Textos(), c.mensagens);
        EXPECT_EQ(Valor(QStringLiteral("select PEGAPRECOULTIMAENTRADA from PARATLM")).toString(),
                  c.grava ? QStringLiteral("S") : QStringLiteral("N"));
        EXPECT_EQ(Valor(QStringLiteral("select count(*) from MOVLOG")).toInt(), c.grava ? 1 : 0);
    }
    // The audit row names table PARAMETRO, the window's objectName as key, and the confirming
    // manager as user.
    const QVariantMap log = Linha(QStringLiteral("select NOMETAB, CHAVE, USUARIO from MOVLOG"));
    EXPECT_EQ(log.value(QStringLiteral("NOMETAB")).toString(), QStringLiteral("PARAMETRO"));
    EXPECT_EQ(log.value(QStringLiteral("CHAVE")).toString(), QStringLiteral("FConfigEntProd"));
    EXPECT_EQ(log.value(QStringLiteral("USUARIO")).toString(), QStringLiteral("CHEFE"));
}

// A failure on the third update rolls the other three back; the window stays
// open with what the user typed.
TEST_F(ConfigEntProd, FalhaNaGravacaoNaoMudaNenhumaTabela)
{
    // The observer is called with each table's name during the save. Throwing for PARANF makes the
    // save fail partway through.
    TFConfigEntProd::DefineObservadorGravacao([](const QString& tabela) {
        if (tabela == QLatin1String("PARANF"))
            throw std::runtime_error("falha simulada");
    });
    const QList<QVariantMap> antes = Tabelas();
    bool aberta = false, marcada = false;
    Configura([&](QDialog* d) {
        Marca(d, "CkPegaPrecoUltEnt");
        Escolhe(d, "rgDifNFEntradaProd0");
        Clica(d, "BtSalvarConf");
        // Read while the window is still up: visible and not accepted means the failed save left
        // it open.
        aberta = d->isVisible() && d->result() != QDialog::Accepted;
        // The user's check survives the failure.
        marcada = Marcado(d, "CkPegaPrecoUltEnt");
        Clica(d, "BtCancelarConf");
    });
    // The exception's what() text follows "Motivo:" in the error message.
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Erro ao Salvar as Configurações\rMotivo: falha simulada")});
    EXPECT_TRUE(aberta);
    EXPECT_TRUE(marcada);
    // All four tables equal the snapshot, including any updated before the failure.
    EXPECT_EQ(Tabelas(), antes);
}
