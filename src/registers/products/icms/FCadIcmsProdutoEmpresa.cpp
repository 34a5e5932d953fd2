#include "registers/products/icms/FCadIcmsProdutoEmpresa.h"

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
// The branches' lines (a size of 0: a number).
const struct {
    const char* campo;
    int tamanho;
} kCamposIcmsFiliais[] = {{"CodEmpresa", 2},  {"NomeEmpresa", 30},   {"AliqIcms", 0},  {"BaseIcms", 0},
                          {"AliqIcmsEcf", 0}, {"Substituicao", 3},   {"CodClasFis", 3}, {"NBM", 20}};

} // namespace icmsemp

TFCadIcmsProdutoEmpresa::TFCadIcmsProdutoEmpresa(QWidget* pai) : TFrmBasico(pai)
{
    using namespace icmsemp;
    setObjectName(QStringLiteral("FCadIcmsProdutoEmpresa"));
    setWindowTitle(QStringLiteral("ICMS por Empresa"));
    m_conexao = TFrmBasico::ConexaoPrincipal();
    if (!m_conexao)
        m_conexao = FLocalizaConexao(QStringLiteral("ZeZidivud"));

    auto* l = new QVBoxLayout(this);
    auto* entrada = new QWidget(this);
    TDeclaraPagina p(entrada);
    p.grade->setContentsMargins(0, 0, 0, 0);
    p.rotuloAcima = true;
    Empresa = new TCodigoDescricao(entrada);
    Empresa->Codigo()->setObjectName(QStringLiteral("CodEmpresa"));
    Empresa->Codigo()->setMaxLength(2);
    Empresa->Lista()->setObjectName(QStringLiteral("MostraEmpresa"));
    QLabel* rotulo = nullptr;
    AtribuiDeclarados(p.Declara(kIcmsEmpresa), rotulo, AliqIcms, BaseIcms, AliqIcmsEcf, CkSubstrb, rotulo);
    p.Em(Empresa, {1, 0, 1, 3});
    Classificacao = new TCodigoDescricao(entrada);
    Classificacao->Codigo()->setObjectName(QStringLiteral("CodClasFis"));
    Classificacao->Codigo()->setMaxLength(3);
    TCadastroPadrao::ForcaMaiusculas(Classificacao->Codigo());
    Classificacao->Lista()->setObjectName(QStringLiteral("MostraClassific"));
    p.Em(Classificacao, {6, 0, 1, 3});
    l->addWidget(entrada);

    KbmIcmsFiliais = new TMemTable(this);
    KbmIcmsFiliais->setObjectName(QStringLiteral("KbmIcmsFiliais"));
    for (const auto& c : kCamposIcmsFiliais)
        KbmIcmsFiliais->AddField(QString::fromLatin1(c.campo), c.tamanho ? TFieldType::String : TFieldType::Float,
                                 c.tamanho);
    KbmIcmsFiliais->Open();
    DBGridIcmsFiliais = new TGradeDados(this);
    DBGridIcmsFiliais->setObjectName(QStringLiteral("DBGridIcmsFiliais"));
    DBGridIcmsFiliais->DefineDataSet(KbmIcmsFiliais);
    DBGridIcmsFiliais->Modelo()->SetColunas({{QStringLiteral("CodEmpresa"), QStringLiteral("Cód")},
                                             {QStringLiteral("NomeEmpresa"), QStringLiteral("Empresa")},
                                             {QStringLiteral("NBM"), QStringLiteral("NBM")},
                                             {QStringLiteral("AliqIcms"), QStringLiteral("Aliq. ICMS"), 2},
                                             {QStringLiteral("BaseIcms"), QStringLiteral("Base ICMS"), 2},
                                             {QStringLiteral("AliqIcmsEcf"), QStringLiteral("ICMS ECF"), 2},
                                             {QStringLiteral("Substituicao"), QStringLiteral("ST")}});
    DBGridIcmsFiliais->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridIcmsFiliais->setSelectionBehavior(QAbstractItemView::SelectRows);
    l->addWidget(DBGridIcmsFiliais, 1);

    auto* botoes = new QWidget(this);
    TDeclaraPagina b(botoes);
    b.grade->setContentsMargins(0, 0, 0, 0);
    AtribuiDeclarados(b.Declara(kBotoesIcmsEmpresa), BtInclusao, BtExclusao, BtOk, BtCancelar, BtSair);
    l->addWidget(botoes);
    resize(620, 420);

    const TConsultasIcmsProdutoEmpresa consultas(m_conexao);
    TQueryBdeDbExpress filiais(m_conexao);
    consultas.AbreFiliais(filiais);
    Empresa->Carrega(*filiais.DataSet(), QStringLiteral("CODEMPRESA"), QStringLiteral("NOMEEMPRESA"));
    TQueryBdeDbExpress classes(m_conexao);
    consultas.AbreClassificacoes(classes);
    Classificacao->Carrega(*classes.DataSet(), QStringLiteral("CODCLASFIS"), QStringLiteral("CODNBM"));

    connect(BtInclusao, &QPushButton::clicked, this, [this] { Inclui(); });
    connect(BtExclusao, &QPushButton::clicked, this, [this] { Exclui(); });
    connect(BtOk, &QPushButton::clicked, this, [this] {
        RefazLista();
        accept();
    });
    connect(BtCancelar, &QPushButton::clicked, this, [this] { LimpaEntrada(); });
    connect(BtSair, &QPushButton::clicked, this, &QDialog::reject);
    AtualizaExclusao();
}

TFCadIcmsProdutoEmpresa::~TFCadIcmsProdutoEmpresa() = default;

TColTributIcmsEmpresa& TFCadIcmsProdutoEmpresa::FEditaIcmsEmpresa(TColTributIcmsEmpresa& lista, const QString& codProd)
{
    KbmIcmsFiliais->EmptyTable();
    for (int n = 0; n < lista.Count(); ++n) {
        const TIcmsPorEmpresa& i = lista.Items(n);
        KbmIcmsFiliais->Append();
        KbmIcmsFiliais->FieldByName(QStringLiteral("CodEmpresa")).SetAsString(i.CodEmpresa);
        KbmIcmsFiliais->FieldByName(QStringLiteral("NomeEmpresa")).SetAsString(i.NomeEmpresa);
        KbmIcmsFiliais->FieldByName(QStringLiteral("AliqIcms")).SetAsFloat(i.AliqIcms);
        KbmIcmsFiliais->FieldByName(QStringLiteral("BaseIcms")).SetAsFloat(i.BaseIcms);
        KbmIcmsFiliais->FieldByName(QStringLiteral("AliqIcmsEcf")).SetAsFloat(i.AliqIcmsEcf);
        KbmIcmsFiliais->FieldByName(QStringLiteral("Substituicao"))
            .SetAsString(i.Substrib == QLatin1String("S") ? QStringLiteral("Sim") : QStringLiteral("Não"));
        KbmIcmsFiliais->FieldByName(QStringLiteral("CodClasFis")).SetAsString(i.CodClasFis);
        KbmIcmsFiliais->FieldByName(QStringLiteral("NBM")).SetAsString(i.CodNbm);
        KbmIcmsFiliais->Post();
    }
    KbmIcmsFiliais->First();
    AtualizaExclusao();
    m_lista = &lista;
    m_codProd = codProd;
    // Ok rebuilds the list (RefazLista) before the dialog closes and frees itself.
    ExecutaModal();
    return lista;
}

void TFCadIcmsProdutoEmpresa::RefazLista()
{
    if (!m_lista)
        return;
    TColTributIcmsEmpresa& lista = *m_lista;
    lista.PLimpa();
    for (KbmIcmsFiliais->First(); !KbmIcmsFiliais->Eof(); KbmIcmsFiliais->Next()) {
        TIcmsPorEmpresa& i = lista.Adiciona();
        i.SetCodEmpresa(KbmIcmsFiliais->FieldByName(QStringLiteral("CodEmpresa")).AsString());
        i.SetCodProd(m_codProd);
        i.SetNomeEmpresa(KbmIcmsFiliais->FieldByName(QStringLiteral("NomeEmpresa")).AsString());
        i.SetAliqIcms(KbmIcmsFiliais->FieldByName(QStringLiteral("AliqIcms")).AsFloat());
        i.SetBaseIcms(KbmIcmsFiliais->FieldByName(QStringLiteral("BaseIcms")).AsFloat());
        i.SetAliqIcmsEcf(KbmIcmsFiliais->FieldByName(QStringLiteral("AliqIcmsEcf")).AsFloat());
        i.SetSubstrib(KbmIcmsFiliais->FieldByName(QStringLiteral("Substituicao")).AsString().left(1));
        i.SetCodClasFis(KbmIcmsFiliais->FieldByName(QStringLiteral("CodClasFis")).AsString());
        i.SetCodNbm(KbmIcmsFiliais->FieldByName(QStringLiteral("NBM")).AsString());
    }
}

bool TFCadIcmsProdutoEmpresa::ValidaEmpresa()
{
    QString codigo = Empresa->Codigo()->text().trimmed();
    if (codigo.isEmpty())
        return true;
    codigo = ZeroEsquerda(codigo, 2);
    Empresa->SetCodigo(codigo);
    if (!TConsultasIcmsProdutoEmpresa(m_conexao).ExisteFilial(codigo)) {
        MsgAviso(QStringLiteral("Filial") + QStringLiteral(" não cadastrada."));
        Empresa->Codigo()->setFocus();
        return false;
    }
    return true;
}

bool TFCadIcmsProdutoEmpresa::ValidaClassificacao()
{
    QString codigo = Classificacao->Codigo()->text().trimmed().toUpper();
    if (codigo.isEmpty())
        return true;
    codigo = ZeroEsquerda(codigo, 3);
    Classificacao->SetCodigo(codigo);
    if (!TConsultasIcmsProdutoEmpresa(m_conexao).ExisteClassificacao(codigo)) {
        MsgAviso(QStringLiteral("Classificação fiscal") + QStringLiteral(" não cadastrada."));
        Classificacao->Codigo()->setFocus();
        return false;
    }
    return true;
}

bool TFCadIcmsProdutoEmpresa::ValidaTaxa(TEditNumerico* edit, const QString& nome)
{
    const double v = edit->Valor();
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
    if (codigo.isEmpty()) {
        MsgAviso(QStringLiteral("Filial não pode ficar em branco."));
        Empresa->Codigo()->setFocus();
        return false;
    }
    const QString empresa = ZeroEsquerda(codigo, 2);
    for (KbmIcmsFiliais->First(); !KbmIcmsFiliais->Eof(); KbmIcmsFiliais->Next())
        if (KbmIcmsFiliais->FieldByName(QStringLiteral("CodEmpresa")).AsString() == empresa) {
            MsgAviso(QStringLiteral("Já foi inserida a tributação para esta empresa."));
            return false;
        }
    if (!ValidaEmpresa() || !ValidaClassificacao() || !ValidaTaxa(AliqIcms, QStringLiteral("Alíquota de ICMS"))
        || !ValidaTaxa(BaseIcms, QStringLiteral("Base de ICMS"))
        || !ValidaTaxa(AliqIcmsEcf, QStringLiteral("Alíquota de ICMS do ECF")))
        return false;
    KbmIcmsFiliais->Append();
    KbmIcmsFiliais->FieldByName(QStringLiteral("CodEmpresa")).SetAsString(empresa);
    KbmIcmsFiliais->FieldByName(QStringLiteral("NomeEmpresa")).SetAsString(Empresa->Descricao());
    KbmIcmsFiliais->FieldByName(QStringLiteral("AliqIcms")).SetAsFloat(AliqIcms->Valor());
    KbmIcmsFiliais->FieldByName(QStringLiteral("BaseIcms")).SetAsFloat(BaseIcms->Valor());
    KbmIcmsFiliais->FieldByName(QStringLiteral("AliqIcmsEcf")).SetAsFloat(AliqIcmsEcf->Valor());
    KbmIcmsFiliais->FieldByName(QStringLiteral("CodClasFis")).SetAsString(Classificacao->Codigo()->text().trimmed());
    KbmIcmsFiliais->FieldByName(QStringLiteral("NBM")).SetAsString(Classificacao->Descricao());
    KbmIcmsFiliais->FieldByName(QStringLiteral("Substituicao"))
        .SetAsString(CkSubstrb->isChecked() ? QStringLiteral("Sim") : QStringLiteral("Não"));
    KbmIcmsFiliais->Post();
    LimpaEntrada();
    AtualizaExclusao();
    return true;
}

void TFCadIcmsProdutoEmpresa::Exclui()
{
    if (KbmIcmsFiliais->IsEmpty())
        return;
    if (!MsgPergunta(QStringLiteral("Confirma a exclusão do ítem selecionado?")))
        return;
    if (DBGridIcmsFiliais->currentIndex().isValid())
        KbmIcmsFiliais->SetRecNo(DBGridIcmsFiliais->currentIndex().row());
    KbmIcmsFiliais->Delete();
    AtualizaExclusao();
}

void TFCadIcmsProdutoEmpresa::LimpaEntrada()
{
    Empresa->SetCodigo(QString());
    Classificacao->SetCodigo(QString());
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
    if (k == Qt::Key_Delete && foco == DBGridIcmsFiliais) {
        Exclui();
        return true;
    }
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        if (foco == Empresa->Codigo() && !ValidaEmpresa())
            return true;
        if (foco == Classificacao->Codigo() && !ValidaClassificacao())
            return true;
        if (foco == AliqIcms && !ValidaTaxa(AliqIcms, QStringLiteral("Alíquota de ICMS")))
            return true;
        if (foco == BaseIcms && !ValidaTaxa(BaseIcms, QStringLiteral("Base de ICMS")))
            return true;
        if (foco == AliqIcmsEcf && !ValidaTaxa(AliqIcmsEcf, QStringLiteral("Alíquota de ICMS do ECF")))
            return true;
        if (foco == CkSubstrb) {
            BtInclusao->setFocus();
            return true;
        }
    }
    return TFrmBasico::TrataTecla(e);
}
