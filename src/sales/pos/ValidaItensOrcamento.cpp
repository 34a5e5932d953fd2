/*
 * Checks a stored quote's items by reading their codes into a memory table before the quote is
 * imported. FValidaItens builds the dialog on the stack with a rules object for the company and
 * quote and a grid model over the caller's table, then runs it modally. Enter in the code field
 * finds the product: by reference when m_livre is set, otherwise among the quote's own items.
 * Enter in the quantity field adds the quantity to that product and grade's line, after a stock
 * check when m_livre is not set. Ok accepts only when the readings fit the quote: without m_livre
 * every quote line must have been read; with it the quantities must agree, or a divergence list
 * can be printed.
 */
#include "sales/pos/ValidaItensOrcamento.h"

#include "core/FuncoesNumero.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/Campo.h"
#include "core/db/DataSetModel.h"
#include "core/db/MemTable.h"
#include "core/db/Query.h"
#include "core/ui/Componentes.h"
#include "printing/ConfiguraPrintFast.h"
#include "sales/pos/ConferenciaItensOrcamentoPdv.h"
#include "printing/PrintFast.h"
#include "printing/TelaImp.h"

#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/DeclaraPagina.h"
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

QString Num(double v) { return TPrintFast::FFormataNumero(QStringLiteral("###,##0.00"), v); }


// The reading added to the product's conferred line (made when it has none).
void PSomaItemConferido(TMemTable& itens, const QString& prod, const QString& grade, const QString& descricao, double qt)
{
    if (itens.Locate(QStringLiteral("CODPROD;CODGRADE"), {prod, grade})) {
        // An existing line for the same product and grade accumulates, so reading 2 and then 3 of
        // it leaves one line with 5.
        itens.Edit();
    } else {
        itens.Append();
        // A new line starts at zero so the sum below adds only this reading.
        itens.FieldByName(QStringLiteral("QUANTIDADE")).SetAsFloat(0);
    }
    itens.FieldByName(QStringLiteral("CODPROD")).SetAsString(prod);
    itens.FieldByName(QStringLiteral("CODGRADE")).SetAsString(grade);
    // The description is rewritten on each reading, so the latest one is kept.
    itens.FieldByName(QStringLiteral("DESCRICAO")).SetAsString(descricao);
    itens.FieldByName(QStringLiteral("QUANTIDADE")).SetAsFloat(itens.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat() + qt);
    itens.Post();
}

// A line of the quote not conferred; empty when every one was.
QString FItemNaoConferido(TMemTable& itens, const QList<TItemConferenciaOrcamentoPdv>& orcamento)
{
    // Only checks that each product and grade pair was read at least once; quantities are not
    // compared here. Returns the product code of the first quote line without a reading.
    for (const TItemConferenciaOrcamentoPdv& i : orcamento)
        if (!itens.Locate(QStringLiteral("CODPROD;CODGRADE"), {i.CodProd, i.CodGrade}))
            return i.CodProd;
    return QString();
}

// The lines whose quantity read differs from the quote's (those the quote
// lacks, then those not read), as the divergence list prints them.
QStringList FDivergenciasConferencia(TMemTable& itens, const QList<TItemConferenciaOrcamentoPdv>& orcamento,
                                     const TConferenciaItensOrcamentoPdv& regras)
{
    auto linha = [](const QString& cod, const QString& ref, double orc, double lido, const QString& desc) {
        // Code and reference are cut to 7 and 10 characters and the description to 50, so a line
        // stays within the 102-column page.
        return cod.leftJustified(7, QLatin1Char(' '), true) + ref.leftJustified(10, QLatin1Char(' '), true) +
               Num(orc).rightJustified(10) + Num(lido).rightJustified(10) + Num(orc - lido).rightJustified(11) +
               QStringLiteral("   ") + desc.left(50);
    };
    QStringList divergencias;
    for (itens.First(); !itens.Eof(); itens.Next()) {
        const QString prod = itens.FieldByName(QStringLiteral("CODPROD")).AsString().trimmed();
        const QString grade = itens.FieldByName(QStringLiteral("CODGRADE")).AsString().trimmed();
        const double lido = itens.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
        double qtOrc = 0;
        QString ref;
        // The quote may list the same product and grade more than once; their quantities add up,
        // and the reference of the last match is kept.
        for (const TItemConferenciaOrcamentoPdv& i : orcamento)
            if (i.CodProd == prod && i.CodGrade == grade) {
                qtOrc += i.Quantidade;
                ref = i.Referencia;
            }
        // Used when no quote line matched, or when the matching one has no reference.
        if (ref.isEmpty())
            ref = regras.FReferencia(prod);
        // For example, quote 3 + 2 read as 4 prints a difference of 1; a read product missing from
        // the quote prints 0 quoted and a negative difference.
        if (qtOrc != lido)
            divergencias << linha(prod, ref, qtOrc, lido, itens.FieldByName(QStringLiteral("DESCRICAO")).AsString());
    }
    // Quote lines never read are listed with 0 read, after the read lines.
    for (const TItemConferenciaOrcamentoPdv& i : orcamento)
        if (!itens.Locate(QStringLiteral("CODPROD;CODGRADE"), {i.CodProd, i.CodGrade}))
            divergencias << linha(i.CodProd, i.Referencia, i.Quantidade, 0, i.Descricao);
    return divergencias;
}

// The divergence list's body and its closing note.
void PImprimeDivergenciasConferencia(TPrintFast& pf, const QStringList& linhas)
{
    // Set again here so the dashed separators and lines match the page width however the report
    // was set up.
    pf.PageWidth = 102;
    for (const QString& l : linhas)
        pf.PImprimeColuna(QString(), l, 0, true);
    pf.PImprimeColuna(QString(), QString(102, QLatin1Char('-')), 0, true);
    pf.PImprimeColuna(QString(),
                      QStringLiteral("Obs: Quando a quantidade do orçamento (Qtde Orc) for igual a zero (0) o item não "
                                     "consta no orçamento."),
                      0, true);
    pf.PImprimeColuna(QString(), QString(102, QLatin1Char('-')), 0, true);
    pf.PFinalizaRelatorio();
}

} // namespace

void PCriaItensOrcamento(TMemTable& itens)
{
    itens.Close();
    itens.ClearFields();
    // Twenty-two fields are defined, but this file only writes CODPROD, CODGRADE, DESCRICAO and
    // QUANTIDADE. A size of 0 is given for types that take no length.
    const struct {
        const char* nome;
        TFieldType tipo;
        int tamanho;
    } campos[] = {{"CODPROD", TFieldType::String, 6},      {"CODGRADE", TFieldType::String, 4},
                  {"DESCRICAO", TFieldType::String, 50},   {"QUANTIDADE", TFieldType::Float, 0},
                  {"CODEMPRESA", TFieldType::String, 20},  {"CODORC", TFieldType::String, 8},
                  {"DESCONTOVLR", TFieldType::Float, 0},   {"PRECOUNIT", TFieldType::Float, 0},
                  {"DATAHORA", TFieldType::String, 12},    {"USUARIO", TFieldType::String, 12},
                  {"ORDEM", TFieldType::Integer, 0},       {"TIPOPRECO", TFieldType::String, 1},
                  {"PRECOCUSTO", TFieldType::Float, 0},    {"PENDENTE", TFieldType::String, 1},
                  {"ENTREGUE", TFieldType::String, 1},     {"SEPARADO", TFieldType::String, 1},
                  {"QUANTIDADEENTREGUE", TFieldType::Float, 0}, {"COMPRIMENTO", TFieldType::Float, 0},
                  {"LARGURA", TFieldType::Float, 0},       {"CONTROLESERIE", TFieldType::String, 20},
                  {"TOTAL", TFieldType::Float, 0},         {"SERIAIS", TFieldType::Memo, 0}};
    for (const auto& c : campos)
        itens.AddField(QString::fromLatin1(c.nome), c.tipo, c.tamanho);
    itens.Open();
}

namespace {
// The code and quantity read, the quote's items and the buttons under them.
TDefBotao BotaoValidaItens(const char* texto, const char* nome)
{
    // The label is decoded as UTF-8 and the object name as Latin-1.
    return TDefBotao(QString::fromUtf8(texto), QString::fromLatin1(nome)).SemFoco();
}
// The code field spans four columns of row 0 and the quantity takes three decimals. The
// constructor puts the grid in row 2, above the buttons.
const TItemPagina kPaginaValidaItens[] = {
    {TDefCampo(QStringLiteral("Informe o código de barra:"), QStringLiteral("EdCodigo")).Tamanho(20), {0, 0, 1, 4}},
    {TDefCampo(QStringLiteral("Informe a quantidade:"), QStringLiteral("EdQuantidade")).Numerico(3), {1, 0}},
    {BotaoValidaItens("&Ok", "BtOk"), {3, 2}},
    {BotaoValidaItens("&Limpar", "BtLimpar"), {3, 3}},
    {BotaoValidaItens("&Sair", "BtSair"), {3, 4}},
};
} // namespace

TFValidaItensOrcamento::TFValidaItensOrcamento(QWidget* pai) : TFrmBasico(pai)
{
    setObjectName(QStringLiteral("FValidaItensOrcamento"));
    setWindowTitle(QStringLiteral("Validação de Ítens do Orçamento"));
    // FValidaItens keeps the dialog on its stack, so the window must not delete itself when it
    // closes.
    setAttribute(Qt::WA_DeleteOnClose, false);
    m_conexao = TFrmBasico::ConexaoPrincipal();
    TDeclaraPagina p(this);
    ATRIBUI_DECLARADOS(p.Declara(kPaginaValidaItens), EdCodigo, EdQuantidade, BtOk, BtLimpar, BtSair);
    EdQuantidade->setEnabled(false);
    Grid = new QTableView(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->verticalHeader()->hide();
    p.Em(Grid, {2, 0, 1, 5});
    p.grade->setColumnStretch(1, 1);
    // textEdited fires only on user edits, so the uppercase setText here does not call this lambda
    // again.
    connect(EdCodigo, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t != t.toUpper())
            EdCodigo->setText(t.toUpper());
        // Clearing the code also clears and locks the quantity, so a later Enter there has no
        // product to confirm.
        if (t.isEmpty()) {
            EdQuantidade->clear();
            EdQuantidade->setEnabled(false);
        }
    });
    // A failed check leaves the dialog open with the focus where FConfereImportacao put it.
    connect(BtOk, &QPushButton::clicked, this, [this] {
        if (FConfereImportacao())
            accept();
    });
    connect(BtLimpar, &QPushButton::clicked, this, &TFValidaItensOrcamento::Limpa);
    connect(BtSair, &QPushButton::clicked, this, &QDialog::reject);
    resize(560, 380);
}

bool TFValidaItensOrcamento::LeCodigo()
{
    const QString codigo = EdCodigo->text().trimmed();
    if (codigo.isEmpty())
        return false;
    // Cleared first so a product accepted earlier is not kept when this lookup fails.
    m_prodAceito.clear();
    if (m_livre) {
        // The reading goes to grade "0000" because a reference lookup gives no grade.
        if (m_regras->FProdutoPorReferencia(codigo, m_prodAceito, m_descricaoAceita))
            m_gradeAceita = QStringLiteral("0000");
    } else {
        const QList<TItemConferenciaOrcamentoPdv> itens = m_regras->FItens(codigo);
        if (!itens.isEmpty()) {
            // Only the first quote line matching the code is used.
            m_prodAceito = itens.first().CodProd;
            m_gradeAceita = itens.first().CodGrade;
            m_descricaoAceita = itens.first().Descricao;
        }
    }
    if (m_prodAceito.isEmpty()) {
        MsgAviso(m_livre ? QStringLiteral("Produto não encontrado.") : QStringLiteral("Produto não informado no orçamento!"));
        EdCodigo->clear();
        EdCodigo->setFocus();
        return false;
    }
    m_codigoAceito = codigo;
    if (EdQuantidade->Valor() <= 0) {
        // The default is the product's multiple when that is at least 1. For example, a multiple
        // of 6 gives 6, and 0 gives 1; a quantity already typed is kept.
        EdQuantidade->SetValor(std::max(1.0, m_regras->FMultiplo(codigo)));
    }
    EdQuantidade->setEnabled(true);
    EdQuantidade->setFocus();
    // With m_livre the reading is confirmed at once and the quantity field is locked again.
    if (m_livre) {
        EdQuantidade->setEnabled(false);
        return FConfirmaItem();
    }
    return true;
}

double TFValidaItensOrcamento::LidoDe(const QString& prod, const QString& grade)
{
    // Moves the table's cursor to the found line as a side effect.
    return m_itens->Locate(QStringLiteral("CODPROD;CODGRADE"), {prod, grade})
               ? m_itens->FieldByName(QStringLiteral("QUANTIDADE")).AsFloat()
               : 0;
}

bool TFValidaItensOrcamento::FValidaEstoque(const QString& prod, const QString& grade, double quantidade)
{
    if (!m_validarEstoque.ConfereEstoqueDoOrcamento())
        return true;
    // Checks the total after this reading, so 4 already read plus 3 typed asks for 7.
    const TEstoqueConferenciaPdv e = m_regras->FChecaEstoque(prod, grade, quantidade + LidoDe(prod, grade));
    // Only a warning; the check goes on.
    if (e.SemFator)
        MsgErro(QStringLiteral("ATENÇÃO: você colocou um produto para dar baixa em outro, mas,\rnão informou o fator "
                               "de conversão. O sistema dará a baixa no produto PRINCIPAL"));
    if (e.Basta)
        return true;
    MsgAviso(QStringLiteral("Não há estoque para este produto!"));
    // Missing stock refuses the reading only when the setting says to refuse; otherwise it is
    // accepted after the warning.
    return !m_validarEstoque.RecusaNaConferenciaDoOrcamento();
}

bool TFValidaItensOrcamento::FConfirmaItem()
{
    const double qt = EdQuantidade->Valor();
    if (qt <= 0) {
        MsgAviso(QStringLiteral("A quantidade não pode ser menor ou igual a zero!"));
        EdQuantidade->setFocus();
        return false;
    }
    // Enter on the quantity before any code was accepted does nothing.
    if (m_prodAceito.isEmpty())
        return false;
    // Stock is checked only when m_livre is not set.
    if (!m_livre && !FValidaEstoque(m_prodAceito, m_gradeAceita, qt)) {
        EdQuantidade->setFocus();
        return false;
    }
    PSomaItemConferido(*m_itens, m_prodAceito, m_gradeAceita, m_descricaoAceita, qt);
    m_prodAceito.clear();
    EdCodigo->clear();
    EdQuantidade->clear();
    EdQuantidade->setEnabled(false);
    EdCodigo->setFocus();
    return true;
}

bool TFValidaItensOrcamento::FConfereImportacao()
{
    const QList<TItemConferenciaOrcamentoPdv> orcamento = m_regras->FItens();
    // Without m_livre, presence of every quote line is enough and quantities may differ.
    if (!m_livre) {
        const QString falta = FItemNaoConferido(*m_itens, orcamento);
        if (falta.isEmpty())
            return true;
        MsgAviso(QStringLiteral("O produto \"%1\" não foi encontrado na validação!").arg(falta));
        EdCodigo->setFocus();
        return false;
    }
    const QStringList divergencias = FDivergenciasConferencia(*m_itens, orcamento, *m_regras);
    if (divergencias.isEmpty())
        return true;
    // Any divergence blocks the import, whether or not the list is printed.
    if (MsgPergunta(QStringLiteral("Importação não permitida.\rExistem divergências entre os produtos informados no "
                                   "orçamento e na conferência.\rDeseja imprimir as divergências?")))
        PImprimeDivergencias(divergencias);
    Grid->setFocus();
    return false;
}

void TFValidaItensOrcamento::PImprimeDivergencias(const QStringList& linhas)
{
    if (linhas.isEmpty())
        return;
    TTelaImp tela(this, m_conexao);
    tela.setObjectName(QStringLiteral("TelaImp"));
    tela.NomeRelatorio = objectName();
    // Preset to "C" so closing the options screen without a choice counts as cancel. "V" previews,
    // and any other answer prints.
    OpcoesImpressao().OpcaoImpressao = QStringLiteral("C");
    ExecutaDialogo(&tela);
    const QString resposta = OpcoesImpressao().OpcaoImpressao;
    if (resposta == QLatin1String("C"))
        return;
    TPrintFast pf(this);
    pf.setObjectName(QStringLiteral("PRelDivergencias"));
    pf.PageWidth = 102;
    pf.Preview = resposta == QLatin1String("V");
    pf.PageHeader = true;
    pf.HeaderData.Title1 = QStringLiteral("&  DIVERGÊNCIAS AO IMPORTAR ORÇAMENTO (") + m_orc + QLatin1Char(')');
    pf.HeaderData.ColHeader1 =
        QStringLiteral("Código,000;Referência,007;Qtde Orc.,018;Qtde Dig.,028;Diferença,039; Descrição,050");
    pf.HeaderData.Left2 = LoginContext().NomeFilial;
    pf.HeaderData.Left3 = LoginContext().NomeSistema;
    TQuery relatorP;
    PreparaQueryRelatorP(relatorP, m_conexao);
    TTable rlPadrao;
    PreparaTabelaRlPadrao(rlPadrao, m_conexao);
    // Stops without printing when the report configuration cannot be loaded.
    if (!ConfiguraPrintFast(pf, objectName(), relatorP, rlPadrao))
        return;
    PImprimeDivergenciasConferencia(pf, linhas);
}

void TFValidaItensOrcamento::Limpa()
{
    // Drops every reading in the caller's table, not just the selected one.
    m_itens->EmptyTable();
    EdCodigo->clear();
    EdQuantidade->clear();
    EdQuantidade->setEnabled(false);
    EdCodigo->setFocus();
}

bool TFValidaItensOrcamento::TrataTecla(QKeyEvent* evento)
{
    QWidget* c = ControleDaTecla();
    switch (evento->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (c == EdCodigo) {
            LeCodigo();
            return true;
        }
        if (c == EdQuantidade) {
            FConfirmaItem();
            return true;
        }
        break;
    case Qt::Key_Escape:
        // With nothing read, Escape closes the dialog. Otherwise it only offers to clear the
        // readings and stays open.
        if (m_itens->IsEmpty()) {
            reject();
        } else if (MsgPergunta(QStringLiteral("Tem certeza que deseja cancelar todos os ítens confirmados?"))) {
            Limpa();
        }
        return true;
    case Qt::Key_Delete:
        if (c == Grid && !m_itens->IsEmpty() &&
            MsgPergunta(QStringLiteral("Tem certeza que deseja excluir este produto?"))) {
            // The grid's current row is used as the record position, and the first record when
            // nothing is selected.
            m_itens->SetRecNo(Grid->currentIndex().row() < 0 ? 0 : Grid->currentIndex().row());
            m_itens->Delete();
        }
        // Delete outside the grid is reported as not handled, without going to
        // TFrmBasico::TrataTecla.
        return c == Grid;
    default:
        break;
    }
    return TFrmBasico::TrataTecla(evento);
}

bool TFValidaItensOrcamento::FValidaItens(const QString& codOrc, const QString& codEmpresa, TMemTable& itens,
                                          QWidget* pai)
{
    // On the stack, which is why the constructor turns off delete-on-close.
    TFValidaItensOrcamento d(pai);
    d.m_orc = codOrc;
    d.m_empresa = codEmpresa;
    d.m_itens = &itens;
    // The rules object holds the quote's items, the stock settings, m_livre and the decimals,
    // which are copied into the dialog next.
    d.m_regras = std::make_unique<TConferenciaItensOrcamentoPdv>(d.m_conexao, codEmpresa, codOrc);
    d.m_validarEstoque = d.m_regras->ValidarEstoque;
    d.m_livre = d.m_regras->Livre;
    d.m_decimais = d.m_regras->Decimais;
    // Parented to the dialog so it is freed with it. Quantities show with the decimals the rules
    // give.
    auto* modelo = new TDataSetModel(&itens, &d);
    modelo->SetColunas({{QStringLiteral("CODPROD"), QStringLiteral("Produto")},
                        {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição")},
                        {QStringLiteral("QUANTIDADE"), QStringLiteral("Quantidade "), d.m_decimais}});
    d.Grid->setModel(modelo);
    d.EdCodigo->setFocus();
    // Readings stay in the caller's table when the dialog ends, unless Limpa cleared them.
    return d.ExecutaModal() == QDialog::Accepted;
}
