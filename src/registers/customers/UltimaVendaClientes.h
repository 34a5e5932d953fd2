#pragma once

#include <QHash>
#include <QString>

class TConexao;

// The date ("dd/mm/yyyy") of each customer's last sale, by CODCLIENTE: the
// latest order marked invoiced ('S') of an operation that counts in the
// sales map (CDOPERC.MAPAVENDA 'S'). A customer without one is absent.
QHash<QString, QString> FUltimasVendasClientes(TConexao* conexao);
