#include "core/db/Comando.h"

#include "core/Excecoes.h"
#include "core/db/Conexao.h"
#include "core/db/ErrosBanco.h"

#include <QSqlError>

void PLancaErroBanco(const QSqlError& erro)
{
    QString texto = erro.databaseText().trimmed();
    const QString driver = erro.driverText().trimmed();
    if (texto.isEmpty())
        texto = driver;
    else if (!driver.isEmpty() && !texto.contains(driver))
        texto = driver + QStringLiteral("\n") + texto;
    // The user reads a Portuguese sentence; the engine's text goes below it.
    throw EDatabaseError(FMensagemErroBanco(texto, erro.nativeErrorCode()), erro.nativeErrorCode());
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
    if (!q.exec())
        PLancaErroBanco(q.lastError());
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
        conexao->Open();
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
