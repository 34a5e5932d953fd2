// Saving of registration sheets: the value checks, the customer a new sheet
// belongs to (found by its document or created by the register's code rule),
// the sheet numbers, and nothing left behind when the sheet cannot be written.
#include "CadastroTeste.h"

#include "core/db/Conexao.h"
#include "registers/customers/FichaCadastralDeclaracao.h"
#include "registers/customers/FichaCadastralGravacao.h"

TEST(FichaCadastralChecagens, ValoresDaFicha)
{
    // A fixed today, 10/05/2024, so month 06/2024 lies in the future.
    const QDate hoje(2024, 5, 10);
    struct Caso {
        const char* nome;
        QString mensagem;
        const char* esperada;
    };
    // Each check returns empty text when the value passes, else the message; months above 12 fail,
    // month and year are read with or without the slash, the third argument picks the admission
    // message over the generic one, and the empty mask "__/____" passes.
    const Caso casos[] = {
        {"meses 13", ficha::FChecaMesesResidencia(QStringLiteral("13")), "Número de meses inválido."},
        {"meses 12", ficha::FChecaMesesResidencia(QStringLiteral("12")), ""},
        {"meses vazio", ficha::FChecaMesesResidencia(QString()), ""},
        {"admissão 13/2020", ficha::FChecaMesAno(QStringLiteral("13/2020"), hoje, true), "Data inválida."},
        {"admissão 132020", ficha::FChecaMesAno(QStringLiteral("132020"), hoje, true), "Data inválida."},
        {"admissão 05/2024", ficha::FChecaMesAno(QStringLiteral("05/2024"), hoje, true), ""},
        {"admissão 06/2024", ficha::FChecaMesAno(QStringLiteral("062024"), hoje, true),
         "A Data de admissão não pode ser maior que a data atual."},
        {"cliente desde 06/2024", ficha::FChecaMesAno(QStringLiteral("062024"), hoje, false),
         "A Data não pode ser maior que a data atual."},
        {"mês e ano vazios", ficha::FChecaMesAno(QStringLiteral("__/____"), hoje, true), ""},
        {"nascimento amanhã", ficha::FChecaDataNaoFutura(hoje.addDays(1), hoje), "A data não pode ser maior que a data atual."},
        {"nascimento hoje", ficha::FChecaDataNaoFutura(hoje, hoje), ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(c.mensagem, QString::fromUtf8(c.esperada)) << c.nome;

    struct Celular {
        const char* numero;
        const char* prefixo;
        const char* celular;
    };
    // Ten digits split into a two-digit area prefix and eight digits; eight digits fill only
    // CELULAR; nine digits set neither key, which the "-" default shows as absent.
    for (const Celular& c : {Celular{"3199998888", "31", "99998888"}, Celular{"99998888", "-", "99998888"},
                             Celular{"319999888", "-", "-"}}) {
        QVariantMap cliente;
        ficha::FDivideCelular(QString::fromLatin1(c.numero), cliente);
        EXPECT_EQ(cliente.value(QStringLiteral("PREFIXCELULAR"), QStringLiteral("-")).toString(), QString::fromLatin1(c.prefixo))
            << c.numero;
        EXPECT_EQ(cliente.value(QStringLiteral("CELULAR"), QStringLiteral("-")).toString(), QString::fromLatin1(c.celular))
            << c.numero;
    }
}

// A field's typed text as its column holds it, and the stored value shown
// back.
TEST(FichaCadastralChecagens, ValorETextoDosCampos)
{
    using T = ficha::TTipoCampo;
    struct Caso {
        T tipo;
        const char* digitado;
        QVariant gravado;
        const char* mostrado;
    };
    // Blank or unreadable input stores a null and shows empty text; Texto trims, Minusculo
    // lowercases and Digitos keeps only the digits.
    const Caso casos[] = {
        {T::Texto, "  rua a  ", QStringLiteral("rua a"), "rua a"},
        {T::Maiusculo, "   ", QVariant(), ""},
        {T::Minusculo, "A@B.COM", QStringLiteral("a@b.com"), "a@b.com"},
        {T::Digitos, "(31) 3333-4444", QStringLiteral("3133334444"), "3133334444"},
        {T::Digitos, "--", QVariant(), ""},
        {T::Inteiro, "12", 12, "12"},
        {T::Inteiro, "1a", QVariant(), ""},
        {T::Valor, "1.234,56", 1234.56, "1234,56"},
        {T::Valor, "abc", QVariant(), ""},
        {T::Data, "02/03/2000", QDate(2000, 3, 2), "02/03/2000"},
        {T::Data, "31/02/2000", QVariant(), ""},
        {T::MesAno, "03/2015", QStringLiteral("032015"), "03/2015"},
    };
    // "1.234,56" is read with dot thousands and comma decimals, stored as 1234.56 and shown as
    // "1234,56" without the separator; 31/02/2000 is no date, so null; MesAno stores "032015" and
    // shows "03/2015".
    for (const Caso& c : casos) {
        const QVariant gravado = ficha::FValorCampo(c.tipo, QString::fromUtf8(c.digitado));
        EXPECT_EQ(gravado, c.gravado) << c.digitado;
        EXPECT_EQ(ficha::FTextoCampo(c.tipo, gravado), QString::fromUtf8(c.mostrado)) << c.digitado;
    }
}

// Every declared field and list keeps a column of its own.
TEST(FichaCadastralChecagens, ColunasDeclaradasUmaVez)
{
    // Fields with a null coluna are skipped.
    QStringList colunas;
    for (const ficha::TBlocoFicha& b : ficha::FBlocosFicha())
        for (const ficha::TDeclCampoFicha& c : b.campos)
            if (c.coluna)
                colunas << QString::fromLatin1(c.coluna);
    for (const ficha::TDeclOpcaoFicha& o : ficha::FOpcoesFicha()) {
        colunas << QString::fromLatin1(o.colunaTabela);
        // Each option list pairs every shown item with a code.
        EXPECT_EQ(o.Itens().size(), o.Codigos().size()) << o.nome;
    }
    // Any column named twice makes the set smaller than the list.
    EXPECT_EQ(colunas.size(), QSet<QString>(colunas.begin(), colunas.end()).size()) << colunas.join(u' ').toStdString();
}

TEST(FichaCadastralChecagens, EstadoDoDocumento)
{
    using E = ficha::TEstadoDocumento;
    struct Caso {
        const char* digitos;
        const char* tipo;
        E estado;
    };
    // Eleven digits is a CPF, fourteen a CNPJ; with no type either length is checked, thirteen
    // digits are Incompleto and a wrong check digit is Invalido; type J asks for fourteen digits
    // and F for eleven, so the other length counts as Incompleto.
    const Caso casos[] = {
        {"", "", E::Vazio},
        {"52998224725", "", E::Valido},
        {"11222333000181", "", E::Valido},
        {"1122233300018", "", E::Incompleto},
        {"52998224726", "", E::Invalido},
        {"52998224725", "J", E::Incompleto},
        {"11222333000181", "F", E::Incompleto},
        {"11222333000182", "J", E::Invalido},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ficha::FEstadoDocumento(QString::fromLatin1(c.digitos), QString::fromLatin1(c.tipo)), c.estado)
            << c.digitos << "/" << c.tipo;
}

class FichaCadastral : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        // Clears the sheets, the customers other than 00000000 and the NCLIENTE counter, so the
        // first new customer gets 00000001.
        Executa(QStringLiteral("delete from FICHACADASTRAL"));
        Executa(QStringLiteral("delete from CLIENTE where CODCLIENTE <> '00000000'"));
        Executa(QStringLiteral("delete from NCLIENTE"));
        Executa(QStringLiteral("delete from PARACAD"));
        // PARACAD with CODCLIENTEEMP 'N' sets the code rule that the sheet's new customer follows.
        Executa(QStringLiteral("insert into PARACAD (CODCLIENTEEMP) values ('N')"));
    }
    // A complete sheet for JOAO DA SILVA with the given document, formatted or not.
    static QVariantMap Ficha(const QString& cpf)
    {
        return {{QStringLiteral("NOMECLI"), QStringLiteral("JOAO DA SILVA")},
                {QStringLiteral("CGCCPFCLI"), cpf},
                {QStringLiteral("DATANASCIMENTOCLI"), QDate(1980, 3, 4)},
                {QStringLiteral("ENDERECORESCLI"), QStringLiteral("RUA A, 10")},
                {QStringLiteral("BAIRRORESCLI"), QStringLiteral("CENTRO")},
                {QStringLiteral("UFRESCLI"), QStringLiteral("MG")},
                {QStringLiteral("CEPRESCLI"), QStringLiteral("32600000")},
                {QStringLiteral("TELEFONECLI"), QStringLiteral("3133334444")},
                {QStringLiteral("CELULARCLI"), QStringLiteral("3199998888")},
                {QStringLiteral("EMAILCLI"), QStringLiteral("joao@x.com")},
                {QStringLiteral("MESRESCLI"), 5},
                {QStringLiteral("RENDACLI"), 1500.5}};
    }
    int Conta(const QString& sql) { return Valor(sql).toInt(); }
    TConexao* Conexao() { return ZeZidivud.get(); }
};

TEST_F(FichaCadastral, NovaFichaCriaOClientePelaRegraDoCadastro)
{
    TGravacaoFichaCadastral g(Conexao());
    QVariantMap f = Ficha(QStringLiteral("529.982.247-25"));
    // The first sheet gets number 1, and Inclui writes the customer's code back into the map.
    EXPECT_EQ(g.Inclui(f), 1);
    EXPECT_EQ(f.value(QStringLiteral("CODCLIENTE")).toString(), QStringLiteral("00000001"));
    // Creating the customer advances NCLIENTE to 1.
    EXPECT_EQ(Conta(QStringLiteral("select NUMEROCLIENTES from NCLIENTE")), 1);
    // The document is stored as digits and 11 digits make PESSOA_FJ F; the home address fills the
    // main, billing and delivery addresses and CEPENT; the mobile is split into 31 and 99998888;
    // the customer starts active.
    EXPECT_EQ(Valor(QStringLiteral("select PESSOA_FJ || '|' || NOME || '|' || CGCCPF || '|' || ENDERECO || '|' || ENDERECOCOB || '|' "
                                   "|| ENDERECOENT || '|' || CEPENT || '|' || PREFIXCELULAR || '|' || CELULAR || '|' || ATIVO "
                                   "from CLIENTE where CODCLIENTE = '00000001'"))
                  .toString(),
              QStringLiteral("F|JOAO DA SILVA|52998224725|RUA A, 10|RUA A, 10|RUA A, 10|32600000|31|99998888|S"));
    EXPECT_EQ(Valor(QStringLiteral("select CGCCPFCLI || '|' || MESRESCLI from FICHACADASTRAL where CODFICHA = 1")).toString(),
              QStringLiteral("52998224725|5"));

    // Another sheet for the same document: the same customer, left as it is,
    // and the next sheet number.
    Executa(QStringLiteral("update CLIENTE set NOME = 'JOAO ANTIGO' where CODCLIENTE = '00000001'"));
    QVariantMap segunda = Ficha(QStringLiteral("52998224725"));
    // The document is found without its formatting, so no second customer is created.
    EXPECT_EQ(g.Inclui(segunda), 2);
    EXPECT_EQ(segunda.value(QStringLiteral("CODCLIENTE")).toString(), QStringLiteral("00000001"));
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from CLIENTE where CODCLIENTE <> '00000000'")), 1);
    // The existing customer keeps the name changed above.
    EXPECT_EQ(Valor(QStringLiteral("select NOME from CLIENTE where CODCLIENTE = '00000001'")).toString(), QStringLiteral("JOAO ANTIGO"));

    // The register's count: by the document, else by the code.
    EXPECT_EQ(g.FContaFichas(QStringLiteral("529.982.247-25"), QStringLiteral("00000099")), 2);
    EXPECT_EQ(g.FContaFichas(QString(), QStringLiteral("00000001")), 2);
    EXPECT_EQ(g.FContaFichas(QString(), QStringLiteral("00000099")), 0);

    // Another customer's sheet holds that document; its own does not count.
    EXPECT_TRUE(g.FOutraFichaComDocumento(QStringLiteral("52998224725"), QString()));
    EXPECT_TRUE(g.FOutraFichaComDocumento(QStringLiteral("52998224725"), QStringLiteral("00000099")));
    EXPECT_FALSE(g.FOutraFichaComDocumento(QStringLiteral("52998224725"), QStringLiteral("00000001")));
}

TEST_F(FichaCadastral, FalhaNaFichaNaoDeixaClienteNovo)
{
    TGravacaoFichaCadastral g(Conexao());
    QVariantMap f = Ficha(QStringLiteral("52998224725"));
    f.insert(QStringLiteral("RAMALEMP"), QStringLiteral("1234567890")); // longer than the column
    // Inclui throws on the over-long value.
    EXPECT_ANY_THROW(g.Inclui(f));
    // Customer creation, code counter and sheet are undone together.
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from CLIENTE where CODCLIENTE <> '00000000'")), 0);
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from NCLIENTE")), 0);
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from FICHACADASTRAL")), 0);
}

TEST_F(FichaCadastral, FichaAlteradaAtualizaOClienteEOProprioDevedorNaoConta)
{
    TGravacaoFichaCadastral g(Conexao());
    QVariantMap f = Ficha(QStringLiteral("52998224725"));
    f.insert(QStringLiteral("NOMEDEV"), QStringLiteral("MARIA"));
    f.insert(QStringLiteral("CPFDEV"), QStringLiteral("11144477735"));
    const int numero = g.Inclui(f);
    // The sheet's own joint debtor does not block saving it again.
    EXPECT_FALSE(g.FDevedorEmOutraFicha(QStringLiteral("11144477735"), numero));
    EXPECT_TRUE(g.FDevedorEmOutraFicha(QStringLiteral("11144477735"), numero + 1));

    f.insert(QStringLiteral("NOMECLI"), QStringLiteral("JOAO SOUZA"));
    f.insert(QStringLiteral("CELULARCLI"), QStringLiteral("319999888")); // nine digits: the mobile stays
    f.insert(QStringLiteral("ENDERECORESCLI"), QStringLiteral("RUA NOVA"));
    // Altera returns true when the customer is found and updated.
    EXPECT_TRUE(g.Altera(f));
    // Name and main address follow the sheet; the billing address keeps its value from creation,
    // and the nine-digit mobile leaves CELULAR as it was.
    EXPECT_EQ(Valor(QStringLiteral("select NOME || '|' || ENDERECO || '|' || ENDERECOCOB || '|' || CELULAR from CLIENTE "
                                   "where CODCLIENTE = '00000001'"))
                  .toString(),
              QStringLiteral("JOAO SOUZA|RUA NOVA|RUA A, 10|99998888"));
    EXPECT_EQ(Valor(QStringLiteral("select NOMECLI from FICHACADASTRAL where CODFICHA = 1")).toString(), QStringLiteral("JOAO SOUZA"));

    // A customer that no longer exists: the sheet is saved all the same.
    Executa(QStringLiteral("delete from COMPCLIE"));
    Executa(QStringLiteral("delete from CLIENTE where CODCLIENTE = '00000001'"));
    f.insert(QStringLiteral("NOMECLI"), QStringLiteral("JOAO SEM CLIENTE"));
    // Without the customer Altera returns false, yet the sheet row is still updated.
    EXPECT_FALSE(g.Altera(f));
    EXPECT_EQ(Valor(QStringLiteral("select NOMECLI from FICHACADASTRAL where CODFICHA = 1")).toString(),
              QStringLiteral("JOAO SEM CLIENTE"));
}
