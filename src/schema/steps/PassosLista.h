#pragma once

#include <QString>

// The bodies of the update steps, one function per step, listed under their
// step names in the run list's body table.

class TAtualizaBaseDados;
class QString;

// Fiscal front-end (ECF).
void PassoEcf911c(TAtualizaBaseDados& a);
void PassoEcf912c(TAtualizaBaseDados& a);
void PassoEcf1003a(TAtualizaBaseDados& a);
void PassoEcf1004e(TAtualizaBaseDados& a);
void PassoEcf1006b(TAtualizaBaseDados& a);
void PassoEcf1007a(TAtualizaBaseDados& a);
void PassoEcf1008a(TAtualizaBaseDados& a);
void PassoEcf1010b(TAtualizaBaseDados& a);
void PassoEcf1102a(TAtualizaBaseDados& a);
void PassoEcf1104a(TAtualizaBaseDados& a);
void PassoEcf1105a(TAtualizaBaseDados& a);
void PassoEcf1106(TAtualizaBaseDados& a);
void PassoEcf1107(TAtualizaBaseDados& a);
void PassoEcf1108(TAtualizaBaseDados& a);
void PassoEcf1109(TAtualizaBaseDados& a);
void PassoEcf1110(TAtualizaBaseDados& a);
void PassoEcf1111(TAtualizaBaseDados& a);
void PassoEcf1112(TAtualizaBaseDados& a);
void PassoEcf1203(TAtualizaBaseDados& a);
void PassoEcf1207(TAtualizaBaseDados& a);
void PassoEcf1305(TAtualizaBaseDados& a);
void PassoEcf1401(TAtualizaBaseDados& a);

// Materials.
void PassoGeracaoMateriais(TAtualizaBaseDados& a);
// The delivery triggers of the materials invoice items.
void PCriaTriggersEntregaMat(TAtualizaBaseDados& a);

// Fuel station (RUZIR).
void PassoRuzir302df(TAtualizaBaseDados& a);
void PassoRuzir302e(TAtualizaBaseDados& a);
void PassoRuzir307e(TAtualizaBaseDados& a);
void PassoRuzir1103d(TAtualizaBaseDados& a);
void PassoRuzir1110e(TAtualizaBaseDados& a);
void PassoRuzir1201a(TAtualizaBaseDados& a);
void PassoRuzir1409(TAtualizaBaseDados& a);

// Materials, service orders, other systems and the archive.
void PassoMateriais(TAtualizaBaseDados& a);
void PassoMateriais1102A(TAtualizaBaseDados& a);
void PassoOs10(TAtualizaBaseDados& a);
void PassoOs1203(TAtualizaBaseDados& a);
void PassoPedidocs(TAtualizaBaseDados& a);
void PassoPedidocs1011a(TAtualizaBaseDados& a);
void PassoPedidocs1407a(TAtualizaBaseDados& a);
void PassoArquivoMorto(TAtualizaBaseDados& a);
void PassoTareRoi(TAtualizaBaseDados& a);
void PassoCallCenter1104dc(TAtualizaBaseDados& a);

// Purchasing.
void PassoGeracaoCompras(TAtualizaBaseDados& a);
void PassoCompras908c(TAtualizaBaseDados& a);
void PassoCompras910a(TAtualizaBaseDados& a);
void PassoCompras912d(TAtualizaBaseDados& a);
void PassoCompras1104d(TAtualizaBaseDados& a);
void PassoCompras1106a(TAtualizaBaseDados& a);
void PassoCompras1107a(TAtualizaBaseDados& a);
void PassoCompras1407(TAtualizaBaseDados& a);

// Accounting.
void PassoContabilidade(TAtualizaBaseDados& a);

// The second sales module.
void PassoCriandoTabelasVendas2(TAtualizaBaseDados& a);
void PassoVendas301cd(TAtualizaBaseDados& a);
void PassoVendas303ca(TAtualizaBaseDados& a);
void PassoVendas305(TAtualizaBaseDados& a);
void PassoVendas307(TAtualizaBaseDados& a);
void PassoVendas308(TAtualizaBaseDados& a);
void PassoVendas309(TAtualizaBaseDados& a);
void PassoVendas1202(TAtualizaBaseDados& a);
void PassoVendas0511(TAtualizaBaseDados& a);
void PassoVendas0607(TAtualizaBaseDados& a);
void PassoVendas0804(TAtualizaBaseDados& a);

// Database layout 9.07 to 9.12.
void PassoBanco907d(TAtualizaBaseDados& a);
void PassoBanco910a(TAtualizaBaseDados& a);
void PassoBanco912a(TAtualizaBaseDados& a);
void PassoBanco1003d(TAtualizaBaseDados& a);
void PassoBanco1004d(TAtualizaBaseDados& a);

// Database layout 10.03 to 10.07.
void PassoBanco1005d(TAtualizaBaseDados& a);
void PassoBanco1007a(TAtualizaBaseDados& a);

// Database layout 10.09 and 10.11.
void PassoBanco1009a(TAtualizaBaseDados& a);
void PassoBanco1011(TAtualizaBaseDados& a);

// Database layout 11.01 to 11.04.
void PassoBanco1101a(TAtualizaBaseDados& a);
void PassoBanco1102a(TAtualizaBaseDados& a);
void PassoBanco1104a(TAtualizaBaseDados& a);
// Database layout 11.05 to 11.08.
void PassoBanco1105a(TAtualizaBaseDados& a);
void PassoBanco1106a(TAtualizaBaseDados& a);
void PassoBanco1107a(TAtualizaBaseDados& a);
void PassoBanco1108a(TAtualizaBaseDados& a);
// Database layout 11.09 to 12.01.
void PassoBanco1109A(TAtualizaBaseDados& a);
void PassoBanco1110(TAtualizaBaseDados& a);
void PassoBanco1111(TAtualizaBaseDados& a);
void PassoBanco1112(TAtualizaBaseDados& a);
void PassoBanco1201(TAtualizaBaseDados& a);
// Database layout 12.03 to 12.07.
void PassoBanco1203(TAtualizaBaseDados& a);
void PassoBanco1204(TAtualizaBaseDados& a);
void PassoBanco1205(TAtualizaBaseDados& a);
void PassoBanco1207b(TAtualizaBaseDados& a);
// The reservation items' and batch write-offs' triggers (installed again by
// later steps in the same form).
void PTriggersReservasI(TAtualizaBaseDados& a);
void PTriggersLoteMovBaixa(TAtualizaBaseDados& a);

// Database layout 12.11.
void PassoBanco1211a(TAtualizaBaseDados& a);

// Database layout 13.02 and 13.05.
void PassoBanco1302a(TAtualizaBaseDados& a);
void PassoBanco1305(TAtualizaBaseDados& a);
// The per-branch quote generators (run again by later steps).
void PGeradoresOrcamento(TAtualizaBaseDados& a);
// The customer-address triggers of the complement records.
void PTriggersCompClie(TAtualizaBaseDados& a);

// Database layout 13.08.
void PassoBanco1308(TAtualizaBaseDados& a);
void PassoBanco1311(TAtualizaBaseDados& a);
void PassoBanco1402(TAtualizaBaseDados& a);
// Drops a primary key not named after its table.
void pexcluirpk(TAtualizaBaseDados& a, const QString& tabela);

// The purchase invoices' vehicle plate.
void PassoAtualizaPlacaVeiculo(TAtualizaBaseDados& a);
// The series and date of accepted NF-e number voidings.
void PassoAtualizaNFeInutilizada(TAtualizaBaseDados& a);

// Database layout 14.07 and 14.12.
void PassoBanco1407(TAtualizaBaseDados& a);
void PassoBanco1412(TAtualizaBaseDados& a);
// Every branch whose fiscal front-end imports orders gets its own order-number
// generator (GENPDV and the branch code), started at the highest station
// order; an existing generator is left as it is. Failures are logged under
// the label.
void PAtualizaGenPDVPorEmpresa(TAtualizaBaseDados& a, const QString& rotulo);

// The last step of the list, run at every update run.
void PassoBanco1504(TAtualizaBaseDados& a);
// The stock ledger's routines and triggers in the base's form (each one only
// where it differs) and the check that its update trigger is active: run by
// step 13.08 and again by the last step.
void PRotinasRazaoEstoque(TAtualizaBaseDados& a);
// The station's own upkeep, run by the last step: the fuel book's sheet
// count, stock rows of branch codes that are no branch, and every branch's
// cash balance row.
void PassosPosto(TAtualizaBaseDados& a);
