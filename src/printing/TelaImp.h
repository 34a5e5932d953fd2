#pragma once

#include <QDialog>
#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QGroupBox;
class TConexao;

// What the print dialog answered: cancel (also when it was closed unanswered),
// preview or print. It stays in OpcoesImpressao().OpcaoImpressao as "C", "V"
// or "I" for the report printer.
enum class TRespostaImpressao { Cancela, Visualiza, Imprime };
TRespostaImpressao FRespostaImpressao();

// Asks where the report `relatorio` goes ("Você Deseja?" over `pai`, its
// settings looked up on `conexao`); closed unanswered, it is cancelled.
TRespostaImpressao FPerguntaImpressao(QWidget* pai, TConexao* conexao, const QString& relatorio);

// "Você Deseja?": print, preview or cancel a text report, with page range,
// a text file to save, or a saved file to print. The answers go to
// OpcoesImpressao().
class TTelaImp : public QDialog
{
    Q_OBJECT
public:
    explicit TTelaImp(QWidget* pai = nullptr, TConexao* conexao = nullptr);

    QString NomeRelatorio;

    // Resets the controls (as each showing does) and looks up the settings.
    void Prepara();
    // Checks a file name; kind "save" (true) or "print" (false).
    bool VerificaArquivo(QLineEdit* campo, bool salvar);
    bool VerificaPaginas();
    // The "..." buttons: the file chooser, then the check of the name.
    void ProcuraArquivo(bool salvar);

    QPushButton *BtImprimir, *BtVisualizar, *BtCancelar, *BtConfigurar, *BtArquivo;
    QRadioButton *RbTodas, *RbPaginas;
    QLineEdit *EdPaginas, *EdSalvar, *EdImprimir;
    QCheckBox *CbSalvar, *CbImprimir;
    QPushButton *BtProcSalvar, *BtProcImprimir;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Responde(TRespostaImpressao resposta);
    // The buttons whose click only runs a member with a value.
    struct TCliqueTelaImp {
        QPushButton* TTelaImp::*botao;
        std::function<void(TTelaImp&)> acao;
    };
    static const TCliqueTelaImp kCliquesTelaImp[];
    void PreencheVariaveis();
    void MarcaArquivo(QCheckBox* caixa, bool marcado);
    TConexao* m_conexao;
    bool m_exibindo = false;
};
