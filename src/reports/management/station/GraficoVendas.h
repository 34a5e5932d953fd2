#pragma once

#include "core/ui/FrmBasico.h"
#include "reports/management/station/RegrasGraficoVendas.h"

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
    void MostraResultado(bool mostra);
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
