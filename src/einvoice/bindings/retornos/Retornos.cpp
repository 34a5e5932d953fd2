/*
 * Builds the service-response classes: those from the macro table, and five hand-written ones
 * whose member tables and TDefClasse records are spelled out here. Their accessors go through the
 * generic text, attribute and member operations of TXMLNode. Two of the five are collections over
 * their own element, and their items are the child tags named in their definitions. The Load
 * functions read a file, bind its root to the expected class by tag and namespace, and convert it.
 * Any other root fails with the interface error.
 */
#include "einvoice/bindings/retornos/Retornos.h"

namespace retornos {

#define BDRET_DEFINE(C, I) BD_DEFINE_CLASSE(BDRET, C, I)
BDRET_CLASSES(BDRET_DEFINE)
#undef BDRET_DEFINE

namespace {
using nfexml::TDefMembro;
using nfexml::TTipoMembro;
// NfseCancelamento members are the versao attribute, the Confirmacao child element and the
// signature, which is taken as a plain text member. The count of 3 given in its TDefClasse below
// counts these entries.
const TDefMembro membrosCancelamentoNfse[] = {
    {TTipoMembro::Atributo, "versao", nullptr, nullptr, nullptr},
    {TTipoMembro::Filho, "Confirmacao", &TXMLTRetTcConfirmacaoCancelamento::Def, nullptr, nullptr},
    {TTipoMembro::Texto, "dsig:Signature", nullptr, nullptr, nullptr}};
// Two members, matching the count of 2 in the definition below.
const TDefMembro membrosPedido[] = {
    {TTipoMembro::Filho, "InfPedidoCancelamento", &TXMLTRetTcInfPedidoCancelamento::Def, nullptr, nullptr},
    {TTipoMembro::Texto, "dsig:Signature", nullptr, nullptr, nullptr}};
// Four plain text members, matching the count of 4 in the definition below.
const TDefMembro membrosIdentificacao[] = {
    {TTipoMembro::Texto, "Numero", nullptr, nullptr, nullptr},
    {TTipoMembro::Texto, "Cnpj", nullptr, nullptr, nullptr},
    {TTipoMembro::Texto, "InscricaoMunicipal", nullptr, nullptr, nullptr},
    {TTipoMembro::Texto, "CodigoMunicipio", nullptr, nullptr, nullptr}};
} // namespace

// RetCancelamento is its own collection (colecaoPropria true) and has no member table. Its items
// are the NfseCancelamento children, created as the NfseCancelamento class.
const nfexml::TDefClasse TXMLTRetRetCancelamento::Def = {
    "TXMLTRetRetCancelamento", []() -> nfexml::TXMLNode* { return new TXMLTRetRetCancelamento; }, nullptr, 0,
    true, &TXMLTRetTcCancelamentoNfse::Def, "NfseCancelamento"};
// Same shape: the element itself lists its MensagemRetorno children as the message class.
const nfexml::TDefClasse TXMLTRetListaMensagemRetorno::Def = {
    "TXMLTRetListaMensagemRetorno", []() -> nfexml::TXMLNode* { return new TXMLTRetListaMensagemRetorno; },
    nullptr, 0, true, &TXMLTRetTcMensagemRetorno::Def, "MensagemRetorno"};
// Plain member classes leave colecaoPropria, item and tagItem at their defaults: false, null and
// null.
const nfexml::TDefClasse TXMLTRetTcCancelamentoNfse::Def = {
    "TXMLTRetTcCancelamentoNfse", []() -> nfexml::TXMLNode* { return new TXMLTRetTcCancelamentoNfse; },
    membrosCancelamentoNfse, 3};
const nfexml::TDefClasse TXMLTRetTcPedidoCancelamento::Def = {
    "TXMLTRetTcPedidoCancelamento", []() -> nfexml::TXMLNode* { return new TXMLTRetTcPedidoCancelamento; },
    membrosPedido, 2};
const nfexml::TDefClasse TXMLTRetTcIdentificacaoNfse::Def = {
    "TXMLTRetTcIdentificacaoNfse", []() -> nfexml::TXMLNode* { return new TXMLTRetTcIdentificacaoNfse; },
    membrosIdentificacao, 4};

QString TXMLTRetTcCancelamentoNfse::Get_Versao() { return LeAtributo("versao"); }
IXMLTRetTcConfirmacaoCancelamento TXMLTRetTcCancelamentoNfse::Get_Confirmacao()
{
    // Converte throws the interface error when the member's object is null or belongs to another
    // class.
    return Converte<TXMLTRetTcConfirmacaoCancelamento>(Membro("Confirmacao"));
}
// The signature comes back as the text of the dsig:Signature element, not as a typed node.
QString TXMLTRetTcCancelamentoNfse::Get_Signature() { return LeTexto("dsig:Signature"); }
void TXMLTRetTcCancelamentoNfse::Set_Versao(const QString& valor) { GravaAtributo("versao", valor); }
void TXMLTRetTcCancelamentoNfse::Set_Signature(const QString& valor) { GravaTexto("dsig:Signature", valor); }

IXMLTRetTcInfPedidoCancelamento TXMLTRetTcPedidoCancelamento::Get_InfPedidoCancelamento()
{
    return Converte<TXMLTRetTcInfPedidoCancelamento>(Membro("InfPedidoCancelamento"));
}
QString TXMLTRetTcPedidoCancelamento::Get_Signature() { return LeTexto("dsig:Signature"); }
void TXMLTRetTcPedidoCancelamento::Set_Signature(const QString& valor) { GravaTexto("dsig:Signature", valor); }

// Numero is handed out as Latin-1 bytes, and toLatin1 replaces characters outside Latin-1 with
// '?'.
QByteArray TXMLTRetTcIdentificacaoNfse::Get_Numero() { return LeTexto("Numero").toLatin1(); }
QString TXMLTRetTcIdentificacaoNfse::Get_Cnpj() { return LeTexto("Cnpj"); }
QString TXMLTRetTcIdentificacaoNfse::Get_InscricaoMunicipal() { return LeTexto("InscricaoMunicipal"); }
qint32 TXMLTRetTcIdentificacaoNfse::Get_CodigoMunicipio()
{
    // Blanks around the number are accepted because of trimmed(). Empty, non-numeric or
    // out-of-range text throws EXMLErro quoting the untrimmed text. For example, " 1234 " gives
    // 1234, and "12a" throws.
    const QString t = LeTexto("CodigoMunicipio");
    bool ok = false;
    const qint32 v = t.trimmed().toInt(&ok);
    if (!ok)
        throw nfexml::EXMLErro(QStringLiteral("'%1' não é um valor inteiro válido").arg(t));
    return v;
}
// fromLatin1 mirrors the getter, so the bytes come back as the same Latin-1 characters.
void TXMLTRetTcIdentificacaoNfse::Set_Numero(const QByteArray& valor) { GravaTexto("Numero", QString::fromLatin1(valor)); }
void TXMLTRetTcIdentificacaoNfse::Set_Cnpj(const QString& valor) { GravaTexto("Cnpj", valor); }
void TXMLTRetTcIdentificacaoNfse::Set_InscricaoMunicipal(const QString& valor) { GravaTexto("InscricaoMunicipal", valor); }
// The value is written in plain decimal, which the getter reads back.
void TXMLTRetTcIdentificacaoNfse::Set_CodigoMunicipio(qint32 valor) { GravaTexto("CodigoMunicipio", QString::number(valor)); }

IXMLTRetConsStatServ LoadretConsStatServ(const QString& arquivo)
{
    // Reads with the default options of LeDocumento: no network, no external DTD and no entity
    // expansion.
    auto doc = nfexml::LeDocumento(arquivo);
    return nfexml::ConverteRaiz<TXMLTRetConsStatServ>(
        nfexml::LigaRaiz(doc, "retConsStatServ", nfexml::NS_NFE, &TXMLTRetConsStatServ::Def));
}

IXMLTRetCancNFe LoadretCancNFe(const QString& arquivo)
{
    auto doc = nfexml::LeDocumento(arquivo);
    return nfexml::ConverteRaiz<TXMLTRetCancNFe>(
        nfexml::LigaRaiz(doc, "retCancNFe", nfexml::NS_NFE, &TXMLTRetCancNFe::Def));
}

IXMLTRetCancelarNfseResposta LoadCancelarNfseResposta(const QString& arquivo)
{
    auto doc = nfexml::LeDocumento(arquivo);
    // The NFS-e response root is expected in the ABRASF namespace, not the NF-e one.
    return nfexml::ConverteRaiz<TXMLTRetCancelarNfseResposta>(
        nfexml::LigaRaiz(doc, "CancelarNfseResposta", NS_ABRASF, &TXMLTRetCancelarNfseResposta::Def));
}

} // namespace retornos
