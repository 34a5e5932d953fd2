/*
 * Checks the loaders for response documents by writing literal XML to numbered files, loading it
 * and reading members back through getters. The tests cover prefixed and default namespaces,
 * absent elements reading as empty, a loaded file staying byte for byte unchanged, an embedded
 * signature in its own namespace, repeated message lists, typed getters for bytes and integers,
 * and rejection of a root outside the expected namespace with "Interface not supported". The
 * fixture supplies file writing and exception capture.
 */
#include "ApoioNFe.h"
#include "einvoice/bindings/retornos/Retornos.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class Retornos : public ::testing::Test
{
protected:
    // Each call writes a new file (r0.xml, r1.xml, …), so earlier documents still loaded are never
    // overwritten. An open failure is recorded, but the path is still returned.
    QString Grava(const QByteArray& xml)
    {
        const QString a = m_pasta.filePath(QStringLiteral("r%1.xml").arg(m_n++));
        QFile f(a);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(xml);
        return a;
    }
    // Returns the Message of an Exception thrown by f, or an empty string when nothing is thrown;
    // other exception types propagate.
    static QString Erro(const std::function<void()>& f)
    {
        try {
            f();
        } catch (const Exception& e) {
            return e.Message();
        }
        return QString();
    }
    QTemporaryDir m_pasta;
    int m_n = 0;
};

} // namespace

TEST_F(Retornos, SituacaoDoServicoLeItensEAusentesVazios)
{
    const QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                           "<n:retConsStatServ xmlns:n=\"http://www.portalfiscal.inf.br/nfe\" versao=\"2.00\">"
                           "<n:tpAmb>2</n:tpAmb><n:verAplic>SP-1</n:verAplic><n:cStat>107</n:cStat>"
                           "<n:xMotivo>Servico em Operacao</n:xMotivo><n:cUF>35</n:cUF>"
                           "<n:dhRecbto>2011-05-02T14:03:27</n:dhRecbto><n:versao>9</n:versao></n:retConsStatServ>";
    const QString arquivo = Grava(xml);
    // The root and its children use the "n:" prefix, while versao is an unprefixed attribute of
    // the root.
    auto r = retornos::LoadretConsStatServ(arquivo);
    EXPECT_EQ(r->Get_Versao(), QStringLiteral("2.00"));
    EXPECT_EQ(r->Get_CStat(), QStringLiteral("107"));
    EXPECT_EQ(r->Get_XMotivo(), QStringLiteral("Servico em Operacao"));
    // xObs and tMed are absent from the document and read as empty strings rather than throwing.
    EXPECT_EQ(r->Get_XObs(), QString());
    EXPECT_EQ(r->Get_TMed(), QString());
    EXPECT_EQ(r->Get_CStat(), QStringLiteral("107"));
    // Reading must leave the file untouched: its bytes still equal exactly what was written.
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), xml);

    // A root without the namespace is rejected when loading.
    EXPECT_EQ(Erro([&] { retornos::LoadretConsStatServ(Grava("<retConsStatServ versao=\"2.00\"/>")); }),
              QStringLiteral("Interface not supported"));
}

TEST_F(Retornos, CancelamentoDeNFeComAssinaturaDoW3C)
{
    // The document uses a default namespace, while Signature declares its own xmldsig namespace.
    auto r = retornos::LoadretCancNFe(Grava(
        "<retCancNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"2.00\"><infCanc Id=\"ID1\">"
        "<tpAmb>2</tpAmb><verAplic>SP</verAplic><cStat>101</cStat><xMotivo>Cancelamento de NF-e homologado</xMotivo>"
        "<cUF>35</cUF><chNFe>35110512345678000195550010000012341000012340</chNFe>"
        "<dhRecbto>2011-05-02T14:03:27</dhRecbto></infCanc>"
        "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo><Reference URI=\"#ID1\">"
        "<Transforms><Transform Algorithm=\"a\"/><Transform Algorithm=\"b\"><XPath>x</XPath></Transform></Transforms>"
        "<DigestValue>ZGln</DigestValue></Reference></SignedInfo></Signature></retCancNFe>"));
    auto inf = r->Get_InfCanc();
    EXPECT_EQ(inf->Get_Id(), QStringLiteral("ID1"));
    EXPECT_EQ(inf->Get_CStat(), QStringLiteral("101"));
    // nProt is absent from infCanc and reads as empty.
    EXPECT_EQ(inf->Get_NProt(), QString());
    EXPECT_EQ(inf->Get_ChNFe(), QStringLiteral("35110512345678000195550010000012341000012340"));
    auto ref = r->Get_Signature()->Get_SignedInfo()->Get_Reference();
    EXPECT_EQ(ref->Get_DigestValue(), QStringLiteral("ZGln"));
    // Index 1 is the second Transform, "b", the only one with an XPath.
    EXPECT_EQ(ref->Get_Transforms()->Get_Transform(1)->Get_Algorithm(), QStringLiteral("b"));
    EXPECT_EQ(ref->Get_Transforms()->Get_Transform(1)->Get_XPath(0), QStringLiteral("x"));
    // The root has exactly two child nodes, infCanc and Signature.
    EXPECT_EQ(r->ChildNodeCount(), 2);
}

TEST_F(Retornos, CancelamentoDeNFSeMensagensEConfirmacao)
{
    auto erro = retornos::LoadCancelarNfseResposta(Grava(
        "<CancelarNfseResposta xmlns=\"http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd\"><ListaMensagemRetorno>"
        "<MensagemRetorno><Codigo>E79</Codigo><Mensagem>Nota já cancelada</Mensagem></MensagemRetorno>"
        "<MensagemRetorno><Codigo>E12</Codigo><Mensagem>Número inválido</Mensagem><Correcao>c</Correcao>"
        "</MensagemRetorno><MensagemRetorno><Codigo>E1</Codigo><Mensagem>m</Mensagem></MensagemRetorno>"
        "</ListaMensagemRetorno></CancelarNfseResposta>"));
    auto lista = erro->Get_ListaMensagemRetorno();
    ASSERT_EQ(lista->Count(), 3);
    EXPECT_EQ(lista->Get_MensagemRetorno(0)->Get_Codigo(), QStringLiteral("E79"));
    EXPECT_EQ(lista->Get_MensagemRetorno(1)->Get_Mensagem(), QStringLiteral("Número inválido"));
    // Correcao appears only in the second message, so the first reads it as empty.
    EXPECT_EQ(lista->Get_MensagemRetorno(0)->Get_Correcao(), QString());

    auto ok = retornos::LoadCancelarNfseResposta(Grava(
        "<CancelarNfseResposta xmlns=\"http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd\"><RetCancelamento>"
        "<NfseCancelamento versao=\"1\"><Confirmacao Id=\"c1\"><Pedido><InfPedidoCancelamento Id=\"p\">"
        "<IdentificacaoNfse><Numero>123</Numero><Cnpj>12345678000195</Cnpj><CodigoMunicipio>3550308</CodigoMunicipio>"
        "</IdentificacaoNfse><CodigoCancelamento>2</CodigoCancelamento></InfPedidoCancelamento></Pedido>"
        "<DataHoraCancelamento>2011-05-02T10:00:00</DataHoraCancelamento></Confirmacao></NfseCancelamento>"
        "</RetCancelamento></CancelarNfseResposta>"));
    auto canc = ok->Get_RetCancelamento()->Get_NfseCancelamento(0);
    auto id = canc->Get_Confirmacao()->Get_Pedido()->Get_InfPedidoCancelamento()->Get_IdentificacaoNfse();
    // Numero is read as bytes and CodigoMunicipio as an integer.
    EXPECT_EQ(id->Get_Numero(), QByteArray("123"));
    EXPECT_EQ(id->Get_CodigoMunicipio(), 3550308);
    // The setters accept a non-numeric CNPJ and a negative municipality code, and the integer
    // reads back unchanged.
    id->Set_Cnpj(QStringLiteral("abc"));
    id->Set_CodigoMunicipio(-5);
    EXPECT_EQ(id->Get_CodigoMunicipio(), -5);
    // Reading the absent message list gives zero items, and the check below shows the getter added
    // the element as the root's last child.
    EXPECT_EQ(ok->Get_ListaMensagemRetorno()->Count(), 0);
    EXPECT_EQ(ok->ChildElements().back()->LocalName(), QStringLiteral("ListaMensagemRetorno"));
    id->Set_InscricaoMunicipal(QStringLiteral("x"));
    // A non-numeric CodigoMunicipio still loads; only reading it through the integer getter throws
    // an Exception.
    auto idRuim = retornos::LoadCancelarNfseResposta(
        Grava("<CancelarNfseResposta xmlns=\"http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd\"><RetCancelamento>"
              "<NfseCancelamento><Confirmacao><Pedido><InfPedidoCancelamento><IdentificacaoNfse>"
              "<CodigoMunicipio>SP</CodigoMunicipio></IdentificacaoNfse></InfPedidoCancelamento></Pedido>"
              "</Confirmacao></NfseCancelamento></RetCancelamento></CancelarNfseResposta>"));
    EXPECT_FALSE(Erro([&] {
                     idRuim->Get_RetCancelamento()->Get_NfseCancelamento(0)->Get_Confirmacao()->Get_Pedido()
                         ->Get_InfPedidoCancelamento()->Get_IdentificacaoNfse()->Get_CodigoMunicipio();
                 }).isEmpty());
    // A root in another namespace is rejected with the same message as a root with no namespace.
    EXPECT_EQ(Erro([&] {
                  retornos::LoadCancelarNfseResposta(Grava("<CancelarNfseResposta xmlns=\"urn:provedor\"/>"));
              }),
              QStringLiteral("Interface not supported"));
}
