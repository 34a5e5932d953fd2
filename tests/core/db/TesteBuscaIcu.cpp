// The program's dlopen answers the engine's ICU names the loader cannot find
// without the loader's search, and every other name exactly as the C
// library's dlopen does.
#include "core/db/BuscaIcu.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <dlfcn.h>
#include <link.h>
#include <string>
#include <vector>

namespace {

// The C library's own dlopen: the test programs have the program's dlopen in
// front of it (tests/CMakeLists.txt), which these tests compare it with.
void* DlopenDaBiblioteca(const char* nome, int modo)
{
    static const auto f = reinterpret_cast<BuscaIcu::FuncDlopen>(dlsym(RTLD_NEXT, "dlopen"));
    return f(nome, modo);
}

// The file name of the ICU common library this test program already has
// loaded (through Qt), e.g. "libicuuc.so.72".
std::string IcuCarregada()
{
    std::string nome;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* dado) {
            const std::string caminho = info->dlpi_name ? info->dlpi_name : "";
            const size_t barra = caminho.rfind('/');
            const std::string base = barra == std::string::npos ? caminho : caminho.substr(barra + 1);
            if (base.rfind("libicuuc.so.", 0) == 0)
                *static_cast<std::string*>(dado) = base;
            return 0;
        },
        &nome);
    return nome;
}

void Poe32(std::string& s, size_t pos, uint32_t v)
{
    std::memcpy(s.data() + pos, &v, 4);
}

// A cache image in the loader's format with these keys.
std::string ImagemCache(const std::vector<std::string>& chaves, size_t antes = 0)
{
    std::string s(antes + 48 + chaves.size() * 24, '\0');
    std::memcpy(s.data() + antes, "glibc-ld.so.cache1.1", 20);
    Poe32(s, antes + 20, uint32_t(chaves.size()));
    for (size_t i = 0; i < chaves.size(); ++i) {
        const size_t entrada = antes + 48 + i * 24;
        Poe32(s, entrada + 4, uint32_t(s.size() - antes));
        s += chaves[i];
        s += '\0';
        Poe32(s, entrada + 8, uint32_t(s.size() - antes));
        s += "/lib/" + chaves[i];
        s += '\0';
    }
    return s;
}

} // namespace

TEST(BuscaIcu, ChavesDoCacheNoFormatoDoCarregador)
{
    std::set<std::string> chaves;
    ASSERT_TRUE(BuscaIcu::ChavesDoCache(ImagemCache({"libz.so.1", "libicuuc.so.72", "libicui18n.so.72"}), "libicu", chaves));
    EXPECT_EQ(chaves, (std::set<std::string>{"libicuuc.so.72", "libicui18n.so.72"}));

    // The old table in front: the new one starts after it, 8-byte aligned.
    std::string antigo(16 + 3 * 12, '\0');
    std::memcpy(antigo.data(), "ld.so-1.7.0", 11);
    Poe32(antigo, 12, 3);
    antigo.resize(56, '\0');
    const std::string comAntigo = antigo + ImagemCache({"libicuuc.so.63"}).substr(0);
    chaves.clear();
    ASSERT_TRUE(BuscaIcu::ChavesDoCache(comAntigo, "libicu", chaves));
    EXPECT_EQ(chaves, (std::set<std::string>{"libicuuc.so.63"}));

    // Anything else is not read at all (every call then goes to the loader).
    std::string cortado = ImagemCache({"libicuuc.so.72"});
    for (const std::string& ruim : {std::string(), std::string("lixo"), cortado.substr(0, 60),
                                    std::string("glibc-ld.so.cache1.1") + std::string(28, '\xff')}) {
        chaves.clear();
        EXPECT_FALSE(BuscaIcu::ChavesDoCache(ruim, "libicu", chaves)) << ruim.size();
    }
}

TEST(BuscaIcu, MesmoResultadoQueODlopenDaBiblioteca)
{
    const std::string icu = IcuCarregada();
    ASSERT_FALSE(icu.empty()) << "o programa de teste não carregou a ICU";
    const std::string versao = icu.substr(std::strlen("libicuuc.so."));
    ASSERT_GE(versao.size(), 2u);
    const std::string maior = versao.substr(0, versao.find('.'));

    // The names the engine tries (one version per pattern) and others.
    struct Caso {
        std::string nome;
        bool semBusca; // answered without the loader's search
    };
    const std::vector<Caso> casos = {
        {"libicuuc.so." + maior, false},
        {"libicui18n.so." + maior, false},
        {"libicuuc.so." + maior.substr(0, 1) + "_" + maior.substr(1), true},
        {"libicuuc.so." + maior.substr(0, 1), true},
        {"libicuuc.so.5_2", true},
        {"libicui18n.so.419", true},
        {"libicunaoexiste.so", true},
        {"libz.so.1", false},
        {"libnaoexiste.so.9", false},
        {"/nao/existe/libicuuc.so.5", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const int antes = BuscaIcu::RespostasDiretas();
        void* nosso = BuscaIcu::Abre(c.nome.c_str(), RTLD_LAZY);
        const char* erroNosso = dlerror();
        const std::string textoNosso = erroNosso ? erroNosso : "";
        void* biblioteca = DlopenDaBiblioteca(c.nome.c_str(), RTLD_LAZY);
        const char* erroBiblioteca = dlerror();
        EXPECT_EQ(nosso, biblioteca);
        EXPECT_EQ(BuscaIcu::RespostasDiretas() - antes, c.semBusca ? 1 : 0);
        if (!nosso) {
            ASSERT_NE(erroBiblioteca, nullptr);
            // The loader's own message for the missing file.
            EXPECT_NE(textoNosso.find(c.nome.substr(c.nome.rfind('/') + 1)), std::string::npos) << textoNosso;
            EXPECT_NE(textoNosso.find("cannot open shared object file"), std::string::npos) << textoNosso;
        }
        if (nosso)
            dlclose(nosso);
        if (biblioteca)
            dlclose(biblioteca);
    }
    // The installed ICU really loads through it (not merely "same as the loader").
    void* h = BuscaIcu::Abre(("libicuuc.so." + maior).c_str(), RTLD_LAZY);
    ASSERT_NE(h, nullptr);
    EXPECT_NE(dlsym(h, ("u_getVersion_" + maior).c_str()), nullptr);
    dlclose(h);
}

TEST(BuscaIcu, NomeDeUmaBibliotecaJaCarregadaDeOutraPasta)
{
    // An ICU another library brought from its own folder: the loader finds it
    // by its DT_SONAME before any folder, so the name must reach the loader.
    const char* nome = "libicuteste.so.1";
    int antes = BuscaIcu::RespostasDiretas();
    EXPECT_EQ(BuscaIcu::Abre(nome, RTLD_LAZY), nullptr);
    EXPECT_EQ(BuscaIcu::RespostasDiretas() - antes, 1);
    EXPECT_EQ(DlopenDaBiblioteca(nome, RTLD_LAZY), nullptr);
    dlerror();

    void* porCaminho = DlopenDaBiblioteca(DUDORER_ICU_TESTE, RTLD_LAZY);
    ASSERT_NE(porCaminho, nullptr) << dlerror();
    antes = BuscaIcu::RespostasDiretas();
    void* nosso = BuscaIcu::Abre(nome, RTLD_LAZY);
    EXPECT_EQ(BuscaIcu::RespostasDiretas() - antes, 0);
    void* biblioteca = DlopenDaBiblioteca(nome, RTLD_LAZY);
    EXPECT_EQ(nosso, porCaminho);
    EXPECT_EQ(biblioteca, porCaminho);
    for (void* h : {nosso, biblioteca, porCaminho})
        if (h)
            dlclose(h);
}
