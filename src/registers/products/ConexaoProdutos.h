#pragma once

class TConexao;

// The connection a product dialog works on: the main one, or, before the
// main one is set, the database registered as "ZeZidivud".
TConexao* FConexaoProdutos();
