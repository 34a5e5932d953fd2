// Saving a search configuration: all or nothing, and never ending a
// transaction that belongs to the caller.
#include "BaseTeste.h"

#include "core/Excecoes.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/pesquisa/ConfPesquisa.h"

namespace {

// One parameter set of the suite: whether the test opens a transaction before the save, and
// whether the save is made to fail.
struct CasoGravacao {
    const char* nome;
    bool transacaoDoChamador;
    bool falha; // CAMPOS longer than the column: the insert fails after the delete
};

// gtest calls PrintTo to show a parameter in its output, so a failure names the case instead of
// dumping the struct's bytes.
void PrintTo(const CasoGravacao& caso, std::ostream* os) { *os << caso.nome; }

class GravaConfPesquisa : public BaseTeste, public ::testing::WithParamInterface<CasoGravacao>
{
protected:
    // What another connection sees: only committed rows.
    QString CamposGravados(const QString& chave)
    {
        TQueryBdeDbExpress q(ZeZidivudLocal.get());
        q.SQL().SetText(QStringLiteral("select CAMPOS from CONFPESQUISA where TABELA = :T"));
        q.ParamByName(QStringLiteral("T")).SetAsString(chave);
        q.Open();
        // An absent row gives "<nenhum>", so a deleted row can be told apart from a row with an
        // empty CAMPOS.
        return q.IsEmpty() ? QStringLiteral("<nenhum>") : q.FieldByName(QStringLiteral("CAMPOS")).AsString();
    }
};

TEST_P(GravaConfPesquisa, TudoOuNadaSemTerminarATransacaoDoChamador)
{
    const CasoGravacao caso = GetParam();
    const QString chave = QStringLiteral("PRODUTO");
    // The row exists before the save with CAMPOS 'ANTES#'. A delete followed by a failed insert
    // that was not undone would show as "<nenhum>".
    Executa(QStringLiteral("insert into CONFPESQUISA (TABELA, CAMPOS, DECIMAIS) values (:P1, 'ANTES#', 2)"), {chave});

    if (caso.transacaoDoChamador)
        IniciaTransacaoDbx(ZeZidivud.get());
    // The 600 X's exceed the column, as the field comment says. The good case is expected to store
    // each field followed by #: CODPROD#DESCRICAO#.
    const QStringList campos = caso.falha ? QStringList{QString(600, QLatin1Char('X'))}
                                          : QStringList{QStringLiteral("CODPROD"), QStringLiteral("DESCRICAO")};
    if (caso.falha)
        EXPECT_THROW(PGravaConfPesquisa(ZeZidivud.get(), chave, campos, 3), Exception);
    else
        PGravaConfPesquisa(ZeZidivud.get(), chave, campos, 3);

    if (caso.transacaoDoChamador) {
        // The caller's transaction is still open and still the caller's to end.
        EXPECT_TRUE(ZeZidivud->InTransaction());
        // Before the rollback the other connection still sees ANTES#, because nothing is committed
        // yet. After CancelaTransacaoDbx the saved fields are gone even in the good case.
        EXPECT_EQ(CamposGravados(chave), QStringLiteral("ANTES#"));
        CancelaTransacaoDbx(ZeZidivud.get());
        EXPECT_EQ(CamposGravados(chave), QStringLiteral("ANTES#"));
        return;
    }
    // With no caller transaction, the save must end its own: commit on success, rollback on
    // failure, so the old row survives.
    EXPECT_FALSE(ZeZidivud->InTransaction());
    EXPECT_EQ(CamposGravados(chave), caso.falha ? QStringLiteral("ANTES#") : QStringLiteral("CODPROD#DESCRICAO#"));
}

// The name generator uses nome, so each instance is reported as
// Casos/GravaConfPesquisa....../Propria and so on.
INSTANTIATE_TEST_SUITE_P(Casos, GravaConfPesquisa,
                         ::testing::Values(CasoGravacao{"Propria", false, false},
                                           CasoGravacao{"PropriaComFalha", false, true},
                                           CasoGravacao{"DoChamador", true, false},
                                           CasoGravacao{"DoChamadorComFalha", true, true}),
                         [](const auto& info) { return std::string(info.param.nome); });

} // namespace
