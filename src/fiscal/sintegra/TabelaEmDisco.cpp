// Staging tables kept in sorted runs on disk past a fixed number of rows in
// memory (records 50 and 54).
#include "fiscal/sintegra/DMSintegra.h"

#include <QDir>
#include <QTemporaryFile>
#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

namespace Sintegra {

namespace {

[[noreturn]] void FalhaTemporario(const QFileDevice& f)
{
    throw ESintegra{QStringLiteral("Falha no arquivo temporário do Sintegra (%1): %2").arg(f.fileName(), f.errorString())};
}

// The fields of a row, one list for writing and reading.
template <class F>
void Campos(TReg54& r, F&& f)
{
    for (QString* t : {&r.cgc.v, &r.ModeloNf.v, &r.serienf.v, &r.numnf.v, &r.cfop.v, &r.cst.v, &r.Item.v, &r.codprod.v,
                       &r.aliqicms.v})
        f(*t);
    for (double* v : {&r.quantidade, &r.valortotal, &r.desconto, &r.basecalc, &r.basesubst, &r.valoripi})
        f(*v);
}

template <class F>
void Campos(TReg50& r, F&& f)
{
    for (QString* t : {&r.CGC.v, &r.Inscricao.v, &r.DataEmissao.v, &r.uf.v, &r.modelonf.v, &r.SerieNf.v, &r.numnf.v,
                       &r.cfop.v, &r.emitente.v, &r.aliqicms.v, &r.situacao.v, &r.NomeEmiDest.v, &r.ObsLivroFiscal.v,
                       &r.Dt_Entrada.v, &r.Dt_EmissaoOriginal.v, &r.CodEmiDest.v, &r.Especie.v, &r.TpOperacao.v})
        f(*t);
    for (double* v : {&r.vlrtotal, &r.basecalc, &r.vlricms, &r.isenta, &r.outras, &r.IcmsDispensado, &r.VlrSubstTribut})
        f(*v);
}

// Rows as raw bytes of this machine (the file lives as long as the run):
// a text as its length (-1 for a null one) and its UTF-16 units, a number
// as its 8 bytes; written and read through a buffer of a few blocks.
constexpr qsizetype kBloco = 64 * 1024;
constexpr qsizetype kOrcamentoLeitura = 1024 * 1024;

class TEscrita
{
public:
    explicit TEscrita(QFileDevice& f) : m_f(f) { m_buf.reserve(size_t(kBloco) + 4096); }
    void operator()(const QString& t)
    {
        const qint32 n = t.isNull() ? -1 : qint32(t.size());
        Poe(&n, sizeof n);
        if (n > 0)
            Poe(t.constData(), size_t(n) * 2);
    }
    void operator()(double v) { Poe(&v, sizeof v); }
    void FimDaLinha()
    {
        if (m_usados >= size_t(kBloco))
            Descarrega();
    }
    void Descarrega()
    {
        if (m_f.write(m_buf.data(), qint64(m_usados)) != qint64(m_usados))
            FalhaTemporario(m_f);
        m_usados = 0;
    }

private:
    QFileDevice& m_f;
    // A plain byte block filled by copies: a field is a memcpy, not a
    // container append with its checks and growth policy.
    std::vector<char> m_buf;
    size_t m_usados = 0;

    void Poe(const void* origem, size_t n)
    {
        if (m_buf.size() < m_usados + n)
            m_buf.resize(std::max(m_buf.capacity(), m_usados + n));
        std::memcpy(m_buf.data() + m_usados, origem, n);
        m_usados += n;
    }
};

// Reads a run back through a buffer of its own. A walk merges every run at
// once, so the buffers share a fixed budget (see Percorre): their sum stays
// the same however many runs a long month leaves on disk.
class TLeitura
{
public:
    void Inicia(QFileDevice* f, qsizetype bloco)
    {
        m_f = f;
        m_bloco = bloco;
        m_buf.clear();
        m_buf.reserve(bloco);
        m_pos = 0;
    }
    // Gives the buffer back once the walk is over.
    void Fim()
    {
        m_f = nullptr;
        std::vector<char>().swap(m_buf);
        m_pos = 0;
    }
    void operator()(QString& t)
    {
        qint32 n = 0;
        Copia(&n, sizeof n);
        if (n < 0) {
            t = QString();
            return;
        }
        // The text read before keeps its room when nobody shares it.
        if (n > 0 && t.isDetached() && t.capacity() >= n)
            t.resize(n);
        else
            t = QString(n, Qt::Uninitialized);
        if (n > 0)
            Copia(t.data(), qsizetype(n) * 2);
    }
    void operator()(double& v) { Copia(&v, sizeof v); }

private:
    QFileDevice* m_f = nullptr;
    qsizetype m_bloco = kBloco;
    std::vector<char> m_buf;
    size_t m_pos = 0;

    void Copia(void* destino, qsizetype n)
    {
        const size_t precisa = size_t(n);
        if (m_buf.size() - m_pos < precisa)
            Enche(precisa);
        std::memcpy(destino, m_buf.data() + m_pos, precisa);
        m_pos += precisa;
    }

    // Makes room for the next field: out of the way of the usual copy.
    Q_NEVER_INLINE void Enche(size_t precisa)
    {
        // What is left goes to the front, then the file fills the rest (a
        // field longer than the buffer grows it for that field).
        m_buf.erase(m_buf.begin(), m_buf.begin() + qsizetype(m_pos));
        m_pos = 0;
        while (m_buf.size() < precisa) {
            const size_t tinha = m_buf.size();
            const size_t quer = std::max(size_t(m_bloco), precisa - tinha);
            m_buf.resize(tinha + quer);
            const qint64 lidos = m_f->read(m_buf.data() + tinha, qint64(quer));
            m_buf.resize(tinha + size_t(std::max<qint64>(lidos, 0)));
            if (lidos <= 0)
                FalhaTemporario(*m_f);
        }
    }
};

// Whether the row a goes before b by their key texts, the first that
// differs deciding (as comparing them all as a tuple would).
bool MenorPorPartes(std::initializer_list<std::pair<const QString&, const QString&>> partes)
{
    for (const auto& [x, y] : partes)
        if (const int c = x.compare(y))
            return c < 0;
    return false;
}

} // namespace

template <>
bool TTabelaEmDisco<TReg54>::Menor(const TReg54& a, const TReg54& b)
{
    return MenorPorPartes({{a.serienf.v, b.serienf.v},
                           {a.numnf.v, b.numnf.v},
                           {a.cgc.v, b.cgc.v},
                           {a.Item.v, b.Item.v},
                           {a.codprod.v, b.codprod.v}});
}

template <>
bool TTabelaEmDisco<TReg50>::Menor(const TReg50& a, const TReg50& b)
{
    return MenorPorPartes({{a.DataEmissao.v, b.DataEmissao.v},
                           {a.numnf.v, b.numnf.v},
                           {a.SerieNf.v, b.SerieNf.v},
                           {a.cfop.v, b.cfop.v},
                           {a.aliqicms.v, b.aliqicms.v},
                           {a.CGC.v, b.CGC.v}});
}

// One sorted run on disk and, during a walk, its next row.
template <class R>
struct TTabelaEmDisco<R>::TCorrida {
    QTemporaryFile arquivo{QDir(QDir::tempPath()).filePath(QStringLiteral("sintegra-XXXXXX"))};
    TLeitura leitura;
    int linhas = 0, restantes = 0;
    R atual;

    bool Avanca()
    {
        if (restantes == 0)
            return false;
        Campos(atual, leitura);
        --restantes;
        return true;
    }
};

template <class R>
TTabelaEmDisco<R>::TTabelaEmDisco() = default;
template <class R>
TTabelaEmDisco<R>::~TTabelaEmDisco() = default;

template <class R>
void TTabelaEmDisco<R>::Limpa()
{
    TTabela<R>::Limpa();
    m_corridas.clear();
    m_noDisco = 0;
}

template <class R>
int TTabelaEmDisco<R>::Total() const
{
    return m_noDisco + int(this->linhas.size());
}

template <class R>
R& TTabelaEmDisco<R>::Inclui()
{
    // The row handed out last is complete by now: the full block may go.
    if (LimiteMemoria > 0 && qsizetype(this->linhas.size()) >= LimiteMemoria)
        Descarrega();
    return TTabela<R>::Inclui();
}

template <class R>
std::vector<const R*> TTabelaEmDisco<R>::OrdemMemoria() const
{
    // The rows stay where they are (and the key map valid): their addresses
    // are sorted, stable so that equal rows keep their order of arrival.
    std::vector<const R*> ordem;
    ordem.reserve(this->linhas.size());
    for (const R& r : this->linhas)
        ordem.push_back(&r);
    std::stable_sort(ordem.begin(), ordem.end(), [](const R* a, const R* b) { return Menor(*a, *b); });
    return ordem;
}

template <class R>
void TTabelaEmDisco<R>::Descarrega()
{
    auto c = std::make_unique<TCorrida>();
    if (!c->arquivo.open())
        FalhaTemporario(c->arquivo);
    TEscrita escrita(c->arquivo);
    for (const R* r : OrdemMemoria()) {
        Campos(const_cast<R&>(*r), escrita);
        escrita.FimDaLinha();
    }
    escrita.Descarrega();
    if (!c->arquivo.flush())
        FalhaTemporario(c->arquivo);
    c->linhas = int(this->linhas.size());
    m_noDisco += c->linhas;
    m_corridas.push_back(std::move(c));
    // Frees the block, not only empties it.
    decltype(this->linhas)().swap(this->linhas);
    this->chaves.clear();
}

template <class R>
void TTabelaEmDisco<R>::Percorre(const std::function<void(const R&)>& f)
{
    const std::vector<const R*> memoria = OrdemMemoria();
    if (m_corridas.empty()) {
        for (const R* r : memoria)
            f(*r);
        return;
    }
    // The heads of the runs and of the rows in memory in a heap, the least
    // row on top; of equal rows the earliest source (the runs in the order
    // they were written, then the rows in memory, the latest) goes first,
    // which keeps the order of arrival. A row costs a few comparisons
    // whatever the number of runs.
    struct TCabeca {
        const R* linha;
        size_t fonte;
    };
    const size_t daMemoria = m_corridas.size();
    // The heap's order: true when a goes after b.
    const auto depois = [](const TCabeca& a, const TCabeca& b) {
        if (Menor(*b.linha, *a.linha))
            return true;
        return !Menor(*a.linha, *b.linha) && a.fonte > b.fonte;
    };
    std::vector<TCabeca> heap;
    heap.reserve(daMemoria + 1);
    // The runs' read buffers share 1 MB (at least 4 KB each, at most a
    // block): a month of twice the runs reads in smaller pieces, not with
    // twice the memory.
    const qsizetype porCorrida = std::clamp<qsizetype>(kOrcamentoLeitura / qsizetype(daMemoria), 4096, kBloco);
    for (size_t i = 0; i < daMemoria; ++i) {
        TCorrida& c = *m_corridas[i];
        if (!c.arquivo.seek(0))
            FalhaTemporario(c.arquivo);
        c.leitura.Inicia(&c.arquivo, porCorrida);
        c.restantes = c.linhas;
        if (c.Avanca())
            heap.push_back({&c.atual, i});
    }
    size_t proxima = 0;
    if (proxima < memoria.size())
        heap.push_back({memoria[proxima], daMemoria});
    std::make_heap(heap.begin(), heap.end(), depois);
    while (!heap.empty()) {
        std::pop_heap(heap.begin(), heap.end(), depois);
        TCabeca& topo = heap.back();
        f(*topo.linha);
        bool mais;
        if (topo.fonte == daMemoria) {
            mais = ++proxima < memoria.size();
            if (mais)
                topo.linha = memoria[proxima];
        } else {
            mais = m_corridas[topo.fonte]->Avanca();
        }
        if (mais)
            std::push_heap(heap.begin(), heap.end(), depois);
        else
            heap.pop_back();
    }
    for (auto& c : m_corridas)
        c->leitura.Fim();
}

template struct TTabelaEmDisco<TReg54>;
template struct TTabelaEmDisco<TReg50>;

TTabela50::TTabela50()
{
    // A row of record 50 is several times the size of one of record 54.
    LimiteMemoria = 4096;
}

void TTabela50::Junta(TReg50& linha, const TReg50& parcela)
{
    // The party, the dates of entry and of the original issue stay the
    // first addition's; the rest is the latest's.
    linha.Inscricao = parcela.Inscricao;
    linha.uf = parcela.uf;
    linha.modelonf = parcela.modelonf;
    linha.emitente = parcela.emitente;
    linha.situacao = parcela.situacao;
    linha.Especie = parcela.Especie;
    linha.ObsLivroFiscal = parcela.ObsLivroFiscal;
    linha.vlrtotal += parcela.vlrtotal;
    linha.basecalc += parcela.basecalc;
    linha.vlricms += parcela.vlricms;
    linha.isenta += parcela.isenta;
    linha.outras += parcela.outras;
    linha.VlrSubstTribut += parcela.VlrSubstTribut;
}

void TTabela50::Soma(const TReg50& parcela)
{
    if (!NoDisco()) {
        const QString k = chaveDe(parcela);
        if (TReg50* r = Procura(k)) {
            Junta(*r, parcela);
            return;
        }
        if (LimiteMemoria <= 0 || qsizetype(linhas.size()) < LimiteMemoria) {
            TTabela<TReg50>::Inclui(k) = parcela;
            return;
        }
    }
    TTabelaEmDisco<TReg50>::Inclui() = parcela;
}

void TTabela50::Percorre(const std::function<void(const TReg50&)>& f)
{
    // The walk gives the rows of a key one after another, in their order of
    // arrival: the first stands for the key, the later ones are merged in.
    std::optional<TReg50> atual;
    TTabelaEmDisco<TReg50>::Percorre([&](const TReg50& r) {
        if (atual && !Menor(*atual, r)) {
            Junta(*atual, r);
            return;
        }
        if (atual)
            f(*atual);
        atual = r;
    });
    if (atual)
        f(*atual);
}

} // namespace Sintegra
