// Step "ATUALIZANDO BANCO 14.07": the NF-e layout 2.00, import data of
// foreign-trade invoices and orders, the NF-e synchronisation columns,
// prescriptions keyed by branch, product promotions, the delivery log of
// orders, GNRE guides and the guards of quote import and cost-centre
// deletion. It starts no transaction of its own: every call commits its own
// statements.
#include "schema/steps/Passos.h"
#include "schema/steps/PassosLista.h"
#include "schema/steps/SementesNFe.h"
#include "schema/steps/SementesNFeVersoes.h"

#include "core/LoginContext.h"
#include "core/PastaPrograma.h"
#include "core/db/Conexao.h"
#include "core/db/DataSet.h"

#include <QDir>
#include <QSettings>

using namespace passos;

namespace {

const QString Rotina = QStringLiteral("pAtualizaScript1407");

// An installation-name test: the company name, trimmed, against the name a
// setting of Dudorer.ini [Atualizacao] gives (none by default, so off).
bool Instalacao(const QString& chave)
{
    QSettings ini(QDir(PastaPrograma()).filePath(QStringLiteral("Dudorer.ini")), QSettings::IniFormat);
    const QString nome = ini.value(QStringLiteral("Atualizacao/") + chave).toString().trimmed();
    return !nome.isEmpty() && LoginContext().NomeEmpresa.trimmed() == nome;
}

// Users who share one password have to define theirs again.
void PLimpaSenhasRepetidas(TAtualizaBaseDados& a)
{
    a.PExecutaSQL(QStringLiteral("update CADUSUA U set U.SENHA = null where U.SENHA is not null and "
                                 "(select count(*) from CADUSUA O where O.SENHA = U.SENHA) > 1"),
                  Rotina + QStringLiteral("/PLimpaSenhasRepetidas TAB: CADUSUA "));
}

// Drops the primary key of the prescription header whatever its name, unless
// it already is the branch-keyed key this step makes (then a drop would only
// take the table back to an earlier form).
void PExcluiPkCabReceita(TAtualizaBaseDados& a)
{
    TQuery q;
    q.SetConnection(a.Conexao());
    q.SQL().SetText(QStringLiteral("select trim(RDB$CONSTRAINT_NAME) from RDB$RELATION_CONSTRAINTS where "
                                   "RDB$RELATION_NAME = 'CAB_RECEITAOFTALMOLOGICA' and RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'"));
    q.Open();
    const QString nome = q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
    q.Close();
    if (nome.isEmpty() || (nome == QLatin1String("PK_CABRECEITAOFT")
                           && a.fbMesmasColunasConstraint(nome, QStringLiteral("CODIGO,CODEMPRESA"))))
        return;
    a.fbExcluiConstraint(nome, QStringLiteral("CAB_RECEITAOFTALMOLOGICA"));
}

void PrescricoesPorFilial(TAtualizaBaseDados& a)
{
    Campos(a, "RECEITAOFTALMOLOGICA", "CODEMPRESA VARCHAR2 NN");
    if (a.fbExisteObjeto(QStringLiteral("FK_CABRECECEITA_STATUSRECEITA"), QStringLiteral("RECEITAOFTALMOLOGICA"),
                         toConstraint))
        a.PExecutaSQL(QStringLiteral(" alter table ReceitaOftalmologica drop constraint FK_CABRECECEITA_STATUSRECEITA "),
                      Rotina + QStringLiteral("/FK_CABRECECEITA_STATUSRECEITA TAB: ReceitaOftalmologica "));
    PExcluiPkCabReceita(a);
    Pk(a, "PK_CABRECEITAOFT", "CAB_RECEITAOFTALMOLOGICA", "CODIGO, CODEMPRESA");
    Pk(a, "PK_CODRECEITAOFT", "RECEITAOFTALMOLOGICA", "CODIGO, CODEMPRESA");
}

// Receivables and payables indexed by project where projects are kept.
void PIndicesProjetos(TAtualizaBaseDados& a)
{
    if (!a.fbExisteObjeto(QStringLiteral("USACONTROLEPROJETOS"), QStringLiteral("PARAFAT"), toCampo))
        return;
    TQuery q;
    q.SetConnection(a.Conexao());
    q.SQL().SetText(QStringLiteral("Select UsaControleProjetos From ParaFat"));
    q.Open();
    const bool usa = !q.IsEmpty() && q.Fields(0).AsString().trimmed() == QLatin1String("S");
    q.Close();
    if (!usa)
        return;
    Indice(a, "DOCUREC_PRJ01", "DOCUREC", "CODEMPRESA, CODPROJ");
    Indice(a, "DOCUPAG_PRJ01", "DOCUPAG", "CODEMPRESA, CODPROJ");
}

void Corpo(TAtualizaBaseDados& a)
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
    // Invoice items carry the order only where an earlier step gave them the
    // column.
    if (a.fbExisteObjeto(QStringLiteral("CODPEDIDO"), QStringLiteral("NFSAIDI"), toCampo))
        Indice(a, "NFSAIDI_CODPEDIDO", "NFSAIDI", "CODPEDIDO");
    // The key columns of the imported files stay required.
    Campos(a, "NFEIMPORTADAS", "CODEMPRESA CHAR2 NN; CODFORNEC CHAR6 NN; NUMERONF CHAR7 NN ANTERIOR; XMLIMPORTADO BLOBBINARIO");
    // One file per supplier invoice: the import replaces the row it finds.
    Pk(a, "PK_NFEIMPORTADAS", "NFEIMPORTADAS", "CODEMPRESA, CODFORNEC, NUMERONF");
    Campos(a, "PRAZONAOGERABOLETO", "CODPRAZO VARCHAR3 NN");
    Pk(a, "PK_PRAZONAOGERABOLETO", "PRAZONAOGERABOLETO", "CODPRAZO");
    // The synchronisation addresses are the installation's to set: the step
    // writes none.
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
    if (FTemVersoesNFe(a))
        PAlterarParaNFEv110_200(a);
    PAlteraParaNfeWSMG(a);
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
    if (Instalacao(QStringLiteral("EmpresaLimpaSenhasRepetidas")))
        PLimpaSenhasRepetidas(a);
    // The order system's settings exist only where that system's steps ran.
    if (a.fbExisteObjeto(QStringLiteral("PARAPED"), QString(), toTabela))
        Campos(a, "PARAPED",
               "VALIDACOMPONENTESKIT CHAR1 =\"N\"; ALTERACOMPONENTESKIT CHAR1 =\"N\"; PRECOKITSOMACOMPONENTES CHAR1 =\"N\"");
    Campos(a, "PROPOSTA", "OBSERVACAO VARCHAR80");
    PrescricoesPorFilial(a);
    // The exception comes with step 13.02a; it is made here too when missing,
    // so that the trigger always compiles.
    a.fbAtualizaException(QStringLiteral("IMPORTACAOORCAMENTO"),
                          QStringLiteral("Este orçamento não pode ser importado, pois já foi finalizado por outro Pdv."));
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
                          QStringLiteral("Não será possível excluir este centro custo,pois já existe movimentações para este "
                                         "centro custo."));
    Trigger(a, "CENTROCUSTO", "CENTROCUSTO_BD0", AntesExclusao);
    // The contingency services of step 14.02 once more (nothing changes
    // where that step ran).
    PAlteraParaNfeWSRF(a);
    if (a.fbExisteObjeto(QStringLiteral("VERSAOCONTIGXML"), QStringLiteral("PARANFE"), toCampo))
        PAlterarPNFe(a, QStringLiteral("VERSAOCONTIGXML"), QStringLiteral("1.01"));
    // Codes already kept as text of four stay as they are.
    Campos(a, "PAISES", "CODPAIS CHAR4 NN ANTERIOR; NOMEPAIS VARCHAR60 NN ANTERIOR");
    Pk(a, "PK_PAISES", "PAISES", "CODPAIS");
    Campos(a, "COMPLNFEI",
           "CODEMPRESA CHAR2 NN; NUMNF CHAR8 NN; SERIE CHAR2 NN; CODPROD VARCHAR6 NN; CODFABRIC VARCHAR5; VLRBCII NUMERICO; "
           "VLRDESPADU NUMERICO; VLRII NUMERICO; VLRIOF NUMERICO; VLRBCPISCOFINS NUMERICO");
    Pk(a, "PK_COMPLNFEI", "COMPLNFEI", "CODEMPRESA, NUMNF, SERIE, CODPROD");
    Campos(a, "PEDIDOCCOMPL",
           "CODEMPRESA VARCHAR2 NN; TIPOPEDIDO VARCHAR2 NN; CODPEDIDO VARCHAR8 NN; CODCLIENTE VARCHAR8 NN; NRODOCIMP VARCHAR10; "
           "DTREGDI DATA; DTDESEMBARACO DATA; UFLOCEMB VARCHAR2; NOMELOCEMB VARCHAR60");
    Pk(a, "PK_PEDIDOCCOMPL", "PEDIDOCCOMPL", "CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE");
    Campos(a, "PEDIDOICOMPL",
           "CODEMPRESA VARCHAR2 NN; TIPOPEDIDO VARCHAR2 NN; CODPEDIDO VARCHAR8 NN; CODCLIENTE VARCHAR8 NN; CODPROD VARCHAR6 NN; "
           "CODGRADE VARCHAR4 NN; CODFABRIC VARCHAR5; VLRBCII NUMERICO; VLRDESPADU NUMERICO; VLRII NUMERICO; VLRIOF NUMERICO; "
           "VLRBCPISCOFINS NUMERICO");
    Pk(a, "PK_PEDIDOICOMPL", "PEDIDOICOMPL", "CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, CODPROD, CODGRADE");
    Indice(a, "LOTENFSE_IDX1", "LOTENFSE", "CODEMPRESA, NUMNF, SERIENF");
    Campos(a, "LOTENFSE",
           "SINCEMISSAO INTEIRO =\"0\"; SINCCANCELAMENTO INTEIRO =\"0\"; SINCERRO VARCHAR100; NFSEGERADA BLOB50; CANCELXML BLOB50");
    Campos(a, "PARACAD", "FILIALLOCAL VARCHAR2");
    Campos(a, "REPROVP", "DATAENTREGA DATA; HORAENTREGA VARCHAR5; CODMOTORISTA INTEIRO =\"0\"");
    Campos(a, "COMPPEDIDOC", "DATAVALIDADE DATA");
    Campos(a, "COMPPEDIDOC", "CODEMPRESA CHAR2 NN; TIPOPEDIDO CHAR2 NN; CODPEDIDO CHAR8 NN; CODCLIENTE CHAR8 NN");
    Pk(a, "PK_COMPPEDIDOC", "COMPPEDIDOC", "CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE");
    Campos(a, "CAB_RECEITAOFTALMOLOGICA",
           "CANCELADA INTEIRO =\"0\"; DATARECEITA DATA; DATAPROGLABORATORIO DATA; CODMEDICO VARCHAR8");
    Campos(a, "STATUSPEDIDO", "DESABILITADO INTEIRO =\"0\"");
    Campos(a, "STATUSRECEITA", "DESABILITADO INTEIRO =\"0\"");
    if (Instalacao(QStringLiteral("EmpresaVendaVistaCliBloq")))
        Campos(a, "PARASFA", "VENDAVISTACLIBLOQ VARCHAR1 NN =\"N\"");
    Campos(a, "PARAPAG", "INFORMARHISTORICOENTDOC VARCHAR1 =\"S\"");
    a.fbExcluiConstraint(QStringLiteral("FK_COMPCLIENTE"), QStringLiteral("COMPCLIENTE"));
    Campos(a, "PARAMREM", "DIGITOINICIALNOSSONUM VARCHAR1");
    ExecutaRecurso(a, QStringLiteral("PRATEIA_DESC_NFSAIDI"));
    PAlteraParaNfeWSEstados(a);
    PExcluirParaNFeXsdV110(a);
    // The product family keeps its key (FK_PRODUTOFAMILIA): the product
    // register and the prescription tables' routine rely on it, and without
    // it a deleted family would leave products naming nothing.
    PIndicesProjetos(a);
    Campos(a, "CONTSER", "TIPODOCRESERVA VARCHAR2; DOCTORESERVA VARCHAR10");
    Campos(a, "PARAMENTREGA", "GERARECEBERCONTRENTREGA VARCHAR1 =\"N\"");
    Campos(a, "ENTREGAI", "NUMORDREC VARCHAR12");
    Campos(a, "CADGNRE",
           "NUMEROGNRE CHAR20 NN; CGCCPF VARCHAR14; INSCEST VARCHAR14; DT_PAGAMENTO DATA; UF_SUBS VARCHAR2; UF_FAVOR VARCHAR2; "
           "CODBANCO VARCHAR4; CODAGENCIA VARCHAR5; VLRGNRE NUMERICO; DT_VENCIMENTO DATA; MESANOREF VARCHAR7; "
           "CONVENIO VARCHAR30; TIPONF VARCHAR1; NUMNF VARCHAR8; SERIE VARCHAR2; CODFORNEC VARCHAR6");
    Pk(a, "PK_CADGNRE", "CADGNRE", "NUMEROGNRE");
    PAlterarWSParaSefazVirtual(a);
    Campos(a, "DOCUREC", "TXMANUTENCAO NUMERICO");
    Indice(a, "ENCEFAT_IDXCODPEDIDO", "ENCEFAT", "CODPEDIDO");
    PAlterarParaNFeXsd(a, QStringLiteral("IMP"), 1, QStringLiteral("leiauteNFe_v1.10.xsd"));
    PAlterarParaNFeXsd(a, QStringLiteral("IMP"), 2, QStringLiteral("procNFe_v1.10.xsd"));
    Campos(a, "PARAMREM", "TIPOCARTEIRA VARCHAR1");
}

} // namespace

void PassoBanco1407(TAtualizaBaseDados& a)
{
    // An exception that no call handles ends the step there; the step is
    // recorded all the same.
    try {
        Corpo(a);
    } catch (const std::exception&) {
    }
}
