/*
 * Runs a dialog where a branch and a quote number are typed, checked through m_regras, summarised
 * and returned. Enter on the branch validates it and moves to the quote; Enter on the quote loads
 * and checks it. OK repeats both checks, refuses cross-branch imports when DAV is in use, and may
 * fill an items table. In mode 1, items with serial control must get all their serial numbers,
 * which are appended to the item's SERIAIS field before the result is returned.
 * PSelecionaOrcamento shows the dialog modally and hands back the result.
 */
#include "sales/pos/ImpOrcam.h"

#include "core/FuncoesTexto.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/MemTable.h"
#include "sales/pos/ConsultasTelaPdv.h"
#include "sales/pos/Kits.h"
#include "sales/pos/PesqOrc.h"
#include "sales/pos/Series.h"
#include "sales/pos/ValidaItensOrcamento.h"
#include "core/FuncoesNumero.h"

#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/DeclaraPagina.h"
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The value of CONTROLESERIE that marks an item with serial control.
const QString S = QStringLiteral("S");

// A sunken panel label at least 120 pixels wide, named so it can be found by object name.
QLabel* Mostra(QWidget* pai, const char* nome)
{
    auto* l = new QLabel(pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumWidth(120);
    return l;
}


// The branch and the quote typed; the buttons under what it shows.
const TItemPagina kPaginaImpOrcam[] = {
    {TDefCampo(QStringLiteral("Empresa"), QStringLiteral("EdEmpresa")).Tamanho(2), {0, 0}},
    {TDefCombo(QString(), QStringLiteral("MostraEmpresa"), {}, {}), {0, 2}},
    {TDefCampo(QStringLiteral("Orçamento"), QStringLiteral("EdOrcamento")).Tamanho(8), {1, 0}},
};
// The buttons sit in columns 1 and 2; the constructor stretches column 0 so they are pushed to the
// right.
const TItemPagina kBotoesImpOrcam[] = {
    {TDefBotao(QStringLiteral("&OK"), QStringLiteral("BtOK")), {0, 1}},
    {TDefBotao(QStringLiteral("&Sair"), QStringLiteral("BtSair")), {0, 2}},
};

// What the quote typed shows, each beside its caption, one a row.
const struct {
    // A pointer to a member lets the constructor create each label in a loop and store it in the
    // matching member.
    QLabel* TFImpOrcam::*rotulo;
    const char *nome, *legenda;
} kMostradosImpOrcam[] = {{&TFImpOrcam::LbCliente, "LbCliente", "Cliente"},
                          {&TFImpOrcam::LbData, "LbData", "Data Orçamento"},
                          {&TFImpOrcam::LbPrazo, "LbPrazo", "Prazo"},
                          {&TFImpOrcam::LbGrupos, "LbGrupos", "Grupos Produtos"},
                          {&TFImpOrcam::LbTotal, "LbTotal", "Total orçamento"},
                          {&TFImpOrcam::LbItens, "LbItens", "Número de Itens"}};


// The items with serial control (sorted by product and grade) as the
// components whose serial numbers are asked.
void PComponentesComSerie(TMemTable& t, TComponentesKit& componentes)
{
    // Sorting gives the components in product and grade order. The grade itself is not carried
    // into the component.
    t.SortOn(QStringLiteral("CODPROD;CODGRADE"));
    for (t.First(); !t.Eof(); t.Next()) {
        if (t.FieldByName(QStringLiteral("CONTROLESERIE")).AsString().trimmed() != S)
            continue;
        // The component is owned by the list once added.
        auto c = std::make_unique<TComponenteKit>();
        c->SetCodProd(t.FieldByName(QStringLiteral("CODPROD")).AsString().trimmed());
        c->SetQuantidade(t.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat());
        c->SetPreco(t.FieldByName(QStringLiteral("PRECOUNIT")).AsFloat());
        componentes.Add(std::move(c));
    }
}

// Every component with all its serial numbers; else why the quote is not imported.
QString FRecusaSeriaisInformados(TConexao* conexao, TComponentesKit& itens, const QString& orcamento)
{
    // Quantities are shown in Brazilian format with 2 decimals.
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    for (int i = 0; i < itens.Count(); ++i) {
        TComponenteKit* k = itens.GetItem(i);
        const QString produto = k->GetCodProd() + QStringLiteral(" - ") + FDescricaoProdutoPdv(conexao, k->GetCodProd());
        // The first component with no serial list, or with a count that differs from its quantity,
        // stops the check. A fractional quantity such as 1.5 can never match a count.
        if (!k->GetSeriais())
            return QStringLiteral("O(s) serial(is) do produto %1 não foi(ram) informado(s).\rO orçamento %2 não será "
                                  "importado.")
                .arg(produto, orcamento);
        if (k->GetSeriais()->Count() != k->GetQuantidade())
            return QStringLiteral("O(s) serial(is) do produto %1 não foi(ram) totalmente informado(s).\rQuantidade "
                                  "solicitada: %2\rQuantidade informada: %3\rO orçamento %4 não será importado.")
                .arg(produto, br.toString(k->GetQuantidade(), 'f', 2), br.toString(double(k->GetSeriais()->Count()), 'f', 2),
                     orcamento);
    }
    return QString();
}

// The serial numbers kept in the items' SERIAIS ("n1;n2;").
void PGravaSeriaisItens(TMemTable& t, TComponentesKit& itens)
{
    // Each component is matched only to the row with grade "0000", and components with no such row
    // are skipped. Serials are appended after the existing text, each followed by ';'; for
    // example, "A1;" plus B2 gives "A1;B2;".
    for (int i = 0; i < itens.Count(); ++i) {
        TComponenteKit* k = itens.GetItem(i);
        if (!t.Locate(QStringLiteral("CODPROD;CODGRADE"), {k->GetCodProd(), QStringLiteral("0000")}))
            continue;
        QString seriais = t.FieldByName(QStringLiteral("SERIAIS")).AsString();
        for (int s = 0; s < k->GetSeriais()->Count(); ++s)
            seriais += k->GetSeriais()->GetItem(s)->GetNumSerie() + QLatin1Char(';');
        t.Edit();
        t.FieldByName(QStringLiteral("SERIAIS")).SetAsString(seriais);
        t.Post();
    }
}

} // namespace

// Creates the items table and builds the form from the declared tables. The branch combo is filled
// from m_regras.FFiliais, with the code as item data. The branch edit and the combo follow each
// other both ways.
TFImpOrcam::TFImpOrcam(int modo, QWidget* pai)
    : TFrmBasico(pai), m_modo(modo), m_conexao(TFrmBasico::ConexaoPrincipal()), m_regras(m_conexao, modo)
{
    setObjectName(QStringLiteral("FImpOrcam"));
    setWindowTitle(QStringLiteral("Importação do Orçamento"));
    CDSItens = std::make_shared<TMemTable>();
    PCriaItensOrcamento(*CDSItens);
    auto* v = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    v->addLayout(g);
    TDeclaraPagina p(g);
    ATRIBUI_DECLARADOS(p.Declara(kPaginaImpOrcam), EdEmpresa, MostraEmpresa, EdOrcamento);
    EdEmpresa->setText(LoginContext().CodEmpresa);
    MostraEmpresa->setFocusPolicy(Qt::NoFocus);
    for (const auto& [codigo, nome] : m_regras.FFiliais())
        MostraEmpresa->addItem(nome, codigo);
    // An unknown code gives findData -1, which leaves the combo with no selection.
    MostraEmpresa->setCurrentIndex(MostraEmpresa->findData(EdEmpresa->text()));
    connect(EdEmpresa, &QLineEdit::textChanged, this,
            [this](const QString& t) { MostraEmpresa->setCurrentIndex(MostraEmpresa->findData(t.trimmed())); });
    connect(MostraEmpresa, &QComboBox::activated, this,
            [this](int i) { EdEmpresa->setText(MostraEmpresa->itemData(i).toString()); });
    // Clearing the quote number also clears the summary shown.
    connect(EdOrcamento, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (t.isEmpty())
            LimpaMostra();
    });
    // The summary labels start at row 2, below the branch (row 0) and the quote (row 1).
    int linha = 2;
    for (const auto& m : kMostradosImpOrcam) {
        this->*m.rotulo = Mostra(this, m.nome);
        p.Em(this->*m.rotulo, QString::fromUtf8(m.legenda), {linha++, 0});
    }
    auto* botoes = new QGridLayout;
    v->addLayout(botoes);
    ATRIBUI_DECLARADOS(TDeclaraPagina(botoes).Declara(kBotoesImpOrcam), BtOK, BtSair);
    botoes->setColumnStretch(0, 1);
    connect(BtOK, &QPushButton::clicked, this, &TFImpOrcam::BtOKClick);
    connect(BtSair, &QPushButton::clicked, this, &QDialog::reject);
    EdEmpresa->setFocus();
}

// The dialog is not deleted on close, so its result can be read after it runs; it is then deleted
// here. A cancelled dialog returns a default-constructed result.
TOrcamentoSelecionado TFImpOrcam::PSelecionaOrcamento(int modo, QWidget* pai)
{
    auto* d = new TFImpOrcam(modo, pai);
    d->setAttribute(Qt::WA_DeleteOnClose, false);
    TOrcamentoSelecionado r;
    if (d->ExecutaModal() == QDialog::Accepted)
        r = d->m_resultado;
    delete d;
    return r;
}

// Enter is handled only on the branch and quote edits; all other keys go to the base form.
bool TFImpOrcam::TrataTecla(QKeyEvent* evento)
{
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        QWidget* c = ControleDaTecla();
        if (c == EdEmpresa) {
            if (FValidaEmpresa())
                EdOrcamento->setFocus();
            return true;
        }
        if (c == EdOrcamento) {
            FCarregaOrcamento();
            return true;
        }
    }
    return TFrmBasico::TrataTecla(evento);
}

// A blank branch means the login company.
QString TFImpOrcam::Empresa() const
{
    const QString e = EdEmpresa->text().trimmed();
    return e.isEmpty() ? LoginContext().CodEmpresa : e;
}

void TFImpOrcam::LimpaMostra()
{
    for (QLabel* l : {LbCliente, LbData, LbPrazo, LbGrupos, LbTotal, LbItens})
        l->clear();
}

// A blank branch is accepted because Empresa falls back to the login company. Otherwise the code
// is padded to 2 digits ("1" gives "01"). An unknown branch is warned about, cleared and
// refocused.
bool TFImpOrcam::FValidaEmpresa()
{
    const QString e = EdEmpresa->text().trimmed();
    if (e.isEmpty())
        return true;
    EdEmpresa->setText(ZeroEsquerda(e, 2));
    if (m_regras.FEmpresaCadastrada(EdEmpresa->text()))
        return true;
    MsgAviso(QStringLiteral("Empresa não cadastrada!"));
    EdEmpresa->clear();
    EdEmpresa->setFocus();
    return false;
}

// A blank number opens the quote search; if it is still blank, the quote is refused. The wait
// cursor is restored by the guard's destructor on every return. The number is padded to 8 digits
// ("45" gives "00000045"). Warnings are only shown, while a non-empty Mensagem refuses the quote
// and clears the number only when Limpa is set.
bool TFImpOrcam::FCarregaOrcamento()
{
    if (EdOrcamento->text().trimmed().isEmpty())
        EdOrcamento->setText(TFPesqOrc::FPesquisaOrcamento(EdEmpresa->text().trimmed(), this));
    if (EdOrcamento->text().trimmed().isEmpty()) {
        MsgAviso(QStringLiteral("Código do orçamento não pode ficar em branco!"));
        EdOrcamento->clear();
        EdOrcamento->setFocus();
        return false;
    }
    auto recusa = [this](const QString& msg, bool limpa) {
        MsgAviso(msg);
        if (limpa)
            EdOrcamento->clear();
        EdOrcamento->setFocus();
        return false;
    };
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Restaura {
        ~Restaura() { QApplication::restoreOverrideCursor(); }
    } restaura;
    const QString orc = ZeroEsquerda(EdOrcamento->text().trimmed(), 8);
    EdOrcamento->setText(orc);
    const TConferenciaOrcamentoPdv c = m_regras.FConfereOrcamento(Empresa(), orc);
    if (c.Mostrar) {
        LbCliente->setText(c.NomeCliente);
        LbData->setText(c.Data.toString(QStringLiteral("dd/MM/yyyy")));
        LbTotal->setText(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(c.Total, 'f', 2));
        LbPrazo->setText(c.Prazo);
        LbItens->setText(QString::number(c.Itens));
        LbGrupos->setText(c.Grupos);
    }
    for (const QString& aviso : c.Avisos)
        MsgErro(aviso);
    if (!c.Mensagem.isEmpty())
        return recusa(c.Mensagem, c.Limpa);
    BtOK->setFocus();
    return true;
}

// Both checks run again because OK can be clicked without pressing Enter.
void TFImpOrcam::BtOKClick()
{
    if (!FValidaEmpresa() || !FCarregaOrcamento())
        return;
    const QString empresa = Empresa();
    // For example, with login branch "01" and typed branch "02", the import is refused if either
    // branch uses DAV; the same branch is always allowed.
    if (empresa != LoginContext().CodEmpresa && (m_regras.FUsaDav(empresa) || m_regras.FUsaDav(LoginContext().CodEmpresa))) {
        MsgAviso(QStringLiteral("Não é permitida a importação de pedidos entre filiais que utilizam DAV."));
        return;
    }
    // Outside mode 1, when the rules ask for item validation, the validation dialog fills
    // CDSItens. Otherwise FCarregaItensPedido loads items only in mode 1.
    if (m_modo != 1 && m_regras.FValidaItens()) {
        CDSItens->EmptyTable();
        if (!TFValidaItensOrcamento::FValidaItens(EdOrcamento->text(), empresa, *CDSItens, this))
            return;
    } else if (!FCarregaItensPedido()) {
        return;
    }
    m_resultado.CodOrc = EdOrcamento->text();
    m_resultado.CodEmpresa = empresa;
    // The caller gets the shared table, or null when no item was loaded.
    m_resultado.Itens = CDSItens->IsEmpty() ? nullptr : CDSItens;
    accept();
}

// ---------------------------------------------------------------- mode 1
bool TFImpOrcam::FCarregaItensPedido()
{
    // Modes other than 1 load nothing here and succeed.
    if (m_modo != 1)
        return true;
    CDSItens->EmptyTable();
    // When components are not loaded, the table stays empty and the import goes on without items.
    if (!m_regras.FCarregaComponentes())
        return true;
    const QString orc = EdOrcamento->text();
    m_regras.PCarregaItens(*CDSItens, orc);
    return FInformaSeriaisItens(orc);
}

// Builds a kit of the items with serial control and asks for their serial numbers against the next
// order number. It refuses the import when any component is incomplete, and otherwise writes the
// serials into the items. With no such items it succeeds at once.
bool TFImpOrcam::FInformaSeriaisItens(const QString& orcamento)
{
    TMemTable& t = *CDSItens;
    TKit kit;
    PComponentesComSerie(t, *kit.GetComponentes());
    TComponentesKit* itens = kit.GetComponentes();
    if (itens->Count() == 0)
        return true;
    std::vector<std::unique_ptr<TColSerial>> listas;
    TFItensInfSeriais::FInformaSeriais(itens, m_regras.FProximoPedido(), listas, this);
    const QString recusa = FRecusaSeriaisInformados(m_conexao, *itens, orcamento);
    if (!recusa.isEmpty()) {
        MsgAviso(recusa);
        return false;
    }
    PGravaSeriaisItens(t, *itens);
    return true;
}
