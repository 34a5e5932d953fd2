/*
 * Builds the text lines of printed invoices (NFs) from the TABULANF layout. Linhas reads the run's
 * options and instalments, then ImprimeNotaDaLista loads each NF header, splits its items into
 * pages and hands each page to TPaginaTabulacao, whose callbacks ask ValorCampo for every field.
 * Computed fields (Tipo "M") are worked out in ValorCampo; table fields (Tipo "A") go through
 * CampoTabela, which checks the catalogue through TemTabela and TemColuna (cached in m_catalogo)
 * and reads the value with ValorLinha. A "Serviços" field is filled by BlocoServicos from the
 * TABULASERVICO layout. All reads go through Consulta, and TExecucao carries settings and state
 * from one NF to the next.
 */
#include "invoicing/orders/ImprimeNota.h"

#include "core/Excecoes.h"
#include "core/FuncoesNumero.h"
#include "core/LoginContext.h"
#include "core/ValorExtenso.h"
#include "core/db/Conexao.h"
#include "core/db/DataSet.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/entidades/Parametros.h"
#include "invoicing/cancellation/CancelaFatur.h"
#include "invoicing/layouts/Tabulacao.h"
#include "invoicing/orders/TextosItemNota.h"

#include <cmath>

#include <QDateTime>
#include <QRegularExpression>

namespace {

// Upper-cases the key because Consulta stores column names upper-cased, so "cidade" and "CIDADE"
// find the same value; a missing key gives an empty string.
QString SImprimeNota(const QVariantMap& m, const QString& c) { return m.value(c.toUpper()).toString().trimmed(); }
// Looks the key up as given, so callers pass upper-case literals; a missing key gives 0.
double DImprimeNota(const QVariantMap& m, const char* c) { return m.value(QString::fromLatin1(c)).toDouble(); }
// Renders a column the way a printed field takes it: doubles with four decimals (2.5 gives
// "2.5000"), date-times as their date only, anything else trimmed.
QString Bruto(const QVariant& v)
{
    if (v.metaType().id() == QMetaType::Double)
        return QString::number(v.toDouble(), 'f', 4);
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
    return v.toString().trimmed();
}
// Accepts a letter followed by at most 30 letters, digits, '_' or '$', so 1 to 31 characters;
// names are only sent to the catalogue queries when they pass, and a name that fails counts as
// absent.
bool IdentificadorImprimeNota(const QString& nome)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]{0,30}$"));
    return re.match(nome).hasMatch();
}

// The named fields the asterisk rule covers on the pages before an NF's
// last: free texts, table fields, the amount in words, the instalments (but
// the second and third due dates), the products' value, the order totals
// but the goods' discount, and the additional-data lines. Item columns keep
// their mark.
bool AsteriscosNaPagina(const TCampoTabulacao& c)
{
    // Table fields and item fields always keep the rule, before any name is looked at.
    if (c.Tipo == QLatin1String("A") || c.DadoProduto)
        return true;
    const QString n = c.Nome;
    // Upper-cases and turns 'Ç' into 'C' so "Total Vlr Serviço" compares equal to "TOTAL VLR
    // SERVICO".
    const QString alto = n.toUpper().replace(QStringLiteral("Ç"), QStringLiteral("C"));
    // Checked before the regex because the regex's "Vencimento ([1-9]|10)" would otherwise match
    // these two.
    if (n == QLatin1String("Vencimento 2") || n == QLatin1String("Vencimento 3"))
        return false;
    static const QRegularExpression nomes(QStringLiteral(
        "^(Extenso [1-3]|Numero Duplicata ([1-9]|10)|Vencimento ([1-9]|10)|Valor ([1-9]|10)|Valor dos Produtos|"
        "Valor Produtos\\+Desc|Linha Adicional [1-8])$"));
    return alto.startsWith(QLatin1String("CAMPOLIVRE")) || nomes.match(n).hasMatch() ||
           alto == QLatin1String("TOTAL DESC SERVICO") || alto == QLatin1String("TOTAL VLR SERVICO") ||
           alto == QLatin1String("TOTAL VLR VENDA");
}

} // namespace

// The column name goes into the SQL text, so callers pass one of CLIENTE's city-code columns; the
// client's code is bound as a parameter.
QString TImprimeNotaVarios::Cidade(const char* coluna, const QString& cliente)
{
    const QList<QVariantMap> r = Consulta(QStringLiteral("SELECT CI.CIDADE FROM CLIENTE CL JOIN CIDADES CI ON CI.CODCIDADE = "
                                                         "CL.%1 WHERE CL.CODCLIENTE = ?")
                                              .arg(QString::fromLatin1(coluna)),
                                          {cliente});
    // A client with no row, or a code with no city, prints as question marks instead of an empty
    // field.
    return r.isEmpty() ? QStringLiteral("???????") : SImprimeNota(r.first(), QStringLiteral("CIDADE"));
}

// Sums QUANTIDADE times DESCONTOVLR (desconto) or PRECOUNIT over the order's items, keeping only
// service products (TIPOPROD 'S') when servicos is set and only the others otherwise. Items whose
// product has no PRODUTO row drop out of the inner join.
double TImprimeNotaVarios::TotalPedido(const QString& CodEmpresa, const QString& tipoPedido, const QString& codPedido,
                                       bool desconto, bool servicos)
{
    if (codPedido.isEmpty())
        return 0;
    // With no matching items SUM returns a NULL row, which DImprimeNota reads as 0.
    const QList<QVariantMap> r = Consulta(
        QStringLiteral("SELECT SUM(PI.QUANTIDADE * %1) AS TOTAL FROM PEDIDOI PI JOIN PRODUTO PR ON PR.CODPROD = "
                       "PI.CODPROD WHERE PI.CODEMPRESA = ? AND PI.TIPOPEDIDO = ? AND PI.CODPEDIDO = ? AND PR.TIPOPROD %2 'S'")
            .arg(desconto ? QStringLiteral("PI.DESCONTOVLR") : QStringLiteral("PI.PRECOUNIT"),
                 servicos ? QStringLiteral("=") : QStringLiteral("<>")),
        {CodEmpresa, tipoPedido, codPedido});
    return r.isEmpty() ? 0 : DImprimeNota(r.first(), "TOTAL");
}

// Runs one query on m_conexao and returns each row as a map from upper-case column name to value.
// Parameters are bound by position, so p must list values in the order of the '?' marks.
QList<QVariantMap> TImprimeNotaVarios::Consulta(const QString& sql, const QVariantList& p)
{
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(FNomeiaParametros(sql));
    for (int i = 0; i < p.size(); ++i)
        q.Params().Items(i).SetValue(p[i]);
    q.Open();
    QList<QVariantMap> r;
    TQuery* d = q.DataSet();
    for (q.First(); !q.Eof(); q.Next()) {
        QVariantMap m;
        for (int i = 0; i < d->FieldCount(); ++i)
            m.insert(d->Fields(i).FieldName().toUpper(), d->Fields(i).Value());
        r << m;
    }
    return r;
}

bool TImprimeNotaVarios::TemTabela(const QString& tabela)
{
    // Looked up once per print run: every item line asks again.
    const auto achado = m_catalogo.constFind(tabela);
    if (achado != m_catalogo.constEnd())
        return *achado;
    // A name that is not an identifier is cached as false without querying, so the same bad name
    // costs nothing on the next item line.
    const bool tem = IdentificadorImprimeNota(tabela) &&
                     !Consulta(QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = ?"), {tabela}).isEmpty();
    m_catalogo.insert(tabela, tem);
    return tem;
}

bool TImprimeNotaVarios::TemColuna(const QString& tabela, const QString& coluna)
{
    // Shares m_catalogo with TemTabela; the '.' cannot occur in a name that passes
    // IdentificadorImprimeNota, so a table key and a column key never collide.
    const QString chave = tabela + QLatin1Char('.') + coluna;
    const auto achado = m_catalogo.constFind(chave);
    if (achado != m_catalogo.constEnd())
        return *achado;
    const bool tem =
        IdentificadorImprimeNota(tabela) && IdentificadorImprimeNota(coluna) &&
        !Consulta(QStringLiteral("SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = ? AND RDB$FIELD_NAME = ?"),
                  {tabela, coluna})
             .isEmpty();
    m_catalogo.insert(chave, tem);
    return tem;
}

// NFSAIDC and NFSAIDI are read from the rows already loaded; any other table is queried by the
// code the NF or item carries for it. Column and table names are quoted, so they must arrive
// upper-cased, as CampoTabela passes them.
QString TImprimeNotaVarios::ValorLinha(const QString& t, const QString& c, const QVariantMap& nf, const QVariantMap& item)
{
    if (t == QLatin1String("NFSAIDC"))
        return Bruto(nf.value(c));
    if (t == QLatin1String("NFSAIDI"))
        return Bruto(item.value(c));
    // Any other table: its row for the NF or the item, by its own key.
    const QString coluna = QLatin1Char('"') + c + QLatin1Char('"');
    const QString de = QStringLiteral(" FROM \"") + t + QStringLiteral("\"");
    QList<QVariantMap> r;
    if (t == QLatin1String("CLIENTE"))
        r = Consulta(QStringLiteral("SELECT ") + coluna + de + QStringLiteral(" WHERE CODCLIENTE = ?"), {SImprimeNota(nf, QStringLiteral("CODCLIENTE"))});
    else if (t == QLatin1String("PRODUTO"))
        r = Consulta(QStringLiteral("SELECT ") + coluna + de + QStringLiteral(" WHERE CODPROD = ?"), {SImprimeNota(item, QStringLiteral("CODPROD"))});
    else if (t == QLatin1String("CDOPERC"))
        r = Consulta(QStringLiteral("SELECT ") + coluna + de + QStringLiteral(" WHERE CODOPER = ?"), {SImprimeNota(nf, QStringLiteral("CODOPER"))});
    else if (t == QLatin1String("CONDPAG"))
        r = Consulta(QStringLiteral("SELECT ") + coluna + de + QStringLiteral(" WHERE CODPRAZO = ?"), {SImprimeNota(nf, QStringLiteral("CODPRAZO"))});
    else if (t == QLatin1String("TRANSPT"))
        r = Consulta(QStringLiteral("SELECT ") + coluna + de + QStringLiteral(" WHERE CODTRANSPT = ?"), {SImprimeNota(nf, QStringLiteral("CODTRANSPT"))});
    else if (t == QLatin1String("FILIAIS"))
        r = Consulta(QStringLiteral("SELECT ") + coluna + de + QStringLiteral(" WHERE CODEMPRESA = ?"), {SImprimeNota(nf, QStringLiteral("CODEMPRESA"))});
    else
        r = Consulta(QStringLiteral("SELECT FIRST 1 ") + coluna + de);
    // No row gives an empty string; c is the upper-cased name, matching the key Consulta stored.
    return r.isEmpty() ? QString() : Bruto(r.first().value(c));
}

// Checks the layout's names against the catalogue before reading: without a key table the value
// comes straight from ValorLinha; with one, the key value is read from TabelaChave.CampoChave and
// selects the row of Tabela whose column of the same name equals it. Failures throw: servicos
// gives a detailed message ending in the services-layout hint, otherwise the NF message names only
// the table.
QString TImprimeNotaVarios::CampoTabela(const TCampoTabulacao& campo, const QVariantMap& nf, const QVariantMap& item,
                                        bool servicos)
{
    const QString t = campo.Tabela.trimmed().toUpper(), c = campo.Campo.trimmed().toUpper();
    const QString tk = campo.TabelaChave.trimmed().toUpper(), ck = campo.CampoChave.trimmed().toUpper();
    const QString verifique = QStringLiteral("\nVerifique a tabulação de serviços.");
    // Builds the NF layout's message; thrown for a missing column too, naming the table the column
    // was looked for in.
    const auto tabelaNaoEncontrada = [&](const QString& tabela) {
        return Exception(QStringLiteral("Erro na tabulação de ") + campo.Nome + QStringLiteral(": A tabela \"") + tabela +
                         QStringLiteral("\" não foi encontrada!"));
    };
    if (!TemTabela(t))
        throw servicos ? Exception(QStringLiteral("Não foi possível localizar a tabela \"%1\".").arg(campo.Tabela.trimmed()) +
                                   verifique)
                       : tabelaNaoEncontrada(campo.Tabela.trimmed());
    // No key table: the field reads directly from its own table's row for this NF or item.
    if (tk.isEmpty()) {
        if (!TemColuna(t, c))
            throw servicos ? Exception(QStringLiteral("Não foi possível localizar o campo \"%1\" da tabela \"%2\".")
                                           .arg(campo.Campo.trimmed(), campo.Tabela.trimmed()) +
                                       verifique)
                           : tabelaNaoEncontrada(campo.Tabela.trimmed());
        return ValorLinha(t, c, nf, item);
    }
    // Positioned through the key table.
    if (!TemTabela(tk))
        throw servicos ? Exception(QStringLiteral("Não foi possível localizar a tabela-chave \"%1\".")
                                       .arg(campo.TabelaChave.trimmed()) +
                                   verifique)
                       : tabelaNaoEncontrada(campo.TabelaChave.trimmed());
    if (!TemColuna(tk, ck))
        throw servicos ? Exception(QStringLiteral("Não foi possível localizar o campo \"%1\" da tabela-chave \"%2\".")
                                       .arg(campo.CampoChave.trimmed(), campo.TabelaChave.trimmed()) +
                                   verifique)
                       : tabelaNaoEncontrada(campo.TabelaChave.trimmed());
    // The key column name is used in both tables, so Tabela must have a column called CampoChave
    // too.
    if (!TemColuna(t, ck))
        throw servicos ? Exception(QStringLiteral("Não foi possível localizar o registro da tabela \"%1\" correspondente ao "
                                                  "campo \"%2\" da tabela-chave \"%3\".")
                                       .arg(campo.Tabela.trimmed(), campo.CampoChave.trimmed(), campo.TabelaChave.trimmed()) +
                                   verifique)
                       : tabelaNaoEncontrada(campo.Tabela.trimmed());
    if (!TemColuna(t, c))
        throw servicos ? Exception(QStringLiteral("Não foi possível localizar o campo \"%1\" da tabela \"%2\".")
                                       .arg(campo.Campo.trimmed(), campo.Tabela.trimmed()) +
                                   verifique)
                       : tabelaNaoEncontrada(campo.Tabela.trimmed());
    // Example: TabelaChave NFSAIDC, CampoChave K and Tabela T take the NF's K value, then the
    // first row of T whose K equals it.
    const QString chave = ValorLinha(tk, ck, nf, item);
    const QList<QVariantMap> r = Consulta(QStringLiteral("SELECT FIRST 1 \"%1\" FROM \"%2\" WHERE \"%3\" = ?").arg(c, t, ck),
                                          {chave});
    // A key with no row leaves the field out.
    return r.isEmpty() ? QString() : Bruto(r.first().value(c));
}

// CODPRODCADASTRO is PRODUTO's code from the item query's left join, so it is empty only for
// products without a PRODUTO row.
QString TImprimeNotaVarios::Descricao(const QVariantMap& nf, const QVariantMap& item, bool completa)
{
    // A registered product prints its PRODUTO description.
    if (!SImprimeNota(item, QStringLiteral("CODPRODCADASTRO")).isEmpty())
        return item.value(QStringLiteral("DESCRICAO")).toString().trimmed();
    // An unregistered product: its free description in the NF's orders.
    const QList<QVariantMap> r = Consulta(
        QStringLiteral("SELECT FIRST 1 P.LINHA1, P.LINHA2, P.LINHA3, P.DESCLIVRE FROM PRDNCAD P WHERE P.CODEMPRESA = ? AND "
                       "P.CODPROD = ? AND EXISTS (SELECT 1 FROM NFEPEDI L WHERE L.CODEMPRESA = ? AND L.NUMNF = ? AND "
                       "L.SERIE = ? AND L.TIPOPEDIDO = P.TIPOPEDIDO AND L.CODPEDIDO = P.CODPEDIDO)"),
        {SImprimeNota(nf, QStringLiteral("CODEMPRESA")), SImprimeNota(item, QStringLiteral("CODPROD")), SImprimeNota(nf, QStringLiteral("CODEMPRESA")),
         SImprimeNota(nf, QStringLiteral("NUMNF")), SImprimeNota(nf, QStringLiteral("SERIE"))});
    if (r.isEmpty())
        return QString();
    const QVariantMap& p = r.first();
    // The short form is the first free line alone.
    if (!completa)
        return SImprimeNota(p, QStringLiteral("LINHA1"));
    // A free description replaces the three lines; otherwise the non-empty lines are joined by
    // spaces, so "A", "", "B" prints "A B".
    if (!SImprimeNota(p, QStringLiteral("DESCLIVRE")).isEmpty())
        return SImprimeNota(p, QStringLiteral("DESCLIVRE"));
    QStringList linhas;
    for (const char* c : {"LINHA1", "LINHA2", "LINHA3"})
        if (!SImprimeNota(p, QString::fromLatin1(c)).isEmpty())
            linhas << SImprimeNota(p, QString::fromLatin1(c));
    return linhas.join(QLatin1Char(' '));
}

// Collects serial numbers (permutas false) or exchanged goods (permutas true) for the item's
// product from each order linked to the NF, in order-code order.
QString TImprimeNotaVarios::TextoDoItem(const QVariantMap& nf, const QVariantMap& item, bool permutas)
{
    // Over the orders the NF was made from.
    const QList<QVariantMap> pedidos = Consulta(
        QStringLiteral("SELECT TIPOPEDIDO, CODPEDIDO FROM NFEPEDI WHERE CODEMPRESA = ? AND NUMNF = ? AND SERIE = ? ORDER BY "
                       "CODPEDIDO"),
        {SImprimeNota(nf, QStringLiteral("CODEMPRESA")), SImprimeNota(nf, QStringLiteral("NUMNF")), SImprimeNota(nf, QStringLiteral("SERIE"))});
    QStringList textos;
    for (const QVariantMap& p : pedidos) {
        const QString t =
            permutas ? FPermutasDoProduto(m_conexao, SImprimeNota(nf, QStringLiteral("CODEMPRESA")), SImprimeNota(p, QStringLiteral("TIPOPEDIDO")),
                                          SImprimeNota(p, QStringLiteral("CODPEDIDO")), SImprimeNota(item, QStringLiteral("CODPROD")))
                     : FSeriesDoProduto(m_conexao, SImprimeNota(nf, QStringLiteral("CODEMPRESA")), SImprimeNota(p, QStringLiteral("TIPOPEDIDO")),
                                        SImprimeNota(p, QStringLiteral("CODPEDIDO")), SImprimeNota(item, QStringLiteral("CODPROD")));
        if (!t.isEmpty())
            textos << t;
    }
    // Orders with no text are skipped, so texts "S1", "" and "S2" give "S1 / S2".
    return textos.join(QStringLiteral(" / "));
}

// Renders the services block of one NF from TABULASERVICO into altura lines; pagina 0 takes the
// services of every page, any other value only that page's.
QStringList TImprimeNotaVarios::BlocoServicos(const QVariantMap& nf, const QString& ordemSql, int altura, int pagina)
{
    TTabulacao tab(m_conexao, QStringLiteral("TABULASERVICO"));
    // Item rows are placed relative to this row, so the block cannot be built without it.
    if (!tab.TemFixo(QStringLiteral("LinhaInicialItens")))
        throw Exception(QStringLiteral("Não localizou o campo \"LinhaInicialItens\" do tabulador de Serviços de NF.\n"
                                       "Não será possível gerar esta Nota Fiscal."));
    const int inicial = tab.TamanhoFixo(QStringLiteral("LinhaInicialItens"), 0);
    // The WHERE on PR.TIPOPROD keeps only items whose product is a service; pagina is bound twice,
    // once for the "0 means all" test and once for the page filter. ordemSql uses the NI and PR
    // aliases of this query.
    const QList<QVariantMap> servicos = Consulta(
        QStringLiteral("SELECT NI.*, PR.DESCRICAO FROM NFSAIDI NI LEFT JOIN PRODUTO PR ON PR.CODPROD = NI.CODPROD "
                       "WHERE NI.CODEMPRESA = ? AND NI.NUMNF = ? AND NI.SERIE = ? AND PR.TIPOPROD = 'S' AND (CAST(? AS INTEGER) = 0 OR "
                       "NI.PAGINA = ?)") +
            ordemSql,
        {SImprimeNota(nf, QStringLiteral("CODEMPRESA")), SImprimeNota(nf, QStringLiteral("NUMNF")), SImprimeNota(nf, QStringLiteral("SERIE")), pagina, pagina});
    // The running totals are updated per item before its fields are placed, so an item row's
    // "Total Servicos" shows the sum so far.
    TBlocoServicos bloco(altura);
    double total = 0, totalIss = 0, valorItem = 0;
    // Computes or reads one field's text, checks it and writes it into the block at its row and
    // column.
    const auto coloca = [&](const TCampoTabulacao& c, int linha, const QVariantMap& item) {
        QString valor;
        const QString alto = c.Nome.toUpper();
        // Computed fields other than free texts and the three totals stay empty.
        if (c.Tipo == QLatin1String("M")) {
            if (alto.startsWith(QLatin1String("CAMPOLIVRE")))
                valor = c.Rotulo.trimmed();
            else if (alto == QLatin1String("TOTAL ISS"))
                valor = QString::number(totalIss, 'f', 4);
            else if (alto == QLatin1String("TOTAL ITEM"))
                valor = QString::number(valorItem, 'f', 4);
            else if (alto == QLatin1String("TOTAL SERVICOS"))
                valor = QString::number(total, 'f', 4);
        } else {
            valor = CampoTabela(c, nf, item, true);
        }
        // A field with decimals must hold a number, or Ajusta could not format it; an empty value
        // is let through.
        if (c.Decimais > 0 && !valor.isEmpty()) {
            bool ok = false;
            valor.toDouble(&ok);
            if (!ok)
                throw Exception(QStringLiteral("\"%1\" não é um valor numérico válido.\nSe o campo não for numérico, o "
                                               "número de decimais na tabulação deverá ser zero.")
                                    .arg(valor));
        }
        // Escreve reports false when the row falls outside the altura lines reserved for the
        // block.
        if (!bloco.Escreve(linha, c.Coluna, TBlocoServicos::Ajusta(valor, c.Tamanho, c.Decimais)))
            throw Exception(QStringLiteral("Foi ultrapassado o número de linhas reservadas ao serviço.\nVerifique a sua "
                                           "tabulação!"));
    };
    for (int i = 0; i < servicos.size(); ++i) {
        const QVariantMap& item = servicos[i];
        // The unit prices already carry the invoice's discount.
        valorItem = DImprimeNota(item, "QUANTIDADE") * DImprimeNota(item, "PRECOUNIT") * (1 + DImprimeNota(item, "ALIQIPI") / 100) -
                    DImprimeNota(item, "QUANTIDADE") * DImprimeNota(item, "DESCONTOVLR");
        // Example: quantity 2, price 50, IPI 10% and discount 5 give 2 × 50 × 1.1 − 2 × 5 = 100,
        // and 5% ISS adds 5 to totalIss.
        total += valorItem;
        totalIss += DImprimeNota(item, "ALIQISS") * valorItem / 100;
        // Item fields go on row Linha + LinhaInicialItens + i, one row further down for each
        // service.
        for (const TCampoTabulacao& c : tab.Campos())
            if (c.DadoProduto)
                coloca(c, c.Linha + inicial + i, item);
    }
    // The other fields are placed after all items, so the totals are final and "Total Item" holds
    // the last service's value.
    for (const TCampoTabulacao& c : tab.Campos())
        if (!c.DadoProduto)
            coloca(c, c.Linha, {});
    return bloco.Linhas();
}

namespace {

// One instalment as it prints: the document code, its due date or "A VISTA", and the masked value.
struct TParcelaNotaVarios {
    QString Documento, Vencimento, Valor;
};

} // namespace

// The run's settings (TABULANF's fixed rows and the parameters) and what
// passes from one NF to the next.
struct TImprimeNotaVarios::TExecucao {
    QString CodEmpresa, Serie;
    // One NF printed over several pages, one for each NFSAIDI.PAGINA value.
    bool NotaUnica = false;
    // EntreNotas blank lines follow every page; ItensPagina is LinhasItens less the observation
    // lines, at least 1; ColunaDesconto 0 means no discount line; LargExtenso is the width of each
    // amount-in-words line.
    int EntreNotas = 0, LinhasItens = 0, ColunaDesconto = 0, ColunaObs = 10, ItensPagina = 1, LargExtenso = 40;
    // Set when the layout has a computed "Serviços" field: services then leave the item rows and
    // print in that block.
    bool ServicosAparte = false;
    QString OrdemSql;
    // The additional-data lines: MaxAdic slots of LargAdic characters.
    int MaxAdic = 8, LargAdic = 60;
    // The observation already cut to width; printed once per run.
    QStringList LinhasObs;
    // The instalments of the run's first NF (document, due date, value).
    QList<TParcelaNotaVarios> Parcelas;
    // The payment term's text that replaces the first due date.
    QString DescPriVenc;
    // TruncaValores cuts item totals to the cent; SubstTribSaida takes the ST ICMS out of the
    // products' value.
    bool TruncaValores = false, SubstTribSaida = false;
    // ObsImpressa and PrimeiraNota start the run unset and set, and are changed as pages and NFs
    // are printed.
    bool ObsImpressa = false, PrimeiraNota = true;
};

// One page of one NF, as its fields read it.
struct TImprimeNotaVarios::TPaginaNota {
    // The NFSAIDC header row, which NF fields and ValorLinha read.
    QVariantMap Nf;
    // The items of the page being printed, replaced for each page.
    QList<QVariantMap> Itens;
    QString Numero, TpOperacao;
    // Extenso has up to three lines; Adicionais holds the additional-data slots.
    QStringList Extenso, Adicionais;
    int Pagina = 1, Paginas = 1;
};

// True when TABULANF has at least one field.
bool TImprimeNotaVarios::TabulacaoConfigurada()
{
    return !TTabulacao(m_conexao, QStringLiteral("TABULANF")).Campos().isEmpty();
}

QString TImprimeNotaVarios::MsgTabulacaoNaoConfigurada()
{
    return QStringLiteral("A tabulação da nota fiscal não está configurada: nenhum campo está marcado para impressão.\r"
                          "Para configurá-la, use a tela \"Tabulação de Nf\" (menu Utilitários, Tabulação).");
}

// Reads the options and the first NF's instalments before any NF prints, because ValorCampo reads
// them from x on every page.
QStringList TImprimeNotaVarios::Linhas(const QString& CodEmpresa, const QStringList& numeros, const QString& serie,
                                       const QString& observacao, bool pedidosNaObservacao)
{
    TTabulacao tab(m_conexao, QStringLiteral("TABULANF"));
    TExecucao x;
    x.CodEmpresa = CodEmpresa;
    x.Serie = serie;
    LeOpcoes(tab, x, observacao, pedidosNaObservacao);
    LeParcelas(x, numeros);
    // With no row, value(0) gives an empty map, so the type reads 0 and nothing is truncated; the
    // same holds for the ST setting.
    x.TruncaValores =
        Consulta(Entidades::ParaPosto::SqlPrimeiroTipoArredondamento()).value(0).value(QStringLiteral("TIPOARREDONDAMENTO"))
            .toInt() == 2;
    x.SubstTribSaida =
        Consulta(QStringLiteral("SELECT FIRST 1 SUBSTRIBSAIDA FROM PARACAD")).value(0).value(QStringLiteral("SUBSTRIBSAIDA"))
            .toString()
            .trimmed() == QLatin1String("S");
    QStringList saida;
    // Numbers print in the order given; a number with no header is skipped and leaves PrimeiraNota
    // set, so the instalments go on the next NF found.
    for (const QString& numero : numeros)
        ImprimeNotaDaLista(tab, x, numero, saida);
    return saida;
}

void TImprimeNotaVarios::LeOpcoes(const TTabulacao& tab, TExecucao& x, const QString& observacao, bool pedidosNaObservacao)
{
    x.NotaUnica = tab.MarcadoFixo(QStringLiteral("Gera Nota Unica"));
    x.EntreNotas = tab.TamanhoFixo(QStringLiteral("Linhas Entre NF"), 0);
    x.LinhasItens = tab.TamanhoFixo(QStringLiteral("Qtd. De Itens"), 0);
    // 1 orders items by product code, 2 by description, anything else by item number.
    const int ordem = tab.TamanhoFixo(QStringLiteral("Ordem de Impressão"), 0);
    x.ColunaDesconto = tab.ColunaFixo(QStringLiteral("Desconto % Total"), 0);
    // Width and column come from the same fixed row; a width of 0 or less falls back to 60 and a
    // column below 1 to 10.
    int larguraObs = tab.TamanhoFixo(QStringLiteral("Tamanho Obs"), 60);
    if (larguraObs <= 0)
        larguraObs = 60;
    x.ColunaObs = tab.ColunaFixo(QStringLiteral("Tamanho Obs"), 10);
    if (x.ColunaObs < 1)
        x.ColunaObs = 10;
    // The observation as the form holds it.
    QStringList obs = observacao.split(QLatin1Char('\n'));
    while (!obs.isEmpty() && obs.first().trimmed().isEmpty())
        obs.removeFirst();
    while (!obs.isEmpty() && obs.last().trimmed().isEmpty())
        obs.removeLast();
    // Blank lines at both ends were dropped; inside, an empty line stays one empty line and, with
    // pedidosNaObservacao, other lines stay whole.
    for (const QString& l : obs) {
        if (pedidosNaObservacao || l.isEmpty()) {
            x.LinhasObs << l;
            continue;
        }
        // Example: a 130-character line at width 60 gives pieces of 60, 60 and 10.
        for (int i = 0; i < l.size(); i += larguraObs)
            x.LinhasObs << l.mid(i, larguraObs);
    }
    // Example: 20 item lines and 3 observation lines leave 17; 2 item lines and 5 observation
    // lines leave 1.
    x.ItensPagina = qMax(1, x.LinhasItens - int(x.LinhasObs.size()));
    // Only "Extenso 1" sets the amount-in-words width; a Tamanho of 0 keeps 40.
    for (const TCampoTabulacao& c : tab.Campos()) {
        if (c.Nome == QLatin1String("Extenso 1") && c.Tamanho > 0)
            x.LargExtenso = c.Tamanho;
        x.ServicosAparte = x.ServicosAparte || (c.Tipo == QLatin1String("M") && c.Nome == QStringLiteral("Serviços"));
    }
    x.OrdemSql = ordem == 1   ? QStringLiteral(" ORDER BY NI.CODPROD")
                 : ordem == 2 ? QStringLiteral(" ORDER BY PR.DESCRICAO")
                              : QStringLiteral(" ORDER BY NI.ITEM");
    // The additional-data lines: "Qtd. Linhas Adic." slots of "Qtd. Colunas
    // Adic." characters, filled from the first eight lines of the text.
    x.MaxAdic = qBound(0, tab.TemFixo(QStringLiteral("Qtd. Linhas Adic."))
                              ? tab.TamanhoFixo(QStringLiteral("Qtd. Linhas Adic."), 8)
                              : 8,
                       8);
    // A missing row or a width of 0 or less gives 60.
    x.LargAdic = tab.TemFixo(QStringLiteral("Qtd. Colunas Adic."))
                     ? tab.TamanhoFixo(QStringLiteral("Qtd. Colunas Adic."), 60)
                     : 60;
    if (x.LargAdic <= 0)
        x.LargAdic = 60;
}

// Cuts the NF's additional data into at most MaxAdic slots of LargAdic characters each.
QStringList TImprimeNotaVarios::LinhasAdicionais(const TExecucao& x, const QString& texto)
{
    // Only leading blank lines are dropped; blank lines after the text still take slots.
    QStringList memo = texto.split(QLatin1Char('\n'));
    while (!memo.isEmpty() && memo.first().trimmed().isEmpty())
        memo.removeFirst();
    QStringList vagas;
    // At most the first eight remaining lines are read, whatever MaxAdic is.
    for (int i = 0; i < memo.size() && i < 8 && vagas.size() < x.MaxAdic; ++i) {
        const QString l = memo[i];
        // An empty line keeps its slot, so "Linha Adicional n" stays on the nth line of the text.
        if (l.isEmpty()) {
            vagas << QString();
            continue;
        }
        // Example: MaxAdic 8, LargAdic 60 and lines of 130, 0 and 50 characters fill five slots:
        // 60, 60, 10, empty and 50.
        for (int j = 0; j < l.size() && vagas.size() < x.MaxAdic; j += x.LargAdic)
            vagas << l.mid(j, x.LargAdic);
    }
    return vagas;
}

// The instalments of the run's first NF (document, due date, value).
void TImprimeNotaVarios::LeParcelas(TExecucao& x, const QStringList& numeros)
{
    if (numeros.isEmpty())
        return;
    // The documents are found by "VP" followed by the first NF's number; at most ten, by due date
    // and then code, matching the ten instalment fields.
    const QList<QVariantMap> docs =
        Consulta(QStringLiteral("SELECT FIRST 10 CODDOCTO, DT_VENCIMENTO, VALORDOCTO, VALORDESC FROM DOCUREC WHERE "
                                "CODEMPRESA = ? AND NUMDOCORIG = ? ORDER BY DT_VENCIMENTO, CODDOCTO"),
                 {x.CodEmpresa, QStringLiteral("VP") + numeros.first()});
    for (const QVariantMap& d : docs) {
        TParcelaNotaVarios p;
        p.Documento = SImprimeNota(d, QStringLiteral("CODDOCTO"));
        const QDate venc = d.value(QStringLiteral("DT_VENCIMENTO")).toDate();
        // A due date equal to the movement date prints as "A VISTA"; a null date prints empty.
        p.Vencimento = venc.isValid() && venc == LoginContext().DataMovimentoData()
                           ? QStringLiteral("A VISTA")
                           : venc.toString(QStringLiteral("dd/MM/yyyy"));
        // The printed value is net of the document's discount: 100 with 5 off prints 95.
        p.Valor = FFormataValorMascara(QStringLiteral("###,###,##0.00"), DImprimeNota(d, "VALORDOCTO") - DImprimeNota(d, "VALORDESC"))
                      .trimmed();
        x.Parcelas << p;
    }
}

// The pages of one NF of the run.
void TImprimeNotaVarios::ImprimeNotaDaLista(const TTabulacao& tab, TExecucao& x, const QString& numero, QStringList& saida)
{
    const QString& CodEmpresa = x.CodEmpresa;
    const QString& serie = x.Serie;
    // An NF with no header row prints nothing and does not clear PrimeiraNota.
    const QList<QVariantMap> cab = Consulta(
        QStringLiteral("SELECT * FROM NFSAIDC WHERE CODEMPRESA = ? AND NUMNF = ? AND SERIE = ?"), {CodEmpresa, numero, serie});
    if (cab.isEmpty())
        return;
    TPaginaNota pg;
    pg.Nf = cab.first();
    pg.Numero = numero;
    const QVariantMap& nf = pg.Nf;
    pg.Adicionais = LinhasAdicionais(x, nf.value(QStringLiteral("DADOSADIC")).toString());
    // Read only for the first NF with instalments, since instalments print on that NF only.
    if (x.PrimeiraNota && !x.Parcelas.isEmpty())
        x.DescPriVenc = Consulta(QStringLiteral("SELECT DESCPRIVENC FROM CONDPAG WHERE CODPRAZO = ?"),
                                 {SImprimeNota(nf, QStringLiteral("CODPRAZO"))})
                            .value(0)
                            .value(QStringLiteral("DESCPRIVENC"))
                            .toString()
                            .trimmed();
    // Without NotaUnica all items print as one page; with it, MAX(PAGINA) gives the page count,
    // and an NF with no items still prints one page.
    pg.Paginas = x.NotaUnica ? qMax(1, Consulta(QStringLiteral("SELECT MAX(PAGINA) AS QTE FROM NFSAIDI WHERE "
                                                               "CODEMPRESA = ? AND NUMNF = ? AND SERIE = ?"),
                                                {CodEmpresa, numero, serie})
                                           .value(0)
                                           .value(QStringLiteral("QTE"))
                                           .toInt())
                             : 1;
    // The operation type decides the entry and exit marks in ValorCampo.
    pg.TpOperacao =
        Consulta(QStringLiteral("SELECT TPOPERACAO FROM CDOPERC WHERE CODOPER = ?"), {SImprimeNota(nf, QStringLiteral("CODOPER"))})
            .value(0)
            .value(QStringLiteral("TPOPERACAO"))
            .toString()
            .trimmed();
    // The amount in words is split into at most three lines of LargExtenso characters.
    pg.Extenso = FQuebraExtenso(FValorExtenso(DImprimeNota(nf, "TOTALNF")), x.LargExtenso, 3);
    const double descontoTotal = DImprimeNota(nf, "DESCONTOVLR");
    for (int pagina = 1; pagina <= pg.Paginas; ++pagina) {
        // The left join keeps unregistered products, whose CODPRODCADASTRO is then null and sends
        // Descricao to PRDNCAD.
        QString sql = QStringLiteral("SELECT NI.*, PR.DESCRICAO, PR.CODPROD AS CODPRODCADASTRO FROM NFSAIDI NI LEFT JOIN "
                                     "PRODUTO PR ON PR.CODPROD = NI.CODPROD WHERE NI.CODEMPRESA = ? AND NI.NUMNF = ? AND "
                                     "NI.SERIE = ?");
        QVariantList p = {CodEmpresa, numero, serie};
        // COALESCE keeps items without a product row, which would otherwise fail the "<> 'S'"
        // test.
        if (x.ServicosAparte)
            sql += QStringLiteral(" AND COALESCE(PR.TIPOPROD, '') <> 'S'");
        if (x.NotaUnica) {
            sql += QStringLiteral(" AND NI.PAGINA = ?");
            p << pagina;
        }
        sql += x.OrdemSql;
        pg.Itens = Consulta(sql, p);
        pg.Pagina = pagina;
        // The total discount line prints on the last page only.
        const bool ultima = pagina == pg.Paginas;
        // The callback reads pg by reference, so Itens and Pagina must be set before Imprime runs,
        // as they are above.
        TPaginaTabulacao pag(tab, [&](const TCampoTabulacao& c, int i) -> QString { return ValorCampo(x, pg, c, i); });
        pag.Asteriscos = AsteriscosNaPagina;
        // Serial numbers and exchanged goods end their line when there
        // are any; the second free description always does.
        pag.TerminaLinhaItem = [](const TCampoTabulacao& c, const QString& texto) {
            if (c.Tipo == QLatin1String("A"))
                return false;
            if (c.Nome == QStringLiteral("Descrição Avulsa 2"))
                return true;
            return (c.Nome == QStringLiteral("Número de Séries") || c.Nome.toUpper() == QLatin1String("PERMUTA")) &&
                   !texto.isEmpty();
        };
        // The full free description may spread over several lines of the item.
        pag.QuebraItem = [](const TCampoTabulacao& c) {
            return c.Tipo != QLatin1String("A") && c.Nome.toUpper() == QLatin1String("DESCRICAO AVULSA");
        };
        // The eighth additional line ends its printed line.
        pag.TerminaLinha = [](const TCampoTabulacao& c) {
            return c.Tipo != QLatin1String("A") && c.Nome == QLatin1String("Linha Adicional 8");
        };
        // Only a computed "Serviços" field gets a block; without NotaUnica page 0 takes all the
        // NF's services.
        pag.Bloco = [&](const TCampoTabulacao& c) -> QStringList {
            if (c.Tipo != QLatin1String("M") || c.Nome != QStringLiteral("Serviços"))
                return {};
            // One NF of several pages: each page holds its own services.
            return BlocoServicos(nf, x.OrdemSql, c.Tamanho, x.NotaUnica ? pagina : 0);
        };
        // After the items: the discount line on the NF's last page, and
        // the observation once per run.
        if (ultima && descontoTotal > 0 && x.ColunaDesconto > 0)
            pag.LinhasAposItens << qMakePair(x.ColunaDesconto,
                                             QStringLiteral("TOTAL DESCONTO: ") +
                                                 FFormataValorMascara(QStringLiteral("###,###,##0.00"), descontoTotal).trimmed());
        // The observation goes after the items of the run's first printed page and is then marked
        // done.
        if (!x.ObsImpressa)
            for (const QString& l : x.LinhasObs)
                pag.LinhasAposItens << qMakePair(x.ColunaObs, l);
        x.ObsImpressa = true;
        // The row count is LinhasItens, or 1 when LinhasItens is 0 or less, since ItensPagina is
        // at least 1.
        saida += pag.Imprime(int(pg.Itens.size()), qMax(x.LinhasItens, x.ItensPagina), ultima);
        for (int i = 0; i < x.EntreNotas; ++i)
            saida << QString();
    }
    // Later NFs print no instalments and leave the first due date's replacement unused.
    x.PrimeiraNota = false;
}

// A computed field (Tipo "M") or a table field (Tipo "A") of item i of the page.
QString TImprimeNotaVarios::ValorCampo(const TExecucao& x, const TPaginaNota& pg, const TCampoTabulacao& c, int i)
{
    // Fields outside the item rows come with an index out of range and read an empty item, so
    // their item values are empty or 0.
    const QVariantMap item = i >= 0 && i < pg.Itens.size() ? pg.Itens[i] : QVariantMap();
    if (c.Tipo == QLatin1String("A"))
        return CampoTabela(c, pg.Nf, item, false);
    const QString nome = c.Nome;
    // Accents 'Í' and 'Ç' are replaced so names typed with or without them compare equal.
    const QString alto = nome.toUpper().replace(QStringLiteral("Í"), QStringLiteral("I")).replace(
        QStringLiteral("Ç"), QStringLiteral("C"));
    if (nome == QLatin1String("Valor Total")) {
        // Example: 0.29 stored as 0.28999… becomes 28.9999… cents; the 1e-7 nudge makes it 29
        // before trunc, so 0.29 prints rather than 0.28, while 12.345 truncates to 12.34.
        double v = DImprimeNota(item, "QUANTIDADE") * (DImprimeNota(item, "PRECOUNIT") - DImprimeNota(item, "DESCONTOVLR"));
        // Truncated to the cent when the station rounds so.
        if (x.TruncaValores)
            v = std::trunc(v * 100 + (v < 0 ? -1e-7 : 1e-7)) / 100;
        return QString::number(v, 'f', 4);
    }
    if (nome == QLatin1String("Valor Unitario"))
        return QString::number(DImprimeNota(item, "PRECOUNIT"), 'f', 4);
    if (nome == QStringLiteral("Descrição Avulsa 1"))
        return Descricao(pg.Nf, item, false);
    // Empty: its only job is to end the item's line (see TerminaLinhaItem).
    if (nome == QStringLiteral("Descrição Avulsa 2"))
        return QString();
    if (alto == QLatin1String("DESCRICAO AVULSA"))
        return Descricao(pg.Nf, item, true);
    // FCabeSeries lays the serial text out in lines; no serials leaves the field empty, without
    // the label.
    if (nome == QStringLiteral("Número de Séries")) {
        const QStringList linhas = FCabeSeries(TextoDoItem(pg.Nf, item, false));
        return linhas.isEmpty() ? QString() : QStringLiteral("No.Serie(s): ") + linhas.join(QLatin1Char('\n'));
    }
    if (alto == QLatin1String("PERMUTA"))
        return FCabePermutas(TextoDoItem(pg.Nf, item, true)).join(QLatin1Char('\n'));
    // Example: page 2 of 3 prints "2/3".
    if (alto == QLatin1String("SEQUENCIA DA NOTA"))
        return QStringLiteral("%1/%2").arg(pg.Pagina).arg(pg.Paginas);
    if (nome.startsWith(QLatin1String("Numero Nota Fiscal")))
        return pg.Numero;
    // Marks exit or service when the operation type is non-empty and appears in "1234BC"; the
    // empty check is needed because every string contains the empty one.
    if (alto == QLatin1String("X DA SAIDA") || alto == QLatin1String("X DE SERVICO"))
        return QStringLiteral("1234BC").contains(pg.TpOperacao) && !pg.TpOperacao.isEmpty() ? QStringLiteral("X")
                                                                                       : QStringLiteral(" ");
    if (alto == QLatin1String("X DA ENTRADA"))
        return pg.TpOperacao == QLatin1String("A") ? QStringLiteral("X") : QStringLiteral(" ");
    // Both dates print the login's movement date, not a date from the NF.
    if (nome == QLatin1String("Data do Movimento") || nome == QLatin1String("Data Emissao"))
        return LoginContext().DataMovimento;
    if (nome.startsWith(QLatin1String("Extenso "))) {
        const int n = nome.mid(8).toInt();
        const QString l = pg.Extenso.value(n - 1);
        // Example: Tamanho 40 and a 32-character line give 8 asterisks; a missing third line
        // prints all asterisks.
        return c.Tamanho > l.size() ? l + QString(c.Tamanho - l.size(), QLatin1Char('*')) : l;
    }
    // Beyond the filled slots value() gives an empty string.
    if (nome.startsWith(QLatin1String("Linha Adicional ")))
        return pg.Adicionais.value(nome.mid(16).toInt() - 1);
    // The instalments print on the run's first NF only.
    static const QRegularExpression parcela(
        QStringLiteral("^(Numero Duplicata|Vencimento|Valor) ([1-9]|10)$"));
    const QRegularExpressionMatch m = parcela.match(nome);
    if (m.hasMatch()) {
        const int n = m.captured(2).toInt();
        // Checked first, so on later NFs even the first due date's replacement stays empty.
        if (!x.PrimeiraNota)
            return QString();
        // The payment term's text replaces the first due date whether or not an instalment exists.
        if (m.captured(1) == QLatin1String("Vencimento") && n == 1 && !x.DescPriVenc.isEmpty())
            return x.DescPriVenc;
        if (n > x.Parcelas.size())
            return QString();
        const TParcelaNotaVarios& pc = x.Parcelas[n - 1];
        if (m.captured(1) == QLatin1String("Numero Duplicata"))
            return pc.Documento;
        if (m.captured(1) == QLatin1String("Vencimento"))
            return pc.Vencimento;
        // Values are right-aligned to the field width; a width of 0 or less leaves them as they
        // are.
        return pc.Valor.rightJustified(qMax(c.Tamanho, 0));
    }
    // Example: total 1000, IPI 50, insurance 0, other costs 10 and freight 40 with TIPOFRETE "2"
    // give 900.
    if (nome == QLatin1String("Valor dos Produtos") || nome == QLatin1String("Valor Produtos+Desc")) {
        double v = DImprimeNota(pg.Nf, "TOTALNF") - DImprimeNota(pg.Nf, "TOTALIPI") - DImprimeNota(pg.Nf, "SEGURO") - DImprimeNota(pg.Nf, "OUTRASDESPESAS");
        const QString frete = SImprimeNota(pg.Nf, QStringLiteral("TIPOFRETE"));
        if (frete == QLatin1String("2") || frete == QLatin1String("3"))
            v -= DImprimeNota(pg.Nf, "FRETE");
        if (x.SubstTribSaida && DImprimeNota(pg.Nf, "TOTALICMSSUBSTRIB") > 0)
            v -= DImprimeNota(pg.Nf, "TOTALICMSSUBSTRIB");
        return QString::number(v, 'f', 4);
    }
    // Both read through CLIENTE's city columns for the NF's client.
    if (alto == QLatin1String("CIDADE DE ENTREGA") || alto == QLatin1String("CIDADE COBRANCA"))
        return Cidade(alto == QLatin1String("CIDADE DE ENTREGA") ? "CODCIDADEENT" : "CODCIDADECOB",
                      SImprimeNota(pg.Nf, QStringLiteral("CODCLIENTE")));
    // DESC sums discounts rather than prices; SERVICO sums services rather than goods.
    static const QRegularExpression total(QStringLiteral("^TOTAL (DESC|VLR) (VENDA|SERVICO)$"));
    const QRegularExpressionMatch mt = total.match(alto);
    if (mt.hasMatch()) {
        // The order named by the NF item the print stands on (the
        // page's last after the items); items that name no order
        // give 0.
        const QVariantMap atual = i >= 0 ? item : pg.Itens.isEmpty() ? QVariantMap() : pg.Itens.last();
        return QString::number(TotalPedido(x.CodEmpresa, SImprimeNota(atual, QStringLiteral("TIPOPEDIDO")),
                                           SImprimeNota(atual, QStringLiteral("CODPEDIDO")),
                                           mt.captured(1) == QLatin1String("DESC"),
                                           mt.captured(2) == QLatin1String("SERVICO")),
                               'f', 4);
    }
    // Unrecognised computed names print empty.
    return QString();
}
