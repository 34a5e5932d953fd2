#pragma once

#include <QString>

class TConexao;
class TQueryBdeDbExpress;

// The reads of the product frame: the search settings and the chosen
// product.
class TConsultasFrameProduto
{
public:
    explicit TConsultasFrameProduto(TConexao* conexao) : m_conexao(conexao) {}

    void AbreParaPesq(TQueryBdeDbExpress& q) const;
    void AbreProduto(TQueryBdeDbExpress& q, const QString& codProd) const;

    // The product typed, found by any search key of PARAPESQ (a short code
    // after "P" or "S" zero-filled), refused when missing or, as asked,
    // blocked or deactivated.
    struct TProduto {
        QString codigo;
        QString descricao;
        QString erro; // empty: accepted
    };
    TProduto Localiza(const QString& texto, bool recusaBloqueado, bool recusaDesativado) const;

private:
    TConexao* m_conexao;
};
