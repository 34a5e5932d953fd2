/*
 * Defines the 1.10 layout classes and lists from the macro tables, and loads an nfeProc document
 * from a file or from memory with its root bound to the typed nfeProc class.
 */
#include "einvoice/bindings/nfe110/Nfe110.h"

namespace nfe110 {

#define BD110_DEFINE(C, I) BD_DEFINE_CLASSE(BD110, C, I)
BD110_TODAS_CLASSES(BD110_DEFINE)
#undef BD110_DEFINE
BD110_TODAS_LISTAS(BD_DEFINE_LISTA)

IXMLTNfeProc CarregaXmlNFeProc110(const QString& arquivo)
{
    auto doc = nfexml::LeDocumento(arquivo);
    // LigaRaiz gives a plain node when the root is not nfeProc in the NF-e namespace, and Converte
    // then throws the interface error.
    return nfexml::ConverteRaiz<TXMLTNfeProc>(nfexml::LigaRaiz(doc, "nfeProc", nfexml::NS_NFE, &TXMLTNfeProc::Def));
}

IXMLTNfeProc CarregaXmlNFeProc110(const QByteArray& xml, const QString& nome)
{
    auto doc = nfexml::LeDocumentoMemoria(xml, nome);
    return nfexml::ConverteRaiz<TXMLTNfeProc>(nfexml::LigaRaiz(doc, "nfeProc", nfexml::NS_NFE, &TXMLTNfeProc::Def));
}

} // namespace nfe110
