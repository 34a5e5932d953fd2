#pragma once

#include "core/ui/FrmBasico.h"
#include "sales/items/configpdv/ConsultasSenhaLParam.h"

class QLineEdit;
class QPushButton;
class TConexao;

// "Senha de Alçada": a manager confirms a change of the system's parameters
// before the screen that asks saves it, when PARACAD.SolicitaSenhaAlcadaParametros
// is "S". A confirmed change leaves an audit row in MOVLOG named after the
// screen that asked.
class TFSenhaLParam : public TFrmBasico
{
    Q_OBJECT
public:
    explicit TFSenhaLParam(QWidget* pai = nullptr);

    QLineEdit *EdUsuario, *EdSenha;
    QPushButton *BtOk, *BtCancelar;

    // True when the caller may save. With registrar the switch is honoured
    // (no dialog when it is off) and a confirmation is written to MOVLOG.
    // A switch that cannot be read refuses the change.
    static bool FConfirmaSenhaParametro(const QString& texto, bool registrar);

    // The manager who confirmed (empty until then).
    QString UsuarioConfirmado() const { return m_usuario; }

protected:
    bool TrataTecla(QKeyEvent* evento) override;

private:
    static TConsultasSenhaLParam Consultas(TConexao* conexao);
    bool FValidaUsuario();
    void PGravaMovLog(const QString& texto);
    QString m_usuario;
};

// Reads PARACAD.SolicitaSenhaAlcadaParametros; Falhou after the error box.
enum class TSolicitaSenha { Nao, Sim, Falhou };
TSolicitaSenha FSolicitaSenhaParametro(TConexao* conexao);

// Registers the dialog under its class name. A screen of another library
// reads the switch itself and, when it is "S", opens the dialog by name
// (AbreTelaModal) with the property "Texto" set to its own form name: the
// dialog answers Accepted only for a manager and then records the audit row.
class FormRegistry;
void RegistraSenhaLParam(FormRegistry& registro);
