/*
 * Implements the city register screen on top of TCadastroPadrao: code, name, state and
 * municipality code fields, a search panel above the grid, and a hidden group that imports a
 * municipality spreadsheet. The constructor declares the widgets from static tables, wires the
 * clicks, passes the table settings to Configura, registers each field with its exit check and
 * then calls Prepara, after which it moves the extra panels into the base layout. The overrides
 * hook into the base option flow (inclusion, alteration, deletion, search) and close the import
 * group and switch its button off whenever an option opens. The global CadCid points at the open
 * screen so other screens can reuse it.
 */
#include "registers/suppliers/CadCid.h"
#include "registers/suppliers/ConsultasCidades.h"

#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/AvisoExclusao.h"
#include "core/ui/DeclaraPagina.h"
#include "core/GravadorRegistro.h"

#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/db/Conexao.h"
#include "core/db/Dicionario.h"
#include "core/db/DataSet.h"
#include "core/db/DataSetModel.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/pesquisa/Pesquisas.h"
#include "core/ui/FrmBasico.h"
#include "core/ui/Componentes.h"
#include "core/Mensagens.h"
#include "registers/suppliers/ImportaMunicipios.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

// Guarded pointer that becomes null when the screen is destroyed, so callers can test it before
// reusing the window.
QPointer<TCadCid> CadCid;

namespace {

// The fields, labels above them, and the import button below.
const TItemPagina kCamposCadCid[] = {
    {TDefCampo(QStringLiteral("Código"), QStringLiteral("CodCidade")).Tamanho(5).Largura(60).SoDigitos()},
    {TDefCampo(QStringLiteral("Cidade"), QStringLiteral("Cidade")).Tamanho(40).Maiusculas()},
    {TDefCampo(QStringLiteral("Estado"), QStringLiteral("Estado")).Tamanho(2).Largura(40).Maiusculas()},
    {TDefCampo(QStringLiteral("Cod. Mun."), QStringLiteral("CodMun")).Tamanho(7).Largura(80).Maiusculas()},
    {TDefBotao(QStringLiteral("&Busca"), QStringLiteral("BtBusca"))
         .Dica(QStringLiteral("Localiza o Código do Município"))
         .Desabilitado()},
    {TDefBotao(QStringLiteral("Imp. &Município"), QStringLiteral("BtImpMunicipio")), {2, 0, 1, 2}},
};

// The import of the municipalities' file; the progress bar goes in row 2.
const TItemPagina kImportaCadCid[] = {
    {TDefCampo(QStringLiteral("Abrir:"), QStringLiteral("EdCaminho")).Tamanho(32767), {0, 0}},
    {TDefBotao(QStringLiteral("..."), QStringLiteral("BtArquivo")), {0, 2}},
    {TDefBotao(QStringLiteral("&Importar"), QStringLiteral("BtImportar")).Desabilitado(), {1, 1}},
    {TDefBotao(QStringLiteral("&Cancelar"), QStringLiteral("BtCancelaImp")), {1, 2}},
    {TDefRotulo(QStringLiteral("LbStatus")), {3, 0, 1, 3}},
};

// The search panel: the prompt with its edit in row 0 and the find button in column 2 of the same
// row.
const TItemPagina kPesquisaCadCid[] = {
    {TDefCampo(QStringLiteral("Informe sua pesquisa:"), QStringLiteral("EdPesquisa")).Tamanho(40).Maiusculas(), {0, 0}},
    {TDefBotao(QStringLiteral("&Localizar"), QStringLiteral("BtLocaliza")), {0, 2}},
};

// The buttons and what their clicks run.
const std::pair<QPushButton* TCadCid::*, void (TCadCid::*)()> kCliquesCadCid[] = {
    {&TCadCid::BtBusca, &TCadCid::BtBuscaClick},         {&TCadCid::BtImpMunicipio, &TCadCid::BtImpMunicipioClick},
    {&TCadCid::BtArquivo, &TCadCid::BtArquivoClick},     {&TCadCid::BtImportar, &TCadCid::BtImportarClick},
    {&TCadCid::BtCancelaImp, &TCadCid::BtCancelaImpClick}, {&TCadCid::BtLocaliza, &TCadCid::BtLocalizaClick},
};

} // namespace

namespace {
// LarguraChave 5 matches the Tamanho(5) of the code field and the width 5 passed to
// FProximoCodigo, so a change to the key width has to be made in all three places.
const TConfigCadastro kConfigTCadCid{
    .NomeTabela = QStringLiteral("CIDADES"),
    .OrdemChave = QStringLiteral("CODCIDADE"),
    .OrdemPesquisa = QStringLiteral("CIDADE"),
    .CampoBusca = QStringLiteral("CIDADE"),
    .NomeIntegracao = QStringLiteral("Cidades"),
    .LarguraChave = 5,
    .PropoeCodigoNaInclusao = true,
    .MsgTabelaVazia = QStringLiteral("Nenhuma cidade cadastrada."),
    .MsgChaveBranco = QStringLiteral("O código da cidade não pode ficar em branco."),
    .MsgChaveNaoCadastrada = QStringLiteral("Código não cadastrado."),
    .MsgChaveJaCadastrada = QStringLiteral("Código da cidade já cadastrado."),
    .MsgConfirmaExclusao = QStringLiteral("Confirma exclusão desta cidade?"),
    .TituloLista = QStringLiteral("Relatorio Cidades"),
    .ColunasLista = {QStringLiteral("Codigo,000;Cidade,028;Estado,069")},
    .LarguraLista = 77,
    .NomeRelatorio = QStringLiteral("CadCid"),
    .ColunasDados = {{QStringLiteral("CODCIDADE"), 0}, {QStringLiteral("CIDADE"), 28}, {QStringLiteral("ESTADO"), 71}},
    .NomeGrade = QStringLiteral("GridCidades"),
    .ColunasGrade = {QStringLiteral("CIDADE"), QStringLiteral("CODCIDADE"), QStringLiteral("ESTADO")},
    .TitulosGrade = {QStringLiteral("Nome"), QStringLiteral("Código"), QStringLiteral("ESTADO")},
};
}

TCadCid::TCadCid(QWidget* pai) : TCadastroPadrao(pai)
{
    setObjectName(QStringLiteral("CadCid"));
    setWindowTitle(QStringLiteral("Cadastro de Cidades"));

    TDeclaraPagina campos(PainelCampos());
    campos.rotuloAcima = true;
    // The names are listed in the same order as the entries of kCamposCadCid.
    ATRIBUI_DECLARADOS(campos.Declara(kCamposCadCid), CodCidade, Cidade, Estado, CodMun, BtBusca, BtImpMunicipio);
    // Column 1, where the city name sits, takes the spare width.
    campos.grade->setColumnStretch(1, 1);

    // Import group, hidden until "Imp. Município".
    GbImporta = new QGroupBox(QStringLiteral("Informe o Caminho do Arquivo Para Importação"), this);
    GbImporta->setObjectName(QStringLiteral("GbImporta"));
    TDeclaraPagina importa(GbImporta);
    ATRIBUI_DECLARADOS(importa.Declara(kImportaCadCid), EdCaminho, BtArquivo, BtImportar, BtCancelaImp, LbStatus);
    // The progress bar is not in the import table, so it is placed by hand in row 2, spanning
    // three columns, between the path row and the status label.
    Progresso = new QProgressBar(GbImporta);
    Progresso->setObjectName(QStringLiteral("Progresso"));
    Progresso->setValue(0);
    importa.Em(Progresso, {2, 0, 1, 3});
    // The group stays out of sight until BtImpMunicipioClick shows it.
    GbImporta->hide();

    // Search panel above the grid.
    PnPesquisa = new QWidget(this);
    PnPesquisa->setObjectName(QStringLiteral("PnPesquisa"));
    TDeclaraPagina pesquisa(PnPesquisa);
    ATRIBUI_DECLARADOS(pesquisa.Declara(kPesquisaCadCid), EdPesquisa, BtLocaliza);
    pesquisa.grade->setColumnStretch(1, 1);
    PnPesquisa->hide();

    // Each member pointer is read on this, so every button must already be assigned by the
    // declarations above.
    for (const auto& [botao, clique] : kCliquesCadCid)
        connect(this->*botao, &QPushButton::clicked, this, clique);
    // Importar is on only while a non-blank path is typed.
    connect(EdCaminho, &QLineEdit::textChanged, this,
            [this](const QString& t) { BtImportar->setEnabled(!t.trimmed().isEmpty()); });

    Configura(kConfigTCadCid);

    AdicionaCampo(CodCidade, QStringLiteral("CODCIDADE"), true);
    // Each lambda is the exit check the base class runs for that field.
    AdicionaCampo(Cidade, QStringLiteral("CIDADE"), false, [this] { return CidadeExit2(); });
    AdicionaCampo(Estado, QStringLiteral("ESTADO"), false, [this] { return EstadoExit2(); });
    AdicionaCampo(CodMun, QStringLiteral("CODMUNICIPIO"), false, [this] { return CodMunExit2(); });
    // The insertions below look up Grade() and PainelCampos() in the base layout, so they come
    // after Prepara. If the layout is not a QVBoxLayout, neither panel is inserted.
    Prepara();
    // The search panel sits right above the grid, the import group under the fields.
    if (auto* l = qobject_cast<QVBoxLayout*>(layout())) {
        // Inserting at the grid's own index pushes the grid down, so the search panel lands
        // directly above it; the +1 puts the import group directly below the fields.
        l->insertWidget(l->indexOf(Grade()), PnPesquisa);
        l->insertWidget(l->indexOf(PainelCampos()) + 1, GbImporta);
    }
    CadCid = this;
}

// ---------------------------------------------------------------- checks

bool TCadCid::CidadeExit2()
{
    // A disabled field always passes.
    if (!Cidade->isEnabled())
        return true;
    if (Cidade->text().trimmed().isEmpty())
        return Recusa(Cidade, QStringLiteral("O campo nome não pode ficar em branco."));
    return true;
}

bool TCadCid::EstadoExit2()
{
    if (!Estado->isEnabled())
        return true;
    const QString uf = Estado->text().trimmed();
    if (uf.isEmpty())
        return Recusa(Estado, QStringLiteral("O campo estado não pode ficar em branco."));
    // The state is queried against the registered states on every exit.
    if (!TConsultasCidades(Conexao()).EstadoCadastrado(uf))
        return Recusa(Estado, QStringLiteral("Estado não cadastrado."));
    return true;
}

bool TCadCid::CodMunExit2()
{
    // The municipality code is required only on inclusion; a blank code passes on alteration and
    // the other options.
    if (!CodMun->isEnabled() || Opcao != TOpcao::Inclusao)
        return true;
    if (CodMun->text().trimmed().isEmpty())
        return Recusa(CodMun, QStringLiteral("O código do município não pode ficar em branco."));
    return true;
}

bool TCadCid::PodeConfirmar()
{
    // Every field check runs first, and any refusal stops the confirmation.
    if (!ValidaTodos())
        return false;
    const QString cidade = Cidade->text();
    const QString estado = Estado->text();
    bool verifica = false;
    // On inclusion the pair is always checked. On alteration it is checked only when name or state
    // differs from the stored record, so a record does not match itself. For example, renaming
    // "SANTOS"/"SP" to "SANTO ANDRE"/"SP" is checked, while changing only CodMun is not.
    if (Opcao == TOpcao::Inclusao)
        verifica = true;
    else if (Opcao == TOpcao::Alteracao && !Tabela().IsEmpty())
        // Only a new name or state can collide with another city.
        verifica = Tabela().FieldByName(QStringLiteral("CIDADE")).AsString() != cidade
            || Tabela().FieldByName(QStringLiteral("ESTADO")).AsString() != estado;
    if (verifica && TConsultasCidades(Conexao()).CidadeDuplicada(cidade, estado)) {
        MsgAviso(QStringLiteral("Cidade/Município já cadastrado(s)!"));
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- next code

QString TCadCid::ProximoCod()
{
    // Proposes the next key of CIDADES.CODCIDADE at width 5.
    return FProximoCodigo(Conexao(), QStringLiteral("CIDADES"), QStringLiteral("CODCIDADE"), 5);
}

// ---------------------------------------------------------------- options

void TCadCid::EstadoInicial()
{
    TCadastroPadrao::EstadoInicial();
    // Import is allowed for any level other than "0".
    BtImpMunicipio->setEnabled(Nivel() != QLatin1String("0"));
    PnPesquisa->hide();
}

void TCadCid::IniciaOpcao(TOpcao opcao)
{
    // AbreOpcao reads this flag, so it is true only while the base call runs and is reset right
    // after it.
    m_entraExclusao = opcao == TOpcao::Exclusao;
    TCadastroPadrao::IniciaOpcao(opcao);
    m_entraExclusao = false;
}

void TCadCid::AbreOpcao()
{
    // Deletion started from the idle state enables only the code, without the base opening.
    if (m_entraExclusao && !EmConsulta) {
        // Exclusão from the idle state opens only the code of the city to delete.
        BtCancelaImpClick();
        BtImpMunicipio->setEnabled(false);
        CodCidade->setEnabled(true);
        Foca(CodCidade);
        return;
    }
    // Every other way in runs the base opening, then closes the import group.
    TCadastroPadrao::AbreOpcao();
    BtImpMunicipio->setEnabled(false);
    BtCancelaImpClick();
}

void TCadCid::HabilitaCampos(bool habilita)
{
    TCadastroPadrao::HabilitaCampos(habilita);
    // Busca follows the enabled state of the fields.
    BtBusca->setEnabled(habilita);
}

void TCadCid::MostraCampos(bool mostra)
{
    TCadastroPadrao::MostraCampos(mostra);
    // Showing the fields hides the search panel, so the two never appear together.
    if (mostra)
        PnPesquisa->hide();
}

void TCadCid::VoltaCons()
{
    TCadastroPadrao::VoltaCons();
    // Import stays off while consulting.
    BtImpMunicipio->setEnabled(false);
}

bool TCadCid::PodeIniciarOpcao(TOpcao opcao)
{
    // The search opens on an empty table too.
    if (opcao == TOpcao::Pesquisa)
        return true;
    // Every other option keeps the base rules.
    return TCadastroPadrao::PodeIniciarOpcao(opcao);
}

void TCadCid::OpcaoPesquisa()
{
    // The import group is closed before the base search starts.
    BtImpMunicipio->setEnabled(false);
    BtCancelaImpClick();
    TCadastroPadrao::OpcaoPesquisa();
    EdPesquisa->clear();
    PnPesquisa->show();
    Foca(EdPesquisa);
}

// Scans the rows in table order for the first row whose upper-cased CIDADE is not less than the
// upper-cased target. If none is found it selects the last row, and a blank target selects row 0.
// For example, with CAMPINAS, SANTOS, SAO PAULO and the target "sa", row 1 (SANTOS) is selected.
// QString compares by code unit, so accented letters sort after Z.
void TCadCid::BtLocalizaClick()
{
    TTable& t = Tabela();
    // With no rows or no grid there is nothing to select.
    if (t.IsEmpty() || !Grade())
        return;
    const QString alvo = EdPesquisa->text().trimmed().toUpper();
    const int n = t.RecordCount();
    const int indice = t.FieldByName(QStringLiteral("CIDADE")).Index();
    int linha = -1;
    for (int i = 0; i < n && linha < 0; ++i)
        if (FValorParaTexto(t.Valor(i, indice)).toUpper() >= alvo)
            linha = i;
    if (linha < 0)
        linha = n - 1;
    // The record pointer and the grid selection are moved together so they stay on the same row.
    t.SetRecNo(linha);
    Grade()->selectRow(linha);
}

// ---------------------------------------------------------------- deletion

bool TCadCid::PodeExcluir()
{
    // Collects the registers that still use this city code; any entry refuses the deletion and
    // names them, joined by commas, after the \r line break.
    const QStringList registros =
        TConsultasCidades(Conexao()).RegistrosComCidade(Tabela().FieldByName(QStringLiteral("CODCIDADE")).AsString());
    if (registros.isEmpty())
        return true;
    MsgAviso(QStringLiteral("Exclusão inválida. Existem registros cadastrado(s) de\r") + registros.join(QLatin1Char(','))
             + QStringLiteral(" com esta cidade."));
    return false;
}

void TCadCid::ExcluiRegistro(bool daGrade)
{
    // A city still in use stays on the screen as it is.
    if (!PodeExcluir())
        return;
    // The notice is created before the question, and Excluido is called only after the record is
    // actually removed.
    TAvisoExclusao aviso(this);
    // Declining the question falls through to the same screen restore as a completed deletion.
    if (MsgPergunta(MsgConfirmaExclusao)) {
        try {
            Gravador().Exclui(Tabela());
            aviso.Excluido();
        } catch (const std::exception&) {
            MsgAviso(QStringLiteral("Ocorreu um erro ao excluir esta cidade. A mesmo deve estar sendo utilizada em "
                                    "algum cadastro. \rFavor verificar."));
            return;
        }
    }
    // A deletion from the grid needs no screen change.
    if (daGrade)
        return;
    // When consulting, deleting the last record cancels the option; otherwise the screen returns
    // to consultation. From the idle state, AbreOpcao runs its base path, since m_entraExclusao is
    // already false here.
    if (EmConsulta) {
        if (Tabela().IsEmpty()) {
            Cancelar();
            return;
        }
        VoltaCons();
    } else {
        AbreOpcao();
    }
}

// ---------------------------------------------------------------- listing

void TCadCid::PGeraImpressao(TEscritorLista& escritor)
{
    // Yes lists by name (CIDADE), No lists by code.
    const bool alfabetica = MsgPergunta(
        QStringLiteral("Deseja emitir relatório em ordem alfabética?\rRespondendo \"Não\" o mesmo saíra em ordem de "
                       "código."));
    ReordenaTabela(alfabetica ? QStringLiteral("CIDADE") : QStringLiteral("CODCIDADE"));
    TCadastroPadrao::PGeraImpressao(escritor);
    // The key order is restored once the listing is generated.
    ReordenaTabela(OrdemChave);
}

// ---------------------------------------------------------------- municipality

void TCadCid::BtBuscaClick()
{
    QString codigo;
    // CodMun takes whatever code the search returns, including an empty one.
    TFPesqMunicipio::PPesquisa(Cidade->text(), Estado->text(), codigo);
    CodMun->setText(codigo);
    Foca(CodMun);
}

void TCadCid::BtImpMunicipioClick()
{
    // Ignored while the button is off, as when an option is open or the level is "0".
    if (!BtImpMunicipio->isEnabled())
        return;
    EdCaminho->clear();
    Progresso->setValue(0);
    LbStatus->clear();
    GbImporta->show();
    Foca(EdCaminho);
}

void TCadCid::BtArquivoClick()
{
    // Only .xls files are offered.
    const QString arquivo = EscolheArquivoAbrir(QStringLiteral("Abrir"), QString(),
                                                QStringLiteral("Arquivos do Microsoft Excel |*.xls"));
    if (!arquivo.isEmpty())
        EdCaminho->setText(arquivo);
}

// Hides and resets the whole group. Option changes call it too, so opening any option discards a
// half-filled import.
void TCadCid::BtCancelaImpClick()
{
    GbImporta->hide();
    EdCaminho->clear();
    Progresso->setValue(0);
    LbStatus->clear();
}

void TCadCid::BtImportarClick()
{
    const QString caminho = EdCaminho->text().trimmed();
    if (caminho.isEmpty())
        return;
    // The wait cursor and the locked controls keep the import from being restarted or cancelled
    // while it runs.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    for (QWidget* w : {static_cast<QWidget*>(EdCaminho), static_cast<QWidget*>(BtArquivo),
                       static_cast<QWidget*>(BtImportar), static_cast<QWidget*>(BtCancelaImp)})
        w->setEnabled(false);
    {
        // The importer lives in its own block, so it is destroyed before the controls are
        // unlocked.
        TImportaMunicipios importa(Conexao());
        importa.AoStatus = [this](const QString& status) {
            LbStatus->setText(status);
            // repaint draws the label at once, because the import keeps the GUI thread busy and
            // the event loop would not paint it until the import ends.
            LbStatus->repaint();
        };
        importa.AoProgresso = [this](int posicao, int maximo) {
            // A maximum of at least 1 keeps QProgressBar from showing its busy indicator, which it
            // does when minimum and maximum are both 0; the value is clamped to the maximum.
            Progresso->setMaximum(qMax(maximo, 1));
            Progresso->setValue(qMin(posicao, Progresso->maximum()));
        };
        importa.PImportaMunicipios(caminho);
    }
    // Importar stays off, because BtCancelaImpClick clears the path and the empty text keeps it
    // disabled.
    for (QWidget* w : {static_cast<QWidget*>(EdCaminho), static_cast<QWidget*>(BtArquivo),
                       static_cast<QWidget*>(BtCancelaImp)})
        w->setEnabled(true);
    BtCancelaImpClick();
    QApplication::restoreOverrideCursor();
}

// ---------------------------------------------------------------- keys

bool TCadCid::TrataTecla(QKeyEvent* e)
{
    const int k = e->key();
    // Keys pressed with Alt or Ctrl go straight to the base class.
    if (e->modifiers() & (Qt::AltModifier | Qt::ControlModifier))
        return TCadastroPadrao::TrataTecla(e);
    QWidget* foco = ControleDaTecla();
    // Escape closes the import group only outside consultation, and only when no list pop-up is
    // open, so Escape in an open list is left to that list.
    if (k == Qt::Key_Escape && !EmConsulta && GbImporta->isVisible() && !FListaAberta(this)) {
        BtCancelaImpClick();
        return true;
    }
    // Enter on a blank path moves to the file button instead of taking the base Enter handling.
    if ((k == Qt::Key_Return || k == Qt::Key_Enter) && foco == EdCaminho && EdCaminho->text().trimmed().isEmpty()) {
        BtArquivo->setFocus();
        return true;
    }
    // Up steps back only from an edit.
    if (k == Qt::Key_Up && !qobject_cast<QLineEdit*>(foco))
        return false;
    // Every other key gets the base handling.
    return TCadastroPadrao::TrataTecla(e);
}
