/*
 * Holds the operation-type register's rules apart from the screen. It covers which controls each
 * kind turns on, off, shows, hides or clears, and the release password built from the movement
 * date and a factor in Dudorer.ini. It also covers the checks of the two CFOP fields NOP and NOP2,
 * the switch conflicts refused before saving, and the listing's texts. Controls are named by
 * strings, so FRegrasTipoOperacao, FChavesTipoOP and the protected lists must use the same names
 * the screen gives its controls. Each CFOP field is a 9-character text holding two 4-character
 * codes, which Cfop cuts out for every CFOP check.
 */
#include "registers/commercial/RegrasTipoOP.h"

#include "core/FuncoesNumero.h"
#include "core/PastaPrograma.h"

#include <QDir>
#include <QSettings>

namespace {
// Used as the password factor when Dudorer.ini holds no setting that parses as a positive integer.
constexpr qint64 kFatorPadrao = 7391;

using A = TAcaoControle;

// The six consignment switches; kinds 1, 5 to 8 and C turn them off together.
const QStringList kConsignacao = {QStringLiteral("EntConsig"),   QStringLiteral("ConsigNaoVd"),
                                  QStringLiteral("FatMercConsig"), QStringLiteral("SaidaConsig"),
                                  QStringLiteral("DevolConsig"), QStringLiteral("FatConsig")};

// Appends one entry per name, all with the same action, in the order given.
void Poe(TRegrasControles& r, A acao, const QStringList& nomes)
{
    for (const QString& n : nomes)
        r.append({n, acao});
}

// Pads the field to 9 characters and takes characters 0–3 for part 1, or 5–8 for any other part.
// "5102/6102" gives "5102" and "6102"; "5102" alone gives "5102" and four spaces. The result
// always has 4 characters, so a missing code comes back as blanks.
QString Cfop(const QString& campo, int parte)
{
    return campo.leftJustified(9, QLatin1Char(' ')).mid(parte == 1 ? 0 : 5, 4);
}

// A CFOP made only of spaces counts as not typed.
bool Branco(const QString& cfop) { return cfop.trimmed().isEmpty(); }

// Builds a refusal holding the message, the field to focus (1 for NOP, 2 for NOP2) and whether
// that field is emptied.
TResultadoCfop Falha(const QString& msg, int campo, bool limpa)
{
    return {false, msg, campo, limpa};
}

// Entry CFOPs begin with 1, 2 or 3; "8" passes, and "9" where allowed.
bool EntradaValida(const QString& cfop, bool aceitaNove)
{
    // Callers pass a 4-character code, so at(0) is its first digit or a space, and a space fails
    // every test.
    const QChar c = cfop.at(0);
    if (c == QLatin1Char('8') || (aceitaNove && c == QLatin1Char('9')))
        return true;
    return c == QLatin1Char('1') || c == QLatin1Char('2') || c == QLatin1Char('3');
}

// Exit CFOPs begin with 5, 6 or 7; kinds 1 and 4 also take "9".
bool SaidaValida(const QString& tipo, const QString& cfop)
{
    // A blank CFOP starts with a space and is refused here. This is what makes FValidaNOP require
    // the first CFOP of an exit kind.
    const QChar c = cfop.isEmpty() ? QChar() : cfop.at(0);
    if ((tipo == QLatin1String("1") || tipo == QLatin1String("4")) && c == QLatin1Char('9'))
        return true;
    return c == QLatin1Char('5') || c == QLatin1Char('6') || c == QLatin1Char('7');
}

// Both messages begin with a space and break the line with "\r"; callers put the ordinal of the
// failing CFOP in front.
const QString kMsgSaida = QStringLiteral(" CFOP inválido! \rOperações de venda CFOP deve iniciar com 5,6 ou 7.");
const QString kMsgEntrada = QStringLiteral(" CFOP inválido! \rOperações de entrada CFOP deve iniciar com 1,2 ou 3.");
} // namespace

// ---------------------------------------------------------------- password

qint64 FFatorSenhaLiberacao()
{
    // Read on each call, so a changed setting is used by the next check.
    QSettings ini(QDir(PastaPrograma()).filePath(QStringLiteral("Dudorer.ini")), QSettings::IniFormat);
    bool ok = false;
    const qint64 fator = ini.value(QStringLiteral("TipoOperacao/FatorSenhaLiberacao")).toString().trimmed().toLongLong(&ok);
    // A non-numeric, zero or negative setting falls back to kFatorPadrao.
    return ok && fator > 0 ? fator : kFatorPadrao;
}

QString FSenhaLiberacao(const QString& dataMovimento, qint64 fator)
{
    const QString d = dataMovimento.trimmed();
    // The movement date must be 10 characters, read as dd/mm/yyyy; anything else gives an empty
    // password.
    if (d.size() != 10)
        return QString();
    bool okData = false, okDia = false;
    // Day, month and year are rearranged into the number yyyymmdd; the characters at positions 2
    // and 5 are never looked at. For day 07 the password is yyyymmdd × factor × 7, written in
    // decimal.
    const qint64 data = (d.mid(6, 4) + d.mid(3, 2) + d.left(2)).toLongLong(&okData);
    const qint64 dia = d.left(2).toLongLong(&okDia);
    if (!okData || !okDia)
        return QString();
    return QString::number(data * fator * dia);
}

bool FSenhaLiberacaoConfere(const QString& digitada, const QString& dataMovimento)
{
    const QString esperada = FSenhaLiberacao(dataMovimento, FFatorSenhaLiberacao());
    // An unreadable date gives an empty expected password, which is refused even when nothing was
    // typed.
    return !esperada.isEmpty() && digitada == esperada;
}

// ---------------------------------------------------------------- kinds

bool FTipoSaida(const QString& tipo)
{
    // Exit kinds are 1 to 4 and B. Their CFOPs must begin with 5, 6 or 7, and kinds 1 and 4 may
    // also begin with 9.
    static const QStringList t = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                                  QStringLiteral("B")};
    return t.contains(tipo);
}

// Entry kinds are 9 and A; their CFOPs begin with 1, 2 or 3.
bool FTipoEntrada(const QString& tipo) { return tipo == QLatin1String("9") || tipo == QLatin1String("A"); }

bool FTipoUsaNop2(const QString& tipo)
{
    // These are the same kinds for which FRegrasTipoOperacao shows the NOP2 edit; kinds 1, 5 to 8
    // and C hide it.
    static const QStringList t = {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                                  QStringLiteral("9"), QStringLiteral("A"), QStringLiteral("B")};
    return t.contains(tipo);
}

QString FPalavraTipoOperacao(const QString& tipo)
{
    static const QList<QPair<QString, QString>> palavras = {
        {QStringLiteral("1"), QStringLiteral("SERVICO")},          {QStringLiteral("2"), QStringLiteral("VENDA")},
        {QStringLiteral("3"), QStringLiteral("REVENDA")},          {QStringLiteral("4"), QStringLiteral("REVENDA/SERVICO")},
        {QStringLiteral("5"), QStringLiteral("ENTRADA PAGAR")},    {QStringLiteral("6"), QStringLiteral("LIQ. PAGAR")},
        {QStringLiteral("7"), QStringLiteral("LIQ. RECEBER")},     {QStringLiteral("8"), QStringLiteral("ENTRADA RECEBER")},
        {QStringLiteral("9"), QStringLiteral("ENTR. MERCADORIA")}, {QStringLiteral("A"), QStringLiteral("ENTR. DOC. PROPRIO")},
        {QStringLiteral("B"), QStringLiteral("OUTRAS SAIDAS")},    {QStringLiteral("C"), QStringLiteral("NOTA COMPLEMENTO")}};
    // A linear search; an unknown kind, "D" included, prints as empty.
    for (const auto& p : palavras)
        if (p.first == tipo)
            return p.second;
    return QString();
}

QList<TTextoListaTipoOP> FLinhasListaTipoOP(const std::function<QString(const char*)>& campo, double percentual)
{
    // INTBAN, INTCXA and INTPREDATA hold 1, 2 or 3; any other value prints as empty.
    auto integra = [](const QString& v) {
        if (v == QLatin1String("1"))
            return QStringLiteral("NUNCA INTEGRA");
        if (v == QLatin1String("2"))
            return QStringLiteral("SEMPRE INTEGRA");
        if (v == QLatin1String("3"))
            return QStringLiteral("CONFIRMACAO");
        return QString();
    };
    QList<TTextoListaTipoOP> r;
    auto poe = [&r](const QString& texto, int coluna, bool fim) { r << TTextoListaTipoOP{texto, coluna, fim}; };
    // The first line holds the code, CFOPs, description, the kind's word and the four generation
    // flags. It ends at column 102 with the fiscal books choice, which prints as empty unless it
    // is 0, 1 or 2.
    const QString livros = campo("GERALIVROS");
    poe(campo("CODOPER"), 0, false);
    poe(campo("NOP"), 5, false);
    poe(campo("DESCRICAO"), 14, false);
    poe(FPalavraTipoOperacao(campo("TPOPERACAO")), 42, false);
    poe(campo("GERAREC"), 62, false);
    poe(campo("GERACTB"), 72, false);
    poe(campo("GERAPAGAR"), 82, false);
    poe(campo("INFCONTACXA"), 92, false);
    poe(livros == QLatin1String("0")   ? QStringLiteral("ISENTAS")
        : livros == QLatin1String("1") ? QStringLiteral("OUTRAS")
        : livros == QLatin1String("2") ? QStringLiteral("NAO GERA LIVROS FISCAIS")
                                       : QString(),
        102, true);
    // The second line prints the 13 switches as stored, 10 columns apart from column 2 (2, 12, …
    // 122), then the percentage at 132.
    int coluna = 2;
    for (const char* col : {"ATUALEST", "BASEICM", "ENTCONSIG", "BAIXAORC", "IPI", "DEVCONSIG", "MAPAVENDA", "DEVVENDA",
                            "SAIDCONSIG", "COMISSAO", "DEVCMP", "DEVCONSIGNAOVEND", "ICMS"}) {
        poe(campo(col), coluna, false);
        coluna += 10;
    }
    // The percentage is masked with thousands separators and two decimals, trimmed, then
    // right-aligned in 15 characters.
    poe(FFormataValorMascara(QStringLiteral("#,###,###,##0.00"), percentual).trimmed().rightJustified(15), 132, true);
    // The third line holds the three integration choices, then bank, agency, account and cheque
    // flag; a blank line closes the operation.
    poe(integra(campo("INTBAN")), 2, false);
    poe(integra(campo("INTCXA")), 22, false);
    poe(integra(campo("INTPREDATA")), 42, false);
    poe(campo("CODBANCO"), 62, false);
    poe(campo("CODAGEN"), 82, false);
    poe(campo("CONTA"), 102, false);
    poe(campo("EMITECHEQUE"), 122, true);
    poe(QString(), 0, true);
    return r;
}

TRegrasControles FRegrasTipoOperacao(const QString& tipo, bool temUsaSus, bool temGravaCusto, bool devCmp,
                                     bool usaNFe)
{
    // The answer is an ordered list of control names and actions, and a control may appear more
    // than once. UsaSus, for example, is hidden in the preamble and shown again by usaSus() for
    // kinds 1 to 4.
    TRegrasControles r;
    // Before the table: the optional boxes and the PIS/COFINS edit hidden.
    Poe(r, A::Desliga, {QStringLiteral("UsaSus"), QStringLiteral("GravaCusto")});
    Poe(r, A::Esconde, {QStringLiteral("UsaSus"), QStringLiteral("GravaCusto"), QStringLiteral("PercPC")});
    Poe(r, A::Desliga, {QStringLiteral("IPIBaseST"), QStringLiteral("IsencaoISS")});
    // Shows and turns on UsaSus only when the screen has that box (temUsaSus); kinds 1 to 4 call
    // this at the end of their branch.
    auto usaSus = [&] {
        if (temUsaSus) {
            Poe(r, A::Mostra, {QStringLiteral("UsaSus")});
            Poe(r, A::Liga, {QStringLiteral("UsaSus")});
        }
    };
    // Kinds 5 to 8 (payables and receivables entries and settlements) share one branch that turns
    // off almost every stock, tax and consignment switch.
    const bool entrada5a8 = tipo == QLatin1String("5") || tipo == QLatin1String("6") || tipo == QLatin1String("7")
                            || tipo == QLatin1String("8");
    if (tipo == QLatin1String("1")) {
        Poe(r, A::Mostra, {QStringLiteral("PercPC")});
        Poe(r, A::Liga, {QStringLiteral("NOP"), QStringLiteral("MapaVenda"), QStringLiteral("Comissao"),
                         QStringLiteral("ICMS"), QStringLiteral("BaseICM"), QStringLiteral("IPI"), QStringLiteral("ImprimeNf"),
                         QStringLiteral("ckFreteIncideICMS"), QStringLiteral("SomenteImportacao"),
                         QStringLiteral("SubsTribManual"), QStringLiteral("IsencaoISS")});
        // Kind 1 moves no stock, takes no consignment and keeps NOP2 hidden.
        Poe(r, A::Desliga, QStringList{QStringLiteral("GeraPagar"), QStringLiteral("InfContaCxa"), QStringLiteral("DevCmp"),
                                       QStringLiteral("AtualEst")} + kConsignacao);
        Poe(r, A::LimpaDesliga, {QStringLiteral("ckIpiNFNaoDestaca")});
        Poe(r, A::Esconde, {QStringLiteral("NOP2")});
        usaSus();
    } else if (tipo == QLatin1String("2") || tipo == QLatin1String("3")) {
        if (tipo == QLatin1String("3"))
            Poe(r, A::Mostra, {QStringLiteral("PercPC")});
        Poe(r, A::Liga, {QStringLiteral("NOP"), QStringLiteral("FatConsig"), QStringLiteral("ImprimeNf"),
                         QStringLiteral("ckFreteIncideICMS"), QStringLiteral("SomenteImportacao"), QStringLiteral("IPIBaseST"),
                         QStringLiteral("SubsTribManual")});
        Poe(r, A::Desliga, {QStringLiteral("GeraPagar"), QStringLiteral("InfContaCxa"), QStringLiteral("EntConsig"),
                            QStringLiteral("DevolConsig"), QStringLiteral("ConsigNaoVd"), QStringLiteral("FatMercConsig")});
        Poe(r, A::Limpa, {QStringLiteral("IsencaoISS")});
        Poe(r, A::Mostra, {QStringLiteral("NOP2")});
        usaSus();
    } else if (tipo == QLatin1String("4")) {
        Poe(r, A::Mostra, {QStringLiteral("PercPC")});
        Poe(r, A::Liga, {QStringLiteral("NOP"), QStringLiteral("ImprimeNf"), QStringLiteral("ckFreteIncideICMS"),
                         QStringLiteral("SomenteImportacao"), QStringLiteral("SubsTribManual"), QStringLiteral("IsencaoISS")});
        Poe(r, A::Desliga, {QStringLiteral("GeraPagar"), QStringLiteral("InfContaCxa"), QStringLiteral("EntConsig"),
                            QStringLiteral("DevolConsig"), QStringLiteral("ConsigNaoVd"), QStringLiteral("FatConsig"),
                            QStringLiteral("FatMercConsig")});
        Poe(r, A::Mostra, {QStringLiteral("NOP2")});
        usaSus();
    } else if (entrada5a8) {
        QStringList desliga = {QStringLiteral("NOP"), QStringLiteral("GeraLivros"), QStringLiteral("AtualEst"),
                               QStringLiteral("BaixaOrc"), QStringLiteral("MapaVenda"), QStringLiteral("Comissao"),
                               QStringLiteral("ICMS"), QStringLiteral("BaseICM"), QStringLiteral("IPI"),
                               QStringLiteral("ckIpiBaseIcms"), QStringLiteral("ckIpiIncideFrete"),
                               QStringLiteral("ckOutrasDespesasTributadas"), QStringLiteral("ckFreteIncideICMS"),
                               QStringLiteral("SomenteImportacao"), QStringLiteral("DevVenda"), QStringLiteral("DevCmp"),
                               QStringLiteral("ImprimeNf")};
        desliga += kConsignacao;
        // Kinds 5 and 6 lose GeraRec, and 7 and 8 lose GeraPagar. InfContaCxa stays enabled only
        // for 5 and 8.
        if (tipo == QLatin1String("5") || tipo == QLatin1String("6"))
            desliga << QStringLiteral("GeraRec");
        else
            desliga << QStringLiteral("GeraPagar");
        if (tipo != QLatin1String("5") && tipo != QLatin1String("8"))
            desliga << QStringLiteral("InfContaCxa");
        Poe(r, A::Desliga, desliga);
        Poe(r, A::LimpaDesliga, {QStringLiteral("ckIpiNFNaoDestaca"), QStringLiteral("SubsTribManual")});
        Poe(r, A::Limpa, {QStringLiteral("IsencaoISS")});
        Poe(r, A::Esconde, {QStringLiteral("NOP2")});
    } else if (tipo == QLatin1String("9")) {
        Poe(r, A::Liga, {QStringLiteral("NOP"), QStringLiteral("DevVenda"), QStringLiteral("IntCxa"),
                         QStringLiteral("FatMercConsig")});
        Poe(r, A::Desliga, {QStringLiteral("GeraRec"), QStringLiteral("MapaVenda"), QStringLiteral("Comissao"),
                            QStringLiteral("DevCmp"), QStringLiteral("IntBan"), QStringLiteral("IntPreData"),
                            QStringLiteral("DadBan"), QStringLiteral("EmiteCheque"), QStringLiteral("SaidaConsig"),
                            QStringLiteral("ConsigNaoVd"), QStringLiteral("FatConsig"), QStringLiteral("UsaSus"),
                            QStringLiteral("ImprimeNf"), QStringLiteral("ckFreteIncideICMS"),
                            QStringLiteral("SomenteImportacao")});
        Poe(r, A::LimpaDesliga, {QStringLiteral("ckIpiNFNaoDestaca"), QStringLiteral("SubsTribManual")});
        Poe(r, A::Limpa, {QStringLiteral("IsencaoISS")});
        Poe(r, A::Mostra, {QStringLiteral("NOP2")});
    } else if (tipo == QLatin1String("A")) {
        Poe(r, A::Liga, {QStringLiteral("NOP"), QStringLiteral("Comissao"), QStringLiteral("DevVenda"),
                         QStringLiteral("ImprimeNf"), QStringLiteral("ckFreteIncideICMS"), QStringLiteral("SomenteImportacao"),
                         QStringLiteral("SubsTribManual")});
        Poe(r, A::Desliga, {QStringLiteral("GeraRec"), QStringLiteral("GeraPagar"), QStringLiteral("InfContaCxa"),
                            QStringLiteral("BaixaOrc"), QStringLiteral("MapaVenda"), QStringLiteral("DevCmp"),
                            QStringLiteral("IntBan"), QStringLiteral("IntCxa"), QStringLiteral("IntPreData"),
                            QStringLiteral("DadBan"), QStringLiteral("EmiteCheque"), QStringLiteral("EntConsig"),
                            QStringLiteral("SaidaConsig"), QStringLiteral("ConsigNaoVd"), QStringLiteral("FatConsig"),
                            QStringLiteral("FatMercConsig")});
        Poe(r, A::LimpaDesliga, {QStringLiteral("ckIpiNFNaoDestaca")});
        Poe(r, A::Limpa, {QStringLiteral("IsencaoISS")});
        Poe(r, A::Mostra, {QStringLiteral("NOP2")});
        // Kind A shows GravaCusto only when the screen has that box (temGravaCusto), undoing the
        // preamble's hide.
        if (temGravaCusto) {
            Poe(r, A::Mostra, {QStringLiteral("GravaCusto")});
            Poe(r, A::Liga, {QStringLiteral("GravaCusto")});
        }
    } else if (tipo == QLatin1String("B")) {
        Poe(r, A::Liga, {QStringLiteral("NOP"), QStringLiteral("ImprimeNf"), QStringLiteral("ckFreteIncideICMS"),
                         QStringLiteral("SomenteImportacao"), QStringLiteral("SubsTribManual"), QStringLiteral("DevCmp")});
        Poe(r, A::Desliga, {QStringLiteral("GeraPagar"), QStringLiteral("InfContaCxa"), QStringLiteral("EntConsig"),
                            QStringLiteral("DevolConsig"), QStringLiteral("FatConsig"), QStringLiteral("FatMercConsig"),
                            QStringLiteral("UsaSus"), QStringLiteral("GravaCusto")});
        Poe(r, A::Limpa, {QStringLiteral("IsencaoISS")});
        Poe(r, A::Mostra, {QStringLiteral("NOP2")});
        // For B, ckIpiNFNaoDestaca is turned on only when devCmp and usaNFe both hold, and turned
        // off otherwise.
        Poe(r, devCmp && usaNFe ? A::Liga : A::Desliga, {QStringLiteral("ckIpiNFNaoDestaca")});
    } else if (tipo == QLatin1String("C")) {
        Poe(r, A::Liga, {QStringLiteral("NOP"), QStringLiteral("ImprimeNf"), QStringLiteral("ckFreteIncideICMS"),
                         QStringLiteral("SomenteImportacao")});
        Poe(r, A::Desliga, kConsignacao + QStringList{QStringLiteral("InfContaCxa")});
        Poe(r, A::LimpaDesliga, {QStringLiteral("SubsTribManual"), QStringLiteral("DevCmp")});
        Poe(r, A::Limpa, {QStringLiteral("IsencaoISS")});
        Poe(r, A::Esconde, {QStringLiteral("NOP2")});
    } else if (tipo == QLatin1String("D")) {
        Poe(r, A::LimpaDesliga, {QStringLiteral("DevCmp")});
    }
    // Every kind, known or not, ends with ObsLivFisc turned on.
    Poe(r, A::Liga, {QStringLiteral("ObsLivFisc")});
    return r;
}

QStringList FLiberadosSemSenha(const QString& tipo)
{
    // Per kind, the protected controls the user may change without the release password. Kinds 4,
    // 5 to 8, C and D free none.
    if (tipo == QLatin1String("1"))
        return {QStringLiteral("MapaVenda"), QStringLiteral("Comissao")};
    if (tipo == QLatin1String("2") || tipo == QLatin1String("3"))
        return {QStringLiteral("IPIBaseST")};
    if (tipo == QLatin1String("9"))
        return {QStringLiteral("DevVenda"), QStringLiteral("IntCxa")};
    if (tipo == QLatin1String("A"))
        return {QStringLiteral("Comissao"), QStringLiteral("DevVenda")};
    if (tipo == QLatin1String("B"))
        return {QStringLiteral("DevCmp")};
    return {};
}

const QStringList& FControlesProtegidos()
{
    // The fixed list of protected control names, group box included. Every name FLiberadosSemSenha
    // answers is in this list.
    static const QStringList c = {
        QStringLiteral("TpOperacao"), QStringLiteral("GeraRec"),   QStringLiteral("GeraCtb"),
        QStringLiteral("GeraPagar"),  QStringLiteral("AtualEst"),  QStringLiteral("IPIBaseST"),
        QStringLiteral("MapaVenda"),  QStringLiteral("Comissao"),  QStringLiteral("DevVenda"),
        QStringLiteral("DevCmp"),     QStringLiteral("ckIpiNFNaoDestaca"), QStringLiteral("IntBan"),
        QStringLiteral("IntCxa"),     QStringLiteral("IntPreData"), QStringLiteral("GroupIntegFinancAdmCart")};
    return c;
}

// ---------------------------------------------------------------- CFOPs

TResultadoCfop FValidaNOP(const QString& tipo, const QString& nop, const TCfopExiste& existe)
{
    // The checks run in this order, and the first failure is answered: the same code twice, then
    // each code against the register (existe), then the kind's leading digit.
    const QString c1 = Cfop(nop, 1);
    const QString c2 = Cfop(nop, 2);
    // Two identical non-blank codes are refused and NOP emptied; two blanks pass this check.
    if (c1 == c2 && !Branco(c1))
        return Falha(QStringLiteral("Você está utilizando a Natureza de Operação \"") + c1
                         + QStringLiteral("\" duas vezes. Favor informar este campo corretamente."),
                     1, true);
    for (const QString& c : {c1, c2})
        if (!Branco(c) && !existe(c))
            return Falha(QStringLiteral("A Natureza de Operação \"") + c
                             + QStringLiteral("\" não está cadastrada, por isso não pode ser utilizada. Favor utilizar "
                                              "uma natureza de operação que já esteja cadastrada."),
                         1, true);
    // An exit kind needs the first CFOP, since a blank one fails SaidaValida, while the second is
    // optional. An entry kind allows either code blank, and only kind 9 admits a leading 9. Other
    // kinds get no digit check.
    if (FTipoSaida(tipo)) {
        if (!SaidaValida(tipo, c1))
            return Falha(QStringLiteral("Primeiro") + kMsgSaida, 1, false);
        if (!Branco(c2) && !SaidaValida(tipo, c2))
            return Falha(QStringLiteral("Segundo") + kMsgSaida, 1, false);
    } else if (FTipoEntrada(tipo)) {
        const bool nove = tipo == QLatin1String("9");
        if (!Branco(c1) && !EntradaValida(c1, nove))
            return Falha(QStringLiteral("Primeiro") + kMsgEntrada, 1, false);
        if (!Branco(c2) && !EntradaValida(c2, nove))
            return Falha(QStringLiteral("Segundo") + kMsgEntrada, 1, false);
    }
    return {};
}

TResultadoCfop FValidaNOP2(const QString& tipo, const QString& nop, const QString& nop2, const TCfopExiste& existe)
{
    const QString c1 = Cfop(nop, 1), c2 = Cfop(nop, 2), c3 = Cfop(nop2, 1), c4 = Cfop(nop2, 2);
    // Both NOP2 codes blank ends the check at once, with no message and field 0.
    if (Branco(c3) && Branco(c4))
        return {false, QString(), 0, false};
    // NOP2 is taken only when NOP holds two full codes. NOP "5102", whose second part is four
    // spaces, refuses NOP2 with the focus on NOP.
    if (c1.contains(QLatin1Char(' ')) || c2.contains(QLatin1Char(' ')))
        return Falha(QStringLiteral("Caso deseje entrar com dois ou mais CFOPs, utilize o campo acima."), 1, false);
    // No code may repeat across the four: NOP2's codes may not match each other or either NOP
    // code.
    if ((!Branco(c3) && (c3 == c4 || c3 == c1 || c3 == c2)) || (!Branco(c4) && (c4 == c1 || c4 == c2)))
        return Falha(QStringLiteral("Você está utilizando a mesma Natureza de Operação duas vezes. Favor verificar "
                                    "estes campos corretamente."),
                     2, true);
    for (const QString& c : {c3, c4})
        if (!Branco(c) && !existe(c))
            return Falha(QStringLiteral("A natureza de operação \"") + c
                             + QStringLiteral("\" não está cadastrada, por isso não pode ser utilizada. Favor utilizar "
                                              "uma natureza de operação que já esteja cadastrada."),
                         2, true);
    // Unlike NOP, kind 9 gets no leading 9 here. For exit kinds a blank third CFOP is refused when
    // the fourth is filled, since SaidaValida fails on a blank.
    if (FTipoEntrada(tipo)) {
        if (!Branco(c3) && !EntradaValida(c3, false))
            return Falha(QStringLiteral("Terceiro") + kMsgEntrada, 2, false);
        if (!Branco(c4) && !EntradaValida(c4, false))
            return Falha(QStringLiteral("Quarto") + kMsgEntrada, 2, false);
    } else if (FTipoSaida(tipo)) {
        if (!SaidaValida(tipo, c3))
            return Falha(QStringLiteral("Terceiro") + kMsgSaida, 2, false);
        if (!Branco(c4) && !SaidaValida(tipo, c4))
            return Falha(QStringLiteral("Quarto") + kMsgSaida, 2, false);
    }
    return {};
}

TResultadoCfop FValidaAjusteAtivo(const QString& tipo, int ajuste, const QString& nop, const QString& nop2)
{
    // Only kind A with adjustment 3 is checked; any other combination passes.
    if (ajuste != 3 || tipo != QLatin1String("A"))
        return {};
    const QString c1 = Cfop(nop, 1), c2 = Cfop(nop, 2);
    // The first CFOP must be exactly 1604; otherwise NOP is refused and emptied.
    if (c1 != QLatin1String("1604"))
        return Falha(QStringLiteral("Para operações de entrada via documento próprio com apropriação de crédito do "
                                    "ativo permanente o primeiro CFOP deverá ser 1604."),
                     1, true);
    // Nothing else may be given. A second NOP code puts the focus on NOP, while a filled NOP2 (not
    // equal to NopVazio() once padded to 9) puts it on NOP2.
    if (!Branco(c2) || nop2.leftJustified(9, QLatin1Char(' ')) != NopVazio())
        return Falha(QStringLiteral("Para operações de entrada via documento próprio com apropriação de crédito do "
                                    "ativo permanente deverá ser informado apenas o primeiro CFOP com o código 1604."),
                     Branco(c2) ? 2 : 1, true);
    return {};
}

// ---------------------------------------------------------------- Ok checks

TRecusaTipoOP FValidaChavesTipoOP(const TChavesTipoOP& c)
{
    // The first conflict found is answered. The consignment conflict names no control, and each of
    // the others names the switch to uncheck.
    if ((c.entConsig && c.devConsig) || (c.saidConsig && c.devConsigNaoVend))
        return {false,
                QStringLiteral("A operação não pode ser \"Entrada de Mercadoria Consignada\" e \r\"Devolução de "
                               "Consignação\" ao mesmo tempo, ou \"Saída de Consignação\" e\r\"Devolução de "
                               "Consignação Não Vendida\"."),
                QString()};
    if (c.fatConsig && c.atualEst)
        return {false, QStringLiteral("A operação não pode Atualizar Estoque e Faturar Consignação ao mesmo tempo!"),
                QStringLiteral("AtualEst")};
    if (c.fatMercConsig && c.atualEst)
        return {false,
                QStringLiteral("A operação não pode Atualizar Estoque e Faturar Mercadoria Consignada ao mesmo tempo!"),
                QStringLiteral("AtualEst")};
    if (c.devCmp && c.geraRec)
        return {false,
                QStringLiteral("O sistema irá bloquear a gravação do tipo de operação, porque as        \rinformações "
                               "de gerar receber e devolução de compras estão habilitadas.  \rDesmarque uma das "
                               "informações citadas para gravar!"),
                QStringLiteral("GeraRec")};
    return {};
}

TChavesTipoOP FChavesTipoOP(const std::function<bool(const char* controle)>& ligada)
{
    // Each switch is read by control name through the caller's callback, using the names
    // FRegrasTipoOperacao uses.
    TChavesTipoOP c;
    c.entConsig = ligada("EntConsig");
    c.devConsig = ligada("DevolConsig");
    c.saidConsig = ligada("SaidaConsig");
    c.devConsigNaoVend = ligada("ConsigNaoVd");
    c.fatConsig = ligada("FatConsig");
    c.fatMercConsig = ligada("FatMercConsig");
    c.atualEst = ligada("AtualEst");
    c.devCmp = ligada("DevCmp");
    c.geraRec = ligada("GeraRec");
    return c;
}

QString FTabelaLiquidacoes(const QString& tipo)
{
    // Only the settlement kinds have a table: 6 (payables) gives MOVIPAG and 7 (receivables) gives
    // MOVIREC; any other kind gives empty.
    if (tipo == QLatin1String("6"))
        return QStringLiteral("MOVIPAG");
    if (tipo == QLatin1String("7"))
        return QStringLiteral("MOVIREC");
    return QString();
}

TPresetAjusteNfe FPresetAjusteNfe(const QString& ajuste)
{
    // Each preset gives the warning text, the new description and the NOP in the 9-character
    // layout with a blank second CFOP. Any other adjustment gives the default-built result.
    if (ajuste == QLatin1String("1"))
        return {QStringLiteral("Conforme legislação tributária RICMS/2002, anexo VII Art. 10º e decreto 45.251 de "
                               "18/12/2009, \ra descrição e o CFOP serão alterados para \"Transferência de Crédito de "
                               "ICMS\" e 5601, respectivamente."),
                QStringLiteral("Transferência de Crédito de ICMS"), QStringLiteral("5601/    ")};
    if (ajuste == QLatin1String("2"))
        return {QStringLiteral("Conforme legislação tributária RICMS/2002, anexo XV Art. 4º, a descrição e o CFOP "
                               "\rserão alterados para \"ICMS Serviço de Transporte/ST\" e 5949, respectivamente."),
                QStringLiteral("ICMS Serviço de Transporte/ST"), QStringLiteral("5949/    ")};
    return {};
}

bool FTipoVendaOuServico(const QString& tipo)
{
    // True for kinds 1 to 4 only; B is an exit kind for FTipoSaida but is left out here.
    return tipo == QLatin1String("1") || tipo == QLatin1String("2") || tipo == QLatin1String("3")
           || tipo == QLatin1String("4");
}
