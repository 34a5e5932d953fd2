/*
 * Builds the countries register on the standard register form: a numeric key of four characters
 * and a required upper-case description, both kept in PAISES. The configuration table gives the
 * base form its messages, its listing and report columns and its search grid. The constructor
 * defines the fields, hands over the configuration, prepares the form and publishes itself in the
 * global pointer. A refused write is reported with the operation that failed.
 */
#include "registers/customers/CadPaises.h"

#include "core/Mensagens.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

// Set by the constructor; being a QPointer, it reads null once the form is destroyed.
QPointer<TFCadPaises> FCadPaises;

namespace {
// LarguraChave 4 matches the key field's Tamanho(4). The listing's column offsets "00" and "10"
// match the data offsets 0 and 10, so the country name prints from column 10.
const TConfigCadastro kConfigTFCadPaises{
    .NomeTabela = QStringLiteral("PAISES"),
    .OrdemChave = QStringLiteral("CODPAIS"),
    .LarguraChave = 4,
    .MsgTabelaVazia = QStringLiteral("Não existe país cadastrado!"),
    .MsgChaveBranco = QStringLiteral("Código não pode ficar em branco!"),
    .MsgChaveInvalida = QStringLiteral("Código inválido!"),
    .MsgChaveNaoCadastrada = QStringLiteral("Código não cadastrado!"),
    .MsgChaveJaCadastrada = QStringLiteral("Código já cadastrado!"),
    .MsgConfirmaExclusao = QStringLiteral("Confirma exclusão deste país?"),
    .MsgErroExclusao = QStringLiteral("Ocorreu um erro durante a exclusão dos dados:"),
    .TituloLista = QStringLiteral("Relatorio de Paises"),
    .ColunasLista = {QStringLiteral("Codigo,00;Pais,10")},
    .LarguraLista = 90,
    .NomeRelatorio = QStringLiteral("FCADPAIS"),
    .ColunasDados = {{QStringLiteral("CODPAIS"), 0}, {QStringLiteral("NOMEPAIS"), 10}},
    .NomeGrade = QStringLiteral("GridPesquisa"),
    .ColunasGrade = {QStringLiteral("CODPAIS"), QStringLiteral("NOMEPAIS")},
    .TitulosGrade = {QStringLiteral("Código"), QStringLiteral("País")},
    .LargurasGrade = {60, 300},
};
}

TFCadPaises::TFCadPaises(QWidget* pai) : TCadastroPadrao(pai)
{
    setObjectName(QStringLiteral("FCadPaises"));
    setWindowTitle(QStringLiteral("Cadastro de Países"));

    // The key field is typed in upper case, but the validator below admits only digits.
    CodPais = Campo(TDefCampo(QStringLiteral("Código do Banco Central"), QStringLiteral("CodPais"),
                              QStringLiteral("CODPAIS"))
                        .Tamanho(4).Largura(60).Maiusculas().Chave());
    CodPais->setToolTip(QStringLiteral("Ver tabela do banco central, no link "
                                       "https://www.bcb.gov.br/estabilidadefinanceira/tabelapaises"));
    // Only digits can be typed in the code.
    CodPais->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), CodPais));
    Descricao = Campo(TDefCampo(QStringLiteral("Descrição"), QStringLiteral("Descricao"), QStringLiteral("NOMEPAIS"))
                          .Tamanho(40).Largura(300).Maiusculas()
                          .Obrigatorio(QStringLiteral("Descrição não pode ficar em branco!")));

    Configura(kConfigTFCadPaises);
    Prepara();
    // Assigned last, once every field and the configuration are in place.
    FCadPaises = this;
}

// A write the database refused: the operation named, then the database's
// text; the operation stays open.
void TFCadPaises::AvisaFalhaGravacao(const QString& erro)
{
    // Only Inclusao gets the inclusion text; every other option, alteration included, gets the
    // alteration text.
    const QString prefixo = Opcao == TOpcao::Inclusao ? QStringLiteral("Ocorreu um erro durante a inclusão dos dados:")
                                                      : QStringLiteral("Ocorreu um erro durante a alteração dos dados:");
    // The carriage return puts the database's own text on a line below the prefix.
    MsgAviso(prefixo + QLatin1Char('\r') + erro);
}
