#include "stock/FMovEnSai.h"
#include "stock/ComponentesEstoque.h"
#include "stock/FConfMovEnSai.h"

#include "core/Acessos.h"
#include "core/Excecoes.h"
#include "core/FuncoesData.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/consultas/ConsultasEstoque.h"
#include "core/db/Conexao.h"
#include "core/db/DataSet.h"
#include "core/db/DataSetModel.h"
#include "core/db/Query.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/pesquisa/LocalizaProduto.h"
#include "core/ui/Componentes.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using estoque::Botao;
using estoque::Nomeia;

namespace {

TConexao* Principal() { return TFrmBasico::ConexaoPrincipal(); }
TConexao* Livro()
{
    TConexao* c = FLocalizaConexao(QStringLiteral("RoDuduriv"));
    return c ? c : Principal();
}

QVariant Valor(const QString& sql, const QVariantList& p = {})
{
    TQueryBdeDbExpress q(Principal());
    q.SQL().SetText(sql);
    for (int i = 0; i < p.size(); ++i)
        q.Params().Items(i).SetValue(p[i]);
    q.Open();
    return q.IsEmpty() ? QVariant() : q.DataSet()->Fields(0).Value();
}

QString Numero(double v, int decimais)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', decimais);
}

// A cell typed with "," or "." as decimal mark and "." as thousands mark.
double LeNumero(const QString& texto, bool* ok = nullptr)
{
    QString t = texto.trimmed();
    if (t.contains(QLatin1Char(',')))
        t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool valido = false;
    const double v = t.isEmpty() ? 0 : t.toDouble(&valido);
    if (ok)
        *ok = t.isEmpty() || valido;
    return valido ? v : 0;
}

const QStringList kTitulos{QStringLiteral("Sel"), QStringLiteral("Código"), QStringLiteral("Descrição"),
                           QStringLiteral("Und."), QStringLiteral("Grade"), QStringLiteral("Qtde"),
                           QStringLiteral("Pr. Custo"), QStringLiteral("Total Prod."), QStringLiteral("Referência")};

} // namespace

TFMovEnSai::TFMovEnSai(QWidget* pai) : TFrmChildBasico(pai)
{
    setObjectName(QStringLiteral("FMovEnSai"));
    setWindowTitle(QStringLiteral("Entradas/Saídas"));
    Dt_Movimento = Nomeia(new TEditData(this), "Dt_Movimento");
    TipoMov = Nomeia(new QLineEdit(this), "TipoMov");
    TipoMov->setMaxLength(1);
    MostraMovimento = Nomeia(new QComboBox(this), "MostraMovimento");
    Documento = Nomeia(new QLineEdit(this), "Documento");
    Documento->setMaxLength(10);
    GridEntSai = Nomeia(new QTableWidget(0, kTitulos.size(), this), "GridEntSai");
    GridEntSai->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridEntSai->verticalHeader()->hide();
    TotalGeral = Nomeia(new QLineEdit(this), "TotalGeral");
    TotalGeral->setReadOnly(true);
    TotalGeral->setFocusPolicy(Qt::NoFocus);
    Status = Nomeia(new QLabel(this), "Status");
    BtInc = Botao(this, "BtInc", QStringLiteral("F2 - Inclui"));
    BtAlt = Botao(this, "BtAlt", QStringLiteral("F3 - Altera"));
    BtExc = Botao(this, "BtExc", QStringLiteral("F4 - Exclui"));
    BtCons = Botao(this, "BtCons", QStringLiteral("F5 - Consulta"));
    BtImprime = Botao(this, "BtImprime", QStringLiteral("F6 - Lista"));
    BtPesq = Botao(this, "BtPesq", QStringLiteral("F8 - Pesquisa"));
    BtSair = Botao(this, "BtSair", QStringLiteral("Sair"));
    BtSair->setToolTip(QStringLiteral("<ESC> - Sair"));
    BtOK = Botao(this, "BtOK", QStringLiteral("&Ok"));
    BtCancelar = Botao(this, "BtCancelar", QStringLiteral("&Cancelar"));
    BtCancelar->setToolTip(QStringLiteral("Aborta inclusão/alteração itens"));
    BtVoltar = Botao(this, "BtVoltar", QStringLiteral("Voltar da Pesquisa"));
    btConf = Botao(this, "btConf", QStringLiteral("Configura"));
    btConf->setVisible(LoginContext().Usuario == QLatin1String("ADMIN") || LoginContext().Usuario == QLatin1String("MESTRE"));
    connect(btConf, &QPushButton::clicked, this, [this] {
        auto* d = new TFConfMovEnSai(this);
        d->ExecutaModal();
        if (m_modo.isEmpty())
            LimpaTela();
    });
    BtVoltar->hide();
    GridPesquisa = Nomeia(new QTableWidget(0, 4, this), "GridPesquisa");
    GridPesquisa->setHorizontalHeaderLabels({QStringLiteral("Filial"), QStringLiteral("Data"), QStringLiteral("Movimento"),
                                             QStringLiteral("Documento")});
    GridPesquisa->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridPesquisa->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridPesquisa->verticalHeader()->hide();
    GridPesquisa->hide();
    connect(GridPesquisa, &QTableWidget::cellDoubleClicked, this, [this] { AbreDocumentoPesquisado(); });
    // The report screen is not part of this build yet.
    BtImprime->hide();
    BtImprime->setEnabled(false);

    const bool serie = ParametroFat(QStringLiteral("CONTROLESERIE")) == QLatin1String("S");
    MostraMovimento->addItem(QStringLiteral("ENTRADA"), QStringLiteral("E"));
    MostraMovimento->addItem(QStringLiteral("SAÍDA"), QStringLiteral("S"));
    if (serie)
        MostraMovimento->addItem(QStringLiteral("COMPRA"), QStringLiteral("C"));
    MostraMovimento->setCurrentIndex(-1);
    connect(MostraMovimento, &QComboBox::activated, this,
            [this](int i) { TipoMov->setText(MostraMovimento->itemData(i).toString()); });
    connect(TipoMov, &QLineEdit::textEdited, this, [this](const QString& t) {
        TipoMov->setText(t.toUpper());
        MostraMovimento->setCurrentIndex(MostraMovimento->findData(t.toUpper()));
    });

    auto* cab = new QGridLayout;
    cab->addWidget(new QLabel(QStringLiteral("Data"), this), 0, 0);
    cab->addWidget(Dt_Movimento, 0, 1);
    cab->addWidget(new QLabel(QStringLiteral("Movimento"), this), 0, 2);
    cab->addWidget(TipoMov, 0, 3);
    cab->addWidget(MostraMovimento, 0, 4);
    cab->addWidget(new QLabel(QStringLiteral("Documento"), this), 0, 5);
    cab->addWidget(Documento, 0, 6);
    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : {BtInc, BtAlt, BtExc, BtCons, BtImprime, BtPesq, BtOK, BtCancelar, BtVoltar, btConf, BtSair})
        botoes->addWidget(b);
    auto* total = new QHBoxLayout;
    total->addWidget(Status, 1);
    total->addWidget(new QLabel(QStringLiteral("Total"), this));
    total->addWidget(TotalGeral);
    auto* v = new QVBoxLayout(this);
    v->addLayout(botoes);
    v->addLayout(cab);
    v->addWidget(GridEntSai, 1);
    v->addWidget(GridPesquisa, 1);
    v->addLayout(total);
    resize(800, 480);

    connect(BtInc, &QPushButton::clicked, this, [this] { EntraModo(QStringLiteral("I")); });
    connect(BtAlt, &QPushButton::clicked, this, [this] { EntraModo(QStringLiteral("A")); });
    connect(BtExc, &QPushButton::clicked, this, [this] { EntraModo(QStringLiteral("E")); });
    connect(BtCons, &QPushButton::clicked, this, [this] { EntraModo(QStringLiteral("C")); });
    connect(BtOK, &QPushButton::clicked, this, [this] { BtOkClick(); });
    connect(BtCancelar, &QPushButton::clicked, this, [this] { EstadoOcioso(); });
    connect(BtPesq, &QPushButton::clicked, this, [this] { BtPesqClick(); });
    connect(BtVoltar, &QPushButton::clicked, this, [this] { EstadoOcioso(); });
    connect(BtSair, &QPushButton::clicked, this, &QWidget::close);
    EstadoOcioso();
}

QString TFMovEnSai::ParametroFat(const QString& coluna) const
{
    try {
        return Valor(QStringLiteral("select first 1 %1 from PARAFAT").arg(coluna)).toString().trimmed();
    } catch (const Exception&) {
        return QString();
    }
}

void TFMovEnSai::LimpaTela()
{
    const QDate data = LoginContext().DataMovimentoData();
    Dt_Movimento->SetData(data.isValid() ? data : QDate::currentDate());
    TipoMov->clear();
    MostraMovimento->setCurrentIndex(-1);
    Documento->clear();
    GridEntSai->setRowCount(0);
    TotalGeral->setText(Numero(0, 2));
    m_carregado = false;
    QStringList titulos = kTitulos;
    if (ParametroFat(QStringLiteral("INFPCUSTOENTSAI")) != QLatin1String("S"))
        titulos[ColValor] = QStringLiteral("Pr. Médio");
    GridEntSai->setHorizontalHeaderLabels(titulos);
}

void TFMovEnSai::EstadoOcioso()
{
    m_modo.clear();
    MostraPesquisa(false);
    LimpaTela();
    const QString nivel = NivelPermissaoForm(this);
    BtCons->setEnabled(true);
    BtPesq->setEnabled(true);
    BtInc->setEnabled(nivel == QLatin1String("3") || nivel == QLatin1String("2"));
    BtAlt->setEnabled(nivel == QLatin1String("3") || nivel == QLatin1String("2"));
    BtExc->setEnabled(nivel == QLatin1String("3"));
    BtOK->setEnabled(false);
    BtCancelar->setEnabled(false);
    for (QWidget* w : {static_cast<QWidget*>(Dt_Movimento), static_cast<QWidget*>(TipoMov),
                       static_cast<QWidget*>(MostraMovimento), static_cast<QWidget*>(Documento)})
        w->setEnabled(false);
    GridEntSai->setEnabled(false);
    Status->clear();
    (BtInc->isEnabled() ? BtInc : BtCons)->setFocus();
}

void TFMovEnSai::EntraModo(const QString& modo, bool conta)
{
    if (conta && modo != QLatin1String("I") &&
        Valor(QStringLiteral("select count(*) from MVENTSAI where CODEMPRESA = :E"), {LoginContext().CodEmpresa}).toInt() == 0) {
        MsgAviso(modo == QLatin1String("E") ? QStringLiteral("Não existe nenhum movimento cadastrado!")
                                            : QStringLiteral("Não existem movimentos cadastrados!"));
        EstadoOcioso();
        return;
    }
    static const QMap<QString, QString> nomes{{QStringLiteral("I"), QStringLiteral("Inclusão")},
                                              {QStringLiteral("A"), QStringLiteral("Alteração")},
                                              {QStringLiteral("E"), QStringLiteral("Exclusão")},
                                              {QStringLiteral("C"), QStringLiteral("Consulta")}};
    Status->setText(nomes.value(modo) +
                    (modo == QLatin1String("I") || modo == QLatin1String("A") ? QStringLiteral("   <DEL> Exclui um Item.")
                                                                                : QString()));
    if (m_carregado && (modo == QLatin1String("A") || modo == QLatin1String("E"))) {
        // A document picked in the search: altered or removed as it stands.
        m_modo = modo;
        for (QPushButton* b : {BtInc, BtAlt, BtExc, BtCons, BtPesq})
            b->setEnabled(false);
        BtCancelar->setEnabled(true);
        if (modo == QLatin1String("E")) {
            ExcluiDocumento();
            return;
        }
        Status->setText(QStringLiteral("Alteração   <DEL> Exclui um Item."));
        BtOK->setEnabled(true);
        GridEntSai->setEnabled(true);
        GridEntSai->setFocus();
        GridEntSai->setCurrentCell(0, ColCodigo);
        m_substituiCelula = true;
        return;
    }
    m_modo = modo;
    LimpaTela();
    for (QPushButton* b : {BtInc, BtAlt, BtExc, BtCons, BtPesq})
        b->setEnabled(false);
    BtCancelar->setEnabled(true);
    BtOK->setEnabled(false);
    const bool mudaData = ParametroFat(QStringLiteral("MUDADATAES")) == QLatin1String("S");
    Dt_Movimento->setEnabled(mudaData);
    TipoMov->setEnabled(true);
    MostraMovimento->setEnabled(true);
    Documento->setEnabled(true);
    (mudaData ? static_cast<QWidget*>(Dt_Movimento) : TipoMov)->setFocus();
}

bool TFMovEnSai::ValidaTipo()
{
    const QString t = TipoMov->text().trimmed();
    QString msg;
    if (t.isEmpty())
        msg = QStringLiteral("O tipo do movimento não pode ficar em branco.");
    else if (MostraMovimento->findData(t) < 0)
        msg = QStringLiteral("Tipo inválido!");
    else if (t != QLatin1String("C") && ParametroFat(QStringLiteral("ENTSAISOCOMPRAS")) == QLatin1String("S"))
        msg = QStringLiteral("O sistema está configurado para permitir somente compras!");
    if (msg.isEmpty())
        return true;
    MsgAviso(msg);
    TipoMov->clear();
    MostraMovimento->setCurrentIndex(-1);
    TipoMov->setFocus();
    return false;
}

TDocMovEnSai TFMovEnSai::DocumentoDaTela() const
{
    TDocMovEnSai d;
    d.CodEmpresa = LoginContext().CodEmpresa;
    d.Data = Dt_Movimento->DataValor();
    d.TipoMov = TipoMov->text().trimmed();
    d.Documento = Documento->text().trimmed();
    for (int r = 0; r < GridEntSai->rowCount(); ++r) {
        auto cel = [&](int c) { return GridEntSai->item(r, c) ? GridEntSai->item(r, c)->text() : QString(); };
        TItemMovEnSai i;
        i.CodProd = cel(ColCodigo).trimmed();
        if (i.CodProd.isEmpty())
            continue;
        i.CodGrade = cel(ColGrade).left(4);
        if (i.CodGrade.trimmed().isEmpty())
            i.CodGrade = QStringLiteral("0000");
        i.Quantidade = LeNumero(cel(ColQtde));
        i.ValorUnit = LeNumero(cel(ColValor));
        d.Itens.append(i);
    }
    return d;
}

bool TFMovEnSai::DocumentoExit()
{
    if (!ValidaTipo())
        return false;
    if (!Dt_Movimento->DataValor().isValid()) {
        MsgAviso(QStringLiteral("Data de movimento inválida."));
        Dt_Movimento->setFocus();
        return false;
    }
    const QString doc = Documento->text().trimmed();
    if (doc.isEmpty()) {
        MsgAviso(QStringLiteral("Documento não pode ficar em branco!"));
        Documento->setFocus();
        return false;
    }
    const bool serie = ParametroFat(QStringLiteral("CONTROLESERIE")) == QLatin1String("S");
    QString sql = QStringLiteral("select first 1 DT_MOVIMENTO from MVENTSAI where CODEMPRESA = :E and TIPOMOV = :T "
                                 "and DOCUMENTO = :O");
    QVariantList p{LoginContext().CodEmpresa, TipoMov->text(), doc};
    if (!serie) {
        sql += QStringLiteral(" and DT_MOVIMENTO = :D");
        p << QDateTime(Dt_Movimento->DataValor(), QTime(0, 0));
    }
    const QVariant achado = Valor(sql, p);
    if (m_modo == QLatin1String("I") && !achado.isNull()) {
        MsgAviso(QStringLiteral("Documento já cadastrado!"));
        Documento->clear();
        Documento->setFocus();
        return false;
    }
    if (m_modo != QLatin1String("I") && achado.isNull()) {
        MsgAviso(QStringLiteral("Documento não cadastrado!"));
        Documento->clear();
        Documento->setFocus();
        return false;
    }
    if (!achado.isNull()) {
        Dt_Movimento->SetData(achado.toDateTime().date());
        CarregaDocumento();
    }
    if (m_modo == QLatin1String("E"))
        return ExcluiDocumento();
    if (m_modo == QLatin1String("C")) {
        GridEntSai->setEnabled(true);
        GridEntSai->setFocus();
        return true;
    }
    if (m_modo == QLatin1String("A") && TipoMov->text() == QLatin1String("C")) {
        MsgAviso(QStringLiteral("Não é permitido alterar documentos de compra!"));
        LimpaTela();
        return false;
    }
    for (QWidget* w : {static_cast<QWidget*>(Dt_Movimento), static_cast<QWidget*>(TipoMov),
                       static_cast<QWidget*>(MostraMovimento), static_cast<QWidget*>(Documento)})
        w->setEnabled(false);
    BtOK->setEnabled(true);
    GridEntSai->setEnabled(true);
    if (GridEntSai->rowCount() == 0)
        NovaLinha();
    GridEntSai->setFocus();
    GridEntSai->setCurrentCell(0, ColCodigo);
    m_substituiCelula = true;
    return true;
}

void TFMovEnSai::CarregaDocumento()
{
    TQueryBdeDbExpress q(Principal());
    q.SQL().SetText(QStringLiteral(
        "select M.CODPROD, M.CODGRADE, M.QUANTIDADE, M.VALORUNIT, P.DESCRICAO, P.UNIDADESAIDA, P.REFERENCIA "
        "from MVENTSAI M left join PRODUTO P on P.CODPROD = M.CODPROD where M.CODEMPRESA = :E "
        "and M.DT_MOVIMENTO = :D and M.TIPOMOV = :T and M.DOCUMENTO = :O order by M.CODPROD, M.CODGRADE"));
    const QVariantList p{LoginContext().CodEmpresa, QDateTime(Dt_Movimento->DataValor(), QTime(0, 0)), TipoMov->text(),
                         Documento->text().trimmed()};
    for (int i = 0; i < p.size(); ++i)
        q.Params().Items(i).SetValue(p[i]);
    q.Open();
    GridEntSai->setRowCount(0);
    const bool medio = ParametroFat(QStringLiteral("INFPCUSTOENTSAI")) != QLatin1String("S") &&
                       TipoMov->text() != QLatin1String("C");
    for (q.First(); !q.Eof(); q.Next()) {
        const int r = GridEntSai->rowCount();
        GridEntSai->insertRow(r);
        const QString cod = q.FieldByName(QStringLiteral("CODPROD")).AsString();
        const QString grade = q.FieldByName(QStringLiteral("CODGRADE")).AsString();
        const double qtd = q.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
        const double valor = medio ? PrecoMedioNaData(cod, grade) : q.FieldByName(QStringLiteral("VALORUNIT")).AsFloat();
        const QStringList cel{QString(), cod, q.FieldByName(QStringLiteral("DESCRICAO")).AsString(),
                              q.FieldByName(QStringLiteral("UNIDADESAIDA")).AsString(),
                              grade == QLatin1String("0000") ? QStringLiteral("0000 - GRADE PADRÃO") : grade,
                              Numero(qtd, 3), Numero(valor, 2), Numero(qtd * valor, 2),
                              q.FieldByName(QStringLiteral("REFERENCIA")).AsString()};
        for (int c = 0; c < cel.size(); ++c)
            GridEntSai->setItem(r, c, new QTableWidgetItem(cel[c]));
    }
    m_carregado = true;
    SomaTotal();
}

double TFMovEnSai::PrecoMedioNaData(const QString& codProd, const QString& codGrade)
{
    double qtd = 0, medio = 0, custo = 0;
    PPosicaoEstoqueData(Livro(), LoginContext().CodEmpresa, codProd, codGrade, Dt_Movimento->DataValor(), qtd, medio,
                        custo);
    if (ParametroFat(QStringLiteral("INFPCUSTOENTSAI")) == QLatin1String("S"))
        return custo;
    return medio;
}

void TFMovEnSai::NovaLinha()
{
    const int r = GridEntSai->rowCount();
    GridEntSai->insertRow(r);
    for (int c = 0; c < GridEntSai->columnCount(); ++c)
        GridEntSai->setItem(r, c, new QTableWidgetItem);
}

void TFMovEnSai::SomaTotal()
{
    double total = 0;
    for (int r = 0; r < GridEntSai->rowCount(); ++r)
        if (GridEntSai->item(r, ColCodigo) && !GridEntSai->item(r, ColCodigo)->text().isEmpty())
            total += LeNumero(GridEntSai->item(r, ColQtde)->text()) * LeNumero(GridEntSai->item(r, ColValor)->text());
    TotalGeral->setText(Numero(total, 2));
}

bool TFMovEnSai::EnterCodigo(int r)
{
    QString texto = GridEntSai->item(r, ColCodigo)->text().trimmed().toUpper();
    if (texto.isEmpty())
        return false;
    TTable paraPesq;
    paraPesq.SetConnection(Principal());
    paraPesq.TableName = QStringLiteral("PARAPESQ");
    paraPesq.Open();
    TQueryBdeDbExpress produto(Principal());
    if (!LocalizaProdutoPorChave(texto, *produto.DataSet(), paraPesq)) {
        MsgAviso(QStringLiteral("Código não cadastrado!"));
        GridEntSai->item(r, ColCodigo)->setText(QString());
        return false;
    }
    const QString descricao = produto.FieldByName(QStringLiteral("DESCRICAO")).AsString();
    const QString cod = produto.FieldByName(QStringLiteral("CODPROD")).AsString();
    if (produto.FieldByName(QStringLiteral("ATIVO")).AsString() == QLatin1String("N")) {
        MsgAviso(QStringLiteral("Produto desativado!"));
        GridEntSai->item(r, ColCodigo)->setText(QString());
        return false;
    }
    if (produto.FieldByName(QStringLiteral("PRODBLOQUEADO")).AsString() == QLatin1String("S")) {
        MsgAviso(QStringLiteral("Produto bloqueado para movimentação!"));
        GridEntSai->item(r, ColCodigo)->setText(QString());
        return false;
    }
    GridEntSai->item(r, ColCodigo)->setText(cod);
    GridEntSai->item(r, ColDescricao)->setText(descricao);
    GridEntSai->item(r, ColUnd)->setText(produto.FieldByName(QStringLiteral("UNIDADESAIDA")).AsString());
    GridEntSai->item(r, ColReferencia)->setText(produto.FieldByName(QStringLiteral("REFERENCIA")).AsString());
    const int grade = produto.FieldByName(QStringLiteral("GRADE")).AsInteger();
    if (grade == 1 || grade == 3) {
        GridEntSai->item(r, ColGrade)->setText(QString());
        GridEntSai->setCurrentCell(r, ColGrade);
    } else {
        GridEntSai->item(r, ColGrade)->setText(QStringLiteral("0000 - GRADE PADRÃO"));
        GridEntSai->setCurrentCell(r, ColQtde);
    }
    return true;
}

bool TFMovEnSai::EnterGrade(int r)
{
    const QString cod = GridEntSai->item(r, ColCodigo)->text().trimmed();
    if (cod.isEmpty())
        return false;
    QString grade = GridEntSai->item(r, ColGrade)->text().left(4).trimmed();
    grade = grade.rightJustified(4, QLatin1Char('0'));
    if (Valor(QStringLiteral("select CODGRADE from PRODGRADE where CODPROD = :P and CODGRADE = :G"), {cod, grade}).isNull()) {
        MsgAviso(QStringLiteral("Grade não cadastrada para este produto!"));
        GridEntSai->item(r, ColGrade)->setText(QString());
        return false;
    }
    QString texto = grade;
    try {
        const QVariant d = Valor(QStringLiteral("select DESCRICAO from GRADE where CODGRADE = :G"), {grade});
        if (!d.isNull())
            texto += QStringLiteral(" - ") + d.toString();
    } catch (const Exception&) {
        // Without the grade register the code alone is shown.
    }
    GridEntSai->item(r, ColGrade)->setText(texto);
    GridEntSai->setCurrentCell(r, ColQtde);
    return true;
}

bool TFMovEnSai::EnterQuantidade(int r)
{
    bool ok = false;
    const double qtd = LeNumero(GridEntSai->item(r, ColQtde)->text(), &ok);
    if (!ok) {
        MsgAviso(QStringLiteral("Número inválido."));
        GridEntSai->item(r, ColQtde)->setText(QString());
        return false;
    }
    if (qtd == 0) {
        MsgAviso(QStringLiteral("Quantidade não pode ficar em branco!"));
        GridEntSai->item(r, ColQtde)->setText(Numero(0, 3));
        return false;
    }
    const QString tipo = TipoMov->text();
    if (tipo == QLatin1String("S") || (tipo == QLatin1String("E") && m_modo == QLatin1String("A"))) {
        QString msg;
        const TVerificaEstoque v = FVerificaEstoque(
            Principal(), DocumentoDaTela(), m_modo, GridEntSai->item(r, ColCodigo)->text().trimmed(),
            GridEntSai->item(r, ColGrade)->text().left(4), qtd, GridEntSai->item(r, ColQtde)->text(), msg);
        if (v != EstoquePassa) {
            MsgAviso(msg);
            if (v == EstoqueSemEstoque) {
                GridEntSai->removeRow(r);
                if (GridEntSai->rowCount() == 0)
                    NovaLinha();
                GridEntSai->setCurrentCell(GridEntSai->rowCount() - 1, ColCodigo);
                SomaTotal();
            }
            return false;
        }
    }
    GridEntSai->item(r, ColQtde)->setText(Numero(qtd, 3));
    const bool informa = ParametroFat(QStringLiteral("INFPCUSTOENTSAI")) == QLatin1String("S");
    const QString cod = GridEntSai->item(r, ColCodigo)->text();
    const QString grade = GridEntSai->item(r, ColGrade)->text().left(4);
    double valor = LeNumero(GridEntSai->item(r, ColValor)->text());
    if (!informa && tipo != QLatin1String("C"))
        valor = PrecoMedioNaData(cod, grade);
    else if ((!informa && valor == 0) || (informa && valor <= 0))
        valor = PrecoMedioNaData(cod, grade);
    GridEntSai->item(r, ColValor)->setText(Numero(valor, 2));
    GridEntSai->item(r, ColTotal)->setText(Numero(qtd * valor, 2));
    SomaTotal();
    if (!informa && tipo != QLatin1String("C")) {
        if (r == GridEntSai->rowCount() - 1)
            NovaLinha();
        GridEntSai->setCurrentCell(r + 1, ColCodigo);
    } else {
        GridEntSai->setCurrentCell(r, ColValor);
    }
    return true;
}

bool TFMovEnSai::EnterValor(int r)
{
    bool ok = false;
    const double valor = LeNumero(GridEntSai->item(r, ColValor)->text(), &ok);
    if (!ok) {
        MsgAviso(QStringLiteral("Número inválido."));
        GridEntSai->item(r, ColValor)->setText(QString());
        return false;
    }
    if (valor == 0 && (TipoMov->text() == QLatin1String("C") ||
                       ParametroFat(QStringLiteral("INFPCUSTOENTSAI")) == QLatin1String("S"))) {
        MsgAviso(QStringLiteral("Preço não pode ficar em branco!"));
        return false;
    }
    const double qtd = LeNumero(GridEntSai->item(r, ColQtde)->text());
    GridEntSai->item(r, ColValor)->setText(Numero(valor, 2));
    GridEntSai->item(r, ColTotal)->setText(Numero(qtd * valor, 2));
    SomaTotal();
    if (r == GridEntSai->rowCount() - 1)
        NovaLinha();
    GridEntSai->setCurrentCell(r + 1, ColCodigo);
    return true;
}

void TFMovEnSai::ExcluiLinha(int r)
{
    if (r < 0 || !GridEntSai->item(r, ColCodigo) || GridEntSai->item(r, ColCodigo)->text().trimmed().isEmpty()) {
        MsgAviso(QStringLiteral("Impossível excluir um ítem que não foi digitado."));
        return;
    }
    if (!MsgPergunta(QStringLiteral("Confirma exclusão deste item?")))
        return;
    if (m_modo != QLatin1String("I") && m_carregado) {
        TDocMovEnSai d = DocumentoDaTela();
        TItemMovEnSai item;
        item.CodProd = GridEntSai->item(r, ColCodigo)->text().trimmed();
        item.CodGrade = GridEntSai->item(r, ColGrade)->text().left(4);
        const QVariant guardada =
            Valor(QStringLiteral("select QUANTIDADE from MVENTSAI where CODEMPRESA = :E and DT_MOVIMENTO = :D and "
                                 "TIPOMOV = :T and DOCUMENTO = :O and CODPROD = :P and CODGRADE = :G"),
                  {d.CodEmpresa, QDateTime(d.Data, QTime(0, 0)), d.TipoMov, d.Documento, item.CodProd, item.CodGrade});
        if (!guardada.isNull()) {
            // The stored quantity, as typed: the writer converts it to the ledger's unit.
            item.Quantidade = guardada.toDouble();
            if (!TGravacaoMovEnSai(Livro()).ExcluiItem(d, item))
                return;
        }
    }
    GridEntSai->removeRow(r);
    if (GridEntSai->rowCount() == 0)
        NovaLinha();
    SomaTotal();
}

void TFMovEnSai::BtOkClick()
{
    // A last row left without a code is dropped.
    const int ultima = GridEntSai->rowCount() - 1;
    if (ultima > 0 && GridEntSai->item(ultima, ColCodigo)->text().trimmed().isEmpty())
        GridEntSai->removeRow(ultima);
    for (int r = 0; r < GridEntSai->rowCount(); ++r) {
        auto* cod = GridEntSai->item(r, ColCodigo);
        if (cod && !cod->text().trimmed().isEmpty() && GridEntSai->item(r, ColGrade)->text().trimmed().isEmpty()) {
            MsgAviso(QStringLiteral("Produto ") + cod->text().trimmed() + QStringLiteral(" está sem Grade Selecionada!"));
            GridEntSai->setFocus();
            GridEntSai->setCurrentCell(r, ColGrade);
            return;
        }
        if (cod && !cod->text().trimmed().isEmpty() && LeNumero(GridEntSai->item(r, ColQtde)->text()) == 0) {
            MsgAviso(QStringLiteral("Quantidade não pode ficar em branco!"));
            GridEntSai->setFocus();
            GridEntSai->setCurrentCell(r, ColQtde);
            return;
        }
    }
    // Serial numbers are not typed on this screen yet: a serial-controlled
    // item has none, so it never matches its quantity.
    if (ParametroFat(QStringLiteral("CONTROLESERIE")) == QLatin1String("S"))
        for (int r = 0; r < GridEntSai->rowCount(); ++r) {
            const QString cod = GridEntSai->item(r, ColCodigo)->text().trimmed();
            if (!cod.isEmpty() &&
                Valor(QStringLiteral("select CONTROLESERIE from PRODUTO where CODPROD = :P"), {cod}).toString() ==
                    QLatin1String("S")) {
                MsgAviso(QStringLiteral("Números de série do produto ") + cod +
                         QStringLiteral(" não conferem com a quantidade informada."));
                GridEntSai->setFocus();
                GridEntSai->setCurrentCell(r, ColCodigo);
                return;
            }
        }
    BtOK->setEnabled(false);
    const bool gravou = TGravacaoMovEnSai(Livro()).Grava(DocumentoDaTela(), m_modo);
    BtOK->setEnabled(true);
    if (gravou)
        EntraModo(m_modo, false);
}

void TFMovEnSai::TeclaGrade(QKeyEvent* e)
{
    const int r = GridEntSai->currentRow();
    const int c = GridEntSai->currentColumn();
    if (r < 0)
        return;
    auto* item = GridEntSai->item(r, c);
    if (!item) {
        item = new QTableWidgetItem;
        GridEntSai->setItem(r, c, item);
    }
    const int k = e->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        if (c == ColCodigo)
            EnterCodigo(r);
        else if (c == ColGrade)
            EnterGrade(r);
        else if (c == ColQtde)
            EnterQuantidade(r);
        else if (c == ColValor)
            EnterValor(r);
        m_substituiCelula = true;
        return;
    }
    if (k == Qt::Key_Delete) {
        ExcluiLinha(r);
        return;
    }
    if (k == Qt::Key_Backspace) {
        item->setText(item->text().left(item->text().size() - 1));
        m_substituiCelula = false;
        return;
    }
    const QString t = e->text();
    if (!t.isEmpty() && t.at(0).isPrint() && (c == ColCodigo || c == ColGrade || c == ColQtde || c == ColValor)) {
        item->setText((m_substituiCelula ? QString() : item->text()) + t);
        m_substituiCelula = false;
    }
}

bool TFMovEnSai::TrataTecla(QKeyEvent* e)
{
    QWidget* c = ControleDaTecla();
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (GridPesquisa->isVisible()) {
        if (enter && c == GridPesquisa) {
            AbreDocumentoPesquisado();
            return true;
        }
        if (e->key() == Qt::Key_Escape) {
            EstadoOcioso();
            return true;
        }
    }
    if (c == GridEntSai && (m_modo == QLatin1String("I") || m_modo == QLatin1String("A") || m_modo == QLatin1String("E"))) {
        const int k = e->key();
        if (k == Qt::Key_Escape) {
            if (m_modo == QLatin1String("I") &&
                !MsgPergunta(QStringLiteral("Tem certeza de que deseja abortar esta movimentação?")))
                return true;
            EstadoOcioso();
            return true;
        }
        if (k == Qt::Key_Up || k == Qt::Key_Down || k == Qt::Key_Left || k == Qt::Key_Right || k == Qt::Key_Tab ||
            k >= Qt::Key_F1)
            return k >= Qt::Key_F1 ? TFrmChildBasico::TrataTecla(e) : false;
        TeclaGrade(e);
        return true;
    }
    if (enter && c == TipoMov) {
        if (ValidaTipo())
            Documento->setFocus();
        return true;
    }
    if (enter && c == Dt_Movimento) {
        if (Dt_Movimento->Vazia())
            Dt_Movimento->SetData(LoginContext().DataMovimentoData().isValid() ? LoginContext().DataMovimentoData()
                                                                                : QDate::currentDate());
        else
            Dt_Movimento->setText(CompletaData(Dt_Movimento->text()));
        if (!Dt_Movimento->DataValor().isValid()) {
            MsgAviso(QStringLiteral("Data de movimento inválida."));
            return true;
        }
        TipoMov->setFocus();
        return true;
    }
    if (enter && c == Documento) {
        DocumentoExit();
        return true;
    }
    if (e->key() == Qt::Key_Escape && !m_modo.isEmpty()) {
        EstadoOcioso();
        return true;
    }
    if (c == TipoMov && !e->text().isEmpty() && e->text().at(0).isPrint()) {
        const QString l = e->text().toUpper();
        if (l != QLatin1String("E") && l != QLatin1String("S") && l != QLatin1String("C"))
            return true;
    }
    return TFrmChildBasico::TrataTecla(e);
}

bool TFMovEnSai::TeclaFuncao(int n)
{
    QPushButton* b = n == 2 ? BtInc : n == 3 ? BtAlt : n == 4 ? BtExc : n == 5 ? BtCons : n == 8 ? BtPesq : nullptr;
    if (b && b->isEnabled() && b->isVisible()) {
        b->click();
        return true;
    }
    return false;
}

bool TFMovEnSai::ExcluiDocumento()
{
    TGravacaoMovEnSai g(Livro());
    if (g.DataBloqueada(Dt_Movimento->DataValor())) {
        MsgAviso(QStringLiteral("Atenção!\rA data da movimentação atual está inferior a data do fechamento de "
                                "estoque.\rO sistema não irá excluir esta movimentação."));
        EstadoOcioso();
        return false;
    }
    if (!MsgPergunta(QStringLiteral("Confirma a exclusão deste movimento e de todos os seus itens?"))) {
        MsgInformacao(QStringLiteral("Para excluir um item pressione <DEL> sobre o mesmo."));
        GridEntSai->setEnabled(true);
        GridEntSai->setFocus();
        return true;
    }
    if (g.Exclui(DocumentoDaTela())) {
        m_carregado = false;
        EntraModo(QStringLiteral("E"), false);
    } else {
        EstadoOcioso();
    }
    return true;
}

void TFMovEnSai::MostraPesquisa(bool mostra)
{
    GridPesquisa->setVisible(mostra);
    BtVoltar->setVisible(mostra);
    for (QWidget* w : {static_cast<QWidget*>(GridEntSai), static_cast<QWidget*>(Dt_Movimento),
                       static_cast<QWidget*>(TipoMov), static_cast<QWidget*>(MostraMovimento),
                       static_cast<QWidget*>(Documento), static_cast<QWidget*>(TotalGeral)})
        w->setVisible(!mostra);
    for (QPushButton* b : {BtInc, BtAlt, BtExc, BtCons, BtPesq, BtOK, BtCancelar})
        b->setVisible(!mostra);
}

void TFMovEnSai::BtPesqClick()
{
    if (Valor(QStringLiteral("select count(*) from MVENTSAI where CODEMPRESA = :E"), {LoginContext().CodEmpresa}).toInt() == 0) {
        MsgAviso(QStringLiteral("Não existem movimentos cadastrados!"));
        EstadoOcioso();
        return;
    }
    auto* d = new TFPesEnSa(&Pesquisa, ParametroFat(QStringLiteral("CONTROLESERIE")) == QLatin1String("S"), this);
    d->ExecutaModal();
    if (Pesquisa.CancelouPesq)
        return;
    m_achados = FPesquisaMovEnSai(Principal(), LoginContext().CodEmpresa, Pesquisa);
    if (m_achados.isEmpty()) {
        MsgAviso(QStringLiteral("Não existem movimentos cadastrados que satisfaçam aos filtros informados!"));
        return;
    }
    GridPesquisa->setRowCount(m_achados.size());
    for (int r = 0; r < m_achados.size(); ++r) {
        const TDocPesqEnSai& a = m_achados[r];
        const QStringList cel{a.CodEmpresa, a.Dt_Movimento.toString(QStringLiteral("dd/MM/yyyy")), a.TipoMov, a.Documento};
        for (int c = 0; c < cel.size(); ++c)
            GridPesquisa->setItem(r, c, new QTableWidgetItem(cel[c]));
    }
    MostraPesquisa(true);
    Status->setText(QStringLiteral("Pressione <ENTER> ou clique 2 vezes para consultar um Movimento"));
    GridPesquisa->setFocus();
    GridPesquisa->setCurrentCell(0, 0);
}

void TFMovEnSai::AbreDocumentoPesquisado()
{
    const int r = GridPesquisa->currentRow();
    if (r < 0 || r >= m_achados.size())
        return;
    const TDocPesqEnSai a = m_achados[r];
    MostraPesquisa(false);
    m_modo = QStringLiteral("P");
    LimpaTela();
    Dt_Movimento->SetData(a.Dt_Movimento);
    TipoMov->setText(a.TipoMov);
    MostraMovimento->setCurrentIndex(MostraMovimento->findData(a.TipoMov));
    Documento->setText(a.Documento);
    CarregaDocumento();
    for (QWidget* w : {static_cast<QWidget*>(Dt_Movimento), static_cast<QWidget*>(TipoMov),
                       static_cast<QWidget*>(MostraMovimento), static_cast<QWidget*>(Documento)})
        w->setEnabled(false);
    for (QPushButton* b : {BtInc, BtCons, BtPesq, BtOK})
        b->setEnabled(false);
    const QString nivel = NivelPermissaoForm(this);
    BtAlt->setEnabled(nivel == QLatin1String("3") || nivel == QLatin1String("2"));
    BtExc->setEnabled(nivel == QLatin1String("3"));
    BtCancelar->setEnabled(true);
    GridEntSai->setEnabled(true);
    Status->setText(QStringLiteral("Consulta"));
    GridEntSai->setFocus();
}
