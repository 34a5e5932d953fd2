// Gaps in the numbers of the branch's own invoices of record 50.
#include "core/FuncoesNumero.h"
#include "fiscal/sintegra/DMSintegra.h"

#include <QSet>
#include <algorithm>

using namespace Sintegra;

// Cuts the list into 120-character pieces and adds each as one divergence line with its leading
// spaces removed. A cut may fall inside an entry. The list closes with a dashed line.
void TDMSintegra::PListaNotasFaltantes(const QString& lista)
{
    for (int i = 0; i < lista.size(); i += 120) {
        QString pedaco = lista.mid(i, 120);
        while (pedaco.startsWith(QLatin1Char(' ')))
            pedaco.remove(0, 1);
        PAdicionaDivergencia(pedaco);
    }
    PAdicionaDivergencia(QString(120, QLatin1Char('-')));
}

void TDMSintegra::PVerificaSequenciaNotas()
{
    // The progress total counts every record 50 row, including other issuers' rows.
    const int total = Tipo50.Total();
    Passo(QStringLiteral("Verificando Sequencia das Notas Fiscais"), 0, total);
    // Series and number of the branch's own rows, noted as they were added
    // (the other issuers' rows take no part), in series and number order.
    std::vector<std::pair<QString, QString>> linhas = m_numeros50Proprios;
    std::stable_sort(linhas.begin(), linhas.end());
    const auto numero = [](const QString& texto) {
        bool ok = false;
        const qlonglong n = texto.trimmed().toLongLong(&ok);
        // A number that does not parse stops the whole run with ESintegra.
        if (!ok)
            throw ESintegra{QStringLiteral("Número de nota inválido no registro 50: ") + texto};
        return n;
    };
    QString faltantes;
    size_t i = 0;
    // Walks each series in ascending order. Every jump from atual to n lists atual+1 up to n−1:
    // for example, 5 then 8 in series 1 lists 6 and 7. A repeated number adds nothing. Series "D"
    // is skipped.
    while (i < linhas.size()) {
        qlonglong atual = numero(linhas[i].second);
        const QString serie = linhas[i].first;
        ++i;
        if (serie == QLatin1String("D"))
            continue;
        while (i < linhas.size() && linhas[i].first == serie) {
            const qlonglong n = numero(linhas[i].second);
            if (n != atual) {
                ++atual;
                while (atual < n) {
                    faltantes += FNumeroParaTextoFixo(6, 0, double(atual)) + QLatin1Char(' ') + serie + QStringLiteral(", ");
                    ++atual;
                }
                atual = n;
            }
            ++i;
        }
    }
    if (!faltantes.isEmpty()) {
        // Drops the trailing ", " left by the last entry.
        faltantes.chop(2);
        PAdicionaDivergencia(QString(120, QLatin1Char('-')));
        PAdicionaDivergencia(QString());
        PAdicionaDivergencia(QStringLiteral("As seguintes NFs não foram localizadas no arquivo "));
        PAdicionaDivergencia(QString());
        PListaNotasFaltantes(faltantes);
    }
}
