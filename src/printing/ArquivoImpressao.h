#pragma once

#include <QString>

struct TOpcoesImpressao;

// A file typed in the print-destination dialog to save a report into
// (`salvar`) or to print a report saved before, checked: a text file
// (".txt") in a folder that exists; saved over only when confirmed;
// reprinted only when it exists.
struct TConferenciaArquivoImp {
    enum TFim {
        Aceita,
        Corrigido,        // not a text file: the name with ".txt" given back, with the message
        Recusa,           // the message; the name is typed again
        PerguntaSubstitui // the file exists: the question
    };
    TFim fim = Aceita;
    QString mensagem;
    QString nome;
};
TConferenciaArquivoImp FConfereArquivoImp(const QString& digitado, bool salvar);

// The dialog's choices as the report printer reads them: the pages typed
// (only with "Páginas:" chosen; "Todas" still chosen when pages were typed
// keeps all of them), the file to save into or, winning over it, the file
// to print again.
struct TEscolhaTelaImp {
    bool paginas = false, todas = true;
    QString textoPaginas;
    bool salva = false, reimprime = false;
    QString arquivoSalvo, arquivoReimpresso;
};
void PAplicaEscolhaTelaImp(const TEscolhaTelaImp& e, TOpcoesImpressao& op);
