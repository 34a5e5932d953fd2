/*
 * Fixture for database-updater tests. Each test gets a fresh template copy, an error table
 * prepared by PreparaTabErro, and a TAtualizaBaseDados on ZeZidivud that records its errors there.
 * Dml runs the test's own statements, Erros reads back the recorded pairs, and Conta reads an
 * integer by query.
 */
#pragma once

#include "BaseTeste.h"

#include "core/db/DataSet.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/Excecoes.h"
#include "core/Mensagens.h"
#include "schema/AtualizaBaseDados.h"

#include <memory>
#include <utility>

// A template copy with an updater on ZeZidivud, its error table and a
// message recorder.
class AtualizadorTeste : public BaseTeste
{
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        // The table is prepared before the updater is built, since the updater receives its
        // address.
        PreparaTabErro(tabErro);
        atu = std::make_unique<TAtualizaBaseDados>(ZeZidivud.get(), &tabErro);
    }
    void TearDown() override
    {
        // The updater is released before the base tear-down runs.
        atu.reset();
        BaseTeste::TearDown();
    }

    // Data statement of the test itself (never DDL).
    void Dml(const QString& sql, const QVariantList& parametros = {})
    {
        TQueryBdeDbExpress q(ZeZidivud.get());
        q.SQL().SetText(sql);
        // Parameters are bound by position: the i-th value goes to the i-th parameter.
        for (int i = 0; i < parametros.size(); ++i)
            q.Params().Items(i).SetValue(parametros[i]);
        q.ExecSQL();
    }

    QList<std::pair<QString, QString>> Erros()
    {
        QList<std::pair<QString, QString>> r;
        // Rows come in table order, each as a (Funcao, Descricao) pair.
        for (tabErro.First(); !tabErro.Eof(); tabErro.Next())
            r.append({tabErro.FieldByName(QStringLiteral("Funcao")).AsString(),
                      tabErro.FieldByName(QStringLiteral("Descricao")).AsString()});
        return r;
    }

    int Conta(const QString& sql, const QVariantList& parametros = {}) { return Valor(sql, parametros).toInt(); }

    TGravadorMensagens mensagens;
    TMemTable tabErro;
    std::unique_ptr<TAtualizaBaseDados> atu;
};
