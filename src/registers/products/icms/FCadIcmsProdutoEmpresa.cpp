/*
 * Dialog that edits a product's per-branch ICMS rows in an in-memory working table rather than on
 * the caller's list. FEditaIcmsEmpresa copies the list into the table and runs the dialog modally;
 * Inclusão validates the typed branch, classification and rates and appends a row, Exclusão
 * deletes the selected row, and Ok writes the table back into the list before accepting, while
 * Sair rejects without touching it. Branch and classification codes are zero-filled and checked
 * against the database on the products connection.
 */
#include "registers/products/icms/FCadIcmsProdutoEmpresa.h"
#include "registers/products/ParteDeclarada.h"
#include "registers/products/ConexaoProdutos.h"

#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/DataSet.h"
#include "core/db/DataSetModel.h"
#include "core/db/MemTable.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/ui/CadastroPadrao.h"
#include "core/ui/Componentes.h"
#include "registers/products/icms/LinhasIcmsEmpresa.h"
#include "registers/products/icms/TributacaoIcmsEmpresa.h"

#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/DeclaraPagina.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace icmsemp {

// The ICMS of one branch: the branch and the fiscal classification are
// look-up pairs the screen puts in rows 1 and 6.
const TItemPagina kIcmsEmpresa[] = {
    {TDefRotulo(QStringLiteral("LbFilial"), QStringLiteral("Filial")), {0, 0}},
    {TDefCampo(QStringLiteral("Aliq. ICMS"), QStringLiteral("AliqIcms")).Numerico(2), {2, 0}},
    {TDefCampo(QStringLiteral("Base ICMS"), QStringLiteral("BaseIcms")).Numerico(2), {2, 1}},
    {TDefCampo(QStringLiteral("Aliq. ICMS ECF"), QStringLiteral("AliqIcmsEcf")).Numerico(2), {2, 2}},
    {TDefCaixa(QStringLiteral("Substituição tributária"), QStringLiteral("CkSubstrb")), {4, 0, 1, 3}},
    {TDefRotulo(QStringLiteral("LbClassificacao"), QStringLiteral("Classificação Fiscal:")), {5, 0}},
};
const TItemPagina kBotoesIcmsEmpresa[] = {
    {TDefBotao(QStringLiteral("&Inclusão"), QStringLiteral("BtInclusao"))},
    {TDefBotao(QStringLiteral("&Exclusão"), QStringLiteral("BtExclusao"))},
    {TDefBotao(QStringLiteral("&Ok"), QStringLiteral("BtOk"))},
    {TDefBotao(QStringLiteral("&Cancelar"), QStringLiteral("BtCancelar"))},
    {TDefBotao(QStringLiteral("&Sair"), QStringLiteral("BtSair"))},
};

// The rates, each between 0 and 100, in the order they are checked.
const struct {
    // A pointer to member, so one table drives both the checks of Inclui and the Enter handling of
    // TrataTecla.
    TEditNumerico* TFCadIcmsProdutoEmpresa::*campo;
    // Shown in the warning of ValidaTaxa, read as UTF-8.
    const char* nome;
} kTaxasIcmsEmpresa[] = {{&TFCadIcmsProdutoEmpresa::AliqIcms, "Alíquota de ICMS"},
                         {&TFCadIcmsProdutoEmpresa::BaseIcms, "Base de ICMS"},
                         {&TFCadIcmsProdutoEmpresa::AliqIcmsEcf, "Alíquota de ICMS do ECF"}};

// The grid of the branches' lines: column, title and decimals (-1: a text).
const std::tuple<const char*, const char*, int> kColunasGradeIcms[] = {
    {"CodEmpresa", "Cód", -1},       {"NomeEmpresa", "Empresa", -1}, {"NBM", "NBM", -1},
    {"AliqIcms", "Aliq. ICMS", 2},   {"BaseIcms", "Base ICMS", 2},   {"AliqIcmsEcf", "ICMS ECF", 2},
    {"Substituicao", "ST", -1}};

} // namespace icmsemp

TFCadIcmsProdutoEmpresa::TFCadIcmsProdutoEmpresa(QWidget* pai) : TFrmBasico(pai)
{
    using namespace icmsemp;
    setObjectName(QStringLiteral("FCadIcmsProdutoEmpresa"));
    setWindowTitle(QStringLiteral("ICMS por Empresa"));
    // Every look-up and existence check of the dialog runs on this connection.
    m_conexao = FConexaoProdutos();

    auto* l = new QVBoxLayout(this);
    TDeclaraPagina p = TDeclaraPagina::Parte(this);
    p.rotuloAcima = true;
    Empresa = FCriaCodigoDescricao(p.pagina, QStringLiteral("CodEmpresa"), QStringLiteral("MostraEmpresa"), 2);
    ATRIBUI_DECLARADOS(p.Declara(kIcmsEmpresa), AliqIcms, BaseIcms, AliqIcmsEcf, CkSubstrb);
    p.Em(Empresa, {1, 0, 1, 3});
    Classificacao = FCriaCodigoDescricao(p.pagina, QStringLiteral("CodClasFis"), QStringLiteral("MostraClassific"), 3);
    // Classification codes are typed in upper case, matching ValidaCodigo, which upper-cases
    // before checking.
    TCadastroPadrao::ForcaMaiusculas(Classificacao->Codigo());
    p.Em(Classificacao, {6, 0, 1, 3});

    KbmIcmsFiliais = new TMemTable(this);
    KbmIcmsFiliais->setObjectName(QStringLiteral("KbmIcmsFiliais"));
    // The table gets its columns and is opened before the grid is bound to it.
    FCriaTabelaIcmsFiliais(*KbmIcmsFiliais);
    DBGridIcmsFiliais = new TGradeDados(this);
    DBGridIcmsFiliais->setObjectName(QStringLiteral("DBGridIcmsFiliais"));
    DBGridIcmsFiliais->DefineDataSet(KbmIcmsFiliais);
    QVector<TDataSetModel::Coluna> colunas;
    // A decimals value of -1 marks a text column; 2 shows the rate with two decimals.
    for (const auto& [campo, titulo, decimais] : kColunasGradeIcms)
        colunas << TDataSetModel::Coluna{QString::fromLatin1(campo), QString::fromUtf8(titulo), decimais};
    DBGridIcmsFiliais->Modelo()->SetColunas(colunas);
    // The grid is read-only: rows change only through Inclusão and Exclusão.
    DBGridIcmsFiliais->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridIcmsFiliais->setSelectionBehavior(QAbstractItemView::SelectRows);
    l->addWidget(DBGridIcmsFiliais, 1);

    ATRIBUI_DECLARADOS(TDeclaraPagina::Parte(this).Declara(kBotoesIcmsEmpresa), BtInclusao, BtExclusao, BtOk, BtCancelar,
                      BtSair);
    resize(620, 420);

    const TConsultasIcmsProdutoEmpresa consultas(m_conexao);
    TQueryBdeDbExpress filiais(m_conexao);
    consultas.AbreFiliais(filiais);
    // The branch list shows CODEMPRESA with NOMEEMPRESA, the classification list CODCLASFIS with
    // its CODNBM as description.
    Empresa->Carrega(*filiais.DataSet(), QStringLiteral("CODEMPRESA"), QStringLiteral("NOMEEMPRESA"));
    TQueryBdeDbExpress classes(m_conexao);
    consultas.AbreClassificacoes(classes);
    Classificacao->Carrega(*classes.DataSet(), QStringLiteral("CODCLASFIS"), QStringLiteral("CODNBM"));

    connect(BtInclusao, &QPushButton::clicked, this, [this] { Inclui(); });
    connect(BtExclusao, &QPushButton::clicked, this, [this] { Exclui(); });
    // The table is written into the caller's list before accept, while m_lista still points to it.
    connect(BtOk, &QPushButton::clicked, this, [this] {
        RefazLista();
        accept();
    });
    // Cancelar only clears the input fields; the table and the list keep their rows.
    connect(BtCancelar, &QPushButton::clicked, this, [this] { LimpaEntrada(); });
    connect(BtSair, &QPushButton::clicked, this, &QDialog::reject);
    // The table is still empty here, so Exclusão starts disabled.
    AtualizaExclusao();
}

TFCadIcmsProdutoEmpresa::~TFCadIcmsProdutoEmpresa() = default;

TColTributIcmsEmpresa& TFCadIcmsProdutoEmpresa::FEditaIcmsEmpresa(TColTributIcmsEmpresa& lista, const QString& codProd)
{
    // Rows left from an earlier call are dropped, so the table mirrors the list exactly.
    KbmIcmsFiliais->EmptyTable();
    for (int n = 0; n < lista.Count(); ++n)
        FAcrescentaIcmsFilial(*KbmIcmsFiliais, lista.Items(n));
    KbmIcmsFiliais->First();
    AtualizaExclusao();
    // Must be set before ExecutaModal, since Ok reads m_lista and m_codProd in RefazLista.
    m_lista = &lista;
    m_codProd = codProd;
    // Ok rebuilds the list (RefazLista) before the dialog closes and frees itself.
    ExecutaModal();
    // After Ok the list holds the table's rows, each under codProd; after Sair it keeps the rows
    // it had.
    return lista;
}

void TFCadIcmsProdutoEmpresa::RefazLista()
{
    // Without a call to FEditaIcmsEmpresa m_lista is null and Ok writes nothing.
    if (m_lista)
        FRefazListaIcms(*KbmIcmsFiliais, *m_lista, m_codProd);
}

bool TFCadIcmsProdutoEmpresa::ValidaEmpresa() { return ValidaCodigo(Empresa, false); }

bool TFCadIcmsProdutoEmpresa::ValidaClassificacao() { return ValidaCodigo(Classificacao, true); }

// The branch (2 digits) or the fiscal classification (3 characters, upper
// case) typed: zero-filled and registered; empty passes.
bool TFCadIcmsProdutoEmpresa::ValidaCodigo(TCodigoDescricao* lista, bool classificacao)
{
    QString codigo = lista->Codigo()->text().trimmed();
    if (classificacao)
        codigo = codigo.toUpper();
    if (codigo.isEmpty())
        return true;
    // "5" becomes "05" for a branch; the filled code is written back into the field before the
    // look-up, so the field shows the code checked.
    codigo = ZeroEsquerda(codigo, classificacao ? 3 : 2);
    lista->SetCodigo(codigo);
    const TConsultasIcmsProdutoEmpresa consultas(m_conexao);
    if (classificacao ? consultas.ExisteClassificacao(codigo) : consultas.ExisteFilial(codigo))
        return true;
    MsgAviso((classificacao ? QStringLiteral("Classificação fiscal") : QStringLiteral("Filial"))
             + QStringLiteral(" não cadastrada."));
    // Focus goes back to the code so the user can correct it; callers stop on false.
    lista->Codigo()->setFocus();
    return false;
}

bool TFCadIcmsProdutoEmpresa::ValidaTaxa(TEditNumerico* edit, const QString& nome)
{
    const double v = edit->Valor();
    // Both bounds are inclusive: 0 and 100 pass, while -0.01 and 100.01 fail, each with its own
    // message.
    if (v < 0 || v > 100) {
        MsgAviso(nome + (v < 0 ? QStringLiteral(" não pode ser menor que zero.") : QStringLiteral(" não pode ser maior que 100.")));
        edit->setFocus();
        return false;
    }
    return true;
}

bool TFCadIcmsProdutoEmpresa::Inclui()
{
    const QString codigo = Empresa->Codigo()->text().trimmed();
    // A blank branch is refused here, although ValidaCodigo lets an empty code pass.
    if (codigo.isEmpty()) {
        MsgAviso(QStringLiteral("Filial não pode ficar em branco."));
        Empresa->Codigo()->setFocus();
        return false;
    }
    const QString empresa = ZeroEsquerda(codigo, 2);
    // The duplicate check uses the zero-filled code, so "5" matches a row "05", and runs before
    // the database checks.
    if (FFilialNaTabela(*KbmIcmsFiliais, empresa)) {
        MsgAviso(QStringLiteral("Já foi inserida a tributação para esta empresa."));
        return false;
    }
    // Order of checks: branch, classification, then the rates in kTaxasIcmsEmpresa order; the
    // first failure stops with focus on its field.
    if (!ValidaEmpresa() || !ValidaClassificacao())
        return false;
    for (const auto& [campo, nome] : icmsemp::kTaxasIcmsEmpresa)
        if (!ValidaTaxa(this->*campo, QString::fromUtf8(nome)))
            return false;
    TIcmsPorEmpresa icms;
    icms.CodEmpresa = empresa;
    icms.NomeEmpresa = Empresa->Descricao();
    icms.AliqIcms = AliqIcms->Valor();
    icms.BaseIcms = BaseIcms->Valor();
    icms.AliqIcmsEcf = AliqIcmsEcf->Valor();
    // ValidaClassificacao has already written the upper-cased, zero-filled code back into the
    // field read here.
    icms.CodClasFis = Classificacao->Codigo()->text().trimmed();
    icms.CodNbm = Classificacao->Descricao();
    // Kept as "S"/"N"; the table shows it as "Sim"/"Não".
    icms.Substrib = CkSubstrb->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
    FAcrescentaIcmsFilial(*KbmIcmsFiliais, icms);
    // Clearing readies the next entry, and the new row re-enables Exclusão.
    LimpaEntrada();
    AtualizaExclusao();
    return true;
}

void TFCadIcmsProdutoEmpresa::Exclui()
{
    // An empty table has nothing to delete, so no question is asked.
    if (KbmIcmsFiliais->IsEmpty())
        return;
    if (!MsgPergunta(QStringLiteral("Confirma a exclusão do ítem selecionado?")))
        return;
    // The table's cursor is moved to the grid's current row before Delete; without a current index
    // the row under the cursor is deleted.
    if (DBGridIcmsFiliais->currentIndex().isValid())
        KbmIcmsFiliais->SetRecNo(DBGridIcmsFiliais->currentIndex().row());
    KbmIcmsFiliais->Delete();
    AtualizaExclusao();
}

void TFCadIcmsProdutoEmpresa::LimpaEntrada()
{
    Empresa->SetCodigo(QString());
    Classificacao->SetCodigo(QString());
    // Rates go back to 0, which passes ValidaTaxa.
    for (TEditNumerico* e : {AliqIcms, BaseIcms, AliqIcmsEcf})
        e->SetValor(0);
    CkSubstrb->setChecked(false);
    Empresa->Codigo()->setFocus();
}

void TFCadIcmsProdutoEmpresa::AtualizaExclusao() { BtExclusao->setEnabled(!KbmIcmsFiliais->IsEmpty()); }

bool TFCadIcmsProdutoEmpresa::TrataTecla(QKeyEvent* e)
{
    const int k = e->key();
    QWidget* foco = ControleDaTecla();
    // Delete in the grid asks and removes the selected row, the same as Exclusão.
    if (k == Qt::Key_Delete && foco == DBGridIcmsFiliais) {
        Exclui();
        return true;
    }
    // Enter validates only the focused field; a failing check consumes the key, so focus stays on
    // that field.
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        if (foco == Empresa->Codigo() && !ValidaEmpresa())
            return true;
        if (foco == Classificacao->Codigo() && !ValidaClassificacao())
            return true;
        for (const auto& [campo, nome] : icmsemp::kTaxasIcmsEmpresa)
            if (foco == this->*campo && !ValidaTaxa(this->*campo, QString::fromUtf8(nome)))
                return true;
        // Enter on the last input field moves to Inclusão instead of the default handling.
        if (foco == CkSubstrb) {
            BtInclusao->setFocus();
            return true;
        }
    }
    // Other keys, and Enter on a field that passed, go to the base handling.
    return TFrmBasico::TrataTecla(e);
}
