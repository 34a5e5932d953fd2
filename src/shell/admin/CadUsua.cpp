/*
 * Builds the user registration screen on TCadastroPadrao: the declared CADUSUA fields, a
 * fingerprint enrolment button with a count label, and an access grid with one row per option of
 * TRegrasCadUsua::OpcoesDeAcesso, whose keys m_opcoes keeps so that grid row r belongs to
 * m_opcoes[r]. Showing a record clears the password, counts the stored fingers, derives Acesso
 * Total from ALFA and loads the levels. Fingers from BtDigitaisClick wait in m_digitais until
 * PGravaCampos writes them with the password hash and ALFA; AntesGravar rewrites the user's access
 * rows and AntesExcluir deletes them.
 */
#include "shell/admin/CadUsua.h"

#include "core/Acessos.h"
#include "core/Excecoes.h"
#include "core/GravadorRegistro.h"
#include "core/LeitorDigital.h"
#include "core/Mensagens.h"
#include "core/LoginContext.h"
#include "core/Senhas.h"
#include "core/db/DataSet.h"
#include "core/db/QueryBdeDbExpress.h"
#include "shell/TabelaMenu.h"
#include "shell/admin/DigitaisUsuario.h"
#include "shell/admin/RegrasCadUsua.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTableWidget>
#include <QVBoxLayout>

// Guarded pointer, set at the end of the constructor and reset to null by Qt when the screen is
// destroyed.
QPointer<TCadUsua> CadUsua;

namespace {

TDefCampo SimNaoCadUsua(const QString& rotulo, const QString& nome, const QString& coluna)
{
    // One uppercase character; callers put the (S/N) hint in the label themselves, and the S/N
    // check is matched by name in ValidaCampo.
    return TDefCampo(rotulo, nome, coluna).Tamanho(1).Largura(30).Maiusculas();
}

// The access level of a grid cell: "0" to "3"; anything else is "0".
QString NivelDaCelula(const QTableWidgetItem* item)
{
    const QString n = item ? item->text().trimmed() : QString();
    // A cell holding 2, or 3 with spaces around it, gives that digit; an empty cell, 4, 12 or a
    // missing item gives 0, which AntesGravar never stores.
    return (n.size() == 1 && n[0] >= QLatin1Char('0') && n[0] <= QLatin1Char('3')) ? n : QStringLiteral("0");
}

// How many fingers the user's row keeps.
int QtdeDigitais(TTable& t)
{
    int n = 0;
    for (const char* c : {"DIGITAL1", "DIGITAL2", "DIGITAL3"})
        n += t.FieldByName(QString::fromLatin1(c)).Value().toByteArray().isEmpty() ? 0 : 1;
    return n;
}

// The fields, in the order Tab visits them. Full access is the code the
// access table gives every option for.
const TDefCampo kCamposCadUsua[] = {
    TDefCampo(QStringLiteral("Usuário"), QStringLiteral("Usuario"), QStringLiteral("USUARIO"))
        .Tamanho(10).Largura(110).Maiusculas().Chave(),
    TDefCampo(QStringLiteral("Senha"), QStringLiteral("Senha")).Largura(110).Senha(),
    SimNaoCadUsua(QStringLiteral("Acesso Total (S/N)"), QStringLiteral("AcessoTotal"), QString()),
    SimNaoCadUsua(QStringLiteral("Gerente (S/N)"), QStringLiteral("Gerente"), QStringLiteral("GERENTE")),
    TDefCampo(QStringLiteral("Vendedor"), QStringLiteral("CodVendedor"), QStringLiteral("CODVENDEDOR"))
        .Tamanho(4).Largura(50).NovaLinha(),
    TDefCampo(QStringLiteral("Perfil Entregas"), QStringLiteral("CodPerfilCe"), QStringLiteral("CODPERFILCE"))
        .Tamanho(4).Largura(50).Maiusculas()
        .Consulta(TConsultasCadUsua::SqlPerfilCe(), QStringLiteral("Perfil não cadastrado !")),
    TDefCampo(QStringLiteral("% Desc. Máx."), QStringLiteral("PercDescMax"), QStringLiteral("PERCDESCMAX"))
        .Numerico(2).Largura(70).NovaLinha(),
    TDefCampo(QStringLiteral("% Desc. Máx. Cartão"), QStringLiteral("PercDescMaxCart"), QStringLiteral("PERCDESCMAXCART"))
        .Numerico(2).Largura(70),
    TDefCampo(QStringLiteral("% Desc. Máx. Líquido"), QStringLiteral("PercMaxDescLiq"), QStringLiteral("PERCMAXDESCLIQ"))
        .Numerico(2).Largura(70),
    TDefCampo(QStringLiteral("Prazo Médio Máx."), QStringLiteral("PrazoMedioMax"), QStringLiteral("PRAZOMEDIOMAX"))
        .Numerico(0).Largura(70),
    TDefCampo(QStringLiteral("Operações Autorizadas (001/002/...)"), QStringLiteral("CodOpercAutorizados"),
              QStringLiteral("CODOPERCAUTORIZADOS"))
        .Largura(240).NovaLinha(),
    TDefCampo(QStringLiteral("Tipos de Venda Autorizados"), QStringLiteral("TpVendaAutorizados"),
              QStringLiteral("TPVENDAAUTORIZADOS"))
        .Largura(200),
    TDefCampo(QStringLiteral("Tipos de Venda Autorizados Orç."), QStringLiteral("TpVendaAutorizadosOrc"),
              QStringLiteral("TPVENDAAUTORIZADOSORC"))
        .Largura(200),
    TDefCampo(QStringLiteral("Preços que Altera (1/2/3/4/C/)"), QStringLiteral("PrecosAAlterar"),
              QStringLiteral("PRECOSAALTERAR"))
        .Tamanho(10).Largura(110).Maiusculas().NovaLinha(),
    TDefCampo(QStringLiteral("Pedidos que Cancela"), QStringLiteral("TiposPedidoCancela"),
              QStringLiteral("TIPOSPEDIDOCANCELA"))
        .Tamanho(20).Largura(130),
    SimNaoCadUsua(QStringLiteral("Altera Data (S/N)"), QStringLiteral("PodeMexerData"), QStringLiteral("PODEMEXERDATA")),
    SimNaoCadUsua(QStringLiteral("Limite Cliente (S/N)"), QStringLiteral("AutorizaLimCli"), QStringLiteral("AUTORIZALIMCLI")),
    SimNaoCadUsua(QStringLiteral("Libera Troca (S/N)"), QStringLiteral("LiberaTroca"), QStringLiteral("LIBERATROCA")),
    SimNaoCadUsua(QStringLiteral("Somatória (S/N)"), QStringLiteral("AcessaSomatoria"), QStringLiteral("ACESSASOMATORIA")),
    TDefCampo(QStringLiteral("Minutos Ocioso"), QStringLiteral("TempoOcioso"), QStringLiteral("TEMPOOCIOSO"))
        .Numerico(0).Largura(60).NovaLinha(),
    TDefCampo(QStringLiteral("Aprova Conferência OC"), QStringLiteral("AprovaConferenciaOc"),
              QStringLiteral("APROVACONFERENCIAOC"))
        .Numerico(0).Largura(60),
};

} // namespace

namespace {
// BuscaPorPrefixo is set for USUARIO; the three grid lists are read side by side, so they must
// keep the same length and order.
const TConfigCadastro kConfigTCadUsua{
    .NomeTabela = QStringLiteral("CADUSUA"),
    .CampoBusca = QStringLiteral("USUARIO"),
    .BuscaPorPrefixo = true,
    .MsgTabelaVazia = QStringLiteral("Não existe nenhum usuário cadastrado !"),
    .MsgChaveBranco = QStringLiteral("Usuário não pode ficar em branco !"),
    .MsgChaveNaoCadastrada = QStringLiteral("Usuário não cadastrado !"),
    .MsgChaveJaCadastrada = QStringLiteral("Usuário já cadastrado !"),
    .MsgConfirmaExclusao = QStringLiteral("Confirma Exclusão deste Usuário ?"),
    .TituloLista = QStringLiteral("Relatorio Usuarios"),
    .ColunasLista = {QStringLiteral("Usuario,000;Vendedor,012;Gerente,022")},
    .ColunasDados = {{QStringLiteral("USUARIO"), 0}, {QStringLiteral("CODVENDEDOR"), 12}, {QStringLiteral("GERENTE"), 22}},
    .NomeGrade = QStringLiteral("GridUsuarios"),
    .ColunasGrade = {QStringLiteral("USUARIO"), QStringLiteral("CODVENDEDOR"), QStringLiteral("GERENTE")},
    .TitulosGrade = {QStringLiteral("Usuário"), QStringLiteral("Vendedor"), QStringLiteral("Gerente")},
    .LargurasGrade = {110, 70, 60},
};
}

TCadUsua::TCadUsua(QWidget* pai) : TCadastroPadrao(pai)
{
    setObjectName(QStringLiteral("CadUsua"));
    setWindowTitle(QStringLiteral("Cadastro de Usuários"));
    // The checks that read the screen are given to the declared fields here.
    for (TDefCampo d : kCamposCadUsua) {
        d.valida = ValidaCampo(d.nome);
        Campo(d);
    }
    Senha = Edit(QStringLiteral("Senha"));

    // Fingerprints for the sign-on and the authority passwords.
    BtDigitais = new QPushButton(QStringLiteral("Cadastrar Digitais"), PainelCampos());
    BtDigitais->setObjectName(QStringLiteral("BtDigitais"));
    BtDigitais->setAutoDefault(false);
    LbDigitais = new QLabel(PainelCampos());
    LbDigitais->setObjectName(QStringLiteral("LbDigitais"));
    Coloca(LbDigitais, BtDigitais, true);
    connect(BtDigitais, &QPushButton::clicked, this, &TCadUsua::BtDigitaisClick);
    // Starts at zero, since no record is shown yet.
    MostraQtdeDigitais(0);

    // The access level of every menu option (0 none, 1 look, 2 change, 3 all).
    auto* rotulo = new QLabel(QStringLiteral("Acessos (0 = nenhum, 1 = consulta, 2 = altera, 3 = total)"), PainelCampos());
    GridAcessos = new QTableWidget(PainelCampos());
    GridAcessos->setObjectName(QStringLiteral("GridAcessos"));
    GridAcessos->setColumnCount(2);
    GridAcessos->setHorizontalHeaderLabels({QStringLiteral("Opção"), QStringLiteral("Nível")});
    GridAcessos->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    GridAcessos->setMinimumHeight(160);
    // Rows follow the order of OpcoesDeAcesso and m_opcoes is appended in step with insertRow,
    // which is what maps row r back to its key; the key is also kept as UserRole data on the
    // read-only name cell, while the level cell starts at 0 and stays editable.
    for (const TOpcaoAcesso& opcao : TRegrasCadUsua::OpcoesDeAcesso()) {
        m_opcoes << opcao.chave;
        const int linha = GridAcessos->rowCount();
        GridAcessos->insertRow(linha);
        auto* nome = new QTableWidgetItem(opcao.legenda);
        nome->setFlags(nome->flags() & ~Qt::ItemIsEditable);
        nome->setData(Qt::UserRole, opcao.chave);
        GridAcessos->setItem(linha, 0, nome);
        GridAcessos->setItem(linha, 1, new QTableWidgetItem(QStringLiteral("0")));
    }
    Coloca(rotulo, GridAcessos, true);

    Configura(kConfigTCadUsua);
    Prepara();
    CadUsua = this;
}

std::function<bool()> TCadUsua::ValidaCampo(const QString& nome)
{
    // The password is required only on inclusion; blank in an alteration passes, and PGravaCampos
    // then keeps the stored hash.
    if (nome == QLatin1String("Senha"))
        return [this] {
            if (Opcao == TOpcao::Inclusao && Senha->text().isEmpty())
                return Recusa(Senha, QStringLiteral("A senha não pode ficar em branco !"));
            return true;
        };
    if (nome == QLatin1String("CodVendedor"))
        return [this] {
            QLineEdit* e = Edit(QStringLiteral("CodVendedor"));
            const QString texto = e->text().trimmed();
            if (texto.isEmpty())
                return true;
            // For example, 12 is padded to 0012 before FVendedorCadastrado is asked, and only a
            // found code is written back; longer text is not cut.
            const QString codigo = texto.rightJustified(4, QLatin1Char('0'));
            if (!Consultas().FVendedorCadastrado(codigo))
                return Recusa(e, QStringLiteral("Vendedor não cadastrado !"));
            e->setText(codigo);
            return true;
        };
    if (TRegrasCadUsua::CamposSimNao().contains(nome))
        return [this, nome] {
            QLineEdit* e = Edit(nome);
            // TRegrasCadUsua::SimNaoValido decides; when it fails, Recusa's answer becomes the
            // check's result.
            return TRegrasCadUsua::SimNaoValido(e->text()) || Recusa(e, QStringLiteral("Informe S ou N !"));
        };
    return {};
}

void TCadUsua::HabilitaCampos(bool habilita)
{
    TCadastroPadrao::HabilitaCampos(habilita);
    // The grid and the enrolment button follow the declared fields' enabled state.
    GridAcessos->setEnabled(habilita);
    BtDigitais->setEnabled(habilita);
}

void TCadUsua::MostraQtdeDigitais(int quantidade)
{
    LbDigitais->setText(QStringLiteral("Digitais cadastradas: %1 de %2").arg(quantidade).arg(TCadastroDigitais::MaximoDigitais));
}

void TCadUsua::BtDigitaisClick()
{
    // Only while including or altering; in any other mode the click does nothing.
    if (Opcao != TOpcao::Inclusao && Opcao != TOpcao::Alteracao)
        return;
    TSenhaBiometrica* leitor =
        FLeitorDigitalConfigurado(Consultas().FModeloLeitorDigital());
    const QString falha = TCadastroDigitais::FAtivaLeitor(leitor);
    if (!falha.isEmpty()) {
        MsgAviso(falha);
        return;
    }
    TCadastroDigitais cadastro(Conexao(), leitor);
    // The key is trimmed and uppercased as AntesGravar does, so FCaptura is given the same name
    // the access rows are saved under.
    const QString usuario = TextoEdit(EditChave()).trimmed().toUpper();
    QList<QByteArray> novas;
    // Asks for up to MaximoDigitais fingers: no reading stops the loop, keeping what was captured;
    // a finger of another user asks for the same place again; and after each capture but the last
    // the user may stop. With three places, capturing one and answering no leaves one finger in
    // novas.
    while (novas.size() < TCadastroDigitais::MaximoDigitais) {
        LbDigitais->setText(QStringLiteral("Coloque o dedo no leitor (%1 de %2)...")
                                .arg(novas.size() + 1)
                                .arg(TCadastroDigitais::MaximoDigitais));
        // repaint paints at once instead of waiting for the event loop, so the prompt shows while
        // the capture call runs.
        LbDigitais->repaint();
        QByteArray modelo;
        QString outro;
        const TCadastroDigitais::Resultado r = cadastro.FCaptura(usuario, modelo, outro);
        if (r == TCadastroDigitais::SemLeitura) {
            MsgAviso(QStringLiteral("Nenhuma digital foi lida."));
            break;
        }
        if (r == TCadastroDigitais::DeOutroUsuario) {
            // The same place is read again.
            MsgAviso(QStringLiteral("Esta digital já está cadastrada para o usuário ") + outro + QStringLiteral("!"));
            continue;
        }
        novas << modelo;
        if (novas.size() < TCadastroDigitais::MaximoDigitais &&
            !MsgPergunta(QStringLiteral("Digital %1 de %2 capturada.\rCapturar a próxima?")
                             .arg(novas.size())
                             .arg(TCadastroDigitais::MaximoDigitais)))
            break;
    }
    // Nothing captured leaves the earlier enrolment of this edit, or the stored fingers, as they
    // were.
    if (!novas.isEmpty()) {
        m_digitais = novas;
        m_digitaisNovas = true;
    }
    // The label shows the pending enrolment, else the stored count in an alteration, else 0 for an
    // inclusion.
    MostraQtdeDigitais(m_digitaisNovas ? int(m_digitais.size())
                       : Opcao == TOpcao::Alteracao ? QtdeDigitais(Tabela())
                                                     : 0);
}

void TCadUsua::LimpaCampos()
{
    // Pending fingers are dropped too, so a later Ok on another record cannot write them; every
    // grid level returns to 0.
    TCadastroPadrao::LimpaCampos();
    Senha->clear();
    m_digitais.clear();
    m_digitaisNovas = false;
    MostraQtdeDigitais(0);
    for (int r = 0; r < GridAcessos->rowCount(); ++r)
        GridAcessos->item(r, 1)->setText(QStringLiteral("0"));
}

void TCadUsua::MostraRegistro()
{
    TCadastroPadrao::MostraRegistro();
    // An empty table leaves the screen as the base left it, grid and finger label included.
    if (Tabela().IsEmpty())
        return;
    Senha->clear();
    m_digitais.clear();
    m_digitaisNovas = false;
    MostraQtdeDigitais(QtdeDigitais(Tabela()));
    // S exactly when FAlfaAcessoTotal accepts the stored ALFA; PGravaCampos turns the switch back
    // into ALFA.
    Edit(QStringLiteral("AcessoTotal"))
        ->setText(FAlfaAcessoTotal(Tabela().FieldByName(QStringLiteral("ALFA")).AsString()) ? QStringLiteral("S")
                                                                                            : QStringLiteral("N"));
    CarregaAcessos(Tabela().FieldByName(QStringLiteral("USUARIO")).AsString().trimmed());
}

void TCadUsua::CarregaAcessos(const QString& usuario)
{
    // Options absent from the user's rows show 0; each row's key comes from m_opcoes at the same
    // index.
    const QHash<QString, QString> niveis = Consultas().FNiveisAcesso(usuario);
    for (int r = 0; r < GridAcessos->rowCount(); ++r)
        GridAcessos->item(r, 1)->setText(niveis.value(m_opcoes.value(r), QStringLiteral("0")));
}

void TCadUsua::PGravaCampos(bool inclusao)
{
    // The base writes the declared columns first; the lines below then set SENHA, the DIGITAL
    // places and ALFA on the same row.
    TCadastroPadrao::PGravaCampos(inclusao);
    TTable& t = Tabela();
    // Only a typed password replaces the one kept.
    if (!Senha->text().isEmpty())
        t.FieldByName(QStringLiteral("SENHA")).SetAsString(FGeraHashSenha(Senha->text()));
    // A new enrolment replaces the stored fingers; places left empty hold none.
    if (m_digitaisNovas)
        for (int i = 0; i < TCadastroDigitais::MaximoDigitais; ++i) {
            // With two fingers enrolled, DIGITAL1 and DIGITAL2 receive them and every later place
            // up to MaximoDigitais is cleared.
            TField& campo = t.FieldByName(QStringLiteral("DIGITAL%1").arg(i + 1));
            if (i < m_digitais.size())
                campo.SetValue(m_digitais[i]);
            else
                campo.Clear();
        }
    // S with a non-empty code sets ALFA to that code; otherwise an ALFA that FAlfaAcessoTotal
    // accepts is cleared; any other ALFA is kept.
    const bool total = Edit(QStringLiteral("AcessoTotal"))->text().trimmed() == QLatin1String("S");
    const QString alfa = t.FieldByName(QStringLiteral("ALFA")).AsString().trimmed();
    // With the code cleared in the settings full access cannot be given.
    if (total && !FCodigoAcessoTotal().isEmpty())
        t.FieldByName(QStringLiteral("ALFA")).SetAsString(FCodigoAcessoTotal());
    else if (FAlfaAcessoTotal(alfa))
        t.FieldByName(QStringLiteral("ALFA")).SetAsString(QString());
}

void TCadUsua::AntesGravar()
{
    // A level still being typed in the grid counts: leaving the cell commits it.
    GridAcessos->setCurrentCell(-1, -1);
    TCadastroPadrao::AntesGravar();
    // The access rows go with the user's row, in the Ok's transaction.
    const QString usuario = TextoEdit(EditChave()).trimmed().toUpper();
    const TGravaAcessosUsuario acessos(Conexao());
    // All the user's rows are deleted before the grid is inserted, so options set back to 0 lose
    // their row; levels 2, 0 and 7 insert only the first, with 2, since 7 reads as 0.
    acessos.Apaga(usuario);
    for (int r = 0; r < GridAcessos->rowCount(); ++r) {
        const QString nivel = NivelDaCelula(GridAcessos->item(r, 1));
        if (nivel == QLatin1String("0"))
            continue;
        acessos.Insere(usuario, m_opcoes.value(r), nivel);
    }
}

void TCadUsua::AntesExcluir()
{
    TCadastroPadrao::AntesExcluir();
    // The user is taken from the current row, not from the edit, so the rows deleted are those of
    // the record being excluded.
    TGravaAcessosUsuario(Conexao()).Apaga(Tabela().FieldByName(QStringLiteral("USUARIO")).AsString().trimmed());
}
