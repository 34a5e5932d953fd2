// Customer text labels: the layout of TABETQ (Arquivo "1") into bands of
// labels across, and the label list of the selection's Etiquetas mode.
#include "CadastroTeste.h"

#include "core/Mensagens.h"
#include "core/db/DataSetModel.h"
#include "core/ui/Componentes.h"
#include "core/ui/FormRegistry.h"
#include "printing/RegistroPrinting.h"
#include "printing/TelaImp.h"
#include "registers/customers/Cliente.h"
#include "registers/customers/EtiquetasClientes.h"
#include "registers/customers/FiltroCl.h"
#include "printing/labels/TabEtqConfigCliFor.h"
#include <QListWidget>

#include <QCheckBox>
#include <QPushButton>
#include <QTableWidget>

// Three labels across, 35 columns each, so label k of a band starts at column 35 * k; five records
// fill one band of three and a second band of two.
TEST(EtiquetasClientes, BandasDeEtiquetas)
{
    TLayoutEtqCliente l;
    l.Qtde = 3;
    l.Largura = 35;
    l.Altura = 2;
    TCampoEtqCliente nome;
    nome.Campo = QStringLiteral("NOME");
    nome.Linha = 1;
    nome.Coluna = 2;
    TCampoEtqCliente codigo;
    codigo.Campo = QStringLiteral("CODCLIENTE");
    codigo.Linha = 0;
    codigo.Coluna = 30;
    TCampoEtqCliente cep;
    cep.Campo = QStringLiteral("CEP");
    cep.Linha = 2;
    cep.Coluna = 2;
    // The code field has Linha 0 and column 30, the name Linha 1 and the CEP Linha 2; the asserts
    // below find the code on the same output line as the name.
    l.Campos = {nome, codigo, cep};
    QList<QVariantMap> r;
    // Codes come out as "01" to "05" and all records share one CEP, so each value can be located
    // by its text.
    for (int i = 1; i <= 5; ++i)
        r << QVariantMap{{QStringLiteral("NOME"), QStringLiteral("CLIENTE %1").arg(i)},
                         {QStringLiteral("CODCLIENTE"), QStringLiteral("0%1").arg(i)},
                         {QStringLiteral("CEP"), QStringLiteral("32210161")}};
    const QStringList linhas = MontaEtiquetasClientes(l, r, {});
    // Each band: one blank line (the first row's Linha), then two lines.
    ASSERT_EQ(linhas.size(), 6);
    EXPECT_EQ(linhas.at(0), QString());
    // Record 1's name sits at column 2 of the first label.
    EXPECT_EQ(linhas.at(1).mid(2, 9), QStringLiteral("CLIENTE 1"));
    EXPECT_EQ(linhas.at(1).mid(30, 2), QStringLiteral("01"));
    // Record 2 is the second label of band one, so its name starts at 35 + 2 = 37.
    EXPECT_EQ(linhas.at(1).mid(35 + 2, 9), QStringLiteral("CLIENTE 2"));
    // Record 3 is the third label, which starts at column 70; its code is at 70 + 30 = 100.
    EXPECT_EQ(linhas.at(1).mid(70 + 30, 2), QStringLiteral("03"));
    // The eight CEP digits are printed with a hyphen after the fifth.
    EXPECT_EQ(linhas.at(2).mid(2, 9), QStringLiteral("32210-161"));
    EXPECT_EQ(linhas.at(4).mid(35 + 2, 9), QStringLiteral("CLIENTE 5"));
    // With only five records, the third slot of band two stays empty.
    EXPECT_FALSE(linhas.at(4).contains(QStringLiteral("CLIENTE 6")));
}

class EtiquetasSelecao : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        Executa(QStringLiteral("delete from CLIENTE"));
        // Three customers with codes 00000001 to 00000003; only ANA has a CEP, so the CEP text can
        // appear only on her labels.
        for (const char* l : {"('00000001', 'ANA', '32210161')", "('00000002', 'BIA', '')", "('00000003', 'CAIO', '')"})
            Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, CEP) values ") + QString::fromLatin1(l));
        // p numbers the TABETQ rows 1 to 5 as POSICAO, through arg(++p).
        int p = 0;
        for (const char* l : {"('1', %1, 'Qtde Etiquetas', 3, 0, 0, null, 'S', 'N')", "('1', %1, 'Tamanho Etiqueta', 35, 0, 0, null, 'S', 'N')",
                              "('1', %1, 'Altura Etiqueta', 2, 0, 0, null, 'S', 'N')", "('1', %1, 'Nome', 0, 1, 2, 'NOME', 'N', 'S')",
                              "('1', %1, 'Cep', 0, 2, 2, 'CEP', 'N', 'S')"})
            Executa(QStringLiteral("insert into TABETQ (ARQUIVO, POSICAO, NOME, TAMANHO, LINHA, COLUNA, CAMPO, FIXO, "
                                   "SELECIONADO_IMPRESSO) values ")
                    + QString::fromLatin1(l).arg(++p));
        ListagemEmArquivo(QStringLiteral("FFiltroC"));
        registerPrintingForms(registro);
        cadastro = new TFCadClie;
        cadastro->show();
        // The label button on the customer register opens the selection form that FFiltroCl then
        // holds; f keeps its raw pointer for the tests and for TearDown.
        QTest::mouseClick(cadastro->findChild<QPushButton*>(QStringLiteral("BtEtiqueta")), Qt::LeftButton);
        f = FFiltroCl.data();
    }
    void TearDown() override
    {
        // The selection form is deleted before the register that opened it.
        delete f;
        delete cadastro;
        CadastroTeste::TearDown();
    }
    FormRegistry registro;
    TFCadClie* cadastro = nullptr;
    TFFiltroCl* f = nullptr;
};

TEST_F(EtiquetasSelecao, ListaMarcadaEImpressa)
{
    ASSERT_TRUE(f);
    TGravadorMensagens mensagens;
    // The handler treats the opened dialog as the print screen and clicks its print button, so
    // printing goes on without a user.
    mensagens.aoAbrirDialogo = [](QDialog* d) { qobject_cast<TTelaImp*>(d)->BtImprimir->click(); };
    // Starting code 00000001 keeps all three customers in the list.
    f->findChild<QLineEdit*>(QStringLiteral("ClienteInic"))->setText(QStringLiteral("00000001"));
    QTest::mouseClick(f->BtOk, Qt::LeftButton);
    ASSERT_TRUE(f->GridEtiq->isVisible());
    // One row per customer, and three records counted for printing.
    EXPECT_EQ(f->GridEtiq->rowCount(), 3);
    EXPECT_EQ(f->edtQuantRegImp->text(), QStringLiteral("3"));
    // Quantity 3 on the first row: five labels, two bands.
    f->GridEtiq->item(0, 3)->setText(QStringLiteral("3"));
    // An unknown code typed in a new row is refused.
    f->GridEtiq->setFocus();
    // Return on the code column (column 1) of the last row adds a new row, which is then taken as
    // the last one.
    f->GridEtiq->setCurrentCell(2, 1);
    QTest::keyClick(f->GridEtiq, Qt::Key_Return);
    const int ultima = f->GridEtiq->rowCount() - 1;
    f->GridEtiq->item(ultima, 1)->setText(QStringLiteral("77"));
    f->GridEtiq->setCurrentCell(ultima, 1);
    // Return on the typed code looks it up; 77 matches no customer.
    QTest::keyClick(f->GridEtiq, Qt::Key_Return);
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Cliente não cadastrado.")});
    // The refused row adds nothing to the count of records.
    EXPECT_EQ(f->edtQuantRegImp->text(), QStringLiteral("3"));
    // Clears the recorded messages so that the print step is checked on its own.
    mensagens.registros.clear();
    QTest::mouseClick(f->BtImprimir, Qt::LeftButton);
    EXPECT_EQ(mensagens.Textos(), QStringList());
    const QString texto = QString::fromLatin1(Listagem());
    // ANA's three labels print her name and her CEP three times each; the CEP appears formatted.
    EXPECT_EQ(texto.count(QStringLiteral("ANA")), 3) << texto.toStdString();
    EXPECT_EQ(texto.count(QStringLiteral("32210-161")), 3) << texto.toStdString();
    // The name is at column 2 of a 35-wide label: "  ANA" ends at column 5, and 32 more spaces
    // reach column 37, where the second label's name starts.
    EXPECT_TRUE(texto.contains(QStringLiteral("  ANA") + QString(32, QLatin1Char(' ')) + QStringLiteral("ANA")))
        << texto.toStdString();
    // CAIO keeps quantity 1, so his name prints once.
    EXPECT_EQ(texto.count(QStringLiteral("CAIO")), 1);
}

TEST_F(EtiquetasSelecao, DesmarcarTodosNaoImprimeNada)
{
    ASSERT_TRUE(f);
    TGravadorMensagens mensagens;
    mensagens.aoAbrirDialogo = [](QDialog* d) { qobject_cast<TTelaImp*>(d)->BtImprimir->click(); };
    // With no starting code, every customer is listed.
    QTest::mouseClick(f->BtOk, Qt::LeftButton);
    f->MarcaTodos->click();
    // After MarcaTodos the count is 0: no row stays marked.
    EXPECT_EQ(f->edtQuantRegImp->text(), QStringLiteral("0"));
    QTest::mouseClick(f->BtImprimir, Qt::LeftButton);
    const QString texto = QString::fromLatin1(Listagem());
    // With no row marked, no label is printed.
    EXPECT_FALSE(texto.contains(QStringLiteral("ANA"))) << texto.toStdString();
}

// ---- Custom labels ------------------------------------------------------------

#include "printing/Canvas.h"
#include "registers/customers/EtiquetasPersonalizadas.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QTemporaryDir>

TEST(EtiquetasPersonalizadas, CamposDoComando)
{
    // The select list is split on commas; table prefixes and spaces are dropped and names come
    // back upper-case, in command order.
    EXPECT_EQ(TEtiquetasPersonalizadas::PLeCamposComando(
                  QStringLiteral("select Cliente.Nome, cliente.endereco , CEP from cliente")),
              (QStringList{QStringLiteral("NOME"), QStringLiteral("ENDERECO"), QStringLiteral("CEP")}));
}

class EtiquetasPersonalizadasTela : public EtiquetasSelecao
{
protected:
    // Defines label 001 over the customer table (TABELA 'C') with the given command: margins 0.5
    // and 1.0, label 6.35 by 2.54, 2 lines and 3 columns per sheet, font 8.
    void Define(const QString& comando, const char* extras = "")
    {
        Executa(QStringLiteral("insert into CONFIGETIQUETA (CODETIQ, NOME, COMANDO, MARGEMLATERAL, MARGEMSUPERIOR, LARGURA, "
                               "ALTURA, LINHA, COLUNA, FONTE, TABELA) values ('001', 'CLIENTES', :P1, 0.5, 1.0, 6.35, "
                               "2.54, 2, 3, 8, 'C')"),
                {comando});
        // extras runs after the insert so that it can change the new definition, as the bar code
        // case does.
        if (*extras)
            Executa(QString::fromLatin1(extras));
        // CLIENTE.NOME is the only printed field, marked NAOQUEBRALINHA 'S'.
        Executa(QStringLiteral("insert into CONFIGETIQUETACAMPOS (CODETIQ, CAMPO, NAOQUEBRALINHA) values ('001', 'CLIENTE.NOME', 'S')"));
    }
    // Ok in Etiquetas with "Personalizado" and the label typed, then print.
    void Imprime(int quantidadePrimeiro)
    {
        // Button 1 of rgEtiqueta selects "Personalizado".
        f->rgEtiqueta->button(1)->click();
        auto* cod = f->findChild<QLineEdit*>(QStringLiteral("CodEtiq"));
        cod->setFocus();
        // Typing 1 and Return fills the code out to 001, as the Configurar test checks.
        QTest::keyClicks(cod, QStringLiteral("1"));
        QTest::keyClick(cod, Qt::Key_Return);
        QTest::mouseClick(f->BtOk, Qt::LeftButton);
        // The quantity goes on the first row, ANA's.
        f->GridEtiq->item(0, 3)->setText(QString::number(quantidadePrimeiro));
        QTest::mouseClick(f->BtImprimir, Qt::LeftButton);
    }
};

TEST_F(EtiquetasPersonalizadasTela, PosicoesNasFolhas)
{
    ASSERT_TRUE(f);
    Define(QStringLiteral("select cliente.nome, cliente.cep from cliente"));
    QVector<QPair<int, QPointF>> posicoes;
    QStringList primeira;
    // SaidaEtiquetas is a shared hook; the previous one is kept so it can be put back at the end.
    TFFiltroCl::TSaidaEtiquetas anterior = TFFiltroCl::SaidaEtiquetas();
    // Instead of the normal output, the drawing goes into a PDF in a temporary folder and must
    // succeed.
    TFFiltroCl::SaidaEtiquetas() = [&](const std::function<bool(TCanvasRelatorio&)>& desenho) {
        QTemporaryDir pasta;
        GeraPdfCanvas(pasta.filePath(QStringLiteral("e.pdf")), TEtiquetasPersonalizadas::Pagina(),
                      [&](TCanvasRelatorio& c) { EXPECT_TRUE(desenho(c)); });
    };
    TGravadorMensagens mensagens;
    // Hooks reach the drawn positions through a second drawing object.
    Imprime(5);
    EXPECT_EQ(mensagens.Textos(), QStringList());
    TEtiquetasPersonalizadas e(ZeZidivud.get());
    ASSERT_TRUE(e.LeDefinicao(QStringLiteral("001")));
    // Same quantities as the screen print: ANA 5, BIA 1, CAIO 1, seven labels.
    e.PPreencheEtiquetas({{QStringLiteral("00000001"), 5}, {QStringLiteral("00000002"), 1}, {QStringLiteral("00000003"), 1}});
    // One list of text lines per label.
    ASSERT_EQ(e.Etiquetas().size(), 7);
    // NOME keeps the line open: name and CEP on one line.
    EXPECT_EQ(e.Etiquetas().at(0), QStringList{QStringLiteral("ANA 32210161")});
    QTemporaryDir pasta;
    GeraPdfCanvas(pasta.filePath(QStringLiteral("e.pdf")), TEtiquetasPersonalizadas::Pagina(),
                  [&](TCanvasRelatorio& c) { EXPECT_TRUE(e.Desenha(c)); });
    // Each drawn label records its sheet number and its top-left corner.
    ASSERT_EQ(e.Posicoes().size(), 7);
    // With 3 columns and 2 lines, six labels fit on a sheet; the fifth (index 4) is row 1, column
    // 1 of sheet 1.
    EXPECT_EQ(e.Posicoes().at(4).first, 1);
    // x = lateral margin 0.5 + one label width 6.35 = 6.85.
    EXPECT_NEAR(e.Posicoes().at(4).second.x(), 6.85, 1e-9);
    // y = top margin 1.0 + one label height 2.54 = 3.54.
    EXPECT_NEAR(e.Posicoes().at(4).second.y(), 3.54, 1e-9);
    // The seventh label (index 6) starts sheet 2, back at the margins 0.5 and 1.0.
    EXPECT_EQ(e.Posicoes().at(6).first, 2);
    EXPECT_NEAR(e.Posicoes().at(6).second.x(), 0.5, 1e-9);
    EXPECT_NEAR(e.Posicoes().at(6).second.y(), 1.0, 1e-9);
    TFFiltroCl::SaidaEtiquetas() = anterior;
}

TEST_F(EtiquetasPersonalizadasTela, DefinicaoIncompleta)
{
    ASSERT_TRUE(f);
    struct Caso {
        const char* comando;
        const char* extras;
        const char* mensagem;
    };
    // An empty command, and a bar code turned on with width 0, each stop the print with their own
    // message.
    const Caso casos[] = {
        {"", "", "A etiqueta deve ser configurada."},
        {"select cliente.nome from cliente",
         "update CONFIGETIQUETA set USACODBARRA = 'S', LARGURACODBARRA = 0, ALTURACODBARRA = 1",
         "Largura do codigo de barras deve ser informado em \"Configuração da Eetiqueta\"."},
    };
    TFFiltroCl::TSaidaEtiquetas anterior = TFFiltroCl::SaidaEtiquetas();
    // Here the drawing must fail once the message has been shown.
    TFFiltroCl::SaidaEtiquetas() = [&](const std::function<bool(TCanvasRelatorio&)>& desenho) {
        QTemporaryDir pasta;
        GeraPdfCanvas(pasta.filePath(QStringLiteral("e.pdf")), TEtiquetasPersonalizadas::Pagina(),
                      [&](TCanvasRelatorio& c) { EXPECT_FALSE(desenho(c)); });
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        // Both tables are emptied each time so that Define can insert label 001 again.
        Executa(QStringLiteral("delete from CONFIGETIQUETACAMPOS"));
        Executa(QStringLiteral("delete from CONFIGETIQUETA"));
        Define(QString::fromLatin1(c.comando), c.extras);
        TGravadorMensagens mensagens;
        Imprime(1);
        // Exactly one message per case, with the text given in the table.
        EXPECT_EQ(mensagens.Textos(), QStringList{QString::fromUtf8(c.mensagem)});
    }
    TFFiltroCl::SaidaEtiquetas() = anterior;
}

// "Configurar" on "Personalizado" opens the label-definition editor with the
// typed label; what it saves comes back in the list of labels.
TEST_F(EtiquetasPersonalizadasTela, ConfigurarAbreOEditorDaEtiqueta)
{
    ASSERT_TRUE(f);
    Define(QStringLiteral(" SELECT CLIENTE.NOME FROM CLIENTE "));
    // Reopens the selection in labels mode; Configurar stays hidden until Personalizado is chosen.
    f->PAbreSelecao(TFFiltroCl::Etiquetas);
    EXPECT_FALSE(f->BtConfig->isVisible());
    f->rgEtiqueta->button(1)->click();
    EXPECT_TRUE(f->BtConfig->isVisible());
    auto* cod = f->findChild<QLineEdit*>(QStringLiteral("CodEtiq"));
    cod->setFocus();
    QTest::keyClicks(cod, QStringLiteral("1"));
    QTest::keyClick(cod, Qt::Key_Return);
    TGravadorMensagens mensagens;
    QString codigoNoEditor;
    QStringList impressos;
    // The editor opens as a dialog; the handler reads the code and the printed-field list it was
    // given, renames the label and confirms with the editor's own Ok.
    mensagens.aoAbrirDialogo = [&](QDialog* d) {
        auto* editor = qobject_cast<TFTabEtqConfigCliFor*>(d);
        ASSERT_TRUE(editor);
        d->show();
        codigoNoEditor = editor->EdCodigo->text();
        for (int i = 0; i < editor->LbImpressos->count(); ++i)
            impressos << editor->LbImpressos->item(i)->text();
        editor->EdNome->setText(QStringLiteral("CLIENTES NOVA"));
        QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("BtOk")), Qt::LeftButton);
        d->hide();
    };
    QTest::mouseClick(f->BtConfig, Qt::LeftButton);
    EXPECT_EQ(mensagens.Textos(), QStringList());
    // The editor receives the full code 001 from the typed 1.
    EXPECT_EQ(codigoNoEditor, QStringLiteral("001"));
    // The printed-field list matches the CONFIGETIQUETACAMPOS row inserted by Define.
    EXPECT_EQ(impressos, QStringList{QStringLiteral("CLIENTE.NOME")});
    // Confirming in the editor saves the new name to CONFIGETIQUETA.
    EXPECT_EQ(Valor(QStringLiteral("select NOME from CONFIGETIQUETA where CODETIQ = '001'")).toString(),
              QStringLiteral("CLIENTES NOVA"));
    EXPECT_EQ(cod->text(), QStringLiteral("001"));
    auto* lista = f->findChild<QComboBox*>(QStringLiteral("MostraEtiq"));
    ASSERT_TRUE(lista);
    // The label list is refreshed, with the saved name selected.
    EXPECT_EQ(lista->currentText(), QStringLiteral("CLIENTES NOVA"));
    // Back on "Tabulado" the button is gone.
    f->rgEtiqueta->button(0)->click();
    EXPECT_FALSE(f->BtConfig->isVisible());
}
