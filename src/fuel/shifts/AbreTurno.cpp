/*
 * Runs the screen that opens a shift. The user types a start and end date and time, picks a shift
 * and ticks attendants, and Ok writes the opening through TGravaAbreTurno. The option buttons
 * drive a TMaquinaOpcao. Inclusion goes field by field to PassoHoraFim, which asks
 * TConsultasAbreTurno whether that window may be used. Alteration, exclusion and query use the
 * same window to find an existing opening, load its rows into Linhas and show them. Carregado
 * marks an opening on display, so that Alterar and Excluir act on it without retyping; the search
 * grid is another way to load one. GuardaMovimentos blocks changes once movements exist under the
 * opening.
 */
#include "fuel/shifts/AbreTurno.h"
#include "core/ui/AtivacaoMdi.h"
#include "fuel/shifts/ComponentesPosto.h"

#include "core/db/Dicionario.h"

#include "core/FuncoesData.h"
#include "core/ui/FuncoesDataUi.h"
#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/Procedimentos.h"
#include "core/consultas/ConsultasTurnos.h"
#include "core/db/Conexao.h"
#include "core/db/DataSet.h"
#include "core/db/DataSetModel.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/DeclaraPagina.h"
#include "core/ui/AbreTela.h"
#include "core/ui/Componentes.h"
#include "fuel/shifts/ConsultasAbreTurno.h"
#include "fuel/shifts/GravaAbreTurno.h"
#include "fuel/shifts/ListaControles.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSet>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTime>
#include <QVBoxLayout>

// Points to the open screen. The constructor sets it last, and QPointer turns it null when the
// window is destroyed.
QPointer<TFAbreTurno> FAbreTurno;

// Each entry gives the member button, its object name, caption, function-key number and action.
// BtImprimir has no action here because its click is connected in the constructor, and
// Anterior/Próximo are wired by Passo.
const TBotaoBarra<TFAbreTurno> TFAbreTurno::kBotoes[] = {
    {&TFAbreTurno::BtIncluir, "BtIncluir", "&Incluir (F2)", 2, FIniciaOpcao(&TFAbreTurno::IniciaOpcao, TOpcao::Inclusao)},
    {&TFAbreTurno::BtAlterar, "BtAlterar", "&Alterar (F3)", 3, FIniciaOpcao(&TFAbreTurno::IniciaOpcao, TOpcao::Alteracao)},
    {&TFAbreTurno::BtExcluir, "BtExcluir", "&Excluir (F4)", 4, FIniciaOpcao(&TFAbreTurno::IniciaOpcao, TOpcao::Exclusao)},
    {&TFAbreTurno::BtConsultar, "BtConsultar", "C&onsultar (F5)", 5, FIniciaOpcao(&TFAbreTurno::IniciaOpcao, TOpcao::Consulta)},
    {&TFAbreTurno::BtImprimir, "BtImprimir", "Im&primir (F7)", 7},
    {&TFAbreTurno::BtPesquisar, "BtPesquisar", "Pes&quisar (F8)", 8, &TFAbreTurno::Pesquisa},
    {&TFAbreTurno::BtOk, "BtOk", "Confirmar (F9)", 9, &TFAbreTurno::BtOkClick},
    {&TFAbreTurno::BtCancelar, "BtCancelar", "&Cancelar", 0, &TFAbreTurno::Cancela},
    {&TFAbreTurno::BtAnterior, "BtAnterior", "A&nterior"},
    {&TFAbreTurno::BtProximo, "BtProximo", "Pró&ximo"},
    {&TFAbreTurno::BtSair, "BtSair", "&Sair", 0, &QWidget::close},
};

namespace {

const QString kHoraVazia = QStringLiteral("  :  :  ");

// Separators and spaces are dropped before the test, so a field holding only its mask counts as
// blank. For example, "  :  :  " is blank and "08:  :  " is not.
bool HoraVazia(const QLineEdit* e)
{
    QString t = e->text();
    t.remove(QLatin1Char(':'));
    return t.trimmed().isEmpty();
}

// The opening's window, each label above its field.
const TItemPagina kJanelaAbreTurno[] = {
    {TDefCampo(QStringLiteral("Dt. Início"), QStringLiteral("DataIni")).Data()},
    {TDefCampo(QStringLiteral("Hr. Início"), QStringLiteral("HoraIni")).Mascara(QStringLiteral("99:99:99;_"))},
    {TDefCampo(QStringLiteral("Dt. Term."), QStringLiteral("DataFim")).Data()},
    {TDefCampo(QStringLiteral("Hr. Term."), QStringLiteral("HoraFim")).Mascara(QStringLiteral("99:99:99;_"))},
};

// Trims first, so padded text from a field or a grid cell still converts.
QDate Data(const QString& texto) { return FTextoParaData(texto.trimmed()); }

} // namespace

TFAbreTurno::TFAbreTurno(QWidget* pai) : TFrmChildBasico(pai)
{
    setObjectName(QStringLiteral("FAbreTurno"));
    setWindowTitle(QStringLiteral("Abertura de Turno"));
    m_conexao = FLocalizaConexao(QStringLiteral("ZeZidivud"));
    // The rounding mode of amounts, as the station parameters hold it now.
    LoginContext().TipoArredondamento =
        Consultas().FTipoArredondamento().trimmed().toInt();

    auto* principal = new QVBoxLayout(this);
    auto* campos = new QWidget(this);
    principal->addWidget(campos);
    TDeclaraPagina p(campos);
    p.rotuloAcima = true;
    ATRIBUI_DECLARADOS(p.Declara(kJanelaAbreTurno), DataIni, HoraIni, DataFim, HoraFim);
    p.Em(new QLabel(QStringLiteral("Turno"), campos), {2, 0});
    // FCriaTurno ties the code field and the description combo together, so m_turno->SetCodigo
    // later fills or clears both at once.
    m_turno = FCriaTurno(campos, CodTurno, MostraTurno);
    p.Em(m_turno, {3, 0, 1, 4});
    p.Em(new QLabel(QStringLiteral("Frentistas"), campos), {4, 0});
    ListaFrentistas = new QListWidget(campos);
    ListaFrentistas->setObjectName(QStringLiteral("ListaFrentistas"));
    p.Em(ListaFrentistas, {5, 0, 1, 4});

    m_barra = std::make_unique<TBarraOpcoes>(this);
    // The grid columns follow the rows of FLinhasPesquisa. CarregaLinhaGrade reads the first four
    // columns as the window of the opening.
    principal->addWidget(m_barra->PainelPesquisa(
        PPesq, GridTurnos, "GridTurnos",
        {QStringLiteral("Dt. Início"), QStringLiteral("Hr. Início"), QStringLiteral("Dt. Término"), QStringLiteral("Hr. Término"),
         QStringLiteral("Turno")},
        [this](int linha) { CarregaLinhaGrade(linha); }, QStringLiteral("  Listagem de Turnos em Aberto")));

    TBarraOpcoes& barra = *m_barra;
    barra.Botoes(this, std::span(kBotoes));
    // Imprimir opens the shift-movement report screen by class name instead of printing from here.
    connect(BtImprimir, &QPushButton::clicked, this, [] { AbreTela(QStringLiteral("TFRlMvTurnos")); });
    principal->addLayout(barra.Linha());
    Status = new QLabel(this);
    Status->setObjectName(QStringLiteral("Status"));
    principal->addWidget(Status);
    // The fields are cleared before each step. If the lookup of the new row finds nothing,
    // CarregaLinhaGrade returns early and the screen stays empty instead of showing the previous
    // opening.
    barra.Passo(BtAnterior, BtProximo, {.mostra = [this](int linha) {
                    LimpaCampos();
                    CarregaLinhaGrade(linha);
                }});

    // The shifts and the attendants.
    m_turno->Carrega(*Consultas().FAbreTurnos()->DataSet(), QStringLiteral("CODTURNO"), QStringLiteral("DESCRICAO"));
    CarregaFrentistas();
    Carregado = false;
    EstadoOcioso();
    // Enter on a field runs its exit.
    m_barra->Enter(DataIni, [this] { return !ValidaDataIni(); });
    m_barra->Enter(HoraIni, [this] { return !ValidaHoraIni(); });
    m_barra->Enter(DataFim, [this] { return !ValidaDataFim(); });
    m_barra->EnterToma(HoraFim, [this] { ValidaHoraFim(true); }); // each outcome places the focus itself
    // An empty code opens the shift list to pick from. A valid code jumps to the attendants, while
    // a refused one keeps the focus that ValidaTurno placed.
    m_barra->EnterToma(CodTurno, [this] {
        if (CodTurno->text().trimmed().isEmpty()) {
            MostraTurno->setFocus();
            MostraTurno->showPopup();
        } else if (ValidaTurno(false)) {
            ListaFrentistas->setFocus();
        }
    });
    m_barra->EnterSegue(MostraTurno, [this] { return ValidaTurno(false); }, ListaFrentistas);
    m_barra->EnterToma(ListaFrentistas, [this] {
        if (BtOk->isEnabled())
            BtOk->setFocus();
    });
    FAbreTurno = this;
}

// The attendants, read anew each time the window is activated, so that one
// registered meanwhile can be put on duty; the marks already made stay.
void TFAbreTurno::CarregaFrentistas()
{
    // The marks are kept by the first four characters of the item text, where the attendant code
    // starts, because the list is rebuilt from the query.
    QSet<QString> marcados;
    for (int i = 0; i < ListaFrentistas->count(); ++i)
        if (ListaFrentistas->item(i)->checkState() == Qt::Checked)
            marcados.insert(ListaFrentistas->item(i)->text().left(4));
    // The current row is put back only if the new list is still long enough to have it.
    const int atual = ListaFrentistas->currentRow();
    ListaFrentistas->clear();
    const auto consulta = Consultas().FAbreFrentistas();
    TQueryBdeDbExpress& q = *consulta;
    for (; !q.Eof(); q.Next()) {
        const QString codigo = q.FieldByName(QStringLiteral("CODVENDEDOR")).AsString().trimmed();
        auto* item = new QListWidgetItem(codigo + QStringLiteral("  ") + q.FieldByName(QStringLiteral("NOME")).AsString().trimmed(),
                                         ListaFrentistas);
        // Every attendant is checkable, and the mark is restored when the code was marked before
        // the reload.
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(marcados.contains(codigo.left(4)) ? Qt::Checked : Qt::Unchecked);
    }
    if (atual >= 0 && atual < ListaFrentistas->count())
        ListaFrentistas->setCurrentRow(atual);
}

bool TFAbreTurno::event(QEvent* e)
{
    // Inside the main window's area the activation is the area's change of
    // active child; a window on its own gets its own activation.
    if ((e->type() == QEvent::ParentChange || e->type() == QEvent::Show) && !m_ativacaoLigada)
        m_ativacaoLigada = FLigaAtivacaoMdi(this, [this] { CarregaFrentistas(); });
    // Outside an MDI subwindow there is no area to report activation, so the window's own
    // activation reloads the attendants.
    if (e->type() == QEvent::WindowActivate && !qobject_cast<QMdiSubWindow*>(parentWidget()))
        CarregaFrentistas();
    return TFrmChildBasico::event(e);
}

// ---------------------------------------------------------------- state

void TFAbreTurno::HabilitaCampos(bool habilita)
{
    for (QWidget* w : {static_cast<QWidget*>(DataIni), static_cast<QWidget*>(HoraIni), static_cast<QWidget*>(DataFim),
                       static_cast<QWidget*>(HoraFim), static_cast<QWidget*>(CodTurno),
                       static_cast<QWidget*>(MostraTurno), static_cast<QWidget*>(ListaFrentistas)})
        w->setEnabled(habilita);
}

void TFAbreTurno::LimpaCampos()
{
    DataIni->clear();
    DataFim->clear();
    HoraIni->clear();
    HoraFim->clear();
    // SetCodigo with an empty code clears both the shift field and its combo.
    m_turno->SetCodigo(QString());
    // The attendants stay in the list and only their marks are cleared, so no reload is needed.
    for (int i = 0; i < ListaFrentistas->count(); ++i)
        ListaFrentistas->item(i)->setCheckState(Qt::Unchecked);
}

// The idle state: fields empty and disabled, search hidden, option buttons on, navigation and Ok
// off.
void TFAbreTurno::EstadoOcioso()
{
    LimpaCampos();
    Status->clear();
    Opcao.Cancela();
    Carregado = false;
    HabilitaCampos(false);
    PPesq->hide();
    for (QPushButton* b : {BtIncluir, BtExcluir, BtAlterar, BtConsultar, BtImprimir, BtPesquisar})
        b->setEnabled(true);
    for (QPushButton* b : {BtAnterior, BtProximo, BtOk, BtCancelar})
        b->setEnabled(false);
    BtIncluir->setFocus();
}

void TFAbreTurno::Cancela() { EstadoOcioso(); }

// There are three paths: inclusion starts on an empty, editable screen with the dates preset;
// alteration or exclusion of a loaded opening go to PreparaCarregado; anything else asks for the
// window to be typed.
void TFAbreTurno::IniciaOpcao(TOpcao opcao)
{
    Opcao.Inicia(opcao);
    Status->setText(QStringLiteral("  ") + Opcao.Titulo());
    for (QPushButton* b : {BtIncluir, BtExcluir, BtAlterar, BtConsultar, BtImprimir, BtPesquisar, BtAnterior, BtProximo})
        b->setEnabled(false);
    PPesq->hide();
    BtCancelar->setEnabled(true);
    if (opcao == TOpcao::Inclusao) {
        HabilitaCampos(true);
        LimpaCampos();
        // Both dates start on the movement date of the login, so a same-day shift only needs its
        // times.
        DataIni->setText(LoginContext().DataMovimento);
        DataFim->setText(LoginContext().DataMovimento);
        BtOk->setEnabled(true);
        DataIni->setFocus();
        return;
    }
    // Carregado is reset before PreparaCarregado. When PreparaCarregado calls IniciaOpcao again
    // after a refusal or a deletion, the call then takes the retype path instead of looping.
    if (Carregado && (opcao == TOpcao::Alteracao || opcao == TOpcao::Exclusao)) {
        Carregado = false;
        HabilitaCampos(true);
        PreparaCarregado();
        return;
    }
    // Here the opening must be found by typing its window. Ok stays off until PassoHoraFim or
    // PreparaCarregado turns it on.
    Carregado = false;
    HabilitaCampos(true);
    LimpaCampos();
    BtOk->setEnabled(false);
    DataIni->setFocus();
}

// An opening on display, in alteration or exclusion: the guard, then the
// deletion or the edit of its shift and attendants.
void TFAbreTurno::PreparaCarregado()
{
    // A refusal restarts the same option on an empty screen; Carregado is already false.
    if (!GuardaMovimentos()) {
        IniciaOpcao(Opcao);
        return;
    }
    if (Opcao == TOpcao::Exclusao) {
        // Whether the opening was deleted or the question declined, the option restarts empty,
        // because the loaded rows no longer match the screen.
        if (PExcluiMvTurno(true))
            MsgInformacao(QStringLiteral("Abertura de turno excluída com sucesso."));
        IniciaOpcao(Opcao);
        return;
    }
    if (Opcao == TOpcao::Alteracao) {
        // In alteration only the shift and the attendants can change. With HoraFim disabled,
        // BtOkClick skips the window checks, and PGravaMvTurno passes the loaded opening number.
        for (QWidget* w : {static_cast<QWidget*>(DataIni), static_cast<QWidget*>(HoraIni),
                           static_cast<QWidget*>(DataFim), static_cast<QWidget*>(HoraFim)})
            w->setEnabled(false);
        BtOk->setEnabled(true);
        CodTurno->setFocus();
    }
}

// ---------------------------------------------------------------- queries

bool TFAbreTurno::FMontaSqlAbreTurno(const QString& codEmpresa, const QString& dataIni, const QString& horaIni,
                                     const QString& dataFim, const QString& horaFim, const QString& codTurno,
                                     const QString& codVendedor, const QString& numOrd, const QString& controle,
                                     const QString& status)
{
    // Linhas is replaced even when the result is empty, so a failed lookup also drops the opening
    // loaded before.
    Linhas = Consultas().FLinhasDaJanela(codEmpresa, dataIni, horaIni, dataFim, horaFim, codTurno, codVendedor, numOrd,
                                         controle, status);
    return !Linhas.isEmpty();
}

bool TFAbreTurno::FVerificaTurnoDia(const QString& dataIni, const QString& dataFim, const QString& codTurno)
{
    // In alteration the opening's own number is passed to be left out, so keeping the same shift
    // does not count as a clash with itself.
    const QString numOrd = Opcao == TOpcao::Alteracao ? NumOrdCarregado() : QString();
    return Consultas().FTurnoNoPeriodo(LoginContext().CodEmpresa, QDateTime(Data(dataIni), QTime(0, 0)),
                                       QDateTime(Data(dataFim), QTime(0, 0)), codTurno, numOrd);
}

void TFAbreTurno::PMostraDados(bool mostraJanela)
{
    // With nothing loaded the screen is left as it is.
    if (Linhas.isEmpty())
        return;
    // The shift and the window are taken from the first row.
    const TLinha& l = Linhas.first();
    m_turno->SetCodigo(l.codTurno);
    // mostraJanela is false when the user typed the window, so the typed text is not overwritten.
    if (mostraJanela) {
        DataIni->setText(l.dataIni);
        HoraIni->setText(l.horaIni);
        DataFim->setText(l.dataFim);
        HoraFim->setText(l.horaFim);
    }
    // An attendant is marked when its code appears in any row of the opening.
    QStringList vendedores;
    for (const TLinha& r : Linhas)
        vendedores << r.codVendedor;
    for (int i = 0; i < ListaFrentistas->count(); ++i) {
        QListWidgetItem* item = ListaFrentistas->item(i);
        item->setCheckState(vendedores.contains(item->text().left(4)) ? Qt::Checked : Qt::Unchecked);
    }
    // The control numbers of all rows are kept as text, and GuardaMovimentos parses them back.
    ListaControles = FTextoListaControles(Controles());
}

QStringList TFAbreTurno::Controles() const
{
    QStringList r;
    for (const TLinha& l : Linhas)
        r << l.controle;
    return r;
}

// Empty when nothing is loaded, which makes a save an inclusion.
QString TFAbreTurno::NumOrdCarregado() const { return Linhas.isEmpty() ? QString() : Linhas.first().numOrd; }

// The opening may be changed only while nothing was recorded under its
// control numbers and it is not closed.
bool TFAbreTurno::GuardaMovimentos()
{
    // Both the rows and the control numbers parsed from ListaControles go to the query, which
    // reports whether anything was recorded under them.
    const bool usada = Consultas().FAberturaUsada(Linhas, FControlesDaLista(ListaControles));
    if (usada)
        MsgInformacao(QStringLiteral("Esta abertura de turno não pode ser alterada ou excluída porque existem "
                                     "movimentos nela!"));
    return !usada;
}

// ---------------------------------------------------------------- checks

bool TFAbreTurno::ValidaDataIni()
{
    if (DataIni->Vazia()) {
        MsgInformacao(QStringLiteral("A data inicial não pode ficar em branco!"));
        DataIni->setFocus();
        return false;
    }
    return ValidaDataMask(DataIni, QStringLiteral("Data inicial "));
}

bool TFAbreTurno::ValidaDataFim()
{
    if (DataFim->Vazia()) {
        MsgInformacao(QStringLiteral("A data final não pode ficar em branco!"));
        DataFim->setFocus();
        return false;
    }
    // The start date is checked again first, so the end date is never compared with an invalid
    // start.
    if (!ValidaDataIni() || !ValidaDataMask(DataFim, QStringLiteral("Data final ")))
        return false;
    // Example: a start of 10/05 and an end of 09/05 clears the end date and keeps the focus there.
    if (Data(DataIni->text()) > Data(DataFim->text())) {
        MsgInformacao(QStringLiteral("A data final não pode ser menor que a data inicial!"));
        DataFim->clear();
        DataFim->setFocus();
        return false;
    }
    return true;
}

namespace {
bool ValidaHora(QLineEdit* e)
{
    // Only the strict HH:mm:ss form is accepted; for example, "25:00:00" fails and empties the
    // field. A valid time is written back in that form.
    const QTime h = QTime::fromString(e->text().trimmed(), QStringLiteral("HH:mm:ss"));
    if (!h.isValid()) {
        MsgInformacao(QStringLiteral("Hora iválida!"));
        e->clear();
        e->setFocus();
        return false;
    }
    e->setText(h.toString(QStringLiteral("HH:mm:ss")));
    return true;
}
} // namespace

bool TFAbreTurno::ValidaHoraIni()
{
    if (HoraVazia(HoraIni)) {
        MsgInformacao(QStringLiteral("A hora inicial não pode ficar em branco!"));
        HoraIni->clear();
        HoraIni->setFocus();
        return false;
    }
    // The start date is checked too, so Enter on the start time validates the whole start.
    return ValidaDataIni() && ValidaHora(HoraIni);
}

bool TFAbreTurno::ValidaHoraFim(bool comPasso)
{
    // A disabled end time, as in the alteration of a loaded opening, counts as passing.
    if (!HoraFim->isEnabled())
        return true;
    // Each check re-runs the earlier ones, so Enter on the end time or Ok validates the whole
    // window in field order, and the focus lands on the first wrong field.
    if (!ValidaHoraIni())
        return false;
    if (HoraVazia(HoraFim)) {
        MsgInformacao(QStringLiteral("A hora final não pode ficar em branco!"));
        HoraFim->setFocus();
        return false;
    }
    if (!ValidaDataFim() || !ValidaHora(HoraFim))
        return false;
    // Times are compared only when the dates are the same text. For example, 08:00:00 to 06:00:00
    // on one day is refused, while the same times across two days pass.
    if (DataIni->text() == DataFim->text()
        && QTime::fromString(HoraIni->text(), QStringLiteral("HH:mm:ss"))
               > QTime::fromString(HoraFim->text(), QStringLiteral("HH:mm:ss"))) {
        MsgInformacao(QStringLiteral("A hora final não pode ser menor que a hora inicial!"));
        HoraFim->clear();
        HoraFim->setFocus();
        return false;
    }
    // comPasso is true from Enter on the end time and, from Ok, only for inclusion.
    return comPasso ? PassoHoraFim() : true;
}

// The step of the operation once the window is typed.
bool TFAbreTurno::PassoHoraFim()
{
    const QString empresa = LoginContext().CodEmpresa;
    // For inclusion the query gives the refusal text, if any. doTurno says whether the shift or
    // the window is at fault, and that decides where the focus goes.
    if (Opcao == TOpcao::Inclusao) {
        bool doTurno = false;
        const QString recusa = Consultas().FRecusaNovaJanela(empresa, DataIni->text(), HoraIni->text(), DataFim->text(),
                                                             HoraFim->text(), CodTurno->text(), Linhas, doTurno);
        if (!recusa.isEmpty()) {
            MsgInformacao(recusa);
            (doTurno ? static_cast<QWidget*>(CodTurno) : DataIni)->setFocus();
            return false;
        }
        CodTurno->setFocus();
        return true;
    }
    // The other options use the window as a lookup key for an open opening of the branch.
    if (!FMontaSqlAbreTurno(empresa, DataIni->text(), HoraIni->text(), DataFim->text(), HoraFim->text())) {
        MsgInformacao(QStringLiteral("Não existe um turno aberto no período digitado!"));
        DataIni->setFocus();
        return false;
    }
    PMostraDados(false);
    // PreparaCarregado moves the screen on by itself, so false keeps the caller from moving the
    // focus again.
    if (Opcao == TOpcao::Alteracao || Opcao == TOpcao::Exclusao) {
        PreparaCarregado();
        return false; // the screen has moved on by itself
    }
    // A query ends as a display, from which Alterar or Excluir act on the loaded opening through
    // Carregado.
    if (Opcao == TOpcao::Consulta) {
        HabilitaCampos(false);
        BtAlterar->setEnabled(true);
        BtExcluir->setEnabled(true);
        BtOk->setEnabled(false);
        Carregado = true;
        BtAlterar->setFocus();
    }
    return false;
}

bool TFAbreTurno::ValidaTurno(bool noOk)
{
    // A hidden or disabled shift field counts as passing.
    if (!CodTurno->isVisible() || !CodTurno->isEnabled())
        return true;
    const QString codigo = CodTurno->text().trimmed();
    if (codigo.isEmpty()) {
        // Empty on any path to Ok: no closing could find such rows.
        if (!noOk)
            return true;
        MsgInformacao(QStringLiteral("O turno do movimento não pode ficar em branco!"));
        CodTurno->setFocus();
        return false;
    }
    // Codes are compared with two digits; for example, "1" becomes "01".
    const QString cheio = ZeroEsquerda(codigo, 2);
    if (!Consultas().FTurnoCadastrado(cheio)) {
        MsgInformacao(QStringLiteral("Turno não cadastrado!"));
        m_turno->SetCodigo(QString());
        CodTurno->setFocus();
        return false;
    }
    m_turno->SetCodigo(cheio);
    // A clash with another opening of the branch on a day of the period clears the shift, so a
    // retype is needed.
    if (FVerificaTurnoDia(DataIni->text(), DataFim->text(), cheio)) {
        MsgAviso(QStringLiteral("Turno já está cadastrado para a data informada!"));
        m_turno->SetCodigo(QString());
        CodTurno->setFocus();
        return false;
    }
    return true;
}

bool TFAbreTurno::ValidaFrentistas()
{
    // At least one attendant must be marked.
    for (int i = 0; i < ListaFrentistas->count(); ++i)
        if (ListaFrentistas->item(i)->checkState() == Qt::Checked)
            return true;
    MsgInformacao(QStringLiteral("Nenhum frentista foi selecionado!"));
    ListaFrentistas->setFocus();
    return false;
}

// ---------------------------------------------------------------- Ok

void TFAbreTurno::BtOkClick()
{
    // Also reached by its function key, so the disabled state is checked here.
    if (!BtOk->isEnabled())
        return;
    // A confirmation shown for the previous Ok does not outlive this one.
    if (Status->text() == QLatin1String("Turno aberto."))
        Status->setText(QStringLiteral("  Inclusão"));
    if (HoraFim->isEnabled()) {
        // The window check and its operation step (inclusion only reaches Ok
        // through it; the other operations find their opening there).
        if (!ValidaHoraFim(Opcao == TOpcao::Inclusao))
            return;
    }
    if (!ValidaTurno(true) || !ValidaFrentistas())
        return;
    // The option is kept before IniciaOpcao restarts it, because the status message depends on the
    // option just saved.
    const TOpcao opcao = Opcao;
    const bool gravou = PGravaMvTurno();
    // The same option restarts whether or not the save worked. For inclusion this leaves an empty
    // screen for the next shift.
    IniciaOpcao(Opcao);
    if (gravou && opcao == TOpcao::Inclusao)
        Status->setText(QStringLiteral("Turno aberto."));
}

bool TFAbreTurno::PGravaMvTurno()
{
    TFrentistaTurno f;
    f.CodEmpresa = LoginContext().CodEmpresa;
    f.DataIni = Data(DataIni->text());
    // The shift is padded again, as in ValidaTurno, so the code stored matches the codes checked.
    f.CodTurno = ZeroEsquerda(CodTurno->text().trimmed(), 2);
    f.HoraIni = HoraIni->text();
    f.DataFim = Data(DataFim->text());
    f.HoraFim = HoraFim->text();
    QStringList vendedores;
    for (int i = 0; i < ListaFrentistas->count(); ++i)
        if (ListaFrentistas->item(i)->checkState() == Qt::Checked)
            vendedores << ListaFrentistas->item(i)->text().left(4);
    try {
        // The loaded opening number is passed only in alteration, and an empty one makes a new
        // opening.
        TGravaAbreTurno(m_conexao).GravaAbertura(f, vendedores, Opcao == TOpcao::Alteracao ? NumOrdCarregado() : QString());
        return true;
    } catch (const std::exception& e) {
        MsgErro(QStringLiteral("Erro ao gravar a abertura do turno\rMotivo: ") + QString::fromUtf8(e.what()));
        return false;
    }
}

bool TFAbreTurno::PExcluiMvTurno(bool pergunta)
{
    if (pergunta && !MsgPergunta(QStringLiteral("Deseja excluir esta abertura de turno?")))
        return false;
    // Confirma is reached only when ExcluiAbertura returns normally.
    TTransacao transacao(m_conexao);
    TGravaAbreTurno(m_conexao).ExcluiAbertura(LoginContext().CodEmpresa, NumOrdCarregado());
    transacao.Confirma();
    return true;
}

// ---------------------------------------------------------------- search

void TFAbreTurno::Pesquisa()
{
    // No open shifts means only a message; the screen keeps its state.
    const QList<QStringList> linhas = Consultas().FLinhasPesquisa(LoginContext().CodEmpresa);
    if (linhas.isEmpty()) {
        MsgInformacao(QStringLiteral("Não há turnos abertos!"));
        return;
    }
    m_barra->PreencheGrade(linhas);
    // A non-idle option makes the key handler treat the screen as busy while the grid shows.
    Opcao = TOpcao::Pesquisa;
    for (QPushButton* b : {BtIncluir, BtExcluir, BtAlterar, BtConsultar, BtImprimir, BtPesquisar, BtOk, BtAnterior,
                           BtProximo})
        b->setEnabled(false);
    BtCancelar->setEnabled(true);
    m_barra->AbreGrade(PPesq);
}

void TFAbreTurno::CarregaLinhaGrade(int linha)
{
    if (linha < 0 || linha >= GridTurnos->rowCount())
        return;
    GridTurnos->setCurrentCell(linha, 0);
    // A missing cell reads as empty.
    auto t = [&](int c) { return GridTurnos->item(linha, c) ? GridTurnos->item(linha, c)->text() : QString(); };
    // A window that finds no opening leaves the screen as it is.
    if (!FMontaSqlAbreTurno(LoginContext().CodEmpresa, t(0), t(1), t(2), t(3)))
        return;
    PMostraDados(true);
    Carregado = true;
    PPesq->hide();
    HabilitaCampos(false);
    // The loaded opening is a display: Alterar and Excluir work on it, and the step buttons move
    // through the grid.
    for (QPushButton* b : {BtAlterar, BtExcluir, BtAnterior, BtProximo})
        b->setEnabled(true);
    BtAlterar->setFocus();
}

// ---------------------------------------------------------------- keys

bool TFAbreTurno::TrataTecla(QKeyEvent* evento)
{
    // The bar gets the key first, told whether an option runs and given the cancel action.
    // Otherwise the base form handles the key.
    if (m_barra->TrataTecla(evento, focusWidget(), !Opcao.Ociosa(), [this] { Cancela(); }))
        return true;
    return TFrmChildBasico::TrataTecla(evento);
}

bool TFAbreTurno::TeclaFuncao(int numero)
{
    return m_barra->TeclaFuncao(numero) || TFrmChildBasico::TeclaFuncao(numero);
}
