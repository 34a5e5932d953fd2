// Receivables due by customer driven from its filter screen: interest and
// fine to the movement date, collection expenses, documents of portfolios
// that do not count, the cheques held inside the customer's block, the
// subtotal and running total, and the checks made at print time.
#include "RelatorioPostoTeste.h"

#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "reports/management/receivables/FRlVcCli.h"

#include <QCheckBox>
#include <QListWidget>

// Each test starts from one customer with document A overdue since 10/03, B and C due in April, C
// in portfolio 002, a 5,00 expense on A and one unposted cheque of 150, all seen on the movement
// date 31/03/2026.
class VencimentosCliente : public RelatorioPostoTeste
{
protected:
    void SetUp() override
    {
        RelatorioPostoTeste::SetUp();
        // Interest and days overdue are counted up to this date, not up to the report's final
        // date.
        LoginContext().DataMovimento = QStringLiteral("31/03/2026");
        ListagemDe(QStringLiteral("FRlVcCli"));
        // Simple interest of 3 a month with no grace period; with these, A's 41,00 is 21 of
        // interest (3% over 21 of 30 days on 1000) plus 20 (2% of 1000).
        Executa(QStringLiteral("update PARAREC set TAXAJUROS = 3, JUROSVMDOLAR = 2, CARENCIAJUROS = 0, TIPOJUROS = 'S', "
                               "TIPODIASJUROS = '0', SOMATARIFA = 'S'"));
        Executa(QStringLiteral("insert into IDENMOE (CODMOEDA, DESCRICAO, MULTDIV) values ('01', 'REAL', 'M')"));
        Executa(QStringLiteral("insert into TIPODOC (TIPODOCTO, DESCTIPO) values ('DM', 'DUPLICATA')"));
        Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME) values ('00000123', 'TRANSPORTES SILVA')"));
        Executa(QStringLiteral("insert into CARTEIR (CODCART, DESCRICAO, CONSIDERAREC) values ('001', 'SIMPLES', 'S')"));
        // CONSIDERAREC 'N' is what puts "(*)" in front of C's line and keeps C out of the
        // subtotal's balance and total.
        Executa(QStringLiteral("insert into CARTEIR (CODCART, DESCRICAO, CONSIDERAREC) values ('002', 'DESCONTO', 'N')"));
        // document, due date, value, portfolio
        const QList<QVariantList> docs{{"A", "2026-03-10", 1000.0, "001"},
                                       {"B", "2026-04-05", 500.0, "001"},
                                       {"C", "2026-04-20", 200.0, "002"}};
        // Each row binds document code, due date, value and portfolio to :P1 to :P4; all are
        // issued on 01/03 in currency 01 with situation '1'.
        for (const QVariantList& d : docs)
            Executa(QStringLiteral("insert into DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, DT_EMISSAO, "
                                   "DT_VENCIMENTO, VALORDOCTO, CODMOEDA, CODCART, SITUACAO) values ('01', 'DM', :P1, "
                                   "'00000123', '2026-03-01', :P2, :P3, '01', :P4, '1')"),
                    d);
        // The expense is dated inside the period and tied to A by document code, type and
        // customer.
        Executa(QStringLiteral("insert into DESPESASDECOBRANCA (ID, CODEMPRESA, CODDOCTO, TIPODOCTO, CODCLIENTE, DATA, "
                               "VALOR) values (1, '01', 'A', 'DM', '00000123', '2026-03-15', 5)"));
        // With LANCADO 'N' the cheque enters the report when the cheque box is ticked, as the
        // cheque test's totals show.
        Executa(QStringLiteral("insert into PRETERC (CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMCHEQUE, DT_EMISSAO, "
                               "DT_ENTRADA, VLRCHEQUE, CODCLIENTE, LANCADO) values ('01', '001', '1234', '5678', "
                               "'000111', '2026-03-20', '2026-03-25', 150, '00000123', 'N')"));
    }
    // Prints the period 01/03 to 30/04, which takes in all three documents, and fails the test if
    // the form raises any message; each call builds its own form.
    void Imprime(bool cheques)
    {
        TTelaTeste<TFRlVcCli> t;
        t.f = new TFRlVcCli;
        t.f->show();
        t.Preenche("DataIni", QStringLiteral("01032026"));
        t.Preenche("DataFim", QStringLiteral("30042026"));
        if (cheques)
            QTest::mouseClick(t.f->ChkImprimeCheques, Qt::LeftButton);
        t.Clica("BtImp");
        EXPECT_EQ(m_msgs.Textos(), QStringList());
        t.f->close();
    }
    // The line of a document, found by its code in the document column.
    QString LinhaDe(const QString& prefixo) const
    {
        // Returns the first line starting with the prefix, or an empty string when none does,
        // which the tests turn into an assertion failure.
        for (const QString& l : Linhas())
            if (l.startsWith(prefixo))
                return l;
        return QString();
    }
    static QString Val(double v) { return FFormataValorMascara(QStringLiteral("#,###,##0.00"), v); }
    // The subtotal's value columns use this wider mask.
    static QString Sub(double v) { return FFormataValorMascara(QStringLiteral("###,###,##0.00"), v); }
};

TEST_F(VencimentosCliente, JurosDespesasCarteiraESubtotal)
{
    Imprime(false);
    // Each prefix carries currency, issue date, due date, type description and code, so it matches
    // one document's line.
    const QString a = LinhaDe(QStringLiteral("   01 01/03/2026 10/03/2026 DUPLICATA       A"));
    const QString b = LinhaDe(QStringLiteral("   01 01/03/2026 05/04/2026 DUPLICATA       B"));
    // C's line starts with "(*)" in place of three blanks because its portfolio does not count.
    const QString c = LinhaDe(QStringLiteral("(*)01 01/03/2026 20/04/2026 DUPLICATA       C"));
    ASSERT_FALSE(a.isEmpty()) << Texto().toStdString();
    ASSERT_FALSE(b.isEmpty()) << Texto().toStdString();
    ASSERT_FALSE(c.isEmpty()) << Texto().toStdString();
    // balance 57, interest and fine 70, expenses 84, total 98, days 115 (blank for none: the mask's digits are
    // all optional), running total 119
    struct Caso {
        QString linha;
        const char* juros;
        const char* despesas;
        const char* total;
        const char* dias;
        const char* acumulado;
    };
    // A's total is 1000 + 41 + 5 = 1046; B and C are not yet due, so they have no interest or
    // days; the running total then adds 500 and 200, giving 1546 and 1746.
    for (const Caso& k : {Caso{a, "41,00", "5,00", "1.046,00", "21", "1.046,00"},
                          Caso{b, "0,00", "0,00", "500,00", "", "1.546,00"},
                          Caso{c, "0,00", "0,00", "200,00", "", "1.746,00"}}) {
        EXPECT_EQ(k.linha.mid(70, 10).trimmed(), QString::fromLatin1(k.juros)) << k.linha.toStdString();
        EXPECT_EQ(k.linha.mid(84, 8).trimmed(), QString::fromLatin1(k.despesas)) << k.linha.toStdString();
        EXPECT_EQ(k.linha.mid(98, 12).trimmed(), QString::fromLatin1(k.total)) << k.linha.toStdString();
        EXPECT_EQ(k.linha.mid(115, 4).trimmed(), QString::fromLatin1(k.dias)) << k.linha.toStdString();
        EXPECT_EQ(k.linha.mid(119, 12).trimmed(), QString::fromLatin1(k.acumulado)) << k.linha.toStdString();
    }
    // Balance 1500 = A + B, interest 41, blanks where expenses sit, total 1546 = 1046 + 500, then
    // the running total 1746, which still includes C.
    const QString subtotal = FAjustaDireita(QStringLiteral("(*) Documentos Descontados"), 54) + QLatin1Char(' ') +
                             Sub(1500) + FFormataValorMascara(QStringLiteral(",###,##0.00"), 41) + FEspacos(16) +
                             Sub(1546) + FEspacos(6) + Sub(1746);
    EXPECT_TRUE(Linhas().contains(subtotal)) << Texto().toStdString();
}

TEST_F(VencimentosCliente, JurosCompostos)
{
    Executa(QStringLiteral("update PARAREC set TIPOJUROS = 'C'"));
    Imprime(false);
    const QString a = LinhaDe(QStringLiteral("   01 01/03/2026 10/03/2026 DUPLICATA       A"));
    // Compound: 1000 × (1.03^(21/30) − 1) ≈ 20,91 of interest plus the same 20, so 40,91 and a
    // total of 1.045,91.
    EXPECT_EQ(a.mid(70, 10).trimmed(), QStringLiteral("40,91")) << a.toStdString();
    EXPECT_EQ(a.mid(98, 12).trimmed(), QStringLiteral("1.045,91")) << a.toStdString();
}

TEST_F(VencimentosCliente, ChequeNoMesmoBlocoDoCliente)
{
    Imprime(true);
    const QStringList l = Linhas();
    // The customer heading appears once, so the cheque is listed inside the customer's block
    // rather than in a block of its own.
    EXPECT_EQ(l.count(QStringLiteral("00000123  TRANSPORTES SILVA")), 1) << Texto().toStdString();
    // A cheque line shows bank, agency, account and number joined by slashes where a document
    // shows type and code.
    const QString ch = LinhaDe(QStringLiteral("   01 20/03/2026 25/03/2026 001/1234/5678/000111"));
    ASSERT_FALSE(ch.isEmpty()) << Texto().toStdString();
    EXPECT_EQ(ch.mid(70, 10).trimmed(), QStringLiteral("0,00"));
    // Six days run from 25/03, the second date on the line, to the movement date 31/03.
    EXPECT_EQ(ch.mid(115, 4).trimmed(), QStringLiteral("6"));
    // The cheque's 150 joins the balance (1500 + 150 = 1650) and the total (1546 + 150 = 1696),
    // and the running total becomes 1896.
    const QString subtotal = FAjustaDireita(QStringLiteral("(*) Documentos Descontados"), 54) + QLatin1Char(' ') +
                             Sub(1650) + FFormataValorMascara(QStringLiteral(",###,##0.00"), 41) + FEspacos(16) +
                             Sub(1696) + FEspacos(6) + Sub(1896);
    EXPECT_TRUE(l.contains(subtotal)) << Texto().toStdString();
    // The cheque does not add a second subtotal for the customer.
    EXPECT_EQ(l.count(subtotal), 1);
}

TEST_F(VencimentosCliente, CamposConferidosAoImprimir)
{
    // Segment 001 exists so that a typed "1" can be completed to it.
    Executa(QStringLiteral("insert into CADSEGM (CODSEGMENTO, DESCRICAO) values ('001', 'TRANSPORTE')"));
    struct Caso {
        const char* nome;
        const char* campo;
        QString texto;
        QStringList mensagens;
        QString esperado; // the field's text afterwards
    };
    const QList<Caso> casos{
        {"segmento completado", "CodSegmento", QStringLiteral("1"), {}, QStringLiteral("001")},
        {"segmento desconhecido", "CodSegmento", QStringLiteral("9"),
         {QStringLiteral("Segmento de mercado não cadastrado.")}, QString()},
        {"cliente desconhecido", "CodCliente", QStringLiteral("777"), {QStringLiteral("Cliente não cadastrado.")},
         QString()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        m_msgs.registros.clear();
        TTelaTeste<TFRlVcCli> t;
        t.f = new TFRlVcCli;
        t.f->show();
        // Left without Enter, the field is only checked when printing.
        t.Preenche(c.campo, c.texto); // left without Enter
        QString depois;
        // Records the field's text when the print dialog opens, after the print-time check, then
        // confirms printing.
        m_msgs.aoAbrirDialogo = [&](QDialog* d) {
            depois = t.Campo(c.campo)->text();
            d->findChild<QPushButton*>(QStringLiteral("BtImprimir"))->click();
        };
        t.Clica("BtImp");
        EXPECT_EQ(m_msgs.Textos(), c.mensagens);
        // With a message the field itself is read afterwards: an unknown code is cleared.
        if (c.mensagens.isEmpty())
            EXPECT_EQ(depois, c.esperado);
        else
            EXPECT_TRUE(t.Campo(c.campo)->text().isEmpty());
        // Every message raised here is a warning titled "Aviso".
        for (const auto& r : m_msgs.registros)
            EXPECT_EQ(r.titulo, QStringLiteral("Aviso"));
        t.f->close();
    }
}

TEST(MascaraDecimais, LarguraDez)
{
    const QStringList esperadas{QStringLiteral("####,,##0."), QStringLiteral("###,,##0.0"), QStringLiteral("###,##0.00"),
                                QStringLiteral("##,##0.000"), QStringLiteral("#,##0.0000"), QStringLiteral("###0.00000")};
    // Each expected mask is ten characters wide, decimal point included, for 0 to 5 decimals.
    for (int d = 0; d < esperadas.size(); ++d)
        EXPECT_EQ(FMascaraDecimais(10, d), esperadas[d]) << d;
}

TEST_F(VencimentosCliente, EnterNoClienteVazioAbreAPesquisa)
{
    TTelaTeste<TFRlVcCli> t;
    t.f = new TFRlVcCli;
    t.f->show();
    // Rejecting the dialog closes the search without choosing anyone.
    m_msgs.aoAbrirDialogo = [](QDialog* d) { d->reject(); };
    t.Campo("CodCliente")->setFocus();
    // Enter on the empty customer opens the customer search instead of complaining.
    t.Enter();
    EXPECT_EQ(m_msgs.dialogos, QStringList{QStringLiteral("FPesqCliente")});
    EXPECT_EQ(m_msgs.Textos(), QStringList());
    // Focus leaves the field even though nothing was chosen.
    EXPECT_NE(t.FocoNome(), QStringLiteral("CodCliente"));
    t.f->close();
}

TEST(CgcCpfVencimentos, MascaraDeNovo)
{
    const QList<std::pair<QString, QString>> casos{
        {QStringLiteral("12.345.678/0001-95"), QStringLiteral("12.345.678/0001-95")},
        {QStringLiteral("12345678000195"), QStringLiteral("12.345.678/0001-95")},
        {QStringLiteral("123.456.789-01"), QStringLiteral("123.456.789-01")},
        {QStringLiteral("12345678901"), QStringLiteral("123.456.789-01")},
        {QString(), QString()},
    };
    // Stored numbers with 14 digits get the company mask and 11 digits the personal one; masked
    // values and the empty string come out unchanged.
    for (const auto& [guardado, impresso] : casos)
        EXPECT_EQ(TLinhasVencimentos::FMascaraCgcCpf(guardado), impresso) << guardado.toStdString();
}

TEST_F(VencimentosCliente, TipoDesmarcadoFicaDeFora)
{
    TTelaTeste<TFRlVcCli> t;
    t.f = new TFRlVcCli;
    t.f->show();
    t.Preenche("DataIni", QStringLiteral("01032026"));
    t.Preenche("DataFim", QStringLiteral("30042026"));
    t.f->FiltroTipoDocto->setFocus();
    // Home puts the current item on the first type, DUPLICATA, the only one registered, and Space
    // unticks it.
    QTest::keyClick(t.f->FiltroTipoDocto, Qt::Key_Home);
    QTest::keyClick(t.f->FiltroTipoDocto, Qt::Key_Space);
    EXPECT_EQ(t.f->FiltroTipoDocto->item(0)->checkState(), Qt::Unchecked);
    // With one type unticked, the select-all box is cleared.
    EXPECT_FALSE(t.f->CkSeleciona->isChecked());
    t.Clica("BtImp");
    EXPECT_FALSE(Texto().contains(QStringLiteral("DUPLICATA"))) << Texto().toStdString();
    // After the report every type is chosen again.
    EXPECT_EQ(t.f->FiltroTipoDocto->item(0)->checkState(), Qt::Checked);
    t.f->close();
}

TEST_F(VencimentosCliente, EnderecoContatosCnpjEProdutos)
{
    Executa(QStringLiteral("insert into CIDADES (CODCIDADE, CIDADE, ESTADO) values ('00001', 'ITUIUTABA', 'MG')"));
    Executa(QStringLiteral("update CLIENTE set ENDERECO = 'RUA A, 10', BAIRRO = 'CENTRO', CODCIDADE = '00001', "
                           "FONE = '3432681234', CGCCPF = '12.345.678/0001-95' where CODCLIENTE = '00000123'"));
    Executa(QStringLiteral("insert into CLIENTECONTATOS (CODCLIENTE, CONTATO, TELEFONE) values ('00000123', 'MARIA', "
                           "'3432680000')"));
    TTelaTeste<TFRlVcCli> t;
    t.f = new TFRlVcCli;
    t.f->show();
    t.Preenche("DataIni", QStringLiteral("01032026"));
    t.Preenche("DataFim", QStringLiteral("30042026"));
    // Each box is clicked on its left side, where the check indicator is drawn.
    for (QCheckBox* c : {t.f->ImpEndereco, t.f->chkImpContato, t.f->ChkImpCnjp, t.f->ImpProduto})
        QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(6, c->height() / 2));
    t.Clica("BtImp");
    const QStringList l = Linhas();
    const std::string texto = Texto().toStdString();
    // The heading adds the masked CNPJ after 17 blanks.
    EXPECT_TRUE(l.contains(QStringLiteral("00000123  TRANSPORTES SILVA") + QString(17, QLatin1Char(' ')) +
                           QStringLiteral("12.345.678/0001-95")))
        << texto;
    EXPECT_TRUE(l.contains(QStringLiteral("          ENDERECO: RUA A, 10     BAIRRO: CENTRO"))) << texto;
    EXPECT_TRUE(l.contains(QStringLiteral("          CIDADE: ITUIUTABA     FONE: 3432681234"))) << texto;
    // A contact's name is padded to 50 columns before its phone.
    EXPECT_TRUE(l.contains(QStringLiteral("CONTATO(S):") + FAjustaEsquerda(QStringLiteral("MARIA"), 50) +
                           QStringLiteral("            FONE: 3432680000")))
        << texto;
    // Without an order behind the receivable each line is still followed by an empty one.
    int a = -1;
    // Finds A's line; the trailing space in the prefix keeps it from matching a longer code.
    for (int i = 0; i < l.size() && a < 0; ++i)
        if (l[i].startsWith(QStringLiteral("   01 01/03/2026 10/03/2026 DUPLICATA       A ")))
            a = i;
    ASSERT_GE(a, 0) << texto;
    EXPECT_EQ(l.value(a + 1), QString());
    t.f->close();
}
