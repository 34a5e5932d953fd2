// Record 55 from the GNRE register, the Tron participants file and the
// list of warnings printed after the run.
#include "core/LoginContext.h"
#include "core/db/Query.h"
#include "fiscal/sintegra/CamposSintegra.h"
#include "fiscal/sintegra/ConsultaSintegra.h"
#include "fiscal/sintegra/DMSintegra.h"

#include <QFile>
#include <QSaveFile>

using namespace Sintegra;

// One record 55 per GNRE row paid inside the run's period, in payment-date order. The dates are
// read as dates and the value as a number; every other column is read as text.
void TDMSintegra::PAdicionaRegistro55()
{
    auto q = Abre(ZeZidivud(),
                  QStringLiteral(" Select CadGNRE.* From CadGNRE Where CadGNRE.DT_PAGAMENTO between :PDtIni and :PDtFim "
                                 "order by CadGNRE.DT_PAGAMENTO "),
                  {DataParam(Data(Opcoes.DataIni)), DataParam(Data(Opcoes.DataFim))});
    for (q->First(); !q->Eof(); q->Next()) {
        const auto s = [&q](const char* nome) { return q->FieldByName(QLatin1String(nome)).AsString(); };
        TReg55& r = Tipo55.Inclui();
        r.NUMEROGNRE = s("NUMEROGNRE");
        r.CGCCPF = s("CGCCPF");
        r.INSCEST = s("INSCEST");
        r.DT_PAGAMENTO = q->FieldByName(QStringLiteral("DT_PAGAMENTO")).AsDate();
        r.UF_SUBS = s("UF_SUBS");
        r.UF_FAVOR = s("UF_FAVOR");
        r.CODBANCO = s("CODBANCO");
        r.CODAGENCIA = s("CODAGENCIA");
        r.VLRGNRE = q->FieldByName(QStringLiteral("VLRGNRE")).AsFloat();
        r.DT_VENCIMENTO = q->FieldByName(QStringLiteral("DT_VENCIMENTO")).AsDate();
        r.MESANOREF = s("MESANOREF");
        r.CONVENIO = s("CONVENIO");
    }
}

namespace {

// Texts inside the XML: &, < and > escaped.
QString Xml(const QString& texto)
{
    QString r = texto;
    r.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
    r.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
    r.replace(QLatin1Char('>'), QStringLiteral("&gt;"));
    return r;
}

} // namespace

// Replaces the last three characters of the name with "xml". For example, "saida.txt" becomes
// "saida.xml".
QString TDMSintegra::FArquivoXmlTron(const QString& arquivoSintegra)
{
    return arquivoSintegra.left(arquivoSintegra.size() - 3) + QStringLiteral("xml");
}

void TDMSintegra::PGeraXmlTron(const QString& arquivoSintegra)
{
    // With no participants collected, no XML is written and any existing file under that name is
    // left untouched.
    if (Tron.linhas.empty())
        return;
    // A stable sort by participant code, number and series on the text values. It makes each
    // participant's rows adjacent, so each participant gets one block. Rows that compare equal
    // keep their collection order.
    std::stable_sort(Tron.linhas.begin(), Tron.linhas.end(), [](const TRegTron& a, const TRegTron& b) {
        return std::tie(a.EmitentesDestinatar.v, a.Numero.v, a.Serie.v) <
               std::tie(b.EmitentesDestinatar.v, b.Numero.v, b.Serie.v);
    });
    QStringList l{QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"), QStringLiteral("<CADEMIDES>")};
    QString anterior;
    bool aberto = false;
    const auto elemento = [](const QString& recuo, const char* tag, const QString& valor) {
        return recuo + QLatin1Char('<') + QLatin1String(tag) + QLatin1Char('>') + Xml(valor) + QStringLiteral("</") +
               QLatin1String(tag) + QLatin1Char('>');
    };
    for (const TRegTron& r : Tron.linhas) {
        // A new block opens whenever the code changes. The header fields come from the first row
        // of the block after the sort.
        if (!aberto || r.EmitentesDestinatar.v != anterior) {
            if (aberto)
                l << QStringLiteral("   </NOTAS>") << QStringLiteral(" </EMITENTESDESTINATAR>");
            aberto = true;
            anterior = r.EmitentesDestinatar;
            const QString i = QStringLiteral("   ");
            l << QStringLiteral(" <EMITENTESDESTINATAR>") << elemento(i, "INSEMP", r.InsEmp)
              << elemento(i, "DESCRICAO", r.Descricao) << elemento(i, "ENDERECO", r.Endereco)
              << elemento(i, "BAIRRO", r.Bairro) << elemento(i, "CEP", r.CEP) << elemento(i, "CIDADE", r.Cidade)
              << QStringLiteral("   <PAIS>BRASIL</PAIS>") << elemento(i, "UF", r.UF) << elemento(i, "FONE", r.Fone)
              << elemento(i, "FAX", r.Fax) << elemento(i, "INSEST", r.InsEst) << QStringLiteral("   <INSMUN></INSMUN>")
              << QStringLiteral("   <NOTAS>");
        }
        const QString i = QStringLiteral("         ");
        l << QStringLiteral("      <NOTA>") << elemento(i, "ESPECIE", r.Especie) << elemento(i, "SERIE", r.Serie)
          << elemento(i, "NUMERO", r.Numero) << elemento(i, "TIPO", r.Tipo) << QStringLiteral("      </NOTA>");
    }
    // Closes the last block. The early return for an empty list means a block is always open by
    // this point.
    l << QStringLiteral("   </NOTAS>") << QStringLiteral(" </EMITENTESDESTINATAR>") << QStringLiteral("</CADEMIDES>");
    // QSaveFile replaces the target only on commit, so a failed open, write or commit leaves the
    // previous file and raises ESintegra.
    QSaveFile f(FArquivoXmlTron(arquivoSintegra));
    if (!f.open(QIODevice::WriteOnly))
        throw ESintegra{f.errorString()};
    for (const QString& linha : l)
        f.write(linha.toLatin1() + "\r\n");
    if (!f.commit())
        throw ESintegra{f.errorString()};
}
