#include "core/db/Comando.h"

#include "core/Excecoes.h"
#include "core/db/Conexao.h"
#include "core/db/ErrosBanco.h"

#include <QSqlError>

namespace {

// The engine's text of an error (the driver's part first when it adds one).
QString TextoErro(const QSqlError& erro)
{
    QString texto = erro.databaseText().trimmed();
    const QString driver = erro.driverText().trimmed();
    if (texto.isEmpty())
        texto = driver;
    else if (!driver.isEmpty() && !texto.contains(driver))
        texto = driver + QStringLiteral("\n") + texto;
    return texto;
}

} // namespace

void PLancaErroBanco(const QSqlError& erro)
{
    // The user reads a Portuguese sentence; the engine's text goes below it.
    throw EDatabaseError(FMensagemErroBanco(TextoErro(erro), erro.nativeErrorCode()), erro.nativeErrorCode());
}

void PPreparaComando(QSqlQuery& q, const QString& texto)
{
    if (!q.prepare(texto))
        PLancaErroBanco(q.lastError());
}

void PExecutaComando(QSqlQuery& q, const QList<QVariant>& valores)
{
    for (int i = 0; i < valores.size(); ++i)
        q.bindValue(i, valores[i]);
    if (!q.exec()) {
        const QSqlError erro = q.lastError();
        throw EDatabaseError(FMensagemErroBancoValores(TextoErro(erro), erro.nativeErrorCode(), valores),
                             erro.nativeErrorCode());
    }
}

void PExecutaPreparado(QSqlQuery& q, const QString& texto, const QList<QVariant>& valores)
{
    PPreparaComando(q, texto);
    PExecutaComando(q, valores);
}

QSqlQuery& FExecutaNaConexao(TConexao* conexao, const QString& texto, const QList<QVariant>& valores,
                             std::optional<QSqlQuery>& avulso, bool reusa)
{
    if (!conexao->Connected())
        conexao->AbreSeFechada();
    // Inside a transaction a statement with parameters is prepared once and
    // reused by the connection until the transaction ends.
    if (const std::shared_ptr<QSqlQuery> guardado = reusa ? conexao->ComandoPreparado(texto) : nullptr) {
        PExecutaComando(*guardado, valores);
        return *guardado;
    }
    avulso.emplace(conexao->Db());
    avulso->setForwardOnly(true);
    PExecutaPreparado(*avulso, texto, valores);
    return *avulso;
}

void PExecutaDireto(QSqlQuery& q, const QString& texto)
{
    if (!q.exec(texto))
        PLancaErroBanco(q.lastError());
}
