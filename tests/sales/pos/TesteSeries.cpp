// Serial numbers of sold items: the picker of free serials and the entry of
// one item's serials, driven as the user does against CONTSER.
#include "CadastroTeste.h"

#include "core/Mensagens.h"
#include "sales/pos/Series.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

namespace {

// Adds two products to CadastroTeste's data: 000300 with serial control and 000301 without. Each
// test gets a TGravadorMensagens, and reads its records and sets its dialog hook.
class Series : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        // 000300 is the only product with CONTROLESERIE 'S', so every serial added by Serial
        // belongs to it. 000301 leaves the column out and stands for a product without serial
        // control.
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, UNIDADESAIDA, ATIVO, GRADE, TIPOPROD, PRECO, "
                               "CONTROLESERIE) values ('000300', 'CELULAR', 'UN', 'S', 0, 'P', 900, 'S')"));
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, UNIDADESAIDA, ATIVO, GRADE, TIPOPROD, PRECO) "
                               "values ('000301', 'CAPA', 'UN', 'S', 0, 'P', 9)"));
    }
    // One serial in stock, entered on the day given.
    void Serial(const QString& numero, int dia, const QString& tipoReserva = QString(), const QString& docReserva = QString())
    {
        // The serial number doubles as the movement's DOCUMENTO, and the day sets how old the
        // serial is. A null reservation argument is bound as SQL null, not as an empty string, so
        // an unreserved serial has both reservation columns null.
        Executa(QStringLiteral("insert into CONTSER (CODEMPRESA, TIPOMOV, CODIGOAGENTE, DOCUMENTO, CODPROD, NUMSERIE, "
                               "MOVATUAL, DT_MOVIMENTO, TIPODOCRESERVA, DOCTORESERVA) values ('01', '01', 'F1', :P1, "
                               "'000300', :P2, 'S', :P3, :P4, :P5)"),
                {numero, numero, QDate(2026, 1, dia), tipoReserva.isNull() ? QVariant() : QVariant(tipoReserva),
                 docReserva.isNull() ? QVariant() : QVariant(docReserva)});
    }
    // Collects the message texts and the names of opened dialogs. Its aoAbrirDialogo hook runs
    // when a dialog opens, which is how a test answers a modal dialog.
    TGravadorMensagens m_msgs;
};

TEST_F(Series, AutomaticoMarcaOsMaisAntigos)
{
    // Entered out of order; one reserved for another document.
    Serial(QStringLiteral("S4"), 4);
    Serial(QStringLiteral("S2"), 2);
    Serial(QStringLiteral("S5"), 5);
    Serial(QStringLiteral("S1"), 1);
    Serial(QStringLiteral("S3"), 3);
    // S0 shares day 1 with S1, but it is reserved for document 00000099 while the pick is for
    // 00000100. So it must stay out: the grid shows 5 rows, not 6, and S0 is never marked.
    Serial(QStringLiteral("S0"), 1, QStringLiteral("51"), QStringLiteral("00000099"));
    m_msgs.aoAbrirDialogo = [](QDialog* d) {
        EXPECT_EQ(d->findChild<QTableWidget*>(QStringLiteral("Grid"))->rowCount(), 5);
        // Modo1 followed by BtProcessar marks the oldest serials by itself; BtOk then confirms the
        // marks.
        d->findChild<QRadioButton*>(QStringLiteral("Modo1"))->click();
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("BtProcessar")), Qt::LeftButton);
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("BtOk")), Qt::LeftButton);
    };
    QStringList escolhidos;
    // Asks for 3 serials of 000300 for document type 51, number 00000100. The free ones ordered by
    // day are S1 to S5, so S1, S2 and S3 come back in that order, although they were inserted out
    // of order.
    ASSERT_TRUE(TFReservaSeriais::FSelecionaSeriais(escolhidos, QStringLiteral("01"), QStringLiteral("51"),
                                                    QStringLiteral("00000100"), QStringLiteral("000300"), 3));
    EXPECT_EQ(escolhidos, (QStringList{QStringLiteral("S1"), QStringLiteral("S2"), QStringLiteral("S3")}));
}

// Each case must be refused with exactly one message and with no dialog opened. In the last case
// two serials are stocked and three are asked for, so the message quotes 2.
TEST_F(Series, SeletorRecusaSemMostrar)
{
    struct Caso {
        const char* nome;
        QString produto;
        int quantidade, seriais;
        QString mensagem;
    };
    const QList<Caso> casos{
        {"quantidade zero", QStringLiteral("000300"), 0, 0, QStringLiteral("Informe a quantidade de itens do produto!")},
        {"sem controle", QStringLiteral("000301"), 1, 0, QStringLiteral("Esse produto não possui controle de serie!")},
        {"nenhum livre", QStringLiteral("000300"), 1, 0,
         QStringLiteral("Não existe nenhum serial disponível para esse produto!")},
        {"poucos livres", QStringLiteral("000300"), 3, 2, QStringLiteral("Existe(m) apenas 2 serial(s) disponível(is)!")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // CONTSER is emptied in each case so that the serials of one case do not count in the
        // next. Then serials X1..Xn are added as free stock.
        Executa(QStringLiteral("delete from CONTSER"));
        for (int i = 1; i <= c.seriais; ++i)
            Serial(QStringLiteral("X%1").arg(i), i);
        m_msgs.registros.clear();
        m_msgs.dialogos.clear();
        QStringList escolhidos;
        EXPECT_FALSE(TFReservaSeriais::FSelecionaSeriais(escolhidos, QStringLiteral("01"), QStringLiteral("51"),
                                                         QStringLiteral("00000100"), c.produto, c.quantidade));
        EXPECT_EQ(m_msgs.Textos(), QStringList{c.mensagem});
        EXPECT_TRUE(m_msgs.dialogos.isEmpty());
    }
}

TEST_F(Series, SerialDigitadoReservadoParaOutroPedido)
{
    // A1 is reserved for document 00000099. A2 is reserved for 00000100, the document this entry
    // is for, so A2 is the only one that may be typed in.
    Serial(QStringLiteral("A1"), 1, QStringLiteral("51"), QStringLiteral("00000099"));
    Serial(QStringLiteral("A2"), 2, QStringLiteral("51"), QStringLiteral("00000100"));
    struct Caso {
        const char* serial;
        QStringList mensagens;
        bool aceito;
    };
    const QList<Caso> casos{
        {"A1", {QStringLiteral("O Serial A1 não está disponível para este Produto.")}, false},
        {"A2", {}, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.serial);
        m_msgs.registros.clear();
        TFInfSeries d;
        d.CodProd->setText(QStringLiteral("000300"));
        d.MostraProd->setText(QStringLiteral("CELULAR"));
        d.Quantidade->setText(QStringLiteral("1"));
        // Types the serial into the grid and presses Return, then closes with BtOk when the serial
        // should be accepted and with BtCancelar otherwise. c is captured by reference and stays
        // valid for the loop body.
        m_msgs.aoAbrirDialogo = [&c](QDialog* dlg) {
            auto* g = dlg->findChild<QTableWidget*>(QStringLiteral("Grid"));
            g->setFocus();
            QTest::keyClicks(g, QString::fromLatin1(c.serial));
            QTest::keyClick(g, Qt::Key_Return);
            QTest::mouseClick(dlg->findChild<QPushButton*>(QString::fromLatin1(c.aceito ? "BtOk" : "BtCancelar")),
                              Qt::LeftButton);
        };
        TColSerial vazia;
        // On acceptance a new collection holding the typed serial comes back; it is owned here and
        // deleted below. On refusal the collection passed in is handed back.
        TColSerial* r = d.FInformaSeries(&vazia, QStringLiteral("00000100"));
        EXPECT_EQ(m_msgs.Textos(), c.mensagens);
        if (c.aceito) {
            ASSERT_NE(r, &vazia);
            ASSERT_EQ(r->Count(), 1);
            EXPECT_EQ(r->GetItem(0)->GetNumSerie(), QStringLiteral("A2"));
            delete r;
        } else {
            EXPECT_EQ(r, &vazia);
        }
    }
}

} // namespace
