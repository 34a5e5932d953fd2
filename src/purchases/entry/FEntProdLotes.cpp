// Lots of the purchase entry's items: the lot panel (grid, cell checks,
// keys), the lot total of the item check, and the LOTES rows written with
// the item and removed by its reversal.
#include "purchases/entry/ConsultasEntProd.h"
#include "purchases/entry/FEntProd.h"

#include "core/Excecoes.h"
#include "core/FuncoesData.h"
#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/pesquisa/Pesquisas.h"
#include "purchases/entry/LotesEntProd.h"
#include "purchases/entry/ConsignacaoEntProd.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <cmath>

namespace {

const QLocale kBrLote(QLocale::Portuguese, QLocale::Brazil);

enum ColunaLote { ColLote = 0, ColQtde, ColFabricacao, ColValidade, ColFabricante, ColQtdeEstoque };

double QuantidadeDe(QString t)
{
    t = t.trimmed();
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return t.toDouble();
}

bool ConverteQuantidade(QString t, double& valor)
{
    t = t.trimmed();
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    valor = t.toDouble(&ok);
    return ok;
}

double Arredonda(double v, int casas)
{
    const double f = std::pow(10.0, casas);
    return std::round(v * f) / f;
}

QString DataTexto(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

} // namespace

int TFEntProd::FCasasQuantidade() const
{
    return std::max(2, static_cast<int>(TConsultasEntProd(Conexao()).NumeroParaFat("DECIMAISQTDEENT")));
}

void TFEntProd::PCriaPainelLote(QFormLayout* layout)
{
    btLote = new QPushButton(QStringLiteral("&Lote"), TabItens);
    btLote->setObjectName(QStringLiteral("btLote"));
    btLote->setAutoDefault(false);
    btLote->setEnabled(false);
    layout->addRow(btLote);
    connect(btLote, &QPushButton::clicked, this, [this] { btLoteClick(); });

    gbLote = new QGroupBox(QStringLiteral("  Lote  "), this);
    gbLote->setObjectName(QStringLiteral("gbLote"));
    auto* v = new QVBoxLayout(gbLote);
    GridLote = new QTableWidget(0, 6, gbLote);
    GridLote->setObjectName(QStringLiteral("GridLote"));
    GridLote->setHorizontalHeaderLabels({QStringLiteral("Lote"), QStringLiteral("Qtde"), QStringLiteral("Fabricação"),
                                         QStringLiteral("Validade"), QStringLiteral("Fabricante"), QString()});
    GridLote->setColumnHidden(ColQtdeEstoque, true);
    GridLote->horizontalHeader()->setStretchLastSection(true);
    GridLote->setSelectionMode(QAbstractItemView::SingleSelection);
    GridLote->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                              QAbstractItemView::EditKeyPressed);
    v->addWidget(GridLote, 1);
    auto rotulo = [this, v](const char* nome, const QString& texto) {
        auto* l = new QLabel(texto, gbLote);
        l->setObjectName(QString::fromLatin1(nome));
        v->addWidget(l);
        return l;
    };
    LbQuantItem = rotulo("LbQuantItem", QString());
    lbSubTotalLote = rotulo("lbSubTotalLote", QString());
    lbQtdeBaixada = rotulo("lbQtdeBaixada", QString());
    lbGridLote = rotulo("lbGridLote", QStringLiteral("Para sair da lista de Lote tecle <TAB>."));
    ckInfDataV =
        new QCheckBox(QStringLiteral("Informar data de validade em dias (a partir da data de fabricação)"), gbLote);
    ckInfDataV->setObjectName(QStringLiteral("ckInfDataV"));
    v->addWidget(ckInfDataV);
    auto* botoes = new QHBoxLayout;
    btOkLote = new QPushButton(QStringLiteral("&Ok"), gbLote);
    btOkLote->setObjectName(QStringLiteral("btOkLote"));
    btCancelLote = new QPushButton(QStringLiteral("&Cancelar"), gbLote);
    btCancelLote->setObjectName(QStringLiteral("btCancelLote"));
    for (QPushButton* b : {btOkLote, btCancelLote}) {
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    v->addLayout(botoes);
    gbLote->hide();
    if (auto* principal = qobject_cast<QBoxLayout*>(this->layout()))
        principal->insertWidget(1, gbLote, 1);
    connect(btOkLote, &QPushButton::clicked, this, [this] { btOkLoteClick(); });
    connect(btCancelLote, &QPushButton::clicked, this, [this] { btCancelLoteClick(); });
}

void TFEntProd::PHabilitaLote()
{
    btLote->setEnabled(TLotesEntProd(Conexao()).FControlaLote(CodProd->text()));
}

void TFEntProd::PLimpaLotes()
{
    m_lotes.clear();
    m_mvLotesTmp.clear();
    btLote->setEnabled(false);
    if (gbLote->isVisible()) {
        gbLote->hide();
        PageControl->setEnabled(true);
    }
}

QString TFEntProd::FFormataQtdeLote(double v) const { return kBrLote.toString(v, 'f', FCasasQuantidade()); }

QString TFEntProd::CelulaLote(int linha, int coluna) const
{
    const QTableWidgetItem* i = GridLote->item(linha, coluna);
    return i ? i->text() : QString();
}

void TFEntProd::DefineCelulaLote(int linha, int coluna, const QString& texto)
{
    QTableWidgetItem* i = GridLote->item(linha, coluna);
    if (!i) {
        i = new QTableWidgetItem;
        if (coluna == ColQtde)
            i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        GridLote->setItem(linha, coluna, i);
    }
    i->setText(texto);
}

void TFEntProd::PAdicionaLinhaLote()
{
    const int l = GridLote->rowCount();
    GridLote->insertRow(l);
    for (int c = 0; c <= ColQtdeEstoque; ++c)
        DefineCelulaLote(l, c, c == ColQtde ? FFormataQtdeLote(0) : QString());
}

bool TFEntProd::FLinhaLoteCompleta(int linha) const
{
    return !CelulaLote(linha, ColLote).trimmed().isEmpty() && QuantidadeDe(CelulaLote(linha, ColQtde)) != 0 &&
           !CelulaLote(linha, ColFabricacao).trimmed().isEmpty() && !CelulaLote(linha, ColValidade).trimmed().isEmpty();
}

double TFEntProd::FTotalLoteGrade()
{
    double total = 0;
    for (int l = 0; l < GridLote->rowCount(); ++l)
        total += QuantidadeDe(CelulaLote(l, ColQtde));
    lbSubTotalLote->setText(QStringLiteral("Total Lote: ") + FFormataQtdeLote(total));
    return total;
}

void TFEntProd::btLoteClick()
{
    if (FLoteConsignacaoClick())
        return;
    const double qtdItem = QuantidadeDe(Quantidade->text());
    LbQuantItem->setText(QStringLiteral("Quantidade do Item: ") + FFormataQtdeLote(qtdItem));
    lbQtdeBaixada->setText(QStringLiteral("Qtde Baixada: ") + FFormataQtdeLote(0));
    lbQtdeBaixada->hide();
    lbGridLote->hide();
    TLotesEntProd lotes(Conexao());
    if (m_lotes.isEmpty() && m_modelo.OperacaoItens != TOpcao::Inclusao)
        m_lotes = lotes.FLotesDoItem(m_modelo.Cab.CodEmpresa, m_modelo.Cab.CodFornec, m_modelo.Cab.NumeroNf, CodProd->text());
    const TLotesEntProd::TConversao conv = lotes.FConversao(CodProd->text());
    GridLote->setRowCount(0);
    for (const TLoteEntrada& l : std::as_const(m_lotes)) {
        const int r = GridLote->rowCount();
        GridLote->insertRow(r);
        DefineCelulaLote(r, ColLote, l.CodLote);
        DefineCelulaLote(r, ColQtde, FFormataQtdeLote(conv.ParaEntrada(l.Quantidade)));
        DefineCelulaLote(r, ColFabricacao, DataTexto(l.DtFabricacao));
        DefineCelulaLote(r, ColValidade, DataTexto(l.DtValidade));
        DefineCelulaLote(r, ColFabricante, FTextoFabricante(l.Fabricante));
        DefineCelulaLote(r, ColQtdeEstoque, QString::number(l.Quantidade, 'f', 6));
    }
    if (GridLote->rowCount() == 0)
        PAdicionaLinhaLote();
    FTotalLoteGrade();
    PageControl->setEnabled(false);
    gbLote->show();
    btLote->setEnabled(false);
    BtOkItens->setEnabled(false);
    ckInfDataV->setFocus();
}

QString TFEntProd::FTextoFabricante(const QString& codigo) const
{
    if (codigo.trimmed().isEmpty())
        return {};
    bool existe = false;
    const QString descricao = TConsultasEntProd(Conexao()).DescricaoFabricante(codigo.trimmed(), existe);
    if (!existe)
        return {};
    return codigo.trimmed() + QStringLiteral(" - ") + descricao;
}

bool TFEntProd::FFormataLote(int coluna, int linha)
{
    auto recusa = [&](const QString& mensagem, const QString& valor, bool informacao = false) {
        if (informacao)
            MsgInformacao(mensagem);
        else
            MsgAviso(mensagem);
        DefineCelulaLote(linha, coluna, valor);
        GridLote->setCurrentCell(linha, coluna);
        return false;
    };
    const QString texto = CelulaLote(linha, coluna).trimmed();
    const QDate hoje = QDate::fromString(LoginContext().DataMovimento, QStringLiteral("dd/MM/yyyy"));
    switch (coluna) {
    case ColLote:
        if (texto.isEmpty())
            return recusa(QStringLiteral("Nº do lote não pode ficar em branco."), QString());
        if (texto.size() > 20)
            return recusa(QStringLiteral("Nº do lote não pode conter mais de 20 posições"), QString());
        for (int l = 0; l < GridLote->rowCount(); ++l)
            if (l != linha && CelulaLote(l, ColLote).trimmed() == texto)
                return recusa(QStringLiteral("Nº de lote já cadastrado para esta nota."), QString());
        return true;
    case ColQtde: {
        if (texto.isEmpty() || texto == FFormataQtdeLote(0))
            return recusa(QStringLiteral("Quantidade não pode ficar em branco."), FFormataQtdeLote(0));
        double q = 0;
        if (!ConverteQuantidade(texto, q))
            return recusa(QStringLiteral("Valor inválido para quantidade."), FFormataQtdeLote(0));
        if (q > QuantidadeDe(Quantidade->text()))
            return recusa(QStringLiteral("Quantidade do lote não pode ser maior que a quantidade do item."), QString(),
                          true);
        DefineCelulaLote(linha, coluna, FFormataQtdeLote(q));
        if (q <= 0)
            return recusa(QStringLiteral("Quantidade do lote tem que ser maior que 0 (zero)."), FFormataQtdeLote(0));
        return true;
    }
    case ColFabricacao: {
        if (texto.isEmpty())
            return recusa(QStringLiteral("Data de fabricação não pode ficar em branco."), QString());
        const QString data = FDataDigitada(texto);
        DefineCelulaLote(linha, coluna, data);
        const QDate d = FTextoParaData(data);
        if (!d.isValid())
            return recusa(QStringLiteral("Data de fabricação inválida."), QString());
        if (hoje.isValid() && d > hoje)
            return recusa(QStringLiteral("Data de fabricação não pode ser maior que a data atual."), QString());
        return true;
    }
    case ColValidade: {
        if (texto.isEmpty()) {
            DefineCelulaLote(linha, coluna, QStringLiteral("31/12/2999"));
            GridLote->setCurrentCell(linha, coluna);
            return false;
        }
        QString data = texto;
        const QDate fabricacao = FTextoParaData(CelulaLote(linha, ColFabricacao).trimmed());
        if (ckInfDataV->isChecked() && !texto.contains(QLatin1Char('/'))) {
            bool ok = false;
            const int dias = texto.toInt(&ok);
            if (ok && fabricacao.isValid())
                data = DataTexto(fabricacao.addDays(dias));
        }
        data = FDataDigitada(data);
        DefineCelulaLote(linha, coluna, data);
        const QDate d = FTextoParaData(data);
        if (!d.isValid())
            return recusa(QStringLiteral("Data de validade inválida."), QString());
        if ((hoje.isValid() && d < hoje) || (fabricacao.isValid() && d < fabricacao))
            return recusa(QStringLiteral("Data de validade não pode ser menor que a data atual ou de fabricação."),
                          QString());
        return true;
    }
    default:
        return true;
    }
}

QString TFEntProd::FDataDigitada(const QString& texto) const
{
    QString digitos;
    for (QChar c : texto)
        if (c.isDigit())
            digitos += c;
    QString mascara = digitos.left(2);
    if (digitos.size() > 2)
        mascara += QLatin1Char('/') + digitos.mid(2, 2);
    if (digitos.size() > 4)
        mascara += QLatin1Char('/') + digitos.mid(4, 4);
    return CompletaData(mascara);
}

bool TFEntProd::FFabricanteLote(int linha)
{
    const QString texto = CelulaLote(linha, ColFabricante).trimmed();
    if (texto.isEmpty()) {
        // An empty cell opens the manufacturer search; none chosen leaves it empty.
        (new TFFiltroFabr(this))->ExecutaModal();
        if (!ResultadoFiltroFabr().Vazio()) {
            DefineCelulaLote(linha, ColFabricante,
                             ResultadoFiltroFabr().Codigo + QStringLiteral(" - ") + ResultadoFiltroFabr().Descricao);
            ResultadoFiltroFabr().Limpa();
        }
        return true;
    }
    if (texto.mid(6, 1) == QLatin1String("-"))
        return true;
    const QString codigo = ZeroEsquerda(texto, 5);
    const QString completo = FTextoFabricante(codigo);
    if (completo.isEmpty()) {
        MsgAviso(QStringLiteral("Fabricante não cadastrado."));
        DefineCelulaLote(linha, ColFabricante, QString());
        GridLote->setCurrentCell(linha, ColFabricante);
        return false;
    }
    DefineCelulaLote(linha, ColFabricante, completo);
    return true;
}

bool TFEntProd::TrataTeclaLote(QKeyEvent* e)
{
    if (!gbLote->isVisible())
        return false;
    QWidget* c = ControleDaTecla();
    const bool naGrade = c == GridLote || (c && GridLote->isAncestorOf(c));
    if (!naGrade)
        return false;
    const int tecla = e->key();
    if (c != GridLote && (tecla == Qt::Key_Escape))
        return false; // closes the cell editor
    const int linha = GridLote->currentRow();
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
        const int coluna = GridLote->currentColumn();
        if (linha < 0)
            return true;
        // A cell being edited is checked with the text typed; the editor
        // then holds the checked text, which its closing writes back.
        auto* editor = c != GridLote ? qobject_cast<QLineEdit*>(c) : nullptr;
        if (editor)
            DefineCelulaLote(linha, coluna, editor->text());
        const bool aceita = coluna == ColFabricante ? FFabricanteLote(linha) : FFormataLote(coluna, linha);
        if (editor)
            editor->setText(CelulaLote(linha, coluna));
        GridLote->setFocus();
        if (!aceita)
            return true;
        if (coluna < ColFabricante) {
            GridLote->setCurrentCell(linha, coluna + 1);
            return true;
        }
        const double total = FTotalLoteGrade();
        const int ultima = GridLote->rowCount() - 1;
        if (FLinhaLoteCompleta(ultima) && QuantidadeDe(Quantidade->text()) > total)
            PAdicionaLinhaLote();
        GridLote->setCurrentCell(GridLote->rowCount() - 1, ColLote);
        if (QuantidadeDe(Quantidade->text()) <= total)
            btOkLote->setFocus();
        return true;
    }
    if (tecla == Qt::Key_Insert && c == GridLote) {
        if (FLinhaLoteCompleta(GridLote->rowCount() - 1))
            PAdicionaLinhaLote();
        GridLote->setCurrentCell(GridLote->rowCount() - 1, ColLote);
        return true;
    }
    if (tecla == Qt::Key_Delete && c == GridLote && linha >= 0) {
        const QString lote = CelulaLote(linha, ColLote).trimmed();
        for (const TLoteEntrada& l : std::as_const(m_lotes))
            if (l.CodLote == lote && l.QtdeBaixada > 0) {
                MsgAviso(QStringLiteral("Atenção!\rEste lote possui movimentações. Ele não pode ser excluido."));
                return true;
            }
        if (lote.isEmpty() && linha == GridLote->rowCount() - 1)
            return true;
        if (!MsgPergunta(QStringLiteral("Deseja excluir o lote '") + lote + QStringLiteral("'do produto '") +
                         CodProd->text().trimmed() + QStringLiteral("'?")))
            return true;
        GridLote->removeRow(linha);
        if (GridLote->rowCount() == 0)
            PAdicionaLinhaLote();
        FTotalLoteGrade();
        return true;
    }
    return false;
}

void TFEntProd::btOkLoteClick()
{
    const bool obrigaFabricante =
        TConsultasEntProd(Conexao()).ParaTlm("OBRIGAFABRICANTELOTE") == QLatin1String("S");
    for (int l = 0; l < GridLote->rowCount(); ++l) {
        const QString fabricante = CelulaLote(l, ColFabricante).trimmed();
        const bool temLote = !CelulaLote(l, ColLote).trimmed().isEmpty();
        if (fabricante.isEmpty() || fabricante == QLatin1String("-")) {
            if (obrigaFabricante && temLote) {
                MsgAviso(QStringLiteral("Fabricante não foi informado, favor verificar."));
                GridLote->setCurrentCell(l, ColFabricante);
                GridLote->setFocus();
                return;
            }
            continue;
        }
        if (!FFabricanteLote(l)) {
            GridLote->setFocus();
            return;
        }
    }
    // An empty last line is dropped.
    const int ultima = GridLote->rowCount() - 1;
    if (GridLote->rowCount() > 1 && CelulaLote(ultima, ColLote).trimmed().isEmpty())
        GridLote->removeRow(ultima);
    for (int l = 0; l < GridLote->rowCount(); ++l)
        for (int c = ColLote; c <= ColValidade; ++c)
            if (!FFormataLote(c, l)) {
                GridLote->setFocus();
                return;
            }
    const double total = FTotalLoteGrade();
    if (Arredonda(total, 5) != Arredonda(QuantidadeDe(Quantidade->text()), 5)) {
        MsgAviso(QStringLiteral("A quantidade lançada em lotes está diferente da quantidade lançada no produto."));
        GridLote->setCurrentCell(0, ColLote);
        GridLote->setFocus();
        return;
    }
    const TLotesEntProd::TConversao conv = TLotesEntProd(Conexao()).FConversao(CodProd->text());
    QList<TLoteEntrada> novos;
    for (int l = 0; l < GridLote->rowCount(); ++l) {
        TLoteEntrada lote;
        lote.CodLote = CelulaLote(l, ColLote).trimmed();
        lote.Quantidade = conv.ParaEstoque(QuantidadeDe(CelulaLote(l, ColQtde)));
        lote.DtFabricacao = FTextoParaData(CelulaLote(l, ColFabricacao).trimmed());
        lote.DtValidade = FTextoParaData(CelulaLote(l, ColValidade).trimmed());
        lote.Fabricante = CelulaLote(l, ColFabricante).trimmed().left(5);
        for (const TLoteEntrada& antigo : std::as_const(m_lotes))
            if (antigo.CodLote == lote.CodLote)
                lote.QtdeBaixada = antigo.QtdeBaixada;
        DefineCelulaLote(l, ColQtdeEstoque, QString::number(lote.Quantidade, 'f', 6));
        novos << lote;
    }
    m_lotes = novos;
    btCancelLoteClick();
    Quantidade->setEnabled(true);
    if (BtOkItens->isEnabled())
        BtOkItens->setFocus();
}

void TFEntProd::btCancelLoteClick()
{
    if (m_modelo.OperacaoItens == TOpcao::Inclusao || m_modelo.OperacaoItens == TOpcao::Alteracao) {
        Quantidade->setEnabled(true);
        BtOkItens->setEnabled(true);
    }
    gbLote->hide();
    PageControl->setEnabled(true);
    btLote->setEnabled(true);
    btLote->setFocus();
}

bool TFEntProd::FVerificaQtdeLote()
{
    if (!btLote->isEnabled())
        return true;
    double total = 0;
    for (const TLoteEntrada& l : std::as_const(m_lotes))
        total += l.Quantidade;
    const double item = TLotesEntProd(Conexao()).FConversao(CodProd->text()).ParaEstoque(QuantidadeDe(Quantidade->text()));
    if (Arredonda(total, 6) == Arredonda(item, 6))
        return true;
    MsgAviso(QStringLiteral("O total de lote não confere com a quantidade digitada."));
    return false;
}

void TFEntProd::PGravaLotesItem(const TItemEntProd& item)
{
    TLotesEntProd lotes(Conexao());
    if (m_lotes.isEmpty() || !lotes.FControlaLote(item.CodProd))
        return;
    // Consigned goods invoiced to us were entered with their lots already.
    if (TConsignacaoEntProd(Conexao()).FTipoOperacao(m_modelo.Cab.CodOper) == TConsignacaoEntProd::TTipo::Faturamento)
        return;
    if (TConsultasEntProd(Conexao()).Operacao(m_modelo.Cab.CodOper, "ATUALEST") != QLatin1String("S"))
        return;
    lotes.PGravaLote(m_modelo.Cab.CodEmpresa, m_modelo.Cab.CodFornec, m_modelo.Cab.NumeroNf, item.CodProd, item.PrecoNf, m_lotes);
}

void TFEntProd::PApagaLotesItem(const QString& codProd)
{
    TLotesEntProd lotes(Conexao());
    if (lotes.FExisteLoteBaixado(m_modelo.Cab.CodEmpresa, m_modelo.Cab.CodFornec, codProd, m_modelo.Cab.NumeroNf))
        throw Exception(QStringLiteral("Existem movimentos de lotes dos produtos desta nota fiscal.\rOs dados não "
                                       "podem ser excluídos."));
    lotes.PExcluiLotes(m_modelo.Cab.CodEmpresa, m_modelo.Cab.CodFornec, codProd, m_modelo.Cab.NumeroNf);
}

bool TFEntProd::FNotaSemLotesBaixados()
{
    const QString erro = TLotesEntProd(Conexao()).FMensagemLotesBaixados(
        LoginContext().CodEmpresa, CodFornec->text(), NumeroNf->text().trimmed().toUpper());
    if (erro.isEmpty())
        return true;
    MsgAviso(erro);
    return false;
}

void TFEntProd::PExcluiLotesNota()
{
    TLotesEntProd(Conexao()).PExcluiLotes(LoginContext().CodEmpresa, CodFornec->text(), QString(),
                                          NumeroNf->text().trimmed().toUpper());
}
