/*
 * Checks the dates typed into the screens' masked line edits, alone or as a start/end pair, and on
 * failure shows an alert and moves the focus to the edit at fault. Both checks treat a mask
 * holding only slashes and spaces as blank, and they complete non-blank text through CompletaData
 * before reading it as a date. Before the edit takes the focus, the code walks up its parents so
 * that the tab page holding it is brought forward.
 */
#include "core/ui/FuncoesDataUi.h"

#include "core/FuncoesData.h"
#include "core/Mensagens.h"

#include <QDate>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabWidget>

namespace {

const QString kAlertaDataUi = QStringLiteral("Alerta");

// Shows the page of every tab sheet (stacked page) the widget lies on.
void MostraPaginaDataUi(QWidget* w)
{
    // Each ancestor whose parent is a stacked widget is a page. A QTabWidget keeps its pages in an
    // inner stack, so in that case the tab widget itself is switched. The loop runs up to the top,
    // so nested tab sheets all turn to the edit.
    for (QWidget* filho = w; filho; filho = filho->parentWidget()) {
        auto* pilha = qobject_cast<QStackedWidget*>(filho->parentWidget());
        if (!pilha)
            continue;
        if (auto* abas = qobject_cast<QTabWidget*>(pilha->parentWidget()))
            abas->setCurrentWidget(filho);
        else
            pilha->setCurrentWidget(filho);
    }
}

void FocaDataUi(QLineEdit* edit)
{
    MostraPaginaDataUi(edit);
    edit->setFocus();
}

bool EmBrancoDataUi(const QString& texto)
{
    QString t = texto;
    // An empty "99/99/9999" mask reads as "  /  /    ". With the slashes removed and the text
    // trimmed it is empty, so it counts as blank.
    t.remove(QLatin1Char('/'));
    return t.trimmed().isEmpty();
}

// "Data Inicial" → "Data inicial".
QString PrimeiraMaiusculaDataUi(const QString& legenda)
{
    // Only the first character keeps its case; the rest is lowered.
    return legenda.left(1) + legenda.mid(1).toLower();
}

} // namespace

bool ValidaDataMask(QLineEdit* edit, const QString& legenda)
{
    // A null edit passes, as a disabled one does.
    if (!edit || !edit->isEnabled())
        return true;
    const QString texto = edit->text();
    if (EmBrancoDataUi(texto)) {
        MsgAlerta(legenda + QStringLiteral(" não pode ficar em branco!"), kAlertaDataUi);
        FocaDataUi(edit);
        return false;
    }
    const QDate data = FTextoParaData(CompletaData(texto));
    if (!data.isValid()) {
        MsgAlerta(legenda + QStringLiteral(" inválida!  "), kAlertaDataUi);
        edit->clear();
        FocaDataUi(edit);
        return false;
    }
    // The edit is rewritten in full dd/MM/yyyy form, so the caller reads back the completed date
    // and not what was typed.
    edit->setText(data.toString(QStringLiteral("dd/MM/yyyy")));
    return true;
}

bool ValidaPeriodoMask(QLineEdit* inicio, QLineEdit* fim, const QString& legendaInicio, const QString& legendaFim,
                       const QString& lado, bool verificaOrdem)
{
    if (!inicio || !fim || !inicio->isEnabled() || !fim->isEnabled())
        return true;
    // A blank edit is left as typed, so CompletaData only receives text with digits. Both edits
    // are written back even though only one side is checked below.
    const QString textoIni = EmBrancoDataUi(inicio->text()) ? inicio->text() : CompletaData(inicio->text());
    const QString textoFim = EmBrancoDataUi(fim->text()) ? fim->text() : CompletaData(fim->text());
    inicio->setText(textoIni);
    fim->setText(textoFim);
    // Any lado other than "Ini", in any case, selects the end edit.
    const bool ladoIni = lado.compare(QLatin1String("Ini"), Qt::CaseInsensitive) == 0;
    QLineEdit* edit = ladoIni ? inicio : fim;
    const QString legenda = PrimeiraMaiusculaDataUi(ladoIni ? legendaInicio : legendaFim);
    const QString texto = ladoIni ? textoIni : textoFim;
    if (EmBrancoDataUi(texto)) {
        MsgAlerta(legenda + QStringLiteral(" não pode ficar em branco!"), kAlertaDataUi);
        FocaDataUi(edit);
        return false;
    }
    // An invalid date on the checked side keeps its text; only the order check below clears the
    // edit.
    if (!FDataValida(texto)) {
        MsgAlerta(legenda + QStringLiteral(" inválida!"), kAlertaDataUi);
        FocaDataUi(edit);
        return false;
    }
    // The other side is never required. It joins the order check only when both dates read as
    // valid, so a blank end never blocks a valid start.
    if (verificaOrdem) {
        const QDate di = FTextoParaData(textoIni), df = FTextoParaData(textoFim);
        if (di.isValid() && df.isValid() && df < di) {
            const QString li = PrimeiraMaiusculaDataUi(legendaInicio), lf = PrimeiraMaiusculaDataUi(legendaFim);
            // The message names the checked side. Checking "Ini" with start 10/05 and end 01/05
            // says the start may not be greater than the end.
            MsgAviso(ladoIni ? li + QStringLiteral(" não pode ser maior que ") + lf + QLatin1Char('!')
                             : lf + QStringLiteral(" não pode ser menor que ") + li + QLatin1Char('!'),
                     kAlertaDataUi);
            edit->clear();
            FocaDataUi(edit);
            return false;
        }
    }
    return true;
}
