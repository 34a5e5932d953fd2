#pragma once

#include "core/db/Campo.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>
#include <vector>

// Rows kept in memory with a cursor, Delphi style: Eof/Bof flags, the
// browse/edit/insert states and Locate. Subclasses fill the rows (from a
// statement, or in memory) and decide where a posted row goes.
class TDataSet : public QObject
{
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit, Insert };
    enum LocateOption { CaseInsensitive = 1, PartialKey = 2 };

    explicit TDataSet(QObject* dono = nullptr);
    ~TDataSet() override;

    void Open();
    void Close();
    bool Active() const { return m_estado != State::Inactive; }
    State GetState() const { return m_estado; }

    int FieldCount() const { return int(m_campos.size()); }
    TField& Fields(int i);
    TField& FieldByName(const QString& nome);
    TField* FindField(const QString& nome);
    QStringList FieldNames() const;

    void First();
    void Next();
    void Prior();
    void Last();
    bool Eof() const { return m_eof; }
    bool Bof() const { return m_bof; }
    bool IsEmpty() const { return FProximaVisivel(-1) < 0; }
    int RecordCount() const;
    // Zero-based position of the cursor; -1 when empty.
    int RecNo() const { return m_cursor; }
    void SetRecNo(int linha);
    // Moves to the first row whose fields (separated by ";") equal the values.
    bool Locate(const QString& campos, const QVariantList& valores, int opcoes = 0);
    bool Locate(const QString& campo, const QVariant& valor, int opcoes = 0);

    void Edit();
    void Insert();
    void Append();
    void Post();
    void Cancel();
    void Delete();

    // Filter: rows that fail the text are invisible to First, Next, Prior,
    // Last, Eof, IsEmpty, RecordCount and Locate while Filtered is on. The
    // text is compiled once (when set, or at Open); turning Filtered off and
    // on applies it again from the first row.
    QString Filter() const { return m_filtro; }
    void SetFilter(const QString& texto);
    bool Filtered() const { return m_filtrado; }
    void SetFiltered(bool filtrado);

    // Value of a field on any row (for the grid model).
    QVariant Valor(int linha, int coluna) const;

    // Hooks the screens set.
    std::function<void(TDataSet&)> OnNewRecord;
    std::function<void(TDataSet&)> BeforePost;
    std::function<void(TDataSet&)> AfterPost;
    std::function<void(TDataSet&)> BeforeDelete;
    std::function<void(TDataSet&)> AfterScroll;

Q_SIGNALS:
    void DadosMudaram();        // opened, closed, reordered: everything may have changed
    void LinhaMudou(int linha); // one row's values changed
    void CursorMudou(int linha);

protected:
    struct DefCampo {
        QString nome;
        TFieldType tipo;
        int tamanho;
    };
    // Fill the field list and rows (Open) or release resources (Close).
    virtual void AbreDados(QVector<DefCampo>& campos, QList<QVector<QVariant>>& linhas) = 0;
    virtual void FechaDados() {}
    // Forward-only datasets keep just the current row: they fetch the next
    // one here (false at the end) and refuse moving back.
    virtual bool EhUnidirecional() const { return false; }
    virtual bool BuscaProxima(QVector<QVariant>& linha) { return false; }
    void VerificaBidirecional() const;
    // Apply a posted or deleted row to the store behind the dataset.
    virtual void GravaLinha(bool inclusao, const QVector<QVariant>& original, const QVector<QVariant>& nova);
    virtual void ApagaLinha(const QVector<QVariant>& original);

    void DefineCampos(const QVector<DefCampo>& campos);
    QList<QVector<QVariant>>& Linhas()
    {
        m_indiceValido = false;
        return m_linhas;
    }
    void VerificaAtivo() const;
    void FazScroll();

private:
    friend class TField;
    bool FVisivel(int linha) const;
    int FProximaVisivel(int depois) const;
    int FAnteriorVisivel(int antes) const;
    void CompilaFiltro();
    // A filter that is one "column = 'text'" test reads the rows of that
    // value from an index of the column, built once while the rows stay.
    const QVector<int>* FLinhasIndice() const;
    QVariant LerCampo(int indice) const;
    void GravarCampo(int indice, const QVariant& valor);
    void ModoNavegacao();

    State m_estado = State::Inactive;
    std::vector<std::unique_ptr<TField>> m_campos;
    QList<QVector<QVariant>> m_linhas;
    int m_cursor = -1;
    bool m_eof = true;
    bool m_bof = true;
    QVector<QVariant> m_original; // row before Edit; empty for Insert
    bool m_linhaNova = false;
    QString m_filtro;
    bool m_filtrado = false;
    std::function<bool(const QVector<QVariant>&)> m_predicado;
    int m_igualColuna = -1;
    QString m_igualValor;
    mutable bool m_indiceValido = false;
    mutable int m_indiceColuna = -1;
    mutable QHash<QString, QVector<int>> m_indice;
};
