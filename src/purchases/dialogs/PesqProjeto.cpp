/*
 * A modal search for projects, filtered by identification name, customer, salesperson and a
 * reference period, with the projects found listed in a grid. Each filter field is checked when
 * Enter is pressed in it (TrataTecla), and all of them are checked again, in order, before a
 * search runs (BtPesqClick). The grid's columns come from the query result, and OK accepts only
 * when the current row's CODPROJ cell holds a positive number. m_pesquisou keeps OK inert until a
 * search has run. FPesquisaProjeto wraps the dialog and returns the chosen code, or 0.
 */
#include "purchases/dialogs/PesqProjeto.h"
#include "purchases/dialogs/ConsultasPesqProjeto.h"

#include "core/FuncoesData.h"
#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/ui/BarraOpcoes.h"
#include "core/db/Comando.h"
#include "core/db/Conexao.h"
#include "core/pesquisa/Pesquisas.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/Componentes.h"
#include "core/ui/DeclaraPagina.h"
#include "core/ui/FuncoesDataUi.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableWidget>
#include <QVBoxLayout>

#include <optional>

namespace {

// The filters, the buttons and the projects found.
const TItemPagina kPesqProjeto[] = {
    {TDefCampo(QStringLiteral("Nome de Identificação"), QStringLiteral("Apelido")).Tamanho(20).Maiusculas(), {0, 0}},
    {TDefCampo(QStringLiteral("Cliente"), QStringLiteral("CodCliente")).Tamanho(8), {1, 0}},
    {TDefCampo(QString(), QStringLiteral("NomeCliente")).Tamanho(60).SoLeitura(), {1, 2, 1, 2}},
    {TDefCampo(QStringLiteral("Vendedor"), QStringLiteral("CodVendedor")).Tamanho(4), {2, 0}},
    {TDefCombo(QString(), QStringLiteral("MostraVendedor"), {}, {}), {2, 2, 1, 2}},
    {TDefCampo(QStringLiteral("Data Referência"), QStringLiteral("DataInicio")).Data(), {3, 0}},
    {TDefCampo(QStringLiteral("a"), QStringLiteral("DataFim")).Data(), {3, 2}},
    {TDefBotao(QStringLiteral("&Filtrar"), QStringLiteral("BtPesq")), {4, 0}},
    {TDefBotao(QStringLiteral("&OK"), QStringLiteral("BtOk")).Desabilitado(), {4, 1}},
    {TDefBotao(QStringLiteral("&Cancelar"), QStringLiteral("BtCancelar")), {4, 2}},
    {TDefGrade(QStringLiteral("DbgResultado"), {}), {5, 0, 1, 4}},
};

} // namespace

// A null connection falls back to ConexaoPrincipal, so every query below has a connection.
TFPesqProjeto::TFPesqProjeto(QWidget* pai, TConexao* conexao)
    : TFrmBasico(pai), m_conexao(conexao ? conexao : ConexaoPrincipal())
{
    // Closing does not delete the window: FPesquisaProjeto keeps it on the stack and still reads
    // CodigoAtual after ExecutaModal returns.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setObjectName(QStringLiteral("FPesqProjeto"));
    setWindowTitle(QStringLiteral("Pesquisa de Projetos"));
    resize(760, 460);
    TDeclaraPagina p(this);
    ATRIBUI_DECLARADOS(p.Declara(kPesqProjeto), Apelido, CodCliente, NomeCliente, CodVendedor, MostraVendedor, DataInicio,
                      DataFim, BtPesq, BtOk, BtCancelar, DbgResultado);
    // Row 5 holds the result grid, so it takes any extra height when the window grows.
    p.grade->setRowStretch(5, 1);

    // Active salespeople and representatives, by name.
    MostraVendedor->addItem(QString(), QString());
    for (const auto& [codigo, nome] : TConsultasPesqProjeto(m_conexao).Vendedores())
        MostraVendedor->addItem(nome, codigo);
    MostraVendedor->setCurrentIndex(0);
    // activated fires only on a choice made by the user. Choosing the blank item writes an empty
    // code, and textChanged then sets index 0 again.
    connect(MostraVendedor, qOverload<int>(&QComboBox::activated), this,
            [this](int i) { CodVendedor->setText(MostraVendedor->itemData(i).toString()); });
    connect(CodVendedor, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (t.isEmpty())
            MostraVendedor->setCurrentIndex(0);
    });
    // Emptying the customer code also drops the name shown for it, so no stale name remains.
    connect(CodCliente, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (t.isEmpty())
            NomeCliente->clear();
    });
    connect(BtPesq, &QPushButton::clicked, this, [this] { BtPesqClick(); });
    connect(BtOk, &QPushButton::clicked, this, [this] { BtOkClick(); });
    connect(BtCancelar, &QPushButton::clicked, this, [this] { reject(); });
    connect(DbgResultado, &QTableWidget::cellDoubleClicked, this, [this] { BtOkClick(); });
    Apelido->setFocus();
}

// An empty code leaves the customer filter off, unless Enter was pressed. In that case the
// customer search opens, and the shared result is copied and then cleared so a later search does
// not reuse it. A typed code is padded to eight digits, so "123" becomes "00000123", and it must
// name an existing customer.
bool TFPesqProjeto::FValidaCliente(bool porEnter)
{
    const QString texto = CodCliente->text().trimmed();
    if (texto.isEmpty()) {
        if (!porEnter)
            return true;
        // Delete-on-close is off, so the explicit delete below is the only deletion of the search
        // window.
        auto* pesquisa = new TFPesqCliente;
        pesquisa->setAttribute(Qt::WA_DeleteOnClose, false);
        pesquisa->ExecutaModal();
        delete pesquisa;
        if (!ResultadoPesqCliente().Vazio()) {
            CodCliente->setText(ResultadoPesqCliente().Codigo);
            NomeCliente->setText(ResultadoPesqCliente().Descricao);
            ResultadoPesqCliente().Limpa();
        }
        return true;
    }
    CodCliente->setText(ZeroEsquerda(texto, 8));
    const QVariant nome = TConsultasPesqProjeto(m_conexao).NomeCliente(CodCliente->text());
    if (!nome.isValid() || nome.isNull()) {
        MsgAviso(QStringLiteral("Cliente não cadastrado."));
        CodCliente->setFocus();
        return false;
    }
    NomeCliente->setText(nome.toString().trimmed());
    return true;
}

// The code is padded to four digits, so "7" becomes "0007", then looked up among the list's codes.
// i <= 0 refuses both a code not found (-1) and the blank item.
bool TFPesqProjeto::FValidaVendedor()
{
    const QString texto = CodVendedor->text().trimmed();
    if (texto.isEmpty())
        return true;
    CodVendedor->setText(ZeroEsquerda(texto, 4));
    const int i = MostraVendedor->findData(CodVendedor->text());
    if (i <= 0) {
        MsgAviso(QStringLiteral("Vendedor não cadastrado!"));
        CodVendedor->clear();
        CodVendedor->setFocus();
        return false;
    }
    MostraVendedor->setCurrentIndex(i);
    return true;
}

// An empty field takes the bound passed in, so an empty start means 01/01/1950 and an empty end
// means 01/01/2999. A typed date is completed and parsed, and an invalid one is cleared and keeps
// the focus.
bool TFPesqProjeto::FValidaData(TEditData* campo, const QString& vazia, const QString& mensagem)
{
    if (campo->Vazia()) {
        campo->setText(vazia);
        return true;
    }
    campo->setText(CompletaData(campo->text()));
    if (!FTextoParaData(campo->text()).isValid()) {
        MsgAviso(mensagem);
        campo->clear();
        campo->setFocus();
        return false;
    }
    // The period: the end may not come before the start.
    return ValidaPeriodoMask(DataInicio, DataFim, QStringLiteral("Data Inicial"), QStringLiteral("Data Final"),
                             campo == DataInicio ? QStringLiteral("Ini") : QStringLiteral("Fim"), true);
}

// The checks run in order and stop at the first refusal, which already holds the focus. The search
// uses the company of the login and the trimmed filters.
void TFPesqProjeto::BtPesqClick()
{
    if (!FValidaCliente(false) || !FValidaVendedor() ||
        !FValidaData(DataInicio, QStringLiteral("01/01/1950"), QStringLiteral("Data inválida.")) ||
        !FValidaData(DataFim, QStringLiteral("01/01/2999"), QStringLiteral("Data inválida")))
        return;
    const TProjetosPesqProjeto projetos = TConsultasPesqProjeto(m_conexao).Projetos(
        LoginContext().CodEmpresa, Apelido->text().trimmed(), CodCliente->text().trimmed(),
        CodVendedor->text().trimmed(), FTextoParaData(DataInicio->text()), FTextoParaData(DataFim->text()));
    DbgResultado->setRowCount(0);
    DbgResultado->setColumnCount(projetos.Colunas.size());
    DbgResultado->setHorizontalHeaderLabels(projetos.Colunas);
    PPreencheLinhas(DbgResultado, projetos.Linhas);
    // Set even when nothing is found, so OK answers from then on, with "Nenhum projeto
    // selecionado." when there is no row.
    m_pesquisou = true;
    if (DbgResultado->rowCount() == 0) {
        MsgAviso(QStringLiteral("Nenhum projeto encontrado."));
        // Clears every line edit of the dialog, NomeCliente included, so the next search starts
        // from blank filters.
        for (QLineEdit* e : findChildren<QLineEdit*>())
            e->clear();
        MostraVendedor->setCurrentIndex(0);
        Apelido->setFocus();
        return;
    }
    BtOk->setEnabled(true);
    DbgResultado->setCurrentCell(0, 0);
    DbgResultado->setFocus();
}

// Looks for the column headed CODPROJ, in any letter case. It returns 0 when there is no current
// row, no such column, no item in the cell or a text that is not a number.
int TFPesqProjeto::CodigoAtual() const
{
    const int l = DbgResultado->currentRow();
    if (l < 0)
        return 0;
    for (int c = 0; c < DbgResultado->columnCount(); ++c)
        if (DbgResultado->horizontalHeaderItem(c)->text().compare(QLatin1String("CODPROJ"), Qt::CaseInsensitive) == 0)
            return DbgResultado->item(l, c) ? DbgResultado->item(l, c)->text().toInt() : 0;
    return 0;
}

void TFPesqProjeto::BtOkClick()
{
    if (!m_pesquisou)
        return;
    if (CodigoAtual() <= 0) {
        MsgAviso(QStringLiteral("Nenhum projeto selecionado."));
        BtPesq->setFocus();
        return;
    }
    accept();
}

// Escape with a drop-down list open clears the salesperson code and returns false instead of
// closing the dialog. Escape otherwise cancels.
bool TFPesqProjeto::TrataTecla(QKeyEvent* evento)
{
    const int tecla = evento->key();
    QWidget* controle = ControleDaTecla();
    if (tecla == Qt::Key_Escape) {
        if (FListaAberta(this)) {
            CodVendedor->clear();
            return false;
        }
        reject();
        return true;
    }
    // On Enter, a field that fails its check consumes the key, so the focus stays on it. In the
    // grid, Enter acts as OK.
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
        bool ok = true;
        if (controle == CodCliente)
            ok = FValidaCliente(true);
        else if (controle == CodVendedor)
            ok = FValidaVendedor();
        else if (controle == DataInicio)
            ok = FValidaData(DataInicio, QStringLiteral("01/01/1950"), QStringLiteral("Data inválida."));
        else if (controle == DataFim)
            ok = FValidaData(DataFim, QStringLiteral("01/01/2999"), QStringLiteral("Data inválida"));
        else if (controle == DbgResultado) {
            BtOkClick();
            return true;
        }
        if (!ok)
            return true;
    }
    // Up in the result grid returns false before the base handling is reached.
    if (tecla == Qt::Key_Up && controle == DbgResultado)
        return false;
    return TFrmBasico::TrataTecla(evento);
}

// The code is read only after Accepted, which BtOkClick grants only for a positive code.
int TFPesqProjeto::FPesquisaProjeto(TConexao* conexao)
{
    TFPesqProjeto f(nullptr, conexao);
    if (f.ExecutaModal() != QDialog::Accepted)
        return 0;
    const int codigo = f.CodigoAtual();
    return codigo > 0 ? codigo : 0;
}
