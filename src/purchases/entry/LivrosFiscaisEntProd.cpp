#include "purchases/entry/LivrosFiscaisEntProd.h"

#include "core/Excecoes.h"
#include "core/FuncoesNumero.h"
#include "core/GravadorRegistro.h"
#include "core/db/QueryBdeDbExpress.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QLocale kBrLivrosFiscaisEntProd(QLocale::Portuguese, QLocale::Brazil);

double NumeroLivrosFiscaisEntProd(const QLineEdit* e)
{
    QString t = e->text().trimmed();
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return t.toDouble();
}

QString TextoLivrosFiscaisEntProd(double v) { return kBrLivrosFiscaisEntProd.toString(ArredondaCasas(2, v) + 0.0, 'f', 2); }

} // namespace

TFichaLivrosFiscais::TFichaLivrosFiscais(QWidget* pai) : QWidget(pai)
{
    setObjectName(QStringLiteral("FichaLivrosFiscais"));
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(new QLabel(QStringLiteral("** Livro Fiscal de Entrada **"), this));
    auto* grade = new QGridLayout;
    principal->addLayout(grade);
    principal->addStretch(1);
    auto campo = [this](const char* nome) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setAlignment(Qt::AlignRight);
        return e;
    };
    ValorContabil = campo("ValorContabil");
    BaseIcmFichaLivros = campo("BaseIcmFichaLivros");
    IsentoIcm = campo("IsentoIcm");
    OutrasIcm = campo("OutrasIcm");
    ValorFinal = campo("ValorFinal");
    ValorContabilIPI = campo("ValorContabilIPI");
    BaseIPIFichaLivros = campo("BaseIPIFichaLivros");
    IPIFichaLivros = campo("IPIFichaLivros");
    IsentoIPI = campo("IsentoIPI");
    OutrasIPI = campo("OutrasIPI");
    ValorFinalIPI = campo("ValorFinalIPI");
    const struct Linha {
        const char* sinal;
        const char* rotulo;
        QLineEdit* campo;
    } icms[] = {{"(+)", "Valor Contábil", ValorContabil},
                {"(--)", "Base Imposto", BaseIcmFichaLivros},
                {"(--)", "Isentas", IsentoIcm},
                {"(--)", "Outras", OutrasIcm},
                {"(=)", "", ValorFinal}},
      ipi[] = {{"(+)", "Valor Contábil", ValorContabilIPI},
               {"(--)", "Base Imposto", BaseIPIFichaLivros},
               {"(--)", "IPI", IPIFichaLivros},
               {"(--)", "Isentas", IsentoIPI},
               {"(--)", "Outras", OutrasIPI},
               {"(=)", "", ValorFinalIPI}};
    grade->addWidget(new QLabel(QStringLiteral("** ICMS **"), this), 0, 0, 1, 3);
    auto* tituloIpi = new QLabel(QStringLiteral("** IPI **"), this);
    tituloIpi->setObjectName(QStringLiteral("LabelLivIPI"));
    grade->addWidget(tituloIpi, 0, 3, 1, 3);
    m_blocoIPI << tituloIpi;
    int linha = 1;
    for (const Linha& l : icms) {
        grade->addWidget(new QLabel(QString::fromLatin1(l.sinal), this), linha, 0);
        grade->addWidget(new QLabel(QString::fromUtf8(l.rotulo), this), linha, 1);
        grade->addWidget(l.campo, linha, 2);
        ++linha;
    }
    grade->addWidget(new QLabel(QStringLiteral("Este valor deve ser zero !"), this), linha, 1, 1, 2);
    linha = 1;
    for (const Linha& l : ipi) {
        auto* sinal = new QLabel(QString::fromLatin1(l.sinal), this);
        auto* rotulo = new QLabel(QString::fromUtf8(l.rotulo), this);
        grade->addWidget(sinal, linha, 3);
        grade->addWidget(rotulo, linha, 4);
        grade->addWidget(l.campo, linha, 5);
        m_blocoIPI << sinal << rotulo << l.campo;
        ++linha;
    }
    auto* aviso = new QLabel(QStringLiteral("Este valor deve ser zero !"), this);
    aviso->setObjectName(QStringLiteral("LAviso"));
    grade->addWidget(aviso, linha, 4, 1, 2);
    m_blocoIPI << aviso;
    ValorFinal->setReadOnly(true);
    ValorFinalIPI->setReadOnly(true);
    BtConfirmaLivro = new QPushButton(QStringLiteral("Confir&ma"), this);
    BtConfirmaLivro->setObjectName(QStringLiteral("BtConfirmaLivro"));
    principal->addWidget(BtConfirmaLivro);
    for (QLineEdit* e : {ValorContabil, BaseIcmFichaLivros, IsentoIcm, OutrasIcm, ValorContabilIPI, BaseIPIFichaLivros,
                         IPIFichaLivros, IsentoIPI, OutrasIPI})
        connect(e, &QLineEdit::textChanged, this, [this] { ValorContabilChange(); });
}

void TFichaLivrosFiscais::Carrega(const TLivrosFiscaisEntProd& l)
{
    m_carregando = true;
    const struct {
        QLineEdit* e;
        double v;
    } valores[] = {{ValorContabil, l.ValorContabil},       {BaseIcmFichaLivros, l.BaseIcm},
                   {IsentoIcm, l.IsentoIcm},               {OutrasIcm, l.OutrasIcm},
                   {ValorContabilIPI, l.ValorContabilIPI}, {BaseIPIFichaLivros, l.BaseIPI},
                   {IPIFichaLivros, l.IPI},                {IsentoIPI, l.IsentoIPI},
                   {OutrasIPI, l.OutrasIPI}};
    for (const auto& v : valores)
        v.e->setText(TextoLivrosFiscaisEntProd(v.v));
    m_carregando = false;
    FCampoIPIVisiveis(l.ComIPI);
    ValorContabilChange();
}

TLivrosFiscaisEntProd TFichaLivrosFiscais::Valores() const
{
    TLivrosFiscaisEntProd l;
    l.ValorContabil = NumeroLivrosFiscaisEntProd(ValorContabil);
    l.BaseIcm = NumeroLivrosFiscaisEntProd(BaseIcmFichaLivros);
    l.IsentoIcm = NumeroLivrosFiscaisEntProd(IsentoIcm);
    l.OutrasIcm = NumeroLivrosFiscaisEntProd(OutrasIcm);
    l.ComIPI = m_ipiVisivel;
    l.ValorContabilIPI = NumeroLivrosFiscaisEntProd(ValorContabilIPI);
    l.BaseIPI = NumeroLivrosFiscaisEntProd(BaseIPIFichaLivros);
    l.IPI = NumeroLivrosFiscaisEntProd(IPIFichaLivros);
    l.IsentoIPI = NumeroLivrosFiscaisEntProd(IsentoIPI);
    l.OutrasIPI = NumeroLivrosFiscaisEntProd(OutrasIPI);
    return l;
}

void TFichaLivrosFiscais::ValorContabilChange()
{
    if (m_carregando)
        return;
    const TLivrosFiscaisEntProd l = Valores();
    ValorFinal->setText(TextoLivrosFiscaisEntProd(l.ValorFinal()));
    ValorFinalIPI->setText(TextoLivrosFiscaisEntProd(l.ValorFinalIPI()));
}

bool TFichaLivrosFiscais::FCampoIPIVisiveis(bool visivel)
{
    m_ipiVisivel = visivel;
    for (QWidget* w : m_blocoIPI)
        w->setVisible(visivel);
    return true;
}
