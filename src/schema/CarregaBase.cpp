/*
 * Builds a database's layout from a folder of .sql files. ArquivosEmOrdem keeps the files whose
 * name prefix maps to a phase and orders them by phase, in name order within each phase. Comandos
 * turns each file into statements, and Carrega runs them in that order on the connection, one
 * transaction per phase. Statements of the function, procedure and view phase that fail are kept
 * aside and retried; a failure in any other phase stops the load with an Exception. Fase is the
 * one place that maps a file name to its phase.
 */
#include "schema/CarregaBase.h"

#include "core/Encerramento.h"
#include "core/Excecoes.h"
#include "core/db/Conexao.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>

TCarregaBase::TCarregaBase(const QString& pasta) : m_pasta(pasta) {}

// Matches on the upper-cased name, so "table_clientes.sql" gives 2 and "Trig_x.sql" gives 5.
// "DOMAIN" has no underscore, so "DOMAINS.sql" is phase 0 too. A name with no known prefix gives
// -1 and is never loaded.
int TCarregaBase::Fase(const QString& nome)
{
    const QString n = nome.toUpper();
    if (n.startsWith(QLatin1String("DOMAIN")))
        return 0;
    if (n.startsWith(QLatin1String("GEN_")) || n.startsWith(QLatin1String("EXC_")))
        return 1;
    if (n.startsWith(QLatin1String("TABLE_")))
        return 2;
    if (n.startsWith(QLatin1String("FK_")))
        return 3;
    if (n.startsWith(QLatin1String("FUNC_")) || n.startsWith(QLatin1String("PROC_")) || n.startsWith(QLatin1String("VIEW_")))
        return 4;
    if (n.startsWith(QLatin1String("TRIG_")))
        return 5;
    if (n.startsWith(QLatin1String("DATA_")))
        return 6;
    return -1;
}

QStringList TCarregaBase::ArquivosEmOrdem() const
{
    // The name-sorted list from QDir gives the order within a phase; stable_sort keeps it while
    // ordering by phase.
    QStringList arquivos = QDir(m_pasta).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    arquivos.erase(std::remove_if(arquivos.begin(), arquivos.end(), [](const QString& a) { return Fase(a) < 0; }),
                   arquivos.end());
    std::stable_sort(arquivos.begin(), arquivos.end(),
                     [](const QString& a, const QString& b) { return Fase(a) < Fase(b); });
    return arquivos;
}

QStringList TCarregaBase::Comandos(const QString& nomeArquivo, const QString& texto)
{
    const int fase = Fase(nomeArquivo);
    // Function, procedure, view and trigger bodies hold ";" inside them, so those files are sent
    // whole as one statement. A blank file gives no statement.
    if (fase == 4 || fase == 5) {
        QString t = texto.trimmed();
        return t.isEmpty() ? QStringList() : QStringList{t};
    }
    QStringList comandos;
    QString atual;
    static const QRegularExpression fim(QStringLiteral(";\\s*$"));
    // A statement ends at a line whose last non-blank character is ";", which is dropped. Blank
    // and "--" lines are skipped only between statements and kept inside one. Example: "create
    // table A (X int);\n\ncreate table B (Y int);" gives two statements without the semicolons.
    // Text left after the last ";" becomes one more statement.
    for (const QString& linha : texto.split(QLatin1Char('\n'))) {
        const QString limpa = linha.trimmed();
        if (atual.isEmpty() && (limpa.isEmpty() || limpa.startsWith(QLatin1String("--"))))
            continue;
        atual += linha + QLatin1Char('\n');
        if (fim.match(linha).hasMatch()) {
            QString c = atual.trimmed();
            c.chop(1);
            if (!c.trimmed().isEmpty())
                comandos << c.trimmed();
            atual.clear();
        }
    }
    if (!atual.trimmed().isEmpty())
        comandos << atual.trimmed();
    return comandos;
}

namespace {

QString LeArquivo(const QString& caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Não foi possível ler o arquivo de estrutura %1").arg(caminho));
    return QString::fromUtf8(f.readAll());
}

// Runs one statement; returns the server's message on failure.
QString ExecutaCarregaBase(TConexao* conexao, const QString& comando)
{
    // An empty answer means success. On failure the database's own text is preferred, and Qt's
    // generic text is used only when there is none.
    QSqlQuery q(conexao->Db());
    if (q.exec(comando))
        return QString();
    const QSqlError e = q.lastError();
    return e.databaseText().isEmpty() ? e.text() : e.databaseText();
}

} // namespace

void TCarregaBase::Carrega(TConexao* conexao)
{
    const QStringList arquivos = ArquivosEmOrdem();
    // Functions, procedures and views may depend on each other: those that
    // fail are tried again after the rest, until a pass makes no progress.
    QList<QPair<QString, QString>> adiados;
    // Each pass retries every deferred statement and keeps the ones that still fail. A pass that
    // leaves as many as it started with throws, naming the last failure. Example: a view read
    // before the procedure it uses fails and is deferred; once the procedure is created, the retry
    // succeeds and the list empties.
    auto rodaAdiados = [&] {
        while (!adiados.isEmpty()) {
            QList<QPair<QString, QString>> restantes;
            QString ultimoErro, ultimoArquivo;
            for (const auto& [arquivo, comando] : std::as_const(adiados)) {
                const QString erro = ExecutaCarregaBase(conexao, comando);
                if (!erro.isEmpty()) {
                    restantes.append({arquivo, comando});
                    ultimoErro = erro;
                    ultimoArquivo = arquivo;
                }
            }
            if (restantes.size() == adiados.size())
                throw Exception(QStringLiteral("Erro ao criar a estrutura do banco (%1):\n\n%2").arg(ultimoArquivo, ultimoErro));
            adiados = restantes;
        }
    };
    // Each phase runs in one transaction: a commit per statement wrote the
    // system tables' pages to disk once per object, most of the build's
    // time. The engine takes an object created earlier in the same
    // transaction; the rows of the data phase go in only after the layout
    // is committed. A failure throws, and the half-built file is dropped.
    // A transaction the caller holds is left to the caller.
    struct Fases {
        TConexao* c;
        // True only when the caller held no transaction; otherwise Inicia, Confirma and the
        // destructor do nothing. When an exception leaves Carrega, the destructor rolls back the
        // phase that is still open.
        bool proprias;
        ~Fases()
        {
            if (proprias && c->InTransaction())
                c->Rollback();
        }
        void Inicia()
        {
            if (proprias && !c->InTransaction())
                c->StartTransaction();
        }
        void Confirma()
        {
            if (proprias && c->InTransaction())
                c->Commit();
        }
    } fases{conexao, !conexao->InTransaction()};
    int faseAnterior = -1;
    for (const QString& arquivo : arquivos) {
        PVerificaEncerramento();
        const int fase = Fase(arquivo);
        // Deferred statements are retried before phase 4's transaction is committed, so they are
        // committed together with it and come before the triggers that may call them.
        if (faseAnterior == 4 && fase != 4)
            rodaAdiados();
        // A phase change commits the previous phase and starts a new one. For the first file
        // nothing is open yet, so Confirma does nothing.
        if (fase != faseAnterior)
            fases.Confirma();
        fases.Inicia();
        faseAnterior = fase;
        const QStringList comandos = Comandos(arquivo, LeArquivo(m_pasta + QLatin1Char('/') + arquivo));
        for (const QString& comando : comandos) {
            const QString erro = ExecutaCarregaBase(conexao, comando);
            if (erro.isEmpty())
                continue;
            if (fase == 4) {
                adiados.append({arquivo, comando});
                continue;
            }
            throw Exception(QStringLiteral("Erro ao criar a estrutura do banco (%1):\n\n%2").arg(arquivo, erro));
        }
    }
    // Covers a file list that ends in phase 4, then commits the last phase.
    rodaAdiados();
    fases.Confirma();
}
