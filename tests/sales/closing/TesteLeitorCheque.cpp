// The cheque reader: the CMC-7 line and its check digits, the reader's
// configuration per bank and the capture, driven with the simulated reader.
#include "CadastroTeste.h"

#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/ui/Componentes.h"
#include "sales/closing/CapturaCheque.h"
#include "sales/closing/LeitorCheque.h"

#include <QLineEdit>
#include <QPushButton>

namespace {
// A line of 34 characters: groups of 8, 10 and 12 digits, each after a separator, and the line
// ends in ':'. The positions passed to Trecho below count from 1 at the first '<'.
const QString kLinha = QStringLiteral("<23712341<0180001235>200001234566:");
}

TEST(LinhaCMC7, CamposEDigitosVerificadores)
{
    const TLinhaCMC7 l(kLinha);
    EXPECT_TRUE(l.Valida());
    EXPECT_EQ(l.Banco(), QStringLiteral("0237"));
    EXPECT_EQ(l.Agencia(), QStringLiteral("01234"));
    EXPECT_EQ(l.Agencia(4), QStringLiteral("1234"));
    EXPECT_EQ(l.NumCheque(), QStringLiteral("000123"));
    // Trecho counts from 1: position 22 is the first digit of the third group. From 30 only the
    // five remaining characters come back, because the count is clipped at the end of the line.
    EXPECT_EQ(l.Trecho(22, 13), QStringLiteral("200001234566:"));
    EXPECT_EQ(l.Trecho(23, 10), QStringLiteral("0000123456"));
    EXPECT_EQ(l.Trecho(30, 10), QStringLiteral("4566:"));
    // The published rule on the three groups.
    EXPECT_EQ(TLinhaCMC7::FDigitoModulo10(QStringLiteral("2371234")), 2);
    // The expected digits agree with weights 2 and 1 taken from the right, summing the digits of
    // each product. 2371234 sums to 28 and gives 10 − 8 = 2, while 0180001245 sums to 20 and gives
    // 0, not 10.
    EXPECT_EQ(TLinhaCMC7::FDigitoModulo10(QStringLiteral("0180001235")), 1);
    EXPECT_EQ(TLinhaCMC7::FDigitoModulo10(QStringLiteral("0000123456")), 6);
    EXPECT_EQ(TLinhaCMC7::FDigitoModulo10(QStringLiteral("0180001245")), 0);
    // A non-digit makes the result -1 instead of a digit.
    EXPECT_EQ(TLinhaCMC7::FDigitoModulo10(QStringLiteral("01A")), -1);

    struct Caso {
        const char* nome;
        QString linha;
        bool valida;
    };
    QString trocada = kLinha;
    // This turns the second group into 0180001245, the string checked above with digit 0, so the
    // line no longer matches its own check digit.
    trocada[18] = QLatin1Char('4'); // position 19: DV2 becomes 0
    QString separadores = kLinha;
    // Indices 0 and 9 are the first two separators; with Ç in both the line still validates.
    separadores[0] = QChar(0x00C7);
    separadores[9] = QChar(0x00C7);
    // Index 25 lies inside the third group. Index 32 holds the 6 that FDigitoModulo10 returns for
    // 0000123456, so a 7 there breaks the account's check.
    const Caso casos[] = {
        {"linha lida", kLinha, true},
        {"posição 19 trocada", trocada, false},
        {"separadores de outro teclado", separadores, true},
        {"33 caracteres", kLinha.left(33), false},
        {"letra no lugar de dígito", QString(kLinha).replace(25, 1, QLatin1Char('X')), false},
        {"dígito da conta errado", QString(kLinha).replace(32, 1, QLatin1Char('7')), false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(TLinhaCMC7(c.linha).Valida(), c.valida);
    }
}

class LeitorCheque : public CadastroTeste
{
protected:
    // Every test here runs on movement date 25/01/2011, with bank 0237 registered as BRADESCO and
    // the simulated reader installed, so PassaCheque feeds the dialogs under test.
    void SetUp() override
    {
        CadastroTeste::SetUp();
        LoginContext().DataMovimento = QStringLiteral("25/01/2011");
        Executa(QStringLiteral("insert into BANCOS (CODBANCO, NOMEBANCO) values ('0237', 'BRADESCO')"));
        DefineLeitorCheque(&m_leitor);
    }
    void TearDown() override
    {
        // The reader is uninstalled before the base teardown, so no registered pointer to m_leitor
        // outlives the fixture.
        DefineLeitorCheque(nullptr);
        CadastroTeste::TearDown();
    }
    TLeitorChequeSimulado m_leitor;
    // Collects the messages shown for Textos, answers questions from respostas and hands each
    // dialog opened to aoAbrirDialogo.
    TGravadorMensagens m_msgs;
};

TEST_F(LeitorCheque, ConfiguraAContaDoBanco)
{
    QString proposta, ajustada, nome;
    // Runs while the dialog is open: the cheque is passed inside it, so the fields read here are
    // what the dialog filled from the line.
    m_msgs.aoAbrirDialogo = [&](QDialog* d) {
        auto* c = qobject_cast<TConfgLeitora*>(d);
        ASSERT_TRUE(c);
        m_leitor.PassaCheque(kLinha);
        proposta = c->Conta->text();
        nome = c->MostraBanco->text();
        EXPECT_EQ(c->CodAgen->text(), QStringLiteral("1234"));
        // One click on the left minus and two on the right trim the 13 proposed characters to the
        // 10 digits of the account.
        QTest::mouseClick(c->BtMenosE, Qt::LeftButton);
        QTest::mouseClick(c->BtMenosD, Qt::LeftButton);
        QTest::mouseClick(c->BtMenosD, Qt::LeftButton);
        ajustada = c->Conta->text();
        QTest::mouseClick(c->BtOk, Qt::LeftButton);
        // Cleared for the next bank.
        EXPECT_TRUE(c->CodBarra->text().isEmpty());
        // A button without a line asks for the cheque.
        QTest::mouseClick(c->BtMaisD, Qt::LeftButton);
    };
    TConfgLeitora d;
    ExecutaDialogo(&d);
    EXPECT_EQ(proposta, QStringLiteral("200001234566:"));
    EXPECT_EQ(nome, QStringLiteral("BRADESCO"));
    EXPECT_EQ(ajustada, QStringLiteral("0000123456"));
    // The stored start of 23 and width of 10 are the Trecho(23, 10) that gave 0000123456 above.
    EXPECT_EQ(Valor(QStringLiteral("select BANCO || '/' || NUMDIGCONTA || '/' || INICIOCONTA from CONFLEITOR")).toString(),
              QStringLiteral("0237/10/23"));
    // Only the request to pass the cheque is recorded; OK on a valid line shows no message.
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Favor passar o cheque no leitor para iniciar a configuração.")});
}

TEST_F(LeitorCheque, CapturaDoCheque)
{
    // The bank is configured with the same start and width, so capture can cut the account out of
    // the line.
    Executa(QStringLiteral("insert into CONFLEITOR (BANCO, NUMDIGCONTA, INICIOCONTA) values ('0237', 10, 23)"));
    struct Caso {
        const char* nome;
        QString linha;
        bool capturado;
        QStringList mensagens;
    };
    QString trocada = kLinha;
    trocada[18] = QLatin1Char('4');
    // The cases share the database, and the PRETERC row is inserted just before the last one, so
    // the first reading of the same line is not yet a duplicate.
    const Caso casos[] = {
        {"cheque lido", kLinha, true, {}},
        {"linha com dígito errado", trocada, false,
         {QStringLiteral("A leitora não enviou os dados corretos do cheque. Favor passar novamente o cheque para que o sistema "
                         "possa continuar a operação.")}},
        {"cheque já recebido", kLinha, false,
         {QStringLiteral("Atenção!!! Este cheque já está cadastrado para a empresa 01.")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        if (QString::fromLatin1(c.nome) == QLatin1String("cheque já recebido"))
            Executa(QStringLiteral("insert into PRETERC (CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMCHEQUE, CODCLIENTE, "
                                   "VLRCHEQUE) values ('01', '0237', '01234', '0000123456', '000123', '00000000', 10)"));
        m_msgs.registros.clear();
        QString banco, agencia, numero, conta, linhaDepois;
        m_msgs.aoAbrirDialogo = [&](QDialog* d) {
            auto* f = qobject_cast<TFCapturaChRec*>(d);
            ASSERT_TRUE(f);
            // The value stays disabled until a valid line has been read.
            EXPECT_FALSE(f->VlrCheque->isEnabled());
            m_leitor.PassaCheque(c.linha);
            banco = f->CodBanco->text();
            agencia = f->CodAgen->text();
            numero = f->NumCheque->text();
            conta = f->Conta->text();
            // A refused line leaves the bar code empty, and the rest of the dialog is not driven.
            if (f->CodBarra->text().isEmpty())
                return; // refused and cleared
            EXPECT_TRUE(f->edtCnpjCpf->hasFocus());
            // The entry date is typed later than the emission, which is expected to equal the
            // movement date set in SetUp.
            f->Dt_Entrada->setText(QStringLiteral("24/02/2011"));
            f->VlrCheque->setFocus();
            f->VlrCheque->selectAll();
            QTest::keyClicks(f->VlrCheque, QStringLiteral("50"));
            QTest::mouseClick(f->BtOk, Qt::LeftButton);
            linhaDepois = f->CodBarra->text();
        };
        TChequeCapturado ch;
        EXPECT_EQ(TFCapturaChRec::FCaptura(ch), c.capturado);
        EXPECT_EQ(m_msgs.Textos(), c.mensagens);
        if (c.capturado) {
            EXPECT_EQ(banco, QStringLiteral("0237"));
            EXPECT_EQ(agencia, QStringLiteral("01234"));
            EXPECT_EQ(numero, QStringLiteral("000123"));
            EXPECT_EQ(conta, QStringLiteral("0000123456"));
            EXPECT_EQ(ch.Conta, QStringLiteral("0000123456"));
            EXPECT_EQ(ch.NomeBanco, QStringLiteral("BRADESCO"));
            EXPECT_EQ(ch.Dt_Emissao, QStringLiteral("25/01/2011"));
            EXPECT_EQ(ch.Dt_Entrada, QStringLiteral("24/02/2011"));
            // The value is compared in cents: the 50 typed becomes 5000.
            EXPECT_EQ(qRound64(ch.Valor * 100), 5000);
            EXPECT_EQ(ch.Linha, kLinha);
        } else {
            // A failed capture leaves the cheque's bank empty.
            EXPECT_TRUE(ch.Banco.isEmpty());
        }
    }
}

TEST_F(LeitorCheque, BancoSemConfiguracao)
{
    struct Caso {
        bool configurar;
        bool abriuConfiguracao;
    };
    // Without a CONFLEITOR row, bank 0237 is unknown to the reader. Each case answers the question
    // once, first no and then yes.
    for (const Caso& c : {Caso{false, false}, Caso{true, true}}) {
        SCOPED_TRACE(c.configurar);
        m_msgs.registros.clear();
        m_msgs.respostas = {c.configurar};
        bool configuracao = false;
        QString conta = QStringLiteral("?");
        bool habilitado = false;
        m_msgs.aoAbrirDialogo = [&](QDialog* d) {
            if (qobject_cast<TConfgLeitora*>(d)) {
                configuracao = true;
                return;
            }
            auto* f = qobject_cast<TFCapturaChRec*>(d);
            ASSERT_TRUE(f);
            m_leitor.PassaCheque(kLinha);
            conta = f->Conta->text();
            habilitado = f->VlrCheque->isEnabled();
        };
        TChequeCapturado ch;
        // Capture fails either way: yes opens the configuration dialog, and the account stays
        // empty.
        EXPECT_FALSE(TFCapturaChRec::FCaptura(ch));
        EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Atenção! O Banco 0237 não está configurado para a leitora. "
                                                              "Deseja configurar agora?")});
        EXPECT_EQ(configuracao, c.abriuConfiguracao);
        EXPECT_TRUE(conta.isEmpty());
        // The value field is left enabled only when the offer to configure is declined.
        EXPECT_EQ(habilitado, !c.configurar);
    }
}
