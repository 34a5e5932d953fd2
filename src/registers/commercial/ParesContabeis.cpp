/*
 * Converts an operation's accounting pairs between stored rows (header in INTCONTABILC, items in
 * INTCONTABILI) and TLinha grid rows, and validates the accounts and history codes they use. A
 * grid row has 13 columns: branch; debit code and description; credit code and description;
 * history code and description; formula; four wildcard formulas; integration type text. "*" in a
 * code column marks an account with no description, whose raw text then sits in the description
 * column. FCarregaPares builds rows in this shape. PGravaPares rewrites the header and replaces
 * all item rows, registering the accounts it uses in INTCONTACTI.
 */
#include "registers/commercial/ParesContabeis.h"

#include "core/FuncoesContabil.h"
#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/entidades/Filial.h"
#include "core/entidades/HistoricoContabil.h"

namespace ParesContabeis {

namespace {
// True only for trimmed text that parses as a 64-bit integer: " 123 " passes, "1.2.3" fails. The
// parsed value is written even on failure.
bool Inteiro(const QString& t, qint64* valor = nullptr)
{
    bool ok = false;
    const qint64 v = t.trimmed().toLongLong(&ok);
    if (valor)
        *valor = v;
    return ok && !t.trimmed().isEmpty();
}

// Values bind by position as :P1, :P2, …, so every statement given here must name its parameters
// that way.
void Executa(TConexao* c, const QString& sql, const QVariantList& valores)
{
    TQueryBdeDbExpress q(c);
    q.SQL().SetText(sql);
    for (int i = 0; i < valores.size(); ++i)
        q.ParamByName(QStringLiteral("P%1").arg(i + 1)).SetValue(valores.at(i));
    q.ExecSQL();
}
} // namespace

const QStringList& TiposIntegracao()
{
    // The position in this list is the stored type number, 0 to 2.
    static const QStringList t = {QStringLiteral("0 - Nenhuma"), QStringLiteral("1 - À vista"),
                                  QStringLiteral("2 - A prazo")};
    return t;
}

TLinha FLinhaDoPar(const TPar& par)
{
    TLinha l{par.empresa};
    // Debit "1234" with an empty description gives "*", "1234"; with description "Caixa" it gives
    // "1234", "Caixa".
    for (const auto& [conta, descricao] : {std::pair{par.debito, par.descDebito}, std::pair{par.credito, par.descCredito}})
        l << (descricao.isEmpty() ? QStringLiteral("*") : conta) << (descricao.isEmpty() ? conta : descricao);
    l << par.historico << par.descHistorico << par.formula;
    for (int i = 0; i < 4; ++i)
        l << par.curingas.value(i);
    // A type outside 0..2 gives an empty column.
    l << TiposIntegracao().value(par.tipoIntegracao);
    return l;
}

TPar FParDaLinha(const TLinha& l, int tipoAnterior)
{
    TPar par;
    par.empresa = l.value(0);
    // Inverse of FLinhaDoPar: a "*" code column means the account text is in the next column and
    // there is no description.
    const bool semDebito = l.value(1) == QLatin1String("*"), semCredito = l.value(3) == QLatin1String("*");
    par.debito = semDebito ? l.value(2) : l.value(1);
    par.descDebito = semDebito ? QString() : l.value(2);
    par.credito = semCredito ? l.value(4) : l.value(3);
    par.descCredito = semCredito ? QString() : l.value(4);
    par.historico = l.value(5);
    par.descHistorico = l.value(6);
    par.formula = l.value(7);
    par.curingas = l.mid(8, 4);
    // "1 - À vista" gives 1; a blank text or one not starting with a digit keeps tipoAnterior.
    par.tipoIntegracao =
        !l.value(12).isEmpty() && l.value(12).at(0).isDigit() ? l.value(12).left(1).toInt() : tipoAnterior;
    return par;
}

TConta FLocalizaContaCt(TConexao* c, const QString& conta, const QString& empresa)
{
    TConta r;
    // A blank branch falls back to the login's branch.
    const QString filial = empresa.trimmed().isEmpty() ? LoginContext().CodEmpresa : empresa.trimmed();
    QString anal = conta.left(20);
    const QVariant mascara =
        FPrimeiroValor(c, QStringLiteral("select MASCARACTB from FILIAIS where CODEMPRESA = :P1"), {filial});
    const QString mascaraAnterior = LoginContext().MascaraCtb;
    bool temFilial = Entidades::Filial::Existe(c, filial);
    // The branch's MASCARACTB is put in LoginContext only around FFormataContaContabil, and the
    // formatted code is cut to that mask's length. The login mask is then restored. Without the
    // branch, the analytic code is the raw text cut to 20 characters.
    if (temFilial) {
        LoginContext().MascaraCtb = mascara.toString().left(20);
        anal = FFormataContaContabil(conta).left(LoginContext().MascaraCtb.size());
        LoginContext().MascaraCtb = mascaraAnterior;
    }
    qint64 redu = -1;
    // Inteiro leaves 0 on failure; -1 is used instead so a non-numeric code matches only through
    // ContaAnal.
    if (!Inteiro(conta, &redu))
        redu = -1;
    TQueryBdeDbExpress q(c);
    q.SQL().SetText(QStringLiteral("Select * From ContaCt Where ((ContaRedu = :ContaRedu) Or (ContaAnal = :ContaAnal)) "
                                   "And (CodEmpresa like :CodEmpresa)"));
    q.ParamByName(QStringLiteral("ContaRedu")).SetValue(redu);
    q.ParamByName(QStringLiteral("ContaAnal")).SetAsString(anal);
    // With accounts kept per branch the search is limited to the branch; otherwise "%" matches any
    // branch.
    q.ParamByName(QStringLiteral("CodEmpresa"))
        .SetAsString(LoginContext().ContasPorFilial ? filial : QStringLiteral("%"));
    q.Open();
    if (q.IsEmpty())
        return r;
    r.achou = true;
    r.contaRedu = q.FieldByName(QStringLiteral("CONTAREDU")).AsString();
    r.descricao = q.FieldByName(QStringLiteral("DESCRICAO")).AsString();
    r.analSint = q.FieldByName(QStringLiteral("ANALSINT")).AsString();
    r.natLancamentos = q.FieldByName(QStringLiteral("NATLANCAMENTOS")).AsString();
    r.codEmpresa = q.FieldByName(QStringLiteral("CODEMPRESA")).AsString();
    return r;
}

bool FLocalizaIntContaCtI(TConexao* c, const QString& codigo, const QString& empresa)
{
    // The code is upper-cased and cut to 8 characters; a blank branch matches any branch through
    // like "%".
    return FExisteLinha(c, QStringLiteral("select CODCONTA from INTCONTACTI where CODCONTA = :P1 and CODEMPRESA like :P2"),
                        {codigo.trimmed().toUpper().left(8),
                         empresa.trimmed().isEmpty() ? QStringLiteral("%") : empresa.trimmed()});
}

QString FValidaConta(TConexao* c, QString& conta, bool debito, const QString& empresa, QString* descricao)
{
    // The caller's code is normalised in place. The answer is an error message, empty when valid,
    // and also empty for a blank code.
    conta = conta.trimmed().toUpper();
    if (descricao)
        descricao->clear();
    if (conta.isEmpty())
        return QString();
    const QString lado = debito ? QStringLiteral("débito") : QStringLiteral("crédito");
    // A non-numeric code is valid only as an INTCONTACTI code.
    if (!Inteiro(conta))
        return FLocalizaIntContaCtI(c, conta, empresa) ? QString()
                                                       : QStringLiteral("Conta de %1 inválida!").arg(lado);
    const TConta ct = FLocalizaContaCt(c, conta, empresa);
    if (ct.achou) {
        // The account must be analytic ("A"). Debit cannot use a credit-nature ("C") account, and
        // credit cannot use a debit-nature ("D") one.
        if (ct.analSint != QLatin1String("A"))
            return QStringLiteral("Conta de %1 inválida!\rEsta conta deve ser analítica!").arg(lado);
        if (debito && ct.natLancamentos == QLatin1String("C"))
            return QStringLiteral(
                "Esta Conta não pode ser utilizada como conta de débito, pois sua natureza é de crédito!");
        if (!debito && ct.natLancamentos == QLatin1String("D"))
            return QStringLiteral(
                "Esta conta não pode ser utilizada como conta de crédito, pois sua natureza é de débito!");
        if (descricao)
            *descricao = ct.descricao;
        return QString();
    }
    // A numeric code missing from ContaCt may still be an INTCONTACTI code.
    if (FLocalizaIntContaCtI(c, conta, empresa))
        return QString();
    return QStringLiteral("Conta de %1 não cadastrada nessa empresa!").arg(lado);
}

QString FValidaHistorico(TConexao* c, QString& codigo, QString* descricao)
{
    if (descricao)
        descricao->clear();
    if (codigo.trimmed().isEmpty())
        return QString();
    if (!Inteiro(codigo))
        return codigo + QStringLiteral(" não é um código histórico válido!");
    // Written back padded to 5 through ZeroEsquerda. The description is handed out only when
    // HISTCTB has the code.
    codigo = ZeroEsquerda(codigo.trimmed(), 5);
    const QVariant d =
        Entidades::HistoricoContabil::DescricaoValor(c, codigo);
    if (!FExisteLinha(c, QStringLiteral("select CODIGOHIS from HISTCTB where CODIGOHIS = :P1"), {codigo}))
        return QStringLiteral("Histórico não cadastrado!");
    if (descricao)
        *descricao = d.toString();
    return QString();
}

bool FParRepetido(const QList<TLinha>& linhas, const QString& debito, const QString& credito, int ignora)
{
    // Numeric codes sit in code columns 1 and 3; other text sits in description columns 2 and 4,
    // after a "*". So debit "ABC" is compared against column 2.
    const int colDeb = Inteiro(debito) ? 1 : 2;
    const int colCred = Inteiro(credito) ? 3 : 4;
    for (int i = 0; i < linhas.size(); ++i) {
        // Lets the row being edited skip itself.
        if (i == ignora)
            continue;
        const TLinha& l = linhas.at(i);
        if (l.value(colDeb) == debito && l.value(colCred) == credito)
            return true;
    }
    return false;
}

QList<TLinha> FCarregaPares(TConexao* c, const QString& empresa, const QString& codOper, QString* tpPosterior)
{
    if (tpPosterior)
        *tpPosterior = FPrimeiroTexto(c,
                                      QStringLiteral("select TPCONTABPOSTERIOR from INTCONTABILC where CODEMPRESA = :P1 "
                                                     "and CODOPER = :P2 and FORM = :P3"),
                                      {empresa, codOper, FormPadrao()})
                           .trimmed();
    QList<TLinha> linhas;
    TQueryBdeDbExpress q(c);
    q.SQL().SetText(QStringLiteral("select * from INTCONTABILI where CODEMPRESA = :P1 and CODOPER = :P2 and FORM = :P3 "
                                   "order by DEBITO, CREDITO"));
    q.ParamByName(QStringLiteral("P1")).SetAsString(empresa);
    q.ParamByName(QStringLiteral("P2")).SetAsString(codOper);
    q.ParamByName(QStringLiteral("P3")).SetAsString(FormPadrao());
    q.Open();
    // Rows are copied out and the query closed first, so the account and history lookups below,
    // which run queries of their own, come after it.
    QList<QVariantMap> rows;
    for (; !q.Eof(); q.Next()) {
        QVariantMap m;
        for (const char* col : {"CODEMPRESAINTCTB", "DEBITO", "CREDITO", "CODIGOHIS", "FORMULA", "FORMULAHISTPD1",
                                "FORMULAHISTPD2", "FORMULAHISTPD3", "FORMULAHISTPD4", "TIPOINTEGRACAO"})
            m.insert(QString::fromLatin1(col), q.FieldByName(QString::fromLatin1(col)).AsString());
        rows << m;
    }
    q.Close();
    for (const QVariantMap& m : rows) {
        TLinha l;
        const QString filial = m.value(QStringLiteral("CODEMPRESAINTCTB")).toString();
        l << filial;
        for (const char* col : {"DEBITO", "CREDITO"}) {
            const QString conta = m.value(QString::fromLatin1(col)).toString();
            // Only numeric codes are looked up in ContaCt, within the pair's own branch; the rest
            // become "*" plus the raw text.
            const TConta ct = Inteiro(conta) ? FLocalizaContaCt(c, conta, filial) : TConta{};
            if (ct.achou)
                l << ct.contaRedu << ct.descricao;
            else
                l << QStringLiteral("*") << conta;
        }
        QString hist = m.value(QStringLiteral("CODIGOHIS")).toString();
        if (!hist.isEmpty()) {
            // Padded to 5 before the description lookup, the same form FValidaHistorico stores.
            hist = ZeroEsquerda(hist, 5);
            l << hist
              << Entidades::HistoricoContabil::Descricao(c, hist);
        } else {
            l << QString() << QString();
        }
        for (const char* col : {"FORMULA", "FORMULAHISTPD1", "FORMULAHISTPD2", "FORMULAHISTPD3", "FORMULAHISTPD4"})
            l << m.value(QString::fromLatin1(col)).toString();
        const QString tipo = m.value(QStringLiteral("TIPOINTEGRACAO")).toString().trimmed();
        bool ok = false;
        const int i = tipo.toInt(&ok);
        // A stored "01" gives 1 and so "1 - À vista"; text that is not a number in range gives an
        // empty column.
        l << (ok && i >= 0 && i < TiposIntegracao().size() ? TiposIntegracao().at(i) : QString());
        linhas << l;
    }
    return linhas;
}

void PGravaIntContaCtI(TConexao* c, const QString& conta)
{
    const TConta ct = FLocalizaContaCt(c, conta, QString());
    // Only accounts found in ContaCt and not yet in INTCONTACTI get a row: type 'CR', code cut to
    // 8 characters, its number as CONTAREDU.
    if (!ct.achou || FLocalizaIntContaCtI(c, conta, QString()))
        return;
    Executa(c,
            QStringLiteral("insert into INTCONTACTI (CODCONTA, CODEMPRESA, TIPOCODCONTA, CONTAREDU) values "
                           "(:P1, :P2, 'CR', :P3)"),
            {conta.left(8), ct.codEmpresa, conta.trimmed().toLongLong()});
}

void PGravaPares(TConexao* c, const QString& empresa, const QString& codOper, const QString& tpPosterior,
                 const QList<TLinha>& linhas)
{
    // Key of the operation's header and items: company, operation and FormPadrao().
    const QVariantList dono = {empresa, codOper, FormPadrao()};
    // The header is updated when present, otherwise inserted. All items are then deleted and
    // reinserted from the grid, so rows removed in the grid disappear.
    if (FExisteLinha(c, QStringLiteral("select CODOPER from INTCONTABILC where CODEMPRESA = :P1 and CODOPER = :P2 and "
                                       "FORM = :P3"),
                     dono))
        Executa(c,
                QStringLiteral("update INTCONTABILC set TPCONTABPOSTERIOR = :P4 where CODEMPRESA = :P1 and "
                               "CODOPER = :P2 and FORM = :P3"),
                dono + QVariantList{tpPosterior});
    else
        Executa(c,
                QStringLiteral("insert into INTCONTABILC (CODEMPRESA, CODOPER, FORM, TPCONTABPOSTERIOR) values "
                               "(:P1, :P2, :P3, :P4)"),
                dono + QVariantList{tpPosterior});
    Executa(c, QStringLiteral("delete from INTCONTABILI where CODEMPRESA = :P1 and CODOPER = :P2 and FORM = :P3"), dono);
    for (const TLinha& l : linhas) {
        // A row with an empty debit code column is not stored.
        if (l.value(1).isEmpty())
            continue;
        // A "*" column stores the raw text from the description column; a real code is first
        // registered in INTCONTACTI.
        auto conta = [&](int col) {
            if (l.value(col) == QLatin1String("*"))
                return l.value(col + 1);
            PGravaIntContaCtI(c, l.value(col));
            return l.value(col);
        };
        // Key columns: an absent account is stored as an empty text.
        QString debito = conta(1);
        QString credito = conta(3);
        if (debito.isNull())
            debito = QStringLiteral("");
        if (credito.isNull())
            credito = QStringLiteral("");
        // A blank history is stored as null.
        const QVariant hist = l.value(5).trimmed().isEmpty() ? QVariant() : QVariant(l.value(5));
        // The type text is mapped back to its index: 2 is stored as "02", and text not in the list
        // as "-1".
        const int tipo = TiposIntegracao().indexOf(l.value(12));
        Executa(c,
                QStringLiteral("insert into INTCONTABILI (CODEMPRESA, CODOPER, FORM, DEBITO, CREDITO, CODIGOHIS, "
                               "FORMULA, FORMULAHISTPD1, FORMULAHISTPD2, FORMULAHISTPD3, FORMULAHISTPD4, "
                               "TIPOINTEGRACAO, CODEMPRESAINTCTB) values (:P1, :P2, :P3, :P4, :P5, :P6, :P7, :P8, :P9, "
                               ":P10, :P11, :P12, :P13)"),
                dono + QVariantList{debito, credito, hist, l.value(7), l.value(8), l.value(9), l.value(10),
                                    l.value(11), tipo < 0 ? QStringLiteral("-1") : ZeroEsquerda(QString::number(tipo), 2),
                                    l.value(0).trimmed()});
    }
}

} // namespace ParesContabeis
