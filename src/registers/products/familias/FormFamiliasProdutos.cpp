/*
 * Builds the product-family register form on top of TCadastroPadrao. It adds the code and
 * description fields plus a prescription check box that the base class does not handle. The
 * overrides plug into the base class's cycle: they clear, show and save the check box together
 * with the fields, propose the next code on inclusion, refuse options on an empty table, and catch
 * a duplicate code at confirmation. Browsing is replaced by a version that stops at the ends. The
 * configuration table supplies the table name, key, messages, grid and listing, and the global
 * pointer follows the open form.
 */
#include "registers/products/familias/FormFamiliasProdutos.h"
#include "registers/products/familias/ConsultasFamilias.h"

#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/Mensagens.h"
#include "core/db/DataSet.h"
#include "core/ui/Componentes.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QStyledItemDelegate>
#include <QRegularExpressionValidator>
#include <QLineEdit>
#include <QPushButton>

// This is set at the end of the constructor, and QPointer turns null when the form is destroyed.
QPointer<TFormFamiliasProdutos> FormFamiliasProdutos;

namespace {
// A two-character integer key matches the two-digit codes that ProximoCod proposes.
const TConfigCadastro kConfigTFormFamiliasProdutos{
    .NomeTabela = QStringLiteral("FAMILIA"),
    .OrdemChave = QStringLiteral("CODIGO"),
    .CampoBusca = QStringLiteral("CODIGO"),
    .LarguraChave = 2,
    .ChaveInteira = true,
    .PropoeCodigoNaInclusao = true,
    .ExcluiNaGrade = true,
    .MsgChaveBranco = QStringLiteral("O campo do código não pode ficar em branco."),
    .MsgChaveNaoCadastrada = QStringLiteral("Família de produto não cadastrada."),
    .MsgChaveJaCadastrada = QStringLiteral("Já existe um registro gravado com o mesmo código.\rA operação será cancelada."),
    .MsgConfirmaExclusao = QStringLiteral("Confirma a exclusão deste registro?"),
    .MsgErroExclusao = QStringLiteral("Ocorreu um erro durante a exclusão:"),
    .TituloLista = QStringLiteral("Relação de Famílias de Produtos"),
    .ColunasLista = {QStringLiteral("Codigo,000;Descricao,008;Receita Obrigatoria,040")},
    .LarguraLista = 100,
    .NomeGrade = QStringLiteral("DBGridPesq"),
    .ColunasGrade = {QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"), QStringLiteral("RECEITASOBRIGATORIAS")},
    .TitulosGrade = {QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Receitas Obrigatórias")},
    .LargurasGrade = {60, 220, 130},
};

// RECEITASOBRIGATORIAS shown as the register's word: 1 "Sim", 0 "Não".
class TDelegateSimNao : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Only a value that parses as 1 or 0 gets a word; blank, null or any other number is shown
    // empty.
    QString displayText(const QVariant& valor, const QLocale&) const override
    {
        bool ok = false;
        const int v = valor.toString().trimmed().toInt(&ok);
        if (!ok)
            return {};
        return v == 1 ? QStringLiteral("Sim") : v == 0 ? QStringLiteral("Não") : QString();
    }
};

// The buttons' hints, and the Alt letters of the ones that answer to one.
struct TBotaoFamilia {
    const char* nome;
    const char* dica;
    Qt::Key alt;
};
// TrataTecla stops at the first entry whose letter matches the key, so each Alt letter should
// appear only once.
const TBotaoFamilia kBotoesFamilia[] = {
    {"BtInc", "F2 - Inclusão", Qt::Key_unknown},
    {"BtAlt", "F3 - Alteração", Qt::Key_unknown},
    {"BtExc", "F4 - Exclusão", Qt::Key_unknown},
    {"BtCons", "F5 - Consulta", Qt::Key_unknown},
    {"BtLista", "F6 - Lista", Qt::Key_unknown},
    {"BtPesq", "F8 - Pesquisa", Qt::Key_unknown},
    {"BtAnterior", "Anterior <Alt + N>", Qt::Key_N},
    {"BtProximo", "Próximo <Alt + P>", Qt::Key_P},
    {"BtOk", "Ok <Alt + O>", Qt::Key_O},
    {"BtCancelar", "Cancelar <ESC>", Qt::Key_unknown},
    {"BtVoltar", "Voltar <Alt + V>", Qt::Key_V},
    {"BtSair", "Sair <ESC>", Qt::Key_unknown},
};
} // namespace

TFormFamiliasProdutos::TFormFamiliasProdutos(QWidget* pai) : TCadastroPadrao(pai)
{
    setObjectName(QStringLiteral("FormFamiliasProdutos"));
    setWindowTitle(QStringLiteral("Cadastro de Famílias de Produtos"));
    EditCodigo = Campo(TDefCampo(QStringLiteral("Código"), QStringLiteral("EditCodigo"), QStringLiteral("CODIGO"))
                           .Tamanho(2).Largura(40).Chave());
    // Digits only, so the key typed here can be read as an integer.
    EditCodigo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), EditCodigo));
    EditDescricao = Campo(TDefCampo(QStringLiteral("Descrição"), QStringLiteral("EditDescricao"), QStringLiteral("DESCRICAO"))
                              .Tamanho(30).Largura(220).Maiusculas()
                              .Obrigatorio(QStringLiteral("O campo descrição não pode ficar em branco.")));
    CheckBoxReceitaObr = new QCheckBox(QStringLiteral("Cadastro de receitas obrigatório"), PainelCampos());
    CheckBoxReceitaObr->setObjectName(QStringLiteral("CheckBoxReceitaObr"));
    Coloca(nullptr, CheckBoxReceitaObr, true);

    // The table settings are given before Prepara. The grid and the buttons are looked up only
    // after both calls.
    Configura(kConfigTFormFamiliasProdutos);
    Prepara();
    // The prescription box only in the optical configuration.
    CheckBoxReceitaObr->setVisible(TConsultasFamilias(Conexao()).ConfiguracaoOtica());
    // The grid shows whether the family asks for a prescription as a word.
    if (TGradeDados* grade = Grade())
        grade->setItemDelegateForColumn(2, new TDelegateSimNao(grade));
    // A name with no matching button is skipped.
    for (const TBotaoFamilia& b : kBotoesFamilia)
        if (QPushButton* bt = Botao(b.nome))
            bt->setToolTip(QString::fromUtf8(b.dica));
    // The form is published only once it is fully built.
    FormFamiliasProdutos = this;
}

QString TFormFamiliasProdutos::ProximoCod()
{
    // The highest code plus one, keeping two digits: after "99" comes "00".
    const QString ultimo = FMaiorCodigo(Conexao(), NomeTabela, QStringLiteral("CODIGO"));
    // An empty table, or a blank top code, starts the numbering at "01".
    if (ultimo.trimmed().isEmpty())
        return QStringLiteral("01");
    // Example: a top code of "07" gives 8, which is padded to "08".
    return ZeroEsquerda(QString::number(ultimo.trimmed().toInt() + 1), 2);
}

bool TFormFamiliasProdutos::TrataTecla(QKeyEvent* e)
{
    // Alt and a button's letter click it while it is enabled, also with
    // Shift (a caption's own letter answers to Alt alone).
    if ((e->modifiers() & Qt::AltModifier) && !(e->modifiers() & Qt::ControlModifier)) {
        for (const TBotaoFamilia& b : kBotoesFamilia) {
            // Only N, P, O and V match; the other entries never match a letter.
            if (b.alt != e->key())
                continue;
            QPushButton* bt = Botao(b.nome);
            if (bt && bt->isEnabled() && bt->isVisible())
                bt->click();
            // Once a letter matches, the key is consumed even when the button is disabled or
            // hidden, so the base class never sees it.
            return true;
        }
    }
    return TCadastroPadrao::TrataTecla(e);
}

bool TFormFamiliasProdutos::PodeIniciarOpcao(TOpcao opcao)
{
    static const QHash<TOpcao, QString> verbos = {{TOpcao::Alteracao, QStringLiteral("alterar")},
                                                  {TOpcao::Exclusao, QStringLiteral("excluir")},
                                                  {TOpcao::Consulta, QStringLiteral("consultar")},
                                                  {TOpcao::Lista, QStringLiteral("listar")},
                                                  {TOpcao::Pesquisa, QStringLiteral("pesquisar")}};
    // Inclusion is not in the table, so it is still allowed on an empty register, and the count is
    // not checked while EmConsulta is set. Example: F4 on an empty table shows "Nenhum registro
    // para excluir.".
    if (verbos.contains(opcao) && !EmConsulta
        && !TConsultasFamilias(Conexao()).TemFamilias()) {
        MsgAviso(QStringLiteral("Nenhum registro para ") + verbos.value(opcao) + QLatin1Char('.'));
        return false;
    }
    return true;
}

void TFormFamiliasProdutos::AbreOpcao()
{
    // The base opening runs first, so the proposed code is already in EditCodigo when the field is
    // locked.
    TCadastroPadrao::AbreOpcao();
    if (Opcao == TOpcao::Inclusao) {
        // The proposed code is kept; the user types the description.
        EditCodigo->setEnabled(false);
        Foca(EditDescricao);
    }
}

bool TFormFamiliasProdutos::PodeConfirmar()
{
    if (!TCadastroPadrao::PodeConfirmar())
        return false;
    // The code was proposed when the inclusion opened. The table is read again here so that a
    // family saved with the same code in the meantime is caught.
    if (Opcao == TOpcao::Inclusao
        && TConsultasFamilias(Conexao()).ExisteFamilia(EditCodigo->text())) {
        MsgAviso(MsgChaveJaCadastrada);
        // Because the code field is locked, a duplicate cancels the whole inclusion instead of
        // sending the user back to change the code.
        Cancelar();
        return false;
    }
    return true;
}

void TFormFamiliasProdutos::HabilitaCampos(bool habilita)
{
    TCadastroPadrao::HabilitaCampos(habilita);
    // The check box is not a Campo, so the base class does not enable or clear it.
    CheckBoxReceitaObr->setEnabled(habilita);
}

void TFormFamiliasProdutos::LimpaCampos()
{
    TCadastroPadrao::LimpaCampos();
    CheckBoxReceitaObr->setChecked(false);
}

void TFormFamiliasProdutos::MostraRegistro()
{
    TCadastroPadrao::MostraRegistro();
    // The box is ticked only for 1. On an empty table it keeps the state LimpaCampos left.
    if (!Tabela().IsEmpty())
        CheckBoxReceitaObr->setChecked(Tabela().FieldByName(QStringLiteral("RECEITASOBRIGATORIAS")).AsInteger() == 1);
}

void TFormFamiliasProdutos::PGravaCampos(bool inclusao)
{
    TCadastroPadrao::PGravaCampos(inclusao);
    // A hidden box (no optical configuration) always stores 0, whatever its ticked state.
    Tabela().FieldByName(QStringLiteral("RECEITASOBRIGATORIAS"))
        .SetAsInteger(!CheckBoxReceitaObr->isHidden() && CheckBoxReceitaObr->isChecked() ? 1 : 0);
}

// Browsing by code stops at the ends: Próximo on the last family (Anterior on
// the first) keeps it on screen, and each button is left enabled only while
// a family lies in its direction.
void TFormFamiliasProdutos::ProximoRegistro() { Navega(true); }
void TFormFamiliasProdutos::RegistroAnterior() { Navega(false); }

void TFormFamiliasProdutos::Navega(bool proximo)
{
    TTable& t = Tabela();
    if (t.IsEmpty()) {
        // On an empty table the base class's own browsing handles the key.
        proximo ? TCadastroPadrao::ProximoRegistro() : TCadastroPadrao::RegistroAnterior();
        return;
    }
    // RecNo is compared as a zero-based position: with 5 rows, Next is allowed only while RecNo is
    // below 4.
    const bool haOutra = proximo ? t.RecNo() < t.RecordCount() - 1 : t.RecNo() > 0;
    if (haOutra) {
        proximo ? t.Next() : t.Prior();
        MostraRegistro();
        HabilitaCampos(false);
        // The record moved to is shown read-only, with Ok switched off.
        Botao("BtOk")->setEnabled(false);
    }
    // This runs even when no move happened, so both buttons always match the current position.
    Botao("BtAnterior")->setEnabled(t.RecNo() > 0);
    Botao("BtProximo")->setEnabled(t.RecNo() < t.RecordCount() - 1);
}

void TFormFamiliasProdutos::PGeraImpressao(TEscritorLista& escritor)
{
    escritor.Inicia(TituloLista, ColunasLista, LarguraLista);
    TTable& t = Tabela();
    // The loop walks the whole table from First, so afterwards the cursor is past the last row.
    for (t.First(); !t.Eof(); t.Next()) {
        escritor.Coluna(t.FieldByName(QStringLiteral("CODIGO")).AsString(), 3, false);
        escritor.Coluna(t.FieldByName(QStringLiteral("DESCRICAO")).AsString(), 8, false);
        // Any value other than 1 prints "Não". The grid delegate, by contrast, shows blank for
        // values other than 0 and 1.
        escritor.Coluna(t.FieldByName(QStringLiteral("RECEITASOBRIGATORIAS")).AsInteger() == 1 ? QStringLiteral("Sim")
                                                                                               : QStringLiteral("Não"),
                        40, true);
    }
    escritor.Finaliza();
}
