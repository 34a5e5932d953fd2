#pragma once

// Delivery control of a sales document: the built-in status and event
// tables with their lookups, the settings readers and the routines the
// sales screen, the sale closing and the invoice cancellation call to
// release, cancel, delete and tie a document's delivery to invoices.
//
// Routines that take a connection run on it, inside the caller's
// transaction; they neither start nor end one. The others use the main
// connection ZeZidivud. Every value is bound as a parameter.

#include <QColor>
#include <QList>
#include <QString>
#include <QVariant>

class QObject;

struct TStatusCE {
    QString Codigo;    // "01".."14"
    QString Descricao;
    QString Cor;       // colour text as STATUSCE.CORGRID keeps it
    bool EmEntrega = false;
};

struct TEventoCE {
    QString Codigo;    // "01".."25"
    QString Nome;
    QString Grupo;
    QString Funcao;
    bool PedeSenha = true;
};

// The 14 statuses and the 25 events with their built-in values.
QList<TStatusCE> StatusCEPadrao();
QList<TEventoCE> NomeEventoCE();

// STATUSCE.DESCRICAO of the row whose EVENTO is the code as given; else the
// built-in description; empty for a code outside 1..14.
QString DescricaoStatusCE(const QString& codigo);
// STATUSCE.CORGRID of the row whose EVENTO is the code zero-filled to 2
// digits; else the built-in colour text; empty outside 1..14.
QString CorStatusCE(const QString& codigo);
// A colour text ("clWhite", "$00CCE6FF" read blue-green-red) as a colour;
// an invalid QColor when it is neither.
QColor FCorDeTexto(const QString& texto);
// True unless EVENTOSCE has a row of the code's number with PEDESENHA set
// and not "S". A code that is not a number needs authorisation too.
bool EventoPedeSenha(const QString& codigo);
// True when the status counts as in delivery (blocks deleting/cancelling).
bool FStatusEmEntrega(const QString& status);

// Release and cancellation.
void LiberaEntrega(const QString& codEmpresa, const QString& documento, const QString& tipo, QObject* conexao);
bool CancelaEntrega(int idEntregaC, const QString& codEmpresa, QObject* conexao);
bool BuscaIdEntregaC(const QString& documento, const QString& tipo, const QString& codEmpresa, QObject* conexao);
bool FItensEmEntrega(int idEntregaC, const QString& codEmpresa);
// Value of one field of the first row of table where keyField = value (bound),
// with the extra conditions given as column = value pairs (bound too);
// 0 when no row. Table and field names are checked as plain identifiers.
QVariant FBuscaCampo(const QString& tabela, const QString& campo, const QString& campoChave, const QVariant& valor,
                     const QList<QPair<QString, QVariant>>& condicoes = {});
// Id of the delivery header of a document; 0 when it has none.
int FIdEntregaDocumento(const QString& documento, const QString& tipo, const QString& codEmpresa, QObject* conexao);

// Deletion.
bool FExcluiEntregaDocumento(const QString& documento, const QString& tipo, const QString& codEmpresa, QObject* conexao);
bool ExcluiEntrega(int idEntregaC, const QString& codEmpresa, QObject* conexao);

// Invoices.
bool BuscaItensEntregaNF(const QString& numNf, const QString& codEmpresa);
void LimpaNFEntrega(const QString& numNf, const QString& codEmpresa, QObject* conexao);

// Identifiers.
int ProximoIdEntregaC();
int ProximoIdEntregaI();

// Settings.
bool FUtilizaControleEntrega();
void PBuscaImprimeEntregaFinalPDV(QString& valor);
bool FImportaEntregaOrc();
bool FUtilizaTipoProduto();
bool FEntregaItensOutraFilial();
void PBuscaUnidadeCaminhao(QString& unidade);
void PBuscaParamEntrega(const QString& coluna, QString& valor);
