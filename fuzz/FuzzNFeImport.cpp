// Fuzz target of the supplier NF-e import: the bytes take the path of a file
// chosen by the user (size cap, parse, DOCTYPE and root checks, the 2.00
// schema compiled once), then both layout readers answer every getter at
// every position, the three setters write back, and the import's
// conversions run without a database.
#include "einvoice/bindings/ValidadorXsd.h"
#include "einvoice/bindings/XmlNode.h"
#include "einvoice/import/ConversoesNFe.h"
#include "einvoice/import/DmImpNfe.h"
#include "einvoice/import/LeitorNFeImporta.h"

#include <QByteArray>
#include <QDir>
#include <QString>

#include <sanitizer/lsan_interface.h>

#include <cstddef>
#include <cstdint>

namespace {

const QString& Pasta()
{
    static const QString p = QDir(QStringLiteral(DUDORER_SCHEMAS_NFE)).filePath(QStringLiteral("PL_006v"));
    return p;
}

const QStringList& Arquivos()
{
    static const QStringList a = {QStringLiteral("leiauteNFe_v2.00.xsd"), QStringLiteral("procNFe_v2.00.xsd")};
    return a;
}

size_t g_soma = 0;

void Usa(const QString& s) { g_soma += size_t(s.size()); }

void LeTudo(TClassNFeImportaXML& l)
{
    for (const QString& s :
         {l.FEmitCNPJ(), l.FEmitCPF(), l.FEmitCMun(), l.FEmitXMun(), l.FEmitUF(), l.FEmitXNome(), l.FEmitXFant(),
          l.FEmitXLgr(), l.FEmitNro(), l.FEmitXBairro(), l.FEmitCEP(), l.FEmitFone(), l.FEmitIE(), l.FTranspCNPJ(),
          l.FTranspCPF(), l.FTranspModFrete(), l.FTranspXMun(), l.FTranspUF(), l.FTranspXNome(), l.FTranspXEnder(),
          l.FTranspIE(), l.FIdeNNF(), l.FIdeDEmi(), l.FIdeSerie(), l.FIdeMod(), l.FTotVNF(), l.FTotVBC(), l.FTotVICMS(),
          l.FTotVST(), l.FTotVFrete(), l.FTotVDesc(), l.FTotVIPI(), l.FTotVOutro(), l.FIdeHSaiEnt()}) {
        Usa(s);
        FNumeroNFe(s);
        FDataNFe(s);
    }
    const int n = l.FQtdeItens();
    for (int i = 0; i < n; ++i) {
        for (const QString& s : {l.FProdVUnCom(i), l.FProdVProd(i), l.FProdQCom(i), l.FProdCProd(i), l.FProdUCom(i),
                                 l.FProdXProd(i), l.FProdCFOP(i), l.FIPIVIPI(i), l.FIPIPIPI(i), l.FProdIndTot(i)})
            Usa(s);
        for (int g : {0, 10, 20, 30, 40, 51, 60, 70, 90})
            for (const char* c : {"orig", "CST", "vBC", "pICMS", "vICMS", "pRedBC", "vBCST", "vICMSST", "pMVAST"})
                Usa(l.FICMS(i, g, c));
        FCfopEntrada(l.FProdCFOP(i));
        FFormataDecimalNFe(l.FProdVUnCom(i), 2);
        FFormataDecimalNFe(l.FProdQCom(i), 3);
        FProdutosIguais(l.FProdVUnCom(i), l.FProdQCom(i), l.FProdVUnCom(i), l.FProdQCom(i));
    }
    const int d = l.FQtdeDuplicatas();
    for (int i = 0; i < d; ++i) {
        Usa(l.FDupDVenc(i));
        Usa(l.FDupVDup(i));
        Usa(l.FDupNDup(i));
        FDataNFe(l.FDupDVenc(i));
    }
    for (int i = 0; i < n; ++i) {
        l.PSetProdCProd(i, QStringLiteral("000001"));
        l.PSetProdVUnCom(i, QStringLiteral("1.5"));
        l.PSetProdQCom(i, QStringLiteral("2"));
    }
    Usa(TDmImpNfe::FCfopsEntradaNFe(l));
    TDmImpNfe::FConfereTotaisNFe(l);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    nfexml::InicializaXml();
    // The schema is compiled once and kept while the program runs, as in the
    // program: not a leak of any input.
    __lsan_disable();
    nfexml::TValidadorXSD::ValidaTexto(Pasta(), Arquivos(), QString::fromLatin1(nfexml::NS_NFE), QByteArray("<x/>"));
    __lsan_enable();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
    if (tamanho > size_t(TAMANHO_MAXIMO_NFE_IMPORTADA))
        return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(dados), qsizetype(tamanho));
    std::shared_ptr<nfexml::TDocumentoXML> doc;
    if (!FConfereBytesNFe(bytes, &doc).isEmpty())
        return 0;
    try {
        nfexml::TValidadorXSD::ValidaTexto(Pasta(), Arquivos(), QString::fromLatin1(nfexml::NS_NFE), bytes);
        TClassNFeImportaXMLv110 v110(bytes);
        LeTudo(v110);
        TClassNFeImportaXMLv200 v200(bytes);
        LeTudo(v200);
    } catch (const Exception&) {
    }
    return 0;
}
