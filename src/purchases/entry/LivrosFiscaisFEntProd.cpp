// The fiscal-books step of the purchase entry's finalisation: the
// "Livros Fiscais" tab, its confirmation (books, sale prices and accounting
// in one transaction) and the closing rule of a book left unbalanced.
#include "purchases/entry/FEntProd.h"
#include "purchases/entry/ConsultasEntProd.h"

#include "core/Excecoes.h"
#include "core/FuncoesNumero.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Transacao.h"
#include "purchases/entry/ContabilEntProd.h"
#include "purchases/entry/FinalizacaoEntProd.h"
#include "purchases/entry/LivrosFiscaisEntProd.h"
#include "purchases/entry/PrecoVendaEntProd.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <functional>

namespace {

// Keeps the window open while the guard refuses its close.
class TGuardaFechamento : public QObject
{
public:
    // The filter is a child of dono, so its lifetime follows the window it guards.
    TGuardaFechamento(QObject* dono, std::function<bool()> podeFechar) : QObject(dono), m_pode(std::move(podeFechar)) {}

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override
    {
        // A refused close is ignored and the window is minimised instead. Returning true stops the
        // event here, so the window never handles it.
        if (e->type() == QEvent::Close && !m_pode()) {
            e->ignore();
            if (auto* w = qobject_cast<QWidget*>(alvo))
                w->showMinimized();
            // The event is consumed, so no other filter or handler sees the refused close.
            return true;
        }
        return QObject::eventFilter(alvo, e);
    }

private:
    std::function<bool()> m_pode;
};

} // namespace

void TFEntProd::PInstalaLivrosFiscais()
{
    auto* disposicao = new QVBoxLayout(TabLivros);
    m_livros = new TFichaLivrosFiscais(TabLivros);
    disposicao->addWidget(m_livros);
    connect(m_livros->BtConfirmaLivro, &QPushButton::clicked, this, [this] { BtConfirmaLivroClick(); });
    // The guard runs FPodeFecharLivros on each close attempt. Only std::exception is caught, and
    // any such exception lets the close go ahead.
    installEventFilter(new TGuardaFechamento(this, [this] {
        // A database gone (the program closing) never holds the window.
        try {
            return FPodeFecharLivros();
        } catch (const std::exception&) {
            return true;
        }
    }));
}

void TFEntProd::PCarregaLivrosFiscais()
{
    // The book is computed from the invoice key held in the model, and Carrega recomputes both
    // finals from it.
    m_livros->Carrega(FCalculaLivrosFiscais(Conexao(), {m_modelo.Cab.NumeroNf, m_modelo.Cab.CodEmpresa, m_modelo.Cab.CodFornec}));
    PageControl->setTabVisible(2, true);
    // m_trocandoAba is set only while setCurrentIndex runs, which marks this tab switch as made by
    // code.
    m_trocandoAba = true;
    PageControl->setCurrentIndex(2);
    m_trocandoAba = false;
    // The page opens at its top, the book's fields and Confirma in view,
    // wherever the items page was scrolled to.
    for (QWidget* w = PageControl->parentWidget(); w; w = w->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(w)) {
            area->verticalScrollBar()->setValue(0);
            area->horizontalScrollBar()->setValue(0);
            // Only the nearest enclosing scroll area is reset.
            break;
        }
    m_livros->ValorContabil->setFocus();
}

void TFEntProd::BtConfirmaLivroClick()
{
    // Format is checked before any rule: the first field that is not a two-decimal value stops the
    // confirmation and gets the focus.
    if (QString erro; QLineEdit* invalido = m_livros->FCampoInvalido(erro)) {
        MsgAviso(erro);
        invalido->setFocus();
        return;
    }
    const TLivrosFiscaisEntProd livro = m_livros->Valores();
    const TChaveNotaEntrada chave{m_modelo.Cab.NumeroNf, m_modelo.Cab.CodEmpresa, m_modelo.Cab.CodFornec};
    // The ICMS-discount setting is read from the stored invoice through the database, not from
    // m_modelo.Cab.
    const QString abate =
        TConsultasEntProd(Conexao()).DescontoAbateIcms(chave.CodEmpresa, chave.CodFornec, chave.NumeroNf);
    bool blocoIpi = false;
    // On a refusal, blocoIpi tells which block broke the rule, and the focus goes to that block's
    // first field.
    const QString recusa = FValidaLivroFiscal(livro, abate, blocoIpi);
    if (!recusa.isEmpty()) {
        MsgAviso(recusa);
        (blocoIpi ? m_livros->ValorContabilIPI : m_livros->ValorContabil)->setFocus();
        return;
    }
    QString erro;
    // On failure, erro holds the reason and the screen stays on the book so it can be corrected
    // and confirmed again.
    const bool fechada = FFechaNotaComLivroEntProd(Conexao(), m_modelo.Cab, chave, livro, erro);
    if (!fechada)
        MsgInformacao(QStringLiteral("Erro ao gravar os dados do livro fiscal\rMotivo: ") + erro);
    // The IPI block is shown again whether or not the close succeeded.
    m_livros->FCampoIPIVisiveis(true);
    if (fechada)
        PAposFinalizar();
}

bool TFEntProd::FPodeFecharLivros()
{
    // Before the header is saved, or without an operation, there is no book to keep consistent, so
    // the window may close.
    if (!m_modelo.CabecalhoGravado || m_modelo.Cab.CodOper.isEmpty())
        return true;
    const TConsultasEntProd consultas(Conexao());
    const QString livros = consultas.Operacao(m_modelo.Cab.CodOper, "GERALIVROS");
    // Only operations whose GERALIVROS is "0" or "1" can hold the window; any other value lets it
    // close.
    if (livros != QLatin1String("0") && livros != QLatin1String("1"))
        return true;
    // The on-screen final counts only while the books tab is shown, and it is rounded to cents, so
    // a remainder such as 0.004 counts as zero.
    if (PageControl->isTabVisible(2) && ArredondaCasas(2, m_livros->Valores().ValorFinal()) != 0) {
        MsgAviso(QStringLiteral("A operação de entrada gera livros fiscais e o valor final (da ficha de livros\rfiscais) "
                                "não pode ser diferente de zero, pois, ficaria inconsistente!\rA tela não poderá ser "
                                "fechada, e será apenas minimizada, em seguinda\racerte os dados."));
        return false;
    }
    // Even with the tab balanced, a stored remainder above zero after rounding to cents keeps the
    // window open.
    const double resto = consultas.RestoLivroFiscal(m_modelo.Cab.CodEmpresa, m_modelo.Cab.CodFornec, m_modelo.Cab.NumeroNf);
    if (ArredondaCasas(2, resto) > 0) {
        MsgAviso(QStringLiteral("Os dados gravados no livro fiscal de entrada desta nota não estão coerentes!\r"
                                "Provavelmente você não os confirmou na aba de livros fiscais com o botão\r\"Confirma\". "
                                "Que pode ser visualizada apos finalizar a NF. Esta tela não será fechada, apenas "
                                "minimizada."));
        return false;
    }
    return true;
}

void TFEntProd::PAposFinalizar()
{
    // Prices confirmed by the user on the price panel.
    if (FPassosFinalizacaoEntProd(Conexao(), m_modelo.Cab).PainelPrecos)
        TFPrecoVendaEntProd::FMostra(this, Conexao(), m_modelo.Cab);
    // The price panel, when shown, comes before the return to the consultation screen.
    PVoltaCons();
    // Saved and back to the empty screen: the status line says it was saved.
    StatusBar->setText(QStringLiteral("Nota fiscal finalizada."));
}
