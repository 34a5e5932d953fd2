#pragma once

#include "core/ui/RelatorioPosto.h"

#include <QDate>
#include <QStringList>

class TCodigoDescricao;
class TConexao;
class TEditData;

// One settlement of the realised cash flow.
struct TMovimentoRealizado {
    QString CodEmpresa, CliFor, CodDocto, TipoDocto, NumOrd, Nome, Historico;
    QDate Data;
    double Valor = 0;
};

// The lines of the realised cash flow (163 columns).
class TLinhasFluxoRealizado
{
public:
    QString Linha(const TMovimentoRealizado& m);
    QStringList Fechamento(bool vazio) const;

private:
    double m_recebido = 0, m_pago = 0;
};

// Rebuilds the connection's work rows (FLUXOCX_REALIZADO) with the
// settlements of receivables and payables of the branches and period, one row
// per distinct movement, and reads them back in print order. Runs inside the
// caller's transaction.
QList<TMovimentoRealizado> FMovimentosRealizados(TConexao* conexao, const QString& empresaIni,
                                                 const QString& empresaFim, const QDate& ini, const QDate& fim);

// "Relatório de Fluxo de Caixa": what was received and paid in a period.
class TFRFluxoCai : public TFrmRelatorioPosto
{
    Q_OBJECT
public:
    explicit TFRFluxoCai(QWidget* pai = nullptr);

    QLineEdit *codempresa = nullptr, *codempresaf = nullptr;
    TEditData *dtinicial = nullptr, *dtfinal = nullptr;

    bool codigoempresaexit();
    bool codigoempresaFexit();
    bool Verificadata();

    void PLimpaCampos() override;
    bool ValidaFiltrosProprios() override;
    void PImprime() override;

protected:
    bool TrataTecla(QKeyEvent* evento) override;

private:
    bool m_primeiraVez = true;
};
