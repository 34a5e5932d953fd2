/*
 * Holds the typed cost-centre split in an in-memory table, one row per document, centre and
 * account. Single lines are found by a six-field Locate; a document's lines are found by scanning
 * all rows on the four document fields. Inclui appends a row, Altera edits the row found under its
 * old centre and account, and Exclui deletes the row if it is found. All three write through
 * Grava, which sets every field and posts, so a row must already be in append or edit mode before
 * Grava is called.
 */
#include "purchases/dialogs/LancamentosRateio.h"

#include "core/FuncoesNumero.h"
#include "core/db/MemTable.h"

// The table is opened in the constructor, so an instance can be used as soon as it exists.
TLancamentosRateio::TLancamentosRateio() : m_tabela(std::make_unique<TMemTable>())
{
    m_tabela->AddField(QStringLiteral("CodEmpresa"), TFieldType::String, 2);
    m_tabela->AddField(QStringLiteral("Documento"), TFieldType::String, 15);
    m_tabela->AddField(QStringLiteral("TipoDocto"), TFieldType::String, 2);
    m_tabela->AddField(QStringLiteral("CodAgente"), TFieldType::String, 10);
    m_tabela->AddField(QStringLiteral("TipoOrigem"), TFieldType::String, 1);
    m_tabela->AddField(QStringLiteral("CentroCusto"), TFieldType::String, 7);
    m_tabela->AddField(QStringLiteral("ContaCx"), TFieldType::String, 7);
    m_tabela->AddField(QStringLiteral("Valor"), TFieldType::Float);
    m_tabela->Open();
}

TLancamentosRateio::~TLancamentosRateio() = default;

void TLancamentosRateio::Limpa() { m_tabela->EmptyTable(); }

// TipoOrigem is not part of the key, so rows that differ only in it match the same lookup. Altera,
// Exclui and Valor then act on the current record.
bool TLancamentosRateio::Localiza(const TDocumentoRateio& d, const QString& centro, const QString& conta) const
{
    return m_tabela->Locate(QStringLiteral("CodEmpresa;Documento;TipoDocto;CodAgente;CentroCusto;ContaCx"),
                            {d.CodEmpresa, d.Documento, d.TipoDocto, d.CodAgente, centro, conta});
}

// Must follow Append or Edit; Post ends that mode.
void TLancamentosRateio::Grava(const TDocumentoRateio& d, const QString& centro, const QString& conta, double valor)
{
    m_tabela->FieldByName(QStringLiteral("CodEmpresa")).SetAsString(d.CodEmpresa);
    m_tabela->FieldByName(QStringLiteral("Documento")).SetAsString(d.Documento);
    m_tabela->FieldByName(QStringLiteral("TipoDocto")).SetAsString(d.TipoDocto);
    m_tabela->FieldByName(QStringLiteral("CodAgente")).SetAsString(d.CodAgente);
    m_tabela->FieldByName(QStringLiteral("TipoOrigem")).SetAsString(d.TipoOrigem);
    m_tabela->FieldByName(QStringLiteral("CentroCusto")).SetAsString(centro);
    m_tabela->FieldByName(QStringLiteral("ContaCx")).SetAsString(conta);
    m_tabela->FieldByName(QStringLiteral("Valor")).SetAsFloat(valor);
    m_tabela->Post();
}

// Inclui does not check for an existing line with the same centre and account.
void TLancamentosRateio::Inclui(const TDocumentoRateio& d, const QString& centro, const QString& conta, double valor)
{
    m_tabela->Append();
    Grava(d, centro, conta, valor);
}

bool TLancamentosRateio::Altera(const TDocumentoRateio& d, const QString& centroAntes, const QString& contaAntes,
                                const QString& centro, const QString& conta, double valor)
{
    if (!Localiza(d, centroAntes, contaAntes))
        return false;
    m_tabela->Edit();
    Grava(d, centro, conta, valor);
    return true;
}

void TLancamentosRateio::Exclui(const TDocumentoRateio& d, const QString& centro, const QString& conta)
{
    if (Localiza(d, centro, conta))
        m_tabela->Delete();
}

std::optional<double> TLancamentosRateio::Valor(const TDocumentoRateio& d, const QString& centro,
                                                const QString& conta) const
{
    if (!Localiza(d, centro, conta))
        return std::nullopt;
    return m_tabela->FieldByName(QStringLiteral("Valor")).AsFloat();
}

// Scans every row and compares the four document fields exactly. The scan leaves the table's
// cursor at its end.
QList<TLancamentosRateio::TLinha> TLancamentosRateio::Linhas(const TDocumentoRateio& d) const
{
    QList<TLinha> linhas;
    for (m_tabela->First(); !m_tabela->Eof(); m_tabela->Next())
        if (m_tabela->FieldByName(QStringLiteral("CodEmpresa")).AsString() == d.CodEmpresa &&
            m_tabela->FieldByName(QStringLiteral("Documento")).AsString() == d.Documento &&
            m_tabela->FieldByName(QStringLiteral("TipoDocto")).AsString() == d.TipoDocto &&
            m_tabela->FieldByName(QStringLiteral("CodAgente")).AsString() == d.CodAgente)
            linhas.append({m_tabela->FieldByName(QStringLiteral("CentroCusto")).AsString(),
                           m_tabela->FieldByName(QStringLiteral("ContaCx")).AsString(),
                           m_tabela->FieldByName(QStringLiteral("Valor")).AsFloat()});
    return linhas;
}

// A document with no lines totals zero.
double TLancamentosRateio::Total(const TDocumentoRateio& d) const
{
    double total = 0;
    for (const TLinha& l : Linhas(d))
        total += l.Valor;
    return total;
}

// Static and independent of the table, so callers can compare any pair of values.
bool TLancamentosRateio::Fecha(double valorDocumento, double rateado)
{
    return ArredondaCasas(2, valorDocumento) == ArredondaCasas(2, rateado);
}
