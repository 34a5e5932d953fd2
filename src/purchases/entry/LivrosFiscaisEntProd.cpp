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

TLivrosFiscaisEntProd FCalculaLivrosFiscais(TConexao* conexao, const TChaveNotaEntrada& chave)
{
    TLivrosFiscaisEntProd l;
    TQueryBdeDbExpress c(conexao);
    c.SQL().SetText(QStringLiteral(
        "select c.TOTALNF, c.BASEICM, c.TOTALIPI, c.FRETENF, c.ENCARGOS, c.IPIENCARGOS, c.DESCPERC, o.GERALIVROS, "
        "o.GERALIVROIPI, o.IPIINCIDEFRETE from NFENTRC c left join CDOPERC o on o.CODOPER = c.CODOPER where "
        "c.CODEMPRESA = :E and c.CODFORNEC = :F and c.NUMERONF = :N"));
    c.ParamByName(QStringLiteral("E")).SetAsString(chave.CodEmpresa);
    c.ParamByName(QStringLiteral("F")).SetAsString(chave.CodFornec);
    c.ParamByName(QStringLiteral("N")).SetAsString(chave.NumeroNf);
    c.Open();
    if (c.IsEmpty())
        return l;
    auto valor = [&c](const char* n) { return c.FieldByName(QString::fromLatin1(n)).AsFloat(); };
    auto texto = [&c](const char* n) { return c.FieldByName(QString::fromLatin1(n)).AsString().trimmed(); };
    const double total = valor("TOTALNF");
    const double baseIcm = valor("BASEICM");
    const QString livros = texto("GERALIVROS");
    const QString livroIpi = texto("GERALIVROIPI");
    l.ValorContabil = total;
    l.BaseIcm = baseIcm;
    if (livros == QLatin1String("0"))
        l.IsentoIcm = total - baseIcm;
    else if (livros == QLatin1String("1"))
        l.OutrasIcm = total - baseIcm;
    if (livroIpi == QLatin1String("2")) {
        l.ComIPI = false;
        return l;
    }
    // IPI base: the charges that bear IPI, and each taxed item's value (with
    // its freight share when the IPI falls on the freight).
    TQueryBdeDbExpress i(conexao);
    i.SQL().SetText(QStringLiteral("select QUANTIDADE, PRECONF, DESCVLR, ALIQIPI from NFENTRI where CODEMPRESA = :E and "
                                   "NUMERONF = :N and CODFORNEC = :F"));
    i.ParamByName(QStringLiteral("E")).SetAsString(chave.CodEmpresa);
    i.ParamByName(QStringLiteral("N")).SetAsString(chave.NumeroNf);
    i.ParamByName(QStringLiteral("F")).SetAsString(chave.CodFornec);
    i.Open();
    double t = 0;
    for (i.First(); !i.Eof(); i.Next())
        t += i.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat() *
             (i.FieldByName(QStringLiteral("PRECONF")).AsFloat() - i.FieldByName(QStringLiteral("DESCVLR")).AsFloat());
    double base = valor("IPIENCARGOS") > 0 ? valor("ENCARGOS") : 0;
    const bool freteComIpi = texto("IPIINCIDEFRETE") == QLatin1String("S");
    const double descPerc = valor("DESCPERC");
    for (i.First(); !i.Eof(); i.Next()) {
        if (i.FieldByName(QStringLiteral("ALIQIPI")).AsFloat() <= 0)
            continue;
        const double liquido = i.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat() *
                               (i.FieldByName(QStringLiteral("PRECONF")).AsFloat() -
                                i.FieldByName(QStringLiteral("DESCVLR")).AsFloat());
        if (freteComIpi)
            base += valor("FRETENF") * (t == 0 ? 0 : ArredondaCasas(8, liquido / t));
        base += liquido * (1 - descPerc / 100.0);
    }
    l.ValorContabilIPI = total;
    l.IPI = valor("TOTALIPI");
    l.BaseIPI = base;
    if (livroIpi == QLatin1String("0"))
        l.IsentoIPI = total - base - l.IPI;
    else if (livroIpi == QLatin1String("1"))
        l.OutrasIPI = total - base - l.IPI;
    return l;
}

void PGravaLivroFiscal(TConexao* conexao, const TChaveNotaEntrada& chave, const TLivrosFiscaisEntProd& l)
{
    const QVariantList k{chave.CodEmpresa, chave.CodFornec, chave.NumeroNf};
    if (!FExisteLinha(conexao,
                      QStringLiteral("select 1 from NFENTRC where CODEMPRESA = :P1 and CODFORNEC = :P2 and NUMERONF = :P3"),
                      k))
        throw Exception(QStringLiteral("Não localizou o registro do NfEntrC ao gravar Livros Fiscais."));
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(QStringLiteral("update NFENTRC set ISENTOICM = :P1, OUTRASICM = :P2, ISENTOIPI = :P3, OUTRASIPI = "
                                   ":P4, FINALIZADO = 'S', BASEIPI = :P5, BASEICM = :P6 where CODEMPRESA = :P7 and "
                                   "CODFORNEC = :P8 and NUMERONF = :P9"));
    const QVariantList p{l.IsentoIcm, l.OutrasIcm, l.IsentoIPI, l.OutrasIPI, l.BaseIPI, l.BaseIcm,
                         chave.CodEmpresa, chave.CodFornec, chave.NumeroNf};
    for (int i = 0; i < p.size(); ++i)
        q.Params().Items(i).SetValue(p[i]);
    q.ExecSQL();
}

QString FValidaLivroFiscal(const TLivrosFiscaisEntProd& l, const QString& descontoAbateIcms, bool& ipi)
{
    ipi = false;
    if (descontoAbateIcms.trimmed() == QLatin1String("N"))
        return QString();
    if (ArredondaCasas(2, l.ValorFinal()) != 0)
        return QStringLiteral("O valor final não pode ser diferente de zero, pois, o livro fiscal de entrada\rficará "
                              "incoerente ! Verifique os valores.");
    if (l.ComIPI && ArredondaCasas(2, l.ValorFinalIPI()) != 0) {
        ipi = true;
        return QStringLiteral("O valor final de IPI não pode ser diferente de zero, pois, o livro fiscal de entrada\r"
                              "ficará incoerente ! Verifique os valores.");
    }
    return QString();
}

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
