/*
 * Loads, validates and saves a customer's fuelling authorisation, which is a CLIENTEAUT row plus
 * three child lists of plates, promotional prices and authorised products kept in CLIENTEPLACA,
 * CLIENTEPROM and PRODUTOAUT. Carrega reads everything into a TDadosAutorizacao, and
 * FLinhasAutorizacao turns its lists into grid texts. The FCheca functions vet each typed cell,
 * and PListasAutorizacao reads the grid texts back. FValoresAutorizacao and Grava then write the
 * row and rebuild the lists. FMarcasAutorizacao is the one table of yes/no columns that both the
 * read and the write walk, so an option added there takes part in both.
 */
#include "fuel/shifts/AutorizacaoAbastecimento.h"

#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/db/DataSet.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"
#include "core/entidades/Cliente.h"
#include "core/entidades/CondicaoPagamento.h"

#include <QDateTime>

const QList<TMarcaAutorizacao>& FMarcasAutorizacao()
{
    // A function-local static is built once on first call and the same list is returned
    // afterwards; its order is the order in which options are read and written.
    static const QList<TMarcaAutorizacao> marcas = {
        {QStringLiteral("EXIGEAUT"), QStringLiteral("Exige autorização no abastecimento")},
        {QStringLiteral("IMPRIMENOTINHA"), QStringLiteral("Imprime Notinha no Cupom")},
        {QStringLiteral("PLACAOBRIGATORIA"), QStringLiteral("Placa obrigatória na venda")},
        {QStringLiteral("EXIGEKM"), QStringLiteral("Exige KM no abastecimento")},
        {QStringLiteral("USACARTAFRETE"), QStringLiteral("Utiliza Carta Frete")},
        {QStringLiteral("USANOTINHAS"), QStringLiteral("Utiliza notinha(s)")},
        {QStringLiteral("USAVALE"), QStringLiteral("Utiliza vale adiantamento")},
        {QStringLiteral("USACTF"), QStringLiteral("Utiliza CTF")},
        {QStringLiteral("SOMENTECHEQUE"), QStringLiteral("Venda somente com cheque")},
    };
    return marcas;
}

QVariantMap FValoresAutorizacao(const TDadosAutorizacao& d)
{
    const int tipo = d.TipoPagto;
    // Each payment field belongs to one kind: DIAVENC and PAGTOQUINZENAL to kind 0, CODPRAZO to
    // kind 1 and DIASEMANAL to kind 2. The fields of the other kinds go out null, empty or 0, so a
    // change of kind clears what the old kind left. DIASEMANAL is stored one-based, so DiaSemana 0
    // is written as 1. The date is written as midnight of that day, and LIMITEVALE is rounded to
    // two places by ArredondaCasas.
    QVariantMap v = {{"DATAAUT", QDateTime(d.Data, QTime(0, 0))},
                     {"LIMITEVALE", ArredondaCasas(2, d.LimiteVale)},
                     {"CARENCIA", d.Carencia},
                     {"TIPOPAGTO", tipo},
                     {"DIAVENC", tipo == 0 ? QVariant(d.DiaVenc) : QVariant()},
                     {"PAGTOQUINZENAL", tipo == 0 && d.Quinzenal ? QVariant(QStringLiteral("S")) : QVariant()},
                     {"CODPRAZO", tipo == 1 ? d.CodPrazo.trimmed() : QString()},
                     {"DIASEMANAL", tipo == 2 ? d.DiaSemana + 1 : 0}};
    // Every option is written whether it is checked or not. An unchecked one is set to null rather
    // than left out, so an alteration clears a mark removed on screen.
    for (const TMarcaAutorizacao& m : FMarcasAutorizacao())
        v.insert(m.Coluna, d.Marcadas.contains(m.Coluna) ? QVariant(QStringLiteral("S")) : QVariant());
    return v;
}

QList<QStringList> FLinhasAutorizacao(const TDadosAutorizacao& d, int lista)
{
    // Figures use the "0.000" mask, so every quantity, value and price comes out as three-decimal
    // text.
    const auto tres = [](double v) { return FFormataValorMascara(QStringLiteral("0.000"), v); };
    QList<QStringList> linhas;
    // FChecaCelula and PListasAutorizacao rely on these column layouts. Plates are plate and
    // vehicle. Promotions are code, description, price, quantity and value. Authorised products
    // are code, description, quantity and value. Any lista other than 0 or 1 yields the authorised
    // products.
    if (lista == 0)
        for (const TPlacaAutorizada& p : d.Placas)
            linhas << QStringList{p.Placa, p.Veiculo};
    else if (lista == 1)
        for (const TPrecoPromocional& p : d.Promocoes)
            linhas << QStringList{p.CodProd, p.Descricao, tres(p.Preco), tres(p.QuantMax), tres(p.ValorMax)};
    else
        for (const TProdutoAutorizado& p : d.Produtos)
            linhas << QStringList{p.CodProd, p.Descricao, tres(p.QuantMax), tres(p.ValorMax)};
    return linhas;
}

TDadosAutorizacao TAutorizacoesAbastecimento::Carrega(const QString& codCliente) const
{
    TDadosAutorizacao d;
    TQueryBdeDbExpress q(m_conexao);
    // AbreAutorizacao leaves q on the customer's CLIENTEAUT row, and every field below is read
    // from that current row.
    AbreAutorizacao(q, codCliente);
    const auto texto = [&](const QString& c) { return q.FieldByName(c).AsString().trimmed(); };
    d.Data = q.FieldByName(QStringLiteral("DATAAUT")).AsDateTime().date();
    // A mark counts only when its trimmed column is exactly "S"; null or any other text reads as
    // unchecked.
    for (const TMarcaAutorizacao& m : FMarcasAutorizacao())
        if (texto(m.Coluna) == QLatin1String("S"))
            d.Marcadas << m.Coluna;
    // An out-of-range kind is clamped into 0..2, so a stored 5 loads as 2 and the screen always
    // gets a valid payment kind.
    d.TipoPagto = qBound(0, q.FieldByName(QStringLiteral("TIPOPAGTO")).AsInteger(), 2);
    d.DiaVenc = q.FieldByName(QStringLiteral("DIAVENC")).AsInteger();
    d.Carencia = q.FieldByName(QStringLiteral("CARENCIA")).AsInteger();
    d.CodPrazo = texto(QStringLiteral("CODPRAZO"));
    // Subtracting 1 and clamping to 0..6 maps the stored 1..7 onto 0..6. A 0 written for another
    // payment kind by FValoresAutorizacao loads as 0 rather than -1.
    d.DiaSemana = qBound(0, q.FieldByName(QStringLiteral("DIASEMANAL")).AsInteger() - 1, 6);
    d.Quinzenal = texto(QStringLiteral("PAGTOQUINZENAL")) == QLatin1String("S");
    d.LimiteVale = q.FieldByName(QStringLiteral("LIMITEVALE")).AsFloat();
    // Each list query gets its SQL and the customer bound to :C, the parameter all three Sql texts
    // use, and is opened before its rows are walked.
    const auto abre = [&](TQueryBdeDbExpress& l, const QString& sql) {
        l.SQL().SetText(sql);
        l.ParamByName(QStringLiteral("C")).SetAsString(codCliente);
        l.Open();
    };
    const auto campo = [](TQueryBdeDbExpress& l, const char* c) -> TField& { return l.FieldByName(QString::fromLatin1(c)); };
    TQueryBdeDbExpress placas(m_conexao);
    // Each list has its own query object on the same connection, so q stays on the authorisation
    // row meanwhile. Rows arrive in the SQL's order, by plate or product code.
    for (abre(placas, SqlPlacas()); !placas.Eof(); placas.Next())
        d.Placas << TPlacaAutorizada{campo(placas, "PLACA").AsString().trimmed(), campo(placas, "VEICULO").AsString().trimmed()};
    TQueryBdeDbExpress prom(m_conexao);
    for (abre(prom, SqlPrecosPromocionais()); !prom.Eof(); prom.Next())
        d.Promocoes << TPrecoPromocional{campo(prom, "CODPROD").AsString().trimmed(), campo(prom, "PRECOPROM").AsFloat(),
                                         campo(prom, "QUANTMAX").AsFloat(), campo(prom, "VALORMAX").AsFloat(),
                                         campo(prom, "DESCRICAO").AsString().trimmed()};
    TQueryBdeDbExpress aut(m_conexao);
    for (abre(aut, SqlProdutosAutorizados()); !aut.Eof(); aut.Next())
        d.Produtos << TProdutoAutorizado{campo(aut, "CODPROD").AsString().trimmed(), campo(aut, "QUANTMAX").AsFloat(),
                                         campo(aut, "VALORMAX").AsFloat(), campo(aut, "DESCRICAO").AsString().trimmed()};
    return d;
}

void TAutorizacoesAbastecimento::AbrePrazos(TQueryBdeDbExpress& q) const
{
    q.SQL().SetText(Entidades::CondicaoPagamento::SqlCodPrazoDescricaoOrdemDescricao());
    q.Open();
}

bool TAutorizacoesAbastecimento::ClienteExiste(const QString& codCliente, QString& nome) const
{
    // nome is filled before the existence test, so it is set even when the result is false.
    nome = Entidades::Cliente::Nome(m_conexao, codCliente);
    return Entidades::Cliente::Existe(m_conexao, codCliente);
}

bool TAutorizacoesAbastecimento::Autorizado(const QString& codCliente) const
{
    // Any CLIENTEAUT row for the code counts as authorised.
    return FExisteLinha(m_conexao, QStringLiteral("select 1 from CLIENTEAUT where CODCLIENTE = :P1"), {codCliente});
}

void TAutorizacoesAbastecimento::AbreProduto(TQueryBdeDbExpress& q, const QString& codProd) const
{
    // FChecaProduto reads these three columns; an unknown code leaves the query empty.
    q.SQL().SetText(QStringLiteral("select DESCRICAO, CODGRUPO, PRECO from PRODUTO where CODPROD = :P"));
    q.ParamByName(QStringLiteral("P")).SetAsString(codProd);
    q.Open();
}

void TAutorizacoesAbastecimento::AbreAutorizacao(TQueryBdeDbExpress& q, const QString& codCliente) const
{
    q.SQL().SetText(QStringLiteral("select * from CLIENTEAUT where CODCLIENTE = :C"));
    q.ParamByName(QStringLiteral("C")).SetAsString(codCliente);
    q.Open();
}

QString TAutorizacoesAbastecimento::SqlPlacas()
{
    return QStringLiteral("select PLACA, VEICULO from CLIENTEPLACA where CODCLIENTE = :C order by PLACA");
}

QString TAutorizacoesAbastecimento::SqlPrecosPromocionais()
{
    // The left join keeps a list row even when its product has no PRODUTO row; rows are ordered by
    // product code.
    return QStringLiteral("select c.CODPROD, p.DESCRICAO, c.PRECOPROM, c.QUANTMAX, c.VALORMAX from CLIENTEPROM c left join "
                          "PRODUTO p on p.CODPROD = c.CODPROD where c.CODCLIENTE = :C order by c.CODPROD");
}

QString TAutorizacoesAbastecimento::SqlProdutosAutorizados()
{
    return QStringLiteral("select c.CODPROD, p.DESCRICAO, c.QUANTMAX, c.VALORMAX from PRODUTOAUT c left join PRODUTO p "
                          "on p.CODPROD = c.CODPROD where c.CODCLIENTE = :C order by c.CODPROD");
}

void TAutorizacoesAbastecimento::AbrePeriodo(TQueryBdeDbExpress& q, const QDate& inicio, const QDate& fim) const
{
    // Both ends of the period are inclusive. Ordering by date and then customer is what lets
    // EscreveRelatorio print a header only when the customer changes.
    q.SQL().SetText(QStringLiteral("select a.CODCLIENTE, c.NOME, a.DATAAUT from CLIENTEAUT a left join CLIENTE c on "
                                   "c.CODCLIENTE = a.CODCLIENTE where a.DATAAUT between :I and :F order by a.DATAAUT, "
                                   "a.CODCLIENTE"));
    q.ParamByName(QStringLiteral("I")).SetAsDate(inicio);
    q.ParamByName(QStringLiteral("F")).SetAsDate(fim);
    q.Open();
}

void TAutorizacoesAbastecimento::AbrePlacas(TQueryBdeDbExpress& q, const QString& codCliente) const
{
    q.SQL().SetText(SqlPlacas());
    q.ParamByName(QStringLiteral("C")).SetAsString(codCliente);
    q.Open();
}

void TAutorizacoesAbastecimento::AbreClientesComCF(TQueryBdeDbExpress& q, const QString& inicioNome,
                                                   const QString& codCliente, bool soCartaFrete) const
{
    // The typed name and code are bound, never pasted into the text.
    QString sql = QStringLiteral(
        "select CLIENTE.NOME as NOMECLIENTE, CLIENTE.CODCLIENTE as CODCLI, CLIENTEAUT.USACARTAFRETE as CARTAFRETE, "
        "CLIENTEAUT.USANOTINHAS as NOTINHAS, CLIENTEAUT.USACTF as CTF from CLIENTE left join CLIENTEAUT "
        "on CLIENTE.CODCLIENTE = CLIENTEAUT.CODCLIENTE where (CLIENTEAUT.USACTF = 'S' or CLIENTEAUT.USANOTINHAS = 'S')");
    // The left join is filtered on CLIENTEAUT columns in the where clause, so only customers with
    // an authorisation row using CTF or notes come back. Each optional clause adds its
    // placeholder, and the binding below repeats the same tests so that every placeholder gets a
    // value. The name filter is a prefix match: "POSTO" finds "POSTO CENTRAL".
    if (!inicioNome.isEmpty())
        sql += QStringLiteral(" and CLIENTE.NOME starting with :N");
    if (!codCliente.isEmpty())
        sql += QStringLiteral(" and CLIENTE.CODCLIENTE = :C");
    if (soCartaFrete)
        sql += QStringLiteral(" and CLIENTEAUT.USACARTAFRETE = 'S'");
    sql += QStringLiteral(" order by CLIENTE.NOME");
    q.SQL().SetText(sql);
    if (!inicioNome.isEmpty())
        q.ParamByName(QStringLiteral("N")).SetAsString(inicioNome);
    if (!codCliente.isEmpty())
        q.ParamByName(QStringLiteral("C")).SetAsString(codCliente);
    q.Open();
}

void TAutorizacoesAbastecimento::ApagaListas(const QString& codCliente) const
{
    // Table names come only from this fixed list and are put in with arg; the customer code is
    // still bound as :C.
    for (const char* tabela : {"CLIENTEPLACA", "CLIENTEPROM", "PRODUTOAUT"})
        FExecutaComando(m_conexao, QStringLiteral("delete from %1 where CODCLIENTE = :C").arg(QLatin1String(tabela)),
                {{QStringLiteral("C"), codCliente}});
}

void TAutorizacoesAbastecimento::Grava(const QString& codCliente, bool inclusao, const QVariantMap& valores,
                                       const QList<TPlacaAutorizada>& placas, const QList<TPrecoPromocional>& promocoes,
                                       const QList<TProdutoAutorizado>& produtos) const
{
    // The header row, the deletions and every insert run in one transaction that Confirma commits
    // at the end. An exception from any statement skips Confirma.
    TTransacao t(m_conexao);
    // The row is keyed by CODCLIENTE, with NomeIntegracao set to the table name, as Exclui also
    // does.
    TGravadorRegistro g(m_conexao, QStringLiteral("CLIENTEAUT"), {QStringLiteral("CODCLIENTE")});
    g.NomeIntegracao = QStringLiteral("CLIENTEAUT");
    if (inclusao) {
        // On inclusion the key is not among valores, since FValoresAutorizacao leaves it out, so
        // it is added to a copy. On alteration it is the match condition and valores is applied as
        // given.
        QVariantMap v = valores;
        v.insert(QStringLiteral("CODCLIENTE"), codCliente);
        g.Inclui(v);
    } else {
        g.Altera({{QStringLiteral("CODCLIENTE"), codCliente}}, valores);
    }
    // The lists are rewritten whole.
    ApagaListas(codCliente);
    // Each list row is inserted with the customer code, and CODGRADE is always '0000'.
    // Descriptions are not written.
    for (const TPlacaAutorizada& p : placas)
        FExecutaComando(m_conexao, QStringLiteral("insert into CLIENTEPLACA (CODCLIENTE, PLACA, VEICULO) values (:C, :P, :V)"),
                {{QStringLiteral("C"), codCliente}, {QStringLiteral("P"), p.Placa}, {QStringLiteral("V"), p.Veiculo}});
    for (const TPrecoPromocional& p : promocoes)
        FExecutaComando(m_conexao,
                QStringLiteral("insert into CLIENTEPROM (CODCLIENTE, CODPROD, CODGRADE, PRECOPROM, QUANTMAX, VALORMAX) "
                               "values (:C, :P, '0000', :R, :Q, :V)"),
                {{QStringLiteral("C"), codCliente},
                 {QStringLiteral("P"), p.CodProd},
                 {QStringLiteral("R"), p.Preco},
                 {QStringLiteral("Q"), p.QuantMax},
                 {QStringLiteral("V"), p.ValorMax}});
    for (const TProdutoAutorizado& p : produtos)
        FExecutaComando(m_conexao,
                QStringLiteral("insert into PRODUTOAUT (CODCLIENTE, CODPROD, CODGRADE, QUANTMAX, VALORMAX) "
                               "values (:C, :P, '0000', :Q, :V)"),
                {{QStringLiteral("C"), codCliente},
                 {QStringLiteral("P"), p.CodProd},
                 {QStringLiteral("Q"), p.QuantMax},
                 {QStringLiteral("V"), p.ValorMax}});
    t.Confirma();
}

void TAutorizacoesAbastecimento::Exclui(const QString& codCliente) const
{
    // The row and its three lists go in one transaction, committed only after both steps succeed.
    TTransacao t(m_conexao);
    // The deletion reaches the integration too.
    TGravadorRegistro g(m_conexao, QStringLiteral("CLIENTEAUT"), {QStringLiteral("CODCLIENTE")});
    g.NomeIntegracao = QStringLiteral("CLIENTEAUT");
    g.Exclui({{QStringLiteral("CODCLIENTE"), codCliente}});
    ApagaListas(codCliente);
    t.Confirma();
}

QString FNormalizaPlaca(const QString& placa)
{
    // The input is trimmed and uppercased first. With a hyphen only the length of 8 is checked.
    // Without one, exactly seven characters get a hyphen after the third. " abc1234 " becomes
    // "ABC-1234", "ABC-1234" stays as it is, and "ABC-123" gives an empty result.
    const QString p = placa.trimmed().toUpper();
    if (p.contains(QLatin1Char('-')))
        return p.size() == 8 ? p : QString();
    return p.size() == 7 ? p.left(3) + QLatin1Char('-') + p.mid(3) : QString();
}

QString TAutorizacoesAbastecimento::FChecaPlaca(const QString& texto, const QStringList& outras, QString& placa)
{
    // Blank input gets its own message before normalisation, which would otherwise report it only
    // as invalid.
    if (texto.isEmpty())
        return QStringLiteral("A placa não pode ficar em branco!");
    placa = FNormalizaPlaca(texto);
    if (placa.isEmpty())
        return QStringLiteral("Placa inválida!");
    // The other rows are normalised too, so "abc1234" counts as a duplicate of "ABC-1234".
    for (const QString& outra : outras)
        if (FNormalizaPlaca(outra) == placa)
            return QStringLiteral("A placa ") + placa + QStringLiteral(" já exite na lista!");
    return QString();
}

QString TAutorizacoesAbastecimento::FChecaProduto(const QString& texto, bool autorizados, const QStringList& outros,
                                                  const QString& grupoCombustivel, TProdutoDaLista& p) const
{
    // The typed code goes through ZeroEsquerda with width 6 before lookup. That form is compared
    // with outros and returned, so outros must hold codes in the same form.
    const QString codigo = ZeroEsquerda(texto, 6);
    TQueryBdeDbExpress q(m_conexao);
    AbreProduto(q, codigo);
    // Checks run in order: existence, a duplicate in the list, and then, for authorised products
    // only, a trimmed CODGRUPO equal to grupoCombustivel.
    if (q.IsEmpty())
        return QStringLiteral("Produto não cadastrado!");
    if (outros.contains(codigo))
        return QStringLiteral("O código ") + codigo + QStringLiteral(" já exite na lista!");
    if (autorizados && q.FieldByName(QStringLiteral("CODGRUPO")).AsString().trimmed() == grupoCombustivel)
        return QStringLiteral("Nesta operação só serão aceitos produtos que não pertencem ao grupo de combustíveis!");
    p.CodProd = codigo;
    p.Descricao = q.FieldByName(QStringLiteral("DESCRICAO")).AsString().trimmed();
    p.Preco = q.FieldByName(QStringLiteral("PRECO")).AsFloat();
    return QString();
}

QString TAutorizacoesAbastecimento::FChecaValor(const QString& texto, bool autorizados, int coluna, QString& celula)
{
    // Only column 2 of the promotional prices is a price; every other figure is a maximum quantity
    // or value.
    const bool preco = !autorizados && coluna == 2;
    // An empty price cell makes numero null, and the function returns accepted without touching
    // celula, so the cell keeps what was typed. Any other empty figure reads as "0" and shows as
    // zero.
    const QString vazio = preco ? QString() : QStringLiteral("0");
    // A dot becomes a comma before parsing, so "2.5" and "2,5" read the same.
    const QString numero = texto.isEmpty() ? vazio : QString(texto).replace(QLatin1Char('.'), QLatin1Char(','));
    if (numero.isEmpty())
        return QString();
    double v = 0;
    try {
        v = FTextoParaValor(numero);
    } catch (...) {
        // On a parse failure the cell resets to 1 for a price or an authorised product's figure,
        // and to 0 for a promotion's quantity or value.
        celula = preco || autorizados ? QStringLiteral("1,000") : QStringLiteral("0,000");
        return QStringLiteral("Valor Inválido!");
    }
    // The quantity column is 2 on authorised products, which have no price column, and 3 on
    // promotions. It only picks the message wording.
    const bool quantidade = coluna == (autorizados ? 2 : 3);
    // A price must be above zero, so 0 is refused and the cell reset to 1.
    if (preco && v <= 0) {
        celula = QStringLiteral("1,000");
        return QStringLiteral("O Preço Promocional deve ser maior que 0!");
    }
    // Maxima may be 0 but not negative. The reset value is 1 on authorised products and 0 on
    // promotions.
    if (!preco && v < 0) {
        if (autorizados) {
            celula = QStringLiteral("1,000");
            return quantidade ? QStringLiteral("A Quantidade Máxima tem que ser maior que zero!")
                              : QStringLiteral("Valor Máximo tem que ser maior que zero!");
        }
        celula = QStringLiteral("0,000");
        return quantidade ? QStringLiteral("A Quantidade Máxima não pode ser menor que zero!")
                          : QStringLiteral("Valor Máximo não pode ser menor que zero!");
    }
    // An accepted value is reformatted with three decimals.
    celula = FFormataValorMascara(QStringLiteral("0.000"), v);
    return QString();
}

void TAutorizacoesAbastecimento::EscreveRelatorio(TQueryBdeDbExpress& q, const TColunaRelatorio& coluna) const
{
    // Hundred-character rules: "=" separates the header and plates, and "-" closes each customer.
    const QString igual(100, QLatin1Char('=')), traco(100, QLatin1Char('-'));
    QString anterior;
    for (; !q.Eof(); q.Next()) {
        const QString cliente = q.FieldByName(QStringLiteral("CODCLIENTE")).AsString().trimmed();
        // anterior starts empty, so the first row always gets a header and later rows only when
        // the code changes. The name at column 0 and the date at column 70 share one line.
        if (cliente != anterior) {
            coluna(QStringLiteral("CLIENTE: ") + cliente + QStringLiteral(" - ") + q.FieldByName(QStringLiteral("NOME")).AsString().trimmed(),
                   0, false);
            coluna(QStringLiteral("DATA AUT.: ")
                       + q.FieldByName(QStringLiteral("DATAAUT")).AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy")),
                   70, true);
            anterior = cliente;
        }
        // A second query reads the current customer's plates while q stays on its row.
        TQueryBdeDbExpress p(m_conexao);
        AbrePlacas(p, cliente);
        coluna(igual, 0, true);
        if (p.IsEmpty()) {
            coluna(QStringLiteral("SEM PLACAS CADASTRADAS"), 0, true);
            coluna(igual, 0, true);
        } else {
            // The plate at column 0 and the vehicle at column 20 share one line.
            coluna(QStringLiteral("PLACA"), 0, false);
            coluna(QStringLiteral("VEICULO"), 20, true);
            coluna(igual, 0, true);
            for (; !p.Eof(); p.Next()) {
                coluna(p.FieldByName(QStringLiteral("PLACA")).AsString().trimmed(), 0, false);
                coluna(p.FieldByName(QStringLiteral("VEICULO")).AsString().trimmed(), 20, true);
            }
        }
        coluna(traco, 0, true);
        // An empty text with fimLinha leaves a blank line between customers.
        coluna(QString(), 0, true);
    }
}

QList<QStringList> TAutorizacoesAbastecimento::FLinhasPeriodo(const QDate& inicio, const QDate& fim) const
{
    TQueryBdeDbExpress q(m_conexao);
    AbrePeriodo(q, inicio, fim);
    QList<QStringList> linhas;
    for (; !q.Eof(); q.Next())
        linhas.append({q.FieldByName(QStringLiteral("CODCLIENTE")).AsString().trimmed(),
                       q.FieldByName(QStringLiteral("NOME")).AsString().trimmed(),
                       q.FieldByName(QStringLiteral("DATAAUT")).AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy"))});
    return linhas;
}

QList<QStringList> TAutorizacoesAbastecimento::FLinhasClientesComCF(const QString& inicioNome, const QString& codCliente,
                                                                   bool soCartaFrete) const
{
    TQueryBdeDbExpress q(m_conexao);
    AbreClientesComCF(q, inicioNome, codCliente, soCartaFrete);
    QList<QStringList> linhas;
    for (; !q.Eof(); q.Next()) {
        QStringList l;
        // Column order follows the aliases of AbreClientesComCF: name, code, freight letter,
        // notes, CTF.
        for (const char* campo : {"NOMECLIENTE", "CODCLI", "CARTAFRETE", "NOTINHAS", "CTF"})
            l << q.FieldByName(QString::fromLatin1(campo)).AsString().trimmed();
        linhas.append(l);
    }
    return linhas;
}

QList<QPair<QString, QString>> TAutorizacoesAbastecimento::FPrazos() const
{
    TQueryBdeDbExpress q(m_conexao);
    AbrePrazos(q);
    QList<QPair<QString, QString>> prazos;
    // Pairs are (description, code) in the order AbrePrazos selects them.
    for (; !q.Eof(); q.Next())
        prazos.append({q.FieldByName(QStringLiteral("DESCRICAO")).AsString().trimmed(),
                       q.FieldByName(QStringLiteral("CODPRAZO")).AsString().trimmed()});
    return prazos;
}

void PListasAutorizacao(TDadosAutorizacao& d, const QList<QStringList>& placas, const QList<QStringList>& promocoes,
                        const QList<QStringList>& produtos)
{
    // value(c) gives an empty string for a missing column, so short rows read as blanks.
    const auto texto = [](const QStringList& l, int c) { return l.value(c).trimmed(); };
    // The catch keeps one unreadable cell from stopping the rest of the rows.
    const auto numero = [&](const QStringList& l, int c) {
        try {
            return FTextoParaValor(texto(l, c));
        } catch (...) {
            return 0.0;
        }
    };
    // Rows with an empty first column are skipped. Plates are normalised and vehicles uppercased;
    // descriptions are not read back.
    for (const QStringList& l : placas)
        if (!texto(l, 0).isEmpty())
            d.Placas << TPlacaAutorizada{FNormalizaPlaca(texto(l, 0)), texto(l, 1).toUpper()};
    // Promotion figures come from columns 2, 3 and 4, and product figures from 2 and 3, matching
    // FLinhasAutorizacao.
    for (const QStringList& l : promocoes)
        if (!texto(l, 0).isEmpty())
            d.Promocoes << TPrecoPromocional{texto(l, 0), numero(l, 2), numero(l, 3), numero(l, 4)};
    for (const QStringList& l : produtos)
        if (!texto(l, 0).isEmpty())
            d.Produtos << TProdutoAutorizado{texto(l, 0), numero(l, 2), numero(l, 3)};
}

TAutorizacoesAbastecimento::TCelulaLista TAutorizacoesAbastecimento::FChecaCelula(int lista, const QStringList& linha,
                                                                               int coluna, const QStringList& outros,
                                                                               const QString& grupoCombustivel) const
{
    TCelulaLista r;
    // A column beyond the row's size reads as empty.
    const QString t = linha.value(coluna).trimmed();
    // On list 0 the vehicle column is only uppercased, never refused. On lists 1 and 2 a non-empty
    // column 0 goes through the product check and columns above 1 through the value check. An
    // empty code cell and column 1 are accepted unchanged.
    if (lista == 0 && coluna != 0) {
        r.Celulas.insert(coluna, t.toUpper());
    } else if (lista == 0) {
        // A row emptied whole is no plate; it is not saved.
        if (t.isEmpty() && linha.value(1).trimmed().isEmpty()) {
            r.Conta = false;
            return r;
        }
        QString placa;
        // placa gets the stored form, and only an accepted plate replaces the cell.
        r.Recusa = FChecaPlaca(t, outros, placa);
        if (r.Recusa.isEmpty())
            r.Celulas.insert(0, placa);
    } else if (coluna == 0 && !t.isEmpty()) {
        TProdutoDaLista p;
        r.Recusa = FChecaProduto(t, lista == 2, outros, grupoCombustivel, p);
        if (!r.Recusa.isEmpty()) {
            // A refused code blanks every cell of the row, so no figures remain against an
            // unaccepted product.
            for (int k = 0; k < linha.size(); ++k)
                r.Celulas.insert(k, QString());
        } else {
            r.Celulas.insert(0, p.CodProd);
            r.Celulas.insert(1, p.Descricao);
            // A promotion with no price yet starts from the product's PRECO; a price already typed
            // is kept.
            if (lista == 1 && linha.value(2).trimmed().isEmpty())
                r.Celulas.insert(2, FFormataValorMascara(QStringLiteral("0.000"), p.Preco));
        }
    } else if (coluna > 1) {
        QString celula;
        r.Recusa = FChecaValor(t, lista == 2, coluna, celula);
        // A null celula means the cell is left as typed (an empty price).
        if (!celula.isNull())
            r.Celulas.insert(coluna, celula);
    }
    // Any refusal makes the row not count.
    r.Conta = r.Recusa.isEmpty();
    return r;
}
