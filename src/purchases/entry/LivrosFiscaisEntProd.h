#pragma once

#include "purchases/entry/CalculoLivrosFiscaisEntProd.h"

#include <QString>
#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class TConexao;

// The "Livros Fiscais" tab of the purchase entry.
class TFichaLivrosFiscais : public QWidget
{
    Q_OBJECT
public:
    explicit TFichaLivrosFiscais(QWidget* pai = nullptr);

    QLineEdit *ValorContabil, *BaseIcmFichaLivros, *IsentoIcm, *OutrasIcm, *ValorFinal;
    QLineEdit *ValorContabilIPI, *BaseIPIFichaLivros, *IPIFichaLivros, *IsentoIPI, *OutrasIPI, *ValorFinalIPI;
    QPushButton* BtConfirmaLivro;

    void Carrega(const TLivrosFiscaisEntProd& livro);
    // The values as typed.
    TLivrosFiscaisEntProd Valores() const;
    // The first field (of the blocks shown) whose text is no value of two
    // decimals, with the refusal; null when they all are.
    QLineEdit* FCampoInvalido(QString& erro) const;
    // Recomputes both final values.
    void ValorContabilChange();
    // Shows or hides the whole IPI block.
    bool FCampoIPIVisiveis(bool visivel);
    bool IPIVisivel() const { return m_ipiVisivel; }

private:
    QList<QWidget*> m_blocoIPI;
    bool m_ipiVisivel = true;
    bool m_carregando = false;
};
