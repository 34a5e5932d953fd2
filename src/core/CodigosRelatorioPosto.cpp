/*
 * Drives the station reports' code filters from one table of definitions per kind. Each definition
 * holds the list statement and its code and description columns, the check statement, the
 * zero-fill width and the not-found message. Every public function except FTipoDoCampo and
 * FEmpresaLimite looks its kind up in that table.
 */
#include "core/CodigosRelatorioPosto.h"

#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/db/Query.h"
#include "core/entidades/Filial.h"

namespace CodigosRelatorioPosto {

namespace {

struct TDefinicao {
    TTipo tipo;
    const char* lista;
    const char* codigo;
    const char* descricao;
    const char* conferencia;
    // Width to zero-fill a typed code to; 0 keeps the code as typed, only trimmed.
    int digitos;
    const char* naoCadastrado;
};

const TDefinicao kDefinicoes[] = {
    {TTipo::Empresa, "SELECT * FROM FILIAIS ORDER BY CODEMPRESA", "CODEMPRESA", "RAZAOSOCIAL",
     "select CODEMPRESA from FILIAIS where CODEMPRESA = :P1", 2, "Empresa não cadastrada !"},
    {TTipo::Turno, "SELECT * FROM TURNOS ORDER BY CODTURNO", "CODTURNO", "DESCRICAO",
     "select CODTURNO from TURNOS where CODTURNO = :P1", 2, "Turno não cadastrado !"},
    {TTipo::Vendedor, "SELECT * FROM VENDEND ORDER BY CODVENDEDOR", "CODVENDEDOR", "NOME",
     "select CODVENDEDOR from VENDEND where CODVENDEDOR = :P1", 0, "Vendedor não cadastrado !"},
};

const TDefinicao& Definicao(TTipo tipo)
{
    for (const TDefinicao& d : kDefinicoes)
        if (d.tipo == tipo)
            return d;
    // Not reached for the three kinds in the table; it returns the first row instead of failing.
    return kDefinicoes[0];
}

} // namespace

bool FTipoDoCampo(const QString& nomeCampo, TTipo& tipo)
{
    if (nomeCampo == QLatin1String("CodEmpresaIni") || nomeCampo == QLatin1String("CodEmpresaFim"))
        tipo = TTipo::Empresa;
    else if (nomeCampo == QLatin1String("CodTurno"))
        tipo = TTipo::Turno;
    else if (nomeCampo == QLatin1String("CodVendedor"))
        tipo = TTipo::Vendedor;
    else
        return false;
    return true;
}

TLista FAbreLista(TConexao* conexao, TTipo tipo)
{
    const TDefinicao& d = Definicao(tipo);
    TLista r;
    // The returned TLista owns the query, which stays open for the drop-down to read.
    r.linhas = std::make_unique<TQuery>();
    r.linhas->SetConnection(conexao);
    r.linhas->SQL().SetText(QString::fromUtf8(d.lista));
    r.linhas->Open();
    r.colunaCodigo = QString::fromLatin1(d.codigo);
    r.colunaDescricao = QString::fromLatin1(d.descricao);
    return r;
}

QString FCodigoCadastrado(TConexao* conexao, TTipo tipo, const QString& digitado, bool comoDigitado)
{
    const TDefinicao& d = Definicao(tipo);
    QString codigo = digitado.trimmed();
    // Example: a shift typed as "7" is checked as "07". Salespeople have width 0, so their code is
    // only trimmed.
    if (d.digitos > 0 && !comoDigitado)
        codigo = ZeroEsquerda(codigo, d.digitos);
    // The check statement selects the code itself, so the answer is the stored code, or empty when
    // there is none.
    return FPrimeiroTexto(conexao, QString::fromUtf8(d.conferencia), {codigo});
}

QString FMensagemNaoCadastrado(TTipo tipo) { return QString::fromUtf8(Definicao(tipo).naoCadastrado); }

QString FEmpresaLimite(TConexao* conexao, bool primeira)
{
    return FPrimeiroTexto(conexao, primeira ? Entidades::Filial::SqlMenorCodEmpresa()
                                            : Entidades::Filial::SqlMaiorCodEmpresa());
}

} // namespace CodigosRelatorioPosto
