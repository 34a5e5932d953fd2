// The embedded Firebird engine looks for the ICU libraries by trying some
// hundreds of version-numbered names in turn ("libicuuc.so.5", "…so.5_2",
// "…so.52", …) until the installed one answers. Each name the dynamic loader
// does not know costs it a full search, and on every search it maps and unmaps
// its cache (/etc/ld.so.cache): on a virtual machine the unmapping alone takes
// about a millisecond, so the engine's first attachment paid ~0.5 s of kernel
// time and ~1 s of wall time before the sign-on window.
//
// The program's own dlopen (app/Dlopen.cpp) asks Destino() where each call
// goes. A bare name starting with "libicu" that is neither a key of the
// loader's cache, nor a file in one of the loader's own folders, nor known to
// the loader by another way (an object already loaded under that file name
// or DT_SONAME, LD_LIBRARY_PATH, LD_PRELOAD, the caller's RPATH/RUNPATH)
// cannot be found by the loader either: that call fails at once
// with the loader's own "cannot open shared object file" error, after one
// failed open of the file in the first system folder. Every other call goes to
// the C library's dlopen unchanged, with the caller's own return address, so
// the names that exist load exactly as before and the engine ends up with the
// same ICU. DUDORER_DLOPEN_PADRAO=1 in the environment turns this off.
#pragma once

#include <set>
#include <string>
#include <string_view>

namespace BuscaIcu {

using FuncDlopen = void* (*)(const char* arquivo, int modo);

// The keys (library names) of an ld.so.cache image that start with prefixo.
// False when the image is not in the format of the C library's loader
// ("glibc-ld.so.cache1.1", alone or after the old "ld.so-1.7.0" table).
bool ChavesDoCache(std::string_view imagem, std::string_view prefixo, std::set<std::string>& chaves);

// Where a dlopen call from the code at chamador goes: the C library's dlopen,
// or the immediate failure for an ICU name the loader cannot find.
FuncDlopen Destino(const char* arquivo, const void* chamador);

// Destino() and the call itself, for the tests.
void* Abre(const char* arquivo, int modo);

// How many calls were answered without the loader's search.
int RespostasDiretas();

} // namespace BuscaIcu

extern "C" BuscaIcu::FuncDlopen DudorerDestinoDlopen(const char* arquivo, int modo, const void* chamador);
