// The payment-term register driven as a user drives it: the at-sight term,
// the offset and percentage rules, the due day and the in-use guard.
#include "CadastroTeste.h"

#include "core/Mensagens.h"
#include "core/db/QueryBdeDbExpress.h"
#include "finance/CadCdPra.h"

#include <QLineEdit>
#include <functional>

namespace {

using TelaPrazo = TTelaTeste<TCadCdPra>;

struct CasoPrazo {
    const char* nome;
    std::function<void(TelaPrazo&)> passos;
    QStringList mensagens;
    const char* prazos;   // "CODPRAZO:DESCRICAO:NUMPARCELAS:PRAZO1..7:PERCENT1..7:VENCERNODIA" besides "000"
};

// A new term: the proposed code, its description.
void Novo(TelaPrazo& t, const char* descricao)
{
    t.Tecla(Qt::Key_F2);
    t.Enter();
    t.Preenche(QString::fromLatin1(descricao));
}

const CasoPrazo kCasos[] = {
    {"percentuais que totalizam 100",
     [](TelaPrazo& t) {
         Novo(t, "30 60 90");
         t.Preenche("Prazo2", QStringLiteral("30"));
         t.Preenche("Prazo3", QStringLiteral("60"));
         t.Preenche("Percent1", QStringLiteral("50"));
         t.Preenche("Percent2", QStringLiteral("30"));
         t.Preenche("Percent3", QStringLiteral("20"));
         t.Clica("BtOk");
         EXPECT_EQ(t.Campo("CodPrazo")->text(), QStringLiteral("002"));
     },
     {}, "001:30 60 90:0:0,30,60,0,0,0,0:50,30,20,0,0,0,0:0"},
    {"percentuais que nao totalizam 100",
     [](TelaPrazo& t) {
         Novo(t, "ERRADO");
         t.Preenche("Prazo2", QStringLiteral("30"));
         t.Preenche("Percent1", QStringLiteral("50"));
         t.Preenche("Percent2", QStringLiteral("30"));
         t.Clica("BtOk");
     },
     {QStringLiteral("Percentuais não totalizam 100%!")}, ""},
    {"prazo 3 com prazo 2 zerado",
     [](TelaPrazo& t) {
         Novo(t, "BURACO");
         t.Preenche("Prazo1", QStringLiteral("10"));
         t.Preenche("Prazo3", QStringLiteral("60"));
         t.Clica("BtOk");
     },
     {QStringLiteral("Todos os Prazos anteriores a este devem ser diferentes de zero ! (Exceto o prazo 1)")}, ""},
    {"prazo 2 sem prazo 1 passa",
     [](TelaPrazo& t) {
         Novo(t, "DEZ");
         t.Preenche("Prazo2", QStringLiteral("10"));
         t.Clica("BtOk");
     },
     {}, "001:DEZ:0:0,10,0,0,0,0,0:0,0,0,0,0,0,0:0"},
    {"dia de vencimento zera prazos e percentuais",
     [](TelaPrazo& t) {
         Novo(t, "DIA 10");
         t.Preenche("Prazo2", QStringLiteral("30"));
         t.Preenche("Percent1", QStringLiteral("40"));
         t.Preenche("Percent2", QStringLiteral("60"));
         t.Preenche("NumDiaVencer", QStringLiteral("10"));
         t.Clica("BtOk");
     },
     {}, "001:DIA 10:0:0,0,0,0,0,0,0:0,0,0,0,0,0,0:10"},
    {"numero de parcelas ate 650",
     [](TelaPrazo& t) {
         Novo(t, "MUITAS");
         t.Escolhe("rgCondicao1");
         t.Preenche("NumParcelas", QStringLiteral("651"));
         t.Clica("BtOk");
         t.Preenche("NumParcelas", QStringLiteral("650"));
         t.Clica("BtOk");
     },
     {QStringLiteral("Número de parcelas não pode ser maior que 650.")},
     "001:MUITAS:650:0,0,0,0,0,0,0:0,0,0,0,0,0,0:0"},
};

} // namespace

class CadastroPrazos : public CadastroTeste
{
protected:
    QString Prazos()
    {
        QStringList r;
        TQueryBdeDbExpress q(ZeZidivud.get());
        q.SQL().SetText(QStringLiteral("select * from CONDPAG where CODPRAZO <> '000' order by CODPRAZO"));
        q.Open();
        for (; !q.Eof(); q.Next()) {
            QStringList prazos, percentuais;
            for (int i = 1; i <= 7; ++i) {
                prazos << QString::number(q.FieldByName(QStringLiteral("PRAZO%1").arg(i)).AsInteger());
                percentuais << QString::number(q.FieldByName(QStringLiteral("PERCENT%1").arg(i)).AsFloat());
            }
            r << QStringList{q.FieldByName(QStringLiteral("CODPRAZO")).AsString(),
                             q.FieldByName(QStringLiteral("DESCRICAO")).AsString(),
                             QString::number(q.FieldByName(QStringLiteral("NUMPARCELAS")).AsInteger()),
                             prazos.join(QLatin1Char(',')), percentuais.join(QLatin1Char(',')),
                             QString::number(q.FieldByName(QStringLiteral("VENCERNODIA")).AsInteger())}
                     .join(QLatin1Char(':'));
        }
        return r.join(QLatin1Char(';'));
    }
};

TEST_F(CadastroPrazos, Inclusoes)
{
    NivelDeAcesso(QStringLiteral("3"));
    for (const CasoPrazo& caso : kCasos) {
        SCOPED_TRACE(caso.nome);
        Executa(QStringLiteral("delete from CONDPAG where CODPRAZO <> '000'"));
        TGravadorMensagens mensagens;
        TelaPrazo t;
        t.f = new TCadCdPra;
        t.f->show();
        caso.passos(t);
        EXPECT_EQ(mensagens.Textos(), caso.mensagens);
        EXPECT_EQ(Prazos(), QString::fromLatin1(caso.prazos));
        t.f->close();
    }
}

TEST_F(CadastroPrazos, AVistaCriadoNaAberturaENuncaExcluido)
{
    NivelDeAcesso(QStringLiteral("3"));
    Executa(QStringLiteral("delete from CONDPAG"));
    Executa(QStringLiteral("insert into CONDPAG (CODPRAZO, DESCRICAO) values ('007', 'SETE')"));
    TGravadorMensagens mensagens;
    mensagens.respostas = {true};
    TelaPrazo t;
    t.f = new TCadCdPra;
    t.f->show();
    EXPECT_EQ(Valor(QStringLiteral("select DESCRICAO from CONDPAG where CODPRAZO = '000'")).toString(),
              QStringLiteral("À VISTA"));
    t.Tecla(Qt::Key_F4);
    t.Preenche(QStringLiteral("0"));
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("O Cadastro \"À VISTA\" não pode ser excluído !")});
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from CONDPAG where CODPRAZO = '000'")).toInt(), 1);
    t.Tecla(Qt::Key_F2);
    EXPECT_EQ(t.Campo("CodPrazo")->text(), QStringLiteral("008"));
    t.f->close();
}

TEST_F(CadastroPrazos, PrazoEmUsoNaoSeExcluiNemMudaPrazos)
{
    NivelDeAcesso(QStringLiteral("3"));
    Executa(QStringLiteral("insert into CONDPAG (CODPRAZO, DESCRICAO, PRAZO1, PRAZO2) values ('005', 'CINCO', 0, 30)"));
    Executa(QStringLiteral("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODPRAZO) "
                           "values ('01', '55', '00000001', '005')"));
    TGravadorMensagens mensagens;
    TelaPrazo t;
    t.f = new TCadCdPra;
    t.f->show();
    t.Tecla(Qt::Key_F4);
    t.Preenche(QStringLiteral("5"));
    EXPECT_EQ(mensagens.Textos(),
              QStringList{QStringLiteral("O prazo de pagamento não pode ser alterado ou excluído porque existem "
                                         "movimentos referentes a ele!")});
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from CONDPAG where CODPRAZO = '005'")).toInt(), 1);

    t.Tecla(Qt::Key_F3);
    t.Preenche(QStringLiteral("5"));
    EXPECT_TRUE(t.Campo("Descricao")->isEnabled());
    EXPECT_FALSE(t.Campo("Prazo2")->isEnabled());
    EXPECT_FALSE(t.Campo("NumDiaVencer")->isEnabled());
    EXPECT_FALSE(t.Campo("Carencia")->isEnabled());
    t.Preenche("Descricao", QStringLiteral("CINCO NOVO"));
    t.Clica("BtOk");
    EXPECT_EQ(Valor(QStringLiteral("select DESCRICAO from CONDPAG where CODPRAZO = '005'")).toString(),
              QStringLiteral("CINCO NOVO"));
    EXPECT_EQ(Valor(QStringLiteral("select PRAZO2 from CONDPAG where CODPRAZO = '005'")).toInt(), 30);
    EXPECT_EQ(mensagens.Textos().size(), 1);
    t.f->close();
}
