#pragma once

// "Captura de Cheques": a cheque passed through the reader fills bank,
// agency, number and account from its CMC-7 line (the three check digits
// verified); the operator adds dates, value, CPF/CNPJ and the drawer. And
// "Configuração do Leitor de Cheques": where each bank's account sits in
// the line (table CONFLEITOR).

#include "core/ui/FrmBasico.h"

class QLabel;
class QLineEdit;
class QPushButton;
class TEditData;
class TEditNumerico;

// What the capture hands back to the cheque page.
struct TChequeCapturado {
    QString Banco, NomeBanco, Agencia, NumCheque, Conta, Dt_Emissao, Dt_Entrada, Sacado, Linha, CnpjCpf;
    double Valor = 0;
};

class TFCapturaChRec : public TFrmBasico
{
    Q_OBJECT
public:
    explicit TFCapturaChRec(QWidget* pai = nullptr);

    QLineEdit *CodBarra, *CodBanco, *MostraBanco, *CodAgen, *NumCheque, *Conta, *edtCnpjCpf, *Sacado;
    TEditData *Dt_Emissao, *Dt_Entrada;
    TEditNumerico* VlrCheque;
    QLabel* LbSacado;
    QPushButton *BtOk, *BtLimpar, *BtSair, *BtConfig;

    // Shows the dialog; true and the cheque when it was confirmed.
    static bool FCaptura(TChequeCapturado& cheque);
    TChequeCapturado Cheque() const;
    void PLimpaCampos();

protected:
    bool TrataTecla(QKeyEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    void CodBarraChange();
    void BtOkClick();
    bool FValidaCampos(QLineEdit* campo, const QString& nome);
    bool FValidaDatas(bool fim);
    bool EdtCnpjCpfExit();
    void HabilitaDados(bool habilita);
    bool m_lendo = false;
    bool m_infDadosAdic = false;
};

class TConfgLeitora : public TFrmBasico
{
    Q_OBJECT
public:
    explicit TConfgLeitora(QWidget* pai = nullptr);

    QLineEdit *CodBarra, *NumCheque, *CodBanco, *MostraBanco, *CodAgen, *Conta;
    QPushButton *BtMaisE, *BtMenosE, *BtMenosD, *BtMaisD, *BtLimpar, *BtSair, *BtOk;
    int InicioConta = 0, NumDigConta = 0;

    void PLimpaCampos();

protected:
    bool TrataTecla(QKeyEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    void CodBarraChange();
    bool Move(int inicio, int digitos);
    void BtOkClick();
    bool m_lendo = false;
};

// The warning of a line that cannot be used.
inline constexpr const char* kMsgLeitoraDadosIncorretos =
    "A leitora não enviou os dados corretos do cheque. Favor passar novamente o cheque para que o sistema possa continuar "
    "a operação.";
