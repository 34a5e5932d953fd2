#pragma once

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

// What a check of the customer register decided about a field: accepted,
// accepted after a warning, or refused (the field then cleared or not).
struct TVereditoCliente {
    enum TTipo { Aceito, Aviso, Recusado };
    TTipo tipo = Aceito;
    QString texto;
    bool limpa = false;

    static TVereditoCliente Ok() { return {}; }
    static TVereditoCliente Avisa(const QString& texto) { return {Aviso, texto, false}; }
    static TVereditoCliente Recusa(const QString& texto, bool limpa) { return {Recusado, texto, limpa}; }
    bool Recusou() const { return tipo == Recusado; }
};

// The rules of the customer register's fields, apart from the screen: the
// CPF/CNPJ and the state registration, the credit limit, the mobile number,
// the e-mail. Each answers what the screen shows and whether it goes on.
class TRegrasCliente
{
public:
    // The digits of a CPF/CNPJ as typed ("." "-" "/" and blanks left out).
    static QString Digitos(QString documento);
    // "000.000.000-00" (11 digits, a person) or "00.000.000/0000-00" (14
    // digits, a company); any other text as it is.
    static QString FormataDocumento(const QString& digitos, bool juridica);
    // Characters the CPF/CNPJ field takes for a person type.
    static int TamanhoDocumento(const QString& tipoPessoa);
    static bool TipoPessoaValido(const QString& tipoPessoa);

    // The CPF/CNPJ typed (digits) for a person type "F"/"J" in a state:
    // incomplete, blank or invalid. `pesquisa`: the field is a search key
    // (only a blank one is refused); `bloqueia`: PARACAD.BLOQCGCINVCLI "S"
    // refuses a blank or invalid one instead of warning. A foreign customer
    // (state "EX") is neither completed nor validated.
    struct TDocumento {
        TVereditoCliente veredito;
        // The person type the document shows (11 digits "F", 14 "J"), else
        // the type given.
        QString tipo;
        // The checks against the other customers follow (not after a blank
        // document nor a refusal).
        bool segue = true;
    };
    static TDocumento VerificaDocumento(const QString& digitos, const QString& tipoPessoa, const QString& uf, bool pesquisa,
                                        bool bloqueia);
    // A CPF/CNPJ another customer already has, under PARACAD's rule for it:
    // "1" warns, "0", "2" or none refuses, any other lets it pass.
    static TVereditoCliente DocumentoRepetido(const QString& tipoPessoa, const QString& regra);

    // No state registration is asked: "ISENTO", "NAO INSCRITO" or a person.
    static bool DispensaInscricao(const QString& inscricao, const QString& tipoPessoa);
    // The state registration of a company in a state (not empty); bloqueia:
    // PARACAD.BLOQIEINVCLI "S".
    static TVereditoCliente VerificaInscricao(const QString& inscricao, const QString& uf, bool bloqueia);

    // The credit limit: above zero when PARACAD.OBRIGALIMITECREDITO is "S",
    // else not below zero. Empty when accepted.
    static QString ErroLimiteCredito(double valor, bool obrigatorio);
    // A person's birth date left empty while PARATLM asks for it.
    static bool FaltaNascimento(const QString& tipoPessoa, const QString& obrigatorio);

    // The mobile number: its area code when it takes the electronic mailing
    // (refused on the code field), and more than three digits.
    enum class TCampoCelular { Nenhum, Prefixo, Numero };
    static TCampoCelular CampoCelularRecusado(const QString& numero, const QString& prefixo, bool malaDireta,
                                              QString& texto);
    // The number's first two digits inside the operator's prefixes (the end
    // may be open).
    static bool NaFaixaDaOperadora(const QString& numero, const QString& prefixoInicial, const QString& prefixoFinal);

    // A credit card number: digits only. Empty when accepted.
    static QString ErroCartao(const QString& numero);
    // A card's due day: digits, 1 to 31, given back with two digits (an
    // empty one stays empty). Empty when accepted.
    static QString VerificaVencimento(QString& dia);

    // The warnings about an e-mail (empty; no "@" or upper-case letters).
    static QStringList AvisosEmail(const QString& email);

    // The renewal date of a new customer: the movement date plus the days
    // of PARATLM.VALIDADECADASTRO, fixed; none (invalid) when no validity is set.
    static QDate RenovacaoInclusao(const QDate& movimento, int validadeDias);
    // An altered customer's renewal date stays fixed while it is still to
    // come and a validity is set.
    static bool RenovacaoFixa(const QDate& renovacao, const QDate& movimento, int validadeDias);
    // A new customer's code is typed (PARACAD.CODCLIENTEEMP "M"), not made.
    static bool CodigoDigitado(const QString& codClienteEmp);

    // The note beside the code of a blocked or deactivated customer (empty
    // for one neither blocked nor deactivated).
    static QString TextoSituacao(bool bloqueado, bool desativado);
    // Who released the customer and when, as the register shows it (empty
    // without both).
    static QString TextoResponsavel(const QString& usuario, const QDate& liberacao);
    // The item of the customer-type list for CLIENTE.TIPOCLIENTE: none (0)
    // for a null, 1 to 7 as they are, any other (the consumer, 0) the last.
    static int ItemTipoCliente(const QVariant& tipo);
    // The option buttons an access level opens: "3" all of them, "2" all
    // but Exclusão (Alteração not where the company is restricted), "1"
    // Consulta and Pesquisa; "0" closes every button but Sair. The focus
    // goes to Inclusão, else to Consulta (none for "0").
    struct TBotoesNivel {
        QList<QPair<const char*, bool>> Botoes; // object name, enabled
        bool SoSair = false;
        const char* Foco = nullptr;
    };
    static TBotoesNivel BotoesDoNivel(const QString& nivel, bool empresaRestrita);
    // The buttons (object names: the option buttons and the register's own)
    // a moment of the register opens (true) or closes (false), the rest
    // left as they are: idle, an option started (Ok closed for Consulta),
    // and a customer chosen on screen for Alteração and Exclusão.
    enum class TMomento { Ocioso, Opcao, Escolhido };
    static QList<QPair<const char*, bool>> BotoesDoMomento(TMomento momento, bool consulta = false);
    // The buttons a customer shown opens or closes: browsing (Consulta,
    // Pesquisa) the previous and next, the print, the sheet (with a code)
    // and the prescriptions (where shown) open and Ok closes; else they close.
    static QList<QPair<const char*, bool>> BotoesDoCliente(bool navega, bool temCodigo, bool receitasVisiveis);
    // F7 in the key entry moves from the key field (object name) to the
    // next of code, CPF/CNPJ, trade name and phone, and round again (from
    // any other to the code): the field, the search it opens and the hint.
    struct TChaveBusca {
        const char* Campo;
        bool PorCpf = false, PorFantasia = false, PorFone = false;
        const char* Dica;
    };
    static TChaveBusca ProximaChave(const QString& atual);
    // The hint shown on "Dados Iniciais": the search of the address by the
    // CEP while including, none in Pesquisa, else the search by CPF/CNPJ.
    static QString DicaDadosIniciais(bool inclusao, bool pesquisa);
    // The hint a code field (object name) puts in the status bar when it
    // takes the focus: its register opens with the button beside it or F2.
    // Empty for any other field.
    static QString DicaDoCampo(const QString& campo);
    // The hint of the main street while it has the focus.
    static QString DicaEndereco();
};
