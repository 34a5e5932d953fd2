#pragma once

// Classes do leiaute 1.10 da NF-e, feitas das tabelas de membros (*.def).

#include "einvoice/bindings/BindingMacros.h"
#include "einvoice/bindings/xmldsig/Assinatura.h"
#include "einvoice/bindings/nfe110/Documento110.def"
#include "einvoice/bindings/nfe110/Impostos110.def"
#include "einvoice/bindings/nfe110/Totais110.def"
#include "einvoice/bindings/nfe110/Protocolo110.def"
#include "einvoice/bindings/nfe110/Raiz110.def"

#define BD110_TODAS_CLASSES(X) \
    BD110_CLASSES_DOCUMENTO(X) \
    BD110_CLASSES_IMPOSTOS(X) \
    BD110_CLASSES_TOTAIS(X) \
    BD110_CLASSES_PROTOCOLO(X) \
    BD110_CLASSES_RAIZ(X) \

#define BD110_TODAS_LISTAS(X) \
    BD110_LISTAS_DOCUMENTO(X) \
    BD110_LISTAS_IMPOSTOS(X) \
    BD110_LISTAS_TOTAIS(X) \
    BD110_LISTAS_PROTOCOLO(X) \
    BD110_LISTAS_RAIZ(X) \

namespace nfe110 {

using xmldsig::IXMLSignatureType;
using xmldsig::TXMLSignatureType;

BD110_TODAS_CLASSES(BD_FWD)
BD110_TODAS_LISTAS(BD_FWD_LISTA)

#define BD110_DECLARA(C, I) BD_DECLARA_CLASSE(BD110, C, I)
BD110_TODAS_CLASSES(BD110_DECLARA)
#undef BD110_DECLARA
BD110_TODAS_LISTAS(BD_DECLARA_LISTA)

// Lê um nfeProc (caminho completo) e devolve sua raiz no leiaute 1.10.
// Falha com o erro do analisador, ou "Interface not supported" quando o
// elemento do documento não é nfeProc no namespace da NF-e.
IXMLTNfeProc CarregaXmlNFeProc110(const QString& arquivo);
// O mesmo, de um documento já lido na memória.
IXMLTNfeProc CarregaXmlNFeProc110(const QByteArray& xml, const QString& nome);

} // namespace nfe110
