/*
 * Seeds a database with two defaults: the rows of the printed NF layout in TABULANF and the
 * purchase cost formula in PARAFAT.FORMULAPC. The layout comes from two constant tables. kCamposNf
 * gives one printed row per caption or value, and CabecalhoItens supplies the text of the single
 * caption row that has no label. kAjustesNf gives the fixed settings rows. Both are inserted
 * through one parameterized statement that keeps a single running position. Each writer first
 * checks that its target is empty, so GravaPadroesNotaECusto can run on any database and leaves a
 * station's own layout and formula untouched.
 */
#include "schema/SementesPadrao.h"

#include "core/GravadorRegistro.h"
#include "core/db/Dicionario.h"

#include <iterator>

namespace {

// One row of the NF layout. Linha: line feeds before the field; Coluna:
// characters before it on its line; Tamanho: width (numbers right-aligned in
// it); Decimais: 0 prints text.
struct TCampoPadraoNf {
    // Written to TABULANF.NOME; the CAMPOLIVRE rows carry printed captions and the other rows
    // carry values.
    const char* nome;
    // Written to TIPO; in the table below every "A" row names its source in tabela and campo, and
    // every "M" row leaves both empty.
    const char* tipo; // "A" table column, "M" computed by the printer
    // Written as S or N to DADOPRODUTO; it is true only for the rows that follow the item
    // captions.
    bool item;        // one per item line
    // Example: Quantidade has linha 1, coluna 56, tamanho 12 and decimais 3, so it starts a new
    // line and prints a 12-character number with three decimals at column 56. The rows after it
    // have linha 0 and stay on the same line.
    int linha, coluna, tamanho, decimais;
    // Source table of an "A" row; empty for "M" rows.
    const char* tabela;
    const char* campo;
    // Only Cidade Destinatario sets this and campoChave (CLIENTE, CODCIDADE), next to its own
    // CIDADES.CIDADE.
    const char* tabelaChave;
    const char* campoChave;
    // Null only on CAMPOLIVRE17, which takes the text of CabecalhoItens instead; rows that are not
    // captions hold an empty text.
    const char* rotulo; // text of a CAMPOLIVRE field
};

// The captions of the item columns, over their columns.
QString CabecalhoItens()
{
    // Captions in ascending column order, since each one is appended after padding the line built
    // so far.
    static const struct {
        int coluna;
        const char* texto;
    } titulos[] = {{0, "CÓDIGO"},       {8, "DESCRIÇÃO DO PRODUTO"}, {50, "CFOP"}, {58, "QUANTIDADE"},
                   {71, "VALOR UNIT."}, {87, "VALOR TOTAL"},         {100, "% ICMS"}};
    // Each caption ends at the same column as the right-aligned value beneath it. "QUANTIDADE" has
    // 10 characters at 58 and ends at 68, like Quantidade at 56 with width 12. "VALOR UNIT." has
    // 11 characters at 71 and ends at 82, like Valor Unitario at 70 with width 12. "% ICMS" at 100
    // ends at 106, like the rate at 100 with width 6.
    QString linha;
    // leftJustified pads with blanks up to the caption's column and does not cut. After "CÓDIGO"
    // (six characters) the line is padded to 8, and "DESCRIÇÃO DO PRODUTO" starts there.
    for (const auto& t : titulos)
        linha = linha.leftJustified(t.coluna) + QString::fromUtf8(t.texto);
    // One line of text; it goes into the ROTULO of the item caption row.
    return linha;
}

// Plain paper: every value has its caption, so the NF reads without a
// pre-printed form.
const TCampoPadraoNf kCamposNf[] = {
    {"CAMPOLIVRE01", "M", false, 0, 0, 0, 0, "", "", "", "", "NOTA FISCAL"},
    {"CAMPOLIVRE02", "M", false, 0, 50, 0, 0, "", "", "", "", "Nº"},
    {"Numero Nota Fiscal", "M", false, 0, 53, 8, 0, "", "", "", "", ""},
    {"CAMPOLIVRE03", "M", false, 0, 64, 0, 0, "", "", "", "", "SÉRIE"},
    {"Serie", "A", false, 0, 70, 3, 0, "NFSAIDC", "SERIE", "", "", ""},
    {"CAMPOLIVRE04", "M", false, 0, 76, 0, 0, "", "", "", "", "FOLHA"},
    {"Sequencia da Nota", "M", false, 0, 82, 0, 0, "", "", "", "", ""},

    {"CAMPOLIVRE05", "M", false, 2, 0, 0, 0, "", "", "", "", "EMITENTE:"},
    {"Emitente", "A", false, 0, 17, 50, 0, "FILIAIS", "RAZAOSOCIAL", "", "", ""},
    {"CAMPOLIVRE06", "M", false, 1, 0, 0, 0, "", "", "", "", "CNPJ:"},
    {"CNPJ Emitente", "A", false, 0, 17, 18, 0, "FILIAIS", "CGC", "", "", ""},
    {"CAMPOLIVRE07", "M", false, 0, 40, 0, 0, "", "", "", "", "INSCR. ESTADUAL:"},
    {"IE Emitente", "A", false, 0, 57, 15, 0, "FILIAIS", "INSCEST", "", "", ""},
    {"CAMPOLIVRE08", "M", false, 1, 0, 0, 0, "", "", "", "", "ENDEREÇO:"},
    {"Endereco Emitente", "A", false, 0, 17, 50, 0, "FILIAIS", "ENDERECO", "", "", ""},
    {"Cidade Emitente", "A", false, 0, 69, 30, 0, "FILIAIS", "CIDADE", "", "", ""},
    {"UF Emitente", "A", false, 0, 100, 2, 0, "FILIAIS", "ESTADO", "", "", ""},

    {"CAMPOLIVRE09", "M", false, 2, 0, 0, 0, "", "", "", "", "NATUREZA DA OPERAÇÃO:"},
    {"Natureza Operacao", "A", false, 0, 22, 30, 0, "CDOPERC", "DESCRICAO", "", "", ""},
    {"CAMPOLIVRE10", "M", false, 0, 55, 0, 0, "", "", "", "", "CFOP:"},
    {"CFOP da Nota", "A", false, 0, 61, 9, 0, "NFSAIDC", "NOP", "", "", ""},
    {"CAMPOLIVRE11", "M", false, 1, 0, 0, 0, "", "", "", "", "DATA DA EMISSÃO:"},
    {"Emissao", "A", false, 0, 22, 10, 0, "NFSAIDC", "DT_EMISSAO", "", "", ""},
    {"CAMPOLIVRE12", "M", false, 0, 40, 0, 0, "", "", "", "", "DATA DA SAÍDA:"},
    {"Data do Movimento", "M", false, 0, 55, 10, 0, "", "", "", "", ""},

    {"CAMPOLIVRE13", "M", false, 2, 0, 0, 0, "", "", "", "", "DESTINATÁRIO:"},
    {"Destinatario", "A", false, 0, 17, 60, 0, "CLIENTE", "NOME", "", "", ""},
    {"CAMPOLIVRE14", "M", false, 1, 0, 0, 0, "", "", "", "", "CNPJ/CPF:"},
    {"CNPJ Destinatario", "A", false, 0, 17, 18, 0, "CLIENTE", "CGCCPF", "", "", ""},
    {"CAMPOLIVRE15", "M", false, 0, 40, 0, 0, "", "", "", "", "INSCR. ESTADUAL:"},
    {"IE Destinatario", "A", false, 0, 57, 15, 0, "CLIENTE", "INSCEST", "", "", ""},
    {"CAMPOLIVRE16", "M", false, 1, 0, 0, 0, "", "", "", "", "ENDEREÇO:"},
    {"Endereco Destinat.", "A", false, 0, 17, 50, 0, "CLIENTE", "ENDERECO", "", "", ""},
    {"Cidade Destinatario", "A", false, 0, 69, 30, 0, "CIDADES", "CIDADE", "CLIENTE", "CODCIDADE", ""},
    {"UF Destinatario", "A", false, 0, 100, 2, 0, "CLIENTE", "ESTADO", "", "", ""},

    {"CAMPOLIVRE17", "M", false, 2, 0, 0, 0, "", "", "", "", nullptr}, // the item captions
    {"Codigo Produto", "A", true, 1, 0, 6, 0, "NFSAIDI", "CODPROD", "", "", ""},
    {"Descricao Avulsa", "M", true, 0, 8, 40, 0, "", "", "", "", ""},
    {"CFOP Item", "A", true, 0, 50, 4, 0, "NFSAIDI", "CFOP", "", "", ""},
    {"Quantidade", "A", true, 0, 56, 12, 3, "NFSAIDI", "QUANTIDADE", "", "", ""},
    {"Valor Unitario", "M", true, 0, 70, 12, 2, "", "", "", "", ""},
    {"Valor Total", "M", true, 0, 84, 14, 2, "", "", "", "", ""},
    {"Aliq ICMS Item", "A", true, 0, 100, 6, 2, "NFSAIDI", "ALIQICM", "", "", ""},

    {"CAMPOLIVRE18", "M", false, 2, 0, 0, 0, "", "", "", "", "BASE DE CÁLCULO DO ICMS:"},
    {"Base ICMS", "A", false, 0, 26, 14, 2, "NFSAIDC", "BASEICM", "", "", ""},
    {"CAMPOLIVRE19", "M", false, 0, 50, 0, 0, "", "", "", "", "VALOR DO ICMS:"},
    {"Valor ICMS", "A", false, 0, 72, 14, 2, "NFSAIDC", "TOTALICM", "", "", ""},
    {"CAMPOLIVRE20", "M", false, 1, 0, 0, 0, "", "", "", "", "VALOR DOS PRODUTOS:"},
    {"Valor dos Produtos", "M", false, 0, 26, 14, 2, "", "", "", "", ""},
    {"CAMPOLIVRE21", "M", false, 0, 50, 0, 0, "", "", "", "", "VALOR DO IPI:"},
    {"Valor IPI", "A", false, 0, 72, 14, 2, "NFSAIDC", "TOTALIPI", "", "", ""},
    {"CAMPOLIVRE22", "M", false, 1, 0, 0, 0, "", "", "", "", "DESCONTO:"},
    {"Desconto", "A", false, 0, 26, 14, 2, "NFSAIDC", "DESCONTOVLR", "", "", ""},
    {"CAMPOLIVRE23", "M", false, 0, 50, 0, 0, "", "", "", "", "VALOR TOTAL DA NOTA:"},
    {"Total da Nota", "A", false, 0, 72, 14, 2, "NFSAIDC", "TOTALNF", "", "", ""},
    {"Extenso 1", "M", false, 2, 0, 106, 0, "", "", "", "", ""},

    {"CAMPOLIVRE24", "M", false, 2, 0, 0, 0, "", "", "", "", "DADOS ADICIONAIS:"},
    {"Linha Adicional 1", "M", false, 1, 0, 0, 0, "", "", "", "", ""},
    {"Linha Adicional 2", "M", false, 1, 0, 0, 0, "", "", "", "", ""},
    {"Linha Adicional 3", "M", false, 1, 0, 0, 0, "", "", "", "", ""},
};

// The form's settings: 20 item lines, 3 blank lines between NFs, three
// additional-data lines of 100 characters, items in the order entered.
const struct {
    // Written to NOME of a settings row.
    const char* nome;
    // The setting's value, stored in the TAMANHO column of its row; for example, "Qtd. De Itens"
    // stores 20.
    int tamanho;
} kAjustesNf[] = {
    {"Qtd. De Itens", 20},      {"Linhas Entre NF", 3},     {"Qtd. Linhas Adic.", 3},
    {"Qtd. Colunas Adic.", 100}, {"Linha Peso/Adic.", 0},    {"Formulario Continuo", 0},
    {"Ordem de Impressão", 0},  {"Valor Unitario Desc", 0}, {"Total Item Desc", 0},
};

// The tables hold UTF-8 literals with accented captions, so every text bound from them goes
// through this function.
QString Texto(const char* s) { return QString::fromUtf8(s); }

// Per stock unit: the net price with IPI, less the ICMS credit unless the
// item is under substitution; plus the item's share (by value) of the
// invoice freight, the freight bill and the charges less the invoice
// discount, and its ICMS-ST in and outside the invoice.
const char* const kFormulaCusto =
    "(MF_PRECONF-MF_DESCVLR)*(1+MF_ALIQIPI/100-IF(MF_PRODUTOSTENTRADA='S';0;MF_BASEICM*MF_ALIQICM/10000))"
    " + ((MF_FRETENF+MF_FRETECONHEC+MF_ENCARGOS+MF_ENCNAOTRIBUT-MF_DESCVLRNF)*MF_PERCRATEIO"
    "+MF_ICMSUBSTITEM+MF_ICMSTFORANF) / MF_QTDUNIDSAIDA";

} // namespace

// Inserts every row of kCamposNf and then every row of kAjustesNf into TABULANF, numbering them in
// the order they are written.
void GravaTabulacaoNfPadrao(TConexao* conexao)
{
    // Writes nothing when TABULANF is missing or already holds any row, so an existing layout is
    // never mixed with the defaults.
    if (!FTabelaExiste(conexao, QStringLiteral("TABULANF")) ||
        FExisteLinha(conexao, QStringLiteral("select first 1 1 from TABULANF")))
        return;
    // The parameter names differ from the column names: ESCOLHIDO fills SELECIONADO_IMPRESSO and
    // PRODUTO fills DADOPRODUTO.
    const QString sql = QStringLiteral(
        "insert into TABULANF (POSICAO, NOME, ROTULO, SELECIONADO_IMPRESSO, FIXO, DADOPRODUTO, TIPO, LINHA, COLUNA, "
        "TAMANHO, DECIMAIS, TABELA, CAMPO, TABELACHAVE, CAMPOCHAVE) values (:POSICAO, :NOME, :ROTULO, :ESCOLHIDO, "
        ":FIXO, :PRODUTO, :TIPO, :LINHA, :COLUNA, :TAMANHO, :DECIMAIS, :TABELA, :CAMPO, :TABELACHAVE, :CAMPOCHAVE)");
    // Shared by both loops, so the 60 layout rows take positions 1 to 60 and the 9 settings rows
    // continue at 61 to 69.
    int posicao = 0;
    // Every layout row is written selected for printing and not fixed. Its ROTULO is the row's
    // label, or the item caption line when the label is null.
    for (const TCampoPadraoNf& c : kCamposNf)
        FExecutaComando(conexao, sql,
                        {{QStringLiteral("POSICAO"), ++posicao},
                         {QStringLiteral("NOME"), Texto(c.nome)},
                         {QStringLiteral("ROTULO"), c.rotulo ? Texto(c.rotulo) : CabecalhoItens()},
                         {QStringLiteral("ESCOLHIDO"), QStringLiteral("S")},
                         {QStringLiteral("FIXO"), QStringLiteral("N")},
                         {QStringLiteral("PRODUTO"), c.item ? QStringLiteral("S") : QStringLiteral("N")},
                         {QStringLiteral("TIPO"), Texto(c.tipo)},
                         {QStringLiteral("LINHA"), c.linha},
                         {QStringLiteral("COLUNA"), c.coluna},
                         {QStringLiteral("TAMANHO"), c.tamanho},
                         {QStringLiteral("DECIMAIS"), c.decimais},
                         {QStringLiteral("TABELA"), Texto(c.tabela)},
                         {QStringLiteral("CAMPO"), Texto(c.campo)},
                         {QStringLiteral("TABELACHAVE"), Texto(c.tabelaChave)},
                         {QStringLiteral("CAMPOCHAVE"), Texto(c.campoChave)}});
    // Settings rows are written unselected, fixed and of type "M", at line and column 0. Their
    // value goes in TAMANHO and every source column is left empty.
    for (const auto& a : kAjustesNf)
        FExecutaComando(conexao, sql,
                        {{QStringLiteral("POSICAO"), ++posicao},
                         {QStringLiteral("NOME"), Texto(a.nome)},
                         {QStringLiteral("ROTULO"), QString()},
                         {QStringLiteral("ESCOLHIDO"), QStringLiteral("N")},
                         {QStringLiteral("FIXO"), QStringLiteral("S")},
                         {QStringLiteral("PRODUTO"), QStringLiteral("N")},
                         {QStringLiteral("TIPO"), QStringLiteral("M")},
                         {QStringLiteral("LINHA"), 0},
                         {QStringLiteral("COLUNA"), 0},
                         {QStringLiteral("TAMANHO"), a.tamanho},
                         {QStringLiteral("DECIMAIS"), 0},
                         {QStringLiteral("TABELA"), QString()},
                         {QStringLiteral("CAMPO"), QString()},
                         {QStringLiteral("TABELACHAVE"), QString()},
                         {QStringLiteral("CAMPOCHAVE"), QString()}});
}

// Fills the formula in every PARAFAT row whose FORMULAPC is null or blank; rows that already have
// a formula keep it.
void GravaFormulaCustoPadrao(TConexao* conexao)
{
    // The formula text is plain ASCII, so reading it as Latin-1 gives it unchanged. Example of its
    // first term with MF_PRECONF 10, MF_DESCVLR 0, MF_ALIQIPI 10, MF_BASEICM 100 and MF_ALIQICM
    // 18: 10*(1+0.10-0.18) gives 9.20. When MF_PRODUTOSTENTRADA is 'S', the IF gives 0 and the
    // result is 11.
    FExecutaComando(conexao,
                    QStringLiteral("update PARAFAT set FORMULAPC = :FORMULA where coalesce(trim(FORMULAPC), '') = ''"),
                    {{QStringLiteral("FORMULA"), QString::fromLatin1(kFormulaCusto)}});
}

// Running this again adds nothing, because each writer finds its target already filled.
void GravaPadroesNotaECusto(TConexao* conexao)
{
    // The layout is written first; the two writes do not depend on each other.
    GravaTabulacaoNfPadrao(conexao);
    GravaFormulaCustoPadrao(conexao);
}
