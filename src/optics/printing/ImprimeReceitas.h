#pragma once

#include "optics/records/Receitas.h"

#include <QStringList>
#include <memory>

class QObject;
class TDataSet;
class TMemTable;
class TPrintFast;
class TCanvasRelatorio;

// The prints of prescriptions, without widgets.
class TdmImprimeReceitas
{
public:
    explicit TdmImprimeReceitas(QObject* conexao);
    ~TdmImprimeReceitas();

    // The prescriptions of lista whose rows are marked ("M") in the grid
    // table (CodReceita, CodEmpresa), in the table's order; the whole list
    // when none is marked or there is no table.
    static TColReceitas FReceitasMarcadas(const TColReceitas& lista, TDataSet* grade);

    // A measure in its 6 characters: "###,##00.00" (the axis "###000"),
    // blanks on the left; 99999 gives 6 blanks.
    static QString FMedidaTexto(double valor, bool eixo);

    // The lines of one prescription in the text print, each as (text, column) pieces.
    struct TPeca {
        QString texto;
        int coluna = 0;
    };
    using TLinha = QList<TPeca>;
    QList<TLinha> FLinhasReceita(const TReceita& receita);

    // "Parcial" text print under the report key "dmReceit"; with inteiro the
    // print-destination dialog is asked and the report started and finished here.
    void PImprimeReceitasTexto(const TColReceitas& lista, bool inteiro = true);

    static constexpr int LarguraPagina = 120;

    // "Parcial" page report (Letter, inches): to the PDF file when one is
    // given, else to the preview, from which the user prints or saves.
    void PImprimeReceitasGrafico(const TColReceitas& lista, const QString& arquivoPdf = QString());
    // Draws the prescriptions on the canvas (two per page).
    void DesenhaReceitas(TCanvasRelatorio& canvas, const TColReceitas& lista);
    // One prescription band (3.84 in high) from the top y.
    void DesenhaReceita(TCanvasRelatorio& canvas, const TReceita& receita, double y);
    // "Total" page report (A4): each order on a page of its own.
    void PImprimeVendaGrafico(const QString& codPedido, const TColReceitas& lista, const QString& codCliente,
                              const QString& codEmpresa, const QString& tipoPedido, const QString& arquivoPdf = QString());

    // The payments of an order, ordered by instalment number (kbmParcelas).
    void PCarregaParcelas(const QString& codPedido, const QString& tipoPedido, const QString& codEmpresa);
    TMemTable* kbmParcelas() const { return m_parcelas.get(); }
    // What the order's receivables and cash paid (each part 0 when absent).
    double FValorPago(const QString& codPedido, const QString& tipoPedido, const QString& codEmpresa) const;
    // The lines of the payments block.
    QStringList FLinhasPagamentos() const;
    // "Total" text print of the order(s) under the report key "ReceitaTotal".
    void PImprimeVendaTexto(const QString& codPedido, const TColReceitas& lista, const QString& codCliente,
                            const QString& codEmpresa, const QString& tipoPedido);

private:
    void ImprimeLinhas(TPrintFast& pf, const QList<TLinha>& linhas);
    void ImprimePedido(TPrintFast& pf, const QString& codPedido, const QString& tipoPedido, const QString& codEmpresa,
                       const QString& codCliente, const TColReceitas* receitas);
    std::unique_ptr<TMemTable> m_parcelas;
    QString Valor(const QString& campo, const QString& tabela, const QString& chave, const QString& valor) const;
    QObject* m_conexao;
};
