#!/usr/bin/env python3
"""Medidas da estrutura do código em src/ (telas contra regras).

Uso: scripts/medir-estrutura.py [--classes N] [--arquivos N] [pasta-de-build]
     (padrão: build; --classes lista as N classes de tela com mais linhas e
     as linhas por pasta; --arquivos N lista N arquivos com SQL, padrão 15)

Imprime:
- linhas em funções membro de classes de tela (as que descendem de um
  widget do Qt) e o total de linhas em funções;
- funções com mais de 200 linhas;
- comandos SQL em arquivos de tela (os que não estão em
  <build>/arquivos-regras.txt), por arquivo;
- comparações da opção com uma letra;
- arquivos de src/ com mais de 1.500 linhas;
- textos SQL repetidos em mais de um arquivo (os literais seguidos de um
  comando juntados, em minúsculas e com os espaços reduzidos);
- a parte das regras em src/ (linhas dos arquivos de
  <build>/arquivos-regras.txt sobre as linhas de src/).

As funções vêm do universal-ctags (início e fim de cada definição).
Um comando SQL é um literal de texto que começa por SELECT, INSERT INTO,
UPDATE, DELETE FROM, EXECUTE PROCEDURE, MERGE INTO ou UPDATE OR INSERT.
"""
import collections
import os
import re
import subprocess
import sys

RAIZ = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ARGS = sys.argv[1:]
N_CLASSES = 0
N_ARQUIVOS = 15
while ARGS and ARGS[0].startswith("--"):
    if ARGS[0] == "--classes":
        N_CLASSES = int(ARGS[1])
    elif ARGS[0] == "--arquivos":
        N_ARQUIVOS = int(ARGS[1])
    else:
        sys.exit(f"opção desconhecida: {ARGS[0]}")
    ARGS = ARGS[2:]
BUILD = ARGS[0] if ARGS else os.path.join(RAIZ, "build")

BASES_QT = re.compile(
    r"^Q(Widget|Dialog|MainWindow|Frame|LineEdit|TableView|TableWidget|TreeView|"
    r"TreeWidget|ListView|ListWidget|ComboBox|Label|PushButton|AbstractButton|"
    r"AbstractItemView|AbstractScrollArea|ScrollArea|GroupBox|TabWidget|TabBar|"
    r"StackedWidget|TextEdit|PlainTextEdit|SpinBox|DoubleSpinBox|AbstractSpinBox|"
    r"CheckBox|RadioButton|MdiSubWindow|MdiArea|Splitter|ToolBar|StatusBar|Menu|"
    r"MenuBar|DateEdit|DateTimeEdit|TimeEdit|ProgressBar|Slider|ToolButton|"
    r"HeaderView|CalendarWidget|Wizard|WizardPage|MessageBox|InputDialog|"
    r"ProgressDialog|FileDialog|PrintPreviewWidget|PrintPreviewDialog|"
    r"GraphicsView|TextBrowser|DockWidget|ScrollBar)$")


def ctags(caminhos):
    saida = subprocess.run(
        ["ctags", "-R", "--languages=C++", "--c++-kinds=+f", "--fields=+neKSi",
         "-x", "--_xformat=%N\t%K\t%s\t%i\t%n\t%e\t%F"] + caminhos,
        cwd=RAIZ, capture_output=True, text=True, check=True).stdout
    for linha in saida.splitlines():
        partes = linha.split("\t")
        if len(partes) == 7:
            yield partes


def main():
    bases = collections.defaultdict(set)
    funcoes = []
    for nome, tipo, escopo, herda, ini, fim, arq in ctags(["src"]):
        if tipo in ("class", "struct") and herda and herda != "-":
            for b in herda.split(","):
                b = re.sub(r"<.*", "", b.strip()).split("::")[-1]
                bases[nome].add(b)
        elif tipo == "function" and fim not in ("", "-") and ini.isdigit():
            cls = escopo.split("::")[-1] if escopo not in ("", "-") else ""
            funcoes.append((arq, int(ini), int(fim) - int(ini) + 1, cls, nome))

    memo = {}

    def eh_tela(cls, visto=()):
        if cls in memo:
            return memo[cls]
        r = False
        for b in bases.get(cls, ()):
            if BASES_QT.match(b) or (b not in visto and eh_tela(b, visto + (cls,))):
                r = True
                break
        memo[cls] = r
        return r

    total = sum(f[2] for f in funcoes)
    tela = sum(f[2] for f in funcoes if f[3] and eh_tela(f[3]))
    print(f"Linhas em funções: {total}")
    print(f"Linhas em funções membro de classes de tela: {tela} ({100.0 * tela / total:.1f} %)")
    if N_CLASSES:
        por_classe = collections.Counter()
        por_pasta = collections.Counter()
        for arq, _, n, cls, _ in funcoes:
            if cls and eh_tela(cls):
                por_classe[cls] += n
                por_pasta[os.path.dirname(arq)] += n
        print(f"Classes de tela com mais linhas ({N_CLASSES}):")
        for cls, n in por_classe.most_common(N_CLASSES):
            print(f"  {n:6d}  {cls}")
        print("Linhas de tela por pasta:")
        for pasta, n in por_pasta.most_common():
            print(f"  {n:6d}  {pasta}")

    longas = sorted((f for f in funcoes if f[2] > 200), key=lambda f: -f[2])
    print(f"Funções com mais de 200 linhas: {len(longas)}")
    for arq, ini, n, cls, nome in longas:
        print(f"  {n:5d}  {cls + '::' if cls else ''}{nome}  {arq}:{ini}")

    regras = set()
    lista = os.path.join(BUILD, "arquivos-regras.txt")
    if os.path.exists(lista):
        regras = {l.strip() for l in open(lista, encoding="utf-8") if l.strip()}
    else:
        print(f"(sem {lista}: todos os arquivos contados como tela)")
    sql = re.compile(
        r'"\s*(SELECT\b|INSERT\s+INTO\b|UPDATE\s+OR\s+INSERT\b|UPDATE\s+\w+|'
        r'DELETE\s+FROM\b|EXECUTE\s+PROCEDURE\b|MERGE\s+INTO\b)', re.I)
    por_arquivo = {}
    # Arquivo de tela: fora da lista de regras e com funções membro de uma
    # classe de tela (o próprio .cpp, ou o .h da classe).
    arquivos_tela = {f[0] for f in funcoes if f[3] and eh_tela(f[3])}
    arquivos_tela |= {re.sub(r"\.cpp$", ".h", a) for a in arquivos_tela}
    for pasta, _, arquivos in os.walk(os.path.join(RAIZ, "src")):
        for a in arquivos:
            if not a.endswith((".cpp", ".h")):
                continue
            rel = os.path.relpath(os.path.join(pasta, a), RAIZ)
            if rel in regras or (arquivos_tela is not None and rel not in arquivos_tela):
                continue
            with open(os.path.join(RAIZ, rel), encoding="utf-8", errors="replace") as f:
                n = len(sql.findall(f.read()))
            if n:
                por_arquivo[rel] = n
    print(f"Comandos SQL em arquivos de tela: {sum(por_arquivo.values())} em {len(por_arquivo)} arquivos")
    for rel, n in sorted(por_arquivo.items(), key=lambda x: -x[1])[:N_ARQUIVOS]:
        print(f"  {n:4d}  {rel}")

    opcao = subprocess.run(
        ["grep", "-rnE",
         r"[Oo]pcao[A-Za-z_.()]* *[!=]= *(QLatin1String|QStringLiteral|QString)\(\"[A-Z]?\"\)|"
         r"[Oo]pcao[A-Za-z_.()]*\.isEmpty\(\)|operator==\(TOpcao",
         "src", "--include=*.cpp", "--include=*.h"],
        cwd=RAIZ, capture_output=True, text=True).stdout.splitlines()
    # The menu's option key (ChaveOpcaoMenu) is a name, not the screen's option.
    opcao = [l for l in opcao if "ChaveOpcaoMenu" not in l]
    print(f"Comparações da opção com uma letra: {len(opcao)}")
    for l in opcao:
        print(f"  {l}")

    fontes = {}
    for pasta, _, arquivos in os.walk(os.path.join(RAIZ, "src")):
        for a in arquivos:
            if a.endswith((".cpp", ".h")):
                rel = os.path.relpath(os.path.join(pasta, a), RAIZ)
                with open(os.path.join(RAIZ, rel), encoding="utf-8", errors="replace") as f:
                    fontes[rel] = f.read()
    linhas = {rel: t.count("\n") for rel, t in fontes.items()}
    grandes = sorted(((n, rel) for rel, n in linhas.items() if n > 1500), reverse=True)
    print(f"Arquivos com mais de 1.500 linhas: {len(grandes)}")
    for n, rel in grandes:
        print(f"  {n:5d}  {rel}")

    print_sql_repetido(fontes)

    if regras:
        n_regras = sum(linhas.get(r, 0) for r in regras)
        n_src = sum(linhas.values())
        print(f"Parte das regras em src/: {n_regras} de {n_src} linhas ({100.0 * n_regras / n_src:.1f} %)")


# A run of string literals (joined across lines, "+" and QStringLiteral) is one
# text; comments are dropped first.
_LITERAIS = re.compile(r'(?:"(?:[^"\\\n]|\\.)*"\s*(?:\+\s*)?)+')
# A whole statement: a piece of one built in the code ("select", "select *
# from") is not a text of its own.
_COMANDO = re.compile(r"^(select\b.*\bfrom \w|insert into \w|update \w+ set\b|update or insert into \w|"
                      r"delete from \w|execute procedure \w|merge into \w)")


def textos_sql(texto):
    texto = re.sub(r"//[^\n]*", "", texto)
    texto = re.sub(r"/\*.*?\*/", "", texto, flags=re.S)
    for m in _LITERAIS.finditer(texto):
        partes = re.findall(r'"((?:[^"\\\n]|\\.)*)"', m.group(0))
        t = " ".join(" ".join(partes).lower().split())
        if _COMANDO.match(t):
            yield t


def print_sql_repetido(fontes):
    onde = collections.defaultdict(set)
    for rel, t in fontes.items():
        for s in textos_sql(t):
            onde[s].add(rel)
    rep = sorted(((len(a), s) for s, a in onde.items() if len(a) > 1), reverse=True)
    extra = sum(n - 1 for n, _ in rep)
    print(f"Textos SQL repetidos em mais de um arquivo: {len(rep)} ({extra} cópias a mais)")
    for n, s in rep[:N_ARQUIVOS]:
        print(f"  {n:3d}  {s[:110]}")


if __name__ == "__main__":
    main()
