#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class TConexao;

// One product line of an entered invoice, summed by its typed values.
struct TLinhaItensEntProd {
    QString CodProd, Referencia, Descricao, TipoFisc;
    double PrecoNf = 0, BaseIcm = 0, DescVlr = 0, AliqIpi = 0, AliqIcm = 0, LucroSubstrib = 0, DescPerc = 0,
           Quantidade = 0;
};

// One item of the sale invoice a return gives back.
struct TItemDocOrigemEntProd {
    QString CodProd, Descricao;
    double Quantidade = 0, PrecoUnit = 0;
};

// Reads of the item lists of the purchase entry.
class TConsultasItensEntProd
{
public:
    explicit TConsultasItensEntProd(TConexao* conexao) : m_conexao(conexao) {}

    // A decimals setting of PARAFAT (the column named by the caller, never typed).
    int Casas(const QString& coluna) const;
    // PARANF.CONSIDERADESCONTOIPI is "S".
    bool ConsideraDescontoIpi() const;
    // The invoice's items in the order given (one of the caller's fixed columns).
    QList<TLinhaItensEntProd> Itens(const QString& codEmpresa, const QString& codFornec, const QString& numeroNf,
                                    const QString& ordem) const;
    QList<TItemDocOrigemEntProd> ItensDocOrigem(const QString& codEmpresa, const QString& numNf) const;

    // The grid's cells of each item: code, reference, description,
    // quantity, unit price, total, discount, IPI rate, IPI (as the entry
    // screen gives it), ICMS rate and base, fiscal type and ST margin.
    QList<QStringList> CelulasItens(const QString& codEmpresa, const QString& codFornec, const QString& numeroNf,
                                    const QString& ordem) const;
    // The cells of the origin document's items: code, description, quantity
    // and unit price, rounded to the settings' decimals and shown with two.
    QList<QStringList> CelulasDocOrigem(const QString& codEmpresa, const QString& numNf) const;

private:
    TConexao* m_conexao;
};
