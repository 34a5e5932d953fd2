#pragma once

#include "core/ui/FrmBasico.h"

#include <memory>

class QLineEdit;
class QPushButton;
class TGradeDados;
class TSQLQuery;

// Search of the doctors by the beginning of the name.
class TFormPesquisaMedicos : public TFrmBasico
{
    Q_OBJECT
public:
    explicit TFormPesquisaMedicos(QWidget* pai = nullptr);
    ~TFormPesquisaMedicos() override;

    // Shows the dialog modally; the chosen doctor's code, empty without a choice.
    QString FPesquisaMedico(QObject* conexao);

    QLineEdit* EditPesquisa = nullptr;
    TGradeDados* Grid = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnLimpar = nullptr;
    QPushButton* BtSair = nullptr;

protected:
    bool TrataTecla(QKeyEvent* evento) override;

private:
    void Pesquisa();
    void Escolhe();
    void Limpa();
    std::unique_ptr<TSQLQuery> m_consulta;
    QObject* m_conexao = nullptr;
    QString m_codigo;
};
