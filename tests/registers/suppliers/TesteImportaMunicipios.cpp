// Import of the official municipality spreadsheet into MUNICIPIOS.
#include "BaseTeste.h"
#include "EscritorXls.h"

#include "core/Excecoes.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/Mensagens.h"
#include "registers/suppliers/ImportaMunicipios.h"

#include <QFile>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Planilha = QVector<QVector<QVariant>>;
using Municipios = std::map<QString, std::pair<QString, QString>>; // code -> (name, state)

// Builds a text cell from a UTF-8 literal, so accented names such as "Acrelândia" and "SÃO PAULO"
// reach the sheet as the same Unicode text the expectations use.
QVariant T(const char* s)
{
    return QVariant(QString::fromUtf8(s));
}

// Header the importer accepts, matched exactly: in CaminhoECabecalhoInvalidos, swapped columns, a
// missing CoCep or the same names in upper case each end the import with the header warning.
const QVector<QVariant> Cabecalho = {T("CoMunicipio"), T("NoMunicipio"), T("CoCep")};

// Sample mixing state rows (two-digit code, state name) with municipality rows (seven-digit code,
// name); each municipality takes the acronym of the last state row above it. It also covers
// several edge cases: a row before any state row and a row after code 99, both stored with an
// empty state; a numeric code cell 1100023.0 stored as "1100023"; the padded " 3509502 " and "
// Campinas " stored trimmed; and a 38-character name cut to 30.
Planilha Exemplo()
{
    return {
        Cabecalho,
        {T("1200013"), T("Acrelândia")}, // before any state row: no state
        {T("11"), T("RONDÔNIA")},
        {T("1100015"), T("Alta Floresta D'Oeste"), T("76954000")},
        {1100023.0, T("Ariquemes")}, // numeric code cell
        {T("35"), T("SÃO PAULO")},
        {T("3550308"), T("São Paulo")},
        {T("3500105"), T("Uma Cidade De Nome Bem Comprido Demais")},
        {T(" 3509502 "), T(" Campinas ")},
        {T("99"), T("ESTADO DESCONHECIDO")},
        {T("9900001"), T("Sem Estado")},
    };
}

// Table expected after importing Exemplo. The three state rows (11, 35, 99) are not stored, so the
// eleven data rows give 7 municipalities. The long name keeps its first 30 characters: "Uma Cidade
// De Nome Bem Comprid".
const Municipios EsperadoExemplo = {
    {"1200013", {"Acrelândia", ""}},
    {"1100015", {"Alta Floresta D'Oeste", "RO"}},
    {"1100023", {"Ariquemes", "RO"}},
    {"3550308", {"São Paulo", "SP"}},
    {"3500105", {"Uma Cidade De Nome Bem Comprid", "SP"}},
    {"3509502", {"Campinas", "SP"}},
    {"9900001", {"Sem Estado", ""}},
};

} // namespace

class ImportaMunicipios : public BaseTeste
{
protected:
    // Writes the sheet as an .xls file in the fixture's temporary folder and returns its path.
    // Calls with the default name overwrite the same file, which is why the header cases below,
    // built together, pass names of their own.
    QString Arquivo(const Planilha& planilha, const QString& nome = QStringLiteral("municipios.xls"))
    {
        const QString arquivo = PastaTemporaria() + QLatin1Char('/') + nome;
        EXPECT_TRUE(GravaXls(arquivo, planilha));
        return arquivo;
    }

    // Reads MUNICIPIOS back in the shape of the expectations, keyed by the trimmed code so padding
    // stored with CODMUNICIPIO does not break the comparison. A repeated code would keep only its
    // last row.
    Municipios Tabela()
    {
        Municipios m;
        TQueryBdeDbExpress q(ZeZidivud.get());
        q.SQL().SetText(QStringLiteral("select CODMUNICIPIO, CIDADE, ESTADO from MUNICIPIOS"));
        q.Open();
        for (; !q.Eof(); q.Next())
            m[q.FieldByName(QStringLiteral("CODMUNICIPIO")).AsString().trimmed()] = {
                q.FieldByName(QStringLiteral("CIDADE")).AsString(), q.FieldByName(QStringLiteral("ESTADO")).AsString()};
        return m;
    }

    // Seeds rows before an import, rebinding the three parameters of one insert statement for each
    // map entry, in the map's code order.
    void Insere(const Municipios& m)
    {
        TQueryBdeDbExpress q(ZeZidivud.get());
        q.SQL().SetText(QStringLiteral("insert into MUNICIPIOS (CODMUNICIPIO, CIDADE, ESTADO) values (:C, :N, :E)"));
        for (const auto& [codigo, resto] : m) {
            q.ParamByName(QStringLiteral("C")).SetAsString(codigo);
            q.ParamByName(QStringLiteral("N")).SetAsString(resto.first);
            q.ParamByName(QStringLiteral("E")).SetAsString(resto.second);
            q.ExecSQL();
        }
    }
};

TEST_F(ImportaMunicipios, ImportaPlanilha)
{
    TGravadorMensagens gravador;
    TImportaMunicipios importa(RoDuduriv.get());
    QStringList status;
    QList<std::pair<int, int>> progresso;
    // Records every status text and every (position, maximum) pair the importer reports, for the
    // checks below.
    importa.AoStatus = [&](const QString& s) { status << s; };
    importa.AoProgresso = [&](int p, int m) { progresso << std::make_pair(p, m); };

    // Importing the sample must succeed with no message recorded, store exactly EsperadoExemplo,
    // count 7 insertions and leave no transaction open.
    EXPECT_TRUE(importa.PImportaMunicipios(Arquivo(Exemplo())));
    EXPECT_TRUE(gravador.registros.isEmpty()) << gravador.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Tabela(), EsperadoExemplo);
    EXPECT_EQ(importa.Inseridos(), 7);
    EXPECT_FALSE(RoDuduriv->InTransaction());

    // Status order: two fixed texts, then one "code - name" text per stored row, with the name
    // already cut to 30 characters, and an empty text last.
    ASSERT_GE(status.size(), 3);
    EXPECT_EQ(status.at(0), QStringLiteral("Aguarde... Iniciando Importação!"));
    EXPECT_EQ(status.at(1), QStringLiteral("Importando Registros ..."));
    EXPECT_TRUE(status.contains(QStringLiteral("3550308 - São Paulo")));
    EXPECT_TRUE(status.contains(QStringLiteral("3500105 - Uma Cidade De Nome Bem Comprid")));
    EXPECT_EQ(status.last(), QString()); // cleared at the end
    // The bar runs to the first row with an empty code (12 here).
    ASSERT_FALSE(progresso.isEmpty());
    EXPECT_EQ(progresso.first(), std::make_pair(0, 12));
    EXPECT_TRUE(progresso.contains(std::make_pair(11, 12)));
}

TEST_F(ImportaMunicipios, SegundaImportacaoNaoGravaNada)
{
    TGravadorMensagens gravador;
    const QString arquivo = Arquivo(Exemplo());
    // Imports once, then again from the same file with a fresh importer. The second run inserts,
    // substitutes and renames nothing, and the table stays as the first run left it.
    EXPECT_TRUE(TImportaMunicipios(RoDuduriv.get()).PImportaMunicipios(arquivo));
    TImportaMunicipios segunda(RoDuduriv.get());
    EXPECT_TRUE(segunda.PImportaMunicipios(arquivo));
    EXPECT_EQ(segunda.Inseridos() + segunda.Substituidos() + segunda.Renomeados(), 0);
    EXPECT_EQ(Tabela(), EsperadoExemplo);
    EXPECT_TRUE(gravador.registros.isEmpty());
}

// Rows already in the table: same name and state under another code (the
// code changed) give way; a code stored under another name is brought up to
// date; a namesake in another state is left alone.
TEST_F(ImportaMunicipios, SubstituiEAtualizaExistentes)
{
    // Expected outcome for each seeded row: 3599999 is removed in favour of 3550308 (Substituidos
    // 1). 3509502 gets the name Campinas and 1100023 the state RO (Renomeados 2, so a changed
    // state counts as a rename). 5300108 and the BA namesake 2900001 stay as seeded.
    Insere({
        {"3599999", {"São Paulo", "SP"}},       // old code of the same municipality
        {"3509502", {"Campinas Antiga", "SP"}}, // renamed
        {"1100023", {"Ariquemes", "MT"}},       // moved state
        {"5300108", {"Brasília", "DF"}},        // not in the sheet: kept
        {"2900001", {"Campinas", "BA"}},        // namesake elsewhere: kept
    });
    TGravadorMensagens gravador;
    TImportaMunicipios importa(RoDuduriv.get());
    EXPECT_TRUE(importa.PImportaMunicipios(Arquivo(Exemplo())));
    EXPECT_TRUE(gravador.registros.isEmpty()) << gravador.Textos().join(QLatin1Char('|')).toStdString();
    Municipios esperado = EsperadoExemplo;
    esperado["5300108"] = {"Brasília", "DF"};
    esperado["2900001"] = {"Campinas", "BA"};
    EXPECT_EQ(Tabela(), esperado);
    EXPECT_EQ(importa.Substituidos(), 1);
    EXPECT_EQ(importa.Renomeados(), 2);
}

TEST_F(ImportaMunicipios, CaminhoECabecalhoInvalidos)
{
    // A text file with an .xls name passes the path check but fails when read, giving the general
    // import error.
    QFile lixo(PastaTemporaria() + QStringLiteral("/lixo.xls"));
    ASSERT_TRUE(lixo.open(QIODevice::WriteOnly));
    lixo.write("CoMunicipio;NoMunicipio;CoCep\n3550308;Sao Paulo;01000000\n");
    lixo.close();
    // An Excel 2007 workbook passes the path check but is not read.
    QFile xlsx(PastaTemporaria() + QStringLiteral("/municipios.xlsx"));
    ASSERT_TRUE(xlsx.open(QIODevice::WriteOnly));
    xlsx.write(QByteArray("PK\x03\x04", 4) + QByteArray(600, '\0'));
    xlsx.close();

    // One invalid input: a trace name, the path, the message type expected and the prefix the
    // message text must start with.
    struct Caso {
        const char* nome;
        QString caminho;
        TTipoMensagem tipo;
        QString inicioMensagem;
    };
    const QString invalido = QStringLiteral("O caminho informado não contém um arquivo válido.");
    const QString cabecalho = QStringLiteral("O cabeçalho do arquivo não coincide com o formato padrão.");
    const QString erro = QStringLiteral("Erro na importacao de dados.\r Linha: 0  ");
    const std::vector<Caso> casos = {
        {"extensao maiuscula", PastaTemporaria() + QStringLiteral("/MUNIC.XLS"), TTipoMensagem::Erro, invalido},
        {"sem extensao", PastaTemporaria() + QStringLiteral("/munic.csv"), TTipoMensagem::Erro, invalido},
        {"caminho vazio", QString(), TTipoMensagem::Erro, invalido},
        {"arquivo ausente", PastaTemporaria() + QStringLiteral("/nao-existe.xls"), TTipoMensagem::Erro, erro},
        {"nao e planilha", lixo.fileName(), TTipoMensagem::Erro, erro},
        {"planilha xlsx", xlsx.fileName(), TTipoMensagem::Erro, erro},
        {"cabecalho trocado", Arquivo({{T("NoMunicipio"), T("CoMunicipio"), T("CoCep")}, {T("3550308"), T("São Paulo")}}, QStringLiteral("c1.xls")),
         TTipoMensagem::Aviso, cabecalho},
        {"cabecalho sem CoCep", Arquivo({{T("CoMunicipio"), T("NoMunicipio")}, {T("3550308"), T("São Paulo")}}, QStringLiteral("c2.xls")),
         TTipoMensagem::Aviso, cabecalho},
        {"cabecalho em maiusculas", Arquivo({{T("COMUNICIPIO"), T("NOMUNICIPIO"), T("COCEP")}, {T("3550308"), T("São Paulo")}}, QStringLiteral("c3.xls")),
         TTipoMensagem::Aviso, cabecalho},
    };
    // For every case: false is returned, exactly one message of the expected type and prefix is
    // recorded, nothing is stored and no transaction is left open.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TGravadorMensagens gravador;
        EXPECT_FALSE(TImportaMunicipios(RoDuduriv.get()).PImportaMunicipios(c.caminho));
        ASSERT_EQ(gravador.registros.size(), 1);
        EXPECT_EQ(gravador.registros.at(0).tipo, c.tipo);
        EXPECT_TRUE(gravador.registros.at(0).texto.startsWith(c.inicioMensagem))
            << gravador.registros.at(0).texto.toStdString();
        EXPECT_TRUE(Tabela().empty());
        EXPECT_FALSE(RoDuduriv->InTransaction());
    }
}

TEST_F(ImportaMunicipios, CodigoForaDoPadrao)
{
    const Planilha planilha = {
        Cabecalho,
        {T("35"), T("SÃO PAULO")},
        {T("3550308"), T("São Paulo")},
        {T("355030"), T("Seis Digitos")},
        {T("3509502"), T("Campinas")},
    };
    // Exact question shown for the six-digit code, with \r between its parts. The import waits on
    // it for the recorded answer.
    const QString pergunta = QStringLiteral(
        "Erro na importação do código 355030.\rEste registro não será importado porque o padrão São \r"
        "7 Dígitos Para O Código Do Município.\rVocê Deseja Continuar?");
    struct Caso {
        bool continua;
        bool concluida;
        Municipios esperado;
    };
    const std::vector<Caso> casos = {
        {true, true, {{"3550308", {"São Paulo", "SP"}}, {"3509502", {"Campinas", "SP"}}}},
        {false, false, {}}, // stopped: the rows read before are discarded
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.continua ? "continua" : "para");
        // Each case starts from an empty table, so rows stored by the first case cannot satisfy
        // the second.
        TQueryBdeDbExpress limpa(ZeZidivud.get());
        limpa.SQL().SetText(QStringLiteral("delete from MUNICIPIOS"));
        limpa.ExecSQL();
        TGravadorMensagens gravador;
        // Queued answer to the one question. True skips the bad row and goes on; false ends the
        // import with false.
        gravador.respostas << c.continua;
        EXPECT_EQ(TImportaMunicipios(RoDuduriv.get()).PImportaMunicipios(Arquivo(planilha)), c.concluida);
        ASSERT_EQ(gravador.registros.size(), 1);
        EXPECT_EQ(gravador.registros.at(0).tipo, TTipoMensagem::Pergunta);
        EXPECT_EQ(gravador.registros.at(0).texto, pergunta);
        EXPECT_EQ(Tabela(), c.esperado);
        EXPECT_FALSE(RoDuduriv->InTransaction());
    }
}

TEST_F(ImportaMunicipios, LinhaDoisVaziaNaoImportaNada)
{
    TGravadorMensagens gravador;
    Insere({{"5300108", {"Brasília", "DF"}}});
    // The first data row has no code, so the import ends at once. It still returns true, inserts
    // nothing and leaves the seeded row, even though a valid row follows.
    const Planilha planilha = {Cabecalho, {QVariant(), T("Sem Código")}, {T("3550308"), T("São Paulo")}};
    TImportaMunicipios importa(RoDuduriv.get());
    EXPECT_TRUE(importa.PImportaMunicipios(Arquivo(planilha)));
    EXPECT_EQ(importa.Inseridos(), 0);
    EXPECT_EQ(Tabela(), (Municipios{{"5300108", {"Brasília", "DF"}}}));
    EXPECT_TRUE(gravador.registros.isEmpty());
}

// A failure while importing discards everything since the last commit, with
// the row in the message; rows committed at a 500-row mark stay.
TEST_F(ImportaMunicipios, FalhaDesfazTransacaoAberta)
{
    // Sheet with a header, one SP state row and 698 municipalities, one per position 3 to 700,
    // with numeric codes 3500003 to 3500700 and names M3 to M700.
    Planilha planilha = {Cabecalho, {T("35"), T("SÃO PAULO")}};
    for (int i = 3; i <= 700; ++i)
        planilha.append({QVariant(double(3500000 + i)), QVariant(QStringLiteral("M%1").arg(i))});

    struct Caso {
        int linhaFalha;
        int linhasFicam; // rows committed before the failure
    };
    // Worked numbers: failing at position 8 or 499 leaves no SP rows, since no commit has happened
    // yet. Failing at 650 keeps the rows committed at the 500 mark, positions 3 to 499, that is
    // 499 − 3 + 1 = 497.
    const std::vector<Caso> casos = {{8, 0}, {499, 0}, {650, 497}};
    const QString arquivo = Arquivo(planilha);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.linhaFalha);
        Insere({{"5300108", {"Brasília", "DF"}}});
        TGravadorMensagens gravador;
        TImportaMunicipios importa(RoDuduriv.get());
        int linha = 0;
        // The progress callback tracks the current position. The status callback throws a database
        // error on that position's row text; the empty text that clears the status never triggers
        // it.
        importa.AoProgresso = [&](int p, int) { linha = p; };
        importa.AoStatus = [&](const QString& s) {
            if (linha == c.linhaFalha && !s.isEmpty())
                throw EDatabaseError(QStringLiteral("falha simulada"));
        };
        EXPECT_FALSE(importa.PImportaMunicipios(arquivo));
        ASSERT_EQ(gravador.registros.size(), 1);
        EXPECT_EQ(gravador.registros.at(0).tipo, TTipoMensagem::Erro);
        EXPECT_EQ(gravador.registros.at(0).texto,
                  QStringLiteral("Erro na importacao de dados.\r Linha: %1  falha simulada").arg(c.linhaFalha));
        EXPECT_FALSE(RoDuduriv->InTransaction());
        EXPECT_EQ(Valor(QStringLiteral("select count(*) from MUNICIPIOS where ESTADO = 'SP'")).toInt(), c.linhasFicam);
        // The row seeded before the import outlives every rollback.
        EXPECT_EQ(Valor(QStringLiteral("select count(*) from MUNICIPIOS where CODMUNICIPIO = '5300108'")).toInt(), 1);
        // Clears the table so the next case can seed 5300108 again and count SP rows from zero.
        TQueryBdeDbExpress limpa(ZeZidivud.get());
        limpa.SQL().SetText(QStringLiteral("delete from MUNICIPIOS"));
        limpa.ExecSQL();
    }
    // Run to the end, the whole sheet is in.
    TGravadorMensagens gravador;
    EXPECT_TRUE(TImportaMunicipios(RoDuduriv.get()).PImportaMunicipios(arquivo));
    // Without a failure, all 698 municipalities are stored; the state row adds none.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from MUNICIPIOS")).toInt(), 698);
}

TEST_F(ImportaMunicipios, SiglasDosEstados)
{
    // The 27 state codes with their two-letter acronyms come first. Codes in the gaps between them
    // (10, 18, 34, 54) and outside the range (0, 99) follow, and all of these map to an empty
    // string.
    const std::vector<std::pair<int, const char*>> casos = {
        {11, "RO"}, {12, "AC"}, {13, "AM"}, {14, "RR"}, {15, "PA"}, {16, "AP"}, {17, "TO"}, {21, "MA"}, {22, "PI"},
        {23, "CE"}, {24, "RN"}, {25, "PB"}, {26, "PE"}, {27, "AL"}, {28, "SE"}, {29, "BA"}, {31, "MG"}, {32, "ES"},
        {33, "RJ"}, {35, "SP"}, {41, "PR"}, {42, "SC"}, {43, "RS"}, {50, "MS"}, {51, "MT"}, {52, "GO"}, {53, "DF"},
        {10, ""},   {18, ""},   {34, ""},   {54, ""},   {0, ""},    {99, ""},
    };
    for (const auto& [codigo, sigla] : casos)
        EXPECT_EQ(TImportaMunicipios::FSiglaEstado(codigo), QString::fromLatin1(sigla)) << codigo;
}
