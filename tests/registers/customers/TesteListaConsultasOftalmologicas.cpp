// The optical consultations kept by the customer register's page, apart from the screen.
#include "registers/customers/ListaConsultasOftalmologicas.h"

#include <gtest/gtest.h>

namespace {

// Digitada builds texts the way a typed page would: it starts from TextosVazios, fills the date
// and three columns, adds a doctor with surrounding blanks and sets prism type 2.
TListaConsultasOftalmologicas::TTextos Digitada(const char* data, const char* paciente, const char* valor,
                                                const char* esfera = "0,00")
{
    TListaConsultasOftalmologicas::TTextos t = TListaConsultasOftalmologicas::TextosVazios();
    t.Data = QString::fromLatin1(data);
    t.Colunas.insert(QStringLiteral("PACIENTE"), QString::fromLatin1(paciente));
    t.Colunas.insert(QStringLiteral("VALOR"), QString::fromLatin1(valor));
    t.Colunas.insert(QStringLiteral("LONGEODESF"), QString::fromLatin1(esfera));
    t.Colunas.insert(QStringLiteral("MEDICO"), QStringLiteral(" DR. JOSE "));
    t.TipoPrisma = 2;
    return t;
}

} // namespace

// A consultation is identified by date and trimmed patient name, so " MARIA " matches "MARIA".
// Recusa refuses the duplicate only for inclusion (true), and Guarda replaces the row, keeping one
// entry with value 80.
TEST(ListaConsultasOftalmologicas, MesmaDataEPacienteSoSeAltera)
{
    TListaConsultasOftalmologicas lista;
    lista.Guarda(Digitada("05/01/2024", "MARIA", "1.234,50", "-1,25"));
    // The same consultation typed again is refused on inclusion, replaced on alteration.
    const auto outra = Digitada("05/01/2024", " MARIA ", "80,00", "2,50");
    EXPECT_EQ(lista.Recusa(outra, true).Mensagem,
              QStringLiteral("Já existe esta consulta cadastrada. Não sera possível recadastra-la."));
    EXPECT_FALSE(lista.Recusa(outra, false).Recusada());
    EXPECT_FALSE(lista.Recusa(Digitada("06/01/2024", "MARIA", "80,00"), true).Recusada());
    lista.Guarda(outra);
    ASSERT_EQ(lista.Lista().size(), 1);
    EXPECT_DOUBLE_EQ(lista.Lista().at(0).value(QStringLiteral("VALOR")).toDouble(), 80.0);
    EXPECT_EQ(lista.Lista().at(0).value(QStringLiteral("PACIENTE")).toString(), QStringLiteral("MARIA"));

    // The value "1.234,50" is stored as a number and shown back as "1234,50" without the thousands
    // point. The doctor is shown trimmed.
    lista.Guarda(Digitada("10/02/2024", "JOAO", "1.234,50", "-1,25"));
    ASSERT_EQ(lista.Lista().size(), 2);
    const auto mostrada = lista.Textos(1);
    EXPECT_EQ(mostrada.Data, QStringLiteral("10/02/2024"));
    EXPECT_EQ(mostrada.Colunas.value(QStringLiteral("VALOR")), QStringLiteral("1234,50"));
    EXPECT_EQ(mostrada.Colunas.value(QStringLiteral("LONGEODESF")), QStringLiteral("-1,25"));
    EXPECT_EQ(mostrada.Colunas.value(QStringLiteral("MEDICO")), QStringLiteral("DR. JOSE"));
    EXPECT_EQ(mostrada.TipoPrisma, 2);
    // A grid row holds the date, the doctor and the patient, in that order.
    EXPECT_EQ(lista.LinhasGrade().at(1),
              (QStringList{QStringLiteral("10/02/2024"), QStringLiteral("DR. JOSE"), QStringLiteral("JOAO")}));

    lista.Exclui(QStringLiteral("05/01/2024"), QStringLiteral("MARIA"));
    ASSERT_EQ(lista.Lista().size(), 1);
    // After removing MARIA, JOAO's consultation moves to index 0.
    EXPECT_EQ(lista.Localiza(QStringLiteral("10/02/2024"), QStringLiteral("JOAO")), 0);
}

TEST(ListaConsultasOftalmologicas, PaginaLimpaELogoSoDoAdministrador)
{
    // On an empty page VALOR is blank, while measures such as PRISMA and PERTOOEDNP start at
    // "0,00".
    const auto vazia = TListaConsultasOftalmologicas::TextosVazios();
    EXPECT_EQ(vazia.Colunas.value(QStringLiteral("VALOR")), QString());
    EXPECT_EQ(vazia.Colunas.value(QStringLiteral("PRISMA")), QStringLiteral("0,00"));
    EXPECT_EQ(vazia.Colunas.value(QStringLiteral("PERTOOEDNP")), QStringLiteral("0,00"));
    // The prism type is free only when the prism is not zero.
    EXPECT_FALSE(TListaConsultasOftalmologicas::TipoPrismaLivre(QStringLiteral("0,00")));
    EXPECT_TRUE(TListaConsultasOftalmologicas::TipoPrismaLivre(QStringLiteral("0,50")));
    // "admin" and "MESTRE" may configure the logo; "CAIXA" may not.
    for (const char* u : {"admin", "MESTRE"})
        EXPECT_TRUE(TListaConsultasOftalmologicas::PodeConfigurarLogo(QString::fromLatin1(u))) << u;
    EXPECT_FALSE(TListaConsultasOftalmologicas::PodeConfigurarLogo(QStringLiteral("CAIXA")));
}
