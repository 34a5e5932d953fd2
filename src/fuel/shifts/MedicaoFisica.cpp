#include "fuel/shifts/MedicaoFisica.h"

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
#include "core/ui/BarraOpcoes.h"
#include "core/ui/Componentes.h"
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

QPointer<TFMedicaoFisica> FMedicaoFisica;

namespace {

QVariant DiaMedicaoFisica(const QDate& d) { return QDateTime(d, QTime(0, 0)); }

const QString kPosterior = QStringLiteral("Já existe(m) medição(ões) física(s) lançada(s) apos os dados digitados!\rPara alterar "
                                          "ou excluir esta medição fisica você terá que excluir as medições físicas posteriores.");

// A ledger refusal, told apart from an error of the database engine.
class ERecusaEstoque : public Exception
{
public:
    using Exception::Exception;
};

} // namespace

// ---------------------------------------------------------------- stock

bool FEstoqueNaData(TConexao* conexao, const QString& empresa, const QString& codProd, const QString& codGrade,
                    const QDate& dia, double& estoque)
{
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(QStringLiteral("select first 1 TIPOMOV, ESTOQANT, QUANTIDADE from MVGERAL where CODEMPRESA = :E and CODPROD = :P "
                                   "and CODGRADE = :G and DT_MOVIMENTO <= :D order by DT_MOVIMENTO desc, SEQUENCIA desc"));
    q.ParamByName(QStringLiteral("E")).SetAsString(empresa);
    q.ParamByName(QStringLiteral("P")).SetAsString(codProd);
    q.ParamByName(QStringLiteral("G")).SetAsString(codGrade);
    q.ParamByName(QStringLiteral("D")).SetValue(DiaMedicaoFisica(dia));
    q.Open();
    estoque = 0;
    if (q.IsEmpty())
        return false;
    const double anterior = q.FieldByName(QStringLiteral("ESTOQANT")).AsFloat();
    const double quantidade = q.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
    estoque = q.FieldByName(QStringLiteral("TIPOMOV")).AsString().trimmed() <= QLatin1String("50") ? anterior + quantidade
                                                                                                     : anterior - quantidade;
    estoque = ArredondaCasas(3, estoque);
    return true;
}

QString TGravaMedicao::Produto(const TMedicao& m) const
{
    return FPrimeiroTexto(m_conexao, QStringLiteral("select CODPROD from TANQUES where CODEMPRESA = :P1 and CODTANQUE = :P2"),
                          {m.CodEmpresa, m.CodTanque})
        .trimmed();
}

void TGravaMedicao::Log(const TMedicao& m, const QString& acao)
{
    const QString dia = m.DtMedicao.toString(QStringLiteral("dd/MM/yyyy"));
    if (LoginContext().UsarInteg) {
        TGravadorRegistro g(m_conexao, QStringLiteral("MEDFISICA"),
                            {QStringLiteral("CODEMPRESA"), QStringLiteral("CODTANQUE"), QStringLiteral("DTMEDICAO"),
                             QStringLiteral("CODTURNO")});
        g.NomeIntegracao = QStringLiteral("MedFisica");
        TQueryBdeDbExpress q(m_conexao);
        q.SQL().SetText(QStringLiteral("select * from MEDFISICA where CODEMPRESA = :E and CODTANQUE = :T and DTMEDICAO = :D "
                                       "and CODTURNO = :U"));
        q.ParamByName(QStringLiteral("E")).SetAsString(m.CodEmpresa);
        q.ParamByName(QStringLiteral("T")).SetAsString(m.CodTanque);
        q.ParamByName(QStringLiteral("D")).SetValue(DiaMedicaoFisica(m.DtMedicao));
        q.ParamByName(QStringLiteral("U")).SetAsString(m.CodTurno);
        q.Open();
        q.DataSet()->setObjectName(QStringLiteral("MEDFISICA"));
        if (!q.IsEmpty())
            g.Integra(acao, *q.DataSet());
    }
    if (LoginContext().UsarLog)
        GravaMovLog(m_conexao, QStringLiteral("MedFisica"), m.CodEmpresa + m.CodTanque + dia + m.CodTurno, acao);
}

void TGravaMedicao::PExcluiMvGeral(const TMedicao& m)
{
    const QString prod = Produto(m);
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("select QUANTIDADE, TIPOMOV from MVGERAL where CODEMPRESA = :E and CODPROD = :P and CODGRADE = :G "
                                   "and TIPOAGENTE = 'A' and CODIGOAGENTE = '0000000000' and DOCUMENTO = :O "
                                   "and DT_MOVIMENTO = :D and TIPOMOV = :T"));
    q.ParamByName(QStringLiteral("E")).SetAsString(m.CodEmpresa);
    q.ParamByName(QStringLiteral("P")).SetAsString(prod);
    q.ParamByName(QStringLiteral("G")).SetAsString(FCodGradeTanque(m.CodTanque));
    q.ParamByName(QStringLiteral("O")).SetAsString(m.Documento);
    q.ParamByName(QStringLiteral("D")).SetValue(DiaMedicaoFisica(m.DtMedicao));
    q.ParamByName(QStringLiteral("T")).SetAsString(m.TipoMov);
    q.Open();
    if (q.IsEmpty())
        return;
    TStoredProcBdeDbExpress sp(m_conexao);
    sp.SetStoredProcName(QStringLiteral("PGRAVA_MVGERAL"));
    TMvGeral mv;
    mv.CodEmpresa = m.CodEmpresa;
    mv.CodProd = prod;
    mv.CodGrade = FCodGradeTanque(m.CodTanque);
    mv.Dt_Movimento = m.DtMedicao.toString(QStringLiteral("dd/MM/yyyy"));
    mv.TipoAgente = QStringLiteral("A");
    mv.TipoMov = m.TipoMov;
    mv.Documento = m.Documento;
    mv.Quantidade = q.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
    mv.Operacao = QStringLiteral("E");
    // A removal the ledger refuses stops the whole work: the dip and its
    // movement stay together.
    if (!FGrava_MvGeral(&sp, mv))
        throw ERecusaEstoque(QStringLiteral("A última exclusão na MvGeral foi cancelada !"));
}

void TGravaMedicao::PAcertaEstoque(TMedicao& m, bool inclusao)
{
    const QString prod = Produto(m);
    const QString grade = FCodGradeTanque(m.CodTanque);
    double estoque = 0;
    const bool temLinha = FEstoqueNaData(m_conexao, m.CodEmpresa, prod, grade, m.DtMedicao, estoque);
    const QString tipo = !temLinha || estoque < m.LtMedicao ? QStringLiteral("45") : QStringLiteral("95");
    TStoredProcBdeDbExpress sp(m_conexao);
    sp.SetStoredProcName(QStringLiteral("PGRAVA_MVGERAL"));
    TMvGeral mv;
    mv.CodEmpresa = m.CodEmpresa;
    mv.CodProd = prod;
    mv.CodGrade = grade;
    mv.Dt_Movimento = m.DtMedicao.toString(QStringLiteral("dd/MM/yyyy"));
    mv.TipoAgente = QStringLiteral("A");
    mv.TipoMov = tipo;
    mv.Documento = m.Documento;
    mv.Quantidade = temLinha ? ArredondaCasas(3, qAbs(m.LtMedicao - estoque)) : m.LtMedicao;
    mv.Operacao = QStringLiteral("I");
    if (!FGrava_MvGeral(&sp, mv))
        throw ERecusaEstoque(QStringLiteral("O acerto desta Medição Física foi Cancelada, devido a ocorrência de um erro !"));
    if (LoginContext().UsarLog)
        GravaMovLog(m_conexao, QStringLiteral("MVGERAL"),
                    m.CodEmpresa + prod + grade + mv.Dt_Movimento + QStringLiteral("A0000000000") + tipo + m.Documento,
                    QStringLiteral("I"));
    m.TipoMov = tipo;
    if (inclusao)
        m.EstoqueAnt = estoque;
    TQueryBdeDbExpress u(m_conexao);
    u.SQL().SetText(inclusao ? QStringLiteral("update MEDFISICA set TIPOMOV = :M, ESTOQUEANT = :A where CODEMPRESA = :E "
                                              "and CODTANQUE = :T and DTMEDICAO = :D and CODTURNO = :U")
                             : QStringLiteral("update MEDFISICA set TIPOMOV = :M where CODEMPRESA = :E "
                                              "and CODTANQUE = :T and DTMEDICAO = :D and CODTURNO = :U"));
    u.ParamByName(QStringLiteral("M")).SetAsString(tipo);
    if (inclusao)
        u.ParamByName(QStringLiteral("A")).SetValue(estoque);
    u.ParamByName(QStringLiteral("E")).SetAsString(m.CodEmpresa);
    u.ParamByName(QStringLiteral("T")).SetAsString(m.CodTanque);
    u.ParamByName(QStringLiteral("D")).SetValue(DiaMedicaoFisica(m.DtMedicao));
    u.ParamByName(QStringLiteral("U")).SetAsString(m.CodTurno);
    u.ExecSQL();
    Log(m, QStringLiteral("A"));
}

void TGravaMedicao::Grava(TMedicao& m, bool inclusao, bool geraEstoque)
{
    const TMedicao anterior = m;
    try {
        TTransacao t(m_conexao);
        if (!inclusao && geraEstoque)
            PExcluiMvGeral(m);
        TQueryBdeDbExpress q(m_conexao);
        q.SQL().SetText(inclusao ? QStringLiteral("insert into MEDFISICA (CODEMPRESA, CODTANQUE, DTMEDICAO, CODTURNO, HRMEDICAO, "
                                                  "ALTURA, LTMEDICAO, DOCUMENTO) values (:E, :T, :D, :U, :H, :A, :L, :O)")
                                 : QStringLiteral("update MEDFISICA set HRMEDICAO = :H, ALTURA = :A, LTMEDICAO = :L, DOCUMENTO = :O, "
                                                  "TIPOMOV = null where CODEMPRESA = :E and CODTANQUE = :T and DTMEDICAO = :D "
                                                  "and CODTURNO = :U"));
        q.ParamByName(QStringLiteral("E")).SetAsString(m.CodEmpresa);
        q.ParamByName(QStringLiteral("T")).SetAsString(m.CodTanque);
        q.ParamByName(QStringLiteral("D")).SetValue(DiaMedicaoFisica(m.DtMedicao));
        q.ParamByName(QStringLiteral("U")).SetAsString(m.CodTurno);
        q.ParamByName(QStringLiteral("H")).SetAsString(m.HrMedicao.left(5));
        q.ParamByName(QStringLiteral("A")).SetAsString(m.Altura);
        q.ParamByName(QStringLiteral("L")).SetValue(m.LtMedicao);
        q.ParamByName(QStringLiteral("O")).SetAsString(m.Documento);
        q.ExecSQL();
        Log(m, inclusao ? QStringLiteral("I") : QStringLiteral("A"));
        if (geraEstoque)
            PAcertaEstoque(m, inclusao);
        t.Confirma();
    } catch (const ERecusaEstoque&) {
        m = anterior;
        throw;
    } catch (const std::exception& e) {
        m = anterior;
        if (geraEstoque)
            throw Exception(QStringLiteral("A Medição Física atual não foi acertado, devido a ocorrência do seguinte erro:\r")
                            + QString::fromUtf8(e.what()));
        throw;
    }
}

void TGravaMedicao::Exclui(const TMedicao& m, bool geraEstoque)
{
    TTransacao t(m_conexao);
    if (geraEstoque)
        PExcluiMvGeral(m);
    Log(m, QStringLiteral("E"));
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("delete from MEDFISICA where CODEMPRESA = :E and CODTANQUE = :T and DTMEDICAO = :D and CODTURNO = :U"));
    q.ParamByName(QStringLiteral("E")).SetAsString(m.CodEmpresa);
    q.ParamByName(QStringLiteral("T")).SetAsString(m.CodTanque);
    q.ParamByName(QStringLiteral("D")).SetValue(DiaMedicaoFisica(m.DtMedicao));
    q.ParamByName(QStringLiteral("U")).SetAsString(m.CodTurno);
    q.ExecSQL();
    t.Confirma();
}

// ---------------------------------------------------------------- screen

TFMedicaoFisica::TFMedicaoFisica(QWidget* pai) : TFrmChildBasico(pai)
{
    setObjectName(QStringLiteral("FMedicaoFisica"));
    setWindowTitle(QStringLiteral("Medição Física do Tanque"));
    m_conexao = FLocalizaConexao(QStringLiteral("RoDuduriv"));
    if (!m_conexao)
        m_conexao = FLocalizaConexao(QStringLiteral("ZeZidivud"));
    auto* principal = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    principal->addLayout(g);
    int linha = 0;
    auto rotulo = [&](const QString& t) { g->addWidget(new QLabel(t, this), linha, 0); };
    auto somenteLeitura = [](QLineEdit* e) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    };
    rotulo(QStringLiteral("Tanque"));
    CodTanque = new QLineEdit(this);
    CodTanque->setObjectName(QStringLiteral("CodTanque"));
    CodTanque->setInputMask(QStringLiteral(">NN/NN;_"));
    g->addWidget(CodTanque, linha, 1);
    MostraTanque = new QComboBox(this);
    MostraTanque->setObjectName(QStringLiteral("MostraTanque"));
    g->addWidget(MostraTanque, linha, 2);
    BtIncTanque = new QPushButton(QStringLiteral("..."), this);
    BtIncTanque->setObjectName(QStringLiteral("BtIncTanque"));
    BtIncTanque->setToolTip(QStringLiteral("Inclui Tanques"));
    BtIncTanque->setAutoDefault(false);
    g->addWidget(BtIncTanque, linha++, 3);
    rotulo(QStringLiteral("Combustível"));
    Combustivel = new QLabel(this);
    Combustivel->setObjectName(QStringLiteral("Combustivel"));
    g->addWidget(Combustivel, linha++, 1, 1, 2);
    rotulo(QStringLiteral("Data Medição"));
    DtMedicao = new TEditData(this);
    DtMedicao->setObjectName(QStringLiteral("DtMedicao"));
    g->addWidget(DtMedicao, linha++, 1);
    rotulo(QStringLiteral("Turno"));
    m_turno = new TCodigoDescricao(this);
    m_turno->DigitosCodigo = 2;
    CodTurno = m_turno->Codigo();
    CodTurno->setObjectName(QStringLiteral("CodTurno"));
    CodTurno->setMaxLength(2);
    MostraTurno = m_turno->Lista();
    MostraTurno->setObjectName(QStringLiteral("MostraTurno"));
    g->addWidget(m_turno, linha, 1, 1, 2);
    btIncTurnos = new QPushButton(QStringLiteral("..."), this);
    btIncTurnos->setObjectName(QStringLiteral("btIncTurnos"));
    btIncTurnos->setToolTip(QStringLiteral("Inclui Turnos"));
    btIncTurnos->setAutoDefault(false);
    g->addWidget(btIncTurnos, linha++, 3);
    rotulo(QStringLiteral("Altura (cm)"));
    Altura = new QLineEdit(this);
    Altura->setObjectName(QStringLiteral("Altura"));
    Altura->setMaxLength(4);
    g->addWidget(Altura, linha++, 1);
    rotulo(QStringLiteral("Litragem"));
    LtMedicao = new TEditNumerico(this, 3);
    LtMedicao->setObjectName(QStringLiteral("LtMedicao"));
    g->addWidget(LtMedicao, linha++, 1);
    rotulo(QStringLiteral("Estoque"));
    Estoque = new TEditNumerico(this, 3);
    Estoque->setObjectName(QStringLiteral("Estoque"));
    somenteLeitura(Estoque);
    g->addWidget(Estoque, linha++, 1);
    rotulo(QStringLiteral("Hora Mediação"));
    HrMedicao = new QLineEdit(this);
    HrMedicao->setObjectName(QStringLiteral("HrMedicao"));
    somenteLeitura(HrMedicao);
    g->addWidget(HrMedicao, linha++, 1);
    g->addWidget(new QLabel(QStringLiteral(" Medição Anterior  "), this), linha++, 0);
    rotulo(QStringLiteral("Data Medição"));
    DtMedAnt = new QLineEdit(this);
    DtMedAnt->setObjectName(QStringLiteral("DtMedAnt"));
    somenteLeitura(DtMedAnt);
    g->addWidget(DtMedAnt, linha++, 1);
    rotulo(QStringLiteral("Hora Mediação"));
    HrMedAnt = new QLineEdit(this);
    HrMedAnt->setObjectName(QStringLiteral("HrMedAnt"));
    somenteLeitura(HrMedAnt);
    g->addWidget(HrMedAnt, linha++, 1);
    rotulo(QStringLiteral("Litragem"));
    LtMedAnt = new TEditNumerico(this, 3);
    LtMedAnt->setObjectName(QStringLiteral("LtMedAnt"));
    somenteLeitura(LtMedAnt);
    g->addWidget(LtMedAnt, linha++, 1);
    rotulo(QStringLiteral("Diferença do Nível do Tanque"));
    DifNivel = new TEditNumerico(this, 3);
    DifNivel->setObjectName(QStringLiteral("DifNivel"));
    somenteLeitura(DifNivel);
    g->addWidget(DifNivel, linha++, 1);
    auto diferenca = [this] { DifNivel->SetValor(LtMedicao->Valor() - LtMedAnt->Valor()); };
    connect(LtMedicao, &QLineEdit::textChanged, this, diferenca);
    connect(LtMedAnt, &QLineEdit::textChanged, this, diferenca);

    m_barra = std::make_unique<TBarraOpcoes>(this);
    TBarraOpcoes& barra = *m_barra;
    barra.Botao(BtInc, "BtInc", QStringLiteral("&Inclusão"), [this] { PExecutaOpcao(TOpcao::Inclusao); }, 2);
    barra.Botao(BtAlt, "BtAlt", QStringLiteral("&Alteração"), [this] { PExecutaOpcao(TOpcao::Alteracao); }, 3);
    barra.Botao(BtExc, "BtExc", QStringLiteral("&Exclusão"), [this] { PExecutaOpcao(TOpcao::Exclusao); }, 4);
    barra.Botao(BtCons, "BtCons", QStringLiteral("&Consulta"), [this] { PExecutaOpcao(TOpcao::Consulta); }, 5);
    barra.Botao(BtLista, "BtLista", QStringLiteral("&Lista"), [this] { Lista(); }, 6);
    barra.Botao(BtPesq, "BtPesq", QStringLiteral("&Pesquisa"), [this] { Pesquisa(); }, 8);
    barra.Botao(BtAnterior, "BtAnterior", QStringLiteral("A&nterior"));
    barra.Botao(BtProximo, "BtProximo", QStringLiteral("&Próximo"));
    barra.Botao(BtVoltar, "BtVoltar", QStringLiteral("&Voltar"), [this] { Cancela(); });
    barra.Botao(BtOk, "BtOk", QStringLiteral("&Ok"), [this] { BtOkClick(); });
    barra.Botao(BtCancelar, "BtCancelar", QStringLiteral("&Cancelar"), [this] { Cancela(); });
    barra.Botao(BtSair, "BtSair", QStringLiteral("&Sair"), [this] { close(); });
    principal->addLayout(barra.Linha());
    Status = new QLabel(this);
    Status->setObjectName(QStringLiteral("Status"));
    principal->addWidget(Status);
    barra.GradePesquisa(GridMedFisica, this, "GridMedFisica",
                        {QStringLiteral("DT. MEDIÇÃO"), QStringLiteral("TANQUE"), QStringLiteral("HR. MEDIÇÃO"),
                         QStringLiteral("LITRAGEM"), QStringLiteral("TURNO")},
                        [this](int linha) { MostraLinha(linha); });
    GridMedFisica->setColumnHidden(4, true);
    GridMedFisica->hide();
    principal->insertWidget(1, GridMedFisica, 1);
    // The dips of the search, wrapping past either end with a beep.
    barra.Passo(BtAnterior, BtProximo, {.vazia = QStringLiteral("Não há nenhuma medição física cadastrada !"),
                                        .bipa = true,
                                        .semLinhas = [this] { Cancela(); }});
    // The registers beside the tank and the shift.
    connect(BtIncTanque, &QPushButton::clicked, this, [] { AbreTela(QStringLiteral("TFCadTanques")); });
    connect(btIncTurnos, &QPushButton::clicked, this, [] { AbreTela(QStringLiteral("TCadTurnos")); });

    {
        TQueryBdeDbExpress q(m_conexao);
        q.SQL().SetText(QStringLiteral("select CODTANQUE, DESCRICAO from TANQUES where CODEMPRESA = :E order by DESCRICAO"));
        q.ParamByName(QStringLiteral("E")).SetAsString(LoginContext().CodEmpresa);
        q.Open();
        MostraTanque->addItem(QString(), QString());
        for (; !q.Eof(); q.Next())
            MostraTanque->addItem(q.FieldByName(QStringLiteral("DESCRICAO")).AsString().trimmed() + QStringLiteral(" - ")
                                      + q.FieldByName(QStringLiteral("CODTANQUE")).AsString(),
                                  q.FieldByName(QStringLiteral("CODTANQUE")).AsString());
        TQueryBdeDbExpress t(m_conexao);
        t.SQL().SetText(QStringLiteral("select CODTURNO, DESCRICAO from TURNOS order by CODTURNO"));
        t.Open();
        m_turno->Carrega(*t.DataSet(), QStringLiteral("CODTURNO"), QStringLiteral("DESCRICAO"));
    }
    connect(CodTanque, &QLineEdit::textEdited, this, [this] {
        const int i = MostraTanque->findData(CodTanque->text());
        MostraTanque->setCurrentIndex(i > 0 ? i : 0);
    });
    connect(MostraTanque, qOverload<int>(&QComboBox::activated), this,
            [this](int i) { CodTanque->setText(MostraTanque->itemData(i).toString()); });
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

QString TFMedicaoFisica::Param(const QString& coluna) const
{
    return FPrimeiroTexto(m_conexao, QStringLiteral("select first 1 %1 from PARAPOSTO").arg(coluna)).trimmed();
}

void TFMedicaoFisica::LeParametros()
{
    m_umaPorDia = Param(QStringLiteral("FAZUMAMEDFIS")) == QLatin1String("S");
    m_pesquisaTab = Param(QStringLiteral("PESQUISATAB")) == QLatin1String("S");
    m_turno->setVisible(!m_umaPorDia);
    btIncTurnos->setVisible(!m_umaPorDia);
}

void TFMedicaoFisica::showEvent(QShowEvent* evento)
{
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
    m_medicao = TMedicao();
}

void TFMedicaoFisica::Trava()
{
    for (QWidget* w : {static_cast<QWidget*>(CodTanque), static_cast<QWidget*>(MostraTanque), static_cast<QWidget*>(DtMedicao),
                       static_cast<QWidget*>(CodTurno), static_cast<QWidget*>(MostraTurno), static_cast<QWidget*>(Altura),
                       static_cast<QWidget*>(LtMedicao), static_cast<QWidget*>(BtIncTanque), static_cast<QWidget*>(btIncTurnos)})
        w->setEnabled(false);
}

void TFMedicaoFisica::Cancela()
{
    Opcao.Cancela();
    m_mostrada = false;
    Status->clear();
    Limpa();
    Trava();
    for (QPushButton* b : {BtInc, BtAlt, BtExc, BtCons, BtLista, BtPesq})
        b->setEnabled(true);
    for (QPushButton* b : {BtOk, BtCancelar, BtVoltar, BtAnterior, BtProximo})
        b->setEnabled(false);
    GridMedFisica->hide();
}

void TFMedicaoFisica::PExecutaOpcao(TOpcao opcao)
{
    if (m_mostrada && (opcao == TOpcao::Alteracao || opcao == TOpcao::Exclusao)) {
        // The dip on the screen, unless a later one exists.
        if (FExisteMedFisicaDepois(m_medicao.DtMedicao, m_medicao.HrMedicao)) {
            MsgAviso(kPosterior);
            return;
        }
        Opcao.Inicia(opcao);
        if (opcao == TOpcao::Exclusao)
            PExclui();
        else
            AbreValor();
        return;
    }
    Opcao.Inicia(opcao);
    m_mostrada = false;
    Status->setText(Opcao.Titulo());
    Limpa();
    Trava();
    for (QPushButton* b : {BtInc, BtAlt, BtExc, BtCons, BtLista, BtPesq, BtAnterior, BtProximo, BtVoltar})
        b->setEnabled(false);
    GridMedFisica->hide();
    BtOk->setEnabled(opcao == TOpcao::Inclusao || opcao == TOpcao::Alteracao);
    BtCancelar->setEnabled(true);
    for (QWidget* w : {static_cast<QWidget*>(CodTanque), static_cast<QWidget*>(MostraTanque), static_cast<QWidget*>(DtMedicao),
                       static_cast<QWidget*>(CodTurno), static_cast<QWidget*>(MostraTurno), static_cast<QWidget*>(BtIncTanque),
                       static_cast<QWidget*>(btIncTurnos)})
        w->setEnabled(true);
    if (opcao == TOpcao::Inclusao) {
        DtMedicao->SetData(LoginContext().DataMovimentoData());
        HrMedicao->setText(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
    }
    CodTanque->setFocus();
}

void TFMedicaoFisica::AbreValor()
{
    QWidget* campo = m_pesquisaTab ? static_cast<QWidget*>(Altura) : static_cast<QWidget*>(LtMedicao);
    campo->setEnabled(true);
    BtOk->setEnabled(true);
    campo->setFocus();
}

// ---------------------------------------------------------------- checks

bool TFMedicaoFisica::CodTanqueExit2()
{
    if (!CodTanque->isEnabled())
        return true;
    QString codigo = CodTanque->text();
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
    const QString prod = FPrimeiroTexto(m_conexao, QStringLiteral("select CODPROD from TANQUES where CODEMPRESA = :P1 and CODTANQUE = :P2"),
                                        {LoginContext().CodEmpresa, CodTanque->text()})
                             .trimmed();
    if (!FExisteLinha(m_conexao, QStringLiteral("select 1 from TANQUES where CODEMPRESA = :P1 and CODTANQUE = :P2"),
                      {LoginContext().CodEmpresa, CodTanque->text()})) {
        MsgAviso(QStringLiteral("O tanque não cadastrado !"));
        Limpa();
        CodTanque->setFocus();
        return false;
    }
    const int i = MostraTanque->findData(CodTanque->text());
    MostraTanque->setCurrentIndex(i > 0 ? i : 0);
    Combustivel->setText(FPrimeiroTexto(m_conexao, QStringLiteral("select DESCRICAO from PRODUTO where CODPROD = :P1"), {prod}).trimmed());
    DtMedicao->setFocus();
    return true;
}

bool TFMedicaoFisica::FExisteMedFisicaDepois(const QDate& dia, const QString& hora) const
{
    return FExisteLinha(m_conexao,
                        QStringLiteral("select first 1 1 from MEDFISICA where CODEMPRESA = :P1 and CODTANQUE = :P2 and "
                                       "(DTMEDICAO > :P3 or (DTMEDICAO = :P4 and substring(HRMEDICAO from 1 for 5) > :P5))"),
                        {LoginContext().CodEmpresa, CodTanque->text(), DiaMedicaoFisica(dia), DiaMedicaoFisica(dia), hora.left(5)});
}

void TFMedicaoFisica::FMostraMedFisicaAnt(const QDate& dia, const QString& hora)
{
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(m_umaPorDia ? QStringLiteral("select DTMEDICAO, HRMEDICAO, LTMEDICAO from MEDFISICA where CODEMPRESA = :E "
                                                 "and CODTANQUE = :T and DTMEDICAO < :D order by DTMEDICAO desc, HRMEDICAO desc")
                                : QStringLiteral("select DTMEDICAO, HRMEDICAO, LTMEDICAO from MEDFISICA where CODEMPRESA = :E "
                                                 "and CODTANQUE = :T and (DTMEDICAO < :D or (DTMEDICAO = :D2 and "
                                                 "substring(HRMEDICAO from 1 for 5) < :H)) order by DTMEDICAO desc, HRMEDICAO desc"));
    q.ParamByName(QStringLiteral("E")).SetAsString(LoginContext().CodEmpresa);
    q.ParamByName(QStringLiteral("T")).SetAsString(CodTanque->text());
    q.ParamByName(QStringLiteral("D")).SetValue(DiaMedicaoFisica(dia));
    if (!m_umaPorDia) {
        q.ParamByName(QStringLiteral("D2")).SetValue(DiaMedicaoFisica(dia));
        q.ParamByName(QStringLiteral("H")).SetAsString(hora.left(5));
    }
    q.Open();
    DtMedAnt->setText(q.IsEmpty() ? QString()
                                  : q.FieldByName(QStringLiteral("DTMEDICAO")).AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy")));
    HrMedAnt->setText(q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("HRMEDICAO")).AsString().trimmed());
    LtMedAnt->SetValor(q.IsEmpty() ? 0 : q.FieldByName(QStringLiteral("LTMEDICAO")).AsFloat());
}

bool TFMedicaoFisica::PreparaInclusao(const QString& turno)
{
    const QDate dia = DtMedicao->DataValor();
    if (FExisteLinha(m_conexao,
                     QStringLiteral("select 1 from MEDFISICA where CODEMPRESA = :P1 and CODTANQUE = :P2 and DTMEDICAO = :P3 and CODTURNO = :P4"),
                     {LoginContext().CodEmpresa, CodTanque->text(), DiaMedicaoFisica(dia), turno})) {
        MsgAviso(m_umaPorDia ? QStringLiteral("Medição Física já cadastrada nesta data!")
                             : QStringLiteral("Medição Física já cadastrada neste turno!"));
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
    m_medicao.Documento = dia.toString(QStringLiteral("yyyyMMdd")) + turno;
    double estoque = 0;
    FEstoqueNaData(m_conexao, m_medicao.CodEmpresa,
                   FPrimeiroTexto(m_conexao, QStringLiteral("select CODPROD from TANQUES where CODEMPRESA = :P1 and CODTANQUE = :P2"),
                                  {m_medicao.CodEmpresa, m_medicao.CodTanque})
                       .trimmed(),
                   FCodGradeTanque(m_medicao.CodTanque), dia, estoque);
    Estoque->SetValor(estoque);
    FMostraMedFisicaAnt(dia, HrMedicao->text());
    Trava();
    AbreValor();
    return true;
}

bool TFMedicaoFisica::AchaDip(const QString& turno)
{
    const QDate dia = DtMedicao->DataValor();
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("select * from MEDFISICA where CODEMPRESA = :E and CODTANQUE = :T and DTMEDICAO = :D and CODTURNO = :U"));
    q.ParamByName(QStringLiteral("E")).SetAsString(LoginContext().CodEmpresa);
    q.ParamByName(QStringLiteral("T")).SetAsString(CodTanque->text());
    q.ParamByName(QStringLiteral("D")).SetValue(DiaMedicaoFisica(dia));
    q.ParamByName(QStringLiteral("U")).SetAsString(turno);
    q.Open();
    if (q.IsEmpty()) {
        MsgAviso(m_umaPorDia ? QStringLiteral("Medição Física não cadastrada nesta data!")
                             : QStringLiteral("Medição Física não cadastrada neste turno!"));
        PExecutaOpcao(Opcao);
        return false;
    }
    m_medicao = TMedicao();
    m_medicao.CodEmpresa = LoginContext().CodEmpresa;
    m_medicao.CodTanque = CodTanque->text();
    m_medicao.DtMedicao = dia;
    m_medicao.CodTurno = turno;
    m_medicao.HrMedicao = q.FieldByName(QStringLiteral("HRMEDICAO")).AsString().trimmed();
    m_medicao.Altura = q.FieldByName(QStringLiteral("ALTURA")).AsString().trimmed();
    m_medicao.LtMedicao = q.FieldByName(QStringLiteral("LTMEDICAO")).AsFloat();
    m_medicao.Documento = q.FieldByName(QStringLiteral("DOCUMENTO")).AsString().trimmed();
    m_medicao.TipoMov = q.FieldByName(QStringLiteral("TIPOMOV")).AsString().trimmed();
    m_medicao.EstoqueAnt = q.FieldByName(QStringLiteral("ESTOQUEANT")).AsFloat();
    PMostraDados();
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
        m_mostrada = true;
        BtAlt->setEnabled(true);
        BtExc->setEnabled(true);
    }
    return true;
}

void TFMedicaoFisica::PMostraDados()
{
    HrMedicao->setText(m_medicao.HrMedicao);
    Altura->setText(m_medicao.Altura);
    LtMedicao->SetValor(m_medicao.LtMedicao);
    double estoque = 0;
    FEstoqueNaData(m_conexao, m_medicao.CodEmpresa,
                   FPrimeiroTexto(m_conexao, QStringLiteral("select CODPROD from TANQUES where CODEMPRESA = :P1 and CODTANQUE = :P2"),
                                  {m_medicao.CodEmpresa, m_medicao.CodTanque})
                       .trimmed(),
                   FCodGradeTanque(m_medicao.CodTanque), m_medicao.DtMedicao, estoque);
    Estoque->SetValor(estoque);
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
    DtMedicao->setText(CompletaData(DtMedicao->text()));
    if (!ValidaDataMask(DtMedicao, QStringLiteral("Data da Medição Física")))
        return false;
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
    if (!FExisteLinha(m_conexao, QStringLiteral("select 1 from TURNOS where CODTURNO = :P1"), {CodTurno->text()})) {
        MsgAviso(QStringLiteral("Turno não cadastrado!"));
        CodTurno->clear();
        CodTurno->setFocus();
        return false;
    }
    return Opcao == TOpcao::Inclusao ? PreparaInclusao(CodTurno->text()) : AchaDip(CodTurno->text());
}

bool TFMedicaoFisica::AlturaExit2()
{
    if (!Altura->isEnabled() || !m_pesquisaTab)
        return true;
    TQueryBdeDbExpress t(m_conexao);
    t.SQL().SetText(QStringLiteral("select CAPACIDADE, DIAMETRO, COMPRIMENTO from TANQUES where CODEMPRESA = :E and CODTANQUE = :T"));
    t.ParamByName(QStringLiteral("E")).SetAsString(LoginContext().CodEmpresa);
    t.ParamByName(QStringLiteral("T")).SetAsString(CodTanque->text());
    t.Open();
    const double capacidade = t.IsEmpty() ? 0 : t.FieldByName(QStringLiteral("CAPACIDADE")).AsFloat();
    const double diametro = t.IsEmpty() ? 0 : t.FieldByName(QStringLiteral("DIAMETRO")).AsFloat();
    const double comprimento = t.IsEmpty() ? 0 : t.FieldByName(QStringLiteral("COMPRIMENTO")).AsFloat();
    if (capacidade == 0 || diametro == 0 || comprimento == 0) {
        MsgInformacao(QStringLiteral("O tanque está cadastrado sem os dados necessários para a consulta na tabela de medição física!"));
        Altura->clear();
        Altura->setFocus();
        return false;
    }
    if (Altura->text().trimmed().isEmpty()) {
        MsgInformacao(QStringLiteral("A altura não pode ficar em branco!"));
        Altura->setFocus();
        return false;
    }
    Altura->setText(ZeroEsquerda(Altura->text().trimmed(), 3));
    const auto litros = FLitragemTabela(m_conexao, capacidade, diametro, comprimento, Altura->text());
    if (!litros) {
        MsgInformacao(QStringLiteral("Tabela não cadastrada!"));
        Altura->clear();
        Altura->setFocus();
        return false;
    }
    LtMedicao->SetValor(*litros);
    BtOk->setFocus();
    return true;
}

bool TFMedicaoFisica::LtMedicaoExit2()
{
    if (!LtMedicao->isEnabled())
        return true;
    if (LtMedicao->Valor() <= 0 && focusWidget() == BtOk) {
        MsgAviso(QStringLiteral("O litragem da medição tem que ser maior que zero!"));
        LtMedicao->setFocus();
        return false;
    }
    const double capacidade = FPrimeiroValor(m_conexao,
                                             QStringLiteral("select CAPACIDADE from TANQUES where CODEMPRESA = :P1 and CODTANQUE = :P2"),
                                             {LoginContext().CodEmpresa, CodTanque->text()})
                                  .toDouble();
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
    BtOk->setFocus();
    if (!CodTanqueExit2() || !DtMedicaoExit2() || !CodTurnoExit2() || !AlturaExit2() || !LtMedicaoExit2())
        return;
    if (m_medicao.CodTanque.isEmpty())
        return;
    const bool inclusao = Opcao == TOpcao::Inclusao;
    if (inclusao)
        m_medicao.HrMedicao = HrMedicao->text().left(5);
    m_medicao.Altura = m_pesquisaTab ? Altura->text() : QString();
    m_medicao.LtMedicao = LtMedicao->Valor();
    const bool geraEstoque = Param(QStringLiteral("GERAESTOQUEMEDFIS")) == QLatin1String("S");
    try {
        TGravaMedicao(m_conexao).Grava(m_medicao, inclusao, geraEstoque);
    } catch (const std::exception& e) {
        MsgInformacao(QString::fromUtf8(e.what()));
        return;
    }
    if (geraEstoque)
        MsgInformacao(QStringLiteral("Estoque atualizado !"));
    PExecutaOpcao(Opcao);
}

void TFMedicaoFisica::PExclui()
{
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
    PExecutaOpcao(TOpcao::Exclusao);
}

// ---------------------------------------------------------------- search and listing

void TFMedicaoFisica::Pesquisa()
{
    if (!TFDigitaData::Pergunta(this))
        return;
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("select m.DTMEDICAO, m.CODTANQUE, m.HRMEDICAO, m.LTMEDICAO, m.CODTURNO from MEDFISICA m "
                                   "join TANQUES t on t.CODEMPRESA = m.CODEMPRESA and t.CODTANQUE = m.CODTANQUE "
                                   "where m.CODEMPRESA = :E and m.DTMEDICAO between :I and :F order by m.DTMEDICAO, m.CODTANQUE, m.HRMEDICAO"));
    q.ParamByName(QStringLiteral("E")).SetAsString(LoginContext().CodEmpresa);
    q.ParamByName(QStringLiteral("I")).SetValue(DiaMedicaoFisica(FTextoParaData(TFDigitaData::PeriodoIni())));
    q.ParamByName(QStringLiteral("F")).SetValue(DiaMedicaoFisica(FTextoParaData(TFDigitaData::PeriodoFim())));
    q.Open();
    if (q.IsEmpty()) {
        MsgAviso(QStringLiteral("Não há nenhuma medição física cadastrada !"));
        return;
    }
    m_barra->LimpaGrade();
    for (; !q.Eof(); q.Next())
        m_barra->LinhaGrade({
            q.FieldByName(QStringLiteral("DTMEDICAO")).AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy")),
            q.FieldByName(QStringLiteral("CODTANQUE")).AsString().trimmed(), q.FieldByName(QStringLiteral("HRMEDICAO")).AsString().trimmed(),
            FFormataValorMascara(QStringLiteral("0.000"), q.FieldByName(QStringLiteral("LTMEDICAO")).AsFloat()),
            q.FieldByName(QStringLiteral("CODTURNO")).AsString().trimmed()});
    GridMedFisica->setColumnHidden(2, m_umaPorDia);
    for (QPushButton* b : {BtInc, BtAlt, BtExc, BtCons, BtLista, BtPesq, BtOk})
        b->setEnabled(false);
    BtVoltar->setEnabled(true);
    BtCancelar->setEnabled(true);
    m_barra->AbreGrade();
}

void TFMedicaoFisica::MostraLinha(int linha)
{
    if (linha < 0 || linha >= GridMedFisica->rowCount())
        return;
    GridMedFisica->setCurrentCell(linha, 0);
    GridMedFisica->hide();
    Opcao.ExibeRegistro();
    Status->setText(Opcao.Titulo());
    CodTanque->setText(GridMedFisica->item(linha, 1)->text());
    const int i = MostraTanque->findData(CodTanque->text());
    MostraTanque->setCurrentIndex(i > 0 ? i : 0);
    DtMedicao->setText(GridMedFisica->item(linha, 0)->text());
    m_turno->SetCodigo(GridMedFisica->item(linha, 4)->text());
    Combustivel->setText(FPrimeiroTexto(m_conexao,
                                        QStringLiteral("select p.DESCRICAO from TANQUES t join PRODUTO p on p.CODPROD = t.CODPROD "
                                                       "where t.CODEMPRESA = :P1 and t.CODTANQUE = :P2"),
                                        {LoginContext().CodEmpresa, CodTanque->text()})
                             .trimmed());
    AchaDip(GridMedFisica->item(linha, 4)->text());
    // Stepped through from the search: Alteração and Exclusão act on it.
    Opcao.ExibeRegistro(TOpcao::Pesquisa);
    for (QPushButton* b : {BtAnterior, BtProximo, BtCancelar, BtVoltar})
        b->setEnabled(true);
}

void TFMedicaoFisica::Lista()
{
    if (!TFDigitaData::Pergunta(this))
        return;
    const auto& impressao = ImpressaoRelatorioPosto();
    const QString destino = impressao.PerguntaDestino ? impressao.PerguntaDestino(this, objectName()) : QString();
    if (destino.isEmpty() || destino == QLatin1String("C") || !impressao.CriaSaida)
        return;
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("select m.DTMEDICAO, m.CODTANQUE, m.HRMEDICAO, m.LTMEDICAO, m.CODTURNO, t.DESCRICAO as TANQUE, "
                                   "t.CODPROD, p.DESCRICAO as PRODUTO, u.DESCRICAO as TURNO from MEDFISICA m "
                                   "join TANQUES t on t.CODEMPRESA = m.CODEMPRESA and t.CODTANQUE = m.CODTANQUE "
                                   "left join PRODUTO p on p.CODPROD = t.CODPROD left join TURNOS u on u.CODTURNO = m.CODTURNO "
                                   "where m.CODEMPRESA = :E and m.DTMEDICAO between :I and :F order by m.DTMEDICAO, m.CODTANQUE, m.HRMEDICAO"));
    q.ParamByName(QStringLiteral("E")).SetAsString(LoginContext().CodEmpresa);
    q.ParamByName(QStringLiteral("I")).SetValue(DiaMedicaoFisica(FTextoParaData(TFDigitaData::PeriodoIni())));
    q.ParamByName(QStringLiteral("F")).SetValue(DiaMedicaoFisica(FTextoParaData(TFDigitaData::PeriodoFim())));
    q.Open();
    if (q.IsEmpty()) {
        MsgAviso(QStringLiteral("Não há nenhuma medição física cadastrada !"));
        return;
    }
    std::unique_ptr<TSaidaRelatorio> saida = impressao.CriaSaida(this);
    saida->Preview = destino == QLatin1String("V");
    saida->Title1 = QStringLiteral("Relatorio de Medição Física");
    saida->Title2 = QStringLiteral("Periodo de ") + TFDigitaData::PeriodoIni() + QStringLiteral(" a ") + TFDigitaData::PeriodoFim();
    saida->Left2 = LoginContext().NomeFilial;
    saida->Left3 = LoginContext().NomeSistema;
    saida->PageWidth = m_umaPorDia ? 140 : 159;
    saida->ColHeader1 = m_umaPorDia ? QStringLiteral("Data Med.,000;Tanque,015;Combustivel,065;Hora Med.,115;Litragem,130")
                                    : QStringLiteral("Data Med.,000;Tanque,015;Combustivel,065;Turno,115;Hora Med.,135;Litragem,151");
    if (!saida->Inicia(objectName()))
        return;
    QString dia, tanque;
    bool primeiro = true;
    for (; !q.Eof(); q.Next()) {
        auto txt = [&](const char* c) { return q.FieldByName(QString::fromLatin1(c)).AsString().trimmed(); };
        const QString d = q.FieldByName(QStringLiteral("DTMEDICAO")).AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
        const QString litros = FFormataValorMascara(QStringLiteral("###0.000"), q.FieldByName(QStringLiteral("LTMEDICAO")).AsFloat());
        const QString nomeTanque = txt("CODTANQUE") + QStringLiteral(" - ") + txt("TANQUE");
        const QString nomeProduto = txt("CODPROD") + QStringLiteral(" - ") + txt("PRODUTO");
        if (m_umaPorDia) {
            saida->Coluna(d, 0, false);
            saida->Coluna(nomeTanque, 15, false);
            saida->Coluna(nomeProduto, 65, false);
            saida->Coluna(txt("HRMEDICAO"), 115, false);
            saida->Coluna(litros, 130, true);
            continue;
        }
        // By shift: the day and the tank once, then one line per dip.
        bool novoDia = false;
        if (d != dia) {
            if (!primeiro)
                saida->Coluna(QString(), 0, true);
            saida->Coluna(d, 0, true);
            dia = d;
            tanque.clear();
            novoDia = true;
        }
        if (txt("CODTANQUE") != tanque) {
            if (!novoDia)
                saida->Coluna(QString(), 0, true);
            saida->Coluna(nomeTanque, 15, false);
            saida->Coluna(nomeProduto, 65, true);
            tanque = txt("CODTANQUE");
        }
        saida->Coluna(txt("CODTURNO") + QStringLiteral(" - ") + txt("TURNO"), 115, false);
        saida->Coluna(txt("HRMEDICAO"), 135, false);
        saida->Coluna(litros, 151, true);
        primeiro = false;
    }
    saida->Finaliza();
}

// ---------------------------------------------------------------- keys

bool TFMedicaoFisica::TrataTecla(QKeyEvent* evento)
{
    if (m_barra->TrataTecla(evento, focusWidget(), !Opcao.Ociosa() || m_mostrada || GridMedFisica->isVisible(), [this] { Cancela(); }))
        return true;
    return TFrmChildBasico::TrataTecla(evento);
}

bool TFMedicaoFisica::TeclaFuncao(int numero)
{
    return m_barra->TeclaFuncao(numero) || TFrmChildBasico::TeclaFuncao(numero);
}
