#include "reports/management/receivables/FRlVcCli.h"
#include "reports/management/receivables/ConsultasVcCli.h"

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
QString DFRlVcCli(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }
bool VaziaFRlVcCli(TEditData* e) { return e->Vazia() || !e->text().contains(QRegularExpression(QStringLiteral("\\d"))); }
double Arredonda2(double v) { return std::nearbyint(v / 0.01) * 0.01; }
void Aviso(const QString& texto) { MsgAviso(texto, QStringLiteral("Aviso")); }

} // namespace

// ---------------------------------------------------------------- lines

QString TLinhasVencimentos::Detalhe(const TVencimento& v)
{
    m_acumulado += Arredonda2(v.Total);
    const int largTipo = v.Cheque ? 27 : 15;
    const int largDocto = v.Cheque ? 0 : 12;
    return v.Marca.leftJustified(3) + v.CodEmpresa + QLatin1Char(' ') + DFRlVcCli(v.Emissao) + QLatin1Char(' ') +
           DFRlVcCli(v.Vencimento) + QLatin1Char(' ') + FAjustaEsquerda(v.DescTipo, largTipo) + QLatin1Char(' ') +
           (largDocto > 0 ? FAjustaEsquerda(v.CodDocto, largDocto) : QString()) + QLatin1Char(' ') +
           FFormataValorMascara(QStringLiteral("#,###,##0.00"), v.Saldo) + QLatin1Char(' ') +
           FFormataValorMascara(QStringLiteral("###,##0.00"), v.JurosMulta) + FEspacos(4) +
           FFormataValorMascara(QStringLiteral("#,##0.00"), v.Despesas) + FEspacos(6) +
           FFormataValorMascara(QStringLiteral("#,###,##0.00"), v.Total) + FEspacos(5) +
           FFormataValorMascara(QStringLiteral("###."), v.Dias) +
           FFormataValorMascara(QStringLiteral("#,###,##0.00"), m_acumulado) + FEspacos(4) +
           FAjustaEsquerda(v.Observacao, 24);
}

QString TLinhasVencimentos::Subtotal(double saldo, double juros, double total) const
{
    return FAjustaDireita(QStringLiteral("(*) Documentos Descontados"), 54) + QLatin1Char(' ') +
           FFormataValorMascara(QStringLiteral("###,###,##0.00"), saldo) +
           FFormataValorMascara(QStringLiteral(",###,##0.00"), juros) + FEspacos(16) +
           FFormataValorMascara(QStringLiteral("###,###,##0.00"), total) + FEspacos(6) +
           FFormataValorMascara(QStringLiteral("###,###,##0.00"), m_acumulado);
}

QString TLinhasVencimentos::TotalGeral(double taxa, double saldo, double juros, double total)
{
    return FAjustaDireita(QStringLiteral("TAXA DE JUROS COBRADA:") + FFormataValorMascara(QStringLiteral("#0.00"), taxa) +
                              QStringLiteral(" %  TOTAL GERAL:"),
                          54) +
           QLatin1Char(' ') + FFormataValorMascara(QStringLiteral("###,###,##0.00"), saldo) +
           FFormataValorMascara(QStringLiteral(",###,##0.00"), juros) + FEspacos(16) +
           FFormataValorMascara(QStringLiteral("###,###,##0.00"), total);
}

QString TLinhasVencimentos::FMascaraCgcCpf(const QString& texto)
{
    QString t = texto;
    t.remove(QLatin1Char('.')).remove(QLatin1Char('-')).remove(QLatin1Char('/'));
    t = t.trimmed();
    if (t.isEmpty())
        return QString();
    const QString molde = t.size() == 11 ? QStringLiteral("###.###.###-##") : QStringLiteral("##.###.###/####-##");
    QString r;
    int i = 0;
    for (const QChar c : molde) {
        if (c == QLatin1Char('#')) {
            if (i >= t.size())
                break;
            r += t[i++];
        } else {
            r += c;
        }
    }
    return r;
}

void POrdenaVencimentos(TMemTable& doc, bool porNome, bool porEmissao)
{
    QString campos = porNome ? QStringLiteral("Nome;CodCliente") : QStringLiteral("CodCliente");
    campos += QStringLiteral(";OrdemTC;");
    campos += porEmissao ? QStringLiteral("Dt_Emissao;CodDocto") : QStringLiteral("Dt_Vencimento");
    doc.SortOn(campos);
}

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
    DocOrdenado = new TMemTable(this);
    DocOrdenado->setObjectName(QStringLiteral("DocOrdenado"));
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

// ---------------------------------------------------------------- gathering

void TFRlVcCli::PCarregaDocumentos(TConexao* conexao)
{
    TMemTable& d = *DocOrdenado;
    d.Close();
    d.ClearFields();
    for (const char* campo : {"CodCliente", "CodDocto", "CodMoeda", "CodCart", "CodEmpresa", "NumDocOrig", "Observacao",
                              "Nome", "Fone", "DescTipo", "Situacao", "Endereco", "Bairro", "Cidade", "EnderecoCob",
                              "BairroCob", "CodCidadeCob", "CodSegmento"})
        d.AddField(QString::fromLatin1(campo), TFieldType::String, 250);
    d.AddField(QStringLiteral("Dt_Vencimento"), TFieldType::DateTime);
    d.AddField(QStringLiteral("Dt_Emissao"), TFieldType::DateTime);
    for (const char* campo : {"ValorDocto", "ValorDesc", "ValorPago", "ValorDevol", "TotDespesas"})
        d.AddField(QString::fromLatin1(campo), TFieldType::Float);
    d.AddField(QStringLiteral("TC"), TFieldType::String, 1);
    d.AddField(QStringLiteral("OrdemTC"), TFieldType::Integer);
    d.AddField(QStringLiteral("TipoDocto"), TFieldType::String, 20);
    d.AddField(QStringLiteral("CGCCPF"), TFieldType::String, 20);
    d.Open();

    TFiltroVcCli filtro;
    filtro.DataIni = EdDataIni->DataValor();
    filtro.DataFim = EdDataFim->DataValor();
    filtro.CodCliente = CodCliente->text();
    filtro.Bairro = Bairro->text();
    filtro.CodClasCli = CodClasCli->text();
    filtro.CodEmpresa1 = CodEmpresa1->text();
    filtro.CodEmpresa2 = CodEmpresa2->text();
    filtro.CodVendedor = CodVendedor->text();
    filtro.CodCidade = CodCidade->text();
    filtro.CodSegmento = CodSegmento->text();
    for (int i = 0; i < FiltroTipoDocto->count() && i < m_tipos.size(); ++i)
        if (FiltroTipoDocto->item(i)->checkState() != Qt::Checked)
            filtro.TiposFora.append({i, m_tipos[i]});
    const TConsultasVcCli consultas(conexao);
    auto q = consultas.FAbreDocumentos(filtro);
    for (; !q->Eof(); q->Next()) {
        d.Append();
        for (const char* campo : {"CodCliente", "CodDocto", "CodMoeda", "CodCart", "CodEmpresa", "NumDocOrig",
                                  "Observacao", "Nome", "Fone", "DescTipo", "Situacao", "Endereco", "Bairro", "Cidade",
                                  "EnderecoCob", "BairroCob", "CodCidadeCob", "CodSegmento", "TipoDocto", "CGCCPF"})
            d.FieldByName(QString::fromLatin1(campo)).SetAsString(q->FieldByName(QString::fromLatin1(campo)).AsString());
        for (const char* campo : {"Dt_Vencimento", "Dt_Emissao"})
            d.FieldByName(QString::fromLatin1(campo)).SetValue(q->FieldByName(QString::fromLatin1(campo)).Value());
        for (const char* campo : {"ValorDocto", "ValorDesc", "ValorPago", "ValorDevol", "TotDespesas"})
            d.FieldByName(QString::fromLatin1(campo)).SetAsFloat(q->FieldByName(QString::fromLatin1(campo)).AsFloat());
        d.FieldByName(QStringLiteral("TC")).SetAsString(QStringLiteral("T"));
        d.FieldByName(QStringLiteral("OrdemTC")).SetAsInteger(0);
        d.Post();
    }
    if (ChkImprimeCheques->isChecked()) {
        auto c = consultas.FAbreCheques(filtro);
        for (; !c->Eof(); c->Next()) {
            d.Append();
            d.FieldByName(QStringLiteral("CodCliente")).SetAsString(c->FieldByName(QStringLiteral("CODCLIENTE")).AsString());
            d.FieldByName(QStringLiteral("Dt_Vencimento")).SetValue(c->FieldByName(QStringLiteral("DT_ENTRADA")).Value());
            d.FieldByName(QStringLiteral("Dt_Emissao")).SetValue(c->FieldByName(QStringLiteral("DT_EMISSAO")).Value());
            d.FieldByName(QStringLiteral("ValorDocto")).SetAsFloat(c->FieldByName(QStringLiteral("VLRCHEQUE")).AsFloat());
            d.FieldByName(QStringLiteral("CodMoeda")).SetAsString(CodMoeda->text());
            d.FieldByName(QStringLiteral("CodEmpresa")).SetAsString(c->FieldByName(QStringLiteral("CODEMPRESA")).AsString());
            d.FieldByName(QStringLiteral("Observacao")).SetAsString(c->FieldByName(QStringLiteral("HISTORICO")).AsString());
            d.FieldByName(QStringLiteral("Nome")).SetAsString(c->FieldByName(QStringLiteral("NOME")).AsString());
            d.FieldByName(QStringLiteral("Fone")).SetAsString(c->FieldByName(QStringLiteral("TELEFONE")).AsString());
            QStringList partes;
            for (const char* campo : {"CODBANCO", "CODAGEN", "CONTA", "NUMCHEQUE"})
                partes << c->FieldByName(QString::fromLatin1(campo)).AsString();
            d.FieldByName(QStringLiteral("DescTipo")).SetAsString(partes.join(QLatin1Char('/')).trimmed().left(27));
            d.FieldByName(QStringLiteral("TC")).SetAsString(QStringLiteral("C"));
            d.FieldByName(QStringLiteral("OrdemTC")).SetAsInteger(1);
            d.Post();
        }
    }
    POrdenaVencimentos(d, rgOrdenaCli->Valor() == QLatin1String("N"), rgOrdenarPor->Valor() == QLatin1String("E"));
}

// ---------------------------------------------------------------- printing

void TFRlVcCli::PItensPedido(TConexao* conexao, TSaidaRelatorio& s, const QString& codEmpresa, const QString& numDocOrig)
{
    const TConsultasVcCli consultas(conexao);
    const int decValor = consultas.FDecimaisValorRelatorio();
    const int decQtde = consultas.FDecimaisQtdeNota();
    const QString mValor = FMascaraDecimais(10, decValor), mQtde = FMascaraDecimais(10, decQtde);
    auto q = consultas.FAbreItensPedido(codEmpresa, numDocOrig);
    if (!q->Eof()) {
        s.Coluna(QString(), 0, true);
        s.Coluna(TLinhaTexto()
                     .Em(4, QStringLiteral("Produto(s)"))
                     .Em(45, QStringLiteral("Qtde"))
                     .Em(53, QStringLiteral("Vlr Unit"))
                     .Em(65, QStringLiteral("Desc. unit"))
                     .Em(81, QStringLiteral("Desc. rat"))
                     .Em(93, QStringLiteral("Total s/desc"))
                     .Em(108, QStringLiteral("Total c/desc"))
                     .Texto(),
                 0, true);
        for (; !q->Eof(); q->Next()) {
            const double qtde = q->FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
            const double preco = q->FieldByName(QStringLiteral("PRECOUNIT")).AsFloat();
            const double total = q->FieldByName(QStringLiteral("VLRTOTAL")).AsFloat();
            const double desconto = q->FieldByName(QStringLiteral("DESCONTOVLR")).AsFloat();
            const double rateado = qtde != 0 ? (preco * qtde - total) / qtde : desconto;
            s.Coluna(TLinhaTexto()
                         .Em(4, q->FieldByName(QStringLiteral("CODPROD")).AsString() + QStringLiteral(" - ") +
                                    q->FieldByName(QStringLiteral("DESCRICAO")).AsString().left(26))
                         .Em(40, FFormataValorMascara(mQtde, qtde))
                         .Em(51, FFormataValorMascara(mValor, preco))
                         .Em(65, FFormataValorMascara(mValor, desconto))
                         .Em(80, FFormataValorMascara(mValor, rateado))
                         .Em(95, FFormataValorMascara(mValor, preco * qtde))
                         .Em(110, FFormataValorMascara(mValor, total))
                         .Texto(),
                     0, true);
        }
    }
    s.Coluna(QString(), 0, true);
}

void TFRlVcCli::PImprime()
{
    TConexao* conexao = ConexaoFRlVcCli();
    const TConsultasVcCli consultas(conexao);
    Title2 = CodVendedor->text().isEmpty() ? QStringLiteral("VENDEDOR: TODOS")
                                           : QStringLiteral("VENDEDOR: ") + consultas.FNomeVendedor(CodVendedor->text());
    Title3 = CodCidade->text().isEmpty() ? QStringLiteral("CIDADE: TODAS")
                                         : QStringLiteral("CIDADE: ") + consultas.FNomeCidade(CodCidade->text());
    TSaidaRelatorio& s = IniciaSaida();
    PCarregaDocumentos(conexao);
    TMemTable& d = *DocOrdenado;
    BarraProgresso->setRange(0, qMax(d.RecordCount(), 1));
    BarraProgresso->setValue(0);
    BarraProgresso->show();
    PCarregaParamJuros(conexao);
    const bool somaTarifa = consultas.FSomaTarifa();
    const bool segNum = consultas.FSegundoNumeroPdv();
    const QHash<QString, QString> carteiras = consultas.FCarteiras();
    const QDate movimento = LoginContext().DataMovimentoData();
    const QString moeda = CodMoeda->text();
    TLinhasVencimentos linhas;
    double totSaldo = 0, totJuros = 0, totComJuros = 0;
    const auto linha = [&s](const QString& t) { s.Coluna(t, 0, true); };
    d.First();
    while (!d.Eof()) {
        const QString grupo = d.FieldByName(QStringLiteral("CodCliente")).AsString();
        double saldoCli = 0, comJurosCli = 0, jurosCli = 0;
        bool cabecalho = true;
        linhas.NovoCliente();
        while (!d.Eof() && d.FieldByName(QStringLiteral("CodCliente")).AsString() == grupo) {
            BarraProgresso->setValue(BarraProgresso->value() + 1);
            ProcessaEventos();
            TVencimento v;
            v.Cheque = d.FieldByName(QStringLiteral("TC")).AsString() == QLatin1String("C");
            v.Vencimento = d.FieldByName(QStringLiteral("Dt_Vencimento")).AsDate();
            v.Emissao = d.FieldByName(QStringLiteral("Dt_Emissao")).AsDate();
            v.CodEmpresa = d.FieldByName(QStringLiteral("CodEmpresa")).AsString();
            v.DescTipo = d.FieldByName(QStringLiteral("DescTipo")).AsString();
            v.CodDocto = d.FieldByName(QStringLiteral("CodDocto")).AsString();
            v.Observacao = d.FieldByName(QStringLiteral("Observacao")).AsString();
            const QString situacao = d.FieldByName(QStringLiteral("Situacao")).AsString();
            v.Saldo = FConverteMoeda(conexao, d.FieldByName(QStringLiteral("CodMoeda")).AsString(), moeda, DFRlVcCli(v.Vencimento),
                                     d.FieldByName(QStringLiteral("ValorDocto")).AsFloat() -
                                         d.FieldByName(QStringLiteral("ValorDesc")).AsFloat() -
                                         d.FieldByName(QStringLiteral("ValorPago")).AsFloat() -
                                         d.FieldByName(QStringLiteral("ValorDevol")).AsFloat());
            if (somaTarifa && (situacao == QLatin1String("1") || situacao == QLatin1String("5")))
                v.Despesas = d.FieldByName(QStringLiteral("TotDespesas")).AsFloat();
            if (v.Vencimento.daysTo(movimento) >= 0) {
                const TJurosMulta j = PCalculaJurosMulta(situacao, v.CodEmpresa,
                                                         d.FieldByName(QStringLiteral("TipoDocto")).AsString(),
                                                         v.Vencimento, movimento, v.Saldo, v.CodDocto, grupo, conexao);
                v.JurosMulta = v.Cheque ? 0 : j.Juros + j.Multa;
                v.Dias = j.DiasAtraso;
            }
            v.Total = v.Saldo + v.JurosMulta + v.Despesas;
            const QString cart = d.FieldByName(QStringLiteral("CodCart")).AsString();
            bool conta = true;
            if (!cart.isEmpty()) {
                const auto it = carteiras.constFind(cart);
                if (it == carteiras.constEnd()) {
                    conta = false;
                } else if (it.value() != QLatin1String("S")) {
                    v.Marca = QStringLiteral("(*)");
                    conta = false;
                }
            }
            if (conta) {
                saldoCli += v.Saldo;
                comJurosCli += Arredonda2(v.Total);
            }
            if (Interrompeu())
                return;
            if (cabecalho) {
                cabecalho = false;
                const QString nome = d.FieldByName(QStringLiteral("Nome")).AsString().trimmed();
                if (ChkImpCnjp->isChecked())
                    linha(TLinhaTexto()
                              .Em(0, grupo + QStringLiteral("  ") + nome.left(33).trimmed())
                              .Em(44, TLinhasVencimentos::FMascaraCgcCpf(d.FieldByName(QStringLiteral("CGCCPF")).AsString()))
                              .Texto());
                else
                    linha(grupo + QStringLiteral("  ") + nome);
                if (ImpEndereco->isChecked()) {
                    const bool cobranca = !d.FieldByName(QStringLiteral("EnderecoCob")).AsString().trimmed().isEmpty();
                    const QString cidade =
                        cobranca ? consultas.FCidadeCobranca(d.FieldByName(QStringLiteral("CodCidadeCob")).AsString())
                                 : d.FieldByName(QStringLiteral("Cidade")).AsString();
                    const QString sufixo = cobranca ? QStringLiteral("Cob") : QString();
                    linha(QStringLiteral("          ENDERECO: ") +
                          d.FieldByName(QStringLiteral("Endereco") + sufixo).AsString().trimmed() +
                          QStringLiteral(" ") + QStringLiteral("    BAIRRO: ") +
                          d.FieldByName(QStringLiteral("Bairro") + sufixo).AsString().trimmed());
                    linha(QStringLiteral("          CIDADE: ") + cidade.trimmed() + QStringLiteral(" ") +
                          QStringLiteral("    FONE: ") + d.FieldByName(QStringLiteral("Fone")).AsString().trimmed());
                    linha(QStringLiteral(" "));
                }
                if (chkImpContato->isChecked()) {
                    auto c = consultas.FAbreContatos(grupo);
                    bool primeiro = true;
                    for (; !c->Eof(); c->Next()) {
                        TLinhaTexto l;
                        if (primeiro)
                            l.Em(0, QStringLiteral("CONTATO(S):"));
                        primeiro = false;
                        l.Em(11, FAjustaEsquerda(c->FieldByName(QStringLiteral("CONTATO")).AsString(), 50) +
                                     QStringLiteral("            FONE: ") +
                                     c->FieldByName(QStringLiteral("TELEFONE")).AsString());
                        linha(l.Texto());
                    }
                    linha(QStringLiteral(" "));
                }
            }
            if (segNum) {
                const QString doc = d.FieldByName(QStringLiteral("NumDocOrig")).AsString();
                const QString seg = consultas.FPedidoCliente(v.CodEmpresa, doc);
                if (!seg.isEmpty())
                    v.Observacao = seg + QLatin1Char(' ') + v.Observacao;
            }
            jurosCli += v.JurosMulta;
            linha(linhas.Detalhe(v));
            if (ImpProduto->isChecked())
                PItensPedido(conexao, s, v.CodEmpresa, d.FieldByName(QStringLiteral("NumDocOrig")).AsString());
            d.Next();
        }
        if (saldoCli > 0) {
            linha(QStringLiteral(" "));
            linha(linhas.Subtotal(saldoCli, jurosCli, comJurosCli));
            linha(QString(PageWidth, QLatin1Char('-')));
            if (UmPorPagina->isChecked())
                s.NovaPagina();
        }
        totJuros += jurosCli;
        totSaldo += saldoCli;
        totComJuros += comJurosCli;
        if (!CodCliente->text().isEmpty())
            break;
    }
    linha(QStringLiteral(" "));
    linha(TLinhasVencimentos::TotalGeral(ParamJuros().TaxaJuros, totSaldo, totJuros, totComJuros));
    linha(QString(159, QLatin1Char('-')));
    FinalizaSaida();
}
