/*
 * Modal quote search: a period and an optional customer fill the grid through
 * FPesquisaOrcamentosPdv, and choosing a row returns the quote number held in its column 1.
 * FPesquisaOrcamento is the entry point: it stores the branch filter, prefills the dates and runs
 * the dialog. Buttons are wired by the kCliques table, F9 clicks Pesquisar and Enter or a
 * double-click on the grid chooses. Dates left blank become yesterday through today whenever they
 * are checked.
 */
#include "sales/pos/PesqOrc.h"

#include "core/FuncoesTexto.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/Campo.h"
#include "sales/pos/ConsultasTelaPdv.h"
#include "sales/pos/ImportacaoOrcamentoPdv.h"
#include "core/ui/Componentes.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/BarraOpcoes.h"
#include "core/ui/DeclaraPagina.h"

#include <QDate>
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
// The period and the customer searched, the quotes found and the buttons.
TDefBotao BotaoPesqOrc(const char* texto, const char* nome)
{
    return TDefBotao(QString::fromUtf8(texto), QString::fromLatin1(nome)).SemFoco();
}
const TItemPagina kPaginaPesqOrc[] = {
    {TDefCampo(QStringLiteral("Período"), QStringLiteral("DataIni")).Data(), {0, 0}},
    {TDefCampo(QString(), QStringLiteral("DataFim")).Data(), {0, 2}},
    {TDefCampo(QStringLiteral("Cliente"), QStringLiteral("CodCliente")).Tamanho(8), {1, 0}},
    {TDefCampo(QString(), QStringLiteral("NomeCliente")).SoLeitura(), {1, 2, 1, 2}},
    {BotaoPesqOrc("F9 - Pesquisar", "BtPesquisar"), {1, 4}},
    {TDefGrade(QStringLiteral("Grid"), {QString(), QStringLiteral("Código Orc."), QStringLiteral("Data Orc.  "),
                                        QStringLiteral("Total Orc. "), QStringLiteral("Cliente    "),
                                        QStringLiteral("Contato    ")}),
     {2, 0, 1, 7}},
    {BotaoPesqOrc("&Ok", "BtOk"), {3, 4}},
    {BotaoPesqOrc("&Limpar", "BtLimpar"), {3, 5}},
    {BotaoPesqOrc("&Sair", "BtSair"), {3, 6}},
};
} // namespace

// FLigaCliques connects each button to its member in the constructor; Sair simply rejects.
const TCliqueMembro<TFPesqOrc> TFPesqOrc::kCliques[] = {
    {&TFPesqOrc::BtPesquisar, &TFPesqOrc::Pesquisa},
    {&TFPesqOrc::BtOk, &TFPesqOrc::Escolhe},
    {&TFPesqOrc::BtSair, &QDialog::reject},
    {&TFPesqOrc::BtLimpar, &TFPesqOrc::Limpa},
};

TFPesqOrc::TFPesqOrc(QWidget* pai) : TFrmBasico(pai)
{
    setObjectName(QStringLiteral("FPesqOrc"));
    setWindowTitle(QStringLiteral("Pesquisa de Orçamento"));
    // Not deleted on close, because FPesquisaOrcamento keeps the dialog on the stack and reads
    // m_escolhido after the modal run ends.
    setAttribute(Qt::WA_DeleteOnClose, false);
    TDeclaraPagina p(this);
    ATRIBUI_DECLARADOS(p.Declara(kPaginaPesqOrc), DataIni, DataFim, CodCliente, NomeCliente, BtPesquisar, Grid, BtOk, BtLimpar,
                      BtSair);
    // Column 0 has an empty header and is kept narrow.
    Grid->setColumnWidth(0, 10);
    Grid->verticalHeader()->hide();
    p.grade->setColumnStretch(3, 1);
    // Clearing the customer also clears its name and the results; typing a new customer does not
    // search again until asked.
    connect(CodCliente, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (t.isEmpty()) {
            NomeCliente->clear();
            Grid->setRowCount(0);
        }
    });
    connect(Grid, &QTableWidget::cellDoubleClicked, this, [this] { Escolhe(); });
    FLigaCliques(this, kCliques);
    resize(640, 400);
}

// Blank dates are filled before checking, e.g. both blank on a given day gives the day before
// through that day; only a date that does not parse is refused and cleared.
bool TFPesqOrc::DatasValidas()
{
    if (DataIni->Vazia())
        DataIni->SetData(QDate::currentDate().addDays(-1));
    if (DataFim->Vazia())
        DataFim->SetData(QDate::currentDate());
    if (!DataIni->DataValor().isValid()) {
        MsgAviso(QStringLiteral("Data inicial inválida."));
        DataIni->clear();
        DataIni->setFocus();
        return false;
    }
    if (!DataFim->DataValor().isValid()) {
        MsgAviso(QStringLiteral("Data final inválida."));
        DataFim->clear();
        DataFim->setFocus();
        return false;
    }
    return true;
}

void TFPesqOrc::Limpa()
{
    CodCliente->clear();
    NomeCliente->clear();
    DataIni->clear();
    DataFim->clear();
    Grid->setRowCount(0);
    DataIni->setFocus();
}

void TFPesqOrc::Pesquisa()
{
    if (!DatasValidas())
        return;
    const QVector<TOrcamentoPesquisadoPdv> orcamentos = FPesquisaOrcamentosPdv(
        TFrmBasico::ConexaoPrincipal(), DataIni->DataValor(), DataFim->DataValor(), CodCliente->text().trimmed(), m_empresa);
    if (orcamentos.isEmpty()) {
        // With a branch set the message names it and the period searched.
        MsgAviso(m_empresa.isEmpty() ? QStringLiteral("Não há registros no período especificado.")
                                     : QStringLiteral("Não há registro(s) para empresa %1 no período de %2 até %3.")
                                           .arg(m_empresa, DataIni->Data(), DataFim->Data()));
        // Limpa also clears both dates, so the next check falls back to the default period.
        Limpa();
        return;
    }
    PPreencheLinhas(Grid, FLinhasOrcamentosPesquisadosPdv(orcamentos));
    if (Grid->rowCount() > 0)
        Grid->setCurrentCell(0, 1);
    Grid->setFocus();
}

void TFPesqOrc::Escolhe()
{
    // Dates are checked again here; with no current row nothing is chosen and the dialog stays
    // open.
    if (!DatasValidas() || Grid->currentRow() < 0)
        return;
    // Column 1 holds the quote code ("Código Orc.").
    m_escolhido = Grid->item(Grid->currentRow(), 1)->text();
    accept();
}

bool TFPesqOrc::TeclaFuncao(int numero)
{
    if (numero == 9) {
        // Going through click keeps F9 on the same path as the button.
        BtPesquisar->click();
        return true;
    }
    return TFrmBasico::TeclaFuncao(numero);
}

bool TFPesqOrc::TrataTecla(QKeyEvent* evento)
{
    QWidget* c = ControleDaTecla();
    if ((evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter)) {
        // Enter on the grid chooses the current row instead of the base handling.
        if (c == Grid) {
            Escolhe();
            return true;
        }
        if (c == CodCliente && !CodCliente->text().trimmed().isEmpty()) {
            // The customer code is padded to 8 and written back before the lookup; an unknown
            // customer consumes the key, keeping the text.
            CodCliente->setText(ZeroEsquerda(CodCliente->text().trimmed(), 8));
            QString nome;
            if (!FClienteCadastradoPdv(TFrmBasico::ConexaoPrincipal(), CodCliente->text(), nome)) {
                MsgAviso(QStringLiteral("Cliente não cadastrado!"));
                return true;
            }
            NomeCliente->setText(nome);
        }
    }
    return TFrmBasico::TrataTecla(evento);
}

QString TFPesqOrc::FPesquisaOrcamento(const QString& codEmpresa, QWidget* pai)
{
    TFPesqOrc d(pai);
    d.m_empresa = codEmpresa;
    // Run before showing so the date fields open with the default period.
    d.DatasValidas();
    d.DataIni->setFocus();
    // Anything but acceptance returns empty, even if a row was current.
    return d.ExecutaModal() == QDialog::Accepted ? d.m_escolhido : QString();
}
