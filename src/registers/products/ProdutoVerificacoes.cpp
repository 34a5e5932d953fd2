// Product register: the confirmation's checks that need no database.
#include "registers/products/ProdutoVerificacoes.h"

QString FVerificaFatorConversao(bool editavel, double fator)
{
    // The factor is compared with exact zero and only while it can be typed; a locked field is
    // never checked.
    return editavel && fator == 0 ? QStringLiteral("Fator de Conversão não pode ficar em branco.") : QString();
}

QString FVerificaGradesBaixar(bool relacaoEditavel, int tipoGrade, const QStringList& grades,
                              QList<QPair<QString, QString>>& relacao)
{
    // Only the counts are compared, so a relation of the right length passes whatever grades it
    // pairs.
    if (relacaoEditavel && relacao.size() != grades.size())
        return QStringLiteral("Existem grades do produto que não foram relacionadas com grades do produto a baixar.");
    // Kind 2 discards any relation built, including one that passed the count check, and pairs
    // each grade with "0000".
    if (tipoGrade == 2) {
        relacao.clear();
        for (const QString& g : grades)
            relacao << qMakePair(g, QStringLiteral("0000"));
    }
    return QString();
}

QString FVerificaServicoSemGrade(bool controleGrade, const QString& tipoProd, int tipoGrade)
{
    // The kind is trimmed before the test, and only a grade kind above 0 is refused.
    return controleGrade && tipoProd.trimmed() == QLatin1String("S") && tipoGrade > 0
               ? QStringLiteral("Este produto e um serviço e não poderá controlar grade.")
               : QString();
}
