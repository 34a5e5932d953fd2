// The invoice observation texts as the user edits them: the window opened by
// its class name (as the invoicing screen's "Configurar" does), typed into
// and saved or left, with the branch and invoicing rows checked afterwards.
#include "CadastroTeste.h"

#include "core/Mensagens.h"
#include "core/ui/AbreTela.h"
#include "core/ui/FormRegistry.h"
#include "sales/printing/RegistroSalesPrinting.h"
#include "sales/printing/orderprint/ConfObserv.h"

#include <QPlainTextEdit>
#include <stdexcept>

namespace {

struct TTextos {
    QString obs;
    QString dados;
};

// A fixture that seeds two branches and two identical PARAFAT rows, then registers the printing
// forms so the window can be opened by its class name. Each test drives the dialog through the
// message recorder's dialog hook.
class ConfObserv : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        // Branches 01 and 02 get different texts so a test can tell a save that touched only the
        // signed-on branch. "update or insert ... matching" works whether or not the template
        // database already holds those rows.
        for (const auto& [filial, obs, dados] : {std::tuple{"01", "OBS 01", "DADOS 01"}, std::tuple{"02", "OBS 02", "DADOS 02"}})
            Executa(QStringLiteral("update or insert into FILIAIS (CODEMPRESA, OBSERVACAONF, DADOSADICNF) values (:P1, :P2, :P3) "
                                   "matching (CODEMPRESA)"),
                    {QString::fromLatin1(filial), QString::fromLatin1(obs), QString::fromLatin1(dados)});
        // PARAFAT is emptied and refilled with exactly two rows that hold the same old texts.
        // ParaFat then shows one distinct pair when every row was written and two pairs when only
        // some were.
        Executa(QStringLiteral("delete from PARAFAT"));
        for (int i = 0; i < 2; ++i)
            Executa(QStringLiteral("insert into PARAFAT (USAKIT, OBSERVACAONF, DADOSADICNF) values ('N', 'ANTIGA', 'ANTIGOS')"));
        // The fixture owns the registry. TearDown unhooks it through DefineRegistroTelas(nullptr)
        // before the fixture is destroyed.
        m_registro = std::make_unique<FormRegistry>();
        registerSalesPrintingForms(*m_registro);
        DefineRegistroTelas(m_registro.get());
    }
    void TearDown() override
    {
        // Clears the save observer that FalhaEmParaFatDesfazTudo installs, so its throwing hook
        // does not reach later tests.
        TFConfObserv::DefineObservadorGravacao(nullptr);
        DefineRegistroTelas(nullptr);
        CadastroTeste::TearDown();
    }

    // Opens the window and lets the user act on it; answers the dialog's result.
    int Abre(const std::function<void(QDialog*)>& acao)
    {
        // The hook sees every dialog that opens, but only the one named FConfObserv is handed to
        // the action. The action closes it with a button or a key.
        m_msgs.aoAbrirDialogo = [acao](QDialog* d) {
            if (d->objectName() == QLatin1String("FConfObserv"))
                acao(d);
        };
        // Returns the dialog's result, which the tests compare with QDialog::Accepted or
        // QDialog::Rejected.
        return AbreTelaModal(QString::fromLatin1(kClasseConfObserv));
    }
    static QPlainTextEdit* Memo(QDialog* d, const char* nome)
    {
        return d->findChild<QPlainTextEdit*>(QString::fromLatin1(nome));
    }
    // The user clicks into the memo, clears it and types, line by line.
    static void Digita(QDialog* d, const char* memo, const QStringList& linhas)
    {
        QPlainTextEdit* m = Memo(d, memo);
        m->setFocus();
        // Ctrl+A followed by Backspace removes the stored text, so the typed lines replace it
        // instead of being appended. With an empty list the memo ends up empty.
        QTest::keyClick(m, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(m, Qt::Key_Backspace);
        for (int i = 0; i < linhas.size(); ++i) {
            // Return goes only between lines. For example {"Dados", "", "fim"} types Dados,
            // Return, Return, fim, which gives "Dados\n\nfim", the text the join produces for the
            // expected value.
            if (i > 0)
                QTest::keyClick(m, Qt::Key_Return);
            QTest::keyClicks(m, linhas[i]);
        }
    }
    static void Clica(QDialog* d, const char* botao)
    {
        QTest::mouseClick(d->findChild<QPushButton*>(QString::fromLatin1(botao)), Qt::LeftButton);
    }
    TTextos Filial(const QString& filial)
    {
        // The column name is put in with arg, and the branch is bound as P1.
        const QString sql = QStringLiteral("select %1 from FILIAIS where CODEMPRESA = :P1");
        return {Valor(sql.arg(QStringLiteral("OBSERVACAONF")), {filial}).toString(),
                Valor(sql.arg(QStringLiteral("DADOSADICNF")), {filial}).toString()};
    }
    // The distinct texts of the PARAFAT rows, "obs|dados" each.
    QStringList ParaFat()
    {
        QStringList r;
        const int n = Valor(QStringLiteral("select count(*) from PARAFAT")).toInt();
        // SetUp inserted exactly two rows, and nothing in the tests adds or deletes any.
        EXPECT_EQ(2, n);
        // The min and max of the "obs|dados" concatenation are equal when all rows match, so
        // removeDuplicates leaves one entry. For example "ANTIGA|ANTIGOS" when nothing was saved.
        for (const char* c : {"min", "max"})
            r << Valor(QStringLiteral("select %1(cast(OBSERVACAONF as varchar(200)) || '|' || cast(DADOSADICNF as "
                                      "varchar(200))) from PARAFAT")
                           .arg(QString::fromLatin1(c)))
                     .toString();
        r.removeDuplicates();
        return r;
    }

    TGravadorMensagens m_msgs;
    std::unique_ptr<FormRegistry> m_registro;
};

TEST_F(ConfObserv, MostraOsTextosDaFilialLogada)
{
    // Signs on to branch 02, so the window must show branch 02's texts and not branch 01's.
    LoginContext().CodEmpresa = QStringLiteral("02");
    QString obs, dados, titulo;
    Abre([&](QDialog* d) {
        titulo = d->windowTitle();
        obs = Memo(d, "Observacao")->toPlainText();
        dados = Memo(d, "DadosAdic")->toPlainText();
        Clica(d, "btCancel");
    });
    EXPECT_EQ(QStringLiteral("Configurar campos de observação da NF."), titulo);
    EXPECT_EQ(QStringLiteral("OBS 02"), obs);
    EXPECT_EQ(QStringLiteral("DADOS 02"), dados);
}

// "&Ok" writes the branch's row and every PARAFAT row; the other branch keeps its texts.
TEST_F(ConfObserv, OkGravaFilialETodosOsParametros)
{
    struct Caso {
        const char* nome;
        QStringList obs;
        QStringList dados;
    };
    // The "vazios" case types nothing into either memo, so both expected values are empty strings
    // after the join.
    const Caso casos[] = {
        {"com quebras de linha", {QStringLiteral("Linha um"), QStringLiteral("Linha dois")},
         {QStringLiteral("Dados"), QString(), QStringLiteral("fim")}},
        {"vazios", {}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const int r = Abre([&](QDialog* d) {
            Digita(d, "Observacao", c.obs);
            Digita(d, "DadosAdic", c.dados);
            Clica(d, "btOk");
        });
        EXPECT_EQ(QDialog::Accepted, r);
        const QString obs = c.obs.join(QLatin1Char('\n'));
        const QString dados = c.dados.join(QLatin1Char('\n'));
        const TTextos f01 = Filial(QStringLiteral("01"));
        EXPECT_EQ(obs, f01.obs);
        EXPECT_EQ(dados, f01.dados);
        // A single distinct pair equal to the typed texts means every PARAFAT row received them.
        EXPECT_EQ(QStringList{obs + QLatin1Char('|') + dados}, ParaFat());
        const TTextos f02 = Filial(QStringLiteral("02"));
        EXPECT_EQ(QStringLiteral("OBS 02"), f02.obs);
        EXPECT_EQ(QStringLiteral("DADOS 02"), f02.dados);
        // A successful save records no message.
        EXPECT_TRUE(m_msgs.registros.isEmpty());
    }
}

// Leaving without saving, by button or Escape, changes nothing; the next
// opening shows the stored texts.
TEST_F(ConfObserv, SairSemGravarNaoAltera)
{
    for (const char* saida : {"btCancel", "Escape"}) {
        SCOPED_TRACE(saida);
        const int r = Abre([&](QDialog* d) {
            Digita(d, "Observacao", {QStringLiteral("NOVA")});
            Digita(d, "DadosAdic", {QStringLiteral("NOVOS")});
            // Escape is sent to the memo rather than to a button, and the test still expects the
            // dialog to end Rejected.
            if (QLatin1String(saida) == QLatin1String("Escape"))
                QTest::keyClick(Memo(d, "DadosAdic"), Qt::Key_Escape);
            else
                Clica(d, saida);
        });
        EXPECT_EQ(QDialog::Rejected, r);
        const TTextos f01 = Filial(QStringLiteral("01"));
        EXPECT_EQ(QStringLiteral("OBS 01"), f01.obs);
        EXPECT_EQ(QStringLiteral("DADOS 01"), f01.dados);
        EXPECT_EQ(QStringList{QStringLiteral("ANTIGA|ANTIGOS")}, ParaFat());
        // Reopening must show the stored "OBS 01" and not "NOVA", so typed text does not survive
        // into the next opening.
        QString obs;
        Abre([&](QDialog* d) {
            obs = Memo(d, "Observacao")->toPlainText();
            Clica(d, "btCancel");
        });
        EXPECT_EQ(QStringLiteral("OBS 01"), obs);
    }
}

// A failure writing PARAFAT undoes the branch's row too; the window stays
// open with the typed texts and the error shown.
TEST_F(ConfObserv, FalhaEmParaFatDesfazTudo)
{
    // The observer receives each table name as it is written. It throws only for PARAFAT, so it
    // never refuses a FILIAIS write, and the unchanged branch texts below can only come from that
    // write being undone.
    TFConfObserv::DefineObservadorGravacao([](const QString& tabela) {
        if (tabela == QLatin1String("PARAFAT"))
            throw std::runtime_error("falha simulada");
    });
    bool aberta = false;
    QString obs;
    Abre([&](QDialog* d) {
        Digita(d, "Observacao", {QStringLiteral("NOVA")});
        Clica(d, "btOk");
        // Visibility is read right after Ok. Because the window stays open on failure, Cancel is
        // then needed to end the modal call.
        aberta = d->isVisible();
        obs = Memo(d, "Observacao")->toPlainText();
        Clica(d, "btCancel");
    });
    EXPECT_TRUE(aberta);
    EXPECT_EQ(QStringLiteral("NOVA"), obs);
    // Exactly one message is expected, an error that carries the thrown text.
    ASSERT_EQ(1, m_msgs.registros.size());
    EXPECT_EQ(TTipoMensagem::Erro, m_msgs.registros[0].tipo);
    EXPECT_TRUE(m_msgs.registros[0].texto.contains(QStringLiteral("falha simulada")));
    const TTextos f01 = Filial(QStringLiteral("01"));
    EXPECT_EQ(QStringLiteral("OBS 01"), f01.obs);
    EXPECT_EQ(QStringLiteral("DADOS 01"), f01.dados);
    EXPECT_EQ(QStringList{QStringLiteral("ANTIGA|ANTIGOS")}, ParaFat());
}

} // namespace
