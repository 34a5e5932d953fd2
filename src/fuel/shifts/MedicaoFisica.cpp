/*
 * Screen for a tank's physical dip. The user picks a tank, a date and, unless one dip per day is
 * set, a shift. The screen then prepares a new dip (PreparaInclusao) or loads the stored one
 * (AchaDip), takes the height or the litres, and writes through TGravaMedicao. The field exits
 * drive the flow: each checks its field and moves focus on, and BtOkClick runs them all again
 * before writing. Opcao holds the operation in progress; m_mostrada and m_linhaPesquisa remember a
 * dip shown by consultation or from a search, so Alteração and Exclusão act on it without
 * retyping.
 */
#include "fuel/shifts/MedicaoFisica.h"
#include "fuel/shifts/ComponentesPosto.h"
#include "fuel/shifts/ConsultasMedicao.h"

#include "core/ui/BotoesOpcao.h"
#include "core/Escritores.h"
#include "core/EstoqueMvGeral.h"
#include "core/Excecoes.h"
#include "core/FuncoesData.h"
#include "core/ui/FuncoesDataUi.h"
#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/DataSetModel.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"
#include "core/ui/AbreTela.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/BarraOpcoes.h"
#include "core/ui/DeclaraPagina.h"
#include "core/ui/Componentes.h"
#include "core/ui/FrmCadastroBasico.h"
#include "fuel/shifts/DigitaData.h"
#include "fuel/shifts/GradeTanque.h"
#include "core/ui/RelatorioPosto.h"
#include "fuel/shifts/TabelaMedicao.h"

#include <QApplication>
#include <QComboBox>
#include <QTableWidget>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTime>
#include <QVBoxLayout>

// Set at the end of the constructor; QPointer, so it turns null once the screen is destroyed.
QPointer<TFMedicaoFisica> FMedicaoFisica;

namespace {


// Shared refusal for PExecutaOpcao, PreparaInclusao and AchaDip whenever a later dip of the tank
// exists.
const QString kPosterior = QStringLiteral("Já existe(m) medição(ões) física(s) lançada(s) apos os dados digitados!\rPara alterar "
                                          "ou excluir esta medição fisica você terá que excluir as medições físicas posteriores.");

// The dip's fields, each label left of its field.
const TItemPagina kMedTanque[] = {
    {TDefCampo(QStringLiteral("Tanque"), QStringLiteral("CodTanque")).Mascara(QStringLiteral(">NN/NN;_")), {0, 0}},
    {TDefCombo(QString(), QStringLiteral("MostraTanque"), {}, {}), {0, 2}},
    {TDefBotao(QStringLiteral("..."), QStringLiteral("BtIncTanque")).Dica(QStringLiteral("Inclui Tanques")), {0, 3}},
    {TDefRotulo(QStringLiteral("Combustivel")), {1, 1, 1, 2}},
    {TDefRotulo(QStringLiteral("LbCombustivel"), QStringLiteral("Combustível")), {1, 0}},
};

// The shift picker is not declared here: the constructor builds it with FCriaTurno and places it
// beside the LbTurno label.
const TItemPagina kMedData[] = {
    {TDefCampo(QStringLiteral("Data Medição"), QStringLiteral("DtMedicao")).Data(), {2, 0}},
    {TDefRotulo(QStringLiteral("LbTurno"), QStringLiteral("Turno")), {3, 0}},
};

// The figures found (never typed) are read-only.
const TItemPagina kMedValores[] = {
    {TDefBotao(QStringLiteral("..."), QStringLiteral("btIncTurnos")).Dica(QStringLiteral("Inclui Turnos")), {3, 3}},
    {TDefCampo(QStringLiteral("Altura (cm)"), QStringLiteral("Altura")).Tamanho(4), {4, 0}},
    {TDefCampo(QStringLiteral("Litragem"), QStringLiteral("LtMedicao")).Numerico(3), {5, 0}},
    {TDefCampo(QStringLiteral("Estoque"), QStringLiteral("Estoque")).Numerico(3).SoLeitura(), {6, 0}},
    {TDefCampo(QStringLiteral("Hora Mediação"), QStringLiteral("HrMedicao")).SoLeitura(), {7, 0}},
    {TDefCampo(QStringLiteral("Data Medição"), QStringLiteral("DtMedAnt")).SoLeitura(), {9, 0}},
    {TDefCampo(QStringLiteral("Hora Mediação"), QStringLiteral("HrMedAnt")).SoLeitura(), {10, 0}},
    {TDefCampo(QStringLiteral("Litragem"), QStringLiteral("LtMedAnt")).Numerico(3).SoLeitura(), {11, 0}},
    {TDefCampo(QStringLiteral("Diferença do Nível do Tanque"), QStringLiteral("DifNivel")).Numerico(3).SoLeitura(), {12, 0}},
    {TDefRotulo(QStringLiteral("LbMedAnterior"), QStringLiteral(" Medição Anterior  ")), {8, 0}},
};

} // namespace

// ---------------------------------------------------------------- screen

const TBotaoBarra<TFMedicaoFisica> TFMedicaoFisica::kBotoes[] = {
    {&TFMedicaoFisica::BtInc, "BtInc", "&Inclusão", 2, FIniciaOpcao(&TFMedicaoFisica::PExecutaOpcao, TOpcao::Inclusao)},
    {&TFMedicaoFisica::BtAlt, "BtAlt", "&Alteração", 3, FIniciaOpcao(&TFMedicaoFisica::PExecutaOpcao, TOpcao::Alteracao)},
    {&TFMedicaoFisica::BtExc, "BtExc", "&Exclusão", 4, FIniciaOpcao(&TFMedicaoFisica::PExecutaOpcao, TOpcao::Exclusao)},
    {&TFMedicaoFisica::BtCons, "BtCons", "&Consulta", 5, FIniciaOpcao(&TFMedicaoFisica::PExecutaOpcao, TOpcao::Consulta)},
    {&TFMedicaoFisica::BtLista, "BtLista", "&Lista", 6, &TFMedicaoFisica::Lista},
    {&TFMedicaoFisica::BtPesq, "BtPesq", "&Pesquisa", 8, &TFMedicaoFisica::Pesquisa},
    {&TFMedicaoFisica::BtAnterior, "BtAnterior", "A&nterior"},
    {&TFMedicaoFisica::BtProximo, "BtProximo", "&Próximo"},
    {&TFMedicaoFisica::BtVoltar, "BtVoltar", "&Voltar", 0, &TFMedicaoFisica::Cancela},
    {&TFMedicaoFisica::BtOk, "BtOk", "&Ok", 0, &TFMedicaoFisica::BtOkClick},
    {&TFMedicaoFisica::BtCancelar, "BtCancelar", "&Cancelar", 0, &TFMedicaoFisica::Cancela},
    {&TFMedicaoFisica::BtSair, "BtSair", "&Sair", 0, &QWidget::close},
};

TFMedicaoFisica::TFMedicaoFisica(QWidget* pai) : TFrmChildBasico(pai)
{
    setObjectName(QStringLiteral("FMedicaoFisica"));
    setWindowTitle(QStringLiteral("Medição Física do Tanque"));
    // The first named connection is preferred; when it is not found, the other is used. Every
    // query and write of this screen goes through m_conexao.
    m_conexao = FLocalizaConexao(QStringLiteral("RoDuduriv"));
    if (!m_conexao)
        m_conexao = FLocalizaConexao(QStringLiteral("ZeZidivud"));
    auto* principal = new QVBoxLayout(this);
    auto* campos = new QWidget(this);
    principal->addWidget(campos);
    TDeclaraPagina p(campos);
    ATRIBUI_DECLARADOS(p.Declara(kMedTanque), CodTanque, MostraTanque, BtIncTanque, Combustivel);
    ATRIBUI_DECLARADOS(p.Declara(kMedData), DtMedicao);
    m_turno = FCriaTurno(campos, CodTurno, MostraTurno);
    p.Em(m_turno, {3, 1, 1, 2});
    ATRIBUI_DECLARADOS(p.Declara(kMedValores), btIncTurnos, Altura, LtMedicao, Estoque, HrMedicao, DtMedAnt, HrMedAnt,
                      LtMedAnt, DifNivel);
    // DifNivel follows either litres field. Example: 3200 now and 3500 before shows -300.
    auto diferenca = [this] { DifNivel->SetValor(LtMedicao->Valor() - LtMedAnt->Valor()); };
    connect(LtMedicao, &QLineEdit::textChanged, this, diferenca);
    connect(LtMedAnt, &QLineEdit::textChanged, this, diferenca);

    m_barra = std::make_unique<TBarraOpcoes>(this);
    TBarraOpcoes& barra = *m_barra;
    barra.Botoes(this, std::span(kBotoes));
    principal->addLayout(barra.Linha());
    Status = new QLabel(this);
    Status->setObjectName(QStringLiteral("Status"));
    principal->addWidget(Status);
    // Column 4 holds the shift code; it is hidden but read by MostraLinha to find the dip.
    barra.GradePesquisa(GridMedFisica, this, "GridMedFisica",
                        {QStringLiteral("DT. MEDIÇÃO"), QStringLiteral("TANQUE"), QStringLiteral("HR. MEDIÇÃO"),
                         QStringLiteral("LITRAGEM"), QStringLiteral("TURNO")},
                        [this](int linha) { MostraLinha(linha); });
    GridMedFisica->setColumnHidden(4, true);
    GridMedFisica->hide();
    // Placed between the fields and the button row with stretch 1; it stays hidden until Pesquisa
    // fills it.
    principal->insertWidget(1, GridMedFisica, 1);
    // The dips of the search, wrapping past either end with a beep.
    barra.Passo(BtAnterior, BtProximo, {.vazia = QStringLiteral("Não há nenhuma medição física cadastrada !"),
                                        .bipa = true,
                                        .semLinhas = [this] { Cancela(); }});
    // The registers beside the tank and the shift.
    connect(BtIncTanque, &QPushButton::clicked, this, [] { AbreTela(QStringLiteral("TFCadTanques")); });
    connect(btIncTurnos, &QPushButton::clicked, this, [] { AbreTela(QStringLiteral("TCadTurnos")); });

    {
        // Scoped so that the tank and shift queries are released once both pickers are loaded.
        const TConsultasMedicao consultas(m_conexao);
        PLigaCodigoLista(CodTanque, MostraTanque, FItensTanques(consultas.FTanques(LoginContext().CodEmpresa)));
        auto turnos = consultas.FAbreTurnos();
        m_turno->Carrega(*turnos->DataSet(), QStringLiteral("CODTURNO"), QStringLiteral("DESCRICAO"));
    }
    // Parameters are read before Cancela puts the screen idle, so the shift controls are hidden
    // from the first display when there is one dip per day.
    LeParametros();
    Cancela();
    // Enter on a field runs its exit.
    m_barra->EnterToma(CodTanque, [this] { CodTanqueExit2(); });
    m_barra->EnterToma(DtMedicao, [this] { DtMedicaoExit2(); });
    m_barra->EnterToma(CodTurno, [this] { CodTurnoExit2(); });
    m_barra->EnterToma(Altura, [this] { AlturaExit2(); });
    m_barra->EnterToma(LtMedicao, [this] { LtMedicaoExit2(); });
    FMedicaoFisica = this;
}

// Each call builds a new TConsultasMedicao; BtOkClick and PExclui read GERAESTOQUEMEDFIS through
// it at the moment of writing.
QString TFMedicaoFisica::Param(const QString& coluna) const
{
    return TConsultasMedicao(m_conexao).FParametro(coluna);
}

void TFMedicaoFisica::LeParametros()
{
    // Only "S" turns an option on; any other value, empty included, leaves it off.
    m_umaPorDia = Param(QStringLiteral("FAZUMAMEDFIS")) == QLatin1String("S");
    m_pesquisaTab = Param(QStringLiteral("PESQUISATAB")) == QLatin1String("S");
    // With one dip per day the shift picker and its register button are hidden, and the shift code
    // "00" is used instead.
    m_turno->setVisible(!m_umaPorDia);
    btIncTurnos->setVisible(!m_umaPorDia);
}

void TFMedicaoFisica::showEvent(QShowEvent* evento)
{
    // Only while idle, so the parameters never change in the middle of an operation.
    if (Opcao.Ociosa())
        LeParametros();
    TFrmChildBasico::showEvent(evento);
}

void TFMedicaoFisica::Limpa()
{
    CodTanque->clear();
    MostraTanque->setCurrentIndex(0);
    Combustivel->clear();
    DtMedicao->clear();
    m_turno->SetCodigo(QString());
    Altura->clear();
    for (TEditNumerico* e : {LtMedicao, Estoque, LtMedAnt, DifNivel})
        e->SetValor(0);
    HrMedicao->clear();
    DtMedAnt->clear();
    HrMedAnt->clear();
    // An empty CodTanque in m_medicao is how BtOkClick and PExclui tell that no dip has been
    // prepared or loaded.
    m_medicao = TMedicao();
}

void TFMedicaoFisica::Trava()
{
    // Locks every entry field. AbreValor reopens only the value field; PExecutaOpcao reopens the
    // key fields.
    for (QWidget* w : {static_cast<QWidget*>(CodTanque), static_cast<QWidget*>(MostraTanque), static_cast<QWidget*>(DtMedicao),
                       static_cast<QWidget*>(CodTurno), static_cast<QWidget*>(MostraTurno), static_cast<QWidget*>(Altura),
                       static_cast<QWidget*>(LtMedicao), static_cast<QWidget*>(BtIncTanque), static_cast<QWidget*>(btIncTurnos)})
        w->setEnabled(false);
}

void TFMedicaoFisica::Cancela()
{
    // Back to idle with the user's access level. Clearing m_mostrada makes the next Alteração or
    // Exclusão start with a typed lookup.
    Opcao.Cancela();
    Opcao.DefineNivel(FNivelAcessoCadastro(objectName()));
    m_mostrada = false;
    m_linhaPesquisa = -1;
    Status->clear();
    Limpa();
    Trava();
    // The operations the user's access level allows.
    FAplicaBotoesOpcao(TMaquinaOpcao::BotoesOciosos(Opcao.Nivel()),
                       TBotoesTela{BtInc, BtAlt, BtExc, BtCons, BtLista, BtPesq});
    for (QPushButton* b : {BtOk, BtCancelar, BtVoltar, BtAnterior, BtProximo})
        b->setEnabled(false);
    GridMedFisica->hide();
}

void TFMedicaoFisica::PExecutaOpcao(TOpcao opcao)
{
    // A dip already shown (by consultation or from a search) is altered or deleted in place. The
    // later-dip check comes before Opcao.Inicia, so a refusal leaves the shown dip as it was.
    if (m_mostrada && (opcao == TOpcao::Alteracao || opcao == TOpcao::Exclusao)) {
        // The dip on the screen, unless a later one exists.
        if (FExisteMedFisicaDepois(m_medicao.DtMedicao, m_medicao.HrMedicao)) {
            MsgAviso(kPosterior);
            return;
        }
        if (!Opcao.Inicia(opcao))
            return;
        if (opcao == TOpcao::Exclusao)
            PExclui();
        else
            AbreValor();
        return;
    }
    // When Opcao.Inicia refuses, nothing on the screen changes.
    if (!Opcao.Inicia(opcao))
        return;
    m_mostrada = false;
    m_linhaPesquisa = -1;
    Status->setText(Opcao.Titulo());
    Limpa();
    Trava();
    for (QPushButton* b : {BtInc, BtAlt, BtExc, BtCons, BtLista, BtPesq, BtAnterior, BtProximo, BtVoltar})
        b->setEnabled(false);
    GridMedFisica->hide();
    // Consultation and exclusion have no Ok: their flow ends in AchaDip once the key fields are
    // filled.
    BtOk->setEnabled(opcao == TOpcao::Inclusao || opcao == TOpcao::Alteracao);
    BtCancelar->setEnabled(true);
    for (QWidget* w : {static_cast<QWidget*>(CodTanque), static_cast<QWidget*>(MostraTanque), static_cast<QWidget*>(DtMedicao),
                       static_cast<QWidget*>(CodTurno), static_cast<QWidget*>(MostraTurno), static_cast<QWidget*>(BtIncTanque),
                       static_cast<QWidget*>(btIncTurnos)})
        w->setEnabled(true);
    // Inclusion prefills the movement date and the clock time to the second; BtOkClick keeps only
    // its first five characters (HH:mm).
    if (opcao == TOpcao::Inclusao) {
        DtMedicao->SetData(LoginContext().DataMovimentoData());
        HrMedicao->setText(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
    }
    CodTanque->setFocus();
}

void TFMedicaoFisica::AbreValor()
{
    // With PESQUISATAB the height is typed and AlturaExit2 finds the litres; otherwise the litres
    // are typed directly.
    QWidget* campo = m_pesquisaTab ? static_cast<QWidget*>(Altura) : static_cast<QWidget*>(LtMedicao);
    campo->setEnabled(true);
    BtOk->setEnabled(true);
    campo->setFocus();
}

// ---------------------------------------------------------------- checks

bool TFMedicaoFisica::CodTanqueExit2()
{
    // A disabled field passes, so BtOkClick's rerun of the exits skips the key fields that Trava
    // locked.
    if (!CodTanque->isEnabled())
        return true;
    QString codigo = CodTanque->text();
    // The mask leaves the slash in a blank field; removing it from a copy and trimming detects
    // blank. A blank is only refused when Ok has the focus, which BtOkClick sets first.
    if (codigo.remove(QLatin1Char('/')).trimmed().isEmpty()) {
        Combustivel->clear();
        if (focusWidget() == BtOk) {
            MsgAviso(QStringLiteral("O campo tanque não pode ficar em branco !"));
            Limpa();
            CodTanque->setFocus();
            return false;
        }
        return true;
    }
    const TConsultasMedicao consultas(m_conexao);
    const QString prod = consultas.FProdutoTanque(LoginContext().CodEmpresa, CodTanque->text());
    // Unknown tank: all fields are cleared and focus returns to the tank.
    if (!consultas.FTanqueCadastrado(LoginContext().CodEmpresa, CodTanque->text())) {
        MsgAviso(QStringLiteral("O tanque não cadastrado !"));
        Limpa();
        CodTanque->setFocus();
        return false;
    }
    PMostraCodigo(MostraTanque, CodTanque->text());
    Combustivel->setText(consultas.FDescricaoProduto(prod));
    DtMedicao->setFocus();
    return true;
}

bool TFMedicaoFisica::FExisteMedFisicaDepois(const QDate& dia, const QString& hora) const
{
    // Uses the tank in CodTanque, not the one in m_medicao, so the field must still hold the dip's
    // tank.
    return TConsultasMedicao(m_conexao).FExisteDepois(LoginContext().CodEmpresa, CodTanque->text(), dia, hora);
}

void TFMedicaoFisica::FMostraMedFisicaAnt(const QDate& dia, const QString& hora)
{
    const TMedicaoAnterior anterior = TConsultasMedicao(m_conexao).FAnterior(LoginContext().CodEmpresa, CodTanque->text(), dia, hora, m_umaPorDia);
    // With no earlier dip the date is left blank; the hour and litres are shown as FAnterior
    // returns them.
    DtMedAnt->setText(anterior.Encontrada ? anterior.Dia.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    HrMedAnt->setText(anterior.Hora);
    LtMedAnt->SetValor(anterior.Litros);
}

bool TFMedicaoFisica::PreparaInclusao(const QString& turno)
{
    const QDate dia = DtMedicao->DataValor();
    // With one dip per day the shift is "00", so this finds any dip of that day.
    if (TConsultasMedicao(m_conexao).FExisteNoTurno(LoginContext().CodEmpresa, CodTanque->text(), dia, turno)) {
        MsgAviso(m_umaPorDia ? QStringLiteral("Medição Física já cadastrada nesta data!")
                             : QStringLiteral("Medição Física já cadastrada neste turno!"));
        // A refusal drops the whole operation and goes back to idle.
        Cancela();
        return false;
    }
    if (FExisteMedFisicaDepois(dia, HrMedicao->text())) {
        MsgAviso(kPosterior);
        Cancela();
        return false;
    }
    m_medicao = TMedicao();
    m_medicao.CodEmpresa = LoginContext().CodEmpresa;
    m_medicao.CodTanque = CodTanque->text();
    m_medicao.DtMedicao = dia;
    m_medicao.CodTurno = turno;
    // The document is the date as eight digits yyyyMMdd followed by the shift code.
    m_medicao.Documento = dia.toString(QStringLiteral("yyyyMMdd")) + turno;
    Estoque->SetValor(TConsultasMedicao(m_conexao).FEstoqueTanque(m_medicao.CodEmpresa, m_medicao.CodTanque, dia));
    FMostraMedFisicaAnt(dia, HrMedicao->text());
    // Key fields are locked from here on; only the value field and Ok stay open.
    Trava();
    AbreValor();
    return true;
}

bool TFMedicaoFisica::AchaDip(const QString& turno)
{
    const QDate dia = DtMedicao->DataValor();
    TMedicao lida;
    // Not found: PExecutaOpcao(Opcao) restarts the same operation with the fields cleared.
    if (!TConsultasMedicao(m_conexao).FLeMedicao(LoginContext().CodEmpresa, CodTanque->text(), dia, turno, lida)) {
        MsgAviso(m_umaPorDia ? QStringLiteral("Medição Física não cadastrada nesta data!")
                             : QStringLiteral("Medição Física não cadastrada neste turno!"));
        PExecutaOpcao(Opcao);
        return false;
    }
    m_medicao = lida;
    PMostraDados();
    // The data is shown first, so the user sees the dip that cannot be changed.
    if ((Opcao == TOpcao::Alteracao || Opcao == TOpcao::Exclusao) && FExisteMedFisicaDepois(dia, m_medicao.HrMedicao)) {
        MsgAviso(kPosterior);
        PExecutaOpcao(Opcao);
        return false;
    }
    Trava();
    if (Opcao == TOpcao::Exclusao) {
        PExclui();
    } else if (Opcao == TOpcao::Alteracao) {
        AbreValor();
    } else {
        // Consultation: the dip stays shown, and Alteração or Exclusão on it follow the access
        // level, acting on m_medicao through PExecutaOpcao.
        m_mostrada = true;
        BtAlt->setEnabled(Opcao.Permitida(TOpcao::Alteracao));
        BtExc->setEnabled(Opcao.Permitida(TOpcao::Exclusao));
    }
    return true;
}

void TFMedicaoFisica::PMostraDados()
{
    HrMedicao->setText(m_medicao.HrMedicao);
    Altura->setText(m_medicao.Altura);
    LtMedicao->SetValor(m_medicao.LtMedicao);
    // Stock is read again from the tank's current movement for the dip's day; it is not taken from
    // the stored dip.
    Estoque->SetValor(
        TConsultasMedicao(m_conexao).FEstoqueTanque(m_medicao.CodEmpresa, m_medicao.CodTanque, m_medicao.DtMedicao));
    FMostraMedFisicaAnt(m_medicao.DtMedicao, m_medicao.HrMedicao);
}

bool TFMedicaoFisica::DtMedicaoExit2()
{
    if (!DtMedicao->isEnabled())
        return true;
    if (DtMedicao->Vazia()) {
        MsgAviso(QStringLiteral("Data da Medição Física não pode ficar em branco!"));
        DtMedicao->setFocus();
        return false;
    }
    // The date is completed before it is validated, so a partly typed date can still pass.
    DtMedicao->setText(CompletaData(DtMedicao->text()));
    if (!ValidaDataMask(DtMedicao, QStringLiteral("Data da Medição Física")))
        return false;
    // With one dip per day the date is the last key field, so it goes straight on to prepare or
    // load the dip.
    if (m_umaPorDia)
        return Opcao == TOpcao::Inclusao ? PreparaInclusao(QStringLiteral("00")) : AchaDip(QStringLiteral("00"));
    CodTurno->setFocus();
    return true;
}

bool TFMedicaoFisica::CodTurnoExit2()
{
    if (m_umaPorDia || !CodTurno->isEnabled())
        return true;
    const QString codigo = CodTurno->text().trimmed();
    if (codigo.isEmpty()) {
        if (focusWidget() == BtOk) {
            MsgAviso(QStringLiteral("O turno da medição não pode ficar em branco!"));
            CodTurno->setFocus();
            return false;
        }
        return true;
    }
    m_turno->SetCodigo(ZeroEsquerda(codigo, 2));
    // The padded code now in the field is what gets checked and then used as the key.
    if (!TConsultasMedicao(m_conexao).FTurnoCadastrado(CodTurno->text())) {
        MsgAviso(QStringLiteral("Turno não cadastrado!"));
        CodTurno->clear();
        CodTurno->setFocus();
        return false;
    }
    return Opcao == TOpcao::Inclusao ? PreparaInclusao(CodTurno->text()) : AchaDip(CodTurno->text());
}

bool TFMedicaoFisica::AlturaExit2()
{
    // Without PESQUISATAB the height field is never opened, and there is nothing to convert.
    if (!Altura->isEnabled() || !m_pesquisaTab)
        return true;
    QString altura = Altura->text();
    double litros = 0;
    bool limpa = false;
    // FRecusaAltura returns a refusal text, or empty on success, in which case it fills litres and
    // may rewrite altura; limpa tells whether the typed height must be cleared.
    const QString recusa =
        TConsultasMedicao(m_conexao).FRecusaAltura(LoginContext().CodEmpresa, CodTanque->text(), altura, litros, limpa);
    if (!recusa.isEmpty()) {
        MsgInformacao(recusa);
        if (limpa)
            Altura->clear();
        Altura->setFocus();
        return false;
    }
    Altura->setText(altura);
    LtMedicao->SetValor(litros);
    BtOk->setFocus();
    return true;
}

bool TFMedicaoFisica::LtMedicaoExit2()
{
    if (!LtMedicao->isEnabled())
        return true;
    // Zero or negative litres are refused only when Ok is pressed. The capacity check below runs
    // on every exit.
    if (LtMedicao->Valor() <= 0 && focusWidget() == BtOk) {
        MsgAviso(QStringLiteral("O litragem da medição tem que ser maior que zero!"));
        LtMedicao->setFocus();
        return false;
    }
    const double capacidade = TConsultasMedicao(m_conexao).FCapacidade(LoginContext().CodEmpresa, CodTanque->text());
    if (LtMedicao->Valor() > capacidade) {
        MsgAviso(QStringLiteral("O litragem da medição não pode ser maior que a capacidade do tanque!"));
        LtMedicao->setFocus();
        return false;
    }
    if (BtOk->isEnabled())
        BtOk->setFocus();
    return true;
}

// ---------------------------------------------------------------- Ok and deletion

void TFMedicaoFisica::BtOkClick()
{
    // Focus goes to Ok first, so every exit treats a blank field as an error.
    BtOk->setFocus();
    if (!CodTanqueExit2() || !DtMedicaoExit2() || !CodTurnoExit2() || !AlturaExit2() || !LtMedicaoExit2())
        return;
    // No dip was prepared or loaded (for example, an exit returned early), so there is nothing to
    // write.
    if (m_medicao.CodTanque.isEmpty())
        return;
    const bool inclusao = Opcao == TOpcao::Inclusao;
    // Only an inclusion sets the hour; an alteration keeps the stored one.
    if (inclusao)
        m_medicao.HrMedicao = HrMedicao->text().left(5);
    m_medicao.Altura = m_pesquisaTab ? Altura->text() : QString();
    m_medicao.LtMedicao = LtMedicao->Valor();
    const bool geraEstoque = Param(QStringLiteral("GERAESTOQUEMEDFIS")) == QLatin1String("S");
    try {
        // On failure the message is shown and the screen stays in the operation with the values as
        // typed, ready for another Ok.
        TGravaMedicao(m_conexao).Grava(m_medicao, inclusao, geraEstoque);
    } catch (const std::exception& e) {
        MsgInformacao(QString::fromUtf8(e.what()));
        return;
    }
    if (geraEstoque)
        MsgInformacao(QStringLiteral("Estoque atualizado !"));
    // A dip altered from the display is shown again; otherwise the next one.
    if (!inclusao && m_mostrada)
        VoltaAoMostrado();
    else
        PExecutaOpcao(Opcao);
}

void TFMedicaoFisica::VoltaAoMostrado()
{
    // A dip reached from the search is shown again from its grid row. Otherwise the screen
    // switches to Consulta and reloads it from the key fields still on the screen.
    if (m_linhaPesquisa >= 0) {
        MostraLinha(m_linhaPesquisa);
        return;
    }
    Opcao = TOpcao::Consulta;
    Status->setText(Opcao.Titulo());
    BtOk->setEnabled(false);
    BtCancelar->setEnabled(true);
    AchaDip(m_medicao.CodTurno);
}

void TFMedicaoFisica::PExclui()
{
    // Reached with nothing loaded, the screen goes back to idle.
    if (m_medicao.CodTanque.isEmpty()) {
        MsgAviso(QStringLiteral("Não há nenhuma medição física cadastrada !"));
        Cancela();
        return;
    }
    if (MsgPergunta(QStringLiteral("Confirma Exclusão desta Medição Física do Tanque ?"))) {
        try {
            TGravaMedicao(m_conexao).Exclui(m_medicao, Param(QStringLiteral("GERAESTOQUEMEDFIS")) == QLatin1String("S"));
        } catch (const std::exception& e) {
            MsgInformacao(QString::fromUtf8(e.what()));
        }
    }
    // Confirmed, refused or failed, exclusion restarts with cleared fields for the next dip.
    PExecutaOpcao(TOpcao::Exclusao);
}

// ---------------------------------------------------------------- search and listing

void TFMedicaoFisica::Pesquisa()
{
    if (!TFDigitaData::Pergunta(this))
        return;
    // The period typed in TFDigitaData is read back through its static accessors as text and
    // converted to dates here.
    const QList<QStringList> linhas = TConsultasMedicao(m_conexao).FLinhasPesquisa(
        LoginContext().CodEmpresa, FTextoParaData(TFDigitaData::PeriodoIni()), FTextoParaData(TFDigitaData::PeriodoFim()));
    if (linhas.isEmpty()) {
        MsgAviso(QStringLiteral("Não há nenhuma medição física cadastrada !"));
        return;
    }
    m_barra->PreencheGrade(linhas);
    // Hides the hour column when there is one dip per day.
    GridMedFisica->setColumnHidden(2, m_umaPorDia);
    for (QPushButton* b : {BtInc, BtAlt, BtExc, BtCons, BtLista, BtPesq, BtOk})
        b->setEnabled(false);
    BtVoltar->setEnabled(true);
    BtCancelar->setEnabled(true);
    m_barra->AbreGrade();
}

void TFMedicaoFisica::MostraLinha(int linha)
{
    // Rows outside the grid, as stepping past either end can ask for, are ignored.
    if (linha < 0 || linha >= GridMedFisica->rowCount())
        return;
    GridMedFisica->setCurrentCell(linha, 0);
    GridMedFisica->hide();
    Opcao.ExibeRegistro();
    Status->setText(Opcao.Titulo());
    CodTanque->setText(GridMedFisica->item(linha, 1)->text());
    PMostraCodigo(MostraTanque, CodTanque->text());
    DtMedicao->setText(GridMedFisica->item(linha, 0)->text());
    m_turno->SetCodigo(GridMedFisica->item(linha, 4)->text());
    Combustivel->setText(TConsultasMedicao(m_conexao).FCombustivelTanque(LoginContext().CodEmpresa, CodTanque->text()));
    // The shift comes from the hidden column, so rows with the same tank and date are still told
    // apart.
    AchaDip(GridMedFisica->item(linha, 4)->text());
    // Stepped through from the search: Alteração and Exclusão act on it.
    Opcao.ExibeRegistro(TOpcao::Pesquisa);
    for (QPushButton* b : {BtAnterior, BtProximo, BtCancelar, BtVoltar})
        b->setEnabled(true);
    BtOk->setEnabled(false);
    // Remembered so that VoltaAoMostrado returns to this row after an alteration.
    m_linhaPesquisa = linha;
}

void TFMedicaoFisica::Lista()
{
    if (!TFDigitaData::Pergunta(this))
        return;
    const QString destino = FDestinoLista(this);
    // An empty or "C" destination ends the listing here.
    if (destino.isEmpty() || destino == QLatin1String("C"))
        return;
    auto listagem = TConsultasMedicao(m_conexao).FAbreListagem(LoginContext().CodEmpresa, FTextoParaData(TFDigitaData::PeriodoIni()),
                                                    FTextoParaData(TFDigitaData::PeriodoFim()));
    TQueryBdeDbExpress& q = *listagem;
    if (q.IsEmpty()) {
        MsgAviso(QStringLiteral("Não há nenhuma medição física cadastrada !"));
        return;
    }
    const std::unique_ptr<TSaidaRelatorio> saida = FAbreSaidaLista(
        this,
        {m_umaPorDia ? 140 : 159, QStringLiteral("Relatorio de Medição Física"),
         QStringLiteral("Periodo de ") + TFDigitaData::PeriodoIni() + QStringLiteral(" a ") + TFDigitaData::PeriodoFim(),
         m_umaPorDia ? QStringLiteral("Data Med.,000;Tanque,015;Combustivel,065;Hora Med.,115;Litragem,130")
                     : QStringLiteral("Data Med.,000;Tanque,015;Combustivel,065;Turno,115;Hora Med.,135;Litragem,151")},
        destino);
    if (!saida)
        return;
    // EscreveListagem walks the query and sends each field, with its column and an end-of-line
    // flag, to the chosen output.
    TConsultasMedicao::EscreveListagem(q, m_umaPorDia, [&saida](const QString& texto, int coluna, bool fimLinha) {
        saida->Coluna(texto, coluna, fimLinha);
    });
    saida->Finaliza();
}

// ---------------------------------------------------------------- keys

bool TFMedicaoFisica::TrataTecla(QKeyEvent* evento)
{
    // The third argument tells the bar whether the screen is in use: an operation running, a dip
    // shown or the search grid open. Cancela is what the bar may run for it.
    if (m_barra->TrataTecla(evento, focusWidget(), !Opcao.Ociosa() || m_mostrada || GridMedFisica->isVisible(), [this] { Cancela(); }))
        return true;
    return TFrmChildBasico::TrataTecla(evento);
}

bool TFMedicaoFisica::TeclaFuncao(int numero)
{
    // The bar gets the function key first; the base class only sees keys the bar does not take.
    return m_barra->TeclaFuncao(numero) || TFrmChildBasico::TeclaFuncao(numero);
}
