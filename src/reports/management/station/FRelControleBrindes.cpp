/*
 * Form of the gifts-control report. It adds customer and product code filters, with read-only
 * description fields, to the station frame's period and shift filters, and checks the codes when
 * Enter is pressed. On load it builds a TRelatorioControleBrindes from the filter and keeps it
 * only if data was found; PImprime prints it and then releases it, so each print needs a
 * successful PCarregaDados first.
 */
#include "reports/management/station/FRelControleBrindes.h"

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
#include "reports/management/station/ConsultasBrindes.h"
#include "reports/management/station/RelatorioControleBrindes.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace {
// Rows of the filters, below the frame's own.
const TItemPagina kFiltrosBrindes[] = {
    {TDefCampo(QStringLiteral("Cliente"), QStringLiteral("CodCliente")).Tamanho(8).Maiusculas(), {0, 0}},
    {TDefCampo(QString(), QStringLiteral("MostraCliente")).SoLeitura(), {1, 1}},
    {TDefCampo(QStringLiteral("Produto"), QStringLiteral("CodProduto")).Tamanho(6).Maiusculas(), {2, 0}},
    {TDefCampo(QString(), QStringLiteral("MostraProduto")).SoLeitura(), {3, 1}},
};
// Binds each field name declared above to its member pointer, so these names must match those in
// kFiltrosBrindes.
const TMembroTela<TFRelControleBrindes> kMembrosBrindes[] = {
    {"CodCliente", &TFRelControleBrindes::CodCliente},
    {"MostraCliente", &TFRelControleBrindes::MostraCliente},
    {"CodProduto", &TFRelControleBrindes::CodProduto},
    {"MostraProduto", &TFRelControleBrindes::MostraProduto},
};
} // namespace

TFRelControleBrindes::TFRelControleBrindes(QWidget* pai) : TFrmRelatorioPosto(pai, Periodo | Turno)
{
    setObjectName(QStringLiteral("FRelControleBrindes"));
    setWindowTitle(QStringLiteral("Relatório de Controle de Brindes"));
    PageWidth = 115;
    FDeclaraFiltrosPosto(PainelFiltros()).Declara(kFiltrosBrindes);
    FLigaMembros<TFRelControleBrindes>(this, kMembrosBrindes);
}

TFRelControleBrindes::~TFRelControleBrindes() = default;

void TFRelControleBrindes::PLimpaCampos()
{
    // Guarded on CodCliente, so before the members are bound nothing here is cleared, though the
    // base frame's fields still are.
    if (CodCliente)
        for (QLineEdit* e : {CodCliente, MostraCliente, CodProduto, MostraProduto})
            e->clear();
    TFrmRelatorioPosto::PLimpaCampos();
}

bool TFRelControleBrindes::CodClienteExit2()
{
    // A disabled code is not checked: its description is blanked and leaving the field is allowed.
    if (!CodCliente->isEnabled()) {
        MostraCliente->clear();
        return true;
    }
    // A blank code opens the customers' search; none picked, the code waits.
    if (CodCliente->text().trimmed().isEmpty()) {
        if (FPreencheClientePesquisa(this, CodCliente, MostraCliente))
            return true;
        CodCliente->setFocus();
        return false;
    }
    // Looks up the code, with length 8, through FNomeCliente, showing the result in MostraCliente
    // or the message when it is not found. Any returned value means the code is accepted.
    return CodigoFiltro(CodCliente, 8, ConsultasBrindes::FNomeCliente, QStringLiteral("Cliente não Cadastrado !"),
                        MostraCliente, true)
        .has_value();
}

bool TFRelControleBrindes::CodProdutoExit2()
{
    if (!CodProduto->isEnabled()) {
        MostraProduto->clear();
        return true;
    }
    // A blank code opens the products' search; none picked, the code waits.
    if (CodProduto->text().trimmed().isEmpty()) {
        if (FPreencheProdutoPesquisa(this, CodProduto, MostraProduto))
            return true;
        CodProduto->setFocus();
        return false;
    }
    // Same check for the product, with length 6, through FDescricaoProduto.
    return CodigoFiltro(CodProduto, 6, ConsultasBrindes::FDescricaoProduto, QStringLiteral("Produto não cadastrado !"),
                        MostraProduto, true)
        .has_value();
}

bool TFRelControleBrindes::TrataTecla(QKeyEvent* evento)
{
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        QWidget* w = focusWidget();
        // Returning true consumes the Enter, so focus stays on a code that failed its check.
        // Otherwise the base class handles the key.
        if ((w == CodCliente && !CodClienteExit2()) || (w == CodProduto && !CodProdutoExit2()))
            return true;
    }
    return TFrmRelatorioPosto::TrataTecla(evento);
}

// The print checks only the dates; the codes go as typed.
bool TFRelControleBrindes::ValidaFiltrosProprios() { return true; }

TFiltroBrindes TFRelControleBrindes::Filtro() const
{
    TFiltroBrindes f;
    // The branch comes from the login rather than from a filter field. Shift, customer and product
    // are taken trimmed.
    f.Empresa = LoginContext().CodEmpresa;
    f.DataIni = DataIni->DataValor();
    f.DataFim = DataFim->DataValor();
    f.Turno = CodTurno->text().trimmed();
    f.Cliente = CodCliente->text().trimmed();
    f.Produto = CodProduto->text().trimmed();
    return f;
}

bool TFRelControleBrindes::PCarregaDados()
{
    // The shift label passed to the report is the code plus the shown description, or empty when
    // no shift is typed.
    const QString turno = CodTurno->text().trimmed().isEmpty()
                              ? QString()
                              : CodTurno->text() + QLatin1Char(' ') + MostraTurno->currentText();
    m_relatorio = std::make_unique<TRelatorioControleBrindes>(*this, Filtro(), turno);
    // When nothing is found the report object is dropped, so PImprime finds none to print.
    if (!m_relatorio->Carrega()) {
        MsgInformacao(QStringLiteral("Brindes não localizados!"));
        m_relatorio.reset();
        return false;
    }
    return true;
}

void TFRelControleBrindes::PImprime()
{
    if (m_relatorio)
        m_relatorio->PImprime();
    // The report is reset after printing either way, so a later print needs a new PCarregaDados.
    m_relatorio.reset();
}
