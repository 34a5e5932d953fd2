#pragma once

#include "core/ui/FrmBasico.h"
#include "purchases/dialogs/DadosConhecOCValores.h"

#include <QDate>
#include <functional>
#include <optional>

class TConsultasDadosConhecOC;
class TRegrasDadosConhecOC;
struct TRecusaConhecOC;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TConexao;

// The window of the freight bill that came with the goods of a purchase
// order imported whole (TDadosConhecOC): proposed from the order, checked on Ok.
class TFDadosConhecOC : public TFrmBasico
{
    Q_OBJECT
public:
    // totalNf: the invoice total the charges, discount and bill total are checked
    // against; emissao: the issue date the FOB due date may not precede.
    TFDadosConhecOC(TConexao* conexao, const TDadosConhecOC& proposta, double totalNf, const QDate& emissao,
                    QWidget* pai = nullptr);

    // The invoice being entered: other invoices of the same bill are those of another number or supplier.
    void DefineNota(const QString& numeroNf, const QString& codFornec);
    // The header's operation: CDOPERC.INFCONTACXA "S" demands the cash account.
    void DefineOperacao(const QString& codOper) { m_codOper = codOper; }

    // Shown modally (the window frees itself); true with the values checked on Ok.
    bool FExecuta(TDadosConhecOC& dados);

    QLineEdit *CodTransptOC, *MostraTransportadoraOc, *PlacaVeiculoOc, *NumeroConhecOC, *VencFreteConhOC, *EspecieOC,
        *CifFobOC, *FreteConhecOC, *NOPConhOC, *SerieFreteConhecOC, *BaseIcmConhecOC, *AliqIcmConhecOC, *IcmConhecOC,
        *SitFreteConhecOC, *TotalNfConhecOC, *STConhec, *EncargosOC, *DescontoOC, *ContaCxaOC, *CentroCustoOC;
    QComboBox *MostraTipoFreteOC, *MostraSitFreteOc, *MostraContaCxaOC, *MostraCentroCustoOC;
    QPushButton *BtOKImpOC, *BtCancelarImpOC, *BtincluiTranspOC;
    // "Sit. Tribut." for a freight fully taxed, "Parte não Tribut" otherwise.
    QLabel* LbSTConhecOc = nullptr;

protected:
    bool TrataTecla(QKeyEvent* evento) override;

private:
    TConsultasDadosConhecOC Consultas() const;
    // Bill fields open while a bill number is typed; without one they are
    // locked (and reset when the number is empty).
    void PHabilitaDados(bool habilita);
    void PAjustaSituacao();
    // A freight type chosen in its list: the code and the due date follow.
    void MostraTipoFreteOCChange();
    TRegrasDadosConhecOC Regras() const;
    bool FRecusa(QLineEdit* campo, const QString& mensagem, bool limpa = true, bool informacao = false);
    // A refusal of the rules shown on its field; true when there is none.
    bool FRecusa(const std::optional<TRecusaConhecOC>& recusa);
    bool CodTransptOcExit2();
    bool CifFobOCExit2();
    bool VencFreteConhOCExit2();
    bool NOPConhOcExit2();
    // A bill number used by other invoices takes the first one's freight data
    // (listed on Enter, silently from Ok) and locks the bill fields.
    bool NumeroConhecOCExit2(bool doOk);
    bool FValidaValores();
    bool FCampoSai(QWidget* campo);
    // The carrier search on Enter in an empty code; false when none was chosen.
    bool FPesquisaTransportadora();
    // Cash account and cost centre: typing moves their lists, a choice writes the code back.
    void PMontaListas();
    // A code typed moves its list (`digitado` the key typed); a row chosen writes its code.
    void LigaCodigoLista(QLineEdit* codigo, QComboBox* lista, std::function<QString()> digitado);
    QString ContaCxaDigitada() const;
    bool ContaCxaOCExit2();
    bool CentroCustoOCExit2(bool doEnter);
    void BtOKImpOCClick();

    TConexao* m_conexao;
    double m_totalNf;
    QDate m_emissao;
    TDadosConhecOC m_dados;
    TDadosConhecOC* m_saida = nullptr;
    QString m_numeroNf, m_codFornec, m_codOper;
    bool m_sincronizando = false;
};
