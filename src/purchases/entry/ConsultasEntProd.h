#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

class TConexao;
class TQueryBdeDbExpress;

// The reads of the purchase entry screen that are neither writes nor
// rules of their own: one-row parameters (PARAFAT, PARACAD, PARANF,
// PARATLM), operation flags and the short lookups of the header and item
// fields. Values are read once per object; make one per screen action.
// Column names come from this program's fixed lists, never from input.
class TConsultasEntProd
{
public:
    explicit TConsultasEntProd(TConexao* conexao);

    QString ParaFat(const char* coluna) const;
    QString ParaCad(const char* coluna) const;
    QString ParaNf(const char* coluna) const;
    QString ParaTlm(const char* coluna) const;
    double NumeroParaCad(const char* coluna) const;
    // One column of the operation (CDOPERC); empty for an unknown code.
    QString Operacao(const QString& codOper, const char* coluna) const;
    // NOP of an active entry operation (TPOPERACAO "9"); empty when it is none.
    QString NopOperacaoEntrada(const QString& codOper) const;
    bool OperacaoEntradaExiste(const QString& codOper) const;

    // ---- Lookups by key
    QString DescricaoProduto(const QString& codProd, bool segunda = false) const;
    double LucroSTProduto(const QString& codProd) const;
    QString UnidadeProduto(const QString& codProd, bool saida) const;
    QString NomeFornecedor(const QString& codFornec) const;
    QString EstadoFornecedor(const QString& codFornec) const;
    // Supplier code by its code (zero-filled) or by its CNPJ/CPF.
    QString FornecedorPorCodigo(const QString& codFornec) const;
    // The branch's open cash period (PERICXA); invalid dates when none.
    void PeriodoCaixa(const QString& codEmpresa, QDate& inicio, QDate& fim) const;
    // Whether the supplier linked to the carrier (TRANSPT.CODEMFORNECE) is
    // one whose accounting account (FORNECE.CTCTBRED) is empty.
    bool FornecedorDaTransportadoraSemConta(const QString& codTranspt) const;
    // FORNECE.ATIVO "N".
    bool FornecedorDesativado(const QString& codFornec) const;
    // The supplier's CGCCPF, PESSOA_FJ, INSCEST and ESTADO, in that order.
    QStringList DocumentosFornecedor(const QString& codFornec) const;
    QString FornecedorPorDocumento(const QString& cgcCpf) const;
    QString EstadoFilial(const QString& codEmpresa) const;
    // The branch's open fiscal period (either date may be null); false
    // without the branch.
    bool PeriodoFiscalFilial(const QString& codEmpresa, QDate& inicio, QDate& fim) const;
    bool PrazoExiste(const QString& codPrazo) const;
    // The stored header's DESCONTOABATEICMS, and the part of its total not
    // yet in the fiscal book (TOTALNF less BASEICM, ISENTOICM, OUTRASICM).
    QString DescontoAbateIcms(const QString& codEmpresa, const QString& codFornec, const QString& numeroNf) const;
    double RestoLivroFiscal(const QString& codEmpresa, const QString& codFornec, const QString& numeroNf) const;

    // One column of the product (empty when it is missing).
    QString Produto(const QString& codProd, const char* coluna) const;
    double NumeroParaFat(const char* coluna) const;
    QString NomeCliente(const QString& codCliente) const;
    // A tax code the CST table accepts: any while the table is empty.
    bool CodTributAceito(const QString& codTribut) const;
    bool ModeloExiste(const QString& modelo) const;
    bool TipoDocExiste(const QString& tipoDocto) const;
    bool ProdutoTemGrades(const QString& codProd) const;
    // The stored header came from an NF-e of layout 2.00.
    bool NotaImportadaV200(const QString& codEmpresa, const QString& codFornec, const QString& numeroNf) const;
    double DescPercNota(const QString& codEmpresa, const QString& codFornec, const QString& numeroNf) const;
    // The order a sale invoice of the customer came from.
    QString PedidoDaNotaSaida(const QString& codEmpresa, const QString& codCliente, const QString& numNf) const;
    // The cost the sale invoice moved the product out at (invalid: none).
    QVariant CustoDaNotaSaida(const QString& codEmpresa, const QString& codCliente, const QString& numNf,
                              const QString& codProd) const;
    // Project of the invoice's header by its NUMORD (0: none).
    int ProjetoDaNota(const QString& codEmpresa, const QString& numOrd) const;

    // "grade - description" of a product's grade ("0000 - GRADE PADRÃO" for
    // a grade not registered).
    QString TextoGrade(const QString& codProd, const QString& codGrade) const;
    QString DescricaoFabricante(const QString& codFabric, bool& existe) const;
    QString CampoLivreFornecedor(const QString& codFornec) const;
    QVariant EstoqueGradePadrao(const QString& codEmpresa, const QString& codProd) const;
    // PARAPESQ's search keys CHAVE1..CHAVE3 (empty ones included).
    QStringList ChavesPesquisa() const;
    QString ParaPesq(const char* coluna) const;
    bool CfopExiste(const QString& cfop) const;
    QString NomeTransportadora(const QString& codTranspt) const;

    // ---- Datasets the screen maps onto its fields (q is opened here)
    // The stored header (NFENTRC, every column) of the key.
    void AbreCabecalho(TQueryBdeDbExpress& q, const QString& codEmpresa, const QString& codFornec,
                       const QString& numeroNf) const;
    // The branch's invoices (CODFORNEC, NUMERONF) by supplier name and number.
    void AbreNavegacao(TQueryBdeDbExpress& q, const QString& codEmpresa) const;
    // The product's newest entry of any branch: DT_ENTRADA, CODFORNEC, NOME,
    // PRECONF, QUANTIDADE, ALIQIPI.
    void AbreUltimaEntrada(TQueryBdeDbExpress& q, const QString& codProd) const;

    // TIPODOC (TIPODOCTO, DESCTIPO) by description.
    void AbreTiposDocto(TQueryBdeDbExpress& q) const;
    // PROJETOC (NOME, DATACONCLUSAO) of the branch's project.
    void AbreProjeto(TQueryBdeDbExpress& q, int codProj, const QString& codEmpresa) const;
    // The first payable (TIPODOCTO, HISTORICO) of the invoice's NUMORD.
    void AbrePrimeiroPagar(TQueryBdeDbExpress& q, const QString& numOrd, const QString& codEmpresa) const;
    // The customer's sale invoices (NF, EMISSAO, TOTAL) issued in the period.
    void AbreNotasSaida(TQueryBdeDbExpress& q, const QString& codEmpresa, const QString& codCliente, const QDate& inicio,
                        const QDate& fim) const;
    // Those invoices as the origin list shows them: number, issue ("dd/MM/yyyy") and total.
    QList<QStringList> LinhasNotasSaida(const QString& codEmpresa, const QString& codCliente, const QDate& inicio,
                                        const QDate& fim) const;
    // The invoice's rows (CODPROD, CODGRADE, QTDUNIDSAIDA), of one product when given.
    void AbreLinhasEstoque(TQueryBdeDbExpress& q, const QString& codEmpresa, const QString& numeroNf,
                           const QString& codFornec, const QString& codProd) const;
    // The invoice's products (CODPROD), in code order.
    void AbreProdutosDaNota(TQueryBdeDbExpress& q, const QString& codEmpresa, const QString& numeroNf,
                            const QString& codFornec) const;
    // The product's rows with its descriptions (DESCRICAO, DESCRICAO2), by grade.
    void AbreLinhasProduto(TQueryBdeDbExpress& q, const QString& codEmpresa, const QString& numeroNf,
                           const QString& codFornec, const QString& codProd) const;

    // The purchase orders not closed, with buyer, supplier and term names.
    void AbreOrdensAbertas(TQueryBdeDbExpress& q) const;
    // The order's items of the branch still to be delivered.
    void AbreItensPendentesOC(TQueryBdeDbExpress& q, const QString& numeroOc, const QString& codEmpresa) const;
    // PARAPESQ's keys (CHAVE1, CHAVE2, CHAVE3) as the product search takes them.
    void AbreChavesPesquisa(TQueryBdeDbExpress& q) const;
    // The product with every column.
    void AbreProduto(TQueryBdeDbExpress& q, const QString& codProd) const;
    // TRANSPT (NOME, CODEMFORNECE, ESTADO) of the carrier.
    void AbreTransportadora(TQueryBdeDbExpress& q, const QString& codTranspt) const;
    // The other invoices (every column) of the carrier's freight bill, by NUMORD.
    void AbreOutrasNotasConhecimento(TQueryBdeDbExpress& q, const QString& codTranspt, const QString& numeroConhec,
                                     const QString& numeroNf, const QString& codFornec) const;

private:
    QString Parametro(const char* tabela, const char* coluna) const;
    TConexao* m_conexao;
    mutable QHash<QString, QString> m_lidos;
};
