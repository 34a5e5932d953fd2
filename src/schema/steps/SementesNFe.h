#pragma once

// Seed routines of the NF-e parameter tables, called by the update steps
// that lay those tables down.

class TAtualizaBaseDados;

// Import settings of supplier NF-e files: for every branch with a PARANFE
// row, layouts "1.10" and "2.00" in PARANFEIMP with the branch's schema
// folder, and their two schema files in PARANFEIMPXSD (the layout first,
// the processed NF-e second). A layout the branch already has is left as it
// is. One transaction for the whole run; a failure rolls it back and is
// logged.
void PAlteraParaNFeImp(TAtualizaBaseDados& a);
