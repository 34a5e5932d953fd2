/*
 * Holds the decisions of the stock entry/exit screen as free functions. Refusal checks return a
 * message, where an empty string means the input is accepted. The file also covers the price
 * rules, the formatting and parsing of grid rows, and the stock checks that go to the database.
 * The grid functions read rows as lists of cell texts indexed by the movensai column enum, so they
 * depend on that column order. The database checks delegate to FVerificaEstoque,
 * TConsultasMovEnSai and TGravacaoMovEnSai, and they stop at the first refusal.
 */
#include "stock/RegrasMovEnSai.h"

#include "core/FormataNumero.h"
#include "stock/ConsultasMovEnSai.h"
#include "stock/GravaMovEnSai.h"

// The checks run in order, so a blank kind is reported as blank even when conhecido is false.
QString FRecusaTipoMovEnSai(const QString& tipo, bool conhecido, bool soCompras)
{
    if (tipo.isEmpty())
        return QStringLiteral("O tipo do movimento não pode ficar em branco.");
    if (!conhecido)
        return QStringLiteral("Tipo inválido!");
    if (tipo != QLatin1String("C") && soCompras)
        return QStringLiteral("O sistema está configurado para permitir somente compras!");
    return QString();
}

// Inclusao with a document that is found refuses, and any other option with a missing document
// refuses; the two remaining cases pass.
QString FRecusaDocumentoMovEnSai(TOpcao modo, bool achado)
{
    if (modo == TOpcao::Inclusao && achado)
        return QStringLiteral("Documento já cadastrado!");
    if (modo != TOpcao::Inclusao && !achado)
        return QStringLiteral("Documento não cadastrado!");
    return QString();
}

// Examples: with informaCusto off and kind S, typed 10 gives true. With kind C, typed 0 gives true
// and typed 10 gives false. With informaCusto on, typed -1 gives true and typed 5 gives false.
bool FUsaPrecoMedioMovEnSai(bool informaCusto, const QString& tipo, double valorDigitado)
{
    if (!informaCusto && tipo != QLatin1String("C"))
        return true;
    return (!informaCusto && valorDigitado == 0) || (informaCusto && valorDigitado <= 0);
}

bool FPrecoObrigatorioMovEnSai(bool informaCusto, const QString& tipo)
{
    return tipo == QLatin1String("C") || informaCusto;
}

QStringList FCelulasItemMovEnSai(const TItemGuardadoMovEnSai& item, double valor)
{
    // The standard grade code 0000 is shown with its label; any other code is shown bare.
    const QString grade =
        item.CodGrade == QLatin1String("0000") ? QStringLiteral("0000 - GRADE PADRÃO") : item.CodGrade;
    // The selection cell is left empty, and the total is the quantity times the value passed in,
    // not a stored total.
    return {QString(),
            item.CodProd,
            item.Descricao,
            item.UnidadeSaida,
            grade,
            FFormataNumero(item.Quantidade, 3),
            FFormataNumero(valor, 2),
            FFormataNumero(item.Quantidade * valor, 2),
            item.Referencia};
}

QString FAvisoMinimoSeriesMovEnSai(int digitadas)
{
    const QString n = QString::number(digitadas);
    // \r separates the lines of the message. With digitadas 3, the number 3 appears both as the
    // count typed and as the minimum.
    return QStringLiteral("Este produto já possui ") + n +
           QStringLiteral(" nº(s) de série digitado(s).\rSua quantidade mínima é : ") + n +
           QStringLiteral(".\rPara alterar a quantidade do produto, exclua primeiro a(s) série(s) digitada(s).");
}

QString FTextoAposTeclaMovEnSai(const QString& atual, const QString& tecla, bool apaga, bool continua)
{
    // Example with atual "12": Backspace while continuing gives "1", and Backspace when starting
    // over gives "". Key "5" while continuing gives "125", and when starting over gives "5".
    if (apaga)
        return continua ? atual.left(atual.size() - 1) : QString();
    return (continua ? atual : QString()) + tecla;
}

QString FRecusaRetiradosMovEnSai(TConexao* principal, TConexao* livro, const TDocMovEnSai& d, const QString& modo)
{
    TGravacaoMovEnSai g(livro);
    // Each item dropped from the document goes through the stock check first and then the writer's
    // own removal check; the first message ends the loop.
    for (const TItemMovEnSai& i : FItensRetiradosMovEnSai(livro, d)) {
        QString msg;
        const QString celula = FFormataNumero(i.Quantidade, 3);
        // An entry passes quantity 0 here, other kinds pass the item's quantity. Because of
        // short-circuit evaluation, the assignment to msg from FConfereRemocaoItem only runs when
        // the stock check passed.
        if (FVerificaEstoque(principal, d, modo, i.CodProd, i.CodGrade, d.TipoMov == QLatin1String("E") ? 0.0 : i.Quantidade,
                             celula, msg) != EstoquePassa ||
            !(msg = g.FConfereRemocaoItem(d, i)).isEmpty())
            return msg;
    }
    return QString();
}

QString FRecusaExclusaoMovEnSai(TConexao* principal, const TDocMovEnSai& d)
{
    // Only entries are checked; every other kind passes here.
    if (d.TipoMov != QLatin1String("E"))
        return QString();
    for (const TItemMovEnSai& i : d.Itens) {
        QString msg;
        if (FVerificaEstoque(principal, d, QStringLiteral("E"), i.CodProd, i.CodGrade, i.Quantidade,
                             FFormataNumero(i.Quantidade, 3), msg, false) != EstoquePassa)
            return msg;
    }
    return QString();
}

bool FExcluiItemGuardadoMovEnSai(TConexao* principal, TConexao* livro, const TDocMovEnSai& d, const QString& codProd,
                                 const QString& codGrade)
{
    TItemMovEnSai item;
    item.CodProd = codProd;
    item.CodGrade = codGrade;
    const QVariant guardada =
        TConsultasMovEnSai(principal, d.CodEmpresa).QuantidadeGuardada(d.Data, d.TipoMov, d.Documento, codProd, codGrade);
    // A null quantity means the row is not stored, so there is nothing to remove and the call
    // counts as done.
    if (guardada.isNull())
        return true;
    // The stored quantity, as typed: the writer converts it to the ledger's unit.
    item.Quantidade = guardada.toDouble();
    return TGravacaoMovEnSai(livro).ExcluiItem(d, item);
}

using namespace movensai;

double FNumeroCelulaMovEnSai(const QString& texto)
{
    double v = 0;
    // Example: "abc" gives 0. The parsed value is used only when FLeNumeroCelula reports
    // NumeroValido.
    return FLeNumeroCelula(texto, v) == NumeroValido ? v : 0;
}

QVector<TItemMovEnSai> FItensMovEnSai(const QList<QStringList>& linhas)
{
    QVector<TItemMovEnSai> itens;
    for (const QStringList& l : linhas) {
        TItemMovEnSai i;
        // value() returns an empty string for a cell past the end of a short row, so that row is
        // skipped like one without a code.
        i.CodProd = l.value(ColCodigo).trimmed();
        if (i.CodProd.isEmpty())
            continue;
        // Only the first four characters form the grade code, since the cell may also carry a
        // label, as in 0000 - GRADE PADRÃO.
        i.CodGrade = l.value(ColGrade).left(4);
        if (i.CodGrade.trimmed().isEmpty())
            i.CodGrade = QStringLiteral("0000");
        i.Quantidade = FNumeroCelulaMovEnSai(l.value(ColQtde));
        i.ValorUnit = FNumeroCelulaMovEnSai(l.value(ColValor));
        itens.append(i);
    }
    return itens;
}

double FTotalMovEnSai(const QList<QStringList>& linhas)
{
    double total = 0;
    for (const QStringList& l : linhas)
        if (!l.value(ColCodigo).isEmpty())
            total += FNumeroCelulaMovEnSai(l.value(ColQtde)) * FNumeroCelulaMovEnSai(l.value(ColValor));
    return total;
}

int FLinhaComGradeMovEnSai(const QList<QStringList>& linhas, int linha, const QString& codProd, const QString& codGrade)
{
    for (int i = 0; i < linhas.size(); ++i)
        if (i != linha && linhas.at(i).value(ColCodigo).trimmed() == codProd && linhas.at(i).value(ColGrade).left(4) == codGrade)
            return i;
    return -1;
}
