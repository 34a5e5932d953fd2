/*
 * Holds a dialog that edits how one field of a label prints, and a dialog that finds a label by
 * name. Prepara must be called before TFConfigCampoEtiqueta is shown: it keeps the connection,
 * label code and field, loads any stored row through TGravacaoEtiqueta, and records in m_existe
 * whether a row was found, which Grava passes to GravaCampo. FConfereCodificacao checks the twelve
 * coding edits into m_codificacao, both from "Confirma Codigo" and from Ok while the coding box is
 * shown. TFPesquisaEtiquetaProduto lists the labels matching the typed name, and on confirm it
 * keeps the chosen code in m_escolhido and accepts.
 */
#include "printing/labels/ConfigCampoEtiqueta.h"
#include "printing/labels/ComponentesEtiqueta.h"
#include "printing/labels/DefinicaoEtiqueta.h"

#include "core/Mensagens.h"
#include "core/db/Query.h"
#include "core/db/Transacao.h"
#include "core/db/DataSetModel.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/Componentes.h"
#include "core/ui/DeclaraPagina.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QHeaderView>
#include <QTableWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

using etiquetas::Botao;

namespace {

// The column, its caption and alignment; after the font size, its format.
const TItemPagina kCampoEtiqueta[] = {
    {TDefCampo("Campo", "EdCampo").SoLeitura(), {0, 0}},
    {TDefCampo("Rótulo", "EdRotulo").Tamanho(20), {1, 0}},
    {TDefCombo("Alinhamento", "CbAlinhamento", {"À Esquerda", "À Direita", "Centralizado"}, {}).Padrao("À Esquerda"),
     {2, 0}},
};

// The format rows start at row 4 because the constructor puts the font-size spin box on row 3,
// between the two tables. The CEP example spans three columns and starts hidden until Prepara
// shows it.
const TItemPagina kFormatoCampoEtiqueta[] = {
    {TDefCampo("Máscara para Valores", "EdMascara").Tamanho(20), {4, 0}},
    {TDefCampo("Espaçamento Superior", "EdEspSuperior").Numerico(2), {5, 0}},
    {TDefRotulo("LbExemploCep", "Exemplo de mascara para CEP ##.###-###").Oculto(), {6, 0, 1, 3}},
    {TDefCaixa("Negrito", "CkNegrito"), {7, 0}},
    {TDefCaixa("Itálico", "CkItalico"), {7, 1}},
    {TDefCaixa("Não Quebra Linha", "CkNaoQuebraLinha"), {7, 2}},
};

// Below the digits' codes.
const TItemPagina kBotoesCodificacao[] = {
    {TDefBotao("Confirma Codigo", "BtConfirmaCodigo"), {6, 0, 1, 2}},
    {TDefBotao("Limpar", "BtLimpar"), {6, 2, 1, 2}},
};

// The constructor stretches column 0 of this grid, which pushes Ok and Cancelar to the right.
const TItemPagina kBotoesCampoEtiqueta[] = {
    {TDefBotao("&Ok", "BtOk"), {0, 1}},
    {TDefBotao("&Cancelar", "BtCancelar"), {0, 2}},
};

} // namespace

TFConfigCampoEtiqueta::TFConfigCampoEtiqueta(QWidget* pai) : TFrmBasico(pai)
{
    setObjectName(QStringLiteral("FConfigCampoEtiqueta"));
    auto* v = new QVBoxLayout(this);
    auto* campos = new QGridLayout;
    v->addLayout(campos);
    TDeclaraPagina p(campos);
    ATRIBUI_DECLARADOS(p.Declara(kCampoEtiqueta), EdCampo, EdRotulo, CbAlinhamento);
    EdTamanhoFonte = new QSpinBox(this);
    EdTamanhoFonte->setObjectName(QStringLiteral("EdTamanhoFonte"));
    // A field with no stored row keeps size 10; stored sizes outside 3 to 100 are clamped by the
    // spin box.
    EdTamanhoFonte->setRange(3, 100);
    EdTamanhoFonte->setValue(10);
    p.Em(EdTamanhoFonte, QStringLiteral("Tamanho da Fonte"), {3, 0});
    ATRIBUI_DECLARADOS(p.Declara(kFormatoCampoEtiqueta), EdMascara, EdEspSuperior, LbExemploCep, CkNegrito, CkItalico,
                      CkNaoQuebraLinha);

    GbCodificacao = new QGroupBox(QStringLiteral("Codificação"), this);
    GbCodificacao->setObjectName(QStringLiteral("GbCodificacao"));
    auto* g = new QGridLayout(GbCodificacao);
    // Twelve one-character edits: indices 0 to 9 code the digits, 10 the comma and 11 the minus
    // sign. Each column pair holds six of them; for example, i = 7 goes to grid row 1, with its
    // label in column 2 and its edit in column 3.
    for (int i = 0; i < 12; ++i) {
        auto* e = new QLineEdit(GbCodificacao);
        e->setObjectName(QStringLiteral("EdCod%1").arg(i));
        e->setMaxLength(1);
        TDeclaraPagina::ForcaMaiusculas(e);
        const QString rotulo = i < 10 ? QString::number(i)
                               : i == 10 ? QStringLiteral("Virgula(,)......")
                                         : QStringLiteral("Negativo(-)..");
        g->addWidget(new QLabel(rotulo, GbCodificacao), i % 6, (i / 6) * 2);
        g->addWidget(e, i % 6, (i / 6) * 2 + 1);
        m_codigos << e;
    }
    QPushButton *btConfirma = nullptr, *btLimpar = nullptr, *btOk = nullptr, *btCancelar = nullptr;
    // The two buttons sit on grid row 6, under the six rows of codes.
    AtribuiDeclarados(TDeclaraPagina(g).Declara(kBotoesCodificacao), {"BtConfirmaCodigo", "BtLimpar"}, btConfirma, btLimpar);
    v->addWidget(GbCodificacao);
    auto* botoes = new QGridLayout;
    v->addLayout(botoes);
    botoes->setColumnStretch(0, 1);
    AtribuiDeclarados(TDeclaraPagina(botoes).Declara(kBotoesCampoEtiqueta), {"BtOk", "BtCancelar"}, btOk, btCancelar);

    connect(btConfirma, &QPushButton::clicked, this, [this, btOk] {
        // The message shows only when the check changed the stored coding, so confirming the same
        // coding again just moves focus to Ok.
        const QString antes = m_codificacao;
        if (FValidaCodificacao()) {
            if (m_codificacao != antes)
                MsgInformacao(QStringLiteral("Codificação confirmada."));
            btOk->setFocus();
        }
    });
    connect(btLimpar, &QPushButton::clicked, this, [this] {
        for (auto* e : m_codigos)
            e->clear();
        m_codigos.at(1)->setFocus();
    });
    connect(btOk, &QPushButton::clicked, this, [this] {
        // The coding is checked only while its box is visible; when the box is hidden, Grava saves
        // m_codificacao as Prepara loaded it.
        if (GbCodificacao->isVisible() && !FValidaCodificacao())
            return;
        Grava();
    });
    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void TFConfigCampoEtiqueta::Prepara(TConexao* conexao, const QString& codEtiqueta, const QString& campo,
                                    bool mostraCodificacao, bool mostraExemploCep)
{
    m_conexao = conexao;
    m_codigo = codEtiqueta;
    m_campo = campo;
    setWindowTitle(QStringLiteral("Configurações do Campo ") + campo);
    EdCampo->setText(campo);
    GbCodificacao->setVisible(mostraCodificacao);
    LbExemploCep->setVisible(mostraExemploCep);
    TSQLQuery q;
    TGravacaoEtiqueta(conexao).AbreCampo(q, codEtiqueta, campo);
    // Without a stored row the controls keep the values they already hold, and m_existe stays
    // false for Grava.
    m_existe = !q.IsEmpty();
    if (!m_existe)
        return;
    auto s = [&](const char* n) { return q.FieldByName(QString::fromLatin1(n)).AsString(); };
    EdRotulo->setText(s("ROTULO").trimmed());
    EdMascara->setText(s("MASCARA").trimmed());
    EdTamanhoFonte->setValue(q.FieldByName(QStringLiteral("TAMANHOFONTE")).AsInteger());
    EdEspSuperior->SetValor(q.FieldByName(QStringLiteral("ESPSUPERIOR")).AsFloat());
    m_codificacao = s("CODIFICACAO").trimmed();
    // A stored coding fills the edits only when it is exactly twelve characters, one per edit;
    // otherwise the edits stay as they are while m_codificacao still keeps the stored text.
    if (m_codificacao.size() == 12)
        for (int i = 0; i < 12; ++i)
            m_codigos[i]->setText(m_codificacao.at(i));
    const QString al = s("ALINHAMENTO").trimmed().toUpper();
    // "C" selects Centralizado (2), "D" selects À Direita (1), and anything else, empty included,
    // selects À Esquerda (0). This order matches the `alinhamento` array in Grava.
    CbAlinhamento->setCurrentIndex(al == QLatin1String("C") ? 2 : al == QLatin1String("D") ? 1 : 0);
    CkNegrito->setChecked(s("NEGRITO").trimmed() == QLatin1String("S"));
    CkItalico->setChecked(s("ITALICO").trimmed() == QLatin1String("S"));
    CkNaoQuebraLinha->setChecked(s("NAOQUEBRALINHA").trimmed() == QLatin1String("S"));
}

bool TFConfigCampoEtiqueta::FValidaCodificacao()
{
    QStringList caracteres;
    for (const QLineEdit* e : std::as_const(m_codigos))
        caracteres << e->text();
    const TCodificacaoEtiqueta r = FConfereCodificacao(caracteres);
    // m_codificacao takes the result even when the check fails.
    m_codificacao = r.Codificacao;
    if (!r.Ok) {
        MsgAviso(r.Erro);
        // r.Foco indexes m_codigos, so it must lie from 0 to 11.
        m_codigos.at(r.Foco)->setFocus();
    }
    return r.Ok;
}

void TFConfigCampoEtiqueta::Grava()
{
    const QString alinhamento[] = {QStringLiteral("E"), QStringLiteral("D"), QStringLiteral("C")};
    try {
        auto flag = [](const QCheckBox* c) { return c->isChecked() ? QStringLiteral("S") : QStringLiteral("N"); };
        TConfigCampoEtiqueta c;
        c.Mascara = EdMascara->text();
        // With no current item the combo returns -1, which std::max turns into 0, so the field is
        // saved as "E".
        c.Alinhamento = alinhamento[std::max(0, CbAlinhamento->currentIndex())];
        c.TamanhoFonte = EdTamanhoFonte->value();
        c.Rotulo = EdRotulo->text();
        c.EspSuperior = EdEspSuperior->Valor();
        c.NaoQuebraLinha = flag(CkNaoQuebraLinha);
        // Only a twelve-character coding is saved; anything else is saved as an empty string.
        c.Codificacao = m_codificacao.size() == 12 ? m_codificacao : QString();
        c.Negrito = flag(CkNegrito);
        c.Italico = flag(CkItalico);
        TGravacaoEtiqueta(m_conexao).GravaCampo(m_codigo, m_campo, c, m_existe);
    } catch (const std::exception& e) {
        MsgErro(QStringLiteral("Ocorreu um erro durante a gravação das configurações do campo:\n") +
                QString::fromUtf8(e.what()));
        return;
    }
    accept();
}

TFPesquisaEtiquetaProduto::TFPesquisaEtiquetaProduto(QWidget* pai) : TFrmBasico(pai)
{
    setObjectName(QStringLiteral("FPesquisaEtiquetaProduto"));
    setWindowTitle(QStringLiteral("Pesquisa de Etiquetas"));
    auto* v = new QVBoxLayout(this);
    auto* h = new QHBoxLayout;
    EdNome = new QLineEdit(this);
    EdNome->setObjectName(QStringLiteral("EdNome"));
    // textEdited fires only for the user's typing, so the setText here does not call the slot
    // again.
    connect(EdNome, &QLineEdit::textEdited, EdNome, [this](const QString& t) {
        if (t != t.toUpper())
            EdNome->setText(t.toUpper());
    });
    auto* btPesq = Botao(this, "BtPesquisa", QStringLiteral("Pesquisar"));
    h->addWidget(EdNome);
    h->addWidget(btPesq);
    v->addLayout(h);
    Grade = new QTableWidget(0, 2, this);
    Grade->setObjectName(QStringLiteral("Grade"));
    Grade->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Nome")});
    Grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grade->setSelectionMode(QAbstractItemView::SingleSelection);
    Grade->verticalHeader()->hide();
    Grade->horizontalHeader()->setStretchLastSection(true);
    v->addWidget(Grade);
    auto* b = new QHBoxLayout;
    auto* btConfirmar = Botao(this, "BtConfirmar", QStringLiteral("&Confirmar"));
    auto* btLimpar = Botao(this, "BtLimpar", QStringLiteral("&Limpar"));
    auto* btSair = Botao(this, "BtSair", QStringLiteral("&Sair"));
    b->addWidget(btConfirmar);
    b->addWidget(btLimpar);
    b->addWidget(btSair);
    v->addLayout(b);
    connect(btPesq, &QPushButton::clicked, this, &TFPesquisaEtiquetaProduto::Pesquisa);
    connect(btConfirmar, &QPushButton::clicked, this, &TFPesquisaEtiquetaProduto::Confirma);
    connect(Grade, &QTableWidget::cellDoubleClicked, this, &TFPesquisaEtiquetaProduto::Confirma);
    connect(btLimpar, &QPushButton::clicked, this, [this] {
        EdNome->clear();
        Grade->setRowCount(0);
        m_aberta = false;
        EdNome->setFocus();
    });
    connect(btSair, &QPushButton::clicked, this, &QDialog::reject);
}

void TFPesquisaEtiquetaProduto::Prepara(TConexao* conexao, const QString& tabela)
{
    m_conexao = conexao;
    m_tabela = tabela;
}

void TFPesquisaEtiquetaProduto::Pesquisa()
{
    TSQLQuery q;
    // Each search clears the grid and then fills it with the trimmed CODETIQ and the NOME of each
    // row the query returns.
    TGravacaoEtiqueta(m_conexao).AbreLista(q, m_tabela, EdNome->text());
    Grade->setRowCount(0);
    for (q.First(); !q.Eof(); q.Next()) {
        const int l = Grade->rowCount();
        Grade->insertRow(l);
        Grade->setItem(l, 0, new QTableWidgetItem(q.FieldByName(QStringLiteral("CODETIQ")).AsString().trimmed()));
        Grade->setItem(l, 1, new QTableWidgetItem(q.FieldByName(QStringLiteral("NOME")).AsString()));
    }
    // The grid counts as searched even with no rows; Confirma still needs a current row.
    m_aberta = true;
    if (Grade->rowCount() > 0)
        Grade->setCurrentCell(0, 0);
}

void TFPesquisaEtiquetaProduto::Confirma()
{
    const int l = Grade->currentRow();
    // A double-click also lands here. Before any search, after Limpar, or with no row selected,
    // nothing is chosen and the dialog stays open.
    if (!m_aberta || l < 0 || !Grade->item(l, 0))
        return;
    m_escolhido = Grade->item(l, 0)->text();
    accept();
}
