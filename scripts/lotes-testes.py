#!/usr/bin/env python3
"""Writes tests/lotes-testes.txt: which test files are compiled together.

Each test file compiled on its own pays the load of the test precompiled
header (about 4 s of CPU of a 6-9 s unit); a batch of files pays it once.
Files are only batched when that cannot change what they compile to:

  - same test program (same flags);
  - no name with internal linkage (anonymous namespace or static) shared
    between two files of a batch: read from the symbols of each file
    compiled on its own, plus the names declared at the top of its
    anonymous namespaces (helpers not emitted because unused or inline);
    so no helper of one file can take a call meant for another's;
  - the same file-scope "using" directives and declarations (they would
    reach the files after them in the batch); an alias ("using X = ...")
    is a name like the others;
  - no #define of its own (it would reach the files after it).

Each line holds the file's SHA-1: at configure time a file whose content
differs (edited, or replaced) is compiled on its own until this list is
written again, so only files checked here are ever batched, and a file
added later is never batched.

  scripts/lotes-testes.py BUILD_FOLDER

after a full build of the tests in a folder configured with
-DDUDORER_LOTES_TESTES=OFF (every file then has its own object to read).
"""
import hashlib
import os
import re
import subprocess
import sys

TAMANHO_LOTE = 8
MACROS_GTEST = {"TEST", "TEST_F", "TEST_P", "TYPED_TEST", "INSTANTIATE_TEST_SUITE_P"}
PALAVRAS = {"if", "for", "while", "switch", "return", "sizeof", "decltype", "static_cast", "const_cast",
            "reinterpret_cast", "dynamic_cast", "alignof", "noexcept", "operator", "throw", "catch", "try",
            "do", "else", "case", "default", "new", "delete", "const", "constexpr", "static", "inline",
            "auto", "int", "bool", "double", "char", "void", "long", "unsigned", "float", "short", "this",
            "template", "typename", "struct", "class", "enum", "union", "namespace", "using", "public",
            "private", "protected", "virtual", "override", "final", "explicit", "true", "false", "nullptr"}

raiz = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
testes = os.path.join(raiz, "tests")


def testes_regras():
    """The files of test_regras (DUDORER_TESTES_REGRAS in tests/CMakeLists.txt),
    kept out of the programs of their folders."""
    with open(os.path.join(testes, "CMakeLists.txt"), encoding="utf-8") as f:
        m = re.search(r"set\(DUDORER_TESTES_REGRAS\s+([^)]*)\)", f.read())
    return sorted(os.path.join(testes, r) for r in m.group(1).split()) if m else []


def programas():
    """(target, folder) of every test program declared with dudorer_test,
    and test_regras, whose files are under tests/."""
    achados = [("test_regras", testes)]
    for pasta, _, arquivos in os.walk(testes):
        if "CMakeLists.txt" not in arquivos:
            continue
        with open(os.path.join(pasta, "CMakeLists.txt"), encoding="utf-8") as f:
            m = re.search(r"^\s*dudorer_test\((\w+)", f.read(), re.M)
        if m:
            achados.append((m.group(1), pasta))
    return sorted(achados)


def fontes(pasta):
    lista = []
    for p, _, arquivos in os.walk(pasta):
        lista += [os.path.join(p, a) for a in arquivos if a.endswith(".cpp")]
    return sorted(lista)


def sem_comentarios(texto):
    texto = re.sub(r"//[^\n]*", "", texto)
    texto = re.sub(r"/\*.*?\*/", "", texto, flags=re.S)
    # String literals (raw ones too) say nothing about names.
    texto = re.sub(r'R"(\w*)\((?:.|\n)*?\)\1"', '""', texto)
    texto = re.sub(r'"(?:\\.|[^"\\\n])*"', '""', texto)
    texto = re.sub(r"'(?:\\.|[^'\\\n])*'", "''", texto)
    return texto


def nomes_do_fonte(texto):
    """Names declared at the top of anonymous namespaces, and the
    file-scope using directives and declarations."""
    nomes, usos = set(), set()
    # A class's bases are not names it declares.
    texto = re.sub(r"\b(struct|class)\s+([A-Za-z_]\w*)\s*(?:final\s*)?:[^{;]*", r"\1 \2 ", texto)
    profundidade = 0
    anonimas = []  # depths at which an anonymous namespace was opened
    i = 0
    tokens = re.finditer(r"namespace\s*\{|[{}]|\busing\b[^;{]*;|\b([A-Za-z_]\w*)\s*[\(\{=;\[]"
                         r"|\b(?:struct|class|enum(?:\s+class)?|union)\s+([A-Za-z_]\w*)", texto)
    for m in tokens:
        t = m.group(0)
        if t.startswith("namespace"):
            profundidade += 1
            anonimas.append(profundidade)
        elif t == "{":
            profundidade += 1
        elif t == "}":
            if anonimas and anonimas[-1] == profundidade:
                anonimas.pop()
            profundidade -= 1
        elif t.startswith("using"):
            if profundidade == 0 or (anonimas and anonimas[-1] == profundidade):
                alias = re.match(r"using\s+([A-Za-z_]\w*)\s*=", t)
                if alias:
                    # An alias only declares a name: two files giving one
                    # name two meanings do not compile together, so it is
                    # checked like any other name, not like a directive.
                    nomes.add(alias.group(1))
                else:
                    usos.add(re.sub(r"\s+", " ", t))
        else:
            if anonimas and anonimas[-1] == profundidade:
                nome = m.group(1) or m.group(2)
                if nome and nome not in PALAVRAS and not re.match(r"Q[A-Z]|std$|qt_", nome):
                    nomes.add(nome)
            if m.group(0).endswith("{") and not m.group(2):
                profundidade += 1
    return nomes, usos


def nomes_dos_simbolos(objeto):
    """Names with internal linkage the compiler emitted for the file. (Two
    files defining one class name cannot be batched either, but that the
    compiler refuses outright.)"""
    saida = subprocess.run(["nm", "-C", "--defined-only", objeto], capture_output=True, text=True,
                           check=True).stdout
    nomes = set()
    for linha in saida.splitlines():
        partes = linha.split(" ", 2)
        if len(partes) < 3:
            continue
        tipo, simbolo = partes[1], partes[2]
        simbolo = re.sub(r"^(vtable|typeinfo|typeinfo name|guard variable|VTT|construction vtable) for ", "",
                         simbolo)
        if "(anonymous namespace)::" in simbolo:
            m = re.match(r"[A-Za-z_]\w*", simbolo.split("(anonymous namespace)::", 1)[1])
        elif tipo in "tdbr":
            # A static function (a template one shows its return type
            # first) or variable of the file.
            m = re.search(r"([A-Za-z_]\w*)\s*(?:<[^()]*>)?\(", simbolo) or re.search(r"([A-Za-z_]\w*)$", simbolo)
        else:
            continue
        if m:
            nomes.add(m.group(1) if m.re.groups else m.group(0))
    return nomes


def palavras_dos_cabecalhos():
    """Every identifier of the project's headers and of the engine's: a
    name a header gives (a constant, an inline helper) is the same in every
    file and included once in a batch."""
    palavras = set()
    pastas = [os.path.join(raiz, "src"), os.path.join(raiz, "tests"), "/usr/include/firebird"]
    for pasta in pastas:
        for p, _, arquivos in os.walk(pasta):
            for a in arquivos:
                if a.endswith((".h", ".hpp")):
                    with open(os.path.join(p, a), encoding="utf-8", errors="replace") as f:
                        palavras |= set(re.findall(r"[A-Za-z_]\w*", f.read()))
    return palavras


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    build = os.path.abspath(sys.argv[1])
    linhas = [
        "# Test files compiled together (see scripts/lotes-testes.py, which writes",
        "# this file): program, batch, SHA-1 of the file, path under tests/.",
    ]
    sozinhos = 0
    cabecalhos = palavras_dos_cabecalhos()
    for alvo, pasta in programas():
        rel_pasta = os.path.relpath(pasta, testes)
        candidatos = []
        regras = testes_regras()
        lista = regras if alvo == "test_regras" else [f for f in fontes(pasta) if f not in regras]
        for fonte in lista:
            with open(fonte, "rb") as f:
                conteudo = f.read()
            texto = sem_comentarios(conteudo.decode("utf-8", "replace"))
            if re.search(r"^\s*#\s*define\b", texto, re.M):
                sozinhos += 1
                continue
            objeto = os.path.join(build, "tests", rel_pasta, "CMakeFiles", alvo + ".dir",
                                  os.path.relpath(fonte, pasta) + ".o")
            if not os.path.exists(objeto):
                print(f"sem objeto (fica sozinho): {objeto}", file=sys.stderr)
                sozinhos += 1
                continue
            nomes, usos = nomes_do_fonte(texto)
            nomes -= MACROS_GTEST
            # The emitted names the file itself spells that no header gives.
            palavras = set(re.findall(r"[A-Za-z_]\w*", texto))
            nomes |= (nomes_dos_simbolos(objeto) & palavras) - cabecalhos
            candidatos.append((fonte, hashlib.sha1(conteudo).hexdigest(), nomes, frozenset(usos)))
        lotes = []  # (usos, names, files)
        for fonte, sha, nomes, usos in candidatos:
            for lote in lotes:
                if lote[0] == usos and len(lote[2]) < TAMANHO_LOTE and not (lote[1] & nomes):
                    lote[1].update(nomes)
                    lote[2].append((fonte, sha))
                    break
            else:
                lotes.append((usos, set(nomes), [(fonte, sha)]))
        n = 0
        for _, _, arquivos in lotes:
            if len(arquivos) < 2:
                sozinhos += len(arquivos)
                continue
            n += 1
            for fonte, sha in arquivos:
                linhas.append(f"{alvo} lote{n} {sha} {os.path.relpath(fonte, testes)}")
    with open(os.path.join(testes, "lotes-testes.txt"), "w", encoding="utf-8") as f:
        f.write("\n".join(linhas) + "\n")
    print(f"{len(linhas) - 2} arquivos em lotes, {sozinhos} sozinhos")
    return 0


if __name__ == "__main__":
    sys.exit(main())
