#pragma once

#include <QString>
#include <memory>

class TConexao;
class TQuery;

// The codes a station report's filter takes (branch, shift, salesperson):
// the list each drop-down offers and the look-up of a typed code.
namespace CodigosRelatorioPosto {

enum class TTipo { Empresa, Turno, Vendedor };

// The kind of a filter field by its object name ("CodEmpresaIni",
// "CodEmpresaFim", "CodTurno", "CodVendedor"); false for any other field.
bool FTipoDoCampo(const QString& nomeCampo, TTipo& tipo);

// The rows of a drop-down, in code order, and the columns of code and
// description in them.
struct TLista {
    std::unique_ptr<TQuery> linhas;
    QString colunaCodigo, colunaDescricao;
};
TLista FAbreLista(TConexao* conexao, TTipo tipo);

// The code as stored (zero-filled where the register keeps it so, unless
// `comoDigitado` asks for the code exactly as typed), empty when there is
// none; and the message for a code not found.
QString FCodigoCadastrado(TConexao* conexao, TTipo tipo, const QString& digitado, bool comoDigitado = false);
QString FMensagemNaoCadastrado(TTipo tipo);

// The lowest or highest branch code: a report printed with no branch takes
// them all.
QString FEmpresaLimite(TConexao* conexao, bool primeira);

} // namespace CodigosRelatorioPosto
