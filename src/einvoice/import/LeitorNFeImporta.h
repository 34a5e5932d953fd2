#pragma once

// Leitura de uma NF-e de fornecedor (nfeProc) para a importação na entrada
// de produtos. O arquivo é lido uma só vez para a memória; esses mesmos bytes
// passam pelas conferências de segurança, pela validação dos esquemas, pelo
// leitor do leiaute e, no fim, são guardados em NFEIMPORTADAS.

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

struct _xmlNode;
class TConexao;

class QDate;

namespace nfexml {
struct TDocumentoXML;
}
namespace xmldsig {
struct TDadosCertificado;
}

// Maior arquivo aceito (uma NF-e de 990 itens tem cerca de 3 MB).
inline constexpr qint64 TAMANHO_MAXIMO_NFE_IMPORTADA = 10 * 1024 * 1024;

// Resultado das conferências do arquivo lido: bytes bem formados, sem DTD,
// raiz nfeProc no namespace da NF-e. Vazio quando aceito, senão o motivo.
QString FConfereBytesNFe(const QByteArray& bytes, std::shared_ptr<nfexml::TDocumentoXML>* documento = nullptr);

// The issuer's signature and the authorisation protocol of an nfeProc file's
// bytes: the digest of infNFe as it stands in the file and the signature
// value verify with the certificate that comes with them, the certificate is
// the issuer's (FConfereCertificadoEmitente), and protNFe/infProt holds this
// invoice's access key (chNFe) and digest (digVal). Empty when all agree,
// else the refusal. aviso receives the warning of a certificate that was not
// valid on the date of issue (the invoice is still accepted).
QString FConfereAssinaturaNFe(const QByteArray& bytes, QString* aviso = nullptr);
// Empty when the signing certificate belongs to the issuer (emit): for a
// CNPJ, the certificate's CNPJ has the same root (first 8 digits); for a
// CPF, the same CPF. Else the refusal naming both (emitente: the emit element).
QString FConfereCertificadoEmitente(const xmldsig::TDadosCertificado& certificado, const _xmlNode* emitente);
// The warning for a certificate not valid on the date of issue; empty when
// it was (or a date is unknown).
QString FAvisoValidadeCertificado(const xmldsig::TDadosCertificado& certificado, const QDate& emissao);

class TClassNFeImportaXML
{
public:
    TClassNFeImportaXML() = default;
    virtual ~TClassNFeImportaXML();
    TClassNFeImportaXML(const TClassNFeImportaXML&) = delete;
    TClassNFeImportaXML& operator=(const TClassNFeImportaXML&) = delete;

    // Confere e valida o arquivo (pasta + nome): vazio quando válido, senão o
    // texto do erro. Mostra seus avisos; MostrouAviso diz se mostrou algum.
    QString ValidaArquivoNFe(TConexao* conexao, const QString& arquivo, const QString& codEmpresa,
                             const QString& pasta);
    // Versão do validador (a do libxml2).
    static QString VersaoMSXML();
    bool MostrouAviso() const { return m_mostrouAviso; }
    bool EhVersao200() const;
    // O texto do atributo versao da raiz.
    QString Versao() const { return m_versao; }
    // Os bytes lidos do arquivo (os mesmos que foram validados).
    const QByteArray& Bytes() const { return m_bytes; }
    std::shared_ptr<nfexml::TDocumentoXML> Documento() const { return m_doc; }

    virtual void PSetProdCProd(int, const QString&) {}
    virtual void PSetProdVUnCom(int, const QString&) {}
    virtual void PSetProdQCom(int, const QString&) {}
    virtual QString FEmitCNPJ() { return {}; }
    virtual QString FEmitCPF() { return {}; }
    virtual QString FEmitCMun() { return {}; }
    virtual QString FEmitXMun() { return {}; }
    virtual QString FEmitUF() { return {}; }
    virtual QString FEmitXNome() { return {}; }
    virtual QString FEmitXFant() { return {}; }
    virtual QString FEmitXLgr() { return {}; }
    virtual QString FEmitNro() { return {}; }
    virtual QString FEmitXBairro() { return {}; }
    virtual QString FEmitCEP() { return {}; }
    virtual QString FEmitFone() { return {}; }
    virtual QString FEmitIE() { return {}; }
    virtual QString FTranspCNPJ() { return {}; }
    virtual QString FTranspCPF() { return {}; }
    virtual QString FTranspModFrete() { return {}; }
    virtual QString FTranspXMun() { return {}; }
    virtual QString FTranspUF() { return {}; }
    virtual QString FTranspXNome() { return {}; }
    virtual QString FTranspXEnder() { return {}; }
    virtual QString FTranspIE() { return {}; }
    virtual QString FIdeNNF() { return {}; }
    virtual QString FIdeDEmi() { return {}; }
    virtual QString FIdeSerie() { return {}; }
    virtual QString FIdeMod() { return {}; }
    virtual QString FTotVNF() { return {}; }
    virtual QString FTotVBC() { return {}; }
    virtual QString FTotVICMS() { return {}; }
    virtual QString FTotVST() { return {}; }
    virtual QString FTotVFrete() { return {}; }
    virtual QString FTotVDesc() { return {}; }
    virtual QString FTotVIPI() { return {}; }
    virtual QString FTotVOutro() { return {}; }
    virtual QString FIdeHSaiEnt() { return {}; }
    virtual int FQtdeItens() { return 0; }
    virtual QString FProdVUnCom(int) { return {}; }
    virtual QString FProdVProd(int) { return {}; }
    virtual QString FProdQCom(int) { return {}; }
    virtual QString FProdCProd(int) { return {}; }
    virtual QString FProdUCom(int) { return {}; }
    virtual QString FProdXProd(int) { return {}; }
    virtual QString FProdCFOP(int) { return {}; }
    virtual QString FIPIVIPI(int) { return {}; }
    virtual QString FIPIPIPI(int) { return {}; }
    // Um valor do grupo de ICMS (ICMS00 ... ICMS90, pelo número) do item.
    virtual QString FICMS(int, int /*grupo*/, const char* /*campo*/) { return {}; }
    QString FICMS00VICMS(int i) { return FICMS(i, 0, "vICMS"); }
    QString FICMS10VICMS(int i) { return FICMS(i, 10, "vICMS"); }
    QString FICMS20VICMS(int i) { return FICMS(i, 20, "vICMS"); }
    QString FICMS51VICMS(int i) { return FICMS(i, 51, "vICMS"); }
    QString FICMS70VICMS(int i) { return FICMS(i, 70, "vICMS"); }
    QString FICMS90VICMS(int i) { return FICMS(i, 90, "vICMS"); }
    QString FICMS00CST(int i) { return FICMS(i, 0, "CST"); }
    QString FICMS20CST(int i) { return FICMS(i, 20, "CST"); }
    QString FICMS40CST(int i) { return FICMS(i, 40, "CST"); }
    QString FICMS51CST(int i) { return FICMS(i, 51, "CST"); }
    QString FICMS10VICMSST(int i) { return FICMS(i, 10, "vICMSST"); }
    QString FICMS30VICMSST(int i) { return FICMS(i, 30, "vICMSST"); }
    QString FICMS60VICMSST(int i) { return FICMS(i, 60, "vICMSST"); }
    QString FICMS70VICMSST(int i) { return FICMS(i, 70, "vICMSST"); }
    QString FICMS90VICMSST(int i) { return FICMS(i, 90, "vICMSST"); }
    QString FICMS00PICMS(int i) { return FICMS(i, 0, "pICMS"); }
    QString FICMS10PICMS(int i) { return FICMS(i, 10, "pICMS"); }
    QString FICMS20PICMS(int i) { return FICMS(i, 20, "pICMS"); }
    QString FICMS51PICMS(int i) { return FICMS(i, 51, "pICMS"); }
    QString FICMS70PICMS(int i) { return FICMS(i, 70, "pICMS"); }
    QString FICMS90PICMS(int i) { return FICMS(i, 90, "pICMS"); }
    QString FICMS30VBCST(int i) { return FICMS(i, 30, "vBCST"); }
    QString FICMS60VBCST(int i) { return FICMS(i, 60, "vBCST"); }
    QString FICMS10VBCST(int i) { return FICMS(i, 10, "vBCST"); }
    QString FICMS70VBCST(int i) { return FICMS(i, 70, "vBCST"); }
    QString FICMS90VBCST(int i) { return FICMS(i, 90, "vBCST"); }
    QString FICMS10PMVAST(int i) { return FICMS(i, 10, "pMVAST"); }
    QString FICMS30PMVAST(int i) { return FICMS(i, 30, "pMVAST"); }
    QString FICMS70PMVAST(int i) { return FICMS(i, 70, "pMVAST"); }
    QString FICMS90PMVAST(int i) { return FICMS(i, 90, "pMVAST"); }
    QString FICMS00VBC(int i) { return FICMS(i, 0, "vBC"); }
    QString FICMS10VBC(int i) { return FICMS(i, 10, "vBC"); }
    QString FICMS20VBC(int i) { return FICMS(i, 20, "vBC"); }
    QString FICMS51VBC(int i) { return FICMS(i, 51, "vBC"); }
    QString FICMS70VBC(int i) { return FICMS(i, 70, "vBC"); }
    QString FICMS90VBC(int i) { return FICMS(i, 90, "vBC"); }
    QString FICMS20PRedBC(int i) { return FICMS(i, 20, "pRedBC"); }
    QString FICMS51PRedBC(int i) { return FICMS(i, 51, "pRedBC"); }
    QString FICMS70PRedBC(int i) { return FICMS(i, 70, "pRedBC"); }
    QString FICMS90PRedBC(int i) { return FICMS(i, 90, "pRedBC"); }
    QString FICMSOrig(int i, int grupo) { return FICMS(i, grupo, "orig"); }
    QString FICMS00Orig(int i) { return FICMS(i, 0, "orig"); }
    QString FICMS10Orig(int i) { return FICMS(i, 10, "orig"); }
    QString FICMS20Orig(int i) { return FICMS(i, 20, "orig"); }
    QString FICMS30Orig(int i) { return FICMS(i, 30, "orig"); }
    QString FICMS40Orig(int i) { return FICMS(i, 40, "orig"); }
    QString FICMS51Orig(int i) { return FICMS(i, 51, "orig"); }
    QString FICMS60Orig(int i) { return FICMS(i, 60, "orig"); }
    QString FICMS70Orig(int i) { return FICMS(i, 70, "orig"); }
    QString FICMS90Orig(int i) { return FICMS(i, 90, "orig"); }
    virtual QString FProdIndTot(int) { return QStringLiteral("1"); }
    // The item's discount (prod/vDesc).
    virtual QString FProdVDesc(int) { return {}; }
    // Insurance, import tax (ICMSTot) and services (ISSQNtot/vServ).
    virtual QString FTotVSeg() { return {}; }
    virtual QString FTotVII() { return {}; }
    virtual QString FTotVServ() { return {}; }
    // A value of the item's Simples Nacional group (ICMSSN101 ... ICMSSN900),
    // whichever group is present; empty when there is none.
    virtual QString FICMSSN(int, const char* /*campo*/) { return {}; }
    virtual int FQtdeDuplicatas() { return 0; }
    virtual QString FDupDVenc(int) { return {}; }
    virtual QString FDupVDup(int) { return {}; }
    virtual QString FDupNDup(int) { return {}; }

protected:
    QString Recusa(const QString& detalhe);
    QByteArray m_bytes;
    std::shared_ptr<nfexml::TDocumentoXML> m_doc;
    QString m_versao;
    QString m_arquivo;
    bool m_mostrouAviso = false;
};

// Leitor do leiaute 1.10 sobre o documento já validado (a mesma árvore).
class TClassNFeImportaXMLv110 : public TClassNFeImportaXML
{
public:
    // Toma os bytes e o documento do leitor que validou o arquivo.
    explicit TClassNFeImportaXMLv110(const TClassNFeImportaXML& validado);
    // Lê um nfeProc da memória (já conferido por FConfereBytesNFe).
    explicit TClassNFeImportaXMLv110(const QByteArray& bytes);

    void PSetProdCProd(int i, const QString& texto) override;
    void PSetProdVUnCom(int i, const QString& texto) override;
    void PSetProdQCom(int i, const QString& texto) override;
    QString FEmitCNPJ() override;
    QString FEmitCPF() override;
    QString FEmitCMun() override;
    QString FEmitXMun() override;
    QString FEmitUF() override;
    QString FEmitXNome() override;
    QString FEmitXFant() override;
    QString FEmitXLgr() override;
    QString FEmitNro() override;
    QString FEmitXBairro() override;
    QString FEmitCEP() override;
    QString FEmitFone() override;
    QString FEmitIE() override;
    QString FTranspCNPJ() override;
    QString FTranspCPF() override;
    QString FTranspModFrete() override;
    QString FTranspXMun() override;
    QString FTranspUF() override;
    QString FTranspXNome() override;
    QString FTranspXEnder() override;
    QString FTranspIE() override;
    QString FIdeNNF() override;
    QString FIdeDEmi() override;
    QString FIdeSerie() override;
    QString FIdeMod() override;
    QString FTotVNF() override;
    QString FTotVBC() override;
    QString FTotVICMS() override;
    QString FTotVST() override;
    QString FTotVFrete() override;
    QString FTotVDesc() override;
    QString FTotVIPI() override;
    QString FTotVOutro() override;
    int FQtdeItens() override;
    QString FProdVUnCom(int i) override;
    QString FProdVProd(int i) override;
    QString FProdQCom(int i) override;
    QString FProdCProd(int i) override;
    QString FProdUCom(int i) override;
    QString FProdXProd(int i) override;
    QString FProdCFOP(int i) override;
    QString FIPIVIPI(int i) override;
    QString FIPIPIPI(int i) override;
    QString FICMS(int i, int grupo, const char* campo) override;
    QString FProdVDesc(int i) override;
    QString FTotVSeg() override;
    QString FTotVII() override;
    QString FTotVServ() override;
    QString FICMSSN(int i, const char* campo) override;
    int FQtdeDuplicatas() override;
    QString FDupDVenc(int i) override;
    QString FDupVDup(int i) override;
    QString FDupNDup(int i) override;

protected:
    _xmlNode* Prod(int i) const;
    QString ProdTexto(int i, const char* nome) const;
    void GravaProd(int i, const char* nome, const QString& texto);
    void Indexa();
    _xmlNode* m_infNFe = nullptr;
    _xmlNode* m_ide = nullptr;
    _xmlNode* m_emit = nullptr;
    _xmlNode* m_ender = nullptr;
    _xmlNode* m_transporta = nullptr;
    _xmlNode* m_transp = nullptr;
    _xmlNode* m_icmsTot = nullptr;
    std::vector<_xmlNode*> m_det;
    std::vector<_xmlNode*> m_prod;
    std::vector<_xmlNode*> m_imposto;
    std::vector<_xmlNode*> m_dup;
};

// Leitor do leiaute 2.00: os mesmos membros, mais hSaiEnt e indTot.
class TClassNFeImportaXMLv200 : public TClassNFeImportaXMLv110
{
public:
    using TClassNFeImportaXMLv110::TClassNFeImportaXMLv110;
    QString FIdeHSaiEnt() override;
    QString FProdIndTot(int i) override;
};

// Cria o leitor do leiaute do documento validado ("2.00" ou "1.10").
std::unique_ptr<TClassNFeImportaXML> CriaLeitorNFe(const TClassNFeImportaXML& validado);
