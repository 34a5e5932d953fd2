/*
 * Stores a result's rows packed in large byte blocks drawn from a process-wide pool, with a page
 * table of row-start pointers for access by row number. Each row is a null bitmap, one 8-byte slot
 * per column, then the bytes of its texts. Variante values live in a side list, and their slot
 * holds the index. IniciaLinha must open each row before the setters fill it, since every setter
 * writes into the current row. Valor, LeTexto and Linha read any stored row back.
 */
#include "core/db/LinhasCompactas.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <algorithm>
#include <cstring>
#include <mutex>
#include <utility>

namespace {

// Values go through memcpy because the slots follow the null bytes and have no alignment.
template <typename T>
T Le(const char* p)
{
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <typename T>
void Escreve(char* p, T v)
{
    std::memcpy(p, &v, sizeof v);
}

// 1 << 18 is 262144 bytes per block, used both for row data and for pages of row pointers.
constexpr size_t kTamanhoBloco = size_t(1) << 18;
// Blocks kept for the next read once the rows holding them are gone: a read
// of some 10 MB refills from memory already mapped instead of faulting in
// fresh pages (and unmapping them again when it closes).
constexpr size_t kBlocosGuardados = 48;

struct TReservaBlocos {
    std::mutex trava;
    std::vector<char*> livres;
};

// Never destroyed: rows held by objects that outlive the statics still give
// their blocks back safely.
TReservaBlocos& Reserva()
{
    static TReservaBlocos* r = new TReservaBlocos;
    return *r;
}

char* PegaBloco()
{
    TReservaBlocos& r = Reserva();
    {
        // The lock covers only the list; a new block is allocated outside it.
        std::lock_guard<std::mutex> t(r.trava);
        if (!r.livres.empty()) {
            char* b = r.livres.back();
            r.livres.pop_back();
            return b;
        }
    }
    return new char[kTamanhoBloco];
}

void DevolveBloco(char* b)
{
    TReservaBlocos& r = Reserva();
    {
        std::lock_guard<std::mutex> t(r.trava);
        // Once kBlocosGuardados blocks are kept, further returned blocks are deleted.
        if (r.livres.size() < kBlocosGuardados) {
            r.livres.push_back(b);
            return;
        }
    }
    delete[] b;
}

} // namespace

TLinhasCompactas::TLinhasCompactas(QVector<Coluna> colunas)
    : m_colunas(std::move(colunas)), m_bytesNulos((size_t(m_colunas.size()) + 7) / 8)
{
    // A page, which is one pooled block, holds exactly 2 to the kBitsPagina row pointers.
    static_assert((kTamanhoBloco / sizeof(const char*)) == (size_t(1) << kBitsPagina));
    // Example: 10 columns need 2 null bytes and 80 slot bytes, 82 in all. Adding one text column
    // with maximoBytes 40 makes the longest row 122.
    m_bytesFixos = m_bytesNulos + size_t(m_colunas.size()) * 8;
    m_maximoLinha = m_bytesFixos;
    for (const Coluna& c : std::as_const(m_colunas))
        m_maximoLinha += size_t(std::max(c.maximoBytes, 0));
}

TLinhasCompactas::TLinhasCompactas(TLinhasCompactas&& o) noexcept
    : m_colunas(std::move(o.m_colunas)), m_bytesNulos(o.m_bytesNulos), m_bytesFixos(o.m_bytesFixos),
      m_maximoLinha(o.m_maximoLinha), m_blocos(std::move(o.m_blocos)), m_blocosGrandes(std::move(o.m_blocosGrandes)),
      m_livre(std::exchange(o.m_livre, nullptr)), m_restante(std::exchange(o.m_restante, 0)),
      m_paginas(std::move(o.m_paginas)), m_quantidade(std::exchange(o.m_quantidade, 0)),
      m_atual(std::exchange(o.m_atual, nullptr)), m_variantes(std::move(o.m_variantes))
{
    // Emptied so that the source's destructor returns none of the blocks now owned here.
    o.m_blocos.clear();
    o.m_paginas.clear();
}

TLinhasCompactas::~TLinhasCompactas()
{
    for (char* b : m_blocos)
        DevolveBloco(b);
    // Pages came from the same pool and go back to it; the large buffers are freed by their
    // unique_ptrs.
    for (const char** p : m_paginas)
        DevolveBloco(reinterpret_cast<char*>(p));
}

void TLinhasCompactas::IniciaLinha()
{
    // Room for the longest row this statement can give, so that a row never
    // spans two blocks; what its texts do not take goes to the next row.
    if (m_restante < m_maximoLinha) {
        if (m_maximoLinha <= kTamanhoBloco) {
            m_blocos.push_back(PegaBloco());
            m_livre = m_blocos.back();
            m_restante = kTamanhoBloco;
        } else {
            m_blocosGrandes.push_back(std::make_unique_for_overwrite<char[]>(m_maximoLinha));
            m_livre = m_blocosGrandes.back().get();
            m_restante = m_maximoLinha;
        }
    }
    // The row's index within its page is the low kBitsPagina bits of the row count; index 0 opens
    // a new page.
    const size_t naPagina = size_t(m_quantidade) & ((size_t(1) << kBitsPagina) - 1);
    if (naPagina == 0)
        m_paginas.push_back(reinterpret_cast<const char**>(PegaBloco()));
    // Starts with every column null (bit clear); a slot is read only when
    // its column's bit is set, so the slots need no clearing.
    m_atual = m_livre;
    std::memset(m_atual, 0, m_bytesNulos);
    m_livre += m_bytesFixos;
    m_restante -= m_bytesFixos;
    m_paginas.back()[naPagina] = m_atual;
    ++m_quantidade;
}

void TLinhasCompactas::MarcaPresente(int coluna)
{
    // Example: column 10 sets bit 2 of byte 1.
    m_atual[size_t(coluna) / 8] |= char(1 << (coluna % 8));
}

void TLinhasCompactas::Texto(int coluna, const char* utf8, qsizetype tamanho)
{
    // Within the room reserved for the row: no text is longer than its
    // column allows.
    MarcaPresente(coluna);
    // The length is clamped to at least zero and at most the room left in the reservation.
    const size_t n = std::min(size_t(std::max<qsizetype>(tamanho, 0)), m_restante);
    std::memcpy(m_livre, utf8, n);
    char* s = Slot(coluna);
    // The offset is taken from the row start, so Valor can find the text from the row pointer
    // alone.
    Escreve(s, quint32(m_livre - m_atual));
    Escreve(s + 4, quint32(n));
    m_livre += n;
    m_restante -= n;
}

void TLinhasCompactas::Inteiro(int coluna, qint64 valor)
{
    MarcaPresente(coluna);
    Escreve(Slot(coluna), valor);
}

void TLinhasCompactas::Real(int coluna, double valor)
{
    MarcaPresente(coluna);
    Escreve(Slot(coluna), valor);
}

void TLinhasCompactas::Data(int coluna, qint64 diaJuliano)
{
    MarcaPresente(coluna);
    Escreve(Slot(coluna), diaJuliano);
}

void TLinhasCompactas::Hora(int coluna, int msDoDia)
{
    MarcaPresente(coluna);
    Escreve(Slot(coluna), qint32(msDoDia));
}

void TLinhasCompactas::DataHora(int coluna, qint64 diaJuliano, int msDoDia)
{
    // Julian days of real dates fit 32 bits with room to spare.
    MarcaPresente(coluna);
    char* s = Slot(coluna);
    Escreve(s, qint32(diaJuliano));
    Escreve(s + 4, qint32(msDoDia));
}

void TLinhasCompactas::Logico(int coluna, bool valor)
{
    MarcaPresente(coluna);
    *Slot(coluna) = valor ? 1 : 0;
}

void TLinhasCompactas::Variante(int coluna, QVariant valor)
{
    MarcaPresente(coluna);
    // The slot keeps the value's index in m_variantes.
    Escreve(Slot(coluna), qint64(m_variantes.size()));
    m_variantes.append(std::move(valor));
}

// Reads one value back. An out-of-range row or column gives an invalid QVariant, and a null gives
// a null of the column's metaNulo type.
QVariant TLinhasCompactas::Valor(int linha, int coluna) const
{
    if (linha < 0 || linha >= Quantidade() || coluna < 0 || coluna >= Colunas())
        return QVariant();
    const Coluna& c = m_colunas[coluna];
    const char* inicio = Inicio(linha);
    if (!(inicio[coluna / 8] & (1 << (coluna % 8))))
        return QVariant(c.metaNulo);
    const char* s = Slot(linha, coluna);
    switch (c.tipo) {
    case Tipo::Texto:
        return QString::fromUtf8(inicio + Le<quint32>(s), qsizetype(Le<quint32>(s + 4)));
    case Tipo::Inteiro:
        // Inteiro slots hold 64 bits but are read back as int.
        return int(Le<qint64>(s));
    case Tipo::Inteiro64:
        return Le<qint64>(s);
    case Tipo::Real:
        return Le<double>(s);
    case Tipo::Data:
        return QDate::fromJulianDay(Le<qint64>(s));
    case Tipo::Hora:
        return QTime::fromMSecsSinceStartOfDay(Le<qint32>(s));
    case Tipo::DataHora:
        return QDateTime(QDate::fromJulianDay(Le<qint32>(s)), QTime::fromMSecsSinceStartOfDay(Le<qint32>(s + 4)));
    case Tipo::Logico:
        return bool(*s != 0);
    case Tipo::Variante:
        return m_variantes.at(qsizetype(Le<qint64>(s)));
    }
    return QVariant();
}

// Reads a text column straight into texto. Returns false for a bad position or a column that is
// not text; a null gives a null QString and true.
bool TLinhasCompactas::LeTexto(int linha, int coluna, QString& texto) const
{
    if (linha < 0 || linha >= Quantidade() || coluna < 0 || coluna >= Colunas()
        || m_colunas[coluna].tipo != Tipo::Texto)
        return false;
    const char* inicio = Inicio(linha);
    if (!(inicio[coluna / 8] & (1 << (coluna % 8)))) {
        texto = QString();
        return true;
    }
    const char* s = Slot(linha, coluna);
    texto = QString::fromUtf8(inicio + Le<quint32>(s), qsizetype(Le<quint32>(s + 4)));
    return true;
}

QVector<QVariant> TLinhasCompactas::Linha(int linha) const
{
    QVector<QVariant> r(Colunas());
    for (int c = 0; c < Colunas(); ++c)
        r[c] = Valor(linha, c);
    return r;
}

// Wraps the shared rows in a one-element vector, holding them as a QVariant.
QVector<QVariant> FMarcadorCompacto(std::shared_ptr<const TLinhasCompactas> linhas)
{
    return QVector<QVariant>{QVariant::fromValue(std::move(linhas))};
}
