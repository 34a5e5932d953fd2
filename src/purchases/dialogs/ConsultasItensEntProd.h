#pragma once

#include <QList>
#include <QString>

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

private:
    TConexao* m_conexao;
};
