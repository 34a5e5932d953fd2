#pragma once

#include "core/ui/FrmBasico.h"

#include <QString>
#include <QVector>
#include <memory>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TColSerial;
class TConexao;

// One component of a kit in a sale. It does not own its serial list.
class TComponenteKit
{
public:
    virtual ~TComponenteKit() = default;
    virtual QString GetCodProd() const { return m_codProd; }
    virtual double GetQuantidade() const { return m_quantidade; }
    virtual double GetPreco() const { return m_preco; }
    virtual TColSerial* GetSeriais() const { return m_seriais; }
    virtual void SetCodProd(const QString& v) { m_codProd = v; }
    virtual void SetQuantidade(double v) { m_quantidade = v; }
    virtual void SetPreco(double v) { m_preco = v; }
    void SetSeriais(TColSerial* v) { m_seriais = v; }

private:
    QString m_codProd;
    double m_quantidade = 0, m_preco = 0;
    TColSerial* m_seriais = nullptr;
};

// The components of one kit; owns them.
class TComponentesKit
{
public:
    virtual ~TComponentesKit() = default;
    int Count() const { return int(m_itens.size()); }
    void Add(std::unique_ptr<TComponenteKit> c) { m_itens.push_back(std::move(c)); }
    virtual TComponenteKit* GetItem(int i) const { return m_itens.at(size_t(i)).get(); }

private:
    std::vector<std::unique_ptr<TComponenteKit>> m_itens;
};

struct TComponenteKitPdv;
// The sale's components of a kit as the list the kit window edits, and back
// (each in the standard grade).
void PPreencheComponentesKit(TComponentesKit& lista, const QVector<TComponenteKitPdv>& componentes);
QVector<TComponenteKitPdv> FComponentesKitPdv(const TComponentesKit& lista);

// A kit product of the sale; owns its component list.
class TKit
{
public:
    virtual ~TKit() = default;
    virtual QString GetCodKit() const { return m_codKit; }
    virtual TComponentesKit* GetComponentes() const { return m_componentes.get(); }
    virtual void SetCodKit(const QString& v) { m_codKit = v; }
    // Takes the list; a different list it replaces is destroyed.
    virtual void SetComponentes(TComponentesKit* v)
    {
        if (v != m_componentes.get())
            m_componentes.reset(v);
    }

private:
    QString m_codKit;
    std::unique_ptr<TComponentesKit> m_componentes = std::make_unique<TComponentesKit>();
};

// The kits of one sale, at most one per kit product; owns them.
class TColecaoKit
{
public:
    virtual ~TColecaoKit() = default;
    int Count() const { return int(m_itens.size()); }
    void Add(std::unique_ptr<TKit> k) { m_itens.push_back(std::move(k)); }
    virtual TKit* GetItem(int i) const { return m_itens.at(size_t(i)).get(); }
    // Puts the kit at the index; what was there is handed back, not destroyed.
    virtual std::unique_ptr<TKit> SetItem(int i, std::unique_ptr<TKit> k)
    {
        std::swap(m_itens.at(size_t(i)), k);
        return k;
    }
    int FLocalizaKit(const QString& codKit) const;
    void PRemoveKit(const QString& codKit);

private:
    std::vector<std::unique_ptr<TKit>> m_itens;
};

// "Componentes do Kit": shows the components of a kit and, when editable,
// lets the user change them.
class TFAlteraKit : public TFrmBasico
{
    Q_OBJECT
public:
    explicit TFAlteraKit(QWidget* pai = nullptr);

    QLineEdit *CodKit, *DescricaoKit;
    QTableWidget* GridItens;
    QLabel *Label1, *Label2;
    QPushButton *BtSalvar, *BtCancelar;

    // OK: a new list built from the grid (the caller owns it; no serials).
    // Cancel: componentes itself, untouched.
    static TComponentesKit* FAlteraComponentes(const QString& codKit, TComponentesKit* componentes, bool editavel,
                                               QWidget* pai = nullptr);

protected:
    bool TrataTecla(QKeyEvent* evento) override;

private:
    void Carrega(const QString& codKit, TComponentesKit* componentes, bool editavel);
    std::unique_ptr<TComponentesKit> Lista() const;
    QString Descricao(const QString& codProd);
    double FPrecoComponente(const QString& codProd);
    QString FValidaProdutoKit(const QString& texto);
    bool FValidaLinhaKit(int linha);
    bool FValidaQuantidadeKit(int linha);
    QString FCodigoPesquisado(); // the product search's choice, empty when none
    void BtSalvarClick();
    void LimpaLinha(int linha);
    bool LinhaVazia(int linha) const;
    void NovaLinha();
    QString Celula(int linha, int coluna) const;
    void DefineCelula(int linha, int coluna, const QString& texto);

    bool m_editavel = false;
    TConexao* m_conexao;
};
