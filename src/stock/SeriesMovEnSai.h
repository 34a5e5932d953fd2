#pragma once

#include "core/db/MemTable.h"

#include <QDate>
#include <QString>
#include <QStringList>

class TConexao;

// The movement whose serial numbers are typed: branch, kind letter ("E",
// "S", "C"), document and date.
struct TContextoSerie {
    QString CodEmpresa;
    QString TipoMov;
    QString Documento;
    QDate Data;
};

// Serial numbers of the manual stock movement on screen: the in-memory list
// of every item's numbers (cdsProdSer, one row per product and number), the
// sold numbers the user agreed to take in again, and the checks of one typed
// number against CONTSER. Holds no widgets: the screen hands it the rows of
// its serial grid.
class TSeriesMovEnSai
{
public:
    explicit TSeriesMovEnSai(TConexao* conexao);

    TMemTable cdsProdSer;      // CodProd, NumSerie
    QStringList AceitosVendidos; // "product;number" of sold numbers taken in again

    // Empties the list and the accepted sold numbers.
    void Limpa();
    // Numbers of a product in the list, in the order typed.
    QStringList Numeros(const QString& codProd);
    int Quantidade(const QString& codProd) { return Numeros(codProd).size(); }
    bool Contem(const QString& codProd, const QString& numero);
    bool ContemEmAlgumProduto(const QString& numero);
    // PAtualizaSeries: the product's rows become the numbers given (rows no
    // longer given go, new ones are appended).
    void Atualiza(const QString& codProd, const QStringList& numeros);
    // PLimpaSeries mode 1: the product's rows ("*": every row) go.
    void Remove(const QString& codProd);
    // PCarregaSeries: appends the CONTSER numbers of a stored item.
    void Carrega(const TContextoSerie& ctx, const QString& codProd);
    // Every (product, number) of the list.
    QList<QPair<QString, QString>> Todos();

    // FValidaSerie: checks one trimmed number typed for the product, given
    // the other filled rows of the serial grid. A refusal shows its message
    // and answers false.
    bool Valida(const TContextoSerie& ctx, const QString& codProd, const QString& numero,
                const QStringList& outrasLinhas);
    // FSerieBloqueada: the number is blocked or reserved (message shown).
    bool Bloqueada(const QString& codProd, const QString& numero);
    // PARAFAT.TAMANHOSERIAL (0: no limit).
    int TamanhoMaximo();

private:
    // Sold-number rule: accepted at once when already accepted, else asked.
    bool AceitaVendido(const QString& codProd, const QString& numero, const QString& documento);

    TConexao* m_conexao;
};

// Ledger type code of the serial rows of a kind letter ("05", "54", "13").
QString FTipoSerieEnSai(const QString& tipo);

// Automatic numbering: the numbers from primeiro to ultimo, each zero-filled
// to the longer of the two texts. Refusals (too long, not digits, more
// numbers than free rows, last below first) show their box and answer false.
bool FNumeracaoSerie(const QString& primeiro, const QString& ultimo, int tamanhoMax, int linhasLivres,
                     QStringList& numeros);
