/*
 * Keeps the single PARAPESQ row of search keys. Le always returns three key entries and the
 * reference switch, using empty and off when the table has no row. Grava writes the same shape
 * back inside one transaction, updating the row when one exists and inserting it otherwise.
 */
#include "shell/admin/ConsultasChavesPesquisa.h"

#include "core/GravadorRegistro.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"

QStringList TChavesPesquisa::Nomes()
{
    return {QStringLiteral("Código Produto"), QStringLiteral("Referência"), QStringLiteral("Referência Fabricante")};
}

TChavesPesquisa TChavesPesquisa::Le(TConexao* conexao)
{
    TChavesPesquisa c;
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(QStringLiteral("select first 1 CHAVE1, CHAVE2, CHAVE3, GRIDREFREP from PARAPESQ"));
    q.Open();
    // On an empty table each column still adds "", so chaves always holds three entries.
    for (const char* coluna : {"CHAVE1", "CHAVE2", "CHAVE3"})
        c.chaves << (q.IsEmpty() ? QString() : q.FieldByName(QString::fromLatin1(coluna)).AsString().trimmed());
    // Only "S", after trimming, turns the switch on; no row, null or any other text reads as off.
    c.gradeReferencia = !q.IsEmpty() && q.FieldByName(QStringLiteral("GRIDREFREP")).AsString().trimmed() == QLatin1String("S");
    return c;
}

void TChavesPesquisa::Grava(TConexao* conexao) const
{
    TTransacao transacao(conexao);
    // Checked inside the transaction so the choice between update and insert sees the same state
    // the write uses. The update has no where clause, so it rewrites every row the table holds.
    const bool existe = FExisteLinha(conexao, QStringLiteral("select first 1 1 from PARAPESQ"));
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(existe ? QStringLiteral("update PARAPESQ set CHAVE1 = :C1, CHAVE2 = :C2, CHAVE3 = :C3, GRIDREFREP = :G")
                           : QStringLiteral("insert into PARAPESQ (CHAVE1, CHAVE2, CHAVE3, GRIDREFREP) values (:C1, :C2, :C3, :G)"));
    for (int i = 0; i < 3; ++i) {
        // value(i) gives "" past the list's end, so fewer than three keys are accepted; an empty
        // key is cleared to null.
        const QString chave = chaves.value(i).trimmed();
        if (chave.isEmpty())
            q.ParamByName(QStringLiteral("C%1").arg(i + 1)).Clear();
        else
            q.ParamByName(QStringLiteral("C%1").arg(i + 1)).SetAsString(chave);
    }
    q.ParamByName(QStringLiteral("G")).SetAsString(gradeReferencia ? QStringLiteral("S") : QStringLiteral("N"));
    q.ExecSQL();
    // Commits only after the statement has run without throwing.
    transacao.Confirma();
}
