#pragma once

// Installs the print-destination dialog and the text-report printer as the
// output of the station report frame.
void InstalaImpressaoRelatorioPosto();
