#pragma once

#include "core/ui/FrmBasico.h"
#include "fuel/shifts/DadosEncerrante.h"

#include <QHash>
#include <QPointer>

class QLabel;
class QLineEdit;
class QProgressBar;
class QTableWidget;
class TConexao;

// "Comparação entre os dados da Venda e o Encerrante de : ": what the
// coupons of a closed shift say against its stored closing, per nozzle, per
// product and per payment form. Reads only. The closing (with its opening's
// control numbers) is handed over by the caller.
class TFComparaEncerra : public TFrmBasico
{
    Q_OBJECT
public:
    TFComparaEncerra(const TDadosEncerrante& fechamento, QProgressBar* progresso, QWidget* pai = nullptr);

    QTableWidget *GridVendBB = nullptr, *GridEncBB = nullptr, *GridVendTotProd = nullptr, *GridEncTotProd = nullptr;
    QLabel *DifInicial = nullptr, *DifFinal = nullptr, *DifAfericao = nullptr, *DifSaida = nullptr,
           *DifQuantidade = nullptr, *DifTotUnit = nullptr;
    QLineEdit* Campo(const QString& nome) const { return m_campos.value(nome); }

protected:
    bool TrataTecla(QKeyEvent* evento) override;

private:
    // The rows of both sides and the cash comparison, with the progress shown.
    void PCarregaDados();
    void DiferencasBicos();
    void DiferencasProdutos();
    TConexao* m_conexao = nullptr;
    TDadosEncerrante m_fechamento;
    QProgressBar* m_progresso = nullptr;
    QHash<QString, QLineEdit*> m_campos;
    bool m_acoplando = false;
};

extern QPointer<TFComparaEncerra> FComparaEncerra;
