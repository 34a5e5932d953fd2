/*
 * Makes the user scan each standard component of a kit before the kit is accepted. The scans go
 * into a memory table that is shared across kits, and rows are filtered by kit code. FValidar
 * stores the kit and asks the rules object for the expected list for the kit quantity. It then
 * fills the read-only header and runs the dialog modally; nothing is shown when the rules say the
 * kit needs no check. Each Enter in the code field resolves the code, checks it against the
 * expected list and the zero-price password, adds it to the table and redraws the grid. Ok accepts
 * only when no component of this kit has an invalid quantity; Sair and Escape discard this kit's
 * scans and reject.
 */
#include "sales/pos/ValidaComponentesKit.h"

#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/Campo.h"
#include "core/db/MemTable.h"
#include "sales/pos/ConsultasTelaPdv.h"

#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/DeclaraPagina.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>

#include <cmath>

namespace {
// Up to 15 significant digits with no trailing zeros, so 2.0 shows as "2" and 1.5 as "1.5".
QString Numero(double v) { return QString::number(v, 'g', 15); }
} // namespace

// Closes the table and rebuilds its field list as the four columns that MostraGrade,
// RemoveSelecionado and the kit rules read, then reopens it.
void PCriaComponentesKit(TMemTable& t)
{
    t.Close();
    t.ClearFields();
    t.AddField(QStringLiteral("CODKIT"), TFieldType::String, 8);
    t.AddField(QStringLiteral("CODIGO"), TFieldType::String, 6);
    t.AddField(QStringLiteral("DESCRICAO"), TFieldType::String, 50);
    t.AddField(QStringLiteral("QUANTIDADE"), TFieldType::Float);
    t.Open();
}

namespace {
// The kit being checked, shown only, then its components and the code read.
const TItemPagina kTituloValidaKit[] = {
    {TDefCampo(QString(), QStringLiteral("edtQuantidade")).SoLeitura(), {0, 1}},
    {TDefCampo(QString(), QStringLiteral("edtUnidade")).SoLeitura(), {0, 2}},
    {TDefCampo(QString(), QStringLiteral("edtDescKit")).SoLeitura(), {0, 3}},
    {TDefRotulo(QString(), QStringLiteral("Informe os componentes para:")), {0, 0}},
};
// The grid sits in row 1 across all five columns, and the constructor stretches that row. The code
// field and the buttons share row 2, under the title panel in row 0.
const TItemPagina kPaginaValidaKit[] = {
    {TDefGrade(QStringLiteral("grdComponentes"), {QStringLiteral("Produto"), QStringLiteral("Descrição"),
                                                  QStringLiteral("Quantidade")}),
     {1, 0, 1, 5}},
    {TDefCampo(QStringLiteral("INFORME O PRODUTO:"), QStringLiteral("edtCodProd")).Tamanho(20), {2, 0}},
    {TDefBotao(QStringLiteral("&Ok"), QStringLiteral("btnOk")), {2, 2}},
    {TDefBotao(QStringLiteral("&Limpar"), QStringLiteral("btnLimpar")), {2, 3}},
    {TDefBotao(QStringLiteral("&Sair"), QStringLiteral("btnSair")), {2, 4}},
};
} // namespace

// Passed to FLigaCliques in the constructor so each button's click calls its handler.
const TCliqueMembro<TFValidaComponentesKit> TFValidaComponentesKit::kCliques[] = {
    {&TFValidaComponentesKit::btnOk, &TFValidaComponentesKit::btnOkClick},
    {&TFValidaComponentesKit::btnLimpar, &TFValidaComponentesKit::btnLimparClick},
    {&TFValidaComponentesKit::btnSair, &TFValidaComponentesKit::btnSairClick},
};

TFValidaComponentesKit::TFValidaComponentesKit(TConexao* conexao, TMemTable* escaneados, QWidget* pai)
    : TFrmBasico(pai), m_conexao(conexao), m_regras(conexao), m_tabela(escaneados)
{
    setObjectName(QStringLiteral("FValidaComponentesKit"));
    setWindowTitle(QStringLiteral("Validação de Componentes do Kit"));
    pnlTitulo = new QWidget(this);
    pnlTitulo->setObjectName(QStringLiteral("pnlTitulo"));
    TDeclaraPagina titulo(pnlTitulo);
    ATRIBUI_DECLARADOS(titulo.Declara(kTituloValidaKit), edtQuantidade, edtUnidade, edtDescKit);
    // Column 3 holds edtDescKit, so the description takes the spare width.
    titulo.grade->setColumnStretch(3, 1);
    // These fields only display the kit being checked; the user types only in edtCodProd.
    for (QLineEdit* e : {edtQuantidade, edtUnidade, edtDescKit})
        e->setEnabled(false);
    TDeclaraPagina p(this);
    p.Em(pnlTitulo, {0, 0, 1, 5});
    ATRIBUI_DECLARADOS(p.Declara(kPaginaValidaKit), grdComponentes, edtCodProd, btnOk, btnLimpar, btnSair);
    grdComponentes->verticalHeader()->hide();
    p.grade->setRowStretch(1, 1);
    FLigaCliques(this, kCliques);
}

bool TFValidaComponentesKit::FValidar(const QString& codKit, double quantidade)
{
    // Trimmed because MostraGrade compares it with the trimmed CODKIT of each row.
    m_kit = codKit.trimmed();
    m_quantidade = quantidade;
    if (!m_regras.FConfere(m_kit))
        return true;
    // Built for the kit quantity; Escaneia checks codes against it and btnOkClick checks the
    // totals.
    m_esperados = m_regras.FEsperados(m_kit, m_quantidade);
    // Brazilian format with no decimals, for example 1500 becomes "1.500".
    edtQuantidade->setText(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(m_quantidade, 'f', 0));
    edtUnidade->setText(m_regras.FUnidade(m_kit));
    edtDescKit->setText(FDescricaoProdutoPdv(m_conexao, m_kit));
    MostraGrade();
    edtCodProd->setFocus();
    // Read as the dialog closes: it frees itself then.
    bool ok = false;
    // The lambda holds a reference to the local ok; ExecutaModal blocks until the dialog finishes,
    // so the local is still alive when the lambda runs.
    connect(this, &QDialog::finished, this, [&ok](int r) { ok = r == QDialog::Accepted; });
    ExecutaModal();
    return ok;
}

void TFValidaComponentesKit::MostraGrade()
{
    grdComponentes->setRowCount(0);
    // Walks the whole shared table each time, and rows of other kits are skipped. The table's
    // cursor is left at its end afterwards.
    for (m_tabela->First(); !m_tabela->Eof(); m_tabela->Next()) {
        if (m_tabela->FieldByName(QStringLiteral("CODKIT")).AsString().trimmed() != m_kit)
            continue;
        const int r = grdComponentes->rowCount();
        grdComponentes->insertRow(r);
        grdComponentes->setItem(r, 0, new QTableWidgetItem(m_tabela->FieldByName(QStringLiteral("CODIGO")).AsString()));
        grdComponentes->setItem(r, 1, new QTableWidgetItem(m_tabela->FieldByName(QStringLiteral("DESCRICAO")).AsString()));
        grdComponentes->setItem(
            r, 2, new QTableWidgetItem(Numero(m_tabela->FieldByName(QStringLiteral("QUANTIDADE")).AsFloat())));
    }
}

void TFValidaComponentesKit::Escaneia()
{
    const QString texto = edtCodProd->text().trimmed();
    if (texto.isEmpty()) {
        MsgInformacao(QStringLiteral("Informe um produto."));
        return;
    }
    // The resolved code is written back so the user sees what was matched.
    const QString codigo = m_regras.FResolveCodigo(texto);
    edtCodProd->setText(codigo);
    if (!FComponenteEsperadoKitPdv(m_esperados, codigo)) {
        MsgAviso(QStringLiteral("Este produto não faz parte do Kit!"));
        edtCodProd->clear();
        return;
    }
    // A zero-price component is accepted only after the release password. Cancelling the prompt
    // and typing a wrong password get the same refusal.
    if (m_regras.FPrecoZero(codigo)) {
        MsgAviso(QStringLiteral("O preço do produto é zero.\r  Favor digitar a senha de liberação."));
        QString senha;
        if (!PerguntaValor(QStringLiteral("Senha de Liberação"), QStringLiteral("Senha :"), senha, true) ||
            !m_regras.FSenhaLiberacaoConfere(senha)) {
            MsgErro(QStringLiteral("Senha de Liberação incorreta!"));
            edtCodProd->clear();
            return;
        }
    }
    // Adds this reading to the table under the current kit, then the grid is redrawn from the
    // table.
    PSomaEscaneadoKitPdv(m_conexao, *m_tabela, m_kit, codigo);
    edtCodProd->clear();
    MostraGrade();
}

void TFValidaComponentesKit::btnOkClick()
{
    // Returns the first component of this kit whose scanned quantity does not match m_esperados.
    // Returns empty when none, and then the dialog is accepted; otherwise it stays open.
    const QString invalido = FComponenteInvalidoKitPdv(*m_tabela, m_kit, m_esperados);
    if (invalido.isEmpty()) {
        accept();
        return;
    }
    MsgAviso(QStringLiteral("O componente '") + invalido + QStringLiteral("' está com a quantidade inválida!"));
    edtCodProd->setFocus();
}

void TFValidaComponentesKit::ApagaDoKit()
{
    // Only rows whose kit is m_kit go; other kits' scans stay in the shared table.
    PApagaEscaneadosKitPdv(*m_tabela, m_kit);
    MostraGrade();
}

void TFValidaComponentesKit::btnLimparClick()
{
    if (MsgPergunta(QStringLiteral("Tem certeza que deseja limpar os componentes adicionados?")))
        ApagaDoKit();
    edtCodProd->setFocus();
}

void TFValidaComponentesKit::btnSairClick()
{
    if (!MsgPergunta(QStringLiteral("Os componentes não serão validados.\rTem certeza que deseja sair?")))
        return;
    // Leaving unvalidated drops this kit's scans before reject, so FValidar returns false with
    // nothing left behind.
    ApagaDoKit();
    reject();
}

void TFValidaComponentesKit::RemoveSelecionado()
{
    const int r = grdComponentes->currentRow();
    if (grdComponentes->rowCount() == 0 || r < 0)
        return;
    if (!MsgPergunta(QStringLiteral("Deseja remover o componente selecionado?")))
        return;
    // Matches on kit and product code taken from the grid, and deletes the first matching row; the
    // grid is rebuilt whether or not a row was found.
    if (m_tabela->Locate(QStringLiteral("CODKIT;CODIGO"), {m_kit, grdComponentes->item(r, 0)->text()}))
        m_tabela->Delete();
    MostraGrade();
}

bool TFValidaComponentesKit::TrataTecla(QKeyEvent* e)
{
    QWidget* c = ControleDaTecla();
    if (e->key() == Qt::Key_Escape) {
        // Goes through the Sair button so Escape gets the same confirmation and cleanup.
        btnSair->click();
        return true;
    }
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && c == edtCodProd) {
        Escaneia();
        return true;
    }
    if (e->key() == Qt::Key_Delete && c == grdComponentes) {
        RemoveSelecionado();
        return true;
    }
    return TFrmBasico::TrataTecla(e);
}
