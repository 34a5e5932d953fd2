#pragma once

// The reads of the fuel book ("LMC") of one branch: the fuels of the book
// and, per fuel and day, the tanks' dips, the receipts, the nozzle readings
// and the values of the sales; and the branch's count of printed sheets.

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>

#include <vector>

class TConexao;

// The book's sheets are numbered on from one print to the next: the sheet
// the next book starts at (the one after the branch's last printed sheet,
// or 1), and the record of the last printed sheet.
int FProximaFolhaLmc(TConexao* conexao, const QString& codEmpresa);
void PGravaUltimaFolhaLmc(TConexao* conexao, const QString& codEmpresa, int folha);

struct TTanqueLmc {
    QString codigo;
    double abertura = 0;
    double fechamento = 0;
    // No dip of the tank on the day itself.
    bool semMedicao = false;
};
struct TBicoLmc {
    QString tanque, bico;
    double inicial = 0, final_ = 0, afericao = 0, saida = 0;
};
struct TRecebeLmc {
    QString nota, entrada, grade;
    double quantidade = 0;
};
// One value line per nozzle and price.
struct TValorLmc {
    QString bico;
    double quantidade = 0, desconto = 0, unitario = 0, total = 0;
};

// Everything one fuel's sheets show for a day.
struct TDadosLmc {
    std::vector<TTanqueLmc> tanques;
    double abertura = 0, fechamento = 0;
    QList<TRecebeLmc> recebidos;
    double recebido = 0;
    std::vector<TBicoLmc> bicos;
    double vendido = 0;
    double valorDia = 0, descontoDia = 0, valorMes = 0, descontoMes = 0;
    QList<TValorLmc> valores;
    double totalValores = 0;

    double Disponivel() const { return abertura + recebido; }
    double Escritural() const { return Disponivel() - vendido; }
    double Perdas() const { return fechamento - Escritural(); }
};

class TConsultasLmc
{
public:
    TConsultasLmc(TConexao* conexao, const QString& codEmpresa) : m_conexao(conexao), m_empresa(codEmpresa) {}

    // The product's description and group; false when it is not registered.
    bool Produto(const QString& codigo, QString& descricao, QString& grupo) const;
    // The fuels of the book (code and description): the one given, or every
    // product of the fuel group.
    QList<QPair<QString, QString>> Produtos(const QString& codProd, const QString& grupoCombustivel) const;
    // The fuel's day; no tanks (and nothing else read) when the branch has
    // no active tank of it. The month's value runs from inicioMes to fimMes.
    TDadosLmc Dados(const QString& prod, const QDate& dia, const QDate& inicioMes, const QDate& fimMes) const;

private:
    std::vector<TTanqueLmc> Tanques(const QString& prod, const QDate& dia) const;
    void Recebidos(TDadosLmc& dados, const QString& prod, const QDate& dia) const;
    void Bicos(TDadosLmc& dados, const QString& prod, const QDate& dia) const;
    double TotalVendas(const QString& prod, const QDate& de, const QDate& ate, double& desconto) const;
    void Valores(TDadosLmc& dados, const QString& prod, const QDate& dia) const;

    TConexao* m_conexao;
    QString m_empresa;
};
