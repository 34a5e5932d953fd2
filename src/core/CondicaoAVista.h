#pragma once

class TConexao;

// CONDPAG "000", the at-sight payment term every database has (the payment
// term register refuses to delete it).

// Writes it, "À VISTA" with no instalment, day offset, percentage or
// surcharge, when the table has no row "000"; one that exists is kept as the
// station left it. In the caller's transaction when one is open.
void GaranteCondicaoAVista(TConexao* conexao);
