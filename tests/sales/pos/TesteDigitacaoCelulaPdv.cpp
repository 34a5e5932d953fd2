// Typing into the cells of the sale's lines, without the screen: which cell
// takes a character in each option, the price cell by the price parameter,
// the replacing of a cell just reached, backspace, and the line deletion.
#include "BaseTeste.h"

#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "sales/pos/ParametrosPdv.h"
#include "sales/pos/VendaPdv.h"

using namespace pdv;

// Fixture for typing into sale cells without the screen. The user is set in the global login
// state, and product 000123 is priced 10.
class DigitacaoCelulaPdv : public BaseTeste
{
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        // The global login state is copied here and restored in TearDown.
        m_login = LoginContext();
        LoginContext().Usuario = QStringLiteral("ADMIN");
        // Product 000123 exists, so cases that use its code describe a line already holding a
        // catalogued product.
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, UNIDADESAIDA, ATIVO, GRADE, TIPOPROD, PRECO) values "
                               "('000123', 'PARAFUSO', 'UN', 'S', 0, 'P', 10)"));
    }
    void TearDown() override
    {
        LoginContext() = m_login;
        BaseTeste::TearDown();
    }
    std::remove_reference_t<decltype(LoginContext())> m_login;
};

TEST_F(DigitacaoCelulaPdv, CaractereEmCadaCelula)
{
    // Refusal shown in consultation and in search.
    const QString consulta = QStringLiteral(
        "Não é possível realizar alterações no modo de consulta.\rÉ possível somente a visualização dos registros.");
    // Refusal shown in the exclusion option.
    const QString cancelamento = QStringLiteral(
        "Não é possível realizar alterações no modo de cancelamento.\rÉ possível somente a exclusão dos registros.");
    // Each case sets the price parameters, the option, a one-line sale with code and description,
    // the column and its content, and whether that cell is replaced. It then types one text.
    struct Caso {
        const char* nome;
        TOpcao opcao;
        const char* alteraPreco; // PARAFAT.ALTERAPRECOPDV
        const char* usuarios;    // PARAFAT.USUARIOALTPRECO
        // VendaDeReserva: with it set, the cases show only the price cell taking characters.
        bool reserva;
        const char *codigo, *descricao;
        // The cell typed into, one of the Col constants.
        int coluna;
        // Starting value of SubstituiCelula. When true, an accepted character replaces the cell's
        // content instead of being appended.
        bool substitui;
        const char* texto;
        // Cell content before typing. When it equals the content after, the character was refused.
        const char* celulaAntes;
        const char* celulaDepois;
        // Expected message, or null when nothing is shown.
        const QString* aviso;
    };
    // Read-only options refuse with a message, except a point in consultation, which is dropped
    // silently. Codes are turned to capitals and stop at 20 characters. A code cell whose line has
    // a description keeps its code. The quantity takes digits and a comma, the description changes
    // only for a service code, and the total never changes.
    const Caso casos[] = {
        {"consulta recusa com aviso", TOpcao::Consulta, "S", "ADMIN/", false, "000123", "PARAFUSO", ColQtde, true, "5", "1,000",
         "1,000", &consulta},
        {"pesquisa recusa com aviso", TOpcao::Pesquisa, "S", "ADMIN/", false, "", "", ColCodigo, true, "A", "", "", &consulta},
        {"cancelamento recusa com aviso", TOpcao::Exclusao, "S", "ADMIN/", false, "", "", ColCodigo, true, "A", "", "",
         &cancelamento},
        {"consulta: ponto recusado sem aviso", TOpcao::Consulta, "S", "ADMIN/", false, "", "", ColCodigo, true, ".", "", "",
         nullptr},
        {"código em maiúsculas", TOpcao::Inclusao, "N", "", false, "", "", ColCodigo, true, "a", "", "A", nullptr},
        {"código continua sem substituir", TOpcao::Inclusao, "N", "", false, "12", "", ColCodigo, false, "3", "12", "123",
         nullptr},
        {"código de 20 letras", TOpcao::Inclusao, "N", "", false, "12345678901234567890", "", ColCodigo, false, "1",
         "12345678901234567890", "12345678901234567890", nullptr},
        {"código de produto achado", TOpcao::Inclusao, "N", "", false, "000123", "PARAFUSO", ColCodigo, true, "9", "000123",
         "000123", nullptr},
        {"quantidade substitui", TOpcao::Inclusao, "N", "", false, "000123", "PARAFUSO", ColQtde, true, "5", "1,000", "5",
         nullptr},
        {"quantidade só números", TOpcao::Inclusao, "N", "", false, "000123", "PARAFUSO", ColQtde, false, "x", "5", "5",
         nullptr},
        {"quantidade aceita vírgula", TOpcao::Alteracao, "N", "", false, "000123", "PARAFUSO", ColQtde, false, ",", "5", "5,",
         nullptr},
        {"descrição de produto", TOpcao::Inclusao, "N", "", false, "000123", "PARAFUSO", ColDescricao, true, "X", "PARAFUSO",
         "PARAFUSO", nullptr},
        {"descrição de serviço", TOpcao::Inclusao, "N", "", false, "S00001", "", ColDescricao, true, "X", "", "X", nullptr},
        {"total nunca", TOpcao::Inclusao, "S", "ADMIN/", false, "000123", "PARAFUSO", ColTotal, true, "1", "10,00", "10,00",
         nullptr},
        {"preço sem alteração", TOpcao::Inclusao, "N", "ADMIN/", false, "000123", "PARAFUSO", ColPreco, true, "9", "10,00",
         "10,00", nullptr},
        {"preço com direito", TOpcao::Inclusao, "S", "ADMIN/", false, "000123", "PARAFUSO", ColPreco, true, "9", "10,00", "9",
         nullptr},
        {"preço sem direito", TOpcao::Inclusao, "S", "ANA/", false, "000123", "PARAFUSO", ColPreco, true, "9", "10,00", "10,00",
         nullptr},
        {"preço por tabela", TOpcao::Inclusao, "M", "ADMIN/", false, "000123", "PARAFUSO", ColPreco, true, "9", "10,00", "10,00",
         nullptr},
        {"preço de produto avulso", TOpcao::Inclusao, "N", "", false, "P00001", "PECA", ColPreco, true, "9", "0,00", "9",
         nullptr},
        {"reserva: só o preço", TOpcao::Inclusao, "S", "ADMIN/", true, "000123", "PARAFUSO", ColQtde, true, "5", "1,000", "1,000",
         nullptr},
        {"reserva: o preço", TOpcao::Inclusao, "S", "ADMIN/", true, "000123", "PARAFUSO", ColPreco, true, "9", "10,00", "9",
         nullptr},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // ALTERAPRECOPDV and USUARIOALTPRECO decide the price cell. "S" with the user in the
        // slash-ended list lets it change. "N", "M" or an unlisted user keep it, but code P00001
        // takes a price even under "N".
        Executa(QStringLiteral("update PARAFAT set ALTERAPRECOPDV = :P1, USUARIOALTPRECO = :P2"),
                {QString::fromLatin1(k.alteraPreco), QString::fromLatin1(k.usuarios)});
        TParametrosPdv par(RoDuduriv.get());
        par.Abre();
        TVendaPdv v(RoDuduriv.get(), par);
        // Runs after the parameters are opened, so it reads the user list written for this case.
        v.CarregaUsuariosAltPreco();
        v.Opcao = k.opcao;
        v.VendaDeReserva = k.reserva;
        // A one-line sale with the cursor on it; Atual() returns that line.
        v.Linhas = {TLinhaPdv()};
        v.Linha = 0;
        v.Coluna = k.coluna;
        v.Atual()[ColCodigo] = QString::fromLatin1(k.codigo);
        v.Atual()[ColDescricao] = QString::fromLatin1(k.descricao);
        v.Atual()[k.coluna] = QString::fromUtf8(k.celulaAntes);
        v.SubstituiCelula = k.substitui;
        // The recorder captures the messages the typing shows, for the comparison below.
        TGravadorMensagens msgs;
        v.DigitaNaCelula(QString::fromLatin1(k.texto));
        EXPECT_EQ(v.Atual()[k.coluna], QString::fromUtf8(k.celulaDepois));
        EXPECT_EQ(msgs.Textos(), k.aviso ? QStringList{*k.aviso} : QStringList());
        // A character that went in ends the replacing.
        EXPECT_EQ(v.SubstituiCelula, k.substitui && QString::fromUtf8(k.celulaDepois) == QString::fromUtf8(k.celulaAntes));
    }
}

// A code cell marked for replacing, on a line without description, takes the new character. The
// line's old total goes back to 0,00.
TEST_F(DigitacaoCelulaPdv, CodigoNovoZeraOTotalDaLinha)
{
    TParametrosPdv par(RoDuduriv.get());
    par.Abre();
    TVendaPdv v(RoDuduriv.get(), par);
    v.Opcao = TOpcao::Inclusao;
    v.Linhas = {TLinhaPdv()};
    v.Atual()[ColCodigo] = QStringLiteral("000123");
    v.Atual()[ColTotal] = QStringLiteral("10,00");
    v.Coluna = ColCodigo;
    v.SubstituiCelula = true;
    v.DigitaNaCelula(QStringLiteral("7"));
    EXPECT_EQ(v.Atual()[ColCodigo], QStringLiteral("7"));
    EXPECT_EQ(v.Atual()[ColTotal], QStringLiteral("0,00"));
}

// Backspace removes the last character of an editable cell and ends the replacing. It does nothing
// in the total cell or in consultation.
TEST_F(DigitacaoCelulaPdv, RetrocessoSoEmCelulaEditavel)
{
    TParametrosPdv par(RoDuduriv.get());
    par.Abre();
    TVendaPdv v(RoDuduriv.get(), par);
    v.Opcao = TOpcao::Inclusao;
    v.Linhas = {TLinhaPdv()};
    v.Atual()[ColCodigo] = QStringLiteral("000123");
    v.Atual()[ColQtde] = QStringLiteral("12");
    v.Atual()[ColTotal] = QStringLiteral("120,00");
    v.Coluna = ColQtde;
    v.ApagaCaractere();
    EXPECT_EQ(v.Atual()[ColQtde], QStringLiteral("1"));
    // After a backspace the next key is appended to the cell rather than replacing it.
    EXPECT_FALSE(v.SubstituiCelula);
    v.Coluna = ColTotal;
    v.ApagaCaractere();
    // The total cell takes no editing, so its content stays whole.
    EXPECT_EQ(v.Atual()[ColTotal], QStringLiteral("120,00"));
    v.Opcao = TOpcao::Consulta;
    v.Coluna = ColQtde;
    v.ApagaCaractere();
    // In consultation the quantity keeps the single character left by the first backspace.
    EXPECT_EQ(v.Atual()[ColQtde], QStringLiteral("1"));
}

// TeclaDelete returns whether the line was removed. A line with no code is refused with a message,
// a "No" answer keeps the line, and a "Yes" removes it.
TEST_F(DigitacaoCelulaPdv, ExclusaoDaLinhaDizSeSaiu)
{
    TParametrosPdv par(RoDuduriv.get());
    par.Abre();
    TVendaPdv v(RoDuduriv.get(), par);
    v.Opcao = TOpcao::Inclusao;
    v.Linhas = {TLinhaPdv(), TLinhaPdv()};
    v.Linhas[0][ColCodigo] = QStringLiteral("000123");
    v.Linhas[0][ColQtde] = QStringLiteral("1,000");
    v.Linhas[0][ColPreco] = QStringLiteral("10,00");
    v.Linha = 1;
    TGravadorMensagens msgs;
    EXPECT_FALSE(v.TeclaDelete());
    EXPECT_EQ(msgs.Textos(), QStringList{QStringLiteral("Impossível excluir um item que não foi digitado.")});
    v.Linha = 0;
    // The recorder gives this queued answer to the confirmation question.
    msgs.respostas = {false};
    EXPECT_FALSE(v.TeclaDelete());
    EXPECT_EQ(v.Linhas[0][ColCodigo], QStringLiteral("000123"));
    msgs.respostas = {true};
    EXPECT_TRUE(v.TeclaDelete());
    EXPECT_TRUE(v.Linhas[0][ColCodigo].isEmpty());
}
