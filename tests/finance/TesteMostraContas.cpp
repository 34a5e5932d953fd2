// The account picker as the accounting-entry check opens it: the side's
// filter and order, the branch's accounts, the choice by Enter, by click and
// the empty list.
#include "CadastroTeste.h"

#include "core/ContasLancamento.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/DataSet.h"
#include "core/db/QueryBdeDbExpress.h"
#include "finance/MostraContas.h"

#include <QTableWidget>
#include <QTest>

class MostraContas : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        // DefineEscolhaContaPadrao hands back the chooser it replaces. That chooser is kept in
        // m_anterior so that TearDown can put it back, and later fixtures then see their own
        // chooser rather than the picker.
        m_anterior = DefineEscolhaContaPadrao({});
        PInstalaEscolhaConta();
        // Branch 01 has two analytic accounts that can take a debit (posting D and I), one
        // synthetic account and one credit account. Branch 02 has one debit account and one credit
        // account. The list expectations in the tests below follow from these rows.
        const char* contas[][7] = {
            // reduced, branch, analytic, description, analytic/synthetic, posting nature, balance nature
            {"10", "01", "1.1.01", "CAIXA", "A", "D", "D"},
            {"11", "01", "1.1.02", "BANCO", "A", "I", "D"},
            {"12", "01", "1.1", "DISPONIVEL", "S", "D", "D"},
            {"20", "01", "2.1.01", "FORNECEDORES", "A", "C", "C"},
            {"21", "02", "1.1.01", "CAIXA FILIAL", "A", "D", "D"},
            {"22", "02", "2.1.01", "ALUGUEIS", "A", "C", "C"},
        };
        // The reduced code goes in as an integer because the tests compare it with the int that
        // Confere returns. GRAU is fixed at 3 for every row.
        for (const auto& c : contas)
            Executa(QStringLiteral("insert into CONTACT (CONTAREDU, CODEMPRESA, CONTAANAL, DESCRICAO, ANALSINT, "
                                   "NATLANCAMENTOS, NATSALDO, GRAU) values (:P1, :P2, :P3, :P4, :P5, :P6, :P7, 3)"),
                    {QString::fromLatin1(c[0]).toInt(), QString::fromLatin1(c[1]), QString::fromLatin1(c[2]),
                     QString::fromLatin1(c[3]), QString::fromLatin1(c[4]), QString::fromLatin1(c[5]),
                     QString::fromLatin1(c[6])});
    }
    void TearDown() override
    {
        DefineEscolhaContaPadrao(m_anterior);
        CadastroTeste::TearDown();
    }
    // Returns the text of one column, top row first. This is the order the picker shows.
    static QStringList Coluna(QTableWidget* g, int coluna)
    {
        QStringList r;
        for (int i = 0; i < g->rowCount(); ++i)
            r << g->item(i, coluna)->text();
        return r;
    }
    // Both accounts missing: the check asks the debit, then the credit one.
    bool Confere(const QString& empresa, int& credito, int& debito)
    {
        // A one-row table whose CREDITO and DEBITO fields both hold "NENHUMA".
        // FConfereContasLancamento reads them as both accounts missing.
        TMemTable cfg;
        cfg.AddField(QStringLiteral("CREDITO"), TFieldType::String, 20);
        cfg.AddField(QStringLiteral("DEBITO"), TFieldType::String, 20);
        cfg.Open();
        cfg.Append();
        cfg.FieldByName(QStringLiteral("CREDITO")).SetAsString(QStringLiteral("NENHUMA"));
        cfg.FieldByName(QStringLiteral("DEBITO")).SetAsString(QStringLiteral("NENHUMA"));
        cfg.Post();
        TQueryBdeDbExpress q(ZeZidivud.get());
        // The reduced codes of the chosen accounts come back through credito and debito. The
        // return value says whether the check was satisfied.
        return FConfereContasLancamento(cfg, q, {}, empresa, true, true, credito, debito);
    }
    TEscolheConta m_anterior;
};

TEST_F(MostraContas, LadoDoLancamentoFiltraOrdenaEEscolhe)
{
    // With accounts per branch on, only the rows whose CODEMPRESA matches the company passed to
    // Confere may appear.
    LoginContext().ContasPorFilial = true;
    TGravadorMensagens mensagens;
    QStringList titulos;
    QList<QStringList> listas;
    // Called for each dialog the check opens. It records the title and the description column,
    // then makes a choice.
    mensagens.aoAbrirDialogo = [&](QDialog* d) {
        auto* m = qobject_cast<TFMostraContas*>(d);
        titulos << m->windowTitle();
        listas << Coluna(m->GridContas, 2);
        if (listas.size() == 1) {
            // The debit side: Enter on the second row.
            QTest::keyClick(m->GridContas, Qt::Key_Down);
            QTest::keyClick(m->GridContas, Qt::Key_Return);
        } else {
            // The credit side: the second row and Ok.
            QTest::keyClick(m->GridContas, Qt::Key_Down);
            QTest::mouseClick(m->BtOk, Qt::LeftButton);
        }
    };
    int credito = 0, debito = 0;
    EXPECT_TRUE(Confere(QStringLiteral("01"), credito, debito));
    EXPECT_EQ(titulos, (QStringList{QStringLiteral("Mostra Contas Débito"), QStringLiteral("Mostra Contas Crédito")}));
    // Debit: analytic accounts posting "D" or "I" of the branch, by analytic code;
    // credit: "C" or "I" by description.
    ASSERT_EQ(listas.size(), 2);
    // CAIXA comes before BANCO because 1.1.01 < 1.1.02. DISPONIVEL is synthetic and FORNECEDORES
    // posts only credit, so neither appears.
    EXPECT_EQ(listas.at(0), (QStringList{QStringLiteral("CAIXA"), QStringLiteral("BANCO")}));
    // BANCO sorts before FORNECEDORES by description. CAIXA posts only debit and is left out.
    EXPECT_EQ(listas.at(1), (QStringList{QStringLiteral("BANCO"), QStringLiteral("FORNECEDORES")}));
    EXPECT_EQ(debito, 11);
    EXPECT_EQ(credito, 20);
}

TEST_F(MostraContas, ListaVaziaOuEscapeDesistem)
{
    LoginContext().ContasPorFilial = true;
    {
        TGravadorMensagens mensagens;
        // Every branch-02 account now posts credit only, so there is no debit account to offer.
        // The picker never opens, and the messages show the check stops at the debit side.
        Executa(QStringLiteral("update CONTACT set NATLANCAMENTOS = 'C' where CODEMPRESA = '02'"));
        int credito = 0, debito = 0;
        EXPECT_FALSE(Confere(QStringLiteral("02"), credito, debito));
        EXPECT_EQ(mensagens.Textos(),
                  (QStringList{QStringLiteral("Favor informar a conta contábil de débito para este lançamento."),
                               QStringLiteral("Não localizou nenhuma Conta de Débito na Empresa atual !")}));
        EXPECT_EQ(debito, 0);
    }
    {
        TGravadorMensagens mensagens;
        // Escape closes the picker with no choice, so the check fails and debito stays 0.
        mensagens.aoAbrirDialogo = [](QDialog* d) {
            QTest::keyClick(qobject_cast<TFMostraContas*>(d)->GridContas, Qt::Key_Escape);
        };
        int credito = 0, debito = 0;
        EXPECT_FALSE(Confere(QStringLiteral("01"), credito, debito));
        EXPECT_EQ(debito, 0);
    }
}

TEST_F(MostraContas, PlanoUnicoOrdenaDescricaoPorEmpresaENomeiaNaturezas)
{
    // With a single chart, every branch's accounts are listed, including the branch-00 row added
    // below.
    LoginContext().ContasPorFilial = false;
    Executa(QStringLiteral("insert into CONTACT (CONTAREDU, CODEMPRESA, CONTAANAL, DESCRICAO, ANALSINT, "
                           "NATLANCAMENTOS, NATSALDO) values (30, '00', '3.1', 'CAIXA', 'A', 'X', 'I')"));
    TGravadorMensagens mensagens;
    // The form frees itself when it closes.
    auto* d = new TFMostraContas;
    // Ordem 2 sorts by description. FiltroNatSaldo "I" leaves only reduced code 30 in column 1.
    d->Ordem = 2;
    d->FiltroNatSaldo = QStringLiteral("I");
    d->show();
    // Lets the form fill its grid after show before the columns are read.
    QCoreApplication::processEvents();
    EXPECT_EQ(Coluna(d->GridContas, 1), QStringList{QStringLiteral("30")});
    d->close();
    auto* todas = new TFMostraContas;
    todas->Ordem = 2;
    todas->show();
    QCoreApplication::processEvents();
    const QStringList descricoes = Coluna(todas->GridContas, 2);
    EXPECT_EQ(descricoes.mid(0, 2), (QStringList{QStringLiteral("ALUGUEIS"), QStringLiteral("BANCO")}));
    // Column 3 names the posting nature: ALUGUEIS posts C, shown as "Crédito", and BANCO posts I,
    // shown as "Indiferente".
    EXPECT_EQ(Coluna(todas->GridContas, 3).mid(0, 2), (QStringList{QStringLiteral("Crédito"), QStringLiteral("Indiferente")}));
    // "CAIXA" of two branches, by branch; an unknown nature shows nothing.
    const int primeiro = int(descricoes.indexOf(QStringLiteral("CAIXA")));
    // Column 6 holds the branch code, so the two CAIXA rows read 00 and then 01.
    EXPECT_EQ(Coluna(todas->GridContas, 6).mid(primeiro, 2), (QStringList{QStringLiteral("00"), QStringLiteral("01")}));
    EXPECT_EQ(todas->GridContas->item(primeiro, 3)->text(), QString());
    todas->close();
    // Runs the pending deleteLater of both forms, so they are gone before TearDown restores the
    // chooser.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
