#pragma once

// The reads behind the kit component check ("Validação de Componentes do
// Kit"): whether a kit is checked, the quantities its components need, the
// product a scanned text stands for and the zero-price release.

#include <QString>
#include <QStringList>

class TConexao;
class TMemTable;

class TRegrasComponentesKitPdv
{
public:
    explicit TRegrasComponentesKitPdv(TConexao* conexao) : m_conexao(conexao) {}

    // PARAPDV.ValidaComponentesKit "S" and the product has standard components.
    bool FConfere(const QString& codKit) const;
    // "CODPROD;quantity" per standard component (the code padded to six
    // characters), for the kit quantity given, by product.
    QStringList FEsperados(const QString& codKit, double quantidade) const;
    QString FUnidade(const QString& codProd) const;
    // The product code a scanned text stands for (PARAPESQ keys 1 to 3);
    // empty when none.
    QString FResolveCodigo(const QString& texto) const;
    // The product's price in the kit price column (PARAPDV.PrecoKit 2 to 4,
    // else PRECO); 0 when the product is missing.
    double FPrecoKit(const QString& codProd) const;
    // The kit price column (PARAPDV.PrecoKit) is set and the product's price
    // in it is zero: a release password is asked.
    bool FPrecoZero(const QString& codProd) const;
    // A product typed as a kit component, by the search keys (PARAPESQ, the
    // product code when none), active: its code, or the refusal when it is
    // blocked or controls grade, serial numbers or lots. Neither when none.
    struct TComponenteDigitado {
        QString CodProd, Erro;
    };
    TComponenteDigitado FComponenteDigitado(const QString& texto) const;
    // The password typed matches the stored release password (none stored
    // matches nothing).
    bool FSenhaLiberacaoConfere(const QString& senha) const;

private:
    TConexao* m_conexao;
};

// ---- The components scanned (the sale's table of scans, by kit) ------------

// The code scanned is one of the expected ("CODPROD;quantity").
bool FComponenteEsperadoKitPdv(const QStringList& esperados, const QString& codigo);
// One more unit of the component scanned for the kit (a new one takes the
// product's description, 50 characters).
void PSomaEscaneadoKitPdv(TConexao* conexao, TMemTable& t, const QString& kit, const QString& codigo);
// The first expected component scanned in another quantity; empty when all match.
QString FComponenteInvalidoKitPdv(TMemTable& t, const QString& kit, const QStringList& esperados);
// The kit's scans taken out.
void PApagaEscaneadosKitPdv(TMemTable& t, const QString& kit);
