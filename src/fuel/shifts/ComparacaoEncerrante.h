#pragma once

#include "fuel/shifts/DadosEncerrante.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class TConexao;

// What the coupons of a closed shift say against its stored closing: the
// rows of the nozzle and product grids of either side and, per payment
// form, the sales, the closing and their difference, as the comparison
// screen shows them.
struct TComparacaoEncerrante {
    // One payment form: the object names of its three fields and their texts.
    struct TLinhaCaixa {
        QString CampoVenda, CampoEnc, CampoDif;
        QString Venda, Enc, Dif;
    };
    QString Aviso; // told before the rows (the branch has no nozzles)
    QList<QStringList> VendaBicos, EncBicos, VendaProdutos, EncProdutos;
    QList<TLinhaCaixa> Caixa;
};

// The progress of the reading: the count of steps, then each step done.
struct TPassosComparacao {
    std::function<void(int)> Maximo;
    std::function<void(int)> Valor;
};

class TComparaEncerrante
{
public:
    TComparaEncerrante(TConexao* conexao, const TDadosEncerrante& fechamento)
        : m_conexao(conexao), m_fechamento(fechamento)
    {
    }
    TComparacaoEncerrante Compara(const TPassosComparacao& passos = {}) const;

private:
    void Vendas(TComparacaoEncerrante& r, const TPassosComparacao& passos, int& passo) const;
    void Encerrante(TComparacaoEncerrante& r, const TPassosComparacao& passos, int& passo) const;
    void Caixa(TComparacaoEncerrante& r) const;
    TConexao* m_conexao;
    const TDadosEncerrante& m_fechamento;
};
