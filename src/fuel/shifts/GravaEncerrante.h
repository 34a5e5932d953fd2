#pragma once

#include "fuel/shifts/DadosEncerrante.h"

class TConexao;

// What the closing screen says before saving a closing of a branch without
// a cash balance row: the cash is not posted, everything else is saved.
QString MsgEncerranteSemSaldoCaixa();

// Writes and removes a shift closing, each in one transaction on the given
// connection: the header, the closed opening, the difference order, the
// cash postings, the nozzle, product and attendant rows with the fuel's
// stock exits, and the nozzles' next initial readings. Any failure (a
// database error, a refused ledger movement) rolls everything back and
// raises Exception. A branch without a cash balance row (SALDOST) gets the
// closing without its cash postings.
// What the status line says after a closing was saved (inclusion or
// alteration) or deleted: the shift and the closing's date.
enum class TFeitoEncerrante { Inclusao, Alteracao, Exclusao };
QString FTextoEncerranteGravado(TFeitoEncerrante feito, const TDadosEncerrante& d);

class TGravaEncerrante
{
public:
    explicit TGravaEncerrante(TConexao* conexao) : m_conexao(conexao) {}

    // Saves the closing (inclusion gives it its number and closes the
    // opening). The data get NumOrd, TipoPedido and CodPedido.
    void PGravaEncerrante(TDadosEncerrante& d, bool inclusao);
    // Removes the closing and reopens its opening.
    void PExclui(const TDadosEncerrante& d);

    // "ENCERRANTE A DINHEIRO, TURNO 01 MANHA\10/03/2026"
    static QString Historico(const QString& prefixo, const TDadosEncerrante& d);

private:
    QString Parametro(const QString& coluna) const;
    void Log(const QString& tabela, const QString& chave, const QString& acao) const;
    void FechaAbertura(const TDadosEncerrante& d);
    void PDeletePedDifEnc(const TDadosEncerrante& d) const;
    void PGeraPedDifEnc(const TDadosEncerrante& d) const;
    void PGeraCaixaEncerrante(const TDadosEncerrante& d, const TTotaisEncerrante& t) const;
    void ExcluiCaixa(const TDadosEncerrante& d) const;
    void ExcluiFilhos(const TDadosEncerrante& d, const QString& acao) const;
    void Estoque(const TDadosEncerrante& d, const TProdutoEncerrante& p, const QString& operacao) const;
    bool AtualizaEstoquePeloCaixa() const;
    TConexao* m_conexao;
};
