/*
 * Registers work areas in table PRACTRA, where each row pairs an area code with a city and the
 * description belongs to the whole area. The constructor builds the fields. Typing a state refills
 * the city combo, which LigaCodigoLista keeps tied to the city code. ValidaChave pads the area
 * code to 4 digits and checks it for the current option. CodCidadeExit2 then checks the city and
 * the pair, and per option deletes, opens the row for change, or enters the consultation display.
 * In that display, Inclusão adds a city to the area shown and Exclusão removes only that city. The
 * listing option prints through PImprime and PGeraImpressao, filtered by the area held in
 * m_pracaLista. Every query goes through a TConsultasPracTr built over the form's connection.
 */
#include "registers/commercial/FCdPracTr.h"
#include "registers/commercial/ListaCodigo.h"
#include "core/ui/BotoesOpcao.h"
#include "registers/commercial/ConsultasPracTr.h"

#include "core/ui/AvisoExclusao.h"
#include "core/Escritores.h"
#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/DataSet.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/DataSetModel.h"
#include "core/db/Transacao.h"
#include "core/ui/Componentes.h"
#include "core/ui/FrmBasico.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

// Set by the constructor; as a QPointer it reads null once the form is destroyed.
QPointer<TFCdPracTr> FCdPracTr;

namespace {
// Rows are ordered by area, then city. The area code is an integer 4 wide, proposed on inclusion.
// The listing header text has a width of 91.
const TConfigCadastro kConfigTFCdPracTr{
    .NomeTabela = QStringLiteral("PRACTRA"),
    .OrdemChave = QStringLiteral("CODPRACA, CODCIDADE"),
    .CampoBusca = QStringLiteral("CODPRACA"),
    .NomeIntegracao = QStringLiteral("PracTra"),
    .LarguraChave = 4,
    .ChaveInteira = true,
    .PropoeCodigoNaInclusao = true,
    .MsgTabelaVazia = QStringLiteral("Não existe nenhuma classificação cadastrada!"),
    .MsgChaveBranco = QStringLiteral("Código não pode ficar em branco!"),
    .MsgChaveInvalida = QStringLiteral("Código inválido!"),
    .MsgChaveNaoCadastrada = QStringLiteral("Código não cadastrado!"),
    .TituloLista = QStringLiteral("Listagem de Praças de Trabalho"),
    .ColunasLista = {QStringLiteral("Codigo  Descricao                                   Cod. Cidade       Descricao,000")},
    .LarguraLista = 91,
    .NomeRelatorio = QStringLiteral("FCdPracTr"),
    .NomeGrade = QStringLiteral("GridPracTra"),
};
}

TFCdPracTr::TFCdPracTr(QWidget* pai) : TCadastroPadrao(pai)
{
    setObjectName(QStringLiteral("FCdPracTr"));
    setWindowTitle(QStringLiteral("Cadastro de Praça de Trabalho"));
    // The area code, which is the form's key field.
    CodPraca = Campo(TDefCampo(QStringLiteral("Código:"), QStringLiteral("CodPraca"), QStringLiteral("CODPRACA"))
                         .Tamanho(4).Largura(50).Chave());
    // Two upper-case letters with no column of their own; the text is filled from the city in
    // MostraRegistro.
    Estado = Campo(TDefCampo(QStringLiteral("Estado:"), QStringLiteral("Estado")).Tamanho(2).Largura(40).Maiusculas()
                       .Valida([this] { return EstadoExit2(); }));
    // A five-character city code, checked by CodCidadeExit2.
    CodCidade = Campo(TDefCampo(QStringLiteral("Cidade:"), QStringLiteral("CodCidade"), QStringLiteral("CODCIDADE"))
                          .Tamanho(5).Largura(60).Valida([this] { return CodCidadeExit2(); }));
    // Shows city names; it is placed in the field panel without a label.
    MostraCidade = new QComboBox(PainelCampos());
    MostraCidade->setObjectName(QStringLiteral("MostraCidade"));
    MostraCidade->setMinimumWidth(200);
    Coloca(nullptr, MostraCidade);
    // Starts a new line and cannot be left blank.
    Descricao = Campo(TDefCampo(QStringLiteral("Descrição:"), QStringLiteral("Descricao"), QStringLiteral("DESCRICAO"))
                          .Tamanho(40).Maiusculas().NovaLinha()
                          .Obrigatorio(QStringLiteral("Descrição não pode ficar em branco!")));
    ControleChave = CodPraca;

    Configura(kConfigTFCdPracTr);

    // Every change to the state text refills the city list for that state.
    connect(Estado, &QLineEdit::textChanged, this, [this] { PreencheCidades(); });
    // Blank text maps to an empty code; any other text goes through ZeroEsquerda with width 5.
    LigaCodigoLista(CodCidade, MostraCidade,
                    [](const QString& t) { return t.trimmed().isEmpty() ? QString() : ZeroEsquerda(t, 5); });
    // Filled once before Prepara, so the combo has cities from the start.
    PreencheCidades();
    Prepara();
    for (const auto& [nome, dica] : {std::pair{"BtInc", "Incluir praça de trabalho"},
                                     std::pair{"BtAlt", "Alterar praça de trabalho"},
                                     std::pair{"BtExc", "Excluir praça de trabalho"}, std::pair{"BtSair", "Sair"},
                                     std::pair{"BtCons", "Consultar praça de trabalho"},
                                     std::pair{"BtLista", "Listar praça de trabalho"},
                                     std::pair{"BtPesq", "Pesquisar praça de trabalho"}, std::pair{"BtVoltar", "Voltar"},
                                     std::pair{"BtOk", "Confirmar"}, std::pair{"BtCancelar", "Cancelar"}})
        Botao(nome)->setToolTip(QString::fromUtf8(dica));
    FCdPracTr = this;
}

TConsultasPracTr TFCdPracTr::Consultas() const
{
    return TConsultasPracTr(Conexao());
}

void TFCdPracTr::PreencheCidades()
{
    // The cities of the state typed (all when no state).
    MostraCidade->clear();
    // Cities are read over a connection looked up by name, not over the form's own connection.
    TConexao* leitura = FLocalizaConexao(QStringLiteral("RoDuduriv"));
    TQueryBdeDbExpress q(leitura);
    // Each item shows the city name and carries the city code as its data.
    TConsultasPracTr(leitura).AbreCidades(q, Estado->text().trimmed());
    for (; !q.Eof(); q.Next())
        MostraCidade->addItem(q.FieldByName(QStringLiteral("CIDADE")).AsString(),
                              q.FieldByName(QStringLiteral("CODCIDADE")).AsString());
    // findData answers -1 when the typed code is not among the listed cities, which leaves the
    // combo with no selection.
    MostraCidade->setCurrentIndex(MostraCidade->findData(CodCidade->text()));
}

QString TFCdPracTr::ProximoCod()
{
    // The next area code, taken from column CODPRACA with a width of 4.
    return FProximoCodigo(Conexao(), NomeTabela, QStringLiteral("CODPRACA"), 4);
}

bool TFCdPracTr::PodeIniciarOpcao(TOpcao opcao)
{
    // Inclusion works on an empty table; every other option needs at least one row and otherwise
    // warns with a message that depends on the option.
    if (opcao == TOpcao::Inclusao || !Tabela().IsEmpty())
        return true;
    MsgAviso(opcao == TOpcao::Exclusao ? QStringLiteral("Não existe nenhum classificação cadastrado!")
             : opcao == TOpcao::Pesquisa ? QStringLiteral("Não existe nenhum classificação cadastrada!")
                                         : MsgTabelaVazia);
    return false;
}

void TFCdPracTr::AbreOpcao()
{
    TCadastroPadrao::AbreOpcao();
    // Outside the consultation display, change, deletion and consultation first ask for the state
    // and city that complete the key.
    if (!EmConsulta && (Opcao == TOpcao::Alteracao || Opcao == TOpcao::Exclusao || Opcao == TOpcao::Consulta)) {
        // The area and its city are the key; the description waits.
        for (QWidget* w : {static_cast<QWidget*>(Estado), static_cast<QWidget*>(CodCidade),
                           static_cast<QWidget*>(MostraCidade)})
            w->setEnabled(true);
    }
}

void TFCdPracTr::HabilitaCampos(bool habilita)
{
    TCadastroPadrao::HabilitaCampos(habilita);
    MostraCidade->setEnabled(habilita);
    // During a change the base opens every field, so the key parts are closed again here.
    if (habilita && Opcao == TOpcao::Alteracao) {
        // Only the description changes.
        for (QWidget* w : {static_cast<QWidget*>(Estado), static_cast<QWidget*>(CodCidade),
                           static_cast<QWidget*>(MostraCidade)})
            w->setEnabled(false);
    }
}

void TFCdPracTr::MostraRegistro()
{
    TCadastroPadrao::MostraRegistro();
    if (Tabela().IsEmpty())
        return;
    const QString cidade = Tabela().FieldByName(QStringLiteral("CODCIDADE")).AsString();
    // The state is set before the city code, so its textChanged refills the combo for that state
    // first.
    Estado->setText(Consultas().EstadoDaCidade(cidade));
    CodCidade->setText(cidade);
}

void TFCdPracTr::IniciaOpcao(TOpcao opcao)
{
    // Applies only when an area code is already shown in the consultation display.
    if (opcao == TOpcao::Inclusao && EmConsulta && !CodPraca->text().trimmed().isEmpty()) {
        // From the consultation display Inclusão adds a city to the area shown.
        Opcao = TOpcao::Inclusao;
        EmConsulta = false;
        DefinePalavraEstado(QStringLiteral("Inclusão"));
        // Cancel is the only button left active.
        FAplicaBotoesOpcao(TBotoesOpcao{.cancelar = true}, this);
        for (QWidget* w : {static_cast<QWidget*>(CodPraca), static_cast<QWidget*>(Estado), static_cast<QWidget*>(CodCidade),
                           static_cast<QWidget*>(MostraCidade), static_cast<QWidget*>(Descricao)})
            w->setEnabled(true);
        // Everything except the area code is cleared, so the new city joins the area shown.
        MostraCidade->setCurrentIndex(-1);
        CodCidade->clear();
        Descricao->clear();
        Estado->clear();
        Foca(Estado);
        return;
    }
    if (opcao == TOpcao::Lista) {
        // Listing needs its button enabled and the same empty-table check as the other options.
        if (!Botao("BtLista")->isEnabled() || !PodeIniciarOpcao(opcao))
            return;
        EntraLista();
        return;
    }
    TCadastroPadrao::IniciaOpcao(opcao);
}

bool TFCdPracTr::TrataTecla(QKeyEvent* evento)
{
    // Escape during an inclusion with a description typed starts over with a newly proposed code.
    if (evento->key() == Qt::Key_Escape && Opcao == TOpcao::Inclusao && !Descricao->text().trimmed().isEmpty()) {
        // A typed inclusion is dropped for a fresh one with the next code.
        Botao("BtAnterior")->setEnabled(false);
        Botao("BtProximo")->setVisible(false);
        LimpaCampos();
        HabilitaCampos(true);
        CodPraca->setText(ProximoCod());
        Foca(CodPraca);
        return true;
    }
    // The base may clear TextoPesquisa on Up and Down, so the text is saved first and restored
    // afterwards.
    if ((evento->key() == Qt::Key_Up || evento->key() == Qt::Key_Down) && Grade() && Grade()->isVisible()) {
        // In the search grid only Escape clears the typed text.
        const QString texto = TextoPesquisa;
        const bool usada = TCadastroPadrao::TrataTecla(evento);
        TextoPesquisa = texto;
        return usada;
    }
    return TCadastroPadrao::TrataTecla(evento);
}

void TFCdPracTr::EntraLista()
{
    // Enters listing mode: the option buttons are disabled and only the area code, Ok and Cancel
    // stay active.
    Opcao = TOpcao::Lista;
    EmConsulta = false;
    DefinePalavraEstado(QStringLiteral("Listagem"));
    LimpaCampos();
    HabilitaCampos(false);
    for (const char* nome : {"BtInc", "BtAlt", "BtExc", "BtCons", "BtPesq", "BtLista"})
        Botao(nome)->setEnabled(false);
    Botao("BtOk")->setEnabled(true);
    Botao("BtCancelar")->setEnabled(true);
    CodPraca->setEnabled(true);
    Foca(CodPraca);
}

void TFCdPracTr::PImprime(const QString& praca)
{
    // m_pracaLista holds the area filter only while OpcaoLista runs. It is then cleared and
    // listing mode is entered again for another print.
    HabilitaCampos(false);
    m_pracaLista = praca;
    TFrmCadastroBasico::OpcaoLista();
    m_pracaLista.clear();
    EntraLista();
}

void TFCdPracTr::Confirma()
{
    if (Opcao == TOpcao::Lista) {
        // Ok in the listing runs the code check, which prints.
        ValidaChave();
        return;
    }
    TCadastroPadrao::Confirma();
}

bool TFCdPracTr::ValidaChave()
{
    // A disabled key field is accepted without checks.
    if (!CodPraca->isEnabled())
        return true;
    const bool lista = Opcao == TOpcao::Lista;
    QString codigo = CodPraca->text().trimmed();
    if (codigo.isEmpty()) {
        if (lista) {
            // A blank code in listing mode prints with an empty area filter.
            PImprime(QString());
            return false;
        }
        return Recusa(CodPraca, MsgChaveBranco);
    }
    // A code that is not an integer is refused before any padding.
    if (!FValidaInteiro(codigo))
        return Recusa(CodPraca, MsgChaveInvalida);
    // The padded code is written back, so later queries and the pair check use the stored form.
    codigo = ZeroEsquerda(codigo, 4);
    CodPraca->setText(codigo);
    const bool existe = Consultas().PracaExiste(codigo);
    if (lista) {
        if (!existe)
            return Recusa(CodPraca, MsgChaveNaoCadastrada);
        PImprime(codigo);
        // Returns false after printing, so the form stays in listing mode.
        return false;
    }
    // On inclusion an existing area lends its description, which is then locked. A new area
    // reopens an empty description, but only if it was locked before.
    if (Opcao == TOpcao::Inclusao) {
        if (existe) {
            // A city joins an existing area: its description comes along.
            Descricao->setText(Consultas().DescricaoPraca(codigo));
            Descricao->setEnabled(false);
        } else if (!Descricao->isEnabled()) {
            Descricao->clear();
            Descricao->setEnabled(true);
        }
        return true;
    }
    // Every option other than inclusion needs an existing area.
    if (!existe)
        return Recusa(CodPraca, MsgChaveNaoCadastrada);
    return true;
}

bool TFCdPracTr::EstadoExit2()
{
    if (!Estado->isEnabled())
        return true;
    const QString uf = Estado->text().trimmed();
    // A blank state is refused, passing false as the third argument, as ValidaValor also does.
    if (uf.isEmpty())
        return Recusa(Estado, QStringLiteral("O Estado não pode ficar em Branco!"), false);
    if (!Consultas().EstadoExiste(uf))
        return Recusa(Estado, QStringLiteral("O Estado não está cadastrado!"));
    return true;
}

bool TFCdPracTr::ParExiste() const
{
    return Consultas().ParExiste(CodPraca->text(), CodCidade->text());
}

bool TFCdPracTr::CodCidadeExit2()
{
    if (!CodCidade->isEnabled())
        return true;
    if (CodCidade->text().trimmed().isEmpty())
        return Recusa(CodCidade, QStringLiteral("Código da Cidade não pode ficar em branco!"));
    // Padded to 5 and written back before the lookup.
    const QString codigo = ZeroEsquerda(CodCidade->text(), 5);
    CodCidade->setText(codigo);
    const QString uf = Estado->text().trimmed();
    // The city must exist within the typed state.
    const bool cidade = Consultas().CidadeExiste(codigo, uf);
    if (!cidade)
        return Recusa(CodCidade, QStringLiteral("Código da Cidade Não Cadastrada!"));
    // True when focus is on Ok, meaning the check was reached from Ok, where PodeConfirmar gives
    // its own message.
    const bool deOk = focusWidget() == Botao("BtOk");
    const bool existe = ParExiste();
    if (Opcao == TOpcao::Inclusao) {
        // At Ok the pair is checked again with the Ok's own words.
        if (existe && !deOk)
            return Recusa(CodCidade, QStringLiteral("Cidade já cadastrada para esta praça!"));
        Botao("BtOk")->setEnabled(true);
        return true;
    }
    // For the other options a missing pair is reported on the area code field.
    if (!existe) {
        Recusa(CodPraca, QStringLiteral("Cidade não cadastrada para esta praça!"));
        return false;
    }
    // The row for the pair is located and shown before the option acts on it.
    LocalizaChave();
    MostraRegistro();
    if (Opcao == TOpcao::Exclusao) {
        // Deletion from the key goes straight to the confirmation, which covers the whole area.
        ExcluiRegistro(false);
    } else if (Opcao == TOpcao::Alteracao) {
        HabilitaCampos(true);
        CodPraca->setEnabled(false);
        Foca(Descricao);
    } else if (Opcao == TOpcao::Consulta) {
        EmConsulta = true;
        HabilitaCampos(false);
        PTestaPermissao();
        Botao("BtOk")->setEnabled(false);
        for (const char* b : {"BtAnterior", "BtProximo"}) {
            Botao(b)->setVisible(true);
            Botao(b)->setEnabled(true);
        }
        // Inclusão adds a city to the area shown.
        Botao("BtInc")->setEnabled(FOpcaoPermitida(TOpcao::Inclusao, Nivel()));
        Foca(Botao("BtProximo"));
    }
    // Returns false after the option has run, so nothing moves past the city field.
    return false;
}

void TFCdPracTr::VoltaCons()
{
    TCadastroPadrao::VoltaCons();
    // Leaving the consultation display reopens Inclusão according to the user's level.
    Botao("BtInc")->setEnabled(FOpcaoPermitida(TOpcao::Inclusao, Nivel()));
}

bool TFCdPracTr::PodeConfirmar()
{
    if (!TCadastroPadrao::PodeConfirmar())
        return false;
    // A pair that already exists is caught again at Ok; the city code is cleared and focused for
    // another try.
    if (Opcao == TOpcao::Inclusao && ParExiste()) {
        MsgAviso(QStringLiteral("Cidade Já cadastrada para esta praça."));
        CodCidade->clear();
        Foca(CodCidade);
        return false;
    }
    return true;
}

void TFCdPracTr::AntesGravar()
{
    TCadastroPadrao::AntesGravar();
    // Only a change rewrites the description, and it is written to every row of the area.
    if (Opcao != TOpcao::Alteracao)
        return;
    // The description belongs to the area: every row of it takes it.
    Consultas().AtualizaDescricao(CodPraca->text(), Descricao->text());
}

void TFCdPracTr::ExcluiRegistro(bool daGrade)
{
    // A deletion from the grid is ignored.
    if (daGrade)
        return;
    TAvisoExclusao aviso(this);
    TTable& t = Tabela();
    const QString area = t.FieldByName(QStringLiteral("CODPRACA")).AsString();
    const QString cidade = t.FieldByName(QStringLiteral("CODCIDADE")).AsString();
    // From the consultation display only the city shown goes; from the key,
    // the whole area.
    const bool soCidade = EmConsulta;
    if (!MsgPergunta(soCidade ? QStringLiteral("Confirma a exclusão da cidade desta rota?")
                              : QStringLiteral("Você deseja excluir esta praça com todas as cidades relacionadas a ela?"))) {
        // Declining the whole-area deletion explains how to delete a single city.
        if (!soCidade)
            MsgAviso(QStringLiteral("Pressione F4 ou Clique em Exclusão sobre a cidade que deseja excluir."));
        return;
    }
    try {
        TTransacao transacao(Conexao());
        // The deletions run under one transaction. Each city is located so that its integration
        // row "E" is written, then deleted. Confirma is reached only if no exception was thrown.
        const QStringList cidades = soCidade ? QStringList{cidade} : Consultas().CidadesDaPraca(area);
        for (const QString& c : std::as_const(cidades)) {
            t.Locate(QStringLiteral("CODPRACA;CODCIDADE"), {area, c});
            if (LoginContext().UsarInteg)
                Gravador().Integra(QStringLiteral("E"), t);
            Consultas().ExcluiCidade(area, c);
        }
        transacao.Confirma();
        aviso.Excluido();
    } catch (const std::exception& e) {
        MsgErro(QString::fromUtf8(e.what()));
    }
    // The table is reopened. The consultation display comes back if rows remain, is cancelled if
    // the table is empty, and outside consultation the option opens again.
    t.Open();
    if (EmConsulta && !t.IsEmpty())
        VoltaCons();
    else if (EmConsulta)
        Cancelar();
    else
        AbreOpcao();
}

void TFCdPracTr::PGeraImpressao(TEscritorLista& escritor)
{
    // Four columns start at positions 1, 9, 54 and 61; only the last takes true, with the city
    // name looked up from the code.
    escritor.Inicia(TituloLista, ColunasLista, LarguraLista);
    const TConsultasPracTr consultas = Consultas();
    TQueryBdeDbExpress t(Conexao());
    // Rows are filtered by m_pracaLista, which PImprime sets and clears.
    consultas.AbreLista(t, m_pracaLista);
    for (; !t.Eof(); t.Next()) {
        escritor.Coluna(t.FieldByName(QStringLiteral("CODPRACA")).AsString(), 1, false);
        escritor.Coluna(t.FieldByName(QStringLiteral("DESCRICAO")).AsString(), 9, false);
        escritor.Coluna(t.FieldByName(QStringLiteral("CODCIDADE")).AsString(), 54, false);
        escritor.Coluna(consultas.NomeCidade(t.FieldByName(QStringLiteral("CODCIDADE")).AsString()), 61, true);
    }
    escritor.Finaliza();
}
