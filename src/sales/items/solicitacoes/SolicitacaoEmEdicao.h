#pragma once

// A request for unavailable products while it is edited: the items typed,
// held until Ok, the rules on them, the header made ready to be written,
// the save and the deletion (each in one transaction), and the option
// buttons the access level opens.

#include "sales/items/solicitacoes/SolProdNaoDisp.h"

#include <QString>
#include <QStringList>
#include <QVector>

class TConexao;

// An item as the grid shows it.
struct TItemSolicitacaoTela {
    TClassItensSolicitacao item;
    QString grade; // grade description as chosen (empty for loaded items)
};

class TSolicitacaoEmEdicao
{
public:
    QVector<TItemSolicitacaoTela> Itens;

    // The grid's texts of an item: code, description, grade, quantity, price.
    static QStringList FColunas(const TItemSolicitacaoTela& i);
    // The product with that grade is among the items already.
    bool FJaSolicitado(const QString& codProd, const QString& codGrade) const;
    // An item typed: it replaces the row when altering one, else it is added.
    void Guarda(const TItemSolicitacaoTela& item, bool alteracao, int linha);
    // Removes the row (an out-of-range row: the nearest one).
    void Remove(int linha);

    // Writes the header and its items, a new request with the next number
    // and the status "I" (altering: the stored items are replaced); the
    // error's text, or empty.
    QString FGrava(TConexao* conexao, TClassSolProdNaoDispDAO& dao, TClassSolicitacaoProduto& s, bool inclusao) const;
    // Deletes the request and its items; the error's text, or empty.
    static QString FExclui(TConexao* conexao, TClassSolProdNaoDispDAO& dao, int numero, const QString& codEmpresa);
};

// The option buttons open at rest by the access level ("1" consults only,
// "2" also includes and alters, "3" also deletes; any other: none).
struct TBotoesSolicitacao {
    bool Ativos = false;
    bool Inclusao = false, Alteracao = false, Exclusao = false;
    bool FocoNaConsulta = false;
};
TBotoesSolicitacao FBotoesSolicitacao(const QString& nivel);
