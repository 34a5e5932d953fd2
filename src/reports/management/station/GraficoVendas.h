#pragma once

#include "core/ui/FrmBasico.h"

#include <QDate>
#include <QList>
#include <QTime>

class QChart;
class QChartView;
class QCheckBox;
class QSpinBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;
class TEditData;

// One coupon item as the charts read it, in query order.
struct TVendaGrafico
{
    QString grupo;   // the attendant ("code - name") or the product code
    QString produto; // "code - description"
    QDate data;
    QTime hora;
    double quantidade = 0;
};

// One time slot of the result table.
struct TFaixaGrafico
{
    QString grupo, produto;
    QDate data;
    QTime inicio;
    double quantidade = 0;
    int vendas = 0;
    QTime ultima;
};

// Cuts the sales into slots of the interval: a new row at each change of
// group, product or date (its first slot opening at 00:00:00), and a new slot
// at the first sale later than the slot's start plus the interval.
QList<TFaixaGrafico> FMontaFaixas(const QList<TVendaGrafico>& vendas, const QTime& intervalo);

// The chart's pages: the points (distinct X values of every line, in
// order) cut into pages of a given number of points.
class TPaginasGrafico
{
public:
    // "Nº Pontos" as typed: text that is no number counts as 1; the value is
    // kept between the screen's minimum and 1000.
    static int FLePontos(const QString& texto, int minimo);

    void Define(int totalPontos, int pontosPorPagina);
    void Vai(int pagina); // kept between 1 and the last page
    int Pagina() const { return m_pagina; }
    int Paginas() const;
    int PontosPorPagina() const { return m_porPagina; }
    // The first and last point index on the current page (-1 with no points).
    int Primeiro() const;
    int Ultimo() const;
    bool PodeVoltar() const { return m_pagina > 1; }
    bool PodeAvancar() const { return m_pagina < Paginas(); }

private:
    int m_total = 0;
    int m_porPagina = 1;
    int m_pagina = 1;
};

// The fuel sales chart screens: the filters, the query of the coupon items,
// the slots table and one line per group on the chart.
class TFGraficoVendas : public TFrmBasico
{
    Q_OBJECT
public:
    // porFrentista: one line per attendant; otherwise one line per product.
    TFGraficoVendas(bool porFrentista, QWidget* pai = nullptr);

    QTabWidget* Paginas = nullptr;
    TEditData *DataIni = nullptr, *DataFim = nullptr;
    QLineEdit* Intervalo = nullptr;
    QTableWidget* GradeProdutos = nullptr;
    QListWidget* ListaFrentistas = nullptr;
    QRadioButton *RbQuantidade = nullptr, *RbVendas = nullptr;
    QRadioButton *RbHorario = nullptr, *RbData = nullptr;
    QTableWidget* GradeResultado = nullptr;
    QChartView* Grafico = nullptr;
    QCheckBox* Cb3D = nullptr;
    QSpinBox *Ed3D = nullptr, *EdZoom = nullptr;
    QLineEdit *EdPontos = nullptr, *EdPagina = nullptr;
    QPushButton *BtPrimeira = nullptr, *BtAnterior = nullptr, *BtProxima = nullptr, *BtUltima = nullptr;
    QPushButton *BtImprime = nullptr, *BtSalvar = nullptr;
    QPushButton *BtOk = nullptr, *BtNovaConsulta = nullptr, *BtSair = nullptr;

    QChart* Chart() const;
    const QList<TFaixaGrafico>& Faixas() const { return m_faixas; }

    bool IntervaloExit2();
    bool DataIniExit2();
    bool DataFimExit2();
    void NovaConsulta();

protected:
    bool TrataTecla(QKeyEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    void Ok();
    void Imprime();
    void Salva();
    void ImprimeGrafico(bool preview);
    void ProdutoEnter(int linha);
    void CarregaFrentistas();
    void MontaGrafico();
    // Points per page from "Nº Pontos", then the page shown.
    void AplicaPontos(bool reescreve);
    void MostraPagina(int pagina);
    void AplicaZoom();
    QString IntervaloPadrao() const { return m_porFrentista ? QStringLiteral("00:10") : QStringLiteral("01:00"); }

    bool m_porFrentista;
    bool m_mostrado = false;
    QList<TFaixaGrafico> m_faixas;
    QList<double> m_xs; // distinct X values of the chart's points, in order
    TPaginasGrafico m_paginas;
};

class TFVendFrent : public TFGraficoVendas
{
    Q_OBJECT
public:
    explicit TFVendFrent(QWidget* pai = nullptr) : TFGraficoVendas(true, pai) {}
};

class TFHorPico : public TFGraficoVendas
{
    Q_OBJECT
public:
    explicit TFHorPico(QWidget* pai = nullptr) : TFGraficoVendas(false, pai) {}
};
