#pragma once

// Look-ups by key that many screens and writers share; each statement lives
// here once. Values are bound as parameters; a missing row gives an empty
// value (or false).

#include <QString>
#include <QVariant>

class TConexao;

namespace Entidades::ParaCad {
QString AbrirComboFiliais(TConexao* conexao);
QString CodClienteEmp(TConexao* conexao);
QString MascaraTelefone(TConexao* conexao);
QString ModeloLeitorDigital(TConexao* conexao);
}

namespace Entidades::ParaCtb {
QString ContasPorFilial(TConexao* conexao);
}

namespace Entidades::ParaFat {
QString BloqueiaCpfCgc(TConexao* conexao);
QString ControleGrade(TConexao* conexao);
QString ControleSerie(TConexao* conexao);
QVariant DecimaisPrecoDigNf(TConexao* conexao);
QVariant DecimaisQtdeEnt(TConexao* conexao);
QString PedirSegNumPdv(TConexao* conexao);
QString PrecoCustoInt(TConexao* conexao);
QVariant TamanhoSerial(TConexao* conexao);
QString TipoControleSubst(TConexao* conexao);
}

namespace Entidades::ParaNf {
QString ConsideraDescontoIpi(TConexao* conexao);
}

namespace Entidades::ParaNfe {
QString CodRegTribut(TConexao* conexao, const QVariant& codEmpresa);
}

namespace Entidades::ParaPag {
QString InfCentroCusto(TConexao* conexao);
QString PermiteParcelasPagarDatasIguais(TConexao* conexao);
}

namespace Entidades::ParaPdv {
QVariant PrecoKit(TConexao* conexao);
}

namespace Entidades::ParaPosto {
QString TipoArredondamento(TConexao* conexao);
}

namespace Entidades::ParaRentabilidade {
QString AtivaRentabilidade(TConexao* conexao);
}

namespace Entidades::ParaTlm {
QString CodOperProntaEntre(TConexao* conexao);
QString GravaVenda(TConexao* conexao);
}
