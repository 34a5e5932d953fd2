// The cheque movement report driven from its filter screen: the previous
// balance (a cheque without a posting flag counts as not posted), credits and
// debits of the period, the current balance, the kinds of cheque, the
// pre-settlement mark and the refusals.
#include "RelatorioPostoTeste.h"

#include "core/ui/Componentes.h"
#include "printing/PrintFast.h"
#include "printing/TelaImp.h"
#include "reports/management/cashflow/FRelMvCheque.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>

namespace {

// Builds one expected report line from (column, text) pairs taken in order: before each text the
// line is padded with spaces up to its column, so {{0, "01"}, {5, "N"}} gives "01", three spaces,
// then "N".
QString LinhaMv(std::initializer_list<std::pair<int, QString>> partes)
{
    QString s;
    for (const auto& [coluna, texto] : partes) {
        // A text that already reaches past the next column gets no padding and is joined straight
        // on, so the pairs must come in rising column order with room between them.
        if (s.size() < coluna)
            s += QString(coluna - s.size(), QLatin1Char(' '));
        s += texto;
    }
    return s;
}

// A text as the printer receives it (code page 850).
QString SemAcentoMv(const QString& t) { return QString::fromLatin1(TPrintFast::ConverteAcentos(t)); }

// Money columns are twelve characters wide and right-aligned: "220,00" becomes six spaces followed
// by the value, and a longer text is left whole rather than cut.
QString ValorMv(const char* t) { return QString::fromLatin1(t).rightJustified(12); }

} // namespace

class MvCheque : public RelatorioPostoTeste
{
protected:
    void SetUp() override
    {
        RelatorioPostoTeste::SetUp();
        ListagemDe(QStringLiteral("FRelMvCheque"));
        // number, issue, entry, value, posted
        const QList<QVariantList> cheques{
            {"000001", "2026-02-10", "2026-02-10", 300.0, "N"},
            {"000002", "2026-02-11", "2026-02-11", 100.0, "S"},
            {"000003", "2026-02-12", "2026-02-12", 20.0, QVariant()},
            {"000004", "2026-03-10", "2026-03-10", 150.0, "N"},
            {"000005", "2026-03-11", "2026-03-25", 50.0, "S"},
        };
        // The expected figures work out from these rows. Before March, 300 and 20 not posted less
        // 100 posted give the previous balance 220,00. In March, 000004 (150, not posted) goes
        // under credits and 000005 (50, posted) under debits, so the current balance is 220 + 150
        // − 50 = 320,00.
        for (const QVariantList& c : cheques)
            Executa(QStringLiteral("insert into PRETERC (CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMCHEQUE, DT_EMISSAO, "
                                   "DT_ENTRADA, VLRCHEQUE, LANCADO, SACADO, HISTORICO) values ('01', '001', '1234', "
                                   "'5678', :P1, :P2, :P3, :P4, :P5, 'JOAO DA SILVA', 'CHEQUE DO POSTO')"),
                    c);
    }
    void Abre(TTelaTeste<TFRelMvCheque>& t)
    {
        t.f = new TFRelMvCheque;
        t.f->show();
    }
    // Limits the report to March 2026; the dates are typed as bare ddMMyyyy digits.
    void Periodo(TTelaTeste<TFRelMvCheque>& t)
    {
        t.Preenche("DataMov1", QStringLiteral("01032026"));
        t.Preenche("DataMov2", QStringLiteral("31032026"));
    }
};

TEST_F(MvCheque, SaldoAnteriorCreditosDebitosESaldoAtual)
{
    TTelaTeste<TFRelMvCheque> t;
    Abre(t);
    Periodo(t);
    t.Clica("BtImprime");
    EXPECT_EQ(m_msgs.Textos(), QStringList());
    const QStringList l = Linhas();
    const std::string texto = Texto().toStdString();
    // The report date printed in the heading is the first date of the period.
    EXPECT_TRUE(l.contains(LinhaMv({{0, SemAcentoMv(QStringLiteral("Data do relatório...:"))}, {22, QStringLiteral("01/03/2026")}})))
        << texto;
    EXPECT_TRUE(l.contains(LinhaMv({{0, QStringLiteral("Saldo anterior......:")}, {22, ValorMv("220,00")}}))) << texto;
    // The unposted cheque of the period: its value sits at column 56, the credits column, and both
    // dates are shown as dd/MM/yy.
    EXPECT_TRUE(l.contains(LinhaMv({{0, QStringLiteral("01")}, {5, QStringLiteral("N")}, {9, QStringLiteral("000004")},
                              {20, QStringLiteral("001")}, {27, QStringLiteral("10/03/26")},
                              {37, QStringLiteral("10/03/26")}, {56, ValorMv("150,00")},
                              {86, QStringLiteral("JOAO DA SILVA")}, {113, QStringLiteral("CHEQUE DO POSTO")}})))
        << texto;
    // The posted cheque: its value moves to column 72, and its entry date 25/03/26 is shown apart
    // from its issue date 11/03/26.
    EXPECT_TRUE(l.contains(LinhaMv({{0, QStringLiteral("01")}, {5, QStringLiteral("S")}, {9, QStringLiteral("000005")},
                              {20, QStringLiteral("001")}, {27, QStringLiteral("11/03/26")},
                              {37, QStringLiteral("25/03/26")}, {72, ValorMv("50,00")},
                              {86, QStringLiteral("JOAO DA SILVA")}, {113, QStringLiteral("CHEQUE DO POSTO")}})))
        << texto;
    // The period totals sit four columns to the right of the detail values: 150,00 of credits at
    // 60 and 50,00 of debits at 76.
    EXPECT_TRUE(l.contains(LinhaMv({{60, ValorMv("150,00")}, {76, ValorMv("50,00")}}))) << texto;
    EXPECT_TRUE(l.contains(LinhaMv({{0, QStringLiteral("Saldo atual.........:")}, {22, ValorMv("320,00")}}))) << texto;
    // Cheque 000001 falls before the period, so it only feeds the previous balance and gets no
    // line of its own.
    EXPECT_FALSE(Texto().contains(QStringLiteral("000001")));
    // The filters are back to their first values.
    EXPECT_TRUE(t.f->DataMov1->Vazia());
    t.f->close();
}

TEST_F(MvCheque, TiposDeChequeEHistoricoCompleto)
{
    struct Caso {
        const char* nome;
        const char* radio;
        bool completo;
        QStringList presentes, ausentes;
    };
    // Cheque 000004 has equal issue and entry dates and 000005 an entry after its issue; each of
    // the first two radio choices keeps just one of them.
    const QList<Caso> casos{
        {"a vista", "RGCheques0", false, {QStringLiteral("000004")}, {QStringLiteral("000005")}},
        {"pre-datado", "RGCheques1", false, {QStringLiteral("000005")}, {QStringLiteral("000004")}},
        {"historico em duas linhas", "RGCheques2", true,
         {LinhaMv({{86, SemAcentoMv(QStringLiteral("Histórico: CHEQUE DO POSTO"))}})},
         {QStringLiteral("Sacado") + QString(21, QLatin1Char(' ')) + SemAcentoMv(QStringLiteral("Histórico"))}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TTelaTeste<TFRelMvCheque> t;
        Abre(t);
        Periodo(t);
        t.Escolhe(c.radio);
        // The full-history option moves the history to a line of its own at column 86 and drops
        // the history heading that otherwise follows "Sacado".
        if (c.completo)
            QTest::mouseClick(t.f->ChHistoricoCompleto, Qt::LeftButton);
        t.Clica("BtImprime");
        const QStringList l = Linhas();
        for (const QString& p : c.presentes)
            EXPECT_TRUE(Texto().contains(p)) << p.toStdString() << "\n" << Texto().toStdString();
        for (const QString& a : c.ausentes)
            EXPECT_FALSE(Texto().contains(a)) << a.toStdString();
        t.f->close();
    }
}

TEST_F(MvCheque, MarcaDePreLiquidacaoSoComOParametro)
{
    Executa(QStringLiteral("insert into PRELIQCHE (NUMPRELIQ, CODBANCO, AGENCIA, CONTA, NUMCHEQUE, DT_EMISSAO, "
                           "DT_ENTRADA, VALOR, SACADO) values (1, '001', '1234', '5678', '000004', '2026-03-10', "
                           "'2026-03-10', 150, 'JOAO DA SILVA')"));
    {
        TTelaTeste<TFRelMvCheque> t;
        Abre(t);
        // With no pre-settlement parameter set, the marking option stays hidden even though a
        // pre-settled cheque exists.
        EXPECT_FALSE(t.f->ChMarcarCheques->isVisibleTo(t.f));
        t.f->close();
    }
    // PARAREC is emptied first, so the row inserted next is the only one holding the parameter.
    Executa(QStringLiteral("delete from PARAREC"));
    Executa(QStringLiteral("insert into PARAREC (PRELIQUIDACAO) values ('S')"));
    TTelaTeste<TFRelMvCheque> t;
    Abre(t);
    ASSERT_TRUE(t.f->ChMarcarCheques->isVisibleTo(t.f));
    Periodo(t);
    QTest::mouseClick(t.f->ChMarcarCheques, Qt::LeftButton);
    t.Clica("BtImprime");
    const QStringList l = Linhas();
    QString marcada, outra;
    for (const QString& s : l) {
        // The prefixes follow the LinhaMv columns 0, 5 and 9 of branch, posting flag and cheque
        // number.
        if (s.startsWith(QStringLiteral("01   N   000004")))
            marcada = s;
        if (s.startsWith(QStringLiteral("01   S   000005")))
            outra = s;
    }
    // Only cheque 000004 is in PRELIQCHE, so its line alone ends with a single "*" at column 158.
    EXPECT_EQ(marcada.mid(158), QStringLiteral("*")) << Texto().toStdString() << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    // The other line must end before column 158; the guard turns a shorter line into an empty
    // text, so both outcomes compare as nothing after that column.
    EXPECT_EQ(outra.size() <= 158 ? QString() : outra.mid(158), QString());
    t.f->close();
}

TEST_F(MvCheque, Recusas)
{
    struct Caso {
        const char* nome;
        QList<std::pair<const char*, QString>> campos;
        bool imprime; // Imprimir instead of Enter on the last field
        QString mensagem;
    };
    const QList<Caso> casos{
        {"empresa desconhecida", {{"CodEmpresa1", QStringLiteral("7")}}, false, QStringLiteral("Código não Cadastrado !")},
        {"empresa nao numerica", {{"CodEmpresa1", QStringLiteral("A")}}, false, QStringLiteral("Código inválido !")},
        {"datas invertidas", {{"DataMov1", QStringLiteral("10032026")}, {"DataMov2", QStringLiteral("01032026")}}, false,
         QStringLiteral("Data inicial deve ser menor que data final !")},
        {"valores invertidos", {{"Valor1", QStringLiteral("100")}, {"Valor2", QStringLiteral("50")}}, true,
         QStringLiteral("Valor final não pode ser menor que o inicial.")},
        {"nada no periodo", {{"DataMov1", QStringLiteral("01012020")}, {"DataMov2", QStringLiteral("31012020")}}, true,
         QStringLiteral("Não existem dados para os filtros informados!")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TTelaTeste<TFRelMvCheque> t;
        Abre(t);
        // Messages raised while the form opens are dropped, so each case checks only the refusal
        // of its own input.
        m_msgs.registros.clear();
        for (const auto& [campo, texto] : c.campos)
            t.Preenche(campo, texto);
        // Where imprime is false, the refusal comes from Enter on the last filled field; the two
        // other cases pass the field checks and are refused only by the print button.
        if (c.imprime)
            t.Clica("BtImprime");
        else
            t.Enter();
        EXPECT_EQ(m_msgs.Textos(), QStringList{c.mensagem});
        t.f->close();
    }
    // No refused case may leave a listing behind.
    EXPECT_TRUE(Listagem().isEmpty());
}

// "Imprimir um Arquivo já salvo" prints the saved listing and builds nothing.
TEST_F(MvCheque, ReimprimeArquivoSalvo)
{
    const QString salvo = QDir(PastaTemporaria()).filePath(QStringLiteral("cheques.txt"));
    // Clicks six pixels from the left edge, where the box itself is drawn, rather than at the
    // widget's centre.
    const auto caixa = [](QCheckBox* c) { QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(6, c->height() / 2)); };
    const auto roda = [&](bool reimprime) {
        // A recorder of its own for each run: it hands out the saved path as its text answer and
        // drives the print dialog when that opens.
        TGravadorMensagens gravador;
        gravador.respostasTexto = {salvo};
        // In the print dialog: choose BtArquivo, tick CbSalvar or CbImprimir, press the matching
        // BtProc button, then BtImprimir; the path comes from respostasTexto.
        gravador.aoAbrirDialogo = [&](QDialog* d) {
            auto* tela = qobject_cast<TTelaImp*>(d);
            ASSERT_NE(tela, nullptr);
            tela->show();
            QTest::mouseClick(tela->BtArquivo, Qt::LeftButton);
            caixa(reimprime ? tela->CbImprimir : tela->CbSalvar);
            QTest::mouseClick(reimprime ? tela->BtProcImprimir : tela->BtProcSalvar, Qt::LeftButton);
            QTest::mouseClick(tela->findChild<QPushButton*>(QStringLiteral("BtImprimir")), Qt::LeftButton);
        };
        TTelaTeste<TFRelMvCheque> t;
        t.f = new TFRelMvCheque;
        t.f->show();
        t.Preenche("DataMov1", QStringLiteral("01032026"));
        t.Preenche("DataMov2", QStringLiteral("31032026"));
        t.Clica("BtImprime");
        // Neither run may log a message.
        EXPECT_TRUE(gravador.Textos().isEmpty()) << gravador.Textos().join(QLatin1Char('|')).toStdString();
        t.f->close();
    };
    roda(false);
    ASSERT_TRUE(QFile::exists(salvo));
    // The cheques are gone; the reprint still shows them, from the file.
    Executa(QStringLiteral("delete from PRETERC"));
    // Removing the first run's listing keeps it from satisfying the final check.
    QFile::remove(ArquivoListagem());
    roda(true);
    EXPECT_TRUE(Texto().contains(QStringLiteral("000004"))) << Texto().toStdString();
}
