// Product register: the settings the parameters give the screen.
#include "registers/products/ProdutoAjustes.h"

#include "core/PastaPrograma.h"

#include <QDir>
#include <QSettings>

namespace {
// Reads a column as trimmed text. A missing column gives empty text, so each flag built from it
// stays false.
QString ParametroAjuste(const QVariantMap& linha, const char* coluna)
{
    return linha.value(QString::fromLatin1(coluna)).toString().trimmed();
}
}

TAjustesCadProduto TAjustesCadProduto::De(const QVariantMap& paraFat, const QVariantMap& paraCad)
{
    TAjustesCadProduto a;
    const auto sim = [](const QVariantMap& linha, const char* coluna) {
        return ParametroAjuste(linha, coluna) == QLatin1String("S");
    };
    a.ControleSerie = sim(paraFat, "CONTROLESERIE");
    a.ControleLote = sim(paraFat, "CONTROLELOTE");
    a.ControleReceituario = sim(paraFat, "CONTROLERECEITUARIO");
    a.ControleGrade = sim(paraFat, "CONTROLEGRADE");
    // Both parameters are needed: GRAVARRECEITAS must be "P" and DADOSOFTALMOLOGICOSCLI must be
    // "S".
    a.UsaGradeBaixar = ParametroAjuste(paraCad, "GRAVARRECEITAS") == QLatin1String("P")
                       && sim(paraCad, "DADOSOFTALMOLOGICOSCLI");
    // A missing column falls back to 2. A non-numeric value becomes 0 through toInt.
    a.DecimaisPreco = paraFat.value(QStringLiteral("DECIMAISPRECOSPRODUTO"), 2).toInt();
    a.DecimaisCusto = paraCad.value(QStringLiteral("DECIMAISPRECOCUSTO"), 2).toInt();
    const QString livre = ParametroAjuste(paraCad, "CAMPOLIVREPROD1");
    if (!livre.isEmpty())
        a.OrdemCampoLivre = livre.left(1).toUpper() + livre.mid(1).toLower();
    a.MoedaSegunda = ParametroAjuste(paraCad, "CODMOEDADOLAR");
    // Only the exact code "02" turns the second currency on. The code itself is kept even when it
    // is not "02".
    a.SegundaMoeda = a.MoedaSegunda == QLatin1String("02");
    a.NomeSegundaMoeda = ParametroAjuste(paraFat, "NOMESEGUNDAMOEDA");
    return a;
}

int FOrdemPesquisaSalva(const QString& texto, int quantas)
{
    bool ok = false;
    const int i = texto.toInt(&ok);
    // For example, with quantas 7, "3" gives 3, while "7", "-1" and "abc" all give 0.
    return ok && i >= 0 && i < quantas ? i : 0;
}

namespace {
QString ArquivoAjustesProduto(const char* nome) { return QDir(PastaPrograma()).filePath(QString::fromLatin1(nome)); }
} // namespace

TAjustesLocaisProduto FAjustesLocaisProduto(const QString& tela)
{
    // Both files are only read here, through const QSettings objects.
    const QSettings ini(ArquivoAjustesProduto("RuzavID.ini"), QSettings::IniFormat);
    const QSettings ide(ArquivoAjustesProduto("DizorirIDE.Ini"), QSettings::IniFormat);
    // A screen with no saved entry gets the order "0". A missing rounding key gives no text.
    return {ini.value(tela + QStringLiteral("/Ordenar"), QStringLiteral("0")).toString(),
            ide.value(QStringLiteral("LOCALCONFIG/TRUNCARRED")).toString()};
}

void FGuardaAjustesLocaisProduto(const QString& tela, int ordem, const QSize& tamanho)
{
    QSettings ini(ArquivoAjustesProduto("RuzavID.ini"), QSettings::IniFormat);
    // The order is written as text, in the same form that FAjustesLocaisProduto reads back. Width
    // and height go into the same screen group.
    ini.setValue(tela + QStringLiteral("/Ordenar"), QString::number(ordem));
    ini.setValue(tela + QStringLiteral("/Width"), tamanho.width());
    ini.setValue(tela + QStringLiteral("/Height"), tamanho.height());
}
