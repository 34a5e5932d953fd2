// Dates: completing typed dates, checking mask edits, names and words.
#include "core/FuncoesData.h"
#include "core/ui/FuncoesDataUi.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"

#include <QLineEdit>
#include <QTabWidget>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Keeps the pivot of the test and puts the program's one back.
class PivoAnoBase
{
public:
    // Sets the two-digit-year pivot for the test and restores the previous one on destruction.
    explicit PivoAnoBase(int ano) : m_anterior(LoginContext().AnoBase) { LoginContext().AnoBase = ano; }
    ~PivoAnoBase() { LoginContext().AnoBase = m_anterior; }

private:
    int m_anterior;
};

QString MesAnoAtual()
{
    // Used to build the expected text of cases that take their missing month and year from today's
    // date.
    return QDate::currentDate().toString(QStringLiteral("MM/yyyy"));
}

} // namespace

// With pivot 50 a two-digit year below it goes to the 2000s and one at or above it to the 1900s:
// 49 → 2049, 50 → 1950. One-digit day and month are zero-padded, and a blank year becomes the
// current one.
TEST(FuncoesData, CompletaDataAnoDeDoisDigitosPeloPivo)
{
    PivoAnoBase pivo(50);
    TGravadorMensagens gravador;
    struct Caso {
        const char* texto, *esperado;
    };
    const Caso casos[] = {
        {"15/03/49", "15/03/2049"}, {"15/03/50", "15/03/1950"}, {"15/03/00", "15/03/2000"},
        {"15/03/99", "15/03/1999"}, {"15/03/2025", "15/03/2025"}, {"1/3/25", "01/03/2025"},
        {"15/03/  ", "15/03/" }, // completed below with the current year
    };
    for (const auto& c : casos) {
        const QString esperado = QString::fromUtf8(c.esperado);
        const QString obtido = CompletaData(QString::fromUtf8(c.texto));
        // Cases whose expected text ends in '/' take the current year.
        if (esperado.endsWith(QLatin1Char('/')))
            EXPECT_EQ(obtido, esperado + QString::number(QDate::currentDate().year()));
        else
            EXPECT_EQ(obtido, esperado) << c.texto;
    }
    EXPECT_TRUE(gravador.registros.isEmpty());

    // Set directly; the guard still restores the original value at the end. With pivot 30, 29 →
    // 2029 and 30 → 1930.
    LoginContext().AnoBase = 30;
    EXPECT_EQ(CompletaData(QStringLiteral("01/01/29")), QStringLiteral("01/01/2029"));
    EXPECT_EQ(CompletaData(QStringLiteral("01/01/30")), QStringLiteral("01/01/1930"));
}

TEST(FuncoesData, CompletaDataPartesQueFaltam)
{
    TGravadorMensagens gravador;
    const QString ano = QString::number(QDate::currentDate().year());
    // A missing month and year come from today's date, and a missing year alone becomes the
    // current year.
    EXPECT_EQ(CompletaData(QStringLiteral("05/  /    ")), QStringLiteral("05/") + MesAnoAtual());
    EXPECT_EQ(CompletaData(QStringLiteral("05")), QStringLiteral("05/") + MesAnoAtual());
    EXPECT_EQ(CompletaData(QStringLiteral("05/11/    ")), QStringLiteral("05/11/") + ano);
    // A three-digit year gets the current year's first digit put in front of it.
    EXPECT_EQ(CompletaData(QStringLiteral("05/11/025")), QStringLiteral("05/11/") + ano.left(1) + QStringLiteral("025"));
    // A blank day, an empty text and text it cannot read come back unchanged.
    EXPECT_EQ(CompletaData(QStringLiteral("  /11/2025")), QStringLiteral("  /11/2025"));
    EXPECT_EQ(CompletaData(QString()), QString());
    EXPECT_EQ(CompletaData(QStringLiteral("ab/cd")), QStringLiteral("ab/cd"));
    EXPECT_TRUE(gravador.registros.isEmpty());

    // A one-digit year cannot be completed: the date is suspicious.
    EXPECT_EQ(CompletaData(QStringLiteral("05/11/5")), QStringLiteral("05/11/5"));
    ASSERT_EQ(gravador.registros.size(), 1);
    EXPECT_EQ(gravador.registros[0].texto, QStringLiteral("Atenção data suspeita:\n05/11/5"));
    EXPECT_EQ(gravador.registros[0].titulo, QStringLiteral("Alerta"));
}

TEST(FuncoesData, DatasInvalidas)
{
    struct Caso {
        const char* texto;
        bool valida;
    };
    // A four-digit year is required, while one-digit day and month are accepted. Leap years follow
    // the century rule: 1900 has no leap day and 2000 has one.
    const Caso casos[] = {
        {"31/02/2025", false}, {"29/02/2023", false}, {"29/02/2024", true}, {"29/02/1900", false},
        {"29/02/2000", true},  {"31/04/2025", false}, {"00/01/2025", false}, {"01/13/2025", false},
        {"31/12/2025", true},  {"", false},           {"1/1/2025", true},    {"01/01/25", false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(FDataValida(QString::fromUtf8(c.texto)), c.valida) << c.texto;
}

// On success the completed date is written back to the edit. On failure the function shows a
// message, clears the edit and switches the tab widget to the edit's page. A blank edit gets its
// own message, and a disabled edit passes with no check.
TEST(FuncoesData, ValidaDataMask)
{
    PivoAnoBase pivo(50);
    QTabWidget abas;
    auto* pagina1 = new QWidget;
    auto* pagina2 = new QWidget;
    abas.addTab(pagina1, QStringLiteral("1"));
    abas.addTab(pagina2, QStringLiteral("2"));
    // The edit sits on the second page, so the page switch on failure can be seen.
    auto* edit = new QLineEdit(pagina2);
    edit->setInputMask(QStringLiteral("99/99/9999"));

    TGravadorMensagens gravador;
    // The digits fill the mask, and the two-digit year is completed with pivot 50.
    edit->setText(QStringLiteral("050325"));
    EXPECT_TRUE(ValidaDataMask(edit, QStringLiteral("Data inicial")));
    EXPECT_EQ(edit->text(), QStringLiteral("05/03/2025"));
    EXPECT_TRUE(gravador.registros.isEmpty());

    edit->setText(QStringLiteral("310225"));
    EXPECT_FALSE(ValidaDataMask(edit, QStringLiteral("Data inicial")));
    ASSERT_EQ(gravador.registros.size(), 1);
    EXPECT_EQ(gravador.registros[0].texto, QStringLiteral("Data inicial inválida!  "));
    EXPECT_EQ(gravador.registros[0].titulo, QStringLiteral("Alerta"));
    // Under the mask a cleared edit shows only its separators, and that is also the blank state
    // the next call reports.
    EXPECT_EQ(edit->text(), QStringLiteral("//")); // cleared
    EXPECT_EQ(abas.currentIndex(), 1);               // its page shown

    // The first page is shown again so the second failure can be seen to switch back.
    abas.setCurrentIndex(0);
    EXPECT_FALSE(ValidaDataMask(edit, QStringLiteral("Data inicial")));
    ASSERT_EQ(gravador.registros.size(), 2);
    EXPECT_EQ(gravador.registros[1].texto, QStringLiteral("Data inicial não pode ficar em branco!"));
    EXPECT_EQ(abas.currentIndex(), 1);

    edit->setEnabled(false);
    EXPECT_TRUE(ValidaDataMask(edit, QStringLiteral("Data inicial")));
    EXPECT_EQ(gravador.registros.size(), 2);
}

TEST(FuncoesData, ValidaPeriodoMask)
{
    PivoAnoBase pivo(50);
    // Plain edits without a mask: completion still turns two-digit years into four.
    QLineEdit ini, fim;
    TGravadorMensagens gravador;

    // The first call completes and writes back both sides.
    ini.setText(QStringLiteral("01/03/25"));
    fim.setText(QStringLiteral("31/03/25"));
    EXPECT_TRUE(ValidaPeriodoMask(&ini, &fim, QStringLiteral("Data Inicial"), QStringLiteral("Data Final"),
                                  QStringLiteral("Ini"), true));
    EXPECT_EQ(ini.text(), QStringLiteral("01/03/2025"));
    EXPECT_EQ(fim.text(), QStringLiteral("31/03/2025"));

    fim.setText(QStringLiteral("28/02/2025"));
    EXPECT_FALSE(ValidaPeriodoMask(&ini, &fim, QStringLiteral("Data Inicial"), QStringLiteral("Data Final"),
                                   QStringLiteral("Ini"), true));
    // The last argument names the side checked. With the order flag on, that side is cleared when
    // the two dates are out of order, and the message wording depends on it. The labels appear
    // with only their first letter in upper case. value(i) gives an empty text when no such
    // message was recorded, so a missing message makes the comparison fail instead of crashing.
    EXPECT_EQ(gravador.Textos().value(0), QStringLiteral("Data inicial não pode ser maior que Data final!"));
    EXPECT_TRUE(ini.text().isEmpty());

    ini.setText(QStringLiteral("01/03/2025"));
    EXPECT_FALSE(ValidaPeriodoMask(&ini, &fim, QStringLiteral("Data Inicial"), QStringLiteral("Data Final"),
                                   QStringLiteral("Fim"), true));
    EXPECT_EQ(gravador.Textos().value(1), QStringLiteral("Data final não pode ser menor que Data inicial!"));
    EXPECT_TRUE(fim.text().isEmpty());

    // Without the flag the order is not checked; the other side is passed over.
    ini.setText(QStringLiteral("01/03/2025"));
    fim.setText(QStringLiteral("28/02/2025"));
    EXPECT_TRUE(ValidaPeriodoMask(&ini, &fim, QStringLiteral("Data Inicial"), QStringLiteral("Data Final"),
                                  QStringLiteral("Ini"), false));
    fim.setText(QStringLiteral("31/02/2025"));
    // An invalid final date does not stop a check of the initial side; it is reported only when
    // "Fim" is checked.
    EXPECT_TRUE(ValidaPeriodoMask(&ini, &fim, QStringLiteral("Data Inicial"), QStringLiteral("Data Final"),
                                  QStringLiteral("Ini"), true));
    EXPECT_FALSE(ValidaPeriodoMask(&ini, &fim, QStringLiteral("Data Inicial"), QStringLiteral("Data Final"),
                                   QStringLiteral("Fim"), true));
    EXPECT_EQ(gravador.Textos().value(2), QStringLiteral("Data final inválida!"));

    // A disabled side passes without a check.
    fim.setEnabled(false);
    EXPECT_TRUE(ValidaPeriodoMask(&ini, &fim, QStringLiteral("Data Inicial"), QStringLiteral("Data Final"),
                                  QStringLiteral("Fim"), true));
}

TEST(FuncoesData, NomesDeMeses)
{
    // Months 1 to 12 have names, any other number gives an empty text, and the text form gives
    // empty when it cannot read a number.
    EXPECT_EQ(FNomeMes(1), QStringLiteral("Janeiro"));
    EXPECT_EQ(FNomeMes(3), QStringLiteral("Março"));
    EXPECT_EQ(FNomeMes(12), QStringLiteral("Dezembro"));
    EXPECT_EQ(FNomeMes(0), QString());
    EXPECT_EQ(FNomeMes(13), QString());
    EXPECT_EQ(FNomeMesTexto(QStringLiteral("03")), QStringLiteral("Março"));
    EXPECT_EQ(FNomeMesTexto(QStringLiteral("x")), QString());
}

TEST(FuncoesData, DataPorExtenso)
{
    struct Caso {
        const char* data, *esperado;
    };
    // Output is upper case joined by " E ", and the first day of the month reads "PRIMEIRO". An
    // exact hundred in the year is "CEM", but with units after it becomes "CENTO" and the "E"
    // moves after it. A date that does not exist gives an empty text.
    const Caso casos[] = {
        {"01/03/2025", "PRIMEIRO DE MARÇO DE DOIS MIL E VINTE E CINCO"},
        {"21/12/1999", "VINTE E UM DE DEZEMBRO DE MIL NOVECENTOS E NOVENTA E NOVE"},
        {"02/01/2000", "DOIS DE JANEIRO DE DOIS MIL"},
        {"15/06/2100", "QUINZE DE JUNHO DE DOIS MIL E CEM"},
        {"10/10/2101", "DEZ DE OUTUBRO DE DOIS MIL CENTO E UM"},
        {"31/02/2025", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(FDataExtenso(QString::fromUtf8(c.data)), QString::fromUtf8(c.esperado)) << c.data;
}

TEST(FuncoesData, MesEInversao)
{
    // The last day of the month follows leap years.
    EXPECT_EQ(FUltimoDiaMes(QStringLiteral("10/02/2024")), QStringLiteral("29/02/2024"));
    EXPECT_EQ(FUltimoDiaMes(QStringLiteral("10/02/2025")), QStringLiteral("28/02/2025"));
    EXPECT_EQ(FUltimoDiaMes(QStringLiteral("01/12/2025")), QStringLiteral("31/12/2025"));
    QString primeiro, ultimo;
    // Fills both outputs with the first and last days of the given date's month.
    PPeriodoDoMes(QStringLiteral("15/04/2025"), primeiro, ultimo);
    EXPECT_EQ(primeiro, QStringLiteral("01/04/2025"));
    EXPECT_EQ(ultimo, QStringLiteral("30/04/2025"));
    // Swaps the first two parts and keeps anything after the date, such as a time; an empty text
    // stays empty.
    EXPECT_EQ(FInverteDiaMes(QStringLiteral("25/12/2025")), QStringLiteral("12/25/2025"));
    EXPECT_EQ(FInverteDiaMes(QStringLiteral("25/12/2025 10:00")), QStringLiteral("12/25/2025 10:00"));
    EXPECT_EQ(FInverteDiaMes(QString()), QString());
}
