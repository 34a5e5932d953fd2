/*
 * Holds the rules and database writes for a salesperson's commission tables by goal. The static
 * checks each return a refusal text, or empty when the value is accepted. An instance is bound to
 * one connection and one salesperson; it finds tables by validity, loads their bands, and stores
 * or deletes a table. FVerificaMes combines the month parse with FTabelaDaValidade lookups to tell
 * the screen its next action. FGrava and PExclui each run their statements inside one TTransacao,
 * through Executa. The free functions serve the goals' register: next code, duplicate value, goals
 * by value, navigation steps and band grid lines.
 */
#include "registers/commercial/ComissaoMeta.h"

#include "core/FuncoesData.h"
#include "core/FuncoesNumero.h"
#include "core/GravadorRegistro.h"
#include "core/db/DataSet.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"

#include <QMap>
#include <algorithm>
#include <QStringList>

namespace {

// A month is blank when it holds nothing but slashes and spaces; for example, the masked empty
// field "  /    " becomes "      ", which trims to empty.
bool MesEmBranco(const QString& mes)
{
    QString s = mes;
    s.remove(QLatin1Char('/'));
    return s.trimmed().isEmpty();
}

// The i-th value is bound to parameter P(i+1), so every statement passed here must name its
// parameters P1, P2, … in the same order as the list.
void Executa(TConexao* conexao, const QString& sql, const QVariantList& parametros)
{
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(sql);
    for (int i = 0; i < parametros.size(); ++i)
        q.ParamByName(QStringLiteral("P%1").arg(i + 1)).SetValue(parametros.at(i));
    q.ExecSQL();
}

// The stored bands of a table by goal (the goal list is not needed here).
QMap<qint64, double> FaixasGravadas(TConexao* conexao, const QString& vendedor, int codigo)
{
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(QStringLiteral("Select CodMeta, Comissao From MetaComissao Where CodVendedor = :P1 And CodigoComissao = :P2"));
    q.ParamByName(QStringLiteral("P1")).SetValue(vendedor);
    q.ParamByName(QStringLiteral("P2")).SetValue(codigo);
    q.Open();
    QMap<qint64, double> r;
    // Goal codes are read as text and converted; a non-numeric code would become key 0.
    for (; !q.Eof(); q.Next())
        r.insert(q.FieldByName(QStringLiteral("CODMETA")).AsString().toLongLong(),
                 q.FieldByName(QStringLiteral("COMISSAO")).AsFloat());
    return r;
}

} // namespace

TComissaoMeta::TComissaoMeta(TConexao* conexao, const QString& vendedor) : m_conexao(conexao), m_vendedor(vendedor) {}

QDate TComissaoMeta::FValidadeDoMes(const QString& mes)
{
    if (MesEmBranco(mes))
        return {};
    // The typed month gets day "01/" in front so it can be parsed as a full date. The result is
    // then rebuilt on day 1, so a valid answer is always the first day of a month.
    const QDate data = FTextoParaData(CompletaData(QStringLiteral("01/") + mes.trimmed()));
    return data.isValid() ? QDate(data.year(), data.month(), 1) : QDate();
}

QString TComissaoMeta::FRecusaComissao(double comissao)
{
    // The bounds are checked on the rounded value, so 0 and 100 themselves are accepted.
    const double c = ArredondaCasas(2, comissao);
    if (c < 0)
        return QStringLiteral("Comissão não pode ser menor que zero.");
    if (c > 100)
        return QStringLiteral("Comissão não pode ser maior que 100%.");
    return {};
}

TComissaoMeta::TRecusaFaixa TComissaoMeta::FRecusaFaixa(const QString& codigo, const QMap<qint64, double>& metas,
                                                      double comissao, const QList<TFaixaComissao>& faixas)
{
    // The checks run in order: empty code (neither flag set), unregistered goal (limpaMeta), bad
    // commission (naComissao), then a goal already among the bands. The first failure wins.
    if (codigo.isEmpty())
        return {QStringLiteral("Meta não pode ficar em branco.")};
    if (!metas.contains(codigo.toLongLong()))
        return {QStringLiteral("Código não cadastrado."), false, true};
    if (const QString recusa = FRecusaComissao(comissao); !recusa.isEmpty())
        return {recusa, true};
    for (const TFaixaComissao& f : faixas)
        if (f.codMeta == codigo.toLongLong())
            return {QStringLiteral("A meta %1 já foi informada para essa comissão.").arg(codigo)};
    return {};
}

QString TComissaoMeta::FRecusaValidade(const QString& mes, bool padrao)
{
    // Four cases: blank with the default box is accepted, and blank without it is refused. A month
    // with the default box is refused. A month without it is accepted only if it parses.
    const bool branco = MesEmBranco(mes);
    if (branco && !padrao)
        return QStringLiteral("Favor preencher o mês e o ano de validade.");
    if (!branco && padrao)
        return QStringLiteral("Comissão padrão não pode ter validade definida.");
    if (!branco && !FValidadeDoMes(mes).isValid())
        return QStringLiteral("Data de validade inválida.");
    return {};
}

int TComissaoMeta::FTabelaDaValidade(const QDate& validade, int exceto) const
{
    // `exceto` (0 by default) leaves one table out of the search, so a table already shown is not
    // found as its own duplicate.
    QString sql = QStringLiteral("Select CodigoComissao From MetaVendedor Where CodVendedor = :P1 And CodigoComissao <> :P2");
    QVariantList parametros{m_vendedor, exceto};
    if (validade.isValid()) {
        sql += QStringLiteral(" And DataValidade = :P3");
        parametros << validade;
    } else {
        // A null date searches for the default table (Padrao = '1') instead of matching
        // DataValidade.
        sql += QStringLiteral(" And Padrao = '1'");
    }
    const QVariant v = FPrimeiroValor(m_conexao, sql, parametros);
    return v.isNull() ? 0 : v.toInt();
}

QList<TFaixaComissao> TComissaoMeta::FCarregaFaixas(int codigo) const
{
    TQueryBdeDbExpress q(m_conexao);
    // The inner join with Meta supplies ValorMax for the ordering; a band whose goal has no Meta
    // row is not returned.
    q.SQL().SetText(QStringLiteral("Select MC.CodMeta, MC.Comissao From MetaComissao MC "
                                   "Inner Join Meta M On (MC.CodMeta = M.CodMeta) "
                                   "Where MC.CodigoComissao = :P1 And MC.CodVendedor = :P2 Order By M.ValorMax"));
    q.ParamByName(QStringLiteral("P1")).SetValue(codigo);
    q.ParamByName(QStringLiteral("P2")).SetValue(m_vendedor);
    q.Open();
    QList<TFaixaComissao> r;
    for (; !q.Eof(); q.Next())
        r.append({q.FieldByName(QStringLiteral("CODMETA")).AsString().toLongLong(),
                  q.FieldByName(QStringLiteral("COMISSAO")).AsFloat()});
    return r;
}

int TComissaoMeta::FGrava(const TTabelaComissao& tabela)
{
    // Confirma is the last step, so a statement that fails before it leaves the transaction
    // unconfirmed.
    TTransacao transacao(m_conexao);
    int codigo = tabela.codigo;
    const QVariant validade = tabela.validade.isValid() ? QVariant(tabela.validade) : QVariant();
    const QString padrao = tabela.padrao ? QStringLiteral("1") : QStringLiteral("0");
    QMap<qint64, double> gravadas;
    // A new table is numbered within this salesperson: with a highest code of 3 it gets 4, and the
    // first table gets 1. The maximum is read inside the same transaction as the insert.
    if (codigo == 0) {
        const QVariant maior = FPrimeiroValor(
            m_conexao, QStringLiteral("Select max(CodigoComissao) From MetaVendedor Where CodVendedor = :P1"), {m_vendedor});
        codigo = (maior.isNull() ? 0 : maior.toInt()) + 1;
        Executa(m_conexao,
                QStringLiteral("Insert Into MetaVendedor (CodigoComissao, CodVendedor, Padrao, DataValidade) "
                               "Values (:P1, :P2, :P3, :P4)"),
                {codigo, m_vendedor, padrao, validade});
    } else {
        Executa(m_conexao,
                QStringLiteral("Update MetaVendedor Set Padrao = :P1, DataValidade = :P2 "
                               "Where CodVendedor = :P3 And CodigoComissao = :P4"),
                {padrao, validade, m_vendedor, codigo});
        // Only an existing table has stored bands to compare against; for a new one `gravadas`
        // stays empty, so every band is inserted.
        gravadas = FaixasGravadas(m_conexao, m_vendedor, codigo);
    }
    QStringList metas;
    for (const TFaixaComissao& f : tabela.faixas) {
        metas << QString::number(f.codMeta);
        // Commissions are rounded to 2 decimals before both the comparison and the write.
        const double comissao = ArredondaCasas(2, f.comissao);
        // A band missing from storage is inserted; a stored band whose value differs is updated;
        // an equal one gets no statement. Both sides are offset by 1.0 because qFuzzyCompare
        // cannot compare against 0: stored 0 and new 0 compare 1.0 with 1.0.
        if (!gravadas.contains(f.codMeta))
            Executa(m_conexao,
                    QStringLiteral("Insert Into MetaComissao (CodVendedor, CodigoComissao, CodMeta, Comissao) "
                                   "Values (:P1, :P2, :P3, :P4)"),
                    {m_vendedor, codigo, f.codMeta, comissao});
        else if (!qFuzzyCompare(1.0 + gravadas.value(f.codMeta), 1.0 + comissao))
            Executa(m_conexao,
                    QStringLiteral("Update MetaComissao Set Comissao = :P1 "
                                   "Where CodigoComissao = :P2 And CodVendedor = :P3 And CodMeta = :P4"),
                    {comissao, codigo, m_vendedor, f.codMeta});
    }
    // Stored bands whose goal is no longer in the list are deleted; `metas` holds the list's goal
    // codes as text for this lookup.
    for (auto it = gravadas.cbegin(); it != gravadas.cend(); ++it)
        if (!metas.contains(QString::number(it.key())))
            Executa(m_conexao,
                    QStringLiteral("Delete From MetaComissao Where CodigoComissao = :P1 And CodVendedor = :P2 And CodMeta = :P3"),
                    {codigo, m_vendedor, it.key()});
    transacao.Confirma();
    return codigo;
}

void TComissaoMeta::PExclui(int codigo)
{
    TTransacao transacao(m_conexao);
    // The bands are deleted before their MetaVendedor row, inside the same transaction.
    Executa(m_conexao, QStringLiteral("Delete From MetaComissao Where CodVendedor = :P1 And CodigoComissao = :P2"),
            {m_vendedor, codigo});
    Executa(m_conexao, QStringLiteral("Delete From MetaVendedor Where CodVendedor = :P1 And CodigoComissao = :P2"),
            {m_vendedor, codigo});
    transacao.Confirma();
}

QString FProximaMeta(TConexao* conexao)
{
    const QVariant maior = FPrimeiroValor(conexao, QStringLiteral("Select Max(CodMeta) As CodMeta From Meta"));
    // An empty Meta table gives a null maximum, so the first code is "1".
    return QString::number((maior.isNull() ? 0 : maior.toLongLong()) + 1);
}

QVariant FMetaComValor(TConexao* conexao, qint64 exceto, double valorMax)
{
    // `exceto` keeps the goal being edited from matching its own maximum value.
    return FPrimeiroValor(conexao, QStringLiteral("Select CodMeta From Meta Where CodMeta <> :P1 And ValorMax = :P2"),
                          {exceto, valorMax});
}

QList<QPair<qint64, double>> FMetasPorValor(TConexao* conexao)
{
    QList<QPair<qint64, double>> metas;
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(QStringLiteral("Select CodMeta, ValorMax From Meta Order By ValorMax"));
    q.Open();
    for (; !q.Eof(); q.Next())
        metas.append({q.FieldByName(QStringLiteral("CODMETA")).AsString().toLongLong(),
                      q.FieldByName(QStringLiteral("VALORMAX")).AsFloat()});
    return metas;
}

void TComissaoMeta::AbreTabelas(TQueryBdeDbExpress& q) const
{
    q.SQL().SetText(QStringLiteral("Select CodigoComissao, CodVendedor, DataValidade, Padrao From MetaVendedor "
                                   "Where CodVendedor = :P1 Order By DataValidade"));
    q.ParamByName(QStringLiteral("P1")).SetValue(m_vendedor);
    q.Open();
}

QList<QStringList> TComissaoMeta::LinhasTabelas() const
{
    TQueryBdeDbExpress q(m_conexao);
    AbreTabelas(q);
    QList<QStringList> linhas;
    for (; !q.Eof(); q.Next()) {
        // A default table has no validity and is shown with empty text.
        const QDate validade = q.FieldByName(QStringLiteral("DATAVALIDADE")).AsDateTime().date();
        linhas.append({q.FieldByName(QStringLiteral("CODIGOCOMISSAO")).AsString(),
                       q.FieldByName(QStringLiteral("CODVENDEDOR")).AsString(),
                       validade.isValid() ? validade.toString(QStringLiteral("dd/MM/yyyy")) : QString(),
                       q.FieldByName(QStringLiteral("PADRAO")).AsString()});
    }
    return linhas;
}

TVerificacaoMes TComissaoMeta::FVerificaMes(TOpcao opcao, const QString& mes, int carregada, bool semFaixas) const
{
    // A non-blank month must parse, and it is looked up only when no table is already shown. A
    // blank month under alteration, consultation or exclusion looks up the default table instead,
    // and sets `padrao` when one is found.
    TVerificacaoMes v;
    v.branco = MesEmBranco(mes);
    // The lambda writes the refusal into `v` by reference and returns a copy, so each `return
    // recusa(...)` ends the check with Recusa.
    const auto recusa = [&v](const QString& mensagem) {
        v.acao = TVerificacaoMes::Recusa;
        v.mensagem = mensagem;
        return v;
    };
    const bool alteraOuConsulta = opcao == TOpcao::Alteracao || opcao == TOpcao::Consulta;
    int achada = 0;
    if (!v.branco) {
        v.validade = FValidadeDoMes(mes);
        if (!v.validade.isValid())
            return recusa(QStringLiteral("Data de validade inválida."));
        if (!carregada)
            achada = FTabelaDaValidade(v.validade);
    } else if ((alteraOuConsulta || opcao == TOpcao::Exclusao) && !carregada) {
        achada = FTabelaDaValidade(QDate());
        v.padrao = achada != 0;
    }
    if (opcao == TOpcao::Inclusao && achada)
        return recusa(QStringLiteral("Já existe comissão cadastrada para a validade informada."));
    if (alteraOuConsulta) {
        if (achada) {
            v.acao = TVerificacaoMes::Carrega;
            v.tabela = achada;
            return v;
        }
        // With a table already shown, the month is refused only if another table has the same
        // validity. A blank month here searches for another default table, because `v.validade` is
        // then invalid.
        if (carregada)
            return FTabelaDaValidade(v.validade, carregada)
                       ? recusa(QStringLiteral("Já existe comissão cadastrada para a validade informada."))
                       : v;
        if (v.branco) {
            v.acao = TVerificacaoMes::SemPadrao;
            v.mensagem = QStringLiteral("Não existe comissão padrão cadastrada.");
            return v;
        }
        // A month with no table is refused under consultation, or when the screen has no bands,
        // and `fechaPadrao` is set. Otherwise alteration goes on with Aceita, turning the shown
        // bands into a table for that month.
        if (opcao == TOpcao::Consulta || semFaixas) {
            v.fechaPadrao = true;
            return recusa(QStringLiteral("Não existe comissão cadastrada para a validade informada."));
        }
        return v;
    }
    if (opcao == TOpcao::Exclusao) {
        // Exclusion targets the table found by the month, or else the one already shown.
        v.tabela = achada ? achada : carregada;
        if (!v.tabela)
            return recusa(v.branco ? QStringLiteral("Não há comissão padrão cadastrada.")
                                   : QStringLiteral("Não há comissão cadastrada para o período informado."));
        v.acao = TVerificacaoMes::ConfirmaExclusao;
        v.mensagem = v.branco ? QStringLiteral("Confirma a exclusão da meta padrão?") : QStringLiteral("Confirma a exclusão?");
    }
    return v;
}

TPassoMeta FPassoMeta(bool proximo, bool ponta, bool noInicio, bool noFim)
{
    using M = TMovimentoMeta;
    // Moving forward on the last goal (`ponta`) first only marks noFim and stays (Fica). The next
    // forward press, with noFim set, wraps to the first goal and marks noInicio. Moving backward
    // mirrors this with noInicio and Ultima.
    if (proximo) {
        if (noFim)
            return {M::Primeira, true, false};
        if (ponta)
            return {M::Fica, noInicio, true};
        return {M::Proxima, false, noFim};
    }
    if (noInicio)
        return {M::Ultima, false, true};
    if (ponta)
        return {M::Fica, true, noFim};
    return {M::Anterior, noInicio, false};
}

QList<QStringList> FOrdenaFaixas(QList<TFaixaComissao>& faixas, const QMap<qint64, double>& metas)
{
    // Bands are sorted by their goal's maximum value; a goal missing from `metas` counts as 0 and
    // sorts first.
    std::stable_sort(faixas.begin(), faixas.end(), [&metas](const TFaixaComissao& a, const TFaixaComissao& b) {
        return metas.value(a.codMeta) < metas.value(b.codMeta);
    });
    QList<QStringList> linhas;
    for (const TFaixaComissao& f : std::as_const(faixas))
        linhas.append({QStringLiteral("%1 - %2").arg(f.codMeta).arg(
                           FFormataValorMascara(QStringLiteral("##0.00"), metas.value(f.codMeta)).trimmed()),
                       FFormataValorMascara(QStringLiteral("###,##0.00"), f.comissao).trimmed()});
    return linhas;
}
