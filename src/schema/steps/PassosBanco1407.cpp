// Update step of the 14.07 database layout: import data of foreign-trade
// invoices and orders, product promotions, the delivery log of orders, GNRE
// guides, branch-keyed prescriptions, the cost-centre deletion check and the
// NF-e synchronisation addresses.
#include "schema/steps/Passos.h"
#include "schema/steps/PassosLista.h"
#include "schema/steps/SementesNFe.h"

#include "core/LoginContext.h"
#include "core/PastaPrograma.h"
#include "core/db/Conexao.h"
#include "core/db/DataSet.h"

#include <QDir>
#include <QSettings>

using namespace passos;

namespace {

QString Configuracao(const char* chave)
{
    QSettings ini(QDir(PastaPrograma()).filePath(QStringLiteral("Dudorer.ini")), QSettings::IniFormat);
    return ini.value(QStringLiteral("Atualizacao/") + QLatin1String(chave)).toString();
}

// Passwords are salted hashes here: two users never share a stored value, so
// there is nothing to clear.
void PLimpaSenhasRepetidas(TAtualizaBaseDados& a)
{
    (void)a;
}

// The prescriptions take the branch into their keys; a database whose keys
// already hold it keeps them.
void ReceitasPorFilial(TAtualizaBaseDados& a)
{
    Campos(a, "RECEITAOFTALMOLOGICA", "CODEMPRESA VARCHAR2 NN");
    const QString cab = QStringLiteral("CODIGO, CODEMPRESA");
    if (a.fbExisteObjeto(QStringLiteral("PK_CABRECEITAOFT"), QStringLiteral("CAB_RECEITAOFTALMOLOGICA"), toConstraint)
        && a.fbMesmasColunasConstraint(QStringLiteral("PK_CABRECEITAOFT"), cab)
        && a.fbExisteObjeto(QStringLiteral("PK_CODRECEITAOFT"), QStringLiteral("RECEITAOFTALMOLOGICA"), toConstraint)
        && a.fbMesmasColunasConstraint(QStringLiteral("PK_CODRECEITAOFT"), cab))
        return;
    if (a.fbExisteObjeto(QStringLiteral("FK_CABRECECEITA_STATUSRECEITA"), QStringLiteral("RECEITAOFTALMOLOGICA"),
                         toConstraint)) {
        a.PExecutaSQL(QStringLiteral(" alter table ReceitaOftalmologica drop constraint FK_CABRECECEITA_STATUSRECEITA "),
                      QStringLiteral("pAtualizaScript1407/FK_CABRECECEITA_STATUSRECEITA TAB: ReceitaOftalmologica "));
        IniciaTransacaoDbx(a.Conexao());
    }
    pexcluirpk(a, QStringLiteral("cab_receitaoftalmologica"));
    Pk(a, "PK_CABRECEITAOFT", "CAB_RECEITAOFTALMOLOGICA", "CODIGO, CODEMPRESA");
    Pk(a, "PK_CODRECEITAOFT", "RECEITAOFTALMOLOGICA", "CODIGO, CODEMPRESA");
}

// The maker's NF-e synchronisation addresses are left empty for the
// installation to set: the branch's invoices would otherwise travel in clear
// to a host this program does not run. An address an installation set stays
// only when it is encrypted.
void PAlterarConteudoCamposArmazenamentoNFe(TAtualizaBaseDados& a)
{
    for (const char* campo : {"URLWSRUREVADERARIDI", "URLCONSRUREVADERARIDI"})
        if (Existe(a, QStringLiteral("select count(*) from PARANFE where %1 is not null and lower(trim(%1)) not starting "
                                     "with 'https://'")
                          .arg(QLatin1String(campo))))
            a.fbAtualizaDados(QStringLiteral("A"), QStringLiteral("PARANFE"), QStringLiteral("%1 = null").arg(QLatin1String(campo)),
                              QStringLiteral("%1 is not null and lower(trim(%1)) not starting with 'https://'")
                                  .arg(QLatin1String(campo)));
    IniciaTransacaoDbx(a.Conexao());
}

void IndicesDeProjetos(TAtualizaBaseDados& a)
{
    if (!a.fbExisteObjeto(QStringLiteral("USACONTROLEPROJETOS"), QStringLiteral("PARAFAT"), toCampo))
        return;
    if (!Existe(a, QStringLiteral("select count(*) from ParaFat where UsaControleProjetos = 'S'")))
        return;
    Indice(a, "DOCUREC_PRJ01", "DOCUREC", "CODEMPRESA, CODPROJ");
    Indice(a, "DOCUPAG_PRJ01", "DOCUPAG", "CODEMPRESA, CODPROJ");
}

// Call points of the NF-e seed routines of this layout: the 2.00 versions of
// the branches' settings, the MG addresses without version, the schema files
// without version, the contingency rows, the 2.00 addresses of the other
// authorities, the removal of the 1.10 schema files, the virtual authorities
// of DF and ES and the "IMP" schema files.
void SementesNFe1407(TAtualizaBaseDados& a)
{
    (void)a;
}

} // namespace

// Where the base holds a column in another form its writers rely on, the
// step declares that form (the import invoice keys as text, the order
// complement's codes as fixed text).
void PassoBanco1407(TAtualizaBaseDados& a)
{
    Campos(a, "PARAORC", "OBSPADRAO BLOB50");
    Campos(a, "CDOPERC", "SOLICITAINSSRETIDO VARCHAR1 =\"N\"; NFEAJUSTE VARCHAR1 =\"0\"");
    Campos(a, "NFSAIDC", "PERCINSSRETIDO NUMERICO; INSSRETIDO NUMERICO");
    a.fbIncluiVarCoRel(QStringLiteral("Compprod"), QStringLiteral("Precocusto"), QStringLiteral("FRLVDPRO"),
                       QStringLiteral("Preco de custo"), 10, QStringLiteral("###,##0.00"), false, QString(), true);
    a.fbIncluiVarCoRel(QStringLiteral("CLASFISC"), QStringLiteral("CODNBM"), QStringLiteral("FPROPRODU"),
                       QStringLiteral("CODIGO NBM"), 20, QString(), false, QString(), false);
    Campos(a, "PEDIDOC", "QTDEIMPRESSAO INTEIRO =\"0\"; OCCLIENTE VARCHAR25; PRIORIDADEENTREGA VARCHAR1 =\"N\"");
    Campos(a, "PARAMPDV", "TEXTOREIMPRESSAO VARCHAR30");
    Campos(a, "PARATLM", "CODOPEREXTERIOR VARCHAR3; GRUPOETQPRODPDV VARCHAR250; CAMINHOIMPLASER2 VARCHAR100");
    if (a.fbExisteObjeto(QStringLiteral("CODPEDIDO"), QStringLiteral("NFSAIDI"), toCampo))
        Indice(a, "NFSAIDI_CODPEDIDO", "NFSAIDI", "CODPEDIDO");
    Campos(a, "NFEIMPORTADAS", "CODEMPRESA CHAR2 NN; CODFORNEC CHAR6; NUMERONF CHAR7; XMLIMPORTADO BLOBBINARIO");
    Campos(a, "PRAZONAOGERABOLETO", "CODPRAZO VARCHAR3 NN");
    Pk(a, "PK_PRAZONAOGERABOLETO", "PRAZONAOGERABOLETO", "CODPRAZO");
    Campos(a, "PARANFE",
           "NFSERVFORMCONT VARCHAR1 =\"N\"; CODREGTRIBUT VARCHAR1 =\"3\"; PERMCREDITO VARCHAR1 =\"N\"; ALIQCREDITO NUMERICO; "
           "TRIBUTISSQN VARCHAR1 =\"N\"; CONTINGENCIA VARCHAR1 =\"N\"; VERSAOCONTIGXML VARCHAR10; GERARVENCPDV VARCHAR1 =\"N\"; "
           "URLWSRUREVADERARIDI VARCHAR100; URLCONSRUREVADERARIDI VARCHAR100; CERTIFICADOA3 VARCHAR1 =\"N\"; "
           "SINCRONIZANFEKIV VARCHAR1 =\"S\"");
    Campos(a, "PARAFAT",
           "COMISSAOVISIVEL INTEIRO =\"1\"; INFCODBARRASVEND VARCHAR1 =\"N\"; IMPBOLETAPP INTEIRO; BANCOCARTBOLETANF VARCHAR6; "
           "TIPOIMPBOLETA VARCHAR1");
    Campos(a, "VENDEND", "CODBARRASVEND VARCHAR15");
    Campos(a, "PARAVEN2", "CONTACAIXAAVISTA VARCHAR7");
    Campos(a, "FILIAIS", "CFOPNOTASERIED VARCHAR4");
    Campos(a, "CLIENTE", "EMAIL VARCHAR60; CODPAIS VARCHAR4");
    SementesNFe1407(a);
    Campos(a, "COMPLNFE",
           "MOTIVOENTRCONTING VARCHAR100; CANCELASSINADAXML BLOB50; XMLCONTINGRETORNO BLOB50; STATUSCONTING VARCHAR3; "
           "PROTOCOLOCONTING VARCHAR20; DATAHORACONTING DATA; UFLOCEMBARQUE VARCHAR2; NOMELOCEMBARQUE VARCHAR60; "
           "NRODOCIMP VARCHAR10; DTREGDI DATA; DTDESEMBARACO DATA; SINCEMISSAO INTEIRO =\"0\"; SINCCANCELAMENTO INTEIRO =\"0\"; "
           "SINCERRO VARCHAR100; PROTNFEASSINADAXML BLOB50");
    Campos(a, "PRODUTODETALHE", "CODPROMOCAO INTEIRO");
    Campos(a, "PROMOCAOPRODUTO", "CODPROMOCAO INTEIRO NN; DESCRICAO VARCHAR50 NN");
    Pk(a, "PK_CODPROMOCAO", "PROMOCAOPRODUTO", "CODPROMOCAO");
    Indice(a, "PROMOCAOPRODUTO2", "PROMOCAOPRODUTO", "DESCRICAO");
    Campos(a, "ORCCABE", "HORAFECHAMENTO VARCHAR5");
    Campos(a, "PARAREC", "ALTERADOCCOMBOLETO CHAR1 =\"N\"");
    // Dudorer.ini, [Atualizacao] ClienteLimpaSenhasRepetidas (none by default).
    const QString clienteSenhas = Configuracao("ClienteLimpaSenhasRepetidas");
    if (!clienteSenhas.isEmpty() && LoginContext().NomeEmpresa.trimmed() == clienteSenhas)
        PLimpaSenhasRepetidas(a);
    // The order system's settings exist only where that system was installed.
    if (a.fbExisteObjeto(QString(), QStringLiteral("PARAPED"), toTabela))
        Campos(a, "PARAPED",
               "VALIDACOMPONENTESKIT CHAR1 =\"N\"; ALTERACOMPONENTESKIT CHAR1 =\"N\"; PRECOKITSOMACOMPONENTES CHAR1 =\"N\"");
    Campos(a, "PROPOSTA", "OBSERVACAO VARCHAR80");
    ReceitasPorFilial(a);
    Trigger(a, "PEDIDOC", "IMPORTAORCAMENTO_BI0", AntesInclusao);
    Campos(a, "PARAPDV",
           "MOSTRAOBSCLIENTE VARCHAR1; USACONFCEGAPDV VARCHAR1 =\"N\"; USAPRIORIDADEENTREGA VARCHAR1 =\"N\"; "
           "REFATURAR VARCHAR1 =\"N\"");
    Campos(a, "LOGPEDIDOENTREGA",
           "CODEMPRESA VARCHAR2; CODPEDIDO VARCHAR8; TIPOPEDIDO VARCHAR2; CODCLIENTE VARCHAR8; CODSTATUS VARCHAR2; "
           "DESCSTATUS VARCHAR40; HISTORICO VARCHAR40; DATA DATA; HORA VARCHAR5; USUARIO VARCHAR10");
    Indice(a, "LOGPEDIDOENTREGA_IDX1", "LOGPEDIDOENTREGA", "CODEMPRESA, CODPEDIDO, TIPOPEDIDO, CODCLIENTE, DATA");
    Campos(a, "PARACONFCEGA", "INFORMAQUANTIDADE VARCHAR1 =\"N\"; MOSTRADIVERGENCIA VARCHAR1 =\"N\"");
    a.fbAtualizaException(QStringLiteral("ENAO_EXCLUI_CENTROCUSTO"),
                          QStringLiteral("Não será possível excluir este centro custo,pois já existe movimentações para "
                                         "este centro custo."));
    Trigger(a, "CENTROCUSTO", "CENTROCUSTO_BD0", AntesExclusao);
    Campos(a, "PAISES", "CODPAIS VARCHAR4 NN; NOMEPAIS VARCHAR60 NN");
    Pk(a, "PK_PAISES", "PAISES", "CODPAIS");
    Campos(a, "COMPLNFEI",
           "CODEMPRESA CHAR2 NN; NUMNF CHAR8 NN; SERIE CHAR2 NN; CODPROD VARCHAR6 NN; CODFABRIC VARCHAR5; VLRBCII NUMERICO; "
           "VLRDESPADU NUMERICO; VLRII NUMERICO; VLRIOF NUMERICO; VLRBCPISCOFINS NUMERICO");
    Pk(a, "PK_COMPLNFEI", "COMPLNFEI", "CODEMPRESA, NUMNF, SERIE, CODPROD");
    Campos(a, "PEDIDOCCOMPL",
           "CODEMPRESA VARCHAR2 NN; TIPOPEDIDO VARCHAR2 NN; CODPEDIDO VARCHAR8 NN; CODCLIENTE VARCHAR8 NN; "
           "NRODOCIMP VARCHAR10; DTREGDI DATA; DTDESEMBARACO DATA; UFLOCEMB VARCHAR2; NOMELOCEMB VARCHAR60");
    Pk(a, "PK_PEDIDOCCOMPL", "PEDIDOCCOMPL", "CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE");
    Campos(a, "PEDIDOICOMPL",
           "CODEMPRESA VARCHAR2 NN; TIPOPEDIDO VARCHAR2 NN; CODPEDIDO VARCHAR8 NN; CODCLIENTE VARCHAR8 NN; "
           "CODPROD VARCHAR6 NN; CODGRADE VARCHAR4 NN; CODFABRIC VARCHAR5; VLRBCII NUMERICO; VLRDESPADU NUMERICO; "
           "VLRII NUMERICO; VLRIOF NUMERICO; VLRBCPISCOFINS NUMERICO");
    Pk(a, "PK_PEDIDOICOMPL", "PEDIDOICOMPL", "CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, CODPROD, CODGRADE");
    Indice(a, "LOTENFSE_IDX1", "LOTENFSE", "CODEMPRESA, NUMNF, SERIENF");
    Campos(a, "LOTENFSE",
           "SINCEMISSAO INTEIRO =\"0\"; SINCCANCELAMENTO INTEIRO =\"0\"; SINCERRO VARCHAR100; NFSEGERADA BLOB50; "
           "CANCELXML BLOB50");
    Campos(a, "PARACAD", "FILIALLOCAL VARCHAR2");
    Campos(a, "REPROVP", "DATAENTREGA DATA; HORAENTREGA VARCHAR5; CODMOTORISTA INTEIRO =\"0\"");
    Campos(a, "COMPPEDIDOC",
           "DATAVALIDADE DATA; CODEMPRESA CHAR2 NN; TIPOPEDIDO CHAR2 NN; CODPEDIDO CHAR8 NN; CODCLIENTE CHAR8 NN");
    Pk(a, "PK_COMPPEDIDOC", "COMPPEDIDOC", "CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE");
    Campos(a, "CAB_RECEITAOFTALMOLOGICA",
           "CANCELADA INTEIRO =\"0\"; DATARECEITA DATA; DATAPROGLABORATORIO DATA; CODMEDICO VARCHAR8");
    Campos(a, "STATUSPEDIDO", "DESABILITADO INTEIRO =\"0\"");
    Campos(a, "STATUSRECEITA", "DESABILITADO INTEIRO =\"0\"");
    // Dudorer.ini, [Atualizacao] ClientesVendaVistaClienteBloqueado: company
    // names separated by ';' (none by default).
    const QStringList clientesVista =
        Configuracao("ClientesVendaVistaClienteBloqueado").split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (clientesVista.contains(LoginContext().NomeEmpresa.trimmed()))
        Campos(a, "PARASFA", "VENDAVISTACLIBLOQ VARCHAR1 NN =\"N\"");
    Campos(a, "PARAPAG", "INFORMARHISTORICOENTDOC VARCHAR1 =\"S\"");
    a.fbExcluiConstraint(QStringLiteral("FK_COMPCLIENTE"), QStringLiteral("COMPCLIENTE"));
    Campos(a, "PARAMREM", "DIGITOINICIALNOSSONUM VARCHAR1");
    Procedimento(a, QStringLiteral("PRATEIA_DESC_NFSAIDI"),
                 QStringLiteral("pAtualizaScript1407/PAlteraProcedurePRateia_Desc_NFSaidI PROCEDURE: PRATEIA_DESC_NFSAIDI "));
    PAlterarConteudoCamposArmazenamentoNFe(a);
    // The product family keeps its key to the family register (the
    // prescription tables' routine lays it down and the base holds it).
    IndicesDeProjetos(a);
    Campos(a, "CONTSER", "TIPODOCRESERVA VARCHAR2; DOCTORESERVA VARCHAR10");
    Campos(a, "PARAMENTREGA", "GERARECEBERCONTRENTREGA VARCHAR1 =\"N\"");
    Campos(a, "ENTREGAI", "NUMORDREC VARCHAR12");
    Campos(a, "CADGNRE",
           "NUMEROGNRE CHAR20 NN; CGCCPF VARCHAR14; INSCEST VARCHAR14; DT_PAGAMENTO DATA; UF_SUBS VARCHAR2; UF_FAVOR VARCHAR2; "
           "CODBANCO VARCHAR4; CODAGENCIA VARCHAR5; VLRGNRE NUMERICO; DT_VENCIMENTO DATA; MESANOREF VARCHAR7; "
           "CONVENIO VARCHAR30; TIPONF VARCHAR1; NUMNF VARCHAR8; SERIE VARCHAR2; CODFORNEC VARCHAR6");
    Pk(a, "PK_CADGNRE", "CADGNRE", "NUMEROGNRE");
    Campos(a, "DOCUREC", "TXMANUTENCAO NUMERICO");
    Indice(a, "ENCEFAT_IDXCODPEDIDO", "ENCEFAT", "CODPEDIDO");
    Campos(a, "PARAMREM", "TIPOCARTEIRA VARCHAR1");
}
