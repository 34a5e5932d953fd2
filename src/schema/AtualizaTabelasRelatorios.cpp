// The report-generator tables: their columns and keys, and the seed rows of
// the data dictionary, kept as data files inside the program.
#include "schema/AtualizaBaseDados.h"
#include "core/GravadorRegistro.h"

#include "core/Excecoes.h"
#include "core/FuncoesTexto.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/DataSet.h"
#include "core/db/Query.h"

#include <QFile>
#include <QSet>
#include <functional>
#include <QStringList>

namespace {

// One report-generator table. colunas is split on blanks and then on ":", so "AJUDA:BLOB50" gives
// column AJUDA with domain BLOB50. colunasChave is split on "," only, so its names must carry no
// blanks and must be spelled exactly as in colunas. It supplies the NOT NULL columns, the primary
// key and the key the seed step compares rows by.
struct TTabelaRelatorio {
    const char* tabela;
    const char* chave;   // primary key name
    const char* colunasChave;
    const char* colunas; // "COLUNA:DOMINIO" separated by blanks, in table order
};

// In the order the tables are created.
const TTabelaRelatorio TabelasRelatorios[] = {
    {"GREL_TABELAS", "PK_GREL_TABELAS", "TABELA",
     "TABELA:CHAR30 DESCRICAO:VARCHAR60 AJUDA:BLOB50"},
    {"GREL_CAMPOS", "PK_GREL_CAMPOS", "TABELA,CAMPO",
     "TABELA:CHAR30 CAMPO:CHAR30 DESCRICAO:VARCHAR60 AJUDA:BLOB50"},
    {"GREL_AUTO_RELACAO", "PK_GREL_AUTO_RELACAO", "TABELA1,TABELA2",
     "TABELA1:CHAR30 TABELA2:CHAR80 RELACAO:VARCHAR250 DESCRICAO:VARCHAR60"},
    {"GREL_AUTO_CAMPOS", "PK_GREL_AUTO_CAMPOS", "TABELA,CAMPO,TABELARELAC,CAMPORELAC",
     "TABELA:CHAR30 CAMPO:CHAR30 TABELARELAC:CHAR30 CAMPORELAC:CHAR30 RELACAO:VARCHAR250 DESCRICAO:VARCHAR60 AJUDA:BLOB50"},
    {"GREL_AUTO_FILTROS", "PK_GREL_AUTO_FILTROS", "CODFILTRO",
     "CODFILTRO:INTEIRO TABELA:VARCHAR60 CONDICAO:VARCHAR250 DESCRICAO:VARCHAR60 TABELARELAC:VARCHAR30 RELACAO:VARCHAR250 AJUDA:BLOB50"},
    {"GREL_QUERY", "PK_GREL_QUERY", "CODQUERY",
     "CODQUERY:INTEIRO QUERYMANUAL:VARCHAR1 QUERYOCULTO:VARCHAR1 DESCRICAO:VARCHAR60 TABELAPRINCIPAL:VARCHAR30 QUERY:BLOB50 USUARIO:VARCHAR10"},
    {"GREL_QUERY_TABELAS", "PK_GREL_QUERY_TABELAS", "CODQUERY,CODTABELA",
     "CODQUERY:INTEIRO CODTABELA:INTEIRO OBRIGATORIO:VARCHAR1 TABELA:VARCHAR30 RELACAO:VARCHAR250 LABEL:VARCHAR20"},
    {"GREL_QUERY_CAMPOS", "PK_GREL_QUERY_CAMPO", "CODQUERY,CODCAMPO",
     "CODQUERY:INTEIRO CODCAMPO:INTEIRO TABELA:VARCHAR30 CAMPO:VARCHAR30 NOME:VARCHAR20 OPERACAO:VARCHAR1 MASCARA:VARCHAR30 TIPO:VARCHAR1"},
    {"GREL_QUERY_FILTROS", "PK_GREL_QUERY_FILTROS", "CODQUERY,CODFILTRO",
     "CODQUERY:INTEIRO CODFILTRO:INTEIRO RAMO:INTEIRO PREDEF:INTEIRO TIPORELACAO:VARCHAR2 CAMPOTABELA:VARCHAR50 TIPOFILTRO:INTEIRO TIPOPARAM1:INTEIRO PARAMETRO1:VARCHAR50 TIPOPARAM2:INTEIRO PARAMETRO2:VARCHAR50 DESCRICAO:VARCHAR250"},
    {"GREL_QUERY_ORDEM", "PK_GREL_QUERY_ORDEM", "CODQUERY,NUMORDEM",
     "CODQUERY:INTEIRO NUMORDEM:INTEIRO TABELA:VARCHAR30 CAMPO:VARCHAR30 ORDENACAO:VARCHAR1"},
    {"GREL_QUERY_PARAM", "PK_GREL_QUERY_PARAM", "CODQUERY,PARAMETRO",
     "CODQUERY:INTEIRO PARAMETRO:CHAR20 SEQUENCIA:INTEIRO TIPOPARAM:VARCHAR1 TAMANHO:INTEIRO DESCRICAO:VARCHAR60 TABELALOOKUP:VARCHAR30 CHAVELOOKUP:VARCHAR30 CAMPOLISTAGEM:VARCHAR30"},
    {"GREL_FUNCOES", "PK_GREL_FUNCOES", "NOMEFUNCAO",
     "NOMEFUNCAO:CHAR16 TIPOPARAM:VARCHAR20 FORMULA:BLOB50 DESCRICAO:BLOB50"},
    {"GREL_LAYOUTS", "PK_GREL_LAYOUTS", "CODLAYOUT",
     "CODLAYOUT:INTEIRO DESCRICAO:VARCHAR60 LINHASPAGINA:INTEIRO COLUNASPAGINA:INTEIRO USUARIO:VARCHAR10"},
    {"GREL_LAYOUTS_QUERIES", "PK_GREL_LAYOUTS_QUERIES", "CODLAYOUT,ABREVQUERY",
     "CODLAYOUT:INTEIRO ABREVQUERY:CHAR20 CODQUERY:NUMERICO"},
    {"GREL_LAYOUTS_FILTROS", "PK_GREL_LAYOUTS_FILTROS", "CODLAYOUT,ABREVQUERY,CODFILTRO",
     "CODLAYOUT:INTEIRO ABREVQUERY:CHAR20 CODFILTRO:INTEIRO RAMO:INTEIRO PREDEF:INTEIRO TIPORELACAO:VARCHAR2 CAMPOTABELA:VARCHAR50 TIPOFILTRO:INTEIRO TIPOPARAM1:INTEIRO PARAMETRO1:VARCHAR50 TIPOPARAM2:INTEIRO PARAMETRO2:VARCHAR50 DESCRICAO:VARCHAR250"},
    {"GREL_LAYOUTS_PARAM", "PK_GREL_LAYOUTS_PARAM", "CODLAYOUT,PARAMETRO",
     "CODLAYOUT:INTEIRO PARAMETRO:CHAR20 SEQUENCIA:INTEIRO TIPOPARAM:VARCHAR1 TAMANHO:INTEIRO DESCRICAO:VARCHAR60 TABELALOOKUP:VARCHAR20 CHAVELOOKUP:VARCHAR20 CAMPOLISTAGEM:VARCHAR20"},
    {"GREL_LAYOUTS_BANDAS", "PK_GREL_LAYOUTS_BANDAS", "CODLAYOUT,CODBANDA",
     "CODLAYOUT:INTEIRO CODBANDA:INTEIRO CODBANDAPAI:INTEIRO TIPOBANDA:INTEIRO IMPRIME:VARCHAR1 ALTURABANDA:INTEIRO BORDASUP:INTEIRO BORDAINF:INTEIRO"},
    {"GREL_LAYOUTS_BANDAS_CAMPOS", "PK_GREL_LAYOUTS_BANDAS_CAMPOS", "CODLAYOUT,CODBANDA,CODCAMPO",
     "CODLAYOUT:INTEIRO CODBANDA:INTEIRO CODCAMPO:INTEIRO ABREVQUERY:VARCHAR20 CAMPO:BLOB50 OPERACAO:VARCHAR1 TIPO:VARCHAR1 MASCARA:VARCHAR30 LINHA:INTEIRO COLUNA:INTEIRO ALTURA:INTEIRO LARGURA:INTEIRO ALINHAMENTO:VARCHAR1"},
    {"GREL_LAYOUTS_BANDAS_AGRUP", "PK_GREL_LAYOUTS_BANDAS_AGRUP", "CODLAYOUT,CODBANDA,CODAGRUP",
     "CODLAYOUT:INTEIRO CODBANDA:INTEIRO CODAGRUP:INTEIRO FORMULA:BLOB50"},
    {"GREL_AGRUP", "PK_GREL_AGRUP", "CODAGRUP",
     "CODAGRUP:INTEIRO DESCRICAO:VARCHAR60 QUERYPRINCIPAL:INTEIRO USUARIO:VARCHAR10"},
    {"GREL_AGRUP_QUERIES", "PK_GREL_AGRUP_QUERIES", "CODAGRUP,ORDEMQUERY",
     "CODAGRUP:INTEIRO ORDEMQUERY:INTEIRO OBRIGATORIO:VARCHAR1 CODQUERY:INTEIRO RELACAO:VARCHAR250 ABREVQUERY:VARCHAR20"},
    {"GREL_AGRUP_CAMPOS", "PK_GREL_AGRUP_CAMPOS", "CODAGRUP,ORDEMCAMPO",
     "CODAGRUP:INTEIRO ORDEMCAMPO:INTEIRO ABREVQUERY:VARCHAR20 CAMPO:BLOB50 OPERACAO:VARCHAR1 TIPO:VARCHAR1 MASCARA:VARCHAR30 TAMANHO:INTEIRO NOMECAMPO:VARCHAR20"},
    {"GREL_AGRUP_FILTROS", "PK_GREL_AGRUP_FILTROS", "CODAGRUP,ABREVQUERY,CODFILTRO",
     "CODAGRUP:INTEIRO ABREVQUERY:CHAR20 CODFILTRO:INTEIRO RAMO:INTEIRO PREDEF:INTEIRO TIPORELACAO:VARCHAR2 CAMPOTABELA:VARCHAR50 TIPOFILTRO:INTEIRO TIPOPARAM1:INTEIRO PARAMETRO1:VARCHAR50 TIPOPARAM2:INTEIRO PARAMETRO2:VARCHAR50 DESCRICAO:VARCHAR250"},
    {"GREL_AGRUP_PARAM", "PK_GREL_AGRUP_PARAM", "CODAGRUP,PARAMETRO",
     "CODAGRUP:INTEIRO PARAMETRO:CHAR20 SEQUENCIA:INTEIRO TIPOPARAM:VARCHAR1 TAMANHO:INTEIRO DESCRICAO:VARCHAR60 TABELALOOKUP:VARCHAR30 CHAVELOOKUP:VARCHAR30 CAMPOLISTAGEM:VARCHAR30"},
};

// One seeding sub-step. passo is the name looked up in and written to SCRIPTS. colunas is split on
// ", " exactly and gives the order of the fields in each file row. For the key comparison it must
// name each key column of the table.
struct TSemente {
    const char* passo;
    const char* tabela;
    const char* colunas;
    // Example: GREL_AUTO_FILTROS has 1, so CODFILTRO goes in as a bare integer and every later
    // field is quoted.
    int colunasNumericas; // leading columns written bare
};

// The seeding sub-steps, in the order they run.
const TSemente Sementes[] = {
    {"PREENCHENDO TABELA AUTO_CAMPOS", "GREL_AUTO_CAMPOS", "TABELA, CAMPO, TABELARELAC, CAMPORELAC, RELACAO, DESCRICAO", 0},
    {"PREENCHENDO TABELA AUTO_FILTROS", "GREL_AUTO_FILTROS", "CODFILTRO, TABELA, CONDICAO, DESCRICAO, TABELARELAC, RELACAO", 1},
    {"PREENCHENDO TABELA AUTO_RELACAO", "GREL_AUTO_RELACAO", "TABELA1, TABELA2, RELACAO, DESCRICAO", 0},
    {"PREENCHENDO TABELA CAMPOS", "GREL_CAMPOS", "TABELA, CAMPO, DESCRICAO", 0},
    {"PREENCHENDO TABELA TABELAS", "GREL_TABELAS", "TABELA, DESCRICAO", 0},
};

// Shows an information box only and logs nothing. The message comes from Exception::Message for
// the program's own exceptions and from what(), read as local 8-bit text, for others.
void MostraErro(const std::exception& e)
{
    const auto* ex = dynamic_cast<const Exception*>(&e);
    MsgInformacao(QStringLiteral("Erro :") + (ex ? ex->Message() : QString::fromLocal8Bit(e.what())));
}

} // namespace

// Example: GREL_CAMPOS is read from ":/schema/sementes/GREL_CAMPOS.tsv". If the resource is
// missing, an Exception is thrown, which the seed step catches.
QStringList LinhasSementeRelatorios(const QString& tabela)
{
    QFile arquivo(QStringLiteral(":/schema/sementes/") + tabela + QStringLiteral(".tsv"));
    if (!arquivo.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Arquivo de dados da tabela %1 não encontrado").arg(tabela));
    // Empty lines are dropped, so a trailing newline adds no empty row.
    QStringList linhas = QString::fromUtf8(arquivo.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return linhas;
}

// Gives the names in the same order the seed sub-steps run.
QStringList PassosSementesRelatorios()
{
    QStringList r;
    for (const TSemente& s : Sementes)
        r << QString::fromUtf8(s.passo);
    return r;
}

// Runs under PExecutaPasso. The first loop brings every column of every table into place; the key
// columns are NOT NULL because they form the primary key. The second loop adds the keys only once
// all tables have all their columns. The step is recorded and committed before the seeds run, so a
// seed that fails cannot undo the layout.
void TAtualizaBaseDados::PAtualizaTabelasRelatorios(const QString& nome, bool grava)
{
    Status(0, nome);
    IniciaTransacaoDbx(Conexao());
    try {
        for (const TTabelaRelatorio& t : TabelasRelatorios) {
            // Example: GREL_CAMPOS gives {TABELA, CAMPO}, so those two columns get NOT NULL and
            // DESCRICAO and AJUDA get no constraint.
            const QStringList chave = QString::fromLatin1(t.colunasChave).split(QLatin1Char(','));
            for (const QString& coluna : QString::fromLatin1(t.colunas).split(QLatin1Char(' '))) {
                const QString nomeColuna = coluna.section(QLatin1Char(':'), 0, 0);
                fbAtualizaEstruturaCampo(QString::fromLatin1(t.tabela), nomeColuna, coluna.section(QLatin1Char(':'), 1, 1),
                                         chave.contains(nomeColuna) ? QStringLiteral("NOT NULL") : QString(), QString());
            }
        }
        for (const TTabelaRelatorio& t : TabelasRelatorios)
            fbAtualizaEstruturaConstraint(QStringLiteral("PK"), QString::fromLatin1(t.chave), QString::fromLatin1(t.colunasChave),
                                          QString::fromLatin1(t.tabela), QString(), QString());
    } catch (const std::exception& e) {
        // The tables are not all in place: the step fails (the run logs it
        // under the step's name and leaves it pending), and its seeds wait.
        MostraErro(e);
        throw;
    }
    // Commits the layout even when grava is false, so the seeds start from committed tables.
    PFinalizaScript(nome, grava);
    // Each seed is checked in SCRIPTS on its own and always asks to be recorded, whatever this
    // step's grava is. On a later run, only the seeds still missing are filled in.
    if (FScriptPendente(QStringLiteral("PREENCHENDO TABELA AUTO_CAMPOS")))
        PPreencheGrelAutoCampos(QStringLiteral("PREENCHENDO TABELA AUTO_CAMPOS"), true);
    if (FScriptPendente(QStringLiteral("PREENCHENDO TABELA AUTO_FILTROS")))
        PPreencheGrelAutoFiltros(QStringLiteral("PREENCHENDO TABELA AUTO_FILTROS"), true);
    if (FScriptPendente(QStringLiteral("PREENCHENDO TABELA AUTO_RELACAO")))
        PPreencheGrelAutoRelacao(QStringLiteral("PREENCHENDO TABELA AUTO_RELACAO"), true);
    if (FScriptPendente(QStringLiteral("PREENCHENDO TABELA CAMPOS")))
        PPreencheGrelCampos(QStringLiteral("PREENCHENDO TABELA CAMPOS"), true);
    if (FScriptPendente(QStringLiteral("PREENCHENDO TABELA TABELAS")))
        PPreencheGrelTabelas(QStringLiteral("PREENCHENDO TABELA TABELAS"), true);
}

// Looks up the table's key in TabelasRelatorios and finds where each key column sits in the file
// rows. It then reads the keys already in the table and inserts only the rows whose key is
// missing. A failure never leaves this method: it only keeps the sub-step from being recorded.
void TAtualizaBaseDados::PPreencheSemente(int indice, const QString& nome, bool grava)
{
    const TSemente& s = Sementes[indice];
    Status(0, nome);
    IniciaTransacaoDbx(Conexao());
    // The sub-step is recorded only when every seed row is in the table: a
    // row that failed (or was lost with the rollback that logged it) is
    // added by the next run, which inserts only the rows still missing.
    bool completa = true;
    try {
        const QString tabela = QString::fromLatin1(s.tabela);
        const QStringList colunas = QString::fromLatin1(s.colunas).split(QStringLiteral(", "));
        QStringList chave;
        for (const TTabelaRelatorio& t : TabelasRelatorios)
            if (tabela == QLatin1String(t.tabela))
                chave = QString::fromLatin1(t.colunasChave).split(QLatin1Char(','));
        // Example: for AUTO_CAMPOS, the key TABELA, CAMPO, TABELARELAC, CAMPORELAC sits at
        // positions 0, 1, 2 and 3 of the columns; for AUTO_FILTROS, CODFILTRO sits at {0}.
        QList<int> posicoesChave;
        for (const QString& c : chave)
            posicoesChave << int(colunas.indexOf(c));
        // A row's key as compared: its key columns, trimmed, numbers as numbers.
        const auto textoChave = [&](const std::function<QString(int)>& valor) {
            QStringList partes;
            for (int pos : posicoesChave) {
                // Trimming removes the blanks that CHAR columns come back padded with, so the
                // stored "ABC   " matches the file's "ABC".
                const QString v = valor(pos).trimmed();
                // Numeric key parts are compared as numbers, so "007" in the file matches 7 in the
                // table. The parts are joined with tabs, for example "A\tB".
                partes << (pos < s.colunasNumericas ? QString::number(v.toLongLong()) : v);
            }
            return partes.join(QLatin1Char('\t'));
        };
        QSet<QString> existentes;
        {
            TQuery q;
            q.SetConnection(Conexao());
            // Only the key columns are read, in key order, so result field i is key column i. The
            // lambda below maps a seed position back to that index, using its place in
            // posicoesChave.
            q.SQL().SetText(QStringLiteral("select %1 from %2").arg(chave.join(QStringLiteral(", ")), tabela));
            q.Open();
            for (; !q.Eof(); q.Next())
                existentes.insert(textoChave([&](int pos) { return q.Fields(int(posicoesChave.indexOf(pos))).AsString(); }));
        }
        for (const QString& linha : LinhasSementeRelatorios(tabela)) {
            const QStringList campos = linha.split(QLatin1Char('\t'));
            // A rerun finds the rows inserted earlier here and skips them. The set is filled once,
            // before the loop, and is not updated as rows are inserted.
            if (existentes.contains(textoChave([&](int pos) { return campos.value(pos); })))
                continue;
            QStringList valores;
            for (int i = 0; i < campos.size(); ++i) {
                // "\N" becomes NULL and the leading numeric fields go in bare. Any other field is
                // quoted, so a row "12\tX\t\N" for AUTO_FILTROS gives "12, 'X', NULL".
                if (campos[i] == QLatin1String("\\N"))
                    valores << QStringLiteral("NULL");
                else if (i < s.colunasNumericas)
                    valores << QString::number(campos[i].toInt());
                else
                    valores << QuotedStr(campos[i]);
            }
            // A row that fails does not stop the others; it only keeps the sub-step unrecorded.
            if (!fbAtualizaDados(QStringLiteral("I"), tabela, QString::fromLatin1(s.colunas), valores.join(QStringLiteral(", "))))
                completa = false;
        }
    } catch (const std::exception& e) {
        // The exception does not propagate, so the report-table step and the later seeds still
        // run. Without a window, the box has no one to read it, so the failure is also logged
        // under the sub-step's name.
        MostraErro(e);
        if (SemJanela) {
            const auto* ex = dynamic_cast<const Exception*>(&e);
            fbRegistraErro(nome, QStringLiteral("Exceção: ") + (ex ? ex->Message() : QString::fromLocal8Bit(e.what())));
        }
        completa = false;
    }
    // Commits what was inserted in every case; the name is written only when the sub-step is both
    // asked to be recorded and complete.
    PFinalizaScript(nome, grava && completa);
}

// Indices 0 to 4 follow the order of Sementes: AUTO_CAMPOS, AUTO_FILTROS, AUTO_RELACAO, CAMPOS,
// TABELAS.
void TAtualizaBaseDados::PPreencheGrelAutoCampos(const QString& nome, bool grava) { PPreencheSemente(0, nome, grava); }
void TAtualizaBaseDados::PPreencheGrelAutoFiltros(const QString& nome, bool grava) { PPreencheSemente(1, nome, grava); }
void TAtualizaBaseDados::PPreencheGrelAutoRelacao(const QString& nome, bool grava) { PPreencheSemente(2, nome, grava); }
void TAtualizaBaseDados::PPreencheGrelCampos(const QString& nome, bool grava) { PPreencheSemente(3, nome, grava); }
void TAtualizaBaseDados::PPreencheGrelTabelas(const QString& nome, bool grava) { PPreencheSemente(4, nome, grava); }
