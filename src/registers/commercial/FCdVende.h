#pragma once

#include "core/ui/CadastroPadrao.h"

#include <QPointer>

class QCheckBox;
class QComboBox;
class QPushButton;
class TGrupoRadio;

// The salesperson register: shop salespeople, pump attendants, collaborators
// and supervisors (table VENDEND).
class TFCdVende : public TCadastroPadrao
{
    Q_OBJECT
public:
    explicit TFCdVende(QWidget* pai = nullptr);

    QLineEdit* CodVendedor = nullptr;
    QLineEdit* Nome = nullptr;
    QLineEdit* Estado = nullptr;
    QLineEdit* CodCidade = nullptr;
    QLineEdit* Cep = nullptr;
    QLineEdit* CodTipoPes = nullptr;
    QLineEdit* CGCCPF = nullptr;
    QLineEdit* Comissao = nullptr;
    QLineEdit* HoraIni = nullptr;
    QLineEdit* HoraFim = nullptr;
    QLineEdit* CodEmpresa = nullptr;
    QLineEdit* CodBarras = nullptr;
    QLineEdit* Senha = nullptr;
    TGrupoRadio* TipoVendedor = nullptr;
    QCheckBox* ckMudaPrecoPDV = nullptr;
    QCheckBox* Desativado = nullptr;
    QComboBox* CBPrecoVendedor = nullptr;
    QPushButton* btMeta = nullptr;

    // The stored value of PrecoVendedor for each item of CBPrecoVendedor.
    static const QList<int>& ValoresPreco();

protected:
    void EstadoInicial() override;
    void AbreOpcao() override;
    void HabilitaCampos(bool habilita) override;
    void LimpaCampos() override;
    void MostraRegistro() override;
    void PGravaCampos(bool inclusao) override;
    bool PodeConfirmar() override;
    bool PodeExcluir() override;

private:
    bool ValidaTipoPessoa();
    bool ValidaDocumento();
    bool ValidaComissao();
    bool ValidaHora(QLineEdit* edit, const QString& mensagem);
    bool ValidaCodBarras();
    bool ValidaSenha();
    void AtualizaMeta();
    void btMetaClick();
    static QString Digitos(const QString& texto);

    QString m_documentoGravado;
    QString m_senhaGravada;
    QString m_bloqueiaCpfCgc;
};
extern QPointer<TFCdVende> FCdVende;
