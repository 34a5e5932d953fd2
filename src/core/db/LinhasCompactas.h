#pragma once

#include <QList>
#include <QMetaType>
#include <QSqlQuery>
#include <QVariant>
#include <QVector>
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

// The rows of a read kept as the engine gave them, packed one after another
// in one block of memory, and turned into QVariant only when a value is read.
// A buffered read of many rows then costs a copy of its bytes, not a QString
// and a QVector per row. Each row is a null bitmap, one 8-byte slot per column
// (the number itself, or where the text lies and its length) and the texts.
class TLinhasCompactas
{
public:
    enum class Tipo : quint8 { Texto, Inteiro, Inteiro64, Real, Data, Hora, DataHora, Logico, Variante };
    struct Coluna {
        Tipo tipo;
        QMetaType metaNulo;    // type of the null value of the column
        int maximoBytes = 0;   // longest text the column can hold, in bytes
    };

    explicit TLinhasCompactas(QVector<Coluna> colunas);
    ~TLinhasCompactas();
    TLinhasCompactas(TLinhasCompactas&& outras) noexcept;
    TLinhasCompactas& operator=(TLinhasCompactas&&) = delete;
    TLinhasCompactas(const TLinhasCompactas&) = delete;
    TLinhasCompactas& operator=(const TLinhasCompactas&) = delete;

    int Colunas() const { return int(m_colunas.size()); }
    int Quantidade() const { return m_quantidade; }
    QVariant Valor(int linha, int coluna) const;
    QVector<QVariant> Linha(int linha) const;
    // A text column's value straight as text (what Valor holds, without the
    // QVariant around it); false when the column is not text.
    bool LeTexto(int linha, int coluna, QString& texto) const;

    // Filling: one row at a time, every column given once (or left null).
    void IniciaLinha();
    void Texto(int coluna, const char* utf8, qsizetype tamanho);
    void Inteiro(int coluna, qint64 valor);
    void Real(int coluna, double valor);
    void Data(int coluna, qint64 diaJuliano);
    void Hora(int coluna, int msDoDia);
    void DataHora(int coluna, qint64 diaJuliano, int msDoDia);
    void Logico(int coluna, bool valor);
    void Variante(int coluna, QVariant valor);

private:
    char* Slot(int coluna) { return m_atual + m_bytesNulos + size_t(coluna) * 8; }
    const char* Inicio(int linha) const
    {
        return m_paginas[size_t(linha) >> kBitsPagina][size_t(linha) & ((size_t(1) << kBitsPagina) - 1)];
    }
    const char* Slot(int linha, int coluna) const { return Inicio(linha) + m_bytesNulos + size_t(coluna) * 8; }
    void MarcaPresente(int coluna);

    // Where each row starts, in pages of one block each.
    static constexpr int kBitsPagina = 15;

    QVector<Coluna> m_colunas;
    size_t m_bytesNulos;
    size_t m_bytesFixos;   // null bitmap and slots
    size_t m_maximoLinha;  // the longest a row can be
    // Rows live in large blocks that never move; a row never spans two.
    // Blocks of the common size come from (and go back to) a process-wide
    // store, so that reading again reuses memory already mapped.
    std::vector<char*> m_blocos;
    std::vector<std::unique_ptr<char[]>> m_blocosGrandes; // rows longer than a block
    char* m_livre = nullptr;
    size_t m_restante = 0;
    std::vector<const char**> m_paginas;
    int m_quantidade = 0;
    char* m_atual = nullptr; // the row being filled
    QList<QVariant> m_variantes;
};

// The rows still to come of a select run on our Firebird driver, packed, with
// CHAR values cut of their trailing blanks. Empty when the statement did not
// run on that driver (the caller reads it through QSqlQuery instead); the
// engine's error, if any, is in q.lastError().
std::optional<TLinhasCompactas> FLeLinhasCompactas(QSqlQuery& q);

// In a dataset's list of rows, packed rows stand as copies of one shared
// marker row (a copy costs no memory) that carries them: row r of the list
// is row r of the packed rows until the first change to the rows.
QVector<QVariant> FMarcadorCompacto(std::shared_ptr<const TLinhasCompactas> linhas);
// The packed rows a row of the list stands for; null for a row of values.
inline const TLinhasCompactas* FLinhasDoMarcador(const QVector<QVariant>& linha)
{
    using Ptr = std::shared_ptr<const TLinhasCompactas>;
    if (linha.size() != 1 || linha.constData()->metaType() != QMetaType::fromType<Ptr>())
        return nullptr;
    return static_cast<const Ptr*>(linha.constData()->constData())->get();
}
