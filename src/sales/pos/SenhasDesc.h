#pragma once

// "Senha": the release of a discount above PARAFAT.PercMaxDesc, by the
// supervisor password (PARACAD.SenhaLib, a salted hash), by a manager's own
// password ("&Senha Alçada") or by a request written to LIBERAPEDIDO (kind
// "03") that the manager answers from another station. Three wrong
// passwords close the way.

#include "core/ui/LigaMembros.h"
#include "core/ui/FrmBasico.h"
#include "sales/pos/RequisicaoLiberacaoPdv.h"

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class TConexao;

class TFSenhasDesc : public TFrmBasico
{
    Q_OBJECT
public:
    // resumo builds the request summary for a request number (8 digits).
    TFSenhasDesc(TConexao* conexao, std::function<QString(const QString& numero)> resumo, QWidget* pai = nullptr);

    // Shows the dialog; answers whether the discount was released.
    static bool FLiberaDesconto(TConexao* conexao, std::function<QString(const QString& numero)> resumo);

    QLineEdit* Password;
    QLabel* LbSenha;
    QPushButton *BtSenhaAlcada, *BtLiberacao, *BtOk, *BtCancelar;

    bool DescontoLiberado = false;
    bool LiberacaoConcedida = false;

protected:
    bool TrataTecla(QKeyEvent* evento) override;

private:
    void BtOkClick();
    void BtLiberacaoClick();
    void BtSenhaAlcadaClick();
    // The request's answer: 'A', 'N' or 0 (none yet).
    QChar FRespostaRequisicao();
    bool FSenhaConfere(const QString& texto);

    TConexao* m_conexao;
    std::function<QString(const QString&)> m_resumo;
    int Tentativas = 0;
    int NumLiberacaoDesc = 0;
    bool LiberacaoDescSolicitada = false;
    bool m_liberadaPorAlcada = false;

private:
    static const TCliqueMembro<TFSenhasDesc> kCliques[];
};

