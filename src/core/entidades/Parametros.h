/*
 * Declares, per module namespace, look-ups of settings that take a connection and run a query, and
 * Sql* functions that take no connection and only return statement text for the caller to run and
 * bind. The namespaces keep the several SqlLinhas and SqlPrimeiro* names apart.
 */
#pragma once

// Look-ups by key that many screens and writers share; each statement lives
// here once. Values are bound as parameters; a missing row gives an empty
// value (or false).

#include <QString>
#include <QVariant>

// A forward declaration is enough because every function here takes TConexao only by pointer.
class TConexao;

namespace Entidades::ParaCad {
QString AbrirComboFiliais(TConexao* conexao);
QString CodClienteEmp(TConexao* conexao);
QString MascaraTelefone(TConexao* conexao);
QString ModeloLeitorDigital(TConexao* conexao);
QString SqlLinhas();
QString SqlPrimeiroCodClienteEmp();
QString SqlPrimeiroMascaraTelefone();
QString SqlPrimeiroModeloLeitorDigital();
QString SqlPrimeiroUsarGenPdv();
QString SqlSolicitaSenhaAlcadaParametros();
}

namespace Entidades::ParaCtb {
QString ContasPorFilial(TConexao* conexao);
}

namespace Entidades::ParaFat {
QString BloqueiaCpfCgc(TConexao* conexao);
QString ControleGrade(TConexao* conexao);
QString ControleSerie(TConexao* conexao);
// DecimaisPrecoDigNf, DecimaisQtdeEnt and TamanhoSerial return QVariant rather than QString, so
// converting the raw value is left to the caller.
QVariant DecimaisPrecoDigNf(TConexao* conexao);
QVariant DecimaisQtdeEnt(TConexao* conexao);
QString PedirSegNumPdv(TConexao* conexao);
QString PrecoCustoInt(TConexao* conexao);
QVariant TamanhoSerial(TConexao* conexao);
QString TipoControleSubst(TConexao* conexao);
QString SqlLinhas();
QString SqlPrecoCustoInt();
QString SqlPrimeiroCampo();
QString SqlPrimeiroControleSerie();
QString SqlPrimeiroDecimaisPrecoDigNf();
QString SqlPrimeiroMascPreco();
QString SqlPrimeiroMascQuant();
QString SqlPrimeiroNaoInsereFrete();
}

namespace Entidades::ParaNf {
QString ConsideraDescontoIpi(TConexao* conexao);
QString SqlPrimeiroConsideraDescontoIpi();
}

namespace Entidades::ParaNfe {
// The only look-up here that takes a key besides the connection: the company code the setting is
// read for.
QString CodRegTribut(TConexao* conexao, const QVariant& codEmpresa);
QString SqlTextoCertificadoPorCodEmpresa();
}

namespace Entidades::ParaPag {
QString InfCentroCusto(TConexao* conexao);
QString PermiteParcelasPagarDatasIguais(TConexao* conexao);
}

namespace Entidades::ParaPdv {
QVariant PrecoKit(TConexao* conexao);
QString SqlLinhas();
QString SqlPrimeiroPrecoKit();
}

namespace Entidades::ParaPosto {
QString TipoArredondamento(TConexao* conexao);
QString SqlPrimeiroTipoArredondamento();
}

namespace Entidades::ParaRentabilidade {
QString AtivaRentabilidade(TConexao* conexao);
}

namespace Entidades::ParaTlm {
QString CodOperProntaEntre(TConexao* conexao);
QString GravaVenda(TConexao* conexao);
QString SqlLinhas();
QString SqlPrimeiroCodOperProntaEntre();
}

namespace Entidades::ParaMPdv {
QString SqlLinhaPorCodEmpresa();
}

namespace Entidades::ParaPesq {
QString SqlChave1Chave2Chave3();
QString SqlLinhas();
}
