/*
 * Defines the signature classes from the macro table and the two hand-written Transform classes,
 * which are collections over their own element. Transforms lists its Transform children, and each
 * Transform lists its XPath children, which are read and written as text.
 */
#include "einvoice/bindings/xmldsig/Assinatura.h"

namespace xmldsig {

#define BDSIG_DEFINE(C, I) BD_DEFINE_CLASSE(BDSIG, C, I)
BDSIG_CLASSES_ASSINATURA(BDSIG_DEFINE)
#undef BDSIG_DEFINE

const nfexml::TDefClasse TXMLTransformsType::Def = {
    "TXMLTransformsType", []() -> nfexml::TXMLNode* { return new TXMLTransformsType; }, nullptr, 0,
    true, &TXMLTransformType::Def, "Transform"};

static const nfexml::TDefMembro membrosTransform[] = {
    {nfexml::TTipoMembro::Atributo, "Algorithm", nullptr, nullptr, nullptr}};

// The Algorithm attribute is the single member. The list has no item class and XPath as its item
// tag.
const nfexml::TDefClasse TXMLTransformType::Def = {
    "TXMLTransformType", []() -> nfexml::TXMLNode* { return new TXMLTransformType; }, membrosTransform, 1,
    true, nullptr, "XPath"};

QString TXMLTransformType::Get_Algorithm()
{
    return LeAtributo("Algorithm");
}

void TXMLTransformType::Set_Algorithm(const QString& valor)
{
    GravaAtributo("Algorithm", valor);
}

QString TXMLTransformType::Get_Item(int indice)
{
    // The indexed XPath item's element text.
    return ItemNo(indice)->Text();
}

nfexml::IXMLNode TXMLTransformType::Add(const QString& texto)
{
    // AddNo appends an empty XPath element and the text is set afterwards. The returned reference
    // shares ownership of the document.
    nfexml::TXMLNode* no = AddNo();
    no->SetText(texto);
    return Ref(no);
}

nfexml::IXMLNode TXMLTransformType::Insert(int posicao, const QString& texto)
{
    // Same as Add, but the new XPath element goes at the given position.
    nfexml::TXMLNode* no = InsertNo(posicao);
    no->SetText(texto);
    return Ref(no);
}

} // namespace xmldsig
