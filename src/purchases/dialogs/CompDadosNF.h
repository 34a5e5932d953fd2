#pragma once

#include "core/ui/FrmBasico.h"

#include <QString>
#include <QVector>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TConexao;
class TEditNumerico;

// An entered invoice as the complement dialog receives it.
struct TChaveNotaEntrada {
    QString NumeroNf;
    QString CodEmpresa;
    QString CodFornec;
};

// Key of a stored complement.
struct TChaveComplDadosNF {
    QString CodEmpresa;
    QString CodFornec;
    QString NumeroNf;
    QString ProdMat;
};

// Fiscal data of a utility invoice (energy, communication, gas, water,
// transport) that a goods invoice does not carry. The two integer columns
// are held as text.
class TCompDadosNF
{
public:
    QString CodEmpresa() const { return m_codEmpresa; }
    QString CodFornec() const { return m_codFornec; }
    QString NumeroNf() const { return m_numeroNf; }
    QString ProdMat() const { return m_prodMat; }
    double AliqIcms() const { return m_aliqIcms; }
    QString ClasseConsumo() const { return m_classeConsumo; }
    QString TipoLigacao() const { return m_tipoLigacao; }
    QString GrupoTensao() const { return m_grupoTensao; }
    QString TipoAssinante() const { return m_tipoAssinante; }

    void SetCodEmpresa(const QString& v) { m_codEmpresa = v; }
    void SetCodFornec(const QString& v) { m_codFornec = v; }
    void SetNumeroNf(const QString& v) { m_numeroNf = v; }
    void SetProdMat(const QString& v) { m_prodMat = v; }
    void SetAliqIcms(double v) { m_aliqIcms = v; }
    void SetClasseConsumo(const QString& v) { m_classeConsumo = v; }
    void SetTipoLigacao(const QString& v) { m_tipoLigacao = v; }
    void SetGrupoTensao(const QString& v) { m_grupoTensao = v; }
    void SetTipoAssinante(const QString& v) { m_tipoAssinante = v; }

    TChaveComplDadosNF Chave() const { return {m_codEmpresa, m_codFornec, m_numeroNf, m_prodMat}; }

private:
    QString m_codEmpresa, m_codFornec, m_numeroNf, m_prodMat;
    double m_aliqIcms = 0;
    QString m_classeConsumo, m_tipoLigacao, m_grupoTensao, m_tipoAssinante;
};

// NFENTRCCOMPL rows. It opens no transaction: the caller's one covers it,
// and database errors go up to the caller.
class TCompDadosNFDAO
{
public:
    explicit TCompDadosNFDAO(TConexao* conexao) : m_conexao(conexao) {}
    void PExclui(const TChaveComplDadosNF& chave);
    void PInclui(const TCompDadosNF& dados);
    // No stored row: the object is left as it is.
    void PCarrega(TCompDadosNF& dados, const TChaveComplDadosNF& chave);

private:
    TConexao* m_conexao;
};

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
