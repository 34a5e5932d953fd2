#pragma once

// What the supplier register's source files share: message captions, the
// contact grid's columns and the columns a customer copy takes.
#include "registers/suppliers/FCdForne.h"

#include <QString>

#include <utility>

namespace forne {

inline const QString kAlerta = QStringLiteral("Alerta");
inline const QString kInformacao = QStringLiteral("Informação");
inline const QString kConfirmacao = QStringLiteral("Confirmação");

namespace contatos {
enum ColunaContato { ccNome, ccTelefone, ccEmail, ccDepartamento, ccFax };
}

// The customer's columns a copy takes into the supplier's fields (the
// place and the document go through the city group).
inline const std::pair<const char*, QLineEdit* TFCdForne::*> kCopiaCliente[] = {
    {"NOME", &TFCdForne::Nome},         {"NOMEFANTASIA", &TFCdForne::NomeFantasia},
    {"ENDERECO", &TFCdForne::Endereco}, {"BAIRRO", &TFCdForne::Bairro},
    {"FONE", &TFCdForne::Fone},         {"FAX", &TFCdForne::Fax},
    {"CELULAR", &TFCdForne::Celular},   {"CONTATO", &TFCdForne::Contato},
    {"HOMEPAGE", &TFCdForne::HomePage}, {"EMAIL", &TFCdForne::EMail},
};

} // namespace forne
