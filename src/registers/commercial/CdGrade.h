#pragma once

#include "core/ui/CadastroPadrao.h"

#include <QPointer>

class QComboBox;
class QLineEdit;
class QPushButton;
class TConsultasCdGrade;

// Common grades (table GRADE): four-digit code, short and complete
// description, and the product group and subgroup the grade is offered to.
class TCdGrade : public TCadastroPadrao
{
    Q_OBJECT
public:
    explicit TCdGrade(QWidget* pai = nullptr);

    QLineEdit *CodGrade = nullptr, *Descricao = nullptr, *DescCompleta = nullptr, *CodGrupo = nullptr,
              *MostraGrupo = nullptr, *CodSubGrupo = nullptr;
    QComboBox* MostraSubGrupo = nullptr;
    QPushButton *BtIncluiGrupo = nullptr, *BtIncluiSubGrupo = nullptr;

    bool CodGrupoExit2();
    bool CodSubGrupoExit2();

    bool ValidaChave() override;
    QString ProximoCod() override;
    // Stock movements or products of the grade (after the warning).
    bool FGradeEmUso();
    void ExcluiRegistro(bool daGrade = false) override;
    bool PodeConfirmar() override;
    void LimpaCampos() override;
    void PGeraImpressao(TEscritorLista& escritor) override;

protected:
    bool TrataTecla(QKeyEvent* evento) override;

private:
    TConsultasCdGrade Consultas() const;
    void CarregaSubGrupos();
    bool m_noOk = false;
};
extern QPointer<TCdGrade> CdGrade;
