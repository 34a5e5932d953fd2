/*
 * Imports the official municipality spreadsheet into MUNICIPIOS. TPlanilhaXls wraps FreeXL and
 * turns each cell of the first sheet into trimmed text, with an empty string meaning "outside the
 * sheet" or "no value". TImportaMunicipios checks the header row, then walks rows from 2 until
 * column A is empty. Two-digit codes set the current state, and seven-digit codes insert, replace
 * or rename a municipality. Work is committed in batches, and a user stop or an exception rolls
 * back only the open batch. Progress and status go out through the optional callbacks.
 */
#include "registers/suppliers/ImportaMunicipios.h"

#include "core/Excecoes.h"
#include "core/FuncoesTexto.h"
#include "core/db/Conexao.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/Mensagens.h"

#include <QFile>
#include <QHash>
#include <cmath>
#include <freexl.h>

// ---- TPlanilhaXls ----------------------------------------------------------

TPlanilhaXls::TPlanilhaXls() = default;

TPlanilhaXls::~TPlanilhaXls()
{
    Fecha();
}

void TPlanilhaXls::Abre(const QString& arquivo)
{
    // Reopening first releases any workbook already open.
    Fecha();
    const QByteArray nativo = QFile::encodeName(arquivo);
    const void* handle = nullptr;
    int rc = freexl_open(nativo.constData(), &handle);
    if (rc == FREEXL_OK)
        rc = freexl_select_active_worksheet(handle, 0);
    if (rc == FREEXL_OK)
        rc = freexl_worksheet_dimensions(handle, &m_linhas, &m_colunas);
    // Each FreeXL step runs only if the previous one succeeded. On failure the partial handle is
    // closed and the sizes are zeroed, so the object stays closed and Celula reads empty. m_handle
    // is set only after all three steps succeed.
    if (rc != FREEXL_OK) {
        if (handle)
            freexl_close(handle);
        m_linhas = 0;
        m_colunas = 0;
        throw Exception(QStringLiteral("O arquivo %1 não pôde ser lido como planilha do Excel (código %2).")
                            .arg(arquivo)
                            .arg(rc));
    }
    m_handle = handle;
}

void TPlanilhaXls::Fecha()
{
    if (m_handle)
        freexl_close(m_handle);
    m_handle = nullptr;
    m_linhas = 0;
    m_colunas = 0;
}

QString TPlanilhaXls::Celula(int linha, int coluna) const
{
    // Rows outside 1..m_linhas or columns outside 0..m_colunas-1 read as empty. The import uses
    // that empty text as its end-of-data mark.
    if (!m_handle || linha < 1 || coluna < 0 || unsigned(linha) > m_linhas || coluna >= int(m_colunas))
        return QString();
    FreeXL_CellValue valor;
    if (freexl_get_cell_value(m_handle, unsigned(linha - 1), static_cast<unsigned short>(coluna), &valor) != FREEXL_OK)
        return QString();
    switch (valor.type) {
    case FREEXL_CELL_INT:
        return QString::number(valor.value.int_value);
    case FREEXL_CELL_DOUBLE: {
        const double d = valor.value.double_value;
        // Whole doubles below 1e15 in magnitude print as integers, so 1100015.0 gives "1100015"
        // and keeps the seven-digit length check working. Other values use 15 significant digits,
        // so 0.5 gives "0.5".
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15)
            return QString::number(qint64(d));
        return QString::number(d, 'g', 15).trimmed();
    }
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    // Date and time cells are returned as the text FreeXL supplies for them.
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        return QString::fromUtf8(valor.value.text_value).trimmed();
    default:
        return QString();
    }
}

// ---- TImportaMunicipios ----------------------------------------------------

namespace {

constexpr int ColunaCodigo = 0; // A
constexpr int ColunaNome = 1;   // B
constexpr int ColunaCep = 2;    // C
// A commit is made whenever the row number is a multiple of this value.
constexpr int LinhasPorTransacao = 500;

} // namespace

TImportaMunicipios::TImportaMunicipios(TConexao* conexao)
    : m_conexao(conexao)
{
}

TImportaMunicipios::~TImportaMunicipios() = default;

QString TImportaMunicipios::FSiglaEstado(int codigo)
{
    static const QHash<int, QString> Estados = {
        {11, QStringLiteral("RO")}, {12, QStringLiteral("AC")}, {13, QStringLiteral("AM")}, {14, QStringLiteral("RR")},
        {15, QStringLiteral("PA")}, {16, QStringLiteral("AP")}, {17, QStringLiteral("TO")}, {21, QStringLiteral("MA")},
        {22, QStringLiteral("PI")}, {23, QStringLiteral("CE")}, {24, QStringLiteral("RN")}, {25, QStringLiteral("PB")},
        {26, QStringLiteral("PE")}, {27, QStringLiteral("AL")}, {28, QStringLiteral("SE")}, {29, QStringLiteral("BA")},
        {31, QStringLiteral("MG")}, {32, QStringLiteral("ES")}, {33, QStringLiteral("RJ")}, {35, QStringLiteral("SP")},
        {41, QStringLiteral("PR")}, {42, QStringLiteral("SC")}, {43, QStringLiteral("RS")}, {50, QStringLiteral("MS")},
        {51, QStringLiteral("MT")}, {52, QStringLiteral("GO")}, {53, QStringLiteral("DF")},
    };
    return Estados.value(codigo);
}

void TImportaMunicipios::PStatus(const QString& texto)
{
    if (AoStatus)
        AoStatus(texto);
}

void TImportaMunicipios::PProgresso(int posicao, int maximo)
{
    if (AoProgresso)
        AoProgresso(posicao, maximo);
}

bool TImportaMunicipios::FValidaCabecalho() const
{
    // All three header cells must match exactly, with case included, after Celula's trimming.
    return m_planilha.Celula(1, ColunaCodigo) == QLatin1String("CoMunicipio")
        && m_planilha.Celula(1, ColunaNome) == QLatin1String("NoMunicipio")
        && m_planilha.Celula(1, ColunaCep) == QLatin1String("CoCep");
}

int TImportaMunicipios::FContaLinhas() const
{
    // Returns the first row whose column A is empty, which is one past the last data row. Data in
    // rows 2..5 gives 6, and that becomes the progress maximum.
    int linha = 2;
    while (!m_planilha.Celula(linha, ColunaCodigo).isEmpty())
        ++linha;
    return linha;
}

// One municipality row. The municipality is looked for by name and state:
// found under the same code nothing is written; found under another code
// (the code changed) the old row gives way to the new one. A code already
// stored under another name or state (the municipality was renamed) has
// its row brought up to date rather than failing on the key.
void TImportaMunicipios::PImportaLinha(const QString& codigo, const QString& cidade, const QString& estado)
{
    TQueryBdeDbExpress localiza(m_conexao);
    localiza.SQL().Add(QStringLiteral(" select municipios.codmunicipio, municipios.cidade, municipios.estado from municipios"));
    localiza.SQL().Add(QStringLiteral(" Where municipios.cidade = :pCidade"));
    // Coalesce on both sides lets a municipality stored with no state match an empty state.
    localiza.SQL().Add(QStringLiteral(" And Coalesce(municipios.estado, '') = Coalesce(Cast(:pEstado As VarChar(2)), '')"));
    localiza.SQL().Add(QStringLiteral(" Order by municipios.cidade, municipios.estado, municipios.codmunicipio "));
    localiza.ParamByName(QStringLiteral("pCidade")).SetAsString(cidade);
    localiza.ParamByName(QStringLiteral("pEstado")).SetAsString(estado);
    localiza.Open();
    if (!localiza.IsEmpty()) {
        const QString antigo = localiza.FieldByName(QStringLiteral("codmunicipio")).AsString().trimmed();
        localiza.Close();
        // Same name, state and code means nothing is written and no counter moves.
        if (antigo == codigo)
            return;
        TQueryBdeDbExpress exclui(m_conexao);
        exclui.SQL().Add(QStringLiteral(" delete from municipios where municipios.codmunicipio = :pCodMunicipio"));
        exclui.ParamByName(QStringLiteral("pCodMunicipio")).SetAsString(antigo);
        exclui.ExecSQL();
        ++m_substituidos;
    }
    localiza.Close();

    TQueryBdeDbExpress atualiza(m_conexao);
    atualiza.SQL().Add(QStringLiteral(" Update municipios set municipios.cidade = :pCidade, municipios.estado = :pEstado"));
    atualiza.SQL().Add(QStringLiteral(" where municipios.codmunicipio = :pCodMunicipio"));
    atualiza.ParamByName(QStringLiteral("pCidade")).SetAsString(cidade);
    atualiza.ParamByName(QStringLiteral("pEstado")).SetAsString(estado);
    atualiza.ParamByName(QStringLiteral("pCodMunicipio")).SetAsString(codigo);
    atualiza.ExecSQL();
    if (atualiza.RowsAffected() > 0) {
        ++m_renomeados;
        return;
    }

    TQueryBdeDbExpress insere(m_conexao);
    insere.SQL().Add(QStringLiteral(" Insert Into municipios ( municipios.codmunicipio, municipios.cidade, municipios.estado ) "
                                    "values ( :pCodMunicipio, :pCidade, :pEstado )"));
    insere.ParamByName(QStringLiteral("pCodMunicipio")).SetAsString(codigo);
    insere.ParamByName(QStringLiteral("pCidade")).SetAsString(cidade);
    insere.ParamByName(QStringLiteral("pEstado")).SetAsString(estado);
    insere.ExecSQL();
    ++m_inseridos;
}

bool TImportaMunicipios::PImportaMunicipios(const QString& caminho)
{
    m_inseridos = 0;
    m_substituidos = 0;
    m_renomeados = 0;
    // The path must contain ".xls", as FContemTexto judges it, before any file access.
    if (!FContemTexto(QStringLiteral(".xls"), caminho)) {
        MsgErro(QStringLiteral("O caminho informado não contém um arquivo válido."));
        return false;
    }

    bool concluida = false;
    // linha is declared outside the try block so the catch can report the row that failed. It
    // stays 0 when opening or the header check throws.
    int linha = 0;
    try {
        m_planilha.Abre(caminho);
        if (!FValidaCabecalho()) {
            MsgAviso(QStringLiteral("O cabeçalho do arquivo não coincide com o formato padrão."));
        } else {
            PStatus(QStringLiteral("Aguarde... Iniciando Importação!"));
            const int maximo = FContaLinhas();
            PProgresso(0, maximo);
            // An open transaction is joined rather than restarted.
            if (!m_conexao->InTransaction())
                m_conexao->StartTransaction();
            PStatus(QStringLiteral("Importando Registros ..."));

            QString estado;
            bool interrompida = false;
            for (linha = 2;; ++linha) {
                PProgresso(linha, maximo);
                const QString codigo = m_planilha.Celula(linha, ColunaCodigo);
                if (codigo.isEmpty())
                    break;
                const QString cidade = m_planilha.Celula(linha, ColunaNome).left(30);

                // This commits at rows 500, 1000 and so on. Rows committed here stay in the
                // database even if a later stop or error rolls back.
                if (linha % LinhasPorTransacao == 0) {
                    m_conexao->Commit();
                    m_conexao->StartTransaction();
                }

                // A two-digit code sets the state for the rows that follow it, so "11" gives "RO".
                // An unknown or non-numeric code leaves an empty state.
                if (codigo.size() == 2) {
                    bool ok = false;
                    const int uf = codigo.toInt(&ok);
                    estado = ok ? FSiglaEstado(uf) : QString();
                    continue;
                }
                if (codigo.size() == 7) {
                    PImportaLinha(codigo, cidade, estado);
                    PStatus(codigo + QStringLiteral(" - ") + cidade);
                    continue;
                }
                // Codes of any other length ask the user. Yes skips that row, and No stops the
                // import.
                const bool continua = MsgPergunta(
                    QStringLiteral("Erro na importação do código ") + codigo + QStringLiteral(".") + QStringLiteral("\r")
                    + QStringLiteral("Este registro não será importado porque o padrão São ") + QStringLiteral("\r")
                    + QStringLiteral("7 Dígitos Para O Código Do Município.") + QStringLiteral("\r")
                    + QStringLiteral("Você Deseja Continuar?"));
                // No discards only the batch since the last commit, and the function answers
                // false.
                if (!continua) {
                    if (m_conexao->InTransaction())
                        m_conexao->Rollback();
                    interrompida = true;
                    break;
                }
            }
            if (!interrompida) {
                if (m_conexao->InTransaction())
                    m_conexao->Commit();
                concluida = true;
            }
        }
    } catch (const std::exception& e) {
        // Any exception rolls back the open batch and shows the row number with the exception's
        // message.
        if (m_conexao->InTransaction())
            m_conexao->Rollback();
        const auto* ex = dynamic_cast<const Exception*>(&e);
        const QString motivo = ex ? ex->Message() : QString::fromUtf8(e.what());
        MsgErro(QStringLiteral("Erro na importacao de dados.\r Linha: ") + QString::number(linha) + QStringLiteral("  ")
                + motivo);
    }
    // The workbook is closed and the progress and status are reset on every path that gets past
    // the extension check.
    m_planilha.Fecha();
    PProgresso(0, 0);
    PStatus(QString());
    return concluida;
}
