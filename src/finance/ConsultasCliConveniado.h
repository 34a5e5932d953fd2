#pragma once

#include <functional>

#include <QDate>
#include <QList>
#include <QString>
#include "core/entidades/CartaoConvenio.h"
#include "core/entidades/Filial.h"

class TConexao;

// What the agreement customers' report asks: a period (none: every date),
// a range of branches (both or none) and one agreement (empty: every one).
struct TFiltroCliConveniado {
    bool periodo = false;
    QDate inicio, fim;
    QString empresaInicial, empresaFinal;
    QString convenio;
};

// One order paid in part by an agreement.
struct TLinhaCliConveniado {
    QString empresa, cliente, conveniado, matricula, tipoPedido, pedido;
    double valor = 0;
    QDate movimento;
};

class TConsultasCliConveniado
{
public:
    explicit TConsultasCliConveniado(TConexao* conexao) : m_conexao(conexao) {}

    // The branches as the code-and-name lists read them.
    static QString SqlListaFiliais()
    {
        return Entidades::Filial::SqlCodigoMostraOrdemCodEmpresa();
    }
    static QString SqlListaConvenios()
    {
        return Entidades::CartaoConvenio::SqlCodigoMostraOrdemNome();
    }
    bool FilialCadastrada(const QString& codigo) const;
    bool ConvenioCadastrado(const QString& codigo) const;
    // The orders with an agreement value, by date, customer and member.
    QList<TLinhaCliConveniado> Linhas(const TFiltroCliConveniado& filtro) const;

    // The body of "Relatorio de Clientes conveniados", column by column: a
    // line per order (a notice when there is none), then the total.
    using TColunaListagem = std::function<void(const QString& texto, int coluna, bool fimLinha)>;
    static void EscreveListagem(const QList<TLinhaCliConveniado>& linhas, const TColunaListagem& coluna);

private:
    TConexao* m_conexao;
};
