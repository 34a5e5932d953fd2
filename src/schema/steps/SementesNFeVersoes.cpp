/*
 * Writes the NF-e parameter rows for the move from layout 1.10 to 2.00: the version columns of
 * PARANFE, the web-service addresses taken from the shared address lists, the version of each
 * address, the branches moved to the virtual authorities and the 1.10 schema files removed. The
 * address routines filter FEnderecosWSNFe200 or FEnderecosWSNFeRF and hand each row to
 * PAlterarWebService without a version, so existing rows keep their version. PAlterarPNFe and
 * PAlterarParaNFEv110_200 write through PGravaSementeNFe, which gives each statement its own
 * transaction and logs a failure. The other routines run their statements through the updater's
 * PExecutaSQL under their own labels.
 */
#include "schema/steps/SementesNFeVersoes.h"

#include "core/db/Conexao.h"
#include "core/db/DataSet.h"
#include "schema/AtualizaBaseDados.h"
#include "schema/steps/SementesNFe.h"

#include <QSet>
#include <utility>
#include <QStringList>

namespace {

// The PARANFE columns a version seed may name (a column name cannot be bound).
const QStringList& ColunasVersao()
{
    // A function-local static, so the list is built once, on first use. contains() compares
    // case-sensitively, which is why callers upper-case the name first.
    static const QStringList c = {
        QStringLiteral("VERSAOLAYOUT"),      QStringLiteral("VERSAOAPL"),         QStringLiteral("VERSAOCABECXML"),
        QStringLiteral("VERSAODADOSCABECXML"), QStringLiteral("VERSAOCANCXML"),   QStringLiteral("VERSAOENVILOTEXML"),
        QStringLiteral("VERSAOPROCLOTEXML"), QStringLiteral("VERSAOCONSSITXML"),  QStringLiteral("VERSAOINUTXML"),
        QStringLiteral("VERSAOPROCDISTXML"), QStringLiteral("VERSAOCONTIGXML"),   QStringLiteral("UFWS")};
    return c;
}

} // namespace

void PAlterarPNFe(TAtualizaBaseDados& a, const QString& coluna, const QString& valor)
{
    // Normalising first lets " versaoapl" match VERSAOAPL. The same normalised text is what is
    // spliced into the UPDATE.
    const QString nome = coluna.trimmed().toUpper();
    const QString rotulo = QStringLiteral("PAlterarPNFe TAB: PARANFE CAMP: ") + nome;
    // This check is the only thing between the caller's text and the SQL string. A name outside
    // the list is logged under the label and the routine stops before any query runs.
    if (!ColunasVersao().contains(nome)) {
        a.fbRegistraErro(rotulo, QStringLiteral("Exceção: coluna não prevista para as versões da NF-e."));
        return;
    }
    // With an empty PARANFE the UPDATE is skipped altogether, and no transaction is opened for it.
    TQuery q;
    q.SetConnection(a.Conexao());
    q.SQL().SetText(QStringLiteral("SELECT COUNT(*) FROM PARANFE"));
    q.Open();
    // Field 0 is the COUNT(*) of the single result row.
    const bool temLinhas = q.Fields(0).AsInteger() > 0;
    q.Close();
    if (temLinhas)
        PGravaSementeNFe(a, QStringLiteral("UPDATE PARANFE SET ") + nome + QStringLiteral(" = :P0"), {valor}, rotulo);
}

// Checks the ten layout-version columns, not UFWS, and stops at the first one missing. A single
// missing column gives false.
bool FTemVersoesNFe(TAtualizaBaseDados& a)
{
    for (const char* coluna : {"VERSAOLAYOUT", "VERSAOAPL", "VERSAOCABECXML", "VERSAODADOSCABECXML", "VERSAOCANCXML",
                               "VERSAOENVILOTEXML", "VERSAOPROCLOTEXML", "VERSAOCONSSITXML", "VERSAOINUTXML",
                               "VERSAOPROCDISTXML"})
        if (!a.fbExisteObjeto(QString::fromLatin1(coluna), QStringLiteral("PARANFE"), toCampo))
            return false;
    return true;
}

// The UPDATE has no WHERE, so every branch row gets the same values. Parameters P0..P9 are bound
// in list order, so P1, VERSAOAPL, takes "2.0.05" and the rest take "2.00".
void PAlterarParaNFEv110_200(TAtualizaBaseDados& a)
{
    PGravaSementeNFe(a,
                     QStringLiteral("UPDATE PARANFE SET VERSAOLAYOUT = :P0, VERSAOAPL = :P1, VERSAOCABECXML = :P2, "
                                    "VERSAODADOSCABECXML = :P3, VERSAOCANCXML = :P4, VERSAOENVILOTEXML = :P5, "
                                    "VERSAOPROCLOTEXML = :P6, VERSAOCONSSITXML = :P7, VERSAOINUTXML = :P8, "
                                    "VERSAOPROCDISTXML = :P9"),
                     {QStringLiteral("2.00"), QStringLiteral("2.0.05"), QStringLiteral("2.00"), QStringLiteral("2.00"),
                      QStringLiteral("2.00"), QStringLiteral("2.00"), QStringLiteral("2.00"), QStringLiteral("2.00"),
                      QStringLiteral("2.00"), QStringLiteral("2.00")},
                     QStringLiteral("PAlterarParaNFEv110_200 TAB: PARANFE "));
}

void PAlteraParaNfeWSEstados(TAtualizaBaseDados& a)
{
    // Only rows of these seven authorities are written. MG, RF and any other authority in the list
    // are passed over here.
    static const QSet<QString> estados = {QStringLiteral("SP"), QStringLiteral("GO"), QStringLiteral("SV"),
                                          QStringLiteral("AN"), QStringLiteral("BA"), QStringLiteral("RS"),
                                          QStringLiteral("MT")};
    // Walks the whole layout 2.00 list, so the written rows keep that list's order.
    for (const TEnderecoWSNFe& e : FEnderecosWSNFe200())
        if (estados.contains(e.uf))
            PAlterarWebService(a, e.uf, e.tipo, e.ambiente, e.url);
}

void PAtualizaNFeVersaoXML(TAtualizaBaseDados& a)
{
    const QString rotulo =
        QStringLiteral("pAtualizaScript1412/PAtualizaNFeVersaoXML TAB: ParaNfeWS CAMP: VersaoXML ");
    // The NULLs are filled first, so that no existing row still holds a NULL when the column is
    // made NOT NULL. Firebird refuses the change while such rows exist.
    a.PExecutaSQL(QStringLiteral("UPDATE PARANFEWS SET VERSAOXML = '2.00' WHERE VERSAOXML IS NULL"), rotulo);
    if (!a.fbExisteObjeto(QStringLiteral("VERSAOXML"), QStringLiteral("PARANFEWS"), toCampoNaoNulo))
        a.fbAtualizaNuloCampo(QStringLiteral("PARANFEWS"), QStringLiteral("VERSAOXML"), QStringLiteral("NOT NULL"));
}

void PAlterarWSParaSefazVirtual(TAtualizaBaseDados& a)
{
    const QString rotulo = QStringLiteral("pAtualizaScript1407/PAlterarWSParaSefazVirtual TAB: ParaNFe ");
    // The branches are repointed before the DF and ES address rows are deleted, so no branch is
    // left naming an authority with no addresses.
    a.PExecutaSQL(QStringLiteral("UPDATE PARANFE SET UFWS = 'SV' WHERE UFWS = 'DF'"), rotulo);
    a.PExecutaSQL(QStringLiteral("UPDATE PARANFE SET UFWS = 'AN' WHERE UFWS = 'ES'"), rotulo);
    a.PExecutaSQL(QStringLiteral("DELETE FROM PARANFEWS WHERE UFWS IN ('DF', 'ES')"),
                  QStringLiteral("pAtualizaScript1407/PAlterarWSParaSefazVirtual TAB: ParaNFeWS "));
}

void PExcluirParaNFeXsdV110(TAtualizaBaseDados& a)
{
    // Only these four file names are removed. Schema rows of other layouts stay.
    a.PExecutaSQL(QStringLiteral("DELETE FROM PARANFEXSD WHERE NOMEARQUIVO IN ('tiposBasico_v1.02.xsd', "
                                 "'nfe_v1.10.xsd', 'leiauteNFe_v1.10.xsd', 'procNFe_v1.10.xsd')"),
                  QStringLiteral("pAtualizaScript1407/PExcluirParaNFeXsdV110 TAB: ParanfeXsd "));
}

void PAlteraParaNfeWSRF(TAtualizaBaseDados& a)
{
    // Every row of the RF list is written, in the list's order: homologation first, then
    // production.
    for (const TEnderecoWSNFe& e : FEnderecosWSNFeRF())
        PAlterarWebService(a, e.uf, e.tipo, e.ambiente, e.url);
}

void PAlteraParaNfeWSMG(TAtualizaBaseDados& a)
{
    // Keeps MG's services and drops its service "C".
    for (const TEnderecoWSNFe& e : FEnderecosWSNFe200())
        if (e.uf == QLatin1String("MG") && e.tipo != QLatin1String("C"))
            PAlterarWebService(a, e.uf, e.tipo, e.ambiente, e.url);
}
