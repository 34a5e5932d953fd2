#pragma once

// The reads of the customer history ("Histórico" and its detail pages): each
// opens the caller's query on its statement, the values always bound, and
// the caller walks the rows. The only write is the shared choice of monthly
// average (PARACAD.HistMedia3Meses).

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

class TConexao;
class TQueryBdeDbExpress;

class TConsultasHistoricoCli
{
public:
    explicit TConsultasHistoricoCli(TConexao* conexao) : m_conexao(conexao) {}

    // ---- Settings
    QString AbrirComboFiliais() const;        // PARACAD
    bool UsaMedia3Meses() const;              // PARACAD.HISTMEDIA3MESES = 'S'
    void GravaMedia3Meses(const QString& valor) const;
    QString FormaPgtoCartorio() const;        // PARAREC
    QVariant DiasSegurancaCheque() const;     // PARAPDV
    QString OrdemVencimentos() const;         // PARATLM.ORDEMVCTOHISTORICOCLI
    QString ControleGrade() const;            // PARAFAT
    QString OperProntaEntrega() const;        // PARATLM
    QVariant DecimaisQtdeEnt() const;         // PARAFAT
    QVariant DecimaisPrecoDigNF() const;      // PARAFAT
    // PRETERC has the columns of the returned cheques.
    bool TemChequesDevolvidos() const;

    // ---- Summary page
    void AbreCliente(TQueryBdeDbExpress& q, const QString& cliente) const;
    void AbrePedidos(TQueryBdeDbExpress& q, const QString& empresa, const QString& cliente) const;
    // The invoiced orders added up (since dataIni when given); 0 when none.
    double SomaPedidos(const QString& empresa, const QString& cliente, const QDateTime& dataIni) const;
    void AbreOrcamentosFechados(TQueryBdeDbExpress& q, const QString& empresa, const QString& cliente) const;

    // ---- Overdue (empty company / customer: all)
    // Late documents, days late added up and most days late: open ones, then paid ones.
    void AbreMaiorAtraso(TQueryBdeDbExpress& q, const QString& empresa, const QString& cliente) const;
    // The documents late by exactly that many days (open ones first).
    void AbreDocAtraso(TQueryBdeDbExpress& q, const QString& empresa, const QString& cliente, int dias) const;
    // Receivable movements by the values given (empty ones left out), in
    // the caller's own column order.
    bool AbreMovimentosReceber(TQueryBdeDbExpress& q, const QString& empresa, const QString& tipoDocto,
                               const QString& codDocto, const QString& cliente, const QString& tipoMov,
                               const QString& ordem = QString()) const;
    bool AbreDocumentosReceber(TQueryBdeDbExpress& q, const QString& empresa, const QString& cliente) const;
    void AbreDocumentoProtestado(TQueryBdeDbExpress& q, const QString& empresa, const QString& cliente,
                                 const QString& tipoDocto, const QString& codDocto) const;
    // The five cheque groups (REFERENCIA 1..5) of the summary.
    void AbreResumoCheques(TQueryBdeDbExpress& q, const QString& cliente, const QDate& referencia) const;

    // ---- Detail pages
    QMap<QString, QString> FormasPagamento() const;
    void AbreVendas(TQueryBdeDbExpress& q, const QString& empresa, const QString& cliente,
                    const QString& operPronta) const;
    void AbreOrcamentos(TQueryBdeDbExpress& q, const QString& empresa, const QString& cliente, bool baixados) const;
    void AbreItensOrcamento(TQueryBdeDbExpress& q, const QString& empresa, const QString& orcamento) const;
    void AbreNotas(TQueryBdeDbExpress& q, const QString& empresa, const QString& cliente, bool canceladas) const;
    void AbreItensNota(TQueryBdeDbExpress& q, const QString& empresa, const QString& numNF, const QString& serie) const;
    QString AnotacoesNota(const QString& empresa, const QString& numNF, const QString& serie) const;
    // The cheques of the tab (0 all, 1 posted, 2 not posted, 3 returned),
    // with the columns and order of the grid.
    void AbreCheques(TQueryBdeDbExpress& q, const QString& empresa, const QString& cliente, int pagina,
                     const QStringList& colunas, const QString& ordem) const;
    void AbreTotalCheques(TQueryBdeDbExpress& q, const QString& empresa, const QString& cliente, int pagina) const;
    void AbreCreditos(TQueryBdeDbExpress& q, const QString& cliente) const;
    void AbreTrocas(TQueryBdeDbExpress& q, const QString& empresa, const QString& cliente) const;
    QList<QByteArray> Fotos(const QString& cliente) const;
    // Loans: tipo "E" or "D" picks the kind (and the order); invalid dates: any day.
    void AbreEmprestimos(TQueryBdeDbExpress& q, const QString& cliente, const QDate& inicio, const QDate& fim,
                         const QString& tipo) const;
    void AbreCartaoConvenio(TQueryBdeDbExpress& q, const QString& empresa, const QString& cliente) const;
    // filtroStatus: the fixed status condition of the two check boxes.
    void AbreOrdensServico(TQueryBdeDbExpress& q, const QString& empresa, const QString& cliente,
                           const QString& filtroStatus) const;
    void AbreServicosOS(TQueryBdeDbExpress& q, int os) const;
    void AbrePecasOS(TQueryBdeDbExpress& q, int os, bool cancelados) const;
    void AbreAnotacoesDocumento(TQueryBdeDbExpress& q, const QString& empresa, const QString& cliente,
                                const QString& tipo, const QString& docto) const;
    void AbreDocumentosAgrupados(TQueryBdeDbExpress& q, const QString& empresa, const QString& cliente,
                                 const QString& gerado) const;

private:
    static QString CondicaoCheques(const QString& empresa, int pagina);
    TConexao* m_conexao;
};
