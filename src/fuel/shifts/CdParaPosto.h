#pragma once

#include "core/ui/BarraOpcoes.h"
#include "core/ui/DeclaraPagina.h"
#include "core/ui/FrmBasico.h"
#include "fuel/shifts/ParametrosPosto.h"

#include <QHash>
#include <QPointer>
#include <QStringList>

#include <memory>

class QBoxLayout;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLayout;
class QPushButton;
class QLabel;
class TCodigoDescricao;
class QLineEdit;
class QListWidget;
class QTabWidget;
class QTableWidget;
class TConexao;
class TEditNumerico;
class TGrupoRadio;

// "Parâmetros" of the station: the single PARAPOSTO row and the customer
// credit-limit setting of PARAFAT, saved together by Ok.
class TFCdParaPosto : public TFrmChildBasico
{
    Q_OBJECT
public:
    explicit TFCdParaPosto(QWidget* pai = nullptr);

    QTabWidget* Paginas = nullptr;
    QListWidget* ListaEncerrante = nullptr;
    QLineEdit* CodCausa = nullptr;
    QComboBox* MostraCausa = nullptr;
    QLineEdit* CodCliente = nullptr;       // own-consumption customer
    QLabel* MostraCliente = nullptr;
    QLineEdit* EdAssociaCodigo = nullptr;  // this workstation's customer for "99999999"
    QComboBox* MostraSerial = nullptr;
    QTableWidget* GridPrecos = nullptr;
    // This workstation's name in the workstation lists.
    QString Estacao;

    QCheckBox* Caixa(const QString& coluna) const;
    QLineEdit* Conta(const QString& coluna) const { return m_contas.value(coluna); }
    // The account list beside an account field.
    QComboBox* ListaConta(const QString& coluna) const { return m_listasContas.value(coluna); }
    QWidget* Numero(const QString& coluna) const;
    bool CtxEditExit2(QLineEdit* conta);
    bool CodCausaExit2();
    bool PLocalizaClienteConsumo();
    bool EdAssociaCodigoExit();
    QString FNomeCliente(const QString& codigo) const;

protected:
    bool TrataTecla(QKeyEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    // The pages, in the order they are built.
    void CriaPaginaGeral();
    void CriaPaginaEncerrantes();
    void CriaPaginaConcentrador();
    void CriaPaginaEcf();
    void CriaBotoes(QBoxLayout* principal);
    QPushButton* CriaBotaoCadastro(QWidget* pai, QBoxLayout* l, const char* nome, const QString& texto, const char* classe);
    // An account column: its code and the list of accounts beside it.
    void CriaConta(QWidget* enc, QGridLayout* le, int linha, const char* coluna, int col,
                   const QList<QPair<QString, QString>>& contas);
    void Carrega();
    void BtOkClick();
    QString ContaDigitada(QLineEdit* e) const;

    TConexao* m_conexao = nullptr;
    // The declared controls of the row's columns.
    TColunasDeclaradas m_colunas;
    QHash<QString, QLineEdit*> m_contas;     // account columns
    QHash<QString, QComboBox*> m_listasContas;
    // Enter on a checked field: a refusal keeps the key.
    std::unique_ptr<TBarraOpcoes> m_barra;
    TCodigoDescricao* m_causa = nullptr;
    QList<QWidget*> m_limiteCheques;         // enabled while the cheque limit is checked
    TGrupoRadio* m_limiteCliente = nullptr;
    QCheckBox* m_concentrador = nullptr;
    bool m_listada = false;
};

extern QPointer<TFCdParaPosto> FCdParaPosto;
