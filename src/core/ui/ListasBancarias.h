#pragma once
// The bank, agency and account lookups of the registers with a bank
// integration: the lists beside the code edits (agencies of the typed bank,
// accounts of the typed bank and agency) and the existence checks, codes
// zero-filled to 4 (bank) and 5 (agency) as stored.
#include <QString>
#include <QVariantList>

class TCodigoDescricao;
class TConexao;

// Fills a lookup list from a query of (CODIGO, MOSTRA) whose parameters are
// :P1, :P2... in the order given, keeping the typed code.
void PCarregaListaCodigo(TCodigoDescricao* caixa, TConexao* conexao, const QString& sql,
                         const QVariantList& parametros = {});
void PCarregaBancos(TCodigoDescricao* caixa, TConexao* conexao);
void PCarregaAgencias(TCodigoDescricao* caixa, TConexao* conexao, const QString& banco);
void PCarregaContasBancarias(TCodigoDescricao* caixa, TConexao* conexao, const QString& banco,
                             const QString& agencia);
QString FCodigoBanco(const QString& banco);
QString FCodigoAgencia(const QString& agencia);
bool FBancoExiste(TConexao* conexao, const QString& banco);
bool FAgenciaExiste(TConexao* conexao, const QString& banco, const QString& agencia);
bool FContaBancariaExiste(TConexao* conexao, const QString& banco, const QString& agencia, const QString& conta);
