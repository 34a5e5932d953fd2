#pragma once

#include "core/ui/FrmBasico.h"
#include "registers/customers/RelClientes.h"

#include <functional>

#include <QPointer>
#include <QVariantMap>

class QLineEdit;
class QPushButton;
class QLabel;

// "Ficha Cadastral": the registration sheet of a customer, opened by the
// customer register's "&Ficha Cadastral " button. This first form carries
// the customer's identity, home, contact and joint-debtor fields with their
// checks, and saves through TGravacaoFichaCadastral.
class TFFichaCadastral : public TFrmChildBasico
{
    Q_OBJECT
public:
    explicit TFFichaCadastral(QWidget* pai = nullptr);
    ~TFFichaCadastral() override;

    // Empties every field.
    void PLimpaCampos();
    // Loads the customer's first sheet: by the CPF/CNPJ when given, else by
    // the customer code.
    bool PAbreFichaCliente(const QString& documento, const QString& codigo);
    // Starts a new sheet with the customer's code, name and CPF/CNPJ.
    void PNovaFichaCliente(const QString& codigo, const QString& nome, const QString& documento);

    // The printout's pages for the customer's sheets, and where they go
    // (replaced by tests).
    QVector<TPaginaRelCliente> PaginasFicha(const QString& codigo) const;
    using TSaidaFicha = std::function<void(const QString& resposta, const QVector<TPaginaRelCliente>& paginas)>;
    static TSaidaFicha& SaidaFicha();
    void PImprimeFicha(const QString& codigo);

    QString Operacao;          // "I", "A" or empty
    bool FichaSelecionada = false;
    int CodFicha = 0;

    QLineEdit *CodCliente, *NomeCli, *CGCCPFCLI, *Dt_Nascimento, *ENDERECORESCLI, *BAIRRORESCLI, *UFRESCLI,
        *CODCIDADERESCLI, *CEPRESCLI, *ANORESCLI, *MESRESCLI, *TELEFONECLI, *CELULARCLI, *EMAILCLI, *DataAdmissao,
        *NOMEDEV, *CPFDEV;
    QLineEdit* EdCodigo; // the code box of an alteration
    QWidget* PainelPesquisa;
    QLineEdit* EdPesquisaNome;
    class QTableWidget* GridPesquisa;
    QPushButton *BtInc, *BtAlt, *BtExc, *BtPesq, *BtOk, *BtCancelar, *BtImprimir, *BtSair;
    QLabel* Painel0;

protected:
    bool TrataTecla(QKeyEvent* evento) override;
    bool TeclaFuncao(int numero) override;

private:
    void Incluir();
    void Alterar();
    void Excluir();
    void PExcluiFicha();
    bool CarregaFicha(int codFicha);
    void Pesquisar();
    void Localizar();
    void EscolheDaPesquisa();
    void CodigoDigitado();
    void Ok();
    void Cancelar();
    bool FValidaDados();
    QVariantMap Valores() const;
    void Habilita(bool sim);
    void Mostra(const QVariantMap& linha);
    bool Falha(QLineEdit* campo, const QString& mensagem, bool limpa = false);

    QList<QLineEdit*> m_campos;
    QString m_bloqCgcInvCli;
    QString m_bloqueiaCpfCgc;
};

extern QPointer<TFFichaCadastral> FFichaCadastral;
