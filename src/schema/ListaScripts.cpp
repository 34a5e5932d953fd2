// The run list of the schema updater and the bodies of its steps.
#include "schema/AtualizaBaseDados.h"
#include "schema/SubstituiPasso.h"
#include "schema/steps/PassosLista.h"

#include <QHash>

namespace {

// This third-field value is shared by the three PEDIDOCS entries; the other entries give their own
// literal or nullptr.
constexpr const char* PED = "PED";

// The ordered run list, returned as-is by ListaPassosAtualizacao. Each name is also the lookup key
// in Corpos and Formas, so it must match there character for character, including case ("11.02A",
// "11.09A") and spacing. Six entries carry false as their flag: ECF 14.01, COMPRAS 14.07, RUZIR
// 14.09, GERACAO ARQUIVO MORTO 1.0, VENDAS II 08.04 and BANCO 15.04. "ATUALIZANDO TABELAS
// RELATORIOS" sits between BANCO 10.05d and 10.07a rather than in a group of its own. A repeated
// name, such as GERACAO MATERIAIS, maps to a single body and frame.
const std::vector<TPassoAtualizacao> Lista = {
    {"ATUALIZANDO ECF 9.11c", true, nullptr},
    {"ATUALIZANDO ECF 9.12c", true, nullptr},
    {"ATUALIZANDO ECF 10.03a", true, nullptr},
    {"ATUALIZANDO ECF 10.04e", true, nullptr},
    {"ATUALIZANDO ECF 10.06b", true, nullptr},
    {"ATUALIZANDO ECF 10.07a", true, nullptr},
    {"ATUALIZANDO ECF 10.08a", true, nullptr},
    {"ATUALIZANDO ECF 10.10b", true, nullptr},
    {"ATUALIZANDO ECF 11.02a", true, nullptr},
    {"ATUALIZANDO ECF 11.04a", true, nullptr},
    {"ATUALIZANDO ECF 11.05a", true, nullptr},
    {"ATUALIZANDO ECF 11.06", true, nullptr},
    {"ATUALIZANDO ECF 11.07", true, nullptr},
    {"ATUALIZANDO ECF 11.08", true, nullptr},
    {"ATUALIZANDO ECF 11.09", true, nullptr},
    {"ATUALIZANDO ECF 11.10", true, nullptr},
    {"ATUALIZANDO ECF 11.11", true, nullptr},
    {"ATUALIZANDO ECF 11.12", true, nullptr},
    {"ATUALIZANDO ECF 12.03", true, nullptr},
    {"ATUALIZANDO ECF 12.07", true, nullptr},
    {"ATUALIZANDO ECF 13.05", true, nullptr},
    {"ATUALIZANDO ECF 14.01", false, nullptr},
    {"ATUALIZANDO GERACAO MATERIAIS", true, nullptr},
    {"ATUALIZANDO GERACAO COMPRAS", true, nullptr},
    {"ATUALIZANDO COMPRAS 9.08c", true, nullptr},
    {"ATUALIZANDO COMPRAS 9.10a", true, nullptr},
    {"ATUALIZANDO COMPRAS 9.12d", true, nullptr},
    {"ATUALIZANDO COMPRAS 11.04d", true, nullptr},
    {"ATUALIZANDO COMPRAS 11.06a", true, nullptr},
    {"ATUALIZANDO COMPRAS 11.07a", true, nullptr},
    {"ATUALIZANDO COMPRAS 14.07", false, nullptr},
    {"ATUALIZANDO RUZIR 3.02df", true, nullptr},
    {"ATUALIZANDO RUZIR 3.02e", true, nullptr},
    {"ATUALIZANDO RUZIR 3.07e", true, nullptr},
    {"ATUALIZANDO RUZIR 11.03d", true, nullptr},
    {"ATUALIZANDO RUZIR 11.10e", true, nullptr},
    {"ATUALIZANDO RUZIR 12.01a", true, nullptr},
    {"ATUALIZANDO RUZIR 14.09", false, nullptr},
    // Stands twice: the second call finds it recorded.
    {"ATUALIZANDO GERACAO MATERIAIS", true, nullptr},
    {"ATUALIZANDO MATERIAIS", true, nullptr},
    {"ATUALIZANDO MATERIAIS 11.02A", true, nullptr},
    {"ATUALIZANDO OS 1.0", true, nullptr},
    {"ATUALIZANDO OS 12.03", true, nullptr},
    {"ATUALIZANDO CONTABILIDADE", true, nullptr},
    {"ATUALIZANDO PEDIDOCS", true, PED},
    {"ATUALIZANDO PEDIDOCS 10.11a", true, PED},
    {"ATUALIZANDO PEDIDOCS 14.07a", true, PED},
    {"ATUALIZANDO GERACAO ARQUIVO MORTO 1.0", false, "EDA"},
    {"ATUALIZANDO TARE/ROI", true, "TARE"},
    {"ATUALIZANDO CALLCENTER11.04dc", true, "SCC"},
    {"CRIANDO TABELAS VENDAS 2", true, nullptr},
    {"ATUALIZANDO VENDAS II 3.01cd", true, nullptr},
    {"ATUALIZANDO VENDAS II 3.03ca", true, nullptr},
    {"ATUALIZANDO VENDAS II 3.05", true, nullptr},
    {"ATUALIZANDO VENDAS II 3.07", true, nullptr},
    {"ATUALIZANDO VENDAS II 3.08", true, nullptr},
    {"ATUALIZANDO VENDAS II 3.09", true, nullptr},
    {"ATUALIZANDO VENDAS II 12.02", true, nullptr},
    {"ATUALIZANDO VENDAS II 05.11", true, nullptr},
    {"ATUALIZANDO VENDAS II 06.07", true, nullptr},
    {"ATUALIZANDO VENDAS II 08.04", false, nullptr},
    {"ATUALIZANDO BANCO 9.07d", true, nullptr},
    {"ATUALIZANDO BANCO 9.10a", true, nullptr},
    {"ATUALIZANDO BANCO 9.12a", true, nullptr},
    {"ATUALIZANDO BANCO 10.03d", true, nullptr},
    {"ATUALIZANDO BANCO 10.04d", true, nullptr},
    {"ATUALIZANDO BANCO 10.05d", true, nullptr},
    {"ATUALIZANDO TABELAS RELATORIOS", true, nullptr},
    {"ATUALIZANDO BANCO 10.07a", true, nullptr},
    {"ATUALIZANDO BANCO 10.09a", true, nullptr},
    {"ATUALIZANDO BANCO 10.11", true, nullptr},
    {"ATUALIZANDO BANCO 11.01a", true, nullptr},
    {"ATUALIZANDO BANCO 11.02a", true, nullptr},
    {"ATUALIZANDO BANCO 11.04a", true, nullptr},
    {"ATUALIZANDO BANCO 11.05a", true, nullptr},
    {"ATUALIZANDO BANCO 11.06a", true, nullptr},
    {"ATUALIZANDO BANCO 11.07a", true, nullptr},
    {"ATUALIZANDO BANCO 11.08a", true, nullptr},
    {"ATUALIZANDO BANCO 11.09A", true, nullptr},
    {"ATUALIZANDO BANCO 11.10", true, nullptr},
    {"ATUALIZANDO BANCO 11.11", true, nullptr},
    {"ATUALIZANDO BANCO 11.12", true, nullptr},
    {"ATUALIZANDO BANCO 12.01", true, nullptr},
    {"ATUALIZANDO BANCO 12.03", true, nullptr},
    {"ATUALIZANDO BANCO 12.04", true, nullptr},
    {"ATUALIZANDO BANCO 12.05", true, nullptr},
    {"ATUALIZANDO BANCO 12.07b", true, nullptr},
    {"ATUALIZANDO BANCO 12.11a", true, nullptr},
    {"ATUALIZANDO BANCO 13.02a", true, nullptr},
    {"ATUALIZANDO BANCO 13.05", true, nullptr},
    {"ATUALIZA PLACA VEICULO", true, nullptr},
    {"ATUALIZANDO BANCO 13.08", true, nullptr},
    {"ATUALIZANDO BANCO 13.11", true, nullptr},
    {"ATUALIZANDO BANCO 14.02", true, nullptr},
    {"ATUALIZANDO BANCO 14.07", true, nullptr},
    {"ATUALIZANDO BANCO 14.12", true, nullptr},
    // Two blanks before "INUT.".
    {"ATUALIZANDO DATA E SERIE DE NF-E  INUT.", true, nullptr},
    // Never records itself.
    {"ATUALIZANDO BANCO 15.04", false, nullptr},
};

// The bodies of the steps, by step name. Each step unit adds its entry
// here; a step without an entry runs with an empty body (it is still
// checked, skipped and recorded like any other).
const QHash<QString, TCorpoPasso>& Corpos()
{
    // The table is built once, on first call, as a function-local static. Every entry except
    // TABELAS RELATORIOS binds a step function directly; that one is a lambda passing its own name
    // and true to PAtualizaTabelasRelatorios. Lookups are exact-string lookups, so a key that
    // differs from its list entry by one character leaves that step with an empty body without any
    // error. Adding a step therefore means an entry in Lista and, for a non-empty body, a matching
    // key here.
    static const QHash<QString, TCorpoPasso> corpos = {
        // Frames itself (status, transaction, record) and then runs its
        // seeding sub-steps; the run's own record after it finds the name
        // already in SCRIPTS.
        {QStringLiteral("ATUALIZANDO TABELAS RELATORIOS"),
         [](TAtualizaBaseDados& a) { a.PAtualizaTabelasRelatorios(QStringLiteral("ATUALIZANDO TABELAS RELATORIOS"), true); }},
        {"ATUALIZANDO ECF 9.11c", PassoEcf911c},
        {"ATUALIZANDO ECF 9.12c", PassoEcf912c},
        {"ATUALIZANDO ECF 10.03a", PassoEcf1003a},
        {"ATUALIZANDO ECF 10.04e", PassoEcf1004e},
        {"ATUALIZANDO ECF 10.06b", PassoEcf1006b},
        {"ATUALIZANDO ECF 10.07a", PassoEcf1007a},
        {"ATUALIZANDO ECF 10.08a", PassoEcf1008a},
        {"ATUALIZANDO ECF 10.10b", PassoEcf1010b},
        {"ATUALIZANDO ECF 11.02a", PassoEcf1102a},
        {"ATUALIZANDO ECF 11.04a", PassoEcf1104a},
        {"ATUALIZANDO ECF 11.05a", PassoEcf1105a},
        {"ATUALIZANDO ECF 11.06", PassoEcf1106},
        {"ATUALIZANDO ECF 11.07", PassoEcf1107},
        {"ATUALIZANDO ECF 11.08", PassoEcf1108},
        {"ATUALIZANDO ECF 11.09", PassoEcf1109},
        {"ATUALIZANDO ECF 11.10", PassoEcf1110},
        {"ATUALIZANDO ECF 11.11", PassoEcf1111},
        {"ATUALIZANDO ECF 11.12", PassoEcf1112},
        {"ATUALIZANDO ECF 12.03", PassoEcf1203},
        {"ATUALIZANDO ECF 12.07", PassoEcf1207},
        {"ATUALIZANDO ECF 13.05", PassoEcf1305},
        {"ATUALIZANDO ECF 14.01", PassoEcf1401},
        {"ATUALIZANDO GERACAO MATERIAIS", PassoGeracaoMateriais},
        {"ATUALIZANDO GERACAO COMPRAS", PassoGeracaoCompras},
        {"ATUALIZANDO COMPRAS 9.08c", PassoCompras908c},
        {"ATUALIZANDO COMPRAS 9.10a", PassoCompras910a},
        {"ATUALIZANDO COMPRAS 9.12d", PassoCompras912d},
        {"ATUALIZANDO COMPRAS 11.04d", PassoCompras1104d},
        {"ATUALIZANDO COMPRAS 11.06a", PassoCompras1106a},
        {"ATUALIZANDO COMPRAS 11.07a", PassoCompras1107a},
        {"ATUALIZANDO COMPRAS 14.07", PassoCompras1407},
        {"ATUALIZANDO RUZIR 3.02df", PassoRuzir302df},
        {"ATUALIZANDO RUZIR 3.02e", PassoRuzir302e},
        {"ATUALIZANDO RUZIR 3.07e", PassoRuzir307e},
        {"ATUALIZANDO RUZIR 11.03d", PassoRuzir1103d},
        {"ATUALIZANDO RUZIR 11.10e", PassoRuzir1110e},
        {"ATUALIZANDO RUZIR 12.01a", PassoRuzir1201a},
        {"ATUALIZANDO RUZIR 14.09", PassoRuzir1409},
        {"ATUALIZANDO MATERIAIS", PassoMateriais},
        {"ATUALIZANDO MATERIAIS 11.02A", PassoMateriais1102A},
        {"ATUALIZANDO OS 1.0", PassoOs10},
        {"ATUALIZANDO OS 12.03", PassoOs1203},
        {"ATUALIZANDO CONTABILIDADE", PassoContabilidade},
        {"ATUALIZANDO PEDIDOCS", PassoPedidocs},
        {"ATUALIZANDO PEDIDOCS 10.11a", PassoPedidocs1011a},
        {"ATUALIZANDO PEDIDOCS 14.07a", PassoPedidocs1407a},
        {"ATUALIZANDO GERACAO ARQUIVO MORTO 1.0", PassoArquivoMorto},
        {"ATUALIZANDO TARE/ROI", PassoTareRoi},
        {"ATUALIZANDO CALLCENTER11.04dc", PassoCallCenter1104dc},
        {"CRIANDO TABELAS VENDAS 2", PassoCriandoTabelasVendas2},
        {"ATUALIZANDO VENDAS II 3.01cd", PassoVendas301cd},
        {"ATUALIZANDO VENDAS II 3.03ca", PassoVendas303ca},
        {"ATUALIZANDO VENDAS II 3.05", PassoVendas305},
        {"ATUALIZANDO VENDAS II 3.07", PassoVendas307},
        {"ATUALIZANDO VENDAS II 3.08", PassoVendas308},
        {"ATUALIZANDO VENDAS II 3.09", PassoVendas309},
        {"ATUALIZANDO VENDAS II 12.02", PassoVendas1202},
        {"ATUALIZANDO VENDAS II 05.11", PassoVendas0511},
        {"ATUALIZANDO VENDAS II 06.07", PassoVendas0607},
        {"ATUALIZANDO VENDAS II 08.04", PassoVendas0804},
        {"ATUALIZANDO BANCO 9.07d", PassoBanco907d},
        {"ATUALIZANDO BANCO 9.10a", PassoBanco910a},
        {"ATUALIZANDO BANCO 9.12a", PassoBanco912a},
        {"ATUALIZANDO BANCO 10.03d", PassoBanco1003d},
        {"ATUALIZANDO BANCO 10.04d", PassoBanco1004d},
        {"ATUALIZANDO BANCO 10.05d", PassoBanco1005d},
        {"ATUALIZANDO BANCO 10.07a", PassoBanco1007a},
        {"ATUALIZANDO BANCO 10.09a", PassoBanco1009a},
        {"ATUALIZANDO BANCO 10.11", PassoBanco1011},
        {"ATUALIZANDO BANCO 11.01a", PassoBanco1101a},
        {"ATUALIZANDO BANCO 11.02a", PassoBanco1102a},
        {"ATUALIZANDO BANCO 11.04a", PassoBanco1104a},
        {"ATUALIZANDO BANCO 11.05a", PassoBanco1105a},
        {"ATUALIZANDO BANCO 11.06a", PassoBanco1106a},
        {"ATUALIZANDO BANCO 11.07a", PassoBanco1107a},
        {"ATUALIZANDO BANCO 11.08a", PassoBanco1108a},
        {"ATUALIZANDO BANCO 11.09A", PassoBanco1109A},
        {"ATUALIZANDO BANCO 11.10", PassoBanco1110},
        {"ATUALIZANDO BANCO 11.11", PassoBanco1111},
        {"ATUALIZANDO BANCO 11.12", PassoBanco1112},
        {"ATUALIZANDO BANCO 12.01", PassoBanco1201},
        {"ATUALIZANDO BANCO 12.03", PassoBanco1203},
        {"ATUALIZANDO BANCO 12.04", PassoBanco1204},
        {"ATUALIZANDO BANCO 12.05", PassoBanco1205},
        {"ATUALIZANDO BANCO 12.07b", PassoBanco1207b},
        {"ATUALIZANDO BANCO 12.11a", PassoBanco1211a},
        {"ATUALIZANDO BANCO 13.02a", PassoBanco1302a},
        {"ATUALIZANDO BANCO 13.05", PassoBanco1305},
        {"ATUALIZA PLACA VEICULO", PassoAtualizaPlacaVeiculo},
        {"ATUALIZANDO BANCO 13.08", PassoBanco1308},
        {"ATUALIZANDO BANCO 13.11", PassoBanco1311},
        {"ATUALIZANDO BANCO 14.02", PassoBanco1402},
        {"ATUALIZANDO BANCO 14.07", PassoBanco1407},
        {"ATUALIZANDO BANCO 14.12", PassoBanco1412},
        {"ATUALIZANDO DATA E SERIE DE NF-E  INUT.", PassoAtualizaNFeInutilizada},
        {"ATUALIZANDO BANCO 15.04", PassoBanco1504},
    };
    // The reference stays valid for the life of the program, because the table is static and never
    // modified after initialisation.
    return corpos;
}

// Steps whose frame departs from the common one.
const QHash<QString, TFormaPasso>& Formas()
{
    // A step absent from this table gets a default-constructed TFormaPasso from value(). The
    // designated initializers set only the flags named, leaving the rest at their defaults. Five
    // steps set semTransacao (ECF 12.03, BANCO 14.07, BANCO 14.12, the NF-E INUT. step and BANCO
    // 15.04). Nine set avisaExcecao (VENDAS II 3.09 and 12.02, BANCO 9.12a through 10.11). Only
    // the NF-E INUT. step sets semStatus. Keys must match Lista exactly, just as in Corpos.
    static const QHash<QString, TFormaPasso> formas = {
        {"ATUALIZANDO ECF 12.03", {.semTransacao = true}},
        {"ATUALIZANDO VENDAS II 3.09", {.avisaExcecao = true}},
        {"ATUALIZANDO VENDAS II 12.02", {.avisaExcecao = true}},
        {"ATUALIZANDO BANCO 9.12a", {.avisaExcecao = true}},
        {"ATUALIZANDO BANCO 10.03d", {.avisaExcecao = true}},
        {"ATUALIZANDO BANCO 10.04d", {.avisaExcecao = true}},
        {"ATUALIZANDO BANCO 10.05d", {.avisaExcecao = true}},
        {"ATUALIZANDO BANCO 10.07a", {.avisaExcecao = true}},
        {"ATUALIZANDO BANCO 10.09a", {.avisaExcecao = true}},
        {"ATUALIZANDO BANCO 10.11", {.avisaExcecao = true}},
        // Every primitive manages its own transaction.
        {"ATUALIZANDO BANCO 14.07", {.semTransacao = true}},
        {"ATUALIZANDO BANCO 14.12", {.semTransacao = true}},
        // Every row is committed by itself.
        {"ATUALIZANDO DATA E SERIE DE NF-E  INUT.", {.semTransacao = true, .semStatus = true}},
        // Every call commits its own statements.
        {"ATUALIZANDO BANCO 15.04", {.semTransacao = true}},
    };
    // The reference points to a static table built once on first call, as in Corpos.
    return formas;
}

} // namespace

// Callers get the static vector itself by const reference; the order they see is the order written
// in Lista.
const std::vector<TPassoAtualizacao>& ListaPassosAtualizacao()
{
    return Lista;
}

namespace {
// A mutable registry that starts empty, is filled only through SubstituiCorpoDoPasso and is
// consulted before the built-in bodies.
QHash<QString, TCorpoPasso>& Substitutos()
{
    static QHash<QString, TCorpoPasso> s;
    return s;
}
} // namespace

TCorpoPasso CorpoDoPasso(const QString& nome)
{
    // A substitute overrides the built-in body of the same name. A name with neither yields a
    // default-constructed TCorpoPasso from value().
    const auto it = Substitutos().constFind(nome);
    return it != Substitutos().constEnd() ? *it : Corpos().value(nome);
}

void SubstituiCorpoDoPasso(const QString& nome, TCorpoPasso corpo)
{
    // An empty body removes the substitute, which restores the built-in one; a non-empty body
    // replaces any earlier substitute. Example: after substituting f for "ATUALIZANDO BANCO
    // 15.04", CorpoDoPasso returns f; substituting an empty body afterwards makes it return
    // PassoBanco1504 again.
    if (corpo)
        Substitutos().insert(nome, std::move(corpo));
    else
        Substitutos().remove(nome);
}

TFormaPasso FormaDoPasso(const QString& nome)
{
    // Frames have no substitution layer; an unknown name gives the default frame.
    return Formas().value(nome);
}

QString CodigoSistemaAtualizacao()
{
    // The login context always answers this code in this system.
    return QStringLiteral("ZUZ");
}
