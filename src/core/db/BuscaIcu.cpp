#include "core/db/BuscaIcu.h"

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <mutex>
#include <sys/auxv.h>
#include <unistd.h>
#include <vector>

namespace BuscaIcu {
namespace {

constexpr std::string_view kPrefixoIcu = "libicu";

FuncDlopen DlopenDaBiblioteca()
{
    static std::atomic<FuncDlopen> real{nullptr};
    FuncDlopen f = real.load(std::memory_order_acquire);
    if (!f) {
        // The next dlopen after this program's: the C library's.
        f = reinterpret_cast<FuncDlopen>(dlsym(RTLD_NEXT, "dlopen"));
        if (!f)
            f = reinterpret_cast<FuncDlopen>(dlsym(RTLD_DEFAULT, "dlopen"));
        real.store(f, std::memory_order_release);
    }
    return f;
}

bool Definida(const char* nome)
{
    const char* v = std::getenv(nome);
    return v && *v;
}

std::string LeArquivo(const char* caminho)
{
    std::string conteudo;
    const int fd = ::open(caminho, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return conteudo;
    char bloco[65536];
    for (;;) {
        const ssize_t n = ::read(fd, bloco, sizeof bloco);
        if (n > 0) {
            conteudo.append(bloco, size_t(n));
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            break;
        }
    }
    ::close(fd);
    return conteudo;
}

// Adds the names starting with "libicu" in a folder (none when it cannot be
// read) and, given subpastas, the paths of the other entries that may be folders.
void NomesNaPasta(const std::string& pasta, std::set<std::string>& nomes, std::vector<std::string>* subpastas)
{
    DIR* d = ::opendir(pasta.c_str());
    if (!d)
        return;
    while (const dirent* e = ::readdir(d)) {
        const std::string_view nome(e->d_name);
        if (nome == "." || nome == "..")
            continue;
        if (nome.substr(0, kPrefixoIcu.size()) == kPrefixoIcu)
            nomes.insert(std::string(nome));
        else if (subpastas && (e->d_type == DT_DIR || e->d_type == DT_UNKNOWN || e->d_type == DT_LNK))
            subpastas->push_back(pasta + '/' + std::string(nome));
    }
    ::closedir(d);
}

// What the loader could find for a bare "libicu…" name in its folders: the
// cache's keys and the files of its system folders, with their subfolders for
// hardware capabilities (glibc-hwcaps/*, tls, the platform's name, two levels
// deep).
struct TIndice {
    bool valido = false;
    std::string primeiraPasta;
    std::set<std::string> nomes;
};

const TIndice& Indice()
{
    static TIndice indice;
    static std::once_flag feito;
    std::call_once(feito, [] {
        if (!ChavesDoCache(LeArquivo("/etc/ld.so.cache"), kPrefixoIcu, indice.nomes))
            return;
        void* programa = dlopen(nullptr, RTLD_LAZY | RTLD_NOLOAD);
        Dl_serinfo tamanho{};
        if (!programa || dlinfo(programa, RTLD_DI_SERINFOSIZE, &tamanho) != 0 || tamanho.dls_size < sizeof(Dl_serinfo))
            return;
        std::vector<char> memoria(tamanho.dls_size);
        auto* info = reinterpret_cast<Dl_serinfo*>(memoria.data());
        if (dlinfo(programa, RTLD_DI_SERINFOSIZE, info) != 0 || dlinfo(programa, RTLD_DI_SERINFO, info) != 0)
            return;
        const char* plataforma = reinterpret_cast<const char*>(getauxval(AT_PLATFORM));
        const std::string nomePlataforma = plataforma ? plataforma : "";
        for (unsigned i = 0; i < info->dls_cnt; ++i) {
            const std::string pasta = info->dls_serpath[i].dls_name;
            if (pasta.empty() || pasta[0] != '/')
                return; // a relative or $ORIGIN folder: leave every call to the loader
            if (indice.primeiraPasta.empty())
                indice.primeiraPasta = pasta;
            NomesNaPasta(pasta, indice.nomes, nullptr);
            std::vector<std::string> nivel1;
            for (const char* sub : {"glibc-hwcaps", "tls"})
                NomesNaPasta(pasta + '/' + sub, indice.nomes, &nivel1);
            if (!nomePlataforma.empty())
                NomesNaPasta(pasta + '/' + nomePlataforma, indice.nomes, &nivel1);
            for (const std::string& sub : nivel1) {
                std::vector<std::string> nivel2;
                NomesNaPasta(sub, indice.nomes, &nivel2);
                for (const std::string& sub2 : nivel2)
                    NomesNaPasta(sub2, indice.nomes, nullptr);
            }
        }
        indice.valido = !indice.primeiraPasta.empty();
    });
    return indice;
}

// Whether the object holding the calling code has its own search folders.
bool ChamadorTemPastas(const void* chamador)
{
    Dl_info info{};
    link_map* mapa = nullptr;
    if (!chamador || !dladdr1(chamador, &info, reinterpret_cast<void**>(&mapa), RTLD_DL_LINKMAP) || !mapa)
        return true; // unknown caller: leave it to the loader
    for (const ElfW(Dyn)* d = mapa->l_ld; d && d->d_tag != DT_NULL; ++d)
        if (d->d_tag == DT_RPATH || d->d_tag == DT_RUNPATH)
            return true;
    return false;
}

// Whether an object already in the process answers to this name (its file
// name or its DT_SONAME): the loader looks among those before any folder, so
// an ICU another library brought from its own folder is found there.
bool JaCarregada(const char* arquivo)
{
    struct TBusca {
        std::string_view nome;
        bool achou = false;
    } busca{arquivo};
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* dado) {
            auto* b = static_cast<TBusca*>(dado);
            const std::string_view caminho = info->dlpi_name ? info->dlpi_name : "";
            const size_t barra = caminho.rfind('/');
            if ((barra == std::string_view::npos ? caminho : caminho.substr(barra + 1)) == b->nome) {
                b->achou = true;
                return 1;
            }
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                if (info->dlpi_phdr[i].p_type != PT_DYNAMIC)
                    continue;
                const auto* d = reinterpret_cast<const ElfW(Dyn)*>(info->dlpi_addr + info->dlpi_phdr[i].p_vaddr);
                ElfW(Addr) tabela = 0, soname = 0;
                bool temSoname = false;
                for (; d->d_tag != DT_NULL; ++d) {
                    if (d->d_tag == DT_STRTAB)
                        tabela = d->d_un.d_ptr;
                    else if (d->d_tag == DT_SONAME) {
                        soname = d->d_un.d_val;
                        temSoname = true;
                    }
                }
                if (!temSoname || !tabela)
                    break;
                // The loader makes the table's address absolute, except in
                // a read-only dynamic section (the vDSO's).
                if (tabela < info->dlpi_addr)
                    tabela += info->dlpi_addr;
                if (std::string_view(reinterpret_cast<const char*>(tabela + soname)) == b->nome) {
                    b->achou = true;
                    return 1;
                }
                break;
            }
            return 0;
        },
        &busca);
    return busca.achou;
}

std::atomic<int> g_respostas{0};

void* FalhaSemBusca(const char* arquivo, int modo)
{
    // An absolute path is opened as it stands, without the cache: the loader
    // itself reports the missing file.
    g_respostas.fetch_add(1, std::memory_order_relaxed);
    const std::string caminho = Indice().primeiraPasta + '/' + arquivo;
    return DlopenDaBiblioteca()(caminho.c_str(), modo);
}

} // namespace

bool ChavesDoCache(std::string_view imagem, std::string_view prefixo, std::set<std::string>& chaves)
{
    static constexpr std::string_view kAntigo = "ld.so-1.7.0";
    static constexpr std::string_view kNovo = "glibc-ld.so.cache1.1";
    size_t inicio = 0;
    if (imagem.substr(0, kAntigo.size()) == kAntigo) {
        // Old table first (12-byte entries after a 16-byte header), the new one after it, 8-byte aligned.
        if (imagem.size() < 16)
            return false;
        uint32_t n = 0;
        std::memcpy(&n, imagem.data() + 12, 4);
        inicio = (16 + size_t(n) * 12 + 7) & ~size_t(7);
    }
    // Header: magic and version (20), nlibs, len_strings, flags and padding,
    // extension offset, 3 unused words: 48 bytes; entries of 24 bytes.
    if (imagem.size() < inicio + 48 || imagem.substr(inicio, kNovo.size()) != kNovo)
        return false;
    uint32_t nlibs = 0;
    std::memcpy(&nlibs, imagem.data() + inicio + 20, 4);
    if (nlibs > (imagem.size() - inicio - 48) / 24)
        return false;
    for (uint32_t i = 0; i < nlibs; ++i) {
        const char* entrada = imagem.data() + inicio + 48 + size_t(i) * 24;
        uint32_t chave = 0;
        std::memcpy(&chave, entrada + 4, 4);
        // String offsets count from the start of the new table.
        const size_t pos = inicio + chave;
        if (pos >= imagem.size())
            return false;
        const size_t fim = imagem.find('\0', pos);
        if (fim == std::string_view::npos)
            return false;
        const std::string_view nome = imagem.substr(pos, fim - pos);
        if (nome.substr(0, prefixo.size()) == prefixo)
            chaves.insert(std::string(nome));
    }
    return true;
}

FuncDlopen Destino(const char* arquivo, const void* chamador)
{
    const FuncDlopen real = DlopenDaBiblioteca();
    if (!arquivo || std::strchr(arquivo, '/') || std::string_view(arquivo).substr(0, kPrefixoIcu.size()) != kPrefixoIcu)
        return real;
    static const bool desligado = Definida("DUDORER_DLOPEN_PADRAO") || Definida("LD_LIBRARY_PATH")
                                  || Definida("LD_PRELOAD") || getauxval(AT_SECURE) != 0;
    if (desligado)
        return real;
    const TIndice& indice = Indice();
    if (!indice.valido || indice.nomes.count(arquivo) || ChamadorTemPastas(chamador) || JaCarregada(arquivo))
        return real;
    return &FalhaSemBusca;
}

void* Abre(const char* arquivo, int modo)
{
    return Destino(arquivo, __builtin_return_address(0))(arquivo, modo);
}

int RespostasDiretas()
{
    return g_respostas.load(std::memory_order_relaxed);
}

} // namespace BuscaIcu

extern "C" BuscaIcu::FuncDlopen DudorerDestinoDlopen(const char* arquivo, int /*modo*/, const void* chamador)
{
    return BuscaIcu::Destino(arquivo, chamador);
}
