#pragma once

#include "core/MaquinaOpcao.h"
#include "purchases/entry/OrdemCompraEntProd.h"
#include "purchases/entry/GravaEntProd.h"
#include "purchases/entry/TotaisEntProd.h"

#include <QDate>
#include <QPair>
#include <QString>
#include <QVariantMap>
#include <QVector>

class TConexao;
struct TDadosConhecOC;

// Which controls of the purchase entry are open in the state it is in.
struct TBotoesEntProd {
    // Idle: the options, the settings and the listings.
    bool Inclusao = false, Consulta = false, Pesquisa = false, Configurar = false, Lista = false;
    // A consulted invoice on show.
    bool Alteracao = false, Exclusao = false, Anterior = false, Proximo = false;
    // The header still to be saved (inclusion or alteration).
    bool Ok = false, Parcelas = false;
    // The NF-e import: an inclusion before the header is saved.
    bool ImportaNfe = false;
    bool Cancelar = false, Sair = false;
    // The item fields, Ok and Cancel of the item (item inclusion or alteration).
    bool Itens = false;
    // The header saved: finalisation, the items list and the way back.
    bool Finaliza = false, ExibirItens = false, VoltarItens = false;
    bool operator==(const TBotoesEntProd&) const = default;
};

// The supplier typed on the header: its code and name, or the refusal.
struct TFornecedorEntProd {
    QString Codigo;
    QString Nome;
    QString Erro;
    bool Desativado = false; // FORNECE.ATIVO "N": refused except in consultation
    QString ErroDocumento;   // its CNPJ/CPF or state registration does not pass
};

// The CNPJ/CPF (by PESSOA_FJ: "J" a CNPJ, else a CPF) and, for a company,
// the state registration of a supplier or a carrier; "" when both pass.
QString FConfereDocumentosEntProd(const QString& cgcCpf, const QString& pessoaFJ, const QString& inscEst,
                                  const QString& estado, bool transportadora);

// The two dates of the header.
enum class TDataEntProd { Emissao, Entrada };

// What is done about a question the user may be asked: nothing, done without
// asking, or asked first (the screen asks; Yes does it).
enum class TRespostaEntProd { Nao, Sim, Pergunta };

// What the closing-data check says: the invoice passes, passes after the
// alert, asks the release password, or is refused after the alert.
enum class TPoliticaTotaisEntProd { Aceita, Alerta, Senha, Recusa };
struct TConferenciaTotaisEntProd {
    TPoliticaTotaisEntProd Politica = TPoliticaTotaisEntProd::Aceita;
    QString Texto;
};

// The values of an item worked out as it is typed.
struct TCalculoItemEntProd {
    double PrecoTotal = 0;
    double ValorIpi = 0;
    // The ST value, worked out only under the calculated ST control of an
    // item under ST once the header is saved.
    bool CalculaSt = false;
    double ValorSt = 0;
};

// The ST fields of an item as the "Substituição" box leaves them: the
// product's margin, a base of 100 % and the internal rate when ticked, zero
// otherwise; open only under the calculated ST control.
struct TStItemEntProd {
    double Lucro = 0, Base = 0, Aliquota = 0;
    bool Abertos = false;
};

// The last entry of a product ("Dados da última entrada"); the price with
// its IPI when PARACAD.DADOSESTATISTICOSIPINFENT is "S".
struct TUltimaEntradaEntProd {
    bool Encontrou = false;
    QDate Data;
    QString CodFornec, Nome;
    double Quantidade = 0, Preco = 0;
    // The entry's own unit price (Preco may carry its IPI).
    double PrecoNf = 0;
};

// What the purchase-order check of the header asks of the screen.
enum class TReacaoOcEntProd {
    Aceita,
    // The invoice number is missing: warned, its field focused.
    FocoNota,
    // The order is refused: warned, the order emptied and focused.
    Recusa,
    // Warned only.
    Aviso,
    // Informed, and the option cancelled.
    CancelaOpcao,
    // Not conferred yet: warned, the order emptied in an inclusion and focused.
    NaoConferida,
};
struct TConferenciaOcEntProd {
    TReacaoOcEntProd Reacao = TReacaoOcEntProd::Aceita;
    QString Texto;
};

// The freight-bill fields of the header a check refuses.
enum class TCampoFreteEntProd { Nenhum, Placa, Nop, AliqIcm, BaseIcm, TotalNfConhec, DataConhec, SitFrete, Frete };

// The freight bill of the header as typed, for its check at the header save.
struct TFreteEntProd {
    bool PlacaAberta = false;
    QString Placa;
    QString NumeroConhec;
    bool FreteAberto = false;
    double Frete = 0, AliqIcm = 0, BaseIcm = 0, TotalNfConhec = 0;
    QString Nop;
    QString DataConhec;
    QString DtEmissao;
    bool SitAberta = false;
    QString Sit;
    QString CifFob;
    // The first FOB instalment's due date and the instalments' total.
    QString PrimeiroVencParcela;
    double TotalParcelas = 0;
};

// The verdict of the freight check: the refusal (its field, and whether the
// field is emptied) and what the check fills in on the way: the ICMS of the
// bill, the completed issue date, the freight zeroed when the instalments
// do not close with it.
struct TConferenciaFreteEntProd {
    QString Erro;
    TCampoFreteEntProd Campo = TCampoFreteEntProd::Nenhum;
    bool Limpa = true;
    bool CalculouIcm = false;
    double IcmConhec = 0;
    bool CompletouData = false;
    QString DataConhec;
    bool ZeraFrete = false;
};

// The purchase invoice being entered, without widgets: the option of the
// header and of the items, the header kept since it was shown or saved, the
// browse set of the branch's invoices, and the decisions the entry takes on
// them (which controls are open, the header checks, the questions of the
// save and of the finalisation). Refusals come back as the Portuguese text
// the screen shows; what is written goes through TGravaEntProd.
class TModeloEntProd
{
public:
    TModeloEntProd() = default;

    // ---- State
    TMaquinaOpcao Operacao;
    TMaquinaOpcao OperacaoItens;
    // The header on show: the stored one (consultation) or the one saved.
    TCabecalhoEntProd Cab;
    bool CabecalhoGravado = false;
    bool Carregada = false;
    // An item was included or altered, or the finalisation began, since the
    // form was last cleared (Escape then finalises instead of cancelling).
    bool ItensMexidos = false;
    // Browse set: (CODFORNEC, NUMERONF) of the branch's invoices.
    QVector<QPair<QString, QString>> Navegacao;
    int PosNavegacao = -1;

    // Back to nothing shown: a new header, not saved, not loaded.
    void Limpa();
    // The browse set forgotten.
    void LimpaNavegacao();
    // A stored header shown (`lido`, of the supplier and number): the model
    // keeps of it what the screen's fields do not hold, and the invoice's
    // place in the browse set.
    void MostraCabecalho(const TCabecalhoEntProd& lido, const QString& codFornec, const QString& numeroNf);

    // ---- Modes
    TBotoesEntProd Botoes() const;
    // The item fields are open: the header saved and an item included or altered.
    bool ItensAbertos() const;
    // A header field is open (chave: the supplier or the invoice number):
    // while the header is edited and not saved; in a consultation only the
    // key, until an invoice is shown; never the key in an alteration.
    bool CampoCabecalhoAberto(bool chave) const;
    // "Hora Emissão": a stored NF-e 2.00 import consulted or altered.
    bool HoraEntrAberta() const;
    // "Inclusão", "Alteração", "Consulta"; empty otherwise.
    QString Status() const;
    // Inclusion, alteration and deletion need level "2" or "3" of the form.
    static bool NivelGrava(const QString& nivel);

    // ---- Browsing
    // The branch's invoices by supplier name and number; false with the
    // warning in erro when there is none.
    bool AbreNavegacao(TConexao* conexao, const QString& codEmpresa, QString& erro);
    // The invoices a search found, as its rows (CODFORNEC, NUMERONF).
    void DefineNavegacao(const QVector<QVariantMap>& notas);
    // Steps the browse set with wrap-around; bateu: an end was passed (a beep).
    // Returns the new position (-1 with an empty set).
    int Navega(int passo, bool& bateu);

    // ---- The stored header
    // The stored header of the invoice (NFENTRC) as the screen shows it: the
    // header values, totals and their flags, the payment term with its
    // instalments (up to the first without value), the internal numbers,
    // the cash account and the NF-e import marks; false when none.
    static bool LeCabecalho(TConexao* conexao, const QString& codEmpresa, const QString& codFornec,
                            const QString& numeroNf, TCabecalhoEntProd& cab);
    // The instalments kept for the payables dialog and back: the slots with
    // a value or a due date, in order.
    static void ParcelasNoEstado(const QList<TCabecalhoEntProd::Parcela>& parcelas, TEstadoEntProd& estado);
    static QList<TCabecalhoEntProd::Parcela> ParcelasDoEstado(const TEstadoEntProd& estado);

    // ---- Header checks
    // The operation: zero-filled to 3 and of goods entry; nop receives its CFOP.
    static QString ConfereOperacao(TConexao* conexao, QString& codOper, QString& nop);
    // With PARAFAT.OBRIGATORIOOCENTPROD "S" every entry comes from a purchase
    // order: an operation that does not take orders (BAIXAORC) is refused.
    static QString ConfereOperacaoComOrdem(TConexao* conexao, const QString& codOper);
    // The invoice number: in capitals, not empty.
    static QString ConfereNumeroNf(QString& numero);
    // The supplier by its code, or by its CPF/CNPJ (11 or 14 digits).
    static TFornecedorEntProd LocalizaFornecedor(TConexao* conexao, const QString& texto);
    // An inclusion of a header already stored ("Cabeçalho já cadastrado.").
    bool CabecalhoJaCadastrado(TConexao* conexao, const QString& codEmpresa, const QString& codFornec,
                               const QString& numeroNf) const;
    // In an alteration the header CFOPs must agree with the supplier's state.
    QString ConfereCfopEstado(TConexao* conexao, const QString& codEmpresa, const QString& codFornec,
                              const QString& nop) const;
    // A date of the header: valid, the issue not after the entry, the entry
    // inside the open fiscal period of an operation that writes books.
    static QString ConfereData(TConexao* conexao, const QString& codEmpresa, TDataEntProd qual, const QDate& emissao,
                               const QDate& entrada, const QString& codOper);
    // True when the operation writes fiscal books (GERALIVROS other than "2")
    // and the date lies outside the branch's open fiscal period; ini and fim
    // then hold the period's dates as shown.
    static bool ForaPeriodoFiscal(TConexao* conexao, const QString& codEmpresa, const QString& codOper,
                                  const QDate& data, QString& ini, QString& fim);
    // Instalments typed by hand: no payment term, the total and both dates given.
    static QString ConfereParcelasAvulsas(TConexao* conexao, const QString& codPrazo, double totalNf,
                                          const QString& dtEmissao, const QString& dtEntrada);
    // The saved operation (else the typed one) enters or returns consigned
    // goods (DEVCONSIG or ENTCONSIG "S"): the invoice cannot be altered.
    bool UsaConsignacao(TConexao* conexao, const QString& codOperTela) const;
    static QString MensagemConsignacaoNaoAltera();
    // The alteration of the consulted invoice: its payables not settled and
    // its entry date inside the open fiscal period.
    QString ConfereAlteracao(TConexao* conexao, const QString& codEmpresa, const QString& codOperTela,
                             const QDate& dtEntrada) const;

    // ---- Save and finalisation
    // The financial records at the header save: none while the payables wait
    // for the finalisation; a user of level "3" altering is asked.
    TRespostaEntProd FinanceiroNaGravacao(TConexao* conexao, const QString& nivelForm) const;
    // The financial records at the finalisation (when the payables wait for it).
    TRespostaEntProd FinanceiroNaFinalizacao(const QString& nivelForm) const;
    // The cash movement of a cash-term entry: asked when its operation says so.
    static TRespostaEntProd CaixaEntrada(TConexao* conexao, const TCabecalhoEntProd& cab);
    // The closing-data block against the tolerance and PARACAD.DIFNFENTRADAPROD.
    static TConferenciaTotaisEntProd ConfereTotais(TConexao* conexao, const TTotaisEntProd& totais);
    // The release password typed against PARACAD.SENHALIB (unset: refused).
    static bool SenhaLiberacaoConfere(TConexao* conexao, const QString& senha);
    // Whether the installation has a release password (PARACAD.SENHALIB).
    static bool SenhaLiberacaoDefinida(TConexao* conexao);
    // ---- Items
    // The total and IPI of the item (and its ST value when worked out).
    TCalculoItemEntProd CalculaItem(TConexao* conexao, const TItemEntProd& item) const;
    // The ST value of an item under ST once the header is saved, under the
    // calculated ST control; false when it is not worked out.
    bool ValorStItem(TConexao* conexao, TItemEntProd item, double& valor) const;
    // The ST fields of an item when its box is ticked or cleared.
    static TStItemEntProd StItem(TConexao* conexao, const QString& codEmpresa, const QString& codProd, bool marcado);
    // The item's total typed against the price (PARANF.SOLICITAVLRTOTALITEMNFENT).
    static QString ConfereValorItem(TConexao* conexao, double precoNf, double precoTotal);
    // The ST margin and rate under the calculated ST control; campo gets 0
    // (margin) or 1 (rate) for the one refused.
    static QString ConfereStItem(TConexao* conexao, const TItemEntProd& item, int& campo);
    // The item's CFOP (the header's first unless typed) allowed by its tax code.
    QString ConfereCfopItem(TConexao* conexao, const QString& codTribut, bool cfopDigitado, const QString& cfop) const;
    // The product to delete from the stored invoice: typed and in it;
    // codProd gets its code zero-filled.
    QString ConfereExclusaoItem(TConexao* conexao, const QString& texto, QString& codProd) const;
    // The previous cost given back to a deleted item (PARACAD.RETCUSTOANTNF
    // 1: always, 2: asked with pergunta).
    static TRespostaEntProd RetornoCusto(TConexao* conexao, const QString& codProd, QString& pergunta);
    static TUltimaEntradaEntProd UltimaEntrada(TConexao* conexao, const QString& codProd);

    // ---- Freight bill
    // The plate and, with a bill number and its fields open, the bill's
    // CFOP, ICMS, invoices' total, issue date, tax situation and FOB instalments.
    static TConferenciaFreteEntProd ConfereFrete(TConexao* conexao, const TFreteEntProd& frete, double totalNf);

    // ---- Purchase order
    // The order field: an inclusion of a header not saved yet, under an
    // operation that writes off orders (CDOPERC.BAIXAORC "S").
    bool OrdemCompraAberta(TConexao* conexao, const QString& codOper) const;
    // The order's items to import (F11): items included on a saved header of an order.
    bool ItensOrdemAbertos() const;
    // PARAFAT.IMPORTAROC "C": the whole order is imported with the header.
    static bool ImportacaoCompleta(TConexao* conexao);
    // The order of the header (campoAberto: the order field open); numeroOc
    // is zero-filled to 6 once it is looked up.
    TConferenciaOcEntProd ConfereOrdemCompra(TConexao* conexao, const QString& codEmpresa, bool campoAberto,
                                             const QString& numeroNf, QString& numeroOc) const;
    // The order's payables as the invoice's instalments, when there are
    // some, no more than the slots, and they close with the invoice total;
    // empty otherwise.
    static QList<QPair<QDate, double>> ParcelasDaOrdem(const QList<QPair<QDate, double>>& parcelas, double totalNf);
    // Those instalments (ParcelasDaOrdem) put in the state; nothing changes without them.
    static void ParcelasDaOrdemNoEstado(const QList<QPair<QDate, double>>& parcelas, double totalNf,
                                        TEstadoEntProd& estado);
    // The complete import: the header with the order's freight window,
    // payables and every line of the order written in one transaction; the
    // header becomes the saved one with items in inclusion. The refusal
    // comes back as text, nothing written.
    QString GravaOrdemCompleta(TConexao* conexao, const QString& codEmpresa, TCabecalhoEntProd cab,
                               const TDadosConhecOC& conhec);

    // The supplier typed differs from the order's: the order's replaces it
    // (the user is informed).
    static bool FornecedorDifereDaOrdem(const QString& fornecTela, const QString& fornecOrdem);
    // The payment term typed differs from the order's (the user is asked).
    static bool PrazoDifereDaOrdem(const QString& prazoTela, const QString& prazoOrdem);
    // The header totals from the order's lines, rounded to cents.
    static TOrdemCompraEntProd::TTotais TotaisDaOrdem(const QList<TOrdemCompraEntProd::TLinha>& linhas,
                                                      double desconto, double encargos, double icmSubstit);
    // What the freight window of the complete import proposes from the order.
    static TDadosConhecOC PropostaConhecimento(const TOrdemCompraEntProd::TCabecalho& ordem, double icmSubstit,
                                               const QString& contaCxa);

    // Finalising while an item is typed or altered ("Você está em modo de
    // inclusão/alteração...").
    QString ConfereItemPendente(bool okItensAberto, const QString& codProd) const;
};
