#pragma once

#include <QString>

class TQueryBdeDbExpress;

// The maker register's query: every maker, or the makers of one CNPJ/CPF.
class TConsultasFabricantes
{
public:
    // Sets the statement of every maker (not opened).
    static void PreparaTodos(TQueryBdeDbExpress& q);
    static void AbrePorDocumento(TQueryBdeDbExpress& q, const QString& cgcCpf);
};
