/*
 * Reads what the school-list import needs and formats it: the PARAFAT masks and grade switch,
 * whether a list exists, its items priced from a chosen column, a product found through the search
 * keys in their order, and a grade's code with its description. Every query goes through
 * FAbreConsulta on the one connection given at construction, and the rows it returns are turned
 * into plain structs that the form fills its grid from. The promotion rule in
 * TPrecoListaEscolar::PrecoVenda decides the price shown for the day given.
 */
#include "sales/items/listaescolar/ConsultasImportaListaEscolar.h"

#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/db/DataSet.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/entidades/Parametros.h"
#include "core/entidades/SubGrade.h"
#include "sales/items/listaescolar/ConsultasRetornaGrade.h"

#include <QLocale>

// Any number not listed falls to PRODUTO.Preco, so 1, 4, 0 and out-of-range numbers all read the
// first price. Numbers 6 and 7 read COMPPROD, which FItens joins by product, grade and branch.
QString FColunaPreco(int tabelaPreco)
{
    switch (tabelaPreco) {
    case 2: return QStringLiteral("PRODUTO.Preco2");
    case 3: return QStringLiteral("PRODUTO.Preco3");
    case 5: return QStringLiteral("PRODUTO.Preco4");
    case 6: return QStringLiteral("COMPPROD.PrecoCusto");
    case 7: return QStringLiteral("COMPPROD.PrecoMedio");
    default: return QStringLiteral("PRODUTO.Preco");
    }
}

QString TParametrosListaEscolar::Preco(double valor) const
{
    // With no mask the value gets two decimals in Brazilian Portuguese, so 1234.5 shows as
    // "1.234,50". A mask's output is trimmed of the padding around it.
    return MascPreco.isEmpty() ? QLocale(QLocale::Portuguese, QLocale::Brazil).toString(valor, 'f', 2)
                               : FFormataValorMascara(MascPreco, valor).trimmed();
}

QString TParametrosListaEscolar::Quantidade(double valor) const
{
    return MascQuant.isEmpty() ? QLocale(QLocale::Portuguese, QLocale::Brazil).toString(valor, 'f', 2)
                               : FFormataValorMascara(MascQuant, valor).trimmed();
}

double TPrecoListaEscolar::PrecoVenda(const QDate& hoje) const
{
    // The promotion price is used only when it is above zero, both dates are set and today falls
    // inside them, both ends included. With a promotion from day 1 to day 10, day 10 still gets it
    // and day 11 gets Preco.
    if (PrecoPromo > 0 && InicioPromo.isValid() && FimPromo.isValid() && hoje >= InicioPromo && hoje <= FimPromo)
        return PrecoPromo;
    return Preco;
}

int FLinhaRepetida(const QStringList& chaves, int linha)
{
    // QStringList::value returns an empty text for a row out of range, so a bad linha also gives
    // -1.
    const QString chave = chaves.value(linha);
    if (chave.isEmpty())
        return -1;
    // This returns the first other row with the same key. For keys {"a", "b", "a"} and linha 2 it
    // returns 0.
    for (int r = 0; r < chaves.size(); ++r)
        if (r != linha && chaves.at(r) == chave)
            return r;
    return -1;
}

namespace {

// Reads the four price columns of the current row by name. FItens and FProduto both select columns
// with these names; FItens gets PRECO through the alias of its chosen price column.
TPrecoListaEscolar PrecosDaLinhaListaEscolar(TQueryBdeDbExpress& q)
{
    TPrecoListaEscolar p;
    p.Preco = q.FieldByName(QStringLiteral("PRECO")).AsFloat();
    p.PrecoPromo = q.FieldByName(QStringLiteral("PRECOPROMO")).AsFloat();
    p.InicioPromo = q.FieldByName(QStringLiteral("DATAINIPROMO")).AsDateTime().date();
    p.FimPromo = q.FieldByName(QStringLiteral("DATAFIMPROMO")).AsDateTime().date();
    return p;
}

} // namespace

TParametrosListaEscolar TConsultasImportaListaEscolar::FParametros() const
{
    TParametrosListaEscolar p;
    auto q = FAbreConsulta(m_conexao, QStringLiteral("SELECT controlegrade, mascquant, mascpreco FROM parafat"));
    // When PARAFAT has no row, the defaults stay: grade control off and no masks, so numbers get
    // two decimals.
    if (!q->IsEmpty()) {
        p.ControleGrade = q->FieldByName(QStringLiteral("CONTROLEGRADE")).AsString().trimmed() == QLatin1String("S");
        p.MascQuant = q->FieldByName(QStringLiteral("MASCQUANT")).AsString().trimmed();
        p.MascPreco = q->FieldByName(QStringLiteral("MASCPRECO")).AsString().trimmed();
    }
    return p;
}

bool TConsultasImportaListaEscolar::FExisteLista(int idLista) const
{
    return !FAbreConsulta(m_conexao, QStringLiteral("select IdLista from ListaEscolarC where IdLista = :PIdLista"), {idLista})
                ->IsEmpty();
}

QList<TItemListaEscolarLido> TConsultasImportaListaEscolar::FItens(int idLista, const QString& codEmpresa,
                                                                   int tabelaPreco) const
{
    // The price column comes from a fixed table.
    auto q = FAbreConsulta(m_conexao, QStringLiteral(
        "select PRODUTO.descricao as nomeproduto, LISTAESCOLARI.codgrade, GRADE.descricao as nomegrade, PRODUTO.unidadesaida, "
        "PRODUTO.codprod, %1 as preco, PRODUTO.precopromo, PRODUTO.datainipromo, PRODUTO.datafimpromo, "
        "LISTAESCOLARI.quantidade from LISTAESCOLARI inner join PRODUTO on PRODUTO.codprod = LISTAESCOLARI.codproduto "
        "left join GRADE on GRADE.codgrade = LISTAESCOLARI.codgrade "
        "left join COMPPROD on COMPPROD.CodProd = PRODUTO.codprod and COMPPROD.CodGrade = LISTAESCOLARI.codgrade "
        "and COMPPROD.CodEmpresa = :PEmpresa where LISTAESCOLARI.IdLista = :PIdLista "
        "group by 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 order by 1").arg(FColunaPreco(tabelaPreco)), {codEmpresa, idLista});
    QList<TItemListaEscolarLido> itens;
    for (; !q->Eof(); q->Next()) {
        TItemListaEscolarLido i;
        i.Produto.CodProd = q->FieldByName(QStringLiteral("CODPROD")).AsString();
        i.Produto.Descricao = q->FieldByName(QStringLiteral("NOMEPRODUTO")).AsString();
        i.Produto.Unidade = q->FieldByName(QStringLiteral("UNIDADESAIDA")).AsString();
        i.Produto.Precos = PrecosDaLinhaListaEscolar(*q);
        // The grade code is trimmed so that the form can compare it with "0000" and with an empty
        // text.
        i.CodGrade = q->FieldByName(QStringLiteral("CODGRADE")).AsString().trimmed();
        i.Quantidade = q->FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
        itens << i;
    }
    return itens;
}

QStringList TConsultasImportaListaEscolar::FChavesPesquisa() const
{
    QStringList chaves;
    auto q = FAbreConsulta(m_conexao, Entidades::ParaPesq::SqlChave1Chave2Chave3());
    // When the row exists, all three keys are added even if some are blank. So the default key
    // below applies only when ParaPesq has no row.
    if (!q->IsEmpty())
        for (const char* c : {"CHAVE1", "CHAVE2", "CHAVE3"})
            chaves << q->FieldByName(QLatin1String(c)).AsString().trimmed();
    if (chaves.isEmpty())
        chaves << QStringLiteral("Código Produto");
    return chaves;
}

std::optional<TProdutoListaEscolar> TConsultasImportaListaEscolar::FProduto(const QString& codigo) const
{
    // Keys are tried in their stored order, and the first one that finds an active product wins. A
    // product whose Ativo is null counts as active.
    for (const QString& chave : FChavesPesquisa()) {
        // The key captions name fixed columns.
        QString coluna;
        if (chave == QStringLiteral("Código Produto"))
            coluna = QStringLiteral("CodProd");
        else if (chave == QStringLiteral("Referência"))
            coluna = QStringLiteral("Referencia");
        else if (chave == QStringLiteral("Referência Fabricante"))
            coluna = QStringLiteral("RefFabricante");
        else
            continue;
        auto q = FAbreConsulta(m_conexao,
                               QStringLiteral("select first 1 CodProd, Descricao, UnidadeSaida, Preco, PrecoPromo, DataIniPromo, "
                                              "DataFimPromo from Produto where %1 = :PValor and coalesce(Ativo, 'S') <> 'N'")
                                   .arg(coluna),
                               {coluna == QLatin1String("CodProd") ? ZeroEsquerda(codigo, 6) : codigo});
        if (q->IsEmpty())
            continue;
        TProdutoListaEscolar p;
        p.CodProd = q->FieldByName(QStringLiteral("CODPROD")).AsString();
        p.Descricao = q->FieldByName(QStringLiteral("DESCRICAO")).AsString();
        p.Unidade = q->FieldByName(QStringLiteral("UNIDADESAIDA")).AsString();
        // This query reads Preco itself, not the column of the sales screen's price table.
        p.Precos = PrecosDaLinhaListaEscolar(*q);
        return p;
    }
    return std::nullopt;
}

std::optional<int> TConsultasImportaListaEscolar::FTipoGrade(const QString& codProd) const
{
    int tipo = 0;
    if (!TConsultasRetornaGrade(m_conexao).FTipoGrade(codProd, tipo))
        return std::nullopt;
    return tipo;
}

std::optional<QString> TConsultasImportaListaEscolar::FGradeDescrita(const QString& codProd, const QString& grade,
                                                                     int tipo) const
{
    auto q = FAbreConsulta(m_conexao,
                           QStringLiteral("select PRODGRADE.CodGrade, GRADE.Descricao from PRODGRADE left join GRADE on "
                                          "GRADE.CodGrade = PRODGRADE.CodGrade where PRODGRADE.CodProd = :PCodProd and "
                                          "PRODGRADE.CodGrade = :PCodGrade"),
                           {codProd, grade});
    // If the product does not have this grade in PRODGRADE, there is no description, even when the
    // grade code itself exists in GRADE.
    if (q->IsEmpty())
        return std::nullopt;
    QString descricao;
    // A composed grade (tipo 3) is described by its two halves. For example, grade "0102" sends
    // "01" and "02", and sub-grade descriptions "AZUL" and "P" give "0102 - AZUL P".
    if (tipo == 3) {
        auto s = FAbreConsulta(m_conexao,
                               Entidades::SubGrade::SqlDescSubGradesDivisoes(),
                               {grade.mid(0, 2), grade.mid(2, 2)});
        QStringList partes;
        for (; !s->Eof(); s->Next())
            partes << s->FieldByName(QStringLiteral("DESCSUBGRADE")).AsString().trimmed();
        descricao = partes.join(QLatin1Char(' '));
    } else {
        descricao = q->FieldByName(QStringLiteral("DESCRICAO")).AsString().trimmed();
    }
    // An empty description leaves the code alone, with no " - " after it.
    return descricao.isEmpty() ? grade : grade + QStringLiteral(" - ") + descricao;
}
