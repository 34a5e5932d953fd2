/*
 * Builds the sales-unit register over table UNIDADES: three declared fields plus a Divide/Multiply
 * radio group that the base does not manage, so the overrides for enabling, clearing, showing and
 * storing each call the base step first and then handle the group. Reading maps any MULTDIVIDE
 * other than "D" to "M", and writing maps any choice other than "M" to "D", so the column only
 * ever receives those two letters. A failing base pre-write is rethrown with an explanatory
 * prefix, and refused writes are shown in an information box.
 */
#include "registers/commercial/FCdUnid.h"

#include "core/Mensagens.h"
#include "core/Excecoes.h"
#include "core/db/DataSet.h"
#include "core/ui/GrupoRadio.h"

#include <QLabel>
#include <QLineEdit>

QPointer<TFCdUnid> FCdUnid;

namespace {
// ColunasDados starts match the listing's header starts (0, 13, 39, 63), so each value prints
// under its title.
const TConfigCadastro kConfigFCdUnid{
    .NomeTabela = QStringLiteral("UNIDADES"),
    .OrdemChave = QStringLiteral("UNIDADE"),
    .NomeIntegracao = QStringLiteral("Unidades"),
    .ExcluiNaGrade = true,
    .MsgTabelaVazia = QStringLiteral("Não existe nenhuma unidade de saída cadastrada !"),
    .MsgChaveBranco = QStringLiteral("Unidade não pode ficar em branco !"),
    .MsgChaveInvalida = QStringLiteral("Unidade não pode ficar em branco !"),
    .MsgChaveNaoCadastrada = QStringLiteral("Unidade de saída não cadastrada !"),
    .MsgChaveJaCadastrada = QStringLiteral("Unidade já cadastrada !"),
    .MsgConfirmaExclusao = QStringLiteral("Confirma Exclusão desta unidade de saída ?"),
    .TituloLista = QStringLiteral("Unidades de Saída"),
    .ColunasLista = {QStringLiteral("Unidade,000;Descrição,013;Fator de Conversão,039;Mult/Divisão,063")},
    .LarguraLista = 77,
    .ColunasDados = {{QStringLiteral("UNIDADE"), 0}, {QStringLiteral("DESCRICAO"), 13},
                     {QStringLiteral("FATORCONVERSAO"), 39}, {QStringLiteral("MULTDIVIDE"), 63}},
    .NomeGrade = QStringLiteral("GridUnidades"),
    .ColunasGrade = {QStringLiteral("UNIDADE"), QStringLiteral("DESCRICAO"), QStringLiteral("FATORCONVERSAO"),
                     QStringLiteral("MULTDIVIDE")},
    .TitulosGrade = {QStringLiteral("UNIDADE"), QStringLiteral("DESCRICAO"), QStringLiteral("FATORCONVERSAO"),
                     QStringLiteral("MULTDIVIDE")},
};
} // namespace

TFCdUnid::TFCdUnid(QWidget* pai) : TCadastroPadrao(pai)
{
    setObjectName(QStringLiteral("FCdUnid"));
    setWindowTitle(QStringLiteral("Cadastro Unidades de Saída"));
    Campo(TDefCampo(QStringLiteral("Unidade:"), QStringLiteral("Unidade"), QStringLiteral("UNIDADE"))
              .Tamanho(6).Largura(60).Maiusculas().Chave());
    Campo(TDefCampo(QStringLiteral("Descrição (opcional):"), QStringLiteral("Descricao"), QStringLiteral("DESCRICAO"))
              .Tamanho(20));
    Campo(TDefCampo(QStringLiteral("Fator de Conversão:"), QStringLiteral("FatorConversao"),
                    QStringLiteral("FATORCONVERSAO"))
              .Numerico(2).Largura(90).NovaLinha()
              .Obrigatorio(QStringLiteral("Fator de Conversão não pode ficar em branco !")));
    // A hint label with no field label of its own, placed in the field panel after the conversion
    // factor.
    Coloca(nullptr, new QLabel(QStringLiteral("(em relação à unid. de saída padrão do produto)"), PainelCampos()));
    // Texts "Divide" and "Multiplica" stand for the stored values "D" and "M".
    MultDivide = new TGrupoRadio(QStringLiteral("MultDivide"), QString(),
                                 {QStringLiteral("Divide"), QStringLiteral("Multiplica")},
                                 {QStringLiteral("D"), QStringLiteral("M")}, PainelCampos(), 2);
    Coloca(nullptr, MultDivide, true);
    Configura(kConfigFCdUnid);
    Prepara();
    FCdUnid = this;
}

// The group is created outside the field declarations, so it must follow the base's enabling by
// hand.
void TFCdUnid::HabilitaCampos(bool habilita)
{
    TCadastroPadrao::HabilitaCampos(habilita);
    MultDivide->setEnabled(habilita);
}

// When in consulting and not editing, the group keeps the choice it already shows.
void TFCdUnid::LimpaCampos()
{
    TCadastroPadrao::LimpaCampos();
    // "Divide" while an inclusion or alteration is under way; no choice otherwise.
    if (Opcao == TOpcao::Inclusao || Opcao == TOpcao::Alteracao)
        MultDivide->DefineValor(QStringLiteral("D"));
    else if (!EmConsulta)
        MultDivide->Limpa();
}

void TFCdUnid::MostraRegistro()
{
    TCadastroPadrao::MostraRegistro();
    // On an empty table the group is left as it was.
    if (Tabela().IsEmpty())
        return;
    // Only an exact "D" shows Divide; "M", a blank or any other letter shows Multiplica.
    MultDivide->DefineValor(Tabela().FieldByName(QStringLiteral("MULTDIVIDE")).AsString() == QLatin1String("D")
                                ? QStringLiteral("D")
                                : QStringLiteral("M"));
}

void TFCdUnid::PGravaCampos(bool inclusao)
{
    // The base writes the declared fields; MULTDIVIDE has no declared field, so it is written
    // here: "M" stays "M", and "D" or no choice at all writes "D".
    TCadastroPadrao::PGravaCampos(inclusao);
    Tabela().FieldByName(QStringLiteral("MULTDIVIDE"))
        .SetAsString(MultDivide->Valor() == QLatin1String("M") ? QStringLiteral("M") : QStringLiteral("D"));
}

// A refused write in an information box; the screen keeps its state.
void TFCdUnid::AvisaFalhaGravacao(const QString& erro) { MsgInformacao(erro, QStringLiteral("Operação Cancelada!")); }

// Any std::exception from the base pre-write comes back as Exception, with the original text after
// a fixed sentence and a carriage return.
void TFCdUnid::AntesGravar()
{
    try {
        TCadastroPadrao::AntesGravar();
    } catch (const std::exception& e) {
        throw Exception(QStringLiteral("Impossível continuar com a inclusão do registro pelo seguinte motivo: \r")
                        + QString::fromUtf8(e.what()));
    }
}
