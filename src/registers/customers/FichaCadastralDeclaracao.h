#pragma once

// The fields of the registration sheet as data: each edit with its label,
// size, column and how its value goes to the column and back, in blocks
// placed on the sheet's pages; and the coded columns chosen from lists.
// The screen makes its controls from these tables in their order, which is
// the order Tab visits them.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <span>

namespace ficha {

// How the value of a field goes to its column and back.
enum class TTipoCampo { Texto, Maiusculo, Minusculo, Digitos, Inteiro, Valor, Data, MesAno };

// The pages of the sheet: "Cliente", "Referências", "Cônjuge do Cliente",
// the joint debtor and the joint debtor's bank reference.
enum class TPaginaFicha { Cliente, Referencias, Conjuge, Devedor, BancoDevedor };

// The titled groups the fields stand in, in the order of FGruposFicha().
enum class TGrupoFicha {
    PessoaisCli, ResidenciaisCli, ProfissionaisCli, ReferenciaPessoal, ReferenciaBancaria, ReferenciaComercial,
    PessoaisCon, ProfissionaisCon, PessoaisDev, ResidenciaisDev, Aposentadoria, BancoDev
};

// A group: its page, its title (UTF-8) and its cell in the page's grid.
struct TDeclGrupoFicha {
    TPaginaFicha pagina;
    const char* titulo;
    int linha;
    int coluna;
    int colunas;
};

struct TDeclCampoFicha {
    const char* nome;   // object name of the edit
    const char* rotulo; // label, UTF-8
    int tamanho;        // characters that can be typed
    const char* coluna; // FICHACADASTRAL column; null: not read or written by the table
    TTipoCampo tipo;
};

// Fields one under another from a row and column of a group's grid (the
// label there, the edit in the next column).
struct TBlocoFicha {
    TGrupoFicha grupo;
    int linha;
    int coluna;
    std::span<const TDeclCampoFicha> campos;
};

// A coded column chosen from a list, under the fields of its group's column:
// the item's position gives the code. Items and codes are separated by "|".
struct TDeclOpcaoFicha {
    TGrupoFicha grupo;
    int coluna;
    const char* nome;
    const char* rotulo;
    const char* colunaTabela;
    const char* itens;
    const char* codigos;
    QStringList Itens() const;
    QStringList Codigos() const;
};

std::span<const TDeclGrupoFicha> FGruposFicha();
std::span<const TBlocoFicha> FBlocosFicha();
std::span<const TDeclOpcaoFicha> FOpcoesFicha();

// The value written for a field's text (trimmed; empty, or not a number or
// date where one is asked: null).
QVariant FValorCampo(TTipoCampo tipo, const QString& texto);
// The text a stored value shows.
QString FTextoCampo(TTipoCampo tipo, const QVariant& valor);

// The sheet's steps by the tabs that show them: "Cliente" (0),
// "Referências" and "Cônjuge do Cliente" (1, 2), the joint debtor's data and
// bank reference (3, 4) and "Observação" (5).
struct TEtapas {
    enum { Primeira = 0, Ultima = 5 };
    // The tab of the sheet and of its two inner tab sets (-1: left as it is).
    struct TAbas {
        int ficha;
        int referencias;
        int devedor;
    };
    static int Etapa(const TAbas& abas);
    // The tabs of a step (one out of range: the nearest step).
    static TAbas Abas(int etapa);
};

} // namespace ficha
