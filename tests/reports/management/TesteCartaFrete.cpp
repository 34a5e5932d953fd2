// The freight letters received, driven from their filter screen: the day
// blocks with the used value, the grand total, the exchange section of every
// customer, another branch's letters left out and the field checks.
#include "RelatorioPostoTeste.h"

#include "core/ui/Componentes.h"
#include "reports/management/station/FRlMvCartaFrete.h"

#include <QApplication>

class CartaFrete : public RelatorioPostoTeste
{
protected:
    void SetUp() override
    {
        RelatorioPostoTeste::SetUp();
        // Letters of company "02", such as CF-4, belong to another branch and must stay out of the
        // listing.
        LoginContext().CodEmpresa = QStringLiteral("01");
        // The listing goes to a file under the settings name "FRlMvCar", the form name's first
        // eight characters.
        ListagemDe(QStringLiteral("FRlMvCartaFrete"));
        // The doubled quote is SQL escaping; the name is stored and printed as ANA O'HARA.
        for (const char* c : {"('00000005', 'TRANSPORTES SILVA')", "('00000006', 'ANA O''HARA')"})
            Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME) values ") + QString::fromLatin1(c));
        // Columns as in the insert below: company, number, customer, date, letter value, used
        // value, carrier. CF-5 falls in April, outside the March period the first test asks for.
        const QList<QVariantList> cartas{
            {"01", "CF-1", "00000005", "2026-03-10", 500.0, 120.0, "RODOVIARIO NORTE"},
            {"01", "CF-2", "00000006", "2026-03-10", 300.0, 80.0, "RAPIDO SUL"},
            {"01", "CF-3", "00000005", "2026-03-11", 200.0, 50.0, "RODOVIARIO NORTE"},
            {"02", "CF-4", "00000005", "2026-03-11", 999.0, 999.0, "OUTRA FILIAL"},
            {"01", "CF-5", "00000005", "2026-04-20", 100.0, 10.0, "FORA DO PERIODO"}};
        for (const QVariantList& c : cartas)
            Executa(QStringLiteral("insert into MVCARTAFRETE (CODEMPRESA, NUMDOCUMENTO, CODCLIENTE, DTMOVIMENTO, "
                                   "VLRCARTAFRETE, VLRUTILIZADO, TRANSPORTADORA) values (:P1, :P2, :P3, :P4, :P5, :P6, :P7)"),
                    c);
        // An exchange of customer 00000006 dated inside the period; it is expected in the exchange
        // section even though the letters are narrowed to customer 5.
        Executa(QStringLiteral("insert into MVLANCTROCPGTO (CODEMPRESA, CONTROLE, NUMORD, CODCLIENTE, NUMDOCCARTAFRETE, "
                               "DTMOVIMENTO, VALORCARTAFRETE, TRANSPORTADORA) values ('01', 'C1', '1', '00000006', "
                               "'TR-9', '2026-03-11', 75, 'RAPIDO SUL')"));
        // This exchange has an empty letter number; the expected section shows only TR-9 and
        // closes with a sub-total of 75,00, so it adds neither a line nor a value there.
        Executa(QStringLiteral("insert into MVLANCTROCPGTO (CODEMPRESA, CONTROLE, NUMORD, CODCLIENTE, NUMDOCCARTAFRETE, "
                               "DTMOVIMENTO, VALORCARTAFRETE) values ('01', 'C2', '1', '00000006', '', '2026-03-11', 40)"));
    }
    // Expected letter line: name padded to 35, number to 16, value right-aligned in 12, four
    // spaces, used value right-aligned in 12, two spaces, then the carrier, which therefore starts
    // at column 84.
    static QString Carta(const char* nome, const char* numero, const char* valor, const char* usado, const char* transp)
    {
        return QString::fromUtf8(nome).leftJustified(35) + QLatin1Char(' ') + QString::fromLatin1(numero).leftJustified(16) +
               QLatin1Char(' ') + QString::fromLatin1(valor).rightJustified(12) + QString(4, QLatin1Char(' ')) +
               QString::fromLatin1(usado).rightJustified(12) + QStringLiteral("  ") + QString::fromLatin1(transp);
    }
};

TEST_F(CartaFrete, DiasComValorUtilizadoTotalGeralETrocas)
{
    TTelaTeste<TFRlMvCartaFrete> t;
    t.f = new TFRlMvCartaFrete;
    t.f->show();
    // Makes the form the active window so the key and focus steps below act on it.
    QApplication::setActiveWindow(t.f);
    // Dates are typed as eight digits: day, month, year.
    t.Preenche("EdInicio", QStringLiteral("10032026"));
    t.Preenche("EdFim", QStringLiteral("31032026"));
    // The customer code narrows the letters, not the exchanges.
    t.Preenche("CodCliente", QStringLiteral("5"));
    // Enter on the code field looks the customer up and shows its name.
    t.Enter();
    EXPECT_EQ(t.Campo("MostraCliente")->text(), QStringLiteral("TRANSPORTES SILVA"));
    t.Clica("BtImprimir");
    EXPECT_EQ(m_msgs.Textos(), QStringList());
    const QStringList l = Linhas();
    const QString texto = l.join(QLatin1Char('\n'));
    EXPECT_TRUE(texto.contains(QStringLiteral("RELATORIO DE CARTA FRETE"))) << texto.toStdString();
    EXPECT_TRUE(l.contains(QStringLiteral("PERIODO DE: 10/03/2026 A 31/03/2026"))) << texto.toStdString();
    // The day blocks are found by their first heading; ASSERT stops the test here if it is
    // missing, before anything indexes from it.
    const int ini = int(l.indexOf(QStringLiteral("Movimento do dia: 10/03/2026")));
    ASSERT_GE(ini, 0) << texto.toStdString();
    const QString sub = QString(57, QLatin1Char(' ')) + QStringLiteral("SUB-TOTAL R$: ");
    // The grand total sums the used values, 120,00 + 50,00 = 170,00, not the letter values 500,00
    // + 200,00. The exchange line leaves the used-value column blank, with 16 spaces after its
    // value.
    const QStringList esperado{
        QStringLiteral("Movimento do dia: 10/03/2026"),
        Carta("TRANSPORTES SILVA", "CF-1", "500,00", "120,00", "RODOVIARIO NORTE"),
        sub + QStringLiteral("    120,00"),
        QStringLiteral("Movimento do dia: 11/03/2026"),
        Carta("TRANSPORTES SILVA", "CF-3", "200,00", "50,00", "RODOVIARIO NORTE"),
        sub + QStringLiteral("     50,00"),
        QString(54, QLatin1Char(' ')) + QStringLiteral("TOTAL GERAL R$:      170,00"),
        QString(),
        // The printer's code page stands for the "ã".
        l.value(ini + 8),
        QStringLiteral("ANA O'HARA").leftJustified(35) + QLatin1Char(' ') + QStringLiteral("TR-9").leftJustified(16) +
            QLatin1Char(' ') + QStringLiteral("75,00").rightJustified(12) + QString(16, QLatin1Char(' ')) +
            QStringLiteral("RAPIDO SUL"),
        QString(40, QLatin1Char(' ')) + QStringLiteral("SUB-TOTAL R$:       75,00")};
    EXPECT_EQ(l.mid(ini, esperado.size()), esperado) << texto.toStdString();
    // The line taken from the listing itself above is checked here only at its two ends, which
    // avoid the accented character.
    EXPECT_TRUE(l.value(ini + 8).startsWith(QStringLiteral("A(s) carta(s) frete abaixo relacionada(s) s")) &&
                l.value(ini + 8).endsWith(QStringLiteral("o referente a troca de pagamento(s)")))
        << texto.toStdString();
    // CF-4 belongs to company 02 and CF-2 to customer 00000006, so neither may print.
    EXPECT_FALSE(texto.contains(QStringLiteral("OUTRA FILIAL")));
    EXPECT_FALSE(texto.contains(QStringLiteral("CF-2")));
    t.f->close();
}

TEST_F(CartaFrete, PeriodoVazioEChecagensDosCampos)
{
    TTelaTeste<TFRlMvCartaFrete> t;
    t.f = new TFRlMvCartaFrete;
    t.f->show();
    QApplication::setActiveWindow(t.f);
    // The first case types 31/02/2026, a day that does not exist; the second types a customer code
    // with no row.
    const struct {
        const char* campo;
        const char* texto;
        const char* mensagem;
    } casos[] = {{"EdInicio", "31022026", "Data Inválida !"},
                 {"CodCliente", "77", "Cliente não Encontrado !"}};
    // Each case clears the recorded messages first, so exactly one message is expected, and focus
    // must stay on the rejected field.
    for (const auto& c : casos) {
        m_msgs.registros.clear();
        t.Preenche(c.campo, QString::fromLatin1(c.texto));
        t.Enter();
        EXPECT_EQ(m_msgs.Textos(), QStringList{QString::fromUtf8(c.mensagem)}) << c.campo;
        EXPECT_EQ(t.FocoNome(), QString::fromLatin1(c.campo));
    }
    // An end before the start is refused at the end; the print then produces nothing.
    m_msgs.registros.clear();
    t.Preenche("EdInicio", QStringLiteral("20032026"));
    t.Preenche("EdFim", QStringLiteral("10032026"));
    t.Clica("BtImprimir");
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("A data final não pode ser inferior a data inicial !")});
    // No listing is written when the period is refused.
    EXPECT_TRUE(Listagem().isEmpty());
    // A period without letters: the heading and a zero grand total.
    m_msgs.registros.clear();
    t.Preenche("EdInicio", QStringLiteral("01012025"));
    t.Preenche("EdFim", QStringLiteral("31012025"));
    // Clears the customer left by the case above, so the period alone selects the letters.
    t.Preenche("CodCliente", QString());
    t.Clica("BtImprimir");
    EXPECT_EQ(m_msgs.Textos(), QStringList());
    const QStringList l = Linhas();
    // With no letters, the grand total still prints as 0,00 under the same 54-space indent.
    EXPECT_TRUE(l.contains(QString(54, QLatin1Char(' ')) + QStringLiteral("TOTAL GERAL R$:        0,00")))
        << l.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(l.filter(QStringLiteral("Movimento do dia")).isEmpty());
    t.f->close();
}
