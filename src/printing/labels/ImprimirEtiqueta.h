#pragma once

#include "printing/Canvas.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>

class TSQLConnection;
class TConexao;

// The grid of values a label run prints: row 0 holds titles and is never
// printed; in a data row, column 0 is "." when the row is to be printed,
// columns 1 to n-2 the values of the label's column list and the last
// column the number of labels of the row.
using TGradeEtiquetas = QVector<QStringList>;

// Settings of one column of a label while it is drawn.
struct TCampo {
    QString Nome;
    QString Mascara;
    QString Alinhamento;
    QString Rotulo;
    QString Codificacao;
    int TamanhoFonte = 0;
    double EspSuperior = 0;
    bool NaoQuebraLinha = false;
    bool Negrito = false;
    bool Italico = false;
};

// The label sheet of one definition (CONFIGETIQUETA).
struct TFolhaEtiqueta {
    QString Codigo;
    QString Comando;
    double MargemLateral = 0, MargemSuperior = 0, Largura = 0, Altura = 0;
    int Linhas = 0, Colunas = 0;
    int Fonte = 0, TamanhoTexto = 0;
    double LarguraCodBarra = 0, AlturaCodBarra = 0;
    bool UsaCodBarra = false, NegritoCodBarra = false, ItalicoCodBarra = false;
    int CampoCodBarra = 0; // field position (1 for the first column)
    int Modelo = 0;
    bool UsaRotulo = false;
    QString Rotulo;
};

// The column list of a label statement: the text after the first SELECT up
// to the first FROM, upper case, cut at the commas, each part trimmed.
QStringList CamposDoComando(const QString& comando);

// Price coding: each character of the value that is a digit, "," or "-" is
// replaced, in one pass, by the character of the coding at its place
// ("0".."9", ",", "-"); the coding has twelve characters.
QString FCodificaValor(const QString& valor, const QString& codificacao);

// The value formatted anew with a number mask when it reads as a number with
// two decimals after a decimal comma; anything else unchanged.
QString FAplicaMascaraEtiqueta(const QString& valor, const QString& mascara);

// Prints the labels of a product or salesperson definition on A4 sheets.
class TFImprimirEtiqueta : public QObject
{
    Q_OBJECT
public:
    explicit TFImprimirEtiqueta(QObject* dono = nullptr);
    ~TFImprimirEtiqueta() override;

    // Window titles of the print run.
    static QString TituloOpcoes() { return QStringLiteral("Opções"); }
    static QString TituloStatus() { return QStringLiteral("Status"); }
    static QString TituloVisualizar() { return QStringLiteral("Visualizar"); }

    // Reads the definition of the code and draws the grid's labels into the
    // preview, from which the user prints. A statement that cannot run
    // raises its database error before anything is drawn.
    void PImprimeEtiquetas(TConexao* conexao, const TGradeEtiquetas& grade, const QString& codEtiqueta,
                           double saltar);
    // The same run written into a PDF file (export, tests).
    bool GeraPdf(TConexao* conexao, const TGradeEtiquetas& grade, const QString& codEtiqueta, double saltar,
                 const QString& arquivo);

    // Draws the labels of a prepared run on a canvas (also used by the
    // product label layouts). False when the run was stopped by a message.
    bool Desenha(TCanvasRelatorio& canvas);

    // When set, PImprimeEtiquetas writes the run into this PDF file instead
    // of showing the preview (unattended runs, tests).
    static void DefineArquivoPdf(const QString& arquivo);
    static QString ArquivoPdf();

    // The page set-up of the label sheets: unit 1/2.45 inch, margins of 1
    // unit, portrait A4.
    static TPaginaCanvas PaginaEtiquetas();

    // Statements the last run executed (one definition, one statement, one
    // read of the column settings, whatever the number of labels).
    int ComandosExecutados() const { return m_comandos; }

    const TFolhaEtiqueta& Folha() const { return m_folha; }

private:
    void Prepara(TConexao* conexao, const TGradeEtiquetas& grade, const QString& codEtiqueta, double saltar);
    TCampo CampoDaPosicao(int posicao) const;

    TFolhaEtiqueta m_folha;
    TGradeEtiquetas m_grade;
    int m_saltar = 0;
    QStringList m_nomes;
    QHash<QString, TCampo> m_campos;
    int m_comandos = 0;
};
