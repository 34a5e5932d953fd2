/*
 * Keeps the open product form in a file-level pointer.
 */
#include "registers/products/FormProduto.h"

namespace {
TFormProduto* g_formProduto = nullptr;
}

TFormProduto* FCdProd() { return g_formProduto; }

void DefineFCdProd(TFormProduto* form) { g_formProduto = form; }
