// Update steps that follow the 13.05 layout: order totals and invoice
// discount procedures, delivery numbering, report settings per menu option,
// grouped documents, the user menu; the purchase invoices' vehicle plate; the
// series and date of accepted NF-e number voidings.
#include "schema/steps/Passos.h"
#include "schema/steps/PassosLista.h"

#include "core/Excecoes.h"
#include "core/db/Conexao.h"
#include "core/db/DataSet.h"

#include <QDateTime>

using namespace passos;

namespace {

qint64 Maximo(TAtualizaBaseDados& a, const QString& sql)
{
    TQuery q;
    q.SetConnection(a.Conexao());
    q.SQL().SetText(sql);
    q.Open();
    if (q.IsEmpty() || q.Fields(0).IsNull())
        return 0;
    bool ok = false;
    const qint64 v = q.Fields(0).AsString().trimmed().toLongLong(&ok);
    return ok ? v : 0;
}

// A delivery generator follows the largest number handed out; it is never
// lowered, so a deleted delivery's number is not handed out again.
void GeradorEntrega(TAtualizaBaseDados& a, const QString& gerador, const QString& sqlMaximo)
{
    try {
        a.fbAtualizaGenerator(gerador, Maximo(a, sqlMaximo));
    } catch (const Exception& e) {
        a.fbRegistraErro(QStringLiteral("fbAtualizaEstruturaIndex GEN: ") + gerador + QStringLiteral("  CAMP:"),
                         QStringLiteral("Exceção: ") + e.Message());
    }
    IniciaTransacaoDbx(a.Conexao());
}

// The grouped documents' key, under any other name, goes before the key with
// the document type; the key primitive re-creates PK_DOCAGRUPADOS itself when
// its columns differ.
void ExcluiChaveDocAgrupados(TAtualizaBaseDados& a)
{
    TQuery q;
    q.SetConnection(a.Conexao());
    q.SQL().SetText(QStringLiteral("SELECT RDB$CONSTRAINT_NAME FROM RDB$RELATION_CONSTRAINTS WHERE RDB$CONSTRAINT_TYPE = "
                                   "'PRIMARY KEY' AND RDB$RELATION_NAME = 'DOCAGRUPADOS'"));
    q.Open();
    const QString nome = q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
    q.Close();
    if (!nome.isEmpty() && nome != QLatin1String("PK_DOCAGRUPADOS")) {
        a.PExecutaSQL(QStringLiteral("ALTER TABLE DOCAGRUPADOS DROP CONSTRAINT ") + nome,
                      QStringLiteral("fbAtualizaEstruturaIndex TAB:DOCAGRUPADOS CAMP:"));
        IniciaTransacaoDbx(a.Conexao());
    }
}

// The text between the first opening and the first closing tag; empty when
// either is missing.
QString TextoDaTag(const QString& xml, const QString& tag)
{
    const QString abre = QLatin1Char('<') + tag + QLatin1Char('>');
    const int i = xml.indexOf(abre);
    const int f = xml.indexOf(QStringLiteral("</") + tag + QLatin1Char('>'));
    if (i < 0 || f < 0)
        return QString();
    const int inicio = i + abre.size();
    return f >= inicio ? xml.mid(inicio, f - inicio) : QString();
}

} // namespace

// The customer-address triggers of the complement records.
void PTriggersCompClie(TAtualizaBaseDados& a)
{
    Trigger(a, "COMPCLIE", "COMPCLIE_AI0", AposInclusao);
    Trigger(a, "COMPCLIE", "COMPCLIE_AU0", AposAlteracao);
}

void PassoBanco1305(TAtualizaBaseDados& a)
{
    Campos(a, "PARAWEB",
           "PRECOPARCELA VARCHAR1; SERVOPERECF VARCHAR1; SERVPACOTEDADOS VARCHAR100; GRUPOPRODMODEM VARCHAR30; "
           "SERVCLAROPOC VARCHAR20; SERVPORTABILIDADE VARCHAR6 =\"ST0075\"; TIPOVENDASERVTIM VARCHAR4");
    Campos(a, "PARAPDV", "UTILIZADAV VARCHAR1 =\"N\"; USAVENDEDORCADUSUARIO VARCHAR1 =\"N\"");
    Campos(a, "NFENTRC", "DT_CONHECFRETE DATA; PLACAVEICULO VARCHAR7");
    Campos(a, "PARAREC", "CONTACXTROCO VARCHAR7; GERARDOCLIQPARC VARCHAR1 =\"N\"");
    Campos(a, "PARAPAG", "MANTEROBSERVACAODOCTO VARCHAR1 =\"N\"; IMPRIMIROBSRECIBO VARCHAR1 =\"N\"");
    Campos(a, "PARAMECF", "GERARECEBERFARMACIAPOP VARCHAR1 =\"N\"; CONTROLADOACOESENTIDADES VARCHAR1 =\"N\"");
    Campos(a, "PARACAD",
           "CONFIGIMPRESSORAPORFILIAL VARCHAR1 =\"N\"; USARVENDEDORCLIENTE VARCHAR1 =\"N\"; CONVENIOFARMACIA VARCHAR4");
    Campos(a, "PARATLM", "ALTERAEXCLUIPRODCONFTRANSF VARCHAR1 =\"N\"");
    Campos(a, "CONDPAG", "VENCERNODIA INTEIRO; CARENCIA INTEIRO; NUMPARCELAS INTEIRO");
    Campos(a, "PEDIDOC", "FLAGINTEGRACAO VARCHAR1");
    Campos(a, "PEDIDOI", "FLAGINTEGRACAO VARCHAR1");
    Procedimento(a, QStringLiteral("PTOTALIZA_PEDIDOCI"),
                 QStringLiteral("fbAtualizaEstruturaIndex TAB: PTOTALIZA_PEDIDOCI  CAMP:"));
    // The invoice discount in the form of the later layout (value and
    // percentage spread over the items).
    Procedimento(a, QStringLiteral("PRATEIA_DESC_NFSAIDI"),
                 QStringLiteral("fbAtualizaEstruturaIndex TAB: PRATEIA_DESC_NFSAIDI  CAMP:"));
    Campos(a, "PARAVEN2", "BAIXAESTOQUEKITEMGARANTIA VARCHAR1 =\"S\"");
    Campos(a, "PARAORC", "ATUALIZAPCOVENDAAOALTERAR VARCHAR1 =\"N\"");
    Campos(a, "CADUSUA", "ALTERADESCPRODORC VARCHAR1 =\"S\"");
    Campos(a, "DOCUREC", "DESCFINANC NUMERICO =\"0\"");
    Campos(a, "MOVIBAN", "ORIGEM INTEIRO");
    GeradorEntrega(a, QStringLiteral("GEN_ID_ENTREGA_C"), QStringLiteral("Select Max(IdEntregaC) As Maximo From EntregaC "));
    GeradorEntrega(a, QStringLiteral("GEN_ID_ENTREGA_I"), QStringLiteral("Select Max(IdEntregaI) As Maximo From EntregaI "));
    Indice(a, "COMPLNFE_IDX1", "COMPLNFE", "STATUS");
    Campos(a, "PARABAN", "GRAVADESPESASBANCARIAS VARCHAR1 =\"S\"; GERAMOVIBANDESPBANCARIA INTEIRO =\"0\"");
    Campos(a, "PARAWEB2", "EXIBECLAROTESTE VARCHAR1 =\"N\"");
    Campos(a, "MEUMENU", "USUARIO VARCHAR10 NN; SISTEMAC VARCHAR3 NN; OPCAOMENU VARCHAR8 NN; EXTENSO VARCHAR60");
    Pk(a, "PK_MEUMENU", "MEUMENU", "USUARIO, SISTEMAC, OPCAOMENU");
    PTriggersCompClie(a);
    Campos(a, "NFENTRI", "DATAREAJUSTEPRECO DATA");
    // The report settings gain the menu option in their key; the key
    // primitive drops an older key only when its columns differ.
    Campos(a, "RELATORP", "OPCAOMENU VARCHAR30 NN =\" \"");
    Pk(a, "PK_RELATORP", "RELATORP", "SISTEMA, OPCAOMENU, CONFIGLOCAL");
    a.fbAtualizaEstruturaDominio(QStringLiteral("VARCHAR500"), QStringLiteral("VARCHAR(500)"), QString());
    Campos(a, "PARAFAT", "PRAZOSSEMPARCELAS VARCHAR500");
    Trigger(a, "NFENTRC", "NFENTRC_BI_DT_CONHECFRETE", AntesInclusao);
    if (Existe(a, QStringLiteral("select count(*) from NFENTRC where DT_CONHECFRETE is null and DT_EMISSAO is not null"))) {
        a.PExecutaSQL(QStringLiteral("UPDATE NFENTRC SET NFENTRC.DT_CONHECFRETE = NFENTRC.DT_EMISSAO WHERE "
                                     "NFENTRC.DT_CONHECFRETE IS NULL"),
                      QStringLiteral("fbAtualizaEstruturaIndex TAB: NFENTRC  CAMP:"));
        IniciaTransacaoDbx(a.Conexao());
    }
    ExcluiChaveDocAgrupados(a);
    Pk(a, "PK_DOCAGRUPADOS", "DOCAGRUPADOS", "CODEMPRESA, CODCLIENTE, CODDOCTO, DOC_GERADO, TIPODOCTO");
    a.fbAtualizaGenerator(QStringLiteral("G_ORDEMINTEG"), 0);
    Campos(a, "PLANOSFINANC",
           "COEFICIENTEMAIS125 NUMERICO; COEFICIENTEMAIS130 NUMERICO; COEFICIENTEMAIS135 NUMERICO; "
           "COEFICIENTEMAIS140 NUMERICO; COEFICIENTEMAIS145 NUMERICO; COEFICIENTEMAIS150 NUMERICO");
}

// Each purchase invoice without a plate takes the first seven characters of
// its carrier's plate. A plate typed on the invoice stays as it is.
void PassoAtualizaPlacaVeiculo(TAtualizaBaseDados& a)
{
    TQuery q;
    q.SetConnection(a.Conexao());
    q.SQL().SetText(QStringLiteral(
        "Update NFEntrC Set PlacaVeiculo = SubStr((Select Placa From Transpt Where Transpt.CodTranspt = "
        "NFEntrC.CodTranspt),1,7) Where PlacaVeiculo Is Null And Exists (Select 1 From Transpt Where "
        "Transpt.CodTranspt = NFEntrC.CodTranspt And Transpt.Placa Is Not Null)"));
    q.ExecSQL();
}

// The series and receipt date of each accepted voiding written before those
// columns existed, read from the authority's reply. Each row is committed by
// itself; a reply without a readable receipt date fails the step there
// (logged under the step's name), keeps the rows already filled and leaves
// the step pending.
void PassoAtualizaNFeInutilizada(TAtualizaBaseDados& a)
{
    struct Linha {
        qint64 id;
        QString xml;
    };
    QList<Linha> linhas;
    {
        TQuery q;
        q.SetConnection(a.Conexao());
        q.SQL().SetText(QStringLiteral("select IDINUTILIZACAONFE, XMLRETORNO from INUTILIZACAONFE where DATA is null "
                                       "and SERIE is null and STATUS = 'A' order by IDINUTILIZACAONFE"));
        q.Open();
        for (; !q.Eof(); q.Next())
            linhas.append({q.Fields(0).AsLargeInt(), q.Fields(1).AsString()});
    }
    TQuery upd;
    upd.SetConnection(a.Conexao());
    upd.SQL().SetText(QStringLiteral(
        " update inutilizacaonfe set serie = :pSerie, data = :pData where idinutilizacaonfe = :pID "));
    for (const Linha& l : std::as_const(linhas)) {
        const QString serie = TextoDaTag(l.xml, QStringLiteral("serie"));
        const QString recibo = TextoDaTag(l.xml, QStringLiteral("dhRecbto")).trimmed();
        const QDateTime data = QDateTime::fromString(recibo.left(19), QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
        if (!data.isValid())
            throw Exception(QStringLiteral("'") + recibo + QStringLiteral("' não é uma data válida"));
        IniciaTransacaoDbx(a.Conexao());
        upd.Close();
        upd.ParamByName(QStringLiteral("pSerie")).SetAsString(serie);
        upd.ParamByName(QStringLiteral("pData")).SetAsDateTime(data);
        upd.ParamByName(QStringLiteral("pID")).SetAsLargeInt(l.id);
        upd.ExecSQL();
        ConfirmaTransacaoDbx(a.Conexao());
    }
}
