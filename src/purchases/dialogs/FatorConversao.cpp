/*
 * A modal dialog for the supplier's unit and the factor that converts it to the product's unit,
 * with M or D saying whether quantities are multiplied or divided. FInformaFator fills the fields
 * from its input and runs the dialog. It rebuilds the answer from the fields only when Ok accepted
 * them and otherwise returns the input as it came. Ok checks the unit, then the factor, then the
 * letter, and stops at the first failure. Escape clears a form that has a unit or a letter typed,
 * and closes the dialog only when both are empty.
 */
#include "purchases/dialogs/FatorConversao.h"

#include "core/Mensagens.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/Componentes.h"
#include "core/ui/DeclaraPagina.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// The units and the factor, one a row, and the buttons below.
const TItemPagina kFatorConversao[] = {
    {TDefCampo(QStringLiteral("Unidade Entrada"), QStringLiteral("edUnEnt")).Tamanho(6).Maiusculas(), {0, 0}},
    {TDefCampo(QStringLiteral("Unidade Saída"), QStringLiteral("edUnSaida")).SoLeitura(), {1, 0}},
    {TDefCampo(QStringLiteral("Fator de Conversão"), QStringLiteral("edFatorConv")).Numerico(5).Tamanho(10), {2, 0}},
    {TDefCampo(QStringLiteral("Multiplica/Divide"), QStringLiteral("edMultDivide")).Tamanho(1).Maiusculas(), {3, 0}},
    {TDefBotao(QStringLiteral("&Ok"), QStringLiteral("BtOk")), {4, 0}},
    {TDefBotao(QStringLiteral("&Limpar"), QStringLiteral("BtLimpar")), {4, 1}},
    {TDefBotao(QStringLiteral("&Sair"), QStringLiteral("BtSair")), {4, 2}},
};

} // namespace

TselFatorConversao::TselFatorConversao(QWidget* pai)
    : TFrmBasico(pai)
{
    // Freed by FInformaFator after the answer is read.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setObjectName(QStringLiteral("selFatorConversao"));
    setWindowTitle(QStringLiteral("Fator de Conversão"));
    ATRIBUI_DECLARADOS(TDeclaraPagina(this).Declara(kFatorConversao), edUnEnt, edUnSaida, edFatorConv, edMultDivide, BtOk,
                      BtLimpar, BtSair);
    // No negative factor: the minus key is ignored.
    edFatorConv->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.,]*")), edFatorConv));
    connect(BtOk, &QPushButton::clicked, this, &TselFatorConversao::BtOkClick);
    connect(BtLimpar, &QPushButton::clicked, this, &TselFatorConversao::BtLimparClick);
    connect(BtSair, &QPushButton::clicked, this, &QDialog::reject);
}

bool TselFatorConversao::TrataTecla(QKeyEvent* evento)
{
    const int tecla = evento->key();
    // Only the unit and the letter are looked at. With just a factor typed, Escape closes the
    // dialog instead of clearing it.
    if (tecla == Qt::Key_Escape) {
        if (!edUnEnt->text().trimmed().isEmpty() || !edMultDivide->text().trimmed().isEmpty())
            BtLimparClick();
        else
            reject();
        return true;
    }
    // Enter in the unit field while it is blank warns and stays there; every other Enter goes to
    // the base handling.
    if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && ControleDaTecla() == edUnEnt && !FValidaUnidade())
        return true;
    return TFrmBasico::TrataTecla(evento);
}

bool TselFatorConversao::FValidaUnidade()
{
    if (!edUnEnt->text().trimmed().isEmpty())
        return true;
    MsgAviso(QStringLiteral("Unidade de entrada não pode ficar em branco!"));
    edUnEnt->setFocus();
    return false;
}

void TselFatorConversao::BtOkClick()
{
    if (!FValidaUnidade())
        return;
    bool numero = false;
    // Parsed with Brazilian separators, so "2,5" gives 2.5; empty text fails to parse and gives 0.
    const double fator = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(edFatorConv->text().trimmed(), &numero);
    // Empty text is not reported as invalid here; it reaches the zero check below and gets the
    // blank-factor message instead.
    if (!edFatorConv->text().trimmed().isEmpty() && !numero) {
        MsgAviso(QStringLiteral("Valor inválido!"));
        edFatorConv->clear();
        edFatorConv->setFocus();
        return;
    }
    if (fator == 0) {
        MsgAviso(QStringLiteral("Fator de Conversão não pode ficar em branco!"));
        edFatorConv->setFocus();
        return;
    }
    const QString letra = edMultDivide->text().trimmed().toUpper();
    // The letter is upper-cased first, so "m" and "d" are accepted too.
    if (letra != QLatin1String("M") && letra != QLatin1String("D")) {
        MsgAviso(QStringLiteral("Digite M -> Multiplica pelo fator de conversão ou D -> Divide pelo fator de "
                                "conversão!"));
        edMultDivide->clear();
        edMultDivide->setFocus();
        return;
    }
    accept();
}

void TselFatorConversao::BtLimparClick()
{
    edUnEnt->clear();
    edMultDivide->clear();
    // edUnSaida is read-only and is left as the caller gave it.
    edFatorConv->clear();
    edUnEnt->setFocus();
}

TFatorConversao TselFatorConversao::FInformaFator(const TFatorConversao& entrada)
{
    auto* f = new TselFatorConversao;
    f->edUnEnt->setText(entrada.UnidadeEntrada);
    f->edUnSaida->setText(entrada.UnidadeSaida);
    f->edFatorConv->SetValor(entrada.Fator);
    // Nenhuma shows an empty letter, so Ok cannot accept until M or D is typed.
    f->edMultDivide->setText(entrada.Operacao == TFatorConversao::Multiplica ? QStringLiteral("M")
                             : entrada.Operacao == TFatorConversao::Divide  ? QStringLiteral("D")
                                                                            : QString());
    f->edUnEnt->setFocus();
    TFatorConversao resultado = entrada;
    if (f->ExecutaModal() == QDialog::Accepted) {
        // The factor is parsed again from the text; BtOkClick already made sure it parses and is
        // not zero.
        resultado.Fator =
            QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(f->edFatorConv->text().trimmed());
        const QString letra = f->edMultDivide->text().trimmed().toUpper();
        // Anything but "D" becomes Multiplica, though after Ok only "M" or "D" can reach this
        // point.
        resultado.Operacao = letra == QLatin1String("D") ? TFatorConversao::Divide : TFatorConversao::Multiplica;
        resultado.UnidadeEntrada = f->edUnEnt->text().trimmed();
        resultado.UnidadeSaida = f->edUnSaida->text().trimmed();
    }
    // Deleted here, after the answer is read; the constructor turned off delete-on-close for this.
    delete f;
    return resultado;
}
