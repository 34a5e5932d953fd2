#pragma once

#include "finance/ConsultasCadForma.h"
#include "core/ui/CadastroPadrao.h"

#include <QPointer>

class QButtonGroup;
class TCodigoDescricao;
class QGroupBox;
class QLineEdit;

// "Cadastro de Formas de Pagamento": the payment forms of FORPGTO, with the
// cash accounts (origin "Caixa") or bank entry types (origin "Banco") they
// post to. The system's own row "VC" is never shown, listed or changed. An
// inclusion reserves its proposed code with a row of its own, which Ok
// completes and Cancelar, Escape or closing remove again.
class TCadForma : public TCadastroPadrao
{
    Q_OBJECT
public:
    explicit TCadForma(QWidget* pai = nullptr);

    QLineEdit* CodForma = nullptr;
    QLineEdit* DescForma = nullptr;
    QGroupBox* OrigDest = nullptr;       // OrigDest0 "Caixa", OrigDest1 "Banco"
    QLineEdit* ContaCxa2 = nullptr;      // payments account
    QLineEdit* ContaCxa = nullptr;       // receipts account
    QLineEdit* TipoLanPag = nullptr;
    QLineEdit* TipoLanRec = nullptr;
    QGroupBox* TipoPagto = nullptr;      // TipoPagto0..6

    // The code the current inclusion holds (empty when none).
    QString CodigoReservado() const { return m_reservado; }

    void EstadoInicial() override;
    void LimpaCampos() override;
    void HabilitaCampos(bool habilita) override;
    void MostraRegistro() override;
    void PGravaCampos(bool inclusao) override;
    void AntesGravar() override;
    QString ProximoCod() override;
    bool ValidaChave() override;
    void PGeraImpressao(TEscritorLista& escritor) override;

protected:
    void closeEvent(QCloseEvent* evento) override;
    bool TrataTecla(QKeyEvent* evento) override;

private:
    TConsultasCadForma Consultas() const;
    void PHabilitaOrigDest();
    void LiberaReserva();
    bool ValidaConta(QLineEdit* edit, const QString& vazia);
    bool ValidaTipoLan(QLineEdit* edit, const QString& tipo, const QString& vazia, const QString& naoCadastrado);

    void CarregaListas();
    QList<TCodigoDescricao*> Listas() const { return {m_cx2, m_cx, m_tipoPag, m_tipoRec}; }

    TCodigoDescricao *m_cx2 = nullptr, *m_cx = nullptr, *m_tipoPag = nullptr, *m_tipoRec = nullptr;
    QButtonGroup* m_origem = nullptr;
    QButtonGroup* m_tipoPagto = nullptr;
    QString m_reservado;
};

extern QPointer<TCadForma> CadForma;
