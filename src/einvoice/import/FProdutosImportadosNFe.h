#pragma once

// "Consulta Produtos Importados NF-e": liga cada item da NF-e do fornecedor a
// um produto próprio (código, unidade de entrada, valor unitário, quantidade
// e tipo fiscal), confirma ou cadastra o fornecedor e, no OK, grava as
// decisões no documento lido, os cadastros e a cópia do XML numa transação.

#include "core/MaquinaOpcao.h"
#include "einvoice/import/ConversoesNFe.h"
#include "einvoice/import/DmImpNfe.h"
#include "einvoice/import/ParcelasPagarNFe.h"
#include "einvoice/import/ConhecimentoNFe.h"
#include "einvoice/import/ConsultasProdutosImportadosNFe.h"

#include <QDate>
#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TClassNFeImportaXML;
class TConexao;

// O que a tela entrega à entrada de produtos depois de um OK.
struct TCabecalhoImportadoNFe {
    QString NumeroNf;
    QString CodFornec;
    QString NomeFornec;
    QString CCFOP;
    QString CCFOP2;
    QDate DtEntrada;
    TMapaProdNFe Mapa;
    // O prazo, ou (sem prazo) as parcelas.
    QString CodPrazo;
    TListaParcelasNFe Parcelas;
    // O conhecimento de frete (CodTranspt vazio: nenhum).
    TDadosConhecimentoNFe Conhec;
};

class TFProdutosImportadosNFe : public QDialog
{
    Q_OBJECT
public:
    enum Coluna { ColCodigo, ColReferencia, ColProduto, ColTipoFisc, ColCfop, ColUnidade, ColValor, ColQtde, ColTotal };

    TFProdutosImportadosNFe(const QString& arquivo, TClassNFeImportaXML& leitor, const QString& mostraOperacao,
                            const QString& codOper, TConexao* conexao, QWidget* pai = nullptr);

    // Preenchido só quando o OK importou e copiou.
    bool Copiado() const { return m_copiado; }
    const TCabecalhoImportadoNFe& Cabecalho() const { return m_resultado; }

    QLineEdit *CodOper, *MostraOperacao, *CCFOP, *CCFOP2, *NumeroNf, *TotalNf, *CodFornec, *MostraFornec, *Dt_Entrada;
    QTableWidget* gridProdutos;
    QComboBox* cbbTipoFisc;
    // Pagamento: prazo ou parcelas avulsas (F12).
    QLineEdit* CodPrazo;
    QComboBox* MostraPrazo;
    QPushButton* BtParcelas;
    QPushButton *btAlt, *btConf, *btCanc, *BtOK, *BtSair, *BtConhec;
    QLabel* BarraStatus;

    static const QStringList& TiposFiscais();

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void PVerificacoesIniciais();
    void PConfiguraPagamento();
    bool FValidaPrazo();
    void BtParcelasClick();
    void BtConhecClick();
    void PCarregaGradeProdutos();
    void PLimpaGrade();
    void PHabilitaModo(TOpcao modo);
    bool CelulaEditavel(int linha, int coluna);
    void TeclaGrade(QKeyEvent* e);
    void EnterGrade();
    void PreencheCodigo(int linha, const QString& codigo);
    void PValoresDigitados(int linha, const QString& produto);
    bool FProdutoJaNaGrade(const QString& codigo, int linhaAtual) const;
    void PFormataCelula(int linha, int coluna);
    bool FValidaGrade();
    void PGravaGradeNoXml();
    void BtAltClick();
    void BtConfClick();
    void BtCancClick();
    void BtOKClick();
    void MostraTipoFisc(int linha, int coluna);
    void FechaTipoFisc();
    QString Texto(int linha, int coluna) const;
    void DefineTexto(int linha, int coluna, const QString& texto);
    QString Oculto(int linha, int papel) const;
    TConsultasProdutosImportadosNFe Consultas() const { return TConsultasProdutosImportadosNFe(m_conexao); }

    QString m_arquivo;
    TClassNFeImportaXML& m_leitor;
    TConexao* m_conexao;
    TDmImpNfe& m_dm;
    TMaquinaOpcao m_modo;
    bool m_confirmada = false;
    bool m_verificado = false;
    bool m_copiado = false;
    TMapaProdNFe m_mapa;
    TCabecalhoImportadoNFe m_resultado;
    int m_linhaTipoFisc = -1;
    bool m_geraPagar = false;
    TListaParcelasNFe m_parcelas;
    TDadosConhecimentoNFe m_conhec;
};

