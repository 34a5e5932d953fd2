// The checks of the sheet's other pages, run in order when the sheet is
// saved: the "Cliente desde" months, the issue and birth dates, and the
// documents of the employer, the spouse and the spouse's employer.
#include "registers/customers/FichaCadastral.h"

#include "core/FuncoesDocumento.h"
#include "core/FuncoesTexto.h"
#include "core/Mensagens.h"
#include "registers/customers/FichaCadastralGravacao.h"

#include <QDate>
#include <QLineEdit>

// Month/year fields are checked before full dates, and the first failure returns at once, so later
// fields stay unchecked until the user corrects that one and saves again.
bool TFFichaCadastral::FChecaDatas()
{
    // Today is read once, so every field in one save is compared against the same day.
    const QDate hoje = QDate::currentDate();
    for (const char* coluna : {"TEMPOCONTACLI", "TEMPOCONTADEV"}) {
        QLineEdit* e = CampoDaColuna(QString::fromLatin1(coluna));
        // An empty message means the field passed. The third argument to Falha is true only when
        // the returned message begins with "A Data".
        if (const QString m = ficha::FChecaMesAno(e->text(), hoje, false); !m.isEmpty())
            return Falha(e, m, m.startsWith(QLatin1String("A Data")));
    }
    for (const char* coluna : {"DTEXPDOCCLI", "DATANASCIMENTOCON", "DATANASCIMENTODEV", "DTEXPDOCDEV", "DTEXPRGCON"}) {
        QLineEdit* e = CampoDaColuna(QString::fromLatin1(coluna));
        const QString texto = e->text().trimmed();
        // A date field is optional: when FSoNumeros leaves nothing of its text, no date is parsed
        // for it.
        if (FSoNumeros(texto).isEmpty())
            continue;
        // The format is strict, so a text such as "31/02/2020" gives an invalid QDate and is
        // refused below.
        const QDate d = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
        if (!d.isValid()) {
            MsgAviso(QStringLiteral("Data Inválida!"), QStringLiteral("Atenção"));
            MostraPaginaDe(e);
            e->setFocus();
            // Selecting the whole text lets the user retype the date over it.
            e->selectAll();
            return false;
        }
        // A well-formed date can still be refused here when FChecaDataNaoFutura returns a message
        // against today.
        if (const QString m = ficha::FChecaDataNaoFutura(d, hoje); !m.isEmpty())
            return Falha(e, m, true);
    }
    return true;
}

// A document beside its holder's name: both empty pass; otherwise it must be
// complete, and a blank or invalid one is refused only while BloqCgcInvCli
// is "S".
bool TFFichaCadastral::FChecaDocumento(QLineEdit* nome, QLineEdit* documento, bool cnpj, const QString& mensagemBranco,
                                       const QString& mensagemInvalido)
{
    const QString digitos = FSoNumeros(documento->text());
    // A name with no document, or a document with no name, goes on to the checks below.
    if (nome->text().trimmed().isEmpty() && digitos.isEmpty())
        return true;
    // The comparison is exact, so any value other than "S" (including an empty one) only warns.
    const bool bloqueia = m_bloqCgcInvCli == QLatin1String("S");
    // The warning about a blank document is shown whether or not the save is then refused.
    if (digitos.isEmpty()) {
        MsgAviso(mensagemBranco);
        if (!bloqueia)
            return true;
        MostraPaginaDe(documento);
        documento->setFocus();
        return false;
    }
    const ficha::TEstadoDocumento estado = ficha::FEstadoDocumento(digitos, cnpj ? QStringLiteral("J") : QStringLiteral("F"));
    // An incomplete document is refused even when blocking is off, unlike a blank or invalid one.
    if (estado == ficha::TEstadoDocumento::Incompleto)
        return Falha(documento, cnpj ? QStringLiteral("CNPJ Incompleto!") : QStringLiteral("CPF Incompleto!"));
    if (estado == ficha::TEstadoDocumento::Invalido) {
        MsgAviso(mensagemInvalido);
        if (bloqueia) {
            MostraPaginaDe(documento);
            documento->setFocus();
            return false;
        }
    }
    return true;
}

// The && chain runs the employer, spouse and spouse's employer checks in that order, and the first
// refusal stops the rest.
bool TFFichaCadastral::FChecaDocumentos()
{
    auto campo = [this](const char* coluna) { return CampoDaColuna(QString::fromLatin1(coluna)); };
    return FChecaDocumento(campo("NOMEEMP"), campo("CNPJEMP"), true, QStringLiteral("CNPJ não pode ser em branco."),
                           QStringLiteral("CNPJ inválido!"))
           && FChecaDocumento(campo("NOMECON"), campo("CPFCON"), false, QStringLiteral("CPF não pode ser em branco!"),
                              QStringLiteral("CPF inválido!"))
           && FChecaDocumento(campo("NOMEEMPCON"), campo("CNPJEMPCON"), true, QStringLiteral("CNPJ não pode ser em branco!"),
                              QStringLiteral("CNPJ Inválido!"));
}
