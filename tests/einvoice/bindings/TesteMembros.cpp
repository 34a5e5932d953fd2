// Todo membro de toda classe, nos dois leiautes: cada texto e atributo
// recebe um texto distinto pelo seu setter numa árvore nova (listas pelo
// Add), a árvore é gravada, lida de novo pelo carregador e cada membro é
// lido de volta pelo seu getter.

#include "ApoioNFe.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Textos distintos; os primeiros são os que mais costumam se perder.
class TTextos
{
public:
    // Hands out the four special texts first (markup characters, a leading zero, trailing zeros),
    // then "t<n> ç&<" numbered by call. For example, the fifth call gives "t4 ç&<". The nth call
    // always yields the same text, so a fresh TTextos on the reading side predicts what the
    // filling side wrote, as long as both walk the members in the same order.
    QString Proximo()
    {
        static const QString especiais[] = {QStringLiteral("A & B <C> \"d\""), QStringLiteral("0123"),
                                            QStringLiteral("1.0000"), QStringLiteral("1500.00")};
        // The post-increment makes the first call use index 0 and leaves m_n equal to the number
        // of calls so far.
        const int n = m_n++;
        if (n < 4)
            return especiais[n];
        return QStringLiteral("t%1 ç&<").arg(n);
    }
    // Number of texts handed out; the round trip compares the writer's count with the reader's to
    // prove both walks touched the same number of members.
    int Quantos() const { return m_n; }

private:
    int m_n = 0;
};

// Reading side of the round trip: its own TTextos advances once per checked member, so each read
// value is compared with the text written at the same position.
struct TConferencia
{
    TTextos textos;
    int diferentes = 0;
    QStringList falhas;
    // Consumes the next expected text whether or not it matches, keeping later comparisons
    // aligned.
    void Confere(const char* classe, const char* membro, const QString& lido)
    {
        const QString esperado = textos.Proximo();
        if (lido != esperado) {
            ++diferentes;
            // Every mismatch is counted, but only the first 10 messages are kept to bound the
            // failure output.
            if (falhas.size() < 10)
                falhas << QStringLiteral("%1.%2: \"%3\" em vez de \"%4\"")
                              .arg(QLatin1String(classe), QLatin1String(membro), lido, esperado);
        }
    }
};

// --- preenchimento e conferência gerados das tabelas ---------------------------

#define P_DECL(NS, C, I)                     \
    void Preenche(const NS::I& no, TTextos& t); \
    void Confere(const NS::I& no, TConferencia& c);

// Text members and attributes both use this setter macro because P_DEF passes it twice; a child
// member recurses into the child's own Preenche.
#define P_SET_T(C, n, N) no->Set_##N(t.Proximo());
#define P_SET_F(C, n, N, K, I, ns) Preenche(no->Get_##N(), t);
// A list gets exactly one new item, which is then filled like any other node.
#define P_SET_L(C, n, N, K, I, IT) Preenche(no->Get_##N()->Add(), t);
// The class and member names are stringized only for the failure message.
#define P_GET_T(C, n, N) c.Confere(#C, #n, no->Get_##N());
#define P_GET_F(C, n, N, K, I, ns) Confere(no->Get_##N(), c);
// A list that does not come back with exactly its one item records a failure without consuming
// that item's texts, so later comparisons shift and the final count check fails as well.
#define P_GET_L(C, n, N, K, I, IT) \
    if (no->Get_##N()->Count() != 1) \
        c.falhas << QStringLiteral(#C "." #n ": lista sem o item"); \
    else \
        Confere(no->Get_##N()->Get_Item(0), c);

// Both functions expand the same per-class member table PFX_M_C with setter or getter macros, so
// filling and checking visit members in identical order.
#define P_DEF(PFX, NS, C, I)                                  \
    void Preenche(const NS::I& no, TTextos& t)                \
    {                                                         \
        PFX##_M_##C(P_SET_T, P_SET_T, P_SET_F, P_SET_L)       \
    }                                                         \
    void Confere(const NS::I& no, TConferencia& c)            \
    {                                                         \
        PFX##_M_##C(P_GET_T, P_GET_T, P_GET_F, P_GET_L)       \
    }

// Every overload is declared before any body is generated, because a generated body calls the
// overload for a child type that may be defined later in the tables.
#define DECL_SIG(C, I) P_DECL(xmldsig, C, I)
#define DECL_110(C, I) P_DECL(nfe110, C, I)
#define DECL_200(C, I) P_DECL(nfe200, C, I)
BDSIG_CLASSES_ASSINATURA(DECL_SIG)
BD110_TODAS_CLASSES(DECL_110)
BD200_TODAS_CLASSES(DECL_200)

void Preenche(const xmldsig::IXMLTransformsType& no, TTextos& t)
{
    // Transforms is written by hand: two items, each with an Algorithm and one XPath text, for
    // four texts in all.
    for (int i = 0; i < 2; ++i) {
        auto tr = no->Add();
        tr->Set_Algorithm(t.Proximo());
        tr->Add(t.Proximo());
    }
}

// Follows Preenche's order: Algorithm then XPath for each item. A wrong item count returns without
// consuming texts, which also trips the final count check.
void Confere(const xmldsig::IXMLTransformsType& no, TConferencia& c)
{
    if (no->Count() != 2) {
        c.falhas << QStringLiteral("Transforms sem os dois itens");
        return;
    }
    for (int i = 0; i < 2; ++i) {
        c.Confere("TXMLTransformType", "Algorithm", no->Get_Item(i)->Get_Algorithm());
        c.Confere("TXMLTransformType", "XPath", no->Get_Item(i)->Get_Item(0));
    }
}

// Definitions are generated only after the hand-written Transforms overloads, which the signature
// bodies call.
#define DEF_SIG(C, I) P_DEF(BDSIG, xmldsig, C, I)
#define DEF_110(C, I) P_DEF(BD110, nfe110, C, I)
#define DEF_200(C, I) P_DEF(BD200, nfe200, C, I)
BDSIG_CLASSES_ASSINATURA(DEF_SIG)
BD110_TODAS_CLASSES(DEF_110)
BD200_TODAS_CLASSES(DEF_200)

template <class TRaiz, class FNova, class FCarrega>
void IdaEVolta(FNova nova, FCarrega carrega)
{
    // The temporary folder and the written file are removed when IdaEVolta returns.
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("ida.xml"));
    TTextos textos;
    {
        // The built tree lives only in this scope; the assertion below requires
        // TDocumentoXML::Vivos() to be zero afterwards, so the reader starts from the file alone.
        TRaiz raiz = nova();
        Preenche(raiz, textos);
        raiz->Documento()->Salva(arquivo);
    }
    ASSERT_EQ(nfexml::TDocumentoXML::Vivos(), 0);
    TConferencia c;
    {
        TRaiz lida = carrega(arquivo);
        Confere(lida, c);
    }
    // Equal counts show that the reading walk visited as many members as the writing walk.
    EXPECT_EQ(c.textos.Quantos(), textos.Quantos());
    // Mismatched values and structural failures are reported separately; falhas also holds list
    // and Transforms messages that do not increase diferentes.
    EXPECT_EQ(c.diferentes, 0) << c.falhas.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(c.falhas.isEmpty()) << c.falhas.join(QLatin1Char('\n')).toStdString();
}

} // namespace

// Layout 1.10 builds its root from the generic NovoDocumento with the class definition and
// converts it; layout 2.00 uses its own factory.
TEST(NFeMembros, TodoMembroDoLeiaute110VaiEVolta)
{
    IdaEVolta<nfe110::IXMLTNfeProc>(
        [] {
            return nfexml::ConverteRaiz<nfe110::TXMLTNfeProc>(
                nfexml::NovoDocumento("nfeProc", nfexml::NS_NFE, &nfe110::TXMLTNfeProc::Def));
        },
        [](const QString& a) { return nfe110::CarregaXmlNFeProc110(a); });
}

TEST(NFeMembros, TodoMembroDoLeiaute200VaiEVolta)
{
    IdaEVolta<nfe200::IXMLTNfeProc>([] { return nfe200::NovoNfeProc(); },
                                    [](const QString& a) { return nfe200::LoadnfeProcV200(a); });
}

// Contagem dos membros por grupo de classes, como nas tabelas do leiaute.
namespace {

// classes and the four member kinds are counted from the definitions; listas is supplied by the
// caller.
struct TContagem
{
    int classes = 0, listas = 0, textos = 0, atributos = 0, filhos = 0, repetidos = 0;
    // The defaulted comparison lets EXPECT_EQ compare all six fields; operator<< prints them when
    // it fails.
    bool operator==(const TContagem&) const = default;
};

std::ostream& operator<<(std::ostream& o, const TContagem& c)
{
    return o << c.classes << " classes, " << c.listas << " listas, " << c.textos << " textos, " << c.atributos
             << " atributos, " << c.filhos << " filhos, " << c.repetidos << " repetidos";
}

// Walks each definition's members and tallies them by kind; list classes are counted by the
// caller, not from the definitions.
TContagem Conta(std::initializer_list<const nfexml::TDefClasse*> classes, int listas)
{
    TContagem r;
    r.listas = listas;
    for (const auto* d : classes) {
        ++r.classes;
        for (int i = 0; i < d->quantos; ++i)
            switch (d->membros[i].tipo) {
            case nfexml::TTipoMembro::Texto: ++r.textos; break;
            case nfexml::TTipoMembro::Atributo: ++r.atributos; break;
            case nfexml::TTipoMembro::Filho: ++r.filhos; break;
            case nfexml::TTipoMembro::Lista: ++r.repetidos; break;
            }
    }
    return r;
}

// Each table entry expands to its definition's address followed by a comma, so a class macro
// becomes the contents of a braced initializer list.
#define D110(C, I) &nfe110::C::Def,
#define D200(C, I) &nfe200::C::Def,
#define DSIG(C, I) &xmldsig::C::Def,
// Each list entry becomes "+1", so "0 MACRO(CONTA_LISTA)" sums to the number of lists; for
// example, three entries give 0+1+1+1 = 3.
#define CONTA_LISTA(L, IL, IT, IIT, tag) +1

} // namespace

TEST(NFeMembros, ContagemPorGrupoConfereComOLeiaute)
{
    // Os textos do XPath não são membros; as duas coleções da assinatura
    // entram pelo atributo Algorithm de Transform.
    const TContagem assinatura = Conta({BDSIG_CLASSES_ASSINATURA(DSIG) & xmldsig::TXMLTransformType::Def}, 0);
    // Each case pairs a group name, the counts Conta found, and the counts expected from the
    // layout tables, in the field order of TContagem.
    struct TCaso
    {
        const char* grupo;
        TContagem obtido;
        TContagem esperado;
    } casos[] = {
        {"documento 1.10", Conta({BD110_CLASSES_DOCUMENTO(D110)}, 0 BD110_LISTAS_DOCUMENTO(CONTA_LISTA)),
         {23, 6, 154, 3, 25, 6}},
        {"impostos 1.10", Conta({BD110_CLASSES_IMPOSTOS(D110)}, 0), {28, 0, 133, 0, 27, 0}},
        {"totais 1.10", Conta({BD110_CLASSES_TOTAIS(D110)}, 0 BD110_LISTAS_TOTAIS(CONTA_LISTA)), {19, 5, 68, 2, 9, 5}},
        {"documento 2.00", Conta({BD200_CLASSES_DOCUMENTO(D200)}, 0 BD200_LISTAS_DOCUMENTO(CONTA_LISTA)),
         {22, 6, 169, 3, 25, 6}},
        {"ICMS 2.00", Conta({BD200_CLASSES_ICMS(D200)}, 0), {16, 0, 111, 0, 25, 0}},
        {"impostos 2.00", Conta({BD200_CLASSES_IMPOSTOS(D200)}, 0), {20, 0, 89, 0, 10, 0}},
        {"totais 2.00", Conta({BD200_CLASSES_TOTAIS(D200)}, 0 BD200_LISTAS_TOTAIS(CONTA_LISTA)), {22, 6, 81, 3, 10, 6}},
    };
    // The group name is streamed so a failure says which group differs.
    for (const auto& c : casos)
        EXPECT_EQ(c.obtido, c.esperado) << c.grupo;

    // Assinatura e protocolo: 13 classes em 1.10 (2 delas coleções) e 14 em
    // 2.00 (com a raiz), contando a coleção Transforms.
    auto soma = [&](TContagem p) {
        // The signature totals are added to each protocol group, plus one class; listas and
        // repetidos are left as Conta found them.
        p.classes += assinatura.classes + 1;
        p.textos += assinatura.textos;
        p.atributos += assinatura.atributos;
        p.filhos += assinatura.filhos;
        return p;
    };
    // Expected order is classes, listas, textos, atributos, filhos, repetidos.
    EXPECT_EQ(soma(Conta({BD110_CLASSES_PROTOCOLO(D110)}, 0)), (TContagem{13, 0, 10, 13, 11, 0}));
    EXPECT_EQ(soma(Conta({BD200_CLASSES_PROTOCOLO(D200)}, 0)), (TContagem{14, 0, 10, 14, 13, 0}));
}
