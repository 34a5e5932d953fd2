#include "fuel/shifts/CdParaPosto.h"

#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/DataSet.h"
#include "core/db/DataSetModel.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"
#include "core/ui/Componentes.h"
#include "core/ui/AbreTela.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/GrupoRadio.h"
#include "core/FuncoesNumero.h"
#include "core/pesquisa/Pesquisas.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSerialPortInfo>
#include <QTabWidget>
#include <QTableWidget>
#include <QTime>
#include <QVBoxLayout>

QPointer<TFCdParaPosto> FCdParaPosto;

// ---------------------------------------------------------------- screen

struct TCaixaDef {
    const char* coluna;
    const char* texto;
};

namespace {

// "S" or empty.
const TCaixaDef kGeral[] = {
    {"SANENCERRANTE", "Sangria no Encerrante"},
    {"PERMITEDIFENC", "Permite Diferença no Encerrante"},
    {"GERAESTOQUEMEDFIS", "Gerar Estoque na Medição Física"},
    {"LERVENDASENC", "Ler Vendas/Serviços nos Encerrantes"},
    {"FAZUMAMEDFIS", "Permite Somente uma Medição Física"},
    {"PESQUISATAB", "Usa Tabela na Medição Física"},
    {"ENCFINALMENOR", "Permite Encerrante Final menor que o valor total"},
    {"GERAPEDDIFENC", "Gera Pedido Avulso na Diferença do Encerrante"},
    {"BLOQCAIXADIA", "Bloqueia a Abertura de Caixa Existente no Dia"},
    {"USUAADMINENC", "Pemitir Somente o Usuário ADMIM Alterar o Encerrante"},
    {"IMPREDESCBICO", "Imprime Descrição do Bico no Cupom"},
};
// Not shown: saved as read.
const TCaixaDef kOcultas[] = {
    {"CAIXAUNICOBOMBAS", "Caixa Único Bombas/Serviços"},
    {"CHECAVIRADABOMBA", "Checar Viradas das Bombas"},
    {"BAIXAESTOQUEAFERICAO", "Baixar Estoque da Aferição"},
};
const TCaixaDef kEcf[] = {
    {"ENCRAPIDOPDV", "Encerramento Rápido do ECF"},
    {"DESCCOMBUSTPDV", "Desabilita Desconto de Combustíveis no ECF"},
    {"VERIFICALIMITECHEQUES", "Verifica Limite de Cheques Pré-Datados"},
    {"PEDEVENDEDORPDV", "Pede Vendedor ao Iniciar Venda"},
    {"ORDEMBICOSALAESPERA", "Ordena sala de espera pelo Bico"},
};
// "S" or "N".
const TCaixaDef kSimNao[] = {
    {"SENHAREDUCAOZVENDAABERTA",
     "Bloquear \"Emissão de Redução Z\" enquanto existir venda sem cupom emitido. (Concentrador)"},
    {"GRAVADATAIMP", "Gravar data impressora na virada de turno"},
    {"EXCLUIRABASTECIMENTO", "Permite excluir abastecimentos da sala de espera"},
    {"PEDESENHACANCELCUPOM", "Pede senha ao cancelar um cupom fiscal"},
    {"EMITENFECF", "Emite Nota ao Finalizar o ECF (TrelvoECF)"},
};
const char* const kItensEncerrante[] = {"Pagto Dinheiro", "Pagto Convênio", "Pagto Cheque", "Pagto Cheque Pré-Datado",
                                        "Pagto Receber", "Pagto Tickets", "Pagto Cartão TEF", "Sangria", "Suprimento",
                                        "Encerrante Final", "Aferição", "Pagto Carta Frete", "Pagto CTF", "Cheque Troco",
                                        "Pagto Crédito"};
struct TContaDef {
    const char* rotulo;
    const char* encerrante;
    const char* servico;
};
const TContaDef kContas[] = {
    {"Dinheiro:", "CTACXENCDINHEIRO", "CTACXSERDINHEIRO"},   {"Cheque:", "CTACXENCCHEQUE", "CTACXSERCHEQUE"},
    {"Pré-datado:", "CTACXENCCHEQUEPRE", "CTACXSERCHEQUEPRE"}, {"Cartão:", "CTACXENCCARTAO", "CTACXSERCARTAO"},
    {"Convênio:", "CTACXENCCONVENIO", "CTACXSERCONVENIO"},   {"Ticket:", "CTACXENCTIQUETES", "CTACXSERTIQUETES"},
    {"Receber:", "CTACXENCRECEBER", "CTACXSERRECEBER"},      {"Carta Frete:", "CTACXENCCARTAFRETE", "CTACXSERCARTAFRETE"},
    {"CTF:", "CTACXENCCTF", nullptr},                         {"Crédito:", "CTACXENCCREDITO", "CTACXSERCREDITO"},
};
struct TNumeroDef {
    const char* coluna;
    const char* rotulo;
    int casas;
};
const TNumeroDef kNumeros[] = {
    {"NUMCASASDECENC", "Casas Decimais na Litragem do Encerrante:", 0},
    {"LIMITEQTDCHEQUES", "Quantidade:", 0},
    {"LIMITEVLRCHEQUES", "Valor:", 2},
    {"QTDEVALEBRINDE", "Vale-Brinde, Superior a (litros)", 0},
    {"PERCMAXDESCVENDA", "Percentual máximo de desconto (%)", 2},
};
struct TRadioDef {
    const char* coluna;
    const char* titulo;
    QStringList itens;
};

QButtonGroup* Radios(QWidget* pai, QLayout* layout, const QString& nome, const QString& titulo, const QStringList& itens)
{
    QButtonGroup* grupo = nullptr;
    layout->addWidget(CriaGrupoRadio(nome, titulo, itens, pai, grupo));
    return grupo;
}

void Escolhe(QButtonGroup* g, int id)
{
    if (QAbstractButton* b = g->button(id))
        b->setChecked(true);
}

} // namespace

TFCdParaPosto::TFCdParaPosto(QWidget* pai) : TFrmChildBasico(pai)
{
    setObjectName(QStringLiteral("FCdParaPosto"));
    setWindowTitle(QStringLiteral("Parâmetros"));
    m_conexao = FLocalizaConexao(QStringLiteral("ZeZidivud"));
    Estacao = NomeComputador().left(15);

    auto* principal = new QVBoxLayout(this);
    Paginas = new QTabWidget(this);
    Paginas->setObjectName(QStringLiteral("PageControl1"));
    principal->addWidget(Paginas);
    QBoxLayout* lg = nullptr;
    QWidget* geral = CriaPaginaGeral(lg);
    CriaPaginaEncerrantes();
    CriaPaginaConcentrador();
    CriaPaginaEcf(geral, lg);
    CriaBotoes(principal);

    Carrega();
    FCdParaPosto = this;
}

QCheckBox* TFCdParaPosto::CriaCaixa(QWidget* pai, QLayout* l, const TCaixaDef& d)
{
    auto* c = new QCheckBox(QString::fromUtf8(d.texto), pai);
    c->setObjectName(QStringLiteral("Ck") + QString::fromLatin1(d.coluna));
    l->addWidget(c);
    m_caixas.insert(QString::fromLatin1(d.coluna), c);
    return c;
}

// The registers behind the lists, offered only where this program has them.
QPushButton* TFCdParaPosto::CriaBotaoCadastro(QWidget* pai, QBoxLayout* l, const char* nome, const QString& texto,
                                              const char* classe)
{
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    const QString c = QString::fromLatin1(classe);
    b->setVisible(RegistroTelas() && RegistroTelas()->Existe(c));
    connect(b, &QPushButton::clicked, this, [c] { AbreTela(c); });
    l->addWidget(b);
    return b;
}

QWidget* TFCdParaPosto::CriaPaginaGeral(QBoxLayout*& lg)
{
    // "&Geral"
    auto* geral = new QWidget;
    lg = new QVBoxLayout(geral);
    auto* causa = new QHBoxLayout;
    causa->addWidget(new QLabel(QStringLiteral("Causa do Inventário Padrão  na Medição Física "), geral));
    m_causa = new TCodigoDescricao(geral);
    m_causa->DigitosCodigo = 3;
    CodCausa = m_causa->Codigo();
    CodCausa->setObjectName(QStringLiteral("CodCausa"));
    CodCausa->setMaxLength(3);
    MostraCausa = m_causa->Lista();
    MostraCausa->setObjectName(QStringLiteral("MostraCausa"));
    causa->addWidget(m_causa, 1);
    CriaBotaoCadastro(geral, causa, "BtIncluiCausa", QStringLiteral("..."), "TFCdCausa")
        ->setToolTip(QStringLiteral("Inclui Causas de Invetario"));
    lg->addLayout(causa);
    for (const TCaixaDef& d : kGeral)
        CriaCaixa(geral, lg, d);
    for (const TCaixaDef& d : kOcultas)
        CriaCaixa(geral, lg, d)->hide();
    CriaCaixa(geral, lg, kSimNao[0]);
    m_simNao << QString::fromLatin1(kSimNao[0].coluna);
    lg->addWidget(new QLabel(QStringLiteral("Liberar para os demais usuários"), geral));
    ListaEncerrante = new QListWidget(geral);
    ListaEncerrante->setObjectName(QStringLiteral("ListaEncerrante"));
    for (const char* item : kItensEncerrante) {
        auto* i = new QListWidgetItem(QString::fromUtf8(item), ListaEncerrante);
        i->setFlags(i->flags() | Qt::ItemIsUserCheckable);
        i->setCheckState(Qt::Unchecked);
    }
    lg->addWidget(ListaEncerrante);
    connect(Caixa(QStringLiteral("USUAADMINENC")), &QCheckBox::toggled, ListaEncerrante, &QWidget::setEnabled);
    m_supEnc = Radios(geral, lg, QStringLiteral("SupEncerrante"), QStringLiteral("Suprimento no Encerrante"),
                      {QStringLiteral("&Sim"), QStringLiteral("&Não"), QStringLiteral("&Informa")});
    Paginas->addTab(geral, QStringLiteral("&Geral"));

    return geral;
}

void TFCdParaPosto::CriaConta(QWidget* enc, QGridLayout* le, int linha, const char* coluna, int col,
                              const QList<QPair<QString, QString>>& contas)
{
    auto* par = new QWidget(enc);
    auto* lp = new QHBoxLayout(par);
    lp->setContentsMargins(0, 0, 0, 0);
    auto* e = new QLineEdit(par);
    const QString c = QString::fromLatin1(coluna);
    e->setObjectName(c);
    e->setInputMask(QStringLiteral("99.99.999;_"));
    auto* lista = new QComboBox(par);
    lista->setObjectName(QStringLiteral("Mostra") + c);
    lista->addItem(QString(), QString());
    for (const auto& [codigo, descricao] : std::as_const(contas))
        lista->addItem(descricao + QStringLiteral(" - ") + codigo, codigo);
    lp->addWidget(e, 1);
    lp->addWidget(lista, 2);
    le->addWidget(par, linha, col);
    m_contas.insert(c, e);
    m_listasContas.insert(c, lista);
    // Typing a code selects it in the list; picking in the list fills the code.
    connect(e, &QLineEdit::textChanged, lista, [this, e, lista] {
        const int i = lista->findData(ContaDigitada(e));
        lista->setCurrentIndex(i > 0 ? i : 0);
    });
    connect(lista, qOverload<int>(&QComboBox::activated), e, [e, lista](int i) {
        e->setText(lista->itemData(i).toString());
    });
}

void TFCdParaPosto::CriaPaginaEncerrantes()
{
    // "&Encerrantes": the cash account of each payment form, fuel and services.
    auto* enc = new QWidget;
    auto* le = new QGridLayout(enc);
    le->addWidget(new QLabel(QStringLiteral("  Encerrantes  "), enc), 0, 1);
    le->addWidget(new QLabel(QStringLiteral("  Serviços  "), enc), 0, 2);
    int linha = 1;
    // The accounts by description, each with its code.
    const QList<QPair<QString, QString>> contas = TParametrosPosto(m_conexao).ContasCaixa();
    for (const TContaDef& d : kContas) {
        le->addWidget(new QLabel(QString::fromUtf8(d.rotulo), enc), linha, 0);
        CriaConta(enc, le, linha, d.encerrante, 1, contas);
        if (d.servico)
            CriaConta(enc, le, linha, d.servico, 2, contas);
        ++linha;
    }
    auto* cadastroConta = new QHBoxLayout;
    CriaBotaoCadastro(enc, cadastroConta, "BtCadastraConta", QStringLiteral("Cadastrar Conta Caixa"), "TCadPContas");
    le->addLayout(cadastroConta, linha, 0, 1, 3);
    Paginas->addTab(enc, QStringLiteral("&Encerrantes"));

}

void TFCdParaPosto::CriaPaginaConcentrador()
{
    // "&Concentrador"
    auto* conc = new QWidget;
    auto* lc = new QVBoxLayout(conc);
    auto* porta = new QHBoxLayout;
    porta->addWidget(new QLabel(QStringLiteral("Porta:"), conc));
    MostraSerial = new QComboBox(conc);
    MostraSerial->setObjectName(QStringLiteral("MostraSerial"));
    MostraSerial->setEditable(true);
    porta->addWidget(MostraSerial);
    lc->addLayout(porta);
    m_radios.insert(QStringLiteral("TIPOCONC"), Radios(conc, lc, QStringLiteral("TipoConc"), QStringLiteral("Modelo : "),
                                                      {QStringLiteral("IMS01 E CBC01"), QStringLiteral("CBC03 E CBC04")}));
    CriaCaixa(conc, lc, {"ACERTADATACONC", "&Acertar Data / Hora do Concentrador"});
    // Prices are shown only: they change in the pump register.
    GridPrecos = new QTableWidget(0, 4, conc);
    GridPrecos->setObjectName(QStringLiteral("GridAlteraPreco"));
    GridPrecos->setHorizontalHeaderLabels(
        {QStringLiteral("Bico"), QStringLiteral("Descrição"), QStringLiteral("Concentrador"), QStringLiteral("Preço")});
    GridPrecos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lc->addWidget(GridPrecos);
    Paginas->addTab(conc, QStringLiteral("&Concentrador"));

}

// The decimals of the readings go on the general page.
void TFCdParaPosto::CriaPaginaEcf(QWidget* geral, QBoxLayout* lg)
{
    // "EC&F": built but never shown, so that its values go back as they were.
    auto* ecf = new QWidget(this);
    ecf->setObjectName(QStringLiteral("TabECF"));
    ecf->hide();
    auto* lf = new QVBoxLayout(ecf);
    for (const TCaixaDef& d : kEcf)
        CriaCaixa(ecf, lf, d);
    for (int i = 1; i < int(std::size(kSimNao)); ++i) {
        CriaCaixa(ecf, lf, kSimNao[i]);
        m_simNao << QString::fromLatin1(kSimNao[i].coluna);
    }
    m_concentrador = new QCheckBox(QStringLiteral("Vendas de Combustíveis com Concentrador"), ecf);
    m_concentrador->setObjectName(QStringLiteral("VendasComConcentrador"));
    lf->addWidget(m_concentrador);
    for (const TNumeroDef& d : kNumeros) {
        const QString coluna = QString::fromLatin1(d.coluna);
        QWidget* pagina = coluna == QLatin1String("NUMCASASDECENC") ? geral : ecf;
        auto* linhaNumero = new QHBoxLayout;
        auto* rotulo = new QLabel(QString::fromUtf8(d.rotulo), pagina);
        auto* n = new TEditNumerico(pagina, d.casas);
        n->setObjectName(coluna);
        linhaNumero->addWidget(rotulo);
        linhaNumero->addWidget(n);
        (pagina == geral ? lg : static_cast<QBoxLayout*>(lf))->addLayout(linhaNumero);
        m_numeros.insert(coluna, n);
        if (coluna.startsWith(QLatin1String("LIMITE")))
            m_limiteCheques << rotulo << n;
    }
    // The cheque limits count only while they are checked.
    auto limites = [this](bool marcado) {
        for (QWidget* w : std::as_const(m_limiteCheques))
            w->setEnabled(marcado);
    };
    connect(Caixa(QStringLiteral("VERIFICALIMITECHEQUES")), &QCheckBox::toggled, this, limites);
    m_radios.insert(QStringLiteral("TIPOARREDONDAMENTO"),
                    Radios(ecf, lf, QStringLiteral("TipoArredondamento"), QStringLiteral("  Tipo Arredondamento do Vlr. Pagar   "),
                           {QStringLiteral("Automático"), QStringLiteral("Arredonda"), QStringLiteral("Trunca")}));
    m_radios.insert(QStringLiteral("IMPCUPOMVINCULADO"),
                    Radios(ecf, lf, QStringLiteral("ImpCupomVinculado"),
                           QStringLiteral("   Impressão de cupom não fiscal vinculado   "),
                           {QStringLiteral("Ignorar"), QStringLiteral("Imprimir"), QStringLiteral("Perguntar")}));
    m_limiteCliente = Radios(ecf, lf, QStringLiteral("ChecaLimiteCliente"), QStringLiteral("   Limite de crédito do cliente   "),
                             {QStringLiteral("Não conferir"), QStringLiteral("Pedir senha"), QStringLiteral("Proibir")});
    lf->addWidget(new QLabel(QStringLiteral("Associar o código \"99999999\" ao código - Uso no PDV local"), ecf));
    EdAssociaCodigo = new QLineEdit(ecf);
    EdAssociaCodigo->setObjectName(QStringLiteral("EdAssociaCodigo"));
    EdAssociaCodigo->setMaxLength(8);
    lf->addWidget(EdAssociaCodigo);
    lf->addWidget(new QLabel(QStringLiteral("Cliente para Consumo Próprio "), ecf));
    CodCliente = new QLineEdit(ecf);
    CodCliente->setObjectName(QStringLiteral("CodCliente"));
    CodCliente->setMaxLength(8);
    lf->addWidget(CodCliente);
    MostraCliente = new QLabel(ecf);
    MostraCliente->setObjectName(QStringLiteral("MostraCliente"));
    lf->addWidget(MostraCliente);
    lf->addWidget(new QLabel(QStringLiteral("Quando um abastecimento for realizado para esse cliente, não será gerado "
                                            "movimentação financeira."), ecf));
    connect(CodCliente, &QLineEdit::textEdited, MostraCliente, [this](const QString& t) {
        if (t.trimmed().isEmpty())
            MostraCliente->clear();
    });

}

void TFCdParaPosto::CriaBotoes(QBoxLayout* principal)
{
    auto* botoes = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("Ok"), this);
    ok->setObjectName(QStringLiteral("BtOk"));
    ok->setToolTip(QStringLiteral("Salvar as Configurações"));
    ok->setAutoDefault(false);
    auto* sair = new QPushButton(QStringLiteral("&Sair"), this);
    sair->setObjectName(QStringLiteral("BtSair"));
    sair->setAutoDefault(false);
    botoes->addWidget(ok);
    botoes->addWidget(sair);
    principal->addLayout(botoes);
    connect(ok, &QPushButton::clicked, this, [this] { BtOkClick(); });
    connect(sair, &QPushButton::clicked, this, [this] { close(); });

}

void TFCdParaPosto::Carrega()
{
    const TParametrosPosto parametros(m_conexao);
    TQueryBdeDbExpress q(m_conexao);
    parametros.AbreParametros(q);
    auto s = [&](const QString& c) { return q.IsEmpty() ? QString() : q.FieldByName(c).AsString().trimmed(); };
    for (auto i = m_caixas.cbegin(); i != m_caixas.cend(); ++i)
        i.value()->setChecked(s(i.key()) == QLatin1String("S"));
    for (auto i = m_contas.cbegin(); i != m_contas.cend(); ++i)
        i.value()->setText(s(i.key()));
    for (auto i = m_numeros.cbegin(); i != m_numeros.cend(); ++i)
        i.value()->SetValor(q.IsEmpty() ? 0 : q.FieldByName(i.key()).AsFloat());
    for (auto i = m_radios.cbegin(); i != m_radios.cend(); ++i)
        Escolhe(i.value(), q.IsEmpty() ? 0 : q.FieldByName(i.key()).AsInteger());
    if (TQueryBdeDbExpress c(m_conexao); parametros.AbreCausas(c))
        m_causa->Carrega(*c.DataSet(), QStringLiteral("CODCAUSA"), QStringLiteral("DESCRICAO"));
    m_causa->SetCodigo(s(QStringLiteral("CODCAUSAINVENTA")));
    for (QWidget* w : std::as_const(m_limiteCheques))
        w->setEnabled(Caixa(QStringLiteral("VERIFICALIMITECHEQUES"))->isChecked());
    Escolhe(m_supEnc, FIndiceSupEncerrante(s(QStringLiteral("SUPENCERRANTE"))));
    const QString lista = s(QStringLiteral("LISTAENCERRANTE"));
    for (int i = 0; i < ListaEncerrante->count(); ++i)
        ListaEncerrante->item(i)->setCheckState(FItemLiberado(lista, i) ? Qt::Checked : Qt::Unchecked);
    ListaEncerrante->setEnabled(Caixa(QStringLiteral("USUAADMINENC"))->isChecked());
    m_listada = FEstacaoNaLista(s(QStringLiteral("VENDASCOMCONCENTRADOR")), Estacao);
    m_concentrador->setChecked(m_listada);
    Paginas->setTabVisible(2, m_listada);
    Caixa(QStringLiteral("ACERTADATACONC"))->setChecked(m_listada && s(QStringLiteral("ACERTADATACONC")) == QLatin1String("S"));
    EdAssociaCodigo->setText(FValorDaEstacao(s(QStringLiteral("CODCLIENTEPORESTACAO")), Estacao));
    CodCliente->setText(s(QStringLiteral("CLIENTECONSUMOPROPRIO")));
    MostraCliente->setText(FNomeCliente(CodCliente->text().trimmed()));
    // The stored port and the ports this machine has.
    MostraSerial->addItem(QString());
    const QString portaGuardada = s(QStringLiteral("PORTACONC"));
    if (!portaGuardada.isEmpty())
        MostraSerial->addItem(portaGuardada);
    for (const QSerialPortInfo& p : QSerialPortInfo::availablePorts())
        if (MostraSerial->findText(p.portName()) < 0)
            MostraSerial->addItem(p.portName());
    MostraSerial->setCurrentText(portaGuardada);
    Escolhe(m_limiteCliente, FIndiceLimiteCliente(parametros.ChecaLimiteCliente()));
    // Prices of every branch's nozzles.
    for (const QStringList& linha : parametros.LinhasBicos(LoginContext().MascaraPreco)) {
        const int r = GridPrecos->rowCount();
        GridPrecos->insertRow(r);
        for (int c = 0; c < linha.size(); ++c)
            GridPrecos->setItem(r, c, new QTableWidgetItem(linha.at(c)));
    }
}

QString TFCdParaPosto::ContaDigitada(QLineEdit* e) const
{
    QString t = e->text();
    t.remove(QLatin1Char('.'));
    t.remove(QLatin1Char('_'));
    return t.trimmed();
}

bool TFCdParaPosto::CtxEditExit2(QLineEdit* conta)
{
    const QString codigo = ContaDigitada(conta);
    if (codigo.isEmpty())
        return true;
    QString msg;
    if (!TParametrosPosto(m_conexao).ContaCaixaExiste(codigo))
        msg = QStringLiteral("Conta Caixa não cadastrada ou inválida!");
    else if (codigo.size() <= 6)
        msg = QStringLiteral("Conta Caixa deve ser analítica !");
    if (msg.isEmpty())
        return true;
    MsgAviso(msg);
    Paginas->setCurrentIndex(1);
    conta->clear();
    conta->setCursorPosition(0);
    conta->setFocus();
    return false;
}

bool TFCdParaPosto::CodCausaExit2()
{
    const QString codigo = CodCausa->text().trimmed();
    if (codigo.isEmpty())
        return true;
    CodCausa->setText(ZeroEsquerda(codigo, 3));
    if (TParametrosPosto(m_conexao).CausaExiste(CodCausa->text())) {
        m_causa->SetCodigo(CodCausa->text());
        if (auto* ok = findChild<QPushButton*>(QStringLiteral("BtOk")); ok && focusWidget() == CodCausa)
            ok->setFocus();
        return true;
    }
    MsgAviso(QStringLiteral("Código da Causa inválida !"));
    Paginas->setCurrentIndex(0);
    CodCausa->clear();
    CodCausa->setFocus();
    return false;
}

QWidget* TFCdParaPosto::Numero(const QString& coluna) const { return m_numeros.value(coluna); }

QString TFCdParaPosto::FNomeCliente(const QString& codigo) const
{
    if (codigo.isEmpty())
        return QString();
    return TParametrosPosto(m_conexao).NomeCliente(codigo);
}

bool TFCdParaPosto::PLocalizaClienteConsumo()
{
    QString codigo = CodCliente->text().trimmed();
    if (codigo.isEmpty()) {
        // Blank: the customer search.
        ResultadoPesqCliente().Limpa();
        auto* pesquisa = new TFPesqCliente(this);
        pesquisa->setAttribute(Qt::WA_DeleteOnClose);
        ExecutaDialogo(pesquisa);
        CodCliente->setText(ResultadoPesqCliente().Codigo);
        MostraCliente->setText(ResultadoPesqCliente().Descricao);
        ResultadoPesqCliente().Limpa();
        return true;
    }
    codigo = ZeroEsquerda(codigo, 8);
    CodCliente->setText(codigo);
    if (!TParametrosPosto(m_conexao).ClienteExiste(codigo)) {
        MsgInformacao(QStringLiteral("Cliente não cadastrado !"));
        CodCliente->clear();
        MostraCliente->clear();
        CodCliente->setFocus();
        return false;
    }
    MostraCliente->setText(FNomeCliente(codigo));
    return true;
}

bool TFCdParaPosto::EdAssociaCodigoExit()
{
    const QString codigo = EdAssociaCodigo->text().trimmed();
    if (codigo.isEmpty())
        return true;
    if (!FValidaInteiro(codigo)) {
        MsgInformacao(QStringLiteral("Código Inválido !"));
        EdAssociaCodigo->setFocus();
        return false;
    }
    EdAssociaCodigo->setText(ZeroEsquerda(codigo, 8));
    return true;
}

void TFCdParaPosto::BtOkClick()
{
    // The checks of the fields again, in their order: a value left with the
    // mouse is checked too.
    if (!CodCausaExit2())
        return;
    for (const TContaDef& d : kContas) {
        if (!CtxEditExit2(Conta(QString::fromLatin1(d.encerrante))))
            return;
    }
    for (const TContaDef& d : kContas)
        if (d.servico && !CtxEditExit2(Conta(QString::fromLatin1(d.servico))))
            return;
    if (!EdAssociaCodigoExit() || (!CodCliente->text().trimmed().isEmpty() && !PLocalizaClienteConsumo()))
        return;

    QVariantMap valores;
    for (auto i = m_caixas.cbegin(); i != m_caixas.cend(); ++i) {
        if (i.key() == QLatin1String("ACERTADATACONC") && !m_listada)
            continue; // another workstation's setting
        const bool marcada = i.value()->isChecked();
        valores.insert(i.key(), m_simNao.contains(i.key()) ? QString(marcada ? QStringLiteral("S") : QStringLiteral("N"))
                                                           : QString(marcada ? QStringLiteral("S") : QString()));
    }
    for (auto i = m_contas.cbegin(); i != m_contas.cend(); ++i)
        valores.insert(i.key(), ContaDigitada(i.value()));
    for (auto i = m_numeros.cbegin(); i != m_numeros.cend(); ++i)
        valores.insert(i.key(), i.value()->Valor());
    for (auto i = m_radios.cbegin(); i != m_radios.cend(); ++i)
        valores.insert(i.key(), qMax(0, i.value()->checkedId()));
    valores.insert(QStringLiteral("CODCAUSAINVENTA"), CodCausa->text().trimmed());
    valores.insert(QStringLiteral("SUPENCERRANTE"), FCodigoSupEncerrante(m_supEnc->checkedId()));
    QList<int> liberados;
    for (int i = 0; i < ListaEncerrante->count(); ++i)
        if (Caixa(QStringLiteral("USUAADMINENC"))->isChecked() && ListaEncerrante->item(i)->checkState() == Qt::Checked)
            liberados << i;
    valores.insert(QStringLiteral("LISTAENCERRANTE"), FListaItensLiberados(liberados));
    valores.insert(QStringLiteral("PORTACONC"), MostraSerial->currentText());
    valores.insert(QStringLiteral("CLIENTECONSUMOPROPRIO"), CodCliente->text().trimmed());

    try {
        TParametrosPosto(m_conexao).Grava(valores, Estacao, m_concentrador->isChecked(), EdAssociaCodigo->text().trimmed(),
                                          FCodigoLimiteCliente(m_limiteCliente->checkedId()));
    } catch (const std::exception& e) {
        MsgErro(QString::fromUtf8(e.what()));
        return;
    }
    close();
}

bool TFCdParaPosto::TrataTecla(QKeyEvent* evento)
{
    const bool enter = evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter;
    if (enter && !FListaAberta(this)) {
        QWidget* w = focusWidget();
        // A cause found sends the focus to Ok.
        if (w == CodCausa && (!CodCausaExit2() || !CodCausa->text().trimmed().isEmpty()))
            return true;
        if (w == CodCliente && !PLocalizaClienteConsumo())
            return true;
        if (w == EdAssociaCodigo && !EdAssociaCodigoExit())
            return true;
        for (auto i = m_listasContas.cbegin(); i != m_listasContas.cend(); ++i)
            if (w == i.value() && !CtxEditExit2(Conta(i.key())))
                return true;
        for (QLineEdit* c : std::as_const(m_contas))
            if (w == c && !CtxEditExit2(c))
                return true;
    }
    return TFrmChildBasico::TrataTecla(evento);
}

void TFCdParaPosto::closeEvent(QCloseEvent* evento)
{
    const QTime t = QTime::fromString(
        TParametrosPosto(m_conexao).ToleranciaTurnoProg(),
        QStringLiteral("HH:mm:ss"));
    LoginContext().ToleranciaTurnoProg = t.isValid() ? t : QTime(0, 0);
    TFrmChildBasico::closeEvent(evento);
}
