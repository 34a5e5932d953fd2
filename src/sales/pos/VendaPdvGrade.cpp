// The sale's line logic: the grades of a product, their texts and lists,
// and the grade chosen for a line.
#include "sales/pos/VendaPdv.h"
#include "sales/pos/VendaPdvComum.h"

#include "sales/items/balanca/EtiquetaBalanca.h"
#include "sales/pos/ChecagensClientePdv.h"
#include "sales/pos/ConsultasTelaPdv.h"
#include "sales/pos/CreditoClientePdv.h"
#include "sales/pos/OrcamentoVendaPdv.h"
#include "sales/pos/ParametrosPdv.h"

#include "core/EstoqueMvGeral.h"
#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/RegrasEstoque.h"
#include "core/consultas/ConsultasCadastros.h"
#include "core/db/Campo.h"
#include "core/db/Conexao.h"
#include "core/db/ErrosBanco.h"
#include "core/Excecoes.h"
#include "core/db/Query.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"
#include "core/entidades/Grade.h"
#include "core/entidades/ProdutoGrade.h"
#include "core/pesquisa/LocalizaProduto.h"

#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <cmath>

using namespace pdv;

// ---- Grade texts -----------------------------------------------------------

QString TVendaPdv::FDescricaoGrade(const QString& codigo, const QString& grade)
{
    // The product's GRADE value picks how grade codes are read: 0 means the product has no grades
    // and gets a fixed text; 1 and 2 look up a named grade; 3 splits the code into two subgrade
    // parts. Any other value, or a grade not linked to the product, gives an empty text.
    GarantaProduto(codigo);
    const int tipo = int(PF("GRADE"));
    if (tipo == 0)
        return QStringLiteral("GRADE PADRÃO");
    if (!ExisteLinha(Entidades::ProdutoGrade::SqlLinhaPorCodProdCodGrade(),
                     {codigo.trimmed(), grade}))
        return QString();
    if (tipo == 1 || tipo == 2)
        return Valor(Entidades::Grade::SqlDescricaoPorCodGradeNomeado(), {grade}).toString().trimmed();
    if (tipo != 3)
        return QString();
    // With kind 3, the first two characters of the grade are a division 1 subgrade and the next
    // two a division 2 subgrade. For example, grade "0103" looks up "01" in division 1 and "03" in
    // division 2.
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("SELECT TIPODIVISAO, CODSUBGRADE, DESCSUBGRADE DESCRICAO FROM SUBGRADE WHERE (CODSUBGRADE "
                                   "= :PSUB1) AND (TIPODIVISAO = 1) UNION SELECT TIPODIVISAO, CODSUBGRADE, DESCSUBGRADE "
                                   "DESCRICAO FROM SUBGRADE WHERE (CODSUBGRADE = :PSUB2) AND (TIPODIVISAO = 2)"));
    q.ParamByName(QStringLiteral("PSUB1")).SetAsString(grade.left(2));
    q.ParamByName(QStringLiteral("PSUB2")).SetAsString(grade.mid(2, 2));
    q.Open();
    if (q.IsEmpty())
        return QString();
    q.First();
    const QString primeiro = q.FieldByName(QStringLiteral("DESCRICAO")).AsString().trimmed();
    // When only one of the two parts is found, its text is used for both halves. So a single row
    // "AZUL" gives "AZUL AZUL".
    q.Next();
    const QString segundo = q.Eof() ? primeiro : q.FieldByName(QStringLiteral("DESCRICAO")).AsString().trimmed();
    return primeiro + QLatin1Char(' ') + segundo;
}

// Cuts the text to n characters, trims it, then pads it back to n with spaces, so list columns
// line up. For example, "CAMISA " with n 25 becomes "CAMISA" followed by 19 spaces.
static QString Ajusta(const QString& t, int n) { return t.left(n).trimmed().leftJustified(n, QLatin1Char(' ')); }

QStringList TVendaPdv::FItensGrade(const QString& codigo, int tipo, const QString& filtro)
{
    QStringList itens;
    const QString cod = codigo.trimmed();
    // For kinds 1 and 2, each row reads "code | description", and kind 1 adds " | stock". Stock
    // comes from the logged-in company's COMPPROD row and is 0 when that row is missing.
    if (tipo == 1 || tipo == 2) {
        TQueryBdeDbExpress q(m_conexao);
        QString sql = QStringLiteral("SELECT PRODGRADE.CODGRADE, GRADE.DESCRICAO, COALESCE(COMPPROD.ESTOQUE,0) AS ESTOQUE "
                                     "FROM PRODGRADE LEFT JOIN GRADE ON (PRODGRADE.CODGRADE = GRADE.CODGRADE) LEFT JOIN "
                                     "COMPPROD ON (COMPPROD.CODPROD = PRODGRADE.CODPROD) AND (COMPPROD.CODGRADE = "
                                     "PRODGRADE.CODGRADE) AND (COMPPROD.CODEMPRESA = :PCODEMPRESA) WHERE "
                                     "PRODGRADE.CODPROD = :PCODPROD");
        // The filter is a contains match on the grade description, bound as a parameter.
        if (!filtro.isEmpty())
            sql += QStringLiteral(" And Grade.Descricao Like '%' || :Descricao || '%'");
        q.SQL().SetText(sql + QStringLiteral(" ORDER BY GRADE.DESCRICAO"));
        q.ParamByName(QStringLiteral("PCODEMPRESA")).SetAsString(LoginContext().CodEmpresa);
        q.ParamByName(QStringLiteral("PCODPROD")).SetAsString(cod);
        if (!filtro.isEmpty())
            q.ParamByName(QStringLiteral("Descricao")).SetAsString(filtro);
        q.Open();
        for (q.First(); !q.Eof(); q.Next()) {
            QString item = q.FieldByName(QStringLiteral("CODGRADE")).AsString().trimmed() + QStringLiteral(" | ") +
                           Ajusta(q.FieldByName(QStringLiteral("DESCRICAO")).AsString(), 25);
            if (tipo == 1)
                item += QStringLiteral(" | ") + FmtQuant(q.FieldByName(QStringLiteral("ESTOQUE")).AsFloat());
            itens << item;
        }
        return itens;
    }
    // Kinds other than 1, 2 and 3 give an empty list.
    if (tipo != 3)
        return itens;
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("SELECT PRODGRADE.CODGRADE, COALESCE(COMPPROD.ESTOQUE,0) AS ESTOQUE FROM PRODGRADE LEFT "
                                   "JOIN COMPPROD ON COMPPROD.CODPROD = PRODGRADE.CODPROD AND COMPPROD.CODGRADE = "
                                   "PRODGRADE.CODGRADE AND COMPPROD.CODEMPRESA = :PCODEMPRESA WHERE PRODGRADE.CODPROD = "
                                   ":PCODPROD ORDER BY PRODGRADE.CODGRADE"));
    q.ParamByName(QStringLiteral("PCODEMPRESA")).SetAsString(LoginContext().CodEmpresa);
    q.ParamByName(QStringLiteral("PCODPROD")).SetAsString(cod);
    q.Open();
    QList<QPair<QString, QString>> linhas;
    for (q.First(); !q.Eof(); q.Next()) {
        const QString g = q.FieldByName(QStringLiteral("CODGRADE")).AsString().trimmed();
        const double estoque = q.FieldByName(QStringLiteral("ESTOQUE")).AsFloat();
        TQueryBdeDbExpress d(m_conexao);
        // Each grade needs its own subgrade look-up. The filter is added only to the division 1
        // half of the UNION.
        QString sql = QStringLiteral("SELECT TIPODIVISAO, CODSUBGRADE, DESCSUBGRADE DESCRICAO FROM SUBGRADE WHERE "
                                     "(CODSUBGRADE = :PSUB1) AND (TIPODIVISAO = 1)");
        if (!filtro.isEmpty())
            sql += QStringLiteral(" AND (SubGrade.DescSubGrade like '%' || :DescSubGrade || '%')");
        sql += QStringLiteral(" UNION SELECT TIPODIVISAO, CODSUBGRADE, DESCSUBGRADE DESCRICAO FROM SUBGRADE WHERE "
                              "(CODSUBGRADE = :PSUB2) AND (TIPODIVISAO = 2)");
        d.SQL().SetText(sql);
        d.ParamByName(QStringLiteral("PSUB1")).SetAsString(g.left(2));
        if (!filtro.isEmpty())
            d.ParamByName(QStringLiteral("DescSubGrade")).SetAsString(filtro);
        d.ParamByName(QStringLiteral("PSUB2")).SetAsString(g.mid(2, 2));
        d.Open();
        QString t1, t2;
        if (!d.IsEmpty()) {
            d.First();
            t1 = QStringLiteral(" | ") + d.FieldByName(QStringLiteral("DESCRICAO")).AsString().trimmed();
            d.Next();
            if (!d.Eof())
                t2 = QStringLiteral(" ") + d.FieldByName(QStringLiteral("DESCRICAO")).AsString().trimmed();
        }
        // When filtering, a grade is kept only if both halves came back. If the division 1 text
        // does not match, only the division 2 row is returned: t1 holds it and t2 stays empty, so
        // the grade is dropped.
        if (!filtro.isEmpty() && (t1.isEmpty() || t2.isEmpty()))
            continue;
        const QString texto = t1 + t2;
        // Ajusta trims the leading space of " | AZUL M". So grade "0103" with 12 in stock gives
        // "0103 | AZUL M" padded to 25 characters, then " | 12".
        linhas << qMakePair(texto, g + QLatin1Char(' ') + Ajusta(texto, 25) + QStringLiteral(" | ") + FmtQuant(estoque));
    }
    // Rows are ordered by their subgrade texts, not by code. The sort is stable, so equal texts
    // keep the grade-code order of the query, and grades with no text come first.
    std::stable_sort(linhas.begin(), linhas.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& l : linhas)
        itens << l.second;
    return itens;
}

void TVendaPdv::PListasSubGrade(const QString& codigo, QStringList& lista1, QStringList& lista2)
{
    lista1.clear();
    lista2.clear();
    // Sets hold each distinct first half and second half of the product's grade codes. A part
    // shared by several grades is therefore listed once.
    QSet<QString> d1, d2;
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("SELECT * FROM PRODGRADE WHERE (CODPROD = :PCODPROD) ORDER BY CODGRADE"));
    q.ParamByName(QStringLiteral("PCODPROD")).SetAsString(codigo.trimmed());
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        const QString g = q.FieldByName(QStringLiteral("CODGRADE")).AsString().trimmed();
        d1.insert(g.left(2));
        d2.insert(g.mid(2, 2));
    }
    // Every subgrade of each division is read, and only those used by this product's grades are
    // kept. Division 1 entries read "desc | code" and division 2 entries read "desc - code".
    for (int tipo : {1, 2}) {
        TQueryBdeDbExpress s(m_conexao);
        s.SQL().SetText(QStringLiteral("SELECT * FROM SUBGRADE WHERE TIPODIVISAO = :PTIPO ORDER BY DESCSUBGRADE"));
        s.ParamByName(QStringLiteral("PTIPO")).SetAsInteger(tipo);
        s.Open();
        for (s.First(); !s.Eof(); s.Next()) {
            const QString c = s.FieldByName(QStringLiteral("CODSUBGRADE")).AsString().trimmed();
            const QString d = s.FieldByName(QStringLiteral("DESCSUBGRADE")).AsString().trimmed();
            if (tipo == 1 && d1.contains(c))
                lista1 << d + QStringLiteral(" | ") + c;
            if (tipo == 2 && d2.contains(c))
                lista2 << d + QStringLiteral(" - ") + c;
        }
    }
    // Sorting compares the whole string, so entries are ordered by description and then by code.
    lista1.sort();
    lista2.sort();
}

bool TVendaPdv::FGradeDoProduto(const QString& codigo, const QString& grade)
{
    // Only the product code is trimmed; the grade is compared as given.
    return ExisteLinha(Entidades::ProdutoGrade::SqlLinhaPorCodProdCodGrade(),
                       {codigo.trimmed(), grade});
}

bool TVendaPdv::PConfirmaGrade(const QString& textoLista)
{
    TLinhaPdv& l = Atual();
    l[ColGrade] = textoLista;
    // The product is processed again with the chosen grade in the line. If that fails, the line is
    // reset and the cursor goes back to the code column. True is still returned, because the
    // choice itself was handled.
    if (!FProcCodProd(false, true, false)) {
        ResetaLinha(Atual());
        Coluna = ColCodigo;
        return true;
    }
    // The current line is read again after the product look-up, and the grade text is written
    // again, so the row holds it whatever that look-up did.
    TLinhaPdv& lr = Atual();
    lr[ColGrade] = textoLista;
    const QString g = textoLista.left(4);
    // Grade "0000" and sales without grade control keep the price the look-up set.
    if (g != QLatin1String("0000") && Sim(m_par.Fat(QStringLiteral("CONTROLEGRADE")))) {
        const double s = FTaxaAumentoPreco();
        const double pg = Valor(Entidades::ProdutoGrade::SqlPrecoGradePorCodProdCodGrade(),
                                {lr[ColCodigo].trimmed(), g})
                              .toDouble();
        // A grade price of its own is used as it is, with no markup. Without one, the promotional
        // price is marked up by the rate; for example, 20.00 at 10% gives 22.00 and price type 5.
        // Otherwise the product's price is used.
        if (pg != 0) {
            lr[ColPreco] = FmtPreco(pg);
        } else if (PromocaoValida() && PF("PRECOPROMO") > 0) {
            lr[ColPreco] = FmtPreco(PF("PRECOPROMO") * (1 + s / 100));
            TipoPrecoAtual = 5;
            lr.TipoPreco = QStringLiteral("5");
        } else {
            lr[ColPreco] = FmtPreco(FPrecoProduto());
        }
        const double esp = FPrecoEspecialLinha(g);
        // A special price counts only if it is nonzero at four decimals. It then replaces the
        // others, marked up by the same rate; for example, 10.00 at 5% gives 10.50.
        if (std::round(esp * 10000) != 0)
            lr[ColPreco] = FmtPreco(esp + esp * s / 100);
    }
    const QString texto = FDescricaoGrade(lr[ColCodigo], g);
    // A missing description leaves the line on the grade with a warning and returns false.
    if (texto.trimmed().isEmpty()) {
        MsgAviso(QStringLiteral("Grade não cadastrada para este produto."));
        return false;
    }
    lr[ColGrade] = g + QStringLiteral(" | ") + texto;
    Coluna = ColQtde;
    // When PDVINCLUIPRODAUTO is "S", the line is finished at once, with quantity and price read
    // back from the cells.
    if (Sim(m_par.Tlm(QStringLiteral("PDVINCLUIPRODAUTO")))) {
        PodeTerminarLinha = true;
        QtdeLinha = LeNumero(lr[ColQtde]);
        PrecoLinha = LeNumero(lr[ColPreco]);
        PTermina();
    }
    return true;
}
