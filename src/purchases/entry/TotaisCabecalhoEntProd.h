#pragma once

#include <QString>

// Amount fields of the purchase-entry header checked one by one: when the
// field is left with Enter and, in this order, by the header's Ok.
enum class TCampoTotalEntProd {
    IcmSubstit,
    Encargos,
    IpiEncargos,
    AliqIcmsEncargos,
    EncNaoTribut,
    DescPerc,
    DescVlrNf,
    DescBoleta,
    EncForaNf,
    TotalIss,
    IcmsStRepassar,
    IcmsStComplementar,
};

// The check of one header amount against the invoice total: the warning to
// show (the field is then emptied and focused), empty when it is accepted.
QString FConfereTotalCabecalhoEntProd(TCampoTotalEntProd campo, double valor, double totalNf);

// The discount check boxes of the header: "Desc. abate ICMS" is open only
// with a value discount; "Desc. Faz Parte Base ICMS ST" only with an ICMS-ST
// total and "Desconto Faz Parte Base de ICMS ST Fora NF" only without one.
// A box left closed is ticked.
bool FDescAbateIcmsAberto(double descVlrNf);
bool FDescBaseIcmsStAberto(double icmSubstit);
bool FDescBaseIcmsStForaNfAberto(double icmSubstit);
