#include "core/entidades/Parametros.h"

#include "core/GravadorRegistro.h"
#include "core/db/Valores.h"

namespace Entidades::ParaCad {

QString AbrirComboFiliais(TConexao* conexao)
{
    return FPrimeiroTexto(conexao, QStringLiteral("select first 1 ABRIRCOMBOFILIAIS from PARACAD"), {});
}

QString CodClienteEmp(TConexao* conexao)
{
    return FPrimeiroTexto(conexao, QStringLiteral("select first 1 CODCLIENTEEMP from PARACAD"), {});
}

QString MascaraTelefone(TConexao* conexao)
{
    return FPrimeiroTexto(conexao, QStringLiteral("select first 1 MASCARATELEFONE from PARACAD"), {});
}

QString ModeloLeitorDigital(TConexao* conexao)
{
    return FPrimeiroTexto(conexao, QStringLiteral("select first 1 MODELOLEITORDIGITAL from PARACAD"), {});
}

}

namespace Entidades::ParaCtb {

QString ContasPorFilial(TConexao* conexao)
{
    return FPrimeiroTexto(conexao, QStringLiteral("select first 1 CONTASPORFILIAL from PARACTB"), {});
}

}

namespace Entidades::ParaFat {

QString BloqueiaCpfCgc(TConexao* conexao)
{
    return FPrimeiroTexto(conexao, QStringLiteral("select first 1 BLOQUEIACPFCGC from PARAFAT"), {});
}

QString ControleGrade(TConexao* conexao)
{
    return FPrimeiroTexto(conexao, QStringLiteral("select first 1 CONTROLEGRADE from PARAFAT"), {});
}

QString ControleSerie(TConexao* conexao)
{
    return FPrimeiroTexto(conexao, QStringLiteral("select first 1 CONTROLESERIE from PARAFAT"), {});
}

QVariant DecimaisPrecoDigNf(TConexao* conexao)
{
    return FPrimeiroValor(conexao, QStringLiteral("select first 1 DECIMAISPRECODIGNF from PARAFAT"), {});
}

QVariant DecimaisQtdeEnt(TConexao* conexao)
{
    return FPrimeiroValor(conexao, QStringLiteral("select first 1 DECIMAISQTDEENT from PARAFAT"), {});
}

QString PedirSegNumPdv(TConexao* conexao)
{
    return FPrimeiroTexto(conexao, QStringLiteral("select first 1 PEDIRSEGNUMPDV from PARAFAT"), {});
}

QString PrecoCustoInt(TConexao* conexao)
{
    return FPrimeiroTexto(conexao, QStringLiteral("select PRECOCUSTOINT from PARAFAT"), {});
}

QVariant TamanhoSerial(TConexao* conexao)
{
    return FPrimeiroValor(conexao, QStringLiteral("select first 1 TAMANHOSERIAL from PARAFAT"), {});
}

QString TipoControleSubst(TConexao* conexao)
{
    return FPrimeiroTexto(conexao, QStringLiteral("select first 1 TIPOCONTROLESUBST from PARAFAT"), {});
}

}

namespace Entidades::ParaNf {

QString ConsideraDescontoIpi(TConexao* conexao)
{
    return FPrimeiroTexto(conexao, QStringLiteral("select first 1 CONSIDERADESCONTOIPI from PARANF"), {});
}

}

namespace Entidades::ParaNfe {

QString CodRegTribut(TConexao* conexao, const QVariant& codEmpresa)
{
    return FPrimeiroTexto(conexao, QStringLiteral("select CODREGTRIBUT from PARANFE where CODEMPRESA = :P1"), {codEmpresa});
}

}

namespace Entidades::ParaPag {

QString InfCentroCusto(TConexao* conexao)
{
    return FPrimeiroTexto(conexao, QStringLiteral("select first 1 INFCENTROCUSTO from PARAPAG"), {});
}

QString PermiteParcelasPagarDatasIguais(TConexao* conexao)
{
    return FPrimeiroTexto(conexao, QStringLiteral("select first 1 PERMITEPARCELASPAGARDATASIGUAIS from PARAPAG"), {});
}

}

namespace Entidades::ParaPdv {

QVariant PrecoKit(TConexao* conexao)
{
    return FPrimeiroValor(conexao, QStringLiteral("select first 1 PRECOKIT from PARAPDV"), {});
}

}

namespace Entidades::ParaPosto {

QString TipoArredondamento(TConexao* conexao)
{
    return FPrimeiroTexto(conexao, QStringLiteral("select first 1 TIPOARREDONDAMENTO from PARAPOSTO"), {});
}

}

namespace Entidades::ParaRentabilidade {

QString AtivaRentabilidade(TConexao* conexao)
{
    return FPrimeiroTexto(conexao, QStringLiteral("select first 1 ATIVARENTABILIDADE from PARARENTABILIDADE"), {});
}

}

namespace Entidades::ParaTlm {

QString CodOperProntaEntre(TConexao* conexao)
{
    return FPrimeiroTexto(conexao, QStringLiteral("select first 1 CODOPERPRONTAENTRE from PARATLM"), {});
}

QString GravaVenda(TConexao* conexao)
{
    return FPrimeiroTexto(conexao, QStringLiteral("select first 1 GRAVAVENDA from PARATLM"), {});
}

}
