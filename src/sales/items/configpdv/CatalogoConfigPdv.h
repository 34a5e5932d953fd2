#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The settings the point-of-sale configuration edits, one row each: the
// control that shows it, its page and caption, the stored column and how it
// is coded. The form builds its controls, loads and saves from this table.

enum class TTabelaCfg { ParaFat, ParaTlm, ParaPdv, ParaMPdv, ParaCad, ParaRent, ParaNf, Filiais };

enum class TTipoCfg {
    SN,      // check box stored "S"/"N", checked only for exactly "S"
    Um0,     // check box stored as the integer 1/0
    SVazio,  // check box stored "S", or emptied when unchecked
    Radio,   // radio group stored as Codigos[item]
    Combo,   // combo box stored as Codigos[item]
    Texto,   // edit, stored as typed (Tamanho characters at most)
    Inteiro, // edit of a whole number
    Valor,   // edit of an amount or percentage, 2 decimals
    Fracao,  // percentage shown, stored divided by 100
};

enum TPaginaCfg {
    PgGerais, PgComissao, PgClientes, PgPagamento, PgPreco, PgProdutos, PgEtiquetas, PgSenhas, PgBalanca, PgTroca,
    PgContabilidade, PgRentabilidade, PgTotal,
    // The two pages inside "&Balança": the label scales' bar codes and the
    // check-out scale.
    PgBalancaCodBarras = PgTotal, PgBalancaCheckOut
};

struct TDefConfig {
    QString Controle;
    int Pagina = PgGerais;
    QString Rotulo;
    TTabelaCfg Tabela = TTabelaCfg::ParaFat;
    QString Coluna;
    TTipoCfg Tipo = TTipoCfg::SN;
    QStringList Itens;
    QStringList Codigos;
    // Item shown when the stored value is none of the codes (-1: none).
    int Padrao = -1;
    // Value stored with no item chosen; without one the column keeps its value.
    std::optional<QString> SemEscolha;
    int Tamanho = 0;
    // Load by the first character of the stored value.
    bool PrimeiroCaractere = false;
    // The hint shown over the control.
    QString Dica;
    // The caption over a run of controls of the page (a group's title, or
    // the start of a sentence the control completes): shown above the first
    // control that carries it.
    QString Grupo;
    // The text beside the control, after it, and the one below it.
    QString Depois;
    QString Nota;
};

const QList<TDefConfig>& CatalogoConfigPdv();
QString NomeTabelaCfg(TTabelaCfg tabela);
// What the sales screen does with the commission chosen in "Utilizar
// comissão do:" (stored "1", "2" or "3"); empty for no choice.
QString FExplicacaoComissaoCfg(const QString& tipo);
// The captions of the twelve pages, in page order.
const QStringList& PaginasConfigPdv();
