// The purchase entry screen: the item typed, its save and its deletion.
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
#include "purchases/entry/LinhasPrecoVendaEntProd.h"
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

void TFEntProd::PMostraDescricao2(const QString& texto)
{
    // An empty text disables both the field and its form label. The label is found only when
    // TabItens is laid out by a QFormLayout; otherwise only the field changes.
    Descricao2->setText(texto);
    Descricao2->setEnabled(!texto.isEmpty());
    if (auto* f = qobject_cast<QFormLayout*>(TabItens->layout()))
        if (QWidget* rotulo = f->labelForField(Descricao2))
            rotulo->setEnabled(!texto.isEmpty());
}

void TFEntProd::PMostraDadosUltEntrada(bool doCampo)
{
    const TUltimaEntradaEntProd u = TModeloEntProd::UltimaEntrada(Conexao(), CodProd->text());
    // All five fields are cleared first, so a product without a previous entry does not keep the
    // values shown for the product before it.
    for (auto* e : {DataUltEnt, FornecUltEnt, NomeFornecUltEnt, QuantUltEnt, PrecoUltEnt})
        e->clear();
    if (u.Encontrou) {
        if (u.Data.isValid())
            DataUltEnt->setText(u.Data.toString(QStringLiteral("dd/MM/yyyy")));
        FornecUltEnt->setText(u.CodFornec);
        NomeFornecUltEnt->setText(u.Nome);
        QuantUltEnt->setText(TextoFEntProd(u.Quantidade));
        PrecoUltEnt->setText(TextoFEntProd(u.Preco));
        // A new item typed outside a purchase order may start from the
        // price of the product's last entry.
        if (doCampo && m_modelo.OperacaoItens == TOpcao::Inclusao && !BtOkItens->hasFocus() &&
            m_modelo.Cab.NumeroOc.trimmed().isEmpty() &&
            TConsultasEntProd(Conexao()).ParaTlm("PEGAPRECOULTIMAENTRADA") == QLatin1String("S")) {
            const int casas = std::max(2, FCasasValorEntrada(Conexao()));
            // The price is rounded to at least two places and written in Brazilian format. For
            // example, 12.3456 at 2 places becomes "12,35".
            PrecoNf->setText(QLocale(QLocale::Portuguese, QLocale::Brazil)
                                 .toString(ArredondaCasas(casas, u.PrecoNf), 'f', casas));
        }
    }
    // The button is enabled whether or not a previous entry was found.
    btDadosUltEnt->setEnabled(true);
}

// Builds the item from the fields as they are now; PCalculaValorST and PCalculaItem both calculate
// from this. The typed cost and the CFOP are read only from enabled fields, and the four ST values
// only when Substrib is checked. Otherwise those members keep TItemEntProd's defaults.
TItemEntProd TFEntProd::ItemDaTela() const
{
    TItemEntProd i;
    i.CodProd = CodProd->text().trimmed();
    i.Quantidade = NumeroFEntProd(Quantidade);
    i.PrecoNf = NumeroFEntProd(PrecoNf);
    i.AcrescimoCusto = NumeroFEntProd(AcrescimoCusto);
    if (PrecoCusto->isEnabled())
        i.PrecoCustoDigitado = NumeroFEntProd(PrecoCusto);
    i.DescVlr = NumeroFEntProd(DescVlr);
    i.AliqIpi = NumeroFEntProd(AliqIpi);
    i.AliqIcm = NumeroFEntProd(AliqIcm);
    i.BaseIcm = NumeroFEntProd(BaseIcm);
    i.TipoFisc = TipoFisc->text().trimmed();
    i.CodTribut = CT->text().trimmed();
    if (CFOP->isEnabled())
        i.Cfop = CFOP->text().trimmed();
    i.ConsValorItem = ConsValorItem->isChecked();
    if (Substrib->isChecked()) {
        i.Substrib = QStringLiteral("S");
        i.LucroSubstrib = NumeroFEntProd(LucroST);
        i.BaseSt = NumeroFEntProd(BaseSt);
        i.AliqInternaSt = NumeroFEntProd(AliqsT);
        i.ValorSubstrib = NumeroFEntProd(ValorST);
    }
    return i;
}

void TFEntProd::PHabilitaCamposST()
{
    const TStItemEntProd st =
        TModeloEntProd::StItem(Conexao(), LoginContext().CodEmpresa, CodProd->text(), Substrib->isChecked());
    LucroST->setText(TextoFEntProd(st.Lucro));
    BaseSt->setText(TextoFEntProd(st.Base));
    AliqsT->setText(TextoFEntProd(st.Aliquota));
    // Unchecking Substrib zeroes the ST value. st.Abertos decides whether the four ST fields can
    // be edited, and the value is then recalculated from the refilled fields.
    if (!Substrib->isChecked())
        ValorST->setText(TextoFEntProd(0));
    for (QLineEdit* e : {LucroST, BaseSt, AliqsT, ValorST})
        e->setEnabled(st.Abertos);
    PCalculaValorST();
}

void TFEntProd::PCalculaValorST()
{
    // ValorST is overwritten only when ValorStItem returns true; otherwise the value already in
    // the field stays.
    if (double valor = 0; m_modelo.ValorStItem(Conexao(), ItemDaTela(), valor))
        ValorST->setText(TextoFEntProd(valor));
}

void TFEntProd::PCalculaItem()
{
    const TCalculoItemEntProd c = m_modelo.CalculaItem(Conexao(), ItemDaTela());
    PrecoTotal->setText(TextoFEntProd(c.PrecoTotal));
    ValorIpi->setText(TextoFEntProd(c.ValorIpi));
    // The ST value is replaced only when the calculation reports CalculaSt, so a typed ST value
    // otherwise survives the recalculation of the totals.
    if (c.CalculaSt)
        ValorST->setText(TextoFEntProd(c.ValorSt));
}

void TFEntProd::BtOkItensClick()
{
    // The whole item confirmation is done by TConfirmacaoItemEntProd. It reaches the screen
    // through CampoItem, FTextoCampoItem, FNumeroCampoItem, FCampoItemHabilitado,
    // PVoltaAoCampoItem and the other callbacks below.
    TConfirmacaoItemEntProd(*this, m_modelo, Conexao()).FConfirma();
}

QLineEdit* TFEntProd::CampoItem(TCampoOkItemEntProd campo) const
{
    switch (campo) {
    case TCampoOkItemEntProd::CodProd:
        return CodProd;
    case TCampoOkItemEntProd::Quantidade:
        return Quantidade;
    case TCampoOkItemEntProd::PrecoNf:
        return PrecoNf;
    case TCampoOkItemEntProd::PrecoTotal:
        return PrecoTotal;
    case TCampoOkItemEntProd::LucroSt:
        return LucroST;
    case TCampoOkItemEntProd::AliqSt:
        return AliqsT;
    case TCampoOkItemEntProd::Cfop:
        return CFOP;
    case TCampoOkItemEntProd::CodTribut:
        return CT;
    case TCampoOkItemEntProd::TipoFisc:
        return TipoFisc;
    }
    // A value outside the listed cases falls back to the product code field, so callers always get
    // a field.
    return CodProd;
}

QString TFEntProd::FTextoCampoItem(TCampoOkItemEntProd campo) const
{
    return CampoItem(campo)->text();
}

double TFEntProd::FNumeroCampoItem(TCampoOkItemEntProd campo) const
{
    return NumeroFEntProd(CampoItem(campo));
}

bool TFEntProd::FCampoItemHabilitado(TCampoOkItemEntProd campo) const
{
    return CampoItem(campo)->isEnabled();
}

void TFEntProd::PVoltaAoCampoItem(TCampoOkItemEntProd campo, bool limpa)
{
    QLineEdit* const c = CampoItem(campo);
    if (limpa)
        c->clear();
    c->setFocus();
}

bool TFEntProd::FAceitaProduto()
{
    return CodProdExit(false);
}

bool TFEntProd::FAceitaUnidadeEntrada()
{
    return UnidEntExit2(true);
}

void TFEntProd::PEscondeUltimaEntrada()
{
    gbDadosUltEnt->hide();
}

bool TFEntProd::FStForaNfDigitado(TValoresStForaNf& st) const
{
    // st is left untouched when no ST outside the invoice was typed; the return value tells the
    // caller which case applies.
    if (m_stForaNfDigitado)
        st = m_stForaNf;
    return m_stForaNfDigitado;
}

void TFEntProd::PDigitadosDoItem(TItemGravacaoEntProd& gravacao) const
{
    // The item becomes one record per grade line through FItensPorGrade. Lots, temporary lot
    // movements and serials are taken as they stand when this is called.
    gravacao.Grades = FItensPorGrade(gravacao.Item);
    gravacao.Lotes = m_lotes;
    gravacao.MvLotes = m_mvLotesTmp;
    gravacao.Series = m_estado.kbmContSer;
}

void TFEntProd::PFechaSeries()
{
    BtSerie->setEnabled(false);
    BtTrocaSer->setEnabled(false);
}

void TFEntProd::PExcluiItem()
{
    // Nothing is deleted before the header is saved.
    if (!m_modelo.CabecalhoGravado)
        return;
    QString codProd;
    // ConfereExclusaoItem checks the typed code and returns the code to delete in codProd. Each
    // refusal below returns before anything is written.
    if (const QString erro = m_modelo.ConfereExclusaoItem(Conexao(), CodProd->text(), codProd); !erro.isEmpty()) {
        MsgAviso(erro);
        CodProd->setFocus();
        return;
    }
    // A serial blocked in this invoice stops the deletion and shows the item again instead.
    if (TSeriesEntProd(Conexao()).FNotaTemSerieBloqueada(LoginContext().CodEmpresa, codProd,
                                                         NumeroNf->text().trimmed().toUpper())) {
        MsgAviso(QStringLiteral("Produto não pode ser excluído, pois tem séries bloqueadas."));
        PConsultaItens(codProd);
        return;
    }
    // The checks run in this order: confirmation, password for the change, then the product's
    // returns. Cancelling any of them ends the deletion.
    if (!MsgPergunta(QStringLiteral("Confirma exclusão do item?")) || !FSolicitaSenhaAlteracao() ||
        !FProdutoSemDevolucao(codProd))
        return;
    // The cost question comes before the transaction, once for the item.
    QString pergunta;
    const bool retorna = FRespostaEntProd(TModeloEntProd::RetornoCusto(Conexao(), codProd, pergunta), pergunta);
    QString semCusto;
    // Exclui receives the cost answer given above. On error it returns a message and nothing more
    // is shown. semCusto lists the products whose cost could not be returned.
    if (const QString erro = GravadorItem().Exclui(codProd, retorna, semCusto); !erro.isEmpty()) {
        MsgAviso(QStringLiteral("Erro na exclusão do item.") + QLatin1Char('\n') + QStringLiteral("Motivo: ") + erro);
        return;
    }
    if (!semCusto.isEmpty())
        MsgInformacao(QStringLiteral("Não foi possível retornar o custo para o(s) produto(s): ") + QLatin1Char('\n') +
                      semCusto + QLatin1Char('\n') +
                      QStringLiteral("Provavelmente pela inexistência de outra nf de entrada anterior a esta."));
    PImprimeDiferencas();
    PVoltaConsItens();
}

void TFEntProd::PVoltaConsItens()
{
    // In query or change mode the item is shown again when PConsultaItens returns true. Otherwise
    // the item fields are cleared and focus goes back to the product code.
    if ((m_modelo.OperacaoItens == TOpcao::Consulta || m_modelo.OperacaoItens == TOpcao::Alteracao) &&
        PConsultaItens(CodProd->text().trimmed()))
        return;
    PLimpaItem();
    CodProd->setFocus();
}
