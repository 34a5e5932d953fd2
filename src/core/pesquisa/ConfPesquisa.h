#pragma once

#include <QString>
#include <QStringList>

class TConexao;
class TDataSet;

// Key of CONFPESQUISA the search-column routines and TFConfPesq work on
// ("PRODUTO", "CLIENTE", "FORNECE").
QString& TabelaPesquisa();

// Folder of "RuzavID.ini" (the program's folder unless set).
QString& PastaPreferencias();
QString ArquivoPreferencias();

// Column names of a table, in their order ("" when the table does not exist).
QStringList FColunasTabela(TConexao* conexao, const QString& tabela);

// The stored column list of CONFPESQUISA ("A#B#C#") for the key, upper-cased
// and kept only where the name is a column of the table (a stored list is
// spliced into a SELECT, so nothing else may pass). Decimals in *decimais
// (-1 without a configuration). Empty when not configured or unreadable.
QStringList FCamposPesquisa(TConexao* conexao, const QString& chave, const QString& tabela, int* decimais = nullptr);

// Saves the column list and decimals of a key in CONFPESQUISA (one
// transaction: the row is replaced).
void PGravaConfPesquisa(TConexao* conexao, const QString& chave, const QStringList& campos, int decimais);

class TGradeDados;

// Builds the grid's columns from the configured list of TabelaPesquisa()
// (one per name, in order). Without a readable configuration the grid is
// left as it was. Answers whether it changed the grid.
bool MontaColunasPesquisa(TConexao* conexao, const QString& tabela, TGradeDados& grade);

// The SELECT of a search from the configured list of a key: "select * from "
// + table without one; for CLIENTE the columns are prefixed "CLIENTE." and the
// city's name comes from CIDADES by a left join on CODCIDADE. A read error
// shows "Ocorreu um erro durante a abertura da configuração de pesquisa:" +
// the message + "Entre em contato com o suporte!" and gives the plain select.
QString MontaSqlColunasPesquisa(TConexao* conexao, const QString& chave, const QString& tabela);

// Shows every number column of the grid with the configured decimals of the
// key (nothing changes when the configuration cannot be read).
void PAplicaDecimaisPesquisa(TConexao* conexao, const QString& chave, const QString& tabela, TGradeDados& grade);

// The same from a CONFPESQUISA dataset of the screen: DECIMAIS of its
// current row (opened for TabelaPesquisa() when it is closed). Nothing
// changes when it cannot be read, has no row or no decimals.
void PAplicaDecimaisPesquisaDbx(TDataSet& configuracao, TGradeDados& grade);
