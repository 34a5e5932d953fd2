#include "purchases/dialogs/DigICmsStForaNf.h"

#include "core/FuncoesTexto.h"
#include "core/Mensagens.h"
#include "core/ui/Componentes.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

TFDigICmsStForaNf::TFDigICmsStForaNf(QWidget* pai)
    : TFrmBasico(pai)
{
    // Freed by FDigitaIcmsSt after the values are read back.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setObjectName(QStringLiteral("FDigICmsStForaNf"));
    setWindowTitle(QStringLiteral("Substituição Tribut. Fora NF "));
    auto campo = [this](const char* nome, int decimais) {
        auto* e = new TEditNumerico(this, decimais);
        e->setObjectName(QString::fromLatin1(nome));
        return e;
    };
    VlrLucroST = campo("VlrLucroST", 4);
    VlrBaseSt = campo("VlrBaseSt", 2);
    VlrAliqSt = campo("VlrAliqSt", 2);
    ValorSt = campo("ValorSt", 2);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Lucro ST  %"), VlrLucroST);
    form->addRow(QStringLiteral("Base ST  %"), VlrBaseSt);
    form->addRow(QStringLiteral("% Aliq. ICMS Interna"), VlrAliqSt);
    form->addRow(QStringLiteral("Valor ST"), ValorSt);
    auto botao = [this](const char* nome, const QString& texto) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setAutoDefault(false);
        return b;
    };
    BtOK = botao("BtOK", QStringLiteral("&Ok"));
    BtCancelar = botao("BtCancelar", QStringLiteral("&Cancelar"));
    btLimpar = botao("btLimpar", QStringLiteral("&Limpar"));
    btLimpar->setToolTip(
        QStringLiteral("Ao limpar os dados de ST fora NF o sistema irá deletar fisicamente estes dados."));
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(BtOK);
    botoes->addWidget(BtCancelar);
    botoes->addWidget(btLimpar);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(botoes);

    for (TEditNumerico* e : {VlrLucroST, VlrBaseSt, VlrAliqSt}) {
        connect(e, &QLineEdit::textEdited, this, [this, e](const QString& texto) {
            const QString limpo = FSoNumerosVirgula(texto);
            if (limpo != texto)
                e->setText(limpo);
            PCalcula();
        });
        // Leaving a field typed in recomputes; leaving it untouched (after
        // Limpar, or a value typed by hand in ValorSt) keeps what is shown.
        connect(e, &QLineEdit::editingFinished, this, [this, e] {
            if (e->isModified()) {
                e->setModified(false);
                PCalcula();
            }
        });
    }
    connect(BtOK, &QPushButton::clicked, this, &TFDigICmsStForaNf::BtOKClick);
    connect(BtCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(btLimpar, &QPushButton::clicked, this, &TFDigICmsStForaNf::btLimparClick);
}

void TFDigICmsStForaNf::PCalcula()
{
    ValorSt->SetValor(FCalculaIcmsStForaNf(m_figuras, VlrLucroST->Valor(), VlrBaseSt->Valor(), VlrAliqSt->Valor()));
}

void TFDigICmsStForaNf::BtOKClick()
{
    const bool tudoZero = VlrBaseSt->Valor() == 0 && VlrAliqSt->Valor() == 0 && VlrLucroST->Valor() == 0 &&
                          ValorSt->Valor() == 0;
    if (!tudoZero) {
        const struct {
            TEditNumerico* campo;
            const char* mensagem;
        } checagens[] = {
            {VlrBaseSt, "Valor da base de substituição não pode ser zero, favor verificar"},
            {VlrAliqSt, "Valor da aliquota de substituição não pode ser zero, favor verificar"},
            {VlrLucroST, "Valor do lucro de substituição não pode ser zero, favor verificar"},
        };
        for (const auto& c : checagens)
            if (c.campo->Valor() == 0) {
                MsgAviso(QString::fromUtf8(c.mensagem));
                c.campo->setFocus();
                return;
            }
    }
    accept();
}

void TFDigICmsStForaNf::btLimparClick()
{
    for (TEditNumerico* e : {VlrLucroST, VlrBaseSt, VlrAliqSt, ValorSt})
        e->SetValor(0);
    VlrLucroST->setFocus();
}

bool TFDigICmsStForaNf::FDigitaIcmsSt(bool editavel, const TFigurasStForaNf& figuras, TValoresStForaNf& valores)
{
    auto* f = new TFDigICmsStForaNf;
    f->m_figuras = figuras;
    f->VlrBaseSt->SetValor(valores.BaseSt);
    f->VlrAliqSt->SetValor(valores.AliqSt);
    f->VlrLucroST->SetValor(valores.LucroSt);
    f->ValorSt->SetValor(valores.ValorSt);
    if (valores.ValorSt == 0)
        f->PCalcula();
    for (QWidget* w : {static_cast<QWidget*>(f->VlrLucroST), static_cast<QWidget*>(f->VlrBaseSt),
                       static_cast<QWidget*>(f->VlrAliqSt), static_cast<QWidget*>(f->ValorSt),
                       static_cast<QWidget*>(f->BtOK), static_cast<QWidget*>(f->btLimpar)})
        w->setEnabled(editavel);
    f->VlrLucroST->setFocus();
    const bool ok = f->ExecutaModal() == QDialog::Accepted;
    if (ok) {
        valores.BaseSt = f->VlrBaseSt->Valor();
        valores.AliqSt = f->VlrAliqSt->Valor();
        valores.LucroSt = f->VlrLucroST->Valor();
        valores.ValorSt = f->ValorSt->Valor();
    }
    delete f;
    return ok;
}
