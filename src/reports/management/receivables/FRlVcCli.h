#pragma once

#include "core/ui/RelatorioPosto.h"

#include <QDate>
#include <QStringList>

class QCheckBox;
class QListWidget;
class TConexao;
class TEditData;
class TGrupoRadio;
class TMemTable;
enum class TCodigoVcCli;

// One staged row of the report, computed.
struct TVencimento {
    bool Cheque = false;
    QString Marca, CodEmpresa, DescTipo, CodDocto, Observacao;
    QDate Emissao, Vencimento;
    double Saldo = 0, JurosMulta = 0, Despesas = 0, Total = 0;
    int Dias = 0;
};

// The lines of the receivables due by customer (159 columns).
class TLinhasVencimentos
{
public:
    // The detail line; the running total grows by the row's total.
    QString Detalhe(const TVencimento& v);
    QString Subtotal(double saldo, double juros, double total) const;
    static QString TotalGeral(double taxa, double saldo, double juros, double total);
    // A CPF (11 digits) or CNPJ as stored, stripped and masked again.
    static QString FMascaraCgcCpf(const QString& texto);
    double Acumulado() const { return m_acumulado; }
    void NovoCliente() { m_acumulado = 0; }

private:
    double m_acumulado = 0;
};

// Orders the staged rows: by customer (name then code, or code), documents
// before cheques, then by due date (or issue date and document), so that
// each customer has one block.
void POrdenaVencimentos(TMemTable& doc, bool porNome, bool porEmissao);

// "Relatório de Vencimentos Por Cliente".
class TFRlVcCli : public TFrmRelatorioPosto
{
    Q_OBJECT
public:
    explicit TFRlVcCli(QWidget* pai = nullptr);
    ~TFRlVcCli() override;

    QLineEdit *CodCliente = nullptr, *MostraCliente = nullptr, *CodEmpresa1 = nullptr, *CodEmpresa2 = nullptr,
              *CodClasCli = nullptr, *CodVendedor = nullptr, *CodCidade = nullptr, *Bairro = nullptr,
              *CodSegmento = nullptr, *CodMoeda = nullptr;
    TEditData *EdDataIni = nullptr, *EdDataFim = nullptr;
    QListWidget* FiltroTipoDocto = nullptr;
    QCheckBox *CkSeleciona = nullptr, *UmPorPagina = nullptr, *ImpEndereco = nullptr, *chkImpContato = nullptr,
              *ChkImprimeCheques = nullptr, *ImpProduto = nullptr, *ChkImpCnjp = nullptr;
    TGrupoRadio *rgOrdenaCli = nullptr, *rgOrdenarPor = nullptr;
    TMemTable* DocOrdenado = nullptr;

    // comPesquisa: an empty code left with Enter opens the customer search.
    bool CodClienteExit2(bool comPesquisa = false);
    bool CodEmpresaExit2(QLineEdit* edit);
    bool DataIniExit2();
    bool DataFimExit2();
    bool CodigoExit2(QLineEdit* edit, int digitos, TCodigoVcCli tipo, const QString& mensagem);
    bool CodMoedaExit2();

    void PLimpaCampos() override;
    bool ValidaFiltrosProprios() override;
    void PImprime() override;

protected:
    bool TrataTecla(QKeyEvent* evento) override;

private:
    void PCarregaDocumentos(TConexao* conexao);
    void PItensPedido(TConexao* conexao, TSaidaRelatorio& s, const QString& codEmpresa, const QString& numDocOrig);
    QStringList m_tipos; // TIPODOC codes, in the order of the list
};
