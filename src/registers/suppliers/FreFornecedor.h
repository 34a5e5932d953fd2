#pragma once

#include <QFrame>
#include <QPointer>

class QLineEdit;
class QPushButton;
class TConexao;

// A panel that names a supplier by its code or its CNPJ/CPF and shows the
// supplier's name beside it. The host configures it once (PConfigura), calls
// FValidaFornecedor from its Ok when the edit is not empty, and
// edCodFornecExit from its own exit handler of the edit.
class TFreFornecedor : public QFrame
{
    Q_OBJECT
public:
    explicit TFreFornecedor(QWidget* pai = nullptr);

    QLineEdit* edCodFornec = nullptr;
    QLineEdit* edMostraFornec = nullptr;

    // The connection, the host's Ok button (none: the frame keeps a button of
    // its own that never has the focus), whether the supplier is required and
    // must be active, and the host's last-key variable.
    virtual void PConfigura(TConexao* conexao, QPushButton* ok, bool obrigatorio, int* ultimaTecla);
    virtual void PAtribuiConexao(TConexao* conexao);
    // True when the supplier typed is acceptable.
    virtual bool FValidaFornecedor();

    // The edit left: checked only when it was left with Enter.
    void edCodFornecExit();
    // An emptied edit empties the name.
    void edCodFornecChange();

private:
    bool OkComFoco() const;
    bool Recusa(const QString& texto);

    TConexao* m_conexao = nullptr;
    QPointer<QPushButton> m_ok;
    QPushButton* m_okProprio = nullptr;
    bool m_obrigatorio = false;
    bool m_recusaDesativado = false;
    int* m_ultimaTecla = nullptr;
};
