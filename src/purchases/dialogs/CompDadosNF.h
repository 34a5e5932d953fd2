#pragma once

#include "core/ui/FrmBasico.h"
#include "purchases/dialogs/DadosComplementaresNF.h"

#include <QString>
#include <QVector>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TConexao;
class TEditNumerico;

// "Complementa dados NFS": asks the complement of the invoice's model.
class TFCompDadosNF : public TFrmBasico
{
    Q_OBJECT
public:
    explicit TFCompDadosNF(QWidget* pai = nullptr, TConexao* conexao = nullptr);

    // True when confirmed or when the model needs no complement; False when
    // cancelled.
    bool FComplementaDados(const QString& modelo, const TChaveNotaEntrada& chave, bool produtos);
    // The complement built by the last FComplementaDados.
    TCompDadosNF FDadosNF() const { return m_dados; }

    // One code field with its drop-down over a SPED code table.
    struct TCampoCodigo {
        QLineEdit* Edit = nullptr;
        QComboBox* Lista = nullptr;
        int Tamanho = 2;
        QString MsgBranco;
    };

    QTabWidget* PageControl;
    QWidget *Tab06, *Tab21, *Tab22, *Tab28, *Tab29, *TabGenerico;
    TCampoCodigo ClasseEnergia, TipoLigacao, GrupoTensao, Assinante21, Assinante22, ClasseGas, ClasseAgua;
    TEditNumerico *AliqIcms06, *AliqIcms21, *AliqIcms22, *AliqIcms28, *AliqIcms29, *AliqIcmsGenerico;
    QPushButton *BtOk, *BtCancelar;

protected:
    bool TrataTecla(QKeyEvent* evento) override;

private:
    QWidget* CriaAba(const QString& titulo, TEditNumerico*& aliquota, const QVector<TCampoCodigo*>& campos,
                     const QStringList& rotulos);
    void CriaCampo(TCampoCodigo& campo, int tamanho, const QString& tabela, const QString& msgBranco);
    bool FValidaCodigo(TCampoCodigo& campo);
    bool FValidaAliquota(TEditNumerico* campo);
    bool FExigeCodigo(TCampoCodigo& campo, QString& codigo);
    void PPreencheCodigo(TCampoCodigo& campo, const QString& codigo);
    void BtOkClick();

    TConexao* m_conexao;
    QString m_modelo;
    double m_aliquota = 0;
    TCompDadosNF m_dados;
    QVector<TCampoCodigo*> m_campos;
    QVector<TEditNumerico*> m_aliquotas;
};
