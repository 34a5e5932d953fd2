// The "Parcial" text print of prescriptions: the measures' columns, and the
// marked rows of the prescription window printed through the chooser and
// the print-destination dialog to a file.
#include "CadastroTeste.h"

#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/ui/Componentes.h"
#include "core/ui/GrupoRadio.h"
#include "core/ui/FormRegistry.h"
#include "optics/printing/FormConfigImpressaoReceita.h"
#include "optics/printing/ImprimeReceitas.h"
#include "optics/screen/FormReceitas.h"
#include "printing/RegistroPrinting.h"
#include "printing/TelaImp.h"

#include <QDir>
#include <QProcess>
#include <QPushButton>

// Measures print in six columns: sign or space, two integer digits, comma and two decimals. So
// -1.25 gives "-01,25" and 32 gives " 32,00". An axis is a whole number of three digits set to the
// right, so 90 gives "   090". MedidaNaoInformada prints as six blanks. The last case shows the
// width is a minimum: 1234.5 takes eight columns with a thousands dot.
TEST(ImprimeReceitas, MedidasEmSeisColunas)
{
    struct Caso {
        double valor;
        bool eixo;
        const char* texto;
    } casos[] = {
        {-1.25, false, "-01,25"}, {32, false, " 32,00"}, {0, false, " 00,00"}, {MedidaNaoInformada, false, "      "},
        {90, true, "   090"},    {0, true, "   000"},    {MedidaNaoInformada, true, "      "}, {-12.5, false, "-12,50"},
        {1234.5, false, "1.234,50"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TdmImprimeReceitas::FMedidaTexto(c.valor, c.eixo), QString::fromLatin1(c.texto)) << c.valor;
}

// Every test here starts with one client, a doctor whose name is longer than the prints keep,
// product 000010, and three saved prescriptions for that client, one for each order from 00000010
// to 00000012.
class ImpressaoReceitas : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        FormRegistry registro;
        registerPrintingForms(registro);
        Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, ATIVO) values ('00000005', 'CARLOS', 'S')"));
        Executa(QStringLiteral("insert into MEDICO (CODIGO, CRM, NOME, ENDERECO, CEP, BAIRRO, CODCIDADE, CODESTADO) values "
                               "('00000001', '123', 'DR JOAO DA SILVA SAURO SOBRENOME', 'RUA', '01001000', 'CENTRO', "
                               "'00001', 'SP')"));
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, GRADE) values ('000010', 'LENTE', 0)"));
        TColReceitas lista;
        for (int i = 0; i < 3; ++i) {
            auto r = std::make_shared<TReceita>();
            r->Codigo = QString::number(-1 - i);
            r->CodPedido = QStringLiteral("0000001%1").arg(i);
            r->TipoPedido = QStringLiteral("55");
            r->CodEmpresa = QStringLiteral("01");
            r->CodCliente = QStringLiteral("00000005");
            r->CodMedico = QStringLiteral("00000001");
            r->SetCodStatusReceita(QStringLiteral("01"));
            r->DataReceita = QDate(2026, 3, 9);
            r->Tratamento = QStringLiteral("ANTIRREFLEXO");
            // Clearing every eye first leaves measures only on the two far eyes set below, so the
            // near rows print blank.
            for (int o = 0; o < TItensReceita::NumOlhos; ++o)
                r->Itens[o].Retira();
            TOlhoReceita& lod = r->Itens[TItensReceita::LOD];
            lod.CodProd = QStringLiteral("000010");
            lod.CodGrade = QStringLiteral("0000");
            lod.Esferico = -1.25;
            lod.Eixo = 90;
            lod.Dp = 32;
            lod.Ap = 0;
            // The left eye copies the right one and only gains the balance lens. The two far lines
            // therefore differ only in their last column, Nao against Sim.
            r->Itens[TItensReceita::LOE] = lod;
            r->Itens[TItensReceita::LOE].LenteEquilibrio = 1;
            lista.Add(r);
        }
        // One transaction wraps the three saves. Each save is called with a list of one
        // prescription and its own order code.
        ZeZidivud->StartTransaction();
        for (const PReceita& r : lista.Itens()) {
            TColReceitas uma;
            uma.Add(r);
            TColReceitas::PGravaReceitas(ZeZidivud.get(), uma, r->CodPedido, QStringLiteral("01"), QStringLiteral("55"), 0);
        }
        ZeZidivud->Commit();
        ListagemEmArquivo(QStringLiteral("dmReceit"));
    }
};

// FConsultaReceitasCliente opens the prescription window modally, and the callback answers each
// dialog in turn. In the window itself, two rows are marked and F6 prints. Next comes the print
// chooser, whose Parcial/Total choice must be locked, and then the print-destination dialog.
TEST_F(ImpressaoReceitas, ParcialTextoDasLinhasMarcadas)
{
    TGravadorMensagens mensagens;
    bool parcialTravado = false;
    mensagens.aoAbrirDialogo = [&](QDialog* d) {
        if (auto* escolha = qobject_cast<TFormConfigImpressaoReceita*>(d)) {
            parcialTravado = !escolha->rgParcialTotal->isEnabled();
            QTest::mouseClick(escolha->btOk, Qt::LeftButton);
            return;
        }
        if (auto* tela = qobject_cast<TTelaImp*>(d)) {
            tela->BtImprimir->click();
            return;
        }
        auto* f = qobject_cast<TFormReceitas*>(d);
        ASSERT_NE(f, nullptr);
        f->show();
        // Lets the grid lay out its rows, so visualRect gives real cell positions.
        QCoreApplication::processEvents();
        QAbstractItemView* grade = f->GridReceitas;
        // A click and then a double click on column 1 marks a row. The expected text shows rows 0
        // and 2 are orders 00000010 and 00000012, with 00000011 left out.
        for (int linha : {0, 2}) {
            const QPoint p = grade->visualRect(grade->model()->index(linha, 1)).center();
            QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, p);
            QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, p);
        }
        QTest::keyClick(f->btImprimirOft, Qt::Key_F6);
        QTest::mouseClick(f->BtSair, Qt::LeftButton);
    };
    TFormReceitas form;
    form.FConsultaReceitasCliente(ZeZidivud.get(), QStringLiteral("00000005"));
    EXPECT_TRUE(parcialTravado);
    EXPECT_EQ(mensagens.Textos(), QStringList());
    const QString texto = QString::fromLatin1(Listagem());
    EXPECT_EQ(texto.count(QStringLiteral("N. Venda: ")), 2) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("N. Venda: 00000010")));
    EXPECT_FALSE(texto.contains(QStringLiteral("N. Venda: 00000011")));
    EXPECT_TRUE(texto.contains(QStringLiteral("N. Venda: 00000012")));
    // Print lines end in CR LF.
    const QStringList linhas = texto.split(QStringLiteral("\r\n"));
    // Returns the first line starting with the given text, or an empty string when none does.
    auto linha = [&linhas](const QString& inicio) {
        for (const QString& l : linhas)
            if (l.startsWith(inicio))
                return l;
        return QString();
    };
    // From the fixture: spherical -1.25 gives -01,25, axis 90 gives 090, DP 32 gives 32,00 and AP
    // 0 gives 00,00. The last column is the balance lens.
    EXPECT_EQ(linha(QStringLiteral("| Longe  |OD|")),
              QStringLiteral("| Longe  |OD|-01,25|         |   090  |  32,00  |  00,00  |          |   Nao   |"));
    EXPECT_EQ(linha(QStringLiteral("| Longe  |OE|")),
              QStringLiteral("| Longe  |OE|-01,25|         |   090  |  32,00  |  00,00  |          |   Sim   |"));
    EXPECT_EQ(linha(QStringLiteral("| Perto  |OD|")),
              QStringLiteral("| Perto  |OD|      |         |        |         |         |          |         |"));
    // The product line: the entry filled to 120 columns and a closing bar
    // (the accent goes out in the printer's code page).
    const QString produto = linha(QStringLiteral("|Produto    |000010"));
    EXPECT_TRUE(produto.startsWith(QStringLiteral("|Produto    |000010 - LENTE -- 0000 | GRADE PADR"))) << produto.toStdString();
    EXPECT_EQ(produto.size(), 121);
    EXPECT_TRUE(produto.endsWith(QStringLiteral("     |")));
    // A product line with no entry is still padded to 120 columns and closed by the bar.
    EXPECT_EQ(linha(QStringLiteral("|Produto    |      ")), QStringLiteral("|Produto    |").leftJustified(120, QLatin1Char(' ')) + QLatin1Char('|'));
    // Only 21 characters of the doctor's name.
    EXPECT_EQ(linha(QStringLiteral("Medico: ")).left(60).trimmed(), QStringLiteral("Medico: 00000001 - DR JOAO DA SILVA SAUR"));
    // The date starts at column 60, right after the padded doctor part.
    EXPECT_EQ(linha(QStringLiteral("Medico: ")).mid(60), QStringLiteral("Data Receita: 09/03/2026"));
    // Status code 01, set on each prescription in SetUp, prints as "01 - STAND BY", padded to 60
    // columns before the cancelled flag.
    EXPECT_EQ(linha(QStringLiteral("Status da Receita: ")),
              QStringLiteral("Status da Receita: 01 - STAND BY").leftJustified(60, QLatin1Char(' '))
                  + QStringLiteral("Receita Cancelada: Nao"));
}

// The payments of an order for the "Total" print: cash less change,
// receivables left to pay, payments of a receivable numbered with it, and
// the paid value also without the closing row.
TEST_F(ImpressaoReceitas, PagamentosDoPedido)
{
    // The cash is dated by the closing's movement day.
    Executa(QStringLiteral("insert into ENCEFAT (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, VLRDINHEIRO, VLRTROCO, DT_ENCERRA, "
                           "DT_MOVIMENTO) values ('01', '55', '00000010', 100, 20, '2026-03-09', '2026-03-10')"));
    // Receivables are tied to the order through NUMDOCORIG, which is the order type followed by
    // the order code. R1 is 50 with 20 paid, so 30 is left, and R2 is 40 unpaid.
    Executa(QStringLiteral("insert into DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, NUMDOCORIG, VALORDOCTO, VALORPAGO, "
                           "VALORDEVOL, VALORDESC, SITUACAO, DT_VENCIMENTO) values ('01', 'DP', 'R1', '00000005', '5500000010', "
                           "50, 20, 0, 0, '3', '2026-04-10')"));
    Executa(QStringLiteral("insert into DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, NUMDOCORIG, VALORDOCTO, VALORPAGO, "
                           "VALORDEVOL, VALORDESC, SITUACAO, DT_VENCIMENTO) values ('01', 'DP', 'R2', '00000005', '5500000010', "
                           "40, 0, 0, 0, '1', '2026-05-10')"));
    Executa(QStringLiteral("insert into FORPGTO (CODFORMA, DESCFORMA) values ('CT', 'CARTAO')"));
    // The card payment of 20 on R1 is listed under its form's description CARTAO and takes R1's
    // number and due date.
    Executa(QStringLiteral("insert into MOVIREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, TIPOMOV, NUMORD, VALORMOV, "
                           "CODFORMAPGTO) values ('01', 'DP', 'R1', '00000005', '04', '000000000001', 20, 'CT')"));
    TdmImprimeReceitas dm(ZeZidivud.get());
    dm.PCarregaParcelas(QStringLiteral("00000010"), QStringLiteral("55"), QStringLiteral("01"));
    QStringList parcelas;
    // The first line is skipped as the header. simplified collapses the column padding, so only
    // values and order are compared.
    for (const QString& l : dm.FLinhasPagamentos().mid(1))
        parcelas << l.simplified();
    // Cash 100 less change 20 gives 80. R1 is number 2 along with its card payment, and R2 is
    // number 3.
    EXPECT_EQ(parcelas, (QStringList{QStringLiteral("Dinheiro 1 80,00 10/03/2026"), QStringLiteral("Contas a Receber 2 30,00 10/04/2026"),
                                     QStringLiteral("CARTAO 2 20,00 10/04/2026"), QStringLiteral("Contas a Receber 3 40,00 10/05/2026")}));
    // The paid value of 100 is the 80 in cash plus the 20 by card.
    EXPECT_EQ(dm.FValorPago(QStringLiteral("00000010"), QStringLiteral("55"), QStringLiteral("01")), 100.0);

    // The "Total" text print of the order, through the print-destination dialog.
    Executa(QStringLiteral("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, TOTALPEDIDO, OBSERVACAO1) values "
                           "('01', '55', '00000010', '00000005', 120, 'ENTREGAR NA LOJA')"));
    ListagemEmArquivo(QStringLiteral("ReceitaT")); // the settings keep 8 characters of the name
    TGravadorMensagens mensagens;
    mensagens.aoAbrirDialogo = [](QDialog* d) { qobject_cast<TTelaImp*>(d)->BtImprimir->click(); };
    // Passes no prescriptions, and the checks below look only at the order's header, totals and
    // payment title.
    dm.PImprimeVendaTexto(QStringLiteral("00000010"), TColReceitas(), QStringLiteral("00000005"), QStringLiteral("01"),
                          QStringLiteral("55"));
    const QString texto = QString::fromLatin1(Listagem());
    // Total Pedido 120 comes from PEDIDOC, and Valor Pago 100 is the same sum as FValorPago above.
    for (const char* esperado : {"Nro.Venda:   00000010", "Total Pedido: 120,00", "Valor Pago:   100,00", "Observacao: ENTREGAR NA LOJA",
                                 "Forma de Pagamento              N. Parcela"})
        EXPECT_TRUE(texto.contains(QString::fromLatin1(esperado))) << esperado << "\n" << texto.toStdString();
    // Without the closing row the cash is gone, and only the card's 20 counts as paid.
    Executa(QStringLiteral("delete from ENCEFAT"));
    EXPECT_EQ(dm.FValorPago(QStringLiteral("00000010"), QStringLiteral("55"), QStringLiteral("01")), 20.0);
}

// The other payments of an order: the cheques of its coupon (found through
// the coupon's point of sale) or, without a coupon, of its document, and
// the bank payments that were not reversed.
TEST_F(ImpressaoReceitas, ChequesDoCupomEPagamentosBancarios)
{
    // Cash is 50 with no change, dated by the movement day 10/03 rather than the closing day.
    Executa(QStringLiteral("insert into ENCEFAT (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, VLRDINHEIRO, VLRTROCO, DT_ENCERRA, DT_MOVIMENTO) "
                           "values ('01', '55', '00000010', 50, 0, '2026-03-11', '2026-03-10')"));
    // Two cheques: the first, of 70, belongs to the coupon. The second, of 30, carries the order's
    // own document number 5500000010.
    Executa(QStringLiteral("insert into PRETERC (CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMCHEQUE, NUMDOCORIG, VLRCHEQUE, "
                           "DT_ENTRADA, SACADO) values ('01', '001', '0001', '1', '000001', '5612123456', 70, '2026-03-10', 'JOSE DO CUPOM')"));
    Executa(QStringLiteral("insert into PRETERC (CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMCHEQUE, NUMDOCORIG, VLRCHEQUE, "
                           "DT_ENTRADA, SACADO) values ('01', '001', '0001', '1', '000002', '5500000010', 30, '2026-03-12', 'MARIA DO PEDIDO')"));
    // Bank movements on the order's document: the 25 with ESTORNADO 'N' is listed, and the
    // reversed 99 with 'S' is not.
    Executa(QStringLiteral("insert into MOVIBAN (CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMORD, NUMDOCORIG, VALORMOV, DATAMOV, "
                           "ESTORNADO) values ('01', '001', '0001', '1', '000000000001', '5500000010', 25, '2026-03-20', 'N')"));
    Executa(QStringLiteral("insert into MOVIBAN (CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMORD, NUMDOCORIG, VALORMOV, DATAMOV, "
                           "ESTORNADO) values ('01', '001', '0001', '1', '000000000002', '5500000010', 99, '2026-03-21', 'S')"));
    Executa(QStringLiteral("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, NUMCUPOM, MAQUINA) values "
                           "('01', '55', '00000010', '00000005', '123456', '0007')"));
    // Links coupon 123456 of machine 0007, the values PEDIDOC holds, to its point of sale.
    Executa(QStringLiteral("insert into ENCERRA (CODEMPRESA, PDV, CUPOM, MAQUINA) values ('01', '0012', '123456', '0007')"));
    struct Caso {
        const char* nome;
        const char* cupom;
        QStringList parcelas;
    } casos[] = {
        {"com cupom", "123456",
         {QStringLiteral("Dinheiro 1 50,00 10/03/2026"), QStringLiteral("Cheque 2 70,00 10/03/2026 JOSE DO CUPOM"),
          QStringLiteral("Pagamento bancário 3 25,00 20/03/2026")}},
        {"sem cupom", "",
         {QStringLiteral("Dinheiro 1 50,00 10/03/2026"), QStringLiteral("Cheque 2 30,00 12/03/2026 MARIA DO PEDIDO"),
          QStringLiteral("Pagamento bancário 3 25,00 20/03/2026")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // PEDIDOC has one row, so this sets the order's coupon. An empty coupon makes the order
        // fall back to the cheque on its own document.
        Executa(QStringLiteral("update PEDIDOC set NUMCUPOM = :P1"), {QString::fromLatin1(c.cupom)});
        // Each case loads its payments into a fresh module.
        TdmImprimeReceitas dm(ZeZidivud.get());
        dm.PCarregaParcelas(QStringLiteral("00000010"), QStringLiteral("55"), QStringLiteral("01"));
        QStringList parcelas;
        for (const QString& l : dm.FLinhasPagamentos().mid(1))
            parcelas << l.simplified();
        EXPECT_EQ(parcelas, c.parcelas);
    }
}

// The "Parcial" page report to PDF: two prescriptions a page, the product
// lines, and the balance lens only on eyes that have a product.
TEST_F(ImpressaoReceitas, ParcialGraficoEmPdf)
{
    TColReceitas lista;
    // Loads the three prescriptions saved in SetUp by client code.
    TColReceitas::PCarregaReceitasFiltro(ZeZidivud.get(), lista, {QStringLiteral("00000005")}, QStringLiteral("CodCliente"));
    ASSERT_EQ(lista.Count(), 3);
    const QString pdf = QDir(PastaTemporaria()).filePath(QStringLiteral("receitas.pdf"));
    TGravadorMensagens mensagens;
    TdmImprimeReceitas dm(ZeZidivud.get());
    dm.PImprimeReceitasGrafico(lista, pdf);
    EXPECT_EQ(mensagens.Textos(), QStringList());
    QProcess texto;
    // pdftotext with -layout writes the PDF's text to standard output, keeping the columns close
    // enough for the counts below.
    texto.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(texto.waitForFinished(30000));
    const QString t = QString::fromUtf8(texto.readAllStandardOutput());
    for (const char* esperado : {"Receita(s)", "Página 1", "Página 2", "Nro. Venda:", "00000012"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado << "\n" << t.toStdString();
    // Three prescriptions at two a page fill two pages, so a third page must not appear.
    EXPECT_FALSE(t.contains(QStringLiteral("Página 3")));
    EXPECT_EQ(t.count(QStringLiteral("000010 - LENTE")), 6); // two eyes with the lens in each of the three
    // Each prescription prints SIM for the left eye's balance lens and NÃO for the right one.
    EXPECT_EQ(t.count(QStringLiteral("SIM")), 3);
    EXPECT_EQ(t.count(QStringLiteral("NÃO")), 3);
    // -1,25 appears once per eye with a product: two eyes in each of three prescriptions.
    EXPECT_EQ(t.count(QStringLiteral("-1,25")), 6);

    // An empty list prints nothing.
    TColReceitas vazia;
    // The same file path is reused, and the empty list only raises the message.
    dm.PImprimeReceitasGrafico(vazia, pdf);
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Nenhuma receita para imprimir.")});
}

// The "Total" page report: each order on its own page, the payments title
// only for an order that has payments, and the order's prescriptions.
TEST_F(ImpressaoReceitas, TotalGraficoUmaPaginaPorPedido)
{
    // There are two orders for the client, but only 00000010 gets a closing row with cash, so only
    // its page has payments.
    for (const char* pedido : {"00000010", "00000011"})
        Executa(QStringLiteral("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, TOTALPEDIDO) values "
                               "('01', '55', :P1, '00000005', 120)"),
                {QString::fromLatin1(pedido)});
    Executa(QStringLiteral("insert into ENCEFAT (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, VLRDINHEIRO, VLRTROCO) values "
                           "('01', '55', '00000010', 100, 0)"));
    TColReceitas todas, lista;
    TColReceitas::PCarregaReceitasFiltro(ZeZidivud.get(), todas, {QStringLiteral("00000005")}, QStringLiteral("CodCliente"));
    // Leaves out the prescription of order 00000012, so only prescriptions of 00000010 and
    // 00000011 are passed.
    for (const PReceita& r : todas.Itens())
        if (r->CodPedido != QLatin1String("00000012"))
            lista.Add(r);
    const QString pdf = QDir(PastaTemporaria()).filePath(QStringLiteral("total.pdf"));
    TGravadorMensagens mensagens;
    TdmImprimeReceitas dm(ZeZidivud.get());
    dm.PImprimeVendaGrafico(QStringLiteral("00000010"), lista, QStringLiteral("00000005"), QStringLiteral("01"),
                            QStringLiteral("55"), pdf);
    EXPECT_EQ(mensagens.Textos(), QStringList());
    // Extracts the text of page n alone by giving n as both the first and the last page.
    auto pagina = [&pdf](int n) {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(n), QStringLiteral("-l"), QString::number(n),
                                              QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    };
    const QString primeira = pagina(1), segunda = pagina(2);
    EXPECT_TRUE(primeira.contains(QStringLiteral("00000010")) && !primeira.contains(QStringLiteral("00000011"))) << primeira.toStdString();
    EXPECT_TRUE(primeira.contains(QStringLiteral("Forma de Pagamento")));
    EXPECT_TRUE(primeira.contains(QStringLiteral("Dinheiro")));
    EXPECT_TRUE(primeira.contains(QStringLiteral("000010 - LENTE")));
    EXPECT_TRUE(segunda.contains(QStringLiteral("00000011"))) << segunda.toStdString();
    EXPECT_FALSE(segunda.contains(QStringLiteral("Forma de Pagamento")));
    // A page past the end gives no text, so the report has exactly two pages.
    EXPECT_TRUE(pagina(3).trimmed().isEmpty());
}
