#pragma once

#include "core/ui/FrmBasico.h"

#include <QPointer>
#include <QStringList>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TConexao;
struct TChequeEmAberto;
class TSQLConnection;

// "Pesquisa de Cheques em Aberto": the open post-dated cheques of one drawer
// (CPF or CNPJ), in this database and then in each branch's database
// (FILIAIS.PATH), read through one extra connection pointed at each branch
// in turn. Branches that cannot be read are reported once, at the end.
class TFPesqCheques : public TFrmBasico
{
    Q_OBJECT
public:
    explicit TFPesqCheques(QWidget* pai = nullptr);
    ~TFPesqCheques() override;

    enum Coluna { ColFilial, ColBanco, ColAgencia, ColConta, ColNumero, ColValor, ColEmissao, ColEntrada, ColHistorico };

    QLineEdit* CgcCpf = nullptr;
    QLineEdit* MostraCliente = nullptr;
    QTableWidget* GridCheques = nullptr;
    QPushButton *btPesqLocal = nullptr, *btPesqFiliais = nullptr, *btParar = nullptr, *btConfig = nullptr,
                *btLimpar = nullptr, *btSair = nullptr;
    QLabel* PainelProcessando = nullptr;
    QLabel* PainelStatus = nullptr;

    // The drawer typed: checked, its customer shown, the field masked. False
    // when the search may not go on.
    bool CgcCpfExit2();
    // True when the cheque is already listed.
    bool FVerificaGrid(const QString& banco, const QString& agencia, const QString& conta,
                       const QString& numero) const;
    // The next text of the running status.
    QString FAnimaProcessando();

protected:
    bool TrataTecla(QKeyEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void btPesqLocalClick();
    void btPesqFiliaisClick();
    void btLimparClick();
    void btConfigClick();
    // A pending stop request: asks, and true when the user confirmed it.
    bool FCancelouConsulta();
    void Executando(bool sim);
    QString Digitos() const;
    void AcrescentaCheques(const QList<TChequeEmAberto>& cheques, const QString& filial, bool verificaRepetidos,
                           bool animaEParar, bool* cancelou = nullptr);
    void FechaConexaoFilial();

    TConexao* m_conexao = nullptr;
    std::unique_ptr<TSQLConnection> m_filial;
    bool m_executando = false;
    bool m_pararPedido = false;
    int m_pontos = 0;
    QPointer<QWidget> m_config;
};

// "Configurações do IP das Filiais": where each branch's database lives.
class TFConfigIP : public TFrmBasico
{
    Q_OBJECT
public:
    explicit TFConfigIP(QWidget* pai = nullptr);
    QTableWidget* GridFiliais = nullptr;
    QPushButton *btOk = nullptr, *btCancelar = nullptr;

protected:
    bool TrataTecla(QKeyEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    void btOkClick();
    bool m_carregado = false;
};
