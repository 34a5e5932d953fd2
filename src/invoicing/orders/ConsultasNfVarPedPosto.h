#pragma once

// The reads of "Nf de Vários Pedidos" and the rules of its order list: the
// total of the marked orders, the order found by its value, the text of the
// marked orders for the observation and the check of the specific due date.
#include "invoicing/orders/FaturaVariosPedidos.h"

#include <QList>
#include <QString>

class TConexao;

class TConsultasNfVarPedPosto
{
public:
    explicit TConsultasNfVarPedPosto(TConexao* conexao) : m_conexao(conexao) {}

    // The branch's next NF number, zero-filled to 8; empty when the branch
    // has no row in NUMERNF.
    QString NumeroNF(const QString& codEmpresa) const;
    QString NomeCliente(const QString& codCliente) const;
    bool PrazoExiste(const QString& codPrazo) const;
    bool TransportadoraExiste(const QString& codTranspt) const;
    // The default texts of the NF (PARAFAT).
    QString ObservacaoNF() const;
    QString DadosAdicNF() const;
    // "Tamanho Obs" of the NF layout; empty when not laid out.
    QString TamanhoObs() const;

private:
    TConexao* m_conexao;
};

// The order list of the screen, without the screen.
class TListaPedidosNf
{
public:
    static bool AlgumMarcado(const QList<TPedidoFatura>& pedidos);
    static double TotalMarcado(const QList<TPedidoFatura>& pedidos);
    // The first order worth the value (to the cent); -1 when none.
    static int PedidoDoValor(const QList<TPedidoFatura>& pedidos, double valor);
    // "Pedidos: " and the marked orders' codes, a tenth of the observation's
    // width per line (4 when not laid out); empty when none is marked.
    static QString TextoPedidos(const QList<TPedidoFatura>& pedidos, const QString& tamanhoObs);
    // A value typed with thousands dots and a decimal comma; false when it
    // is not a number.
    static bool ValorDigitado(const QString& texto, double& valor);
    // The specific due date against the issue date: empty when accepted
    // (or not given), else the message.
    static QString VerificaVencimento(const QString& vencimento, const QString& emissao);
    static QDate Data(const QString& texto);
    // The grid's rows: the mark, type, code, date and value of each order.
    static QList<QStringList> Linhas(const QList<TPedidoFatura>& pedidos);
};
