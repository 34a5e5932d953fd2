#include "sales/printing/delivery/FDefineEntrega.h"

#include "sales/printing/delivery/ConsultasEntrega.h"
#include "core/FormataMascara.h"
#include "core/FuncoesData.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Campo.h"
#include "core/db/Conexao.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/ui/Componentes.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/DeclaraPagina.h"
#include "sales/printing/delivery/ControleEntrega.h"
#include "sales/printing/delivery/DialogosEntrega.h"
#include "sales/printing/delivery/GradeEdicao.h"
#include "sales/printing/delivery/SenhaGerais.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTime>
#include <QVBoxLayout>

namespace {

const QString kSemData = QStringLiteral("  /  /    ");
const QString kAtencaoPonto = QStringLiteral("Atenção.!");

QObject* ConexaoOuPrincipal(QObject* c) { return c ? c : FLocalizaConexao(QStringLiteral("ZeZidivud")); }

bool DataVazia(const QString& t)
{
    QString d = t;
    d.remove(QLatin1Char('/'));
    return d.trimmed().isEmpty();
}

QString HojeFDefineEntrega() { return QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")); }

// Status shown for a delivery type.
QString StatusDoTipo(const QString& tipo)
{
    if (tipo == QLatin1String("C"))
        return QStringLiteral("11");
    if (tipo == QLatin1String("E"))
        return QStringLiteral("02");
    if (tipo == QLatin1String("L"))
        return QStringLiteral("10");
    if (tipo == QLatin1String("R"))
        return QStringLiteral("01");
    return QString();
}


// The document, its customer and route, shown only.
TDefCampo MostradoDefineEntrega(const char* rotulo, const char* nome)
{
    return TDefCampo(QString::fromUtf8(rotulo), QString::fromLatin1(nome)).SoLeitura();
}
const TItemPagina kCabecalhoDefineEntrega[] = {
    {MostradoDefineEntrega("Documento", "EdDocumento"), {0, 0}},
    {MostradoDefineEntrega("Cliente", "EdCodCliente"), {1, 0}},
    {MostradoDefineEntrega("", "EdNomeCliente"), {1, 2}},
    {MostradoDefineEntrega("Rota", "EdCodRota"), {2, 0}},
    {MostradoDefineEntrega("", "EdNomeRota"), {2, 2}},
};
const TItemPagina kLegendaDefineEntrega[] = {
    {TDefRotulo(QString(), QStringLiteral("R = Retirada")), {0, 0}},
    {TDefRotulo(QString(), QStringLiteral("E = Entrega")), {1, 0}},
    {TDefRotulo(QString(), QStringLiteral("L = Loja")), {2, 0}},
    {TDefRotulo(QString(), QStringLiteral("C = Compra")), {3, 0}},
};
// Under the grid: the plan's buttons at the left, the answer at the right.
const TItemPagina kBotoesDefineEntrega[] = {
    {TDefBotao(QStringLiteral("&Reagrupar Entrega"), QStringLiteral("BtReagrupar")), {0, 0}},
    {TDefBotao(QStringLiteral("Redistribui &Entrega"), QStringLiteral("BtRedistribui")), {0, 1}},
    {TDefBotao(QStringLiteral("En&dereço Entrega"), QStringLiteral("BtEndereco")), {0, 2}},
    {TDefBotao(QStringLiteral("&Confirma"), QStringLiteral("BtConfirma")), {0, 4}},
    {TDefBotao(QStringLiteral("Ca&ncela"), QStringLiteral("BtCancela")), {0, 5}},
};
} // namespace

void PAlinhaDireitaCelula(QTableWidgetItem* item)
{
    if (item)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

TFDefineEntrega::TFDefineEntrega(QWidget* pai, QObject* conexao) : TFrmBasico(pai), Entrega(ConexaoOuPrincipal(conexao))
{
    setObjectName(QStringLiteral("FDefineEntrega"));
    setWindowTitle(QStringLiteral("Define Entregas"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    for (int i = 0; i < 25; ++i)
        Eventos << QString();
    auto* v = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    auto* cab = new QGridLayout;
    topo->addLayout(cab, 1);
    AtribuiDeclarados(TDeclaraPagina(cab).Declara(kCabecalhoDefineEntrega), EdDocumento, EdCodCliente, EdNomeCliente,
                      EdCodRota, EdNomeRota);
    auto* legenda = new QGroupBox(QStringLiteral("Legenda"), this);
    legenda->setObjectName(QStringLiteral("GbLegenda"));
    TDeclaraPagina(legenda).Declara(kLegendaDefineEntrega);
    topo->addWidget(legenda);
    v->addLayout(topo);

    StringGridItens = new QTableWidget(0, 10, this);
    StringGridItens->setObjectName(QStringLiteral("StringGridItens"));
    StringGridItens->setHorizontalHeaderLabels({QStringLiteral("Produto"), QStringLiteral("Descrição"), QStringLiteral("Qtde"),
                                                QStringLiteral("Tipo"), QStringLiteral("Dt.Prevista"),
                                                QStringLiteral("Observação"), QStringLiteral("Filial"),
                                                QStringLiteral("Status"), QStringLiteral("TipoOrigem"), QString()});
    QFont titulo = StringGridItens->horizontalHeader()->font();
    titulo.setBold(true);
    StringGridItens->horizontalHeader()->setFont(titulo);
    StringGridItens->verticalHeader()->hide();
    const int larguras[] = {58, 210, 46, 44, 72, 115, 35, 165};
    for (int c = 0; c < 8; ++c)
        StringGridItens->setColumnWidth(c, larguras[c]);
    StringGridItens->setColumnHidden(CTipoOrigem, true);
    StringGridItens->setColumnHidden(CStatusCodigo, true);
    StringGridItens->setSelectionMode(QAbstractItemView::SingleSelection);
    m_delegate = new TDelegateEdicao(StringGridItens);
    m_delegate->Mascaras.insert(CData, QStringLiteral("99/99/9999;_"));
    m_delegate->AoSairComTecla = [this](int tecla) { PEnterGrade(tecla); };
    StringGridItens->setItemDelegate(m_delegate);
    StringGridItens->installEventFilter(this);
    StringGridItens->viewport()->installEventFilter(this);
    v->addWidget(StringGridItens, 1);

    auto* b = new QGridLayout;
    v->addLayout(b);
    AtribuiDeclarados(TDeclaraPagina(b).Declara(kBotoesDefineEntrega), BtReagrupar, BtRedistribui, BtEndereco, BtConfirma,
                      BtCancela);
    b->setColumnStretch(3, 1);
    StatusBar = new QLabel(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setFrameShape(QFrame::StyledPanel);
    v->addWidget(StatusBar);

    connect(BtReagrupar, &QPushButton::clicked, this, &TFDefineEntrega::PReagrupa);
    connect(BtRedistribui, &QPushButton::clicked, this, &TFDefineEntrega::PRedistribui);
    connect(BtEndereco, &QPushButton::clicked, this, &TFDefineEntrega::PEndereco);
    connect(BtConfirma, &QPushButton::clicked, this, &TFDefineEntrega::PConfirma);
    connect(BtCancela, &QPushButton::clicked, this, &TFDefineEntrega::PCancela);
    resize(820, 420);
}

QString TFDefineEntrega::Celula(int linha, int coluna) const { return FTextoCelula(StringGridItens, linha, coluna); }

void TFDefineEntrega::DefineCelula(int linha, int coluna, const QString& texto)
{
    PDefineCelula(StringGridItens, linha, coluna, texto);
}

void TFDefineEntrega::AdicionaLinha()
{
    const int l = StringGridItens->rowCount();
    StringGridItens->insertRow(l);
    for (int c = 0; c < 10; ++c)
        DefineCelula(l, c, QString());
}

void TFDefineEntrega::PPintaLinha(int linha)
{
    const QString status = Celula(linha, CStatusCodigo);
    const QColor cor = status.isEmpty() ? QColor() : FCorDeTexto(CorStatusCE(status));
    for (int c = 0; c < 10; ++c) {
        QTableWidgetItem* i = StringGridItens->item(linha, c);
        if (!i)
            continue;
        i->setBackground(cor.isValid() ? QBrush(cor) : QBrush());
        if (cor.isValid())
            i->setForeground(Qt::black);
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (!m_somenteLeitura && (c == CData || c == CObs))
            f |= Qt::ItemIsEditable;
        i->setFlags(f);
        if (c == CTipo) {
            QFont fonte = StringGridItens->font();
            fonte.setBold(true);
            i->setFont(fonte);
        }
        if (c == CQtde)
            PAlinhaDireitaCelula(i);
    }
}

void TFDefineEntrega::PAjustaModo()
{
    m_somenteLeitura = Entrega.Operacao == TOpcao::Consulta || Entrega.Operacao == TOpcao::Pesquisa;
    for (QPushButton* b : {BtReagrupar, BtEndereco, BtRedistribui, BtConfirma})
        b->setEnabled(!m_somenteLeitura);
    StringGridItens->setEditTriggers(m_somenteLeitura ? QAbstractItemView::NoEditTriggers
                                                      : QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                                                            QAbstractItemView::EditKeyPressed);
}

void TFDefineEntrega::PMostraItens()
{
    PAjustaModo();
    PBuscaUnidadeCaminhao(m_unidadeCaminhao);
    EdDocumento->setText(Entrega.Documento);
    EdCodCliente->setText(Entrega.CodCliente);
    EdNomeCliente->setText(Entrega.NomeCliente);
    EdCodRota->setText(Entrega.CodRota);
    EdNomeRota->setText(Entrega.NomeRota);
    StringGridItens->setRowCount(0);
    for (const TItemEntrega& i : Entrega.Itens) {
        AdicionaLinha();
        const int l = StringGridItens->rowCount() - 1;
        const QString tipo = i.TipoEntrega.isEmpty() ? QStringLiteral("R") : i.TipoEntrega;
        DefineCelula(l, CProduto, i.CodProd);
        DefineCelula(l, CDescricao, i.Descricao);
        DefineCelula(l, CQtde, i.Quantidade);
        DefineCelula(l, CTipo, tipo);
        DefineCelula(l, CData, i.DataPEntrega.isValid() ? i.DataPEntrega.toString(QStringLiteral("dd/MM/yyyy")) : kSemData);
        DefineCelula(l, CObs, i.Observacao);
        DefineCelula(l, CFilial, i.FilialRetirada);
        DefineCelula(l, CTipoOrigem, tipo);
        DefineCelula(l, CStatusCodigo, i.Status);
        if (!i.Status.isEmpty())
            DefineCelula(l, CStatus, DescricaoStatusCE(i.Status));
    }
    PCompactaGrid();
    PRemoveLinhasVazias();
    for (int l = 0; l < StringGridItens->rowCount(); ++l)
        PPintaLinha(l);
    if (StringGridItens->rowCount() > 0)
        StringGridItens->setCurrentCell(0, CTipo);
    StringGridItens->setFocus();
}

void TFDefineEntrega::showEvent(QShowEvent* evento)
{
    TFrmBasico::showEvent(evento);
    PMostraItens();
}

int TFDefineEntrega::Mostra() { return ExecutaModal(); }

bool TFDefineEntrega::FProdutoCaminhao(int linha) const
{
    if (m_unidadeCaminhao.isEmpty())
        return false;
    const QString unidade = TConsultasEntrega(FLocalizaConexao(QStringLiteral("ZeZidivud"))).FUnidadeSaida(Celula(linha, CProduto));
    return unidade == m_unidadeCaminhao;
}

void TFDefineEntrega::PDefineTipo(int linha, const QString& tipo)
{
    DefineCelula(linha, CTipo, tipo);
    PAtualizaTipoEntrega(linha);
}

void TFDefineEntrega::PAtualizaTipoEntrega(int linha)
{
    const QString tipo = Celula(linha, CTipo);
    if (tipo == QLatin1String("C")) {
        TFObservacaoCompra d(this);
        d.MemObs->setPlainText(Entrega.ObsCompra.join(QLatin1Char('\n')));
        if (d.FEdita()) {
            Entrega.ObsCompra = d.MemObs->toPlainText().split(QLatin1Char('\n'));
            DefineCelula(linha, CFilial, QString());
        } else {
            DefineCelula(linha, CTipo, Celula(linha, CTipoOrigem));
            StringGridItens->setFocus();
        }
    } else if (tipo == QLatin1String("E") || tipo == QLatin1String("R")) {
        DefineCelula(linha, CFilial, QString());
    } else if (tipo == QLatin1String("L")) {
        TFSelecionaFilial d(this);
        QString filial;
        d.PSeleciona(filial);
        if (!filial.isEmpty()) {
            DefineCelula(linha, CFilial, filial);
        } else {
            DefineCelula(linha, CTipo, Celula(linha, CTipoOrigem));
            DefineCelula(linha, CFilial, QString());
            StringGridItens->setFocus();
        }
    }
    const QString status = StatusDoTipo(Celula(linha, CTipo));
    if (!status.isEmpty())
        DefineCelula(linha, CStatus, DescricaoStatusCE(status));
    StringGridItens->viewport()->update();
}

void TFDefineEntrega::PDuploCliqueTipo(int linha)
{
    if (m_somenteLeitura || linha < 0)
        return;
    if (FProdutoCaminhao(linha)) {
        MsgAviso(QStringLiteral("Unidade de Saida do produto não permite Troca de Tipo de Entrega.!"));
        return;
    }
    if (Celula(linha, CTipo) != QLatin1String("R")) {
        DefineCelula(linha, CTipo, QStringLiteral("R"));
        DefineCelula(linha, CStatus, DescricaoStatusCE(QStringLiteral("01")));
    } else {
        DefineCelula(linha, CTipo, QStringLiteral("E"));
        DefineCelula(linha, CData, LoginContext().DataMovimentoData().toString(QStringLiteral("dd/MM/yyyy")));
        DefineCelula(linha, CStatus, DescricaoStatusCE(QStringLiteral("02")));
    }
    DefineCelula(linha, CObs, QString());
    DefineCelula(linha, CFilial, QString());
}

bool TFDefineEntrega::FValidaDataPrevista(int linha)
{
    const QString texto = Celula(linha, CData);
    if (DataVazia(texto)) {
        MsgAviso(QStringLiteral("Atenção! Campo \"Dt. Prevista\" é obrigatorio."));
        DefineCelula(linha, CData, HojeFDefineEntrega());
        return false;
    }
    const QString completa = CompletaData(texto);
    const QDate d = FTextoParaData(completa);
    if (!d.isValid()) {
        MsgAviso(QStringLiteral("Data inválida."));
        DefineCelula(linha, CData, HojeFDefineEntrega());
        return false;
    }
    DefineCelula(linha, CData, completa);
    if (d < LoginContext().DataMovimentoData()) {
        MsgAviso(QStringLiteral("Data da entrega não pode ser menor que a data atual!"), QStringLiteral("Atenção"));
        DefineCelula(linha, CData, kSemData);
        return false;
    }
    return true;
}

void TFDefineEntrega::PEnterGrade(int tecla)
{
    const int linha = StringGridItens->currentRow(), coluna = StringGridItens->currentColumn();
    if (linha < 0)
        return;
    if (tecla == Qt::Key_Tab) {
        if (coluna == CData && DataVazia(Celula(linha, CData))) {
            MsgAviso(QStringLiteral("Data inválida."));
            DefineCelula(linha, CData, HojeFDefineEntrega());
            return;
        }
        BtConfirma->setFocus();
        return;
    }
    if (coluna == CData && !FValidaDataPrevista(linha))
        return;
    if (coluna < CStatus) {
        StringGridItens->setCurrentCell(linha, coluna + 1);
    } else if (linha + 1 < StringGridItens->rowCount()) {
        StringGridItens->setCurrentCell(linha + 1, CTipo);
    } else {
        BtConfirma->setFocus();
    }
}

bool TFDefineEntrega::eventFilter(QObject* objeto, QEvent* evento)
{
    if (!StringGridItens)
        return TFrmBasico::eventFilter(objeto, evento);
    if (objeto == StringGridItens && evento->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(evento);
        const int linha = StringGridItens->currentRow(), coluna = StringGridItens->currentColumn();
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Tab) {
            PEnterGrade(k->key());
            return true;
        }
        if (coluna == CTipo && linha >= 0) {
            if (k->key() == Qt::Key_Backspace) {
                if (!m_somenteLeitura && !FProdutoCaminhao(linha))
                    DefineCelula(linha, CTipo, QString());
                return true;
            }
            const QString t = k->text().toUpper();
            if (!t.isEmpty() && t.at(0).isPrint()) {
                if (!m_somenteLeitura && (t == QLatin1String("C") || t == QLatin1String("E") || t == QLatin1String("L") ||
                                          t == QLatin1String("R")) &&
                    !FProdutoCaminhao(linha))
                    PDefineTipo(linha, t);
                return true;
            }
        }
    }
    if (objeto == StringGridItens->viewport() &&
        (evento->type() == QEvent::MouseButtonPress || evento->type() == QEvent::MouseButtonDblClick)) {
        auto* m = static_cast<QMouseEvent*>(evento);
        // Every row must keep a type and a date.
        for (int l = 0; l < StringGridItens->rowCount(); ++l) {
            if (Celula(l, CTipo).trimmed().isEmpty()) {
                StringGridItens->setCurrentCell(l, CTipo);
                return true;
            }
            if (Celula(l, CData) == kSemData) {
                StringGridItens->setCurrentCell(l, CData);
                return true;
            }
        }
        const QModelIndex i = StringGridItens->indexAt(m->position().toPoint());
        if (!i.isValid())
            return true;
        if (evento->type() == QEvent::MouseButtonDblClick && i.column() == CTipo) {
            StringGridItens->setCurrentCell(i.row(), CTipo);
            PDuploCliqueTipo(i.row());
            return true;
        }
        if (i.column() != CData && i.column() != CObs && i.column() != CTipo) {
            StringGridItens->setCurrentCell(i.row(), CTipo);
            StringGridItens->setFocus();
            return true;
        }
    }
    return TFrmBasico::eventFilter(objeto, evento);
}

bool TFDefineEntrega::TrataTecla(QKeyEvent* evento)
{
    if (evento->key() == Qt::Key_Escape) {
        if (MarcaAlteracao.isEmpty()) {
            reject();
        } else if (MsgPergunta(QStringLiteral("Deseja Cancelar as Alterações?"))) {
            MarcaAlteracao.clear();
            reject();
        }
        return true;
    }
    if (ControleDaTecla() == StringGridItens)
        return false;
    return TFrmBasico::TrataTecla(evento);
}

void TFDefineEntrega::PVerificaEvento(int indice, const QString& evento, const QString& tipo, const QString& texto)
{
    Eventos[indice].clear();
    if (!EventoPedeSenha(evento))
        return;
    QString produtos;
    for (int l = 0; l < StringGridItens->rowCount(); ++l)
        if (Celula(l, CTipo) == tipo && Celula(l, CTipoOrigem) != tipo)
            produtos += QLatin1Char('[') + Celula(l, CProduto) + QLatin1Char(']');
    if (!produtos.isEmpty())
        Eventos[indice] = texto + produtos;
}

void TFDefineEntrega::PIncluiLog(const QString& usuario, const QString& rotina, const QString& historico,
                                 const QString& produto, const QString& documento)
{
    TLogEntrega l;
    l.Data = QDateTime(QDate::currentDate(), QTime(0, 0));
    l.Hora = QTime::currentTime().toString(QStringLiteral("HH:mm"));
    l.Usuario = usuario;
    l.Rotina = rotina;
    l.Historico = historico;
    l.Produto = produto;
    l.Documento = documento;
    Entrega.Log << l;
}

void TFDefineEntrega::PRegistraLiberacoes()
{
    for (int l = 0; l < StringGridItens->rowCount(); ++l) {
        const QString tipo = Celula(l, CTipo);
        if (tipo == QLatin1String("L") && Celula(l, CTipoOrigem) != QLatin1String("L") && !Eventos[6].isEmpty())
            PIncluiLog(Eventos[6], QStringLiteral("DefineEntrega"), QStringLiteral("Liberação item para retirada em outra filial"),
                       Celula(l, CProduto), EdDocumento->text());
        if (tipo == QLatin1String("C") && Celula(l, CTipoOrigem) != QLatin1String("C") && !Eventos[4].isEmpty())
            PIncluiLog(Eventos[4], QStringLiteral("Define Entrega"), QStringLiteral("Liberação item tipo Compra"),
                       Celula(l, CProduto), EdDocumento->text());
    }
}

bool TFDefineEntrega::FValidaItens()
{
    auto recusa = [this](int linha, int coluna, const QString& texto) {
        MsgErro(texto, kAtencaoPonto);
        StringGridItens->setCurrentCell(linha, coluna);
        StringGridItens->setFocus();
        return false;
    };
    for (int l = 0; l < StringGridItens->rowCount(); ++l) {
        const QString tipo = Celula(l, CTipo).trimmed();
        if (FQuantidadeDezMil(Celula(l, CQtde)) == 0)
            return recusa(l, CQtde, QStringLiteral("Quantidade do produto não permite Nulo.!"));
        if (tipo.isEmpty())
            return recusa(l, CTipo, QStringLiteral("Tipo Entrega do produto não permite Nulo.!"));
        if (tipo == QLatin1String("L") && Celula(l, CFilial).trimmed().isEmpty())
            return recusa(l, CTipo, QStringLiteral("Para Tipo Entrega do produto L deve-se informar a Filial.!"));
        const QString data = Celula(l, CData);
        if (data == kSemData || DataVazia(data))
            return recusa(l, CData, QStringLiteral("Data Entrega não pode ser Nula.!"));
        if (FTextoParaData(data) < LoginContext().DataMovimentoData())
            return recusa(l, CData, QStringLiteral("Data Entrega não pode ser menor que data do dia.!"));
        if (tipo == QLatin1String("R") || tipo == QLatin1String("E"))
            DefineCelula(l, CFilial, QString());
    }
    return true;
}

void TFDefineEntrega::PConfirmaItens()
{
    Entrega.Itens.clear();
    for (int l = 0; l < StringGridItens->rowCount(); ++l) {
        if (Celula(l, CDescricao).isEmpty())
            continue;
        TItemEntrega i;
        i.CodProd = Celula(l, CProduto);
        i.Descricao = Celula(l, CDescricao);
        i.Quantidade = Celula(l, CQtde);
        i.TipoEntrega = Celula(l, CTipo);
        i.DataPEntrega = QDateTime(FTextoParaData(Celula(l, CData)), QTime(0, 0));
        i.FilialRetirada = Celula(l, CFilial);
        i.Observacao = Celula(l, CObs);
        Entrega.Itens << i;
    }
    accept();
}

void TFDefineEntrega::PConfirma()
{
    for (int l = 0; l < StringGridItens->rowCount(); ++l)
        if (!FValidaDataPrevista(l)) {
            StringGridItens->setCurrentCell(l, CData);
            return;
        }
    PVerificaEvento(6, QStringLiteral("07"), QStringLiteral("L"), QStringLiteral("Libera Item(s) para retirada em outra filial "));
    PVerificaEvento(4, QStringLiteral("05"), QStringLiteral("C"), QStringLiteral("Libera Item(s) tipo compra "));
    bool pede = false;
    for (const QString& e : Eventos)
        pede = pede || !e.isEmpty();
    if (pede && !PedeSenhaEventoCE(Eventos))
        return;
    // The releases are logged only once the rows are accepted, so that a
    // refused confirmation never logs them twice.
    if (!FValidaItens())
        return;
    PRegistraLiberacoes();
    PConfirmaItens();
}

void TFDefineEntrega::PCancela()
{
    Entrega.Itens.clear();
    Entrega.Log.clear();
    reject();
}

void TFDefineEntrega::PReagrupa()
{
    const int atual = StringGridItens->currentRow();
    if (atual < 0)
        return;
    if (FProdutoCaminhao(atual)) {
        MsgAviso(QStringLiteral("Unidade de Saida do produto não permite Reagrupar.!"));
        return;
    }
    MarcaAlteracao = QStringLiteral("I");
    const QString cod = Celula(atual, CProduto);
    qint64 soma = 0;
    for (int l = 0; l < StringGridItens->rowCount(); ++l) {
        if (Celula(l, CProduto) != cod)
            continue;
        soma += FQuantidadeDezMil(Celula(l, CQtde));
        if (l != atual)
            for (int c = CProduto; c <= CFilial; ++c)
                DefineCelula(l, c, QString());
    }
    DefineCelula(atual, CQtde, FQuantidadeTexto(soma, Entrega.FormatoQuantidade));
    const QString descricao = Celula(atual, CDescricao);
    PCompactaGrid();
    PRemoveLinhasVazias();
    for (int l = 0; l < StringGridItens->rowCount(); ++l)
        if (Celula(l, CProduto) == cod && Celula(l, CDescricao) == descricao)
            StringGridItens->setCurrentCell(l, CTipo);
}

void TFDefineEntrega::PRedistribui()
{
    const int atual = StringGridItens->currentRow();
    if (atual < 0 || Celula(atual, CProduto).isEmpty() || EdDocumento->text().isEmpty()) {
        MsgAviso(QStringLiteral("Nenhum produto selecionado.!"), kAtencaoPonto);
        return;
    }
    if (FProdutoCaminhao(atual)) {
        MsgAviso(QStringLiteral("Unidade de Saida do produto não permite Redistribuição.!"), kAtencaoPonto);
        return;
    }
    const QString tipo = Celula(atual, CTipo);
    if (tipo == QLatin1String("L") || tipo == QLatin1String("C")) {
        MsgAviso(QStringLiteral("Tipo de entrega ") + tipo + QStringLiteral(" não permite Redistribuição.!"), kAtencaoPonto);
        return;
    }
    TFConfDataEntrega d(this);
    const auto linhas = d.FRedistribui(EdDocumento->text(), EdNomeCliente->text(), Celula(atual, CProduto),
                                       Celula(atual, CDescricao), Celula(atual, CQtde), Celula(atual, CData), tipo,
                                       Celula(atual, CFilial), Celula(atual, CStatus));
    if (!linhas || linhas->isEmpty())
        return;
    MarcaAlteracao = QStringLiteral("I");
    PAbreLinhas(int(linhas->size()) - 1, atual);
    for (int k = 0; k < linhas->size(); ++k) {
        const TLinhaRedistribuicao& r = linhas->at(k);
        const int l = atual + k;
        DefineCelula(l, CProduto, r.CodProduto);
        DefineCelula(l, CDescricao, r.Produto);
        DefineCelula(l, CQtde, FFormataNumeroPicture(QStringLiteral("####0.000"),
                                                     double(FQuantidadeDezMil(r.Quantidade)) / 10000.0));
        DefineCelula(l, CTipo, r.TipoEntrega);
        DefineCelula(l, CData, r.Data);
        DefineCelula(l, CObs, r.Observacao);
        DefineCelula(l, CFilial, r.FilialRetirada);
        DefineCelula(l, CStatus, DescricaoStatusCE(StatusDoTipo(r.TipoEntrega)));
        PPintaLinha(l);
    }
}

void TFDefineEntrega::PEndereco()
{
    TFConfEntregaRota d(this);
    QStringList dados{Entrega.Endereco, Entrega.Bairro, Entrega.Estado, Entrega.Cep, Entrega.CodRota, Entrega.CodCidade};
    if (!d.FEditaEndereco(dados))
        return;
    Entrega.Endereco = dados[0];
    Entrega.Bairro = dados[1];
    Entrega.Estado = dados[2];
    Entrega.Cep = dados[3];
    Entrega.CodRota = dados[4];
    Entrega.CodCidade = dados[5];
    Entrega.NomeRota = TConsultasEntrega(FLocalizaConexao(QStringLiteral("ZeZidivud"))).FNomeRota(Entrega.CodRota);
    EdCodRota->setText(Entrega.CodRota);
    EdNomeRota->setText(Entrega.NomeRota);
}

void TFDefineEntrega::PCompactaGrid()
{
    for (int l = StringGridItens->rowCount() - 1; l >= 0; --l)
        if (Celula(l, CProduto).isEmpty() && l < StringGridItens->rowCount() - 1) {
            bool depois = false;
            for (int k = l + 1; k < StringGridItens->rowCount() && !depois; ++k)
                depois = !Celula(k, CProduto).isEmpty();
            if (depois)
                StringGridItens->removeRow(l);
        }
}

void TFDefineEntrega::PRemoveLinhasVazias()
{
    while (StringGridItens->rowCount() > 0 && Celula(StringGridItens->rowCount() - 1, CProduto).isEmpty())
        StringGridItens->removeRow(StringGridItens->rowCount() - 1);
}

void TFDefineEntrega::PAbreLinhas(int n, int linha)
{
    for (int k = 0; k < n; ++k) {
        StringGridItens->insertRow(linha + 1);
        for (int c = 0; c < 10; ++c)
            DefineCelula(linha + 1, c, QString());
    }
}
