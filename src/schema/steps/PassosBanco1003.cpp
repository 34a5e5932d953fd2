// Update steps of the 10.03 to 10.07 database layout.
#include "schema/steps/Passos.h"
#include "schema/steps/PassosLista.h"

using namespace passos;

// Day data of the fiscal printers by branch, bank return codes that carry a
// tariff, and settings.
void PassoBanco1007a(TAtualizaBaseDados& a)
{
    Campos(a, "ECFGERAL", "CODEMPRESA CHAR2 NN =\"00\"; TOTALFINANCIAMENTO NUMERICO =\"0\"");
    Campos(a, "PARAMAT", "BAIXAESTOQUEMATERIAIS VARCHAR1 =\"S\"");
    Campos(a, "PRELIQCAB", "VLRCREDITO NUMERICO =\"0\"");
    Campos(a, "PRELIQCHE", "BANDAMAGNETICA VARCHAR30");
    Campos(a, "CONFRETBANCOMTARIFA", "CODBANCO CHAR4 NN; CODRETBAN CHAR2 NN; DESCRICAO VARCHAR30; CODTIPOLAN VARCHAR3");
    Campos(a, "PARABAN", "TIPOLANTARIFA VARCHAR3");
    Campos(a, "PARACMP", "TIPOPRECOENTRADA INTEIRO =\"0\"; INTERVALOALERTAOC INTEIRO =\"0\"");
    Campos(a, "ORCITEMPROMOCAO", "CODPRODORIG VARCHAR6");
    Campos(a, "FICHACADASTRAL",
           "NOBENEFICIO VARCHAR20; NOCARTAO VARCHAR20; BANCOBENEFICIO VARCHAR20; NATURALIDADE VARCHAR30");
    Campos(a, "ORCCABE", "CANCELADO VARCHAR1");
    Campos(a, "PARAFAT", "DIASBLOQRECLOCAL INTEIRO =\"0\"");
    Pk(a, "PK_ECFGERAL", "ECFGERAL", "CODEMPRESA, PDV, DTULTRED");
    Pk(a, "PK_CONFRETBANCOMTARIFA", "CONFRETBANCOMTARIFA", "CODBANCO, CODRETBAN");
}
