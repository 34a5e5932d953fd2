/*
 * Builds sample version 2.00 NF-e documents for tests from TOpcoesNFe. MontaNFe200 creates an
 * empty document, fills its infNFe with fixed issuer, recipient, item, total, transport and
 * billing data, and then adds an enveloped XML signature. The signature's reference points back at
 * the Id that was set on infNFe, so the two fill steps must run in that order. The number, the
 * item count and whether the issuer has a name come from the options; every other field is a
 * constant, so equal options give identical documents.
 */
#include "ApoioNFe.h"

namespace apoionfe {

namespace {
// Pastes the number, zero-padded to 9 digits, between a fixed prefix and a fixed suffix. For
// example, 42 becomes "000000042" in the middle. Numbers longer than 9 digits are not cut, so they
// make a longer key.
QString Chave(int numero)
{
    return QStringLiteral("3511051234567800019555001%1%2")
        .arg(numero, 9, 10, QLatin1Char('0'))
        .arg(QStringLiteral("1000012340"));
}
} // namespace

void PreencheInfNFe200(const nfe200::IXMLInfNFe& inf, const TOpcoesNFe& o)
{
    const QString chave = Chave(o.numero);
    inf->Set_Versao(QStringLiteral("2.00"));
    // The Id is "NFe" followed by the key. PreencheAssinatura later reads it back to build the
    // reference URI.
    inf->Set_Id(QStringLiteral("NFe") + chave);
    auto ide = inf->Get_Ide();
    ide->Set_CUF(QStringLiteral("35"));
    ide->Set_CNF(QStringLiteral("00001234"));
    // The text holds the XML special characters &, < and >, so writing out this field has to
    // escape them.
    ide->Set_NatOp(QStringLiteral("Venda & revenda <combustível>"));
    ide->Set_IndPag(QStringLiteral("0"));
    ide->Set_Mod(QStringLiteral("55"));
    ide->Set_Serie(QStringLiteral("1"));
    ide->Set_NNF(QString::number(o.numero));
    ide->Set_DEmi(QStringLiteral("2011-05-02"));
    ide->Set_DSaiEnt(QStringLiteral("2011-05-02"));
    ide->Set_HSaiEnt(QStringLiteral("14:30:15"));
    ide->Set_TpNF(QStringLiteral("1"));
    ide->Set_CMunFG(QStringLiteral("3550308"));
    ide->Set_TpImp(QStringLiteral("1"));
    ide->Set_TpEmis(QStringLiteral("1"));
    ide->Set_CDV(QStringLiteral("0"));
    ide->Set_TpAmb(QStringLiteral("2"));
    ide->Set_FinNFe(QStringLiteral("1"));
    ide->Set_ProcEmi(QStringLiteral("0"));
    ide->Set_VerProc(QStringLiteral("Dudorer 15.4"));

    auto emi = inf->Get_Emit();
    emi->Set_CNPJ(QStringLiteral("12345678000195"));
    // The name is set only when asked for, which lets tests build an issuer that has no name
    // element.
    if (o.comNomeEmitente)
        emi->Set_XNome(QStringLiteral("Auto Posto Dudorer Ltda"));
    auto ender = emi->Get_EnderEmit();
    ender->Set_XLgr(QStringLiteral("Avenida Brasil"));
    ender->Set_Nro(QStringLiteral("1000"));
    ender->Set_XBairro(QStringLiteral("Centro"));
    ender->Set_CMun(QStringLiteral("3550308"));
    ender->Set_XMun(QStringLiteral("São Paulo"));
    ender->Set_UF(QStringLiteral("SP"));
    ender->Set_CEP(QStringLiteral("01001000"));
    emi->Set_IE(QStringLiteral("111222333444"));
    emi->Set_CRT(QStringLiteral("3"));

    auto dest = inf->Get_Dest();
    dest->Set_CNPJ(QStringLiteral("98765432000198"));
    dest->Set_XNome(QStringLiteral("Cliente S.A."));
    auto ed = dest->Get_EnderDest();
    ed->Set_XLgr(QStringLiteral("Rua das Flores"));
    ed->Set_Nro(QStringLiteral("25"));
    ed->Set_XBairro(QStringLiteral("Jardim"));
    ed->Set_CMun(QStringLiteral("3509502"));
    ed->Set_XMun(QStringLiteral("Campinas"));
    ed->Set_UF(QStringLiteral("SP"));
    dest->Set_IE(QStringLiteral("ISENTO"));

    // Adds one item per unit of o.itens, and each item is worth 10.00. If o.itens is zero or
    // negative, no det element is added at all.
    for (int i = 1; i <= o.itens; ++i) {
        auto det = inf->Get_Det()->Add();
        det->Set_NItem(QString::number(i));
        auto prod = det->Get_Prod();
        // Product codes are the item index padded to 4 digits, so item 7 gets the code "0007".
        prod->Set_CProd(QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')));
        prod->Set_CEAN(QString());
        prod->Set_XProd(QStringLiteral("Produto %1").arg(i));
        prod->Set_NCM(QStringLiteral("27101932"));
        prod->Set_CFOP(QStringLiteral("5102"));
        prod->Set_UCom(QStringLiteral("UN"));
        prod->Set_QCom(QStringLiteral("1.0000"));
        prod->Set_VUnCom(QStringLiteral("10.0000"));
        prod->Set_VProd(QStringLiteral("10.00"));
        prod->Set_CEANTrib(QString());
        prod->Set_UTrib(QStringLiteral("UN"));
        prod->Set_QTrib(QStringLiteral("1.0000"));
        prod->Set_VUnTrib(QStringLiteral("10.0000"));
        prod->Set_IndTot(QStringLiteral("1"));
        auto imp = det->Get_Imposto();
        auto icms = imp->Get_ICMS()->Get_ICMS00();
        icms->Set_Orig(QStringLiteral("0"));
        icms->Set_CST(QStringLiteral("00"));
        icms->Set_ModBC(QStringLiteral("3"));
        icms->Set_VBC(QStringLiteral("10.00"));
        icms->Set_PICMS(QStringLiteral("18.00"));
        icms->Set_VICMS(QStringLiteral("1.80"));
        auto pis = imp->Get_PIS()->Get_PISAliq();
        pis->Set_CST(QStringLiteral("01"));
        pis->Set_VBC(QStringLiteral("10.00"));
        pis->Set_PPIS(QStringLiteral("1.65"));
        pis->Set_VPIS(QStringLiteral("0.17"));
        auto cof = imp->Get_COFINS()->Get_COFINSAliq();
        cof->Set_CST(QStringLiteral("01"));
        cof->Set_VBC(QStringLiteral("10.00"));
        cof->Set_PCOFINS(QStringLiteral("7.60"));
        cof->Set_VCOFINS(QStringLiteral("0.76"));
    }

    auto tot = inf->Get_Total()->Get_ICMSTot();
    // The total is 10 times the item count. For 3 items this gives "30.00", and for 0 items it
    // gives "0.00".
    const QString v = QStringLiteral("%1.00").arg(10 * o.itens);
    // Sets every listed total to "0.00" through member-function pointers, so that no total element
    // is left unset. The three lines below then replace only the base, products and invoice totals
    // with v.
    for (auto set : {&nfe200::TXMLICMSTot::Set_VBC, &nfe200::TXMLICMSTot::Set_VICMS, &nfe200::TXMLICMSTot::Set_VBCST,
                     &nfe200::TXMLICMSTot::Set_VST, &nfe200::TXMLICMSTot::Set_VProd, &nfe200::TXMLICMSTot::Set_VFrete,
                     &nfe200::TXMLICMSTot::Set_VSeg, &nfe200::TXMLICMSTot::Set_VDesc, &nfe200::TXMLICMSTot::Set_VII,
                     &nfe200::TXMLICMSTot::Set_VIPI, &nfe200::TXMLICMSTot::Set_VPIS,
                     &nfe200::TXMLICMSTot::Set_VCOFINS, &nfe200::TXMLICMSTot::Set_VOutro,
                     &nfe200::TXMLICMSTot::Set_VNF})
        ((*tot).*set)(QStringLiteral("0.00"));
    tot->Set_VBC(v);
    tot->Set_VProd(v);
    tot->Set_VNF(v);

    auto transp = inf->Get_Transp();
    transp->Set_ModFrete(QStringLiteral("0"));
    auto cobr = inf->Get_Cobr();
    cobr->Get_Fat()->Set_NFat(QString::number(o.numero));
    // Always adds three installments of 1.00, numbered "numero/p", for example "42/1". The due day
    // is p*9 padded to two digits, giving days 09, 18 and 27.
    for (int p = 1; p <= 3; ++p) {
        auto dup = cobr->Get_Dup()->Add();
        dup->Set_NDup(QStringLiteral("%1/%2").arg(o.numero).arg(p));
        dup->Set_DVenc(QStringLiteral("2011-06-%1").arg(p * 9, 2, 10, QLatin1Char('0')));
        dup->Set_VDup(QStringLiteral("1.00"));
    }
}

void PreencheAssinatura(const xmldsig::IXMLSignatureType& sig, const QString& id)
{
    auto si = sig->Get_SignedInfo();
    si->Get_CanonicalizationMethod()->Set_Algorithm(
        QStringLiteral("http://www.w3.org/TR/2001/REC-xml-c14n-20010315"));
    si->Get_SignatureMethod()->Set_Algorithm(QStringLiteral("http://www.w3.org/2000/09/xmldsig#rsa-sha1"));
    auto ref = si->Get_Reference();
    // The URI is "#" plus the infNFe Id, so it names the element that the enveloped signature
    // covers.
    ref->Set_URI(QStringLiteral("#") + id);
    auto tr = ref->Get_Transforms();
    tr->Add()->Set_Algorithm(QStringLiteral("http://www.w3.org/2000/09/xmldsig#enveloped-signature"));
    tr->Add()->Set_Algorithm(QStringLiteral("http://www.w3.org/TR/2001/REC-xml-c14n-20010315"));
    ref->Get_DigestMethod()->Set_Algorithm(QStringLiteral("http://www.w3.org/2000/09/xmldsig#sha1"));
    // The digest, the signature value and the certificate are fixed strings, and nothing here
    // computes them from the document.
    ref->Set_DigestValue(QStringLiteral("AAAAAAAAAAAAAAAAAAAAAAAAAAA="));
    sig->Get_SignatureValue()->SetText(QStringLiteral("QUJDRA=="));
    sig->Get_KeyInfo()->Get_X509Data()->Set_X509Certificate(QStringLiteral("Q0VSVA=="));
}

nfe200::IXMLTNFe MontaNFe200(const TOpcoesNFe& opcoes)
{
    auto nfe = nfe200::NovaNFe();
    auto inf = nfe->Get_InfNFe();
    PreencheInfNFe200(inf, opcoes);
    // The Id is read back from inf, so it must already have been set by PreencheInfNFe200 on the
    // line above.
    PreencheAssinatura(nfe->Get_Signature(), inf->Get_Id());
    return nfe;
}

} // namespace apoionfe
