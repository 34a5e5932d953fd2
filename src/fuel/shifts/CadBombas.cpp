/*
 * Maintains fuel nozzles and their pumps on three pages: the nozzle (key, tank, prices,
 * concentrator, initial totaliser), the pump (serial, maker, model, measurement type) and the
 * pump's seals in a grid. The option machine Opcao, driven by the button bar, decides which fields
 * and buttons are enabled. Ocioso resets everything and IniciaOpcao opens an option. Each field's
 * Exit2 check runs on Enter and again in order from BtOkClick before TConsultasBombas writes the
 * nozzle, its pump and the seals. A nozzle reached by Consulta or from the search grid is shown
 * read-only by ExibeBico and can be altered or deleted from there.
 */
#include "fuel/shifts/CadBombas.h"
#include "fuel/shifts/ComponentesPosto.h"

#include "core/ui/BotoesOpcao.h"
#include "core/Escritores.h"
#include "core/Excecoes.h"
#include "core/FuncoesData.h"
#include "core/ui/FuncoesDataUi.h"
#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/DataSet.h"
#include "core/db/DataSetModel.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"
#include "core/ui/AbreTela.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/BarraOpcoes.h"
#include "core/ui/DeclaraPagina.h"
#include "core/ui/FrmCadastroBasico.h"
#include "core/ui/Componentes.h"
#include "core/ui/RelatorioPosto.h"
#include "fuel/shifts/ConsultasBombas.h"
#include "fuel/shifts/GradeTanque.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

// Set at the end of the constructor; being a QPointer, it reads as null once the form is
// destroyed.
QPointer<TFCadBombas> FCadBombas;

namespace {

// The tank field's mask holds a slash, so removing it and trimming makes a field with only the
// separator count as empty.
bool TanqueVazio(const QLineEdit* e)
{
    QString t = e->text();
    t.remove(QLatin1Char('/'));
    return t.trimmed().isEmpty();
}

// The pages' fields, each label left of its field, the extras in the third column.
const TItemPagina kBicoCabecalho[] = {
    {TDefCampo(QStringLiteral("Bomba:"), QStringLiteral("edtCodBomba")).Tamanho(2), {0, 0}},
    {TDefCampo(QStringLiteral("Bico:"), QStringLiteral("edtCodBico")).Tamanho(2), {1, 0}},
    {TDefCaixa(QStringLiteral("Inativo"), QStringLiteral("Inativo")), {1, 2}},
    {TDefCampo(QStringLiteral("Descrição:"), QStringLiteral("Descricao")).Tamanho(30).Maiusculas(), {2, 0}},
    {TDefCampo(QStringLiteral("Tanque:"), QStringLiteral("CodTanque")).Mascara(QStringLiteral(">NN/NN;_")), {3, 0}},
    {TDefCombo(QString(), QStringLiteral("MostraTanque"), {}, {}), {3, 2}},
    {TDefBotao(QStringLiteral("Inclui Tanques"), QStringLiteral("BtIncTanque")).ClicaComEnter(), {4, 2}},
};

const TItemPagina kBicoValores[] = {
    {TDefCampo(QStringLiteral("Preço Venda:"), QStringLiteral("PrecoVenda")).Numerico(3), {5, 0}},
    {TDefCampo(QStringLiteral("Virada Bomba:"), QStringLiteral("ViradaBomba")).Numerico(3), {6, 0}},
    {TDefCampo(QStringLiteral("Concentrador:"), QStringLiteral("CodConcentrador")).Tamanho(3), {7, 0}},
    {TDefCampo(QStringLiteral("Encerrante Ini.:"), QStringLiteral("EncerranteIni")).Numerico(3), {8, 0}},
};

const TItemPagina kBombaDados[] = {
    {TDefCampo(QStringLiteral("Número de série"), QStringLiteral("EdtNumeroSerie")).Tamanho(60), {0, 0}},
    {TDefCampo(QStringLiteral("Fabricante"), QStringLiteral("EdtFabricante")).Tamanho(60), {1, 0}},
    {TDefCampo(QStringLiteral("Modelo"), QStringLiteral("EdtModelo")).Tamanho(60), {2, 0}},
};

const TItemPagina kLacreDados[] = {
    {TDefCampo(QStringLiteral("Data"), QStringLiteral("EdtDataLacre")).Data(), {0, 0}},
    {TDefCampo(QStringLiteral("Número"), QStringLiteral("EdtNumeroLacre")).Tamanho(20), {1, 0}},
    {TDefBotao(QStringLiteral("Incluir (F2)"), QStringLiteral("BtIncluirLacre")).ClicaComEnter(), {0, 2}},
    {TDefBotao(QStringLiteral("Excluir (F4)"), QStringLiteral("BtExcluirLacre")).ClicaComEnter(), {1, 2}},
};

// The listing of the nozzles.
const TCabecalhoLista kListaBombas{120, QStringLiteral("Relatorio de Bombas"), QString(),
                                   QStringLiteral("Tanque,000;Bomba/Bico,008;Descricao,020;Ativo,052;Pr. Dif.,060;"
                                                  "Pr. Pista,070;Pr. Venda,080;Virada Bomba,090;Concentrador,104")};

// Column 1 holds the seal number that Lacres reads; column 0 holds the date.
const TDefGrade kLacreGrade =
    TDefGrade(QStringLiteral("GrdLacre"), {QStringLiteral("Data"), QStringLiteral("Número do Lacre")}).Larguras({74, 150});

} // namespace

// Each entry binds a button member to its object name, caption, a number and its action. The four
// option buttons go through IniciaOpcao, Cancelar returns to Ocioso and Sair closes the form.
const TBotaoBarra<TFCadBombas> TFCadBombas::kBotoes[] = {
    {&TFCadBombas::BtInc, "BtInc", "&Inclusão", 2, FIniciaOpcao(&TFCadBombas::IniciaOpcao, TOpcao::Inclusao)},
    {&TFCadBombas::BtAlt, "BtAlt", "&Alteração", 3, FIniciaOpcao(&TFCadBombas::IniciaOpcao, TOpcao::Alteracao)},
    {&TFCadBombas::BtExc, "BtExc", "&Exclusão", 4, FIniciaOpcao(&TFCadBombas::IniciaOpcao, TOpcao::Exclusao)},
    {&TFCadBombas::BtCons, "BtCons", "&Consulta", 5, FIniciaOpcao(&TFCadBombas::IniciaOpcao, TOpcao::Consulta)},
    {&TFCadBombas::BtLista, "BtLista", "&Lista", 6, &TFCadBombas::PGeraImpressao},
    {&TFCadBombas::BtPesq, "BtPesq", "&Pesquisa", 8, &TFCadBombas::Pesquisa},
    {&TFCadBombas::BtAnterior, "BtAnterior", "A&nterior"},
    {&TFCadBombas::BtProximo, "BtProximo", "&Próximo"},
    {&TFCadBombas::BtOk, "BtOk", "&Ok", 9, &TFCadBombas::BtOkClick},
    {&TFCadBombas::BtCancelar, "BtCancelar", "&Cancelar", 0, &TFCadBombas::Ocioso},
    {&TFCadBombas::BtSair, "BtSair", "&Sair", 0, &QWidget::close},
};

TFCadBombas::TFCadBombas(QWidget* pai) : TFrmChildBasico(pai)
{
    setObjectName(QStringLiteral("FCadBombas"));
    setWindowTitle(QStringLiteral("Cadastro de Bombas / Bicos"));
    m_conexao = FLocalizaConexao(QStringLiteral("ZeZidivud"));
    auto* principal = new QVBoxLayout(this);
    Paginas = new QTabWidget(this);
    Paginas->setObjectName(QStringLiteral("PageControl1"));
    principal->addWidget(Paginas);

    // "Dados do bico"
    TDeclaraPagina bico(Paginas, QStringLiteral("Dados do bico"), QString());
    // The tanks button only needs its click handler, so it is kept in a local rather than a
    // member.
    QPushButton* btTanques = nullptr;
    AtribuiDeclarados(bico.Declara(kBicoCabecalho), {"edtCodBomba", "edtCodBico", "Inativo", "Descricao", "CodTanque", "MostraTanque", "BtIncTanque"}, edtCodBomba, edtCodBico, Inativo, Descricao, CodTanque,
                      MostraTanque, btTanques);
    connect(btTanques, &QPushButton::clicked, this, [] { AbreTela(QStringLiteral("TFCadTanques")); });
    ATRIBUI_DECLARADOS(bico.Declara(kBicoValores), PrecoVenda, ViradaBomba, CodConcentrador, EncerranteIni);

    // "Dados da bomba"
    TDeclaraPagina bomba(Paginas, QStringLiteral("Dados da bomba"), QString());
    ATRIBUI_DECLARADOS(bomba.Declara(kBombaDados), EdtNumeroSerie, EdtFabricante, EdtModelo);
    rgAnalogico = new QRadioButton(QStringLiteral("Analógico"), bomba.pagina);
    rgAnalogico->setObjectName(QStringLiteral("rgIdentificadorMedicao0"));
    rgDigital = new QRadioButton(QStringLiteral("Digital"), bomba.pagina);
    rgDigital->setObjectName(QStringLiteral("rgIdentificadorMedicao1"));
    bomba.Em(new QLabel(QStringLiteral("Identificador de medição"), bomba.pagina), {3, 0});
    auto* rg = new QHBoxLayout;
    rg->addWidget(rgAnalogico);
    rg->addWidget(rgDigital);
    bomba.grade->addLayout(rg, 3, 1);

    // "Lacres da bomba"
    TDeclaraPagina lacres(Paginas, QStringLiteral("Lacres da bomba"), QString());
    ATRIBUI_DECLARADOS(lacres.Declara(kLacreDados), EdtDataLacre, EdtNumeroLacre, BtIncluirLacre, BtExcluirLacre);
    // Seal numbers accept only letters, digits and spaces.
    EdtNumeroLacre->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z0-9 ]*")), EdtNumeroLacre));
    GrdLacre = lacres.Grade(kLacreGrade, {2, 0, 1, 3});
    connect(BtIncluirLacre, &QPushButton::clicked, this, [this] { IncluiLacre(); });
    connect(BtExcluirLacre, &QPushButton::clicked, this, [this] { ExcluiLacre(); });

    m_barra = std::make_unique<TBarraOpcoes>(this);
    TBarraOpcoes& opcoes = *m_barra;
    opcoes.Botoes(this, std::span(kBotoes));
    principal->addLayout(opcoes.Linha());
    auto* barra = new QHBoxLayout;
    Status = new QLabel(this);
    Status->setObjectName(QStringLiteral("Status"));
    StatusBomba = new QLabel(this);
    StatusBomba->setObjectName(QStringLiteral("StatusBomba"));
    barra->addWidget(Status);
    barra->addWidget(StatusBomba);
    principal->addLayout(barra);
    // The second panel names the pump while its code is typed.
    connect(edtCodBomba, &QLineEdit::textChanged, this, [this](const QString& codigo) {
        StatusBomba->setText(codigo.trimmed().isEmpty() ? QString() : QStringLiteral("Bomba: ") + codigo);
    });
    // The search grid shows tank, key and description, and choosing a row shows that nozzle
    // through MostraLinha. It stays hidden until Pesquisa opens it and sits above the pages.
    opcoes.GradePesquisa(GridBombas, this, "GridBombas",
                         {QStringLiteral("TANQUE"), QStringLiteral("BOMBA / BICO"), QStringLiteral("DESCRIÇÃO")},
                         [this](int linha) { MostraLinha(linha); });
    GridBombas->hide();
    principal->insertWidget(1, GridBombas);
    // Anterior and Próximo step through the search grid, with the given message when it is empty.
    opcoes.Passo(BtAnterior, BtProximo, {.vazia = QStringLiteral("Não há nenhum Bomba cadastrado !"), .bipa = true});

    // The branch's tanks, by description (the code bound, not pasted).
    PLigaCodigoLista(CodTanque, MostraTanque, FItensTanques(TConsultasBombas(m_conexao).FTanques(LoginContext().CodEmpresa)));
    // The form starts idle, so fields are disabled and buttons follow the access level before
    // anything is typed.
    Ocioso();
    // Enter on a field runs its exit.
    m_barra->Enter(edtCodBomba, [this] { return !edtCodBombaExit2(); });
    m_barra->EnterSegue(edtCodBico, [this] { return edtCodBicoExit2(); }, Inativo);
    m_barra->Enter(CodTanque, [this] { return !CodTanqueExit2(); });
    m_barra->Enter(Descricao, [this] { return !DescricaoExit2(); });
    m_barra->Enter(CodConcentrador, [this] { return !CodConcentradorExit2(); });
    m_barra->Enter(ViradaBomba, [this] { return !ViradaBombaExit2(); });
    m_barra->EnterToma(EdtNumeroLacre, [this] { EdtNumeroLacreExit(); });
    m_barra->EnterSegue(EdtDataLacre, [this] { return ValidaDataMask(EdtDataLacre, QStringLiteral("Data do lacre")); },
                        EdtNumeroLacre);
    // The initial totaliser is the last nozzle field, so a valid value moves on to the pump page
    // at the serial number.
    m_barra->EnterToma(EncerranteIni, [this] {
        if (EncerranteIniExit2()) {
            Paginas->setCurrentIndex(1);
            EdtNumeroSerie->setFocus();
        }
    });
    FCadBombas = this;
}

// The pump and nozzle codes are joined with a slash, so "01" and "03" give "01/03". The Consulta
// path and MostraLinha split it back at fixed positions.
QString TFCadBombas::Chave() const { return edtCodBomba->text() + QLatin1Char('/') + edtCodBico->text(); }

// ---------------------------------------------------------------- states

void TFCadBombas::Habilita(bool habilita)
{
    // Only input widgets inside the pages are switched, and labels stay enabled. Callers lock or
    // open the key fields separately afterwards.
    for (QWidget* w : Paginas->findChildren<QWidget*>())
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)
            || qobject_cast<QComboBox*>(w) || qobject_cast<QPushButton*>(w) || qobject_cast<QTableWidget*>(w))
            w->setEnabled(habilita);
}

void TFCadBombas::Limpa()
{
    // Numeric edits are set to 0 rather than emptied.
    for (QLineEdit* e : Paginas->findChildren<QLineEdit*>()) {
        if (auto* n = qobject_cast<TEditNumerico*>(e))
            n->SetValor(0);
        else
            e->clear();
    }
    CodTanque->setCursorPosition(0);
    Inativo->setChecked(false);
    MostraTanque->setCurrentIndex(0);
    // A checked auto-exclusive radio button cannot be unchecked, so exclusivity is lifted, both
    // buttons are cleared and it is restored. This leaves no measurement type chosen.
    rgAnalogico->setAutoExclusive(false);
    rgDigital->setAutoExclusive(false);
    rgAnalogico->setChecked(false);
    rgDigital->setChecked(false);
    rgAnalogico->setAutoExclusive(true);
    rgDigital->setAutoExclusive(true);
    GrdLacre->setRowCount(0);
    // These hold what MostraBico read for the last nozzle, and BtOkClick writes them back, so they
    // must not carry over to another nozzle.
    m_jaEncerrou = false;
    m_prodOrig.clear();
    m_precoPista = 0;
    m_precoDif.clear();
    Paginas->setCurrentIndex(0);
}

void TFCadBombas::Ocioso()
{
    // The access level is read again each time the form returns to idle.
    Opcao.Cancela();
    Opcao.DefineNivel(FNivelAcessoCadastro(objectName()));
    Status->clear();
    Limpa();
    Habilita(false);
    // The options the user's access level allows.
    FAplicaBotoesOpcao(TMaquinaOpcao::BotoesOciosos(Opcao.Nivel()),
                       TBotoesTela{BtInc, BtAlt, BtExc, BtCons, BtLista, BtPesq});
    BtOk->setEnabled(false);
    BtAnterior->setEnabled(false);
    BtProximo->setEnabled(false);
    GridBombas->hide();
    Paginas->show();
    BtCancelar->setEnabled(false);
    (BtInc->isEnabled() ? BtInc : BtCons)->setFocus();
}

void TFCadBombas::IniciaOpcao(TOpcao opcao)
{
    // On a nozzle on display, Alteração opens its fields at once and
    // Exclusão deletes it.
    if (Opcao.Fase() == TFaseOpcao::Exibicao && (opcao == TOpcao::Alteracao || opcao == TOpcao::Exclusao)) {
        // In the Exibicao phase a nozzle is on display with its key locked and its data filled, so
        // no key has to be typed.
        if (!Opcao.Inicia(opcao))
            return;
        Status->setText(Opcao.Titulo());
        for (QPushButton* b : {BtAlt, BtExc, BtAnterior, BtProximo})
            b->setEnabled(false);
        if (opcao == TOpcao::Exclusao) {
            PExclui();
            return;
        }
        // When altering a displayed nozzle, all fields open except the key. The initial totaliser
        // opens only while m_jaEncerrou is false.
        Habilita(true);
        edtCodBomba->setEnabled(false);
        edtCodBico->setEnabled(false);
        EncerranteIni->setEnabled(!m_jaEncerrou);
        BtOk->setEnabled(true);
        BtCancelar->setEnabled(true);
        Descricao->setFocus();
        return;
    }
    // Otherwise the option starts from a cleared form with the key open. Only Inclusão enables the
    // other fields now; Alteração opens them once the key is found in edtCodBicoExit2.
    if (!Opcao.Inicia(opcao))
        return;
    Status->setText(Opcao.Titulo());
    Limpa();
    Habilita(opcao == TOpcao::Inclusao);
    edtCodBomba->setEnabled(true);
    edtCodBico->setEnabled(true);
    for (QPushButton* b : {BtInc, BtAlt, BtExc, BtCons, BtLista, BtPesq, BtAnterior, BtProximo})
        b->setEnabled(false);
    GridBombas->hide();
    Paginas->show();
    BtOk->setEnabled(opcao == TOpcao::Inclusao || opcao == TOpcao::Alteracao);
    BtCancelar->setEnabled(true);
    // A new nozzle starts as analogue.
    if (opcao == TOpcao::Inclusao)
        rgAnalogico->setChecked(true);
    edtCodBomba->setFocus();
}

// ---------------------------------------------------------------- checks

bool TFCadBombas::edtCodBombaExit2()
{
    // A locked key, as in the alteration of a shown nozzle, is not checked again.
    if (!edtCodBomba->isEnabled())
        return true;
    if (edtCodBomba->text().trimmed().isEmpty()) {
        MsgAviso(QStringLiteral("O código da bomba não pode ficar em branco !"));
        // A blank pump code clears the whole form.
        Limpa();
        edtCodBomba->setFocus();
        return false;
    }
    // On inclusion, while the pump fields are all empty, the pump's saved data and seals are
    // loaded. A new nozzle on an existing pump starts from them, and pump data already typed are
    // not overwritten.
    if (Opcao == TOpcao::Inclusao && EdtNumeroSerie->text().isEmpty() && EdtFabricante->text().isEmpty()
        && EdtModelo->text().isEmpty())
        CarregaBomba(edtCodBomba->text());
    return true;
}

void TFCadBombas::CarregaBomba(const QString& codBomba)
{
    const TBombaCadastro bomba = TConsultasBombas(m_conexao).FBomba(LoginContext().CodEmpresa, codBomba);
    // TipoMedicao 1 selects digital and any other value analogue, matching how BtOkClick writes it
    // (1 digital, 0 otherwise).
    EdtNumeroSerie->setText(bomba.NumSerie);
    EdtFabricante->setText(bomba.Fabricante);
    EdtModelo->setText(bomba.Modelo);
    (bomba.TipoMedicao == 1 ? rgDigital : rgAnalogico)->setChecked(true);
    QList<QStringList> lacres;
    // Seal dates are shown as dd/MM/yyyy in column 0.
    for (const auto& [data, numero] : bomba.Lacres)
        lacres.append({data.toString(QStringLiteral("dd/MM/yyyy")), numero});
    PPreencheLinhas(GrdLacre, lacres);
}

bool TFCadBombas::FExisteBico(const QString& numero, QString& bomba)
{
    // Only the nozzle number is looked up, across pumps; bomba gets the pump that has it, or stays
    // empty.
    bomba = TConsultasBombas(m_conexao).FBombaDoBico(numero);
    return !bomba.isEmpty();
}

bool TFCadBombas::edtCodBicoExit2()
{
    // The pump code is checked first, so Enter on the nozzle also validates the pump.
    if (!edtCodBombaExit2())
        return false;
    if (!edtCodBico->isEnabled())
        return true;
    const QString numero = edtCodBico->text();
    if (numero.trimmed().isEmpty()) {
        MsgAviso(QStringLiteral("O código do bico não pode ficar em branco !"));
        Paginas->setCurrentIndex(0);
        edtCodBico->setFocus();
        return false;
    }
    QString bomba;
    // On inclusion, a nozzle number already used on any pump is refused.
    if (Opcao == TOpcao::Inclusao && FExisteBico(numero, bomba)) {
        MsgInformacao(QStringLiteral("O bico ") + numero + QStringLiteral(" Já está cadastrado para a bomba ") + bomba);
        edtCodBico->clear();
        edtCodBico->setFocus();
        return false;
    }
    if (Opcao == TOpcao::Inclusao)
        return true;
    if (Opcao == TOpcao::Consulta) {
        // A nozzle number belongs to one pump: the consultation finds it by the number.
        const QString chave = TConsultasBombas(m_conexao).FLocalizaBico(LoginContext().CodEmpresa, numero);
        if (chave.isEmpty()) {
            MsgInformacao(QStringLiteral("Bico não encontrado!"));
            Ocioso();
            return false;
        }
        // The found key is split back into the fields, so "01/03" gives pump "01" and nozzle "03".
        edtCodBomba->setText(chave.left(2));
        edtCodBico->setText(chave.mid(3, 2));
    }
    // Alteration, exclusion and consultation need an existing nozzle, and MostraBico fills the
    // form from it.
    if (!MostraBico()) {
        MsgAviso(QStringLiteral("Código não cadastrado !"));
        Limpa();
        edtCodBomba->setFocus();
        return false;
    }
    // Exclusion asks and deletes right after the key; returning false stops focus from moving on.
    if (Opcao == TOpcao::Exclusao) {
        PExclui();
        return false;
    }
    // The first Enter in an alteration only opens the fields and returns false, so focus goes to
    // Descricao. Once the fields are open the check passes.
    if (Opcao == TOpcao::Alteracao && !Descricao->isEnabled()) {
        Habilita(true);
        edtCodBomba->setEnabled(false);
        edtCodBico->setEnabled(false);
        EncerranteIni->setEnabled(!m_jaEncerrou);
        Descricao->setFocus();
        return false;
    }
    // Consulta ends in the read-only display.
    if (Opcao == TOpcao::Consulta) {
        ExibeBico(false);
        return false;
    }
    return true;
}

// Shows the nozzle of the typed key with its pump data and seals.
bool TFCadBombas::MostraBico()
{
    TBicoCadastro bico;
    if (!TConsultasBombas(m_conexao).FLeBico(LoginContext().CodEmpresa, Chave(), bico))
        return false;
    Descricao->setText(bico.Descricao);
    Inativo->setChecked(bico.Inativo);
    CodTanque->setText(bico.CodTanque);
    PMostraCodigo(MostraTanque, CodTanque->text());
    PrecoVenda->SetValor(bico.PrecoVenda);
    ViradaBomba->SetValor(bico.ViradaBomba);
    CodConcentrador->setText(bico.CodConcentrador);
    EncerranteIni->SetValor(bico.EncerranteIni);
    // These values are not on screen. m_jaEncerrou locks the initial totaliser, m_prodOrig is
    // compared on a tank change, and the prices are written back unchanged on Ok.
    m_jaEncerrou = bico.JaEncerrou;
    m_prodOrig = bico.ProdOrig;
    m_precoPista = bico.PrecoPista;
    m_precoDif = bico.PrecoDif;
    // The pump data and seals are reloaded too, replacing any pump fields on screen.
    CarregaBomba(edtCodBomba->text());
    return true;
}

bool TFCadBombas::FVerificaBicosTanque(const QString& codTanque)
{
    return TConsultasBombas(m_conexao).FTanqueComBicosLivres(LoginContext().CodEmpresa, codTanque);
}

bool TFCadBombas::CodTanqueExit2()
{
    if (!CodTanque->isEnabled())
        return true;
    auto recusa = [&](const QString& msg, bool info = false) {
        info ? MsgInformacao(msg) : MsgAviso(msg);
        CodTanque->clear();
        CodTanque->setCursorPosition(0);
        Paginas->setCurrentIndex(0);
        CodTanque->setFocus();
        return false;
    };
    if (TanqueVazio(CodTanque)) {
        // BtOkClick moves focus to Ok before checking, so a blank tank is refused on Ok but
        // allowed on Enter.
        if (focusWidget() == BtOk)
            return recusa(QStringLiteral("O campo tanque não pode ficar em branco !"));
        return true;
    }
    const QString empresa = LoginContext().CodEmpresa;
    const QString tanque = CodTanque->text();
    const TConsultasBombas consultas(m_conexao);
    if (!consultas.FTanqueCadastrado(empresa, tanque))
        return recusa(QStringLiteral("O tanque não cadastrado !"));
    // On inclusion the tank must still have a free nozzle. The message uses the combo caption up
    // to " - ", so "01 - DIESEL" shows "01". It falls back to the first item when the code is not
    // in the combo.
    if (Opcao == TOpcao::Inclusao && !FVerificaBicosTanque(tanque))
        return recusa(QStringLiteral("O Tanque ") + MostraTanque->itemText(qMax(0, MostraTanque->findData(tanque)))
                          .section(QStringLiteral(" - "), 0, 0)
                      + QStringLiteral(" já está com TODOS os seus bicos cadastrados."),
                      true);
    // On alteration, the new tank's trimmed product must equal the product read with the nozzle.
    if (Opcao == TOpcao::Alteracao) {
        const QString prod = consultas.FProdutoTanque(empresa, tanque);
        if (prod.trimmed() != m_prodOrig)
            return recusa(QStringLiteral("A bomba não pode ser alterada para um tanque que possui combustível (produto) "
                                         "diferente do original!"));
    }
    return true;
}

bool TFCadBombas::DescricaoExit2()
{
    if (Descricao->isEnabled() && Descricao->text().trimmed().isEmpty()) {
        MsgAviso(QStringLiteral("O campo descrição não pode ficar em branco !"));
        Paginas->setCurrentIndex(0);
        Descricao->setFocus();
        return false;
    }
    return true;
}

bool TFCadBombas::FMontaConcentrador(const QString& codigo, const QString& codBico)
{
    return TConsultasBombas(m_conexao).FConcentradorEmUso(codigo, LoginContext().CodEmpresa, codBico);
}

bool TFCadBombas::CodConcentradorExit2()
{
    if (!CodConcentrador->isEnabled())
        return true;
    // The same Ok-focus rule as the tank applies: a blank code is refused only on Ok.
    if (CodConcentrador->text().trimmed().isEmpty() && focusWidget() == BtOk) {
        MsgAviso(QStringLiteral("O campo concentrador não pode ficar em branco !"));
        Paginas->setCurrentIndex(0);
        CodConcentrador->setFocus();
        return false;
    }
    // The code goes through ZeroEsquerda with width 3 and is written back to the field, so the
    // form shown is the form checked and saved.
    CodConcentrador->setText(ZeroEsquerda(CodConcentrador->text().trimmed(), 3));
    // The current key goes along with the code to the in-use lookup.
    if (FMontaConcentrador(CodConcentrador->text(), Chave())) {
        MsgAviso(QStringLiteral("Código do concentrador já usado para um bico."));
        CodConcentrador->clear();
        Paginas->setCurrentIndex(0);
        CodConcentrador->setFocus();
        return false;
    }
    return true;
}

bool TFCadBombas::ViradaBombaExit2()
{
    // Zero is refused as well as negatives, and the field resets to 0.
    if (ViradaBomba->isEnabled() && ViradaBomba->Valor() <= 0) {
        MsgAviso(QStringLiteral("Virada Bomba deve ser maior do que zero! "));
        ViradaBomba->SetValor(0);
        Paginas->setCurrentIndex(0);
        ViradaBomba->setFocus();
        return false;
    }
    return true;
}

bool TFCadBombas::EncerranteIniExit2()
{
    // Zero is accepted.
    if (EncerranteIni->isEnabled() && EncerranteIni->Valor() < 0) {
        MsgAviso(QStringLiteral("O campo encerrente inicial não pode ser menor que zero !"));
        Paginas->setCurrentIndex(0);
        EncerranteIni->setFocus();
        return false;
    }
    return true;
}

bool TFCadBombas::FValidaDadosBomba()
{
    // The second argument says whether a measurement type is chosen; after Limpa, neither button
    // is checked.
    const QList<TDadoBomba> faltam = FDadosBombaFaltando(
        {EdtNumeroSerie->text(), EdtFabricante->text(), EdtModelo->text()}, rgAnalogico->isChecked() || rgDigital->isChecked());
    if (faltam.isEmpty())
        return true;
    MsgAviso(FAvisoDadosBombaFaltando(faltam));
    // The pump's page with the first missing field; the nozzle's data stay.
    Paginas->setCurrentIndex(1);
    // faltam holds TDadoBomba values used as indexes here, so this list must follow their order:
    // serial, maker, model, and measurement type focused on the analogue button.
    const QList<QWidget*> campos{EdtNumeroSerie, EdtFabricante, EdtModelo, rgAnalogico};
    campos.at(faltam.first())->setFocus();
    return false;
}

// ---------------------------------------------------------------- seals

QStringList TFCadBombas::Lacres() const
{
    QStringList r;
    // Rows without an item in column 1 are skipped.
    for (int i = 0; i < GrdLacre->rowCount(); ++i)
        if (GrdLacre->item(i, 1))
            r << GrdLacre->item(i, 1)->text();
    return r;
}

void TFCadBombas::IncluiLacre()
{
    if (!ValidaDataMask(EdtDataLacre, QStringLiteral("Data do lacre")))
        return;
    const QString numero = EdtNumeroLacre->text().trimmed();
    if (numero.isEmpty()) {
        MsgInformacao(QStringLiteral("Número do lacre não pode ficar em branco!"));
        EdtNumeroLacre->setFocus();
        return;
    }
    // The trimmed number is compared with the numbers already in the grid.
    if (Lacres().contains(numero)) {
        MsgInformacao(QStringLiteral("Lacre ja cadastrado!"));
        EdtNumeroLacre->clear();
        EdtNumeroLacre->setFocus();
        return;
    }
    // The row is appended with the date as typed and the trimmed number. Both fields clear and
    // focus returns to the date for the next seal.
    const int r = GrdLacre->rowCount();
    GrdLacre->insertRow(r);
    GrdLacre->setItem(r, 0, new QTableWidgetItem(EdtDataLacre->text()));
    GrdLacre->setItem(r, 1, new QTableWidgetItem(numero));
    EdtDataLacre->clear();
    EdtNumeroLacre->clear();
    EdtDataLacre->setCursorPosition(0);
    EdtDataLacre->setFocus();
}

bool TFCadBombas::EdtNumeroLacreExit()
{
    // Runs the same number checks as IncluiLacre, without the date. Success moves focus to
    // Incluir, and failure clears the field.
    const QString numero = EdtNumeroLacre->text().trimmed();
    QString msg;
    if (numero.isEmpty())
        msg = QStringLiteral("Número do lacre não pode ficar em branco!");
    else if (Lacres().contains(numero))
        msg = QStringLiteral("Lacre já cadastrado!");
    if (msg.isEmpty()) {
        BtIncluirLacre->setFocus();
        return true;
    }
    MsgInformacao(msg);
    EdtNumeroLacre->clear();
    EdtNumeroLacre->setFocus();
    return false;
}

void TFCadBombas::ExcluiLacre()
{
    // currentRow is -1 with nothing selected, so nothing is removed.
    const int r = GrdLacre->currentRow();
    if (r >= 0)
        GrdLacre->removeRow(r);
}

// ---------------------------------------------------------------- Ok

void TFCadBombas::BtOkClick()
{
    // Nothing happens while Ok is disabled, which is the case unless an inclusion or alteration is
    // open.
    if (!BtOk->isEnabled())
        return;
    // Focus must be on Ok first, because CodTanqueExit2 and CodConcentradorExit2 refuse blanks
    // only then.
    BtOk->setFocus();
    if (!CodTanqueExit2())
        return;
    // The key was checked when typed: in alteration its fields are locked.
    if (Opcao == TOpcao::Inclusao && !edtCodBicoExit2())
        return;
    // Each check stops at the first failure and puts focus on its own field.
    if (!DescricaoExit2() || !CodConcentradorExit2() || !ViradaBombaExit2() || !EncerranteIniExit2()
        || !FValidaDadosBomba())
        return;
    const QString chave = Chave();
    // The value is "I" for inclusion and "A" otherwise; it sets the write flag and the status
    // text.
    const QString acao = Opcao == TOpcao::Inclusao ? QStringLiteral("I") : QStringLiteral("A");
    try {
        TGravacaoBico g;
        g.Empresa = LoginContext().CodEmpresa;
        g.CodBomba = edtCodBomba->text();
        g.Chave = chave;
        g.Inclusao = acao == QLatin1String("I");
        g.Bomba.NumSerie = EdtNumeroSerie->text();
        // The maker is uppercased; the serial and model are written as typed.
        g.Bomba.Fabricante = EdtFabricante->text().toUpper();
        g.Bomba.Modelo = EdtModelo->text();
        g.Bomba.TipoMedicao = rgDigital->isChecked() ? 1 : 0;
        // Seals come from the grid texts, so a row removed from the grid is gone after saving.
        g.Bomba.Lacres = FLacresDaGrade(FTextosGrade(GrdLacre));
        g.Tanque = CodTanque->text();
        g.Descricao = Descricao->text();
        g.Inativo = Inativo->isChecked();
        // The price fields come from MostraBico; on inclusion Limpa has left them empty and 0.
        g.PrecoDiferenciado = m_precoDif;
        g.PrecoPista = m_precoPista;
        g.PrecoVenda = PrecoVenda->Valor();
        g.ViradaBomba = ViradaBomba->Valor();
        g.CodConcentrador = CodConcentrador->text();
        g.EncerranteIni = EncerranteIni->Valor();
        TConsultasBombas(m_conexao).Grava(g);
    } catch (const std::exception& e) {
        MsgAviso(QStringLiteral("Atenção: Ocorreu um erro ao tentar Gravar os dados da bomba\r") + QString::fromUtf8(e.what()));
        return;
    }
    // An alteration started from a displayed nozzle returns to that display instead of restarting
    // the option.
    if (Opcao.EmAlteracao() && Opcao.DaConsulta()) {
        // Back to the display the nozzle came from.
        if (m_daPesquisa) {
            const int linha = GridBombas->currentRow();
            // The grid is refilled so the change shows, and the old row is bounded to the new
            // count: row 7 of a grid now holding 5 rows shows row 4.
            m_barra->PreencheGrade(TConsultasBombas(m_conexao).FPesquisa(LoginContext().CodEmpresa));
            MostraLinha(qBound(0, linha, GridBombas->rowCount() - 1));
        } else {
            MostraBico();
            ExibeBico(false);
        }
        return;
    }
    // Otherwise the same option restarts for the next key. Status is set afterwards because
    // IniciaOpcao overwrites it with the option title.
    IniciaOpcao(Opcao);
    // What was saved stays on the status line until the next option.
    Status->setText(QStringLiteral("Bico %1 %2.").arg(chave, acao == QLatin1String("I") ? QStringLiteral("incluído")
                                                                                         : QStringLiteral("alterado")));
}

void TFCadBombas::PExclui()
{
    const QString empresa = LoginContext().CodEmpresa;
    const QString tanque = CodTanque->text();
    // A nozzle with movements is never deleted, and the refusal still goes through PosExclusao to
    // restore the screen.
    if (TConsultasBombas(m_conexao).FBicoComMovimento(empresa, tanque, Chave())) {
        MsgInformacao(QStringLiteral("A Bomba/Bico não poder ser excluída porque já existem movimentos referentes a ela!"));
        PosExclusao(false);
        return;
    }
    if (!MsgPergunta(QStringLiteral("Confirma Exclusão desta Bomba ?"))) {
        PosExclusao(false);
        return;
    }
    const QString codBomba = edtCodBomba->text();
    try {
        TConsultasBombas(m_conexao).Exclui(empresa, tanque, codBomba, Chave());
    } catch (const std::exception& e) {
        MsgAviso(QStringLiteral("Atenção: Ocorreu um erro ao tentar excluir o bico\r") + QString::fromUtf8(e.what()));
        PosExclusao(false);
        return;
    }
    PosExclusao(true);
}

// After a deletion (or its refusal): a typed key starts the next one; a
// nozzle picked in the search gives way to the one now current; the nozzle
// of a consultation, once gone, leaves only Cancelar.
void TFCadBombas::PosExclusao(bool excluido)
{
    // An exclusion by typed key restarts for another key.
    if (!Opcao.DaConsulta()) {
        IniciaOpcao(Opcao);
        return;
    }
    // A refused deletion returns to the row or nozzle that was shown.
    if (!excluido) {
        if (m_daPesquisa)
            MostraLinha(GridBombas->currentRow());
        else
            ExibeBico(false);
        return;
    }
    if (m_daPesquisa) {
        const int linha = GridBombas->currentRow();
        // After a deletion from the search the grid is refilled. An empty grid returns the form to
        // idle; otherwise the row at the same position, bounded to the last, is shown.
        m_barra->PreencheGrade(TConsultasBombas(m_conexao).FPesquisa(LoginContext().CodEmpresa));
        if (GridBombas->rowCount() == 0)
            Ocioso();
        else
            MostraLinha(qBound(0, linha, GridBombas->rowCount() - 1));
        return;
    }
    Limpa();
    Habilita(false);
    for (QPushButton* b : {BtInc, BtAlt, BtExc, BtCons, BtLista, BtPesq, BtOk, BtAnterior, BtProximo})
        b->setEnabled(false);
    BtCancelar->setEnabled(true);
    BtCancelar->setFocus();
}

// ---------------------------------------------------------------- keys

bool TFCadBombas::TrataTecla(QKeyEvent* evento)
{
    // The bar handles the key first; it is told whether an option is active and gets Ocioso as the
    // way to cancel.
    if (m_barra->TrataTecla(evento, focusWidget(), !Opcao.Ociosa(), [this] { Ocioso(); }))
        return true;
    return TFrmChildBasico::TrataTecla(evento);
}

bool TFCadBombas::TeclaFuncao(int numero)
{
    // On the seals' page F2 and F4 include and delete a seal.
    if (Paginas->currentIndex() == 2 && (numero == 2 || numero == 4))
        return FClicaSeHabilitado(numero == 2 ? BtIncluirLacre : BtExcluirLacre);
    // Other function keys go to the bar first, then to the base form.
    return m_barra->TeclaFuncao(numero) || TFrmChildBasico::TeclaFuncao(numero);
}

// ---------------------------------------------------------------- listing

void TFCadBombas::PGeraImpressao()
{
    // Yes gives alphabetical order and No gives order by code.
    const bool alfabetica = MsgPergunta(QStringLiteral("Deseja emitir relatório em ordem alfabética ?\rRespondendo \"Não\" "
                                                       "o mesmo saíra em ordem de código."));
    const QString destino = FDestinoLista(this);
    // An empty destination or "C" ends without a listing.
    if (destino.isEmpty() || destino == QLatin1String("C"))
        return;
    try {
        auto listagem = TConsultasBombas(m_conexao).FAbreListagem(alfabetica);
        TQueryBdeDbExpress& q = *listagem;
        const std::unique_ptr<TSaidaRelatorio> saida = FAbreSaidaLista(this, kListaBombas, destino);
        // A null output ends without writing anything.
        if (!saida)
            return;
        TConsultasBombas::EscreveListagem(q, [&saida](const QString& texto, int coluna, bool fimLinha) {
            saida->Coluna(texto, coluna, fimLinha);
        });
        saida->Finaliza();
    } catch (const std::exception& e) {
        MsgErro(QString::fromUtf8(e.what()));
    }
    // The form comes back to the front after the listing, also after an error.
    raise();
    activateWindow();
}

// ---------------------------------------------------------------- search

void TFCadBombas::Pesquisa()
{
    m_barra->PreencheGrade(TConsultasBombas(m_conexao).FPesquisa(LoginContext().CodEmpresa));
    // Opcao is set to Pesquisa directly rather than through IniciaOpcao, so the form is not
    // cleared; the pages hide and the grid opens.
    Opcao = TOpcao::Pesquisa;
    Status->setText(QStringLiteral("Pesquisa"));
    for (QPushButton* b : {BtInc, BtAlt, BtExc, BtCons, BtLista, BtPesq, BtOk})
        b->setEnabled(false);
    BtCancelar->setEnabled(true);
    Paginas->hide();
    m_barra->AbreGrade();
}

// Shows a nozzle of the search read-only, with Anterior and Próximo.
void TFCadBombas::MostraLinha(int linha)
{
    // Out-of-range rows, such as -1 from an empty grid, are ignored.
    if (linha < 0 || linha >= GridBombas->rowCount())
        return;
    GridBombas->setCurrentCell(linha, 0);
    // Column 1 holds the "pump/nozzle" key that the split below relies on.
    const QString chave = GridBombas->item(linha, 1)->text();
    Limpa();
    edtCodBomba->setText(chave.left(2));
    edtCodBico->setText(chave.mid(3, 2));
    MostraBico();
    ExibeBico(true);
}

// The nozzle shown read-only (found by Consulta or picked in the search):
// Alteração and Exclusão as the access level allows, stepping after the search.
void TFCadBombas::ExibeBico(bool daPesquisa)
{
    // m_daPesquisa decides where Ok and PosExclusao return to afterwards.
    m_daPesquisa = daPesquisa;
    Opcao.ExibeRegistro();
    Status->setText(Opcao.Titulo());
    Habilita(false);
    GridBombas->hide();
    Paginas->show();
    BtOk->setEnabled(false);
    BtAnterior->setEnabled(daPesquisa);
    BtProximo->setEnabled(daPesquisa);
    // Alteração and Exclusão are enabled only as the option machine allows for the user's level.
    BtAlt->setEnabled(Opcao.Permitida(TOpcao::Alteracao));
    BtExc->setEnabled(Opcao.Permitida(TOpcao::Exclusao));
    BtCancelar->setEnabled(true);
    BtCancelar->setFocus();
}
