/*
 * Runs the register screen for the GRADE table on top of TCadastroPadrao. The constructor declares
 * the code, description, group and subgroup fields with their checks, fills the base settings from
 * kConfigTCdGrade and publishes itself in CdGrade. Typing a group shows its description and
 * reloads the subgroup list. The group and subgroup exits pad the codes and look them up through
 * TConsultasCdGrade, and Ok runs them again with m_noOk set. Further overrides refuse key 0000,
 * keep the proposed code to four characters, refuse to delete a grade in use, map F2 to the
 * include buttons and print the listing.
 */
#include "registers/commercial/CdGrade.h"
#include "registers/commercial/ListaCodigo.h"
#include "registers/commercial/ConsultasCdGrade.h"

#include "core/ui/DicaCampo.h"
#include "core/ui/AvisoExclusao.h"
#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/Mensagens.h"
#include "core/db/DataSet.h"
#include "core/db/DataSetModel.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/pesquisa/Pesquisas.h"
#include "core/ui/AbreTela.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>

// Set at the end of the constructor; as a QPointer it reads null once the screen is destroyed.
QPointer<TCdGrade> CdGrade;

namespace {
// The base register's settings: the key is an integer of width 4 proposed on insertion, and the
// five grid columns pair one to one with their five titles and five widths.
const TConfigCadastro kConfigTCdGrade{
    .NomeTabela = QStringLiteral("GRADE"),
    .OrdemChave = QStringLiteral("CODGRADE"),
    .CampoBusca = QStringLiteral("CODGRADE"),
    .NomeIntegracao = QStringLiteral("Grade"),
    .LarguraChave = 4,
    .ChaveInteira = true,
    .PropoeCodigoNaInclusao = true,
    .MsgTabelaVazia = QStringLiteral("Não existe nenhuma grade cadastrada!"),
    .MsgChaveBranco = QStringLiteral("O campo código não pode ficar em branco !"),
    .MsgChaveInvalida = QStringLiteral("Código Inválido !"),
    .MsgChaveNaoCadastrada = QStringLiteral("Código não cadastrado !"),
    .MsgChaveJaCadastrada = QStringLiteral("Código já cadastrado !"),
    .MsgConfirmaExclusao = QStringLiteral("Confirma exclusão?"),
    .TituloLista = QStringLiteral("Relatório Grade/Especificaçao"),
    .ColunasLista = {QStringLiteral("Código,000;Descrição,007;Descrição Completa,025;Grupo,065;SubGrupo,072")},
    .LarguraLista = 80,
    .NomeGrade = QStringLiteral("GridGrade"),
    .ColunasGrade = {QStringLiteral("CODGRADE"), QStringLiteral("DESCRICAO"), QStringLiteral("DESCGRADECOMPLETA"),
        QStringLiteral("CODGRUPO"), QStringLiteral("CODSUBGRUPO")},
    .TitulosGrade = {QStringLiteral("Cód. Grade"), QStringLiteral("Descrição"), QStringLiteral("Desc.Completa"),
        QStringLiteral("Grupo"), QStringLiteral("Sub-Grupo")},
    .LargurasGrade = {60, 110, 165, 40, 54},
};
}

TCdGrade::TCdGrade(QWidget* pai) : TCadastroPadrao(pai)
{
    setObjectName(QStringLiteral("CdGrade"));
    setWindowTitle(QStringLiteral("Cadastro de Grade Comum"));

    CodGrade = Campo(TDefCampo(QStringLiteral("Código"), QStringLiteral("CodGrade"), QStringLiteral("CODGRADE"))
                         .Tamanho(4).Largura(50).Chave());
    Descricao = Campo(TDefCampo(QStringLiteral("Descricao"), QStringLiteral("Descricao"), QStringLiteral("DESCRICAO"))
                          .Tamanho(15).Maiusculas()
                          .Obrigatorio(QStringLiteral("Descrição não pode ficar em branco !")));
    DescCompleta = Campo(TDefCampo(QStringLiteral("Desc.Completa"), QStringLiteral("DescCompleta"),
                                   QStringLiteral("DESCGRADECOMPLETA"))
                             .Tamanho(50).Maiusculas());
    CodGrupo = Campo(TDefCampo(QStringLiteral("Cód. Grupo"), QStringLiteral("CodGrupo"), QStringLiteral("CODGRUPO"))
                         .Tamanho(3).Largura(40).NovaLinha()
                         .Valida([this] { return CodGrupoExit2(); }));
    // Read-only and out of the tab order. It is filled by the group's text handler and by the
    // locate dialog, never by typing.
    MostraGrupo = new QLineEdit(PainelCampos());
    MostraGrupo->setObjectName(QStringLiteral("MostraGrupo"));
    MostraGrupo->setReadOnly(true);
    MostraGrupo->setFocusPolicy(Qt::NoFocus);
    Coloca(nullptr, MostraGrupo);
    BtIncluiGrupo = new QPushButton(QStringLiteral("Inclui Grupo"), PainelCampos());
    BtIncluiGrupo->setObjectName(QStringLiteral("BtIncluiGrupo"));
    BtIncluiGrupo->setFocusPolicy(Qt::NoFocus);
    Coloca(nullptr, BtIncluiGrupo);
    CodSubGrupo = Campo(TDefCampo(QStringLiteral("Sub-grupo"), QStringLiteral("CodSubGrupo"),
                                  QStringLiteral("CODSUBGRUPO"))
                            .Tamanho(3).Largura(40).NovaLinha()
                            .Valida([this] { return CodSubGrupoExit2(); }));
    MostraSubGrupo = new QComboBox(PainelCampos());
    MostraSubGrupo->setObjectName(QStringLiteral("MostraSubGrupo"));
    Coloca(nullptr, MostraSubGrupo);
    BtIncluiSubGrupo = new QPushButton(QStringLiteral("Inclui Sub-Grupo"), PainelCampos());
    BtIncluiSubGrupo->setObjectName(QStringLiteral("BtIncluiSubGrupo"));
    BtIncluiSubGrupo->setFocusPolicy(Qt::NoFocus);
    Coloca(nullptr, BtIncluiSubGrupo);
    AdicionaCampo(MostraSubGrupo, QString());
    // The buttons open the group and subgroup screens; F2 in the matching fields clicks them
    // through TrataTecla.
    connect(BtIncluiGrupo, &QPushButton::clicked, this, [] { AbreTela(QStringLiteral("TFCdGrupo")); });
    connect(BtIncluiSubGrupo, &QPushButton::clicked, this, [] { AbreTela(QStringLiteral("TFCdProSG")); });

    // The group shows its description and narrows the subgroups as it is typed.
    connect(CodGrupo, &QLineEdit::textChanged, this, [this](const QString& t) {
        // A blank group clears its description and the subgroup code. The subgroup list is
        // reloaded on every change, for the group as it now stands.
        if (t.trimmed().isEmpty()) {
            MostraGrupo->clear();
            CodSubGrupo->clear();
        } else {
            MostraGrupo->setText(Consultas().DescricaoGrupo(t.trimmed()));
        }
        CarregaSubGrupos();
    });
    LigaCodigoLista(CodSubGrupo, MostraSubGrupo);

    Configura(kConfigTCdGrade);
    Prepara();
    TDicaCampo::Liga(CodGrupo, BarraStatus(), QStringLiteral("Clique no botão ao lado ou aperte F2 para incluir um Grupo."));
    TDicaCampo::Liga(CodSubGrupo, BarraStatus(),
                     QStringLiteral("Clique no botão ao lado ou aperte F2 para incluir um Sub-grupo."));
    CdGrade = this;
}

TConsultasCdGrade TCdGrade::Consultas() const
{
    return TConsultasCdGrade(Conexao());
}

void TCdGrade::CarregaSubGrupos()
{
    // The subgroup typed before the reload is looked up again by its code in the item data.
    // findData gives -1 when the new group lacks it, which leaves nothing selected.
    const QString atual = CodSubGrupo->text().trimmed();
    MostraSubGrupo->clear();
    for (const auto& [codigo, descricao] : Consultas().SubGrupos(ZeroEsquerda(CodGrupo->text().trimmed(), 3)))
        MostraSubGrupo->addItem(descricao, codigo);
    MostraSubGrupo->setCurrentIndex(MostraSubGrupo->findData(atual));
}

bool TCdGrade::ValidaChave()
{
    // Only an enabled, non-blank key is tested. Any typed form that ZeroEsquerda turns into "0000"
    // is refused before the base key checks run.
    if (CodGrade->isEnabled() && !CodGrade->text().trimmed().isEmpty()
        && ZeroEsquerda(CodGrade->text().trimmed(), 4) == QLatin1String("0000"))
        return Recusa(CodGrade, QStringLiteral("Não é permitido cadastrar a (0000)GRADE PADRÃO do sistema."));
    return TCadastroPadrao::ValidaChave();
}

QString TCdGrade::ProximoCod()
{
    // The rightmost four digits: after 9999 comes 0000, which the code check refuses.
    return TCadastroPadrao::ProximoCod().right(4);
}

bool TCdGrade::CodGrupoExit2()
{
    if (!CodGrupo->isEnabled())
        return true;
    BarraStatus()->clearMessage();
    const QString cod = CodGrupo->text().trimmed();
    // A blank group is accepted as blank while Ok is checking. At any other time the locate dialog
    // opens and its choice, even an empty one, fills the code and description; Limpa then clears
    // the shared result for the next search.
    if (cod.isEmpty()) {
        if (m_noOk)
            return true;
        // The group locate dialog, and whatever it chose.
        TFFiltroGr filtro(this);
        ExecutaDialogo(&filtro);
        TResultadoPesquisa& r = ResultadoFiltroGr();
        CodGrupo->setText(r.Codigo);
        MostraGrupo->setText(r.Descricao);
        r.Limpa();
        return true;
    }
    CodGrupo->setText(ZeroEsquerda(cod, 3));
    // Refuses with a plain message, puts the focus back and returns false, instead of going
    // through Recusa.
    if (!Consultas().GrupoExiste(CodGrupo->text())) {
        MsgInformacao(QStringLiteral("Não existem Grupos cadastrados com esse código"));
        Foca(CodGrupo);
        return false;
    }
    return true;
}

bool TCdGrade::CodSubGrupoExit2()
{
    if (!CodSubGrupo->isEnabled())
        return true;
    BarraStatus()->clearMessage();
    const QString cod = CodSubGrupo->text().trimmed();
    if (cod.isEmpty())
        return true;
    // A blank subgroup is accepted; otherwise it is padded to width 3 and must exist under the
    // group as typed.
    CodSubGrupo->setText(ZeroEsquerda(cod, 3));
    if (!Consultas().SubGrupoExiste(CodGrupo->text().trimmed(), CodSubGrupo->text()))
        return Recusa(CodSubGrupo, QStringLiteral("Sub-grupo Não Cadastrado !"));
    return true;
}

bool TCdGrade::PodeConfirmar()
{
    // Ok checks the group and the (group, subgroup) pair again, however they
    // were left.
    m_noOk = true;
    const bool ok = TCadastroPadrao::PodeConfirmar();
    m_noOk = false;
    return ok;
}

bool TCdGrade::FGradeEmUso()
{
    const QString cod = Tabela().FieldByName(QStringLiteral("CODGRADE")).AsString();
    // Movement is checked before products, and the first hit warns and reports the grade in use,
    // so at most one warning shows.
    if (Consultas().TemMovimento(cod)) {
        MsgAviso(QStringLiteral("Atenção!\rExiste movimentação para esta grade.\rA mesma não poderá ser excluida."));
        return true;
    }
    if (Consultas().TemProdutos(cod)) {
        MsgAviso(QStringLiteral("Atenção!\rExiste produtos relacionados com esta grade.\rA mesma não poderá ser excluida."));
        return true;
    }
    return false;
}

void TCdGrade::ExcluiRegistro(bool daGrade)
{
    // The question first, then the use checks; a refused deletion writes nothing.
    TAvisoExclusao aviso(this);
    // The && runs FGradeEmUso only after a yes. A failed deletion shows the error text, and
    // aviso.Excluido() is called only after Exclui succeeds.
    if (MsgPergunta(MsgConfirmaExclusao) && !FGradeEmUso()) {
        try {
            Gravador().Exclui(Tabela());
            aviso.Excluido();
        } catch (const std::exception& e) {
            MsgErro(QString::fromUtf8(e.what()));
        }
    }
    // A deletion started from the grid stops here. Otherwise the screen goes back to the query, or
    // cancels it when the table is now empty, or reopens the option when not in query mode.
    if (daGrade)
        return;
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

void TCdGrade::LimpaCampos()
{
    TCadastroPadrao::LimpaCampos();
    MostraGrupo->clear();
}

bool TCdGrade::TrataTecla(QKeyEvent* e)
{
    QWidget* foco = focusWidget();
    // F2 in the group edit clicks the include-group button, and F2 in the subgroup edit or list
    // clicks the include-subgroup button; the key is then consumed.
    if (e->key() == Qt::Key_F2 && (foco == CodGrupo || foco == CodSubGrupo || foco == MostraSubGrupo)) {
        (foco == CodGrupo ? BtIncluiGrupo : BtIncluiSubGrupo)->click();
        return true;
    }
    return TCadastroPadrao::TrataTecla(e);
}

void TCdGrade::PGeraImpressao(TEscritorLista& escritor)
{
    // Each record prints one line. The full description is cut to 40 characters, and only the last
    // column passes true.
    escritor.Inicia(TituloLista, ColunasLista, LarguraLista);
    TTable& t = Tabela();
    for (t.First(); !t.Eof(); t.Next()) {
        auto c = [&t](const char* col) { return t.FieldByName(QString::fromLatin1(col)).AsString(); };
        escritor.Coluna(c("CODGRADE"), 1, false);
        escritor.Coluna(c("DESCRICAO"), 7, false);
        escritor.Coluna(c("DESCGRADECOMPLETA").left(40), 25, false);
        escritor.Coluna(c("CODGRUPO"), 66, false);
        escritor.Coluna(c("CODSUBGRUPO"), 75, true);
    }
    escritor.Finaliza();
}
