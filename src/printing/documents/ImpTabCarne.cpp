/*
 * Prints carnê coupons for one order as plain text through TPrintFast, with each field's place and
 * content taken from the selected TABCARNE rows. PImprimeCarnes asks for the destination, stores
 * the order keys in the object and, on each pass, calls FMontaMatriz. FMontaMatriz loads the
 * order's receivables and the layout and returns the printed lines of every coupon. It resolves
 * table-bound values once through FValorTabela and each field's text per receivable through
 * FValorCampo; both check names against the catalogue (RDB$RELATION_FIELDS) before building SQL.
 * FMontaMatriz reads the stored order keys, so they must be set before it runs.
 */
#include "printing/documents/ImpTabCarne.h"

#include "core/Excecoes.h"
#include "core/FuncoesNumero.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/DataSet.h"
#include "core/entidades/Carne.h"
#include "printing/ConfiguraPrintFast.h"
#include "printing/PrintFast.h"
#include "printing/TelaImp.h"

#include <QApplication>

namespace {

// Returns an empty string when the dataset has no such column, so a column absent from TABCARNE
// reads as empty instead of failing.
QString Texto(TDataSet& q, const char* campo)
{
    TField* f = q.FindField(QString::fromLatin1(campo));
    return f ? f->AsString() : QString();
}

// Uses up to 15 significant digits with a comma as the decimal mark: 12.5 gives "12,5" and 3 gives
// "3".
QString TextoGeral(double v)
{
    QString t = QString::number(v, 'g', 15);
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    return t;
}

// A name checked against the catalogue, as a quoted identifier.
QString Id(const QString& nome) { return QLatin1Char('"') + nome.trimmed().toUpper() + QLatin1Char('"'); }

} // namespace

TDmImpTabCarne::TDmImpTabCarne(TConexao* conexao) : m_conexao(conexao) {}

// True when the catalogue lists a column of that name in that table. Both names are trimmed and
// upper-cased first, as Id does when quoting them, so the checked name and the queried name match.
bool TDmImpTabCarne::FIdentificadorValido(const QString& tabela, const QString& coluna)
{
    TQuery q;
    q.SetConnection(m_conexao);
    q.SQL().SetText(QStringLiteral("select count(*) from RDB$RELATION_FIELDS where RDB$RELATION_NAME = :T and "
                                   "RDB$FIELD_NAME = :C"));
    q.ParamByName(QStringLiteral("T")).SetAsString(tabela.trimmed().toUpper());
    q.ParamByName(QStringLiteral("C")).SetAsString(coluna.trimmed().toUpper());
    q.Open();
    return q.Fields(0).AsInteger() > 0;
}

// Returns the value of a table-bound field (Tipo "A", outside DOCUREC), filtered by the stored
// order keys and company, or empty when no row comes back.
QString TDmImpTabCarne::FValorTabela(const TCampo& c)
{
    // Table and column names come from the layout: only names the database
    // has are accepted, and they go in as quoted identifiers.
    const bool chave = !c.TabelaChave.trimmed().isEmpty() && !c.CampoChave.trimmed().isEmpty();
    // With a key, the field and the key column must both exist in Tabela, and the key column must
    // also exist in TabelaChave. One missing name aborts the whole layout with an exception.
    if (!FIdentificadorValido(c.Tabela, c.Campo) ||
        (chave && (!FIdentificadorValido(c.Tabela, c.CampoChave) || !FIdentificadorValido(c.TabelaChave, c.CampoChave))))
        throw Exception(QStringLiteral("Erro na tabulação de %1: a tabela %2 ou o campo %3 não existe!")
                            .arg(c.Nome, c.Tabela, chave ? c.Campo + QLatin1Char('/') + c.CampoChave : c.Campo));
    QString base;
    QString condicoes;
    if (chave) {
        // Joins the two tables on the key column, which must have the same name in both. The where
        // clause qualifies the order columns with PEDIDOC.
        base = QStringLiteral("select %1.%2 from %1 inner join %3 on (%1.%4 = %3.%4)")
                   .arg(Id(c.Tabela), Id(c.Campo), Id(c.TabelaChave), Id(c.CampoChave));
        condicoes = QStringLiteral(" where PEDIDOC.CODPEDIDO = :P and PEDIDOC.TIPOPEDIDO = :T and PEDIDOC.CODEMPRESA = :E");
    } else {
        base = QStringLiteral("select %1 from %2").arg(Id(c.Campo), Id(c.Tabela));
        condicoes = QStringLiteral(" where CODPEDIDO = :P and TIPOPEDIDO = :T and CODEMPRESA = :E");
    }
    TQuery q;
    q.SetConnection(m_conexao);
    try {
        q.SQL().SetText(base + condicoes);
        q.ParamByName(QStringLiteral("P")).SetAsString(m_pedido);
        q.ParamByName(QStringLiteral("T")).SetAsString(m_tipoPedido);
        q.ParamByName(QStringLiteral("E")).SetAsString(LoginContext().CodEmpresa);
        q.Open();
    } catch (const std::exception&) {
        // The table has no order columns: its first row.
        q.Close();
        // Reruns the query with no where clause, so the value comes from whichever row the
        // database returns first.
        q.SQL().SetText(base);
        q.Open();
    }
    // Only the first column of the first row is used.
    return q.IsEmpty() ? QString() : q.Fields(0).AsString();
}

// Builds the text of one field for receivable p, where k is its 1-based position in the order.
QString TDmImpTabCarne::FValorCampo(const TCampo& c, const TParcela& p, int k)
{
    QString v;
    // Fields not of type "A" are computed by name. A name outside the four pairs leaves v empty.
    if (c.Tipo != QLatin1String("A")) {
        const QString n = c.Nome.toUpper();
        if (n == QLatin1String("PARCELA A") || n == QLatin1String("PARCELA B"))
            v = QString::number(k);
        else if (n == QLatin1String("VALORPARCELA A") || n == QLatin1String("VALORPARCELA B"))
            v = TextoGeral(p.ValorDocto);
        else if (n == QLatin1String("TAXADIARIA A") || n == QLatin1String("TAXADIARIA B")) {
            TQuery q;
            q.SetConnection(m_conexao);
            q.SQL().SetText(QStringLiteral("Select TaxaJuros From ParaRec"));
            q.Open();
            // Divides the monthly rate by 30: a TaxaJuros of 3 prints as "0,1", and no ParaRec row
            // gives 0.
            v = TextoGeral((q.IsEmpty() ? 0.0 : q.Fields(0).AsFloat()) / 30);
        } else if (n == QLatin1String("VENCIMENTO A") || n == QLatin1String("VENCIMENTO B"))
            v = p.Dt_Vencimento.toString(QStringLiteral("dd/MM/yyyy"));
    } else if (c.Tabela.toUpper() == QLatin1String("DOCUREC")) {
        // DOCUREC columns are read per receivable, matched by document code, document type,
        // customer and company.
        if (!FIdentificadorValido(QStringLiteral("DOCUREC"), c.Campo))
            throw Exception(QStringLiteral("Erro na tabulação de %1: o campo %2 não existe em DOCUREC!").arg(c.Nome, c.Campo));
        TQuery q;
        q.SetConnection(m_conexao);
        q.SQL().SetText(QStringLiteral("select DOCUREC.%1 from DOCUREC where DOCUREC.CODDOCTO = :PCodDocto and "
                                       "DOCUREC.CODEMPRESA = :PCodEmpresa and DOCUREC.TIPODOCTO = :PTipoDocto and "
                                       "DOCUREC.CODCLIENTE = :CodCliente")
                            .arg(Id(c.Campo)));
        q.ParamByName(QStringLiteral("PCodDocto")).SetAsString(p.CodDocto);
        q.ParamByName(QStringLiteral("PCodEmpresa")).SetAsString(LoginContext().CodEmpresa);
        q.ParamByName(QStringLiteral("PTipoDocto")).SetAsString(p.TipoDocto);
        q.ParamByName(QStringLiteral("CodCliente")).SetAsString(p.CodCliente);
        q.Open();
        v = q.IsEmpty() ? QString() : q.Fields(0).AsString();
    } else
        v = c.Valor;
    // With decimals, the text must parse as a number after the comma is turned into a point, or an
    // exception aborts the layout; an empty value also fails. Example: "1234,5" with 2 decimals
    // becomes "1234,50", with no thousands separator.
    if (c.Decimais > 0) {
        bool ok = false;
        QString limpo = v.trimmed();
        limpo.replace(QLatin1Char(','), QLatin1Char('.'));
        const double numero = limpo.toDouble(&ok);
        if (!ok)
            throw Exception(QStringLiteral("'%1' não é um valor numérico válido.").arg(v));
        v = QString::number(ArredondaCasas(4, numero), 'f', c.Decimais).replace(QLatin1Char('.'), QLatin1Char(','));
    }
    if (!c.Rotulo.isEmpty())
        v = c.Rotulo + QLatin1Char(' ') + v;
    // The length limit applies after the label is prefixed: Rotulo "Parc", value "3" and Tamanho 4
    // print "Parc".
    if (c.Tamanho > 0)
        v = v.left(c.Tamanho);
    return v;
}

// Builds one pass. It reads the vertical gap, the order's receivables and the selected layout
// rows, then adds one entry per printed line for each receivable.
TDmImpTabCarne::TMatrizImpressao TDmImpTabCarne::FMontaMatriz()
{
    {
        TQuery q;
        q.SetConnection(m_conexao);
        // Sets the gap between coupons. When the row is missing, the value from the previous call
        // (initially 0) is kept.
        q.SQL().SetText(QStringLiteral("select TAMANHO from TABCARNE where NOME = 'Distancia Vertical'"));
        q.Open();
        if (!q.IsEmpty())
            m_distancia = q.Fields(0).AsInteger();
    }
    QList<TParcela> parcelas;
    {
        TQuery q;
        q.SetConnection(m_conexao);
        q.SQL().SetText(QStringLiteral("Select CodDocto, TipoDocto, CodCliente, Dt_Vencimento, ValorDocto From DocuRec Where "
                                       "NumDocOrig = :D And CodEmpresa = :E"));
        // Receivables are linked to the order by the order type followed by its code: type "P"
        // with code "10" matches NumDocOrig "P10".
        q.ParamByName(QStringLiteral("D")).SetAsString(m_tipoPedido + m_pedido);
        q.ParamByName(QStringLiteral("E")).SetAsString(LoginContext().CodEmpresa);
        q.Open();
        for (; !q.Eof(); q.Next())
            parcelas << TParcela{Texto(q, "CODDOCTO"), Texto(q, "TIPODOCTO"), Texto(q, "CODCLIENTE"),
                                 q.FieldByName(QStringLiteral("DT_VENCIMENTO")).AsDate(),
                                 q.FieldByName(QStringLiteral("VALORDOCTO")).AsFloat()};
    }
    QList<TCampo> campos;
    {
        TQuery q;
        q.SetConnection(m_conexao);
        // Only selected rows are read, in POSICAO order, which is the print order within a coupon.
        q.SQL().SetText(QStringLiteral("select * from TABCARNE where SELECIONADO_IMPRESSO = 'S' order by POSICAO"));
        q.Open();
        for (; !q.Eof(); q.Next()) {
            TCampo c;
            c.Nome = Texto(q, "NOME");
            c.Rotulo = Texto(q, "ROTULO");
            c.Tipo = Texto(q, "TIPO");
            c.Tabela = Texto(q, "TABELA").trimmed();
            c.Campo = Texto(q, "CAMPO").trimmed();
            c.TabelaChave = Texto(q, "TABELACHAVE").trimmed();
            c.CampoChave = Texto(q, "CAMPOCHAVE").trimmed();
            c.Linha = q.FieldByName(QStringLiteral("LINHA")).AsInteger();
            c.Coluna = q.FieldByName(QStringLiteral("COLUNA")).AsInteger();
            c.Decimais = q.FieldByName(QStringLiteral("DECIMAIS")).AsInteger();
            c.Tamanho = q.FieldByName(QStringLiteral("TAMANHO")).AsInteger();
            campos << c;
        }
    }
    for (int i = 0; i < campos.size(); ++i) {
        // A field closes its line when it is the last field or the next one has Linha above zero.
        // So Linha > 0 opens a new line and Linha 0 continues the current one.
        campos[i].FimLinha = i + 1 == campos.size() || campos[i + 1].Linha > 0;
        // Table-bound values outside DOCUREC do not depend on the receivable, so they are queried
        // once per pass and not once per coupon.
        if (campos[i].Tipo == QLatin1String("A") && campos[i].Tabela.toUpper() != QLatin1String("DOCUREC"))
            campos[i].Valor = FValorTabela(campos[i]);
    }
    TMatrizImpressao matriz;
    for (int k = 1; k <= parcelas.size(); ++k) {
        bool novaLinha = true;
        bool primeira = true;
        for (const TCampo& c : std::as_const(campos)) {
            if (novaLinha) {
                TColunasImpressao linha;
                // Linhas counts the line feeds before the line: the field's own Linha, plus the
                // gap on the first line of every coupon after the first. Example: fields with
                // Linha 2, 0 and 1 and a gap of 5 give {2: first two fields}, {1: third} for
                // coupon 1, then {7: …}, {1: …} for coupon 2.
                linha.Linhas = c.Linha + (primeira && k > 1 ? m_distancia : 0);
                matriz << linha;
                primeira = false;
            }
            matriz.last().Campos << TCampoImpressao{c.Coluna, FValorCampo(c, parcelas[k - 1], k)};
            novaLinha = c.FimLinha;
        }
    }
    return matriz;
}

void TDmImpTabCarne::PImprimeCarnes(int passadas, const QString& tipoPedido, const QString& pedido, const QString& cliente,
                                    TPrintFast& imp)
{
    TTelaImp tela(nullptr, m_conexao);
    tela.setObjectName(QStringLiteral("TelaImp"));
    tela.NomeRelatorio = QStringLiteral("DmImpTabCarne");
    tela.setWindowTitle(QStringLiteral("Impressão de Carnês"));
    // Preset to "C" before the dialog runs; only a Cancela answer stops here.
    OpcoesImpressao().OpcaoImpressao = QStringLiteral("C");
    ExecutaDialogo(&tela);
    tela.setWindowTitle(QStringLiteral("Você deseja?"));
    if (FRespostaImpressao() == TRespostaImpressao::Cancela)
        return;
    // Stored before anything reads them, because FMontaMatriz and FValorTabela filter by these
    // keys.
    m_tipoPedido = tipoPedido;
    m_pedido = pedido;
    m_cliente = cliente;
    TQuery sel;
    sel.SetConnection(m_conexao);
    sel.SQL().SetText(Entidades::Carne::SqlContaSelecionados());
    sel.Open();
    // With no selected layout row there is nothing to print, and the printer is never configured.
    if (sel.Fields(0).AsInteger() == 0) {
        MsgInformacao(QStringLiteral("Não foi criada a tabulação de Carnês!"), QStringLiteral("Aviso"));
        return;
    }
    imp.Preview = true;
    // The coupons fill a form of their own: no page header.
    imp.PageHeader = false;
    TQuery relatorP;
    PreparaQueryRelatorP(relatorP, m_conexao);
    TTable rlPadrao;
    PreparaTabelaRlPadrao(rlPadrao, m_conexao);
    if (!ConfiguraPrintFast(imp, QStringLiteral("DmImpTabCarne"), relatorP, rlPadrao))
        return;
    // Set again after ConfiguraPrintFast, which receives the same printer object.
    imp.PageHeader = false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The report is ended on every path, so that the port or spool is never left open.
    try {
        // Each pass rebuilds the matrix, so every pass reruns all the queries and lookups.
        for (int p = 0; p < passadas; ++p) {
            const TMatrizImpressao matriz = FMontaMatriz();
            for (const TColunasImpressao& linha : matriz) {
                // Prints the line feeds before the line, then each field at its layout column.
                for (int i = 0; i < linha.Linhas; ++i)
                    imp.PImprimeColuna(QString(), QString(), 0, true);
                for (const TCampoImpressao& c : linha.Campos)
                    imp.PImprimeColuna(QString(), c.Texto, c.Coluna, false);
            }
            // Adds one more line feed after every pass.
            imp.PImprimeColuna(QString(), QString(), 0, true);
        }
    } catch (...) {
        QApplication::restoreOverrideCursor();
        imp.PFinalizaRelatorio();
        throw;
    }
    QApplication::restoreOverrideCursor();
    imp.PFinalizaRelatorio();
}
