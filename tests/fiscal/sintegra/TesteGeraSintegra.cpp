// The Sintegra dialog driven as a user would, over a month of invoices of
// the template database: the file byte for byte, the entry checks, the
// saved options and a run that fails without touching the chosen file.
#include "SintegraTeste.h"

#include "core/LoginContext.h"
#include "core/FuncoesTexto.h"
#include "core/Mensagens.h"
#include "core/ui/Componentes.h"
#include "core/ui/GrupoRadio.h"
#include "core/PastaPrograma.h"
#include "core/ui/FormRegistry.h"
#include "fiscal/sintegra/FGeraSintegra.h"
#include "fiscal/sintegra/ValidadorSintegra.h"
#include "printing/RegistroPrinting.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <tuple>

// Fixture that drives TFGeraSintegra through TTelaTeste and records its texts, file requests and
// dialogs in TGravadorMensagens. Every test runs over the data prepared by SintegraTeste and
// writes into its temporary folder.
class GeraSintegra : public SintegraTeste
{
protected:
    // Target of every run. It is the path queued as the file chooser's answer and the path
    // LeArquivo reads back. Afterwards it must be the only "Lerme*" entry the tests allow in the
    // folder.
    QString Arquivo() const { return QDir(PastaTemporaria()).filePath(QStringLiteral("Lerme.TXT")); }

    TFGeraSintegra* Abre()
    {
        // Storing the dialog in m_t points the helper's typing, Enter and clicks at it. A second
        // call retargets m_t to the new window, as the options test does with its second dialog.
        m_t.f = new TFGeraSintegra;
        m_t.f->show();
        return m_t.f;
    }
    // Period and contact typed with Enter, then Gerar with the file chosen.
    void PreencheEGera(const QString& data = QStringLiteral("01032024"))
    {
        m_t.Preenche(data);
        m_t.Preenche(QStringLiteral("JOAO DA SILVA"));
        // Queued before the click so that the request for the file gets this path. With nothing
        // queued, the request goes unanswered and nothing is written, as
        // CancelarAEscolhaDoArquivoNaoMudaNada shows.
        m_msgs.respostasTexto << Arquivo();
        m_t.Clica("BtGerar");
        // Flushes deleteLater, so a dialog that closed itself after generating is destroyed and
        // any QPointer to it turns null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QByteArray LeArquivo() const
    {
        QFile f(Arquivo());
        // Returns an empty array when the file is missing, so the comparisons that follow fail
        // with a message instead of stopping the test.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The warnings' listing goes to a file: its print dialog is answered
    // with "Imprimir".
    void ImprimeDivergenciasEmArquivo()
    {
        // The printing forms are registered in the fixture's m_registro, which lives as long as
        // the test.
        registerPrintingForms(m_registro);
        // These branch and system names are the ones the listing header is checked for in
        // DivergenciasImpressasEmArquivo.
        LoginContext().NomeFilial = QStringLiteral("POSTO MODELO");
        LoginContext().NomeSistema = QStringLiteral("Sistema de Teste");
        ListagemEmArquivo(QStringLiteral("SINTEGRA"));
        // The hook runs for each dialog the run opens. Pressing BtImprimir sends the listing to
        // the file set up just above, which Listagem later reads.
        m_msgs.aoAbrirDialogo = [](QDialog* d) { d->findChild<QPushButton*>(QStringLiteral("BtImprimir"))->click(); };
    }

    // m_t.f is the window that the typing, Enter and clicks reach.
    TTelaTeste<TFGeraSintegra> m_t;
    // Collects the shown texts, the answers queued for file requests, the requests themselves and
    // the dialog hook used by these tests.
    TGravadorMensagens m_msgs;
    FormRegistry m_registro;
};

TEST_F(GeraSintegra, ArquivoDoMesByteAByte)
{
    QPointer<TFGeraSintegra> f(Abre());
    PreencheEGera();
    // Success closes the window, and the flush in PreencheEGera has already destroyed it, so the
    // QPointer is null.
    EXPECT_TRUE(f.isNull()) << "o diálogo fecha depois de gerar";
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("O arquivo foi criado no seguinte diretório: ") + Arquivo()});
    // The records come in this order: 10, 11, three 50, three 54, 61, 61R, 70, two 75 and two 90.
    // The counts in record 90 agree: 5000000003 for the three 50 lines, 5400000003, 7500000002,
    // and 9900000015 for all fifteen lines. Each 90 line ends with 2, the number of 90 lines.
    const QList<QByteArray> esperado{
        "1011222333000181110042490114  AUTO POSTO MODELO LTDA             SAO PAULO                     SP11345678902024030120240331331",
        "11AV BRASIL, 1500                   01500                      CENTRO         01234567JOAO DA SILVA               001134567890",
        "5033444555000181111222333444  20240315SP551  0001235102P000000001400000000000124000000000002232000000000000000000000016001800N",
        "5033444555000181111222333444  20240315SP551  0001245102P000000000000000000000000000000000000000000000000000000000000000000000S",
        "50445556660001810623456789012 20240318MG011  0043212102T000000000810000000000081000000000001458000000000000000000000000001800N",
        "5433444555000181551  0001235102000001000010        000000020000000000100000000000000000000000100000000000000000000000000001800",
        "5433444555000181551  0001235102020002000020        000000010000000000040000000000000000000000024000000000000000000000000001800",
        "5444555666000181011  0043212102000001000010        000000100000000000100000000000019000000000081000000000000000000000000001800",
        "61                            2024032002D  1 00010100010500000000080000000000008000000000001440000000000000000000000000000000 ",
        "61R032024000020        0000000002000000000000000800000000000000080001800                                                      ",
        "7055666777000181ISENTO        20240318SP081  00077713530000000010000000000000100000000000000120000000000000000000000000000002N",
        "752024030120240331000010        27101932OLEO MOTOR 1L                                        UN    000001800000000000000000000",
        "752024030120240331000020        00000000FILTRO  AR                                           UN    000001800000000000000000000",
        "9011222333000181110042490114  500000000351000000005300000000540000000355000000006000000000610000000270000000017400000000     2",
        "9011222333000181110042490114  750000000288000000009900000015                                                                 2",
    };
    const QByteArray arquivo = LeArquivo();
    // Lines are split on LF only, so every line but the last keeps its CR, which the comparison
    // appends to the expected text. A CR LF at the very end would add an empty sixteenth element
    // and fail the size check.
    const QList<QByteArray> linhas = arquivo.split('\n');
    ASSERT_EQ(linhas.size(), esperado.size()) << arquivo.constData();
    for (int i = 0; i < esperado.size(); ++i)
        EXPECT_EQ(QString::fromLatin1(linhas[i]), QString::fromLatin1(esperado[i] + (i + 1 < esperado.size() ? "\r" : ""))) << "linha " << i + 1 << "\n" << linhas[i].constData() << "\n" << esperado[i].constData();
    // The layout validator, run on the bytes exactly as written, reports nothing.
    EXPECT_EQ(TValidadorSintegra().Valida(arquivo), QStringList());
    // Deliberate, as the record layouts have it: record 61 writes the rate
    // its day row holds ("0000") beside the ICMS amount of the day, and
    // record 90 lists every type, also those without lines.
    EXPECT_EQ(linhas[8].mid(83, 12), QByteArray("000000001440"));
    EXPECT_EQ(linhas[8].mid(121, 4), QByteArray("0000"));
    // From offset 30, record 90 holds pairs of a 2-digit type and an 8-digit count. Here type 60
    // with count 0 sits at offset 80 and type 74 with count 0 at offset 110, both written although
    // the file has no such lines.
    EXPECT_EQ(linhas[13].mid(80, 10), QByteArray("6000000000"));
    EXPECT_EQ(linhas[13].mid(110, 10), QByteArray("7400000000"));
    // The second 90 line continues the pairs: type 75 with count 2 at offset 30, type 88 with
    // count 0 at offset 40, and type 99 with total 15 at offset 50.
    EXPECT_EQ(linhas[14].mid(40, 10), QByteArray("8800000000"));
    // No temporary file is left beside the file.
    EXPECT_EQ(QDir(PastaTemporaria()).entryList({QStringLiteral("Lerme*")}, QDir::Files), QStringList{QStringLiteral("Lerme.TXT")});
}

// Received invoices of an operation type that does not go to the ICMS book
// stay out of the file, and the user is told how many of the period's did.
TEST_F(GeraSintegra, NotasDeEntradaForaDoLivroSaoContadas)
{
    // Operation type 003 is the one kept out of the ICMS book, which the expected message calls
    // "Não gerar livro de Icms".
    Executa(QStringLiteral("insert into CDOPERC (CODOPER, GERALIVROS, GERALIVROIPI, NOP) values ('003', '2', '2', '1102')"));
    const QString nota = QStringLiteral(
        "insert into NFENTRC (CODEMPRESA, CODFORNEC, NUMERONF, SERIE, DT_EMISSAO, DT_ENTRADA, CODOPER, NOP, TOTALNF) "
        "values ('01', '000001', :P1, :P2, :P3, :P4, '003', '1102', 50)");
    // Traced count: 5001 on 5 March and 5002 on 31 March fall in the period, the last day
    // included. 5003 is in April and 5004 is series A, so the message reports 2.
    for (const auto& [numero, serie, dia] : {std::tuple{"5001", "1", QDate(2024, 3, 5)}, {"5002", "1", QDate(2024, 3, 31)},
                                             {"5003", "1", QDate(2024, 4, 1)},  // another month
                                             {"5004", "A", QDate(2024, 3, 10)}}) // series A never goes to the file
        Executa(nota, {QString::fromLatin1(numero), QString::fromLatin1(serie), dia, dia});
    Abre();
    PreencheEGera();
    EXPECT_EQ(m_msgs.Textos(),
              (QStringList{QStringLiteral("O arquivo foi criado no seguinte diretório: ") + Arquivo(),
                           QStringLiteral("2 notas de entrada do período ficaram fora do arquivo: o tipo de operação "
                                          "delas está como \"Não gerar livro de Icms\" (Cadastros > Tipo de Operações).")}));
    // Both period invoices stay out of the file even though the message counted them.
    EXPECT_FALSE(LeArquivo().contains("5001"));
    EXPECT_FALSE(LeArquivo().contains("5002"));
}

// The branch's CGC as typed in the register: only its digits reach the
// numeric CNPJ field of records 10 and 90; one that is neither a CNPJ nor a
// CPF stops the run before the file is asked for.
TEST_F(GeraSintegra, CnpjDaFilialSoComDigitos)
{
    // gravado holds the 14 characters expected at offset 2 of records 10 and 90.
    struct Caso {
        const char* cgc;
        const char* gravado; // null: refused
    };
    // Traced: the mask is stripped down to 14 digits, and surrounding spaces are dropped. The
    // CPF's 11 digits get three leading zeros to reach 14. "11.222.333/0001" keeps 12 digits and
    // "11222333000181X9" keeps 15, so both are refused.
    const Caso casos[] = {
        {"11.222.333/0001-81", "11222333000181"},
        {" 11222333000181 ", "11222333000181"},
        {"123.456.789-09", "00012345678909"},
        {"11.222.333/0001", nullptr},
        {"11222333000181X9", nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cgc);
        // The update stays in the database across cases, so each case writes its own CGC first.
        Executa(QStringLiteral("update FILIAIS set CGC = :P1 where CODEMPRESA = '01'"), {QString::fromLatin1(c.cgc)});
        // Removing the previous case's file lets the refusal check see that nothing was written.
        QFile::remove(Arquivo());
        // A recorder of its own per case, so the checks read only this case's texts and requests.
        TGravadorMensagens msgs;
        msgs.respostasTexto << Arquivo();
        QPointer<TFGeraSintegra> f(Abre());
        m_t.Preenche(QStringLiteral("01032024"));
        m_t.Preenche(QStringLiteral("JOAO DA SILVA"));
        m_t.Clica("BtGerar");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // A refused run leaves the window open. Closing it and flushing the deletion leaves no
        // window over from this case.
        if (!c.gravado) {
            EXPECT_EQ(msgs.Textos(),
                      QStringList{QStringLiteral("O campo CGC da tabela Filiais, \"") + QString::fromLatin1(c.cgc) +
                                  QStringLiteral("\", não é um CNPJ (14 dígitos) nem um CPF (11 dígitos).\r"
                                                 "Para continuar a operação é necessário informar um(a) CGC para "
                                                 "empresa POSTO MODELO .")});
            // An empty pedidos list proves the CGC check runs before the file is requested.
            EXPECT_TRUE(msgs.pedidos.isEmpty()) << "o arquivo não chega a ser pedido";
            EXPECT_FALSE(QFile::exists(Arquivo()));
            ASSERT_FALSE(f.isNull());
            f->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            continue;
        }
        EXPECT_EQ(msgs.Textos(), QStringList{QStringLiteral("O arquivo foi criado no seguinte diretório: ") + Arquivo()});
        const QList<QByteArray> linhas = LeArquivo().split('\n');
        ASSERT_EQ(linhas.size(), 15);
        // Record 10 and both 90 lines each carry the CNPJ at offset 2, 14 characters wide.
        for (int i : {0, 13, 14})
            EXPECT_EQ(linhas[i].mid(2, 14), QByteArray(c.gravado)) << "linha " << i + 1;
        EXPECT_EQ(TValidadorSintegra().Valida(LeArquivo()), QStringList());
    }
}

// The file is checked against the layout before it is handed over: a file
// the check refuses is not written, and the user reads each failing line
// and field.
TEST_F(GeraSintegra, ArquivoRecusadoPeloValidadorNaoEGravado)
{
    {
        // Content left from an earlier run. It must still be there byte for byte after the refused
        // generation.
        QFile f(Arquivo());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("arquivo do mes passado\r\n");
    }
    // A customer's CNPJ typed with a letter reaches the numeric field of
    // record 50.
    Executa(QStringLiteral("update CLIENTE set CGCCPF = '33.444.555/000A-81' where CODCLIENTE = '00000001'"));
    QPointer<TFGeraSintegra> f(Abre());
    PreencheEGera();
    // Only the error is shown, with no success text after it.
    ASSERT_EQ(m_msgs.Textos().size(), 1);
    const QString texto = m_msgs.Textos()[0];
    EXPECT_TRUE(texto.startsWith(QStringLiteral("Erro ao gerar o Sintegra\rMotivo: O arquivo gerado não passou na "
                                                "verificação do leiaute e não foi gravado:\r")))
        << texto.toStdString();
    // Each line names its document: number, series, date and participant.
    EXPECT_TRUE(texto.contains(QStringLiteral("Linha 3, registro 50, campo CNPJ: deve ter só dígitos: \"33444555000A81\" "
                                              "(nota 000123, série 1, de 15/03/2024, COMERCIAL ALFA, CNPJ/CPF 33444555000A81)")))
        << texto.toStdString();
    // The second 50 line, invoice 000124 of the same customer, carries the same CNPJ and is
    // reported on its own.
    EXPECT_TRUE(texto.contains(QStringLiteral("Linha 4, registro 50, campo CNPJ: deve ter só dígitos: \"33444555000A81\" "
                                              "(nota 000124, série 1, de 15/03/2024, COMERCIAL ALFA, CNPJ/CPF 33444555000A81)")))
        << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("O arquivo foi criado")));
    // The earlier content survives, and no working copy is left beside it.
    EXPECT_EQ(LeArquivo(), QByteArray("arquivo do mes passado\r\n"));
    EXPECT_EQ(QDir(PastaTemporaria()).entryList({QStringLiteral("Lerme*")}, QDir::Files), QStringList{QStringLiteral("Lerme.TXT")});
    // The test closes the kept window and flushes its deletion so that the test ends with no
    // window open.
    ASSERT_FALSE(f.isNull()) << "a janela continua aberta para gerar de novo";
    f->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(GeraSintegra, EntradasDoDialogoComEnter)
{
    Abre();
    // Typing 15022024 in the start date fills the end date with the last day of that month. 2024
    // is a leap year, hence 29/02/2024. Focus then moves on to Contato.
    m_t.Preenche(QStringLiteral("15022024"));
    EXPECT_EQ(m_t.f->DataFim->text(), QStringLiteral("29/02/2024"));
    EXPECT_EQ(m_t.FocoNome(), QStringLiteral("Contato"));
    // Enter on an empty contact shows the warning and keeps focus on that field.
    m_t.Enter();
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("O Campo \"Pessoa de Contato\" não pode ficar em branco!")});
    EXPECT_EQ(m_t.FocoNome(), QStringLiteral("Contato"));
    // Lower-case input comes back upper-case.
    m_t.Preenche(QStringLiteral("joao da silva"));
    EXPECT_EQ(m_t.f->Contato->text(), QStringLiteral("JOAO DA SILVA"));
    // Phone, fax and CEP are filled before anything is typed, with the same values that record 11
    // of the reference month carries. FSoNumeros drops the field's mask for the comparison.
    EXPECT_EQ(FSoNumeros(m_t.f->Telefone->text()), QStringLiteral("1134567890"));
    EXPECT_EQ(FSoNumeros(m_t.f->Fax->text()), QStringLiteral("1134567890"));
    EXPECT_EQ(FSoNumeros(m_t.f->CEP->text()), QStringLiteral("01234567"));
    // The address number is already shown as " 1500", the same text the first case below types
    // again.
    EXPECT_EQ(m_t.f->Numero->text(), QStringLiteral(" 1500"));
    struct Caso {
        QString digitado, gravado;
    };
    // Traced: numbers are right-aligned to five characters with leading zeros, so " 1500" becomes
    // "01500" and "12" becomes "00012". Text is upper-cased and padded with spaces to five, so
    // "s/n" becomes "S/N  ".
    for (const Caso& c : {Caso{QStringLiteral(" 1500"), QStringLiteral("01500")}, Caso{QStringLiteral("12"), QStringLiteral("00012")},
                          Caso{QStringLiteral("s/n"), QStringLiteral("S/N  ")}}) {
        m_t.Preenche("Numero", c.digitado);
        m_t.Enter();
        EXPECT_EQ(m_t.f->Numero->text(), c.gravado);
    }
    // Escape with entries clears them; a second Escape closes.
    QPointer<TFGeraSintegra> f(m_t.f);
    // With the entries filled, the first Escape empties them and returns focus to DataIni instead
    // of closing.
    m_t.Tecla(Qt::Key_Escape);
    EXPECT_EQ(m_t.f->Contato->text(), QString());
    EXPECT_EQ(m_t.FocoNome(), QStringLiteral("DataIni"));
    // With nothing typed now, this Escape closes the window, and the flush destroys it and nulls
    // the QPointer.
    m_t.Tecla(Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(f.isNull());
}

TEST_F(GeraSintegra, FiliaisEmBrancoOuImpressoraSemSerieNaoGeram)
{
    struct Caso {
        const char* nome;
        QStringList sql;
        QString mensagem;
    };
    // A razão social of one space counts as blank. The printer case adds a printer with a null
    // serial and, inside March, a coupon with one item sold on it.
    const Caso casos[] = {
        {"razão social", {QStringLiteral("update FILIAIS set RAZAOSOCIAL = ' ' where CODEMPRESA = '01'")},
         QStringLiteral("O campo Razão Social da tabela Filiais, está em branco.\rPara continuar a operação é necessário "
                        "informar um(a) Razão Social para empresa POSTO MODELO .")},
        {"série da impressora",
         {QStringLiteral("insert into PDVFISC (CODEMPRESA, MAQUINA, NUMSERIE) values ('01', '001', null)"),
          QStringLiteral("insert into ENCERRA (CODEMPRESA, PDV, CUPOM, DT_MOVIMENTO) values ('01', '0001', '000001', '2024-03-10')"),
          QStringLiteral("insert into VENDPDV (CODEMPRESA, PDV, CUPOM, ITEM, CODPROD, CODGRADE, MAQUINA) values ('01', "
                         "'0001', '000001', 1, '000010', '0000', '0001')")},
         QStringLiteral("Atenção: O número de série da impressora (na tabela PdvFisc) está em branco ou nulo.\r"
                        "Não é possível gerar sintegra nestas condições.\r\rDICA:* Nas configurações do ECF, capture a "
                        "série da impressora novamente e salve.\rCaso esta situação persista, entre em contato com o "
                        "suporte da KIV informática.")},
    };
    // The cases run in order over the same database, so each one inherits what the earlier ones
    // left.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        for (const QString& sql : c.sql)
            Executa(sql);
        TGravadorMensagens msgs;
        QPointer<TFGeraSintegra> f(Abre());
        m_t.Preenche(QStringLiteral("01032024"));
        m_t.Preenche(QStringLiteral("JOAO DA SILVA"));
        m_t.Clica("BtGerar");
        // The run shows only the case's message.
        EXPECT_EQ(msgs.Textos(), QStringList{c.mensagem});
        EXPECT_TRUE(msgs.pedidos.isEmpty()) << "o arquivo não chega a ser pedido";
        EXPECT_FALSE(QFile::exists(Arquivo()));
        ASSERT_FALSE(f.isNull());
        // Gerar stays enabled, so the user can try again after mending the register.
        EXPECT_TRUE(f->BtGerar->isEnabled());
        f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Restores the razão social after each case. Without it, the printer case would first meet
        // the blank razão social and show that message instead.
        Executa(QStringLiteral("update FILIAIS set RAZAOSOCIAL = 'AUTO POSTO MODELO LTDA' where CODEMPRESA = '01'"));
    }
}

TEST_F(GeraSintegra, CancelarAEscolhaDoArquivoNaoMudaNada)
{
    QPointer<TFGeraSintegra> f(Abre());
    m_t.Preenche(QStringLiteral("01032024"));
    m_t.Preenche(QStringLiteral("JOAO DA SILVA"));
    m_t.Clica("BtGerar");
    // No answer is queued, so the file request counts as cancelled: no message is shown, no file
    // is written, and the window stays open.
    EXPECT_EQ(m_msgs.Textos(), QStringList());
    ASSERT_EQ(m_msgs.pedidos.size(), 1);
    EXPECT_EQ(m_msgs.pedidos[0].titulo, QStringLiteral("Gerar o arquivo Sintegra em:"));
    // The suggested file is SINTEGRA plus the period's month and year, 03 and 2024, placed in the
    // home folder while no folder has been saved yet.
    EXPECT_EQ(m_msgs.pedidos[0].inicial, QDir(QDir::homePath()).filePath(QStringLiteral("SINTEGRA032024.TXT")));
    EXPECT_FALSE(QFile::exists(Arquivo()));
    EXPECT_FALSE(f.isNull());
    // A cancelled run leaves no options file in the temporary folder.
    EXPECT_FALSE(QFile::exists(QDir(PastaTemporaria()).filePath(QStringLiteral("RuzavID.ini"))));
}

TEST_F(GeraSintegra, OpcoesFicamNoRuzavIDEVoltamComInventarioAtual)
{
    Abre();
    // Each click toggles its box from the default. The checks below show MostraMensagens,
    // ckAjustar and GeraInventario ending checked and ckECF unchecked.
    for (const char* caixa : {"MostraMensagens", "ckAjustar", "GeraInventario", "ckECF"})
        QTest::mouseClick(m_t.f->findChild<QCheckBox*>(QLatin1String(caixa)), Qt::LeftButton, {}, QPoint(5, 5));
    m_t.Escolhe("RGFinalidade1");
    // Choosing a stock on a date moves focus to DataEstoque, which is typed next.
    m_t.Escolhe("EstAtualOuEmData1");
    EXPECT_EQ(m_t.FocoNome(), QStringLiteral("DataEstoque"));
    m_t.Preenche(QStringLiteral("31032024"));
    // DataIni is typed by name because focus is no longer on the period after the stock date.
    m_t.Preenche("DataIni", QStringLiteral("01032024"));
    m_t.Enter();
    m_t.Preenche(QStringLiteral("JOAO DA SILVA"));
    m_msgs.respostasTexto << Arquivo();
    m_t.Clica("BtGerar");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(QFile::exists(Arquivo()));
    EXPECT_EQ(LeArquivo().left(1).size(), 1);
    // Offset 125, the last of the 126 characters of record 10, holds the purpose. Item 1 of
    // RGFinalidade is written as 2, while the default run's header in ArquivoDoMesByteAByte ends
    // with 1.
    EXPECT_EQ(QString::fromLatin1(LeArquivo().mid(125, 1)), QStringLiteral("2")) << "finalidade Retificação";
    // The options are saved in RuzavID.ini in the temporary folder, under the group FGeraSintegra,
    // keyed by widget name.
    QSettings ini(QDir(PastaTemporaria()).filePath(QStringLiteral("RuzavID.ini")), QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("FGeraSintegra"));
    EXPECT_TRUE(ini.value(QStringLiteral("MostraMensagens")).toBool());
    EXPECT_TRUE(ini.value(QStringLiteral("ckAjustar")).toBool());
    EXPECT_FALSE(ini.value(QStringLiteral("ckECF")).toBool());
    // ckNfSaidC was never clicked, yet it is saved as checked.
    EXPECT_TRUE(ini.value(QStringLiteral("ckNfSaidC")).toBool());
    EXPECT_EQ(ini.value(QStringLiteral("RGFinalidade")).toInt(), 1);
    EXPECT_EQ(ini.value(QStringLiteral("EstAtualOuEmData")).toInt(), 1);
    // UltimaPasta is the folder of the chosen file, which the next run suggests.
    EXPECT_EQ(ini.value(QStringLiteral("UltimaPasta")).toString(), QDir(PastaTemporaria()).absolutePath());
    ini.endGroup();

    // A second recorder, so the single request checked below belongs to this window's run.
    TGravadorMensagens msgs;
    // The first window closed itself after generating, so m_t now drives only this one.
    TFGeraSintegra* outro = Abre();
    EXPECT_TRUE(outro->MostraMensagens->isChecked());
    EXPECT_TRUE(outro->ckAjustar->isChecked());
    EXPECT_FALSE(outro->ckECF->isChecked());
    // Registro60 stays hidden while ckECF is unchecked.
    EXPECT_TRUE(outro->Registro60->isHidden());
    EXPECT_TRUE(outro->GeraInventario->isChecked());
    EXPECT_EQ(outro->RGFinalidade->ItemIndex(), 1);
    // The stock choice was saved as 1 but reopens at 0, the current stock, and DataEstoque is
    // hidden with it.
    EXPECT_EQ(outro->EstAtualOuEmData->ItemIndex(), 0);
    EXPECT_TRUE(outro->DataEstoque->isHidden());
    m_t.Preenche(QStringLiteral("01032024"));
    m_t.Preenche(QStringLiteral("JOAO DA SILVA"));
    m_t.Clica("BtGerar");
    ASSERT_EQ(msgs.pedidos.size(), 1);
    // The suggestion now starts in UltimaPasta instead of the home folder.
    EXPECT_EQ(msgs.pedidos[0].inicial, QDir(PastaTemporaria()).filePath(QStringLiteral("SINTEGRA032024.TXT")));
    // No answer was queued for this run, so nothing was written. Closing ends the test with no
    // window open.
    outro->close();
}

TEST_F(GeraSintegra, FalhaNoMeioDeixaOArquivoAnteriorIntacto)
{
    {
        QFile f(Arquivo());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("arquivo do mes passado\r\n");
    }
    // A series-D number that is not made of digits stops the run.
    NotaSaida(QStringLiteral("X00107"), QStringLiteral("D1"), {10.0});
    QPointer<TFGeraSintegra> f(Abre());
    PreencheEGera();
    ASSERT_EQ(m_msgs.Textos().size(), 1);
    // The whole text is the error, naming the series and the invalid number.
    EXPECT_EQ(m_msgs.Textos()[0], QStringLiteral("Erro ao gerar o Sintegra\rMotivo: Número inválido na nota de série D1: X00107"));
    // The earlier content survives, and no working copy is left beside it.
    EXPECT_EQ(LeArquivo(), QByteArray("arquivo do mes passado\r\n"));
    EXPECT_EQ(QDir(PastaTemporaria()).entryList({QStringLiteral("Lerme*")}, QDir::Files), QStringList{QStringLiteral("Lerme.TXT")});
    // No file was written: the window stays, with what was typed.
    ASSERT_FALSE(f.isNull());
    // The contact typed before the failure is still in the window.
    EXPECT_EQ(f->Contato->text(), QStringLiteral("JOAO DA SILVA"));
    f->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(GeraSintegra, DivergenciasImpressasEmArquivo)
{
    // A product missing from the register on two invoices, then a customer
    // from another state on an in-state operation.
    Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, PESSOA_FJ, CGCCPF, INSCEST, ESTADO, CODCIDADE) values "
                           "('00000002', 'COMERCIAL MINEIRA', 'J', '66777888000181', '0623456789099', 'MG', '00002')"));
    // Invoices 000125 and 000127 carry product 000099, which is not in the register, for customer
    // 00000001. Invoice 000126 goes to the Minas Gerais customer inserted just above.
    NotaSaida(QStringLiteral("000125"), QStringLiteral("1"), {12.0}, QStringLiteral("00000001"), QStringLiteral("000099"));
    NotaSaida(QStringLiteral("000126"), QStringLiteral("1"), {10.0}, QStringLiteral("00000002"));
    NotaSaida(QStringLiteral("000127"), QStringLiteral("1"), {8.0}, QStringLiteral("00000001"), QStringLiteral("000099"));
    ImprimeDivergenciasEmArquivo();
    Abre();
    // MostraMensagens starts unchecked, and this one click checks it.
    QTest::mouseClick(m_t.f->MostraMensagens, Qt::LeftButton);
    // Back to the period with a click, then on with Enter.
    m_t.Preenche("DataIni", QStringLiteral("01032024"));
    m_t.Enter();
    m_t.Preenche(QStringLiteral("JOAO DA SILVA"));
    m_msgs.respostasTexto << Arquivo();
    m_t.Clica("BtGerar");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("O arquivo foi criado no seguinte diretório: ") + Arquivo()});
    EXPECT_TRUE(QFile::exists(Arquivo()));

    // The listing in code page 850: branch, title, the column headers, then
    // each warning once in the order it was first met, and the closing rule.
    const QByteArray saida = Listagem();
    EXPECT_TRUE(saida.contains("\r\nPOSTO MODELO ")) << saida.constData();
    EXPECT_TRUE(saida.contains("DIVERG\xd2NCIAS NA GERA\x80\xc7O DO ARQUIVO SINTEGRA")) << saida.constData();
    // The header line is the system name padded to 46 columns, then EMISSAO and today's date, then
    // a rule of 120 '='.
    EXPECT_TRUE(saida.contains(QByteArray("Sistema de Teste").leftJustified(46) + "EMISSAO: " +
                               QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")).toLatin1() + "\r\n" +
                               QByteArray(120, '=') + "\r\nMENSAGENS\r\n"))
        << saida.constData();
    // The missing product is listed once, although it appears on two invoices.
    const QByteArray avisos = QByteArray("Produto 000099 N\xc6o Encontrado !!!\rSera gerado como PRODUTO AVULSO\r\n") +
                              "Nota Fiscal 000126, Serie 1 com natureza de opera\x87\xc6o dentro do estado para cliente "
                              "fora do estado\r\n" +
                              QByteArray(120, '=') + "\r\n\f";
    // The listing ends with a rule of 120 '-', the warnings, a rule of 120 '=' and a form feed.
    EXPECT_TRUE(saida.endsWith(QByteArray(120, '-') + "\r\n" + avisos)) << saida.constData();
}

// An invoice stored without CFOP (NOP "/"): the file is refused naming the
// document of each line at fault, the warnings of the run quote it, and the
// window stays open with what was typed, so that once the invoice is mended
// the file is generated from the same window.
TEST_F(GeraSintegra, CfopEmBrancoRecusaNomeandoANotaEJanelaFicaComODigitado)
{
    NotaSaida(QStringLiteral("000777"), QStringLiteral("1"), {25.0});
    // A NOP of '/' stores the invoice without its CFOP.
    Executa(QStringLiteral("update NFSAIDC set NOP = '/' where NUMNF = '000777'"));
    ImprimeDivergenciasEmArquivo();
    QPointer<TFGeraSintegra> f(Abre());
    QTest::mouseClick(m_t.f->MostraMensagens, Qt::LeftButton);
    m_t.Preenche("DataIni", QStringLiteral("01032024"));
    m_t.Enter();
    m_t.Preenche(QStringLiteral("JOAO DA SILVA"));
    // The contact's own phone, address number and CEP, not the branch's.
    m_t.Preenche("Telefone", QStringLiteral("1198765432"));
    m_t.Preenche("Numero", QStringLiteral("77"));
    // Enter after Numero commits the typed number, which is padded to 00077 as checked below.
    m_t.Enter();
    m_t.Preenche("CEP", QStringLiteral("04567890"));
    m_msgs.respostasTexto << Arquivo();
    m_t.Clica("BtGerar");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // On failure, the joined texts show every message that was shown.
    ASSERT_EQ(m_msgs.Textos().size(), 1) << m_msgs.Textos().join(QLatin1Char('\n')).toStdString();
    const QString texto = m_msgs.Textos()[0];
    EXPECT_TRUE(texto.startsWith(QStringLiteral("Erro ao gerar o Sintegra\rMotivo: O arquivo gerado não passou na "
                                                "verificação do leiaute e não foi gravado:\r")))
        << texto.toStdString();
    // Every refused line of this invoice names the same document.
    const QString documento = QStringLiteral(" (nota 000777, série 1, de 15/03/2024, COMERCIAL ALFA, CNPJ/CPF 33444555000181)");
    // The invoice's 50 line and its 54 line each fail on the CFOP field.
    for (const char* linha : {"Linha 5, registro 50", "Linha 9, registro 54"})
        EXPECT_TRUE(texto.contains(QLatin1String(linha) + QStringLiteral(", campo CFOP: deve ter só dígitos: \"//  \"") +
                                   documento))
            << texto.toStdString();
    // Nothing was written at the chosen path.
    EXPECT_FALSE(QFile::exists(Arquivo()));
    // The run's warnings are printed all the same, the blank CFOP quoting
    // the invoice.
    EXPECT_TRUE(Listagem().contains("Aten\x87\xc6o!!!\rO CFOP da nota 000777 est\xa0 em branco.\r\n")) << Listagem().constData();

    ASSERT_FALSE(f.isNull()) << "a janela continua aberta";
    // The window is enabled again, with Gerar usable and every entry as typed.
    EXPECT_TRUE(f->isEnabled());
    EXPECT_TRUE(f->BtGerar->isEnabled());
    EXPECT_EQ(f->DataIni->text(), QStringLiteral("01/03/2024"));
    EXPECT_EQ(f->Contato->text(), QStringLiteral("JOAO DA SILVA"));
    EXPECT_EQ(FSoNumeros(f->Telefone->text()), QStringLiteral("1198765432"));
    EXPECT_EQ(f->Numero->text(), QStringLiteral("00077"));
    EXPECT_EQ(FSoNumeros(f->CEP->text()), QStringLiteral("04567890"));
    EXPECT_TRUE(f->MostraMensagens->isChecked());

    // The invoice mended, the same window generates the file.
    Executa(QStringLiteral("update NFSAIDC set NOP = '5102' where NUMNF = '000777'"));
    // Clearing the recorded messages leaves the Textos checked below with only the second run's.
    m_msgs.registros.clear();
    // This time the listing's dialog is rejected, so the second run prints nothing.
    m_msgs.aoAbrirDialogo = [](QDialog* d) { d->reject(); };
    m_msgs.respostasTexto << Arquivo();
    m_t.Clica("BtGerar");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("O arquivo foi criado no seguinte diretório: ") + Arquivo()});
    // Success closes the window this time.
    EXPECT_TRUE(f.isNull());
    const QByteArray arquivo = LeArquivo();
    EXPECT_EQ(TValidadorSintegra().Valida(arquivo), QStringList());
    // Record 11 carries the typed address number 00077 and phone 001198765432 instead of the
    // branch's 01500 and 001134567890.
    EXPECT_TRUE(arquivo.contains("11AV BRASIL, 1500                   00077                      CENTRO         01234567JOAO DA SILVA               001198765432"))
        << arquivo.constData();
}
