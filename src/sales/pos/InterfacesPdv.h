#pragma once

#include <QPair>
#include <QString>
#include <QVector>
#include <functional>

// What other subsystems may call on the open sales screen without linking
// its library: the point-of-sale configuration form re-reads the
// parameters through PAtualizaPar.
class IAtualizaParametrosPdv
{
public:
    virtual ~IAtualizaParametrosPdv() = default;
    virtual void PAtualizaPar() = 0;
};

// The sales screen while it is open (null otherwise).
IAtualizaParametrosPdv* FTelaPdvAberta();

// Work of buttons whose screens come later (the salesman prompt, F9
// discounts, F10/F11 saving, F12 closing, search, listing ...): each button
// of the sales screen calls the hook registered under its object name.
// Without one the button says the operation is not available yet.
using TGanchoPdv = std::function<void(QObject* tela)>;
void DefineGanchoPdv(const QString& botao, TGanchoPdv gancho);
bool ExecutaGanchoPdv(const QString& botao, QObject* tela);

class TConexao;

// What the sales screen hands to the closing form on F12.
struct TDadosFechamentoPdv {
    QString CodPrazoAVista = QStringLiteral("000");
    double TotalVenda = 0; // after discount and freight
    double TotalGeral = 0; // TotalVenda + the discount
    double Desconto = 0;
    QString CodCliente, MostraCliente, CodPrazo, Observacao;
    QString CodTVenda;                     // the sale type, when its field is visible
    QString CodPedido;                     // the order number typed (alteration, re-invoicing)
    QString CodOper;                       // the sale's operation
    QString Opcao = QStringLiteral("I");   // "I" new sale, "A" alteration
    bool ReFaturamento = false;
    double Frete = 0;
    // The grid's items: product code and quantity (for the cost of the sale).
    QVector<QPair<QString, double>> Itens;
};

// What the closing form calls back on the sales screen.
class ITelaVendaPdv
{
public:
    virtual ~ITelaVendaPdv() = default;
    // Writes the sale inside the transaction the closing form opened on
    // ConexaoVenda(); answers its number; raises on failure.
    virtual QString PGravaPedido(bool faturandoAgora, int tipoEncerramento) = 0;
    virtual TConexao* ConexaoVenda() = 0;
    virtual double FTaxaAumentoPrecoVenda() = 0;
    virtual bool FIncluiEncargoItemVenda() = 0;
    virtual void PRecalculaPrecosVenda(bool todasLinhas) = 0;
    virtual void PCamposLimpa() = 0;
    virtual void PCamposEnabled() = 0;
    virtual void PFinalBotoesHab() = 0;
    virtual void PFinalBotoesDesab() = 0;
    // Set at the end of a successful closing: the next activation starts a new sale.
    virtual void DefineNovaVendaAoAtivar() = 0;
};

// The closing form "Finalizar Venda", registered under this class name and
// opened modally through the form registry.
inline constexpr const char* kClasseFechamentoPdv = "TFPDVEnc";
class IFechamentoPdv
{
public:
    virtual ~IFechamentoPdv() = default;
    virtual void PreparaFechamento(ITelaVendaPdv* tela, const TDadosFechamentoPdv& dados) = 0;
    virtual void FormActivate() = 0;
};
