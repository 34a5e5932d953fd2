#include "sales/pos/ListaVendasPdv.h"

#include "core/db/QueryBdeDbExpress.h"
#include "sales/items/listaescolar/ImportaListaEscolar.h"
#include "sales/pos/FPDVNFisc.h"

using namespace pdv;

namespace {

// Enter on a cell of the last line, with the value put in first.
void EnterNaUltima(TVendaPdv& v, int coluna, const QString& valor)
{
    v.Linha = int(v.Linhas.size()) - 1;
    v.Linhas[v.Linha][coluna] = valor;
    v.Coluna = coluna;
    v.TeclaEnter();
}

bool UltimaSemCodigo(const TVendaPdv& v) { return v.Linhas.last()[ColCodigo].trimmed().isEmpty(); }

} // namespace

void PImportaListaEscolar(TFPDVNFisc& tela)
{
    TVendaPdv& v = tela.Venda();
    if (!v.Opcao.Grava())
        return;
    std::unique_ptr<TListaEscolar> lista;
    {
        TFImportaListaEscolar f(&tela);
        lista = f.FImportaLista(v.TipoPrecoAtual);
    }
    if (!lista)
        return;
    v.ImportandoItens = true;
    // The list's items replace the lines keyed before; the sale's discount
    // and freight stay.
    const double desconto = v.DescontoVlr, frete = v.Frete;
    v.LimpaLinhas();
    v.DescontoVlr = desconto;
    v.Frete = frete;
    for (int i = 0; i < lista->Count(); ++i) {
        const TItemLista& item = lista->GetItem(i);
        v.Linha = int(v.Linhas.size()) - 1;
        v.Atual()[ColPreco] = v.FmtPreco(0);
        EnterNaUltima(v, ColCodigo, item.GetCodProd());
        if (UltimaSemCodigo(v))
            continue;
        EnterNaUltima(v, ColGrade, item.GetCodGrade());
        if (UltimaSemCodigo(v))
            continue;
        // A grade the product does not have is refused: the item is left out.
        if (v.Linhas.last()[ColGrade].trimmed().isEmpty()) {
            v.Linhas.last().Limpa();
            continue;
        }
        const int linha = int(v.Linhas.size()) - 1;
        EnterNaUltima(v, ColQtde, v.FmtQuant(item.GetQuantidade()));
        // The line is completed from its price cell, as Enter there does.
        v.Linha = linha;
        v.Coluna = ColPreco;
        v.TeclaEnter();
        v.Linha = int(v.Linhas.size()) - 1;
        v.Coluna = ColCodigo;
    }
    // The empty line the last completion opened goes away.
    if (v.Linhas.size() > 1 && UltimaSemCodigo(v))
        v.Linhas.removeLast();
    v.Linha = int(v.Linhas.size()) - 1;
    v.Coluna = ColCodigo;
    v.ImportandoItens = false;
    v.PCalculaTotalGeral();
    tela.MostraLinhas();
}
