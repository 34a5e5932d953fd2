#include "registers/products/settings/FConfProd.h"
#include "registers/products/settings/ConsultasConfProd.h"

#include "core/FuncoesTexto.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/DataSet.h"
#include "core/db/DataSetModel.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"
#include "core/ui/AreaRolagem.h"
#include "core/ui/Componentes.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

QPointer<TFConfProd> FConfProd;

namespace {
QButtonGroup* Radios(QGroupBox* caixa, const QString& prefixo, const QStringList& itens)
{
    auto* grupo = new QButtonGroup(caixa);
    auto* l = new QHBoxLayout(caixa);
    for (int i = 0; i < itens.size(); ++i) {
        auto* r = new QRadioButton(itens.at(i), caixa);
        r->setObjectName(prefixo + QString::number(i));
        grupo->addButton(r, i);
        l->addWidget(r);
    }
    return grupo;
}

QString SimNao(const QCheckBox* c) { return c->isChecked() ? QStringLiteral("S") : QStringLiteral("N"); }
}

TFConfProd::TFConfProd(QWidget* pai) : TFrmBasico(pai)
{
    setObjectName(QStringLiteral("FConfProd"));
    setWindowTitle(QStringLiteral("Configurações de Produto"));
    m_conexao = TFrmBasico::ConexaoPrincipal();
    if (!m_conexao)
        m_conexao = FLocalizaConexao(QStringLiteral("ZeZidivud"));

    auto* l = new QVBoxLayout(this);
    auto* caixa = new QGroupBox(QStringLiteral("Cadastro de Produtos"), this);
    auto* g = new QGridLayout(caixa);
    int linha = 0;
    const auto marca = [&](const char* nome, const QString& texto) {
        auto* c = new QCheckBox(texto, caixa);
        c->setObjectName(QString::fromLatin1(nome));
        g->addWidget(c, linha++, 0, 1, 2);
        return c;
    };
    CkRepetirRef = marca("CkRepetirRef", QStringLiteral("Repetir Referência"));
    CkRepetirRefFabric = marca("CkRepetirRefFabric", QStringLiteral("Repetir Referência do Fabricante"));
    CkCalcTxLucro = marca("CkCalcTxLucro", QStringLiteral("Calcular Margem de Lucro"));
    CkCalcPrecoVenda = marca("CkCalcPrecoVenda", QStringLiteral("Calc. Preço de Venda no Cadastro Produtos"));
    RgCalcPVMedioCusto = new QGroupBox(QStringLiteral("Ao Calcular Preço de Venda Usar"), caixa);
    RgCalcPVMedioCusto->setObjectName(QStringLiteral("RgCalcPVMedioCusto"));
    CalcPVMedioCusto = Radios(RgCalcPVMedioCusto, QStringLiteral("RbCalcPV"),
                              {QStringLiteral("Preço de Custo"), QStringLiteral("Preço Médio"),
                               QStringLiteral("Preço de Sugestão")});
    g->addWidget(RgCalcPVMedioCusto, linha++, 0, 1, 2);
    CkUsarICMLucroProduto = marca("CkUsarICMLucroProduto", QStringLiteral("Usar ICMS sobre lucro (pauta)"));
    CkMensProd = marca("CkMensProd", QStringLiteral("Não Mostrar Código do Produto nas\nMensagens Tributárias em "
                                                    "Dados Adicionais"));
    CkAceitaCustoZero = marca("CkAceitaCustoZero", QStringLiteral("Aceita Produto com Custo Zero"));
    const auto decimais = [&](const char* nome, const QString& texto) {
        g->addWidget(new QLabel(texto, caixa), linha, 0);
        auto* e = new QLineEdit(caixa);
        e->setObjectName(QString::fromLatin1(nome));
        e->setMaxLength(1);
        e->setValidator(new QIntValidator(0, 9, e));
        e->setFixedWidth(30);
        g->addWidget(e, linha++, 1);
        LimitaDecimais(e);
        return e;
    };
    EdDecimaisPrecosProduto = decimais("EdDecimaisPrecosProduto", QStringLiteral("Decimais nos preços................................"));
    EdDecimaisPrecoCusto = decimais("EdDecimaisPrecoCusto", QStringLiteral("Decimais nos preços de Custo................."));
    CkMoedaDolar = marca("CkMoedaDolar", QStringLiteral("Utiliza Preços em Dólar"));
    g->addWidget(new QLabel(QStringLiteral("Rótulo Moeda Secundária"), caixa), linha, 0);
    EdNomeSegundaMoeda = new QLineEdit(caixa);
    EdNomeSegundaMoeda->setObjectName(QStringLiteral("EdNomeSegundaMoeda"));
    EdNomeSegundaMoeda->setMaxLength(10);
    g->addWidget(EdNomeSegundaMoeda, linha++, 1);
    for (int i = 0; i < 4; ++i) {
        auto* rg = new QGroupBox(QStringLiteral("Preço de Venda %1").arg(i + 1), caixa);
        rg->setObjectName(QStringLiteral("RgPrecoProduto%1").arg(i + 1));
        PrecoProduto[i] = Radios(rg, QStringLiteral("RbPrecoProduto%1_").arg(i + 1),
                                 {QStringLiteral("Obrigatório"), QStringLiteral("Aceitar e avisar se for 0 (zero)"),
                                  QStringLiteral("Aceitar sem avisar")});
        g->addWidget(rg, linha++, 0, 1, 2);
    }
    CkCustoAcumulativo = marca("CkCustoAcumulativo", QStringLiteral("Custo calculado Acumulado"));
    CkTributacaoIcmsEmpresa = marca("CkTributacaoIcmsEmpresa", QStringLiteral("Tributação de ICMS por empresa"));
    CkAcrescentaIpi = marca("CkAcrescentaIpi", QStringLiteral("Acrescenta Ipi"));
    RgPrecoPorFilial = new QGroupBox(QStringLiteral("Preço diferenciado por Empresa"), caixa);
    RgPrecoPorFilial->setObjectName(QStringLiteral("RgPrecoPorFilial"));
    PrecoPorFilial = Radios(RgPrecoPorFilial, QStringLiteral("RbPrecoPorFilial"), {QStringLiteral("Sim"), QStringLiteral("Não")});
    RgPrecoPorFilial->setEnabled(false);
    g->addWidget(RgPrecoPorFilial, linha++, 0, 1, 2);
    l->addWidget(caixa);

    auto* iss = new QGroupBox(this);
    auto* gi = new QGridLayout(iss);
    gi->addWidget(new QLabel(QStringLiteral("Alíquota de ISS"), iss), 0, 0);
    AliquotaISS = new TEditNumerico(iss, 2);
    AliquotaISS->setObjectName(QStringLiteral("AliquotaISS"));
    gi->addWidget(AliquotaISS, 0, 1);
    gi->addWidget(new QLabel(QStringLiteral("Grupo"), iss), 1, 0);
    Grupo = new TCodigoDescricao(iss);
    Grupo->Codigo()->setObjectName(QStringLiteral("CodGrupo"));
    Grupo->Codigo()->setMaxLength(3);
    Grupo->Lista()->setObjectName(QStringLiteral("MostraGrupo"));
    gi->addWidget(Grupo, 1, 1);
    gi->addWidget(new QLabel(QStringLiteral("SubGrupo"), iss), 2, 0);
    SubGrupo = new TCodigoDescricao(iss);
    SubGrupo->Codigo()->setObjectName(QStringLiteral("CodSubGrupo"));
    SubGrupo->Codigo()->setMaxLength(3);
    SubGrupo->Lista()->setObjectName(QStringLiteral("MostraSubGrupo"));
    SubGrupo->setEnabled(false);
    gi->addWidget(SubGrupo, 2, 1);
    BtAlteraAliquota = new QPushButton(QStringLiteral("Altera Alíquota"), iss);
    BtAlteraAliquota->setObjectName(QStringLiteral("BtAlteraAliquota"));
    gi->addWidget(BtAlteraAliquota, 3, 1);
    l->addWidget(iss);

    auto* botoes = new QHBoxLayout;
    BtOk = new QPushButton(QStringLiteral("&Ok"), this);
    BtOk->setObjectName(QStringLiteral("BtOk"));
    BtSair = new QPushButton(QStringLiteral("&Sair"), this);
    BtSair->setObjectName(QStringLiteral("BtSair"));
    for (QPushButton* b : {BtOk, BtSair}) {
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    l->addLayout(botoes);
    // Taller than a 768-line screen: the settings scroll, Ok and Sair stay below.
    FPoeCorpoEmRolagem(this, 1);

    connect(CkCalcTxLucro, &QCheckBox::toggled, this, [this] { MarcaExclusivos(CkCalcTxLucro, CkCalcPrecoVenda); });
    connect(CkCalcPrecoVenda, &QCheckBox::toggled, this, [this] {
        MarcaExclusivos(CkCalcPrecoVenda, CkCalcTxLucro);
        RgCalcPVMedioCusto->setEnabled(CkCalcPrecoVenda->isChecked());
    });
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

void TFConfProd::MarcaExclusivos(QCheckBox* marcado, QCheckBox* outro)
{
    if (marcado->isChecked())
        outro->setChecked(false);
    outro->setEnabled(!marcado->isChecked());
}

void TFConfProd::LimitaDecimais(QLineEdit* edit)
{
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
    TQueryBdeDbExpress f(m_conexao);
    consultas.AbreParaFat(f);
    const auto s = [&f](const char* c) { return f.FieldByName(QString::fromLatin1(c)).AsString().trimmed(); };
    CkRepetirRef->setChecked(s("RepetirRef") == QLatin1String("S"));
    CkRepetirRefFabric->setChecked(s("RepetirRefFabric") == QLatin1String("S"));
    CkCalcTxLucro->setChecked(s("CalcTxLucro") == QLatin1String("S"));
    CkCalcPrecoVenda->setChecked(s("CalcPrecoVenda") == QLatin1String("S"));
    RgCalcPVMedioCusto->setEnabled(CkCalcPrecoVenda->isChecked());
    CkUsarICMLucroProduto->setChecked(s("UsarICMLucroProduto") == QLatin1String("S"));
    CkMensProd->setChecked(s("MensProd") == QLatin1String("N"));
    CkAceitaCustoZero->setChecked(s("AceitaCustoZero") == QLatin1String("S"));
    EdDecimaisPrecosProduto->setText(s("DecimaisPrecosProduto"));
    PrecoPorFilial->button(s("PrecoPorFilial") == QLatin1String("S") ? 0 : 1)->setChecked(true);
    EdNomeSegundaMoeda->setText(s("NomeSegundaMoeda"));
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        const int v = f.FieldByName(QStringLiteral("PrecoProduto%1").arg(i + 1)).AsString().trimmed().toInt(&ok);
        PrecoProduto[i]->button(ok && v >= 0 && v <= 2 ? v : 2)->setChecked(true);
    }
    CkCustoAcumulativo->setChecked(s("CustoAcumulativo") == QLatin1String("S"));

    TQueryBdeDbExpress c(m_conexao);
    consultas.AbreParaCad(c);
    const auto p = [&c](const char* n) { return c.FieldByName(QString::fromLatin1(n)).AsString().trimmed(); };
    CkMoedaDolar->setChecked(p("CodMoedaDolar") == QLatin1String("02"));
    EdDecimaisPrecoCusto->setText(p("DecimaisPrecoCusto"));
    CkTributacaoIcmsEmpresa->setChecked(p("TributacaoIcmsEmpresa") == QLatin1String("S"));
    const QString base = p("CalcPVMedioCusto");
    CalcPVMedioCusto->button(base == QLatin1String("N") ? 0 : base == QLatin1String("S") ? 1 : 2)->setChecked(true);
    CkAcrescentaIpi->setChecked(p("dadosestatisticosipinfent") == QLatin1String("S"));

    m_aliquotaInicial = AliquotaISS->Valor();
    TQueryBdeDbExpress grupos(m_conexao);
    consultas.AbreGrupos(grupos);
    Grupo->Carrega(*grupos.DataSet(), QStringLiteral("CODGRUPO"), QStringLiteral("DESCRICAO"));
}

bool TFConfProd::Grava()
{
    QVariantMap paraFat{
        {QStringLiteral("PRepetirRef"), SimNao(CkRepetirRef)},
        {QStringLiteral("PRepetirRefFabric"), SimNao(CkRepetirRefFabric)},
        {QStringLiteral("PCalcTxLucro"), SimNao(CkCalcTxLucro)},
        {QStringLiteral("PCalcPrecoVenda"), SimNao(CkCalcPrecoVenda)},
        {QStringLiteral("PUsarICMLucroProduto"), SimNao(CkUsarICMLucroProduto)},
        {QStringLiteral("PMensProd"), CkMensProd->isChecked() ? QStringLiteral("N") : QStringLiteral("S")},
        {QStringLiteral("PAceitaCustoZero"), SimNao(CkAceitaCustoZero)},
        {QStringLiteral("PDecimaisPrecosProduto"), EdDecimaisPrecosProduto->text().toInt()},
        {QStringLiteral("PPrecoPorFilial"), PrecoPorFilial->checkedId() == 0 ? QStringLiteral("S") : QStringLiteral("N")},
        {QStringLiteral("PNomeSegundaMoeda"), EdNomeSegundaMoeda->text()},
        {QStringLiteral("PCustoAcumulativo"), SimNao(CkCustoAcumulativo)}};
    for (int i = 0; i < 4; ++i)
        paraFat.insert(QStringLiteral("PPrecoProduto%1").arg(i + 1), QString::number(qMax(0, PrecoProduto[i]->checkedId())));
    const int base = CalcPVMedioCusto->checkedId();
    const QVariantMap paraCad{
        {QStringLiteral("PCodMoedaDolar"), CkMoedaDolar->isChecked() ? QStringLiteral("02") : QStringLiteral("01")},
        {QStringLiteral("PDecimaisPrecoCusto"), EdDecimaisPrecoCusto->text().toInt()},
        {QStringLiteral("PTributacaoIcmsEmpresa"), SimNao(CkTributacaoIcmsEmpresa)},
        {QStringLiteral("PCalcPVMedioCusto"),
         base == 0 ? QStringLiteral("N") : base == 1 ? QStringLiteral("S") : QStringLiteral("U")},
        {QStringLiteral("Pdadosestatisticosipinfent"), SimNao(CkAcrescentaIpi)}};
    try {
        FGravaConfProd(m_conexao, paraFat, paraCad);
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
    TConsultasConfProd(m_conexao).AbreSubGrupos(q, Grupo->Codigo()->text());
    SubGrupo->Carrega(*q.DataSet(), QStringLiteral("CODSUBGRUPO"), QStringLiteral("DESCRICAO"));
    SubGrupo->Codigo()->clear();
    SubGrupo->setEnabled(!q.IsEmpty());
}

bool TFConfProd::GrupoSai()
{
    QString codigo = Grupo->Codigo()->text().trimmed();
    if (codigo.isEmpty()) {
        SubGrupo->Codigo()->clear();
        SubGrupo->setEnabled(false);
        return true;
    }
    codigo = ZeroEsquerda(codigo, 3);
    Grupo->SetCodigo(codigo);
    if (Grupo->Descricao().isEmpty()) {
        MsgInformacao(QStringLiteral("Grupo não cadastrado!"));
        Grupo->Codigo()->clear();
        Grupo->Codigo()->setFocus();
        return false;
    }
    CarregaSubGrupos();
    if (SubGrupo->isEnabled()) {
        SubGrupo->Codigo()->setFocus();
        return false; // focus already placed
    }
    return true;
}

bool TFConfProd::SubGrupoSai()
{
    QString codigo = SubGrupo->Codigo()->text().trimmed();
    if (codigo.isEmpty())
        return true;
    codigo = ZeroEsquerda(codigo, 3);
    SubGrupo->SetCodigo(codigo);
    if (SubGrupo->Descricao().isEmpty()) {
        MsgInformacao(QStringLiteral("Subgrupo não cadastrado!"));
        SubGrupo->Codigo()->clear();
        SubGrupo->Codigo()->setFocus();
        return false;
    }
    return true;
}

void TFConfProd::AlteraAliquota()
{
    if (!MsgPergunta(QStringLiteral("Alterar a alíquota de ISS de todos os serviços?"))) {
        AliquotaISS->SetValor(m_aliquotaInicial);
        return;
    }
    try {
        FAlteraAliquotaIss(m_conexao, AliquotaISS->Valor(), Grupo->Codigo()->text().trimmed(),
                           SubGrupo->Codigo()->text().trimmed());
    } catch (const std::exception& e) {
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
        if (foco == Grupo->Codigo() && !GrupoSai())
            return true;
        if (foco == SubGrupo->Codigo() && !SubGrupoSai())
            return true;
    }
    return TFrmBasico::TrataTecla(e);
}
