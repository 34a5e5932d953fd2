/*
 * Holds the SQL reads that the doctors register runs on the connection it was built with. The
 * query-opening methods hand the caller an opened TQueryBdeDbExpress through unique_ptr, so the
 * caller owns it. FProximoCodigo builds the next code on top of the two maximum-code reads.
 * FAbrePesquisa works instead on a query the caller supplies. FTelefoneNaMascara is a pure string
 * check that needs no database.
 */
#include "optics/doctors/ConsultasMedicos.h"

#include "core/FuncoesTexto.h"

#include "core/GravadorRegistro.h"
#include "core/db/Query.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/entidades/Parametros.h"

QString TConsultasMedicos::FMascaraTelefone() const
{
    return Entidades::ParaCad::MascaraTelefone(m_con);
}

QString TConsultasMedicos::FCodigoPorFilial() const
{
    return FPrimeiroTexto(m_con, QStringLiteral("select first 1 CODMEDICOEMP from PARACAD"));
}

QString TConsultasMedicos::FMaiorCodigo() const
{
    return FPrimeiroTexto(m_con, QStringLiteral("select max(CODIGO) from MEDICO"));
}

QString TConsultasMedicos::FMaiorCodigoFilial(const QString& filial) const
{
    // The branch code is compared with the first two characters of CODIGO. FProximoCodigo relies
    // on that same two-character prefix.
    return FPrimeiroTexto(m_con, QStringLiteral("select max(CODIGO) from MEDICO where substring(CODIGO from 1 for 2) = :P1"),
                          {filial});
}

// The caller walks the open query with Eof/Next; the unique_ptr releases it when it goes out of
// scope.
std::unique_ptr<TQueryBdeDbExpress> TConsultasMedicos::FAbreListagem() const
{
    auto q = std::make_unique<TQueryBdeDbExpress>(m_con);
    q->SQL().SetText(QStringLiteral("select Codigo, Nome, Crm, Telefone from MEDICO order by Nome"));
    q->Open();
    return q;
}

bool TConsultasMedicos::FCrmDeOutro(const QString& crm, const QString& codigo) const
{
    // Excluding the doctor's own code means that saving an unchanged CRM during an edit does not
    // count as a clash.
    return FExisteLinha(m_con, QStringLiteral("select 1 from MEDICO where CRM = :P1 and CODIGO <> :P2"), {crm, codigo});
}

std::unique_ptr<TQueryBdeDbExpress> TConsultasMedicos::FAbreCep(const QString& cep) const
{
    auto q = std::make_unique<TQueryBdeDbExpress>(m_con);
    // Returns all columns, because PBuscaCep reads TIPOLOC, RUA, BAIRRO1, UF and CIDADE by name.
    q->SQL().SetText(QStringLiteral(" select * from Cep Where Cep.Cep = :pCep "));
    q->ParamByName(QStringLiteral("pCep")).SetAsString(cep);
    q->Open();
    return q;
}

bool TConsultasMedicos::FEstadoCadastrado(const QString& estado) const
{
    return FExisteLinha(m_con, QStringLiteral("select 1 from ESTADOS where ESTADO = :P1"), {estado});
}

bool TConsultasMedicos::FCidadeCadastrada(const QString& codCidade, const QString& estado) const
{
    return FExisteLinha(m_con, QStringLiteral("select 1 from CIDADES where CODCIDADE = :P1 and ESTADO = :P2"),
                        {codCidade, estado});
}

std::unique_ptr<TQueryBdeDbExpress> TConsultasMedicos::FAbreCidades(const QString& estado) const
{
    auto q = std::make_unique<TQueryBdeDbExpress>(m_con);
    q->SQL().SetText(QStringLiteral("select CODCIDADE, CIDADE, ESTADO from CIDADES where ESTADO = :PEstado order by CIDADE"));
    q->ParamByName(QStringLiteral("PEstado")).SetAsString(estado);
    q->Open();
    return q;
}

void TConsultasMedicos::FAbrePesquisa(TSQLQuery& q, const QString& nome)
{
    // "1 = 1" lets the optional name condition be appended with a plain " and".
    QString sql = QStringLiteral("select CODIGO, CRM, NOME, ENDERECO from MEDICO where 1 = 1");
    if (!nome.isEmpty())
        sql += QStringLiteral(" and Nome Like :Nome || '%' ");
    sql += QStringLiteral(" order by Nome ");
    // The query is closed before its SQL is replaced. The parameter is bound only after SetText,
    // and only when the text actually contains :Nome.
    q.Close();
    q.SQL().SetText(sql);
    if (!nome.isEmpty())
        q.ParamByName(QStringLiteral("Nome")).SetAsString(nome);
    q.Open();
}

QString TConsultasMedicos::FProximoCodigo(bool porFilial, const QString& filial) const
{
    if (!porFilial) {
        const QString maior = FMaiorCodigo().trimmed();
        // With no doctors, maior is empty and the code starts at 1. Example: maximum "00000041"
        // gives 42, brought by ZeroEsquerda to 8 places. A non-numeric maximum converts to 0 and
        // also yields 1.
        return ZeroEsquerda(QString::number(maior.isEmpty() ? 1 : maior.toLongLong() + 1), 8);
    }
    const QString maior = FMaiorCodigoFilial(filial).trimmed();
    // Skips the two branch characters and takes the 6 that follow. Example: branch "01" with
    // maximum "01000123" gives "000123", so 124, and the result is "01" plus 124 in 6 places.
    return filial + ZeroEsquerda(QString::number(maior.isEmpty() ? 1 : maior.mid(2, 6).toLongLong() + 1), 6);
}

bool TConsultasMedicos::FTelefoneNaMascara(const QString& mascara, const QString& mostrado)
{
    // The mask's own characters, its escapes resolved and its case marks left out.
    const QString molde = mascara.section(QLatin1Char(';'), 0, 0);
    QString modelo;
    for (int i = 0; i < molde.size(); ++i) {
        const QChar c = molde.at(i);
        if (c == QLatin1Char('\\') && i + 1 < molde.size())
            modelo += molde.at(++i);
        else if (!QStringLiteral("<>!").contains(c))
            modelo += c;
    }
    // Digits are accepted at any position. Every other character must match the pattern at the
    // same index, and any non-digit past the pattern's end fails. Example: pattern "(99)9999-9999"
    // against "(11)2345-____" fails at index 9, where '_' meets '9'. So an incomplete number is
    // rejected.
    for (int i = 0; i < mostrado.size(); ++i)
        if (!mostrado.at(i).isDigit() && (i >= modelo.size() || modelo.at(i) != mostrado.at(i)))
            return false;
    return true;
}
