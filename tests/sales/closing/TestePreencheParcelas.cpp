// Instalments typed by hand: the rows the dialog proposes and its checks.
#include "sales/closing/PreencheParcelas.h"

#include <gtest/gtest.h>

TEST(PreencheParcelas, VencimentosEValores)
{
    struct Caso {
        const char* nome;
        double total, entrada;
        int quantidade;
        QDate movimento;
        const char* esperado; // "dd/MM=valor" joined by ";"
    };
    // Each due date keeps the movement's day, moved back to the month's last day where that day is
    // missing. 31/01 gives 28/02, 31/03 and 30/04, each counted from the movement and not from the
    // previous row. 100 in three rows is 33.33 twice, with the remainder 33.34 last. An entry of
    // 10 takes a first row dated by the third argument, 20/01, and leaves 90, which is 30.00 each.
    const Caso casos[] = {
        {"três sem entrada", 100, 0, 3, QDate(2011, 1, 25), "25/02=33.33;25/03=33.33;25/04=33.34"},
        {"três com entrada", 100, 10, 3, QDate(2011, 1, 25), "20/01=10.00;25/02=30.00;25/03=30.00;25/04=30.00"},
        {"dia 31", 90, 0, 3, QDate(2011, 1, 31), "28/02=30.00;31/03=30.00;30/04=30.00"},
        {"ano bissexto", 20, 0, 2, QDate(2012, 1, 30), "29/02=10.00;30/03=10.00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QStringList r;
        for (const TParcelaDigitada& p :
             TCalculoParcelas::PGeraVencimentos(c.total, c.entrada, QDate(2011, 1, 20), c.quantidade, c.movimento))
            r << p.Vencimento.toString(QStringLiteral("dd/MM")) + QLatin1Char('=') + QString::number(p.Valor, 'f', 2);
        EXPECT_EQ(r.join(QLatin1Char(';')), QString::fromLatin1(c.esperado));
    }
}

TEST(PreencheParcelas, EntradaEQuantidade)
{
    struct Caso {
        double entrada;
        int quantidade;
        const char* mensagem;
        const char* campo;
    };
    // An entry lowers the count allowed by one: with 10 down, 23 passes and 24 fails, while
    // without an entry 24 passes and 25 fails. The field names where the user is sent back, and it
    // stays empty when the check passes.
    const Caso casos[] = {
        {100, 2, "Valor da entrada tem que ser inferior ao valor total.", "Entrada"},
        {10, 24, "Número de parcelas tem que ser menor que 24 (vinte e quatro).", "QuantParc"},
        {0, 24, "", ""},
        {10, 23, "", ""},
        {0, 25, "Número de parcelas tem que ser menor que 25 (vinte e cinco).", "QuantParc"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.quantidade);
        QString campo;
        EXPECT_EQ(TCalculoParcelas::FConfereParcelas(100, c.entrada, c.quantidade, &campo), QString::fromUtf8(c.mensagem));
        EXPECT_EQ(campo, QString::fromLatin1(c.campo));
    }
}

TEST(PreencheParcelas, ConferenciaDosVencimentos)
{
    const QDate mov(2011, 1, 25);
    struct Caso {
        QVector<QDate> datas;
        int linha;
        const char* mensagem;
    };
    // In linha rows are numbered from 0, while the message numbers them from 01. A first date
    // equal to the movement passes. Each later date must come strictly after the previous one, so
    // a repeated date fails on row 1. An empty date is reported as invalid with its row.
    const Caso casos[] = {
        {{QDate(2011, 2, 25), QDate(2011, 3, 25)}, -1, ""},
        {{QDate(2011, 1, 25)}, -1, ""},
        {{QDate(2011, 1, 24), QDate(2011, 3, 25)}, 0, "A data da parcela 01 não pode ser menor que a data do movimento."},
        {{QDate(2011, 2, 25), QDate(2011, 2, 25)},
         1,
         "A data da parcela 02 não pode ser menor que a data do movimento ou menor / igual a data de uma parcela anterior."},
        {{QDate(2011, 2, 25), QDate()}, 1, "Data inválida."},
    };
    for (const Caso& c : casos) {
        // Starts at -1, and a passing check must end with -1 too.
        int linha = -1;
        EXPECT_EQ(TCalculoParcelas::FConfereVencimentos(c.datas, mov, &linha), QString::fromUtf8(c.mensagem));
        EXPECT_EQ(linha, c.linha);
    }
}
