#pragma once

#include <QString>
#include <QStringList>
#include <QTime>

// The program-wide login context: set at start-up and at sign-on, read
// everywhere. One instance, reached through LoginContext().
struct TLoginContext {
    QString Sistema = QStringLiteral("ZUZ"); // system code, never changed
    QString Usuario;                          // CADUSUA.Usuario of the signed-on user
    QString CodEmpresa;                       // current branch, 2 digits
    QString NomeFilial;                       // FILIAIS.NomeEmpresa of the branch
    QString EstadoFilial;                     // FILIAIS.Estado of the branch
    QString NomeEmpresa;                      // EMPRESA.Empresa (empty without a row)
    QString NomeSistema;                      // "Sistema de ..." third header line of listings
    QString DataMovimento;                    // movement date, "dd/mm/yyyy"
    int AnoBase = 50;                         // two-digit-year pivot (PARACAD.AnoBase)
    bool UsarInteg = false;                   // PARACAD.UsarInteg = "S"
    bool UsarLog = false;                     // PARACAD.UsarLog = "S"
    QString MascaraCtb;                       // accounting mask (at most 20 characters)
    bool ContasPorFilial = false;             // PARACTB.ContasPorFilial = "S" at sign-on
    QString GrupoCombustivel;                 // PARAMECF.GRUPOCOMBUSTIVEL; empty: none
    int TipoArredondamento = 0;               // PARAPOSTO.TipoArredondamento (0, 1, 2)
    QTime ToleranciaTurnoProg = QTime(0, 0);  // PARAPOSTO.ToleranciaTurnoProg
    QString MascaraPreco;                     // price mask of nozzle prices (fiscal front-end's DIVERSOS/MascPreco)
    // Lines of the page margins set by ConfiguraPrintFast for the report generator.
    int LinhasMargemSuperior = 0;
    int LinhasMargemInferior = 0;
    // Current shift (set by the shift routines).
    QString CodTurno;
    QString LegendaTurno;
    QString ControleTurno;
    QString ListaControlesTurno;
    QString NumOrdTurno;
    // Last product chosen in the product search.
    QString CodProdPesquisa;
    QString DescricaoProdPesquisa;

    // Movement date as a date (invalid when not set).
    QDate DataMovimentoData() const;
    // Clears everything set at sign-on (user, branch, date, shift).
    void LimpaSessao();
};

TLoginContext& LoginContext();

// Answers of the print-destination dialog, read by the report printer.
struct TOpcoesImpressao {
    QString OpcaoImpressao;       // "C" cancel, "V" preview, "I" (or anything else) print
    QString PaginasImpressao;     // page list typed by the user
    bool TodasPaginasImpressao = true;
    QString ArquivoImpressao;     // file to save to, or to reprint
    bool ReimpressaoArquivo = false;
    QStringList ConfigAvulsa;     // eleven one-time printer settings
};

TOpcoesImpressao& OpcoesImpressao();

// Last key pressed in a form (key-down sets it, key-up clears it) and the
// flag dialogs set while they fill their own controls.
extern int UltimaTecla;
extern bool IgnoraEventos;

// Program-wide list of chosen grade codes (also named GradesSelecionadas).
QStringList& ListaGrades();
inline QStringList& GradesSelecionadas() { return ListaGrades(); }
