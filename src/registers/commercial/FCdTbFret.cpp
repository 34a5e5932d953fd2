/*
 * Sets up the freight register over table TBFRETE on the shared register screen: the constructor
 * declares three fields, hands the configuration to the base and calls Prepara, and the two
 * overrides change how a new code is proposed and how the listing is written. Codes are
 * three-digit integers proposed on inclusion; the listing walks the table in description order and
 * then puts it back in key order.
 */
#include "registers/commercial/FCdTbFret.h"

#include "core/FuncoesNumero.h"
#include "core/db/DataSet.h"

#include <QLineEdit>

QPointer<TFCdTbFret> FCdTbFret;

namespace {
// Integer key three characters wide, proposed on inclusion; searching and the listing's order use
// DESCRICAO, while browsing uses CODLOCAL.
const TConfigCadastro kConfigTFCdTbFret{
    .NomeTabela = QStringLiteral("TBFRETE"),
    .OrdemChave = QStringLiteral("CODLOCAL"),
    .OrdemPesquisa = QStringLiteral("DESCRICAO"),
    .CampoBusca = QStringLiteral("DESCRICAO"),
    .NomeIntegracao = QStringLiteral("TbFrete"),
    .LarguraChave = 3,
    .ChaveInteira = true,
    .PropoeCodigoNaInclusao = true,
    .ExcluiNaGrade = true,
    .OciosoSempreNaAtivacao = true,
    .MsgTabelaVazia = QStringLiteral("Não existe nenhum frete cadastrado!"),
    .MsgChaveBranco = QStringLiteral("O campo do Código não pode ficar em branco !"),
    .MsgChaveInvalida = QStringLiteral("Código inválido !"),
    .MsgChaveNaoCadastrada = QStringLiteral("Código não cadastrado !"),
    .MsgChaveJaCadastrada = QStringLiteral("Código já Cadastrado !"),
    .TituloLista = QStringLiteral("Listagem de Fretes"),
    .ColunasLista = {QStringLiteral("Codigo,000;Descricao,33;Frete,070")},
    .LarguraLista = 80,
    .NomeGrade = QStringLiteral("GridTbFrete"),
    .ColunasGrade = {QStringLiteral("CODLOCAL"), QStringLiteral("DESCRICAO"), QStringLiteral("FRETE")},
    .TitulosGrade = {QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Frete")},
};
}

TFCdTbFret::TFCdTbFret(QWidget* pai) : TCadastroPadrao(pai)
{
    setObjectName(QStringLiteral("FCdTbFret"));
    setWindowTitle(QStringLiteral("Cadastro de Fretes"));
    // The key field: three characters wide, matching LarguraChave in the configuration.
    Campo(TDefCampo(QStringLiteral("Código:"), QStringLiteral("CodLocal"), QStringLiteral("CODLOCAL"))
              .Tamanho(3).Largura(40).Chave());
    QLineEdit* descricao =
        Campo(TDefCampo(QStringLiteral("Descrição:"), QStringLiteral("Descricao"), QStringLiteral("DESCRICAO"))
                  .Tamanho(60).Maiusculas()
                  .Obrigatorio(QStringLiteral("Descrição não pode ficar em branco !")));
    DefineValidaNoEnter(descricao, false); // checked by Ok only
    Campo(TDefCampo(QStringLiteral("Valor Frete:"), QStringLiteral("Frete"), QStringLiteral("FRETE")).Numerico(2).Largura(90));

    // Configura comes before Prepara, as in the other registers here, and the global pointer is
    // set only once the screen is complete.
    Configura(kConfigTFCdTbFret);
    Prepara();
    FCdTbFret = this;
}

// With an empty table the first code is "000"; otherwise the base proposal is cut to its last
// three characters, so a proposal of "1000" becomes "000".
QString TFCdTbFret::ProximoCod()
{
    // The first locality is "000"; after "999" comes "000" again.
    if (Tabela().IsEmpty())
        return QStringLiteral("000");
    return TCadastroPadrao::ProximoCod().right(3);
}

void TFCdTbFret::PGeraImpressao(TEscritorLista& escritor)
{
    // Each data row writes code at column 1, description at 8 and the freight at 70, the last
    // formatted with "##0.00" (12.5 prints as "12.50").
    escritor.Inicia(TituloLista, ColunasLista, LarguraLista);
    // Rows are listed by description; the table is switched back to key order after Finaliza so
    // browsing the register resumes in code order.
    ReordenaTabela(OrdemPesquisa);
    TTable& t = Tabela();
    for (t.First(); !t.Eof(); t.Next()) {
        escritor.Coluna(t.FieldByName(QStringLiteral("CODLOCAL")).AsString(), 1, false);
        escritor.Coluna(t.FieldByName(QStringLiteral("DESCRICAO")).AsString(), 8, false);
        escritor.Coluna(FFormataValorMascara(QStringLiteral("##0.00"), t.FieldByName(QStringLiteral("FRETE")).AsFloat()),
                        70, true);
    }
    escritor.Finaliza();
    ReordenaTabela(OrdemChave);
}
