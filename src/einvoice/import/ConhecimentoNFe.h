#pragma once

// "Dados do Conhecimento": o conhecimento de frete de uma NF-e importada
// (transportadora, placa, número, série, CFOP, tipo de frete, valor e ICMS
// do frete). Um conhecimento já lançado em outra entrada da mesma
// transportadora é reconhecido pelo número e seus dados são tomados.

#include "einvoice/import/ConsultasConhecimentoNFe.h"
#include "einvoice/import/DadosConhecimentoNFe.h"

#include <QDate>
#include <QDialog>
#include <QString>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TConexao;


class TFDadosConhecimentoNFe : public QDialog
{
    Q_OBJECT
public:
    // dados fica com os valores no OK; o cancelamento esvazia a transportadora.
    TFDadosConhecimentoNFe(TDadosConhecimentoNFe& dados, const QString& codFornec, const QString& numeroNf,
                           const QDate& emissao, TConexao* conexao, QWidget* pai = nullptr);

    QLineEdit *CodTranspt, *MostraTransportadora, *PlacaVeiculo, *NumeroConhec, *VencFreteConh, *Especie, *CifFob,
        *FreteConhec, *NOPConh, *SerieFreteConhec, *BaseIcmConhec, *AliqIcmConhec, *IcmConhec, *SitFreteConhec,
        *TotalNfConhec, *STConhec, *Encargos, *Desconto, *ContaCxa, *CentroCusto, *ObsFisc;
    QComboBox *MostraTipoFrete, *MostraSitFrete, *MostraContaCxa, *MostraCentroCusto;
    QLabel* LbSTConhec;
    QPushButton *BtincluiTransp, *BtOKImp, *BtCancelarImp;

public slots:
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    bool focusNextPrevChild(bool proximo) override;

private:
    double Num(const QLineEdit* e) const;
    void PHabilitaCampos(bool habilita);
    void AtualizaSituacao();
    void CalculaIcms();
    bool FValidaTransportadora();
    bool FValidaNumeroConhecimento(bool noOk);
    bool Falha(QLineEdit* campo, const QString& msg, bool limpa = true, bool info = false);
    bool FValorNaoNegativo(QLineEdit* campo, const char* nome);
    // Every amount a value of two decimals, else refused with its field focused.
    bool FValoresDigitados();
    bool FValidaCifFob();
    bool FValidaCfopConhecimento();
    bool FValidaBaseIcmsConhecimento();
    bool FValidaAliquotaIcmsConhecimento();
    bool FValidaSituacaoTributaria(bool noOk);
    bool FValidaLimiteNf(QLineEdit* campo, const char* nome, const QString& msg);
    bool FValidaVencimentoFrete();
    bool FValidaCentroCusto(bool naEnter);
    bool FValidaPlacaConhecimento();
    bool FValidaCampo(QObject* campo);
    // The check Enter runs on a field.
    struct TConfereCampo {
        QLineEdit* TFDadosConhecimentoNFe::*campo;
        std::function<bool(TFDadosConhecimentoNFe&)> confere;
    };
    static const TConfereCampo kConfereCampos[];
    void PAbreListas();
    void MostraTextos(const QList<QPair<QString, QString>>& textos);
    void AvancaComEnter();
    bool TeclaNaListaAberta(QComboBox* lista, QKeyEvent* e);
    void SincronizaTipoFrete();
    void SincronizaSitFrete();
    void PGuardaCampos();
    void BtOKImpClick();
    void BtCancelarImpClick();

    TDadosConhecimentoNFe& m_dados;
    QString m_codFornec, m_numeroNf;
    QDate m_emissao;
    TConexao* m_conexao;
    TConsultasConhecimentoNFe Consultas() const { return TConsultasConhecimentoNFe(m_conexao); }
    bool m_exigeCentroCusto = false;
    double m_vnf = 0;
    bool m_porEnter = false; // a passagem ao próximo campo veio do Enter
};
