/*
 * The cost calculator screen. The constructor builds one TEditCusto for each CamposCusto entry,
 * and every edit recomputes the new cost through FNovoCusto. Carrega fills the inputs from
 * FCalculoParaMostrar and turns them on only while the product form is editing. Ok hands the cost
 * to the product form, then saves it with TGravadorCalculoCusto; when that writes nothing, the
 * calculation stays with the form. CamposCusto links each edit member to its TEntradasCusto field,
 * caption, object name, decimals and ceiling, so Entradas, Carrega and Limpa all walk the same
 * table.
 */
#include "registers/products/custo/FCalcCust.h"
#include "registers/products/custo/CalculoCusto.h"

#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/DataSetModel.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/Componentes.h"
#include "core/ui/DeclaraPagina.h"
#include "registers/products/FormProduto.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// A numeric edit of the calculator: digits and the decimal comma only (no
// minus sign), and optionally a ceiling a keystroke may not pass.
class TEditCusto : public TEditNumerico
{
public:
    // A maximo below zero (the default -1) means no ceiling, because the check in keyPressEvent
    // only runs when m_maximo >= 0.
    TEditCusto(QWidget* pai, int decimais, double maximo = -1) : TEditNumerico(pai, decimais), m_maximo(maximo) {}

protected:
    // The minus key is dropped before the base edit sees it, so typing can never make a value
    // negative.
    void keyPressEvent(QKeyEvent* e) override
    {
        if (e->text() == QLatin1String("-"))
            return;
        // The text and cursor are kept before the key is applied, so a key that passes the ceiling
        // can be undone. With maximo 100, typing a 0 after "100" gives 1000, which is above 100,
        // so "100" and its cursor come back.
        const QString antes = text();
        const int cursor = cursorPosition();
        TEditNumerico::keyPressEvent(e);
        if (m_maximo >= 0 && Valor() > m_maximo) {
            setText(antes);
            setCursorPosition(cursor);
        }
    }

private:
    double m_maximo;
};

} // namespace

// The order of this table is the order of the inputs on screen (rows 2 to 12) and in the tab
// chain. Only "% Diferença Icms" has a ceiling (100). It and "IPI %" take 2 decimals; every other
// input takes 3.
const TFCalcCust::TCampoCusto TFCalcCust::CamposCusto[11] = {
    {&TFCalcCust::m_precoNf, &TEntradasCusto::PrecoNf, "Preço", "PrecoNf", 3, -1},
    {&TFCalcCust::m_descontoPerc, &TEntradasCusto::DescontoPerc, "Desconto %", "DescontoPerc", 3, -1},
    {&TFCalcCust::m_descontoVlr, &TEntradasCusto::DescontoVlr, "Desconto Valor", "DescontoVlr", 3, -1},
    {&TFCalcCust::m_aliqIpi, &TEntradasCusto::AliqIPI, "IPI %", "AliqIPI", 2, -1},
    {&TFCalcCust::m_outrasDespesas, &TEntradasCusto::OutrasDespesas, "Outras Despesas", "OutrasDespesas", 3, -1},
    {&TFCalcCust::m_outrasDespesasPerc, &TEntradasCusto::OutrasDespesasPerc, "Outras Desp. %", "OutrasDespesasPerc", 3, -1},
    {&TFCalcCust::m_fretePerc, &TEntradasCusto::FretePerc, "Frete %", "FretePerc", 3, -1},
    {&TFCalcCust::m_freteVlr, &TEntradasCusto::FreteVlr, "Frete Valor", "FreteVlr", 3, -1},
    {&TFCalcCust::m_icmsFretePerc, &TEntradasCusto::IcmsFretePerc, "Icms Frete %", "IcmsFretePerc", 3, -1},
    {&TFCalcCust::m_difIcms, &TEntradasCusto::DifIcms, "% Diferença Icms", "DifIcms", 2, 100},
    {&TFCalcCust::m_financeiro, &TEntradasCusto::Financeiro, "Financeiro %", "Financeiro", 3, -1},
};

namespace calccust {

// The product above the inputs (rows 0 and 1), and below them (from row 13)
// the conditions, the box, the new cost (row 15, made by the screen), the
// date of the last cost and the buttons.
const TItemPagina kProdutoCusto[] = {
    {TDefCampo(QStringLiteral("Produto"), QStringLiteral("CodProd")).SoLeitura(), {0, 0}},
    {TDefCampo(QString(), QStringLiteral("NomeProduto")).SoLeitura(), {1, 1}},
};
const TItemPagina kFimCusto[] = {
    {TDefCampo(QStringLiteral("Condições"), QStringLiteral("Condicoes")).Tamanho(30), {13, 0}},
    {TDefCaixa(QStringLiteral("Alterar preços de venda (Custo * (1 + LucroX / 100))"), QStringLiteral("ChkAltPrecoVenda")),
     {14, 0, 1, 2}},
    {TDefCampo(QStringLiteral("Data Último Custo"), QStringLiteral("DataCustoCalc")).SoLeitura(), {16, 0}},
    {TDefBotao(QStringLiteral("&Ok"), QStringLiteral("BtOk")), {17, 0}},
    {TDefBotao(QStringLiteral("&Limpar"), QStringLiteral("BtLimpar")), {17, 1}},
    {TDefBotao(QStringLiteral("&Sair"), QStringLiteral("BtSair")), {18, 0}},
};

} // namespace calccust

TFCalcCust::TFCalcCust(QWidget* pai) : TFrmBasico(pai)
{
    using namespace calccust;
    setObjectName(QStringLiteral("FCalcCust"));
    setWindowTitle(QStringLiteral("Calculo Preço de Custo"));
    setAttribute(Qt::WA_DeleteOnClose);

    TDeclaraPagina p(this);
    AtribuiDeclarados(p.Declara(kProdutoCusto), {"CodProd", "NomeProduto"}, m_codProd, m_nomeProduto);
    QList<QWidget*> ordem;
    // The inputs start at row 2, below the product's code and name (rows 0 and 1). Eleven inputs
    // fill rows 2 to 12, which is why kFimCusto starts at row 13.
    int linha = 2;
    for (const TCampoCusto& c : CamposCusto) {
        // The assignment goes through the pointer-to-member, so named members such as m_precoNf
        // are set by this loop. Later code uses them directly.
        this->*c.campo = new TEditCusto(this, c.decimais, c.maximo);
        (this->*c.campo)->setObjectName(QString::fromLatin1(c.nome));
        p.Em(this->*c.campo, QString::fromUtf8(c.rotulo), {linha++, 0});
        ordem << this->*c.campo;
        // Any change in any input recomputes the new cost at once.
        connect(this->*c.campo, &QLineEdit::textChanged, this, &TFCalcCust::CalculaNovoCusto);
    }
    // The new cost edit is outside CamposCusto, so Entradas and Limpa never touch it, and it is
    // not wired to the recalculation. A value typed over it is the one Ok takes.
    m_novoCusto = new TEditCusto(this, 3);
    m_novoCusto->setObjectName(QStringLiteral("NovoCusto"));
    p.Em(m_novoCusto, QStringLiteral("Novo Custo"), {15, 0});
    AtribuiDeclarados(p.Declara(kFimCusto), {"Condicoes", "ChkAltPrecoVenda", "DataCustoCalc", "BtOk", "BtLimpar", "BtSair"}, m_condicoes, m_chkAltPrecoVenda, m_dataCustoCalc, m_btOk, m_btLimpar,
                      m_btSair);

    // Tab order: the inputs, the box, the buttons, then the new cost.
    ordem << m_condicoes << m_chkAltPrecoVenda << m_btOk << m_btLimpar << m_btSair << m_novoCusto;
    // Each widget is chained to the one before it, from the first input to the new cost.
    for (int i = 1; i < ordem.size(); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);
    connect(m_btOk, &QPushButton::clicked, this, &TFCalcCust::Ok);
    connect(m_btLimpar, &QPushButton::clicked, this, &TFCalcCust::Limpa);
    connect(m_btSair, &QPushButton::clicked, this, &QWidget::close);

    // The screen is loaded while it is built, so it opens already filled.
    Carrega();
}

void TFCalcCust::Abre()
{
    // The screen has no parent. It is freed by the WA_DeleteOnClose set in the constructor.
    auto* tela = new TFCalcCust;
    tela->ExecutaModal();
}

// Each numeric field is read through the table's two member pointers. The conditions are the only
// text input.
TEntradasCusto TFCalcCust::Entradas() const
{
    TEntradasCusto e;
    for (const TCampoCusto& c : CamposCusto)
        e.*c.valor = (this->*c.campo)->Valor();
    e.Condicoes = m_condicoes->text();
    return e;
}

void TFCalcCust::Carrega()
{
    TFormProduto* form = FCdProd();
    TConexao* conexao = ConexaoPrincipal();
    // Without a connection, m_custoAcumulativo stays false and the non-compounded formula is used.
    if (conexao) {
        m_custoAcumulativo = TConsultasCalcCust(conexao).CustoAcumulativo();
    }

    if (form) {
        m_codProd->setText(form->CodigoProduto());
        m_nomeProduto->setText(form->DescricaoProduto());
    }
    const TCalculoCustoGuardado calculo = FCalculoParaMostrar(conexao, form, LoginContext().CodEmpresa);
    const TEntradasCusto& e = calculo.entradas;
    // A null date, meaning no stored calculation, leaves the date field empty.
    if (!calculo.data.isNull())
        m_dataCustoCalc->setText(calculo.data.toString(QStringLiteral("dd/MM/yyyy")));
    for (const TCampoCusto& c : CamposCusto)
        (this->*c.campo)->SetValor(e.*c.valor);
    m_condicoes->setText(e.Condicoes);
    // The new cost is recomputed explicitly after loading, so the shown value follows the loaded
    // inputs.
    CalculaNovoCusto();

    // Without a product form, or with one that is not editing, everything except Sair is disabled
    // and gets no focus. Ok and Limpar are disabled too.
    const bool editando = form && form->EditandoProduto();
    for (const TCampoCusto& c : CamposCusto)
        (this->*c.campo)->setEnabled(editando);
    for (QWidget* w : std::initializer_list<QWidget*>{m_condicoes, m_novoCusto, m_chkAltPrecoVenda, m_btOk, m_btLimpar})
        w->setEnabled(editando);
    if (editando)
        m_precoNf->setFocus();
    else
        m_btSair->setFocus();
}

void TFCalcCust::CalculaNovoCusto()
{
    // The result is the cost already rounded to the 3 decimals it is kept with.
    m_novoCusto->SetValor(FNovoCusto(Entradas(), m_custoAcumulativo));
}

// Without a product form, Ok only closes. With one, the cost goes to the form before the database
// write, so the form keeps the new cost even if the write throws.
void TFCalcCust::Ok()
{
    TFormProduto* form = FCdProd();
    const double custo = m_novoCusto->Valor();
    const TEntradasCusto e = Entradas();
    if (form) {
        form->DefineCustoProduto(custo);
        TConexao* conexao = ConexaoPrincipal();
        const QString codigo = form->CodigoProduto();
        try {
            TGravadorCalculoCusto gravador(conexao);
            // When Grava returns false (no cost row for the branch), nothing was written. The
            // calculation is then kept on the form, dated with the movement date.
            if (!gravador.Grava(codigo, LoginContext().CodEmpresa, e, custo, LoginContext().DataMovimentoData(),
                                TGravadorCalculoCusto::FPrecoCustoIntegrado(conexao)))
                form->GuardaCalculoCusto(LoginContext().DataMovimentoData(), e);
        } catch (const std::exception& erro) {
            // The error is only shown. The price update below and the close still run.
            MsgErro(QStringLiteral("Ocorreu o seguinte erro:\n") + QString::fromUtf8(erro.what()));
        }
        // All four price levels are repriced from the new cost and each level's margin. A level
        // with a margin of zero or less keeps its current price.
        if (m_chkAltPrecoVenda->isChecked())
            for (int nivel = 1; nivel <= 4; ++nivel)
                form->DefinePrecoProduto(nivel,
                                         FPrecoPorMargem(custo, form->LucroProduto(nivel), form->PrecoProduto(nivel)));
    }
    close();
}

void TFCalcCust::Limpa()
{
    // Only the inputs and conditions are cleared. The date of the last cost stays, and focus goes
    // to the price only while the form is editing.
    for (const TCampoCusto& c : CamposCusto)
        (this->*c.campo)->SetValor(0);
    m_condicoes->clear();
    if (FCdProd() && FCdProd()->EditandoProduto())
        m_precoNf->setFocus();
}
