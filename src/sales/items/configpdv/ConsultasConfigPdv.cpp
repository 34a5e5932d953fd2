/*
 * Runs the SQL behind the point-of-sale configuration form: it opens the parameter rows, fills
 * lookups, checks codes against registers and saves everything. Anonymous helpers prepare a query
 * with positional parameters and then return the first column of the first row, execute it, hand
 * back an open owned TQuery, or collect two trimmed columns per row. FAbreLinhas opens the rows
 * that FExtrasConfigPdv reads, and FTrocaConfigPdv derives the exchange settings from those
 * extras. Grava writes the gathered columns table by table in a fixed order inside one TTransacao
 * and calls the caller's callback before most writes.
 */
#include "sales/items/configpdv/ConsultasConfigPdv.h"

#include "core/db/Campo.h"
#include "core/db/Query.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"
#include "core/entidades/GrupoProduto.h"
#include "core/entidades/Parametros.h"
#include "core/entidades/Subgrupo.h"
#include "core/entidades/TipoDocumento.h"

namespace {

// Binds by position, not by name, so the entries of p must follow the order in which the
// placeholders appear in sql.
void Prepara(TQueryBdeDbExpress& q, const QString& sql, const QVariantList& p)
{
    q.SQL().SetText(sql);
    for (int i = 0; i < p.size(); ++i)
        q.Params().Items(i).SetValue(p[i]);
}

// An empty result gives an invalid QVariant, so the existence checks below reduce to isValid();
// only the first selected column is returned.
QVariant Primeiro(TConexao* c, const QString& sql, const QVariantList& p = {})
{
    TQueryBdeDbExpress q(c);
    Prepara(q, sql, p);
    q.Open();
    return q.IsEmpty() ? QVariant() : q.DataSet()->Fields(0).Value();
}

void Executa(TConexao* c, const QString& sql, const QVariantList& p = {})
{
    TQueryBdeDbExpress q(c);
    Prepara(q, sql, p);
    q.ExecSQL();
}

// Unlike the other helpers this one uses a heap TQuery and returns it still open, so the caller
// owns the row and can keep reading it after this returns.
std::unique_ptr<TQuery> Abre(TConexao* c, const QString& sql, const QVariantList& p = {})
{
    auto q = std::make_unique<TQuery>();
    q->SetConnection(c);
    q->SQL().SetText(sql);
    for (int i = 0; i < p.size(); ++i)
        q->Params().Items(i).SetValue(p[i]);
    q->Open();
    return q;
}

// The first two columns of every row, trimmed.
QList<QPair<QString, QString>> Pares(TConexao* c, const QString& sql, const QVariantList& p = {})
{
    QList<QPair<QString, QString>> r;
    TQueryBdeDbExpress q(c);
    Prepara(q, sql, p);
    q.Open();
    // An empty result leaves the list empty.
    for (; !q.Eof(); q.Next())
        r.append({q.DataSet()->Fields(0).AsString().trimmed(), q.DataSet()->Fields(1).AsString().trimmed()});
    return r;
}

} // namespace

// These members are defaulted here rather than in the header because destroying a
// unique_ptr<TQuery> needs the complete TQuery type, which only this file includes.
TLinhasConfigPdv::TLinhasConfigPdv() = default;
TLinhasConfigPdv::TLinhasConfigPdv(TLinhasConfigPdv&&) noexcept = default;
TLinhasConfigPdv& TLinhasConfigPdv::operator=(TLinhasConfigPdv&&) noexcept = default;
TLinhasConfigPdv::~TLinhasConfigPdv() = default;

// Three enumerators map to members with other names: ParaRent to Rent, ParaNf to Nf and Filiais to
// Filial. The result is null for a row that FAbreLinhas has not opened.
TQuery* TLinhasConfigPdv::Linha(TTabelaCfg tabela) const
{
    switch (tabela) {
    case TTabelaCfg::ParaFat: return ParaFat.get();
    case TTabelaCfg::ParaTlm: return ParaTlm.get();
    case TTabelaCfg::ParaPdv: return ParaPdv.get();
    case TTabelaCfg::ParaMPdv: return ParaMPdv.get();
    case TTabelaCfg::ParaCad: return ParaCad.get();
    case TTabelaCfg::ParaRent: return Rent.get();
    case TTabelaCfg::ParaNf: return Nf.get();
    case TTabelaCfg::Filiais: return Filial.get();
    }
    // Reached only for a value that no case above covers.
    return nullptr;
}

// ---- Loading ----------------------------------------------------------------

TLinhasConfigPdv TConsultasConfigPdv::FAbreLinhas(const QString& filial) const
{
    // Only PARAMPDV and Filiais are narrowed to the branch; the other tables are opened whole, and
    // any of them may come back empty.
    TLinhasConfigPdv l;
    l.ParaFat = Abre(m_con, Entidades::ParaFat::SqlLinhas());
    l.ParaTlm = Abre(m_con, Entidades::ParaTlm::SqlLinhas());
    l.ParaPdv = Abre(m_con, Entidades::ParaPdv::SqlLinhas());
    l.ParaCad = Abre(m_con, Entidades::ParaCad::SqlLinhas());
    l.ParaMPdv = Abre(m_con, Entidades::ParaMPdv::SqlLinhaPorCodEmpresa(), {filial});
    l.Rent = Abre(m_con, QStringLiteral("select * from ParaRentabilidade"));
    l.Nf = Abre(m_con, QStringLiteral(" SELECT PermiteOrcNfPDV FROM ParaNf "));
    l.Filial = Abre(m_con, QStringLiteral(" Select GeraArqECF, CaminhoTXTECF From Filiais  Where CodEmpresa = :PCodEmpresa "),
                    {filial});
    return l;
}

namespace {
// A column of a row as stored; empty for an empty row.
QString Guardado(TQuery& q, const char* coluna)
{
    // The IsEmpty test keeps an empty row from being read; the value is not trimmed.
    return q.IsEmpty() ? QString() : q.FieldByName(QString::fromLatin1(coluna)).AsString();
}
// A column the row may lack, trimmed.
QString Opcional(TQuery& q, const char* coluna)
{
    // FindField yields null when the table has no such column, so a missing column and an empty
    // row both give an empty string.
    TField* f = q.FindField(QString::fromLatin1(coluna));
    return f && !q.IsEmpty() ? f->AsString().trimmed() : QString();
}
} // namespace

// Dereferences ParaTlm, ParaPdv, ParaFat, ParaMPdv and Rent, so these must come from FAbreLinhas;
// Nf and Filial are not read here.
TExtrasConfigPdv FExtrasConfigPdv(const TLinhasConfigPdv& l)
{
    const QString S = QStringLiteral("S");
    TExtrasConfigPdv x;
    x.FocoGravado = Guardado(*l.ParaTlm, "FOCOPDV").trimmed();
    // The stored number is truncated to int, so 2.9 becomes 2; an empty row gives 0.
    x.PrecoKit = l.ParaPdv->IsEmpty() ? 0 : int(l.ParaPdv->FieldByName(QStringLiteral("PRECOKIT")).AsFloat());
    // Exact and case-sensitive match on "S", with no trimming.
    x.ControleSerie = !l.ParaFat->IsEmpty() && Guardado(*l.ParaFat, "CONTROLESERIE") == S;
    x.TemMPdv = !l.ParaMPdv->IsEmpty();
    // FindField is used because the column may be absent. It is trimmed and upper-cased, so "s"
    // also counts here, unlike the other flags.
    TField* especial = l.ParaMPdv->FindField(QStringLiteral("PRECOESPECIALCOMGRADE"));
    x.PrecoEspecialComGrade = x.TemMPdv && especial && especial->AsString().trimmed().toUpper() == S;
    x.UsuariosF11 = Guardado(*l.ParaTlm, "USUARIOSF11");
    x.UsuariosF12 = Guardado(*l.ParaTlm, "USUARIOSF12");
    TField* ativa = l.Rent->FindField(QStringLiteral("ATIVARENTABILIDADE"));
    // Trimmed but case-sensitive: "S " counts, "s" does not.
    x.RentabilidadeAtiva = !l.Rent->IsEmpty() && ativa && ativa->AsString().trimmed() == S;
    x.ControleEntrega = Opcional(*l.ParaFat, "UTILIZACONTROLEENTREGA") == S;
    x.UsuarioAltPreco = Guardado(*l.ParaFat, "USUARIOALTPRECO");
    x.GrupoEtqProd = Guardado(*l.ParaTlm, "GRUPOETQPRODPDV");
    x.CodificacaoLucro = Guardado(*l.ParaFat, "CODIFICACAOLUCRO");
    x.TpOpTroca = Opcional(*l.ParaFat, "TPOPTROCA");
    x.MexerPrecoTroca = Opcional(*l.ParaFat, "MEXERPRECOTROCA");
    x.GeraLanTroco = Opcional(*l.ParaFat, "GERALANTROCO");
    x.ContaCxTroco = Opcional(*l.ParaFat, "CONTACXTROCO");
    x.PrecoTrocaAtual = Opcional(*l.ParaPdv, "PRECOTROCAATUAL");
    x.TrocoTrocaGeraCredito = Opcional(*l.ParaTlm, "TROCOTROCAGERACREDITO");
    return x;
}

// When the exchanges are off, the struct's initialisers are returned unchanged. When on, every
// field is rebuilt from the stored values, so an empty stored GERALANTROCO turns GeraLancamento
// false even though the default is true.
TTrocaConfigPdv FTrocaConfigPdv(const TExtrasConfigPdv& x, bool ligado)
{
    TTrocaConfigPdv t;
    if (!ligado)
        return t;
    const QString S = QStringLiteral("S"), N = QStringLiteral("N");
    t.Operacao = x.TpOpTroca;
    // Anything other than "S", including empty, becomes "N".
    t.MexerPreco = x.MexerPrecoTroca == S ? S : N;
    t.GeraLancamento = x.GeraLanTroco == S;
    t.Conta = x.ContaCxTroco;
    t.PrecoAtual = x.PrecoTrocaAtual == S;
    // Only the first character is considered. "N" and "X" are kept, and anything else becomes "S":
    // "XY" gives "X", while "" and "n" both give "S".
    const QString troco = x.TrocoTrocaGeraCredito.left(1);
    t.TrocoGeraCredito = troco == N || troco == QLatin1String("X") ? troco : S;
    return t;
}

QStringList TConsultasConfigPdv::FUsuarios() const
{
    QStringList r;
    TQueryBdeDbExpress q(m_con);
    q.SQL().SetText(QStringLiteral("select USUARIO from CADUSUA order by USUARIO"));
    q.Open();
    for (; !q.Eof(); q.Next())
        r << q.FieldByName(QStringLiteral("USUARIO")).AsString().trimmed();
    return r;
}

// The mark is compared untrimmed and case-sensitively with "S".
QList<TUsuarioSomatoriaConfigPdv> TConsultasConfigPdv::FUsuariosSomatoria() const
{
    QList<TUsuarioSomatoriaConfigPdv> r;
    TQueryBdeDbExpress u(m_con);
    u.SQL().SetText(QStringLiteral("select USUARIO, ACESSASOMATORIA from CADUSUA order by USUARIO"));
    u.Open();
    for (; !u.Eof(); u.Next())
        r.append({u.FieldByName(QStringLiteral("USUARIO")).AsString().trimmed(),
                  u.FieldByName(QStringLiteral("ACESSASOMATORIA")).AsString() == QLatin1String("S")});
    return r;
}

QList<QPair<QString, QString>> TConsultasConfigPdv::FGruposPorCodigo() const
{
    // The code as stored: the list shows it untrimmed.
    QList<QPair<QString, QString>> r;
    TQueryBdeDbExpress g(m_con);
    g.SQL().SetText(Entidades::GrupoProduto::SqlCodGrupoDescricaoOrdemCodGrupo());
    g.Open();
    for (; !g.Eof(); g.Next())
        r.append({g.FieldByName(QStringLiteral("CODGRUPO")).AsString(),
                  g.FieldByName(QStringLiteral("DESCRICAO")).AsString().trimmed()});
    return r;
}

// Pares trims both columns, unlike FGruposPorCodigo, which keeps the code untrimmed.
QList<QPair<QString, QString>> TConsultasConfigPdv::FGruposPorDescricao() const
{
    return Pares(m_con, Entidades::GrupoProduto::SqlCodGrupoDescricaoOrdemDescricao());
}

QList<QPair<QString, QString>> TConsultasConfigPdv::FSubgrupos(const QString& grupo) const
{
    return Pares(m_con, Entidades::Subgrupo::SqlCodSubgrupoDescricaoPorCodGrupoOrdemDescricao(),
                 {grupo});
}

// The two columns are read by name, so their position in the select * result does not matter.
QList<QPair<QString, QString>> TConsultasConfigPdv::FGruposIsentos() const
{
    QList<QPair<QString, QString>> r;
    TQueryBdeDbExpress g(m_con);
    g.SQL().SetText(QStringLiteral("SELECT * FROM gruposnaovalidaest"));
    g.Open();
    for (; !g.Eof(); g.Next())
        r.append({g.FieldByName(QStringLiteral("CODGRUPO")).AsString().trimmed(),
                  g.FieldByName(QStringLiteral("CODSUBGRUPO")).AsString().trimmed()});
    return r;
}

// qual 0 reads CompCheque and any other value reads CompReceber. The table name is spliced into
// the text because it cannot be a parameter, and the inner join drops instalments whose account is
// missing from ContaCt.
QVector<TContaParcelaConfigPdv> TConsultasConfigPdv::FContasParcela(int qual, const QString& filial) const
{
    QVector<TContaParcelaConfigPdv> r;
    TQueryBdeDbExpress c(m_con);
    c.SQL().SetText(QStringLiteral("SELECT t.Parcela, t.ContaRedu, ContaCt.ContaAnal, ContaCt.Descricao FROM %1 t "
                                   "INNER JOIN ContaCt ON ContaCt.ContaRedu = t.ContaRedu WHERE t.CodEmpresa = "
                                   ":PCodEmpresa order by t.Parcela")
                        .arg(qual == 0 ? QStringLiteral("CompCheque") : QStringLiteral("CompReceber")));
    c.ParamByName(QStringLiteral("PCodEmpresa")).SetAsString(filial);
    c.Open();
    // PARCELA and CONTAREDU are read as floats and truncated to int.
    for (; !c.Eof(); c.Next())
        r.append({int(c.FieldByName(QStringLiteral("PARCELA")).AsFloat()),
                  int(c.FieldByName(QStringLiteral("CONTAREDU")).AsFloat()),
                  c.FieldByName(QStringLiteral("CONTAANAL")).AsString().trimmed(),
                  c.FieldByName(QStringLiteral("DESCRICAO")).AsString().trimmed()});
    return r;
}

// Each row lists reduced code, description and analytic code, in that order; only analytic
// accounts (ANALSINT 'A') are included.
QVector<QStringList> TConsultasConfigPdv::FContasAnaliticas() const
{
    QVector<QStringList> r;
    TQueryBdeDbExpress q(m_con);
    q.SQL().SetText(QStringLiteral("select CONTAREDU, DESCRICAO, CONTAANAL from CONTACT where ANALSINT = 'A' order "
                                   "by DESCRICAO, CONTAANAL"));
    q.Open();
    for (; !q.Eof(); q.Next())
        r.append({q.DataSet()->Fields(0).AsString().trimmed(), q.DataSet()->Fields(1).AsString().trimmed(),
                  q.DataSet()->Fields(2).AsString().trimmed()});
    return r;
}

// ContaRedu is taken from the argument, not from the row.
TContaParcelaConfigPdv TConsultasConfigPdv::FContaAnalitica(int contaRedu) const
{
    TContaParcelaConfigPdv r;
    TQueryBdeDbExpress a(m_con);
    a.SQL().SetText(QStringLiteral("select CONTAANAL, DESCRICAO from CONTACT where CONTAREDU = :C"));
    a.ParamByName(QStringLiteral("C")).SetValue(contaRedu);
    a.Open();
    r.ContaRedu = contaRedu;
    r.ContaAnal = a.FieldByName(QStringLiteral("CONTAANAL")).AsString().trimmed();
    r.Descricao = a.FieldByName(QStringLiteral("DESCRICAO")).AsString().trimmed();
    return r;
}

// The map is built once, on the first call. The three cash-account lookups keep only 7-character
// codes with the given DC ('C' for sales, 'D' for meContaCxaDev) and group by code, so each code
// appears once with its greatest description.
QList<QPair<QString, QString>> TConsultasConfigPdv::FItensLookup(const QString& campo) const
{
    // The operation lists keep the inactive rows of other kinds out (the
    // active test is bracketed).
    static const QMap<QString, QString> sql{
        {QStringLiteral("TpOpPad"),
         QStringLiteral("select CODOPER, DESCRICAO from CDOPERC where TPOPERACAO in ('2', '3', '4') and (ATIVO = 'S' or "
                        "ATIVO is null) order by CODOPER")},
        {QStringLiteral("TpLanDep"), QStringLiteral("select CODIGO, DESCRICAO from TIPOLAN order by CODIGO")},
        {QStringLiteral("TpDocPDVN"), Entidades::TipoDocumento::SqlTipoDoctoDescTipoOrdemTipoDocto()},
        {QStringLiteral("TpDocPdvCart"), Entidades::TipoDocumento::SqlTipoDoctoDescTipoOrdemTipoDocto()},
        {QStringLiteral("CtaCxaVdVista"),
         QStringLiteral("select CONTACX, max(DESCRICAO) from PCONTAS where DC = 'C' and char_length(trim(CONTACX)) = 7 "
                        "group by CONTACX")},
        {QStringLiteral("CtaCxaVdPre"),
         QStringLiteral("select CONTACX, max(DESCRICAO) from PCONTAS where DC = 'C' and char_length(trim(CONTACX)) = 7 "
                        "group by CONTACX")},
        {QStringLiteral("CartCartao"), QStringLiteral("select CODCART, DESCRICAO from CARTEIR order by CODCART")},
        {QStringLiteral("TpOpTroca"),
         QStringLiteral("select CODOPER, DESCRICAO from CDOPERC where TPOPERACAO = 'A' and DEVVENDA = 'S' and (ATIVO = "
                        "'S' or ATIVO is null) order by DESCRICAO")},
        {QStringLiteral("meContaCxaDev"),
         QStringLiteral("select CONTACX, max(DESCRICAO) from PCONTAS where DC = 'D' and char_length(trim(CONTACX)) = 7 "
                        "group by CONTACX")},
    };
    // QMap::value returns an empty QString for a key it lacks, so an unknown field (names are
    // case-sensitive) returns before any query runs.
    const QString texto = sql.value(campo);
    if (texto.isEmpty())
        return {};
    return Pares(m_con, texto);
}

// ---- Checks -----------------------------------------------------------------

void TConsultasConfigPdv::VerificaTabelaCreditos() const
{
    // Reads at most one row and discards it; only whether Open succeeds matters.
    TQueryBdeDbExpress q(m_con);
    q.SQL().SetText(QStringLiteral("Select first 1 * From Creditos"));
    q.Open();
}

// Uses the same 7-character and DC rules as the cash lookups, so a code picked from that list
// passes.
bool TConsultasConfigPdv::FContaCaixaCadastrada(const QString& conta, const QString& dc) const
{
    return Primeiro(m_con,
                    QStringLiteral("select CONTACX from PCONTAS where CONTACX = :C and DC = :DC and "
                                   "char_length(trim(CONTACX)) = 7"),
                    {conta, dc})
        .isValid();
}

bool TConsultasConfigPdv::FEcfImportaPedido(const QString& filial) const
{
    return Primeiro(m_con, QStringLiteral("select CODEMPRESA from PARAMECF where IMPORTAPEDIDO = 'S' and CODEMPRESA = :E"),
                    {filial})
        .isValid();
}

bool TConsultasConfigPdv::FContaAnaliticaCadastrada(int contaRedu) const
{
    return Primeiro(m_con, QStringLiteral("select CONTAREDU from CONTACT where CONTAREDU = :C and ANALSINT = 'A'"), {contaRedu})
        .isValid();
}

// A null ATIVO counts as active, as in the lookups.
QVariant TConsultasConfigPdv::FTipoOperacaoAtiva(const QString& codOper) const
{
    return Primeiro(m_con,
                    QStringLiteral("select TPOPERACAO from CDOPERC where CODOPER = :C and "
                                   "(ATIVO = 'S' or ATIVO is null)"),
                    {codOper});
}

QVariant TConsultasConfigPdv::FTipoOperacaoDevolucao(const QString& codOper) const
{
    return Primeiro(m_con,
                    QStringLiteral("select TPOPERACAO from CDOPERC where CODOPER = :C and "
                                   "DEVVENDA = 'S' and (ATIVO = 'S' or ATIVO is null)"),
                    {codOper});
}

QVariant TConsultasConfigPdv::FTipoOperacao(const QString& codOper) const
{
    return Primeiro(m_con, QStringLiteral("select TPOPERACAO from CDOPERC where CODOPER = :C"), {codOper});
}

// For an unknown operation the invalid QVariant converts to an empty string.
QString TConsultasConfigPdv::FIntegracaoCaixa(const QString& codOper) const
{
    return Primeiro(m_con, QStringLiteral("select INTCXA from CDOPERC where CODOPER = :C"), {codOper}).toString().trimmed();
}

QString TConsultasConfigPdv::FAtualizaEstoque(const QString& codOper) const
{
    // Not trimmed, unlike FIntegracaoCaixa.
    return Primeiro(m_con, QStringLiteral("select ATUALEST from CDOPERC where CODOPER = :C"), {codOper}).toString();
}

bool TConsultasConfigPdv::FTipoLancamentoCadastrado(const QString& codigo) const
{
    return Primeiro(m_con, QStringLiteral("select CODIGO from TIPOLAN where CODIGO = :C"), {codigo}).isValid();
}

bool TConsultasConfigPdv::FTipoDocumentoCadastrado(const QString& tipo) const
{
    return Primeiro(m_con, QStringLiteral("select TIPODOCTO from TIPODOC where TIPODOCTO = :C"), {tipo}).isValid();
}

bool TConsultasConfigPdv::FCarteiraCadastrada(const QString& carteira) const
{
    return Primeiro(m_con, QStringLiteral("select CODCART from CARTEIR where CODCART = :C"), {carteira}).isValid();
}

// ---- Save -------------------------------------------------------------------

void TConsultasConfigPdv::Grava(const TGravacaoConfigPdv& g, const std::function<void(const QString&)>& antesDaTabela) const
{
    // An empty std::function is allowed and makes this do nothing.
    auto avisa = [&](const QString& tabela) {
        if (antesDaTabela)
            antesDaTabela(tabela);
    };
    // A table with no gathered columns is skipped, callback included. Placeholders are numbered
    // from p.size(), and the key follows the values because binding is positional. For example,
    // (A,1),(B,"x") with the branch clause gives "update PARAMPDV set A = :V0, B = :V1 where
    // CODEMPRESA = :PCodEmpresa" with parameters [1, "x", filial]. Without onde, every row of the
    // table is updated.
    auto atualiza = [&](TTabelaCfg tabela, const QString& onde = QString(), const QVariantList& chave = {}) {
        const auto cols = g.Valores.value(tabela);
        if (cols.isEmpty())
            return;
        avisa(NomeTabelaCfg(tabela));
        QStringList sets;
        QVariantList p;
        for (const auto& [c, v] : cols) {
            sets << QStringLiteral("%1 = :V%2").arg(c).arg(p.size());
            p << v;
        }
        Executa(m_con, QStringLiteral("update %1 set %2%3").arg(NomeTabelaCfg(tabela), sets.join(QStringLiteral(", ")), onde),
                p + chave);
    };
    // The transaction is opened before the first write, so every statement below runs inside it.
    TTransacao t(m_con);
    atualiza(TTabelaCfg::ParaPdv);
    atualiza(TTabelaCfg::ParaFat);
    // Clears the flag on every PARACXA row, without calling the callback.
    if (g.ZeraAberturaTurno)
        Executa(m_con, QStringLiteral("UPDATE PARACXA SET ABERTCXA_TURNO = 0 "));
    // The branch's row, inserted when missing.
    if (g.TemMPdv) {
        atualiza(TTabelaCfg::ParaMPdv, QStringLiteral(" where CODEMPRESA = :PCodEmpresa"), {g.Filial});
    } else {
        // The insert always runs and always notifies, even with no gathered columns. CODEMPRESA is
        // always first as :V0, so one column X gives "insert into PARAMPDV (CODEMPRESA, X) values
        // (:V0, :V1)".
        avisa(NomeTabelaCfg(TTabelaCfg::ParaMPdv));
        QStringList cols{QStringLiteral("CODEMPRESA")}, marcas{QStringLiteral(":V0")};
        QVariantList p{g.Filial};
        for (const auto& [c, v] : g.Valores.value(TTabelaCfg::ParaMPdv)) {
            cols << c;
            marcas << QStringLiteral(":V%1").arg(p.size());
            p << v;
        }
        Executa(m_con,
                QStringLiteral("insert into PARAMPDV (%1) values (%2)")
                    .arg(cols.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
                p);
    }
    atualiza(TTabelaCfg::ParaRent);
    atualiza(TTabelaCfg::ParaTlm);
    if (g.Troca) {
        // The exchange entry moves stock as the default operation does.
        avisa(QStringLiteral("CDOPERC"));
        // The standard operation is passed first because :PPadrao comes before :PTroca in the
        // text.
        Executa(m_con,
                QStringLiteral("update CDOPERC set ATUALEST = (select ATUALEST from CDOPERC where CODOPER = :PPadrao) "
                               "where CODOPER = :PTroca"),
                {g.OperacaoPadrao, g.OperacaoTroca});
    }
    atualiza(TTabelaCfg::ParaCad);
    atualiza(TTabelaCfg::Filiais, QStringLiteral(" where CODEMPRESA = :PCodEmpresa"), {g.Filial});
    atualiza(TTabelaCfg::ParaNf);
    // Deletes all of the branch's rows and reinserts them from g.Contas[q], so an empty list
    // leaves the branch with no rows; the callback gets the name in upper case.
    for (int q = 0; q < 2; ++q) {
        const QString tabela = q == 0 ? QStringLiteral("CompCheque") : QStringLiteral("CompReceber");
        avisa(tabela.toUpper());
        Executa(m_con, QStringLiteral(" DELETE FROM %1 WHERE CodEmpresa = :PCodEmpresa ").arg(tabela), {g.Filial});
        for (const auto& [parcela, conta] : g.Contas[q])
            Executa(m_con,
                    QStringLiteral(" INSERT INTO %1 (CodEmpresa, Parcela, ContaRedu) VALUES (:PCodEmpresa, :PParcela, "
                                   ":PContaRedu) ")
                        .arg(tabela),
                    {g.Filial, parcela, conta});
    }
    // Clears the whole table with no callback. It is refilled only when ValidaEstGrupo is set, so
    // turning the check off leaves the table empty.
    Executa(m_con, QStringLiteral("DELETE FROM gruposnaovalidaest"));
    if (g.ValidaEstGrupo)
        for (const auto& [grupo, sub] : g.GruposIsentos)
            Executa(m_con,
                    QStringLiteral("INSERT INTO gruposnaovalidaest (codgrupo, codsubgrupo) VALUES (:Pcodgrupo, "
                                   ":Pcodsubgrupo)"),
                    {grupo, sub});
    // The user name is upper-cased for the match; CadUsua gets no callback.
    for (const TUsuarioSomatoriaConfigPdv& u : g.Somatoria)
        Executa(m_con, QStringLiteral(" UPDATE CadUsua SET AcessaSomatoria = :PCheck WHERE Usuario = :PUsuario "),
                {u.Acessa ? QStringLiteral("S") : QStringLiteral("N"), u.Usuario.toUpper()});
    // The last step. An exception anywhere above, including from the callback, prevents this call
    // from being reached.
    t.Confirma();
}
