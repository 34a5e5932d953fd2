/*
 * Holds the helpers the main menu uses once the databases are open. FTextoTabela reads one field
 * of the current row and tolerates missing tables. PPreencheContextoInicial fills the login
 * context from PARACAD, EMPRESA and PARAPOSTO through FTextoTabela. The other two functions build
 * the fallback question and the session's access level.
 */
#include "shell/ContextoInicial.h"

#include "core/Acessos.h"
#include "core/LoginContext.h"
#include "core/db/DataSet.h"

#include <QTime>

QString FTextoTabela(TTable* t, const char* campo)
{
    // A null, closed or empty table yields an empty string, which makes the parses below fall
    // back.
    if (!t || !t->Active() || t->IsEmpty())
        return QString();
    TField* f = t->FindField(QLatin1String(campo));
    return f ? f->AsString().trimmed() : QString();
}

void PPreencheContextoInicial(TLoginContext& ctx, TTable* paraCad, TTable* empresa, TTable* paraPosto,
                              const QString& tituloJanela)
{
    ctx.Sistema = QStringLiteral("ZUZ");
    bool ok = false;
    const int ano = FTextoTabela(paraCad, "ANOBASE").toInt(&ok);
    // An empty or non-numeric ANOBASE leaves ok false, so 50 is used.
    ctx.AnoBase = ok ? ano : 50;
    ctx.UsarInteg = FTextoTabela(paraCad, "USARINTEG") == QLatin1String("S");
    ctx.UsarLog = FTextoTabela(paraCad, "USARLOG") == QLatin1String("S");
    ctx.NomeEmpresa = FTextoTabela(empresa, "EMPRESA");
    // For a title such as "X - Ruzir Posto", the match gives "Sistema de Ruzir Posto". Without a
    // match the whole title is used.
    const int pos = tituloJanela.indexOf(QStringLiteral("RUZIR"), 0, Qt::CaseInsensitive);
    ctx.NomeSistema = QStringLiteral("Sistema de ") + (pos >= 0 ? tituloJanela.mid(pos) : tituloJanela).trimmed();
    ctx.TipoArredondamento = FTextoTabela(paraPosto, "TIPOARREDONDAMENTO").toInt();
    // Only an "HH:mm" text such as "00:15" is valid. Anything else gives an invalid time, and then
    // 00:00.
    const QTime tolerancia = QTime::fromString(FTextoTabela(paraPosto, "TOLERANCIATURNOPROG"), QStringLiteral("HH:mm"));
    ctx.ToleranciaTurnoProg = tolerancia.isValid() ? tolerancia : QTime(0, 0);
}

QString FPerguntaConfiguracaoAnterior(const QString& motivo, const QString& bancoInformado, const QString& bancoAnterior)
{
    return QStringLiteral("Você passou o caminho errado para o BDE, e será restaurdado a configuração anterior")
           + QStringLiteral("\n\nMotivo: ") + motivo + QStringLiteral("\n\nBanco informado em Caminho.Dir: ")
           + bancoInformado + QStringLiteral("\nBanco da configuração anterior: ") + bancoAnterior
           + QStringLiteral("\n\nAbrir o banco da configuração anterior?");
}

QString FNivelAcessoSessao(const QString& nomeForm)
{
    // Either condition alone gives the full level without looking at the form.
    if (FUsuarioInterno(LoginContext().Usuario) || Acessos().AcessoTotal())
        return QStringLiteral("3");
    return FNivelAcessoForm(nomeForm);
}
