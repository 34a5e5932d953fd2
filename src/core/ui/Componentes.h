#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QTimer>
#include <functional>

#include "core/db/DataSetModel.h"

class QComboBox;

// Numeric edit: digits, one decimal comma and a minus sign; shows the value
// with its decimals and pt-BR separators ("1.234,50") when it loses focus;
// SetValor rounds to the decimals (halves away from zero).
class TEditNumerico : public QLineEdit
{
    Q_OBJECT
public:
    explicit TEditNumerico(QWidget* pai = nullptr, int decimais = 2);
    int Decimais() const { return m_decimais; }
    void SetDecimais(int decimais);
    double Valor() const;
    void SetValor(double valor);

protected:
    void focusOutEvent(QFocusEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;

private:
    int m_decimais;
};

// Date edit under the mask "99/99/9999"; on leaving it completes the typed
// date with CompletaData (day alone, day and month, short year).
class TEditData : public QLineEdit
{
    Q_OBJECT
public:
    explicit TEditData(QWidget* pai = nullptr);
    // "dd/mm/yyyy", or empty when nothing is typed.
    QString Data() const;
    QDate DataValor() const;
    void SetData(const QDate& data);
    bool Vazia() const;

protected:
    void focusOutEvent(QFocusEvent* evento) override;
};

// A code edit with its lookup box beside it: typing a code shows its
// description; choosing a description in the box writes its code. The box is
// filled from a dataset (code field, description field).
class TCodigoDescricao : public QWidget
{
    Q_OBJECT
public:
    explicit TCodigoDescricao(QWidget* pai = nullptr);
    QLineEdit* Codigo() const { return m_codigo; }
    QComboBox* Lista() const { return m_lista; }
    // Fills the lookup list from the dataset's current rows.
    void Carrega(TDataSet& dados, const QString& campoCodigo, const QString& campoDescricao);
    QString CodigoAtual() const;
    void SetCodigo(const QString& codigo);
    QString Descricao() const;
    // Code completed to this many digits with zeros on leaving (0: as typed).
    int DigitosCodigo = 0;
    // Enter on the closed list while the code is blank drops the list down
    // on its first filled entry, nothing chosen.
    void AbreListaComEnter();

Q_SIGNALS:
    void CodigoMudou(const QString& codigo);

private:
    void SincronizaLista();
    QLineEdit* m_codigo;
    QComboBox* m_lista;
};

// A code typed or chosen in its list, made on `pai`: the code's edit named
// `codigo` and limited to `tamanho` characters, the list named `lista`, and
// the widths, the code's fixed one and the list's least one (0: left as
// they are).
TCodigoDescricao* FCriaCodigoDescricao(QWidget* pai, const QString& codigo, const QString& lista, int tamanho,
                                       int larguraCodigo = 0, int larguraLista = 0);

// A grid over a dataset. Typing letters moves to the nearest row of the sort
// column (the first row whose text is not below the typed text); a pause of
// a second starts a new text. Enter emits Escolhido.
class TGradeDados : public QTableView
{
    Q_OBJECT
public:
    explicit TGradeDados(QWidget* pai = nullptr);
    void DefineDataSet(TDataSet* dados);
    TDataSetModel* Modelo() const { return m_modelo; }
    TDataSet* DataSet() const;
    // Column the type-ahead searches (default 0).
    int ColunaBusca = 0;
    QString TextoBusca() const { return m_busca; }
    // Moves to the nearest row for the text; answers the row (-1 when empty).
    int LocalizaProximo(const QString& texto);

Q_SIGNALS:
    void Escolhido(int linha);

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void keyboardSearch(const QString& texto) override;

private:
    void SincronizaCursor();
    QPointer<TDataSetModel> m_modelo;
    QString m_busca;
    qint64 m_ultimaTecla = 0;
};

// The " Processando" label shown while a report is built: each Passo() adds
// a dot, up to MaxPontos, then starts again. With Inicia() it steps by itself
// on a timer.
class TProcessando : public QLabel
{
    Q_OBJECT
public:
    explicit TProcessando(QWidget* pai = nullptr, int maxPontos = 10);
    void Passo();
    void Inicia(int intervaloMs = 200);
    void Para();
    int Pontos() const { return m_pontos; }

private:
    QTimer m_timer;
    int m_pontos = 0;
    int m_max;
};

class QBoxLayout;
class QPushButton;

// A dialog button added to a row of buttons: named for the tests and the
// screen's key handling, and never the default button (Enter moves between
// fields in this system's dialogs).
QPushButton* FCriaBotaoLinha(QWidget* pai, QBoxLayout* linha, const char* nome, const QString& texto);
