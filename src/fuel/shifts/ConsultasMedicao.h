#pragma once

// The reads of the tank dip screen ("Medição Física do Tanque"): the
// branch's tanks and the shifts, the station parameters, the dips stored
// around the one typed, and the rows of the search and of the listing.

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>
#include <memory>

class TConexao;
class TQueryBdeDbExpress;
struct TMedicao;

// The sizes the strapping table needs.
struct TDimensoesTanque {
    double Capacidade = 0, Diametro = 0, Comprimento = 0;
};

// The dip stored before another one.
struct TMedicaoAnterior {
    bool Encontrada = false;
    QDate Dia;
    QString Hora;
    double Litros = 0;
};

class TConsultasMedicao
{
public:
    explicit TConsultasMedicao(TConexao* conexao) : m_con(conexao) {}

    // The branch's tanks (code, description trimmed), by description.
    QList<QPair<QString, QString>> FTanques(const QString& empresa) const;
    // The shifts (CODTURNO, DESCRICAO), opened.
    std::unique_ptr<TQueryBdeDbExpress> FAbreTurnos() const;
    // A PARAPOSTO column (fixed names only), trimmed.
    QString FParametro(const QString& coluna) const;
    bool FTanqueCadastrado(const QString& empresa, const QString& codTanque) const;
    // The tank's fuel, trimmed; its description; both in one read.
    QString FProdutoTanque(const QString& empresa, const QString& codTanque) const;
    // The stock of the tank's fuel and grade on the day (0 when unread).
    double FEstoqueTanque(const QString& empresa, const QString& codTanque, const QDate& dia) const;
    QString FDescricaoProduto(const QString& codProd) const;
    QString FCombustivelTanque(const QString& empresa, const QString& codTanque) const;
    TDimensoesTanque FDimensoes(const QString& empresa, const QString& codTanque) const;
    // The litres of a dip typed as a height, read in the strapping table of
    // the tank's measures: the refusal (empty: accepted) and whether the
    // height is cleared with it; altura comes back zero-filled.
    QString FRecusaAltura(const QString& empresa, const QString& codTanque, QString& altura, double& litros,
                          bool& limpa) const;
    double FCapacidade(const QString& empresa, const QString& codTanque) const;
    bool FTurnoCadastrado(const QString& codTurno) const;
    // A dip of the tank after the day and time.
    bool FExisteDepois(const QString& empresa, const QString& codTanque, const QDate& dia, const QString& hora) const;
    // The last dip before the day (umaPorDia) or before the day and time.
    TMedicaoAnterior FAnterior(const QString& empresa, const QString& codTanque, const QDate& dia, const QString& hora,
                               bool umaPorDia) const;
    bool FExisteNoTurno(const QString& empresa, const QString& codTanque, const QDate& dia, const QString& turno) const;
    // The stored dip, opened (empty when none).
    std::unique_ptr<TQueryBdeDbExpress> FAbreMedicao(const QString& empresa, const QString& codTanque, const QDate& dia,
                                                     const QString& turno) const;
    // The stored dip of that key read into m (false when none).
    bool FLeMedicao(const QString& empresa, const QString& codTanque, const QDate& dia, const QString& turno,
                    TMedicao& m) const;
    // The branch's dips of a period: for the search, and with tank, fuel
    // and shift names for the listing.
    std::unique_ptr<TQueryBdeDbExpress> FAbrePesquisa(const QString& empresa, const QDate& ini, const QDate& fim) const;
    std::unique_ptr<TQueryBdeDbExpress> FAbreListagem(const QString& empresa, const QDate& ini, const QDate& fim) const;
    // The search's rows: date, tank, time, litres, shift.
    QList<QStringList> FLinhasPesquisa(const QString& empresa, const QDate& ini, const QDate& fim) const;

    // The lines of "Relatorio de Medição Física" from the listing opened by
    // FAbreListagem, column by column: one line per dip, or by shift the
    // day and the tank once and one line per dip under them.
    using TColunaListagem = std::function<void(const QString& texto, int coluna, bool fimLinha)>;
    static void EscreveListagem(TQueryBdeDbExpress& q, bool umaPorDia, const TColunaListagem& coluna);

private:
    TConexao* m_con;
};
