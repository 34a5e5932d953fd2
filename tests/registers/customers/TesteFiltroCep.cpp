// The postal-code filter driven by the keyboard: prefix filters bound as
// parameters, the order, the chosen row and the city code by name and state.
#include "CadastroTeste.h"

#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "registers/customers/FiltroCep.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

// Shared fixture: the city table ends up holding only two cities, both BETIM, one in MG and one in
// SP. Three postal rows are added, so the filter must pick the city code by both name and state.
class FiltroCep : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        // Clearing first makes 00123 and 00500 the only city codes. SUMIDOURO has no city row, so
        // its code is expected to be empty.
        Executa(QStringLiteral("delete from CIDADES"));
        Executa(QStringLiteral("insert into CIDADES (CODCIDADE, CIDADE, ESTADO) values ('00123', 'BETIM', 'MG')"));
        Executa(QStringLiteral("insert into CIDADES (CODCIDADE, CIDADE, ESTADO) values ('00500', 'BETIM', 'SP')"));
        // The third street holds double and single quotes, to show that typed text reaches the
        // query without breaking it.
        const char* const linhas[][5] = {
            {"RUA B", "CENTRO", "BETIM", "MG", "32600000"},
            {"RUA A", "JARDIM", "SUMIDOURO", "MG", "32210161"},
            {"RUA \"C\" D'AVILA", "VILA", "BETIM", "SP", "01000000"},
        };
        for (const auto& l : linhas)
            Executa(QStringLiteral("insert into CEP (RUA, BAIRRO1, CIDADE, UF, CEP) values (:P1, :P2, :P3, :P4, :P5)"),
                    {QString::fromUtf8(l[0]), QString::fromUtf8(l[1]), QString::fromUtf8(l[2]),
                     QString::fromUtf8(l[3]), QString::fromUtf8(l[4])});
    }
    // Reads the street column of the grid in display order, to compare the filter's result and
    // sort.
    static QStringList Ruas(TFFiltroCep* f)
    {
        QStringList r;
        for (int i = 0; i < f->GridCep->rowCount(); ++i)
            r << f->GridCep->item(i, 0)->text();
        return r;
    }
};

TEST_F(FiltroCep, FiltrosOrdemEEscolha)
{
    struct Caso {
        const char* nome;
        const char* rua;
        const char* estado;
        const char* cep;
        const char* ordem; // radio clicked before the search (empty: Rua)
        QStringList ruas;
        int escolhe; // row chosen with Enter (-1: Escape)
        REndereco esperado;
    };
    // "so o estado" sorts by street, so Down once picks RUA B, whose city is BETIM/MG and code
    // 00123. The CEP sort gives 01000000, 32210161, then 32600000.
    const Caso casos[] = {
        {"so o estado", "", "MG", "", "", {"RUA A", "RUA B"}, 1, {"RUA B", "CENTRO", "00123", "MG", "32600000"}},
        {"por cep", "", "", "3221", "", {"RUA A"}, 0, {"RUA A", "JARDIM", "", "MG", "32210161"}},
        {"aspas no texto", "RUA \"C\" D'", "", "", "", {"RUA \"C\" D'AVILA"}, 0,
         {"RUA \"C\" D'AVILA", "VILA", "00500", "SP", "01000000"}},
        {"ordem por cep", "", "", "", "RgOrdem4", {"RUA \"C\" D'AVILA", "RUA A", "RUA B"}, -1, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TGravadorMensagens mensagens;
        QStringList ruas;
        // Runs when the dialog opens. It fills the filters through the keyboard, searches, records
        // the grid, then chooses or escapes.
        mensagens.aoAbrirDialogo = [&](QDialog* d) {
            auto* f = qobject_cast<TFFiltroCep*>(d);
            f->show();
            f->EdtRua->setFocus();
            QTest::keyClicks(f->EdtRua, QString::fromUtf8(c.rua));
            // Cleared before typing so that only the case's state is present. It is typed in lower
            // case, yet the MG rows are expected to match.
            f->EdtEstado->clear();
            QTest::keyClicks(f->EdtEstado, QString::fromUtf8(c.estado).toLower());
            QTest::keyClicks(f->EdtCep, QString::fromUtf8(c.cep));
            if (*c.ordem)
                QTest::mouseClick(f->findChild<QWidget*>(QString::fromLatin1(c.ordem)), Qt::LeftButton, {},
                                  QPoint(5, 5));
            QTest::mouseClick(f->BtOk, Qt::LeftButton);
            ruas = Ruas(f);
            if (c.escolhe >= 0) {
                for (int i = 0; i < c.escolhe; ++i)
                    QTest::keyClick(f->GridCep, Qt::Key_Down);
                QTest::keyClick(f->GridCep, Qt::Key_Return);
            } else {
                // Street, district, city and code empty: Escape closes
                // without a choice.
                QTest::keyClick(f->GridCep, Qt::Key_Escape);
            }
        };
        TFFiltroCep f;
        // Every field starts as "x", so each expected value, including empties after Escape,
        // proves the field was overwritten.
        REndereco e{QStringLiteral("x"), QStringLiteral("x"), QStringLiteral("x"), QStringLiteral("x"), QStringLiteral("x")};
        f.PSelecionaCep(e);
        EXPECT_EQ(ruas, c.ruas);
        EXPECT_EQ(e.Rua, c.esperado.Rua);
        EXPECT_EQ(e.Bairro, c.esperado.Bairro);
        EXPECT_EQ(e.CodCidade, c.esperado.CodCidade);
        EXPECT_EQ(e.Estado, c.esperado.Estado);
        EXPECT_EQ(e.Cep, c.esperado.Cep);
        // Neither a search nor a choice may raise any message box.
        EXPECT_EQ(mensagens.Textos(), QStringList());
    }
}

TEST_F(FiltroCep, BuscaPeloCepTomaTudoDeUmaLinha)
{
    // Two rows under one code, in different states: the second never mixes in.
    Executa(QStringLiteral("insert into CEP (TIPOLOC, RUA, BAIRRO1, CIDADE, UF, CEP) "
                           "values ('AV', 'BRASIL', 'CENTRO', 'BETIM', 'SP', '11111111')"));
    Executa(QStringLiteral("insert into CEP (TIPOLOC, RUA, BAIRRO1, CIDADE, UF, CEP) "
                           "values ('', 'OUTRA', 'OUTRO', 'BETIM', 'MG', '11111111')"));
    struct Caso {
        const char* cep;
        bool achou;
        const char* texto; // Rua|Bairro|CodCidade|Estado|Cep
    };
    // An unknown code must return false and blank all five fields, shown here as four bars with
    // nothing between them.
    const Caso casos[] = {
        {"32210161", true, "RUA A|JARDIM||MG|32210161"},
        {"32600000", true, "RUA B|CENTRO|00123|MG|32600000"},
        {"99999999", false, "||||"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cep);
        REndereco e{QStringLiteral("x"), QStringLiteral("x"), QStringLiteral("x"), QStringLiteral("x"), QStringLiteral("x")};
        EXPECT_EQ(PBuscaEnderecoCep(ZeZidivud.get(), QString::fromLatin1(c.cep), e), c.achou);
        EXPECT_EQ(QStringList({e.Rua, e.Bairro, e.CodCidade, e.Estado, e.Cep}).join(QLatin1Char('|')),
                  QString::fromLatin1(c.texto));
    }
    REndereco e;
    ASSERT_TRUE(PBuscaEnderecoCep(ZeZidivud.get(), QStringLiteral("11111111"), e));
    // Which of the two rows comes back is not fixed. The test only requires the city code and
    // district to belong to the same row as the returned state.
    const QString cidade = e.Estado == QLatin1String("SP") ? QStringLiteral("00500") : QStringLiteral("00123");
    EXPECT_EQ(e.CodCidade, cidade);
    EXPECT_EQ(e.Bairro, e.Estado == QLatin1String("SP") ? QStringLiteral("CENTRO") : QStringLiteral("OUTRO"));
}
