#include "core/db/Transacao.h"

#include "core/Excecoes.h"
#include "core/db/Conexao.h"

TTransacao::TTransacao(TConexao* conexao) : m_conexao(conexao)
{
    if (m_conexao && !m_conexao->InTransaction()) {
        m_conexao->StartTransaction();
        m_propria = true;
        m_conexao->AvisaFimTransacao(&m_fim);
        m_conexao->EntraEscopoTransacao();
    }
}

TTransacao::~TTransacao()
{
    if (m_propria) {
        try {
            Cancela();
        } catch (...) {
            // A failed rollback while leaving the scope must not mask the
            // error that brought us here; the engine drops the work anyway.
        }
    }
}

void TTransacao::Encerra()
{
    m_propria = false;
    if (m_fim == 0)
        m_conexao->AvisaFimTransacao(nullptr);
    m_conexao->SaiEscopoTransacao();
}

void TTransacao::Confirma()
{
    if (!m_propria)
        return;
    const int fim = m_fim;
    Encerra();
    if (fim == TConexao::kFimDesfeita)
        // Rolled back under the block (its connection closed half-way, or a
        // rollback inside it): what it wrote is gone, and saying nothing
        // would pass the loss off as a save.
        throw EDatabaseError(QStringLiteral("A gravação foi desfeita antes de ser confirmada: a transação da conexão "
                                            "%1 foi encerrada no meio dela. Nada foi gravado.")
                                 .arg(m_conexao->Nome()));
    // Ours, or one a routine inside the block started after committing ours.
    if (m_conexao->InTransaction())
        m_conexao->Commit();
}

void TTransacao::Cancela()
{
    if (!m_propria)
        return;
    Encerra();
    if (m_conexao->InTransaction())
        m_conexao->Rollback();
}
