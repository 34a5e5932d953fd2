/*
 * Lays out report columns from the VARCOREL table and hosts the two configuration dialogs.
 * FMontaGridsVarCorel fills three QTableWidgets (titles, totals and an 11-column definition grid)
 * from the marked rows. PFormataGridRelatorio later formats them, finding each column's mask
 * through the column index stored in definition column 2. TFConfigVendas lets the user choose and
 * order VARCOREL columns and saves them through PGravaEscolhaVarCorel. TFConfPesq edits the
 * CONFPESQUISA row of TabelaPesquisa() through FCamposPesquisa and PGravaConfPesquisa.
 */
#include "core/pesquisa/ConfigVendas.h"

#include "core/db/Conexao.h"
#include "core/db/DataSet.h"
#include "core/pesquisa/ConfPesquisa.h"
#include "core/FuncoesNumero.h"
#include "core/Mensagens.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

// QPointer becomes null when the window is destroyed, so these globals tell whether an instance is
// open.
QPointer<TFConfigVendas> FConfigVendas;
QPointer<TFConfPesq> FConfPesq;

static QPushButton* Botao(QWidget* pai, QLayout* l, const char* nome, const QString& texto)
{
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    // A button that is not auto-default does not become the dialog's default button when it has
    // focus.
    b->setAutoDefault(false);
    l->addWidget(b);
    return b;
}

static void MoveItem(QListWidget* lista, int passo)
{
    // Moves the current item by passo rows; nothing happens with no selection or at an edge.
    // Example: 3 items, row 2, passo 1 gives j = 3, which is out of range.
    const int i = lista->currentRow();
    const int j = i + passo;
    if (i < 0 || j < 0 || j >= lista->count())
        return;
    // Taking and reinserting the same item keeps its text, data and check state.
    QListWidgetItem* it = lista->takeItem(i);
    lista->insertItem(j, it);
    lista->setCurrentRow(j);
}

namespace {

void Celula(QTableWidget& grade, int linha, int coluna, const QString& texto)
{
    // Reuses an existing cell item; a new item is owned by the table.
    if (QTableWidgetItem* it = grade.item(linha, coluna))
        it->setText(texto);
    else
        grade.setItem(linha, coluna, new QTableWidgetItem(texto));
}

QString TextoCelula(const QTableWidget& grade, int linha, int coluna)
{
    const QTableWidgetItem* it = grade.item(linha, coluna);
    return it ? it->text() : QString();
}

} // namespace

bool FMontaGridsVarCorel(QTableWidget& titulos, QTableWidget& totais, QTableWidget& definicao, bool usaSelecionados,
                         TTable& varCorel)
{
    // Closing and reopening makes the loop read the table's current rows.
    varCorel.Close();
    varCorel.Open();
    struct Linha {
        QString nomeForm;
        bool ordemNula;
        int ordem;
        QStringList definicao;
    };
    QVector<Linha> linhas;
    const QString marca = usaSelecionados ? QStringLiteral("SELECIONADO") : QStringLiteral("PADRAO");
    const auto texto = [&](const char* campo) { return varCorel.FieldByName(QString::fromLatin1(campo)).AsString(); };
    for (varCorel.First(); !varCorel.Eof(); varCorel.Next()) {
        // Only rows whose chosen mark column trims to "S" are taken.
        if (varCorel.FieldByName(marca).AsString().trimmed() != QLatin1String("S"))
            continue;
        TField& ordem = varCorel.FieldByName(QStringLiteral("ORDEM"));
        // The AsInteger of a null ORDEM is never compared, because the sort checks ordemNula
        // first. Slot 2 is filled after sorting, and slot 3 is the width in pixels: TAMANHO 15
        // gives "120".
        linhas.append({texto("NOMEFORM"), ordem.IsNull(), ordem.AsInteger(),
                       {texto("TABELA"), texto("CAMPO"), QString(),
                        QString::number(varCorel.FieldByName(QStringLiteral("TAMANHO")).AsInteger() * 8),
                        texto("CALCULADO"), texto("FORMULA"), texto("TOTALCOL"), QStringLiteral("0"), texto("MASCARA"),
                        texto("DESCRICAO"), texto("TAMANHO")}});
    }
    // The report's order (index VARCORE2: NOMEFORM, ORDEM; nulls first).
    std::stable_sort(linhas.begin(), linhas.end(), [](const Linha& a, const Linha& b) {
        // Stable sort by form name, then null ORDEM before numbered ones, then ORDEM ascending.
        // Equal rows keep their read order.
        if (a.nomeForm != b.nomeForm)
            return a.nomeForm < b.nomeForm;
        if (a.ordemNula != b.ordemNula)
            return a.ordemNula;
        return a.ordem < b.ordem;
    });
    // The cursor goes back to the first row after the scan.
    varCorel.First();

    const int n = int(linhas.size());
    titulos.clearContents();
    titulos.setColumnCount(n);
    // Row 0 holds the titles and row 1 is the spare data row.
    titulos.setRowCount(2);
    definicao.clearContents();
    definicao.setColumnCount(11);
    definicao.setRowCount(n);
    totais.clearContents();
    totais.setColumnCount(n);
    totais.setRowCount(1);
    for (int c = 0; c < n; ++c) {
        // The column index is written only after sorting; PFormataGridRelatorio finds a column's
        // definition row by it.
        linhas[c].definicao[2] = QString::number(c);
        Celula(titulos, 0, c, linhas[c].definicao[9]);
        for (int k = 0; k < 11; ++k)
            Celula(definicao, c, k, linhas[c].definicao[k]);
        Celula(totais, 0, c, QStringLiteral("0"));
        bool ok = false;
        // A width that is not a number gives 0, which hides the column.
        int largura = TextoCelula(definicao, c, 3).trimmed().toInt(&ok);
        if (!ok)
            largura = 0;
        titulos.setColumnWidth(c, largura);
        totais.setColumnWidth(c, largura);
    }
    return n > 0;
}

void PFormataGridRelatorio(QTableWidget& titulos, QTableWidget& totais, QTableWidget& definicao)
{
    const int ultima = titulos.rowCount() - 1;
    // The last title row is dropped only when there are at least two rows and every one of its
    // cells is blank.
    if (ultima >= 1) {
        bool vazia = true;
        for (int c = 0; c < titulos.columnCount() && vazia; ++c)
            vazia = TextoCelula(titulos, ultima, c).trimmed().isEmpty();
        if (vazia)
            titulos.setRowCount(ultima);
    }
    for (int c = 0; c < titulos.columnCount(); ++c) {
        QString mascara;
        // The first definition row whose column 2 equals c gives the mask, and none means no
        // formatting.
        for (int r = 0; r < definicao.rowCount(); ++r)
            if (TextoCelula(definicao, r, 2).trimmed() == QString::number(c)) {
                mascara = TextoCelula(definicao, r, 8).trimmed();
                break;
            }
        const auto formata = [&](QTableWidget& grade, int linha) {
            const QString t = TextoCelula(grade, linha, c);
            // Cells with no mask or blank text are not changed.
            if (mascara.isEmpty() || t.trimmed().isEmpty())
                return;
            try {
                // When the conversion or formatting throws, the original text stays.
                Celula(grade, linha, c, FFormataValorMascara(mascara, FTextoParaValor(t)));
            } catch (const std::exception&) {
                // not a number: the text stays
            }
        };
        // Row 0 holds the titles, so formatting starts at row 1.
        for (int r = 1; r < titulos.rowCount(); ++r)
            formata(titulos, r);
        if (c < totais.columnCount() && totais.rowCount() > 0) {
            // A total of exactly "0" is blanked rather than formatted.
            if (TextoCelula(totais, 0, c).trimmed() == QLatin1String("0"))
                Celula(totais, 0, c, QString());
            else
                formata(totais, 0);
        }
    }
}

TFConfigVendas::TFConfigVendas(QWidget* pai) : TFrmBasico(pai)
{
    setObjectName(QStringLiteral("FConfigVendas"));
    setWindowTitle(QStringLiteral("Configuração de Consultas e Relatórios"));
    auto* l = new QVBoxLayout(this);
    auto* listas = new QHBoxLayout;
    m_disponiveis = new QListWidget(this);
    m_disponiveis->setObjectName(QStringLiteral("LbDisponiveis"));
    m_escolhidos = new QListWidget(this);
    m_escolhidos->setObjectName(QStringLiteral("LbEscolhidos"));
    auto* meio = new QVBoxLayout;
    auto* btAdiciona = Botao(this, meio, "BtAdiciona", QStringLiteral(">"));
    auto* btRemove = Botao(this, meio, "BtRemove", QStringLiteral("<"));
    auto* btSobe = Botao(this, meio, "BtSobe", QStringLiteral("Sobe"));
    auto* btDesce = Botao(this, meio, "BtDesce", QStringLiteral("Desce"));
    listas->addWidget(m_disponiveis);
    listas->addLayout(meio);
    listas->addWidget(m_escolhidos);
    l->addLayout(listas);
    m_padrao = new QCheckBox(QStringLiteral("Definir como Padrão"), this);
    m_padrao->setObjectName(QStringLiteral("CbPadrao"));
    l->addWidget(m_padrao);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    auto* btOk = Botao(this, botoes, "BtOk", QStringLiteral("&Ok"));
    auto* btCancelar = Botao(this, botoes, "BtCancelar", QStringLiteral("&Cancelar"));
    l->addLayout(botoes);

    connect(btAdiciona, &QPushButton::clicked, this, [this] {
        // Items are matched by their m_linhas index in UserRole, so a column can be chosen only
        // once.
        if (QListWidgetItem* it = m_disponiveis->currentItem()) {
            for (int i = 0; i < m_escolhidos->count(); ++i)
                if (m_escolhidos->item(i)->data(Qt::UserRole) == it->data(Qt::UserRole))
                    return;
            auto* novo = new QListWidgetItem(it->text());
            novo->setData(Qt::UserRole, it->data(Qt::UserRole));
            m_escolhidos->addItem(novo);
        }
    });
    // With no current item this deletes nothing; deleting an item removes it from the list.
    connect(btRemove, &QPushButton::clicked, this, [this] { delete m_escolhidos->currentItem(); });
    connect(btSobe, &QPushButton::clicked, this, [this] { MoveItem(m_escolhidos, -1); });
    connect(btDesce, &QPushButton::clicked, this, [this] { MoveItem(m_escolhidos, 1); });
    // An exception from Ok is shown and the dialog stays open.
    connect(btOk, &QPushButton::clicked, this, [this] {
        try {
            if (Ok())
                accept();
        } catch (const std::exception& e) {
            MsgAlerta(QString::fromUtf8(e.what()));
        }
    });
    // Cancel closes without saving.
    connect(btCancelar, &QPushButton::clicked, this, &QWidget::close);
}

bool TFConfigVendas::Carrega()
{
    m_disponiveis->clear();
    m_escolhidos->clear();
    // A null TabelaVarCorel() gives no rows, which leads to the warning and a false result.
    m_linhas = TabelaVarCorel() ? FLeColunasVarCorel(*TabelaVarCorel()) : QVector<TLinhaVarCorel>();
    if (m_linhas.isEmpty()) {
        MsgAviso(FAvisoSemColunasVarCorel(NomeRelatorioVarCorel()));
        return false;
    }
    for (int i = 0; i < m_linhas.size(); ++i) {
        auto* it = new QListWidgetItem(m_linhas[i].descricao, m_disponiveis);
        it->setData(Qt::UserRole, i);
        // Rows already marked as default start out in the chosen list.
        if (m_linhas[i].padrao) {
            auto* e = new QListWidgetItem(m_linhas[i].descricao, m_escolhidos);
            e->setData(Qt::UserRole, i);
        }
    }
    m_disponiveis->setCurrentRow(0);
    return true;
}

bool TFConfigVendas::Ok()
{
    if (m_escolhidos->count() == 0)
        return MsgPergunta(QStringLiteral("Nenhum campo foi selecionado para o relatório!\rDeseja realmente sair?"));
    TTable* t = TabelaVarCorel();
    // posicao holds each row's rank among the chosen items, or -1. Example: chosen items with
    // indices 4 and 1 give posicao[4] = 0 and posicao[1] = 1.
    QVector<int> posicao(m_linhas.size(), -1);
    for (int i = 0; i < m_escolhidos->count(); ++i)
        posicao[m_escolhidos->item(i)->data(Qt::UserRole).toInt()] = i;
    const bool padrao = m_padrao->isChecked();
    PGravaEscolhaVarCorel(*t, m_linhas, posicao, padrao);
    return true;
}

// ---- TFConfPesq -----------------------------------------------------------

TFConfPesq::TFConfPesq(QWidget* pai) : TFrmBasico(pai)
{
    setObjectName(QStringLiteral("FConfPesq"));
    setWindowTitle(QStringLiteral("Configuração de Pesquisa"));
    auto* l = new QVBoxLayout(this);
    auto* linha = new QHBoxLayout;
    m_campos = new QListWidget(this);
    m_campos->setObjectName(QStringLiteral("LbCampos"));
    auto* lado = new QVBoxLayout;
    auto* btSobe = Botao(this, lado, "BtSobe", QStringLiteral("Sobe"));
    auto* btDesce = Botao(this, lado, "BtDesce", QStringLiteral("Desce"));
    lado->addStretch(1);
    linha->addWidget(m_campos, 1);
    linha->addLayout(lado);
    l->addLayout(linha);
    auto* dec = new QHBoxLayout;
    dec->addWidget(new QLabel(QStringLiteral("Decimais:"), this));
    m_decimais = new QSpinBox(this);
    m_decimais->setObjectName(QStringLiteral("EdDecimais"));
    // Six decimals at most; 2 is kept when the configuration has none.
    m_decimais->setRange(0, 6);
    m_decimais->setValue(2);
    dec->addWidget(m_decimais);
    dec->addStretch(1);
    l->addLayout(dec);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    auto* btOk = Botao(this, botoes, "BtOk", QStringLiteral("&Ok"));
    auto* btCancelar = Botao(this, botoes, "BtCancelar", QStringLiteral("&Cancelar"));
    l->addLayout(botoes);
    connect(btSobe, &QPushButton::clicked, this, [this] { MoveItem(m_campos, -1); });
    connect(btDesce, &QPushButton::clicked, this, [this] { MoveItem(m_campos, 1); });
    connect(btOk, &QPushButton::clicked, this, [this] {
        try {
            // accept runs only when saving did not throw.
            Ok();
            accept();
        } catch (const std::exception& e) {
            MsgAlerta(QString::fromUtf8(e.what()));
        }
    });
    connect(btCancelar, &QPushButton::clicked, this, &QWidget::close);
}

void TFConfPesq::showEvent(QShowEvent* evento)
{
    TFrmBasico::showEvent(evento);
    // The list is loaded only on the first show, so showing the window again keeps the user's
    // edits.
    if (!m_carregado)
        Carrega();
}

void TFConfPesq::Carrega()
{
    m_carregado = true;
    m_campos->clear();
    TConexao* c = ConexaoPrincipal();
    const QString chave = TabelaPesquisa();
    int decimais = -1;
    // The key also serves as the table name. Configured columns come first and checked, in their
    // stored order; the remaining real columns follow unchecked, in table order.
    const QStringList escolhidos = FCamposPesquisa(c, chave, chave, &decimais);
    QStringList todos = FColunasTabela(c, chave);
    for (const QString& e : escolhidos) {
        auto* it = new QListWidgetItem(e, m_campos);
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(Qt::Checked);
    }
    for (const QString& t : todos) {
        if (escolhidos.contains(t))
            continue;
        auto* it = new QListWidgetItem(t, m_campos);
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(Qt::Unchecked);
    }
    // Without stored decimals the spin box keeps its current value.
    if (decimais >= 0)
        m_decimais->setValue(decimais);
    m_campos->setCurrentRow(0);
}

void TFConfPesq::Ok()
{
    QStringList campos;
    // Checked items are saved in their list order, which becomes the search's column order; the
    // save replaces the key's row.
    for (int i = 0; i < m_campos->count(); ++i)
        if (m_campos->item(i)->checkState() == Qt::Checked)
            campos << m_campos->item(i)->text();
    PGravaConfPesquisa(ConexaoPrincipal(), TabelaPesquisa(), campos, m_decimais->value());
}
