#pragma once

// Header rules of a sale that need nothing of the screen but the fields'
// texts and states: the completeness check of the save and the closing
// hand-over (PARATLM.ValidaCabec "S").

#include <QString>
#include <QDate>
#include <QVariant>
#include <functional>

enum class TCampoCabecalhoPdv { Nenhum, SegundoNumero, TipoVenda, Vendedor, Cliente, Prazo, Transportadora };

struct TCampoTelaPdv {
    QString Texto;
    bool Visivel = false;
    bool Habilitado = false;
    bool Vazio() const { return Texto.trimmed().isEmpty(); }
};

struct TCabecalhoTelaPdv {
    TCampoTelaPdv SegundoNumero, TipoVenda, Vendedor, Cliente, Prazo, Transportadora;
};

struct TFaltaCabecalhoPdv {
    TCampoCabecalhoPdv Campo = TCampoCabecalhoPdv::Nenhum;
    // Empty when the refusal was the term check's own (it has told the user).
    QString Mensagem;
    explicit operator bool() const { return Campo != TCampoCabecalhoPdv::Nenhum; }
};

// The first header field that must be filled and is not, in the order the
// user is told about them; the term check (checaPrazo, run when the term is
// enabled) sits between the term and the carrier. Nothing when validaCabec
// is off or every field passes.
TFaltaCabecalhoPdv FFaltaCabecalhoPdv(bool validaCabec, bool pedirSegundoNumero, const TCabecalhoTelaPdv& cabecalho,
                                      const std::function<bool()>& checaPrazo);

class TConexao;

// Whether a stored list of codes holds the code as a whole code: split by
// its separator, or into pieces of the code's width when it has none.
bool FListaTemCodigo(const QString& lista, const QString& codigo);

// The payment term keyed on a sale: found, allowed by a cash-only sale type
// (codTVenda empty when the field is hidden) and by the customer's released
// terms; with the parameters' cash or credit discount, unless
// semDescontoPrazo keeps the discount typed.
struct TPrazoVendaPdv {
    QString Nome;
    QString Recusa; // empty: accepted
    bool DefineDesconto = false;
    double DescontoPerc = 0;
};
TPrazoVendaPdv FChecaPrazoVendaPdv(TConexao* conexao, const QString& codPrazo, const QString& codTVenda,
                                   const QString& codCliente, bool semDescontoPrazo);
// The sale's operation does not update stock (CDOPERC.ATUALEST "N").
bool FOperacaoSemEstoquePdv(TConexao* conexao, const QString& codOper);

// The customer row the customer check of a sale reads.
struct TClienteVendaPdv {
    bool Encontrado = false;
    bool Ativo = true, Bloqueado = false;
    QString Nome, CodPrazo, CodTranspt, CodVendedor, CodTVenda, Observacao;
    QDate ValidadeCadastro;
};
TClienteVendaPdv FClienteVendaPdv(TConexao* conexao, const QString& codCliente);

// An active salesman (of the branch, or of none, when filtraEmpresa).
struct TVendedorVendaPdv {
    bool Encontrado = false;
    QString Nome, Comissao;
};
TVendedorVendaPdv FVendedorVendaPdv(TConexao* conexao, const QString& codVendedor, bool filtraEmpresa,
                                    const QString& empresa);
// The customer's salesman brought into the sale when the salesmen are
// filtered by branch (PARAPDV.FILTRARVENDEDOREMP) and he is not one of the
// branch's: what the user is told; empty when he may sell here.
QString FRecusaVendedorDoClientePdv(TConexao* conexao, const QString& codVendedor, const QString& codCliente,
                                    bool filtraEmpresa, const QString& empresa);
// An active operation: its description and kind (CDOPERC.TPOPERACAO).
struct TOperacaoVendaPdv {
    bool Encontrado = false;
    QString Descricao, Tipo;
};
TOperacaoVendaPdv FOperacaoVendaPdv(TConexao* conexao, const QString& codOper);
// The carrier's name; invalid when it is not registered.
QVariant FNomeTransportadoraPdv(TConexao* conexao, const QString& codTranspt);
// A salesman allowed to change prices buying for himself: his document and
// the customer's carry the same digits (both filled).
bool FVendedorMesmoDocumentoClientePdv(TConexao* conexao, const QString& codVendedor, const QString& codCliente);

// ---- A header field left with Enter ----------------------------------------
// The code as the field keeps it (zero-filled), the name shown beside it, or
// the refusal the user is told (the field is then cleared, and its name too
// when LimpaNome).
struct TCampoChecadoPdv {
    QString Codigo, Nome;
    QString Recusa; // empty: accepted
    bool LimpaNome = true;
    explicit operator bool() const { return Recusa.isEmpty(); }
};

// A salesman keyed (4 digits): active, of the branch or of none when
// filtraEmpresa; with the commission of his register.
struct TVendedorChecadoPdv : TCampoChecadoPdv {
    QString Comissao;
};
TVendedorChecadoPdv FChecaVendedorPdv(TConexao* conexao, const QString& texto, bool filtraEmpresa, const QString& empresa);

// The commission typed for the first or the second salesman: from 0 to 100.
QString FRecusaComissaoPdv(double valor, bool segundoVendedor);

// The customer keyed (8 digits) on the day of the movement: registered and
// active (the generic customer needs no row: SemCadastro), register still
// valid, and not blocked unless the parameters sell to blocked customers
// (then Aviso tells the user which payments are left).
struct TClienteChecadoPdv : TCampoChecadoPdv {
    TClienteVendaPdv Cliente;
    bool SemCadastro = false;
    QString Aviso;
};
TClienteChecadoPdv FChecaClienteVendaPdvCab(TConexao* conexao, const QString& texto, const QDate& movimento,
                                            bool vendeBloqueado);
// The customer keyed in the name panel (F7): registered ("Cliente não
// cadastrado.", the name kept), blocked as in the header (refused unless
// the sales to blocked customers are allowed, else Aviso), then active
// ("Cliente desativado.").
TClienteChecadoPdv FChecaClientePainelNomePdv(TConexao* conexao, const QString& texto, bool vendeBloqueado);
// The walk-in customers (all zeros, all nines, the parameters' cash
// customer) have no professional of their own.
bool FClienteGenericoPdv(const QString& codCliente, const QString& clienteAVista);

// The sale type keyed (4 digits): registered, allowed to the user (his list
// of authorised types, unless an internal user) and not priced by the mean
// cost. IndicePreco: the standard price it selects (0..4), -1 none.
struct TTipoVendaChecadoPdv : TCampoChecadoPdv {
    int IndicePreco = -1;
};
TTipoVendaChecadoPdv FChecaTipoVendaPdv(TConexao* conexao, const QString& texto, const QString& usuario,
                                        bool usuarioInterno);

// The operation keyed (3 digits): active and of sale or resale (kinds 2, 3, 4).
TCampoChecadoPdv FChecaOperacaoPdv(TConexao* conexao, const QString& texto);

// The carrier keyed (4 digits): registered.
TCampoChecadoPdv FChecaTransportadoraPdv(TConexao* conexao, const QString& texto);

// The operation allowed to the user (internal users: any): one of the
// operations of his register or, where it names none, only the standard
// operation, which the field then takes back (Codigo).
TCampoChecadoPdv FChecaOperacaoUsuarioPdv(TConexao* conexao, const QString& codOper, const QString& usuario,
                                          bool usuarioInterno, const QString& operacaoPadrao);

// The professional keyed (5 digits): active, and not the customer of the
// sale himself (the same CPF or CNPJ).
TCampoChecadoPdv FChecaProfissionalPdv(TConexao* conexao, const QString& texto, const QString& codCliente);

// The earlier sale the second sale number names: of the branch, of the same
// salesman and invoiced (this last told as information).
struct TRecusaTelaPdv;
TRecusaTelaPdv FRecusaPedidoRelacionadoPdv(TConexao* conexao, const QString& empresa, const QString& numero,
                                           const QString& codVendedor);

// The customer's reservations that still hold an item not taken, told when
// the customer is keyed: the information text, empty when there are none.
QString FAvisoReservasClientePdv(TConexao* conexao, const QString& codCliente, const QString& nome);

// ---- The dates of the header ------------------------------------------------
// The delivery date keyed before the order date.
QString FRecusaEntregaAntesDoPedidoPdv(const QDate& entrega, const QDate& pedido);
// The contract end date of a post-paid plan, as typed (completed): a blank
// one is only told about; one that is not a date or falls before the
// movement date is refused. All told as information.
struct TDataContratoPdv {
    QString Mensagem;
    bool Recusa = false;
};
TDataContratoPdv FChecaDataContratoPdv(const QString& texto, const QDate& movimento);
