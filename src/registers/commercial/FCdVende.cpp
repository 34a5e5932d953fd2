/*
 * Salesperson register over table VENDEND on the shared register screen. Construction declares the
 * fields from a table, binds them to members by name, adds a list beside each code, then the type,
 * network, satellite, price and goal widgets and a hidden search panel, and finally applies the
 * installation's settings. Field checks come from ValidaCampo; the work-area, route and supervisor
 * checks are skipped while PodeConfirmar sets m_validandoNoOk. Showing, clearing, opening and
 * cancelling end by recomputing the goals button and the network widgets, and PGravaCampos fills
 * the columns that have no declared field.
 */
#include "registers/commercial/FCdVende.h"
#include "core/ui/AbreLista.h"
#include "core/ui/DeclaraPagina.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/LigaMembros.h"
#include "registers/commercial/RegrasCdVende.h"

#include "registers/commercial/ConsultasCdVende.h"

#include "core/FuncoesDocumento.h"
#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/PastaPrograma.h"
#include "core/Mensagens.h"
#include "core/Senhas.h"
#include "core/db/DataSet.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/pesquisa/Pesquisas.h"
#include "core/ui/AbreTela.h"
#include "core/ui/Componentes.h"
#include "core/ui/GrupoRadio.h"
#include "registers/commercial/FCadComMeta.h"
#include "registers/commercial/FiltraVendedor.h"
#include "registers/commercial/NetworkMarketing.h"


#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QDir>
#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTime>

// Set by the constructor once the screen is fully built.
QPointer<TFCdVende> FCdVende;

// A new query object is built on every call, from whatever connection the screen has at that
// moment.
TConsultasCdVende TFCdVende::Consultas() const
{
    return TConsultasCdVende(Conexao());
}

// Maps the price list's item index to the stored PRECOVENDEDOR: "Preço Médio" (index 4) stores 7
// and "Preço Custo" (index 5) stores 6; a stored value not in the list, such as 4, finds index -1
// and shows no price.
const QList<int>& TFCdVende::ValoresPreco()
{
    static const QList<int> valores{1, 2, 3, 5, 7, 6};
    return valores;
}

namespace {

// The fields, in the order Tab visits them; the checks that read the
// screen are given by ValidaCampo.
const TDefCampo kCamposCdVende[] = {
    TDefCampo(QStringLiteral("Código"), QStringLiteral("CodVendedor"), QStringLiteral("CODVENDEDOR"))
        .Tamanho(4).Largura(50).Chave(),
    TDefCampo(QStringLiteral("Nome"), QStringLiteral("Nome"), QStringLiteral("NOME"))
        .Tamanho(40).Largura(280).Maiusculas()
        .Obrigatorio(QStringLiteral("O nome do vendedor não pode ficar em branco!")),
    TDefCampo(QStringLiteral("Tipo Pessoa"), QStringLiteral("CodTipoPes")).Tamanho(1).Largura(30).Maiusculas(),
    TDefCampo(QStringLiteral("CNPJ/CPF"), QStringLiteral("CGCCPF"), QStringLiteral("CGCCPF")).Tamanho(18).Largura(140),
    TDefCampo(QStringLiteral("Endereço"), QStringLiteral("Endereco"), QStringLiteral("ENDERECO"))
        .Tamanho(50).Largura(280).Maiusculas().NovaLinha(),
    TDefCampo(QStringLiteral("Bairro"), QStringLiteral("Bairro"), QStringLiteral("BAIRRO")).Tamanho(30).Largura(180).Maiusculas(),
    TDefCampo(QStringLiteral("Estado"), QStringLiteral("Estado"), QStringLiteral("ESTADO"))
        .Tamanho(2).Largura(40).Maiusculas()
        .Obrigatorio(QStringLiteral("O estado não pode ficar em branco!"))
        .Consulta(TConsultasCdVende::ConsultaEstado(), QStringLiteral("O estado não está cadastrado!")),
    TDefCampo(QStringLiteral("Cidade"), QStringLiteral("CodCidade"), QStringLiteral("CODCIDADE"))
        .Tamanho(5).Largura(60)
        .Consulta(TConsultasCdVende::ConsultaCidade(), QStringLiteral("Código da cidade não cadastrado!")),
    TDefCampo(QStringLiteral("Cep"), QStringLiteral("Cep"), QStringLiteral("CEP")).Mascara(QStringLiteral("99999-999;_")).Largura(80),
    TDefCampo(QStringLiteral("Fone"), QStringLiteral("Telefone"), QStringLiteral("TELEFONE")).Tamanho(15).Largura(120).NovaLinha(),
    TDefCampo(QStringLiteral("E-mail"), QStringLiteral("EMail"), QStringLiteral("EMAIL")).Tamanho(60).Largura(220),
    TDefCampo(QStringLiteral("Insc. Est."), QStringLiteral("InscEst"), QStringLiteral("INSCEST")).Tamanho(15).Largura(120).Maiusculas(),
    TDefCampo(QStringLiteral("RG:"), QStringLiteral("RG"), QStringLiteral("RG")).Tamanho(15).Largura(120).Maiusculas(),
    TDefCampo(QStringLiteral("Comissão"), QStringLiteral("Comissao"), QStringLiteral("COMISSAO"))
        .Tamanho(6).Numerico(2).Largura(70).NovaLinha(),
    TDefCampo(QStringLiteral("Horário de Almoço:"), QStringLiteral("HoraIni")).Mascara(QStringLiteral("99:99:99;_")).Largura(70),
    TDefCampo(QStringLiteral("a"), QStringLiteral("HoraFim")).Mascara(QStringLiteral("99:99:99;_")).Largura(70),
    TDefCampo(QStringLiteral("Filial"), QStringLiteral("CodEmpresa"), QStringLiteral("CODEMPRESA")).Tamanho(2).Largura(40),
    TDefCampo(QStringLiteral("Supervisor"), QStringLiteral("CodSupervisor"), QStringLiteral("CODSUPERVISOR"))
        .Tamanho(4).Largura(50).NovaLinha(),
    TDefCampo(QStringLiteral("Praça"), QStringLiteral("CodPraca"), QStringLiteral("CODPRACA")).Tamanho(4).Largura(50),
    // Ten routes in two rows; the tenth edit is "CodRota0".
    TDefCampo(QStringLiteral("Rota 1"), QStringLiteral("CodRota"), QStringLiteral("CODROTA")).Tamanho(5).Largura(60).NovaLinha(),
    TDefCampo(QStringLiteral("Rota 2"), QStringLiteral("CodRota2"), QStringLiteral("CODROTA2")).Tamanho(5).Largura(60),
    TDefCampo(QStringLiteral("Rota 3"), QStringLiteral("CodRota3"), QStringLiteral("CODROTA3")).Tamanho(5).Largura(60),
    TDefCampo(QStringLiteral("Rota 4"), QStringLiteral("CodRota4"), QStringLiteral("CODROTA4")).Tamanho(5).Largura(60),
    TDefCampo(QStringLiteral("Rota 5"), QStringLiteral("CodRota5"), QStringLiteral("CODROTA5")).Tamanho(5).Largura(60),
    TDefCampo(QStringLiteral("Rota 6"), QStringLiteral("CodRota6"), QStringLiteral("CODROTA6")).Tamanho(5).Largura(60).NovaLinha(),
    TDefCampo(QStringLiteral("Rota 7"), QStringLiteral("CodRota7"), QStringLiteral("CODROTA7")).Tamanho(5).Largura(60),
    TDefCampo(QStringLiteral("Rota 8"), QStringLiteral("CodRota8"), QStringLiteral("CODROTA8")).Tamanho(5).Largura(60),
    TDefCampo(QStringLiteral("Rota 9"), QStringLiteral("CodRota9"), QStringLiteral("CODROTA9")).Tamanho(5).Largura(60),
    TDefCampo(QStringLiteral("Rota 10"), QStringLiteral("CodRota0"), QStringLiteral("CODROTA10")).Tamanho(5).Largura(60),
    TDefCampo(QStringLiteral("Cód Barras"), QStringLiteral("CodBarras"), QStringLiteral("CODBARRASVEND"))
        .Tamanho(13).Largura(120).NovaLinha(),
    TDefCampo(QStringLiteral("Senha"), QStringLiteral("Senha")).Tamanho(8).Largura(80).Senha(),
};

// Members set by object name after the fields exist; fields not listed here, such as Endereco or
// CodPraca, are reached through Edit(name).
const TMembroTela<TFCdVende> kMembrosCdVende[] = {
    {"CodVendedor", &TFCdVende::CodVendedor}, {"Nome", &TFCdVende::Nome},       {"CodTipoPes", &TFCdVende::CodTipoPes},
    {"CGCCPF", &TFCdVende::CGCCPF},           {"Estado", &TFCdVende::Estado},   {"CodCidade", &TFCdVende::CodCidade},
    {"Cep", &TFCdVende::Cep},                 {"Comissao", &TFCdVende::Comissao}, {"HoraIni", &TFCdVende::HoraIni},
    {"HoraFim", &TFCdVende::HoraFim},         {"CodEmpresa", &TFCdVende::CodEmpresa}, {"CodBarras", &TFCdVende::CodBarras},
    {"Senha", &TFCdVende::Senha},
};

// The satellite registers opened from the salesperson's: the button, the
// screen it opens and whether it goes on the button bar (else beside the fields).
struct TSateliteVendedor {
    TDefBotao botao;
    // The screen name AbreTela receives when the button is clicked.
    const char* classe;
    bool naBarra;
};
// Labels go on the button bar; the city and work-area buttons sit beside the fields and open the
// city register and TFCdPracTr.
const TSateliteVendedor kSatelitesVendedor[] = {
    {TDefBotao(QStringLiteral("Etiquetas"), QStringLiteral("BtEtiqueta")).Dica(QStringLiteral("Etiquetas")), "TFEtqVend",
     true},
    {TDefBotao(QStringLiteral("+ Cidade"), QStringLiteral("BtIncluiCidade")).Dica(QStringLiteral("Inclui cidade")),
     "TCadCid", false},
    {TDefBotao(QStringLiteral("+ Praça"), QStringLiteral("BtIncluiPraca")).Dica(QStringLiteral("Inclui Praçaa")),
     "TFCdPracTr", false},
};

// The salesperson's price, each item standing for its value in ValoresPreco.
const TDefCombo kPrecoVendedor =
    TDefCombo(QString(), QStringLiteral("CBPrecoVendedor"),
              {QStringLiteral("Preço 1"), QStringLiteral("Preço 2"), QStringLiteral("Preço 3"), QStringLiteral("Preço 4"),
               QStringLiteral("Preço Médio"), QStringLiteral("Preço Custo")},
              {})
        .Padrao(QStringLiteral("Preço 1"));

// The supplier's columns an import copies, into the fields named.
const std::pair<const char*, const char*> kImportacaoFornecedor[] = {
    {"Nome", "NOME"},           {"Endereco", "ENDERECO"}, {"Cep", "CEP"},     {"Bairro", "BAIRRO"},
    {"Estado", "ESTADO"},       {"CodCidade", "CODCIDADE"}, {"Telefone", "FONE"}, {"EMail", "EMAIL"},
    {"InscEst", "INSCEST"},
};

// The register's table, messages, listing and search grid.
const TConfigCadastro kConfigCdVende{
    .NomeTabela = QStringLiteral("VENDEND"),
    .OrdemChave = QStringLiteral("CODVENDEDOR"),
    .OrdemPesquisa = QStringLiteral("NOME"),
    .CampoBusca = QStringLiteral("NOME"),
    .BuscaPorPrefixo = true,
    .NomeIntegracao = QStringLiteral("Vendend"),
    .LarguraChave = 4,
    .ChaveInteira = true,
    .ExcluiNaGrade = true,
    .MsgTabelaVazia = QStringLiteral("Não existem vendedores cadastrados!"),
    .MsgChaveBranco = QStringLiteral("Código não pode ficar em branco!"),
    .MsgChaveInvalida = QStringLiteral("Código não cadastrado!"),
    .MsgChaveNaoCadastrada = QStringLiteral("Código não cadastrado!"),
    .MsgChaveJaCadastrada = QStringLiteral("Código já cadastrado!"),
    .MsgConfirmaExclusao = QStringLiteral("Confirma a exclusão deste vendedor?"),
    .TituloLista = QStringLiteral("Relatorio Vendedor"),
    .ColunasLista = {QStringLiteral("Código,000;Nome,007;Endereco,041;Bairro,087;Estado,114;CodCid,124;CodRota,133"),
                     QStringLiteral("Cidade,000;CEP,041;Telefone,087;Comissao,114;Nome.Rota,133")},
    .LarguraLista = 160,
    .ColunasDados = {{QStringLiteral("CODVENDEDOR"), 0}, {QStringLiteral("NOME"), 5}, {QStringLiteral("ENDERECO"), 41},
                     {QStringLiteral("BAIRRO"), 84}, {QStringLiteral("ESTADO"), 119}, {QStringLiteral("CODCIDADE"), 125},
                     {QStringLiteral("CODROTA"), 131}},
    .NomeGrade = QStringLiteral("GridVendedor"),
    .ColunasGrade = {QStringLiteral("NOME"), QStringLiteral("CODVENDEDOR"), QStringLiteral("CGCCPF"),
                     QStringLiteral("ENDERECO"), QStringLiteral("BAIRRO"), QStringLiteral("CODCIDADE"),
                     QStringLiteral("ESTADO"), QStringLiteral("CEP"), QStringLiteral("TELEFONE"),
                     QStringLiteral("COMISSAO")},
    .TitulosGrade = {QStringLiteral("Nome"), QStringLiteral("Código"), QStringLiteral("CGCCPF"),
                     QStringLiteral("Endereço"), QStringLiteral("Bairro"), QStringLiteral("Cód. Cidade"),
                     QStringLiteral("Estado"), QStringLiteral("CEP"), QStringLiteral("Telefone"),
                     QStringLiteral("Comissão")},
    .LargurasGrade = {220, 50, 120},
};

} // namespace

// Order matters: the fields must exist before the lists and network widgets that refer to them,
// Configura precedes Prepara, and AplicaConfiguracao runs last because it touches the type group,
// price widgets and network panel created above.
TFCdVende::TFCdVende(QWidget* pai) : TCadastroPadrao(pai)
{
    setObjectName(QStringLiteral("FCdVende"));
    setWindowTitle(QStringLiteral("Cadastro de Vendedores"));
    DeclaraCampos();
    DeclaraTipoERede();
    DeclaraPrecoEMetas();
    Configura(kConfigCdVende);
    Prepara();
    CriaPesquisa();
    AplicaConfiguracao();
    FCdVende = this;
}

void TFCdVende::DeclaraCampos()
{
    // Each declaration is copied so its check can be attached without changing the constant table.
    for (TDefCampo d : kCamposCdVende) {
        d.valida = ValidaCampo(d.nome);
        Campo(d);
    }
    // Must follow the loop: the members can be bound only once Campo has created their edits.
    FLigaMembros<TFCdVende>(this, kMembrosCdVende);
    Cep->setProperty("SemLiterais", true);
    // Runs after binding because the lists are placed beside CodTipoPes, CodEmpresa and the edits
    // found by name.
    CriaListas();
}

namespace {

// Puts the list right of its code, in the code's own cell of the fields.
void ColocaAoLado(QWidget* codigo, QWidget* lista)
{
    // Depth-first search for the box layout that directly holds the code; std::function lets the
    // lambda call itself on nested layouts.
    const std::function<QBoxLayout*(QLayout*)> acha = [&](QLayout* l) -> QBoxLayout* {
        if (!l)
            return nullptr;
        if (l->indexOf(codigo) >= 0)
            return qobject_cast<QBoxLayout*>(l);
        for (int i = 0; i < l->count(); ++i)
            if (QBoxLayout* r = acha(l->itemAt(i)->layout()))
                return r;
        return nullptr;
    };
    // If the layout holding the code is not a box layout, nothing is moved.
    QBoxLayout* celula = acha(codigo->parentWidget()->layout());
    if (!celula)
        return;
    // The code's position is taken before removal so the pair takes its exact place in the cell.
    const int i = celula->indexOf(codigo);
    celula->removeWidget(codigo);
    auto* par = new QHBoxLayout;
    par->setSpacing(2);
    par->addWidget(codigo);
    par->addWidget(lista);
    celula->insertLayout(i, par);
}

} // namespace

void TFCdVende::CriaListas()
{
    // Each list beside its code: typing a code shows its row, choosing a
    // row writes its code (zero-filled to the code's length).
    const auto cria = [this](QLineEdit* codigo, const char* nome, int digitos, int largura) {
        // Parented to the code's own widget so ColocaAoLado can find the code's layout from there.
        auto* lista = new QComboBox(codigo->parentWidget());
        lista->setObjectName(QString::fromLatin1(nome));
        lista->setMinimumWidth(largura);
        // Reached by the mouse: Enter keeps going from code to code.
        lista->setFocusPolicy(Qt::ClickFocus);
        ColocaAoLado(codigo, lista);
        MarcaAbreListaComEnter(lista, codigo);
        // A blank code clears the list; otherwise the code is zero-filled first, so typing "7" in
        // the supervisor code finds the item whose data is "0007". With digitos 0 (person type)
        // the text must match exactly, "F" or "J".
        connect(codigo, &QLineEdit::textChanged, lista, [lista, digitos](const QString& t) {
            const QString chave = t.trimmed();
            lista->setCurrentIndex(chave.isEmpty() ? -1 : lista->findData(digitos > 0 ? ZeroEsquerda(chave, digitos) : chave));
        });
        // activated fires on a user choice only, so the setCurrentIndex done by the other
        // connection never writes the code back.
        connect(lista, qOverload<int>(&QComboBox::activated), codigo, [codigo, lista](int i) {
            if (i >= 0)
                codigo->setText(lista->itemData(i).toString());
        });
        return lista;
    };
    MostraTipoPes = cria(CodTipoPes, "MostraTipoPes", 0, 90);
    MostraTipoPes->addItem(QStringLiteral("Física"), QStringLiteral("F"));
    MostraTipoPes->addItem(QStringLiteral("Jurídica"), QStringLiteral("J"));
    MostraTipoPes->setCurrentIndex(-1);
    MostraEmpresa = cria(CodEmpresa, "MostraEmpresa", 2, 160);
    MostraSupervisor = cria(Edit(QStringLiteral("CodSupervisor")), "MostraSupervisor", 4, 160);
    MostraPraca = cria(Edit(QStringLiteral("CodPraca")), "MostraPraca", 4, 160);
    // The list's name gets the route name's suffix after "CodRota": "CodRota" gives "MostraRota",
    // "CodRota2" gives "MostraRota2", "CodRota0" gives "MostraRota0"; TrataTecla relies on this
    // naming.
    for (const char* rota : {"CodRota", "CodRota2", "CodRota3", "CodRota4", "CodRota5", "CodRota6", "CodRota7", "CodRota8",
                             "CodRota9", "CodRota0"})
        m_listasRotas << cria(Edit(QString::fromLatin1(rota)),
                              qPrintable(QStringLiteral("MostraRota") + QString::fromLatin1(rota).mid(7)), 5, 110);
    // Branches, work areas and routes are loaded once here; supervisors are reloaded by
    // CarregaSupervisores at each option and record.
    CarregaLista(MostraEmpresa, TConsultasCdVende::ListaFiliais());
    CarregaLista(MostraPraca, TConsultasCdVende::ListaPracas());
    for (QComboBox* l : std::as_const(m_listasRotas))
        CarregaLista(l, TConsultasCdVende::ListaRotas());
    CarregaSupervisores();
}

// Escape with the work-area list open empties the work area and goes to the
// commission; with a route list open it empties that route and goes to its
// code. Otherwise Escape keeps the register's meaning.
bool TFCdVende::TrataTecla(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        QWidget* foco = ControleDaTecla();
        if (FTeclaNaLista(foco, MostraPraca)) {
            MostraPraca->hidePopup();
            Edit(QStringLiteral("CodPraca"))->clear();
            Comissao->setFocus();
            return true;
        }
        for (QComboBox* rota : std::as_const(m_listasRotas))
            if (FTeclaNaLista(foco, rota)) {
                rota->hidePopup();
                // mid(10) drops "MostraRota" from the list's name: "MostraRota2" leads to
                // "CodRota2", "MostraRota" to "CodRota".
                QLineEdit* codigo = Edit(QStringLiteral("CodRota") + rota->objectName().mid(10));
                codigo->clear();
                codigo->setFocus();
                return true;
            }
    }
    return TCadastroPadrao::TrataTecla(e);
}

void TFCdVende::CarregaLista(QComboBox* lista, const QString& sql)
{
    // The list's own signals stay silent while it is cleared and refilled.
    const QSignalBlocker bloqueio(lista);
    lista->clear();
    // Without a connection the list stays empty.
    if (!Conexao())
        return;
    TQueryBdeDbExpress q(Conexao());
    q.SQL().SetText(sql);
    q.Open();
    // Each query is expected to return MOSTRA (the shown text) and CODIGO (the item data), both
    // trimmed.
    for (; !q.Eof(); q.Next())
        lista->addItem(q.FieldByName(QStringLiteral("MOSTRA")).AsString().trimmed(),
                       q.FieldByName(QStringLiteral("CODIGO")).AsString().trimmed());
    lista->setCurrentIndex(-1);
}

// Read again at every option and record shown: a supervisor just stored is
// offered at once.
void TFCdVende::CarregaSupervisores()
{
    CarregaLista(MostraSupervisor, TConsultasCdVende::ListaSupervisores());
    QLineEdit* codigo = Edit(QStringLiteral("CodSupervisor"));
    // Reloading left no item chosen, so the current code's item is chosen again; an unknown code
    // leaves none.
    MostraSupervisor->setCurrentIndex(MostraSupervisor->findData(codigo->text().trimmed()));
}

bool TFCdVende::ValidaInscricao()
{
    QLineEdit* inscricao = Edit(QStringLiteral("InscEst"));
    // A disabled registration field is accepted as it is.
    if (!inscricao->isEnabled())
        return true;
    // The outcome depends on the registration, the person type, the state and the installation's
    // blocking setting; the switch only acts on it.
    const TConferenciaInscricaoVendedor r = FConfereInscricaoVendedor(
        inscricao->text().trimmed(), CodTipoPes->text().trimmed(), Estado->text().trimmed(), Consultas().BloqueiaInscricao());
    using C = TConferenciaInscricaoVendedor;
    switch (r.Fim) {
    case C::Aceita:
        return true;
    case C::PedeEstado:
        return Recusa(Estado, QStringLiteral("O estado não pode ficar em branco!"), false);
    // An invalid state empties registration, state and city, since the city belongs to the state.
    case C::EstadoInvalido:
        MsgAviso(r.Mensagem);
        inscricao->clear();
        Estado->clear();
        CodCidade->clear();
        Foca(Estado);
        return false;
    case C::Avisa:
        MsgAviso(r.Mensagem, QStringLiteral("Atenção"));
        // A wrong registration keeps the cursor on it; a blank one goes on.
        if (!inscricao->text().trimmed().isEmpty() && !m_validandoNoOk)
            Foca(inscricao);
        return true;
    // Limpa decides whether the wrong registration is erased before the cursor returns to it.
    case C::Recusa:
        MsgAviso(r.Mensagem, QStringLiteral("Atenção"));
        if (r.Limpa)
            inscricao->clear();
        Foca(inscricao);
        return false;
    }
    return true;
}

bool TFCdVende::ValidaPraca()
{
    QLineEdit* praca = Edit(QStringLiteral("CodPraca"));
    const QString codigo = praca->text().trimmed();
    // Skipped at Ok and when blank or disabled.
    if (m_validandoNoOk || !praca->isEnabled() || codigo.isEmpty())
        return true;
    // Zero-filled before lookup: "12" becomes "0012".
    praca->setText(ZeroEsquerda(codigo, 4));
    if (!Consultas().PracaExiste(praca->text()))
        return Recusa(praca, QStringLiteral("Código da praça não está cadastrado!"));
    // An accepted work area moves the cursor to the commission field.
    Foca(Comissao);
    return true;
}

bool TFCdVende::ValidaRota(QLineEdit* rota)
{
    const QString codigo = rota ? rota->text().trimmed() : QString();
    // A null or disabled edit, a blank code or a check at Ok is accepted.
    if (m_validandoNoOk || !rota || !rota->isEnabled() || codigo.isEmpty())
        return true;
    // Routes are five digits: "3" becomes "00003".
    rota->setText(ZeroEsquerda(codigo, 5));
    if (!Consultas().RotaExiste(rota->text()))
        return Recusa(rota, QStringLiteral("Rota não cadastrada!"));
    return true;
}

bool TFCdVende::ValidaSupervisor()
{
    QLineEdit* supervisor = Edit(QStringLiteral("CodSupervisor"));
    const QString codigo = supervisor->text().trimmed();
    if (m_validandoNoOk || !supervisor->isEnabled() || codigo.isEmpty())
        return true;
    // Supervisors are four digits: "15" becomes "0015".
    supervisor->setText(ZeroEsquerda(codigo, 4));
    if (!Consultas().SupervisorExiste(supervisor->text()))
        return Recusa(supervisor, QStringLiteral("Supervisor não cadastrado!"));
    return true;
}

// The register's own check of a field (none: the declaration's only).
std::function<bool()> TFCdVende::ValidaCampo(const QString& nome)
{
    // The table is built on each call; a name missing from it yields an empty std::function.
    const QHash<QString, std::function<bool()>> checagens = {
        {QStringLiteral("CodTipoPes"), [this] { return ValidaTipoPessoa(); }},
        {QStringLiteral("CGCCPF"), [this] { return ValidaDocumento(); }},
        {QStringLiteral("Cep"), [this] { return BuscaCep(); }},
        {QStringLiteral("Comissao"), [this] { return ValidaComissao(); }},
        {QStringLiteral("HoraIni"),
         [this] { return ValidaHora(HoraIni, QStringLiteral("Horário de inínio de almoço inválido!")); }},
        {QStringLiteral("HoraFim"), [this] { return ValidaHora(HoraFim, QStringLiteral("Horário do fim de almoço inválido!")); }},
        {QStringLiteral("CodEmpresa"), [this] { return ValidaFilial(); }},
        {QStringLiteral("CodBarras"), [this] { return ValidaCodBarras(); }},
        {QStringLiteral("Senha"), [this] { return ValidaSenha(); }},
        {QStringLiteral("InscEst"), [this] { return ValidaInscricao(); }},
        {QStringLiteral("CodPraca"), [this] { return ValidaPraca(); }},
        {QStringLiteral("CodSupervisor"), [this] { return ValidaSupervisor(); }},
    };
    // Every route edit shares one check, bound to its own name, so each of the ten validates
    // itself.
    if (nome.startsWith(QLatin1String("CodRota")))
        return [this, nome] { return ValidaRota(Edit(nome)); };
    return checagens.value(nome);
}

// The salesperson's type and the network member's supplier, commission
// levels and the satellite registers.
void TFCdVende::DeclaraTipoERede()
{
    // Stored by PGravaCampos ("V" when none is checked).
    TipoVendedor = Radio(TDefRadio(QStringLiteral("Tipo Vendedor"), QStringLiteral("TipoVendedor"),
                                   {QStringLiteral("Vendedor"), QStringLiteral("Atendente"), QStringLiteral("Colaboradores"),
                                    QStringLiteral("Supervisor"), QStringLiteral("Rede")},
                                   {QStringLiteral("V"), QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("S"),
                                    QStringLiteral("R")})
                             .Colunas(5)
                             .NovaLinha());
    // Runs for every choice, including the one MostraRegistro sets; FEfeitoTipoVendedor decides
    // whether the password is cleared, opened or focused and whether the type is a network member.
    connect(TipoVendedor, &TGrupoRadio::Escolhido, this, [this](const QString& tipo) {
        const TEfeitoTipoVendedor efeito = FEfeitoTipoVendedor(tipo);
        if (efeito.limpaSenha)
            Senha->clear();
        // Only while the fields are open (showing a record also sets the type).
        if ((Opcao == TOpcao::Inclusao || Opcao == TOpcao::Alteracao) && Nome->isEnabled()) {
            // A network member gets commission "0,00" and a locked commission field; any other
            // type loses its supplier.
            if (efeito.rede) {
                Comissao->setText(QStringLiteral("0,00"));
            } else {
                CodFornec->clear();
                MostraFornec->clear();
            }
            Comissao->setEnabled(!efeito.rede);
            Senha->setEnabled(efeito.senhaAberta);
            if (efeito.focaSenha)
                Foca(Senha);
        }
        // Called in every case, so visibility follows the type even while only consulting.
        AjustaRede();
    });
    // The network member's supplier and commission levels.
    CodFornec = Campo(TDefCampo(QStringLiteral("Fornecedor"), QStringLiteral("CodFornec"), QStringLiteral("CODFORNEC"))
                          .Tamanho(6).Largura(70).NovaLinha().Valida([this] { return ValidaFornecedor(true); }));
    // The label attached to the supplier field, kept so AjustaRede can hide it together with the
    // field; it stays null if none is found.
    for (QLabel* rotulo : PainelCampos()->findChildren<QLabel*>())
        if (rotulo->buddy() == CodFornec)
            m_rotuloFornec = rotulo;
    // Read-only display of the supplier's name, filled by ValidaFornecedor and MostraRegistro.
    MostraFornec = new QLineEdit(PainelCampos());
    MostraFornec->setObjectName(QStringLiteral("MostraFornec"));
    MostraFornec->setReadOnly(true);
    MostraFornec->setFocusPolicy(Qt::NoFocus);
    MostraFornec->setProperty(PropriedadeTag, 99);
    MostraFornec->setMinimumWidth(220);
    Coloca(nullptr, MostraFornec);
    pnlNetworkMarketing = new QWidget(PainelCampos());
    pnlNetworkMarketing->setObjectName(QStringLiteral("pnlNetworkMarketing"));
    pnlNetworkMarketing->setProperty(PropriedadeTag, 99);
    auto* ln = new QHBoxLayout(pnlNetworkMarketing);
    ln->setContentsMargins(0, 0, 0, 0);
    ln->addWidget(new QLabel(QStringLiteral("Níveis:"), pnlNetworkMarketing));
    // Network levels range 1 to 10; MostraRegistro clamps the stored count to this range.
    Nivel = new QSpinBox(pnlNetworkMarketing);
    Nivel->setObjectName(QStringLiteral("Nivel"));
    Nivel->setRange(1, 10);
    Nivel->setProperty(PropriedadeTag, 99);
    ln->addWidget(Nivel);
    btnComissao = TDeclaraPagina::CriaBotao(TDefBotao(QStringLiteral("Comissões"), QStringLiteral("btnComissao"))
                                                .Dica(QStringLiteral("Informar valores ou percentuais de comissionamento")),
                                            pnlNetworkMarketing);
    ln->addWidget(btnComissao);
    Coloca(nullptr, pnlNetworkMarketing);
    // Placed on the button bar; AjustaRede decides when it is shown and enabled.
    btnImportar = TDeclaraPagina::CriaBotao(
        TDefBotao(QStringLiteral("Importar"), QStringLiteral("btnImportar")).Dica(QStringLiteral("Importar dados do Fornecedor")),
        PainelBotoes());
    PainelBotoes()->layout()->addWidget(btnImportar);
    connect(btnComissao, &QPushButton::clicked, this, [this] { btnComissaoClick(); });
    // The satellite registers: labels, cities and work areas.
    for (const TSateliteVendedor& satelite : kSatelitesVendedor) {
        QWidget* painel = satelite.naBarra ? PainelBotoes() : PainelCampos();
        QPushButton* b = TDeclaraPagina::CriaBotao(satelite.botao, painel);
        if (satelite.naBarra)
            painel->layout()->addWidget(b);
        else
            Coloca(nullptr, b);
        // The class name is copied into the lambda as a QString, so the button keeps its own copy.
        connect(b, &QPushButton::clicked, this, [classe = QString::fromLatin1(satelite.classe)] { AbreTela(classe); });
    }
    connect(btnImportar, &QPushButton::clicked, this, [this] { btnImportarClick(); });
}

void TFCdVende::DeclaraPrecoEMetas()
{
    ckMudaPrecoPDV = Caixa(TDefCaixa(QStringLiteral("Pode Mudar Preço"), QStringLiteral("ckMudaPrecoPDV"),
                                     QStringLiteral("MUDAPRECOPDV")));
    // Checked is ATIVO "N": stored by PGravaCampos.
    Desativado = Caixa(TDefCaixa(QStringLiteral("Desativado"), QStringLiteral("Desativado")));
    m_rotuloPreco = new QLabel(QStringLiteral("Preço do Vendedor:"), PainelCampos());
    // Price label and list are hidden by AplicaConfiguracao unless the installation uses a
    // per-salesperson price.
    CBPrecoVendedor = TDeclaraPagina::CriaCombo(kPrecoVendedor, PainelCampos());
    Coloca(m_rotuloPreco, CBPrecoVendedor);
    // Enabled only by AtualizaMeta.
    btMeta = TDeclaraPagina::CriaBotao(TDefBotao(QStringLiteral("Metas"), QStringLiteral("btMeta")).ClicaComEnter(),
                                       PainelCampos());
    Coloca(nullptr, btMeta);
    connect(btMeta, &QPushButton::clicked, this, [this] { btMetaClick(); });
}

namespace {

// The search's own filters: the name's start, the area, the kind.
const TItemPagina kPesquisaCdVende[] = {
    {TDefCampo("Vendedor:", "Vendedor").Maiusculas(), {0, 0}},
    {TDefCampo("Praça:", "CodPracaPesq").Tamanho(4).Largura(50), {0, 2}},
    {TDefRadio("Tipo Vendedor", "rgrTipoVend", {"Todos", "Vendedor", "Atendente", "Colaboradores", "Supervisor"},
               {"", "V", "A", "C", "S"})
         .Colunas(5),
     {0, 4}},
    {TDefBotao("&Pesquisa", "btnPesquisar"), {0, 5}},
};

} // namespace

void TFCdVende::CriaPesquisa()
{
    // The search's own filters, over the result grid.
    m_pnPesquisa = new QWidget(this);
    m_pnPesquisa->setObjectName(QStringLiteral("PnPesquisa"));
    QPushButton* pesquisar = nullptr;
    // The four declared widgets are fetched by name, in this order, into the filters and the local
    // button.
    AtribuiDeclarados(TDeclaraPagina(m_pnPesquisa).Declara(kPesquisaCdVende), {"Vendedor", "CodPracaPesq", "rgrTipoVend", "btnPesquisar"}, m_filtroNome, m_filtroPraca, m_filtroTipo,
                      pesquisar);
    connect(pesquisar, &QPushButton::clicked, this, [this] { btnPesquisarClick(); });
    // Inserted right after the first item of the window's vertical layout; the panel stays hidden
    // until OpcaoPesquisa.
    if (auto* l = qobject_cast<QVBoxLayout*>(layout()))
        l->insertWidget(1, m_pnPesquisa);
    m_pnPesquisa->hide();
}

// What the settings of the station and of the installation show.
void TFCdVende::AplicaConfiguracao()
{
    // Hidden first, then shown only when the installation uses a per-salesperson price.
    m_rotuloPreco->setVisible(false);
    CBPrecoVendedor->setVisible(false);
    if (Consultas().UsaPrecoDoVendedor()) {
        m_rotuloPreco->setVisible(true);
        CBPrecoVendedor->setVisible(true);
    }
    // Read once here; ValidaDocumento uses this value for the whole life of the screen.
    m_bloqueiaCpfCgc = Consultas().BloqueiaCpfCgc();
    m_instalacao = FInstalacaoComFornecedor(LoginContext().NomeEmpresa);
    // The button found as TipoVendedor4 is shown only when NetworkMarketing() holds.
    if (auto* rede = TipoVendedor->findChild<QRadioButton*>(QStringLiteral("TipoVendedor4")))
        rede->setVisible(NetworkMarketing());
    AjustaRede();
}

// ---------------------------------------------------------------- checks

bool TFCdVende::ValidaTipoPessoa()
{
    const QString tipo = CodTipoPes->text().trimmed();
    if (tipo.isEmpty() || tipo == QStringLiteral("F") || tipo == QStringLiteral("J"))
        return true; // an empty type follows the number of digits of the document
    // Always returns true: an invalid type is warned about and erased, but leaving the field is
    // never blocked.
    MsgAviso(QStringLiteral("Tipo de pessoa inválido!"), QStringLiteral("Atenção"));
    CodTipoPes->clear();
    return true;
}

bool TFCdVende::ValidaDocumento()
{
    // Only the digits are checked; the stored document is given so an alteration can keep its own
    // number.
    const QString digitos = FSoNumeros(CGCCPF->text());
    const TConferenciaDocumentoVendedor r = FConfereDocumentoVendedor(
        digitos, CodTipoPes->text().trimmed(), Opcao == TOpcao::Inclusao, m_documentoGravado, m_bloqueiaCpfCgc,
        [this](const QString& d) { return Consultas().DocumentoCadastrado(d); });
    if (r.Fim == TConferenciaDocumentoVendedor::Branco)
        return Recusa(CGCCPF, r.Mensagem, false);
    // The check may set the person type from the number of digits and may rewrite the field as
    // digits only.
    if (!r.TipoPessoa.isEmpty())
        CodTipoPes->setText(r.TipoPessoa);
    if (r.SoDigitos)
        CGCCPF->setText(digitos);
    if (!r.Mensagem.isEmpty())
        MsgAviso(r.Mensagem, r.Titulo);
    // A refusal keeps the cursor on the document after the warning.
    if (r.Fim == TConferenciaDocumentoVendedor::Recusa) {
        Foca(CGCCPF);
        return false;
    }
    return true;
}

bool TFCdVende::ValidaComissao()
{
    // Checked only when Comissao is a numeric edit; otherwise any value passes.
    if (auto* n = qobject_cast<TEditNumerico*>(Comissao); n && n->Valor() < 0)
        return Recusa(Comissao, QStringLiteral("Comissão não pode ser menor que zero!"));
    return true;
}

bool TFCdVende::ValidaHora(QLineEdit* edit, const QString& mensagem)
{
    // The blanks of the mask read as zeros.
    QString texto = edit->displayText();
    // "12:3_:__" becomes "12:30:00" and a blank field becomes "00:00:00"; the text is written back
    // before parsing, so the screen shows the zero-filled time.
    texto.replace(QLatin1Char('_'), QLatin1Char('0')).replace(QLatin1Char(' '), QLatin1Char('0'));
    edit->setText(texto);
    // "25:00:00" fails here and is refused.
    if (!QTime::fromString(texto, QStringLiteral("HH:mm:ss")).isValid())
        return Recusa(edit, mensagem, false);
    return true;
}

bool TFCdVende::ValidaFilial()
{
    // A blank branch is allowed.
    if (CodEmpresa->text().trimmed().isEmpty())
        return true;
    // Branches are two digits: "1" becomes "01".
    CodEmpresa->setText(ZeroEsquerda(CodEmpresa->text().trimmed(), 2));
    if (Consultas().FilialExiste(CodEmpresa->text()))
        return true;
    return Recusa(CodEmpresa, QStringLiteral("Filial não cadastrada!"));
}

bool TFCdVende::ValidaCodBarras()
{
    const QString codigo = CodBarras->text().trimmed();
    if (codigo.isEmpty())
        return true;
    // The salesperson's own code is passed so his own barcode does not count as taken.
    if (Consultas().CodBarrasDeOutro(codigo, CodVendedor->text().trimmed()))
        return Recusa(CodBarras, QStringLiteral("Código de barras já cadastrado."));
    return true;
}

bool TFCdVende::ValidaSenha()
{
    // An untouched password field in an alteration keeps the stored hash.
    if (TipoVendedor->Valor() == QStringLiteral("C") && Senha->text().isEmpty()
        && (Opcao == TOpcao::Inclusao || m_senhaGravada.isEmpty())) {
        MsgInformacao(QStringLiteral("O campo Senha não pode ficar em branco!"));
        Foca(Senha);
        return false;
    }
    return true;
}

bool TFCdVende::PodeConfirmar()
{
    // The work area, the routes and the supervisor are checked on Enter only.
    m_validandoNoOk = true;
    // The flag is cleared again so the same checks run normally on Enter.
    const bool pode = PodeConfirmarCampos();
    m_validandoNoOk = false;
    return pode;
}

bool TFCdVende::PodeConfirmarCampos()
{
    // The network check runs only when every base check has passed.
    return TCadastroPadrao::PodeConfirmar() && ValidaRede();
}

// A salesperson named by orders or invoices is not deleted: he may be
// deactivated instead (with its integration row, in one transaction).
bool TFCdVende::PodeExcluir()
{
    const QString codigo = Tabela().FieldByName(QStringLiteral("CODVENDEDOR")).AsString();
    const QStringList usos = Consultas().Usos(codigo);
    // No use found: the deletion goes ahead.
    if (usos.isEmpty())
        return true;
    if (MsgPergunta(QStringLiteral("Processo abortado. Existe(m) ") + usos.join(QLatin1Char(','))
                    + QStringLiteral(" para este vendedor, deseja desativa-lo? "))) {
        // Deactivation writes only ATIVO "N" on the current row.
        Gravador().Grava(Tabela(), false, [this] {
            Tabela().FieldByName(QStringLiteral("ATIVO")).SetAsString(QStringLiteral("N"));
        });
    }
    // With uses found the row is never deleted, whatever the answer.
    return false;
}

// ---------------------------------------------------------------- states

void TFCdVende::EstadoInicial()
{
    TCadastroPadrao::EstadoInicial();
    // The goals button follows the initial state.
    AtualizaMeta();
}

void TFCdVende::AbreOpcao()
{
    TCadastroPadrao::AbreOpcao();
    // A new record starts as type "V" with "Preço 1" and no stored document or hash, so
    // ValidaDocumento and ValidaSenha treat everything as new.
    if (Opcao == TOpcao::Inclusao) {
        // The code is taken when Ok stores the record.
        CodVendedor->clear();
        CodVendedor->setEnabled(false);
        TipoVendedor->DefineValor(QStringLiteral("V"));
        CBPrecoVendedor->setCurrentIndex(0);
        m_documentoGravado.clear();
        m_senhaGravada.clear();
        Foca(Nome);
    }
    AtualizaMeta();
}

void TFCdVende::HabilitaCampos(bool habilita)
{
    TCadastroPadrao::HabilitaCampos(habilita);
    CBPrecoVendedor->setEnabled(habilita);
    AtualizaMeta();
    AjustaRede();
    // AjustaRede may enable these for an installation with supplier, so they are forced off after
    // it when the fields close.
    if (!habilita)
        for (QWidget* w : std::initializer_list<QWidget*>{Nivel, btnComissao, CodFornec})
            w->setEnabled(false);
}

void TFCdVende::LimpaCampos()
{
    TCadastroPadrao::LimpaCampos();
    MostraFornec->clear();
    // No price is chosen after clearing; PGravaCampos then leaves PRECOVENDEDOR alone.
    CBPrecoVendedor->setCurrentIndex(-1);
    m_documentoGravado.clear();
    m_senhaGravada.clear();
    AtualizaMeta();
}

void TFCdVende::MostraRegistro()
{
    TCadastroPadrao::MostraRegistro();
    TTable& t = Tabela();
    const QString documento = t.FieldByName(QStringLiteral("CGCCPF")).AsString().trimmed();
    // Kept so ValidaDocumento can tell the record's own document from a duplicate.
    m_documentoGravado = documento;
    CodTipoPes->setText(FTipoPessoaDoDocumento(documento));
    const QString tipo = FTipoVendedorMostrado(t.FieldByName(QStringLiteral("TIPOVENDEDOR")).AsString());
    TipoVendedor->DefineValor(tipo);
    {
        const QSignalBlocker b(Nivel);
        // Signals blocked while setting the level. A network member shows its stored level count
        // clamped to 1..10 (0 shows 1, 12 shows 10); other types show 1.
        Nivel->setValue(tipo == QStringLiteral("R")
                            ? qBound(1, Consultas().NiveisComissao(t.FieldByName(QStringLiteral("CODVENDEDOR")).AsString()),
                                     10)
                            : 1);
    }
    MostraFornec->clear();
    if (!CodFornec->text().trimmed().isEmpty())
        MostraFornec->setText(Consultas().NomeFornecedor(CodFornec->text().trimmed()));
    for (const auto& [edit, coluna] : {std::pair{HoraIni, "HORAINI"}, std::pair{HoraFim, "HORAFIM"}})
        edit->setText(FHoraVendedorMostrada(t.FieldByName(QString::fromLatin1(coluna)).AsString()));
    Desativado->setChecked(t.FieldByName(QStringLiteral("ATIVO")).AsString() == QStringLiteral("N"));
    // Stored 7 finds index 4, "Preço Médio"; a value not in ValoresPreco leaves no item chosen.
    CBPrecoVendedor->setCurrentIndex(ValoresPreco().indexOf(t.FieldByName(QStringLiteral("PRECOVENDEDOR")).AsInteger()));
    // The password is never shown back.
    Senha->clear();
    // The stored hash is kept aside so an untouched password field can keep it.
    m_senhaGravada = t.FieldByName(QStringLiteral("SENHATRANSF")).AsString();
    AtualizaMeta();
    AjustaRede();
}

void TFCdVende::PGravaCampos(bool inclusao)
{
    if (inclusao)
        CodVendedor->setText(ProximoCod());
    // Reduced to digits before the base writes the declared CGCCPF column.
    CGCCPF->setText(FSoNumeros(CGCCPF->text()));
    TCadastroPadrao::PGravaCampos(inclusao);
    TTable& t = Tabela();
    // No type chosen stores "V".
    const QString tipo = TipoVendedor->Valor().isEmpty() ? QStringLiteral("V") : TipoVendedor->Valor();
    t.FieldByName(QStringLiteral("TIPOVENDEDOR")).SetAsString(tipo);
    for (const auto& [edit, coluna] : {std::pair{HoraIni, "HORAINI"}, std::pair{HoraFim, "HORAFIM"}})
        t.FieldByName(QString::fromLatin1(coluna)).SetAsString(FHoraVendedorGravada(edit->text()));
    t.FieldByName(QStringLiteral("ATIVO")).SetAsString(Desativado->isChecked() ? QStringLiteral("N") : QStringLiteral("S"));
    // With no price chosen the column keeps what it had.
    if (CBPrecoVendedor->currentIndex() >= 0)
        t.FieldByName(QStringLiteral("PRECOVENDEDOR")).SetAsInteger(ValoresPreco().at(CBPrecoVendedor->currentIndex()));
    // The password is kept, as a salted hash, for Vendedor and Colaboradores only.
    TField& senha = t.FieldByName(QStringLiteral("SENHATRANSF"));
    // Types other than V and C always lose the hash; a typed password stores a new hash; a blank
    // one in an alteration keeps the old hash and in an inclusion stores empty.
    if (tipo != QStringLiteral("V") && tipo != QStringLiteral("C"))
        senha.SetAsString(QString());
    else if (!Senha->text().isEmpty())
        senha.SetAsString(FGeraHashSenha(Senha->text()));
    else if (inclusao)
        senha.SetAsString(QString());
}

// ---------------------------------------------------------------- network members

bool TFCdVende::NetworkMarketing() const
{
    // Asked of the database on every call.
    return Consultas().NetworkMarketing();
}

void TFCdVende::AjustaRede()
{
    const bool rede = TipoVendedor->Valor() == QStringLiteral("R");
    // The supplier shows for network members, or always in an installation with supplier.
    const bool mostraFornec = rede || m_instalacao;
    for (QWidget* w : std::initializer_list<QWidget*>{CodFornec, MostraFornec, m_rotuloFornec})
        if (w)
            w->setVisible(mostraFornec);
    // The levels panel is hidden during inclusion, since levels are kept under the salesperson's
    // code.
    pnlNetworkMarketing->setVisible(rede && Opcao != TOpcao::Inclusao);
    btnImportar->setVisible(rede || (NetworkMarketing() && (EmConsulta || Opcao == TOpcao::Pesquisa)));
    if (!rede) {
        const QSignalBlocker b(Nivel);
        Nivel->setValue(1);
    }
    const bool editando = Opcao == TOpcao::Inclusao || Opcao == TOpcao::Alteracao;
    // Example: a network member being altered enables all four; a network member only consulted,
    // outside such an installation, enables none, though Importar stays visible.
    const bool habilita = rede ? (editando || m_instalacao) : m_instalacao;
    for (QWidget* w : std::initializer_list<QWidget*>{Nivel, btnComissao, CodFornec, btnImportar})
        w->setEnabled(habilita && (editando || w == btnImportar || m_instalacao));
}

bool TFCdVende::ValidaFornecedor(bool enter)
{
    QString codigo = CodFornec->text().trimmed();
    // Enter on a blank supplier opens the supplier search; its shared result is cleared before and
    // after, so an old choice is never reused.
    if (codigo.isEmpty() && enter) {
        ResultadoPesqFornece().Limpa();
        auto* pesquisa = new TFPesqFornece(this);
        pesquisa->setAttribute(Qt::WA_DeleteOnClose);
        ExecutaDialogo(pesquisa);
        codigo = ResultadoPesqFornece().Codigo;
        ResultadoPesqFornece().Limpa();
    }
    if (codigo.isEmpty()) {
        CodFornec->clear();
        MostraFornec->clear();
        return true;
    }
    // Suppliers are six digits: "123" becomes "000123".
    codigo = ZeroEsquerda(codigo, 6);
    CodFornec->setText(codigo);
    QString nome;
    // FornecedorExiste also fills the name shown beside the code.
    if (!Consultas().FornecedorExiste(codigo, nome)) {
        MsgAviso(QStringLiteral("Código do fornecedor não cadastrado!"));
        CodFornec->clear();
        MostraFornec->clear();
        Foca(CodFornec);
        return false;
    }
    MostraFornec->setText(nome);
    return true;
}

// The supervisor chain and the member's supplier, at Ok.
bool TFCdVende::ValidaRede()
{
    // Only installations with network marketing check the chain.
    if (!NetworkMarketing())
        return true;
    QLineEdit* supervisor = Edit(QStringLiteral("CodSupervisor"));
    const auto supervisorDe = [this](const QString& codigo) { return Consultas().Supervisor(codigo); };
    // The supervisor chain is walked through the callback; a supervisor who is inside this
    // salesperson's own network is refused.
    if (FCadeiaSupervisorInvalida(CodVendedor->text().trimmed(), supervisor->text().trimmed(), supervisorDe)) {
        MsgInformacao(QStringLiteral("O supervisor selecionado não pode estar contido na rede deste vendedor!"));
        supervisor->clear();
        Foca(supervisor);
        return false;
    }
    if (TipoVendedor->Valor() == QStringLiteral("R") && CodFornec->text().trimmed().isEmpty()) {
        MsgAviso(QStringLiteral("Fornecedor não pode ficar em branco!"));
        Foca(CodFornec);
        return false;
    }
    return true;
}

void TFCdVende::btnImportarClick()
{
    // Called with enter false, so a blank supplier never opens the search here.
    if (!ValidaFornecedor(false))
        return;
    const QString codigo = CodFornec->text().trimmed();
    if (codigo.isEmpty()) {
        MsgAviso(QStringLiteral("Fornecedor não pode ficar em branco!"));
        Foca(CodFornec);
        return;
    }
    if (!MsgPergunta(QStringLiteral("Deseja importar os dados do fornecedor ") + codigo + QStringLiteral("?")))
        return;
    const QHash<QString, QString> fornecedor = Consultas().DadosFornecedor(codigo);
    // An empty result imports nothing.
    if (fornecedor.isEmpty())
        return;
    // Edits not found are skipped, and columns missing from the result write empty text.
    for (const auto& [edit, coluna] : kImportacaoFornecedor)
        if (QLineEdit* e = Edit(QString::fromLatin1(edit)))
            DefineTextoEdit(e, fornecedor.value(QLatin1String(coluna)));
    // Only the first letter, upper-cased: "juridica" gives "J"; ValidaTipoPessoa then erases
    // anything other than F or J.
    CodTipoPes->setText(fornecedor.value(QStringLiteral("PESSOA_FJ")).left(1).toUpper());
    ValidaTipoPessoa();
    CGCCPF->setText(FSoNumeros(fornecedor.value(QStringLiteral("CGCCPF"))));
}

void TFCdVende::btnComissaoClick()
{
    // An enabled code is still being typed, so it is checked before levels are stored under it.
    if (CodVendedor->isEnabled() && !ValidaChave())
        return;
    TFNetworkMarketing::Executa(Nivel->value(), CodVendedor->text().trimmed(), this);
    focusNextChild();
}

void TFCdVende::ApagaNiveis(const QString& codigo)
{
    // A blank code deletes nothing.
    if (codigo.trimmed().isEmpty())
        return;
    Consultas().ApagaNiveis(codigo.trimmed());
}

// The row, the level clean-up and the integration row in Ok's transaction.
void TFCdVende::AntesGravar()
{
    TCadastroPadrao::AntesGravar();
    // A salesperson altered away from type "R" loses his commission levels.
    if (Opcao == TOpcao::Alteracao && TipoVendedor->Valor() != QStringLiteral("R"))
        ApagaNiveis(CodVendedor->text());
}

// Levels typed for someone who is not a stored network member go with the
// abandoned record.
void TFCdVende::Cancelar()
{
    const bool editando = Opcao == TOpcao::Inclusao || Opcao == TOpcao::Alteracao;
    const QString codigo = CodVendedor->text().trimmed();
    // The stored type decides, not the screen: levels of a record stored as "R" are kept. This
    // runs before the base call, while the option and code are still those of the edit.
    if (editando && !codigo.isEmpty()
        && Consultas().TipoVendedor(codigo) != QStringLiteral("R"))
        ApagaNiveis(codigo);
    TCadastroPadrao::Cancelar();
    AjustaRede();
}

// ---------------------------------------------------------------- postal code

// Leaving the CEP with the address still empty fills it from the post
// office table: one match fills street, district, state and city; several
// fill only state and city.
bool TFCdVende::BuscaCep()
{
    const QString cep = FSoNumeros(Cep->text());
    QLineEdit* endereco = Edit(QStringLiteral("Endereco"));
    QLineEdit* bairro = Edit(QStringLiteral("Bairro"));
    // Only a fully empty address (street, district, state and city) is filled; any typed part
    // leaves the CEP alone.
    if (cep.isEmpty() || !endereco->text().trimmed().isEmpty() || !bairro->text().trimmed().isEmpty()
        || !Estado->text().trimmed().isEmpty() || !CodCidade->text().trimmed().isEmpty())
        return true;
    const TConsultasCdVende::TEnderecoCep e = Consultas().EnderecoDoCep(cep);
    if (!e.achou) {
        MsgAviso(QStringLiteral("CEP não encontrado !"), QStringLiteral("Atenção"));
        // An unknown CEP is warned about but never blocks leaving the field.
        return true;
    }
    if (!e.varios) {
        endereco->setText(e.rua);
        bairro->setText(e.bairro);
    }
    Estado->setText(e.uf);
    CodCidade->setText(e.codCidade);
    return true;
}

bool TFCdVende::TeclaFuncao(int numero)
{
    // F9 in an inclusion jumps to the CEP.
    if (numero == 9 && Opcao == TOpcao::Inclusao) {
        Foca(Cep);
        Cep->setFocus();
        return true;
    }
    return TCadastroPadrao::TeclaFuncao(numero);
}

// ---------------------------------------------------------------- search

void TFCdVende::OpcaoPesquisa()
{
    m_filtroTipo->DefineValor(QString());
    m_pnPesquisa->show();
    TCadastroPadrao::OpcaoPesquisa();
    m_filtroNome->setFocus();
}

// The filters, each bound as a value; the grid then shows only the salespeople found.
void TFCdVende::btnPesquisarClick()
{
    QString praca = m_filtroPraca->text().trimmed();
    if (!praca.isEmpty()) {
        // The work-area filter is zero-filled to four digits and must exist before the filter
        // runs.
        praca = ZeroEsquerda(praca, 4);
        m_filtroPraca->setText(praca);
        if (!Consultas().PracaExiste(praca)) {
            MsgAviso(QStringLiteral("Código da praça não cadastrado!"));
            m_filtroPraca->clear();
            m_filtroPraca->setFocus();
            return;
        }
    }
    // The name, area and type are applied to the register's table, so the grid then shows only the
    // matches.
    TConsultasCdVende::AplicaFiltroPesquisa(Tabela(), m_filtroNome->text().trimmed(), praca, m_filtroTipo->Valor());
    Grade()->setFocus();
    Grade()->selectRow(0);
}

void TFCdVende::LimpaFiltroPesquisa()
{
    m_pnPesquisa->hide();
    m_filtroNome->clear();
    m_filtroPraca->clear();
    TTable& t = Tabela();
    // The current code is remembered, the filter dropped, and the same row found again after
    // reopening.
    const QString codigo = t.Active() && !t.IsEmpty() ? t.FieldByName(QStringLiteral("CODVENDEDOR")).AsString() : QString();
    t.Close();
    t.SetWhere(QString());
    t.Open();
    if (!codigo.isEmpty())
        t.Locate(QStringLiteral("CODVENDEDOR"), codigo);
}

void TFCdVende::VoltaCons()
{
    // The chosen salesperson stays current once every row is back.
    LimpaFiltroPesquisa();
    TCadastroPadrao::VoltaCons();
    CarregaSupervisores();
    // The import button stays visible if it already was, or when the installation uses network
    // marketing.
    btnImportar->setVisible(btnImportar->isVisible() || NetworkMarketing());
}

void TFCdVende::Voltar()
{
    // The search filter is dropped before the base leaves the option.
    LimpaFiltroPesquisa();
    TCadastroPadrao::Voltar();
}

// ---------------------------------------------------------------- listing

void TFCdVende::IniciaOpcao(TOpcao opcao)
{
    // Listing opens the route filter first, only while the listing button is enabled.
    if (opcao == TOpcao::Lista && Botao("BtLista")->isEnabled()) {
        auto* filtro = new TFFiltraVendedor(this);
        filtro->setAttribute(Qt::WA_DeleteOnClose);
        QString resposta;
        // The answer is copied when the dialog finishes, which must happen before ExecutaDialogo
        // returns, since the lambda writes to a local.
        connect(filtro, &QDialog::finished, this, [filtro, &resposta] { resposta = filtro->Resposta; });
        ExecutaDialogo(filtro);
        // "CANCELA" stops the listing; any other answer becomes the route filter.
        if (resposta == QStringLiteral("CANCELA"))
            return;
        m_rotaLista = resposta;
        m_listaDesativados = MsgPergunta(QStringLiteral("Deseja visualizar os vendedores desativados?"));
    }
    TCadastroPadrao::IniciaOpcao(opcao);
    CarregaSupervisores();
}

void TFCdVende::PGeraImpressao(TEscritorLista& escritor)
{
    escritor.Inicia(TituloLista, ColunasLista, LarguraLista);
    TQueryBdeDbExpress q(Conexao());
    // The query is opened with the chosen route and the deactivated choice from IniciaOpcao.
    Consultas().AbreLista(q, m_rotaLista, m_listaDesativados);
    const auto texto = [&](const char* c) { return q.FieldByName(QString::fromLatin1(c)).AsString(); };
    // For each row, FLinhasListaVendedor returns the texts to write, with the city and route names
    // looked up per row.
    for (; !q.Eof(); q.Next())
        for (const TTextoListaVendedor& t :
             FLinhasListaVendedor(texto, Consultas().NomeCidade(texto("CODCIDADE")), Consultas().NomeRota(texto("CODROTA"))))
            escritor.Coluna(t.Texto, t.Coluna, t.FimLinha);
    escritor.Finaliza();
}

// ---------------------------------------------------------------- goals

void TFCdVende::AtualizaMeta()
{
    // Null until DeclaraPrecoEMetas has created the button; earlier calls do nothing.
    if (!btMeta)
        return;
    const bool comRegistro = !CodVendedor->text().trimmed().isEmpty()
                             && (EmConsulta || Opcao == TOpcao::Alteracao || Opcao == TOpcao::Consulta);
    // Goals need a salesperson with a code, shown in consulting or alteration, and never during
    // inclusion.
    btMeta->setEnabled(comRegistro && Opcao != TOpcao::Inclusao);
}

void TFCdVende::btMetaClick()
{
    if (CodVendedor->text().trimmed().isEmpty())
        return;
    // Goals are opened for the code and name currently on screen.
    TFCadComMeta::Executa(TRecordVendedor{CodVendedor->text().trimmed(), Nome->text().trimmed()}, this);
}
