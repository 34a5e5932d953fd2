// Gaps in the numbers of the branch's own invoices of record 50.
#include "core/FuncoesNumero.h"
#include "fiscal/sintegra/DMSintegra.h"

using namespace Sintegra;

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
    const int total = Tipo50.Total();
    Passo(QStringLiteral("Verificando Sequencia das Notas Fiscais"), 0, total);
    // The rows in the order of the index on issuer, series and number.
    std::vector<const TReg50*> linhas;
    linhas.reserve(size_t(total));
    for (const TReg50& r : Tipo50.linhas)
        linhas.push_back(&r);
    std::stable_sort(linhas.begin(), linhas.end(), [](const TReg50* a, const TReg50* b) {
        return std::tie(a->emitente.v, a->SerieNf.v, a->numnf.v) < std::tie(b->emitente.v, b->SerieNf.v, b->numnf.v);
    });
    const auto numero = [](const QString& texto) {
        bool ok = false;
        const qlonglong n = texto.trimmed().toLongLong(&ok);
        if (!ok)
            throw ESintegra{QStringLiteral("Número de nota inválido no registro 50: ") + texto};
        return n;
    };
    QString faltantes;
    size_t i = 0;
    while (i < linhas.size() && linhas[i]->emitente.v != QLatin1String("P"))
        ++i;
    while (i < linhas.size()) {
        if (linhas[i]->emitente.v != QLatin1String("P"))
            break;
        qlonglong atual = numero(linhas[i]->numnf);
        const QString serie = linhas[i]->SerieNf;
        ++i;
        if (serie == QLatin1String("D"))
            continue;
        while (i < linhas.size() && linhas[i]->emitente.v == QLatin1String("P") && linhas[i]->SerieNf.v == serie) {
            const qlonglong n = numero(linhas[i]->numnf);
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
        faltantes.chop(2);
        PAdicionaDivergencia(QString(120, QLatin1Char('-')));
        PAdicionaDivergencia(QString());
        PAdicionaDivergencia(QStringLiteral("As seguintes NFs não foram localizadas no arquivo "));
        PAdicionaDivergencia(QString());
        PListaNotasFaltantes(faltantes);
    }
}
