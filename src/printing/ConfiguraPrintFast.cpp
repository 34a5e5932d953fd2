/*
 * Configures a TPrintFast text report and starts it. Its settings come from the first source that
 * has them: the one-time list in OpcoesImpressao().ConfigAvulsa when its entry 0 is filled; else
 * the saved RELATORP row for this computer or the shared *DEFAULT* row; else the RLPADRAO row for
 * the system and key, or that table's first row. The header and footer line counts are then shared
 * through LoginContext. The printer is started and sent reset codes, then the chosen pitch, bold,
 * expanded and eight-lines codes.
 */
#include "printing/ConfiguraPrintFast.h"

#include "core/LoginContext.h"
#include "core/db/DataSet.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/Mensagens.h"
#include "printing/PrintFast.h"

#include <QSysInfo>

namespace {
// Pads the shared one-time list to 11 entries so the fixed indexes 0 to 10 read below stay in
// range; an empty list becomes 11 empty strings.
QStringList& Avulsa()
{
    QStringList& a = OpcoesImpressao().ConfigAvulsa;
    while (a.size() < 11)
        a.append(QString());
    return a;
}

// Flag columns read as true only for S or V; blank or anything else is false.
bool Sim(const QString& v) { return v == QLatin1String("S") || v == QLatin1String("V"); }
} // namespace

bool ConfiguraPrintFast(TPrintFast& impressora, const QString& nomeRelatorio, TQuery& relatorP, TTable& rlPadrao)
{
    const TOpcoesImpressao& opcoes = OpcoesImpressao();
    impressora.PDefinePaginas(opcoes.PaginasImpressao);
    impressora.TodasPaginas = opcoes.TodasPaginasImpressao;
    impressora.PDefineArquivo(opcoes.ArquivoImpressao);
    impressora.ReimprimeArquivo = opcoes.ReimpressaoArquivo;

    // Settings are keyed by the report name's first 8 characters.
    const QString chave = nomeRelatorio.left(8);
    const QString sistema = LoginContext().Sistema;
    QStringList& avulsa = Avulsa();

    // The saved settings row: this computer's own, else the shared one.
    const auto procura = [&] {
        // Queries for this computer's name first and, if no row comes back, again for *DEFAULT*.
        // The printer's keys are copied from the parameters, and ConfigLocal is replaced by the
        // found row's column.
        relatorP.Close();
        relatorP.ParamByName(QStringLiteral("Sistema")).SetAsString(sistema);
        relatorP.ParamByName(QStringLiteral("OpcaoMenu")).SetAsString(FOpcaoMenuFilial(relatorP.Connection(), chave));
        relatorP.ParamByName(QStringLiteral("ConfigLocal")).SetAsString(NomeComputador());
        relatorP.Open();
        if (relatorP.IsEmpty()) {
            relatorP.Close();
            relatorP.ParamByName(QStringLiteral("ConfigLocal")).SetAsString(QStringLiteral("*DEFAULT*"));
            relatorP.Open();
        }
        impressora.ChaveSistema = relatorP.ParamByName(QStringLiteral("Sistema")).AsString();
        impressora.ChaveOpcaoMenu = relatorP.ParamByName(QStringLiteral("OpcaoMenu")).AsString();
        impressora.ChaveConfigLocal = relatorP.ParamByName(QStringLiteral("ConfigLocal")).AsString();
        if (!relatorP.IsEmpty()) {
            impressora.ChaveConfigLocal = relatorP.FieldByName(QStringLiteral("CONFIGLOCAL")).AsString();
        }
    };

    QString compressao, negrito, expandido, oitoLinhas;
    // One-time settings exist only while entry 0 (the form length) is filled. Their switches are
    // stored as True and the saved tables' as V, so verdadeiro picks the word the switch
    // comparisons at the end must match.
    const bool umaVez = !avulsa.at(0).isEmpty();
    const QString verdadeiro = umaVez ? QStringLiteral("True") : QStringLiteral("V");
    if (umaVez) {
        // Printable lines are form length minus header and footer lines: entries 66, 3 and 2 give
        // 61. Entries 3 to 10 are port, pitch, bold, expanded, eight lines, model, Windows and
        // landscape.
        impressora.QtLines = avulsa.at(0).toInt() - avulsa.at(1).toInt() - avulsa.at(2).toInt();
        impressora.LinesHeader = avulsa.at(1).toInt();
        impressora.LinesFooter = avulsa.at(2).toInt();
        impressora.PrinterPort = avulsa.at(3);
        compressao = avulsa.at(4);
        negrito = avulsa.at(5);
        expandido = avulsa.at(6);
        oitoLinhas = avulsa.at(7);
        TPrinterName modelo;
        // An unknown model name leaves the printer's current model in place.
        if (ModeloImpressoraPorNome(avulsa.at(8), modelo))
            impressora.PrinterName = modelo;
        impressora.Windows.PrintForWindows = avulsa.at(9) == QLatin1String("True");
        impressora.Paisagem = avulsa.at(10) == QLatin1String("True");
        // Only the keys are taken from a saved row here; when there is none they fall back to
        // system, report key and *DEFAULT*.
        procura();
        if (relatorP.IsEmpty()) {
            impressora.ChaveSistema = sistema;
            impressora.ChaveOpcaoMenu = chave;
            impressora.ChaveConfigLocal = QStringLiteral("*DEFAULT*");
        }
    } else {
        procura();
        if (!relatorP.IsEmpty()) {
            TDataSet& r = relatorP;
            impressora.QtLines = r.FieldByName(QStringLiteral("TAMANHOFORM")).AsInteger() -
                                 r.FieldByName(QStringLiteral("LINHASCABECALHO")).AsInteger() -
                                 r.FieldByName(QStringLiteral("LINHASRODAPE")).AsInteger();
            impressora.LinesHeader = r.FieldByName(QStringLiteral("LINHASCABECALHO")).AsInteger();
            impressora.LinesFooter = r.FieldByName(QStringLiteral("LINHASRODAPE")).AsInteger();
            impressora.PrinterPort = r.FieldByName(QStringLiteral("PORTA")).AsString().trimmed();
            impressora.Windows.PrintForWindows = Sim(r.FieldByName(QStringLiteral("ESTILOWINDOWS")).AsString());
            impressora.Paisagem = Sim(r.FieldByName(QStringLiteral("PAISAGEM")).AsString());
            TPrinterName modelo;
            if (ModeloImpressoraPorNome(r.FieldByName(QStringLiteral("IMPRESSORA")).AsString().trimmed(), modelo))
                impressora.PrinterName = modelo;
            impressora.TamFonteWin = r.FieldByName(QStringLiteral("TAMFONTEWIN")).AsInteger();
            impressora.Zoom = r.FieldByName(QStringLiteral("ZOOM")).AsInteger();
            compressao = r.FieldByName(QStringLiteral("COMPRESSAO")).AsString().trimmed();
            negrito = r.FieldByName(QStringLiteral("NEGRITO")).AsString();
            expandido = r.FieldByName(QStringLiteral("EXPANDIDO")).AsString();
            oitoLinhas = r.FieldByName(QStringLiteral("XL_P")).AsString();
        } else {
            // No saved row: the defaults table, positioned on system and report key or else on its
            // first row.
            if (!rlPadrao.Active())
                rlPadrao.Open();
            if (!rlPadrao.Locate(QStringLiteral("SISTEMA;OPCAOMENU"), QVariantList{sistema, chave}))
                rlPadrao.First();
            if (!rlPadrao.IsEmpty()) {
                TDataSet& r = rlPadrao;
                impressora.QtLines = r.FieldByName(QStringLiteral("TAMANHOFORM")).AsInteger() -
                                     r.FieldByName(QStringLiteral("LINHASCABECALHO")).AsInteger() -
                                     r.FieldByName(QStringLiteral("LINHASRODAPE")).AsInteger();
                impressora.LinesHeader = r.FieldByName(QStringLiteral("LINHASCABECALHO")).AsInteger();
                impressora.LinesFooter = r.FieldByName(QStringLiteral("LINHASRODAPE")).AsInteger();
                impressora.PrinterPort = r.FieldByName(QStringLiteral("PORTA")).AsString().trimmed();
                TPrinterName modelo;
                if (ModeloImpressoraPorNome(r.FieldByName(QStringLiteral("IMPRESSORA")).AsString().trimmed(), modelo))
                    impressora.PrinterName = modelo;
                compressao = r.FieldByName(QStringLiteral("COMPRESSAO")).AsString().trimmed();
                negrito = r.FieldByName(QStringLiteral("NEGRITO")).AsString();
                expandido = r.FieldByName(QStringLiteral("EXPANDIDO")).AsString();
                oitoLinhas = r.FieldByName(QStringLiteral("XL_P")).AsString();
            } else {
                // No row anywhere: zero printable lines and empty switch texts, so only the reset
                // codes go out.
                impressora.QtLines = 0;
            }
            // Even without one-time settings, the Windows flag is read from entry 9 of the list.
            impressora.Windows.PrintForWindows = avulsa.at(9) == QLatin1String("True");
        }
    }
    // LinesHeader/LinesFooter also feed the report generator.
    LoginContext().LinhasMargemSuperior = impressora.LinesHeader;
    LoginContext().LinhasMargemInferior = impressora.LinesFooter;

    // Text printing is capped at 64 printable lines: 80 - 3 - 2 = 75 becomes 64. Windows printing
    // keeps its count.
    if (!impressora.Windows.PrintForWindows && impressora.QtLines > 64)
        impressora.QtLines = 64;
    // When the printer did not start but a preview is on, there is no warning and no control
    // codes.
    const bool iniciou = impressora.PIniciaRelatorio();
    if (iniciou || impressora.Preview) {
        if (iniciou) {
            // Every pitch, bold, expanded and spacing mode is reset first, so nothing from an
            // earlier report carries over.
            impressora.PEnviaCodigo(TPrintFast::cdFimComprime175);
            impressora.PEnviaCodigo(TPrintFast::cdFimComprime20);
            impressora.PEnviaCodigo(TPrintFast::cdFimElite12);
            impressora.PEnviaCodigo(TPrintFast::cdFimNegrito);
            impressora.PEnviaCodigo(TPrintFast::cdFimExpandido);
            impressora.PEnviaCodigo(TPrintFast::cdSeisLinhas);
            // Any other pitch text, 10 c/pol included, sends no pitch code after the reset.
            if (compressao == QLatin1String("pCompr20"))
                impressora.PEnviaCodigo(TPrintFast::cdComprime20);
            else if (compressao == QLatin1String("pCompr175"))
                impressora.PEnviaCodigo(TPrintFast::cdComprime175);
            else if (compressao == QLatin1String("pElite12"))
                impressora.PEnviaCodigo(TPrintFast::cdElite12);
            if (negrito == verdadeiro)
                impressora.PEnviaCodigo(TPrintFast::cdNegrito);
            if (expandido == verdadeiro)
                impressora.PEnviaCodigo(TPrintFast::cdExpandido);
            if (oitoLinhas == verdadeiro)
                impressora.PEnviaCodigo(TPrintFast::cdOitoLinhas);
        }
    } else {
        MsgAviso(QStringLiteral("Não conseguiu acessar a impressora!"));
    }
    // Entries 0 to 8 are cleared after use, so the next report reads its saved settings; entries 9
    // and 10 keep their values.
    if (umaVez)
        for (int i = 0; i < 9; ++i)
            avulsa[i].clear();
    return iniciou;
}

// Prepares a query with no statement and a table with no name before configuring; the started flag
// is not passed back.
void PConfiguraPrintFastDbx(TPrintFast& impressora, const QString& chaveRelatorio, TQuery& relatorP, TTable& rlPadrao)
{
    if (relatorP.SQL().Text().trimmed().isEmpty())
        PreparaQueryRelatorP(relatorP, relatorP.Connection());
    if (rlPadrao.TableName.trimmed().isEmpty())
        PreparaTabelaRlPadrao(rlPadrao, rlPadrao.Connection() ? rlPadrao.Connection() : relatorP.Connection());
    ConfiguraPrintFast(impressora, chaveRelatorio, relatorP, rlPadrao);
}
