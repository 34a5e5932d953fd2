/*
 * Groups, one namespace per table, the statements and readers for the PARA tables and NFECERT.
 * Most readers select a single column with first 1 and pass an empty parameter list, so without an
 * order by they read whichever row the database returns first. Readers keyed by company bind
 * codEmpresa instead. Text readers use FPrimeiroTexto, while readers that return a QVariant use
 * FPrimeiroValor and leave numeric conversion to the caller.
 */
#include "core/entidades/Parametros.h"

#include "core/GravadorRegistro.h"
#include "core/db/Valores.h"

namespace Entidades::ParaCad {

// Dicionario::SqlExisteAbrirComboFiliais tests whether this column exists in PARACAD.
QString AbrirComboFiliais(TConexao* conexao)
{
    return FPrimeiroTexto(conexao, QStringLiteral("select first 1 ABRIRCOMBOFILIAIS from PARACAD"), {});
}

// CodClienteEmp, MascaraTelefone and ModeloLeitorDigital run the exported SqlPrimeiro accessors,
// so each reader and its accessor run the same query.
QString CodClienteEmp(TConexao* conexao)
{
    return FPrimeiroTexto(conexao, Entidades::ParaCad::SqlPrimeiroCodClienteEmp(), {});
}

QString MascaraTelefone(TConexao* conexao)
{
    return FPrimeiroTexto(conexao, Entidades::ParaCad::SqlPrimeiroMascaraTelefone(), {});
}

QString ModeloLeitorDigital(TConexao* conexao)
{
    return FPrimeiroTexto(conexao, Entidades::ParaCad::SqlPrimeiroModeloLeitorDigital(), {});
}

QString SqlLinhas()
{
    return QStringLiteral("Select * From ParaCad");
}

QString SqlPrimeiroCodClienteEmp()
{
    return QStringLiteral("select first 1 CODCLIENTEEMP from PARACAD");
}

QString SqlPrimeiroMascaraTelefone()
{
    return QStringLiteral("select first 1 MASCARATELEFONE from PARACAD");
}

QString SqlPrimeiroModeloLeitorDigital()
{
    return QStringLiteral("select first 1 MODELOLEITORDIGITAL from PARACAD");
}

QString SqlPrimeiroUsarGenPdv()
{
    return QStringLiteral("select first 1 USARGENPDV from PARACAD");
}

// This statement has no first 1, so it returns every PARACAD row.
QString SqlSolicitaSenhaAlcadaParametros()
{
    return QStringLiteral("Select SolicitaSenhaAlcadaParametros From ParaCad");
}

}

namespace Entidades::ParaCtb {

QString ContasPorFilial(TConexao* conexao)
{
    return FPrimeiroTexto(conexao, QStringLiteral("select first 1 CONTASPORFILIAL from PARACTB"), {});
}

}

namespace Entidades::ParaFat {

// Each PARAFAT reader fetches one column. ControleSerie, DecimaisPrecoDigNf and PrecoCustoInt go
// through exported accessors, while the others inline their text.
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
    return FPrimeiroTexto(conexao, Entidades::ParaFat::SqlPrimeiroControleSerie(), {});
}

// Returned as a QVariant rather than text, so the caller does the numeric conversion.
QVariant DecimaisPrecoDigNf(TConexao* conexao)
{
    return FPrimeiroValor(conexao, Entidades::ParaFat::SqlPrimeiroDecimaisPrecoDigNf(), {});
}

QVariant DecimaisQtdeEnt(TConexao* conexao)
{
    return FPrimeiroValor(conexao, QStringLiteral("select first 1 DECIMAISQTDEENT from PARAFAT"), {});
}

QString PedirSegNumPdv(TConexao* conexao)
{
    return FPrimeiroTexto(conexao, QStringLiteral("select first 1 PEDIRSEGNUMPDV from PARAFAT"), {});
}

// Unlike the other PARAFAT readers, SqlPrecoCustoInt has no first 1, so the statement returns
// every row of PARAFAT rather than at most one.
QString PrecoCustoInt(TConexao* conexao)
{
    return FPrimeiroTexto(conexao, Entidades::ParaFat::SqlPrecoCustoInt(), {});
}

// TamanhoSerial and DecimaisQtdeEnt come back as QVariant, so a NULL setting is not turned into
// text here.
QVariant TamanhoSerial(TConexao* conexao)
{
    return FPrimeiroValor(conexao, QStringLiteral("select first 1 TAMANHOSERIAL from PARAFAT"), {});
}

QString TipoControleSubst(TConexao* conexao)
{
    return FPrimeiroTexto(conexao, QStringLiteral("select first 1 TIPOCONTROLESUBST from PARAFAT"), {});
}

QString SqlLinhas()
{
    return QStringLiteral("Select * From ParaFat");
}

QString SqlPrecoCustoInt()
{
    return QStringLiteral("select PRECOCUSTOINT from PARAFAT");
}

// %1 is a QString::arg slot, and the caller must fill in a PARAFAT column name with arg() before
// running the statement. That name becomes part of the SQL text rather than a bound value. For
// example, .arg("MASCPRECO") gives exactly the text of SqlPrimeiroMascPreco.
QString SqlPrimeiroCampo()
{
    return QStringLiteral("select first 1 %1 from PARAFAT");
}

QString SqlPrimeiroControleSerie()
{
    return QStringLiteral("select first 1 CONTROLESERIE from PARAFAT");
}

QString SqlPrimeiroDecimaisPrecoDigNf()
{
    return QStringLiteral("SELECT FIRST 1 DECIMAISPRECODIGNF FROM PARAFAT");
}

QString SqlPrimeiroMascPreco()
{
    return QStringLiteral("select first 1 MASCPRECO from PARAFAT");
}

QString SqlPrimeiroMascQuant()
{
    return QStringLiteral("select first 1 MASCQUANT from PARAFAT");
}

QString SqlPrimeiroNaoInsereFrete()
{
    return QStringLiteral("select first 1 NAOINSEREFRETE from PARAFAT");
}

}

namespace Entidades::ParaNf {

QString ConsideraDescontoIpi(TConexao* conexao)
{
    return FPrimeiroTexto(conexao, Entidades::ParaNf::SqlPrimeiroConsideraDescontoIpi(), {});
}

QString SqlPrimeiroConsideraDescontoIpi()
{
    return QStringLiteral("SELECT FIRST 1 CONSIDERADESCONTOIPI FROM PARANF");
}

}

namespace Entidades::ParaNfe {

// PARANFE is read per company: the row is chosen by CODEMPRESA bound as :P1, not by first 1.
QString CodRegTribut(TConexao* conexao, const QVariant& codEmpresa)
{
    return FPrimeiroTexto(conexao, QStringLiteral("select CODREGTRIBUT from PARANFE where CODEMPRESA = :P1"), {codEmpresa});
}

// Reads NFECERT, not PARANFE, and binds the company as :PEmpresa.
QString SqlTextoCertificadoPorCodEmpresa()
{
    return QStringLiteral("SELECT TEXTOCERTIFICADO FROM NFECERT WHERE CODEMPRESA = :PEmpresa");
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
    return FPrimeiroValor(conexao, Entidades::ParaPdv::SqlPrimeiroPrecoKit(), {});
}

QString SqlLinhas()
{
    return QStringLiteral("Select * From ParaPdv");
}

QString SqlPrimeiroPrecoKit()
{
    return QStringLiteral("select first 1 PRECOKIT from PARAPDV");
}

}

namespace Entidades::ParaPosto {

QString TipoArredondamento(TConexao* conexao)
{
    return FPrimeiroTexto(conexao, Entidades::ParaPosto::SqlPrimeiroTipoArredondamento(), {});
}

QString SqlPrimeiroTipoArredondamento()
{
    return QStringLiteral("SELECT FIRST 1 TIPOARREDONDAMENTO FROM PARAPOSTO");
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
    return FPrimeiroTexto(conexao, Entidades::ParaTlm::SqlPrimeiroCodOperProntaEntre(), {});
}

QString GravaVenda(TConexao* conexao)
{
    return FPrimeiroTexto(conexao, QStringLiteral("select first 1 GRAVAVENDA from PARATLM"), {});
}

QString SqlLinhas()
{
    return QStringLiteral("Select * From ParaTlm");
}

QString SqlPrimeiroCodOperProntaEntre()
{
    return QStringLiteral("select first 1 CODOPERPRONTAENTRE from PARATLM");
}

}

namespace Entidades::ParaMPdv {

// Selects PARAMPDV settings for one company, bound by name as :PCodEmpresa.
QString SqlLinhaPorCodEmpresa()
{
    return QStringLiteral("Select * From Parampdv Where CodEmpresa = :PCodEmpresa");
}

}

namespace Entidades::ParaPesq {

// With neither first 1 nor a filter, this returns chave1 to chave3 from every PARAPESQ row.
QString SqlChave1Chave2Chave3()
{
    return QStringLiteral("SELECT chave1, chave2, chave3 FROM parapesq");
}

QString SqlLinhas()
{
    return QStringLiteral("Select * From ParaPesq");
}

}
