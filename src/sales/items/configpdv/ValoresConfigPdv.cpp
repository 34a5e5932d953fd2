/*
 * Converts point-of-sale settings between stored column values and control states, builds the
 * per-table columns to save and checks single values before saving. FEstadoCarregadoCfg and
 * FValorGravadoCfg are the two directions of one conversion, chosen by TDefConfig::Tipo.
 * FValoresConfigPdv walks the chosen states, skips or adjusts columns according to other choices,
 * and appends the columns that have no TDefConfig. Each FErro function answers an empty string
 * when the value passes and the message otherwise. The exemption helpers keep a list of group and
 * subgroup pairs.
 */
#include "sales/items/configpdv/ValoresConfigPdv.h"

#include <algorithm>

#include "core/Senhas.h"

#include <QFileInfo>
#include <cmath>

namespace {
const QString kSimCfg = QStringLiteral("S"), kNaoCfg = QStringLiteral("N");
}

TEstadoControleCfg FEstadoCarregadoCfg(const TDefConfig& d, const QString& texto, double numero, bool vazio)
{
    switch (d.Tipo) {
    case TTipoCfg::SN:
    case TTipoCfg::SVazio:
        // Only an exact "S" ticks the box, so "N", an empty value or a lowercase "s" all load
        // unticked.
        return texto == kSimCfg;
    case TTipoCfg::Um0:
        return texto == QLatin1String("1");
    case TTipoCfg::Radio:
    case TTipoCfg::Combo: {
        // With PrimeiroCaractere only the first character is matched, so a stored "AX" finds code
        // "A". An unknown code falls back to the index Padrao.
        const int i = d.Codigos.indexOf(d.PrimeiroCaractere ? texto.left(1) : texto);
        return i < 0 ? d.Padrao : i;
    }
    case TTipoCfg::Texto:
        return texto;
    case TTipoCfg::Inteiro:
        // vazio replaces numero with 0. trunc drops the fraction toward zero, so 2.9 loads as 2
        // and -2.9 as -2.
        return vazio ? 0.0 : std::trunc(numero);
    case TTipoCfg::Valor:
        return vazio ? 0.0 : numero;
    case TTipoCfg::Fracao:
        // Stored as a fraction and shown as a percent: 0.15 loads as 15.
        return vazio ? 0.0 : numero * 100;
    }
    return QVariant();
}

QVariant FValorGravadoCfg(const TDefConfig& d, const TEstadoControleCfg& estado)
{
    switch (d.Tipo) {
    case TTipoCfg::SN:
        return estado.toBool() ? kSimCfg : kNaoCfg;
    case TTipoCfg::SVazio:
        // Unticked saves an empty string rather than "N".
        return estado.toBool() ? kSimCfg : QString(QLatin1String(""));
    case TTipoCfg::Um0:
        // Saves the numbers 1 and 0, not text.
        return estado.toBool() ? 1 : 0;
    case TTipoCfg::Radio:
    case TTipoCfg::Combo: {
        const int i = estado.toInt();
        // A negative index means nothing is chosen. SemEscolha then supplies a code when set;
        // otherwise the invalid QVariant makes FValoresConfigPdv keep the stored value.
        if (i >= 0)
            return d.Codigos[i];
        return d.SemEscolha ? QVariant(*d.SemEscolha) : QVariant();
    }
    case TTipoCfg::Texto:
        return estado.toString();
    case TTipoCfg::Inteiro:
        // int() truncates toward zero like the load, so 7.8 saves as 7.
        return int(estado.toDouble());
    case TTipoCfg::Valor:
        return estado.toDouble();
    case TTipoCfg::Fracao:
        // The inverse of the load: 15 saves as 0.15.
        return estado.toDouble() / 100;
    }
    return QVariant();
}

TValoresConfigPdv FValoresConfigPdv(const TEscolhasConfigPdv& e)
{
    TValoresConfigPdv r;
    auto& valores = r.Valores;
    // Each pair is a definition pointer and its chosen state. Kept pairs go to the definition's
    // table in the order of Values.
    for (const auto& [def, valor] : e.Valores) {
        const TDefConfig& d = *def;
        QVariant v = valor;
        if (!v.isValid())
            continue; // nothing chosen: the stored value stays
        // Model and port are saved only while the scale is in use, so turning the scale off keeps
        // the stored ones.
        if ((d.Coluna == QLatin1String("TIPOBALANCA") || d.Coluna == QLatin1String("PORTABALANCA")) && !e.Balanca)
            continue;
        // The exchange group is hidden while exchanges are off, its controls
        // set to the load's defaults: the change's cash exit and its account
        // keep what is stored (the checked box would switch the exit on
        // without an account, and the sales screen warn at every opening).
        if ((d.Coluna == QLatin1String("MEXERPRECOTROCA") || d.Coluna == QLatin1String("GERALANTROCO") ||
             d.Coluna == QLatin1String("CONTACXTROCO")) &&
            !e.Troca)
            continue;
        // An empty or blank deposit type keeps the stored one instead of erasing it.
        if (d.Coluna == QLatin1String("TIPOLANDEPOSITOPDV") && v.toString().trimmed().isEmpty())
            continue;
        if (d.Coluna == QLatin1String("CAMINHOTXTECF"))
            v = e.GeraArqECF ? v.toString().left(100) : QString();
        if (d.Coluna == QLatin1String("TOTAISPDVCONTSER") && !e.ControleSerie)
            v = kNaoCfg;
        if (d.Coluna == QLatin1String("NUMCOPPAD"))
            v = qBound(1, v.toInt(), 100);
        // Any difference from the stored focus sets Reiniciar, a change from empty to a value
        // included.
        if (d.Coluna == QLatin1String("FOCOPDV") && v.toString() != e.FocoGravado)
            r.Reiniciar = true;
        valores[d.Tabela] << qMakePair(d.Coluna, v);
    }
    // These columns have no definition and are appended on every call, after the loop, so they
    // come last in their table.
    valores[TTabelaCfg::ParaPdv] << qMakePair(QStringLiteral("PRECOKIT"), QVariant(e.PrecoKit));
    QString alt, grupos;
    for (const QString& u : e.UsuariosAltPreco)
        alt += u + QLatin1Char('/');
    for (const QString& g : e.GruposEtiqueta)
        grupos += (grupos.isEmpty() ? QString() : QStringLiteral(",")) + QLatin1Char('"') + g + QLatin1Char('"');
    valores[TTabelaCfg::ParaFat] << qMakePair(QStringLiteral("USUARIOALTPRECO"), QVariant(alt))
                                 << qMakePair(QStringLiteral("CODIFICACAOLUCRO"), QVariant(e.Codificacao));
    valores[TTabelaCfg::ParaTlm] << qMakePair(QStringLiteral("GRUPOETQPRODPDV"), QVariant(grupos));
    valores[TTabelaCfg::ParaTlm] << qMakePair(QStringLiteral("USUARIOSF11"), QVariant(e.UsuariosF11))
                                 << qMakePair(QStringLiteral("USUARIOSF12"), QVariant(e.UsuariosF12));
    // This column is written only to switch it off. Otherwise the stored value stays.
    if (e.EntregaSemControle)
        valores[TTabelaCfg::ParaTlm] << qMakePair(QStringLiteral("CONTROLEENTREGAORC"), QVariant(kNaoCfg));
    // Passwords: a typed one is stored as its hash; the clear buttons empty them.
    for (const auto& [senha, coluna] : {qMakePair(e.SenhaTroca, QStringLiteral("SENHAPARATROCA")),
                                        qMakePair(e.SenhaProposta, QStringLiteral("SENHAPROPOSTA"))})
        if (senha)
            valores[TTabelaCfg::ParaCad] << qMakePair(coluna, QVariant(senha->isEmpty() ? QString() : FGeraHashSenha(*senha)));
    return r;
}

std::optional<QString> FSenhaEscolhidaCfg(const QString& digitada, bool apaga)
{
    // Clearing wins over typed text. Blank or spaces-only typing means no change, and typed text
    // is saved trimmed.
    if (apaga)
        return QString();
    if (digitada.trimmed().isEmpty())
        return std::nullopt;
    return digitada.trimmed();
}

QString FErroPercentualCfg(double valor, const QString& nome)
{
    // Exactly 0 and 100 both pass.
    if (valor > 100)
        return QStringLiteral("%1 não pode ser maior que 100%.").arg(nome);
    if (valor < 0)
        return QStringLiteral("%1 não pode ser menor que zero.").arg(nome);
    return QString();
}

QString FErroAbatimentoCfg(bool informaPrazo, double descontoVista, double descontoPrazo)
{
    // Without Informar Prazo, discounts pass only while both are zero or below.
    if (!informaPrazo && (descontoVista > 0 || descontoPrazo > 0))
        return QStringLiteral("Para utilizar a sugestão de abatimento padrão é necessário habilitar o parâmetro "
                              "\"Informar Prazo\", na aba \"Pagamento\".");
    return QString();
}

QString FErroCarneCfg(const QString& caminho)
{
    if (caminho.isEmpty())
        return QStringLiteral("Você optou por imprimir carnê rave na aba \"Pagamento\". \rO caminho do arquivo do "
                              "carnê não pode ficar em branco.");
    // The checks run in order: empty, not an existing file, then the suffix. The suffix compare
    // ignores case, so carne.rav passes.
    if (!QFileInfo(caminho).isFile())
        return QStringLiteral("O caminho informado para a impressão do carê rave é inválido.\rFavor verificar o "
                              "caminho informado na aba \"Pagamento\".");
    if (QFileInfo(caminho).suffix().toUpper() != QLatin1String("RAV"))
        return QStringLiteral("O arquivo informado para impressão do carnê não é um relatório rave válido.\rVerifique "
                              "o caminho informado na aba \"Pagamento\".");
    return QString();
}

QString FErroCodificacaoCfg(const QStringList& codigos, int* posicao)
{
    // Blanks are reported before repeats, and posicao is written only when an error is returned.
    // For a repeat it gets the earlier index, so {A, B, A} sets 0.
    for (int k = 0; k < codigos.size(); ++k)
        if (codigos.at(k).isEmpty()) {
            *posicao = k;
            return QStringLiteral("Valor Inválido\rValor da codificação em branco.");
        }
    for (int a = 0; a < codigos.size(); ++a)
        for (int b = a + 1; b < codigos.size(); ++b)
            if (codigos.at(a) == codigos.at(b)) {
                *posicao = a;
                return QStringLiteral("Valor Inválido\rValor repetido para a codificação do desconto");
            }
    return QString();
}

QString FErroOperacaoVendaCfg(const QVariant& tipo)
{
    if (!tipo.isValid())
        return QStringLiteral("Operação não cadastrada ou desativada!");
    // The code passes only if, after trimming, it is 2, 3 or 4. An invalid QVariant is the case
    // with no operation found.
    if (!QStringList{QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}.contains(tipo.toString().trimmed()))
        return QStringLiteral("Operação inválida! A mesma deve ser relacionada a Venda/Revenda.");
    return QString();
}

QString FErroOperacaoTrocaCfg(const QVariant& tipo)
{
    // Only type A passes, with case and surrounding spaces ignored.
    if (tipo.isValid() && tipo.toString().trimmed().toUpper() == QLatin1String("A"))
        return QString();
    return tipo.isValid() ? QStringLiteral("Operação inválida! A mesma deve ser do tipo \"Entrada Via Docto Próprio\".")
                          : QStringLiteral("Operação de troca não cadastrada ou inválida!");
}

QString FAvisoCaixaChequesCfg(const QString& integracao, bool naoGerar)
{
    // Empty or "1" counts as one kind of integration and any other value as the other. A warning
    // appears only when naoGerar disagrees with that kind.
    const bool nunca = integracao.isEmpty() || integracao == QLatin1String("1");
    if (nunca && !naoGerar)
        return QStringLiteral("Atenção: A configuração de integração de caixa dos cheques não confere com a "
                              "integração de caixa do tipo de operação.\rSerá gerado o caixa dos cheques, mas não o "
                              "à vista.");
    if (!nunca && naoGerar)
        return QStringLiteral("A configuração de integração de caixa dos cheques não confere com a integração de "
                              "caixa do tipo de operação.\rSerá gerado o caixa à vista, mas não o dos cheques.");
    return QString();
}

QString FErroComissaoCfg(int tier, const QList<double>& comissoes)
{
    // tier is 1-based, and a tier outside the list reads 0. Commission 1 is compared with 2, 2
    // with 3, and 3 with 2 again. For {5, 4, 6} at tier 1 the check fails, since 5 > 4.
    const double v = comissoes.value(tier - 1);
    if (v != 0 && v > 100)
        return QStringLiteral("Comissão não pode ser maior que 100%.");
    if (tier == 1 && v > comissoes.value(1))
        return QStringLiteral("Comissão 1 não pode ser maior que comissão 2.");
    if (tier == 2 && v > comissoes.value(2))
        return QStringLiteral("Comissão 2 não pode ser maior que comissão 3.");
    if (tier == 3 && v < comissoes.value(1))
        return QStringLiteral("Comissão 3 não pode ser menor que comissão 2.");
    return QString();
}

QList<bool> FMarcadosPelaListaCfg(const QStringList& nomes, const QString& gravada)
{
    // Each match is blanked, so a name repeated in nomes is ticked only as often as it is stored.
    // "A/B/" with names A, A, B gives true, false, true. The empty piece after the last slash
    // never matches a non-empty name.
    QStringList restantes = gravada.split(QLatin1Char('/'));
    QList<bool> marcados;
    for (const QString& nome : nomes) {
        const int i = restantes.indexOf(nome);
        if (i >= 0)
            restantes[i].clear();
        marcados << (i >= 0);
    }
    return marcados;
}

void PMarcaGrupoIsentoCfg(TGruposIsentosCfg& isentos, const QString& grupo, bool marcado)
{
    // Unticking removes every pair for the group, subgroups included. Ticking adds the group's ZZZ
    // pair only when the group has no pair yet.
    if (!marcado)
        isentos.removeIf([&](const auto& i) { return i.first == grupo; });
    else if (!FGrupoIsentoCfg(isentos, grupo))
        isentos.append({grupo, QStringLiteral("ZZZ")});
}

void PMarcaSubgrupoIsentoCfg(TGruposIsentosCfg& isentos, const QString& grupo, const QString& subgrupo, bool marcado)
{
    if (!marcado) {
        isentos.removeAll({grupo, subgrupo});
        return;
    }
    // Ticking a subgroup first drops the group's ZZZ pair, and an existing pair is not added
    // twice.
    isentos.removeAll({grupo, QStringLiteral("ZZZ")});
    if (!isentos.contains({grupo, subgrupo}))
        isentos.append({grupo, subgrupo});
}

bool FGrupoIsentoCfg(const TGruposIsentosCfg& isentos, const QString& grupo)
{
    // True when any pair names the group, whether its ZZZ pair or a subgroup.
    return std::any_of(isentos.cbegin(), isentos.cend(), [&](const auto& i) { return i.first == grupo; });
}
