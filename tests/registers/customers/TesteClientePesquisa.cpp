// The customer search by kind (the typed text bound, never pasted) and the
// browsing by code and by name.
#include "CadastroTeste.h"

#include "core/db/Conexao.h"
#include "core/db/QueryBdeDbExpress.h"
#include "registers/customers/ClientePesquisa.h"

// Each test starts from an empty CLIENTE table and six known rows. The values are bound as :P1 to
// :P4, so the quote in D'AVILA needs no escaping.
class PesquisaCliente : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        Executa(QStringLiteral("delete from CLIENTE"));
        // The two JOSE rows are homonyms, F0000001 is a code outside the numeric series, and one
        // e-mail is mixed case for the case-sensitive search.
        const char* const linhas[][4] = {
            {"00000001", "ANA", "ANINHA", "ana@x.com"},
            {"00000002", "D'AVILA LTDA", "DAVILA", "Contato@Davila.com"},
            {"00000003", "JOSE", "ZE", ""},
            {"00000004", "JOSE", "ZE DOIS", ""},
            {"F0000001", "JOAO", "", ""},
            {"00000005", "MARIA", "", ""},
        };
        for (const auto& l : linhas)
            Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, NOMEFANTASIA, EMAIL) values (:P1, :P2, :P3, :P4)"),
                    {QString::fromUtf8(l[0]), QString::fromUtf8(l[1]), QString::fromUtf8(l[2]), QString::fromUtf8(l[3])});
    }
    // Lets PMontaPesquisaCliente add the filter for the given kind and text to a plain select,
    // runs it and returns the codes joined by ','. No match gives an empty string.
    QString Pesquisa(TTipoFiltroCliente tipo, const QString& texto)
    {
        TQueryBdeDbExpress q(ZeZidivud.get());
        PMontaPesquisaCliente(q, QStringLiteral("select CODCLIENTE, NOME from CLIENTE"), tipo, texto);
        q.Open();
        QStringList r;
        for (; !q.Eof(); q.Next())
            r << q.FieldByName(QStringLiteral("CODCLIENTE")).AsString();
        return r.join(QLatin1Char(','));
    }
};

TEST_F(PesquisaCliente, QuatroTiposDeFiltro)
{
    struct Caso {
        TTipoFiltroCliente tipo;
        const char* texto;
        const char* codigos;
    };
    // "jo" finds both JOSE and JOAO, so IniciadoPor ignores case. "%" brings all six back although
    // no name holds one, and an empty IniciadoPor text does the same. The e-mail kind finds only
    // the exact case.
    const Caso casos[] = {
        {TTipoFiltroCliente::Contendo, "avila", "00000002"},
        {TTipoFiltroCliente::IniciadoPor, "D'AVILA", "00000002"},
        {TTipoFiltroCliente::IniciadoPor, "jo", "00000003,00000004,F0000001"},
        {TTipoFiltroCliente::Contendo, "%", "00000001,00000002,00000003,00000004,F0000001,00000005"},
        {TTipoFiltroCliente::IniciadoPor, "' or 1=1 --", ""},
        {TTipoFiltroCliente::EMail, "Contato@Davila.com", "00000002"},
        {TTipoFiltroCliente::EMail, "contato@davila.com", ""},
        {TTipoFiltroCliente::NomeFantasia, "ze", "00000003,00000004"},
        {TTipoFiltroCliente::IniciadoPor, "", "00000001,00000002,00000003,00000004,F0000001,00000005"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        const QString r = Pesquisa(c.tipo, QString::fromUtf8(c.texto));
        // Homonyms come in the database's order: compare as sets.
        QStringList a = r.split(QLatin1Char(','), Qt::SkipEmptyParts), b = QString::fromUtf8(c.codigos).split(QLatin1Char(','), Qt::SkipEmptyParts);
        a.sort();
        b.sort();
        // SkipEmptyParts turns an empty result into an empty list, not a list with one empty item,
        // so the cases that expect nothing compare equal.
        EXPECT_EQ(a, b);
    }
}

TEST_F(PesquisaCliente, AnteriorEProximoAlcancamTodos)
{
    // Walks from a start with FClienteVizinho, collecting each code until it returns an empty one.
    // After every step the found row's name is read back, so the browse by name continues from
    // that row.
    auto percorre = [&](bool porCodigo, bool proximo, QString codigo, QString nome) {
        QStringList r;
        for (;;) {
            codigo = FClienteVizinho(ZeZidivud.get(), proximo, porCodigo, codigo, nome);
            if (codigo.isEmpty())
                break;
            r << codigo;
            nome = Valor(QStringLiteral("select NOME from CLIENTE where CODCLIENTE = :P1"), {codigo}).toString();
        }
        return r.join(QLatin1Char(','));
    };
    EXPECT_EQ(percorre(true, true, QStringLiteral("00000001"), {}), QStringLiteral("00000002,00000003,00000004,00000005"));
    EXPECT_EQ(percorre(true, false, QStringLiteral("00000005"), {}), QStringLiteral("00000004,00000003,00000002,00000001"));
    // Going back from the first code ends at once with nothing.
    EXPECT_EQ(percorre(true, false, QStringLiteral("00000001"), {}), QString());
    // By name: both JOSE, and never the F code.
    EXPECT_EQ(percorre(false, true, QStringLiteral("00000001"), QStringLiteral("ANA")),
              QStringLiteral("00000002,00000003,00000004,00000005"));
    EXPECT_EQ(percorre(false, false, QStringLiteral("00000005"), QStringLiteral("MARIA")),
              QStringLiteral("00000004,00000003,00000002,00000001"));
}
