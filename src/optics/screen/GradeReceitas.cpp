/*
 * Keeps the marks on a prescription list and copies that list into the in-memory table behind the
 * grid. Marks are keyed by code and branch, not by row, so they still hold after the list is
 * refilled or reordered. DefineCampos must give the table its columns before Preenche runs.
 * Preenche empties the table and appends one row per prescription, looking up doctor and customer
 * names through the queries it is given.
 */
#include "optics/screen/GradeReceitas.h"

#include "core/db/MemTable.h"
#include "optics/screen/ConsultasReceitas.h"

namespace {

// One column of the grid's table; size 0 is used for dates and integers.
struct TCampoGradeReceitas {
    const char* nome;
    TFieldType tipo;
    int tamanho;
};

// Columns are added in this order; Preenche finds them by name, so its names must match these.
const TCampoGradeReceitas kCamposGradeReceitas[] = {
    {"Marcador", TFieldType::String, 1},         {"DataReceita", TFieldType::Date, 0},
    {"Medico", TFieldType::String, 60},          {"Cliente", TFieldType::String, 60},
    {"CodReceita", TFieldType::String, 8},       {"DataProgLaboratorio", TFieldType::Date, 0},
    {"CodStatusReceita", TFieldType::String, 2}, {"NroVenda", TFieldType::String, 8},
    {"CodVendedor", TFieldType::String, 4},      {"NomeVendedor", TFieldType::String, 40},
    {"DataPrevistaEntrega", TFieldType::Date, 0}, {"DataEntrega", TFieldType::Date, 0},
    {"CodEmpresa", TFieldType::String, 2},       {"Cancelada", TFieldType::Integer, 0},
};

} // namespace

QString TMarcasReceitas::Chave(const TReceita& r)
{
    // E.g. code "00012" in branch "01" gives "00012|01", separate from the same code in another
    // branch.
    return r.Codigo + QLatin1Char('|') + r.CodEmpresa;
}

bool TMarcasReceitas::Marcada(const TColReceitas& lista, int linha) const
{
    // A row outside the list answers false instead of indexing it.
    return linha >= 0 && linha < lista.Count() && Marcada(*lista[linha]);
}

bool TMarcasReceitas::Alguma(const TColReceitas& lista) const
{
    for (int i = 0; i < lista.Count(); ++i)
        if (Marcada(lista, i))
            return true;
    return false;
}

bool TMarcasReceitas::Alterna(const TColReceitas& lista, int linha)
{
    if (linha >= 0 && linha < lista.Count()) {
        const QString k = Chave(*lista[linha]);
        // remove answers false when the key was absent, so the mark is then added: a toggle.
        if (!m_chaves.remove(k))
            m_chaves.insert(k);
    }
    int marcadas = 0;
    for (int i = 0; i < lista.Count(); ++i)
        marcadas += Marcada(lista, i) ? 1 : 0;
    // Tells the caller whether every row is now marked; an empty list answers false.
    return marcadas == lista.Count() && marcadas > 0;
}

void TMarcasReceitas::MarcaTodas(const TColReceitas& lista, bool marca)
{
    // Cleared first, so marks of prescriptions no longer in the list are dropped as well.
    m_chaves.clear();
    if (marca)
        for (const PReceita& r : lista.Itens())
            m_chaves.insert(Chave(*r));
}

void TGradeReceitas::DefineCampos(TMemTable& tabela)
{
    for (const TCampoGradeReceitas& c : kCamposGradeReceitas)
        tabela.AddField(QLatin1String(c.nome), c.tipo, c.tamanho);
}

void TGradeReceitas::Preenche(TMemTable& tabela, const TColReceitas& lista, const TMarcasReceitas& marcas,
                              const TConsultasReceitas& consultas)
{
    tabela.EmptyTable();
    for (const PReceita& r : lista.Itens()) {
        tabela.Append();
        auto campo = [&tabela](const char* n) -> TField& { return tabela.FieldByName(QLatin1String(n)); };
        auto data = [&campo](const char* n, const QDate& d) {
            // An invalid date leaves the field unset, so the grid shows it empty.
            if (d.isValid())
                campo(n).SetAsDate(d);
        };
        campo("Marcador").SetAsString(marcas.Marcada(*r) ? QStringLiteral("M") : QString());
        campo("CodReceita").SetAsString(r->Codigo);
        data("DataReceita", r->DataReceita);
        campo("Medico").SetAsString(consultas.Nome(QStringLiteral("MEDICO"), QStringLiteral("CODIGO"), r->CodMedico));
        campo("Cliente").SetAsString(consultas.Nome(QStringLiteral("CLIENTE"), QStringLiteral("CODCLIENTE"), r->CodCliente));
        data("DataProgLaboratorio", r->DataProgLaboratorio);
        campo("CodStatusReceita").SetAsString(r->CodStatusReceita());
        campo("NroVenda").SetAsString(r->CodPedido);
        campo("CodVendedor").SetAsString(r->CodVendedor);
        campo("NomeVendedor").SetAsString(r->NomeVendedor);
        data("DataPrevistaEntrega", r->DataPrevistaEntrega);
        data("DataEntrega", r->DataEntregaReceita);
        campo("CodEmpresa").SetAsString(r->CodEmpresa);
        campo("Cancelada").SetAsInteger(r->Cancelada ? 1 : 0);
        tabela.Post();
    }
}
