// Lines of the fiscal-printer, inventory and state records (60, 74, 88).
#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "fiscal/sintegra/CamposSintegra.h"
#include "fiscal/sintegra/ConsultaSintegra.h"
#include "fiscal/sintegra/DMSintegra.h"
#include "fiscal/sintegra/EscritorSintegra.h"

#include <QHash>

using namespace Sintegra;

namespace {

// "dd/mm/yyyy" read as a date and written "yyyymmdd".
QString DataTexto(const QString& texto, const QString& registro)
{
    // An unreadable date stops the whole run with ESintegra, naming the record and the text,
    // instead of writing a wrong or blank date into a fixed-width field; "05/03/2024" comes out as
    // "20240305".
    const QDate d = Data(texto);
    if (!d.isValid())
        throw ESintegra{QStringLiteral("Data inválida no registro ") + registro + QStringLiteral(": \"") + texto + QLatin1Char('"')};
    return d.toString(QStringLiteral("yyyyMMdd"));
}

double NumeroEscritorSintegra88(const QString& texto, const QString& registro)
{
    bool ok = false;
    const double v = texto.trimmed().toDouble(&ok);
    if (!ok)
        throw ESintegra{QStringLiteral("Valor inválido no registro ") + registro + QStringLiteral(": \"") + texto + QLatin1Char('"')};
    return v;
}

} // namespace

void TEscritorSintegra::PGravaRegistro60()
{
    // Cont60 starts at the number of 60M rows. Each 60A, 60D, 60I and 60R line written adds one,
    // so at the end it counts every record-60 line actually written. Rows skipped by an option are
    // not counted.
    const int total = m_dm.Tipo60M.Total();
    Cont60 = total;
    // One running grand total per fiscal printer.
    QHash<QString, double> acumulado;
    // The cursors into the 60A, 60D and 60I tables only move forward, so each table is walked once
    // across all 60M rows. This merge needs those tables sorted like the 60M rows, by date and
    // then serial.
    size_t a = 0, d = 0, i = 0;
    auto& linhasA = m_dm.Tipo60A.linhas;
    auto& linhasD = m_dm.Tipo60D.linhas;
    auto& linhasI = m_dm.Tipo60I.linhas;
    int n = 0;
    // The row is taken by reference because its VendaBruta and TotalizadorGeral are filled in here
    // before the line is built.
    for (TReg60M& m : m_dm.Tipo60M.linhas) {
        // The progress count covers the 60M rows only; the 60A, 60D, 60I and 60R lines they bring
        // add nothing to it.
        Passo(QStringLiteral("Gravando Registro 60"), ++n, total);
        Documento(QStringLiteral("60M"), m.DataEmissao.v + QLatin1Char(' ') + m.NumSerie.v.trimmed());
        const auto mesmo = [&m](const QString& data, const QString& serie) {
            return data == m.DataEmissao.v && serie == m.NumSerie.v;
        };
        // The rows of each table are in date and serial order; skip those
        // of days without a 60M row.
        const auto antes = [&m](const QString& data, const QString& serie) {
            // std::tie compares the date text first and the serial only when the dates are equal,
            // both as plain string comparisons.
            return std::tie(data, serie) < std::tie(m.DataEmissao.v, m.NumSerie.v);
        };
        while (a < linhasA.size() && antes(linhasA[a].DataEmissao, linhasA[a].NumSerie))
            ++a;
        while (d < linhasD.size() && antes(linhasD[d].DataEmissao, linhasD[d].NumSerie))
            ++d;
        // For 60I only the first eight characters of the date take part in the match. Any extra
        // text after them does not keep the row from joining its day.
        while (i < linhasI.size() && antes(linhasI[i].DataEmissao.v.left(8), linhasI[i].NumSerie))
            ++i;
        // The sum walks a copy of the cursor, because a itself must stay on the day's first 60A
        // row to write those lines below. Each value is rounded to two places before it is added,
        // so the total equals what the 60A lines print: 1.234 and 2.341 give 1.23 + 2.34 = 3.57.
        double dia = 0;
        for (size_t k = a; k < linhasA.size() && mesmo(linhasA[k].DataEmissao, linhasA[k].NumSerie); ++k)
            dia += ArredondaCasas(2, linhasA[k].ValorTotal);
        // The first use of a serial creates its entry at zero, so the running total counts only
        // the days of this run. Days of 100 and 50 give 100 and then 150. A printer flagged
        // ECFGeral keeps the TotalizadorGeral already staged.
        double& corrente = acumulado[m.NumSerie.v];
        corrente += dia;
        if (!m.ECFGeral)
            m.TotalizadorGeral = corrente;
        m.VendaBruta = dia;
        Linha(QStringLiteral("60M") + A(m.DataEmissao, 8) + A(m.NumSerie, 20) + A(m.maquina, 3) + A(m.Modelo, 2) +
              A(m.CupomInicial, 6) + A(m.CupomFinal, 6) + A(m.ReducaoZ, 6) + R(m.ReinicioOperacao, 3) +
              Num(m.VendaBruta, 16, 2) + Num(m.TotalizadorGeral, 16, 2) + A(m.Brancos, 37));
        // This loop uses the same condition as the sum above, so the lines written are exactly the
        // rows summed into VendaBruta, and it leaves a on the next day's rows.
        for (; a < linhasA.size() && mesmo(linhasA[a].DataEmissao, linhasA[a].NumSerie); ++a) {
            const TReg60A& r = linhasA[a];
            Linha(QStringLiteral("60A") + A(r.DataEmissao, 8) + A(r.NumSerie, 20) + A(r.AliqICMS, 4) +
                  Num(r.ValorTotal, 12, 2) + A(r.Brancos, 79));
            ++Cont60;
        }
        for (; d < linhasD.size() && mesmo(linhasD[d].DataEmissao, linhasD[d].NumSerie); ++d) {
            // When the option is off, the row is still passed over so the cursor stays in step
            // with the 60M rows. It is then neither written nor counted.
            if (!m_dm.Opcoes.Reg60d)
                continue;
            const TReg60D& r = linhasD[d];
            Linha(QStringLiteral("60D") + A(r.DataEmissao, 8) + A(r.NumSerie, 20) + A(r.CodProd, 14) +
                  Num(r.Quantidade, 13, 3) + Num(r.ValorTotal, 16, 2) + Num(r.BaseCalc, 16, 2) + A(r.AliqICMS, 4) +
                  Num(r.ValorICMS, 13, 2) + A(r.Brancos, 19));
            ++Cont60;
        }
        for (; i < linhasI.size() && mesmo(linhasI[i].DataEmissao.v.left(8), linhasI[i].NumSerie); ++i) {
            if (!m_dm.Opcoes.Reg60I)
                continue;
            const TReg60I& r = linhasI[i];
            // Model, coupon and item at their file widths, whatever the
            // fiscal program stored.
            Linha(QStringLiteral("60I") + A(r.DataEmissao, 8) + A(r.NumSerie, 20) + A(r.Modelo, 2) + Z(r.Cupom, 6) +
                  Z(r.Item, 3) + A(r.CodProd, 14) + Num(r.Quantidade, 13, 3) + Num(r.ValorTotal, 13, 2) +
                  Num(r.BaseCalc, 12, 2) + A(r.AliqICMS, 4) + Num(r.ValorICMS, 12, 2) + A(r.Brancos, 16));
            ++Cont60;
        }
    }
    // Every 60R line comes after all the 60M groups and their detail. Only the first six
    // characters of the date are written.
    for (const TReg60R& r : m_dm.Tipo60R.linhas) {
        Documento(QStringLiteral("60R"), r.CodProd.v.trimmed());
        Linha(QStringLiteral("60R") + A(r.DtEmissao.v.left(6), 6) + A(r.CodProd, 14) + Num(r.Quantidade, 13, 3) +
              Num(r.ValorProd, 16, 2) + Num(r.BaseICMS, 16, 2) + A(r.AliqICMS, 4) + A(r.Brancos, 54));
        ++Cont60;
    }
    Passo(QString(), total, total);
}

void TEscritorSintegra::PGravaRegistro74()
{
    const int total = m_dm.Tipo74.Total();
    // Cont74 is the row count, because every row writes exactly one line.
    Cont74 = total;
    int n = 0;
    for (const TReg74& r : m_dm.Tipo74.linhas) {
        Passo(QStringLiteral("Gravando Registro 74"), ++n, total);
        Documento(QStringLiteral("74"), r.CodProd.v.trimmed());
        Linha(QStringLiteral("74") + A(r.DataInventario, 8) + A(r.CodProd, 14) + Num(r.Quantidade, 13, 3) +
              Num(r.VlrProduto, 13, 2) + A(r.CodPosse, 1) + A(r.cgc, 14) + A(r.inscricao, 14) + A(r.uf, 2) +
              A(r.brancos, 45));
    }
    Passo(QString(), total, total);
}

void TEscritorSintegra::PGravaRegistro88()
{
    const TDMSintegra& d = m_dm;
    // Cont88 is reset here to the row count of twelve tables. Those include SMS, SME, EAN and DV,
    // which other methods write. PGravaRegistro88STITNF and PGravaRegistro88STES add to it with
    // +=, so this method must run before them or their counts would be lost. For the same reason
    // the progress total can exceed the lines this method writes.
    Cont88 = d.Tipo88SP02.Total() + d.Tipo88SP03.Total() + d.Tipo88SP04.Total() + d.Tipo88SP05.Total() +
             d.Tipo88CGam.Total() + d.Tipo88DGam.Total() + d.Tipo88EGam.Total() + d.Tipo88QGam.Total() +
             d.Tipo88SMS.Total() + d.Tipo88SME.Total() + d.Tipo88EAN.Total() + d.Tipo88DV.Total();
    int n = 0;
    const int total = Cont88;
    const QString sapi = QStringLiteral("Gravando Registro 88 (SAPI)");
    for (const TReg88SP02& r : d.Tipo88SP02.linhas) {
        Passo(sapi, ++n, total);
        Documento(QStringLiteral("88SP02"), r.CodProd.v.trimmed());
        Linha(QStringLiteral("88SP02") + A(r.DataEstoque, 8) + A(r.CodProd, 14) + A(r.Descricao, 53) + A(r.Unidade, 6) +
              Num(r.Quantidade, 13, 3) + Num(r.Valor, 13, 2) + Num(r.VlrTotal, 13, 2) + A(r.CodPosse, 1) +
              A(r.CNPJ, 14) + A(r.IE, 14) + A(r.Estado, 2));
    }
    for (const TReg88SP03& r : d.Tipo88SP03.linhas) {
        Passo(sapi, ++n, total);
        Documento(QStringLiteral("88SP03"), r.NumeroNF.v);
        Linha(QStringLiteral("88SP03") + A(r.CNPJ, 14) + A(r.IE, 14) + A(r.DataEntrada, 8) + A(r.UF, 2) + A(r.Modelo, 2) +
              A(r.SerieNF, 3) + A(r.NumeroNF, 6) + A(r.CFOP, 4) + A(r.Emitente, 1) + Num(r.ValorTotal, 13, 2) +
              Num(r.BaseICMS, 13, 2) + Num(r.ValorICMS, 13, 2) + Num(r.Isenta, 13, 2) + Num(r.Outras, 13, 2) +
              A(r.Aliquota, 4) + A(r.Situacao, 1) + A(r.Beneficio, 1) + Num(r.AliqInterna, 4, 2) +
              A(r.DataEmissao, 8) + A(r.MicroEmp, 1));
    }
    for (const TReg88SP04& r : d.Tipo88SP04.linhas) {
        Passo(sapi, ++n, total);
        Documento(QStringLiteral("88SP04"), r.Numero.v);
        Linha(QStringLiteral("88SP04") + A(r.CNPJ, 14) + A(r.IE, 14) + A(r.DataEmissao, 8) + A(r.uf, 2) + A(r.Modelo, 2) +
              A(r.Serie, 1) + A(r.SubSerie, 2) + A(r.Numero, 6) + A(r.CFOP, 4) + Num(r.VlrTotal, 13, 2) +
              Num(r.BaseCalc, 14, 2) + Num(r.VlrIcms, 14, 2) + Num(r.Isenta, 14, 2) + Num(r.outras, 14, 2) +
              A(r.ciffob, 1) + A(r.Situacao, 1) + A(r.Aliquota, 4) + A(r.AliqInterna, 4) + A(r.DataEmissao, 8) +
              A(r.MicroEmp, 1));
    }
    for (const TReg88SP05& r : d.Tipo88SP05.linhas) {
        Passo(sapi, ++n, total);
        // No Documento call precedes this line. Its model and date are fixed: a literal "0" and
        // DataEntrada again fill the later fields.
        Linha(QStringLiteral("88SP05") + A(r.CNPJ, 14) + A(r.IE, 14) + A(r.DataEntrada, 8) + A(r.UF, 2) + A(r.Modelo, 2) +
              A(r.SerieNF, 3) + A(r.NumeroNF, 6) + A(r.CFOP, 4) + QStringLiteral("0") + A(r.DataEntrada, 8) +
              A(r.Brancos, 58));
    }
    const QString gam = QStringLiteral("Gravando Registro 88 (GAM)");
    for (const TReg88C& r : d.Tipo88CGam.linhas) {
        Passo(gam, ++n, total);
        Documento(QStringLiteral("88C"), r.Numero.v);
        Linha(QStringLiteral("88C") + A(r.CNPJ, 14) + A(r.Modelo, 2) + A(r.Serie, 3) + A(r.Numero, 6) + A(r.CFOP, 4) +
              A(r.Item, 3) + A(r.CodProd, 14) + Num(r.Quantidade, 13, 3) + Num(r.BaseSubst, 12, 2) +
              Num(r.IcmsStRepassar, 12, 2) + Num(r.IcmsStComplementar, 12, 2) + A(r.Brancos, 28));
    }
    for (const TReg88D& r : d.Tipo88DGam.linhas) {
        Passo(gam, ++n, total);
        Linha(QStringLiteral("88D") + A(r.CNPJ, 14) + A(r.IE, 14) + A(r.UF, 2) + A(r.Modelo, 2) + A(r.Serie, 3) +
              A(r.SubSerie, 2) + A(r.Numero, 6) + A(r.CFOP, 4) + A(r.DataEmissao, 8) + A(r.DataEntrada, 8) +
              A(r.Brancos, 61));
    }
    for (const TReg88E& r : d.Tipo88EGam.linhas) {
        Passo(gam, ++n, total);
        Linha(QStringLiteral("88E") + A(r.CNPJ, 14) + A(r.IE, 14) + A(r.CodProd, 14) + A(r.CodSef, 14) + A(r.Brancos, 67));
    }
    for (const TReg88Q& r : d.Tipo88QGam.linhas) {
        Passo(gam, ++n, total);
        Documento(QStringLiteral("88Q"), r.CodProd.v.trimmed());
        Linha(QStringLiteral("88Q") + A(r.DataEstoque, 8) + A(r.CodProd, 14) + Num(r.Quantidade, 13, 3) +
              Num(r.VlrTotal, 13, 2) + A(r.CodPosse, 1) + A(r.Brancos, 74));
    }
    Passo(QString(), total, total);
}

void TEscritorSintegra::PGravaRegistro88STITNF()
{
    const int total = m_dm.Tipo88stitnf.Total();
    // The count adds to what PGravaRegistro88 set, which must already have run.
    Cont88 += total;
    int n = 0;
    for (const TReg88STITNF& r : m_dm.Tipo88stitnf.linhas) {
        Passo(QStringLiteral("Gravando Registro 88 STITNF"), ++n, total);
        Documento(QStringLiteral("88STITNF"), r.Numnf.v);
        // The model is always "01". The entry date is converted from its "dd/mm/yyyy" text, and
        // the two rates are parsed from text, so a bad value aborts the run. The total is computed
        // here: quantity 2.5 at 4.00 writes 10.00.
        Linha(QStringLiteral("88STITNF") + A(r.Cnpj, 14) + QStringLiteral("01") + A(r.Serie, 3) + A(r.Numnf, 6) +
              A(r.Cfop, 4) + A(r.CST, 3) + Num(r.Numeroitem, 3, 0) + DataTexto(r.DataEntrada, QStringLiteral("88STITNF")) +
              A(r.CodProd, 14) + Num(r.Quantidade, 11, 3) + Num(r.Quantidade * r.ValorProduto, 12, 2) +
              Num(r.Valordesc, 12, 2) + Num(r.BaseIcmsOP, 12, 2) + Num(r.BaseicmsSt, 12, 2) +
              Num(NumeroEscritorSintegra88(r.AliqIcmsSt, QStringLiteral("88STITNF")), 4, 2) +
              Num(NumeroEscritorSintegra88(r.AliqIcmsOp, QStringLiteral("88STITNF")), 4, 2) + Num(r.Valoripi, 12, 2));
    }
    Passo(QString(), total, total);
}

void TEscritorSintegra::PGravaRegistro88STES()
{
    const int total = m_dm.Tipo88stes.Total();
    Cont88 += total;
    int n = 0;
    for (const TReg88STES& r : m_dm.Tipo88stes.linhas) {
        Passo(QStringLiteral("Gravando Registro 88 STES"), ++n, total);
        Documento(QStringLiteral("88STES"), r.codprod.v.trimmed());
        // The inventory date is converted from "dd/mm/yyyy" text. The line ends in 47 blanks from
        // FEspacos.
        Linha(QStringLiteral("88STES") + A(r.Cnpj, 14) + DataTexto(r.Datainventario, QStringLiteral("88STES")) +
              A(r.codprod, 14) + Num(r.Quantidade, 13, 3) + Num(r.ValorIcmsSt, 12, 2) + Num(r.ValoricmsOp, 12, 2) +
              FEspacos(47));
    }
    Passo(QString(), total, total);
}

void TEscritorSintegra::PGravaRegistro88SM()
{
    // This passes no count, since at most one line follows. Only the first row of each table is
    // written, and an empty table writes nothing. SME always comes before SMS.
    Passo(QStringLiteral("Gravando Registro 88 (SME)"), 0, 0);
    if (m_dm.Tipo88SME.Total() > 0) {
        const TReg88SM& r = m_dm.Tipo88SME.linhas.front();
        Linha(QStringLiteral("88SME") + A(r.CNPJ, 14) + A(r.Mensagem, 34) + A(r.Brancos, 73));
    }
    Passo(QStringLiteral("Gravando Registro 88 (SMS)"), 0, 0);
    if (m_dm.Tipo88SMS.Total() > 0) {
        const TReg88SM& r = m_dm.Tipo88SMS.linhas.front();
        Linha(QStringLiteral("88SMS") + A(r.CNPJ, 14) + A(r.Mensagem, 34) + A(r.Brancos, 73));
    }
}

void TEscritorSintegra::PGravaRegistro88EAN()
{
    // No counter changes here: these rows were already counted in Cont88 by PGravaRegistro88.
    const int total = m_dm.Tipo88EAN.Total();
    int n = 0;
    for (const TReg88EAN& r : m_dm.Tipo88EAN.linhas) {
        Passo(QStringLiteral("Gravando Registro 88 (EAN)"), ++n, total);
        Documento(QStringLiteral("88EAN"), r.CodigoProd.v.trimmed());
        // The version and product code are stored as text and parsed as numbers before being
        // written with no decimals. A code holding letters therefore stops the run.
        Linha(QStringLiteral("88EAN") + Num(NumeroEscritorSintegra88(r.Versao, QStringLiteral("88EAN")), 2, 0) +
              Num(NumeroEscritorSintegra88(r.CodigoProd, QStringLiteral("88EAN")), 14, 0) + A(r.Descricao, 53) + A(r.Unidade, 6) +
              A(r.CodigoBarras, 14) + A(r.Brancos, 32));
    }
    Passo(QString(), total, total);
}

void TEscritorSintegra::PGravaRegistro88DV()
{
    const int total = m_dm.Tipo88DV.Total();
    int n = 0;
    // The same text serves as the record code at the start of the line and as the record name in
    // error messages.
    const QString t = QStringLiteral("88DV");
    for (const TReg88DV& r : m_dm.Tipo88DV.linhas) {
        Passo(QStringLiteral("Gravando Registro 88 (DV)"), ++n, total);
        Documento(t, r.NumNf.v.trimmed());
        // Every numeric field is parsed from text here. Dt_Emissao and Dt_Movimento are converted
        // from "dd/mm/yyyy", but Dt_GerencialDV is copied as stored.
        Linha(t + DataTexto(r.Dt_Emissao, t) + A(r.Serie, 3) + Num(NumeroEscritorSintegra88(r.NumNf, t), 6, 0) +
              Num(NumeroEscritorSintegra88(r.Cupom, t), 6, 0) + DataTexto(r.Dt_Movimento, t) + Num(NumeroEscritorSintegra88(r.Item, t), 3, 0) +
              A(r.CodProd, 14) + Num(NumeroEscritorSintegra88(r.Quantidade, t), 13, 0) + Num(NumeroEscritorSintegra88(r.COO, t), 6, 0) +
              A(r.Dt_GerencialDV, 8) + A(r.NumSerie, 20) + Num(NumeroEscritorSintegra88(r.CGCCPF, t), 14, 0) +
              Num(NumeroEscritorSintegra88(r.PrecoUnit, t), 12, 2) + Num(NumeroEscritorSintegra88(r.VlrBaseICMS, t), 12, 2) +
              Num(NumeroEscritorSintegra88(r.VlrICMS, t), 12, 2));
    }
    Passo(QString(), total, total);
}
