#pragma once

#include "core/ui/FrmCadastroBasico.h"
#include "core/ui/LigaMembros.h"
#include "registers/products/ecommerce/CaracteGrupo.h"
#include "registers/products/ecommerce/DadosProdutoECommerce.h"

#include <QPointer>
#include <functional>
#include <map>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTabWidget;
class TEditNumerico;
class TFrameEdicaoHtml;
class TGerenciadorGridCaracteGrupo;
class TGerenciadorGridSKU;
class TMemTable;

// "Cadastro de Dados de Produtos para E-Commerce": the web-shop data of one
// product, its group's characteristics and its SKU family. Opened by the
// product form's "Dados de E-Commerce" through AbreProduto.
class TFCadProdutoECom : public TFrmCadastroBasico
{
    Q_OBJECT
public:
    explicit TFCadProdutoECom(QWidget* pai = nullptr);
    ~TFCadProdutoECom() override;

    // The entry of the product form: the single screen (created when
    // missing), shown, on the product. A product that does not exist fails
    // back to the caller with the loading message.
    static TFCadProdutoECom* AbreProduto(const QString& codigo);
    // Whether the product form shows its "Dados de E-Commerce" button: the
    // e-commerce parameters use it and, for users other than ADMIN and
    // MESTRE, the level of FCADPRODUTOECOM is above "0".
    static bool FMostraBotaoECommerce(TConexao* conexao);

    void MostraProduto(const QString& codigo);

    // The field checks, run on Enter and again before saving.
    bool CodProdExit2();
    bool RefFabricanteExit2();
    bool CodGrupoExit2();
    bool CodSubGrupoExit2();
    bool CodFabricExit2();
    bool PrecoCheioExit2();
    bool PrecoPorExit2();
    bool TipoProdWebExit2();
    bool PresenteExit2();
    bool PesoProdExit2();

    bool SkuVisivel() const { return m_skuVisivel; }

protected:
    void AbreOpcao() override;
    void EstadoInicial() override;
    void FocaAposChave() override;
    void LimpaCampos() override;
    void HabilitaCampos(bool habilita) override;
    void AntesGravar() override;
    void MostraRegistro() override;
    void SelecionaPesquisa() override;
    void OpcaoPesquisa() override;
    void ProximoRegistro() override;
    void RegistroAnterior() override;
    void ExcluiRegistro(bool daGrade = false) override;
    void ImprimeRelatorio() override;
    bool PodeConfirmar() override;
    void Confirma() override;
    bool TrataTecla(QKeyEvent* evento) override;

private:
    void MontaTela();
    void MontaDadosIniciais();
    void MontaApresentacao();
    void MostraDados();
    void ColetaDados();
    bool Falha(QWidget* campo, const QString& mensagem);
    bool Recusa(QLineEdit* campo, const QString& falha, const QString& texto = QString());
    void MostraPagina(QWidget* campo);
    void PaginasIniciais();
    bool ValidaNaoNegativo(TEditNumerico* campo, const QString& nome);
    bool ValidaNaoNegativoInteiro(QLineEdit* campo, const QString& nome);
    void CarregaSubGrupos();
    bool FiltraListagem();
    void MostraLinhaListagem();
    void ExcluiNoECommerce();
    void AtualizaBotoesSku();

    TDmProdutoECommerce m_dados;
    TDmEComCaracteGrupo m_dadosCaracte;
    TProdutoECom m_registro;
    TListaEComDadoCaracteGrupo m_caracteristicas;
    TListaInformacaoSKU m_skus;
    TGerenciadorGridCaracteGrupo* m_gridCaracte = nullptr;
    TGerenciadorGridSKU* m_gridSku = nullptr;
    QString m_grupoMostrado;
    bool m_skuVisivel = false;
    QString m_mensagemSucesso;
    QList<QVariantMap> m_listagem;
    int m_linhaListagem = -1;
    TMemTable* m_cdsListagem = nullptr;

    QTabWidget* m_paginas;
    QTabWidget* m_paginasECom;
    QWidget* m_pgDadosIniciais;
    QWidget* m_pgApresentacao;
    QWidget* m_pgCaracte;
    QWidget* m_pgSku;
    QLineEdit* CodProd;
    QLineEdit* CodGrupo;
    QLineEdit* MostraGrupo;
    QLineEdit* CodSubGrupo;
    QComboBox* MostraSubGrupo;
    QCheckBox* Desativado;
    QLineEdit* RefFabricante;
    QLineEdit* CodFabric;
    QLineEdit* MostraFabricante;
    TEditNumerico* PrecoPor;
    TEditNumerico* PrecoCheio;
    QCheckBox* DesativadoEcom;
    QLineEdit* TituloProd;
    QLineEdit* Modelo;
    QLineEdit* URLVideo;
    TEditNumerico* PesoProd;
    TEditNumerico* AlturaProd;
    TEditNumerico* LarguraProd;
    TEditNumerico* ProfundidadeProd;
    TEditNumerico* PesoEmbalagemProd;
    TEditNumerico* AlturaEmbalagemProd;
    TEditNumerico* LarguraEmbalagemProd;
    TEditNumerico* ProfundidadeEmbalagemProd;
    QLineEdit* TipoProdWeb;
    QComboBox* MostraTipoProdWeb;
    QLineEdit* Presente;
    QComboBox* MostraPresente;
    QLineEdit* DiasEntregaProd;
    QLineEdit* QtdeMaxPorVenda;
    QPushButton* btExcluiNoECommerce;
    QPushButton* btIncluiGrupo;
    QPushButton* btIncluiSubGrupo;
    QPushButton* btIncluiFabricante;
    TFrameEdicaoHtml* DescricaoECom;
    TFrameEdicaoHtml* CaracteECom;
    QTableWidget* GridCaracteGrupo;
    QLabel* lblHintCaracteristica;
    QTableWidget* GridSKU;
    QPushButton* btIncSku;
    QPushButton* btAltSku;
    QPushButton* btExcSku;
    QPushButton* btOkSku;
    QPushButton* btCancelaSku;
    // The fields' checks, run on Enter in the field and, in this order, before saving.
    QList<QPair<QWidget*, std::function<bool()>>> m_verificacoes;
    // The fields whose check is a member of its own, first in that order.
    struct TVerificacaoTela {
        TPonteiroMembro<TFCadProdutoECom> campo;
        bool (TFCadProdutoECom::*verifica)();
    };
    static const TVerificacaoTela Verificacoes[10];

    // The fields shown from the record and collected into it, by kind; a
    // name marks a size or limit that may be zero but never below it.
    template <class C, class R, class V>
    struct TCampoRegistro {
        C* TFCadProdutoECom::*campo;
        V R::*valor;
        const char* nome;
    };
    static const TCampoRegistro<QLineEdit, TProdutoEComReferencia, QString> CamposReferencia[5];
    static const TCampoRegistro<QLineEdit, TProdutoECom, QString> CamposTexto[3];
    static const TCampoRegistro<TEditNumerico, TProdutoECom, double> CamposMedida[8];
    static const TCampoRegistro<QLineEdit, TProdutoECom, int> CamposInteiro[4];
};

extern QPointer<TFCadProdutoECom> FCadProdutoECom;
