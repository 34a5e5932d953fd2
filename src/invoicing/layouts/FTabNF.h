#pragma once

// "Tabulação de Nota Fiscal": the user picks the fields the pre-printed NF
// prints, in order (page "Campos"), places each one and sets the form's
// settings (page "Tabulação"), and writes the whole layout at once.

#include "core/MaquinaOpcao.h"
#include "core/ui/DeclaraPagina.h"
#include "core/ui/FrmBasico.h"
#include "invoicing/layouts/ArquivoTabulacao.h"
#include "invoicing/layouts/RegrasTabNF.h"

#include <QList>
#include <functional>
#include <memory>
#include <span>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QTableWidget;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QWidget;
class TConexao;

class TFTabNF : public TFrmChildBasico
{
    Q_OBJECT
public:
    explicit TFTabNF(QWidget* pai = nullptr);

    // Slots of the Tabulação page (30 on each of its four pages).
    static constexpr int kSlots = TArquivoTabulacaoNF::FLimiteCamposNF;

protected:
    // pdv: the sales-document layout (TABPDV) with its own settings, limit
    // and messages; the item fields move in one block.
    // servicos: the services block layout (TABULASERVICO), told whether the NF
    // prints one invoice for all fields (the asterisks option).
    TFTabNF(QWidget* pai, bool pdv, bool servicos = false, bool notaUnica = false);
    bool TrataTecla(QKeyEvent* evento) override;
    bool TeclaFuncao(int numero) override;

private:
    struct TSlot {
        QLabel* Label = nullptr;
        QSpinBox *Linha = nullptr, *Coluna = nullptr, *Tamanho = nullptr, *Decimais = nullptr;
    };
    TConexao* Conexao() const;
    void MontaCampos(QWidget* pagina);
    void MontaTabulacao(QWidget* pagina);
    void CarregaLayout();
    void BtEsqClick();
    void BtDirClick();
    void BtIncluiTodosClick();
    void BtExcluiTodosClick();
    void MoveSelecionado(int passo);
    bool IncluiNome(const QString& nome);
    bool PGeraTabulacao();
    void BtGerarTabClick();
    void PageControl1Change();
    void BtAceitaClick();
    // The printed fields as the page's slots hold them, in list order.
    QList<TSlotTabulacao> SlotsImpressos() const;
    // Runs the layout's write; on success the list page goes back to its
    // first tab and the user is told, a failure is shown.
    void GravaTabulacao(const std::function<void()>& grava);
    void MostraAviso(bool gerado);

    // The register of fields (page "Cadastro de Campos").
    void MontaCadastro(QWidget* pagina);
    void HabilitaOpcao();
    void PExecutaOpcao(TOpcao operacao);
    void BtIncClick();
    void BtAltExcClick(TOpcao operacao);
    void BtPesqClick();
    void VoltaCons();
    void PMostraDados(const TCampoTabulacao& campo);
    void PCamposEnabled(bool sim);
    void PCamposLimpa();
    void PExclui();
    void BtOkClick();
    void BtCancelClick();
    void Passo(int passo);
    bool NomeExit2();
    bool NumeroExit2(QSpinBox* caixa, QCheckBox* marca);
    void AbreCatalogo();
    void EscolheCatalogo(int indice);
    void AtualizaListas();

    QWidget* m_tabCad = nullptr;
    TMaquinaOpcao m_operacao;
    bool m_navegando = false;
    bool m_nomeCatalogo = false;
    QString m_nomeAntigo;
    QList<TCampoTabulacao> m_cadastro;
    int m_atual = -1;
    QLineEdit *m_nome = nullptr, *m_rotulo = nullptr, *m_tabelaChave = nullptr, *m_campoChave = nullptr,
              *m_tabela = nullptr, *m_campo = nullptr;
    QCheckBox *m_checkTamanho = nullptr, *m_checkDecimais = nullptr, *m_dadoProduto = nullptr,
              *m_asteriscos = nullptr;
    QSpinBox *m_tamanho = nullptr, *m_decimais = nullptr;
    QRadioButton *m_arquivoRadio = nullptr, *m_memoria = nullptr;
    QComboBox* m_catalogo = nullptr;
    QTableWidget* m_grid = nullptr;
    QPushButton *m_btInc = nullptr, *m_btAlt = nullptr, *m_btExc = nullptr, *m_btPesq = nullptr, *m_btOk = nullptr,
                *m_btCancel = nullptr, *m_btAnterior = nullptr, *m_btProximo = nullptr;

    void MontaAjustesPdv(QWidget* pai);
    void LeAjustesPdv();
    // A setting row and the control of the Tabulação page that shows it,
    // with the member of the settings written from it.
    template <class A>
    struct TNumeroFixo {
        const char* nome;
        QSpinBox* TFTabNF::*caixa;
        int A::*campo;
    };
    template <class A>
    struct TMarcaFixa {
        const char* nome;
        QCheckBox* TFTabNF::*caixa;
        bool A::*campo;
    };
    static const TNumeroFixo<TAjustesTabulacaoNF> kNumerosNF[];
    // A number of the NF settings: its label, name, member and place.
    struct TNumeroAjuste {
        const char* legenda;
        const char* nome;
        QSpinBox* TFTabNF::*caixa;
        TLugar lugar;
    };
    static const TNumeroAjuste kNumerosAjustesNF[], kNumerosAjustesPdv[], kNumerosAjustesServ[];
    // Each number made on the page, named, and placed with its label.
    void DeclaraNumeros(TDeclaraPagina& pagina, std::span<const TNumeroAjuste> numeros);
    static const TMarcaFixa<TAjustesTabulacaoNF> kMarcasNF[];
    static const TNumeroFixo<TAjustesTabulacaoPdv> kNumerosPdv[];
    static const TNumeroFixo<TAjustesTabulacaoServ> kNumerosServ[];
    static const TMarcaFixa<TAjustesTabulacaoPdv> kMarcasPdv[];
    // The setting rows shown in their controls (the numbers of the sales
    // document only where their row exists), and the settings as the
    // controls hold them.
    template <class A>
    void MostraNumeros(std::span<const TNumeroFixo<A>> numeros, bool soExistentes = false);
    template <class A>
    void MostraMarcas(std::span<const TMarcaFixa<A>> marcas);
    template <class A>
    void LeControles(A& ajustes, std::span<const TNumeroFixo<A>> numeros, std::span<const TMarcaFixa<A>> marcas) const;
    // The register's buttons as its state has them.
    void MostraBotoesCadastro(TEstadoCadastroTabNF estado, TOpcao operacao = TOpcao::Nenhuma);
    int Limite() const { return m_pdv ? TArquivoTabulacaoNF::FLimiteCamposPdv : kSlots; }

    bool m_pdv = false, m_serv = false, m_notaUnicaNF = false;
    QWidget* m_ajustesServ = nullptr;
    QSpinBox *m_servQtdItens = nullptr, *m_linhaInicial = nullptr;
    const TTextosTabNF& Textos() const
    {
        return FTextosTabNF(m_pdv ? TLayoutTabNF::Pdv : m_serv ? TLayoutTabNF::Servicos : TLayoutTabNF::NF);
    }
    void BtTabServicosClick();
    QWidget *m_ajustesNF = nullptr, *m_ajustesPdv = nullptr;
    QSpinBox *m_pdvQtdItens = nullptr, *m_qtdItensCabec = nullptr, *m_qtdItensRodape = nullptr,
             *m_tamanhoLinha = nullptr;
    QCheckBox *m_pularPagina = nullptr, *m_pdvDesconto = nullptr, *m_impProdTroca = nullptr;
    QList<QCheckBox*> m_ordemPdv;
    QCheckBox *m_soPrimeira = nullptr, *m_ultimaPagina = nullptr;
    std::unique_ptr<TArquivoTabulacaoNF> m_arquivo;
    bool m_gerado = true;
    QTabWidget* m_paginas = nullptr;
    QWidget *m_tabCampos = nullptr, *m_tabTab = nullptr;
    QListWidget *m_mostraNota = nullptr, *m_mostraNomes = nullptr;
    QTabWidget* m_pagCampos = nullptr;
    QList<TSlot> m_slots;
    QWidget* m_conteudoTab = nullptr;
    QLabel* m_aviso = nullptr;
    QPushButton* m_btTabServicos = nullptr;
    QSpinBox *m_qtdItens = nullptr, *m_linhasEntreNF = nullptr, *m_qtdLinhasAdic = nullptr,
             *m_qtdColunasAdic = nullptr, *m_linhasPesoAdic = nullptr, *m_colunaSubTotal = nullptr;
    QCheckBox *m_formCont = nullptr, *m_desconto = nullptr, *m_totItemDesconto = nullptr, *m_agrupGrade = nullptr,
              *m_subtotalIcms = nullptr, *m_notaUnica = nullptr, *m_codigo = nullptr, *m_alfa = nullptr;
};

// "Tabulação de PDV'S": the sales-document layout (TABPDV) in the same editor.
class TFTabPdv : public TFTabNF
{
    Q_OBJECT
public:
    explicit TFTabPdv(QWidget* pai = nullptr) : TFTabNF(pai, true) {}
};

// "Tabulação de Serviços": the services block printed inside the NF, opened
// from the NF editor.
class TFTabServ : public TFTabNF
{
    Q_OBJECT
public:
    explicit TFTabServ(QWidget* pai = nullptr, bool notaUnica = false) : TFTabNF(pai, false, true, notaUnica) {}
};
