/*
 * Reads and writes the e-commerce characteristics of product groups and each product's values for
 * them. It works on ECom_CaractGrupo, ECom_DadosCaractGrupo and ECom_ValCarctGrupo through the
 * connection in m_conexao. Both listings go through Lista, which turns each joined row into a
 * TEComDadoCaracteGrupo holding the characteristic and the product's value, and fills the caller's
 * list. GravaDados takes such a list back and updates, inserts or deletes one row per item,
 * generating missing codes with GeraCodigoDado. It then deletes the product's rows the list no
 * longer names. ValidaValor normalises a typed value and checks it against the allowed values
 * before it is saved.
 */
#include "registers/products/ecommerce/CaracteGrupo.h"

#include "core/Excecoes.h"
#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/db/Conexao.h"
#include "core/db/QueryBdeDbExpress.h"

// Items are heap-allocated and owned by the list, so the returned reference stays valid as more
// items are added, until Limpa runs or the list is destroyed.
TEComDadoCaracteGrupo& TListaEComDadoCaracteGrupo::Adiciona()
{
    m_itens.push_back(std::make_unique<TEComDadoCaracteGrupo>());
    return *m_itens.back();
}

namespace {
// Joins a fixed message and the caught exception's text. The callers end their prefixes with \r or
// a space so the two parts stay apart.
QString Prefixo(const QString& prefixo, const std::exception& e)
{
    return prefixo + QString::fromUtf8(e.what());
}
} // namespace

// Fills c from the one characteristic whose code is codigo; a code that matches nothing throws
// instead of leaving c untouched. The flags are true only for the exact text "S", so "N", blank or
// any other value reads as false.
void TDmEComCaracteGrupo::CarregaCaracteristica(const QString& codigo, TEComCaracteGrupo& c)
{
    try {
        TQueryBdeDbExpress q(m_conexao);
        q.SQL().SetText(QStringLiteral("select * from ECom_CaractGrupo where CodCaracteGrupo = :PCodCaracteGrupo"));
        q.ParamByName(QStringLiteral("PCodCaracteGrupo")).SetAsString(codigo);
        q.Open();
        if (q.IsEmpty())
            throw Exception(QStringLiteral("A característica com o código \"%1\" não foi encontrada.").arg(codigo));
        c.CodGrupo = q.FieldByName(QStringLiteral("CODGRUPO")).AsString();
        c.CodCaracteGrupo = q.FieldByName(QStringLiteral("CODCARACTEGRUPO")).AsString();
        c.NomeCaracte = q.FieldByName(QStringLiteral("NOMECARACTE")).AsString();
        c.DescCaracte = q.FieldByName(QStringLiteral("DESCCARACTE")).AsString();
        c.Obrigatorio = q.FieldByName(QStringLiteral("OBRIGATORIO")).AsString() == QLatin1String("S");
        c.Ativo = q.FieldByName(QStringLiteral("ATIVO")).AsString() == QLatin1String("S");
    } catch (const std::exception& e) {
        // Any std::exception raised while reading is rethrown with this prefix, so callers see a
        // single Exception type.
        throw Exception(Prefixo(QStringLiteral("Erro ao realizar o carregamento da característica de grupo:\r"), e));
    }
}

// Shared by both listings. PCodProd is always bound, while PCodGrupo is bound only when parametro
// is not null. So sql must use PCodProd, and may use PCodGrupo only when a non-null parametro
// comes with it.
void TDmEComCaracteGrupo::Lista(const QString& sql, const QString& parametro, const QString& codProd, bool todos,
                                TListaEComDadoCaracteGrupo& lista)
{
    // The list is emptied first, and rows are added only after the whole result has been read, so
    // a failure while reading leaves the list empty.
    lista.Limpa();
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(sql);
    q.ParamByName(QStringLiteral("PCodProd")).SetAsString(codProd);
    if (!parametro.isNull())
        q.ParamByName(QStringLiteral("PCodGrupo")).SetAsString(parametro);
    q.Open();
    std::vector<TEComDadoCaracteGrupo> lidos;
    for (; !q.Eof(); q.Next()) {
        auto t = [&](const char* c) { return q.FieldByName(QString::fromLatin1(c)).AsString(); };
        TEComDadoCaracteGrupo d;
        d.Caracteristica.CodGrupo = t("CODGRUPO");
        d.Caracteristica.CodCaracteGrupo = t("CODCARACTEGRUPO");
        d.Caracteristica.NomeCaracte = t("NOMECARACTE");
        d.Caracteristica.DescCaracte = t("DESCCARACTE");
        d.Caracteristica.Obrigatorio = t("OBRIGATORIO") == QLatin1String("S");
        d.Caracteristica.Ativo = t("ATIVO") == QLatin1String("S");
        d.CodCaracteGrupo = t("CODCARACTEGRUPO");
        d.CodDadoCaracteGrupo = t("CODDADOCARACTEGRUPO");
        d.CodProd = codProd;
        d.Descricao = t("DESCRICAO");
        d.TemDados = t("TEMDADOS") == QLatin1String("S");
        // Without a stored value, a characteristic counts as active exactly when it is mandatory;
        // with a stored value, the row's own DADOATIVO decides. For example, an optional
        // characteristic without data gets Ativo false.
        d.Ativo = d.TemDados ? t("DADOATIVO") == QLatin1String("S") : d.Caracteristica.Obrigatorio;
        if (d.TemDados || d.Caracteristica.Obrigatorio || todos)
            lidos.push_back(d);
    }
    for (const auto& d : lidos)
        lista.Adiciona() = d;
}

// The group comes from the product's own CodGrupo through the join, so parametro is null and
// PCodGrupo stays unbound. Only active characteristics are listed. Mandatory ones come first,
// because 'S' sorts after 'N' and the order is descending, then the rest by name and code.
void TDmEComCaracteGrupo::ListaPorProduto(const QString& codProd, TListaEComDadoCaracteGrupo& lista, bool todos)
{
    try {
        Lista(QStringLiteral(
                  "select C.CodCaracteGrupo, C.CodGrupo, C.NomeCaracte, C.DescCaracte, C.Obrigatorio, C.Ativo, "
                  "P.CodProd, D.CodDadoCaracteGrupo, D.Descricao, D.Ativo as DadoAtivo, "
                  "case when D.CodProd is null then 'N' else 'S' end as TemDados "
                  "from Produto P join ECom_CaractGrupo C on C.CodGrupo = P.CodGrupo "
                  "left join ECom_DadosCaractGrupo D on D.CodCaracteGrupo = C.CodCaracteGrupo and D.CodProd = P.CodProd "
                  "where P.CodProd = :PCodProd and C.Ativo = 'S' "
                  "order by C.Obrigatorio desc, C.NomeCaracte, C.CodCaracteGrupo"),
              QString(), codProd, todos, lista);
    } catch (const std::exception& e) {
        throw Exception(
            Prefixo(QStringLiteral("Erro ao realizar a listagem de dados de características filtrada por produto:\r"), e));
    }
}

// Unlike ListaPorProduto, the group is passed in rather than read from the product. Inactive
// characteristics are included too, and no order is requested. Each characteristic comes with the
// value stored for codProd, if there is one.
void TDmEComCaracteGrupo::ListaPorGrupoProduto(const QString& codGrupo, const QString& codProd, bool todos,
                                               TListaEComDadoCaracteGrupo& lista)
{
    try {
        Lista(QStringLiteral(
                  "select C.CodCaracteGrupo, C.CodGrupo, C.NomeCaracte, C.DescCaracte, C.Obrigatorio, C.Ativo, "
                  "D.CodDadoCaracteGrupo, D.Descricao, D.Ativo as DadoAtivo, "
                  "case when D.CodProd is null then 'N' else 'S' end as TemDados "
                  "from ECom_CaractGrupo C left join ECom_DadosCaractGrupo D on "
                  "D.CodCaracteGrupo = C.CodCaracteGrupo and D.CodProd = :PCodProd where C.CodGrupo = :PCodGrupo"),
              codGrupo, codProd, todos, lista);
    } catch (const std::exception& e) {
        throw Exception(Prefixo(
            QStringLiteral("Erro ao realizar a listagem de dados de características filtrada por grupo e produto:\r"), e));
    }
}

// Returns the allowed values of a characteristic in the order the database sorts them; an unknown
// code gives an empty list.
QStringList TDmEComCaracteGrupo::ListaValores(const QString& codCaracte)
{
    QStringList r;
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("select Descricao from ECom_ValCarctGrupo where CodCaracteGrupo = :PCodCaracteGrupo "
                                   "order by Descricao"));
    q.ParamByName(QStringLiteral("PCodCaracteGrupo")).SetAsString(codCaracte);
    q.Open();
    for (; !q.Eof(); q.Next())
        r << q.FieldByName(QStringLiteral("DESCRICAO")).AsString();
    return r;
}

// True when valor equals one allowed value of the characteristic exactly; first 1 stops at the
// first match. No case folding happens here, so the upper-cased text from ValidaValor is what gets
// compared.
bool TDmEComCaracteGrupo::ValorValido(const QString& codCaracte, const QString& valor)
{
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("select first 1 1 from ECom_ValCarctGrupo where CodCaracteGrupo = :PCodCaracteGrupo "
                                   "and Descricao = :PDescricao"));
    q.ParamByName(QStringLiteral("PCodCaracteGrupo")).SetAsString(codCaracte);
    q.ParamByName(QStringLiteral("PDescricao")).SetAsString(valor);
    q.Open();
    return !q.IsEmpty();
}

// True when the product already has a row for this characteristic with exactly this description.
bool TDmEComCaracteGrupo::ExisteDado(const QString& codCaracte, const QString& codProd, const QString& valor)
{
    try {
        TQueryBdeDbExpress q(m_conexao);
        q.SQL().SetText(QStringLiteral("select first 1 1 from ECom_DadosCaractGrupo where CodCaracteGrupo = "
                                       ":PCodCaracteGrupo and CodProd = :PCodProd and Descricao = :PDescricao"));
        q.ParamByName(QStringLiteral("PCodCaracteGrupo")).SetAsString(codCaracte);
        q.ParamByName(QStringLiteral("PCodProd")).SetAsString(codProd);
        q.ParamByName(QStringLiteral("PDescricao")).SetAsString(valor);
        q.Open();
        return !q.IsEmpty();
    } catch (const std::exception& e) {
        throw Exception(Prefixo(
            QStringLiteral("Erro ao realizar a verificação de existência do dado da característica de grupo:\r"), e));
    }
}

// Leaves item unchanged when no row matches. Otherwise it copies the row's code and Ativo into
// item and sets TemDados, which makes GravaDados update that row instead of inserting a new one.
void TDmEComCaracteGrupo::CarregaDado(const QString& codCaracte, const QString& codProd, TEComDadoCaracteGrupo& item,
                                      const QString& valor)
{
    try {
        TQueryBdeDbExpress q(m_conexao);
        q.SQL().SetText(QStringLiteral("select * from ECom_DadosCaractGrupo where CodCaracteGrupo = :PCodCaracteGrupo "
                                       "and CodProd = :PCodProd and Descricao = :PDescricao"));
        q.ParamByName(QStringLiteral("PCodCaracteGrupo")).SetAsString(codCaracte);
        q.ParamByName(QStringLiteral("PCodProd")).SetAsString(codProd);
        q.ParamByName(QStringLiteral("PDescricao")).SetAsString(valor);
        q.Open();
        if (q.IsEmpty())
            return;
        item.CodDadoCaracteGrupo = q.FieldByName(QStringLiteral("CODDADOCARACTEGRUPO")).AsString();
        item.Ativo = q.FieldByName(QStringLiteral("ATIVO")).AsString() == QLatin1String("S");
        item.TemDados = true;
    } catch (const std::exception& e) {
        throw Exception(Prefixo(QStringLiteral("Erro ao realizar a consulta do dado da característica de grupo:\r"), e));
    }
}

// Asks FProximoCodigo for a new CODDADOCARACTEGRUPO in ECOM_DADOSCARACTGRUPO. It passes the width
// 8 and the characteristic and product as column-value pairs.
QString TDmEComCaracteGrupo::GeraCodigoDado(const QString& codCaracte, const QString& codProd)
{
    try {
        return FProximoCodigo(m_conexao, QStringLiteral("ECOM_DADOSCARACTGRUPO"), QStringLiteral("CODDADOCARACTEGRUPO"), 8,
                              {{QStringLiteral("CODCARACTEGRUPO"), codCaracte}, {QStringLiteral("CODPROD"), codProd}});
    } catch (const std::exception& e) {
        throw Exception(Prefixo(QStringLiteral("Erro ao gerar o código: "), e));
    }
}

// Saves the list as the product's whole set of values. Each item is updated, inserted or deleted,
// and afterwards any row of the product whose characteristic and value code pair is not in the
// list is deleted too. An empty list therefore deletes every row of codProd.
void TDmEComCaracteGrupo::GravaDados(const QString& codProd, TListaEComDadoCaracteGrupo& lista)
{
    QStringList manter;
    QString produto = codProd;
    for (int i = 0; i < lista.Count(); ++i) {
        TEComDadoCaracteGrupo& d = lista.Items(i);
        // The clean-up below uses the last item's CodProd; codProd only matters when the list is
        // empty.
        produto = d.CodProd;
        const QString descricao = d.Descricao.trimmed();
        // A stored row with the same trimmed description is adopted: its code, its stored Ativo
        // and TemDados replace the item's. Saving then updates that row instead of inserting a
        // second row with the same value.
        if (ExisteDado(d.CodCaracteGrupo, d.CodProd, descricao))
            CarregaDado(d.CodCaracteGrupo, d.CodProd, d, descricao);
        const bool obrigatorio = d.Caracteristica.Obrigatorio;
        // An item with no stored row that is blank, inactive and optional is skipped entirely: no
        // row exists for it and none is created.
        if (d.TemDados || !descricao.isEmpty() || d.Ativo || obrigatorio) {
            // A description, an active flag or a mandatory characteristic keeps the row. Otherwise
            // the stored row, now blank, inactive and optional, is deleted in the else branch.
            if (!descricao.isEmpty() || d.Ativo || obrigatorio) {
                // A blank value code is replaced with a generated one before it is bound below.
                if (d.CodDadoCaracteGrupo.trimmed().isEmpty())
                    d.CodDadoCaracteGrupo = GeraCodigoDado(d.CodCaracteGrupo, d.CodProd);
                TQueryBdeDbExpress q(m_conexao);
                // TemDados selects update for a stored row and insert for a new one. Both
                // statements take the same five parameters, so one set of bindings serves either.
                q.SQL().SetText(d.TemDados
                                    ? QStringLiteral("update ECom_DadosCaractGrupo set Descricao = :PDescricao, Ativo = "
                                                     ":PAtivo where CodCaracteGrupo = :PCodCaracteGrupo and CodProd = "
                                                     ":PCodProd and CodDadoCaracteGrupo = :PCodDadoCaracteGrupo")
                                    : QStringLiteral("insert into ECom_DadosCaractGrupo (CodCaracteGrupo, CodProd, "
                                                     "CodDadoCaracteGrupo, Descricao, Ativo) values (:PCodCaracteGrupo, "
                                                     ":PCodProd, :PCodDadoCaracteGrupo, :PDescricao, :PAtivo)"));
                q.ParamByName(QStringLiteral("PDescricao")).SetAsString(descricao);
                q.ParamByName(QStringLiteral("PAtivo")).SetAsString(d.Ativo ? QStringLiteral("S") : QStringLiteral("N"));
                q.ParamByName(QStringLiteral("PCodCaracteGrupo")).SetAsString(d.CodCaracteGrupo);
                q.ParamByName(QStringLiteral("PCodProd")).SetAsString(d.CodProd);
                q.ParamByName(QStringLiteral("PCodDadoCaracteGrupo")).SetAsString(d.CodDadoCaracteGrupo);
                q.ExecSQL();
                // From here on the item counts as stored, so saving the same list again updates
                // the row.
                d.TemDados = true;
            } else {
                TQueryBdeDbExpress q(m_conexao);
                q.SQL().SetText(QStringLiteral("delete from ECom_DadosCaractGrupo where CodCaracteGrupo = "
                                               ":PCodCaracteGrupo and CodProd = :PCodProd and CodDadoCaracteGrupo = "
                                               ":PCodDadoCaracteGrupo"));
                q.ParamByName(QStringLiteral("PCodCaracteGrupo")).SetAsString(d.CodCaracteGrupo);
                q.ParamByName(QStringLiteral("PCodProd")).SetAsString(d.CodProd);
                q.ParamByName(QStringLiteral("PCodDadoCaracteGrupo")).SetAsString(d.CodDadoCaracteGrupo);
                q.ExecSQL();
                d.TemDados = false;
            }
        }
        // Each item's characteristic code is joined directly to its value code; for example "001"
        // and "00000003" give "00100000003". Stored rows whose pair forms no such key are deleted
        // below.
        manter << d.CodCaracteGrupo + d.CodDadoCaracteGrupo;
    }
    // Every other row of the product goes; the keep list is compared here,
    // row by row, so no value is ever written into the statement.
    QList<QPair<QString, QString>> excluir;
    {
        TQueryBdeDbExpress q(m_conexao);
        q.SQL().SetText(QStringLiteral("select CodCaracteGrupo, CodDadoCaracteGrupo from ECom_DadosCaractGrupo "
                                       "where CodProd = :PCodProd"));
        q.ParamByName(QStringLiteral("PCodProd")).SetAsString(produto);
        q.Open();
        for (; !q.Eof(); q.Next()) {
            const QString c = q.FieldByName(QStringLiteral("CODCARACTEGRUPO")).AsString();
            const QString d = q.FieldByName(QStringLiteral("CODDADOCARACTEGRUPO")).AsString();
            if (!manter.contains(c + d))
                excluir << qMakePair(c, d);
        }
    }
    // The deletions run only after the reading query's block has closed. Each runs as its own
    // statement with product, characteristic and value code bound.
    for (const auto& [c, d] : excluir) {
        TQueryBdeDbExpress q(m_conexao);
        q.SQL().SetText(QStringLiteral("delete from ECom_DadosCaractGrupo where CodProd = :PCodProd and "
                                       "CodCaracteGrupo = :PCodCaracteGrupo and CodDadoCaracteGrupo = :PCodDado"));
        q.ParamByName(QStringLiteral("PCodProd")).SetAsString(produto);
        q.ParamByName(QStringLiteral("PCodCaracteGrupo")).SetAsString(c);
        q.ParamByName(QStringLiteral("PCodDado")).SetAsString(d);
        q.ExecSQL();
    }
}

// Deletes every stored characteristic value of the product; the product code appears in the error
// message.
void TDmEComCaracteGrupo::ExcluiDadosProduto(const QString& codProd)
{
    try {
        TQueryBdeDbExpress q(m_conexao);
        q.SQL().SetText(QStringLiteral("delete from ECom_DadosCaractGrupo where CodProd = :PCodProd"));
        q.ParamByName(QStringLiteral("PCodProd")).SetAsString(codProd);
        q.ExecSQL();
    } catch (const std::exception& e) {
        throw Exception(QStringLiteral("Erro ao excluir os Dados de Características do Produto %1:\r%2")
                            .arg(codProd, QString::fromUtf8(e.what())));
    }
}

QString TDmEComCaracteGrupo::SqlCaracteristicasGrupo()
{
    return QStringLiteral("select ECom_CaractGrupo.CodCaracteGrupo, ECom_CaractGrupo.NomeCaracte, "
                          "ECom_CaractGrupo.Obrigatorio from ECom_CaractGrupo where ECom_CaractGrupo.CodGrupo = "
                          ":PCodComp and ECom_CaractGrupo.Ativo = 'S'");
}

// valor is trimmed and upper-cased in place before any check, so the caller keeps the normalised
// text even when an error comes back. For example, "  azul " becomes "AZUL", passes the length
// check and is looked up with ValorValido. A blank value never reaches the database.
QString TDmEComCaracteGrupo::ValidaValor(const QString& codCaracte, QString& valor, bool obrigatorioOuAtivo)
{
    valor = valor.trimmed().toUpper();
    if (valor.isEmpty())
        return obrigatorioOuAtivo ? QStringLiteral("Valor não pode ficar em branco.") : QString();
    // Length is measured after trimming, so 128 characters surrounded by spaces still pass.
    if (valor.size() > 128)
        return QStringLiteral("Valor não pode ter mais de 128 caracteres.");
    if (!ValorValido(codCaracte, valor))
        return QStringLiteral("Valor inválido para esta característica.");
    return QString();
}
