#include "sales/items/listaescolar/ImportaListaEscolar.h"

#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/consultas/ConsultasCadastros.h"
#include "core/db/Conexao.h"
#include "core/db/DataSet.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/pesquisa/Pesquisas.h"
#include "sales/items/listaescolar/PesqListaEscolar.h"
#include "sales/items/listaescolar/RetornaGrade.h"

#include <QRegularExpressionValidator>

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

namespace {

const QString kGradePadrao = QStringLiteral("0000 - GRADE PADRÃO");

double Numero(const QString& texto)
{
    try {
        return FTextoParaValor(texto.trimmed());
    } catch (const std::exception&) {
        return 0;
    }
}

} // namespace

QString FColunaPreco(int tabelaPreco)
{
    switch (tabelaPreco) {
    case 2: return QStringLiteral("PRODUTO.Preco2");
    case 3: return QStringLiteral("PRODUTO.Preco3");
    case 5: return QStringLiteral("PRODUTO.Preco4");
    case 6: return QStringLiteral("COMPPROD.PrecoCusto");
    case 7: return QStringLiteral("COMPPROD.PrecoMedio");
    default: return QStringLiteral("PRODUTO.Preco");
    }
}

TFImportaListaEscolar::TFImportaListaEscolar(QWidget* pai) : TFrmBasico(pai)
{
    setObjectName(QStringLiteral("FImportaListaEscolar"));
    setWindowTitle(QStringLiteral("Importação de Lista de Vendas"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* layout = new QVBoxLayout(this);
    auto* cab = new QHBoxLayout;
    auto edit = [this](const char* nome) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        return e;
    };
    CodLista = edit("CodLista");
    CodLista->setMaxLength(8);
    CodLista->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,8}")), CodLista));
    TotalItens = edit("TotalItens");
    ValorTotal = edit("ValorTotal");
    for (QLineEdit* e : {TotalItens, ValorTotal}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    cab->addWidget(new QLabel(QStringLiteral("Código da Lista"), this));
    cab->addWidget(CodLista);
    cab->addWidget(new QLabel(QStringLiteral("Número de Itens"), this));
    cab->addWidget(TotalItens);
    cab->addWidget(new QLabel(QStringLiteral("Total do Orçamento"), this));
    cab->addWidget(ValorTotal);
    layout->addLayout(cab);
    GridProdutos = new QTableWidget(1, 7, this);
    GridProdutos->setObjectName(QStringLiteral("GridProdutos"));
    GridProdutos->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Grade"),
                                             QStringLiteral("Quantidade"), QStringLiteral("Unid."), QStringLiteral("Preço Unit."),
                                             QStringLiteral("Total Item")});
    GridProdutos->verticalHeader()->hide();
    GridProdutos->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked
                                  | QAbstractItemView::EditKeyPressed);
    layout->addWidget(GridProdutos);
    layout->addWidget(new QLabel(QStringLiteral("[Delete] - Exclui item da lista"), this));
    layout->addWidget(new QLabel(QStringLiteral("[Insert] - Inclui linha no grid"), this));
    auto* botoes = new QHBoxLayout;
    auto bt = [this, botoes](const char* nome, const QString& texto) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nome));
        botoes->addWidget(b);
        return b;
    };
    BtPesquisar = bt("BtPesquisar", QStringLiteral("&Pesquisar"));
    BtRestaurar = bt("BtRestaurar", QStringLiteral("&Restaurar Lista"));
    BtLimpar = bt("BtLimpar", QStringLiteral("Li&mpar"));
    BtImportar = bt("BtImportar", QStringLiteral("&Importar"));
    BtSair = bt("BtSair", QStringLiteral("&Sair"));
    layout->addLayout(botoes);

    {
        TQueryBdeDbExpress q(TFrmBasico::ConexaoPrincipal());
        q.SQL().SetText(QStringLiteral("SELECT controlegrade, mascquant, mascpreco FROM parafat"));
        q.Open();
        if (!q.IsEmpty()) {
            m_controleGrade = q.FieldByName(QStringLiteral("CONTROLEGRADE")).AsString().trimmed() == QLatin1String("S");
            m_mascQuant = q.FieldByName(QStringLiteral("MASCQUANT")).AsString().trimmed();
            m_mascPreco = q.FieldByName(QStringLiteral("MASCPRECO")).AsString().trimmed();
        }
    }
    GridProdutos->setColumnHidden(ColGrade, !m_controleGrade);
    GridProdutos->setColumnWidth(ColCodigo, 50);
    GridProdutos->setColumnWidth(ColQuantidade, 90);
    GridProdutos->setColumnWidth(ColUnidade, 50);
    GridProdutos->setColumnWidth(ColPreco, 100);
    GridProdutos->setColumnWidth(ColTotal, 110);
    PLimpaGrid();

    connect(CodLista, &QLineEdit::textChanged, this, [this] { PLimpaGrid(); });
    connect(BtPesquisar, &QPushButton::clicked, this, [this] {
        TFPesqListaEscolar pesquisa(this);
        const int escolhida = pesquisa.FPesquisaLista();
        if (escolhida > 0) {
            CodLista->setText(QString::number(escolhida));
            PCarregaLista();
            GridProdutos->setFocus();
        }
    });
    connect(BtRestaurar, &QPushButton::clicked, this, [this] {
        if (!CodLista->text().trimmed().isEmpty() && FExisteLista()) {
            PLimpaGrid();
            PCarregaLista();
        }
    });
    connect(BtLimpar, &QPushButton::clicked, this, [this] {
        if (MsgPergunta(QStringLiteral("Deseja limpar a lista atual?"), QStringLiteral("Atenção")))
            CodLista->clear();
    });
    connect(BtImportar, &QPushButton::clicked, this, [this] {
        if (Importa())
            accept();
    });
    connect(BtSair, &QPushButton::clicked, this, [this] { reject(); });
    connect(GridProdutos, &QTableWidget::cellChanged, this, [this](int, int coluna) {
        if (coluna == ColQuantidade)
            PAtualizaTotais();
    });
    resize(820, 480);
}

std::unique_ptr<TListaEscolar> TFImportaListaEscolar::FImportaLista(int tabelaPreco)
{
    m_tabelaPreco = tabelaPreco;
    if (ExecutaDialogo(this) != QDialog::Accepted)
        return nullptr;
    auto lista = std::make_unique<TListaEscolar>();
    for (int r = 0; r < GridProdutos->rowCount(); ++r) {
        if (Celula(r, ColCodigo).trimmed().isEmpty())
            continue;
        TItemLista& i = lista->Add();
        i.SetCodProd(Celula(r, ColCodigo).trimmed());
        i.SetCodGrade(Celula(r, ColGrade).left(4));
        i.SetQuantidade(Numero(Celula(r, ColQuantidade)));
        i.SetPreco(Numero(Celula(r, ColPreco)));
    }
    return lista;
}

QString TFImportaListaEscolar::Celula(int linha, int coluna) const
{
    const QTableWidgetItem* i = GridProdutos->item(linha, coluna);
    return i ? i->text() : QString();
}

void TFImportaListaEscolar::DefineCelula(int linha, int coluna, const QString& texto)
{
    const bool bloqueado = GridProdutos->blockSignals(true);
    QTableWidgetItem* i = GridProdutos->item(linha, coluna);
    if (!i) {
        i = new QTableWidgetItem;
        const bool editavel = coluna == ColCodigo || coluna == ColQuantidade || (coluna == ColGrade && m_controleGrade);
        if (!editavel)
            i->setFlags(i->flags() & ~Qt::ItemIsEditable);
        if (coluna == ColQuantidade || coluna == ColPreco || coluna == ColTotal)
            i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        GridProdutos->setItem(linha, coluna, i);
    }
    i->setText(texto);
    GridProdutos->blockSignals(bloqueado);
}

QString TFImportaListaEscolar::Preco(double valor) const
{
    return m_mascPreco.isEmpty() ? QLocale(QLocale::Portuguese, QLocale::Brazil).toString(valor, 'f', 2)
                                 : FFormataValorMascara(m_mascPreco, valor).trimmed();
}

QString TFImportaListaEscolar::Quantidade(double valor) const
{
    return m_mascQuant.isEmpty() ? QLocale(QLocale::Portuguese, QLocale::Brazil).toString(valor, 'f', 2)
                                 : FFormataValorMascara(m_mascQuant, valor).trimmed();
}

void TFImportaListaEscolar::PLimpaGrid()
{
    GridProdutos->setRowCount(1);
    for (int c = 0; c <= ColTotal; ++c)
        DefineCelula(0, c, QString());
    TotalItens->setText(Quantidade(0));
    ValorTotal->setText(Preco(0));
}

bool TFImportaListaEscolar::FExisteLista()
{
    TQueryBdeDbExpress q(TFrmBasico::ConexaoPrincipal());
    q.SQL().SetText(QStringLiteral("select IdLista from ListaEscolarC where IdLista = :PIdLista"));
    q.ParamByName(QStringLiteral("PIdLista")).SetAsInteger(CodLista->text().trimmed().toInt());
    q.Open();
    if (q.IsEmpty()) {
        MsgAviso(QStringLiteral("Lista não encontrada."));
        CodLista->clear();
        CodLista->setFocus();
        return false;
    }
    return true;
}

double TFImportaListaEscolar::PrecoVenda(double preco, double promo, const QDate& inicio, const QDate& fim) const
{
    const QDate hoje = LoginContext().DataMovimentoData();
    if (promo > 0 && inicio.isValid() && fim.isValid() && hoje >= inicio && hoje <= fim)
        return promo;
    return preco;
}

void TFImportaListaEscolar::PCarregaLista()
{
    // The price column comes from a fixed table; the branch's COMPPROD row
    // gives the cost and average prices.
    const QString preco = FColunaPreco(m_tabelaPreco);
    TQueryBdeDbExpress q(TFrmBasico::ConexaoPrincipal());
    q.SQL().SetText(QStringLiteral(
        "select PRODUTO.descricao as nomeproduto, LISTAESCOLARI.codgrade, GRADE.descricao as nomegrade, PRODUTO.unidadesaida, "
        "PRODUTO.codprod, %1 as preco, PRODUTO.precopromo, PRODUTO.datainipromo, PRODUTO.datafimpromo, "
        "LISTAESCOLARI.quantidade from LISTAESCOLARI inner join PRODUTO on PRODUTO.codprod = LISTAESCOLARI.codproduto "
        "left join GRADE on GRADE.codgrade = LISTAESCOLARI.codgrade "
        "left join COMPPROD on COMPPROD.CodProd = PRODUTO.codprod and COMPPROD.CodGrade = LISTAESCOLARI.codgrade "
        "and COMPPROD.CodEmpresa = :PEmpresa where LISTAESCOLARI.IdLista = :PIdLista "
        "group by 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 order by 1").arg(preco));
    q.ParamByName(QStringLiteral("PEmpresa")).SetAsString(LoginContext().CodEmpresa);
    q.ParamByName(QStringLiteral("PIdLista")).SetAsInteger(CodLista->text().trimmed().toInt());
    q.Open();
    GridProdutos->setRowCount(0);
    while (!q.Eof()) {
        const int r = GridProdutos->rowCount();
        GridProdutos->insertRow(r);
        for (int c = 0; c <= ColTotal; ++c)
            DefineCelula(r, c, QString());
        DefineCelula(r, ColCodigo, q.FieldByName(QStringLiteral("CODPROD")).AsString());
        FAtualizaProduto(r);
        const QString grade = q.FieldByName(QStringLiteral("CODGRADE")).AsString().trimmed();
        if (grade != QLatin1String("0000") && !grade.isEmpty()) {
            DefineCelula(r, ColGrade, grade);
            FValidaGrade(r);
        } else {
            DefineCelula(r, ColGrade, kGradePadrao);
        }
        const double qtde = q.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
        DefineCelula(r, ColQuantidade, Quantidade(qtde));
        DefineCelula(r, ColUnidade, q.FieldByName(QStringLiteral("UNIDADESAIDA")).AsString());
        const double unit = PrecoVenda(q.FieldByName(QStringLiteral("PRECO")).AsFloat(),
                                       q.FieldByName(QStringLiteral("PRECOPROMO")).AsFloat(),
                                       q.FieldByName(QStringLiteral("DATAINIPROMO")).AsDateTime().date(),
                                       q.FieldByName(QStringLiteral("DATAFIMPROMO")).AsDateTime().date());
        DefineCelula(r, ColPreco, Preco(unit));
        DefineCelula(r, ColTotal, Preco(qtde * unit));
        q.Next();
    }
    if (GridProdutos->rowCount() == 0)
        PLimpaGrid();
    PAtualizaTotais();
}

bool TFImportaListaEscolar::FAtualizaProduto(int linha)
{
    const QString codigo = Celula(linha, ColCodigo).trimmed();
    if (codigo.isEmpty())
        return true;
    QStringList chaves;
    {
        TQueryBdeDbExpress q(TFrmBasico::ConexaoPrincipal());
        q.SQL().SetText(QStringLiteral("select Chave1, Chave2, Chave3 from ParaPesq"));
        q.Open();
        if (!q.IsEmpty())
            for (const char* c : {"CHAVE1", "CHAVE2", "CHAVE3"})
                chaves << q.FieldByName(QLatin1String(c)).AsString().trimmed();
    }
    if (chaves.isEmpty())
        chaves << QStringLiteral("Código Produto");
    for (const QString& chave : std::as_const(chaves)) {
        // The key captions name fixed columns.
        QString coluna;
        if (chave == QStringLiteral("Código Produto"))
            coluna = QStringLiteral("CodProd");
        else if (chave == QStringLiteral("Referência"))
            coluna = QStringLiteral("Referencia");
        else if (chave == QStringLiteral("Referência Fabricante"))
            coluna = QStringLiteral("RefFabricante");
        else
            continue;
        TQueryBdeDbExpress q(TFrmBasico::ConexaoPrincipal());
        q.SQL().SetText(QStringLiteral("select first 1 CodProd, Descricao, UnidadeSaida, Preco, PrecoPromo, DataIniPromo, "
                                       "DataFimPromo from Produto where %1 = :PValor and coalesce(Ativo, 'S') <> 'N'")
                            .arg(coluna));
        q.ParamByName(QStringLiteral("PValor")).SetAsString(coluna == QLatin1String("CodProd") ? ZeroEsquerda(codigo, 6) : codigo);
        q.Open();
        if (q.IsEmpty())
            continue;
        DefineCelula(linha, ColCodigo, q.FieldByName(QStringLiteral("CODPROD")).AsString());
        DefineCelula(linha, ColDescricao, q.FieldByName(QStringLiteral("DESCRICAO")).AsString());
        DefineCelula(linha, ColUnidade, q.FieldByName(QStringLiteral("UNIDADESAIDA")).AsString());
        DefineCelula(linha, ColPreco,
                     Preco(PrecoVenda(q.FieldByName(QStringLiteral("PRECO")).AsFloat(),
                                      q.FieldByName(QStringLiteral("PRECOPROMO")).AsFloat(),
                                      q.FieldByName(QStringLiteral("DATAINIPROMO")).AsDateTime().date(),
                                      q.FieldByName(QStringLiteral("DATAFIMPROMO")).AsDateTime().date())));
        return true;
    }
    MsgInformacao(QStringLiteral("Atenção! Produto não encontrado."));
    DefineCelula(linha, ColCodigo, QString());
    Vai(linha, ColCodigo);
    return false;
}

bool TFImportaListaEscolar::FValidaGrade(int linha)
{
    const QString codigo = Celula(linha, ColCodigo).trimmed();
    if (!m_controleGrade || codigo.isEmpty())
        return true;
    int tipo = 0;
    {
        TQueryBdeDbExpress q(TFrmBasico::ConexaoPrincipal());
        q.SQL().SetText(QStringLiteral("select Grade from Produto where CodProd = :PCodProd"));
        q.ParamByName(QStringLiteral("PCodProd")).SetAsString(codigo);
        q.Open();
        if (q.IsEmpty()) {
            MsgInformacao(QStringLiteral("Produto não encontrado."));
            Vai(linha, ColCodigo);
            return false;
        }
        tipo = q.FieldByName(QStringLiteral("GRADE")).AsInteger();
    }
    if (tipo == 0) {
        DefineCelula(linha, ColGrade, kGradePadrao);
        return true;
    }
    const QString grade = Celula(linha, ColGrade).left(4);
    TQueryBdeDbExpress q(TFrmBasico::ConexaoPrincipal());
    q.SQL().SetText(QStringLiteral("select PRODGRADE.CodGrade, GRADE.Descricao from PRODGRADE left join GRADE on "
                                   "GRADE.CodGrade = PRODGRADE.CodGrade where PRODGRADE.CodProd = :PCodProd and "
                                   "PRODGRADE.CodGrade = :PCodGrade"));
    q.ParamByName(QStringLiteral("PCodProd")).SetAsString(codigo);
    q.ParamByName(QStringLiteral("PCodGrade")).SetAsString(grade);
    q.Open();
    if (q.IsEmpty()) {
        MsgAviso(QStringLiteral("Grade não cadastrada para o produto informado."));
        Vai(linha, ColGrade);
        return false;
    }
    QString descricao;
    if (tipo == 3) {
        TQueryBdeDbExpress s(TFrmBasico::ConexaoPrincipal());
        s.SQL().SetText(QStringLiteral("select DescSubGrade from SubGrade where CodSubGrade = :PDiv1 and TipoDivisao = 1 "
                                       "union all select DescSubGrade from SubGrade where CodSubGrade = :PDiv2 and TipoDivisao = 2"));
        s.ParamByName(QStringLiteral("PDiv1")).SetAsString(grade.mid(0, 2));
        s.ParamByName(QStringLiteral("PDiv2")).SetAsString(grade.mid(2, 2));
        s.Open();
        QStringList partes;
        for (; !s.Eof(); s.Next())
            partes << s.FieldByName(QStringLiteral("DESCSUBGRADE")).AsString().trimmed();
        descricao = partes.join(QLatin1Char(' '));
    } else {
        descricao = q.FieldByName(QStringLiteral("DESCRICAO")).AsString().trimmed();
    }
    DefineCelula(linha, ColGrade, descricao.isEmpty() ? grade : grade + QStringLiteral(" - ") + descricao);
    return true;
}

bool TFImportaListaEscolar::FValidaQuantidade(int linha)
{
    if (Celula(linha, ColCodigo).trimmed().isEmpty())
        return true;
    if (Numero(Celula(linha, ColQuantidade)) <= 0) {
        MsgInformacao(QStringLiteral("Atenção! Valor não permitido.\rA quantidade deve ser maior que zero."));
        DefineCelula(linha, ColQuantidade, QString());
        Vai(linha, ColQuantidade);
        return false;
    }
    if (!FAtualizaProduto(linha))
        return true;
    if (!FValidaFracionado(TFrmBasico::ConexaoPrincipal(), Celula(linha, ColCodigo).trimmed(), Celula(linha, ColQuantidade))) {
        DefineCelula(linha, ColQuantidade, QString());
        return false;
    }
    return true;
}

bool TFImportaListaEscolar::FProdutoRepetido(int linha)
{
    const QString codigo = ZeroEsquerda(Celula(linha, ColCodigo).trimmed(), 6);
    if (Celula(linha, ColCodigo).trimmed().isEmpty())
        return false;
    for (int r = 0; r < GridProdutos->rowCount(); ++r)
        if (r != linha && !Celula(r, ColCodigo).trimmed().isEmpty() && ZeroEsquerda(Celula(r, ColCodigo).trimmed(), 6) == codigo) {
            MsgAviso(QStringLiteral("O produto código %1 foi informado mais de uma vez.").arg(codigo));
            return true;
        }
    return false;
}

bool TFImportaListaEscolar::FGradeRepetida(int linha)
{
    const QString codigo = Celula(linha, ColCodigo).trimmed();
    if (codigo.isEmpty())
        return false;
    const QString grade = Celula(linha, ColGrade).left(4);
    for (int r = 0; r < GridProdutos->rowCount(); ++r)
        if (r != linha && Celula(r, ColCodigo).trimmed() == codigo && Celula(r, ColGrade).left(4) == grade) {
            MsgAviso(QStringLiteral("O produto código %1 e grade %2 foi informado mais de uma vez.").arg(codigo, grade));
            return true;
        }
    return false;
}

void TFImportaListaEscolar::PAtualizaTotais()
{
    double itens = 0, total = 0;
    for (int r = 0; r < GridProdutos->rowCount(); ++r) {
        const double qtde = Numero(Celula(r, ColQuantidade));
        const double item = qtde * Numero(Celula(r, ColPreco));
        itens += qtde;
        total += item;
        DefineCelula(r, ColTotal, Preco(item));
    }
    TotalItens->setText(Quantidade(itens));
    ValorTotal->setText(Preco(total));
}

void TFImportaListaEscolar::Vai(int linha, int coluna)
{
    GridProdutos->setCurrentCell(linha, coluna);
}

void TFImportaListaEscolar::EnterNaGrade()
{
    const int linha = GridProdutos->currentRow();
    const int coluna = GridProdutos->currentColumn();
    if (linha < 0)
        return;
    if (coluna == ColQuantidade && !FValidaQuantidade(linha))
        return;
    if (coluna == ColGrade && m_controleGrade) {
        if (!FAtualizaProduto(linha))
            return;
        if (Celula(linha, ColGrade).trimmed().isEmpty()) {
            TFRetornaGrade grade(this);
            DefineCelula(linha, ColGrade, grade.FRetornaGrade(Celula(linha, ColCodigo).trimmed()));
        } else if (!FValidaGrade(linha)) {
            return;
        }
        if (FGradeRepetida(linha)) {
            for (int c = 0; c <= ColTotal; ++c)
                DefineCelula(linha, c, QString());
            Vai(linha, ColCodigo);
            return;
        }
    }
    if (coluna == ColCodigo) {
        if (Celula(linha, ColCodigo).trimmed().isEmpty()) {
            ResultadoPesqProduto().Limpa();
            auto* pesquisa = new TFPesqProduto(this);
            pesquisa->setAttribute(Qt::WA_DeleteOnClose);
            ExecutaDialogo(pesquisa);
            const QString escolhido = ResultadoPesqProduto().Codigo;
            ResultadoPesqProduto().Limpa();
            if (escolhido.isEmpty())
                return;
            DefineCelula(linha, ColCodigo, escolhido);
        }
        if (!FAtualizaProduto(linha))
            return;
        int tipo = 0;
        {
            TQueryBdeDbExpress q(TFrmBasico::ConexaoPrincipal());
            q.SQL().SetText(QStringLiteral("select Grade from Produto where CodProd = :PCodProd"));
            q.ParamByName(QStringLiteral("PCodProd")).SetAsString(Celula(linha, ColCodigo).trimmed());
            q.Open();
            tipo = q.IsEmpty() ? 0 : q.FieldByName(QStringLiteral("GRADE")).AsInteger();
        }
        DefineCelula(linha, ColGrade, tipo == 0 ? kGradePadrao : QString());
        if (!m_controleGrade && FProdutoRepetido(linha)) {
            for (int c = 0; c <= ColTotal; ++c)
                DefineCelula(linha, c, QString());
            return;
        }
        PAtualizaTotais();
    }
    // Next visible column, or the next row.
    int proxima = coluna + 1;
    while (proxima <= ColTotal && GridProdutos->isColumnHidden(proxima))
        ++proxima;
    if (proxima <= ColTotal) {
        Vai(linha, proxima);
        return;
    }
    if (Celula(linha, ColCodigo).trimmed().isEmpty() && Celula(linha, ColDescricao).trimmed().isEmpty()) {
        Vai(linha, ColCodigo);
        return;
    }
    if (linha == GridProdutos->rowCount() - 1) {
        GridProdutos->insertRow(linha + 1);
        for (int c = 0; c <= ColTotal; ++c)
            DefineCelula(linha + 1, c, QString());
    }
    Vai(linha + 1, ColCodigo);
}

bool TFImportaListaEscolar::Importa()
{
    for (int r = 0; r < GridProdutos->rowCount(); ++r)
        if (!FAtualizaProduto(r) || !FValidaGrade(r) || !FValidaQuantidade(r))
            return false;
    for (int r = 0; r < GridProdutos->rowCount(); ++r)
        if ((!m_controleGrade && FProdutoRepetido(r)) || (m_controleGrade && FGradeRepetida(r)))
            return false;
    return true;
}

bool TFImportaListaEscolar::TrataTecla(QKeyEvent* evento)
{
    const int tecla = evento->key();
    QWidget* controle = ControleDaTecla();
    const bool naGrade = controle == GridProdutos;
    if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && naGrade) {
        EnterNaGrade();
        return true;
    }
    if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && controle == CodLista) {
        if (CodLista->text().trimmed().isEmpty()) {
            BtPesquisar->click();
        } else if (FExisteLista()) {
            PCarregaLista();
            GridProdutos->setFocus();
            Vai(0, ColCodigo);
        }
        return true;
    }
    if (tecla == Qt::Key_Insert && naGrade) {
        const int ultima = GridProdutos->rowCount() - 1;
        if (!Celula(ultima, ColCodigo).trimmed().isEmpty()) {
            GridProdutos->insertRow(ultima + 1);
            for (int c = 0; c <= ColTotal; ++c)
                DefineCelula(ultima + 1, c, QString());
        }
        return true;
    }
    // While a cell is edited the key goes to its editor, not to the grid.
    if (tecla == Qt::Key_Delete && naGrade) {
        const int linha = GridProdutos->currentRow();
        const bool vazia = GridProdutos->rowCount() == 1 && Celula(0, ColCodigo).trimmed().isEmpty();
        if (linha >= 0 && !vazia && MsgPergunta(QStringLiteral("Confirma exclusão do item?"))) {
            GridProdutos->removeRow(linha);
            if (GridProdutos->rowCount() == 0)
                PLimpaGrid();
            PAtualizaTotais();
        }
        return true;
    }
    if (tecla == Qt::Key_Escape) {
        if (!CodLista->text().trimmed().isEmpty())
            BtLimpar->click();
        else
            reject();
        return true;
    }
    return TFrmBasico::TrataTecla(evento);
}
