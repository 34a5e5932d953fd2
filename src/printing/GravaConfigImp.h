#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class TConexao;
class TQuery;
class TTable;

// The RELATORP query of one report's settings (parameters Sistema,
// OpcaoMenu, ConfigLocal) and the RLPADRAO table, on a connection.
void PreparaQueryRelatorP(TQuery& query, TConexao* conexao);
void PreparaTabelaRlPadrao(TTable& tabela, TConexao* conexao);

// The printer settings of one report as "Configurar Impressão" shows them:
// the printer and the pitch as positions in its lists (-1: not one of them).
struct TConfigRelatorio {
    int Linhas = 0, MargemSuperior = 0, MargemInferior = 0;
    QString Porta; // empty: the Windows default printer
    int Impressora = -1, Compressao = -1;
    bool Negrito = false, Expandido = false, OitoLinhas = false, Windows = false, Paisagem = false;
};

// The reads and writes of one report's printer settings (RELATORP, with
// RLPADRAO's defaults), by the report's key.
class TGravaConfigImp
{
public:
    TGravaConfigImp(TConexao* conexao, const QString& chave) : m_conexao(conexao), m_chave(chave) {}

    // The printers and the pitches, in the order of the dialog's lists.
    static const QStringList& Modelos();
    static const QStringList& Compressoes();

    // The settings stored for this computer (`local` set) or else for every
    // computer; nothing when neither is stored.
    std::optional<TConfigRelatorio> Le(bool& local) const;
    // The report's default settings (the first default when the report has
    // none of its own); nothing when there are no defaults at all.
    std::optional<TConfigRelatorio> Padrao() const;
    // Writes the settings for this computer (`local`) or for every computer,
    // which also drops this computer's own; all or nothing. The error's
    // message, empty when written.
    QString Grava(const TConfigRelatorio& c, bool local) const;
    // The settings kept for the next printing only; the landscape flag
    // only with the Windows printing, as it was read.
    static QStringList Avulsa(const TConfigRelatorio& c, bool paisagemLida);

private:
    TConexao* m_conexao;
    QString m_chave;
};

// The font size and zoom of the Windows preview stored in the report's
// settings row of the keys given (the row made when there is none), in one
// transaction: the error's message, empty when stored.
QString FGravaFonteZoomRelatorio(TConexao* conexao, const QString& sistema, const QString& opcaoMenu,
                                 const QString& configLocal, int tamanhoFonte, int zoom);
