// The carrier search: names that begin with the text, the refusal when none
// does, what a choice leaves and what leaving without one leaves; and the
// freight bill of an imported NF-e opening it from its empty carrier field.
#include "CadastroTeste.h"
#include "TelaTeste.h"

#include "core/Mensagens.h"
#include "core/pesquisa/PesqTransp.h"
#include "einvoice/import/ConhecimentoNFe.h"

#include <QTableWidget>
#include <QTest>

namespace {

// Three carriers in SP, all natural persons with plate and CPF; each test opens the search or the
// freight bill and reads every message from m_msgs.
class PesqTransp : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        // Each string supplies the first four values; %1 is spliced before the fixed 'F' and 'SP'.
        for (const char* linha : {"'0001', 'ALFA LOG', 'ABC1234', '52998224725'",
                                  "'0002', 'TRANSP ALFA', 'XYZ9876', '11144477735'",
                                  "'0003', 'BETA CARGAS', 'BET0001', '12345678909'"})
            Executa(QStringLiteral("insert into TRANSPT (CODTRANSPT, NOME, PLACA, CGCCPF, PESSOA_FJ, ESTADO) values "
                                   "(%1, 'F', 'SP')")
                        .arg(QString::fromLatin1(linha)));
    }
    // Opens the search; acao drives it; answers the code it returned.
    QString Pesquisa(const std::function<void(TTelaTeste<TFPesqTransp>&)>& acao)
    {
        // The hook captures acao by reference and runs while the search is shown; a failed cast
        // ends only the hook, so acao is skipped.
        m_msgs.aoAbrirDialogo = [&](QDialog* d) {
            TTelaTeste<TFPesqTransp> t;
            t.f = qobject_cast<TFPesqTransp*>(d);
            ASSERT_NE(t.f, nullptr);
            acao(t);
        };
        return TFPesqTransp::FPesquisa(ZeZidivud.get());
    }
    // Names from column 1 in grid order; the blank-text case shows they come sorted by name.
    static QStringList Nomes(TTelaTeste<TFPesqTransp>& t)
    {
        QStringList r;
        for (int i = 0; i < t.f->GridPesquisa->rowCount(); ++i)
            r << t.f->GridPesquisa->item(i, 1)->text();
        return r;
    }
    TGravadorMensagens m_msgs;
};

TEST_F(PesqTransp, IniciaisDoNomeEscolhaESaidaSemEscolha)
{
    const struct {
        const char* nome;
        const char* texto;
        QStringList achadas;
    } casos[] = {
        {"comeco do nome", "alfa", {QStringLiteral("ALFA LOG")}},
        {"texto vazio lista todas", "",
         {QStringLiteral("ALFA LOG"), QStringLiteral("BETA CARGAS"), QStringLiteral("TRANSP ALFA")}},
        // A quote in the text is only part of the name searched.
        {"apostrofo", "A' OR '1'='1", {}},
    };
    // The names must begin with the text, in any case: "alfa" finds ALFA LOG but not TRANSP ALFA.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        m_msgs.registros.clear();
        const QString codigo = Pesquisa([&](TTelaTeste<TFPesqTransp>& t) {
            EXPECT_EQ(t.FocoNome(), QStringLiteral("Texto"));
            t.Preenche(QString::fromLatin1(c.texto));
            EXPECT_EQ(Nomes(t), c.achadas);
            // With no match, the text is emptied and keeps the focus; BtSair then leaves and the
            // code returned is empty.
            if (c.achadas.isEmpty()) {
                EXPECT_EQ(t.FocoNome(), QStringLiteral("Texto"));
                EXPECT_TRUE(t.f->Texto->text().isEmpty());
                t.Clica("BtSair");
                return;
            }
            // With matches, the focus goes to the grid and Enter chooses its first row, which is
            // 0001 in both cases that find names.
            EXPECT_EQ(t.FocoNome(), QStringLiteral("GridPesquisa"));
            t.Enter();
        });
        EXPECT_EQ(m_msgs.Textos(), c.achadas.isEmpty()
                                       ? QStringList{QStringLiteral("Não existem transportadoras cadastradas com essas "
                                                                    "iniciais.")}
                                       : QStringList());
        EXPECT_EQ(codigo, c.achadas.isEmpty() ? QString() : QStringLiteral("0001"));
    }
    // The last case left through BtSair, so the stored result's name is empty.
    EXPECT_EQ(ResultadoPesqTransp().Nome, QString());
    // The last choice (ALFA LOG, first of the list) with its plate.
    Pesquisa([](TTelaTeste<TFPesqTransp>& t) {
        t.Preenche(QStringLiteral("TRANSP"));
        t.Enter();
    });
    // The stored result holds the chosen row's code, name and plate together.
    EXPECT_EQ(ResultadoPesqTransp().CodTranspt + QLatin1Char(' ') + ResultadoPesqTransp().Nome + QLatin1Char(' ') +
                  ResultadoPesqTransp().Placa,
              QStringLiteral("0002 TRANSP ALFA XYZ9876"));

    // Sair after selecting a row, and Escape twice (clear, then close),
    // return empty results.
    for (bool porSair : {true, false}) {
        SCOPED_TRACE(porSair ? "Sair" : "Escape");
        const QString codigo = Pesquisa([&](TTelaTeste<TFPesqTransp>& t) {
            t.Preenche(QStringLiteral("ALFA"));
            // Making a row current is not a choice: both ways out must return nothing.
            t.f->GridPesquisa->setCurrentCell(0, 1);
            if (porSair) {
                t.Clica("BtSair");
                return;
            }
            t.f->Texto->setFocus();
            // From Texto, the first Escape only clears the grid and keeps the dialog open; the
            // second one closes it.
            t.Tecla(Qt::Key_Escape);
            EXPECT_TRUE(t.f->isVisible());
            EXPECT_EQ(t.f->GridPesquisa->rowCount(), 0);
            t.Tecla(Qt::Key_Escape);
            EXPECT_FALSE(t.f->isVisible());
        });
        EXPECT_TRUE(codigo.isEmpty());
        EXPECT_TRUE(ResultadoPesqTransp().CodTranspt.isEmpty());
        EXPECT_TRUE(ResultadoPesqTransp().Placa.isEmpty());
    }
}

TEST_F(PesqTransp, ConhecimentoDaNFeAbreAPesquisaComATransportadoraVazia)
{
    TDadosConhecimentoNFe dados;
    // A freight bill form for an imported invoice; only its carrier fields are driven here.
    TFDadosConhecimentoNFe conhec(dados, QStringLiteral("000012"), QStringLiteral("4711"), QDate(2025, 3, 3),
                                  ZeZidivud.get());
    conhec.show();
    conhec.activateWindow();
    conhec.CodTranspt->setFocus();
    // The search is driven through QDialog alone: "BETA" plus Enter chooses BETA CARGAS.
    m_msgs.aoAbrirDialogo = [](QDialog* d) {
        TTelaTeste<QDialog> t;
        t.f = d;
        t.Preenche(QStringLiteral("BETA"));
        t.Enter();
    };
    // Return on the empty carrier code opens the search, which m_msgs records by name.
    QTest::keyClick(conhec.CodTranspt, Qt::Key_Return);
    EXPECT_EQ(m_msgs.dialogos, QStringList{QStringLiteral("FPesqTransp")});
    // The choice fills the code, shows the name and copies the plate.
    EXPECT_EQ(conhec.CodTranspt->text(), QStringLiteral("0003"));
    EXPECT_EQ(conhec.MostraTransportadora->text(), QStringLiteral("BETA CARGAS"));
    EXPECT_EQ(conhec.PlacaVeiculo->text(), QStringLiteral("BET0001"));

    // Leaving the search without a choice keeps the field empty and focused.
    conhec.CodTranspt->clear();
    conhec.CodTranspt->setFocus();
    m_msgs.aoAbrirDialogo = [](QDialog* d) { TTelaTeste<QDialog>{d}.Clica("BtSair"); };
    QTest::keyClick(conhec.CodTranspt, Qt::Key_Return);
    EXPECT_TRUE(conhec.CodTranspt->text().isEmpty());
    EXPECT_EQ(conhec.focusWidget(), conhec.CodTranspt);
}

// Leaving the carrier with Enter checks its registration; each failure
// empties and focuses the code.
TEST_F(PesqTransp, ConhecimentoConfereDocumentosDaTransportadora)
{
    // Three legal-person carriers; the expected messages show which document each one fails on
    // leaving the code.
    Executa(QStringLiteral("insert into TRANSPT (CODTRANSPT, NOME, CGCCPF, PESSOA_FJ, INSCEST, ESTADO) values "
                           "('0010', 'CNPJ RUIM', '44555666000172', 'J', '110042490114', 'SP')"));
    Executa(QStringLiteral("insert into TRANSPT (CODTRANSPT, NOME, CGCCPF, PESSOA_FJ, INSCEST, ESTADO) values "
                           "('0011', 'IE RUIM', '44555666000181', 'J', '123456789012', 'SP')"));
    Executa(QStringLiteral("insert into TRANSPT (CODTRANSPT, NOME, CGCCPF, PESSOA_FJ, INSCEST, ESTADO) values "
                           "('0012', 'CERTA', '11222333000181', 'J', '110042490114', 'SP')"));
    const struct {
        const char* codigo;
        const char* mensagem; // empty: accepted
        const char* fica;
    } casos[] = {
        {"10", "CNPJ ou CPF inválido para esta transportadora!", ""},
        {"11", "Inscrição Estadual inválida para esta transportadora!", ""},
        {"99", "Transportadora não encontrada!", ""},
        {"12", "", "0012"},
        {"3", "", "0003"}, // natural person: no state registration asked
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        // A new form is built for each case, so no earlier code or focus carries over.
        TDadosConhecimentoNFe dados;
        TFDadosConhecimentoNFe conhec(dados, QStringLiteral("000012"), QStringLiteral("4711"), QDate(2025, 3, 3),
                                      ZeZidivud.get());
        conhec.show();
        conhec.activateWindow();
        conhec.CodTranspt->setFocus();
        m_msgs.registros.clear();
        // Short codes are padded: "12" becomes "0012" and "3" becomes "0003". A failure leaves the
        // field empty.
        QTest::keyClicks(conhec.CodTranspt, QString::fromLatin1(c.codigo));
        QTest::keyClick(conhec.CodTranspt, Qt::Key_Return);
        EXPECT_EQ(m_msgs.Textos().join(QLatin1Char('|')), QString::fromUtf8(c.mensagem));
        EXPECT_EQ(conhec.CodTranspt->text(), QString::fromLatin1(c.fica));
        // An accepted carrier moves the focus to the plate; a refused one keeps it on the code.
        EXPECT_EQ(conhec.focusWidget(), *c.mensagem ? conhec.CodTranspt : conhec.PlacaVeiculo);
    }
}

} // namespace
