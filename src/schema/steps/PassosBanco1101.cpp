// Update steps of the 11.01 to 11.04 database layout.
#include "schema/steps/Passos.h"
#include "schema/steps/PassosLista.h"

#include "core/db/Conexao.h"

using namespace passos;

// The carnê print layout, label layout fields, loans' due dates, delivery
// settings, the accounting-entry numbering table given up for its generator,
// and the grade description procedure.
//
// The label field name keeps the base's width (CHAR50), which the label
// editor writes. The grade description is the base's own form: the halves of
// a two-level code are read in their division of SUBGRADE, with the server's
// SUBSTRING.
void PassoBanco1104a(TAtualizaBaseDados& a)
{
    a.fbAtualizaEstruturaDominio(QStringLiteral("VARCHAR160"), QStringLiteral("VARCHAR(160)"), QString());
    Campos(a, "TABCARNE",
           "POSICAO INTEIRO NN =\"0\"; NOME VARCHAR20; ROTULO VARCHAR160; TAMANHO INTEIRO; LINHA INTEIRO; COLUNA INTEIRO; "
           "SELECIONADO_IMPRESSO VARCHAR1; DECIMAIS INTEIRO; TIPO VARCHAR1; TABELA VARCHAR20; CAMPO VARCHAR20; "
           "FIXO VARCHAR1; DADOPRODUTO VARCHAR1; TABELACHAVE VARCHAR20; CAMPOCHAVE VARCHAR20; "
           "SELECIONADO_IMPRESSAO VARCHAR1; DADOULTIMAPAGINA VARCHAR1; EXPANDIDO VARCHAR1");
    Campos(a, "EMPRESTIMOC", "DT_VENCIMENTO DATA");
    Campos(a, "PARACAD", "AVISASERIE VARCHAR1; INTEGRAWEBRETAGUARDA VARCHAR1 =\"N\"");
    Campos(a, "CONFIGETIQUETACAMPOS",
           "CODETIQ CHAR3 NN; CAMPO CHAR50 NN; MASCARA VARCHAR20; ALINHAMENTO VARCHAR1; TAMANHOFONTE INTEIRO; "
           "ROTULO VARCHAR20");
    Campos(a, "PARAFAT",
           "PROMISSORIAVLRTOTAL VARCHAR1 =\"N\"; CUSTOACUMULATIVO VARCHAR1 =\"N\"; UTILIZACONTROLEENTREGA VARCHAR1; "
           "FATURAPDVNAENTREGA VARCHAR1 =\"N\"");
    Campos(a, "COMPPROD", "OUTRASDESPESASPERC NUMERICO");
    Campos(a, "PARAPDV", "AVISAESTOQUEMINIMO VARCHAR1 =\"N\"");
    Campos(a, "PRODUTO", "TIPOENTREGA VARCHAR1; LIMINILOTEENTREGA NUMERICO; LIMFIMLOTEENTREGA NUMERICO");
    Campos(a, "VEICULOS", "INDISPONIVEL VARCHAR1; PESOMAXIMO NUMERICO");
    Campos(a, "VEICULOSOS", "RENAVAM VARCHAR15");

    Pk(a, "PK_CONFIGETIQUETACAMPOS", "CONFIGETIQUETACAMPOS", "CODETIQ, CAMPO");
    Pk(a, "PK_TABCARNE", "TABCARNE", "POSICAO");
    Indice(a, "TABCARNE_IDX1", "TABCARNE", "POSICAO");
    Indice(a, "TABCARNE_IDX2", "TABCARNE", "NOME");

    if (a.fbExisteObjeto(QStringLiteral("LANCCTB_AI0"), QStringLiteral("LANCCTB"), toTrigger))
        a.fbAtualizaTrigger(QStringLiteral("LANCCTB"), QStringLiteral("LANCCTB_AI0"), ExcluiTrigger, QString());
    // The entries take their numbers from G_NLANCCTB: the old numbering
    // table goes where it is still present.
    if (a.fbExisteObjeto(QString(), QStringLiteral("NLANCCTB"), toTabela))
        ExecutaSilencioso(a, {QStringLiteral("DROP TABLE NLANCCTB")});
    ExecutaSilencioso(a, {Sql(QStringLiteral("PDESCRICAOGRADE"))});
    IniciaTransacaoDbx(a.Conexao());
}
