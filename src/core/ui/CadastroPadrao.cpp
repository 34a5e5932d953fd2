/*
 * Builds the standard register screen: fields declared one at a time into rows or tab pages, a
 * table opened in the register's key order, a data grid for the search, and the option state that
 * decides which buttons and fields are open. Prepara must run after every field is declared,
 * because the key order, the writer's key columns and the size limits all come from the field
 * list. An option starts in IniciaOpcao, opens in AbreOpcao, has its key accepted in ValidaChave
 * and ends in Confirma, ExcluiRegistro, Cancelar or Voltar. Each of those ends in EstadoInicial or
 * VoltaCons. Display, saving, validation and key lookup all walk the same field list, m_campos.
 */
#include "core/ui/CadastroPadrao.h"
#include "core/ui/AtivacaoMdi.h"
#include "core/ui/BotoesOpcao.h"
#include "core/ui/BuscaGradeCadastro.h"
#include "core/db/Transacao.h"

#include "core/GravadorRegistro.h"
#include "core/Excecoes.h"
#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/LoginContext.h"
#include "core/db/Conexao.h"
#include "core/db/DataSet.h"
#include "core/db/DataSetModel.h"
#include "core/db/TamanhoColunas.h"
#include "core/ui/Componentes.h"
#include "core/ui/CursorMascara.h"
#include "core/ui/DeclaraPagina.h"
#include "core/ui/GrupoRadio.h"
#include "core/Mensagens.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

TCadastroPadrao::TCadastroPadrao(QWidget* pai) : TFrmCadastroBasico(pai)
{
    // No size grip: the screen's size comes from its layout.
    setSizeGripEnabled(false);
    // Captions with their accelerators; Ok, Cancelar, Anterior and Próximo
    // start disabled, Voltar, Anterior and Próximo hidden.
    const struct {
        const char* nome;
        const char* texto;
    } legendas[] = {{"BtInc", "&Inclusão"},    {"BtAlt", "&Alteração"}, {"BtExc", "&Exclusão"},
                    {"BtSair", "&Sair"},       {"BtCons", "&Consulta"}, {"BtLista", "&Lista"},
                    {"BtPesq", "&Pesquisa"},   {"BtVoltar", "Voltar"},  {"BtOk", "&Ok"},
                    {"BtCancelar", "&Cancelar"}, {"BtAnterior", "A&nterior"}, {"BtProximo", "&Próximo"}};
    // The buttons belong to the base form and are found by object name; a caption whose button is
    // absent is skipped. The later loops in this constructor expect every named button to exist.
    for (const auto& l : legendas)
        if (QPushButton* b = Botao(l.nome))
            b->setText(QString::fromUtf8(l.texto));

    PainelBotoes()->setObjectName(QStringLiteral("Panel1"));
    // The option panel goes to the bottom, the status bar under it.
    if (auto* l = qobject_cast<QVBoxLayout*>(layout())) {
        // Taking the panel out and adding it again moves it after every widget already in the
        // vertical layout. The status bar is added after it, so the bar ends last.
        l->removeWidget(PainelBotoes());
        l->addWidget(PainelBotoes());
        m_barra = new QStatusBar(this);
        m_barra->setObjectName(QStringLiteral("BarraStatus"));
        m_barra->setSizeGripEnabled(false);
        m_estado = new QLabel(m_barra);
        m_estado->setObjectName(QStringLiteral("PainelEstado"));
        m_estado->setMinimumWidth(50);
        m_barra->addWidget(m_estado);
        m_gravacao = new QLabel(m_barra);
        m_gravacao->setObjectName(QStringLiteral("PainelGravacao"));
        // Stretch 1 gives the saved-record text the rest of the bar's width, and the state word
        // keeps its minimum.
        m_barra->addWidget(m_gravacao, 1);
        l->addWidget(m_barra);
    }
    for (const char* nome : {"BtOk", "BtCancelar", "BtAnterior", "BtProximo"})
        Botao(nome)->setEnabled(false);
    for (const char* nome : {"BtVoltar", "BtAnterior", "BtProximo"})
        Botao(nome)->setVisible(false);

    // The table is only created here; Prepara names it, connects it and opens it.
    m_tabela = std::make_unique<TTable>();
    m_conexao = FLocalizaConexao(QStringLiteral("RoDuduriv"));
    // The base form's writing connection is the same connection that the table and the writer use.
    ConexaoGravacao = m_conexao;
}

TCadastroPadrao::~TCadastroPadrao() = default;

QPushButton* TCadastroPadrao::Botao(const char* nome) const
{
    // A recursive search by object name that answers null when the button is absent. Every
    // Botao(...)-> call in this file relies on the named button existing.
    return findChild<QPushButton*>(QString::fromLatin1(nome));
}

// The saved-record label exists only when the constructor found a vertical layout. Without one,
// reading answers empty and writing does nothing.
QString TCadastroPadrao::TextoGravacao() const { return m_gravacao ? m_gravacao->text() : QString(); }
void TCadastroPadrao::DefineTextoGravacao(const QString& texto)
{
    if (m_gravacao)
        m_gravacao->setText(texto);
}

QString TCadastroPadrao::FTextoGravado(TOpcao opcao, const QString& chave) const
{
    // Example: Inclusao with key "0042" gives "Registro incluído, código 0042."; with an empty key
    // it gives just "Registro incluído.". Any option other than the three named ones reads
    // "Registro gravado".
    QString feito;
    if (opcao == TOpcao::Inclusao)
        feito = QStringLiteral("Registro incluído");
    else if (opcao == TOpcao::Alteracao)
        feito = QStringLiteral("Registro alterado");
    else if (opcao == TOpcao::Exclusao)
        feito = QStringLiteral("Registro excluído");
    else
        feito = QStringLiteral("Registro gravado");
    return chave.isEmpty() ? feito + QLatin1Char('.') : feito + QStringLiteral(", código ") + chave + QLatin1Char('.');
}

QString TCadastroPadrao::ChaveGravada() const
{
    // The key values come first from the key edits as typed. Only when every one is blank are the
    // key columns read from the table's current row. Blank values are dropped: two key edits
    // holding "01" and "7" give "01 / 7".
    QStringList valores;
    for (QWidget* edit : EditsChave())
        if (const QString v = TextoEdit(edit).trimmed(); !v.isEmpty())
            valores << v;
    if (valores.isEmpty() && m_tabela && m_tabela->Active() && !m_tabela->IsEmpty())
        for (const QString& coluna : ColunasChave())
            if (const QString v = m_tabela->FieldByName(coluna).AsString().trimmed(); !v.isEmpty())
                valores << v;
    return valores.join(QStringLiteral(" / "));
}

QString TCadastroPadrao::PalavraEstado() const { return m_estado ? m_estado->text() : QString(); }
void TCadastroPadrao::DefinePalavraEstado(const QString& palavra)
{
    if (m_estado)
        m_estado->setText(palavra);
}

QString TCadastroPadrao::Nivel() const { return NivelAcesso(); }

void TCadastroPadrao::AdicionaCampo(QWidget* edit, const QString& coluna, bool chave, std::function<bool()> valida)
{
    // Fields are kept in declaration order, which is also the order of validation, display and
    // saving. The first key field declared becomes ControleChave unless one was already set. Enter
    // validation starts switched on.
    m_campos.append({edit, coluna, chave, std::move(valida), true});
    if (chave && !ControleChave)
        ControleChave = edit;
}

void TCadastroPadrao::Coloca(QWidget* rotulo, QWidget* controle, bool novaLinha)
{
    // One row of the grid per row of fields, each row its own box: a row
    // takes the width of its own fields, not the widest field of every
    // column above and below it (which made wide registers wider than the
    // screen).
    if (!m_gradeCampos) {
        m_gradeCampos = new QGridLayout(AreaCampos());
        if (m_area) // a page's rows stay at its top
            m_gradeCampos->setAlignment(Qt::AlignTop);
    }
    // A new row starts only when the current row already holds a control, so a novaLinha request
    // on an empty row reuses that row.
    if (novaLinha && m_colunaCampo > 0) {
        ++m_linhaCampo;
        m_colunaCampo = 0;
    }
    // Column 0 of each grid row holds one horizontal box. It is made by the row's first control
    // and looked up again for the controls after it.
    QLayoutItem* item = m_gradeCampos->itemAtPosition(m_linhaCampo, 0);
    auto* linha = item ? qobject_cast<QHBoxLayout*>(item->layout()) : nullptr;
    if (!linha) {
        linha = new QHBoxLayout;
        linha->addStretch(1); // the row's free space stays right of its last field
        m_gradeCampos->addLayout(linha, m_linhaCampo, 0);
    }
    // The label above its control; a control without one lines up with the
    // edits of its row.
    auto* celula = new QVBoxLayout;
    if (rotulo)
        celula->addWidget(rotulo);
    else
        celula->addStretch(1);
    celula->addWidget(controle);
    // Each cell goes in before the trailing stretch, so controls keep their left-to-right order
    // and the stretch stays last.
    linha->insertLayout(linha->count() - 1, celula);
    ++m_colunaCampo;
}

// While a tab page is open (m_area), controls go onto it; otherwise they go onto the fields panel.
QWidget* TCadastroPadrao::AreaCampos() const { return m_area ? m_area : PainelCampos(); }

QWidget* TCadastroPadrao::Pagina(const QString& titulo, const QString& nome)
{
    // The first call makes the tab widget and gives it a row of its own in the fields panel,
    // because no page is open yet. Later calls only add pages to it.
    if (!m_paginas) {
        auto* paginas = new QTabWidget(PainelCampos());
        paginas->setObjectName(QStringLiteral("PageControl1"));
        Coloca(nullptr, paginas, true);
        m_paginas = paginas;
    }
    return Pagina(m_paginas, titulo, nome);
}

QWidget* TCadastroPadrao::Pagina(QTabWidget* paginas, const QString& titulo, const QString& nome)
{
    // The panel grid's position is saved only when leaving the panel for the first page. Moving
    // from page to page keeps the saved position, and FimPaginas puts it back.
    if (!m_area) {
        m_gradePainel = m_gradeCampos;
        m_linhaPainel = m_linhaCampo;
        m_colunaPainel = m_colunaCampo;
    }
    m_paginas = paginas;
    auto* pagina = new QWidget(paginas);
    pagina->setObjectName(nome);
    paginas->addTab(pagina, titulo);
    // Its rows are made by the first control placed on it: a register may
    // give the page a layout of its own instead.
    m_area = pagina;
    m_gradeCampos = nullptr;
    m_linhaCampo = m_colunaCampo = 0;
    return pagina;
}

void TCadastroPadrao::FimPaginas()
{
    // Returns to the panel grid where it was left, then closes that row so the next control does
    // not share the tab widget's row. With no page open, it only closes the current row.
    if (m_area) {
        m_area = nullptr;
        m_gradeCampos = m_gradePainel;
        m_linhaCampo = m_linhaPainel;
        m_colunaCampo = m_colunaPainel;
    }
    if (m_colunaCampo > 0) {
        ++m_linhaCampo;
        m_colunaCampo = 0;
    }
}

// Creation is shared with declared pages; the register versions below add placing and binding to a
// column.
QCheckBox* TCadastroPadrao::CriaCaixa(const TDefCaixa& d, QWidget* pai) { return TDeclaraPagina::CriaCaixa(d, pai); }

TGrupoRadio* TCadastroPadrao::CriaRadio(const TDefRadio& d, QWidget* pai) { return TDeclaraPagina::CriaRadio(d, pai); }

QTableWidget* TCadastroPadrao::CriaGrade(const TDefGrade& d, QWidget* pai) { return TDeclaraPagina::CriaGrade(d, pai); }

QCheckBox* TCadastroPadrao::Caixa(const TDefCaixa& d)
{
    // A check box has no label: it sits unlabelled on its row and binds to d.coluna with the
    // default key and validation arguments.
    QCheckBox* caixa = CriaCaixa(d, AreaCampos());
    Coloca(nullptr, caixa, d.novaLinha);
    AdicionaCampo(caixa, d.coluna);
    return caixa;
}

TGrupoRadio* TCadastroPadrao::Radio(const TDefRadio& d)
{
    TGrupoRadio* grupo = CriaRadio(d, AreaCampos());
    Coloca(nullptr, grupo, d.novaLinha);
    AdicionaCampo(grupo, d.coluna);
    return grupo;
}

QTableWidget* TCadastroPadrao::GradeLinhas(const TDefGrade& d)
{
    // A grid of lines always takes a row of its own and is bound to no column, so the field loops
    // never show or save it.
    QTableWidget* grade = CriaGrade(d, AreaCampos());
    Coloca(nullptr, grade, true);
    return grade;
}

QLineEdit* TCadastroPadrao::Campo(const TDefCampo& d)
{
    QLineEdit* edit = TDeclaraPagina::CriaEdit(d, AreaCampos());
    auto* rotulo = new QLabel(d.rotulo, AreaCampos());
    // The label is the edit's buddy, so the label's & accelerator moves the focus to the edit.
    rotulo->setBuddy(edit);
    Coloca(rotulo, edit, d.novaLinha);

    std::function<bool()> valida;
    // A validator is built only when there is something to check. Without one, Enter and Ok pass
    // the field unchecked.
    if (!d.obrigatorio.isEmpty() || !d.consulta.isEmpty() || d.valida)
        valida = [this, edit, d] {
            // A disabled field, such as a key field during Alteração, is never refused.
            if (!edit->isEnabled())
                return true;
            auto* numerico = qobject_cast<TEditNumerico*>(edit);
            // For a numeric edit, zero counts as empty, so a required numeric field refuses 0.0.
            const bool vazio = numerico ? numerico->Valor() == 0.0 : edit->text().trimmed().isEmpty();
            if (!d.obrigatorio.isEmpty() && vazio)
                return Recusa(edit, d.obrigatorio);
            // The lookup in the other table runs only on a filled field, so an empty optional
            // field is never checked there. Recusa warns, focuses the field and returns false.
            if (!d.consulta.isEmpty() && !vazio && !FExisteLinha(m_conexao, d.consulta, {edit->text()}))
                return Recusa(edit, d.naoEncontrado);
            return d.valida ? d.valida() : true;
        };
    AdicionaCampo(edit, d.coluna, d.chave, std::move(valida));
    return edit;
}

// Found by object name anywhere below the fields panel; null when absent.
QLineEdit* TCadastroPadrao::Edit(const QString& nome) const { return PainelCampos()->findChild<QLineEdit*>(nome); }

TEditNumerico* TCadastroPadrao::EditNumerico(const QString& nome) const
{
    return PainelCampos()->findChild<TEditNumerico*>(nome);
}

void TCadastroPadrao::DefineValidaNoEnter(QWidget* edit, bool valida)
{
    // Every entry bound to the same control gets the setting.
    for (TCampoCadastro& c : m_campos)
        if (c.edit == edit)
            c.validaNoEnter = valida;
}

namespace {

// Text edits bound to a column take no more characters than it holds.
// Numeric edits format their own text and a mask sets its own length.
void LimitaTamanhos(TConexao* conexao, const QString& tabela, const QList<TCampoCadastro>& campos)
{
    // The length only shrinks: a maximum already under the column's size stays, and a size of 0 or
    // less leaves the edit as it is.
    for (const TCampoCadastro& c : campos) {
        auto* edit = qobject_cast<QLineEdit*>(c.edit);
        if (!edit || c.coluna.isEmpty() || qobject_cast<TEditNumerico*>(edit) || !edit->inputMask().isEmpty())
            continue;
        const int maximo = FTamanhoColuna(conexao, tabela, c.coluna);
        if (maximo > 0 && edit->maxLength() > maximo)
            edit->setMaxLength(maximo);
    }
}

} // namespace

void TCadastroPadrao::Prepara()
{
    m_tabela->setObjectName(NomeTabela);
    m_tabela->SetConnection(m_conexao);
    m_tabela->TableName = NomeTabela;
    // Without an explicit order, the key columns are used in declaration order: key fields on
    // columns A and B give "A, B".
    if (OrdemChave.isEmpty()) {
        QStringList chaves;
        for (const TCampoCadastro& c : std::as_const(m_campos))
            if (c.chave && !c.coluna.isEmpty())
                chaves << c.coluna;
        OrdemChave = chaves.join(QStringLiteral(", "));
    }
    // Records the order the table is opened in, so ReordenaTabela can skip reopening when the same
    // order is asked for again.
    m_ordemAtual = OrdemChave;
    m_gravador = std::make_unique<TGravadorRegistro>(m_conexao, NomeTabela, ColunasChave());
    m_gravador->NomeIntegracao = NomeIntegracao;
    m_tabela->SetOrderBy(OrdemChave);
    m_tabela->Open();
    LimitaTamanhos(m_conexao, NomeTabela, m_campos);
    if (NomeRelatorio.isEmpty())
        NomeRelatorio = objectName();

    m_gradeDados = new TGradeDados(this);
    // The default name is "Grid" followed by the table name.
    m_gradeDados->setObjectName(NomeGrade.isEmpty() ? QStringLiteral("Grid") + NomeTabela : NomeGrade);
    m_gradeDados->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_gradeDados->setSelectionMode(QAbstractItemView::SingleSelection);
    m_gradeDados->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_gradeDados->DefineDataSet(m_tabela.get());
    if (!ColunasGrade.isEmpty()) {
        QVector<TDataSetModel::Coluna> colunas;
        // A column with no title falls back to its column name.
        for (int i = 0; i < ColunasGrade.size(); ++i)
            colunas.append({ColunasGrade.at(i), i < TitulosGrade.size() ? TitulosGrade.at(i) : ColunasGrade.at(i)});
        m_gradeDados->Modelo()->SetColunas(colunas);
    }
    // Widths beyond the model's column count are ignored.
    for (int i = 0; i < LargurasGrade.size() && i < m_gradeDados->Modelo()->columnCount(); ++i)
        m_gradeDados->setColumnWidth(i, LargurasGrade.at(i));
    if (auto* l = qobject_cast<QVBoxLayout*>(layout()))
        l->insertWidget(1, m_gradeDados, 1);
    // The grid's choice signal and a double click both clear the typed search and show the chosen
    // row as a consultation.
    connect(m_gradeDados, &TGradeDados::Escolhido, this, [this] {
        TextoPesquisa.clear();
        VoltaCons();
    });
    connect(m_gradeDados, &QAbstractItemView::doubleClicked, this, [this] {
        TextoPesquisa.clear();
        VoltaCons();
    });
    DefineGradePesquisa(m_gradeDados);

    // Every field starts disabled; the options enable them.
    for (const TCampoCadastro& c : std::as_const(m_campos))
        c.edit->setEnabled(false);
    Opcao = TOpcao::Nenhuma;
    m_preparado = true;
    EstadoInicial();
}

// ---------------------------------------------------------------- helpers

QString TCadastroPadrao::TextoEdit(QWidget* edit)
{
    // Answers the value as it is stored. A mask edit with nothing typed reads empty rather than
    // its literals, and with SemLiterais set it keeps only the typed characters. Example, mask
    // 99/99 with 12/34 typed: "12/34" by default, "1234" with SemLiterais. A check box reads "S"
    // or "N", and any other widget falls back to its text property.
    if (auto* e = qobject_cast<QLineEdit*>(edit)) {
        if (e->inputMask().isEmpty())
            return e->text();
        // The typed characters alone: the mask's literals and blanks left out.
        const QString digitado = FCaracteresDigitadosMascara(e);
        // Kept as shown, punctuation included, unless nothing was typed.
        if (!e->property("SemLiterais").toBool())
            return digitado.isEmpty() ? QString() : e->text();
        return digitado;
    }
    if (auto* c = qobject_cast<QComboBox*>(edit))
        return c->currentText();
    if (auto* c = qobject_cast<QCheckBox*>(edit))
        return c->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
    if (auto* r = qobject_cast<TGrupoRadio*>(edit))
        return r->Valor();
    return edit ? edit->property("text").toString() : QString();
}

void TCadastroPadrao::DefineTextoEdit(QWidget* edit, const QString& texto)
{
    // The reverse of TextoEdit: a check box is checked only by "S", with spaces ignored.
    if (auto* e = qobject_cast<QLineEdit*>(edit))
        e->setText(texto);
    else if (auto* c = qobject_cast<QComboBox*>(edit))
        c->setCurrentText(texto);
    else if (auto* c = qobject_cast<QCheckBox*>(edit))
        c->setChecked(texto.trimmed() == QLatin1String("S"));
    else if (auto* r = qobject_cast<TGrupoRadio*>(edit)) {
        // Emptied (or a value the group does not have): nothing checked.
        if (!texto.trimmed().isEmpty())
            r->DefineValor(texto.trimmed());
        // A value the group rejects leaves Valor different from the text, so the group is cleared
        // rather than kept on its old choice.
        if (r->Valor() != texto.trimmed())
            r->Limpa();
    } else if (edit)
        edit->setProperty("text", texto);
}

void TCadastroPadrao::ForcaMaiusculas(QLineEdit* edit) { TDeclaraPagina::ForcaMaiusculas(edit); }

QWidget* TCadastroPadrao::EditChave() const { return ControleChave; }

QList<QWidget*> TCadastroPadrao::EditsChave() const
{
    QList<QWidget*> r;
    for (const TCampoCadastro& c : m_campos)
        if (c.chave)
            r << c.edit;
    return r;
}

QString TCadastroPadrao::ValorChaveDigitada() const { return TextoEdit(ControleChave); }

void TCadastroPadrao::Foca(QWidget* controle)
{
    // m_focoDefinido tells callers (the Enter handling, AbreOpcao) that the focus was placed on
    // purpose, so the key is not passed on to move it again. The control's page is shown even when
    // the control is disabled and gets no focus.
    m_focoDefinido = true;
    MostraPaginaDoControle(controle);
    if (controle && controle->isEnabled())
        controle->setFocus(Qt::OtherFocusReason);
}

void TCadastroPadrao::AvisoRecusa(const QString& mensagem) { MsgAviso(mensagem); }

bool TCadastroPadrao::Recusa(QWidget* edit, const QString& mensagem, bool limpa)
{
    // Always answers false, so a validator can end with return Recusa(...). With limpa, the field
    // is emptied before it takes the focus.
    AvisoRecusa(mensagem);
    if (limpa)
        DefineTextoEdit(edit, QString());
    Foca(edit);
    return false;
}

void TCadastroPadrao::ReordenaTabela(const QString& ordem)
{
    // An empty ordem means the key order. Reopening is skipped when the order is unchanged and the
    // table is open.
    const QString alvo = ordem.isEmpty() ? OrdemChave : ordem;
    if (alvo == m_ordemAtual && m_tabela->Active())
        return;
    // Keeps the current row across the new order.
    QVariantList valores;
    QStringList colunas;
    for (const TCampoCadastro& c : std::as_const(m_campos))
        if (c.chave && !c.coluna.isEmpty() && !m_tabela->IsEmpty()) {
            colunas << c.coluna;
            valores << m_tabela->FieldByName(c.coluna).Value();
        }
    m_tabela->SetOrderBy(alvo);
    m_tabela->Open();
    m_ordemAtual = alvo;
    if (!colunas.isEmpty())
        m_tabela->Locate(colunas.join(QLatin1Char(';')), valores);
}

bool TCadastroPadrao::LocalizaChave()
{
    // Locates by every key column at once, using the values as typed (TextoEdit), with the column
    // names joined by ';'.
    QStringList colunas;
    QVariantList valores;
    for (const TCampoCadastro& c : std::as_const(m_campos))
        if (c.chave && !c.coluna.isEmpty()) {
            colunas << c.coluna;
            valores << TextoEdit(c.edit);
        }
    return m_tabela->Locate(colunas.join(QLatin1Char(';')), valores);
}

// ---------------------------------------------------------------- states

void TCadastroPadrao::EstadoInicial()
{
    // The idle state. With LimpaOpcaoNoOcioso off, the option state is kept here, and callers such
    // as Cancelar cancel it themselves. With EstadoSoNivel3 set, the state word is cleared only at
    // level 3.
    if (LimpaOpcaoNoOcioso)
        Opcao.Cancela();
    EmConsulta = false;
    Botao("BtAnterior")->setVisible(false);
    Botao("BtProximo")->setVisible(false);
    const QString nivel = Nivel();
    if (!EstadoSoNivel3 || nivel == QLatin1String("3"))
        DefinePalavraEstado(QString());
    // Level "0" disables every push button on the screen, Sair included, and leaves the focus
    // where it was.
    if (nivel == QLatin1String("0")) {
        for (QPushButton* b : findChildren<QPushButton*>())
            b->setEnabled(false);
        return;
    }
    Botao("BtSair")->setEnabled(true);
    // Every other level gets the idle button set for that level; the focus goes to Inclusão when
    // the level allows it, else to Consulta.
    const TBotoesOpcao botoes = TMaquinaOpcao::BotoesOciosos(nivel);
    FAplicaBotoesOpcao(botoes, this);
    Foca(botoes.inclusao ? Botao("BtInc") : Botao("BtCons"));
}

void TCadastroPadrao::PTestaPermissao()
{
    const QString nivel = Nivel();
    // Alteração and Exclusão follow the access level while a record is on display.
    Botao("BtAlt")->setEnabled(FOpcaoPermitida(TOpcao::Alteracao, nivel));
    Botao("BtExc")->setEnabled(FOpcaoPermitida(TOpcao::Exclusao, nivel));
}

void TCadastroPadrao::HabilitaCampos(bool habilita)
{
    for (const TCampoCadastro& c : std::as_const(m_campos))
        c.edit->setEnabled(habilita);
}

void TCadastroPadrao::LimpaCampos()
{
    for (const TCampoCadastro& c : std::as_const(m_campos)) {
        // A combo is cleared by index -1, which leaves no item selected, instead of by text.
        if (auto* cb = qobject_cast<QComboBox*>(c.edit)) {
            cb->setCurrentIndex(-1);
        } else {
            DefineTextoEdit(c.edit, QString());
            // An emptied mask edit keeps its cursor at the end: typing must start at the front.
            if (auto* le = qobject_cast<QLineEdit*>(c.edit))
                le->setCursorPosition(0);
        }
    }
}

void TCadastroPadrao::MostraCampos(bool mostra) { PainelCampos()->setVisible(mostra); }

void TCadastroPadrao::MostraOpcoes(bool mostra)
{
    for (const char* nome : {"BtInc", "BtExc", "BtCons", "BtPesq", "BtAlt", "BtSair", "BtLista", "BtOk", "BtCancelar"})
        Botao(nome)->setVisible(mostra);
}

void TCadastroPadrao::PDesabOp()
{
    for (const char* nome : {"BtInc", "BtAlt", "BtExc", "BtCons", "BtPesq", "BtLista", "BtCancelar"})
        Botao(nome)->setEnabled(false);
}

void TCadastroPadrao::MostraRegistro()
{
    // Copies the current row into every bound field: numeric edits take the value as a number, the
    // rest take it as text. An empty table leaves the fields as they are.
    if (m_tabela->IsEmpty())
        return;
    for (const TCampoCadastro& c : std::as_const(m_campos)) {
        if (c.coluna.isEmpty())
            continue;
        TField& f = m_tabela->FieldByName(c.coluna);
        if (auto* n = qobject_cast<TEditNumerico*>(c.edit))
            n->SetValor(f.AsFloat());
        else
            DefineTextoEdit(c.edit, f.AsString());
    }
}

void TCadastroPadrao::PGravaCampos(bool inclusao)
{
    for (const TCampoCadastro& c : std::as_const(m_campos)) {
        // Fields are written to the table's current row. Key columns are written only on
        // inclusion, so editing a key edit never changes the key of an existing row.
        if (c.coluna.isEmpty() || (c.chave && !inclusao))
            continue;
        TField& f = m_tabela->FieldByName(c.coluna);
        if (auto* n = qobject_cast<TEditNumerico*>(c.edit))
            f.SetAsFloat(n->Valor());
        else
            f.SetAsString(TextoEdit(c.edit));
    }
}

// ---------------------------------------------------------------- options

bool TCadastroPadrao::PodeIniciarOpcao(TOpcao opcao)
{
    // Every option except Inclusão needs a row: on an empty table it warns and refuses.
    if (opcao != TOpcao::Inclusao && m_tabela->IsEmpty()) {
        MsgAviso(MsgTabelaVazia);
        return false;
    }
    return true;
}

void TCadastroPadrao::IniciaOpcao(TOpcao opcao)
{
    // A saved text does not outlive the next option the user starts.
    DefineTextoGravacao(QString());
    // Lista runs at once, and only while its button is enabled, without the emptiness check. Every
    // option other than Pesquisa goes to ExecutaOpcao after PodeIniciarOpcao.
    if (opcao == TOpcao::Lista) {
        if (Botao("BtLista")->isEnabled())
            TFrmCadastroBasico::OpcaoLista();
        return;
    }
    if (!PodeIniciarOpcao(opcao))
        return;
    if (opcao != TOpcao::Pesquisa) {
        ExecutaOpcao(opcao);
        return;
    }
    // Pesquisa: the level is checked here. Then the option enters Pesquisa, the table takes
    // OrdemPesquisa (empty: the key order) from its first row, and the options and fields give way
    // to the grid, with Voltar as the way out.
    if (!FOpcaoPermitida(opcao, Nivel()))
        return;
    TextoPesquisa.clear();
    Opcao.DefineNivel(Nivel());
    Opcao.Inicia(TOpcao::Pesquisa);
    EmConsulta = true;
    DefinePalavraEstado(Opcao.Titulo());
    ReordenaTabela(OrdemPesquisa);
    m_tabela->First();
    MostraOpcoes(false);
    MostraCampos(false);
    PDesabOp();
    Botao("BtVoltar")->setVisible(true);
    Botao("BtVoltar")->setEnabled(true);
    OpcaoPesquisa();
}

// Prepares the fields for the option now in Opcao. Inclusão opens every field empty. The other
// options open only the key fields (abreChave), unless a record is already on display
// (EmConsulta): there Alteração opens the non-key fields at once and Exclusão asks to delete
// straight away.
void TCadastroPadrao::AbreOpcao()
{
    // The option buttons close and Cancelar opens (an option's own buttons);
    // Ok, Anterior and Próximo as each option says below.
    TBotoesOpcao aberta;
    aberta.cancelar = true;
    // Ok is passed as null so each branch below sets it. Anterior and Próximo are left out and
    // keep their current state.
    FAplicaBotoesOpcao(aberta, TBotoesTela{Botao("BtInc"), Botao("BtAlt"), Botao("BtExc"), Botao("BtCons"),
                                           Botao("BtLista"), Botao("BtPesq"), nullptr, Botao("BtCancelar")});
    const QList<QWidget*> chaves = EditsChave();
    auto abreChave = [&] {
        LimpaCampos();
        HabilitaCampos(false);
        for (QWidget* w : chaves)
            w->setEnabled(true);
        // value(0) answers null instead of failing when the screen has no key field.
        Foca(chaves.value(0));
        Botao("BtOk")->setEnabled(true);
    };
    if (Opcao == TOpcao::Inclusao) {
        DefinePalavraEstado(QStringLiteral("Inclusão"));
        HabilitaCampos(true);
        LimpaCampos();
        Foca(chaves.value(0));
        Botao("BtOk")->setEnabled(true);
        // The proposed code is written after LimpaCampos, which would otherwise erase it.
        if (PropoeCodigoNaInclusao && ControleChave)
            DefineTextoEdit(ControleChave, ProximoCod());
    } else if (Opcao == TOpcao::Alteracao) {
        DefinePalavraEstado(QStringLiteral("Alteração"));
        if (EmConsulta) {
            PTestaPermissao();
            HabilitaCampos(true);
            for (QWidget* w : chaves)
                w->setEnabled(false);
            Botao("BtAnterior")->setEnabled(false);
            Botao("BtProximo")->setEnabled(false);
            Botao("BtOk")->setEnabled(true);
            // The focus is marked as placed, as ValidaChave does on the same path when it opens
            // the fields.
            m_focoDefinido = true;
            FocaAposChave();
        } else {
            abreChave();
        }
    } else if (Opcao == TOpcao::Exclusao) {
        DefinePalavraEstado(QStringLiteral("Exclusão"));
        if (EmConsulta)
            ExcluiRegistro(false);
        else
            abreChave();
    } else if (Opcao == TOpcao::Consulta) {
        DefinePalavraEstado(QStringLiteral("Consulta"));
        abreChave();
    }
}

QString TCadastroPadrao::ProximoCod()
{
    QString coluna;
    // Uses the column bound to ControleChave; with LarguraChave unset, a width of 1 is passed.
    for (const TCampoCadastro& c : std::as_const(m_campos))
        if (c.edit == ControleChave)
            coluna = c.coluna;
    return FProximoCodigo(m_conexao, NomeTabela, coluna, LarguraChave > 0 ? LarguraChave : 1);
}

bool TCadastroPadrao::NormalizaChave(QString& chave)
{
    // Brings the key to LarguraChave through ZeroEsquerda. With ChaveInteira set, a key that is
    // not an integer is refused.
    if (LarguraChave > 0)
        chave = ZeroEsquerda(chave, LarguraChave);
    if (ChaveInteira && !FValidaInteiro(chave))
        return false;
    return true;
}

bool TCadastroPadrao::ValidaChave()
{
    // Runs on Enter or Ok on the key. A missing or disabled key control passes. Otherwise the key
    // is normalised, written back to the edit and located in key order. Inclusão wants it absent;
    // the other options want it present, and once it is found the record is shown and the option
    // goes on.
    QWidget* edit = ControleChave;
    if (!edit || !edit->isEnabled())
        return true;
    QString chave = TextoEdit(edit);
    if (chave.trimmed().isEmpty())
        return Recusa(edit, MsgChaveBranco);
    if (!NormalizaChave(chave))
        return Recusa(edit, MsgChaveInvalida);
    DefineTextoEdit(edit, chave);
    ReordenaTabela(OrdemChave);
    const bool achou = LocalizaChave();
    const bool inclusao = Opcao == TOpcao::Inclusao;
    // Not found passes only for Inclusão; found is refused only for Inclusão.
    if (!achou)
        return inclusao ? true : Recusa(edit, MsgChaveNaoCadastrada);
    if (inclusao)
        return Recusa(edit, MsgChaveJaCadastrada);
    MostraRegistro();
    if (Opcao == TOpcao::Exclusao) {
        ExcluiRegistro(false);
    } else if (Opcao == TOpcao::Alteracao) {
        // Alteração opened from the key: when no bound non-key field is enabled yet, this pass
        // opens them and answers false, so Ok stops without saving and Enter is taken. The next
        // pass finds them open and answers true.
        bool abertos = false;
        for (const TCampoCadastro& c : std::as_const(m_campos))
            if (!c.chave && !c.coluna.isEmpty() && c.edit->isEnabled())
                abertos = true;
        if (!abertos) {
            HabilitaCampos(true);
            for (QWidget* w : EditsChave())
                w->setEnabled(false);
            Botao("BtOk")->setEnabled(true);
            m_focoDefinido = true;
            FocaAposChave();
            return false;
        }
    } else if (Opcao == TOpcao::Consulta) {
        // Consulta becomes browsing: the fields lock, ChaveAceita moves the option on, and
        // Anterior and Próximo appear with the focus on Próximo.
        EmConsulta = true;
        HabilitaCampos(false);
        PTestaPermissao();
        Opcao.ChaveAceita();
        Botao("BtOk")->setEnabled(false);
        Botao("BtAnterior")->setVisible(true);
        Botao("BtProximo")->setVisible(true);
        Botao("BtAnterior")->setEnabled(true);
        Botao("BtProximo")->setEnabled(true);
        Foca(Botao("BtProximo"));
    }
    return true;
}

bool TCadastroPadrao::ValidaTodos()
{
    // Runs in declaration order and stops at the first refusal. The key control always goes
    // through ValidaChave; every other field goes through its own validator, if it has one.
    for (const TCampoCadastro& c : std::as_const(m_campos)) {
        if (c.edit == ControleChave) {
            if (!ValidaChave())
                return false;
        } else if (c.valida && !c.valida()) {
            return false;
        }
    }
    return true;
}

bool TCadastroPadrao::PodeConfirmar() { return ValidaTodos(); }

TTable* TCadastroPadrao::MvInteg() const { return m_gravador ? m_gravador->MvInteg() : nullptr; }

QStringList TCadastroPadrao::ColunasChave() const
{
    QStringList r;
    for (const TCampoCadastro& c : m_campos)
        if (c.chave && !c.coluna.isEmpty())
            r << c.coluna;
    return r;
}

QString TCadastroPadrao::ChaveIntegracao()
{
    // The integration key is built from the table's current row, not from the edits.
    QVariantMap linha;
    for (const QString& c : ColunasChave())
        linha.insert(c, m_tabela->FieldByName(c).AsString());
    return Gravador().ChaveIntegracao(linha);
}

void TCadastroPadrao::AntesGravar()
{
    // Runs inside the Ok transaction: the row and its integration row are
    // written together or not at all.
    if (Opcao == TOpcao::Inclusao || Opcao == TOpcao::Alteracao) {
        const bool inclusao = Opcao == TOpcao::Inclusao;
        // PGravaCampos runs as the writer's fill step, so the key columns are written only when
        // including.
        Gravador().Grava(*m_tabela, inclusao, [&] { PGravaCampos(inclusao); });
    }
}

void TCadastroPadrao::Confirma()
{
    m_focoDefinido = false;
    // Opcao is copied before Ok, which may move the option on. A thrown error sends the pending
    // row edit back to browsing and is shown; the typed values stay for another try.
    const TOpcao opcao = Opcao;
    DefineTextoGravacao(QString());
    bool gravou = false;
    try {
        gravou = Ok();
    } catch (const std::exception& e) {
        AposFalhaGravacao();
        AvisaFalhaGravacao(QString::fromUtf8(e.what()));
        return;
    }
    if (!gravou)
        return;
    // Read before the option starts again and clears the key.
    const QString gravado = FTextoGravado(opcao, ChaveGravada());
    // After saving, Inclusão opens again for the next record. Alteração and Exclusão go back to
    // the shown record when they came from a consultation, and otherwise reopen for another key.
    if (opcao == TOpcao::Inclusao) {
        AbreOpcao();
    } else if (opcao == TOpcao::Alteracao || opcao == TOpcao::Exclusao) {
        if (EmConsulta)
            VoltaCons();
        else
            AbreOpcao();
    }
    DefineTextoGravacao(gravado);
}

void TCadastroPadrao::AvisaFalhaGravacao(const QString& erro) { MsgErro(erro); }

void TCadastroPadrao::AvisaFalhaExclusao(const QString& erro)
{
    // With MsgErroExclusao set, the database error follows the screen's own message in a warning
    // instead of an error box.
    if (MsgErroExclusao.isEmpty())
        MsgErro(erro);
    else
        MsgAviso(MsgErroExclusao + QLatin1Char('\n') + erro);
}

void TCadastroPadrao::AposFalhaGravacao()
{
    // The pending row goes back to browsing; the typed values stay.
    if (m_tabela->GetState() != TDataSet::State::Browse && m_tabela->Active())
        m_tabela->Cancel();
}

void TCadastroPadrao::ExcluiRegistro(bool daGrade)
{
    // daGrade means a deletion from the search grid, which stays open. When PodeExcluir refuses, a
    // deletion outside the grid cancels the option, while one from the grid changes nothing.
    if (!PodeExcluir()) {
        if (daGrade)
            return;
        Cancelar();
        return;
    }
    DefineTextoGravacao(QString());
    QString excluido;
    // Answering no leaves excluido empty, so the status text ends blank.
    if (MsgPergunta(MsgConfirmaExclusao, TituloConfirmaExclusao)) {
        try {
            // The key text is read while the row still exists.
            const QString chave = ChaveGravada();
            // The register's other rows and its own go together or not at all.
            TTransacao transacao(m_conexao);
            AntesExcluir();
            Gravador().Exclui(*m_tabela);
            transacao.Confirma();
            excluido = FTextoGravado(TOpcao::Exclusao, chave);
        } catch (const std::exception& e) {
            // After a failure the open table is reopened before the error is shown.
            if (m_tabela->Active())
                m_tabela->Open();
            AvisaFalhaExclusao(QString::fromUtf8(e.what()));
        }
    }
    // From the grid: a table left empty ends the search (Voltar); otherwise the grid stays as it
    // is.
    if (daGrade) {
        if (m_tabela->IsEmpty())
            Voltar();
        DefineTextoGravacao(excluido);
        return;
    }
    // From a consultation: with rows left the record on display is shown again; with none left the
    // option is cancelled.
    if (EmConsulta) {
        if (m_tabela->IsEmpty()) {
            Cancelar();
            DefineTextoGravacao(excluido);
            return;
        }
        VoltaCons();
    } else {
        AbreOpcao();
    }
    DefineTextoGravacao(excluido);
}

void TCadastroPadrao::VoltaCons()
{
    TextoPesquisa.clear();
    // Returns to the key order before showing, keeping the current row, so Anterior and Próximo
    // step by key.
    ReordenaTabela(OrdemChave);
    MostraCampos(true);
    MostraRegistro();
    HabilitaCampos(false);
    MostraOpcoes(true);
    DefinePalavraEstado(QStringLiteral("Consulta"));
    if (m_gradeDados)
        m_gradeDados->hide();
    Botao("BtVoltar")->setVisible(false);
    PTestaPermissao();
    for (const char* nome : {"BtAnterior", "BtProximo"}) {
        Botao(nome)->setVisible(true);
        Botao(nome)->setEnabled(true);
    }
    for (const char* nome : {"BtInc", "BtPesq", "BtLista", "BtCons"})
        Botao(nome)->setEnabled(false);
    Foca(Botao("BtProximo"));
    // A record of the search on display, still under Pesquisa.
    Opcao.ExibeRegistro(TOpcao::Pesquisa);
    EmConsulta = true;
    Botao("BtCancelar")->setEnabled(true);
    Botao("BtOk")->setEnabled(false);
}

void TCadastroPadrao::RegistroAnterior()
{
    if (m_tabela->IsEmpty()) {
        MsgAviso(MsgTabelaVazia);
        return;
    }
    // RecNo counts from 0: at row 0, Anterior wraps to the last row with a beep and the Bip
    // signal.
    if (m_tabela->RecNo() <= 0) {
        // Before the first row: wrap to the last.
        m_tabela->Last();
        QApplication::beep();
        Q_EMIT Bip();
    } else {
        m_tabela->Prior();
    }
    MostraRegistro();
    HabilitaCampos(false);
    Botao("BtOk")->setEnabled(false);
}

void TCadastroPadrao::ProximoRegistro()
{
    if (m_tabela->IsEmpty()) {
        MsgAviso(MsgTabelaVazia);
        return;
    }
    // With 10 rows, RecNo 9 wraps to row 0 with a beep, while RecNo 3 steps to 4.
    if (m_tabela->RecNo() >= m_tabela->RecordCount() - 1) {
        // Past the last row: wrap to the first.
        m_tabela->First();
        QApplication::beep();
        Q_EMIT Bip();
    } else {
        m_tabela->Next();
    }
    MostraRegistro();
    HabilitaCampos(false);
    Botao("BtOk")->setEnabled(false);
}

void TCadastroPadrao::OpcaoPesquisa()
{
    if (!m_gradeDados)
        return;
    m_gradeDados->show();
    // Selects the grid row that matches the table's current row; grid rows and RecNo both count
    // from 0.
    m_gradeDados->selectRow(m_tabela->RecNo());
    Foca(m_gradeDados);
}

void TCadastroPadrao::Voltar()
{
    // Leaves the search or consultation for the idle state: option cancelled, table back in key
    // order, fields cleared and locked.
    TextoPesquisa.clear();
    Opcao.Cancela();
    EmConsulta = false;
    if (m_gradeDados)
        m_gradeDados->hide();
    ReordenaTabela(OrdemChave);
    Botao("BtCancelar")->setVisible(true);
    Botao("BtVoltar")->setVisible(false);
    MostraCampos(true);
    MostraOpcoes(true);
    HabilitaCampos(false);
    LimpaCampos();
    EstadoInicial();
}

void TCadastroPadrao::Cancelar()
{
    EmConsulta = false;
    // A pending insert or edit in the table is cancelled before the fields are cleared.
    if (m_tabela->Active() && m_tabela->GetState() != TDataSet::State::Browse)
        m_tabela->Cancel();
    HabilitaCampos(false);
    LimpaCampos();
    Opcao.Cancela();
    EstadoInicial();
}

namespace {
// Without the printing library the listing is written nowhere.
class TEscritorNulo : public TEscritorLista
{
public:
    void Inicia(const QString&, const QStringList&, int) override {}
    void Coluna(const QString&, int, bool) override {}
    void Finaliza() override {}
};
}

void TCadastroPadrao::ImprimeRelatorio()
{
    // Walks the whole table through a writer that discards everything, which moves the table's
    // current row.
    TEscritorNulo nulo;
    PGeraImpressao(nulo);
}

void TCadastroPadrao::PGeraImpressao(TEscritorLista& escritor)
{
    escritor.Inicia(TituloLista, ColunasLista, LarguraLista);
    // For each row, the ColunasDados pairs give the column and its width in order, and the last
    // column of the row is flagged true.
    for (m_tabela->First(); !m_tabela->Eof(); m_tabela->Next()) {
        for (int i = 0; i < ColunasDados.size(); ++i)
            escritor.Coluna(m_tabela->FieldByName(ColunasDados.at(i).first).AsString(), ColunasDados.at(i).second,
                            i == ColunasDados.size() - 1);
    }
    escritor.Finaliza();
}

// ---------------------------------------------------------------- keys

bool TCadastroPadrao::TeclaFuncao(int numero)
{
    // With TeclaF9Ok off, F9 is answered as taken without running anything.
    if (numero == 9 && !TeclaF9Ok)
        return true; // F9 is not a key of this screen
    return TFrmCadastroBasico::TeclaFuncao(numero);
}

bool TCadastroPadrao::TeclaGrade(QKeyEvent* e)
{
    // Keys on the search grid. The arrows reset the typed search and are passed on, so the grid
    // moves itself. Enter shows the current row as a consultation.
    const int k = e->key();
    if (k == Qt::Key_Up || k == Qt::Key_Down) {
        TextoPesquisa.clear();
        return false;
    }
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        TextoPesquisa.clear();
        if (m_gradeDados->currentIndex().isValid())
            m_tabela->SetRecNo(m_gradeDados->currentIndex().row());
        VoltaCons();
        return true;
    }
    // Delete is always taken on the grid, even when it deletes nothing; it deletes only at level 3
    // with ExcluiNaGrade set and rows present.
    if (k == Qt::Key_Delete) {
        TextoPesquisa.clear();
        if (ExcluiNaGrade && Nivel() == QLatin1String("3") && !m_tabela->IsEmpty()) {
            if (m_gradeDados->currentIndex().isValid())
                m_tabela->SetRecNo(m_gradeDados->currentIndex().row());
            MostraRegistro();
            ExcluiRegistro(true);
            // The grid may already be hidden by Voltar when the last row went; qMax keeps the
            // selected index at 0 or more.
            if (m_gradeDados->isVisible()) {
                m_gradeDados->selectRow(qMax(0, m_tabela->RecNo()));
            }
        }
        return true;
    }
    const QString texto = e->text();
    // Only printable keys without Ctrl or Alt build the search; the rest are passed on.
    if (texto.isEmpty() || !texto.at(0).isPrint() || (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    // With no search column or no rows the letter only joins the text and nothing moves.
    if (CampoBusca.isEmpty() || m_tabela->IsEmpty()) {
        TextoPesquisa += BuscaPorPrefixo ? texto.toUpper() : texto;
        return true;
    }
    // Each row's search text is read by column index. By prefix, typing "S" then "I" moves to the
    // first row starting with "SI".
    const int indice = m_tabela->FieldByName(CampoBusca).Index();
    const int linha = FLinhaBuscaCadastro(TextoPesquisa, texto, BuscaPorPrefixo, m_tabela->RecordCount(),
                                          [this, indice](int i) { return FValorParaTexto(m_tabela->Valor(i, indice)); });
    m_tabela->SetRecNo(linha);
    m_gradeDados->selectRow(linha);
    return true;
}

bool TCadastroPadrao::TrataTecla(QKeyEvent* e)
{
    // Order of handling: Alt or Ctrl keys go straight to the base form, then Esc, then grid keys
    // (except F1 to F12), then Enter on a field, then the base form.
    if (e->modifiers() & (Qt::AltModifier | Qt::ControlModifier))
        return TFrmCadastroBasico::TrataTecla(e);
    QWidget* foco = ControleDaTecla();
    const int k = e->key();
    const bool naGrade = m_gradeDados && m_gradeDados->isVisible() && foco
        && (foco == m_gradeDados || m_gradeDados->isAncestorOf(foco));
    // Esc with a list open goes to the list. In a consultation, Voltar returns to idle and the
    // reset below runs again. When Consulta is enabled the screen is idle, so Esc closes it.
    // Otherwise the open option is cancelled.
    if (k == Qt::Key_Escape) {
        if (FListaAberta(this))
            return false;
        if (EmConsulta) {
            Voltar();
        } else if (Botao("BtCons")->isEnabled()) {
            close();
            return true;
        }
        EmConsulta = false;
        HabilitaCampos(false);
        LimpaCampos();
        Opcao.Cancela();
        EstadoInicial();
        return true;
    }
    if (naGrade && !(k >= Qt::Key_F1 && k <= Qt::Key_F12))
        return TeclaGrade(e);
    // Enter on a bound field, or on a widget inside one such as a button of a radio group, runs
    // that field's check unless Enter validation is off for it. A refusal, or a check that placed
    // the focus, takes the key; a pass goes on to the base form.
    if ((k == Qt::Key_Return || k == Qt::Key_Enter) && foco) {
        for (const TCampoCadastro& c : std::as_const(m_campos)) {
            if (c.edit != foco && !c.edit->isAncestorOf(foco))
                continue;
            if (!c.validaNoEnter)
                break;
            // Cleared before the check, so only a focus placed by this check counts.
            m_focoDefinido = false;
            const bool valido = c.edit == ControleChave ? ValidaChave() : (c.valida ? c.valida() : true);
            if (!valido || m_focoDefinido)
                return true;
            break;
        }
    }
    return TFrmCadastroBasico::TrataTecla(e);
}

bool TCadastroPadrao::event(QEvent* e)
{
    // The MDI activation hook is tried whenever the screen is reparented or shown;
    // m_ativacaoLigada keeps it to a single successful link.
    if (e->type() == QEvent::ParentChange || e->type() == QEvent::Show)
        LigaAtivacaoMdi();
    return TFrmCadastroBasico::event(e);
}

// Activation is the change of the active child window, as the main window's
// area reports it: a message box closing over the screen is not one.
void TCadastroPadrao::LigaAtivacaoMdi()
{
    if (!m_ativacaoLigada)
        m_ativacaoLigada = FLigaAtivacaoMdi(this, [this] { FormActivate(); });
}

void TCadastroPadrao::FormActivate()
{
    // Ignored before Prepara, and also while an option runs unless OciosoSempreNaAtivacao is set.
    // A visible search grid is left through Voltar; otherwise an idle screen, or any screen with
    // OciosoSempreNaAtivacao, is reset.
    if (!m_preparado)
        return;
    if (!OciosoSempreNaAtivacao && Opcao != TOpcao::Nenhuma)
        return;
    if (m_gradeDados && m_gradeDados->isVisible())
        Voltar();
    else if (!EmConsulta || OciosoSempreNaAtivacao) {
        EmConsulta = false;
        HabilitaCampos(false);
        LimpaCampos();
        EstadoInicial();
    }
}

void TCadastroPadrao::closeEvent(QCloseEvent* e)
{
    // The table is closed before the base form handles the close.
    m_tabela->Close();
    TFrmCadastroBasico::closeEvent(e);
}
