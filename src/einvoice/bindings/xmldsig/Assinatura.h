#pragma once

// Classes da assinatura XML (XML-Signature), partilhadas pelos leiautes da
// NF-e e pelos retornos. O elemento Signature fica no namespace do W3C; seus
// filhos seguem o namespace do pai.

#include "einvoice/bindings/BindingMacros.h"
#include "einvoice/bindings/xmldsig/Assinatura.def"

namespace xmldsig {

BDSIG_CLASSES_ASSINATURA(BD_FWD)
class TXMLTransformsType;
class TXMLTransformType;
using IXMLTransformsType = std::shared_ptr<TXMLTransformsType>;
using IXMLTransformType = std::shared_ptr<TXMLTransformType>;

#define BDSIG_DECLARA(C, I) BD_DECLARA_CLASSE(BDSIG, C, I)
BDSIG_CLASSES_ASSINATURA(BDSIG_DECLARA)
#undef BDSIG_DECLARA

// Transform: o próprio elemento é a lista dos seus XPath, lidos como texto.
class TXMLTransformType : public nfexml::TXMLNodeCollection
{
public:
    static const nfexml::TDefClasse Def;
    const nfexml::TDefClasse* Definicao() const override { return &Def; }
    QString Get_Algorithm();
    QString Get_Item(int indice);
    QString Get_XPath(int indice) { return Get_Item(indice); }
    void Set_Algorithm(const QString& valor);
    nfexml::IXMLNode Add(const QString& texto);
    nfexml::IXMLNode Insert(int posicao, const QString& texto);
};

// Transforms: o próprio elemento é a lista dos seus Transform.
class TXMLTransformsType : public nfexml::TXMLLista<TXMLTransformType>
{
public:
    static const nfexml::TDefClasse Def;
    const nfexml::TDefClasse* Definicao() const override { return &Def; }
    IXMLTransformType Get_Transform(int indice) { return Get_Item(indice); }
};

} // namespace xmldsig
