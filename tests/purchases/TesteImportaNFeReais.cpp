// Real authorised supplier invoices of layout 2.00 (public test fixtures,
// copied into dados/nfe) through the import: the totals check, the issuer's
// signature and the authorisation protocol, the settings a new database is
// seeded with, and the entry the import screen writes.
#include "ImportaNFeTeste.h"

#include "core/PastaPrograma.h"

namespace {

// Header discount 50.00 (on item 1), Simples Nacional issuer (ICMSSN500),
// a service item outside the total (indTot 0, ISSQN 90.00); vNF 540.00.
const char* const NotaDesconto = "nfeProc-200-488-desconto-simples.xml";
// The same invoice with item 1's quantity changed from 10 to 90 after signing.
const char* const NotaAlterada = "nfeProc-200-488-alterada-apos-assinar.xml";
// One item with IPI (5 %) under ICMS00 (origin 5, 12 %); vNF 51.69.
const char* const NotaIpi = "nfeProc-200-44525-ipi.xml";

QByteArray LeNota(const char* nome)
{
    QFile f(QDir(QStringLiteral(DUDORER_DADOS_NFE)).filePath(QString::fromLatin1(nome)));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
    return f.readAll();
}

QByteArray Troca(QByteArray bytes, const char* de, const char* para)
{
    EXPECT_EQ(bytes.count(de), 1) << de;
    return bytes.replace(de, para);
}

} // namespace

// ---------------------------------------------------------------- totals

TEST(ImportaNFeReais, TotaisConferemComDescontoServicoForaDoTotalEIpi)
{
    const QByteArray desconto = LeNota(NotaDesconto);
    struct Caso {
        const char* nome;
        QByteArray bytes;
        bool confere;
    };
    const Caso casos[] = {
        {"desconto, Simples Nacional e servico fora do total", desconto, true},
        {"IPI", LeNota(NotaIpi), true},
        {"vNF a um centavo", Troca(desconto, "<vNF>540.00</vNF>", "<vNF>540.01</vNF>"), true},
        {"vNF dois centavos acima", Troca(desconto, "<vNF>540.00</vNF>", "<vNF>540.02</vNF>"), false},
        {"desconto da nota maior", Troca(desconto, "<vDesc>50.00</vDesc><vII>", "<vDesc>60.00</vDesc><vII>"), false},
        // The service item is outside vProd; only its own check sees it.
        {"servico diferente de quantidade x valor", Troca(desconto, "<vProd>90.00</vProd>", "<vProd>91.00</vProd>"),
         false},
        {"quantidade alterada depois de assinar", LeNota(NotaAlterada), false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TClassNFeImportaXMLv200 leitor(c.bytes);
        EXPECT_EQ(TDmImpNfe::FConfereTotaisNFe(leitor), c.confere);
    }
}

// ---------------------------------------------------------------- signature and protocol

TEST_F(ImportaNFeArquivos, AssinaturaDoEmitenteEProtocoloConferidos)
{
    const QByteArray boa = LeNota(NotaDesconto);
    QByteArray semAssinatura = boa;
    {
        const qsizetype i = semAssinatura.indexOf("<Signature");
        const qsizetype f = semAssinatura.indexOf("</Signature>");
        ASSERT_TRUE(i > 0 && f > i);
        semAssinatura.remove(i, f + qsizetype(strlen("</Signature>")) - i);
    }
    const QString assinatura = QStringLiteral("A assinatura digital da NF-e não confere: a nota não será importada.\n");
    const QString protocolo =
        QStringLiteral("O protocolo de autorização não é o desta NF-e: a nota não será importada.\n");
    struct Caso {
        const char* nome;
        QByteArray bytes;
        QString inicio;
        QString motivo;
    };
    const Caso casos[] = {
        {"alterada depois de assinar", LeNota(NotaAlterada), assinatura, QStringLiteral("DigestValue")},
        {"valor da assinatura trocado",
         Troca(boa, "<SignatureValue>pSDFSfsSA2Ze", "<SignatureValue>pSDFSfsSA2Zf"), assinatura,
         QStringLiteral("SignatureValue")},
        {"protocolo de outra nota",
         Troca(boa, "<chNFe>11101284613439000180550010000004881093997017</chNFe>",
               "<chNFe>11101284613439000180550010000004891093997010</chNFe>"),
         protocolo, QStringLiteral("chave de acesso")},
        {"digVal de outra nota",
         Troca(boa, "<digVal>DGTa0m6/dOui5S46nfHyqifBZ1U=</digVal>", "<digVal>AGTa0m6/dOui5S46nfHyqifBZ1U=</digVal>"),
         protocolo, QStringLiteral("digVal")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        m_msgs.registros.clear();
        const QString erro = Valida(Grava(c.bytes));
        EXPECT_TRUE(erro.startsWith(c.inicio)) << erro.toStdString();
        EXPECT_TRUE(erro.contains(c.motivo)) << erro.toStdString();
        EXPECT_EQ(m_msgs.Textos(), QStringList{erro});
    }
    // An unsigned file is refused too (the layout requires the signature).
    m_msgs.registros.clear();
    EXPECT_FALSE(Valida(Grava(semAssinatura)).isEmpty());
    EXPECT_EQ(m_msgs.Textos().size(), 1);

    // The authorised files as they came.
    m_msgs.registros.clear();
    EXPECT_EQ(Valida(Grava(boa)), QString());
    EXPECT_EQ(Valida(Grava(LeNota(NotaIpi))), QString());
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
}

TEST_F(ImportaNFeArquivos, FormatacaoMudadaNaParteAssinadaRecusa)
{
    // The digest covers infNFe as it stands in the file: a blank between its
    // elements is content (an outside verifier refuses it too). Blanks
    // outside the signed parts change nothing.
    const QByteArray boa = LeNota(NotaDesconto);
    const QString assinatura = QStringLiteral("A assinatura digital da NF-e não confere: a nota não será importada.\n");
    struct Caso {
        const char* nome;
        QByteArray bytes;
        const char* motivo; // null: aceita
    };
    const Caso casos[] = {
        {"um espaço dentro de infNFe", Troca(boa, "<emit>", "<emit> "), "DigestValue"},
        {"quebra de linha antes de </infNFe>", Troca(boa, "</infAdic></infNFe>", "</infAdic>\n</infNFe>"),
         "DigestValue"},
        {"espaço dentro de SignedInfo", Troca(boa, "<SignedInfo>", "<SignedInfo> "), "SignatureValue"},
        {"quebra de linha entre NFe e protNFe", Troca(boa, "</NFe><protNFe", "</NFe>\n  <protNFe"), nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        m_msgs.registros.clear();
        const QString erro = Valida(Grava(c.bytes));
        if (!c.motivo) {
            EXPECT_EQ(erro, QString());
            continue;
        }
        EXPECT_TRUE(erro.startsWith(assinatura)) << erro.toStdString();
        EXPECT_TRUE(erro.contains(QLatin1String(c.motivo))) << erro.toStdString();
        EXPECT_EQ(m_msgs.Textos(), QStringList{erro});
    }
}

TEST_F(ImportaNFeArquivos, AssinadaDeNovoComCertificadoQueNaoEDoEmitenteRecusa)
{
    // The invoice of CNPJ 84.613.439/0001-80, item 1's quantity changed and
    // the whole signed again (digest, signature and the protocol's digVal
    // agree): only whose certificate it is tells it apart.
    const QByteArray alterada = Troca(LeNota(NotaDesconto), "<qCom>10.0000</qCom>", "<qCom>90.0000</qCom>");
    const QString recusa =
        QStringLiteral("O certificado digital que assinou a NF-e não é do emitente: a nota não será importada.\n");
    struct Caso {
        const char* nome;
        TChaveTesteNFe chave;
        QString erro;
    };
    const Caso casos[] = {
        {"certificado de outro CNPJ", NovaChaveTesteNFe("OUTRA EMPRESA LTDA:99888777000166"),
         recusa + QStringLiteral("O certificado é do CNPJ 99.888.777/0001-66 e o emitente da NF-e é o CNPJ "
                                 "84.613.439/0001-80.")},
        // The ICP-Brasil field holds the CNPJ; the name can say anything.
        {"CNPJ do emitente só no nome", NovaChaveTesteNFe("SOCIBRA:84613439000180", "99888777000166"),
         recusa + QStringLiteral("O certificado é do CNPJ 99.888.777/0001-66 e o emitente da NF-e é o CNPJ "
                                 "84.613.439/0001-80.")},
        {"certificado sem CNPJ", NovaChaveTesteNFe("QUALQUER UM"),
         recusa + QStringLiteral("O certificado (QUALQUER UM) não traz CNPJ; o CNPJ do emitente é 84.613.439/0001-80.")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        m_msgs.registros.clear();
        const QString erro = Valida(Grava(AssinaDeNovoNFe(alterada, c.chave)));
        EXPECT_EQ(erro, c.erro);
        EXPECT_EQ(m_msgs.Textos(), QStringList{erro});
    }
}

TEST_F(ImportaNFeArquivos, CertificadoDaRaizDoEmitenteAceitoEAvisoForaDaValidade)
{
    // Another branch of the issuer (same CNPJ root) may sign; a certificate
    // that was not valid on the date of issue (02/12/2010) is warned about
    // and the file is still accepted.
    const QByteArray boa = LeNota(NotaDesconto);
    m_msgs.registros.clear();
    EXPECT_EQ(Valida(Grava(AssinaDeNovoNFe(boa, NovaChaveTesteNFe("SOCIBRA FILIAL", "84613439000261")))), QString());
    EXPECT_EQ(m_msgs.Textos(), QStringList());

    m_msgs.registros.clear();
    EXPECT_EQ(Valida(Grava(AssinaDeNovoNFe(
                  boa, NovaChaveTesteNFe("SOCIBRA:84613439000180", nullptr, "20110101000000Z", "20111231235959Z")))),
              QString());
    EXPECT_EQ(m_msgs.Textos(),
              QStringList{QStringLiteral("Atenção: o certificado digital que assinou a NF-e não era válido na data de "
                                         "emissão (02/12/2010). Validade do certificado: de 01/01/2011 a 31/12/2011.")});
}

TEST_F(ImportaNFeArquivos, PalavrasDeDtdEmComentarioOuCdataNaoRecusam)
{
    // The words are text: the real DTD check is the parser's, and a signed
    // document's comments and CDATA text leave its signature valid.
    QByteArray comentario = LeNota(NotaDesconto);
    comentario.replace("<nfeProc ", "<!-- <!DOCTYPE nfeProc> <!ENTITY x \"y\"> -->\n<nfeProc ");
    comentario = Troca(comentario, "<infAdic>", "<!-- <!ENTITY z SYSTEM \"file:///etc/passwd\"> --><infAdic>");
    const QByteArray cdata = Troca(LeNota(NotaIpi), "<xMotivo>Autorizado o uso da NF-e</xMotivo>",
                                   "<xMotivo><![CDATA[Autorizado o uso da NF-e <!DOCTYPE x>]]></xMotivo>");
    for (const QByteArray& b : {comentario, cdata}) {
        m_msgs.registros.clear();
        EXPECT_EQ(Valida(Grava(b)), QString());
        EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    }
}

// ---------------------------------------------------------------- supplier codes

TEST_F(ImportaNFeBase, CodigoDoFornecedorMaiorQueOCodigoDoProdutoNaoEProduto)
{
    // The supplier's codes of real invoices (a 13-digit EAN, a code with a
    // blank) are looked up as own products and relations without an error.
    Executa(QStringLiteral("insert into RELPRFO (CODPROD, CODFORNEC, PRINCIPAL, CODPRODFORNEC) values ('000101', "
                           "'000001', 'S', 'ABCDEFGHIJKLMNOPQRST')"));
    TDmImpNfe dm(ZeZidivud.get());
    struct Caso {
        const char* codigo;
        bool produto;
        const char* unidade;
    };
    for (const Caso& c : {Caso{"7897393543541", false, ""}, Caso{"MAO 0002", false, ""}, Caso{"101", true, "UN"},
                          Caso{"000202", true, "UN"}}) {
        SCOPED_TRACE(c.codigo);
        EXPECT_EQ(dm.FProdutoCadastrado(QString::fromLatin1(c.codigo)), c.produto);
        EXPECT_EQ(dm.FUnidadeEntradaProduto(QString::fromLatin1(c.codigo)), QString::fromLatin1(c.unidade));
    }
    // A relation keeps the first 20 characters of a longer code; the whole
    // code finds it.
    EXPECT_EQ(dm.FConsultaRelProdFornec(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"), QStringLiteral("000001"),
                                        QStringLiteral("P")),
              QStringLiteral("000101"));
    EXPECT_EQ(dm.FConsultaRelProdFornec(QStringLiteral("7897393543541"), QStringLiteral("000001"), QStringLiteral("P")),
              QString());
}

// ---------------------------------------------------------------- entries

TEST_F(ImportaNFeTela, NumeroDeNoveDigitosChegaInteiroATodasAsTabelas)
{
    TNFeTeste n = NFeTresItens();
    n.nNF = QStringLiteral("123456789");
    const QByteArray xml = GeraNFeTeste(n);
    Abre();
    m_msgs.respostas = {true};
    Importa(Grava(xml), [](TFProdutosImportadosNFe* d) {
        DigitaCodigos(d, {QStringLiteral("101"), QStringLiteral("202"), QStringLiteral("303")});
        QTest::mouseClick(d->btConf, Qt::LeftButton);
        QTest::mouseClick(d->BtOK, Qt::LeftButton);
    });
    EXPECT_EQ(m_msgs.Textos().size(), 1) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    const QVariantList p{QStringLiteral("123456789")};
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from NFENTRC where NUMERONF = :P1"), p).toInt(), 1);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from NFENTRI where NUMERONF = :P1"), p).toInt(), 3);
    EXPECT_EQ(Valor(QStringLiteral("select XMLIMPORTADO from NFEIMPORTADAS where NUMERONF = :P1"), p).toByteArray(), xml);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from MVGERAL where trim(DOCUMENTO) = :P1"), p).toInt(), 3);
    EXPECT_EQ(Valor(QStringLiteral("select list(CODDOCTO, ' ') from (select CODDOCTO from DOCUPAG order by CODDOCTO)"))
                  .toString(),
              QStringLiteral("123456789-A 123456789-B"));
}

TEST_F(ImportaNFeTela, NotaRealDoSimplesComDescontoEServicoGuardaCsosnEDesconto)
{
    // The cost formula takes the item's discount.
    Executa(QStringLiteral("update PARAFAT set FORMULAPC = 'MF_PRECONF - MF_DESCVLR'"));
    Executa(QStringLiteral("update or insert into ESTADOS (ESTADO, ALIQICM) values ('RO', 17) matching (ESTADO)"));
    // The service is sold by the hour.
    Executa(QStringLiteral("update PRODUTO set UNIDADEENT = 'H', UNIDADESAIDA = 'H' where CODPROD = '000202'"));
    for (const char* c : {"1405", "1933"})
        Executa(QStringLiteral("update or insert into CFOP (CFOP, DESCRICAO) values (:P1, 'COMPRA') matching (CFOP)"),
                {QString::fromLatin1(c)});
    Abre();
    m_msgs.respostas = {true};
    Importa(Grava(LeNota(NotaDesconto)), [](TFProdutosImportadosNFe* d) {
        DigitaCodigos(d, {QStringLiteral("101"), QStringLiteral("202")});
        QTest::mouseClick(d->btConf, Qt::LeftButton);
        QTest::mouseClick(d->BtOK, Qt::LeftButton);
    });
    // No "divergência" warning: the totals of the authorised invoice agree.
    EXPECT_EQ(m_msgs.Textos(),
              QStringList{QStringLiteral("Fornecedor da NF-e não está cadastrado no sistema. Deseja cadastrá-lo?")});
    EXPECT_EQ(Valor(QStringLiteral("select NUMERONF || '|' || VERSAOIMP || '|' || NFEIMP from NFENTRC")).toString(),
              QStringLiteral("488|v200|1"));
    EXPECT_NEAR(Valor(QStringLiteral("select TOTALNF from NFENTRC")).toDouble(), 540, 1e-9);
    // The discount belongs to the item: the header keeps none of it twice.
    EXPECT_NEAR(Valor(QStringLiteral("select DESCVLRNF from NFENTRC")).toDouble(), 0, 1e-9);
    struct Item {
        const char* prod;
        const char* csosnCt;
        double quantidade, preco, desconto;
        int consValor;
    };
    const Item itens[] = {{"000101", "0500|060", 10, 50, 5, 1}, {"000202", "|", 2, 45, 0, 0}};
    for (const Item& i : itens) {
        SCOPED_TRACE(i.prod);
        const QVariantList p{QString::fromLatin1(i.prod)};
        EXPECT_EQ(Valor(QStringLiteral("select coalesce(CODCSOSN, '') || '|' || coalesce(CODTRIBUT, '') from NFENTRI "
                                       "where CODPROD = :P1"),
                        p)
                      .toString(),
                  QString::fromLatin1(i.csosnCt));
        EXPECT_NEAR(Valor(QStringLiteral("select QUANTIDADE from NFENTRI where CODPROD = :P1"), p).toDouble(),
                    i.quantidade, 1e-9);
        EXPECT_NEAR(Valor(QStringLiteral("select PRECONF from NFENTRI where CODPROD = :P1"), p).toDouble(), i.preco, 1e-9);
        EXPECT_NEAR(Valor(QStringLiteral("select DESCVLR from NFENTRI where CODPROD = :P1"), p).toDouble(), i.desconto,
                    1e-9);
        EXPECT_EQ(Valor(QStringLiteral("select CONSVALORITEM from NFENTRI where CODPROD = :P1"), p).toInt(), i.consValor);
    }
    // The entered cost is the discounted price: 500.00 - 50.00 over 10 units.
    EXPECT_NEAR(Valor(QStringLiteral("select PRECOCUSTO from COMPPROD where CODPROD = '000101' and CODEMPRESA = '01'"))
                    .toDouble(),
                45, 1e-9);
}

// ---------------------------------------------------------------- a new database's settings

class ImportaNFeSemeada : public ImportaNFeTela
{
protected:
    bool ConfiguraAMao() const override { return false; }
    void SetUp() override
    {
        ImportaNFeTela::SetUp();
        // The program's folder with the schema packages it ships.
        const QString programa = QDir(PastaTemporaria()).filePath(QStringLiteral("programa"));
        QDir().mkpath(programa);
        ASSERT_TRUE(QFile::link(QFileInfo(QStringLiteral(DUDORER_SCHEMAS_NFE)).absolutePath(),
                                QDir(programa).filePath(QStringLiteral("schemas"))));
        DefinePastaPrograma(programa);
    }
    void TearDown() override
    {
        DefinePastaPrograma(QString());
        ImportaNFeTela::TearDown();
    }
};

TEST_F(ImportaNFeSemeada, NovaBaseImportaOsLeiautes110E200ComOQueFoiSemeado)
{
    EXPECT_EQ(Valor(QStringLiteral("select list(I.VERSAOLAYOUT || ':' || I.DIRETORIOXSD || ':' || I.ARQUIVOS, ' ') from "
                                   "(select P.VERSAOLAYOUT, P.DIRETORIOXSD, (select list(X.NOMEARQUIVO, ',') from (select "
                                   "NOMEARQUIVO from PARANFEIMPXSD where CODEMPRESA = P.CODEMPRESA and CODPARANFEIMP = "
                                   "P.CODIGO order by ORDEM) X) ARQUIVOS from PARANFEIMP P where P.CODEMPRESA = '01' "
                                   "order by P.VERSAOLAYOUT) I"))
                  .toString(),
              QStringLiteral("1.10:schemas/nfe/PL_005f:leiauteNFe_v1.10.xsd,procNFe_v1.10.xsd "
                             "2.00:schemas/nfe/PL_006v:leiauteNFe_v2.00.xsd,procNFe_v2.00.xsd"));

    Executa(QStringLiteral("update or insert into CFOP (CFOP, DESCRICAO) values ('1101', 'COMPRA') matching (CFOP)"));
    Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD, UNIDADEENT, UNIDADESAIDA) values "
                           "('000404', 'AMPERIMETRO', 'P', 'PC', 'PC')"));
    TNFeTeste antiga = NFeTresItens();
    antiga.versao = QStringLiteral("1.10");
    Abre();
    m_msgs.respostas = {true, true};
    Importa(Grava(GeraNFeTeste(antiga), QStringLiteral("antiga.xml")), [](TFProdutosImportadosNFe* d) {
        DigitaCodigos(d, {QStringLiteral("101"), QStringLiteral("202"), QStringLiteral("303")});
        QTest::mouseClick(d->btConf, Qt::LeftButton);
        QTest::mouseClick(d->BtOK, Qt::LeftButton);
    });
    t.Clica("BtCancelar");
    Importa(Grava(LeNota(NotaIpi), QStringLiteral("real.xml")), [](TFProdutosImportadosNFe* d) {
        DigitaCodigos(d, {QStringLiteral("404")});
        QTest::mouseClick(d->btConf, Qt::LeftButton);
        QTest::mouseClick(d->BtOK, Qt::LeftButton);
    });
    EXPECT_EQ(Valor(QStringLiteral("select list(N.NUMERONF || ':' || N.VERSAOIMP || ':' || N.ITENS, ' ') from (select "
                                   "C.NUMERONF, C.VERSAOIMP, (select count(*) from NFENTRI I where I.NUMERONF = "
                                   "C.NUMERONF and I.CODFORNEC = C.CODFORNEC) ITENS from NFENTRC C order by C.NUMERONF) N"))
                  .toString(),
              QStringLiteral("4321:v110:3 44525:v200:1"))
        << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    // The item of the real invoice: its IPI and ICMS groups.
    const QString item = QStringLiteral("select %1 from NFENTRI where NUMERONF = '44525'");
    EXPECT_NEAR(Valor(item.arg(QStringLiteral("ALIQIPI"))).toDouble(), 5, 1e-9);
    EXPECT_NEAR(Valor(item.arg(QStringLiteral("ALIQICM"))).toDouble(), 12, 1e-9);
    EXPECT_EQ(Valor(item.arg(QStringLiteral("CODTRIBUT"))).toString(), QStringLiteral("500"));
}

// ---------------------------------------------------------------- a new station's first supplier invoice

// Invoice 488 brings CFOPs 1405 and 1933, neither registered: one message
// names both and where they are registered, and nothing is written.
TEST_F(ImportaNFeTela, CfopsNaoCadastradosListadosNumaMensagem)
{
    Abre();
    m_msgs.respostas = {true};
    bool aberta = false;
    Importa(Grava(LeNota(NotaDesconto)), [&](TFProdutosImportadosNFe* d) { aberta = d->isVisible(); });
    EXPECT_FALSE(aberta);
    EXPECT_EQ(m_msgs.Textos(),
              (QStringList{QStringLiteral("Fornecedor da NF-e não está cadastrado no sistema. Deseja cadastrá-lo?"),
                           QStringLiteral("As naturezas de operação \"1405\", \"1933\" não estão cadastradas no sistema "
                                          "e por isso esta importação será cancelada. Cadastre estas naturezas de "
                                          "operação em Cadastros > CFOP antes de realizar esta importação.")}));
    EXPECT_EQ(Linhas("RELPRFO"), 0);
    EXPECT_EQ(Linhas("NFEIMPORTADAS"), 0);
    EXPECT_EQ(Linhas("NFENTRC"), 0);
}

// An operation whose CFOP field was left empty (the register keeps "/"):
// the entry takes the invoice's own CFOPs, is saved, and "Finaliza NF" says
// in the status line that it finalised it.
TEST_F(ImportaNFeTela, OperacaoSemCfopTomaOsCfopsDaNotaEFinaliza)
{
    Executa(QStringLiteral("update CDOPERC set NOP = '    /    ', GERAPAGAR = 'N' where CODOPER = '101'"));
    Executa(QStringLiteral("update or insert into ESTADOS (ESTADO, ALIQICM) values ('RO', 17) matching (ESTADO)"));
    Executa(QStringLiteral("update PRODUTO set UNIDADEENT = 'H', UNIDADESAIDA = 'H' where CODPROD = '000202'"));
    for (const char* c : {"1405", "1933"})
        Executa(QStringLiteral("update or insert into CFOP (CFOP, DESCRICAO) values (:P1, 'COMPRA') matching (CFOP)"),
                {QString::fromLatin1(c)});
    Abre();
    m_msgs.respostas = {true};
    Importa(Grava(LeNota(NotaDesconto)), [](TFProdutosImportadosNFe* d) {
        DigitaCodigos(d, {QStringLiteral("101"), QStringLiteral("202")});
        QTest::mouseClick(d->btConf, Qt::LeftButton);
        QTest::mouseClick(d->BtOK, Qt::LeftButton);
    });
    EXPECT_EQ(m_msgs.Textos(),
              QStringList{QStringLiteral("Fornecedor da NF-e não está cadastrado no sistema. Deseja cadastrá-lo?")});
    ASSERT_EQ(Valor(QStringLiteral("select NUMERONF || '|' || NOP from NFENTRC")).toString(),
              QStringLiteral("488|1405/1933"));
    EXPECT_EQ(Valor(QStringLiteral("select list(CODPROD || ':' || CFOP, ' ') from (select * from NFENTRI order by "
                                   "CODPROD)")).toString(),
              QStringLiteral("000101:1405 000202:1933"));
    m_msgs.registros.clear();
    t.Clica("BtFinalizaNf");
    EXPECT_EQ(Valor(QStringLiteral("select FINALIZADO from NFENTRC")).toString(), QStringLiteral("S"))
        << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(t.f->findChild<QLabel*>(QStringLiteral("StatusBar"))->text(), QStringLiteral("Nota fiscal finalizada."));
}

// The service is registered by the unit (UN) and the invoice bills hours
// (H): its value and quantity are typed in the own unit. The user leaves
// the import; the next attempt at the same invoice shows them again.
TEST_F(ImportaNFeTela, ServicoDigitadoVoltaNaTentativaSeguinte)
{
    for (const char* c : {"1405", "1933"})
        Executa(QStringLiteral("update or insert into CFOP (CFOP, DESCRICAO) values (:P1, 'COMPRA') matching (CFOP)"),
                {QString::fromLatin1(c)});
    Executa(QStringLiteral("update or insert into ESTADOS (ESTADO, ALIQICM) values ('RO', 17) matching (ESTADO)"));
    const QString caminho = Grava(LeNota(NotaDesconto));
    Abre();
    m_msgs.respostas = {true};
    QStringList servico;
    Importa(caminho, [&](TFProdutosImportadosNFe* d) {
        DigitaCodigos(d, {QStringLiteral("101"), QStringLiteral("202")});
        servico << Celula(d, 1, TFProdutosImportadosNFe::ColValor) + QLatin1Char('|') +
                       Celula(d, 1, TFProdutosImportadosNFe::ColQtde);
        for (const char* v : {"45,00", "2"}) {
            QTest::keyClicks(d->gridProdutos, QString::fromLatin1(v));
            QTest::keyClick(d->gridProdutos, Qt::Key_Return);
        }
        QTest::mouseClick(d->btConf, Qt::LeftButton);
        QTest::mouseClick(d->BtSair, Qt::LeftButton);
    });
    t.Clica("BtCancelar");
    EXPECT_EQ(Linhas("NFENTRC"), 0);
    Importa(caminho, [&](TFProdutosImportadosNFe* d) {
        DigitaCodigos(d, {QStringLiteral("101"), QStringLiteral("202")});
        servico << Celula(d, 1, TFProdutosImportadosNFe::ColValor) + QLatin1Char('|') +
                       Celula(d, 1, TFProdutosImportadosNFe::ColQtde);
        QTest::mouseClick(d->btConf, Qt::LeftButton);
        QTest::mouseClick(d->BtOK, Qt::LeftButton);
    });
    EXPECT_EQ(servico, (QStringList{QStringLiteral("|"), QStringLiteral("45,00|2,000")}))
        << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select cast(QUANTIDADE as integer) || '|' || cast(PRECONF * 100 as integer) from "
                                   "NFENTRI where CODPROD = '000202'")).toString(),
              QStringLiteral("2|4500"))
        << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
}
