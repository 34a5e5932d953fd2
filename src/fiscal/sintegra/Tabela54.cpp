// The record 54 rows kept in sorted runs on disk past a fixed number in memory.
#include "fiscal/sintegra/DMSintegra.h"

#include <QDataStream>
#include <QDir>
#include <QTemporaryFile>

namespace Sintegra {

namespace {

void Grava(QDataStream& s, const TReg54& r)
{
    s << r.cgc.v << r.ModeloNf.v << r.serienf.v << r.numnf.v << r.cfop.v << r.cst.v << r.Item.v << r.codprod.v
      << r.quantidade << r.valortotal << r.desconto << r.basecalc << r.basesubst << r.valoripi << r.aliqicms.v;
}

void Le(QDataStream& s, TReg54& r)
{
    s >> r.cgc.v >> r.ModeloNf.v >> r.serienf.v >> r.numnf.v >> r.cfop.v >> r.cst.v >> r.Item.v >> r.codprod.v >>
        r.quantidade >> r.valortotal >> r.desconto >> r.basecalc >> r.basesubst >> r.valoripi >> r.aliqicms.v;
}

[[noreturn]] void FalhaTemporario(const QFileDevice& f)
{
    throw ESintegra{QStringLiteral("Falha no arquivo temporário dos itens do registro 54 (%1): %2")
                        .arg(f.fileName(), f.errorString())};
}

} // namespace

// One sorted run on disk and, during a walk, its next row.
struct TTabela54::TCorrida {
    QTemporaryFile arquivo{QDir(QDir::tempPath()).filePath(QStringLiteral("sintegra54-XXXXXX"))};
    QDataStream fluxo;
    int linhas = 0, restantes = 0;
    TReg54 atual;

    bool Avanca()
    {
        if (restantes == 0)
            return false;
        Le(fluxo, atual);
        if (fluxo.status() != QDataStream::Ok)
            FalhaTemporario(arquivo);
        --restantes;
        return true;
    }
};

TTabela54::TTabela54() = default;
TTabela54::~TTabela54() = default;

bool TTabela54::Menor(const TReg54& a, const TReg54& b)
{
    return std::tie(a.serienf.v, a.numnf.v, a.cgc.v, a.Item.v, a.codprod.v) <
           std::tie(b.serienf.v, b.numnf.v, b.cgc.v, b.Item.v, b.codprod.v);
}

void TTabela54::Limpa()
{
    TTabela<TReg54>::Limpa();
    m_corridas.clear();
    m_noDisco = 0;
}

int TTabela54::Total() const { return m_noDisco + int(linhas.size()); }

TReg54& TTabela54::Inclui()
{
    // The row handed out last is complete by now: the full block may go.
    if (LimiteMemoria > 0 && qsizetype(linhas.size()) >= LimiteMemoria)
        Descarrega();
    return TTabela<TReg54>::Inclui();
}

void TTabela54::Descarrega()
{
    std::stable_sort(linhas.begin(), linhas.end(), &TTabela54::Menor);
    auto c = std::make_unique<TCorrida>();
    if (!c->arquivo.open())
        FalhaTemporario(c->arquivo);
    c->fluxo.setDevice(&c->arquivo);
    for (const TReg54& r : linhas)
        Grava(c->fluxo, r);
    if (c->fluxo.status() != QDataStream::Ok || !c->arquivo.flush())
        FalhaTemporario(c->arquivo);
    c->linhas = int(linhas.size());
    m_noDisco += c->linhas;
    m_corridas.push_back(std::move(c));
    // Frees the block, not only empties it.
    decltype(linhas)().swap(linhas);
}

void TTabela54::Percorre(const std::function<void(const TReg54&)>& f)
{
    std::stable_sort(linhas.begin(), linhas.end(), &TTabela54::Menor);
    if (m_corridas.empty()) {
        for (const TReg54& r : linhas)
            f(r);
        return;
    }
    // The heads of the runs, in the order the runs were written, then the
    // rows in memory (the latest): of equal rows the earliest source goes
    // first, which keeps the order of arrival.
    std::vector<TCorrida*> ativas;
    for (const auto& c : m_corridas) {
        if (!c->arquivo.seek(0))
            FalhaTemporario(c->arquivo);
        c->fluxo.resetStatus();
        c->restantes = c->linhas;
        if (c->Avanca())
            ativas.push_back(c.get());
    }
    size_t memoria = 0;
    for (;;) {
        const TReg54* menor = memoria < linhas.size() ? &linhas[memoria] : nullptr;
        qsizetype origem = -1;
        for (qsizetype i = qsizetype(ativas.size()) - 1; i >= 0; --i)
            if (!menor || !Menor(*menor, ativas[size_t(i)]->atual)) {
                menor = &ativas[size_t(i)]->atual;
                origem = i;
            }
        if (!menor)
            break;
        f(*menor);
        if (origem < 0)
            ++memoria;
        else if (!ativas[size_t(origem)]->Avanca())
            ativas.erase(ativas.begin() + origem);
    }
}

} // namespace Sintegra
