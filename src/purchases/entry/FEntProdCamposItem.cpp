// The value fields of the purchase entry's item panel: each one checked when
// it is left with Enter, and again, in a fixed order, before the item is
// saved.
#include "purchases/entry/FEntProd.h"

#include "core/GravadorRegistro.h"
#include "core/Mensagens.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QLocale>
#include <cmath>

namespace {

// Numbers are typed with Brazilian separators: "." is dropped, "," is the decimal point.
double ValorCampo(const QLineEdit* e)
{
    QString t = e->text().trimmed();
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return t.toDouble();
}

QString Duas(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2); }

} // namespace

void TFEntProd::PCriaCamposItem()
{
    // The unit discount as a percentage of the unit price, under it. Reached
    // with the mouse: Enter goes on from the discount to the IPI rate.
    auto* f = qobject_cast<QFormLayout*>(TabItens->layout());
    if (!f)
        return;
    int linha = -1;
    QFormLayout::ItemRole papel;
    f->getWidgetPosition(DescVlr, &linha, &papel);
    PercDesc = new QLineEdit(TabItens);
    PercDesc->setObjectName(QStringLiteral("PercDesc"));
    PercDesc->setFocusPolicy(Qt::ClickFocus);
    f->insertRow(linha + 1, QStringLiteral("% Desc."), PercDesc);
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
    // The cost increase the cost formula may add (MF_ACRESCIMOCUSTO).
    f->getWidgetPosition(TipoFisc, &linha, &papel);
    AcrescimoCusto = new QLineEdit(TabItens);
    AcrescimoCusto->setObjectName(QStringLiteral("AcrescimoCusto"));
    AcrescimoCusto->setEnabled(false);
    f->insertRow(linha, QStringLiteral("Acréscimo Custo"), AcrescimoCusto);
    // Enter reaches it between the ICMS base and the fiscal type.
    QWidget::setTabOrder(BaseIcm, AcrescimoCusto);
    QWidget::setTabOrder(AcrescimoCusto, TipoFisc);
}

void TFEntProd::PHabilitaAcrescimoCusto(bool itensHabilitados)
{
    if (!AcrescimoCusto)
        return;
    const QString codProd = CodProd->text().trimmed();
    bool habilita = false;
    if (itensHabilitados && !codProd.isEmpty()) {
        const QString gravaCusto =
            FPrimeiroTexto(Conexao(), QStringLiteral("select first 1 GRAVACUSTO from PARAFAT")).trimmed();
        const QString operacao = CodOper->text().trimmed();
        if (!operacao.isEmpty() && gravaCusto.contains(operacao)) {
            // The operation keeps the product's cost: nothing to add to it.
            AcrescimoCusto->clear();
        } else {
            habilita =
                FPrimeiroTexto(Conexao(), QStringLiteral("select TIPOPROD from PRODUTO where CODPROD = :P1"), {codProd})
                        .trimmed() != QLatin1String("S") &&
                FPrimeiroTexto(Conexao(), QStringLiteral("select first 1 FORMULAPC from PARAFAT"))
                    .toUpper()
                    .contains(QLatin1String("MF_ACRESCIMOCUSTO"));
        }
    }
    AcrescimoCusto->setEnabled(habilita);
    if (auto* f = qobject_cast<QFormLayout*>(TabItens->layout()))
        if (QWidget* rotulo = f->labelForField(AcrescimoCusto))
            rotulo->setEnabled(habilita);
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
    if (!c || c->parentWidget() != TabItens ||
        !QList<QLineEdit*>{PrecoNf, DescVlr, AliqIpi, AliqIcm, BaseIcm, TipoFisc, CT}.contains(c))
        return false;
    aceito = true;
    const double valor = ValorCampo(c);
    auto naoNegativo = [&](const QString& nome) {
        if (valor < 0)
            aceito = FRecusaCampoItem(c, QStringLiteral("Valor inválido. Não é permitido valor negativo para o campo ") +
                                             nome + QLatin1Char('.'));
        return aceito;
    };
    if (c == PrecoNf) {
        if (valor <= 0 && TGravaEntProd(Conexao()).FParametroParaNF(QStringLiteral("SOLICITAVLRTOTALITEMNFENT")) !=
                              QLatin1String("S"))
            aceito = FRecusaCampoItem(c, QStringLiteral("Valor unitário não pode ser negativo ou zero."), false);
        else
            naoNegativo(QStringLiteral("Valor Unitário"));
    } else if (c == DescVlr) {
        const double preco = ValorCampo(PrecoNf);
        if (!naoNegativo(QStringLiteral("Desc. Valor Unitário")))
            return true;
        if (preco > 0 && valor >= preco)
            aceito = FRecusaCampoItem(c, QStringLiteral("Desconto deve ser menor que o valor unitário."));
        else if (valor > ValorCampo(TotalNf))
            aceito = FRecusaCampoItem(c, QStringLiteral("O valor do desconto não pode ser maior que o total da nota."));
    } else if (c == AliqIpi) {
        if (naoNegativo(QStringLiteral("Alíquota de IPI")) && valor > 100)
            aceito = FRecusaCampoItem(c, QStringLiteral("Aliq. Ipi não pode ser maior que 100."));
    } else if (c == AliqIcm) {
        if (naoNegativo(QStringLiteral("Alíquota ICMS")) && valor > 100)
            aceito = FRecusaCampoItem(c, QStringLiteral("Aliq. Icm não pode ser maior que 100."));
    } else if (c == BaseIcm) {
        naoNegativo(QStringLiteral("Base ICMS"));
    } else if (c == TipoFisc) {
        const QString tipo = c->text().trimmed();
        if (!tipo.isEmpty() && tipo != QLatin1String("1") && tipo != QLatin1String("2") && tipo != QLatin1String("3"))
            aceito = FRecusaCampoItem(c, QStringLiteral("Código não cadastrado."));
    } else if (c == CT) {
        const QString codigo = c->text().trimmed();
        if (codigo.isEmpty()) {
            // Demanded when typed; an item saved without one keeps the product's.
            if (doCampo)
                aceito = FRecusaCampoItem(c, QStringLiteral("Código tributário não pode ficar em branco."));
            return true;
        }
        c->setText(codigo.rightJustified(3, QLatin1Char('0')));
        // Checked against the CST table once it holds the codes.
        if (FExisteLinha(Conexao(), QStringLiteral("select first 1 1 from CST")) &&
            !FExisteLinha(Conexao(), QStringLiteral("select 1 from CST where CODTRIBUT = :P1"), {c->text()}))
            aceito = FRecusaCampoItem(c, QStringLiteral("Código tributário não cadastrado."));
    }
    return true;
}

bool TFEntProd::FValidaCamposItem()
{
    for (QLineEdit* campo : {PrecoNf, DescVlr, PercDesc, AliqIpi, AliqIcm, BaseIcm, TipoFisc, CT}) {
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
