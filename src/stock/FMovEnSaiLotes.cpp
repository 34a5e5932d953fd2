// Manual stock movement screen: the lot of each lot-controlled item, its
// dialog and the checks of what an exit takes from the lot.
#include "stock/FMovEnSai.h"
#include "stock/FMovEnSaiComum.h"
#include "stock/FDigLotes.h"
#include "stock/RegrasMovEnSai.h"

#include "core/Escritores.h"
#include "core/FormataNumero.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

// The hint is hidden whenever serial control is on, even for a lot-controlled product; otherwise
// it follows the row's product lot flag.
void TFMovEnSai::MostraDicaLote(int r)
{
    LbLoteF5->setVisible(!ControlaSerie() && m_lotes.ControlaLote(CodigoDaLinha(r)));
}

// The dialog is filled with the lot already kept for this product, or blanks and zero when none is
// kept. Only a confirmed dialog replaces the kept lot; focus returns to the item grid either way.
// A row without a code opens nothing.
void TFMovEnSai::PDigitaLoteItem(int r)
{
    const QString cod = CodigoDaLinha(r);
    if (cod.isEmpty())
        return;
    const auto atual = m_lotes.Lote(cod);
    const auto lote = FDigitaLote(TipoMov->text().trimmed(), m_modo.Letra(), cod, 3, Documento->text().trimmed(),
                                  atual ? atual->Lote : QString(), atual ? atual->QuantidadeBaixada : 0,
                                  atual ? atual->DtFabricacao : QDate(), atual ? atual->DtValidade : QDate(),
                                  atual ? atual->Fabricante : QString(), this);
    if (lote)
        m_lotes.Guarda(cod, *lote);
    GridEntSai->setFocus();
}

// An exit takes from its lot at most what the lot still holds.
bool TFMovEnSai::ConfereSaldoLote(int r)
{
    const QString cod = CodigoDaLinha(r);
    // Only exits whose product already has a kept lot are checked; entries, blank rows and
    // products without a lot pass.
    if (TipoMov->text().trimmed() != QLatin1String("S") || cod.isEmpty() || !m_lotes.Lote(cod))
        return true;
    const QString celula = GridEntSai->item(r, ColQtde)->text().trimmed();
    const double disponivel = FSaldoLote(PrincipalFMovEnSai(), LoginContext().CodEmpresa, cod, m_lotes.Lote(cod)->Lote,
                                         Documento->text().trimmed());
    // Equal amounts pass: with 5 available, 5 is accepted and 5,5 is refused. The refused quantity
    // stays in the cell.
    if (FNumeroCelulaMovEnSai(celula) <= disponivel)
        return true;
    MsgAviso(QStringLiteral("Quantidade lançada é maior que a quantidade disponível no Lote.\rTotal disponível no lote: ") +
             FFormataNumero(disponivel, 3) + QStringLiteral("\rQuantidade informada no documento: ") + celula +
             QStringLiteral("."));
    GridEntSai->setCurrentCell(r, ColQtde);
    return false;
}

// A lot-controlled row without a kept lot passes silently during a re-check. Other users are
// warned and sent to the lot dialog; the two named users are asked instead, and declining logs the
// omission under MVLOTE, keyed by document, kind and product, then accepts the row.
bool TFMovEnSai::PVerificaLoteItem(int r, bool naQuantidade)
{
    const QString cod = CodigoDaLinha(r);
    if (!m_lotes.ControlaLote(cod))
        return true;
    if (!m_lotes.Lote(cod)) {
        if (m_revalidando)
            return true;
        const QString usuario = LoginContext().Usuario;
        if (usuario != QLatin1String("ADMIN") && usuario != QLatin1String("MESTRE")) {
            MsgAviso(QStringLiteral("Lote não pode ficar em branco!"));
            PDigitaLoteItem(r);
            return false;
        }
        if (MsgPergunta(QStringLiteral("Atenção!\rVocê está informando um produto com lote sem informar seu lote.\r"
                                       "Deseja informar o lote?"))) {
            PDigitaLoteItem(r);
            return false;
        }
        GravaMovLog(PrincipalFMovEnSai(), QStringLiteral("MVLOTE"), Documento->text().trimmed() + TipoMov->text().trimmed() + cod,
                    m_modo.Letra());
        return true;
    }
    // The balance is checked only on leaving the quantity cell of an exit; an excess quantity is
    // reset to zero and the cursor stays on it.
    if (naQuantidade && TipoMov->text().trimmed() == QLatin1String("S")) {
        const double disponivel = FSaldoLote(PrincipalFMovEnSai(), LoginContext().CodEmpresa, cod, m_lotes.Lote(cod)->Lote,
                                             Documento->text().trimmed());
        const double qtd = FNumeroCelulaMovEnSai(GridEntSai->item(r, ColQtde)->text());
        if (qtd > disponivel) {
            MsgAviso(QStringLiteral("Quantidade lançada é maior que quantidade disponível em Lote.\rTotal disponível em "
                                    "lote: ") +
                     FFormataNumero(disponivel, 3));
            GridEntSai->item(r, ColQtde)->setText(QStringLiteral("0,00"));
            GridEntSai->setCurrentCell(r, ColQtde);
            return false;
        }
    }
    return true;
}
