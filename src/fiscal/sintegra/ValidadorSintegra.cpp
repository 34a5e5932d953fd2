/*
 * Checks a fixed-width fiscal text file against a table of record layouts and returns its problems
 * as texts. The Valida entry points turn a path or a byte array into a device and hand it to
 * TConferenciaSintegra. Its Executa counts the lines and then reads each one through TLinhas,
 * checking its bytes, the opening records 10 and 11, and its width, order and fields. On the way
 * it keeps document keys, product codes and daily sales totals. After that pass it checks the
 * closing records 90, records 54 without a record 50 and products against records 75, then can
 * append a document name to each problem. Problems go to one of four lists chosen by m_alvo, which
 * fixes their order in the result.
 */
#include "fiscal/sintegra/ValidadorSintegra.h"

#include <QBuffer>
#include <QDate>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QSet>
#include <algorithm>
#include <cstring>
#include <iterator>
#include <string_view>
#include <vector>

namespace {

// Field forms of the layout table.
enum TForma : char {
    Texto = 'A',   // left-aligned text: no leading blank unless all blank
    Livre = 'X',   // any characters
    Digitos = 'Z', // digits only
    Numero = 'N',  // digits only (a minus sign fails)
    Data = 'D',    // yyyymmdd, a real date
    Mes = 'M',     // mmyyyy
    Brancos = 'B', // blanks only
    // Forms from here down have no rule of their own: ConfereCampos checks each against a short
    // set of allowed characters listed there.
    Situacao = 'S',
    Emitente = 'E',
    Finalidade = 'F',
    Natureza = 'T',
    Convenio = 'V',
    CifFob = 'O',
    Posse = 'P',
};

// One field of a layout, with nome shown in messages and also matched by NomeiaDocumentos to find
// the CNPJ, date, series and number of a document.
struct TCampo {
    const char* nome;
    // Counted from 1 as in the layout, so the field starts at offset posicao - 1 of the line.
    int posicao;
    int largura;
    TForma forma;
};

using TLayout = std::vector<TCampo>;

// Layouts of the records (agreement codes 2 and 3 unless said otherwise).
const QHash<QString, TLayout>& Layouts()
{
    // Built once, on the first call, and shared by every check. Keys are record types, with "/1"
    // for the older layouts ChaveLayout picks. For example, the Data field of record 50, at
    // position 31 with width 8, is read at offsets 30 to 37 of the line.
    static const QHash<QString, TLayout> l = {
        {"10",
         {{"CNPJ", 3, 14, Digitos}, {"IE", 17, 14, Texto}, {"Razao social", 31, 35, Texto}, {"Municipio", 66, 30, Texto},
          {"UF", 96, 2, Texto}, {"Fax", 98, 10, Digitos}, {"Data inicial", 108, 8, Data}, {"Data final", 116, 8, Data},
          {"Convenio", 124, 1, Convenio}, {"Natureza", 125, 1, Natureza}, {"Finalidade", 126, 1, Finalidade}}},
        {"11",
         {{"Logradouro", 3, 34, Texto}, {"Numero", 37, 5, Texto}, {"Complemento", 42, 22, Texto},
          {"Bairro", 64, 15, Texto}, {"CEP", 79, 8, Digitos}, {"Contato", 87, 28, Texto}, {"Telefone", 115, 12, Digitos}}},
        {"50",
         {{"CNPJ", 3, 14, Digitos}, {"IE", 17, 14, Texto}, {"Data", 31, 8, Data}, {"UF", 39, 2, Texto},
          {"Modelo", 41, 2, Digitos}, {"Serie", 43, 3, Texto}, {"Numero", 46, 6, Digitos}, {"CFOP", 52, 4, Digitos},
          {"Emitente", 56, 1, Emitente}, {"Valor total", 57, 13, Numero}, {"Base ICMS", 70, 13, Numero},
          {"Valor ICMS", 83, 13, Numero}, {"Isenta", 96, 13, Numero}, {"Outras", 109, 13, Numero},
          {"Aliquota", 122, 4, Digitos}, {"Situacao", 126, 1, Situacao}}},
        {"50/1",
         {{"CNPJ", 3, 14, Digitos}, {"IE", 17, 14, Texto}, {"Data", 31, 8, Data}, {"UF", 39, 2, Texto},
          {"Modelo", 41, 2, Digitos}, {"Serie", 43, 5, Texto}, {"Numero", 48, 6, Digitos}, {"CFOP", 54, 3, Digitos},
          {"Valor total", 57, 13, Numero}, {"Base ICMS", 70, 13, Numero}, {"Valor ICMS", 83, 13, Numero},
          {"Isenta", 96, 13, Numero}, {"Outras", 109, 13, Numero}, {"Aliquota", 122, 4, Digitos},
          {"Situacao", 126, 1, Situacao}}},
        {"51",
         {{"CNPJ", 3, 14, Digitos}, {"IE", 17, 14, Texto}, {"Data", 31, 8, Data}, {"UF", 39, 2, Texto},
          {"Serie", 41, 3, Texto}, {"Numero", 44, 6, Digitos}, {"CFOP", 50, 4, Digitos}, {"Valor total", 54, 13, Numero},
          {"Valor IPI", 67, 13, Numero}, {"Isenta", 80, 13, Numero}, {"Outras", 93, 13, Numero},
          {"Brancos", 106, 20, Brancos}, {"Situacao", 126, 1, Situacao}}},
        {"51/1",
         {{"CNPJ", 3, 14, Digitos}, {"IE", 17, 14, Texto}, {"Data", 31, 8, Data}, {"UF", 39, 2, Texto},
          {"Serie", 41, 4, Texto}, {"Numero", 45, 6, Digitos}, {"CFOP", 51, 3, Digitos}, {"Valor total", 54, 13, Numero},
          {"Valor IPI", 67, 13, Numero}, {"Isenta", 80, 13, Numero}, {"Outras", 93, 13, Numero},
          {"Brancos", 106, 20, Brancos}, {"Situacao", 126, 1, Situacao}}},
        {"53",
         {{"CNPJ", 3, 14, Digitos}, {"IE", 17, 14, Texto}, {"Data", 31, 8, Data}, {"UF", 39, 2, Texto},
          {"Modelo", 41, 2, Digitos}, {"Serie", 43, 3, Texto}, {"Numero", 46, 6, Digitos}, {"CFOP", 52, 4, Digitos},
          {"Emitente", 56, 1, Emitente}, {"Base ST", 57, 13, Numero}, {"ICMS retido", 70, 13, Numero},
          {"Despesas", 83, 13, Numero}, {"Situacao", 96, 1, Situacao}, {"Codigo antecipacao", 97, 1, Texto},
          {"Brancos", 98, 29, Brancos}}},
        {"53/1",
         {{"CNPJ", 3, 14, Digitos}, {"IE", 17, 14, Texto}, {"Data", 31, 8, Data}, {"UF", 39, 2, Texto},
          {"Modelo", 41, 2, Digitos}, {"Serie", 43, 3, Texto}, {"Numero", 46, 6, Digitos}, {"CFOP", 52, 3, Digitos},
          {"Emitente", 55, 1, Emitente}, {"Base ST", 56, 13, Numero}, {"ICMS retido", 69, 13, Numero},
          {"Despesas", 82, 13, Numero}, {"Situacao", 95, 1, Situacao}, {"Codigo antecipacao", 96, 1, Texto},
          {"Brancos", 97, 30, Brancos}}},
        {"54",
         {{"CNPJ", 3, 14, Digitos}, {"Modelo", 17, 2, Digitos}, {"Serie", 19, 3, Texto}, {"Numero", 22, 6, Digitos},
          {"CFOP", 28, 4, Digitos}, {"CST", 32, 3, Texto}, {"Item", 35, 3, Digitos}, {"Produto", 38, 14, Texto},
          {"Quantidade", 52, 11, Numero}, {"Valor", 63, 12, Numero}, {"Desconto", 75, 12, Numero},
          {"Base ICMS", 87, 12, Numero}, {"Base ST", 99, 12, Numero}, {"Valor IPI", 111, 12, Numero},
          {"Aliquota", 123, 4, Digitos}}},
        {"54/1",
         {{"CNPJ", 3, 14, Digitos}, {"Modelo", 17, 2, Digitos}, {"Serie", 19, 5, Texto}, {"Numero", 24, 6, Digitos},
          {"CFOP", 30, 3, Digitos}, {"Item", 33, 3, Digitos}, {"Produto", 36, 14, Texto},
          {"Quantidade", 50, 13, Numero}, {"Valor", 63, 12, Numero}, {"Desconto", 75, 12, Numero},
          {"Base ICMS", 87, 12, Numero}, {"Base ST", 99, 12, Numero}, {"Valor IPI", 111, 12, Numero},
          {"Aliquota", 123, 4, Digitos}}},
        {"55",
         {{"CNPJ", 3, 14, Digitos}, {"IE", 17, 14, Texto}, {"Data pagamento", 31, 8, Data}, {"UF", 39, 2, Texto},
          {"UF favorecida", 41, 2, Texto}, {"Banco", 43, 3, Digitos}, {"Agencia", 46, 4, Digitos},
          {"Numero", 50, 20, Texto}, {"Valor", 70, 13, Numero}, {"Vencimento", 83, 8, Data}, {"Referencia", 91, 6, Mes},
          {"Convenio", 97, 30, Texto}}},
        {"60M",
         {{"Data", 4, 8, Data}, {"Serie", 12, 20, Texto}, {"Ordem", 32, 3, Digitos}, {"Modelo", 35, 2, Texto},
          {"COO inicial", 37, 6, Digitos}, {"COO final", 43, 6, Digitos}, {"CRZ", 49, 6, Digitos},
          {"CRO", 55, 3, Digitos}, {"Venda bruta", 58, 16, Numero}, {"Totalizador geral", 74, 16, Numero},
          {"Brancos", 90, 37, Brancos}}},
        {"60A",
         {{"Data", 4, 8, Data}, {"Serie", 12, 20, Texto}, {"Situacao tributaria", 32, 4, Texto},
          {"Valor", 36, 12, Numero}, {"Brancos", 48, 79, Brancos}}},
        {"60D",
         {{"Data", 4, 8, Data}, {"Serie", 12, 20, Texto}, {"Produto", 32, 14, Texto}, {"Quantidade", 46, 13, Numero},
          {"Valor", 59, 16, Numero}, {"Base ICMS", 75, 16, Numero}, {"Situacao tributaria", 91, 4, Texto},
          {"Valor ICMS", 95, 13, Numero}, {"Brancos", 108, 19, Brancos}}},
        {"60I",
         {{"Data", 4, 8, Data}, {"Serie", 12, 20, Texto}, {"Modelo", 32, 2, Texto}, {"COO", 34, 6, Digitos},
          {"Item", 40, 3, Digitos}, {"Produto", 43, 14, Texto}, {"Quantidade", 57, 13, Numero},
          {"Valor", 70, 13, Numero}, {"Base ICMS", 83, 12, Numero}, {"Situacao tributaria", 95, 4, Texto},
          {"Valor ICMS", 99, 12, Numero}, {"Brancos", 111, 16, Brancos}}},
        {"60R",
         {{"Mes", 4, 6, Mes}, {"Produto", 10, 14, Texto}, {"Quantidade", 24, 13, Numero}, {"Valor", 37, 16, Numero},
          {"Base ICMS", 53, 16, Numero}, {"Situacao tributaria", 69, 4, Texto}, {"Brancos", 73, 54, Brancos}}},
        {"61",
         {{"Brancos", 3, 28, Brancos}, {"Data", 31, 8, Data}, {"Modelo", 39, 2, Digitos}, {"Serie", 41, 3, Texto},
          {"Subserie", 44, 2, Texto}, {"Numero inicial", 46, 6, Digitos}, {"Numero final", 52, 6, Digitos},
          {"Valor total", 58, 13, Numero}, {"Base ICMS", 71, 13, Numero}, {"Valor ICMS", 84, 12, Numero},
          {"Isenta", 96, 13, Numero}, {"Outras", 109, 13, Numero}, {"Aliquota", 122, 4, Digitos},
          {"Branco", 126, 1, Brancos}}},
        {"61R",
         {{"Mes", 4, 6, Mes}, {"Produto", 10, 14, Texto}, {"Quantidade", 24, 13, Numero}, {"Valor", 37, 16, Numero},
          {"Base ICMS", 53, 16, Numero}, {"Aliquota", 69, 4, Digitos}, {"Brancos", 73, 54, Brancos}}},
        {"70",
         {{"CNPJ", 3, 14, Digitos}, {"IE", 17, 14, Texto}, {"Data", 31, 8, Data}, {"UF", 39, 2, Texto},
          {"Modelo", 41, 2, Digitos}, {"Serie", 43, 1, Texto}, {"Subserie", 44, 2, Texto}, {"Numero", 46, 6, Digitos},
          {"CFOP", 52, 4, Digitos}, {"Valor total", 56, 13, Numero}, {"Base ICMS", 69, 14, Numero},
          {"Valor ICMS", 83, 14, Numero}, {"Isenta", 97, 14, Numero}, {"Outras", 111, 14, Numero},
          {"CIF/FOB", 125, 1, CifFob}, {"Situacao", 126, 1, Situacao}}},
        {"74",
         {{"Data", 3, 8, Data}, {"Produto", 11, 14, Texto}, {"Quantidade", 25, 13, Numero}, {"Valor", 38, 13, Numero},
          {"Posse", 51, 1, Posse}, {"CNPJ possuidor", 52, 14, Digitos}, {"IE possuidor", 66, 14, Texto},
          {"UF possuidor", 80, 2, Texto}, {"Brancos", 82, 45, Brancos}}},
        {"75",
         {{"Data inicial", 3, 8, Data}, {"Data final", 11, 8, Data}, {"Produto", 19, 14, Texto},
          {"NCM", 33, 8, Texto}, {"Descricao", 41, 53, Texto}, {"Unidade", 94, 6, Texto},
          {"Aliquota IPI", 100, 5, Numero}, {"Aliquota ICMS", 105, 4, Numero}, {"Reducao base", 109, 5, Numero},
          {"Base ST", 114, 13, Numero}}},
        {"88SP02",
         {{"Data", 7, 8, Data}, {"Produto", 15, 14, Texto}, {"Descricao", 29, 53, Texto}, {"Unidade", 82, 6, Texto},
          {"Quantidade", 88, 13, Numero}, {"Valor", 101, 13, Numero}, {"Valor total", 114, 13, Numero},
          {"Posse", 127, 1, Posse}, {"CNPJ", 128, 14, Texto}, {"IE", 142, 14, Texto}, {"UF", 156, 2, Texto}}},
        {"88SP03",
         {{"CNPJ", 7, 14, Digitos}, {"IE", 21, 14, Texto}, {"Data", 35, 8, Data}, {"UF", 43, 2, Texto},
          {"Modelo", 45, 2, Digitos}, {"Serie", 47, 3, Texto}, {"Numero", 50, 6, Digitos}, {"CFOP", 56, 4, Digitos},
          {"Emitente", 60, 1, Emitente}, {"Valor total", 61, 13, Numero}, {"Base ICMS", 74, 13, Numero},
          {"Valor ICMS", 87, 13, Numero}, {"Isenta", 100, 13, Numero}, {"Outras", 113, 13, Numero},
          {"Aliquota", 126, 4, Digitos}, {"Situacao", 130, 1, Situacao}, {"Beneficio", 131, 1, Digitos},
          {"Aliquota interna", 132, 4, Numero}, {"Data emissao", 136, 8, Data}, {"Microempresa", 144, 1, Digitos}}},
        {"88SP04",
         {{"CNPJ", 7, 14, Digitos}, {"IE", 21, 14, Texto}, {"Data", 35, 8, Data}, {"UF", 43, 2, Texto},
          {"Modelo", 45, 2, Digitos}, {"Serie", 47, 1, Texto}, {"Subserie", 48, 2, Texto}, {"Numero", 50, 6, Digitos},
          {"CFOP", 56, 4, Digitos}, {"Valor total", 60, 13, Numero}, {"Base ICMS", 73, 14, Numero},
          {"Valor ICMS", 87, 14, Numero}, {"Isenta", 101, 14, Numero}, {"Outras", 115, 14, Numero},
          {"CIF/FOB", 129, 1, CifFob}, {"Situacao", 130, 1, Situacao}, {"Aliquota", 131, 4, Digitos},
          {"Aliquota interna", 135, 4, Digitos}, {"Data entrada", 139, 8, Data}, {"Microempresa", 147, 1, Digitos}}},
        {"88SP05",
         {{"CNPJ", 7, 14, Digitos}, {"IE", 21, 14, Texto}, {"Data", 35, 8, Data}, {"UF", 43, 2, Texto},
          {"Modelo", 45, 2, Digitos}, {"Serie", 47, 3, Texto}, {"Numero", 50, 6, Digitos}, {"CFOP", 56, 4, Digitos},
          {"Ressarcimento", 60, 1, Digitos}, {"Data visto", 61, 8, Data}, {"Brancos", 69, 58, Brancos}}},
        {"88C",
         {{"CNPJ", 4, 14, Digitos}, {"Modelo", 18, 2, Digitos}, {"Serie", 20, 3, Texto}, {"Numero", 23, 6, Digitos},
          {"CFOP", 29, 4, Digitos}, {"Item", 33, 3, Digitos}, {"Produto", 36, 14, Texto},
          {"Quantidade", 50, 13, Numero}, {"Base ST", 63, 12, Numero}, {"ICMS ST a repassar", 75, 12, Numero},
          {"ICMS ST complementar", 87, 12, Numero}, {"Brancos", 99, 28, Brancos}}},
        {"88D",
         {{"CNPJ", 4, 14, Digitos}, {"IE", 18, 14, Texto}, {"UF", 32, 2, Texto}, {"Modelo", 34, 2, Digitos},
          {"Serie", 36, 3, Texto}, {"Subserie", 39, 2, Texto}, {"Numero", 41, 6, Digitos}, {"CFOP", 47, 4, Digitos},
          {"Data emissao", 51, 8, Data}, {"Data entrada", 59, 8, Data}, {"Brancos", 67, 61, Brancos}}},
        {"88E",
         {{"CNPJ", 4, 14, Digitos}, {"IE", 18, 14, Texto}, {"Produto", 32, 14, Texto}, {"Codigo SEF", 46, 14, Texto},
          {"Brancos", 60, 67, Brancos}}},
        {"88Q",
         {{"Data", 4, 8, Data}, {"Produto", 12, 14, Texto}, {"Quantidade", 26, 13, Numero}, {"Valor", 39, 13, Numero},
          {"Posse", 52, 1, Posse}, {"Brancos", 53, 74, Brancos}}},
        {"88STITNF",
         {{"CNPJ", 9, 14, Texto}, {"Modelo", 23, 2, Digitos}, {"Serie", 25, 3, Texto}, {"Numero", 28, 6, Texto},
          {"CFOP", 34, 4, Digitos}, {"CST", 38, 3, Texto}, {"Item", 41, 3, Numero}, {"Data", 44, 8, Data},
          {"Produto", 52, 14, Texto}, {"Quantidade", 66, 11, Numero}, {"Valor", 77, 12, Numero},
          {"Desconto", 89, 12, Numero}, {"Base ICMS", 101, 12, Numero}, {"Base ST", 113, 12, Numero},
          {"Aliquota ST", 125, 4, Numero}, {"Aliquota", 129, 4, Numero}, {"Valor IPI", 133, 12, Numero}}},
        {"88STES",
         {{"CNPJ", 7, 14, Digitos}, {"Data", 21, 8, Data}, {"Produto", 29, 14, Texto}, {"Quantidade", 43, 13, Numero},
          {"ICMS ST", 56, 12, Numero}, {"ICMS proprio", 68, 12, Numero}, {"Brancos", 80, 47, Brancos}}},
        {"88SME", {{"CNPJ", 6, 14, Digitos}, {"Mensagem", 20, 34, Texto}, {"Brancos", 54, 73, Brancos}}},
        {"88SMS", {{"CNPJ", 6, 14, Digitos}, {"Mensagem", 20, 34, Texto}, {"Brancos", 54, 73, Brancos}}},
        {"88EAN",
         {{"Versao", 6, 2, Numero}, {"Produto", 8, 14, Numero}, {"Descricao", 22, 53, Texto}, {"Unidade", 75, 6, Texto},
          {"Codigo de barras", 81, 14, Texto}, {"Brancos", 95, 32, Brancos}}},
        {"88DV",
         {{"Data emissao", 5, 8, Data}, {"Serie", 13, 3, Texto}, {"Numero", 16, 6, Numero}, {"Cupom", 22, 6, Numero},
          {"Data movimento", 28, 8, Data}, {"Item", 36, 3, Numero}, {"Produto", 39, 14, Texto},
          {"Quantidade", 53, 13, Numero}, {"COO", 66, 6, Numero}, {"Data gerencial", 72, 8, Livre},
          {"Serie ECF", 80, 20, Texto}, {"CPF/CNPJ", 100, 14, Numero}, {"Preco", 114, 12, Numero},
          {"Base ICMS", 126, 12, Numero}, {"Valor ICMS", 138, 12, Numero}}},
        {"75/1",
         {{"Data inicial", 3, 8, Data}, {"Data final", 11, 8, Data}, {"Produto", 19, 14, Texto},
          {"NCM", 33, 8, Texto}, {"Descricao", 41, 53, Texto}, {"Unidade", 94, 6, Texto}, {"CST", 100, 3, Texto},
          {"Aliquota IPI", 103, 4, Numero}, {"Aliquota ICMS", 107, 4, Numero}, {"Reducao base", 111, 4, Livre},
          {"Base ST", 115, 12, Livre}}},
    };
    return l;
}

// The lines are checked as the bytes of the file: a byte is the Latin-1
// character of the same code, so positions, widths and texts are those of
// the line read as text; a text is made only for a problem's message.
using TBytes = QByteArrayView;

// A blank as QString::trimmed() sees one in Latin-1: the ASCII white space,
// NEL and the no-break space.
bool Branco(char c)
{
    const uchar u = uchar(c);
    // Covers the space, the bytes 9 to 13 (tab to carriage return), 0x85 and 0xA0, so a field
    // padded with any of them counts as blank.
    return u == ' ' || (u >= '\t' && u <= '\r') || u == 0x85 || u == 0xA0;
}

// The bytes without the blanks at either end.
TBytes Apara(TBytes t)
{
    // Both ends are trimmed on the view itself with no bytes copied, and input of blanks only
    // gives an empty view.
    qsizetype i = 0, f = t.size();
    while (i < f && Branco(t[i]))
        ++i;
    while (f > i && Branco(t[f - 1]))
        --f;
    return t.sliced(i, f - i);
}

bool EmBranco(TBytes t) { return Apara(t).isEmpty(); }

// n bytes from pos, cut to what the line has (as QString::mid).
TBytes Meio(TBytes l, qsizetype pos, qsizetype n)
{
    // A start past the end gives an empty view, and a field running off a short line is cut: on a
    // 100-byte line, Meio(l, 95, 13) gives 5 bytes, which ConfereCampos then skips as a width
    // mismatch.
    if (pos >= l.size())
        return {};
    return l.sliced(pos, std::min(n, l.size() - pos));
}

// Gives fewer than n bytes on a shorter line, so TipoDaLinha works on an empty or one-byte line.
TBytes Inicio(TBytes l, qsizetype n) { return l.first(std::min(n, l.size())); }

// Latin-1 maps each byte to the character of the same code, so a message shows the field with the
// same positions it was checked at.
QString TextoDe(TBytes b) { return QString::fromLatin1(b); }

// Whether the bytes are those of a literal (compared in place).
template <size_t N>
bool Eh(TBytes t, const char (&literal)[N])
{
    // The size is compared first, so memcmp never reads past the view. N - 1 leaves out the
    // literal's closing zero, so Eh(t, "60") needs exactly two bytes.
    return t.size() == qsizetype(N - 1) && std::memcmp(t.data(), literal, N - 1) == 0;
}

// Position of each record type in the file order.
const char* const kOrdem[] = {"10", "11", "50", "51", "53", "54", "55", "60", "61", "70", "74", "75", "88", "90"};
// The number of record groups, and also the size of m_contagem.
constexpr int kTiposOrdem = int(std::size(kOrdem));

int Ordem(TBytes tipo)
{
    // Only the first two bytes decide, so 60M, 60A and 61R fall in the groups of 60 and 61 and
    // every record 88 in that of 88. A one-byte type or an unknown pair gives -1.
    if (tipo.size() < 2)
        return -1;
    for (int i = 0; i < kTiposOrdem; ++i)
        if (tipo[0] == kOrdem[i][0] && tipo[1] == kOrdem[i][1])
            return i;
    return -1;
}

bool SoDigitos(QStringView t)
{
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    // An empty text is not digits, so a missing field fails rather than passing.
    return !t.isEmpty();
}

bool SoDigitos(TBytes t)
{
    for (const char c : t)
        if (c < '0' || c > '9')
            return false;
    return !t.isEmpty();
}

// A date of the file (yyyymmdd); invalid unless eight digits of a real day.
QDate DataDoArquivo(TBytes t)
{
    // Digits are checked first, so the arithmetic below only sees 0 to 9. A wrong length or any
    // other byte gives an invalid date.
    if (t.size() != 8 || !SoDigitos(t))
        return {};
    const auto numero = [t](int de, int n) {
        int r = 0;
        for (int i = de; i < de + n; ++i)
            r = r * 10 + (t[i] - '0');
        return r;
    };
    // The year comes from the first four digits, the month and day from the next two pairs. QDate
    // leaves an impossible day, such as a 30th of February, invalid.
    return QDate(numero(0, 4), numero(4, 2), numero(6, 2));
}

// The record type of a line: always its first two to eight characters.
TBytes TipoDaLinha(TBytes linha)
{
    const TBytes dois = Inicio(linha, 2);
    if (Eh(dois, "60"))
        return Inicio(linha, 3);
    if (Eh(dois, "88")) {
        // The longer names come before any shorter one they begin with: a line starting with 88EAN
        // is typed 88EAN and not 88E, and one starting with 88DV is typed 88DV and not 88D.
        for (const char* t : {"88STITNF", "88STES", "88SP02", "88SP03", "88SP04", "88SP05", "88SME", "88SMS", "88EAN",
                              "88DV", "88C", "88D", "88E", "88Q"})
            if (linha.startsWith(t))
                return Inicio(linha, qsizetype(qstrlen(t)));
        // A record 88 of none of these kinds keeps just "88", which Tamanho sizes at 126 and for
        // which LayoutDe finds no layout.
        return dois;
    }
    // 61R is told apart from 61 by its third byte, and any other 61 stays two bytes long.
    if (Eh(dois, "61") && Eh(Meio(linha, 2, 1), "R"))
        return Inicio(linha, 3);
    return dois;
}

// Width of the lines of a type.
int Tamanho(TBytes tipo)
{
    // Any type not listed, including every record that does not start with 88, is 126 bytes wide;
    // for example 88SP02 lines must have 157.
    static const std::pair<const char*, int> tamanhos[]{{"88SP02", 157}, {"88SP03", 144}, {"88SP04", 147},
                                                        {"88STITNF", 144}, {"88DV", 149},  {"88D", 127}};
    // Only some records 88 have another width.
    if (tipo.size() < 3 || tipo[0] != '8' || tipo[1] != '8')
        return 126;
    for (const auto& [t, n] : tamanhos)
        if (tipo == TBytes(t))
            return n;
    return 126;
}

// The key of a record's layout: some records have another layout in the
// older agreements.
QString ChaveLayout(const QString& tipo, const QString& convenio)
{
    // Agreement 1 uses the older layouts of 50, 51, 53, 54 and 75, and agreement 2 only that of
    // 75. Any other value, including an empty one from a short first line, keeps the current
    // layouts.
    if (convenio == QLatin1String("1") &&
        (tipo == QLatin1String("50") || tipo == QLatin1String("51") || tipo == QLatin1String("53") ||
         tipo == QLatin1String("54") || tipo == QLatin1String("75")))
        return tipo + QStringLiteral("/1");
    if (convenio == QLatin1String("2") && tipo == QLatin1String("75"))
        return tipo + QStringLiteral("/1");
    return tipo;
}

// The product code a line uses, which must be in exactly one record 75
// (nothing for the records that use none).
TBytes CodigoEmUso(TBytes tipo, TBytes l, bool convenio1)
{
    // Each offset is the product field's layout position minus one: position 38 in the current
    // record 54 and 36 in the agreement 1 layout.
    if (Eh(tipo, "54"))
        return convenio1 ? Meio(l, 35, 14) : Meio(l, 37, 14);
    if (Eh(tipo, "60D"))
        return Meio(l, 31, 14);
    if (Eh(tipo, "60I"))
        return Meio(l, 42, 14);
    if (Eh(tipo, "60R") || Eh(tipo, "61R"))
        return Meio(l, 9, 14);
    if (Eh(tipo, "74"))
        return Meio(l, 10, 14);
    // A record without a product code gives an empty view, which ConfereProdutosEmUso skips as
    // blank.
    return {};
}

// The lines of a device read through one buffer of a few blocks: a line is
// a view into the buffer, good until the next one is asked for.
class TLinhas
{
public:
    // Starts with a 256 KB buffer, and nothing is read until the first call of Proxima.
    explicit TLinhas(QIODevice& f) : m_f(f), m_buf(kBloco, Qt::Uninitialized) {}
    // The bytes up to the next line break (without it); at the end of the
    // device what is left, then nothing.
    TBytes Proxima()
    {
        // Each turn either returns a line found among the buffered bytes or refills the buffer and
        // tries again.
        for (;;) {
            const char* inicio = m_buf.constData() + m_pos;
            const qsizetype resta = m_fim - m_pos;
            if (const void* q = std::memchr(inicio, '\n', size_t(resta))) {
                const qsizetype n = static_cast<const char*>(q) - inicio;
                // Steps past the '\n' itself; a '\r' before it stays in the view for LeLinha to
                // check.
                m_pos += n + 1;
                return TBytes(inicio, n);
            }
            // At the end of the input the rest comes back once; later calls see resta == 0 and get
            // an empty view.
            if (m_acabou) {
                m_pos = m_fim;
                return TBytes(inicio, resta);
            }
            // What is left goes to the front and the device fills the rest
            // (a line longer than the buffer grows it).
            std::memmove(m_buf.data(), inicio, size_t(resta));
            m_pos = 0;
            m_fim = resta;
            // A buffer filled by one unbroken line doubles: a 300 KB line in the 256 KB buffer
            // makes it 512 KB, and it keeps that size from then on.
            if (m_fim == m_buf.size())
                m_buf.resize(m_buf.size() * 2);
            const qint64 lidos = m_f.read(m_buf.data() + m_fim, m_buf.size() - m_fim);
            // A read of zero bytes and a failed read both end the input; the bytes already
            // buffered are still returned.
            if (lidos <= 0)
                m_acabou = true;
            else
                m_fim += qsizetype(lidos);
        }
    }

private:
    static constexpr qsizetype kBloco = 256 * 1024;
    QIODevice& m_f;
    QByteArray m_buf;
    // Bytes from m_pos up to m_fim are read but not yet handed out; m_fim never passes the
    // buffer's size.
    qsizetype m_pos = 0, m_fim = 0;
    bool m_acabou = false;
};

// One check of a file, a line at a time. The file is read three times: once
// to count its lines, once to check them, once to check the products in use
// against the records 75 (which come after them). Only what the checks
// across lines need is kept: the keys of the records 50, the records 54 not
// yet matched, the codes of the records 75 and the first and last lines.
// Problems of the bytes and line ends come first, then the frame, then the
// lines in order, then the records 90 and the links between records.
class TConferenciaSintegra
{
public:
    // Holds the device and the naming function by reference, so the object must not outlive them;
    // Valida builds and runs it in one expression.
    TConferenciaSintegra(QIODevice& arquivo, const std::function<QString(const TDocumentoSintegra&)>& nomeiaDocumento)
        : m_arquivo(arquivo), m_nomeiaDocumento(nomeiaDocumento)
    {
    }
    QStringList Executa();

private:
    QIODevice& m_arquivo;
    // A problem and the line it was found on (0: the file as a whole).
    struct TProblema {
        // 0 for a problem of the file as a whole, otherwise the line counted from 1, which
        // NomeiaDocumentos matches on.
        int linha;
        QString texto;
    };
    using TProblemas = QList<TProblema>;
    const std::function<QString(const TDocumentoSintegra&)>& m_nomeiaDocumento;
    // Problems by stage. Executa joins them in the order bytes, whole file, frame, lines, then
    // appends the checks made after the pass.
    TProblemas m_bytes, m_quadro, m_linhas, m_total;
    // The list Problema writes to, pointed by Executa and LeLinha at the list of the stage being
    // run.
    TProblemas* m_alvo = &m_bytes;
    // m_partes counts the pieces between line breaks and m_linhasArquivo the real lines; they
    // differ by one when the file ends with a break.
    int m_partes = 0, m_linhasArquivo = 0;
    // Record 10 as bytes, against which the period of each record 75 is compared.
    QByteArray m_primeira;
    // The agreement stays 3 until record 10 is read, and then takes that record's byte at position
    // 124.
    QString m_cnpj10, m_ie10, m_convenio = QStringLiteral("3");
    // The last two lines as texts, where the records 90 are expected.
    QString m_ultimas[2];
    QDate m_ini, m_fim;
    int m_contagem[kTiposOrdem] = {}; // per record group of record 90, in the file order
    QSet<QByteArray> m_chaves50;
    // How many records 75 carry each raw 14-byte code, blanks included.
    QHash<QByteArray, int> m_produtos75;
    // Records 54 whose record 50 had not come yet when they were read.
    std::vector<std::pair<int, QByteArray>> m_chaves54;
    QByteArray m_chave; // the key being built, its room kept line after line
    int m_ordemAnterior = -1;
    // Bytes 4 to 31 of the last 60M, which each 60A, 60D and 60I must repeat.
    QByteArray m_ultimo60M; // date + serial of the last 60M
    // The line of the 60M still waiting for its total check, or 0 when none is.
    int m_linha60M = 0;
    // The open 60M's gross sales and the running sum of its 60A values, both as integers read from
    // their digits.
    qlonglong m_venda60M = 0, m_soma60A = 0;
    int m_qtde90 = 0;
    // The layout of the last type looked up: the lines come grouped by type.
    QByteArray m_tipoLayout;
    const TLayout* m_layout = nullptr;
    // Tells a cached miss, stored as a null layout, apart from no lookup having been made yet.
    bool m_temLayout = false;

    // Builds the message at once from the line, type and field, and appends it to the list m_alvo
    // points at.
    void Problema(int linha, const QString& tipo, const QString& campo, const QString& motivo)
    {
        *m_alvo << TProblema{linha, QStringLiteral("Linha %1, registro %2, campo %3: %4").arg(linha).arg(tipo, campo, motivo)};
    }
    void Problema(int linha, TBytes tipo, const QString& campo, const QString& motivo)
    {
        Problema(linha, TextoDe(tipo), campo, motivo);
    }
    const TLayout* LayoutDe(TBytes tipo);
    void ContaLinhas();
    bool LeLinha(TLinhas& linhas, int i, TBytes& b);
    void ConfereBytes(int n, TBytes b);
    void ConfereQuadro(int i, const QString& l);
    void ConfereLinha(int i, TBytes l);
    void ConfereCampos(int n, TBytes tipo, TBytes l, const TLayout& layout);
    void ConfereLigacoes(int n, TBytes tipo, TBytes l);
    const QByteArray& ChaveDocumento(TBytes l, int cnpj, int modelo, int serie, int larguraSerie, int numero);
    void FechaDia();
    void ConfereRegistros90();
    void ConfereTotalizadores90(int n, const QString& l, QMap<QString, int>& declarados);
    void ConfereProdutosEmUso();
    void NomeiaDocumentos();
    QStringList Textos() const;
};

QStringList TConferenciaSintegra::Executa()
{
    // An empty device gets one problem and no other check, so ContaLinhas is never run on zero
    // bytes.
    if (m_arquivo.size() == 0)
        return {QStringLiteral("Arquivo vazio")};
    // The first pass sets m_partes and m_linhasArquivo, which the loop needs to spot the last part
    // and the last two lines.
    ContaLinhas();
    TLinhas linhas(m_arquivo);
    // The loop runs over parts, not lines, so the empty part after a final break is seen and
    // reported by LeLinha.
    for (int i = 0; i < m_partes; ++i) {
        TBytes b;
        if (!LeLinha(linhas, i, b))
            break;
        // Keeps the last two lines: in a file of 10 lines, i = 8 and i = 9 fill m_ultimas[0] and
        // m_ultimas[1].
        if (i >= m_linhasArquivo - 2)
            m_ultimas[i - (m_linhasArquivo - 2)] = TextoDe(b);
        m_alvo = &m_quadro;
        if (i < 2)
            ConfereQuadro(i, TextoDe(b));
        m_alvo = &m_linhas;
        ConfereLinha(i, b);
    }
    m_alvo = &m_linhas;
    // Closes the last 60M, which no later 60M is left to close.
    FechaDia();
    // m_total already holds the line-count problem from ContaLinhas, so it lands after the byte
    // problems and before the frame.
    m_total = m_bytes + m_total + m_quadro + m_linhas;
    m_alvo = &m_total;
    ConfereRegistros90();
    // Links between records.
    for (const auto& [n, chave] : m_chaves54)
        if (!m_chaves50.contains(chave))
            Problema(n, QStringLiteral("54"), QStringLiteral("Documento"), QStringLiteral("sem registro 50 do mesmo documento"));
    ConfereProdutosEmUso();
    if (m_nomeiaDocumento)
        NomeiaDocumentos();
    return Textos();
}

QStringList TConferenciaSintegra::Textos() const
{
    QStringList r;
    r.reserve(m_total.size());
    for (const TProblema& p : m_total)
        r << p.texto;
    return r;
}

const TLayout* TConferenciaSintegra::LayoutDe(TBytes tipo)
{
    // Lines of one type come together, so most calls end here without building a key or hashing
    // it.
    if (m_temLayout && tipo == TBytes(m_tipoLayout))
        return m_layout;
    m_tipoLayout = tipo.toByteArray();
    m_temLayout = true;
    // A miss is cached too, as a null layout, so an unknown type is not looked up again on each of
    // its lines.
    const auto it = Layouts().constFind(ChaveLayout(TextoDe(tipo), m_convenio));
    m_layout = it == Layouts().constEnd() ? nullptr : &*it;
    return m_layout;
}

// Lines: CR LF after every line but the last.
void TConferenciaSintegra::ContaLinhas()
{
    qint64 quebras = 0;
    char ultimoByte = 0;
    // Reads blocks of 1 MB and counts '\n' bytes only; the '\r' before each one is checked later,
    // line by line.
    for (QByteArray bloco; !(bloco = m_arquivo.read(1 << 20)).isEmpty();) {
        const char* p = bloco.constData();
        const char* const fim = p + bloco.size();
        while (const void* q = std::memchr(p, '\n', size_t(fim - p))) {
            ++quebras;
            p = static_cast<const char*>(q) + 1;
        }
        // Only the last byte of the file matters, so each block overwrites the one before.
        ultimoByte = bloco.back();
    }
    // Rewinds the device for the second pass in Executa.
    m_arquivo.seek(0);
    m_partes = int(quebras) + 1;
    // "A\r\nB\r\n" has two breaks and three parts and, ending with a break, two lines; "A\r\nB"
    // has one break, two parts and two lines.
    m_linhasArquivo = ultimoByte == '\n' ? m_partes - 1 : m_partes;
    // Fewer than four lines cannot hold records 10 and 11 and the two records 90 the other checks
    // require.
    if (m_linhasArquivo < 4)
        m_total << TProblema{0, QStringLiteral("Arquivo com menos de quatro linhas")};
}

// The line i without its line end, its bytes checked; false at the empty
// part after a last line that ends with a line break.
bool TConferenciaSintegra::LeLinha(TLinhas& linhas, int i, TBytes& b)
{
    // The view points into the buffer of TLinhas and is good only until the next line is read from
    // it.
    b = linhas.Proxima();
    m_alvo = &m_bytes;
    // The last part has no break after it, so it needs no CR. An empty last part means the file
    // ended with a break, and the loop stops there.
    if (i == m_partes - 1) {
        if (b.isEmpty()) {
            Problema(i, QStringLiteral("-"), QStringLiteral("fim"), QStringLiteral("a última linha termina com quebra de linha"));
            return false;
        }
    } else if (!b.endsWith('\r')) {
        Problema(i + 1, QStringLiteral("-"), QStringLiteral("fim"), QStringLiteral("linha sem CR LF"));
    } else {
        b.chop(1);
    }
    ConfereBytes(i + 1, b);
    return true;
}

void TConferenciaSintegra::ConfereBytes(int n, TBytes b)
{
    // Stops at the first byte at fault, so one line gives at most one byte problem.
    for (qsizetype j = 0; j < b.size(); ++j) {
        const uchar c = uchar(b[j]);
        if (c >= 0x20 && c < 0x7F)
            continue;
        if (c < 0x20 || c == 0x7F) {
            Problema(n, QStringLiteral("-"), QStringLiteral("bytes"), QStringLiteral("caractere de controle na posição %1").arg(j + 1));
            return;
        }
        // A byte such as 0xE9 on its own passes as a Latin-1 letter, while 0xC3 followed by 0xA9
        // is reported at the position of 0xC3.
        if (c >= 0xC2 && c <= 0xF4 && j + 1 < b.size() && uchar(b[j + 1]) >= 0x80 && uchar(b[j + 1]) <= 0xBF) {
            Problema(n, QStringLiteral("-"), QStringLiteral("bytes"), QStringLiteral("sequência de vários bytes na posição %1").arg(j + 1));
            return;
        }
    }
}

// The first line is the record 10 (its CNPJ, IE, period and agreement are
// kept), the second the record 11.
void TConferenciaSintegra::ConfereQuadro(int i, const QString& l)
{
    // Offsets are layout positions minus one: the initial date at 108 is mid(107, 8) and the
    // agreement at 124 is mid(123, 1). On a short line mid gives a short or empty text, so the
    // current layouts stay in force and an invalid period turns the document date check off.
    if (i == 0) {
        m_primeira = l.toLatin1();
        if (l.left(2) != QLatin1String("10"))
            Problema(1, l.left(2), QStringLiteral("tipo"), QStringLiteral("o primeiro registro deve ser 10"));
        m_cnpj10 = l.mid(2, 14);
        m_ie10 = l.mid(16, 14);
        m_ini = QDate::fromString(l.mid(107, 8), QStringLiteral("yyyyMMdd"));
        m_fim = QDate::fromString(l.mid(115, 8), QStringLiteral("yyyyMMdd"));
        m_convenio = l.mid(123, 1);
    }
    if (i == 1 && l.left(2) != QLatin1String("11"))
        Problema(2, l.left(2), QStringLiteral("tipo"), QStringLiteral("o segundo registro deve ser 11"));
}

// A line on its own: its width, its place in the file order, its fields by
// the layout, then what it brings to the checks across lines.
void TConferenciaSintegra::ConfereLinha(int i, TBytes l)
{
    const int n = i + 1;
    const TBytes tipo = TipoDaLinha(l);
    const int tamanho = Tamanho(tipo);
    // A wrong width is reported but the line goes on to the other checks; fields cut short by it
    // are skipped in ConfereCampos.
    if (l.size() != tamanho)
        Problema(n, tipo, QStringLiteral("tamanho"), QStringLiteral("%1 caracteres em vez de %2").arg(l.size()).arg(tamanho));
    const int ordem = Ordem(tipo);
    // A line of an unknown group gets no further check.
    if (ordem < 0) {
        Problema(n, tipo, QStringLiteral("tipo"), QStringLiteral("tipo de registro desconhecido"));
        return;
    }
    // Only groups are compared, so records 60M, 60A and 60D may mix within group 60. Going back to
    // an earlier group is reported on that line, and the new group then becomes the reference.
    if (ordem < m_ordemAnterior)
        Problema(n, tipo, QStringLiteral("ordem"), QStringLiteral("registro fora da ordem do arquivo"));
    m_ordemAnterior = ordem;
    // A record 90 is counted but neither field-checked nor added to m_contagem; its own checks run
    // after the pass on m_ultimas.
    if (Eh(tipo, "90")) {
        ++m_qtde90;
        // Only the last two lines may be records 90: in a file of 10 lines, a 90 at i = 7 is
        // reported.
        if (i < m_linhasArquivo - 2)
            Problema(n, tipo, QStringLiteral("ordem"), QStringLiteral("registro 90 antes do fim do arquivo"));
        return;
    }
    if (Eh(tipo, "10") && i != 0)
        Problema(n, tipo, QStringLiteral("tipo"), QStringLiteral("registro 10 repetido"));
    if (Eh(tipo, "11") && i != 1)
        Problema(n, tipo, QStringLiteral("tipo"), QStringLiteral("registro 11 repetido"));
    // Records 10 and 11 stay out of m_contagem; every other known line adds one to its group,
    // which ConfereRegistros90 compares with the declared totals.
    if (!Eh(tipo, "10") && !Eh(tipo, "11"))
        m_contagem[ordem] += 1;

    const TLayout* layout = LayoutDe(tipo);
    // A known group with no layout, such as a record 88 of an unlisted kind, stops here, before
    // the links are checked.
    if (!layout) {
        Problema(n, tipo, QStringLiteral("tipo"), QStringLiteral("registro sem leiaute conhecido"));
        return;
    }
    ConfereCampos(n, tipo, l, *layout);
    ConfereLigacoes(n, tipo, l);
}

void TConferenciaSintegra::ConfereCampos(int n, TBytes tipo, TBytes l, const TLayout& layout)
{
    for (const TCampo& c : layout) {
        // A view of the field and its name only for a problem: a line is
        // read field by field without a copy.
        const TBytes v = Meio(l, c.posicao - 1, c.largura);
        if (v.size() != c.largura)
            continue; // the length problem is already reported
        switch (c.forma) {
        case Texto:
            // A leading blank fails unless the whole field is blank, so " ABC" fails while all
            // blanks and trailing blanks pass.
            if (v[0] == ' ' && !EmBranco(v))
                Problema(n, tipo, QString::fromLatin1(c.nome), QStringLiteral("texto começa com branco"));
            break;
        case Livre:
            break;
        case Digitos:
        case Numero:
            // Every byte must be a digit for both forms, so a sign, a decimal point or a field of
            // blanks fails.
            if (!SoDigitos(v))
                Problema(n, tipo, QString::fromLatin1(c.nome), QStringLiteral("deve ter só dígitos: \"%1\"").arg(TextoDe(v)));
            break;
        case Data:
            if (!DataDoArquivo(v).isValid())
                Problema(n, tipo, QString::fromLatin1(c.nome), QStringLiteral("data inválida: \"%1\"").arg(TextoDe(v)));
            break;
        case Mes:
            // Six digits: the first two are the month.
            if (!SoDigitos(v) || (v[0] - '0') * 10 + (v[1] - '0') < 1 || (v[0] - '0') * 10 + (v[1] - '0') > 12)
                Problema(n, tipo, QString::fromLatin1(c.nome), QStringLiteral("mês inválido: \"%1\"").arg(TextoDe(v)));
            break;
        case Brancos:
            if (!EmBranco(v))
                Problema(n, tipo, QString::fromLatin1(c.nome), QStringLiteral("deve estar em branco"));
            break;
        default: {
            // Each single-byte form maps to the characters it allows.
            static const std::pair<char, const char*> conjuntos[]{{Situacao, "NSEX24"}, {Emitente, "PT"},
                                                                  {Finalidade, "1235"}, {Natureza, "123"},
                                                                  {Convenio, "123"},  {CifFob, "012"},
                                                                  {Posse, "123"}};
            std::string_view conjunto;
            for (const auto& [forma, codigos] : conjuntos)
                if (forma == c.forma)
                    conjunto = codigos;
            // The field's bytes must appear in the set; with a width of 1 that means being one of
            // its characters, so a blank fails.
            if (conjunto.find(std::string_view(v.data(), size_t(v.size()))) == std::string_view::npos)
                Problema(n, tipo, QString::fromLatin1(c.nome), QStringLiteral("código fora do conjunto: \"%1\"").arg(TextoDe(v)));
        }
        }
    }
}

// The key of a document in the records 50 and 54: CNPJ, model, series
// without blanks, "|", number.
const QByteArray& TConferenciaSintegra::ChaveDocumento(TBytes l, int cnpj, int modelo, int serie, int larguraSerie,
                                                       int numero)
{
    // The trimmed series with "|" after it keeps keys apart however wide the series is: CNPJ,
    // model "01", series "1  " and number "000123" give the CNPJ followed by "011|000123".
    const TBytes partes[] = {Meio(l, cnpj, 14), Meio(l, modelo, 2), Apara(Meio(l, serie, larguraSerie)), TBytes("|"),
                             Meio(l, numero, 6)};
    qsizetype tamanho = 0;
    for (const TBytes& p : partes)
        tamanho += p.size();
    // m_chave is resized and overwritten in place, so the returned reference holds this key only
    // until the next call.
    m_chave.resize(tamanho);
    char* d = m_chave.data();
    for (const TBytes& p : partes) {
        std::memcpy(d, p.data(), size_t(p.size()));
        d += p.size();
    }
    return m_chave;
}

// Document dates inside the period of record 10; the keys of the records 50
// and 54, the codes of the records 75 and the days of the records 60 kept
// for the checks across lines.
void TConferenciaSintegra::ConfereLigacoes(int n, TBytes tipo, TBytes l)
{
    // Records 50, 51, 53, 61 and 70 keep the document date at position 31, read at offset 30. The
    // check runs only when that date and both dates of record 10 are valid.
    if (Eh(tipo, "50") || Eh(tipo, "51") || Eh(tipo, "53") || Eh(tipo, "61") || Eh(tipo, "70")) {
        const QDate d = DataDoArquivo(Meio(l, 30, 8));
        if (d.isValid() && m_ini.isValid() && m_fim.isValid() && (d < m_ini || d > m_fim))
            Problema(n, tipo, QStringLiteral("Data"), QStringLiteral("data fora do período do registro 10"));
    }
    const bool convenio1 = m_convenio == QLatin1String("1");
    if (Eh(tipo, "75")) {
        // Compares the two dates of a record 75 with those of record 10 byte by byte, offsets 2
        // and 10 against 107 and 115.
        if (Meio(l, 2, 8) != Meio(m_primeira, 107, 8) || Meio(l, 10, 8) != Meio(m_primeira, 115, 8))
            Problema(n, tipo, QStringLiteral("Periodo"), QStringLiteral("período diferente do registro 10"));
        // Every record 75 is counted by its raw code, and ConfereProdutosEmUso later asks for a
        // count of exactly one.
        m_produtos75[Meio(l, 18, 14).toByteArray()] += 1;
    }
    if (Eh(tipo, "50"))
        m_chaves50.insert(convenio1 ? ChaveDocumento(l, 2, 40, 42, 5, 47) : ChaveDocumento(l, 2, 40, 42, 3, 45));
    if (Eh(tipo, "54")) {
        const QByteArray& chave = convenio1 ? ChaveDocumento(l, 2, 16, 18, 5, 23) : ChaveDocumento(l, 2, 16, 18, 3, 21);
        // A 54 whose 50 came earlier is settled here. The others are copied out byte by byte,
        // because m_chave is rebuilt in place on the next line.
        if (!m_chaves50.contains(chave))
            m_chaves54.push_back({n, QByteArray(chave.constData(), chave.size())});
    }
    if (Eh(tipo, "60M")) {
        // A new 60M first closes the total check of the one before it.
        FechaDia();
        m_ultimo60M = Meio(l, 3, 28).toByteArray();
        m_linha60M = n;
        // toLongLong gives 0 for a field that is not all digits, so such a field counts as zero;
        // ConfereCampos has already reported its form.
        m_venda60M = TextoDe(Meio(l, 57, 16)).toLongLong();
        m_soma60A = 0;
    }
    // Only 60A lines with the same date and series as the open 60M add to its sum.
    if (Eh(tipo, "60A") && Meio(l, 3, 28) == TBytes(m_ultimo60M))
        m_soma60A += TextoDe(Meio(l, 35, 12)).toLongLong();
    if (Eh(tipo, "60A") || Eh(tipo, "60D") || Eh(tipo, "60I")) {
        // A 60A, 60D or 60I whose date and series differ from those of the last 60M is reported,
        // including one that comes before any 60M.
        if (Meio(l, 3, 28) != TBytes(m_ultimo60M))
            Problema(n, tipo, QStringLiteral("Data/Serie"), QStringLiteral("sem registro 60M da mesma data e série antes dele"));
    }
}

// A 60M's gross sales are the sum of its 60A lines.
void TConferenciaSintegra::FechaDia()
{
    // A 60M with gross sales of 1500 followed by 60A values of 1000 and 400 is reported on the
    // 60M's line with the sum 1400.
    if (m_linha60M > 0 && m_venda60M != m_soma60A)
        Problema(m_linha60M, QStringLiteral("60M"), QStringLiteral("Venda bruta"),
                 QStringLiteral("difere da soma dos registros 60A (%1)").arg(m_soma60A));
    // Marks the day closed, so a second call does nothing.
    m_linha60M = 0;
}

// The two records 90: the branch of record 10 and the line count each
// declares per record type.
void TConferenciaSintegra::ConfereRegistros90()
{
    // Goes straight into m_total, since the problem belongs to no line.
    if (m_qtde90 != 2)
        m_total << TProblema{0, QStringLiteral("O arquivo deve terminar com dois registros 90 (tem %1)").arg(m_qtde90)};
    const int total = m_linhasArquivo;
    if (total < 2)
        return;
    QMap<QString, int> declarados;
    // Only those of the last two lines that start with 90 are read. Their pairs go into one map,
    // and a type declared twice keeps the later count.
    for (int i = total - 2; i < total; ++i) {
        const QString& l = m_ultimas[i - (total - 2)];
        if (l.left(2) != QLatin1String("90"))
            continue;
        ConfereTotalizadores90(i + 1, l, declarados);
    }
    // Every listed type needs a total, even one the file lacks, which must then declare zero.
    for (const char* t : {"50", "51", "53", "54", "55", "60", "61", "70", "74", "75", "88", "99"}) {
        const QString tipo = QString::fromLatin1(t);
        if (!declarados.contains(tipo)) {
            m_total << TProblema{0, QStringLiteral("Registro 90 sem o totalizador do tipo %1").arg(tipo)};
            continue;
        }
        // 99 stands for all lines of the file, records 10, 11 and 90 included. The others compare
        // with their group in m_contagem, so "60" covers every record 60M, 60A, 60D, 60I and 60R.
        const int esperado = tipo == QLatin1String("99") ? total : m_contagem[Ordem(TBytes(t))];
        if (declarados.value(tipo) != esperado)
            m_total << TProblema{0, QStringLiteral("Registro 90: tipo %1 declara %2 linhas e o arquivo tem %3")
                                        .arg(tipo)
                                        .arg(declarados.value(tipo))
                                        .arg(esperado)};
    }
}
void TConferenciaSintegra::ConfereTotalizadores90(int n, const QString& l, QMap<QString, int>& declarados)
{
    if (!SoDigitos(l.mid(2, 14)))
        Problema(n, QStringLiteral("90"), QStringLiteral("CNPJ"), QStringLiteral("deve ter só dígitos: \"%1\"").arg(l.mid(2, 14)));
    if (l.mid(2, 14) != m_cnpj10)
        Problema(n, QStringLiteral("90"), QStringLiteral("CNPJ"), QStringLiteral("diferente do registro 10"));
    if (l.mid(16, 14) != m_ie10)
        Problema(n, QStringLiteral("90"), QStringLiteral("IE"), QStringLiteral("diferente do registro 10"));
    // Position 126 of each record 90 must hold the number of records 90, which ConfereRegistros90
    // requires to be two.
    if (l.mid(125, 1) != QLatin1String("2"))
        Problema(n, QStringLiteral("90"), QStringLiteral("Quantidade de 90"), QStringLiteral("a posição 126 deve ser \"2\""));
    // Pairs start at offset 30, each with two digits of type and eight of count, so "5000000012"
    // declares 12 records 50. At most nine pairs fit before offset 125, and the first blank pair
    // ends the list.
    int pos = 30;
    while (pos + 10 <= 125 && !l.mid(pos, 10).trimmed().isEmpty()) {
        const QString t = l.mid(pos, 2), c = l.mid(pos + 2, 8);
        if (!SoDigitos(t) || !SoDigitos(c))
            Problema(n, QStringLiteral("90"), QStringLiteral("Totalizador"), QStringLiteral("par inválido: \"%1\"").arg(l.mid(pos, 10)));
        else
            declarados[t] = c.toInt();
        pos += 10;
    }
    // Everything after the last pair up to offset 125 must be blank, so a pair written after a
    // blank one is reported here.
    if (!l.mid(pos, 125 - pos).trimmed().isEmpty())
        Problema(n, QStringLiteral("90"), QStringLiteral("Brancos"), QStringLiteral("deve estar em branco"));
}

// The products in use are read again from the file, the records 75 being
// all known now, instead of keeping every use of a long month.
// The products in use are read again from the file, the records 75 being
// all known now, instead of keeping every use of a long month.
void TConferenciaSintegra::ConfereProdutosEmUso()
{
    // Rewinds the device for a third pass over the lines.
    m_arquivo.seek(0);
    TLinhas linhas(m_arquivo);
    const bool convenio1 = m_convenio == QLatin1String("1");
    for (int i = 0; i < m_partes; ++i) {
        TBytes b = linhas.Proxima();
        // Treats the last part and the CR as LeLinha does, without reporting them again.
        if (i == m_partes - 1) {
            if (b.isEmpty())
                break;
        } else if (b.endsWith('\r')) {
            b.chop(1);
        }
        // Only records 54, 60, 61 and 74 use a product.
        if (!(b.startsWith("54") || b.startsWith("60") || b.startsWith("61") || b.startsWith("74")))
            continue;
        const TBytes tipo = TipoDaLinha(b);
        // Types without a layout were already reported in the second pass and are skipped here.
        if (!LayoutDe(tipo))
            continue;
        const TBytes codigo = CodigoEmUso(tipo, b, convenio1);
        if (EmBranco(codigo))
            continue;
        // fromRawData looks the code up without copying it out of the line buffer; a code found in
        // no record 75 counts 0.
        const int vezes = m_produtos75.value(QByteArray::fromRawData(codigo.data(), codigo.size()));
        // A count of zero and one of two or more both fail, since a code must be in exactly one
        // record 75.
        if (vezes != 1)
            Problema(i + 1, tipo, QStringLiteral("Produto"),
                     QStringLiteral("o código \"%1\" aparece %2 vez(es) no registro 75").arg(TextoDe(codigo).trimmed()).arg(vezes));
    }
}

// Each problem of a line that belongs to a document (an invoice's or a
// freight bill's record) ends with the document as the caller names it: the
// lines at fault are read once more, and only those.
void TConferenciaSintegra::NomeiaDocumentos()
{
    // The lines that have a problem, each once, with room for the document name.
    QHash<int, QString> documentos;
    for (const TProblema& p : std::as_const(m_total))
        if (p.linha > 0)
            documentos.insert(p.linha, QString());
    if (documentos.isEmpty())
        return;
    static const char* const tiposDocumento[] = {"50",     "51",     "53",  "54",  "70",      "88SP03",
                                                 "88SP04", "88SP05", "88C", "88D", "88STITNF"};
    // Rewinds the device for one more pass.
    m_arquivo.seek(0);
    TLinhas linhas(m_arquivo);
    // i counts from 1, as problem lines do, so every line is read but only those with a problem
    // are parsed.
    for (int i = 1; i <= m_partes; ++i) {
        TBytes b = linhas.Proxima();
        if (!documentos.contains(i))
            continue;
        if (b.endsWith('\r'))
            b.chop(1);
        const TBytes tipo = TipoDaLinha(b);
        if (std::none_of(std::begin(tiposDocumento), std::end(tiposDocumento), [tipo](const char* t) { return tipo == TBytes(t); }))
            continue;
        const TLayout* layout = LayoutDe(tipo);
        if (!layout)
            continue;
        TDocumentoSintegra d;
        d.registro = TextoDe(tipo);
        // Fields are taken by their layout names. Where a layout has both Data and Data emissao,
        // as 88SP03 does, the later one in the layout fills d.data.
        for (const TCampo& c : *layout) {
            const QString valor = TextoDe(Meio(b, c.posicao - 1, c.largura)).trimmed();
            if (!std::strcmp(c.nome, "CNPJ"))
                d.cnpj = valor;
            else if (!std::strcmp(c.nome, "Data") || !std::strcmp(c.nome, "Data emissao"))
                d.data = valor;
            else if (!std::strcmp(c.nome, "Serie"))
                d.serie = valor;
            else if (!std::strcmp(c.nome, "Numero"))
                d.numero = valor;
        }
        // The caller's function turns the type and the trimmed fields into a name; an empty name
        // adds nothing.
        documentos[i] = m_nomeiaDocumento(d);
    }
    for (TProblema& p : m_total) {
        const QString documento = documentos.value(p.linha);
        if (!documento.isEmpty())
            p.texto += QStringLiteral(" (") + documento + QLatin1Char(')');
    }
}

} // namespace

QStringList TValidadorSintegra::ValidaArquivo(const QString& caminho)
{
    QFile f(caminho);
    // A file that cannot be opened gives that single problem and no other check.
    if (!f.open(QIODevice::ReadOnly))
        return {QStringLiteral("Arquivo não encontrado: ") + caminho};
    return Valida(f);
}

QStringList TValidadorSintegra::Valida(const QByteArray& arquivo)
{
    // The bytes are read through a buffer device, so the same check serves files and byte arrays.
    QBuffer b;
    b.setData(arquivo);
    b.open(QIODevice::ReadOnly);
    return Valida(b);
}

QStringList TValidadorSintegra::Valida(QIODevice& arquivo)
{
    // Builds the check and runs it in one expression, so the references it holds outlive it.
    return TConferenciaSintegra(arquivo, NomeiaDocumento).Executa();
}
