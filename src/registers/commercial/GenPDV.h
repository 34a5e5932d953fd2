#pragma once

#include <QString>
#include <QStringList>

class TConexao;

// Order numbers of the point of sale and the per-branch generators.
//
// Each branch has the generator GENPDV + branch code (GENPDV01 ...), from
// which the point of sale draws the number of every order of type "55", and
// two more counters the branch register keeps in step with the branches:
// GenOrc + code and Gen_CodVendaComanda + code.
//
// The object only keeps the connection it was given (RoDuduriv or
// ZeZidivud); it never opens, closes or commits it, so every statement runs
// in the caller's transaction. Each operation uses a query of its own,
// freed before it returns, also on error.
class TGenPDV
{
public:
    explicit TGenPDV(TConexao* conexao);

    TConexao* Conexao() const { return m_conexao; }

    // The next free order number of the branch: drawn from GENPDV + branch,
    // skipping numbers that already stand in PEDIDOC as type "55" orders of
    // the branch. Every number answered is a value the generator itself
    // gave, so two stations never receive the same one.
    int FProximoCodPedido(const QString& codEmpresa);

    // Highest point-of-sale (type "55") order number of all branches, codes
    // containing "P" left out; 0 when there is none.
    int FMaiorCodPedidoPDV();

    // True when the database has a generator of that name (case-blind).
    bool FExisteGenerator(const QString& nome);
    // True when this call created the generator; false when it existed.
    bool FCriaGenerator(const QString& nome);
    // True when this call dropped the generator; false when there was none.
    bool FExcluiGenerator(const QString& nome);
    // Raises the generator to valor when it stands below; never lowers it.
    void PAtualizaGenerator(const QString& nome, qint64 valor);

    // The generators kept per branch: GENPDV, GenOrc and
    // Gen_CodVendaComanda, each followed by the branch code.
    static QString FNomeGenPDV(const QString& codEmpresa);
    static QStringList FGeneratorsFilial(const QString& codEmpresa);
    // Creates (on a branch's insertion) or drops (on its deletion) the three
    // generators of the branch; answers how many were created / dropped.
    int FCriaGeneratorsFilial(const QString& codEmpresa);
    int FExcluiGeneratorsFilial(const QString& codEmpresa);

    // A generator name goes into statement text (it cannot be a parameter):
    // only a plain identifier is accepted. Raises Exception otherwise.
    static void PValidaNomeGenerator(const QString& nome);
    static bool FNomeGeneratorValido(const QString& nome);

private:
    TConexao* m_conexao;
};
