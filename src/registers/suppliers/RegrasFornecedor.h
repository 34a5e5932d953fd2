#pragma once

// The supplier register's checks of the document and the state
// registration apart from the screen: what is said, in which order, and how
// the check ends. The screen shows the messages and moves the focus.

#include <QList>
#include <QString>
#include <functional>

// One message of a check, as the register shows it.
struct TAvisoFornecedor {
    enum TTipo {
        Alerta,            // alert titled "Alerta"
        Informacao,        // information titled "Informação"
        InformacaoAlerta,  // information titled "Alerta"
        Aviso              // plain warning
    };
    TTipo Tipo = Alerta;
    QString Texto;
    bool operator==(const TAvisoFornecedor&) const = default;
};

// The CNPJ/CPF as typed and what bears on it.
struct TDocumentoFornecedor {
    QString Digitos;            // the digits only
    QString TipoPessoa;         // "F", "J" or empty, as typed
    bool Inclusao = false;
    bool Alteracao = false;
    bool PesquisaPorCnpj = false; // the supplier is being looked up by its document
    bool BloqueiaInvalido = false; // PARACAD.BLOQCGCINVFOR = "S"
    QString BloqueiaRepetido;      // PARAFAT.BLOQUEIACPFCGC: empty/"0" stops, "1" warns, "2" warns and stops
};

struct TConferenciaDocumentoFornecedor {
    enum TFim {
        Aceita,
        Recusa,   // the focus goes back to the document
        Pesquisa  // the supplier is looked up by the document
    };
    TFim Fim = Aceita;
    QList<TAvisoFornecedor> Avisos; // in the order shown
    QString TipoPessoa; // the type 11 or 14 digits fix; empty: left as typed
    bool Limpa = false; // the document is emptied
};

// The document check; repetido answers whether another supplier has it
// (asked only when it matters).
TConferenciaDocumentoFornecedor FConfereDocumentoFornecedor(const TDocumentoFornecedor& doc,
                                                            const std::function<bool()>& repetido);

struct TConferenciaInscricaoFornecedor {
    enum TFim {
        Aceita,
        ConfereEstado,  // no state yet: the state's own check answers
        Recusa,         // the focus goes back to the registration
        EstadoInvalido  // registration, state and city emptied; the state is asked again
    };
    // Where the focus goes on an accepted registration left by a key.
    enum TSegue { FicaOnde, SegueTipoFornecedor, SegueContato };
    TFim Fim = Aceita;
    TSegue Segue = FicaOnde;
    QList<TAvisoFornecedor> Avisos;
    bool Limpa = false; // the registration is emptied
};

// The state registration (typed, trimmed) of a person type in a state;
// bloqueia: PARACAD.BLOQIEINVFOR = "S", a blank or wrong one stops.
TConferenciaInscricaoFornecedor FConfereInscricaoFornecedor(const QString& inscricao, const QString& tipoPessoa,
                                                            const QString& uf, bool bloqueia);

// The key Alteração, Exclusão and Consulta look a supplier up by: the code,
// the CNPJ/CPF or the trade name. F5 moves to the next one (after the trade
// name, the code again); the hint says what the next F5 looks up by.
enum class TChavePesquisaFornecedor { Codigo, Documento, Fantasia };
TChavePesquisaFornecedor FProximaChavePesquisa(TChavePesquisaFornecedor atual);
QString FDicaChavePesquisa(TChavePesquisaFornecedor atual);
