#pragma once

// While one lives (on this thread), a lock conflict on the stock ledger that
// outlasts 32 attempts gives up (FGrava_MvGeral answers false) instead of
// asking the user whether to go on: for writers that run inside a save's
// transaction, where no question may wait on the user while rows are held.
class TSemPerguntaConflitoEstoque
{
public:
    TSemPerguntaConflitoEstoque();
    ~TSemPerguntaConflitoEstoque();
    TSemPerguntaConflitoEstoque(const TSemPerguntaConflitoEstoque&) = delete;
    TSemPerguntaConflitoEstoque& operator=(const TSemPerguntaConflitoEstoque&) = delete;
    static bool Ativo();
};
