/*
 * Seeds and updates the NF-e settings tables during a database update: web-service addresses in
 * PARANFEWS, schema file names in PARANFEXSD, and each branch's import settings in PARANFEIMP with
 * its PARANFEIMPXSD files. The public steps walk fixed tables and call PAlterarWebService or
 * PAlterarParaNFeXsd once per row. Each of those looks the row up, then updates it or inserts it
 * through GravaSemente. GravaSemente commits whatever the connection has open, runs one statement
 * in its own transaction, and logs a failure through fbRegistraErro. PAlteraParaNFeImp instead
 * keeps the writes for all branches in one transaction. Every address taken from the table passes
 * through FEnderecoNFeInstalacao, which can swap its host for one listed in the program folder's
 * INI file.
 */
#include "schema/steps/SementesNFe.h"
#include "schema/steps/SementesNFeVersoes.h"

#include "core/Excecoes.h"
#include "core/PastaPrograma.h"
#include "core/db/Conexao.h"
#include "core/db/DataSet.h"
#include "core/entidades/Filial.h"
#include "schema/AtualizaBaseDados.h"

#include <QDir>
#include <QSettings>
#include <QStringList>
#include <QVariantList>
#include <utility>
#include <vector>

namespace {

// Returns one more than the largest CODIGO of the table, or 1 when the table is empty, because
// COALESCE turns the NULL maximum into 0. It runs on the caller's query, so it replaces q's SQL
// text and leaves q closed; callers must set their statement again after calling it, as the
// inserts below do. The table name is pasted into the text, and only fixed names are passed in
// this file.
int ProximoCodigo(TQuery& q, const QString& tabela)
{
    // Closing first lets the same query be reused whatever it held before.
    q.Close();
    q.SQL().SetText(QStringLiteral("SELECT COALESCE(MAX(CODIGO), 0) + 1 FROM ") + tabela);
    q.Open();
    const int codigo = q.Fields(0).AsInteger();
    q.Close();
    return codigo;
}

} // namespace

// Maps a layout version to the folder of XSD files for it: exactly "1.10" gives PL_005f, and any
// other text, "2.00" or an empty string included, gives PL_006v.
QString FPastaXsdImportacaoNFe(const QString& versao)
{
    return versao == QLatin1String("1.10") ? QStringLiteral("schemas/nfe/PL_005f") : QStringLiteral("schemas/nfe/PL_006v");
}

// Gives every branch one PARANFEIMP row per layout, 1.10 and 2.00, each with its two XSD file
// rows, or repoints an existing row's folder. Branch codes come from the Filial query, and an
// empty list returns before any transaction is touched. All branches are written in one
// transaction, so a failure on any row undoes the rows of every branch, not only the failing one.
void PAlteraParaNFeImp(TAtualizaBaseDados& a)
{
    TQuery q;
    q.SetConnection(a.Conexao());
    // Every branch: receiving supplier NF-e needs no emission settings.
    q.SQL().SetText(Entidades::Filial::SqlCodEmpresaOrdemCodEmpresa());
    q.Open();
    QStringList filiais;
    for (; !q.Eof(); q.Next())
        filiais << q.Fields(0).AsString();
    q.Close();
    if (filiais.empty())
        return;

    try {
        // Commits whatever the connection already had open so this step starts a transaction of
        // its own; the commit after the loop then covers exactly these writes.
        ConfirmaTransacaoDbx(a.Conexao());
        IniciaTransacaoDbx(a.Conexao());
        // std::as_const keeps the range-for from detaching the shared QStringList.
        for (const QString& empresa : std::as_const(filiais)) {
            // On a fresh table one branch gets two PARANFEIMP rows and four PARANFEIMPXSD rows
            // from this loop.
            for (const QString& versao : {QStringLiteral("1.10"), QStringLiteral("2.00")}) {
                q.Close();
                q.SQL().SetText(QStringLiteral("SELECT CODIGO FROM PARANFEIMP WHERE CODEMPRESA = :P0 AND VERSAOLAYOUT = :P1"));
                q.ParamByName(QStringLiteral("P0")).SetValue(empresa);
                q.ParamByName(QStringLiteral("P1")).SetValue(versao);
                q.Open();
                // A row whose CODIGO is NULL or blank counts as absent, so the branch gets a new
                // row for that layout instead of an update.
                const bool existe = !q.IsEmpty() && !q.Fields(0).AsString().trimmed().isEmpty();
                q.Close();
                if (existe) {
                    // The earlier seed gave both layouts the branch's
                    // emission folder, which holds one package only: such a
                    // row takes the layout's shipped folder. Any other
                    // folder is the installation's own and stays.
                    q.SQL().SetText(QStringLiteral(
                        "UPDATE PARANFEIMP I SET I.DIRETORIOXSD = :P0 WHERE I.CODEMPRESA = :P1 AND I.VERSAOLAYOUT = :P2 "
                        "AND I.DIRETORIOXSD = (SELECT P.DIRETORIOXSD FROM PARANFE P WHERE P.CODEMPRESA = I.CODEMPRESA)"));
                    // Only the folder changes; the XSD file rows of an existing configuration stay
                    // as they are.
                    q.ParamByName(QStringLiteral("P0")).SetValue(FPastaXsdImportacaoNFe(versao));
                    q.ParamByName(QStringLiteral("P1")).SetValue(empresa);
                    q.ParamByName(QStringLiteral("P2")).SetValue(versao);
                    q.ExecSQL();
                    continue;
                }

                // Read inside the same transaction, so codes taken earlier in this loop are seen:
                // with an empty table the first branch's 1.10 row gets 1 and its 2.00 row gets 2.
                const int codigo = ProximoCodigo(q, QStringLiteral("PARANFEIMP"));
                q.SQL().SetText(QStringLiteral("INSERT INTO PARANFEIMP (CODIGO, CODEMPRESA, VERSAOLAYOUT, DIRETORIOXSD) "
                                               "VALUES (:P0, :P1, :P2, :P3)"));
                q.ParamByName(QStringLiteral("P0")).SetValue(codigo);
                q.ParamByName(QStringLiteral("P1")).SetValue(empresa);
                q.ParamByName(QStringLiteral("P2")).SetValue(versao);
                q.ParamByName(QStringLiteral("P3")).SetValue(FPastaXsdImportacaoNFe(versao));
                q.ExecSQL();

                // For version "2.00" these are leiauteNFe_v2.00.xsd at ORDEM 1 and
                // procNFe_v2.00.xsd at ORDEM 2, matching the PL_006v folder that
                // FPastaXsdImportacaoNFe gave the row.
                const QString arquivos[] = {QStringLiteral("leiauteNFe_v") + versao + QStringLiteral(".xsd"),
                                            QStringLiteral("procNFe_v") + versao + QStringLiteral(".xsd")};
                for (int ordem = 1; ordem <= 2; ++ordem) {
                    const int codXsd = ProximoCodigo(q, QStringLiteral("PARANFEIMPXSD"));
                    q.SQL().SetText(QStringLiteral("INSERT INTO PARANFEIMPXSD (CODIGO, CODEMPRESA, CODPARANFEIMP, ORDEM, "
                                                   "NOMEARQUIVO) VALUES (:P0, :P1, :P2, :P3, :P4)"));
                    q.ParamByName(QStringLiteral("P0")).SetValue(codXsd);
                    q.ParamByName(QStringLiteral("P1")).SetValue(empresa);
                    // Links the file rows to the configuration row just inserted, through the code
                    // read before that insert.
                    q.ParamByName(QStringLiteral("P2")).SetValue(codigo);
                    q.ParamByName(QStringLiteral("P3")).SetValue(ordem);
                    q.ParamByName(QStringLiteral("P4")).SetValue(arquivos[ordem - 1]);
                    q.ExecSQL();
                }
            }
        }
        // Commits every branch and layout at once.
        ConfirmaTransacaoDbx(a.Conexao());
    } catch (const Exception& e) {
        // fbRegistraErro rolls the open transaction back.
        a.fbRegistraErro(QStringLiteral("PAlteraParaNFeXSDv200"),
                         QStringLiteral("Erro na atualização ParaNFeImp e ParaNFeImpXsd : ") + e.Message());
    }
}

namespace {

// Runs the writing statement of a seed in a transaction of its own; a
// failure is rolled back and logged under the label.
void GravaSemente(TAtualizaBaseDados& a, const QString& sql, const QVariantList& valores, const QString& rotulo)
{
    TQuery q;
    q.SetConnection(a.Conexao());
    try {
        q.SQL().SetText(sql);
        // Values bind by position, in the order the placeholders appear in sql, not by name, so
        // callers must list them in that order.
        for (int i = 0; i < valores.size(); ++i)
            q.Params().Items(i).SetValue(valores[i]);
        // Committing pending work first means the rollback below undoes only this statement.
        ConfirmaTransacaoDbx(a.Conexao());
        IniciaTransacaoDbx(a.Conexao());
        q.ExecSQL();
        ConfirmaTransacaoDbx(a.Conexao());
    } catch (const std::exception& e) {
        // The failure is logged and not rethrown, so the caller goes on with its next row.
        CancelaTransacaoDbx(a.Conexao());
        a.fbRegistraErro(rotulo, QStringLiteral("Exceção: ") + QString::fromUtf8(e.what()));
    }
}

// Looks a PARANFEWS row up by authority, service and environment, then updates its address or
// inserts it. A null versao means the caller gave no version: an update then leaves VERSAOXML as
// it is, and an insert fills it only when the column is required. Only the error label otherwise
// depends on whether a version was given.
void AlteraWebService(TAtualizaBaseDados& a, const QString& uf, const QString& tipo, const QString& ambiente,
                      const QString& url, const QString* versao)
{
    // The row is looked up by the table's key alone: a row of the key with
    // another version (or none) takes the address and the version given,
    // instead of a second insert the key would refuse.
    const QString chave = QStringLiteral("UFWS = :P0 AND TIPOWS = :P1 AND TIPOAMB = :P2");
    // Bound by position to :P0..:P2 of the key; the updates reuse this list after their SET
    // values.
    const QVariantList valoresChave = {uf, tipo, ambiente};

    TQuery q;
    q.SetConnection(a.Conexao());
    q.SQL().SetText(QStringLiteral("SELECT URLWS FROM PARANFEWS WHERE ") + chave);
    for (int i = 0; i < valoresChave.size(); ++i)
        q.Params().Items(i).SetValue(valoresChave[i]);
    q.Open();
    // Only presence matters; the stored address is not compared, so an identical address is
    // written again all the same.
    const bool existe = !q.IsEmpty();
    q.Close();

    const QString rotulo = versao ? QStringLiteral("PAlterarWebService ")
                                  : QStringLiteral("PAlterarWebService TAB: PARANFEWS ");
    if (!existe) {
        // Where the version is already required (the layout after 14.12),
        // a row written without one takes the version every such row gets.
        const QString novaVersao =
            versao ? *versao
                   : (a.fbExisteObjeto(QStringLiteral("VERSAOXML"), QStringLiteral("PARANFEWS"), toCampoNaoNulo)
                          ? QStringLiteral("2.00")
                          : QString());
        QVariantList valores = {uf, tipo, ambiente, url};
        // The value list and the column list grow together, so the fifth value exists exactly when
        // the statement has :P4.
        if (!novaVersao.isEmpty())
            valores << novaVersao;
        GravaSemente(a,
                     !novaVersao.isEmpty()
                         ? QStringLiteral("INSERT INTO PARANFEWS (UFWS, TIPOWS, TIPOAMB, URLWS, VERSAOXML) "
                                          "VALUES (:P0, :P1, :P2, :P3, :P4)")
                         : QStringLiteral("INSERT INTO PARANFEWS (UFWS, TIPOWS, TIPOAMB, URLWS) VALUES (:P0, :P1, :P2, :P3)"),
                     valores, rotulo);
    } else if (versao) {
        // Placeholders run :PU, :PV, then the key's :P0..:P2, and the value list is built in that
        // same order for the positional binding in GravaSemente.
        GravaSemente(a, QStringLiteral("UPDATE PARANFEWS SET URLWS = :PU, VERSAOXML = :PV WHERE ") + chave,
                     QVariantList{url, *versao} + valoresChave, rotulo);
    } else {
        // Without a version the stored VERSAOXML stays untouched.
        GravaSemente(a, QStringLiteral("UPDATE PARANFEWS SET URLWS = :PU WHERE ") + chave, QVariantList{url} + valoresChave,
                     rotulo);
    }
}

// Finds a PARANFEXSD row by file type and order, plus version when one is given, then renames its
// file or inserts the row. With a null versao a row of any version matches, and the insert leaves
// VERSAOXML out.
void AlteraParaNFeXsd(TAtualizaBaseDados& a, const QString& tipo, int ordem, const QString& arquivo,
                      const QString* versao)
{
    TQuery q;
    q.SetConnection(a.Conexao());
    q.SQL().SetText(QStringLiteral("SELECT IDNFEXSD FROM PARANFEXSD WHERE TIPOARQUIVO = :P0 AND ORDEM = :P1") +
                    (versao ? QStringLiteral(" AND VERSAOXML = :P2") : QString()) + QStringLiteral(" ORDER BY IDNFEXSD"));
    q.Params().Items(0).SetValue(tipo);
    q.Params().Items(1).SetValue(ordem);
    if (versao)
        q.Params().Items(2).SetValue(*versao);
    q.Open();
    const bool existe = !q.IsEmpty();
    // Taken before the query closes, since the UPDATE below needs it afterwards.
    const QVariant id = existe ? q.Fields(0).Value() : QVariant();
    q.Close();

    const QString rotulo = QStringLiteral("PAlterarParaNFeXsd TAB: ParaNfeXsd");
    if (existe) {
        // When a version was given it already matched in the lookup, so only the file name is
        // written.
        GravaSemente(a, QStringLiteral("UPDATE PARANFEXSD SET NOMEARQUIVO = :P0 WHERE IDNFEXSD = :P1"), {arquivo, id},
                     rotulo);
        return;
    }
    // The new id is the largest plus one: an empty table gives 0 + 1 = 1, and a table whose top id
    // is 7 gives 8.
    q.SQL().SetText(QStringLiteral("SELECT COALESCE(MAX(IDNFEXSD), 0) FROM PARANFEXSD"));
    q.Open();
    const int novo = q.Fields(0).AsInteger() + 1;
    q.Close();
    if (versao)
        GravaSemente(a,
                     QStringLiteral("INSERT INTO PARANFEXSD (IDNFEXSD, TIPOARQUIVO, ORDEM, NOMEARQUIVO, VERSAOXML) "
                                    "VALUES (:P0, :P1, :P2, :P3, :P4)"),
                     {novo, tipo, ordem, arquivo, *versao}, rotulo);
    else
        GravaSemente(a,
                     QStringLiteral("INSERT INTO PARANFEXSD (IDNFEXSD, TIPOARQUIVO, ORDEM, NOMEARQUIVO) "
                                    "VALUES (:P0, :P1, :P2, :P3)"),
                     {novo, tipo, ordem, arquivo}, rotulo);
}

// The web-service addresses of layout 2.00, one row per authority, service
// and environment: each authority's services 1, 2, ... and its consultation
// page ("C") in production, then in homologation; Pernambuco after the
// states; the national contingency service ("RF") last, homologation first. Consultation pages that the
// authority serves unencrypted are marked so; every service is encrypted.
struct TLinhaWS
{
    // Authority code stored in UFWS; the "RF" rows are the ones FEnderecosWSNFeRF keeps and
    // FEnderecosWSNFe200 drops.
    const char* uf;
    // Service code stored in TIPOWS: digits for web services, "C" for the consultation page.
    const char* tipo;
    // Stored in TIPOAMB: "1" for production, "2" for homologation, following the order the table
    // keeps.
    const char* ambiente;
    bool cifrado;
    // Host only, without scheme; FEnderecoNFeInstalacao may replace it per installation.
    const char* host;
    // Appended as it stands after the host, query string included.
    const char* caminho;
};

// Enderecos returns the rows in this order, and that is the order in which they are written to
// PARANFEWS.
const TLinhaWS kEnderecosWS[] = {
    {"MG", "1", "1", true, "nfe.fazenda.mg.gov.br", "/nfe2/services/NfeStatus2"},
    {"MG", "2", "1", true, "nfe.fazenda.mg.gov.br", "/nfe2/services/NfeRecepcao2"},
    {"MG", "3", "1", true, "nfe.fazenda.mg.gov.br", "/nfe2/services/NfeRetRecepcao2"},
    {"MG", "4", "1", true, "nfe.fazenda.mg.gov.br", "/nfe2/services/NfeCancelamento2"},
    {"MG", "5", "1", true, "nfe.fazenda.mg.gov.br", "/nfe2/services/NfeInutilizacao2"},
    {"MG", "6", "1", true, "nfe.fazenda.mg.gov.br", "/nfe2/services/NfeConsulta2"},
    {"MG", "7", "1", true, "nfe.fazenda.mg.gov.br", "/nfe/services/CadConsultaCadastro"},
    {"MG", "C", "1", false, "nfe.fazenda.mg.gov.br", "/consulta/Consulta.do?act=consultarDetalhada"},
    {"MG", "1", "2", true, "hnfe.fazenda.mg.gov.br", "/nfe2/services/NfeStatus2"},
    {"MG", "2", "2", true, "hnfe.fazenda.mg.gov.br", "/nfe2/services/NfeRecepcao2"},
    {"MG", "3", "2", true, "hnfe.fazenda.mg.gov.br", "/nfe2/services/NfeRetRecepcao2"},
    {"MG", "4", "2", true, "hnfe.fazenda.mg.gov.br", "/nfe2/services/NfeCancelamento2"},
    {"MG", "5", "2", true, "hnfe.fazenda.mg.gov.br", "/nfe2/services/NfeInutilizacao2"},
    {"MG", "6", "2", true, "hnfe.fazenda.mg.gov.br", "/nfe2/services/NfeConsulta2"},
    {"MG", "7", "2", true, "hnfe.fazenda.mg.gov.br", "/nfe/services/CadConsultaCadastro"},
    {"MG", "C", "2", false, "hnfe.fazenda.mg.gov.br", "/consulta/Consulta.do?act=consultarDetalhada"},
    {"SP", "1", "1", true, "nfe.fazenda.sp.gov.br", "/nfeweb/services/nfestatusservico2.asmx"},
    {"SP", "2", "1", true, "nfe.fazenda.sp.gov.br", "/nfeweb/services/nferecepcao2.asmx"},
    {"SP", "3", "1", true, "nfe.fazenda.sp.gov.br", "/nfeweb/services/nferetrecepcao2.asmx"},
    {"SP", "4", "1", true, "nfe.fazenda.sp.gov.br", "/nfeweb/services/nfecancelamento2.asmx"},
    {"SP", "5", "1", true, "nfe.fazenda.sp.gov.br", "/nfeweb/services/nfeinutilizacao2.asmx"},
    {"SP", "6", "1", true, "nfe.fazenda.sp.gov.br", "/nfeweb/services/nfeconsulta2.asmx"},
    {"SP", "7", "1", true, "nfe.fazenda.sp.gov.br", "/nfeweb/services/cadconsultacadastro2.asmx"},
    {"SP", "C", "1", false, "nfe.fazenda.sp.gov.br", "/ConsultaNFe/consulta/publica/ConsultarNFe.aspx"},
    {"SP", "1", "2", true, "homologacao.nfe.fazenda.sp.gov.br", "/nfeweb/services/NfeStatusServico2.asmx"},
    {"SP", "2", "2", true, "homologacao.nfe.fazenda.sp.gov.br", "/nfeweb/services/NfeRecepcao2.asmx"},
    {"SP", "3", "2", true, "homologacao.nfe.fazenda.sp.gov.br", "/nfeweb/services/NfeRetRecepcao2.asmx"},
    {"SP", "4", "2", true, "homologacao.nfe.fazenda.sp.gov.br", "/nfeweb/services/NfeCancelamento2.asmx"},
    {"SP", "5", "2", true, "homologacao.nfe.fazenda.sp.gov.br", "/nfeweb/services/NfeInutilizacao2.asmx"},
    {"SP", "6", "2", true, "homologacao.nfe.fazenda.sp.gov.br", "/nfeweb/services/NfeConsulta2.asmx"},
    {"SP", "7", "2", true, "homologacao.nfe.fazenda.sp.gov.br", "/nfeweb/services/cadconsultacadastro2.asmx"},
    {"SP", "C", "2", false, "nfe.fazenda.sp.gov.br", "/ConsultaNFe/consulta/publica/ConsultarNFe.aspx"},
    {"GO", "1", "1", true, "nfe.sefaz.go.gov.br", "/nfe/services/v2/NfeStatusServico2?wsdl"},
    {"GO", "2", "1", true, "nfe.sefaz.go.gov.br", "/nfe/services/v2/NfeRecepcao2?wsdl"},
    {"GO", "3", "1", true, "nfe.sefaz.go.gov.br", "/nfe/services/v2/NfeRetRecepcao2?wsdl"},
    {"GO", "4", "1", true, "nfe.sefaz.go.gov.br", "/nfe/services/v2/NfeCancelamento2?wsdl"},
    {"GO", "5", "1", true, "nfe.sefaz.go.gov.br", "/nfe/services/v2/NfeInutilizacao2?wsdl"},
    {"GO", "6", "1", true, "nfe.sefaz.go.gov.br", "/nfe/services/v2/NfeConsulta2?wsdl"},
    {"GO", "C", "1", true, "nfe.sefaz.go.gov.br", " acesse consultas >> consulta completa"},
    {"GO", "1", "2", true, "homolog.sefaz.go.gov.br", "/nfe/services/v2/NfeStatusServico2?wsdl"},
    {"GO", "2", "2", true, "homolog.sefaz.go.gov.br", "/nfe/services/v2/NfeRecepcao2?wsdl"},
    {"GO", "3", "2", true, "homolog.sefaz.go.gov.br", "/nfe/services/v2/NfeRetRecepcao2?wsdl"},
    {"GO", "4", "2", true, "homolog.sefaz.go.gov.br", "/nfe/services/v2/NfeCancelamento2?wsdl"},
    {"GO", "5", "2", true, "homolog.sefaz.go.gov.br", "/nfe/services/v2/NfeInutilizacao2?wsdl"},
    {"GO", "6", "2", true, "homolog.sefaz.go.gov.br", "/nfe/services/v2/NfeConsulta2?wsdl"},
    {"GO", "C", "2", true, "projetos.sefaz.go.gov.br", "/nfe/index.php?idEditoria=3631"},
    {"SV", "1", "1", true, "nfe.sefazvirtual.rs.gov.br", "/ws/NfeStatusServico/NfeStatusServico2.asmx"},
    {"SV", "2", "1", true, "nfe.sefazvirtual.rs.gov.br", "/ws/Nferecepcao/NFeRecepcao2.asmx"},
    {"SV", "3", "1", true, "nfe.sefazvirtual.rs.gov.br", "/ws/NfeRetRecepcao/NfeRetRecepcao2.asmx"},
    {"SV", "4", "1", true, "nfe.sefazvirtual.rs.gov.br", "/ws/NfeCancelamento/NfeCancelamento2.asmx"},
    {"SV", "5", "1", true, "nfe.sefazvirtual.rs.gov.br", "/ws/nfeinutilizacao/nfeinutilizacao2.asmx"},
    {"SV", "6", "1", true, "nfe.sefazvirtual.rs.gov.br", "/ws/NfeConsulta/NfeConsulta2.asmx"},
    {"SV", "C", "1", false, "www.sefaz.rs.gov.br", "/NFE/NFE-COM.aspx"},
    {"SV", "1", "2", true, "homologacao.nfe.sefazvirtual.rs.gov.br", "/ws/NfeStatusServico/NfeStatusServico2.asmx"},
    {"SV", "2", "2", true, "homologacao.nfe.sefazvirtual.rs.gov.br", "/ws/Nferecepcao/NFeRecepcao2.asmx"},
    {"SV", "3", "2", true, "homologacao.nfe.sefazvirtual.rs.gov.br", "/ws/NfeRetRecepcao/NfeRetRecepcao2.asmx"},
    {"SV", "4", "2", true, "homologacao.nfe.sefazvirtual.rs.gov.br", "/ws/NfeCancelamento/NfeCancelamento2.asmx"},
    {"SV", "5", "2", true, "homologacao.nfe.sefazvirtual.rs.gov.br", "/ws/nfeinutilizacao/nfeinutilizacao2.asmx"},
    {"SV", "6", "2", true, "homologacao.nfe.sefazvirtual.rs.gov.br", "/ws/NfeConsulta/NfeConsulta2.asmx"},
    {"SV", "C", "2", false, "www.sefaz.rs.gov.br", "/NFE/NFE-COM.aspx"},
    {"AN", "1", "1", true, "www.sefazvirtual.fazenda.gov.br", "/NFeStatusServico2/NFeStatusServico2.asmx"},
    {"AN", "2", "1", true, "www.sefazvirtual.fazenda.gov.br", "/NfeRecepcao2/NfeRecepcao2.asmx"},
    {"AN", "3", "1", true, "www.sefazvirtual.fazenda.gov.br", "/NFeRetRecepcao2/NFeRetRecepcao2.asmx"},
    {"AN", "4", "1", true, "www.sefazvirtual.fazenda.gov.br", "/NFeCancelamento2/NFeCancelamento2.asmx"},
    {"AN", "5", "1", true, "www.sefazvirtual.fazenda.gov.br", "/NFeInutilizacao2/NFeInutilizacao2.asmx"},
    {"AN", "6", "1", true, "www.sefazvirtual.fazenda.gov.br", "/nfeconsulta2/nfeconsulta2.asmx"},
    {"AN", "C", "1", false, "www.sefaz.es.gov.br", "/informacoes/nfe/consulta/consultanfe.php"},
    {"AN", "1", "2", true, "hom.sefazvirtual.fazenda.gov.br", "/NfeStatusServico2/NfeStatusServico2.asmx"},
    {"AN", "2", "2", true, "hom.sefazvirtual.fazenda.gov.br", "/NfeRecepcao2/NfeRecepcao2.asmx"},
    {"AN", "3", "2", true, "hom.sefazvirtual.fazenda.gov.br", "/NfeRetRecepcao2/NfeRetRecepcao2.asmx"},
    {"AN", "4", "2", true, "hom.sefazvirtual.fazenda.gov.br", "/NfeCancelamento2/NfeCancelamento2.asmx"},
    {"AN", "5", "2", true, "hom.sefazvirtual.fazenda.gov.br", "/NfeInutilizacao2/NfeInutilizacao2.asmx"},
    {"AN", "6", "2", true, "hom.sefazvirtual.fazenda.gov.br", "/NfeConsulta2/NfeConsulta2.asmx"},
    {"AN", "C", "2", true, "hom.nfe.fazenda.gov.br", "/portal/FormularioDePesquisa.aspx?tipoconsulta=completa"},
    {"BA", "1", "1", true, "nfe.sefaz.ba.gov.br", "/webservices/nfenw/NfeStatusServico2.asmx"},
    {"BA", "2", "1", true, "nfe.sefaz.ba.gov.br", "/webservices/nfenw/NfeRecepcao2.asmx"},
    {"BA", "3", "1", true, "nfe.sefaz.ba.gov.br", "/webservices/nfenw/NfeRetRecepcao2.asmx"},
    {"BA", "4", "1", true, "nfe.sefaz.ba.gov.br", "/webservices/nfenw/NfeCancelamento2.asmx"},
    {"BA", "5", "1", true, "nfe.sefaz.ba.gov.br", "/webservices/nfenw/NfeInutilizacao2.asmx"},
    {"BA", "6", "1", true, "nfe.sefaz.ba.gov.br", "/webservices/nfenw/NfeConsulta2.asmx"},
    {"BA", "C", "1", false, "www.sefaz.ba.gov.br", " e acesse Inspetoria Eletrônica >> Nota Fiscal -> Eletrônica Chave Acesso"},
    {"BA", "1", "2", true, "hnfe.sefaz.ba.gov.br", "/webservices/nfenw/NfeStatusServico2.asmx"},
    {"BA", "2", "2", true, "hnfe.sefaz.ba.gov.br", "/webservices/nfenw/NfeRecepcao2.asmx"},
    {"BA", "3", "2", true, "hnfe.sefaz.ba.gov.br", "/webservices/nfenw/NfeRetRecepcao2.asmx"},
    {"BA", "4", "2", true, "hnfe.sefaz.ba.gov.br", "/webservices/nfenw/NfeCancelamento2.asmx"},
    {"BA", "5", "2", true, "hnfe.sefaz.ba.gov.br", "/webservices/nfenw/NfeInutilizacao2.asmx"},
    {"BA", "6", "2", true, "hnfe.sefaz.ba.gov.br", "/webservices/nfenw/NfeConsulta2.asmx"},
    {"BA", "C", "2", false, "www.sefaz.ba.gov.br", " e acesse Inspetoria Eletrônica >> Nota Fiscal -> Eletrônica Chave Acesso"},
    {"RS", "1", "1", true, "nfe.sefaz.rs.gov.br", "/ws/NfeStatusServico/NfeStatusServico2.asmx"},
    {"RS", "2", "1", true, "nfe.sefaz.rs.gov.br", "/ws/Nferecepcao/NFeRecepcao2.asmx"},
    {"RS", "3", "1", true, "nfe.sefaz.rs.gov.br", "/ws/NfeRetRecepcao/NfeRetRecepcao2.asmx"},
    {"RS", "4", "1", true, "nfe.sefaz.rs.gov.br", "/ws/NfeCancelamento/NfeCancelamento2.asmx"},
    {"RS", "5", "1", true, "nfe.sefaz.rs.gov.br", "/ws/nfeinutilizacao/nfeinutilizacao2.asmx"},
    {"RS", "6", "1", true, "nfe.sefaz.rs.gov.br", "/ws/NfeConsulta/NfeConsulta2.asmx"},
    {"RS", "C", "1", true, "www.sefaz.rs.gov.br", "/NFE/NFE-COM.aspx"},
    {"RS", "1", "2", true, "homologacao.nfe.sefaz.rs.gov.br", "/ws/NfeStatusServico/NfeStatusServico2.asmx"},
    {"RS", "2", "2", true, "homologacao.nfe.sefaz.rs.gov.br", "/ws/Nferecepcao/NFeRecepcao2.asmx"},
    {"RS", "3", "2", true, "homologacao.nfe.sefaz.rs.gov.br", "/ws/NfeRetRecepcao/NfeRetRecepcao2.asmx"},
    {"RS", "4", "2", true, "homologacao.nfe.sefaz.rs.gov.br", "/ws/NfeCancelamento/NfeCancelamento2.asmx"},
    {"RS", "5", "2", true, "homologacao.nfe.sefaz.rs.gov.br", "/ws/nfeinutilizacao/nfeinutilizacao2.asmx"},
    {"RS", "6", "2", true, "homologacao.nfe.sefaz.rs.gov.br", "/ws/NfeConsulta/NfeConsulta2.asmx"},
    {"RS", "C", "2", true, "www.sefaz.rs.gov.br", "/NFE/NFE-COM.aspx"},
    {"MT", "1", "1", true, "nfe.sefaz.mt.gov.br", "/nfews/v2/services/NfeStatusServico2"},
    {"MT", "2", "1", true, "nfe.sefaz.mt.gov.br", "/nfews/v2/services/NfeRecepcao2"},
    {"MT", "3", "1", true, "nfe.sefaz.mt.gov.br", "/nfews/v2/services/NfeRetRecepcao2"},
    {"MT", "4", "1", true, "nfe.sefaz.mt.gov.br", "/nfews/v2/services/NfeCancelamento2"},
    {"MT", "5", "1", true, "nfe.sefaz.mt.gov.br", "/nfews/v2/services/NfeInutilizacao2"},
    {"MT", "6", "1", true, "nfe.sefaz.mt.gov.br", "/nfews/v2/services/NfeConsulta2"},
    {"MT", "C", "1", false, "www.nfe.fazenda.gov.br", "/portal/"},
    {"MT", "1", "2", true, "homologacao.sefaz.mt.gov.br", "/nfews/v2/services/NfeStatusServico2"},
    {"MT", "2", "2", true, "homologacao.sefaz.mt.gov.br", "/nfews/v2/services/NfeRecepcao2"},
    {"MT", "3", "2", true, "homologacao.sefaz.mt.gov.br", "/nfews/v2/services/NfeRetRecepcao2"},
    {"MT", "4", "2", true, "homologacao.sefaz.mt.gov.br", "/nfews/v2/services/NfeCancelamento2"},
    {"MT", "5", "2", true, "homologacao.sefaz.mt.gov.br", "/nfews/v2/services/NfeInutilizacao2"},
    {"MT", "6", "2", true, "homologacao.sefaz.mt.gov.br", "/nfews/v2/services/NfeConsulta2"},
    {"MT", "C", "2", true, "hom.nfe.fazenda.gov.br", "/portal/"},
    {"MS", "1", "1", true, "nfe.fazenda.ms.gov.br", "/producao/services2/NfeStatusServico2"},
    {"MS", "2", "1", true, "nfe.fazenda.ms.gov.br", "/producao/services2/NfeRecepcao2"},
    {"MS", "3", "1", true, "nfe.fazenda.ms.gov.br", "/producao/services2/NfeRetRecepcao2"},
    {"MS", "4", "1", true, "nfe.fazenda.ms.gov.br", "/producao/services2/NfeCancelamento2"},
    {"MS", "5", "1", true, "nfe.fazenda.ms.gov.br", "/producao/services2/NfeInutilizacao2"},
    {"MS", "6", "1", true, "nfe.fazenda.ms.gov.br", "/producao/services2/NfeConsulta2"},
    {"MS", "7", "1", true, "nfe.fazenda.ms.gov.br", "/producao/services2/CadConsultaCadastro2"},
    {"MS", "C", "1", true, "www.dfe.ms.gov.br", "/consultaNFe-v2/index.jsp"},
    {"MS", "1", "2", true, "nfe.fazenda.ms.gov.br", "/homologacao/services2/NfeStatusServico2"},
    {"MS", "2", "2", true, "nfe.fazenda.ms.gov.br", "/homologacao/services2/NfeRecepcao2"},
    {"MS", "3", "2", true, "nfe.fazenda.ms.gov.br", "/homologacao/services2/NfeRetRecepcao2"},
    {"MS", "4", "2", true, "nfe.fazenda.ms.gov.br", "/homologacao/services2/NfeCancelamento2"},
    {"MS", "5", "2", true, "nfe.fazenda.ms.gov.br", "/homologacao/services2/NfeInutilizacao2"},
    {"MS", "6", "2", true, "nfe.fazenda.ms.gov.br", "/homologacao/services2/NfeConsulta2"},
    {"MS", "7", "2", true, "nfe.fazenda.ms.gov.br", "/homologacao/services2/CadConsultaCadastro2"},
    {"MS", "C", "2", true, "www.dfe.ms.gov.br", "/consultaNFe-v2/index.jsp"},
    {"PE", "1", "1", true, "nfe.sefaz.pe.gov.br", "/nfe-service/services/NfeStatusServico2"},
    {"PE", "2", "1", true, "nfe.sefaz.pe.gov.br", "/nfe-service/services/NfeRecepcao2"},
    {"PE", "3", "1", true, "nfe.sefaz.pe.gov.br", "/nfe-service/services/NfeRetRecepcao2"},
    {"PE", "4", "1", true, "nfe.sefaz.pe.gov.br", "/nfe-service/services/NfeCancelamento2"},
    {"PE", "5", "1", true, "nfe.sefaz.pe.gov.br", "/nfe-service/services/NfeInutilizacao2"},
    {"PE", "6", "1", true, "nfe.sefaz.pe.gov.br", "/nfe-service/services/NfeConsulta2"},
    {"PE", "7", "1", true, "nfe.sefaz.pe.gov.br", "/nfe-service/services/CadConsultaCadastro2"},
    {"PE", "C", "1", false, "www.sefaz.pe.gov.br", "/"},
    {"PE", "1", "2", true, "nfehomolog.sefaz.pe.gov.br", "/nfe-service/services/NfeStatusServico2"},
    {"PE", "2", "2", true, "nfehomolog.sefaz.pe.gov.br", "/nfe-service/services/NfeRecepcao2"},
    {"PE", "3", "2", true, "nfehomolog.sefaz.pe.gov.br", "/nfe-service/services/NfeRetRecepcao2"},
    {"PE", "4", "2", true, "nfehomolog.sefaz.pe.gov.br", "/nfe-service/services/NfeCancelamento2"},
    {"PE", "5", "2", true, "nfehomolog.sefaz.pe.gov.br", "/nfe-service/services/NfeInutilizacao2"},
    {"PE", "6", "2", true, "nfehomolog.sefaz.pe.gov.br", "/nfe-service/services/NfeConsulta2"},
    {"PE", "7", "2", true, "nfehomolog.sefaz.pe.gov.br", "/nfe-service/services/CadConsultaCadastro2"},
    {"PE", "C", "2", false, "www.sefaz.pe.gov.br", "/"},
    {"RF", "1", "2", true, "hom.nfe.fazenda.gov.br", "/SCERecepcaoRFB/SCERecepcaoRFB.asmx"},
    {"RF", "2", "2", true, "hom.nfe.fazenda.gov.br", "/SCEConsultaRFB/SCEConsultaRFB.asmx"},
    {"RF", "1", "1", true, "www.nfe.fazenda.gov.br", "/SCERecepcaoRFB/SCERecepcaoRFB.asmx"},
    {"RF", "2", "1", true, "www.nfe.fazenda.gov.br", "/SCEConsultaRFB/SCEConsultaRFB.asmx"},
};

QString Endereco(const TLinhaWS& l)
{
    return QString::fromLatin1(l.cifrado ? "https://" : "http://") + QString::fromLatin1(l.host) +
           QString::fromUtf8(l.caminho);
}

// The rows of the table that the filter keeps, in the table's order, with
// the installation's hosts.
template <typename F> QList<TEnderecoWSNFe> Enderecos(F&& filtro)
{
    QList<TEnderecoWSNFe> r;
    for (const TLinhaWS& l : kEnderecosWS) {
        // Host substitution runs for every row before the filter, so the INI file is read once per
        // table row, kept or not.
        const TEnderecoWSNFe e{QString::fromLatin1(l.uf), QString::fromLatin1(l.tipo), QString::fromLatin1(l.ambiente),
                               FEnderecoNFeInstalacao(Endereco(l))};
        if (filtro(e))
            r.append(e);
    }
    return r;
}

// Writes each row with version "2.00" through PAlterarWebService. A row whose write fails is
// logged inside GravaSemente and the loop goes on. A std::exception that escapes a row, such as
// one from the lookup query, skips the rest of the list and is logged under the label.
void GravaEnderecos(TAtualizaBaseDados& a, const QList<TEnderecoWSNFe>& linhas, const QString& rotulo)
{
    try {
        for (const TEnderecoWSNFe& l : linhas)
            PAlterarWebService(a, l.uf, l.tipo, l.ambiente, l.url, QStringLiteral("2.00"));
    } catch (const std::exception& e) {
        a.fbRegistraErro(rotulo, QStringLiteral("Erro ao gerar ParaNfeWS: ") + QString::fromUtf8(e.what()));
    }
}

} // namespace

// The version-free form: the row is matched by key alone, and AlteraWebService decides whether
// VERSAOXML is written.
void PAlterarWebService(TAtualizaBaseDados& a, const QString& uf, const QString& tipo, const QString& ambiente,
                        const QString& url)
{
    AlteraWebService(a, uf, tipo, ambiente, url, nullptr);
}

// The version is passed by address, and it stays alive in this frame for the whole call.
void PAlterarWebService(TAtualizaBaseDados& a, const QString& uf, const QString& tipo, const QString& ambiente,
                        const QString& url, const QString& versao)
{
    AlteraWebService(a, uf, tipo, ambiente, url, &versao);
}

// Without a version, the lookup matches the type and order in any version.
void PAlterarParaNFeXsd(TAtualizaBaseDados& a, const QString& tipo, int ordem, const QString& arquivo)
{
    AlteraParaNFeXsd(a, tipo, ordem, arquivo, nullptr);
}

// The version joins the lookup and is written on insert.
void PAlterarParaNFeXsd(TAtualizaBaseDados& a, const QString& tipo, int ordem, const QString& arquivo,
                        const QString& versao)
{
    AlteraParaNFeXsd(a, tipo, ordem, arquivo, &versao);
}

// Seeds the layout 2.00 addresses of every authority but "RF" in two lists, Pernambuco's rows
// apart from the others, each logged under its own error label. Within each list the rows keep the
// table's order.
void PAlteraParaNfeWSv200(TAtualizaBaseDados& a)
{
    const QList<TEnderecoWSNFe> todos = FEnderecosWSNFe200();
    QList<TEnderecoWSNFe> estados, pernambuco;
    for (const TEnderecoWSNFe& e : todos)
        (e.uf == QLatin1String("PE") ? pernambuco : estados).append(e);
    GravaEnderecos(a, estados, QStringLiteral("PAlteraParaNfeWSv200"));
    // Pernambuco's list runs even when the one above ended early.
    GravaEnderecos(a, pernambuco, QStringLiteral("PAlteraWebServicePernambuco"));
}

// Sets the version 2.00 schema file names, then seeds the import settings of every branch.
void PAlteraParaNFeXSDv200(TAtualizaBaseDados& a)
{
    struct TArquivo
    {
        const char* tipo;
        int ordem;
        const char* arquivo;
    };
    // Each entry names a file type, its order within that type, and the file. For example, type
    // NPD gets leiauteNFe_v2.00.xsd at order 1 and procNFe_v2.00.xsd at order 2. Type NFE starts
    // at order 2, so no order-1 row of that type is touched here.
    static const TArquivo arquivos[] = {
        {"NFE", 2, "tiposBasico_v1.03.xsd"},    {"NFE", 3, "leiauteNFe_v2.00.xsd"},
        {"NFE", 4, "nfe_v2.00.xsd"},            {"NPD", 1, "leiauteNFe_v2.00.xsd"},
        {"NPD", 2, "procNFe_v2.00.xsd"},        {"PCN", 1, "leiauteCancNFe_v2.00.xsd"},
        {"PCN", 2, "procCancNFe_v2.00.xsd"},    {"DPC", 1, "leiauteDPEC_v1.01.xsd"},
        {"DPC", 2, "envDPEC_v1.01.xsd"},        {"CDP", 1, "leiauteDPEC_v1.01.xsd"},
        {"CDP", 2, "consDPEC_v1.01.xsd"},
    };
    try {
        for (const TArquivo& x : arquivos)
            PAlterarParaNFeXsd(a, QString::fromLatin1(x.tipo), x.ordem, QString::fromLatin1(x.arquivo),
                               QStringLiteral("2.00"));
    } catch (const std::exception& e) {
        a.fbRegistraErro(QStringLiteral("PAlteraParaNFeXSDv200"),
                         QStringLiteral("Erro ao atualizar ParaNfeXSD: ") + QString::fromUtf8(e.what()));
    }
    // Runs whether or not the loop above failed.
    PAlteraParaNFeImp(a);
}

// All table rows but "RF", with the installation's hosts applied.
QList<TEnderecoWSNFe> FEnderecosWSNFe200()
{
    return Enderecos([](const TEnderecoWSNFe& e) { return e.uf != QLatin1String("RF"); });
}

// Only the four "RF" rows, homologation first as in the table, with the installation's hosts
// applied.
QList<TEnderecoWSNFe> FEnderecosWSNFeRF()
{
    return Enderecos([](const TEnderecoWSNFe& e) { return e.uf == QLatin1String("RF"); });
}

// Entry to GravaSemente for callers outside this file, with the same positional binding and one
// transaction per statement.
void PGravaSementeNFe(TAtualizaBaseDados& a, const QString& sql, const QVariantList& valores, const QString& rotulo)
{
    GravaSemente(a, sql, valores, rotulo);
}

QString FEnderecoNFeInstalacao(const QString& url)
{
    const qsizetype inicio = url.indexOf(QStringLiteral("://"));
    if (inicio < 0)
        return url;
    const qsizetype fim = [&] {
        for (qsizetype i = inicio + 3; i < url.size(); ++i)
            if (url[i] == QLatin1Char('/') || url[i] == QLatin1Char('?') || url[i] == QLatin1Char(' '))
                return i;
        return url.size();
    }();
    const QString host = url.mid(inicio + 3, fim - inicio - 3);
    QSettings ini(QDir(PastaPrograma()).filePath(QStringLiteral("Dudorer.ini")), QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("HostsNFe"));
    // Trimmed, so an entry of blanks counts as no entry.
    const QString novo = ini.value(host).toString().trimmed();
    ini.endGroup();
    if (novo.isEmpty())
        return url;
    // The scheme and everything after the host, including a space that ended it, are kept as they
    // were.
    return url.left(inicio + 3) + novo + url.mid(fim);
}
