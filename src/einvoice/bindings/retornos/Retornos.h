/*
 * Declares the response classes: forward declarations and shared-pointer aliases, the
 * macro-generated classes, and five hand-written classes whose accessors map onto the generic
 * members of TXMLNode. Two of them are lists over their own element, built on TXMLLista so that
 * items come back as their typed class. The other three are plain nodes. Each class reports its
 * static definition through Definicao, and Converte compares that definition to decide whether a
 * node may be handed out as the class.
 */
#pragma once

// Respostas dos serviços: situação do serviço (retConsStatServ),
// cancelamento de NF-e (retCancNFe) e cancelamento de NFS-e
// (CancelarNfseResposta, do leiaute ABRASF 1.00).

#include "einvoice/bindings/BindingMacros.h"
#include "einvoice/bindings/retornos/Retornos.def"
#include "einvoice/bindings/xmldsig/Assinatura.h"

#include <QByteArray>

namespace retornos {

// Namespace of the CancelarNfseResposta root, used by LoadCancelarNfseResposta when binding it.
inline constexpr const char* NS_ABRASF = "http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd";

using xmldsig::IXMLSignatureType;
using xmldsig::TXMLSignatureType;

// The macro-table classes are forward-declared first, before the hand-written classes below.
BDRET_CLASSES(BD_FWD)
class TXMLTRetRetCancelamento;
class TXMLTRetListaMensagemRetorno;
class TXMLTRetTcCancelamentoNfse;
class TXMLTRetTcPedidoCancelamento;
class TXMLTRetTcIdentificacaoNfse;
using IXMLTRetRetCancelamento = std::shared_ptr<TXMLTRetRetCancelamento>;
using IXMLTRetListaMensagemRetorno = std::shared_ptr<TXMLTRetListaMensagemRetorno>;
using IXMLTRetTcCancelamentoNfse = std::shared_ptr<TXMLTRetTcCancelamentoNfse>;
using IXMLTRetTcPedidoCancelamento = std::shared_ptr<TXMLTRetTcPedidoCancelamento>;
using IXMLTRetTcIdentificacaoNfse = std::shared_ptr<TXMLTRetTcIdentificacaoNfse>;

#define BDRET_DECLARA(C, I) BD_DECLARA_CLASSE(BDRET, C, I)
// The macro classes are declared in full before the hand-written classes that use them as item or
// member types.
BDRET_CLASSES(BDRET_DECLARA)
#undef BDRET_DECLARA

// RetCancelamento: o próprio elemento é a lista dos NfseCancelamento.
class TXMLTRetRetCancelamento : public nfexml::TXMLLista<TXMLTRetTcCancelamentoNfse>
{
public:
    // Converte compares the address of Def, so a node converts only to the class whose definition
    // it reports.
    static const nfexml::TDefClasse Def;
    const nfexml::TDefClasse* Definicao() const override { return &Def; }
    // Get_Item converts the indexed item to the NfseCancelamento class and throws the interface
    // error when it is not one.
    IXMLTRetTcCancelamentoNfse Get_NfseCancelamento(int indice) { return Get_Item(indice); }
};

// ListaMensagemRetorno: o próprio elemento é a lista das mensagens.
class TXMLTRetListaMensagemRetorno : public nfexml::TXMLLista<TXMLTRetTcMensagemRetorno>
{
public:
    static const nfexml::TDefClasse Def;
    const nfexml::TDefClasse* Definicao() const override { return &Def; }
    // Same conversion as the list above, with the message class.
    IXMLTRetTcMensagemRetorno Get_MensagemRetorno(int indice) { return Get_Item(indice); }
};

// As assinaturas desta resposta são elementos de texto "dsig:Signature".
class TXMLTRetTcCancelamentoNfse : public nfexml::TXMLNode
{
public:
    static const nfexml::TDefClasse Def;
    const nfexml::TDefClasse* Definicao() const override { return &Def; }
    QString Get_Versao();
    IXMLTRetTcConfirmacaoCancelamento Get_Confirmacao();
    // The text of the dsig:Signature element, not a typed signature node.
    QString Get_Signature();
    void Set_Versao(const QString& valor);
    void Set_Signature(const QString& valor);
};

class TXMLTRetTcPedidoCancelamento : public nfexml::TXMLNode
{
public:
    static const nfexml::TDefClasse Def;
    const nfexml::TDefClasse* Definicao() const override { return &Def; }
    IXMLTRetTcInfPedidoCancelamento Get_InfPedidoCancelamento();
    QString Get_Signature();
    void Set_Signature(const QString& valor);
};

class TXMLTRetTcIdentificacaoNfse : public nfexml::TXMLNode
{
public:
    static const nfexml::TDefClasse Def;
    const nfexml::TDefClasse* Definicao() const override { return &Def; }
    // Numero travels as Latin-1 bytes in both directions.
    QByteArray Get_Numero();
    QString Get_Cnpj();
    QString Get_InscricaoMunicipal();
    qint32 Get_CodigoMunicipio(); // falha quando o texto não é um inteiro
    void Set_Numero(const QByteArray& valor);
    void Set_Cnpj(const QString& valor);
    void Set_InscricaoMunicipal(const QString& valor);
    void Set_CodigoMunicipio(qint32 valor);
};

// Each function reads a file and returns its root as the typed class. A root with another tag or
// namespace fails with the interface error.
IXMLTRetConsStatServ LoadretConsStatServ(const QString& arquivo);
IXMLTRetCancNFe LoadretCancNFe(const QString& arquivo);
IXMLTRetCancelarNfseResposta LoadCancelarNfseResposta(const QString& arquivo);

} // namespace retornos
