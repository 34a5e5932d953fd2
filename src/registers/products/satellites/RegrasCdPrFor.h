#pragma once

#include <QString>
#include <QStringList>

class TConexao;

// The checks of the product's supplier list, without the screen: the product
// typed at the top and the supplier typed on a row. Each answers what to show
// and, when refused, the Portuguese text to show.
class TRegrasCdPrFor
{
public:
    TRegrasCdPrFor(TConexao* conexao, const QString& codEmpresa) : m_conexao(conexao), m_codEmpresa(codEmpresa) {}

    struct TProduto {
        QString Codigo;
        QString Descricao;
        QString Erro;          // empty: accepted
        bool Limpa = false;    // the code typed is emptied
    };
    // The product found by any search key (active ones only), refused when
    // missing, deactivated or blocked.
    TProduto Produto(const QString& texto) const;

    struct TFornecedor {
        QString Codigo;        // zero-filled
        QString Nome;
        bool Principal = false;
        QString Erro;          // empty: accepted; else the row is emptied
    };
    // A supplier typed on a row of the product's list: refused when another
    // row has it or it is not registered.
    TFornecedor Fornecedor(const QString& codProd, const QString& digitado, const QStringList& outrasLinhas) const;
    // A supplier picked in the supplier search: the text to show when it is
    // not registered or is deactivated (then its code is not taken), else empty.
    QString FornecedorEscolhido(const QString& codFornec) const;

    // What the user's access level (NivelAcesso) opens on the list: "2" and
    // "3" add (not in a read-only opening), "3" also empties the status line;
    // "0" and "1" only see the list of the product typed.
    struct TAcesso {
        bool Inclui = false;
        bool LimpaStatus = false;
        bool SoLeitura = false;
        bool FocoInclui = false;   // the focus goes to "Incluir" when it is open
    };
    static TAcesso Acesso(const QString& nivel, bool soConsulta);

    // Escape closes the screen when nothing is open outside the list, or on a
    // list of at most one row with no product typed; else it starts over.
    static bool FechaNoEsc(bool ociosa, bool naGrade, int linhas, const QString& codProd);

private:
    TConexao* m_conexao;
    QString m_codEmpresa;
};
