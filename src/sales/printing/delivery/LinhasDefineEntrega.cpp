/*
 * Converts delivery items to and from rows of the define-delivery grid, and checks, regroups,
 * splits and toggles those rows. A row is indexed by the L column constants. Dates are kept as
 * "dd/MM/yyyy" text, with FSemDataEntrega's blanks meaning no date, and quantities are compared as
 * whole ten-thousandths through FQuantidadeDezMil. The checks return the first problem as row,
 * column and message instead of showing it, so the caller decides how to report it and where to
 * put the focus.
 */
#include "sales/printing/delivery/LinhasDefineEntrega.h"

#include "core/FormataMascara.h"
#include "core/FuncoesData.h"
#include "sales/printing/delivery/ControleEntrega.h"

#include <QTime>

#include <cmath>

using L = TLinhaDefineEntrega;

namespace {
QString TextoDataLinhasEntrega(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }
} // namespace

// The same blank form an untouched date mask leaves in the grid.
QString FSemDataEntrega() { return QStringLiteral("  /  /    "); }

// Removing the slashes makes "  /  /    " blank, so a masked empty date counts as empty.
bool FDataEntregaVazia(const QString& texto)
{
    QString d = texto;
    d.remove(QLatin1Char('/'));
    return d.trimmed().isEmpty();
}

// Types other than C, E, L and R, such as D, give an empty code.
QString FStatusDoTipoEntrega(const QString& tipo)
{
    if (tipo == QLatin1String("C"))
        return QStringLiteral("11");
    if (tipo == QLatin1String("E"))
        return QStringLiteral("02");
    if (tipo == QLatin1String("L"))
        return QStringLiteral("10");
    if (tipo == QLatin1String("R"))
        return QStringLiteral("01");
    return QString();
}

TLinhasDefineEntrega FLinhasDosItensEntrega(const QList<TItemEntrega>& itens)
{
    TLinhasDefineEntrega linhas;
    for (const TItemEntrega& i : itens) {
        if (i.CodProd.isEmpty())
            continue;
        L l;
        // A blank type becomes R. CTipoOrigem keeps this first type so that later changes can be
        // detected by FEventoTipoEntrega and FLogsLiberacaoEntrega.
        const QString tipo = i.TipoEntrega.isEmpty() ? QStringLiteral("R") : i.TipoEntrega;
        l[L::CProduto] = i.CodProd;
        l[L::CDescricao] = i.Descricao;
        l[L::CQtde] = i.Quantidade;
        l[L::CTipo] = tipo;
        // An invalid date shows as the blank mask.
        l[L::CData] = i.DataPEntrega.isValid() ? TextoDataLinhasEntrega(i.DataPEntrega.date()) : FSemDataEntrega();
        l[L::CObs] = i.Observacao;
        l[L::CFilial] = i.FilialRetirada;
        l[L::CTipoOrigem] = tipo;
        l[L::CStatusCodigo] = i.Status;
        if (!i.Status.isEmpty())
            l[L::CStatus] = DescricaoStatusCE(i.Status);
        linhas << l;
    }
    return linhas;
}

QList<TItemEntrega> FItensDasLinhasEntrega(const TLinhasDefineEntrega& linhas)
{
    QList<TItemEntrega> itens;
    for (const L& l : linhas) {
        // Rows are kept or dropped by description, not by product code.
        if (l[L::CDescricao].isEmpty())
            continue;
        TItemEntrega i;
        i.CodProd = l[L::CProduto];
        i.Descricao = l[L::CDescricao];
        i.Quantidade = l[L::CQtde];
        i.TipoEntrega = l[L::CTipo];
        i.DataPEntrega = QDateTime(FTextoParaData(l[L::CData]), QTime(0, 0));
        i.FilialRetirada = l[L::CFilial];
        i.Observacao = l[L::CObs];
        itens << i;
    }
    return itens;
}

TDataPrevistaEntrega FChecaDataPrevistaEntrega(const QString& texto, const QDate& movimento)
{
    const QString hoje = TextoDataLinhasEntrega(QDate::currentDate());
    // An empty date returns today's date as the replacement text along with the message. A date
    // before the movement date returns the blank mask instead, with a title.
    if (FDataEntregaVazia(texto))
        return {hoje, QStringLiteral("Atenção! Campo \"Dt. Prevista\" é obrigatorio."), QString()};
    const QString completa = CompletaData(texto);
    const QDate d = FTextoParaData(completa);
    if (!d.isValid())
        return {hoje, QStringLiteral("Data inválida."), QString()};
    if (d < movimento)
        return {FSemDataEntrega(), QStringLiteral("Data da entrega não pode ser menor que a data atual!"),
                QStringLiteral("Atenção")};
    return {completa, QString(), QString()};
}

TRecusaLinhaEntrega FChecaLinhasEntrega(TLinhasDefineEntrega& linhas, const QDate& movimento)
{
    // Checks run in this order: zero quantity, blank type, L without a branch, blank date, then a
    // date before the movement date. Rows before the failing one have already been changed at this
    // point. A default result means every row passed.
    for (int i = 0; i < linhas.size(); ++i) {
        L& l = linhas[i];
        const QString tipo = l[L::CTipo].trimmed();
        if (FQuantidadeDezMil(l[L::CQtde]) == 0)
            return {i, L::CQtde, QStringLiteral("Quantidade do produto não permite Nulo.!")};
        if (tipo.isEmpty())
            return {i, L::CTipo, QStringLiteral("Tipo Entrega do produto não permite Nulo.!")};
        if (tipo == QLatin1String("L") && l[L::CFilial].trimmed().isEmpty())
            return {i, L::CTipo, QStringLiteral("Para Tipo Entrega do produto L deve-se informar a Filial.!")};
        const QString data = l[L::CData];
        if (data == FSemDataEntrega() || FDataEntregaVazia(data))
            return {i, L::CData, QStringLiteral("Data Entrega não pode ser Nula.!")};
        if (FTextoParaData(data) < movimento)
            return {i, L::CData, QStringLiteral("Data Entrega não pode ser menor que data do dia.!")};
        // R and E rows do not use a branch, so any branch left on them is cleared.
        if (tipo == QLatin1String("R") || tipo == QLatin1String("E"))
            l[L::CFilial].clear();
    }
    return {};
}

QString FEventoTipoEntrega(const TLinhasDefineEntrega& linhas, const QString& evento, const QString& tipo,
                           const QString& texto)
{
    if (!EventoPedeSenha(evento))
        return QString();
    QString produtos;
    // Lists the products whose type was changed to tipo. Two such rows append "[123][456]" to
    // texto, and no changed row gives an empty string.
    for (const L& l : linhas)
        if (l[L::CTipo] == tipo && l[L::CTipoOrigem] != tipo)
            produtos += QLatin1Char('[') + l[L::CProduto] + QLatin1Char(']');
    return produtos.isEmpty() ? QString() : texto + produtos;
}

QList<TLogEntrega> FLogsLiberacaoEntrega(const TLinhasDefineEntrega& linhas, const QStringList& eventos,
                                         const QString& documento)
{
    QList<TLogEntrega> log;
    const auto inclui = [&](const QString& usuario, const QString& rotina, const QString& historico, const QString& produto) {
        TLogEntrega l;
        l.Data = QDateTime(QDate::currentDate(), QTime(0, 0));
        l.Hora = QTime::currentTime().toString(QStringLiteral("HH:mm"));
        l.Usuario = usuario;
        l.Rotina = rotina;
        l.Historico = historico;
        l.Produto = produto;
        l.Documento = documento;
        log << l;
    };
    for (const L& l : linhas) {
        const QString tipo = l[L::CTipo];
        // Entry 6 holds the user who released L rows and entry 4 the user who released C rows; an
        // empty entry logs nothing. eventos must have at least seven entries.
        if (tipo == QLatin1String("L") && l[L::CTipoOrigem] != QLatin1String("L") && !eventos[6].isEmpty())
            inclui(eventos[6], QStringLiteral("DefineEntrega"), QStringLiteral("Liberação item para retirada em outra filial"),
                   l[L::CProduto]);
        if (tipo == QLatin1String("C") && l[L::CTipoOrigem] != QLatin1String("C") && !eventos[4].isEmpty())
            inclui(eventos[4], QStringLiteral("Define Entrega"), QStringLiteral("Liberação item tipo Compra"), l[L::CProduto]);
    }
    return log;
}

// Puts the total of every row with the current row's product into the current row, then drops the
// other rows of that product and all rows without a product. With rows A 2, B 1, A 3 and current
// 2, the result is B, A 5, and the function returns 1.
int FReagrupaLinhasEntrega(TLinhasDefineEntrega& linhas, int atual, const QString& formato)
{
    const QString cod = linhas[atual][L::CProduto];
    qint64 soma = 0;
    for (const L& l : std::as_const(linhas))
        if (l[L::CProduto] == cod)
            soma += FQuantidadeDezMil(l[L::CQtde]);
    linhas[atual][L::CQtde] = FQuantidadeTexto(soma, formato);
    // Rows without a product go too.
    int novo = -1;
    TLinhasDefineEntrega ficam;
    for (int i = 0; i < linhas.size(); ++i) {
        // When the current row has no product it is dropped too, and -1 is returned.
        if (i == atual && !cod.isEmpty())
            novo = int(ficam.size());
        if ((i == atual && !cod.isEmpty()) || (linhas[i][L::CProduto] != cod && !linhas[i][L::CProduto].isEmpty()))
            ficam << linhas[i];
    }
    linhas = ficam;
    return novo;
}

void PRedistribuiLinhaEntrega(TLinhasDefineEntrega& linhas, int atual, const QList<TLinhaRedistribuicao>& novas)
{
    // Inserts one blank row after the current row for each extra part, so three parts add two
    // rows. An empty list leaves the rows unchanged.
    for (int k = 1; k < novas.size(); ++k)
        linhas.insert(atual + 1, L());
    for (int k = 0; k < novas.size(); ++k) {
        const TLinhaRedistribuicao& r = novas.at(k);
        L& l = linhas[atual + k];
        l[L::CProduto] = r.CodProduto;
        l[L::CDescricao] = r.Produto;
        // The quantity passes through ten-thousandths and is shown with three decimals.
        l[L::CQtde] = FFormataNumeroPicture(QStringLiteral("####0.000"), double(FQuantidadeDezMil(r.Quantidade)) / 10000.0);
        l[L::CTipo] = r.TipoEntrega;
        l[L::CData] = r.Data;
        l[L::CObs] = r.Observacao;
        l[L::CFilial] = r.FilialRetirada;
        l[L::CStatus] = DescricaoStatusCE(FStatusDoTipoEntrega(r.TipoEntrega));
    }
}

void PAlternaTipoEntrega(TLinhaDefineEntrega& l, const QDate& movimento)
{
    // Any type other than R becomes R. R becomes E, dated on the movement day. The note and branch
    // are cleared either way.
    if (l[L::CTipo] != QLatin1String("R")) {
        l[L::CTipo] = QStringLiteral("R");
        l[L::CStatus] = DescricaoStatusCE(QStringLiteral("01"));
    } else {
        l[L::CTipo] = QStringLiteral("E");
        l[L::CData] = TextoDataLinhasEntrega(movimento);
        l[L::CStatus] = DescricaoStatusCE(QStringLiteral("02"));
    }
    l[L::CObs].clear();
    l[L::CFilial].clear();
}

// ---- Redistribution of a row over dates ------------------------------------

bool FLeQuantidadeEntrega(QString texto, double& valor)
{
    // Reads the Brazilian form: "1.234,5" becomes "1234.5", which reads as 1234.5. Empty text
    // gives false.
    texto = texto.trimmed();
    texto.remove(QLatin1Char('.'));
    texto.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    valor = texto.toDouble(&ok);
    return ok && !texto.isEmpty();
}

TCelulaRedistribuicao FChecaDataRedistribuicao(const QString& texto, bool noOk)
{
    const QString atencao = QStringLiteral("Atenção");
    // Blank text fails here only when noOk is set; otherwise it goes on to CompletaData. The date
    // is compared with today, not with the movement date.
    if (noOk && FDataEntregaVazia(texto))
        return {QString(), QStringLiteral("Data nao pode ser Nula! "), QStringLiteral("Atenção!")};
    const QString completa = CompletaData(texto);
    const QDate d = FTextoParaData(completa);
    if (!d.isValid())
        return {completa, noOk ? QStringLiteral("Data inválida! ") : QStringLiteral("Data inválida!"), atencao};
    if (d < QDate::currentDate())
        return {completa,
                QStringLiteral("A data da entrega deve igual ou maior que ") + TextoDataLinhasEntrega(QDate::currentDate()) +
                    (noOk ? QStringLiteral(" .") : QStringLiteral(".")),
                atencao};
    return {completa, QString(), QString()};
}

TCelulaRedistribuicao FChecaQuantidadeRedistribuicao(const QString& texto, const QString& mascara, bool noOk)
{
    TCelulaRedistribuicao r;
    double q = 0;
    // Unreadable text is an error when noOk is set. Otherwise it counts as 0, its text becomes the
    // mask's zero, and the q <= 0 branch below adds the message.
    if (!FLeQuantidadeEntrega(texto, q)) {
        if (noOk)
            return {QString(), QStringLiteral("Quantidade não pode ser zero"), QStringLiteral("Atenção")};
        q = 0;
        r.Texto = FFormataNumeroPicture(mascara, 0);
    }
    double relido = 0;
    const QString formatado = FFormataNumeroPicture(mascara, q);
    FLeQuantidadeEntrega(formatado, relido);
    // The value is formatted with the mask and read back; a mask that keeps fewer decimals than
    // the value gives a different number, which counts as fractioning.
    if (std::fabs(relido - q) > 1e-9) {
        r.Mensagem = QStringLiteral("Produto não permite fracionamento");
        r.Informacao = true;
    } else if (q <= 0) {
        r.Mensagem = noOk ? QStringLiteral("Quantidade deve ser positiva") : QStringLiteral("Quantidade inválida! ");
        r.Titulo = noOk ? QStringLiteral("Atenção") : QStringLiteral("Atenção!");
    } else {
        r.Texto = formatado;
    }
    return r;
}

QString FDivergenciaRedistribuicao(qint64 item, qint64 soma)
{
    // Values are in ten-thousandths: item 50000 against a total of 30000 reports 5.000, 3.000 and
    // a remainder of 2.000.
    if (soma == item)
        return QString();
    auto f = [](qint64 v) { return FFormataNumeroPicture(QStringLiteral("0.000"), double(v) / 10000.0); };
    return QStringLiteral("Divergência nos Campos de Quantidade!\n\n Quantidade: ") + f(item) + QStringLiteral("\n Informado: ") +
           f(soma) + QStringLiteral("\n Restante: ") + f(item - soma);
}
