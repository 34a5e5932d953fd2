// Consigned goods on the purchase entry: the balance check of a return or an
// invoicing of consigned goods and the lots of the consignment; the rows
// are written by TGravaItemEntProd.
#include "purchases/entry/FEntProd.h"

#include "core/Mensagens.h"
#include "purchases/entry/ConsignacaoEntProd.h"
#include "purchases/entry/GravaItemEntProd.h"
#include "purchases/entry/LotesEntProd.h"
#include "purchases/dialogs/DevLotesConsig.h"

#include <QLineEdit>
#include <QPushButton>

// Each call builds a new writer from the connection, the saved header model and the header as it
// stands on screen. The origin document goes in as empty text while NFOrigem was never created.
TGravaItemEntProd TFEntProd::GravadorItem() const
{
    return TGravaItemEntProd(Conexao(), m_modelo.Cab, CabecalhoDaTela(), NFOrigem ? NFOrigem->text() : QString());
}

// The item is split into one row per grade, and each row gets its unit before the writer checks
// the consignment balance. A refusal sets the quantity to "0" and puts the focus there.
bool TFEntProd::FVerificaQtdeConsignacao(const TItemEntProd& itemTela)
{
    QList<TItemEntProd> grades = FItensPorGrade(itemTela);
    for (TItemEntProd& item : grades)
        PCompletaUnidadeItem(item);
    const QString erro = GravadorItem().ConfereSaldoConsignacao(grades);
    if (erro.isEmpty())
        return true;
    MsgInformacao(erro);
    Quantidade->setText(QStringLiteral("0"));
    Quantidade->setFocus();
    return false;
}

bool TFEntProd::FNotaSemConsignacaoBaixada()
{
    // The entry goes on only while the writer reports that no consignment of this invoice has been
    // written down.
    if (GravadorItem().ConsignacaoSemBaixas())
        return true;
    MsgAviso(TConsignacaoEntProd::MensagemEntradaComBaixas());
    return false;
}

// Returns false only when LotesConsignados fails without aplica set. A failure with aplica set
// shows the message and still returns true.
bool TFEntProd::FLoteConsignacaoClick()
{
    const TGravaItemEntProd gravador = GravadorItem();
    const TItemEntProd tela = ItemDaTela();
    // The product code is padded to six digits with zeros, so "123" becomes "000123".
    const QString codProd = tela.CodProd.trimmed().rightJustified(6, QLatin1Char('0'));
    const QList<TItemEntProd> grades = FItensPorGrade(tela);
    // An item with no grade asks for the lots of grade "0000".
    const QString codGrade = grades.isEmpty() || grades.first().CodGrade.isEmpty() ? QStringLiteral("0000")
                                                                                    : grades.first().CodGrade;
    QList<TLoteConsignado> lotes;
    QString erro;
    bool aplica = false;
    if (!gravador.LotesConsignados(codProd, codGrade, lotes, erro, aplica)) {
        if (!aplica)
            return false;
        MsgInformacao(erro);
        btLote->setFocus();
        return true;
    }
    const TConsignacaoEntProd::TDocumento doc = gravador.DocumentoConsignacao();
    TFDevLotesConsig::TItem item;
    item.CodEmpresa = doc.CodEmpresa;
    item.NumeroNf = doc.NumeroNf;
    item.CodFornec = doc.CodFornec;
    item.CodProd = codProd;
    item.Descricao = DescProd->text().trimmed();
    // The dialog gets the quantity in the stock unit, after the product's conversion.
    item.Quantidade = TLotesEntProd(Conexao()).FConversao(codProd).ParaEstoque(tela.Quantidade);
    auto* janela = new TFDevLotesConsig(item, lotes, m_mvLotesTmp, this);
    QList<TMvLoteTmp> escolhidos;
    // Cancelling keeps the earlier choice. An accepted choice replaces both the temporary lot
    // moves and m_lotes.
    if (janela->FExecuta(escolhidos)) {
        m_mvLotesTmp = escolhidos;
        // The lot total of the item and the lots a return enters come from the choice.
        m_lotes = TGravaItemEntProd::LotesEscolhidos(m_mvLotesTmp);
    }
    btLote->setFocus();
    return true;
}
