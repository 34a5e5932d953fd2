#pragma once

#include "BaseTeste.h"

#include "core/db/QueryBdeDbExpress.h"
#include "core/pesquisa/ConfPesquisa.h"
#include "core/ui/FrmBasico.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <ostream>

// PrintTo for QString comes from the screen helpers, so that a test unit
// may include both headers.
#include "TelaTeste.h"

// A test on screens: the template database, the forms' main connection on
// it and the per-user preferences in the test's own folder.
class UiTeste : public BaseTeste
{
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        TFrmBasico::DefineConexaoPrincipal(ZeZidivud.get());
        PastaPreferencias() = PastaTemporaria();
    }
    void TearDown() override
    {
        LiberaAdiados();
        TFrmBasico::DefineConexaoPrincipal(nullptr);
        PastaPreferencias().clear();
        BaseTeste::TearDown();
    }
    static void LiberaAdiados()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    QVariant ValorP(const QString& sql, const QVariantList& parametros)
    {
        QString texto;
        int n = 0;
        for (QChar c : sql)
            texto += c == QLatin1Char('?') ? QStringLiteral(":P%1").arg(++n) : QString(c);
        TQueryBdeDbExpress q(ZeZidivud.get());
        q.SQL().SetText(texto);
        for (int i = 0; i < parametros.size(); ++i)
            q.ParamByName(QStringLiteral("P%1").arg(i + 1)).SetValue(parametros[i]);
        q.Open();
        return q.IsEmpty() ? QVariant() : q.DataSet()->Fields(0).Value();
    }
    void Executa(const QString& sql, const QVariantList& parametros = {})
    {
        // "?" marks become :P1, :P2 ... (the tests' statements quote no "?").
        QString texto;
        int n = 0;
        for (QChar c : sql)
            texto += c == QLatin1Char('?') ? QStringLiteral(":P%1").arg(++n) : QString(c);
        TQueryBdeDbExpress q(ZeZidivud.get());
        q.SQL().SetText(texto);
        for (int i = 0; i < parametros.size(); ++i)
            q.ParamByName(QStringLiteral("P%1").arg(i + 1)).SetValue(parametros[i]);
        q.ExecSQL();
    }
};
