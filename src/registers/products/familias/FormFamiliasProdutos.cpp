#include "registers/products/familias/FormFamiliasProdutos.h"
#include "registers/products/familias/ConsultasFamilias.h"

#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/Mensagens.h"
#include "core/db/DataSet.h"

#include <QCheckBox>
#include <QRegularExpressionValidator>
#include <QLineEdit>
#include <QPushButton>

QPointer<TFormFamiliasProdutos> FormFamiliasProdutos;

namespace {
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
    .ColunasGrade = {QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO")},
    .TitulosGrade = {QStringLiteral("Código"), QStringLiteral("Descrição")},
    .LargurasGrade = {60, 220},
};
}

TFormFamiliasProdutos::TFormFamiliasProdutos(QWidget* pai) : TCadastroPadrao(pai)
{
    setObjectName(QStringLiteral("FormFamiliasProdutos"));
    setWindowTitle(QStringLiteral("Cadastro de Famílias de Produtos"));
    EditCodigo = Campo(TDefCampo(QStringLiteral("Código"), QStringLiteral("EditCodigo"), QStringLiteral("CODIGO"))
                           .Tamanho(2).Largura(40).Chave());
    EditCodigo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), EditCodigo));
    EditDescricao = Campo(TDefCampo(QStringLiteral("Descrição"), QStringLiteral("EditDescricao"), QStringLiteral("DESCRICAO"))
                              .Tamanho(30).Largura(220).Maiusculas()
                              .Obrigatorio(QStringLiteral("O campo descrição não pode ficar em branco.")));
    CheckBoxReceitaObr = new QCheckBox(QStringLiteral("Cadastro de receitas obrigatório"), PainelCampos());
    CheckBoxReceitaObr->setObjectName(QStringLiteral("CheckBoxReceitaObr"));
    Coloca(nullptr, CheckBoxReceitaObr, true);

    Configura(kConfigTFormFamiliasProdutos);
    Prepara();
    // The prescription box only in the optical configuration.
    CheckBoxReceitaObr->setVisible(TConsultasFamilias(Conexao()).ConfiguracaoOtica());
    FormFamiliasProdutos = this;
}

QString TFormFamiliasProdutos::ProximoCod()
{
    // The highest code plus one, keeping two digits: after "99" comes "00".
    const QString ultimo = FMaiorCodigo(Conexao(), NomeTabela, QStringLiteral("CODIGO"));
    if (ultimo.trimmed().isEmpty())
        return QStringLiteral("01");
    return ZeroEsquerda(QString::number(ultimo.trimmed().toInt() + 1), 2);
}

bool TFormFamiliasProdutos::PodeIniciarOpcao(TOpcao opcao)
{
    static const QHash<TOpcao, QString> verbos = {{TOpcao::Alteracao, QStringLiteral("alterar")},
                                                  {TOpcao::Exclusao, QStringLiteral("excluir")},
                                                  {TOpcao::Consulta, QStringLiteral("consultar")},
                                                  {TOpcao::Lista, QStringLiteral("listar")},
                                                  {TOpcao::Pesquisa, QStringLiteral("pesquisar")}};
    if (verbos.contains(opcao) && !EmConsulta
        && !TConsultasFamilias(Conexao()).TemFamilias()) {
        MsgAviso(QStringLiteral("Nenhum registro para ") + verbos.value(opcao) + QLatin1Char('.'));
        return false;
    }
    return true;
}

void TFormFamiliasProdutos::AbreOpcao()
{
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
    if (Opcao == TOpcao::Inclusao
        && TConsultasFamilias(Conexao()).ExisteFamilia(EditCodigo->text())) {
        MsgAviso(MsgChaveJaCadastrada);
        Cancelar();
        return false;
    }
    return true;
}

void TFormFamiliasProdutos::HabilitaCampos(bool habilita)
{
    TCadastroPadrao::HabilitaCampos(habilita);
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
    if (!Tabela().IsEmpty())
        CheckBoxReceitaObr->setChecked(Tabela().FieldByName(QStringLiteral("RECEITASOBRIGATORIAS")).AsInteger() == 1);
}

void TFormFamiliasProdutos::PGravaCampos(bool inclusao)
{
    TCadastroPadrao::PGravaCampos(inclusao);
    Tabela().FieldByName(QStringLiteral("RECEITASOBRIGATORIAS"))
        .SetAsInteger(!CheckBoxReceitaObr->isHidden() && CheckBoxReceitaObr->isChecked() ? 1 : 0);
}

void TFormFamiliasProdutos::PGeraImpressao(TEscritorLista& escritor)
{
    escritor.Inicia(TituloLista, ColunasLista, LarguraLista);
    TTable& t = Tabela();
    for (t.First(); !t.Eof(); t.Next()) {
        escritor.Coluna(t.FieldByName(QStringLiteral("CODIGO")).AsString(), 3, false);
        escritor.Coluna(t.FieldByName(QStringLiteral("DESCRICAO")).AsString(), 8, false);
        escritor.Coluna(t.FieldByName(QStringLiteral("RECEITASOBRIGATORIAS")).AsInteger() == 1 ? QStringLiteral("Sim")
                                                                                               : QStringLiteral("Não"),
                        40, true);
    }
    escritor.Finaliza();
}
