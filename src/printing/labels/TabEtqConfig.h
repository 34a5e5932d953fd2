#pragma once

#include "printing/labels/DefinicaoEtiqueta.h"
#include "printing/labels/OpcoesEtiqueta.h"

#include <QPointer>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class TEditNumerico;
class TConexao;

// "Configuração de Etiquetas": the editor of product ("P") and salesperson
// ("V") label definitions.
class TFTabEtqConfig : public TFOpcoesEtiqueta
{
    Q_OBJECT
public:
    explicit TFTabEtqConfig(QWidget* pai = nullptr);

    // The family edited ("P" unless an opener says otherwise).
    QString TabelaEtiqueta = QStringLiteral("P");
    // An opener with a known code: loads it for alteration, with only OK
    // and Cancelar enabled.
    void AbreComCodigo(const QString& codigo);
    // True when the code in the code field names a label of the family.
    bool FCarregaEtiqueta();

protected:
    bool TrataTecla(QKeyEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void MostraColunas();
    void Adiciona();
    void Remove();
    void LimpaForm() override;
    void Defaults();
    void HabilitaEdicao(bool sim) override;
    void BotoesPorNivel();
    void PreencheForm(const TDefinicaoEtiqueta& d);
    TDefinicaoEtiqueta LeForm() const override;
    bool EtiquetaCarregada() const override { return !m_codigoCarregado.isEmpty(); }
    void AposAlterarConsultada() override;
    void Incluir();
    void Excluir();
    void Pesquisar();
    void Cancelar();
    void ConfirmaExclusao();
    void ConfiguraCampo();
    void OkPainel();
    void AbrePainel();
    bool ExisteRegistro() override;

    QString m_codigoCarregado;

public:
    QComboBox* CbTabelas;
    QLabel* LbTabela;
    QListWidget* LbDisponiveis;
    QPushButton *BtAdiciona, *BtRemove, *BtSobe, *BtDesce, *BtExcluiTodos, *BtConfigurar;
    QGroupBox* GbCodBarra;
    QCheckBox *CkNegritoCodBarra, *CkItalicoCodBarra;
    QCheckBox* CkUsaRotulo;
    QLineEdit* EdRotulo;
    QPushButton* BtAjuda;
    QPlainTextEdit* MemoAjuda;
    QLabel* LbDica;
};

// The editor opened on a family's definitions (on the code given, for
// alteration, when there is one) and closed; with cursorEspera the wait
// cursor shows while it loads.
void EditaDefinicaoEtiqueta(QWidget* pai, TConexao* conexao, const QString& familia, const QString& codigo,
                            bool cursorEspera = false);
