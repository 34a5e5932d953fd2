#pragma once

#include "core/ui/LigaMembros.h"
#include "core/ui/FrmBasico.h"
#include "sales/items/listaescolar/ConsultasPesqListaEscolar.h"

#include <QStringList>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

// The small searches of the school registers: one text, contained in the
// chosen column (upper case); the chosen key stays in Resultado.
class TFPesqRegistroEscolar : public TFrmBasico
{
    Q_OBJECT
public:
    int Resultado = 0;
    // Shows the dialog; the chosen key, 0 when cancelled.
    int FPesquisa();

    QLineEdit* EdPesquisa = nullptr;
    QComboBox* CbBuscarPor = nullptr; // only the school search has it
    QTableWidget* Grid = nullptr;
    QPushButton *BtPesquisar = nullptr, *BtOk = nullptr, *BtCancelar = nullptr;

protected:
    using TConfig = TConfigPesqEscolar;
    TFPesqRegistroEscolar(const QString& nome, const QString& titulo, const QString& prompt, const TConfig& config,
                          QWidget* pai);
    bool TrataTecla(QKeyEvent* evento) override;

private:
    void Pesquisa();
    void Escolhe();
    TConfig m_config;

private:
    static const TCliqueMembro<TFPesqRegistroEscolar> kCliques[];
};

class TFPesqEscola : public TFPesqRegistroEscolar
{
    Q_OBJECT
public:
    explicit TFPesqEscola(QWidget* pai = nullptr);
    int FPesquisaEscola() { return FPesquisa(); }
};

class TFPesqTurma : public TFPesqRegistroEscolar
{
    Q_OBJECT
public:
    explicit TFPesqTurma(QWidget* pai = nullptr);
    int FPesquisaTurma() { return FPesquisa(); }
};

class TFPesqTipoListaEsc : public TFPesqRegistroEscolar
{
    Q_OBJECT
public:
    explicit TFPesqTipoListaEsc(QWidget* pai = nullptr);
    int FPesquisaTipoLista() { return FPesquisa(); }
};

// "Pesquisar Lista de Vendas": lists by school, class and list type; the
// chosen list stays in the property IdLista.
class TFPesqListaEscolar : public TFrmBasico
{
    Q_OBJECT
public:
    explicit TFPesqListaEscolar(QWidget* pai = nullptr);
    int FPesquisaLista();

    QLineEdit *CodEscola = nullptr, *CodTurma = nullptr, *CodTipo = nullptr;
    QLineEdit *MostraEscola = nullptr, *MostraTurma = nullptr, *MostraTipo = nullptr;
    QTableWidget* Grid = nullptr;
    QPushButton *BtPesquisar = nullptr, *BtOk = nullptr, *BtCancelar = nullptr;
    int IdLista = 0;

protected:
    bool TrataTecla(QKeyEvent* evento) override;

private:
    // Checks one filter: a typed key must be registered; an empty one opens
    // its search unless the search button asked.
    bool ValidaFiltro(QLineEdit* codigo, QLineEdit* nome, int qual, bool doBotao);
    void Pesquisa();
    void Escolhe();

private:
    static const TCliqueMembro<TFPesqListaEscolar> kCliques[];
};
