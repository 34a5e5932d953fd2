#pragma once

// The Ok of an item of the purchase entry: its checks in order, the answers
// asked before the transaction and the item's write, then what the items
// page does after it. The entry screen hands over what is typed and does,
// through ITelaItemEntProd, what only it does (field checks with their own
// dialogs, the focus, the lots, serials and grades typed); messages and
// questions go through the message service.

#include "purchases/entry/GravaItemEntProd.h"

#include <QString>

class TConexao;
class TModeloEntProd;

// The fields of the items page the checks read or send the user back to.
enum class TCampoOkItemEntProd { CodProd, Quantidade, PrecoNf, PrecoTotal, LucroSt, AliqSt, Cfop, CodTribut, TipoFisc };

class ITelaItemEntProd
{
public:
    virtual ~ITelaItemEntProd() = default;
    virtual QString FTextoCampoItem(TCampoOkItemEntProd campo) const = 0;
    virtual double FNumeroCampoItem(TCampoOkItemEntProd campo) const = 0;
    virtual bool FCampoItemHabilitado(TCampoOkItemEntProd campo) const = 0;
    // The focus on the field, emptied first when limpa.
    virtual void PVoltaAoCampoItem(TCampoOkItemEntProd campo, bool limpa) = 0;
    virtual TItemEntProd ItemDaTela() const = 0;

    // The screen's own checks; each answers false after telling the user.
    virtual bool FValidaNumerosItem() = 0;
    virtual bool FAceitaProduto() = 0;
    virtual bool QuantidadeExit2() = 0;
    virtual bool FValidaCamposItem() = 0;
    virtual bool FVerificaQtdeLote() = 0;
    virtual bool FInformaSeries() = 0;
    virtual bool FConfereGrade() = 0;
    virtual bool FAceitaUnidadeEntrada() = 0;
    virtual bool FVerificaQtdeConsignacao(const TItemEntProd& item) = 0;
    // true (after the message) when the altered item goes below what was returned.
    virtual bool FValidaQtdeDevolvida(const TItemEntProd& item) = 0;
    virtual bool FQtdeDevolucaoVendaAceita(const TItemEntProd& item) = 0;
    virtual bool FSolicitaSenhaAlteracao() = 0;

    virtual void PCalculaValorST() = 0;
    virtual void PCompletaUnidadeItem(TItemEntProd& item) const = 0;
    virtual void PEscondeUltimaEntrada() = 0;
    // The ST paid outside the invoice typed for the item (false: none typed).
    virtual bool FStForaNfDigitado(TValoresStForaNf& st) const = 0;
    // The item's rows per grade, lots, consigned lots and serials typed.
    virtual void PDigitadosDoItem(TItemGravacaoEntProd& gravacao) const = 0;
    virtual TGravaItemEntProd GravadorItem() const = 0;

    virtual void PFechaSeries() = 0;
    virtual void PImprimeDiferencas() = 0;
    virtual void PLimpaItem() = 0;
    virtual bool PConsultaItens(const QString& codProd) = 0;
};

class TConfirmacaoItemEntProd
{
public:
    TConfirmacaoItemEntProd(ITelaItemEntProd& tela, TModeloEntProd& modelo, TConexao* conexao);

    // The whole Ok; true when the item was written.
    bool FConfirma();

    // The steps, in the order FConfirma runs them; a check answers false
    // after telling the user.
    bool FConfereValor();
    bool FConfereProduto();
    bool FConfereSt();
    // The item's CFOP (the header's first unless typed) must be allowed by its tax code.
    bool FConfereCfop();
    bool FConfereQuantidade(const TItemEntProd& item);
    // Lots, serial numbers, fiscal type, grades, entry unit and consignment
    // typed with a new item; an alteration keeps the ones stored with it.
    bool FConfereDigitadosItemNovo(const TItemEntProd& item);
    bool FConfereDevolucoes(const TItemEntProd& item);
    // The item's total may not pass its purchase order's by more than the tolerance.
    bool FConfereOrdemCompra(const TItemEntProd& item);
    // What the write takes: the ST outside the invoice and the principal
    // supplier's answer (asked before the transaction).
    TItemGravacaoEntProd FPreparaGravacao(TItemEntProd item);
    bool FGrava(const TItemGravacaoEntProd& gravacao);
    void PConclui(const QString& codProd);

private:
    // An alteration of a stored item (else an inclusion).
    bool Alteracao() const;

    ITelaItemEntProd& m_tela;
    TModeloEntProd& m_modelo;
    TConexao* m_conexao;
    bool m_alteracao; // the item operation when the Ok was pressed
};
