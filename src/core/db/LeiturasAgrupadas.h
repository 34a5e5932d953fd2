#pragma once

#include <QPointer>

class TConexao;

// While it lives, the reads the connection runs outside a transaction share
// one read-only read-committed transaction instead of each starting and
// committing its own (every start writes the database header). Each read
// still sees all that was committed before it ran, by any connection; a
// write outside a transaction still commits at once on its own. Blocks may
// nest; the shared transaction ends with the outermost.
class TLeiturasAgrupadas
{
public:
    explicit TLeiturasAgrupadas(TConexao* conexao);
    ~TLeiturasAgrupadas();
    TLeiturasAgrupadas(const TLeiturasAgrupadas&) = delete;
    TLeiturasAgrupadas& operator=(const TLeiturasAgrupadas&) = delete;

private:
    QPointer<TConexao> m_conexao;
};
