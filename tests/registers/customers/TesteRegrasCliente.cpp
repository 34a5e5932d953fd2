// The field rules of the customer register, apart from the screen.
#include "registers/customers/RegrasCliente.h"

#include <gtest/gtest.h>

namespace {
const char* NomeTipo(TVereditoCliente::TTipo t)
{
    // Any kind other than Aceito or Aviso reads as "recusado", so the tables below compare
    // verdicts as plain words and a failing EXPECT_STREQ prints a readable name.
    return t == TVereditoCliente::Aceito ? "aceito" : t == TVereditoCliente::Aviso ? "aviso" : "recusado";
}
} // namespace

TEST(RegrasCliente, DocumentoCompletoValidoOuAvisado)
{
    // Each row is one call of VerificaDocumento: the document, person type, state, search flag and
    // blocking flag, then the expected verdict kind, message, clear flag, resulting type and
    // whether the flow goes on.
    struct Caso {
        const char* nome;
        const char* doc;
        const char* tipo;
        const char* uf;
        bool pesquisa, bloqueia;
        const char* veredito;
        const char* texto;
        // In these rows limpa is expected to be true only for an invalid check digit while
        // blocking is on.
        bool limpa;
        // The result carries a type that may differ from the one passed in: a valid 14-digit
        // number turns "F" into "J", and an 11-digit number with an empty type comes back as "F".
        const char* tipoFinal;
        bool segue;
    };
    // State "EX" accepts short and invalid numbers even when blocking is on. The search flag
    // accepts an invalid number but refuses a blank one. A blank number only warns unless blocking
    // or searching is on. An 11-digit number under type "J" counts as incomplete.
    const Caso casos[] = {
        {"cpf válido", "52998224725", "F", "MG", false, false, "aceito", "", false, "F", true},
        {"cnpj válido muda o tipo", "11222333000181", "F", "MG", false, false, "aceito", "", false, "J", true},
        {"cpf dá o tipo", "52998224725", "", "MG", false, true, "aceito", "", false, "F", true},
        {"cpf de empresa é curto", "52998224725", "J", "MG", false, false, "recusado", "CNPJ/CPF incompleto.", false, "J", false},
        {"cpf curto", "5299822472", "F", "MG", false, false, "recusado", "CNPJ/CPF incompleto.", false, "F", false},
        {"cnpj curto", "1122233300018", "J", "MG", false, true, "recusado", "CNPJ/CPF incompleto.", false, "J", false},
        {"branco avisa", "", "F", "MG", false, false, "aviso", "Atenção: CNPJ/CPF está em branco.", false, "F", false},
        {"branco bloqueado", "", "F", "MG", false, true, "recusado", "CNPJ/CPF não pode ficar em branco.", false, "F", false},
        {"branco na pesquisa", "", "F", "MG", true, false, "recusado", "CNPJ/CPF não pode ficar em branco.", false, "F", false},
        {"cpf inválido avisa", "52998224726", "F", "MG", false, false, "aviso", "CPF inválido.", false, "F", true},
        {"cpf inválido bloqueado", "52998224726", "F", "MG", false, true, "recusado", "CPF inválido.", true, "F", false},
        {"cnpj inválido", "11222333000182", "J", "MG", false, true, "recusado", "CGC inválido.", true, "J", false},
        {"estrangeiro curto", "12345", "F", "EX", false, true, "aceito", "", false, "F", true},
        {"estrangeiro inválido", "52998224726", "F", "EX", false, true, "aceito", "", false, "F", true},
        {"pesquisa não valida", "52998224726", "F", "MG", true, true, "aceito", "", false, "F", true},
    };
    for (const Caso& c : casos) {
        // All cases share one test, so the case name is attached to each failure to show which row
        // broke.
        SCOPED_TRACE(c.nome);
        // Inputs are ASCII and are built with fromLatin1. The expected messages hold accented
        // letters and are built with fromUtf8 on the line that compares them.
        const auto r = TRegrasCliente::VerificaDocumento(QString::fromLatin1(c.doc), QString::fromLatin1(c.tipo),
                                                         QString::fromLatin1(c.uf), c.pesquisa, c.bloqueia);
        EXPECT_STREQ(NomeTipo(r.veredito.tipo), c.veredito);
        EXPECT_EQ(r.veredito.texto, QString::fromUtf8(c.texto));
        EXPECT_EQ(r.veredito.limpa, c.limpa);
        EXPECT_EQ(r.tipo, QString::fromLatin1(c.tipoFinal));
        EXPECT_EQ(r.segue, c.segue);
    }
}

TEST(RegrasCliente, DocumentoRepetidoSegueARegra)
{
    // Each row gives the person type and the rule code for a repeated document. An empty code, "0"
    // and "2" refuse, "1" only warns, and "3" accepts. The message names CPF for "F" and CGC for
    // "J".
    struct Caso {
        const char* tipo;
        const char* regra;
        const char* veredito;
        const char* texto;
    };
    const Caso casos[] = {
        {"F", "", "recusado", "CPF já informado."}, {"J", "0", "recusado", "CGC já informado."},
        {"F", "2", "recusado", "CPF já informado."}, {"J", "1", "aviso", "CGC já informado."},
        {"F", "3", "aceito", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + "/" + c.regra);
        const TVereditoCliente v = TRegrasCliente::DocumentoRepetido(QString::fromLatin1(c.tipo), QString::fromLatin1(c.regra));
        EXPECT_STREQ(NomeTipo(v.tipo), c.veredito);
        EXPECT_EQ(v.texto, QString::fromUtf8(c.texto));
    }
}

TEST(RegrasCliente, InscricaoEstadual)
{
    // A "J" customer is exempt from the state registration when it reads ISENTO or NÃO INSCRITO.
    // An "F" customer is exempt with any value. A blank value under "J" is not exempt.
    EXPECT_TRUE(TRegrasCliente::DispensaInscricao(QStringLiteral("ISENTO"), QStringLiteral("J")));
    EXPECT_TRUE(TRegrasCliente::DispensaInscricao(QStringLiteral("NÃO INSCRITO"), QStringLiteral("J")));
    EXPECT_TRUE(TRegrasCliente::DispensaInscricao(QStringLiteral("123"), QStringLiteral("F")));
    EXPECT_FALSE(TRegrasCliente::DispensaInscricao(QString(), QStringLiteral("J")));
    struct Caso {
        const char* ie;
        const char* uf;
        bool bloqueia;
        const char* veredito;
        const char* texto;
    };
    // A blank registration warns or refuses according to bloqueia. "123" is invalid for MG and is
    // refused only when blocking. State EX accepts it even with blocking on.
    const Caso casos[] = {
        {"", "MG", false, "aviso", "Atenção: Inscrição estadual está em branco."},
        {"", "MG", true, "recusado", "Inscrição estadual não pode ficar em branco."},
        {"123", "MG", false, "aviso", "Inscrição estadual inválida para o estado."},
        {"123", "MG", true, "recusado", "Inscrição estadual inválida para o estado."},
        {"123", "EX", true, "aceito", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.ie) + "/" + c.uf);
        const TVereditoCliente v = TRegrasCliente::VerificaInscricao(QString::fromLatin1(c.ie), QString::fromLatin1(c.uf),
                                                                     c.bloqueia);
        EXPECT_STREQ(NomeTipo(v.tipo), c.veredito);
        EXPECT_EQ(v.texto, QString::fromUtf8(c.texto));
    }
}

TEST(RegrasCliente, LimiteCelularEmail)
{
    // A zero limit is an error only when the second argument is true. A negative limit is refused
    // even when it is false. A positive limit passes.
    EXPECT_EQ(TRegrasCliente::ErroLimiteCredito(0, true), QStringLiteral("O limite de crédito deve ser maior que zero."));
    EXPECT_EQ(TRegrasCliente::ErroLimiteCredito(0, false), QString());
    EXPECT_EQ(TRegrasCliente::ErroLimiteCredito(-1, false), QStringLiteral("Limite de crédito não pode ser menor que zero."));
    EXPECT_EQ(TRegrasCliente::ErroLimiteCredito(10, true), QString());

    // texto is an output parameter filled with the refusal message. It is checked only after calls
    // that refuse a field.
    QString texto;
    using C = TRegrasCliente::TCampoCelular;
    // A number with no area code is refused as Prefixo only when the flag is true; with the flag
    // false it gives Nenhum. A three-digit number with an area code is refused as Numero.
    EXPECT_EQ(TRegrasCliente::CampoCelularRecusado(QStringLiteral("99998888"), QString(), true, texto), C::Prefixo);
    EXPECT_EQ(texto, QStringLiteral("Se informar o celular deverá também informar seu código DDD."));
    EXPECT_EQ(TRegrasCliente::CampoCelularRecusado(QStringLiteral("99998888"), QString(), false, texto), C::Nenhum);
    EXPECT_EQ(TRegrasCliente::CampoCelularRecusado(QStringLiteral("999"), QStringLiteral("31"), false, texto), C::Numero);
    EXPECT_EQ(texto, QStringLiteral("Número de celular inválido."));

    // "9988" lies in the range from "91" to "99", and also in the range with an empty upper bound.
    // "8988" falls below "91", and "9988" falls outside a range ending at "97".
    EXPECT_TRUE(TRegrasCliente::NaFaixaDaOperadora(QStringLiteral("9988"), QStringLiteral("91"), QStringLiteral("99")));
    EXPECT_TRUE(TRegrasCliente::NaFaixaDaOperadora(QStringLiteral("9988"), QStringLiteral("91"), QString()));
    EXPECT_FALSE(TRegrasCliente::NaFaixaDaOperadora(QStringLiteral("8988"), QStringLiteral("91"), QStringLiteral("99")));
    EXPECT_FALSE(TRegrasCliente::NaFaixaDaOperadora(QStringLiteral("9988"), QStringLiteral("91"), QStringLiteral("97")));

    // A blank e-mail yields two warnings. An address with an uppercase letter yields exactly the
    // invalid-address warning. An all-lowercase address yields none.
    EXPECT_EQ(TRegrasCliente::AvisosEmail(QString()).size(), 2);
    EXPECT_EQ(TRegrasCliente::AvisosEmail(QStringLiteral("Ana@x.com")),
              QStringList{QStringLiteral("O e-email informado não é válido.")});
    EXPECT_TRUE(TRegrasCliente::AvisosEmail(QStringLiteral("ana@x.com")).isEmpty());

    // With the flag true, 14 digits are masked as 11.222.333/0001-81. With the flag false, 11
    // digits are masked as 529.982.247-25. Eleven digits with the flag true come back untouched.
    EXPECT_EQ(TRegrasCliente::FormataDocumento(QStringLiteral("11222333000181"), true), QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(TRegrasCliente::FormataDocumento(QStringLiteral("52998224725"), false), QStringLiteral("529.982.247-25"));
    EXPECT_EQ(TRegrasCliente::FormataDocumento(QStringLiteral("52998224725"), true), QStringLiteral("52998224725"));
}

TEST(RegrasCliente, CartaoEVencimento)
{
    // A blank card number and an all-digit one give no error; a letter anywhere is refused.
    EXPECT_EQ(TRegrasCliente::ErroCartao(QString()), QString());
    EXPECT_EQ(TRegrasCliente::ErroCartao(QStringLiteral("1234")), QString());
    EXPECT_EQ(TRegrasCliente::ErroCartao(QStringLiteral("12A4")), QStringLiteral("O cartão só pode conter números."));
    struct Caso {
        const char* dia;
        const char* erro;
        const char* fica;
    };
    // VerificaVencimento takes the day by reference. A valid day is padded to two digits, so "7"
    // becomes "07". A blank day passes unchanged. On an error ("0", "32" or "1A") the text stays
    // as typed.
    const Caso casos[] = {
        {"", "", ""},
        {"7", "", "07"},
        {"31", "", "31"},
        {"0", "O vencimento tem que ser menor que 31 e maior que zero.", "0"},
        {"32", "O vencimento tem que ser menor que 31 e maior que zero.", "32"},
        {"1A", "O vencimento só pode conter números.", "1A"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.dia);
        QString dia = QString::fromLatin1(c.dia);
        EXPECT_EQ(TRegrasCliente::VerificaVencimento(dia), QString::fromUtf8(c.erro));
        EXPECT_EQ(dia, QString::fromLatin1(c.fica));
    }
}

// The renewal date set by the register's validity, and the code typed or made.
TEST(RegrasCliente, RenovacaoECodigo)
{
    const QDate movimento(2024, 5, 10);
    // The validity in days is added to the movement date, so 10/05/2024 plus 30 gives 09/06/2024.
    // A validity of 0 gives a null date.
    EXPECT_EQ(TRegrasCliente::RenovacaoInclusao(movimento, 30), QDate(2024, 6, 9));
    EXPECT_FALSE(TRegrasCliente::RenovacaoInclusao(movimento, 0).isValid());
    struct Caso {
        QDate renovacao;
        int validade;
        bool fixa;
    };
    // The renewal date counts as fixed only when it falls after the movement date and the validity
    // is positive. A date due on the movement day, a zero validity or a null date is not fixed.
    const Caso casos[] = {
        {QDate(2024, 5, 11), 30, true},
        {QDate(2024, 5, 10), 30, false}, // due today: it may be renewed
        {QDate(2024, 6, 1), 0, false},
        {QDate(), 30, false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TRegrasCliente::RenovacaoFixa(c.renovacao, movimento, c.validade), c.fixa) << c.renovacao.toString().toStdString();
    // Per these two cases, "M " (trailing space included) counts as typed and "N" does not.
    EXPECT_TRUE(TRegrasCliente::CodigoDigitado(QStringLiteral("M ")));
    EXPECT_FALSE(TRegrasCliente::CodigoDigitado(QStringLiteral("N")));
}

// What the register shows beside a loaded customer: its situation, who
// released it and the item of its type.
TEST(RegrasCliente, TextosDoClienteMostrado)
{
    // The first flag is the blocked state and the second the deactivated one. Both together give
    // the combined text, and neither gives an empty string.
    EXPECT_EQ(TRegrasCliente::TextoSituacao(true, true), QStringLiteral("(Bloq./Desat.)"));
    EXPECT_EQ(TRegrasCliente::TextoSituacao(true, false), QStringLiteral("(Bloqueado)"));
    EXPECT_EQ(TRegrasCliente::TextoSituacao(false, true), QStringLiteral("(Desativado)"));
    EXPECT_EQ(TRegrasCliente::TextoSituacao(false, false), QString());
    // The text has two spaces after the colon and the date in dd/MM/yyyy. A blank user or a null
    // date gives an empty text.
    EXPECT_EQ(TRegrasCliente::TextoResponsavel(QStringLiteral("ANA"), QDate(2024, 3, 2)),
              QStringLiteral("Usuário responsável:  ANA - 02/03/2024"));
    EXPECT_EQ(TRegrasCliente::TextoResponsavel(QString(), QDate(2024, 3, 2)), QString());
    EXPECT_EQ(TRegrasCliente::TextoResponsavel(QStringLiteral("ANA"), QDate()), QString());
    // A null variant maps to item 0, 1 and 7 map to themselves, and both 0 and 9 map to item 8.
    const std::pair<QVariant, int> tipos[] = {{QVariant(), 0}, {1, 1}, {7, 7}, {0, 8}, {9, 8}};
    for (const auto& [tipo, item] : tipos)
        EXPECT_EQ(TRegrasCliente::ItemTipoCliente(tipo), item) << tipo.toString().toStdString();
}

TEST(RegrasCliente, BotoesAbertosPeloNivelDeAcesso)
{
    // Each case gives the access level and whether access is restricted. It then gives the
    // expected enabled buttons as letters, whether only exiting is left, and the name of the
    // focused button.
    const struct {
        const char* nivel;
        bool restrita;
        const char* abertos; // in the order Inc Alt Exc Cons Pesq Lista
        bool soSair;
        const char* foco;
    } casos[] = {
        {"3", false, "IAECPL", false, "BtInc"}, {"3", true, "IAECPL", false, "BtInc"},
        {"2", false, "IA-CPL", false, "BtInc"}, {"2", true, "I--CPL", false, "BtInc"},
        {"1", false, "---CP-", false, "BtCons"}, {"0", false, "------", true, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.nivel) + (c.restrita ? " restrita" : ""));
        const TRegrasCliente::TBotoesNivel n = TRegrasCliente::BotoesDoNivel(QString::fromLatin1(c.nivel), c.restrita);
        QString abertos;
        QStringList nomes;
        for (const auto& [nome, habilita] : n.Botoes) {
            nomes << QString::fromLatin1(nome);
            // nome + 2 skips the "Bt" prefix and takes one letter, so "BtCons" adds "C" and a
            // closed button adds "-".
            abertos += habilita ? QString::fromLatin1(nome + 2, 1) : QStringLiteral("-");
        }
        EXPECT_EQ(nomes, QStringList({QStringLiteral("BtInc"), QStringLiteral("BtAlt"), QStringLiteral("BtExc"),
                                      QStringLiteral("BtCons"), QStringLiteral("BtPesq"), QStringLiteral("BtLista")}));
        EXPECT_EQ(abertos, QString::fromLatin1(c.abertos));
        EXPECT_EQ(n.SoSair, c.soSair);
        // Foco may be null, which is compared as an empty name.
        EXPECT_EQ(QString::fromLatin1(n.Foco ? n.Foco : ""), QString::fromLatin1(c.foco));
    }
}
