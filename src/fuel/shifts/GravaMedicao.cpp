/*
 * Saves and removes tank dips together with their book-stock adjustment. Grava and Exclui each
 * open a transaction. PExcluiMvGeral takes out the ledger row that a stored dip points to through
 * its TipoMov and Documento. PAcertaEstoque reads the book stock with FEstoqueNaData, posts the
 * gain or loss that brings it to the dip, and writes the chosen type back into the dip. Log and
 * RegistraAjuste report each write to the integration and the log. Their reads need the row to
 * still be present, so they run after an insert and before a delete.
 */
#include "fuel/shifts/GravaMedicao.h"

#include "core/Escritores.h"
#include "core/EstoqueMvGeral.h"
#include "core/Excecoes.h"
#include "core/FuncoesNumero.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/db/Campo.h"
#include "core/db/Query.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"
#include "fuel/shifts/GradeTanque.h"
#include "core/entidades/Tanque.h"

#include <QDateTime>

namespace {

// Every day parameter of these queries goes through here, as a timestamp at midnight of that day.
QVariant DiaMedicaoFisica(const QDate& d) { return QDateTime(d, QTime(0, 0)); }

// A ledger refusal, told apart from an error of the database engine.
class ERecusaEstoque : public Exception
{
public:
    using Exception::Exception;
};

} // namespace

// ---------------------------------------------------------------- stock

bool FEstoqueNaData(TConexao* conexao, const QString& empresa, const QString& codProd, const QString& codGrade,
                    const QDate& dia, double& estoque)
{
    // Reads only the latest ledger row up to the day, ordered by day and then SEQUENCIA. The stock
    // after that row is rebuilt from the row's prior stock and its quantity.
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(QStringLiteral("select first 1 TIPOMOV, ESTOQANT, QUANTIDADE from MVGERAL where CODEMPRESA = :E and CODPROD = :P "
                                   "and CODGRADE = :G and DT_MOVIMENTO <= :D order by DT_MOVIMENTO desc, SEQUENCIA desc"));
    q.ParamByName(QStringLiteral("E")).SetAsString(empresa);
    q.ParamByName(QStringLiteral("P")).SetAsString(codProd);
    q.ParamByName(QStringLiteral("G")).SetAsString(codGrade);
    q.ParamByName(QStringLiteral("D")).SetValue(DiaMedicaoFisica(dia));
    q.Open();
    // Zeroed before the emptiness check, so a product with no ledger row reports false with a
    // stock of 0.
    estoque = 0;
    if (q.IsEmpty())
        return false;
    const double anterior = q.FieldByName(QStringLiteral("ESTOQANT")).AsFloat();
    const double quantidade = q.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
    // TIPOMOV is compared as text: types up to "50" added stock and types above it took stock
    // away. For example, with ESTOQANT 1000 and QUANTIDADE 200, type "45" gives 1200 and type "95"
    // gives 800.
    estoque = q.FieldByName(QStringLiteral("TIPOMOV")).AsString().trimmed() <= QLatin1String("50") ? anterior + quantidade
                                                                                                     : anterior - quantidade;
    // Rounded to three decimals, the same precision PAcertaEstoque uses for the adjustment
    // quantity.
    estoque = ArredondaCasas(3, estoque);
    return true;
}

QString TGravaMedicao::Produto(const TMedicao& m) const
{
    // The fuel comes from the tank's record, not from the dip. It is trimmed before it keys the
    // ledger queries.
    return Entidades::Tanque::CodProd(m_conexao, m.CodEmpresa, m.CodTanque)
        .trimmed();
}

void TGravaMedicao::Log(const TMedicao& m, const QString& acao)
{
    // The day, in dd/MM/yyyy, is part of the log key, which joins branch, tank, day and shift with
    // no separator.
    const QString dia = m.DtMedicao.toString(QStringLiteral("dd/MM/yyyy"));
    if (LoginContext().UsarInteg) {
        // The integration receives the stored dip row itself, so Log must run while that row
        // exists: after the insert or update, and before the delete in Exclui.
        TGravadorRegistro g(m_conexao, QStringLiteral("MEDFISICA"),
                            {QStringLiteral("CODEMPRESA"), QStringLiteral("CODTANQUE"), QStringLiteral("DTMEDICAO"),
                             QStringLiteral("CODTURNO")});
        g.NomeIntegracao = QStringLiteral("MedFisica");
        TQueryBdeDbExpress q(m_conexao);
        q.SQL().SetText(Entidades::Tanque::SqlMedicaoFisica());
        q.ParamByName(QStringLiteral("E")).SetAsString(m.CodEmpresa);
        q.ParamByName(QStringLiteral("T")).SetAsString(m.CodTanque);
        q.ParamByName(QStringLiteral("D")).SetValue(DiaMedicaoFisica(m.DtMedicao));
        q.ParamByName(QStringLiteral("U")).SetAsString(m.CodTurno);
        q.Open();
        q.DataSet()->setObjectName(QStringLiteral("MEDFISICA"));
        // If no row is found, nothing goes to the integration.
        if (!q.IsEmpty())
            g.Integra(acao, *q.DataSet());
    }
    if (LoginContext().UsarLog)
        GravaMovLog(m_conexao, QStringLiteral("MedFisica"), m.CodEmpresa + m.CodTanque + dia + m.CodTurno, acao);
}

// The ledger row of a dip's adjustment, recorded for the integration and the
// audit by its eight key values (a removal before the row goes).
void TGravaMedicao::RegistraAjuste(const TMvGeral& mv, const QString& acao)
{
    // The ledger row's eight key values. They are joined with ';' for the integration and with no
    // separator for the log.
    const QStringList chave{mv.CodEmpresa, mv.CodProd,     mv.CodGrade, mv.Dt_Movimento,
                            mv.TipoAgente, mv.CodigoAgente, mv.TipoMov,  mv.Documento};
    if (LoginContext().UsarInteg) {
        TQuery origem;
        origem.SetConnection(m_conexao);
        origem.setObjectName(QStringLiteral("MvGeral"));
        origem.TableName = QStringLiteral("MVGERAL");
        origem.SQL().SetText(QStringLiteral(
            "select * from MVGERAL where CODEMPRESA = :E and CODPROD = :P and CODGRADE = :G and DT_MOVIMENTO = :D "
            "and TIPOAGENTE = :A and CODIGOAGENTE = :C and TIPOMOV = :T and DOCUMENTO = :O"));
        // Dt_Movimento is held as dd/MM/yyyy text, so it is parsed back to a date to be sent as a
        // midnight timestamp.
        const QDate dia = QDate::fromString(mv.Dt_Movimento, QStringLiteral("dd/MM/yyyy"));
        const QVariantList valores{mv.CodEmpresa, mv.CodProd,      mv.CodGrade, DiaMedicaoFisica(dia),
                                   mv.TipoAgente, mv.CodigoAgente, mv.TipoMov,  mv.Documento};
        // Parameters are filled by position, so valores must follow the order of the placeholders
        // E, P, G, D, A, C, T, O in the SQL.
        for (int i = 0; i < valores.size(); ++i)
            origem.Params().Items(i).SetValue(valores.at(i));
        origem.Open();
        TTable mvinteg;
        mvinteg.SetConnection(m_conexao);
        mvinteg.TableName = QStringLiteral("MVINTEG");
        PGravaMvIntegTabela(QStringLiteral("MVGERAL"), chave.join(QLatin1Char(';')), acao, origem, mvinteg);
    }
    if (LoginContext().UsarLog)
        GravaMovLog(m_conexao, QStringLiteral("MVGERAL"), chave.join(QString()), acao);
}

void TGravaMedicao::PExcluiMvGeral(const TMedicao& m)
{
    const QString prod = Produto(m);
    TQueryBdeDbExpress q(m_conexao);
    // Finds the adjustment the stored dip made: agent 'A' with code '0000000000', the dip's
    // document and day, and the TipoMov it recorded.
    q.SQL().SetText(QStringLiteral("select QUANTIDADE, TIPOMOV from MVGERAL where CODEMPRESA = :E and CODPROD = :P and CODGRADE = :G "
                                   "and TIPOAGENTE = 'A' and CODIGOAGENTE = '0000000000' and DOCUMENTO = :O "
                                   "and DT_MOVIMENTO = :D and TIPOMOV = :T"));
    q.ParamByName(QStringLiteral("E")).SetAsString(m.CodEmpresa);
    q.ParamByName(QStringLiteral("P")).SetAsString(prod);
    q.ParamByName(QStringLiteral("G")).SetAsString(FCodGradeTanque(m.CodTanque));
    q.ParamByName(QStringLiteral("O")).SetAsString(m.Documento);
    q.ParamByName(QStringLiteral("D")).SetValue(DiaMedicaoFisica(m.DtMedicao));
    q.ParamByName(QStringLiteral("T")).SetAsString(m.TipoMov);
    q.Open();
    // With no matching row there is nothing to undo, and the caller carries on.
    if (q.IsEmpty())
        return;
    TStoredProcBdeDbExpress sp(m_conexao);
    sp.SetStoredProcName(QStringLiteral("PGRAVA_MVGERAL"));
    TMvGeral mv;
    mv.CodEmpresa = m.CodEmpresa;
    mv.CodProd = prod;
    mv.CodGrade = FCodGradeTanque(m.CodTanque);
    mv.Dt_Movimento = m.DtMedicao.toString(QStringLiteral("dd/MM/yyyy"));
    mv.TipoAgente = QStringLiteral("A");
    mv.TipoMov = m.TipoMov;
    mv.Documento = m.Documento;
    mv.Quantidade = q.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
    mv.Operacao = QStringLiteral("E");
    // Recorded before the ledger call, while the row can still be read from MVGERAL.
    RegistraAjuste(mv, QStringLiteral("E"));
    // A removal the ledger refuses stops the whole work: the dip and its
    // movement stay together.
    if (!FGrava_MvGeral(&sp, mv))
        throw ERecusaEstoque(QStringLiteral("A última exclusão na MvGeral foi cancelada !"));
}

void TGravaMedicao::PAcertaEstoque(TMedicao& m, bool inclusao)
{
    const QString prod = Produto(m);
    const QString grade = FCodGradeTanque(m.CodTanque);
    double estoque = 0;
    const bool temLinha = FEstoqueNaData(m_conexao, m.CodEmpresa, prod, grade, m.DtMedicao, estoque);
    // A gain ("45") when the ledger has no row or the book stock is below the dip; a loss ("95")
    // otherwise, equality included.
    const QString tipo = !temLinha || estoque < m.LtMedicao ? QStringLiteral("45") : QStringLiteral("95");
    TStoredProcBdeDbExpress sp(m_conexao);
    sp.SetStoredProcName(QStringLiteral("PGRAVA_MVGERAL"));
    TMvGeral mv;
    mv.CodEmpresa = m.CodEmpresa;
    mv.CodProd = prod;
    mv.CodGrade = grade;
    mv.Dt_Movimento = m.DtMedicao.toString(QStringLiteral("dd/MM/yyyy"));
    mv.TipoAgente = QStringLiteral("A");
    mv.TipoMov = tipo;
    mv.Documento = m.Documento;
    // For example, book 5000.000 and dip 4850.500 give type "95" with 149.5. Book 4800 with the
    // same dip gives "45" with 50.5. With no ledger row, the result is "45" with the whole 4850.5.
    mv.Quantidade = temLinha ? ArredondaCasas(3, qAbs(m.LtMedicao - estoque)) : m.LtMedicao;
    mv.Operacao = QStringLiteral("I");
    // Posted before RegistraAjuste, which must find the new row in MVGERAL.
    if (!FGrava_MvGeral(&sp, mv))
        throw ERecusaEstoque(QStringLiteral("O acerto desta Medição Física foi Cancelada, devido a ocorrência de um erro !"));
    RegistraAjuste(mv, QStringLiteral("I"));
    // The type goes back into the caller's dip. A later alteration or deletion finds this
    // adjustment through it.
    m.TipoMov = tipo;
    // The stock before the dip is stored only on inclusion; an alteration keeps the value stored
    // at inclusion.
    if (inclusao)
        m.EstoqueAnt = estoque;
    TQueryBdeDbExpress u(m_conexao);
    u.SQL().SetText(inclusao ? QStringLiteral("update MEDFISICA set TIPOMOV = :M, ESTOQUEANT = :A where CODEMPRESA = :E "
                                              "and CODTANQUE = :T and DTMEDICAO = :D and CODTURNO = :U")
                             : QStringLiteral("update MEDFISICA set TIPOMOV = :M where CODEMPRESA = :E "
                                              "and CODTANQUE = :T and DTMEDICAO = :D and CODTURNO = :U"));
    u.ParamByName(QStringLiteral("M")).SetAsString(tipo);
    if (inclusao)
        u.ParamByName(QStringLiteral("A")).SetValue(estoque);
    u.ParamByName(QStringLiteral("E")).SetAsString(m.CodEmpresa);
    u.ParamByName(QStringLiteral("T")).SetAsString(m.CodTanque);
    u.ParamByName(QStringLiteral("D")).SetValue(DiaMedicaoFisica(m.DtMedicao));
    u.ParamByName(QStringLiteral("U")).SetAsString(m.CodTurno);
    u.ExecSQL();
    // Logged as an alteration because the dip row already exists and only its columns change here.
    Log(m, QStringLiteral("A"));
}

void TGravaMedicao::Grava(TMedicao& m, bool inclusao, bool geraEstoque)
{
    // A copy to restore on failure, since PAcertaEstoque writes TipoMov and EstoqueAnt into m.
    const TMedicao anterior = m;
    try {
        TTransacao t(m_conexao);
        // An alteration first takes out the old adjustment, found through the TipoMov that m still
        // carries from the stored dip.
        if (!inclusao && geraEstoque)
            PExcluiMvGeral(m);
        TQueryBdeDbExpress q(m_conexao);
        // The update clears TIPOMOV. PAcertaEstoque sets it again when stock is generated;
        // otherwise it stays null.
        q.SQL().SetText(inclusao ? QStringLiteral("insert into MEDFISICA (CODEMPRESA, CODTANQUE, DTMEDICAO, CODTURNO, HRMEDICAO, "
                                                  "ALTURA, LTMEDICAO, DOCUMENTO) values (:E, :T, :D, :U, :H, :A, :L, :O)")
                                 : QStringLiteral("update MEDFISICA set HRMEDICAO = :H, ALTURA = :A, LTMEDICAO = :L, DOCUMENTO = :O, "
                                                  "TIPOMOV = null where CODEMPRESA = :E and CODTANQUE = :T and DTMEDICAO = :D "
                                                  "and CODTURNO = :U"));
        q.ParamByName(QStringLiteral("E")).SetAsString(m.CodEmpresa);
        q.ParamByName(QStringLiteral("T")).SetAsString(m.CodTanque);
        q.ParamByName(QStringLiteral("D")).SetValue(DiaMedicaoFisica(m.DtMedicao));
        q.ParamByName(QStringLiteral("U")).SetAsString(m.CodTurno);
        // Only hh:mm is stored; anything after the fifth character is dropped.
        q.ParamByName(QStringLiteral("H")).SetAsString(m.HrMedicao.left(5));
        q.ParamByName(QStringLiteral("A")).SetAsString(m.Altura);
        q.ParamByName(QStringLiteral("L")).SetValue(m.LtMedicao);
        q.ParamByName(QStringLiteral("O")).SetAsString(m.Documento);
        q.ExecSQL();
        Log(m, inclusao ? QStringLiteral("I") : QStringLiteral("A"));
        if (geraEstoque)
            PAcertaEstoque(m, inclusao);
        // Reached only when every step above succeeded.
        t.Confirma();
    } catch (const ERecusaEstoque&) {
        m = anterior;
        throw;
    } catch (const std::exception& e) {
        m = anterior;
        // Other errors get the adjustment preamble only when stock was being generated; otherwise
        // they propagate as raised.
        if (geraEstoque)
            throw Exception(QStringLiteral("A Medição Física atual não foi acertado, devido a ocorrência do seguinte erro:\r")
                            + QString::fromUtf8(e.what()));
        throw;
    }
}

void TGravaMedicao::Exclui(const TMedicao& m, bool geraEstoque)
{
    // The adjustment goes first. Log then reads the dip, and only afterwards does the delete
    // remove it.
    TTransacao t(m_conexao);
    if (geraEstoque)
        PExcluiMvGeral(m);
    Log(m, QStringLiteral("E"));
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("delete from MEDFISICA where CODEMPRESA = :E and CODTANQUE = :T and DTMEDICAO = :D and CODTURNO = :U"));
    q.ParamByName(QStringLiteral("E")).SetAsString(m.CodEmpresa);
    q.ParamByName(QStringLiteral("T")).SetAsString(m.CodTanque);
    q.ParamByName(QStringLiteral("D")).SetValue(DiaMedicaoFisica(m.DtMedicao));
    q.ParamByName(QStringLiteral("U")).SetAsString(m.CodTurno);
    q.ExecSQL();
    t.Confirma();
}
