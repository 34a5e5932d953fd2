#pragma once

#include "core/ui/FrmBasico.h"

#include <QVector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTableWidget;
class QPushButton;
class QSpinBox;
class TEditNumerico;
class TConexao;

// "Configurações do Campo ...": the settings of one column of one label
// (a CONFIGETIQUETACAMPOS row).
class TFConfigCampoEtiqueta : public TFrmBasico
{
    Q_OBJECT
public:
    explicit TFConfigCampoEtiqueta(QWidget* pai = nullptr);

    // The row edited; reads it (or the empty state when it is new).
    void Prepara(TConexao* conexao, const QString& codEtiqueta, const QString& campo, bool mostraCodificacao,
                 bool mostraExemploCep = false);
    // Validates the twelve coding boxes and builds the coding.
    bool FValidaCodificacao();
    QString Codificacao() const { return m_codificacao; }

private:
    void Grava();

    TConexao* m_conexao = nullptr;
    QString m_codigo, m_campo;
    bool m_existe = false;
    QString m_codificacao;
    QLineEdit* EdCampo;
    QLineEdit* EdRotulo;
    QComboBox* CbAlinhamento;
    QSpinBox* EdTamanhoFonte;
    QLineEdit* EdMascara;
    TEditNumerico* EdEspSuperior;
    QCheckBox* CkNegrito;
    QCheckBox* CkItalico;
    QCheckBox* CkNaoQuebraLinha;
    QGroupBox* GbCodificacao;
    QLabel* LbExemploCep;
    QVector<QLineEdit*> m_codigos;
};

// "Pesquisa de Etiquetas": finds a label of one family by the beginning of
// its name.
class TFPesquisaEtiquetaProduto : public TFrmBasico
{
    Q_OBJECT
public:
    explicit TFPesquisaEtiquetaProduto(QWidget* pai = nullptr);
    void Prepara(TConexao* conexao, const QString& tabela);
    // The chosen label (after OK).
    QString CodEtiq() const { return m_escolhido; }

private:
    void Pesquisa();
    void Confirma();

    TConexao* m_conexao = nullptr;
    QString m_tabela;
    QString m_escolhido;
    QLineEdit* EdNome;
    QTableWidget* Grade;
    bool m_aberta = false;
};
