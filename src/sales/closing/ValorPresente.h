#pragma once

// Present value of n payments p at the end of each period at `taxa` per
// period (0.02 for 2 %): p x (1 - (1 + taxa)^-n) / taxa; p x n at rate 0;
// 0 when (1 + taxa)^n exceeds 10^16. A rate of -100 % or less raises.
double FValorPresente(double taxa, int n, double p);
