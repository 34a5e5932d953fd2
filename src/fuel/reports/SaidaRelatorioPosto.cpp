/*
 * Gives the station report frame its two print hooks: a dialog that asks where a report goes, and
 * a factory for an output object that writes the report on the text-report printer.
 * InstalaImpressaoRelatorioPosto puts both into a TImpressaoRelatorioPosto and hands it to
 * DefineImpressaoRelatorioPosto. The frame fills the header fields of the output, then calls
 * Inicia, which copies them into the printer and applies the saved settings of the report. After
 * that come the column and page calls, and Finaliza closes the last page.
 */
#include "fuel/reports/SaidaRelatorioPosto.h"

#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/DataSet.h"
#include "core/ui/RelatorioPosto.h"
#include "printing/ConfiguraPrintFast.h"
#include "printing/PrintFast.h"
#include "printing/TelaImp.h"

namespace {

// The report output on the text-report printer, PFRelatorio of the form
// (design-time Epson 9 pins, 60 lines, 80 columns; the saved settings
// replace them at the start). Dropped unfinished, its spool goes with it.
class TSaidaPrintFast : public TSaidaRelatorio
{
public:
    explicit TSaidaPrintFast(QWidget* form) : m_pf(form)
    {
        m_pf.setObjectName(QStringLiteral("PFRelatorio"));
        m_pf.PrinterName = TPrinterName::pfEpson9pinos;
        m_pf.QtLines = 60;
        m_pf.PageWidth = 80;
        m_pf.HeaderData.FirstPage = 1;
    }

    // The header fields are copied here, not when they are set, because the frame fills the
    // base-class fields before starting. ConfiguraPrintFast then reads the saved settings of the
    // named report through the RELATORP query and the RLPADRAO table, and it can replace the
    // design-time defaults of the constructor. Its result is what the frame gets back.
    bool Inicia(const QString& nomeRelatorio) override
    {
        m_pf.Preview = Preview;
        m_pf.PageHeader = PageHeader;
        m_pf.PageWidth = PageWidth;
        m_pf.HeaderData.Title1 = Title1;
        m_pf.HeaderData.Title2 = Title2;
        m_pf.HeaderData.Left2 = Left2;
        m_pf.HeaderData.Left3 = Left3;
        m_pf.HeaderData.ColHeader1 = ColHeader1;
        m_pf.HeaderData.ColHeader2 = ColHeader2;
        m_pf.HeaderData.Title3 = Title3;
        m_pf.HeaderData.Right2 = Right2;
        m_pf.HeaderData.Right3 = Right3;
        TConexao* conexao = FLocalizaConexao(QStringLiteral("ZeZidivud"));
        TSQLQuery relatorP;
        PreparaQueryRelatorP(relatorP, conexao);
        TTable rlPadrao;
        PreparaTabelaRlPadrao(rlPadrao, conexao);
        return ConfiguraPrintFast(m_pf, nomeRelatorio, relatorP, rlPadrao);
    }
    // Both the base field and the printer header are written, so a title changed after Inicia
    // still reaches the pages printed from then on.
    void DefineTitulo(const QString& titulo) override
    {
        Title1 = titulo;
        m_pf.HeaderData.Title1 = titulo;
    }
    void Coluna(const QString& texto, int coluna, bool fimLinha) override
    {
        m_pf.PImprimeColuna(QString(), texto, coluna, fimLinha);
    }
    void NovaPagina() override { m_pf.PNovaPagina(); }
    // False when the printer was not set to reprint a saved file. Otherwise the saved pages go out
    // again, and true tells the caller that nothing new has to be written.
    bool ReimprimeSalvo() override
    {
        if (!m_pf.ReimprimeArquivo)
            return false;
        m_pf.PReimprimePaginas();
        return true;
    }
    // The page break comes before finishing, so the last page is closed even when it is partly
    // filled.
    void Finaliza() override
    {
        m_pf.PNovaPagina();
        m_pf.PFinalizaRelatorio();
    }

private:
    TPrintFast m_pf;
};

// The option is preset to "C" before the dialog runs. A dialog that leaves it unchanged therefore
// returns "C", and the destination is read back from the shared print options, not from the
// dialog.
QString PerguntaDestino(QWidget* form, const QString& nomeRelatorio)
{
    TTelaImp tela(form, FLocalizaConexao(QStringLiteral("ZeZidivud")));
    tela.setObjectName(QStringLiteral("TelaImp"));
    tela.NomeRelatorio = nomeRelatorio;
    OpcoesImpressao().OpcaoImpressao = QStringLiteral("C");
    ExecutaDialogo(&tela);
    return OpcoesImpressao().OpcaoImpressao;
}

} // namespace

void InstalaImpressaoRelatorioPosto()
{
    TImpressaoRelatorioPosto impressao;
    impressao.PerguntaDestino = PerguntaDestino;
    // Each report gets a new output, bound to the form that prints it.
    impressao.CriaSaida = [](QWidget* form) -> std::unique_ptr<TSaidaRelatorio> {
        return std::make_unique<TSaidaPrintFast>(form);
    };
    DefineImpressaoRelatorioPosto(std::move(impressao));
}
