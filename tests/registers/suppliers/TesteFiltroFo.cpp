// The supplier selection driven from the supplier register: the name range
// in the database's own character set, the product-line filter, the text
// listing of the chosen columns and the full-record listing.
#include "CadastroTeste.h"

#include "core/Mensagens.h"
#include "core/db/DataSet.h"
#include "printing/TelaImp.h"
#include "registers/suppliers/FCdForne.h"
#include "registers/suppliers/FiltroFo.h"
#include "registers/suppliers/ListaFornece.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

namespace {

using Tela = TTelaTeste<TFCdForne>;

class SelecaoFornecedores : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        NivelDeAcesso(QStringLiteral("3"));
        Executa(QStringLiteral("insert into ESTADOS (ESTADO, ALIQICM) values ('SP', 18)"));
        Executa(QStringLiteral("insert into CIDADES (CODCIDADE, CIDADE, ESTADO) values ('00001', 'SAO PAULO', 'SP')"));
        Executa(QStringLiteral("insert into TIPOFOR (CODTIPO, DESCTIPO) values ('001', 'ATACADO')"));
        Executa(QStringLiteral("insert into CADLINHA (CODLINHA, DESCRICAO) values (7, 'PECAS')"));
        Executa(QStringLiteral("insert into CADLINHA (CODLINHA, DESCRICAO) values (8, 'TINTAS')"));
        const struct {
            const char *codigo, *nome;
        } fornecedores[] = {{"000001", "ALFA"}, {"000002", "BETA"}, {"000003", "CARLOS"},
                            {"000004", "CÉSAR"}, {"000005", "DELTA"}};
        for (const auto& f : fornecedores)
            Executa(QStringLiteral("insert into FORNECE (CODFORNEC, NOME, ESTADO, CODCIDADE, CEP, CGCCPF, PESSOA_FJ, "
                                   "CODTIPO) values (:P1, :P2, 'SP', '00001', '01310100', '12345678000195', 'J', '001')"),
                    {QString::fromLatin1(f.codigo), QString::fromUtf8(f.nome)});
        for (const char* l : {"7", "8"})
            Executa(QStringLiteral("insert into LINHASFORNEC (CODFORNEC, CODLINHA) values ('000002', :P1)"),
                    {QString::fromLatin1(l).toInt()});
        Executa(QStringLiteral("insert into LINHASFORNEC (CODFORNEC, CODLINHA) values ('000005', 7)"));
        int i = 0;
        for (const auto& c : {std::make_tuple("FORNECE", "CODFORNEC", "Codigo", 6),
                              std::make_tuple("FORNECE", "NOME", "Nome", 30),
                              std::make_tuple("CIDADES", "CIDADE", "Cidade", 20)}) {
            Executa(QStringLiteral("insert into VARCOREL (ORDPAD, TABELA, CAMPO, NOMEFORM, DESCRICAO, ORDEM, PADRAO, "
                                   "SELECIONADO, TAMANHO) values (:P1, :P2, :P3, 'FFILTROFO', :P4, :P1, 'S', 'N', :P5)"),
                    {i, QString::fromLatin1(std::get<0>(c)), QString::fromLatin1(std::get<1>(c)),
                     QString::fromLatin1(std::get<2>(c)), std::get<3>(c)});
            ++i;
        }
    }
    static void Escreve(TFFiltroFo* f, const char* nome, const QString& texto)
    {
        auto* e = f->findChild<QLineEdit*>(QString::fromLatin1(nome));
        e->setFocus();
        QTest::keyClicks(e, texto);
    }
    // The names the on-screen selection lists.
    static QStringList Nomes(TFFiltroFo* f)
    {
        QStringList r;
        for (int i = 1; i < f->GridVendas->rowCount(); ++i) // row 0: the titles
            if (f->GridVendas->item(i, 1))
                r << f->GridVendas->item(i, 1)->text();
        return r;
    }
};

TEST_F(SelecaoFornecedores, FaixaAlfabeticaELinhaNaTela)
{
    const struct {
        const char* nome;
        const char *inicial, *final, *linha;
        bool numerica;
        QStringList nomes;
    } casos[] = {
        {"A a C inclui quem comeca com C", "A", "C", "", false,
         {QStringLiteral("ALFA"), QStringLiteral("BETA"), QStringLiteral("CARLOS"), QStringLiteral("CÉSAR")}},
        {"sem limites", "", "", "", false,
         {QStringLiteral("ALFA"), QStringLiteral("BETA"), QStringLiteral("CARLOS"), QStringLiteral("CÉSAR"),
          QStringLiteral("DELTA")}},
        {"linha lista cada um uma vez", "", "", "7", false, {QStringLiteral("BETA"), QStringLiteral("DELTA")}},
        {"numerica", "2", "4", "", true, {QStringLiteral("BETA"), QStringLiteral("CARLOS"), QStringLiteral("CÉSAR")}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TGravadorMensagens mensagens;
        Tela t;
        t.f = new TFCdForne;
        t.f->show();
        t.Tecla(Qt::Key_F7);
        ASSERT_FALSE(FFiltroFo.isNull());
        TFFiltroFo* f = FFiltroFo;
        EXPECT_FALSE(f->GbRelatorio->isVisibleTo(f));
        if (c.numerica)
            f->RbNumerica->click();
        Escreve(f, "CodForInic", QString::fromLatin1(c.inicial));
        Escreve(f, "CodForFim", QString::fromLatin1(c.final));
        Escreve(f, "edCodLinha", QString::fromLatin1(c.linha));
        QTest::mouseClick(f->BtOk, Qt::LeftButton);
        EXPECT_EQ(Nomes(f), c.nomes);
        EXPECT_EQ(mensagens.Textos(), QStringList());
        t.f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(FFiltroFo.isNull()); // closed with the register
    }
}

TEST_F(SelecaoFornecedores, FinalMenorQueInicialEFornecedorInexistente)
{
    TGravadorMensagens mensagens;
    Tela t;
    t.f = new TFCdForne;
    t.f->show();
    t.Tecla(Qt::Key_F7);
    TFFiltroFo* f = FFiltroFo;
    f->RbNumerica->click();
    Escreve(f, "CodForInic", QStringLiteral("9"));
    QTest::keyClick(f->CodForInic, Qt::Key_Return);
    Escreve(f, "CodForInic", QStringLiteral("3"));
    QTest::keyClick(f->CodForInic, Qt::Key_Return);
    EXPECT_EQ(f->MostraFornec1->text(), QStringLiteral("CARLOS"));
    Escreve(f, "CodForFim", QStringLiteral("2"));
    QTest::keyClick(f->CodForFim, Qt::Key_Return);
    EXPECT_EQ(f->CodForFim->text(), QString());
    EXPECT_EQ(mensagens.Textos(), (QStringList{QStringLiteral("Fornecedor não encontrado!"),
                                               QStringLiteral("Fornecedor inicial não pode ser maior que fornecedor final!")}));
    t.f->close();
}

TEST_F(SelecaoFornecedores, ListagemTabuladaTerminaComOTotal)
{
    ListagemEmArquivo(QStringLiteral("FFiltroF")); // the settings keep eight letters of the name
    TGravadorMensagens mensagens;
    mensagens.aoAbrirDialogo = [](QDialog* d) {
        if (auto* tela = qobject_cast<TTelaImp*>(d)) {
            tela->BtImprimir->click();
            return;
        }
        auto* f = qobject_cast<TFFiltroFo*>(d);
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(f->GbRelatorio->isVisibleTo(f));
        Escreve(f, "CodForInic", QStringLiteral("B"));
        Escreve(f, "CodForFim", QStringLiteral("C"));
        QTest::mouseClick(f->BtOk, Qt::LeftButton);
        d->reject();
    };
    Tela t;
    t.f = new TFCdForne;
    t.f->show();
    t.Tecla(Qt::Key_F6);
    EXPECT_EQ(mensagens.dialogos, (QStringList{QStringLiteral("FFiltroFo"), QStringLiteral("TelaImp")}));
    const QString texto = QString::fromLatin1(Listagem());
    EXPECT_EQ(mensagens.Textos(), QStringList());
    EXPECT_TRUE(texto.contains(QStringLiteral("Total de registros ..: 3"))) << texto.toStdString();
    // Headings: "Codigo" (size 6) and two blanks, "Nome" (30) and 29, "Cidade"
    // (20) and 17: 8 + 33 + 23 columns, the page width.
    EXPECT_TRUE(texto.contains(QStringLiteral("Codigo  Nome") + QString(29, QLatin1Char(' ')) + QStringLiteral("Cidade")));
    EXPECT_TRUE(texto.contains(QString(64, QLatin1Char('-'))));
    EXPECT_FALSE(texto.contains(QString(65, QLatin1Char('-'))));
    EXPECT_TRUE(texto.contains(QStringLiteral("000002  BETA")));
    EXPECT_FALSE(texto.contains(QStringLiteral("DELTA")));
    t.f->close();
}

TEST_F(SelecaoFornecedores, ListagemCompletaEmPdf)
{
    // The second supplier has no type, city or document: nothing of the
    // first one shows in its band.
    Executa(QStringLiteral("insert into FORNECE (CODFORNEC, NOME) values ('000009', 'ZULU')"));
    TQuery q;
    q.SetConnection(RoDuduriv.get());
    q.SQL().SetText(QStringLiteral("select * from FORNECE where CODFORNEC in ('000001', '000009') order by CODFORNEC"));
    q.Open();
    TListaFornece lista(RoDuduriv.get());
    auto texto = [&lista, &q](double x, double y) {
        for (const auto& t : lista.Banda(q))
            if (t.x == x && t.y == y)
                return t.texto;
        return QStringLiteral("<nada>");
    };
    EXPECT_EQ(texto(360, 96), QStringLiteral("12.345.678/0001-95"));
    EXPECT_EQ(texto(432, 72), QStringLiteral("01310-100"));
    EXPECT_EQ(texto(536, 8), QStringLiteral("001 - ATACADO"));
    EXPECT_EQ(texto(176, 72), QStringLiteral("00001 - SAO PAULO"));
    EXPECT_EQ(texto(424, 24), QStringLiteral("Jurídica"));
    q.Next();
    for (auto [x, y] : {std::make_pair(536.0, 8.0), std::make_pair(176.0, 72.0), std::make_pair(360.0, 96.0),
                        std::make_pair(432.0, 72.0), std::make_pair(424.0, 24.0)})
        EXPECT_EQ(texto(x, y), QString()) << x << "," << y;

    // Through the screen, into a PDF file.
    const QString pdf = QDir(PastaTemporaria()).filePath(QStringLiteral("fornecedores.pdf"));
    TFFiltroFo::ArquivoPdfListaFornece() = pdf;
    TGravadorMensagens mensagens;
    mensagens.aoAbrirDialogo = [](QDialog* d) {
        auto* f = qobject_cast<TFFiltroFo*>(d);
        ASSERT_NE(f, nullptr);
        f->RbTotal->click();
        QTest::mouseClick(f->BtOk, Qt::LeftButton);
        d->reject();
    };
    Tela t;
    t.f = new TFCdForne;
    t.f->show();
    t.Clica("BtLista");
    TFFiltroFo::ArquivoPdfListaFornece().clear();
    QFile arquivo(pdf);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    EXPECT_TRUE(arquivo.readAll().startsWith("%PDF"));
    t.f->close();
}

} // namespace
