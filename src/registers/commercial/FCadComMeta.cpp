/*
 * Edits one salesperson's commission-by-goal tables in a modal dialog. Each table is either the
 * default table or valid for one month, and holds rows that pair a goal code with a commission
 * percentage. Page 0 of a stacked widget edits the loaded table; page 1 lists the salesperson's
 * tables after Pesquisa, and a double click or Enter loads one back into page 0. Opcao holds the
 * current option and Habilita derives every enabled state from it. m_carregada holds the loaded
 * table's code (0 when none is loaded) and m_faixas holds its rows. The month rules, deletion and
 * writing are handled by TComissaoMeta.
 */
#include "registers/commercial/FCadComMeta.h"

#include "core/FuncoesNumero.h"
#include "core/Mensagens.h"
#include "core/db/DataSet.h"
#include "core/db/DataSetModel.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/ui/SemSinal.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/BarraOpcoes.h"
#include "core/ui/Componentes.h"
#include "core/ui/DeclaraPagina.h"
#include "registers/commercial/FCadMeta.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

// Set by the constructor; null once the dialog is destroyed.
QPointer<TFCadComMeta> FCadComMeta;

namespace {

// Removes the slashes and trims, so a month mask holding only its slash and blanks comes out
// empty. Callers treat an empty result as the default table.
QString TextoMes(const QString& mes)
{
    QString s = mes;
    s.remove(QLatin1Char('/'));
    return s.trimmed();
}

// The table's page: the salesperson, the month it holds for (none: the
// default table), the goal and its commission being added, the goals.
const TItemPagina kDadosComMeta[] = {
    {TDefRotulo("lblNomeVend"), {0, 0, 1, 4}},
    {TDefRotulo("lblValidade", "Validade"), {1, 0}},
    {TDefCampo(QString(), "MesValidade").Mascara("99/9999; "), {2, 0}},
    {TDefCaixa("Comissão Padrão", "chbComisPadrao"), {2, 1}},
    {TDefCampo(QString(), "edtMeta").Tamanho(9).SoDigitos(), {4, 0}},
    {TDefCombo(QString(), "MostraMeta", {}, {}), {4, 1}},
    {TDefBotao("+", "BtIncluiMeta").Dica("Incluir Meta"), {4, 2}},
    {TDefCampo(QString(), "Comissao").Numerico(2).Tamanho(6), {4, 3}},
    {TDefBotao("Adicionar", "btIncComis"), {4, 4}},
    {TDefGrade("dbgComissao", {"Meta", "Comissão"}).Larguras({260}), {5, 0, 1, 5}},
    {TDefRotulo("LbMeta", "Meta"), {3, 0}},
    {TDefRotulo("LbComissao", "Comissão %"), {3, 3}},
};

// The salesperson's tables, the search's page.
const TDefGrade kGradeMetasVendedor =
    TDefGrade("dbgMetaVend", {"CODIGOCOMISSAO", "CODVENDEDOR", "DATAVALIDADE", "PADRAO"});

// The option buttons, each with its key in the hint.
const TItemPagina kBotoesComMeta[] = {
    {TDefBotao("Incluir", "BtInc").Dica("F2 - Incluir"), {0, 0}},
    {TDefBotao("Alterar", "BtAlt").Dica("F3 - Alterar"), {0, 1}},
    {TDefBotao("Excluir", "BtExc").Dica("F4 - Excluir"), {0, 2}},
    {TDefBotao("Consultar", "BtCons").Dica("F5 - Consultar"), {0, 3}},
    {TDefBotao("Pesquisar", "BtPesq").Dica("F8 - Pesquisar"), {0, 4}},
    {TDefBotao("OK", "BtOk").Dica("F9 - OK"), {0, 5}},
    {TDefBotao("Cancelar", "BtCancel").Dica("Cancelar"), {0, 6}},
    {TDefBotao("Sair", "BtSair").Dica("Sair"), {0, 7}},
};

} // namespace

// Each entry gives a button member, its function-key number (0 for none) and its action. The
// constructor connects every button from this table, and TeclaFuncao maps F-keys through the same
// table, so a key and its button always run the same action.
const TFCadComMeta::TCliqueComMeta TFCadComMeta::kCliquesComMeta[] = {
    {&TFCadComMeta::BtInc, 2, FIniciaOpcao(&TFCadComMeta::IniciaOpcao, TOpcao::Inclusao)},
    {&TFCadComMeta::BtAlt, 3, FIniciaOpcao(&TFCadComMeta::IniciaOpcao, TOpcao::Alteracao)},
    {&TFCadComMeta::BtExc, 4, FIniciaOpcao(&TFCadComMeta::IniciaOpcao, TOpcao::Exclusao)},
    {&TFCadComMeta::BtCons, 5, FIniciaOpcao(&TFCadComMeta::IniciaOpcao, TOpcao::Consulta)},
    {&TFCadComMeta::BtPesq, 8, &TFCadComMeta::Pesquisa},
    {&TFCadComMeta::BtOk, 9, &TFCadComMeta::Ok},
    {&TFCadComMeta::BtCancel, 0, &TFCadComMeta::Cancela},
    {&TFCadComMeta::BtSair, 0, &QDialog::reject},
    {&TFCadComMeta::btIncComis, 0, &TFCadComMeta::IncluiFaixa},
};

TFCadComMeta::TFCadComMeta(const TRecordVendedor& vendedor, QWidget* pai) : TFrmBasico(pai), m_vendedor(vendedor)
{
    setObjectName(QStringLiteral("FCadComMeta"));
    setWindowTitle(QStringLiteral("Cadastro de Comissão por Meta"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // All queries and writes for this salesperson go through this object.
    m_comissao = std::make_unique<TComissaoMeta>(ConexaoPrincipal(), vendedor.codigo);

    auto* raiz = new QVBoxLayout(this);
    m_paginas = new QStackedWidget(this);
    auto* dados = new QWidget;
    ATRIBUI_DECLARADOS(TDeclaraPagina(dados).Declara(kDadosComMeta), lblNomeVend, lblValidade, MesValidade,
                      chbComisPadrao, edtMeta, MostraMeta, BtIncluiMeta, Comissao, btIncComis, dbgComissao);
    lblNomeVend->setText(QStringLiteral("Vendedor: %1 - %2").arg(vendedor.codigo, vendedor.nome));
    // The minus key is ignored in the percentage.
    PIgnoraSinal(Comissao);
    // A new table starts as the default table, with the month disabled.
    chbComisPadrao->setChecked(true);
    m_paginas->addWidget(dados);
    // Created without a parent; adding it to the stacked widget below reparents it.
    dbgMetaVend = TDeclaraPagina::CriaGrade(kGradeMetasVendedor, nullptr);
    for (QTableWidget* grade : {dbgComissao, dbgMetaVend})
        grade->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_paginas->addWidget(dbgMetaVend);
    raiz->addWidget(m_paginas);
    auto* botoes = new QGridLayout;
    raiz->addLayout(botoes);
    ATRIBUI_DECLARADOS(TDeclaraPagina(botoes).Declara(kBotoesComMeta), BtInc, BtAlt, BtExc, BtCons, BtPesq, BtOk,
                      BtCancel, BtSair);
    auto* barra = new QStatusBar(this);
    barra->setObjectName(QStringLiteral("BarraStatus"));
    // Shows the current option's title, or nothing when idle.
    m_estado = new QLabel;
    m_estado->setMinimumWidth(100);
    barra->addWidget(m_estado);
    raiz->addWidget(barra);

    // The action is captured by value, so each lambda holds its own entry's function.
    for (const TCliqueComMeta& c : kCliquesComMeta)
        connect(this->*c.botao, &QPushButton::clicked, this, [this, acao = c.acao] { acao(*this); });
    connect(BtIncluiMeta, &QPushButton::clicked, this, [this] {
        // After the goal register closes, the goals are read again so that a goal just created can
        // be chosen.
        TFCadMeta::Executa(this);
        AbreMetas();
    });
    // clicked fires only on user action, not on setChecked. Unchecking enables the month outside
    // Pesquisa and Consulta; checking clears the month.
    connect(chbComisPadrao, &QCheckBox::clicked, this, [this](bool marcado) {
        const bool pode = !marcado && Opcao != TOpcao::Pesquisa && Opcao != TOpcao::Consulta;
        MesValidade->setEnabled(pode);
        lblValidade->setEnabled(pode);
        if (marcado)
            MesValidade->clear();
    });
    // In Inclusão, a typed month disables the default box; in Alteração the box stays enabled.
    connect(MesValidade, &QLineEdit::textChanged, this, [this] {
        if (Opcao == TOpcao::Inclusao || Opcao == TOpcao::Alteracao)
            chbComisPadrao->setEnabled(TextoMes(MesValidade->text()).isEmpty() || Opcao == TOpcao::Alteracao);
    });
    connect(edtMeta, &QLineEdit::textChanged, this, [this](const QString& texto) {
        // Selects the goal whose code was typed; an unknown code gives index -1, which clears the
        // selection.
        MostraMeta->setCurrentIndex(MostraMeta->findData(texto.toLongLong()));
    });
    connect(MostraMeta, &QComboBox::activated, this, [this] {
        // Only a user choice writes the code back. The resulting textChanged selects the same item
        // again.
        edtMeta->setText(MostraMeta->currentData().toString());
    });
    connect(dbgMetaVend, &QTableWidget::cellDoubleClicked, this, [this] { EscolheTabela(); });

    // Goals are loaded before Reinicia clears the goal field and the rows.
    AbreMetas();
    Reinicia();
    m_paginas->setCurrentIndex(0);
    FCadComMeta = this;
}

int TFCadComMeta::Executa(const TRecordVendedor& vendedor, QWidget* dono)
{
    auto* f = new TFCadComMeta(vendedor, dono);
    // Returns the result of the modal run.
    return f->ExecutaModal();
}

void TFCadComMeta::AbreMetas()
{
    m_metas.clear();
    MostraMeta->clear();
    for (const auto& [codigo, valor] : FMetasPorValor(ConexaoPrincipal())) {
        // m_metas maps each goal code to its value. The combo shows the formatted value, with the
        // code as data.
        m_metas.insert(codigo, valor);
        MostraMeta->addItem(FFormataValorMascara(QStringLiteral("###,##0.00"), valor).trimmed(), codigo);
    }
    // Keeps the typed goal selected after a reload.
    MostraMeta->setCurrentIndex(MostraMeta->findData(edtMeta->text().toLongLong()));
}

void TFCadComMeta::MostraFaixas()
{
    // FOrdenaFaixas turns m_faixas into display rows, using m_metas for the goal column.
    const QList<QStringList> linhas = FOrdenaFaixas(m_faixas, m_metas);
    // Resizing to the row count drops any old rows left over beyond the new list.
    dbgComissao->setRowCount(int(linhas.size()));
    for (int i = 0; i < linhas.size(); ++i) {
        dbgComissao->setItem(i, 0, new QTableWidgetItem(linhas.at(i).at(0)));
        auto* c = new QTableWidgetItem(linhas.at(i).at(1));
        c->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        dbgComissao->setItem(i, 1, c);
    }
}

void TFCadComMeta::DefineEstado(const QString& palavra) { m_estado->setText(palavra); }

void TFCadComMeta::Habilita()
{
    // The five option buttons work only when idle or in Pesquisa. Example: in Consulta they are
    // off, Ok is off, the month is on and the goal controls are off.
    const bool nenhuma = Opcao.Ociosa() || Opcao == TOpcao::Pesquisa;
    for (QPushButton* b : {BtInc, BtAlt, BtExc, BtCons, BtPesq})
        b->setEnabled(nenhuma);
    BtOk->setEnabled(Opcao == TOpcao::Inclusao || Opcao == TOpcao::Alteracao || Opcao == TOpcao::Exclusao);
    BtCancel->setEnabled(!Opcao.Ociosa());
    const bool mes = !Opcao.Ociosa() && Opcao != TOpcao::Pesquisa;
    MesValidade->setEnabled(mes);
    lblValidade->setEnabled(mes);
    const bool edita = Opcao == TOpcao::Inclusao || Opcao == TOpcao::Alteracao;
    // Goal rows and the default flag are editable only in Inclusão and Alteração.
    for (QWidget* w : std::initializer_list<QWidget*>{chbComisPadrao, edtMeta, MostraMeta, BtIncluiMeta, Comissao, btIncComis})
        w->setEnabled(edita);
}

void TFCadComMeta::Reinicia()
{
    // Back to idle with no table loaded: m_carregada 0 means nothing is loaded, and the rows,
    // month and inputs are reset.
    EmConsulta = false;
    m_carregada = 0;
    Opcao.Cancela();
    MesValidade->clear();
    m_faixas.clear();
    MostraFaixas();
    chbComisPadrao->setChecked(true);
    Comissao->SetValor(0);
    edtMeta->clear();
    Habilita();
    DefineEstado(QString());
}

void TFCadComMeta::IniciaOpcao(TOpcao opcao)
{
    // Inclusão and Consulta start from an empty page; Alteração and Exclusão keep the loaded
    // table.
    if (opcao == TOpcao::Inclusao || opcao == TOpcao::Consulta)
        Reinicia();
    Opcao.Inicia(opcao);
    Habilita();
    // With a table loaded, deletion asks at once. With none loaded, the month is typed first, and
    // VerificaMes leads to ConfirmaExclusao.
    if (opcao == TOpcao::Exclusao && m_carregada) {
        DefineEstado(QStringLiteral("Exclusão"));
        // An empty month means the loaded table is the default one, which picks the question.
        const bool padrao = TextoMes(MesValidade->text()).isEmpty();
        if (MsgPergunta(padrao ? QStringLiteral("Confirma a exclusão da meta padrão?") : QStringLiteral("Confirma a exclusão?"))) {
            ExcluiTabela(m_carregada);
        } else {
            // Declining returns to idle but keeps the loaded table on screen.
            Opcao.Cancela();
            Habilita();
            DefineEstado(QString());
        }
        return;
    }
    DefineEstado(Opcao.Titulo());
    // The month field gets the focus when it is enabled, otherwise the default box does.
    if (MesValidade->isEnabled())
        MesValidade->setFocus();
    else
        chbComisPadrao->setFocus();
}

void TFCadComMeta::Pesquisa()
{
    Opcao.Inicia(TOpcao::Pesquisa);
    Habilita();
    // One row per table of the salesperson, in the columns of kGradeMetasVendedor.
    const QList<QStringList> linhas = m_comissao->LinhasTabelas();
    dbgMetaVend->setRowCount(int(linhas.size()));
    for (int linha = 0; linha < linhas.size(); ++linha)
        for (int c = 0; c < linhas.at(linha).size(); ++c)
            dbgMetaVend->setItem(linha, c, new QTableWidgetItem(linhas.at(linha).at(c)));
    // Switches to the list page; Escape or a choice returns to page 0.
    m_paginas->setCurrentIndex(1);
    dbgMetaVend->setCurrentCell(0, 0);
    dbgMetaVend->setFocus();
}

void TFCadComMeta::CarregaTabela(int codigo)
{
    // Loading a table replaces the rows being edited and records its code in m_carregada.
    m_faixas = m_comissao->FCarregaFaixas(codigo);
    MostraFaixas();
    EmConsulta = true;
    m_carregada = codigo;
}

void TFCadComMeta::EscolheTabela()
{
    const int linha = dbgMetaVend->currentRow();
    if (linha < 0 || dbgMetaVend->rowCount() == 0)
        return;
    // The grid columns hold code, salesperson, validity and default flag, in that order; "1" in
    // the last column marks the default table.
    const int codigo = dbgMetaVend->item(linha, 0)->text().toInt();
    const QString validade = dbgMetaVend->item(linha, 2)->text();
    const bool padrao = dbgMetaVend->item(linha, 3)->text() == QLatin1String("1");
    CarregaTabela(codigo);
    // mid(3) drops the first three characters of the stored validity before it goes into the month
    // mask. A default table shows no month.
    MesValidade->setText(padrao ? QString() : validade.mid(3));
    chbComisPadrao->setChecked(padrao);
    m_paginas->setCurrentIndex(0);
    Habilita();
    BtInc->setFocus();
}

// Always returns false, so callers can return its result directly. The month field is also
// cleared, and the focus moves only to an enabled control.
bool TFCadComMeta::Recusa(QWidget* controle, const QString& mensagem)
{
    MsgAviso(mensagem);
    if (controle == MesValidade)
        MesValidade->clear();
    if (controle && controle->isEnabled())
        controle->setFocus();
    return false;
}

bool TFCadComMeta::VerificaMes()
{
    // The whole decision is made by FVerificaMes from the option, the month text, the loaded table
    // and whether any rows exist. This method applies the resulting flags to the screen and then
    // acts on v.acao.
    const TVerificacaoMes v = m_comissao->FVerificaMes(Opcao, MesValidade->text(), m_carregada, m_faixas.isEmpty());
    // Any month typed means the table is not the default one.
    if (!v.branco)
        chbComisPadrao->setChecked(false);
    if (v.validade.isValid()) {
        if (Opcao == TOpcao::Consulta) {
            MesValidade->setEnabled(true);
            lblValidade->setEnabled(true);
        }
        // The validity is written back in MM/yyyy form.
        MesValidade->setText(v.validade.toString(QStringLiteral("MM/yyyy")));
    }
    if (v.padrao)
        chbComisPadrao->setChecked(true);
    switch (v.acao) {
    case TVerificacaoMes::Recusa:
        // fechaPadrao also locks the default box while the month is refused.
        if (v.fechaPadrao)
            chbComisPadrao->setEnabled(false);
        return Recusa(MesValidade, v.mensagem);
    // Unlike Recusa, the month is kept and only the focus returns to it.
    case TVerificacaoMes::SemPadrao:
        MesValidade->setFocus();
        MsgAviso(v.mensagem);
        return false;
    case TVerificacaoMes::Carrega:
        // Run whatever has the focus, so that a click on OK checks it too.
        CarregaTabela(v.tabela);
        // In Consulta, once a table is loaded it can be altered, deleted or cancelled, and the
        // month is locked.
        if (Opcao == TOpcao::Consulta) {
            for (QWidget* w : std::initializer_list<QWidget*>{BtAlt, BtExc, BtCancel})
                w->setEnabled(true);
            MesValidade->setEnabled(false);
            lblValidade->setEnabled(false);
            BtAlt->setFocus();
        }
        return true;
    case TVerificacaoMes::ConfirmaExclusao:
        // Declining keeps the option and returns the focus to the month.
        if (!MsgPergunta(v.mensagem)) {
            MesValidade->setFocus();
            return false;
        }
        ExcluiTabela(v.tabela);
        return true;
    // Aceita changes nothing more and lets the caller go on.
    case TVerificacaoMes::Aceita:
        break;
    }
    return true;
}

void TFCadComMeta::ExcluiTabela(int codigo)
{
    // On failure the screen stays as it was; on success it returns to idle.
    try {
        m_comissao->PExclui(codigo);
    } catch (const std::exception& e) {
        MsgAviso(QStringLiteral("Ocorreu um erro durante a exclusão:\n") + QString::fromUtf8(e.what()));
        return;
    }
    DefineEstado(QString());
    Reinicia();
}

bool TFCadComMeta::VerificaMeta()
{
    const QString codigo = edtMeta->text().trimmed();
    // An empty goal is accepted here; IncluiFaixa decides about it when adding.
    if (codigo.isEmpty() || m_metas.contains(codigo.toLongLong()))
        return true;
    edtMeta->clear();
    return Recusa(edtMeta, QStringLiteral("Código não cadastrado."));
}

void TFCadComMeta::IncluiFaixa()
{
    const QString codigo = edtMeta->text().trimmed();
    // FRecusaFaixa checks the goal code, the percentage and the existing rows, and returns a
    // message when the row is refused. limpaMeta and naComissao choose which field is cleared and
    // which gets the focus.
    const TComissaoMeta::TRecusaFaixa r = TComissaoMeta::FRecusaFaixa(codigo, m_metas, Comissao->Valor(), m_faixas);
    if (!r.mensagem.isEmpty()) {
        if (r.limpaMeta)
            edtMeta->clear();
        Recusa(r.naComissao ? static_cast<QWidget*>(Comissao) : edtMeta, r.mensagem);
        return;
    }
    // The percentage is stored rounded to two decimals. The inputs are then cleared for the next
    // row.
    m_faixas.append({codigo.toLongLong(), ArredondaCasas(2, Comissao->Valor())});
    MostraFaixas();
    edtMeta->clear();
    Comissao->SetValor(0);
    edtMeta->setFocus();
}

void TFCadComMeta::Ok()
{
    // Returns at once while OK is disabled, whichever way it was called.
    if (!BtOk->isEnabled())
        return;
    const bool padrao = chbComisPadrao->isChecked();
    // The validity text is checked first. For a dated table the month is cleared; for the default
    // table only a warning is shown and the month is kept.
    if (const QString recusa = TComissaoMeta::FRecusaValidade(MesValidade->text(), padrao); !recusa.isEmpty()) {
        if (!padrao) {
            Recusa(MesValidade, recusa);
            return;
        }
        MsgAviso(recusa);
        (MesValidade->isEnabled() ? static_cast<QWidget*>(MesValidade) : chbComisPadrao)->setFocus();
        return;
    }
    // Opcao is copied because VerificaMes can reset it: a confirmed deletion goes through
    // ExcluiTabela and Reinicia. The copy still says Exclusão, so Ok stops here.
    const TOpcao opcao = Opcao;
    if (!VerificaMes() || opcao == TOpcao::Exclusao)
        return;
    // Refuses a second default table for the salesperson. In an alteration the loaded table is
    // left out of the search, so saving the default table itself is not refused.
    if (chbComisPadrao->isChecked() && m_comissao->FTabelaDaValidade(QDate(), opcao == TOpcao::Alteracao ? m_carregada : 0)) {
        Recusa(chbComisPadrao, QStringLiteral("Já existe uma comissão padrão cadastrada."));
        return;
    }
    // A table with no rows is never written.
    if (m_faixas.isEmpty()) {
        MsgAviso(QStringLiteral("Comissão deve ter ao menos uma meta cadastrada."));
        return;
    }
    TTabelaComissao tabela;
    // Code 0 asks for a new table; an alteration rewrites the loaded one.
    tabela.codigo = opcao == TOpcao::Alteracao ? m_carregada : 0;
    tabela.vendedor = m_vendedor.codigo;
    tabela.padrao = chbComisPadrao->isChecked();
    // A default table is written with a null date.
    tabela.validade = tabela.padrao ? QDate() : TComissaoMeta::FValidadeDoMes(MesValidade->text());
    tabela.faixas = m_faixas;
    int codigo = 0;
    try {
        codigo = m_comissao->FGrava(tabela);
    } catch (const std::exception& e) {
        MsgAviso(QStringLiteral("Ocorreu um erro durante a gravação da comissão:\n") + QString::fromUtf8(e.what()));
        return;
    }
    // Told only once the commit went through.
    if (opcao == TOpcao::Inclusao)
        MsgInformacao(QStringLiteral("Cadastro realizado com sucesso."));
    // After an alteration the table stays loaded under the returned code and the dialog returns to
    // idle; an inclusion clears the page.
    if (opcao == TOpcao::Alteracao) {
        m_carregada = codigo;
        Opcao.Cancela();
        Habilita();
        DefineEstado(QString());
    } else {
        Reinicia();
    }
    BtInc->setFocus();
}

void TFCadComMeta::Cancela()
{
    // Also leaves the list page.
    m_paginas->setCurrentIndex(0);
    Reinicia();
    BtInc->setFocus();
}

bool TFCadComMeta::TeclaFuncao(int numero)
{
    // The first entry whose key matches decides. FClicaSeHabilitado's result says whether the key
    // was used.
    for (const TCliqueComMeta& c : kCliquesComMeta)
        if (c.tecla == numero)
            return FClicaSeHabilitado(this->*c.botao);
    return false;
}

bool TFCadComMeta::TrataTecla(QKeyEvent* evento)
{
    QWidget* controle = ControleDaTecla();
    const int tecla = evento->key();
    // Escape leaves the list page first, then cancels an active option, and only when idle closes
    // the dialog.
    if (tecla == Qt::Key_Escape) {
        if (m_paginas->currentIndex() == 1) {
            m_paginas->setCurrentIndex(0);
            Opcao.Cancela();
            Habilita();
        } else if (!Opcao.Ociosa()) {
            BtCancel->click();
        } else {
            close();
        }
        return true;
    }
    const bool enter = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
    // Enter on the list loads the current table, like a double click.
    if (enter && controle == dbgMetaVend) {
        EscolheTabela();
        return true;
    }
    // Enter on the month runs VerificaMes. A refusal, idle, Consulta or Exclusão stop here; in the
    // other options the key goes on to the base handler.
    if (enter && controle == MesValidade) {
        // A consultation or a deletion ends at the month; the others go on.
        if (!VerificaMes() || Opcao.Ociosa() || Opcao == TOpcao::Consulta || Opcao == TOpcao::Exclusao)
            return true;
    }
    // An unknown goal code stops Enter in the goal field.
    if (enter && controle == edtMeta && !VerificaMeta())
        return true;
    // Delete on the rows grid works only while editing. After confirmation it removes the m_faixas
    // entry at the current row's index and redraws; the key is consumed either way.
    if (tecla == Qt::Key_Delete && controle == dbgComissao
        && (Opcao == TOpcao::Inclusao || Opcao == TOpcao::Alteracao)) {
        const int linha = dbgComissao->currentRow();
        if (linha >= 0 && linha < m_faixas.size() && MsgPergunta(QStringLiteral("Confirma exclusão da meta?"))) {
            m_faixas.removeAt(linha);
            MostraFaixas();
        }
        return true;
    }
    return TFrmBasico::TrataTecla(evento);
}
