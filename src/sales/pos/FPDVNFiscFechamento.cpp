// Sales screen: the sale handed over to the closing (F12), its re-invoicing
// and its profitability.
#include "sales/pos/FPDVNFisc.h"
#include "sales/pos/FPDVNFiscInterno.h"
#include "sales/pos/ArquivoECF.h"
#include "sales/pos/CabecalhoVendaPdv.h"
#include "sales/pos/CamposVendaPdv.h"
#include "sales/pos/ConsultasTelaPdv.h"
#include "sales/pos/ChecagensClientePdv.h"
#include "sales/pos/CreditoClientePdv.h"
#include "sales/pos/OrcamentoVendaPdv.h"
#include "sales/pos/DlgPesqPDVNFisc.h"
#include "sales/pos/PedeVenPdv.h"
#include "sales/pos/DescontoFretePdv.h"
#include "sales/pos/FaturamentoAutomaticoPdv.h"
#include "sales/pos/FocoTelaPdv.h"
#include "sales/pos/VisiveisTelaPdv.h"
#include "sales/pos/ImpOrcam.h"
#include "sales/pos/ImpressaoVendaPdv.h"
#include "sales/pos/Kits.h"
#include "sales/pos/LimiteVendaPdv.h"
#include "sales/pos/ProdutosAgreg.h"
#include "sales/pos/SenhaAlcada.h"
#include "sales/pos/SenhasDesc.h"
#include "sales/pos/ValidaComponentesKit.h"
#include "sales/pos/GravaVendaPdv.h"
#include "core/db/LeiturasAgrupadas.h"
#include "core/db/Transacao.h"
#include "sales/printing/delivery/ControleEntrega.h"
#include "sales/pos/ParametrosPdv.h"
#include "sales/pos/RefaturamentoPdv.h"

#include "core/Excecoes.h"
#include "printing/PrintFast.h"

#include "core/Acessos.h"
#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/Senhas.h"
#include "core/ui/Dialogos.h"
#include "core/pesquisa/Pesquisas.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/consultas/ConsultasTurnos.h"
#include "core/db/Campo.h"
#include "core/db/Conexao.h"
#include "core/db/Query.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/FuncoesData.h"
#include "core/db/DataSetModel.h"
#include "core/ui/FuncoesDataUi.h"
#include "core/FuncoesNumero.h"
#include "core/ui/AbreTela.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/BarraOpcoes.h"
#include "core/ui/DeclaraPagina.h"
#include "core/ui/Componentes.h"
#include "core/ui/FuncoesGrade.h"
#include "core/db/MemTable.h"
#include "optics/records/Receitas.h"
#include "optics/screen/FormReceitas.h"
#include "sales/items/balanca/Balanca.h"
#include "sales/items/receituario/ControleReceituario.h"
#include "sales/pos/ListaVendasPdv.h"
#include "sales/pos/ReceitasVendaPdv.h"
#include "sales/pos/RegrasTelaPdv.h"

#include <algorithm>
#include <cmath>
#include <QApplication>
#include <QFrame>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QListWidget>
#include <QMap>
#include <QPlainTextEdit>
#include <QPointer>
#include "sales/pos/TrocaPdv.h"
#include "sales/pos/ImpReserva.h"
#include "sales/pos/SenhaAlcada.h"
#include "sales/printing/profitability/GridRen.h"
#include "sales/printing/profitability/Rentabilidade.h"
#include "sales/printing/delivery/ControleEntrega.h"
#include "sales/pos/ReservasPdv.h"
#include "sales/pos/VendedorTelaPdv.h"
#include <QTimer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace pdv;

// ---- Profitability -------------------------------------------------------------

void TFPDVNFisc::btRentClick(const QString& origem)
{
    // The profitability window opens only while RentabilidadeDisponivel is set.
    // PEntregaAoFechamento sets it before opening the closing, so the closing's own button can
    // reach this method.
    if (!RentabilidadeDisponivel)
        return;
    // A user who is not a manager can still go on if the release dialog (FPedeLiberacao) returns
    // true. If it does not, a warning is shown and nothing is computed.
    const bool gerente =
        Sim(FUsuarioVendaPdv(ConexaoTela(), LoginContext().Usuario).Gerente);
    if (!gerente && !TFSenhaLiberacao::FPedeLiberacao(true)) {
        MsgAviso(QStringLiteral(" Não é possível calcular a Rentabilidade. O usuário não é GERENTE!"));
        return;
    }
    // The desired percentage and the three costs are read again on each click and kept in members,
    // because PCalculaRentabilidade reads the costs from m_custosRentabilidade rather than from an
    // argument.
    const TParametrosRentabilidadePdv par = FParametrosRentabilidadePdv(ConexaoTela());
    m_percRentDesejado = par.PercRentDesejado;
    m_custosRentabilidade = {par.CustoOperacional, par.CustosVenda, par.CustosFinanceiros};
    // The grid window is fetched, then filled by PCalculaRentabilidade with mostra true, and only
    // then shown modally with its title.
    TFGridRen* grid = TFGridRen::Instancia(this);
    PCalculaRentabilidade(origem, true);
    grid->setWindowTitle(QStringLiteral("Rentabilidade da Venda"));
    grid->ExecutaModal();
}

// Keeps the payments keyed in the closing for PCalculaRentabilidade, then runs the screen button's
// path with the closing origin. It returns true even when the user was refused or the feature was
// off.
bool TFPDVNFisc::btRentEncPdvClick(const TPagamentosRentabilidadePdv& pagamentos)
{
    m_pagamentosFechamento = pagamentos;
    btRentClick(QStringLiteral("btRentEncPdv"));
    return true;
}

// The origin picks the source: "btRent" reads the saved sale and "btRentEncPdv" prices the grid
// lines with the closing's payments. Any other origin leaves r default-constructed.
void TFPDVNFisc::PCalculaRentabilidade(const QString& origem, bool mostra)
{
    // Cleared before calculating, so an exception thrown by either calculation does not leave the
    // previous sale's figure behind.
    RentabilidadeOperacional = 0;
    const TCustosRentabilidadePdv& custos = m_custosRentabilidade;
    TRentabilidadeVendaPdv r;
    if (origem == QLatin1String("btRent")) {
        // The saved sale on screen: its number after the two leading zeros.
        r = m_venda->FRentabilidadeGravada(LoginContext().CodEmpresa, CodPedido->text().mid(2, 8), custos, DadosTroca.Valor);
    } else if (origem == QLatin1String("btRentEncPdv")) {
        // The grid's lines with the payment being keyed in the closing.
        r = m_venda->FRentabilidadeFechamento(custos, FFechamentoRentabilidadePdv(*m_par, FCampos(), m_pagamentosFechamento,
                                                                                   TrocaInformada ? ValorTroca : 0));
    }
    // With mostra false, as FMargemRentabilidade calls it, only the operational figure is computed
    // and no window is touched.
    if (mostra) {
        TFGridRen* grid = TFGridRen::Instancia(this);
        grid->PercRentDesejado = m_percRentDesejado;
        grid->PPreenche(r.Linhas, r.Totais);
    }
    // This operational figure is what FMargemRentabilidade returns to the closing.
    RentabilidadeOperacional = r.Operacional();
}

bool TFPDVNFisc::FChecaLimiteValor(double valor) { return FChecaLimiteValorPdv(*m_par, valor); }

QDate TFPDVNFisc::FDataReceber() const { return FDataReceberPdv(*m_par, FCampos()); }

// The closing's costs replace those read from parameters, while m_percRentDesejado keeps whatever
// the last button click loaded.
double TFPDVNFisc::FMargemRentabilidade(const TPagamentosRentabilidadePdv& p)
{
    // The closing read the cost parameters; the payment is the one it holds.
    m_pagamentosFechamento = p;
    m_custosRentabilidade = {p.CustoOperacional, p.CustosVenda, p.CustosFinanceiros};
    PCalculaRentabilidade(QStringLiteral("btRentEncPdv"), false);
    return RentabilidadeOperacional;
}

// ---- Closing hand-over (F12) -----------------------------------------------

TConexao* TFPDVNFisc::ConexaoVenda() { return ConexaoTela(); }

// The typed header goes into the sale first, so prices are worked out with the current customer,
// operation and price choice; then the grid is redrawn.
void TFPDVNFisc::PRecalculaPrecosVenda(bool todasLinhas)
{
    AtualizaCabecalho();
    m_venda->PRecalculaPrecos(todasLinhas);
    MostraLinhas();
}

// F12 opens the closing only in a saving mode and after the F12 checks pass; FormActivate
// refreshes this screen once the modal closing returns.
void TFPDVNFisc::BtFaturarClick()
{
    if (m_venda->Opcao.Grava() && FPassaChecagens(TTeclaGravacaoPdv::F12) && PEntregaAoFechamento(false))
        FormActivate();
}

// Returns false only when the closing screen cannot be opened (AbreTelaModal gives -1). A closing
// the user leaves still returns true.
bool TFPDVNFisc::PEntregaAoFechamento(bool refaturamento)
{
    TVendaPdv& v = *m_venda;
    TDadosFechamentoPdv dados = FDadosFechamentoPdv(v, FCampos());
    dados.ClienteVisivel = CodCliente2->isVisibleTo(this);
    dados.ValorTroca = TrocaInformada ? ValorTroca : 0;
    // Quote data goes along only for a sale imported from a quote with a known code.
    if (v.VendaDeOrcamento && !CodOrcVenda.isEmpty()) {
        dados.CodOrcamento = CodOrcVenda;
        dados.EmpresaOrcamento = EmpresaOrcImportado;
        dados.TotalOrcamento = TotalOrcamentoImportado;
    }
    MostraLinhas();
    dados.ReFaturamento = refaturamento;
    // The closing's own profitability button works on this sale.
    RentabilidadeDisponivel = true;
    // dados is captured by reference, which holds because the modal call runs the lambda before
    // returning. A widget implementing IFechamentoPdv gets this screen and the data before it is
    // activated.
    const int r = AbreTelaModal(QString::fromLatin1(kClasseFechamentoPdv), [this, &dados](QWidget* w) {
        if (auto* f = dynamic_cast<IFechamentoPdv*>(w)) {
            f->PreparaFechamento(this, dados);
            f->FormActivate();
        }
    });
    if (r == -1) {
        MsgInformacao(QStringLiteral("Operação ainda não disponível nesta tela."));
        return false;
    }
    return true;
}

void TFPDVNFisc::BtRefaturarClick()
{
    TVendaPdv& v = *m_venda;
    // The number is padded to eight digits and cut to its last eight: "1234" gives "00001234" and
    // "123456789" gives "23456789".
    const QString pedido = CodPedido->text().trimmed().rightJustified(8, QLatin1Char('0')).right(8);
    if (CodPedido->text().trimmed().isEmpty() ||
        !FPreparaCancelamentoPdv(LoginContext().CodEmpresa, QStringLiteral("55"), pedido))
        return;
    // The sale is priced again as an alteration of itself.
    const TMaquinaOpcao anterior = v.Opcao;
    // The sale is switched to Alteracao for repricing.
    v.Opcao = TOpcao::Alteracao;
    // volta restores the earlier option only if it is still Alteracao, so an option the closing
    // set is kept.
    auto volta = [&v, &anterior] {
        if (v.Opcao == TOpcao::Alteracao)
            v.Opcao = anterior;
    };
    AtualizaCabecalho();
    v.PRecalculaPrecos(false);
    // If the discount check fails, the option is restored and the grid redrawn without opening the
    // closing.
    if (!FTrataDesconto()) {
        volta();
        MostraLinhas();
        return;
    }
    // The closing buttons are disabled before the hand-over; volta runs whether the closing opened
    // or not.
    PFinalBotoesDesab();
    const bool mostrado = PEntregaAoFechamento(true);
    volta();
    if (mostrado)
        FormActivate();
}
