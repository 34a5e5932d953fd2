/*
 * Keeps a customer's eye examinations in ClienteOftalmologico and the branch's name and logo in
 * Filiais. Consultas turns each row into a map keyed by upper-case column name, and Grava writes
 * such maps back. Both follow the column lists from ColunasNumericas and ColunasTexto, and both
 * handle PACIENTE, TIPOPRISMA and DATACONS. A column added to either list is therefore read and
 * written together. Grava replaces the customer's whole set: it deletes every stored row, then
 * inserts the given ones.
 */
#include "registers/customers/ConsultasOftalmologicas.h"

#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"

QStringList TConsultasOftalmologicas::ColunasNumericas()
{
    // Joins each distance, eye and measure, so LONGE, OD and ESF give "LONGEODESF". Two distances
    // by two eyes by five measures make 20 names, and VALOR and PRISMA bring the total to 22.
    static const QStringList medidas = {QStringLiteral("ESF"), QStringLiteral("CIL"), QStringLiteral("EIXO"),
                                        QStringLiteral("DNP"), QStringLiteral("ALTCO")};
    QStringList r;
    for (const char* d : {"LONGE", "PERTO"})
        for (const char* olho : {"OD", "OE"})
            for (const QString& m : medidas)
                r << QString::fromLatin1(d) + QString::fromLatin1(olho) + m;
    r << QStringLiteral("VALOR") << QStringLiteral("PRISMA");
    return r;
}

QStringList TConsultasOftalmologicas::ColunasTexto()
{
    return {QStringLiteral("MEDICO"),          QStringLiteral("ARMACAO"),        QStringLiteral("OBSERVACAO"),
            QStringLiteral("LONGELENTES"),     QStringLiteral("LONGELENTESCOR"), QStringLiteral("LONGELENTESFABRIC"),
            QStringLiteral("PERTOLENTES"),     QStringLiteral("PERTOLENTESCOR"), QStringLiteral("PERTOLENTESFABRIC"),
            QStringLiteral("PERTODE"),         QStringLiteral("PERTOPARA"),      QStringLiteral("PERTOENTRA"),
            QStringLiteral("PERTOSAI")};
}

QList<QVariantMap> TConsultasOftalmologicas::Consultas(const QString& codigo) const
{
    QList<QVariantMap> consultas;
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("Select * From ClienteOftalmologico Where CodCliente = :pCodCliente "
                                   "order by DataCons, Paciente"));
    q.ParamByName(QStringLiteral("pCodCliente")).SetAsString(codigo);
    q.Open();
    // Rows arrive ordered by consultation date and then patient, and the list keeps that order.
    // Numeric columns are read as floats, and DATACONS keeps only its date part.
    while (!q.Eof()) {
        QVariantMap r;
        for (const QString& c : ColunasNumericas())
            r.insert(c, q.FieldByName(c).AsFloat());
        for (const QString& c : ColunasTexto())
            r.insert(c, q.FieldByName(c).AsString());
        r.insert(QStringLiteral("PACIENTE"), q.FieldByName(QStringLiteral("PACIENTE")).AsString());
        r.insert(QStringLiteral("TIPOPRISMA"), q.FieldByName(QStringLiteral("TIPOPRISMA")).AsInteger());
        r.insert(QStringLiteral("DATACONS"), q.FieldByName(QStringLiteral("DATACONS")).AsDateTime().date());
        consultas << r;
        q.Next();
    }
    return consultas;
}

void TConsultasOftalmologicas::Grava(const QString& codigo, const QList<QVariantMap>& consultas) const
{
    TQueryBdeDbExpress q(m_conexao);
    // Every stored row of the customer is deleted first, so an empty list clears the customer's
    // examinations and inserts nothing.
    q.SQL().SetText(QStringLiteral("Delete From ClienteOftalmologico Where CodCliente = :CodCliente"));
    q.ParamByName(QStringLiteral("CodCliente")).SetAsString(codigo);
    q.ExecSQL();
    if (consultas.isEmpty())
        return;
    QStringList colunas = ColunasNumericas() + ColunasTexto();
    colunas << QStringLiteral("PACIENTE") << QStringLiteral("TIPOPRISMA") << QStringLiteral("DATACONS");
    QStringList parametros;
    for (const QString& c : colunas)
        parametros << QLatin1Char(':') + c;
    // One insert with a parameter per column, each named after its column, is prepared once and
    // then run for each map.
    q.SQL().SetText(QStringLiteral("insert into CLIENTEOFTALMOLOGICO (CODCLIENTE, ") + colunas.join(QStringLiteral(", "))
                    + QStringLiteral(") values (:CODCLIENTE, ") + parametros.join(QStringLiteral(", ")) + QLatin1Char(')'));
    for (const QVariantMap& r : consultas) {
        q.ParamByName(QStringLiteral("CODCLIENTE")).SetAsString(codigo);
        for (const QString& c : colunas)
            q.ParamByName(c).SetValue(r.value(c));
        q.ExecSQL();
    }
}

QString TConsultasOftalmologicas::DescricaoFabricante(const QString& codigo) const
{
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("Select * From CadFabr Where CodFabric = :PCodFabric"));
    q.ParamByName(QStringLiteral("PCodFabric")).SetAsString(codigo);
    q.Open();
    return q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("DESCRICAO")).AsString();
}

QByteArray TConsultasOftalmologicas::LogoFilial(const QString& filial) const
{
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("Select LogoFilial From Filiais Where Filiais.CodEmpresa = :CodEmpresa"));
    q.ParamByName(QStringLiteral("CodEmpresa")).SetAsString(filial);
    q.Open();
    // A missing branch row gives an empty array; otherwise the stored image bytes are returned as
    // read.
    return q.IsEmpty() ? QByteArray() : q.FieldByName(QStringLiteral("LOGOFILIAL")).Value().toByteArray();
}

void TConsultasOftalmologicas::GravaLogoFilial(const QString& filial, const QByteArray& bytes) const
{
    // The update runs inside a transaction, which Confirma commits once the statement has run.
    TTransacao transacao(m_conexao);
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("Update Filiais Set LogoFilial = :Imagem Where Filiais.CodEmpresa = :CodEmpresa"));
    q.ParamByName(QStringLiteral("Imagem")).SetValue(bytes);
    q.ParamByName(QStringLiteral("CodEmpresa")).SetAsString(filial);
    q.ExecSQL();
    transacao.Confirma();
}

bool TConsultasOftalmologicas::Filial(const QString& filial, QString& nome, QByteArray& logo) const
{
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("Select NomeEmpresa, LogoFilial From Filiais Where Filiais.CodEmpresa = :CodEmpresa"));
    q.ParamByName(QStringLiteral("CodEmpresa")).SetAsString(filial);
    q.Open();
    if (q.IsEmpty())
        return false;
    // Only the name is trimmed; the logo is returned as stored.
    nome = q.FieldByName(QStringLiteral("NOMEEMPRESA")).AsString().trimmed();
    logo = q.FieldByName(QStringLiteral("LOGOFILIAL")).Value().toByteArray();
    return true;
}
