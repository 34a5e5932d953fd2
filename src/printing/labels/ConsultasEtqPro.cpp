/*
 * Builds the product query behind the label dialog and reads the rest of that dialog's data
 * through one connection. FFiltroFaixaEtqPro turns typed range filters into a TFiltroEtqPro.
 * MontaSqlProdutoEtiqueta writes one WHERE line per non-empty filter, and SetParametrosEtqPro
 * binds only the parameters that text names, so the SQL text must be set before it runs. Produto,
 * Produtos, LinhasPersonalizadas, CriaProdTmp and PreencheProdTmp all reuse that statement. The
 * other methods open fixed statements for look-ups, lists, the invoices and movements products are
 * imported from, and the "P" label definitions. The only state they share is m_conexao.
 */
#include "printing/labels/ConsultasEtqPro.h"

#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/db/MemTable.h"
#include "core/db/Query.h"
#include "core/entidades/Fornecedor.h"
#include "core/entidades/GrupoProduto.h"

TFiltroEtqPro FFiltroFaixaEtqPro(bool alfabetica, const QString& inicial, const QString& ultimo, const QString& grupo,
                                 const QString& subGrupo, const QString& fabricante, const QString& fornecedor,
                                 const QString& local)
{
    // A blank code yields an empty string, so no filter line is written for it; any other code is
    // padded with zeros to the field's width, e.g. subgroup "7" with width 3 gives "007".
    const auto completa = [](const QString& codigo, int largura) {
        return codigo.trimmed().isEmpty() ? QString() : ZeroEsquerda(codigo.trimmed(), largura);
    };
    TFiltroEtqPro f;
    f.Faixa = true;
    f.Alfabetica = alfabetica;
    // The bounds and the group are only trimmed here; code bounds get their six-digit padding
    // later, in SetParametrosEtqPro.
    f.Inicial = inicial.trimmed();
    f.Final = ultimo.trimmed();
    f.Grupo = grupo.trimmed();
    f.SubGrupo = completa(subGrupo, 3);
    f.Fabricante = completa(fabricante, 5);
    f.Fornecedor = completa(fornecedor, 6);
    f.Local = completa(local, 8);
    return f;
}

QString MontaSqlProdutoEtiqueta(const TFiltroEtqPro& f, bool soGrade)
{
    // soGrade selects just the three grid columns. The full form adds PRECO15DESC (price × 0.85)
    // and the maker's name. The LEFT JOIN keeps products that have no maker.
    QString sql = soGrade ? QStringLiteral("SELECT PRODUTO.CODPROD, PRODUTO.DESCRICAO, PRODUTO.UNIDADESAIDA FROM PRODUTO")
                          : QStringLiteral("SELECT (PRODUTO.PRECO * 0.85) AS PRECO15DESC, PRODUTO.*, "
                                           "PRODUTO.PRINCIPALFORNEC AS CODFORNEC, CADFABR.DESCRICAO AS FABRICANTE "
                                           "FROM PRODUTO LEFT JOIN CADFABR ON (CADFABR.CODFABRIC = PRODUTO.CODFABRIC)");
    // One of three WHERE forms is always written (alphabetical range, code range or one product),
    // so every filter line below can start with AND.
    if (f.Faixa && f.Alfabetica) {
        // An empty bound sets no condition on its side, so that descriptions
        // beginning with a digit or an accented letter are not left out.
        sql += QStringLiteral(" WHERE (1 = 1)");
        if (!f.Inicial.isEmpty())
            sql += QStringLiteral(" AND (PRODUTO.DESCRICAO >= :PCLIENTEINI)");
        if (!f.Final.isEmpty())
            sql += QStringLiteral(" AND (PRODUTO.DESCRICAO <= :PCLIENTEFIM)");
    } else if (f.Faixa) {
        // The bounds default to 000001 and 999999 in SetParametrosEtqPro when left blank, so a
        // blank range covers every code.
        sql += QStringLiteral(" WHERE (PRODUTO.CODPROD BETWEEN :PCODINI AND :PCODFIM)");
    } else {
        // Without Faixa this is the single-product lookup by :PCODPROD. No ORDER BY is added for
        // it.
        sql += QStringLiteral(" WHERE (PRODUTO.CODPROD = :PCODPROD)");
    }
    // Each filter adds its condition and parameter only when it has a value; an absent parameter
    // is skipped by SetParametrosEtqPro's FindParam.
    if (!f.Grupo.isEmpty())
        sql += QStringLiteral(" AND (PRODUTO.CODGRUPO = :PCODGRUPO)");
    if (!f.SubGrupo.isEmpty())
        sql += QStringLiteral(" AND (PRODUTO.CODSUBGRUPO = :PCODSUBGRUPO)");
    if (!f.Fabricante.isEmpty())
        sql += QStringLiteral(" AND (PRODUTO.CODFABRIC = :PCODFABRIC)");
    if (!f.Fornecedor.isEmpty())
        sql += QStringLiteral(" AND (PRODUTO.PRINCIPALFORNEC = :PCODFORNEC)");
    if (!f.Local.isEmpty())
        sql += QStringLiteral(" AND (PRODUTO.CODLOCAL = :PCODLOCAL)");
    // Only ranges are ordered: by description when alphabetical, otherwise by code.
    if (f.Faixa)
        sql += f.Alfabetica ? QStringLiteral(" ORDER BY PRODUTO.DESCRICAO") : QStringLiteral(" ORDER BY PRODUTO.CODPROD");
    return sql;
}

void SetParametrosEtqPro(TQuery& q, const TFiltroEtqPro& f)
{
    // FindParam returns nothing for a name the statement lacks. That lets all ten names be tried
    // whatever filter lines MontaSqlProdutoEtiqueta wrote.
    auto par = [&](const char* n, const QString& v) {
        if (TParam* p = q.Params().FindParam(QString::fromLatin1(n)))
            p->SetAsString(v);
    };
    par("PCLIENTEINI", f.Inicial);
    // "ZZZ" widens the upper bound so descriptions that begin with the typed letters still pass,
    // e.g. Final "CAF" gives "CAFZZZ", and "CAFE" compares below it.
    par("PCLIENTEFIM", f.Final + QStringLiteral("ZZZ"));
    // Code bounds are padded to six digits, e.g. "15" gives "000015"; blank bounds take the full
    // range.
    par("PCODINI", f.Inicial.isEmpty() ? QStringLiteral("000001") : ZeroEsquerda(f.Inicial, 6));
    par("PCODFIM", f.Final.isEmpty() ? QStringLiteral("999999") : ZeroEsquerda(f.Final, 6));
    // The single code is bound exactly as given, with no padding.
    par("PCODPROD", f.CodProd);
    par("PCODGRUPO", f.Grupo);
    par("PCODSUBGRUPO", f.SubGrupo);
    par("PCODFABRIC", f.Fabricante);
    par("PCODFORNEC", f.Fornecedor);
    par("PCODLOCAL", f.Local);
}

// Each look-up has one parameter, :C. Descricao binds it by position, not by name.
QString TConsultasEtqPro::DescricaoGrupo() { return QStringLiteral("SELECT DESCRICAO FROM GRUPROD WHERE CODGRUPO = :C"); }

QString TConsultasEtqPro::DescricaoFabricante()
{
    return QStringLiteral("SELECT DESCRICAO FROM CADFABR WHERE CODFABRIC = :C");
}

QString TConsultasEtqPro::NomeFornecedor() { return Entidades::Fornecedor::SqlNomePorCodFornecCurto(); }

QString TConsultasEtqPro::DescricaoLocal() { return QStringLiteral("SELECT DESCRICAO FROM LOCPROD WHERE CODLOCAL = :C"); }

QString TConsultasEtqPro::DescricaoProduto() { return QStringLiteral("SELECT DESCRICAO FROM PRODUTO WHERE CODPROD = :C"); }

QString TConsultasEtqPro::ListaGrupos() { return Entidades::GrupoProduto::SqlCodGrupoDescricaoOrdemDescricao(); }

QString TConsultasEtqPro::ListaSubGrupos()
{
    return QStringLiteral("SELECT CODSUBGRUPO, DESCRICAO FROM SUBGRUP ORDER BY DESCRICAO");
}

QString TConsultasEtqPro::ListaSubGruposDoGrupo()
{
    return QStringLiteral("SELECT CODSUBGRUPO, DESCRICAO FROM SUBGRUP WHERE CODGRUPO = :GRUPO ORDER BY DESCRICAO");
}

QString TConsultasEtqPro::ListaFabricantes()
{
    return QStringLiteral("SELECT CODFABRIC, DESCRICAO FROM CADFABR ORDER BY DESCRICAO");
}

QString TConsultasEtqPro::ListaFornecedores() { return Entidades::Fornecedor::SqlCodFornecNomeOrdemNome(); }

QString TConsultasEtqPro::ListaLocais() { return QStringLiteral("SELECT CODLOCAL, DESCRICAO FROM LOCPROD ORDER BY DESCRICAO"); }

// The branch code is bound as both ends of the BETWEEN, so only that branch's invoices come back.
// The supplier condition exists only when a supplier is typed.
void TConsultasEtqPro::AbreNotas(TSQLQuery& q, const QDateTime& inicio, const QDateTime& fim, const QString& codEmpresa,
                                 const QString& codFornec) const
{
    q.SetConnection(m_conexao);
    QString sql = QStringLiteral("SELECT FORNECE.NOME, NFENTRC.* FROM NFENTRC JOIN FORNECE ON (FORNECE.CODFORNEC = "
                                 "NFENTRC.CODFORNEC) WHERE (NFENTRC.DT_ENTRADA BETWEEN :PDATAINI AND :PDATAFIM) "
                                 "AND (NFENTRC.CODEMPRESA BETWEEN :PEMPRESAINI AND :PEMPRESAFIM)");
    if (!codFornec.trimmed().isEmpty())
        sql += QStringLiteral(" And (NFENTRC.CODFORNEC =:PFORNEC)");
    q.SQL().SetText(sql + QStringLiteral(" ORDER BY FORNECE.NOME"));
    q.ParamByName(QStringLiteral("PDATAINI")).SetValue(inicio);
    q.ParamByName(QStringLiteral("PDATAFIM")).SetValue(fim);
    q.ParamByName(QStringLiteral("PEMPRESAINI")).SetAsString(codEmpresa);
    q.ParamByName(QStringLiteral("PEMPRESAFIM")).SetAsString(codEmpresa);
    // PFORNEC is present only when the supplier condition was added. Its code is padded to six
    // digits, e.g. "42" gives "000042".
    if (TParam* p = q.Params().FindParam(QStringLiteral("PFORNEC")))
        p->SetAsString(ZeroEsquerda(codFornec.trimmed(), 6));
    q.Open();
}

// The three keys are bound exactly as passed, with no trimming or padding.
void TConsultasEtqPro::AbreItensNota(TSQLQuery& q, const QString& codEmpresa, const QString& codFornec,
                                     const QString& numeroNF) const
{
    q.SetConnection(m_conexao);
    q.SQL().SetText(QStringLiteral("SELECT CODPROD, QTDUNIDSAIDA FROM NFENTRI WHERE CODEMPRESA = :E AND CODFORNEC = "
                                   ":F AND NUMERONF = :N ORDER BY CODPROD"));
    q.ParamByName(QStringLiteral("E")).SetAsString(codEmpresa);
    q.ParamByName(QStringLiteral("F")).SetAsString(codFornec);
    q.ParamByName(QStringLiteral("N")).SetAsString(numeroNF);
    q.Open();
}

// GROUP BY collapses the item rows of one document, date and type into a single line. The type is
// compared in upper case.
void TConsultasEtqPro::AbreMovimentos(TSQLQuery& q, const QDateTime& inicio, const QDateTime& fim, const QString& documento,
                                      const QString& tipoMov) const
{
    QString sql = QStringLiteral("Select Documento, Dt_Movimento, TipoMov From MVENTSAI Where (Dt_Movimento between "
                                 ":PDataIni And :PDataFim)");
    if (!documento.trimmed().isEmpty())
        sql += QStringLiteral(" And (Documento = :PDocumento)");
    if (!tipoMov.trimmed().isEmpty())
        sql += QStringLiteral(" And (TipoMov = :PTipoMov)");
    sql += QStringLiteral(" Group by Documento, Dt_Movimento, TipoMov");
    q.SetConnection(m_conexao);
    q.SQL().SetText(sql);
    q.ParamByName(QStringLiteral("PDataIni")).SetValue(inicio);
    q.ParamByName(QStringLiteral("PDataFim")).SetValue(fim);
    if (TParam* p = q.Params().FindParam(QStringLiteral("PDocumento")))
        p->SetAsString(documento.trimmed());
    if (TParam* p = q.Params().FindParam(QStringLiteral("PTipoMov")))
        p->SetAsString(tipoMov.trimmed().toUpper());
    q.Open();
}

// The date is bound as a QVariant, so the raw DT_MOVIMENTO kept in Movimentos' Data matches
// exactly. The dd/MM/yyyy text shown in the grid would not.
void TConsultasEtqPro::AbreItensMovimento(TSQLQuery& q, const QString& documento, const QVariant& data) const
{
    q.SetConnection(m_conexao);
    q.SQL().SetText(QStringLiteral("SELECT CODPROD, QUANTIDADE FROM MVENTSAI WHERE DOCUMENTO = :D AND DT_MOVIMENTO = :DT"));
    q.ParamByName(QStringLiteral("D")).SetAsString(documento);
    q.ParamByName(QStringLiteral("DT")).SetValue(data);
    q.Open();
}

// Cells in grid order: supplier name, supplier code, invoice number, branch, issue date and entry
// date. Data stays null because the invoice items are found by keys, not by date.
QList<TLinhaImportacaoEtq> TConsultasEtqPro::Notas(const QDateTime& inicio, const QDateTime& fim,
                                                   const QString& codEmpresa, const QString& codFornec) const
{
    TSQLQuery q;
    AbreNotas(q, inicio, fim, codEmpresa, codFornec);
    QList<TLinhaImportacaoEtq> linhas;
    for (q.First(); !q.Eof(); q.Next())
        linhas.append({{q.FieldByName(QStringLiteral("NOME")).AsString(),
                        q.FieldByName(QStringLiteral("CODFORNEC")).AsString().trimmed(),
                        q.FieldByName(QStringLiteral("NUMERONF")).AsString().trimmed(),
                        q.FieldByName(QStringLiteral("CODEMPRESA")).AsString().trimmed(),
                        q.FieldByName(QStringLiteral("DT_EMISSAO")).AsString(),
                        q.FieldByName(QStringLiteral("DT_ENTRADA")).AsString()},
                       QVariant()});
    return linhas;
}

// The first cell is a null string. Then come the date formatted dd/MM/yyyy, the document and the
// type. Data keeps the stored date for ItensMovimento.
QList<TLinhaImportacaoEtq> TConsultasEtqPro::Movimentos(const QDateTime& inicio, const QDateTime& fim,
                                                        const QString& documento, const QString& tipoMov) const
{
    TSQLQuery q;
    AbreMovimentos(q, inicio, fim, documento, tipoMov);
    QList<TLinhaImportacaoEtq> linhas;
    for (q.First(); !q.Eof(); q.Next())
        linhas.append({{QString(),
                        q.FieldByName(QStringLiteral("DT_MOVIMENTO")).AsDateTime().toString(QStringLiteral("dd/MM/yyyy")),
                        q.FieldByName(QStringLiteral("DOCUMENTO")).AsString().trimmed(),
                        q.FieldByName(QStringLiteral("TIPOMOV")).AsString()},
                       q.FieldByName(QStringLiteral("DT_MOVIMENTO")).Value()});
    return linhas;
}

// Codes are trimmed and quantities are read as floats; an invoice without items gives an empty
// list.
QList<TItemImportadoEtq> TConsultasEtqPro::ItensNota(const QString& codEmpresa, const QString& codFornec,
                                                     const QString& numeroNF) const
{
    TSQLQuery q;
    AbreItensNota(q, codEmpresa, codFornec, numeroNF);
    QList<TItemImportadoEtq> itens;
    for (q.First(); !q.Eof(); q.Next())
        itens.append({q.FieldByName(QStringLiteral("CODPROD")).AsString().trimmed(),
                      q.FieldByName(QStringLiteral("QTDUNIDSAIDA")).AsFloat()});
    return itens;
}

QList<TItemImportadoEtq> TConsultasEtqPro::ItensMovimento(const QString& documento, const QVariant& data) const
{
    TSQLQuery q;
    AbreItensMovimento(q, documento, data);
    QList<TItemImportadoEtq> itens;
    for (q.First(); !q.Eof(); q.Next())
        itens.append({q.FieldByName(QStringLiteral("CODPROD")).AsString().trimmed(),
                      q.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat()});
    return itens;
}

// Only the product family ('P') is listed, ordered by name.
void TConsultasEtqPro::AbreListaEtiquetas(TSQLQuery& q) const
{
    q.SetConnection(m_conexao);
    q.SQL().SetText(QStringLiteral("SELECT CODETIQ, NOME FROM CONFIGETIQUETA WHERE TABELA = 'P' ORDER BY NOME"));
    q.Open();
}

// The code is bound as given, and the family is fixed to 'P'.
void TConsultasEtqPro::AbreEtiqueta(TSQLQuery& q, const QString& codEtiq) const
{
    q.SetConnection(m_conexao);
    q.SQL().SetText(QStringLiteral(" SELECT * FROM CONFIGETIQUETA  WHERE CODETIQ = :PCODETIQ AND TABELA = 'P'"));
    q.ParamByName(QStringLiteral("PCODETIQ")).SetAsString(codEtiq);
    q.Open();
}

// Deactivation is tested first, so a product that is both deactivated and blocked reports
// "desativado".
QString FRecusaProdutoEtq(const TProdutoEtq& produto)
{
    if (!produto.Ativo)
        return QStringLiteral("Produto desativado!");
    if (produto.Bloqueado)
        return QStringLiteral("Produto bloqueado para venda!");
    return QString();
}

// Examples: "" gives an error without Repoe; "1.000" gives 1000; "2,5" fails toInt (Quantidade 0,
// error, Repoe); "0" or "-3" give an error with Repoe.
TQtdEtiquetas FQtdEtiquetas(const QString& texto)
{
    TQtdEtiquetas r;
    const QString t = texto.trimmed();
    if (t.isEmpty()) {
        r.Erro = QStringLiteral("Quantidade não pode ficar em branco!");
        return r;
    }
    bool ok = false;
    // The copy is needed because remove() edits in place and t is const. Every dot is dropped
    // before parsing.
    r.Quantidade = QString(t).remove(QLatin1Char('.')).toInt(&ok);
    if (!ok) {
        r.Erro = QStringLiteral("Quantidade deve ser um número inteiro!");
        r.Repoe = true;
    } else if (r.Quantidade <= 0) {
        r.Erro = QStringLiteral("Quantidade deve ser maior que zero!");
        r.Repoe = true;
    }
    return r;
}

// Rows come in POSICAO order within the file.
void TConsultasEtqPro::AbreLayoutTexto(TSQLQuery& q, const QString& arquivo) const
{
    q.SetConnection(m_conexao);
    q.SQL().SetText(QStringLiteral("SELECT * FROM TABETQ WHERE ARQUIVO = :ARQUIVO ORDER BY ARQUIVO, POSICAO"));
    q.ParamByName(QStringLiteral("ARQUIVO")).SetAsString(arquivo);
    q.Open();
}

// Needs a statement with at least one parameter; the first one gets the code whatever its name.
// The first column of the first row is returned, and an empty result gives nullopt.
std::optional<QString> TConsultasEtqPro::Descricao(const QString& sql, const QString& codigo) const
{
    TSQLQuery q;
    q.SetConnection(m_conexao);
    q.SQL().SetText(sql);
    q.Params().Items(0).SetAsString(codigo);
    q.Open();
    if (q.IsEmpty())
        return std::nullopt;
    return q.Fields(0).AsString();
}

// Only a null parametro (the default) leaves the parameter unbound; an empty but non-null string
// is still bound. Codes are trimmed and descriptions are not.
QList<QPair<QString, QString>> TConsultasEtqPro::Lista(const QString& sql, const QString& parametro) const
{
    TSQLQuery q;
    q.SetConnection(m_conexao);
    q.SQL().SetText(sql);
    if (!parametro.isNull())
        q.Params().Items(0).SetAsString(parametro);
    q.Open();
    QList<QPair<QString, QString>> r;
    for (q.First(); !q.Eof(); q.Next())
        r.append({q.Fields(0).AsString().trimmed(), q.Fields(1).AsString()});
    return r;
}

TCodigoFiltroEtq TConsultasEtqPro::ConfereCodigo(TFiltroCodigoEtq filtro, const QString& texto,
                                                 const QString& grupo) const
{
    // The table is indexed by the enum's value, so its rows must stay in TFiltroCodigoEtq order.
    // Subgroup has no look-up because it is matched against a list.
    struct TRegraFiltro {
        int digitos;
        QString sql;
        const char* erro;
    };
    // In the order of TFiltroCodigoEtq.
    const TRegraFiltro regras[] = {
        {3, DescricaoGrupo(), "Grupo não cadastrado!"},
        {3, QString(), "Codigo subgrupo não cadastrado!"},
        {5, DescricaoFabricante(), "Fabricante não cadastrado!"},
        {6, NomeFornecedor(), "Fornecedor não cadastrado!"},
        {8, DescricaoLocal(), "Local não cadastrado!"},
        {6, DescricaoProduto(), "Produto inválido!"},
    };
    const TRegraFiltro& regra = regras[int(filtro)];
    TCodigoFiltroEtq r;
    // The code is padded to the rule's width, e.g. maker "12" gives "00012". It is returned padded
    // even when refused.
    r.Codigo = ZeroEsquerda(texto.trimmed(), regra.digitos);
    bool achou = false;
    // Subgroups are searched in the group's list (group padded to 3) or in all subgroups when no
    // group is given. The loop does not stop early, so with duplicate codes the last description
    // wins.
    if (filtro == TFiltroCodigoEtq::SubGrupo) {
        const QList<QPair<QString, QString>> subgrupos =
            grupo.trimmed().isEmpty() ? Lista(ListaSubGrupos())
                                      : Lista(ListaSubGruposDoGrupo(), ZeroEsquerda(grupo.trimmed(), 3));
        for (const auto& [codigo, descricao] : subgrupos)
            if (codigo == r.Codigo) {
                achou = true;
                r.Descricao = descricao;
            }
    } else if (const std::optional<QString> d = Descricao(regra.sql, r.Codigo)) {
        achou = true;
        r.Descricao = *d;
    }
    // An unregistered code gets the rule's message; an empty Erro means accepted.
    if (!achou)
        r.Erro = QString::fromUtf8(regra.erro);
    return r;
}

// Uses the full statement, not soGrade, because ATIVO and PRODBLOQUEADO come from PRODUTO.*.
// CodProd is copied from the argument rather than read back.
std::optional<TProdutoEtq> TConsultasEtqPro::Produto(const QString& codProd) const
{
    TFiltroEtqPro f;
    f.CodProd = codProd;
    TSQLQuery q;
    q.SetConnection(m_conexao);
    q.SQL().SetText(MontaSqlProdutoEtiqueta(f));
    SetParametrosEtqPro(q, f);
    q.Open();
    if (q.IsEmpty())
        return std::nullopt;
    TProdutoEtq p;
    p.CodProd = codProd;
    p.Descricao = q.FieldByName(QStringLiteral("DESCRICAO")).AsString();
    p.Unidade = q.FieldByName(QStringLiteral("UNIDADESAIDA")).AsString();
    // A product counts as active unless the field holds "N", and as blocked only when it holds
    // "S"; blank counts as active and not blocked.
    p.Ativo = q.FieldByName(QStringLiteral("ATIVO")).AsString().trimmed() != QLatin1String("N");
    p.Bloqueado = q.FieldByName(QStringLiteral("PRODBLOQUEADO")).AsString().trimmed() == QLatin1String("S");
    return p;
}

// The grid-only statement lacks ATIVO and PRODBLOQUEADO, so those flags keep their defaults
// (active, not blocked).
QList<TProdutoEtq> TConsultasEtqPro::Produtos(const TFiltroEtqPro& filtro) const
{
    TSQLQuery q;
    q.SetConnection(m_conexao);
    q.Unidirecional = true;
    q.SQL().SetText(MontaSqlProdutoEtiqueta(filtro, true));
    SetParametrosEtqPro(q, filtro);
    q.Open();
    QList<TProdutoEtq> r;
    for (q.First(); !q.Eof(); q.Next()) {
        TProdutoEtq p;
        p.CodProd = q.FieldByName(QStringLiteral("CODPROD")).AsString().trimmed();
        p.Descricao = q.FieldByName(QStringLiteral("DESCRICAO")).AsString();
        p.Unidade = q.FieldByName(QStringLiteral("UNIDADESAIDA")).AsString();
        r << p;
    }
    return r;
}

// Cuts the product statement from " WHERE " to its end, ORDER BY included, and appends it to
// comando. So comando must read PRODUTO and stop before any WHERE. Every branch of
// MontaSqlProdutoEtiqueta writes " WHERE ", so the cut always finds it.
QList<QStringList> TConsultasEtqPro::LinhasPersonalizadas(const QString& comando, const QString& mascara,
                                                          const TFiltroEtqPro& filtro, const QString& codEmpresa) const
{
    QString condicao = MontaSqlProdutoEtiqueta(filtro);
    condicao = condicao.mid(condicao.indexOf(QLatin1String(" WHERE ")));
    TSQLQuery q;
    q.SetConnection(m_conexao);
    q.SQL().SetText(comando + condicao);
    SetParametrosEtqPro(q, filtro);
    // PCodEmpresa is bound only when comando names it.
    if (TParam* p = q.Params().FindParam(QStringLiteral("PCodEmpresa")))
        p->SetAsString(codEmpresa);
    q.Open();
    QList<QStringList> r;
    for (q.First(); !q.Eof(); q.Next()) {
        QStringList valores;
        for (int c = 0; c < q.FieldCount(); ++c) {
            TField& campo = q.Fields(c);
            // Float columns go through the label's mask, with null read as 0.0. Every other column
            // becomes trimmed text.
            if (campo.DataType() == TFieldType::Float)
                valores << FFormataValorMascara(mascara.trimmed().isEmpty() ? QStringLiteral("###,##0.00") : mascara,
                                                campo.IsNull() ? 0.0 : campo.AsFloat())
                               .trimmed();
            else
                valores << campo.AsString().trimmed();
        }
        r << valores;
    }
    return r;
}

// The product query is opened only for its column definitions; its rows are never read.
void TConsultasEtqPro::CriaProdTmp(TMemTable& tmp) const
{
    // The fields copy the product query's columns.
    TFiltroEtqPro f;
    f.CodProd = QStringLiteral("ZZZZZZ");
    TSQLQuery q;
    q.SetConnection(m_conexao);
    q.SQL().SetText(MontaSqlProdutoEtiqueta(f));
    SetParametrosEtqPro(q, f);
    q.Open();
    // Clearing the fields first lets the table be rebuilt on each call without duplicate columns.
    tmp.Close();
    tmp.ClearFields();
    for (int i = 0; i < q.FieldCount(); ++i)
        tmp.AddField(q.Fields(i).FieldName(), q.Fields(i).DataType(), q.Fields(i).Size());
    tmp.Open();
}

// The saltar blank records come first and fill the sheet positions to skip. Then each line's
// product is appended once per label, e.g. Quantidade "3" gives three identical records.
QString TConsultasEtqPro::PreencheProdTmp(TMemTable& tmp, int saltar, const QList<TLinhaEtq>& linhas) const
{
    CriaProdTmp(tmp);
    for (int i = 0; i < saltar; ++i) {
        tmp.Append();
        tmp.Post();
    }
    TSQLQuery q;
    q.SetConnection(m_conexao);
    TFiltroEtqPro f;
    // Empty filter: the text is the single-product form, so only PCODPROD changes per line.
    q.SQL().SetText(MontaSqlProdutoEtiqueta(f));
    for (const TLinhaEtq& l : linhas) {
        bool ok = false;
        // Unlike FQtdEtiquetas, dots are not stripped, so "1.000" is refused here. On refusal the
        // records already appended stay in tmp. A zero or negative count appends nothing.
        const int n = l.Quantidade.trimmed().toInt(&ok);
        if (!ok)
            return QStringLiteral("'%1' não é um valor inteiro válido.").arg(l.Quantidade);
        // The query is closed before PCODPROD is rebound and reopened.
        q.Close();
        q.ParamByName(QStringLiteral("PCODPROD")).SetAsString(l.CodProd);
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            for (int k = 0; k < n; ++k) {
                tmp.Append();
                // Values are copied by position. This works because CriaProdTmp built tmp's fields
                // from this same statement; the bound on both counts stops overrun.
                for (int c = 0; c < q.FieldCount() && c < tmp.FieldCount(); ++c)
                    tmp.Fields(c).SetValue(q.Fields(c).Value());
                tmp.Post();
            }
    }
    return QString();
}
