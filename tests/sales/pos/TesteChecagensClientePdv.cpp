// Overdue debts of a customer as the closing weighs them: receivables past
// the grace days, other branches, and returned or unlodged cheques.
#include "CadastroTeste.h"

#include "core/db/Conexao.h"
#include "sales/pos/ChecagensClientePdv.h"
#include "sales/pos/ParametrosPdv.h"

// Adds nothing to CadastroTeste; the tests insert what each case needs.
class ChecagensClientePdv : public CadastroTeste
{
};

// Every case is weighed on 2011-01-25 for customer 00000042 in branch 01, with one receivable, one
// cheque or nothing on file.
TEST_F(ChecagensClientePdv, ClienteEmDebito)
{
    struct Caso {
        const char* nome;
        // After the table name, the ':'-separated fields are, for DOCUREC, the branch, due date
        // and SITUACAO, and for PRETERC, the LANCADO flag and entry date.
        const char* documento; // insert into DOCUREC or PRETERC, or empty
        // Grace days of the parameters (PARATLM) and of the customer. A non-zero customer value
        // wins: 10 days would cover a due date of the 20th, but the customer's 2 leave it overdue
        // by the 25th.
        int carenciaParametro, carenciaCliente;
        // 'S' also counts receivables of other branches; with 'N' a debt of branch 02 is ignored.
        const char* todasFiliais;
        // Security days for unlodged cheques: with 0 no cheque counts; with 5, one entered on the
        // 10th counts by the 25th and one entered on the 22nd doesn't.
        int diasCheque;
        bool emDebito;
    };
    const Caso casos[] = {
        {"sem nada", "", 0, 0, "N", 0, false},
        {"vencido", "DOCUREC:01:2011-01-20:1", 0, 0, "N", 0, true},
        {"vencido, liquidado", "DOCUREC:01:2011-01-20:2", 0, 0, "N", 0, false},
        {"dentro da carência do parâmetro", "DOCUREC:01:2011-01-20:1", 10, 0, "N", 0, false},
        {"carência do cliente vale sobre a do parâmetro", "DOCUREC:01:2011-01-20:1", 10, 2, "N", 0, true},
        {"outra filial", "DOCUREC:02:2011-01-20:1", 0, 0, "N", 0, false},
        {"outra filial, todas as filiais", "DOCUREC:02:2011-01-20:1", 0, 0, "S", 0, true},
        {"cheque não compensado, sem dias de segurança", "PRETERC:N:2011-01-10", 0, 0, "N", 0, false},
        {"cheque não compensado além dos dias", "PRETERC:N:2011-01-10", 0, 0, "N", 5, true},
        {"cheque não compensado dentro dos dias", "PRETERC:N:2011-01-22", 0, 0, "N", 5, false},
        {"cheque compensado", "PRETERC:S:2011-01-10", 0, 0, "N", 5, false},
    };
    Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME) values ('00000042', 'MARIA')"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case starts from empty receivables and cheques and rewrites all four settings, so
        // nothing from the previous case carries over.
        Executa(QStringLiteral("delete from DOCUREC"));
        Executa(QStringLiteral("delete from PRETERC"));
        Executa(QStringLiteral("update CLIENTE set CARENCIADEBITOPDV = :P1"), {c.carenciaCliente});
        Executa(QStringLiteral("update PARATLM set CARENCIADEBITOPDV = :P1"), {c.carenciaParametro});
        Executa(QStringLiteral("update PARAPDV set VERIFICAATRASOTODASFILIAIS = :P1, DIASSEGURANCABLOQCHEQUE = :P2"),
                {QString::fromLatin1(c.todasFiliais), c.diasCheque});
        // An empty documento splits into one empty item, which matches neither table, so nothing
        // is inserted.
        const QStringList d = QString::fromLatin1(c.documento).split(QLatin1Char(':'));
        if (d.first() == QLatin1String("DOCUREC"))
            Executa(QStringLiteral("insert into DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, DT_VENCIMENTO, SITUACAO) "
                                   "values (:P1, 'DP', '1-A', '00000042', :P2, :P3)"),
                    {d[1], d[2], d[3]});
        else if (d.first() == QLatin1String("PRETERC"))
            Executa(QStringLiteral("insert into PRETERC (CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMCHEQUE, CODCLIENTE, LANCADO, "
                                   "DT_ENTRADA) values ('01', '001', '1', '1', '1', '00000042', :P1, :P2)"),
                    {d[1], d[2]});
        // The parameters are opened after this case's updates so that they read its settings.
        TParametrosPdv par(RoDuduriv.get());
        par.Abre();
        EXPECT_EQ(FClienteEmDebitoPdv(RoDuduriv.get(), par, QStringLiteral("01"), QStringLiteral("00000042"), QDate(2011, 1, 25)),
                  c.emDebito);
    }
}

// Cheques of customer 00000042 weighed on 2011-01-25 against the security days in PARAPDV.
TEST_F(ChecagensClientePdv, ChequesQueBloqueiam)
{
    struct Caso {
        int dias;
        const char* entrada;
        const char* lancado;
        const char* devolvido;
        bool bloqueia;
    };
    // With 0 days nothing blocks. With 3 days an unlodged cheque entered on the 20th blocks and
    // one entered on the 21st doesn't. A lodged cheque blocks only when it came back returned.
    const Caso casos[] = {
        {0, "2011-01-01", "N", "N", false},   {3, "2011-01-20", "N", "N", true}, {3, "2011-01-21", "N", "N", false},
        {3, "2011-01-20", "S", "N", false},   {3, "2011-01-20", "S", "S", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.entrada);
        Executa(QStringLiteral("delete from PRETERC"));
        Executa(QStringLiteral("update PARAPDV set DIASSEGURANCABLOQCHEQUE = :P1"), {c.dias});
        Executa(QStringLiteral("insert into PRETERC (CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMCHEQUE, CODCLIENTE, LANCADO, "
                               "CHDEVOLVIDO, DT_ENTRADA) values ('01', '001', '1', '1', '1', '00000042', :P1, :P2, :P3)"),
                {QString::fromLatin1(c.lancado), QString::fromLatin1(c.devolvido), QString::fromLatin1(c.entrada)});
        TParametrosPdv par(RoDuduriv.get());
        par.Abre();
        EXPECT_EQ(FTemChequeBloqueio(RoDuduriv.get(), par, QStringLiteral("01"), QStringLiteral("00000042"), QDate(2011, 1, 25)),
                  c.bloqueia);
    }
}

// Which payment kinds the customer's FORMAPGTOLIBERADO frees, and the message for kinds used but
// not freed.
TEST_F(ChecagensClientePdv, FormasDePagamentoLiberadas)
{
    // Each form's TIPOPAGTO decides which kinds it frees: by the cases, RC frees only Receber, CH
    // adds Cheque, and TD frees all of them.
    Executa(QStringLiteral("insert into FORPGTO (CODFORMA, DESCFORMA, TIPOPAGTO) values ('RC', 'RECEBER', 5)"));
    Executa(QStringLiteral("insert into FORPGTO (CODFORMA, DESCFORMA, TIPOPAGTO) values ('TD', 'TUDO', 0)"));
    Executa(QStringLiteral("insert into FORPGTO (CODFORMA, DESCFORMA, TIPOPAGTO) values ('CH', 'CHEQUE', 4)"));
    struct Caso {
        const char* liberadas;
        const char* esperado; // D C F Q R P flags
    };
    // The list is split on '/'; an empty list frees every kind, and an unknown code frees none.
    const Caso casos[] = {{"", "DCFQRP"}, {"RC", "....R."}, {"RC/CH", "...QR."}, {"TD", "DCFQRP"}, {"XX", "......"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.liberadas);
        // The row is matched on CODCLIENTE, so each case rewrites the same customer.
        Executa(QStringLiteral("update or insert into CLIENTE (CODCLIENTE, NOME, FORMAPGTOLIBERADO) values ('00000042', 'M', "
                               ":P1) matching (CODCLIENTE)"),
                {QString::fromLatin1(c.liberadas)});
        const TFormasLiberadas f = PCarregaFormasLiberadas(RoDuduriv.get(), QStringLiteral("00000042"));
        // One letter per kind, in the order D C F Q R P, with a dot for a kind not freed.
        const QString r = QString(f.PgDinheiro ? QLatin1Char('D') : QLatin1Char('.')) +
                          (f.PgConvenio ? QLatin1Char('C') : QLatin1Char('.')) +
                          (f.PgFinanciamento ? QLatin1Char('F') : QLatin1Char('.')) +
                          (f.PgCheque ? QLatin1Char('Q') : QLatin1Char('.')) + (f.PgReceber ? QLatin1Char('R') : QLatin1Char('.')) +
                          (f.PgDeposito ? QLatin1Char('P') : QLatin1Char('.'));
        EXPECT_EQ(r, QString::fromLatin1(c.esperado));
    }
    // The kinds refused, in the order of the check, and their message.
    TFormasLiberadas nenhuma{false, false, false, false, false, false};
    TFormasUsadas usadas;
    // Only cash is used, so only Dinheiro is named.
    usadas.Dinheiro = 10;
    EXPECT_EQ(FMsgFormasNaoLiberadas(FFormasNaoLiberadas(nenhuma, usadas)),
              QStringLiteral("O cliente não tem autorização para pagar com Dinheiro."));
    // ChequePre at 0.001 is named and Receber at 0.0009 is not, so a value that small counts as
    // unused; the last two names are joined with "ou".
    usadas.Cheque = 10;
    usadas.ChequePre = 0.001;
    usadas.Receber = 0.0009;
    EXPECT_EQ(FMsgFormasNaoLiberadas(FFormasNaoLiberadas(nenhuma, usadas)),
              QStringLiteral("O cliente não tem autorização para pagar com Dinheiro, Cheque ou Cheque Pré."));
    // A default-constructed TFormasLiberadas refuses none of the kinds used here.
    EXPECT_TRUE(FFormasNaoLiberadas(TFormasLiberadas(), usadas).isEmpty());
}
