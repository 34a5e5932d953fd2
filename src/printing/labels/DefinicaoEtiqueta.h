#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class TConexao;
class TSQLQuery;

// The tables a product or salesperson label takes its columns from, as the
// editor's chooser shows them ("Produtos" PRODUTO ... "Vendedor" VENDEND).
QList<QPair<QString, QString>> TabelasEtiqueta();
// The only columns of COMPPROD a label offers.
QStringList ColunasCompProd();
// The columns of a table as the server lists them, in the table's order
// (COMPPROD: only its label columns).
QStringList ColunasTabelaEtiqueta(TConexao* conexao, const QString& tabela);
// True when the column (TABLE.COLUMN) is of a floating-point or integer type.
bool CampoNumerico(TConexao* conexao, const QString& campo);

// The select statement of a product (or, with vendedor, salesperson) label
// for the printed columns, with the joins of the tables it uses.
QString MontaComandoEtiqueta(const QStringList& campos, bool vendedor);
// The printed columns read back from a stored statement: the text from the
// ninth character up to "From" (or "FROM"), split at commas and blanks,
// keeping only the columns of the label tables.
QStringList CamposComandoEditor(const QString& comando);

// A label definition as the editor saves it (CONFIGETIQUETA).
// The rows a salesperson label's statement gives (of one salesperson when
// a code is given), by name: the fields' names and each row's fields as
// text, numbers with a decimal comma (null ones 0).
struct TLinhasEtiqueta {
    QStringList Campos;
    QList<QStringList> Linhas;
};
TLinhasEtiqueta FLinhasEtiquetaVendedor(TConexao* conexao, const QString& comando, const QString& codVendedor);

struct TDefinicaoEtiqueta {
    QString Codigo;
    QString Nome;
    QString Comando;
    QString Tabela = QStringLiteral("P");
    double MargemLateral = 0.1, MargemSuperior = 0.2, Largura = 2.85, Altura = 1.65;
    int Linhas = 16, Colunas = 5;
    QString Mascara = QStringLiteral("###,##0.00");
    int Fonte = 7, TamanhoTexto = 15;
    double LarguraCodBarra = 0.02, AlturaCodBarra = 0.7;
    bool UsaCodBarra = false;
    int CampoCodBarra = -1;
    int Modelo = 0;
    bool NegritoCodBarra = false, ItalicoCodBarra = false;
    bool UsaRotulo = false;
    QString Rotulo = QStringLiteral(" ");
};

// The settings of one printed column of a label (CONFIGETIQUETACAMPOS).
struct TConfigCampoEtiqueta {
    QString Mascara;
    QString Alinhamento;      // "E", "D" or "C"
    int TamanhoFonte = 0;
    QString Rotulo;
    double EspSuperior = 0;
    QString NaoQuebraLinha;   // "S" or "N"
    QString Codificacao;      // twelve characters, or empty
    QString Negrito, Italico; // "S" or "N"
};

// The check of the twelve characters a numeric column's digits (0-9), comma
// and minus sign are printed as: all blank is no codification; otherwise
// none may be blank or repeated. Answers the codification (empty when
// refused or blank), the message and the character to focus.
struct TCodificacaoEtiqueta {
    bool Ok = true;
    QString Codificacao;
    QString Erro;
    int Foco = -1;
};
TCodificacaoEtiqueta FConfereCodificacao(const QStringList& caracteres);

// Reading and writing label definitions. Every value is bound.
class TGravacaoEtiqueta
{
public:
    explicit TGravacaoEtiqueta(TConexao* conexao) : m_conexao(conexao) {}

    // The next code: the highest of the whole table (all families) plus
    // one, three digits; "001" on an empty table.
    QString ProximoCodigo();
    // Reads the definition of the code in the family; false when absent.
    bool Carrega(const QString& codigo, const QString& tabela, TDefinicaoEtiqueta& def);
    // True when the statement runs (PCodEmpresa bound to the branch).
    bool ComandoValido(const QString& comando);
    // Inserts under a new code (answered in def.Codigo) and moves the column
    // settings made while the label was being included (empty code) to it,
    // in one transaction.
    void Inclui(TDefinicaoEtiqueta& def);
    // Updates every column but the code and the family.
    void Altera(const TDefinicaoEtiqueta& def);
    // The sheet settings of `medidas` written at once to the stored label
    // of the code and family, its name and statement kept as stored; false
    // when there is no such label. A database error throws.
    bool AlteraMedidas(const QString& codigo, const QString& tabela, const TDefinicaoEtiqueta& medidas);
    // Deletes the definition of the code and family and its column settings.
    void Exclui(const QString& codigo, const QString& tabela);
    // Drops the column settings stored under the empty code (an inclusion
    // that was cancelled).
    void DescartaCamposPendentes();

    // What the Ok of a definition editor stores: a statement that does not
    // run is told with `msgComando` and stored all the same (the printing
    // shows its error); a new definition without a name is told with
    // `msgNome` and not stored; otherwise it is included or altered. A
    // database error throws.
    struct TResultadoGrava {
        QStringList avisos; // to show, in order
        bool gravada = false;
    };
    TResultadoGrava Grava(TDefinicaoEtiqueta& def, bool inclusao, const QString& msgComando, const QString& msgNome);
    // The Cancelar of an inclusion: its pending column settings go, quietly.
    void CancelaInclusao();

    // True when the table holds any definition (of any family).
    bool TemDefinicoes();
    // The definitions of a family (code and name), by name; only the names
    // starting with `inicioNome` when it is given.
    void AbreLista(TSQLQuery& q, const QString& tabela, const QString& inicioNome);
    // The salesperson definitions with their statements, by name.
    void AbreEtiquetasVendedor(TSQLQuery& q);

    // The settings of one column of a label; an empty query when there are none.
    void AbreCampo(TSQLQuery& q, const QString& codigo, const QString& campo);
    // Writes a column's settings: a new row, or the existing one changed.
    void GravaCampo(const QString& codigo, const QString& campo, const TConfigCampoEtiqueta& c, bool existe);

private:
    TConexao* m_conexao;
};
