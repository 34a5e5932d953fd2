#pragma once

#include <QList>
#include <QString>
#include <QVariant>

class TConexao;
class TQueryBdeDbExpress;

// One sale unit as saved (an empty operation or factor is stored null).
struct TUnidadeProduto
{
    QString unidade;
    QVariant multDivide;
    QVariant fator;
};

// The reads of the product's sale units: the setting, the registered units
// and the units of the product with the registered operation and factor.
class TConsultasUnidPro
{
public:
    explicit TConsultasUnidPro(TConexao* conexao) : m_conexao(conexao) {}

    // PARATLM.FATORCONVERSAOUNID = "S".
    bool UsaFator() const;
    void AbreUnidades(TQueryBdeDbExpress& q) const;
    // The registered units, each once (its first row), with its operation
    // and factor as registered.
    QList<TUnidadeProduto> Unidades() const;
    void AbreUnidadesProduto(TQueryBdeDbExpress& q, const QString& codProd) const;

private:
    TConexao* m_conexao;
};

// The units replace the stored ones whole, in one transaction.
void FGravaUnidadesProduto(TConexao* conexao, const QString& codProd, const QList<TUnidadeProduto>& unidades);
