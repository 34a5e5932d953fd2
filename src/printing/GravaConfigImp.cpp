/*
 * Reads and writes one report's printer settings in RELATORP, where a row is keyed by system, menu
 * option and either this computer's name or "*DEFAULT*" for every computer. RLPADRAO holds default
 * settings. Le prefers this computer's row over the shared one. Grava writes in one transaction
 * and, for a shared write, first deletes this computer's row so the shared row is the one Le finds
 * afterwards. Printer model and pitch are stored as names and turned into positions in Modelos and
 * Compressoes. FGravaFonteZoomRelatorio updates or creates a row with only the preview's font size
 * and zoom.
 */
#include "printing/GravaConfigImp.h"

#include "core/Excecoes.h"
#include "core/LoginContext.h"
#include "core/db/DataSet.h"
#include "core/db/Query.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"
#include "core/FuncoesTexto.h"
#include "core/RelatorioConfig.h"

// All three parameters must be set before Open; each caller sets Sistema, OpcaoMenu and
// ConfigLocal.
void PreparaQueryRelatorP(TQuery& query, TConexao* conexao)
{
    query.SetConnection(conexao);
    query.TableName = QStringLiteral("RELATORP");
    query.SQL().SetText(QStringLiteral("Select * From RelatorP Where Sistema = :Sistema And OpcaoMenu = :OpcaoMenu "
                                       "And ConfigLocal = :ConfigLocal "));
}

void PreparaTabelaRlPadrao(TTable& tabela, TConexao* conexao)
{
    tabela.SetConnection(conexao);
    tabela.TableName = QStringLiteral("RLPADRAO");
    // This order decides which row Padrao falls back to with First when the report has no default
    // of its own.
    tabela.SetOrderBy(QStringLiteral("SISTEMA, OPCAOMENU"));
}

namespace {

// A stored row's settings ("V" is a checked switch); the defaults have no
// Windows printing columns.
TConfigRelatorio ConfigDaLinha(TDataSet& d, bool comWindows)
{
    TConfigRelatorio c;
    const auto texto = [&](const char* campo) { return d.FieldByName(QLatin1String(campo)).AsString().trimmed(); };
    // Only an exact "V" counts as set; "F", a lowercase "v" or a padded value read as false.
    const auto v = [&](const char* campo) { return d.FieldByName(QLatin1String(campo)).AsString() == QLatin1String("V"); };
    c.Linhas = d.FieldByName(QStringLiteral("TAMANHOFORM")).AsInteger();
    c.MargemSuperior = d.FieldByName(QStringLiteral("LINHASCABECALHO")).AsInteger();
    c.MargemInferior = d.FieldByName(QStringLiteral("LINHASRODAPE")).AsInteger();
    c.Porta = texto("PORTA");
    // A stored name not in the list gives -1, which Grava later writes back as an empty name.
    c.Impressora = int(TGravaConfigImp::Modelos().indexOf(texto("IMPRESSORA")));
    c.Compressao = int(TGravaConfigImp::Compressoes().indexOf(texto("COMPRESSAO")));
    c.Negrito = v("NEGRITO");
    c.Expandido = v("EXPANDIDO");
    c.OitoLinhas = v("XL_P");
    // RLPADRAO rows are read with comWindows false, so Windows and Paisagem keep their false
    // defaults.
    if (comWindows) {
        c.Windows = v("ESTILOWINDOWS");
        c.Paisagem = v("PAISAGEM");
    }
    return c;
}

} // namespace

const QStringList& TGravaConfigImp::Modelos()
{
    // Position 0 is an empty entry, so an empty stored name and position 0 map to each other.
    static const QStringList modelos = {QString(),        "pfCanonBJC4000", "pfDeskjet500",    "pfDeskjet600",
                                        "pfEmiliaPS",     "pfEpson24pinos", "pfEpson9pinos",   "pfEpsonStylusC2",
                                        "pfPadraoIBM",    "pfRima"};
    return modelos;
}

const QStringList& TGravaConfigImp::Compressoes()
{
    static const QStringList compressoes = {QString(), "pElite12", "pCompr175", "pCompr20"};
    return compressoes;
}

std::optional<TConfigRelatorio> TGravaConfigImp::Le(bool& local) const
{
    TSQLQuery q;
    PreparaQueryRelatorP(q, m_conexao);
    q.ParamByName(QStringLiteral("Sistema")).SetAsString(LoginContext().Sistema);
    q.ParamByName(QStringLiteral("OpcaoMenu")).SetAsString(FOpcaoMenuFilial(m_conexao, m_chave));
    q.ParamByName(QStringLiteral("ConfigLocal")).SetAsString(NomeComputador());
    q.Open();
    // `local` is set even when the method returns nothing, telling the caller whether this
    // computer had its own row.
    local = !q.IsEmpty();
    if (!local) {
        q.Close();
        // When this computer has no row, the query is reopened on the row shared by every
        // computer.
        q.ParamByName(QStringLiteral("ConfigLocal")).SetAsString(QStringLiteral("*DEFAULT*"));
        q.Open();
    }
    if (q.IsEmpty())
        return std::nullopt;
    return ConfigDaLinha(q, true);
}

std::optional<TConfigRelatorio> TGravaConfigImp::Padrao() const
{
    TTable t;
    PreparaTabelaRlPadrao(t, m_conexao);
    t.Open();
    // The key is uppercased before the search. When no row matches, First moves to the lowest
    // SISTEMA, OPCAOMENU row, which can belong to another report.
    if (!t.Locate(QStringLiteral("SISTEMA;OPCAOMENU"), QVariantList{LoginContext().Sistema, m_chave.toUpper()}))
        t.First();
    if (t.IsEmpty())
        return std::nullopt;
    return ConfigDaLinha(t, false);
}

QString TGravaConfigImp::Grava(const TConfigRelatorio& c, bool local) const
{
    const QString sistema = LoginContext().Sistema;
    try {
        TTransacao transacao(m_conexao);
        const QString opcao = FOpcaoMenuFilial(m_conexao, m_chave);
        TSQLQuery q;
        PreparaQueryRelatorP(q, m_conexao);
        q.ParamByName(QStringLiteral("Sistema")).SetAsString(sistema);
        q.ParamByName(QStringLiteral("OpcaoMenu")).SetAsString(opcao);
        // A local write targets this computer's row; a shared write targets the "*DEFAULT*" row.
        if (local) {
            q.ParamByName(QStringLiteral("ConfigLocal")).SetAsString(NomeComputador());
        } else {
            // Without this delete, Le would still find this computer's own row first and ignore
            // the new shared settings.
            TQueryBdeDbExpress apaga(m_conexao);
            apaga.SQL().SetText(QStringLiteral("DELETE FROM RELATORP               Where Sistema = :Sistema              "
                                               "And OpcaoMenu = :OpcaoMenu         And ConfigLocal = :ConfigLocal  "));
            apaga.ParamByName(QStringLiteral("Sistema")).SetAsString(sistema);
            apaga.ParamByName(QStringLiteral("OpcaoMenu")).SetAsString(opcao);
            apaga.ParamByName(QStringLiteral("ConfigLocal")).SetAsString(NomeComputador());
            apaga.ExecSQL();
            q.ParamByName(QStringLiteral("ConfigLocal")).SetAsString(QStringLiteral("*DEFAULT*"));
        }
        q.Open();
        // An empty result means there is no row yet for these keys, so one is appended instead of
        // edited.
        const bool novo = q.IsEmpty();
        if (novo)
            q.Append();
        else
            q.Edit();
        const auto s = [&](const char* campo, const QString& valor) { q.FieldByName(QLatin1String(campo)).SetAsString(valor); };
        const auto vf = [](bool b) { return b ? QStringLiteral("V") : QStringLiteral("F"); };
        s("SISTEMA", sistema);
        s("OPCAOMENU", opcao);
        s("NUMERORELATORIO", QStringLiteral("0"));
        q.FieldByName(QStringLiteral("TAMANHOFORM")).SetAsInteger(c.Linhas);
        q.FieldByName(QStringLiteral("LINHASRODAPE")).SetAsInteger(c.MargemInferior);
        q.FieldByName(QStringLiteral("LINHASCABECALHO")).SetAsInteger(c.MargemSuperior);
        s("PORTA", c.Porta);
        // QStringList::value returns an empty string for -1 or an out-of-range position;
        // Compressao 2, for example, writes "pCompr175".
        s("COMPRESSAO", Compressoes().value(c.Compressao));
        s("NEGRITO", vf(c.Negrito));
        s("EXPANDIDO", vf(c.Expandido));
        s("XL_P", vf(c.OitoLinhas));
        s("ESTILOWINDOWS", vf(c.Windows));
        s("PAISAGEM", vf(c.Paisagem));
        s("IMPRESSORA", Modelos().value(c.Impressora));
        // Only a new row needs CONFIGLOCAL; an existing row already matched this value in the
        // query.
        if (novo)
            s("CONFIGLOCAL", local ? NomeComputador() : QStringLiteral("*DEFAULT*"));
        q.Post();
        transacao.Confirma();
    } catch (const Exception& erro) {
        // The transaction started here was rolled back leaving the block.
        return QStringLiteral("Ocorreu um erro durante a gravação dos dados:\r") + erro.Message();
    }
    return QString();
}

QStringList TGravaConfigImp::Avulsa(const TConfigRelatorio& c, bool paisagemLida)
{
    const auto t = [](bool b) { return b ? QStringLiteral("True") : QString(); };
    // The eleven entries follow a fixed order. The landscape entry is empty when Windows printing
    // is off; otherwise it is "True" or "False" from paisagemLida, not from c.Paisagem.
    return {QString::number(c.Linhas),
            QString::number(c.MargemSuperior),
            QString::number(c.MargemInferior),
            c.Porta,
            Compressoes().value(c.Compressao),
            t(c.Negrito),
            t(c.Expandido),
            t(c.OitoLinhas),
            Modelos().value(c.Impressora),
            t(c.Windows),
            c.Windows ? (paisagemLida ? QStringLiteral("True") : QStringLiteral("False")) : QString()};
}

QString FGravaFonteZoomRelatorio(TConexao* conexao, const QString& sistema, const QString& opcaoMenu,
                                 const QString& configLocal, int tamanhoFonte, int zoom)
{
    // The keys are used exactly as given, without FOpcaoMenuFilial, unlike Le and Grava.
    try {
        TTransacao transacao(conexao);
        TQueryBde q;
        q.SetConnection(conexao);
        q.TableName = QStringLiteral("RELATORP");
        q.SQL().SetText(QStringLiteral("select * from RelatorP where Sistema = :PSistema and OpcaoMenu = "
                                       ":POpcaoMenu and ConfigLocal = :PConfigLocal"));
        q.ParamByName(QStringLiteral("PSistema")).SetAsString(sistema);
        q.ParamByName(QStringLiteral("POpcaoMenu")).SetAsString(opcaoMenu);
        q.ParamByName(QStringLiteral("PConfigLocal")).SetAsString(configLocal);
        q.Open();
        // A new row gets only its keys and NUMERORELATORIO "0" before the font and zoom are
        // written.
        if (q.IsEmpty()) {
            q.Append();
            q.FieldByName(QStringLiteral("SISTEMA")).SetAsString(sistema);
            q.FieldByName(QStringLiteral("OPCAOMENU")).SetAsString(opcaoMenu);
            q.FieldByName(QStringLiteral("CONFIGLOCAL")).SetAsString(configLocal);
            q.FieldByName(QStringLiteral("NUMERORELATORIO")).SetAsString(QStringLiteral("0"));
        } else {
            q.Edit();
        }
        q.FieldByName(QStringLiteral("TAMFONTEWIN")).SetAsInteger(tamanhoFonte);
        q.FieldByName(QStringLiteral("ZOOM")).SetAsInteger(zoom);
        q.Post();
        transacao.Confirma();
    } catch (const Exception& erro) {
        // Only the exception's message is returned, without the prefix that Grava adds.
        return erro.Message();
    }
    return QString();
}
