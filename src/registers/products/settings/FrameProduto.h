#pragma once

#include <QFrame>
#include <QPointer>
#include <memory>

class QLineEdit;
class QPushButton;
class TConexao;
class TQueryBdeDbExpress;

// A product picker: the code (or a search key of PARAPESQ) with the
// product's description beside it; a blank code left with Enter opens the
// product search.
class TFreProduto : public QFrame
{
    Q_OBJECT
public:
    explicit TFreProduto(QWidget* pai = nullptr);
    ~TFreProduto() override;

    QLineEdit* edCodProd = nullptr;
    QLineEdit* edMostraProd = nullptr;

    // True when the field may be left. The screen holding the frame runs it
    // when the code is left with Enter.
    virtual bool FValidaProduto();
    // The connection, the exit button (none: a button of the frame's own)
    // and whether blocked, inactive and blank products are refused.
    virtual void PConfigura(TConexao* conexao, QPushButton* botaoSaida, bool estrito);
    virtual void PAtribuiConexao(TConexao* conexao);

private:
    TConexao* m_conexao = nullptr;
    QPointer<QPushButton> m_botaoSaida;
    bool m_recusaBloqueado = false;
    bool m_recusaDesativado = false;
    bool m_recusaBranco = false;
};
