#pragma once

// The rows of the NF print layout (TABULANF) as its editor reads and writes
// them: the setting rows, the two lists of fields, and the whole layout
// written at once.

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

class TArquivoTabulacaoNF
{
public:
    explicit TArquivoTabulacaoNF(TConexao* conexao) : m_conexao(conexao) {}

    // The setting rows every NF layout holds, in the order they are created.
    static const QStringList& CamposFixos();
    // The most fields one NF layout prints.
    static constexpr int FLimiteCamposNF = 120;

    // Appends each missing setting row at the highest position plus 1.
    void ChecaCamposFixos();
    // Finds the setting row by name, or appends it at the highest position
    // plus 1, and writes its size, chosen flag and column.
    void PGravaCampoFixo(const QString& nome, bool escolhido, int coluna, int tamanho);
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

    // Writes the whole layout in one transaction: each printed field at its
    // list place (swapping positions with the row that held it), the setting
    // rows, every later field row unchosen and, without a single invoice, the
    // reduced-base option switched off in PARAFAT and in every operation
    // type. A failure rolls it all back and reaches the caller.
    void PGravaTabulacao(const QList<TSlotTabulacao>& impressos, const TAjustesTabulacaoNF& ajustes);

private:
    int MaiorPosicao() const;
    void Executa(const QString& sql, const QVariantList& valores) const;
    TConexao* m_conexao;
};
