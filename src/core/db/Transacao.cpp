#include "core/db/Transacao.h"

#include "core/db/Conexao.h"

TTransacao::TTransacao(TConexao* conexao) : m_conexao(conexao)
{
    if (m_conexao && !m_conexao->InTransaction()) {
        m_conexao->StartTransaction();
        m_propria = true;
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

void TTransacao::Confirma()
{
    if (!m_propria)
        return;
    m_propria = false;
    if (m_conexao->InTransaction())
        m_conexao->Commit();
}

void TTransacao::Cancela()
{
    if (!m_propria)
        return;
    m_propria = false;
    if (m_conexao->InTransaction())
        m_conexao->Rollback();
}
