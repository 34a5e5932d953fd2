/*
 * Turns the sale's grid lines into the three views the prescription checks use: a memory table for
 * the prescription window, the refusal text checked before the save, and the item list for
 * prescription numbers. Each function walks the lines in order and skips blank ones, by
 * description for the table and by code for the other two.
 */
#include "sales/pos/ReceitasVendaPdv.h"

#include "core/db/Campo.h"
#include "core/db/MemTable.h"
#include "optics/records/Receitas.h"

using namespace pdv;

void PMontaProdutosReceitasPdv(TMemTable& produtos, const QVector<TLinhaPdv>& linhas)
{
    produtos.AddField(QStringLiteral("CodProd"), TFieldType::String, 20);
    produtos.AddField(QStringLiteral("Descricao"), TFieldType::String, 120);
    produtos.AddField(QStringLiteral("Grade"), TFieldType::String, 60);
    produtos.AddField(QStringLiteral("Quantidade"), TFieldType::String, 20);
    produtos.Open();
    for (const TLinhaPdv& l : linhas) {
        // Only the code and description are trimmed; grade and quantity go into the table as
        // typed.
        if (l[ColDescricao].trimmed().isEmpty())
            continue;
        produtos.Append();
        produtos.FieldByName(QStringLiteral("CodProd")).SetAsString(l[ColCodigo].trimmed());
        produtos.FieldByName(QStringLiteral("Descricao")).SetAsString(l[ColDescricao].trimmed());
        produtos.FieldByName(QStringLiteral("Grade")).SetAsString(l[ColGrade]);
        produtos.FieldByName(QStringLiteral("Quantidade")).SetAsString(l[ColQtde]);
        produtos.Post();
    }
}

QString FRecusaReceitasOftalmicasPdv(QObject* conexao, const QVector<TLinhaPdv>& linhas, const TColReceitas& receitas)
{
    QString faltam;
    for (const TLinhaPdv& l : linhas) {
        const QString cod = l[ColCodigo].trimmed();
        if (cod.isEmpty())
            continue;
        // The prescriptions match a grade by its first four characters, trimmed, the same key
        // FItensReceituarioPdv builds.
        const QString grade = l[ColGrade].left(4).trimmed();
        if (TItensReceita::FProdutoExigeReceita(conexao, cod) && !receitas.FReceitasCobremQuantidade(cod, grade, l[ColQtde]))
            faltam += cod + QStringLiteral(" - ") + l[ColDescricao] + QStringLiteral(" - ") + l[ColGrade] + QStringLiteral("\r");
        // The excess check runs for every coded line, whether it needs a prescription or not, and
        // stops at once: with 3 prescriptions for a quantity of 2 this text is returned even when
        // earlier lines were already gathered in faltam.
        if (receitas.FQtdeReceitasProduto(cod, grade) > TVendaPdv::LeNumero(l[ColQtde]))
            return QStringLiteral("A quantidade do produto ") + cod + QStringLiteral(" - ") + l[ColDescricao].trimmed() +
                   QStringLiteral(" - ") + l[ColGrade].trimmed() + QStringLiteral("\ré inferior à quantidade de receitas.");
    }
    if (faltam.isEmpty())
        return QString();
    return QStringLiteral("Pedido não pode ser gravado porque não foi informada receita para o(s) seguinte(s) "
                          "produto(s): \r") +
           faltam + QStringLiteral("\r");
}

QVector<TItemReceituario> FItensReceituarioPdv(const QVector<TLinhaPdv>& linhas)
{
    QVector<TItemReceituario> itens;
    for (const TLinhaPdv& l : linhas)
        if (!l[ColCodigo].trimmed().isEmpty())
            itens << TItemReceituario{l[ColCodigo].trimmed(), l[ColGrade].left(4).trimmed(), l[ColDescricao].trimmed()};
    return itens;
}
