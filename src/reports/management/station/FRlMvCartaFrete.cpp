/*
 * Builds the filter screen of the freight-letter report: a date range and a customer code, with
 * the customer's name shown beside it. The frame adds no filters of its own. Enter on each field
 * runs that field's check. Printing runs only the two date checks, and Opcoes leaves a blank date
 * unset.
 */
#include "reports/management/station/FRlMvCartaFrete.h"

#include "core/FuncoesData.h"
#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/pesquisa/EscolhePesquisa.h"
#include "core/ui/Componentes.h"
#include "core/ui/LigaMembros.h"
#include "reports/management/FiltrosPosto.h"
#include "reports/management/station/ConsultaPosto.h"
#include "reports/management/station/ConsultasClientesPosto.h"
#include "reports/management/station/RelatorioMvCartaFrete.h"

#include <QDateTime>
#include <QKeyEvent>
#include <QLineEdit>

namespace {
// Rows of the filters.
const TItemPagina kFiltrosCartaFrete[] = {
    {TDefCampo(QStringLiteral("Data"), QStringLiteral("EdInicio")).Data(), {0, 0}},
    {TDefCampo(QStringLiteral("a"), QStringLiteral("EdFim")).Data(), {1, 0}},
    {TDefCampo(QStringLiteral("Cliente"), QStringLiteral("CodCliente")).Tamanho(8).Maiusculas(), {2, 0}},
    {TDefCampo(QString(), QStringLiteral("MostraCliente")).SoLeitura(), {3, 1}},
};
const TMembroTela<TFRlMvCartaFrete> kMembrosCartaFrete[] = {
    {"EdInicio", &TFRlMvCartaFrete::EdInicio},
    {"EdFim", &TFRlMvCartaFrete::EdFim},
    {"CodCliente", &TFRlMvCartaFrete::CodCliente},
    {"MostraCliente", &TFRlMvCartaFrete::MostraCliente},
};
} // namespace

// The flag 0 asks the frame for none of its own filters, so the dates here are the only period.
TFRlMvCartaFrete::TFRlMvCartaFrete(QWidget* pai) : TFrmRelatorioPosto(pai, 0)
{
    setObjectName(QStringLiteral("FRlMvCartaFrete"));
    setWindowTitle(QStringLiteral("Relatório de Carta Frete"));
    Title1 = QStringLiteral("RELATORIO DE CARTA FRETE");
    PageWidth = 158;
    FDeclaraFiltrosPosto(PainelFiltros()).Declara(kFiltrosCartaFrete);
    FLigaMembros<TFRlMvCartaFrete>(this, kMembrosCartaFrete);
}

void TFRlMvCartaFrete::PLimpaCampos()
{
    if (EdInicio) {
        EdInicio->clear();
        EdFim->clear();
        CodCliente->clear();
        MostraCliente->clear();
    }
    TFrmRelatorioPosto::PLimpaCampos();
    // Focus goes back to the start date after the base has done its clearing.
    if (EdInicio)
        EdInicio->setFocus();
}

bool TFRlMvCartaFrete::EdInicioExit()
{
    // A blank start date is accepted and leaves the period open at its start.
    if (EdInicio->Vazia())
        return true;
    const QDate d = EdInicio->DataValor();
    if (!d.isValid()) {
        MsgInformacao(QStringLiteral("Data Inválida !"));
        EdInicio->setFocus();
        return false;
    }
    // Writes the parsed date back so the field shows it in the form DataValor read.
    EdInicio->SetData(d);
    return true;
}

bool TFRlMvCartaFrete::EdFimExit()
{
    if (EdFim->Vazia())
        return true;
    const QDate d = EdFim->DataValor();
    if (!d.isValid()) {
        MsgInformacao(QStringLiteral("Data Inválida !"));
        EdFim->setFocus();
        return false;
    }
    EdFim->SetData(d);
    // The end date is compared only when a valid start date is there. For example, start 10/05
    // with end 03/05 is refused, while equal dates pass.
    if (!EdInicio->Vazia() && EdInicio->DataValor().isValid() && EdInicio->DataValor() > d) {
        MsgInformacao(QStringLiteral("A data final não pode ser inferior a data inicial !"));
        EdFim->setFocus();
        return false;
    }
    return true;
}

bool TFRlMvCartaFrete::CodClienteExit2()
{
    if (!CodCliente->isEnabled())
        return false;
    // A blank code opens the customers' search.
    if (CodCliente->text().trimmed().isEmpty()) {
        // If the search picks a customer, the field counts as checked. If it is closed with
        // nothing picked, focus returns to the code.
        if (FPreencheClientePesquisa(this, CodCliente, MostraCliente))
            return true;
        CodCliente->setFocus();
        return false;
    }
    // Eight-digit customer code, whose name is filled into MostraCliente.
    return CodigoFiltro(CodCliente, 8, FNomeClienteEm(QStringLiteral("RoDuduriv")),
                        QStringLiteral("Cliente não Encontrado !"), MostraCliente, true)
        .has_value();
}

bool TFRlMvCartaFrete::TrataTecla(QKeyEvent* evento)
{
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        QWidget* w = focusWidget();
        // Only the focused field's check runs. A failing check consumes Enter, so focus stays
        // where it is.
        if ((w == EdInicio && !EdInicioExit()) || (w == EdFim && !EdFimExit()) ||
            (w == CodCliente && !CodClienteExit2()))
            return true;
    }
    return TFrmRelatorioPosto::TrataTecla(evento);
}

// The print runs the two date checks: a date that is not one produces no report.
bool TFRlMvCartaFrete::ValidaFiltrosProprios() { return EdInicioExit() && EdFimExit(); }

TOpcoesMvCartaFrete TFRlMvCartaFrete::Opcoes() const
{
    TOpcoesMvCartaFrete o;
    // A blank date leaves its option at the default, so no bound is set.
    if (!EdInicio->Vazia())
        o.Inicio = EdInicio->DataValor();
    if (!EdFim->Vazia())
        o.Fim = EdFim->DataValor();
    // The customer code is trimmed, so a code of only spaces is passed as blank.
    o.Cliente = CodCliente->text().trimmed();
    return o;
}

void TFRlMvCartaFrete::PImprime() { TRelatorioMvCartaFrete(*this, Opcoes()).PImprime(); }
