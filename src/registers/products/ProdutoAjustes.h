#pragma once

#include <QSize>
#include <QString>
#include <QVariantMap>

// What the parameter rows (PARAFAT, PARACAD) set on the product register
// when it opens: the stock disciplines and the grade shown, the decimals of
// the prices and of the cost, the extra search order.
struct TAjustesCadProduto {
    bool ControleSerie = false;
    bool ControleLote = false;
    bool ControleReceituario = false;
    bool ControleGrade = false;
    // The grades of a product related to the grades of the product it
    // consumes (optical prescriptions kept by product).
    bool UsaGradeBaixar = false;
    int DecimaisPreco = 2;
    int DecimaisCusto = 2;
    // The seventh search order, the first free field's caption ("Tamanho"
    // from "TAMANHO"); empty when there is no free field.
    QString OrdemCampoLivre;
    // The price and cost in a second currency (PARACAD.CODMOEDADOLAR "02"),
    // and the name that currency's captions take (PARAFAT.NOMESEGUNDAMOEDA).
    bool SegundaMoeda = false;
    QString MoedaSegunda;
    QString NomeSegundaMoeda;

    static TAjustesCadProduto De(const QVariantMap& paraFat, const QVariantMap& paraCad);
};

// The search order saved in the settings file: its index when it is a whole
// number below `quantas`, otherwise the first.
int FOrdemPesquisaSalva(const QString& texto, int quantas);

// The register's settings kept in the program folder: the search order
// saved for the screen (RuzavID.ini, as typed) and the rounding indicator
// (DizorirIDE.Ini, LOCALCONFIG/TRUNCARRED).
struct TAjustesLocaisProduto {
    QString Ordem;
    QString ArredTrunc;
};
TAjustesLocaisProduto FAjustesLocaisProduto(const QString& tela);
// Saves the screen's search order and size in RuzavID.ini.
void FGuardaAjustesLocaisProduto(const QString& tela, int ordem, const QSize& tamanho);
