#pragma once

class TAtualizaBaseDados;

// Routines of the update steps for the optical prescriptions: the doctor,
// family, status and prescription tables (step "ATUALIZANDO BANCO 14.02")
// and the migration of the customers' optical consultations (step
// "ATUALIZANDO BANCO 13.11"). Each logs its failures in the updater's error
// table and goes on.
void PCriaTabelasReceitas(TAtualizaBaseDados& atu);
void PCriaTabelaMedicos(TAtualizaBaseDados& atu);
void PCriaTabelaFamilia(TAtualizaBaseDados& atu);
void PCriaTabelaStatusPedido(TAtualizaBaseDados& atu);
void PInsereStatusPedido(TAtualizaBaseDados& atu, const char* codigo, const char* descricao);
void PCriaTabelaStatusReceita(TAtualizaBaseDados& atu);
void PInsereStatusReceita(TAtualizaBaseDados& atu, const char* codigo, const char* descricao);
void PCriaTabelaReceitaOftalmologica(TAtualizaBaseDados& atu);
void PCriaTabelaCab_ReceitaOftalmologica(TAtualizaBaseDados& atu);
void PAlteraDadosOftalmologicos(TAtualizaBaseDados& atu);
