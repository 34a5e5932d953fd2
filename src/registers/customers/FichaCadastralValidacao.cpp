/*
 * Checks a sheet before it is saved and returns the warnings to show, in order. Each check adds a
 * warning and tells whether saving may go on; Valida returns at the first warning that stops, so
 * only the last warning can stop the save. The two settings decide whether blank or invalid
 * documents and documents found on another sheet stop it. The other-sheet lookups use the
 * callbacks when set, otherwise TGravacaoFichaCadastral on the connection.
 */
#include "registers/customers/FichaCadastralValidacao.h"

#include "core/FuncoesTexto.h"
#include "registers/customers/FichaCadastralDeclaracao.h"
#include "registers/customers/FichaCadastralGravacao.h"

namespace {

// A warning that stops the save on the field, its page shown and its text
// selected (emptied when asked).
TAvisoFicha ParaNoCampo(const QString& campo, const QString& mensagem, bool limpa = false)
{
    // The members are, in order: message, title, field, stops, show page, empty, select. This
    // warning always stops, shows the page and selects the text.
    TAvisoFicha a{mensagem, QString(), campo, true, true, limpa, true};
    return a;
}

// A warning that stops the save only when `para`: the field then takes the
// focus, its page shown when asked.
TAvisoFicha Aviso(const QString& campo, const QString& mensagem, bool para, bool mostraPagina = false,
                  const QString& titulo = QString())
{
    // The page is shown only for a warning that stops, and neither emptying nor selecting is
    // asked.
    TAvisoFicha a{mensagem, titulo, campo, para, mostraPagina && para, false, false};
    return a;
}

// The field (object name) that edits a column of the sheet.
QString CampoDaColunaFicha(const char* coluna)
{
    // The first declared field tied to that column; an empty name when no field declares it.
    for (const ficha::TBlocoFicha& b : ficha::FBlocosFicha())
        for (const ficha::TDeclCampoFicha& c : b.campos)
            if (c.coluna && qstrcmp(c.coluna, coluna) == 0)
                return QString::fromLatin1(c.nome);
    return QString();
}

} // namespace

bool TValidacaoFicha::Outra(const QString& documento, const QString& codCliente) const
{
    // A set callback takes the place of the database lookup.
    return OutraFichaComDocumento ? OutraFichaComDocumento(documento, codCliente)
                                  : TGravacaoFichaCadastral(m_conexao).FOutraFichaComDocumento(documento, codCliente);
}

bool TValidacaoFicha::DevedorEmOutra(const QString& cpf, int codFicha) const
{
    // Like Outra, but keyed by the sheet number, not the customer's code.
    return DevedorEmOutraFicha ? DevedorEmOutraFicha(cpf, codFicha)
                               : TGravacaoFichaCadastral(m_conexao).FDevedorEmOutraFicha(cpf, codFicha);
}

// Checks in fixed order: the selected sheet for an alteration, name, document, birth date, months
// of residence, admission date, other dates, the employer's, spouse's and spouse's employer's
// documents, then the debtor.
QList<TAvisoFicha> TValidacaoFicha::Valida(const TFichaAValidar& f) const
{
    QList<TAvisoFicha> avisos;
    if (f.alteracao && !f.selecionada) {
        // An alteration with no sheet loaded stops at once, with the focus on the code box.
        avisos << Aviso(QStringLiteral("EdCodigo"), QStringLiteral("Pesquise o clinte que deseja alterar."), true);
        return avisos;
    }
    if (f.texto(QStringLiteral("NomeCli")).trimmed().isEmpty()) {
        avisos << ParaNoCampo(QStringLiteral("NomeCli"), QStringLiteral("O nome do cliente não pode ficar em branco."));
        return avisos;
    }
    if (!Documento(f, avisos))
        return avisos;
    const QString nascimento = f.texto(QStringLiteral("Dt_Nascimento")).trimmed();
    if (!nascimento.isEmpty()) {
        // The date must be a real dd/MM/yyyy date, so "31/02/2000" is refused.
        const QDate d = QDate::fromString(nascimento, QStringLiteral("dd/MM/yyyy"));
        if (!d.isValid()) {
            avisos << ParaNoCampo(QStringLiteral("Dt_Nascimento"), QStringLiteral("Data Inválida!"));
            return avisos;
        }
        if (const QString m = ficha::FChecaDataNaoFutura(d, f.hoje); !m.isEmpty()) {
            avisos << ParaNoCampo(QStringLiteral("Dt_Nascimento"), m, true);
            return avisos;
        }
    }
    if (const QString m = ficha::FChecaMesesResidencia(f.texto(QStringLiteral("MESRESCLI"))); !m.isEmpty()) {
        avisos << ParaNoCampo(QStringLiteral("MESRESCLI"), m, true);
        return avisos;
    }
    if (const QString m = ficha::FChecaMesAno(f.texto(QStringLiteral("DataAdmissao")), f.hoje, true); !m.isEmpty()) {
        // The text is emptied only for messages starting "A Data".
        avisos << ParaNoCampo(QStringLiteral("DataAdmissao"), m, m.startsWith(QLatin1String("A Data")));
        return avisos;
    }
    if (!Datas(f, avisos))
        return avisos;
    if (!DocumentoDoTitular(f, "NOMEEMP", "CNPJEMP", true, QStringLiteral("CNPJ não pode ser em branco."),
                            QStringLiteral("CNPJ inválido!"), avisos)
        || !DocumentoDoTitular(f, "NOMECON", "CPFCON", false, QStringLiteral("CPF não pode ser em branco!"),
                               QStringLiteral("CPF inválido!"), avisos)
        || !DocumentoDoTitular(f, "NOMEEMPCON", "CNPJEMPCON", true, QStringLiteral("CNPJ não pode ser em branco!"),
                               QStringLiteral("CNPJ Inválido!"), avisos))
        return avisos;
    // The debtor's result is not needed, as nothing follows it.
    Devedor(f, avisos);
    return avisos;
}

// The customer's CPF/CNPJ: a blank or invalid one stops only while
// BloqCgcInvCli is "S", an incomplete one always; one of another sheet stops
// while BloqueiaCpfCgc is "0".
bool TValidacaoFicha::Documento(const TFichaAValidar& f, QList<TAvisoFicha>& avisos) const
{
    const QString campo = QStringLiteral("CGCCPFCLI");
    const bool bloqCgc = f.bloqCgcInvCli == QLatin1String("S");
    const QString doc = FSoNumeros(f.texto(campo));
    if (doc.isEmpty()) {
        avisos << Aviso(campo, QStringLiteral("O Campo CPF/CNPJ não pode ficar em branco !"), bloqCgc, false,
                        QStringLiteral("Atenção"));
        // Blank with the setting not "S": a warning that does not stop, and the checks go on.
        return !bloqCgc;
    }
    const ficha::TEstadoDocumento estado = ficha::FEstadoDocumento(doc);
    if (estado == ficha::TEstadoDocumento::Incompleto) {
        avisos << ParaNoCampo(campo, QStringLiteral("CNPJ/CPF Incompleto!"));
        return false;
    }
    if (estado == ficha::TEstadoDocumento::Invalido) {
        // An invalid document that does not stop still reaches the other-sheet check below.
        avisos << Aviso(campo, QStringLiteral("CNPJ/CPF inválido!"), bloqCgc);
        if (bloqCgc)
            return false;
    }
    // An inclusion passes an empty code; an alteration passes the customer's own code.
    if (Outra(doc, f.inclusao ? QString() : f.codCliente.trimmed())) {
        const bool para = f.bloqueiaCpfCgc == QLatin1String("0");
        TAvisoFicha a = Aviso(campo, QStringLiteral("Já existe uma ficha cadastral para este CPF/CNPJ"), para);
        // The text is selected only when the warning stops.
        a.seleciona = para;
        avisos << a;
        return !para;
    }
    return true;
}

// "Cliente desde" of the customer and of the joint debtor, and the issue and
// birth dates of the other pages.
bool TValidacaoFicha::Datas(const TFichaAValidar& f, QList<TAvisoFicha>& avisos) const
{
    // Both "Cliente desde" fields use FChecaMesAno with false, where the admission date uses true.
    for (const char* coluna : {"TEMPOCONTACLI", "TEMPOCONTADEV"}) {
        const QString campo = CampoDaColunaFicha(coluna);
        if (const QString m = ficha::FChecaMesAno(f.texto(campo), f.hoje, false); !m.isEmpty()) {
            avisos << ParaNoCampo(campo, m, m.startsWith(QLatin1String("A Data")));
            return false;
        }
    }
    for (const char* coluna : {"DTEXPDOCCLI", "DATANASCIMENTOCON", "DATANASCIMENTODEV", "DTEXPDOCDEV", "DTEXPRGCON"}) {
        const QString campo = CampoDaColunaFicha(coluna);
        const QString texto = f.texto(campo).trimmed();
        // A field with no digits counts as empty and is skipped.
        if (FSoNumeros(texto).isEmpty())
            continue;
        const QDate d = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
        if (!d.isValid()) {
            // This warning carries the title "Atenção", which ParaNoCampo leaves empty.
            TAvisoFicha a = ParaNoCampo(campo, QStringLiteral("Data Inválida!"));
            a.titulo = QStringLiteral("Atenção");
            avisos << a;
            return false;
        }
        if (const QString m = ficha::FChecaDataNaoFutura(d, f.hoje); !m.isEmpty()) {
            avisos << ParaNoCampo(campo, m, true);
            return false;
        }
    }
    return true;
}

// A document beside its holder's name: both empty pass; otherwise it must be
// complete, and a blank or invalid one stops only while BloqCgcInvCli is "S".
bool TValidacaoFicha::DocumentoDoTitular(const TFichaAValidar& f, const char* nome, const char* documento, bool cnpj,
                                         const QString& mensagemBranco, const QString& mensagemInvalido,
                                         QList<TAvisoFicha>& avisos) const
{
    const QString campo = CampoDaColunaFicha(documento);
    const QString digitos = FSoNumeros(f.texto(campo));
    // Both empty means the holder is absent, so there is nothing to check.
    if (f.texto(CampoDaColunaFicha(nome)).trimmed().isEmpty() && digitos.isEmpty())
        return true;
    const bool bloqueia = f.bloqCgcInvCli == QLatin1String("S");
    if (digitos.isEmpty()) {
        // These fields stand on other pages, so a warning that stops also shows its page.
        avisos << Aviso(campo, mensagemBranco, bloqueia, true);
        return !bloqueia;
    }
    // The kind of document is passed: "J" for a CNPJ, "F" for a CPF.
    const ficha::TEstadoDocumento estado = ficha::FEstadoDocumento(digitos, cnpj ? QStringLiteral("J") : QStringLiteral("F"));
    if (estado == ficha::TEstadoDocumento::Incompleto) {
        avisos << ParaNoCampo(campo, cnpj ? QStringLiteral("CNPJ Incompleto!") : QStringLiteral("CPF Incompleto!"));
        return false;
    }
    if (estado == ficha::TEstadoDocumento::Invalido) {
        avisos << Aviso(campo, mensagemInvalido, bloqueia, true);
        return !bloqueia;
    }
    return true;
}

// The joint debtor's CPF: a blank one beside the debtor's name and an
// invalid one stop while BloqCgcInvCli is "S", an incomplete one always, one
// of another sheet while BloqueiaCpfCgc is "0".
bool TValidacaoFicha::Devedor(const TFichaAValidar& f, QList<TAvisoFicha>& avisos) const
{
    const QString campo = QStringLiteral("CPFDEV");
    const QString cpf = FSoNumeros(f.texto(campo));
    const bool bloqCgc = f.bloqCgcInvCli == QLatin1String("S");
    if (cpf.isEmpty()) {
        // A blank CPF with a blank debtor name passes.
        if (f.texto(CampoDaColunaFicha("NOMEDEV")).trimmed().isEmpty())
            return true;
        avisos << Aviso(campo, QStringLiteral("CPF não pode ser em branco."), bloqCgc, true);
        return !bloqCgc;
    }
    const ficha::TEstadoDocumento estado = ficha::FEstadoDocumento(cpf, QStringLiteral("F"));
    if (estado == ficha::TEstadoDocumento::Incompleto) {
        avisos << ParaNoCampo(campo, QStringLiteral("CPF Incompleto!"));
        return false;
    }
    if (estado == ficha::TEstadoDocumento::Invalido) {
        avisos << Aviso(campo, QStringLiteral("CPF Inválido!"), bloqCgc);
        if (bloqCgc)
            return false;
    }
    // Looks for the debtor's CPF on another sheet, keyed by this sheet's number, which is 0 for a
    // new sheet.
    if (DevedorEmOutra(cpf, f.codFicha)) {
        const bool para = f.bloqueiaCpfCgc == QLatin1String("0");
        avisos << Aviso(campo, QStringLiteral("Já existe uma ficha cadastral para este CPF"), para);
        return !para;
    }
    return true;
}
