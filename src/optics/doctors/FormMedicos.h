#pragma once

#include "core/ui/CadastroPadrao.h"
#include "optics/doctors/ConsultasMedicos.h"

#include <QPointer>
#include <span>

class QComboBox;
class QPushButton;
struct TCampoMedico;

// Register of the doctors who sign optical prescriptions (MEDICO).
class TFormMedicos : public TCadastroPadrao
{
    Q_OBJECT
public:
    explicit TFormMedicos(QWidget* pai = nullptr);

    QLineEdit* EditCodigo = nullptr;
    QLineEdit* EditCRM = nullptr;
    QLineEdit* EditNome = nullptr;
    QLineEdit* EditEndereco = nullptr;
    QLineEdit* MaskEditCEP = nullptr;
    QLineEdit* MaskEditFone = nullptr;
    QLineEdit* EditBairro = nullptr;
    QLineEdit* EditEstado = nullptr;
    QLineEdit* EditCodCidade = nullptr;
    QComboBox* MostraCidade = nullptr;
    QPushButton* BtIncluiCidade = nullptr;
    QPushButton* btCep = nullptr;

    // The next code: per branch (branch code and six digits) when
    // PARACAD.CodMedicoEmp is 1.
    QString ProximoCod() override;
    // Looks the address up by the CEP typed; false when not found.
    bool PBuscaCep();

protected:
    bool PodeIniciarOpcao(TOpcao opcao) override;
    void AbreOpcao() override;
    void OpcaoPesquisa() override;
    void HabilitaCampos(bool habilita) override;
    void LimpaCampos() override;
    void MostraRegistro() override;
    void PGravaCampos(bool inclusao) override;
    void PGeraImpressao(TEscritorLista& escritor) override;
    void AvisaFalhaGravacao(const QString& erro) override;
    bool TeclaFuncao(int numero) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

public:
    // The checks of the fields, run when each is left and by Ok.
    bool ValidaCrm();
    bool ValidaTelefone();
    bool ValidaCep();
    bool ValidaEstado();
    bool ValidaCidade();

private:
    void DeclaraCampos(std::span<const TCampoMedico> campos);
    void CarregaCidades();
    TConsultasMedicos Consultas() const { return TConsultasMedicos(Conexao()); }
    QString m_mascaraTelefone; // as stored in PARACAD
    bool m_codigoPorFilial = false;
};
extern QPointer<TFormMedicos> FormMedicos;
