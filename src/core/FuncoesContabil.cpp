/*
 * Formats account codes with the login context's accounting mask and looks accounts up in the
 * database. The mask, cut to 20 characters, drives the formatting, the blank template, the level
 * patterns and the lookup's test for "no code typed". FLocalizaContaContabil rebuilds the caller's
 * query in place: first by analytic code, then, if that finds nothing, by reduced code. The other
 * functions each run their own query on a given connection, one for the branch's posting period
 * and one for the next posting number.
 */
#include "core/FuncoesContabil.h"

#include "core/FuncoesData.h"
#include "core/FuncoesTexto.h"
#include "core/LoginContext.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/Mensagens.h"
#include "core/entidades/ContaContabil.h"

namespace {

QString Mascara()
{
    // Only the first 20 characters of the mask are used, so no result built from it is longer than
    // that.
    return LoginContext().MascaraCtb.left(20);
}

bool EDigito(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace

QString FFormataContaContabil(const QString& conta)
{
    const QString mascara = Mascara();
    const QString digitos = FSoNumeros(conta);
    QString r;
    int i = 0;
    for (QChar m : mascara) {
        if (m == QLatin1Char('.'))
            r += m;
        else
            r += i < digitos.size() ? digitos[i++] : QLatin1Char('#');
    }
    return r;
}

QString FMascaraContaVazia()
{
    QString r;
    for (QChar m : Mascara())
        r += m == QLatin1Char('.') ? m : QLatin1Char(' ');
    return r;
}

int FGrauContaContabil(const QString& contaAnal)
{
    int grupos = 0;
    bool grupoAberto = false;
    for (QChar c : contaAnal) {
        if (EDigito(c)) {
            if (!grupoAberto)
                ++grupos;
            grupoAberto = true;
        } else if (c == QLatin1Char('.')) {
            grupoAberto = false;
        } else {
            // Any other character, such as the "#" of an unfilled position, ends the scan, so
            // "1.1.##.###" counts 2 groups; an empty code still answers 1.
            break;
        }
    }
    return qMax(grupos, 1);
}

QString FMascaraContaNivel(const QString& contaAnal, int niveis)
{
    const QString mascara = Mascara();
    int tamanho = int(mascara.size());
    int pontos = 0;
    for (int i = 0; i < mascara.size(); ++i) {
        if (mascara[i] == QLatin1Char('.') && ++pontos == niveis) {
            tamanho = i + 1;
            break;
        }
    }
    return (contaAnal.left(tamanho) + QLatin1Char('%')).left(qMax(int(mascara.size()), 1));
}

bool FLocalizaContaContabil(TQueryBdeDbExpress& query, const TFiltroConta& filtro)
{
    try {
        // porReduzida picks the column: false compares ContaAnal with the code laid into the mask,
        // true compares ContaRedu with the code's digits as a number.
        auto monta = [&](bool porReduzida) {
            QStringList condicoes;
            QList<QPair<QString, QVariant>> parametros;
            QString empresa = filtro.Empresa.trimmed();
            if (empresa.isEmpty() && LoginContext().ContasPorFilial)
                empresa = LoginContext().CodEmpresa;
            if (!empresa.isEmpty()) {
                condicoes << QStringLiteral("CodEmpresa = :PEmpresa");
                parametros << qMakePair(QStringLiteral("PEmpresa"), QVariant(empresa));
            }
            auto natureza = [&](const QString& campo, const QString& valor) {
                const QString v = valor.trimmed().toUpper();
                if (v == QLatin1String("C") || v == QLatin1String("D"))
                    condicoes << QStringLiteral("%1 In ('I', '%2')").arg(campo, v);
                else if (v == QLatin1String("I"))
                    condicoes << QStringLiteral("%1 = 'I'").arg(campo);
            };
            natureza(QStringLiteral("NatLancamentos"), filtro.NatLancamentos);
            natureza(QStringLiteral("NatSaldo"), filtro.NatSaldo);
            if (!filtro.AnalSint.trimmed().isEmpty()) {
                condicoes << QStringLiteral("AnalSint = :PAnalSint");
                parametros << qMakePair(QStringLiteral("PAnalSint"), QVariant(filtro.AnalSint.trimmed()));
            }
            if (filtro.Grau >= 0) {
                condicoes << QStringLiteral("Grau = :PGrau");
                parametros << qMakePair(QStringLiteral("PGrau"), QVariant(filtro.Grau));
            }
            const QString conta = filtro.Conta;
            if (!conta.trimmed().isEmpty() && conta != FMascaraContaVazia()) {
                if (porReduzida) {
                    condicoes << QStringLiteral("ContaRedu = :PConta");
                    parametros << qMakePair(QStringLiteral("PConta"), QVariant(FSoNumeros(conta).toLongLong()));
                } else {
                    condicoes << QStringLiteral("ContaAnal = :PConta");
                    parametros << qMakePair(QStringLiteral("PConta"), QVariant(FFormataContaContabil(conta)));
                }
            }
            // Closing and clearing first lets the second attempt replace the first; parameters are
            // bound only after the SQL that names them is in place.
            query.Close();
            query.SQL().Clear();
            query.SQL().Add(Entidades::ContaContabil::SqlLinhas());
            if (!condicoes.isEmpty())
                query.SQL().Add(QStringLiteral("Where ") + condicoes.join(QStringLiteral(" And ")));
            for (const auto& [nome, valor] : parametros)
                query.ParamByName(nome).SetValue(valor);
            query.Open();
            return !query.IsEmpty();
        };
        if (monta(false))
            return true;
        // The reduced-code retry runs only when a code was typed and has digits.
        const QString conta = filtro.Conta;
        if (!conta.trimmed().isEmpty() && conta != FMascaraContaVazia() && !FSoNumeros(conta).isEmpty())
            return monta(true);
        return false;
    } catch (const std::exception&) {
        return false;
    }
}

bool FDataNoPeriodoContabil(TConexao* conexao, const QString& empresa, const QString& data, const QString& mensagem)
{
    TQueryBdeDbExpress q(conexao);
    q.SQL().Add(QStringLiteral("Select LancInicio, LancFim From Filiais Where CodEmpresa = :PCodEmpresa"));
    q.ParamByName(QStringLiteral("PCodEmpresa")).SetValue(empresa);
    q.Open();
    // A branch with no FILIAIS row is not checked, whatever the date.
    if (q.IsEmpty())
        return true;
    const QDate dia = FTextoParaData(data);
    const TField& ini = q.FieldByName(QStringLiteral("LancInicio"));
    const TField& fim = q.FieldByName(QStringLiteral("LancFim"));
    // Both bounds are inclusive; a null LancInicio or LancFim fails like a date outside them.
    if (dia.isValid() && !ini.IsNull() && !fim.IsNull() && dia >= ini.AsDate() && dia <= fim.AsDate())
        return true;
    MsgInformacao(mensagem);
    return false;
}

int FProximoLancContabil(TConexao* conexao)
{
    try {
        TQueryBdeDbExpress q(conexao);
        // Gen_id advances the generator on every call, so each call uses up a number even if the
        // caller discards it.
        q.SQL().Add(QStringLiteral("Select Gen_id(G_NLANCCTB,1) As NLancCtb From RDB$DataBase"));
        q.Open();
        return q.FieldByName(QStringLiteral("NLancCtb")).AsInteger();
    } catch (const std::exception&) {
        return 0;
    }
}
