// The delivery routines against the template database: release, cancel,
// delete and the invoice ties, checked on the rows they leave; the status
// and event lookups with and without their configuration rows.
#include "CadastroTeste.h"

#include "core/Excecoes.h"
#include "core/Mensagens.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/Senhas.h"
#include "sales/printing/delivery/ControleEntrega.h"
#include "sales/printing/delivery/SenhaGerais.h"

#include <QTableWidget>
#include <QTest>

namespace {

// A fixture that builds ENTREGAC headers and ENTREGAI rows from local counters. It reads the rows
// back as compact "type/status/date/number" strings for comparison.
class ControleEntrega : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        // Fixes the date that release writes: the 15/03 in the expected rows below comes from
        // here.
        LoginContext().DataMovimento = QStringLiteral("15/03/2026");
    }
    // A header with one row per (type, pick-up branch, status); answers its id.
    int Documento(const QString& doc, const QString& empresa, const QList<std::tuple<QString, QString, QString>>& itens,
                  const QString& tipo = QStringLiteral("55"))
    {
        // Header ids come from a fixture counter that starts at 1, not from the database.
        // ParametrosEIdentificadores relies on this when it expects m_id - 1.
        const int id = ++m_id;
        Executa(QStringLiteral("insert into ENTREGAC (IDENTREGAC, CODEMPRESA, DOCUMENTO, TIPO) values (:P1, :P2, :P3, :P4)"),
                {id, empresa, doc, tipo});
        // For each (type, pick-up branch, status) item, an empty branch or status is stored as
        // null. A null status also leaves DATAINICIOSTATUS null; otherwise the date is 01/01/2020.
        // The product code is the item counter padded to six digits, so item 3 gets "000003", and
        // NUMNF is always "00000777".
        for (const auto& [tipoEnt, filial, status] : itens)
            Executa(QStringLiteral("insert into ENTREGAI (IDENTREGAI, CODEMPRESA, IDENTREGAC, CODPROD, TIPOENTREGA, QUANTIDADE, "
                                   "FILIALRETIRADA, STATUS, DATAINICIOSTATUS, NUMNF) values (:P1, :P2, :P3, :P4, :P5, 1, :P6, "
                                   ":P7, :P8, :P9)"),
                    {++m_idItem, empresa, id, QStringLiteral("%1").arg(m_idItem, 6, 10, QLatin1Char('0')), tipoEnt,
                     filial.isEmpty() ? QVariant() : filial, status.isEmpty() ? QVariant() : status,
                     status.isEmpty() ? QVariant() : QVariant(QDate(2020, 1, 1)), QStringLiteral("00000777")});
        return id;
    }
    QStringList Linhas(int id, const QString& empresa = QStringLiteral("01"))
    {
        // A null status reads as "-" and a null date as empty. For example, an untouched item
        // reads "E/-//00000777".
        QStringList r;
        TQueryBdeDbExpress q(ZeZidivud.get());
        q.SQL().SetText(QStringLiteral("select TIPOENTREGA, coalesce(STATUS, '-') as S, DATAINICIOSTATUS, NUMNF from ENTREGAI "
                                       "where IDENTREGAC = :ID and CODEMPRESA = :EMP order by IDENTREGAI"));
        q.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
        q.ParamByName(QStringLiteral("EMP")).SetAsString(empresa);
        for (q.Open(); !q.Eof(); q.Next())
            r << q.FieldByName(QStringLiteral("TIPOENTREGA")).AsString() + QLatin1Char('/') +
                     q.FieldByName(QStringLiteral("S")).AsString() + QLatin1Char('/') +
                     q.FieldByName(QStringLiteral("DATAINICIOSTATUS")).AsDate().toString(QStringLiteral("dd/MM")) +
                     QLatin1Char('/') + q.FieldByName(QStringLiteral("NUMNF")).AsString();
        return r;
    }
    int Conta(const QString& tabela, int id)
    {
        // Counts the rows in that table under the header id, whatever their branch. The table name
        // is concatenated into the SQL.
        return Valor(QStringLiteral("select count(*) from ") + tabela + QStringLiteral(" where IDENTREGAC = :P1"), {id}).toInt();
    }
    int m_id = 0;
    int m_idItem = 0;
    // Records the messages shown, so tests can expect them to be empty or to hold given texts.
    TGravadorMensagens m_msgs;
};

using T3 = std::tuple<QString, QString, QString>;
// Marks an unset branch or status in the item tuples.
const QString S; // empty

TEST_F(ControleEntrega, LiberacaoDaStatusPorTipoEReiniciaDatas)
{
    // One item per type. The expected rows below trace the result: R gets 01, E gets 02, L with
    // branch 01 becomes R/01, L with branch 02 gets 10, C gets 11, D with status 13 keeps both its
    // status and its 01/01 date, and S gets 01.
    const int id = Documento(QStringLiteral("10000000"), QStringLiteral("01"),
                             {T3{"R", S, S}, T3{"E", S, S}, T3{"L", "01", S}, T3{"L", "02", S}, T3{"C", S, S}, T3{"D", S, "13"},
                              T3{"S", S, S}});
    // A second document of the same branch, which must be left untouched by the release.
    const int outro = Documento(QStringLiteral("________"), QStringLiteral("01"), {T3{"E", S, S}});

    LiberaEntrega(QStringLiteral("01"), QStringLiteral("10000000"), QStringLiteral("55"), ZeZidivud.get());
    EXPECT_EQ(Linhas(id), (QStringList{"R/01/15/03/00000777", "E/02/15/03/00000777", "R/01/15/03/00000777",
                                       "L/10/15/03/00000777", "C/11/15/03/00000777", "D/13/01/01/00000777",
                                       "S/01/15/03/00000777"}));
    EXPECT_EQ(Valor(QStringLiteral("select LIBERADOPARAENTREGA from ENTREGAC where IDENTREGAC = :P1"), {id}).toDate(),
              QDate(2026, 3, 15));
    EXPECT_EQ(Linhas(outro), QStringList{"E/-//00000777"}) << "another document is untouched";

    // Releasing again on a new movement date stamps 20/03 on every row that release sets. The D
    // row keeps 01/01.
    LoginContext().DataMovimento = QStringLiteral("20/03/2026");
    LiberaEntrega(QStringLiteral("01"), QStringLiteral("10000000"), QStringLiteral("55"), ZeZidivud.get());
    EXPECT_EQ(Linhas(id), (QStringList{"R/01/20/03/00000777", "E/02/20/03/00000777", "R/01/20/03/00000777",
                                       "L/10/20/03/00000777", "C/11/20/03/00000777", "D/13/01/01/00000777",
                                       "S/01/20/03/00000777"}));

    // A document without a delivery: nothing changes, nothing is raised.
    EXPECT_NO_THROW(LiberaEntrega(QStringLiteral("01"), QStringLiteral("00000099"), QStringLiteral("55"), ZeZidivud.get()));
    // None of the releases above records a message.
    EXPECT_TRUE(m_msgs.registros.isEmpty());
}

TEST_F(ControleEntrega, StatusEmEntregaBloqueiaExclusaoECancelamento)
{
    struct Caso {
        const char* status;
        bool bloqueia;
    };
    // Statuses 14 and 04 block the operation, while 13, 01 and no status do not.
    const Caso casos[] = {{"14", true}, {"04", true}, {"13", false}, {"01", false}, {"", false}};
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.status);
        // Each case gets its own document number: 10000000, 10000001, and so on.
        const QString doc = QStringLiteral("1000000%1").arg(n++);
        // The E item already has status 02 dated 01/01, and the R item carries the status under
        // test.
        const int id = Documento(doc, QStringLiteral("01"), {T3{"E", S, "02"}, T3{"R", S, QString::fromLatin1(c.status)}});
        m_msgs.registros.clear();

        // BuscaIdEntregaC answers true when the operation is not blocked, and then clears the E
        // item's status and date. When it is blocked, the item is left as it was.
        EXPECT_EQ(BuscaIdEntregaC(doc, QStringLiteral("55"), QStringLiteral("01"), ZeZidivud.get()), !c.bloqueia);
        if (c.bloqueia)
            EXPECT_EQ(Linhas(id).first(), QStringLiteral("E/02/01/01/00000777")) << "nothing cancelled";
        else
            EXPECT_EQ(Linhas(id).first(), QStringLiteral("E/-//00000777"));

        // A blocked document keeps its header and both items. Otherwise the header and its items
        // are all deleted.
        EXPECT_EQ(FExcluiEntregaDocumento(doc, QStringLiteral("55"), QStringLiteral("01"), ZeZidivud.get()), !c.bloqueia);
        EXPECT_EQ(Conta(QStringLiteral("ENTREGAC"), id), c.bloqueia ? 1 : 0);
        EXPECT_EQ(Conta(QStringLiteral("ENTREGAI"), id), c.bloqueia ? 2 : 0);
        // The message list is cleared at the start of each case, so the two calls together must
        // record the warning exactly once when blocked and not at all otherwise.
        EXPECT_EQ(m_msgs.Textos(), c.bloqueia ? QStringList{"Existem itens entregues neste documento."} : QStringList{});
    }
    // A document without a delivery deletes and cancels as done.
    EXPECT_TRUE(FExcluiEntregaDocumento(QStringLiteral("00000055"), QStringLiteral("55"), QStringLiteral("01"), ZeZidivud.get()));
    EXPECT_TRUE(BuscaIdEntregaC(QStringLiteral("00000055"), QStringLiteral("55"), QStringLiteral("01"), ZeZidivud.get()));
}

TEST_F(ControleEntrega, ExclusaoSoDaFilialEDoTipoDoDocumento)
{
    // Three headers share the number 00000010: one of type 99 in branch 01, one of type 55 in
    // branch 01 and one of type 55 in branch 02.
    const int noventaNove = Documento(QStringLiteral("00000010"), QStringLiteral("01"), {T3{"E", S, S}}, QStringLiteral("99"));
    const int nosso = Documento(QStringLiteral("00000010"), QStringLiteral("01"), {T3{"E", S, S}, T3{"R", S, S}});
    const int outraFilial = Documento(QStringLiteral("00000010"), QStringLiteral("02"), {T3{"E", S, S}});
    // A row of another branch under the same header id stays.
    Executa(QStringLiteral("insert into ENTREGAI (IDENTREGAI, CODEMPRESA, IDENTREGAC, CODPROD) values (900, '02', :P1, '000900')"),
            {nosso});

    // Deleting type 55 in branch 01 removes only the header "nosso" and its branch-01 items. Item
    // 900 of branch 02 stays, so the count at the next check is 1.
    EXPECT_TRUE(FExcluiEntregaDocumento(QStringLiteral("00000010"), QStringLiteral("55"), QStringLiteral("01"), ZeZidivud.get()));
    EXPECT_EQ(Conta(QStringLiteral("ENTREGAC"), nosso), 0);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from ENTREGAI where IDENTREGAC = :P1"), {nosso}).toInt(), 1);
    EXPECT_EQ(Conta(QStringLiteral("ENTREGAC"), noventaNove), 1);
    EXPECT_EQ(Conta(QStringLiteral("ENTREGAI"), outraFilial), 1);
}

TEST_F(ControleEntrega, NotaFiscalEntregueELimpezaDoNumero)
{
    // Two NFEPEDI rows tie documents 00000020 and 00000021 to the same invoice, 00000777.
    Executa(QStringLiteral("insert into NFEPEDI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, NUMNF) values ('01', 'CE', '00000020', '00000777')"));
    Executa(QStringLiteral("insert into NFEPEDI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, NUMNF) values ('01', 'CE', '00000021', '00000777')"));
    const int a = Documento(QStringLiteral("00000020"), QStringLiteral("01"), {T3{"E", S, "03"}, T3{"R", S, S}});
    Documento(QStringLiteral("00000021"), QStringLiteral("01"), {T3{"E", S, "05"}});
    // With items under statuses 03 and 05 plus one item with no status, the answer is true. Once
    // that item is set to 06, it becomes false. An invoice with no documents, 00000778, answers
    // true.
    EXPECT_TRUE(BuscaItensEntregaNF(QStringLiteral("00000777"), QStringLiteral("01")));
    Executa(QStringLiteral("update ENTREGAI set STATUS = '06' where IDENTREGAC = :P1 and STATUS is null"), {a});
    EXPECT_FALSE(BuscaItensEntregaNF(QStringLiteral("00000777"), QStringLiteral("01")));
    EXPECT_TRUE(BuscaItensEntregaNF(QStringLiteral("00000778"), QStringLiteral("01")));

    // A branch-02 item with the same invoice number keeps its NUMNF, because the clearing is
    // limited to branch 01.
    const int outra = Documento(QStringLiteral("00000020"), QStringLiteral("02"), {T3{"E", S, S}});
    LimpaNFEntrega(QStringLiteral("00000777"), QStringLiteral("01"), ZeZidivud.get());
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from ENTREGAI where NUMNF is not null and CODEMPRESA = '01'")).toInt(), 0);
    EXPECT_EQ(Linhas(outra, QStringLiteral("02")), QStringList{"E/-//00000777"});
}

TEST_F(ControleEntrega, DescricaoECorDosStatus)
{
    // Adds table rows for events 03 and 5; the expected colour text is given only as the code
    // shows it.
    Executa(QStringLiteral("insert into STATUSCE (CODSTATUSCE, EVENTO, DESCRICAO, CORGRID) values ('A', '03', '', 'clRed')"));
    Executa(QStringLiteral("insert into STATUSCE (CODSTATUSCE, EVENTO, DESCRICAO, CORGRID) values ('B', '5', 'CINCO', '$000000FF')"));
    struct Caso {
        const char* codigo;
        const char* descricao;
        const char* cor;
    };
    // Codes 01, 05 and 14 take the built-in texts. Codes 15, XX and 0 give empty strings for both
    // the description and the colour.
    const Caso casos[] = {
        {"01", "AGUARDANDO RETIRADA PELO CLIENTE", "$00DFFFDF"},
        {"03", "", "clRed"},                           // the row is used even with an empty description
        {"5", "CINCO", "$E9E8FF"},                      // description looks "5" up, colour "05"
        {"05", "MERCADORIA RETIRADA PELO CLIENTE", "$E9E8FF"},
        {"14", "ITEM DE TROCA DEVOLVIDO", "$0062D99A"},
        {"15", "", ""},
        {"XX", "", ""},
        {"0", "", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        EXPECT_EQ(DescricaoStatusCE(QString::fromLatin1(c.codigo)), QString::fromUtf8(c.descricao));
        EXPECT_EQ(CorStatusCE(QString::fromLatin1(c.codigo)), QString::fromUtf8(c.cor));
    }
    const QList<TStatusCE> padrao = StatusCEPadrao();
    // There are 14 built-in statuses, eight of them in delivery, listed in their order.
    ASSERT_EQ(padrao.size(), 14);
    QStringList emEntrega;
    for (const TStatusCE& s : padrao)
        if (s.EmEntrega)
            emEntrega << s.Codigo;
    EXPECT_EQ(emEntrega, (QStringList{"03", "04", "05", "06", "07", "08", "09", "14"}));
    // FStatusEmEntrega must agree with every built-in flag and answer false for an empty code.
    for (const TStatusCE& s : padrao)
        EXPECT_EQ(FStatusEmEntrega(s.Codigo), s.EmEntrega) << s.Codigo.toStdString();
    EXPECT_FALSE(FStatusEmEntrega(QString()));
}

TEST(CorStatusEntrega, TextoDaCor)
{
    struct Caso {
        const char* texto;
        QColor cor;
    };
    // Both eight-digit "$00BBGGRR" and six-digit "$BBGGRR" texts are read blue first. For example
    // "$00CCE6FF" gives red FF, green E6, blue CC. Unknown names, an empty text, bad hex or a bare
    // "$" give an invalid QColor.
    const Caso casos[] = {
        {"$00CCE6FF", QColor(0xFF, 0xE6, 0xCC)}, {"$E9E8FF", QColor(0xFF, 0xE8, 0xE9)}, {"$00DFFFDF", QColor(0xDF, 0xFF, 0xDF)},
        {"clWhite", QColor(255, 255, 255)},      {"clRed", QColor(255, 0, 0)},           {"", QColor()},
        {"azul", QColor()},                      {"$XYZ", QColor()},                      {"$", QColor()},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(FCorDeTexto(QString::fromLatin1(c.texto)), c.cor) << c.texto;
}

TEST_F(ControleEntrega, EventosEAutorizacao)
{
    // The event rows are 5 with 'N', 7 with 'S', 8 with null and 9 with an empty text.
    Executa(QStringLiteral("insert into EVENTOSCE (CODEVENTO, PEDESENHA) values (5, 'N')"));
    Executa(QStringLiteral("insert into EVENTOSCE (CODEVENTO, PEDESENHA) values (7, 'S')"));
    Executa(QStringLiteral("insert into EVENTOSCE (CODEVENTO, PEDESENHA) values (8, null)"));
    Executa(QStringLiteral("insert into EVENTOSCE (CODEVENTO, PEDESENHA) values (9, '')"));
    // Only event 5, stored with 'N', skips the password, whether it is asked as "05" or "5". Null,
    // empty, 'S', a missing row or a non-numeric code all ask for it.
    const std::pair<const char*, bool> casos[] = {{"05", false}, {"5", false}, {"07", true}, {"08", true},
                                                  {"09", true},  {"01", true}, {"99", true}, {"XX", true}};
    for (const auto& [codigo, pede] : casos)
        EXPECT_EQ(EventoPedeSenha(QString::fromLatin1(codigo)), pede) << codigo;
    const QList<TEventoCE> eventos = NomeEventoCE();
    // The list holds 25 events, and position 4 holds code 05.
    ASSERT_EQ(eventos.size(), 25);
    EXPECT_EQ(eventos[4].Codigo, QStringLiteral("05"));
    EXPECT_EQ(eventos[4].Nome, QStringLiteral("DEFINE ITEM DE COMPRA"));
    EXPECT_EQ(eventos[24].Funcao, QStringLiteral("EXPEDIDOR"));
}

TEST_F(ControleEntrega, ParametrosEIdentificadores)
{
    Executa(QStringLiteral("update PARAFAT set UTILIZACONTROLEENTREGA = 'S'"));
    Executa(QStringLiteral("update PARAPDV set CONTROLEENTREGAPDV = 'S', IMPORTAENTREGAORC = 'N'"));
    Executa(QStringLiteral("delete from PARAMENTREGA"));
    Executa(QStringLiteral("insert into PARAMENTREGA (IMPRIMEENTREGAFINALPDV, UNIDADECAMINHAO, ENTREGAITENSOUTRAFILIAL, "
                           "UTILIZATIPOPRODUTO) values ('2', ' CX ', 'S', 'N')"));
    // Each update touches nothing on an empty table, so true is expected only when both parameter
    // tables have rows.
    const bool temParafat = Valor(QStringLiteral("select count(*) from PARAFAT")).toInt() > 0;
    const bool temParapdv = Valor(QStringLiteral("select count(*) from PARAPDV")).toInt() > 0;
    EXPECT_EQ(FUtilizaControleEntrega(), temParafat && temParapdv);
    Executa(QStringLiteral("update PARAPDV set CONTROLEENTREGAPDV = 'N'"));
    EXPECT_FALSE(FUtilizaControleEntrega());
    EXPECT_FALSE(FImportaEntregaOrc());
    EXPECT_FALSE(FUtilizaTipoProduto());
    EXPECT_TRUE(FEntregaItensOutraFilial());
    QString v;
    PBuscaImprimeEntregaFinalPDV(v);
    EXPECT_EQ(v, QStringLiteral("2"));
    // The unit stored as " CX " is read back trimmed, as "CX".
    PBuscaUnidadeCaminhao(v);
    EXPECT_EQ(v, QStringLiteral("CX"));
    // The row inserted above leaves QTDVIASTIPO_E unset, and it reads back as "0".
    PBuscaParamEntrega(QStringLiteral("QTDVIASTIPO_E"), v);
    EXPECT_EQ(v, QStringLiteral("0"));
    // The preset "x" shows that v is overwritten with an empty text for an unknown name. A name
    // carrying SQL text gives the same result without throwing.
    v = QStringLiteral("x");
    PBuscaParamEntrega(QStringLiteral("NAOEXISTE"), v);
    EXPECT_EQ(v, QString());
    PBuscaParamEntrega(QStringLiteral("1; drop table X"), v);
    EXPECT_EQ(v, QString());

    // Two calls in a row give consecutive ids.
    const int c = ProximoIdEntregaC();
    EXPECT_EQ(ProximoIdEntregaC(), c + 1);
    const int i = ProximoIdEntregaI();
    EXPECT_EQ(ProximoIdEntregaI(), i + 1);

    // Values are bound: a text key beginning with digits is compared as text.
    Documento(QStringLiteral("10000000"), QStringLiteral("01"), {T3{"E", S, S}});
    Documento(QStringLiteral("________"), QStringLiteral("01"), {T3{"E", S, S}});
    // The 10000000 header was created before ________, so its id is m_id - 1. The extra pair
    // filters on TIPO = 55.
    EXPECT_EQ(FBuscaCampo(QStringLiteral("ENTREGAC"), QStringLiteral("IDENTREGAC"), QStringLiteral("DOCUMENTO"),
                          QStringLiteral("10000000"), {{QStringLiteral("TIPO"), QStringLiteral("55")}})
                  .toInt(),
              m_id - 1);
    EXPECT_EQ(FBuscaCampo(QStringLiteral("ENTREGAC"), QStringLiteral("IDENTREGAC"), QStringLiteral("DOCUMENTO"),
                          QStringLiteral("1' or '1"))
                  .toInt(),
              0);
    // A table name containing ';' raises Exception instead of running.
    EXPECT_THROW(FBuscaCampo(QStringLiteral("ENTREGAC; x"), QStringLiteral("A"), QStringLiteral("B"), 1), Exception);
}

// Supervisors authorise the events shown, each as far as his profile goes.
TEST_F(ControleEntrega, AutorizacaoDeEventosPorPerfil)
{
    Executa(QStringLiteral("insert into PERFILCE (CODPERFIL, EVENTOS) values ('P5', '/05/')"));
    Executa(QStringLiteral("insert into PERFILCE (CODPERFIL, EVENTOS) values ('P7', '/07/')"));
    // Profile PX lists "/5/07/", so it holds event 07 but not 05.
    Executa(QStringLiteral("insert into PERFILCE (CODPERFIL, EVENTOS) values ('PX', '/5/07/')"));
    // Passwords are stored as hashes with the minimum iteration count. The script later signs on
    // in lower case and expects to succeed against these upper-case rows.
    for (const auto& [usuario, perfil] : {std::pair{"COMPRAS", "P5"}, std::pair{"LOJAS", "P7"}, std::pair{"SEMZERO", "PX"}})
        Executa(QStringLiteral("insert into CADUSUA (USUARIO, SENHA, CODPERFILCE) values (:P1, :P2, :P3)"),
                {QString::fromLatin1(usuario), FGeraHashSenha(QStringLiteral("SENHA1"), kIteracoesSenhaMin),
                 QString::fromLatin1(perfil)});

    // The 25 slots hold pending events at positions 4, 6 and 14 (codes 05, 07 and 15). Each slot
    // an authorisation covers is replaced by the name of the user who authorised it.
    auto novos = [] {
        QStringList e(25);
        e[4] = QStringLiteral("Libera Item(s) tipo compra [000001]");
        e[6] = QStringLiteral("Libera Item(s) para retirada em outra filial [000002]");
        e[14] = QStringLiteral("nunca mostrado");
        return e;
    };
    // Each sign-on: login, password, then the marks of the rows (column 0 +
    // column 2) and whether the dialog closed with Ok.
    struct Entrada {
        const char* usuario;
        const char* senha;
        QStringList marcas;
        bool fecha;
    };
    QStringList linhas;
    auto roteiro = [&](const QList<Entrada>& entradas) {
        // The entries are captured by value, because the hook runs after roteiro has returned. The
        // codes in column 3 are collected before any sign-on.
        m_msgs.aoAbrirDialogo = [&, entradas](QDialog* d) {
            auto* f = qobject_cast<TFSenhaGerais*>(d);
            ASSERT_TRUE(f);
            linhas.clear();
            for (int i = 0; i < f->GridEventos->rowCount(); ++i)
                linhas << f->GridEventos->item(i, 3)->text();
            TTelaTeste<TFSenhaGerais> t{f};
            for (const Entrada& e : entradas) {
                SCOPED_TRACE(e.usuario);
                t.Preenche("EdUsuario", QString::fromLatin1(e.usuario));
                t.Preenche("EdSenha", QString::fromLatin1(e.senha));
                t.Clica("BtOk");
                QStringList marcas;
                for (int i = 0; i < f->GridEventos->rowCount(); ++i)
                    marcas << f->GridEventos->item(i, 0)->text() + f->GridEventos->item(i, 2)->text();
                EXPECT_EQ(marcas, e.marcas);
                EXPECT_EQ(d->result() == QDialog::Accepted, e.fecha);
            }
        };
    };
    const QString aviso = QStringLiteral("Atenção! Existe eventos que este usuário não pode liberar.");

    QStringList eventos = novos();
    // An unknown user gives "Usuário não cadastrado!", and a wrong password gives "Senha
    // inválida!". COMPRAS marks only 05 and gets the warning, since 07 is outside his profile.
    // LOJAS then marks 07, and with every row marked the dialog closes with Ok.
    roteiro({{"ninguem", "x", {"", ""}, false},
             {"compras", "errada", {"", ""}, false},
             {"compras", "senha1", {"*COMPRAS", ""}, false},
             {"lojas", "senha1", {"*COMPRAS", "*LOJAS"}, true}});
    ASSERT_TRUE(PedeSenhaEventoCE(eventos));
    EXPECT_EQ(linhas, (QStringList{"05", "07"})) << "event 15 is never listed";
    EXPECT_EQ(m_msgs.Textos(), (QStringList{"Usuário não cadastrado!", "Senha inválida!", aviso}));
    EXPECT_EQ(eventos[4], QStringLiteral("COMPRAS"));
    EXPECT_EQ(eventos[6], QStringLiteral("LOJAS"));
    EXPECT_EQ(eventos[14], QStringLiteral("nunca mostrado"));

    // A profile with /5/ does not hold event 05.
    eventos = novos();
    m_msgs.registros.clear();
    // SEMZERO marks only 07, and COMPRAS then marks 05. Event 07 keeps SEMZERO as its authoriser.
    roteiro({{"semzero", "senha1", {"", "*SEMZERO"}, false}, {"compras", "senha1", {"*COMPRAS", "*SEMZERO"}, true}});
    ASSERT_TRUE(PedeSenhaEventoCE(eventos));
    EXPECT_EQ(m_msgs.Textos(), QStringList{aviso});
    EXPECT_EQ(eventos[6], QStringLiteral("SEMZERO"));

    // One event asked by code; Escape cancels.
    linhas.clear();
    m_msgs.aoAbrirDialogo = [&](QDialog* d) {
        auto* f = qobject_cast<TFSenhaGerais*>(d);
        for (int i = 0; i < f->GridEventos->rowCount(); ++i)
            linhas << f->GridEventos->item(i, 3)->text();
        QTest::keyClick(f->EdUsuario, Qt::Key_Escape);
    };
    // Asked for code "07" alone, the grid lists only that event, and Escape makes the call answer
    // false.
    EXPECT_FALSE(PedeSenhaEventoCE(eventos, QStringLiteral("Supervisor"), QStringLiteral("07")));
    EXPECT_EQ(linhas, QStringList{"07"});
}

} // namespace
