#include "purchases/dialogs/FatorConversao.h"

#include "core/Mensagens.h"
#include "core/ui/Componentes.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// Keeps the edit's text in upper case as it is typed.
void MaiusculasAoDigitar(QLineEdit* e)
{
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& texto) {
        const QString maiusculo = texto.toUpper();
        if (maiusculo != texto) {
            const int pos = e->cursorPosition();
            e->setText(maiusculo);
            e->setCursorPosition(pos);
        }
    });
}

} // namespace

TselFatorConversao::TselFatorConversao(QWidget* pai)
    : TFrmBasico(pai)
{
    // Freed by FInformaFator after the answer is read.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setObjectName(QStringLiteral("selFatorConversao"));
    setWindowTitle(QStringLiteral("Fator de Conversão"));
    edUnEnt = new QLineEdit(this);
    edUnEnt->setObjectName(QStringLiteral("edUnEnt"));
    edUnEnt->setMaxLength(6);
    MaiusculasAoDigitar(edUnEnt);
    edUnSaida = new QLineEdit(this);
    edUnSaida->setObjectName(QStringLiteral("edUnSaida"));
    edUnSaida->setReadOnly(true);
    edUnSaida->setFocusPolicy(Qt::NoFocus);
    edFatorConv = new TEditNumerico(this, 5);
    edFatorConv->setObjectName(QStringLiteral("edFatorConv"));
    edFatorConv->setMaxLength(10);
    // No negative factor: the minus key is ignored.
    edFatorConv->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.,]*")), edFatorConv));
    edMultDivide = new QLineEdit(this);
    edMultDivide->setObjectName(QStringLiteral("edMultDivide"));
    edMultDivide->setMaxLength(1);
    MaiusculasAoDigitar(edMultDivide);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Unidade Entrada"), edUnEnt);
    form->addRow(QStringLiteral("Unidade Saída"), edUnSaida);
    form->addRow(QStringLiteral("Fator de Conversão"), edFatorConv);
    form->addRow(QStringLiteral("Multiplica/Divide"), edMultDivide);
    auto botao = [this](const char* nome, const QString& texto) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setAutoDefault(false);
        return b;
    };
    BtOk = botao("BtOk", QStringLiteral("&Ok"));
    BtLimpar = botao("BtLimpar", QStringLiteral("&Limpar"));
    BtSair = botao("BtSair", QStringLiteral("&Sair"));
    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : {BtOk, BtLimpar, BtSair})
        botoes->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(botoes);
    connect(BtOk, &QPushButton::clicked, this, &TselFatorConversao::BtOkClick);
    connect(BtLimpar, &QPushButton::clicked, this, &TselFatorConversao::BtLimparClick);
    connect(BtSair, &QPushButton::clicked, this, &QDialog::reject);
}

bool TselFatorConversao::TrataTecla(QKeyEvent* evento)
{
    const int tecla = evento->key();
    if (tecla == Qt::Key_Escape) {
        if (!edUnEnt->text().trimmed().isEmpty() || !edMultDivide->text().trimmed().isEmpty())
            BtLimparClick();
        else
            reject();
        return true;
    }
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
    const double fator = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(edFatorConv->text().trimmed(), &numero);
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
    edFatorConv->clear();
    edUnEnt->setFocus();
}

TFatorConversao TselFatorConversao::FInformaFator(const TFatorConversao& entrada)
{
    auto* f = new TselFatorConversao;
    f->edUnEnt->setText(entrada.UnidadeEntrada);
    f->edUnSaida->setText(entrada.UnidadeSaida);
    f->edFatorConv->SetValor(entrada.Fator);
    f->edMultDivide->setText(entrada.Operacao == TFatorConversao::Multiplica ? QStringLiteral("M")
                             : entrada.Operacao == TFatorConversao::Divide  ? QStringLiteral("D")
                                                                            : QString());
    f->edUnEnt->setFocus();
    TFatorConversao resultado = entrada;
    if (f->ExecutaModal() == QDialog::Accepted) {
        resultado.Fator =
            QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(f->edFatorConv->text().trimmed());
        const QString letra = f->edMultDivide->text().trimmed().toUpper();
        resultado.Operacao = letra == QLatin1String("D") ? TFatorConversao::Divide : TFatorConversao::Multiplica;
        resultado.UnidadeEntrada = f->edUnEnt->text().trimmed();
        resultado.UnidadeSaida = f->edUnSaida->text().trimmed();
    }
    delete f;
    return resultado;
}
