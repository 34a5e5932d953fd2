#pragma once

// Classes do leiaute 2.00 da NF-e, feitas das tabelas de membros (*.def).

#include "einvoice/bindings/BindingMacros.h"
#include "einvoice/bindings/xmldsig/Assinatura.h"
#include "einvoice/bindings/nfe200/Documento200.def"
#include "einvoice/bindings/nfe200/Icms200.def"
#include "einvoice/bindings/nfe200/Impostos200.def"
#include "einvoice/bindings/nfe200/Totais200.def"
#include "einvoice/bindings/nfe200/Protocolo200.def"

#define BD200_TODAS_CLASSES(X) \
    BD200_CLASSES_DOCUMENTO(X) \
    BD200_CLASSES_ICMS(X) \
    BD200_CLASSES_IMPOSTOS(X) \
    BD200_CLASSES_TOTAIS(X) \
    BD200_CLASSES_PROTOCOLO(X) \

#define BD200_TODAS_LISTAS(X) \
    BD200_LISTAS_DOCUMENTO(X) \
    BD200_LISTAS_ICMS(X) \
    BD200_LISTAS_IMPOSTOS(X) \
    BD200_LISTAS_TOTAIS(X) \
    BD200_LISTAS_PROTOCOLO(X) \

namespace nfe200 {

using xmldsig::IXMLSignatureType;
using xmldsig::TXMLSignatureType;

BD200_TODAS_CLASSES(BD_FWD)
BD200_TODAS_LISTAS(BD_FWD_LISTA)

#define BD200_DECLARA(C, I) BD_DECLARA_CLASSE(BD200, C, I)
BD200_TODAS_CLASSES(BD200_DECLARA)
#undef BD200_DECLARA
BD200_TODAS_LISTAS(BD_DECLARA_LISTA)

// Lê um nfeProc (caminho completo) e devolve sua raiz no leiaute 2.00.
IXMLTNfeProc LoadnfeProcV200(const QString& arquivo);
IXMLTNfeProc LoadnfeProcV200(const QByteArray& xml, const QString& nome);
// Árvores novas, vazias, para montar documentos pelos setters.
IXMLTNfeProc NovoNfeProc();
IXMLTNFe NovaNFe();

} // namespace nfe200
