/*
 * Adapts a TPrintFast text report to a column writer. Inicia fills the page header, prepares
 * RELATORP and RLPADRAO datasets on the connection and configures the printer. Coluna then writes
 * the cells, and Finaliza closes the report.
 */
#include "printing/EscritorPrintFast.h"

#include "core/LoginContext.h"
#include "core/db/DataSet.h"
#include "printing/ConfiguraPrintFast.h"
#include "printing/PrintFast.h"

TEscritorPrintFast::TEscritorPrintFast(TPrintFast& impressora, const QString& nomeRelatorio, TConexao* conexao)
    : m_pf(impressora), m_nome(nomeRelatorio), m_conexao(conexao)
{
}

void TEscritorPrintFast::Inicia(const QString& titulo, const QStringList& cabecalhos, int larguraPagina)
{
    m_pf.HeaderData.Title1 = titulo;
    m_pf.HeaderData.Left2 = LoginContext().NomeFilial;
    m_pf.HeaderData.Left3 = LoginContext().NomeSistema;
    // A missing heading becomes an empty string, since QStringList::value answers empty past the
    // end.
    m_pf.HeaderData.ColHeader1 = cabecalhos.value(0);
    m_pf.HeaderData.ColHeader2 = cabecalhos.value(1);
    m_pf.HeaderData.ColHeader3 = cabecalhos.value(2);
    m_pf.PageWidth = larguraPagina;
    TSQLQuery relatorP;
    PreparaQueryRelatorP(relatorP, m_conexao);
    TTable rlPadrao;
    PreparaTabelaRlPadrao(rlPadrao, m_conexao);
    ConfiguraPrintFast(m_pf, m_nome, relatorP, rlPadrao);
}

// A pending Negrito request goes out as the control code of this one cell only: 1 sends bold on,
// -1 bold off. After that m_negrito returns to 0, which sends no code.
void TEscritorPrintFast::Coluna(const QString& texto, int coluna, bool fimLinha)
{
    QString codigo;
    if (m_negrito != 0)
        codigo = m_negrito > 0 ? TPrintFast::cdNegrito : TPrintFast::cdFimNegrito;
    m_negrito = 0;
    m_escreveu = true;
    m_pf.PImprimeColuna(codigo, texto, coluna, fimLinha);
}

void TEscritorPrintFast::PrimeiraPagina(int pagina) { m_pf.HeaderData.FirstPage = pagina; }

void TEscritorPrintFast::Negrito(bool liga) { m_negrito = liga ? 1 : -1; }

void TEscritorPrintFast::Finaliza()
{
    // Nothing listed: the page header and the reports' notice, not a blank page.
    if (!m_escreveu)
        m_pf.PImprimeColuna(QString(), QStringLiteral("Não há registro de dados para este relatório !"), 0, true);
    // The final page break comes before the report is finished, including when only the notice was
    // printed.
    m_pf.PNovaPagina();
    m_pf.PFinalizaRelatorio();
}
