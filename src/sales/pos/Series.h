#pragma once

#include "core/ui/FrmBasico.h"
#include "sales/pos/SeriaisPdv.h"

#include <QStringList>
#include <memory>
#include <vector>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TConexao;

// One serial number.
class TSeries
{
public:
    virtual ~TSeries() = default;
    virtual QString GetNumSerie() const { return m_numSerie; }
    virtual void SetNumSerie(const QString& v) { m_numSerie = v; }

private:
    QString m_numSerie;
};

// An owning list of serial numbers.
class TColSerial
{
public:
    virtual ~TColSerial() = default;
    virtual TSeries* GetItem(int i) const { return m_itens.at(size_t(i)).get(); }
    void Add(std::unique_ptr<TSeries> s) { m_itens.push_back(std::move(s)); }
    void Add(const QString& numSerie)
    {
        auto s = std::make_unique<TSeries>();
        s->SetNumSerie(numSerie);
        Add(std::move(s));
    }
    int Count() const { return int(m_itens.size()); }

private:
    std::vector<std::unique_ptr<TSeries>> m_itens;
};

// "Seriais": picks free serial numbers of a product, by hand, automatically
// (oldest first) or with a bar-code reader.
class TFReservaSeriais : public TFrmBasico
{
    Q_OBJECT
public:
    explicit TFReservaSeriais(QWidget* pai = nullptr);

    QLabel *LbProduto, *LbPedido, *LbQuantidade;
    QTableWidget* Grid;
    QButtonGroup* Modo;
    QPushButton *BtProcessar, *BtDesmarcar, *BtOk, *BtCancelar;

    // True with escolhidos refilled when the user confirms.
    static bool FSelecionaSeriais(QStringList& escolhidos, const QString& codEmpresa, const QString& tipoMov,
                                  const QString& numPedido, const QString& codProd, int quantidade,
                                  QWidget* pai = nullptr);

protected:
    bool TrataTecla(QKeyEvent* evento) override;

private:
    void Carrega();
    void Marca(int linha, bool marcado);
    bool Marcado(int linha) const;
    int Marcados() const;
    void Processar();
    void LeSerial(int linha);
    QString m_empresa, m_tipo, m_pedido, m_prod;
    int m_quantidade = 0;
    QList<TSerialLivre> m_livres;
};

// "Controle de Série": the serial numbers of one item, typed or read.
class TFInfSeries : public TFrmBasico
{
    Q_OBJECT
public:
    explicit TFInfSeries(QWidget* pai = nullptr);

    QLineEdit *CodProd, *MostraProd, *Quantidade;
    QTableWidget* Grid;
    QPushButton *BtOk, *BtCancelar;

    // OK: a new list, one serial per grid row; Cancel: series itself.
    TColSerial* FInformaSeries(TColSerial* series, const QString& numPedido);

protected:
    bool TrataTecla(QKeyEvent* evento) override;

private:
    int Requeridos() const;
    int Preenchidos() const;
    QString Celula(int linha) const;
    void DefineCelula(int linha, const QString& texto);
    bool FSerialValido(int linha);
    bool FDisponivel(const QString& serial);
    bool FValidaSeries();
    void AvancaLinha();
    QString m_pedido;
};

class TComponentesKit;

// "Controle de Série": every serial-controlled item of an import with the
// serial numbers entered for it; finishes only when each item has as many
// serials as its quantity.
class TFItensInfSeriais : public TFrmBasico
{
    Q_OBJECT
public:
    explicit TFItensInfSeriais(QWidget* pai = nullptr);

    QTableWidget *GridItens, *GridSeriais;
    QPushButton *BtSeries, *BtOk, *BtCancelar;

    // OK: the same list with every item's serials set; Cancel: every item
    // left without a serial list. The serial lists entered go to listas,
    // which owns them (the items only point at them).
    static TComponentesKit* FInformaSeriais(TComponentesKit* itens, const QString& numPedido,
                                            std::vector<std::unique_ptr<TColSerial>>& listas, QWidget* pai = nullptr);

private:
    void MostraSeriais();
    bool Confere();
    TComponentesKit* m_itens = nullptr;
    QString m_pedido;
    std::vector<std::unique_ptr<TColSerial>>* m_listas = nullptr;
};
