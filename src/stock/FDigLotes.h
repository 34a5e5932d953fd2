#pragma once

#include "core/ui/BarraOpcoes.h"
#include "core/ui/FrmBasico.h"
#include "stock/LotesMovEnSai.h"

#include <memory>
#include <optional>

class TConsultasDigLotes;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class TEditData;

// "Digite o lote": the lot of one item of a manual stock movement. On an
// exit the lot is looked up among the branch's lots with something left.
class TFDigLotes : public TFrmBasico
{
    Q_OBJECT
public:
    TFDigLotes(const QString& tipo, const QString& operacao, const QString& codProd, int decimais,
               const QString& documento, QWidget* pai = nullptr);

    QLineEdit* edtCodLote;
    QLineEdit* CodFabr;
    QComboBox* MostraFabricante;
    TEditData* dtFabricacao;
    TEditData* dtValidade;
    QLabel* LbQtdeDisponivel;
    QListWidget* ListaLotes;
    QPushButton *BtOk, *BtLimpar, *BtSair;

    TLote Resultado() const { return m_resultado; }

protected:
    bool TrataTecla(QKeyEvent* evento) override;

private:
    TConsultasDigLotes Consultas() const;
    bool LoteExit();
    bool FabricanteExit();
    void BtOkClick();
    void Limpa();
    void MostraLista();

    QString m_tipo, m_operacao, m_codProd, m_documento;
    int m_decimais;
    // Enter on the fields.
    std::unique_ptr<TBarraOpcoes> m_barra;
    double m_baixada = 0;
    TLote m_resultado;

    friend std::optional<TLote> FDigitaLote(const QString&, const QString&, const QString&, int, const QString&,
                                            const QString&, double, const QDate&, const QDate&, const QString&,
                                            QWidget*);
};

// Opens the lot dialog pre-filled with the values given; the lot typed, or
// none when the dialog is left without Ok.
std::optional<TLote> FDigitaLote(const QString& tipo, const QString& operacao, const QString& codProd, int decimais,
                                 const QString& documento, const QString& lote, double quantidadeBaixada,
                                 const QDate& dtFabricacao, const QDate& dtValidade, const QString& fabricante,
                                 QWidget* pai = nullptr);
