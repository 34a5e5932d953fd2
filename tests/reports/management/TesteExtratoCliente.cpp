// The customer statement driven from its filter screen: entries,
// settlements with interest, extensions, cancellations with a discount, the
// running balance, the credits block, the totals, the second sale number of
// the movement's own branch and the checks made at print time.
#include "RelatorioPostoTeste.h"

#include "core/FuncoesFinanceiro.h"
#include "printing/PrintFast.h"
#include "reports/management/receivables/FRlMovCl.h"

namespace {

// A line as the text-report printer places its columns (a text that runs
// past the next column pushes it).
QString L(std::initializer_list<std::pair<int, QString>> partes)
{
    // s is the line being built, and posicao is the column right after the last text as placed at
    // its own column, not the real length, so an overflow pushes only the next text. Example: a
    // 10-wide value at 74 ends at 84, a text meant for 78 gets no padding and starts at 84,
    // posicao becomes 88 although the line is 94 long, and a text at 90 then gets 2 spaces and
    // starts at 96.
    QString s;
    int posicao = 0;
    for (const auto& [coluna, texto] : partes) {
        if (coluna > posicao)
            s += QString(coluna - posicao, QLatin1Char(' '));
        s += texto;
        posicao = coluna + int(texto.size());
    }
    return s;
}

// Accented text goes through TPrintFast::ConverteAcentos and its bytes are read back as Latin-1,
// so the expected descriptions hold the same characters as the listing.
QString P(const QString& t) { return QString::fromLatin1(TPrintFast::ConverteAcentos(t)); }

// Movement values take 10 columns and balances 14.
QString V(const char* t) { return QString::fromLatin1(t).rightJustified(10); }
QString VS(const char* t) { return QString::fromLatin1(t).rightJustified(14); }

} // namespace

class ExtratoCliente : public RelatorioPostoTeste
{
protected:
    // One document, R1, of 1000 for customer 00000123 in currency 01, due 10/04/2026 with bank 001
    // and wallet 002; these document fields reappear on every movement line.
    void SetUp() override
    {
        RelatorioPostoTeste::SetUp();
        ListagemDe(QStringLiteral("FRlMovCl"));
        // Branch 02 is registered so a test can move the document and its movements there.
        Executa(QStringLiteral("insert into FILIAIS (CODEMPRESA, NOMEEMPRESA) values ('02', 'FILIAL DOIS')"));
        Executa(QStringLiteral("insert into IDENMOE (CODMOEDA, DESCRICAO, MULTDIV) values ('01', 'REAL', 'M')"));
        Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME) values ('00000123', 'TRANSPORTES SILVA')"));
        // The PEDIDOC rows of the second-number test carry type '55' and order '00000077', the
        // same digits as NUMDOCORIG here.
        Executa(QStringLiteral("insert into DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, VALORDOCTO, "
                               "DT_VENCIMENTO, CODMOEDA, CODBANCO, CODCART, NUMDOCORIG) values ('01', 'DM', 'R1', "
                               "'00000123', 1000, '2026-04-10', '01', '001', '002', '5500000077')"));
        // type, order, date, value, interest, discount
        const QList<QVariantList> movimentos{{"01", "000001", "2026-03-01", 1000.0, 0.0, 0.0},
                                             {"05", "000002", "2026-03-10", 400.0, 10.0, 0.0},
                                             {"06", "000003", "2026-03-15", 600.0, 0.0, 0.0},
                                             {"07", "000004", "2026-03-20", 100.0, 0.0, 5.0}};
        // The rows bind to :P1–:P6 in the order named above. Traced: the 1000 debit opens the
        // balance, the 400 credit with 10 interest leaves 1000 − 400 + 10 = 610, the 600 of type
        // 06 prints as a debit but leaves 610, and the 100 credit with a discount of 5 leaves 610
        // − 100 + 5 = 515.
        for (const QVariantList& m : movimentos)
            Executa(QStringLiteral("insert into MOVIREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, TIPOMOV, NUMORD, "
                                   "DT_MOVIMENTO, VALORMOV, JUROSMULTA, VALORDESC) values ('01', 'DM', 'R1', "
                                   "'00000123', :P1, :P2, :P3, :P4, :P5, :P6)"),
                    m);
    }
    // Both customer codes are typed short and neither field is left with Enter, so completing and
    // checking them falls to the print button.
    void Imprime(TTelaTeste<TFRlMovCl>& t)
    {
        t.Preenche("CodCliente1", QStringLiteral("123"));
        t.Preenche("CodCliente2", QStringLiteral("123"));
        t.Preenche("DataIni", QStringLiteral("01032026"));
        t.Preenche("DataFim", QStringLiteral("31032026"));
        t.Clica("BtImp");
    }
};

TEST_F(ExtratoCliente, SaldoPorMovimentoETotais)
{
    TTelaTeste<TFRlMovCl> t;
    t.f = new TFRlMovCl;
    t.f->show();
    Imprime(t);
    EXPECT_EQ(m_msgs.Textos(), QStringList());
    const QStringList l = Linhas();
    const std::string texto = Texto().toStdString();
    // Debits print at column 51 and credits at 63. Interest at 74 ends at 84, so the discount
    // meant for 78 runs straight after it, as L allows. The trailing due date, empty text, bank
    // and wallet come from the document.
    const auto linha = [](const char* data, const QString& tipo, const char* classe, int coluna, const char* valor,
                          const char* juros, const char* desconto, const char* saldo) {
        return L({{0, QStringLiteral("01")}, {5, QString::fromLatin1(data)}, {16, QStringLiteral("DM")},
                  {19, QStringLiteral("R1")}, {35, P(tipo)}, {47, QString::fromLatin1(classe)},
                  {coluna, V(valor)}, {74, V(juros)}, {78, V(desconto)}, {90, VS(saldo)},
                  {105, QStringLiteral("10/04/2026")}, {116, QString()}, {137, QStringLiteral("001")},
                  {143, QStringLiteral("002")}});
    };
    // The type descriptions are cut to 11 characters, so they end at column 46, just before the D
    // or C class at 47.
    const QString desc01 = FDescMovTitulo2(QStringLiteral("01")).left(11), desc05 = FDescMovTitulo2(QStringLiteral("05")).left(11),
                  desc06 = FDescMovTitulo2(QStringLiteral("06")).left(11), desc07 = FDescMovTitulo2(QStringLiteral("07")).left(11);
    EXPECT_TRUE(l.contains(L({{0, QStringLiteral("Cliente : ")}, {11, QStringLiteral("00000123")},
                              {20, QStringLiteral("TRANSPORTES SILVA")}})))
        << texto;
    for (const QString& esperada :
         {linha("01/03/2026", desc01, "D", 51, "1.000,00", "0,00", "0,00", "1.000,00"),
          linha("10/03/2026", desc05, "C", 63, "400,00", "10,00", "0,00", "610,00"),
          linha("15/03/2026", desc06, "D", 51, "600,00", "0,00", "0,00", "610,00"),
          linha("20/03/2026", desc07, "C", 63, "100,00", "0,00", "5,00", "515,00")})
        EXPECT_TRUE(l.contains(esperada)) << esperada.toStdString() << "\n" << texto;
    // The total adds the 1000 debit and the credits 400 + 100 = 500 and prints the final 515 at
    // column 96; the 600 of type 06 stays out of the debit total.
    EXPECT_TRUE(l.contains(L({{0, QStringLiteral("Total : ")}, {51, V("1.000,00")}, {63, V("500,00")},
                              {96, VS("515,00")}})))
        << texto;
    t.f->close();
}

TEST_F(ExtratoCliente, SegundoNumeroDaFilialDoMovimento)
{
    // The parameter turns on the second number, and moving the movements and the document to
    // branch 02 then shows which branch's PEDIDOC row is read.
    Executa(QStringLiteral("update PARAFAT set PEDIRSEGNUMPDV = 'S'"));
    Executa(QStringLiteral("update MOVIREC set CODEMPRESA = '02'"));
    Executa(QStringLiteral("update DOCUREC set CODEMPRESA = '02'"));
    // Both branches get an order with the same type and code but a different customer number, so
    // only the movement's own branch, 02, may supply the number.
    for (const QVariantList& p : QList<QVariantList>{{"01", "9999"}, {"02", "4321"}})
        Executa(QStringLiteral("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, PEDIDOCLIENTE) "
                               "values (:P1, '55', '00000077', '00000123', :P2)"),
                p);
    TTelaTeste<TFRlMovCl> t;
    t.f = new TFRlMovCl;
    t.f->show();
    Imprime(t);
    const QStringList l = Linhas();
    // A movement line starts with the branch and the 3 spaces before the date at column 5, and
    // ends with the number zero-padded to 8 digits; all four movements must carry it.
    int comNumero = 0;
    for (const QString& s : l)
        if (s.startsWith(QStringLiteral("02   ")) && s.endsWith(QStringLiteral("00004321")))
            ++comNumero;
    EXPECT_EQ(comNumero, 4) << Texto().toStdString();
    EXPECT_FALSE(Texto().contains(QStringLiteral("00009999")));
    t.f->close();
}

TEST_F(ExtratoCliente, BlocoDeCreditos)
{
    // The credit is dated in January, before the period, recorded as type C with a zero settlement
    // document, and that settlement document is what the line below expects at column 19.
    Executa(QStringLiteral("insert into CREDITOS (CODEMPRESA, TIPODOCUMENTO, DOCUMENTO, CODCLIENTE, TIPOREGISTRO, "
                           "TIPODOCUMENTOBAIXA, DOCUMENTOBAIXA, DATAMOVIMENTO, VALORMOVIMENTO) values ('01', '55', "
                           "'00000010', '00000123', 'C', '0', '00000000', '2026-01-05', 50)"));
    TTelaTeste<TFRlMovCl> t;
    t.f = new TFRlMovCl;
    t.f->show();
    Imprime(t);
    const QStringList l = Linhas();
    // The block heading spans 15 + 145 = 160 columns.
    EXPECT_TRUE(l.contains(QStringLiteral("----- CREDITOS ") + QString(145, QLatin1Char('-')))) << Texto().toStdString();
    // The balance so far becomes the debit; the credit is set against it.
    EXPECT_TRUE(l.contains(L({{0, QStringLiteral("01")}, {5, QStringLiteral("05/01/2026")},
                              {19, QStringLiteral("00000000")}, {35, QStringLiteral("Credito     C")},
                              {63, V("50,00")}, {90, QStringLiteral("0,00")}, {96, VS("515,00")}})))
        << Texto().toStdString();
    // Totals: the 515 carried in as the debit against the 50 credit leaves 515 − 50 = 465.
    EXPECT_TRUE(l.contains(L({{0, QStringLiteral("Total : ")}, {51, V("515,00")}, {63, V("50,00")},
                              {96, VS("465,00")}})))
        << Texto().toStdString();
    t.f->close();
}

// Each case builds a new form so nothing typed in an earlier case carries over, and each refusal
// must come from the check the print button runs.
TEST_F(ExtratoCliente, CamposConferidosAoImprimir)
{
    struct Caso {
        const char* nome;
        const char* campo;
        QString texto;
        QString mensagem;
    };
    const QList<Caso> casos{
        {"cliente desconhecido", "CodCliente1", QStringLiteral("777"), QStringLiteral("Cliente não Cadastrado !")},
        {"empresa desconhecida", "CodEmpresa1", QStringLiteral("9"), QStringLiteral("Empresa não Cadastrada !")},
        {"moeda desconhecida", "CodMoeda", QStringLiteral("7"), QStringLiteral("Código de Moeda Não Encontrado !")},
        {"tipo desconhecido", "TipoDocto", QStringLiteral("ZZ"), QStringLiteral("Tipo de Documento não Cadastrado !")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TTelaTeste<TFRlMovCl> t;
        t.f = new TFRlMovCl;
        t.f->show();
        // Messages are cleared after the form is shown so only the print's message is compared.
        m_msgs.registros.clear();
        t.Preenche(c.campo, c.texto); // left without Enter
        t.Clica("BtImp");
        EXPECT_EQ(m_msgs.Textos(), QStringList{c.mensagem});
        // Listagem stays empty, so a refused field stops the report before anything is printed.
        EXPECT_TRUE(Listagem().isEmpty());
        t.f->close();
    }
}

TEST_F(ExtratoCliente, DatasDoPeriodoAoSairDoCampo)
{
    struct Caso {
        const char* nome;
        const char* outra;      // typed into the other date, left without Enter
        QString outraTexto;
        const char* campo;      // the date left with Enter
        QString texto;
        QString mensagem;       // empty: accepted
        QString fica;           // the field's text afterwards
    };
    // An empty start date becomes 01/01/1901 and an empty end date 01/01/2999; a nonexistent date
    // such as 31/02/2025 is refused whether it is in the field being left or in the other one, and
    // the order is checked from whichever side is left.
    const QList<Caso> casos{
        {"vazia abre o período", "DataFim", QString(), "DataIni", QString(), QString(), QStringLiteral("01/01/1901")},
        {"vazia fecha o período", "DataIni", QString(), "DataFim", QString(), QString(), QStringLiteral("01/01/2999")},
        {"inexistente", "DataFim", QString(), "DataIni", QStringLiteral("31022025"), QStringLiteral("Data Inválida !"),
         QString()},
        {"a outra inexistente", "DataFim", QStringLiteral("31022025"), "DataIni", QStringLiteral("01012025"),
         QStringLiteral("Data Inválida !"), QString()},
        {"inicial depois da final", "DataFim", QStringLiteral("10012025"), "DataIni", QStringLiteral("20012025"),
         QStringLiteral("A Data Inicial não pode ser maior que a final !"), QString()},
        {"final antes da inicial", "DataIni", QStringLiteral("20012025"), "DataFim", QStringLiteral("10012025"),
         QStringLiteral("Data Final não pode ser menor que a inicial !"), QString()},
        {"período em ordem", "DataIni", QStringLiteral("10012025"), "DataFim", QStringLiteral("20012025"), QString(),
         QStringLiteral("20/01/2025")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TTelaTeste<TFRlMovCl> t;
        t.f = new TFRlMovCl;
        t.f->show();
        // The window is activated so focus and the Enter reach the form.
        QApplication::setActiveWindow(t.f);
        t.Preenche(c.outra, c.outraTexto);
        // Cleared after the other date is typed, so only the message from leaving the tested field
        // counts.
        m_msgs.registros.clear();
        t.Preenche(c.campo, c.texto);
        t.Enter();
        EXPECT_EQ(m_msgs.Textos(), c.mensagem.isEmpty() ? QStringList() : QStringList{c.mensagem});
        // On a refusal, focus is expected back on the field that was left.
        if (!c.mensagem.isEmpty())
            EXPECT_EQ(t.FocoNome(), QString::fromLatin1(c.campo));
        // Slashes are removed on both sides and the field's text is trimmed, so "20/01/2025"
        // matches with or without separators; a refused field must end with no digits left.
        EXPECT_EQ(t.f->findChild<QLineEdit*>(QString::fromLatin1(c.campo))->text().trimmed().remove(QLatin1Char('/')),
                  QString(c.fica).remove(QLatin1Char('/')));
        t.f->close();
    }
}
