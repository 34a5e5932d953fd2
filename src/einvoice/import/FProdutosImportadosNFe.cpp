/*
 * Shows the supplier's NF-e items, each matched to an own product, and imports the invoice. The
 * constructor fills the header and the payment controls from the reader. The first show checks the
 * supplier and the CFOPs, then loads the grid. Alterar turns on an edit mode in which the event
 * filter types keys straight into cells. Gravar checks the grid, writes it back into the reader
 * and the item map, and reloads it. OK runs the same checks, then in one transaction registers the
 * records, stores the XML and updates the carrier, copies the header, map, terms and bill into
 * m_resultado, and accepts.
 */
#include "einvoice/import/FProdutosImportadosNFe.h"
#include "core/pesquisa/EscolhePesquisa.h"
#include "einvoice/import/FornecedorNFe.h"

#include "core/Excecoes.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Comando.h"
#include "core/db/Transacao.h"
#include "core/pesquisa/Pesquisas.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/DeclaraPagina.h"
#include "einvoice/import/ConsultasProdutosImportadosNFe.h"
#include "einvoice/import/LeitorNFeImporta.h"
#include "einvoice/import/LinhasProdutosImportadosNFe.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QSet>
#include <QTimer>
#include <QVBoxLayout>


namespace {

// Hidden per-row data kept on the code column's item: the supplier's code, its unit, and the
// document's original unit value and quantity. PCarregaGradeProdutos sets them only while
// PapelCodFornec is empty, and PLimpaGrade clears them.
constexpr int PapelCodFornec = Qt::UserRole;     // código do produto no fornecedor
constexpr int PapelUnidFornec = Qt::UserRole + 1; // unidade do fornecedor
constexpr int PapelValorNFe = Qt::UserRole + 2;   // vUnCom original
constexpr int PapelQtdeNFe = Qt::UserRole + 3;    // qCom original

// Drops thousand separators, so "1.234,56" becomes "1234,56".
QString SemPontos(QString t) { return t.remove(QLatin1Char('.')); }

// Texto do documento com ponto decimal (para gravar de volta no XML).
QString ParaDocumento(const QString& celula) { return SemPontos(celula).replace(QLatin1Char(','), QLatin1Char('.')); }


// The invoice's header (read only but the entry date and the terms), the
// products' grid below it.
TDefCampo CampoProdNFe(const char* rotulo, const char* nome)
{
    // The label is read as UTF-8 so accented captions keep their letters; the field name is
    // Latin-1.
    return TDefCampo(QString::fromUtf8(rotulo), QString::fromLatin1(nome));
}
// The grid's nine headers and nine widths are the nine columns that the loops over c < 9 in
// PCarregaGradeProdutos and PLimpaGrade walk; a column added here needs those counts changed too.
const TItemPagina kCabecalhoProdNFe[] = {
    {CampoProdNFe("Operação", "CodOper"), {0, 0}},
    {CampoProdNFe("", "MostraOperacao"), {0, 2}},
    {CampoProdNFe("", "CCFOP"), {0, 3}},
    {CampoProdNFe("", "CCFOP2"), {0, 4}},
    {CampoProdNFe("Nota Fiscal", "NumeroNf"), {1, 0}},
    {CampoProdNFe("Total NF", "TotalNf"), {1, 3}},
    {CampoProdNFe("Fornecedor", "CodFornec"), {2, 0}},
    {CampoProdNFe("", "MostraFornec"), {2, 2}},
    {CampoProdNFe("Data Entrada", "Dt_Entrada").Mascara(QStringLiteral("99/99/9999;_")), {2, 3}},
    {CampoProdNFe("Prazo", "CodPrazo").Tamanho(3), {3, 0}},
    {TDefCombo(QString(), QStringLiteral("MostraPrazo"), {}, {}), {3, 2}},
    {TDefBotao(QStringLiteral("F12"), QStringLiteral("BtParcelas")).Dica(QStringLiteral("Informar parcelas")), {3, 3}},
    {TDefGrade(QStringLiteral("gridProdutos"),
               {QStringLiteral("Código"), QStringLiteral("Referência"), QStringLiteral("Produto"),
                QStringLiteral("Tipo Fiscal"), QStringLiteral("CFOP"), QStringLiteral("Un. Entrada"),
                QStringLiteral("Valor Unitário"), QStringLiteral("Quantidade"), QStringLiteral("Total Item")})
         .Larguras({63, 110, 230, 120, 56, 85, 89, 100, 110}),
     {4, 0, 4, 5}},
};

// The edit buttons beside the grid (whose last row, below them, takes the
// window's spare height), the others below it.
TItemPagina BotaoProdNFe(const char* texto, const char* nome, const char* dica, TLugar lugar)
{
    return {TDefBotao(QString::fromUtf8(texto), QString::fromLatin1(nome)).Dica(QString::fromUtf8(dica)), lugar};
}
// Alterar, Gravar and Cancelar sit on rows 4 to 6; the constructor stretches row 7 below them. The
// '&' in OK, Sair and D. Conhec. gives those buttons their Alt shortcut.
const TItemPagina kBotoesProdNFe[] = {
    BotaoProdNFe("Alterar", "btAlt", "Alterar consulta", {4, 5}),
    BotaoProdNFe("Gravar", "btConf", "Gravar consulta", {5, 5}),
    BotaoProdNFe("Cancelar", "btCanc", "Cancelar", {6, 5}),
    BotaoProdNFe("&OK", "BtOK", "Gravar", {8, 3}),
    BotaoProdNFe("&Sair", "BtSair", "Sair", {8, 4}),
    BotaoProdNFe("&D. Conhec.", "BtConhec", "Frete Conhecimento", {8, 0}),
    {TDefRotulo(QStringLiteral("BarraStatus")), {9, 0, 1, 6}},
};

} // namespace

// One list serves the combo's items, the index lookup in MostraTipoFisc and the fallback entry in
// FechaTipoFisc.
const QStringList& TFProdutosImportadosNFe::TiposFiscais() { return FTiposFiscaisNFe(); }

// Only widgets and reader values are set up here; the database checks on the supplier and the
// CFOPs wait for the first showEvent.
TFProdutosImportadosNFe::TFProdutosImportadosNFe(const QString& arquivo, TClassNFeImportaXML& leitor,
                                                 const QString& mostraOperacao, const QString& codOper,
                                                 TConexao* conexao, QWidget* pai)
    : QDialog(pai), m_arquivo(arquivo), m_leitor(leitor), m_conexao(conexao), m_dm(TDmImpNfe::Instancia(conexao))
{
    setObjectName(QStringLiteral("FProdutosImportadosNFe"));
    setWindowTitle(QStringLiteral("Consulta Produtos Importados NF-e"));
    TDeclaraPagina p(this);
    ATRIBUI_DECLARADOS(p.Declara(kCabecalhoProdNFe), CodOper, MostraOperacao, CCFOP, CCFOP2, NumeroNf, TotalNf,
                      CodFornec, MostraFornec, Dt_Entrada, CodPrazo, MostraPrazo, BtParcelas, gridProdutos);
    // All header fields except the entry date and the terms are read only, because they come from
    // the document or the caller.
    for (QLineEdit* e : {CodOper, MostraOperacao, CCFOP, CCFOP2, NumeroNf, TotalNf, CodFornec, MostraFornec})
        e->setReadOnly(true);
    gridProdutos->setSelectionBehavior(QAbstractItemView::SelectItems);
    gridProdutos->verticalHeader()->hide();
    // Key presses on the grid go through eventFilter, which consumes Enter and, in edit mode,
    // printable keys, so cells change only through TeclaGrade and EnterGrade.
    gridProdutos->installEventFilter(this);
    p.grade->setRowStretch(7, 1);
    p.grade->setColumnStretch(2, 1);
    // Moving away from a cell in edit mode formats the cell just left: value to 2 decimals,
    // quantity to 3.
    connect(gridProdutos, &QTableWidget::currentCellChanged, this, [this](int, int, int linhaAnt, int colAnt) {
        if (m_modo == TOpcao::Alteracao && linhaAnt >= 0)
            PFormataCelula(linhaAnt, colAnt);
    });
    connect(gridProdutos, &QTableWidget::cellDoubleClicked, this, &TFProdutosImportadosNFe::MostraTipoFisc);

    // The combo is a child of the viewport, so the visualRect coordinates used in MostraTipoFisc
    // place it over the cell.
    cbbTipoFisc = new QComboBox(gridProdutos->viewport());
    cbbTipoFisc->setObjectName(QStringLiteral("cbbTipoFisc"));
    cbbTipoFisc->addItems(TiposFiscais());
    cbbTipoFisc->hide();
    // Only a user's pick (activated) writes the tax type back and closes the combo.
    connect(cbbTipoFisc, &QComboBox::activated, this, [this](int) { FechaTipoFisc(); });

    ATRIBUI_DECLARADOS(p.Declara(kBotoesProdNFe), btAlt, btConf, btCanc, BtOK, BtSair, BtConhec, BarraStatus);
    connect(BtConhec, &QPushButton::clicked, this, &TFProdutosImportadosNFe::BtConhecClick);
    connect(btAlt, &QPushButton::clicked, this, &TFProdutosImportadosNFe::BtAltClick);
    connect(btConf, &QPushButton::clicked, this, &TFProdutosImportadosNFe::BtConfClick);
    connect(btCanc, &QPushButton::clicked, this, &TFProdutosImportadosNFe::BtCancClick);
    connect(BtOK, &QPushButton::clicked, this, &TFProdutosImportadosNFe::BtOKClick);
    connect(BtSair, &QPushButton::clicked, this, &QDialog::reject);
    // The grid's columns side by side and a dozen rows, within 1366x768.
    resize(1120, 640);

    NumeroNf->setText(m_leitor.FIdeNNF().trimmed());
    if (!m_leitor.FTotVNF().trimmed().isEmpty())
        TotalNf->setText(FFormataDecimalNFe(m_leitor.FTotVNF(), 2));
    CodOper->setText(codOper);
    MostraOperacao->setText(mostraOperacao);
    Dt_Entrada->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    // Must follow CodOper->setText: PConfiguraPagamento reads the operation code to decide whether
    // payables are generated.
    PConfiguraPagamento();
    PHabilitaModo(TOpcao::Nenhuma);
}

// There are three cases. An operation that generates no payables gets term "000". A document with
// 1 to 12 duplicates supplies the installments. Any other count, zero or more than 12, leaves the
// term and installments to the user. Only that last case enables the controls.
void TFProdutosImportadosNFe::PConfiguraPagamento()
{
    m_parcelas.Limpa();
    // A blank first entry with empty data, so no term is preselected.
    MostraPrazo->addItem(QString(), QString());
    for (const auto& [codigo, descricao] : Consultas().FPrazos())
        MostraPrazo->addItem(descricao, codigo);
    connect(MostraPrazo, &QComboBox::activated, this,
            [this](int i) { CodPrazo->setText(MostraPrazo->itemData(i).toString()); });
    connect(CodPrazo, &QLineEdit::editingFinished, this, [this] { FValidaPrazo(); });
    connect(BtParcelas, &QPushButton::clicked, this, &TFProdutosImportadosNFe::BtParcelasClick);
    // Only an exact "S" from the operation, after trimming, turns payables on.
    m_geraPagar = Consultas().FGeraPagar(CodOper->text().trimmed())
                      .trimmed() == QLatin1String("S");
    const int dups = m_leitor.FQtdeDuplicatas();
    bool habilita = false;
    if (!m_geraPagar) {
        CodPrazo->setText(QStringLiteral("000"));
    } else if (dups >= 1 && dups <= 12) {
        PPoeDuplicatasNFe(m_parcelas, m_leitor, dups);
    } else {
        // Sem duplicatas, ou mais do que cabem: o usuário dá o prazo ou as parcelas.
        habilita = true;
    }
    CodPrazo->setEnabled(habilita);
    MostraPrazo->setEnabled(habilita);
    BtParcelas->setEnabled(habilita);
}

// Returns true for an empty field or a disabled one. Otherwise the code is zero-filled to three
// characters, e.g. "5" becomes "005", and looked up in the combo's data. When it is found, the
// combo is synchronised to it; when it is not, the field is cleared and false is returned.
bool TFProdutosImportadosNFe::FValidaPrazo()
{
    const QString t = CodPrazo->text().trimmed();
    if (t.isEmpty() || !CodPrazo->isEnabled())
        return true;
    const QString cod = t.rightJustified(3, QLatin1Char('0'));
    const int i = MostraPrazo->findData(cod);
    if (i < 0) {
        MsgAviso(QStringLiteral("Prazo não encontrado."));
        CodPrazo->clear();
        CodPrazo->setFocus();
        return false;
    }
    CodPrazo->setText(cod);
    MostraPrazo->setCurrentIndex(i);
    return true;
}

// The carrier update runs in its own transaction, committed at once, and only when the document
// names a carrier by CNPJ or CPF. A failure stops before the bill dialog opens.
void TFProdutosImportadosNFe::BtConhecClick()
{
    BarraStatus->setText(QStringLiteral("Frete Conhecimento."));
    m_conhec.TotalNfConhec = FNumeroNFe(m_leitor.FTotVNF());
    if (!m_leitor.FTranspCNPJ().trimmed().isEmpty() || !m_leitor.FTranspCPF().trimmed().isEmpty()) {
        TTransacao t(m_conexao);
        try {
            m_dm.PAtualizaTransportadoraNFe(m_leitor, m_conhec);
            t.Confirma();
        } catch (const Exception& e) {
            t.Cancela();
            MsgInformacao(QStringLiteral("Erro na atualização da transportadora!\nMotivo: ") + e.Message());
            BarraStatus->clear();
            return;
        }
    }
    auto* tela = new TFDadosConhecimentoNFe(
        m_conhec, CodFornec->text().trimmed(), NumeroNf->text().trimmed(),
        QDate::fromString(m_leitor.FIdeDEmi().trimmed().left(10), QStringLiteral("yyyy-MM-dd")), m_conexao, this);
    if (ExecutaDialogo(tela) != QDialog::Accepted)
        m_conhec.CodTranspt.clear();
    delete tela;
    BarraStatus->setText(m_modo == TOpcao::Alteracao ? QStringLiteral("Alteração") : QString());
}

void TFProdutosImportadosNFe::BtParcelasClick()
{
    if (!BtParcelas->isEnabled())
        return;
    // A term code and ad-hoc installments exclude each other; the term field must be blank first.
    if (!CodPrazo->text().trimmed().isEmpty()) {
        MsgAviso(QStringLiteral("Código do prazo informado!\nVocê não pode informar parcelas avulsas."));
        if (CodPrazo->isEnabled())
            CodPrazo->setFocus();
        return;
    }
    const QString fornec = CodFornec->text().trimmed();
    // Installments already saved for this company, supplier and invoice are loaded into m_parcelas
    // before the dialog opens.
    if (!fornec.isEmpty())
        PPoeParcelasGravadasNFe(m_parcelas,
                                Consultas().FParcelasGravadas(LoginContext().CodEmpresa, fornec, NumeroNf->text().trimmed()));
    // The displayed total is turned into a number, e.g. "1.234,56" becomes 1234.56, as the
    // installment dialog's reference total.
    QString total = TotalNf->text();
    total.remove(QLatin1Char('.'));
    total.replace(QLatin1Char(','), QLatin1Char('.'));
    BarraStatus->setText(QStringLiteral("Parcelas avulsas"));
    auto* tela = new TFParcelasPagarNFe(m_parcelas, FDataNFe(m_leitor.FIdeDEmi()), total.toDouble(), m_conexao, this);
    ExecutaDialogo(tela);
    delete tela;
    BarraStatus->setText(m_modo == TOpcao::Alteracao ? QStringLiteral("Alteração") : QString());
}

// A cell that has no item reads as empty text.
QString TFProdutosImportadosNFe::Texto(int linha, int coluna) const
{
    const QTableWidgetItem* it = gridProdutos->item(linha, coluna);
    return it ? it->text() : QString();
}

// Items are created on first write. ColValor and every column after it are right-aligned.
void TFProdutosImportadosNFe::DefineTexto(int linha, int coluna, const QString& texto)
{
    QTableWidgetItem* it = gridProdutos->item(linha, coluna);
    if (!it) {
        it = new QTableWidgetItem;
        gridProdutos->setItem(linha, coluna, it);
    }
    it->setText(texto);
    if (coluna >= ColValor)
        it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

// Hidden data lives only on the code column's item; a row whose code cell has no item reads as
// empty.
QString TFProdutosImportadosNFe::Oculto(int linha, int papel) const
{
    const QTableWidgetItem* it = gridProdutos->item(linha, ColCodigo);
    return it ? it->data(papel).toString() : QString();
}

void TFProdutosImportadosNFe::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The checks and the grid load happen on the first show only; later shows, e.g. after being
    // hidden, skip them.
    if (m_verificado)
        return;
    m_verificado = true;
    PVerificacoesIniciais();
}

// If the user declines to register an unknown supplier, the dialog closes. The close is queued
// with a zero timer so it runs from the event loop rather than inside showEvent. If the supplier
// update throws, a message is shown and the grid stays unloaded.
void TFProdutosImportadosNFe::PVerificacoesIniciais()
{
    bool fechar = false;
    try {
        fechar = !FAtualizaFornecedorNFe(m_dm, m_leitor, [] {
            return MsgPergunta(QStringLiteral("Fornecedor da NF-e não está cadastrado no sistema. Deseja cadastrá-lo?"));
        });
    } catch (const Exception& e) {
        MsgInformacao(QStringLiteral("Erro na atualização do fornecedor!\nMotivo: ") + e.Message());
        return;
    }
    if (fechar) {
        QTimer::singleShot(0, this, &QDialog::reject);
        return;
    }
    const QString cnpj = m_leitor.FEmitCNPJ().trimmed();
    const QString cpf = m_leitor.FEmitCPF().trimmed();
    // The CPF wins over the CNPJ when both are present; only digits are used in the lookup.
    const QString doc = FSoDigitosNFe(cpf.isEmpty() ? cnpj : cpf);
    if (!doc.isEmpty()) {
        const QVariant cod = Consultas().FFornecedorPorDocumento(doc);
        CodFornec->setText(cod.toString().trimmed());
        MostraFornec->setText(
            Consultas().FNomeFornecedor(cod).trimmed());
    }
    // The CFOP list is split on '/': the first two go to CCFOP and the next two to CCFOP2, e.g.
    // "A/B/C" gives "A/B" and "C". A fifth CFOP and any after it are not shown.
    const QStringList cfops = TDmImpNfe::FCfopsEntradaNFe(m_leitor).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    CCFOP->setText(cfops.mid(0, 2).join(QLatin1Char('/')));
    CCFOP2->setText(cfops.mid(2, 2).join(QLatin1Char('/')));
    // Every CFOP is looked up before the user hears of one: all that are
    // missing are registered at once, not one per attempt.
    const QStringList faltam = m_dm.FCfopsNaoCadastrados(m_leitor);
    if (!faltam.isEmpty()) {
        MsgInformacao(TDmImpNfe::MsgCfopsNaoCadastrados(faltam));
        QTimer::singleShot(0, this, &QDialog::reject);
        return;
    }
    PCarregaGradeProdutos();
}

// Builds each row from the code currently in its cell. Codigo, Valor and Quantidade are written
// only when the builder returns them, so what was typed can survive a reload. Reference, product,
// tax type, CFOP, unit and total are always rewritten.
void TFProdutosImportadosNFe::PCarregaGradeProdutos()
{
    // Só leituras: a transação deixa reaproveitar os comandos de cada item.
    TTransacao leitura(m_conexao);
    const int n = m_leitor.FQtdeItens();
    // Keeps at least one row, so the grid has a current cell even for an invoice with no items.
    gridProdutos->setRowCount(std::max(1, n));
    const TLinhasProdutosImportadosNFe linhas(m_dm, m_leitor, m_conexao, m_mapa, m_confirmada,
                                              m_modo == TOpcao::Alteracao, CodFornec->text().trimmed());
    for (int r = 0; r < n; ++r) {
        const TLinhaProdutoImportadoNFe l = linhas.Linha(r, Texto(r, ColCodigo));
        if (!gridProdutos->item(r, ColCodigo))
            DefineTexto(r, ColCodigo, QString());
        QTableWidgetItem* cod = gridProdutos->item(r, ColCodigo);
        // The document's original values are captured only on a row's first load; later reloads
        // keep them.
        if (cod->data(PapelCodFornec).toString().isEmpty())
            for (const auto& [papel, valor] : {std::pair{PapelCodFornec, l.CodFornec}, std::pair{PapelUnidFornec, l.UnidFornec},
                                               std::pair{PapelValorNFe, l.ValorNFe}, std::pair{PapelQtdeNFe, l.QtdeNFe}})
                cod->setData(papel, valor);
        for (const auto& [coluna, texto] : {std::pair{ColCodigo, l.Codigo}, std::pair{ColValor, l.Valor},
                                            std::pair{ColQtde, l.Quantidade}})
            if (texto)
                DefineTexto(r, coluna, *texto);
        const QStringList textos{l.Referencia, l.Produto, l.TipoFiscal, l.Cfop, l.Unidade};
        for (int c = ColReferencia; c <= ColUnidade; ++c)
            DefineTexto(r, c, textos[c - ColReferencia]);
        DefineTexto(r, ColTotal, l.Total);
    }
    // With no items, the single row gets empty items in all nine columns, so Texto, Oculto and
    // typing find cells.
    if (n == 0)
        for (int c = 0; c < 9; ++c)
            DefineTexto(0, c, QString());
    gridProdutos->setCurrentCell(0, ColCodigo);
}

// Clears texts and hidden data but keeps the rows, so the next PCarregaGradeProdutos behaves like
// a first load.
void TFProdutosImportadosNFe::PLimpaGrade()
{
    for (int r = 0; r < gridProdutos->rowCount(); ++r)
        for (int c = 0; c < 9; ++c)
            if (QTableWidgetItem* it = gridProdutos->item(r, c)) {
                it->setText(QString());
                if (c == ColCodigo)
                    for (int p : {PapelCodFornec, PapelUnidFornec, PapelValorNFe, PapelQtdeNFe})
                        it->setData(p, QVariant());
            }
}

// OK is disabled while editing, so an import cannot start from an unchecked grid.
void TFProdutosImportadosNFe::PHabilitaModo(TOpcao modo)
{
    m_modo.Inicia(modo);
    const bool editando = modo == TOpcao::Alteracao;
    btAlt->setEnabled(!editando);
    btConf->setEnabled(editando);
    btCanc->setEnabled(editando);
    BtOK->setEnabled(!editando);
}

// Typing is allowed only in edit mode. The code cell is editable while it is blank, or while the
// supplier's code has no "P" relation for this supplier. Value and quantity are always editable.
// Other columns are not typed into; the tax type uses the combo.
bool TFProdutosImportadosNFe::CelulaEditavel(int linha, int coluna)
{
    if (m_modo != TOpcao::Alteracao || linha < 0)
        return false;
    if (coluna == ColCodigo)
        return Texto(linha, ColCodigo).trimmed().isEmpty() ||
               m_dm.FConsultaRelProdFornec(Oculto(linha, PapelCodFornec), CodFornec->text().trimmed(),
                                           QStringLiteral("P"))
                   .isEmpty();
    return coluna == ColValor || coluna == ColQtde;
}

bool TFProdutosImportadosNFe::eventFilter(QObject* o, QEvent* e)
{
    if (o == gridProdutos && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Escape first closes an open tax-type combo, and is consumed so the dialog's Escape
        // handling does not also run.
        if (k->key() == Qt::Key_Escape && cbbTipoFisc->isVisible()) {
            cbbTipoFisc->hide();
            return true;
        }
        // Enter is always consumed on the grid, so it never triggers a default button, and it acts
        // only in edit mode.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            if (m_modo == TOpcao::Alteracao)
                EnterGrade();
            return true;
        }
        if (m_modo == TOpcao::Alteracao && !k->text().isEmpty() &&
            (k->text().at(0).isPrint() || k->key() == Qt::Key_Backspace)) {
            TeclaGrade(k);
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// Appends the typed character to the cell, or with Backspace removes the last one. The code cell
// takes letters, digits and non-ASCII characters except those listed. Value and quantity take
// digits and a single comma, e.g. a second ',' after "12,5" is refused.
void TFProdutosImportadosNFe::TeclaGrade(QKeyEvent* k)
{
    const int r = gridProdutos->currentRow(), c = gridProdutos->currentColumn();
    if (!CelulaEditavel(r, c))
        return;
    QString t = Texto(r, c);
    if (k->key() == Qt::Key_Backspace) {
        t.chop(1);
        DefineTexto(r, c, t);
        return;
    }
    const QChar ch = k->text().at(0);
    if (c == ColCodigo) {
        const bool aceita = (ch.isLetterOrNumber() || ch.unicode() > 127) &&
                            !QStringLiteral("¨´Çç").contains(ch);
        if (!aceita)
            return;
    } else if (c == ColValor) {
        if (!(ch.isDigit() || (ch == QLatin1Char(',') && !t.contains(QLatin1Char(',')))))
            return;
    } else if (c == ColQtde) {
        if (!(ch.isDigit() || (ch == QLatin1Char(',') && !t.contains(QLatin1Char(',')))))
            return;
    }
    DefineTexto(r, c, t + ch);
}

// Codes are compared zero-filled to six characters, so "42" in another row matches "000042". Blank
// rows and the row being edited are skipped.
bool TFProdutosImportadosNFe::FProdutoJaNaGrade(const QString& codigo, int linhaAtual) const
{
    for (int r = 0; r < gridProdutos->rowCount(); ++r)
        if (r != linhaAtual && Texto(r, ColCodigo).trimmed().rightJustified(6, QLatin1Char('0')) == codigo &&
            !Texto(r, ColCodigo).trimmed().isEmpty())
            return true;
    return false;
}

void TFProdutosImportadosNFe::PreencheCodigo(int r, const QString& codigo)
{
    DefineTexto(r, ColCodigo, codigo);
    const QString unid = m_dm.FUnidadeEntradaProduto(codigo);
    DefineTexto(r, ColUnidade, unid);
    // When the own product's entry unit differs from the supplier's, the document's value and
    // quantity do not apply, so typed ones are used. Otherwise the document's are shown formatted,
    // or zeros when it has none.
    if (unid != Oculto(r, PapelUnidFornec)) {
        PValoresDigitados(r, codigo);
    } else {
        const QString v = m_leitor.FProdVUnCom(r).trimmed();
        const QString q = m_leitor.FProdQCom(r).trimmed();
        DefineTexto(r, ColValor, v.isEmpty() ? QStringLiteral("0,00") : FFormataDecimalNFe(v, 2));
        DefineTexto(r, ColQtde, q.isEmpty() ? QStringLiteral("0,000") : FFormataDecimalNFe(q, 3));
    }
}

void TFProdutosImportadosNFe::PValoresDigitados(int r, const QString& produto)
{
    // In another unit than the supplier's the user types value and quantity;
    // what was typed for this item and product in an earlier attempt at the
    // same invoice comes back.
    const auto [valor, quantidade] = TLinhasProdutosImportadosNFe::FDigitados(m_conexao, m_leitor, r, produto);
    DefineTexto(r, ColValor, valor);
    DefineTexto(r, ColQtde, quantidade);
}

// In the code column, a blank code opens the product search; the code is zero-filled and must
// exist and not already be in the grid; the row is then filled. In the value column, Enter moves
// to quantity. In the quantity column it formats the cell and jumps to the next row without a
// code. Otherwise it moves to the next cell, or to Gravar after the last.
void TFProdutosImportadosNFe::EnterGrade()
{
    const int r = gridProdutos->currentRow(), c = gridProdutos->currentColumn();
    if (r < 0)
        return;
    auto proximaSemCodigo = [this]() {
        for (int i = 0; i < gridProdutos->rowCount(); ++i)
            if (Texto(i, ColCodigo).trimmed().isEmpty())
                return i;
        return -1;
    };
    auto avanca = [&, this]() {
        // Linha completa: a próxima linha sem código, ou o botão de gravar.
        const int livre = proximaSemCodigo();
        if (livre >= 0)
            gridProdutos->setCurrentCell(livre, ColCodigo);
        else
            btConf->setFocus();
    };
    if (c == ColCodigo) {
        QString codigo = Texto(r, ColCodigo).trimmed();
        if (codigo.isEmpty()) {
            if (!CelulaEditavel(r, c)) {
                avanca();
                return;
            }
            // The product search opens only for an editable blank code; leaving it without a
            // choice sends focus to Gravar.
            codigo = FEscolheProdutoPesquisa(this).Codigo.trimmed();
            if (codigo.isEmpty()) {
                btConf->setFocus();
                return;
            }
        }
        codigo = codigo.rightJustified(6, QLatin1Char('0'));
        if (!m_dm.FProdutoCadastrado(codigo)) {
            MsgAviso(QStringLiteral("Código do produto não cadastrado."));
            DefineTexto(r, ColCodigo, QString());
            return;
        }
        if (FProdutoJaNaGrade(codigo, r)) {
            MsgAviso(QStringLiteral("Produto já incluído no grid."));
            DefineTexto(r, ColCodigo, QString());
            return;
        }
        PreencheCodigo(r, codigo);
        // An empty value after filling means the units differ and nothing was typed yet, so the
        // cursor waits in the value cell.
        if (Texto(r, ColValor).isEmpty())
            gridProdutos->setCurrentCell(r, ColValor);
        else
            avanca();
        return;
    }
    if (c == ColQtde) {
        if (Texto(r, ColQtde).trimmed().isEmpty())
            return;
        PFormataCelula(r, ColQtde);
        // When no row lacks a code, the quantity case falls through to the generic next-cell move
        // below.
        const int livre = proximaSemCodigo();
        if (livre >= 0) {
            gridProdutos->setCurrentCell(livre, ColCodigo);
            return;
        }
    }
    if (c == ColValor) {
        gridProdutos->setCurrentCell(r, ColQtde);
        return;
    }
    if (c + 1 < 9)
        gridProdutos->setCurrentCell(r, c + 1);
    else if (r + 1 < gridProdutos->rowCount())
        gridProdutos->setCurrentCell(r + 1, 0);
    else
        btConf->setFocus();
}

// Only value and quantity are formatted; separators are dropped before formatting, so "1.234,5"
// becomes the 2-decimal form of 1234,5.
void TFProdutosImportadosNFe::PFormataCelula(int linha, int coluna)
{
    if (coluna != ColValor && coluna != ColQtde)
        return;
    const QString t = SemPontos(Texto(linha, coluna)).trimmed();
    if (t.isEmpty())
        return;
    DefineTexto(linha, coluna, FFormataDecimalNFe(t, coluna == ColValor ? 2 : 3));
}

// A double click opens the combo over the tax-type cell, only in edit mode, preselecting the
// cell's current text or the first entry when that text is not in the list.
void TFProdutosImportadosNFe::MostraTipoFisc(int linha, int coluna)
{
    if (m_modo != TOpcao::Alteracao || coluna != ColTipoFisc || linha < 0)
        return;
    m_linhaTipoFisc = linha;
    const QRect ret = gridProdutos->visualRect(gridProdutos->model()->index(linha, coluna));
    cbbTipoFisc->setGeometry(ret.left() + 1, ret.top() + 1, 230, ret.height() + 1);
    cbbTipoFisc->setCurrentIndex(std::max(0, int(TiposFiscais().indexOf(Texto(linha, coluna)))));
    cbbTipoFisc->show();
    cbbTipoFisc->setFocus();
}

// With no current index, the second tax type in the list is written.
void TFProdutosImportadosNFe::FechaTipoFisc()
{
    if (m_linhaTipoFisc >= 0)
        DefineTexto(m_linhaTipoFisc, ColTipoFisc,
                    cbbTipoFisc->currentIndex() >= 0 ? cbbTipoFisc->currentText() : TiposFiscais().at(1));
    m_linhaTipoFisc = -1;
    cbbTipoFisc->hide();
    gridProdutos->setFocus();
}

// FConfereGrade can rewrite each line's Codigo (checked codes come back zero-filled), and those
// codes are written to the grid before any refusal is shown. A refusal points at its row and at
// the value, tax-type or code column, and can switch to edit mode. The entry date must not precede
// the emission date; an unparsable date skips that check.
bool TFProdutosImportadosNFe::FValidaGrade()
{
    TTransacao leitura(m_conexao);
    QList<TLinhaDigitadaNFe> linhas;
    for (int r = 0; r < gridProdutos->rowCount(); ++r)
        linhas.append({Texto(r, ColCodigo), Texto(r, ColTipoFisc), Texto(r, ColValor), Texto(r, ColQtde),
                       Oculto(r, PapelValorNFe), Oculto(r, PapelQtdeNFe)});
    const std::optional<TRecusaGradeNFe> recusa = TLinhasProdutosImportadosNFe::FConfereGrade(m_dm, linhas);
    // The codes checked are shown zero-filled.
    for (int r = 0; r < linhas.size(); ++r)
        if (linhas[r].Codigo != Texto(r, ColCodigo))
            DefineTexto(r, ColCodigo, linhas[r].Codigo);
    if (recusa) {
        MsgAviso(recusa->Texto);
        if (recusa->Editar && btAlt->isEnabled())
            BtAltClick();
        gridProdutos->setCurrentCell(recusa->Linha, recusa->NaColunaValor ? ColValor
                                                    : recusa->NoTipoFiscal ? ColTipoFisc
                                                                           : ColCodigo);
        return false;
    }
    const QDate emissao = QDate::fromString(m_leitor.FIdeDEmi().trimmed().left(10), QStringLiteral("yyyy-MM-dd"));
    const QDate entrada = QDate::fromString(Dt_Entrada->text(), QStringLiteral("dd/MM/yyyy"));
    if (emissao.isValid() && entrada.isValid() && entrada < emissao) {
        MsgAviso(QStringLiteral("Data de entrada não pode ser menor do que a data de emissão!\nData de emissão foi: ") +
                 emissao.toString(QStringLiteral("dd/MM/yyyy")));
        Dt_Entrada->setFocus();
        return false;
    }
    return true;
}

// Rebuilds the item map from scratch. Stopping at the item count skips the blank row kept for an
// invoice with no items. Changed codes, values and quantities are written into the reader in
// document format. The typed values are also stored under the invoice's key, so a later retry of
// the same invoice shows them again.
void TFProdutosImportadosNFe::PGravaGradeNoXml()
{
    m_mapa.clear();
    const QString chave = TDigitadosNFe::Chave(m_conexao, m_leitor);
    for (int r = 0; r < m_leitor.FQtdeItens() && r < gridProdutos->rowCount(); ++r) {
        const QString cod = Texto(r, ColCodigo).trimmed();
        if (cod.isEmpty())
            continue;
        const QString cod6 = cod.rightJustified(6, QLatin1Char('0'));
        if (cod6 != m_leitor.FProdCProd(r).trimmed())
            m_leitor.PSetProdCProd(r, cod6);
        // A product on two rows keeps its first place and the last row's values.
        TLinhaMapaNFe& l = m_mapa.Linha(cod6);
        l.Referencia = Oculto(r, PapelCodFornec);
        l.TpFisc = Texto(r, ColTipoFisc);
        TDigitadosNFe::Guarda(chave, r, {cod6, Texto(r, ColValor).trimmed(), Texto(r, ColQtde).trimmed()});
        m_leitor.PSetProdVUnCom(r, ParaDocumento(Texto(r, ColValor)));
        m_leitor.PSetProdQCom(r, ParaDocumento(Texto(r, ColQtde)));
    }
}

void TFProdutosImportadosNFe::BtAltClick()
{
    BarraStatus->setText(QStringLiteral("Alteração"));
    PHabilitaModo(TOpcao::Alteracao);
    gridProdutos->setFocus();
    if (gridProdutos->currentRow() < 0)
        gridProdutos->setCurrentCell(0, ColCodigo);
}

void TFProdutosImportadosNFe::BtConfClick()
{
    for (int r = 0; r < gridProdutos->rowCount(); ++r) {
        PFormataCelula(r, ColValor);
        PFormataCelula(r, ColQtde);
    }
    if (!FValidaGrade())
        return;
    BarraStatus->setText(QStringLiteral("Gravando"));
    // The mode becomes Consulta before the reload so that PCarregaGradeProdutos is built as not
    // editing; m_confirmada marks the grid as saved for it.
    m_modo.Inicia(TOpcao::Consulta);
    PGravaGradeNoXml();
    m_confirmada = true;
    PCarregaGradeProdutos();
    PHabilitaModo(TOpcao::Nenhuma);
    BarraStatus->clear();
    BtOK->setFocus();
}

// Drops unsaved edits by reloading from the reader, which holds whatever the last Gravar wrote
// there.
void TFProdutosImportadosNFe::BtCancClick()
{
    BarraStatus->clear();
    PHabilitaModo(TOpcao::Nenhuma);
    PLimpaGrade();
    PCarregaGradeProdutos();
}

void TFProdutosImportadosNFe::BtOKClick()
{
    if (m_modo == TOpcao::Alteracao)
        return;
    const int dups = m_leitor.FQtdeDuplicatas();
    // A blank term is refused only when payables are generated, the document's duplicates are not
    // 1 to 12 and no first installment was given.
    if (m_geraPagar && !(dups >= 1 && dups <= 12) && !m_parcelas.TemPrimeira() && CodPrazo->text().trimmed().isEmpty()) {
        MsgAviso(QStringLiteral("Prazo não pode ficar em branco."));
        if (CodPrazo->isEnabled())
            CodPrazo->setFocus();
        return;
    }
    if (!FValidaPrazo())
        return;
    if (!FValidaGrade())
        return;
    // A mismatch between item and invoice totals only warns; the import goes on.
    if (!TDmImpNfe::FConfereTotaisNFe(m_leitor))
        MsgAviso(QStringLiteral("Atenção: há divergência entre o total dos itens com o total da nota.       \n"
                                "Nem sempre isso significa erro, pois cálculos de IPI/ST feitos após       \n"
                                "o lançamento dos itens podem interferir.                                   \n"
                                "Favor se atentar ao fechamento da nota feito na aba \"Itens\"."));
    BarraStatus->setText(QStringLiteral("Importando."));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The NF-e's carrier fills the freight bill's carrier when none was
    // given there; kept only once the import is committed. A bill typed in a
    // dialog left without OK stays out: the carrier then comes alone (with
    // the cost centre, which goes with or without a bill).
    TDadosConhecimentoNFe conhec = m_conhec;
    if (conhec.CodTranspt.isEmpty()) {
        TDadosConhecimentoNFe soTransportadora;
        soTransportadora.CentroCusto = conhec.CentroCusto;
        conhec = soTransportadora;
    }
    // Every write, including rewriting the reader from the grid, shares one transaction; an
    // Exception from any step skips Confirma and ends the import with a message.
    try {
        TTransacao t(m_conexao);
        PGravaGradeNoXml();
        m_dm.PImportaCadastrosNFe(m_leitor, m_mapa);
        const QString cpf = m_leitor.FEmitCPF().trimmed();
        // The supplier is looked up by CPF, else CNPJ, after PImportaCadastrosNFe has run, and its
        // code replaces the one shown.
        const QString fornec = m_dm.FCodFornecPorDocumento(cpf.isEmpty() ? m_leitor.FEmitCNPJ() : cpf);
        if (fornec.isEmpty())
            throw Exception(QStringLiteral("Fornecedor da NF-e não está cadastrado."));
        CodFornec->setText(fornec);
        m_dm.PGravaNfeImportada(LoginContext().CodEmpresa, fornec, NumeroNf->text().trimmed(), m_leitor.Bytes(),
                                QStringLiteral("I"));
        // The carrier is written whenever the document gives a CNPJ. With only a CPF, it is
        // written only when the bill has no carrier.
        if (!m_leitor.FTranspCNPJ().trimmed().isEmpty() ||
            (!m_leitor.FTranspCPF().trimmed().isEmpty() && conhec.CodTranspt.isEmpty()))
            m_dm.PAtualizaTransportadoraNFe(m_leitor, conhec);
        t.Confirma();
    } catch (const Exception& e) {
        QApplication::restoreOverrideCursor();
        BarraStatus->clear();
        MsgInformacao(QStringLiteral("Erro na importação da NF-e!\nMotivo: ") + e.Message());
        return;
    }
    QApplication::restoreOverrideCursor();
    // The adjusted bill replaces m_conhec only after the commit, so a failed import keeps what the
    // user entered.
    m_conhec = conhec;
    m_resultado.NumeroNf = NumeroNf->text().trimmed();
    m_resultado.CodFornec = CodFornec->text().trimmed();
    m_resultado.NomeFornec = MostraFornec->text().trimmed();
    m_resultado.CCFOP = CCFOP->text();
    m_resultado.CCFOP2 = CCFOP2->text();
    m_resultado.DtEntrada = QDate::fromString(Dt_Entrada->text(), QStringLiteral("dd/MM/yyyy"));
    m_resultado.Mapa = m_mapa;
    m_resultado.CodPrazo = CodPrazo->text().trimmed();
    m_resultado.Parcelas = m_parcelas;
    m_resultado.Conhec = m_conhec;
    // m_copiado is set only on this success path, just before accept.
    m_copiado = true;
    BarraStatus->clear();
    accept();
}

// Escape cancels editing when in edit mode, else closes. F12 opens installments only when enabled.
// Enter outside the grid moves focus to the next field instead of pressing the default button.
void TFProdutosImportadosNFe::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        if (m_modo == TOpcao::Alteracao)
            BtCancClick();
        else
            reject();
        return;
    }
    if (e->key() == Qt::Key_F12) {
        if (BtParcelas->isEnabled())
            BtParcelasClick();
        return;
    }
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && focusWidget() != gridProdutos) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(e);
}
