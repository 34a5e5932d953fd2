// The customer selection's label list ("Visualização") and its text labels.
#include "registers/customers/FiltroCl.h"

#include "core/FuncoesTexto.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/Query.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Valores.h"
#include "core/pesquisa/Pesquisas.h"
#include "printing/ConfiguraPrintFast.h"
#include "printing/PrintFast.h"
#include "printing/TelaImp.h"
#include "registers/customers/EtiquetasClientes.h"
#include "registers/customers/GradeSelecaoClientes.h"
#include "registers/customers/ListagemTexto.h"
#include "registers/customers/EtiquetasPersonalizadas.h"
#include "core/ui/Componentes.h"
#include "core/ui/DeclaraMembros.h"
#include "core/ui/GrupoRadio.h"
#include "printing/Canvas.h"
#include "printing/labels/DMPesquisa.h"
#include "printing/labels/TabEtqConfigCliFor.h"
#include <QPointer>
#include <QComboBox>
#include <QGroupBox>
#include <QLayout>

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

using FEtq = TFFiltroCl;

// "Visualização": the customers to label, the count marked and the buttons.
const TItemMembro<TFFiltroCl> kVisualizacaoEtiquetas[] = {
    {{TDefGrade("GridEtiq", {"Sel", "Código", "Nome", "Qtd"}).Linhas(2).Editavel(), {0, 0, 1, 6}}, &FEtq::GridEtiq},
    {{TDefCaixa("Todos os Clientes", "MarcaTodos"), {1, 0}}, &FEtq::MarcaTodos},
    {{TDefCampo("Registros Para Impressão:", "edtQuantRegImp"), {1, 1}}, &FEtq::edtQuantRegImp},
    {{TDefBotao("Imp. &Etiquetas", "BtImprimir"), {1, 4}}, &FEtq::BtImprimir},
    {{TDefBotao("&Cancelar", "BtCancelar"), {1, 5}}, &FEtq::BtCancelar},
};

} // namespace

void TFFiltroCl::CriaEtiquetas()
{
    TabMostraDocs = new QWidget;
    TabMostraDocs->setObjectName(QStringLiteral("TabMostraDocs"));
    TDeclaraPagina pagina(TabMostraDocs);
    DeclaraMembros(this, pagina, kVisualizacaoEtiquetas);
    // The grade spans row 0 across six columns, so stretching row 0 gives the grid the spare
    // height, while column 2 takes the spare width beside the buttons on row 1.
    pagina.grade->setRowStretch(0, 1);
    pagina.grade->setColumnStretch(2, 1);
    GridEtiq->verticalHeader()->hide();
    GridEtiq->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
    edtQuantRegImp->setText(QStringLiteral("0"));
    edtQuantRegImp->setReadOnly(true);
    // Double-click toggles the "*" in column 0 of the clicked row. The mark is read before
    // LinhaEtiqueta, which only creates missing cells here because the code passed is empty. The
    // count is then refreshed.
    connect(GridEtiq, &QTableWidget::cellDoubleClicked, this, [this](int linha, int) {
        auto* it = GridEtiq->item(linha, 0);
        const bool marcado = it && it->text() == QLatin1String("*");
        LinhaEtiqueta(linha, QString(), QString()); // makes sure the cells exist
        GridEtiq->item(linha, 0)->setText(marcado ? QString() : QStringLiteral("*"));
        AtualizaQuantidade();
    });
    // Every row is marked or unmarked, including a trailing empty row. Marcados skips rows without
    // a code, so such a row never adds to the count.
    connect(MarcaTodos, &QCheckBox::clicked, this, [this](bool marcado) {
        for (int l = 0; l < GridEtiq->rowCount(); ++l) {
            LinhaEtiqueta(l, QString(), QString());
            GridEtiq->item(l, 0)->setText(marcado ? QStringLiteral("*") : QString());
        }
        AtualizaQuantidade();
    });
    connect(BtImprimir, &QPushButton::clicked, this, [this] { PImprimeEtiquetasTabuladas(); });
    connect(BtCancelar, &QPushButton::clicked, this, [this] { Limpa(); });
    PageControl->addTab(TabMostraDocs, QStringLiteral("Visualização"));

    // The kind of label, on the criteria page (Etiquetas only).
    QButtonGroup* grupo = nullptr;
    // CriaGrupoRadio returns the group box and hands back the button group through the last
    // argument. In this file, id 1 is the choice that routes printing to
    // PImprimeEtiquetasPersonalizadas.
    gbEtq = CriaGrupoRadio(QStringLiteral("rgEtiqueta"), QStringLiteral("Relatório"),
                           {QStringLiteral("Tabulado"), QStringLiteral("Personalizado")}, PageControl->widget(0), grupo);
    rgEtiqueta = grupo;
    ParEtiqueta = new TCodigoDescricao(gbEtq);
    ParEtiqueta->Codigo()->setObjectName(QStringLiteral("CodEtiq"));
    ParEtiqueta->Codigo()->setMaxLength(3);
    ParEtiqueta->Lista()->setObjectName(QStringLiteral("MostraEtiq"));
    ParEtiqueta->DigitosCodigo = 3;
    gbEtq->layout()->addWidget(ParEtiqueta);
    PageControl->widget(0)->layout()->addWidget(gbEtq);
    // The code field is enabled only for id 1. Switching to the other choice clears the typed
    // code, so a leftover code is not validated or used.
    connect(rgEtiqueta, &QButtonGroup::idClicked, this, [this](int id) {
        // In Etiquetas "Configurar" edits the label definition.
        BtConfig->setVisible(m_modo == Etiquetas && id == 1);
        ParEtiqueta->setEnabled(id == 1);
        if (id == 1)
            ParEtiqueta->Codigo()->setFocus();
        else
            ParEtiqueta->SetCodigo(QString());
    });
    {
        // The block scope ends the lookup object's life as soon as the label list has been loaded.
        // The same "C" filter is used in PConfiguraEtiqueta and FValidaEtiqueta.
        TFDMPesquisa dm(Conexao());
        dm.AbreEtiquetas(QStringLiteral("C"));
        ParEtiqueta->Carrega(dm.cdsConfigEtiqueta, QStringLiteral("CODETIQ"), QStringLiteral("NOME"));
    }
    // FValidaEtiqueta is registered as the check for the label code field.
    m_verificacoes.insert(ParEtiqueta->Codigo(), [this] { return FValidaEtiqueta(); });
    // The Visualização tab stays hidden until PSelecionaEtiquetas fills it and shows it.
    PageControl->setTabVisible(PageControl->indexOf(TabMostraDocs), false);
}

// Makes sure the row has its four cells; a non-empty code writes the row.
void TFFiltroCl::LinhaEtiqueta(int linha, const QString& codigo, const QString& nome)
{
    // Cells are created only where missing, so existing text survives. Columns 0 (Sel) and 2
    // (Nome) are made read-only, which leaves Código and Qtd editable.
    for (int c = 0; c < 4; ++c)
        if (!GridEtiq->item(linha, c)) {
            auto* it = new QTableWidgetItem;
            if (c == 0 || c == 2)
                it->setFlags(it->flags() & ~Qt::ItemIsEditable);
            GridEtiq->setItem(linha, c, it);
        }
    if (!codigo.isEmpty()) {
        GridEtiq->item(linha, 0)->setText(QStringLiteral("*"));
        GridEtiq->item(linha, 1)->setText(codigo);
        GridEtiq->item(linha, 2)->setText(nome);
        // Qtd is reset to "1" unless the cell has text and the cursor is on column 3. For example,
        // a row with Qtd "3" written while the user is on column 1 goes back to "1".
        if (GridEtiq->item(linha, 3)->text().trimmed().isEmpty() || GridEtiq->currentColumn() != 3)
            GridEtiq->item(linha, 3)->setText(QStringLiteral("1"));
    }
}

// Returns (code, quantity) pairs in row order for rows marked "*" that have a non-blank code.
// Duplicate codes are kept. A missing or non-numeric Qtd gives 0.
QList<QPair<QString, int>> TFFiltroCl::Marcados() const
{
    QList<QPair<QString, int>> marcados;
    for (int l = 0; l < GridEtiq->rowCount(); ++l) {
        const auto* sel = GridEtiq->item(l, 0);
        const auto* cod = GridEtiq->item(l, 1);
        const auto* qtd = GridEtiq->item(l, 3);
        if (sel && sel->text() == QLatin1String("*") && cod && !cod->text().trimmed().isEmpty())
            marcados.append({cod->text().trimmed(), qtd ? qtd->text().trimmed().toInt() : 0});
    }
    return marcados;
}

// Counts marked rows, not the sum of their quantities.
int TFFiltroCl::QuantidadeMarcada() const { return int(Marcados().size()); }

void TFFiltroCl::AtualizaQuantidade() { edtQuantRegImp->setText(QString::number(QuantidadeMarcada())); }

// Builds the customer SQL, then refills the grid from the query, with progress shown on Barra.
// Each row with a code comes out marked and with Qtd 1 through LinhaEtiqueta.
void TFFiltroCl::PSelecionaEtiquetas()
{
    PMontaSqlClientes();
    GridEtiq->clearContents();
    GridEtiq->setRowCount(0);
    for (const auto& [codigo, nome] : TGradeSelecaoClientes::FClientesEtiquetas(*m_query, MesIni->text(), MesFim->text(),
                                                                                [this](int p) { Barra->setValue(p); })) {
        const int l = GridEtiq->rowCount();
        GridEtiq->insertRow(l);
        LinhaEtiqueta(l, codigo, nome);
    }
    // At least one empty row is kept so a code can still be typed by hand.
    if (GridEtiq->rowCount() == 0) {
        GridEtiq->setRowCount(1);
        LinhaEtiqueta(0, QString(), QString());
    }
    AtualizaQuantidade();
    const int aba = PageControl->indexOf(TabMostraDocs);
    PageControl->setTabVisible(aba, true);
    PageControl->setCurrentIndex(aba);
    BtOk->setEnabled(m_query->IsEmpty());
    // setChecked does not emit clicked, so this only shows the box ticked. The rows are already
    // marked by LinhaEtiqueta.
    MarcaTodos->setChecked(true);
    Barra->reset();
    GridEtiq->setFocus();
    GridEtiq->setCurrentCell(0, 1);
}

// Returns true when the key was handled here, so the caller should not process it further.
bool TFFiltroCl::TeclaEtiquetas(QKeyEvent* e)
{
    const int linha = GridEtiq->currentRow();
    if (linha < 0)
        return false;
    // Delete removes only rows that have a code, and only after confirmation. It returns true even
    // when the user declines, so the key is consumed either way.
    if (e->key() == Qt::Key_Delete) {
        const auto* cod = GridEtiq->item(linha, 1);
        if (cod && !cod->text().trimmed().isEmpty() && MsgPergunta(QStringLiteral("Confirma exclusão do item?"))) {
            GridEtiq->removeRow(linha);
            if (GridEtiq->rowCount() == 0) {
                GridEtiq->setRowCount(1);
                LinhaEtiqueta(0, QString(), QString());
            }
            AtualizaQuantidade();
        }
        return true;
    }
    if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter)
        return false;
    // Ensures the row's cells exist before item(linha, 1) is dereferenced.
    LinhaEtiqueta(linha, QString(), QString());
    QString codigo = GridEtiq->item(linha, 1)->text().trimmed();
    if (!codigo.isEmpty()) {
        // The code is normalised with ZeroEsquerda to width 8 before lookup, and this normalised
        // form is what gets written to the row.
        codigo = ZeroEsquerda(codigo, 8);
        QString nome;
        if (!Consultas().NomeCliente(codigo, nome)) {
            MsgAviso(QStringLiteral("Cliente não cadastrado."));
            for (int c = 0; c < 4; ++c)
                GridEtiq->item(linha, c)->setText(QString());
        } else {
            LinhaEtiqueta(linha, codigo, nome);
        }
    } else if (!FPesqCliente) {
        ResultadoPesqCliente().Limpa();
        auto* p = new TFPesqCliente(this);
        ExecutaDialogo(p);
        p->deleteLater();
        if (!ResultadoPesqCliente().Vazio())
            LinhaEtiqueta(linha, ResultadoPesqCliente().Codigo, ResultadoPesqCliente().Descricao);
    }
    // A new empty row for the next code; it is not marked, so it is not counted.
    const int ultima = GridEtiq->rowCount() - 1;
    if (GridEtiq->item(ultima, 1) && !GridEtiq->item(ultima, 1)->text().trimmed().isEmpty()) {
        GridEtiq->insertRow(ultima + 1);
        LinhaEtiqueta(ultima + 1, QString(), QString());
    }
    GridEtiq->setCurrentCell(GridEtiq->rowCount() - 1, 1);
    AtualizaQuantidade();
    return true;
}

// The label-definition editor for the typed label; the list of labels is
// read again afterwards.
void TFFiltroCl::PConfiguraEtiqueta()
{
    // An invalid label code stops here, and the editor is not opened.
    if (!FValidaEtiqueta())
        return;
    // QPointer becomes null if the editor is destroyed elsewhere, and deleting a null pointer does
    // nothing.
    QPointer<TFTabEtqConfigCliFor> editor = new TFTabEtqConfigCliFor(this);
    editor->DefineConexao(Conexao());
    editor->EdCodigo->setText(ParEtiqueta->Codigo()->text().trimmed());
    editor->ExecutaModal();
    delete editor.data();
    // The typed code is kept and set again after the list is reloaded, so any label created or
    // renamed in the editor appears in the list.
    const QString codigo = ParEtiqueta->Codigo()->text();
    TFDMPesquisa dm(Conexao());
    dm.AbreEtiquetas(QStringLiteral("C"));
    ParEtiqueta->Carrega(dm.cdsConfigEtiqueta, QStringLiteral("CODETIQ"), QStringLiteral("NOME"));
    ParEtiqueta->SetCodigo(codigo);
}

// An empty code is accepted. Otherwise the code must exist for the "C" filter; it is then
// rewritten in its width-3 ZeroEsquerda form, and Recusa reports a failure on the field.
bool TFFiltroCl::FValidaEtiqueta()
{
    QString cod = ParEtiqueta->Codigo()->text().trimmed();
    if (cod.isEmpty())
        return true;
    TFDMPesquisa dm(Conexao());
    if (!dm.FExisteEtiqueta(ZeroEsquerda(cod, 3), QStringLiteral("C")))
        return Recusa(ParEtiqueta->Codigo(), QStringLiteral("Etiqueta não cadastrada."));
    ParEtiqueta->SetCodigo(ZeroEsquerda(cod, 3));
    return true;
}

// A function-local static, built on first call and returned by non-const reference, so an
// assignment through it replaces the output for every later call. By default it shows the drawing
// in a canvas preview titled "Etiquetas".
TFFiltroCl::TSaidaEtiquetas& TFFiltroCl::SaidaEtiquetas()
{
    static TSaidaEtiquetas saida = [](const std::function<bool(TCanvasRelatorio&)>& desenho) {
        VisualizaCanvas(QStringLiteral("Etiquetas"), TEtiquetasPersonalizadas::Pagina(),
                        [desenho](TCanvasRelatorio& c) { desenho(c); });
    };
    return saida;
}

// If the label definition cannot be read, the user is sent back to the criteria page with the code
// field focused, and nothing is printed or cleared.
void TFFiltroCl::PImprimeEtiquetasPersonalizadas()
{
    TEtiquetasPersonalizadas etiquetas(Conexao());
    if (!etiquetas.LeDefinicao(ParEtiqueta->CodigoAtual())) {
        PageControl->setCurrentIndex(0);
        ParEtiqueta->Codigo()->setFocus();
        MsgAviso(QStringLiteral("A etiqueta deve ser configurada."));
        return;
    }
    etiquetas.PPreencheEtiquetas(Marcados());
    SaidaEtiquetas()([&etiquetas](TCanvasRelatorio& c) { return etiquetas.Desenha(c); });
    Limpa();
}

void TFFiltroCl::PImprimeEtiquetasTabuladas()
{
    // Id 1 delegates entirely to the customised labels. Otherwise the listing destination decides:
    // "C" cancels and "V" turns on preview.
    if (rgEtiqueta->checkedId() == 1) {
        PImprimeEtiquetasPersonalizadas();
        return;
    }
    const QString resposta = FDestinoListagem(this, Conexao(), objectName());
    if (resposta == QLatin1String("C")) {
        Limpa();
        return;
    }
    QList<QVariantMap> registros;
    // A marked code is skipped when its customer row is not found or its birth date falls outside
    // the MesIni–MesFim range. Otherwise the record is repeated Qtd times, so Qtd 3 gives three
    // labels and Qtd 0 gives none.
    for (const auto& [codigo, vezes] : Marcados()) {
        QVariantMap r;
        if (!Consultas().LinhaCliente(codigo, r)
            || !TGradeSelecaoClientes::FNoAniversario(ValoresDb::VariantParaDataHora(r.value(QStringLiteral("DT_NASCIMENTO"))).date(),
                                                      MesIni->text(), MesFim->text()))
            continue;
        for (int i = 0; i < vezes; ++i)
            registros << r;
    }
    const TLayoutEtqCliente layout = LeLayoutEtqCliente(Conexao());
    const QStringList linhas = MontaEtiquetasClientes(layout, registros, FBuscaEtiquetaBanco(Conexao()));
    TPrintFast pf(this);
    pf.setObjectName(QStringLiteral("PfEtqCli"));
    pf.PageHeader = false;
    pf.Preview = resposta == QLatin1String("V");
    // Page width is labels per row times label width plus one; for example, Qtde 3 and Largura 35
    // give 106.
    pf.PageWidth = layout.Qtde * layout.Largura + 1;
    if (FIniciaListagem(pf, Conexao(), objectName())) {
        // These settings are assigned again after FIniciaListagem, so they are the values in
        // effect while the lines print.
        pf.PageHeader = false;
        pf.PageWidth = layout.Qtde * layout.Largura + 1;
        for (const QString& l : linhas)
            pf.PImprimeColuna(QString(), l, 0, true);
        pf.PFinalizaRelatorio();
    }
    // The selection is cleared whether or not FIniciaListagem succeeded.
    Limpa();
}
