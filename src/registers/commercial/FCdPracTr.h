#pragma once

#include "core/ui/CadastroPadrao.h"

#include <QPointer>

class QComboBox;

// Work areas (table PRACTRA): one row per city of an area, every row of an
// area with the area's code and description.
class TConsultasPracTr;

class TFCdPracTr : public TCadastroPadrao
{
    Q_OBJECT
public:
    explicit TFCdPracTr(QWidget* pai = nullptr);

    QLineEdit *CodPraca = nullptr, *Estado = nullptr, *CodCidade = nullptr, *Descricao = nullptr;
    QComboBox* MostraCidade = nullptr;

    bool EstadoExit2();
    bool CodCidadeExit2();

    bool ValidaChave() override;
    bool PodeConfirmar() override;
    bool PodeIniciarOpcao(TOpcao opcao) override;
    void AbreOpcao() override;
    void HabilitaCampos(bool habilita) override;
    void MostraRegistro() override;
    void AntesGravar() override;
    void ExcluiRegistro(bool daGrade = false) override;
    QString ProximoCod() override;
    void PGeraImpressao(TEscritorLista& escritor) override;
    void IniciaOpcao(TOpcao opcao) override;
    void Confirma() override;
    void VoltaCons() override;

protected:
    bool TrataTecla(QKeyEvent* evento) override;

private:
    TConsultasPracTr Consultas() const;
    void PreencheCidades();
    bool ParExiste() const;
    // The listing of one area (code) or of every area (empty), then "L" again.
    void PImprime(const QString& praca);
    void EntraLista();
    QString m_pracaLista;
};
extern QPointer<TFCdPracTr> FCdPracTr;
