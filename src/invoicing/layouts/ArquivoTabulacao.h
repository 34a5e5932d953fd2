#pragma once

// The rows of the NF print layout (TABULANF), or of the sales-document layout
// (TABPDV), as their editor reads and writes them: the setting rows, the two
// lists of fields, and the whole layout written at once.

#include <QList>
#include <QString>
#include <QStringList>

#include "invoicing/layouts/Tabulacao.h"

class TConexao;

// One printed field as the Tabulação page holds it.
struct TSlotTabulacao {
    QString Nome;
    int Linha = 0, Coluna = 0, Tamanho = 0, Decimais = 0;
};

// The settings of the NF Tabulação page.
struct TAjustesTabulacaoNF {
    int QtdItens = 0, LinhasEntreNF = 0, QtdLinhasAdic = 0, QtdColunasAdic = 0, LinhaPesoAdic = 0;
    bool FormularioContinuo = false, ValorUnitarioDesc = false, TotalItemDesc = false, AgrupaGrades = false;
    bool SubtotalIcms = false;
    int ColunaSubTotal = 0;
    bool NotaUnica = false;
    // 1 by code, 2 alphabetical, 0 none.
    int OrdemImpressao = 0;
};

// The settings of the sales-document Tabulação page.
struct TAjustesTabulacaoPdv {
    int QtdItens = 0, QtdItensCabec = 0, QtdItensRodape = 0, TamanhoLinha = 0;
    bool PularPagina = false, ValorUnitarioDesc = false, ImpProdTroca = false;
    // 1 code, 2 alphabetical, 3 reference, 4 location code, 5 location
    // description, 0 none.
    int OrdemImpressao = 0;
};

// The settings of the services block's Tabulação page.
struct TAjustesTabulacaoServ {
    int QuantidadeItens = 0, LinhaInicialItens = 0;
};

class TArquivoTabulacaoNF
{
public:
    explicit TArquivoTabulacaoNF(TConexao* conexao) : m_conexao(conexao) {}
    // The same editing over the sales-document layout (TABPDV), which has no
    // asterisks column but the first-page and last-page flags, holds up to
    // 150 fields and creates its missing setting rows 20 positions beyond.
    static TArquivoTabulacaoNF Pdv(TConexao* conexao);
    // The services block layout (TABULASERVICO): rows keyed by Codigo, the
    // fields not printed at position 99, setting rows and new fields at 999.
    static TArquivoTabulacaoNF Servicos(TConexao* conexao);
    bool EhPdv() const { return m_pdv; }
    int Limite() const { return m_pdv ? FLimiteCamposPdv : FLimiteCamposNF; }
    static constexpr int FLimiteCamposPdv = 150;

    // The setting rows every NF layout holds, in the order they are created.
    static const QStringList& CamposFixos();
    // The most fields one NF layout prints.
    static constexpr int FLimiteCamposNF = 120;

    // Appends each missing setting row at the highest position plus 1.
    void ChecaCamposFixos();
    // Finds the setting row by name, or appends it at the highest position
    // plus 1, and writes its size, chosen flag and column.
    void PGravaCampoFixo(const QString& nome, bool escolhido, int coluna, int tamanho);
    // True when the field row is item data (DadoProduto "S").
    bool FDadoProduto(const QString& nome) const;
    // True when the setting row is chosen ("S").
    bool FLeCampoBooleanoFixo(const QString& nome) const;
    int FLeColunaCampoFixo(const QString& nome) const;
    // The size of a setting row; 0 when missing.
    int FLeTamanhoCampoFixo(const QString& nome) const;

    // The field rows in position order: chosen ones (anything but "N") go to
    // the printed list, the others to the available list (sorted by name).
    void CarregaListas(QStringList& impressos, QStringList& disponiveis) const;
    // The row of a field, by name (setting rows excluded).
    bool LeCampo(const QString& nome, TSlotTabulacao& slot) const;

    // The register of field rows (setting rows excluded), ordered by name.
    QList<TCampoTabulacao> CamposCadastrados() const;
    // A new field row at the highest position plus 1, not printed.
    void IncluiCampo(const TCampoTabulacao& campo);
    // Rewrites the register columns of the row named nomeAntigo; false when
    // there is no such row.
    bool AlteraCampo(const QString& nomeAntigo, const TCampoTabulacao& campo);
    void ExcluiCampo(const QString& nome);

    // Whether some operation type gives a discount on the reduced ICMS base.
    bool FExisteOperacaoBaseReduzida() const;
    // Whether the sales-document layout holds the setting row (TABPDV).
    bool FExisteCampoFixoPdv(const QString& nome) const;
    // Whether the products are kept by grade (PARAFAT's CONTROLEGRADE).
    bool FControlaGrade() const;

    // Writes the whole layout in one transaction: each printed field at its
    // list place (swapping positions with the row that held it), the setting
    // rows, every later field row unchosen and, without a single invoice, the
    // reduced-base option switched off in PARAFAT and in every operation
    // type. A failure rolls it all back and reaches the caller.
    void PGravaTabulacao(const QList<TSlotTabulacao>& impressos, const TAjustesTabulacaoNF& ajustes);
    // The sales-document layout written the same way in one transaction:
    // printed fields, "Ordem de Impressão" (0 to 5), the numeric and boolean
    // setting rows, every later field row unchosen.
    void PGravaTabulacaoPdv(const QList<TSlotTabulacao>& impressos, const TAjustesTabulacaoPdv& ajustes);
    // The services layout in one transaction: every row unchosen at 99, the
    // printed fields at their list places, the two setting rows at 999.
    void PGravaTabulacaoServ(const QList<TSlotTabulacao>& impressos, int quantidadeItens, int linhaInicialItens);
    void PSetCampoFixoNumerico(const QString& nome, int numero);

private:
    int MaiorPosicao() const;
    // The NF statements over the sales-document table (fixed names only).
    QString T(QString sql) const
    {
        if (m_serv)
            sql.replace(QLatin1String("TABULANF"), QLatin1String("TABULASERVICO"));
        if (m_pdv)
            sql.replace(QLatin1String("TABULANF"), QLatin1String("TABPDV"))
                .replace(QLatin1String("ASTERISCOSSENAOULTPAGINA"), QLatin1String("SOIMPRIMENAPRIMEIRA"));
        return sql;
    }
    int PosicionaImpressos(const QList<TSlotTabulacao>& impressos);
    void GravaFixoPdv(const QString& nome, bool escolhido, int tamanho, bool numerico);
    bool m_pdv = false, m_serv = false;
    int ProximoCodigo() const;
    void Executa(const QString& sql, const QVariantList& valores) const;
    TConexao* m_conexao;
};
