#include "purchases/listings/FiltroNFEntC.h"
#include "purchases/listings/ConsultasNFEntC.h"

#include "core/FuncoesData.h"
#include "core/ui/FuncoesDataUi.h"
#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/Query.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"
#include "core/pesquisa/ConfigVendas.h"
#include "core/ui/Componentes.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/GrupoRadio.h"
#include "printing/PrintFast.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QHash>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QRadioButton>
#include <QTableWidget>
#include <optional>

namespace {

const QString kNomeForm = QStringLiteral("FFILTRONFENTC");


// A configured column's value as a number: plain number text ("1500.5"),
// a formatted amount ("1.500,50") or empty (0).
double NumeroDaColuna(const QString& texto)
{
    QString t = texto.trimmed();
    if (t.isEmpty())
        return 0;
    if (t.contains(QLatin1Char(','))) {
        t.remove(QLatin1Char('.'));
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? v : 0;
}

QString Celula(const QTableWidget* g, int linha, int coluna)
{
    const QTableWidgetItem* it = g->item(linha, coluna);
    return it ? it->text() : QString();
}

// Writes a text at a column of the line being built (blank-filled).
void PoeNaColuna(QString& linha, int coluna, const QString& texto)
{
    if (linha.size() < coluna)
        linha += QString(coluna - linha.size(), QLatin1Char(' '));
    linha = linha.left(coluna) + texto + linha.mid(coluna + texto.size());
}

} // namespace

TFFiltroNFEntC::TFFiltroNFEntC(QWidget* pai) : TFrmRelatorioPosto(pai, 0, TTipoProgresso::Barra)
{
    setObjectName(QStringLiteral("FFiltroNFEntC"));
    setWindowTitle(QStringLiteral("Listagem de Notas"));
    DefineVariante(TVariante::Enter);

    const auto edit = [this](const char* nome, int tamanho) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setMaxLength(tamanho);
        return e;
    };
    const auto lista = [this](const char* nome) {
        auto* c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(nome));
        c->setMinimumWidth(240);
        return c;
    };
    const auto par = [this](QLineEdit* codigo, QComboBox* lista) {
        auto* w = new QWidget(this);
        auto* l = new QHBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(codigo);
        l->addWidget(lista, 1);
        return w;
    };
    CodEmpresa1 = edit("CodEmpresa1", 2);
    CodEmpresa2 = edit("CodEmpresa2", 2);
    MostraEmpresa1 = lista("MostraEmpresa1");
    MostraEmpresa2 = lista("MostraEmpresa2");
    CodFornec = edit("CodFornec", 6);
    MostraFornec = lista("MostraFornec");
    NumeroNF = edit("NumeroNF", 9);
    Coloca(QStringLiteral("Filial :"), par(CodEmpresa1, MostraEmpresa1));
    Coloca(QString(), par(CodEmpresa2, MostraEmpresa2));
    Coloca(QStringLiteral("Fornecedor :"), par(CodFornec, MostraFornec));
    Coloca(QStringLiteral("Nota Fiscal :"), NumeroNF);
    const auto data = [this](const char* nome) {
        auto* d = new TEditData(this);
        d->setObjectName(QString::fromLatin1(nome));
        return d;
    };
    EmissaoIni = data("EmissaoIni");
    EmissaoFim = data("EmissaoFim");
    EntradaIni = data("EntradaIni");
    EntradaFim = data("EntradaFim");
    const auto periodo = [this](TEditData* a, TEditData* b) {
        auto* w = new QWidget(this);
        auto* l = new QHBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(a);
        l->addWidget(b);
        l->addStretch();
        return w;
    };
    Coloca(QStringLiteral("Data Emissão:"), periodo(EmissaoIni, EmissaoFim));
    Coloca(QStringLiteral("Data Entrada:"), periodo(EntradaIni, EntradaFim));
    ListOper = new QListWidget(this);
    ListOper->setObjectName(QStringLiteral("ListOper"));
    ListOper->setMaximumHeight(90);
    Coloca(QStringLiteral("Operação :"), ListOper);
    CheckBox1 = new QCheckBox(QStringLiteral("Selecionar Todos"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    Coloca(QString(), CheckBox1);
    CbNfNaoFinalizada = new QCheckBox(QStringLiteral("Notas Fiscais não finalizadas."), this);
    CbNfNaoFinalizada->setObjectName(QStringLiteral("CbNfNaoFinalizada"));
    Coloca(QString(), CbNfNaoFinalizada);
    RgTipoRel = new TGrupoRadio(QStringLiteral("RgTipoRel"), QStringLiteral("Tipo Relatório"),
                                {QStringLiteral("Si&ntético"), QStringLiteral("&Analítico"), QStringLiteral("&Espelho NF."),
                                 QStringLiteral("Remarcação &Preços")},
                                {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")},
                                this, 4);
    Coloca(QString(), RgTipoRel);
    rgOrdem = new TGrupoRadio(QStringLiteral("rgOrdem"), QStringLiteral("Ordem:"),
                              {QStringLiteral("Código &Fornecedor"), QStringLiteral("N&ome Fornecedor"),
                               QStringLiteral("Data de E&missão"), QStringLiteral("&Data de Entrada"),
                               QStringLiteral("N&úmero NF"), QStringLiteral("&Quantidade"),
                               QStringLiteral("Preço U&nitário"), QStringLiteral("&Total Item"),
                               QStringLiteral("Preço &Venda")},
                              {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                               QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"),
                               QStringLiteral("8")},
                              this, 3);
    Coloca(QString(), rgOrdem);
    RefProd = new QCheckBox(QStringLiteral("Referência do Produto"), this);
    RefProd->setObjectName(QStringLiteral("RefProd"));
    RefFabr = new QCheckBox(QStringLiteral("Referência do Fabricante"), this);
    RefFabr->setObjectName(QStringLiteral("RefFabr"));
    RefProd->hide();
    RefFabr->hide();
    Coloca(QString(), RefProd);
    Coloca(QString(), RefFabr);
    BtConfig = new QPushButton(QStringLiteral("&Configurar"), this);
    BtConfig->setObjectName(QStringLiteral("BtConfig"));
    BtConfig->setAutoDefault(false);
    Coloca(QString(), BtConfig);
    GridVendas = new QTableWidget(this);
    GridVendas->setObjectName(QStringLiteral("GridVendas"));
    GridTot = new QTableWidget(this);
    GridTot->setObjectName(QStringLiteral("GridTot"));
    GridAux = new QTableWidget(this);
    GridAux->setObjectName(QStringLiteral("GridAux"));
    GridAux->setColumnCount(11);
    for (QTableWidget* g : {GridVendas, GridTot, GridAux})
        g->hide();

    // The lookups: branches and suppliers.
    if (TConexao* c = Conexao()) {
        const TConsultasNFEntC consultas(c);
        for (const auto& [codigo, nome] : consultas.FFiliais())
            for (QComboBox* cb : {MostraEmpresa1, MostraEmpresa2})
                cb->addItem(nome, codigo);
        for (const auto& [codigo, nome] : consultas.FFornecedores())
            MostraFornec->addItem(nome + QStringLiteral(" - ") + codigo, codigo);
        for (const auto& [codigo, descricao] : consultas.FOperacoesEntrada()) {
            auto* it = new QListWidgetItem(codigo + QLatin1Char('-') + descricao, ListOper);
            it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
            it->setCheckState(Qt::Unchecked);
        }
        m_varCorel = new TTable(this);
        m_varCorel->SetConnection(c);
        m_varCorel->TableName = QStringLiteral("VARCOREL");
        m_varCorel->SetWhere(QStringLiteral("NOMEFORM = :NomeForm"));
        m_varCorel->ParamByName(QStringLiteral("NomeForm")).SetAsString(kNomeForm);
        m_varCorel->SetOrderBy(QStringLiteral("ORDPAD"));
        m_varCorel->Open();
        PCarregaOrdemPadraoVarCorel(*m_varCorel);
    }
    for (QComboBox* cb : {MostraEmpresa1, MostraEmpresa2, MostraFornec})
        cb->setCurrentIndex(-1);
    const auto sincroniza = [](QLineEdit* codigo, QComboBox* lista) {
        QObject::connect(codigo, &QLineEdit::textChanged, lista, [codigo, lista] {
            if (!lista->hasFocus())
                lista->setCurrentIndex(lista->findData(codigo->text().trimmed()));
        });
        QObject::connect(lista, &QComboBox::activated, codigo,
                         [codigo, lista](int i) { codigo->setText(lista->itemData(i).toString()); });
    };
    sincroniza(CodEmpresa1, MostraEmpresa1);
    sincroniza(CodEmpresa2, MostraEmpresa2);
    sincroniza(CodFornec, MostraFornec);

    connect(CheckBox1, &QCheckBox::toggled, this, [this](bool marcado) {
        bool todos = true;
        for (int i = 0; i < ListOper->count(); ++i)
            todos = todos && ListOper->item(i)->checkState() == Qt::Checked;
        if (!marcado && !todos)
            return;
        m_marcandoTodos = true;
        for (int i = 0; i < ListOper->count(); ++i)
            ListOper->item(i)->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
        m_marcandoTodos = false;
    });
    connect(ListOper, &QListWidget::itemChanged, this, [this](QListWidgetItem* it) {
        if (!m_marcandoTodos && it->checkState() == Qt::Unchecked && CheckBox1->isChecked()) {
            const QSignalBlocker b(CheckBox1);
            CheckBox1->setChecked(false);
        }
    });
    connect(RgTipoRel, &TGrupoRadio::Escolhido, this, [this] { RgTipoRelClick(); });
    connect(RefProd, &QCheckBox::toggled, this, [this](bool m) {
        if (m)
            RefFabr->setChecked(false);
    });
    connect(RefFabr, &QCheckBox::toggled, this, [this](bool m) {
        if (m)
            RefProd->setChecked(false);
    });
    connect(BtConfig, &QPushButton::clicked, this, [this] { BtConfigClick(); });
    PLimpaCampos();
}

TFFiltroNFEntC::~TFFiltroNFEntC()
{
    if (TabelaVarCorel() == m_varCorel)
        TabelaVarCorel() = nullptr;
}

TConexao* TFFiltroNFEntC::Conexao() const { return FLocalizaConexao(QStringLiteral("RoDuduriv")); }

bool TFFiltroNFEntC::FGerente() const
{
    const QString usuario = LoginContext().Usuario.trimmed().toUpper();
    if (usuario == QLatin1String("ADMIN") || usuario == QLatin1String("MESTRE"))
        return true;
    return TConsultasNFEntC(Conexao()).FUsuarioGerente(LoginContext().Usuario);
}

void TFFiltroNFEntC::RgTipoRelClick()
{
    const int tipo = RgTipoRel->ItemIndex();
    RefProd->setVisible(tipo == 1);
    RefFabr->setVisible(tipo == 1);
    BtConfig->setEnabled(tipo == 0 && FGerente());
    const bool itens = tipo == 1 || tipo == 3;
    for (int i = 5; i <= 8; ++i)
        rgOrdem->findChild<QRadioButton*>(QStringLiteral("rgOrdem%1").arg(i))->setEnabled(itens);
    if (!itens && rgOrdem->ItemIndex() >= 5)
        rgOrdem->DefineValor(QStringLiteral("4"));
}

void TFFiltroNFEntC::BtConfigClick()
{
    if (!m_varCorel)
        return;
    TabelaVarCorel() = m_varCorel;
    NomeRelatorioVarCorel() = kNomeForm;
    PCarregaOrdemPadraoVarCorel(*m_varCorel);
    ColunasSelecionadas = true;
    auto* d = new TFConfigVendas(this);
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->setWindowTitle(QStringLiteral("Configuração de Notas Fiscais de Entradas"));
    if (d->Carrega())
        ExecutaDialogo(d);
    else
        d->close();
}

void TFFiltroNFEntC::PLimpaCampos()
{
    if (!RgTipoRel)
        return;
    rgOrdem->DefineValor(QStringLiteral("4"));
    for (QLineEdit* e : {CodEmpresa1, CodEmpresa2, CodFornec, NumeroNF})
        e->clear();
    for (TEditData* d : {EmissaoIni, EmissaoFim, EntradaIni, EntradaFim})
        d->clear();
    if (BarraProgresso) {
        BarraProgresso->setMaximum(0);
        BarraProgresso->setValue(0);
    }
    for (QCheckBox* c : {CheckBox1, RefProd, RefFabr, CbNfNaoFinalizada})
        c->setChecked(false);
    for (int i = 0; i < ListOper->count(); ++i)
        ListOper->item(i)->setCheckState(Qt::Unchecked);
    GridVendas->clear();
    GridVendas->setRowCount(2);
    GridTot->clear();
    GridAux->setRowCount(1);
    for (int c = 0; c < GridAux->columnCount(); ++c)
        GridAux->setItem(0, c, new QTableWidgetItem);
    RgTipoRel->DefineValor(QStringLiteral("0"));
    RgTipoRelClick();
    CodEmpresa1->setFocus();
}

bool TFFiltroNFEntC::TrataTecla(QKeyEvent* evento)
{
    const int tecla = evento->key();
    if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && !Imprimindo()) {
        QWidget* w = focusWidget();
        bool ok = true;
        if (w == CodEmpresa1)
            ok = CodEmpresa1Exit1();
        else if (w == CodEmpresa2)
            ok = CodEmpresa2Exit2();
        else if (w == CodFornec)
            ok = CodFornecExit2();
        else if (w == EmissaoIni)
            ok = EmissaoIniExit2();
        else if (w == EmissaoFim)
            ok = EmissaoFimExit2();
        else if (w == EntradaIni)
            ok = EntradaIniExit2();
        else if (w == EntradaFim)
            ok = EntradaFimExit2();
        if (!ok)
            return true;
    }
    if (tecla == Qt::Key_Escape && !Imprimindo() && !FListaAberta(this)) {
        close();
        return true;
    }
    return TFrmRelatorioPosto::TrataTecla(evento);
}

bool TFFiltroNFEntC::CodEmpresa1Exit1()
{
    if (!CodEmpresa1->isVisible() || CodEmpresa1->text().trimmed().isEmpty())
        return true;
    const QString codigo = ZeroEsquerda(CodEmpresa1->text().trimmed(), 2);
    CodEmpresa1->setText(codigo);
    if (!TConsultasNFEntC(Conexao()).FFilialCadastrada(codigo)) {
        MsgAviso(QStringLiteral("Empresa não cadastrada!"));
        CodEmpresa1->clear();
        CodEmpresa1->setFocus();
        return false;
    }
    const QString segunda = CodEmpresa2->text().trimmed();
    if (!segunda.isEmpty() && segunda < codigo) {
        MsgAviso(QStringLiteral("A 2ª Empresa ou filial não pode ser inferior a primeira!"));
        CodEmpresa1->clear();
        CodEmpresa1->setFocus();
        return false;
    }
    return true;
}

bool TFFiltroNFEntC::CodEmpresa2Exit2()
{
    if (!CodEmpresa2->isVisible() || CodEmpresa2->text().trimmed().isEmpty())
        return true;
    const QString codigo = ZeroEsquerda(CodEmpresa2->text().trimmed(), 2);
    CodEmpresa2->setText(codigo);
    const QString primeira = CodEmpresa1->text().trimmed();
    if (!primeira.isEmpty() && codigo < primeira) {
        MsgAviso(QStringLiteral("A 2ª empresa ou filial não pode ser inferior a primeira!"));
        CodEmpresa2->clear();
        CodEmpresa2->setFocus();
        return false;
    }
    if (!TConsultasNFEntC(Conexao()).FFilialCadastrada(codigo)) {
        MsgAviso(QStringLiteral("Empresa não cadastrada!"));
        CodEmpresa2->clear();
        CodEmpresa2->setFocus();
        return false;
    }
    return true;
}

bool TFFiltroNFEntC::CodFornecExit2()
{
    if (!CodFornec->isEnabled() || CodFornec->text().trimmed().isEmpty())
        return true;
    const QString codigo = ZeroEsquerda(CodFornec->text().trimmed(), 6);
    CodFornec->setText(codigo);
    if (!TConsultasNFEntC(Conexao()).FFornecedorCadastrado(codigo)) {
        MsgAviso(QStringLiteral("Fornecedor não cadastrado!"));
        CodFornec->clear();
        CodFornec->setFocus();
        return false;
    }
    return true;
}

bool TFFiltroNFEntC::ValidaData(TEditData* edit, bool inicio, TEditData* outro)
{
    if (edit->Vazia()) {
        edit->setText(inicio ? QStringLiteral("01/01/1950") : QStringLiteral("01/01/2999"));
        return true;
    }
    return inicio ? ValidaPeriodoMask(edit, outro, QStringLiteral("Data Inicial"), QStringLiteral("Data Final"),
                                      QStringLiteral("Ini"), true)
                  : ValidaPeriodoMask(outro, edit, QStringLiteral("Data Inicial"), QStringLiteral("Data Final"),
                                      QStringLiteral("Fim"), true);
}

bool TFFiltroNFEntC::EmissaoIniExit2() { return ValidaData(EmissaoIni, true, EmissaoFim); }
bool TFFiltroNFEntC::EmissaoFimExit2() { return ValidaData(EmissaoFim, false, EmissaoIni); }
bool TFFiltroNFEntC::EntradaIniExit2() { return ValidaData(EntradaIni, true, EntradaFim); }
bool TFFiltroNFEntC::EntradaFimExit2() { return ValidaData(EntradaFim, false, EntradaIni); }

bool TFFiltroNFEntC::ValidaFiltrosProprios()
{
    if (!(CodEmpresa1Exit1() && CodEmpresa2Exit2() && EmissaoIniExit2() && EmissaoFimExit2() && EntradaIniExit2() &&
          EntradaFimExit2()))
        return false;
    if (CodEmpresa1->text().trimmed().isEmpty())
        CodEmpresa1->setText(TConsultasNFEntC(Conexao()).FPrimeiraFilial());
    if (CodEmpresa2->text().trimmed().isEmpty())
        CodEmpresa2->setText(TConsultasNFEntC(Conexao()).FUltimaFilial());
    return true;
}

bool TFFiltroNFEntC::PCarregaDados()
{
    if (RgTipoRel->ItemIndex() == 0 &&
        (!m_varCorel || !FMontaGridsVarCorel(*GridVendas, *GridTot, *GridAux, ColunasSelecionadas, *m_varCorel))) {
        MsgAviso(QStringLiteral("Não existem campos definidos para esta consulta"));
        return false;
    }
    TFiltroNotasEntrada filtro;
    filtro.Empresa1 = CodEmpresa1->text().trimmed();
    filtro.Empresa2 = CodEmpresa2->text().trimmed();
    filtro.Fornecedor = CodFornec->text().trimmed();
    filtro.NumeroNF = NumeroNF->text().trimmed();
    filtro.EmissaoIni = EmissaoIni->DataValor();
    filtro.EmissaoFim = EmissaoFim->DataValor();
    filtro.EntradaIni = EntradaIni->DataValor();
    filtro.EntradaFim = EntradaFim->DataValor();
    for (int i = 0; i < ListOper->count(); ++i)
        if (ListOper->item(i)->checkState() == Qt::Checked)
            filtro.Operacoes << ListOper->item(i)->text().left(3);
    filtro.SoNaoFinalizadas = CbNfNaoFinalizada->isChecked();
    filtro.Ordem = rgOrdem->ItemIndex();
    TConsultasNFEntC::MontaConsultaNotas(filtro, TextoConsulta, ValoresConsulta);
    m_notas = TConsultasNFEntC(Conexao()).FAbreNotas(TextoConsulta, ValoresConsulta);
    if (m_notas->IsEmpty()) {
        MsgInformacao(QStringLiteral("Não existem valores para esta seleção."));
        return false;
    }
    return true;
}

void TFFiltroNFEntC::PImprime()
{
    // The listings only read: their statements (several per invoice and per
    // item) share one transaction per connection, ended without writing.
    TTransacao leitura(Conexao());
    std::optional<TTransacao> leituraGrades;
    if (TConexao* z = FLocalizaConexao(QStringLiteral("ZeZidivud")); z && z != Conexao())
        leituraGrades.emplace(z);
    if (BarraProgresso) {
        int n = 0;
        for (m_notas->First(); !m_notas->Eof(); m_notas->Next())
            ++n;
        m_notas->First();
        BarraProgresso->setMaximum(n);
        BarraProgresso->setValue(0);
    }
    if (RgTipoRel->ItemIndex() == 1)
        PImprimeAnalitico();
    else if (RgTipoRel->ItemIndex() == 2)
        PImprimeEspelho();
    else if (RgTipoRel->ItemIndex() == 3)
        PImprimeProdutosPorNota();
    else
        PImprimeSintetico();
}

void TFFiltroNFEntC::PImprimeEspelho()
{
    const auto fmt = [](const QString& m, double v) { return TPrintFast::FFormataNumero(m, v); };
    const auto v2 = [&fmt](double v) { return fmt(QStringLiteral("###,##0.00"), v); };
    TConsultasNFEntC consultas(Conexao());
    const bool pelaEntrada = consultas.FPagarPelaEntrada();
    // FPesqGradParafat
    const bool controleGrade = consultas.FControleGrade();
    PageWidth = 159;
    Title1 = QStringLiteral("Relatório de NF de Entrada (Espelho da Nota Fiscal de Entrada)");
    Title2.clear();
    Title3.clear();
    Right2 = QStringLiteral("Data de Emissao ") + EmissaoIni->text() + QStringLiteral(" a ") + EmissaoFim->text();
    Right3 = QStringLiteral("Data de Entrada ") + EntradaIni->text() + QStringLiteral(" a ") + EntradaFim->text();
    ColHeader1.clear();
    ColHeader2.clear();
    TSaidaRelatorio& s = IniciaSaida();
    const auto linha = [&s](const QString& t) { s.Coluna(t, 0, true); };
    const QString tracos(PageWidth, QLatin1Char('-'));
    const bool comIpi = consultas.FIpiNoCustoAnterior();
    QHash<QString, QString> fabricantes;
    for (m_notas->First(); !m_notas->Eof(); m_notas->Next()) {
        if (DevePararLinha())
            return;
        const auto t = [this](const char* c) { return m_notas->FieldByName(QLatin1String(c)).AsString().trimmed(); };
        const auto n = [this](const char* c) { return m_notas->FieldByName(QLatin1String(c)).AsFloat(); };
        const auto d = [this](const char* c) {
            const QDate data = m_notas->FieldByName(QLatin1String(c)).AsDate();
            return data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : QString();
        };
        const QString nome = consultas.FNomeFornecedor(t("CODFORNEC"));
        const QString transp = consultas.FNomeTransportadora(t("CODTRANSPT"));
        const QString oper = consultas.FDescricaoOperacao(t("CODOPER"));
        const QString prazo = consultas.FDescricaoPrazo(t("CODPRAZO"));
        const QString filial = consultas.FNomeFilial(t("CODEMPRESA"));
        linha(QStringLiteral("Operaçao..: ") + t("CODOPER") + QLatin1Char(' ') + oper + QLatin1Char(' ') + t("NOP") +
              QString(26, QLatin1Char(' ')) + QStringLiteral(" Nota Fiscal: ") + t("NUMERONF"));
        s.Coluna(QStringLiteral("Fornecedor: ") + t("CODFORNEC") + QLatin1Char(' ') + nome, 0, false);
        s.Coluna(QStringLiteral("Filial: ") + t("CODEMPRESA") + QLatin1Char(' ') + filial, 72, true);
        // PImprimePrazo: the term, and the days of the typed instalments.
        if (!t("CODPRAZO").isEmpty())
            linha(QStringLiteral("Prazo.....: ") + t("CODPRAZO") + QLatin1Char(' ') + prazo);
        const QDate referencia = m_notas->FieldByName(pelaEntrada ? QStringLiteral("DT_ENTRADA")
                                                                  : QStringLiteral("DT_EMISSAO"))
                                     .AsDate();
        QString dias;
        for (int p = 1; p <= 12; ++p) {
            const QDate venc =
                m_notas->FieldByName(QStringLiteral("VENCPARC%1").arg(p, 2, 10, QLatin1Char('0'))).AsDate();
            if (venc.isValid() && referencia.isValid())
                dias += QLatin1Char('/') + QString::number(referencia.daysTo(venc));
        }
        if (!dias.isEmpty())
            linha(QStringLiteral("Prazo.....: Parcelas Manuais: ") + dias.mid(1) + QStringLiteral(" dias."));
        linha(QStringLiteral("Dt.Emissao: ") + d("DT_EMISSAO") + QString(20, QLatin1Char(' ')) +
              QStringLiteral(" Data Entrada: ") + d("DT_ENTRADA") + QString(9, QLatin1Char(' ')) +
              QStringLiteral("Total NF.:") + v2(n("TOTALNF")));
        linha(QStringLiteral("Total IPI.: ") + v2(n("TOTALIPI")) + QString(23, QLatin1Char(' ')) +
              QStringLiteral(" Base Icms: ") + v2(n("BASEICM")) + QString(6, QLatin1Char(' ')) +
              QStringLiteral(" Total Icms: ") + v2(n("TOTALICM")));
        linha(QStringLiteral("Frete.....: ") + v2(n("FRETENF")) + QString(26, QLatin1Char(' ')) +
              QStringLiteral("Valor Subst. Tributária : ") + v2(n("ICMSUBSTIT")));
        if (!t("CODTRANSPT").isEmpty()) {
            const QString sit = t("SITFRETECONHEC");
            const QString situacao = sit == QLatin1String("1")   ? QStringLiteral("Tributado")
                                     : sit == QLatin1String("2") ? QStringLiteral("Isento")
                                     : sit == QLatin1String("3") ? QStringLiteral("Outros")
                                                                 : QString();
            linha(QStringLiteral("Transp....: ") + t("CODTRANSPT") + QLatin1Char(' ') + transp.left(35) +
                  QString(10, QLatin1Char(' ')) + QStringLiteral("Placa Veiculo..: ") + t("PLACAVEICULO"));
            linha(QStringLiteral("Nº. Conhec: ") + t("NUMEROCONHEC") + QString(7, QLatin1Char(' ')) +
                  QStringLiteral("Espécie..: ") + t("ESPECIECONHEC") + QString(9, QLatin1Char(' ')) +
                  QStringLiteral("CIF/FOB.: ") + t("CIFFOB") + QString(3, QLatin1Char(' ')) +
                  QStringLiteral("Série Conhec: ") + t("SERIEFRETECONHEC") + QString(3, QLatin1Char(' ')) +
                  QStringLiteral("Vencimento..: ") + d("VENCFRETE"));
            linha(QStringLiteral("Vlr Frete.: ") + v2(n("FRETECONHEC")) + QString(5, QLatin1Char(' ')) +
                  QStringLiteral("CFOP..: ") + t("NOPFRETECONHEC") + QString(14, QLatin1Char(' ')) +
                  QStringLiteral("Total Nf. Conhec.: ") + v2(n("TOTALNFCONHEC")));
            linha(QStringLiteral("Base Icms.: ") + v2(n("BASEICMCONHEC")) + QString(5, QLatin1Char(' ')) +
                  QStringLiteral("Aliq. Icms.: ") + v2(n("ALIQICMCONHEC")) + QString(12, QLatin1Char(' ')) +
                  QStringLiteral("Vlr Icms: ") + v2(n("ICMCONHEC")));
            linha(QStringLiteral("Sit. Tribut: ") + situacao + QString(20, QLatin1Char(' ')) +
                  QStringLiteral("Data Emissão: ") + d("DT_CONHECFRETE"));
        }
        if (!t("OBSLIVROFISCAL").isEmpty())
            linha(QStringLiteral("Observacao: ") + t("OBSLIVROFISCAL"));
        TQuery& itens = consultas.ItensEspelho(t("CODEMPRESA"), t("NUMERONF"), t("CODFORNEC"));
        if (itens.IsEmpty()) {
            linha(tracos);
            continue;
        }
        linha(tracos);
        s.Coluna(controleGrade ? QStringLiteral("PRODUTO DESCRICAO                           Grade         FABRICANTE      "
                                                "QUANTIDADE   VLR.UNIT.LIQ       TOTAL    IPI ICMS B.  ICMS PENULTIMO $ "
                                                "      CUSTO")
                               : QStringLiteral("PRODUTO DESCRICAO                                         FABRICANTE      "
                                                "QUANTIDADE   VLR.UNIT.LIQ       TOTAL    IPI ICMS B.  ICMS PENULTIMO $ "
                                                "      CUSTO"),
                 3, true);
        linha(tracos);
        double qtde = 0, valor = 0, custoTotal = 0;
        for (itens.First(); !itens.Eof(); itens.Next()) {
            const auto i = [&itens](const char* c) -> TField& { return itens.FieldByName(QLatin1String(c)); };
            const QString descricao = i("DESCRICAO").AsString();
            s.Coluna(i("CODPROD").AsString(), 3, false);
            if (controleGrade)
                s.Coluna(descricao.left(27), 11, false);
            else
                s.Coluna(descricao, 10, false);
            s.Coluna(TConsultasNFEntC::FTextoGrade(i("GRADE").AsString().trimmed(), i("CODGRADE").AsString()), 47, false);
            // A product written off under another takes that product's cost.
            const QString baixa = i("CODPRODBAIXA").AsString().trimmed();
            const QString produtoCusto = baixa.isEmpty() ? i("CODPROD").AsString().trimmed() : baixa;
            const QString gradeCusto = baixa.isEmpty() ? i("CODGRADE").AsString() : QStringLiteral("0000");
            const double precoCusto =
                consultas.FCustoEspelho(t("CODEMPRESA"), produtoCusto, gradeCusto,
                                        m_notas->FieldByName(QStringLiteral("DT_ENTRADA")).AsDate(), t("CODFORNEC"),
                                        t("NUMERONF"));
            const QString codFabric = i("CODFABRIC").AsString().trimmed();
            auto fab = fabricantes.constFind(codFabric);
            if (fab == fabricantes.constEnd())
                fab = fabricantes.insert(codFabric, consultas.FDescricaoFabricante(codFabric));
            const QString fabricante = *fab;
            s.Coluna(fabricante.left(15), 61, false);
            const double q = i("QUANTIDADE").AsFloat();
            const double liquido = i("PRECONF").AsFloat() - i("DESCVLR").AsFloat();
            s.Coluna(v2(q), 77, false);
            s.Coluna(fmt(QStringLiteral("####,##0.00"), liquido), 91, false);
            s.Coluna(fmt(QStringLiteral("#####,##0.00"), liquido * q), 101, false);
            s.Coluna(fmt(QStringLiteral("###0.00"), i("ALIQIPI").AsFloat()), 112, false);
            s.Coluna(fmt(QStringLiteral("###0.00"), i("ALIQICM").AsFloat()), 118, false);
            s.Coluna(fmt(QStringLiteral("##0.00"), i("BASEICM").AsFloat()), 126, false);
            s.Coluna(fmt(QStringLiteral("##,##0.00"), consultas.FCustoAnterior(t("CODEMPRESA"), produtoCusto, t("NUMORD"), comIpi)),
                     134, false);
            s.Coluna(fmt(QStringLiteral("####,##0.00"), precoCusto), 145, true);
            qtde += q;
            valor += liquido * q;
            // The stock value of the items: each cost times its quantity.
            custoTotal += precoCusto * q;
        }
        if (qtde > 0) {
            linha(tracos);
            s.Coluna(QStringLiteral("TOTAIS ................... "), 0, false);
            s.Coluna(fmt(QStringLiteral("###,###,##0.00"), qtde), 73, false);
            s.Coluna(fmt(QStringLiteral("######,###,##0.00"), valor), 97, false);
            s.Coluna(fmt(QStringLiteral("#######,###,##0.00"), custoTotal), 140, true);
        }
        linha(tracos);
    }
    s.NovaPagina();
    FinalizaSaida();
}

void TFFiltroNFEntC::PImprimeProdutosPorNota()
{
    const auto fmt = [](double v) { return TPrintFast::FFormataNumero(QStringLiteral("###,##0.00"), v); };
    TConsultasNFEntC consultas(Conexao());
    const bool custoPelaOc = consultas.FCustoPelaOc();
    PageWidth = 154;
    Title1 = QStringLiteral(" Relatório de Produtos Por Nota Fiscal");
    Title2 = QStringLiteral("    Remarcação de Precos");
    Title3.clear();
    Right2.clear();
    Right3.clear();
    ColHeader1.clear();
    ColHeader2.clear();
    TSaidaRelatorio& s = IniciaSaida();
    const bool comIpi = consultas.FIpiNoCustoAnterior();
    for (m_notas->First(); !m_notas->Eof(); m_notas->Next()) {
        if (DevePararLinha())
            return;
        const auto nota = [this](const char* c) { return m_notas->FieldByName(QLatin1String(c)).AsString().trimmed(); };
        const QString nomeFornecedor = consultas.FNomeFornecedorNota(nota("CODFORNEC"));
        s.Coluna(QString(), 0, true);
        s.Coluna(QString(), 0, true);
        s.Coluna(QStringLiteral("Forcecedor: "), 0, false);
        s.Coluna(nota("CODFORNEC"), 13, false);
        s.Coluna(nomeFornecedor, 21, false);
        s.Coluna(QStringLiteral("N.F..: "), 75, false);
        s.Coluna(nota("NUMERONF"), 82, true);
        s.Coluna(QString(), 0, true);
        s.Coluna(QStringLiteral("Cod.    Descricao                               Qtde   Und   Emb.         Prc. Custo   "
                                "  Margem    Prc. Sugerido  Prc. Anterior   Novo Preco    Custo Ant."),
                 0, true);
        s.Coluna(QString(154, QLatin1Char('=')), 0, true);
        TQuery& produtos =
            consultas.ProdutosDaNota(rgOrdem->ItemIndex(), nota("CODFORNEC"), nota("NUMERONF"), nota("CODEMPRESA"));
        for (produtos.First(); !produtos.Eof(); produtos.Next()) {
            const auto p = [&produtos](const char* c) -> TField& { return produtos.FieldByName(QLatin1String(c)); };
            const QString codProd = p("CODPROD").AsString().trimmed();
            // FCustoEntrada
            const double precoCusto = consultas.FCustoEntrada(nota("CODEMPRESA"), nota("CODFORNEC"), nota("NUMERONF"), codProd);
            // FQuantidadeItem: the row's own quantity, or the order's when
            // the cost comes from the purchase order.
            double quantidade = p("QUANTIDADE").AsFloat();
            if (custoPelaOc && !nota("NUMEROOC").isEmpty())
                quantidade = consultas.FQuantidadeOc(nota("CODEMPRESA"), codProd, nota("NUMEROOC"));
            const double lucro = p("LUCRO").AsFloat();
            s.Coluna(codProd, 0, false);
            s.Coluna(p("DESCRICAO").AsString().left(30), 8, false);
            s.Coluna(fmt(quantidade), 42, false);
            s.Coluna(p("UNIDADEENT").AsString(), 55, false);
            s.Coluna(p("EMBALAGEM").AsString(), 59, false);
            s.Coluna(fmt(precoCusto), 74, false);
            s.Coluna(fmt(lucro), 84, false);
            s.Coluna(QStringLiteral("%"), 89, false);
            s.Coluna(fmt(precoCusto + precoCusto * lucro / 100), 97, false);
            s.Coluna(fmt(p("PRECO").AsFloat()), 112, false);
            s.Coluna(QString(11, QLatin1Char(' ')), 126, false);
            s.Coluna(fmt(consultas.FCustoAnterior(nota("CODEMPRESA"), codProd, nota("NUMORD"), comIpi)), 138, true);
            s.Coluna(QString(154, QLatin1Char('-')), 0, true);
        }
        s.Coluna(QString(), 0, true);
        s.Coluna(QString(), 0, true);
    }
    s.NovaPagina();
    FinalizaSaida();
}

void TFFiltroNFEntC::PImprimeAnalitico()
{
    TConsultasNFEntC consultas(Conexao());
    const auto [decQtde, decValor] = consultas.FDecimaisEntrada();
    const auto mascara = [](int casas) {
        return casas > 0 ? QStringLiteral("###,##0.") + QString(casas, QLatin1Char('0')) : QStringLiteral("###,##0");
    };
    const QString vfmt = mascara(decValor), qfmt = mascara(decQtde);
    const auto fmt = [](const QString& m, double v) { return TPrintFast::FFormataNumero(m, v); };
    PageWidth = 154;
    Title1 = QStringLiteral(" Relatório de Notas Fiscais de Entrada (* Analítico *)");
    Title2.clear();
    Title3.clear();
    Right2 = QStringLiteral("Data de Emissao ") + EmissaoIni->text() + QStringLiteral(" a ") + EmissaoFim->text();
    Right3 = QStringLiteral("Data de Entrada ") + EntradaIni->text() + QStringLiteral(" a ") + EntradaFim->text();
    ColHeader1 = QStringLiteral("N.F.     OC.     Dt. Ent.    Fornecedor,000");
    ColHeader2 = QStringLiteral("Produto                                                      Grade                  "
                                "         Preco Venda  Preco Unit   Quatidade   Aliq. IPI    Total Item,000");
    TSaidaRelatorio& s = IniciaSaida();

    struct TTotais {
        double qtde = 0, valor = 0, subst = 0, ipi = 0, encargos = 0, encNaoTrib = 0, frete = 0, desconto = 0;
    } geral;
    QHash<QString, QString> nomes;
    for (m_notas->First(); !m_notas->Eof(); m_notas->Next()) {
        if (DevePararLinha())
            return;
        const auto texto = [this](const char* c) { return m_notas->FieldByName(QLatin1String(c)).AsString(); };
        const auto valor = [this](const char* c) { return m_notas->FieldByName(QLatin1String(c)).AsFloat(); };
        // Supplier names are read once per supplier.
        auto nome = nomes.constFind(texto("CODFORNEC"));
        if (nome == nomes.constEnd())
            nome = nomes.insert(texto("CODFORNEC"), consultas.FNomeFornecedorNota(texto("CODFORNEC")));
        s.Coluna(texto("NUMERONF"), 0, false);
        s.Coluna(texto("NUMEROOC"), 9, false);
        const QDate entrada = m_notas->FieldByName(QStringLiteral("DT_ENTRADA")).AsDate();
        s.Coluna(entrada.isValid() ? entrada.toString(QStringLiteral("dd/MM/yyyy")) : QString(), 17, false);
        s.Coluna(texto("CODFORNEC"), 29, false);
        s.Coluna(QStringLiteral(" - ") + *nome, 35, true);
        TQuery& itens = consultas.ItensAnalitico(rgOrdem->ItemIndex(), texto("CODEMPRESA").trimmed(),
                                                 texto("NUMERONF").trimmed(), texto("CODFORNEC").trimmed());
        double qtde = 0, total = 0;
        for (itens.First(); !itens.Eof(); itens.Next()) {
            const auto i = [&itens](const char* c) -> TField& { return itens.FieldByName(QLatin1String(c)); };
            const double q = i("QUANTIDADE").AsFloat(), preco = i("PRECONF").AsFloat();
            const double desconto = (i("DESCPERC").AsFloat() * 0.01 * preco + i("DESCVLR").AsFloat()) * q;
            const double liquido = i("VLRTOTAL").AsFloat() - desconto;
            s.Coluna(i("CODPROD").AsString(), 0, false);
            if (RefProd->isChecked() || RefFabr->isChecked()) {
                s.Coluna(RefProd->isChecked() ? i("REFERENCIA").AsString() : i("REFFABRICANTE").AsString(), 7, false);
                s.Coluna(i("DESCRICAO").AsString().left(30), 27, false);
            } else {
                s.Coluna(i("DESCRICAO").AsString(), 7, false);
            }
            s.Coluna(TConsultasNFEntC::FTextoGrade(i("GRADE").AsString().trimmed(), i("CODGRADE").AsString()), 60, false);
            s.Coluna(fmt(vfmt, i("VENDIDO").AsFloat()), 92, false);
            s.Coluna(fmt(vfmt, preco), 104, false);
            s.Coluna(fmt(qfmt, q), 116, false);
            s.Coluna(fmt(vfmt, i("ALIQIPI").AsFloat()), 125, false);
            s.Coluna(fmt(vfmt, liquido), 142, true);
            qtde += q;
            total += liquido;
        }
        s.Coluna(QStringLiteral("------------------------------------------------------"), 100, true);
        s.Coluna(QStringLiteral("TOTAL ITENS.:"), 100, false);
        s.Coluna(fmt(qfmt, qtde), 116, false);
        s.Coluna(fmt(vfmt, total), 142, true);
        const double subst = valor("ICMSUBSTIT"), encargos = valor("ENCARGOS"), encNaoTrib = valor("ENCNAOTRIBUT"),
                     ipi = valor("TOTALIPI"), frete = valor("FRETENF");
        const double descontoNf = total * valor("DESCPERC") * 0.01 + valor("DESCVLRNF");
        bool algum = false;
        const auto total1 = [&](const char* rotulo, double v) {
            if (v <= 0)
                return;
            algum = true;
            s.Coluna(QString::fromUtf8(rotulo), 100, false);
            s.Coluna(fmt(vfmt, v), 142, true);
        };
        total1("TOTAL ICMS SUBST.:", subst);
        total1("TOTAL ENCARGOS.:", encargos);
        total1("TOTAL ENCARGOS N. TRIB.:", encNaoTrib);
        total1("TOTAL IPI.:", ipi);
        total1("TOTAL FRETE.:", frete);
        total1("TOTAL DESCONTO.:", descontoNf);
        if (algum) {
            s.Coluna(QStringLiteral("------------"), 142, true);
            s.Coluna(QStringLiteral("TOTAL NF.:"), 100, false);
            s.Coluna(fmt(vfmt, total + subst + encargos + encNaoTrib + ipi + frete - descontoNf), 142, true);
        }
        s.Coluna(QString(), 0, true);
        geral.qtde += qtde;
        geral.valor += total;
        geral.subst += subst;
        geral.ipi += ipi;
        geral.encargos += encargos;
        geral.encNaoTrib += encNaoTrib;
        geral.frete += frete;
        geral.desconto += descontoNf;
    }
    s.Coluna(QString(PageWidth, QLatin1Char('-')), 0, true);
    s.Coluna(QStringLiteral("TOTAL GERAL.:"), 0, false);
    // The grand quantity under the quantity decimals, as the invoice lines.
    s.Coluna(fmt(qfmt, geral.qtde), 116, false);
    s.Coluna(fmt(vfmt, geral.valor + geral.subst + geral.ipi + geral.encargos + geral.encNaoTrib + geral.frete -
                           geral.desconto),
             142, true);
    s.NovaPagina();
    FinalizaSaida();
}

QString TFFiltroNFEntC::FValorParcela(const QString& codEmpresa, const QString& codFornec, const QString& numeroNF,
                                      const QString& letra, QString& vencimento)
{
    vencimento.clear();
    const TParcelaNotaEntrada parcela =
        TConsultasNFEntC(Conexao()).FParcela(codEmpresa, codFornec, numeroNF + QLatin1Char('-') + letra);
    if (!parcela.Encontrada)
        return QString();
    vencimento = parcela.Vencimento.isValid() ? parcela.Vencimento.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    return TPrintFast::FFormataNumero(QStringLiteral("###,##0.00"), parcela.Valor).trimmed();
}

void TFFiltroNFEntC::PImprimeSintetico()
{
    struct TColuna {
        QString tabela, campo, descricao, mascara, totalCol;
        int tamanho = 0, inicio = 0;
        double total = 0;
    };
    QVector<TColuna> colunas;
    QString cabecalho;
    bool temTotais = false;
    for (int r = 0; r < GridAux->rowCount(); ++r) {
        TColuna c;
        c.tabela = Celula(GridAux, r, 0).trimmed();
        c.campo = Celula(GridAux, r, 1).trimmed();
        c.totalCol = Celula(GridAux, r, 6).trimmed();
        c.mascara = Celula(GridAux, r, 8).trimmed();
        c.descricao = Celula(GridAux, r, 9);
        c.tamanho = Celula(GridAux, r, 10).toInt();
        if (c.tabela.isEmpty() && c.campo.isEmpty() && c.descricao.isEmpty())
            continue;
        c.inicio = int(cabecalho.size());
        cabecalho += c.descricao;
        const QString campo = c.campo.toUpper();
        static const QRegularExpression parcela(QStringLiteral("^PARCELA([1-9]|1[0-2])$"));
        if (parcela.match(campo).hasMatch())
            cabecalho += QStringLiteral("/Vencimento");
        const int l = int(c.descricao.size());
        cabecalho += QString(c.tamanho < l + 4 ? 2 : c.tamanho - l + 3, QLatin1Char(' '));
        if (c.totalCol == QLatin1String("S"))
            temTotais = true;
        colunas << c;
    }
    PageWidth = int(cabecalho.size());
    Title1 = QStringLiteral("Relatório de NF de Entrada (Sintético)");
    Title2.clear();
    Title3.clear();
    Right2 = QStringLiteral("Data de Emissão ") + EmissaoIni->text() + QStringLiteral(" a ") + EmissaoFim->text();
    Right3 = QStringLiteral("Data de Entrada ") + EntradaIni->text() + QStringLiteral(" a ") + EntradaFim->text();
    ColHeader1 = cabecalho + QStringLiteral(",000");
    ColHeader2.clear();
    TSaidaRelatorio& s = IniciaSaida();

    static const QString letras = QStringLiteral("ABCDEFGHIJLM");
    TConsultasNFEntC consultas(Conexao());
    QHash<QString, QStringList> prazos;
    for (m_notas->First(); !m_notas->Eof(); m_notas->Next()) {
        if (DevePararLinha())
            return;
        const auto nota = [this](const char* c) { return m_notas->FieldByName(QLatin1String(c)).AsString().trimmed(); };
        TQueryBdeDbExpress& fornece = consultas.Fornecedor(nota("CODFORNEC"));
        QString linha;
        for (TColuna& c : colunas) {
            const QString tabela = c.tabela.toUpper();
            const QString campo = c.campo.left(15).toUpper();
            if (campo.isEmpty())
                continue;
            TQueryBdeDbExpress* fonte = nullptr;
            if (tabela == QLatin1String("NFENTRC")) {
                fonte = m_notas.get();
            } else if (tabela == QLatin1String("FORNECE")) {
                fonte = &fornece;
            } else if (tabela == QLatin1String("TRANSPT")) {
                fonte = &consultas.Transportadora(nota("CODTRANSPT"));
            } else if (tabela == QLatin1String("CONDPAG")) {
                fonte = &consultas.CondicaoPagamento(nota("CODPRAZO"));
            } else if (tabela == QLatin1String("FILIAIS")) {
                fonte = &consultas.Filial(nota("CODEMPRESA"));
            }
            QString valor, vencimento;
            static const QRegularExpression parcela(QStringLiteral("^PARCELA([1-9]|1[0-2])$"));
            const auto m = parcela.match(campo);
            if (m.hasMatch()) {
                const int n = m.captured(1).toInt();
                // The term's twelve day counts, read once per term.
                auto it = prazos.constFind(nota("CODPRAZO"));
                if (it == prazos.constEnd())
                    it = prazos.insert(nota("CODPRAZO"), consultas.FDiasPrazo(nota("CODPRAZO")));
                const QString dias = it->value(n - 1);
                if (dias != QLatin1String("0"))
                    valor = FValorParcela(nota("CODEMPRESA"), nota("CODFORNEC"), nota("NUMERONF"), letras.at(n - 1),
                                          vencimento);
            } else {
                TField* f = (fonte && !fonte->IsEmpty()) ? fonte->DataSet()->FindField(campo) : nullptr;
                if (!f) {
                    MsgInformacao(QStringLiteral("Campo \"") + campo +
                                  QStringLiteral("\" inválido para a configuração do Relatório.Entre em contato com o "
                                                 "Suporte KIV Informática."));
                    continue;
                }
                switch (f->DataType()) {
                case TFieldType::String:
                case TFieldType::Memo:
                    valor = f->AsString();
                    break;
                case TFieldType::Float:
                case TFieldType::Integer:
                case TFieldType::LargeInt:
                    valor = f->IsNull() ? QString() : QString::number(f->AsFloat(), 'g', 15);
                    break;
                case TFieldType::Date:
                case TFieldType::DateTime:
                    valor = f->IsNull() ? QString() : f->AsDate().toString(QStringLiteral("dd/MM/yyyy"));
                    break;
                default:
                    break;
                }
            }
            if (c.totalCol == QLatin1String("S")) {
                // A value that is not a plain number (empty, or an amount
                // already formatted) still counts, as 0 when empty.
                const double numero = NumeroDaColuna(valor);
                PoeNaColuna(linha, c.inicio, TPrintFast::FFormataNumero(c.mascara, numero));
                c.total += numero;
            } else {
                PoeNaColuna(linha, c.inicio, valor.left(25));
                if (!vencimento.isEmpty() && !valor.isEmpty())
                    PoeNaColuna(linha, c.inicio + 11, vencimento);
            }
        }
        s.Coluna(linha, 0, true);
    }
    if (temTotais) {
        s.Coluna(QString(PageWidth, QLatin1Char('-')), 0, true);
        QString linha = QStringLiteral("Totalizacao.: ");
        // Only the totalled columns: a zero under the others would only
        // cover the label.
        for (const TColuna& c : colunas)
            if (c.totalCol == QLatin1String("S"))
                PoeNaColuna(linha, c.inicio, TPrintFast::FFormataNumero(c.mascara, c.total));
        s.Coluna(linha, 0, true);
    }
    s.NovaPagina();
    FinalizaSaida();
}

void RegistraFiltroNFEntC(FormRegistry& registro)
{
    registro.Registra(QStringLiteral("TFFiltroNFEntC"), [](QWidget* pai) { return new TFFiltroNFEntC(pai); });
}
