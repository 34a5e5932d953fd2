#pragma once

// The rules between the point-of-sale settings as the form shows them and
// as they are stored: a stored text shown by each kind of control, the
// control's state stored back, the values each table receives on saving
// and the checks run before it.

#include "sales/items/configpdv/CatalogoConfigPdv.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

// A control's state: checked (SN, Um0), the item chosen (Radio, Combo; -1
// none), the text typed (Texto) or the number shown (Inteiro, Valor, Fracao).
using TEstadoControleCfg = QVariant;

// The state a stored text (numero: the column as a number; vazio: no row)
// gives the control of a setting.
TEstadoControleCfg FEstadoCarregadoCfg(const TDefConfig& d, const QString& texto, double numero, bool vazio);
// The value a control's state stores (invalid: nothing chosen, the column
// keeps its value).
QVariant FValorGravadoCfg(const TDefConfig& d, const TEstadoControleCfg& estado);

// What the form holds when it saves.
struct TEscolhasConfigPdv {
    // Each catalogue setting whose column the database has: its value to store.
    QList<QPair<const TDefConfig*, QVariant>> Valores;
    bool Balanca = false;        // scale at the check-out
    bool Troca = false;          // exchanges on
    bool GeraArqECF = false;
    bool ControleSerie = false;  // PARAFAT's serial-number control
    bool EntregaSemControle = false; // deliveries on and PARATLM keeps CONTROLEENTREGAORC
    QString FocoGravado;         // the focus setting as loaded
    int PrecoKit = 0;            // 0: kit priced by itself; else the price list 1..4
    QStringList UsuariosAltPreco; // checked users who change prices
    QStringList GruposEtiqueta;  // product groups of the labels, by code
    QString Codificacao;         // the profit coding's twelve characters
    QString UsuariosF11, UsuariosF12;
    // The passwords: nullopt keeps the stored one, an empty text clears it,
    // any other is stored as its hash.
    std::optional<QString> SenhaTroca, SenhaProposta;
};

struct TValoresConfigPdv {
    // The columns of each table, in catalogue order.
    QMap<TTabelaCfg, QList<QPair<QString, QVariant>>> Valores;
    // A change the sales screen only takes when it is opened again.
    bool Reiniciar = false;
};

// The values each table receives; throws when a password cannot be hashed.
TValoresConfigPdv FValoresConfigPdv(const TEscolhasConfigPdv& e);

// The password typed and whether its clear button is down, as stored.
std::optional<QString> FSenhaEscolhidaCfg(const QString& digitada, bool apaga);

// ---- Checks before saving: the message, or empty when it passes.
// A percentage of the price page (nome: its caption).
QString FErroPercentualCfg(double valor, const QString& nome);
// The default discounts need the term typed at the sale.
QString FErroAbatimentoCfg(bool informaPrazo, double descontoVista, double descontoPrazo);
// The booklet printed by a report file: the path must name a ".rav" file.
QString FErroCarneCfg(const QString& caminho);
// The profit coding: no code blank, none repeated; *posicao is the code to
// go back to.
QString FErroCodificacaoCfg(const QStringList& codigos, int* posicao);

// The default operation's kind (invalid: none active with that code): a sale
// or resale ("2", "3", "4").
QString FErroOperacaoVendaCfg(const QVariant& tipo);
// The exchange operation's kind (invalid: none with that code): "A", an
// entry by the shop's own document.
QString FErroOperacaoTrocaCfg(const QVariant& tipo);
// The cheques' cash entry against the operation's cash integration
// (integracao: "1" or empty never makes cash; naoGerar: the cheques make
// none): the notice when they disagree, or empty.
QString FAvisoCaixaChequesCfg(const QString& integracao, bool naoGerar);
// The commission of a tier (1 to 3) against 100% and its neighbours
// (comissoes: the three tiers in order).
QString FErroComissaoCfg(int tier, const QList<double>& comissoes);

// Which of the names are checked by a stored "A/B/" list: each stored name
// checks the first entry equal to it not checked yet.
QList<bool> FMarcadosPelaListaCfg(const QStringList& nomes, const QString& gravada);

// The groups and subgroups left out of the stock check: a group left out
// whole is kept as (group, "ZZZ"), a subgroup as (group, subgroup).
using TGruposIsentosCfg = QList<QPair<QString, QString>>;
// A group checked (left out whole unless some of it is already) or unchecked
// (with its subgroups).
void PMarcaGrupoIsentoCfg(TGruposIsentosCfg& isentos, const QString& grupo, bool marcado);
// A subgroup checked (in place of its group left out whole) or unchecked.
void PMarcaSubgrupoIsentoCfg(TGruposIsentosCfg& isentos, const QString& grupo, const QString& subgrupo, bool marcado);
// Some of the group is left out.
bool FGrupoIsentoCfg(const TGruposIsentosCfg& isentos, const QString& grupo);
