/*
 * Declares the customer and supplier label editor. Tag chooses FORNECE and family "F" when it is
 * 1, and CLIENTE and "C" otherwise, and every load, save and search goes through Familia() and
 * TabelaPrincipal(). Fields move between LbDisponiveis and the printed list, and the form
 * overrides the TFOpcoesEtiqueta hooks for clearing, reading, enabling and existence checks.
 */
#pragma once

#include "printing/labels/DefinicaoEtiqueta.h"
#include "printing/labels/OpcoesEtiqueta.h"

class QGroupBox;
class QLineEdit;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QComboBox;
class QCheckBox;
class TEditNumerico;
class TConexao;

// "Configuração de Etiquetas" of customer ("C") and supplier ("F") labels:
// columns of CLIENTE or FORNECE and of CIDADES.
class TFTabEtqConfigCliFor : public TFOpcoesEtiqueta
{
    Q_OBJECT
public:
    explicit TFTabEtqConfigCliFor(QWidget* pai = nullptr);

    // 1: suppliers; anything else: customers. Set before showing.
    int Tag = 0;
    QString TabelaPrincipal() const { return Tag == 1 ? QStringLiteral("FORNECE") : QStringLiteral("CLIENTE"); }
    QString Familia() const { return Tag == 1 ? QStringLiteral("F") : QStringLiteral("C"); }
    bool FCarregaEtiqueta();

protected:
    void showEvent(QShowEvent* evento) override;
    bool TrataTecla(QKeyEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void PreencheDisponiveis();
    void Transfere(bool paraImpressos, bool todos, bool avisa);
    // One row of the static transfer table: a member pointer to the button, plus the three
    // arguments its click passes to Transfere.
    struct TTransfereCliFor {
        QPushButton* TFTabEtqConfigCliFor::*botao;
        bool paraImpressos, todos, avisa;
    };
    static const TTransfereCliFor kTransferenciasCliFor[];
    void LimpaForm() override;
    void MostraDefinicao(const TDefinicaoEtiqueta& d);
    TDefinicaoEtiqueta LeForm() const override;
    void HabilitaEdicao(bool sim) override;
    bool ExisteRegistro() override;
    void Incluir();
    void Excluir();
    void Pesquisar();
    void Cancelar();
    void ConfirmaExclusao();
    void OkPainel();

public:
    QLabel* LbCampos;
    QListWidget* LbDisponiveis;
    QPushButton *BtAdiciona, *BtAdicionaTodos, *BtRemove, *BtRemoveTodos, *BtSobe, *BtDesce, *BtConfigurar;
};
