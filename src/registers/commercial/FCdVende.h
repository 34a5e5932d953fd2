#pragma once

#include "core/ui/CadastroPadrao.h"

#include <QPointer>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class TGrupoRadio;

// The salesperson register: shop salespeople, pump attendants, collaborators
// and supervisors (table VENDEND).
class TConsultasCdVende;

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
    // Network members (PARAPDV.NetworkMarketing "S"): the supplier, the
    // number of commission levels and their dialog, the supplier import.
    QLineEdit* CodFornec = nullptr;
    QLineEdit* MostraFornec = nullptr;
    QWidget* pnlNetworkMarketing = nullptr;
    QSpinBox* Nivel = nullptr;
    QPushButton* btnComissao = nullptr;
    QPushButton* btnImportar = nullptr;
    bool NetworkMarketing() const;
    // The installation's company is the one the supplier fields are always shown for.
    bool InstalacaoComFornecedor() const { return m_instalacao; }

    // The stored value of PrecoVendedor for each item of CBPrecoVendedor.
    static const QList<int>& ValoresPreco();

protected:
    bool TrataTecla(QKeyEvent* evento) override;
    void EstadoInicial() override;
    void AbreOpcao() override;
    void HabilitaCampos(bool habilita) override;
    void LimpaCampos() override;
    void MostraRegistro() override;
    void PGravaCampos(bool inclusao) override;
    bool PodeConfirmar() override;
    bool PodeExcluir() override;
    void AntesGravar() override;
    void Cancelar() override;
    void IniciaOpcao(TOpcao opcao) override;
    void OpcaoPesquisa() override;
    void Voltar() override;
    void VoltaCons() override;
    bool TeclaFuncao(int numero) override;
    void PGeraImpressao(TEscritorLista& escritor) override;

private:
    // The parts of the screen, in the order they are built.
    void DeclaraCampos();
    void DeclaraTipoERede();
    void DeclaraPrecoEMetas();
    void CriaPesquisa();
    void AplicaConfiguracao();
    TConsultasCdVende Consultas() const;
    std::function<bool()> ValidaCampo(const QString& nome);
    bool ValidaTipoPessoa();
    bool ValidaFilial();
    bool ValidaDocumento();
    bool ValidaComissao();
    bool ValidaHora(QLineEdit* edit, const QString& mensagem);
    bool ValidaCodBarras();
    bool ValidaSenha();
    // The lists beside the codes (type of person, branch, supervisor, work
    // area, routes), kept in step with their codes.
    void CriaListas();
    void CarregaLista(QComboBox* lista, const QString& sql);
    void CarregaSupervisores();
    bool ValidaInscricao();
    // Checked only when left with Enter, never at Ok.
    bool ValidaPraca();
    bool ValidaRota(QLineEdit* rota);
    bool ValidaSupervisor();
    bool m_validandoNoOk = false;
    bool PodeConfirmarCampos();
    QComboBox *MostraTipoPes = nullptr, *MostraEmpresa = nullptr, *MostraSupervisor = nullptr, *MostraPraca = nullptr;
    QList<QComboBox*> m_listasRotas;
    void AtualizaMeta();
    void btMetaClick();
    void AjustaRede();
    bool ValidaFornecedor(bool enter);
    bool ValidaRede();
    void btnImportarClick();
    void btnComissaoClick();
    void ApagaNiveis(const QString& codigo);
    bool BuscaCep();
    void btnPesquisarClick();
    void LimpaFiltroPesquisa();

    QString m_documentoGravado;
    QString m_senhaGravada;
    QString m_bloqueiaCpfCgc;
    bool m_instalacao = false;
    QWidget* m_pnPesquisa = nullptr;
    QLineEdit* m_filtroNome = nullptr;
    QLineEdit* m_filtroPraca = nullptr;
    TGrupoRadio* m_filtroTipo = nullptr;
    QString m_rotaLista;          // the listing's route (empty: every one)
    bool m_listaDesativados = false;
    QWidget* m_rotuloFornec = nullptr;
    QLabel* m_rotuloPreco = nullptr;
};
extern QPointer<TFCdVende> FCdVende;
