// Product register: deletion or deactivation of the product on screen.
#include "registers/products/FCdProd.h"

#include "core/Mensagens.h"
#include "registers/products/ProdutoExclusao.h"

#include <QLineEdit>
#include <QPushButton>

// Deletes the product on screen after the user confirms, or, when TExclusaoProduto finds
// movements, offers to deactivate it instead. The remote database then gets a fresh copy after
// deactivation or a delete after exclusion. An exception stops with a warning before the fields
// are cleared. With argumento zero, the form then cancels a selection-driven operation or restarts
// its current option.
void TFCdProd::PExclui(int argumento)
{
    QString codigo = CodProd->text().trimmed();
    if (MsgPergunta(QStringLiteral("Confirma a exclusão deste produto?"))) {
        TExclusaoProduto exclusao(Conexao());
        try {
            // Any ledger row in any branch, or an order item, keeps the product.
            if (exclusao.Movimentado(codigo, true)) {
                if (MsgPergunta(QStringLiteral("Existem movimentos para este produto .\r Deseja desativá-lo?"))) {
                    exclusao.Desativa(codigo);
                    PCopiaParaRemoto(codigo);
                }
            } else {
                exclusao.Exclui(codigo);
                PApagaRemoto(codigo);
            }
        } catch (const std::exception& e) {
            MsgAviso(QStringLiteral("Ocorreu um erro durante a desativação do produto:\r") + QString::fromUtf8(e.what()));
            return;
        }
        PCamposLimpa();
    }
    // Reached even when the user declines; a nonzero argumento leaves the form as it is.
    if (argumento != 0)
        return;
    if (ProdutoSelecionado) {
        ProdutoSelecionado = false;
        OpcaoProd.Cancela();
        PCancelaOperacao();
    } else {
        PExecutaOpcao();
    }
}

void TFCdProd::PCopiaParaRemoto(const QString& codProd)
{
    // The false flag copies the product; a replication failure is only shown, never raised.
    if (const QString falha = FReplicaProdutoRemoto(Conexao(), codProd, false); !falha.isEmpty())
        MsgAviso(falha);
}

void TFCdProd::PApagaRemoto(const QString& codProd)
{
    if (const QString falha = FReplicaProdutoRemoto(Conexao(), codProd, true); !falha.isEmpty())
        MsgAviso(falha);
}
