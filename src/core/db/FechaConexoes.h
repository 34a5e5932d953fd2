#pragma once

// Rolls back what is open on every connection of this thread and detaches
// it (the program's end on a termination signal). Defined beside the list
// of live connections (Conexao.cpp).
void FechaConexoesDaThread();
