/*
 * Builds the rows of the import's product grid from the invoice reader and checks the grid as
 * typed. Linha takes item r's supplier code, unit, value and quantity. It ties the item to an own
 * product through the supplier relation, through the map, or by leaving the typed code. It then
 * either copies the invoice's value and quantity or brings back ones typed earlier. FConfereGrade
 * walks the typed rows in order, zero-filling codes as it goes, and stops at the first refusal.
 */
#include "einvoice/import/LinhasProdutosImportadosNFe.h"

#include "einvoice/import/ConversoesNFe.h"
#include "einvoice/import/DmImpNfe.h"
#include "einvoice/import/LeitorNFeImporta.h"

#include <QSet>

const QStringList& FTiposFiscaisNFe()
{
    // The order matters: Linha uses index 1 as the fiscal type of items the map does not name.
    static const QStringList t = {QStringLiteral("1 - ICMS INCIDE SOBRE IPI"),
                                  QStringLiteral("2 - ICMS NÃO INCIDE SOBRE IPI"),
                                  QStringLiteral("3 - SUBST. TRIBUT. INCIDE SOBRE IPI")};
    return t;
}

TLinhasProdutosImportadosNFe::TLinhasProdutosImportadosNFe(TDmImpNfe& dm, TClassNFeImportaXML& leitor,
                                                           TConexao* conexao, const TMapaProdNFe& mapa,
                                                           bool confirmada, bool alteracao, const QString& fornecedor)
    : m_dm(dm), m_leitor(leitor), m_conexao(conexao), m_mapa(mapa), m_confirmada(confirmada), m_alteracao(alteracao),
      m_fornecedor(fornecedor)
{
}

std::pair<QString, QString> TLinhasProdutosImportadosNFe::FDigitados(TConexao* conexao, TClassNFeImportaXML& leitor,
                                                                     int r, const QString& produto)
{
    // The product code is zero-filled to six characters, as FConfereGrade stores codes: "123"
    // becomes "000123". A longer code is left as it is.
    const TDigitadosNFe::TDigitado* d = TDigitadosNFe::Busca(TDigitadosNFe::Chave(conexao, leitor), r,
                                                             produto.trimmed().rightJustified(6, QLatin1Char('0')));
    // With no earlier entry, both strings are empty.
    return d ? std::pair{d->Valor, d->Quantidade} : std::pair<QString, QString>{};
}

std::optional<TRecusaGradeNFe> TLinhasProdutosImportadosNFe::FConfereGrade(TDmImpNfe& dm,
                                                                           QList<TLinhaDigitadaNFe>& linhas)
{
    // Builds the refusal for row r. editar says whether the grid opens for typing; valor and tipo
    // choose the column that gets focus.
    const auto recusa = [](int r, const QString& texto, bool editar, bool valor = false, bool tipo = false) {
        return std::optional<TRecusaGradeNFe>(TRecusaGradeNFe{r, valor, tipo, texto, editar});
    };
    // Dots are removed from the typed text before FProdutosIguais compares it with the invoice:
    // "1.234,50" becomes "1234,50".
    const auto semPontos = [](QString t) { return t.remove(QLatin1Char('.')); };
    QSet<QString> vistos;
    for (int r = 0; r < linhas.size(); ++r) {
        TLinhaDigitadaNFe& l = linhas[r];
        const QString cod = l.Codigo.trimmed();
        // Blank and unregistered codes are tested on the trimmed text, before zero-filling.
        if (cod.isEmpty())
            return recusa(r, QStringLiteral("Código do produto não pode ficar em branco!"), true);
        if (!dm.FProdutoCadastrado(cod))
            return recusa(r, QStringLiteral("Código do produto não cadastrado!"), false);
        // The code is written back zero-filled, so "12" and "000012" are caught as the same
        // product.
        l.Codigo = cod.rightJustified(6, QLatin1Char('0'));
        if (vistos.contains(l.Codigo))
            return recusa(r, QStringLiteral("Produto já incluído no grid!"), false);
        vistos.insert(l.Codigo);
        if (l.TipoFiscal.trimmed().isEmpty())
            return recusa(r, QStringLiteral("Tipo fiscal não foi informado!"), true, false, true);
        if (l.Valor.trimmed().isEmpty() || l.Quantidade.trimmed().isEmpty())
            return recusa(r, QStringLiteral("Campos de \"Valor Unitário\" e \"Quantidade\" não podem ficar em branco!"),
                          true, true);
        // The typed value and quantity, without dots, must agree with the invoice's value and
        // quantity of the item, as judged by FProdutosIguais.
        if (!FProdutosIguais(l.ValorNFe, l.QtdeNFe, semPontos(l.Valor), semPontos(l.Quantidade)))
            return recusa(r,
                          QStringLiteral("Valores informados para o produto %1 não conferem com o total do produto na "
                                         "NF-e!")
                              .arg(l.Codigo),
                          true, true);
    }
    // Every row passed; an empty grid also passes.
    return std::nullopt;
}

TLinhaProdutoImportadoNFe TLinhasProdutosImportadosNFe::Linha(int r, const QString& codigoAtual) const
{
    TLinhaProdutoImportadoNFe l;
    l.CodFornec = m_leitor.FProdCProd(r).trimmed();
    l.UnidFornec = m_leitor.FProdUCom(r).trimmed();
    l.ValorNFe = m_leitor.FProdVUnCom(r).trimmed();
    l.QtdeNFe = m_leitor.FProdQCom(r).trimmed();
    // The own product: the supplier's relation, else (once matched) the
    // map; else the code typed stays, in the supplier's unit.
    const QString relacao = m_dm.FConsultaRelProdFornec(l.CodFornec, m_fornecedor, QStringLiteral("P"));
    if (!relacao.isEmpty()) {
        l.Codigo = relacao;
        l.Unidade = m_dm.FUnidadeEntradaProduto(relacao);
    } else if (!m_mapa.isEmpty() || m_confirmada) {
        l.Codigo = TDmImpNfe::FConsultaMapaNFe(m_mapa, l.CodFornec, QStringLiteral("P"));
        l.Unidade = l.Codigo->isEmpty() ? QString() : m_dm.FUnidadeEntradaProduto(*l.Codigo);
    } else {
        l.Unidade = l.UnidFornec;
    }
    l.Referencia = l.CodFornec;
    l.Produto = m_leitor.FProdXProd(r);
    const QString tipo = TDmImpNfe::FConsultaMapaNFe(m_mapa, l.CodFornec, QStringLiteral("T"));
    l.TipoFiscal = tipo.isEmpty() ? FTiposFiscaisNFe().at(1) : tipo;
    l.Cfop = FCfopEntrada(m_leitor.FProdCFOP(r));
    // With Codigo absent, the code already in the cell decides. When both are empty, value and
    // quantity stay absent.
    const QString proprio = l.Codigo.value_or(codigoAtual).trimmed();
    if (!proprio.isEmpty()) {
        // In another unit than the supplier's, value and quantity are typed
        // (what was typed before comes back); else the invoice's.
        const QString unidProprio = m_dm.FUnidadeEntradaProduto(proprio);
        const QString unidSup = m_dm.FUnidadeEntradaProduto(l.CodFornec);
        // Skip when the own unit differs from the invoice's, and either the supplier code's own
        // unit equals the invoice's or nothing is saved yet, and either there is no relation or
        // nothing is saved yet. Invoice "CX" against own "UN", unsaved, skips: value and quantity
        // must be typed.
        const bool pula = l.UnidFornec != unidProprio && (l.UnidFornec == unidSup || !m_confirmada) &&
                          (relacao.isEmpty() || !m_confirmada);
        if (!pula) {
            // Empty invoice values show as zero; the others are formatted with two decimals for
            // the value and three for the quantity.
            l.Valor = l.ValorNFe.isEmpty() ? QStringLiteral("0,00") : FFormataDecimalNFe(l.ValorNFe, 2);
            l.Quantidade = l.QtdeNFe.isEmpty() ? QStringLiteral("0") : FFormataDecimalNFe(l.QtdeNFe, 3);
        } else if (!m_alteracao) {
            std::tie(l.Valor, l.Quantidade) = FDigitados(m_conexao, m_leitor, r, proprio);
        }
    }
    const QString vp = m_leitor.FProdVProd(r).trimmed();
    // The total is always the invoice's vProd, never the typed value times the quantity.
    l.Total = vp.isEmpty() ? QStringLiteral("0,00") : FFormataDecimalNFe(vp, 2);
    return l;
}
