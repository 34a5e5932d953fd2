/*
 * Derives the access options from the menu table and checks the yes/no fields. Each visible menu
 * item with a key becomes one option, keeping the first item seen for each key.
 */
#include "shell/admin/RegrasCadUsua.h"

#include "shell/TabelaMenu.h"

#include <QSet>

QList<TOpcaoAcesso> TRegrasCadUsua::OpcoesDeAcesso()
{
    QList<TOpcaoAcesso> opcoes;
    QSet<QString> vistos;
    for (const TItemMenu& item : TabelaMenu()) {
        // The key is trimmed and upper-cased, the same form FNiveisAcesso gives the stored
        // options.
        const QString chaveMenu = QString::fromUtf8(item.dica).trimmed().toUpper();
        // A repeated key keeps its first item's caption.
        if (item.oculto || chaveMenu.isEmpty() || vistos.contains(chaveMenu))
            continue;
        vistos.insert(chaveMenu);
        // Example: legenda "&Cadastro" with menu "&Admin|&Usuarios" gives "Cadastro (Admin >
        // Usuarios)".
        opcoes.append({chaveMenu, QString::fromUtf8(item.legenda).remove(QLatin1Char('&')) + QStringLiteral(" (")
                                      + QString::fromUtf8(item.menu)
                                            .remove(QLatin1Char('&'))
                                            .replace(QLatin1Char('|'), QLatin1String(" > "))
                                      + QLatin1Char(')')});
    }
    return opcoes;
}

const QStringList& TRegrasCadUsua::CamposSimNao()
{
    // Built once, on the first call.
    static const QStringList campos{QStringLiteral("AcessoTotal"),    QStringLiteral("Gerente"),
                                    QStringLiteral("PodeMexerData"),  QStringLiteral("AutorizaLimCli"),
                                    QStringLiteral("LiberaTroca"),    QStringLiteral("AcessaSomatoria")};
    return campos;
}

bool TRegrasCadUsua::SimNaoValido(const QString& texto)
{
    const QString v = texto.trimmed();
    // Whitespace is trimmed, so " S " passes but lower-case "s" does not.
    return v.isEmpty() || v == QLatin1String("S") || v == QLatin1String("N");
}
