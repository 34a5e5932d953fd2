/*
 * Register screen for product groups (table GRUPROD), built on TCadastroPadrao from the
 * configuration in kConfigTFCdGrupo. A type combo (product or service, stored as TIPOPROD "P"/"S")
 * is used only when the configured installation name matches the logged company's name. m_usaTipo
 * is set once at construction and steers the combo's visibility, its check, its display and its
 * save. Deletion is refused with a message when products or sub-groups still use the group.
 */
#include "registers/products/FCdGrupo.h"
#include "registers/products/ConsultasGrupos.h"

#include "core/LoginContext.h"
#include "core/db/DataSet.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/Mensagens.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

// Guarded pointer to the last screen built; it turns null when that screen is destroyed.
QPointer<TFCdGrupo> FCdGrupo;

QString& TFCdGrupo::InstalacaoComTipoProduto()
{
    // Shared by every screen; while it is empty, no installation uses the type.
    static QString nome;
    return nome;
}

bool TFCdGrupo::FUsaTipoProduto()
{
    const QString nome = InstalacaoComTipoProduto().trimmed();
    // Both names are trimmed and compared ignoring case.
    return !nome.isEmpty() && LoginContext().NomeEmpresa.trimmed().compare(nome, Qt::CaseInsensitive) == 0;
}

namespace {
// Three-digit integer key, proposed on insertion; the browse grid shows code and description.
const TConfigCadastro kConfigTFCdGrupo{
    .NomeTabela = QStringLiteral("GRUPROD"),
    .OrdemChave = QStringLiteral("CODGRUPO"),
    .OrdemPesquisa = QStringLiteral("DESCRICAO, CODGRUPO"),
    .CampoBusca = QStringLiteral("DESCRICAO"),
    .NomeIntegracao = QStringLiteral("GruProd"),
    .LarguraChave = 3,
    .ChaveInteira = true,
    .PropoeCodigoNaInclusao = true,
    .ExcluiNaGrade = true,
    .LimpaOpcaoNoOcioso = false,
    .EstadoSoNivel3 = true,
    .MsgTabelaVazia = QStringLiteral("Não existe nenhum Grupo cadastrado!"),
    .MsgChaveBranco = QStringLiteral("O campo do Código não pode ficar em branco!"),
    .MsgChaveInvalida = QStringLiteral("Código inválido!"),
    .MsgChaveNaoCadastrada = QStringLiteral("Código não cadastrado!"),
    .MsgChaveJaCadastrada = QStringLiteral("Código já Cadastrado!"),
    .MsgConfirmaExclusao = QStringLiteral("Confirma Exclusão?"),
    .TituloLista = QStringLiteral("Relatorio Grupo de produto"),
    .ColunasLista = {QStringLiteral("Codigo,000;Descricao,050")},
    .LarguraLista = 77,
    .NomeRelatorio = QStringLiteral("FCdGrupo"),
    .ColunasDados = {{QStringLiteral("CODGRUPO"), 0}, {QStringLiteral("DESCRICAO"), 50}},
    .NomeGrade = QStringLiteral("GridGrupo"),
    .ColunasGrade = {QStringLiteral("CODGRUPO"), QStringLiteral("DESCRICAO")},
    .TitulosGrade = {QStringLiteral("Código"), QStringLiteral("Descrição")},
};
}

TFCdGrupo::TFCdGrupo(QWidget* pai) : TCadastroPadrao(pai)
{
    setObjectName(QStringLiteral("FCdGrupo"));
    setWindowTitle(QStringLiteral("Cadastro de Grupo de Produtos"));
    // Decided once, so a later change of the installation name does not affect an open screen.
    m_usaTipo = FUsaTipoProduto();

    LbTipoProduto = new QLabel(QStringLiteral("Tipo:"), PainelCampos());
    LbTipoProduto->setObjectName(QStringLiteral("LbTipoProduto"));
    CbTipoProduto = new QComboBox(PainelCampos());
    CbTipoProduto->setObjectName(QStringLiteral("CbTipoProduto"));
    CbTipoProduto->addItems({QStringLiteral("Produto"), QStringLiteral("Serviço")});
    // Starts with nothing chosen, which CbTipoProdutoExit2 refuses.
    CbTipoProduto->setCurrentIndex(-1);
    LbTipoProduto->setVisible(m_usaTipo);
    CbTipoProduto->setVisible(m_usaTipo);

    // Must precede the fields, which are added to the configured screen.
    Configura(kConfigTFCdGrupo);

    // Checked in this order: code, type (when used), description.
    CodGrupo = Campo(TDefCampo(QStringLiteral("Código"), QStringLiteral("CodGrupo"), QStringLiteral("CODGRUPO"))
                         .Tamanho(3).Chave());
    if (m_usaTipo)
        AdicionaCampo(CbTipoProduto, QString(), false, [this] { return CbTipoProdutoExit2(); });
    Descricao = Campo(TDefCampo(QStringLiteral("Descrição"), QStringLiteral("Descricao"), QStringLiteral("DESCRICAO"))
                          .Tamanho(20).Maiusculas().Valida([this] { return DescricaoExit2(); }));
    Coloca(LbTipoProduto, CbTipoProduto);
    // Called after every field and control is placed; only then is the global pointer set.
    Prepara();
    FCdGrupo = this;
}

bool TFCdGrupo::DescricaoExit2()
{
    // A disabled field passes, as when the screen is only showing a row.
    if (!Descricao->isEnabled())
        return true;
    if (Descricao->text().isEmpty())
        return Recusa(Descricao, QStringLiteral("Descrição não pode ficar em branco!"));
    return true;
}

bool TFCdGrupo::CbTipoProdutoExit2()
{
    if (!m_usaTipo || !CbTipoProduto->isEnabled())
        return true;
    // Index -1 is the "nothing chosen" state left by the constructor and by an unknown stored
    // type.
    if (CbTipoProduto->currentIndex() < 0) {
        MsgInformacao(QStringLiteral("O tipo de produto não pode ficar em branco!"));
        Foca(CbTipoProduto);
        return false;
    }
    return true;
}

void TFCdGrupo::MostraRegistro()
{
    TCadastroPadrao::MostraRegistro();
    // Nothing to show on an empty table, or when the type is not in use.
    if (!m_usaTipo || Tabela().IsEmpty())
        return;
    const QString tipo = Tabela().FieldByName(QStringLiteral("TIPOPROD")).AsString().trimmed();
    // "P" selects Produto, "S" Serviço, anything else clears the choice.
    CbTipoProduto->setCurrentIndex(tipo == QLatin1String("P") ? 0 : tipo == QLatin1String("S") ? 1 : -1);
}

void TFCdGrupo::PGravaCampos(bool inclusao)
{
    TCadastroPadrao::PGravaCampos(inclusao);
    if (m_usaTipo)
        Tabela().FieldByName(QStringLiteral("TIPOPROD"))
            .SetAsString(CbTipoProduto->currentIndex() == 0 ? QStringLiteral("P") : QStringLiteral("S"));
}

void TFCdGrupo::MostraCampos(bool mostra)
{
    TCadastroPadrao::MostraCampos(mostra);
    if (!mostra)
        return;
    // Re-applied after the base shows the fields, so the combo stays hidden where the type is not
    // in use.
    LbTipoProduto->setVisible(m_usaTipo);
    CbTipoProduto->setVisible(m_usaTipo);
}

bool TFCdGrupo::PodeExcluir()
{
    TTable& t = Tabela();
    // Reads the current row's code and description.
    const QString recusa = TConsultasGrupos(Conexao()).RecusaExclusaoGrupo(t.FieldByName(QStringLiteral("CODGRUPO")).AsString(),
                                                                            t.FieldByName(QStringLiteral("DESCRICAO")).AsString());
    if (!recusa.isEmpty())
        MsgInformacao(recusa);
    // An empty refusal allows deletion; otherwise the message has already been shown.
    return recusa.isEmpty();
}
