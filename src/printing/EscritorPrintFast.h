#pragma once

#include "core/ui/CadastroPadrao.h"

class TConexao;
class TPrintFast;

// A listing (register listings and the like) written through the
// text-report printer: the title and column headings in the page header,
// the report settings saved under the report's name.
class TEscritorPrintFast : public TEscritorLista
{
public:
    TEscritorPrintFast(TPrintFast& impressora, const QString& nomeRelatorio, TConexao* conexao);

    void Inicia(const QString& titulo, const QStringList& cabecalhos, int larguraPagina) override;
    void Coluna(const QString& texto, int coluna, bool fimLinha) override;
    void PrimeiraPagina(int pagina) override;
    void Negrito(bool liga) override;
    void Finaliza() override;

private:
    TPrintFast& m_pf;
    QString m_nome;
    TConexao* m_conexao;
    int m_negrito = 0; // code pending for the next column: 1 bold on, -1 off
    bool m_escreveu = false; // a column was written
};
