/*
 * Runs a dialog that completes the tax data of an entry note according to its document model.
 * There is one tab per model, each with an ICMS rate and with code fields paired to lists loaded
 * from SPED tables. FComplementaDados is the entry point: it resets every field, loads the saved
 * values for the model, shows only the matching tab and runs the dialog modally. BtOkClick checks
 * the rate and the codes the model needs and fills m_dados before accepting. All rate edits write
 * one shared m_aliquota.
 */
#include "purchases/dialogs/CompDadosNF.h"

#include "core/Excecoes.h"
#include "core/FuncoesTexto.h"
#include "core/Mensagens.h"
#include "core/db/Comando.h"
#include "core/ui/Componentes.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QVBoxLayout>

#include <optional>

// ---------------------------------------------------------------- dialog

TFCompDadosNF::TFCompDadosNF(QWidget* pai, TConexao* conexao)
    : TFrmBasico(pai), m_conexao(conexao)
{
    // The dialog is not deleted on close, so the caller can read m_dados after ExecutaModal
    // returns.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setObjectName(QStringLiteral("FCompDadosNF"));
    setWindowTitle(QStringLiteral("Complementa dados NFS"));
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    // For each code field this table holds the member it fills, its length, the SPED table behind
    // its list, the edit's object name and its blank-field warning. Energy and gas both use
    // SPEDENERGIACCONSUMO.
    const struct {
        TCampoCodigo TFCompDadosNF::*campo;
        int tamanho;
        const char *tabela, *nome;
        QString msgBranco;
    } campos[] = {
        {&TFCompDadosNF::ClasseEnergia, 2, "SPEDENERGIACCONSUMO", "edClasseEnergia",
         QStringLiteral("Classe de consumo de energia não pode ficar em branco.")},
        {&TFCompDadosNF::TipoLigacao, 1, "SPEDENERGIATPLIGACAO", "edTipoLigacao",
         QStringLiteral("Código do tipo de ligação não pode ficar em branco.")},
        {&TFCompDadosNF::GrupoTensao, 2, "SPEDENERGIAGTENSAO", "edGrupoTensao",
         QStringLiteral("Código do grupo de tensão não pode ficar em branco.")},
        {&TFCompDadosNF::Assinante21, 1, "SPEDCOMUNITPASSINANTE", "edAssinante21",
         QStringLiteral("Código do tipo de assinante não pode ficar em branco.")},
        {&TFCompDadosNF::Assinante22, 1, "SPEDCOMUNITPASSINANTE", "edAssinante22",
         QStringLiteral("Código do tipo de assinante não pode ficar em branco.")},
        {&TFCompDadosNF::ClasseGas, 2, "SPEDENERGIACCONSUMO", "edClasseGas",
         QStringLiteral("Classe de consumo de gás não pode ficar em branco.")},
        {&TFCompDadosNF::ClasseAgua, 2, "SPEDAGUACCONSUMO", "edClasseAgua",
         QStringLiteral("Classe de consumo de água não pode ficar em branco.")},
    };
    // The fields are created before any tab, because CriaAba reparents each field's edit and list
    // into its tab.
    for (const auto& c : campos) {
        CriaCampo(this->*c.campo, c.tamanho, QString::fromLatin1(c.tabela), c.msgBranco);
        (this->*c.campo).Edit->setObjectName(QString::fromLatin1(c.nome));
    }
    // Labels match fields by index; a missing label shows empty, because QStringList::value
    // returns an empty string.
    Tab06 = CriaAba(QStringLiteral("Modelo 06"), AliqIcms06, {&ClasseEnergia, &TipoLigacao, &GrupoTensao},
                    {QStringLiteral("Classe de consumo de energia"), QStringLiteral("Código do tipo de ligação"),
                     QStringLiteral("Código do grupo de tensão")});
    Tab21 = CriaAba(QStringLiteral("Modelo 21"), AliqIcms21, {&Assinante21},
                    {QStringLiteral("Código do tipo de assinante")});
    Tab22 = CriaAba(QStringLiteral("Modelo 22"), AliqIcms22, {&Assinante22},
                    {QStringLiteral("Código do tipo de assinante")});
    Tab28 = CriaAba(QStringLiteral("Modelo 28"), AliqIcms28, {&ClasseGas}, {QStringLiteral("Classe de consumo de gás")});
    Tab29 = CriaAba(QStringLiteral("Modelo 29"), AliqIcms29, {&ClasseAgua},
                    {QStringLiteral("Classe de consumo de água")});
    // The generic tab has no code fields, only its rate edit.
    TabGenerico = CriaAba(QStringLiteral("Modelo"), AliqIcmsGenerico, {}, {});
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    BtOk = FCriaBotaoLinha(this, botoes, "BtOk", QStringLiteral("&Ok"));
    BtOk->setToolTip(QStringLiteral("Confirma o cabeçalho da Nf"));
    BtCancelar = FCriaBotaoLinha(this, botoes, "BtCancelar", QStringLiteral("&Cancelar"));
    BtCancelar->setToolTip(QStringLiteral("Aborta operação corrente"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl);
    layout->addLayout(botoes);
    connect(BtOk, &QPushButton::clicked, this, &TFCompDadosNF::BtOkClick);
    // Cancelar rejects the dialog, so FComplementaDados returns false.
    connect(BtCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

// Each list item shows the description and carries the code as its data. That data is what
// FValidaCodigo searches and what picking an item copies into the edit.
void TFCompDadosNF::CriaCampo(TCampoCodigo& campo, int tamanho, const QString& tabela, const QString& msgBranco)
{
    campo.Edit = new QLineEdit(this);
    campo.Edit->setMaxLength(tamanho);
    campo.Lista = new QComboBox(this);
    campo.Lista->setObjectName(QStringLiteral("cb") + tabela);
    campo.Tamanho = tamanho;
    campo.MsgBranco = msgBranco;
    // Without a connection the list stays empty, so every typed code is reported as not
    // registered.
    if (m_conexao) {
        // The table name is fixed by the field, never typed.
        for (const auto& [codigo, descricao] : TCompDadosNFDAO(m_conexao).FCodigosSped(tabela))
            campo.Lista->addItem(descricao, codigo);
    }
    // Index -1 means nothing is selected, and FExigeCodigo treats that as blank.
    campo.Lista->setCurrentIndex(-1);
    QLineEdit* edit = campo.Edit;
    QComboBox* lista = campo.Lista;
    // Picking an item copies its code into the edit.
    connect(lista, qOverload<int>(&QComboBox::activated), this, [edit, lista](int i) {
        if (i >= 0)
            edit->setText(lista->itemData(i).toString());
    });
    // Clearing the edit clears the selection. Other typing leaves the list unchanged until
    // FValidaCodigo syncs it.
    connect(edit, &QLineEdit::textChanged, this, [lista](const QString& texto) {
        if (texto.trimmed().isEmpty())
            lista->setCurrentIndex(-1);
    });
    // m_campos stores the members' addresses, which stay valid as long as the dialog exists, and
    // TrataTecla and FComplementaDados loop over it.
    m_campos.append(&campo);
}

// aliquota is a reference to the member pointer, so the new edit is stored straight into the tab's
// field.
QWidget* TFCompDadosNF::CriaAba(const QString& titulo, TEditNumerico*& aliquota, const QVector<TCampoCodigo*>& campos,
                                const QStringList& rotulos)
{
    // The tab is created without a parent; addTab later makes it a child of PageControl.
    auto* aba = new QWidget;
    auto* grade = new QGridLayout(aba);
    for (int i = 0; i < campos.size(); ++i) {
        grade->addWidget(new QLabel(rotulos.value(i), aba), i, 0);
        campos[i]->Edit->setParent(aba);
        campos[i]->Lista->setParent(aba);
        grade->addWidget(campos[i]->Edit, i, 1);
        grade->addWidget(campos[i]->Lista, i, 2);
    }
    aliquota = new TEditNumerico(aba, 2);
    // The suffix is the model from the title. For example, "Modelo 06".mid(7) gives "06", so the
    // name is edAliqIcms06; "Modelo" is shorter than 7 characters, so the generic tab's edit is
    // just edAliqIcms.
    aliquota->setObjectName(QStringLiteral("edAliqIcms") + titulo.mid(7));
    grade->addWidget(new QLabel(QStringLiteral("Alíquota do ICMS"), aba), int(campos.size()), 0);
    grade->addWidget(aliquota, int(campos.size()), 1);
    // Every rate edit writes the same m_aliquota, so the value checked at Ok is the text most
    // recently changed in any of the rate edits.
    connect(aliquota, &QLineEdit::textChanged, this, [this, aliquota] { m_aliquota = aliquota->Valor(); });
    m_aliquotas.append(aliquota);
    PageControl->addTab(aba, titulo);
    return aba;
}

// An empty edit passes here; FExigeCodigo is what rejects it. Otherwise the text is passed through
// ZeroEsquerda with the field's length, and it is accepted only if a list item carries that code.
bool TFCompDadosNF::FValidaCodigo(TCampoCodigo& campo)
{
    const QString texto = campo.Edit->text().trimmed();
    if (texto.isEmpty())
        return true;
    const QString codigo = ZeroEsquerda(texto, campo.Tamanho);
    campo.Edit->setText(codigo);
    const int i = campo.Lista->findData(codigo);
    // An unknown code is wiped from both the edit and the list, and focus returns to the edit.
    if (i < 0) {
        MsgAviso(QStringLiteral("Código não cadastrado."));
        campo.Edit->clear();
        campo.Lista->setCurrentIndex(-1);
        campo.Edit->setFocus();
        return false;
    }
    campo.Lista->setCurrentIndex(i);
    return true;
}

// The code is written to the out parameter only on success. A failure leaves a warning and puts
// focus on the field.
bool TFCompDadosNF::FExigeCodigo(TCampoCodigo& campo, QString& codigo)
{
    if (!FValidaCodigo(campo))
        return false;
    // After a successful FValidaCodigo, a non-empty edit always has a selection, so this branch
    // catches the blank case and shows the field's own message.
    if (campo.Edit->text().trimmed().isEmpty() || campo.Lista->currentIndex() < 0) {
        MsgAviso(campo.MsgBranco);
        campo.Edit->setFocus();
        return false;
    }
    codigo = campo.Edit->text().trimmed();
    return true;
}

// Accepts 0 to 100 inclusive; outside that range it warns and focuses the edit.
bool TFCompDadosNF::FValidaAliquota(TEditNumerico* campo)
{
    const double v = campo->Valor();
    if (v < 0 || v > 100) {
        MsgAviso(v < 0 ? QStringLiteral("Alíquota do icms não pode ser menor que 0.")
                       : QStringLiteral("Alíquota do icms deve ser menor ou igual a 100."));
        campo->setFocus();
        return false;
    }
    return true;
}

bool TFCompDadosNF::TrataTecla(QKeyEvent* evento)
{
    const int tecla = evento->key();
    // Ctrl+Enter skips these checks and goes straight to TFrmBasico.
    if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && !(evento->modifiers() & Qt::ControlModifier)) {
        QWidget* foco = ControleDaTecla();
        for (TCampoCodigo* c : m_campos)
            if (foco == c->Edit) {
                // An invalid code consumes the key, so focus stays on the cleared edit.
                if (!FValidaCodigo(*c))
                    return true;
                if (c->Edit->text().trimmed().isEmpty()) {
                    // Nothing typed: the list is offered.
                    c->Lista->setFocus();
                    c->Lista->showPopup();
                    return true;
                }
            }
        // A valid code falls through to here and then to the base handling; only an out-of-range
        // rate consumes the key.
        for (TEditNumerico* a : m_aliquotas)
            if (foco == a && !FValidaAliquota(a))
                return true;
    }
    return TFrmBasico::TrataTecla(evento);
}

// Checks run in this order: the shared rate, then the codes the model needs, stopping at the first
// failure. The rate is already stored in m_dados when a code fails, but the dialog stays open.
// Models other than 06, 21, 22, 28 and 29 store only the rate.
void TFCompDadosNF::BtOkClick()
{
    if (m_aliquota < 0) {
        MsgAviso(QStringLiteral("Alíquota do icms não pode ser menor que 0."));
        return;
    }
    if (m_aliquota > 100) {
        MsgAviso(QStringLiteral("Alíquota do icms deve ser menor que 100."));
        return;
    }
    m_dados.SetAliqIcms(m_aliquota);
    QString a, b, c;
    if (m_modelo == QLatin1String("06")) {
        if (!FExigeCodigo(ClasseEnergia, a) || !FExigeCodigo(TipoLigacao, b) || !FExigeCodigo(GrupoTensao, c))
            return;
        m_dados.SetClasseConsumo(a);
        m_dados.SetTipoLigacao(b);
        m_dados.SetGrupoTensao(c);
    } else if (m_modelo == QLatin1String("21") || m_modelo == QLatin1String("22")) {
        // Models 21 and 22 each use their own tab's field but write the same subscriber-type
        // value.
        if (!FExigeCodigo(m_modelo == QLatin1String("21") ? Assinante21 : Assinante22, a))
            return;
        m_dados.SetTipoAssinante(a);
    } else if (m_modelo == QLatin1String("28") || m_modelo == QLatin1String("29")) {
        // Gas and water both store into ClasseConsumo, as energy does for model 06.
        if (!FExigeCodigo(m_modelo == QLatin1String("28") ? ClasseGas : ClasseAgua, a))
            return;
        m_dados.SetClasseConsumo(a);
    }
    accept();
}

// A code that is not in the list still shows in the edit, but with no selection.
void TFCompDadosNF::PPreencheCodigo(TCampoCodigo& campo, const QString& codigo)
{
    campo.Edit->setText(codigo);
    campo.Lista->setCurrentIndex(codigo.isEmpty() ? -1 : campo.Lista->findData(codigo));
}

// Returns true only when the dialog is accepted, or when the model has no tab; in that second case
// it returns without showing the dialog, and m_dados holds only the note key and product flag.
bool TFCompDadosNF::FComplementaDados(const QString& modelo, const TChaveNotaEntrada& chave, bool produtos)
{
    m_aliquota = 0;
    m_modelo = modelo.trimmed().toUpper();
    m_dados = TCompDadosNF();
    m_dados.SetCodEmpresa(chave.CodEmpresa);
    m_dados.SetCodFornec(chave.CodFornec);
    m_dados.SetNumeroNf(chave.NumeroNf);
    m_dados.SetProdMat(produtos ? QStringLiteral("P") : QStringLiteral("M"));
    for (TCampoCodigo* c : m_campos)
        PPreencheCodigo(*c, QString());
    for (TEditNumerico* a : m_aliquotas)
        a->clear();
    m_aliquota = 0;
    // The loader gets a copy that already holds the key data. Only a successful load changes the
    // fields and rates.
    TCompDadosNF gravado = m_dados;
    if (m_conexao && TCompDadosNFDAO(m_conexao).FCarregaDoModelo(gravado, chave, produtos, m_modelo)) {
        // The saved record has one ClasseConsumo and one TipoAssinante, so the same value goes to
        // every tab that uses it, and every rate edit gets the saved rate.
        for (TCampoCodigo* c : {&ClasseEnergia, &ClasseGas, &ClasseAgua})
            PPreencheCodigo(*c, gravado.ClasseConsumo());
        PPreencheCodigo(TipoLigacao, gravado.TipoLigacao());
        PPreencheCodigo(GrupoTensao, gravado.GrupoTensao());
        PPreencheCodigo(Assinante21, gravado.TipoAssinante());
        PPreencheCodigo(Assinante22, gravado.TipoAssinante());
        for (TEditNumerico* a : m_aliquotas)
            a->SetValor(gravado.AliqIcms());
        m_aliquota = gravado.AliqIcms();
    }
    // The page is an index into both arrays below, which are aligned by position. It must be below
    // 6, the number of tabs.
    const int pagina = FPaginaCompDadosNF(m_modelo);
    if (pagina < 0)
        return true;
    QWidget* const abas[] = {Tab06, Tab21, Tab22, Tab28, Tab29, TabGenerico};
    QWidget* const primeiros[] = {ClasseEnergia.Edit, Assinante21.Edit, Assinante22.Edit,
                                  ClasseGas.Edit,     ClasseAgua.Edit,  AliqIcmsGenerico};
    QWidget* const aba = abas[pagina];
    // Any model without its own tab uses the generic one, whose title shows the model.
    if (aba == TabGenerico)
        PageControl->setTabText(PageControl->indexOf(TabGenerico), QStringLiteral("Modelo ") + m_modelo);
    // Only the chosen tab stays visible, so BtOkClick's checks match what the user can see.
    for (int i = 0; i < PageControl->count(); ++i)
        PageControl->setTabVisible(i, PageControl->widget(i) == aba);
    PageControl->setCurrentWidget(aba);
    primeiros[pagina]->setFocus();
    return ExecutaModal() == QDialog::Accepted;
}
