#pragma once

#include <QComboBox>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>

class QKeyEvent;
class QLineEdit;
class QToolButton;
class TConexao;

// List of cities that reports when its drop-down closes.
class TListaCidades : public QComboBox
{
    Q_OBJECT
public:
    using QComboBox::QComboBox;
    void showPopup() override;
    void hidePopup() override;
Q_SIGNALS:
    void Abrindo();
    void Fechada();
};

// The field group of party and place registers: state, city code with the
// list of city names and the button that opens the city register, postal
// code, person type, CNPJ/CPF and state registration, with their checks.
// The host register declares the edits as its fields (with the checks below
// as their validations), shows a stored record through Mostra and calls
// TrataTecla first from its own key handler (F2 in the city code opens the
// city register).
struct TConferenciaCampo;
class TCamposCidade : public QWidget
{
    Q_OBJECT
public:
    explicit TCamposCidade(QWidget* pai = nullptr, TConexao* conexao = nullptr);

    QLineEdit* Estado = nullptr;
    QLineEdit* CodCidade = nullptr;
    TListaCidades* MostraCidade = nullptr;
    QToolButton* BtIncluiCidade = nullptr;
    QLineEdit* Cep = nullptr;
    QLineEdit* TipoPessoa = nullptr;
    QComboBox* MostraTipoPes = nullptr;
    QLineEdit* CGCCPF = nullptr;
    QLineEdit* InscEst = nullptr;

    // "S" switches of the host (PARACAD): an invalid or empty document,
    // respectively state registration, blocks the save; otherwise it warns.
    bool BloqueiaDocumento = false;
    bool BloqueiaInscricao = false;
    // Wording of the state and city refusals (the supplier register words
    // them its own way).
    QString MsgEstadoBranco = QStringLiteral("O Estado não pode ficar em Branco!");
    QString MsgEstadoNaoCadastrado = QStringLiteral("O Estado não está cadastrado");
    QString MsgCidadeNaoCadastrada = QStringLiteral("Código da Cidade Não Cadastrada!");
    // The carrier register's switches, BloqCgcInvTrn and BloqIeInvTrn.
    void LeBloqueiosTransportadora();

    // Focus requests go through the host (so that Enter does not move on);
    // the hint line goes to the host's status bar.
    std::function<void(QWidget*)> Foca;
    std::function<void(const QString&)> AoDica;

    // The host's address and district, which leaving the CEP fills from the
    // post-office table; without them there is no lookup.
    QLineEdit* Endereco = nullptr;
    QLineEdit* Bairro = nullptr;
    // How leaving the CEP looks it up. The carrier's way: only while no city
    // is chosen and a CEP is typed; one street fills the address, several
    // only the state and the city; a CEP not found is emptied. The
    // supplier's: only while the city code is empty, whatever the CEP
    // holds; the first street fills it all; a CEP not found stays.
    enum class TBuscaCep { Transportadora, Fornecedor };
    TBuscaCep BuscaCep = TBuscaCep::Transportadora;
    // Leaving the CEP, in any way.
    void CepExit();

    // The cities are read again at every city check and every drop-down of
    // the list, so a city included meanwhile is found (the supplier register).
    bool ReleCidades = false;

    // Reloads the state and city lists (a city included meanwhile shows).
    void AtualizaCidades();

    // The checks: true when accepted (or the control is disabled).
    bool EstadoExit2();
    bool CodCidadeExit2();
    bool TipoPessoaExit2();
    bool CGCCPFExit2();
    bool InscEstExit2();
    // All of them in screen order.
    bool ValidaTodos();

    // A stored record on screen.
    void Mostra(const QString& estado, const QString& codCidade, const QString& cep, const QString& tipoPessoa,
                const QString& documento, const QString& inscricao);
    void Limpa();
    // Values as stored: digits only for the postal code and the document.
    QString CepDigitos() const;
    QString DocumentoDigitos() const;
    // Name of the city the list shows (empty when none).
    QString NomeCidade() const;
    // The state filter of the city list (empty: all states).
    QString FiltroEstado() const { return m_filtro; }

    // Opens the city register when it is not open.
    void BtIncluiCidadeClick();
    // Keys the group handles before the host: F2 in the city code.
    bool TrataTecla(QKeyEvent* evento);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    struct TCidade {
        QString codigo, nome, estado;
    };
    void PreencheLista();
    void DefineChaveLista(const QString& codigo);
    void AjustaMascaraDocumento(bool digitando);
    bool EstadoCadastrado(const QString& uf) const;
    bool OkComFoco() const;
    void PedeFoco(QWidget* w);
    void Aviso(const QString& texto);
    void Alerta(const QString& texto, const QString& titulo);
    // Shows a check's answer on its field; whether the field is accepted.
    bool Conferencia(QLineEdit* campo, const TConferenciaCampo& c);
    // Entering the code or the list: the state must be known first.
    bool ConfereEstadoAoEntrar();
    bool ConfereEstado(const QString& msgBranco, const QString& msgNaoCadastrado);

    TConexao* m_conexao;
    QList<TCidade> m_cidades;
    QString m_filtro;
    bool m_sincronizando = false;
};
