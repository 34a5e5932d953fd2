#pragma once

#include "core/ui/CadastroPadrao.h"

#include <QPointer>

class QLineEdit;
class TGrupoRadio;

// Parts of composite grades (table SUBGRADE): a two-character code, the
// descriptions and the division (first or second half of a composite
// product grade code). Writes no integration rows.
class TfcadTsubgrade : public TCadastroPadrao
{
    Q_OBJECT
public:
    explicit TfcadTsubgrade(QWidget* pai = nullptr);

    QLineEdit *codsub = nullptr, *Descsub = nullptr, *DescCompleta = nullptr;
    TGrupoRadio* RgDivisao = nullptr;

    // A composite product uses the stored part: the grade code starts with it
    // (division 1) or ends with it (division 2). Warns and answers true.
    bool FParteEmUso();

    QString ProximoCod() override;
    bool PodeConfirmar() override;
    void AntesGravar() override;
    void ExcluiRegistro(bool daGrade = false) override;
    void HabilitaCampos(bool habilita) override;
    void LimpaCampos() override;
    void MostraRegistro() override;
    void PGravaCampos(bool inclusao) override;
    void PGeraImpressao(TEscritorLista& escritor) override;
    void VoltaCons() override;
    bool ValidaChave() override;
    void ProximoRegistro() override;
    void RegistroAnterior() override;

private:
    bool NadaParaNavegar();
};
extern QPointer<TfcadTsubgrade> fcadTsubgrade;
