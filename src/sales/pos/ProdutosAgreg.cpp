/*
 * Floating, always-on-top list of the products grouped under a product code, with their stock and
 * price; a double-click or Enter passes the chosen code to the caller's callback. PMostraAgregados
 * loads the list for a code and shows or hides the window by whether anything came back, and the
 * same window is reused across calls. Its geometry is read from an INI file in the program folder
 * at construction and written back at destruction, in a section named after the object.
 */
#include "sales/pos/ProdutosAgreg.h"

#include "core/FuncoesNumero.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/PastaPrograma.h"
#include "core/db/Campo.h"
#include "sales/pos/ConsultasTelaPdv.h"

#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QSettings>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// The INI lives in the program folder; the section is the object name set in the constructor
// before PLeConfiguracao runs.
QString ArquivoIni() { return QDir(PastaPrograma()).filePath(QStringLiteral("RuzavID.ini")); }
} // namespace

TFProdutosAgreg::TFProdutosAgreg(TConexao* conexao, QWidget* pai) : TFrmBasico(pai), m_conexao(conexao)
{
    setObjectName(QStringLiteral("FProdutosAgreg"));
    setWindowTitle(QStringLiteral("Produtos Agregados"));
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
    // Hidden and shown many times; it lives as long as the sales screen.
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    grdProdutos = new QTableWidget(0, 4, this);
    grdProdutos->setObjectName(QStringLiteral("grdProdutos"));
    grdProdutos->setHorizontalHeaderLabels(
        {QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Estoque"), QStringLiteral("Preço")});
    grdProdutos->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdProdutos->setSelectionMode(QAbstractItemView::SingleSelection);
    grdProdutos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdProdutos->verticalHeader()->hide();
    grdProdutos->verticalHeader()->setDefaultSectionSize(18);
    // Widths of the four columns, in the order of the header labels.
    const int larguras[] = {63, 350, 82, 76};
    for (int c = 0; c < 4; ++c)
        grdProdutos->setColumnWidth(c, larguras[c]);
    l->addWidget(grdProdutos);
    connect(grdProdutos, &QTableWidget::cellDoubleClicked, this, [this] { PSelecionaAgregado(); });
    PLeConfiguracao();
}

// Saved on destruction rather than on close, since the window is only hidden between uses.
TFProdutosAgreg::~TFProdutosAgreg() { PGravaConfiguracao(); }

void TFProdutosAgreg::PLeConfiguracao()
{
    QSettings ini(ArquivoIni(), QSettings::IniFormat);
    ini.beginGroup(objectName());
    // Defaults when the INI has no entry: left 0, top 100 below the main window's top, size 608 by
    // 115.
    const int topoPrincipal = parentWidget() ? parentWidget()->window()->geometry().top() : 0;
    setGeometry(ini.value(QStringLiteral("Left"), 0).toInt(), ini.value(QStringLiteral("Top"), topoPrincipal + 100).toInt(),
                ini.value(QStringLiteral("Width"), 608).toInt(), ini.value(QStringLiteral("Height"), 115).toInt());
}

void TFProdutosAgreg::PGravaConfiguracao()
{
    QSettings ini(ArquivoIni(), QSettings::IniFormat);
    ini.beginGroup(objectName());
    ini.setValue(QStringLiteral("Top"), geometry().top());
    ini.setValue(QStringLiteral("Left"), geometry().left());
    ini.setValue(QStringLiteral("Width"), geometry().width());
    ini.setValue(QStringLiteral("Height"), geometry().height());
}

namespace {
// The mask of the list's numbers: PARATLM's price mask; a mask that cannot
// be read (no such column here) falls back.
QString FMascaraAgregadosPdv(TConexao* conexao)
{
    QString mascara;
    // Any std::exception while reading the mask is swallowed; an empty or failed read uses the
    // fixed mask below.
    try {
        mascara = FMascaraPrecoTlmPdv(conexao);
    } catch (const std::exception&) {
        mascara.clear();
    }
    return mascara.isEmpty() ? QStringLiteral("###,###,##0.000") : mascara;
}
} // namespace

void TFProdutosAgreg::PMostraAgregados(const QString& codigo, std::function<void(const QString&)> escolha)
{
    // Only the first 6 characters of the trimmed code count, e.g. " 1234567 " becomes "123456".
    const QString c = codigo.trimmed().left(6);
    // The same code while visible reloads nothing and keeps the earlier callback.
    if (isVisible() && c == m_codigo)
        return;
    m_codigo = c;
    m_escolha = std::move(escolha);
    // The mask is read again on each load, so a changed parameter shows on the next code.
    m_mascara = FMascaraAgregadosPdv(m_conexao);
    if (FCarregaAgregados())
        show();
    else
        hide();
}

bool TFProdutosAgreg::FCarregaAgregados()
{
    // Cleared first so an empty code, an empty result or a failed load leaves no rows from the
    // previous code.
    grdProdutos->setRowCount(0);
    if (m_codigo.isEmpty())
        return false;
    try {
        const QVector<TProdutoAgregadoPdv> agregados =
            FProdutosAgregadosPdv(m_conexao, LoginContext().CodEmpresa, m_codigo);
        if (agregados.isEmpty())
            return false;
        for (const TProdutoAgregadoPdv& a : agregados) {
            const QString& cod = a.CodProd;
            const double estoque = a.Estoque;
            const double preco = a.Preco;
            const int r = grdProdutos->rowCount();
            grdProdutos->insertRow(r);
            const QStringList textos = {cod, a.Descricao,
                                        FFormataValorMascara(m_mascara, estoque).trimmed(),
                                        FFormataValorMascara(m_mascara, preco).trimmed()};
            for (int c = 0; c < 4; ++c) {
                auto* item = new QTableWidgetItem(textos[c]);
                if (c >= 2)
                    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                // No stock (zero or less) shows in red.
                if (estoque <= 0)
                    item->setForeground(Qt::red);
                grdProdutos->setItem(r, c, item);
            }
        }
        // The first row is made current so Enter picks it without moving.
        grdProdutos->setCurrentCell(0, 0);
        return true;
    } catch (const std::exception& e) {
        // The error is shown and the window hidden by the caller, since false is returned.
        MsgAviso(QStringLiteral("Ocorreu um erro !") + QString::fromUtf8(e.what()));
        return false;
    }
}

void TFProdutosAgreg::PSelecionaAgregado()
{
    const int r = grdProdutos->currentRow();
    // Nothing happens without a current row or with a blank code cell.
    if (r < 0 || !grdProdutos->item(r, 0) || grdProdutos->item(r, 0)->text().isEmpty())
        return;
    // Without a callback the choice is dropped.
    if (m_escolha)
        m_escolha(grdProdutos->item(r, 0)->text());
}

bool TFProdutosAgreg::TrataTecla(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        // Escape hides rather than closes, keeping the window for the next code.
        hide();
        return true;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        PSelecionaAgregado();
        return true;
    }
    return TFrmBasico::TrataTecla(e);
}
