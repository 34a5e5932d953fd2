#include "sales/pos/TrocaPdv.h"

#include "core/Mensagens.h"
#include "core/LoginContext.h"
#include "core/db/Campo.h"
#include "core/db/Query.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
QString Fmt(double v, int casas)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', casas);
}
double Le(QString t)
{
    t.remove(QLatin1Char('.'));
    return t.replace(QLatin1Char(','), QLatin1Char('.')).trimmed().toDouble();
}
QString Zeros(const QString& t, int n)
{
    const QString s = t.trimmed();
    return s.isEmpty() ? s : s.rightJustified(n, QLatin1Char('0')).right(n);
}
QLineEdit* Edit(QWidget* pai, const char* nome, bool somenteLeitura = true)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(somenteLeitura);
    if (somenteLeitura)
        e->setFocusPolicy(Qt::NoFocus);
    return e;
}
QString Primeiro(TConexao* c, const QString& sql, const QVariantList& p)
{
    TQueryBdeDbExpress q(c);
    q.SQL().SetText(sql);
    for (int i = 0; i < p.size(); ++i)
        q.Params().Items(i).SetValue(p[i]);
    q.Open();
    return q.IsEmpty() ? QString() : q.DataSet()->Fields(0).AsString().trimmed();
}
} // namespace

TFTrocaPdvVenda::TFTrocaPdvVenda(TConexao* conexao, double vlrPedido, QWidget* pai)
    : TFrmBasico(pai), m_conexao(conexao), m_vlrPedido(vlrPedido)
{
    setObjectName(QStringLiteral("FTrocaPdvVenda"));
    setWindowTitle(QStringLiteral("Formulário de Troca"));
    m_precoEditavel = Primeiro(m_conexao, QStringLiteral("select first 1 MEXERPRECOTROCA from PARAFAT"), {}) == QLatin1String("S");
    m_precoAtual = Primeiro(m_conexao, QStringLiteral("select first 1 PRECOTROCAATUAL from PARAPDV"), {}) == QLatin1String("S");
    CodPedido = Edit(this, "CodPedido", false);
    CodPedido->setMaxLength(8);
    DataPedido = Edit(this, "DataPedido");
    CodCliente = Edit(this, "CodCliente");
    MostraCliente = Edit(this, "MostraCliente");
    CodVendedor = Edit(this, "CodVendedor");
    MostraVendedor = Edit(this, "MostraVendedor");
    VlrPedido = Edit(this, "VlrPedido");
    VlrTroca = Edit(this, "VlrTroca");
    VlrLiquido = Edit(this, "VlrLiquido");
    for (QLineEdit* e : {VlrPedido, VlrTroca, VlrLiquido})
        e->setAlignment(Qt::AlignRight);
    StringTroca = new QTableWidget(1, NumColunas, this);
    StringTroca->setObjectName(QStringLiteral("StringTroca"));
    StringTroca->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Grade"),
                                            QStringLiteral("Qtde"), QStringLiteral("Preço"), QStringLiteral("Nº Série")});
    const int larguras[] = {44, 276, 127, 56, 64, 130};
    for (int c = 0; c < NumColunas; ++c)
        StringTroca->setColumnWidth(c, larguras[c] + 20);
    StringTroca->verticalHeader()->hide();
    StringTroca->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                                 QAbstractItemView::DoubleClicked);
    for (int c = 0; c < NumColunas; ++c)
        Texto(0, c, QString());
    connect(StringTroca, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* i) { CelulaAlterada(i); });
    BtOk = new QPushButton(QStringLiteral("&Ok"), this);
    BtOk->setObjectName(QStringLiteral("BtOk"));
    BtCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    BtCancelar->setObjectName(QStringLiteral("BtCancelar"));
    connect(BtOk, &QPushButton::clicked, this, [this] {
        if (Confirma())
            accept();
    });
    connect(BtCancelar, &QPushButton::clicked, this, &QDialog::reject);

    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Pedido"), this), 0, 0);
    g->addWidget(CodPedido, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Data"), this), 0, 2);
    g->addWidget(DataPedido, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Cliente"), this), 1, 0);
    g->addWidget(CodCliente, 1, 1);
    g->addWidget(MostraCliente, 1, 2, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Vendedor"), this), 2, 0);
    g->addWidget(CodVendedor, 2, 1);
    g->addWidget(MostraVendedor, 2, 2, 1, 2);
    auto* valores = new QHBoxLayout;
    for (auto [rotulo, e] : {std::pair{QStringLiteral("Vlr Pedido"), VlrPedido}, std::pair{QStringLiteral("Vlr. Troca"), VlrTroca},
                             std::pair{QStringLiteral("Vlr. Líquido"), VlrLiquido}}) {
        valores->addWidget(new QLabel(rotulo, this));
        valores->addWidget(e);
    }
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BtOk);
    botoes->addWidget(BtCancelar);
    auto* l = new QVBoxLayout(this);
    l->addLayout(g);
    l->addWidget(StringTroca);
    l->addLayout(valores);
    l->addLayout(botoes);
    resize(760, 420);
    AtualizaTotais();
}

void TFTrocaPdvVenda::Texto(int linha, int coluna, const QString& t)
{
    const bool antes = m_preenchendo;
    m_preenchendo = true;
    QTableWidgetItem* i = StringTroca->item(linha, coluna);
    if (!i) {
        i = new QTableWidgetItem;
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (coluna == ColCodigo || coluna == ColQtde || coluna == ColSerie || (coluna == ColPreco && m_precoEditavel))
            f |= Qt::ItemIsEditable;
        i->setFlags(f);
        if (coluna == ColQtde || coluna == ColPreco)
            i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        StringTroca->setItem(linha, coluna, i);
    }
    i->setText(t);
    m_preenchendo = antes;
}

QString TFTrocaPdvVenda::Celula(int linha, int coluna) const
{
    const QTableWidgetItem* i = StringTroca->item(linha, coluna);
    return i ? i->text() : QString();
}

bool TFTrocaPdvVenda::TrataTecla(QKeyEvent* evento)
{
    if ((evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) && ControleDaTecla() == CodPedido) {
        if (FCarregaPedido())
            StringTroca->setFocus();
        return true;
    }
    return TFrmBasico::TrataTecla(evento);
}

void TFTrocaPdvVenda::PExcluiPedidoTroca(TConexao* conexao, const QString& empresa, const QString& pedidoVenda)
{
    TTransacao transacao(conexao);
    const QString troca = Primeiro(conexao,
                                   QStringLiteral("select CODPEDIDOTROCA from PEDIDOC where CODEMPRESA = :E and TIPOPEDIDO = "
                                                  "'55' and CODPEDIDO = :P"),
                                   {empresa, pedidoVenda});
    auto executa = [conexao](const QString& sql, const QVariantList& p) {
        TQueryBdeDbExpress q(conexao);
        q.SQL().SetText(sql);
        for (int i = 0; i < p.size(); ++i)
            q.Params().Items(i).SetValue(p[i]);
        q.ExecSQL();
    };
    // The sale no longer points to the order that goes.
    executa(QStringLiteral("update PEDIDOC set DESCONTOTROCA = 0, CODPEDIDOTROCA = null where CODEMPRESA = :E and "
                           "TIPOPEDIDO = '55' and CODPEDIDO = :P"),
            {empresa, pedidoVenda});
    if (!troca.isEmpty()) {
        executa(QStringLiteral("delete from PEDIDOI where CODEMPRESA = :E and TIPOPEDIDO = '55' and CODPEDIDO = :P"),
                {empresa, troca});
        executa(QStringLiteral("delete from PEDIDOC where CODEMPRESA = :E and TIPOPEDIDO = '55' and CODPEDIDO = :P"),
                {empresa, troca});
    }
    transacao.Confirma();
}

void TFTrocaPdvVenda::reject()
{
    if (m_contexto && m_contexto->TrocaInformada && !m_contexto->PedidoAlterado.isEmpty() && result() != Accepted) {
        if (!MsgPergunta(QStringLiteral("Deseja excluir o pedido de troca?")))
            return;
        try {
            PExcluiPedidoTroca(m_conexao, LoginContext().CodEmpresa, m_contexto->PedidoAlterado);
        } catch (const std::exception& e) {
            MsgAviso(QString::fromUtf8(e.what()));
            return;
        }
        m_contexto->TrocaExcluida = true;
    }
    TFrmBasico::reject();
}

bool TFTrocaPdvVenda::FPedidoJaTrocado(TConexao* conexao, const QString& empresa, const QString& pedido)
{
    return !Primeiro(conexao,
                     QStringLiteral("select first 1 CODPEDIDO from PEDIDOC where CODEMPRESA = :E and TIPOPEDIDO = '55' and "
                                    "CODPEDIDOORIGINAL = :P"),
                     {empresa, pedido})
                .isEmpty();
}

QString TFTrocaPdvVenda::FValidaSerieCONTSER(TConexao* conexao, const QString& empresa, const QString& pedido,
                                            const QString& produto, const QString& serie)
{
    // One read of the serial's movements (the key's first columns): whether
    // it left with the source order, and whether its current movement is an
    // entry below "50", which means the item is in stock.
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(QStringLiteral("select max(case when TIPOMOV = '55' and DOCUMENTO = :D then 1 else 0 end), max(case when "
                                   "MOVATUAL = 'S' and TIPOMOV < '50' then 1 else 0 end) from CONTSER where NUMSERIE = :S "
                                   "and CODPROD = :P and CODEMPRESA = :E"));
    q.Params().Items(0).SetValue(pedido.trimmed());
    q.Params().Items(1).SetValue(serie);
    q.Params().Items(2).SetValue(produto);
    q.Params().Items(3).SetValue(empresa);
    q.Open();
    const bool vendido = q.DataSet()->Fields(0).AsInteger() == 1;
    const bool emEstoque = q.DataSet()->Fields(1).AsInteger() == 1;
    if (!pedido.trimmed().isEmpty() && !vendido)
        return QStringLiteral("O número de série digitado não consta do pedido original!");
    if (emEstoque)
        return QStringLiteral("Este número de série já está em estoque!");
    return QString();
}

bool TFTrocaPdvVenda::FCarregaPedido()
{
    const QString pedido = Zeros(CodPedido->text(), 8);
    m_origem.clear();
    m_taxaDesconto = 0;
    if (pedido.isEmpty())
        return true;
    TQueryBdeDbExpress c(m_conexao);
    c.SQL().SetText(QStringLiteral("select p.DATAPEDIDO, p.CODCLIENTE, p.CODVENDEDOR, p.COMISSAO, p.DESCONTOVLR, p.DESCONTOPERC, "
                                   "p.FATURADO, p.CODPEDIDOVENDA, c.NOME, v.NOME as VENDEDOR from PEDIDOC p left join CLIENTE c on "
                                   "c.CODCLIENTE = p.CODCLIENTE left join VENDEND v on v.CODVENDEDOR = p.CODVENDEDOR where "
                                   "p.CODEMPRESA = :E and p.TIPOPEDIDO = '55' and p.CODPEDIDO = :P"));
    c.ParamByName(QStringLiteral("E")).SetAsString(LoginContext().CodEmpresa);
    c.ParamByName(QStringLiteral("P")).SetAsString(pedido);
    c.Open();
    auto recusa = [this](const QString& m, bool limpa = false, bool informacao = false) {
        if (informacao)
            MsgInformacao(m);
        else
            MsgAviso(m);
        if (limpa)
            CodPedido->clear();
        CodPedido->setFocus();
        CodPedido->selectAll();
        return false;
    };
    CodPedido->setText(pedido);
    // An order is exchanged at most once.
    if (!m_recarregando && FPedidoJaTrocado(m_conexao, LoginContext().CodEmpresa, pedido))
        return recusa(QStringLiteral("Atenção: Tentando fazer a troca de um pedido já trocado."));
    if (c.IsEmpty())
        return recusa(QStringLiteral("Pedido não existente."), false, true);
    const QString cliente = c.FieldByName(QStringLiteral("CODCLIENTE")).AsString().trimmed();
    if (m_contexto && !m_recarregando) {
        if (m_contexto->ClienteVenda.trimmed().isEmpty())
            m_contexto->ClienteVenda = cliente;
        else if (m_contexto->ClienteVenda.trimmed() != cliente)
            return recusa(QStringLiteral("O cliente da troca deve ser o mesmo da venda!"));
    }
    if (c.FieldByName(QStringLiteral("FATURADO")).AsString().trimmed() == QLatin1String("N"))
        return recusa(QStringLiteral("Pedido não faturado! Não é permitido fazer troca de um pedido não faturado."), true);
    if (!c.FieldByName(QStringLiteral("CODPEDIDOVENDA")).AsString().trimmed().isEmpty())
        return recusa(QStringLiteral("Atenção: Este pedido que você digitou é apenas para controle\rinterno do Sistema para a "
                                     "troca de mercadorias."),
                      true, true);
    CodPedido->setText(pedido);
    DataPedido->setText(c.FieldByName(QStringLiteral("DATAPEDIDO")).AsDate().toString(QStringLiteral("dd/MM/yyyy")));
    CodCliente->setText(c.FieldByName(QStringLiteral("CODCLIENTE")).AsString().trimmed());
    MostraCliente->setText(c.FieldByName(QStringLiteral("NOME")).AsString().trimmed());
    CodVendedor->setText(c.FieldByName(QStringLiteral("CODVENDEDOR")).AsString().trimmed());
    MostraVendedor->setText(c.FieldByName(QStringLiteral("VENDEDOR")).AsString().trimmed());
    m_comissao = c.FieldByName(QStringLiteral("COMISSAO")).AsFloat();
    TQueryBdeDbExpress i(m_conexao);
    i.SQL().SetText(QStringLiteral("select CODPROD, CODGRADE, QUANTIDADE, PRECOUNIT from PEDIDOI where CODEMPRESA = :E and "
                                   "TIPOPEDIDO = '55' and CODPEDIDO = :P order by ITEM"));
    i.ParamByName(QStringLiteral("E")).SetAsString(LoginContext().CodEmpresa);
    i.ParamByName(QStringLiteral("P")).SetAsString(pedido);
    i.Open();
    double total = 0;
    for (i.First(); !i.Eof(); i.Next()) {
        TItemOrigem o;
        o.CodProd = i.FieldByName(QStringLiteral("CODPROD")).AsString().trimmed();
        o.CodGrade = i.FieldByName(QStringLiteral("CODGRADE")).AsString().trimmed();
        if (o.CodGrade.isEmpty())
            o.CodGrade = QStringLiteral("0000");
        o.Quantidade = i.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
        o.Preco = i.FieldByName(QStringLiteral("PRECOUNIT")).AsFloat();
        total += o.Quantidade * o.Preco;
        m_origem << o;
    }
    // The order's own discount, spread over its items as a rate.
    m_taxaDesconto = total != 0 ? c.FieldByName(QStringLiteral("DESCONTOVLR")).AsFloat() * 100 / total +
                                      c.FieldByName(QStringLiteral("DESCONTOPERC")).AsFloat()
                                : 0;
    return true;
}

double TFTrocaPdvVenda::QtdeVendida(const QString& prod, const QString& grade) const
{
    double q = 0;
    for (const TItemOrigem& o : m_origem)
        if (o.CodProd == prod && o.CodGrade == grade)
            q += o.Quantidade;
    return q;
}

void TFTrocaPdvVenda::PreencheProduto(int linha, const QString& codigo)
{
    const QString cod = codigo.trimmed().toUpper();
    auto limpa = [this, linha] {
        for (int c = 0; c < NumColunas; ++c)
            Texto(linha, c, QString());
    };
    if (cod.isEmpty()) {
        limpa();
        return;
    }
    const QString prod = cod.length() < 6 && cod.at(0).isDigit() ? cod.rightJustified(6, QLatin1Char('0')) : cod;
    TQueryBdeDbExpress p(m_conexao);
    p.SQL().SetText(QStringLiteral("select DESCRICAO, PRECO from PRODUTO where CODPROD = :P"));
    p.ParamByName(QStringLiteral("P")).SetAsString(prod);
    p.Open();
    if (p.IsEmpty()) {
        MsgAviso(QStringLiteral("Produto não cadastrado."));
        limpa();
        return;
    }
    const TItemOrigem* origem = nullptr;
    for (const TItemOrigem& o : m_origem)
        if (o.CodProd == prod) {
            origem = &o;
            break;
        }
    if (!CodPedido->text().trimmed().isEmpty() && !origem) {
        MsgAviso(QStringLiteral("O produto '%1' não consta no pedido de origem.").arg(prod));
        limpa();
        return;
    }
    Texto(linha, ColCodigo, prod);
    Texto(linha, ColDescricao, p.FieldByName(QStringLiteral("DESCRICAO")).AsString().trimmed());
    const QString grade = origem ? origem->CodGrade : QStringLiteral("0000");
    const QString descGrade =
        grade == QLatin1String("0000")
            ? QStringLiteral("GRADE PADRÃO")
            : Primeiro(m_conexao, QStringLiteral("select DESCRICAO from GRADE where CODGRADE = :G"), {grade});
    Texto(linha, ColGrade, grade + QStringLiteral(" - ") + descGrade);
    const double preco = origem && !m_precoAtual ? origem->Preco * (1 - m_taxaDesconto / 100)
                                                 : p.FieldByName(QStringLiteral("PRECO")).AsFloat();
    Texto(linha, ColPreco, Fmt(preco, 2));
    // The quantity sold in the source order is proposed.
    if (Celula(linha, ColQtde).trimmed().isEmpty())
        Texto(linha, ColQtde, Fmt(origem ? QtdeVendida(origem->CodProd, origem->CodGrade) : 1, 3));
    // A new empty line after the last filled one; the exchange holds at most 99 items.
    if (linha == StringTroca->rowCount() - 1 && StringTroca->rowCount() >= TDadosTroca::MaxLinhas)
        MsgAviso(QStringLiteral("A troca comporta no máximo %1 produtos.").arg(TDadosTroca::MaxLinhas));
    if (linha == StringTroca->rowCount() - 1 && StringTroca->rowCount() < TDadosTroca::MaxLinhas) {
        StringTroca->insertRow(StringTroca->rowCount());
        for (int c = 0; c < NumColunas; ++c)
            Texto(StringTroca->rowCount() - 1, c, QString());
    }
    CodPedido->setEnabled(false);
    StringTroca->setCurrentCell(linha, ColQtde);
}

void TFTrocaPdvVenda::CelulaAlterada(QTableWidgetItem* item)
{
    if (m_preenchendo)
        return;
    const int r = item->row();
    if (item->column() == ColCodigo) {
        PreencheProduto(r, item->text());
    } else if (item->column() == ColQtde || item->column() == ColPreco) {
        const double v = Le(item->text());
        if (v < 0 || (item->column() == ColQtde && v == 0 && !Celula(r, ColCodigo).isEmpty())) {
            MsgAviso(QStringLiteral("Valor inválido."));
            Texto(r, item->column(), Fmt(item->column() == ColQtde ? 1 : 0, item->column() == ColQtde ? 3 : 2));
        } else {
            Texto(r, item->column(), Fmt(v, item->column() == ColQtde ? 3 : 2));
        }
    }
    AtualizaTotais();
}

double TFTrocaPdvVenda::FTotalTroca() const
{
    double t = 0;
    for (int r = 0; r < StringTroca->rowCount(); ++r)
        if (!Celula(r, ColCodigo).trimmed().isEmpty())
            t += Le(Celula(r, ColQtde)) * Le(Celula(r, ColPreco));
    return t;
}

void TFTrocaPdvVenda::AtualizaTotais()
{
    VlrPedido->setText(Fmt(m_vlrPedido, 2));
    VlrTroca->setText(Fmt(FTotalTroca(), 2));
    VlrLiquido->setText(Fmt(m_vlrPedido - FTotalTroca(), 2));
}

bool TFTrocaPdvVenda::Confirma()
{
    TDadosTroca d;
    d.CodPedidoOriginal = CodPedido->text().trimmed();
    d.CodCliente = CodCliente->text().trimmed();
    d.CodVendedor = CodVendedor->text().trimmed();
    d.DataPedido = QDate::fromString(DataPedido->text(), QStringLiteral("dd/MM/yyyy"));
    d.Comissao = m_comissao;
    QMap<QString, double> devolvidas;
    for (int r = 0; r < StringTroca->rowCount(); ++r) {
        const QString prod = Celula(r, ColCodigo).trimmed();
        if (prod.isEmpty())
            continue;
        TLinhaTroca l;
        l.CodProd = prod;
        l.Quantidade = Le(Celula(r, ColQtde));
        l.PrecoUnit = Le(Celula(r, ColPreco));
        l.CodGrade = Celula(r, ColGrade).left(4);
        l.Serie = Celula(r, ColSerie).trimmed();
        if (Primeiro(m_conexao, QStringLiteral("select CONTROLESERIE from PRODUTO where CODPROD = :P"), {prod}) ==
            QLatin1String("S")) {
            QString recusa;
            if (l.Serie.isEmpty())
                recusa = QStringLiteral("Nº de série não pode ficar em branco!");
            for (const TLinhaTroca& outra : d.Linhas)
                if (recusa.isEmpty() && outra.CodProd == prod && outra.Serie == l.Serie)
                    recusa = QStringLiteral("Nº de série já digitado!");
            if (recusa.isEmpty())
                recusa = FValidaSerieCONTSER(m_conexao, LoginContext().CodEmpresa, d.CodPedidoOriginal, prod, l.Serie);
            if (!recusa.isEmpty()) {
                MsgAviso(recusa);
                StringTroca->setCurrentCell(r, ColSerie);
                return false;
            }
        }
        // What goes back never exceeds what the source order sold.
        devolvidas[prod + QLatin1Char(';') + l.CodGrade] += l.Quantidade;
        if (!d.CodPedidoOriginal.isEmpty() &&
            devolvidas.value(prod + QLatin1Char(';') + l.CodGrade) > QtdeVendida(prod, l.CodGrade) + 1e-9) {
            MsgAviso(QStringLiteral("A quantidade do produto '%1' é superior à quantidade vendida no pedido de origem.")
                         .arg(prod));
            StringTroca->setCurrentCell(r, ColQtde);
            return false;
        }
        d.Linhas << l;
    }
    if (d.Linhas.isEmpty()) {
        MsgAviso(QStringLiteral("Nenhum produto foi informado para a troca."));
        return false;
    }
    d.Valor = d.FTotalTroca();
    m_dados = d;
    return true;
}

void TFTrocaPdvVenda::PreencheDe(const TDadosTroca& d)
{
    if (d.Vazia())
        return;
    CodPedido->setText(d.CodPedidoOriginal);
    m_recarregando = true;
    FCarregaPedido();
    m_recarregando = false;
    StringTroca->setRowCount(0);
    for (const TLinhaTroca& l : d.Linhas) {
        const int r = StringTroca->rowCount();
        StringTroca->insertRow(r);
        for (int c = 0; c < NumColunas; ++c)
            Texto(r, c, QString());
        Texto(r, ColQtde, Fmt(l.Quantidade, 3));
        PreencheProduto(r, l.CodProd);
        Texto(r, ColPreco, Fmt(l.PrecoUnit, 2));
        Texto(r, ColSerie, l.Serie);
    }
    if (StringTroca->rowCount() == 0 || !Celula(StringTroca->rowCount() - 1, ColCodigo).isEmpty()) {
        StringTroca->insertRow(StringTroca->rowCount());
        for (int c = 0; c < NumColunas; ++c)
            Texto(StringTroca->rowCount() - 1, c, QString());
    }
    AtualizaTotais();
}

bool TFTrocaPdvVenda::FInformaTroca(TConexao* conexao, double vlrPedido, TDadosTroca& dados, QWidget* pai,
                                    TContextoTroca* contexto)
{
    auto* f = new TFTrocaPdvVenda(conexao, vlrPedido, pai);
    f->setAttribute(Qt::WA_DeleteOnClose, false);
    f->m_contexto = contexto;
    f->PreencheDe(dados);
    const bool ok = f->ExecutaModal() == QDialog::Accepted;
    if (ok)
        dados = f->Dados();
    delete f;
    return ok;
}
