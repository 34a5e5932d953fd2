#pragma once

#include "core/ui/FrmCadastroBasico.h"
#include "core/ui/LigaMembros.h"
#include "registers/products/FormProduto.h"
#include "registers/products/ProdutoConfirmacao.h"
#include "registers/products/ProdutoControles.h"
#include "registers/products/ProdutoGravacao.h"
#include "registers/products/ProdutoValores.h"
#include "registers/products/custo/CalculoCusto.h"

#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <span>
#include <utility>

struct TAjustesCadProduto;
class TGrupoRadio;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QWidget;
class TEditData;
class TEditNumerico;
class TGradeDados;
class TQuery;
class TConexao;
class TDeclaraPagina;
class TFProProdu;
namespace controlesprod {
struct TControleSimNao;
}

// The product register ("Cadastro de Produtos"). The option of the product
// Parts is kept in OpcaoProd (the base's Opcao follows the buttons only).
class TFreFornecedor;
class TConsultasCdProd;
struct TEstoqueProduto;
struct TProdutoLido;
struct TUltimaEntrada;
class TQueryBdeDbExpress;

class TFCdProd : public TFrmCadastroBasico, public TFormProduto, private ITelaConfirmacaoProduto
{
    Q_OBJECT
public:
    explicit TFCdProd(QWidget* pai = nullptr);
    ~TFCdProd() override;

    // ---- TFormProduto
    QString CodigoProduto() const override;
    QString CodigoUnidadesPendentes() const override;
    QString DescricaoProduto() const override;
    QString GrupoProduto() const override;
    QString SubGrupoProduto() const override;
    TOpcao OpcaoProduto() const override { return OpcaoProd; }
    bool EditandoProduto() const override { return PermiteEditar; }
    bool FornecedoresSoConsulta() const override { return SomenteConsultaFornecedores; }
    double CustoProduto() const override;
    void DefineCustoProduto(double valor) override;
    double LucroProduto(int n) const override;
    double PrecoProduto(int n) const override;
    void DefinePrecoProduto(int n, double valor) override;
    void GuardaCalculoCusto(const QDate& data, const TEntradasCusto& entradas) override;
    bool CalculoCustoGuardado(TEntradasCusto& entradas) const override;
    QStringList* BarrasPorGrade() override { return &m_barrasPorGrade; }
    QStringList* PrecosPorGrade() override { return &m_precosPorGrade; }
    bool TipoGradeAlterado() const override { return m_tipoGradeAlterado; }
    int TipoGradeMarcado() const override;
    void DesmarcaTipoGrade(bool todos) override;

    // ---- Form state
    TMaquinaOpcao OpcaoProd;
    bool ProdutoSelecionado = false;
    QString CodProdMostrar;
    QString OrdemNavegacao = QStringLiteral("Código");
    bool PermiteEditar = false;
    int ModoCodigoProduto = 0;
    bool SemAcessoGrupo = false;
    bool SemAcessoSubGrupo = false;
    bool ModoECommerce = false;
    // The item codes of the state fiscal file (PARACAD.ENVIAARQFISCINTERNET
    // "S" and PRODUTO with ITEMPORTARIA790 and ENVIADO).
    bool UsaItemPortaria = false;
    QLineEdit *ItemPortaria790 = nullptr, *ItemPortariaForaUF = nullptr;
    // How the product usually leaves the shop ("R" picked up, "E" delivered)
    // and its pharmaceutical list ("0" none, "1" positive, "2" negative, "3" neutral).
    TGrupoRadio *RgTipoEntrega = nullptr, *rgTipoLista = nullptr;
    bool SomenteConsultaFornecedores = false;
    QString TextoPesquisaMantido;
    QString CodProdPesquisaMantido;
    QString IndicadorArredTrunc;
    int GradeAtual = -1;

    // ---- Controls (object names as the screen's)
    QTabWidget* PageProdutos = nullptr;
    QWidget* DadosIniciais = nullptr;
    QWidget* DadosTributarios = nullptr;
    QWidget* Precos = nullptr;
    QWidget* CamposPessoais = nullptr;
    QLabel* Painel0 = nullptr;
    QLabel* Painel1 = nullptr;
    QWidget* PanelBtns = nullptr;

    QLineEdit *CodProd = nullptr, *TipoProd = nullptr, *CodGrupo = nullptr, *MostraGrupo = nullptr,
              *CodSubGrupo = nullptr, *Referencia = nullptr, *RefFabricante = nullptr, *Descricao = nullptr,
              *Descricao2 = nullptr, *Descricao3 = nullptr, *UnidadeEnt = nullptr, *UnidadeSaida = nullptr,
              *MultDivide = nullptr, *CodFamilia = nullptr, *CodLocal = nullptr, *CodTipoServico = nullptr,
              *CodClasFis = nullptr, *CodTribut00 = nullptr, *Mensagem00 = nullptr, *CstPis = nullptr,
              *CstCofins = nullptr, *CodCsosn = nullptr, *CodGeneroItem = nullptr, *CodFabric = nullptr,
              *MostraFabricante = nullptr, *edCodFornec = nullptr, *edMostraFornec = nullptr, *Embalagem = nullptr, *Garantia = nullptr, *MostraFamilia = nullptr,
              *CodigoAtividadeNFSe = nullptr, *CodigoListaServicoNFSe = nullptr, *MostraAtividadeNfse = nullptr,
              *MostraListaServicosNfse = nullptr, *MostraTipoSevico = nullptr,
              *ControleSerie = nullptr, *ControleLote = nullptr, *ControleReceituario = nullptr,
              *CodProdBaixa = nullptr, *MostraProdutoBaixa = nullptr, *MultDivBaixa = nullptr,
              *CFOPDentroUF = nullptr, *CFOPForaUF = nullptr, *MostraMensagem00 = nullptr,
              *EdtPesquisa = nullptr;
    QLineEdit *DescricaoPreco[4] = {};
    QLineEdit *EdCampoLivre[4] = {};
    QLabel *CampoLivre[4] = {};
    QComboBox *MostraTipoProd = nullptr, *MostraSubGrupo = nullptr, *Ordenar = nullptr;
    TEditNumerico *FatorConversao = nullptr, *EstMinimo = nullptr, *EstMaximo = nullptr, *Estoque = nullptr,
                  *QuantBloqueada = nullptr, *Disponivel = nullptr, *AliqIPI = nullptr, *ValorIPI = nullptr,
                  *AliqISS = nullptr, *LucroSubsTrib = nullptr, *PercIVA = nullptr, *AliqIcmsReg00 = nullptr,
                  *BaseIcmsReg00 = nullptr, *AliqIcmsPdv = nullptr, *AliqPis = nullptr, *AliqCofins = nullptr,
                  *PrecoCusto = nullptr, *PrecoMedio = nullptr, *Dvv = nullptr, *Sugestao = nullptr, *CustoOperc = nullptr,
                  *DescMaximo = nullptr, *PrecoPromocional = nullptr, *PrecoMaxVenda = nullptr, *Peso = nullptr,
                  *Comissao = nullptr, *FatorConvBaixa = nullptr, *PrecoDolar = nullptr, *CustoDolar = nullptr;
    // The second-currency price in the local currency.
    QLabel* LDolarReal = nullptr;
    TEditNumerico *Lucro[4] = {};
    TEditNumerico *Preco[4] = {};
    TEditNumerico *Pr_Ult_Ent[3] = {};
    QLineEdit *Data_Ult_Ent[3] = {}, *NumNf[3] = {}, *Fornec_Ult_Ent[3] = {}, *NomeFornecedor[3] = {};
    TEditNumerico *Quant_Ult_Ent[3] = {};
    TEditData *DataIniPromocao = nullptr, *DataFimPromocao = nullptr;
    QCheckBox *Desativado = nullptr, *ProdBloqueado = nullptr, *Fracionado = nullptr, *SubsTrib = nullptr,
              *AceitaPrecoZero = nullptr, *cbxPropagar = nullptr, *ckPisSt = nullptr, *ckCofinsSt = nullptr;
    QCheckBox* TipoDiversos[6] = {};
    QPushButton *btProdBaixa = nullptr, *BtIncluiLocal = nullptr;
    QLineEdit* MostraLocalizacao = nullptr;
    QCheckBox* UsaFarmaciaPopular = nullptr;
    QLineEdit *ContaCxa = nullptr, *MostraContaCxa = nullptr, *CodVolume = nullptr, *MostraVolume = nullptr;
    TEditNumerico *LimIniLoteEntrega = nullptr, *LimFimLoteEntrega = nullptr;
    // Tax tab: its three pages, the "Outras Tributações" panel and the segment codes.
    QTabWidget* DadosTrib = nullptr;
    QWidget *DadosPrinc = nullptr, *SubstTribut = nullptr, *Outros = nullptr, *BtOutrasTrib = nullptr;
    QPushButton *BtOutrasTribut = nullptr, *SbVoltar = nullptr;
    QLineEdit *SegmSubTrib = nullptr, *SegmentoIcmDiversos = nullptr, *SegmentoIcmLucro = nullptr,
              *MostraSegmSubTrib = nullptr, *MostraIcmSegDiversos = nullptr, *MostraSegIcmLucro = nullptr;
    TEditNumerico *PercIcmMargemLucro = nullptr, *AliqInternaIcmLucro = nullptr;
    QListWidget* Grade = nullptr;
    QListWidget* ListaAplic = nullptr;
    TFreFornecedor* FreFornecedor = nullptr; // main supplier (edCodFornec, edMostraFornec)
    QWidget* TabAplic = nullptr;
    QPushButton *btGrade = nullptr, *BtIncluiGrupo = nullptr, *BtIncluiSubGrupo = nullptr, *BtIncluiFabric = nullptr,
                *btIncluiFornece = nullptr, *OutrosFornecedores = nullptr, *CalculaCusto = nullptr,
                *BtDadosEstatisticos = nullptr, *BtFecharDados = nullptr, *BtLocalizar = nullptr,
                *BtProcura = nullptr, *CalculaReferencia = nullptr, *btIncluiFamilia = nullptr, *btIcmsPorEmpresa = nullptr, *BtPesqAtividadeNFSe = nullptr,
                *btDadosECommerce = nullptr, *BtRepetir = nullptr, *BtUnidSaida = nullptr, *btGradeBaixar = nullptr, *BtIncluirFoto = nullptr, *BtEtiqueta = nullptr, *BtConfig = nullptr, *btExportar = nullptr;
    QWidget* Estatistica = nullptr;
    QWidget* GroupBoxAtividadeNfse = nullptr;
    QPlainTextEdit* Observacao = nullptr;
    QLabel *LbPesquisa = nullptr, *LbEstoque = nullptr;
    QWidget* PanelConsulta = nullptr;
    TGradeDados* GridProdutos = nullptr;

    // ---- Operations reached by the other screens and the keys
    void PMostraDados();
    bool FMovimentado();
    double FQuantEntregaPendente(const QString& codProd);
    // Deletes or deactivates the product on screen (0: back to the operation).
    void PExclui(int argumento);
    // Copies the product to (or deletes it from) the fiscal database, after
    // the main commit; a failure is a warning.
    void PCopiaParaRemoto(const QString& codProd);
    void PApagaRemoto(const QString& codProd);

    bool PodeAbandonar() override;

protected:
    // Steps of the base register screen.
    void IniciaOpcao(TOpcao opcao) override;
    void Confirma() override;
    void Cancelar() override;
    void Voltar() override;
    void RegistroAnterior() override;
    void ProximoRegistro() override;
    bool TeclaFuncao(int numero) override;
    bool TrataTecla(QKeyEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    // Frame (FCdProd.cpp)
    static const std::pair<QLineEdit* TFCdProd::*, QPushButton* TFCdProd::*> InclusoesF2[5];
    // The buttons that open a register (by its form's class), and those that
    // run a member of their own.
    static const std::pair<QPushButton* TFCdProd::*, const char*> BotoesCadastro[8];
    static const std::pair<QPushButton* TFCdProd::*, void (TFCdProd::*)()> BotoesAcao[7];
    void FormCreate();
    void PExecutaOpcao();
    void IniciaInclusao();
    void HabilitaOpcao();
    void PTestaPermissao();
    void PCancelaOperacao();
    void PCamposLimpa();
    void PCamposEnabled();
    void PCamposNaoEnabled();
    void PAplicaPermissaoPrecos();
    void PAplicaRegraFator();
    bool FTemMovimentoMvGeral();
    void AtualizaTitulo();
    void Botao(const char* nome, bool habilita);
    QString Param(const QString& tabela, const QString& coluna) const;
    QString Nivel() const;
    bool UsuarioMestre() const;
    void DefineStatus(int painel, const QString& texto);
    TConexao* Conexao() const;
    // Exit check of a field, run when it is left with Enter.
    void AoSair(QWidget* campo, std::function<bool()> verificacao);
    // Fields whose exit check is a member of its own, by page.
    struct TSaidaTela {
        TPonteiroMembro<TFCdProd> campo;
        bool (TFCdProd::*verifica)();
    };
    static const TSaidaTela SaidasIniciais[18];
    static const TSaidaTela SaidasPrecos[4];
    static const TSaidaTela SaidasOutras[3];
    static const TSaidaTela SaidasTributos[3];
    void LigaSaidas(std::span<const TSaidaTela> saidas);

    // Pages
    void CriaPaginaIniciais();
    void DeclaraIdentificacaoIniciais(TDeclaraPagina& m);
    void DeclaraEstoqueIniciais(TDeclaraPagina& m);
    void DeclaraControlesIniciais(TDeclaraPagina& m);
    void LigaSaidasIniciais(TDeclaraPagina& m);
    void LigaSinaisIniciais();
    void CriaPaginaTributos();
    void CriaTributosPrincipais();
    void CriaSubstituicaoTributaria(const QString& regiao);
    void CriaCfopPadrao();
    void ListaControlesTributos();
    void LigaSaidasTributos();
    void LigaValoresTributos();
    void ZerosAoSair(QLineEdit* campo, int digitos);
    void CriaPaginaPrecos();
    // The price and cost in the second currency, shown only when it is used.
    void AjustaSegundaMoeda(const TAjustesCadProduto& ajustes);
    void PrecoDolarChange();
    void CriaPaginaOutras();
    void CriaPesquisa();

    // Identity (FCdProdIdentidade.cpp)
    bool CodProdExit2() override;
    bool TipoProdExit2() override;
    void TipoProdChange();
    bool CodGrupoExit(bool confirmacao);
    bool CodSubGrupoExit2() override;
    bool DescricaoExit2() override;
    void PValidaCaracteresDescricao(QLineEdit* edit, bool ambas);
    bool ValidaUnidade(QLineEdit* campo, const QString& branco, const QString& curta);
    bool UnidadeEntExit2() override;
    bool UnidadeSaidaExit2() override;
    bool MultDivideExit2() override;
    // The other ICMS segments (regions 01 and 02, consumers, "Diversos" and
    // "Diversos 2") and the output substitution, read and written by column.
    struct TSegmentoIcmsTela {
        TEditNumerico* aliq;
        TEditNumerico* base;
        QLineEdit* cst;
    };
    QList<TSegmentoIcmsTela> m_segmentosIcms;
    QList<QPair<QString, QWidget*>> m_colunasTributos;
    QList<QPair<QLineEdit*, QLineEdit*>> m_mensagensTributos; // code edit and its description, 00 first
    QList<QPair<QLineEdit*, QLineEdit*>> m_segmentosTributos; // segment edit and its description
    QWidgetList m_tributosPorRegiao;
    QList<QPushButton*> m_botoesTributos;
    bool IcmsPorRegiaoAtivo() const;
    // Stock disciplines: serial records, movement warnings, sale units, delivery batches.
    bool FTemMovimentoSerie(const QString& codProd);
    void PAvisaMovimentoBaixa();
    void VerificaUnidades();
    bool FValidaLimiteLoteEntrega();
    void btProdBaixaClick();
    // Related goods product of a service (PARACAD.GERAPRODUTORELACIONADO).
    bool ProdutoRelacionado = false;
    QString CodServicoRelacionado;
    // Offers the goods product after a service's inclusion; true when the second confirmation ran.
    bool PPerguntaProdutoRelacionado() override;
    void PPreparaProdutoRelacionado() override;
    // Other fields: Farmácia Popular, cash account and volume.
    bool FValidaFarmaciaPopular();
    bool FValidaContaCxa();
    bool FValidaVolume();
    QString ContaCxaDigitos() const;
    bool MensagemTributariaExit(QLineEdit* edit, QLineEdit* mostra);
    bool SegmentoExit(QLineEdit* edit, QLineEdit* mostra);
    bool CodigoTributarioExit(QLineEdit* edit, QLineEdit* mostra, bool segmento);
    bool FValidaSegmentos() override;
    bool FValidaMensagens() override;
    void PHabilitaTributos(bool habilita);
    void SubstTributShow();
    // Brings a tax field's page (and panel) to front and focuses it when it can.
    void MostraCampoTributo(QWidget* campo);
    void MostraTributosExtras(const std::function<QVariant(const QString&)>& valor);
    void GravaTributosExtras(QVariantMap& produto) const;
    bool FalhaCampo(QWidget* campo, const QString& mensagem, bool limpa, QWidget* pagina = nullptr);
    void CarregaSubGrupos();
    QString CodigoCompleto(const QString& digitado) const;

    // Confirmation (FCdProdConfirma.cpp)
    void BtOkClick();
    // The steps of the confirmation that are not a field's own check (the
    // order of all is TConfirmacaoProduto::Passos).
    bool ConfirmaGrupo() override;
    bool ConfirmaDescricoesExtras() override;
    bool ConfirmaFatorConversao() override;
    bool ConfirmaCst() override;
    bool ConfirmaFabricante() override;
    bool ConfirmaFornecedor() override;
    bool ConfirmaGradesBaixar() override;
    bool ConfirmaServicoSemGrade() override;
    bool ConfirmaPrecos() override;
    bool ConfirmaExclusividade() override;
    bool ConfirmaCfops() override;
    bool ConfirmaCustoEPromocao() override;
    bool ConfirmaCadastroGrade() override;
    TDadosProduto DadosDaTela() const override;
    TValoresProduto ValoresDaTela() const;
    // What the confirmation (TConfirmacaoProduto) asks around the checks and the save.
    void PIniciaConfirmacao() override;
    void PTerminaConfirmacao() override;
    bool FInclusaoProduto() const override;
    bool FProdutoRelacionadoPedido() const override;
    QString FTomaServicoRelacionado() override;
    QString FTipoProduto() const override;
    QString FDescricaoProduto() const override;
    bool FProdutoSelecionado() const override;
    void PProdutoGravado(const QString& codProd) override;
    void POfereceDadosECommerce() override;
    void PNovaInclusao() override;
    void PMostraGravado(const QString& codProd) override;
    void PNovaAlteracao() override;

    // Display (FCdProdExibicao.cpp)
    void MostraEstatisticas(const QList<TUltimaEntrada>& entradas);
    // The steps of showing a product.
    void MostraEstoque(const TEstoqueProduto& e);
    void MostraDetalhe(const TProdutoLido& p);
    void MostraGrades(const TProdutoLido& p);
    void MostraFornecedorPrincipal();
    void MostraPrecos(const TValoresProduto& v);
    TConsultasCdProd Consultas() const;

    // Prices (FCdProdPrecos.cpp)
    void PCalcPrecoVenda(int n);
    void CalcMargem(int n);
    bool PrecoExit2(int n);
    bool FValidaDataIniPromocao();
    bool FValidaPeriodoPromocao();
    bool FValidaPrecoMaxVenda() override;
    bool CodFabricExit2();
    bool FornecedorExit2();
    void AbreCalculaCusto();
    void AbreOutrosFornecedores();
    void MostraDadosEstatisticos();

    // Stock disciplines (FCdProdControles.cpp)
    bool ControleSerieExit2() override;
    bool ControleLoteExit2() override;
    bool FValidaControleReceituario() override;
    bool ControleSimNaoExit2(const controlesprod::TControleSimNao& controle);
    TControlesProduto ControlesDaTela() const;
    bool FValidaExclusividadeControles(TRegrasControlesProduto::TControle controle);
    bool FValidaProdutoBaixado(const QString& codProd, TRegrasControlesProduto::TControle controle);
    bool FValidaProdutoBaixar();
    bool CodProdBaixaExit2() override;
    bool FatorConvBaixaExit2() override;
    bool MultDivBaixaExit2() override;
    void LimpaProdutoBaixa();
    void PHabilitaFatorBaixa();

    // Grades (FCdProdGrades.cpp)
    void GradeClickCheck(QListWidgetItem* item);
    void btGradeClick();
    void MarcaSoTipo(int tipo);
    int m_gradeGravada = 0;
    bool m_gradeEditada = false;
    bool m_gradeDialogoAberto = false;
    bool UsaGradeBaixar = false;
    // The PRODUTO columns shown and saved as they are typed: texts, numbers
    // and "S"/"N" boxes, in the order a product is shown.
    template <class T>
    struct TColunaTela {
        const char* coluna;
        T* TFCdProd::*campo;
    };
    static const TColunaTela<QLineEdit> ColunasTexto[24];
    static const TColunaTela<TEditNumerico> ColunasNumero[18];
    static const TColunaTela<QCheckBox> ColunasMarca[3];
    static const TColunaTela<QLineEdit> ColunasDetalheTexto[6];
    static const TColunaTela<TEditNumerico> ColunasDetalheNumero[3];
    static const TColunaTela<QLineEdit> ColunasConfirmaTexto[2];
    static const TColunaTela<QCheckBox> ColunasConfirmaMarca[4];
    template <class T, size_t N, class F>
    void LeColunas(const TColunaTela<T> (&tabela)[N], QVariantMap& campos, F valor) const;
    struct TBotaoTela {
        const char* nome;
        const char* texto;
        const char* dica;
        QPushButton* TFCdProd::*membro;
        bool oculto;
    };
    static const TBotaoTela BotoesTela[5];
    QList<QPair<QString, QString>> m_gradesBaixar; // product grade -> grade of the consumption product

    // Tax data (FCdProdTributos.cpp)
    bool CodClasFisExit2() override;
    bool FValidaGenero() override;
    bool FValidaCstIcms() override;
    // Left empty with Enter (not at the confirmation), the field opens the
    // look-up of the tax-situation codes.
    bool CTExit2(bool confirmacao = false);
    bool Mensagem00Exit2();
    bool FValidaCsosn() override;
    bool FValidaPisCofins() override;
    bool FValidaCfop(QLineEdit* campo, const QString& inicio);
    bool UsaNFe() const;
    void CarregaIcmsEmpresa(const QString& codProd);
    QList<QVariantMap> m_icmsEmpresa;

    // Family, service type and NFS-e activity (FCdProdFamiliaNfse.cpp)
    bool FValidaTipoServico();
    bool TipoServico() override;
    bool FValidaAtividadeNFSe() override;
    bool FValidaCodigoAtividadeNFSe() override;
    bool FValidaListaServicoNFSe() override;
    void BtPesqAtividadeNFSeClick();
    void MostraGrupoNfse();

    // Other fields (FCdProdOutros.cpp)
    bool CodLocalExit2() override;
    bool ReferenciaExit2() override;
    bool RefFabricanteExit2() override;
    bool FValidaGarantia();
    bool FValidaFamilia() override;
    bool FConfirmaCadastroGrade();
    void DesativadoClick();
    void BtRepetirClick();
    bool ProdutoEmCopia = false;
    QString CodProdOrigemCopia;
    bool FValidaFornecedorAtivo() override;
    bool FValidaFimPromocao() override;
    void FLocalizaPorReferencia();
    void PCarregaAplicacoes();
    QStringList AplicacoesMarcadas() const;
    bool m_recarregarAplicacoes = true;

    // Search (FCdProdPesquisa.cpp)
    void BtPesqClick();
    void PPesquisaProdutos(const QString& texto);
    void VoltaCons();
    void EntraEstadoEscolhido();
    void SelecionaProduto(int tag);
    void MostraProdutoEscolhido(const QString& escolhido);
    // The selection form (F7) and listing (F6), one while it is open.
    QPointer<TFProProdu> m_selecao;
    void PVoltarDaPesquisa();
    void PGuardaContextoPesquisa();
    void PRestauraContextoPesquisa();
    void PesquisaClick();
    void PNavega(bool proximo);
    void AtualizaEstoqueGrade();
    bool PesquisaAberta() const;

    QHash<QWidget*, std::function<bool()>> m_verificacoes;
    // Enter on a check box of the screen (check boxes leave Enter to the form).
    QHash<QWidget*, std::function<void()>> m_enterMarcas;
    QVariantMap m_paraFat;
    QVariantMap m_paraCad;
    QVariantMap m_paraNf;
    bool m_segundaMoeda = false;
    // The description as it was loaded: a change marks the product to be
    // sent again with the fiscal file.
    QString m_descricaoLida;
    QString m_moedaSegunda;
    QStringList m_barrasPorGrade;
    QStringList m_precosPorGrade;
    bool m_tipoGradeAlterado = false;
    bool m_confirmando = false;
    QString m_grupoDoProduto;
    TQuery* m_consProd = nullptr;
    QString m_sqlAnterior;
    QDate m_dataCusto;
    TEntradasCusto m_calculoCusto;
    bool m_temCalculoCusto = false;
    QString m_chaveUnidades; // key of the pending sale units of an unsaved product
};

extern QPointer<TFCdProd> FCdProdForm;
