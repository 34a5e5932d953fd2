// The supplier register's checks of the CNPJ/CPF and of the state
// registration: messages in order, the end of the check and the field's fate.
#include "registers/suppliers/RegrasFornecedor.h"

#include <gtest/gtest.h>

namespace {

// Flattens warnings into "type:text" pairs joined by '|', with the type as its integer value, so
// each case compares its whole warning list as one string. No warnings give an empty string.
QString TextoAvisos(const QList<TAvisoFornecedor>& avisos)
{
    QStringList r;
    for (const TAvisoFornecedor& a : avisos)
        r << QStringLiteral("%1:%2").arg(int(a.Tipo)).arg(a.Texto);
    return r.join(QLatin1Char('|'));
}

} // namespace

TEST(RegrasFornecedor, DocumentoDoFornecedor)
{
    using C = TConferenciaDocumentoFornecedor;
    const QString cpf = QStringLiteral("52998224725"), cnpj = QStringLiteral("11222333000181");
    // One check: the digits typed, the preset person type, the inclusion and CNPJ-search flags,
    // whether an invalid document blocks, the repeated-document setting as text and what the
    // duplicate lookup answers. Then come the expected end, warnings, fixed person type and
    // whether the field is cleared.
    struct Caso {
        QString digitos, tipo;
        bool inclusao, pesquisa, bloqInv;
        const char* bloqRep;
        bool repetido;
        C::TFim fim;
        const char* avisos;
        const char* tipoFixado;
        bool limpa;
    } casos[] = {
        {QStringLiteral("123"), QStringLiteral("F"), true, false, false, "", false, C::Recusa, "0:CNPJ/CPF incompleto!", "", false},
        {QString(), QString(), true, false, false, "", false, C::Aceita, "0:Atenção: CNPJ/CPF não pode ficar em branco!", "", true},
        {QString(), QString(), true, false, true, "", false, C::Recusa, "0:CNPJ/CPF não pode ficar em branco!", "", false},
        {QString(), QString(), false, true, false, "", false, C::Recusa, "0:CNPJ/CPF não pode ficar em branco!", "", false},
        {QStringLiteral("1122233300018"), QStringLiteral("J"), true, false, false, "", false, C::Recusa, "0:CNPJ/CPF incompleto!", "", false},
        {cnpj, QStringLiteral("F"), true, false, false, "", false, C::Aceita, "", "J", false},
        {cnpj, QString(), false, true, false, "", false, C::Pesquisa, "", "J", false},
        {QStringLiteral("52998224700"), QString(), true, false, false, "", false, C::Aceita, "0:CPF inválido!", "F", false},
        {QStringLiteral("52998224700"), QString(), true, false, true, "", false, C::Recusa, "0:CPF inválido!", "F", true},
        {cpf, QString(), true, false, false, "0", true, C::Recusa, "1:CPF já informado!", "F", true},
        {cnpj, QString(), true, false, false, "", true, C::Recusa, "1:CNPJ já informado!", "J", true},
        {cpf, QString(), true, false, false, "1", true, C::Aceita, "2:CNPJ já informado!", "F", false},
        {cnpj, QString(), true, false, false, "2", true, C::Recusa, "2:CNPJ já informado!", "J", true},
        {cnpj, QString(), false, false, false, "", true, C::Aceita, "", "J", false},
    };
    // Worked cases: 11 digits fix type F and 14 fix J, even over a preset F. A blank is accepted
    // with a warning on inclusion, but refused when invalid documents block or when searching. A
    // repeat is refused with a type 1 warning under setting "" or "0", accepted with a type 2
    // warning under "1", and refused and cleared under "2". With neither inclusion nor alteration,
    // the repeat is accepted.
    for (const Caso& c : casos) {
        TDocumentoFornecedor d;
        d.Digitos = c.digitos;
        d.TipoPessoa = c.tipo;
        d.Inclusao = c.inclusao;
        d.Alteracao = false;
        d.PesquisaPorCnpj = c.pesquisa;
        d.BloqueiaInvalido = c.bloqInv;
        d.BloqueiaRepetido = QString::fromLatin1(c.bloqRep);
        // The duplicate lookup answers with the case's repetido flag.
        const C r = FConfereDocumentoFornecedor(d, [&] { return c.repetido; });
        SCOPED_TRACE(c.digitos.toStdString() + " " + c.bloqRep);
        EXPECT_EQ(r.Fim, c.fim);
        EXPECT_EQ(TextoAvisos(r.Avisos), QString::fromUtf8(c.avisos));
        EXPECT_EQ(r.TipoPessoa, QString::fromLatin1(c.tipoFixado));
        EXPECT_EQ(r.Limpa, c.limpa);
    }
}

TEST(RegrasFornecedor, RepetidoSoPerguntadoNaInclusaoOuAlteracao)
{
    TDocumentoFornecedor d;
    d.Digitos = QStringLiteral("52998224725");
    int perguntas = 0;
    // With the document as default-constructed, the lookup is not called. With Alteracao set it is
    // called once, and the repeat is refused.
    FConfereDocumentoFornecedor(d, [&] { ++perguntas; return true; });
    EXPECT_EQ(perguntas, 0);
    d.Alteracao = true;
    const auto r = FConfereDocumentoFornecedor(d, [&] { ++perguntas; return true; });
    EXPECT_EQ(perguntas, 1);
    EXPECT_EQ(r.Fim, TConferenciaDocumentoFornecedor::Recusa);
}

TEST(RegrasFornecedor, InscricaoEstadual)
{
    using C = TConferenciaInscricaoFornecedor;
    // Worked cases: ISENTO passes unchecked. A blank is accepted for type F even when blocking. A
    // number with no state goes on to ConfereEstado. A blank for J warns, clears and moves to the
    // supplier-type field, unless blocking refuses it. State XX ends EstadoInvalido with a type 3
    // warning. An invalid number for SP warns and moves to the contact field, or is refused and
    // cleared when blocking. A valid SP number is accepted.
    struct Caso {
        const char *ie, *tipo, *uf;
        bool bloqueia;
        C::TFim fim;
        C::TSegue segue;
        const char* avisos;
        bool limpa;
    } casos[] = {
        {"ISENTO", "J", "", false, C::Aceita, C::FicaOnde, "", false},
        {"", "F", "", true, C::Aceita, C::FicaOnde, "", false},
        {"123", "J", "", false, C::ConfereEstado, C::FicaOnde, "", false},
        {"", "J", "MG", false, C::Aceita, C::SegueTipoFornecedor, "0:Atenção: inscrição estadual está em branco!", true},
        {"", "J", "MG", true, C::Recusa, C::FicaOnde, "0:Inscrição estadual não pode ficar em branco!", false},
        {"123", "J", "XX", false, C::EstadoInvalido, C::FicaOnde, "3:Estado inválido favor verificar.", true},
        {"123", "J", "SP", false, C::Aceita, C::SegueContato, "0:Inscrição estadual inválida para o estado!", false},
        {"123", "J", "SP", true, C::Recusa, C::FicaOnde, "0:Inscrição estadual inválida para o estado!", true},
        {"110042490114", "J", "SP", true, C::Aceita, C::FicaOnde, "", false},
    };
    for (const Caso& c : casos) {
        const C r = FConfereInscricaoFornecedor(QString::fromLatin1(c.ie), QString::fromLatin1(c.tipo),
                                                QString::fromLatin1(c.uf), c.bloqueia);
        SCOPED_TRACE(std::string(c.ie) + " " + c.uf);
        EXPECT_EQ(r.Fim, c.fim);
        EXPECT_EQ(r.Segue, c.segue);
        EXPECT_EQ(TextoAvisos(r.Avisos), QString::fromUtf8(c.avisos));
        EXPECT_EQ(r.Limpa, c.limpa);
    }
}
