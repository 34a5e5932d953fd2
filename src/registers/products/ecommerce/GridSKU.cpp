/*
 * Manages the grid of a product's SKU family. The helpers format and parse prices and map
 * attribute index 0 to 9 onto the ten TInformacaoSKU fields. MostraSKUs fills the rows, ColetaSKUs
 * merges them into a list by code, and the product-row accessors locate the row whose code equals
 * CodProd, caching it in m_linhaProduto. The validation overrides use the first row as the root:
 * new rows become "*" children of it, inherit its price and attribute values, and may only use the
 * attributes it fills.
 */
#include "registers/products/ecommerce/GridSKU.h"

#include "core/Excecoes.h"
#include "core/FuncoesNumero.h"
#include "registers/products/ecommerce/DadosProdutoECommerce.h"

#include <QTableWidget>

namespace {
// The price is formatted with two decimals, e.g. 5 gives "5.00" (the separator depends on
// FFormataValorMascara), with blanks trimmed.
QString Preco(double v) { return FFormataValorMascara(QStringLiteral("#0.00"), v).trimmed(); }

// Text that does not parse, such as "abc", reads as 0 instead of throwing.
double LePreco(const QString& texto)
{
    try {
        return FTextoParaValor(texto.trimmed());
    } catch (...) {
        return 0;
    }
}

// i must be between 0 and 9. Index i is column cPrimeiroAtributo + i, so 0 is Tamanho in column 6
// and 9 is Embalagem in column 15.
QString* Atributo(TInformacaoSKU& s, int i)
{
    QString* a[] = {&s.Tamanho, &s.Cor, &s.Voltagem, &s.Material, &s.Forma,
                    &s.Pessoas, &s.Tecido, &s.Estampa, &s.Ritmo, &s.Embalagem};
    return a[i];
}
} // namespace

TGerenciadorGridSKU::TGerenciadorGridSKU(QTableWidget* grade) : TGerenciadorStringGrid(grade)
{
    Inicia();
}

void TGerenciadorGridSKU::Configura()
{
    // There are 17 titles: column 0 is blank, cTipo is 1 and cStatus is 16.
    Titulos = {QString(),
               QStringLiteral("Tipo"),
               QStringLiteral("Código"),
               QStringLiteral("Código Pai"),
               QStringLiteral("Referência E-Commerce"),
               QStringLiteral("Preço"),
               QStringLiteral("Tamanho"),
               QStringLiteral("Cor"),
               QStringLiteral("Voltagem"),
               QStringLiteral("Material"),
               QStringLiteral("Forma"),
               QStringLiteral("Pessoas"),
               QStringLiteral("Tecido"),
               QStringLiteral("Estampa"),
               QStringLiteral("Ritmo"),
               QStringLiteral("Embalagem"),
               QStringLiteral("Status")};
    ColunasOcultas = 0;
    PermiteExcluir = true;
    AcrescentaAoFim = true;
    // Type, code and parent code are filled by the validation code, not typed.
    for (int c : {int(cTipo), int(cCodigo), int(cCodigoPai)})
        DefineColunaEditavel(c, false);
    DefineAlinhamentoDireita(cPreco, true);
    DefineTipoColuna(cStatus, cgdCheck);
    Grade->setColumnCount(ColunasVisiveis());
    // Columns 0 to 5 get these widths, and the ten attributes plus Status get 200 each.
    const int larguras[] = {10, 43, 57, 57, 128, 64};
    for (int c = 0; c < 6; ++c)
        Grade->setColumnWidth(c, larguras[c]);
    for (int c = cPrimeiroAtributo; c <= cStatus; ++c)
        Grade->setColumnWidth(c, 200);
}

void TGerenciadorGridSKU::MostraSKUs(const TListaInformacaoSKU& lista)
{
    LimpaGrade();
    Grade->setRowCount(lista.Count() + 1);
    for (int l = 0; l <= lista.Count(); ++l)
        for (int c = 0; c < Grade->columnCount(); ++c)
            DefineCelula(c, l, QString());
    for (int l = 0; l < lista.Count(); ++l) {
        // A copy is taken because Atributo needs a non-const SKU.
        TInformacaoSKU s = lista.Items(l);
        // ColetaSKUs reads this back by first letter, so "Pai" and "Filho" must keep their
        // initials.
        DefineCelula(cTipo, l, s.TemPai ? QStringLiteral("Filho") : QStringLiteral("Pai"));
        DefineCelula(cCodigo, l, s.CodProd);
        DefineCelula(cCodigoPai, l, s.CodProdPai);
        DefineCelula(cReferencia, l, s.RefFabricante);
        DefineCelula(cPreco, l, Preco(s.PrecoPor));
        for (int i = 0; i < 10; ++i)
            DefineCelula(cPrimeiroAtributo + i, l, *Atributo(s, i));
        MarcaCelula(cStatus, l, s.Ativo);
    }
    Grade->setCurrentCell(0, cReferencia);
    DescartaCopia();
}

void TGerenciadorGridSKU::ColetaSKUs(TListaInformacaoSKU& lista)
{
    // Stored codes are looked up in lista, so it must already hold those SKUs.
    for (int l = PrimeiraLinha(); l <= UltimaLinha(); ++l) {
        if (LinhaVazia(l))
            continue;
        const QString codigo = Celula(cCodigo, l).trimmed();
        TInformacaoSKU* s = nullptr;
        if (!codigo.isEmpty() && codigo != QLatin1String("*")) {
            const int i = lista.IndexOf(codigo);
            // A stored code missing from lista throws, and the message shows the -1 index.
            if (i < 0)
                throw Exception(QStringLiteral("Índice da lista fora dos limites (%1)").arg(i));
            s = &lista.Items(i);
        } else {
            // Each blank or "*" row appends its own new entry.
            s = &lista.Adiciona();
        }
        // Any type not starting with P, in either case, counts as a child, and that includes an
        // empty cell.
        s->TemPai = !Celula(cTipo, l).trimmed().toUpper().startsWith(QLatin1Char('P'));
        // A blank code is stored as "*".
        s->CodProd = codigo.isEmpty() ? QStringLiteral("*") : codigo;
        s->CodProdPai = Celula(cCodigoPai, l).trimmed();
        s->RefFabricante = Celula(cReferencia, l).trimmed();
        s->PrecoPor = LePreco(Celula(cPreco, l));
        for (int i = 0; i < 10; ++i)
            *Atributo(*s, i) = Celula(cPrimeiroAtributo + i, l).trimmed();
        s->Ativo = CelulaMarcada(cStatus, l);
    }
}

// ---- the product's own row -----------------------------------------------

int TGerenciadorGridSKU::LinhaProduto()
{
    if (CodProd.isEmpty())
        return -1;
    // The cached row is reused only while it is in range and still holds CodProd; otherwise every
    // row is searched and the cache is reset or updated.
    if (m_linhaProduto >= 0 && m_linhaProduto <= UltimaLinha() && Celula(cCodigo, m_linhaProduto).trimmed() == CodProd)
        return m_linhaProduto;
    m_linhaProduto = -1;
    for (int l = PrimeiraLinha(); l <= UltimaLinha(); ++l)
        if (Celula(cCodigo, l).trimmed() == CodProd)
            return m_linhaProduto = l;
    return -1;
}

QString TGerenciadorGridSKU::ReferenciaProduto()
{
    const int l = LinhaProduto();
    // Without a product row the accessors answer empty, 0 or false, and the setters do nothing.
    return l < 0 ? QString() : Celula(cReferencia, l);
}

double TGerenciadorGridSKU::PrecoProduto()
{
    const int l = LinhaProduto();
    return l < 0 ? 0 : LePreco(Celula(cPreco, l));
}

bool TGerenciadorGridSKU::StatusProduto()
{
    const int l = LinhaProduto();
    return l >= 0 && CelulaMarcada(cStatus, l);
}

void TGerenciadorGridSKU::DefineReferenciaProduto(const QString& referencia)
{
    const int l = LinhaProduto();
    if (l >= 0)
        DefineCelula(cReferencia, l, referencia);
}

void TGerenciadorGridSKU::DefinePrecoProduto(double preco)
{
    const int l = LinhaProduto();
    if (l >= 0)
        DefineCelula(cPreco, l, Preco(preco));
}

void TGerenciadorGridSKU::DefineStatusProduto(bool ativo)
{
    const int l = LinhaProduto();
    if (l >= 0) {
        MarcaCelula(cStatus, l, ativo);
        // The viewport is repainted so the changed checkbox shows at once.
        Grade->viewport()->update();
    }
}

// ---- rules --------------------------------------------------------------

bool TGerenciadorGridSKU::LinhaVazia(int l) const
{
    l = Lin(l);
    // Only the reference, price and ten attribute columns (4 to 15) count. A row holding just a
    // type, code or status is empty.
    for (int c = cReferencia; c <= cUltimoAtributo; ++c)
        if (!Celula(c, l).trimmed().isEmpty())
            return false;
    return true;
}

bool TGerenciadorGridSKU::PodeExcluirLinha(int l)
{
    const QString codigo = Celula(cCodigo, l).trimmed();
    // Rows not yet stored, with a blank or "*" code, can be deleted; stored ones fail with a
    // message.
    if (codigo.isEmpty() || codigo == QLatin1String("*"))
        return true;
    return Falha(cReferencia, l, QStringLiteral("Não é possível excluir um SKU já gravado. Experimente desativá-lo."));
}

bool TGerenciadorGridSKU::ProximaColunaEditavel(int c)
{
    if (!TGerenciadorStringGrid::ProximaColunaEditavel(c))
        return false;
    // A child's cursor visits only the attributes its root uses.
    const int l = LinhaAtual();
    // After the base moves the cursor, child rows keep skipping attribute columns that are empty
    // in the root. For example, if the root fills only Tamanho and Cor, Tab from Cor skips columns
    // 8 to 15 and stops on Status. It returns false if the base cannot move.
    while (l > PrimeiraLinha()) {
        const int atual = ColunaAtual();
        if (atual < cPrimeiroAtributo || atual > cUltimoAtributo || !Celula(atual, PrimeiraLinha()).trimmed().isEmpty())
            break;
        if (!TGerenciadorStringGrid::ProximaColunaEditavel(atual))
            return false;
    }
    return true;
}

bool TGerenciadorGridSKU::ValidaCelula(int c, int l)
{
    c = Col(c);
    l = Lin(l);
    const int raiz = PrimeiraLinha();
    if (c == cReferencia) {
        // The reference is required, stored in upper case and compared case-insensitively with
        // earlier rows.
        if (!ValidaPreenchida(c, l))
            return false;
        const QString ref = Celula(c, l).trimmed().toUpper();
        DefineCelula(c, l, ref);
        for (int i = PrimeiraLinha(); i < l; ++i)
            if (Celula(c, i).trimmed().toUpper() == ref)
                return Falha(c, l,
                             QStringLiteral("A referência da linha %1 está igual à da linha %2.").arg(l + 1).arg(i + 1));
        // A row with neither code nor parent code is new: it becomes an active "*" child of the
        // root with the root's code as parent and the root's price.
        if (Celula(cCodigo, l).trimmed().isEmpty() && Celula(cCodigoPai, l).trimmed().isEmpty()) {
            DefineCelula(cTipo, l, QStringLiteral("Filho"));
            DefineCelula(cCodigo, l, QStringLiteral("*"));
            DefineCelula(cCodigoPai, l, Celula(cCodigo, raiz).trimmed());
            DefineCelula(cPreco, l, Celula(cPreco, raiz));
            MarcaCelula(cStatus, l, true);
        }
        return true;
    }
    if (c == cPreco) {
        // A blank price takes the root's price before the required, numeric and non-negative
        // checks.
        if (Celula(c, l).trimmed().isEmpty())
            DefineCelula(c, l, Celula(cPreco, raiz));
        return ValidaPreenchida(c, l) && ValidaNumero(c, l, QStringLiteral("#0.00")) && ValidaNaoNegativa(c, l);
    }
    if (c >= cPrimeiroAtributo && c <= cUltimoAtributo) {
        if (!ValidaTamanho(c, l, 50))
            return false;
        // A child may not fill an attribute the root leaves blank, and a blank child attribute
        // copies the root's value. For example, the root's Cor "AZUL" fills a child's blank Cor.
        if (l > raiz) {
            const QString valor = Celula(c, l).trimmed();
            if (!valor.isEmpty() && Celula(c, raiz).trimmed().isEmpty())
                return Falha(c, l,
                             QStringLiteral("O valor de %1 não está preenchido no produto pai, não podendo, portanto, "
                                            "ser usado nos filhos.")
                                 .arg(Titulos.value(c)));
            if (valor.isEmpty())
                DefineCelula(c, l, Celula(c, raiz).trimmed());
        }
        // Attribute values are upper-cased on every row, the root included.
        DefineCelula(c, l, Celula(c, l).toUpper());
    }
    return true;
}

bool TGerenciadorGridSKU::ValidaLinha(int l)
{
    l = Lin(l);
    if (!TGerenciadorStringGrid::ValidaLinha(l))
        return false;
    int preenchidas = 0;
    for (int c = cPrimeiroAtributo; c <= cUltimoAtributo; ++c)
        if (!Celula(c, l).trimmed().isEmpty())
            ++preenchidas;
    // Six filled attributes fail, and five pass.
    if (preenchidas > 5)
        return Falha(cReferencia, l,
                     QStringLiteral("Não é permitido preencher mais de 5 características de SKU por linha. Foram "
                                    "preenchidas %1.")
                         .arg(preenchidas));
    // All ten trimmed attributes are compared with each earlier row, and the first identical row
    // is reported.
    for (int i = PrimeiraLinha(); i < l; ++i) {
        bool iguais = true;
        for (int c = cPrimeiroAtributo; c <= cUltimoAtributo && iguais; ++c)
            iguais = Celula(c, i).trimmed() == Celula(c, l).trimmed();
        if (iguais)
            return Falha(cReferencia, l,
                         QStringLiteral("As características de SKU da linha %1 linha são exatamente iguais às da "
                                        "linha %2.")
                             .arg(l + 1)
                             .arg(i + 1));
    }
    return true;
}
