/*
 * Maps each option to its stored letter and title through one lookup table, and decides which
 * options an access level allows. It also drives a register screen's option state. Inicia checks
 * the level and enters the option's opening phase; ChaveAceita, ExibeRegistro and Confirmada move
 * between phases, and Cancela returns to idle. Botoes derives the enabled buttons from the phase,
 * with the level deciding the idle set and the Alteração and Exclusão buttons.
 */
#include "core/MaquinaOpcao.h"

namespace {
// The three lookups scan this table in order; Nenhuma is absent, so it gives empty letter and
// title.
const struct {
    TOpcao opcao;
    const char* letra;
    const char* titulo;
} kOpcoesMaquina[] = {{TOpcao::Inclusao, "I", "Inclusão"},  {TOpcao::Alteracao, "A", "Alteração"},
                      {TOpcao::Exclusao, "E", "Exclusão"},  {TOpcao::Consulta, "C", "Consulta"},
                      {TOpcao::Lista, "L", "Lista"},        {TOpcao::Pesquisa, "P", "Pesquisa"}};
}

QString FLetraOpcao(TOpcao opcao)
{
    for (const auto& l : kOpcoesMaquina)
        if (l.opcao == opcao)
            return QString::fromLatin1(l.letra);
    return QString();
}

// Exact, case-sensitive match: "i" or " I" answer Nenhuma.
TOpcao FOpcaoDaLetra(const QString& letra)
{
    for (const auto& l : kOpcoesMaquina)
        if (letra == QLatin1String(l.letra))
            return l.opcao;
    return TOpcao::Nenhuma;
}

QString FTituloOpcao(TOpcao opcao)
{
    for (const auto& l : kOpcoesMaquina)
        if (l.opcao == opcao)
            return QString::fromUtf8(l.titulo);
    return QString();
}

bool FOpcaoPermitida(const QString& opcao, const QString& nivel) { return FOpcaoPermitida(FOpcaoDaLetra(opcao), nivel); }

bool FOpcaoPermitida(TOpcao opcao, const QString& nivel)
{
    // Only "1", "2" and "3" count; "0", empty text or any other value allows neither consultation
    // nor writing. Example: at "2" Inclusão and Consulta are allowed, Exclusão is not.
    const bool consulta = nivel == QLatin1String("1") || nivel == QLatin1String("2") || nivel == QLatin1String("3");
    const bool escreve = nivel == QLatin1String("2") || nivel == QLatin1String("3");
    switch (opcao) {
    case TOpcao::Inclusao:
    case TOpcao::Alteracao:
    case TOpcao::Lista: return escreve;
    case TOpcao::Exclusao: return nivel == QLatin1String("3");
    case TOpcao::Consulta:
    case TOpcao::Pesquisa: return consulta;
    case TOpcao::Nenhuma: break;
    }
    // Nenhuma, and so any unknown letter given to the string overload, answers true at every
    // level.
    return true;
}

TMaquinaOpcao& TMaquinaOpcao::operator=(TOpcao opcao)
{
    m_opcao = opcao;
    // Cleared so that a later Confirmada of Alteração or Exclusão goes back to Chave, not to a
    // display.
    m_daConsulta = false;
    switch (opcao) {
    case TOpcao::Nenhuma:
    // Lista has no phase of its own, so it leaves the machine idle.
    case TOpcao::Lista: m_fase = TFaseOpcao::Ocioso; break;
    case TOpcao::Inclusao: m_fase = TFaseOpcao::Dados; break;
    case TOpcao::Pesquisa: m_fase = TFaseOpcao::Grade; break;
    // Alteração, Exclusão and Consulta start by asking for the key.
    default: m_fase = TFaseOpcao::Chave; break;
    }
    return *this;
}

bool TMaquinaOpcao::Inicia(TOpcao opcao)
{
    // Cancelling needs no level check.
    if (opcao == TOpcao::Nenhuma) {
        Cancela();
        return true;
    }
    if (!Permitida(opcao))
        return false;
    // Alteração and Exclusão act on the record on display.
    if (m_fase == TFaseOpcao::Exibicao && (opcao == TOpcao::Alteracao || opcao == TOpcao::Exclusao)) {
        // m_daConsulta is kept, so after Confirmada the screen returns to the record's display.
        // Exclusão stays in Exibicao until its confirmation.
        m_opcao = opcao;
        m_fase = opcao == TOpcao::Alteracao ? TFaseOpcao::Dados : TFaseOpcao::Exibicao;
        return true;
    }
    *this = opcao;
    return true;
}

void TMaquinaOpcao::ChaveAceita()
{
    // Consulta, Lista, Pesquisa and Nenhuma keep their phase.
    switch (m_opcao) {
    case TOpcao::Inclusao:
    case TOpcao::Alteracao: m_fase = TFaseOpcao::Dados; break;
    case TOpcao::Exclusao:
    case TOpcao::Consulta: m_fase = TFaseOpcao::Exibicao; break;
    default: break;
    }
}

void TMaquinaOpcao::ExibeRegistro(TOpcao opcao)
{
    m_opcao = opcao;
    m_fase = TFaseOpcao::Exibicao;
    m_daConsulta = true;
}

void TMaquinaOpcao::Confirmada()
{
    switch (m_opcao) {
    // An inclusion stays open for the next record.
    case TOpcao::Inclusao: m_fase = TFaseOpcao::Dados; break;
    case TOpcao::Alteracao:
    case TOpcao::Exclusao:
        // Example: a record picked in the search (ExibeRegistro), then Inicia(Alteracao) and
        // Confirmada, ends in Consulta/Exibicao on that record.
        if (m_daConsulta) {
            m_opcao = TOpcao::Consulta;
            m_fase = TFaseOpcao::Exibicao;
        } else {
            m_fase = TFaseOpcao::Chave;
        }
        break;
    default: break;
    }
}

void TMaquinaOpcao::Cancela()
{
    m_opcao = TOpcao::Nenhuma;
    m_fase = TFaseOpcao::Ocioso;
    m_daConsulta = false;
}

TBotoesOpcao TMaquinaOpcao::BotoesOciosos(const QString& nivel)
{
    TBotoesOpcao b;
    b.inclusao = FOpcaoPermitida(TOpcao::Inclusao, nivel);
    b.alteracao = FOpcaoPermitida(TOpcao::Alteracao, nivel);
    b.exclusao = FOpcaoPermitida(TOpcao::Exclusao, nivel);
    b.consulta = FOpcaoPermitida(TOpcao::Consulta, nivel);
    b.lista = FOpcaoPermitida(TOpcao::Lista, nivel);
    b.pesquisa = FOpcaoPermitida(TOpcao::Pesquisa, nivel);
    return b;
}

TBotoesOpcao TMaquinaOpcao::Botoes() const
{
    TBotoesOpcao b;
    switch (m_fase) {
    // Idle buttons depend only on the level, through the static helper.
    case TFaseOpcao::Ocioso: return BotoesOciosos(m_nivel);
    case TFaseOpcao::Chave:
    case TFaseOpcao::Dados:
        b.ok = true;
        b.cancelar = true;
        break;
    case TFaseOpcao::Exibicao:
        // From the record on display: change it, delete it or step on.
        b.alteracao = Permitida(TOpcao::Alteracao);
        b.exclusao = Permitida(TOpcao::Exclusao);
        b.anterior = true;
        b.proximo = true;
        b.cancelar = true;
        break;
    case TFaseOpcao::Grade: b.cancelar = true; break;
    }
    return b;
}
