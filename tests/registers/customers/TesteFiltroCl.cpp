// The customer selection opened from the register's "Procura", driven by
// the user: criteria typed, Ok, the grid of the customers found.
#include "CadastroTeste.h"
#include "ExemplosBase.h"

#include "core/Mensagens.h"
#include "core/db/DataSetModel.h"
#include "core/ui/Componentes.h"
#include "registers/customers/Cliente.h"
#include "registers/customers/FiltroCl.h"

#include <QButtonGroup>
#include <QKeyEvent>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>

#include "core/ui/FormRegistry.h"
#include "printing/RegistroPrinting.h"
#include "printing/TelaImp.h"
#include "registers/customers/GradeSelecaoClientes.h"
#include "registers/customers/ModeloSelecao.h"
#include "core/db/Conexao.h"
#include "core/db/Query.h"

class FiltroCl : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        // Emptying CLIENTE first makes every expected code list exact. The walk-in customer
        // 00000000 seen in the screen tests is not inserted here.
        Executa(QStringLiteral("delete from CLIENTE"));
        // ANA and CAIO are in MG with status '001', and BIA is in BA with '002'. ANA's birthday
        // (25/12) and BIA's (05/01) fall in a period that crosses the year end. CAIO's (15/06)
        // does not.
        for (const char* l : {"('00000001', 'ANA', 'MG', '1980-12-25', '001')", "('00000002', 'BIA', 'BA', '1975-01-05', '002')",
                              "('00000003', 'CAIO', 'MG', '1990-06-15', '001')"})
            Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, ESTADO, DT_NASCIMENTO, CODCLASCLI) values ")
                    + QString::fromLatin1(l));
        // "update or insert ... matching" leaves exactly one MG row whether or not the base data
        // already had it, so repeated set-ups never hit a duplicate key.
        Executa(QStringLiteral("update or insert into ESTADOS (ESTADO) values ('MG') matching (ESTADO)"));
        // Status '001' gets the description BOM, which the CLASCLI lookup column must show. No
        // description row is written here for '002'.
        Executa(QStringLiteral("update or insert into CLASCLI (CODCLASCLI, DESCRICAO) values ('001', 'BOM') matching (CODCLASCLI)"));
        // Every customer gets the same limit, so totals are easy to predict. Three customers give
        // 3 × 100.5 = 301,50, two give 201,00 and one gives 100,50.
        Executa(QStringLiteral("update CLIENTE set LIMITECREDITO = 100.5"));
        // The default columns of the selection: code, name, birthday, the
        // status's description (a lookup) and the credit limit, totalled.
        struct Coluna {
            const char* tabela;
            const char* campo;
            const char* descricao;
            // Column width in characters, which sets the layout of the tabulated listing.
            int tamanho;
            // "S" marks the column whose values are summed into the totals; "N" leaves it out.
            const char* total;
        };
        // i feeds both ORDPAD and ORDEM, so the columns keep the order listed: code 0, name 1,
        // birthday 2, status 3, limit 4. The header check on column 3 relies on this.
        int i = 0;
        for (const Coluna& c : {Coluna{"CLIENTE", "CODCLIENTE", "Código", 8, "N"}, Coluna{"CLIENTE", "NOME", "Nome", 40, "N"},
                                Coluna{"CLIENTE", "DT_NASCIMENTO", "Nascimento", 10, "N"},
                                Coluna{"CLASCLI", "DESCRICAO", "Status", 10, "N"},
                                Coluna{"CLIENTE", "LIMITECREDITO", "Limite", 10, "S"}}) {
            // Every row belongs to form FFILTROCL with PADRAO 'S' and SELECIONADO 'N'. The
            // parameters :P1 to :P7 are bound in order from the list that follows.
            Executa(QStringLiteral("insert into VARCOREL (ORDPAD, TABELA, CAMPO, NOMEFORM, DESCRICAO, ORDEM, PADRAO, "
                                   "SELECIONADO, TAMANHO, TOTALCOL) values (:P1, :P2, :P3, 'FFILTROCL', :P4, :P5, 'S', 'N', "
                                   ":P6, :P7)"),
                    {i, QString::fromLatin1(c.tabela), QString::fromLatin1(c.campo), QString::fromUtf8(c.descricao), i,
                     c.tamanho, QString::fromLatin1(c.total)});
            ++i;
        }
    }
    void TearDown() override
    {
        // The selection screen goes before the register that opened it. Deleting a null pointer
        // does nothing, so tests that never opened either screen still tear down.
        delete FFiltroCl.data();
        delete cadastro;
        CadastroTeste::TearDown();
    }
    // Abre opens the customer register and clicks the named button. It then requires that the
    // click created the selection screen (FFiltroCl) in the expected mode. "BtProcura" goes with
    // Procura and "BtLista" with Lista.
    void Abre(const char* botao = "BtProcura", int modo = TFFiltroCl::Procura)
    {
        cadastro = new TFCadClie;
        cadastro->show();
        QTest::mouseClick(cadastro->findChild<QPushButton*>(QString::fromLatin1(botao)), Qt::LeftButton);
        ASSERT_TRUE(FFiltroCl);
        f = FFiltroCl.data();
        EXPECT_EQ(f->Modo(), modo);
    }
    // Digita replaces the field's whole text through selectAll and typing. It then presses Return,
    // which is what makes the screen check the value. CodigoAusenteRecusado depends on that.
    void Digita(const char* nome, const QString& texto)
    {
        auto* e = f->findChild<QLineEdit*>(QString::fromLatin1(nome));
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, texto);
        QTest::keyClick(e, Qt::Key_Return);
    }
    // Codigos returns the first grid column of every row, which is the customer code. If the grid
    // has no model yet, the m check makes the result an empty list instead of a crash.
    QStringList Codigos() const
    {
        QStringList r;
        auto* m = f->GridVendas->model();
        for (int i = 0; m && i < m->rowCount(); ++i)
            r << m->index(i, 0).data().toString();
        return r;
    }
    // Owned by the fixture and deleted in TearDown.
    TFCadClie* cadastro = nullptr;
    // Non-owning copy of FFiltroCl, set by Abre.
    TFFiltroCl* f = nullptr;
};

// All cases run on one open screen. Each case ends with Escape, so the next one starts from blank
// criteria. Without that reset the state criterion would still apply in the status case.
TEST_F(FiltroCl, ProcuraMostraOsClientesDosCriterios)
{
    // The recorder collects every message shown. The final empty check proves that no case raised
    // a warning.
    TGravadorMensagens mensagens;
    Abre();
    struct Caso {
        const char* nome;
        std::function<void()> digita;
        QStringList codigos;
    };
    // Each case gives a name, an action that types the criteria, and the expected codes in grid
    // order. Typing "mg" in lower case still matches the MG customers. "1" matches status '001',
    // so the status field is zero-padded.
    const Caso casos[] = {
        // The register created the walk-in customer of MG when it opened.
        {"sem critério", [] {}, {QStringLiteral("00000000"), QStringLiteral("00000001"), QStringLiteral("00000002"), QStringLiteral("00000003")}},
        {"estado", [this] { Digita("Estado", QStringLiteral("mg")); },
         {QStringLiteral("00000000"), QStringLiteral("00000001"), QStringLiteral("00000003")}},
        {"status com zeros", [this] { Digita("CodClasCli", QStringLiteral("1")); },
         {QStringLiteral("00000001"), QStringLiteral("00000003")}},
        {"aniversário na virada do ano",
         [this] {
             // The start date is later in the year than the end date, so the range wraps through
             // 31/12. ANA (25/12) and BIA (05/01) are in it; CAIO (15/06) is not.
             Digita("MesIni", QStringLiteral("20/12"));
             Digita("MesFim", QStringLiteral("10/01"));
         },
         {QStringLiteral("00000001"), QStringLiteral("00000002")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        c.digita();
        // Ok runs the selection and shows the grid with the customers found.
        QTest::mouseClick(f->BtOk, Qt::LeftButton);
        ASSERT_TRUE(f->GridVendas->isVisible());
        EXPECT_EQ(Codigos(), c.codigos);
        // After a search the initial code bound shows 00000000 even when nothing was typed in it.
        EXPECT_EQ(f->findChild<QLineEdit*>(QStringLiteral("ClienteInic"))->text(), QStringLiteral("00000000"));
        // The status description comes from its table.
        EXPECT_EQ(f->GridVendas->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Status"));
        // Escape goes back to empty criteria.
        QTest::keyClick(f->GridVendas, Qt::Key_Escape);
        EXPECT_FALSE(f->GridVendas->isVisible());
    }
    EXPECT_EQ(mensagens.Textos(), QStringList());
}

// Only billed orders whose operation has MAPAVENDA 'S' count as a last sale. Customer 00000001
// gets 10/01/2024 from order 1. Order 2 is later but not billed, and order 3 uses operation 002.
// Customer 00000002's only order also uses 002, so its cell stays empty.
TEST_F(FiltroCl, UltimaVendaFaturadaDeMapaDeVenda)
{
    // The extra DT_ULTVENDA column has ORDPAD 9, after the five from SetUp, so it becomes column
    // index 5. TOTALCOL is left unset.
    Executa(QStringLiteral("insert into VARCOREL (ORDPAD, TABELA, CAMPO, NOMEFORM, DESCRICAO, ORDEM, PADRAO, SELECIONADO, "
                           "TAMANHO) values (9, 'CLIENTE', 'DT_ULTVENDA', 'FFILTROCL', 'Ultima', 9, 'S', 'N', 10)"));
    RetiraExemplos(ZeZidivud.get(), {QStringLiteral("CDOPERC")});
    Executa(QStringLiteral("update or insert into CDOPERC (CODOPER, MAPAVENDA) values ('001', 'S') matching (CODOPER)"));
    Executa(QStringLiteral("update or insert into CDOPERC (CODOPER, MAPAVENDA) values ('002', 'N') matching (CODOPER)"));
    struct Pedido {
        const char* codigo;
        const char* cliente;
        const char* operacao;
        const char* faturado;
        const char* data;
    };
    for (const Pedido& p : {Pedido{"1", "00000001", "001", "S", "2024-01-10"}, Pedido{"2", "00000001", "001", "N", "2024-03-01"},
                            Pedido{"3", "00000001", "002", "S", "2024-04-01"}, Pedido{"4", "00000002", "002", "S", "2024-02-01"}})
        Executa(QStringLiteral("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, CODOPER, FATURADO, "
                               "DATAPEDIDO) values ('01', 'PV', :P1, :P2, :P3, :P4, :P5)"),
                {QString::fromLatin1(p.codigo), QString::fromLatin1(p.cliente), QString::fromLatin1(p.operacao),
                 QString::fromLatin1(p.faturado), QString::fromLatin1(p.data)});
    Abre();
    QTest::mouseClick(f->BtOk, Qt::LeftButton);
    auto* m = f->GridVendas->model();
    // Five columns come from SetUp and one more is the last-sale column.
    ASSERT_EQ(m->columnCount(), 6);
    QStringList ultimas;
    for (int i = 0; i < m->rowCount(); ++i)
        ultimas << m->index(i, 5).data().toString();
    // The rows are 00000000, 00000001, 00000002 and 00000003, so only index 1 carries a date.
    EXPECT_EQ(ultimas, (QStringList{QString(), QStringLiteral("10/01/2024"), QString(), QString()}));
}

// With no VARCOREL rows for the form, Ok warns that no fields are defined and never shows the
// grid.
TEST_F(FiltroCl, SemColunasConfiguradas)
{
    Executa(QStringLiteral("delete from VARCOREL"));
    TGravadorMensagens mensagens;
    Abre();
    QTest::mouseClick(f->BtOk, Qt::LeftButton);
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Não existem campos definidos para esta consulta.")});
    EXPECT_FALSE(f->GridVendas->isVisible());
}

TEST_F(FiltroCl, ListaTabulada)
{
    // The report key is the form name cut to 8 characters.
    ListagemEmArquivo(QStringLiteral("FFiltroC"));
    // The printing forms are registered so the listing can open its destination dialog, TTelaImp.
    FormRegistry registro;
    registerPrintingForms(registro);
    TGravadorMensagens mensagens;
    // Each time a dialog opens, its Imprimir button is clicked, so the listing reaches the file
    // without user input.
    mensagens.aoAbrirDialogo = [](QDialog* d) { qobject_cast<TTelaImp*>(d)->BtImprimir->click(); };
    Abre("BtLista", TFFiltroCl::Lista);
    // Only MG customers are listed: the walk-in customer, ANA and CAIO. That is why the count
    // below is 3.
    Digita("Estado", QStringLiteral("MG"));
    // The status bar tells what the screen is doing meanwhile.
    QStringList situacoes;
    // The connection is made before Ok so that every status text of the run is captured.
    QObject::connect(f->BarraStatus, &QStatusBar::messageChanged, f,
                     [&situacoes](const QString& m) { situacoes << m; });
    QTest::mouseClick(f->BtOk, Qt::LeftButton);
    EXPECT_EQ(mensagens.Textos(), QStringList());
    // Empty texts come from clearing the bar between steps. Removing them leaves just the two step
    // names, in order.
    situacoes.removeAll(QString());
    EXPECT_EQ(situacoes, (QStringList{QStringLiteral("Carregando dados"), QStringLiteral("Montando relatório")}));
    // The listing is read as Latin-1. The header check looks for "digo" so it does not depend on
    // how the accented title is stored. "Código" has 6 characters plus 2 blanks for a width of 8.
    // "Nome" has 4 plus 39 blanks for 40 + 3.
    const QString texto = QString::fromLatin1(Listagem());
    // Code (8): the title and two blanks; name (40): its width plus three.
    EXPECT_TRUE(texto.contains(QStringLiteral("digo") + QString(2, QLatin1Char(' ')) + QStringLiteral("Nome")
                               + QString(39, QLatin1Char(' ')) + QStringLiteral("Nascimento")))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Estado.............: MG"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("00000001ANA"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Totalizacao"))) << texto.toStdString();
    // Three MG customers were selected, so the count is 3.
    EXPECT_TRUE(texto.contains(QStringLiteral("Total de Registros ..: 3"))) << texto.toStdString();
    // The screen is cleared after the listing.
    EXPECT_EQ(f->Modelo()->rowCount(), 0);
}

TEST_F(FiltroCl, ExportaPlanilha)
{
    QTemporaryDir pasta;
    QStringList abertos;
    // PastaExportacao and AbridorArquivos return writable static settings. The export goes to a
    // temporary folder, and the file is recorded instead of being opened.
    TFFiltroCl::PastaExportacao() = pasta.path();
    TFFiltroCl::AbridorArquivos() = [&abertos](const QString& a) {
        abertos << a;
        return true;
    };
    TGravadorMensagens mensagens;
    Abre("BtLista", TFFiltroCl::Lista);
    // Checking CkExcel makes Ok write a spreadsheet instead of a listing.
    f->CkExcel->click();
    QTest::mouseClick(f->BtOk, Qt::LeftButton);
    EXPECT_EQ(mensagens.Textos(), QStringList());
    ASSERT_EQ(abertos.size(), 1);
    EXPECT_TRUE(QFile::exists(abertos.at(0)));
    QProcess unzip;
    // An .xlsx file is a zip archive, and unzip -p prints one entry to standard output. If unzip
    // is missing or fails, the content checks are skipped and only the file's existence is tested.
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), abertos.at(0), QStringLiteral("xl/worksheets/sheet1.xml")});
    if (unzip.waitForFinished(10000) && unzip.exitCode() == 0) {
        const QByteArray xml = unzip.readAllStandardOutput();
        EXPECT_TRUE(xml.contains("ANA")) << xml.constData();
        // The birthday is a number (a real date), not a text.
        EXPECT_TRUE(xml.contains("<c r=\"C3\" s=\"3\"><v>")) << xml.constData();
    }
    // A folder that cannot be written: a warning that names the file.
    TFFiltroCl::PastaExportacao() = pasta.filePath(QStringLiteral("nao/existe"));
    abertos.clear();
    f->CkExcel->click();
    QTest::mouseClick(f->BtOk, Qt::LeftButton);
    // Only the export warning is recorded, and the opener is never called for a file that was not
    // written.
    ASSERT_EQ(mensagens.Textos().size(), 1);
    EXPECT_TRUE(mensagens.Textos().at(0).startsWith(QStringLiteral("Não foi possível exportar para o arquivo ")));
    EXPECT_TRUE(abertos.isEmpty());
    // The static settings outlive this test, so they are set back to the temporary folder and an
    // opener that does nothing.
    TFFiltroCl::PastaExportacao() = QDir::tempPath();
    TFFiltroCl::AbridorArquivos() = [](const QString&) { return true; };
}

// Column letters count in base 26 without a zero. 26 → Z, then 27 → AA and 52 → AZ (26 + 26). 53 →
// BA, and 208 = 7 × 26 + 26 → GZ.
TEST(LetraColunaExcel, Colunas)
{
    for (const auto& c : {std::pair{1, "A"}, std::pair{26, "Z"}, std::pair{27, "AA"}, std::pair{52, "AZ"},
                          std::pair{53, "BA"}, std::pair{208, "GZ"}})
        EXPECT_EQ(TFFiltroCl::FLetraColunaExcel(c.first), QString::fromLatin1(c.second));
}

// Each unknown or invalid value shows its own message and empties the field. Ok then finds all 4
// customers, which proves no rejected value stayed behind as a criterion.
TEST_F(FiltroCl, CodigoAusenteRecusado)
{
    TGravadorMensagens mensagens;
    Abre();
    struct Caso {
        const char* campo;
        const char* valor;
        const char* mensagem;
    };
    for (const Caso& c : {Caso{"CodClasCli", "9", "Código de status não cadastrado."},
                          Caso{"Estado", "ZZ", "Estado não cadastrado."},
                          Caso{"TipoPessoa", "X", "Tipo de pessoa inválido."},
                          Caso{"ClienteInic", "77", "Código de cliente não cadastrado."},
                          Caso{"MesIni", "31/02", "Data inválida."}}) {
        SCOPED_TRACE(c.campo);
        // The recorder is cleared before each case, so each case sees only its own message.
        mensagens.registros.clear();
        Digita(c.campo, QString::fromLatin1(c.valor));
        EXPECT_EQ(mensagens.Textos(), QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_EQ(f->findChild<QLineEdit*>(QString::fromLatin1(c.campo))->text(), QString());
    }
    QTest::mouseClick(f->BtOk, Qt::LeftButton);
    EXPECT_EQ(Codigos().size(), 4);
}

// The same screen runs twice. Pass one answers yes to the cancel question; pass two reopens the
// screen through PAbreSelecao and answers no.
TEST_F(FiltroCl, EscapeDuranteOPreenchimento)
{
    ListagemEmArquivo(QStringLiteral("FFiltroC"));
    FormRegistry registro;
    registerPrintingForms(registro);
    for (const bool cancela : {true, false}) {
        SCOPED_TRACE(cancela ? "Sim" : "Não");
        // Removing the old listing file makes the check read only the output of this pass.
        QFile::remove(ArquivoListagem());
        TGravadorMensagens mensagens;
        // The single answer is used for the "Deseja cancelar o processamento?" question.
        mensagens.respostas = {cancela};
        mensagens.aoAbrirDialogo = [](QDialog* d) { qobject_cast<TTelaImp*>(d)->BtImprimir->click(); };
        if (!f)
            Abre("BtLista", TFFiltroCl::Lista);
        else
            f->PAbreSelecao(TFFiltroCl::Lista);
        // The key waits in the queue and arrives while the grid is filled.
        f->BtOk->setFocus();
        QCoreApplication::postEvent(f->BtOk, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        QTest::mouseClick(f->BtOk, Qt::LeftButton);
        EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Deseja cancelar o processamento?")});
        const QString texto = QString::fromLatin1(Listagem());
        // A cancelled run stops before the totals line; a resumed run finishes the listing. In
        // both cases the query is released and the model is empty afterwards.
        EXPECT_EQ(texto.contains(QStringLiteral("Total de Registros")), !cancela) << texto.toStdString();
        EXPECT_EQ(f->QueryCliente(), nullptr);
        EXPECT_EQ(f->Modelo()->rowCount(), 0);
    }
}

// The Up arrow goes back one control, except inside the receivables period
// and the result grid.
TEST_F(FiltroCl, SetaParaCimaVoltaUmControle)
{
    // From MesFim, Up goes back to MesIni. Once the period is checked, Up leaves the focus where
    // it is in both period dates and in the checkbox.
    Abre();
    auto* mesIni = f->findChild<QLineEdit*>(QStringLiteral("MesIni"));
    auto* mesFim = f->findChild<QLineEdit*>(QStringLiteral("MesFim"));
    mesFim->setFocus();
    QTest::keyClick(mesFim, Qt::Key_Up);
    EXPECT_EQ(f->focusWidget(), mesIni);
    f->chkPeriodo->setChecked(true);
    for (QWidget* w : {static_cast<QWidget*>(f->edtDataFim), static_cast<QWidget*>(f->edtDataIni),
                       static_cast<QWidget*>(f->chkPeriodo)}) {
        SCOPED_TRACE(w->objectName().toStdString());
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Up);
        EXPECT_EQ(f->focusWidget(), w);
    }
}

// The grid's rows without the screen: each configured column's text, the
// lookup, the totals, the birthday bounds and a walk stopped halfway.
TEST_F(FiltroCl, GradeDaSelecao)
{
    // No register is opened here, so no walk-in customer exists. The full code range therefore
    // gives just the three SetUp customers.
    TCriteriosSelecao criterios;
    criterios.ClienteInic = QStringLiteral("00000000");
    criterios.ClienteFim = QStringLiteral("99999999");
    // The third column has width 10 and is totalled (true); the first two are not.
    const TGradeSelecaoClientes grade(ZeZidivud.get(), {{QStringLiteral("CLIENTE"), QStringLiteral("CODCLIENTE"), QStringLiteral("Código"), QString()},
                                                           {QStringLiteral("CLASCLI"), QStringLiteral("DESCRICAO"), QStringLiteral("Status"), QString()},
                                                           {QStringLiteral("CLIENTE"), QStringLiteral("LIMITECREDITO"), QStringLiteral("Limite"),
                                                            QString(), 10, true}});
    EXPECT_EQ(grade.Titulos(), QStringList({QStringLiteral("Código"), QStringLiteral("Status"), QStringLiteral("Limite")}));
    struct Caso {
        const char* nome;
        int ini, fim, paraApos;
        QStringList codigos;
        int aniversarios;
        QString total;
    };
    // ini and fim are birthday bounds written as MMDD, with -1 meaning no bound. 1220 to 110 wraps
    // the year: ANA's 1225 and BIA's 0105 fall inside, CAIO's 0615 does not. paraApos 0 never
    // stops the walk, because tomadas already equals 1 at its first test. With 1 the walk stops
    // after the first row.
    const Caso casos[] = {
        {"todos", -1, -1, 0, {QStringLiteral("00000001"), QStringLiteral("00000002"), QStringLiteral("00000003")}, 0,
         QStringLiteral("301,50")},
        {"aniversário na virada do ano", 1220, 110, 0, {QStringLiteral("00000001"), QStringLiteral("00000002")}, 2,
         QStringLiteral("201,00")},
        {"parado no primeiro", -1, -1, 1, {QStringLiteral("00000001")}, 0, QStringLiteral("100,50")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case opens its own query over the same criteria.
        std::unique_ptr<TQuery> q = TGradeSelecaoClientes::AbreSelecao(ZeZidivud.get(), criterios);
        QList<int> posicoes;
        int tomadas = 0;
        const TGradeSelecaoClientes::TResultado r = grade.Carrega(
            *q, c.ini, c.fim, [&](int p) { posicoes << p; }, [&] { return ++tomadas == c.paraApos; });
        QStringList codigos;
        for (const QStringList& l : r.linhas)
            codigos << l.value(0);
        EXPECT_EQ(codigos, c.codigos);
        EXPECT_EQ(r.aniversarios, c.aniversarios);
        // TextoTotal writes the sum with a decimal comma and two places, for example 3 × 100.5 →
        // "301,50".
        EXPECT_EQ(TGradeSelecaoClientes::TextoTotal(r.totais.value(2)), c.total);
        // Column 0 is not totalled, so its total is zero.
        EXPECT_EQ(r.totais.value(0), 0.0);
        // The first progress report is 1.
        EXPECT_EQ(posicoes.value(0), 1);
        if (!r.linhas.isEmpty()) {
            // The status lookup turns code '001' into its description, BOM.
            EXPECT_EQ(r.linhas.first().value(1), QStringLiteral("BOM"));
        }
    }
}

// The spreadsheet written apart from the screen: a walk stopped after the
// first row, and the reason given when the file cannot be made.
TEST(PlanilhaSelecaoClientes, ParadaEErro)
{
    // FGravaPlanilha takes a file, column titles, a row count, a cell text function and a
    // per-column flag list. It also takes a callback given the line just written, which stops the
    // walk by returning true. It returns an empty text on success and a reason on failure.
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("clientes.xlsx"));
    QList<int> escritas;
    const QString erro = TGradeSelecaoClientes::FGravaPlanilha(
        arquivo, {QStringLiteral("Código"), QStringLiteral("Nascimento")}, 3,
        [](int l, int c) { return c == 0 ? QString::number(l + 1) : QStringLiteral("30/12/1899"); }, {false, true},
        [&](int linha) {
            escritas << linha;
            return linha == 1;
        });
    EXPECT_EQ(erro, QString());
    EXPECT_EQ(escritas, QList<int>({1}));
    EXPECT_TRUE(QFileInfo(arquivo).size() > 0);

    const QString semPasta = pasta.filePath(QStringLiteral("nao/existe/clientes.xlsx"));
    // A missing folder gives a non-empty reason and leaves no file behind.
    EXPECT_FALSE(TGradeSelecaoClientes::FGravaPlanilha(semPasta, {QStringLiteral("Código")}, 0, [](int, int) { return QString(); },
                                                       {}, [](int) { return false; })
                     .isEmpty());
    EXPECT_FALSE(QFileInfo::exists(semPasta));
}
