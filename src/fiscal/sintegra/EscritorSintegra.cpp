/*
 * Writes a Sintegra-layout text file from the tables held by TDMSintegra. PGravaTudo sorts the
 * tables, writes header records 10 and 11, then one group of lines per record type in a fixed
 * order, and closes with two record-90 lines holding per-type counts. Each line is built as a
 * string of fixed-width fields and handed to Linha, which encodes it and appends CRLF. Documento
 * names the register and document that a later negative-value warning reports, so it is called
 * before the numeric fields of that line. The Cont counters set by each writer feed record 90, so
 * record 90 must come last.
 */
#include "fiscal/sintegra/EscritorSintegra.h"

#include "core/Encerramento.h"
#include "core/FuncoesTexto.h"
#include "core/db/Query.h"
#include "fiscal/sintegra/CamposSintegra.h"
#include "fiscal/sintegra/ConsultaSintegra.h"
#include "fiscal/sintegra/DMSintegra.h"

#include <QIODevice>
#include <algorithm>

using namespace Sintegra;

namespace {

// Removes every occurrence of each string in sinais from a copy of t, one pass per sign in list
// order; with "(", ")" and "-", the text "(11) 4567-8900" becomes "11 45678900", keeping the space
// because it is not in the list.
QString SemPontuacao(QString t, const QStringList& sinais)
{
    for (const QString& s : sinais)
        t = SubstituiTexto(t, s, QString());
    return t;
}

// CFOP of the agreement-1 layouts: its first, second and fourth characters.
QString Cfop3(const QString& cfop)
{
    // If c is 5102, the result is 512: mid(0, 2) takes 51 and mid(3, 1) takes 2, so the third
    // character is dropped.
    const QString c = A(cfop, 4);
    return c.mid(0, 2) + c.mid(3, 1);
}

// Text left-aligned as A() gives it, appended to the line in place.
void AnexaA(QString& linha, const QString& texto, int n)
{
    // Cutting to n happens before trimming, so leading blanks use up width: "  AB" with n = 3 is
    // cut to "  A", trimmed to "A", then followed by two blanks; v never exceeds n, so the copy
    // fits.
    const QStringView v = QStringView(texto).left(n).trimmed();
    // The field's room taken once, then its text and the blanks after it.
    const qsizetype inicio = linha.size();
    // The line always grows by exactly n characters, whatever the length of the text.
    linha.resize(inicio + n);
    QChar* d = linha.data() + inicio;
    std::copy(v.begin(), v.end(), d);
    std::fill(d + v.size(), d + n, QLatin1Char(' '));
}

} // namespace

TEscritorSintegra::TEscritorSintegra(TDMSintegra& dm, QIODevice& saida, const TCabecalhoSintegra& cabecalho)
    : m_dm(dm), m_saida(saida), m_cab(cabecalho)
{
}

void TEscritorSintegra::Linha(const QString& linha, bool fimDeLinha)
{
    // The member buffer is reused for every line: resize(0) empties it, and the reserve leaves
    // room for the text plus CRLF.
    QByteArray& bytes = m_bytes;
    bytes.resize(0);
    bytes.reserve(linha.size() + 2);
    PCodificaAnsi(linha, bytes);
    if (fimDeLinha)
        bytes.append("\r\n");
    // A short write raises ESintegra with the device's error text, so a partly written line stops
    // the whole file.
    if (m_saida.write(bytes) != bytes.size())
        throw ESintegra{QStringLiteral("Falha ao gravar o arquivo: ") + m_saida.errorString()};
}

// Whole-identifier form: AvisaNegativo reports m_documento as given.
void TEscritorSintegra::Documento(const QString& registro, const QString& documento)
{
    m_registro = registro;
    m_documento = documento;
    m_documentoEmPartes = false;
}

// Split form: number and series are kept apart and joined only when a warning is raised.
void TEscritorSintegra::Documento(const QString& registro, const QString& numero, const QString& serie)
{
    m_registro = registro;
    m_numeroDocumento = numero;
    m_serieDocumento = serie;
    m_documentoEmPartes = true;
}

void TEscritorSintegra::AvisaNegativo(QStringView numero)
{
    // The formatted text is scanned, so any minus sign in it raises one warning for the current
    // document.
    if (numero.contains(QLatin1Char('-')))
        AvisaNegativo();
}

void TEscritorSintegra::AvisaNegativo()
{
    // Number "000123" with series "1  " is reported as "000123 1"; only the series is trimmed.
    const QString documento = m_documentoEmPartes
                                  ? m_numeroDocumento + QLatin1Char(' ') + m_serieDocumento.trimmed()
                                  : m_documento;
    m_dm.PAdicionaDivergencia(QStringLiteral("Registro ") + m_registro + QStringLiteral(" com valor negativo: ") +
                              documento);
}

QString TEscritorSintegra::Num(double valor, int n, int d)
{
    // Formats the value, then checks the formatted text for a minus sign before returning it.
    const QString r = N(valor, n, d);
    AvisaNegativo(r);
    return r;
}

void TEscritorSintegra::AnexaNum(QString& linha, double valor, int n, int d)
{
    // A true result from PAnexaN raises the warning for the document set by the last Documento
    // call.
    if (PAnexaN(linha, valor, n, d))
        AvisaNegativo();
}

void TEscritorSintegra::Passo(const QString& texto, int atual, int total)
{
    // Once per line: a stop asked for ends the writing (the file is only
    // put in place once it is complete).
    PVerificaEncerramento();
    if (Progresso)
        Progresso(texto, atual, total);
}

void TEscritorSintegra::PGravaTudo()
{
    // The order matters: Cont61 is assigned in PGravaRegistro61 and then added to in
    // PGravaRegistro61R, and record 90 reads all counters, so reordering would lose counts.
    m_dm.OrdenaTabelas();
    PGravaCabecalho();
    PGravaRegistro50();
    PGravaRegistro51();
    PGravaRegistro53();
    PGravaRegistro54();
    PGravaRegistro55();
    PGravaRegistro60();
    PGravaRegistro61();
    PGravaRegistro61R();
    PGravaRegistro70();
    PGravaRegistro74();
    PGravaRegistro75();
    PGravaRegistro88();
    PGravaRegistro88STITNF();
    PGravaRegistro88STES();
    PGravaRegistro88SM();
    PGravaRegistro88EAN();
    PGravaRegistro88DV();
    PGravaRegistro90();
}

void TEscritorSintegra::PGravaCabecalho()
{
    // Progress is reported as 0 of 2 before the two header lines and 2 of 2 after them.
    Passo(QStringLiteral("Gravando Cabecalho"), 0, 2);
    const TDadosEmpresa& e = m_dm.DadosEmpresa;
    const TOpcoesSintegra& o = m_dm.Opcoes;
    const QStringList sinais{QStringLiteral("("), QStringLiteral(")"), QStringLiteral("-")};
    // Record 10 ends with the agreement code, the digit 3, and 2 for a rectification or 1
    // otherwise.
    Linha(QStringLiteral("10") + e.CGC + e.InscEst + e.RazaoSocial + e.Cidade + e.Estado +
          Z(SemPontuacao(m_cab.Fax, sinais), 10) + DataAAAAMMDD(o.DataIni) + DataAAAAMMDD(o.DataFim) +
          QString::number(m_dm.CodigoConvenio) + QStringLiteral("3") +
          (m_cab.Retificacao ? QStringLiteral("2") : QStringLiteral("1")));
    const QString numero = A(Z(m_cab.Numero, 5), 5);
    // When the number comes out as 00000, the complement is "SEM NUMERO" plus 12 blanks, 22
    // characters in all, the same width as the 22 blanks used otherwise.
    const QString complemento =
        numero == QLatin1String("00000") ? QStringLiteral("SEM NUMERO") + FEspacos(12) : FEspacos(22);
    Linha(QStringLiteral("11") + A(e.Endereco, 34) + numero + complemento + A(e.Bairro, 15) +
          Z(SemPontuacao(e.Cep, {QStringLiteral("-")}), 8) + A(m_cab.Contato, 28) +
          Z(SemPontuacao(m_cab.Telefone, sinais), 12));
    Passo(QString(), 2, 2);
}

void TEscritorSintegra::PGravaRegistro50()
{
    // Past its memory block the table knows how many additions it holds, not
    // yet how many rows they merge into: the walk counts them.
    const int total = m_dm.Tipo50.Total();
    // Counts the rows the walk visits; this count becomes Cont50 and the final progress value.
    int n = 0;
    const bool conv1 = m_dm.CodigoConvenio == 1;
    m_dm.Tipo50.Percorre([&](const TReg50& r) {
        Passo(QStringLiteral("Gravando Registro 50"), ++n, total);
        Documento(QStringLiteral("50"), r.numnf.v, r.SerieNf.v);
        // Built in place, field after field: a month holds one line per
        // invoice and rate.
        QString l;
        l.reserve(128);
        l += QLatin1String("50");
        AnexaA(l, r.CGC, 14);
        AnexaA(l, r.Inscricao, 14);
        AnexaA(l, r.DataEmissao, 8);
        AnexaA(l, r.uf, 2);
        AnexaA(l, r.modelonf, 2);
        // Both layouts take 14 characters for this part: series 5, number 6 and a 3-character
        // CFOP, or series 3, number 6, CFOP 4 and emitter 1.
        if (conv1) {
            AnexaA(l, r.SerieNf, 5);
            AnexaA(l, r.numnf, 6);
            l += Cfop3(r.cfop);
        } else {
            AnexaA(l, r.SerieNf, 3);
            AnexaA(l, r.numnf, 6);
            AnexaA(l, r.cfop, 4);
            AnexaA(l, r.emitente, 1);
        }
        // The five amounts each take 13 characters with 2 decimals, and each one can raise the
        // negative-value warning.
        for (const double valor : {r.vlrtotal, r.basecalc, r.vlricms, r.isenta, r.outras})
            AnexaNum(l, valor, 13, 2);
        AnexaA(l, r.aliqicms, 4);
        AnexaA(l, r.situacao, 1);
        Linha(l);
    });
    // Voided numbers are counted apart in ContInutilizadas; record 90 adds both counts under type
    // 50.
    Cont50 = n;
    if (m_dm.Opcoes.CbNotasInutilizadas) {
        QString sql = QStringLiteral("SELECT * FROM INUTILIZACAONFE WHERE STATUS = :PSTATUS");
        QVariantList valores{QStringLiteral("A")};
        const QDate ini = Data(m_dm.Opcoes.DataIni), fim = Data(m_dm.Opcoes.DataFim);
        // The date filter is applied only when both period dates are valid; otherwise every voided
        // range with status A is written.
        if (ini.isValid() && fim.isValid()) {
            sql += QStringLiteral(" AND DATA between :PDtIni and :PDtFim");
            valores << DataParam(ini) << DataParam(fim);
        }
        auto q = Abre(m_dm.ZeZidivud(), sql, valores, true);
        for (q->First(); !q->Eof(); q->Next()) {
            const QString data = q->FieldByName(QStringLiteral("DATA")).AsDate().toString(QStringLiteral("yyyyMMdd"));
            const QString serie = q->FieldByName(QStringLiteral("SERIE")).AsString();
            const int de = q->FieldByName(QStringLiteral("LIMITEINICIAL")).AsInteger();
            const int ate = q->FieldByName(QStringLiteral("LIMITEFINAL")).AsInteger();
            // One line per number from de through ate inclusive: a range 10 to 12 gives three
            // lines, and ate below de gives none.
            for (int numero = de; numero <= ate; ++numero) {
                // Zeros fill both 14-character identifiers, two blanks take the state, and the
                // model is 55.
                QString l = QStringLiteral("50") + QStringLiteral("00000000000000") + QStringLiteral("00000000000000") +
                            A(data, 8) + FEspacos(2) + QStringLiteral("55");
                // Both forms keep this part at 14 characters: 5 + 6 + "000", or 3 + 6 + "0000" +
                // "P", matching the table lines above.
                if (conv1)
                    l += A(serie, 5) + N(numero, 6, 0) + QStringLiteral("000");
                else
                    l += A(serie, 3) + N(numero, 6, 0) + QStringLiteral("0000") + QStringLiteral("P");
                // Five zero amounts are followed by a rate of 0000 and situation 4.
                for (int i = 0; i < 5; ++i)
                    l += N(0, 13, 2);
                l += QStringLiteral("0000") + QStringLiteral("4");
                Linha(l);
                ++ContInutilizadas;
            }
        }
    }
    // n counts only the table rows, so the voided lines do not change the last progress step.
    Passo(QString(), n, n);
}

void TEscritorSintegra::PGravaRegistro51()
{
    // Cont51 comes straight from Total, because this loop reads the linhas list directly instead
    // of walking.
    const int total = m_dm.Tipo51.Total();
    Cont51 = total;
    int n = 0;
    const bool conv1 = m_dm.CodigoConvenio == 1;
    for (const TReg51& r : m_dm.Tipo51.linhas) {
        Passo(QStringLiteral("Gravando Registro 51"), ++n, total);
        Documento(QStringLiteral("51"), r.numnf.v + QLatin1Char(' ') + r.serienf.v.trimmed());
        QString l = QStringLiteral("51") + A(r.cgc, 14) + A(r.Inscricao, 14) + A(r.dataemissao, 8) + A(r.uf, 2);
        // Both forms take 13 characters: series 4, number 6 and CFOP 3, or series 3, number 6 and
        // CFOP 4.
        if (conv1)
            l += A(r.serienf, 4) + A(r.numnf, 6) + Cfop3(r.cfop);
        else
            l += A(r.serienf, 3) + A(r.numnf, 6) + A(r.cfop, 4);
        l += Num(r.vlrtotal, 13, 2) + Num(r.valoripi, 13, 2) + Num(r.isenta, 13, 2) + Num(r.outras, 13, 2) +
             A(r.brancos, 20) + A(r.situacao, 1);
        Linha(l);
    }
    Passo(QString(), total, total);
}

void TEscritorSintegra::PGravaRegistro53()
{
    const int total = m_dm.Tipo53.Total();
    Cont53 = total;
    int n = 0;
    const bool conv1 = m_dm.CodigoConvenio == 1;
    for (const TReg53& r : m_dm.Tipo53.linhas) {
        Passo(QStringLiteral("Gravando Registro 53"), ++n, total);
        Documento(QStringLiteral("53"), r.numnf.v + QLatin1Char(' ') + r.SerieNf.v.trimmed());
        QString l = QStringLiteral("53") + A(r.CGC, 14) + A(r.Inscricao, 14) + A(r.DataEmissao, 8) + A(r.uf, 2) +
                    A(r.modelonf, 2) + A(r.SerieNf, 3) + A(r.numnf, 6) + (conv1 ? Cfop3(r.cfop) : A(r.cfop, 4)) +
                    A(r.emitente, 1) + Num(r.basecalc, 13, 2) + Num(r.vlricms, 13, 2) + Num(r.Despesas, 13, 2) +
                    A(r.situacao, 1) + A(r.CodAntecipacao, 1) + A(r.Brancos, 29);
        // The agreement-1 line has one field a character shorter; a blank
        // at the end keeps it at the width of every other line.
        if (conv1)
            l += QLatin1Char(' ');
        Linha(l);
    }
    Passo(QString(), total, total);
}

void TEscritorSintegra::PGravaRegistro54()
{
    const int total = m_dm.Tipo54.Total();
    Cont54 = total;
    int n = 0;
    const bool conv1 = m_dm.CodigoConvenio == 1;
    m_dm.Tipo54.Percorre([&](const TReg54& r) {
        Passo(QStringLiteral("Gravando Registro 54"), ++n, total);
        Documento(QStringLiteral("54"), r.numnf.v, r.serienf.v);
        bool ok = false;
        // Item must parse as an integer after trimming, or the whole file stops with an error
        // naming the invoice.
        const int item = r.Item.v.trimmed().toInt(&ok);
        if (!ok)
            throw ESintegra{QStringLiteral("Item inválido no registro 54 da nota ") + r.numnf.v + QStringLiteral(": ") +
                            r.Item.v};
        // An item above 990, such as 991, writes zero quantity and zero total, and its total goes
        // into the discount field instead.
        const bool despesa = item > 990;
        // Built in place, field after field: a month holds one line per item.
        QString l;
        l.reserve(128);
        l += QLatin1String("54");
        AnexaA(l, r.cgc, 14);
        AnexaA(l, r.ModeloNf, 2);
        // Both layouts take 44 characters here: 5+6+3+3+14+13, or 3+6+4+3+3+14+11 with the CST and
        // a narrower quantity.
        if (conv1) {
            AnexaA(l, r.serienf, 5);
            AnexaA(l, r.numnf, 6);
            l += Cfop3(r.cfop);
            AnexaA(l, r.Item, 3);
            AnexaA(l, r.codprod, 14);
            AnexaNum(l, despesa ? 0 : r.quantidade, 13, 3);
        } else {
            AnexaA(l, r.serienf, 3);
            AnexaA(l, r.numnf, 6);
            AnexaA(l, r.cfop, 4);
            AnexaA(l, r.cst, 3);
            AnexaA(l, r.Item, 3);
            AnexaA(l, r.codprod, 14);
            AnexaNum(l, despesa ? 0 : r.quantidade, 11, 3);
        }
        // The five amounts each take 12 characters with 2 decimals.
        for (const double valor : {despesa ? 0 : r.valortotal, despesa ? r.valortotal : r.desconto, r.basecalc,
                                   r.basesubst, r.valoripi})
            AnexaNum(l, valor, 12, 2);
        AnexaA(l, r.aliqicms, 4);
        Linha(l);
    });
    Passo(QString(), total, total);
}

void TEscritorSintegra::PGravaRegistro55()
{
    const int total = m_dm.Tipo55.Total();
    Cont55 = total;
    int n = 0;
    // These signs are removed from the CNPJ/CPF and from the reference month before they are
    // padded.
    const QStringList sinais{QStringLiteral("-"), QStringLiteral("/"), QStringLiteral(".")};
    for (const TReg55& r : m_dm.Tipo55.linhas) {
        Passo(QStringLiteral("Gravando Registro 55"), ++n, total);
        Documento(QStringLiteral("55"), r.NUMEROGNRE.v.trimmed());
        Linha(QStringLiteral("55") + Z(SemPontuacao(r.CGCCPF, sinais), 14) + A(r.INSCEST, 14) +
              r.DT_PAGAMENTO.toString(QStringLiteral("yyyyMMdd")) + A(r.UF_SUBS, 2) + A(r.UF_FAVOR, 2) +
              Z(r.CODBANCO, 4).mid(1, 3) + Z(r.CODAGENCIA.v.left(4), 4) + A(r.NUMEROGNRE, 20) +
              Num(r.VLRGNRE, 13, 2) + r.DT_VENCIMENTO.toString(QStringLiteral("yyyyMMdd")) +
              Z(SemPontuacao(r.MESANOREF, sinais), 6) + A(r.CONVENIO, 30));
    }
    Passo(QString(), total, total);
}

void TEscritorSintegra::PGravaRegistro61()
{
    const int total = m_dm.Tipo61.Total();
    Cont61 = total;
    int n = 0;
    for (const TReg61& r : m_dm.Tipo61.linhas) {
        Passo(QStringLiteral("Gravando Registro 61"), ++n, total);
        // The document is named as the range "first-last"; this minus sign is not checked, because
        // only formatted numbers are scanned.
        Documento(QStringLiteral("61"), r.NfInic.v + QLatin1Char('-') + r.NfFim.v);
        // Both 14-character identifiers are blank; the ICMS amount takes 12 characters instead of
        // 13, and one blank ends the line.
        Linha(QStringLiteral("61") + FEspacos(14) + FEspacos(14) + A(r.DataEmissao, 8) + A(r.modelonf, 2) +
              A(r.SerieNf, 3) + A(r.SubSerie, 2) + A(r.NfInic, 6) + A(r.NfFim, 6) + Num(r.vlrtotal, 13, 2) +
              Num(r.basecalc, 13, 2) + Num(r.vlricms, 12, 2) + Num(r.isenta, 13, 2) + Num(r.outras, 13, 2) +
              A(r.aliqicms, 4) + QLatin1Char(' '));
    }
    Passo(QString(), total, total);
}

void TEscritorSintegra::PGravaRegistro61R()
{
    const int total = m_dm.Tipo61R.Total();
    // Adds to the count that PGravaRegistro61 assigned, so record 90 reports 61 and 61R together
    // under type 61.
    Cont61 += total;
    int n = 0;
    for (const TReg61R& r : m_dm.Tipo61R.linhas) {
        Passo(QStringLiteral("Gravando Registro 61R"), ++n, total);
        Documento(QStringLiteral("61R"), r.CodProd.v);
        Linha(QStringLiteral("61R") + A(r.MesAno, 6) + A(r.CodProd, 14) + Num(r.Quantidade, 13, 3) +
              Num(r.ValorBruto, 16, 2) + Num(r.BaseICMS, 16, 2) + A(r.AliquotaICMS, 4) + FEspacos(54));
    }
    Passo(QString(), total, total);
}

void TEscritorSintegra::PGravaRegistro70()
{
    const int total = m_dm.Tipo70.Total();
    Cont70 = total;
    int n = 0;
    for (const TReg70& r : m_dm.Tipo70.linhas) {
        Passo(QStringLiteral("Gravando Registro 70"), ++n, total);
        Documento(QStringLiteral("70"), r.Numero.v);
        Linha(QStringLiteral("70") + A(r.CGC, 14) + A(r.Inscricao, 14) + A(r.DataEmissao, 8) + A(r.uf, 2) +
              A(r.Modelo, 2) + A(r.Serie, 1) + A(r.SubSerie, 2) + A(r.Numero, 6) + A(r.CFOP, 4) +
              Num(r.VlrTotal, 13, 2) + Num(r.BaseCalc, 14, 2) + Num(r.VlrIcms, 14, 2) + Num(r.Isenta, 14, 2) +
              Num(r.outras, 14, 2) + A(r.ciffob, 1) + A(r.Situacao, 1));
    }
    Passo(QString(), total, total);
}

void TEscritorSintegra::PGravaRegistro75()
{
    const int total = m_dm.Tipo75.Total();
    Cont75 = total;
    int n = 0;
    for (const TReg75& r : m_dm.Tipo75.linhas) {
        Passo(QStringLiteral("Gravando Registro 75"), ++n, total);
        // No amount here goes through Num, so no Documento call is needed for warnings.
        QString l = QStringLiteral("75") + A(r.DtInic, 8) + A(r.DtFim, 8) + A(r.CodProd, 14) + A(r.CodNCM, 8) +
                    A(r.Descricao, 53) + A(r.Unidade, 6);
        // With agreement code 3, a literal 0 takes the CST's place and the last two fields are
        // written wider than in the other layout.
        if (m_dm.CodigoConvenio == 3)
            l += QLatin1Char('0') + A(r.AliqIPI, 4) + A(r.AliqICMS, 4) + A(r.ReducaoBase, 5) + A(r.BaseSubst, 13);
        else
            l += A(r.CST, 3) + A(r.AliqIPI, 4) + A(r.AliqICMS, 4) + R(r.ReducaoBase, 4) + R(r.BaseSubst, 12);
        Linha(l);
    }
    Passo(QString(), total, total);
}

void TEscritorSintegra::PGravaRegistro90()
{
    const QString inicio = QStringLiteral("90") + Z(m_dm.DadosEmpresa.CGC, 14) + A(m_dm.DadosEmpresa.InscEst, 14);
    // Each pair is a type code followed by its count padded to 8 digits.
    const auto par = [](const char* tipo, int n) { return QLatin1String(tipo) + Z(QString::number(n), 8); };
    QString l1 = inicio + par("50", Cont50 + ContInutilizadas) + par("51", Cont51) + par("53", Cont53) +
                 par("54", Cont54) + par("55", Cont55) + par("60", Cont60) + par("61", Cont61) + par("70", Cont70) +
                 par("74", Cont74);
    // The added 4 covers the lines that have no counter: records 10 and 11 and the two record-90
    // lines.
    const int total = Cont50 + ContInutilizadas + Cont51 + Cont53 + Cont54 + Cont55 + Cont60 + Cont61 + Cont70 +
                      Cont74 + Cont75 + Cont88 + 4;
    QString l2 = inicio + par("75", Cont75) + par("88", Cont88) + par("99", total);
    // Each record-90 line is padded with blanks to 125 characters and then ends with the character
    // 2.
    Linha(FCompletaDireita(l1, 125, QLatin1Char(' ')) + QLatin1Char('2'));
    // The last line is written without CRLF.
    Linha(FCompletaDireita(l2, 125, QLatin1Char(' ')) + QLatin1Char('2'), false);
}
