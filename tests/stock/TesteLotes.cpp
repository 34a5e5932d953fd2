// Lots in the database: the origin document default and the spreading of an
// exit's quantity over the lot's receipts (and its return on removal).
#include "BaseTeste.h"

class Lotes : public BaseTeste
{
protected:
    // Inserts a receipt of lot L1 for product 000001 with movement type 05 and the given document,
    // entry date and quantity; the test expects each receipt's QTDEBAIXADA to start at zero.
    void Entrada(const char* documento, const char* data, double quantidade)
    {
        Executa(QStringLiteral("insert into LOTES (CODEMPRESA, TIPOMOV, CODFORNEC, DOCUMENTO, CODPROD, CODLOTE, DT_ENTRADA, "
                               "QUANTIDADE) values ('01', '05', '000001', :P1, '000001', 'L1', :P2, :P3)"),
                {QString::fromLatin1(documento), QString::fromLatin1(data), quantidade});
    }
    // Inserts an exit of lot L1 with movement type 54, dated 2026-03-10; the test then reads on
    // the receipts how its quantity was spread.
    void Saida(const char* documento, double quantidade)
    {
        Executa(QStringLiteral("insert into LOTEMOVBAIXA (CODEMPRESA, TIPOMOV, DOCUMENTO, CODPROD, CODLOTE, DT_MOVIMENTO, "
                               "QUANTIDADE) values ('01', '54', :P1, '000001', 'L1', '2026-03-10', :P2)"),
                {QString::fromLatin1(documento), quantidade});
    }
    // Gives each receipt's consumed quantity, oldest entry first, joined by ';', so "5;2" means 5
    // taken from E1 and 2 from E2.
    QString Baixadas()
    {
        return Valor(QStringLiteral("select list(cast(QTDEBAIXADA as integer), ';') from (select QTDEBAIXADA from LOTES "
                                    "order by DT_ENTRADA)")).toString();
    }
};

TEST_F(Lotes, BaixaEspalhadaPelasEntradasEDevolvidaNaExclusao)
{
    Entrada("E1", "2026-03-01", 5);
    Entrada("E2", "2026-03-02", 5);
    // The brackets keep trailing blanks in the comparison, so the default origin document must be
    // exactly twelve spaces.
    EXPECT_EQ(Valor(QStringLiteral("select '[' || NUMDOCORIG || ']' from LOTES where DOCUMENTO = 'E1'")).toString(),
              QStringLiteral("[            ]"));
    struct Passo {
        const char* acao;
        const char* documento;
        double quantidade;
        const char* esperado;
    };
    // Traced with two receipts of 5: S1 takes 3 from E1 (3;0); S2's 4 fills E1's last 2 and takes
    // 2 from E2 (5;2); removing S1 gives back 3, emptying E2 first and then 1 from E1 (4;0);
    // removing S2 leaves 0;0.
    const Passo passos[] = {
        {"baixa", "S1", 3, "3;0"},
        {"baixa", "S2", 4, "5;2"},
        {"estorna", "S1", 3, "4;0"},
        {"estorna", "S2", 4, "0;0"},
    };
    for (const Passo& p : passos) {
        SCOPED_TRACE(p.documento);
        // Any action other than "baixa" removes every exit row with that document.
        if (QByteArray(p.acao) == "baixa")
            Saida(p.documento, p.quantidade);
        else
            Executa(QStringLiteral("delete from LOTEMOVBAIXA where DOCUMENTO = :P1"), {QString::fromLatin1(p.documento)});
        EXPECT_EQ(Baixadas(), QString::fromLatin1(p.esperado));
    }
}
