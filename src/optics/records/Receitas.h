#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <memory>

class QObject;
class TQueryBdeDbExpress;

// A measure that was not given, in memory and in the database.
inline constexpr double MedidaNaoInformada = 99999;

// Dates of a prescription: an invalid QDate stands for "not given" (0). The
// columns that are always written get the date-time origin for it, and that
// origin reads back as "not given".
QVariant FDataReceitaParaBanco(const QDate& data, bool nuloQuandoVazia);
QDate FDataReceitaDoBanco(const QVariant& valor);

// One eye of a prescription: the lens product with its grade and the measures.
struct TOlhoReceita {
    QString CodProd;
    QString CodGrade;
    QString Descricao; // "CodProd - produto -- CodGrade | grade"; empty without product
    double Esferico = 0;
    double Cilindrico = 0;
    double Eixo = 0;
    double Dp = 0;
    double Ap = 0;
    double Prisma = 0;
    int LenteEquilibrio = 0;

    bool TemProduto() const { return !CodProd.trimmed().isEmpty(); }
    // No product, measures "not given", no balance lens.
    void Retira();
    double& Medida(int i);
    double Medida(int i) const;
};

// The eye entries of one prescription (LOD, LOE, POD, POE).
class TItensReceita
{
public:
    enum Olho { LOD = 0, LOE, POD, POE };
    static constexpr int NumOlhos = 4;
    // Column prefixes in eye order, and the measure suffixes in measure order.
    static QString Prefixo(int olho);
    static QString SufixoMedida(int medida);
    static constexpr int NumMedidas = 6; // ESFERICO, CILINDRICO, EIXO, DP, AP, PRISMA

    QString Codigo;
    QString CodCabReceitaOft;
    QString CodEmpresa;
    TOlhoReceita Olhos[NumOlhos];

    TOlhoReceita& operator[](int olho) { return Olhos[olho]; }
    const TOlhoReceita& operator[](int olho) const { return Olhos[olho]; }
    bool TemProduto() const;

    // True when the product's family requires a prescription for every unit.
    static bool FProdutoExigeReceita(QObject* conexao, const QString& codProd);
    // Next eye-entries code of the company (see TReceita::FNovoCodigo).
    static QString FNovoCodigo(QObject* conexao, const QString& codEmpresa);
};

// A prescription header with its eye entries.
class TReceita
{
public:
    QString Codigo; // negative while the prescription lives only in memory
    QString CodStatusReceita() const { return m_codStatus; }
    // Also sets StatusReceita for the known codes.
    void SetCodStatusReceita(const QString& codigo);
    QString StatusReceita;
    QString CodMedico;
    QString NomeMedico;
    QString Tratamento;
    QString Cor;
    QString Observacao;
    QString Lentes;
    int AguardandoReceita = 0;
    bool Cancelada = false;
    QString CodPedido;
    QString TipoPedido;
    QString CodEmpresa;
    QString CodCliente;
    QString NomeClientePaciente;
    QString CodClientePedido;
    QString NomeClientePedido;
    QString CodVendedor;
    QString NomeVendedor;
    QString NomeEmpresa;
    QDate DataReceita;
    QDate DataProgLaboratorio;
    QDate DataSaidaLaboratorio;
    QDate DataEntregaReceita;
    QDate DataPrevistaEntrega;
    TItensReceita Itens;

    // Next prescription code of the company, zero-filled to 8 digits. Run
    // inside the caller's transaction: the numbering row of the company is
    // locked until that transaction ends, so two stations saving at the same
    // time number one after the other.
    static QString FNovoCodigo(QObject* conexao, const QString& codEmpresa);
    // Code of the header of that order with that code, or empty.
    static QString FCodigoGravado(QObject* conexao, const QString& codPedido, const QString& tipoPedido,
                                  const QString& codEmpresa, const QString& codigo);
    static QString FDescricaoGrade(QObject* conexao, const QString& codProd, const QString& codGrade);

private:
    QString m_codStatus;
};

using PReceita = std::shared_ptr<TReceita>;

// A list of prescriptions. Entries are shared: removing one never destroys
// a prescription another list still holds.
class TColReceitas
{
public:
    QDate DataPrevistaEntrega;

    int Count() const { return int(m_itens.size()); }
    int Add(PReceita receita);
    PReceita GetReceita(int indice) const { return m_itens.at(indice); }
    PReceita operator[](int indice) const { return m_itens.at(indice); }
    void Delete(int indice) { m_itens.removeAt(indice); }
    int IndexOf(const PReceita& receita) const { return int(m_itens.indexOf(receita)); }
    const QList<PReceita>& Itens() const { return m_itens; }

    // The last prescription with that code and company, or null.
    PReceita FLocalizaReceita(const QString& codigo, const QString& codEmpresa) const;
    static void PEsvaziaLista(TColReceitas& lista);
    // The prescriptions of lista that belong to the order, sharing them.
    static std::unique_ptr<TColReceitas> FReceitasPedido(const QString& codPedido, const QString& tipoPedido,
                                                         const QString& codEmpresa, const TColReceitas& lista);

    // Database: every routine runs inside the caller's transaction and lets
    // database errors through unchanged.
    static void PCarregaReceitasPedido(QObject* conexao, TColReceitas& lista, const QString& codPedido,
                                       const QString& tipoPedido, const QString& codEmpresa);
    // campos: header columns separated by ";"; valores: their values in order.
    static void PCarregaReceitasFiltro(QObject* conexao, TColReceitas& lista, const QVariantList& valores,
                                       const QString& campos);
    static void PGravaReceitas(QObject* conexao, const TColReceitas& lista, const QString& codPedido,
                               const QString& codEmpresa, const QString& tipoPedido, int naoUsado = 1);
    static void PExcluiReceitas(QObject* conexao, const TColReceitas& lista);

    // Eye entries of the list (cancelled prescriptions included) with the product and grade.
    int FQtdeReceitasProduto(const QString& codProd, const QString& codGrade) const;
    // quantidade in the locale's number format; throws on a text that is no number.
    bool FReceitasCobremQuantidade(const QString& codProd, const QString& codGrade, const QString& quantidade) const;
    // Takes the product and grade out of every eye and moves the prescriptions
    // left without products to excluidas (created when null).
    static void PRetiraProdutoReceitas(TColReceitas& lista, const QString& codProd, const QString& codGrade,
                                       std::unique_ptr<TColReceitas>& excluidas);

private:
    QList<PReceita> m_itens;
};
