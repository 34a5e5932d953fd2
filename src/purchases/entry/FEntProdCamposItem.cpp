// The value fields of the purchase entry's item panel: each one checked when
// it is left with Enter, and again, in a fixed order, before the item is
// saved.
#include "purchases/entry/FEntProd.h"

#include "core/GravadorRegistro.h"
#include "core/Mensagens.h"

#include <QLineEdit>

namespace {

// Numbers are typed with Brazilian separators: "." is dropped, "," is the decimal point.
double ValorCampo(const QLineEdit* e)
{
    QString t = e->text().trimmed();
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return t.toDouble();
}

} // namespace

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
    for (QLineEdit* campo : {PrecoNf, DescVlr, AliqIpi, AliqIcm, BaseIcm, TipoFisc, CT}) {
        if (!campo->isEnabled() || !campo->isVisibleTo(TabItens))
            continue;
        bool aceito = true;
        if (FValidaCampoItem(campo, false, aceito) && !aceito)
            return false;
    }
    return true;
}
