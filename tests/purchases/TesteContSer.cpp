// Serial numbers of an entered item, driven with keys against a fake of the
// entry screen: numbering, Insert and Delete with the item quantity, the
// stock checks (the serial's own entry passes) and Cancelar keeping the
// buffer as it was.
#include "CadastroTeste.h"
#include "TelaTeste.h"

#include "core/Mensagens.h"
#include "purchases/dialogs/ContSer.h"
#include "purchases/dialogs/TrocaSerEntProd.h"

#include <QTableWidget>
#include <QTest>

namespace {

// Fake of the entry screen that the serials dialogs are opened with. It answers fixed supplier,
// invoice, product and price figures. Qtde is the one value that moves: SetQuantidade stores what
// Insert and Delete set, so a test can read the item quantity the dialog left behind.
struct TTelaSeries : IEntProdTela {
    // Starts at 3, so a dialog opened on an empty buffer shows three empty serial rows. Tests that
    // need another row count set it before calling Abre.
    double Qtde = 3;
    double TotalNf() const override { return 0; }
    double DescBoleta() const override { return 0; }
    QString DtEmissao() const override { return {}; }
    QString DtEntrada() const override { return {}; }
    QString CodFornec() const override { return QStringLiteral("000012"); }
    QString NumeroNf() const override { return QStringLiteral("4711"); }
    QString NumOrd() const override { return {}; }
    QString GerarPagarDtEntrada() const override { return {}; }
    void PCamposLimpa(const QString&) override {}
    void Show() override {}
    void PAposParcelasFrete(bool) override {}
    QString CodProd() const override { return QStringLiteral("000123"); }
    QString MostraProduto() const override { return QStringLiteral("CELULAR"); }
    // Carries five decimals. Buffer prints the cost with four, so the 12.3457 expected on every
    // serial is this price rounded by the helper, not by the dialog.
    double PrecoNf() const override { return 12.34567; }
    double Quantidade() const override { return Qtde; }
    void SetQuantidade(double q) override { Qtde = q; }
    QString NomeFornecedor() const override { return QStringLiteral("ATACADO SP"); }
};

class ContSer : public CadastroTeste
{
protected:
    // Runs before every test: the movement date, and PARAFAT.TAMANHOSERIAL set to 10 ahead of any
    // dialog that reads it.
    void SetUp() override
    {
        CadastroTeste::SetUp();
        LoginContext().DataMovimento = QStringLiteral("05/03/2026");
        Executa(QStringLiteral("update PARAFAT set TAMANHOSERIAL = 10"));
    }
    // Opens TFContSer modally through FMostra with the fake screen and the shared state. The
    // recorder's hook fires once the dialog is up, casts it and hands it to acao, so every key
    // press of a test happens inside the modal run. If the cast fails, ASSERT_NE only leaves the
    // lambda, and acao is skipped. The bool returned is FMostra's answer: true after an accepted
    // Ok, false after Sair or Escape.
    bool Abre(const std::function<void(TTelaTeste<TFContSer>&)>& acao)
    {
        m_msgs.aoAbrirDialogo = [&](QDialog* d) {
            TTelaTeste<TFContSer> t;
            t.f = qobject_cast<TFContSer*>(d);
            ASSERT_NE(t.f, nullptr);
            acao(t);
        };
        return TFContSer::FMostra(m_tela, m_estado, ZeZidivud.get());
    }
    // Text of column 0 for every grid row. Each row must hold an item, because item(l, 0) is used
    // without a check.
    static QStringList Linhas(TTelaTeste<TFContSer>& t)
    {
        QStringList r;
        for (int l = 0; l < t.f->SgItens->rowCount(); ++l)
            r << t.f->SgItens->item(l, 0)->text();
        return r;
    }
    // Fills the start and end numbers and presses the numbering button, as the user would. An
    // empty end is passed through as typed.
    static void Numera(TTelaTeste<TFContSer>& t, const char* ini, const char* fim)
    {
        t.Preenche("EdtNumIni", QString::fromLatin1(ini));
        t.Preenche("EdtNumFim", QString::fromLatin1(fim));
        t.Clica("BtNumSerie");
    }
    // Flattens the state's serial buffer into "serial type document agent cost" entries joined by
    // '|', with the cost at four decimals. One string comparison then checks everything Ok wrote
    // back.
    QString Buffer() const
    {
        QStringList r;
        for (const TSerieEntrada& s : m_estado.kbmContSer)
            r << s.NumSerie + QLatin1Char(' ') + s.TipoMov + QLatin1Char(' ') + s.Documento + QLatin1Char(' ') +
                     s.CodigoAgente + QLatin1Char(' ') + QString::number(s.PrecoCusto, 'f', 4);
        return r.join(QLatin1Char('|'));
    }
    // Inserts a CONTSER row for product 000123 and supplier 000012, marked as the current movement
    // (MOVATUAL 'S'). The branch, movement type, document and serial come from the caller. This is
    // how a test places a serial already entered by this invoice, by another invoice, in another
    // branch or sold.
    void Contser(const char* empresa, const char* tipo, const char* doc, const char* serie)
    {
        Executa(QStringLiteral("insert into CONTSER (CODEMPRESA, TIPOMOV, CODIGOAGENTE, DOCUMENTO, CODPROD, NUMSERIE, "
                               "MOVATUAL, ULTIMOMOV, SEQUENCIA) values (:P1, :P2, '000012', :P3, '000123', :P4, 'S', 1, "
                               "1)"),
                {QString::fromLatin1(empresa), QString::fromLatin1(tipo), QString::fromLatin1(doc),
                 QString::fromLatin1(serie)});
    }
    // m_tela holds the quantity that Insert and Delete change. m_estado holds the serial buffer:
    // Ok writes it, Cancelar leaves it alone. m_msgs records the messages and answers the dialogs.
    TTelaSeries m_tela;
    TEstadoEntProd m_estado;
    TGravadorMensagens m_msgs;
};

TEST_F(ContSer, NumeracaoInsertOkEReaberturaDoItemGravado)
{
    const bool confirmado = Abre([&](TTelaTeste<TFContSer>& t) {
        // One empty row per unit of the fake's starting quantity of 3.
        EXPECT_EQ(Linhas(t), (QStringList{"", "", ""}));
        // An empty end is the number of rows: "0098" to "3".
        Numera(t, "0098", "");
        // The refusal is recorded instead of shown. The list is cleared so the next checks start
        // from nothing.
        EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Número inicial maior que número final!")});
        m_msgs.registros.clear();
        EXPECT_EQ(t.Campo("NomeFornecedor")->text(), QStringLiteral("ATACADO SP"));
        // Only three rows exist, so numbering from 7 fills 07, 08 and 09 and stops before reaching
        // 12. The test expects the numbering button to be off afterwards.
        Numera(t, "7", "12");
        EXPECT_EQ(Linhas(t), (QStringList{"07", "08", "09"}));
        EXPECT_FALSE(t.Bt("BtNumSerie")->isEnabled());
        // Insert on the filled last row: a new row and one more unit.
        t.f->SgItens->setFocus();
        t.f->SgItens->setCurrentCell(2, 0);
        t.Tecla(Qt::Key_Insert);
        EXPECT_EQ(t.f->SgItens->rowCount(), 4);
        // The new row reached the screen through SetQuantidade: 3 units plus 1.
        EXPECT_EQ(m_tela.Qtde, 4);
        // Insert again on the empty last row does nothing.
        t.Tecla(Qt::Key_Insert);
        EXPECT_EQ(t.f->SgItens->rowCount(), 4);
        // Ok with the empty row refused.
        t.Clica("BtOk");
        EXPECT_EQ(m_msgs.Textos(),
                  QStringList{QStringLiteral("Preencha todos os seriais antes de fechar o formulário.")});
        // The refused Ok moves the cursor to the empty row, row 3.
        EXPECT_EQ(t.f->SgItens->currentRow(), 3);
        // Typed: only digits and lower-case letters are taken.
        t.f->SgItens->setFocus();
        for (QChar c : QStringLiteral("a-B1"))
            t.Digita(QString(c));
        t.Enter();
        // '-' and 'B' are dropped as they are typed, so the cell keeps "a1".
        EXPECT_EQ(t.f->SgItens->item(3, 0)->text(), QStringLiteral("a1"));
        m_msgs.registros.clear();
        t.Clica("BtOk");
    });
    // Ok confirmed. The buffer holds the four serials in row order, each as entry type 01 of
    // invoice 4711 from agent 000012, at the screen's price.
    EXPECT_TRUE(confirmado);
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Buffer(), QStringLiteral("07 01 4711 000012 12.3457|08 01 4711 000012 12.3457|09 01 4711 000012 "
                                       "12.3457|a1 01 4711 000012 12.3457"));

    // The item saved: its serials' current movement is this invoice's own
    // entry, and Ok on reopening passes.
    for (const char* s : {"07", "08", "09", "a1"})
        Contser("01", "01", "4711", s);
    // Messages of the first opening are cleared, so that only the reopening is checked.
    m_msgs.registros.clear();
    // The reopened dialog reads the four serials back from m_estado. The stock check passes
    // because each CONTSER row is this same invoice's own entry.
    EXPECT_TRUE(Abre([&](TTelaTeste<TFContSer>& t) {
        EXPECT_EQ(Linhas(t), (QStringList{"07", "08", "09", "a1"}));
        t.Clica("BtOk");
    }));
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
}

TEST_F(ContSer, SeriesJaNoEstoqueEmOutraFilialOuVendidas)
{
    // Each case plants serial 07 in one situation and gives the text Ok must show. An empty text
    // means Ok passes.
    const struct {
        const char* nome;
        const char* empresa;
        const char* tipo;
        const char* documento;
        QString mensagem;
    } casos[] = {
        {"entrada de outra nota", "01", "01", "4700", QStringLiteral("A série: 07 do produto: 000123 já consta no "
                                                                      "estoque.")},
        {"em estoque em outra filial", "02", "01", "4700", QStringLiteral("A série: 07 do produto: 000123 já consta "
                                                                           "na filial: 02.")},
        {"ja saiu", "01", "51", "9000", QStringLiteral("A série: 07 do produto: 000123 já saiu do estoque.")},
        {"tipo 50 passa", "01", "50", "9000", QString()},
    };
    // Each case starts from an empty CONTSER holding one row for 07, an empty buffer and one unit.
    // The dialog then has a single row, numbered 07 to 07.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Executa(QStringLiteral("delete from CONTSER"));
        Contser(c.empresa, c.tipo, c.documento, "07");
        m_estado.kbmContSer.clear();
        m_msgs.registros.clear();
        m_tela.Qtde = 1;
        const bool confirmado = Abre([&](TTelaTeste<TFContSer>& t) {
            Numera(t, "07", "07");
            t.Clica("BtOk");
            // A refused Ok leaves the dialog open. Sair then closes it, which makes FMostra answer
            // false.
            if (t.f->isVisible())
                t.Clica("BtSair");
        });
        // Only the type 50 row lets Ok through. An entry of another invoice (in this branch or in
        // branch 02) and a type 51 exit each refuse with their own text.
        EXPECT_EQ(confirmado, c.mensagem.isEmpty());
        EXPECT_EQ(m_msgs.Textos(), c.mensagem.isEmpty() ? QStringList() : QStringList{c.mensagem});
    }
}

TEST_F(ContSer, DeleteECancelarDeixamOBufferComoEstava)
{
    // Two units for the two serials pushed into the buffer below. s2 is the blocked one.
    m_tela.Qtde = 2;
    for (const char* s : {"s1", "s2"}) {
        TSerieEntrada e;
        e.NumSerie = QString::fromLatin1(s);
        e.CodProd = QStringLiteral("000123");
        e.Bloqueado = e.NumSerie == QLatin1String("s2");
        m_estado.kbmContSer << e;
    }
    // One Yes is queued for any question the deletions raise. The blocked row's refusal is a
    // message, not a question.
    m_msgs.respostas = {true};
    const bool confirmado = Abre([&](TTelaTeste<TFContSer>& t) {
        EXPECT_EQ(Linhas(t), (QStringList{"s1", "s2"}));
        t.f->SgItens->setFocus();
        t.f->SgItens->setCurrentCell(1, 0);
        t.Tecla(Qt::Key_Delete);
        EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Este serial não pode ser deletado!")});
        t.f->SgItens->setCurrentCell(0, 0);
        t.Tecla(Qt::Key_Delete);
        EXPECT_EQ(Linhas(t), QStringList{"s2"});
        // The row removal lowers the screen quantity at once, from 2 to 1, while the buffer itself
        // waits for Ok.
        EXPECT_EQ(m_tela.Qtde, 1);
        // The buffer is untouched until Ok.
        EXPECT_EQ(m_estado.kbmContSer.size(), 2);
        // Escape leaves without Ok. FMostra answers false, and both buffer entries, s1 first, are
        // still there.
        t.Tecla(Qt::Key_Escape);
    });
    EXPECT_FALSE(confirmado);
    EXPECT_EQ(m_estado.kbmContSer.size(), 2);
    EXPECT_EQ(m_estado.kbmContSer.value(0).NumSerie, QStringLiteral("s1"));
}

// Moving off a row with the arrow keys checks its serial as Enter does; a
// blocked serial cannot be opened for editing, and the user is told so.
TEST_F(ContSer, SetasConferemASerieESerialBloqueadoNaoEAlterado)
{
    // Three units, but only one buffer entry (the blocked s9), so rows 1 and 2 start empty.
    m_tela.Qtde = 3;
    TSerieEntrada bloqueada;
    bloqueada.NumSerie = QStringLiteral("s9");
    bloqueada.CodProd = QStringLiteral("000123");
    bloqueada.Bloqueado = true;
    m_estado.kbmContSer << bloqueada;
    Abre([&](TTelaTeste<TFContSer>& t) {
        EXPECT_EQ(Linhas(t), (QStringList{"s9", "", ""}));
        t.f->SgItens->setFocus();
        t.f->SgItens->setCurrentCell(0, 0);
        // F2 and a typed letter both try to open the blocked cell for editing. Each gives the same
        // information-type message, and the text stays s9.
        for (int tecla : {int(Qt::Key_F2), int(Qt::Key_X)}) {
            m_msgs.registros.clear();
            t.Tecla(tecla);
            EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Este serial não pode ser alterado!")});
            EXPECT_EQ(m_msgs.registros.value(0).tipo, TTipoMensagem::Informacao);
        }
        EXPECT_EQ(t.f->SgItens->item(0, 0)->text(), QStringLiteral("s9"));
        m_msgs.registros.clear();
        t.f->SgItens->setCurrentCell(1, 0);
        const auto digita = [&t](const char* serie) {
            for (QChar c : QString::fromLatin1(serie))
                t.Digita(QString(c));
        };
        digita("07");
        // Leaving row 1 downwards checks and accepts 07, and the cursor moves to row 2.
        t.Tecla(Qt::Key_Down);
        EXPECT_EQ(t.f->SgItens->currentRow(), 2);
        digita("07");
        // The same 07 typed on row 2 and left upwards is refused as a duplicate of this product.
        // The cursor stays on row 2, and the typed text is not kept.
        t.Tecla(Qt::Key_Up);
        EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral(
                                       "Este nº de série já existe na lista para o produto \"000123\".")});
        EXPECT_EQ(Linhas(t), (QStringList{"s9", "07", ""}));
        EXPECT_EQ(t.f->SgItens->currentRow(), 2);
        t.Clica("BtSair");
    });
}

} // namespace

namespace {

TEST_F(ContSer, TrocaDeSerieNoBufferDoItem)
{
    // Buffer 07, 08 and the blocked BL. In CONTSER, 55 is another invoice's entry still in stock
    // and 66 is an exit of type 51.
    for (const char* s : {"07", "08", "BL"}) {
        TSerieEntrada e;
        e.NumSerie = QString::fromLatin1(s);
        e.CodProd = QStringLiteral("000123");
        e.Bloqueado = e.NumSerie == QLatin1String("BL");
        m_estado.kbmContSer << e;
    }
    Contser("01", "01", "4700", "55");
    Contser("01", "51", "9000", "66");
    // Each case gives the origin and destination typed, the message expected (empty when the
    // exchange is made) and the buffer afterwards.
    const struct {
        const char* nome;
        const char* origem;
        const char* destino;
        QString mensagem;
        const char* resultado;
    } casos[] = {
        {"duplicada no item", "08", "07", QStringLiteral("O nº de série 07 já foi informado!"), "07 08 BL"},
        {"nao encontrada", "8", "99", QStringLiteral("Nº Série não encontrado para esta nota!"), "07 08 BL"},
        {"bloqueada", "BL", "99", QStringLiteral("Este serial não pode ser alterado!"), "07 08 BL"},
        {"em estoque", "08", "55", QStringLiteral("Já há um número de série idêntico em estoque."), "07 08 BL"},
        {"destino em branco", "08", "", QStringLiteral("Nº Série de destino não pode ficar em branco!"), "07 08 BL"},
        // An exit is not in stock any more.
        {"destino vendido", "08", "66", QString(), "07 66 BL"},
        {"trocada", "66", "99", QString(), "07 99 BL"},
    };
    // The cases run in order on the same buffer. The refused ones leave it as it was; then 08
    // becomes 66, and the last case changes that 66 to 99. Reordering the cases would break the
    // expectations.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        m_msgs.registros.clear();
        m_msgs.aoAbrirDialogo = [&](QDialog* d) {
            TTelaTeste<TFTrocaSerieEntProd> t;
            t.f = qobject_cast<TFTrocaSerieEntProd*>(d);
            ASSERT_NE(t.f, nullptr);
            // The exchange dialog shows the invoice number taken from the fake screen.
            EXPECT_EQ(t.Campo("NumeroNf")->text(), QStringLiteral("4711"));
            t.Preenche(QString::fromLatin1(c.origem));
            t.Preenche("SerieDestino", QString::fromLatin1(c.destino));
            t.Clica("BtOkItens");
        };
        // FMostra answers true only when the exchange was made, which is when no message was
        // shown.
        const bool trocou = TFTrocaSerieEntProd::FMostra(m_tela, m_estado, ZeZidivud.get());
        EXPECT_EQ(trocou, c.mensagem.isEmpty());
        // value(0) gives an empty text when nothing was recorded, which matches the empty message
        // of the accepted cases.
        EXPECT_EQ(m_msgs.Textos().value(0), c.mensagem);
        QStringList series;
        for (const TSerieEntrada& s : m_estado.kbmContSer)
            series << s.NumSerie;
        EXPECT_EQ(series.join(QLatin1Char(' ')), QString::fromLatin1(c.resultado));
    }
}

} // namespace
