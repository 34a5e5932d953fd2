// The item block of the order print: the product rows of the layout act as
// the block's columns; each item of the page is written under them, with
// its serial numbers, lots, free description, kit components and exchange
// line, and the exchange order's items after the order's own.
#include "sales/printing/orderprint/ImpressaoPedido.h"

#include "core/Excecoes.h"
#include "core/FormataMascara.h"
#include "core/LoginContext.h"
#include "core/db/Campo.h"
#include "core/db/Query.h"
#include "core/db/Valores.h"
#include "core/entidades/Fornecedor.h"
#include "core/entidades/Grade.h"
#include "core/entidades/GrupoProduto.h"
#include "core/entidades/Parametros.h"
#include "core/entidades/Produto.h"
#include "printing/PrintFast.h"

#include <QRegularExpression>

namespace {

// Replaces four accented code points with plain u, U, e and E, then upper-cases the result, so a
// layout name compares the same with or without those accents.
QString SemAcentos(QString t)
{
    t.replace(QChar(0xFA), QLatin1Char('u')).replace(QChar(0xDA), QLatin1Char('U'));
    t.replace(QChar(0xE9), QLatin1Char('e')).replace(QChar(0xC9), QLatin1Char('E'));
    return t.toUpper();
}


// Wraps at width, breaking after blanks, hyphens or tabs when it can.
QStringList QuebraImpressaoPedidoItens(const QString& texto, int largura)
{
    QStringList r;
    // With no usable width, the whole text is kept as one line, and empty text gives an empty
    // list.
    if (largura <= 0)
        return texto.isEmpty() ? r : QStringList{texto};
    QString resto = texto;
    while (resto.size() > largura) {
        int corte = -1;
        // Scans back from the width so the cut falls after the last break character that still
        // fits.
        for (int i = largura; i > 0; --i) {
            const QChar c = resto.at(i - 1);
            if (c == QLatin1Char(' ') || c == QLatin1Char('-') || c == QLatin1Char('\t')) {
                corte = i;
                break;
            }
        }
        if (corte <= 0)
            corte = largura;
        r << resto.left(corte).trimmed();
        resto = resto.mid(corte);
    }
    // A remainder that is only blanks adds no line.
    if (!resto.trimmed().isEmpty())
        r << resto.trimmed();
    return r;
}

} // namespace

// True only while the current PedidoI row belongs to m_empresa, order type 55 and m_pedido. It is
// false at Eof, which is how the item loop knows the order's items are used up.
bool TImpressaoPedido::FItemDoPedido()
{
    TDataSet* i = Fonte(QStringLiteral("PedidoI"));
    return !i->Eof() && i->FieldByName(QStringLiteral("CODEMPRESA")).AsString() == m_empresa &&
           i->FieldByName(QStringLiteral("TIPOPEDIDO")).AsString() == QLatin1String("55") &&
           i->FieldByName(QStringLiteral("CODPEDIDO")).AsString() == m_pedido;
}

// Loads the Produto row of the current item only when the query is closed, empty or on another
// product, so the many repeated calls cost a query only on a product change.
void TImpressaoPedido::PCarregaProduto()
{
    TDataSet* i = Fonte(QStringLiteral("PedidoI"));
    const QString prod = i->FieldByName(QStringLiteral("CODPROD")).AsString();
    TQuery* p = Q(QStringLiteral("Produto"));
    if (!p->Active() || p->IsEmpty() || p->FieldByName(QStringLiteral("CODPROD")).AsString() != prod)
        Abre(QStringLiteral("Produto"), Entidades::Produto::SqlLinhaPorCodProd(), {prod});
}

// Runs after each item step. Once the order's own items are exhausted and an exchange is selected,
// it switches PedidoI to the exchange order's items.
void TImpressaoPedido::PPassaParaTroca()
{
    TDataSet* i = Fonte(QStringLiteral("PedidoI"));
    // Nothing to do while the current row still belongs to the order, or when no exchange was
    // selected.
    if ((!i->Eof() && FItemDoPedido()) || !m_trocaSelecionada)
        return;
    // Already on the exchange items: m_pedido is set back to the order's own code, so
    // FItemDoPedido fails on the exchange rows and the item loop ends.
    if (m_imprimindoTroca) {
        m_pedido = Texto(QStringLiteral("PedidoC"), QStringLiteral("CODPEDIDO"));
        return;
    }
    const QString troca = Texto(QStringLiteral("PedidoC"), QStringLiteral("CODPEDIDOTROCA")).trimmed();
    // An order with no exchange code ends normally when its items run out.
    if (troca.isEmpty())
        return;
    m_imprimindoTroca = true;
    PAbreItens(troca, false);
    // m_pedido takes the code found on the newly opened items, so FItemDoPedido accepts the
    // exchange rows from here on.
    if (!i->IsEmpty())
        m_pedido = i->FieldByName(QStringLiteral("CODPEDIDO")).AsString();
}

void TImpressaoPedido::PImprimeProdutos()
{
    // Collects the consecutive product rows of the layout that start at m_atual and are both
    // product data and selected. m_atual is left on the first row after them.
    m_blocoNaPagina = true;
    m_colunas.clear();
    while (m_atual < m_layout.size() && m_layout[m_atual].DadoProduto == QLatin1String("S") &&
           m_layout[m_atual].Selecionado == QLatin1String("S")) {
        const TLinha& l = m_layout[m_atual++];
        // Rows beyond the 101st are still consumed, so m_atual passes them, but they make no
        // column.
        if (m_colunas.size() >= 101)
            continue;
        TColunaProduto c;
        c.Coluna = l.Coluna;
        c.Tamanho = l.Tamanho;
        c.Decimais = l.Decimais;
        c.Linha = l.Linha;
        // Names and table references are upper-cased and cut to 20 characters, so every later
        // comparison is against upper-case literals.
        c.Nome = l.Nome.toUpper().left(20);
        c.Tabela = l.Tabela.toUpper().left(20);
        c.Campo = l.Campo.toUpper().left(20);
        c.TabelaChave = l.TabelaChave.toUpper().left(20);
        c.CampoChave = l.CampoChave.toUpper().left(20);
        c.Tipo = l.Tipo.toUpper().left(1);
        m_colunas << c;
    }
    Abre(QStringLiteral("qryAuxiliar"), Entidades::ParaFat::SqlPrimeiroControleSerie(), {});
    // Serial control counts as on only when the first parameter row exists and holds "S".
    m_controleSerie = !Q(QStringLiteral("qryAuxiliar"))->IsEmpty() &&
                      Q(QStringLiteral("qryAuxiliar"))->FieldByName(QStringLiteral("CONTROLESERIE")).AsString() == QLatin1String("S");
    TDataSet* itens = Fonte(QStringLiteral("PedidoI"));
    const int linhas = m_linhasItens;
    m_itensEscritos = 0;
    // Each pass of k stands for one print line of the item block. At most m_linhasItens items are
    // handled for this page.
    for (int k = 1; k <= linhas; ++k) {
        if (!itens->Eof()) {
            PCarregaProduto();
            const QString fornec = Texto(QStringLiteral("Produto"), QStringLiteral("PRINCIPALFORNEC"));
            // The supplier and component queries are opened for the current item, so table columns
            // naming FORNECE or COMPPROD can read them.
            Abre(QStringLiteral("Fornece"), Entidades::Fornecedor::SqlLinhaPorCodFornec(), {fornec});
            Abre(QStringLiteral("CompProd"),
                 QStringLiteral("select * from COMPPROD where CODEMPRESA = :P1 and CODPROD = :P2 and CODGRADE = :P3"),
                 {m_empresa, itens->FieldByName(QStringLiteral("CODPROD")).AsString(),
                  itens->FieldByName(QStringLiteral("CODGRADE")).AsString()});
            TDataSet* p = Fonte(QStringLiteral("Produto"));
            // With serial control on, an item whose product type is "S" and whose unit price is
            // zero is skipped without printing. It still uses up one pass of k and one remaining
            // item.
            if (m_controleSerie && !p->IsEmpty() && p->FieldByName(QStringLiteral("TIPOPROD")).AsString() == QLatin1String("S") &&
                itens->FieldByName(QStringLiteral("PRECOUNIT")).AsFloat() == 0) {
                itens->Next();
                --m_itensRestantes;
                continue;
            }
        }
        PPassaParaTroca();
        // Extra lines are counted per page, and a page always takes one item.
        if (!FItemDoPedido() || itens->Eof() || (m_itensEscritos > 0 && m_itensEscritos + m_linhasExtras > linhas))
            break;
        PCarregaProduto();
        // m_itensEscritos holds the pass number, so skipped items count toward it too. The break
        // test above uses it for the next item.
        m_itensEscritos = k;
        for (const TColunaProduto& c : m_colunas) {
            m_imprimeValor = true;
            m_valor.clear();
            const QString nome = SemAcentos(c.Nome);
            // Serial-number and kit columns do their own line skipping, because they may print
            // nothing at all. Every other column with a line offset moves down first.
            if (nome != QLatin1String("NUMERO SERIE") && c.Nome != QLatin1String("COMPONENTES KIT") && c.Linha > 0)
                PPulaLinhas(c.Linha);
            // Example: Decimais 2 gives "###,###,##0.00". A negative Decimais gives a mask that
            // ends at the point, and zero decimals leave the mask empty, so values are not
            // reformatted.
            m_mascara = c.Decimais != 0 ? QStringLiteral("###,###,##0.") + QString(qMax(0, c.Decimais), QLatin1Char('0'))
                                        : QString();
            // Tipo "A" reads a field from a table; any other type is a value computed in
            // PImprimeProdutoMemoria.
            if (c.Tipo == QLatin1String("A"))
                PImprimeProdutoTabela(c);
            else
                PImprimeProdutoMemoria(c);
            // Handlers that print for themselves clear m_imprimeValor, so nothing is written
            // twice.
            if (m_imprimeValor)
                PEscreve(m_valor, c.Coluna);
        }
        // The remaining count drops and the cursor moves on only after every column of the item is
        // written.
        --m_itensRestantes;
        itens->Next();
    }
}

void TImpressaoPedido::PImprimeProdutoTabela(const TColunaProduto& c)
{
    TDataSet* itens = Fonte(QStringLiteral("PedidoI"));
    const QString prod = itens->FieldByName(QStringLiteral("CODPROD")).AsString();
    // Reopens CompProd only when it is not already on the current item's product and grade.
    auto compProd = [&] {
        TQuery* cp = Q(QStringLiteral("CompProd"));
        const QString grade = itens->FieldByName(QStringLiteral("CODGRADE")).AsString();
        if (!cp->Active() || cp->IsEmpty() || cp->FieldByName(QStringLiteral("CODPROD")).AsString() != prod ||
            cp->FieldByName(QStringLiteral("CODGRADE")).AsString() != grade)
            Abre(QStringLiteral("CompProd"),
                 QStringLiteral("select * from COMPPROD where CODEMPRESA = :P1 and CODPROD = :P2 and CODGRADE = :P3"),
                 {m_empresa, prod, grade});
    };
    // LocProd depends on the product's CODLOCAL, so the product is loaded first.
    auto locProd = [&] {
        PCarregaProduto();
        Abre(QStringLiteral("LocProd"), QStringLiteral("select * from LOCPROD where CODLOCAL = :P1"),
             {Texto(QStringLiteral("Produto"), QStringLiteral("CODLOCAL"))});
    };
    if (c.Tabela == QLatin1String("COMPPROD"))
        compProd();
    else if (c.Tabela == QLatin1String("LOCPROD"))
        locProd();
    // The source dataset is looked up by the column's table name. An unknown name gives no dataset
    // and raises the exception below.
    TDataSet* fonte = Fonte(c.Tabela);
    PCarregaProduto();
    // CADFABR always follows the current product's manufacturer, so columns from that table show
    // the item's manufacturer.
    Abre(QStringLiteral("CadFabr"), QStringLiteral("select * from CADFABR where CODFABRIC = :P1"),
         {Texto(QStringLiteral("Produto"), QStringLiteral("CODFABRIC"))});
    if (!fonte)
        throw Exception(QStringLiteral("Erro na tabulação de ") + c.Nome + QStringLiteral(": A tabela ") + c.Tabela +
                        QStringLiteral(" não foi encontrada!"));
    if (c.TabelaChave == QLatin1String("COMPPROD"))
        compProd();
    else if (c.Tabela == QLatin1String("LOCPROD") &&
             (c.TabelaChave == QLatin1String("PRODUTO") || c.TabelaChave == QLatin1String("PEDIDOC") ||
              c.TabelaChave == QLatin1String("CLIENTE") || c.TabelaChave == QLatin1String("PEDIDOI")))
        locProd();
    TDataSet* chave = Fonte(c.TabelaChave);
    // A named key table that cannot be found is an error. An empty key table means the field is
    // read from the source's current row.
    if (!c.TabelaChave.isEmpty() && !chave)
        throw Exception(QStringLiteral("Erro na tabulação de ") + c.Nome + QStringLiteral(": A tabela chave ") + c.TabelaChave +
                        QStringLiteral(" não foi encontrada!"));
    PCarregaProduto();
    QString valor;
    if (!c.TabelaChave.isEmpty()) {
        // With a key table, the source is positioned on the row whose key field matches the key
        // table's current value. With no match, the value stays empty.
        if (fonte->Locate(c.CampoChave, chave->FieldByName(c.CampoChave).AsString()))
            valor = fonte->FieldByName(c.Campo).AsString();
    } else {
        valor = fonte->FieldByName(c.Campo).AsString();
    }
    // A negative size keeps the rightmost characters: size -4 on "123456" gives "3456". A positive
    // size keeps the leftmost characters.
    if (c.Tamanho < 0)
        valor = valor.right(-c.Tamanho);
    else if (c.Tamanho > 0)
        valor = valor.left(c.Tamanho);
    if (!m_mascara.isEmpty()) {
        // With a numeric mask, an empty value prints as a formatted zero. The value is
        // right-aligned to the column size.
        if (valor.isEmpty())
            valor = QStringLiteral("0");
        valor = TPrintFast::FFormataNumero(m_mascara, FLeNumeroImpressao(valor)).trimmed().rightJustified(c.Tamanho, QLatin1Char(' '));
    }
    m_valor = valor;
}

// Formats a computed number for column c into m_valor. The number is first written to a fixed
// picture, cut to the column size, read back, then formatted with the column mask or as plain
// text.
void TImpressaoPedido::PNumeroColuna(double v, const TColunaProduto& c, bool semPontos)
{
    QString s = semPontos ? FFormataNumeroPicture(m_mascaraPreco, v) : FFormataNumeroPicture(QStringLiteral("########0.00"), v);
    if (c.Tamanho < 0)
        s = s.right(-c.Tamanho);
    else if (c.Tamanho > 0)
        s = s.left(c.Tamanho);
    // On the price-picture path the dots are removed before the text is read back as a number.
    if (semPontos)
        s.remove(QLatin1Char('.'));
    const double n = FLeNumeroImpressao(s);
    const QString f = m_mascara.isEmpty() ? FValorParaTexto(QVariant(n)) : TPrintFast::FFormataNumero(m_mascara, n);
    m_valor = f.trimmed().rightJustified(c.Tamanho, QLatin1Char(' '));
}

// Lists the lots moved for the current product by this order (type 55), sorted by lot code. Each
// entry is "lot<tab>quantity", with the quantity truncated to an integer: 2.7 becomes "2".
QStringList TImpressaoPedido::FLotes()
{
    TDataSet* itens = Fonte(QStringLiteral("PedidoI"));
    Abre(QStringLiteral("qryAuxiliar"),
         QStringLiteral("select CODLOTE, QUANTIDADE from MVLOTES where CODEMPRESA = :P1 and TIPOMOV = '55' and DOCUMENTO = :P2 "
                        "and CODPROD = :P3 order by CODLOTE"),
         {m_empresa, m_pedido, itens->FieldByName(QStringLiteral("CODPROD")).AsString()});
    QStringList r;
    for (TQuery* q = Q(QStringLiteral("qryAuxiliar")); !q->Eof(); q->Next())
        r << q->FieldByName(QStringLiteral("CODLOTE")).AsString().trimmed() + QLatin1Char('\t') +
                 QString::number(qint64(q->FieldByName(QStringLiteral("QUANTIDADE")).AsFloat()));
    return r;
}

// Gives "*" when the product has no grade type or the item's grade is "0000". It is empty when the
// product-grade pair is not registered or the grade type is unknown.
QString TImpressaoPedido::FDescricaoGrade()
{
    PCarregaProduto();
    TDataSet* itens = Fonte(QStringLiteral("PedidoI"));
    const QString prod = itens->FieldByName(QStringLiteral("CODPROD")).AsString();
    const QString grade = itens->FieldByName(QStringLiteral("CODGRADE")).AsString();
    // A missing product row counts as grade type 0.
    const int tipo = Fonte(QStringLiteral("Produto"))->IsEmpty() ? 0 : Fonte(QStringLiteral("Produto"))->FieldByName(QStringLiteral("GRADE")).AsInteger();
    if (tipo == 0 || grade == QLatin1String("0000"))
        return QStringLiteral("*");
    Abre(QStringLiteral("qryAuxiliar"), QStringLiteral("select count(*) as N from PRODGRADE where CODPROD = :P1 and CODGRADE = :P2"),
         {prod, grade});
    if (Q(QStringLiteral("qryAuxiliar"))->FieldByName(QStringLiteral("N")).AsInteger() == 0)
        return QString();
    // Types 1 and 2 use the grade's own description.
    if (tipo == 1 || tipo == 2) {
        Abre(QStringLiteral("qryAuxiliar"), Entidades::Grade::SqlDescricaoPorCodGrade(), {grade});
        TQuery* a = Q(QStringLiteral("qryAuxiliar"));
        return a->IsEmpty() ? QString() : a->FieldByName(QStringLiteral("DESCRICAO")).AsString();
    }
    // Type 3 splits the grade code into two subgrades. "0312" looks up "03" as division 1 and "12"
    // as division 2, and their descriptions are joined with a blank in division order.
    if (tipo == 3) {
        Abre(QStringLiteral("qryAuxiliar"),
             QStringLiteral("select DESCSUBGRADE from SUBGRADE where (CODSUBGRADE = :P1 and TIPODIVISAO = 1) or (CODSUBGRADE = "
                            ":P2 and TIPODIVISAO = 2) order by TIPODIVISAO"),
             {grade.left(2), grade.mid(2, 2)});
        QStringList d;
        for (TQuery* a = Q(QStringLiteral("qryAuxiliar")); !a->Eof(); a->Next())
            d << a->FieldByName(QStringLiteral("DESCSUBGRADE")).AsString();
        return d.join(QLatin1Char(' '));
    }
    return QString();
}

// Computes the column named by c.Nome from the current item and product. Most branches leave text
// in m_valor; the ones that print for themselves clear m_imprimeValor.
void TImpressaoPedido::PImprimeProdutoMemoria(const TColunaProduto& c)
{
    TDataSet* i = Fonte(QStringLiteral("PedidoI"));
    TDataSet* p = Fonte(QStringLiteral("Produto"));
    auto iv = [i](const char* n) { return i->FieldByName(QString::fromLatin1(n)).AsFloat(); };
    // Product values read as 0 when there is no product row or the field does not exist, so the
    // fallbacks below apply.
    auto pv = [p](const char* n) {
        TField* f = p->IsEmpty() ? nullptr : p->FindField(QString::fromLatin1(n));
        return f ? f->AsFloat() : 0.0;
    };
    const QString nome = c.Nome;
    const QString prod = i->FieldByName(QStringLiteral("CODPROD")).AsString();
    const QString grade = i->FieldByName(QStringLiteral("CODGRADE")).AsString();
    bool multiplo = false;
    // The multiple unit applies only when the product has a positive multiple and the PDV
    // parameter validates multiples. This also keeps the division by MULTIPLO away from zero.
    if (pv("MULTIPLO") > 0) {
        Abre(QStringLiteral("qryAuxiliar"), QStringLiteral("select first 1 VALIDARMULTIPLOS as V from PARAPDV"), {});
        multiplo = !Q(QStringLiteral("qryAuxiliar"))->IsEmpty() &&
                   Q(QStringLiteral("qryAuxiliar"))->FieldByName(QStringLiteral("V")).AsString() == QLatin1String("S");
    }
    // Quantity or net total of the item, less the first QQuantTroca row for the same product and
    // grade. Example: price 10, discount 1 and quantity 5 give 45; an exchange of 2 at 9 leaves
    // 27. Nothing is taken off while the exchange order itself is printing.
    auto troca = [&](bool total) {
        double v = total ? (iv("PRECOUNIT") - iv("DESCONTOVLR")) * iv("QUANTIDADE") : iv("QUANTIDADE");
        TDataSet* q = Fonte(QStringLiteral("QQuantTroca"));
        if (m_quantTroca && !m_imprimindoTroca && q->Active())
            for (q->First(); !q->Eof(); q->Next())
                if (q->FieldByName(QStringLiteral("CODPROD")).AsString() == prod &&
                    q->FieldByName(QStringLiteral("CODGRADE")).AsString() == grade) {
                    const double qt = q->FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
                    v -= total ? qt * q->FieldByName(QStringLiteral("PRECOUNIT")).AsFloat() : qt;
                    break;
                }
        return v;
    };
    if (nome == QLatin1String("UNIDMULTIPLO")) {
        m_valor = multiplo ? p->FieldByName(QStringLiteral("UNIDADEMULTIPLO")).AsString()
                           : i->FieldByName(QStringLiteral("UNIDADESAIDA")).AsString();
    } else if (nome == QLatin1String("PRECO MULTIPLO")) {
        PNumeroColuna(multiplo ? iv("PRECOUNIT") * pv("MULTIPLO") : iv("PRECOUNIT"), c);
    } else if (nome == QLatin1String("QTDEMULTIPLO")) {
        // Example: 24 units with a multiple of 12 print as 2.
        PNumeroColuna(multiplo ? iv("QUANTIDADE") / pv("MULTIPLO") : iv("QUANTIDADE"), c);
    } else if (nome == QLatin1String("TOTAL ITEM")) {
        PNumeroColuna((iv("PRECOUNIT") - iv("DESCONTOVLR")) * iv("QUANTIDADE"), c);
    } else if (nome == QLatin1String("VALOR UNITARIO")) {
        // Unit price takes the discount off only when m_precoLiquido is set. It is formatted
        // through the fixed two-decimal picture.
        PNumeroColuna(m_precoLiquido ? iv("PRECOUNIT") - iv("DESCONTOVLR") : iv("PRECOUNIT"), c, false);
    } else if (nome == QLatin1String("LOTE SIMPLES") || nome == QLatin1String("LOTE + QUANTIDADE")) {
        const QStringList lotes = FLotes();
        if (lotes.isEmpty()) {
            m_imprimeValor = false;
            // With no lots, an empty column is printed. The last-column flag compares addresses,
            // which works because c refers to the element of m_colunas being iterated in
            // PImprimeProdutos.
            m_pf->PImprimeColuna(QString(), QString(), c.Coluna, &c == &m_colunas.last());
            return;
        }
        QStringList partes;
        for (const QString& l : lotes) {
            const QStringList x = l.split(QLatin1Char('\t'));
            // "LOTE + QUANTIDADE" gives entries like "A12 (3)"; the simple form gives only the lot
            // code.
            partes << (nome == QLatin1String("LOTE SIMPLES") ? x[0] : x[0] + QStringLiteral(" (") + x[1] + QLatin1Char(')'));
        }
        if (nome == QLatin1String("LOTE SIMPLES")) {
            m_valor = partes.join(QStringLiteral(", "));
        } else {
            // The lots-with-quantities form goes on a new line, which is counted as an extra line
            // of the page.
            m_valor = QStringLiteral("LOTES: ") + partes.join(QStringLiteral(", "));
            PPulaLinhas(1);
            ++m_linhasExtras;
        }
    } else if (nome == QLatin1String("QTDEPRODEXCTROCA")) {
        PNumeroColuna(troca(false), c);
    } else if (nome == QLatin1String("TOTALITEMEXCTROCA")) {
        PNumeroColuna(troca(true), c);
    } else if (nome == QLatin1String("PESO ITEM")) {
        // A zero weight falls back to the plain quantity or price.
        PNumeroColuna(pv("PESO") != 0 ? iv("QUANTIDADE") * pv("PESO") : iv("QUANTIDADE"), c);
    } else if (nome == QLatin1String("PRECO PESO")) {
        PNumeroColuna(pv("PESO") != 0 ? iv("PRECOUNIT") / pv("PESO") : iv("PRECOUNIT"), c);
    } else if (nome == QLatin1String("GRADE")) {
        m_valor = FDescricaoGrade();
        if (c.Tamanho > 0)
            m_valor = m_valor.left(c.Tamanho);
    } else if (nome == QLatin1String("MARCA TROCA")) {
        m_valor = m_imprimindoTroca ? QStringLiteral("(*)") : QString();
    } else if (SemAcentos(nome) == QLatin1String("NUMERO SERIE")) {
        m_imprimeValor = false;
        // Serial numbers are read under movement type 09 while the exchange items print, and under
        // 55 otherwise.
        Abre(QStringLiteral("qryAuxiliar"),
             QStringLiteral("select NUMSERIE from CONTSER where CODEMPRESA = :P1 and DOCUMENTO = :P2 and CODPROD = :P3 and "
                            "TIPOMOV = :P4"),
             {m_empresa, m_pedido, prod, m_imprimindoTroca ? QStringLiteral("09") : QStringLiteral("55")});
        TQuery* a = Q(QStringLiteral("qryAuxiliar"));
        if (a->IsEmpty())
            return;
        if (c.Linha > 0)
            PPulaLinhas(c.Linha);
        // Prints a label and then every serial, each followed by " / ", and counts one extra line.
        PEscreve(QString::fromUtf8("Nº de Série.: "), c.Coluna);
        for (; !a->Eof(); a->Next())
            m_pf->PImprimeTexto(a->FieldByName(QStringLiteral("NUMSERIE")).AsString().trimmed() + QStringLiteral(" / "));
        ++m_linhasExtras;
    } else if (nome == QLatin1String("PERMUTA")) {
        PImprimePermuta(c, prod, grade);
    } else if (nome == QLatin1String("DESCRICAO AVULSA")) {
        Abre(QStringLiteral("qryAuxiliar"),
             QStringLiteral("select LINHA1, LINHA2, LINHA3 from PRDNCAD where CODEMPRESA = :P1 and TIPOPEDIDO = '55' and "
                            "CODPEDIDO = :P2 and CODPROD = :P3"),
             {m_empresa, m_pedido, prod});
        TQuery* a = Q(QStringLiteral("qryAuxiliar"));
        // Without a free description row, the product description is printed through the normal
        // m_valor path.
        if (a->IsEmpty()) {
            PCarregaProduto();
            m_valor = p->IsEmpty() ? QString() : p->FieldByName(QStringLiteral("DESCRICAO")).AsString();
            return;
        }
        QString texto;
        // The three stored lines are joined without their line breaks and rewrapped to the column
        // size. Every wrapped line but the last is printed with the continuation flag set.
        for (const char* n : {"LINHA1", "LINHA2", "LINHA3"})
            texto += a->FieldByName(QString::fromLatin1(n)).AsString().remove(QStringLiteral("\r\n"));
        const QStringList linhas = QuebraImpressaoPedidoItens(texto, c.Tamanho);
        for (int k = 0; k < linhas.size(); ++k)
            m_pf->PImprimeColuna(QString(), linhas[k], c.Coluna, k + 1 < linhas.size());
        m_imprimeValor = false;
    } else if (nome == QLatin1String("DESCRICAO GRUPO") || nome == QLatin1String("DESCRICAO SUBGRUPO")) {
        PCarregaProduto();
        const QString grupo = p->IsEmpty() ? QString() : p->FieldByName(QStringLiteral("CODGRUPO")).AsString();
        if (nome == QLatin1String("DESCRICAO GRUPO"))
            Abre(QStringLiteral("qryAuxiliar"), Entidades::GrupoProduto::SqlDescricaoPorCodGrupo(), {grupo});
        else
            Abre(QStringLiteral("qryAuxiliar"),
                 QStringLiteral("select DESCRICAO from SUBGRUP where CODGRUPO = :P1 and CODSUBGRUPO = :P2"),
                 {grupo, p->IsEmpty() ? QString() : p->FieldByName(QStringLiteral("CODSUBGRUPO")).AsString()});
        TQuery* a = Q(QStringLiteral("qryAuxiliar"));
        m_valor = a->IsEmpty() ? QString() : a->FieldByName(QStringLiteral("DESCRICAO")).AsString();
    } else if (nome == QLatin1String("TIPO PRODUTO")) {
        // The product type shown is the type of the product's main supplier.
        Abre(QStringLiteral("qryAuxiliar"),
             QStringLiteral("select t.DESCTIPO from FORNECE f join TIPOFOR t on t.CODTIPO = f.CODTIPO where f.CODFORNEC = :P1"),
             {p->IsEmpty() ? QString() : p->FieldByName(QStringLiteral("PRINCIPALFORNEC")).AsString()});
        TQuery* a = Q(QStringLiteral("qryAuxiliar"));
        m_valor = a->IsEmpty() ? QString() : a->FieldByName(QStringLiteral("DESCTIPO")).AsString();
    } else if (nome == QLatin1String("COMPONENTES KIT")) {
        PImprimeComponentesKit(c, prod);
    }
}

// The serial numbers of the exchanged goods of this product, with the value
// of the exchange line of its grade.
void TImpressaoPedido::PImprimePermuta(const TColunaProduto& c, const QString& prod, const QString& grade)
{
    // Prints nothing when the exchange order has no serials of movement type 09 for this product.
    TDataSet* p = Fonte(QStringLiteral("Produto"));
    m_imprimeValor = false;
    const QString codTroca = Texto(QStringLiteral("PedidoC"), QStringLiteral("CODPEDIDOTROCA"));
    Abre(QStringLiteral("qryAuxiliar"),
         QStringLiteral("select s.NUMSERIE, p.DESCRICAO from CONTSER s join PRODUTO p on p.CODPROD = s.CODPROD where "
                        "s.CODEMPRESA = :P1 and s.DOCUMENTO = :P2 and s.TIPOMOV = '09' and s.CODPROD = :P3"),
         {m_empresa, codTroca, prod});
    QStringList series;
    for (TQuery* a = Q(QStringLiteral("qryAuxiliar")); !a->Eof(); a->Next())
        series << a->FieldByName(QStringLiteral("NUMSERIE")).AsString().trimmed();
    if (series.isEmpty())
        return;
    // The value of the exchange line of this product and grade.
    TQuery t;
    t.SetConnection(m_conexao);
    t.SQL().SetText(QStringLiteral("select first 1 QUANTIDADE, PRECOUNIT from PEDIDOI where CODEMPRESA = :E and TIPOPEDIDO = "
                                   "'55' and CODPEDIDO = :P and CODPROD = :C and CODGRADE = :G"));
    t.ParamByName(QStringLiteral("E")).SetAsString(m_empresa);
    t.ParamByName(QStringLiteral("P")).SetAsString(codTroca);
    t.ParamByName(QStringLiteral("C")).SetAsString(prod);
    t.ParamByName(QStringLiteral("G")).SetAsString(grade);
    t.Open();
    // The value is quantity times unit price of the first matching exchange item, or 0 when none
    // matches. The same value is repeated for every serial.
    const double valor = t.IsEmpty() ? 0
                                     : t.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat() *
                                           t.FieldByName(QStringLiteral("PRECOUNIT")).AsFloat();
    QString texto;
    for (const QString& s : series) {
        // Each serial is preceded by the product description cut to 40 characters.
        if (!p->IsEmpty())
            texto += p->FieldByName(QStringLiteral("DESCRICAO")).AsString().left(40).trimmed();
        texto += QStringLiteral("(Série: ") + s + QStringLiteral(" - Valor: ") +
                 FFormataNumeroPicture(QStringLiteral("###,###,###0.00"), valor) + QStringLiteral(") / ");
    }
    // Drops the trailing " / " of the last entry.
    texto.chop(3);
    m_pf->PImprimeColuna(QString(), QStringLiteral("Troca..: ") + texto, c.Coluna, true);
    // The exchange line counts as an extra line of the page.
    ++m_linhasExtras;
}

// The components of a kit: those sold with the order (when kits are sold
// priced) or else the standard kit's, for the quantity sold.
void TImpressaoPedido::PImprimeComponentesKit(const TColunaProduto& c, const QString& prod)
{
    TDataSet* i = Fonte(QStringLiteral("PedidoI"));
    auto iv = [i](const char* n) { return i->FieldByName(QString::fromLatin1(n)).AsFloat(); };
    m_imprimeValor = false;
    Abre(QStringLiteral("qryAuxiliar"), QStringLiteral("select first 1 PRECOKIT as K from PARAPDV"), {});
    // Sold components are used only when the PDV kit-price parameter is nonzero.
    const bool vendidos = !Q(QStringLiteral("qryAuxiliar"))->IsEmpty() &&
                          Q(QStringLiteral("qryAuxiliar"))->FieldByName(QStringLiteral("K")).AsInteger() != 0;
    struct TComp {
        QString Descricao, Unidade;
        double Quantidade = 0, Preco = 0;
    };
    QList<TComp> comps;
    if (vendidos) {
        Abre(QStringLiteral("qryAuxiliar"),
             QStringLiteral("select k.PRECOUNIT, k.QUANTIDADE, p.DESCRICAO, p.UNIDADESAIDA from PEDIDOIKIT k join PRODUTO p "
                            "on p.CODPROD = k.CODPROD where k.CODEMPRESA = :P1 and k.TIPOPEDIDO = :P2 and k.CODPEDIDO = :P3 "
                            "and k.CODKIT = :P4"),
             {LoginContext().CodEmpresa, i->FieldByName(QStringLiteral("TIPOPEDIDO")).AsString(),
              i->FieldByName(QStringLiteral("CODPEDIDO")).AsString(), prod});
        for (TQuery* a = Q(QStringLiteral("qryAuxiliar")); !a->Eof(); a->Next())
            comps << TComp{a->FieldByName(QStringLiteral("DESCRICAO")).AsString(),
                           a->FieldByName(QStringLiteral("UNIDADESAIDA")).AsString(),
                           a->FieldByName(QStringLiteral("QUANTIDADE")).AsFloat(),
                           a->FieldByName(QStringLiteral("PRECOUNIT")).AsFloat()};
    }
    // Falls back to the standard kit when no sold components were found or kit pricing is off.
    const bool padrao = comps.isEmpty();
    if (padrao) {
        Abre(QStringLiteral("qryAuxiliar"),
             QStringLiteral("select k.QUANTIDADE, p.DESCRICAO, p.UNIDADESAIDA from KITPADRAO k join PRODUTO p on p.CODPROD "
                            "= k.CODPROD where k.CODKIT = :P1"),
             {prod});
        for (TQuery* a = Q(QStringLiteral("qryAuxiliar")); !a->Eof(); a->Next())
            comps << TComp{a->FieldByName(QStringLiteral("DESCRICAO")).AsString(),
                           a->FieldByName(QStringLiteral("UNIDADESAIDA")).AsString(),
                           a->FieldByName(QStringLiteral("QUANTIDADE")).AsFloat() * iv("QUANTIDADE"), 0};
    }
    if (comps.isEmpty())
        return;
    // The component list starts on a new line and is not counted in m_linhasExtras.
    PPulaLinhas(1);
    for (const TComp& k : comps) {
        // Each line is a dash, the description padded to 50 characters, the formatted quantity cut
        // to its last seven characters and right-aligned, and the unit in three characters.
        QString linha = QStringLiteral("- ") + k.Descricao.left(50).trimmed().leftJustified(50, QLatin1Char(' ')) +
                        QLatin1Char(' ') +
                        TPrintFast::FFormataNumero(QStringLiteral("###,###,##0.00"), k.Quantidade).right(7).rightJustified(7, QLatin1Char(' ')) +
                        QLatin1Char(' ') + k.Unidade.left(3).leftJustified(3, QLatin1Char(' '));
        // Prices are shown only for components sold with the order.
        if (!padrao)
            linha += QStringLiteral(" R$") + FFormataNumeroPicture(m_mascaraPreco, k.Preco);
        m_pf->PImprimeColuna(QString(), linha, c.Coluna, true);
    }
}
