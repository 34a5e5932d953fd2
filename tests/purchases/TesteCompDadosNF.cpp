// The complement of a utility invoice asked when the entry's header is saved:
// the dialog driven from the entry screen and the NFENTRCCOMPL row written
// with the header, in the same transaction.
#include "CadastroTeste.h"
#include "ExemplosBase.h"
#include "TelaTeste.h"

#include "core/Mensagens.h"
#include "core/ui/Componentes.h"
#include "purchases/dialogs/CompDadosNF.h"
#include "purchases/entry/FEntProd.h"

#include <QTabWidget>
#include <QTest>

namespace {

// Fixture with operation 101 (GERAPAGAR 'N'), CFOP 1102 and supplier 000012 in SP, whose CNPJ
// GravaCabecalho types.
class CompDadosNF : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        LoginContext().DataMovimento = QStringLiteral("05/03/2025");
        Executa(QStringLiteral("update FILIAIS set ESTADO = 'SP' where CODEMPRESA = '01'"));
        Executa(QStringLiteral("update or insert into ESTADOS (ESTADO, ALIQICM) values ('SP', 18) matching (ESTADO)"));
        Executa(QStringLiteral("insert into CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, ATUALEST, GERAPAGAR, GERALIVROS, "
                               "NOP) values ('101', 'COMPRA', '9', 'S', 'N', '2', '1102/')"));
        // Removes the example CFOP rows before the plain insert of 1102 below.
        RetiraExemplos(ZeZidivud.get(), {QStringLiteral("CFOP")});
        Executa(QStringLiteral("insert into CFOP (CFOP, DESCRICAO) values ('1102', 'COMPRA')"));
        Executa(QStringLiteral("update PARAFAT set FORMULAPC = 'MF_PRECONF', FORMULAPV = 'MF_PRECOCUSTO'"));
        Executa(QStringLiteral("insert into FORNECE (CODFORNEC, NOME, CGCCPF, ESTADO, PESSOA_FJ, INSCEST) values ('000012', 'ENERGIA SP', "
                               "'11222333000181', 'SP', 'J', 'ISENTO')"));
    }
    void TearDown() override
    {
        if (t.f)
            t.f->close();
        // Deferred deletions are flushed so the closed screen is destroyed before the base
        // teardown.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CadastroTeste::TearDown();
    }
    // The header typed in inclusion with the model, then Ok; the dialog, if it
    // opens, is worked by `dialogo`.
    void GravaCabecalho(const QString& modelo, const std::function<void(TTelaTeste<TFCompDadosNF>&)>& dialogo)
    {
        t.f = new TFEntProd;
        t.f->show();
        t.f->activateWindow();
        // F2 starts an inclusion. The values then follow the header's fields: operation, invoice
        // number 4711, the supplier's CNPJ and the date.
        t.Tecla(Qt::Key_F2);
        t.Preenche(QStringLiteral("101"));
        t.Preenche(QStringLiteral("4711"));
        t.Preenche(QStringLiteral("11.222.333/0001-81"));
        t.Preenche(QStringLiteral("03/03/2025"));
        // TotalNf is focused directly instead of being reached from the previous field.
        t.f->TotalNf->setFocus();
        t.Preenche(QStringLiteral("500,00"));
        // ModeloNF is filled by name. The model decides which complement page opens on Ok, if any.
        t.Preenche("ModeloNF", modelo);
        // The entry's own warnings on activation (no price formulas here).
        m_msgs.registros.clear();
        // Captures by reference: the lambda runs inside t.Clica below, while dialogo and abas are
        // alive. ASSERT_NE in a void lambda returns only from the lambda, so a dialog of another
        // type skips dialogo without ending the test.
        m_msgs.aoAbrirDialogo = [&](QDialog* d) {
            TTelaTeste<TFCompDadosNF> c;
            c.f = qobject_cast<TFCompDadosNF*>(d);
            ASSERT_NE(c.f, nullptr);
            abas.clear();
            // Only visible tabs are kept, so abas shows which model page the dialog offered.
            for (int i = 0; i < c.f->PageControl->count(); ++i)
                if (c.f->PageControl->isTabVisible(i))
                    abas << c.f->PageControl->tabText(i);
            dialogo(c);
        };
        t.Clica("BtOk");
        // Cleared so the handler doesn't catch dialogs of later steps.
        m_msgs.aoAbrirDialogo = nullptr;
    }
    // PRODMAT, ALIQICMS, CLASSECONSUMO, TIPOLIGACAO, GRUPOTENSAO and TIPOASSINANTE of the
    // invoice's complement; empty when it has none.
    QVariantList Complemento()
    {
        const QString onde = QStringLiteral(" from NFENTRCCOMPL where CODEMPRESA = '01' and CODFORNEC = '000012' and "
                                            "NUMERONF = '4711'");
        QVariantList r;
        // Counts first, so that a missing row is told apart by an empty list rather than by six
        // values. The six columns are then read one query each, in the order named above.
        if (Valor(QStringLiteral("select count(*)") + onde).toInt() == 0)
            return r;
        for (const char* c : {"PRODMAT", "ALIQICMS", "CLASSECONSUMO", "TIPOLIGACAO", "GRUPOTENSAO", "TIPOASSINANTE"})
            r << Valor(QStringLiteral("select ") + QString::fromLatin1(c) + onde);
        return r;
    }
    // Header rows of invoice 4711, used to tell whether Ok or Cancel saved it.
    int Cabecalhos() { return Valor(QStringLiteral("select count(*) from NFENTRC where NUMERONF = '4711'")).toInt(); }

    TGravadorMensagens m_msgs;
    TTelaTeste<TFEntProd> t;
    // Titles of the visible tabs of the last complement dialog.
    QStringList abas;
};

} // namespace

TEST_F(CompDadosNF, EnergiaDigitadaGravaOComplementoComOCabecalho)
{
    // Model 06 opens the energy page. Class, connection type, tension group and ICMS rate are
    // typed there.
    GravaCabecalho(QStringLiteral("06"), [&](auto& c) {
        c.f->ClasseEnergia.Edit->setFocus();
        // Nothing typed: Ok asks for the class first.
        c.Clica("BtOk");
        EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Classe de consumo de energia não pode ficar em branco.")});
        EXPECT_EQ(c.FocoNome(), QStringLiteral("edClasseEnergia"));
        m_msgs.registros.clear();
        // An unknown code is cleared and keeps the focus.
        c.Preenche(QStringLiteral("9"));
        EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Código não cadastrado.")});
        EXPECT_EQ(c.f->ClasseEnergia.Edit->text(), QString());
        m_msgs.registros.clear();
        // A one-digit code is padded to 01 and selects its description in the list.
        c.Preenche(QStringLiteral("1"));
        EXPECT_EQ(c.f->ClasseEnergia.Edit->text(), QStringLiteral("01"));
        EXPECT_EQ(c.f->ClasseEnergia.Lista->currentText(), QStringLiteral("Comercial"));
        c.f->TipoLigacao.Edit->setFocus();
        c.Preenche(QStringLiteral("3"));
        c.f->GrupoTensao.Edit->setFocus();
        c.Preenche(QStringLiteral("5"));
        EXPECT_EQ(c.f->GrupoTensao.Edit->text(), QStringLiteral("05"));
        // A rate above 100 is refused. Substitui then replaces the text with 12,5, using a comma
        // as the decimal separator.
        c.f->AliqIcms06->setFocus();
        c.Preenche(QStringLiteral("101"));
        EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Alíquota do icms deve ser menor ou igual a 100.")});
        m_msgs.registros.clear();
        c.Substitui(QStringLiteral("12,5"));
        c.Clica("BtOk");
    });
    // Only the Modelo 06 page was visible.
    EXPECT_EQ(abas, QStringList{QStringLiteral("Modelo 06")});
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select MODELO from NFENTRC where NUMERONF = '4711'")).toString(), QStringLiteral("06"));
    const QVariantList r = Complemento();
    ASSERT_EQ(r.size(), 6);
    // Expected row: PRODMAT P, rate 12.5, class 01, connection 3, tension group 05, and subscriber
    // type 0, since no subscriber was typed.
    EXPECT_EQ(r[0].toString(), QStringLiteral("P"));
    EXPECT_DOUBLE_EQ(r[1].toDouble(), 12.5);
    EXPECT_EQ(r[2].toString(), QStringLiteral("01"));
    EXPECT_EQ(r[3].toInt(), 3);
    EXPECT_EQ(r[4].toString(), QStringLiteral("05"));
    EXPECT_EQ(r[5].toInt(), 0);
}

TEST_F(CompDadosNF, PorModelo)
{
    // codigo is nullptr when no code is typed. aliquotaCampo names the rate field, and
    // gravaComplemento says whether NFENTRCCOMPL gets a row. The lowercase "8b" still opens the
    // page titled "Modelo 8B".
    const struct {
        const char* modelo;
        const char* aba; // nullptr: no dialog
        const char* codigo;
        const char* aliquotaCampo;
        double aliquota;
        bool gravaComplemento;
    } casos[] = {
        {"21", "Modelo 21", "2", "edAliqIcms21", 25, true},
        {"29", "Modelo 29", "00", "edAliqIcms29", 18, true},
        {"8b", "Modelo 8B", nullptr, "edAliqIcms", 12, true},
        {"07", "Modelo 07", nullptr, "edAliqIcms", 0, false}, // rate 0: nothing stored
        {"55", nullptr, nullptr, nullptr, 0, false},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.modelo);
        // Headers from the previous case are deleted, so Cabecalhos counts only this case's.
        Executa(QStringLiteral("delete from NFENTRC"));
        bool aberto = false;
        GravaCabecalho(QString::fromLatin1(caso.modelo), [&](auto& c) {
            aberto = true;
            if (caso.codigo) {
                c.f->Assinante21.Edit->setFocus();
                // For model 29 the code goes to ClasseAgua; the other models with a code type it
                // into Assinante21.
                if (QLatin1String(caso.modelo) == QLatin1String("29"))
                    c.f->ClasseAgua.Edit->setFocus();
                c.Preenche(QString::fromLatin1(caso.codigo));
            }
            c.Campo(caso.aliquotaCampo)->setFocus();
            // The rate is written with a comma: 25 gives "25", and any fractional value has its
            // dot replaced, as the screen expects.
            c.Substitui(QString::number(caso.aliquota).replace(QLatin1Char('.'), QLatin1Char(',')));
            c.Clica("BtOk");
        });
        EXPECT_EQ(aberto, caso.aba != nullptr);
        if (caso.aba)
            EXPECT_EQ(abas, QStringList{QString::fromLatin1(caso.aba)});
        ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(Cabecalhos(), 1);
        const QVariantList r = Complemento();
        EXPECT_EQ(r.size(), caso.gravaComplemento ? 6 : 0);
        if (caso.gravaComplemento)
            EXPECT_DOUBLE_EQ(r[1].toDouble(), caso.aliquota);
        // Closed, deleted and cleared by hand, since GravaCabecalho creates a new screen each
        // case. TearDown then finds t.f null and skips close.
        t.f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        t.f = nullptr;
        // Complement rows are removed so the next case's Complemento sees only its own.
        Executa(QStringLiteral("delete from NFENTRCCOMPL"));
    }
}

TEST_F(CompDadosNF, CancelarNaoGravaOCabecalho)
{
    // Model 28 opens the gas page. Cancel there leaves no header or complement, and the header's
    // Ok stays enabled.
    GravaCabecalho(QStringLiteral("28"), [&](auto& c) {
        c.f->ClasseGas.Edit->setFocus();
        c.Preenche(QStringLiteral("4"));
        c.Clica("BtCancelar");
    });
    EXPECT_EQ(Cabecalhos(), 0);
    EXPECT_TRUE(Complemento().isEmpty());
    EXPECT_TRUE(t.f->BtOk->isEnabled());
}
