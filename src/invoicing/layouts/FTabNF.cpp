#include "invoicing/layouts/FTabNF.h"

#include "core/Catalogo.h"
#include "core/GravadorRegistro.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString kGeraNotaUnica = QStringLiteral("Gera Nota Unica");
const QString kSubtotal = QStringLiteral("SubTotalizar ICMS");

QSpinBox* Numero(QWidget* pai, const QString& nome, int minimo = 0)
{
    auto* s = new QSpinBox(pai);
    s->setObjectName(nome);
    s->setRange(minimo, 9999);
    return s;
}

QCheckBox* Marca(QWidget* pai, const QString& nome, const QString& legenda)
{
    auto* c = new QCheckBox(legenda, pai);
    c->setObjectName(nome);
    return c;
}

QPushButton* Botao(QWidget* pai, const QString& nome, const QString& legenda)
{
    auto* b = new QPushButton(legenda, pai);
    b->setObjectName(nome);
    b->setAutoDefault(false);
    return b;
}

} // namespace

TFTabNF::TFTabNF(QWidget* pai) : TFrmChildBasico(pai)
{
    setObjectName(QStringLiteral("FTabNF"));
    setWindowTitle(QStringLiteral("Tabulação de Nota Fiscal"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto* layout = new QVBoxLayout(this);
    m_paginas = new QTabWidget(this);
    m_paginas->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(m_paginas);
    m_tabCampos = new QWidget(m_paginas);
    m_tabCampos->setObjectName(QStringLiteral("TabCampos"));
    m_tabTab = new QWidget(m_paginas);
    m_tabTab->setObjectName(QStringLiteral("TabTab"));
    m_paginas->addTab(m_tabCampos, QStringLiteral("Campos"));
    m_paginas->addTab(m_tabTab, QStringLiteral("Tabulação"));
    MontaCampos(m_tabCampos);
    MontaTabulacao(m_tabTab);
    connect(m_paginas, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });

    QApplication::setOverrideCursor(Qt::WaitCursor);
    CarregaLayout();
    QApplication::restoreOverrideCursor();
}

TConexao* TFTabNF::Conexao() const { return ConexaoPrincipal(); }

void TFTabNF::MontaCampos(QWidget* pagina)
{
    auto* g = new QGridLayout(pagina);
    m_mostraNota = new QListWidget(pagina);
    m_mostraNota->setObjectName(QStringLiteral("MostraNota"));
    m_mostraNomes = new QListWidget(pagina);
    m_mostraNomes->setObjectName(QStringLiteral("MostraNomes"));
    g->addWidget(new QLabel(QStringLiteral("Campos que serão Impressos na Ordem Correta"), pagina), 0, 0);
    g->addWidget(new QLabel(QStringLiteral("Campos que não serão Impressos"), pagina), 0, 2);
    g->addWidget(m_mostraNota, 1, 0, 6, 1);
    g->addWidget(m_mostraNomes, 1, 2, 6, 1);
    auto* esq = Botao(pagina, QStringLiteral("BtEsq"), QStringLiteral("<"));
    auto* dir = Botao(pagina, QStringLiteral("BtDir"), QStringLiteral(">"));
    auto* todos = Botao(pagina, QStringLiteral("BtIncluiTodos"), QStringLiteral("<<"));
    todos->setToolTip(QStringLiteral("Inclui Todos"));
    auto* nenhum = Botao(pagina, QStringLiteral("BtExcluiTodos"), QStringLiteral(">>"));
    nenhum->setToolTip(QStringLiteral("Exclui Todos"));
    auto* sobe = Botao(pagina, QStringLiteral("SpinButton1Up"), QStringLiteral("▲"));
    auto* desce = Botao(pagina, QStringLiteral("SpinButton1Down"), QStringLiteral("▼"));
    g->addWidget(esq, 1, 1);
    g->addWidget(dir, 2, 1);
    g->addWidget(todos, 3, 1);
    g->addWidget(nenhum, 4, 1);
    g->addWidget(sobe, 5, 1);
    g->addWidget(desce, 6, 1);
    auto* gera = Botao(pagina, QStringLiteral("BtGerarTab"), QStringLiteral("Gera Tabulação"));
    g->addWidget(gera, 7, 0);
    connect(esq, &QPushButton::clicked, this, [this] { BtEsqClick(); });
    connect(m_mostraNomes, &QListWidget::itemDoubleClicked, this, [this] { BtEsqClick(); });
    connect(dir, &QPushButton::clicked, this, [this] { BtDirClick(); });
    connect(m_mostraNota, &QListWidget::itemDoubleClicked, this, [this] { BtDirClick(); });
    connect(todos, &QPushButton::clicked, this, [this] { BtIncluiTodosClick(); });
    connect(nenhum, &QPushButton::clicked, this, [this] { BtExcluiTodosClick(); });
    connect(sobe, &QPushButton::clicked, this, [this] { MoveSelecionado(-1); });
    connect(desce, &QPushButton::clicked, this, [this] { MoveSelecionado(1); });
    connect(gera, &QPushButton::clicked, this, [this] { BtGerarTabClick(); });
}

void TFTabNF::MontaTabulacao(QWidget* pagina)
{
    auto* v = new QVBoxLayout(pagina);
    m_aviso = new QLabel(QStringLiteral("ATENÇÃO\nVocê não selecionou os campos a serem impressos na Nota Fiscal. "
                                        "Selecione-os na página CAMPOS e depois aperte o botão GERAR TABULAÇÃO"),
                         pagina);
    m_aviso->setObjectName(QStringLiteral("Aviso"));
    m_aviso->setWordWrap(true);
    v->addWidget(m_aviso);
    m_conteudoTab = new QWidget(pagina);
    v->addWidget(m_conteudoTab);
    auto* c = new QVBoxLayout(m_conteudoTab);

    m_pagCampos = new QTabWidget(m_conteudoTab);
    m_pagCampos->setObjectName(QStringLiteral("PagCampos"));
    c->addWidget(m_pagCampos);
    for (int p = 0; p < kSlots / 30; ++p) {
        auto* folha = new QWidget(m_pagCampos);
        auto* g = new QGridLayout(folha);
        for (int k = 0; k < 30; ++k) {
            const int n = p * 30 + k + 1;
            TSlot s;
            s.Label = new QLabel(folha);
            s.Label->setObjectName(QStringLiteral("Label%1").arg(n));
            s.Linha = Numero(folha, QStringLiteral("Linha%1").arg(n));
            s.Coluna = Numero(folha, QStringLiteral("Coluna%1").arg(n));
            s.Tamanho = Numero(folha, QStringLiteral("Tamanho%1").arg(n), -9999);
            s.Decimais = Numero(folha, QStringLiteral("Decimais%1").arg(n));
            const int linha = k % 15, coluna = (k / 15) * 5;
            g->addWidget(s.Label, linha, coluna);
            g->addWidget(s.Linha, linha, coluna + 1);
            g->addWidget(s.Coluna, linha, coluna + 2);
            g->addWidget(s.Tamanho, linha, coluna + 3);
            g->addWidget(s.Decimais, linha, coluna + 4);
            m_slots << s;
        }
        m_pagCampos->addTab(folha, QStringLiteral("Página %1").arg(p + 1));
    }

    auto* ajustes = new QGridLayout;
    c->addLayout(ajustes);
    const auto rotulado = [&](int l, int col, const QString& legenda, QWidget* w) {
        ajustes->addWidget(new QLabel(legenda, m_conteudoTab), l, col);
        ajustes->addWidget(w, l, col + 1);
    };
    m_qtdItens = Numero(m_conteudoTab, QStringLiteral("QtdItens"));
    m_linhasEntreNF = Numero(m_conteudoTab, QStringLiteral("LinhasEntreNF"));
    m_qtdLinhasAdic = Numero(m_conteudoTab, QStringLiteral("QtdLinhasAdic"));
    m_qtdColunasAdic = Numero(m_conteudoTab, QStringLiteral("QtdColunasAdic"));
    m_linhasPesoAdic = Numero(m_conteudoTab, QStringLiteral("LinhasPesoAdic"));
    rotulado(0, 0, QStringLiteral("Qtd. De Itens"), m_qtdItens);
    rotulado(0, 2, QStringLiteral("Linhas Entre NF"), m_linhasEntreNF);
    rotulado(1, 0, QStringLiteral("Qtd. Linhas Adic."), m_qtdLinhasAdic);
    rotulado(1, 2, QStringLiteral("Qtd. Colunas Adic."), m_qtdColunasAdic);
    rotulado(2, 0, QStringLiteral("Linha Peso/Adic."), m_linhasPesoAdic);
    m_formCont = Marca(m_conteudoTab, QStringLiteral("CheckFormCont"), QStringLiteral("Formulário Contínuo"));
    m_desconto = Marca(m_conteudoTab, QStringLiteral("CheckDesconto"), QStringLiteral("Valor Unitário sem desconto"));
    m_totItemDesconto =
        Marca(m_conteudoTab, QStringLiteral("CheckTotItemDesconto"), QStringLiteral("Total Item sem Desconto"));
    m_agrupGrade = Marca(m_conteudoTab, QStringLiteral("ckAgrupGrade"), QStringLiteral("Agrupar Grades na NF Normal"));
    m_subtotalIcms =
        Marca(m_conteudoTab, QStringLiteral("CbSubtotalICMS"), QStringLiteral("Subtotalizar itens por aliq. icms"));
    m_colunaSubTotal = Numero(m_conteudoTab, QStringLiteral("ColunaSubTotal"));
    m_colunaSubTotal->setToolTip(QStringLiteral("Coluna para o texto \"Sub Total\""));
    m_colunaSubTotal->setEnabled(false);
    m_notaUnica = Marca(m_conteudoTab, QStringLiteral("ckNotaUnica"), QStringLiteral("Nota Única p/Todos os Campos"));
    m_codigo = Marca(m_conteudoTab, QStringLiteral("CkCodigo"), QStringLiteral("Codigo"));
    m_alfa = Marca(m_conteudoTab, QStringLiteral("CkAlfa"), QStringLiteral("Alfabética"));
    ajustes->addWidget(m_formCont, 2, 2);
    ajustes->addWidget(m_desconto, 3, 0);
    ajustes->addWidget(m_totItemDesconto, 3, 2);
    ajustes->addWidget(m_agrupGrade, 4, 0);
    ajustes->addWidget(m_subtotalIcms, 4, 2);
    ajustes->addWidget(m_colunaSubTotal, 4, 3);
    ajustes->addWidget(m_notaUnica, 5, 0);
    ajustes->addWidget(new QLabel(QStringLiteral("Ordem de Impressão do Pedido"), m_conteudoTab), 6, 0);
    ajustes->addWidget(m_codigo, 6, 1);
    ajustes->addWidget(m_alfa, 6, 2);
    connect(m_subtotalIcms, &QCheckBox::toggled, this, [this](bool marcado) {
        m_colunaSubTotal->setEnabled(marcado);
        if (!marcado)
            m_colunaSubTotal->setValue(0);
    });
    // Ticking one order unticks the other.
    connect(m_codigo, &QCheckBox::toggled, this, [this](bool marcado) {
        if (marcado)
            m_alfa->setChecked(false);
    });
    connect(m_alfa, &QCheckBox::toggled, this, [this](bool marcado) {
        if (marcado)
            m_codigo->setChecked(false);
    });

    auto* botoes = new QHBoxLayout;
    c->addLayout(botoes);
    m_btTabServicos = Botao(m_conteudoTab, QStringLiteral("btTabServicos"), QStringLiteral("&Tabulação de Serviços"));
    m_btTabServicos->hide();
    // Shown with the field "Serviços"; the services layout has no editor yet.
    m_btTabServicos->setEnabled(false);
    auto* aceita = Botao(m_conteudoTab, QStringLiteral("BtAceita"), QStringLiteral("&Aceita Modificações"));
    botoes->addWidget(m_btTabServicos);
    botoes->addStretch();
    botoes->addWidget(aceita);
    connect(aceita, &QPushButton::clicked, this, [this] { BtAceitaClick(); });
}

void TFTabNF::CarregaLayout()
{
    m_arquivo = std::make_unique<TArquivoTabulacaoNF>(Conexao());
    // A branch that issues electronic documents prints one NF for all fields.
    const bool eletronica = FTipoAmbienteNFe(Conexao()) || FTipoAmbienteNFSe(Conexao());
    if (eletronica)
        m_arquivo->PGravaCampoFixo(kGeraNotaUnica, true, 0, 0);
    m_arquivo->ChecaCamposFixos();
    m_paginas->setCurrentWidget(m_tabCampos);
    QStringList impressos, disponiveis;
    m_arquivo->CarregaListas(impressos, disponiveis);
    m_mostraNota->addItems(impressos.mid(0, kSlots));
    m_mostraNomes->addItems(disponiveis);
    m_notaUnica->setChecked(m_arquivo->FLeCampoBooleanoFixo(kGeraNotaUnica));
    m_notaUnica->setEnabled(!eletronica);
    m_agrupGrade->setVisible(
        FPrimeiroTexto(Conexao(), QStringLiteral("select first 1 CONTROLEGRADE from PARAFAT")) == QLatin1String("S"));
    const int ordem = m_arquivo->FLeTamanhoCampoFixo(QStringLiteral("Ordem de Impressão"));
    m_codigo->setChecked(ordem == 1);
    m_alfa->setChecked(ordem == 2);
    m_gerado = true;
    PGeraTabulacao();
}

bool TFTabNF::IncluiNome(const QString& nome)
{
    if (m_mostraNota->count() >= kSlots) {
        MsgAviso(QStringLiteral("O limite máximo de campos para gerar a tabulação é de 120 campos."));
        return false;
    }
    m_mostraNota->addItem(nome);
    const auto achados = m_mostraNomes->findItems(nome, Qt::MatchExactly);
    if (!achados.isEmpty())
        delete m_mostraNomes->takeItem(m_mostraNomes->row(achados.first()));
    return true;
}

void TFTabNF::BtEsqClick()
{
    QListWidgetItem* item = m_mostraNomes->currentItem();
    if (!item || !item->isSelected()) {
        MsgAviso(QStringLiteral("Favor selecionar um item para poder incluir na nota fiscal!"));
        return;
    }
    IncluiNome(item->text());
}

void TFTabNF::BtDirClick()
{
    QListWidgetItem* item = m_mostraNota->currentItem();
    if (!item || !item->isSelected()) {
        MsgAviso(QStringLiteral("Favor selecionar um item para poder excluir da nota fiscal!"));
        return;
    }
    m_mostraNomes->addItem(m_mostraNota->takeItem(m_mostraNota->row(item)));
    m_mostraNomes->sortItems();
}

void TFTabNF::BtIncluiTodosClick()
{
    if (m_mostraNomes->count() == 0) {
        MsgAviso(QStringLiteral("Nenhum campo disponível!"));
        return;
    }
    while (m_mostraNomes->count() > 0)
        if (!IncluiNome(m_mostraNomes->item(0)->text()))
            break;
}

void TFTabNF::BtExcluiTodosClick()
{
    if (m_mostraNota->count() == 0) {
        MsgAviso(QStringLiteral("Nenhum campo selecionado para a nota fiscal!"));
        return;
    }
    while (m_mostraNota->count() > 0)
        m_mostraNomes->addItem(m_mostraNota->takeItem(0));
    m_mostraNomes->sortItems();
}

void TFTabNF::MoveSelecionado(int passo)
{
    QListWidgetItem* item = m_mostraNota->currentItem();
    if (!item || !item->isSelected()) {
        MsgAviso(QStringLiteral("Favor selecionar um item para poder modificar a ordem dos campos na nota fiscal!"));
        return;
    }
    const int de = m_mostraNota->row(item), para = de + passo;
    if (para < 0 || para >= m_mostraNota->count())
        return;
    m_mostraNota->insertItem(para, m_mostraNota->takeItem(de));
    m_mostraNota->setCurrentRow(para);
}

bool TFTabNF::PGeraTabulacao()
{
    const int n = m_mostraNota->count();
    if (n == 0) {
        MsgAviso(QStringLiteral("Favor selecionar pelo menos um campo para ser impresso!"));
        return false;
    }
    for (int p = 1; p < m_pagCampos->count(); ++p)
        m_pagCampos->setTabVisible(p, n > p * 30);
    bool servicos = false;
    for (int i = 0; i < m_slots.size(); ++i) {
        const TSlot& s = m_slots[i];
        const bool usado = i < n;
        for (QWidget* w : std::initializer_list<QWidget*>{s.Label, s.Linha, s.Coluna, s.Tamanho, s.Decimais})
            w->setVisible(usado);
        if (!usado)
            continue;
        TSlotTabulacao valores;
        valores.Nome = m_mostraNota->item(i)->text();
        m_arquivo->LeCampo(valores.Nome, valores);
        s.Label->setText(valores.Nome);
        s.Linha->setValue(valores.Linha);
        s.Coluna->setValue(valores.Coluna);
        s.Tamanho->setValue(valores.Tamanho);
        s.Decimais->setValue(valores.Decimais);
        servicos = servicos || valores.Nome == QLatin1String("Serviços");
    }
    m_btTabServicos->setVisible(servicos);
    m_qtdItens->setValue(m_arquivo->FLeTamanhoCampoFixo(QStringLiteral("Qtd. De Itens")));
    m_linhasEntreNF->setValue(m_arquivo->FLeTamanhoCampoFixo(QStringLiteral("Linhas Entre NF")));
    m_qtdLinhasAdic->setValue(m_arquivo->FLeTamanhoCampoFixo(QStringLiteral("Qtd. Linhas Adic.")));
    m_qtdColunasAdic->setValue(m_arquivo->FLeTamanhoCampoFixo(QStringLiteral("Qtd. Colunas Adic.")));
    m_linhasPesoAdic->setValue(m_arquivo->FLeTamanhoCampoFixo(QStringLiteral("Linha Peso/Adic.")));
    m_formCont->setChecked(m_arquivo->FLeCampoBooleanoFixo(QStringLiteral("Formulario Continuo")));
    m_gerado = true;
    MostraAviso(true);
    return true;
}

void TFTabNF::BtGerarTabClick()
{
    if (!PGeraTabulacao())
        return;
    m_pagCampos->setCurrentIndex(0);
    m_paginas->setCurrentWidget(m_tabTab);
}

void TFTabNF::MostraAviso(bool gerado)
{
    m_aviso->setVisible(!gerado);
    m_conteudoTab->setVisible(gerado);
}

void TFTabNF::PageControl1Change()
{
    if (m_paginas->currentWidget() != m_tabTab)
        return;
    MostraAviso(m_gerado);
    if (!m_gerado)
        return;
    m_formCont->setChecked(m_arquivo->FLeCampoBooleanoFixo(QStringLiteral("Formulario Continuo")));
    m_agrupGrade->setChecked(m_arquivo->FLeCampoBooleanoFixo(QStringLiteral("Agrupa Grades")));
    m_subtotalIcms->setChecked(m_arquivo->FLeCampoBooleanoFixo(kSubtotal));
    m_colunaSubTotal->setValue(m_subtotalIcms->isChecked() ? m_arquivo->FLeColunaCampoFixo(kSubtotal) : 0);
    m_notaUnica->setChecked(m_arquivo->FLeCampoBooleanoFixo(kGeraNotaUnica));
    m_desconto->setChecked(m_arquivo->FLeCampoBooleanoFixo(QStringLiteral("Valor Unitario Desc")));
    m_totItemDesconto->setChecked(m_arquivo->FLeCampoBooleanoFixo(QStringLiteral("Total Item Desc")));
}

void TFTabNF::BtAceitaClick()
{
    if (!m_notaUnica->isChecked() && m_arquivo->FExisteOperacaoBaseReduzida() &&
        !MsgPergunta(QStringLiteral("Existem operações com o parâmetro \"Gerar desconto na redução da base de ICMS\" "
                                    "habilitado.\nPara prosseguir com a alteração o sistema terá que  desabilitar "
                                    "este parâmetro em todas as operações.\nDeseja continuar?")))
        return;
    QList<TSlotTabulacao> impressos;
    for (int i = 0; i < m_mostraNota->count() && i < m_slots.size(); ++i) {
        const TSlot& s = m_slots[i];
        impressos << TSlotTabulacao{m_mostraNota->item(i)->text(), s.Linha->value(), s.Coluna->value(),
                                    s.Tamanho->value(), s.Decimais->value()};
    }
    TAjustesTabulacaoNF a;
    a.QtdItens = m_qtdItens->value();
    a.LinhasEntreNF = m_linhasEntreNF->value();
    a.QtdLinhasAdic = m_qtdLinhasAdic->value();
    a.QtdColunasAdic = m_qtdColunasAdic->value();
    a.LinhaPesoAdic = m_linhasPesoAdic->value();
    a.FormularioContinuo = m_formCont->isChecked();
    a.ValorUnitarioDesc = m_desconto->isChecked();
    a.TotalItemDesc = m_totItemDesconto->isChecked();
    a.AgrupaGrades = m_agrupGrade->isChecked();
    a.SubtotalIcms = m_subtotalIcms->isChecked();
    a.ColunaSubTotal = m_colunaSubTotal->value();
    a.NotaUnica = m_notaUnica->isChecked();
    a.OrdemImpressao = m_codigo->isChecked() ? 1 : m_alfa->isChecked() ? 2 : 0;
    try {
        m_arquivo->PGravaTabulacao(impressos, a);
    } catch (const std::exception& e) {
        MsgErro(QStringLiteral("Erro ao gravar a tabulação: \nMotivo:") + QString::fromUtf8(e.what()));
        return;
    }
    m_gerado = true;
    m_pagCampos->setCurrentIndex(0);
    MsgInformacao(QStringLiteral("As alterações foram gravadas com sucesso!"));
}
