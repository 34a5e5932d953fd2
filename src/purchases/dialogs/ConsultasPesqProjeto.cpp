/*
 * Builds the lists behind the project search: active salespeople, a customer-name lookup, and a
 * project query assembled from whichever filters are given. The project result is returned as
 * column names plus rows of text, so the caller can fill a grid without knowing the types of the
 * PROJETOC columns.
 */
#include "purchases/dialogs/ConsultasPesqProjeto.h"

#include "core/GravadorRegistro.h"
#include "core/db/Comando.h"
#include "core/entidades/Cliente.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <optional>

QList<QPair<QString, QString>> TConsultasPesqProjeto::Vendedores() const
{
    std::optional<QSqlQuery> q;
    // This statement takes no parameters, so an empty value list is passed.
    QSqlQuery& r = FExecutaNaConexao(m_conexao,
                                     QStringLiteral("select CODVENDEDOR, NOME from VENDEND where ATIVO = 'S' and "
                                                    "TIPOVENDEDOR in ('V', 'R') order by NOME"),
                                     {}, q);
    QList<QPair<QString, QString>> lista;
    while (r.next())
        lista.append({r.value(0).toString().trimmed(), r.value(1).toString().trimmed()});
    return lista;
}

QVariant TConsultasPesqProjeto::NomeCliente(const QString& codCliente) const
{
    return Entidades::Cliente::NomeValor(m_conexao, codCliente);
}

TProjetosPesqProjeto TConsultasPesqProjeto::Projetos(const QString& codEmpresa, const QString& apelido,
                                                      const QString& codCliente, const QString& codVendedor,
                                                      const QDate& inicio, const QDate& fim) const
{
    QString sql = QStringLiteral("select P.*, C.NOME as NOMECLIENTE, V.NOME as NOMEVENDEDOR from PROJETOC P join "
                                 "CLIENTE C on C.CODCLIENTE = P.CODCLIENTE left join VENDEND V on V.CODVENDEDOR = "
                                 "P.CODVENDEDOR where P.CODEMPRESA = :P1");
    QVariantList valores{codEmpresa};
    // Each value is appended first, and the new list size then numbers its placeholder, so
    // numbering continues after the company's P1. For example, with a nickname and a salesperson
    // given, they become :P2 and :P3, then start and end become :P4 and :P5.
    auto filtro = [&](const QString& condicao, const QVariant& valor) {
        valores << valor;
        sql += QStringLiteral(" and ") + condicao.arg(valores.size());
    };
    // An empty text skips its filter, whereas the two date conditions below are always added.
    if (!apelido.isEmpty())
        filtro(QStringLiteral("upper(P.NOME) = :P%1"), apelido.toUpper());
    if (!codCliente.isEmpty())
        filtro(QStringLiteral("P.CODCLIENTE = :P%1"), codCliente);
    if (!codVendedor.isEmpty())
        filtro(QStringLiteral("P.CODVENDEDOR = :P%1"), codVendedor);
    filtro(QStringLiteral("P.DATAINICIO >= :P%1"), inicio);
    filtro(QStringLiteral("P.DATAFIM <= :P%1"), fim);
    sql += QStringLiteral(" order by P.CODPROJ");
    std::optional<QSqlQuery> q;
    QSqlQuery& r = FExecutaNaConexao(m_conexao, sql, valores, q);
    TProjetosPesqProjeto res;
    // Column names come from the executed statement's record, so P.* expands to every PROJETOC
    // column, followed by NOMECLIENTE and NOMEVENDEDOR.
    const QSqlRecord registro = r.record();
    for (int c = 0; c < registro.count(); ++c)
        res.Colunas << registro.fieldName(c);
    while (r.next()) {
        QStringList linha;
        for (int c = 0; c < registro.count(); ++c) {
            const QVariant valor = r.value(c);
            // Date and date-time values become dd/MM/yyyy with no time part; other values are
            // trimmed text, and a null becomes an empty string.
            linha << (valor.typeId() == QMetaType::QDate || valor.typeId() == QMetaType::QDateTime
                          ? valor.toDate().toString(QStringLiteral("dd/MM/yyyy"))
                          : valor.toString().trimmed());
        }
        res.Linhas << linha;
    }
    return res;
}
