#pragma once

#include "core/db/DataSetModel.h"
#include "core/ui/FrmBasico.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QVector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TGradeDados;
class TSQLQuery;

// What a search dialog leaves when the user chooses a row: its code, its
// description and every column read for that row. Written only on a choice;
// the dialog empties it when it is created; callers empty it after reading.
struct TResultadoPesquisa {
    QString Codigo;
    QString Descricao;
    QVariantMap Campos;
    bool Vazio() const { return Codigo.isEmpty(); }
    void Limpa()
    {
        Codigo.clear();
        Descricao.clear();
        Campos.clear();
    }
};

// Base of the search dialogs: a "search by" list (CbOrdem), the typed text
// (EdPesquisa) and the grid of results (GridPesquisa), refreshed at every
// keystroke by an indexed STARTING WITH on the chosen column, at most
// LimiteLinhas rows. Down/Up/PgDn/PgUp in the text step the grid; Enter, a
// double click or BtOk choose the row; Escape or BtSair leave without a
// choice. The chosen order and the size are kept in "RuzavID.ini" under the
// form's name ("Ordenar", "Width", "Height").
class TFPesquisaBase : public TFrmBasico
{
    Q_OBJECT
public:
    struct Coluna {
        QString campo;
        QString titulo;
    };
    struct Ordem {
        QString titulo; // shown in CbOrdem
        QString campo;  // searched and ordered column
    };

    static constexpr int LimiteLinhas = 200;

    QLineEdit* EdPesquisa() const { return m_edPesquisa; }
    TGradeDados* Grade() const { return m_grade; }
    QComboBox* CbOrdem() const { return m_cbOrdem; }
    TSQLQuery* Consulta() const { return m_consulta; }

    // Runs the search for the current text and order.
    void Pesquisa();
    // Chooses the row under the grid's cursor.
    void Escolhe();

protected:
    TFPesquisaBase(const QString& nome, const QString& titulo, QWidget* pai);
    // Set by the subclass's constructor, before the first show.
    void Configura(const QString& tabela, const QString& chaveConf, const QString& campoCodigo,
                   const QString& campoDescricao, const QVector<Coluna>& colunas, const QVector<Ordem>& ordens,
                   const QString& filtroFixo = QString());
    virtual void GravaResultado(const QVariantMap& linha) = 0;
    // Called when a search finds nothing (the product search says nothing).
    virtual void SemResultado() {}
    // Incremental (every keystroke) or only on Enter / BtPesquisar.
    bool m_incremental = true;

    bool TrataTecla(QKeyEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    void done(int resultado) override;

    QVariantMap LinhaAtual() const;
    bool m_pesquisou = false;
    bool m_escolheu = false;
    // Extra condition's parameters (bound by name).
    QVariantMap m_parametrosFixos;
    QString m_ordemExtra; // further ORDER BY columns after the searched one
    QPushButton* m_btPesquisar = nullptr;

private:
    QString m_tabela, m_chaveConf, m_campoCodigo, m_campoDescricao, m_filtroFixo;
    QVector<Coluna> m_colunas;
    QVector<Ordem> m_ordens;
    QStringList m_camposSelect;
    QComboBox* m_cbOrdem;
    QLineEdit* m_edPesquisa;
    TGradeDados* m_grade;
    QPushButton* m_btOk;
    QPushButton* m_btSair;
    TSQLQuery* m_consulta;
    bool m_primeiraVez = true;
    int m_decimais = -1;
    QVector<TDataSetModel::Coluna> m_pendenteColunas;
};

// "Pesquisa de Produtos": results in ResultadoPesqProduto (code, description,
// unit in Campos["UNIDADE"]), also in the login context's CodProdPesquisa and
// DescricaoProdPesquisa. Only active products when SomenteAtivos.
class TFPesqProduto : public TFPesquisaBase
{
    Q_OBJECT
public:
    explicit TFPesqProduto(QWidget* pai = nullptr, bool somenteAtivos = false);
protected:
    void GravaResultado(const QVariantMap& linha) override;
};

// "Pesquisa Cliente": customer code (8 digits) and name.
class IHistoricoCliente;
class TFPesqCliente : public TFPesquisaBase
{
    Q_OBJECT
public:
    explicit TFPesqCliente(QWidget* pai = nullptr);
    // The history frame of the "&Histórico" page (made when first shown).
    IHistoricoCliente* Historico() const { return m_historico; }
protected:
    void GravaResultado(const QVariantMap& linha) override;
private:
    IHistoricoCliente* m_historico = nullptr;
};

// "Pesquisa de Fornecedores": CODFORNEC and NOME.
class TFPesqFornece : public TFPesquisaBase
{
    Q_OBJECT
public:
    explicit TFPesqFornece(QWidget* pai = nullptr);
protected:
    void GravaResultado(const QVariantMap& linha) override;
};

// "Localiza Grupo": the user types the beginning of a description and
// searches (Enter or BtPesquisar). Closing after a search, even by Escape,
// leaves the group under the cursor; without a search both results are empty.
class TFFiltroGr : public TFPesquisaBase
{
    Q_OBJECT
public:
    explicit TFFiltroGr(QWidget* pai = nullptr);
protected:
    void GravaResultado(const QVariantMap& linha) override;
    void SemResultado() override;
    void closeEvent(QCloseEvent* evento) override;
};

// "Localiza Fabricante": manufacturer code and description.
class TFFiltroFabr : public TFPesquisaBase
{
    Q_OBJECT
public:
    explicit TFFiltroFabr(QWidget* pai = nullptr);
protected:
    void GravaResultado(const QVariantMap& linha) override;
};

// "Pesquisa de Municípios". PPesquisa shows it with the city and state as its
// first filters and answers the chosen CodMunicipio in codigo (unchanged when
// nothing is chosen).
class TFPesqMunicipio : public TFPesquisaBase
{
    Q_OBJECT
public:
    explicit TFPesqMunicipio(QWidget* pai = nullptr);
    static void PPesquisa(const QString& cidade, const QString& estado, QString& codigo);
protected:
    void GravaResultado(const QVariantMap& linha) override;
};

TResultadoPesquisa& ResultadoPesqProduto();
TResultadoPesquisa& ResultadoPesqCliente();
TResultadoPesquisa& ResultadoPesqFornece();
TResultadoPesquisa& ResultadoFiltroGr();
TResultadoPesquisa& ResultadoFiltroFabr();
TResultadoPesquisa& ResultadoPesqMunicipio();

// The one live instance of each dialog (empty when none is open).
extern QPointer<TFPesqProduto> FPesqProduto;
extern QPointer<TFPesqCliente> FPesqCliente;
extern QPointer<TFPesqFornece> FPesqFornece;
extern QPointer<TFFiltroGr> FFiltroGr;
extern QPointer<TFFiltroFabr> FFiltroFabr;
extern QPointer<TFPesqMunicipio> FPesqMunicipio;
