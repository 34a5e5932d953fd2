#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

// A database several tests start from and that takes seconds to build (the
// old 9.03A layout, a database holding the base only): built once, beside
// the template, by the first test that needs it, and copied by the others.
// The file is named after `nome`, a hash of `chave` (what the database is
// built from) and the test program itself, so a new build or new inputs
// build it again. `cria` makes the database in the file it is given and
// closes its connections; if the test failed meanwhile, nothing is kept.
// Answers the path of the prepared file (empty when it could not be made).
QString BasePreparada(const QString& nome, const QByteArray& chave, const std::function<void(const QString&)>& cria);

// A database that loaded the base layout only (TCarregaBase), prepared as
// above.
QString BaseSoLayoutPreparada(const QString& usuario, const QString& senha);

// A writable copy of the prepared database at `destino`.
bool CopiaBasePreparada(const QString& preparada, const QString& destino);
