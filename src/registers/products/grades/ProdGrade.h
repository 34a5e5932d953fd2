#pragma once

#include <QString>
#include <memory>
#include <vector>

class QObject;

// One product x grade row (PRODGRADE).
class TProdGrade
{
public:
    QString CodProd;
    QString CodGrade;
    QString CodBarra;
    double PrecoGrade = 0;
    QString CodGradeBaixar;

    // Description of one grade of one product: "GRADE PADRÃO" for grade
    // "0000" or a product without grades, empty when the product does not
    // have the grade.
    static QString FDescricaoGrade(QObject* conexao, const QString& codProd, const QString& codGrade);
    // Description of a grade code for a grade kind (3 = composite).
    static QString FDescricaoCodigoGrade(QObject* conexao, const QString& codGrade, int tipoGrade);
};

// The grades of a product, owned by the list; every statement runs on the
// connection given at creation.
class TColProdGrade
{
public:
    explicit TColProdGrade(QObject* conexao);
    ~TColProdGrade();

    int Count() const { return int(m_itens.size()); }
    TProdGrade& Items(int i) { return *m_itens.at(size_t(i)); }
    const TProdGrade& Items(int i) const { return *m_itens.at(size_t(i)); }

    void PAdiciona(std::unique_ptr<TProdGrade> item);
    TProdGrade& PAdiciona();
    void PLimpa();
    // Appends the product's rows; with soComBaixar only those with a grade
    // to lower.
    void PCarrega(const QString& codProd, bool soComBaixar);
    void PAtribuiCodProd(const QString& codProd);
    // Run inside the caller's transaction.
    void PGravaGradeBaixar(const TProdGrade& item);
    void PGravaGradesBaixar();

private:
    QObject* m_conexao;
    std::vector<std::unique_ptr<TProdGrade>> m_itens;
};
