#pragma once

// What "Configurações do PDV" reads and writes: the parameter rows it edits,
// the registers its code fields are checked against, and the save, in one
// transaction. The form only shows the answers and gathers the values.

#include "sales/items/configpdv/CatalogoConfigPdv.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>

class TConexao;
class TQuery;

// The parameter rows, opened (each may be empty).
struct TLinhasConfigPdv {
    std::unique_ptr<TQuery> ParaFat, ParaTlm, ParaPdv, ParaCad, ParaMPdv, Rent, Nf, Filial;
    TLinhasConfigPdv();
    TLinhasConfigPdv(TLinhasConfigPdv&&) noexcept;
    TLinhasConfigPdv& operator=(TLinhasConfigPdv&&) noexcept;
    ~TLinhasConfigPdv();
    // The row of a settings table.
    TQuery* Linha(TTabelaCfg tabela) const;
};

// What the form reads from the rows beside the catalogued settings.
struct TExtrasConfigPdv {
    QString FocoGravado;                // PARATLM.FOCOPDV, trimmed
    int PrecoKit = 0;                   // PARAPDV.PRECOKIT
    bool ControleSerie = false;         // PARAFAT.CONTROLESERIE "S"
    bool TemMPdv = false;               // the branch's PARAMPDV row exists
    bool PrecoEspecialComGrade = false; // and its PRECOESPECIALCOMGRADE is "S"
    QString UsuariosF11, UsuariosF12;   // PARATLM, as stored
    bool RentabilidadeAtiva = false;    // PARARENTABILIDADE.ATIVARENTABILIDADE "S"
    bool ControleEntrega = false;       // PARAFAT.UTILIZACONTROLEENTREGA "S"
    QString UsuarioAltPreco, GrupoEtqProd, CodificacaoLucro; // as stored
    // The exchange settings, trimmed (empty for a column the row lacks).
    QString TpOpTroca, MexerPrecoTroca, GeraLanTroco, ContaCxTroco, PrecoTrocaAtual, TrocoTrocaGeraCredito;
};
TExtrasConfigPdv FExtrasConfigPdv(const TLinhasConfigPdv& linhas);

// The exchange settings as the form shows them: the stored ones when the
// exchanges are on, else the defaults (no operation nor account, prices
// kept, the change posted, the current price, credit for the change).
struct TTrocaConfigPdv {
    QString Operacao, MexerPreco = QStringLiteral("N"), Conta, TrocoGeraCredito = QStringLiteral("S");
    bool GeraLancamento = true, PrecoAtual = true;
};
TTrocaConfigPdv FTrocaConfigPdv(const TExtrasConfigPdv& x, bool ligado);

// One instalment's accounting account (COMPCHEQUE / COMPRECEBER).
struct TContaParcelaConfigPdv {
    int Parcela = 0;
    QVariant ContaRedu;
    QString ContaAnal, Descricao;
};

// A user with the "access the totals" mark.
struct TUsuarioSomatoriaConfigPdv {
    QString Usuario;
    bool Acessa = false;
};

// Everything the save writes.
struct TGravacaoConfigPdv {
    QString Filial;
    // The columns of each table, in catalogue order.
    QMap<TTabelaCfg, QList<QPair<QString, QVariant>>> Valores;
    // The branch's PARAMPDV row exists (else it is inserted).
    bool TemMPdv = false;
    // The cash opening by shift is switched off (PARACXA).
    bool ZeraAberturaTurno = false;
    // Exchanges on: the exchange operation takes the stock update of the default one.
    bool Troca = false;
    QString OperacaoPadrao, OperacaoTroca;
    // 0 cheques, 1 receivables: (instalment, reduced account).
    QList<QPair<int, QVariant>> Contas[2];
    // The groups left out of the stock check, written when the check by group is on.
    bool ValidaEstGrupo = false;
    QList<QPair<QString, QString>> GruposIsentos;
    QList<TUsuarioSomatoriaConfigPdv> Somatoria;
};

class TConsultasConfigPdv
{
public:
    explicit TConsultasConfigPdv(TConexao* conexao) : m_con(conexao) {}

    // ---- Loading
    TLinhasConfigPdv FAbreLinhas(const QString& filial) const;
    // The users by name, trimmed.
    QStringList FUsuarios() const;
    // The branch's fiscal printer imports the orders (PARAMECF.IMPORTAPEDIDO "S").
    bool FEcfImportaPedido(const QString& filial) const;
    // Every user with its totals mark, in the table's order.
    QList<TUsuarioSomatoriaConfigPdv> FUsuariosSomatoria() const;
    // The product groups (code, description trimmed), by code or by description.
    QList<QPair<QString, QString>> FGruposPorCodigo() const;
    QList<QPair<QString, QString>> FGruposPorDescricao() const;
    // The group's subgroups (code, description), trimmed, by description.
    QList<QPair<QString, QString>> FSubgrupos(const QString& grupo) const;
    // The groups and subgroups left out of the stock check, trimmed.
    QList<QPair<QString, QString>> FGruposIsentos() const;
    // The accounting accounts by instalment (0 cheques, 1 receivables), by instalment.
    QVector<TContaParcelaConfigPdv> FContasParcela(int qual, const QString& filial) const;
    // The chart's analytic accounts (reduced code, description, analytic code),
    // trimmed, by description.
    QVector<QStringList> FContasAnaliticas() const;
    // The analytic code and description of a reduced account.
    TContaParcelaConfigPdv FContaAnalitica(int contaRedu) const;
    // The (code, description) rows of a code field's lookup, trimmed; empty
    // for a field without one.
    QList<QPair<QString, QString>> FItensLookup(const QString& campo) const;

    // ---- Checks
    // The customer credits table can be read (raises when it cannot).
    void VerificaTabelaCreditos() const;
    bool FContaCaixaCadastrada(const QString& conta, const QString& dc) const;
    bool FContaAnaliticaCadastrada(int contaRedu) const;
    // The kind (TPOPERACAO) of an active operation; invalid when none.
    QVariant FTipoOperacaoAtiva(const QString& codOper) const;
    // The kind of an active sales-return operation; invalid when none.
    QVariant FTipoOperacaoDevolucao(const QString& codOper) const;
    // The kind of an operation, active or not; invalid when none.
    QVariant FTipoOperacao(const QString& codOper) const;
    // The operation's cash integration (INTCXA), trimmed.
    QString FIntegracaoCaixa(const QString& codOper) const;
    // The operation's stock update (ATUALEST) as stored.
    QString FAtualizaEstoque(const QString& codOper) const;
    bool FTipoLancamentoCadastrado(const QString& codigo) const;
    bool FTipoDocumentoCadastrado(const QString& tipo) const;
    bool FCarteiraCadastrada(const QString& carteira) const;

    // ---- Save
    // Writes everything in one transaction; antesDaTabela is told each table
    // before it is written (an exception there undoes the whole save).
    void Grava(const TGravacaoConfigPdv& g, const std::function<void(const QString&)>& antesDaTabela = {}) const;

private:
    TConexao* m_con;
};
