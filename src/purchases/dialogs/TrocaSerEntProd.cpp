/*
 * Implements the Troca Série dialog, which replaces one serial number of the current item with
 * another in the entry state's serial buffer, kbmContSer. The form is declared from the field
 * table below and shows the product and invoice read-only, copied from the entry screen. The
 * origin serial must be in the buffer for this product, not blocked and within the size limit. The
 * destination serial must be non-empty, within the limit, not in stock and not already typed for
 * the item. Both checks run on Enter in their field and again together on Ok; Ok then writes the
 * buffer row, sets m_trocou and accepts.
 */
#include "purchases/dialogs/TrocaSerEntProd.h"
#include "purchases/dialogs/ConsultasSeriesEntProd.h"

#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/DeclaraPagina.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The product and the note shown, the two serials typed.
const TItemPagina kTrocaSerieEntProd[] = {
    {TDefCampo(QStringLiteral("Produto"), QStringLiteral("CodProd")), {0, 0}},
    {TDefCampo(QString(), QStringLiteral("MostraProduto")), {1, 1}},
    {TDefCampo(QStringLiteral("Nota Fiscal"), QStringLiteral("NumeroNf")).Tamanho(9), {2, 0}},
    {TDefCampo(QStringLiteral("Série Origem"), QStringLiteral("SerieOrigem")), {3, 0}},
    {TDefCampo(QStringLiteral("Série Destino"), QStringLiteral("SerieDestino")), {4, 0}},
    {TDefBotao(QStringLiteral("&OK"), QStringLiteral("BtOkItens")), {5, 0}},
    {TDefBotao(QStringLiteral("&Cancelar"), QStringLiteral("BtCancelarItens"))
         .Dica(QStringLiteral("Aborta inclusão/alteração itens")),
     {5, 1}},
};

} // namespace

TFTrocaSerieEntProd::TFTrocaSerieEntProd(IEntProdTela& tela, TEstadoEntProd& estado, TConexao* conexao, QWidget* pai)
    : TFrmBasico(pai), m_tela(tela), m_estado(estado), m_conexao(conexao ? conexao : ConexaoPrincipal())
{
    // The dialog is not deleted on close, because FMostra builds it on the stack and reads
    // m_trocou after it has closed.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setObjectName(QStringLiteral("FTrocaSerieEntProd"));
    setWindowTitle(QStringLiteral("Troca Série"));
    // The serial size limit comes from the database; a non-positive answer keeps the default of
    // 20.
    const int tamanho = TConsultasSeriesEntProd(m_conexao).TamanhoSerial();
    if (tamanho > 0)
        m_tamanho = tamanho;
    ATRIBUI_DECLARADOS(TDeclaraPagina(this).Declara(kTrocaSerieEntProd), CodProd, MostraProduto, NumeroNf, SerieOrigem,
                      SerieDestino, BtOkItens, BtCancelarItens);
    for (QLineEdit* e : {CodProd, MostraProduto, NumeroNf})
        e->setEnabled(false);
    CodProd->setText(m_tela.CodProd().toUpper());
    MostraProduto->setText(m_tela.MostraProduto());
    NumeroNf->setText(m_tela.NumeroNf().toUpper());
    connect(BtOkItens, &QPushButton::clicked, this, [this] { BtOkItensClick(); });
    connect(BtCancelarItens, &QPushButton::clicked, this, [this] { reject(); });
    SerieOrigem->setFocus();
}

// Warns, clears the field and returns focus to it. It always answers false, so callers can return
// it directly as the refusal.
bool TFTrocaSerieEntProd::Recusa(QLineEdit* campo, const QString& texto)
{
    MsgAviso(texto);
    campo->clear();
    campo->setFocus();
    return false;
}

int TFTrocaSerieEntProd::SerieOrigemExit2()
{
    const QString origem = SerieOrigem->text().trimmed();
    SerieOrigem->setText(origem);
    if (origem.isEmpty()) {
        Recusa(SerieOrigem, QStringLiteral("Nº Série de origem não pode ficar em branco!"));
        return -1;
    }
    int linha = -1;
    // Searches the whole buffer for the origin serial among this product's rows; when several rows
    // match, the last one is kept.
    for (int i = 0; i < m_estado.kbmContSer.size(); ++i)
        if (m_estado.kbmContSer[i].CodProd == m_tela.CodProd() && m_estado.kbmContSer[i].NumSerie == origem)
            linha = i;
    if (linha < 0) {
        Recusa(SerieOrigem, QStringLiteral("Nº Série não encontrado para esta nota!"));
        return -1;
    }
    // A blocked serial is refused with an information message and, unlike the other refusals, the
    // field is left as typed.
    if (m_estado.kbmContSer[linha].Bloqueado) {
        MsgInformacao(QStringLiteral("Este serial não pode ser alterado!"));
        return -1;
    }
    // The length is checked only after the lookup, so a serial found in the buffer is still
    // refused when it exceeds the limit.
    if (origem.size() > m_tamanho) {
        Recusa(SerieOrigem,
               QStringLiteral("Número de Série Inválido!\rO tamanho máximo deste campo é %1 caracteres!").arg(m_tamanho));
        return -1;
    }
    return linha;
}

bool TFTrocaSerieEntProd::SerieDestinoExit2()
{
    const QString destino = SerieDestino->text().trimmed();
    SerieDestino->setText(destino);
    if (destino.isEmpty())
        return Recusa(SerieDestino, QStringLiteral("Nº Série de destino não pode ficar em branco!"));
    if (destino.size() > m_tamanho)
        return Recusa(SerieDestino, QStringLiteral("Número de Série Inválido!\rO tamanho máximo deste campo é %1 "
                                                   "caracteres!")
                                        .arg(m_tamanho));
    // The code treats a current stock movement type below "50", compared as text, as the serial
    // being in stock. An empty type means no movement was found, and the serial passes.
    const QString tipo =
        TConsultasSeriesEntProd(m_conexao).TipoMovAtual(LoginContext().CodEmpresa, m_tela.CodProd(), destino);
    if (!tipo.isEmpty() && tipo < QLatin1String("50"))
        return Recusa(SerieDestino, QStringLiteral("Já há um número de série idêntico em estoque."));
    // Two equal numbers in one item could not both be stored.
    for (const TSerieEntrada& s : m_estado.kbmContSer)
        if (s.CodProd == m_tela.CodProd() && s.NumSerie == destino && destino != SerieOrigem->text())
            return Recusa(SerieDestino, QStringLiteral("O nº de série ") + destino + QStringLiteral(" já foi informado!"));
    return true;
}

void TFTrocaSerieEntProd::BtOkItensClick()
{
    // Ok re-runs both field checks, because the user may click it without pressing Enter in either
    // field. The destination is checked only once the origin stands.
    const int linha = SerieOrigemExit2();
    if (linha < 0 || !SerieDestinoExit2())
        return;
    // The row index comes from the origin check just above, and nothing between that check and
    // this write changes the buffer.
    m_estado.kbmContSer[linha].NumSerie = SerieDestino->text();
    m_trocou = true;
    accept();
}

bool TFTrocaSerieEntProd::TrataTecla(QKeyEvent* evento)
{
    const int tecla = evento->key();
    QWidget* controle = ControleDaTecla();
    // Enter in either serial field runs that field's check and consumes the key when refused. An
    // accepted Enter, and every other key, goes to the base handling.
    if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) &&
        ((controle == SerieOrigem && SerieOrigemExit2() < 0) || (controle == SerieDestino && !SerieDestinoExit2())))
        return true;
    return TFrmBasico::TrataTecla(evento);
}

bool TFTrocaSerieEntProd::FMostra(IEntProdTela& tela, TEstadoEntProd& estado, TConexao* conexao)
{
    // The dialog runs modally on the stack. m_trocou is set only by an accepted Ok, so Cancel or
    // closing the window answers false.
    TFTrocaSerieEntProd f(tela, estado, conexao);
    f.SerieOrigem->setFocus();
    f.ExecutaModal();
    return f.m_trocou;
}
