#pragma once

// Parcelas a pagar de uma NF-e importada: a lista de até doze parcelas que a
// importação guarda (das duplicatas do documento, de uma entrada anterior da
// mesma NF ou digitadas) e a tela "Contas a Pagar da NF" que a edita.

#include "einvoice/import/RegrasParcelasPagarNFe.h"

#include <QDialog>
#include <QString>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class TConexao;

class TFParcelasPagarNFe : public QDialog
{
    Q_OBJECT
public:
    // dataReferencia: a emissão da NF ("dd/mm/yyyy"); totalNf: o total que a
    // soma das parcelas deve dar.
    TFParcelasPagarNFe(TListaParcelasNFe& lista, const QString& dataReferencia, double totalNf, TConexao* conexao,
                       QWidget* pai = nullptr);

    std::array<QLineEdit*, 12> VencParc{};
    std::array<QLineEdit*, 12> VlrParc{};
    std::array<QLineEdit*, 12> DoctoFornec{};
    QLineEdit* TotalParcelas;
    QPushButton *BtOk, *BtLimpar, *BtSair;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    double Valor(int k) const;
    QDate Data(int k) const;
    bool DataVazia(int k) const;
    // The instalments as typed, for the checks of Ok.
    QList<TParcelaDigitadaNFe> Digitadas() const;
    void AtualizaTotal();
    void PCamposEnabled(int ate);
    bool FValidaDataParcela(int k);
    bool FValidaDatas(int n);
    bool FValidaParcelas();
    void POrganizaParcelas();
    void PCamposLimpa();
    void BtOkClick();

    TListaParcelasNFe& m_lista;
    QString m_referencia;
    double m_totalNf;
    bool m_datasIguais = false;
};
