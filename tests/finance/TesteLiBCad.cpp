// The release of a blocked customer driven as a user drives it: the block
// set and cleared, the references row created with the user and the date,
// the audit and integration rows, and an unknown customer.
#include "CadastroTeste.h"

#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "finance/LiBCad.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QTest>

namespace {

// Each test starts with user MARIA, movement date 10/03/2026 and one customer, 00000123, stored as
// blocked ('S').
class LiberacaoCadastro : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        // The user and date set here are the values the release must copy into the references row
        // in COMPCLIE.
        LoginContext().Usuario = QStringLiteral("MARIA");
        LoginContext().DataMovimento = QStringLiteral("10/03/2026");
        Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, CLIBLOQUEADO) values ('00000123', 'JOSE', 'S')"));
    }
    QString Texto(const QString& sql) { return Valor(sql).toString(); }
};

// A first pass releases customer 00000123 and checks the database rows it writes; a second pass on
// the same screen blocks the customer again.
TEST_F(LiberacaoCadastro, LiberaCriaReferenciasERegistraOsRastros)
{
    // Logging and integration are switched on so the release also writes MOVLOG and MVINTEG rows,
    // which are checked after OK.
    LoginContext().UsarLog = true;
    LoginContext().UsarInteg = true;
    TGravadorMensagens mensagens;
    auto* f = new TFLiBCad;
    f->show();
    f->CodCliente->setFocus();
    // No customer has code 999, so Return must raise exactly one "not registered" message and load
    // nothing.
    QTest::keyClicks(f->CodCliente, QStringLiteral("999"));
    QTest::keyClick(f->CodCliente, Qt::Key_Return);
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Cliente não cadastrado !")});
    // Selecting the field first makes the next typing replace 999 instead of appending to it.
    f->CodCliente->selectAll();
    QTest::keyClicks(f->CodCliente, QStringLiteral("123"));
    QTest::keyClick(f->CodCliente, Qt::Key_Return);
    // The typed 123 comes back padded to eight digits, and the box shows the stored 'S'.
    EXPECT_EQ(f->CodCliente->text(), QStringLiteral("00000123"));
    EXPECT_TRUE(f->CliBloqueado->isChecked());
    QTest::keyClicks(f->RefBancarias, QStringLiteral("Banco X"));
    QTest::mouseClick(f->CliBloqueado, Qt::LeftButton); // released
    QTest::mouseClick(f->BtOK, Qt::LeftButton);
    EXPECT_EQ(Texto(QStringLiteral("select CLIBLOQUEADO from CLIENTE")), QStringLiteral("N"));
    EXPECT_EQ(Texto(QStringLiteral("select REFBANCARIAS || ':' || USUARIO || ':' || cast(DATA_LIB as date) from COMPCLIE")),
              QStringLiteral("Banco X:MARIA:2026-03-10"));
    EXPECT_EQ(Texto(QStringLiteral("select list(NOMETAB || ':' || ACAO) from MOVLOG")), QStringLiteral("LIBERCAD:Liberacao"));
    // The rows are sorted so the list is stable: one change to CLIENTE and two inserts into
    // COMPCLIE.
    EXPECT_EQ(Texto(QStringLiteral("select list(R, ';') from (select TABELA || ':' || ACAO as R from MVINTEG order by 1)")),
              QStringLiteral("CLIENTE:A;COMPCLIE:I;COMPCLIE:I"));
    EXPECT_EQ(f->CodCliente->text(), QString()); // cleared for the next one
    // Ticking the box blocks again.
    f->CodCliente->setFocus();
    QTest::keyClicks(f->CodCliente, QStringLiteral("123"));
    QTest::keyClick(f->CodCliente, Qt::Key_Return);
    // Loading the customer again shows the references saved in the first pass.
    EXPECT_EQ(f->RefBancarias->toPlainText(), QStringLiteral("Banco X"));
    QTest::mouseClick(f->CliBloqueado, Qt::LeftButton);
    QTest::mouseClick(f->BtOK, Qt::LeftButton);
    EXPECT_EQ(Texto(QStringLiteral("select CLIBLOQUEADO from CLIENTE")), QStringLiteral("S"));
    // The second save leaves exactly one COMPCLIE row in the table.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from COMPCLIE")).toInt(), 1);
    f->close();
}

} // namespace
