/*
 * Registers neighbourhoods in table BAIRROS, each with a city code, a name and a freight value, on
 * the standard register base. An inclusion proposes the next code and disables the key field, so
 * the user starts at the city. The city code can be typed or picked from a combo of all cities
 * linked to it; on exit it is padded to five characters and looked up in the database. The name
 * may not be blank and the freight may not be zero. The printed list shows the city's name, looked
 * up for each row.
 */
#include "registers/commercial/FCadBairro.h"
#include "registers/commercial/ListaCodigo.h"
#include "registers/commercial/ConsultasBairro.h"

#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/Mensagens.h"
#include "core/db/DataSet.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/DataSetModel.h"
#include "core/ui/Componentes.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

// Set by the constructor; null once the window is destroyed.
QPointer<TFrmCadBairro> FrmCadBairro;

namespace {
// Caption of the alerts for a blank name and a zero freight.
const QString kCancelada = QStringLiteral("Operação Cancelada");
}

namespace {
// PropoeCodigoNaInclusao makes the base call ProximoCod. MsgChaveInvalida has the same text as
// MsgChaveNaoCadastrada. ColunasLista offsets 0, 10, 28 and 71 match the columns written by
// PGeraImpressao.
const TConfigCadastro kConfigTFrmCadBairro{
    .NomeTabela = QStringLiteral("BAIRROS"),
    .OrdemChave = QStringLiteral("CODBAIRRO"),
    .NomeIntegracao = QStringLiteral("Bairros"),
    .LarguraChave = 5,
    .ChaveInteira = true,
    .PropoeCodigoNaInclusao = true,
    .MsgTabelaVazia = QStringLiteral("Não há nenhum bairro cadastrado!"),
    .MsgChaveBranco = QStringLiteral("O Código do bairro não pode ficar em branco!"),
    .MsgChaveInvalida = QStringLiteral("Código não cadastrado!"),
    .MsgChaveNaoCadastrada = QStringLiteral("Código não cadastrado!"),
    .MsgChaveJaCadastrada = QStringLiteral("Código da cidade já cadastrado !"),
    .MsgConfirmaExclusao = QStringLiteral("Confirma exclusão deste bairro?"),
    .TituloConfirmaExclusao = QStringLiteral("Exclusão de Registros"),
    .TituloLista = QStringLiteral("RELATORIO BAIRROS"),
    .ColunasLista = {QStringLiteral("CODIGO,000;BAIRRO,010;CIDADE,028;FRETE,071")},
    .NomeGrade = QStringLiteral("GridBairros"),
    .ColunasGrade = {QStringLiteral("CODBAIRRO"), QStringLiteral("CODCIDADE"), QStringLiteral("NOMEBAIRRO"),
        QStringLiteral("FRETE")},
};
}

TFrmCadBairro::TFrmCadBairro(QWidget* pai) : TCadastroPadrao(pai)
{
    setObjectName(QStringLiteral("FrmCadBairro"));
    setWindowTitle(QStringLiteral("Cadastro de Bairros"));
    CodBairro = Campo(TDefCampo(QStringLiteral("Código"), QStringLiteral("CodBairro"), QStringLiteral("CODBAIRRO"))
                          .Tamanho(5).Largura(60).Chave());
    // As wide as the city codes, so that the point of sale finds the row.
    CodCidade = Campo(TDefCampo(QStringLiteral("Cidade"), QStringLiteral("CodCidade"), QStringLiteral("CODCIDADE"))
                          .Tamanho(5).Largura(60).Valida([this] { return CodCidadeExit2(); }));
    // The combo is not a Campo, so HabilitaCampos enables it separately.
    MostraCidade = new QComboBox(PainelCampos());
    MostraCidade->setObjectName(QStringLiteral("MostraCidade"));
    MostraCidade->setMinimumWidth(220);
    Coloca(nullptr, MostraCidade);
    NomeBairro = Campo(TDefCampo(QStringLiteral("Bairro"), QStringLiteral("NomeBairro"), QStringLiteral("NOMEBAIRRO"))
                           .Tamanho(30).Maiusculas().NovaLinha().Valida([this] { return NomeBairroExit2(); }));
    // No pointer is kept to the freight field; FreteExit2 finds it by the name "Frete".
    Campo(TDefCampo(QStringLiteral("Frete"), QStringLiteral("Frete"), QStringLiteral("FRETE"))
              .Numerico(2).Largura(90).Valida([this] { return FreteExit2(); }));

    Configura(kConfigTFrmCadBairro);

    // Every city of every state.
    for (const auto& c : TConsultasBairro(FLocalizaConexao(QStringLiteral("RoDuduriv"))).Cidades())
        MostraCidade->addItem(c.nome + QStringLiteral(" - ") + c.estado, c.codigo);
    // Starts with no city selected.
    MostraCidade->setCurrentIndex(-1);
    // The link normalises the typed code the same way CodCidadeExit2 does: empty stays empty, and
    // anything else goes through ZeroEsquerda to width 5 before it is matched against the combo
    // data.
    LigaCodigoLista(CodCidade, MostraCidade,
                    [](const QString& t) { return t.trimmed().isEmpty() ? QString() : ZeroEsquerda(t, 5); });
    Prepara();
    FrmCadBairro = this;
}

bool TFrmCadBairro::PodeIniciarOpcao(TOpcao opcao)
{
    // Pesquisa opens the grid on an empty table too.
    if (opcao == TOpcao::Inclusao || opcao == TOpcao::Pesquisa || opcao == TOpcao::Lista || !Tabela().IsEmpty())
        return true;
    MsgAlerta(QStringLiteral("Não Existe nenhum bairro cadastrado!"), QStringLiteral("Registrõ Não Encontrado"));
    return false;
}

// The code's refusals, each in a box captioned by its kind.
void TFrmCadBairro::AvisoRecusa(const QString& mensagem)
{
    // Messages are matched by text. Because MsgChaveInvalida equals MsgChaveNaoCadastrada, an
    // invalid code is also captioned "Registro Não Encontrado". Any other message uses the base
    // box.
    if (mensagem == MsgChaveBranco)
        MsgAlerta(mensagem, QStringLiteral("Dados Insuficientes"));
    else if (mensagem == MsgChaveNaoCadastrada)
        MsgAlerta(mensagem, QStringLiteral("Registro Não Encontrado"));
    else if (mensagem == MsgChaveJaCadastrada)
        MsgAlerta(mensagem, QStringLiteral("Duplicação Não Permitida"));
    else
        TCadastroPadrao::AvisoRecusa(mensagem);
}

QString TFrmCadBairro::ProximoCod()
{
    // The next free value of CODBAIRRO, at width 5.
    return FProximoCodigo(Conexao(), NomeTabela, QStringLiteral("CODBAIRRO"), 5);
}

void TFrmCadBairro::AbreOpcao()
{
    TCadastroPadrao::AbreOpcao();
    if (Opcao == TOpcao::Inclusao) {
        // The generated code is not typed.
        CodBairro->setEnabled(false);
        Foca(CodCidade);
    }
}

void TFrmCadBairro::HabilitaCampos(bool habilita)
{
    TCadastroPadrao::HabilitaCampos(habilita);
    MostraCidade->setEnabled(habilita);
}

bool TFrmCadBairro::CodCidadeExit2()
{
    // Checked only while the field is enabled; outside editing, leaving it is always accepted.
    if (!CodCidade->isEnabled())
        return true;
    const QString texto = CodCidade->text().trimmed();
    // Each refusal clears the field and puts the focus back, so the bad code cannot be left
    // behind.
    auto recusa = [this](const QString& msg, const QString& titulo) {
        MsgAlerta(msg, titulo);
        CodCidade->clear();
        Foca(CodCidade);
        return false;
    };
    if (texto.isEmpty())
        return recusa(QStringLiteral("Cidade não pode ficar em branco!"), QStringLiteral("Dados Incompletos"));
    // The padded code is written back before the lookup, so the field shows exactly what was
    // checked.
    const QString codigo = ZeroEsquerda(texto, 5);
    CodCidade->setText(codigo);
    if (!TConsultasBairro(Conexao()).CidadeExiste(codigo))
        return recusa(QStringLiteral("Código da cidade não cadastrada!"), QStringLiteral("Registro Não Encontrado"));
    return true;
}

bool TFrmCadBairro::NomeBairroExit2()
{
    // Accepted when disabled or when the trimmed name has any text; a name made only of spaces is
    // refused.
    if (!NomeBairro->isEnabled() || !NomeBairro->text().trimmed().isEmpty())
        return true;
    MsgAlerta(QStringLiteral("O nome do bairro não pode ficar em branco!"), kCancelada);
    Foca(NomeBairro);
    return false;
}

bool TFrmCadBairro::FreteExit2()
{
    TEditNumerico* frete = EditNumerico(QStringLiteral("Frete"));
    // Only exactly zero is refused; any other value, negative included, passes.
    if (!frete->isEnabled() || frete->Valor() != 0)
        return true;
    MsgAlerta(QStringLiteral("O valor do frete não pode ser zero!"), kCancelada);
    Foca(frete);
    return false;
}

void TFrmCadBairro::PGeraImpressao(TEscritorLista& escritor)
{
    escritor.Inicia(TituloLista, ColunasLista, LarguraLista);
    const TConsultasBairro consultas(Conexao());
    TTable& t = Tabela();
    // Walks the whole table from First, so the table's current row moves while printing.
    for (t.First(); !t.Eof(); t.Next()) {
        escritor.Coluna(t.FieldByName(QStringLiteral("CODBAIRRO")).AsString(), 0, false);
        escritor.Coluna(t.FieldByName(QStringLiteral("NOMEBAIRRO")).AsString(), 10, false);
        // The city name is looked up separately for each row.
        escritor.Coluna(consultas.NomeCidade(t.FieldByName(QStringLiteral("CODCIDADE")).AsString()), 28, false);
        // Freight is the only right-aligned column.
        escritor.Coluna(t.FieldByName(QStringLiteral("FRETE")).AsString(), 71, true);
    }
    escritor.Finaliza();
}
