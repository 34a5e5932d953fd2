#include "reports/management/receivables/FRlVcCli.h"
#include "reports/management/receivables/ConsultasVcCli.h"
#include "reports/management/receivables/RelatorioVcCli.h"

#include "core/ui/AreaRolagem.h"

#include "core/FuncoesData.h"
#include "core/FuncoesFinanceiro.h"
#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/MemTable.h"
#include "core/db/Query.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/pesquisa/Pesquisas.h"
#include "core/ui/CadastroPadrao.h"
#include "core/ui/Componentes.h"
#include "core/ui/GrupoRadio.h"
#include "reports/management/cashflow/FluxoCaixaAnalitico.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <cmath>

namespace {

TConexao* ConexaoFRlVcCli() { return FLocalizaConexao(QStringLiteral("RoDuduriv")); }
bool VaziaFRlVcCli(TEditData* e) { return e->Vazia() || !e->text().contains(QRegularExpression(QStringLiteral("\\d"))); }
void Aviso(const QString& texto) { MsgAviso(texto, QStringLiteral("Aviso")); }

} // namespace

// ---------------------------------------------------------------- form

TFRlVcCli::TFRlVcCli(QWidget* pai) : TFrmRelatorioPosto(pai, 0, TTipoProgresso::Barra)
{
    setObjectName(QStringLiteral("FRlVcCli"));
    setWindowTitle(QStringLiteral("Relatório de Vencimentos Por Cliente"));
    DefineVariante(TVariante::Enter);
    BtImprimir->setObjectName(QStringLiteral("BtImp"));
    BtLimpar->setText(QStringLiteral("&Limpar"));
    Title1 = QStringLiteral("VENCIMENTOS POR CLIENTE");
    ColHeader1 = QStringLiteral(" Emp. Dt.Emissão Dt.Vencto. TP.Docto.       Documento           Valor      Juros/Multa  "
                                "Despesas     C/ Juros-Multa Atrs    Acumulado Observações,000");
    PageWidth = 159;
    const auto texto = [this](const QString& rotulo, const char* nome, int tamanho, bool leitura = false) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        if (tamanho > 0)
            e->setMaxLength(tamanho);
        if (leitura) {
            e->setReadOnly(true);
            e->setFocusPolicy(Qt::NoFocus);
        } else {
            TCadastroPadrao::ForcaMaiusculas(e);
        }
        Coloca(rotulo, e);
        return e;
    };
    TConexao* conexao = ConexaoFRlVcCli();
    const auto par = [this, conexao](const QString& rotulo, const char* codigo, const char* lista, int tamanho,
                                     TListaVcCli listaSql, const char* campoCodigo, const char* campoDescricao) {
        auto* p = new TCodigoDescricao(this);
        p->Codigo()->setObjectName(QString::fromLatin1(codigo));
        p->Codigo()->setMaxLength(tamanho);
        TCadastroPadrao::ForcaMaiusculas(p->Codigo());
        p->Lista()->setObjectName(QString::fromLatin1(lista));
        Coloca(rotulo, p);
        if (conexao) {
            auto q = TConsultasVcCli(conexao).FAbreLista(listaSql);
            p->Carrega(*q->DataSet(), QString::fromLatin1(campoCodigo), QString::fromLatin1(campoDescricao));
        }
        return p->Codigo();
    };
    CodCliente = texto(QStringLiteral("Cliente"), "CodCliente", 8);
    MostraCliente = texto(QString(), "MostraCliente", 0, true);
    const TListaVcCli filiais = TListaVcCli::Filiais;
    CodEmpresa1 = par(QStringLiteral("Filial"), "CodEmpresa1", "MostraEmpresa1", 2, filiais, "CODEMPRESA", "NOMEEMPRESA");
    CodEmpresa2 = par(QStringLiteral(" a "), "CodEmpresa2", "MostraEmpresa2", 2, filiais, "CODEMPRESA", "NOMEEMPRESA");
    EdDataIni = new TEditData(this);
    EdDataIni->setObjectName(QStringLiteral("DataIni"));
    Coloca(QStringLiteral("Vencimento"), EdDataIni);
    EdDataFim = new TEditData(this);
    EdDataFim->setObjectName(QStringLiteral("DataFim"));
    Coloca(QStringLiteral(" a "), EdDataFim);
    FiltroTipoDocto = new QListWidget(this);
    FiltroTipoDocto->setObjectName(QStringLiteral("FiltroTipoDocto"));
    Coloca(QStringLiteral("Filtro de Documentos"), FiltroTipoDocto);
    CkSeleciona = new QCheckBox(QStringLiteral("Selecionar Todos"), this);
    CkSeleciona->setObjectName(QStringLiteral("CkSeleciona"));
    Coloca(QString(), CkSeleciona);
    CodClasCli = par(QStringLiteral("Status do Cliente"), "CodClasCli", "MostraClasCli", 3,
                     TListaVcCli::ClassesCliente, "CODCLASCLI", "DESCRICAO");
    CodVendedor = par(QStringLiteral("Vendedor"), "CodVendedor", "MostraVendedor", 4,
                      TListaVcCli::Vendedores, "CODVENDEDOR", "NOME");
    CodCidade = par(QStringLiteral("Cidade"), "CodCidade", "MostraCidade", 5,
                    TListaVcCli::Cidades, "CODCIDADE", "CIDADE");
    Bairro = texto(QStringLiteral("Bairro"), "Bairro", 30);
    CodSegmento = par(QStringLiteral("Segmento"), "CodSegmento", "MostraSegmento", 3,
                      TListaVcCli::Segmentos, "CODSEGMENTO", "DESCRICAO");
    CodMoeda = par(QStringLiteral("Moeda"), "CodMoeda", "MostraMoeda", 2,
                   TListaVcCli::Moedas, "CODMOEDA", "DESCRICAO");
    rgOrdenaCli = new TGrupoRadio(QStringLiteral("rgOrdenaCli"), QStringLiteral("Ordena cliente por"),
                                  {QStringLiteral("Código"), QStringLiteral("Nome")},
                                  {QStringLiteral("C"), QStringLiteral("N")}, this, 2);
    rgOrdenarPor = new TGrupoRadio(QStringLiteral("rgOrdenarPor"), QStringLiteral("Ordenar por"),
                                   {QStringLiteral("Data de Vencimento"), QStringLiteral("Data de Emissão")},
                                   {QStringLiteral("V"), QStringLiteral("E")}, this);
    Coloca(QString(), rgOrdenaCli);
    Coloca(QString(), rgOrdenarPor);
    const auto caixa = [this](const char* nome, const QString& t) {
        auto* c = new QCheckBox(t, this);
        c->setObjectName(QString::fromLatin1(nome));
        Coloca(QString(), c);
        return c;
    };
    UmPorPagina = caixa("UmPorPagina", QStringLiteral("&Um Cliente por Página"));
    ImpEndereco = caixa("ImpEndereco", QStringLiteral("Imprimir Endereço"));
    chkImpContato = caixa("chkImpContato", QStringLiteral("Imprimir Telefone e Contato"));
    ChkImprimeCheques = caixa("ChkImprimeCheques", QStringLiteral("Imprimir Cheques"));
    ImpProduto = caixa("ImpProduto", QStringLiteral("Imprimir Produtos"));
    ChkImpCnjp = caixa("ChkImpCnjp", QStringLiteral("Imprimir CPF/CNPJ"));
    connect(CkSeleciona, &QCheckBox::clicked, this, [this](bool marcado) {
        for (int i = 0; i < FiltroTipoDocto->count(); ++i)
            FiltroTipoDocto->item(i)->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
    });
    connect(FiltroTipoDocto, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (item->checkState() == Qt::Unchecked)
            CkSeleciona->setChecked(false);
    });
    if (!conexao)
        return;
    const TConsultasVcCli consultas(conexao);
    for (const auto& [tipo, descricao] : consultas.FTiposDocumento()) {
        auto* item = new QListWidgetItem(descricao, FiltroTipoDocto);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
        m_tipos << tipo;
    }
    if (consultas.FTemAbrirComboFiliais()) {
        const bool abre = consultas.FAbrirComboFiliais();
        findChild<QComboBox*>(QStringLiteral("MostraEmpresa1"))->setEnabled(abre);
        findChild<QComboBox*>(QStringLiteral("MostraEmpresa2"))->setEnabled(abre);
    }
    // The filters are taller than a 768-line screen: they scroll, the
    // buttons and the progress bar stay below.
    FPoeCorpoEmRolagem(this, 2);
}

TFRlVcCli::~TFRlVcCli() = default;

void TFRlVcCli::PLimpaCampos()
{
    TFrmRelatorioPosto::PLimpaCampos();
    CodMoeda->setText(QStringLiteral("01"));
    CkSeleciona->setChecked(true);
    for (int i = 0; i < FiltroTipoDocto->count(); ++i)
        FiltroTipoDocto->item(i)->setCheckState(Qt::Checked);
    rgOrdenaCli->DefineValor(QStringLiteral("N"));
    rgOrdenarPor->DefineValor(QStringLiteral("V"));
    if (BarraProgresso)
        BarraProgresso->hide();
    CodCliente->setFocus();
}

bool TFRlVcCli::CodClienteExit2(bool comPesquisa)
{
    if (CodCliente->text().trimmed().isEmpty() && comPesquisa) {
        auto* pesquisa = new TFPesqCliente(this);
        pesquisa->setAttribute(Qt::WA_DeleteOnClose);
        ExecutaDialogo(pesquisa);
        CodCliente->setText(ResultadoPesqCliente().Codigo);
        ResultadoPesqCliente().Limpa();
    }
    if (CodCliente->text().trimmed().isEmpty()) {
        MostraCliente->clear();
        return true;
    }
    const QString codigo = ZeroEsquerda(CodCliente->text().trimmed(), 8);
    if (!TConsultasVcCli(ConexaoFRlVcCli()).FCadastrado(TCodigoVcCli::Cliente, codigo)) {
        Aviso(QStringLiteral("Cliente não cadastrado."));
        CodCliente->clear();
        MostraCliente->clear();
        CodCliente->setFocus();
        return false;
    }
    CodCliente->setText(codigo);
    MostraCliente->setText(TConsultasVcCli(ConexaoFRlVcCli()).FNomeCliente(codigo));
    return true;
}

bool TFRlVcCli::CodEmpresaExit2(QLineEdit* edit)
{
    if (!edit->isVisibleTo(this) || !edit->isEnabled() || edit->text().trimmed().isEmpty())
        return true;
    const QString codigo = ZeroEsquerda(edit->text().trimmed(), 2);
    if (!TConsultasVcCli(ConexaoFRlVcCli()).FCadastrado(TCodigoVcCli::Filial, codigo)) {
        Aviso(QStringLiteral("Empresa não cadastrada."));
        edit->clear();
        edit->setFocus();
        return false;
    }
    edit->setText(codigo);
    if (!CodEmpresa1->text().isEmpty() && !CodEmpresa2->text().isEmpty() && CodEmpresa2->text() < CodEmpresa1->text()) {
        Aviso(QStringLiteral("A segunda empresa ou filial não pode ser inferior à primeira."));
        edit->clear();
        edit->setFocus();
        return false;
    }
    return true;
}

bool TFRlVcCli::DataIniExit2()
{
    if (VaziaFRlVcCli(EdDataIni)) {
        EdDataIni->setText(QStringLiteral("01/01/1901"));
        return true;
    }
    EdDataIni->setText(CompletaData(EdDataIni->text()));
    if (!EdDataIni->DataValor().isValid()) {
        Aviso(QStringLiteral("Data inválida."));
        EdDataIni->clear();
        EdDataIni->setFocus();
        return false;
    }
    return true;
}

bool TFRlVcCli::DataFimExit2()
{
    if (VaziaFRlVcCli(EdDataFim)) {
        EdDataFim->setText(QStringLiteral("01/01/2999"));
        return true;
    }
    EdDataFim->setText(CompletaData(EdDataFim->text()));
    if (!EdDataFim->DataValor().isValid() || !EdDataIni->DataValor().isValid()) {
        Aviso(QStringLiteral("Data inválida."));
        EdDataFim->clear();
        EdDataFim->setFocus();
        return false;
    }
    if (EdDataIni->DataValor() > EdDataFim->DataValor()) {
        Aviso(QStringLiteral("Data final deverá ser maior que a data inicial."));
        EdDataFim->setFocus();
        return false;
    }
    return true;
}

bool TFRlVcCli::CodigoExit2(QLineEdit* edit, int digitos, TCodigoVcCli tipo, const QString& mensagem)
{
    if (edit->text().trimmed().isEmpty())
        return true;
    const QString codigo = ZeroEsquerda(edit->text().trimmed(), digitos);
    if (!TConsultasVcCli(ConexaoFRlVcCli()).FCadastrado(tipo, codigo)) {
        Aviso(mensagem);
        edit->clear();
        edit->setFocus();
        return false;
    }
    edit->setText(codigo);
    return true;
}

bool TFRlVcCli::CodMoedaExit2()
{
    if (CodMoeda->text().trimmed().isEmpty()) {
        Aviso(QStringLiteral("A moeda não pode ficar em branco."));
        CodMoeda->setFocus();
        return false;
    }
    const QString codigo = ZeroEsquerda(CodMoeda->text().trimmed(), 2);
    if (!TConsultasVcCli(ConexaoFRlVcCli()).FCadastrado(TCodigoVcCli::Moeda, codigo)) {
        Aviso(QStringLiteral("Código de moeda não encontrado."));
        CodMoeda->setText(QStringLiteral("01"));
        CodMoeda->setFocus();
        return false;
    }
    CodMoeda->setText(codigo);
    return true;
}

namespace {
struct TCodigoCheck {
    int digitos;
    TCodigoVcCli tipo;
    const char* mensagem;
};
const TCodigoCheck kClasCli{3, TCodigoVcCli::ClasseCliente, "Classificação de cliente não encontrada."};
const TCodigoCheck kVendedor{4, TCodigoVcCli::Vendedor, "Vendedor não cadastrado."};
const TCodigoCheck kCidade{5, TCodigoVcCli::Cidade, "Cidade não cadastrada."};
const TCodigoCheck kSegmento{3, TCodigoVcCli::Segmento, "Segmento de mercado não cadastrado."};
} // namespace

bool TFRlVcCli::TrataTecla(QKeyEvent* evento)
{
    if ((evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) && !FListaAberta(this)) {
        QWidget* w = focusWidget();
        const auto check = [this](QLineEdit* e, const TCodigoCheck& c) {
            return CodigoExit2(e, c.digitos, c.tipo, QString::fromUtf8(c.mensagem));
        };
        bool ok = true;
        if (w == CodCliente)
            ok = CodClienteExit2(true);
        else if (w == CodEmpresa1 || w == CodEmpresa2)
            ok = CodEmpresaExit2(static_cast<QLineEdit*>(w));
        else if (w == EdDataIni)
            ok = DataIniExit2();
        else if (w == EdDataFim)
            ok = DataFimExit2();
        else if (w == CodClasCli)
            ok = check(CodClasCli, kClasCli);
        else if (w == CodVendedor)
            ok = check(CodVendedor, kVendedor);
        else if (w == CodCidade)
            ok = check(CodCidade, kCidade);
        else if (w == CodSegmento)
            ok = check(CodSegmento, kSegmento);
        else if (w == CodMoeda)
            ok = CodMoedaExit2();
        if (!ok)
            return true;
    }
    return TFrmRelatorioPosto::TrataTecla(evento);
}

// Every field is checked at print time, in field order.
bool TFRlVcCli::ValidaFiltrosProprios()
{
    const auto check = [this](QLineEdit* e, const TCodigoCheck& c) {
        return CodigoExit2(e, c.digitos, c.tipo, QString::fromUtf8(c.mensagem));
    };
    if (!CodClienteExit2() || !CodEmpresaExit2(CodEmpresa1) || !CodEmpresaExit2(CodEmpresa2) || !DataIniExit2() ||
        !DataFimExit2() || !check(CodClasCli, kClasCli) || !check(CodVendedor, kVendedor) ||
        !check(CodCidade, kCidade) || !check(CodSegmento, kSegmento) || !CodMoedaExit2())
        return false;
    const TConsultasVcCli consultas(ConexaoFRlVcCli());
    if (CodEmpresa1->text().trimmed().isEmpty())
        CodEmpresa1->setText(consultas.FPrimeiraFilial());
    if (CodEmpresa2->text().trimmed().isEmpty())
        CodEmpresa2->setText(consultas.FUltimaFilial());
    return true;
}

// ---------------------------------------------------------------- printing

TOpcoesVcCli TFRlVcCli::Opcoes() const
{
    TOpcoesVcCli o;
    o.Filtro.DataIni = EdDataIni->DataValor();
    o.Filtro.DataFim = EdDataFim->DataValor();
    o.Filtro.CodCliente = CodCliente->text();
    o.Filtro.Bairro = Bairro->text();
    o.Filtro.CodClasCli = CodClasCli->text();
    o.Filtro.CodEmpresa1 = CodEmpresa1->text();
    o.Filtro.CodEmpresa2 = CodEmpresa2->text();
    o.Filtro.CodVendedor = CodVendedor->text();
    o.Filtro.CodCidade = CodCidade->text();
    o.Filtro.CodSegmento = CodSegmento->text();
    for (int i = 0; i < FiltroTipoDocto->count() && i < m_tipos.size(); ++i)
        if (FiltroTipoDocto->item(i)->checkState() != Qt::Checked)
            o.Filtro.TiposFora.append({i, m_tipos[i]});
    o.CodCliente = CodCliente->text();
    o.CodVendedor = CodVendedor->text();
    o.CodCidade = CodCidade->text();
    o.CodMoeda = CodMoeda->text();
    o.ImprimeCheques = ChkImprimeCheques->isChecked();
    o.PorNome = rgOrdenaCli->Valor() == QLatin1String("N");
    o.PorEmissao = rgOrdenarPor->Valor() == QLatin1String("E");
    o.UmPorPagina = UmPorPagina->isChecked();
    o.ImpEndereco = ImpEndereco->isChecked();
    o.ImpContato = chkImpContato->isChecked();
    o.ImpProduto = ImpProduto->isChecked();
    o.ImpCnpj = ChkImpCnjp->isChecked();
    return o;
}

void TFRlVcCli::PImprime()
{
    BarraProgresso->show();
    TRelatorioVcCli(ConexaoFRlVcCli(), *this, Opcoes()).PImprime();
}
