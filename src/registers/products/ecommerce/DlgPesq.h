#pragma once

#include "core/ui/FrmBasico.h"

class QPushButton;
class TConexao;
class TGradeDados;
class TSQLQuery;

// "Pesquisa": any query in a grid; the chosen row's key.
class TFDlgPesq : public TFrmBasico
{
    Q_OBJECT
public:
    explicit TFDlgPesq(QWidget* pai = nullptr);

    // Shows the query (its parameter PCodComp bound when codComp is given),
    // on the row whose key equals chaveInicial; true and the trimmed key of
    // the chosen row in resultado on Ok.
    static bool Pesquisa(TConexao* conexao, const QString& titulo, const QString& sql, const QString& campoChave,
                         const QString& chaveInicial, const QString& codComp, QString& resultado);

    TGradeDados* Grade() const { return m_grade; }

protected:
    bool TrataTecla(QKeyEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    TSQLQuery* m_qPesquisa;
    TGradeDados* m_grade;
    QPushButton* m_btOk;
    QPushButton* m_btCancelar;
};
