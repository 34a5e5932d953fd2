#pragma once

class QObject;
class TSQLConnection;

// Gives every dbExpress dataset owned by the component (a form, frame or data
// module: its QObject children, recursively) that connection.
void AtribuiConexaoDbx(QObject* componente, TSQLConnection* conexao);
