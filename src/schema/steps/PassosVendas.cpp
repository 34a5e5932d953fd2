// Update steps of the second sales module: its parameters, order
// complements, formulas, technical reports, serial tracking, suspended
// orders, production from raw material and the stock reservations of the
// order items.
//
// The reservation triggers are written from one text each; the forms that
// the list installs and later replaces differ only in where an item's
// components come from (the formula or the order's kit) and in which rows of
// an item they touch. Every reservation keeps QUANTBLOQUEADA of the reserved
// product's own grade (the item's grade for a product that reserves itself,
// grade 0000 for a formula or kit component), and every change of
// QUANTBLOQUEADA goes with the same change of the item's RESERVAPROD rows.
#include "schema/steps/Passos.h"
#include "schema/steps/PassosLista.h"

#include "core/db/Conexao.h"
#include "core/db/DataSet.h"

using namespace passos;

namespace {

// The components of an item (product, quantity per unit of the item).
enum class TComponentes { Formula, Kit };

// Builds the select that lists an item's components as pairs of product and quantity per unit of
// the item; registro is the trigger record alias put in place of every %1. With "NEW" and the
// formula form, the result is "SELECT CODITEM, CONSUMO FROM FORMULAI WHERE CODIGO = NEW.FORMULA".
QString Componentes(TComponentes origem, const QString& registro)
{
    // The enum has two values, so any origin other than Formula takes the kit form below.
    if (origem == TComponentes::Formula)
        return QStringLiteral("SELECT CODITEM, CONSUMO FROM FORMULAI WHERE CODIGO = %1.FORMULA").arg(registro);
    // The kit form reads the order's own PEDIDOIKIT rows: the same branch, order type and order,
    // and CODKIT equal to the item's FORMULA column. The item's FORMULA therefore names the kit
    // here, not a FORMULAC code. QString::arg replaces all four %1 markers with the same alias.
    return QStringLiteral("SELECT CODPROD, QUANTIDADE FROM PEDIDOIKIT WHERE CODEMPRESA = %1.CODEMPRESA "
                          "AND TIPOPEDIDO = %1.TIPOPEDIDO AND CODPEDIDO = %1.CODPEDIDO AND CODKIT = %1.FORMULA")
        .arg(registro);
}

// Hands a body built in this file to fbAtualizaTrigger. Trigger, by contrast, installs a trigger
// by its name alone. evento takes the same constants as Trigger, such as AposInclusao or
// AposExclusao.
void TriggerTexto(TAtualizaBaseDados& a, const QString& tabela, const QString& nome, int evento, const QString& corpo)
{
    a.fbAtualizaTrigger(tabela, nome, evento, corpo);
}

// The insert trigger only has a NEW record, so the %COMPONENTES% placeholder of the stored
// INSERIR_RESERVA_PRODUTO text is always filled with the NEW alias.
QString CorpoInserirReserva(TComponentes origem)
{
    // replace works on the temporary returned by Sql and returns a reference to it; the function
    // returns a copy of that edited text.
    return Sql(QStringLiteral("INSERIR_RESERVA_PRODUTO"))
        .replace(QStringLiteral("%COMPONENTES%"), Componentes(origem, QStringLiteral("NEW")));
}

// The form of 3.07 keeps the component reservations of an item deleted in a
// status past "03" (other than "10"); the forms before and after it release
// whatever the item still holds. The kit form also removes the order's kit
// rows with the kit's last item.
QString CorpoApagarReserva(bool soStatusIniciais, bool limpaKit)
{
    // The stored delete text carries two placeholders, %CONDICAO% and %LIMPAKIT%. Each is filled
    // below, and an empty replacement removes the placeholder from the text.
    QString corpo = Sql(QStringLiteral("APAGAR_RESERVA_PRODUTO"));
    // With soStatusIniciais false the condition is "1 = 1", which always holds, so the item's
    // reservations are always released. With it true, they are released only for an item without a
    // formula (VSEMFORMULA = 1) or in status 00, 01, 02, 03 or 10.
    corpo.replace(QStringLiteral("%CONDICAO%"),
                  soStatusIniciais ? QStringLiteral("VSEMFORMULA = 1 OR OLD.STATUS IN ('00', '01', '02', '03', '10')")
                                   : QStringLiteral("1 = 1"));
    // The kit block runs only for an item with components (VSEMFORMULA = 0). It fires when no
    // PEDIDOI row of the same order, client, product and grade is left, and then it deletes that
    // kit's PEDIDOIKIT rows. Only PassoVendas0607 asks for it.
    corpo.replace(QStringLiteral("%LIMPAKIT%"),
                  limpaKit ? QStringLiteral(
                                 "IF (VSEMFORMULA = 0 AND NOT EXISTS (SELECT 1 FROM PEDIDOI\n"
                                 "       WHERE CODEMPRESA = OLD.CODEMPRESA AND TIPOPEDIDO = OLD.TIPOPEDIDO\n"
                                 "         AND CODPEDIDO = OLD.CODPEDIDO AND CODCLIENTE = OLD.CODCLIENTE\n"
                                 "         AND CODPROD = OLD.CODPROD AND CODGRADE = OLD.CODGRADE)) THEN\n"
                                 "    DELETE FROM PEDIDOIKIT WHERE CODEMPRESA = OLD.CODEMPRESA AND TIPOPEDIDO = OLD.TIPOPEDIDO\n"
                                 "       AND CODPEDIDO = OLD.CODPEDIDO AND CODKIT = OLD.FORMULA;")
                           : QString());
    return corpo;
}

// 12.02: formula components, ended at "08"/"99" only when the item was not
// at "00". 06.07: kit components, the item's rows taken without its
// sequence. 08.04: kit components, the rows of that very item.
enum class TFormaAtualiza { Formula1202, Kit0607, Kit0804 };

// Fills the three placeholders of the stored ATUALIZA_RESERVA_PRODUTO text from the chosen form.
// Formula1202 gives formula components, the sequence filter and the end-of-reservation filter.
// Kit0607 gives kit components with neither filter. Kit0804 gives kit components with the sequence
// filter only.
QString CorpoAtualizaReserva(TFormaAtualiza forma)
{
    QString corpo = Sql(QStringLiteral("ATUALIZA_RESERVA_PRODUTO"));
    // Only Formula1202 reads FORMULAI; both kit forms read PEDIDOIKIT, always through the NEW
    // record.
    corpo.replace(QStringLiteral("%COMPONENTES%"),
                  Componentes(forma == TFormaAtualiza::Formula1202 ? TComponentes::Formula : TComponentes::Kit,
                              QStringLiteral("NEW")));
    // Kit0607 drops the SEQUENCIA match, so the update touches every row of the item's key
    // whatever its sequence. The other forms keep only the row of the updated sequence.
    corpo.replace(QStringLiteral("%SEQUENCIA%"),
                  forma == TFormaAtualiza::Kit0607 ? QString() : QStringLiteral("AND SEQUENCIA = NEW.SEQUENCIA"));
    // VO is tested against '00' only in the formula form. IS DISTINCT FROM is also true when VO is
    // null, so a null VO passes the filter.
    corpo.replace(QStringLiteral("%FIMRESERVA%"),
                  forma == TFormaAtualiza::Formula1202 ? QStringLiteral("AND VO IS DISTINCT FROM '00'") : QString());
    return corpo;
}

// IS DISTINCT FROM 'S' lets products whose PASSAPELOLAUDO is null or 'N' through, so with the
// filter on, only products marked 'S' are left out of the status change.
QString CorpoStatusItens(bool passaPeloLaudo)
{
    return Sql(QStringLiteral("PDC_ATUA_STATUS_PDI"))
        .replace(QStringLiteral("%LAUDO%"),
                 passaPeloLaudo ? QStringLiteral("AND P.PASSAPELOLAUDO IS DISTINCT FROM 'S'") : QString());
}

// A data change of the step, made only when some row still needs it (the
// primitive switches the table's triggers around its update).
void AtualizaSeHouver(TAtualizaBaseDados& a, const QString& tabela, const QString& atribuicao, const QString& condicao)
{
    // Builds the count from the same condition that the update uses. For example, PARAVEN2 with
    // "MINHRENTREGA IS NULL" gives "select count(*) from PARAVEN2 where MINHRENTREGA IS NULL".
    // fbAtualizaDados runs, in mode "A", only when Existe reports such rows.
    if (Existe(a, QStringLiteral("select count(*) from %1 where %2").arg(tabela, condicao)))
        a.fbAtualizaDados(QStringLiteral("A"), tabela, atribuicao, condicao);
}

// A trigger created by a direct statement of the step (3.09): what fails
// escapes to the step's frame.
void CriaTriggerDireto(TAtualizaBaseDados& a, const QString& tabela, const QString& nome, const QString& evento,
                       const QString& corpo)
{
    // ParamCheck is off, so the colon-prefixed variables that a trigger body may hold are not
    // taken as query parameters.
    TQuery q;
    q.ParamCheck = false;
    q.SetConnection(a.Conexao());
    // The statement is a plain CREATE, so it fails when a trigger of that name already exists.
    // PassoVendas309 drops each of these triggers before it calls this.
    q.SQL().Add(QStringLiteral("CREATE TRIGGER %1 FOR %2").arg(nome, tabela));
    // The event text goes into the header as given. For example, "AFTER UPDATE" gives "ACTIVE
    // AFTER UPDATE POSITION 0".
    q.SQL().Add(QStringLiteral("ACTIVE %1 POSITION 0").arg(evento));
    q.SQL().Add(QStringLiteral("AS"));
    q.SQL().Add(corpo);
    q.ExecSQL();
    // The new trigger is committed at once and a new transaction is opened, so the step's later
    // statements run in a fresh transaction.
    ConfirmaTransacaoDbx(a.Conexao());
    IniciaTransacaoDbx(a.Conexao());
}

} // namespace

// The order of the step matters. The domains come first, because the column declarations name
// them. Next come the tables with their keys, then the data defaults and the sequence values, then
// the triggers. Last come the order items' key and the two foreign keys that rest on it.
void PassoCriandoTabelasVendas2(TAtualizaBaseDados& a)
{
    // The old table REPROVPI goes before the tables of this module are declared.
    ExecutaSilencioso(a, {QStringLiteral("DROP TABLE REPROVPI")});
    // Of these domains, only CHAR1 is NOT NULL; INTEIRO and NUMERICO default to 0. Columns
    // declared with INTEIRO therefore start at 0, not null.
    a.fbAtualizaEstruturaDominio(QStringLiteral("CHAR1"), QStringLiteral("CHAR(1)"), QStringLiteral("NOT NULL"));
    a.fbAtualizaEstruturaDominio(QStringLiteral("VARCHAR1"), QStringLiteral("VARCHAR(1)"), QString());
    a.fbAtualizaEstruturaDominio(QStringLiteral("VARCHAR2"), QStringLiteral("VARCHAR(2)"), QString());
    a.fbAtualizaEstruturaDominio(QStringLiteral("VARCHAR8"), QStringLiteral("VARCHAR(8)"), QString());
    a.fbAtualizaEstruturaDominio(QStringLiteral("VARCHAR15"), QStringLiteral("VARCHAR(15)"), QString());
    a.fbAtualizaEstruturaDominio(QStringLiteral("VARCHAR20"), QStringLiteral("VARCHAR(20)"), QString());
    a.fbAtualizaEstruturaDominio(QStringLiteral("INTEIRONULL"), QStringLiteral("INTEGER"), QString());
    a.fbAtualizaEstruturaDominio(QStringLiteral("BLOB50"), QStringLiteral("BLOB SUB_TYPE 1 SEGMENT SIZE 50"), QString());
    a.fbAtualizaEstruturaDominio(QStringLiteral("INTEIRO"), QStringLiteral("INTEGER"), QStringLiteral("DEFAULT 0"));
    a.fbAtualizaEstruturaDominio(QStringLiteral("NUMERICO"), QStringLiteral("DOUBLE PRECISION"),
                                 QStringLiteral("DEFAULT 0"));
    // ATUALIZAAUTO is added first, so that the one-row insert below has a column to write.
    Campos(a, "PARAVEN2", "ATUALIZAAUTO VARCHAR8");
    // A one-row parameter table: the row is made only when there is none.
    if (!Existe(a, QStringLiteral(" Select count(*) as Total from PARAVEN2")))
        ExecutaSilencioso(a, {QStringLiteral("INSERT INTO PARAVEN2 (ATUALIZAAUTO) VALUES ('  ')")});
    // A Campos specification lists "NAME DOMAIN" entries separated by semicolons, each optionally
    // followed by NN and a quoted default. VIASPEDIDOBUSCAR uses INTEIRO, which defaults to 0;
    // that is why its later fix tests "= 0" and not "IS NULL".
    Campos(a, "PARAVEN2",
           "ALTERAVENDPEDIDO VARCHAR1 =\"S\"; DEFAULTENVIARPEDIDO VARCHAR1 =\"N\"; IMPRIMENOMECLIENTE VARCHAR1 =\"N\"; "
           "IMPPEDTAB VARCHAR1; GRUPOSC VARCHAR250; GRUPOST VARCHAR250; GRUPOSA VARCHAR250; "
           "GRUPOCOMISCILIN VARCHAR3 =\"N\"; RASTREASERIE CHAR1 =\"N\"; DESVINCULAIMPLOGISTICA CHAR1 =\"N\"; "
           "PEDRECUSADONAOFATM VARCHAR1 =\"N\"; VIASPEDIDOBUSCAR INTEIRO; VIASPEDIDODEVOLVER INTEIRO; "
           "NUMLINHASENTREPEDIDOS INTEIRO; MINHRENTREGA INTEIRO; TIPOPRECOSUGERIDO VARCHAR1; ALTERAENDERECOCOB VARCHAR1; "
           "SOLISAPROVLAUDO VARCHAR1; DIASSEMC INTEIRO; DIASSEMV INTEIRO; MAXPERCDESC NUMERICO; ALTPRECOVENDA VARCHAR1; "
           "PRAZOLAUDO VARCHAR8; OPERDEVOL VARCHAR3; OPEROUTROEST VARCHAR3; GRUPOSREM VARCHAR250; SENHAPRECO VARCHAR8; "
           "COMISPADRAO1 NUMERICO; COMISPADRAO2 NUMERICO; COMISPADRAO3 NUMERICO; ESTOQUENEGATIVO VARCHAR1; "
           "PRAZORESERVA VARCHAR2; COMISSAOMAXIMA NUMERICO; PREENCHEDADOSADICFATURA VARCHAR1 =\"N\"");
    Campos(a, "PEDIDOC", "CODFORMA VARCHAR2; OBSERVACAO BLOB50");
    // SEQUENCIA is INTEIRO NN, so existing item rows read 0 until the loop below sets them to 1.
    // PK_PEDIDOI is made only after that, at the end of the step.
    Campos(a, "PEDIDOI",
           "FORMULA VARCHAR15; STATUS VARCHAR2; QTDEREPROV NUMERICO; SETORAP INTEIRONULL; SEQUENCIA INTEIRO NN; "
           "CODLAUDO VARCHAR8");
    // Keyed by TABELA and CAMPO, so each column of a table has at most one row of settings.
    Campos(a, "CONSULTAAV",
           "TABELA VARCHAR25 NN; CAMPO VARCHAR30 NN; ORDEM INTEIRO; TITULO VARCHAR30; TABELAREF VARCHAR25; "
           "CAMPOREF VARCHAR100; CAMPOCHAVE VARCHAR30; MASCARA VARCHAR30; PREENCHEZERO VARCHAR1; PESQPARTE VARCHAR1; "
           "DECIMAIS INTEIRO");
    Pk(a, "PK_CONSULTAAV", "CONSULTAAV", "TABELA, CAMPO");
    // One complement row per order, with the same four key columns as PEDIDOC; the foreign key
    // below ties each row to its order.
    Campos(a, "COMPPEDIDOC",
           "CODEMPRESA CHAR2 NN; TIPOPEDIDO CHAR2 NN; CODPEDIDO CHAR8 NN; CODCLIENTE CHAR8 NN; CONTATO VARCHAR50; "
           "FONE VARCHAR15; ENDERECOE VARCHAR100; BAIRROE VARCHAR30; ESTADOE VARCHAR2; CODCIDADEE VARCHAR5; "
           "CEPE VARCHAR10; DATAENTREGA DATA; HORAENTREGA VARCHAR5; ENDERECOC VARCHAR100; BAIRROC VARCHAR30; "
           "ESTADOC VARCHAR2; CODCIDADEC VARCHAR5; CEPC VARCHAR10");
    Pk(a, "PK_COMPPEDIDOC", "COMPPEDIDOC", "CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE");
    Fk(a, "FK_COMPPEDIDOC", "COMPPEDIDOC", "CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE", "PEDIDOC",
       "CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE");
    // FORMULAC holds the formula headers. FORMULAI holds their items, and its CODITEM and CONSUMO
    // are what the formula form of the reservation triggers reads.
    Campos(a, "FORMULAC",
           "CODIGO CHAR15 NN; DESCRICAO VARCHAR40; DATACRIACAO DATA; QTDETRACO NUMERICO; HORASPRODUZIRUNIDADE VARCHAR6; "
           "NUMUNIDADETRACO NUMERICO; ATIVO VARCHAR1; CODPROD VARCHAR6; ORDEM INTEIRO");
    Pk(a, "PK_FORMULAC", "FORMULAC", "CODIGO");
    Campos(a, "FORMULAI", "CODIGO CHAR15 NN; CODITEM VARCHAR15 NN; TIPOITEM VARCHAR1; CONSUMO NUMERICO; TIPOQTDE VARCHAR1");
    Pk(a, "PK_FORMULAI", "FORMULAI", "CODIGO, CODITEM");
    Fk(a, "FK_FORMULAI", "FORMULAI", "CODIGO", "FORMULAC", "CODIGO");
    // Service types, then their items keyed under the type.
    Campos(a, "TIPOSERVICO", "CODTIPOSERV CHAR3 NN; DESCRICAO VARCHAR25; SETOR INTEIRO; CODGRUPO VARCHAR3; ORDEM INTEIRO");
    Pk(a, "PK_TIPOSERVICO", "TIPOSERVICO", "CODTIPOSERV");
    Campos(a, "TIPOSERVICOI", "CODTIPOSERV CHAR3 NN; CODITEM CHAR3 NN; DESCRICAO VARCHAR50");
    Pk(a, "PK_TIPOSERVICOI", "TIPOSERVICOI", "CODTIPOSERV, CODITEM");
    Fk(a, "FK_TIPOSERVICOI", "TIPOSERVICOI", "CODTIPOSERV", "TIPOSERVICO", "CODTIPOSERV");
    Campos(a, "TECNICO",
           "CODTECNICO VARCHAR4 NN; NOMETECNICO VARCHAR50; COMISSAO NUMERICO; CODVENDEDOR VARCHAR4; USUARIO VARCHAR10; "
           "HORA_ALMOCO_INI VARCHAR8; HORA_ALMOCO_FIM VARCHAR8");
    Pk(a, "PK_TECNICO", "TECNICO", "CODTECNICO");
    // Each report is keyed by branch, report code, order, product and sequence, so one order item
    // in a branch can have reports under several report codes.
    Campos(a, "LAUDO",
           "CODEMPRESA CHAR2 NN; CODLAUDO CHAR8 NN; TIPOPEDIDO CHAR2 NN; CODPEDIDO CHAR8 NN; CODPROD CHAR6 NN; "
           "CODTECNICO VARCHAR4; CONCLUSAO BLOB50; DATALAUDO DATA; SETOR INTEIRO; FECHADO VARCHAR1; "
           "SEQUENCIA INTEIRO NN; NUMSERIE VARCHAR20");
    Pk(a, "PK_LAUDO", "LAUDO", "CODEMPRESA, CODLAUDO, TIPOPEDIDO, CODPEDIDO, CODPROD, SEQUENCIA");
    Campos(a, "LAUDOI",
           "CODEMPRESA CHAR2 NN; CODLAUDO CHAR8 NN; CODPROD CHAR6 NN; CODTIPOSERV CHAR3; CODITEM CHAR3; "
           "NUMSERIE VARCHAR20; SEQUENCIA INTEIRO NN");
    Pk(a, "PK_LAUDOI", "LAUDOI", "CODEMPRESA, CODLAUDO, CODPROD, CODTIPOSERV, CODITEM, SEQUENCIA");
    Campos(a, "REPROVP",
           "CODEMPRESA CHAR2 NN; TIPOPEDIDO CHAR2 NN; CODPEDIDO CHAR8 NN; CODCLIENTE CHAR8 NN; CODPROD CHAR6 NN; "
           "CODGRADE GRADE NN; QUANTIDADE NUMERICO; DEVOLVIDO VARCHAR1; SEQUENCIA INTEIRO NN; NUMSERIE VARCHAR20");
    Pk(a, "PK_REPROVP", "REPROVP", "CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, CODPROD, CODGRADE, SEQUENCIA");
    // FK_REPROVP is made with the order items' key, at the end of the step.
    Campos(a, "RASTREASERIE",
           "DATAHORA DATA NN; CODEMPRESA VARCHAR2 NN; TIPOPEDIDO VARCHAR2 NN; CODPEDIDO VARCHAR8; CODLAUDO VARCHAR8; "
           "CODPRODUTO VARCHAR6; NUMEROSERIE VARCHAR20; STATUS VARCHAR2");
    // PRODRESERVADO is in the key, so an item holds one reservation row per reserved product.
    Campos(a, "RESERVAPROD",
           "CODEMPRESA VARCHAR2 NN; TIPOPEDIDO VARCHAR2 NN; CODPEDIDO VARCHAR8 NN; CODCLIENTE VARCHAR8 NN; "
           "CODPROD VARCHAR6 NN; CODGRADE GRADE NN; PRODRESERVADO VARCHAR6 NN; QUANTIDADE NUMERICO NN; "
           "SEQUENCIA INTEIRO NN");
    Pk(a, "PK_RESERVAPROD", "RESERVAPROD",
       "CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, CODPROD, CODGRADE, SEQUENCIA, PRODRESERVADO");
    // The suspended orders copy the columns of an order header, and PEDSUSI below holds the items
    // keyed as PEDIDOI is.
    Campos(a, "PEDSUSC",
           "CODEMPRESA VARCHAR2 NN; TIPOPEDIDO VARCHAR2 NN; CODPEDIDO VARCHAR8 NN; CODCLIENTE VARCHAR8 NN; "
           "DATAPEDIDO DATA; CODPRAZO VARCHAR3; FATURADO VARCHAR1; CODVENDEDOR VARCHAR4; COMISSAO NUMERICO; "
           "DESCONTOPERC NUMERICO =\"0\"; CODTRANSPT VARCHAR4; OBSERVACAO1 VARCHAR60; CODOPER VARCHAR3; "
           "PEDIDOCLIENTE VARCHAR8; TURNO VARCHAR2; DATAFATURA DATA; CODORC VARCHAR8; FRETE NUMERICO; "
           "DESCONTOVLR NUMERICO; DATAENTREGA DATA; HORAENTREGA VARCHAR5; VLRTICKET NUMERICO; VLRACRESCIMO NUMERICO; "
           "JUROS NUMERICO; CODPEDIDOVENDA VARCHAR8; CODPEDIDOTROCA VARCHAR8; CODPEDIDOORIGINAL VARCHAR8; "
           "DESCONTOTROCA NUMERICO; TIPOPEDIDOIMPORTADO VARCHAR2; CODPEDIDOIMPORTADO VARCHAR8; CODVENDEDOR2 VARCHAR4; "
           "COMISSAO2 NUMERICO; OUTRASDESPESAS NUMERICO; SEGURO NUMERICO; TIPOFRETE VARCHAR1; CODROTA VARCHAR5; "
           "STATUSPEDIDO VARCHAR2; CODPEDIDODEVOLUCAO VARCHAR8; TIPOPEDIDODEVOLUCAO VARCHAR2; TOTALPEDIDO NUMERICO; "
           "CODTVENDA VARCHAR4; CODEMPRESAORC VARCHAR2; DESCPERMUTA NUMERICO; DESCCREDITO NUMERICO; "
           "CODACOMODACAO VARCHAR6; NHOSPEDAGEM INTEIRO; CODCLIENTE2 VARCHAR8; DATAPOSPAGO DATA; CODFORMA VARCHAR2; "
           "OBSERVACAO BLOB50; NF VARCHAR1; DESCPERCTROCA NUMERICO; NUMNFENT VARCHAR8; DESCFINANCEIRO NUMERICO; "
           "BUSCACLIENTE VARCHAR1; REMANUFATURADO VARCHAR1; USUARIO VARCHAR10; HORA VARCHAR8; CONTROLE VARCHAR15; "
           "TIPODOCTO VARCHAR2; CODCONTENTREGA VARCHAR8; ENVIARPEDIDO VARCHAR1; DATAPEDIDO2 DATA; "
           "OBSERVACAO2 VARCHAR60; OBSERVACAO3 VARCHAR60; DATARESERVA DATA");
    Pk(a, "PK_PEDSUSC", "PEDSUSC", "CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE");
    Campos(a, "PEDSUSI",
           "CODEMPRESA VARCHAR2 NN; TIPOPEDIDO VARCHAR2 NN; CODPEDIDO VARCHAR8 NN; CODCLIENTE VARCHAR8 NN; "
           "CODPROD VARCHAR6 NN; CODGRADE GRADE NN; ALIQIPI NUMERICO; ALIQICM NUMERICO; ALIQISS NUMERICO; "
           "BASEICM NUMERICO; QUANTIDADE NUMERICO; PRECOUNIT NUMERICO; DESCONTOVLR NUMERICO =\"0\"; CODTRIBUT VARCHAR2; "
           "UNIDADESAIDA VARCHAR6; QTDEUNIDPADRAO NUMERICO; NUMPECAS NUMERICO; COMPRIMENTO NUMERICO; "
           "EXPESSURA NUMERICO; LARGURA NUMERICO; MENSAGEMTRIB VARCHAR60; PRECOTABELA NUMERICO; CFOP VARCHAR4; "
           "TOTALITEM NUMERICO; TOTALRATEADO NUMERICO; CODPRODAGRUPADO VARCHAR6; CODROMANEIO VARCHAR8; "
           "CODITEMROM VARCHAR3; FORMULA VARCHAR15; STATUS VARCHAR2; QTDEREPROV NUMERICO; SETORAP INTEIRO; "
           "NUMNFENT VARCHAR8; PRECOCUSTONF NUMERICO; DTULTALT DATA; REMANUFATURADO VARCHAR1; DESCREMANUF VARCHAR50; "
           "TIPOPRECO VARCHAR1; SEQUENCIA INTEIRO NN");
    Pk(a, "PK_PEDSUSI", "PEDSUSI", "CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, CODPROD, CODGRADE, SEQUENCIA");
    Fk(a, "FK_PEDSUSI", "PEDSUSI", "CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE", "PEDSUSC",
       "CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE");

    // Each default is written only where the column is still unset. A second run finds no rows and
    // writes nothing.
    AtualizaSeHouver(a, "PARAVEN2", "DESVINCULAIMPLOGISTICA = 'N'", "DESVINCULAIMPLOGISTICA IS NULL");
    AtualizaSeHouver(a, "PARAVEN2", "PEDRECUSADONAOFATM = 'N'", "PEDRECUSADONAOFATM IS NULL");
    AtualizaSeHouver(a, "PARAVEN2", "VIASPEDIDOBUSCAR = 1", "VIASPEDIDOBUSCAR = 0");
    AtualizaSeHouver(a, "PARAVEN2", "VIASPEDIDODEVOLVER = 1", "VIASPEDIDODEVOLVER IS NULL");
    AtualizaSeHouver(a, "PARAVEN2", "MINHRENTREGA = 10", "MINHRENTREGA IS NULL");
    AtualizaSeHouver(a, "PARAVEN2", "TIPOPRECOSUGERIDO = 'M'", "TIPOPRECOSUGERIDO IS NULL");
    AtualizaSeHouver(a, "PARAVEN2", "ALTERAENDERECOCOB = 'S'", "ALTERAENDERECOCOB IS NULL");
    AtualizaSeHouver(a, "PARAVEN2", "SOLISAPROVLAUDO = 'S'", "SOLISAPROVLAUDO IS NULL");
    // Rows that predate SEQUENCIA are moved from 0 to 1. This must happen before the keys that
    // include SEQUENCIA are made at the end of the step.
    for (const char* t : {"PEDIDOI", "REPROVP", "LAUDO", "LAUDOI", "RESERVAPROD", "PEDSUSI"})
        AtualizaSeHouver(a, QLatin1String(t), QStringLiteral("SEQUENCIA = 1"), QStringLiteral("SEQUENCIA = 0"));

    // The printer settings of the old sales system serve the new one. The
    // copied columns and the items' serial number (read by the report and
    // serial triggers) come with the later database steps; an installation
    // still without them gets them here, declared as those steps do.
    Campos(a, "RELATORP", "ZOOM INTEIRO; PAISAGEM VARCHAR1");
    Campos(a, "PEDIDOI", "NUMSERIE VARCHAR20");
    // Mode "I" copies every 'FAT' printer row as a 'VD2' row. NOT EXISTS skips a menu option that
    // already has a VD2 row for the same CONFIGLOCAL, so a repeated run adds no duplicate. ZOOM
    // and PAISAGEM are added just above, so the column list can name them.
    a.fbAtualizaDados(QStringLiteral("I"), QStringLiteral("RELATORP"),
                      QStringLiteral("SISTEMA, OPCAOMENU, NUMERORELATORIO, TAMANHOFORM, LINHASRODAPE, LINHASCABECALHO, "
                                     "PORTA, COMPRESSAO, NEGRITO, EXPANDIDO, XL_P, IMPRESSORA, ESTILOWINDOWS, CONFIGLOCAL, "
                                     "TAMFONTEWIN, ZOOM, PAISAGEM"),
                      QStringLiteral("SELECT 'VD2', OPCAOMENU, NUMERORELATORIO, TAMANHOFORM, LINHASRODAPE, "
                                     "LINHASCABECALHO, PORTA, COMPRESSAO, NEGRITO, EXPANDIDO, XL_P, IMPRESSORA, "
                                     "ESTILOWINDOWS, CONFIGLOCAL, TAMFONTEWIN, ZOOM, PAISAGEM FROM RELATORP R "
                                     "WHERE R.SISTEMA = 'FAT' AND NOT EXISTS (SELECT 1 FROM RELATORP V "
                                     "WHERE V.SISTEMA = 'VD2' AND V.OPCAOMENU = R.OPCAOMENU "
                                     "AND V.CONFIGLOCAL = R.CONFIGLOCAL)"));

    // These bodies are installed by trigger name and event, without text built here.
    Trigger(a, "FORMULAC", "FORMULAC_BI0", AntesInclusao);
    Trigger(a, "LAUDO", "LAUDO_BU0", AntesAlteracao);
    Trigger(a, "LAUDO", "LAUDO_BD0", AntesExclusao);
    Trigger(a, "LAUDO", "LAUDO_AI0", AposInclusao);
    Trigger(a, "PEDIDOI", "PEDIDOI_AD1", AposExclusao);
    Trigger(a, "PEDIDOI", "PEDIDOI_AU1", AposAlteracao);
    Trigger(a, "PEDIDOI", "PEDIDOI_AU0", AposAlteracao);
    Trigger(a, "PEDIDOI", "PEDIDOI_RASTREASERIE", AposAlteracao);
    Trigger(a, "PEDIDOI", "PEDIDOI_AI0", AposInclusao);
    // The suspended items' trigger takes the stored text unchanged, with no placeholder filled,
    // and fires after a delete.
    TriggerTexto(a, "PEDSUSI", "INSERE_RESERVA_PRODUTO", AposExclusao, Sql(QStringLiteral("INSERE_RESERVA_PRODUTO")));
    // The first delete form releases whatever the item holds in any status.
    TriggerTexto(a, "PEDIDOI", "APAGAR_RESERVA_PRODUTO", AposExclusao, CorpoApagarReserva(false, false));
    // The first status form has no report filter; 3.01 replaces it.
    TriggerTexto(a, "PEDIDOC", "PDC_ATUA_STATUS_PDI", AposAlteracao, CorpoStatusItens(false));
    // The first insert form reserves the formula components.
    TriggerTexto(a, "PEDIDOI", "INSERIR_RESERVA_PRODUTO", AposInclusao, CorpoInserirReserva(TComponentes::Formula));

    // The key includes SEQUENCIA and is made only after every 0 has become 1.
    Pk(a, "PK_PEDIDOI", "PEDIDOI", "CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, CODPROD, CODGRADE, SEQUENCIA");
    Fk(a, "FK_PEDIDOI", "PEDIDOI", "CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE", "PEDIDOC",
       "CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE");
    // The rejected quantities belong to an order item.
    Fk(a, "FK_REPROVP", "REPROVP", "CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, CODPROD, CODGRADE, SEQUENCIA",
       "PEDIDOI", "CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, CODPROD, CODGRADE, SEQUENCIA");
}

// PASSAPELOLAUDO is added to PRODUTO before the status trigger is rewritten, because the new body
// reads that column.
void PassoVendas301cd(TAtualizaBaseDados& a)
{
    Campos(a, "PARAVEN2", "VENDACLIENTEEMATRASO INTEIRO; UTILIZAREMANUFATURADO VARCHAR1 =\"N\"");
    Campos(a, "PRODUTO", "PASSAPELOLAUDO VARCHAR1 =\"N\"");
    Campos(a, "PARAVEN2", "UTILIZARELPARAMETRIZADO VARCHAR1");
    // From here on, the order's status change skips the items whose product is marked 'S' in
    // PASSAPELOLAUDO.
    TriggerTexto(a, "PEDIDOC", "PDC_ATUA_STATUS_PDI", AposAlteracao, CorpoStatusItens(true));
}

void PassoVendas303ca(TAtualizaBaseDados& a)
{
    Campos(a, "PARAVEN2", "ALTERAPEDIDOCOMLAUDO VARCHAR1 =\"N\"; ALTERAPRECONAENTRADANF VARCHAR1 =\"N\"");
    Trigger(a, "COMPPROD", "ATUALIZAPRECOREV_AUO", AposAlteracao);
}

void PassoVendas305(TAtualizaBaseDados& a)
{
    // Installs PARAVEN2_BU0 by name; PassoVendas309 installs it again after PARAVEN2 gains its
    // production columns.
    Trigger(a, "PARAVEN2", "PARAVEN2_BU0", AntesAlteracao);
}

// Each reservation trigger is dropped and created again. The insert body is the same formula form
// as before, while the delete body becomes the form that keeps the reservations past status 03.
void PassoVendas307(TAtualizaBaseDados& a)
{
    Trigger(a, "PEDIDOI", "INSERIR_RESERVA_PRODUTO", ExcluiTrigger);
    TriggerTexto(a, "PEDIDOI", "INSERIR_RESERVA_PRODUTO", AposInclusao, CorpoInserirReserva(TComponentes::Formula));
    Trigger(a, "PEDIDOI", "APAGAR_RESERVA_PRODUTO", ExcluiTrigger);
    TriggerTexto(a, "PEDIDOI", "APAGAR_RESERVA_PRODUTO", AposExclusao, CorpoApagarReserva(true, false));
    Trigger(a, "PEDIDOI", "PEDIDOI_RASTREASERIE", ExcluiTrigger);
    Trigger(a, "PEDIDOI", "PEDIDOI_RASTREASERIE", AposAlteracao);
    Campos(a, "PARAVEN2", "PRECOVENDAPADRAO VARCHAR10 =\"PRECO2\"");
    Campos(a, "TIPOSERVICOI", "FAZRASTREABILIDADE VARCHAR1 =\"N\"");
    Campos(a, "PEDIDOC", "DATAHORAPEDIDO DATA");
    // Every order keeps its full moment in DATAHORAPEDIDO and its day in
    // DATAPEDIDO (in the step's transaction; an error ends the step).
    TQuery q;
    // The same query object runs both updates, one after the other.
    q.SetConnection(a.Conexao());
    // Has no WHERE, so it runs for every order, and a null DATAPEDIDO is copied as null. It must
    // run before the update below, which cuts DATAPEDIDO down to its day.
    q.SQL().SetText(QStringLiteral("UPDATE pedidoc set pedidoc.DATAHORAPEDIDO = pedidoc.DATAPEDIDO"));
    q.ExecSQL();
    // Joins day, month and year with dots, in the day-first dotted form that the cast to DATE
    // reads, so the time of day is dropped. Rows with a null date are left out.
    q.SQL().SetText(QStringLiteral(
        "UPDATE PEDIDOC SET DATAPEDIDO = CAST(EXTRACT(DAY FROM DATAPEDIDO) || '.' || EXTRACT(MONTH FROM DATAPEDIDO) "
        "|| '.' || EXTRACT(YEAR FROM DATAPEDIDO) AS DATE) WHERE DATAPEDIDO IS NOT NULL"));
    q.ExecSQL();
}

// Adds the warranty flags, all starting at 'N': the settings in PARAVEN2, the per-item state in
// PEDIDOI and the warranty mark of a service type.
void PassoVendas308(TAtualizaBaseDados& a)
{
    Campos(a, "PARAVEN2",
           "MOSTRAOBSNAVENDA VARCHAR1 =\"N\"; VALIDASERVICOSDOLAUDO VARCHAR1 =\"N\"; CONTROLAGARANTIA VARCHAR1 =\"N\"; "
           "IMPRIMEGARANTIA VARCHAR1 =\"N\"");
    Campos(a, "PEDIDOI",
           "GARANTIA VARCHAR1 =\"N\"; GARANTIACONFIRMADA VARCHAR1 =\"N\"; IMPRIMIUGARANTIA VARCHAR1 =\"N\"");
    Campos(a, "TIPOSERVICO", "SERVGARANTIA VARCHAR1 =\"N\"");
}

// Four triggers are dropped and three are created back, each through a direct CREATE.
// PDC_ATUA_STATUS_PDI is dropped and this step creates no new form of it. The delete trigger goes
// back to the form that always releases.
void PassoVendas309(TAtualizaBaseDados& a)
{
    Trigger(a, "PEDIDOC", "PDC_ATUA_STATUS_PDI", ExcluiTrigger);
    Trigger(a, "PEDIDOC", "PEDIDOC_AU0", ExcluiTrigger);
    Trigger(a, "PEDIDOI", "INSERIR_RESERVA_PRODUTO", ExcluiTrigger);
    Trigger(a, "PEDIDOI", "APAGAR_RESERVA_PRODUTO", ExcluiTrigger);
    // Each direct creation commits at once, so a later failure in this step leaves the triggers
    // already created in place.
    CriaTriggerDireto(a, "PEDIDOC", "PEDIDOC_AU0", "AFTER UPDATE", Sql(QStringLiteral("PEDIDOC_AU0")));
    CriaTriggerDireto(a, "PEDIDOI", "INSERIR_RESERVA_PRODUTO", "AFTER INSERT",
                      CorpoInserirReserva(TComponentes::Formula));
    CriaTriggerDireto(a, "PEDIDOI", "APAGAR_RESERVA_PRODUTO", "AFTER DELETE", CorpoApagarReserva(false, false));
    // Adds the raw material entries (header and items), the production orders (header and items),
    // the production movements and the production requisitions (header and items).
    Campos(a, "ENTMATPRIMAC",
           "IDCABMATPRIMA VARCHAR8 NN; CODEMPRESA VARCHAR2; VIARECIBO INTEIRO; DATAMOV DATA; FORNECEDOR VARCHAR40; "
           "TELEFONE VARCHAR15; VLRTOTAL NUMERICO; VLRANTER NUMERICO");
    Pk(a, "PK_ENTMATPRIMAC", "ENTMATPRIMAC", "IDCABMATPRIMA");
    Campos(a, "ENTMATPRIMAI",
           "IDCABMATPRIMA VARCHAR8 NN; IDITEMMATPRIMA INTEIRO NN =\"0\"; CODPROD VARCHAR6; QUANTIDADE NUMERICO; "
           "VLRUNIT NUMERICO");
    Pk(a, "PK_ENTMATPRIMAI", "ENTMATPRIMAI", "IDCABMATPRIMA, IDITEMMATPRIMA");
    Campos(a, "PRODUCMATPRIMAC", "CODPRODUCAO VARCHAR8 NN; CODEMPRESA VARCHAR2; DTPRODUCAO DATA; SOLICITANTE VARCHAR20");
    Pk(a, "PK_PRODUCMATPRIMAC", "PRODUCMATPRIMAC", "CODPRODUCAO");
    Campos(a, "PRODUCMATPRIMAI", "CODPRODUCAO VARCHAR8 NN; IDITEMPROD INTEIRO NN; CODPROD VARCHAR6; QUANTIDADE NUMERICO");
    Pk(a, "PK_PRODUCMATPRIMAI", "PRODUCMATPRIMAI", "CODPRODUCAO, IDITEMPROD");
    Campos(a, "MOVPRODUCAO",
           "NUMREG INTEIRO NN; IDITEMPROD INTEIRO; DTMOVIMENTO DATA; TIPOMOV VARCHAR1; QUANTIDADE NUMERICO; "
           "ESTORNADO VARCHAR1");
    Pk(a, "PK_MOVPRODUCAO", "MOVPRODUCAO", "NUMREG");
    Campos(a, "REQUISPRODUCAOC",
           "CODREQUISICAO VARCHAR8 NN; CODPRODUCAO VARCHAR8 NN; CODEMPRESA VARCHAR2; DTREQUISICAO DATA; "
           "SOLICITANTE VARCHAR20");
    Pk(a, "PK_REQUISPRODUCAOC", "REQUISPRODUCAOC", "CODREQUISICAO, CODPRODUCAO");
    Campos(a, "REQUISPRODUCAOI", "CODREQUISICAO VARCHAR8 NN; IDITEMREQUIS INTEIRO NN; CODPROD VARCHAR6; QUANTIDADE NUMERICO");
    Pk(a, "PK_REQUISPRODUCAOI", "REQUISPRODUCAOI", "CODREQUISICAO, IDITEMREQUIS");
    // Each production and raw material generator is set up with 0 as its value.
    for (const char* g : {"Gen_EntMatPrimaC_IdCabMatPrima", "Gen_EntMatPrimaI_IdItemMatPrima",
                          "Gen_ProducMatPrimaC_CodProducao", "Gen_ProducMatPrimaI_IdItemProd",
                          "Gen_RequisProducC_CodRequisicao", "Gen_RequisProducI_IdItemRequis"})
        a.fbAtualizaGenerator(QLatin1String(g), 0);
    Campos(a, "PARAVEN2",
           "GRUPOMATERIAPRIMA VARCHAR250; CONTACXAENTMP VARCHAR7; CONTACXASAIMP VARCHAR7; USACONTROLEPRODUCAO VARCHAR1; "
           "REAJUSTEPRECO2 NUMERICO =\"0\"; REAJUSTEPRECO3 NUMERICO =\"0\"; COMISTELEMARKET1 NUMERICO =\"0\"; "
           "COMISTELEMARKET2 NUMERICO =\"0\"; VALIDAITEMADICAOFATURAR VARCHAR1");
    // Installed again once PARAVEN2 has this step's new columns.
    Trigger(a, "PARAVEN2", "PARAVEN2_BU0", AntesAlteracao);
    Campos(a, "TROCADEVOID",
           "IDTROCAVOID INTEIRO NN; CODPROD VARCHAR6; VOIDANTERIOR VARCHAR20; VOIDATUAL VARCHAR20; IDANTERIOR INTEIRO");
    Pk(a, "PK_TROCADEVOID", "TROCADEVOID", "IDTROCAVOID");
    a.fbAtualizaGenerator(QStringLiteral("Gen_TrocaDeVoid_IdTrocaVoid"), 0);
}

void PassoVendas1202(TAtualizaBaseDados& a)
{
    // Runs the stored REPROCESSA_VENDAS2 text first, before this step's columns and trigger.
    ExecutaSilencioso(a, {Sql(QStringLiteral("REPROCESSA_VENDAS2"))});
    Campos(a, "COMISSAOVENDAS2",
           "CODEMPRESA VARCHAR2; CODVENDEDOR VARCHAR4; NOMEVENDEDOR VARCHAR50; CODPEDIDO VARCHAR8; DATAPEDIDO DATA; "
           "CODCLIENTE VARCHAR8; NOMECLIENTE VARCHAR60; CODPROD VARCHAR6; NOMEPROD VARCHAR50; PRECOVENDA NUMERICO; "
           "PRECOTABELA NUMERICO; TOTALSERVICO NUMERICO; COMISSERVICO NUMERICO; TOTALPRODUTO NUMERICO; "
           "COMISPRODUTO NUMERICO");
    Campos(a, "PARAVEN2",
           "ReajustePreco4 NUMERICO =\"0\"; ComisPadrao4 NUMERICO =\"0\"; EXIGEVOIDAOFATURAR VARCHAR1 =\"0\"; "
           "BloqVendaPrecoInferior Inteiro =\"3\"");
    Campos(a, "Laudo", "QuantRespostaVendedor Inteiro =\"0\"");
    Campos(a, "FORMULAC", "AtualizaPreco VARCHAR1 =\"S\"");
    Campos(a, "PEDIDOI", "DESCREMANUF VARCHAR50");
    Campos(a, "NFSAIDI", "DESCREMANUF VARCHAR50");
    Campos(a, "PARAVEN2", "ImpPrecoPedBuscar VARCHAR1 =\"S\"; DesativarSuspensao VARCHAR1 =\"N\"");
    // Lets the reservations of one reserved product in a branch be found by index.
    Indice(a, "RESERVAPROD_IDX1", "RESERVAPROD", "CODEMPRESA, PRODRESERVADO");
    // Installs the formula form of the update trigger: the row of the updated sequence, with the
    // end-of-reservation filter.
    TriggerTexto(a, "PEDIDOI", "ATUALIZA_RESERVA_PRODUTO", AposAlteracao,
                 CorpoAtualizaReserva(TFormaAtualiza::Formula1202));
}

void PassoVendas0511(TAtualizaBaseDados& a)
{
    Campos(a, "PARAVEN2", "VALIDAVOIDVENDIDO VARCHAR1 =\"S\"");
}

// All three reservation triggers move to the kit forms. The insert and update forms read
// PEDIDOIKIT, and the delete form also clears the kit's rows with its last item.
void PassoVendas0607(TAtualizaBaseDados& a)
{
    TriggerTexto(a, "PEDIDOI", "INSERIR_RESERVA_PRODUTO", AposInclusao, CorpoInserirReserva(TComponentes::Kit));
    // Kit0607 matches every sequence of the item's key; 8.04 narrows it to the updated row.
    TriggerTexto(a, "PEDIDOI", "ATUALIZA_RESERVA_PRODUTO", AposAlteracao, CorpoAtualizaReserva(TFormaAtualiza::Kit0607));
    TriggerTexto(a, "PEDIDOI", "APAGAR_RESERVA_PRODUTO", AposExclusao, CorpoApagarReserva(false, true));
    Campos(a, "SERIEPRODUCAO",
           "CODPRODUCAO VARCHAR8 NN; IDITEMPROD INTEIRO NN; NUMREG INTEIRO NN; IDITEMPRODUCAO INTEIRO NN; "
           "NUMSERIE VARCHAR20; CODPROD VARCHAR6; CODPRODENTRADA VARCHAR8");
    Pk(a, "PK_SERIEPRODUCAO", "SERIEPRODUCAO", "CODPRODUCAO, IDITEMPROD, NUMREG, IDITEMPRODUCAO");
    Indice(a, "SERIEPRODUCAO_IDX1", "SERIEPRODUCAO", "CODPRODUCAO, IDITEMPROD, NUMREG, IDITEMPRODUCAO");
    Campos(a, "PARAVEN2", "CALCULACOMISTECNICO VARCHAR1 =\"N\"");
    Campos(a, "PRODUCMATPRIMAC", "CODTECNICO VARCHAR4");
}

// Compares the stored source with the body that would be installed. endsWith on the trimmed texts
// counts a stored source that ends with the body as equal, whatever comes before it. A missing
// trigger (an empty result) always leads to the install.
void PassoVendas0804(TAtualizaBaseDados& a)
{
    // Runs at every update run: the trigger is altered only when its body
    // differs, so that a run over an up-to-date database writes nothing.
    const QString corpo = CorpoAtualizaReserva(TFormaAtualiza::Kit0804);
    TQuery q;
    q.SetConnection(a.Conexao());
    q.SQL().SetText(QStringLiteral("select RDB$TRIGGER_SOURCE from RDB$TRIGGERS where RDB$TRIGGER_NAME = "
                                   "'ATUALIZA_RESERVA_PRODUTO' and RDB$RELATION_NAME = 'PEDIDOI'"));
    q.Open();
    if (!q.IsEmpty() && q.Fields(0).AsString().trimmed().endsWith(corpo.trimmed()))
        return;
    // The read is closed before the trigger is replaced, so the query no longer holds the source
    // it read.
    q.Close();
    TriggerTexto(a, "PEDIDOI", "ATUALIZA_RESERVA_PRODUTO", AposAlteracao, corpo);
}
