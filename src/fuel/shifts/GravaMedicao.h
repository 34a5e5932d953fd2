#pragma once

#include <QDate>
#include <QString>

class TConexao;
struct TMvGeral;

// One tank dip (MEDFISICA).
struct TMedicao {
    QString CodEmpresa;
    QString CodTanque;
    QDate DtMedicao;
    QString CodTurno = QStringLiteral("00");
    QString HrMedicao;   // hh:mm
    QString Altura;      // three digits, or empty when the litres are typed
    double LtMedicao = 0;
    QString Documento;   // yyyymmdd + shift
    QString TipoMov;     // "45", "95" or empty
    double EstoqueAnt = 0;
};

// The book stock of (branch, product, grade) at the end of a day: the last
// ledger row up to it, by day and order. False when the ledger has none.
bool FEstoqueNaData(TConexao* conexao, const QString& empresa, const QString& codProd, const QString& codGrade,
                    const QDate& dia, double& estoque);

// Saves and deletes dips, each in one transaction with the stock gain
// ("45") or loss ("95") that corrects the tank's book stock to the dip.
// Raises Exception with the message to show; nothing stays written then.
class TGravaMedicao
{
public:
    explicit TGravaMedicao(TConexao* conexao) : m_conexao(conexao) {}
    // inclusao: a new dip; otherwise the stored one of the same key, whose
    // adjustment is removed first.
    void Grava(TMedicao& m, bool inclusao, bool geraEstoque);
    void Exclui(const TMedicao& m, bool geraEstoque);

private:
    void PAcertaEstoque(TMedicao& m, bool inclusao);
    void PExcluiMvGeral(const TMedicao& m);
    void RegistraAjuste(const TMvGeral& mv, const QString& acao);
    void Log(const TMedicao& m, const QString& acao);
    QString Produto(const TMedicao& m) const;
    TConexao* m_conexao;
};
