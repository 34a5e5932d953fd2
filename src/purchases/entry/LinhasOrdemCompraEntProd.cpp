/*
 * Builds the cell texts of the purchase-order lists used by the entry and decides what marking an
 * order line does. Numbers are written in the Brazilian locale with decimal counts from PARAFAT,
 * and FNumeroOcEntProd reads them back. FMarcaItemOcEntProd checks, in order: an existing mark,
 * the product already on the invoice, an empty code, lot control, balance, and the quantity lock.
 * FLinhasMarcadasOcEntProd maps marked rows back to the order's lines.
 */
#include "purchases/entry/LinhasOrdemCompraEntProd.h"

#include "core/GravadorRegistro.h"
#include "core/db/QueryBdeDbExpress.h"
#include "purchases/entry/ConsultasEntProd.h"
#include "purchases/entry/GravaEntProd.h"
#include "purchases/entry/LotesEntProd.h"
#include "purchases/entry/OrdemCompraEntProd.h"

#include <QLocale>

#include <algorithm>

namespace {

const QLocale kBrLinhasOc(QLocale::Portuguese, QLocale::Brazil);

// A negative decimal count is treated as 0.
QString CasasLinhasOc(double v, int casas) { return kBrLinhasOc.toString(v, 'f', std::max(0, casas)); }

QString CampoLinhasOc(TQueryBdeDbExpress& q, const char* nome)
{
    return q.FieldByName(QString::fromLatin1(nome)).AsString().trimmed();
}

QString DataLinhasOc(TQueryBdeDbExpress& q, const char* nome)
{
    return q.FieldByName(QString::fromLatin1(nome)).AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
}

// Mark shown in the first column of a line with nothing left to deliver.
const QString kSemSaldoLinhasOc = QStringLiteral("-------");

} // namespace

double FNumeroOcEntProd(QString texto)
{
    texto = texto.trimmed();
    texto.remove(QLatin1Char('.'));
    texto.replace(QLatin1Char(','), QLatin1Char('.'));
    return texto.toDouble();
}

QList<QStringList> FLinhasOrdensAbertasEntProd(TConexao* conexao)
{
    TQueryBdeDbExpress q(conexao);
    TConsultasEntProd(conexao).AbreOrdensAbertas(q);
    QList<QStringList> linhas;
    // A null issue date leaves its cell empty instead of formatting a default date.
    for (; !q.Eof(); q.Next())
        linhas << QStringList{CampoLinhasOc(q, "NUMEROOC"),
                              q.FieldByName(QStringLiteral("DT_EMISSAO")).IsNull() ? QString() : DataLinhasOc(q, "DT_EMISSAO"),
                              CampoLinhasOc(q, "CODCOMPRADOR"),
                              CampoLinhasOc(q, "NOMEC"),
                              CampoLinhasOc(q, "CODFORNEC"),
                              CampoLinhasOc(q, "NOMEF"),
                              CampoLinhasOc(q, "CODPRAZO"),
                              CampoLinhasOc(q, "DESCRICAO")};
    return linhas;
}

TGradeItensOc FGradeItensOcEntProd(TConexao* conexao, const QString& codEmpresa, const QString& numeroOc,
                                   const QDate& entrada)
{
    TGradeItensOc g;
    // Grades are on unless CONTROLEGRADE is exactly "N".
    g.Grades = FParametroFat(conexao, QStringLiteral("CONTROLEGRADE")) != QLatin1String("N");
    const int casasQtde = FParametroFat(conexao, QStringLiteral("DECIMAISQTDEENT")).toInt();
    const int casasValor = FParametroFat(conexao, QStringLiteral("DECIMAISVLRENT")).toInt();
    g.Titulos = QStringList{QStringLiteral("Sel"), QStringLiteral("Código"), QStringLiteral("Descrição")};
    if (g.Grades)
        g.Titulos << QStringLiteral("Grade");
    g.Titulos << QStringLiteral("Qtde") << QStringLiteral("Preço") << QStringLiteral("Entregue")
              << QStringLiteral("Sub-Total");
    for (const auto& l : TOrdemCompraEntProd(conexao).FLinhas(codEmpresa, numeroOc, entrada)) {
        // With grades, a line is without balance only when delivered equals ordered exactly.
        // Without grades, delivered must reach or pass the ordered quantity.
        const bool semSaldo = g.Grades ? l.QuantEntregue == l.Quantidade : l.QuantEntregue >= l.Quantidade;
        QStringList valores{semSaldo ? kSemSaldoLinhasOc : QString(), l.CodItem, l.Descricao};
        if (g.Grades)
            valores << TConsultasEntProd(conexao).TextoGrade(l.CodItem, l.CodGrade);
        // Price is shown net of discount, and the subtotal is quantity times that net price. For
        // example, 3 × (10 − 1) = 27.
        valores << CasasLinhasOc(l.Quantidade, casasQtde) << CasasLinhasOc(l.PrecoUnit - l.Desconto, casasValor)
                << CasasLinhasOc(l.QuantEntregue, casasQtde) << CasasLinhasOc(l.Quantidade * (l.PrecoUnit - l.Desconto), casasValor);
        g.Linhas << valores;
    }
    return g;
}

QList<QStringList> FLinhasItensPendentesOcEntProd(TConexao* conexao, const QString& numeroOc,
                                                  const QString& codEmpresa)
{
    TQueryBdeDbExpress q(conexao);
    TConsultasEntProd(conexao).AbreItensPendentesOC(q, numeroOc, codEmpresa);
    QList<QStringList> linhas;
    // Values in the pending list always use two decimals, not the PARAFAT counts.
    auto valor = [&q](const char* nome) { return CasasLinhasOc(q.FieldByName(QString::fromLatin1(nome)).AsFloat(), 2); };
    for (; !q.Eof(); q.Next())
        linhas << QStringList{CampoLinhasOc(q, "NUMEROOC"),       CampoLinhasOc(q, "CODITEM"),   valor("QUANTENTREGUE"),
                              valor("QUANTIDADE"), valor("PRECOUNIT"), DataLinhasOc(q, "DT_ENTREGA")};
    return linhas;
}

TMarcaItemOc FMarcaItemOcEntProd(TConexao* conexao, const TLinhaMarcaOc& linha)
{
    TMarcaItemOc m;
    // Any existing mark decides alone: "*" unmarks the line, and any other mark, such as
    // "-------", does nothing.
    if (!linha.Marca.isEmpty()) {
        m.Reacao = linha.Marca == QLatin1String("*") ? TMarcaItemOc::Desmarca : TMarcaItemOc::Nenhuma;
        return m;
    }
    // The invoice is checked before the empty-code test, and the grade is passed only when grades
    // are kept.
    if (TGravaEntProd(conexao).FMontaSqlNfEntrI(linha.CodEmpresa, linha.NumeroNf, linha.CodFornec, linha.Codigo,
                                                linha.Grades ? linha.Grade : QString())) {
        m.Reacao = TMarcaItemOc::JaNaNota;
        m.Aviso = QStringLiteral("Produto já cadastrado nessa Nota Fiscal.");
        return m;
    }
    if (linha.Codigo.isEmpty()) {
        m.Reacao = TMarcaItemOc::SemCodigo;
        return m;
    }
    // Recusa is set before the lot and balance checks, so their early returns refuse the line.
    m.Reacao = TMarcaItemOc::Recusa;
    if (TLotesEntProd(conexao).FControlaLote(linha.Codigo)) {
        m.Aviso = TLotesEntProd::MensagemControlaLote();
        return m;
    }
    // Quantity "10,000" and delivered "7,500" give a balance of 2.5.
    m.Saldo = FNumeroOcEntProd(linha.Quantidade) - FNumeroOcEntProd(linha.Entregue);
    m.Casas = FParametroFat(conexao, QStringLiteral("DECIMAISQTDEENT")).toInt();
    // A zero or negative balance refuses the line. The two messages differ only in capitalisation.
    if (m.Saldo <= 0) {
        m.Aviso = QStringLiteral("Não existe saldo para este produto nesta O.C.\r") +
                  (linha.Grades ? QStringLiteral("Operação será Cancelada.") : QStringLiteral("Operação será cancelada."));
        return m;
    }
    m.TextoSaldo = CasasLinhasOc(m.Saldo, m.Casas);
    // With the quantity lock on, the whole balance is taken and no quantity is asked.
    if (FParametroFat(conexao, QStringLiteral("BLOQUEIAALTERACAOQTITEMNF")) == QLatin1String("S")) {
        m.Reacao = TMarcaItemOc::SaldoIntegral;
        m.Aviso = QStringLiteral("Não é possível alterar a quantidade na importação de OC.\rSerá importado a "
                                 "quantidade restante integral.");
        return m;
    }
    m.Reacao = TMarcaItemOc::PedeQuantidade;
    // Only the comma is converted here; thousands dots are not removed as FNumeroOcEntProd does.
    m.Tolerancia =
        FParametroFat(conexao, QStringLiteral("PERCTOLQTDEOC")).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    return m;
}

bool FFaltaMarcarOcEntProd(const QList<QStringList>& lista)
{
    // A row is unmarked when it has a code in cell 1 and an empty cell 0. A "-------" row
    // therefore counts as marked.
    return std::any_of(lista.begin(), lista.end(),
                       [](const QStringList& r) { return !r.value(1).isEmpty() && r.value(0).isEmpty(); });
}

QList<QPair<TOrdemCompraEntProd::TLinha, double>>
FLinhasMarcadasOcEntProd(const QList<QStringList>& lista, const QStringList& quantidades,
                         const QList<TOrdemCompraEntProd::TLinha>& linhas, bool grades)
{
    QList<QPair<TOrdemCompraEntProd::TLinha, double>> marcadas;
    for (int r = 0; r < lista.size(); ++r) {
        if (lista[r].value(0) != QLatin1String("*"))
            continue;
        const QString codigo = lista[r].value(1);
        // The grade cell is cut to four characters, and the first order line matching code and
        // grade is taken.
        const QString grade = grades ? lista[r].value(3).left(4) : QString();
        const auto achada = std::find_if(linhas.begin(), linhas.end(), [&](const TOrdemCompraEntProd::TLinha& l) {
            return l.CodItem == codigo && (!grades || l.CodGrade == grade);
        });
        if (achada != linhas.end())
            marcadas.append({*achada, FNumeroOcEntProd(quantidades.value(r))});
    }
    return marcadas;
}
