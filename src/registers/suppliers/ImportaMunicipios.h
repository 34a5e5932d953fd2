#pragma once

#include <QString>
#include <functional>
#include <memory>

class TConexao;

// Reads the first sheet of an .xls workbook (BIFF8) and answers cell texts
// as the spreadsheet shows them: the value as text, trimmed. Numbers are
// written without a decimal part when they have none. Cells outside the
// sheet read empty.
class TPlanilhaXls
{
public:
    TPlanilhaXls();
    ~TPlanilhaXls();
    TPlanilhaXls(const TPlanilhaXls&) = delete;
    TPlanilhaXls& operator=(const TPlanilhaXls&) = delete;

    // Raises Exception when the file cannot be read as a workbook.
    void Abre(const QString& arquivo);
    void Fecha();
    bool Aberta() const { return m_handle != nullptr; }

    // linha counts from 1, coluna from 0 ("A2" is (2, 0)).
    QString Celula(int linha, int coluna) const;

private:
    const void* m_handle = nullptr;
    unsigned int m_linhas = 0;
    unsigned short m_colunas = 0;
};

// Fills MUNICIPIOS from the official municipality spreadsheet: column A
// "CoMunicipio" (two digits on a state row, seven on a municipality row),
// column B "NoMunicipio". The import runs on the main database connection
// and commits every 500 rows. Messages go through Mensagens.h.
class TImportaMunicipios
{
public:
    explicit TImportaMunicipios(TConexao* conexao);
    ~TImportaMunicipios();

    // Status line and progress bar of the screen; both optional. The status
    // changes for every row, so the screen can repaint as the import goes.
    std::function<void(const QString& status)> AoStatus;
    std::function<void(int posicao, int maximo)> AoProgresso;

    // Imports the file; true when the import ran to its end. Every failure
    // has already been shown to the user when it answers false.
    bool PImportaMunicipios(const QString& caminho);

    // Municipality rows the last import inserted, replaced (code changed)
    // and renamed (name or state changed); rolled-back rows included.
    int Inseridos() const { return m_inseridos; }
    int Substituidos() const { return m_substituidos; }
    int Renomeados() const { return m_renomeados; }

    // State abbreviation of an IBGE state code (11 "RO" ... 53 "DF"); empty
    // for any other code.
    static QString FSiglaEstado(int codigo);

private:
    bool FValidaCabecalho() const;
    int FContaLinhas() const;
    void PImportaLinha(const QString& codigo, const QString& cidade, const QString& estado);
    void PStatus(const QString& texto);
    void PProgresso(int posicao, int maximo);

    TConexao* m_conexao;
    TPlanilhaXls m_planilha;
    int m_inseridos = 0;
    int m_substituidos = 0;
    int m_renomeados = 0;
};
