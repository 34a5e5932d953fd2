// The invoice models: their register (a model in use cannot be deleted) and
// the purchase entry's model check, driven as the user types.
#include "CadastroTeste.h"
#include "ExemplosBase.h"
#include "TelaTeste.h"

#include "core/Mensagens.h"
#include "core/ui/AbreTela.h"
#include "core/ui/FormRegistry.h"
#include "purchases/RegistroPurchases.h"
#include "purchases/entry/FEntProd.h"
#include "purchases/registers/CadModeloNF.h"

#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace {

// Fixture for the model tests. Each test drives the register window through r and the purchase
// entry window through e. m_msgs records the messages shown, answers questions from respostas and
// lets a test handle any dialog that opens.
class ModelosNF : public CadastroTeste
{
protected:
    // Prepares the data the entry header needs. SP is given an ICMS rate of 18, operation 101 gets
    // NOP '1102/' and CFOP 1102 is added. Supplier 000012 is stored with the unmasked CNPJ that
    // Cabecalho types with its mask, 11.222.333/0001-81.
    void SetUp() override
    {
        CadastroTeste::SetUp();
        NivelDeAcesso(QStringLiteral("3"));
        // The movement date is 05/03/2025, so the invoice date that Cabecalho types, 03/03/2025,
        // is two days before it.
        LoginContext().DataMovimento = QStringLiteral("05/03/2025");
        Executa(QStringLiteral("update FILIAIS set ESTADO = 'SP' where CODEMPRESA = '01'"));
        Executa(QStringLiteral("update or insert into ESTADOS (ESTADO, ALIQICM) values ('SP', 18) matching (ESTADO)"));
        Executa(QStringLiteral("insert into CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, ATUALEST, GERAPAGAR, GERALIVROS, "
                               "NOP) values ('101', 'COMPRA', '9', 'S', 'N', '2', '1102/')"));
        // The CFOP sample rows are removed before 1102 is inserted.
        RetiraExemplos(ZeZidivud.get(), {QStringLiteral("CFOP")});
        Executa(QStringLiteral("insert into CFOP (CFOP, DESCRICAO) values ('1102', 'COMPRA')"));
        Executa(QStringLiteral("insert into FORNECE (CODFORNEC, NOME, CGCCPF, ESTADO, PESSOA_FJ, INSCEST) values ('000012', 'ATACADO SP', "
                               "'11222333000181', 'SP', 'J', 'ISENTO')"));
    }
    void TearDown() override
    {
        // Closes whichever window the test created. A test that never opened one leaves its
        // pointer null. The cast gives the initializer list a single element type.
        for (QWidget* w : {static_cast<QWidget*>(r.f), static_cast<QWidget*>(e.f)})
            if (w)
                w->close();
        // Runs any pending deferred deletions, so windows queued for deletion on close are gone
        // before the base tear-down.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CadastroTeste::TearDown();
    }
    // Opens the model register. It then drops the messages recorded while opening, so a test's
    // checks see only its own steps.
    void AbreCadastro()
    {
        r.f = new TCadModeloNF;
        r.f->show();
        r.f->activateWindow();
        m_msgs.registros.clear();
    }
    // Header of invoice 4711 typed in inclusion, with the model typed last.
    void Cabecalho(const QString& modelo)
    {
        // F2 puts the entry in inclusion, where the model field starts as "01". Each Preenche
        // fills the focused field and moves on: operation, invoice number, CNPJ, then date. Focus
        // then jumps straight to TotalNf, skipping the fields in between.
        e.f = new TFEntProd;
        e.f->show();
        e.f->activateWindow();
        e.Tecla(Qt::Key_F2);
        EXPECT_EQ(e.f->ModeloNF->text(), QStringLiteral("01"));
        e.Preenche(QStringLiteral("101"));
        e.Preenche(QStringLiteral("4711"));
        e.Preenche(QStringLiteral("11.222.333/0001-81"));
        e.Preenche(QStringLiteral("03/03/2025"));
        e.f->TotalNf->setFocus();
        e.Preenche(QStringLiteral("500,00"));
        // The model is typed by field name but not left with Enter, so the caller decides when it
        // is checked.
        e.Preenche("ModeloNF", modelo);
        m_msgs.registros.clear();
    }
    // All model codes, joined with commas into one string.
    QString Modelos() { return Valor(QStringLiteral("select list(MODELO, ',') from MODELOSNF")).toString(); }
    // Number of purchase invoice headers saved.
    int Notas() { return Valor(QStringLiteral("select count(*) from NFENTRC")).toInt(); }

    TTelaTeste<TCadModeloNF> r;
    TTelaTeste<TFEntProd> e;
    TGravadorMensagens m_msgs;
};

TEST_F(ModelosNF, InclusaoAlteracaoEExclusaoRecusadaComNotasDoModelo)
{
    AbreCadastro();
    // Inclusion: "1" is "01", already there; "9" becomes "09"... a new code.
    r.Tecla(Qt::Key_F2);
    // "1" is completed to "01", which already exists, so the code is refused before the
    // description.
    r.Preenche(QStringLiteral("1"));
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Código já cadastrado.")});
    m_msgs.registros.clear();
    r.Preenche(QStringLiteral("99"));
    r.Preenche(QStringLiteral("modelo de teste"));
    r.Clica("BtOk");
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    // The description typed in lower case is stored in upper case.
    EXPECT_EQ(Valor(QStringLiteral("select DESCRICAO from MODELOSNF where MODELO = '99'")).toString(),
              QStringLiteral("MODELO DE TESTE"));
    r.Clica("BtCancelar");

    // Alteration of the description.
    r.Tecla(Qt::Key_F3);
    r.Preenche(QStringLiteral("99"));
    // Selecting the whole text makes the typing replace the old description rather than append to
    // it.
    r.Campo("Descricao")->selectAll();
    r.Digita(QStringLiteral("OUTRO"));
    r.Clica("BtOk");
    EXPECT_EQ(Valor(QStringLiteral("select DESCRICAO from MODELOSNF where MODELO = '99'")).toString(),
              QStringLiteral("OUTRO"));
    r.Clica("BtCancelar");

    // A model an invoice uses stays; one without invoices goes after Yes.
    Executa(QStringLiteral("insert into NFENTRC (CODEMPRESA, CODFORNEC, NUMERONF, MODELO) values ('01', '000012', "
                           "'4711', '01')"));
    // One exclusion attempt: the code, the messages expected in order, and whether the model row
    // is still there afterwards.
    struct Caso {
        const char* modelo;
        QStringList mensagens;
        bool fica;
    } casos[] = {
        {"01",
         {QStringLiteral("Modelo de NF não pode ser excluído pois existem notas fiscais utilizando esse modelo.")},
         true},
        {"99", {QStringLiteral("Confirma exclusão deste modelo?")}, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.modelo);
        m_msgs.registros.clear();
        // Yes is queued for the confirmation. For "01" the refusal comes first and no question is
        // asked.
        m_msgs.respostas = {true};
        // F4 opens exclusion. Typing the code triggers either the refusal or the question.
        r.Tecla(Qt::Key_F4);
        r.Preenche(QString::fromLatin1(c.modelo));
        EXPECT_EQ(m_msgs.Textos(), c.mensagens);
        EXPECT_EQ(Valor(QStringLiteral("select count(*) from MODELOSNF where MODELO = :P1"), {QString::fromLatin1(c.modelo)})
                      .toInt(),
                  c.fica ? 1 : 0);
        r.Clica("BtCancelar");
    }
}

TEST_F(ModelosNF, ProximoNoUltimoMostraOPrimeiroComBip)
{
    AbreCadastro();
    r.Tecla(Qt::Key_F5);
    // "8b" is the last code in browse order. Next from it wraps round to "01" and emits Bip once.
    r.Preenche(QStringLiteral("8b"));
    EXPECT_EQ(r.Campo("Descricao")->text(), QStringLiteral("Conhecimento de Transporte de Cargas Avulso"));
    QSignalSpy bip(r.f, &TCadastroPadrao::Bip);
    r.Clica("BtProximo");
    EXPECT_EQ(r.Campo("Codigo")->text(), QStringLiteral("01"));
    EXPECT_EQ(bip.count(), 1);
    // In browse mode the description is read-only.
    EXPECT_FALSE(r.Campo("Descricao")->isEnabled());
}

TEST_F(ModelosNF, ModeloDaEntradaCompletadoEConferidoNoCadastro)
{
    // "1" is "01"; an unknown model is cleared and refused; nothing is saved.
    Cabecalho(QStringLiteral("99"));
    // Leaving the model field checks it. The unknown "99" is cleared and focus stays on it.
    e.Enter();
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Modelo de NF não cadastrado.")});
    EXPECT_EQ(e.f->ModeloNF->text(), QString());
    EXPECT_EQ(e.FocoNome(), QStringLiteral("ModeloNF"));
    m_msgs.registros.clear();
    // Saving with the cleared model is refused and no header is written.
    e.Clica("BtOk");
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Modelo de NF não pode ficar em branco.")});
    EXPECT_EQ(Notas(), 0);
    m_msgs.registros.clear();
    e.Preenche("ModeloNF", QStringLiteral("1"));
    e.Enter();
    EXPECT_EQ(e.f->ModeloNF->text(), QStringLiteral("01"));
    e.Clica("BtOk");
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select MODELO from NFENTRC where NUMERONF = '4711'")).toString(),
              QStringLiteral("01"));
}

TEST_F(ModelosNF, NotaPassadaParaModelo55PerdeOComplementoAnterior)
{
    // An existing invoice with model 06 and one complement row. The test switches it to 55.
    Executa(QStringLiteral("insert into NFENTRC (CODEMPRESA, CODFORNEC, NUMERONF, MODELO, CODOPER, NOP, DT_EMISSAO, "
                           "DT_ENTRADA, TOTALNF, NUMORD) values ('01', '000012', '4711', '06', '101', '1102/', "
                           "'2025-03-03', '2025-03-05', 500, '000000000001')"));
    Executa(QStringLiteral("insert into NFENTRCCOMPL (CODEMPRESA, CODFORNEC, NUMERONF, PRODMAT, ALIQICMS) values "
                           "('01', '000012', '4711', 'P', 12)"));
    e.f = new TFEntProd;
    e.f->show();
    e.f->activateWindow();
    // Consultation by invoice number and supplier. "12" is entered as the supplier code and must
    // load model 06.
    e.Clica("BtCons");
    e.Preenche(QStringLiteral("4711"));
    e.Preenche(QStringLiteral("12"));
    ASSERT_EQ(e.f->ModeloNF->text(), QStringLiteral("06"));
    e.Tecla(Qt::Key_F3);
    e.Preenche("ModeloNF", QStringLiteral("55"));
    m_msgs.registros.clear();
    bool abriu = false;
    // Any dialog that opens is recorded and rejected, so the test never blocks on one.
    m_msgs.aoAbrirDialogo = [&abriu](QDialog* d) {
        abriu = true;
        d->reject();
    };
    e.Clica("BtOk");
    // The hook is reset before abriu goes out of scope.
    m_msgs.aoAbrirDialogo = nullptr;
    EXPECT_FALSE(abriu);
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Deseja alterar o financeiro?")});
    EXPECT_EQ(Valor(QStringLiteral("select MODELO from NFENTRC where NUMERONF = '4711'")).toString(),
              QStringLiteral("55"));
    // Saving as model 55 deletes the invoice's complement row. The only question asked is about
    // the financial part.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from NFENTRCCOMPL")).toInt(), 0);
}

TEST_F(ModelosNF, BotaoDaEntradaAbreOCadastroSemSerModal)
{
    // A registry with the purchase forms is installed so the button can find the register window
    // to open.
    FormRegistry registro;
    registerPurchasesForms(registro);
    DefineRegistroTelas(&registro);
    e.f = new TFEntProd;
    e.f->show();
    EXPECT_EQ(e.f->BtIncModelos->toolTip(), QStringLiteral("Pesquisar Modelos NF"));
    QTest::mouseClick(e.f->BtIncModelos, Qt::LeftButton);
    // The button leaves the register open and visible without a dialog hook, so it is not run
    // modally.
    ASSERT_FALSE(CadModeloNF.isNull());
    EXPECT_TRUE(CadModeloNF->isVisible());
    EXPECT_EQ(CadModeloNF->windowTitle(), QStringLiteral("Cadastro de Modelos de NF"));
    CadModeloNF->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Uninstalls the registry before the local one is destroyed at the end of the test.
    DefineRegistroTelas(nullptr);
}

} // namespace
