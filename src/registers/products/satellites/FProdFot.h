#pragma once

#include "core/ui/FrmBasico.h"

#include <QByteArray>
#include <QPointer>

class QLabel;
class QLineEdit;
class QPushButton;
class TConexao;

// "Inclusão de Imagens de Produtos": one picture per product (PRODIMG), and
// the default picture under "ZZZZZZ". Shows the product form's product.
class TFProdFot : public TFrmChildBasico
{
    Q_OBJECT
public:
    explicit TFProdFot(QWidget* pai = nullptr);

    static inline const QString CodigoPadrao = QStringLiteral("ZZZZZZ");
    static inline const QString FiltroFiguras =
        QStringLiteral("All (*.bmp;*.ico;*.emf;*.wmf;*.jpg)|*.bmp;*.jpg|Bitmaps (*.bmp)|*.bmp|Jpeg (*.jpg)|*.jpg");

    QLineEdit* CodProd = nullptr;
    QLineEdit* DescProd = nullptr;
    QLabel* Imagem = nullptr;
    QPushButton* BtCarregar = nullptr;
    QPushButton* BtRemover = nullptr;
    QPushButton* BtGravar = nullptr;
    QPushButton* BtCancelar = nullptr;
    QPushButton* BtSair = nullptr;
    QPushButton* BtFigPadrao = nullptr;

    // The bytes in the view, as read or loaded (empty: no picture).
    const QByteArray& Foto() const { return m_foto; }

    // Shows the stored picture of the code.
    void MostraFoto(const QString& codigo, const QString& descricao = QString());
    void Carregar();
    void Remover();
    // The delete and the insert in one transaction; false after the message.
    bool Gravar();
    void Cancelar();

protected:
    bool event(QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    bool SoConsulta() const;
    void ExibeBytes(const QByteArray& bytes);
    void Alterou(bool alterou);
    void Ativacao();
    TConexao* m_conexao = nullptr;
    QByteArray m_foto;
    bool m_ativacaoLigada = false;
};
