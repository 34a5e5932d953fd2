#pragma once

class TDatabase;
class TSQLConnection;

// The main window's connections, reachable by every screen (set by the main
// window when it connects; null before that).
struct TConexoesPrincipais {
    TDatabase* RoDuduriv = nullptr;
    TSQLConnection* ZeZidivud = nullptr;
    TSQLConnection* ZeZidivudLocal = nullptr;
    TSQLConnection* zeZidivudFinanceiro = nullptr;
};

TConexoesPrincipais& ConexoesPrincipais();
