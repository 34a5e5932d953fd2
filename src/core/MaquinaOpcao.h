#pragma once

#include <QString>

// The option a register screen is in: none (idle), Inclusão, Alteração,
// Exclusão, Consulta, Lista or Pesquisa; each has its letter "I" "A" "E" "C"
// "L" "P" (empty for none). The letters are for stored columns and logs only:
// screens compare the enum.
enum class TOpcao { Nenhuma, Inclusao, Alteracao, Exclusao, Consulta, Lista, Pesquisa };
QString FLetraOpcao(TOpcao opcao);
TOpcao FOpcaoDaLetra(const QString& letra);
// "Inclusão", "Alteração", "Exclusão", "Consulta", "Lista", "Pesquisa"; empty for none.
QString FTituloOpcao(TOpcao opcao);

// Whether an option is allowed at an access level: "I", "A", "L" need "2" or
// "3"; "E" needs "3"; "C" and "P" any level above "0".
bool FOpcaoPermitida(const QString& opcao, const QString& nivel);
bool FOpcaoPermitida(TOpcao opcao, const QString& nivel);

// Where an option stands:
//   Ocioso   no option; the option buttons are open (by access level);
//   Chave    a key is asked for (Alteração, Exclusão, Consulta);
//   Dados    the fields are open for typing (Inclusão, Alteração after its key);
//   Exibicao a record is shown read-only (Consulta after its key, a record
//            picked in the search, a deletion waiting for its confirmation);
//   Grade    the search grid is open.
enum class TFaseOpcao { Ocioso, Chave, Dados, Exibicao, Grade };

// Which of a register's buttons are enabled.
struct TBotoesOpcao {
    bool inclusao = false, alteracao = false, exclusao = false, consulta = false, lista = false, pesquisa = false;
    bool ok = false, cancelar = false, anterior = false, proximo = false;
    bool operator==(const TBotoesOpcao&) const = default;
};

// The option state of a register screen, without widgets: the option, its
// phase, the transitions between them and the buttons each state enables.
//
//   Ocioso --Inicia(I)--> Dados --Confirmada--> Dados (the next inclusion)
//   Ocioso --Inicia(A|E|C)--> Chave --ChaveAceita--> Dados (A) | Exibicao (E, C)
//   Exibicao --Inicia(A)--> Dados;  Exibicao --Inicia(E)--> Exibicao (asks)
//   Dados|Exibicao (A, E) --Confirmada--> Chave, or Exibicao when the record
//                                         came from a consultation
//   Ocioso --Inicia(P)--> Grade --ExibeRegistro--> Exibicao
//   any --Cancela--> Ocioso
//
// An option the access level does not allow is refused by Inicia (the state
// is left as it was). Assigning an option sets it with its opening phase and
// no level check (a screen restoring a state it already checked).
class TMaquinaOpcao
{
public:
    TMaquinaOpcao() = default;
    TMaquinaOpcao(TOpcao opcao) { *this = opcao; } // NOLINT: an option converts to its state
    TMaquinaOpcao& operator=(TOpcao opcao);

    // The user's access level ("0".."3"); "3" until set.
    void DefineNivel(const QString& nivel) { m_nivel = nivel; }
    const QString& Nivel() const { return m_nivel; }

    TOpcao Opcao() const { return m_opcao; }
    operator TOpcao() const { return m_opcao; } // NOLINT: compared and switched on as the option
    TFaseOpcao Fase() const { return m_fase; }
    bool Ociosa() const { return m_opcao == TOpcao::Nenhuma; }
    bool EmInclusao() const { return m_opcao == TOpcao::Inclusao; }
    bool EmAlteracao() const { return m_opcao == TOpcao::Alteracao; }
    bool EmExclusao() const { return m_opcao == TOpcao::Exclusao; }
    bool EmConsulta() const { return m_opcao == TOpcao::Consulta; }
    // Inclusão or Alteração: Ok writes the fields.
    bool Grava() const { return EmInclusao() || EmAlteracao(); }
    // The record on display came from a consultation or the search.
    bool DaConsulta() const { return m_daConsulta; }
    QString Letra() const { return FLetraOpcao(m_opcao); }
    QString Titulo() const { return FTituloOpcao(m_opcao); }

    bool Permitida(TOpcao opcao) const { return FOpcaoPermitida(opcao, m_nivel); }
    // An option button: false, with nothing changed, when the level refuses it.
    bool Inicia(TOpcao opcao);
    // The typed key was found (or, in an inclusion, is free).
    void ChaveAceita();
    // A record picked in the search or stepped to is shown; the option shown
    // is `opcao` (Consulta unless a screen keeps another).
    void ExibeRegistro(TOpcao opcao = TOpcao::Consulta);
    // Ok (or a deletion) went through.
    void Confirmada();
    // Cancelar, Esc, Sair: back to idle.
    void Cancela();

    // The buttons of the current state.
    TBotoesOpcao Botoes() const;
    // The idle buttons at an access level: the options it allows, nothing else.
    static TBotoesOpcao BotoesOciosos(const QString& nivel);

private:
    TOpcao m_opcao = TOpcao::Nenhuma;
    TFaseOpcao m_fase = TFaseOpcao::Ocioso;
    QString m_nivel = QStringLiteral("3");
    bool m_daConsulta = false;
};
