/*
 * Builds the PARAMECF registration screen on the generic TCadastroPadrao. The constructor copies
 * each entry of the field table, attaches the screen check that ValidaCampo gives for its name and
 * registers it with Campo. Only after every field exists are Configura, with the table settings,
 * and Prepara called. The global CadParamEcf is pointed at the screen last. Confirma saves through
 * the base class and then calls AtualizaGrupoCombustivel with the screen's connection.
 */
#include "shell/admin/CadParamEcf.h"

#include "core/GravadorRegistro.h"
#include "core/ParamEcf.h"
#include "shell/admin/ConsultasCadParamEcf.h"

#include <QLineEdit>

// Guarded pointer to the open screen: assigned at the end of the constructor, and Qt resets it to
// null when the screen is destroyed.
QPointer<TCadParamEcf> CadParamEcf;

namespace {

// A yes/no switch kept as "S"/"N".
TDefCampo SimNao(const QString& rotulo, const QString& nome, const QString& coluna)
{
    // One uppercase character; the S/N check itself comes from ValidaCampo, which matches these
    // fields by name, so a new switch must also be added to its list there.
    return TDefCampo(rotulo + QStringLiteral(" (S/N)"), nome, coluna).Tamanho(1).Largura(30).Maiusculas();
}

TDefCampo TipoDocParamEcf(const QString& rotulo, const QString& nome, const QString& coluna)
{
    // A two-character uppercase code; every document type names the same SqlTipoDocumento lookup,
    // with the message given when the code is not found.
    return TDefCampo(rotulo, nome, coluna).Tamanho(2).Largura(40).Maiusculas()
        .Consulta(TConsultasCadParamEcf::SqlTipoDocumento(), QStringLiteral("Tipo de documento não cadastrado !"));
}

// The fields, in the order Tab visits them; the checks that read the screen
// are given by ValidaCampo.
const TDefCampo kCamposParamEcf[] = {
    TDefCampo(QStringLiteral("Filial"), QStringLiteral("CodEmpresa"), QStringLiteral("CODEMPRESA"))
        .Tamanho(2).Largura(40).Chave()
        .Consulta(TConsultasCadParamEcf::SqlFilial(), QStringLiteral("Filial não cadastrada !")),
    TDefCampo(QStringLiteral("Grupo Combustível"), QStringLiteral("GrupoCombustivel"), QStringLiteral("GRUPOCOMBUSTIVEL"))
        .Tamanho(3).Largura(50).NovaLinha(),
    TDefCampo(QStringLiteral("Operação das Vendas"), QStringLiteral("CdOperEcf"), QStringLiteral("CDOPERECF"))
        .Tamanho(3).Largura(50),
    TipoDocParamEcf(QStringLiteral("Doc. Cartão"), QStringLiteral("TpDocCartao"), QStringLiteral("TPDOCCARTAO"))
        .NovaLinha(),
    TipoDocParamEcf(QStringLiteral("Doc. Convênio"), QStringLiteral("TpDocConvenio"), QStringLiteral("TPDOCCONVENIO")),
    TipoDocParamEcf(QStringLiteral("Doc. CTF"), QStringLiteral("TpDocCtf"), QStringLiteral("TPDOCCTF")),
    TipoDocParamEcf(QStringLiteral("Doc. Receber Padrão"), QStringLiteral("TpDocRecPad"), QStringLiteral("TPDOCRECPAD")),
    SimNao(QStringLiteral("Importa Pedidos"), QStringLiteral("ImportaPedido"), QStringLiteral("IMPORTAPEDIDO")).NovaLinha(),
    SimNao(QStringLiteral("Importa Orçamentos"), QStringLiteral("ImportaOrcamento"), QStringLiteral("IMPORTAORCAMENTO")),
    SimNao(QStringLiteral("Pré-Venda"), QStringLiteral("UsaPreVenda"), QStringLiteral("USAPREVENDA")),
    SimNao(QStringLiteral("Botões de Importação"), QStringLiteral("MostraBotoesImportacao"),
           QStringLiteral("MOSTRABOTOESIMPORTACAO")),
    TDefCampo(QStringLiteral("Prioridade Estoque ECF"), QStringLiteral("PrioridadeEstoqueEcf"),
              QStringLiteral("PRIORIDADEESTOQUEECF"))
        .Tamanho(1).Largura(30).Maiusculas(),
};

} // namespace

namespace {
// ColunasGrade, TitulosGrade and LargurasGrade are read side by side: the grid's first column is
// CODEMPRESA, titled Filial, 50 wide, and so on, so the three lists must keep the same length and
// order.
const TConfigCadastro kConfigTCadParamEcf{
    .NomeTabela = QStringLiteral("PARAMECF"),
    .CampoBusca = QStringLiteral("CODEMPRESA"),
    .LarguraChave = 2,
    .ChaveInteira = true,
    .MsgTabelaVazia = QStringLiteral("Não existe nenhum parâmetro do emissor fiscal cadastrado !"),
    .MsgChaveBranco = QStringLiteral("Filial não pode ficar em branco !"),
    .MsgChaveNaoCadastrada = QStringLiteral("Parâmetros desta filial não cadastrados !"),
    .MsgChaveJaCadastrada = QStringLiteral("Parâmetros desta filial já cadastrados !"),
    .MsgConfirmaExclusao = QStringLiteral("Confirma Exclusão dos parâmetros desta filial ?"),
    .TituloLista = QStringLiteral("Relatorio Parametros do Emissor Fiscal"),
    .ColunasLista = {QStringLiteral("Filial,000;Grupo Combustivel,008;Operacao,027;Importa Pedido,037")},
    .ColunasDados = {{QStringLiteral("CODEMPRESA"), 2},
        {QStringLiteral("GRUPOCOMBUSTIVEL"), 8},
        {QStringLiteral("CDOPERECF"), 27},
        {QStringLiteral("IMPORTAPEDIDO"), 37}},
    .NomeGrade = QStringLiteral("GridParamEcf"),
    .ColunasGrade = {QStringLiteral("CODEMPRESA"), QStringLiteral("GRUPOCOMBUSTIVEL"), QStringLiteral("CDOPERECF")},
    .TitulosGrade = {QStringLiteral("Filial"), QStringLiteral("Grupo Combustível"), QStringLiteral("Operação")},
    .LargurasGrade = {50, 120, 80},
};
}

TCadParamEcf::TCadParamEcf(QWidget* pai) : TCadastroPadrao(pai)
{
    setObjectName(QStringLiteral("CadParamEcf"));
    setWindowTitle(QStringLiteral("Parâmetros do Emissor Fiscal"));
    // Taken by value: valida is set on a copy, leaving the constant table as declared; fields with
    // no screen check get an empty function.
    for (TDefCampo d : kCamposParamEcf) {
        d.valida = ValidaCampo(d.nome);
        Campo(d);
    }

    Configura(kConfigTCadParamEcf);
    Prepara();
    CadParamEcf = this;
}

std::function<bool()> TCadParamEcf::ValidaCampo(const QString& nome)
{
    // Zero-filled like the codes of its table; empty is allowed.
    const auto codigo = [this, nome](const QString& sql, const QString& mensagem) {
        // The returned closure keeps this, the field name, the query and the message, so it must
        // not run after the screen is gone.
        return [this, nome, sql, mensagem] {
            QLineEdit* e = Edit(nome);
            const QString texto = e->text().trimmed();
            if (texto.isEmpty())
                return true;
            // Padded to three places: 7 or 07 becomes 007, while a longer code such as 1234 stays
            // as typed, since rightJustified does not cut it.
            const QString cheio = texto.rightJustified(3, QLatin1Char('0'));
            // Existence is asked with the padded code as the query's only parameter; only an
            // accepted code is written back, so a refused one stays as typed for correction.
            if (!FExisteLinha(Conexao(), sql, {cheio}))
                return Recusa(e, mensagem);
            e->setText(cheio);
            return true;
        };
    };
    if (nome == QLatin1String("GrupoCombustivel"))
        return codigo(TConsultasCadParamEcf::SqlGrupo(), QStringLiteral("Grupo não cadastrado !"));
    if (nome == QLatin1String("CdOperEcf"))
        return codigo(TConsultasCadParamEcf::SqlOperacao(), QStringLiteral("Tipo de operação não cadastrado !"));
    const QStringList simNao{QStringLiteral("ImportaPedido"), QStringLiteral("ImportaOrcamento"),
                             QStringLiteral("UsaPreVenda"), QStringLiteral("MostraBotoesImportacao")};
    if (simNao.contains(nome))
        return [this, nome] {
            QLineEdit* e = Edit(nome);
            // Uppercased before comparing, so s and n pass as well; the field's text itself is not
            // rewritten here.
            const QString v = e->text().trimmed().toUpper();
            if (v.isEmpty() || v == QLatin1String("S") || v == QLatin1String("N"))
                return true;
            return Recusa(e, QStringLiteral("Informe S ou N !"));
        };
    // Filial, the document types and Prioridade Estoque ECF get no screen check from here; the
    // first two rely on their declared lookups.
    return {};
}

void TCadParamEcf::Confirma()
{
    // The base Confirma runs first; should it throw, the fuel group refresh is skipped.
    TCadastroPadrao::Confirma();
    // The fuel group counts from now on, without starting the program again.
    AtualizaGrupoCombustivel(Conexao());
}
