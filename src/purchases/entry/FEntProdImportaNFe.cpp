// The purchase entry screen: a supplier's NF-e file imported into a new
// invoice.
#include "purchases/entry/FEntProd.h"
#include "purchases/entry/FEntProdApoio.h"
#include "purchases/entry/ConsultasPesqEntProd.h"
#include "core/ui/AreaRolagem.h"
#include "purchases/entry/ConsultasEntProd.h"
#include "purchases/entry/DevolucaoEntProd.h"
#include "purchases/entry/SeriesEntProd.h"

#include "core/ui/CadastroPadrao.h"

#include "core/Acessos.h"
#include "core/Excecoes.h"
#include "core/FuncoesData.h"
#include "core/FuncoesNumero.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/FuncoesTexto.h"
#include "core/ui/FuncoesTextoUi.h"
#include "core/Senhas.h"
#include "core/db/Conexao.h"
#include "core/db/Dicionario.h"
#include "core/ui/AbreTela.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/DeclaraPagina.h"
#include "purchases/entry/FormularioDeclarado.h"
#include "purchases/dialogs/ItensEntProd.h"
#include "purchases/dialogs/DigICmsStForaNf.h"
#include "purchases/dialogs/ParcPag.h"
#include "purchases/dialogs/Rateio.h"
#include "purchases/entry/AbaItensEntProd.h"
#include "purchases/entry/AliquotasRegiaoEntProd.h"
#include "purchases/entry/ArquivoNFeEntProd.h"
#include "purchases/entry/CfopEntProd.h"
#include "purchases/entry/ConferenciasEntProd.h"
#include "purchases/entry/ContabilEntProd.h"
#include "purchases/entry/FinalizacaoEntProd.h"
#include "core/pesquisa/Pesquisas.h"

#include <QPointer>
#include "purchases/entry/AutorizacaoPagamentoEntProd.h"
#include "purchases/entry/PesqEntProd.h"
#include "purchases/entry/ImportaNFeEntProd.h"
#include "einvoice/import/FProdutosImportadosNFe.h"
#include "einvoice/import/LeitorNFeImporta.h"
#include "core/db/Transacao.h"
#include "core/db/QueryBdeDbExpress.h"

#include <algorithm>
#include <iterator>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QAbstractItemView>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

void TFEntProd::btPesqNfeClick()
{
    // Import runs only while a new invoice is being included, before its header is saved, and
    // after the operation code is accepted by CodOperExit.
    if (m_modelo.Operacao != TOpcao::Inclusao || m_modelo.CabecalhoGravado || !CodOperExit())
        return;
    const QString caminho = EscolheArquivoAbrir(QStringLiteral("Arquivo XML para importação."), QString(),
                                                QStringLiteral("Arquivos XML (*.xml *.XML)"));
    TArquivoNFeEntProd arquivo = TArquivoNFeEntProdLeitura::Abre(Conexao(), LoginContext().CodEmpresa, caminho);
    // For an unaccepted file, the error is shown only when MostraErro is set. The invoice number
    // is cleared unless the file could not be read, and focus goes to the number only for an
    // invalid file.
    if (arquivo.Situacao != TSituacaoArquivoNFe::Aceito) {
        if (arquivo.MostraErro)
            MsgAviso(arquivo.Erro);
        if (arquivo.Situacao != TSituacaoArquivoNFe::Ilegivel)
            NumeroNf->clear();
        if (arquivo.Situacao == TSituacaoArquivoNFe::Invalido)
            NumeroNf->setFocus();
        return;
    }
    // The reader is moved out of arquivo and owned here until the method ends. The review screen,
    // Totais and the saved note all use it by reference.
    const std::unique_ptr<TClassNFeImportaXML> leitor = std::move(arquivo.Leitor);
    const QString operacao = TConsultasEntProd(Conexao()).Operacao(CodOper->text(), "DESCRICAO");
    auto* tela = new TFProdutosImportadosNFe(caminho, *leitor, operacao, CodOper->text().trimmed(), Conexao(), this);
    // Delete-on-close is off so the screen still exists after ExecutaDialogo, letting Copiado and
    // Cabecalho be read. It is then deleted explicitly.
    tela->setAttribute(Qt::WA_DeleteOnClose, false);
    ExecutaDialogo(tela);
    const bool copiado = tela->Copiado();
    const TCabecalhoImportadoNFe importado = tela->Cabecalho();
    delete tela;
    if (!copiado) {
        NumeroNf->clear();
        return;
    }
    CodFornec->setText(importado.CodFornec);
    NomeFornec->setText(importado.NomeFornec);
    NumeroNf->setText(importado.NumeroNf);
    const TTotaisNFeEntProd totais = TArquivoNFeEntProdLeitura::Totais(*leitor);
    // The emission date is written only when the file has one; the entry date only when the review
    // screen gave a valid date.
    if (!totais.Emissao.isEmpty())
        DtEmissao->setText(totais.Emissao);
    if (importado.DtEntrada.isValid())
        DtEntrada->setText(importado.DtEntrada.toString(QStringLiteral("dd/MM/yyyy")));
    TotalNf->setText(TextoFEntProd(totais.TotalNf));
    TotalIPI->setText(TextoFEntProd(totais.TotalIpi));
    BaseIcmNota->setText(TextoFEntProd(totais.BaseIcm));
    TotalIcm->setText(TextoFEntProd(totais.TotalIcm));
    // The header's CFOPs are the invoice's, not the operation's defaults.
    if (!FSemCfop(importado.CCFOP)) {
        Nop->setText(importado.CCFOP);
        CCFOP2->setText(importado.CCFOP2);
    }
    // A header rejected by FValidaCabecalho cancels the whole entry, not only the import.
    if (!FValidaCabecalho(false)) {
        BtCancelarClick();
        return;
    }
    TNotaImportadaEntProd nota;
    try {
        // Any Exception from building the note, asking for serials, the cash question, saving or
        // forgetting the typed data reaches the catch. The catch shows the first tab and the
        // reason, then cancels the entry.
        nota = FMontaNotaImportada(Conexao(), *leitor, CabecalhoDaTela(), importado);
        // The serials are asked before the transaction: nothing waits on them.
        PPedeSeriesImportadas(Conexao(), nota, importado.NomeFornec);
        // The question of a cash-term entry comes before the transaction.
        const bool caixa = TGravaEntProd(Conexao()).FPagarNaFinalizacao() ||
                           FRespostaEntProd(TModeloEntProd::CaixaEntrada(Conexao(), nota.Cabecalho), PerguntaCaixaEntProd());
        TEntradaNFeImportada(Conexao()).Grava(nota, caixa);
        // The typed data kept for this file is forgotten only after Grava has returned.
        TDigitadosNFe::Esquece(TDigitadosNFe::Chave(Conexao(), *leitor));
    } catch (const Exception& e) {
        PageControl->setCurrentIndex(0);
        MsgInformacao(QStringLiteral("Não foi possível importar a NF-e. \nMotivo: ") + e.Message());
        BtCancelarClick();
        return;
    }
    // The header fields and the model are refreshed from the note as it was saved.
    // CabecalhoGravado set to true then allows item deletion and blocks a second import.
    Nop->setText(nota.Cabecalho.Nop);
    CCFOP2->setText(nota.Cabecalho.Nop2);
    FreteNf->setText(TextoFEntProd(nota.Cabecalho.FreteNf));
    DescVlrNf->setText(TextoFEntProd(nota.Cabecalho.DescVlrNf));
    if (!nota.Cabecalho.ContaCxa.isEmpty())
        ContaCxa->setText(nota.Cabecalho.ContaCxa);
    m_modelo.Cab = nota.Cabecalho;
    TModeloEntProd::ParcelasNoEstado(nota.Cabecalho.Parcelas, m_estado);
    m_modelo.CabecalhoGravado = true;
    PImprimeDiferencas();
    m_modelo.OperacaoItens.Inicia(TOpcao::Inclusao);
    PHabilitaOpcao();
    // m_trocandoAba is true only while the tab switches to the items, and is reset right after the
    // switch.
    m_trocandoAba = true;
    PageControl->setCurrentIndex(1);
    m_trocandoAba = false;
    PLimpaItem();
    CodProd->setFocus();
}
