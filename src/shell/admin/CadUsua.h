#pragma once

#include "core/ui/CadastroPadrao.h"
#include "shell/admin/ConsultasCadUsua.h"

#include <QPointer>

class QCheckBox;
class QLabel;
class QPushButton;
class QTableWidget;

// "Cadastro de Usuários": the users the sign-on accepts (CADUSUA) and their
// access level per menu option (ACESSOS), with exactly the columns the rest
// of the program reads. The password is kept as the sign-on keeps it: a
// salted hash, never shown; left blank in an alteration it stays as it was.
class TCadUsua : public TCadastroPadrao
{
    Q_OBJECT
public:
    explicit TCadUsua(QWidget* pai = nullptr);

    QLineEdit* Senha = nullptr;
    QTableWidget* GridAcessos = nullptr;
    // Enrols up to three fingers from the reader (kept by Ok); the label
    // tells how many the user has.
    QPushButton* BtDigitais = nullptr;
    QLabel* LbDigitais = nullptr;

    // The menu options whose level is kept, in grid order (hint names).
    QStringList Opcoes() const { return m_opcoes; }

protected:
    void HabilitaCampos(bool habilita) override;
    void LimpaCampos() override;
    void MostraRegistro() override;
    void PGravaCampos(bool inclusao) override;
    void AntesGravar() override;
    void AntesExcluir() override;

private:
    // The check of a declared field that reads the screen (none: empty).
    std::function<bool()> ValidaCampo(const QString& nome);
    TConsultasCadUsua Consultas() const { return TConsultasCadUsua(Conexao()); }
    void CarregaAcessos(const QString& usuario);
    void BtDigitaisClick();
    void MostraQtdeDigitais(int quantidade);
    QStringList m_opcoes;
    // Fingers enrolled in this inclusion or alteration (they replace the
    // stored ones on Ok); none captured leaves the stored ones alone.
    QList<QByteArray> m_digitais;
    bool m_digitaisNovas = false;
};
extern QPointer<TCadUsua> CadUsua;
