#include "shell/admin/CadParamEcf.h"

#include "core/GravadorRegistro.h"
#include "core/ParamEcf.h"
#include "shell/admin/ConsultasCadParamEcf.h"

#include <QLineEdit>

QPointer<TCadParamEcf> CadParamEcf;

namespace {

// A yes/no switch kept as "S"/"N".
TDefCampo SimNao(const QString& rotulo, const QString& nome, const QString& coluna)
{
    return TDefCampo(rotulo + QStringLiteral(" (S/N)"), nome, coluna).Tamanho(1).Largura(30).Maiusculas();
}

} // namespace

namespace {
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
    Campo(TDefCampo(QStringLiteral("Filial"), QStringLiteral("CodEmpresa"), QStringLiteral("CODEMPRESA"))
              .Tamanho(2).Largura(40).Chave()
              .Consulta(TConsultasCadParamEcf::SqlFilial(), QStringLiteral("Filial não cadastrada !")));
    auto codigo = [this](const char* nome, int largura, const QString& sql, const QString& mensagem) {
        // Zero-filled like the codes of its table; empty is allowed.
        return [this, nome, largura, sql, mensagem] {
            QLineEdit* e = Edit(QString::fromLatin1(nome));
            const QString texto = e->text().trimmed();
            if (texto.isEmpty())
                return true;
            const QString cheio = texto.rightJustified(largura, QLatin1Char('0'));
            if (!FExisteLinha(Conexao(), sql, {cheio}))
                return Recusa(e, mensagem);
            e->setText(cheio);
            return true;
        };
    };
    Campo(TDefCampo(QStringLiteral("Grupo Combustível"), QStringLiteral("GrupoCombustivel"), QStringLiteral("GRUPOCOMBUSTIVEL"))
              .Tamanho(3).Largura(50).NovaLinha()
              .Valida(codigo("GrupoCombustivel", 3, TConsultasCadParamEcf::SqlGrupo(),
                             QStringLiteral("Grupo não cadastrado !"))));
    Campo(TDefCampo(QStringLiteral("Operação das Vendas"), QStringLiteral("CdOperEcf"), QStringLiteral("CDOPERECF"))
              .Tamanho(3).Largura(50)
              .Valida(codigo("CdOperEcf", 3, TConsultasCadParamEcf::SqlOperacao(),
                             QStringLiteral("Tipo de operação não cadastrado !"))));
    const struct {
        const char* rotulo;
        const char* nome;
        const char* coluna;
    } documentos[] = {{"Doc. Cartão", "TpDocCartao", "TPDOCCARTAO"},
                      {"Doc. Convênio", "TpDocConvenio", "TPDOCCONVENIO"},
                      {"Doc. CTF", "TpDocCtf", "TPDOCCTF"},
                      {"Doc. Receber Padrão", "TpDocRecPad", "TPDOCRECPAD"}};
    bool primeiro = true;
    for (const auto& d : documentos) {
        TDefCampo def(QString::fromUtf8(d.rotulo), QString::fromLatin1(d.nome), QString::fromLatin1(d.coluna));
        def.Tamanho(2).Largura(40).Maiusculas()
            .Consulta(TConsultasCadParamEcf::SqlTipoDocumento(),
                      QStringLiteral("Tipo de documento não cadastrado !"));
        if (primeiro)
            def.NovaLinha();
        primeiro = false;
        Campo(def);
    }
    auto simNao = [this](const char* nome) {
        return [this, nome] {
            QLineEdit* e = Edit(QString::fromLatin1(nome));
            const QString v = e->text().trimmed().toUpper();
            if (v.isEmpty() || v == QLatin1String("S") || v == QLatin1String("N"))
                return true;
            return Recusa(e, QStringLiteral("Informe S ou N !"));
        };
    };
    Campo(SimNao(QStringLiteral("Importa Pedidos"), QStringLiteral("ImportaPedido"), QStringLiteral("IMPORTAPEDIDO"))
              .NovaLinha().Valida(simNao("ImportaPedido")));
    Campo(SimNao(QStringLiteral("Importa Orçamentos"), QStringLiteral("ImportaOrcamento"), QStringLiteral("IMPORTAORCAMENTO"))
              .Valida(simNao("ImportaOrcamento")));
    Campo(SimNao(QStringLiteral("Pré-Venda"), QStringLiteral("UsaPreVenda"), QStringLiteral("USAPREVENDA"))
              .Valida(simNao("UsaPreVenda")));
    Campo(SimNao(QStringLiteral("Botões de Importação"), QStringLiteral("MostraBotoesImportacao"),
                 QStringLiteral("MOSTRABOTOESIMPORTACAO"))
              .Valida(simNao("MostraBotoesImportacao")));
    Campo(TDefCampo(QStringLiteral("Prioridade Estoque ECF"), QStringLiteral("PrioridadeEstoqueEcf"),
                    QStringLiteral("PRIORIDADEESTOQUEECF"))
              .Tamanho(1).Largura(30).Maiusculas());

    Configura(kConfigTCadParamEcf);
    Prepara();
    CadParamEcf = this;
}

void TCadParamEcf::Confirma()
{
    TCadastroPadrao::Confirma();
    // The fuel group counts from now on, without starting the program again.
    AtualizaGrupoCombustivel(Conexao());
}
