/*
 * Prints a point-of-sale sale (type "55") once it is recorded. The constructor finds the order
 * number, either on the sale screen or on the closing form's label, and loads the order's data
 * through TDadosImpressaoVendaPdv. PPreparaImpressao is the entry point: it stops when the branch
 * uses pre-sale, lets the copies and laser models be chosen, and asks for a password to reprint a
 * billed order. It then prints the laser documents, or the TabPDV and TabPDV2 layouts, followed by
 * promissory notes and the carnê. NumCopias, Modelo1, Modelo2, Resposta and FiltroLayout carry
 * each step's choices to the next, and m_imp is reused by each layout run.
 */
#include "sales/pos/ImpressaoVendaPdv.h"

#include "core/Excecoes.h"
#include "core/FuncoesTexto.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/FuncoesNumero.h"
#include "core/Senhas.h"
#include "core/db/Campo.h"
#include "core/db/DataSet.h"
#include "printing/ConfiguraPrintFast.h"
#include "printing/PrintFast.h"
#include "printing/TelaImp.h"
#include "printing/documents/EscolhaImpressao.h"
#include "printing/documents/ImpTabCarne.h"
#include "printing/documents/ImprimirCarne.h"
#include "printing/documents/PdvLaser.h"
#include "printing/documents/Promissoria.h"
#include "printing/documents/TabPdv.h"
#include "sales/pos/ArquivoECF.h"
#include "sales/pos/ConsultasTelaPdv.h"
#include "sales/pos/DadosImpressaoVendaPdv.h"
#include "sales/pos/SenhaAlcada.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QLineEdit>
#include <QRegularExpression>

namespace {

const QString kTipoImpressaoPdv = QStringLiteral("55");

} // namespace

// Returns an empty string when the command was written, and otherwise the message to show. The
// port is the sale printer's port of the logged-in system.
QString TImpressaoVendaPdv::FAbreGaveta(TConexao* conexao)
{
    const QString porta = FPortaImpressoraVendaPdv(conexao, LoginContext().Sistema);
    const TDestinoPorta destino = FDestinoPorta(porta);
    // Only a device path (/dev/...) or a file: Windows port names do not exist here.
    const bool dispositivo = destino.Tipo == TDestinoPorta::Dispositivo && porta.startsWith(QLatin1String("/dev/"));
    if (!dispositivo && destino.Tipo != TDestinoPorta::Arquivo)
        return QStringLiteral("A porta da impressora \"%1\" não é um dispositivo nem um arquivo: a gaveta não pode ser "
                              "aberta por ela.")
            .arg(porta);
    QFile saida(destino.Caminho);
    // A file is truncated, so it holds only the last command. A device is opened for writing
    // without truncation.
    const QIODevice::OpenMode modo =
        destino.Tipo == TDestinoPorta::Arquivo ? QIODevice::WriteOnly | QIODevice::Truncate : QIODevice::WriteOnly;
    static const char comando[] = {'\x1B', '\x40', '\x1B', '\x76', '\xD2'};
    // A short write counts as a failure, just as an open that fails does.
    if (!saida.open(modo) || saida.write(comando, sizeof comando) != qint64(sizeof comando))
        return QStringLiteral("Não foi possível abrir a gaveta pela porta %1:\r%2").arg(destino.Caminho, saida.errorString());
    saida.close();
    return QString();
}

// The printer object lives as long as this object and serves every PGeraImpressao call, TabPDV and
// TabPDV2 alike.
TImpressaoVendaPdv::TImpressaoVendaPdv(ITelaImpressaoVendaPdv& tela) : m_tela(tela), m_imp(std::make_unique<TPrintFast>())
{
    m_imp->setObjectName(QStringLiteral("PrintFastPdv"));
    m_empresa = LoginContext().CodEmpresa;
    QString codigo = tela.CodPedidoVenda().trimmed();
    // A sale just closed by the closing form: its number is on the form.
    if (codigo.isEmpty())
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* l = w->findChild<QLabel*>(QStringLiteral("LCodPedido")); l && !l->text().trimmed().isEmpty())
                codigo = l->text().trimmed();
    m_pedido = ZeroEsquerda(codigo, 8);
    m_dados = std::make_unique<TDadosImpressaoVendaPdv>(Con(), m_empresa, m_pedido);
    m_cliente = m_dados->Cliente;
    m_faturado = m_dados->Faturado;
    m_data = m_dados->Data;
    // The default copy count applies only when it is positive, and otherwise falls back to "1".
    // PEscolheImpressao may still replace it.
    NumCopias = m_dados->CopiasPadrao > 0 ? QString::number(m_dados->CopiasPadrao) : QStringLiteral("1");
}

TImpressaoVendaPdv::~TImpressaoVendaPdv() = default;

// The connection is asked of the screen on each use rather than kept here.
TConexao* TImpressaoVendaPdv::Con() { return m_tela.ConexaoVenda(); }

QString TImpressaoVendaPdv::Par(const char* tabela, const char* coluna) { return m_dados->Par(tabela, coluna); }

bool TImpressaoVendaPdv::FTemLinhas(const QString& tabela) { return m_dados->FTemLinhas(tabela); }

// Any error while reading the setting is shown to the user and counts as false.
bool TImpressaoVendaPdv::FImprimeDAVImpressoraFiscal(TConexao* conexao)
{
    try {
        return TDadosImpressaoVendaPdv::FImprimeDAVImpressoraFiscal(conexao);
    } catch (const std::exception& e) {
        MsgAviso(QStringLiteral("Problemas ao buscar campos da base de dados.\r") + QString::fromUtf8(e.what()) +
                 QStringLiteral("\rAtualizar a base de dados pode solucionar o problema."));
        return false;
    }
}

QString TImpressaoVendaPdv::TextoDAVImpressoraFiscal()
{
    return QStringLiteral("O sistema está configurado para imprimir o DAV somente em impressora fiscal");
}

void TImpressaoVendaPdv::PPreparaImpressao()
{
    // Both laser models start chosen on each call, so the escolha dialog begins from both and an
    // earlier choice does not carry over.
    Modelo1 = Modelo2 = true;
    if (Par("PARAMECF", "USAPREVENDA") == QLatin1String("S")) {
        MsgInformacao(QStringLiteral("Não será possível imprimir o pedido, pois a filial utiliza pré-venda."));
        // Returns before PVendaImpressa, so under pre-sale the screen is not told that the sale
        // was printed.
        return;
    }
    PEscolheImpressao();
    if (FPodeImprimir()) {
        if (!Par("PARATLM", "CAMINHOIMPLASER").isEmpty()) {
            // The laser print ends the sale on the screen: the order code is
            // kept for the second document and cleared at the end.
            const QString codigoGuardado = m_tela.CodPedidoVenda();
            // With a second laser path, the text layouts are printed first, together with their
            // promissory notes and carnê, and then the laser models.
            if (!Par("PARATLM", "CAMINHOIMPLASER2").isEmpty())
                PImprime();
            PImprimeLaser();
            m_tela.DefineCodPedidoVenda(codigoGuardado);
            PImprimeTabPDV2();
            m_tela.DefineCodPedidoVenda(QString());
        } else
            PImprime();
    }
    // Runs whether or not the password allowed printing.
    m_tela.PVendaImpressa();
}

void TImpressaoVendaPdv::PEscolheImpressao()
{
    // The dialog appears only when both laser paths are set. It edits the copies, both model
    // flags, the date and the validity. A non-empty validity is written to the order.
    if (!Par("PARATLM", "CAMINHOIMPLASER").isEmpty() && !Par("PARATLM", "CAMINHOIMPLASER2").isEmpty()) {
        TFEscolhaImpressao d(m_tela.JanelaVenda(), Con());
        int copias = NumCopias.toInt() > 0 ? NumCopias.toInt() : 1;
        QString validade = m_dados->FDataValidade().toString(QStringLiteral("dd/MM/yyyy"));
        d.PExecuta(copias, Modelo1, m_data, validade, Modelo2);
        if (!validade.trimmed().isEmpty())
            PGravaDataValidade(validade);
        NumCopias = QString::number(copias);
        return;
    }
    // Without ALTNUMCOP "S", the count set by the constructor stays.
    if (Par("PARAFAT", "ALTNUMCOP") != QLatin1String("S"))
        return;
    QString copias = QStringLiteral("1");
    // Asks again until the answer is digits alone, so "2a" is asked again and "3" gives three
    // copies. Cancelling gives one copy.
    for (;;) {
        QString valor = QStringLiteral("1");
        if (!PerguntaValor(QStringLiteral("Impressão"), QStringLiteral("Número de cópias"), valor)) {
            copias = QStringLiteral("1");
            break;
        }
        if (FSoDigitos(valor.trimmed())) {
            copias = valor.trimmed();
            break;
        }
    }
    NumCopias = copias;
}

bool TImpressaoVendaPdv::FPodeImprimir()
{
    // A password is asked only for a reprint, that is outside inclusion mode, with the parameter
    // on and the order billed.
    if (m_tela.OpcaoVenda() == TOpcao::Inclusao || Par("PARATLM", "PEDESENHAREIMPRESSAOPDV") != QLatin1String("S") ||
        m_faturado != QLatin1String("S"))
        return true;
    QString senha;
    if (!PerguntaValor(QStringLiteral("Senha"), QStringLiteral("Digite a senha para reimpressão do pedido."), senha, true))
        return false;
    // The release password is kept as a salted hash; an empty one never matches.
    const QString guardada = Par("PARACAD", "SENHALIB");
    // The typed password is trimmed and upper-cased before it is checked against the stored hash.
    if (!guardada.isEmpty() && FVerificaSenha(senha.trimmed().toUpper(), guardada))
        return true;
    MsgAviso(QStringLiteral("Senha Inválida."));
    return false;
}

void TImpressaoVendaPdv::PImprime()
{
    // The ECF file is written before anything is printed, in both the text path and the laser
    // path.
    PGravaArquivoECF(Con(), m_empresa, m_cliente, kTipoImpressaoPdv, m_pedido);
    // Stays "C" when there is no TABPDV layout, so only TabPDV2's answer can then update the print
    // count.
    QString resposta1 = QStringLiteral("C");
    // Without a layout of the sale document there is nothing to ask about.
    if (FTemLinhas(QStringLiteral("TABPDV"))) {
        TTelaImp tela(m_tela.JanelaVenda(), Con());
        tela.setObjectName(QStringLiteral("TelaImp"));
        tela.NomeRelatorio = QStringLiteral("TabPDV");
        // Reset before the dialog, so an answer from an earlier dialog is not read as this one's.
        OpcoesImpressao().OpcaoImpressao = QStringLiteral("C");
        ExecutaDialogo(&tela);
        Resposta = OpcoesImpressao().OpcaoImpressao;
        // The drawer opens only when the answer was not a cancel and the branch has a Bematech
        // drawer.
        if (Resposta != QLatin1String("C") && m_dados->FTemGavetaBematech())
            m_tela.PAbreGaveta();
        // Refusing the release for a preview returns at once, skipping TabPDV2, the count update,
        // the promissory notes and the carnê.
        if (Resposta == QLatin1String("V") && Par("PARAPDV", "NAOVISUALIZAIMPRESSAO") == QLatin1String("S") &&
            !TFSenhaLiberacao::FPedeLiberacao(true))
            return;
        resposta1 = Resposta;
        // The filter is cleared, so TabPDV prints every group. Only TabPDV2 filters by
        // PARATLM.GRUPOETQPRODPDV.
        FiltroLayout.clear();
        PGeraImpressao(QStringLiteral("TabPDV"));
    }
    PImprimeTabPDV2();
    // Read right after PImprimeTabPDV2, because that call resets Resposta to "C" when TABPDV2 has
    // no lines.
    const QString resposta2 = Resposta;
    // The quantity is updated once, even when both layouts were previewed or printed.
    for (const QString& r : {resposta1, resposta2})
        if (r == QLatin1String("V") || r == QLatin1String("I")) {
            PAtualizaQtdeImpressao();
            break;
        }
    if (Par("PARAFAT", "IMPPROMISSORIAS") == QLatin1String("S"))
        TDmPromissoria(Con()).PImprimePromissorias(m_empresa, m_cliente, m_pedido, kTipoImpressaoPdv);
    ImpCarne();
}

void TImpressaoVendaPdv::PImprimeLaser()
{
    PGravaArquivoECF(Con(), m_empresa, m_cliente, kTipoImpressaoPdv, m_pedido);
    bool impresso = false;
    if (Modelo1 || Modelo2) {
        // A count that is empty, not a number or not positive prints one copy.
        const int copias = NumCopias.trimmed().toInt() > 0 ? NumCopias.trimmed().toInt() : 1;
        const QString caminhos[] = {Par("PARATLM", "CAMINHOIMPLASER"), Par("PARATLM", "CAMINHOIMPLASER2")};
        const bool escolhidos[] = {Modelo1, Modelo2};
        for (int modelo = 1; modelo <= 2; ++modelo) {
            // A chosen model with an empty path is skipped.
            if (!escolhidos[modelo - 1] || caminhos[modelo - 1].isEmpty())
                continue;
            TFPDVLaser laser(Con());
            laser.PPreparaRelatorio(m_empresa, m_pedido, kTipoImpressaoPdv, m_cliente);
            QPrinter impressora(QPrinter::HighResolution);
            if (!ArquivoPdfLaser().isEmpty()) {
                impressora.setOutputFormat(QPrinter::PdfFormat);
                // The second model's PDF takes the first's name with its last extension replaced,
                // so "venda.pdf" becomes "venda-2.pdf" for model 2.
                impressora.setOutputFileName(modelo == 1 ? ArquivoPdfLaser()
                                                         : ArquivoPdfLaser().section(QLatin1Char('.'), 0, -2) +
                                                               QStringLiteral("-2.pdf"));
            }
            impressora.setCopyCount(copias);
            laser.PDesenha(impressora, modelo);
            impresso = true;
        }
    }
    // The count rises once per call, even when both models were drawn.
    if (impresso)
        PIncrementaContagemImpressao();
    if (Par("PARAFAT", "IMPPROMISSORIAS") == QLatin1String("S"))
        TDmPromissoria(Con()).PImprimePromissorias(m_empresa, m_cliente, m_pedido, kTipoImpressaoPdv);
    ImpCarne();
}

void TImpressaoVendaPdv::ImpCarne()
{
    // The carnê is printed only with CARNEPADRAO "S" and when the order has documents to receive.
    if (Par("PARAFAT", "CARNEPADRAO") != QLatin1String("S"))
        return;
    if (!m_dados->FTemDocumentosReceber())
        return;
    // A selected carnê layout takes precedence over CARNERAVE, and the text carnê is the last
    // resort. The layout path gets its own printer object, not m_imp.
    if (m_dados->FCarneSelecionado()) {
        TPrintFast imp;
        TDmImpTabCarne(Con()).PImprimeCarnes(NumCopias.trimmed().toInt(), kTipoImpressaoPdv, m_pedido, m_cliente, imp);
    } else if (Par("PARAPDV", "CARNERAVE") == QLatin1String("S"))
        TFImprimirCarne(Con()).PImprimeCarne(m_empresa, kTipoImpressaoPdv, m_pedido);
    else
        PCarneTexto();
}

void TImpressaoVendaPdv::PCarneTexto()
{
    TTelaImp tela(m_tela.JanelaVenda(), Con());
    tela.setObjectName(QStringLiteral("TelaImp"));
    tela.NomeRelatorio = QStringLiteral("FPDVNFisc");
    tela.setWindowTitle(QStringLiteral("Impressão de Carnê - Você Deseja?"));
    OpcoesImpressao().OpcaoImpressao = QStringLiteral("C");
    ExecutaDialogo(&tela);
    tela.setWindowTitle(QStringLiteral("Você Deseja?"));
    const QString resposta = OpcoesImpressao().OpcaoImpressao;
    // Cancelling the carnê ends the sale on the screen and prints nothing.
    if (resposta == QLatin1String("C")) {
        m_tela.PEncerraVenda();
        return;
    }
    TPrintFast imp;
    imp.Preview = resposta == QLatin1String("V");
    TQuery relatorP;
    PreparaQueryRelatorP(relatorP, Con());
    TTable rlPadrao;
    PreparaTabelaRlPadrao(rlPadrao, Con());
    // Returns without printing when the FPDVNFisc layout cannot be configured.
    if (!ConfiguraPrintFast(imp, QStringLiteral("FPDVNFisc"), relatorP, rlPadrao))
        return;
    // The slips are a form of their own, 160 columns wide, with no page header.
    imp.PageHeader = false;
    imp.PageWidth = std::max(imp.PageWidth, 160);
    const TDadosCarneTextoPdv d = m_dados->FCarneTexto();
    const int total = int(d.Parcelas.size());
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        auto col = [&imp](const QString& t, int c) { imp.PImprimeColuna(QString(), t, c, false); };
        auto fim = [&imp] { imp.PImprimeColuna(QString(), QString(), 0, true); };
        int n = 0;
        for (const TDadosCarneTextoPdv::TParcela& doc : d.Parcelas) {
            // The installment label counts from 1 over all installments, so the third of five
            // reads "3/5".
            const QString parcela = QStringLiteral("%1/%2").arg(++n).arg(total);
            const QString venc = doc.Vencimento.toString(QStringLiteral("dd/MM/yyyy"));
            const QString valor = FFormataValorMascara(QStringLiteral("###,##0.00"), doc.Valor);
            // Text at columns 30 and 135 or 143 shares a line. Each fim call ends the current
            // line.
            col(d.NomeEmpresa, 30);
            col(d.Telefone, 135);
            fim();
            col(d.Endereco, 30);
            col(LoginContext().Usuario, 135);
            fim();
            col(d.Telefone, 30);
            col(d.CodVendedor + QStringLiteral(" - ") + d.NomeVendedor, 135);
            fim();
            fim();
            col(d.CodCliente, 143);
            fim();
            col(d.CodCliente, 5);
            col(d.NomeCliente, 30);
            fim();
            col(d.EnderecoCliente, 30);
            col(doc.CodDocto, 143);
            fim();
            fim();
            col(parcela, 143);
            fim();
            fim();
            col(venc, 143);
            fim();
            col(doc.CodDocto, 5);
            col(parcela, 23);
            col(venc, 39);
            col(valor, 65);
            fim();
            col(valor, 143);
            fim();
            fim();
            col(doc.Emissao.toString(QStringLiteral("dd/MM/yyyy")), 39);
            fim();
            // The seven closing lines separate one slip from the next.
            for (int i = 0; i < 7; ++i)
                fim();
        }
    } catch (...) {
        QApplication::restoreOverrideCursor();
        imp.PFinalizaRelatorio();
        throw;
    }
    QApplication::restoreOverrideCursor();
    imp.PFinalizaRelatorio();
}

void TImpressaoVendaPdv::PImprimeTabPDV2()
{
    // Starts as a cancel, so without a TABPDV2 layout nothing is printed and the caller reads "C".
    Resposta = QStringLiteral("C");
    if (FTemLinhas(QStringLiteral("TABPDV2"))) {
        TTelaImp tela(m_tela.JanelaVenda(), Con());
        tela.setObjectName(QStringLiteral("TelaImp"));
        tela.NomeRelatorio = QStringLiteral("TabPDV2");
        OpcoesImpressao().OpcaoImpressao = QStringLiteral("C");
        ExecutaDialogo(&tela);
        Resposta = OpcoesImpressao().OpcaoImpressao;
        // The groups of the list are bound one by one in the item query.
        FiltroLayout = FCodigosGrupoLista(Par("PARATLM", "GRUPOETQPRODPDV"));
        try {
            PGeraImpressao(QStringLiteral("TabPDV2"));
        } catch (...) {
            FiltroLayout.clear();
            throw;
        }
    }
    FiltroLayout.clear();
}

void TImpressaoVendaPdv::PGeraImpressao(const QString& layout)
{
    // A cancel prints nothing.
    if (Resposta == QLatin1String("C"))
        return;
    TPrintFast& imp = *m_imp;
    imp.Preview = Resposta == QLatin1String("V");
    TQuery relatorP;
    PreparaQueryRelatorP(relatorP, Con());
    TTable rlPadrao;
    PreparaTabelaRlPadrao(rlPadrao, Con());
    if (!ConfiguraPrintFast(imp, layout, relatorP, rlPadrao))
        return;
    // An empty count becomes "1". Any other non-integer is reported inside the try, so the cursor
    // is still restored.
    if (NumCopias.trimmed().isEmpty())
        NumCopias = QStringLiteral("1");
    bool ok = false;
    const int vias = NumCopias.trimmed().toInt(&ok);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The report is finished on every path, so that the port or spool is never left open.
    try {
        if (!ok)
            throw Exception(QStringLiteral("'%1' não é um número inteiro válido.").arg(NumCopias));
        TFonteTabPdvBanco fonte(Con(), imp);
        fonte.Grupos = FiltroLayout;
        fonte.Guardado = m_pedido;
        // The order is loaded once and reused for every copy. Only the via number changes, so "2"
        // prints via 1 of 2 and then via 2 of 2.
        fonte.Carrega(m_pedido);
        fonte.ListaCheques = PCarregaMatrizCheques();
        for (int via = 1; via <= vias; ++via) {
            fonte.Via = via;
            fonte.Vias = vias;
            // The registered print function is used only without a group filter, so TabPDV2 with
            // groups always goes through TImprimeTabPdv.
            if (FiltroLayout.isEmpty() && FImpressaoPedidoDefinida())
                FImpressaoPedido()(m_empresa, m_pedido, layout, vias, via, imp, Con());
            else
                TImprimeTabPdv(fonte, layout).PImprimeTabPDV();
        }
    } catch (...) {
        QApplication::restoreOverrideCursor();
        imp.PFinalizaRelatorio();
        throw;
    }
    QApplication::restoreOverrideCursor();
    imp.PFinalizaRelatorio();
}

QList<TChequeTabPdv> TImpressaoVendaPdv::PCarregaMatrizCheques() { return m_dados->FCheques(); }

// Errors are shown and not passed on, so the rest of the printing goes on.
void TImpressaoVendaPdv::PAtualizaQtdeImpressao()
{
    try {
        m_dados->PAtualizaQtdeImpressao();
    } catch (const std::exception& e) {
        MsgAviso(QStringLiteral("Ocorreu um erro durante a atualização do controle de impressão do pedido:\r") +
                 QString::fromUtf8(e.what()));
    }
}

void TImpressaoVendaPdv::PIncrementaContagemImpressao()
{
    try {
        m_dados->PIncrementaContagemImpressao();
    } catch (const std::exception& e) {
        MsgAviso(QStringLiteral("Ocorreu um erro durante a atualização do controle de impressão do pedido:\r") +
                 QString::fromUtf8(e.what()));
    }
}

// The date is parsed in the same dd/MM/yyyy form the dialog fills. An error is shown with a hint
// to update the database.
void TImpressaoVendaPdv::PGravaDataValidade(const QString& dataValidade)
{
    try {
        m_dados->PGravaDataValidade(QDate::fromString(dataValidade.trimmed(), QStringLiteral("dd/MM/yyyy")));
    } catch (const std::exception& e) {
        MsgAviso(QStringLiteral("Não foi possível atualizar a data de validade pelo seguinte motivo: \r") +
                 QString::fromUtf8(e.what()) + QStringLiteral("\rAtualize a base de dados e tente novamente."));
    }
}
