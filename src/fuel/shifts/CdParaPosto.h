#pragma once

#include "core/ui/FrmBasico.h"

#include <QHash>
#include <QPointer>
#include <QStringList>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QTabWidget;
class QTableWidget;
class TConexao;
class TEditNumerico;

// Workstation lists of PARAPOSTO ("CX1;PCX1;" and "CX1:00000001;"): the
// entries split on ";" and compared by whole name.
bool FEstacaoNaLista(const QString& lista, const QString& estacao);
// The list without this workstation's entries, and with name + sufixo + ";"
// at the end when incluir.
QString FAtualizaListaEstacoes(const QString& lista, const QString& estacao, bool incluir, const QString& sufixo = {});
// The value after "name:" of this workstation's entry.
QString FValorDaEstacao(const QString& lista, const QString& estacao);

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
    QComboBox* MostraSerial = nullptr;
    QTableWidget* GridPrecos = nullptr;
    // This workstation's name in the workstation lists.
    QString Estacao;

    QCheckBox* Caixa(const QString& coluna) const { return m_caixas.value(coluna); }
    QLineEdit* Conta(const QString& coluna) const { return m_contas.value(coluna); }
    bool CtxEditExit2(QLineEdit* conta);
    bool CodCausaExit2();

protected:
    bool TrataTecla(QKeyEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void Carrega();
    void BtOkClick();
    QString ContaDigitada(QLineEdit* e) const;

    TConexao* m_conexao = nullptr;
    QHash<QString, QCheckBox*> m_caixas;     // flag columns ("S" or empty; "S"/"N" for m_simNao)
    QStringList m_simNao;
    QHash<QString, QLineEdit*> m_contas;     // account columns
    QHash<QString, TEditNumerico*> m_numeros;
    QHash<QString, QButtonGroup*> m_radios;
    QLineEdit *m_associa = nullptr, *m_cliente = nullptr;
    QButtonGroup *m_supEnc = nullptr, *m_limiteCliente = nullptr;
    QCheckBox* m_concentrador = nullptr;
    bool m_listada = false;
};

extern QPointer<TFCdParaPosto> FCdParaPosto;
