// The registration sheet's other pages: employer, references, spouse, joint
// debtor and retirement benefit, typed on their pages, stored, shown again,
// and checked when the sheet is saved.
#include "CadastroTeste.h"

#include "core/Mensagens.h"
#include "registers/customers/FichaCadastral.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QMap>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>

#include <tuple>

namespace {

// Drops every message that begins with the unconfigured-report notice, so the assertions compare
// only what the sheet's own checks raise. The list comes in by value, so the caller's list is left
// as it was.
QStringList SemConfiguracao(QStringList textos)
{
    // This is a prefix match, so whatever follows the notice's first sentence is dropped along
    // with it.
    textos.removeIf([](const QString& t) { return t.startsWith(QStringLiteral("Relatório não configurado.")); });
    return textos;
}

} // namespace

class FichaCadastralPaginas : public CadastroTeste
{
protected:
    // Each test starts with empty sheet tables and one known parameter row in each of PARACAD and
    // PARAFAT, so no case depends on what an earlier test stored.
    void SetUp() override
    {
        CadastroTeste::SetUp();
        Executa(QStringLiteral("delete from FICHACADASTRAL"));
        // The customer coded '00000000' is the only one kept. Every other register customer is
        // removed, so counts on CLIENTE start from that one row.
        Executa(QStringLiteral("delete from CLIENTE where CODCLIENTE <> '00000000'"));
        Executa(QStringLiteral("delete from NCLIENTE"));
        Executa(QStringLiteral("delete from PARACAD"));
        // PARACAD gets exactly one row, so the later updates in the check and mask tests change
        // that row and nothing else. BLOQCGCINVCLI starts at 'N', and each check case sets it
        // again.
        Executa(QStringLiteral("insert into PARACAD (CODCLIENTEEMP, BLOQCGCINVCLI) values ('N', 'N')"));
        Executa(QStringLiteral("delete from PARAFAT"));
        // PARAFAT is refilled with a single row whose BLOQUEIACPFCGC is '1'.
        Executa(QStringLiteral("insert into PARAFAT (BLOQUEIACPFCGC) values ('1')"));
    }
    void TearDown() override
    {
        // The form is deleted before the base teardown runs. When Abre was never called, f is
        // still null and the delete does nothing.
        delete f;
        CadastroTeste::TearDown();
    }
    // Opening always builds a new form, so a test that calls Abre per case starts each case with
    // fresh fields and a fresh operation.
    void Abre()
    {
        delete f;
        // Any form from an earlier Abre was deleted on the line before, so only one form exists at
        // a time.
        f = new TFFichaCadastral;
        // The form must be shown, because isVisible, which MostraPagina and Digita rely on, is
        // false for every control of a hidden window. The size gives the pages' grids room to lay
        // out.
        f->show();
        f->resize(1400, 800);
    }
    // Walks the steps, as the user does, until the control is in sight.
    void MostraPagina(QWidget* e)
    {
        // The walk goes back first and then forward. A control on an earlier step is therefore
        // reached too. For example, from the fifth step to a field on the second, the back loop
        // stops on the second step; for a field on the sixth, it runs to the first step and the
        // forward loop then walks to the sixth. If neither walk shows the control, the caller's
        // own check reports it.
        while (!e->isVisible() && f->BtEtapaAnterior->isEnabled())
            QTest::mouseClick(f->BtEtapaAnterior, Qt::LeftButton);
        while (!e->isVisible() && f->BtProximaEtapa->isEnabled())
            QTest::mouseClick(f->BtProximaEtapa, Qt::LeftButton);
    }
    void Digita(const char* nome, const QString& texto)
    {
        // The field is looked up by object name among all of the form's children, whatever page it
        // is on.
        QLineEdit* e = f->findChild<QLineEdit*>(QString::fromLatin1(nome));
        // An ASSERT inside a helper returns only from the helper. The test itself carries on and
        // is marked failed.
        ASSERT_NE(e, nullptr) << nome;
        MostraPagina(e);
        ASSERT_TRUE(e->isVisible()) << nome;
        e->setFocus();
        // Select-all followed by Backspace clears the field the way a user would. Setting the text
        // directly would bypass the key handling that TeclasAceitasEMascaraDoTelefone checks. An
        // empty texto just leaves the field cleared.
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        // The text is sent key by key, so each character passes through the field's filters and
        // mask. That is why typed text and stored text can differ, for example in case and
        // punctuation.
        QTest::keyClicks(e, texto);
    }
    // Picks the list's item by the arrow keys.
    void Escolhe(const char* nome, int indice)
    {
        auto* lista = f->findChild<QComboBox*>(QString::fromLatin1(nome));
        ASSERT_NE(lista, nullptr) << nome;
        MostraPagina(lista);
        lista->setFocus();
        // Home always lands on the first item, so the number of Down presses equals the target
        // index. For indice 0 no Down is sent.
        QTest::keyClick(lista, Qt::Key_Home);
        for (int i = 0; i < indice; ++i)
            QTest::keyClick(lista, Qt::Key_Down);
        // This catches a list with too few items, and a list that ignores the keys, before the
        // test goes on with a wrong choice.
        ASSERT_EQ(lista->currentIndex(), indice) << nome;
    }
    // Lista and Texto only read the current text. They do not change the page.
    QString Lista(const char* nome) const { return f->findChild<QComboBox*>(QString::fromLatin1(nome))->currentText(); }
    QString Texto(const char* nome) const { return f->findChild<QLineEdit*>(QString::fromLatin1(nome))->text(); }
    // Builds the step label that the tests compare. It is the top tab's text, plus " / " and the
    // inner tab's text when the current top page is itself a QTabWidget. For example, the second
    // top tab with its inner "Referências" tab current gives "Referência / Cônjuge / Referências".
    QString Aba() const
    {
        QString r = f->PageFicha->tabText(f->PageFicha->currentIndex());
        if (auto* sub = qobject_cast<QTabWidget*>(f->PageFicha->currentWidget()))
            r += QStringLiteral(" / ") + sub->tabText(sub->currentIndex());
        return r;
    }
    // Starts an inclusion and fills the name and the CPF, which the other typed fields are added
    // to.
    void NovaFicha()
    {
        QTest::keyClick(f, Qt::Key_F2);
        // Checked before typing, so the fields are never typed into a form that did not enter
        // inclusion.
        ASSERT_EQ(f->Operacao, TOpcao::Inclusao);
        Digita("NomeCli", QStringLiteral("joao"));
        Digita("CGCCPFCLI", QStringLiteral("52998224725"));
    }
    // Reads the first value of the query as an int. The tests use it for counts.
    int Conta(const QString& sql) { return Valor(sql).toInt(); }

    // The form under test. It is null until Abre and owned by the fixture, which deletes it in
    // Abre and in TearDown.
    TFFichaCadastral* f = nullptr;
};

TEST_F(FichaCadastralPaginas, CamposGravadosEMostradosDeNovo)
{
    // Collects the messages the form shows while this object lives. Textos gives their texts, and
    // clearing registros restarts the record.
    TGravadorMensagens mensagens;
    Abre();
    NovaFicha();
    // Covers at least one field from every step apart from the observation page, whose text box is
    // typed separately below. Masked values such as the CNPJ and the rent are typed the way a user
    // writes them.
    const std::vector<std::pair<const char*, QString>> digitados = {
        {"RgCli", QStringLiteral("mg123")},
        {"DtExpDocCli", QStringLiteral("02/03/2000")},
        {"NOMEEMP", QStringLiteral("posto alfa")},
        {"TELEFONEEMP", QStringLiteral("3133335555")},
        {"CNPJEMP", QStringLiteral("11.222.333/0001-81")},
        {"RENDACLI", QStringLiteral("1.234,56")},
        {"NOMEREF1", QStringLiteral("pedro")},
        {"TELEFONEREF1", QStringLiteral("3133334444")},
        {"RefComercial1", QStringLiteral("loja b")},
        {"TempoContaCli", QStringLiteral("03/2015")},
        {"NOMECON", QStringLiteral("ana")},
        {"CPFCON", QStringLiteral("111.444.777-35")},
        {"DataNascimentoCon", QStringLiteral("10/10/1985")},
        {"NOMEDEV", QStringLiteral("carlos")},
        {"CPFDEV", QStringLiteral("123.456.789-09")}, // a joint debtor without a CPF is warned about
        {"DataNascDev", QStringLiteral("01/01/1970")},
        {"ANORESDEV", QStringLiteral("2")},
        {"NumeroBeneficio", QStringLiteral("123")},
        {"TempoContaDev", QStringLiteral("12/2019")},
    };
    // Digita moves to each field's page, so this list's order is also the order in which the steps
    // are walked.
    for (const auto& [nome, texto] : digitados)
        Digita(nome, texto);
    // Index 1 is the second item of each list. Per the checks below, these items are stored as
    // 'C', '2' and '2', and shown as the married status, the identity card and the foreigner's
    // registration.
    Escolhe("EstadoCivilCli", 1);
    Escolhe("DOCUMENTOCLI", 1);
    Escolhe("TIPODOCUMENTODEV", 1);
    // Observacao is a QPlainTextEdit, which Digita cannot find because it only looks for
    // QLineEdit, so it is typed into directly.
    MostraPagina(f->Observacao);
    f->Observacao->setFocus();
    QTest::keyClicks(f->Observacao, QStringLiteral("bom pagador"));
    QTest::mouseClick(f->BtOk, Qt::LeftButton);
    // No message other than the report notice means the save went through with no warning,
    // including the joint-debtor warning that the typed CPFDEV avoids.
    EXPECT_EQ(SemConfiguracao(mensagens.Textos()), QStringList());
    // In SQL, concatenating with || gives null if any part is null, so this match also proves that
    // the first four columns were stored. TIPOTELCLI was never chosen, so it is null and coalesce
    // shows it as 'nulo'.
    EXPECT_EQ(Valor(QStringLiteral("select ESTADOCIVILCLI || '|' || DOCUMENTOCLI || '|' || TIPODOCUMENTODEV || '|' || "
                                   "OBSERVACAO || '|' || coalesce(TIPOTELCLI, 'nulo') from FICHACADASTRAL"))
                  .toString(),
              QStringLiteral("C|2|2|bom pagador|nulo"));
    // Stored values are uppercased and lose their masks. "11.222.333/0001-81" becomes digits only,
    // "03/2015" becomes "032015", and "1.234,56" becomes 1234.56. The dates, typed day first, read
    // back in ISO order. NOMEEMPCON was never typed, so it shows as '-'. The regex trims trailing
    // zeros after two decimal places before a '|', for example "1234.5600|" to "1234.56|", so the
    // match holds whatever scale the cast produces.
    EXPECT_EQ(Valor(QStringLiteral("select RGCLI || '|' || cast(DTEXPDOCCLI as date) || '|' || NOMEEMP || '|' || CNPJEMP || '|' || RENDACLI "
                                   "|| '|' || NOMEREF1 || '|' || TELEFONEREF1 || '|' || REFCOMERCIAL1 || '|' || TEMPOCONTACLI "
                                   "|| '|' || NOMECON || '|' || CPFCON || '|' || cast(DATANASCIMENTOCON as date) || '|' || NOMEDEV || '|' || "
                                   "cast(DATANASCIMENTODEV as date) || '|' || ANORESDEV || '|' || NOBENEFICIO || '|' || TEMPOCONTADEV || '|' "
                                   "|| coalesce(NOMEEMPCON, '-') from FICHACADASTRAL"))
                  .toString()
                  .replace(QRegularExpression(QStringLiteral("(\\.\\d\\d)0+\\|")), QStringLiteral("\\1|")),
              QStringLiteral("MG123|2000-03-02|POSTO ALFA|11222333000181|1234.56|PEDRO|3133334444|LOJA B|032015|ANA|"
                             "11144477735|1985-10-10|CARLOS|1970-01-01|2|123|122019|-"));

    // Brought back for an alteration, every page shows what was stored.
    const QString codigo = Valor(QStringLiteral("select CODCLIENTE from FICHACADASTRAL")).toString();
    // Escape leaves the finished inclusion. F3 then opens the alteration that asks for a code in
    // EdCodigo, and Return loads that sheet.
    QTest::keyClick(f, Qt::Key_Escape);
    QTest::keyClick(f, Qt::Key_F3);
    f->EdCodigo->setFocus();
    QTest::keyClicks(f->EdCodigo, codigo);
    QTest::keyClick(f->EdCodigo, Qt::Key_Return);
    // If no sheet was loaded, every field compared below would be empty, so the test stops here
    // instead.
    ASSERT_TRUE(f->FichaSelecionada);
    // Shown values differ from typed ones. CNPJ and CPF come back as digits, the rent comes back
    // as "1234,56" with a comma and no thousands dot, names come back uppercase, and the unset
    // NOMEEMPCON comes back empty.
    const std::vector<std::pair<const char*, QString>> mostrados = {
        {"RgCli", QStringLiteral("MG123")},          {"DtExpDocCli", QStringLiteral("02/03/2000")},
        {"CNPJEMP", QStringLiteral("11222333000181")}, {"RENDACLI", QStringLiteral("1234,56")},
        {"TempoContaCli", QStringLiteral("03/2015")}, {"CPFCON", QStringLiteral("11144477735")},
        {"DataNascimentoCon", QStringLiteral("10/10/1985")}, {"NOMEDEV", QStringLiteral("CARLOS")},
        {"ANORESDEV", QStringLiteral("2")},           {"TempoContaDev", QStringLiteral("12/2019")},
        {"NOMEEMPCON", QString()},
    };
    for (const auto& [nome, texto] : mostrados)
        EXPECT_EQ(Texto(nome), texto) << nome;
    // Stored codes are shown as their items again, and the telephone type that was stored as null
    // shows no item.
    EXPECT_EQ(Lista("EstadoCivilCli"), QStringLiteral("(C) CASADO"));
    EXPECT_EQ(Lista("DOCUMENTOCLI"), QStringLiteral("(I ) CARTEIRA DE IDENTIDADE"));
    EXPECT_EQ(Lista("TIPODOCUMENTODEV"), QStringLiteral("Reg.de estrangeiro"));
    EXPECT_EQ(Lista("TIPOTELCLI"), QString());
    EXPECT_EQ(f->Observacao->toPlainText(), QStringLiteral("bom pagador"));
    // The sheet's printout carries the employer with its phone as shown.
    QStringList impresso;
    // SaidaFicha returns the shared output hook by reference. The current hook is saved and put
    // back after the click, so the printout goes into impresso here and is output normally
    // elsewhere.
    const TFFichaCadastral::TSaidaFicha anterior = TFFichaCadastral::SaidaFicha();
    // Every text of every page is gathered, so the checks below can look for a value on any page.
    TFFichaCadastral::SaidaFicha() = [&](const QString&, const QVector<TPaginaRelCliente>& paginas) {
        for (const TPaginaRelCliente& p : paginas)
            impresso << p.Textos();
    };
    QTest::mouseClick(f->BtImprimir, Qt::LeftButton);
    TFFichaCadastral::SaidaFicha() = anterior;
    // Values are printed after ": ". The employer's phone appears as the plain digits typed,
    // because this test sets no MASCARATELEFONE.
    EXPECT_TRUE(impresso.contains(QStringLiteral(": POSTO ALFA"))) << impresso.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(impresso.contains(QStringLiteral(": 3133335555"))) << impresso.join(QLatin1Char('|')).toStdString();
    // The sheet is still loaded in the alteration after printing, so these edits change it.
    // Clearing RENDACLI must store null rather than zero.
    Digita("NOMECON", QStringLiteral("ana maria"));
    Digita("RENDACLI", QString());
    // Only this save's messages are compared, not those of the first save or of printing.
    mensagens.registros.clear();
    QTest::mouseClick(f->BtOk, Qt::LeftButton);
    EXPECT_EQ(SemConfiguracao(mensagens.Textos()), QStringList());
    // The window function count(*) over () puts the number of sheets on the row, so the trailing
    // "1" shows the alteration updated the one sheet instead of adding a second.
    EXPECT_EQ(Valor(QStringLiteral("select NOMECON || '|' || coalesce(cast(RENDACLI as varchar(20)), 'nulo') || '|' || count(*) over () "
                                   "from FICHACADASTRAL"))
                  .toString(),
              QStringLiteral("ANA MARIA|nulo|1"));
}

TEST_F(FichaCadastralPaginas, ChecagensDasOutrasPaginas)
{
    // Both dates are built from today, so they are always in the future. One is tomorrow as
    // day/month/year, and the other is next month as month/year, matching the two fields' formats.
    const QString amanha = QDate::currentDate().addDays(1).toString(QStringLiteral("dd/MM/yyyy"));
    const QString proximoMes = QDate::currentDate().addMonths(1).toString(QStringLiteral("MM/yyyy"));
    struct Caso {
        const char* nome;
        // The value written to PARACAD.BLOQCGCINVCLI before the form opens for this case.
        const char* bloqCgcInvCli;
        std::vector<std::pair<const char*, QString>> digitados;
        QString mensagem;
        // Whether a sheet row exists after Ok. A message can be shown and the sheet still saved.
        bool grava;
        QString aba;        // the page shown when refused
        const char* campo;  // the field focused when refused
        QString resta;      // what the field holds after
    };
    // With BLOQCGCINVCLI 'S', a blank employer CNPJ and an invalid spouse CPF refuse the save.
    // With 'N', the same message is shown and the sheet is saved. Incomplete numbers, invalid
    // dates and future dates are refused even with 'N'.
    const std::vector<Caso> casos = {
        {"CNPJ da empresa incompleto", "N", {{"NOMEEMP", "X"}, {"CNPJEMP", "123"}}, "CNPJ Incompleto!", false,
         "Cliente", "CNPJEMP", "123"},
        {"CNPJ da empresa em branco, bloqueado", "S", {{"NOMEEMP", "X"}}, "CNPJ não pode ser em branco.", false, "Cliente",
         "CNPJEMP", ""},
        {"CNPJ da empresa em branco, livre", "N", {{"NOMEEMP", "X"}}, "CNPJ não pode ser em branco.", true, {}, nullptr, {}},
        {"CPF do cônjuge inválido, bloqueado", "S", {{"NOMECON", "Y"}, {"CPFCON", "11111111112"}}, "CPF inválido!", false,
         "Referência / Cônjuge / Cônjuge do Cliente", "CPFCON", "11111111112"},
        {"CPF do cônjuge inválido, livre", "N", {{"NOMECON", "Y"}, {"CPFCON", "11111111112"}}, "CPF inválido!", true, {},
         nullptr, {}},
        {"CNPJ da empresa do cônjuge inválido", "S", {{"NOMEEMPCON", "Z"}, {"CNPJEMPCON", "11222333000180"}},
         "CNPJ Inválido!", false, "Referência / Cônjuge / Cônjuge do Cliente", "CNPJEMPCON", "11222333000180"},
        {"CPF do cônjuge incompleto", "N", {{"CPFCON", "1234"}}, "CPF Incompleto!", false,
         "Referência / Cônjuge / Cônjuge do Cliente", "CPFCON", "1234"},
        {"nascimento do cônjuge futuro", "N", {{"DataNascimentoCon", amanha}},
         "A data não pode ser maior que a data atual.", false, "Referência / Cônjuge / Cônjuge do Cliente",
         "DataNascimentoCon", ""},
        {"expedição do devedor inválida", "N", {{"DtExpDocDev", "31/02/2020"}}, "Data Inválida!", false,
         "Devedor Solidário/Aposentadoria / Devedor Solidário", "DtExpDocDev", "31/02/2020"},
        {"cliente desde com mês 13", "N", {{"TempoContaCli", "13/2020"}}, "Data inválida.", false,
         "Referência / Cônjuge / Referências", "TempoContaCli", "13/2020"},
        {"cliente desde do devedor futuro", "N", {{"TempoContaDev", proximoMes}},
         "A Data não pode ser maior que a data atual.", false,
         "Devedor Solidário/Aposentadoria / Referência Bancária", "TempoContaDev", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case clears the sheets and sets the parameter before Abre, so the new form works
        // with that case's value and the count after Ok starts from zero.
        Executa(QStringLiteral("delete from FICHACADASTRAL"));
        Executa(QStringLiteral("update PARACAD set BLOQCGCINVCLI = :P1"), {QString::fromLatin1(c.bloqCgcInvCli)});
        TGravadorMensagens mensagens;
        Abre();
        NovaFicha();
        for (const auto& [nome, texto] : c.digitados)
            Digita(nome, texto);
        // Saving starts on the first page.
        QTest::mouseClick(f->PageFicha->tabBar(), Qt::LeftButton, {}, f->PageFicha->tabBar()->tabRect(0).center());
        QTest::mouseClick(f->BtOk, Qt::LeftButton);
        // Exactly one message is expected, the case's own, after the report notice is removed.
        EXPECT_EQ(SemConfiguracao(mensagens.Textos()), QStringList{c.mensagem});
        EXPECT_EQ(Conta(QStringLiteral("select count(*) from FICHACADASTRAL")), c.grava ? 1 : 0);
        // An accepted save has no refused field, page or leftover text to check.
        if (c.grava)
            continue;
        // A refusal shows the field's page and focuses the field.
        EXPECT_EQ(Aba(), c.aba);
        ASSERT_NE(f->focusWidget(), nullptr);
        EXPECT_EQ(f->focusWidget()->objectName(), QString::fromLatin1(c.campo));
        // Invalid values stay in the field for correction, while future dates are cleared. A blank
        // CNPJ stays blank.
        EXPECT_EQ(Texto(c.campo), c.resta);
    }
}

// No control of the sheet is drawn over another: each one has a cell of its
// page's grid to itself.
TEST_F(FichaCadastralPaginas, CadaControleEmSuaCelula)
{
    Abre();
    // Every grid on every page is checked on its own, so two grids may reuse the same row and
    // column numbers.
    for (QGridLayout* grade : f->findChildren<QGridLayout*>()) {
        QMap<std::pair<int, int>, QString> ocupadas;
        // Each item is keyed by the cell where it starts, as given by getItemPosition. A second
        // item starting in a cell that is already taken fails the test, and the message names both
        // items.
        for (int i = 0; i < grade->count(); ++i) {
            int linha = 0, coluna = 0, linhas = 0, colunas = 0;
            grade->getItemPosition(i, &linha, &coluna, &linhas, &colunas);
            QWidget* w = grade->itemAt(i)->widget();
            // The name comes from the object name, or else from the "text" property that labels
            // and buttons have. An item without a widget, such as a nested layout, is named by an
            // empty string.
            const QString nome = w ? (w->objectName().isEmpty() ? w->property("text").toString() : w->objectName()) : QString();
            const auto celula = std::make_pair(linha, coluna);
            EXPECT_FALSE(ocupadas.contains(celula)) << nome.toStdString() << " sobre " << ocupadas.value(celula).toStdString();
            ocupadas.insert(celula, nome);
        }
    }
}

TEST_F(FichaCadastralPaginas, EtapasEmOrdem)
{
    Abre();
    const QStringList esperadas = {QStringLiteral("Cliente"),
                                   QStringLiteral("Referência / Cônjuge / Referências"),
                                   QStringLiteral("Referência / Cônjuge / Cônjuge do Cliente"),
                                   QStringLiteral("Devedor Solidário/Aposentadoria / Devedor Solidário"),
                                   QStringLiteral("Devedor Solidário/Aposentadoria / Referência Bancária"),
                                   QStringLiteral("Observação")};
    // The form opens on the first step, where going back is disabled.
    EXPECT_EQ(Aba(), esperadas.first());
    EXPECT_FALSE(f->BtEtapaAnterior->isEnabled());
    QStringList vistas{Aba()};
    // Next is pressed until it turns disabled, which is the last step. The list then has one label
    // per step, with each top tab that holds inner tabs giving one label per inner tab.
    while (f->BtProximaEtapa->isEnabled()) {
        QTest::mouseClick(f->BtProximaEtapa, Qt::LeftButton);
        vistas << Aba();
    }
    EXPECT_EQ(vistas, esperadas);
    EXPECT_TRUE(f->BtEtapaAnterior->isEnabled());
    // Walking back prepends each label, so the backward walk compares in forward order against the
    // same six steps.
    QStringList volta{Aba()};
    while (f->BtEtapaAnterior->isEnabled()) {
        QTest::mouseClick(f->BtEtapaAnterior, Qt::LeftButton);
        volta.prepend(Aba());
    }
    EXPECT_EQ(volta, esperadas);
    // A page chosen by its tab sets the step buttons too.
    QTest::mouseClick(f->PageFicha->tabBar(), Qt::LeftButton, {}, f->PageFicha->tabBar()->tabRect(3).center());
    EXPECT_FALSE(f->BtProximaEtapa->isEnabled());
    EXPECT_TRUE(f->BtEtapaAnterior->isEnabled());
}

TEST_F(FichaCadastralPaginas, EnterNosEstadosENoFimDasEtapas)
{
    // "update or insert ... matching" makes sure MG exists without creating a duplicate. The next
    // line makes sure ZZ does not exist, so ZZ always counts as unregistered.
    Executa(QStringLiteral("update or insert into ESTADOS (ESTADO) values ('MG') matching (ESTADO)"));
    Executa(QStringLiteral("delete from ESTADOS where ESTADO = 'ZZ'"));
    TGravadorMensagens mensagens;
    Abre();
    NovaFicha();
    struct Caso {
        const char* campo;
        QString texto;
        QString mensagem; // empty: accepted, the focus moves on
        QString resta;
    };
    // A blank state and an unregistered state are both refused and the field is cleared. The
    // residential state's blank message starts with a lowercase "estado", while the others start
    // with "Estado". Lowercase "zz" is refused like "ZZ".
    const std::vector<Caso> casos = {
        {"UFRESCLI", "", "O estado não pode ficar em branco.", ""},
        {"UFRESCLI", "ZZ", "Estado não cadastrado.", ""},
        {"UFRESCLI", "MG", "", "MG"},
        {"UFEMP", "", "O Estado não pode ficar em branco.", ""},
        {"UFEMP", "zz", "Estado não cadastrado.", ""},
        {"UFRESDEV", "", "O Estado não pode ficar em branco.", ""},
        {"UFRESDEV", "MG", "", "MG"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " " + c.texto.toStdString());
        Digita(c.campo, c.texto);
        // The record is cleared after typing, so only what Enter raises is compared.
        mensagens.registros.clear();
        QLineEdit* e = f->findChild<QLineEdit*>(QString::fromLatin1(c.campo));
        QTest::keyClick(e, Qt::Key_Return);
        EXPECT_EQ(mensagens.Textos(), c.mensagem.isEmpty() ? QStringList() : QStringList{c.mensagem});
        // Focus stays on the field exactly when the entry is refused. An accepted Enter moves it
        // away.
        EXPECT_EQ(f->focusWidget() == e, !c.mensagem.isEmpty());
        // A refused state leaves the field empty, while an accepted one keeps "MG".
        EXPECT_EQ(e->text(), c.resta);
    }
    // Enter on a step's last field goes to the next step's first field.
    const std::vector<std::pair<const char*, const char*>> saltos = {
        {"OUTRASRENDASCLI", "NOMEREF1"}, {"RefComercial3", "NOMECON"}, {"RENDACON", "NOMEDEV"},
        {"numerocartao", "NUMBANCODEV"}, {"TELAGENCIADEV", "Observacao"}};
    for (const auto& [ultimo, primeiro] : saltos) {
        SCOPED_TRACE(ultimo);
        Digita(ultimo, QStringLiteral("1"));
        // Digita left focus on the last field, so Enter goes to that field.
        QTest::keyClick(f->focusWidget(), Qt::Key_Return);
        ASSERT_NE(f->focusWidget(), nullptr);
        EXPECT_EQ(f->focusWidget()->objectName(), QString::fromLatin1(primeiro));
        // The visibility check shows that the step itself changed, not only the focus moving onto
        // a hidden control.
        EXPECT_TRUE(f->focusWidget()->isVisible());
    }
}

// The one-letter boxes beside the document-type and marital-status lists:
// only the listed letters are taken, a letter chooses its item when the box
// is left, and a chosen item puts its letter in the box.
TEST_F(FichaCadastralPaginas, CaixasDeLetra)
{
    TGravadorMensagens mensagens;
    Abre();
    NovaFicha();
    // Every line but the last padded to 35 characters.
    QStringList linhas{QStringLiteral("Tipo de documento inválido !"), QString(), QStringLiteral("Válidos:"),
                       QStringLiteral("[ H ] CARTEIRA DE HABILITAÇÃO"), QStringLiteral("[ I ] CARTEIRA DE IDENTIDADE"),
                       QStringLiteral("[ C ] CARTEIRA PROFISSIONAL"), QStringLiteral("[ P ] PASSAPORTE"),
                       QStringLiteral("[ R ] REGISTRO CONSELHO CLASSE")};
    QString avisoDocumento;
    for (const QString& l : linhas)
        avisoDocumento += l.leftJustified(35) + QLatin1Char('\n');
    // The foreigner's registration line ends the warning, with no padding and no newline.
    avisoDocumento += QStringLiteral("[ E ] REGISTRO DE ESTRANGEIRO");
    f->EdTipoDoc->setFocus();
    // A letter outside the list, a digit, and Backspace on the empty box each raise the same
    // warning and leave the box empty.
    for (const auto tecla : {Qt::Key_X, Qt::Key_1, Qt::Key_Backspace}) {
        mensagens.registros.clear();
        QTest::keyClick(f->EdTipoDoc, tecla);
        EXPECT_EQ(mensagens.Textos(), QStringList{avisoDocumento});
        EXPECT_EQ(f->EdTipoDoc->text(), QString());
    }
    mensagens.registros.clear();
    QTest::keyClick(f->EdTipoDoc, Qt::Key_I);
    EXPECT_EQ(f->EdTipoDoc->text(), QStringLiteral("I"));
    QTest::keyClick(f->EdTipoDoc, Qt::Key_Return);
    EXPECT_EQ(Lista("DOCUMENTOCLI"), QStringLiteral("(I ) CARTEIRA DE IDENTIDADE"));
    EXPECT_EQ(f->focusWidget()->objectName(), QStringLiteral("ORGAOEMISSORCLI"));
    // The list takes no typed letter; a chosen item gives the box its letter.
    Escolhe("EstadoCivilCli", 1);
    // A letter typed into the list does not change its item, so the list stays on the married
    // status and the box keeps its C.
    QTest::keyClick(f->findChild<QComboBox*>(QStringLiteral("EstadoCivilCli")), Qt::Key_S);
    EXPECT_EQ(Lista("EstadoCivilCli"), QStringLiteral("(C) CASADO"));
    EXPECT_EQ(f->EdEstadoCivil->text(), QStringLiteral("C"));
    // Typing another letter clears the choice until the box is left.
    f->EdEstadoCivil->setFocus();
    // Selecting all first makes V replace C instead of being refused as a second character.
    f->EdEstadoCivil->selectAll();
    QTest::keyClick(f->EdEstadoCivil, Qt::Key_V);
    EXPECT_EQ(Lista("EstadoCivilCli"), QString());
    // Leaving by Enter chooses the item for V and moves to the mother's name.
    QTest::keyClick(f->EdEstadoCivil, Qt::Key_Return);
    EXPECT_EQ(Lista("EstadoCivilCli"), QStringLiteral("(V) VIÚVO"));
    EXPECT_EQ(f->focusWidget()->objectName(), QStringLiteral("NOMEMAECLI"));
    mensagens.registros.clear();
    f->EdEstadoCivil->setFocus();
    QTest::keyClick(f->EdEstadoCivil, Qt::Key_A);
    // The marital-status warning pads to 33 characters, not 35. Its first line, "Tipo de Estado
    // civil inválido !", has 31 characters and gets two spaces.
    EXPECT_TRUE(mensagens.Textos().value(0).startsWith(QStringLiteral("Tipo de Estado civil inválido !  \n")));
    EXPECT_TRUE(mensagens.Textos().value(0).endsWith(QStringLiteral("[ D ] DISQUITADO").leftJustified(33) +
                                                      QStringLiteral("\n[ O ] OUTROS")));
    // Emptied and left by Enter: the list drops down.
    QTest::keyClick(f->EdEstadoCivil, Qt::Key_Delete);
    QTest::keyClick(f->EdEstadoCivil, Qt::Key_Home);
    QTest::keyClick(f->EdEstadoCivil, Qt::Key_Delete);
    EXPECT_EQ(Lista("EstadoCivilCli"), QString());
    QTest::keyClick(f->EdEstadoCivil, Qt::Key_Return);
    // Return on an empty box opens the list. The list is closed by hand before the next keys, so
    // the popup does not receive them.
    EXPECT_TRUE(FListaAberta(f));
    f->findChild<QComboBox*>(QStringLiteral("EstadoCivilCli"))->hidePopup();
    f->EdEstadoCivil->setFocus();
    QTest::keyClick(f->EdEstadoCivil, Qt::Key_D);
    // Leaving by Tab also chooses the item for the letter typed.
    QTest::keyClick(f->EdEstadoCivil, Qt::Key_Tab);
    EXPECT_EQ(Lista("EstadoCivilCli"), QStringLiteral("(D) DISQUITADO"));
    mensagens.registros.clear();
    QTest::mouseClick(f->BtOk, Qt::LeftButton);
    EXPECT_EQ(SemConfiguracao(mensagens.Textos()), QStringList());
    // The identity card is stored as '2' and the marital status as 'D', so the concatenation reads
    // "2D".
    EXPECT_EQ(Valor(QStringLiteral("select DOCUMENTOCLI || ESTADOCIVILCLI from FICHACADASTRAL")).toString(), QStringLiteral("2D"));
}

// What each field takes from the keyboard, and the phones under the
// installation's mask, stored as digits.
TEST_F(FichaCadastralPaginas, TeclasAceitasEMascaraDoTelefone)
{
    // With this mask, ten typed digits show as "(31)3333-4444" and are stored as digits only, as
    // checked after the save.
    Executa(QStringLiteral("update PARACAD set MASCARATELEFONE = '!(99)9999-9999;0;_'"));
    TGravadorMensagens mensagens;
    Abre();
    NovaFicha();
    // Each entry is the field, the keys typed and the text left. The CEP and the month drop
    // letters, the states keep letters in uppercase, the issuing body drops the hyphen, the bank
    // number refuses the leading letter but keeps the later "-b", and the CPF and the spouse's
    // rent drop their punctuation.
    const std::vector<std::tuple<const char*, QString, QString>> casos = {
        {"CEPRESCLI", QStringLiteral("01a310-100"), QStringLiteral("01310100")},
        {"UFRESCLI", QStringLiteral("m1g"), QStringLiteral("MG")},
        {"ORGAOEMISSORCLI", QStringLiteral("ss-p"), QStringLiteral("SSP")},
        {"NUMBANCOCLI", QStringLiteral("A1-b"), QStringLiteral("1-b")},
        {"CPFDEV", QStringLiteral("111.444"), QStringLiteral("111444")},
        {"RENDACON", QStringLiteral("1,5"), QStringLiteral("15")},
        {"MESRESCLI", QStringLiteral("x5"), QStringLiteral("5")},
        {"TELEFONECLI", QStringLiteral("3133334444"), QStringLiteral("(31)3333-4444")},
        {"CELULARCLI", QStringLiteral("31a99998888"), QStringLiteral("(31)9999-8888")},
        {"TELEFONEREF1", QStringLiteral("3133335555"), QStringLiteral("(31)3333-5555")},
    };
    for (const auto& [nome, digitado, resta] : casos) {
        SCOPED_TRACE(nome);
        Digita(nome, digitado);
        EXPECT_EQ(Texto(nome), resta);
    }
    // CPFDEV is emptied, so the six digits typed above are not part of the save.
    Digita("CPFDEV", QString());
    QTest::mouseClick(f->BtOk, Qt::LeftButton);
    EXPECT_EQ(SemConfiguracao(mensagens.Textos()), QStringList());
    // All four values come back without mask characters.
    EXPECT_EQ(Valor(QStringLiteral("select TELEFONECLI || '|' || CELULARCLI || '|' || TELEFONEREF1 || '|' || CEPRESCLI "
                                   "from FICHACADASTRAL"))
                  .toString(),
              QStringLiteral("3133334444|3199998888|3133335555|01310100"));
}

// Enter in a field before an option list chooses the list's usual item (a
// choice already made stays) and moves into it; Shift+Tab goes to the fixed
// field of each; Up goes to the previous field.
TEST_F(FichaCadastralPaginas, EnterEShiftNasOpcoes)
{
    Abre();
    NovaFicha();
    struct Caso {
        const char* campo;
        const char* lista;
        QString escolhido;
        // The field that Shift+Tab from the text field must reach. When it is null, this step is
        // not checked.
        const char* comShift; // nullptr: Shift+Tab as usual
        // Where Shift+Tab from the list leads. Usually that is back to the field before it, but
        // from the employer's service type it is EMAILCLI.
        const char* volta;
    };
    const std::vector<Caso> casos = {
        {"BAIRRORESCLI", "TipoResCli", QStringLiteral("Própria"), "MESRESCLI", "BAIRRORESCLI"},
        {"TELEFONECLI", "TIPOTELCLI", QStringLiteral("Residencial"), "MESRESCLI", "TELEFONECLI"},
        {"NOMEEMP", "TIPOSERVICOCLI", QStringLiteral("Privada"), nullptr, "EMAILCLI"},
        {"NOMEEMPCON", "TipoServicoCon", QStringLiteral("Privada"), "UFCON", "NOMEEMPCON"},
        {"NOMEMAEDEV", "TIPODOCUMENTODEV", QStringLiteral("Cart. de identidade"), "NOMEMAEDEV", "NOMEMAEDEV"},
        {"UFDEV", "EstadoCivilDev", QStringLiteral("Solteiro"), "ORGAOEMISSORDEV", "UFDEV"},
        {"CODCIDADEDEV", "TipoResDev", QStringLiteral("Própria"), "UFRESDEV", "CODCIDADEDEV"},
        {"TELEFONERESDEV", "TIPOTELRESDEV", QStringLiteral("Residencial"), "UFRESDEV", "TELEFONERESDEV"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campo);
        // Any text makes the field non-empty before Enter. Enter then moves into the list and
        // picks its usual item.
        Digita(c.campo, QStringLiteral("1"));
        QTest::keyClick(f->focusWidget(), Qt::Key_Return);
        ASSERT_NE(f->focusWidget(), nullptr);
        EXPECT_EQ(f->focusWidget()->objectName(), QString::fromLatin1(c.lista));
        EXPECT_EQ(Lista(c.lista), c.escolhido);
        // Qt delivers Shift+Tab as Key_Backtab, so it is sent with the Shift modifier.
        QTest::keyClick(f->focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(f->focusWidget()->objectName(), QString::fromLatin1(c.volta));
        if (c.comShift) {
            QWidget* campo = f->findChild<QLineEdit*>(QString::fromLatin1(c.campo));
            // Shift+Tab may have moved the focus to another step, so the field's page is shown
            // again before the field is focused.
            MostraPagina(campo);
            campo->setFocus();
            QTest::keyClick(campo, Qt::Key_Backtab, Qt::ShiftModifier);
            EXPECT_EQ(f->focusWidget()->objectName(), QString::fromLatin1(c.comShift));
        }
    }
    // A choice already made is kept.
    Escolhe("TipoResCli", 1);
    Digita("BAIRRORESCLI", QStringLiteral("CENTRO"));
    QTest::keyClick(f->focusWidget(), Qt::Key_Return);
    EXPECT_EQ(Lista("TipoResCli"), QStringLiteral("Alugada"));
    // Tab from a filled home state goes to the residence type.
    Digita("UFRESCLI", QStringLiteral("MG"));
    QTest::keyClick(f->focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(f->focusWidget()->objectName(), QStringLiteral("TipoResCli"));
    // Up: the field before (the home's first field follows the personal
    // data's last one); in the joint debtor's phone type, the item before.
    Digita("ENDERECORESCLI", QStringLiteral("RUA A"));
    QTest::keyClick(f->focusWidget(), Qt::Key_Up);
    EXPECT_EQ(f->focusWidget()->objectName(), QStringLiteral("NOMEPAICLI"));
    // Index 2 is chosen. Up inside this list selects the item before it, index 1, and does not
    // leave the list.
    Escolhe("TIPOTELRESDEV", 2);
    QTest::keyClick(f->focusWidget(), Qt::Key_Up);
    EXPECT_EQ(f->focusWidget()->objectName(), QStringLiteral("TIPOTELRESDEV"));
    EXPECT_EQ(Lista("TIPOTELRESDEV"), QStringLiteral("Residencial"));
}

// The CPF/CNPJ left by Enter: the checks, the mask, and the offer to bring
// the customer register's data into a new sheet.
TEST_F(FichaCadastralPaginas, CpfImportaOCliente)
{
    // The register customer has a city, a prefixed cell phone and this CPF, so that accepting the
    // import fills several fields of the sheet.
    Executa(QStringLiteral("update or insert into ESTADOS (ESTADO) values ('MG') matching (ESTADO)"));
    Executa(QStringLiteral("update or insert into CIDADES (CODCIDADE, CIDADE, ESTADO) values ('00123', 'BETIM', 'MG') "
                           "matching (CODCIDADE)"));
    Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, ESTADO, CODCIDADE, ENDERECO, BAIRRO, CEP, FONE, PREFIXCELULAR, "
                           "CELULAR, EMAIL, PESSOA_FJ, DT_NASCIMENTO, CGCCPF) values ('00000042', 'JOAO', 'MG', '00123', "
                           "'RUA C', 'CENTRO', '32600000', '3133334444', '031', '99998888', 'j@x.com', 'F', '1980-03-04', "
                           "'52998224725')"));
    TGravadorMensagens mensagens;
    Abre();
    // The inclusion is started without NovaFicha, so the name stays empty until the import fills
    // it.
    QTest::keyClick(f, Qt::Key_F2);
    struct Caso {
        QString cpf;
        QStringList mensagens;
        bool resposta;
        bool ficaNoCampo;
        QString nome; // the name afterwards
    };
    const QString pergunta = QStringLiteral("Deseja Importar dados do Cadastro de Clientes\nReferente a este CPF/CNPJ?");
    // Cases run in order on the same form. An incomplete number keeps the focus, an invalid one
    // warns and moves on, a valid CPF that is not in the register is silent, and a registered CPF
    // asks. A "no" leaves the name empty, and the final "yes" imports it.
    const std::vector<Caso> casos = {
        {QStringLiteral("123"), {QStringLiteral("CNPJ/CPF Incompleto!")}, false, true, QString()},
        {QStringLiteral("11111111112"), {QStringLiteral("CNPJ/CPF inválido!")}, false, false, QString()},
        {QStringLiteral("11144477735"), {}, false, false, QString()},
        {QStringLiteral("52998224725"), {pergunta}, false, false, QString()},
        {QStringLiteral("52998224725"), {pergunta}, true, false, QStringLiteral("JOAO")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cpf.toStdString());
        Digita("CGCCPFCLI", c.cpf);
        mensagens.registros.clear();
        // The one queued answer replies to the import question.
        mensagens.respostas = {c.resposta};
        QTest::keyClick(f->CGCCPFCLI, Qt::Key_Return);
        EXPECT_EQ(mensagens.Textos(), c.mensagens);
        EXPECT_EQ(f->focusWidget() == f->CGCCPFCLI, c.ficaNoCampo);
        EXPECT_EQ(f->NomeCli->text(), c.nome);
    }
    // After the form leaves the field, the CPF is shown with its dots and dash.
    EXPECT_EQ(f->CGCCPFCLI->text(), QStringLiteral("529.982.247-25"));
    EXPECT_EQ(f->CodCliente->text(), QStringLiteral("00000042"));
    EXPECT_EQ(f->Dt_Nascimento->text(), QStringLiteral("04/03/1980"));
    // The register's prefix '031' and number '99998888' become "3199998888", so the prefix loses
    // its leading zero.
    EXPECT_EQ(f->CELULARCLI->text(), QStringLiteral("3199998888"));
    EXPECT_EQ(Texto("BAIRRORESCLI"), QStringLiteral("CENTRO"));
    // Entering the field again shows the digits alone.
    QApplication::setActiveWindow(f);
    f->CGCCPFCLI->setFocus();
    EXPECT_EQ(f->CGCCPFCLI->text(), QStringLiteral("52998224725"));
    mensagens.registros.clear();
    QTest::mouseClick(f->BtOk, Qt::LeftButton);
    EXPECT_EQ(SemConfiguracao(mensagens.Textos()), QStringList());
    EXPECT_EQ(Valor(QStringLiteral("select CODCLIENTE || '|' || NOMECLI || '|' || ENDERECORESCLI || '|' || CELULARCLI || '|' || "
                                   "cast(DATANASCIMENTOCLI as date) from FICHACADASTRAL"))
                  .toString(),
              QStringLiteral("00000042|JOAO|RUA C|3199998888|1980-03-04"));
    // Importing copies data into the sheet and adds no register customer, so only the imported
    // customer is there besides '00000000'.
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from CLIENTE where CODCLIENTE <> '00000000'")), 1);
    // Another sheet with that CPF is told about.
    Digita("CGCCPFCLI", QStringLiteral("52998224725"));
    mensagens.registros.clear();
    QTest::keyClick(f->CGCCPFCLI, Qt::Key_Return);
    // A CPF that already has a stored sheet gives the duplicate notice first and then the same
    // import question.
    EXPECT_EQ(mensagens.Textos(), (QStringList{QStringLiteral("Já existe uma ficha cadastral para este CPF/CNPJ"), pergunta}));
}

// The name search's grid carries every column of the sheet's summary.
TEST_F(FichaCadastralPaginas, ColunasDaPesquisa)
{
    Executa(QStringLiteral("insert into FICHACADASTRAL (CODCLIENTE, CODFICHA, NOMECLI, CGCCPFCLI, DATANASCIMENTOCLI, RENDACLI, "
                           "NOMECON, CPFCON) values ('00000007', 3, 'MARIA', '52998224725', '1980-03-04', 1500.5, 'JOSE', "
                           "'11144477735')"));
    Abre();
    // F8 opens the search. "MA" followed by Return lists the sheets whose names match it, which
    // here is only the inserted one.
    QTest::keyClick(f, Qt::Key_F8);
    QTest::keyClicks(f->EdPesquisaNome, QStringLiteral("MA"));
    QTest::keyClick(f->EdPesquisaNome, Qt::Key_Return);
    ASSERT_EQ(f->GridPesquisa->rowCount(), 1);
    QStringList titulos;
    QMap<QString, QString> valores;
    // Each column's title is paired with its cell in the single row, so values are read by title
    // and not by position.
    for (int c = 0; c < f->GridPesquisa->columnCount(); ++c) {
        titulos << f->GridPesquisa->horizontalHeaderItem(c)->text();
        valores.insert(titulos.last(), f->GridPesquisa->item(0, c)->text());
    }
    EXPECT_EQ(titulos.size(), 26);
    EXPECT_EQ(titulos.mid(0, 5), (QStringList{QStringLiteral("Código"), QStringLiteral("Ficha"), QStringLiteral("Nome"),
                                              QStringLiteral("Nascimento"), QStringLiteral("Cgc - Cpf")}));
    // mid(21) takes positions 21 to 25, the last five of the 26 columns.
    EXPECT_EQ(titulos.mid(21), (QStringList{QStringLiteral("CARGOFUNCAOCLI"), QStringLiteral("Renda"),
                                            QStringLiteral("Outras Rendas"), QStringLiteral("Conjuje"), QStringLiteral("Cpf")}));
    EXPECT_EQ(valores.value(QStringLiteral("Nascimento")), QStringLiteral("04/03/1980"));
    // The stored 1500.5 is shown with a thousands dot and two decimals.
    EXPECT_EQ(valores.value(QStringLiteral("Renda")), QStringLiteral("1.500,50"));
    EXPECT_EQ(valores.value(QStringLiteral("Conjuje")), QStringLiteral("JOSE"));
    // Other incomes were not inserted, and they show as "0,00".
    EXPECT_EQ(valores.value(QStringLiteral("Outras Rendas")), QStringLiteral("0,00"));
}

// The fields of each page stand in titled groups: the group a field is in,
// and the step that shows the group.
TEST_F(FichaCadastralPaginas, GruposDasPaginas)
{
    Abre();
    struct Caso {
        const char* grupo;
        std::vector<const char*> controles;
        const char* aba;
    };
    const std::vector<Caso> casos = {
        {"Dados Pessoais - Cliente",
         {"CodCliente", "NomeCli", "CGCCPFCLI", "Dt_Nascimento", "RgCli", "DOCUMENTOCLI", "EdTipoDoc", "ORGAOEMISSORCLI",
          "UFCLI", "DtExpDocCli", "EstadoCivilCli", "EdEstadoCivil", "NOMEMAECLI", "Naturalidade", "NOMEPAICLI"},
         "Cliente"},
        {"Dados Residenciais - Cliente",
         {"ENDERECORESCLI", "BAIRRORESCLI", "TipoResCli", "UFRESCLI", "CODCIDADERESCLI", "CidadeResCli", "CEPRESCLI",
          "ANORESCLI", "MESRESCLI", "TELEFONECLI", "TIPOTELCLI", "CELULARCLI", "EMAILCLI"},
         "Cliente"},
        {"Dados Profissionais",
         {"NOMEEMP", "TIPOSERVICOCLI", "CNPJEMP", "ENDERECOEMP", "TELEFONEEMP", "RAMALEMP", "UFEMP", "CodCidadeEmp",
          "CidadeEmp", "CEPEMP", "BAIRROEMP", "DataAdmissao", "CARGOFUNCAOCLI", "RENDACLI", "OUTRASRENDASCLI"},
         "Cliente"},
        {"Referência pessoal - Cliente", {"NOMEREF1", "TELEFONEREF1", "NOMEREF2", "TELEFONEREF2"},
         "Referência / Cônjuge / Referências"},
        {"Referência bancária - Cliente",
         {"NUMBANCOCLI", "NOMEBANCOCLI", "CODAGENCIACLI", "CONTACLI", "TIPOCONTACLI", "TempoContaCli", "TELAGENCIACLI"},
         "Referência / Cônjuge / Referências"},
        {"Referência comercial", {"RefComercial1", "RefComercial2", "RefComercial3"}, "Referência / Cônjuge / Referências"},
        {"Dados Pessoais - Cônjuge",
         {"NOMECON", "CPFCON", "DataNascimentoCon", "RGCON", "ORGAOEMISSORCON", "UFCON", "DtExpRgCon"},
         "Referência / Cônjuge / Cônjuge do Cliente"},
        {"Dados Profissionais - Cônjuge",
         {"NOMEEMPCON", "TipoServicoCon", "CNPJEMPCON", "CARGOFUNCAOCON", "RENDACON", "TELEFONECON", "RAMALCON"},
         "Referência / Cônjuge / Cônjuge do Cliente"},
        {"Dados Pessoais",
         {"NOMEDEV", "CPFDEV", "DataNascDev", "TIPODOCUMENTODEV", "DOCUMENTODEV", "ORGAOEMISSORDEV", "UFDEV",
          "DtExpDocDev", "EstadoCivilDev", "NOMEMAEDEV"},
         "Devedor Solidário/Aposentadoria / Devedor Solidário"},
        {"Dados Residenciais",
         {"ENDERECORESDEV", "BAIRRORESDEV", "CEPRESDEV", "UFRESDEV", "CODCIDADEDEV", "CidadeDev", "TipoResDev",
          "ANORESDEV", "MESRESDEV", "TELEFONERESDEV", "TIPOTELRESDEV", "CELULARDEV"},
         "Devedor Solidário/Aposentadoria / Devedor Solidário"},
        {"Aposentadoria", {"NumeroBeneficio", "bancobeneficio", "numerocartao"},
         "Devedor Solidário/Aposentadoria / Devedor Solidário"},
        {"Referência Bancária",
         {"NUMBANCODEV", "NOMEBANCODEV", "CODAGENCIADEV", "CONTADEV", "TIPOCONTADEV", "TempoContaDev", "TELAGENCIADEV"},
         "Devedor Solidário/Aposentadoria / Referência Bancária"},
    };
    QStringList titulos;
    // Every titled group on the form is collected, so a title missing from the cases is caught by
    // the count at the end.
    for (const QGroupBox* g : f->findChildren<QGroupBox*>())
        titulos << g->title();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.grupo);
        const QString titulo = QString::fromUtf8(c.grupo);
        // Each title must name exactly one group.
        EXPECT_EQ(titulos.count(titulo), 1);
        for (const char* nome : c.controles) {
            QWidget* w = f->findChild<QWidget*>(QString::fromLatin1(nome));
            ASSERT_NE(w, nullptr) << nome;
            const QGroupBox* grupo = nullptr;
            // Climbs the parents to the nearest group box, which is the group the control is drawn
            // in.
            for (QWidget* p = w->parentWidget(); p && !grupo; p = p->parentWidget())
                grupo = qobject_cast<QGroupBox*>(p);
            ASSERT_NE(grupo, nullptr) << nome;
            EXPECT_EQ(grupo->title(), titulo) << nome;
            // Showing the control's page must also show its group and land on the step the case
            // names.
            MostraPagina(w);
            EXPECT_TRUE(grupo->isVisible()) << nome;
            EXPECT_EQ(Aba(), QString::fromUtf8(c.aba)) << nome;
        }
    }
    // The number of groups on the form must match the cases, so any group not listed here fails
    // the test.
    EXPECT_EQ(titulos.size(), int(casos.size()));
}

// The city lists beside the city codes: the state's cities by name, the code
// and the list kept together, the list emptied with its state.
TEST_F(FichaCadastralPaginas, ListasDeCidades)
{
    Executa(QStringLiteral("update or insert into ESTADOS (ESTADO) values ('MG') matching (ESTADO)"));
    Executa(QStringLiteral("update or insert into ESTADOS (ESTADO) values ('SP') matching (ESTADO)"));
    // CONTAGEM is inserted before BETIM, so insertion order differs from the order checked below.
    Executa(QStringLiteral("update or insert into CIDADES (CODCIDADE, CIDADE, ESTADO) values ('90124', 'CONTAGEM', 'MG') "
                           "matching (CODCIDADE)"));
    Executa(QStringLiteral("update or insert into CIDADES (CODCIDADE, CIDADE, ESTADO) values ('90123', 'BETIM', 'MG') "
                           "matching (CODCIDADE)"));
    Executa(QStringLiteral("update or insert into CIDADES (CODCIDADE, CIDADE, ESTADO) values ('90999', 'SAO PAULO', 'SP') "
                           "matching (CODCIDADE)"));
    TGravadorMensagens mensagens;
    Abre();
    NovaFicha();
    auto itens = [this](const char* nome) {
        auto* lista = f->findChild<QComboBox*>(QString::fromLatin1(nome));
        QStringList r;
        for (int i = 0; i < lista->count(); ++i)
            r << lista->itemText(i);
        return r;
    };
    Digita("UFRESCLI", QStringLiteral("MG"));
    // Return on an accepted state moves into the city list, which holds only that state's cities.
    QTest::keyClick(f->UFRESCLI, Qt::Key_Return);
    EXPECT_EQ(f->focusWidget()->objectName(), QStringLiteral("CidadeResCli"));
    EXPECT_TRUE(itens("CidadeResCli").contains(QStringLiteral("BETIM")));
    EXPECT_FALSE(itens("CidadeResCli").contains(QStringLiteral("SAO PAULO")));
    // BETIM comes before CONTAGEM in the list.
    EXPECT_LT(itens("CidadeResCli").indexOf(QStringLiteral("BETIM")), itens("CidadeResCli").indexOf(QStringLiteral("CONTAGEM")));
    auto* lista = f->findChild<QComboBox*>(QStringLiteral("CidadeResCli"));
    // Choosing a city by name puts its code in the code field. Typing a code then selects its
    // name.
    Escolhe("CidadeResCli", lista->findText(QStringLiteral("CONTAGEM")));
    EXPECT_EQ(f->CODCIDADERESCLI->text(), QStringLiteral("90124"));
    Digita("CODCIDADERESCLI", QStringLiteral("90123"));
    EXPECT_EQ(Lista("CidadeResCli"), QStringLiteral("BETIM"));
    Digita("UFEMP", QStringLiteral("SP"));
    QTest::keyClick(f->focusWidget(), Qt::Key_Return);
    EXPECT_EQ(f->focusWidget()->objectName(), QStringLiteral("CidadeEmp"));
    // For SP, the list holds São Paulo's single row and nothing else.
    EXPECT_EQ(itens("CidadeEmp"), QStringList{QStringLiteral("SAO PAULO")});
    Digita("CodCidadeEmp", QStringLiteral("90999"));
    QTest::mouseClick(f->BtOk, Qt::LeftButton);
    EXPECT_EQ(SemConfiguracao(mensagens.Textos()), QStringList());
    // Only the city codes are stored: the residence's last typed code and the employer's code.
    EXPECT_EQ(Valor(QStringLiteral("select CODCIDADERESCLI || '|' || CODCIDADEEMP from FICHACADASTRAL")).toString(),
              QStringLiteral("90123|90999"));
    // Shown again, the lists name the stored cities; emptying a state
    // empties its city.
    const QString codigo = Valor(QStringLiteral("select CODCLIENTE from FICHACADASTRAL")).toString();
    // The sheet is reloaded through the alteration by code, as in the first test.
    QTest::keyClick(f, Qt::Key_Escape);
    QTest::keyClick(f, Qt::Key_F3);
    f->EdCodigo->setFocus();
    QTest::keyClicks(f->EdCodigo, codigo);
    QTest::keyClick(f->EdCodigo, Qt::Key_Return);
    EXPECT_EQ(Lista("CidadeResCli"), QStringLiteral("BETIM"));
    EXPECT_EQ(Lista("CidadeEmp"), QStringLiteral("SAO PAULO"));
    // Emptying the home state empties both the city code and the list of its cities.
    Digita("UFRESCLI", QString());
    EXPECT_EQ(f->CODCIDADERESCLI->text(), QString());
    EXPECT_EQ(itens("CidadeResCli"), QStringList());
}

// The buttons follow the user's access level: "1" only searches and prints,
// "2" never deletes, "3" does everything; while an operation runs the other
// operations stay closed.
TEST_F(FichaCadastralPaginas, BotoesPeloNivelDeAcesso)
{
    Executa(QStringLiteral("insert into FICHACADASTRAL (CODCLIENTE, CODFICHA, NOMECLI, CGCCPFCLI) "
                           "values ('00000007', 3, 'MARIA', '52998224725')"));
    // Lists the enabled buttons, in this fixed order, by their object names without the "Bt"
    // prefix, joined by commas.
    auto habilitados = [this] {
        QStringList r;
        for (QPushButton* b : {f->BtInc, f->BtAlt, f->BtExc, f->BtPesq, f->BtOk, f->BtCancelar, f->BtImprimir})
            if (b->isEnabled())
                r << b->objectName().mid(2);
        return r.join(QLatin1Char(','));
    };
    struct Caso {
        const char* nivel;
        const char* ocioso;
    };
    for (const Caso& c : {Caso{"1", "Pesq,Imprimir"}, Caso{"2", "Inc,Alt,Pesq,Imprimir"}, Caso{"3", "Inc,Alt,Exc,Pesq,Imprimir"}}) {
        // The level is set before Abre, so each new form opens with that level's buttons.
        NivelDeAcesso(QString::fromLatin1(c.nivel));
        Abre();
        EXPECT_EQ(habilitados(), QString::fromLatin1(c.ocioso)) << c.nivel;
    }

    // A read-only user cannot delete by F4 and a code.
    TGravadorMensagens mensagens;
    // Every question is answered yes, so a refused deletion shows that the level stopped it and
    // not a "no".
    mensagens.respostas = {true, true, true};
    NivelDeAcesso(QStringLiteral("1"));
    Abre();
    // F4, F2 and F3 each try an operation. At level 1 none of them starts, and no code field
    // appears.
    QTest::keyClick(f, Qt::Key_F4);
    QTest::keyClick(f, Qt::Key_F2);
    QTest::keyClick(f, Qt::Key_F3);
    EXPECT_TRUE(f->Operacao.Ociosa());
    EXPECT_FALSE(f->EdCodigo->isVisible());
    // A sheet picked in the search is only shown to him.
    QTest::keyClick(f, Qt::Key_F8);
    QTest::keyClicks(f->EdPesquisaNome, QStringLiteral("MA"));
    QTest::keyClick(f->EdPesquisaNome, Qt::Key_Return);
    ASSERT_EQ(f->GridPesquisa->rowCount(), 1);
    // Return on the result opens the sheet. At level 1 its fields stay disabled, and only cancel
    // and print answer.
    QTest::keyClick(f->GridPesquisa, Qt::Key_Return);
    EXPECT_EQ(f->NomeCli->text(), QStringLiteral("MARIA"));
    EXPECT_FALSE(f->NomeCli->isEnabled());
    EXPECT_EQ(habilitados(), QStringLiteral("Cancelar,Imprimir"));
    // F4 on the shown sheet deletes nothing and shows no message.
    QTest::keyClick(f, Qt::Key_F4);
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from FICHACADASTRAL")), 1);
    EXPECT_EQ(mensagens.Textos(), QStringList());

    // In the middle of an inclusion only Ok, Cancelar and Imprimir answer.
    NivelDeAcesso(QStringLiteral("3"));
    Abre();
    QTest::keyClick(f, Qt::Key_F2);
    ASSERT_EQ(f->Operacao, TOpcao::Inclusao);
    EXPECT_EQ(habilitados(), QStringLiteral("Ok,Cancelar,Imprimir"));
    // F4 during an inclusion leaves the inclusion running.
    QTest::keyClick(f, Qt::Key_F4);
    EXPECT_EQ(f->Operacao, TOpcao::Inclusao);
    QTest::mouseClick(f->BtCancelar, Qt::LeftButton);
    EXPECT_EQ(habilitados(), QStringLiteral("Inc,Alt,Exc,Pesq,Imprimir"));
    // The alteration asking for a code, likewise.
    QTest::keyClick(f, Qt::Key_F3);
    EXPECT_EQ(habilitados(), QStringLiteral("Ok,Cancelar,Imprimir"));
    // A sheet picked in the search is altered at level 2 and may also be
    // deleted at level 3.
    struct Escolha {
        const char* nivel;
        const char* botoes;
        int restantes;
    };
    // The same search at level 2 opens the sheet for alteration without delete, so F4 leaves one
    // row. At level 3 delete is enabled, and F4 removes the row.
    for (const Escolha& c : {Escolha{"2", "Ok,Cancelar,Imprimir", 1}, Escolha{"3", "Exc,Ok,Cancelar,Imprimir", 0}}) {
        NivelDeAcesso(QString::fromLatin1(c.nivel));
        Abre();
        QTest::keyClick(f, Qt::Key_F8);
        QTest::keyClicks(f->EdPesquisaNome, QStringLiteral("MA"));
        QTest::keyClick(f->EdPesquisaNome, Qt::Key_Return);
        QTest::keyClick(f->GridPesquisa, Qt::Key_Return);
        EXPECT_TRUE(f->NomeCli->isEnabled()) << c.nivel;
        EXPECT_EQ(habilitados(), QString::fromLatin1(c.botoes)) << c.nivel;
        QTest::keyClick(f, Qt::Key_F4);
        EXPECT_EQ(Conta(QStringLiteral("select count(*) from FICHACADASTRAL")), c.restantes) << c.nivel;
    }
}

// "&Imprimir" with no sheet on screen tells so and starts the search; a
// customer whose sheet is not stored yet still gets the page with the
// sheet's heading.
TEST_F(FichaCadastralPaginas, ImprimirSemFichaAbreAPesquisa)
{
    QVector<TPaginaRelCliente> paginas;
    int saidas = 0;
    const TFFichaCadastral::TSaidaFicha anterior = TFFichaCadastral::SaidaFicha();
    // Counts outputs and keeps the last pages. The earlier hook is put back at the end of the
    // test.
    TFFichaCadastral::SaidaFicha() = [&](const QString&, const QVector<TPaginaRelCliente>& p) {
        ++saidas;
        paginas = p;
    };
    TGravadorMensagens mensagens;
    Abre();
    // With nothing shown, printing warns, outputs nothing, and opens the search with the focus in
    // the name field.
    QTest::mouseClick(f->BtImprimir, Qt::LeftButton);
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("É necessário que uma ficha esteja sendo visualizada!")});
    EXPECT_EQ(saidas, 0);
    EXPECT_EQ(f->Operacao, TOpcao::Pesquisa);
    EXPECT_TRUE(f->PainelPesquisa->isVisible());
    EXPECT_EQ(f->focusWidget(), f->EdPesquisaNome);

    // Without Pesquisa (an inclusion going on) only the message.
    Abre();
    QTest::keyClick(f, Qt::Key_F2);
    mensagens.registros.clear();
    // During an inclusion the same warning appears, but the operation does not change and the
    // search panel stays hidden.
    QTest::mouseClick(f->BtImprimir, Qt::LeftButton);
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("É necessário que uma ficha esteja sendo visualizada!")});
    EXPECT_EQ(f->Operacao, TOpcao::Inclusao);
    EXPECT_FALSE(f->PainelPesquisa->isVisible());

    Abre();
    // Opens a sheet for a register customer that has no stored sheet. Printing it outputs one page
    // with the sheet's heading and no signature line.
    f->PNovaFichaCliente(QStringLiteral("00000042"), QStringLiteral("JOAO"), QStringLiteral("52998224725"));
    mensagens.registros.clear();
    QTest::mouseClick(f->BtImprimir, Qt::LeftButton);
    EXPECT_EQ(mensagens.Textos(), QStringList());
    EXPECT_EQ(saidas, 1);
    ASSERT_EQ(paginas.size(), 1);
    const QString textos = paginas.at(0).Textos().join(QLatin1Char('|'));
    EXPECT_TRUE(textos.contains(QStringLiteral("FICHA DO CLIENTE"))) << textos.toStdString();
    EXPECT_FALSE(textos.contains(QStringLiteral("Assinatura"))) << textos.toStdString();
    TFFichaCadastral::SaidaFicha() = anterior;
}
