// Product register: the page "Dados Tributários".
#include "registers/products/FCdProd.h"
#include "registers/products/FCdProdMontagem.h"

#include <QTabWidget>

void TFCdProd::CriaPaginaTributos()
{
    DadosTributarios = new QWidget;
    DadosTributarios->setObjectName(QStringLiteral("DadosTributarios"));
    PageProdutos->addTab(DadosTributarios, QStringLiteral("Dados &Tributários"));
    TMontaPagina m(DadosTributarios);
    CodClasFis = m.Texto(QStringLiteral("Classificação Fiscal"), "CodClasFis", 3);
    CodGeneroItem = m.Texto(QStringLiteral("Gênero"), "CodGeneroItem", 2);
    AliqIPI = m.Numero(QStringLiteral("IPI %"), "AliqIPI");
    ValorIPI = m.Numero(QStringLiteral("Valor IPI"), "ValorIPI");
    m.NovaLinha();
    AliqISS = m.Numero(QStringLiteral("ISS %"), "AliqISS");
    SubsTrib = m.Marca(QStringLiteral("Icms Subs. Tribut. Ent."), "SubsTrib");
    LucroSubsTrib = m.Numero(QStringLiteral("Lucro ST %"), "LucroSubsTrib");
    PercIVA = m.Numero(QStringLiteral("IVA %"), "PercIVA");
    m.NovaLinha();
    CodTribut00 = m.Texto(QStringLiteral("Cód. Tribut."), "CodTribut00", 3);
    AliqIcmsReg00 = m.Numero(QStringLiteral("Aliq. Icms"), "AliqIcmsReg00");
    BaseIcmsReg00 = m.Numero(QStringLiteral("Base Icms"), "BaseIcmsReg00");
    Mensagem00 = m.Texto(QStringLiteral("Mensagem"), "Mensagem00", 3);
    AliqIcmsPdv = m.Numero(QStringLiteral("Aliq. ECF"), "AliqIcmsPdv");
    m.NovaLinha();
    CstPis = m.Texto(QStringLiteral("CST PIS"), "CstPis", 2);
    AliqPis = m.Numero(QStringLiteral("PIS %"), "AliqPis");
    CstCofins = m.Texto(QStringLiteral("CST COFINS"), "CstCofins", 2);
    AliqCofins = m.Numero(QStringLiteral("COFINS %"), "AliqCofins");
    CodCsosn = m.Texto(QStringLiteral("CSOSN"), "CodCsosn", 4);
    connect(SubsTrib, &QCheckBox::toggled, this, [this](bool marcado) {
        LucroSubsTrib->setEnabled(marcado && SubsTrib->isEnabled());
    });
}
