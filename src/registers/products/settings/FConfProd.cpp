/*
 * The product settings dialog, built from declaration tables. Each switch of kCadastroProdutos is
 * tied to a ParaFat or ParaCad column through m_colunas, so Carrega fills the switches from
 * Parametros and Grava writes m_colunas.Valores through FGravaConfProd. A second box changes the
 * ISS rate of service products, optionally narrowed by a group and sub-group. Enter on those codes
 * validates them, and a valid group loads its sub-groups. The margin and sale-price calculation
 * boxes exclude each other.
 */
#include "registers/products/settings/FConfProd.h"
#include "registers/products/ParteDeclarada.h"
#include "registers/products/ConexaoProdutos.h"
#include "registers/products/settings/ConsultasConfProd.h"

#include "core/FuncoesTexto.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/DataSet.h"
#include "core/db/DataSetModel.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"
#include "core/ui/AreaRolagem.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/Componentes.h"
#include "core/ui/GrupoRadio.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// Set at the end of the constructor; being a QPointer, it reads null once the dialog is destroyed.
QPointer<TFConfProd> FConfProd;

namespace confprod {

// Labels are read as UTF-8 for their accents, while names and columns are read as Latin-1.
TDefCaixa Caixa(const char* texto, const char* nome, const char* coluna)
{
    return TDefCaixa(QString::fromUtf8(texto), QString::fromLatin1(nome), QString::fromLatin1(coluna));
}

// The field takes one digit only, and LimitaDecimais then caps typed values at 5.
TDefCampo Decimais(const char* rotulo, const char* nome, const char* coluna)
{
    return TDefCampo(QString::fromUtf8(rotulo), QString::fromLatin1(nome), QString::fromLatin1(coluna))
        .Tamanho(1)
        .Largura(30)
        .SoDigitos();
}

// What each sale price may hold: "0" required, "1" zero with a warning, "2" zero silently.
TDefRadio PrecoVenda(int n)
{
    // For n = 2 this gives the group RgPrecoProduto2, bound to column PrecoProduto2, with its
    // three options in one row and "2" as Padrao.
    return TDefRadio(QStringLiteral("Preço de Venda %1").arg(n), QStringLiteral("RgPrecoProduto%1").arg(n),
                     {QStringLiteral("Obrigatório"), QStringLiteral("Aceitar e avisar se for 0 (zero)"),
                      QStringLiteral("Aceitar sem avisar")},
                     {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")},
                     QStringLiteral("PrecoProduto%1").arg(n))
        .Colunas(3)
        .Padrao(QStringLiteral("2"));
}

// The box "Cadastro de Produtos": each switch with its PARAFAT or PARACAD column.
const TItemPagina kCadastroProdutos[] = {
    {Caixa("Repetir Referência", "CkRepetirRef", "RepetirRef"), {0, 0, 1, 2}},
    {Caixa("Repetir Referência do Fabricante", "CkRepetirRefFabric", "RepetirRefFabric"), {1, 0, 1, 2}},
    {Caixa("Calcular Margem de Lucro", "CkCalcTxLucro", "CalcTxLucro"), {2, 0, 1, 2}},
    {Caixa("Calc. Preço de Venda no Cadastro Produtos", "CkCalcPrecoVenda", "CalcPrecoVenda"), {3, 0, 1, 2}},
    {TDefRadio(QStringLiteral("Ao Calcular Preço de Venda Usar"), QStringLiteral("RgCalcPVMedioCusto"),
               {QStringLiteral("Preço de Custo"), QStringLiteral("Preço Médio"), QStringLiteral("Preço de Sugestão")},
               {QStringLiteral("N"), QStringLiteral("S"), QStringLiteral("U")}, QStringLiteral("CalcPVMedioCusto"))
         .Colunas(3)
         .Padrao(QStringLiteral("U")),
     {4, 0, 1, 2}},
    {Caixa("Usar ICMS sobre lucro (pauta)", "CkUsarICMLucroProduto", "UsarICMLucroProduto"), {5, 0, 1, 2}},
    // Checked: the column holds "N" (the code is left out of the messages).
    {Caixa("Não Mostrar Código do Produto nas\nMensagens Tributárias em Dados Adicionais", "CkMensProd", "MensProd")
         .Guarda(QStringLiteral("N"), QStringLiteral("S")),
     {6, 0, 1, 2}},
    {Caixa("Aceita Produto com Custo Zero", "CkAceitaCustoZero", "AceitaCustoZero"), {7, 0, 1, 2}},
    {Decimais("Decimais nos preços................................", "EdDecimaisPrecosProduto", "DecimaisPrecosProduto"),
     {8, 0}},
    {Decimais("Decimais nos preços de Custo.................", "EdDecimaisPrecoCusto", "DecimaisPrecoCusto"), {9, 0}},
    {Caixa("Utiliza Preços em Dólar", "CkMoedaDolar", "CodMoedaDolar").Guarda(QStringLiteral("02"), QStringLiteral("01")),
     {10, 0, 1, 2}},
    {TDefCampo(QStringLiteral("Rótulo Moeda Secundária"), QStringLiteral("EdNomeSegundaMoeda"),
               QStringLiteral("NomeSegundaMoeda"))
         .Tamanho(10),
     {11, 0}},
    {PrecoVenda(1), {12, 0, 1, 2}},
    {PrecoVenda(2), {13, 0, 1, 2}},
    {PrecoVenda(3), {14, 0, 1, 2}},
    {PrecoVenda(4), {15, 0, 1, 2}},
    {Caixa("Custo calculado Acumulado", "CkCustoAcumulativo", "CustoAcumulativo"), {16, 0, 1, 2}},
    {Caixa("Tributação de ICMS por empresa", "CkTributacaoIcmsEmpresa", "TributacaoIcmsEmpresa"), {17, 0, 1, 2}},
    {Caixa("Acrescenta Ipi", "CkAcrescentaIpi", "dadosestatisticosipinfent"), {18, 0, 1, 2}},
    {TDefRadio(QStringLiteral("Preço diferenciado por Empresa"), QStringLiteral("RgPrecoPorFilial"),
               {QStringLiteral("Sim"), QStringLiteral("Não")}, {QStringLiteral("S"), QStringLiteral("N")},
               QStringLiteral("PrecoPorFilial"))
         .Colunas(2)
         .Padrao(QStringLiteral("N")),
     {19, 0, 1, 2}},
};

// The ISS rate of the services; the group and sub-group go between the
// rate and its button.
const TItemPagina kAliquotaIss[] = {
    {TDefCampo(QStringLiteral("Alíquota de ISS"), QStringLiteral("AliquotaISS")).Numerico(2), {0, 0}},
};
// Row 3 puts the button below the group and sub-group, which kListasIss places on rows 1 and 2.
const TItemPagina kAlteraAliquota[] = {
    {TDefBotao(QStringLiteral("Altera Alíquota"), QStringLiteral("BtAlteraAliquota")), {3, 1}},
};

const TItemPagina kBotoesConfProd[] = {
    {TDefBotao(QStringLiteral("&Ok"), QStringLiteral("BtOk"))},
    {TDefBotao(QStringLiteral("&Sair"), QStringLiteral("BtSair"))},
};

// The radio buttons keep their own names ("RbCalcPV0", "RbPrecoProduto1_0", ...).
const struct {
    // Object name of the declared radio group.
    const char* grupo;
    // Prefix that replaces the group name at the start of each of its buttons' names.
    const char* botoes;
} kNomesRadios[] = {{"RgCalcPVMedioCusto", "RbCalcPV"},     {"RgPrecoProduto1", "RbPrecoProduto1_"},
                    {"RgPrecoProduto2", "RbPrecoProduto2_"}, {"RgPrecoProduto3", "RbPrecoProduto3_"},
                    {"RgPrecoProduto4", "RbPrecoProduto4_"}, {"RgPrecoPorFilial", "RbPrecoPorFilial"}};

// The look-up pairs of the ISS box: names, label and row.
const struct {
    // Member of the dialog that receives the look-up created for this entry.
    TCodigoDescricao* TFConfProd::*lista;
    const char* nome;
    // Row of the ISS box where the look-up goes.
    int linha;
} kListasIss[] = {{&TFConfProd::Grupo, "Grupo", 1}, {&TFConfProd::SubGrupo, "SubGrupo", 2}};

} // namespace confprod

TFConfProd::TFConfProd(QWidget* pai) : TFrmBasico(pai)
{
    using namespace confprod;
    setObjectName(QStringLiteral("FConfProd"));
    setWindowTitle(QStringLiteral("Configurações de Produto"));
    m_conexao = FConexaoProdutos();

    auto* l = new QVBoxLayout(this);
    auto* caixa = new QGroupBox(QStringLiteral("Cadastro de Produtos"), this);
    TDeclaraPagina cadastro(caixa);
    // Set before Declara, so each declared switch records its column in m_colunas for Carrega and
    // Grava.
    cadastro.colunas = &m_colunas;
    const QList<QWidget*> feitos = cadastro.Declara(kCadastroProdutos);
    ATRIBUI_DECLARADOS(feitos, CkRepetirRef, CkRepetirRefFabric, CkCalcTxLucro, CkCalcPrecoVenda, RgCalcPVMedioCusto,
                       CkUsarICMLucroProduto, CkMensProd, CkAceitaCustoZero, EdDecimaisPrecosProduto,
                       EdDecimaisPrecoCusto, CkMoedaDolar, EdNomeSegundaMoeda, CkCustoAcumulativo,
                       CkTributacaoIcmsEmpresa, CkAcrescentaIpi, RgPrecoPorFilial);
    AtribuiDeclarados(feitos, {"RgPrecoProduto1", "RgPrecoProduto2", "RgPrecoProduto3", "RgPrecoProduto4"},
                      PrecoProduto[0], PrecoProduto[1], PrecoProduto[2], PrecoProduto[3]);
    for (const auto& n : kNomesRadios) {
        const QString grupo = QString::fromLatin1(n.grupo);
        // Each button keeps whatever follows the first grupo.size() characters of its name, behind
        // the new prefix: a button named RgPrecoProduto1 plus a suffix becomes RbPrecoProduto1_
        // plus that suffix.
        for (QRadioButton* r : caixa->findChild<QWidget*>(grupo)->findChildren<QRadioButton*>())
            r->setObjectName(QString::fromLatin1(n.botoes) + r->objectName().mid(grupo.size()));
    }
    // The stored value is shown, but this choice cannot be changed here.
    RgPrecoPorFilial->setEnabled(false);
    for (QLineEdit* e : {EdDecimaisPrecosProduto, EdDecimaisPrecoCusto})
        LimitaDecimais(e);
    l->addWidget(caixa);

    auto* iss = new QGroupBox(this);
    TDeclaraPagina aliquota(iss);
    ATRIBUI_DECLARADOS(aliquota.Declara(kAliquotaIss), AliquotaISS);
    for (const auto& d : kListasIss) {
        const QString nome = QString::fromLatin1(d.nome);
        // Through the member pointer, Grupo gets the fields CodGrupo and MostraGrupo, and SubGrupo
        // gets CodSubGrupo and MostraSubGrupo.
        this->*d.lista = FCriaCodigoDescricao(iss, QStringLiteral("Cod") + nome, QStringLiteral("Mostra") + nome, 3);
        aliquota.Em(this->*d.lista, nome, {d.linha, 0});
    }
    ATRIBUI_DECLARADOS(aliquota.Declara(kAlteraAliquota), BtAlteraAliquota);
    // Disabled until a valid group that has sub-groups is entered.
    SubGrupo->setEnabled(false);
    l->addWidget(iss);

    ATRIBUI_DECLARADOS(TDeclaraPagina::Parte(this).Declara(kBotoesConfProd), BtOk, BtSair);
    // Taller than a 768-line screen: the settings scroll, Ok and Sair stay below.
    FPoeCorpoEmRolagem(this, 1);

    // Connected before Carrega, so loading the stored values also runs these handlers.
    connect(CkCalcTxLucro, &QCheckBox::toggled, this, [this] { MarcaExclusivos(CkCalcTxLucro, CkCalcPrecoVenda); });
    connect(CkCalcPrecoVenda, &QCheckBox::toggled, this, [this] {
        MarcaExclusivos(CkCalcPrecoVenda, CkCalcTxLucro);
        // The price basis matters only when the sale price is calculated.
        RgCalcPVMedioCusto->setEnabled(CkCalcPrecoVenda->isChecked());
    });
    // The dialog closes only when Grava succeeds.
    connect(BtOk, &QPushButton::clicked, this, [this] {
        if (Grava())
            accept();
    });
    connect(BtSair, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtAlteraAliquota, &QPushButton::clicked, this, [this] { AlteraAliquota(); });
    Carrega();
    FConfProd = this;
}

TFConfProd::~TFConfProd() = default;

// Checking one box clears and disables the other. Unchecking it enables the other again without
// checking it.
void TFConfProd::MarcaExclusivos(QCheckBox* marcado, QCheckBox* outro)
{
    if (marcado->isChecked())
        outro->setChecked(false);
    outro->setEnabled(!marcado->isChecked());
}

void TFConfProd::LimitaDecimais(QLineEdit* edit)
{
    // textEdited fires on typing only, so the reset below does not fire it again. With one digit
    // allowed, typing 7 warns and leaves 5.
    connect(edit, &QLineEdit::textEdited, this, [edit](const QString& texto) {
        if (texto.toInt() > 5) {
            MsgAviso(QStringLiteral("Número de casas decimais não pode ser superior a 5."));
            edit->setText(QStringLiteral("5"));
        }
    });
}

void TFConfProd::Carrega()
{
    const TConsultasConfProd consultas(m_conexao);
    const QVariantMap parametros = consultas.Parametros();
    // Columns are looked up in upper case because Parametros keys them that way; a column missing
    // from the map shows as empty text.
    m_colunas.Mostra([&parametros](const QString& coluna) { return parametros.value(coluna.toUpper()).toString(); });
    // Set again after loading, since toggled fires only when the state actually changes.
    RgCalcPVMedioCusto->setEnabled(CkCalcPrecoVenda->isChecked());

    // Kept so the field can be put back when the rate change is declined.
    m_aliquotaInicial = AliquotaISS->Valor();
    TQueryBdeDbExpress grupos(m_conexao);
    consultas.AbreGrupos(grupos);
    // Sub-groups are loaded only after a group is confirmed.
    Grupo->Carrega(*grupos.DataSet(), QStringLiteral("CODGRUPO"), QStringLiteral("DESCRICAO"));
}

bool TFConfProd::Grava()
{
    try {
        // The values are keyed by column as declared, which FGravaConfProd sends to ParaFat or
        // ParaCad.
        FGravaConfProd(m_conexao, m_colunas.Valores());
    } catch (const std::exception& e) {
        // Both updates are undone; the dialog stays open.
        MsgErro(QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

void TFConfProd::CarregaSubGrupos()
{
    TQueryBdeDbExpress q(m_conexao);
    // Filtered by the group code as shown, which CodigoCadastrado has already zero-filled.
    TConsultasConfProd(m_conexao).AbreSubGrupos(q, Grupo->Codigo()->text());
    SubGrupo->Carrega(*q.DataSet(), QStringLiteral("CODSUBGRUPO"), QStringLiteral("DESCRICAO"));
    // A code from the previous group's list would no longer match.
    SubGrupo->Codigo()->clear();
    // A group without sub-groups leaves the field disabled.
    SubGrupo->setEnabled(!q.IsEmpty());
}

// A typed code zero-filled and found in its list; refused with the warning.
bool TFConfProd::CodigoCadastrado(TCodigoDescricao* lista, const QString& aviso)
{
    // An empty description after SetCodigo means the code is not in the list; for example, "7" is
    // looked up as "007".
    lista->SetCodigo(ZeroEsquerda(lista->Codigo()->text().trimmed(), 3));
    if (!lista->Descricao().isEmpty())
        return true;
    MsgInformacao(aviso);
    lista->Codigo()->clear();
    lista->Codigo()->setFocus();
    return false;
}

bool TFConfProd::GrupoSai()
{
    // An empty group is accepted and clears the sub-group, so the change reaches every service.
    if (Grupo->Codigo()->text().trimmed().isEmpty()) {
        SubGrupo->Codigo()->clear();
        SubGrupo->setEnabled(false);
        return true;
    }
    if (!CodigoCadastrado(Grupo, QStringLiteral("Grupo não cadastrado!")))
        return false;
    CarregaSubGrupos();
    // Returning false makes TrataTecla swallow the Enter, so the focus set here stands.
    if (SubGrupo->isEnabled()) {
        SubGrupo->Codigo()->setFocus();
        return false; // focus already placed
    }
    return true;
}

bool TFConfProd::SubGrupoSai()
{
    // An empty sub-group is accepted, and the change then covers the whole group.
    return SubGrupo->Codigo()->text().trimmed().isEmpty()
           || CodigoCadastrado(SubGrupo, QStringLiteral("Subgrupo não cadastrado!"));
}

void TFConfProd::AlteraAliquota()
{
    // Declining puts back the rate kept by Carrega and writes nothing.
    if (!MsgPergunta(QStringLiteral("Alterar a alíquota de ISS de todos os serviços?"))) {
        AliquotaISS->SetValor(m_aliquotaInicial);
        return;
    }
    try {
        // Empty codes widen the change: no group means every service, and a group without a
        // sub-group means that whole group.
        FAlteraAliquotaIss(m_conexao, AliquotaISS->Valor(), Grupo->Codigo()->text().trimmed(),
                           SubGrupo->Codigo()->text().trimmed());
    } catch (const std::exception& e) {
        // The error is shown and the dialog stays open.
        MsgErro(QString::fromUtf8(e.what()));
    }
}

bool TFConfProd::TrataTecla(QKeyEvent* e)
{
    const int k = e->key();
    QWidget* foco = ControleDaTecla();
    if (k == Qt::Key_Escape) {
        reject();
        return true;
    }
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        // Enter leaving the group or sub-group code is validated first; a false result swallows
        // the key, so the focus stays.
        if (foco == Grupo->Codigo() && !GrupoSai())
            return true;
        if (foco == SubGrupo->Codigo() && !SubGrupoSai())
            return true;
    }
    return TFrmBasico::TrataTecla(e);
}
