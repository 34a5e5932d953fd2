// Update step of the 14.02 database layout: optical prescriptions, the REDF
// complement of invoices, NF-e certificate and computer per branch, SMTP
// settings, NF-e contingency, countries and the batch-movement key.
#include "schema/steps/Passos.h"
#include "schema/steps/PassosLista.h"
#include "schema/steps/SementesNFe.h"
#include "schema/steps/TabelasReceitas.h"

#include "core/Excecoes.h"
#include "core/db/Conexao.h"
#include "core/db/DataSet.h"

using namespace passos;

// Drops a primary key not named "PK_" + the table, so that the caller can
// add its own key of that name.
void pexcluirpk(TAtualizaBaseDados& a, const QString& tabela)
{
    QString nome;
    {
        TQuery q;
        q.SetConnection(a.Conexao());
        q.SQL().SetText(QStringLiteral("select RDB$CONSTRAINT_NAME from RDB$RELATION_CONSTRAINTS where "
                                       "RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' and RDB$RELATION_NAME = :VERIFICATABELA"));
        q.ParamByName(QStringLiteral("VERIFICATABELA")).SetAsString(tabela.toUpper());
        q.Open();
        if (q.IsEmpty())
            return;
        nome = q.Fields(0).AsString().trimmed();
    }
    if (nome == QStringLiteral("PK_") + tabela.toUpper())
        return;
    if (!ExecutaSilencioso(a, {QStringLiteral("ALTER TABLE ") + tabela + QStringLiteral(" DROP CONSTRAINT ") + nome}))
        a.fbRegistraErro(QStringLiteral("pexcluirpk  TAB:") + tabela + QStringLiteral(" Nome PK:") + nome,
                         QStringLiteral("Exceção: a chave não pôde ser excluída."));
    IniciaTransacaoDbx(a.Conexao());
}

namespace {

// Call point of the NF-e contingency seeds: the addresses of the national
// contingency service ("RF", services 1 and 2 in both environments) and its
// 1.01 schema files ("DPC" and "CDP"), which belong to the NF-e seed
// routines. The branches' contingency layout version is set here.
void SementesContingencia(TAtualizaBaseDados& a)
{
    a.fbAtualizaDados(QStringLiteral("A"), QStringLiteral("PARANFE"), QStringLiteral("VERSAOCONTIGXML = '1.01'"),
                      QStringLiteral("VERSAOCONTIGXML IS NULL"));
    IniciaTransacaoDbx(a.Conexao());
}

} // namespace

void PassoBanco1402(TAtualizaBaseDados& a)
{
    Campos(a, "PARAVEN2", "TIPODOCTONF VARCHAR2");
    Campos(a, "PARANF", "EMITEBOLETANFVISTA VARCHAR1 =\"N\"; UTILIZAREDF VARCHAR1 =\"N\"");
    Campos(a, "PARACAD",
           "ALTERAPRECOETIQUETA VARCHAR1 =\"S\"; OBRIGALIMITECREDITO VARCHAR1 =\"N\"; COMISSAOFORNECEDOR INTEIRO =\"0\"; "
           "NOMEREMETENTESMTP VARCHAR50; EMAILREMETENTESMTP VARCHAR50; SERVIDORSMTP VARCHAR50; PORTASMTP INTEIRO =\"0\"; "
           "REQUERAUTENTSMTP VARCHAR1; USUARIOAUTENTSMTP VARCHAR50; SENHAAUTENTSMTP VARCHAR50; ASSINATURASMTP BLOB50");
    PCriaTabelasReceitas(a);
    IniciaTransacaoDbx(a.Conexao());
    Campos(a, "NFENTRI", "ALIQINTERNAST NUMERICO =\"0\"");
    Campos(a, "PARAORC", "INFORMASENHAVENDEDOR VARCHAR1 =\"N\"; PRAZOPRIORIDADEPARCAVULSA VARCHAR3");
    Campos(a, "COMPLNFREDF", "CODEMPRESA VARCHAR2 NN; NUMNF VARCHAR8 NN; SERIE VARCHAR2 NN; IDREDF INTEIRO; MOTIVOCANC VARCHAR250");
    a.fbAtualizaGenerator(QStringLiteral("G_IDREDF"), 0);
    Campos(a, "PARANF", "GERARRECDEVNFLIQ VARCHAR1 =\"N\"; SOLICITAVLRTOTALITEMNFENT VARCHAR1 =\"N\"");
    Pk(a, "PK_COMPLNFREDF", "COMPLNFREDF", "CODEMPRESA, NUMNF, SERIE");
    Campos(a, "NFENTRC", "DESCBASEICMSST VARCHAR1 =\"N\"; DESCBASEICMSSTFORANF VARCHAR1 =\"N\"");
    Campos(a, "NFECERT", "CODEMPRESA CHAR2 NN; TEXTOCERTIFICADO BLOB50");
    Pk(a, "PK_NFECERT", "NFECERT", "CODEMPRESA");
    Campos(a, "NFENOMECOMP", "CODEMPRESA CHAR2 NN; NOMECOMPUTADOR CHAR30");
    Pk(a, "PK_NFENOMECOMP", "NFENOMECOMP", "CODEMPRESA");
    Campos(a, "ORCCABE", "GERARESERVA VARCHAR1");
    pexcluirpk(a, QStringLiteral("MVLOTES"));
    Pk(a, "PK_MVLOTES", "MVLOTES", "CODEMPRESA, TIPOMOV, DOCUMENTO, CODPROD, CODLOTE, DOCTOORIG");
    Campos(a, "DOCUPAGFATURA", "HISTORICO VARCHAR60");
    // An older layout kept the commission as an exact NUMERIC(15,2) of its
    // own; Firebird cannot turn that into double precision in place, so the
    // values go through a new column that takes the old one's name.
    if (a.fbExisteObjeto(QStringLiteral("COMISSAO"), QStringLiteral("FORNECE"), toCampo)
        && a.FDominioCampo(QStringLiteral("FORNECE"), QStringLiteral("COMISSAO")).startsWith(QLatin1String("RDB$"))) {
        ExecutaSilencioso(a, {QStringLiteral("ALTER TABLE FORNECE ADD COMISSAO_NOVA NUMERICO")});
        ExecutaSilencioso(a, {QStringLiteral("UPDATE FORNECE SET COMISSAO_NOVA = COMISSAO")});
        ExecutaSilencioso(a, {QStringLiteral("ALTER TABLE FORNECE DROP COMISSAO")});
        ExecutaSilencioso(a, {QStringLiteral("ALTER TABLE FORNECE ALTER COMISSAO_NOVA TO COMISSAO")});
        IniciaTransacaoDbx(a.Conexao());
    }
    Campos(a, "FORNECE", "COMISSAO NUMERICO");
    Campos(a, "CONFIGEMAIL",
           "USUARIO VARCHAR10 NN; NOMEREMETENTESMTP VARCHAR50; EMAILREMETENTESMTP VARCHAR50; SERVIDORSMTP VARCHAR50; "
           "PORTASMTP INTEIRO =\"0\"; REQUERAUTENTSMTP VARCHAR1; USUARIOAUTENTSMTP VARCHAR50; SENHAAUTENTSMTP VARCHAR50; "
           "ASSINATURASMTP BLOB50");
    Pk(a, "PK_CONFIGEMAIL", "CONFIGEMAIL", "USUARIO");
    Campos(a, "PARANFE", "IMPREFERENCIA VARCHAR1; CONTINGENCIA VARCHAR1 =\"N\"; VERSAOCONTIGXML VARCHAR10");
    Campos(a, "CST", "TIPOICMSDAPISAIDA VARCHAR2");
    PTriggersCompClie(a);
    Campos(a, "PRODUCMATPRIMAI", "CODPRODPRODUCAO VARCHAR6");
    Campos(a, "COMPLNFE",
           "XMLCONTINGRETORNO BLOB50; STATUSCONTING VARCHAR3; PROTOCOLOCONTING VARCHAR20; DATAHORACONTING DATA");
    SementesContingencia(a);
    Campos(a, "OCCABEC", "FECHADO VARCHAR1");
    Campos(a, "PAISES", "CODPAIS VARCHAR4 NN; NOMEPAIS VARCHAR60 NN");
    Pk(a, "PK_PAISES", "PAISES", "CODPAIS");
    Campos(a, "CLIENTE", "CODPAIS VARCHAR4");
    Campos(a, "COMPLNFE", "UFLOCEMBARQUE VARCHAR2; NOMELOCEMBARQUE VARCHAR60");
}
