// The value fields of the purchase entry's item panel: each one checked when
// it is left with Enter, and again, in a fixed order, before the item is
// saved.
#include "purchases/entry/ConsultasEntProd.h"
#include "purchases/entry/FEntProd.h"
#include "purchases/entry/TotaisCabecalhoEntProd.h"
#include "core/ValorDigitado.h"

#include "core/GravadorRegistro.h"
#include "core/Mensagens.h"
#include "core/ui/AtribuiDeclarados.h"
#include "purchases/entry/FormularioDeclarado.h"
#include "purchases/entry/CfopEntProd.h"
#include "purchases/entry/ConferenciasEntProd.h"
#include "core/consultas/ConsultasCadastros.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFormLayout>
#include <QLineEdit>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <functional>

namespace {

// Numbers are typed with Brazilian separators: "." is dropped, "," is the decimal point.
double ValorCampo(const QLineEdit* e) { return FValorDigitadoEntProd(e->text()); }

QString Duas(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2); }

// Runs an action when the focus moves into the watched field, before the
// field itself handles it; the window or a popup giving the focus back to
// the field it was on is no entry.
class TAoEntrar : public QObject
{
public:
    TAoEntrar(QObject* pai, std::function<void()> acao) : QObject(pai), m_acao(std::move(acao)) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::FocusIn) {
            const Qt::FocusReason motivo = static_cast<QFocusEvent*>(e)->reason();
            if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason)
                m_acao();
        }
        return false;
    }

private:
    std::function<void()> m_acao;
};

// The fields put among the item's own: the unit discount as a percentage,
// under it; the cost increase the cost formula may add (MF_ACRESCIMOCUSTO);
// the fiscal type by its text, beside the code; the item's CFOP, after the
// tax code (Enter reaches it only while the header carries more than one
// CFOP); "Considera Preço na NF", under the ST fields; the item's total,
// never typed.
const TItemInserido kCamposItemInseridos[] = {
    {TDefCampo(QStringLiteral("% Desc."), QStringLiteral("PercDesc")), "DescVlr"},
    {TDefCampo(QStringLiteral("Acréscimo Custo"), QStringLiteral("AcrescimoCusto")), "TipoFisc", true},
    {TDefCombo(QString(), QStringLiteral("MostraTipoFisc"),
               {QString(), QStringLiteral("ICMS INCIDE SOBRE IPI"), QStringLiteral("ICMS NÃO INCIDE SOBRE IPI"),
                QStringLiteral("SUBST. TRIBUT. INCIDE SOBRE IPI")},
               {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")})
         .Padrao(QStringLiteral("0")),
     "TipoFisc"},
    {TDefCampo(QStringLiteral("CFOP"), QStringLiteral("CFOP")).Tamanho(4), "CT"},
    {TDefCaixa(QStringLiteral("Considera Preço na NF"), QStringLiteral("ConsValorItem")), "Substrib"},
    {TDefCampo(QStringLiteral("Total Item"), QStringLiteral("TotalItem")).SoLeitura(), "PrecoTotal"},
};

} // namespace

void TFEntProd::PCriaCamposItem()
{
    // The unit discount as a percentage of the unit price, under it. Reached
    // with the mouse: Enter goes on from the discount to the IPI rate.
    auto* f = qobject_cast<QFormLayout*>(TabItens->layout());
    if (!f)
        return;
    BaseIcm->installEventFilter(new TAoEntrar(BaseIcm, [this] { BaseIcmEnter(); }));
    ATRIBUI_DECLARADOS(FInsereNoFormulario(f, TabItens, kCamposItemInseridos), PercDesc, AcrescimoCusto, MostraTipoFisc,
                      CFOP, ConsValorItem, TotalItem);
    for (QWidget* w : std::initializer_list<QWidget*>{PercDesc, MostraTipoFisc})
        w->setFocusPolicy(Qt::ClickFocus);
    for (QWidget* w : std::initializer_list<QWidget*>{AcrescimoCusto, CFOP, ConsValorItem, TotalItem})
        w->setEnabled(false);
    ConsValorItem->setChecked(true);
    // The percentage follows the discount and the price, unless it is being typed.
    auto mostraPercentual = [this] {
        if (PercDesc->hasFocus() || m_digitandoPercentual)
            return;
        const double preco = ValorCampo(PrecoNf), desconto = ValorCampo(DescVlr);
        PercDesc->setText(desconto != 0 && preco > 0 ? Duas(std::round(desconto * 100 / preco * 100) / 100) : QString());
    };
    connect(DescVlr, &QLineEdit::textChanged, this, mostraPercentual);
    connect(PrecoNf, &QLineEdit::textChanged, this, mostraPercentual);
    // Typed, it gives the unit discount; 100 % or more goes back to 0.
    connect(PercDesc, &QLineEdit::textEdited, this, [this] {
        const double percentual = ValorCampo(PercDesc);
        if (percentual >= 100) {
            PercDesc->setText(Duas(0));
            return;
        }
        m_digitandoPercentual = true;
        if (percentual != 0)
            DescVlr->setText(Duas(ValorCampo(PrecoNf) * percentual / 100));
        PCalculaItem();
        m_digitandoPercentual = false;
    });
    connect(CodProd, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (t.trimmed().isEmpty()) {
            PercDesc->clear();
            AcrescimoCusto->clear();
            AcrescimoCusto->setEnabled(false);
        }
    });
    // Enter reaches the cost increase between the ICMS base and the fiscal type.
    QWidget::setTabOrder(BaseIcm, AcrescimoCusto);
    QWidget::setTabOrder(AcrescimoCusto, TipoFisc);

    // The IPI value may be typed (reached with the mouse): left with Enter it
    // gives the rate back.
    ValorIpi->setReadOnly(false);
    ValorIpi->setFocusPolicy(Qt::ClickFocus);

    // The fiscal type by its text follows the code.
    connect(TipoFisc, &QLineEdit::textChanged, this, [this](const QString& t) {
        const QString codigo = t.trimmed();
        const int indice =
            codigo == QLatin1String("1") || codigo == QLatin1String("2") || codigo == QLatin1String("3") ? codigo.toInt()
                                                                                                          : 0;
        if (indice == 0)
            MostraTipoFisc->hidePopup();
        MostraTipoFisc->setCurrentIndex(indice);
        if (Substrib->isChecked())
            PCalculaValorST();
    });
    connect(MostraTipoFisc, &QComboBox::activated, this, [this](int indice) {
        if (indice > 0) {
            TipoFisc->setText(QString::number(indice));
            return;
        }
        MsgAviso(QStringLiteral("Use os valores do sistema para tipo fiscal."));
        TipoFisc->clear();
        TipoFisc->setFocus();
    });

    QWidget::setTabOrder(CT, CFOP);

    // The item's total follows quantity, price and discount.
    auto totaliza = [this] {
        if (CodProd->text().trimmed().isEmpty() && Quantidade->text().trimmed().isEmpty()) {
            TotalItem->clear();
            return;
        }
        TotalItem->setText(Duas(ValorCampo(Quantidade) * (ValorCampo(PrecoNf) - ValorCampo(DescVlr))));
    };
    for (QLineEdit* e : {Quantidade, PrecoNf, DescVlr})
        connect(e, &QLineEdit::textChanged, this, totaliza);
    connect(CodProd, &QLineEdit::textChanged, this, totaliza);
}

void TFEntProd::BaseIcmEnter()
{
    // A new item taxed by ICMS proposes its whole value as the base.
    if (m_modelo.OperacaoItens != TOpcao::Inclusao || ValorCampo(AliqIcm) == 0)
        return;
    BaseIcm->setText(Duas(100));
    BaseIcm->selectAll();
}

void TFEntProd::PHabilitaCfopItem(bool itensHabilitados)
{
    if (!CFOP)
        return;
    const QString cabecalho = QString(Nop->text()).remove(QLatin1Char('/')).remove(QLatin1Char(' '));
    const bool varios = cabecalho.size() > 5 || !QString(m_modelo.Cab.Nop2).remove(QLatin1Char('/')).trimmed().isEmpty();
    const bool habilita = itensHabilitados && varios;
    if (!varios)
        CFOP->setText(cabecalho.left(4));
    CFOP->setEnabled(habilita);
    if (auto* f = qobject_cast<QFormLayout*>(TabItens->layout()))
        if (QWidget* rotulo = f->labelForField(CFOP))
            rotulo->setEnabled(habilita);
    // "Considera Preço na NF" is open only for an NF-e of layout v200 taken
    // over by the import.
    bool importada = false;
    if (itensHabilitados && m_modelo.CabecalhoGravado) {
        QString empresa, fornec, numero;
        PChaveNota(empresa, fornec, numero);
        importada = TConsultasEntProd(Conexao()).NotaImportadaV200(empresa, fornec, numero);
    }
    ConsValorItem->setEnabled(importada);
}

bool TFEntProd::CFOPExit2()
{
    if (!CFOP->isEnabled())
        return true;
    const QString cfop = CFOP->text().trimmed();
    QString erro;
    if (cfop.isEmpty())
        erro = QStringLiteral("CFOP não pode ficar em branco.");
    else if (!FCfopsCabecalho(Nop->text(), m_modelo.Cab.Nop2).contains(cfop))
        erro = QStringLiteral("A natureza de operação do CFOP informado não confere com os que foram informados na "
                              "natureza de operação: ") +
               TConsultasEntProd(Conexao()).Operacao(CodOper->text(), "DESCRICAO") +
               QLatin1Char('.');
    if (erro.isEmpty())
        return true;
    return FRecusaCampoItem(CFOP, erro);
}

bool TFEntProd::FValidaValorIPI(bool doCampo)
{
    const double valor = ValorCampo(ValorIpi);
    if (valor < 0)
        return FRecusaCampoItem(ValorIpi,
                                QStringLiteral("Valor inválido. Não é permitido valor negativo para o campo Valor IPI."));
    const double quantidade = ValorCampo(Quantidade), preco = ValorCampo(PrecoNf), desconto = ValorCampo(DescVlr);
    if (valor > quantidade * (preco - desconto) + 1e-9) {
        MsgInformacao(QStringLiteral("Valor do IPI não pode ser maior que o total do item."));
        ValorIpi->setText(Duas(0));
        ValorIpi->setFocus();
        return false;
    }
    if (!doCampo)
        return true;
    // The rate over the same base the IPI value is computed on.
    const bool consideraDesconto =
        TGravaEntProd(Conexao()).FParametroParaNF(QStringLiteral("CONSIDERADESCONTOIPI")) == QLatin1String("S");
    const double unitario = consideraDesconto ? preco - desconto : preco;
    const double base = unitario * (1 - m_modelo.Cab.DescPerc / 100.0) * quantidade;
    if (quantidade * unitario > 0 && base > 0)
        AliqIpi->setText(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(valor / base * 100, 'f', 6));
    return true;
}

void TFEntProd::PHabilitaAcrescimoCusto(bool itensHabilitados)
{
    if (!AcrescimoCusto)
        return;
    const QString codProd = CodProd->text().trimmed();
    bool habilita = false;
    if (itensHabilitados && !codProd.isEmpty()) {
        const TConsultasEntProd consultas(Conexao());
        const QString gravaCusto = consultas.ParaFat("GRAVACUSTO");
        const QString operacao = CodOper->text().trimmed();
        if (!operacao.isEmpty() && gravaCusto.contains(operacao)) {
            // The operation keeps the product's cost: nothing to add to it.
            AcrescimoCusto->clear();
        } else {
            habilita =
                consultas.Produto(codProd, "TIPOPROD") != QLatin1String("S") &&
                consultas.ParaFat("FORMULAPC").toUpper().contains(QLatin1String("MF_ACRESCIMOCUSTO"));
        }
    }
    AcrescimoCusto->setEnabled(habilita);
    if (auto* f = qobject_cast<QFormLayout*>(TabItens->layout()))
        if (QWidget* rotulo = f->labelForField(AcrescimoCusto))
            rotulo->setEnabled(habilita);
}

bool TFEntProd::QuantidadeExit2()
{
    if (!Quantidade->isEnabled())
        return true;
    if (ValorCampo(Quantidade) <= 0)
        return FRecusaCampoItem(Quantidade, QStringLiteral("Quantidade deve ser maior que zero."), false);
    const QString texto = Quantidade->text().trimmed();
    if (!FValidaFracionado(Conexao(), CodProd->text(), texto.isEmpty() ? QStringLiteral("0") : texto)) {
        Quantidade->clear();
        Quantidade->setFocus();
        return false;
    }
    if (!QuantidadeExit())
        return false;
    const bool alteracao = m_modelo.OperacaoItens == TOpcao::Alteracao;
    if (!alteracao && m_modelo.OperacaoItens != TOpcao::Inclusao)
        return true;
    const TQuantidadeOrdemEntProd oc =
        FConfereQuantidadeOrdemEntProd(Conexao(), m_modelo.Cab, CodProd->text(), ValorCampo(Quantidade), alteracao);
    if (oc.Erro.isEmpty())
        return true;
    MsgAviso(oc.Erro);
    if (oc.Reposicao == TQuantidadeOrdemEntProd::TReposicao::Limpa)
        Quantidade->clear();
    else if (oc.Reposicao == TQuantidadeOrdemEntProd::TReposicao::Volta)
        Quantidade->setText(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(oc.Volta, 'f', FCasasQuantidade()));
    Quantidade->setFocus();
    return false;
}

bool TFEntProd::FRecusaCampoItem(QLineEdit* campo, const QString& mensagem, bool limpa)
{
    MsgAviso(mensagem);
    if (limpa)
        campo->clear();
    campo->setFocus();
    return false;
}

bool TFEntProd::FValidaCampoItem(QWidget* controle, bool doCampo, bool& aceito)
{
    auto* c = qobject_cast<QLineEdit*>(controle);
    if (c && c == ValorIpi) {
        aceito = FValidaValorIPI(doCampo);
        return true;
    }
    if (c && c == CFOP) {
        aceito = CFOPExit2();
        return true;
    }
    QLineEdit* const campos[] = {PrecoNf, DescVlr, AliqIpi, AliqIcm, BaseIcm, TipoFisc, CT};
    const auto achado = std::find(std::begin(campos), std::end(campos), c);
    if (!c || c->parentWidget() != TabItens || achado == std::end(campos))
        return false;
    QString texto = c->text();
    bool limpa = true;
    const QString erro =
        FConfereCampoItemEntProd(Conexao(), TCampoItemEntProd(achado - std::begin(campos)), ValorCampo(c), texto,
                                 ValorCampo(PrecoNf), ValorCampo(TotalNf), doCampo, limpa);
    if (c == CT && !texto.trimmed().isEmpty())
        c->setText(texto);
    if (erro.isEmpty() && c == PrecoNf) {
        // Above the order's price by more than the tolerance: typed again.
        const QString acima = FConferePrecoOrdemEntProd(Conexao(), m_modelo.Cab, CodProd->text(), ValorCampo(PrecoNf));
        aceito = acima.isEmpty() || FRecusaCampoItem(c, acima);
        return true;
    }
    aceito = erro.isEmpty() || FRecusaCampoItem(c, erro, limpa);
    return true;
}

bool TFEntProd::FValidaNumeroItem(QLineEdit* campo)
{
    const struct {
        QLineEdit* campo;
        const char* titulo;
    } campos[] = {{Quantidade, "Quantidade"},
                  {PrecoNf, "Vlr. Unit."},
                  {DescVlr, "Desc. Vlr Unit"},
                  {PercDesc, "Percentual de Desc. Valor Unitário"},
                  {AliqIpi, "IPI"},
                  {AliqIcm, "ICMS"},
                  {BaseIcm, "Base"},
                  {LucroST, "Lucro S.T. %"},
                  {BaseSt, "Base S.T. %"},
                  {AliqsT, "Alíq. Interna. ST %"},
                  {AcrescimoCusto, "Acréscimo Custo"},
                  {PrecoCusto, "Pr. Custo"}};
    for (const auto& c : campos)
        if (campo && c.campo == campo) {
            double v = 0;
            if (!campo->isEnabled() || FLeValorDigitado(campo->text(), -1, v))
                return true;
            return FRecusaCampoItem(campo, FMensagemValorDigitado(QString::fromUtf8(c.titulo), -1), false);
        }
    return true;
}

bool TFEntProd::FValidaNumerosItem()
{
    for (QLineEdit* campo : {Quantidade, PrecoNf, DescVlr, PercDesc, AliqIpi, AliqIcm, BaseIcm, LucroST, BaseSt, AliqsT,
                             AcrescimoCusto, PrecoCusto})
        if (!FValidaNumeroItem(campo))
            return false;
    return true;
}

bool TFEntProd::FValidaCamposItem()
{
    for (QLineEdit* campo : {PrecoNf, DescVlr, PercDesc, AliqIpi, ValorIpi, AliqIcm, BaseIcm, TipoFisc, CT, CFOP}) {
        if (!campo->isEnabled() || !campo->isVisibleTo(TabItens))
            continue;
        if (campo == PercDesc) {
            const double percentual = ValorCampo(PercDesc);
            if (percentual < 0)
                return FRecusaCampoItem(PercDesc, QStringLiteral("Valor inválido. Não é permitido valor negativo para o "
                                                                 "campo Percentual de Desc. Valor Unitário."));
            if (percentual >= 100)
                return FRecusaCampoItem(PercDesc, QStringLiteral("Desconto percentual deve ser menor que 100%."));
            continue;
        }
        bool aceito = true;
        if (FValidaCampoItem(campo, false, aceito) && !aceito)
            return false;
    }
    return true;
}
