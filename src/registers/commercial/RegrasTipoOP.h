#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>

// Rules of the operation types (table CDOPERC) that hold no widgets: the
// release password, the CFOP checks, the kind table of the switches and the
// checks Ok runs before writing.

// ---------------------------------------------------------------- password
// The factor of the release password: Dudorer.ini, section TipoOperacao, key
// FatorSenhaLiberacao (a whole number above 0; the default otherwise).
qint64 FFatorSenhaLiberacao();
// The release password of a movement date "dd/mm/yyyy": yyyymmdd times the
// factor times the day, written as a whole decimal number. Empty for a date
// that is not in that form.
QString FSenhaLiberacao(const QString& dataMovimento, qint64 fator);
// Whether the typed text is the release password of the movement date.
// Neither value is kept or written anywhere.
bool FSenhaLiberacaoConfere(const QString& digitada, const QString& dataMovimento);

// ---------------------------------------------------------------- kinds
// Kind families by TPOPERACAO.
bool FTipoSaida(const QString& tipo);   // 1, 2, 3, 4, B
bool FTipoEntrada(const QString& tipo); // 9, A
bool FTipoVendaOuServico(const QString& tipo); // 1, 2, 3, 4
// NOP2 is kept only for kinds 2, 3, 4, 9, A and B.
bool FTipoUsaNop2(const QString& tipo);
// Where the settlements of a kind are (MOVIPAG for 6, MOVIREC for 7; none
// for the others).
QString FTabelaLiquidacoes(const QString& tipo);
// The word the listing prints for a kind (none for D).
QString FPalavraTipoOperacao(const QString& tipo);

// One text of a listing line: its column and whether it ends the line.
struct TTextoListaTipoOP {
    QString Texto;
    int Coluna = 0;
    bool FimLinha = false;
};
// The three lines of an operation type in the register's listing; campo
// answers the CDOPERC columns by name as stored, percentual the PERCENTUAL.
QList<TTextoListaTipoOP> FLinhasListaTipoOP(const std::function<QString(const char*)>& campo, double percentual);

// What the kind rules do to one control.
enum class TAcaoControle { Liga, Desliga, Limpa, LimpaDesliga, Mostra, Esconde };
using TRegrasControles = QList<QPair<QString, TAcaoControle>>;
// The kind table: for a kind, the controls (by object name) and what happens
// to each, in order. "NOP2" stands for the third/fourth CFOP field with its
// label, "PercPC" for the PIS/COFINS edit with its label; the consignment
// groups are their six check-box groups. UsaSus and GravaCusto appear only
// when their columns exist (temUsaSus / temGravaCusto); the IPI box of
// purchase returns follows devCmp and usaNFe for kind B.
TRegrasControles FRegrasTipoOperacao(const QString& tipo, bool temUsaSus, bool temGravaCusto, bool devCmp,
                                     bool usaNFe);
// Controls that a restricted alteration (no release password) opens again for
// a kind.
QStringList FLiberadosSemSenha(const QString& tipo);
// The protected controls: closed in an alteration without the password.
const QStringList& FControlesProtegidos();

// ---------------------------------------------------------------- CFOPs
// Answer of a CFOP check: ok, or the message, the field to focus (1 or 2)
// and whether that field is emptied.
struct TResultadoCfop {
    bool ok = true;
    QString mensagem;
    int campo = 0;
    bool limpa = false;
};
using TCfopExiste = std::function<bool(const QString& cfop)>;
// The empty field text of the mask "9999/9999".
inline QString NopVazio() { return QStringLiteral("    /    "); }
// First field (CFOPs 1 and 2).
TResultadoCfop FValidaNOP(const QString& tipo, const QString& nop, const TCfopExiste& existe);
// Second field (CFOPs 3 and 4). Both blank: not ok and no message.
TResultadoCfop FValidaNOP2(const QString& tipo, const QString& nop, const QString& nop2, const TCfopExiste& existe);
// Kind A with the adjustment 3 ("Apropriação Crédito de ICMS do Ativo
// Permanente"): the first CFOP must be 1604 and alone.
TResultadoCfop FValidaAjusteAtivo(const QString& tipo, int ajuste, const QString& nop, const QString& nop2);

// The adjustment notes that preset the type: 1 (transfer of ICMS credit)
// and 2 (ICMS ST of transport) say so and set the description and the
// CFOP; the others (empty warning) set nothing.
struct TPresetAjusteNfe {
    QString aviso, descricao, nop;
};
TPresetAjusteNfe FPresetAjusteNfe(const QString& ajuste);

// ---------------------------------------------------------------- Ok checks
// The switches Ok looks at, as the screen shows them.
struct TChavesTipoOP {
    bool entConsig = false, devConsig = false, saidConsig = false, devConsigNaoVend = false;
    bool fatConsig = false, fatMercConsig = false, atualEst = false, devCmp = false, geraRec = false;
};
// The first consignment/stock/return rule that refuses, with its message, and
// the control to focus ("" none); ok when none refuses.
struct TRecusaTipoOP {
    bool ok = true;
    QString mensagem;
    QString foco;
};
TRecusaTipoOP FValidaChavesTipoOP(const TChavesTipoOP& c);
// The switches read by the name of their control ("EntConsig", "AtualEst"...):
// ligada answers whether a box is checked or a "Sim"/"Não" group says "Sim".
TChavesTipoOP FChavesTipoOP(const std::function<bool(const char* controle)>& ligada);
