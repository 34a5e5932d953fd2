// Product register: deletion or deactivation of the product on screen.
#include "registers/products/FCdProd.h"

#include "core/Mensagens.h"
#include "registers/products/ProdutoExclusao.h"

#include <QLineEdit>
#include <QPushButton>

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
    TConexao* remota = FConexaoFiscalProduto(Conexao());
    if (!remota)
        return;
    try {
        ::PCopiaParaRemoto(Conexao(), remota, codProd);
    } catch (const std::exception& e) {
        MsgAviso(QStringLiteral("Ocorreu um erro durante a cópia do produto para o banco de dados secundário:\r")
                 + QString::fromUtf8(e.what()));
    }
}

void TFCdProd::PApagaRemoto(const QString& codProd)
{
    TConexao* remota = FConexaoFiscalProduto(Conexao());
    if (!remota)
        return;
    try {
        ::PApagaRemoto(Conexao(), remota, codProd);
    } catch (const std::exception& e) {
        MsgAviso(QStringLiteral("Ocorreu um erro durante a exclusão do produto no banco de dados secundário:\r")
                 + QString::fromUtf8(e.what()));
    }
}
