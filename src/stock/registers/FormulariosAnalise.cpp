/*
 * Reads the items of one fuel receipt and prints them on the two regulatory forms.
 * FConsultaFormulario joins the receipt header and items with product, supplier, branch and
 * carrier, and turns each row into a map of trimmed text keyed by column name. PGeraModelo5 and
 * PGeraModelo6 take those maps and write them through a TSaidaRelatorio: they set its page header,
 * titles and width before Inicia and call Finaliza at the end. The generators read only the map,
 * so a key missing from it prints as blank.
 */
#include "stock/registers/FormulariosAnalise.h"

#include "core/db/QueryBdeDbExpress.h"
#include "core/ui/RelatorioPosto.h"

#include <QLocale>

namespace {

// Puts a dash after the third character of a plate longer than three, so "ABC1234" becomes
// "ABC-1234"; plates of three characters or fewer come back unchanged.
QString Placa(const QString& p) { return p.size() > 3 ? p.left(3) + QLatin1Char('-') + p.mid(3) : p; }

// Label and value go out as one cell at column 0. The true flag is the same one the last cell of
// each Modelo 6 table row passes, so each call makes a line of its own.
void Linha(TSaidaRelatorio& s, const QString& rotulo, const QString& valor)
{
    s.Coluna(rotulo + valor, 0, true);
}

} // namespace

QVector<TLinhaFormulario> FConsultaFormulario(TConexao* conexao, const QString& numero)
{
    TQueryBdeDbExpress q(conexao);
    // The left joins keep an item whose product, supplier, branch or carrier is missing; those
    // columns come back empty. The inner join with ANALISI means a receipt without items yields no
    // rows.
    q.SQL().SetText(QStringLiteral(
        "select C.NFRECBE, C.EMISREC, I.CODPROD, I.LACRE, I.CODFORNEC, I.NFPROD, I.MOTORISTA, I.RGMOTORISTA, I.PLACA, "
        "P.DESCRICAO, F.NOME, F.CGCCPF, FI.RAZAOSOCIAL, FI.CGC, FI.ENDERECO, FI.BAIRRO, FI.CIDADE, FI.ESTADO, I.VOLPROD, "
        "I.ANALISTA, I.TEORGASOL, I.TEORAEHC, I.DENSIDADE, I.MASSA, I.CORPRODUTO, I.ASPECTO, T.CODTRANSPT, "
        "T.NOME as NOMETRANS, T.CGCCPF as TRANSCGC from ANALISC C join ANALISI I on I.NFRECBE = C.NFRECBE "
        "left join PRODUTO P on P.CODPROD = I.CODPROD left join FORNECE F on F.CODFORNEC = I.CODFORNEC "
        "left join FILIAIS FI on FI.CODEMPRESA = I.CODEMPRESA left join TRANSPT T on T.CODTRANSPT = I.CODTRANSP "
        "where C.NFRECBE = :N"));
    q.ParamByName(QStringLiteral("N")).SetAsString(numero);
    q.Open();
    QVector<TLinhaFormulario> r;
    // These are copied as trimmed text. EMISREC and VOLPROD are left out because they are
    // formatted on their own below.
    const QStringList colunas{QStringLiteral("NFRECBE"),   QStringLiteral("LACRE"),       QStringLiteral("NFPROD"),
                              QStringLiteral("MOTORISTA"), QStringLiteral("RGMOTORISTA"), QStringLiteral("PLACA"),
                              QStringLiteral("DESCRICAO"), QStringLiteral("NOME"),        QStringLiteral("CGCCPF"),
                              QStringLiteral("RAZAOSOCIAL"), QStringLiteral("CGC"),       QStringLiteral("ENDERECO"),
                              QStringLiteral("BAIRRO"),    QStringLiteral("CIDADE"),      QStringLiteral("ESTADO"),
                              QStringLiteral("ANALISTA"),  QStringLiteral("TEORGASOL"),   QStringLiteral("TEORAEHC"),
                              QStringLiteral("DENSIDADE"), QStringLiteral("MASSA"),       QStringLiteral("CORPRODUTO"),
                              QStringLiteral("ASPECTO"),   QStringLiteral("NOMETRANS"),   QStringLiteral("TRANSCGC")};
    for (q.First(); !q.Eof(); q.Next()) {
        TLinhaFormulario l;
        for (const QString& c : colunas)
            l[c] = q.FieldByName(c).AsString().trimmed();
        // The receipt's emission date as day/month/year, for example "05/03/2024".
        l[QStringLiteral("EMISREC")] = q.FieldByName(QStringLiteral("EMISREC")).AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
        // QString::number uses its shortest general form, so 15000 prints as "15000" and 1234.5 as
        // "1234.5".
        l[QStringLiteral("VOLPROD")] = QString::number(q.FieldByName(QStringLiteral("VOLPROD")).AsFloat());
        // Overwrites the plate copied in the loop with its dashed form.
        l[QStringLiteral("PLACA")] = Placa(l[QStringLiteral("PLACA")]);
        r.append(l);
    }
    return r;
}

// Each item fills its own page. If Inicia fails, the function returns false before anything is
// written. With no items, only Inicia and Finaliza run.
bool PGeraModelo5(TSaidaRelatorio& s, const QVector<TLinhaFormulario>& linhas, const QString& nome)
{
    s.PageHeader = true;
    s.Title1 = QStringLiteral("MODELO 5 - PORTARIA ANP 248/2000");
    s.Title2 = QStringLiteral("AMOSTRA-TESTEMUNHA");
    s.PageWidth = 75;
    if (!s.Inicia(nome))
        return false;
    for (int i = 0; i < linhas.size(); ++i) {
        const TLinhaFormulario& l = linhas[i];
        Linha(s, QStringLiteral("PRODUTO.........: "), l.value(QStringLiteral("DESCRICAO")));
        Linha(s, QStringLiteral("DATA COLETA.....: "), l.value(QStringLiteral("EMISREC")));
        // Empty label and value give a blank spacing line.
        Linha(s, QString(), QString());
        Linha(s, QStringLiteral("NUMERO DO LACRE..................: "), l.value(QStringLiteral("LACRE")));
        Linha(s, QStringLiteral("DISTRIBUIDOR.....................: "), l.value(QStringLiteral("NOME")));
        Linha(s, QStringLiteral("CNPJ DO DISTRIBUIDOR.............: "), l.value(QStringLiteral("CGCCPF")));
        Linha(s, QStringLiteral("Nº NOTA FISCAL DO RECEBIMENTO....: "), l.value(QStringLiteral("NFRECBE")));
        Linha(s, QStringLiteral("TRANSPORTADOR....................: "), l.value(QStringLiteral("NOMETRANS")));
        Linha(s, QStringLiteral("CNPJ DO TRANSPORTADOR............: "), l.value(QStringLiteral("TRANSCGC")));
        Linha(s, QStringLiteral("NOME DO MOTORISTA................: "), l.value(QStringLiteral("MOTORISTA")));
        Linha(s, QStringLiteral("Nº DO RG DO MOTORISTA............: "), l.value(QStringLiteral("RGMOTORISTA")));
        Linha(s, QStringLiteral("PLACA DO CAMINHAO - TANQUE.......: "), l.value(QStringLiteral("PLACA")));
        Linha(s, QStringLiteral("RAZAO SOCIAL DO RUZIR REVENDEDOR.: "), l.value(QStringLiteral("RAZAOSOCIAL")));
        Linha(s, QStringLiteral("CNPJ DO RUZIR REVENDEDOR.........: "), l.value(QStringLiteral("CGC")));
        Linha(s, QString(), QString());
        Linha(s, QString(), QString());
        Linha(s, QStringLiteral("ASSINATURA DO MOTORISTA..........: "), QString(28, QLatin1Char('_')));
        for (int k = 0; k < 3; ++k)
            Linha(s, QString(), QString());
        // The signature rule starts at column 15 and its caption at 16. NovaPagina then starts a
        // new page after every item, including the last.
        s.Coluna(QString(44, QLatin1Char('_')), 15, true);
        s.Coluna(QStringLiteral("ASSINATURA DO RESPONSÁVEL PELO RECEBIMENTO"), 16, true);
        s.NovaPagina();
    }
    s.Finaliza();
    return true;
}

bool PGeraModelo6(TSaidaRelatorio& s, const QVector<TLinhaFormulario>& linhas, const QString& nome)
{
    s.PageHeader = true;
    s.Title1 = QStringLiteral("MODELO 6 - PORTARIA ANP 248/2000");
    s.Title2 = QStringLiteral("REGISTRO DAS ANALISES DE QUALIDADE");
    s.PageWidth = 102;
    if (!s.Inicia(nome))
        return false;
    // The station block reads the last item's branch columns. With no items, an empty map prints
    // the labels alone.
    const TLinhaFormulario posto = linhas.isEmpty() ? TLinhaFormulario() : linhas.last();
    const QList<QPair<QString, QString>> estacao{
        {QStringLiteral("RAZAO SOCIAL DO RUZIR REVEND.: "), QStringLiteral("RAZAOSOCIAL")},
        {QStringLiteral("CNPJ DO RUZIR REVEND.........: "), QStringLiteral("CGC")},
        {QStringLiteral("ENDERECO DO RUZIR REVEND.....: "), QStringLiteral("ENDERECO")},
        {QStringLiteral("BAIRRO.......................: "), QStringLiteral("BAIRRO")},
        {QStringLiteral("CIDADE.......................: "), QStringLiteral("CIDADE")},
        {QStringLiteral("ESTADO.......................: "), QStringLiteral("ESTADO")}};
    for (const auto& [rotulo, col] : estacao)
        s.Coluna(rotulo + posto.value(col), 2, true);
    s.Coluna(QString(), 0, true);
    // Each row prints its label at column 2, then one 25-wide column per item. Item k's value goes
    // at 1+25k and its bar at 24+25k: the first item at 26 with its bar at 49, the second at 51
    // with its bar at 74. The closing call with true lands at 1+25(n+1); for two items that is 76.
    const auto tabela = [&](const QString& titulo, const QList<QPair<QString, QString>>& linhasTabela) {
        // The title is centred-ish at column 37, followed by a 99-dash rule from column 2.
        s.Coluna(titulo, 37, true);
        s.Coluna(QString(99, QLatin1Char('-')), 2, true);
        for (const auto& [rotulo, col] : linhasTabela) {
            s.Coluna(rotulo, 2, false);
            for (int k = 1; k <= linhas.size(); ++k) {
                s.Coluna(linhas[k - 1].value(col), 1 + 25 * k, false);
                s.Coluna(QStringLiteral("|"), 24 + 25 * k, false);
            }
            s.Coluna(QString(), 1 + 25 * (linhas.size() + 1), true);
        }
    };
    tabela(QStringLiteral("DADOS DE RECEBIMENTO"),
           {{QStringLiteral("PRODUTO................: "), QStringLiteral("DESCRICAO")},
            {QStringLiteral("VOLUME RECEBIDO........: "), QStringLiteral("VOLPROD")},
            {QStringLiteral("DATA DA COLETA.........: "), QStringLiteral("EMISREC")},
            {QStringLiteral("DISTRIBUIDOR...........: "), QStringLiteral("NOME")},
            {QStringLiteral("CNPJ DO DISTRIBUIDOR...: "), QStringLiteral("CGCCPF")},
            {QStringLiteral("TRANSPORTADOR..........: "), QStringLiteral("NOMETRANS")},
            {QStringLiteral("CNPJ DO TRANSPORTADORA.: "), QStringLiteral("TRANSCGC")},
            {QStringLiteral("NOTA FISC. PRODUTO.....: "), QStringLiteral("NFPROD")},
            {QStringLiteral("PLACA CAMINHAO/REBOQUE.: "), QStringLiteral("PLACA")},
            {QStringLiteral("NOME MOTORISTA.........: "), QStringLiteral("MOTORISTA")},
            {QStringLiteral("RG DO MOTORISTA........: "), QStringLiteral("RGMOTORISTA")},
            {QStringLiteral("NOME DO ANALISTA.......: "), QStringLiteral("ANALISTA")}});
    // A blank line separates the receipt table from the results table.
    s.Coluna(QString(), 0, true);
    tabela(QStringLiteral("RESULTADO DAS ANALISES"),
           {{QStringLiteral("ASPECTO................: "), QStringLiteral("ASPECTO")},
            {QStringLiteral("COR PRODUTO............: "), QStringLiteral("CORPRODUTO")},
            {QStringLiteral("DENSIDADE. REL. 20/4ºC.: "), QStringLiteral("DENSIDADE")},
            {QStringLiteral("MASSA ESPECIF. A 20ºC..: "), QStringLiteral("MASSA")},
            {QStringLiteral("TEOR DE ALCOOL NA GAS..: "), QStringLiteral("TEORGASOL")},
            {QStringLiteral("TEOR DE ALCOOL NO AEHC.: "), QStringLiteral("TEORAEHC")}});
    s.Finaliza();
    return true;
}
