#pragma once

// The small dialogs of the delivery definition: spreading a row's quantity
// over several dates, the delivery address and route, the pick-up branch
// and the purchase note. None of them writes to the database.

#include "core/ui/FrmBasico.h"
#include "sales/printing/delivery/LinhasDefineEntrega.h"

#include <QList>
#include <QStringList>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class TDelegateEdicao;

// "Redistribuição de entrega".
class TFConfDataEntrega : public TFrmBasico
{
    Q_OBJECT
public:
    explicit TFConfDataEntrega(QWidget* pai = nullptr);

    QLineEdit *EdDocumento, *EdCliente, *EdCodProduto, *EdProduto, *EdQuantidade, *EdTipoEntrega, *EdStatus;
    QTableWidget* SgDatas = nullptr;
    QPushButton *BtOk, *BtCancelar;

    // One row per grid row on Ok; nothing when the user cancelled.
    std::optional<QList<TLinhaRedistribuicao>> FRedistribui(const QString& documento, const QString& cliente,
                                                           const QString& codProduto, const QString& produto,
                                                           const QString& quantidade, const QString& dataPrevista,
                                                           const QString& tipoEntrega, const QString& filialRetirada,
                                                           const QString& descStatus);

protected:
    bool TrataTecla(QKeyEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QString m_mascara, m_filial;
    TDelegateEdicao* m_delegate = nullptr;
    QString DataPadrao() const;
    // The typed quantity rewritten in the mask; false with the message given.
    bool FAceitaQuantidade(int linha, bool noOk);
    bool FValidaData(int linha, bool noOk);
    bool FAceitaCelula(int linha, int coluna, const TCelulaRedistribuicao& celula);
    void PEnterNaGrade(int tecla);
    void PEnterObservacao();
    void PConfirma();
    qint64 SomaLinhas() const;
    qint64 QuantidadeItem() const;
    void AdicionaLinha(const QString& data, const QString& quantidade);
};

// "Endereço de Entrega / Rota".
class TFConfEntregaRota : public TFrmBasico
{
    Q_OBJECT
public:
    explicit TFConfEntregaRota(QWidget* pai = nullptr);

    QLineEdit *Endereco, *Bairro, *Cep, *Estado, *CodCidade, *CodRota;
    QComboBox *CbCidade, *CbRota;
    QPushButton *BtOk, *BtCancela;

    // Street, neighbourhood, state, postal code, route code, city code: shown,
    // and on Ok replaced by what was typed.
    bool FEditaEndereco(QStringList& dados);

    bool FValidaEstado();
    bool FValidaCidade();
    bool FValidaRota();

protected:
    bool TrataTecla(QKeyEvent* evento) override;

private:
    void CarregaCidades();
    void PConfirma();
};

// "Selecione Filial".
class TFSelecionaFilial : public TFrmBasico
{
    Q_OBJECT
public:
    explicit TFSelecionaFilial(QWidget* pai = nullptr);

    QLineEdit* CodEmpresa;
    QComboBox* CbFilial;
    QPushButton *BtOk, *BtSair;

    // The branch chosen on Ok; empty otherwise.
    void PSeleciona(QString& codigo);
    bool FValidaFilial();

protected:
    bool TrataTecla(QKeyEvent* evento) override;
};

// "Observação de Compra".
class TFObservacaoCompra : public TFrmBasico
{
    Q_OBJECT
public:
    explicit TFObservacaoCompra(QWidget* pai = nullptr);

    QPlainTextEdit* MemObs;
    QPushButton *BtOk, *BtCancelar;

    // True when closed with Ok; the caller reads MemObs.
    bool FEdita();
};
