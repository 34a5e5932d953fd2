#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class TConexao;
class TQueryBdeDbExpress;

// Workstation lists of PARAPOSTO ("CX1;PCX1;" and "CX1:00000001;"): the
// entries split on ";" and compared by whole name.
bool FEstacaoNaLista(const QString& lista, const QString& estacao);
// The list without this workstation's entries, and with name + sufixo + ";"
// at the end when incluir.
QString FAtualizaListaEstacoes(const QString& lista, const QString& estacao, bool incluir, const QString& sufixo = {});
// The value after "name:" of this workstation's entry.
QString FValorDaEstacao(const QString& lista, const QString& estacao);

// The closing's items released to users other than ADMIN
// (LISTAENCERRANTE): "&<index>#" per item, in index order.
QString FListaItensLiberados(const QList<int>& itens);
bool FItemLiberado(const QString& lista, int item);
// The choices of the radio groups as stored: the attendants' supply on the
// closing (S, N, I) and the customer credit limit (N, S, P); out-of-range
// indexes count as the nearest one, unknown codes as the last (supply) or
// the first (limit).
QString FCodigoSupEncerrante(int indice);
int FIndiceSupEncerrante(const QString& codigo);
QString FCodigoLimiteCliente(int indice);
int FIndiceLimiteCliente(const QString& codigo);
// A nozzle's price with the fiscal front-end's price mask; three decimals
// without one.
QString FTextoPrecoBico(double preco, const QString& mascara);

// One column of the station's PARAPOSTO row, trimmed (empty without the
// row). The column name comes from the caller's own code, never typed.
QString FParametroPosto(TConexao* conexao, const QString& coluna);

// The station's settings: the single PARAPOSTO row, the customer
// credit-limit setting of PARAFAT and the reads of their screen. Values are
// always bound; column names come from the screen's fixed lists.
class TParametrosPosto
{
public:
    explicit TParametrosPosto(TConexao* conexao) : m_conexao(conexao) {}

    // The PARAPOSTO row (empty when the table has none).
    void AbreParametros(TQueryBdeDbExpress& q) const;
    // Cash accounts by description: code and description.
    QList<QPair<QString, QString>> ContasCaixa() const;
    // The inventory causes, when this base has their register (false: none).
    bool AbreCausas(TQueryBdeDbExpress& q) const;
    bool CausaExiste(const QString& codCausa) const;
    QString ChecaLimiteCliente() const;
    // Every nozzle with its price.
    void AbreBicos(TQueryBdeDbExpress& q) const;
    // The texts of every nozzle's row: code, description, controller and
    // the price with the price mask.
    QList<QStringList> LinhasBicos(const QString& mascaraPreco) const;
    bool ContaCaixaExiste(const QString& conta) const;
    bool ClienteExiste(const QString& codCliente) const;
    QString NomeCliente(const QString& codCliente) const;
    QString ToleranciaTurnoProg() const;

    // Saves the row and the credit-limit setting in one transaction. The
    // workstation lists are read inside it (another workstation may have
    // saved meanwhile): this workstation's entry in the concentrator list
    // goes in or out, and its customer entry takes `associado`.
    void Grava(QVariantMap valores, const QString& estacao, bool comConcentrador, const QString& associado,
               const QString& limiteCliente) const;

private:
    TConexao* m_conexao;
};
