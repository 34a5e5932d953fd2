#pragma once

// The item's figures the ST paid outside the invoice is worked from; the
// purchase-invoice screen fills them before opening the dialog.
struct TFigurasStForaNf {
    double Quantidade = 0;
    double PrecoNf = 0;
    double DescUnitario = 0;    // 0 unless the invoice discounts the ST base
    double ValorIpi = 0;        // 0 unless the item's fiscal type is "3"
    double ValorIcms = 0;       // the item's own ICMS
    double BaseFrete = 0;       // the item's share of the freight ICMS base
    double AliqFrete = 0;       // percent
    double Encargos = 0;        // the item's share of the other charges
    double AliqEncargos = 0;    // percent
    double BaseEncargos = 0;    // percent
};

// The four values typed for the item.
struct TValoresStForaNf {
    double BaseSt = 0;
    double AliqSt = 0;
    double LucroSt = 0;
    double ValorSt = 0;
};

// ST value = (1 + margin%) x gross base x rate% x base% minus the credits of
// the own ICMS, the freight and the charges; 0 when the sum is not a number.
double FCalculaIcmsStForaNf(const TFigurasStForaNf& figuras, double lucro, double base, double aliquota);
