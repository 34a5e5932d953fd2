#pragma once

#include <QString>

// The checks of the e-commerce data typed for a product: each answers the
// message of a refused value, or nothing when the value is accepted.
namespace VerificacoesProdutoECom {

// The full price ("Preço Cheio") may not be zero.
QString PrecoCheio(double precoCheio);
// The sale price ("Preço Por") may not be zero nor above a full price given.
QString PrecoPor(double precoPor, double precoCheio);
// The kind of product is one of the `tipos` kinds, numbered from 1.
QString TipoProduto(int tipo, int tipos);
// A gift: 1 (yes) or 2 (no).
QString Presente(int presente);
QString Peso(double peso);
// A size or a limit, named in the message, may be zero but not below it.
QString NaoNegativo(double valor, const QString& nome);

} // namespace VerificacoesProdutoECom
