// The Z-reduction register driven with its keys: inclusion, the refusals,
// deletion and a save that fails without leaving anything written.
#include "CadastroTeste.h"

#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/ui/Componentes.h"
#include "core/ui/FormRegistry.h"
#include "fiscal/ecf/FDadosRedZ.h"
#include "printing/RegistroPrinting.h"

#include <QPushButton>

// Each test builds the form itself over the test database from CadastroTeste. m_msgs collects the
// texts of the message boxes shown and answers confirmations from its queued respostas.
class DadosRedZ : public CadastroTeste
{
protected:
    // The form is created on demand so a test can insert rows first; every test closes it at its
    // end.
    void Abre()
    {
        m_t.f = new TFDadosRedZ;
        m_t.f->show();
    }
    // ECF and date typed with Enter.
    void Chave(const QString& ecf, const QString& data)
    {
        m_t.Preenche(ecf);
        m_t.Preenche(data);
    }
    // Every ECFGERAL row comes back as one string, fields joined by '|' and rows by ';', with
    // amounts cast to two decimals so they compare as text. An empty table gives an empty QString,
    // which the deletion checks rely on.
    QString Linha()
    {
        return Valor(QStringLiteral(
                         "select list(CODEMPRESA || '|' || PDV || '|' || cast(DTULTRED as date) || '|' || NUMULTRED || "
                         "'|' || cast(GRADTOTAL as numeric(15,2)) || '|' || cast(TOTVENDLIQ as numeric(15,2)) || '|' || "
                         "cast(DESCONTOS as numeric(15,2)), ';') from ECFGERAL"))
            .toString();
    }
    // Drives the form's keys, fields and focus; m_t.f is the open form.
    TTelaTeste<TFDadosRedZ> m_t;
    TGravadorMensagens m_msgs;
};

// F2 starts inclusion with focus on ECF. The typed ECF "1" is padded to "0001" and the number 456
// to "0456", and once the date is entered the focus moves to NumUltRed.
TEST_F(DadosRedZ, InclusaoPeloTecladoEExclusao)
{
    Abre();
    m_t.Tecla(Qt::Key_F2);
    EXPECT_EQ(m_t.FocoNome(), QStringLiteral("ECF"));
    Chave(QStringLiteral("1"), QStringLiteral("10032024"));
    EXPECT_EQ(m_t.f->ECF->text(), QStringLiteral("0001"));
    EXPECT_EQ(m_t.FocoNome(), QStringLiteral("NumUltRed"));
    m_t.Preenche(QStringLiteral("456"));
    EXPECT_EQ(m_t.f->NumUltRed->text(), QStringLiteral("0456"));
    // Amounts use a comma for decimals. Going by the expected row below, the first, second and
    // fourth values end up in GRADTOTAL, TOTVENDLIQ and DESCONTOS.
    for (const char* v : {"1234567,89", "263,96", "0", "2,00", "0", "0", "0", "0"}) {
        m_t.Substitui(QString::fromLatin1(v));
        m_t.Enter();
    }
    m_t.Clica("BtOk");
    EXPECT_EQ(m_msgs.Textos(), QStringList());
    // The company 01 comes from the login branch, and the typed 10032024 is stored as the date
    // 2024-03-10.
    EXPECT_EQ(Linha(), QStringLiteral("01|0001|2024-03-10|0456|1234567.89|263.96|2.00"));
    // After saving, the form stays in inclusion mode with focus back on ECF, ready for the next
    // reduction.
    EXPECT_EQ(m_t.f->Operacao(), QStringLiteral("I"));
    EXPECT_EQ(m_t.FocoNome(), QStringLiteral("ECF"));

    // The same key again is refused before any value is typed; an empty
    // date is refused too.
    Chave(QStringLiteral("1"), QStringLiteral("10032024"));
    m_t.Preenche(QStringLiteral("1"));
    m_t.Enter();
    // The two messages come in this order: the duplicate key first, then the empty date.
    EXPECT_EQ(m_msgs.Textos(), (QStringList{QStringLiteral("Dados da Redução já cadastrado !"),
                                            QStringLiteral("Data da Última Redução Z não pode ficar em branco !!!")}));

    // Deletion confirmed with Yes.
    m_t.Tecla(Qt::Key_Escape);
    // Escape leaves inclusion and F4 starts deletion. After the key the focus goes straight to
    // BtOk, since no value is edited.
    m_t.Tecla(Qt::Key_F4);
    Chave(QStringLiteral("1"), QStringLiteral("10032024"));
    EXPECT_EQ(m_t.FocoNome(), QStringLiteral("BtOk"));
    // The queued true answers the deletion confirmation with Yes.
    m_msgs.respostas << true;
    m_t.Clica("BtOk");
    EXPECT_TRUE(m_msgs.Textos().contains(QStringLiteral("Confirma exclusão destes Dados ?")));
    EXPECT_EQ(Linha(), QString());
    m_t.f->close();
}

TEST_F(DadosRedZ, GravacaoQueFalhaNaoDeixaNada)
{
    Abre();
    m_t.Tecla(Qt::Key_F2);
    Chave(QStringLiteral("2"), QStringLiteral("11032024"));
    // Another terminal writes the same reduction meanwhile.
    Executa(QStringLiteral("insert into ECFGERAL (CODEMPRESA, PDV, DTULTRED, NUMULTRED, GRADTOTAL, TOTVENDLIQ, DESCONTOS) "
                           "values ('01', '0002', '2024-03-11', '0007', 1, 1, 0)"));
    m_t.Preenche(QStringLiteral("9"));
    m_t.Substitui(QStringLiteral("50,00"));
    m_t.Enter();
    m_t.Clica("BtOk");
    // The failed save shows exactly one message, and the row written by the other connection stays
    // exactly as it was inserted.
    ASSERT_EQ(m_msgs.Textos().size(), 1);
    EXPECT_EQ(Linha(), QStringLiteral("01|0002|2024-03-11|0007|1.00|1.00|0.00"));
    // The typed values stay on the form and the mode stays "I", so the user can correct the data
    // and save again.
    EXPECT_EQ(m_t.f->NumUltRed->text(), QStringLiteral("0009"));
    EXPECT_DOUBLE_EQ(m_t.f->GrdTotal->Valor(), 50);
    EXPECT_EQ(m_t.f->Operacao(), QStringLiteral("I"));
    m_t.f->close();
}

TEST_F(DadosRedZ, ListaDaFilialComTotais)
{
    const char* sql = "insert into ECFGERAL (CODEMPRESA, PDV, DTULTRED, NUMULTRED, GRADTOTAL, TOTVENDLIQ, CANCELAMENTO, "
                      "DESCONTOS, SANGRIA, SUPRIMENTO, ACRESCIMOS, ACRESFINAN) values (%1)";
    // Two rows of branch 01 and one of branch 02, which the listing must leave out.
    for (const char* valores : {"'01', '0001', '2024-03-10', '0456', 1234567.89, 263.96, 0, 2, 10, 0, 0, 0",
                                "'01', '0002', '2024-03-11', '0012', 1000, 100.5, 1.25, 0, 0, 5, 0.5, 0",
                                "'02', '0009', '2024-03-11', '0077', 999999, 888, 0, 0, 0, 0, 0, 0"})
        Executa(QString::fromLatin1(sql).arg(QLatin1String(valores)));
    // Registering the printing forms gives F6 a print dialog to open. ListagemEmArquivo sends the
    // printed text to a file that Listagem reads back, and aoAbrirDialogo clicks BtImprimir as
    // soon as the dialog opens.
    FormRegistry registro;
    registerPrintingForms(registro);
    ListagemEmArquivo(QStringLiteral("FDadosRe")); // the printer settings keep 8 characters of the name
    m_msgs.aoAbrirDialogo = [](QDialog* d) { d->findChild<QPushButton*>(QStringLiteral("BtImprimir"))->click(); };
    Abre();
    m_t.Tecla(Qt::Key_F6);
    EXPECT_EQ(m_msgs.Textos(), QStringList());
    const QString texto = QString::fromLatin1(Listagem());
    // PDV at 0, date at 6, reduction at 20; six amounts of 16 at 29, 46 ...
    // 114, two of 14 at 131 and 146 (one blank between columns).
    const auto linha = [](const QString& inicio, const QStringList& valores) {
        // The columns add up to the ruler: 29 for the key text, 16 for the first amount, five of
        // 17 (ending at 130) and two of 15 (ending at 160), which is the width of the 160-dash
        // regua.
        QString l = inicio.leftJustified(29);
        for (int i = 0; i < valores.size(); ++i)
            l += valores[i].rightJustified(i == 0 ? 16 : i < 6 ? 17 : 15);
        return l;
    };
    EXPECT_TRUE(texto.contains(linha(QStringLiteral("0001  10/03/2024    0456"),
                                     {QStringLiteral("1.234.567,89"), QStringLiteral("263,96"), QStringLiteral("0,00"),
                                      QStringLiteral("2,00"), QStringLiteral("10,00"), QStringLiteral("0,00"),
                                      QStringLiteral("0,00"), QStringLiteral("0,00")}) +
                               QStringLiteral("\r\n")))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("0002  11/03/2024    0012"))) << texto.toStdString();
    // Only the login branch's reductions are listed.
    EXPECT_FALSE(texto.contains(QStringLiteral("0077"))) << texto.toStdString();
    const QString regua(160, QLatin1Char('-'));
    // The totals are sums of the two branch-01 rows only: 1234567.89 + 1000 = 1235567.89, 263.96 +
    // 100.5 = 364.46, and the cancellation 1.25, the 5 and the 0.5 come from the second row alone.
    EXPECT_TRUE(texto.contains(regua + QStringLiteral("\r\n") +
                               linha(QStringLiteral("TOTAIS ............."),
                                     {QStringLiteral("1.235.567,89"), QStringLiteral("364,46"), QStringLiteral("1,25"),
                                      QStringLiteral("2,00"), QStringLiteral("10,00"), QStringLiteral("5,00"),
                                      QStringLiteral("0,50"), QStringLiteral("0,00")}) +
                               QStringLiteral("\r\n") + regua))
        << texto.toStdString();
    m_t.f->close();
}

// Reductions saved before the register kept the branch carry the default
// company "00": the branch still consults, alters and deletes them, and a
// row of its own for the same printer and day comes first.
TEST_F(DadosRedZ, ReducaoAntigaSemFilialContinuaAcessivel)
{
    // Two rows under the default company "00" and, for printer 0004 on 06/02, a third one under
    // the login branch 01.
    const char* sql = "insert into ECFGERAL (CODEMPRESA, PDV, DTULTRED, NUMULTRED, GRADTOTAL, TOTVENDLIQ, DESCONTOS) "
                      "values (%1)";
    for (const char* valores : {"'00', '0003', '2024-02-05', '0031', 5000, 300, 1",
                                "'00', '0004', '2024-02-06', '0040', 7000, 400, 0",
                                "'01', '0004', '2024-02-06', '0041', 7100, 410, 0"})
        Executa(QString::fromLatin1(sql).arg(QLatin1String(valores)));
    Abre();
    // Consultation.
    m_t.Tecla(Qt::Key_F5);
    Chave(QStringLiteral("3"), QStringLiteral("05022024"));
    EXPECT_EQ(m_msgs.Textos(), QStringList());
    // Consulting printer 3 on 05/02 finds the "00" row with number 0031, totals 5000 and 300 and
    // no message.
    EXPECT_EQ(m_t.f->NumUltRed->text(), QStringLiteral("0031"));
    EXPECT_DOUBLE_EQ(m_t.f->GrdTotal->Valor(), 5000);
    EXPECT_DOUBLE_EQ(m_t.f->TotVendLiq->Valor(), 300);
    m_t.Tecla(Qt::Key_Escape);
    // The branch's own row hides the old one of the same printer and day.
    m_t.Tecla(Qt::Key_F5);
    Chave(QStringLiteral("4"), QStringLiteral("06022024"));
    // For printer 4 on 06/02 the number shown is 0041, from the branch-01 row, not 0040.
    EXPECT_EQ(m_t.f->NumUltRed->text(), QStringLiteral("0041"));
    m_t.Tecla(Qt::Key_Escape);
    // Inclusion of the same key is refused.
    m_t.Tecla(Qt::Key_F2);
    Chave(QStringLiteral("3"), QStringLiteral("05022024"));
    // The "00" row counts as an existing reduction, so inclusion under the branch is refused at
    // the key.
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Dados da Redução já cadastrado !")});
    m_t.Tecla(Qt::Key_Escape);
    // Alteration keeps the row where it is.
    m_t.Tecla(Qt::Key_F3);
    Chave(QStringLiteral("3"), QStringLiteral("05022024"));
    EXPECT_EQ(m_t.FocoNome(), QStringLiteral("NumUltRed"));
    // Enter keeps the number 0031, and the grand total is then replaced by 5100.
    m_t.Enter();
    m_t.Substitui(QStringLiteral("5100,00"));
    m_t.Enter();
    m_t.Clica("BtOk");
    EXPECT_EQ(m_msgs.Textos().size(), 1);
    // The altered row is still under company "00"; the other two rows are untouched.
    EXPECT_EQ(Linha(), QStringLiteral("00|0003|2024-02-05|0031|5100.00|300.00|1.00;00|0004|2024-02-06|0040|7000.00|400.00|0.00;"
                                      "01|0004|2024-02-06|0041|7100.00|410.00|0.00"));
    // Deletion.
    m_t.Tecla(Qt::Key_Escape);
    m_t.Tecla(Qt::Key_F4);
    Chave(QStringLiteral("3"), QStringLiteral("05022024"));
    m_msgs.respostas << true;
    m_t.Clica("BtOk");
    // Deleting through the branch removes the "00" row of printer 0003 and leaves both 0004 rows.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from ECFGERAL where PDV = '0003'")).toInt(), 0);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from ECFGERAL")).toInt(), 2);
    m_t.f->close();
}
