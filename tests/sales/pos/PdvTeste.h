#pragma once

// The sales screen as a salesman meets it: opened by its class name (the
// way the menu opens it). PdvTelaTeste keeps the copy of the template
// database as it is; PdvTeste adds a salesman, an open shift, a sale
// operation and product 000123.
#include "CadastroTeste.h"
#include "ExemplosBase.h"

#include "core/Mensagens.h"
#include "core/ui/AbreTela.h"
#include "core/ui/FormRegistry.h"
#include "printing/documents/TabPdv.h"
#include "sales/closing/FPDVEnc.h"
#include "sales/closing/RegistroSalesClosing.h"
#include "sales/pos/FPDVNFisc.h"
#include "sales/pos/RegistroSalesPos.h"

#include <QApplication>
#include <QLabel>
#include <QSqlQuery>
#include <QTableWidget>

class PdvTelaTeste : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        LoginContext().DataMovimento = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
        m_registro = std::make_unique<FormRegistry>();
        registerSalesPosForms(*m_registro);
        registerSalesClosingForms(*m_registro);
        DefineRegistroTelas(m_registro.get());
    }
    void TearDown() override
    {
        if (t.f)
            t.f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DefineRegistroTelas(nullptr);
        DefineLiberacaoSenha(nullptr);
        // The sale's print hook a suite registered with the sales printing
        // forms stays in the process otherwise, and the next suite's prints
        // would take it.
        DefineImpressaoPedido({});
        LoginContext().GrupoCombustivel.clear();
        CadastroTeste::TearDown();
    }
    void Abre()
    {
        t.f = qobject_cast<TFPDVNFisc*>(AbreTela(QStringLiteral("TFPDVNFisc")));
        ASSERT_TRUE(t.f);
        t.f->activateWindow();
        // The salesman prompt of the first paint runs inside this wait. When
        // it closes, the window manager hands activation back to the screen
        // under it; the offscreen platform leaves no window active, so the
        // screen asks for it again.
        (void)QTest::qWaitFor([this] {
            if (!QApplication::activeWindow() && !QApplication::activeModalWidget())
                t.f->activateWindow();
            return t.f->isActiveWindow();
        });
        QCoreApplication::processEvents(); // the first paint's own work (the salesman prompt)
    }
    // F2 and the click into the code cell of the last line.
    void Inclui()
    {
        t.Tecla(Qt::Key_F2);
        Grade();
    }
    void Grade()
    {
        QTableWidget* g = t.f->GridPDV;
        g->setFocus();
        const int r = g->rowCount() - 1;
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(r, 1)).center());
    }
    // Types into the grid cell under the cursor and presses Enter.
    void Digita(const QString& texto, bool enter = true)
    {
        for (QChar ch : texto)
            QTest::keyClick(t.f->GridPDV, ch.toLatin1());
        if (enter)
            QTest::keyClick(t.f->GridPDV, Qt::Key_Return);
    }
    void TeclaGrade(int tecla) { QTest::keyClick(t.f->GridPDV, Qt::Key(tecla)); }
    QString Cel(int r, int c) const
    {
        QTableWidgetItem* i = t.f->GridPDV->item(r, c);
        return i ? i->text() : QString();
    }
    int Coluna() const { return t.f->GridPDV->currentColumn(); }
    int Linha() const { return t.f->GridPDV->currentRow(); }
    QString Total() const { return t.f->TotalGeral->text(); }
    void Campo(const char* nome, const QString& texto) { t.Preenche(nome, texto); }
    // The cashier on "Finalizar Venda": types the cash received and Enter.
    static void DinheiroNoFechamento(TFPDVEnc* f, const QString& valor)
    {
        f->Entrada->setFocus();
        QTest::keyClicks(f->Entrada, valor);
        QTest::keyClick(f->Entrada, Qt::Key_Return);
    }
    // The same, then F12 on the field that has the focus: the sale closed.
    static void EncerraComDinheiro(TFPDVEnc* f, const QString& valor)
    {
        DinheiroNoFechamento(f, valor);
        QTest::keyClick(f->focusWidget() ? f->focusWidget() : f, Qt::Key_F12);
    }

    TTelaTeste<TFPDVNFisc> t;
    TGravadorMensagens m_msgs;
    std::unique_ptr<FormRegistry> m_registro;
};

class PdvTeste : public PdvTelaTeste
{
protected:
    void SetUp() override
    {
        PdvTelaTeste::SetUp();
        Executa(QStringLiteral("insert into VENDEND (CODVENDEDOR, NOME) values ('0007', 'JOAO')"));
        Executa(QStringLiteral("update CADUSUA set CODVENDEDOR = '0007' where USUARIO = 'ADMIN'"));
        Executa(QStringLiteral("insert into MVTURNO (CODEMPRESA, DTMOVIMENTO, HRABERTURA, DTTERMINO, HRTERMINO, CODTURNO, "
                               "CODVENDEDOR, NUMORD, CONTROLE, STATUS) values ('01', current_date, '00:00:00', "
                               "current_date + 1, '23:59:59', '01', '0007', '000000000012', '1', 'N')"));
        RetiraExemplos(ZeZidivud.get(), {QStringLiteral("CDOPERC")});
        Executa(QStringLiteral("insert into CDOPERC (CODOPER, DESCRICAO, TPOPERACAO) values ('001', 'VENDA', '2')"));
        Executa(QStringLiteral("update PARAFAT set TPOPPAD = '001', ALTERAPRECOPDV = 'N', INFPRAZ = 'S', INFTVENDA = 'S', "
                               "MASCPRECO = '###,##0.00', MASCQUANT = '###,##0.000', NUMERARPDVAUTO = 'S'"));
        Executa(QStringLiteral("delete from PARAPESQ"));
        Executa(QStringLiteral("insert into PARAPESQ (CHAVE1) values ('Código Produto')"));
        Produto(QStringLiteral("000123"), QStringLiteral("PARAFUSO SEXTAVADO"), 10, 9);
        Estoque(QStringLiteral("000123"), 100);
    }
    void Produto(const QString& cod, const QString& desc, double preco, double preco2 = 0)
    {
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, UNIDADESAIDA, REFERENCIA, ATIVO, GRADE, TIPOPROD, "
                               "PRECO, PRECO2, PRECO3, PRECO4) values (:P1, :P2, 'UN', :P3, 'S', 0, 'P', :P4, :P5, 7, 6)"),
                {cod, desc, QStringLiteral("REF") + cod, preco, preco2});
    }
    void Estoque(const QString& cod, double qtde, double custo = 0, const QString& grade = QStringLiteral("0000"))
    {
        Executa(QStringLiteral("insert into COMPPROD (CODEMPRESA, CODPROD, CODGRADE, ESTOQUE, PRECOCUSTO, QUANTBLOQUEADA) "
                               "values ('01', :P1, :P2, :P3, :P4, 0)"),
                {cod, grade, qtde, custo});
    }
};
