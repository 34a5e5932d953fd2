#pragma once

#include "core/db/MemTable.h"
#include "core/db/Query.h"
#include "printing/labels/DefinicaoEtiqueta.h"

#include <QObject>
#include <QString>
#include <QStringList>

class TConexao;

// The statement of a customer or supplier label: the printed columns of the
// main table (CLIENTE or FORNECE) and of CIDADES.
QString MontaComandoEtiquetaCliFor(const QStringList& campos, const QString& tabelaPrincipal);
// The printed columns read back from such a statement: the text from the
// ninth character up to "FROM", split at commas and blanks.
QStringList CamposComandoCliFor(const QString& comando);
// The columns such a label may still print: those of CIDADES, then those of
// the main table, each sorted, as "TABLE.COLUMN", the printed ones left out.
QStringList ColunasDisponiveisCliFor(TConexao* conexao, const QString& tabelaPrincipal, const QStringList& impressos);

// The sheet a new customer or supplier label starts with (1 cm margins, one
// column of five 7 x 4 cm labels, font 10, 35 characters, no bar code), and
// the empty one the editor shows at rest (all sizes 0).
TDefinicaoEtiqueta FDefinicaoCliForNova();
TDefinicaoEtiqueta FDefinicaoCliForVazia();

// Applies an edit mask the way a masked field shows a value whose literal
// characters are not stored: the value's characters fill the mask's
// positions in order, the literal characters are inserted and a position
// left without a character shows "*". "##.###-###" on 87020000 gives
// "87.020-000".
QString FAplicaMascaraEdicao(const QString& mascara, const QString& valor);

// The data module the customer and supplier selection screens use to read a
// label and its column settings and to format values.
class TFDMPesquisa : public QObject
{
    Q_OBJECT
public:
    explicit TFDMPesquisa(TConexao* conexao, QObject* dono = nullptr);

    // The labels of one family (CODETIQ, NOME) ordered by name.
    TQuery cdsConfigEtiqueta;
    void AbreEtiquetas(const QString& tabela);
    // The label row of the last FQuantidadeCamposEtiqueta.
    TQuery ConfigEtiquetaPesq;
    // The column settings of the label loaded by PCarregaCamposEtiqueta.
    TMemTable cdsCamposEtiqueta;

    bool FExisteEtiqueta(const QString& codigo, const QString& tabela);
    int FQuantidadeCamposEtiqueta(const QString& codigo, const QString& tabela);
    void PCarregaCamposEtiqueta(const QString& codigo);
    QString FRotuloCampo(const QString& campo);
    // Raises the conversion error when a number mask meets a value that is
    // not a number.
    QString FFormataCampo(const QString& campo, const QString& valor);
    bool FQuebraLinhaCampo(const QString& campo);
    int FTamanhoFonteCampo(const QString& campo);
    QString FAlinhamentoCampo(const QString& campo);
    int FEspacoSuperiorCampo(const QString& campo);

private:
    bool Localiza(const QString& campo);
    TConexao* m_conexao;
};
