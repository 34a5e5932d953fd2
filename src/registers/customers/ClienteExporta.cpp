// "E&xportar": the customer on screen copied to the fiscal database.
#include "registers/customers/Cliente.h"
#include "registers/customers/ExportaClienteFiscal.h"

#include "core/Excecoes.h"
#include "core/GravadorRegistro.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"

#include <QLineEdit>
#include <QPushButton>

// Without a fiscal connection the click does nothing. Any std::exception from the export is shown
// as a warning with its text, and the success message appears only when none was thrown.
void TFCadClie::BtExportarClick()
{
    TConexao* fiscal = FConexaoFiscalClientes();
    if (!fiscal)
        return;
    try {
        PExportaCliente(Conexao(), fiscal, CodCliente->text().trimmed());
        MsgInformacao(QStringLiteral("Dados exportados com sucesso."));
    } catch (const std::exception& e) {
        MsgAviso(QStringLiteral("Ocorreu um erro durante a exportação do cliente:\n") + QString::fromUtf8(e.what()));
    }
}
