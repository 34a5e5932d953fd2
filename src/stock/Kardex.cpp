/*
 * Builds the stock card of one product and grade of one branch over a period from the ledger
 * MVGERAL. FLocalizaMvGeral reads the entry and exit totals and every row, and passes each row to
 * MvGeralCalcFields, which works out the balance, the stock value, the entry price and the agent
 * text. Customer, supplier, branch, transfer and inventory-cause look-ups are cached in hashes,
 * and Limpa leaves those caches alone. FDadosAdicionais and FCelulasLinhaKardex then turn one
 * finished row into invoice detail lines or into display cells.
 */
#include "stock/Kardex.h"

#include "core/EstoqueMvGeral.h"
#include "core/Excecoes.h"
#include "core/Mensagens.h"
#include "core/db/DataSet.h"
#include "core/db/Conexao.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"
#include "core/entidades/Fornecedor.h"

#include <QLocale>

#include <optional>

namespace {

// Agent code that the transfer and inventory branches of MvGeralCalcFields compare with the
// untrimmed CODIGOAGENTE.
const QString kAgenteInterno = QStringLiteral("0000000000");

// Binds by position, not by placeholder name, so the list order must match the order in which the
// placeholders appear in the SQL text.
void Vincula(TQueryBdeDbExpress& q, const QVariantList& parametros)
{
    for (int i = 0; i < parametros.size(); ++i)
        q.Params().Items(i).SetValue(parametros[i]);
}

} // namespace

// The connection is kept as a plain QObject, and FLocalizaMvGeral opens a transaction only when it
// is a TConexao.
TKardex::TKardex(QObject* conexao) : m_conexao(conexao) {}

// Clears only the header and rows; the name and lookup caches stay for the object's lifetime.
void TKardex::Limpa()
{
    m_cabecalho = TCabecalhoKardex();
    m_linhas.clear();
}

// Each call opens its own query. No row gives an invalid QVariant, while a row whose first column
// is null gives an empty-string variant, so callers can tell the two cases apart.
QVariant TKardex::Consulta(const QString& sql, const QVariantList& parametros)
{
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(sql);
    Vincula(q, parametros);
    q.Open();
    if (q.IsEmpty())
        return QVariant();
    const QVariant v = q.DataSet()->Fields(0).Value();
    return v.isNull() ? QVariant(QString()) : v;
}

bool TKardex::FLocalizaMvGeral(const QString& codEmpresa, const QString& codProd, const QString& codGrade,
                               const QDate& inicio, const QDate& fim)
{
    Limpa();
    // The order E, P, G, I, F matches the placeholders of both statements below, because Vincula
    // binds by position. Setting the end to 23:59:59 takes in movements at any time of the last
    // day.
    const QVariantList chave{codEmpresa, codProd, codGrade, QDateTime(inicio, QTime(0, 0)),
                             QDateTime(fim, QTime(23, 59, 59))};
    try {
        // The whole card in one transaction: the look-ups of each row (agent
        // names, entry prices) run the statements the connection keeps
        // prepared for it, and no statement starts and commits its own.
        std::optional<TTransacao> transacao;
        if (TConexao* c = dynamic_cast<TConexao*>(m_conexao))
            transacao.emplace(c);
        // The %1 becomes "<=" or ">", a text comparison of TIPOMOV with '50', the same split
        // MvGeralCalcFields uses to mark a row as an exit.
        const QString somas = QStringLiteral(
            "select sum(QUANTIDADE) from MVGERAL where CODEMPRESA = :E and CODPROD = :P and CODGRADE = :G "
            "and DT_MOVIMENTO between :I and :F and QUANTIDADE is not null and QUANTIDADE > 0 and TIPOMOV %1 '50'");
        const double entradas = Consulta(somas.arg(QStringLiteral("<=")), chave).toDouble();
        const double saidas = Consulta(somas.arg(QStringLiteral(">")), chave).toDouble();

        TQueryBdeDbExpress q(m_conexao);
        // Both branches yield columns named NUMRECEITUARIO and CIDADE, so the row reading below
        // works either way. The customer join takes the last 8 characters of the trimmed agent
        // code, as FLocalizaCliente does.
        const QString receita =
            ControleReceituario
                ? QStringLiteral(", R.NUMRECEITUARIO, CID.CIDADE from MVGERAL M "
                                 "inner join PRODUTO on PRODUTO.CODPROD = M.CODPROD "
                                 "left join CADFABR on CADFABR.CODFABRIC = PRODUTO.CODFABRIC "
                                 "left join PEDIDOIRECEITUARIO R on R.CODEMPRESA = M.CODEMPRESA and "
                                 "R.TIPOPEDIDO = M.TIPOMOV and R.CODPEDIDO = M.DOCUMENTO and R.CODPROD = M.CODPROD and "
                                 "R.CODGRADE = M.CODGRADE "
                                 "left join CLIENTE CL on M.TIPOAGENTE = 'C' and CL.CODCLIENTE = right(trim(M.CODIGOAGENTE), 8) "
                                 "left join CIDADES CID on CID.CODCIDADE = CL.CODCIDADE ")
                : QStringLiteral(", cast('' as varchar(10)) as NUMRECEITUARIO, cast('' as varchar(30)) as CIDADE "
                                 "from MVGERAL M inner join PRODUTO on PRODUTO.CODPROD = M.CODPROD "
                                 "left join CADFABR on CADFABR.CODFABRIC = PRODUTO.CODFABRIC ");
        q.SQL().SetText(QStringLiteral(
            "select M.DT_MOVIMENTO, M.DOCUMENTO, M.TIPOMOV, M.QUANTIDADE, M.PRECOMEDIO, M.ESTOQANT, M.TIPOAGENTE, "
            "M.CODIGOAGENTE, M.PRECMEDANT, M.SEQUENCIA, M.CODEMPRESA, M.CODPROD, M.CODGRADE, "
            "CADFABR.DESCRICAO as FABRICANTE") + receita +
            QStringLiteral("where M.CODEMPRESA = :E and M.CODPROD = :P and M.CODGRADE = :G and M.DT_MOVIMENTO between :I "
                           "and :F order by M.DT_MOVIMENTO, M.SEQUENCIA"));
        Vincula(q, chave);
        q.Open();
        // Rows arrive ordered by date and SEQUENCIA, and the header's previous balances below rely
        // on the first row being the earliest.
        for (q.First(); !q.Eof(); q.Next()) {
            TLinhaKardex l;
            l.data = q.FieldByName(QStringLiteral("DT_MOVIMENTO")).AsDate();
            l.documento = q.FieldByName(QStringLiteral("DOCUMENTO")).AsString().trimmed();
            l.tipoMov = q.FieldByName(QStringLiteral("TIPOMOV")).AsString();
            l.quantidade = q.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
            l.precoMedio = q.FieldByName(QStringLiteral("PRECOMEDIO")).AsFloat();
            l.precMedAnt = q.FieldByName(QStringLiteral("PRECMEDANT")).AsFloat();
            l.estoqAnt = q.FieldByName(QStringLiteral("ESTOQANT")).AsFloat();
            l.tipoAgente = q.FieldByName(QStringLiteral("TIPOAGENTE")).AsString().trimmed();
            l.codigoAgente = q.FieldByName(QStringLiteral("CODIGOAGENTE")).AsString();
            l.numReceituario = q.FieldByName(QStringLiteral("NUMRECEITUARIO")).AsString().trimmed();
            l.cidade = q.FieldByName(QStringLiteral("CIDADE")).AsString().trimmed();
            // The manufacturer is taken from the first row only; it comes from the product join,
            // so it is the same on every row.
            if (m_linhas.isEmpty())
                m_cabecalho.fabricante = q.FieldByName(QStringLiteral("FABRICANTE")).AsString();
            // Runs per row inside the open transaction, and may issue further queries for names,
            // transfers, causes and entry prices.
            MvGeralCalcFields(l, codEmpresa, codProd, codGrade);
            m_linhas.append(std::move(l));
        }
        // Confirmed only after every row and its look-ups have been read.
        if (transacao)
            transacao->Confirma();
        // With no rows the header keeps its zeroed values, including the totals even when the sums
        // were read.
        if (!m_linhas.isEmpty()) {
            const TLinhaKardex& p = m_linhas.first();
            m_cabecalho.precoMedioAnt = p.precMedAnt;
            m_cabecalho.estoqueAnt = p.estoqAnt;
            // For example, a previous average price of 3.0 and a previous stock of 10 give a
            // previous stock value of 30.
            m_cabecalho.vlrEstoqueAnt = p.precMedAnt * p.estoqAnt;
            m_cabecalho.totEntrada = entradas;
            m_cabecalho.totSaida = saidas;
        }
    } catch (const Exception& e) {
        // A failed reading must not look like a period without movement.
        Limpa();
        MsgErro(QStringLiteral("MvGeral Erro: ") + e.Message());
        return false;
    }
    return !m_linhas.isEmpty();
}

// The cache key is the full trimmed code, but the query uses only its last 8 characters.
bool TKardex::FLocalizaCliente(const QString& codigo, QString& nome)
{
    const QString cod = codigo.trimmed();
    auto it = m_clientes.constFind(cod);
    if (it == m_clientes.constEnd()) {
        const QVariant v =
            Consulta(QStringLiteral("select NOME from CLIENTE where CODCLIENTE = :C"), {cod.right(8)});
        // An empty cached value marks a code that is not registered, and a found name is stored
        // behind "#". This keeps a registered but blank name distinct: "" is stored as "#", which
        // is not empty, so the method returns true with an empty name.
        it = m_clientes.insert(cod, v.isNull() ? QString() : QStringLiteral("#") + v.toString());
    }
    if (it->isEmpty())
        return false;
    nome = it->mid(1);
    return true;
}

// Same caching as FLocalizaCliente, matching the last 6 characters of the trimmed code.
bool TKardex::FLocalizaFornece(const QString& codigo, QString& nome)
{
    const QString cod = codigo.trimmed();
    auto it = m_fornecedores.constFind(cod);
    if (it == m_fornecedores.constEnd()) {
        const QVariant v =
            Consulta(Entidades::Fornecedor::SqlNomePorCodFornecCurto(), {cod.right(6)});
        it = m_fornecedores.insert(cod, v.isNull() ? QString() : QStringLiteral("#") + v.toString());
    }
    if (it->isEmpty())
        return false;
    nome = it->mid(1);
    return true;
}

// Caches the result even when no branch row exists, as an empty name, so each code is queried
// once.
QString TKardex::NomeFilial(const QString& codigo)
{
    auto it = m_filiais.constFind(codigo);
    if (it == m_filiais.constEnd())
        it = m_filiais.insert(
            codigo, Consulta(QStringLiteral("select NOMEEMPRESA from FILIAIS where CODEMPRESA = :C"), {codigo}).toString());
    return *it;
}

void TKardex::MvGeralCalcFields(TLinhaKardex& l, const QString& codEmpresa, const QString& codProd,
                                const QString& codGrade)
{
    l.tipo = MvGeralTipoMovNames(l.tipoMov);
    // A text comparison, so "51" counts as an exit while "50" and "12" count as entries. The
    // quantity goes to exactly one of entrada or quantSaida.
    l.saida = l.tipoMov > QStringLiteral("50");
    if (l.saida) {
        l.quantSaida = l.quantidade;
        l.estoque = l.estoqAnt - l.quantidade;
    } else {
        l.entrada = l.quantidade;
        l.estoque = l.estoqAnt + l.quantidade;
    }

    // The agent defaults to the trimmed code. The branches below replace it with a name, a branch
    // or an inventory cause, and the plain code remains for other agent types.
    const QString codigo = l.codigoAgente.trimmed();
    l.agente = codigo;
    QString nome;
    // When a name is not found the text still carries the code, for example "123 - Cliente Não
    // Cadastrado".
    if (l.tipoAgente == QLatin1String("F")) {
        l.agente = FLocalizaFornece(codigo, nome) ? codigo + QStringLiteral(" - ") + nome
                                                  : codigo + QStringLiteral(" - Fornecedor Não Cadastrado");
    } else if (l.tipoAgente == QLatin1String("C")) {
        l.agente = FLocalizaCliente(codigo, nome) ? codigo + QStringLiteral(" - ") + nome
                                                  : codigo + QStringLiteral(" - Cliente Não Cadastrado");
    } else if ((l.tipoMov == QLatin1String("12") || l.tipoMov == QLatin1String("64")) &&
               l.tipoAgente == QLatin1String("A") && l.codigoAgente == kAgenteInterno) {
        // Transfers are cached per document as "origin|destination", with an empty value when
        // TRANSFESTOQUE has no row.
        auto it = m_transferencias.constFind(l.documento);
        if (it == m_transferencias.constEnd()) {
            TQueryBdeDbExpress q(m_conexao);
            q.SQL().SetText(QStringLiteral(
                "select EMPRESAORIGEM, EMPRESADESTINO from TRANSFESTOQUE where DOCUMENTO = :D"));
            Vincula(q, {l.documento});
            q.Open();
            it = m_transferencias.insert(
                l.documento, q.IsEmpty() ? QString()
                                         : q.FieldByName(QStringLiteral("EMPRESAORIGEM")).AsString().trimmed() +
                                               QLatin1Char('|') +
                                               q.FieldByName(QStringLiteral("EMPRESADESTINO")).AsString().trimmed());
        }
        // A transfer document that is not found clears the agent rather than showing the internal
        // code.
        if (it->isEmpty()) {
            l.agente.clear();
        } else {
            // Type "64" takes the destination and "12" the origin; for example, "003|007" gives
            // "007" for a "64" row and "003" for a "12" row.
            const QString filial = it->section(QLatin1Char('|'), l.tipoMov == QLatin1String("64") ? 1 : 0,
                                               l.tipoMov == QLatin1String("64") ? 1 : 0);
            l.agente = filial + QStringLiteral(" -- ") + NomeFilial(filial);
        }
    } else if ((l.tipoMov == QLatin1String("02") || l.tipoMov == QLatin1String("52")) &&
               l.codigoAgente == kAgenteInterno) {
        // Causes are cached by the ISO date and the document, since the inventory query matches
        // both. The branch, product and grade do not change during one card.
        const QString chave = l.data.toString(Qt::ISODate) + QLatin1Char('|') + l.documento;
        auto it = m_causas.constFind(chave);
        if (it == m_causas.constEnd()) {
            TQueryBdeDbExpress q(m_conexao);
            q.SQL().SetText(QStringLiteral(
                "select CAUSINV.CODCAUSA, CAUSINV.DESCRICAO from INVENTA "
                "inner join CAUSINV on CAUSINV.CODCAUSA = INVENTA.CODCAUSA "
                "where INVENTA.CODEMPRESA = :E and INVENTA.DATAINV = :D and INVENTA.CODPROD = :P "
                "and INVENTA.DOCUMENTO = :O and INVENTA.CODGRADE = :G"));
            Vincula(q, {codEmpresa, QDateTime(l.data, QTime(0, 0)), codProd, l.documento, codGrade});
            q.Open();
            it = m_causas.insert(chave, q.IsEmpty() ? QString()
                                                    : q.FieldByName(QStringLiteral("CODCAUSA")).AsString().trimmed() +
                                                          QStringLiteral(" -- ") +
                                                          q.FieldByName(QStringLiteral("DESCRICAO")).AsString());
        }
        // When no inventory cause is found, the agent keeps the plain code.
        if (!it->isEmpty())
            l.agente = *it;
    }

    // For example, an average price of 2.5 on a balance of -4 gives -10, which is stored as 0.
    l.vlrEstoque = l.precoMedio * l.estoque;
    if (l.vlrEstoque < 0)
        l.vlrEstoque = 0;

    if (l.tipoMov == QLatin1String("01")) {
        const QVariant preco = Consulta(
            QStringLiteral("select PRECONF - coalesce(DESCVLR, 0) from NFENTRI where CODEMPRESA = :E and NUMERONF = :N "
                           "and CODFORNEC = :F and CODPROD = :P and CODGRADE = :G"),
            {codEmpresa, l.documento, codigo, codProd, codGrade});
        l.precoEntrada = preco.toDouble();
    }
}

// Returns the purchase invoice lines for "01" and the sale invoice lines for "51". The label lines
// are still returned when no invoice is found, with empty values and the total left at "0.00".
QStringList TKardex::FDadosAdicionais(const TLinhaKardex& l, const QString& codEmpresa)
{
    const bool compra = l.tipoMov == QLatin1String("01");
    if (!compra && l.tipoMov != QLatin1String("51"))
        return {};
    QString oper, emissao, transp, vendedor, numero;
    QString total = QStringLiteral("0.00");
    bool agrupada = false;
    TQueryBdeDbExpress q(m_conexao);
    bool achou = false;
    if (compra) {
        q.SQL().SetText(QStringLiteral("select CODOPER, DT_EMISSAO, TOTALNF, CODTRANSPT, '' as CODVENDEDOR, '' as NUMNF, "
                                       "'' as SERIE from NFENTRC where CODEMPRESA = :E and CODFORNEC = :F and NUMERONF = :N"));
        q.Params().Items(0).SetValue(codEmpresa);
        // Only the first 6 characters of the agent and document codes are matched against the
        // purchase invoice header.
        q.Params().Items(1).SetValue(l.codigoAgente.left(6).trimmed());
        q.Params().Items(2).SetValue(l.documento.left(6).trimmed());
        q.Open();
        achou = !q.IsEmpty();
    } else {
        const QString campos = QStringLiteral("select CODOPER, DT_EMISSAO, TOTALNF, CODTRANSPT, CODVENDEDOR, NUMNF, SERIE "
                                              "from NFSAIDC where CODEMPRESA = :E ");
        // The sale invoice is first sought by its own order number. If none exists, the order's
        // invoice number and series are read from NFEPEDI and the header is looked up by those,
        // and the result is flagged as grouped orders.
        q.SQL().SetText(campos + QStringLiteral("and TIPOPEDIDO = '51' and CODPEDIDO = :P"));
        q.Params().Items(0).SetValue(codEmpresa);
        q.Params().Items(1).SetValue(l.documento.left(8).trimmed());
        q.Open();
        achou = !q.IsEmpty();
        if (!achou) {
            TQueryBdeDbExpress p(m_conexao);
            p.SQL().SetText(QStringLiteral("select NUMNF, SERIE from NFEPEDI where CODEMPRESA = :E and TIPOPEDIDO = '51' "
                                           "and CODPEDIDO = :P"));
            p.Params().Items(0).SetValue(codEmpresa);
            p.Params().Items(1).SetValue(l.documento.left(8).trimmed());
            p.Open();
            if (!p.IsEmpty()) {
                q.SQL().SetText(campos + QStringLiteral("and NUMNF = :N and SERIE = :S"));
                q.Params().Items(0).SetValue(codEmpresa);
                q.Params().Items(1).SetValue(p.FieldByName(QStringLiteral("NUMNF")).AsString().left(8));
                q.Params().Items(2).SetValue(p.FieldByName(QStringLiteral("SERIE")).AsString().left(2));
                q.Open();
                achou = agrupada = !q.IsEmpty();
            }
        }
    }
    if (achou) {
        const QString codOper = q.FieldByName(QStringLiteral("CODOPER")).AsString().trimmed();
        // Operation, carrier and salesperson names come from their registers when present.
        const auto nome = [this](const QString& sql, const QString& codigo) {
            try {
                return Consulta(sql, {codigo}).toString();
            } catch (const Exception&) {
                return QString();
            }
        };
        // Each part is cut to a fixed width so the labelled lines keep a bounded length.
        oper = codOper.left(3) + QLatin1Char(' ') +
               nome(QStringLiteral("select DESCRICAO from CDOPERC where CODOPER = :C"), codOper).left(25);
        emissao = q.FieldByName(QStringLiteral("DT_EMISSAO")).AsDate().toString(QStringLiteral("dd/MM/yyyy"));
        // Brazilian grouping and decimal marks, so 1234.5 becomes "1.234,50".
        total = QLocale(QLocale::Portuguese, QLocale::Brazil)
                    .toString(q.FieldByName(QStringLiteral("TOTALNF")).AsFloat(), 'f', 2)
                    .left(15);
        transp = nome(QStringLiteral("select NOME from TRANSPT where CODTRANSPT = :C"),
                      q.FieldByName(QStringLiteral("CODTRANSPT")).AsString().trimmed())
                     .left(35);
        const QString codVend = q.FieldByName(QStringLiteral("CODVENDEDOR")).AsString().trimmed();
        vendedor = codVend.left(4) + QLatin1Char(' ') +
                   nome(QStringLiteral("select NOME from VENDEND where CODVENDEDOR = :C"), codVend).left(40);
        numero = (q.FieldByName(QStringLiteral("NUMNF")).AsString().trimmed() + QLatin1Char('/') +
                  q.FieldByName(QStringLiteral("SERIE")).AsString().trimmed() +
                  (agrupada ? QStringLiteral(" (vários pedidos agrupados)") : QString()))
                     .left(50);
    }
    QStringList linhas;
    linhas << QStringLiteral("Tipo Operacao.: ") + oper;
    linhas << (compra ? QStringLiteral("Fornecedor....: ") : QStringLiteral("Cliente.......: ")) + l.agente;
    if (!compra)
        linhas << QStringLiteral("Número Nf.....: ") + numero;
    linhas << QStringLiteral("Emissao Nf....: ") + emissao;
    linhas << QStringLiteral("Total Nf......: ") + total;
    linhas << QStringLiteral("Transportadora: ") + transp;
    if (!compra)
        linhas << QStringLiteral("Vendedor......: ") + vendedor;
    return linhas;
}

// Entry and exit fill complementary columns, blank on the side the row does not use. Quantities
// get 3 decimals and money values get 2, all with Brazilian separators.
QStringList FCelulasLinhaKardex(const TLinhaKardex& l)
{
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    const auto numero = [&br](double v, int casas) { return br.toString(v, 'f', casas); };
    return {l.data.toString(QStringLiteral("dd/MM/yyyy")),
            l.documento,
            l.tipo,
            l.saida ? QString() : numero(l.entrada, 3),
            l.saida ? numero(l.quantSaida, 3) : QString(),
            numero(l.precoMedio, 2),
            numero(l.precoEntrada, 2),
            numero(l.estoque, 3),
            numero(l.vlrEstoque, 2),
            l.agente,
            l.numReceituario,
            l.cidade};
}
