#pragma once

#include "core/ui/CadastroPadrao.h"

#include <QPointer>

class QCheckBox;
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
    void CarregaAcessos(const QString& usuario);
    QStringList m_opcoes;
};
extern QPointer<TCadUsua> CadUsua;
