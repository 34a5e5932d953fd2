#pragma once

// "Formulário de Troca": the goods a customer brings back from an earlier
// sale, checked against that sale (its products, grades and quantities
// sold), handed to the sales screen as the sale's exchange data.

#include "core/ui/FrmBasico.h"
#include "sales/pos/ConsultasTrocaPdv.h"
#include "sales/pos/GravaVendaPdv.h"
#include "sales/pos/RegrasTrocaPdv.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;
class TConexao;

class TFTrocaPdvVenda : public TFrmBasico
{
    Q_OBJECT
public:
    // vlrPedido: the sale the goods are exchanged against.
    TFTrocaPdvVenda(TConexao* conexao, double vlrPedido, QWidget* pai = nullptr);

    enum { ColCodigo, ColDescricao, ColGrade, ColQtde, ColPreco, ColSerie, NumColunas };

    QLineEdit *CodPedido, *DataPedido, *CodCliente, *MostraCliente, *CodVendedor, *MostraVendedor;
    QLineEdit *VlrPedido, *VlrTroca, *VlrLiquido;
    QTableWidget* StringTroca;
    // BtCancelar is "&Sair".
    QPushButton *BtOk, *BtLimpar, *BtCancelar;
    // The exchange password (an exchange without a source order), shown on
    // request; the grades of a product, shown while one is chosen.
    QWidget* PanelSenha;
    QLineEdit* Senha;
    QListWidget* ListaGrade;

    // What the opener knows of the sale: its customer (empty: the source
    // order's customer becomes the sale's, written back here).
    struct TContextoTroca {
        QString ClienteVenda;
        // A stored sale being altered (its number) with its exchange order
        // informed: leaving without &Ok offers to delete that order.
        QString PedidoAlterado;
        bool TrocaInformada = false;
        bool TrocaExcluida = false; // set when the user deleted it
    };
    // Opens the form over the exchange already informed (dados) and, on
    // &Ok, leaves the new one there. True when confirmed.
    static bool FInformaTroca(TConexao* conexao, double vlrPedido, TDadosTroca& dados, QWidget* pai = nullptr,
                              TContextoTroca* contexto = nullptr);

    // Whether an exchange order of the branch already points to the order.
    static bool FPedidoJaTrocado(TConexao* conexao, const QString& empresa, const QString& pedido);
    // The serial number of a returned item against CONTSER: sold with the
    // source order (when one is given) and not in stock now. Empty when
    // accepted, else the refusal.
    static QString FValidaSerieCONTSER(TConexao* conexao, const QString& empresa, const QString& pedido,
                                       const QString& produto, const QString& serie);

    // Deletes the exchange order of a stored sale and takes its discount off
    // the sale, all in one transaction.
    static void PExcluiPedidoTroca(TConexao* conexao, const QString& empresa, const QString& pedidoVenda);

    // Loads the source order typed in CodPedido; false (with the user told)
    // when it cannot be used.
    bool FCarregaPedido();
    double FTotalTroca() const;
    // The grid's lines as typed.
    QVector<TCelulasTrocaPdv> Linhas() const;
    TDadosTroca Dados() const { return m_dados; }
    void PreencheDe(const TDadosTroca& d);

public slots:
    void reject() override;

protected:
    bool TrataTecla(QKeyEvent* evento) override;

private:
    using TProdutoTroca = TProdutoTrocaPdv;
    void CelulaAlterada(QTableWidgetItem* item);
    // Shows why a typed line was refused and puts the cursor where it says.
    void PRecusaLinha(int linha, const TLinhaTrocaChecadaPdv& recusa);
    void AtualizaTotais();
    void Texto(int linha, int coluna, const QString& t);
    QString Celula(int linha, int coluna) const;
    bool Confirma();
    TProdutoTroca FLeProduto(const QString& codProd) const;
    bool FGuardaGrade();
    bool FRegraSemPedido();
    void PSenhaExit();
    void PLimpar();
    void PHabilitaPedido();
    void LimpaLinha(int linha, int ateColuna = -1);
    bool FLinhaDuplicada(int linha, const QString& prod, const QString& grade) const;
    bool FItemRecusado(int linha, const TProdutoTroca& p, const QString& grade, bool checaDuplicado, const QString& duplicado,
                       int ateColuna = -1);
    void PDefineValorEQtde(int linha, const TProdutoTroca& p, const QString& grade);
    void PProximaColuna(int linha, const TProdutoTroca& p);
    void PLinhaCompleta(int linha);
    void PProdutoEnter(int linha);
    void PGradeEnter(int linha);
    void PQtdeEnter(int linha);
    void PPrecoEnter(int linha);
    void PSerieEnter(int linha);
    void PMostraListaGrade(int linha);
    void PEscolheGrade();
    void PExcluiLinha();
    void EnterNaGrade();
    void PEnterCelula(int linha, int coluna, bool editada);
    QString FmtQtde(double v) const;
    QString FmtPreco(double v) const;

    TConexao* m_conexao;
    double m_vlrPedido = 0;
    bool m_preenchendo = false;
    bool m_precoEditavel = false;
    bool m_precoAtual = false;
    TRegrasTrocaPdv m_regras; // the source order and what it sold
    TDadosTroca m_dados;
    TContextoTroca* m_contexto = nullptr;
    bool m_recarregando = false; // reloading an informed exchange: its source order is not checked again
    bool m_controleSerie = false;  // PARAFAT.ControleSerie: lines without a source order, no password
    bool m_trocaLivre = false;     // lines may be keyed without a source order
    bool m_senhaInformada = false; // the exchange password was given in this opening
    QString m_mascQuant, m_mascPreco;
    int m_linhaGrade = -1;         // the row whose grade the list is choosing
};
