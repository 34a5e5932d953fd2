#pragma once

#include <QByteArray>
#include <QString>

class TConexao;

// The fiscal-field mirror of a product: an eleven-line text of its code,
// description, tax situation, rate code and unit price, in Windows-1252 with
// CRLF line ends and a decimal comma whatever the machine's locale, and the
// MD5 of those bytes (32 upper-case hexadecimal digits).

// Rate code: ISS for a service, 0 under substitution, else the ECF rate when
// above 0, else the home-state rate; times 100, left-filled to 4 ("1800").
QString FCodigoAliquotaEspelho(const QString& tipoProd, const QString& substrib, double aliqIss, double aliqPdv,
                               double aliqIcms00);
// Tax situation letter: "S", "F", "T", "I" or "N".
QString FSituacaoTributariaEspelho(const QString& tipoProd, const QString& substrib, double baseIcms00,
                                   const QString& codigoAliquota, const QString& isentoOutras);
// The text's bytes.
QByteArray FTextoEspelhoMercadoria(const QString& codProd, const QString& descricao, const QString& situacao,
                                   double aliquota, double preco);
// Its digest.
QString PGeraEspelhoMercadoria(const QString& codProd, const QString& descricao, const QString& situacao,
                               double aliquota, double preco);
// Windows-1252 bytes of a text (characters outside it become "?").
QByteArray FTextoWindows1252(const QString& texto);

// Reads the product (in the connection's open transaction, so a save sees
// its own rows) and writes the digest into PRODUTODETALHE.ESPELHOMERCSERV.
// A product without a detail row is left as it is.
void PGravaEspelhoMercServ(TConexao* conexao, const QString& codProd);
