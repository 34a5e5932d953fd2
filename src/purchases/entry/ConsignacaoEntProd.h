#pragma once

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>

class TConexao;

// A lot chosen for a consignment return or invoicing item (the in-memory
// MvLotesTmp): written to MVLOTES with the item, DoctoOrig naming the
// consignment the lot comes from.
struct TMvLoteTmp {
    QString CodEmpresa, TipoMov = QStringLiteral("01"), Documento, CodProd, CodLote, DoctoOrig, CodFornec;
    double Quantidade = 0;
    QDate DtFabricacao, DtValidade;
};

// A lot the agent still holds on consignment: one line of the lot dialog.
struct TLoteConsignado {
    QString CodLote, Documento;
    QDate DtFabricacao, DtValidade;
    double Saldo = 0;
};

// Consigned goods moved by a purchase entry: a consignment entry (the
// supplier's goods held on consignment), a consignment return (a customer
// gives back goods it had on consignment) and the invoicing of consigned
// goods. Writes CONSIGNACAO/MVCONSIGNACAO and the consignment columns of
// COMPPROD inside the caller's transaction; every failure raises Exception.
class TConsignacaoEntProd
{
public:
    enum class TTipo { Nenhum, Entrada, Devolucao, Faturamento };

    explicit TConsignacaoEntProd(TConexao* conexao);

    // The kind the operation moves (CDOPERC ENTCONSIG / DEVCONSIG / FATMERCCONSIG).
    TTipo FTipoOperacao(const QString& codOper) const;
    // Whether the operation moves stock (ATUALEST "S").
    bool FAtualizaEstoque(const QString& codOper) const;

    // The document being entered and its agents.
    struct TDocumento {
        QString CodEmpresa;
        QString CodFornec;
        QString CodCliente; // customer linked to the supplier (returns)
        QString NumeroNf;
        QDate Data;
        // Order of the origin sale invoice of a return: only its consignments count.
        QString DocumentoOrigem;
        // Lot-controlled product: a return or invoicing takes from the
        // consignments its MVLOTES rows name (ConsignacaoLotesEntProd.cpp).
        bool PorLotes = false;
    };

    // Balance of one consignment: movements "01" and "05" less the others.
    double FSaldoConsignacao(int idConsignacao) const;
    // Under a return or an invoicing: true and the balance the agent holds
    // of the product and grade (in the branch when given); false otherwise.
    bool FVerificaConsignacao(TTipo tipo, const TDocumento& doc, const QString& codEmpresa, const QString& codProd,
                              const QString& codGrade, double& saldo) const;
    // The message of a quantity above that balance (empty when it fits).
    static QString FMensagemSaldo(TTipo tipo, double saldo);

    // The item written (quantity in the stock unit); a consignment entry
    // splits its consignment and movement over the item's lots (code, quantity).
    void PGravaItem(TTipo tipo, const TDocumento& doc, const QString& codProd, const QString& codGrade, double quantidade,
                    const QList<QPair<QString, double>>& lotes = {});
    // Whether the item of a consignment entry may be undone (its consignment
    // still holds the whole quantity).
    bool FEntradaSemBaixas(const TDocumento& doc, const QString& codProd, const QString& codGrade,
                           double quantidade) const;
    // The item undone; raises when a consignment entry was already taken from.
    void PEstornaItem(TTipo tipo, const TDocumento& doc, const QString& codProd, const QString& codGrade,
                      double quantidade);

    static QString MensagemEntradaComBaixas();

    // ---- Lots (ConsignacaoLotesEntProd.cpp)
    // Balance of a lot within a consignment.
    double FSaldoLoteConsignacao(int idConsignacao, const QString& codLote) const;
    // The consignments of the agent of a return or invoicing (false when
    // none) and, in lines, the lots they still hold of the product.
    bool FLotesEmConsignacao(TTipo tipo, const TDocumento& doc, const QString& codProd, const QString& codGrade,
                             QList<TLoteConsignado>& lotes) const;
    // The item's MVLOTES rows rewritten: only the chosen lots of this product.
    void PGravaMvLotes(const TDocumento& doc, const QString& codProd, const QList<TMvLoteTmp>& lotes);

private:
    // The agent's consignments of the product and grade, oldest first (with
    // their documents); a return keeps to its origin document when it has one.
    QList<QPair<int, QString>> FConsignacoesDoAgente(TTipo tipo, const TDocumento& doc, const QString& codProd,
                                                     const QString& codGrade) const;
    int FProximoId(const char* gerador) const;
    void PAjustaCompProd(const TDocumento& doc, const QString& codProd, const QString& codGrade, const char* coluna,
                         double variacao);
    int FGravaMvConsignacao(int idConsignacao, const char* tipoMov, const TDocumento& doc, double quantidade);
    void PAtualizaSituacao(int idConsignacao);
    int FConsignacaoDaEntrada(const TDocumento& doc, const QString& codProd, const QString& codGrade) const;
    // A return or invoicing taken from the consignments the item's lots name.
    void PGravaItemPorLotes(TTipo tipo, const TDocumento& doc, const QString& codProd, const QString& codGrade);

    TConexao* m_conexao;
};
