#pragma once

#include "CaminhosNFe.h"
#include "einvoice/bindings/ValidadorXsd.h"
#include "einvoice/bindings/XmlNode.h"
#include "einvoice/bindings/nfe110/Nfe110.h"
#include "einvoice/bindings/nfe200/Nfe200.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace apoionfe {

inline QString Dados(const QString& arquivo)
{
    return QStringLiteral(DUDORER_DADOS_NFE "/") + arquivo;
}

inline QString Esquemas(const QString& pacote)
{
    return QStringLiteral(DUDORER_SCHEMAS_NFE "/") + pacote;
}

inline nfexml::TResultadoValidacao Valida200(const QString& arquivoXsd, const QByteArray& xml)
{
    return nfexml::TValidadorXSD::ValidaTexto(Esquemas(QStringLiteral("PL_006v")), {arquivoXsd}, nfexml::NS_NFE, xml);
}

// Monta uma NF-e 2.00 pelos setters, em ordem de esquema, com a assinatura
// preenchida por textos de marcação (Base64 válido, sem valor criptográfico).
struct TOpcoesNFe
{
    int itens = 2;
    int numero = 1234;
    bool comNomeEmitente = true;
};

nfe200::IXMLTNFe MontaNFe200(const TOpcoesNFe& opcoes);
// Só a parte da NF-e feita pelos setters, sem a assinatura.
void PreencheInfNFe200(const nfe200::IXMLInfNFe& inf, const TOpcoesNFe& opcoes);
void PreencheAssinatura(const xmldsig::IXMLSignatureType& sig, const QString& id);

} // namespace apoionfe
