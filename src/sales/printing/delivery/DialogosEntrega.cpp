/*
 * Modal dialogs used while defining a delivery: one spreads a quote line's quantity over several
 * dates in an editable grid, one edits the delivery address, state, city and route, one picks a
 * pick-up branch, and one asks for a required purchase note. Each turns WA_DeleteOnClose off and
 * has an entry method that fills its fields, runs ExecutaModal and reads the answer back from its
 * widgets only when accepted. States, cities, routes, branches and whether a product is fractioned
 * are looked up through TConsultasEntrega on the connection from Principal. Each code field is
 * kept in step with its combo: a typed code is zero-filled and looked up in the combo's data, and
 * an entry chosen from the combo writes its code back into the field.
 */
#include "sales/printing/delivery/DialogosEntrega.h"

#include "sales/printing/delivery/ConsultasEntrega.h"
#include "core/FormataMascara.h"
#include "core/FuncoesData.h"
#include "core/Mensagens.h"
#include "core/db/Campo.h"
#include "core/db/Conexao.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/ui/Componentes.h"
#include "sales/printing/delivery/GradeEdicao.h"

#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/DeclaraPagina.h"
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

namespace {

const QString kAtencao = QStringLiteral("Atenção");

// The connection is looked up by name on each call, and every query in this file goes through it.
TConexao* Principal() { return FLocalizaConexao(QStringLiteral("ZeZidivud")); }

// The quote line being redistributed, shown only.
TDefCampo MostradoConfData(const char* rotulo, const char* nome)
{
    return TDefCampo(QString::fromUtf8(rotulo), QString::fromLatin1(nome)).SoLeitura();
}
// Every field here is read-only, and FRedistribui fills them all before the dialog opens.
const TItemPagina kOrcamentoConfData[] = {
    {MostradoConfData("Documento", "EdDocumento"), {0, 0}},
    {MostradoConfData("Cliente", "EdCliente"), {0, 2, 1, 2}},
    {MostradoConfData("Produto", "EdCodProduto"), {1, 0}},
    {MostradoConfData("", "EdProduto"), {1, 2, 1, 3}},
    {MostradoConfData("Quantidade", "EdQuantidade"), {2, 0}},
    {MostradoConfData("Tipo Entrega", "EdTipoEntrega"), {2, 2}},
    {MostradoConfData("", "EdStatus"), {2, 4}},
};
// The dates typed, each with its quantity and observation.
const TDefGrade kDatasConfData =
    TDefGrade(QStringLiteral("SgDatas"), {QStringLiteral("Data"), QStringLiteral("Quantidade"), QStringLiteral("Observação")})
        .Larguras({90, 100, 260})
        .Linhas(1)
        .Editavel();
// The delivery address, its city and its route, typed in upper case.
TDefCampo TextoEnderecoRota(const char* rotulo, const char* nome, int tamanho)
{
    return TDefCampo(QString::fromUtf8(rotulo), QString::fromLatin1(nome)).Tamanho(tamanho).Maiusculas();
}
// Unlike the redistribution dialog, this page declares its own Ok and Cancela buttons. The city
// and route combos start empty: FEditaEndereco fills the routes and CarregaCidades fills the
// cities.
const TItemPagina kEnderecoRota[] = {
    {TextoEnderecoRota("Endereço", "Endereco", 60), {0, 0, 1, 2}},
    {TextoEnderecoRota("Bairro", "Bairro", 30), {1, 0, 1, 2}},
    {TDefCampo(QStringLiteral("Cep"), QStringLiteral("Cep")).Mascara(QStringLiteral("99999-999;_")), {2, 0, 1, 2}},
    {TextoEnderecoRota("Estado", "Estado", 2), {3, 0, 1, 2}},
    {TextoEnderecoRota("Cidade", "CodCidade", 5), {4, 0}},
    {TDefCombo(QString(), QStringLiteral("CbCidade"), {}, {}), {4, 2}},
    {TDefCampo(QStringLiteral("Rota"), QStringLiteral("CodRota")).Tamanho(5).SoDigitos(), {5, 0}},
    {TDefCombo(QString(), QStringLiteral("CbRota"), {}, {}), {5, 2}},
    {TDefBotao(QStringLiteral("&Ok"), QStringLiteral("BtOk")), {6, 1}},
    {TDefBotao(QStringLiteral("&Cancela"), QStringLiteral("BtCancela")), {6, 2}},
};

// Quantities are compared as whole ten-thousandths so that sums of decimal values can't drift. For
// example, 2.5 becomes 25000.
qint64 DezMil(double v) { return qint64(std::llround(v * 10000.0)); }

// Today's date, in the same dd/MM/yyyy shape as the grid's date mask.
QString HojeDialogosEntrega() { return QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")); }

// Trims the text, then pads it on the left with zeros up to n characters; text that is already
// longer is kept whole. For example, "12" with n = 5 gives "00012".
QString ZeroEsquerdaDialogosEntrega(const QString& t, int n) { return t.trimmed().rightJustified(n, QLatin1Char('0')); }

} // namespace

// ---------------------------------------------------------------------------
// Redistribution of a row over several dates.

TFConfDataEntrega::TFConfDataEntrega(QWidget* pai) : TFrmBasico(pai)
{
    setObjectName(QStringLiteral("FConfDataEntrega"));
    setWindowTitle(QStringLiteral("Redistribuição de entrega"));
    // Closing must not delete the dialog, because FRedistribui reads the grid after ExecutaModal
    // returns.
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* v = new QVBoxLayout(this);
    auto* caixa = new QGroupBox(QStringLiteral("Orçamento"), this);
    ATRIBUI_DECLARADOS(TDeclaraPagina(caixa).Declara(kOrcamentoConfData), EdDocumento, EdCliente, EdCodProduto, EdProduto,
                      EdQuantidade, EdTipoEntrega, EdStatus);
    v->addWidget(caixa);

    SgDatas = TDeclaraPagina::CriaGrade(kDatasConfData, this);
    SgDatas->verticalHeader()->hide();
    SgDatas->setSelectionMode(QAbstractItemView::SingleSelection);
    SgDatas->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                             QAbstractItemView::EditKeyPressed);
    m_delegate = new TDelegateEdicao(SgDatas);
    // Column 0 edits through a date mask, and text typed in any column is upper-cased.
    m_delegate->Mascaras.insert(0, QStringLiteral("99/99/9999;_"));
    m_delegate->Maiusculas = true;
    // Leaving an editor with a key goes through PEnterNaGrade, so Enter inside an open cell
    // advances the same way as Enter on the grid.
    m_delegate->AoSairComTecla = [this](int tecla) { PEnterNaGrade(tecla); };
    SgDatas->setItemDelegate(m_delegate);
    // The filter sees Enter, Tab and Delete on the grid before TFrmBasico's own key handling does.
    SgDatas->installEventFilter(this);
    v->addWidget(SgDatas);
    auto* dica = new QLabel(QStringLiteral("Delete para apagar linhas inválidas"), this);
    dica->setStyleSheet(QStringLiteral("color: red"));
    v->addWidget(dica);
    auto* b = new QHBoxLayout;
    b->addStretch();
    BtOk = FCriaBotaoLinha(this, b, "BtOk", QStringLiteral("OK"));
    BtCancelar = FCriaBotaoLinha(this, b, "BtCancelar", QStringLiteral("&Cancelar"));
    v->addLayout(b);
    connect(BtOk, &QPushButton::clicked, this, &TFConfDataEntrega::PConfirma);
    connect(BtCancelar, &QPushButton::clicked, this, &QDialog::reject);
    resize(520, 340);
}

// Date suggested for a new row: today for type R, tomorrow for type E, and blank for any other
// type.
QString TFConfDataEntrega::DataPadrao() const
{
    const QString t = EdTipoEntrega->text();
    if (t == QLatin1String("R"))
        return HojeDialogosEntrega();
    if (t == QLatin1String("E"))
        return QDate::currentDate().addDays(1).toString(QStringLiteral("dd/MM/yyyy"));
    return QString();
}

void TFConfDataEntrega::AdicionaLinha(const QString& data, const QString& quantidade)
{
    const int l = SgDatas->rowCount();
    SgDatas->insertRow(l);
    PDefineCelula(SgDatas, l, 0, data);
    PDefineCelula(SgDatas, l, 1, quantidade);
    PDefineCelula(SgDatas, l, 2, QString());
}

// The total to distribute, read from the read-only field and turned into ten-thousandths so it can
// be compared exactly with SomaLinhas.
qint64 TFConfDataEntrega::QuantidadeItem() const
{
    double q = 0;
    FLeQuantidadeEntrega(EdQuantidade->text(), q);
    return DezMil(q);
}

// Sums the quantity column in ten-thousandths. Rows whose text doesn't read as a quantity add
// nothing, so blank rows don't change the sum.
qint64 TFConfDataEntrega::SomaLinhas() const
{
    qint64 s = 0;
    for (int l = 0; l < SgDatas->rowCount(); ++l) {
        double q = 0;
        if (FLeQuantidadeEntrega(FTextoCelula(SgDatas, l, 1), q))
            s += DezMil(q);
    }
    return s;
}

// Checks a row's quantity against m_mascara, which FRedistribui chose by whether the product is
// fractioned. noOk is true when PConfirma calls and false during grid navigation.
bool TFConfDataEntrega::FAceitaQuantidade(int linha, bool noOk)
{
    return FAceitaCelula(linha, 1, FChecaQuantidadeRedistribuicao(FTextoCelula(SgDatas, linha, 1), m_mascara, noOk));
}

bool TFConfDataEntrega::FValidaData(int linha, bool noOk)
{
    return FAceitaCelula(linha, 0, FChecaDataRedistribuicao(FTextoCelula(SgDatas, linha, 0), noOk));
}

// A cell checked: its new text shown, a refusal told with the cursor there.
bool TFConfDataEntrega::FAceitaCelula(int linha, int coluna, const TCelulaRedistribuicao& celula)
{
    // A null Texto leaves the cell as typed. An empty but non-null Texto blanks the cell.
    if (!celula.Texto.isNull())
        PDefineCelula(SgDatas, linha, coluna, celula.Texto);
    if (celula.Aceita())
        return true;
    // Informacao selects an untitled information box instead of a titled warning.
    if (celula.Informacao)
        MsgInformacao(celula.Mensagem);
    else
        MsgAviso(celula.Mensagem, celula.Titulo);
    SgDatas->setCurrentCell(linha, coluna);
    return false;
}

// Enter in the observation column checks the row just left. While the rows still sum to less than
// the item, it appends a row holding the remainder. For example, with an item of 10 and rows of 4
// and 3, the sum is 7, so a row of 3 with the default date is added. When the sum equals the item,
// nothing is added, and entry stops there.
void TFConfDataEntrega::PEnterObservacao()
{
    const int linha = SgDatas->currentRow();
    const int ultima = SgDatas->rowCount() - 1;
    // The cursor moves down only when the last row already has a date. linha still holds the row
    // that was left, so the checks below apply to that row even after the cursor moves.
    if (linha < ultima && !FDataEntregaVazia(FTextoCelula(SgDatas, ultima, 0)))
        SgDatas->setCurrentCell(linha + 1, 0);
    const qint64 soma = SomaLinhas();
    const qint64 item = QuantidadeItem();
    double q = 0;
    if (FDataEntregaVazia(FTextoCelula(SgDatas, linha, 0))) {
        MsgAviso(QStringLiteral("Data não pode ser Nula!"), kAtencao);
        SgDatas->setCurrentCell(linha, 0);
    } else if (!FLeQuantidadeEntrega(FTextoCelula(SgDatas, linha, 1), q) || q == 0) {
        MsgAviso(QStringLiteral("Quantidade não pode ser Nula!"), kAtencao);
        SgDatas->setCurrentCell(linha, 1);
    } else if (soma > item) {
        MsgAviso(QStringLiteral("Quantidade maior que a permitida!"), kAtencao);
    } else if (soma < item) {
        // The remainder is written with up to four decimals, trailing zeros and a bare point
        // removed, and a comma as the decimal mark. For example, 25000 becomes "2,5" and 30000
        // becomes "3".
        AdicionaLinha(DataPadrao(), QString::number(double(item - soma) / 10000.0, 'f', 4)
                                        .remove(QRegularExpression(QStringLiteral("\\.?0+$")))
                                        .replace(QLatin1Char('.'), QLatin1Char(',')));
        SgDatas->setCurrentCell(SgDatas->rowCount() - 1, 0);
    }
}

// Tab leaves the grid for Ok without any checks. Enter in the date or quantity column advances
// only once that cell is accepted. In the observation column, Enter runs PEnterObservacao.
void TFConfDataEntrega::PEnterNaGrade(int tecla)
{
    const int linha = SgDatas->currentRow(), coluna = SgDatas->currentColumn();
    // There is no current cell, so there is nothing to validate.
    if (linha < 0)
        return;
    if (tecla == Qt::Key_Tab) {
        BtOk->setFocus();
        return;
    }
    if (coluna == 0) {
        if (FValidaData(linha, false))
            SgDatas->setCurrentCell(linha, 1);
    } else if (coluna == 1) {
        if (FAceitaQuantidade(linha, false))
            SgDatas->setCurrentCell(linha, 2);
    } else {
        PEnterObservacao();
    }
}

bool TFConfDataEntrega::eventFilter(QObject* objeto, QEvent* evento)
{
    if (SgDatas && objeto == SgDatas && evento->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(evento);
        // Enter and Tab are consumed here, so the grid neither moves on by itself nor passes focus
        // along.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Tab) {
            PEnterNaGrade(k->key());
            return true;
        }
        // Delete asks for confirmation only when there is more than one row or the current row has
        // text. The only remaining row is blanked rather than removed, so the grid always keeps at
        // least one row.
        if (k->key() == Qt::Key_Delete) {
            const int linha = SgDatas->currentRow();
            bool algo = false;
            for (int c = 0; c < 3 && linha >= 0; ++c)
                algo = algo || !FTextoCelula(SgDatas, linha, c).trimmed().isEmpty();
            if (linha >= 0 && (SgDatas->rowCount() > 1 || algo) &&
                MsgPergunta(QStringLiteral("Confirma exclusão da linha?"))) {
                if (SgDatas->rowCount() == 1)
                    for (int c = 0; c < 3; ++c)
                        PDefineCelula(SgDatas, 0, c, QString());
                else
                    SgDatas->removeRow(linha);
            }
            // Delete is consumed even when nothing was removed, so it never reaches the cell
            // editor.
            return true;
        }
    }
    return TFrmBasico::eventFilter(objeto, evento);
}

bool TFConfDataEntrega::TrataTecla(QKeyEvent* evento)
{
    // The grid's own keys are handled by its filter.
    if (ControleDaTecla() == SgDatas)
        return false;
    return TFrmBasico::TrataTecla(evento);
}

void TFConfDataEntrega::PConfirma()
{
    // Rows left wholly empty at the end are not part of the answer.
    while (SgDatas->rowCount() > 1 && FDataEntregaVazia(FTextoCelula(SgDatas, SgDatas->rowCount() - 1, 0)) &&
           FTextoCelula(SgDatas, SgDatas->rowCount() - 1, 1).trimmed().isEmpty())
        SgDatas->removeRow(SgDatas->rowCount() - 1);
    // All dates are checked before any quantity. Each pass stops at the first refusal and leaves
    // the cursor on that cell.
    for (int l = 0; l < SgDatas->rowCount(); ++l)
        if (!FValidaData(l, true))
            return;
    for (int l = 0; l < SgDatas->rowCount(); ++l)
        if (!FAceitaQuantidade(l, true))
            return;
    // The total and the sum are passed in ten-thousandths. Any non-empty answer is shown, and the
    // dialog stays open.
    const QString divergencia = FDivergenciaRedistribuicao(QuantidadeItem(), SomaLinhas());
    if (!divergencia.isEmpty()) {
        MsgAviso(divergencia, QStringLiteral("Atenção!"));
        return;
    }
    accept();
}

// The answer is nullopt on cancel. Otherwise it is one line per grid row, with the date, quantity
// and observation as typed, plus the product, delivery type and branch that were passed in.
std::optional<QList<TLinhaRedistribuicao>>
TFConfDataEntrega::FRedistribui(const QString& documento, const QString& cliente, const QString& codProduto,
                                const QString& produto, const QString& quantidade, const QString& /*dataPrevista*/,
                                const QString& tipoEntrega, const QString& filialRetirada, const QString& descStatus)
{
    EdDocumento->setText(documento);
    EdCliente->setText(cliente);
    EdCodProduto->setText(codProduto);
    EdProduto->setText(produto);
    EdQuantidade->setText(quantidade);
    EdTipoEntrega->setText(tipoEntrega);
    EdStatus->setText(descStatus);
    // Kept only so it can be copied into each line of the answer.
    m_filial = filialRetirada;
    const bool fracionado = TConsultasEntrega(Principal()).FProdutoFracionado(codProduto);
    // Three decimals for a fractioned product, none otherwise.
    m_mascara = fracionado ? QStringLiteral("###,###,##0.000") : QStringLiteral("###,###,######0");
    // Earlier rows are cleared because closing doesn't delete the dialog, so it may be shown again
    // with old rows still in it. The grid restarts with a single row.
    SgDatas->setRowCount(0);
    AdicionaLinha(DataPadrao(), QString());
    SgDatas->setCurrentCell(0, 0);
    SgDatas->setFocus();
    if (ExecutaModal() != QDialog::Accepted)
        return std::nullopt;
    QList<TLinhaRedistribuicao> r;
    for (int l = 0; l < SgDatas->rowCount(); ++l)
        r << TLinhaRedistribuicao{FTextoCelula(SgDatas, l, 0), FTextoCelula(SgDatas, l, 1), FTextoCelula(SgDatas, l, 2),
                                  produto, codProduto, tipoEntrega, m_filial};
    return r;
}

// ---------------------------------------------------------------------------
// Delivery address and route.

TFConfEntregaRota::TFConfEntregaRota(QWidget* pai) : TFrmBasico(pai)
{
    setObjectName(QStringLiteral("FConfEntregaRota"));
    setWindowTitle(QStringLiteral("Endereço de Entrega / Rota"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    ATRIBUI_DECLARADOS(TDeclaraPagina(this).Declara(kEnderecoRota), Endereco, Bairro, Cep, Estado, CodCidade, CbCidade, CodRota,
                      CbRota, BtOk, BtCancela);
    connect(BtOk, &QPushButton::clicked, this, &TFConfEntregaRota::PConfirma);
    connect(BtCancela, &QPushButton::clicked, this, &QDialog::reject);
    // Choosing a city or route from a list copies its code into the field beside it.
    connect(CbCidade, &QComboBox::activated, this, [this](int i) { CodCidade->setText(CbCidade->itemData(i).toString()); });
    connect(CbRota, &QComboBox::activated, this, [this](int i) { CodRota->setText(CbRota->itemData(i).toString()); });
    // Typing a code selects the matching entry by its zero-filled code, or clears the selection
    // (index -1) when no entry matches.
    connect(CodCidade, &QLineEdit::textEdited, this, [this](const QString& t) {
        const int i = CbCidade->findData(ZeroEsquerdaDialogosEntrega(t, 5));
        CbCidade->setCurrentIndex(i);
    });
    connect(CodRota, &QLineEdit::textEdited, this, [this](const QString& t) {
        const int i = CbRota->findData(ZeroEsquerdaDialogosEntrega(t, 5));
        CbRota->setCurrentIndex(i);
    });
}

// Refills the city list for the state typed. Each entry shows city, state and code and carries the
// code as its data, so findData on the zero-filled code selects it.
void TFConfEntregaRota::CarregaCidades()
{
    CbCidade->clear();
    for (const TCidadeEntrega& c : TConsultasEntrega(Principal()).FCidades(Estado->text().trimmed()))
        CbCidade->addItem(c.Cidade + QStringLiteral(" - ") + c.Estado + QStringLiteral(" - ") + c.Codigo, c.Codigo);
    CbCidade->setCurrentIndex(CbCidade->findData(ZeroEsquerdaDialogosEntrega(CodCidade->text(), 5)));
}

// A blank or unknown state is refused, with focus returned to Estado. An accepted state reloads
// the city list, so a city code from another state will no longer be found.
bool TFConfEntregaRota::FValidaEstado()
{
    const QString uf = Estado->text().trimmed();
    if (uf.isEmpty()) {
        MsgAviso(QStringLiteral("Estado não pode ficar em branco!"), kAtencao);
        Estado->setFocus();
        return false;
    }
    if (!TConsultasEntrega(Principal()).FEstadoCadastrado(uf)) {
        MsgAviso(QStringLiteral("Estado não cadastrado!"), kAtencao);
        Estado->clear();
        Estado->setFocus();
        return false;
    }
    CarregaCidades();
    return true;
}

// A blank city is refused only while Ok has focus, which PConfirma sets. On Enter in the field, a
// blank city opens the list instead and lets the key pass. A known code is rewritten zero-filled,
// so "123" becomes "00123".
bool TFConfEntregaRota::FValidaCidade()
{
    const QString cod = CodCidade->text().trimmed();
    if (cod.isEmpty()) {
        if (BtOk->hasFocus()) {
            MsgAviso(QStringLiteral("Cidade não pode ficar em branco!"), kAtencao);
            CodCidade->setFocus();
            return false;
        }
        CbCidade->showPopup();
        return true;
    }
    const QString cheio = ZeroEsquerdaDialogosEntrega(cod, 5);
    const int i = CbCidade->findData(cheio);
    if (i < 0) {
        MsgAviso(QStringLiteral("Código da Cidade Não Cadastrada!"), kAtencao);
        CodCidade->clear();
        CodCidade->setFocus();
        return false;
    }
    CodCidade->setText(cheio);
    CbCidade->setCurrentIndex(i);
    return true;
}

// The route is optional: blank is accepted. Otherwise it must be in the list loaded by
// FEditaEndereco.
bool TFConfEntregaRota::FValidaRota()
{
    const QString cod = CodRota->text().trimmed();
    if (cod.isEmpty())
        return true;
    const QString cheio = ZeroEsquerdaDialogosEntrega(cod, 5);
    const int i = CbRota->findData(cheio);
    if (i < 0) {
        MsgAviso(QStringLiteral("Rota não cadastrada!"), kAtencao);
        CodRota->clear();
        CodRota->setFocus();
        return false;
    }
    CodRota->setText(cheio);
    CbRota->setCurrentIndex(i);
    return true;
}

bool TFConfEntregaRota::TrataTecla(QKeyEvent* evento)
{
    const int k = evento->key();
    // Enter is checked field by field only when no drop-down list is open. A refusal swallows the
    // key so focus stays put; otherwise TFrmBasico handles it.
    if ((k == Qt::Key_Return || k == Qt::Key_Enter) && !FListaAberta(this)) {
        QWidget* foco = ControleDaTecla();
        bool segue = true;
        if (foco == Endereco && Endereco->text().trimmed().isEmpty()) {
            MsgAviso(QStringLiteral("Endereço não pode ficar em branco!"), kAtencao);
            segue = false;
        } else if (foco == Estado) {
            segue = FValidaEstado();
        } else if (foco == CodCidade) {
            segue = FValidaCidade();
        } else if (foco == CodRota) {
            // Enter on a blank route opens its list and is consumed, unlike Enter in the other
            // fields.
            if (CodRota->text().trimmed().isEmpty()) {
                CbRota->showPopup();
                return true;
            }
            segue = FValidaRota();
        }
        if (!segue)
            return true;
    }
    return TFrmBasico::TrataTecla(evento);
}

void TFConfEntregaRota::PConfirma()
{
    // Giving Ok the focus first makes FValidaCidade treat a blank city as an error instead of
    // opening the list.
    BtOk->setFocus();
    if (Endereco->text().trimmed().isEmpty()) {
        MsgAviso(QStringLiteral("Endereço não pode ficar em branco!"), kAtencao);
        Endereco->setFocus();
        return;
    }
    // The checks short-circuit, so the first refusal stops confirmation with its own field
    // focused.
    if (FValidaEstado() && FValidaCidade() && FValidaRota())
        accept();
}

// The list is read and answered in this order: address, district, state, CEP, route code, city
// code. A shorter list is padded with blanks. On accept, the list is replaced and the CEP keeps
// only its digits, so "12345-678" becomes "12345678". On cancel, the list is left padded but
// otherwise unchanged.
bool TFConfEntregaRota::FEditaEndereco(QStringList& dados)
{
    while (dados.size() < 6)
        dados << QString();
    CbRota->clear();
    for (const auto& [codigo, nome] : TConsultasEntrega(Principal()).FRotas())
        CbRota->addItem(nome, codigo);
    Endereco->setText(dados[0]);
    Bairro->setText(dados[1]);
    Estado->setText(dados[2]);
    Cep->setText(dados[3]);
    CodRota->setText(dados[4]);
    CodCidade->setText(dados[5]);
    CarregaCidades();
    // The route combo is positioned by the zero-filled route code. A blank code is searched for as
    // an empty string.
    CbRota->setCurrentIndex(CbRota->findData(dados[4].trimmed().isEmpty() ? QString() : ZeroEsquerdaDialogosEntrega(dados[4], 5)));
    Endereco->setFocus();
    if (ExecutaModal() != QDialog::Accepted)
        return false;
    QString cep = Cep->text();
    cep.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    dados = QStringList{Endereco->text(), Bairro->text(), Estado->text(), cep, CodRota->text(), CodCidade->text()};
    return true;
}

// ---------------------------------------------------------------------------
// Pick-up branch.

namespace {
// The branch by its code or in the list, Ok and Sair under them.
const TItemPagina kSelecionaFilial[] = {
    {TDefCampo(QStringLiteral("Filial"), QStringLiteral("CodEmpresa")).Tamanho(2).SoDigitos(), {0, 0}},
    {TDefCombo(QString(), QStringLiteral("CbFilial"), {}, {}), {0, 2}},
    {TDefBotao(QStringLiteral("&Ok"), QStringLiteral("BtOk")), {1, 1}},
    {TDefBotao(QStringLiteral("&Sair"), QStringLiteral("BtSair")), {1, 2}},
};
} // namespace

TFSelecionaFilial::TFSelecionaFilial(QWidget* pai) : TFrmBasico(pai)
{
    setObjectName(QStringLiteral("FSelecionaFilial"));
    setWindowTitle(QStringLiteral("Selecione Filial"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    ATRIBUI_DECLARADOS(TDeclaraPagina(this).Declara(kSelecionaFilial), CodEmpresa, CbFilial, BtOk, BtSair);
    // Giving Ok the focus first makes FValidaFilial accept a blank code without opening the list,
    // so PSeleciona then answers an empty code.
    connect(BtOk, &QPushButton::clicked, this, [this] {
        BtOk->setFocus();
        if (FValidaFilial())
            accept();
    });
    connect(BtSair, &QPushButton::clicked, this, &QDialog::reject);
    connect(CbFilial, &QComboBox::activated, this, [this](int i) { CodEmpresa->setText(CbFilial->itemData(i).toString()); });
}

// Blank is accepted; when Ok doesn't have focus, the list is opened as well. A typed code is
// zero-filled to two digits before lookup, so "3" becomes "03".
bool TFSelecionaFilial::FValidaFilial()
{
    const QString cod = CodEmpresa->text().trimmed();
    if (cod.isEmpty()) {
        if (!BtOk->hasFocus())
            CbFilial->showPopup();
        return true;
    }
    const QString cheio = ZeroEsquerdaDialogosEntrega(cod, 2);
    const int i = CbFilial->findData(cheio);
    if (i < 0) {
        MsgAviso(QStringLiteral("Código de empresa não Cadastrado !"), kAtencao);
        CodEmpresa->clear();
        CodEmpresa->setFocus();
        return false;
    }
    CodEmpresa->setText(cheio);
    CbFilial->setCurrentIndex(i);
    return true;
}

bool TFSelecionaFilial::TrataTecla(QKeyEvent* evento)
{
    const int k = evento->key();
    // Only Enter in the code field is checked here, and a refusal keeps the key from moving focus.
    if ((k == Qt::Key_Return || k == Qt::Key_Enter) && ControleDaTecla() == CodEmpresa && !FValidaFilial())
        return true;
    return TFrmBasico::TrataTecla(evento);
}

// The answer is cleared first, so a cancel leaves it empty. The branch list is reloaded on every
// call and starts with no selection.
void TFSelecionaFilial::PSeleciona(QString& codigo)
{
    codigo.clear();
    CodEmpresa->clear();
    CbFilial->clear();
    for (const auto& [codigo, nome] : TConsultasEntrega(Principal()).FFiliais())
        CbFilial->addItem(nome, codigo);
    CbFilial->setCurrentIndex(-1);
    CodEmpresa->setFocus();
    if (ExecutaModal() == QDialog::Accepted)
        codigo = CodEmpresa->text().trimmed();
}

// ---------------------------------------------------------------------------
// Purchase note.

TFObservacaoCompra::TFObservacaoCompra(QWidget* pai) : TFrmBasico(pai)
{
    setObjectName(QStringLiteral("FObservacaoCompra"));
    setWindowTitle(QStringLiteral("Observação de Compra"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* v = new QVBoxLayout(this);
    MemObs = new QPlainTextEdit(this);
    MemObs->setObjectName(QStringLiteral("MemObs"));
    // Tab moves focus to the buttons instead of inserting a tab character in the note.
    MemObs->setTabChangesFocus(true);
    v->addWidget(MemObs);
    auto* b = new QHBoxLayout;
    b->addStretch();
    BtOk = FCriaBotaoLinha(this, b, "BtOk", QStringLiteral("&OK"));
    BtCancelar = FCriaBotaoLinha(this, b, "BtCancelar", QStringLiteral("&Cancelar"));
    v->addLayout(b);
    connect(BtOk, &QPushButton::clicked, this, [this] {
        // Text made only of whitespace counts as empty, so OK can't accept a blank note. Cancelar
        // closes without any check.
        if (MemObs->toPlainText().trimmed().isEmpty()) {
            MsgAviso(QStringLiteral("O preenchimento da observação de compra é obrigátorio. "), kAtencao);
            MemObs->setFocus();
            return;
        }
        accept();
    });
    connect(BtCancelar, &QPushButton::clicked, this, &QDialog::reject);
    resize(460, 260);
}

// Answers true only on OK. The note stays in MemObs for the caller to read, and nothing here
// clears text from an earlier call.
bool TFObservacaoCompra::FEdita()
{
    MemObs->setFocus();
    return ExecutaModal() == QDialog::Accepted;
}
