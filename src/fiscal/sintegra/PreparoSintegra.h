#pragma once

#include <QDate>
#include <QString>
#include <functional>

class TDMSintegra;
struct TCabecalhoSintegra;

// What the "Gerador Sintegra" window checks before a run and how it hands
// the file over, without the window: each check answers the text to show
// (empty when the value is fine).
namespace PreparoSintegra {

// The contact's telephone or fax, typed in a "(99) 9999-9999" mask: the
// word is "telefone" or "fax", as the messages name the field.
QString FProblemaTelefone(const QString& texto, const QString& nome);
QString FProblemaCep(const QString& texto);
QString FProblemaNumero(const QString& texto);
// The address number as record 11 wants it: a number zero-filled to five
// digits, anything else padded with blanks.
QString FNumeroEndereco(const QString& texto);

// The branch's columns the header records need, and its CNPJ: the first
// one missing, as the message the window shows.
QString FProblemaFilial(TDMSintegra& dm);

// Telephone, CEP and number of the branch, offered in the contact fields.
struct TContatoFilial {
    bool achou = false, temNumero = false;
    QString telefone, cep, numero;
};
TContatoFilial FContatoFilial(TDMSintegra& dm);

// A coupon of the period printed by a fiscal printer whose serial number is
// blank: the file cannot carry its record 60.
bool FEcfSemSerie(TDMSintegra& dm, const QDate& inicio, const QDate& fim, const QString& codEmpresa);
extern const QString MsgEcfSemSerie;

// The problems of a refused file, one line each; a long list is cut.
QString FTextoProblemasArquivo(const QStringList& problemas);

// Writes the run's file in memory, checks it against the layout and only
// then puts it under the chosen name (with the Tron XML when asked); a file
// the check refuses is never handed over. Throws ESintegra.
void PGravaArquivoConferido(TDMSintegra& dm, const TCabecalhoSintegra& cabecalho, const QString& caminho, bool geraTron,
                            const std::function<void(const QString&, int, int)>& progresso);

} // namespace PreparoSintegra
