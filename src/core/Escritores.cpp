/*
 * Writes integration rows (MvInteg), audit rows (MOVLOG), cash movements and accounting-balance
 * updates. The integration writers share one path: they do nothing unless LoginContext().UsarInteg
 * is set, refuse an empty source unless the action is E, and refuse keys with blank parts. They
 * then flatten the source's current row into newline-joined names, types, values and null flags,
 * leaving out secret columns of the tables it reads. GravaPorQuery sends that row through a
 * parameterized insert, while PGravaMvIntegTabela appends it to a table dataset. Log rows turn the
 * action letter into a word via FAcaoMovLog.
 */
#include "core/Escritores.h"

#include "core/Excecoes.h"
#include "core/LoginContext.h"
#include "core/db/Conexao.h"
#include "core/db/DataSet.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/Mensagens.h"
#include "core/SaldoCaixa.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSet>

namespace {

// Appended to every integration error message, set off by \r separators.
const QString kFimIntegracao = QStringLiteral("\rNão será gerada a integração para este movimento.\r"
                                              "Entre em contado com o suporte.");

// Columns that hold secrets (passwords, fingerprint templates), by the
// table they belong to: they never leave it.
const QHash<QString, QSet<QString>>& ColunasSecretas()
{
    // Table and column names are stored uppercase because the lookups uppercase both before
    // comparing.
    static const QHash<QString, QSet<QString>> secretos = {
        {QStringLiteral("CADUSUA"),
         {QStringLiteral("SENHA"), QStringLiteral("DIGITAL1"), QStringLiteral("DIGITAL2"), QStringLiteral("DIGITAL3")}},
        {QStringLiteral("PARACAD"),
         {QStringLiteral("SENHALIB"), QStringLiteral("SENHAPROPOSTA"), QStringLiteral("SENHAPARATROCA")}},
        {QStringLiteral("VENDEND"), {QStringLiteral("SENHATRANSF")}},
    };
    return secretos;
}

// The tables a source row may come from: the integration name, the
// dataset's table and every table its statement reads (FROM and JOIN), so
// that an integration name other than the table's own still hides them.
QSet<QString> TabelasDeOrigem(const QString& tabela, TQuery& origem)
{
    // The integration name is always in the set, even when the dataset has no table name or SQL.
    QSet<QString> r{tabela.trimmed().toUpper()};
    if (!origem.TableName.trimmed().isEmpty())
        r.insert(origem.TableName.trimmed().toUpper());
    // Captures the identifier after each FROM or JOIN, with an optional opening double quote;
    // 'select * from cadusua u join paracad p' adds CADUSUA and PARACAD.
    static const QRegularExpression tabelas(QStringLiteral("\\b(?:from|join)\\s+\"?([A-Za-z_][A-Za-z0-9_$]*)"),
                                            QRegularExpression::CaseInsensitiveOption);
    for (auto it = tabelas.globalMatch(origem.SQL().Text()); it.hasNext();)
        r.insert(it.next().captured(1).toUpper());
    return r;
}

// True when any source table lists the column as secret; SENHA is dropped from a query over
// CADUSUA but kept for other tables.
bool CampoSecreto(const QSet<QString>& tabelas, const QString& campo)
{
    const QString nome = campo.trimmed().toUpper();
    for (const QString& t : tabelas) {
        const auto it = ColunasSecretas().constFind(t);
        if (it != ColunasSecretas().constEnd() && it->contains(nome))
            return true;
    }
    return false;
}

// Name written to the types line; any unlisted field type becomes Unknown.
QString NomeTipo(TFieldType t)
{
    switch (t) {
    case TFieldType::String: return QStringLiteral("String");
    case TFieldType::Integer: return QStringLiteral("Integer");
    case TFieldType::LargeInt: return QStringLiteral("LargeInt");
    case TFieldType::Float: return QStringLiteral("Float");
    case TFieldType::Date: return QStringLiteral("Date");
    case TFieldType::Time: return QStringLiteral("Time");
    case TFieldType::DateTime: return QStringLiteral("DateTime");
    case TFieldType::Memo: return QStringLiteral("Memo");
    case TFieldType::Blob: return QStringLiteral("Blob");
    case TFieldType::Boolean: return QStringLiteral("Boolean");
    default: return QStringLiteral("Unknown");
    }
}

// A null field gives an empty text, told apart from an empty string only by the null-flags line.
QString TextoValor(const TField& f)
{
    if (f.IsNull())
        return QString();
    const QVariant v = f.Value();
    switch (f.DataType()) {
    // Floats keep 15 significant digits, so 0.1 is written as 0.1 rather than its full binary
    // expansion.
    case TFieldType::Float: return QString::number(v.toDouble(), 'g', 15);
    case TFieldType::Date: return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd"));
    case TFieldType::Time: return v.toTime().toString(QStringLiteral("hh:mm:ss"));
    case TFieldType::DateTime: return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    // Binary contents go out as Base64 so they fit inside a newline-joined line.
    case TFieldType::Blob: return QString::fromLatin1(v.toByteArray().toBase64());
    default: return v.toString();
    }
}

// Backslash is escaped first so that the \r and \n escapes added after it are not doubled; a value
// holding a line break gets a backslash and n instead, and cannot split the joined lists.
QString Escapa(QString s)
{
    s.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    s.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    s.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    return s;
}

// One flattened row: campo1 names, campo2 types, campo3 escaped values, campo4 S/N null flags,
// campo5 the column count, campo6 name=value lines as UTF-8 bytes.
struct TLinhaInteg {
    QString campo1, campo2, campo3, campo4, campo5;
    QByteArray campo6;
};

TLinhaInteg MontaLinha(const QString& tabela, TQuery& origem, bool vazia)
{
    TLinhaInteg l;
    QStringList nomes, tipos, valores, nulos, linhas;
    // An empty source, allowed only for deletions, yields empty lists and a count of 0.
    if (!vazia) {
        const QSet<QString> fontes = TabelasDeOrigem(tabela, origem);
        for (int i = 0; i < origem.FieldCount(); ++i) {
            TField& f = origem.Fields(i);
            // Secret columns are skipped entirely, so they appear in none of the lists and the
            // count leaves them out.
            if (CampoSecreto(fontes, f.FieldName()))
                continue;
            nomes << f.FieldName();
            tipos << NomeTipo(f.DataType());
            valores << Escapa(TextoValor(f));
            nulos << (f.IsNull() ? QStringLiteral("S") : QStringLiteral("N"));
            // Reuses the escaped value just appended, so both forms agree.
            linhas << f.FieldName() + QLatin1Char('=') + valores.last();
        }
    }
    l.campo1 = nomes.join(QLatin1Char('\n'));
    l.campo2 = tipos.join(QLatin1Char('\n'));
    l.campo3 = valores.join(QLatin1Char('\n'));
    l.campo4 = nulos.join(QLatin1Char('\n'));
    // Count of kept columns: a row of 10 columns, one of them secret, writes 9.
    l.campo5 = QString::number(nomes.size());
    l.campo6 = linhas.join(QLatin1Char('\n')).toUtf8();
    return l;
}

bool ChaveValida(const QString& chave)
{
    // Keys of several columns end each value with ";": the empty text after
    // the last separator is not a part; a blank between separators is.
    QStringList partes = chave.split(QLatin1Char(';'));
    // '12;' splits into '12' and an empty tail that is dropped, so it is valid; '12;;3' has a
    // blank middle part and fails; '' and ';' leave one blank part and fail.
    if (partes.size() > 1 && partes.last().isEmpty())
        partes.removeLast();
    for (const QString& p : partes)
        if (p.trimmed().isEmpty())
            return false;
    return true;
}

// A closed dataset counts as empty, the same as one with no rows.
bool OrigemVazia(TQuery& origem)
{
    return !origem.Active() || origem.IsEmpty();
}

QString AliasDe(TQuery& origem)
{
    // The alias is the connection's name, or empty when the dataset has none.
    TConexao* c = origem.Connection();
    return c ? c->Nome() : QString();
}

void GravaPorQuery(const QString& tabela, const QString& chave, const QString& acao, TQuery& origem,
                   TQueryBdeDbExpress& insercao, const QString& textoVazio, const QString& textoChave,
                   bool aliasMaiusculo)
{
    // With integration off, the call writes nothing and does none of the checks either.
    if (!LoginContext().UsarInteg)
        return;
    const QString a = acao.trimmed().toUpper();
    const bool vazia = OrigemVazia(origem);
    // Only a deletion (E) may come from an empty source; that row then carries no columns, just
    // the key.
    if (vazia && a != QLatin1String("E"))
        throw Exception(textoVazio);
    if (!ChaveValida(chave))
        throw Exception(textoChave);
    const TLinhaInteg l = MontaLinha(tabela, origem, vazia);
    QString alias = AliasDe(origem);
    if (aliasMaiusculo)
        alias = alias.toUpper();
    // Stamped with the session's movement date, not the clock's.
    insercao.ParamByName(QStringLiteral("Data")).SetAsDate(LoginContext().DataMovimentoData());
    insercao.ParamByName(QStringLiteral("Acao")).SetAsString(a);
    // Table name is trimmed and uppercased, the same form used to look up secret columns.
    insercao.ParamByName(QStringLiteral("Tabela")).SetAsString(tabela.trimmed().toUpper());
    insercao.ParamByName(QStringLiteral("Alias")).SetAsString(alias);
    insercao.ParamByName(QStringLiteral("Chave")).SetAsString(chave);
    insercao.ParamByName(QStringLiteral("Campo1")).SetAsString(l.campo1);
    insercao.ParamByName(QStringLiteral("Campo2")).SetAsString(l.campo2);
    insercao.ParamByName(QStringLiteral("Campo3")).SetAsString(l.campo3);
    insercao.ParamByName(QStringLiteral("Campo4")).SetAsString(l.campo4);
    // Campo5 and Campo6 are optional: when the insert statement lacks them they are skipped.
    if (TParam* p = insercao.Params().FindParam(QStringLiteral("Campo5")))
        p->SetAsString(l.campo5);
    if (TParam* p = insercao.Params().FindParam(QStringLiteral("Campo6")))
        p->SetValue(l.campo6);
    insercao.ExecSQL();
}

QString TextoChaveInvalida(const QString& chave)
{
    return QStringLiteral("Chave inválida para o MvInteg: ") + chave + kFimIntegracao;
}

TConexao* ConexaoPrincipal()
{
    // Looked up by name; a missing connection raises an exception instead of passing on a null
    // pointer.
    TConexao* c = FLocalizaConexao(QStringLiteral("RoDuduriv"));
    if (!c)
        throw Exception(QStringLiteral("Conexão RoDuduriv não encontrada."));
    return c;
}

} // namespace

void GravaMvInteg(const QString& tabela, const QString& chave, const QString& acao, TQuery& origem,
                  TQueryBdeDbExpress& insercao)
{
    // The three wrappers differ only in the error texts they pass and in whether the alias is
    // uppercased.
    GravaPorQuery(tabela, chave, acao, origem, insercao,
                  QStringLiteral("O componente TQuery ") + origem.objectName() + QStringLiteral(" está vazio!")
                      + kFimIntegracao,
                  TextoChaveInvalida(chave), false);
}

void GravaMvIntegDbx(const QString& tabela, const QString& chave, const QString& acao, TQuery& origem,
                     TQueryBdeDbExpress& insercao)
{
    GravaPorQuery(tabela, chave, acao, origem, insercao,
                  QStringLiteral("O componente ") + QString::fromLatin1(origem.metaObject()->className())
                      + QLatin1Char(' ') + origem.objectName() + QStringLiteral(" está vazio!") + kFimIntegracao,
                  TextoChaveInvalida(chave), false);
}

void PGravaMvIntegTabelaQuery(const QString& tabela, const QString& chave, const QString& acao, TQuery& origem,
                              TQueryBdeDbExpress& insercao)
{
    // Uppercases the alias, matching what PGravaMvIntegTabela stores.
    GravaPorQuery(tabela, chave, acao, origem, insercao,
                  QStringLiteral("O componente TTable ") + origem.objectName() + QStringLiteral(" está vazio!")
                      + kFimIntegracao,
                  QStringLiteral("Componente ") + origem.objectName() + QStringLiteral(":\rChave inválida para o MvInteg\r")
                      + chave + kFimIntegracao,
                  true);
}

void PGravaMvIntegTabela(const QString& tabela, const QString& chave, const QString& acao, TQuery& origem,
                         TTable& mvinteg)
{
    // Repeats the checks of GravaPorQuery but writes through a table dataset instead of an insert.
    if (!LoginContext().UsarInteg)
        return;
    const QString a = acao.trimmed().toUpper();
    const bool vazia = OrigemVazia(origem);
    if (vazia && a != QLatin1String("E"))
        throw Exception(QStringLiteral("O componente TTable ") + origem.objectName() + QStringLiteral(" está vazio!")
                        + kFimIntegracao);
    if (!ChaveValida(chave))
        throw Exception(QStringLiteral("Componente ") + origem.objectName()
                        + QStringLiteral(":\rChave inválida para o MvInteg\r") + chave + kFimIntegracao);
    const TLinhaInteg l = MontaLinha(tabela, origem, vazia);
    // Opened on demand so a closed table can be passed in.
    if (!mvinteg.Active())
        mvinteg.Open();
    mvinteg.Append();
    mvinteg.FieldByName(QStringLiteral("DT_MOVIMENTO")).SetAsDate(LoginContext().DataMovimentoData());
    mvinteg.FieldByName(QStringLiteral("CHAVE")).SetAsString(chave);
    mvinteg.FieldByName(QStringLiteral("ACAO")).SetAsString(a);
    mvinteg.FieldByName(QStringLiteral("ALIAS")).SetAsString(AliasDe(origem).toUpper());
    mvinteg.FieldByName(QStringLiteral("TABELA")).SetAsString(tabela.trimmed().toUpper());
    mvinteg.FieldByName(QStringLiteral("CAMPO1")).SetAsString(l.campo1);
    mvinteg.FieldByName(QStringLiteral("CAMPO2")).SetAsString(l.campo2);
    mvinteg.FieldByName(QStringLiteral("CAMPO3")).SetAsString(l.campo3);
    mvinteg.FieldByName(QStringLiteral("CAMPO4")).SetAsString(l.campo4);
    if (TField* f = mvinteg.FindField(QStringLiteral("CAMPO5")))
        f->SetAsString(l.campo5);
    if (TField* f = mvinteg.FindField(QStringLiteral("CAMPO6")))
        f->SetValue(l.campo6);
    mvinteg.Post();
    // With cached updates the posted row stays in memory until applied, so it is applied here.
    if (mvinteg.CachedUpdates)
        mvinteg.ApplyUpdates();
}

QString FAcaoMovLog(const QString& acao)
{
    const QString a = acao.trimmed().toUpper();
    if (a == QLatin1String("I")) return QStringLiteral("Inclusão");
    if (a == QLatin1String("A")) return QStringLiteral("Alteração");
    if (a == QLatin1String("E")) return QStringLiteral("Exclusão");
    if (a == QLatin1String("D")) return QStringLiteral("Desativou");
    if (a == QLatin1String("C")) return QStringLiteral("Liberacao");
    if (a == QLatin1String("S")) return QStringLiteral("Estorno");
    if (a == QLatin1String("L")) return QStringLiteral("Liquidação");
    if (a == QLatin1String("P")) return QStringLiteral("Protesto");
    if (a == QLatin1String("R")) return QStringLiteral("Prorrogação");
    if (a == QLatin1String("F")) return QStringLiteral("Transferência");
    // Unknown letters are returned as given, untrimmed.
    return acao;
}

void GravaMovLog(TConexao* conexao, const QString& tabela, const QString& chave, const QString& acao,
                 const QString& observacao)
{
    // User and system come from the login session.
    GravaMovLog(conexao, tabela, chave, acao, observacao, LoginContext().Usuario, LoginContext().Sistema);
}

void GravaMovLog(TConexao* conexao, const QString& tabela, const QString& chave, const QString& acao,
                 const QString& observacao, const QString& usuario, const QString& sistema)
{
    TQueryBdeDbExpress q(conexao);
    // DATA comes from the server's clock but HORA from this machine's, so the two may disagree.
    q.SQL().SetText(QStringLiteral("insert into MOVLOG (NOMETAB, CHAVE, ACAO, USUARIO, DATA, HORA, SISTEMA, OBSERVACAO) "
                                   "values (:NomeTab, :Chave, :Acao, :Usuario, current_timestamp, :Hora, :Sistema, "
                                   ":Observacao)"));
    q.ParamByName(QStringLiteral("NomeTab")).SetAsString(tabela);
    q.ParamByName(QStringLiteral("Chave")).SetAsString(chave);
    q.ParamByName(QStringLiteral("Acao")).SetAsString(FAcaoMovLog(acao));
    q.ParamByName(QStringLiteral("Usuario")).SetAsString(usuario);
    // HORA is stored as hh:mm:ss text rather than as a time value.
    q.ParamByName(QStringLiteral("Hora")).SetAsString(QTime::currentTime().toString(QStringLiteral("hh:mm:ss")));
    q.ParamByName(QStringLiteral("Sistema")).SetAsString(sistema);
    q.ParamByName(QStringLiteral("Observacao")).SetAsString(observacao);
    q.ExecSQL();
}

void GravaMovLog(const QString& tabela, const QString& chave, const QString& acao, const QString& observacao)
{
    GravaMovLog(ConexaoPrincipal(), tabela, chave, acao, observacao);
}

void GravaMovLogDbx(const QString& tabela, const QString& chave, const QString& acao, const QString& observacao,
                    TConexao* conexao)
{
    // Unlike the GravaMovLog overloads, this one honours UsarLog and writes nothing when logging
    // is off.
    if (!LoginContext().UsarLog)
        return;
    // One clock reading feeds both date and time, so they cannot straddle midnight.
    const QDateTime agora = QDateTime::currentDateTime();
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(QStringLiteral("insert into MOVLOG (NOMETAB, CHAVE, ACAO, USUARIO, DATA, HORA, SISTEMA, OBSERVACAO) "
                                   "values (:NomeTab, :Chave, :Acao, :Usuario, :Data, :Hora, :Sistema, :Observacao)"));
    q.ParamByName(QStringLiteral("NomeTab")).SetAsString(tabela);
    q.ParamByName(QStringLiteral("Chave")).SetAsString(chave);
    q.ParamByName(QStringLiteral("Acao")).SetAsString(FAcaoMovLog(acao));
    q.ParamByName(QStringLiteral("Usuario")).SetAsString(LoginContext().Usuario);
    q.ParamByName(QStringLiteral("Data")).SetAsDate(agora.date());
    q.ParamByName(QStringLiteral("Hora")).SetAsString(agora.time().toString(QStringLiteral("hh:mm:ss")));
    q.ParamByName(QStringLiteral("Sistema")).SetAsString(LoginContext().Sistema);
    q.ParamByName(QStringLiteral("Observacao")).SetAsString(observacao);
    q.ExecSQL();
}

bool FSaldoCaixaInicializado(TConexao* conexao, const QString& CodEmpresa)
{
    // The warning is shown here, so callers only need to check the result.
    if (FExisteSaldoCaixa(conexao, CodEmpresa))
        return true;
    MsgAviso(QStringLiteral("Saldo desta empresa não foi inicializado!\rO movimento de caixa não será realizado!"));
    return false;
}

void PGravaMovCaixaTurno(const QString& CodEmpresa, const QString& Data, const QString& ContaCx,
                         const QString& Historico, const QString& NumOrd, const QString& DC,
                         const QString& NumDocOrig, const QString& LancAvulso, double Valor, TQuery& movimen,
                         TDataSet& saldost, const QString& CodEmpresaDespesa, const QString& Simulado,
                         const QString& CentroCusto, const QString& CodTurno)
{
    // Opened on demand, even when the row is later dropped for a missing balance.
    if (!movimen.Active())
        movimen.Open();
    // Slashes are stripped only to tell whether the date is blank, as in an empty masked edit '  /
    // /    '; a blank date falls back to the session's movement date.
    QString semMascara = Data;
    semMascara.remove(QLatin1Char('/'));
    const QDate data = semMascara.trimmed().isEmpty()
                           ? LoginContext().DataMovimentoData()
                           : QDate::fromString(Data.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!data.isValid())
        throw Exception(QStringLiteral("Data do movimento de caixa inválida: ") + Data);
    if (!saldost.Active())
        saldost.Open();
    // Locate moves saldost to the company's balance row; without one, the movement is dropped
    // after a warning and no error is raised.
    if (!saldost.Locate(QStringLiteral("CODEMPRESA"), CodEmpresa)) {
        MsgAviso(QStringLiteral("Saldo desta empresa não foi inicializado!\rO movimento de caixa não será realizado!"));
        return;
    }
    movimen.Append();
    movimen.FieldByName(QStringLiteral("CODEMPRESA")).SetAsString(CodEmpresa);
    movimen.FieldByName(QStringLiteral("CONTACX")).SetAsString(ContaCx);
    movimen.FieldByName(QStringLiteral("DC")).SetAsString(DC);
    movimen.FieldByName(QStringLiteral("DT_MOVIMENTO")).SetAsDate(data);
    movimen.FieldByName(QStringLiteral("HISTORICO")).SetAsString(Historico);
    movimen.FieldByName(QStringLiteral("NUMORD")).SetAsString(NumOrd);
    movimen.FieldByName(QStringLiteral("VALORMOV")).SetAsFloat(Valor);
    movimen.FieldByName(QStringLiteral("NUMDOCORIG")).SetAsString(NumDocOrig);
    movimen.FieldByName(QStringLiteral("LANCAVULSO")).SetAsString(LancAvulso);
    movimen.FieldByName(QStringLiteral("CODTURNO")).SetAsString(CodTurno);
    movimen.FieldByName(QStringLiteral("CODEMPRESADESPESA"))
        .SetAsString(CodEmpresaDespesa.trimmed().isEmpty() ? CodEmpresa : CodEmpresaDespesa);
    movimen.FieldByName(QStringLiteral("SIMULADO")).SetAsString(Simulado);
    movimen.FieldByName(QStringLiteral("CENTROCUSTO")).SetAsString(CentroCusto);
    movimen.FieldByName(QStringLiteral("USUARIO")).SetAsString(LoginContext().Usuario);
    movimen.Post();
    if (movimen.CachedUpdates)
        movimen.ApplyUpdates();
}

void PGravaMovCaixa(const QString& CodEmpresa, const QString& Data, const QString& ContaCx, const QString& Historico,
                    const QString& NumOrd, const QString& DC, const QString& NumDocOrig, const QString& LancAvulso,
                    double Valor, TQuery& movimen, TDataSet& saldost, const QString& CodEmpresaDespesa,
                    const QString& Simulado, const QString& CentroCusto)
{
    // The same movement with no shift code.
    PGravaMovCaixaTurno(CodEmpresa, Data, ContaCx, Historico, NumOrd, DC, NumDocOrig, LancAvulso, Valor, movimen,
                        saldost, CodEmpresaDespesa, Simulado, CentroCusto, QString());
}

void PAtualizaSaldoContabil(TStoredProcBdeDbExpress& sp, TDataSet& lancctb, const QString& operacao,
                            const QVariantMap& anteriores)
{
    static const char* const nomes[] = {"CodEmpresa", "NumeroLanc", "Sequencia", "ContaRedu", "Operacao",
                                        "OldNatureza", "NewNatureza", "OldAnoMes", "NewAnoMes", "OldContaAnal",
                                        "NewContaAnal", "OldValorLanc", "NewValorLanc"};
    // Procedure name and parameters are set up once, detected by the missing CodEmpresa parameter,
    // so the same object can be reused across calls.
    if (sp.StoredProcName().isEmpty())
        sp.SetStoredProcName(QStringLiteral("ATUALIZA_SALDOSCB"));
    if (!sp.Params().FindParam(QStringLiteral("CodEmpresa")))
        for (const char* n : nomes)
            sp.AdicionaParametro(new TParam(QString::fromLatin1(n)));
    // Every parameter is cleared on each call, so the Old values stay null for an insertion (I)
    // and the New values stay null for a deletion (E).
    for (int i = 0; i < sp.Params().Count(); ++i)
        sp.Params().Items(i).Clear();
    const QString op = operacao.trimmed().toUpper();
    auto campo = [&](const char* nome) { return lancctb.FieldByName(QString::fromLatin1(nome)).Value(); };
    auto anoMes = [](const QVariant& v) {
        // DT_LANC is reduced to its year and month as yyyyMM text; a null date stays null.
        return v.isNull() ? QVariant() : QVariant(v.toDateTime().date().toString(QStringLiteral("yyyyMM")));
    };
    sp.ParamByName(QStringLiteral("CodEmpresa")).SetValue(campo("CODEMPRESA"));
    sp.ParamByName(QStringLiteral("NumeroLanc")).SetValue(campo("NUMEROLANC"));
    sp.ParamByName(QStringLiteral("Sequencia")).SetValue(campo("SEQUENCIA"));
    sp.ParamByName(QStringLiteral("ContaRedu")).SetValue(campo("CONTAREDU"));
    sp.ParamByName(QStringLiteral("Operacao")).SetAsString(op);
    if (op != QLatin1String("I")) {
        auto antigo = [&](const char* nome) {
            const QString n = QString::fromLatin1(nome);
            // Old values come from the given map when it has entries; with an empty map they are
            // read from the current row, so they equal the New ones.
            return anteriores.isEmpty() ? campo(nome) : anteriores.value(n);
        };
        sp.ParamByName(QStringLiteral("OldNatureza")).SetValue(antigo("NATUREZA"));
        sp.ParamByName(QStringLiteral("OldAnoMes")).SetValue(anoMes(antigo("DT_LANC")));
        sp.ParamByName(QStringLiteral("OldContaAnal")).SetValue(antigo("CONTAANAL"));
        sp.ParamByName(QStringLiteral("OldValorLanc")).SetValue(antigo("VALORLANC"));
    }
    if (op != QLatin1String("E")) {
        sp.ParamByName(QStringLiteral("NewNatureza")).SetValue(campo("NATUREZA"));
        sp.ParamByName(QStringLiteral("NewAnoMes")).SetValue(anoMes(campo("DT_LANC")));
        sp.ParamByName(QStringLiteral("NewContaAnal")).SetValue(campo("CONTAANAL"));
        sp.ParamByName(QStringLiteral("NewValorLanc")).SetValue(campo("VALORLANC"));
    }
    sp.ExecProc();
}
