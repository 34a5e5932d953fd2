// The salesperson's CNPJ/CPF: blank, incomplete, wrong, repeated.
#include "registers/commercial/RegrasCdVende.h"

#include <gtest/gtest.h>

TEST(RegrasCdVende, DocumentoDoVendedor)
{
    using C = TConferenciaDocumentoVendedor;
    // A CPF that the rules treat as valid; in the cases below, cutting its last digit makes it
    // incomplete and changing its check digits makes it invalid.
    const char* cpf = "52998224725";
    // A CNPJ that the rules treat as valid; "11222333000100" below is the same number with its
    // check digits wrong.
    const char* cnpj = "11222333000181";
    // One row per situation. gravado is the document already stored in an alteration, bloqueio the
    // duplicate rule, cadastrado what the lookup answers, and the last five fields are the
    // expected result: end kind, message, title, person type fixed from the length, and whether
    // the digits were accepted.
    struct Caso {
        const char *digitos, *tipo;
        bool inclusao;
        const char *gravado, *bloqueio;
        bool cadastrado;
        C::TFim fim;
        const char *mensagem, *titulo, *tipoFixado;
        bool soDigitos;
    } casos[] = {
        {"", "F", true, "", "", false, C::Branco, "O CNPJ/CPF não pode ficar em branco!", "", "", false},
        {"5299822472", "F", true, "", "", false, C::Recusa, "CNPJ/CPF incompleto!", "Atenção", "", false},
        {cpf, "J", true, "", "", false, C::Recusa, "CNPJ/CPF incompleto!", "Atenção", "", false},
        {"52998224700", "", true, "", "", false, C::Recusa, "CPF Inválido!", "Atenção", "F", false},
        {"11222333000100", "", true, "", "", false, C::Recusa, "CGC Inválido!", "Atenção", "J", false},
        {cnpj, "F", true, "", "", false, C::Aceita, "", "", "J", true},
        {cpf, "", true, "", "", true, C::Recusa, "CPF/CNPJ já cadastrado!", "", "F", true},
        {cpf, "", true, "", "1", true, C::Aceita, "CPF/CNPJ já cadastrado!", "", "F", true},
        {cpf, "", false, cpf, "", true, C::Aceita, "", "", "F", true},
        {cpf, "", false, cnpj, "0", true, C::Recusa, "CPF/CNPJ já cadastrado!", "", "F", true},
    };
    // perguntas counts the calls to the duplicate lookup. The lambda always answers c.cadastrado,
    // so each case decides whether the document counts as registered.
    for (const Caso& c : casos) {
        int perguntas = 0;
        const C r = FConfereDocumentoVendedor(QString::fromLatin1(c.digitos), QString::fromLatin1(c.tipo), c.inclusao,
                                              QString::fromLatin1(c.gravado), QString::fromLatin1(c.bloqueio),
                                              [&](const QString&) { ++perguntas; return c.cadastrado; });
        // The trace names the digits and the typed person type, so a failing row can be told from
        // the others that share a message.
        SCOPED_TRACE(std::string(c.digitos) + " " + c.tipo);
        // With type "" the length picks the type and the check: 11 digits are checked as a CPF and
        // fix "F", 14 digits as a CNPJ and fix "J". A typed "F" with a valid CNPJ is still
        // accepted and corrected to "J", while "J" with 11 digits is refused as incomplete.
        EXPECT_EQ(r.Fim, c.fim);
        // A registered document with an empty rule is refused, but with rule "1" it is accepted
        // and the same message still comes back. In an alteration to a different stored document,
        // rule "0" refuses it.
        EXPECT_EQ(r.Mensagem, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(r.Titulo, QString::fromUtf8(c.titulo));
        EXPECT_EQ(r.TipoPessoa, QString::fromLatin1(c.tipoFixado));
        EXPECT_EQ(r.SoDigitos, c.soDigitos);
        // In an alteration where the typed digits equal the stored ones, the document is the
        // record's own, so the lookup must not be asked at all.
        if (!c.inclusao && QLatin1String(c.gravado) == QLatin1String(c.digitos)) {
            EXPECT_EQ(perguntas, 0);
        }
    }
}

// The lunch hours, the kind and the person type as the row is shown and stored.
TEST(RegrasCdVende, HorasTipoEPessoaDoVendedor)
{
    // Stored hours are six digits without separators. A shorter value is left-filled ("93000"
    // shows as 09:30:00), blanks around it are dropped, and empty shows as midnight.
    const std::pair<const char*, const char*> mostradas[] = {
        {"123000", "12:30:00"}, {"93000", "09:30:00"}, {"", "00:00:00"}, {" 130500 ", "13:05:00"}};
    for (const auto& [gravada, mostrada] : mostradas)
        EXPECT_EQ(FHoraVendedorMostrada(QString::fromLatin1(gravada)), QString::fromLatin1(mostrada)) << gravada;
    // Going back, only the digits count and they are left-filled to six: "9:3 :00" keeps 9300 and
    // is stored as 009300, and a mask with blanks only is stored as 000000.
    const std::pair<const char*, const char*> gravadas[] = {
        {"12:30:00", "123000"}, {"  :  :  ", "000000"}, {"9:3 :00", "009300"}, {"", "000000"}};
    for (const auto& [digitada, gravada] : gravadas)
        EXPECT_EQ(FHoraVendedorGravada(QString::fromLatin1(digitada)), QString::fromLatin1(gravada)) << digitada;
    // The five kinds A, C, S, R and V pass through after trimming. Empty or unknown values fall
    // back to "V".
    const std::pair<const char*, const char*> tipos[] = {
        {"A", "A"}, {"C", "C"}, {"S", "S"}, {"R", "R"}, {"V", "V"}, {"", "V"}, {"X", "V"}, {" R ", "R"}};
    for (const auto& [gravado, mostrado] : tipos)
        EXPECT_EQ(FTipoVendedorMostrado(QString::fromLatin1(gravado)), QString::fromLatin1(mostrado)) << gravado;
    // The person type follows the length of the document alone: 11 digits give "F", 14 give "J",
    // and any other length gives an empty type.
    const std::pair<const char*, const char*> pessoas[] = {
        {"52998224725", "F"}, {"11222333000181", "J"}, {"", ""}, {"1234", ""}};
    for (const auto& [documento, tipo] : pessoas)
        EXPECT_EQ(FTipoPessoaDoDocumento(QString::fromLatin1(documento)), QString::fromLatin1(tipo)) << documento;
}
