/*
 * Defines the 2.00 layout classes and lists from the macro tables, loads an nfeProc from a file or
 * from memory as a typed root, and starts new empty nfeProc or NFe trees to be filled through the
 * setters.
 */
#include "einvoice/bindings/nfe200/Nfe200.h"

namespace nfe200 {

#define BD200_DEFINE(C, I) BD_DEFINE_CLASSE(BD200, C, I)
BD200_TODAS_CLASSES(BD200_DEFINE)
#undef BD200_DEFINE
BD200_TODAS_LISTAS(BD_DEFINE_LISTA)

IXMLTNfeProc LoadnfeProcV200(const QString& arquivo)
{
    auto doc = nfexml::LeDocumento(arquivo);
    // A root with another name or namespace is bound as a plain node, whose null definition makes
    // Converte throw "Interface not supported".
    return nfexml::ConverteRaiz<TXMLTNfeProc>(nfexml::LigaRaiz(doc, "nfeProc", nfexml::NS_NFE, &TXMLTNfeProc::Def));
}

IXMLTNfeProc LoadnfeProcV200(const QByteArray& xml, const QString& nome)
{
    auto doc = nfexml::LeDocumentoMemoria(xml, nome);
    return nfexml::ConverteRaiz<TXMLTNfeProc>(nfexml::LigaRaiz(doc, "nfeProc", nfexml::NS_NFE, &TXMLTNfeProc::Def));
}

IXMLTNfeProc NovoNfeProc()
{
    // The root is created with the nfeProc name, the NF-e namespace and the class that
    // ConverteRaiz then expects.
    return nfexml::ConverteRaiz<TXMLTNfeProc>(nfexml::NovoDocumento("nfeProc", nfexml::NS_NFE, &TXMLTNfeProc::Def));
}

IXMLTNFe NovaNFe()
{
    return nfexml::ConverteRaiz<TXMLTNFe>(nfexml::NovoDocumento("NFe", nfexml::NS_NFE, &TXMLTNFe::Def));
}

} // namespace nfe200
