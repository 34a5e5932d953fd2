#pragma once

#include "schema/UtilsAtualizaBD.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class TAtualizaBaseDados;

// The body of an update step: the primitive calls it makes, in order.
using TCorpoPasso = std::function<void(TAtualizaBaseDados& atualizador)>;

// Where a step departs from the common frame (status, transaction, guarded
// body, record).
struct TFormaPasso {
    bool semTransacao = false;  // starts no transaction before its body
    bool avisaExcecao = false;  // an exception escaping the body also shows a warning box ("Erro :")
    bool semStatus = false;     // shows nothing in the step's status panel
};

// One row of the run list.
struct TPassoAtualizacao {
    const char* nome;    // step name, also its record in SCRIPTS
    bool grava;          // writes its name to SCRIPTS when it ends
    const char* sistema; // runs only under this system code; nullptr: always
};

// The run list, in order.
const std::vector<TPassoAtualizacao>& ListaPassosAtualizacao();
// The body of a step, by name (an empty function when the step has none yet).
TCorpoPasso CorpoDoPasso(const QString& nome);
// The frame of a step, by name (the common one for most).
TFormaPasso FormaDoPasso(const QString& nome);

// Names the report-table step records besides its own, in the order it runs them.
QStringList PassosSementesRelatorios();
// The seed rows of one data-dictionary table, one text a row, values
// separated by tabs ("\\N" for none).
QStringList LinhasSementeRelatorios(const QString& tabela);

// System code of the login context.
QString CodigoSistemaAtualizacao();

// The updater object: runs the list on one connection, for one run.
class TAtualizaBaseDados : public TUtilsAtualizaBD
{
public:
    using TUtilsAtualizaBD::TUtilsAtualizaBD;

    // Runs the list; steps without a body are skipped and stay pending.
    // False when it refused to start or stopped on an error, a failed step
    // included (the reason, with the step's name, is in Motivo()).
    bool PExecutaScripts();
    bool FScriptBaseAplicado();
    bool FScriptPendente(const QString& nome);
    void PFinalizaScript(const QString& nome, bool grava);
    // Runs one step with the shape every step has: status, transaction,
    // guarded body, record. A step without a body is never recorded. An
    // exception escaping the body fails the step: it is logged under the
    // step's name, its open transaction rolled back and the step left
    // pending; the answer is then false (the reason in FalhaPasso()).
    bool PExecutaPasso(const QString& nome, bool grava, const TCorpoPasso& corpo, const TFormaPasso& forma = {});

    // The materials register, invoices and stock ledger with its
    // procedures and triggers (run by two steps of the list).
    void PCriaEstruturaMateriais();
    void PCriaProceduresMateriais();
    void PCriaProceduresMvGeralMat();

    // The report-generator tables and keys, then the pending seeding
    // sub-steps of their data dictionary.
    void PAtualizaTabelasRelatorios(const QString& nome, bool grava);
    void PPreencheGrelAutoCampos(const QString& nome, bool grava);
    void PPreencheGrelAutoFiltros(const QString& nome, bool grava);
    void PPreencheGrelAutoRelacao(const QString& nome, bool grava);
    void PPreencheGrelCampos(const QString& nome, bool grava);
    void PPreencheGrelTabelas(const QString& nome, bool grava);

    // Names of the steps that ran in this object, in order.
    const QStringList& PassosExecutados() const { return m_executados; }
    const QString& Motivo() const { return m_motivo; }
    // The last step that failed, as "name: message".
    const QString& FalhaPasso() const { return m_falhaPasso; }

private:
    void PPreencheSemente(int indice, const QString& nome, bool grava);

    QStringList m_executados;
    QString m_motivo;
    QString m_falhaPasso;
};

// Runs the whole list headless on an open connection; answers the logged
// errors as "Funcao: Descricao" (and the reason when the run was refused).
QStringList ExecutaAtualizacaoHeadless(TSQLConnection* conexao);
// Makes database creation run the update list after loading the base layout.
void RegistraAtualizadorNaCriacao();
