#pragma once

#include "core/ui/FrmBasico.h"

class QLineEdit;
class QPushButton;
class TGradeDados;
class TQuery;

// "Cadastro de Atividade de NFS-e": picks one activity / service-list item
// pair of LISTASERVICOSNFSE.
class TFCadAtividadeNFSe : public TFrmBasico
{
    Q_OBJECT
public:
    explicit TFCadAtividadeNFSe(QWidget* pai = nullptr);

    QLineEdit* PesquisaDescricao = nullptr;
    TGradeDados* DBGAtividadeNFSe = nullptr;
    QPushButton* BtPesquisar = nullptr;
    QPushButton* BtOk = nullptr;
    QPushButton* BtCancelar = nullptr;

    // Shows the dialog modally. On Ok with rows, the current row's codes are
    // written and the answer is true; otherwise both codes stay as they were.
    bool Selecionar(QString& atividade, QString& servico);

private:
    void Pesquisa();
    TQuery* m_lista = nullptr;
};
