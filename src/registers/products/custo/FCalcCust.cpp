#include "registers/products/custo/FCalcCust.h"
#include "registers/products/custo/CalculoCusto.h"

#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/DataSetModel.h"
#include "core/ui/Componentes.h"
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
    TEditCusto(QWidget* pai, int decimais, double maximo = -1) : TEditNumerico(pai, decimais), m_maximo(maximo) {}

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        if (e->text() == QLatin1String("-"))
            return;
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

TFCalcCust::TFCalcCust(QWidget* pai) : TFrmBasico(pai)
{
    setObjectName(QStringLiteral("FCalcCust"));
    setWindowTitle(QStringLiteral("Calculo Preço de Custo"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto* grade = new QGridLayout(this);
    int linha = 0;
    auto rotulo = [&](const QString& texto, QWidget* w, const char* nome) {
        w->setObjectName(QString::fromLatin1(nome));
        grade->addWidget(new QLabel(texto, this), linha, 0);
        grade->addWidget(w, linha, 1);
        ++linha;
    };
    m_codProd = new QLineEdit(this);
    m_nomeProduto = new QLineEdit(this);
    for (QLineEdit* e : {m_codProd, m_nomeProduto}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    rotulo(QStringLiteral("Produto"), m_codProd, "CodProd");
    rotulo(QString(), m_nomeProduto, "NomeProduto");

    m_precoNf = new TEditCusto(this, 3);
    m_descontoPerc = new TEditCusto(this, 3);
    m_descontoVlr = new TEditCusto(this, 3);
    m_aliqIpi = new TEditCusto(this, 2);
    m_outrasDespesas = new TEditCusto(this, 3);
    m_outrasDespesasPerc = new TEditCusto(this, 3);
    m_fretePerc = new TEditCusto(this, 3);
    m_freteVlr = new TEditCusto(this, 3);
    m_icmsFretePerc = new TEditCusto(this, 3);
    m_difIcms = new TEditCusto(this, 2, 100);
    m_financeiro = new TEditCusto(this, 3);
    rotulo(QStringLiteral("Preço"), m_precoNf, "PrecoNf");
    rotulo(QStringLiteral("Desconto %"), m_descontoPerc, "DescontoPerc");
    rotulo(QStringLiteral("Desconto Valor"), m_descontoVlr, "DescontoVlr");
    rotulo(QStringLiteral("IPI %"), m_aliqIpi, "AliqIPI");
    rotulo(QStringLiteral("Outras Despesas"), m_outrasDespesas, "OutrasDespesas");
    rotulo(QStringLiteral("Outras Desp. %"), m_outrasDespesasPerc, "OutrasDespesasPerc");
    rotulo(QStringLiteral("Frete %"), m_fretePerc, "FretePerc");
    rotulo(QStringLiteral("Frete Valor"), m_freteVlr, "FreteVlr");
    rotulo(QStringLiteral("Icms Frete %"), m_icmsFretePerc, "IcmsFretePerc");
    rotulo(QStringLiteral("% Diferença Icms"), m_difIcms, "DifIcms");
    rotulo(QStringLiteral("Financeiro %"), m_financeiro, "Financeiro");
    m_condicoes = new QLineEdit(this);
    m_condicoes->setMaxLength(30);
    rotulo(QStringLiteral("Condições"), m_condicoes, "Condicoes");
    m_chkAltPrecoVenda = new QCheckBox(QStringLiteral("Alterar preços de venda (Custo * (1 + LucroX / 100))"), this);
    m_chkAltPrecoVenda->setObjectName(QStringLiteral("ChkAltPrecoVenda"));
    grade->addWidget(m_chkAltPrecoVenda, linha++, 0, 1, 2);
    m_novoCusto = new TEditCusto(this, 3);
    rotulo(QStringLiteral("Novo Custo"), m_novoCusto, "NovoCusto");
    m_dataCustoCalc = new QLineEdit(this);
    m_dataCustoCalc->setReadOnly(true);
    m_dataCustoCalc->setFocusPolicy(Qt::NoFocus);
    rotulo(QStringLiteral("Data Último Custo"), m_dataCustoCalc, "DataCustoCalc");

    m_btOk = new QPushButton(QStringLiteral("&Ok"), this);
    m_btOk->setObjectName(QStringLiteral("BtOk"));
    m_btLimpar = new QPushButton(QStringLiteral("&Limpar"), this);
    m_btLimpar->setObjectName(QStringLiteral("BtLimpar"));
    m_btSair = new QPushButton(QStringLiteral("&Sair"), this);
    m_btSair->setObjectName(QStringLiteral("BtSair"));
    grade->addWidget(m_btOk, linha, 0);
    grade->addWidget(m_btLimpar, linha, 1);
    grade->addWidget(m_btSair, linha + 1, 0);
    for (QPushButton* b : {m_btOk, m_btLimpar, m_btSair})
        b->setAutoDefault(false);

    // Tab order: the inputs, the box, the buttons, then the new cost.
    QList<QWidget*> ordem{m_precoNf,         m_descontoPerc, m_descontoVlr,  m_aliqIpi,   m_outrasDespesas,
                          m_outrasDespesasPerc, m_fretePerc, m_freteVlr,     m_icmsFretePerc, m_difIcms,
                          m_financeiro,      m_condicoes,    m_chkAltPrecoVenda, m_btOk,  m_btLimpar,
                          m_btSair,          m_novoCusto};
    for (int i = 1; i < ordem.size(); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);

    for (TEditNumerico* e : {m_precoNf, m_descontoPerc, m_descontoVlr, m_aliqIpi, m_outrasDespesas,
                             m_outrasDespesasPerc, m_fretePerc, m_freteVlr, m_icmsFretePerc, m_difIcms, m_financeiro})
        connect(e, &QLineEdit::textChanged, this, &TFCalcCust::CalculaNovoCusto);
    connect(m_btOk, &QPushButton::clicked, this, &TFCalcCust::Ok);
    connect(m_btLimpar, &QPushButton::clicked, this, &TFCalcCust::Limpa);
    connect(m_btSair, &QPushButton::clicked, this, &QWidget::close);

    Carrega();
}

void TFCalcCust::Abre()
{
    auto* tela = new TFCalcCust;
    tela->ExecutaModal();
}

TEntradasCusto TFCalcCust::Entradas() const
{
    TEntradasCusto e;
    e.PrecoNf = m_precoNf->Valor();
    e.DescontoPerc = m_descontoPerc->Valor();
    e.DescontoVlr = m_descontoVlr->Valor();
    e.AliqIPI = m_aliqIpi->Valor();
    e.OutrasDespesas = m_outrasDespesas->Valor();
    e.OutrasDespesasPerc = m_outrasDespesasPerc->Valor();
    e.FretePerc = m_fretePerc->Valor();
    e.FreteVlr = m_freteVlr->Valor();
    e.IcmsFretePerc = m_icmsFretePerc->Valor();
    e.DifIcms = m_difIcms->Valor();
    e.Financeiro = m_financeiro->Valor();
    e.Condicoes = m_condicoes->text();
    return e;
}

void TFCalcCust::Carrega()
{
    TFormProduto* form = FCdProd();
    TConexao* conexao = ConexaoPrincipal();
    if (conexao) {
        m_custoAcumulativo = TConsultasCalcCust(conexao).CustoAcumulativo();
    }

    TEntradasCusto e;
    const QString codigo = form ? form->CodigoProduto() : QString();
    if (form) {
        m_codProd->setText(codigo);
        m_nomeProduto->setText(form->DescricaoProduto());
    }
    if (!codigo.trimmed().isEmpty()) {
        if (conexao) {
            TQueryBdeDbExpress q(conexao);
            TConsultasCalcCust(conexao).AbreCustoProduto(q, codigo, LoginContext().CodEmpresa);
            if (!q.IsEmpty()) {
                auto v = [&](const char* c) { return q.FieldByName(QString::fromLatin1(c)).AsFloat(); };
                const TField& data = q.FieldByName(QStringLiteral("DATACUSTOCALC"));
                if (!data.IsNull())
                    m_dataCustoCalc->setText(data.AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy")));
                e.PrecoNf = v("PRECONF");
                e.DescontoPerc = v("DESCONTOPERC");
                e.DescontoVlr = v("DESCONTOVLR");
                e.AliqIPI = v("ALIQIPI");
                e.OutrasDespesas = v("OUTRASDESPESAS");
                e.OutrasDespesasPerc = v("OUTRASDESPESASPERC");
                e.FretePerc = v("FRETEPERC");
                e.FreteVlr = v("FRETEVLR");
                e.IcmsFretePerc = v("ICMSFRETEPERC");
                e.Financeiro = v("FINANCEIRO");
                e.DifIcms = v("DIFICMS");
                e.Condicoes = q.FieldByName(QStringLiteral("CONDICOES")).AsString();
            }
        }
    } else if (form) {
        form->CalculoCustoGuardado(e);
    }
    m_precoNf->SetValor(e.PrecoNf);
    m_descontoPerc->SetValor(e.DescontoPerc);
    m_descontoVlr->SetValor(e.DescontoVlr);
    m_aliqIpi->SetValor(e.AliqIPI);
    m_outrasDespesas->SetValor(e.OutrasDespesas);
    m_outrasDespesasPerc->SetValor(e.OutrasDespesasPerc);
    m_fretePerc->SetValor(e.FretePerc);
    m_freteVlr->SetValor(e.FreteVlr);
    m_icmsFretePerc->SetValor(e.IcmsFretePerc);
    m_difIcms->SetValor(e.DifIcms);
    m_financeiro->SetValor(e.Financeiro);
    m_condicoes->setText(e.Condicoes);
    CalculaNovoCusto();

    const bool editando = form && form->EditandoProduto();
    for (QWidget* w : std::initializer_list<QWidget*>{
             m_precoNf, m_descontoPerc, m_descontoVlr, m_aliqIpi, m_outrasDespesas, m_outrasDespesasPerc, m_fretePerc,
             m_freteVlr, m_icmsFretePerc, m_difIcms, m_financeiro, m_condicoes, m_novoCusto, m_chkAltPrecoVenda, m_btOk,
             m_btLimpar})
        w->setEnabled(editando);
    if (editando)
        m_precoNf->setFocus();
    else
        m_btSair->setFocus();
}

void TFCalcCust::CalculaNovoCusto()
{
    m_novoCusto->SetValor(FNovoCusto(Entradas(), m_custoAcumulativo));
}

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
            if (!gravador.Grava(codigo, LoginContext().CodEmpresa, e, custo, LoginContext().DataMovimentoData(),
                                TGravadorCalculoCusto::FPrecoCustoIntegrado(conexao)))
                form->GuardaCalculoCusto(LoginContext().DataMovimentoData(), e);
        } catch (const std::exception& erro) {
            MsgErro(QStringLiteral("Ocorreu o seguinte erro:\n") + QString::fromUtf8(erro.what()));
        }
        if (m_chkAltPrecoVenda->isChecked())
            for (int nivel = 1; nivel <= 4; ++nivel)
                form->DefinePrecoProduto(nivel,
                                         FPrecoPorMargem(custo, form->LucroProduto(nivel), form->PrecoProduto(nivel)));
    }
    close();
}

void TFCalcCust::Limpa()
{
    for (TEditNumerico* e : {m_precoNf, m_descontoPerc, m_descontoVlr, m_aliqIpi, m_outrasDespesas,
                             m_outrasDespesasPerc, m_fretePerc, m_freteVlr, m_icmsFretePerc, m_difIcms, m_financeiro})
        e->SetValor(0);
    m_condicoes->clear();
    if (FCdProd() && FCdProd()->EditandoProduto())
        m_precoNf->setFocus();
}
