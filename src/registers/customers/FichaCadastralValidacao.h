#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <functional>

class TConexao;

// One warning of the sheet's check before it is saved: the message (and its
// box title), the field it concerns (object name) and what is done with the
// field. A warning that does not stop lets the check go on.
struct TAvisoFicha {
    QString mensagem;
    QString titulo;            // empty: the box's own
    QString campo;             // object name of the field
    bool para = false;         // the save stops and the field takes the focus
    bool mostraPagina = false; // the pages that hold the field are shown
    bool limpa = false;        // the field is emptied
    bool seleciona = false;    // its text is selected
};

// What the check sees of the sheet.
struct TFichaAValidar {
    std::function<QString(const QString& campo)> texto; // a field's text, by object name
    bool inclusao = false;
    bool alteracao = false;
    bool selecionada = false;   // an alteration's sheet was picked
    QString codCliente;
    int codFicha = 0;
    QString bloqCgcInvCli;      // "S": a blank or invalid document stops the save
    QString bloqueiaCpfCgc;     // "0": a document of another sheet stops the save
    QDate hoje;
};

// The checks of a sheet before it is saved, in the order the sheet shows
// them: the name, the customer's CPF/CNPJ and whether another sheet has it,
// the birth date, the months at the address, the admission, the "Cliente
// desde" months and the other dates, the documents of the employer, the
// spouse and the spouse's employer, and the joint debtor's CPF.
class TValidacaoFicha
{
public:
    explicit TValidacaoFicha(TConexao* conexao) : m_conexao(conexao) {}

    // Whether another sheet has the document / the joint debtor's CPF (by
    // default, the sheets of the database).
    std::function<bool(const QString& documento, const QString& codCliente)> OutraFichaComDocumento;
    std::function<bool(const QString& cpf, int codFicha)> DevedorEmOutraFicha;

    // The warnings in order; the sheet may be saved when none of them stops.
    QList<TAvisoFicha> Valida(const TFichaAValidar& f) const;
    static bool Passa(const QList<TAvisoFicha>& avisos) { return avisos.isEmpty() || !avisos.last().para; }

private:
    bool Documento(const TFichaAValidar& f, QList<TAvisoFicha>& avisos) const;
    bool Datas(const TFichaAValidar& f, QList<TAvisoFicha>& avisos) const;
    bool DocumentoDoTitular(const TFichaAValidar& f, const char* nome, const char* documento, bool cnpj,
                            const QString& mensagemBranco, const QString& mensagemInvalido,
                            QList<TAvisoFicha>& avisos) const;
    bool Devedor(const TFichaAValidar& f, QList<TAvisoFicha>& avisos) const;
    bool Outra(const QString& documento, const QString& codCliente) const;
    bool DevedorEmOutra(const QString& cpf, int codFicha) const;

    TConexao* m_conexao;
};
