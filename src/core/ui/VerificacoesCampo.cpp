/*
 * Checks customer and salesperson codes typed into line edits against the database. On refusal it
 * shows a warning and answers false. Each code is first padded by FZeros, to 8 for customers and 4
 * for salespeople. The customer checks look up the record and refuse it when it is blocked or
 * inactive. FVerificaCreditoCliente then checks the credit stored procedure (except under the
 * "CXA" system), overdue receivables when PARACAD turns that check on, and the registration's
 * expiry date. Blocked or inactive customers have their code and name fields cleared, while an
 * unknown code keeps its text.
 */
#include "core/ui/VerificacoesCampo.h"

#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/consultas/CondicoesConsulta.h"
#include "core/consultas/ConsultasCadastros.h"
#include "core/db/DataSet.h"
#include "core/db/QueryBdeDbExpress.h"

#include <QLineEdit>

using namespace CondicoesConsulta;

namespace {

// The name field is optional, so only the code is sure to be cleared.
void LimpaCliente(QLineEdit& codigo, QLineEdit* nome)
{
    codigo.clear();
    if (nome)
        nome->clear();
}

} // namespace

namespace {

// The trimmed text is compared case-insensitively, so a stored " s" counts as marked "S".
bool Marcado(TQueryBdeDbExpress& q, const QString& campo, const QString& valor)
{
    return q.FieldByName(campo).AsString().trimmed().compare(valor, Qt::CaseInsensitive) == 0;
}

} // namespace

bool FValidaCodCliente(QLineEdit& codigo, TQueryBdeDbExpress& q, QLineEdit* nome)
{
    // A disabled or blank field passes without any lookup.
    if (!codigo.isEnabled() || codigo.text().trimmed().isEmpty())
        return true;
    // The field is rewritten with the padded code, so the text shown is exactly what was searched.
    codigo.setText(FZeros(codigo.text(), 8));
    if (!FAbreCliente(q, codigo.text())) {
        MsgAviso(QStringLiteral("Cliente não cadastrado!"));
        return false;
    }
    if (Marcado(q, QStringLiteral("BLOQUEADO"), QStringLiteral("S"))) {
        MsgAviso(QStringLiteral("Cliente bloqueado!"));
        LimpaCliente(codigo, nome);
        return false;
    }
    if (Marcado(q, QStringLiteral("ATIVO"), QStringLiteral("N"))) {
        MsgAviso(QStringLiteral("Cliente inativo!"));
        LimpaCliente(codigo, nome);
        return false;
    }
    return true;
}

bool FValidaCodVendedor(QLineEdit& codigo, TDataSet& vendedores)
{
    // This runs even on an empty or disabled field. On failure the text is selected and focus
    // returns for retyping.
    codigo.setText(FZeros(codigo.text(), 4));
    if (vendedores.Locate(QStringLiteral("CODVENDEDOR"), codigo.text()))
        return true;
    MsgAviso(QStringLiteral("Vendedor não cadastrado!"));
    codigo.selectAll();
    codigo.setFocus();
    return false;
}

bool FVerificaCreditoCliente(TQueryBdeDbExpress& q, QLineEdit& codigo, double valorVenda, QLineEdit* nome)
{
    if (!codigo.isEnabled() || codigo.text().trimmed().isEmpty())
        return true;
    // Only a local copy is padded here, so the field's own text stays as typed.
    const QString CodCliente = FZeros(codigo.text(), 8);
    if (!FAbreCliente(q, CodCliente)) {
        MsgAviso(QStringLiteral("Cliente não cadastrado!"));
        return false;
    }
    if (Marcado(q, QStringLiteral("BLOQUEADO"), QStringLiteral("S"))) {
        MsgAviso(QStringLiteral("Este cliente está bloqueado!"));
        LimpaCliente(codigo, nome);
        return false;
    }
    if (Marcado(q, QStringLiteral("ATIVO"), QStringLiteral("N"))) {
        MsgAviso(QStringLiteral("Este cliente está desativado!"));
        LimpaCliente(codigo, nome);
        return false;
    }
    // A null validity date gives an invalid QDate, which skips the expiry check further down.
    const QDate validade = q.FieldByName(QStringLiteral("DT_VALCAD")).IsNull()
                               ? QDate()
                               : q.FieldByName(QStringLiteral("DT_VALCAD")).AsDate();
    TLoginContext& ctx = LoginContext();
    // The movement date is used when one is set, else the system clock.
    const QDate hoje = ctx.DataMovimentoData().isValid() ? ctx.DataMovimentoData() : QDate::currentDate();

    if (ctx.Sistema != QLatin1String("CXA")) {
        TStoredProcBdeDbExpress sp(q.Connection());
        sp.SetStoredProcName(QStringLiteral("PCREDITODISPONIVEL"));
        GaranteParametros(sp, {QStringLiteral("PCODEMPRESA"), QStringLiteral("PCODCLIENTE")});
        sp.ParamByName(QStringLiteral("PCODEMPRESA")).SetAsString(ctx.CodEmpresa);
        sp.ParamByName(QStringLiteral("PCODCLIENTE")).SetAsString(CodCliente);
        sp.ExecProc();
        const double limite = sp.ParamByName(QStringLiteral("PLIMITE")).AsFloat();
        const double credito = sp.ParamByName(QStringLiteral("PCREDITO")).AsFloat();
        // A zero limit means no limit. With limit 500, credit 200 and a sale of 250, the sale is
        // refused.
        if (limite > 0 && valorVenda > credito) {
            MsgAviso(QStringLiteral("Atenção!\rO saldo deste cliente irá ultrapassar o limite de crédito do mesmo.\r"
                                    "Esta venda será autorizada somente através da senha de liberação!"));
            return false;
        }
    }

    TQueryBdeDbExpress aux(q.Connection());
    // Only the first PARACAD row is read, and an empty table leaves debt blocking off.
    aux.SQL().SetText(QStringLiteral("SELECT FIRST 1 BLOQCLIDEBITO FROM PARACAD"));
    aux.Open();
    if (!aux.IsEmpty() && aux.FieldByName(QStringLiteral("BLOQCLIDEBITO")).AsString().trimmed() == QLatin1String("S")) {
        // Titles in situation '1' or '3' that fell due before today count as overdue, and a single
        // one refuses the credit.
        aux.SQL().SetText(QStringLiteral("SELECT COUNT(*) AS TOTAL FROM DOCUREC WHERE CODCLIENTE = :PCodCliente "
                                         "AND SITUACAO IN ('1', '3') AND DT_VENCIMENTO < :PHoje"));
        aux.ParamByName(QStringLiteral("PCodCliente")).SetAsString(CodCliente);
        aux.ParamByName(QStringLiteral("PHoje")).SetAsDate(hoje);
        aux.Open();
        if (aux.FieldByName(QStringLiteral("TOTAL")).AsInteger() > 0) {
            MsgAviso(QStringLiteral("Atenção: Este cliente possui título(s) em débito(s). Crédito bloqueado."));
            return false;
        }
    }
    // A registration expiring today is still accepted, since only an earlier date refuses.
    if (validade.isValid() && validade < hoje) {
        MsgAviso(QStringLiteral("Atenção: A data de validade do cadastro deste cliente acabou.\r"
                                "Para que o mesmo possa ter crédito é necessário renovar o cadastro!"));
        return false;
    }
    return true;
}
