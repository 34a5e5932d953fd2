// The customer selection's result grid (configured columns of VARCOREL
// "FFILTROCL"), its tabulated listing and its spreadsheet export.
#include "registers/customers/FiltroCl.h"
#include "registers/customers/CriteriosFiltroCl.h"

#include "core/FuncoesNumero.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/Query.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/pesquisa/ConfigVendas.h"
#include "core/db/DataSetModel.h"
#include "core/ui/Componentes.h"
#include "printing/Canvas.h"
#include "printing/ConfiguraPrintFast.h"
#include "printing/PrintFast.h"
#include "printing/TelaImp.h"
#include "registers/customers/GradeSelecaoClientes.h"
#include "registers/customers/ListagemTexto.h"
#include "registers/customers/ModeloSelecao.h"
#include "registers/customers/RelClientes.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrinter>
#include <QProgressBar>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTableView>
#include <QTableWidget>
#include <QUrl>

#include <xlsxwriter.h>

namespace {

// Returns an empty string for a cell that has no item, so unfilled cells of the auxiliary grids
// read as blank instead of dereferencing null.
QString Celula(const QTableWidget& g, int l, int c)
{
    const QTableWidgetItem* it = g.item(l, c);
    return it ? it->text() : QString();
}

} // namespace

QString& TFFiltroCl::PastaExportacao()
{
    // A function-local static, initialised once on first use and returned by reference, so a
    // caller can redirect every later export.
    static QString pasta = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    return pasta;
}

std::function<bool(const QString&)>& TFFiltroCl::AbridorArquivos()
{
    // The default opens the file with the desktop's associated application through a local file
    // URL. Because the callable is returned by reference, it can be replaced.
    static std::function<bool(const QString&)> abridor = [](const QString& arquivo) {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(arquivo));
    };
    return abridor;
}

QString TFFiltroCl::FLetraColunaExcel(int coluna)
{
    QString r;
    // Bijective base 26, the spreadsheet column lettering. For 28: (27 % 26) gives 'B', n becomes
    // 1, (0 % 26) gives 'A', so the result is "AB". For 26 the result is "Z". Zero or a negative
    // number gives an empty string.
    for (int n = coluna; n > 0; n = (n - 1) / 26)
        r.prepend(QChar(QLatin1Char('A').unicode() + (n - 1) % 26));
    return r;
}

bool TFFiltroCl::Cancelado()
{
    static QElapsedTimer relogio;
    // The event loop runs at most once every 50 ms, so a cancel click can set m_cancelado during
    // long loops without processing events on every row. The timer is static and shared by all
    // instances; the first call always processes events.
    if (!relogio.isValid() || relogio.elapsed() > 50) {
        QApplication::processEvents();
        relogio.restart();
    }
    return m_cancelado;
}

QVector<TColunaSelecaoCl> TFFiltroCl::ColunasConfiguradas() const
{
    QVector<TColunaSelecaoCl> colunas;
    // Each row of GridAux describes one column: cell 0 is the table, 1 the field (both trimmed and
    // uppercased), 9 the title, 8 the mask and 10 the width (0 when not a number). Only an exact
    // "S" in cell 6 marks the column as totalled.
    for (int c = 0; c < GridAux->rowCount(); ++c)
        colunas.append({Celula(*GridAux, c, 0).trimmed().toUpper(), Celula(*GridAux, c, 1).trimmed().toUpper(),
                        Celula(*GridAux, c, 9), Celula(*GridAux, c, 8), Celula(*GridAux, c, 10).toInt(),
                        Celula(*GridAux, c, 6).trimmed() == QLatin1String("S")});
    return colunas;
}

bool TFFiltroCl::PMontaColunas()
{
    TTable varCorel;
    Consultas().PreparaVarCorel(varCorel);
    return FMontaGridsVarCorel(*GridTitulos, *GridTot, *GridAux, UsaColunasSelecionadas, varCorel);
}

bool TFFiltroCl::PCarregaGridClientes(bool temColunas)
{
    // The birthday count and the model are cleared before the check, so a load without columns
    // leaves an empty grid.
    m_aniversarios = 0;
    m_modelo->Limpa();
    if (!temColunas) {
        MsgAviso(QStringLiteral("Não existem campos definidos para esta consulta."));
        return false;
    }
    const QVector<TColunaSelecaoCl> colunas = ColunasConfiguradas();
    const TGradeSelecaoClientes grade(Conexao(), colunas);
    BarraStatus->showMessage(QStringLiteral("Carregando dados"));
    // The birthday bounds come from MesIni and MesFim through FMesDia. The progress bar gets each
    // row's position, and cancellation comes through Cancelado.
    TGradeSelecaoClientes::TResultado r = grade.Carrega(
        *m_query, TSqlSelecaoClientes::FMesDia(MesIni->text()), TSqlSelecaoClientes::FMesDia(MesFim->text()),
        [this](int posicao) { Barra->setValue(posicao); }, [this] { return Cancelado(); });
    m_aniversarios = r.aniversarios;
    BarraStatus->clearMessage();
    // Only totalled columns get a cell in row 0 of GridTot; the other cells are left as they were.
    for (int c = 0; c < colunas.size(); ++c)
        if (colunas.at(c).totaliza)
            GridTot->setItem(0, c, new QTableWidgetItem(TGradeSelecaoClientes::TextoTotal(r.totais.at(c))));
    m_modelo->Define(grade.Titulos(), std::move(r.linhas));
    // Eight pixels per character, with a floor of 40: width 3 gives 40 and width 12 gives 96.
    for (int c = 0; c < colunas.size(); ++c)
        GridVendas->setColumnWidth(c, qMax(40, colunas.at(c).tamanho * 8));
    // The flag FMontaGridsVarCorel receives is cleared after every load that reached this point.
    UsaColunasSelecionadas = false;
    Barra->reset();
    return true;
}

QStringList TFFiltroCl::LinhasCriterios() const
{
    // The seven descriptions are passed in a fixed order for TCriteriosFiltroCl to turn into
    // printable lines.
    const TDescricoesCriterios d{ParPraca->Descricao(),    ParCidade->Descricao(),  ParStatus->Descricao(),
                                 ParSegmento->Descricao(), ParVendedor->Descricao(), ParTranspt->Descricao(),
                                 ParResponsavel->Descricao()};
    return TCriteriosFiltroCl::FLinhas(Criterios(), d);
}

void TFFiltroCl::PImprimeTabulado()
{
    const QString resposta = FDestinoListagem(this, Conexao(), objectName());
    if (resposta == QLatin1String("C"))
        return;
    BarraStatus->showMessage(QStringLiteral("Montando relatório"));
    // Here any mark in the totals column totals it.
    QVector<TColunaSelecaoCl> colunas = ColunasConfiguradas();
    QStringList totais;
    for (int c = 0; c < colunas.size(); ++c) {
        // Unlike the grid, any non-blank mark totals the column here. The totals are the texts
        // already shown in GridTot, not recomputed values.
        colunas[c].totaliza = !Celula(*GridAux, c, 6).trimmed().isEmpty();
        totais << Celula(*GridTot, 0, c);
    }
    const TGradeSelecaoClientes::TListagemTabulada listagem = TGradeSelecaoClientes::FListagemTabulada(
        colunas, m_modelo->rowCount(), [this](int l, int c) { return m_modelo->Texto(l, c); }, totais,
        m_aniversarios > 0 ? m_aniversarios : m_modelo->rowCount(), &TPrintFast::FFormataNumero);
    BarraStatus->clearMessage();
    TPrintFast pf(this);
    pf.setObjectName(QStringLiteral("PFFiltroCl"));
    // Any answer other than "I" previews instead of printing.
    pf.Preview = resposta != QLatin1String("I");
    pf.PageWidth = int(listagem.Cabecalho.size());
    FCabecalhoListagem(pf, QStringLiteral("LISTAGEM DE CLIENTES"));
    pf.HeaderData.ColHeader1 = listagem.Cabecalho + QStringLiteral(",000");
    if (!FIniciaListagem(pf, Conexao(), objectName()))
        return;
    // The page width is set again to the heading's length once the listing has been started.
    pf.PageWidth = int(listagem.Cabecalho.size());
    for (const QString& l : LinhasCriterios())
        pf.PImprimeColuna(QString(), l, 0, true);
    for (const TLinhaRelCliente& l : listagem.Linhas)
        pf.PImprimeColuna(QString(), l.Texto, l.Coluna, l.Fim);
    pf.PNovaPagina();
    pf.PFinalizaRelatorio();
}

void TFFiltroCl::PExportaExcel()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The timestamp gives each export a new name, down to the second, in the export folder.
    const QString arquivo = QDir(PastaExportacao())
                                .filePath(QStringLiteral("Clientes_%1.xlsx")
                                              .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss"))));
    const int colunas = m_modelo->columnCount();
    QStringList titulos;
    QVector<bool> ehData(colunas, false);
    for (int c = 0; c < colunas; ++c) {
        const QString campo = Celula(*GridAux, c, 1).trimmed().toUpper();
        const QString tabela = Celula(*GridAux, c, 0).trimmed().toUpper();
        // Only CLIENTE columns whose query field is a Date or DateTime are exported as dates;
        // linked-table columns are always text.
        if (tabela == QLatin1String("CLIENTE") && m_query)
            if (TField* f = m_query->FindField(campo))
                ehData[c] = f->DataType() == TFieldType::DateTime || f->DataType() == TFieldType::Date;
        titulos << m_modelo->Titulo(c);
    }
    BarraStatus->showMessage(QStringLiteral("Exportando para o excel, aguarde."));
    const QString erro = TGradeSelecaoClientes::FGravaPlanilha(
        arquivo, titulos, m_modelo->rowCount(), [this](int l, int c) { return m_modelo->Texto(l, c); }, ehData,
        [this](int linha) {
            Barra->setValue(linha);
            return Cancelado();
        });
    BarraStatus->clearMessage();
    Barra->reset();
    // The cursor is restored before either the message or the opening of the file, on both paths.
    QApplication::restoreOverrideCursor();
    if (!erro.isEmpty()) {
        MsgAviso(QStringLiteral("Não foi possível exportar para o arquivo %1:\n%2").arg(arquivo, erro));
        return;
    }
    AbridorArquivos()(arquivo);
}

// ---- "Total" and "Parcial" ---------------------------------------------------

TFFiltroCl::TSaidaCanvas& TFFiltroCl::SaidaRelatorio()
{
    // Replaceable static output. 72 / 25.4 points per unit makes the page's units millimetres,
    // with 2 mm margins. The answer "V" previews; any other answer prints at high resolution. The
    // page count is ignored.
    static TSaidaCanvas saida = [](const QString& resposta, const QString& titulo, int,
                                   const std::function<void(TCanvasRelatorio&)>& desenho) {
        TPaginaCanvas pagina;
        pagina.PontosPorUnidade = 72.0 / 25.4;
        pagina.Margens = QMarginsF(2, 2, 2, 2);
        if (resposta == QLatin1String("V")) {
            VisualizaCanvas(titulo, pagina, desenho);
        } else {
            QPrinter impressora(QPrinter::HighResolution);
            ImprimeCanvas(impressora, pagina, desenho);
        }
    };
    return saida;
}

void TFFiltroCl::PImprimeRelatorio(bool parcial)
{
    // Each kind of report keeps its own destination choice, keyed by a different form name.
    const QString resposta =
        FDestinoListagem(this, Conexao(), parcial ? QStringLiteral("FFrmRelParc") : QStringLiteral("FFrmClie"));
    if (resposta == QLatin1String("C") || !m_query)
        return;
    const QString total = QStringLiteral("Total de registros ..: ") + QString::number(m_query->RecordCount());
    TRelClientes relatorio(Conexao());
    const QVector<TPaginaRelCliente> paginas = parcial ? relatorio.Parcial(*m_query, total) : relatorio.Total(*m_query, total);
    // When the report yields no pages, nothing is shown or printed.
    if (paginas.isEmpty())
        return;
    SaidaRelatorio()(resposta, parcial ? QStringLiteral("Relatório Parcial de Clientes") : QStringLiteral("Listagem de Clientes"),
                     int(paginas.size()), [paginas](TCanvasRelatorio& canvas) { TRelClientes::Desenha(canvas, paginas); });
}
