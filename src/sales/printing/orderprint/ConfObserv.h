#pragma once

// "Configurar campos de observação da NF.": the two free texts the invoices
// of the signed-in branch carry (observation and additional data). Saving
// writes them to the branch's FILIAIS row and to every PARAFAT row, in one
// transaction; the invoicing screen reloads them from PARAFAT afterwards.

#include "core/ui/FrmBasico.h"

#include <functional>

class QPlainTextEdit;
class QPushButton;
class TConexao;

// The invoicing screen's "Configurar" opens it with AbreTelaModal.
inline constexpr const char* kClasseConfObserv = "TFConfObserv";

class TFConfObserv : public TFrmBasico
{
    Q_OBJECT
public:
    explicit TFConfObserv(QWidget* pai = nullptr);

    QPlainTextEdit* Observacao;
    QPlainTextEdit* DadosAdic;
    QPushButton* btOk;
    QPushButton* btCancel;

    // Called before each table is written ("FILIAIS", then "PARAFAT"),
    // inside the save's transaction; an exception thrown there fails the
    // save like a database error.
    using TObservadorGravacao = std::function<void(const QString& tabela)>;
    static void DefineObservadorGravacao(TObservadorGravacao observador);

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void CarregaTextos();
    void btOkClick();
    TConexao* Conexao() const;
};

class FormRegistry;
void RegistraConfObserv(FormRegistry& registro);
