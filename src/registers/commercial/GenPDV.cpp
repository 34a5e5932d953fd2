/*
 * Implements TGenPDV on the connection it was given. The static name helpers forward to the free
 * functions of the same names. Create and drop look the name up in the catalogue first, then
 * validate it before it is spliced into DDL text. Any failure inside is rethrown as Exception with
 * a header line and a "Motivo:" line. The per-branch operations apply create or drop to the three
 * names from FGeneratorsFilial and count the ones that changed.
 */
#include "registers/commercial/GenPDV.h"

#include "core/GravadorRegistro.h"
#include "core/Procedimentos.h"

#include "core/Excecoes.h"
#include "core/db/Conexao.h"
#include "core/db/QueryBdeDbExpress.h"

namespace {

// TIPOPEDIDO value of point-of-sale orders.
const QString TipoPedidoPDV = QStringLiteral("55");

// Prefers the Exception message; any other exception gives its what() text read as UTF-8.
QString FMotivo(const std::exception& e)
{
    if (const auto* ex = dynamic_cast<const Exception*>(&e))
        return ex->Message();
    return QString::fromUtf8(e.what());
}

[[noreturn]] void PRelanca(const QString& cabecalho, const std::exception& e)
{
    // For example "Problemas ao criar generator.", a carriage return, then "Motivo: " and the
    // reason.
    throw Exception(cabecalho + QStringLiteral("\rMotivo: ") + FMotivo(e));
}

} // namespace

TGenPDV::TGenPDV(TConexao* conexao)
    : m_conexao(conexao)
{
}

bool TGenPDV::FNomeGeneratorValido(const QString& nome)
{
    // The :: prefix calls the global function, not this static member, so the call does not
    // recurse.
    return ::FNomeGeneratorValido(nome);
}

void TGenPDV::PValidaNomeGenerator(const QString& nome)
{
    ::PValidaNomeGenerator(nome);
}

QString TGenPDV::FNomeGenPDV(const QString& codEmpresa)
{
    return ::FNomeGenPDV(codEmpresa);
}

QStringList TGenPDV::FGeneratorsFilial(const QString& codEmpresa)
{
    // For branch "01": FNomeGenPDV("01"), "GenOrc01" and "Gen_CodVendaComanda01".
    return {FNomeGenPDV(codEmpresa), QStringLiteral("GenOrc") + codEmpresa,
            QStringLiteral("Gen_CodVendaComanda") + codEmpresa};
}

int TGenPDV::FProximoCodPedido(const QString& codEmpresa)
{
    return FProximoCodPedidoGenPDV(m_conexao, codEmpresa);
}

int TGenPDV::FMaiorCodPedidoPDV()
{
    // The station's own numbers; those with a "P" are the order screen's.
    bool ok = false;
    const int valor = FMaiorCodigo(m_conexao, QStringLiteral("PEDIDOC"), QStringLiteral("CODPEDIDO"),
                                   {{QStringLiteral("TIPOPEDIDO"), TipoPedidoPDV}},
                                   QStringLiteral("not (CODPEDIDO like :ComP)"), {{QStringLiteral("ComP"), QStringLiteral("%P%")}})
                          .toInt(&ok);
    // When the text is not a number, for example empty because no order matches, the answer is 0.
    return ok ? valor : 0;
}

bool TGenPDV::FExisteGenerator(const QString& nome)
{
    // The server's names hold at most 31 characters: a longer one is in no
    // catalogue row (and would not fit the parameter).
    if (nome.size() > 31)
        return false;
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().Add(QStringLiteral("Select Count(*) Existe From RDB$Generators Where RDB$Generator_Name = :Verificacao"));
    // Upper-cased because the catalogue holds unquoted names in upper case, which makes the lookup
    // case-blind.
    q.ParamByName(QStringLiteral("Verificacao")).SetAsString(nome.toUpper());
    q.Open();
    return q.FieldByName(QStringLiteral("Existe")).AsInteger() > 0;
}

bool TGenPDV::FCriaGenerator(const QString& nome)
{
    // An existing generator is left as it is and answers false, before any validation.
    if (FExisteGenerator(nome))
        return false;
    try {
        PValidaNomeGenerator(nome);
        TQueryBdeDbExpress q(m_conexao);
        // With ParamCheck off, the DDL text is not scanned for parameters.
        q.DataSet()->ParamCheck = false;
        q.SQL().Add(QStringLiteral("Create Generator ") + nome);
        q.ExecSQL();
    } catch (const std::exception& e) {
        // A rejected name also lands here and is rethrown; true is reached only after ExecSQL
        // succeeded.
        PRelanca(QStringLiteral("Problemas ao criar generator."), e);
    }
    return true;
}

bool TGenPDV::FExcluiGenerator(const QString& nome)
{
    if (!FExisteGenerator(nome))
        return false;
    try {
        PValidaNomeGenerator(nome);
        TQueryBdeDbExpress q(m_conexao);
        q.DataSet()->ParamCheck = false;
        q.SQL().Add(QStringLiteral("Drop Generator ") + nome);
        q.ExecSQL();
    } catch (const std::exception& e) {
        PRelanca(QStringLiteral("Problemas ao excluir generator."), e);
    }
    return true;
}

void TGenPDV::PAtualizaGenerator(const QString& nome, qint64 valor)
{
    try {
        // A step of 0 is used to read the current value. Example: current 100, valor 150, so the
        // next call steps by 50.
        const qint64 atual = FGenId(m_conexao, nome, 0);
        if (atual >= valor)
            return;
        // Raised by the difference rather than set: a station drawing in
        // between leaves it above valor instead of being pulled back.
        FGenId(m_conexao, nome, valor - atual);
    } catch (const std::exception& e) {
        PRelanca(QStringLiteral("Problemas ao atualizar generator."), e);
    }
}

int TGenPDV::FCriaGeneratorsFilial(const QString& codEmpresa)
{
    int criados = 0;
    for (const QString& nome : FGeneratorsFilial(codEmpresa))
        criados += FCriaGenerator(nome) ? 1 : 0;
    return criados;
}

int TGenPDV::FExcluiGeneratorsFilial(const QString& codEmpresa)
{
    int excluidos = 0;
    for (const QString& nome : FGeneratorsFilial(codEmpresa))
        excluidos += FExcluiGenerator(nome) ? 1 : 0;
    return excluidos;
}
