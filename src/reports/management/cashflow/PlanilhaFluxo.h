#pragma once

#include "reports/management/cashflow/FluxoCaixaAnalitico.h"

#include <QString>
#include <functional>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

// The analytic cash flow as a spreadsheet: heading rows 1 to 6, the opening
// rows from row 8, then one row per table row (empty when the row is not
// shown), the subtotals, the day totals and the report totals. Amounts are
// numbers, dates are dates.
class TPlanilhaFluxo : public TEscritorFluxo
{
public:
    TPlanilhaFluxo(const TFiltroFluxoAnalitico& filtro, const QString& arquivo);
    ~TPlanilhaFluxo() override;
    bool Aberta() const { return m_folha != nullptr; }
    void Cabecalho(const QString& filial, const QString& sistema);
    void Abertura(const QList<TCarregaFluxoAnalitico::TLinhaAbertura>& linhas);
    void Detalhe(const QDate& data, const QString& nome, const QString& historico, const QString& codEmpresa,
                 const QString& tipoDocto, const QString& codDocto, bool receber, double valor,
                 double saldo) override;
    void Subtotal(const QString& dia, int tipo, double receber, double pagar, double saldo) override;
    void TotalDia(const QString& dia, double receber, double pagar, double saldo) override;
    void TotalGeral(double receber, double pagar) override;
    void FimLinha() override { ++m_linha; }
    void FimGrupo() override { ++m_linha; }
    void FimDia() override { m_linha += 2; }
    void Interrompido();
    // Closes the file; the error text, empty when it was written.
    QString Fecha();

private:
    void Texto(int linha, int coluna, const QString& texto, lxw_format* formato);
    void Valor(int linha, int coluna, double valor, lxw_format* formato);
    bool SemReceber() const { return m_filtro.NaoListarReceber && !m_filtro.PreRecebidos; }

    TFiltroFluxoAnalitico m_filtro;
    lxw_workbook* m_livro = nullptr;
    lxw_worksheet* m_folha = nullptr;
    lxw_format *m_normal = nullptr, *m_titulo = nullptr, *m_totais = nullptr, *m_valor = nullptr,
               *m_valorTotais = nullptr, *m_data = nullptr, *m_dataHora = nullptr;
    int m_linha = 8;
};
