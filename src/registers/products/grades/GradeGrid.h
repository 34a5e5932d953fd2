#pragma once

#include <QList>
#include <QTableWidget>

#include "registers/products/grades/GravaGrades.h"

// A grade grid: "Grade", "Descrição", "Cód. Barra", "Preço", only the bar
// code and the price editable (the price takes digits and one comma). It
// always keeps one data row; an empty grid has one empty row.
class TGradeGrid : public QTableWidget
{
    Q_OBJECT
public:
    explicit TGradeGrid(QWidget* pai = nullptr);

    void Limpa();
    // Fills the last row when its grade is empty, else appends one.
    void AdicionaLinha(const QString& grade, const QString& descricao, const QString& codBarra = QString(),
                       const QString& preco = QString());
    void RemoveLinha(int linha);
    QString Texto(int linha, int coluna) const;
    void DefineTexto(int linha, int coluna, const QString& texto);
    bool ContemGrade(const QString& grade) const;
    // The rows whose trimmed grade is not empty, in grid order.
    QList<TLinhaGrade> Linhas() const;
    QList<int> LinhasComGrade() const;
    // The check of an edited cell: the bar code is trimmed and cut to 20
    // characters, the price follows the price rule; messages as the user
    // sees them.
    void ConfereCelula(int linha, int coluna);

private:
    bool m_conferindo = false;
};
