#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

#include "printing/PrintFast.h"

class QPrinter;

// The page report: the report's text laid out on A4 pages of a Qt printer,
// one block of "lines per page" lines on each page, in a fixed-pitch font.
class TRPFQReport
{
public:
    TRPFQReport();

    QString Texto;
    int LinhasPorPagina = 60;
    int CaracteresPorLinha = 80;
    int TamanhoFonte = 0; // points; 0 = fit the page
    bool Paisagem = false;
    QFont Fonte;

    // Sets the page (A4, margins) and orientation of the printer.
    void PreparaImpressora(QPrinter& impressora) const;
    // Fits the font size when it is 0 (and remembers it); draws every page.
    // False when the printer could not be started.
    bool Imprime(QPrinter& impressora);
    // Pages of the last layout.
    int Paginas() const { return m_paginas; }
    // Font size fitted for the printer's page (does not draw).
    int AjustaFonte(QPrinter& impressora);

private:
    QStringList Blocos() const;
    int m_paginas = 0;
};

// The Qt printer as a page sink: the report's text laid out by the page
// report and printed at once, on the system's printer or, when a file is
// named, into that PDF file. No dialog is shown.
class TSaidaImpressoraQt : public TPaginasSaida
{
public:
    explicit TSaidaImpressoraQt(const QString& arquivoPdf = QString()) : m_pdf(arquivoPdf) {}
    bool RecebeTexto() const override { return true; }
    void AdicionaLinha(const QString& linha) override { m_linhas.append(linha); }
    void LimpaTexto() override { m_linhas.clear(); }
    bool Entrega(TPrintFast& relatorio, const QString& spool) override;
    QStringList Linhas() const { return m_linhas; }

private:
    QString m_pdf;
    QStringList m_linhas;
};
