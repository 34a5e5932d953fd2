#include "registers/customers/ConsultasFiltroCl.h"

#include "core/GravadorRegistro.h"
#include "core/db/Query.h"
#include "core/db/QueryBdeDbExpress.h"

#include <exception>

namespace {

struct TListaFiltroCl {
    const char* lista;
    const char* existe;
    const char* codigo;
    const char* descricao;
};

const TListaFiltroCl& ListaFiltroCl(TConsultasFiltroCl::Lista lista)
{
    static const TListaFiltroCl listas[] = {
        {"select CODPRACA, DESCRICAO from PRACTRA group by CODPRACA, DESCRICAO",
         "select CODPRACA from PRACTRA where CODPRACA = :P1", "CODPRACA", "DESCRICAO"},
        {"select CODCIDADE, CIDADE from CIDADES order by CIDADE", "select CODCIDADE from CIDADES where CODCIDADE = :P1",
         "CODCIDADE", "CIDADE"},
        {"select CODCLASCLI, DESCRICAO from CLASCLI", "select CODCLASCLI from CLASCLI where CODCLASCLI = :P1",
         "CODCLASCLI", "DESCRICAO"},
        {"select CODSEGMENTO, DESCRICAO from CADSEGM", "select CODSEGMENTO from CADSEGM where CODSEGMENTO = :P1",
         "CODSEGMENTO", "DESCRICAO"},
        {"select CODVENDEDOR, NOME from VENDEND", "select CODVENDEDOR from VENDEND where CODVENDEDOR = :P1",
         "CODVENDEDOR", "NOME"},
        {"select CODTRANSPT, NOME from TRANSPT", "select CODTRANSPT from TRANSPT where CODTRANSPT = :P1", "CODTRANSPT",
         "NOME"},
        {"select CODRESPONSAVEL, NOME from RESPONSAVELCLIENTE",
         "select CODRESPONSAVEL from RESPONSAVELCLIENTE where CODRESPONSAVEL = :P1", "CODRESPONSAVEL", "NOME"},
        {"select CODEMPRESA, NOMEEMPRESA from FILIAIS", "select CODEMPRESA from FILIAIS where CODEMPRESA = :P1",
         "CODEMPRESA", "NOMEEMPRESA"},
        {"Select CODROTA, NOMEROTA From Rotas Order By NomeRota", "select CODROTA from ROTAS where CODROTA = :P1",
         "CODROTA", "NOMEROTA"},
        {"Select codforma, descforma from forpgto order by descforma",
         "select CODFORMA from FORPGTO where CODFORMA = :P1", "CODFORMA", "DESCFORMA"},
        {"Select codprazo, descricao from condpag order by descricao",
         "select CODPRAZO from CONDPAG where CODPRAZO = :P1", "CODPRAZO", "DESCRICAO"},
    };
    return listas[static_cast<int>(lista)];
}

} // namespace

bool TConsultasFiltroCl::AbreLista(TQuery& q, Lista lista) const
{
    q.SetConnection(m_conexao);
    q.SQL().SetText(QString::fromLatin1(ListaFiltroCl(lista).lista));
    try {
        q.Open();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void TConsultasFiltroCl::Colunas(Lista lista, QString& codigo, QString& descricao)
{
    codigo = QString::fromLatin1(ListaFiltroCl(lista).codigo);
    descricao = QString::fromLatin1(ListaFiltroCl(lista).descricao);
}

bool TConsultasFiltroCl::CodigoExiste(Lista lista, const QString& codigo) const
{
    return FExisteLinha(m_conexao, QString::fromLatin1(ListaFiltroCl(lista).existe), {codigo});
}

bool TConsultasFiltroCl::EstadoExiste(const QString& uf) const
{
    return FExisteLinha(m_conexao, QStringLiteral("select ESTADO from ESTADOS where ESTADO = :P1"), {uf});
}

bool TConsultasFiltroCl::NomeCliente(const QString& codCliente, QString& nome) const
{
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("Select NOME From Cliente Where CodCliente = :PCodCliente"));
    q.ParamByName(QStringLiteral("PCodCliente")).SetAsString(codCliente);
    q.Open();
    if (q.IsEmpty())
        return false;
    nome = q.FieldByName(QStringLiteral("NOME")).AsString();
    return true;
}

bool TConsultasFiltroCl::UsaClienteEmpresa() const
{
    return FPrimeiroTexto(m_conexao, QStringLiteral("select first 1 CODCLIENTEEMP from PARACAD")).trimmed()
           == QLatin1String("S");
}
