#pragma once

// Macros que fazem as classes de nó a partir das tabelas de membros (*.def).
// Cada tabela define, por classe C, a lista <PREFIXO>_M_C(T, A, F, L) com uma
// entrada por membro:
//   T(C, nome, Nome)                        elemento de texto
//   A(C, nome, Nome)                        atributo
//   F(C, nome, Nome, Classe, IClasse, ns)   filho complexo (ns nulo: o do nó)
//   L(C, nome, Nome, Lista, ILista, Item)   filho repetido, pela lista
// e as listas <PREFIXO>_CLASSES_<GRUPO>(X) e <PREFIXO>_LISTAS_<GRUPO>(X).

#include "einvoice/bindings/XmlNode.h"

#include <iterator>

#define BD_NS_DSIG nfexml::NS_DSIG
#define BD_NADA(...)

// Declarações antecipadas e os nomes das interfaces.
#define BD_FWD(C, I) \
    class C;         \
    using I = std::shared_ptr<C>;
#define BD_FWD_LISTA(L, IL, IT, IIT, tag) \
    class L;                              \
    using IL = std::shared_ptr<L>;

// Acessores: primeiro os de leitura de todos os membros, depois os de escrita.
#define BD_GET_T(C, n, N) QString Get_##N();
#define BD_GET_F(C, n, N, K, I, ns) I Get_##N();
#define BD_GET_L(C, n, N, K, I, IT) I Get_##N();
#define BD_SET_T(C, n, N) void Set_##N(const QString& valor);

#define BD_DECLARA_CLASSE(PFX, C, I)                                                \
    class C : public nfexml::TXMLNode                                               \
    {                                                                               \
    public:                                                                         \
        static const nfexml::TDefClasse Def;                                        \
        const nfexml::TDefClasse* Definicao() const override { return &Def; }       \
        PFX##_M_##C(BD_GET_T, BD_GET_T, BD_GET_F, BD_GET_L)                         \
            PFX##_M_##C(BD_SET_T, BD_SET_T, BD_NADA, BD_NADA)                       \
    };

#define BD_DECLARA_LISTA(L, IL, IT, IIT, tag)                                       \
    class L : public nfexml::TXMLLista<IT>                                          \
    {                                                                               \
    public:                                                                         \
        static const nfexml::TDefClasse Def;                                        \
        const nfexml::TDefClasse* Definicao() const override { return &Def; }       \
    };

// Definições (só nos .cpp das classes).
#define BD_DEF_T(C, n, N)                                                           \
    QString C::Get_##N() { return LeTexto(#n); }                                    \
    void C::Set_##N(const QString& valor) { GravaTexto(#n, valor); }
#define BD_DEF_A(C, n, N)                                                           \
    QString C::Get_##N() { return LeAtributo(#n); }                                 \
    void C::Set_##N(const QString& valor) { GravaAtributo(#n, valor); }
#define BD_DEF_F(C, n, N, K, I, ns) \
    I C::Get_##N() { return Converte<K>(Membro(#n, ns)); }
#define BD_DEF_L(C, n, N, K, I, IT) \
    I C::Get_##N() { return Ref(static_cast<K*>(ListaPorTag(#n))); }

#define BD_TAB_T(C, n, N) {nfexml::TTipoMembro::Texto, #n, nullptr, nullptr, nullptr},
#define BD_TAB_A(C, n, N) {nfexml::TTipoMembro::Atributo, #n, nullptr, nullptr, nullptr},
#define BD_TAB_F(C, n, N, K, I, ns) {nfexml::TTipoMembro::Filho, #n, &K::Def, nullptr, ns},
#define BD_TAB_L(C, n, N, K, I, IT) {nfexml::TTipoMembro::Lista, #n, &K::Def, &IT::Def, nullptr},

#define BD_DEFINE_CLASSE(PFX, C, I)                                                 \
    PFX##_M_##C(BD_DEF_T, BD_DEF_A, BD_DEF_F, BD_DEF_L)                             \
    static const nfexml::TDefMembro membros_##C[] = {                               \
        PFX##_M_##C(BD_TAB_T, BD_TAB_A, BD_TAB_F, BD_TAB_L)};                       \
    const nfexml::TDefClasse C::Def = {#C, []() -> nfexml::TXMLNode* { return new C; }, \
                                       membros_##C, int(std::size(membros_##C))};

#define BD_DEFINE_LISTA(L, IL, IT, IIT, tag) \
    const nfexml::TDefClasse L::Def = {#L, []() -> nfexml::TXMLNode* { return new L; }, nullptr, 0};
