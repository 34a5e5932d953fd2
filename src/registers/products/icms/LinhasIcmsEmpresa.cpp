/*
 * Builds and reads the in-memory table behind the per-branch ICMS grid, converting between it and
 * TColTributIcmsEmpresa. Rows carry the branch name and NBM for display and show the substitution
 * flag as "Sim"/"Não", which FRefazListaIcms turns back into "S"/"N" by its first letter.
 */
#include "registers/products/icms/LinhasIcmsEmpresa.h"

#include "core/db/MemTable.h"

namespace {
// The columns (a size of 0: a number).
const struct {
    const char* campo;
    // Zero makes a Float column; any other value a String column of that size.
    int tamanho;
} kCamposIcmsFiliais[] = {{"CodEmpresa", 2},  {"NomeEmpresa", 30}, {"AliqIcms", 0},   {"BaseIcms", 0},
                          {"AliqIcmsEcf", 0}, {"Substituicao", 3}, {"CodClasFis", 3}, {"NBM", 20}};
} // namespace

void FCriaTabelaIcmsFiliais(TMemTable& tabela)
{
    for (const auto& c : kCamposIcmsFiliais)
        tabela.AddField(QString::fromLatin1(c.campo), c.tamanho ? TFieldType::String : TFieldType::Float, c.tamanho);
    // Opened here so rows can be appended at once.
    tabela.Open();
}

void FAcrescentaIcmsFilial(TMemTable& tabela, const TIcmsPorEmpresa& i)
{
    tabela.Append();
    tabela.FieldByName(QStringLiteral("CodEmpresa")).SetAsString(i.CodEmpresa);
    tabela.FieldByName(QStringLiteral("NomeEmpresa")).SetAsString(i.NomeEmpresa);
    tabela.FieldByName(QStringLiteral("AliqIcms")).SetAsFloat(i.AliqIcms);
    tabela.FieldByName(QStringLiteral("BaseIcms")).SetAsFloat(i.BaseIcms);
    tabela.FieldByName(QStringLiteral("AliqIcmsEcf")).SetAsFloat(i.AliqIcmsEcf);
    tabela.FieldByName(QStringLiteral("Substituicao"))
        .SetAsString(i.Substrib == QLatin1String("S") ? QStringLiteral("Sim") : QStringLiteral("Não"));
    tabela.FieldByName(QStringLiteral("CodClasFis")).SetAsString(i.CodClasFis);
    tabela.FieldByName(QStringLiteral("NBM")).SetAsString(i.CodNbm);
    tabela.Post();
}

bool FFilialNaTabela(TMemTable& tabela, const QString& codEmpresa)
{
    // A linear scan; it leaves the cursor on the match, or past the last row when none matches.
    for (tabela.First(); !tabela.Eof(); tabela.Next())
        if (tabela.FieldByName(QStringLiteral("CodEmpresa")).AsString() == codEmpresa)
            return true;
    return false;
}

void FRefazListaIcms(TMemTable& tabela, TColTributIcmsEmpresa& lista, const QString& codProd)
{
    // The list is cleared first, so rows deleted from the table also leave the list.
    lista.PLimpa();
    for (tabela.First(); !tabela.Eof(); tabela.Next()) {
        TIcmsPorEmpresa& i = lista.Adiciona();
        i.SetCodEmpresa(tabela.FieldByName(QStringLiteral("CodEmpresa")).AsString());
        i.SetCodProd(codProd);
        i.SetNomeEmpresa(tabela.FieldByName(QStringLiteral("NomeEmpresa")).AsString());
        i.SetAliqIcms(tabela.FieldByName(QStringLiteral("AliqIcms")).AsFloat());
        i.SetBaseIcms(tabela.FieldByName(QStringLiteral("BaseIcms")).AsFloat());
        i.SetAliqIcmsEcf(tabela.FieldByName(QStringLiteral("AliqIcmsEcf")).AsFloat());
        // The first letter of "Sim" or "Não" gives "S" or "N".
        i.SetSubstrib(tabela.FieldByName(QStringLiteral("Substituicao")).AsString().left(1));
        i.SetCodClasFis(tabela.FieldByName(QStringLiteral("CodClasFis")).AsString());
        i.SetCodNbm(tabela.FieldByName(QStringLiteral("NBM")).AsString());
    }
}
