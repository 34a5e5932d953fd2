#pragma once

// Print layouts ("tabulações") of the pre-printed forms: the NF (TABULANF),
// its services block (TABULASERVICO) and the sales document (TABPDV). One
// table per layout, one row per printable field plus the setting rows.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>

class TConexao;

struct TCampoTabulacao {
    QString Nome, Rotulo, Tipo, Tabela, Campo, TabelaChave, CampoChave;
    int Posicao = 0, Linha = 0, Coluna = 0, Tamanho = 0, Decimais = 0;
    bool DadoProduto = false, Asteriscos = false;
    // Sales-document layouts only: printed on the first / last page alone.
    bool SoPrimeira = false, UltimaPagina = false;
};

// The stored name of a catalogue line "name -> description": the text before
// the first arrow, without blanks at its ends; empty without an arrow.
QString FExtrai_CampoMemoria(const QString& linha);

// The names a memory field may take in each layout (the NF form, the sales
// document, the services block), in catalogue order; the services lines
// carry their description after "->".
QStringList CatalogoMemoriaNF();
QStringList CatalogoMemoriaPdv();
QStringList CatalogoMemoriaServicos();

// A value fitted to its field: cut to the first Tamanho characters (the last
// -Tamanho when negative, whole when 0); with decimals, a number under the
// mask "###,###,##0." (services block: "#,##0.") and that many zeros,
// right-aligned in Tamanho characters (an empty value is 0).
QString FAjustaValorTabulacao(const QString& valor, int tamanho, int decimais, bool servicos = false);

// A description wrapped to lines of `largura` characters, broken after a
// blank, a tab or a hyphen; a word still longer than a line is cut into
// pieces of 50 characters. The whole text when largura is 0 or less.
QStringList FQuebraDescricao(const QString& texto, int largura);

// A layout as the printers read it.
class TTabulacao
{
public:
    // tabela: TABULANF, TABULASERVICO, TABPDV or TABPDV2 (fixed names only).
    TTabulacao(TConexao* conexao, const QString& tabela);
    // The chosen fields from position 1 in printing order, up to the first row
    // that is not chosen or is a setting row.
    const QList<TCampoTabulacao>& Campos() const { return m_campos; }
    // The consecutive item fields that start at the first chosen item field.
    QList<TCampoTabulacao> AreaItens() const;
    // Setting rows by name; the default when the row is missing.
    bool TemFixo(const QString& nome) const;
    int TamanhoFixo(const QString& nome, int padrao) const;
    int ColunaFixo(const QString& nome, int padrao) const;
    bool MarcadoFixo(const QString& nome) const;

private:
    struct TFixo {
        int Tamanho = 0, Coluna = 0;
        bool Marcado = false;
    };
    QList<TCampoTabulacao> m_campos;
    QList<QPair<QString, TFixo>> m_fixos;
    const TFixo* Fixo(const QString& nome) const;
};

// One page of the NF form laid out by its layout: each field advances its
// Linha lines and prints at its Coluna; the items area prints once per item
// (its first field's Linha advanced once before it, one line per item), and
// the page's remaining item lines are advanced after it, so that the fields
// below always fall on the same lines of the form.
class TPaginaTabulacao
{
public:
    // The raw value of a field for item `item` (-1 outside the items area):
    // a table column for Tipo "A", a computed name for Tipo "M".
    using TValor = std::function<QString(const TCampoTabulacao& campo, int item)>;

    TPaginaTabulacao(const TTabulacao& tabulacao, TValor valor) : m_tab(tabulacao), m_valor(std::move(valor)) {}
    // itens: items on this page; linhasItens: item lines of a page.
    QStringList Imprime(int itens, int linhasItens, bool ultimaPagina) const;
    // The fitted text of a field (labels of CAMPOLIVRE fields, asterisks on
    // pages before the last).
    QString Texto(const TCampoTabulacao& campo, int item, bool ultimaPagina) const;
    // Lines printed in the items area after the items (column, text), as long
    // as the area has room: the discount line, the observation.
    QList<QPair<int, QString>> LinhasAposItens;
    // A field printed as a block of whole lines (the services block): when it
    // answers lines for a field, its Linha is advanced once more and each line
    // is printed at the field's Coluna and ends there.
    std::function<QStringList(const TCampoTabulacao& campo)> Bloco;
    // Whether a field marked for asterisks takes them on pages before the
    // last (every marked field when unset).
    std::function<bool(const TCampoTabulacao& campo)> Asteriscos;
    // Fields after which the next field starts on a new line.
    std::function<bool(const TCampoTabulacao& campo)> TerminaLinha;
    // Item columns that end their line, given their text (serial numbers,
    // goods taken in exchange, the second free description); a text of
    // several lines prints each further line from the line's start. Every
    // line an item takes counts against the page's item lines.
    std::function<bool(const TCampoTabulacao& campo, const QString& texto)> TerminaLinhaItem;
    // Item columns printed wrapped to their Tamanho: the first line at their
    // column, the others pending; a pending line is printed at that column
    // first on each new line of the item whose next column lies at or beyond
    // it, and the ones left after the item's last column one per line.
    std::function<bool(const TCampoTabulacao& campo)> QuebraItem;

private:
    const TTabulacao& m_tab;
    TValor m_valor;
};

// The services block printed inside the NF where its field "Serviços"
// stands: altura lines, values placed at their line and column.
class TBlocoServicos
{
public:
    explicit TBlocoServicos(int altura) : m_linhas(qMax(altura, 0)) {}
    // Writes a fitted value on line `linha` (from 0) at column `coluna`
    // (from 0); false when the line is below the block.
    bool Escreve(int linha, int coluna, const QString& valor);
    // Text fields pad to Tamanho (left when negative) and cut; numbers as
    // FAjustaValorTabulacao for the services block.
    static QString Ajusta(const QString& valor, int tamanho, int decimais);
    const QStringList& Linhas() const { return m_linhas; }

private:
    QStringList m_linhas;
};
