#pragma once

#include "core/MaquinaOpcao.h"
#include "core/ui/FrmBasico.h"
#include "core/ui/LigaMembros.h"

#include <QByteArray>
#include <QPointer>

class QLabel;
class QLineEdit;
class QPushButton;
class TConexao;
class TQuery;

// "Cadastro de Fotos do Cliente": the customer's pictures (FOTOCLIENTE),
// added one at a time from image files, browsed and deleted.
class TFCadClieFoto : public TFrmBasico
{
    Q_OBJECT
public:
    explicit TFCadClieFoto(QWidget* pai = nullptr);
    ~TFCadClieFoto() override;

    // The customer and the register's operation letter, before showing.
    void Prepara(const QString& codigo, const QString& nome, TOpcao opcao, const QString& nivel);

    QLineEdit* CodCliente = nullptr;
    QLabel* NomeCliente = nullptr;
    QLabel* Imagem = nullptr;
    QPushButton *BtInc = nullptr, *BtExc = nullptr, *BtCons = nullptr, *BtAnterior = nullptr, *BtProximo = nullptr,
                *BtCarregar = nullptr, *BtLimpar = nullptr, *BtOk = nullptr, *BtCancelar = nullptr, *BtSair = nullptr;
    int SequenciaAtual() const { return m_sequencia; }

protected:
    bool TeclaFuncao(int numero) override;
    bool TrataTecla(QKeyEvent* evento) override;

private:
    // What each button runs.
    static const TCliqueMembro<TFCadClieFoto> kCliques[];
    void HabilitaOpcao();
    void Ociosa();
    void Carregar();
    void Limpar();
    void Ok();
    void Consulta();
    void Exclui();
    void Cancelar();
    void Mostra();
    TConexao* Conexao() const;

    TMaquinaOpcao m_opcao, m_opcaoAnterior;
    QString m_nivel;
    QByteArray m_foto;
    QList<QPair<int, QByteArray>> m_fotos;
    int m_posicao = -1;
    int m_sequencia = 0;
};
