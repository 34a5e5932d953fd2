// Optical consultations of the customer register.
#include "registers/customers/ClienteOftalmologico.h"

#include "core/FuncoesData.h"
#include "core/ui/FuncoesDataUi.h"
#include "core/FuncoesTexto.h"
#include "core/pesquisa/Pesquisas.h"
#include "core/LoginContext.h"
#include "core/ui/FrmBasico.h"
#include "core/ui/DeclaraMembros.h"
#include "core/ui/GrupoRadio.h"
#include "core/Mensagens.h"
#include "core/db/Transacao.h"
#include "core/db/Conexao.h"
#include "core/db/QueryBdeDbExpress.h"
#include "registers/customers/ConsultasOftalmologicas.h"
#include "registers/customers/ListaConsultasOftalmologicas.h"

#include <QBuffer>
#include <QEvent>
#include <QButtonGroup>
#include <QFile>
#include <QImage>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Column suffixes of the measures, e.g. "LONGE" + "OD" + "ESF" gives the field "LONGEODESF";
// kLegendasMedidas holds their headers in the same order.
const QStringList kMedidas = {QStringLiteral("ESF"), QStringLiteral("CIL"), QStringLiteral("EIXO"), QStringLiteral("DNP"),
                              QStringLiteral("ALTCO")};
const QStringList kLegendasMedidas = {QStringLiteral("Esf."), QStringLiteral("Cil."), QStringLiteral("Eixo"),
                                      QStringLiteral("DNP"), QStringLiteral("Alt CO")};

using TLinhaOftalmo = TDadosOftalmologicos::TLinhaCampo;
// Each row is caption, column and maximum length; 0 leaves the length unlimited, since NovoCampo
// only sets a limit above 0.
const TLinhaOftalmo kLinhasConsultaFim[] = {{"Valor:", "VALOR", 0}, {"Armação:", "ARMACAO", 100}, {"Obs:", "OBSERVACAO", 250}};
const TLinhaOftalmo kLinhasLentes[] = {{"Lentes:", "LENTES", 30}, {"Cor:", "LENTESCOR", 20}};
// Used only on the Perto page.
const TLinhaOftalmo kLinhasPerto[] = {{"De:", "DE", 30}, {"Para:", "PARA", 30}, {"Entra:", "ENTRA", 30}, {"Sai:", "SAI", 30}};

} // namespace

// Every field made here is registered in m_campos under its column name, which is the map
// TextosDaPagina reads and MostraTextos writes, so it is saved and loaded with the consultation; a
// second field with the same column replaces the first in the map.
QLineEdit* TDadosOftalmologicos::NovoCampo(const QString& coluna, int tamanho)
{
    auto* e = new QLineEdit;
    e->setObjectName(coluna);
    if (tamanho > 0)
        e->setMaxLength(tamanho);
    m_campos.insert(coluna, e);
    return e;
}

// The prefix is the distance, so "LONGE" + "LENTES" gives "LONGELENTES"; the Consulta page passes
// no prefix.
void TDadosOftalmologicos::DeclaraLinhas(QFormLayout* f, std::span<const TLinhaCampo> linhas, const QString& prefixo)
{
    for (const TLinhaCampo& l : linhas)
        f->addRow(QString::fromUtf8(l.rotulo), NovoCampo(prefixo + QString::fromLatin1(l.coluna), l.tamanho));
}

// The pages come before the grid and buttons, and LigaBotoes needs the buttons that CriaBotoes
// makes; the final calls leave the form empty with every field and button disabled.
TDadosOftalmologicos::TDadosOftalmologicos(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DadosOftalmologicos"));
    auto* l = new QVBoxLayout(this);
    PaginasConsulta = new QTabWidget;
    PaginasConsulta->setObjectName(QStringLiteral("PaginasConsulta"));
    CriaPaginaConsulta();
    // Longe becomes tab 1 and Perto tab 2, after Consulta (0) and before Prisma (3); PFabricante
    // relies on Perto being tab 2.
    for (const char* d : {"LONGE", "PERTO"})
        CriaPaginaDistancia(QString::fromLatin1(d));
    CriaPaginaPrisma();
    l->addWidget(PaginasConsulta);
    CriaGrade(l);
    CriaBotoes(l);
    LigaBotoes();
    PLimpaConsulta();
    PHabilitaConsulta(false);
    PHabilitaBotoes(false);
}

// "Consulta": date, doctor, patient, value, frame and remark.
void TDadosOftalmologicos::CriaPaginaConsulta()
{
    auto* consulta = new QWidget;
    consulta->setObjectName(QStringLiteral("Consulta"));
    auto* fc = new QFormLayout(consulta);
    // The date is not in m_campos; it travels separately as TTextos::Data.
    DataConsulta = TDeclaraPagina::CriaEdit(
        TDefCampo(QString(), QStringLiteral("DataConsulta")).Mascara(QStringLiteral("99/99/9999;_")), nullptr);
    connect(DataConsulta, &QLineEdit::editingFinished, this, [this] {
        // A disabled field or a mask holding only "/" and "_" (e.g. "__/__/____") is left alone;
        // otherwise the date is completed and an invalid one is cleared and refocused.
        if (!DataConsulta->isEnabled() || DataConsulta->text().remove(QLatin1Char('/')).remove(QLatin1Char('_')).trimmed().isEmpty())
            return;
        DataConsulta->setText(CompletaData(DataConsulta->text()));
        if (!FDataValida(DataConsulta->text())) {
            DataConsulta->clear();
            DataConsulta->setFocus();
        }
    });
    fc->addRow(QStringLiteral("Data:"), DataConsulta);
    fc->addRow(QStringLiteral("Médico:"), NovoCampo(QStringLiteral("MEDICO"), 60));
    Paciente = NovoCampo(QStringLiteral("PACIENTE"), 30);
    // Paciente is also kept as a member because Incluir fills it and Alterar locks it.
    TDeclaraPagina::ForcaMaiusculas(Paciente);
    fc->addRow(QStringLiteral("Paciente:"), Paciente);
    DeclaraLinhas(fc, kLinhasConsultaFim);
    PaginasConsulta->addTab(consulta, QStringLiteral("Consulta"));
}

// "Longe" or "Perto": the measures of each eye, the lenses and their manufacturer.
void TDadosOftalmologicos::CriaPaginaDistancia(const QString& dist)
{
    auto* p = new QWidget;
    // The object name doubles as the tab caption.
    p->setObjectName(dist == QLatin1String("LONGE") ? QStringLiteral("Longe") : QStringLiteral("Perto"));
    auto* g = new QGridLayout(p);
    for (int i = 0; i < kLegendasMedidas.size(); ++i)
        g->addWidget(new QLabel(kLegendasMedidas.at(i)), 0, i + 1);
    int linha = 1;
    // Grid row 0 holds the headers and column 0 the eye labels; OD fills row 1 and OE row 2,
    // columns 1 to 5.
    for (const char* olho : {"OD", "OE"}) {
        g->addWidget(new QLabel(QString::fromLatin1(olho) + QLatin1Char(':')), linha, 0);
        for (int i = 0; i < kMedidas.size(); ++i)
            g->addWidget(NovoCampo(dist + QString::fromLatin1(olho) + kMedidas.at(i)), linha, i + 1);
        ++linha;
    }
    auto* f = new QFormLayout;
    DeclaraLinhas(f, kLinhasLentes, dist);
    // The manufacturer's code and, shown only, its name.
    QLineEdit* codigo = NovoCampo(dist + QStringLiteral("LENTESFABRIC"), 5);
    // The name is not in m_campos, so it is never saved; it is kept per distance in
    // m_descFabricante.
    QLineEdit* descricao = TDeclaraPagina::CriaEdit(TDefCampo(QString(), dist + QStringLiteral("DESCFABRIC")).SoLeitura(), nullptr);
    descricao->setEnabled(false);
    m_descFabricante.insert(dist, descricao);
    // Typing in the code clears the shown name, so a name never stays beside a different code
    // until PFabricante looks it up.
    connect(codigo, &QLineEdit::textEdited, descricao, &QLineEdit::clear);
    auto* linhaFab = new QHBoxLayout;
    linhaFab->addWidget(codigo);
    linhaFab->addWidget(descricao, 1);
    f->addRow(QStringLiteral("Fabricante:"), linhaFab);
    if (dist == QLatin1String("PERTO"))
        DeclaraLinhas(f, kLinhasPerto, dist);
    // The lenses form goes below the eyes (row 3), spanning the label column and the five measure
    // columns.
    g->addLayout(f, linha, 0, 1, 6);
    PaginasConsulta->addTab(p, p->objectName());
}

void TDadosOftalmologicos::CriaPaginaPrisma()
{
    auto* prisma = new QWidget;
    prisma->setObjectName(QStringLiteral("Prisma"));
    auto* fp = new QFormLayout(prisma);
    QLineEdit* valorPrisma = NovoCampo(QStringLiteral("PRISMA"));
    fp->addRow(QStringLiteral("Prisma:"), valorPrisma);
    QGroupBox* gb = CriaGrupoRadio(QStringLiteral("TipoPrisma"), QStringLiteral(" Tipo Prisma  "),
                                   {QStringLiteral("Nasal"), QStringLiteral("Temporal"), QStringLiteral("Inferior"),
                                    QStringLiteral("Superior")},
                                   prisma, m_tipoPrisma, Qt::Vertical);
    // Nasal (id 0) is the default type.
    m_tipoPrisma->button(0)->setChecked(true);
    fp->addRow(gb);
    // The type group is enabled only while the value field is enabled and TipoPrismaLivre accepts
    // its text; this reruns on every change, including texts set by MostraTextos.
    connect(valorPrisma, &QLineEdit::textChanged, this,
            [this, gb, valorPrisma] { gb->setEnabled(valorPrisma->isEnabled() && TListaConsultasOftalmologicas::TipoPrismaLivre(valorPrisma->text())); });
    PaginasConsulta->addTab(prisma, QStringLiteral("Prisma"));
}

// The consultations kept in memory, one a row.
void TDadosOftalmologicos::CriaGrade(QVBoxLayout* l)
{
    GridConsultas = TDeclaraPagina::CriaGrade(
        TDefGrade(QStringLiteral("GridConsultas"), {QStringLiteral("Dt. Consulta"), QStringLiteral("Médico"),
                                                    QStringLiteral("Paciente")}).Linhas(1).EsticaUltima(), this);
    // A click loads the row only while the Editando callback is set and returns true;
    // m_selecionada then lets Alterar and Excluir act on it.
    connect(GridConsultas, &QTableWidget::cellClicked, this, [this] {
        if (Editando && Editando()) {
            PCarregaConsulta();
            m_selecionada = true;
        }
    });
    l->addWidget(GridConsultas);
}

namespace {

using FO = TDadosOftalmologicos;

// The consultation's buttons, in a row below the grid.
const TItemMembro<TDadosOftalmologicos> kBotoesConsulta[] = {
    {{TDefBotao("Incluir consulta", "BtIncluirConsulta")}, &FO::BtIncluirConsulta},
    {{TDefBotao("Alterar consulta", "BtAlterarConsulta")}, &FO::BtAlterarConsulta},
    {{TDefBotao("Excluir consulta", "BtExcluirConsulta")}, &FO::BtExcluirConsulta},
    {{TDefBotao("Gravar consulta", "BtGravarConsulta")}, &FO::BtGravarConsulta},
    {{TDefBotao("Cancelar", "BtCancelarConsulta")}, &FO::BtCancelarConsulta},
    {{TDefBotao("Imprimir consulta", "BtImprimirConsulta")}, &FO::BtImprimirConsulta},
    {{TDefBotao("Configurar logo para impressão.", "BtImagem")}, &FO::BtImagem},
};

} // namespace

void TDadosOftalmologicos::CriaBotoes(QVBoxLayout* l)
{
    TDeclaraPagina botoes(new QWidget(this));
    l->addWidget(DeclaraMembros(this, botoes, kBotoesConsulta));
    // DeclaraMembros creates the buttons listed in kBotoesConsulta into their members, so this and
    // LigaBotoes must run after it.
    connect(BtImprimirConsulta, &QPushButton::clicked, this, &TDadosOftalmologicos::PImprimeConsulta);
    // Whether the logo can be configured is decided once, for the logged-in user, when the buttons
    // are made.
    BtImagem->setEnabled(TListaConsultasOftalmologicas::PodeConfigurarLogo(LoginContext().Usuario));
    connect(BtImagem, &QPushButton::clicked, this, &TDadosOftalmologicos::PConfiguraLogo);
}

// Incluir, Alterar, Excluir, Gravar and Cancelar of a consultation.
void TDadosOftalmologicos::LigaBotoes()
{
    // A consultation typed: the buttons given are closed, Gravar and Cancelar open.
    auto edita = [this](std::initializer_list<QWidget*> fechados) {
        for (QWidget* w : fechados)
            w->setEnabled(false);
        BtCancelarConsulta->setEnabled(true);
        BtGravarConsulta->setEnabled(true);
    };
    // Alterar and Excluir act on the consultation chosen in the grid.
    auto escolhida = [this] {
        if (m_selecionada && FDataValida(DataConsulta->text()))
            return true;
        MsgAviso(QStringLiteral("Favor selecionar uma consulta antes de selecionar está opção."));
        return false;
    };
    connect(BtIncluirConsulta, &QPushButton::clicked, this, [this, edita] {
        m_operacao.Inicia(TOpcao::Inclusao);
        PLimpaConsulta();
        PHabilitaConsulta(true);
        edita({BtAlterarConsulta, BtExcluirConsulta, GridConsultas});
        // The patient defaults to the customer's name, cut to the field's 30 characters and
        // upper-cased; without a NomeCliente callback it stays empty.
        Paciente->setText(NomeCliente ? NomeCliente().left(30).toUpper() : QString());
        PaginasConsulta->setCurrentIndex(0);
        DataConsulta->setFocus();
    });
    connect(BtAlterarConsulta, &QPushButton::clicked, this, [this, edita, escolhida] {
        m_operacao.Inicia(TOpcao::Alteracao);
        if (!escolhida())
            return;
        PHabilitaConsulta(true);
        // Date and patient stay locked because they identify the consultation: Localiza and Exclui
        // look it up by both.
        DataConsulta->setEnabled(false);
        Paciente->setEnabled(false);
        edita({GridConsultas, BtExcluirConsulta, BtIncluirConsulta});
    });
    connect(BtExcluirConsulta, &QPushButton::clicked, this, [this, escolhida] {
        m_operacao.Inicia(TOpcao::Exclusao);
        if (!escolhida())
            return;
        BtAlterarConsulta->setEnabled(false);
        BtIncluirConsulta->setEnabled(false);
        if (MsgPergunta(QStringLiteral("Confirma exclusão desta consulta?"), QStringLiteral("Confirmação"))) {
            // Only the in-memory list changes here; the database gets it when
            // PAtualizaCodigoConsultas writes the list during the customer save.
            m_lista.Exclui(DataConsulta->text(), Paciente->text());
            PPreencheGridConsultas();
        }
        m_selecionada = false;
        PLimpaConsulta();
    });
    connect(BtGravarConsulta, &QPushButton::clicked, this, [this] {
        if (!ValidaDataMask(DataConsulta, QStringLiteral("Data da consulta")))
            return;
        const TListaConsultasOftalmologicas::TTextos textos = TextosDaPagina();
        // Recusa is told whether this is an inclusion; on refusal the field it names, if
        // registered, is focused after switching to the first tab.
        const auto recusa = m_lista.Recusa(textos, m_operacao == TOpcao::Inclusao);
        if (recusa.Recusada()) {
            MsgAviso(recusa.Mensagem);
            if (QLineEdit* campo = m_campos.value(recusa.Coluna)) {
                PaginasConsulta->setCurrentIndex(0);
                campo->setFocus();
            }
            return;
        }
        // Once stored in the list, the grid is refilled and the form is cleared and disabled,
        // ending the edit.
        m_lista.Guarda(textos);
        PPreencheGridConsultas();
        m_selecionada = false;
        PLimpaConsulta();
        PHabilitaConsulta(false);
    });
    connect(BtCancelarConsulta, &QPushButton::clicked, this, [this] {
        PLimpaConsulta();
        // Cancelar disables itself; PLimpaConsulta has already reopened the other buttons if the
        // customer is being edited.
        BtCancelarConsulta->setEnabled(false);
        PHabilitaConsulta(false);
    });
}

TListaConsultasOftalmologicas::TTextos TDadosOftalmologicos::TextosDaPagina() const
{
    TListaConsultasOftalmologicas::TTextos t;
    // Every registered field goes in under its column, so the texts always hold the full set of
    // columns, blank ones included.
    for (auto it = m_campos.cbegin(); it != m_campos.cend(); ++it)
        t.Colunas.insert(it.key(), it.value()->text());
    t.Data = DataConsulta->text();
    // The checked id of the prism type group (Nasal is 0).
    t.TipoPrisma = m_tipoPrisma->checkedId();
    return t;
}

void TDadosOftalmologicos::MostraTextos(const TListaConsultasOftalmologicas::TTextos& textos)
{
    // Columns with no field are ignored, and fields not named in textos keep their current text.
    for (auto it = textos.Colunas.cbegin(); it != textos.Colunas.cend(); ++it)
        if (QLineEdit* e = m_campos.value(it.key()))
            e->setText(it.value());
    // An id with no button leaves the current choice as it is.
    if (QAbstractButton* b = m_tipoPrisma->button(textos.TipoPrisma))
        b->setChecked(true);
}

void TDadosOftalmologicos::PLimpaConsulta()
{
    const bool editando = Editando && Editando();
    // The consultation buttons and grid reopen only while the customer is being edited; Gravar
    // always closes.
    if (editando) {
        for (QWidget* w : {static_cast<QWidget*>(BtAlterarConsulta), static_cast<QWidget*>(BtIncluirConsulta),
                           static_cast<QWidget*>(BtExcluirConsulta), static_cast<QWidget*>(GridConsultas)})
            w->setEnabled(true);
        BtGravarConsulta->setEnabled(false);
    }
    MostraTextos(TListaConsultasOftalmologicas::TextosVazios());
    // The manufacturer names are cleared apart because they are not in m_campos.
    for (QLineEdit* d : std::as_const(m_descFabricante))
        d->clear();
    DataConsulta->clear();
    Paciente->clear();
}

void TDadosOftalmologicos::PHabilitaConsulta(bool habilita)
{
    for (QLineEdit* e : std::as_const(m_campos))
        e->setEnabled(habilita);
    DataConsulta->setEnabled(habilita);
    const QLineEdit* prisma = m_campos.value(QStringLiteral("PRISMA"));
    // The group is found by the object name given to it in CriaPaginaPrisma; it stays disabled
    // unless the prism value allows a type.
    findChild<QGroupBox*>(QStringLiteral("TipoPrisma"))->setEnabled(habilita && TListaConsultasOftalmologicas::TipoPrismaLivre(prisma->text()));
}

void TDadosOftalmologicos::PHabilitaBotoes(bool editando)
{
    for (QWidget* w : {static_cast<QWidget*>(BtIncluirConsulta), static_cast<QWidget*>(BtAlterarConsulta),
                       static_cast<QWidget*>(BtExcluirConsulta), static_cast<QWidget*>(GridConsultas)})
        w->setEnabled(editando);
    BtGravarConsulta->setEnabled(false);
    BtCancelarConsulta->setEnabled(false);
    // Any earlier grid selection is forgotten, so Alterar and Excluir need a new click.
    m_selecionada = false;
    PLimpaConsulta();
    PHabilitaConsulta(false);
}

void TDadosOftalmologicos::PCarregaConsulta()
{
    // The date (column 0) and patient (column 2) identify the row; a blank row, such as the one
    // kept when the list is empty, is ignored.
    const int linha = GridConsultas->currentRow();
    const QTableWidgetItem* d = GridConsultas->item(linha, 0);
    const QTableWidgetItem* p = GridConsultas->item(linha, 2);
    if (!d || d->text().isEmpty())
        return;
    const int i = m_lista.Localiza(d->text(), p ? p->text() : QString());
    if (i < 0)
        return;
    const TListaConsultasOftalmologicas::TTextos textos = m_lista.Textos(i);
    MostraTextos(textos);
    DataConsulta->setText(textos.Data);
    // Each name comes from that distance's saved code, e.g. the value of "LONGELENTESFABRIC" for
    // the Longe name.
    for (auto it = m_descFabricante.cbegin(); it != m_descFabricante.cend(); ++it)
        it.value()->setText(DescricaoFabricante(textos.Colunas.value(it.key() + QStringLiteral("LENTESFABRIC"))));
    // The loaded consultation is shown read-only, so the type group is disabled with the other
    // fields.
    findChild<QGroupBox*>(QStringLiteral("TipoPrisma"))->setEnabled(false);
}

void TDadosOftalmologicos::PPreencheGridConsultas()
{
    PHabilitaConsulta(false);
    GridConsultas->clearContents();
    const QList<QStringList> linhas = m_lista.LinhasGrade();
    // At least one row is kept even when the list is empty; a shorter list also drops the extra
    // rows left from before.
    GridConsultas->setRowCount(qMax(1, static_cast<int>(linhas.size())));
    for (int l = 0; l < linhas.size(); ++l)
        for (int col = 0; col < linhas.at(l).size(); ++col)
            GridConsultas->setItem(l, col, new QTableWidgetItem(linhas.at(l).at(col)));
}

void TDadosOftalmologicos::PMostraDadosOftalmologicos(TConexao* conexao, const QString& codigo)
{
    // The list is loaded for the customer code and then shown in the grid.
    m_lista.Carrega(conexao, codigo);
    PPreencheGridConsultas();
}

void TDadosOftalmologicos::PAtualizaCodigoConsultas(TConexao* conexao, const QString& codigo) const
{
    // Writes the in-memory list for the customer code on the given connection.
    m_lista.Grava(conexao, codigo);
}

void TDadosOftalmologicos::PConfiguraLogo()
{
    if (!ConexaoBanco)
        return;
    const QString filial = LoginContext().CodEmpresa;
    try {
        // An existing logo is replaced only after confirmation; a failure reading it shows the
        // same message as a failure writing it.
        if (!TConsultasOftalmologicas(ConexaoBanco).LogoFilial(filial).isEmpty()
            && !MsgPergunta(QStringLiteral("Já existe uma imagem salva, deseja altera-la?"), QStringLiteral("Confirmação")))
            return;
    } catch (const std::exception&) {
        MsgErro(QStringLiteral("Erro ao gravar a imagem no banco de dados."));
        return;
    }
    const QString arquivo = EscolheArquivoAbrir(QStringLiteral("Logo para impressão"), QString(),
                                                QStringLiteral("Imagens (*.bmp *.jpg *.jpeg)"));
    if (arquivo.isEmpty())
        return;
    try {
        QByteArray bytes;
        // A file FBytesLogo cannot read is turned into an exception so it reaches the same error
        // message.
        if (!TListaConsultasOftalmologicas::FBytesLogo(arquivo, bytes))
            throw std::runtime_error("logo");
        TConsultasOftalmologicas(ConexaoBanco).GravaLogoFilial(filial, bytes);
    } catch (const std::exception&) {
        MsgErro(QStringLiteral("Erro ao gravar a imagem no banco de dados."));
        return;
    }
    MsgInformacao(QStringLiteral("Imagem gravada com sucesso."));
}

QString TDadosOftalmologicos::DescricaoFabricante(const QString& codigo) const
{
    // A blank code or no connection gives an empty name without querying.
    if (!ConexaoBanco || codigo.trimmed().isEmpty())
        return QString();
    return TConsultasOftalmologicas(ConexaoBanco).DescricaoFabricante(codigo.trimmed());
}

// The manufacturer code left with Enter: empty opens the search, a code is
// zero-filled and looked up; a found one moves on to the next page.
bool TDadosOftalmologicos::PFabricante(const QString& distancia)
{
    QLineEdit* codigo = m_campos.value(distancia + QStringLiteral("LENTESFABRIC"));
    QLineEdit* descricao = m_descFabricante.value(distancia);
    // A disabled code field needs no check and lets focus move on.
    if (!codigo->isEnabled())
        return true;
    if (codigo->text().trimmed().isEmpty()) {
        ResultadoFiltroFabr().Limpa();
        TFFiltroFabr pesquisa(this);
        pesquisa.setWindowTitle(QStringLiteral("Localiza Fabricante"));
        ExecutaDialogo(&pesquisa);
        // A search closed without a result leaves the code empty and still returns true.
        if (ResultadoFiltroFabr().Vazio())
            return true;
        codigo->setText(ResultadoFiltroFabr().Codigo);
        descricao->setText(ResultadoFiltroFabr().Descricao);
        return true;
    }
    // The code is zero-filled to five digits, e.g. "12" becomes "00012", before the lookup.
    codigo->setText(ZeroEsquerda(codigo->text().trimmed(), 5));
    const QString d = DescricaoFabricante(codigo->text());
    if (d.isEmpty()) {
        MsgAviso(QStringLiteral("Fabricante não cadastrado."));
        codigo->clear();
        descricao->clear();
        codigo->setFocus();
        return false;
    }
    descricao->setText(d);
    // After Longe, focus jumps to the first Perto measure on tab 2; after Perto it stays where it
    // is.
    if (distancia == QLatin1String("LONGE")) {
        PaginasConsulta->setCurrentIndex(2);
        m_campos.value(QStringLiteral("PERTOODESF"))->setFocus();
    }
    return true;
}

