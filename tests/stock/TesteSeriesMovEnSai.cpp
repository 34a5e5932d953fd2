// Serial numbers of manual stock movements: the checks of a typed number
// against the number's history in CONTSER, the automatic numbering, and the
// CONTSER rows the save writes and removes (with the database keeping each
// number's current row).
#include "BaseTeste.h"

#include "core/Mensagens.h"
#include "core/db/QueryBdeDbExpress.h"
#include "stock/GravaMovEnSai.h"
#include "stock/SeriesMovEnSai.h"

// Each test starts with serial control on, numbers limited to six characters, and two products
// that control serials.
class SeriesMovEnSai : public BaseTeste
{
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        Executa(QStringLiteral("update PARAFAT set CONTROLESERIE = 'S', TAMANHOSERIAL = 6"));
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD, CONTROLESERIE) "
                               "values ('000005', 'CELULAR', 'P', 'S')"));
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD, CONTROLESERIE) "
                               "values ('000006', 'TABLET', 'P', 'S')"));
    }
    // Builds a company 01 document from (product, number) pairs, with one item per distinct
    // product whose quantity is the count of its numbers and whose unit value is 10. QMap orders
    // the items by code, so {000006 X1, 000005 X1, 000006 X2} gives 000005 with 1 and then 000006
    // with 2.
    static TDocMovEnSai Doc(const QString& tipo, const QString& documento, const QDate& data,
                            const QList<QPair<QString, QString>>& series)
    {
        TDocMovEnSai d;
        d.CodEmpresa = QStringLiteral("01");
        d.Data = data;
        d.TipoMov = tipo;
        d.Documento = documento;
        QMap<QString, int> qtd;
        for (const auto& s : series)
            ++qtd[s.first];
        for (auto it = qtd.cbegin(); it != qtd.cend(); ++it) {
            TItemMovEnSai i;
            i.CodProd = it.key();
            i.Quantidade = it.value();
            i.ValorUnit = 10;
            d.Itens.append(i);
        }
        d.Series = series;
        return d;
    }
    // "type|document|MOVATUAL" of every row of a number, in order of movement.
    QStringList Historia(const QString& prod, const QString& numero)
    {
        QStringList r;
        TQueryBdeDbExpress q(RoDuduriv.get());
        q.SQL().SetText(QStringLiteral("select TIPOMOV, DOCUMENTO, MOVATUAL from CONTSER where CODPROD = :P and "
                                       "NUMSERIE = :N order by SEQUENCIA"));
        q.ParamByName(QStringLiteral("P")).SetAsString(prod);
        q.ParamByName(QStringLiteral("N")).SetAsString(numero);
        q.Open();
        // Type and document are trimmed so padded columns compare equal, while MOVATUAL is read as
        // stored.
        for (q.First(); !q.Eof(); q.Next())
            r << q.FieldByName(QStringLiteral("TIPOMOV")).AsString().trimmed() + QLatin1Char('|') +
                     q.FieldByName(QStringLiteral("DOCUMENTO")).AsString().trimmed() + QLatin1Char('|') +
                     q.FieldByName(QStringLiteral("MOVATUAL")).AsString();
        return r;
    }
    // tabela is pasted into the statement as text, so it may carry a where clause, as in the last
    // test.
    int Conta(const QString& tabela) { return Valor(QStringLiteral("select count(*) from %1").arg(tabela)).toInt(); }

    // Records every message shown and supplies, in order, the answers from respostas to questions.
    TGravadorMensagens m_msgs;
};

TEST_F(SeriesMovEnSai, GravacaoMantemOMovimentoAtualDeCadaNumero)
{
    TGravacaoMovEnSai g(RoDuduriv.get());
    const QString p = QStringLiteral("000005");
    const TDocMovEnSai entrada = Doc(QStringLiteral("E"), QStringLiteral("E1"), QDate(2026, 3, 1), {{p, "A1"}, {p, "A2"}});
    ASSERT_TRUE(g.Grava(entrada, QStringLiteral("I"))) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    // An entry writes one CONTSER row per number with type 05, marked as the number's current row.
    EXPECT_EQ(Historia(p, "A1"), QStringList{"05|E1|S"});
    // Rows carry an all-zero agent code, the document's date and its company: one each for A1 and
    // A2.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from CONTSER where CODIGOAGENTE = '0000000000' and "
                                   "DT_MOVIMENTO = '2026-03-01' and CODEMPRESA = '01'")).toInt(), 2);

    const TDocMovEnSai saida = Doc(QStringLiteral("S"), QStringLiteral("S1"), QDate(2026, 3, 2), {{p, "A1"}});
    ASSERT_TRUE(g.Grava(saida, QStringLiteral("I"))) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    // The exit writes a type 54 row, and the entry's row for A1 stops being current.
    EXPECT_EQ(Historia(p, "A1"), (QStringList{"05|E1|N", "54|S1|S"}));

    // A1 moved since: removing it from the entry fails and changes nothing.
    TDocMovEnSai alterada = entrada;
    alterada.Series = {{p, "A2"}};
    alterada.Itens[0].Quantidade = 1;
    // A1 left through S1, so an alteration dropping it is refused.
    EXPECT_FALSE(g.Grava(alterada, QStringLiteral("A")));
    ASSERT_EQ(m_msgs.Textos().size(), 1);
    EXPECT_TRUE(m_msgs.Textos()[0].contains(
        QStringLiteral("Não será possível excluir a série A1 do produto 000005, pois ela já foi movimentada.")));
    // Quantity still 2, so the refused alteration saved nothing in MVENTSAI.
    EXPECT_EQ(Valor(QStringLiteral("select QUANTIDADE from MVENTSAI where DOCUMENTO = 'E1'")).toDouble(), 2);
    EXPECT_EQ(Historia(p, "A1"), (QStringList{"05|E1|N", "54|S1|S"}));
    m_msgs.registros.clear();

    // Removing the exit gives the entry back its current state; A2 (never
    // moved) leaves the entry freely.
    ASSERT_TRUE(g.Exclui(saida)) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    // With the exit gone the entry's row becomes current again.
    EXPECT_EQ(Historia(p, "A1"), QStringList{"05|E1|S"});
    alterada.Series = {{p, "A1"}};
    ASSERT_TRUE(g.Grava(alterada, QStringLiteral("A"))) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    // A2 had no other movement, so its history disappears with it.
    EXPECT_EQ(Historia(p, "A2"), QStringList{});
    EXPECT_EQ(Historia(p, "A1"), QStringList{"05|E1|S"});

    // An item removed takes its numbers with it.
    ASSERT_TRUE(g.ExcluiItem(alterada, alterada.Itens[0])) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Conta(QStringLiteral("CONTSER")), 0);
}

TEST_F(SeriesMovEnSai, CompraDeUsadosGravaSeriesDoTipo13)
{
    TGravacaoMovEnSai g(RoDuduriv.get());
    const TDocMovEnSai compra = Doc(QStringLiteral("C"), QStringLiteral("U1"), QDate(2026, 3, 1),
                                    {{"000005", "X1"}, {"000006", "X1"}, {"000006", "X2"}});
    // A purchase writes rows with type 13, one per pair, so X1 counts once for each of the two
    // products.
    ASSERT_TRUE(g.Grava(compra, QStringLiteral("I"))) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from CONTSER where TIPOMOV = '13' and DOCUMENTO = 'U1'")).toInt(), 3);
    // Deleting the purchase removes all three rows.
    ASSERT_TRUE(g.Exclui(compra));
    EXPECT_EQ(Conta(QStringLiteral("CONTSER")), 0);
}

TEST_F(SeriesMovEnSai, ConferenciaDeUmNumeroPeloHistorico)
{
    TGravacaoMovEnSai g(RoDuduriv.get());
    const QString p = QStringLiteral("000005");
    // EST1 stays in stock from E1, while VEN1 enters in E1 and is sold in S1.
    ASSERT_TRUE(g.Grava(Doc(QStringLiteral("E"), QStringLiteral("E1"), QDate(2026, 3, 1), {{p, "EST1"}, {p, "VEN1"}}),
                        QStringLiteral("I")));
    ASSERT_TRUE(g.Grava(Doc(QStringLiteral("S"), QStringLiteral("S1"), QDate(2026, 3, 2), {{p, "VEN1"}}),
                        QStringLiteral("I")));
    // Rows inserted by hand: BLQ carries a block date, RES a reservation for PED7, and PERM a type
    // 07 row for document P3.
    Executa(QStringLiteral("insert into CONTSER (CODEMPRESA, TIPOMOV, CODIGOAGENTE, DOCUMENTO, CODPROD, NUMSERIE, "
                           "DT_MOVIMENTO, DATABLOQUEIO) values ('01', '05', '0000000000', 'E9', '000005', 'BLQ', "
                           "'2026-03-01', '2026-03-05')"));
    Executa(QStringLiteral("insert into CONTSER (CODEMPRESA, TIPOMOV, CODIGOAGENTE, DOCUMENTO, CODPROD, NUMSERIE, "
                           "DT_MOVIMENTO, TIPODOCRESERVA, DOCTORESERVA) values ('01', '05', '0000000000', 'E9', "
                           "'000005', 'RES', '2026-03-01', '01', 'PED7')"));
    Executa(QStringLiteral("insert into CONTSER (CODEMPRESA, TIPOMOV, CODIGOAGENTE, DOCUMENTO, CODPROD, NUMSERIE, "
                           "DT_MOVIMENTO) values ('01', '07', '0000000000', 'P3', '000005', 'PERM', '2026-03-01')"));
    m_msgs.registros.clear();

    // A context gives company, kind, document and date. propria and saidaPropria name the
    // documents that moved EST1 and VEN1 themselves, so the check accepts their own numbers.
    const TContextoSerie entrada{QStringLiteral("01"), QStringLiteral("E"), QStringLiteral("E2"), QDate(2026, 3, 5)};
    const TContextoSerie propria{QStringLiteral("01"), QStringLiteral("E"), QStringLiteral("E1"), QDate(2026, 3, 1)};
    const TContextoSerie saida{QStringLiteral("01"), QStringLiteral("S"), QStringLiteral("S2"), QDate(2026, 3, 5)};
    const TContextoSerie saidaPropria{QStringLiteral("01"), QStringLiteral("S"), QStringLiteral("S1"), QDate(2026, 3, 2)};
    const TContextoSerie compra{QStringLiteral("01"), QStringLiteral("C"), QStringLiteral("U2"), QDate(2026, 3, 5)};
    struct Caso {
        const char* nome;
        TContextoSerie ctx;
        QString numero;
        // outras holds numbers already typed in the list, respostas the answers to any questions
        // in order, and an empty mensagem means no message is expected.
        QStringList outras;
        QList<bool> respostas;
        bool aceita;
        const char* mensagem;
    };
    // Order matters: "vendido já aceito" passes silently only because the previous case accepted
    // VEN1 on the same TSeriesMovEnSai. Six characters pass, and seven break the limit of 6 set in
    // SetUp.
    const QList<Caso> casos = {
        {"tamanho máximo", entrada, "123456", {}, {}, true, ""},
        {"um a mais", entrada, "1234567", {}, {}, false,
         "Número de série inválido!\rO tamanho máximo deste campo é 6 caracteres!"},
        {"repetido na lista", entrada, "N1", {"N1"}, {}, false, "Este número de série já foi digitado na lista!"},
        {"entrada de número novo", entrada, "N2", {}, {}, true, ""},
        {"entrada de número em estoque", entrada, "EST1", {}, {}, false,
         "O Produto corrente já está utilizando este nº de série na entrada \"E1\"!"},
        {"a própria entrada", propria, "EST1", {}, {}, true, ""},
        {"entrada de vendido recusada", entrada, "VEN1", {}, {false}, false,
         "Este Nº de Série já foi vendido, para o Produto corrente, na saída \"S1\".\rDeseja entrar novamente com o mesmo?"},
        {"entrada de vendido aceita", entrada, "VEN1", {}, {true}, true,
         "Este Nº de Série já foi vendido, para o Produto corrente, na saída \"S1\".\rDeseja entrar novamente com o mesmo?"},
        {"vendido já aceito não pergunta", entrada, "VEN1", {}, {}, true, ""},
        {"saída de número em estoque", saida, "EST1", {}, {}, true, ""},
        {"saída de número nunca entrado", saida, "NADA", {}, {}, false,
         "Número de série não cadastrado para o produto corrente!"},
        {"saída de vendido", saida, "VEN1", {}, {}, false,
         "O Produto corrente já foi vendido com este nº de série na saída \"S1\"!"},
        {"a própria saída", saidaPropria, "VEN1", {}, {}, true, ""},
        {"saída de bloqueado", saida, "BLQ", {}, {}, false, "O nº de série BLQ do produto está bloqueado!"},
        {"saída de reservado", saida, "RES", {}, {}, false,
         "O nº de série RES do produto está reservado para o documento PED7!"},
        {"compra de permutado", compra, "PERM", {}, {}, false,
         "O Produto corrente já foi permutado com este Nº de Série no Pedido \"P3\"!"},
        {"compra de número em estoque", compra, "EST1", {}, {}, false,
         "O Produto corrente já está utilizando este Nº de Série na entrada \"E1\"!"},
    };
    // One object serves all cases, so what a case accepts carries over to the next.
    TSeriesMovEnSai series(RoDuduriv.get());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        m_msgs.registros.clear();
        m_msgs.respostas = c.respostas;
        EXPECT_EQ(series.Valida(c.ctx, p, c.numero, c.outras), c.aceita);
        // Multi-line messages separate their lines with "\r".
        EXPECT_EQ(m_msgs.Textos(), *c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList{});
    }
    // A number already in the list of this movement is not looked up again.
    series.Atualiza(QStringLiteral("000006"), {QStringLiteral("EST1")});
    m_msgs.registros.clear();
    EXPECT_TRUE(series.Valida(entrada, p, QStringLiteral("EST1"), {}));
    EXPECT_EQ(series.Numeros(QStringLiteral("000006")), QStringList{QStringLiteral("EST1")});
}

// FNumeracaoSerie fills the list from the first number to the last within the length limit (6) and
// the number of free rows, and answers true only when it produced numbers.
TEST_F(SeriesMovEnSai, NumeracaoAutomatica)
{
    struct Caso {
        const char* nome;
        QString primeiro, ultimo;
        int livres;
        QStringList numeros;
        const char* mensagem;
    };
    const QList<Caso> casos = {
        {"zeros à esquerda", "98", "102", 5, {"098", "099", "100", "101", "102"}, ""},
        {"um só", "7", "7", 1, {"7"}, ""},
        {"vazio", "", "5", 5, {}, ""},
        {"longo demais", "1234567", "1234568", 5, {},
         "Impossível continuar, a quantidade de caracteres do número informado exede o máximo de 6!"},
        {"não é número", "1A", "5", 5, {}, "O valor digitado não é um número inteiro válido!"},
        {"mais números que linhas", "1", "6", 5, {}, "O número de série final é maior que a quantidade de itens informados!"},
        {"último abaixo do primeiro", "9", "5", 5, {}, "O número de série final é menor que o inicial!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        m_msgs.registros.clear();
        // Seeded with an old value so that each case proves the list is replaced, or emptied on
        // failure.
        QStringList numeros{QStringLiteral("velho")};
        EXPECT_EQ(FNumeracaoSerie(c.primeiro, c.ultimo, 6, c.livres, numeros), !c.numeros.isEmpty());
        EXPECT_EQ(numeros, c.numeros);
        EXPECT_EQ(m_msgs.Textos(), *c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList{});
    }
}

// An entry whose serial number has left since is kept whole: neither the
// document nor its item can be removed, each refusal in its own words.
TEST_F(SeriesMovEnSai, EntradaComSerieMovimentadaNaoEExcluida)
{
    TGravacaoMovEnSai g(RoDuduriv.get());
    const QString p = QStringLiteral("000005");
    const TDocMovEnSai entrada = Doc(QStringLiteral("E"), QStringLiteral("E1"), QDate(2026, 3, 1), {{p, "A1"}, {p, "A2"}});
    ASSERT_TRUE(g.Grava(entrada, QStringLiteral("I"))) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(g.Grava(Doc(QStringLiteral("S"), QStringLiteral("S1"), QDate(2026, 3, 2), {{p, "A1"}}), QStringLiteral("I")));
    m_msgs.registros.clear();
    // The entry's A1 left through S1, so removing the whole document is refused.
    EXPECT_FALSE(g.Exclui(entrada));
    ASSERT_EQ(m_msgs.Textos().size(), 1);
    EXPECT_TRUE(m_msgs.Textos()[0].contains(QStringLiteral("Não será possível excluir este movimento, pois um ou mais de seus "
                                                           "seriais já foi(ram) movimentado(s).")))
        << m_msgs.Textos()[0].toStdString();
    m_msgs.registros.clear();
    // Removing the item gets its own refusal, worded about the product.
    EXPECT_FALSE(g.ExcluiItem(entrada, entrada.Itens[0]));
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Atenção!!!\rEste Produto não pode ser excluído, pois um ou mais de "
                                                          "seus nºs de série já foram movimentados.")});
    EXPECT_EQ(Conta(QStringLiteral("MVENTSAI where DOCUMENTO = 'E1'")), 1);
    // Both refusals left the document row and the untouched A2 row in place.
    EXPECT_EQ(Historia(p, "A2"), QStringList{"05|E1|S"});
}
