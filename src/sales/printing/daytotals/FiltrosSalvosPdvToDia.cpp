/*
 * Keeps the report's filter ticks in one ini group through QSettings, each tick stored as "S" or
 * "N". Le reads every key of the group into Caixas as true only when its value is "S", then takes
 * the saved-filters and cancelled-orders flags and the payment-form string out of it. Grava always
 * writes the saved-filters flag and writes the other values only while that flag is on. Grava
 * reports a failed write as a warning text instead of throwing.
 */
#include "sales/printing/daytotals/FiltrosSalvosPdvToDia.h"

#include <QSettings>
#include <QStringList>

namespace {
const QString S = QStringLiteral("S"), N = QStringLiteral("N");
const QString Grupo = QStringLiteral("FPDVToDia");
const QString kSalvar = QStringLiteral("SalvarFiltros"), kExcluidos = QStringLiteral("ImpPDVExcluidos"),
              kFormas = QStringLiteral("CkFormasPgto");
} // namespace

TFiltrosSalvosPdvToDia TFiltrosSalvosPdvToDia::Le(const QString& arquivo)
{
    QSettings ini(arquivo, QSettings::IniFormat);
    ini.beginGroup(Grupo);
    TFiltrosSalvosPdvToDia f;
    // Every key of the group lands here, including "SalvarFiltros", "ImpPDVExcluidos" and
    // "CkFormasPgto"; any value other than "S" reads as false.
    for (const QString& chave : ini.childKeys())
        f.Caixas.insert(chave, ini.value(chave).toString() == S);
    f.Salvar = f.Caixas.value(kSalvar);
    f.Excluidos = f.Caixas.value(kExcluidos);
    f.Formas = ini.value(kFormas).toString();
    return f;
}

QString TFiltrosSalvosPdvToDia::Grava(const QString& arquivo, bool excluidos) const
{
    QSettings ini(arquivo, QSettings::IniFormat);
    ini.beginGroup(Grupo);
    ini.setValue(kSalvar, Salvar ? S : N);
    if (Salvar) {
        for (auto it = Caixas.cbegin(); it != Caixas.cend(); ++it)
            ini.setValue(it.key(), it.value() ? S : N);
        if (excluidos)
            ini.setValue(kExcluidos, Excluidos ? S : N);
        // Written after the loop, so a "CkFormasPgto" entry that Caixas may hold as a tick is
        // overwritten by the form string.
        ini.setValue(kFormas, Formas);
    }
    ini.endGroup();
    // The status is only known once sync has tried the write.
    ini.sync();
    // The program's folder may be read-only.
    if (ini.status() == QSettings::NoError)
        return QString();
    // Any failure other than an access error is reported as an invalid format.
    return QStringLiteral("Ocorreu um erro ao tentar salvar os filtros: \r") +
           (ini.status() == QSettings::AccessError ? QStringLiteral("sem permissão de escrita em ") + arquivo
                                                   : QStringLiteral("formato inválido em ") + arquivo);
}
