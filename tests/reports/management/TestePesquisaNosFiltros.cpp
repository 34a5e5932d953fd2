// The customer and product filters of the station reports: Enter on a blank
// code opens the search, whose choice fills the code and the name; with
// nothing chosen, the forms that need a code keep the focus on it and the
// others go on listing every customer.
#include "RelatorioPostoTeste.h"

#include "core/pesquisa/Pesquisas.h"
#include "reports/management/station/FRelControleBrindes.h"
#include "reports/management/station/FRelListaServicos.h"
#include "reports/management/station/FRlContratos.h"
#include "reports/management/station/FRlMvCartaFrete.h"
#include "reports/management/station/FRlMvContrato.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <functional>

class PesquisaNosFiltros : public RelatorioPostoTeste
{
protected:
    void SetUp() override
    {
        RelatorioPostoTeste::SetUp();
        Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME) values ('00000005', 'TRANSPORTES SILVA')"));
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO) values ('000009', 'OLEO MOTOR')"));
    }
};

TEST_F(PesquisaNosFiltros, CodigoEmBrancoAbreAPesquisa)
{
    struct Caso {
        const char* nome;
        std::function<TFrmRelatorioPosto*()> cria;
        const char* campo;
        const char* nomeCampo;
        const char* digitado;
        const char* codigo;
        const char* descricao;
        bool exigeCodigo; // nothing chosen: the focus stays on the code
    };
    const Caso casos[] = {
        {"contratos", [] { return new TFRlContratos; }, "CodCliente", "MostraCliente", "trans", "00000005", "TRANSPORTES SILVA",
         false},
        {"movimento por contrato", [] { return new TFRlMvContrato; }, "CodCliente", "MostraCliente", "trans", "00000005",
         "TRANSPORTES SILVA", false},
        {"lista de servicos", [] { return new TFRelListaServicos; }, "CodCliente", "MostraCliente", "trans", "00000005",
         "TRANSPORTES SILVA", false},
        {"carta frete", [] { return new TFRlMvCartaFrete; }, "CodCliente", "MostraCliente", "trans", "00000005",
         "TRANSPORTES SILVA", true},
        {"brindes, cliente", [] { return new TFRelControleBrindes; }, "CodCliente", "MostraCliente", "trans", "00000005",
         "TRANSPORTES SILVA", true},
        {"brindes, produto", [] { return new TFRelControleBrindes; }, "CodProduto", "MostraProduto", "oleo", "000009",
         "OLEO MOTOR", true},
    };
    for (const Caso& c : casos) {
        // Each form runs twice: once the search's choice is taken with Return, once the search is
        // dismissed with Escape.
        for (const bool escolhe : {true, false}) {
            SCOPED_TRACE(std::string(c.nome) + (escolhe ? ", escolhido" : ", nenhum"));
            int pesquisas = 0;
            m_msgs.registros.clear();
            // Stands in for the search dialog: counts it, types the partial name into its search
            // field, then confirms or cancels.
            m_msgs.aoAbrirDialogo = [&](QDialog* d) {
                auto* p = qobject_cast<TFPesquisaBase*>(d);
                ASSERT_NE(p, nullptr);
                ++pesquisas;
                QTest::keyClicks(p->EdPesquisa(), QString::fromLatin1(c.digitado));
                QTest::keyClick(p->EdPesquisa(), escolhe ? Qt::Key_Return : Qt::Key_Escape);
            };
            TTelaTeste<TFrmRelatorioPosto> t;
            t.f = c.cria();
            t.f->show();
            // The form is made the active window so that focus, read back through FocoNome,
            // follows the key presses.
            QApplication::setActiveWindow(t.f);
            // A blank code followed by Enter is what opens the search.
            t.Preenche(c.campo, QString());
            t.Enter();
            // Pending deferred deletions are run now, before the fields and the focus are read.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_EQ(pesquisas, 1);
            EXPECT_EQ(t.Campo(c.campo)->text(), escolhe ? QString::fromLatin1(c.codigo) : QString());
            EXPECT_EQ(t.Campo(c.nomeCampo)->text(), escolhe ? QString::fromLatin1(c.descricao) : QString());
            // Focus is checked only where the outcome is fixed: after a choice it must have left
            // the code; with nothing chosen it must stay on the code in the forms that need one,
            // and it is left unchecked in the others.
            if (escolhe || c.exigeCodigo)
                EXPECT_EQ(t.FocoNome() == QLatin1String(c.campo), !escolhe) << t.FocoNome().toStdString();
            // Neither outcome may raise a message.
            EXPECT_EQ(m_msgs.Textos(), QStringList());
            t.f->close();
            // Flushed again after closing, so nothing from this run lingers into the next one.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

// The print never opens the search: a blank code lists every customer.
TEST_F(PesquisaNosFiltros, ImpressaoComCodigoEmBrancoNaoPesquisa)
{
    ListagemDe(QStringLiteral("FRlMvContrato"));
    TTelaTeste<TFRlMvContrato> t;
    t.f = new TFRlMvContrato;
    t.f->show();
    t.Preenche("CodCliente", QString());
    t.Clica("BtImprimir");
    // A blank code reaches the print as no customer filter; the only message is the no-data
    // notice, and no search is opened.
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Não há registro de dados para este relatório !")});
    t.f->close();
}
