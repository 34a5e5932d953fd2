// The period dialog driven with the keys: the defaults of empty fields, a
// last day before the first, Escape, and a partly typed date.
#include "CadastroTeste.h"

#include "core/Mensagens.h"
#include "fuel/shifts/DigitaData.h"

#include <QDate>

#include "core/db/DataSetModel.h"
#include "core/ui/Componentes.h"

using TelaPeriodo = TTelaTeste<TFDigitaData>;

// Empty fixture: each case runs on the database that CadastroTeste prepares.
class Periodo : public CadastroTeste
{
};

TEST_F(Periodo, OkEscapeEDatasCompletadas)
{
    // One row of the case table: the keys typed into each date field, whether Ok must accept, the
    // period then read back as "start-end", and the messages Ok must raise.
    struct Caso {
        const char* nome;
        const char* ini;
        const char* fim;
        bool aceito;
        QString periodo;
        QStringList mensagens;
    };
    // A date typed as day and month only is completed with the current year, so the expected "dia
    // e mês" period is built from today's year.
    const QString ano = QString::number(QDate::currentDate().year());
    const QList<Caso> casos = {
        {"vazios", "", "", true, QStringLiteral("01/01/1950-31/12/2099"), {}},
        {"fim antes do início", "10032026", "09032026", false, QString(),
         {QStringLiteral("A Data Final não pode ser menor que a Data Inicial!")}},
        {"dia e mês", "0103", "3103", true, QStringLiteral("01/03/%1-31/03/%1").arg(ano), {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TGravadorMensagens mensagens;
        // A fresh dialog for each case, so no case starts with the fields typed in the previous
        // one.
        TelaPeriodo t;
        t.f = new TFDigitaData;
        t.f->show();
        t.Preenche("DataIni", QString::fromLatin1(c.ini));
        t.Enter();
        t.Preenche("DataFim", QString::fromLatin1(c.fim));
        t.Clica("BtOK");
        EXPECT_EQ(mensagens.Textos(), c.mensagens);
        EXPECT_EQ(t.f->result() == QDialog::Accepted, c.aceito);
        EXPECT_EQ(t.f->isVisible(), !c.aceito);
        // The period is read through static members of TFDigitaData rather than through the dialog
        // object; an empty start counts as no period at all, and the expected value is then an
        // empty string.
        const QString periodo = TFDigitaData::PeriodoIni().isEmpty()
                                    ? QString()
                                    : TFDigitaData::PeriodoIni() + QLatin1Char('-') + TFDigitaData::PeriodoFim();
        EXPECT_EQ(periodo, c.periodo);
        delete t.f;
    }
    // Escape clears typed dates first, then closes with no period.
    TelaPeriodo t;
    t.f = new TFDigitaData;
    t.f->show();
    t.Preenche("DataIni", QStringLiteral("10032026"));
    t.Tecla(Qt::Key_Escape);
    EXPECT_TRUE(t.f->isVisible());
    EXPECT_TRUE(t.f->DataIni->Vazia());
    t.Tecla(Qt::Key_Escape);
    EXPECT_FALSE(t.f->isVisible());
    EXPECT_EQ(TFDigitaData::PeriodoIni(), QString());
    delete t.f;
}
