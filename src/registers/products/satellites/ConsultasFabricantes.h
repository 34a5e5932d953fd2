#pragma once

#include <QString>
#include <optional>

class TConexao;

// The maker register's look-up by document.
class TConsultasFabricantes
{
public:
    // The code of the maker with this CNPJ/CPF, as the field shows it (none:
    // no maker has it).
    static std::optional<QString> CodigoPorDocumento(TConexao* conexao, const QString& cgcCpf);
};
