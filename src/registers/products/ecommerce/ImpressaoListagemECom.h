#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

class TConexao;

// Prints the listing of the products with e-commerce data (rows as
// TDadosProdutoECommerce::ListaProdutosECom gives them) on a 160-column
// page, with the printer set up as the report `nomeRelatorio` is kept;
// `visualiza` shows it on the screen first. Nothing is printed when the
// printer setup is given up.
void PImprimeListagemECom(TConexao* conexao, const QString& nomeRelatorio, bool visualiza,
                          const QList<QVariantMap>& linhas);
