#pragma once

#include "core/MaquinaOpcao.h"
#include "core/ui/BarraOpcoes.h"
#include "core/ui/FrmBasico.h"
#include "fuel/shifts/AutorizacaoAbastecimento.h"

#include <QDate>
#include <QPointer>

#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class TConexao;
class TEditData;
class TEditNumerico;

// "Contrato de Abastecimento": one customer's fuelling contract (CLIENTEAUT)
// with its vehicles (CLIENTEPLACA), promotional prices (CLIENTEPROM) and
// authorised products (PRODUTOAUT). Save and deletion are each one
// transaction.
class TFAutAbast : public TFrmChildBasico
{
    Q_OBJECT
public:
    explicit TFAutAbast(QWidget* pai = nullptr);

    QLineEdit *CodCliente = nullptr, *MostraCliente = nullptr, *CodPrazo = nullptr;
    TEditData* DtAutorizacao = nullptr;
    QTabWidget* Paginas = nullptr;
    QTableWidget *GridPlacas = nullptr, *GridProm = nullptr, *GridProdAut = nullptr;
    QButtonGroup *RgFormaPagto = nullptr, *RgDiaSemana = nullptr;
    TEditNumerico *DiaVenc = nullptr, *Carencia = nullptr, *LimiteVale = nullptr;
    QCheckBox* CkQuinzenal = nullptr;
    QComboBox* MostraPrazo = nullptr;
    QPushButton *BtInc = nullptr, *BtAlt = nullptr, *BtExc = nullptr, *BtCons = nullptr, *BtOk = nullptr,
                *BtCancelar = nullptr, *BtSair = nullptr, *BtIncCliente = nullptr, *BtLista = nullptr, *BtClientesCF = nullptr,
                *BtPesq = nullptr, *BtVoltar = nullptr, *BtAnterior = nullptr, *BtProximo = nullptr;
    QTableWidget* GridPesq = nullptr;
    QLabel* Status = nullptr;
    TMaquinaOpcao Opcao;
    QCheckBox* Caixa(const QString& coluna) const;

    bool CodClienteExit2();
    bool DtAutorizacaoExit2();
    bool CodPrazoExit2();
    bool DiaVencExit2();

protected:
    bool TrataTecla(QKeyEvent* evento) override;
    bool TeclaFuncao(int numero) override;

private:
    void PExecutaOpcao(TOpcao opcao);
    void Cancela();
    void Limpa();
    void Habilita(bool habilita);
    void PMostraDados();
    void BtOkClick();
    void PExclui();
    bool ChecaCelula(QTableWidget* g, int linha, int coluna);
    // The first column of every row but r.
    QStringList OutrosDaColuna(const QTableWidget* g, int r) const;
    void MostraPainelPagto();
    void NovaLinhaSePreciso(QTableWidget* g, int linha);
    void InsereLinhaGrade(QTableWidget* g);
    void ExcluiLinhaGrade(QTableWidget* g);
    void PImprime();
    void Pesquisa();
    void MostraLinha(int linha);
    void VoltaAoMostrado(const QString& cliente);

    // The option buttons, in the row's order.
    static const TBotaoBarra<TFAutAbast> kBotoes[];
    TConexao* m_conexao = nullptr;
    QList<QCheckBox*> m_caixas;
    QList<QWidget*> m_paineis;
    bool m_preenchendo = false;
    bool m_mostrado = false;
    // The operation acts on the contract on display (altered or deleted
    // from it), and the search row it came from (-1: found by Consulta).
    bool m_doMostrado = false;
    int m_linhaPesquisa = -1;
    std::unique_ptr<TBarraOpcoes> m_barra;
};

// "Consulta cliente com CF": the customers whose contract uses CTF or
// notes, by the beginning of the name, the code and the freight-letter box.
class TFConsClieEmiteCF : public TFrmBasico
{
    Q_OBJECT
public:
    explicit TFConsClieEmiteCF(QWidget* pai = nullptr);
    QLineEdit *EdNome = nullptr, *EdCodigo = nullptr;
    QCheckBox* CkCartaFrete = nullptr;
    QTableWidget* Grid = nullptr;
    void Consulta();
    void Limpa();

protected:
    bool TrataTecla(QKeyEvent* evento) override;
};

extern QPointer<TFAutAbast> FAutAbast;
