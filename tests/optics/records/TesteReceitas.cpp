/*
 * Saves, loads, numbers, filters and deletes optical prescriptions against a seeded test database,
 * through the TReceita, TItensReceita and TColReceitas static calls. SetUp seeds the clients,
 * product families, products, grade and doctor that the prescriptions point to. Nova builds an
 * unsaved prescription with a negative code. Grava and Carrega save and reload the prescriptions
 * of one fixed order, so a test can write a list and read it back through the same order key. The
 * last test opens a second connection on another thread to check that two concurrent saves get
 * consecutive codes.
 */
#include "BaseTeste.h"

#include "core/db/DataSet.h"
#include "core/db/QueryBdeDbExpress.h"
#include "optics/records/Receitas.h"

#include <QThread>
#include <thread>

namespace {

// Fixture whose seeded rows supply the names, descriptions and family flags that the prescription
// loads and checks look up.
class Receitas : public BaseTeste
{
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        // Clients 00000001 (ANA) and 00000002 (BRUNO) give Nova and FiltroPorCliente a known
        // patient and a second one to switch to.
        Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME) values ('00000001', 'ANA')"));
        Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME) values ('00000002', 'BRUNO')"));
        // Family 01 has RECEITASOBRIGATORIAS set, and product 000010 belongs to it, so 000010 is
        // the only seeded product that requires a prescription; 000020 has no family.
        Executa(QStringLiteral("insert into FAMILIA (CODIGO, DESCRICAO, RECEITASOBRIGATORIAS) values ('01', 'LENTES', 1)"));
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, CODFAMILIA, GRADE) values ('000010', 'LENTE X', '01', 0)"));
        // 000020 has GRADE 1 and is linked through PRODGRADE to grade 0001 "AZUL", which its
        // loaded eye description shows; 000010 uses grade "0000" with no GRADE row seeded.
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, GRADE) values ('000020', 'LENTE COR', 1)"));
        Executa(QStringLiteral("insert into GRADE (CODGRADE, DESCRICAO) values ('0001', 'AZUL')"));
        Executa(QStringLiteral("insert into PRODGRADE (CODPROD, CODGRADE) values ('000020', '0001')"));
        // Doctor 00000001 is the CodMedico Nova sets, and it comes back on load as NomeMedico "DR
        // JOAO".
        Executa(QStringLiteral("insert into MEDICO (CODIGO, CRM, NOME, ENDERECO, CEP, BAIRRO, CODCIDADE, CODESTADO) "
                               "values ('00000001', '123', 'DR JOAO', 'RUA', '01001000', 'CENTRO', '00001', 'SP')"));
    }

    // A prescription only in memory, with a product in the far right eye.
    static PReceita Nova(const QString& codigo, const QString& codProd = QStringLiteral("000010"))
    {
        // A negative Codigo such as "-1" marks a prescription not yet saved; GravaECarregaDoPedido
        // shows the save replacing "-1" and "-2" with 00000001 and 00000002.
        auto r = std::make_shared<TReceita>();
        r->Codigo = codigo;
        r->CodPedido = QStringLiteral("00000010");
        r->TipoPedido = QStringLiteral("55");
        r->CodEmpresa = QStringLiteral("01");
        r->CodCliente = QStringLiteral("00000001");
        r->CodMedico = QStringLiteral("00000001");
        // Status 01 is read back with the name "STAND BY".
        r->SetCodStatusReceita(QStringLiteral("01"));
        // Clearing every eye first leaves LOD as the only eye with a product; its cylinder, never
        // set afterwards, is saved as the stored value the tests expect and loads back as
        // MedidaNaoInformada.
        for (int o = 0; o < TItensReceita::NumOlhos; ++o)
            r->Itens[o].Retira();
        r->Itens[TItensReceita::LOD].CodProd = codProd;
        r->Itens[TItensReceita::LOD].CodGrade = QStringLiteral("0000");
        r->Itens[TItensReceita::LOD].Esferico = -1.25;
        return r;
    }

    // Saves the list in its own committed transaction under order 00000010, company 01, type 55,
    // the same keys Nova puts on each prescription, so Carrega finds the rows.
    void Grava(const TColReceitas& lista)
    {
        ZeZidivud->StartTransaction();
        TColReceitas::PGravaReceitas(ZeZidivud.get(), lista, QStringLiteral("00000010"), QStringLiteral("01"),
                                     QStringLiteral("55"), 1);
        ZeZidivud->Commit();
    }

    TColReceitas Carrega()
    {
        TColReceitas lista;
        // The argument order here is type then company, unlike PGravaReceitas, which takes company
        // then type.
        TColReceitas::PCarregaReceitasPedido(ZeZidivud.get(), lista, QStringLiteral("00000010"), QStringLiteral("55"),
                                             QStringLiteral("01"));
        return lista;
    }
};

TEST_F(Receitas, NovosCodigosPorEmpresaETabela)
{
    // Each case seeds header codes for company 01 and company 02 and expects the next code for 01.
    // For example, 00000003 and 00000009 in 01 plus 00000050 in 02 give 00000010, because only
    // company 01's highest code counts.
    struct Caso {
        const char* cabecalhos; // codes already in branch 01, ";"-separated
        const char* outraFilial;
        const char* esperado;
    } casos[] = {
        {"", "", "00000001"},
        {"00000041", "", "00000042"},
        {"00000003;00000009", "00000050", "00000010"},
        {"", "00000050", "00000001"},
    };
    for (const Caso& c : casos) {
        // Both tables are emptied per case, so no counter row from an earlier case carries over
        // and each number is derived from the seeded headers alone.
        Executa(QStringLiteral("delete from CAB_RECEITAOFTALMOLOGICA"));
        Executa(QStringLiteral("delete from NUMERACAORECEITA"));
        auto insere = [this](const QString& codigo, const QString& empresa) {
            Executa(QStringLiteral("insert into CAB_RECEITAOFTALMOLOGICA (CODIGO, CODPEDIDO, CODEMPRESA, TIPOPEDIDO, "
                                   "CODSTATUSRECEITA, CODCLIENTE) values (:P1, '00000001', :P2, '55', '01', '00000001')"),
                    {codigo, empresa});
        };
        // SkipEmptyParts makes an empty case string insert nothing, which is how the no-header
        // cases start from 00000001.
        for (const QString& cod : QString::fromLatin1(c.cabecalhos).split(QLatin1Char(';'), Qt::SkipEmptyParts))
            insere(cod, QStringLiteral("01"));
        for (const QString& cod : QString::fromLatin1(c.outraFilial).split(QLatin1Char(';'), Qt::SkipEmptyParts))
            insere(cod, QStringLiteral("02"));
        ZeZidivud->StartTransaction();
        const QString cab = TReceita::FNovoCodigo(ZeZidivud.get(), QStringLiteral("01"));
        // RECEITAOFTALMOLOGICA is never filled in this test, so the eye code is 00000001 in every
        // case, whatever header codes exist.
        const QString olhos = TItensReceita::FNovoCodigo(ZeZidivud.get(), QStringLiteral("01"));
        // A second code in the same transaction goes on from the first.
        const QString seguinte = TReceita::FNovoCodigo(ZeZidivud.get(), QStringLiteral("01"));
        ZeZidivud->Commit();
        EXPECT_EQ(cab, QString::fromLatin1(c.esperado)) << c.cabecalhos;
        EXPECT_EQ(olhos, QStringLiteral("00000001")) << c.cabecalhos;
        // Within one transaction a second call continues from the first, e.g. 00000042 then
        // 00000043, rather than reading the headers again and returning the same code.
        EXPECT_EQ(seguinte.toInt(), cab.toInt() + 1) << c.cabecalhos;
    }
}

TEST_F(Receitas, GravaECarregaDoPedido)
{
    TColReceitas lista;
    lista.Add(Nova(QStringLiteral("-1")));
    // The second prescription uses graded product 000020 in LOD and adds 000010 as a balance lens
    // in POE. It also carries dates, the cancelled flag and a treatment, so each field is checked
    // after a round trip.
    auto segunda = Nova(QStringLiteral("-2"), QStringLiteral("000020"));
    segunda->Itens[TItensReceita::LOD].CodGrade = QStringLiteral("0001");
    segunda->Itens[TItensReceita::POE].CodProd = QStringLiteral("000010");
    segunda->Itens[TItensReceita::POE].CodGrade = QStringLiteral("0000");
    segunda->Itens[TItensReceita::POE].LenteEquilibrio = 1;
    segunda->DataReceita = QDate(2026, 3, 1);
    segunda->DataSaidaLaboratorio = QDate(2026, 3, 5);
    segunda->Cancelada = true;
    segunda->Tratamento = QStringLiteral("ANTIRREFLEXO");
    lista.Add(segunda);
    Grava(lista);

    EXPECT_EQ(Valor(QStringLiteral("select count(*) from CAB_RECEITAOFTALMOLOGICA")).toInt(), 2);
    // "-1" was stored as 00000001 with the order keys and status from Nova, and an uncancelled
    // prescription writes CANCELADA as 0.
    EXPECT_EQ(Valor(QStringLiteral("select CODIGO || '|' || CODEMPRESA || '|' || trim(TIPOPEDIDO) || '|' || CODPEDIDO || "
                                   "'|' || CODSTATUSRECEITA || '|' || CANCELADA from CAB_RECEITAOFTALMOLOGICA "
                                   "where CODIGO = '00000001'")).toString(),
              QStringLiteral("00000001|01|55|00000010|01|0"));
    EXPECT_EQ(Valor(QStringLiteral("select CODCABRECEITAOFT || '|' || LOD_ESFERICO || '|' || LOD_CILINDRICO from "
                                   "RECEITAOFTALMOLOGICA where CODIGO = '00000001'")).toString(),
              QStringLiteral("00000001|-1.250000000000000|99999.00000000000"));
    // Dates not given: the two always written ones as the origin, the others empty.
    EXPECT_EQ(Valor(QStringLiteral("select cast(DATARECEITA as date) from CAB_RECEITAOFTALMOLOGICA where CODIGO = '00000001'")).toDate(),
              QDate(1899, 12, 30));
    // A date column outside the always-written pair stays null when the date is not given.
    EXPECT_TRUE(Valor(QStringLiteral("select DATASAIDALABORATORIO from CAB_RECEITAOFTALMOLOGICA where CODIGO = '00000001'")).isNull());

    TColReceitas lida = Carrega();
    ASSERT_EQ(lida.Count(), 2);
    // Prescriptions are looked up by their new code and company, since the in-memory "-1" and "-2"
    // were replaced on load.
    PReceita a = lida.FLocalizaReceita(QStringLiteral("00000001"), QStringLiteral("01"));
    PReceita b = lida.FLocalizaReceita(QStringLiteral("00000002"), QStringLiteral("01"));
    ASSERT_TRUE(a && b);
    // The stored origin date is read back as an invalid (empty) QDate, so unset dates stay unset
    // after a round trip.
    EXPECT_FALSE(a->DataReceita.isValid());
    EXPECT_FALSE(a->DataProgLaboratorio.isValid());
    EXPECT_EQ(a->StatusReceita, QStringLiteral("STAND BY"));
    EXPECT_EQ(a->NomeMedico, QStringLiteral("DR JOAO"));
    EXPECT_EQ(a->NomeClientePaciente, QStringLiteral("ANA"));
    EXPECT_EQ(a->Itens[TItensReceita::LOD].Esferico, -1.25);
    EXPECT_EQ(a->Itens[TItensReceita::LOD].Cilindrico, MedidaNaoInformada);
    // Descriptions are built as "code - product -- grade | grade name"; grade "0000" shows "GRADE
    // PADRÃO" even though no GRADE row 0000 is seeded.
    EXPECT_EQ(a->Itens[TItensReceita::LOD].Descricao, QStringLiteral("000010 - LENTE X -- 0000 | GRADE PADRÃO"));
    EXPECT_EQ(b->DataReceita, QDate(2026, 3, 1));
    EXPECT_EQ(b->DataSaidaLaboratorio, QDate(2026, 3, 5));
    EXPECT_TRUE(b->Cancelada);
    EXPECT_EQ(b->Tratamento, QStringLiteral("ANTIRREFLEXO"));
    EXPECT_EQ(b->Itens[TItensReceita::LOD].Descricao, QStringLiteral("000020 - LENTE COR -- 0001 | AZUL"));
    EXPECT_EQ(b->Itens[TItensReceita::POE].LenteEquilibrio, 1);
    // An eye that never had a product loads with an empty description.
    EXPECT_TRUE(b->Itens[TItensReceita::LOE].Descricao.isEmpty());

    // One loaded (changed) and two new: one update, two inserts numbered on.
    TColReceitas mista;
    // A loaded prescription keeps its positive code, so saving it again updates its rows; here its
    // sphere and patient change.
    a->Itens[TItensReceita::LOD].Esferico = 2.5;
    a->CodCliente = QStringLiteral("00000002");
    mista.Add(a);
    // New prescriptions reuse "-1" and "-2", but the save numbers them after the existing
    // 00000002, giving 00000003 and 00000004.
    mista.Add(Nova(QStringLiteral("-1")));
    mista.Add(Nova(QStringLiteral("-2")));
    Grava(mista);
    EXPECT_EQ(Valor(QStringLiteral("select list(CODIGO, ';') from (select CODIGO from CAB_RECEITAOFTALMOLOGICA order by 1)")).toString(),
              QStringLiteral("00000001;00000002;00000003;00000004"));
    // Four eye rows for four headers: the update rewrote prescription 1's eye row instead of
    // adding another.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from RECEITAOFTALMOLOGICA")).toInt(), 4);
    EXPECT_EQ(Valor(QStringLiteral("select LOD_ESFERICO from RECEITAOFTALMOLOGICA where CODCABRECEITAOFT = '00000001'")).toDouble(), 2.5);
    EXPECT_EQ(Valor(QStringLiteral("select CODCLIENTE from CAB_RECEITAOFTALMOLOGICA where CODIGO = '00000001'")).toString(),
              QStringLiteral("00000002"));

    // Deleting removes the header and its eye row.
    TColReceitas excluir;
    excluir.Add(a);
    ZeZidivud->StartTransaction();
    // Deletion runs inside the caller's transaction and takes effect on Commit.
    TColReceitas::PExcluiReceitas(ZeZidivud.get(), excluir);
    ZeZidivud->Commit();
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from CAB_RECEITAOFTALMOLOGICA where CODIGO = '00000001'")).toInt(), 0);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from RECEITAOFTALMOLOGICA where CODCABRECEITAOFT = '00000001'")).toInt(), 0);
    // Of the four saved prescriptions, three remain for the order.
    EXPECT_EQ(Carrega().Count(), 3);
}

TEST_F(Receitas, CabecalhoSemOlhosGanhaLinhaAoGravar)
{
    TColReceitas lista;
    lista.Add(Nova(QStringLiteral("-1")));
    Grava(lista);
    // Removing the eye rows leaves a header with no eye row, the state this test covers.
    Executa(QStringLiteral("delete from RECEITAOFTALMOLOGICA"));
    TColReceitas lida = Carrega();
    ASSERT_EQ(lida.Count(), 1);
    lida[0]->Itens[TItensReceita::LOE].CodProd = QStringLiteral("000010");
    lida[0]->Itens[TItensReceita::LOE].CodGrade = QStringLiteral("0000");
    lida[0]->Itens[TItensReceita::LOE].Eixo = 90;
    // Saving the loaded prescription must insert the missing eye row, tied to header 00000001,
    // since there is no row to update.
    Grava(lida);
    EXPECT_EQ(Valor(QStringLiteral("select CODCABRECEITAOFT || '|' || LOE_CODPROD || '|' || cast(LOE_EIXO as integer) "
                                   "from RECEITAOFTALMOLOGICA")).toString(),
              QStringLiteral("00000001|000010|90"));
}

TEST_F(Receitas, NaoCarregaStatusOuPacienteDesconhecido)
{
    struct Caso {
        const char* status;
        const char* paciente;
        int carregadas;
    } casos[] = {{"01", "00000001", 1}, {"1", "00000001", 0}, {"02", "00000099", 0}};
    for (const Caso& c : casos) {
        Executa(QStringLiteral("delete from CAB_RECEITAOFTALMOLOGICA"));
        Executa(QStringLiteral("insert into CAB_RECEITAOFTALMOLOGICA (CODIGO, CODPEDIDO, CODEMPRESA, TIPOPEDIDO, "
                               "CODSTATUSRECEITA, CODCLIENTE) values ('00000001', '00000010', '01', '55', :P1, :P2)"),
                {QString::fromLatin1(c.status), QString::fromLatin1(c.paciente)});
        TColReceitas lida = Carrega();
        EXPECT_EQ(lida.Count(), c.carregadas) << c.status << c.paciente;
        // With no eye row the measures load as 0, not as MedidaNaoInformada.
        if (lida.Count())
            EXPECT_EQ(lida[0]->Itens[TItensReceita::LOD].Esferico, 0); // no eye row: all 0
    }
}

TEST_F(Receitas, FiltroPorCliente)
{
    TColReceitas lista;
    lista.Add(Nova(QStringLiteral("-1")));
    auto outra = Nova(QStringLiteral("-2"));
    outra->CodCliente = QStringLiteral("00000002");
    lista.Add(outra);
    Grava(lista);
    // Values pair in order with the ";"-separated field names. An empty client code or the empty
    // date mask "/  /" matches both prescriptions, and the quoted "or" text finds no row.
    struct Caso {
        QVariantList valores;
        const char* campos;
        int achadas;
    } casos[] = {
        {{QStringLiteral("00000002")}, "CodCliente", 1},
        {{QStringLiteral("")}, "CodCliente", 2},
        {{QStringLiteral("1' or '1")}, "CodCliente", 0},
        {{QStringLiteral("00000001"), QStringLiteral("01")}, "CodCliente;CodEmpresa", 1},
        {{QStringLiteral("/  /")}, "DataReceita", 2},
    };
    for (const Caso& c : casos) {
        TColReceitas achadas;
        // achadas starts empty on each pass, so each count reflects one filter only.
        TColReceitas::PCarregaReceitasFiltro(ZeZidivud.get(), achadas, c.valores, QString::fromLatin1(c.campos));
        EXPECT_EQ(achadas.Count(), c.achadas) << c.campos << c.valores.value(0).toString().toStdString();
    }
}

TEST_F(Receitas, ProdutoExigeReceita)
{
    Executa(QStringLiteral("insert into FAMILIA (CODIGO, DESCRICAO, RECEITASOBRIGATORIAS) values ('02', 'ARMACOES', 0)"));
    Executa(QStringLiteral("insert into FAMILIA (CODIGO, DESCRICAO, RECEITASOBRIGATORIAS) values ('03', 'OUTROS', null)"));
    Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, CODFAMILIA) values ('000030', 'ARMACAO', '02')"));
    Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, CODFAMILIA) values ('000040', 'OUTRO', '03')"));
    struct Caso {
        const char* prod;
        bool exige;
    } casos[] = {{"000010", true}, {"000020", false}, {"000030", false}, {"000040", false}, {"999999", false}};
    // Only 000010 requires a prescription. A family flag of 0 or null, a product without a family,
    // and an unknown code all give false.
    for (const Caso& c : casos)
        EXPECT_EQ(TItensReceita::FProdutoExigeReceita(ZeZidivud.get(), QString::fromLatin1(c.prod)), c.exige) << c.prod;
}

TEST_F(Receitas, ContagemERetiradaDeProduto)
{
    TColReceitas lista;
    auto a = Nova(QStringLiteral("-1"));
    // Copying LOD into LOE gives prescription a the same product and grade in both far eyes.
    a->Itens[TItensReceita::LOE] = a->Itens[TItensReceita::LOD];
    auto b = Nova(QStringLiteral("-2"));
    // b moves 000010 to POD, puts 000020 in POE and is cancelled.
    b->Itens[TItensReceita::LOD].Retira();
    b->Itens[TItensReceita::POD].CodProd = QStringLiteral("000010");
    b->Itens[TItensReceita::POD].CodGrade = QStringLiteral("0000");
    b->Itens[TItensReceita::POE].CodProd = QStringLiteral("000020");
    b->Itens[TItensReceita::POE].CodGrade = QStringLiteral("0001");
    b->Cancelada = true;
    lista.Add(a);
    lista.Add(b);

    // 3 counts a's two eyes plus b's POD, so a cancelled prescription still counts; the same
    // product with grade 0001 counts 0.
    EXPECT_EQ(lista.FQtdeReceitasProduto(QStringLiteral("000010"), QStringLiteral("0000")), 3);
    EXPECT_EQ(lista.FQtdeReceitasProduto(QStringLiteral("000010"), QStringLiteral("0001")), 0);
    EXPECT_EQ(lista.FQtdeReceitasProduto(QStringLiteral("  "), QStringLiteral("")), 0);
    struct Caso {
        const char* qtde;
        bool cobre;
    } casos[] = {{"2", true}, {"3", true}, {"3,5", false}, {"4", false}};
    for (const Caso& c : casos)
        EXPECT_EQ(lista.FReceitasCobremQuantidade(QStringLiteral("000010"), QStringLiteral("0000"), QString::fromLatin1(c.qtde)),
                  c.cobre) << c.qtde;
    EXPECT_ANY_THROW(lista.FReceitasCobremQuantidade(QStringLiteral("000010"), QStringLiteral("0000"), QStringLiteral("x")));

    std::unique_ptr<TColReceitas> excluidas;
    // excluidas starts null and is filled by the call with the prescriptions that lost every
    // product.
    TColReceitas::PRetiraProdutoReceitas(lista, QStringLiteral("000010"), QStringLiteral("0000"), excluidas);
    // a had the product in both far eyes only: cleared and moved; b keeps 000020.
    ASSERT_TRUE(excluidas);
    ASSERT_EQ(excluidas->Count(), 1);
    EXPECT_EQ((*excluidas)[0], a);
    // A cleared eye gets its measures reset to MedidaNaoInformada as well as losing its product.
    EXPECT_EQ(a->Itens[TItensReceita::LOD].Esferico, MedidaNaoInformada);
    EXPECT_TRUE(a->Itens[TItensReceita::LOE].CodProd.isEmpty());
    ASSERT_EQ(lista.Count(), 1);
    EXPECT_EQ(lista[0], b);
    EXPECT_TRUE(b->Itens[TItensReceita::POD].CodProd.isEmpty());
    // Emptying the removed list leaves the prescription alive for its other holders.
    auto doPedido = TColReceitas::FReceitasPedido(QStringLiteral("00000010"), QStringLiteral("55"), QStringLiteral("01"), *excluidas);
    TColReceitas::PEsvaziaLista(*excluidas);
    EXPECT_EQ(doPedido->Count(), 1);
    EXPECT_EQ((*doPedido)[0]->Codigo, QStringLiteral("-1"));
}

} // namespace

// Two stations saving sales with new prescriptions at the same time: the
// second waits for the first and numbers after it, instead of failing.
TEST_F(Receitas, DuasEstacoesNumeramUmaAposAOutra)
{
    // One run with no NUMERACAORECEITA rows and one with counters at 0. In both runs the codes
    // continue from the existing header 00000004.
    for (const bool jaNumerada : {false, true}) {
        SCOPED_TRACE(jaNumerada ? "com linha de numeração" : "primeira numeração da filial");
        Executa(QStringLiteral("delete from RECEITAOFTALMOLOGICA"));
        Executa(QStringLiteral("delete from CAB_RECEITAOFTALMOLOGICA"));
        Executa(QStringLiteral("delete from NUMERACAORECEITA"));
        Executa(QStringLiteral("insert into CAB_RECEITAOFTALMOLOGICA (CODIGO, CODPEDIDO, CODEMPRESA, TIPOPEDIDO, "
                               "CODSTATUSRECEITA, CODCLIENTE) values ('00000004', '00000001', '01', '55', '01', '00000001')"));
        if (jaNumerada)
            for (const char* t : {"CAB_RECEITAOFTALMOLOGICA", "RECEITAOFTALMOLOGICA"})
                Executa(QStringLiteral("insert into NUMERACAORECEITA (CODEMPRESA, TABELA, ULTIMO) values ('01', :P1, 0)"),
                        {QString::fromLatin1(t)});
        TColReceitas nossa;
        nossa.Add(Nova(QStringLiteral("-1")));
        ZeZidivud->StartTransaction();
        // Our save stays uncommitted, so the numbering it did is held until our Commit.
        TColReceitas::PGravaReceitas(ZeZidivud.get(), nossa, QStringLiteral("00000010"), QStringLiteral("01"), QStringLiteral("55"), 1);
        QString erroOutra;
        // The other station uses its own connection and order 00000011. Its exception is copied
        // into erroOutra, since an exception leaving a std::thread function terminates the
        // program.
        std::thread outraEstacao([&] {
            try {
                TSQLConnection c(QStringLiteral("ZeZidivudOutraEstacao"));
                c.Configura(Banco(), UsuarioBanco(), SenhaBanco());
                c.Open();
                TColReceitas dela;
                auto r = Nova(QStringLiteral("-1"));
                r->CodPedido = QStringLiteral("00000011");
                dela.Add(r);
                c.StartTransaction();
                TColReceitas::PGravaReceitas(&c, dela, QStringLiteral("00000011"), QStringLiteral("01"), QStringLiteral("55"), 1);
                c.Commit();
            } catch (const std::exception& e) {
                erroOutra = QString::fromUtf8(e.what());
            }
        });
        // The other station is seen waiting on our numbering before we commit.
        bool esperando = false;
        // Polls a separate connection's monitoring table up to 500 times, 10 ms apart, for another
        // attachment's active statement on NUMERACAORECEITA, i.e. the other save waiting on ours.
        for (int i = 0; i < 500 && !esperando; ++i) {
            TQueryBdeDbExpress q(zeZidivudFinanceiro.get());
            q.SQL().SetText(QStringLiteral("select count(*) as N from MON$STATEMENTS where MON$STATE = 1 "
                                           "and MON$ATTACHMENT_ID <> current_connection "
                                           "and MON$SQL_TEXT containing 'NUMERACAORECEITA'"));
            q.Open();
            esperando = q.FieldByName(QStringLiteral("N")).AsInteger() > 0;
            if (!esperando)
                QThread::msleep(10);
        }
        // Commit must come before join: the other thread stays blocked until our transaction ends,
        // so joining first would never return.
        ZeZidivud->Commit();
        outraEstacao.join();
        EXPECT_TRUE(esperando);
        EXPECT_EQ(erroOutra, QString());
        // Ours gets 00000005 and the waiting station 00000006. Their eye rows get 00000001 and
        // 00000002, as no eye rows existed before.
        EXPECT_EQ(Valor(QStringLiteral("select list(C, ';') from (select CODIGO || ':' || CODPEDIDO as C from "
                                       "CAB_RECEITAOFTALMOLOGICA where CODPEDIDO <> '00000001' order by 1)")).toString(),
                  QStringLiteral("00000005:00000010;00000006:00000011"));
        EXPECT_EQ(Valor(QStringLiteral("select list(C, ';') from (select CODIGO || ':' || CODCABRECEITAOFT as C from "
                                       "RECEITAOFTALMOLOGICA order by 1)")).toString(),
                  QStringLiteral("00000001:00000005;00000002:00000006"));
    }
}
