/*
 * Tests, written with GoogleTest, for the NF-e XML bindings in layouts 1.10 and 2.00. They cover
 * XSD validation against schema package folders, and the loaders that turn files or bytes into
 * node trees. They also cover the lookup rules of the generated getters and setters, how long a
 * parsed document lives (tracked by the counter TDocumentoXML::Vivos), and that external entities
 * and remote DTDs are not fetched. Small helpers read files, capture exception messages and wrap
 * an infNFe fragment in a minimal nfeProc. Several tests end by requiring Vivos() to be zero, so
 * every node a test creates must go out of scope before that check.
 */
#include "ApoioNFe.h"

#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QCoreApplication>
#include <gtest/gtest.h>

#include <libxml/parser.h>
#include <libxml/parserInternals.h>

using namespace apoionfe;

namespace {

// Reads the whole file. A failed open is only a non-fatal expectation failure that names the path,
// and reading an unopened QFile yields an empty array, so callers then see empty input rather than
// a crash.
QByteArray LeArquivo(const QString& caminho)
{
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
    return f.readAll();
}

// Runs f and returns the message of any Exception it throws, or an empty string when f returns
// normally. An empty result therefore means the call succeeded. Exceptions of other types are not
// caught and fail the test.
QString MensagemDe(const std::function<void()>& f)
{
    try {
        f();
    } catch (const Exception& e) {
        return e.Message();
    }
    return QString();
}

// Um nfeProc pequeno com o infNFe dado (no namespace da NF-e).
QByteArray Proc(const QByteArray& infNFe, const QByteArray& extraRaiz = QByteArray())
{
    // extraRaiz is spliced in between the default namespace declaration and versao, so it must be
    // complete attribute text such as an xmlns:prefix declaration. For example, Proc("<ide/>")
    // yields nfeProc > NFe > infNFe versao="2.00" > ide. The infNFe has no Id attribute, which the
    // Id case below relies on.
    return "<?xml version=\"1.0\"?><nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" " + extraRaiz +
           " versao=\"2.00\"><NFe><infNFe versao=\"2.00\">" + infNFe + "</infNFe></NFe></nfeProc>";
}

// The root handle returned by the loader is dropped at once, so the returned infNFe node alone has
// to keep the parsed document alive.
nfe110::IXMLInfNFe Inf110(const QByteArray& xml)
{
    return nfe110::CarregaXmlNFeProc110(xml, QStringLiteral("teste.xml"))->Get_NFe()->Get_InfNFe();
}

// Collects the local names of element children in document order, with prefixes ignored. The tests
// use it to see exactly where a getter or a list inserted a new element.
QStringList NomesFilhos(const nfexml::IXMLNode& no)
{
    QStringList r;
    for (const auto& f : no->ChildElements())
        r << f->LocalName();
    return r;
}

} // namespace

// --- esquemas ------------------------------------------------------------------

TEST(NFeEsquemas, ArquivosDeTesteValidamContraSeuLeiaute)
{
    // Each data file is paired with its own schema package folder and root XSD, so each layout
    // version is checked only against its matching package.
    struct
    {
        const char* arquivo;
        const char* pacote;
        const char* xsd;
    } casos[] = {{"nfeProc_v1.10.xml", "PL_005f", "procNFe_v1.10.xsd"},
                 {"nfeProc_v2.00.xml", "PL_006v", "procNFe_v2.00.xsd"}};
    for (const auto& c : casos) {
        // On failure, the file name and the validator's full message are printed next to the
        // expectation.
        const auto r = nfexml::TValidadorXSD::ValidaArquivo(Esquemas(QLatin1String(c.pacote)),
                                                            {QLatin1String(c.xsd)}, nfexml::NS_NFE,
                                                            Dados(QLatin1String(c.arquivo)));
        EXPECT_TRUE(r.Valido) << c.arquivo << ": " << r.Mensagem().toStdString();
    }
}

// First checks that a NF-e built by the setters validates. Then it drops the emitter name and
// checks that the failure result carries a consistent line, column, reason, source line text and
// formatted message.
TEST(NFeEsquemas, NFeMontadaPelosSettersValidaEFaltaDeNomeApontaLinha)
{
    {
        // Default options: two items, number 1234 and an emitter name.
        auto nfe = MontaNFe200({});
        const auto r = Valida200(QStringLiteral("nfe_v2.00.xsd"), nfe->Documento()->Texto());
        EXPECT_TRUE(r.Valido) << r.Mensagem().toStdString();
        // O mend da assinatura: Signature no namespace do W3C, sem prefixo.
        EXPECT_EQ(nfe->Get_Signature()->NamespaceURI(), QLatin1String(nfexml::NS_DSIG));
        EXPECT_EQ(nfe->Get_Signature()->Prefix(), QString());
        // Only infNFe and Signature sit under NFe, so building the signature added no stray nodes.
        EXPECT_EQ(nfe->ChildNodeCount(), 2);
    }
    TOpcoesNFe semNome;
    // With xNome absent, the schema error is reported at the next emit child, enderEmit, and the
    // reason names xNome as the element that was expected.
    semNome.comNomeEmitente = false;
    auto nfe = MontaNFe200(semNome);
    const QByteArray texto = nfe->Documento()->Texto(true);
    const auto r = Valida200(QStringLiteral("nfe_v2.00.xsd"), texto);
    ASSERT_FALSE(r.Valido);
    // Linha greater than 1 needs the serialized text to span several lines, which the text
    // produced by Texto(true) is expected to do here.
    EXPECT_GT(r.Linha, 1);
    EXPECT_GT(r.Coluna, 0);
    EXPECT_TRUE(r.Motivo.contains(QLatin1String("xNome"))) << r.Motivo.toStdString();
    EXPECT_TRUE(r.Motivo.contains(QLatin1String("esperado"))) << r.Motivo.toStdString();
    // Linha is 1-based, hence the index Linha - 1. Both sides are trimmed so that only the content
    // of the reported source line is compared.
    EXPECT_EQ(r.TextoLinha.trimmed(), QString::fromUtf8(texto.split('\n').at(r.Linha - 1)).trimmed());
    EXPECT_TRUE(r.TextoLinha.contains(QLatin1String("enderEmit"))) << r.TextoLinha.toStdString();
    // Mensagem() must begin with the Portuguese line/column prefix built from the same Linha and
    // Coluna.
    EXPECT_TRUE(r.Mensagem().startsWith(QStringLiteral("Erro na linha %1, coluna %2: ").arg(r.Linha).arg(r.Coluna)));
}

// Compiled schemas are cached per folder and file list. The first, unchecked call warms the cache
// whatever ran before it, so the three repeated validations must leave the compile counter
// unchanged.
TEST(NFeEsquemas, EsquemaCompiladoUmaVezPorPastaEArquivos)
{
    auto nfe = MontaNFe200({});
    const QByteArray texto = nfe->Documento()->Texto();
    Valida200(QStringLiteral("nfe_v2.00.xsd"), texto);
    const int antes = nfexml::TValidadorXSD::EsquemasCompilados();
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(Valida200(QStringLiteral("nfe_v2.00.xsd"), texto).Valido);
    EXPECT_EQ(nfexml::TValidadorXSD::EsquemasCompilados(), antes);
}

// Reads the signature fields of the signed 2.00 file through the bindings. It then checks that
// protNFe has its own Signature, that reading added no nodes, and that the whole document still
// validates against procNFe afterwards.
TEST(NFeEsquemas, AssinaturaDoArquivoAssinadoLidaSemEstragarODocumento)
{
    auto raiz = nfe200::LoadnfeProcV200(Dados(QStringLiteral("nfeProc_v2.00.xml")));
    auto nfe = raiz->Get_NFe();
    auto ref = nfe->Get_Signature()->Get_SignedInfo()->Get_Reference();
    EXPECT_EQ(ref->Get_DigestValue(), QStringLiteral("k0BZ8xbm5jvFrS8h3pDeG0z6YrA="));
    // The reference URI is "#NFe" followed by the access key read from the protocol part.
    EXPECT_EQ(ref->Get_URI(), QStringLiteral("#NFe") + raiz->Get_ProtNFe()->Get_InfProt()->Get_ChNFe());
    EXPECT_EQ(ref->Get_Transforms()->Count(), 2);
    // Get_Item is zero-based, so index 1 is the second of the two transforms.
    EXPECT_EQ(ref->Get_Transforms()->Get_Item(1)->Get_Algorithm(),
              QStringLiteral("http://www.w3.org/TR/2001/REC-xml-c14n-20010315"));
    EXPECT_EQ(nfe->Get_Signature()->Get_KeyInfo()->Get_X509Data()->Get_X509Certificate(),
              QStringLiteral("TUlJQ2VydGlmaWNhZG9EZVRlc3RlRHVkb3Jlcg=="));
    EXPECT_EQ(nfe->Get_Signature()->Get_SignatureValue()->Text(),
              QStringLiteral("QXNzaW5hdHVyYURlVGVzdGVOYW9WYWxpZGFEdWRvcmVyUG9zdG8="));
    auto sigProt = raiz->Get_ProtNFe()->Get_Signature();
    // Comparing raw pointers shows that the two Signature getters return different node objects.
    EXPECT_NE(sigProt.get(), nfe->Get_Signature().get());
    EXPECT_EQ(sigProt->Get_SignedInfo()->Get_Reference()->Get_URI(), QStringLiteral("#ID135110000123456"));

    // Still two children after all those reads: getters on present elements insert nothing.
    EXPECT_EQ(nfe->ChildNodeCount(), 2);
    const auto r = nfexml::TValidadorXSD::ValidaTexto(Esquemas(QStringLiteral("PL_006v")),
                                                      {QStringLiteral("procNFe_v2.00.xsd")}, nfexml::NS_NFE,
                                                      raiz->Documento()->Texto());
    EXPECT_TRUE(r.Valido) << r.Mensagem().toStdString();
}

// --- carregadores ----------------------------------------------------------------

TEST(NFeCarregadores, VersaoEValoresDaListaDeLeitura)
{
    // The 1.10 loader reports the versao attribute as found, and it also accepts the 2.00 file,
    // whose fields are then read through the 1.10 layout.
    EXPECT_EQ(nfe110::CarregaXmlNFeProc110(Dados(QStringLiteral("nfeProc_v1.10.xml")))->Get_Versao(),
              QStringLiteral("1.10"));

    auto raiz = nfe110::CarregaXmlNFeProc110(Dados(QStringLiteral("nfeProc_v2.00.xml")));
    EXPECT_EQ(raiz->Get_Versao(), QStringLiteral("2.00"));
    auto inf = raiz->Get_NFe()->Get_InfNFe();
    auto ide = inf->Get_Ide();
    EXPECT_EQ(ide->Get_NNF(), QStringLiteral("1234"));
    EXPECT_EQ(ide->Get_DEmi(), QStringLiteral("2011-05-02"));
    EXPECT_EQ(ide->Get_Serie(), QStringLiteral("1"));
    EXPECT_EQ(ide->Get_Mod(), QStringLiteral("55"));
    auto emi = inf->Get_Emit();
    EXPECT_EQ(emi->Get_CNPJ(), QStringLiteral("12345678000195"));
    EXPECT_EQ(emi->Get_XFant(), QStringLiteral("Posto Dudorer"));
    EXPECT_EQ(emi->Get_EnderEmit()->Get_CEP(), QStringLiteral("01001000"));
    EXPECT_EQ(inf->Get_Transp()->Get_Transporta()->Get_XNome(), QStringLiteral("Transportes Rapidos Ltda"));
    auto dets = inf->Get_Det();
    // ASSERT stops the test on a wrong count, because the later Get_Item calls up to index 2 would
    // otherwise throw.
    ASSERT_EQ(dets->Count(), 3);
    EXPECT_EQ(dets->Get_Item(0)->Get_Prod()->Get_CProd(), QStringLiteral("0001"));
    EXPECT_EQ(dets->Get_Item(0)->Get_Prod()->Get_QCom(), QStringLiteral("2.0000"));
    // Item 1 carries its ICMS as ICMS10 and item 0 as ICMS00, so each read goes to the group
    // actually present in the file.
    EXPECT_EQ(dets->Get_Item(1)->Get_Imposto()->Get_ICMS()->Get_ICMS10()->Get_VICMSST(), QStringLiteral("1.44"));
    EXPECT_EQ(dets->Get_Item(0)->Get_Imposto()->Get_IPI()->Get_IPITrib()->Get_PIPI(), QStringLiteral("10.00"));
    EXPECT_EQ(inf->Get_Total()->Get_ICMSTot()->Get_VNF(), QStringLiteral("255.54"));
    auto dups = inf->Get_Cobr()->Get_Dup();
    ASSERT_EQ(dups->Count(), 3);
    EXPECT_EQ(dups->Get_Item(1)->Get_DVenc(), QStringLiteral("2011-06-10"));
    EXPECT_EQ(dups->Get_Item(2)->Get_NDup(), QStringLiteral("1234/3"));

    // A lista de leitura da importação, item a item, pelo leiaute 1.10.
    struct
    {
        // Each pair holds a value read through the bindings and its expected text, so a mismatch
        // prints both strings.
        QString lido, esperado;
    } lista[] = {
        {emi->Get_XNome(), QStringLiteral("Auto Posto Dudorer Ltda")},
        {emi->Get_IE(), QStringLiteral("111222333444")},
        {emi->Get_EnderEmit()->Get_XLgr(), QStringLiteral("Avenida Brasil")},
        {emi->Get_EnderEmit()->Get_Nro(), QStringLiteral("1000")},
        {emi->Get_EnderEmit()->Get_XBairro(), QStringLiteral("Centro")},
        {emi->Get_EnderEmit()->Get_CMun(), QStringLiteral("3550308")},
        {emi->Get_EnderEmit()->Get_XMun(), QStringLiteral("Sao Paulo")},
        {emi->Get_EnderEmit()->Get_UF(), QStringLiteral("SP")},
        {emi->Get_EnderEmit()->Get_Fone(), QStringLiteral("1133334444")},
        {inf->Get_Transp()->Get_ModFrete(), QStringLiteral("0")},
        {inf->Get_Transp()->Get_Transporta()->Get_CNPJ(), QStringLiteral("11222333000181")},
        {inf->Get_Transp()->Get_Transporta()->Get_IE(), QStringLiteral("123456789012")},
        {inf->Get_Transp()->Get_Transporta()->Get_XEnder(), QStringLiteral("Rua da Carga, 50")},
        {inf->Get_Transp()->Get_Transporta()->Get_XMun(), QStringLiteral("Jundiai")},
        {inf->Get_Transp()->Get_Transporta()->Get_UF(), QStringLiteral("SP")},
        {dets->Get_Item(0)->Get_Prod()->Get_XProd(), QStringLiteral("Oleo lubrificante 1L")},
        {dets->Get_Item(0)->Get_Prod()->Get_CFOP(), QStringLiteral("5102")},
        {dets->Get_Item(0)->Get_Prod()->Get_UCom(), QStringLiteral("UN")},
        {dets->Get_Item(0)->Get_Prod()->Get_VUnCom(), QStringLiteral("15.5000")},
        {dets->Get_Item(0)->Get_Prod()->Get_VProd(), QStringLiteral("31.00")},
        {dets->Get_Item(0)->Get_Imposto()->Get_ICMS()->Get_ICMS00()->Get_PICMS(), QStringLiteral("18.00")},
        {dets->Get_Item(0)->Get_Imposto()->Get_IPI()->Get_IPITrib()->Get_VIPI(), QStringLiteral("3.10")},
        {dets->Get_Item(1)->Get_Imposto()->Get_ICMS()->Get_ICMS10()->Get_VBCST(), QStringLiteral("28.00")},
        {dets->Get_Item(2)->Get_Imposto()->Get_ICMS()->Get_ICMS60()->Get_CST(), QStringLiteral("60")},
        {inf->Get_Total()->Get_ICMSTot()->Get_VBC(), QStringLiteral("51.00")},
        {inf->Get_Total()->Get_ICMSTot()->Get_VICMS(), QStringLiteral("9.18")},
        {inf->Get_Total()->Get_ICMSTot()->Get_VST(), QStringLiteral("1.44")},
        {inf->Get_Total()->Get_ICMSTot()->Get_VIPI(), QStringLiteral("3.10")},
        {dups->Get_Item(0)->Get_VDup(), QStringLiteral("85.18")},
    };
    for (const auto& v : lista)
        EXPECT_EQ(v.lido, v.esperado);

    // The same file is loaded a second time through the 2.00 binding, for fields that only the
    // 2.00 layout has: hSaiEnt, indTot and cana/forDia.
    auto r200 = nfe200::LoadnfeProcV200(Dados(QStringLiteral("nfeProc_v2.00.xml")));
    auto inf200 = r200->Get_NFe()->Get_InfNFe();
    EXPECT_EQ(inf200->Get_Ide()->Get_HSaiEnt(), QStringLiteral("14:30:15"));
    EXPECT_EQ(inf200->Get_Det()->Get_Item(2)->Get_Prod()->Get_IndTot(), QStringLiteral("1"));
    EXPECT_EQ(inf200->Get_Cana()->Get_ForDia()->Get_Item(1)->Get_Dia(), QStringLiteral("2"));

    // As duas árvores do mesmo arquivo não partilham nada.
    dets->Get_Item(0)->Get_Prod()->Set_CProd(QStringLiteral("XYZ"));
    // Each loader parses its own document, so the cProd change made in the 1.10 tree does not
    // reach the 2.00 tree.
    EXPECT_EQ(inf200->Get_Det()->Get_Item(0)->Get_Prod()->Get_CProd(), QStringLiteral("0001"));
}

// After the rejections, the parse error and the open error, no document may remain alive, so a
// failed load must release whatever it parsed.
TEST(NFeCarregadores, RaizErradaEArquivoTruncadoFalham)
{
    const QByteArray nfeSolta = "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe/></NFe>";
    const QByteArray semNs = "<nfeProc versao=\"2.00\"><NFe/></nfeProc>";
    // nfeSolta has the right namespace but the wrong root, and semNs has the right root name but
    // no namespace. Both are rejected, so root matching needs both the local name and the
    // namespace.
    for (const QByteArray& xml : {nfeSolta, semNs}) {
        EXPECT_EQ(MensagemDe([&] { nfe110::CarregaXmlNFeProc110(xml, QStringLiteral("x.xml")); }),
                  QStringLiteral("Interface not supported"));
        EXPECT_EQ(MensagemDe([&] { nfe200::LoadnfeProcV200(xml, QStringLiteral("x.xml")); }),
                  QStringLiteral("Interface not supported"));
    }
    QByteArray truncado = LeArquivo(Dados(QStringLiteral("nfeProc_v2.00.xml")));
    // Cutting the file in half leaves elements unclosed, which forces a parse error whose message
    // names the given file.
    truncado.truncate(truncado.size() / 2);
    const QString erro = MensagemDe([&] { nfe110::CarregaXmlNFeProc110(truncado, QStringLiteral("t.xml")); });
    EXPECT_TRUE(erro.startsWith(QLatin1String("Erro ao ler o XML t.xml"))) << erro.toStdString();
    EXPECT_EQ(MensagemDe([] { nfe200::LoadnfeProcV200(QStringLiteral("/nao/existe.xml")); }),
              QStringLiteral("Não foi possível abrir o arquivo /nao/existe.xml."));
    EXPECT_EQ(nfexml::TDocumentoXML::Vivos(), 0);
}

TEST(NFeCarregadores, ArvoreViveEnquantoHouverUmNo)
{
    // Precondition: no earlier test left a document alive, otherwise the counts below would be
    // off.
    ASSERT_EQ(nfexml::TDocumentoXML::Vivos(), 0);
    nfe110::IXMLDup dup;
    {
        auto raiz = nfe110::CarregaXmlNFeProc110(Dados(QStringLiteral("nfeProc_v1.10.xml")));
        {
            auto inf = raiz->Get_NFe()->Get_InfNFe();
            auto dets = inf->Get_Det();
            EXPECT_EQ(dets->Count(), 3);
            // dup is assigned to a handle declared outside both scopes, so it outlives inf, dets
            // and raiz.
            dup = inf->Get_Cobr()->Get_Dup()->Get_Item(0);
        }
        // Só a raiz (e uma duplicata) seguram a árvore, que segue inteira.
        EXPECT_EQ(raiz->Get_NFe()->Get_InfNFe()->Get_Det()->Get_Item(2)->Get_Prod()->Get_CProd(),
                  QStringLiteral("0003"));
        // All handles point into the same tree, so only one document is counted.
        EXPECT_EQ(nfexml::TDocumentoXML::Vivos(), 1);
    }
    // With raiz gone, the single duplicate handle still holds the whole document.
    EXPECT_EQ(nfexml::TDocumentoXML::Vivos(), 1);
    EXPECT_EQ(dup->Get_VDup(), QStringLiteral("85.18"));
    // Releasing the last node handle frees the document, and the counter drops to zero.
    dup.reset();
    EXPECT_EQ(nfexml::TDocumentoXML::Vivos(), 0);
}

// --- regras de busca ---------------------------------------------------------------

TEST(NFeBusca, RegrasDeBuscaEmDocumentosPequenos)
{
    // Each named case is a lambda run under SCOPED_TRACE, so a failure reports which case broke.
    // Nodes are local to each lambda and are released when it returns.
    struct TCaso
    {
        const char* nome;
        std::function<void()> confere;
    };
    const TCaso casos[] = {
        {"emit sem xFant ganha um xFant vazio no fim, uma vez só",
         [] {
             // Reading an absent xFant appends an empty one after the last child of emit. The
             // second read finds that element and appends nothing more.
             auto inf = Inf110(Proc("<emit><CNPJ>1</CNPJ><xNome>N</xNome><IE>2</IE></emit>"));
             auto emi = inf->Get_Emit();
             EXPECT_EQ(emi->Get_XFant(), QString());
             EXPECT_EQ(emi->Get_XFant(), QString());
             EXPECT_EQ(NomesFilhos(emi), (QStringList{"CNPJ", "xNome", "IE", "xFant"}));
         }},
        {"Id ausente de infNFe é acrescentado vazio",
         [] {
             auto inf = Inf110(Proc("<ide/>"));
             // Reading has a side effect here: Get_Id adds an empty Id attribute when none exists,
             // as the two HasAttribute checks show.
             EXPECT_FALSE(inf->HasAttribute("Id"));
             EXPECT_EQ(inf->Get_Id(), QString());
             EXPECT_TRUE(inf->HasAttribute("Id"));
         }},
        {"avulsa ausente lê vazio e cresce pelo que foi lido",
         [] {
             // Reading an absent group appends avulsa at the end of infNFe. Inside it, only the
             // fields actually read are created, in the order they were read (CNPJ, then xOrgao).
             auto inf = Inf110(Proc("<ide/>"));
             auto av = inf->Get_Avulsa();
             EXPECT_EQ(av->Get_CNPJ(), QString());
             EXPECT_EQ(av->Get_XOrgao(), QString());
             EXPECT_EQ(NomesFilhos(av), (QStringList{"CNPJ", "xOrgao"}));
             EXPECT_EQ(NomesFilhos(inf).last(), QStringLiteral("avulsa"));
         }},
        {"nfe:cUF com prefixo é achado pelo nome local",
         [] {
             // The prefix is declared on the root through extraRaiz. Matching by namespace URI and
             // local name finds the prefixed element, so no second cUF is added.
             auto inf = Inf110(Proc("<ide><nfe:cUF>35</nfe:cUF></ide>",
                                    "xmlns:nfe=\"http://www.portalfiscal.inf.br/nfe\""));
             EXPECT_EQ(inf->Get_Ide()->Get_CUF(), QStringLiteral("35"));
             EXPECT_EQ(inf->Get_Ide()->ChildNodeCount(), 1);
         }},
        {"cUF de outro namespace não é o membro",
         [] {
             // The cUF in urn:outro is not matched. Reading appends a new, empty cUF in the NF-e
             // namespace after it, giving two children.
             auto inf = Inf110(Proc("<ide><cUF xmlns=\"urn:outro\">99</cUF></ide>"));
             auto ide = inf->Get_Ide();
             EXPECT_EQ(ide->Get_CUF(), QString());
             EXPECT_EQ(ide->ChildNodeCount(), 2);
             EXPECT_EQ(ide->ChildElements().at(1)->NamespaceURI(), QLatin1String(nfexml::NS_NFE));
         }},
        {"cUF com um elemento dentro falha na leitura e na escrita",
         [] {
             // A child element where text is expected makes both the getter and the setter throw
             // the same message, so neither overwrites the content.
             auto ide = Inf110(Proc("<ide><cUF><x>1</x></cUF></ide>"))->Get_Ide();
             const QString msg = QStringLiteral("Element does not contain a single text node");
             EXPECT_EQ(MensagemDe([&] { ide->Get_CUF(); }), msg);
             EXPECT_EQ(MensagemDe([&] { ide->Set_CUF(QStringLiteral("35")); }), msg);
         }},
        {"lista de det: item 0, limite, Add no fim de infNFe",
         [] {
             // Covers several list rules. Get_Item returns the same object on each call, and index
             // 3 of three items throws with the index in its message. Add appends after the last
             // child of infNFe (after cobr), not after the last det. Get_Det hands back the same
             // list object each time.
             auto inf = Inf110(Proc("<ide/><det nItem=\"1\"/><det nItem=\"2\"/><det nItem=\"3\"/>"
                                    "<total/><transp/><cobr/>"));
             auto dets = inf->Get_Det();
             ASSERT_EQ(dets->Count(), 3);
             EXPECT_EQ(dets->Get_Item(0)->Get_NItem(), QStringLiteral("1"));
             EXPECT_EQ(dets->Get_Item(0).get(), dets->Get_Item(0).get());
             EXPECT_EQ(MensagemDe([&] { dets->Get_Item(3); }), QStringLiteral("List index out of bounds (3)"));
             auto novo = dets->Add();
             novo->Set_NItem(QStringLiteral("4"));
             EXPECT_EQ(dets->Count(), 4);
             EXPECT_EQ(dets->Get_Item(3).get(), novo.get());
             EXPECT_EQ(NomesFilhos(inf), (QStringList{"ide", "det", "det", "det", "total", "transp", "cobr", "det"}));
             EXPECT_EQ(inf->Get_Det().get(), dets.get());
         }},
        {"Insert(0) na lista de dup põe a nova antes de fat",
         [] {
             // Insert(0) places the new dup before the first child of cobr, which is fat. The list
             // counts only dup elements, so fat does not shift the indexes and the new item is
             // item 0.
             auto cobr = Inf110(Proc("<cobr><fat><nFat>1</nFat></fat><dup><nDup>A</nDup></dup></cobr>"))->Get_Cobr();
             auto nova = cobr->Get_Dup()->Insert(0);
             nova->Set_NDup(QStringLiteral("B"));
             EXPECT_EQ(NomesFilhos(cobr), (QStringList{"dup", "fat", "dup"}));
             EXPECT_EQ(cobr->Get_Dup()->Count(), 2);
             EXPECT_EQ(cobr->Get_Dup()->Get_Item(0)->Get_NDup(), QStringLiteral("B"));
             EXPECT_EQ(cobr->Get_Fat()->Get_NFat(), QStringLiteral("1"));
         }},
        {"retirada e entrega são dois nós",
         [] {
             // retirada and entrega have the same child layout but are separate nodes, so setting
             // xMun on one leaves the other unchanged.
             auto inf = Inf110(Proc("<retirada><xMun>A</xMun></retirada><entrega><xMun>B</xMun></entrega>"));
             inf->Get_Retirada()->Set_XMun(QStringLiteral("C"));
             EXPECT_EQ(inf->Get_Retirada()->Get_XMun(), QStringLiteral("C"));
             EXPECT_EQ(inf->Get_Entrega()->Get_XMun(), QStringLiteral("B"));
             EXPECT_NE(inf->Get_Retirada().get(), inf->Get_Entrega().get());
         }},
        {"ICMS70 e ICMS90 lidos por nome, cada um na sua ordem",
         [] {
             // ICMS70 has pRedBC before vBC, while ICMS90 has them the other way round. The
             // getters find children by name, so both orders read correctly.
             auto inf = Inf110(Proc("<det nItem=\"1\"><imposto><ICMS>"
                                    "<ICMS70><orig>0</orig><CST>70</CST><modBC>3</modBC><pRedBC>10.00</pRedBC>"
                                    "<vBC>90.00</vBC></ICMS70>"
                                    "<ICMS90><orig>1</orig><CST>90</CST><modBC>3</modBC><vBC>80.00</vBC>"
                                    "<pRedBC>20.00</pRedBC></ICMS90></ICMS></imposto></det>"));
             auto icms = inf->Get_Det()->Get_Item(0)->Get_Imposto()->Get_ICMS();
             EXPECT_EQ(icms->Get_ICMS70()->Get_PRedBC(), QStringLiteral("10.00"));
             EXPECT_EQ(icms->Get_ICMS70()->Get_VBC(), QStringLiteral("90.00"));
             EXPECT_EQ(icms->Get_ICMS90()->Get_PRedBC(), QStringLiteral("20.00"));
             EXPECT_EQ(icms->Get_ICMS90()->Get_VBC(), QStringLiteral("80.00"));
         }},
        {"ICMS00 de um ICMS só com ICMSSN102 é acrescentado depois dele",
         [] {
             // The 2.00 loader also takes bytes plus a name. ICMS00 is absent, so reading it
             // appends it after ICMSSN102, and the existing group keeps its values.
             auto r = nfe200::LoadnfeProcV200(
                 Proc("<det nItem=\"1\"><imposto><ICMS><ICMSSN102><orig>0</orig><CSOSN>102</CSOSN>"
                      "</ICMSSN102></ICMS></imposto></det>"),
                 QStringLiteral("sn.xml"));
             auto icms = r->Get_NFe()->Get_InfNFe()->Get_Det()->Get_Item(0)->Get_Imposto()->Get_ICMS();
             EXPECT_EQ(icms->Get_ICMS00()->Get_VBC(), QString());
             EXPECT_EQ(NomesFilhos(icms), (QStringList{"ICMSSN102", "ICMS00"}));
             EXPECT_EQ(icms->Get_ICMSSN102()->Get_CSOSN(), QStringLiteral("102"));
             EXPECT_EQ(icms->Get_ICMSSN102()->Get_Orig(), QStringLiteral("0"));
         }},
        {"dVenc e hSaiEnt voltam sem mudança",
         [] {
             // Date and time texts come back exactly as stored, with no reformatting.
             auto r = nfe200::LoadnfeProcV200(Dados(QStringLiteral("nfeProc_v2.00.xml")));
             auto inf = r->Get_NFe()->Get_InfNFe();
             EXPECT_EQ(inf->Get_Cobr()->Get_Dup()->Get_Item(1)->Get_DVenc(), QStringLiteral("2011-06-10"));
             EXPECT_EQ(inf->Get_Ide()->Get_HSaiEnt(), QStringLiteral("14:30:15"));
         }},
        {"setter grava o texto literalmente, também em atributo",
         [] {
             auto inf = Inf110(Proc("<ide><natOp>x</natOp></ide>"));
             // The text mixes markup characters with an already escaped "&amp;". Setters must
             // store it as literal characters, with no decoding.
             const QString t = QStringLiteral("A & B <C> \"d\" &amp;");
             inf->Get_Ide()->Set_NatOp(t);
             inf->Set_Id(t);
             EXPECT_EQ(inf->Get_Ide()->Get_NatOp(), t);
             EXPECT_EQ(inf->Get_Id(), t);
             // Serialization escapes &, < and > in the stored text, so the literal "&" comes out
             // as "&amp;".
             EXPECT_TRUE(inf->XML().contains(QLatin1String("A &amp; B &lt;C&gt;")));
         }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        c.confere();
    }
    // Every case lambda has returned and dropped its nodes, so no document may remain alive.
    EXPECT_EQ(nfexml::TDocumentoXML::Vivos(), 0);
}

// The 1.10 binding reads Signature in the W3C namespace, and those reads add no nodes under NFe. A
// transform without XPath children reports Count 0, and Add appends a string that is then readable
// at index 0.
TEST(NFeBusca, AssinaturaLidaNoNamespaceDoW3C)
{
    auto raiz = nfe110::CarregaXmlNFeProc110(Dados(QStringLiteral("nfeProc_v1.10.xml")));
    auto nfe = raiz->Get_NFe();
    EXPECT_EQ(nfe->Get_Signature()->Get_SignedInfo()->Get_Reference()->Get_DigestValue(),
              QStringLiteral("k0BZ8xbm5jvFrS8h3pDeG0z6YrA="));
    EXPECT_EQ(nfe->ChildNodeCount(), 2);
    auto tr = nfe->Get_Signature()->Get_SignedInfo()->Get_Reference()->Get_Transforms()->Get_Item(0);
    EXPECT_EQ(tr->Count(), 0);
    tr->Add(QStringLiteral("not(ancestor-or-self::x)"));
    EXPECT_EQ(tr->Count(), 1);
    EXPECT_EQ(tr->Get_Item(0), QStringLiteral("not(ancestor-or-self::x)"));
}

// --- entrada de fora não chega a arquivo nem à rede ---------------------------------

namespace {
// Every URL that libxml passes to the external entity loader while Gravador is installed, with a
// null URL stored as an empty string.
QStringList g_pedidos;
// The loader that was active before Gravador. Gravador calls it unconditionally, so it must be set
// before Gravador is installed.
xmlExternalEntityLoader g_anterior = nullptr;
// Records each request and then delegates, so loading behaves as before apart from the recording.
xmlParserInputPtr Gravador(const char* url, const char* id, xmlParserCtxtPtr ctxt)
{
    g_pedidos << QString::fromUtf8(url ? url : "");
    return g_anterior(url, id, ctxt);
}
} // namespace

TEST(NFeSeguranca, EntidadesExternasEDtdRemotaNaoSaoLidas)
{
    nfexml::InicializaXml();
    // The temporary folder and the server live until the end of the test, so the file path and the
    // port in the inputs stay valid while parsing.
    QTemporaryDir pasta;
    const QString segredo = pasta.filePath(QStringLiteral("segredo.txt"));
    {
        QFile f(segredo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // A marker text. Every later check searches the output for "SEGREDO" to see whether the
        // file contents leaked in.
        f.write("SEGREDO-INTERNO-42");
    }
    QTcpServer servidor;
    // Listens on localhost on any free port; serverPort() then supplies that port for the DTD URL.
    ASSERT_TRUE(servidor.listen(QHostAddress::LocalHost));

    // An internal subset declares entity x as the local marker file, and xNome references it.
    const QByteArray comEntidade =
        "<?xml version=\"1.0\"?><!DOCTYPE nfeProc [<!ENTITY x SYSTEM \"file://" + segredo.toUtf8() +
        "\">]><nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"2.00\"><NFe><infNFe>"
        "<emit><xNome>&x;</xNome></emit></infNFe></NFe></nfeProc>";
    // A DOCTYPE with an external DTD URL that points at the local server.
    const QByteArray comDtd = "<?xml version=\"1.0\"?><!DOCTYPE nfeProc SYSTEM \"http://127.0.0.1:" +
                              QByteArray::number(servidor.serverPort()) +
                              "/x.dtd\"><nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"2.00\">"
                              "<NFe><infNFe><emit><xNome>N</xNome></emit></infNFe></NFe></nfeProc>";

    g_pedidos.clear();
    // The previous loader is saved before Gravador is installed, because Gravador delegates to it.
    g_anterior = xmlGetExternalEntityLoader();
    xmlSetExternalEntityLoader(Gravador);
    // The 1.10 loader may either reject an input with a parse error or load it without the file
    // contents; both outcomes are accepted. The 2.00 loader is expected to load both inputs
    // without throwing.
    for (const QByteArray& xml : {comEntidade, comDtd}) {
        try {
            auto raiz = nfe110::CarregaXmlNFeProc110(xml, QStringLiteral("fora.xml"));
            EXPECT_FALSE(raiz->XML().contains(QLatin1String("SEGREDO")));
            QString nome;
            // Reading xNome may throw when the unexpanded entity leaves it without a single text
            // node. The name then stays empty and the check still holds.
            try {
                nome = raiz->Get_NFe()->Get_InfNFe()->Get_Emit()->Get_XNome();
            } catch (const nfexml::EXMLErro&) {
            }
            EXPECT_FALSE(nome.contains(QLatin1String("SEGREDO")));
        } catch (const nfexml::EXMLErro& e) {
            EXPECT_TRUE(e.Message().startsWith(QLatin1String("Erro ao ler o XML"))) << e.Message().toStdString();
        }
        auto r200 = nfe200::LoadnfeProcV200(xml, QStringLiteral("fora.xml"));
        EXPECT_FALSE(r200->XML().contains(QLatin1String("SEGREDO")));
    }
    // Restores the saved loader so later tests do not run through Gravador.
    xmlSetExternalEntityLoader(g_anterior);
    // The file path must never have been requested from the loader.
    for (const QString& p : std::as_const(g_pedidos))
        EXPECT_FALSE(p.contains(QLatin1String("segredo.txt"))) << p.toStdString();
    // Lets the event loop process a pending incoming connection, so that hasPendingConnections
    // reflects any attempt to fetch the DTD.
    QCoreApplication::processEvents();
    EXPECT_FALSE(servidor.hasPendingConnections());
}

// Copies the 2.00 package into a folder whose name has a space and a non-ASCII letter, and
// validates from there. It then lists a schema that is also reached through another schema's
// include.
TEST(NFeEsquemas, PastaComEspacosEArquivoIncluidoPorDoisCaminhos)
{
    QTemporaryDir raiz;
    const QString pasta = raiz.filePath(QStringLiteral("Meus Esquemas ç"));
    ASSERT_TRUE(QDir().mkpath(pasta));
    // Copies every .xsd file so that all include targets resolve inside the new folder.
    for (const QString& a : QDir(Esquemas(QStringLiteral("PL_006v"))).entryList({QStringLiteral("*.xsd")}))
        ASSERT_TRUE(QFile::copy(QDir(Esquemas(QStringLiteral("PL_006v"))).filePath(a), QDir(pasta).filePath(a)));
    const auto r = nfexml::TValidadorXSD::ValidaArquivo(pasta, {QStringLiteral("procNFe_v2.00.xsd")}, nfexml::NS_NFE,
                                                        Dados(QStringLiteral("nfeProc_v2.00.xml")));
    EXPECT_TRUE(r.Valido) << r.Mensagem().toStdString();
    // leiauteCancNFe também vem pelo include de procCancNFe: compila uma vez.
    const auto c = nfexml::TValidadorXSD::ValidaTexto(
        pasta, {QStringLiteral("leiauteCancNFe_v2.00.xsd"), QStringLiteral("procCancNFe_v2.00.xsd")}, nfexml::NS_NFE,
        "<procCancNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"2.00\"/>");
    // The empty procCancNFe is rejected as content, not as a schema compile failure, and the
    // reason names cancNFe. This shows the overlapping schema set compiled.
    EXPECT_FALSE(c.Valido);
    EXPECT_TRUE(c.Motivo.contains(QLatin1String("cancNFe"))) << c.Motivo.toStdString();
}
