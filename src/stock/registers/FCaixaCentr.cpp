#include "stock/registers/FCaixaCentr.h"
#include "stock/ComponentesEstoque.h"

#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/DataSetModel.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/ui/Componentes.h"
#include "core/ui/RelatorioPosto.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using estoque::Botao;
using estoque::Nomeia;

namespace {

QDate DiaDoMovimento()
{
    const QDate d = LoginContext().DataMovimentoData();
    return d.isValid() ? d : QDate::currentDate();
}

} // namespace

TFCaixaCentr::TFCaixaCentr(QWidget* pai) : TFrmChildBasico(pai)
{
    setObjectName(QStringLiteral("FCaixaCentr"));
    setWindowTitle(QStringLiteral("Caixa Centralizado"));
    Memo = Nomeia(new QPlainTextEdit(this), "Memo");
    Memo->setReadOnly(true);
    Memo->setFont(QFont(QStringLiteral("Monospace")));
    BtConfig = Botao(this, "BtConfig", QString());
    BtConfig->setToolTip(QStringLiteral("Configuração"));
    BtAtualiza = Botao(this, "BtAtualiza", QString());
    BtAtualiza->setToolTip(QStringLiteral("Atualiza"));
    BtImprime = Botao(this, "BtImprime", QString());
    BtImprime->setToolTip(QStringLiteral("Imprime"));
    BtSalvar = Botao(this, "BtSalvar", QString());
    BtSalvar->setToolTip(QStringLiteral("Salvar"));
    BtSair = Botao(this, "BtSair", QString());
    BtSair->setToolTip(QStringLiteral("Sair"));
    for (auto [b, icone] : {std::pair{BtConfig, QStyle::SP_FileDialogDetailedView}, std::pair{BtAtualiza, QStyle::SP_BrowserReload},
                            std::pair{BtImprime, QStyle::SP_FileDialogContentsView}, std::pair{BtSalvar, QStyle::SP_DialogSaveButton},
                            std::pair{BtSair, QStyle::SP_DialogCloseButton}})
        b->setIcon(style()->standardIcon(icone));
    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : {BtConfig, BtAtualiza, BtImprime, BtSalvar, BtSair})
        botoes->addWidget(b);
    botoes->addStretch();
    auto* v = new QVBoxLayout(this);
    v->addLayout(botoes);
    v->addWidget(Memo, 1);
    resize(560, 640);
    connect(BtConfig, &QPushButton::clicked, this, [this] {
        auto* d = new TFConfigCxaCentr(this);
        d->ExecutaModal();
        PMostraCxCentralizado();
    });
    connect(BtAtualiza, &QPushButton::clicked, this, [this] { PMostraCxCentralizado(); });
    connect(BtSalvar, &QPushButton::clicked, this, [this] { BtSalvarClick(); });
    connect(BtImprime, &QPushButton::clicked, this, [this] { BtImprimeClick(); });
    connect(BtSair, &QPushButton::clicked, this, &QWidget::close);
}

void TFCaixaCentr::showEvent(QShowEvent* e)
{
    TFrmChildBasico::showEvent(e);
    if (!m_mostrado) {
        m_mostrado = true;
        PMostraCxCentralizado();
    }
}

void TFCaixaCentr::PMostraCxCentralizado()
{
    const QList<QPushButton*> botoes{BtConfig, BtAtualiza, BtImprime, BtSalvar, BtSair};
    for (QPushButton* b : botoes)
        b->setEnabled(false);
    Memo->clear();
    Linhas.clear();
    try {
        Linhas = FMontaCaixaCentralizado(ConexaoPrincipal(), LoginContext().CodEmpresa, DiaDoMovimento());
    } catch (const std::exception& e) {
        MsgErro(QString::fromUtf8(e.what()));
    }
    for (const QString& l : Linhas) {
        Memo->appendPlainText(l);
        QApplication::processEvents();
    }
    for (QPushButton* b : botoes)
        b->setEnabled(true);
}

void TFCaixaCentr::BtSalvarClick()
{
    const QString arquivo = EscolheArquivoSalvar(QStringLiteral("Savar Caixa Centralizado"), QString(),
                                                 QStringLiteral("Arquivo de Texto (*.txt)"));
    if (arquivo.isEmpty())
        return;
    if (QFile::exists(arquivo) && !MsgPergunta(QStringLiteral("Arquivo já existe!\rDeseja substituí-lo?")))
        return;
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        MsgErro(QStringLiteral("Não foi possível gravar o arquivo ") + arquivo + QStringLiteral("."));
        return;
    }
    // Windows-1252, as the station's other programs read it: the accented
    // letters of the statement have the same codes as in Latin-1.
    for (const QString& l : Linhas)
        f.write(l.toLatin1() + "\r\n");
}

void TFCaixaCentr::BtImprimeClick()
{
    const auto& impressao = ImpressaoRelatorioPosto();
    const QString destino =
        impressao.PerguntaDestino ? impressao.PerguntaDestino(this, objectName()) : QStringLiteral("C");
    if (destino.isEmpty() || destino == QLatin1String("C") || !impressao.CriaSaida)
        return;
    auto saida = impressao.CriaSaida(this);
    if (!saida)
        return;
    saida->Preview = destino == QLatin1String("V");
    saida->PageHeader = true;
    saida->PageWidth = 80;
    saida->Title1.clear();
    saida->Left2 = LoginContext().NomeFilial;
    saida->Left3 = LoginContext().NomeSistema;
    if (!saida->Inicia(objectName()))
        return;
    saida->Coluna(QString(), 0, true);
    for (const QString& l : Linhas)
        saida->Coluna(l, 0, true);
    saida->Finaliza();
}

// ---------------------------------------------------------------- dialog

TFConfigCxaCentr::TFConfigCxaCentr(QWidget* pai) : TFrmBasico(pai)
{
    setObjectName(QStringLiteral("FConfigCxaCentr"));
    setWindowTitle(QStringLiteral("Configuração do Caixa Centralizado"));
    auto* abas = new QTabWidget(this);
    auto* pagina1 = new QWidget(abas);
    auto* f1 = new QFormLayout(pagina1);
    DataMov = Nomeia(new TEditData(pagina1), "DataMov");
    DataMov->setEnabled(false);
    f1->addRow(QStringLiteral("Data do Movimento........................................:"), DataMov);
    const auto valor = [&](const char* nome, const char* rotulo) {
        auto* e = Nomeia(new TEditNumerico(pagina1, 2), nome);
        e->setAlignment(Qt::AlignRight);
        f1->addRow(QString::fromUtf8(rotulo), e);
        return e;
    };
    VlrDinhAbert = valor("VlrDinhAbert", "Valor Abertura em Dinheiro.............................:");
    VlrCheqAbert = valor("VlrCheqAbert", "Valor Abertura em Cheques a Vista................:");
    VlrDepCredito = valor("VlrDepCredito", "Valor Depositado - Crédito..............................:");
    VlrDepDebito = valor("VlrDepDebito", "Valor Depositado - Débito...............................:");
    VlrDinhFech = valor("VlrDinhFech", "Valor Fechamento em Dinheiro.......................:");
    VlrCheqFech = valor("VlrCheqFech", "Valor Fechamento em Cheques a Vista..........:");
    VlrVlFretes = valor("VlrVlFretes", "Valor em Vales Fretes.....................................:");
    abas->addTab(pagina1, QStringLiteral("Movimentação do Dia"));
    auto* pagina2 = new QWidget(abas);
    auto* f2 = new QFormLayout(pagina2);
    CbFuncoes = Nomeia(new QComboBox(pagina2), "CbFuncoes");
    CbFuncoes->addItems({QStringLiteral("(Nenhum)"), QStringLiteral("RECEBIMENTOS"), QStringLiteral("PAGAMENTOS")});
    CbConteudo = Nomeia(new QComboBox(pagina2), "CbConteudo");
    ListaContaCx = Nomeia(new QListWidget(pagina2), "ListaContaCx");
    f2->addRow(QStringLiteral("Função"), CbFuncoes);
    f2->addRow(QStringLiteral("Conteúdo:"), CbConteudo);
    f2->addRow(QStringLiteral("Contas Caixa"), ListaContaCx);
    abas->addTab(pagina2, QStringLiteral("Configuração das Funções"));
    BtOk = Botao(this, "BtOk", QStringLiteral("&Ok"));
    BtCancelar = Botao(this, "BtCancelar", QStringLiteral("&Cancelar"));
    auto* b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(BtOk);
    b->addWidget(BtCancelar);
    auto* v = new QVBoxLayout(this);
    v->addWidget(abas);
    v->addLayout(b);

    // The copy holds this branch's assignments; only they are replaced at Ok.
    TConexao* c = ConexaoPrincipal();
    m_copia = FLeAtribuicoesCxCentr(c, LoginContext().CodEmpresa);
    const QDate dia = DiaDoMovimento();
    DataMov->SetData(dia);
    TValoresCxCentr vals;
    FLeValoresCxCentr(c, dia, vals);
    VlrDinhAbert->SetValor(vals.DinhAbert);
    VlrCheqAbert->SetValor(vals.CheqAbert);
    VlrDepCredito->SetValor(vals.DepCredito);
    VlrDepDebito->SetValor(vals.DepDebito);
    VlrDinhFech->SetValor(vals.DinhFech);
    VlrCheqFech->SetValor(vals.CheqFech);
    VlrVlFretes->SetValor(vals.ValFretes);

    connect(CbFuncoes, &QComboBox::currentIndexChanged, this, [this] { PMontaConteudo(); });
    connect(CbConteudo, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_montando)
            PMostraContaCx();
    });
    connect(ListaContaCx, &QListWidget::itemChanged, this, [this](QListWidgetItem* i) {
        if (m_montando)
            return;
        TAtribuicaoCxCentr a{LoginContext().CodEmpresa, CbFuncoes->currentIndex(), CbConteudo->currentIndex(),
                             i->text().left(9).remove(QLatin1Char('.'))};
        m_copia.removeAll(a);
        if (i->checkState() == Qt::Checked)
            m_copia.append(a);
    });
    connect(BtOk, &QPushButton::clicked, this, [this] { BtOkClick(); });
    connect(BtCancelar, &QPushButton::clicked, this, &QDialog::reject);
    CbFuncoes->setCurrentIndex(1);
}

void TFConfigCxaCentr::PMontaConteudo()
{
    m_montando = true;
    CbConteudo->clear();
    CbConteudo->addItems(FConteudosCxCentr(CbFuncoes->currentIndex()));
    CbConteudo->setCurrentIndex(CbConteudo->count() > 1 ? 1 : 0);
    m_montando = false;
    PMostraContaCx();
}

void TFConfigCxaCentr::PMostraContaCx()
{
    m_montando = true;
    ListaContaCx->clear();
    if (CbConteudo->currentIndex() > 0 && CbFuncoes->currentIndex() > 0) {
        for (const auto& [cod, descricao] : FContasAnaliticasCxCentr(ConexaoPrincipal())) {
            auto* i = new QListWidgetItem(cod.left(2) + QLatin1Char('.') + cod.mid(2, 2) + QLatin1Char('.') + cod.mid(4) +
                                              QStringLiteral(" - ") + descricao,
                                          ListaContaCx);
            i->setFlags(i->flags() | Qt::ItemIsUserCheckable);
            const TAtribuicaoCxCentr a{LoginContext().CodEmpresa, CbFuncoes->currentIndex(), CbConteudo->currentIndex(), cod};
            i->setCheckState(m_copia.contains(a) ? Qt::Checked : Qt::Unchecked);
        }
    }
    m_montando = false;
}

void TFConfigCxaCentr::BtOkClick()
{
    TValoresCxCentr v;
    v.DinhAbert = VlrDinhAbert->Valor();
    v.CheqAbert = VlrCheqAbert->Valor();
    v.DepCredito = VlrDepCredito->Valor();
    v.DepDebito = VlrDepDebito->Valor();
    v.DinhFech = VlrDinhFech->Valor();
    v.CheqFech = VlrCheqFech->Valor();
    v.ValFretes = VlrVlFretes->Valor();
    try {
        PGravaConfigCxCentr(ConexaoPrincipal(), LoginContext().CodEmpresa, DataMov->DataValor(), v, m_copia);
    } catch (const std::exception& e) {
        // Nothing was saved: the transaction was rolled back whole.
        MsgErro(QString::fromUtf8(e.what()));
        return;
    }
    accept();
}
