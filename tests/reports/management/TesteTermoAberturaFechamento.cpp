// The fuel-book terms: the order number proposed from FILIAIS.ORDEMLMC and
// stored before the output, the term's texts, a branch without tanks, the
// field checks and the PDF.
#include "RelatorioPostoTeste.h"

#include "core/PastaPrograma.h"
#include "core/ui/Componentes.h"
#include "reports/management/station/TermoAberturaFechamento.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>

// Each test gets a fresh form for branch 01 whose stored order number is null, so every proposed
// or stored number can be traced from nothing.
class TermoLMC : public RelatorioPostoTeste
{
protected:
    void SetUp() override
    {
        RelatorioPostoTeste::SetUp();
        // The company code must match the FILIAIS row written below and the branch that Ordem()
        // reads.
        LoginContext().CodEmpresa = QStringLiteral("01");
        ListagemDe(QStringLiteral("FrmAbertFecham"));
        // Update-or-insert matching CODEMPRESA keeps a single branch row and resets ORDEMLMC to
        // null, even if an earlier test stored a number.
        Executa(QStringLiteral("update or insert into FILIAIS (CODEMPRESA, NOMEEMPRESA, CIDADE, ENDERECO, NUMERO, ORDEMLMC) "
                               "values ('01', 'POSTO CENTRAL', 'CAMPINAS', 'RUA A', '10', null) matching (CODEMPRESA)"));
        t.f = new TFrmAbertFecham;
        t.f->PInicializa(ZeZidivud.get());
        t.f->show();
        // The Enter test relies on keyboard focus inside the form, which needs it to be the active
        // window.
        QApplication::setActiveWindow(t.f);
    }
    // Coalescing null to -1 tells "never stored" apart from any stored number, 0 included.
    int Ordem() { return Valor(QStringLiteral("select coalesce(ORDEMLMC, -1) from FILIAIS where CODEMPRESA = '01'")).toInt(); }
    TTelaTeste<TFrmAbertFecham> t;
};

TEST_F(TermoLMC, NumeroDeOrdemEDadosDoTermo)
{
    // With nothing stored, an opening term proposes 1 and a closing term 0; the last test shows a
    // closing term repeating a stored 7.
    EXPECT_EQ(t.f->EdtNumOrd->text(), QStringLiteral("1"));
    t.f->RbEncerramento->click();
    EXPECT_EQ(t.f->EdtNumOrd->text(), QStringLiteral("0"));
    // Emptied on purpose so that FValidaCampos has to refill it.
    t.f->EdtNumOrd->clear();
    // Typed as ddMMyyyy digits; it comes back in CidadeData after the branch's city as "10 de
    // Março de 2026".
    t.Preenche("EdtDataEmissao", QStringLiteral("10032026"));
    t.Preenche("EdtNumFolha", QStringLiteral("4"));
    t.Preenche("EdtDistribuidora", QStringLiteral("petro sul"));
    ASSERT_TRUE(t.f->FValidaCampos());
    // A blank number is refilled by the term's rule.
    EXPECT_EQ(t.f->EdtNumOrd->text(), QStringLiteral("0"));
    const TDadosTermoLMC d = t.f->FDadosTermo();
    // The sheet count is padded to six digits, and a closing term uses the past "serviu" where the
    // opening one below uses "servirá".
    EXPECT_EQ(d.QuantFolhas, QStringLiteral("000004 e serviu para o lançamento das operações"));
    EXPECT_EQ(d.Folha, 4);
    // The count is followed by its name in words inside parentheses.
    EXPECT_EQ(d.NumFolhas, QStringLiteral("4 ( QUATRO )"));
    EXPECT_EQ(d.CidadeData, QStringLiteral("CAMPINAS, 10 de Março de 2026"));
    EXPECT_EQ(d.Termo, QStringLiteral(" Encerramento"));
    // The distributor is upper-cased whatever was typed.
    EXPECT_EQ(d.Distribuidora, QStringLiteral("PETRO SUL"));
    // Without tanks the branch's own data still go on the term.
    EXPECT_EQ(d.NomeEmpresa, QStringLiteral("POSTO CENTRAL"));
    // Street and number are joined with one space.
    EXPECT_EQ(d.Endereco, QStringLiteral("RUA A 10"));
    EXPECT_DOUBLE_EQ(d.Armazenamento, 0);
    // Tanks are added after the form opened, so their total, 15000 + 10000 = 25000, is read when
    // FDadosTermo runs.
    Executa(QStringLiteral("insert into TANQUES (CODEMPRESA, CODTANQUE, CAPACIDADE) values ('01', '01', 15000)"));
    Executa(QStringLiteral("insert into TANQUES (CODEMPRESA, CODTANQUE, CAPACIDADE) values ('01', '02', 10000)"));
    t.f->RbAbertura->click();
    const TDadosTermoLMC a = t.f->FDadosTermo();
    EXPECT_DOUBLE_EQ(a.Armazenamento, 25000);
    // An opening term reports sheet 1 even though 4 sheets were typed; the closing term above
    // reported 4.
    EXPECT_EQ(a.Folha, 1);
    // Still 1, because building the term's data stores nothing and ORDEMLMC is still null.
    EXPECT_EQ(a.OrdemLMC, 1);
    EXPECT_TRUE(a.QuantFolhas.endsWith(QStringLiteral(" e servirá para o lançamento das operações")));
}

TEST_F(TermoLMC, PdfGravaONumeroECancelarNaoGrava)
{
    // Only sheets and distributor are filled; the date and order number keep the form's own
    // values.
    t.Preenche("EdtNumFolha", QStringLiteral("200"));
    t.Preenche("EdtDistribuidora", QStringLiteral("PETRO SUL"));
    // The destination question answered "Cancelar": nothing stored.
    m_msgs.aoAbrirDialogo = [](QDialog* d) {
        if (auto* b = d->findChild<QPushButton*>(QStringLiteral("BtCancelar")))
            b->click();
    };
    t.Clica("BtLista");
    // Still -1: cancelling leaves the branch's number unstored.
    EXPECT_EQ(Ordem(), -1);
    // Previewed: the number is stored first.
    QStringList dialogos;
    // Every dialog's class is recorded and the destination question is answered with BtVisualizar;
    // the preview dialog has no such button and is only recorded.
    m_msgs.aoAbrirDialogo = [&dialogos](QDialog* d) {
        dialogos << QString::fromLatin1(d->metaObject()->className());
        if (auto* b = d->findChild<QPushButton*>(QStringLiteral("BtVisualizar")))
            b->click();
    };
    t.Clica("BtLista");
    // The opening term's proposed 1 is what gets stored.
    EXPECT_EQ(Ordem(), 1);
    EXPECT_TRUE(dialogos.contains(QStringLiteral("QPrintPreviewDialog"))) << dialogos.join(QLatin1Char(',')).toStdString();
    // Cleared again so that the PDF path has to store the number by itself.
    Executa(QStringLiteral("update FILIAIS set ORDEMLMC = null"));
    const QString pdf = QDir(PastaTemporaria()).filePath(QStringLiteral("termo.pdf"));
    // Queued as the answer to the file-name question the PDF button asks.
    m_msgs.respostasTexto << pdf;
    t.Clica("BtPdf");
    EXPECT_EQ(m_msgs.Textos(), QStringList());
    EXPECT_EQ(Ordem(), 1);
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // A PDF file begins with the bytes "%PDF-".
    EXPECT_TRUE(f.read(5) == "%PDF-");
}

TEST_F(TermoLMC, CamposObrigatorios)
{
    struct Caso {
        const char* nome;
        const char* data;
        const char* folhas;
        const char* distribuidora;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"sem folhas", "10032026", "", "PETRO", "Campo Nº de folhas não pode ficar em branco."},
        {"sem distribuidora", "10032026", "4", "", "Campo distribuidora não pode ficar em branco."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        m_msgs.registros.clear();
        t.f->BitBtn2->click();
        t.Preenche("EdtDataEmissao", QString::fromUtf8(c.data));
        // setText bypasses the per-field Enter checks, so the refusal comes from the check made
        // when BtLista is clicked.
        t.f->EdtNumFolha->setText(QString::fromUtf8(c.folhas));
        t.f->EdtDistribuidora->setText(QString::fromUtf8(c.distribuidora));
        t.Clica("BtLista");
        EXPECT_EQ(m_msgs.Textos(), QStringList{QString::fromUtf8(c.mensagem)});
        // A refused term stores no number.
        EXPECT_EQ(Ordem(), -1);
    }
}

// Each field is checked as it is left with Enter: a blank order number is
// refilled by the kind of term, a blank sheet count or distributor is refused
// there and then and keeps the focus.
TEST_F(TermoLMC, CadaCampoConferidoAoSairComEnter)
{
    // A stored 7 is what a closing term proposes.
    Executa(QStringLiteral("update FILIAIS set ORDEMLMC = 7 where CODEMPRESA = '01'"));
    t.f->RbEncerramento->click();
    t.Preenche("EdtNumOrd", QString());
    // Enter on the blank number refills it with 7 and moves on to the date.
    t.Enter();
    EXPECT_EQ(t.f->EdtNumOrd->text(), QStringLiteral("7"));
    EXPECT_EQ(t.FocoNome(), QStringLiteral("EdtDataEmissao"));
    struct Caso {
        const char* campo;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"EdtNumFolha", "Campo Nº de folhas não pode ficar em branco."},
        {"EdtDistribuidora", "Campo distribuidora não pode ficar em branco."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campo);
        m_msgs.registros.clear();
        // Three spaces count as blank.
        t.Preenche(c.campo, QStringLiteral("   "));
        t.Enter();
        EXPECT_EQ(m_msgs.Textos(), QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_EQ(t.FocoNome(), QString::fromLatin1(c.campo));
    }
    // Filled, Enter moves on without a word.
    m_msgs.registros.clear();
    t.Preenche("EdtNumFolha", QStringLiteral("12"));
    t.Enter();
    EXPECT_EQ(t.FocoNome(), QStringLiteral("EdtDistribuidora"));
    EXPECT_EQ(m_msgs.Textos(), QStringList());
    // Leaving fields with Enter does not store the number: it is still the 7 set above.
    EXPECT_EQ(Ordem(), 7);
}
