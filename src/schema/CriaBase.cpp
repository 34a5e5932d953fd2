#include "schema/CriaBase.h"

#include "core/SaldoCaixa.h"
#include "core/CondicaoAVista.h"
#include "core/Encerramento.h"
#include "core/NumeroNotaFiscal.h"
#include "core/Excecoes.h"
#include "core/ParamEcf.h"
#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/Senhas.h"
#include "core/db/Conexao.h"
#include "core/db/Dicionario.h"
#include "core/db/DriverFirebird.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"
#include "schema/CarregaBase.h"
#include "schema/SementesPadrao.h"
#include "core/entidades/PlanoContas.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <iterator>
#include <tuple>
#include <utility>
#include <csignal>
#include <ibase.h>

namespace {

TAtualizadorHeadless& Atualizador()
{
    static TAtualizadorHeadless a;
    return a;
}


bool Local(const QString& arquivo)
{
    TSQLConnection c(QStringLiteral("verificacao"));
    c.Configura(arquivo, QString(), QString());
    return !c.Servidor();
}

void Executa(TConexao* c, const QString& sql, const QVariantList& valores = {})
{
    TQueryBdeDbExpress q(c);
    q.SQL().SetText(sql);
    for (int i = 0; i < valores.size(); ++i)
        q.Params().Items(i).SetValue(valores[i]);
    q.ExecSQL();
}

// Printer defaults (RLPADRAO, read only by the program): a form of 66 lines
// with 3-line margins (60 printed lines), the default printer's port, the
// component's own model, 10 characters per inch, no bold, expanded or 8
// lines per inch. It is the row every report without settings falls back on
// and the one "Restaura Padrão" loads; it is keyed to sort after the report
// keys, so that a report's own defaults row, when one is added, comes first.
void GravaPadroesImpressao(TSQLConnection* c)
{
    Executa(c, QStringLiteral("insert into RLPADRAO (SISTEMA, OPCAOMENU, TAMANHOFORM, LINHASCABECALHO, LINHASRODAPE, "
                              "PORTA, IMPRESSORA, COMPRESSAO, NEGRITO, EXPANDIDO, XL_P) "
                              "values ('ZUZ', :OPCAO, 66, 3, 3, '', '', '', 'F', 'F', 'F')"),
            {QStringLiteral("ZZPADRAO")});
}

bool Vazia(TConexao* c, const QString& tabela)
{
    TQueryBdeDbExpress q(c);
    q.SQL().SetText(QStringLiteral("select count(*) TOTAL from ") + tabela);
    q.Open();
    return q.FieldByName(QStringLiteral("TOTAL")).AsInteger() == 0;
}

// The tax-situation codes of ICMS as published (origin of the goods, then
// the taxation), and the 27 federal units, so that a product can be
// registered and a customer's state typed on a new database. The state's
// ICMS rate is the station's own to fill in.
void GravaTabelasFiscais(TSQLConnection* c)
{
    static const char* const origens[] = {
        "NACIONAL",
        "ESTRANGEIRA - IMPORTACAO DIRETA",
        "ESTRANGEIRA - ADQUIRIDA NO MERCADO INTERNO",
        "NACIONAL COM CONTEUDO DE IMPORTACAO SUPERIOR A 40%",
        "NACIONAL PRODUZIDA CONFORME PROCESSOS PRODUTIVOS BASICOS",
        "NACIONAL COM CONTEUDO DE IMPORTACAO INFERIOR OU IGUAL A 40%",
        "ESTRANGEIRA - IMPORTACAO DIRETA SEM SIMILAR NACIONAL (CAMEX)",
        "ESTRANGEIRA - MERCADO INTERNO SEM SIMILAR NACIONAL (CAMEX)",
        "NACIONAL COM CONTEUDO DE IMPORTACAO SUPERIOR A 70%",
    };
    static const struct {
        const char* codigo;
        const char* descricao;
    } tributacoes[] = {
        {"00", "TRIBUTADA INTEGRALMENTE"},
        {"10", "TRIBUTADA E COM COBRANCA DO ICMS POR SUBSTITUICAO TRIBUTARIA"},
        {"20", "COM REDUCAO DE BASE DE CALCULO"},
        {"30", "ISENTA OU NAO TRIBUTADA E COM COBRANCA DO ICMS POR SUBSTITUICAO TRIBUTARIA"},
        {"40", "ISENTA"},
        {"41", "NAO TRIBUTADA"},
        {"50", "SUSPENSAO"},
        {"51", "DIFERIMENTO"},
        {"60", "ICMS COBRADO ANTERIORMENTE POR SUBSTITUICAO TRIBUTARIA"},
        {"70", "COM REDUCAO DE BASE DE CALCULO E COBRANCA DO ICMS POR SUBSTITUICAO TRIBUTARIA"},
        {"90", "OUTRAS"},
    };
    if (FTabelaExiste(c, QStringLiteral("CST")) && Vazia(c, QStringLiteral("CST"))) {
        for (int origem = 0; origem < int(std::size(origens)); ++origem)
            for (const auto& t : tributacoes)
                Executa(c, QStringLiteral("insert into CST (CODTRIBUT, DESCRICAO) values (:COD, :DESCRICAO)"),
                        {QString::number(origem) + QLatin1String(t.codigo),
                         (QLatin1String(t.descricao) + QStringLiteral(" - ") + QLatin1String(origens[origem])).left(100)});
    }
    static const char* const estados[] = {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT", "PA",
                                          "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};
    if (FTabelaExiste(c, QStringLiteral("ESTADOS")) && Vazia(c, QStringLiteral("ESTADOS"))) {
        for (const char* uf : estados)
            Executa(c, QStringLiteral("insert into ESTADOS (ESTADO) values (:ESTADO)"), {QString::fromLatin1(uf)});
    }
}

// Examples a new station starts from and makes its own (the register
// screens change or delete them): the at-sight payment term, and the sale and
// the purchase of goods bought from third parties, with their CFOPs within
// and outside the state. Both move stock and go to the ICMS book; the sale
// generates receivables and counts in the sales figures, the purchase
// generates payables. Every other switch is that of a new type in the
// operation-type register.
void GravaExemplos(TSQLConnection* c)
{
    if (FTabelaExiste(c, QStringLiteral("CONDPAG")))
        GaranteCondicaoAVista(c);
    if (FTabelaExiste(c, QStringLiteral("CFOP")) && Vazia(c, QStringLiteral("CFOP"))) {
        static const struct {
            const char* cfop;
            const char* descricao;
            int entradaSaida; // 0 entrada, 1 saída
            int procedencia;  // 0 estadual, 1 interestadual
        } cfops[] = {
            {"1102", "COMPRA PARA COMERCIALIZAÇÃO", 0, 0},
            {"2102", "COMPRA P/ COMERCIALIZAÇÃO INTERESTADUAL", 0, 1},
            {"5102", "VENDA DE MERCADORIA ADQUIRIDA", 1, 0},
            {"6102", "VENDA MERCADORIA ADQUIRIDA INTERESTADUAL", 1, 1},
        };
        for (const auto& f : cfops)
            Executa(c, QStringLiteral("insert into CFOP (CFOP, DESCRICAO, ENTRADASAIDA, PROCEDENCIA) "
                                      "values (:CFOP, :DESCRICAO, :ES, :PROCEDENCIA)"),
                    {QString::fromLatin1(f.cfop), QString::fromUtf8(f.descricao), f.entradaSaida, f.procedencia});
    }
    if (FTabelaExiste(c, QStringLiteral("CDOPERC")) && Vazia(c, QStringLiteral("CDOPERC"))) {
        static const struct {
            const char* codigo;
            const char* descricao;
            const char* tipo; // 2 venda, 9 entrada de mercadorias
            const char* nop;
            const char* receber;
            const char* pagar;
            const char* vendas;
            const char* compras;
        } tipos[] = {
            // Both examples are operations with ICMS (the ICMS box of the
            // operation type checked); the base is not changed by hand.
            {"001", "VENDA (EXEMPLO)", "2", "5102/6102", "S", "N", "S", "N"},
            {"002", "COMPRA (EXEMPLO)", "9", "1102/2102", "N", "S", "N", "S"},
        };
        for (const auto& t : tipos)
            Executa(c, QStringLiteral(
                           "insert into CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, NOP, GERAREC, GERAPAGAR, MAPAVENDA, "
                           "COMISSAO, MAPACOMPRAS, ATIVO, NOP2, ATUALEST, GERALIVROS, GERALIVROIPI, GERACTB, "
                           "INFOBSLIVROFISCAL, IMPRIMENF, BAIXAORC, DEVVENDA, DEVCMP, TRANSFENTREFILIAIS, ICMS, BASEICM, "
                           "IPI, IPIINCIDEFRETE, OUTRASDESPESASTRIBUTADAS, IPIBASEST, FRETEINCIDEICMS, SOMENTEIMPORTACAO, "
                           "ISENCAOISS, SUBSTRIBMANUAL, SOLICITAINSSRETIDO, ICMSBASEREDUZIDA, IPINFNAODESTACA, "
                           "STNFNAODESTACA, PERCPISCOFINS, PERCENTUAL, ENTCONSIG, DEVCONSIGNAOVEND, FATMERCCONSIG, "
                           "SAIDCONSIG, DEVCONSIG, FATURAMENTOCONSIGNACAO, INTBAN, INTCXA, INTPREDATA, INFCONTACXA, "
                           "EMITECHEQUE, TIPOVINCULO, NFEAJUSTE) values (:CODOPER, :DESCRICAO, :TPOPERACAO, :NOP, "
                           ":GERAREC, :GERAPAGAR, :MAPAVENDA, :COMISSAO, :MAPACOMPRAS, 'S', '    /    ', 'S', '1', '2', "
                           "'N', 'N', 'D', 'N', 'N', 'N', 0, 'S', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', "
                           "'N', 'N', 'N', 0, 0, 'N', 'N', 'N', 'N', 'N', 'N', '1', '1', '1', 'N', 'N', 'N', '0')"),
                    {QString::fromLatin1(t.codigo), QString::fromLatin1(t.descricao), QString::fromLatin1(t.tipo),
                     QString::fromLatin1(t.nop), QString::fromLatin1(t.receber), QString::fromLatin1(t.pagar),
                     QString::fromLatin1(t.vendas), QString::fromLatin1(t.vendas), QString::fromLatin1(t.compras)});
    }
}

// The example for the NF a station issues for goods already sold on coupon
// (its "Emissão de Nota Fiscal"): an exit that neither moves stock nor
// generates receivables, both done by the coupon sale, with the CFOPs of an
// operation also registered on the ECF, within and outside the state. The NF
// carries the ICMS its items had on the coupon; it stays out of the ICMS
// book and the sales figures, which the coupon already holds.
void GravaExemploNotaDeCupom(TSQLConnection* c)
{
    if (FTabelaExiste(c, QStringLiteral("CFOP")))
        for (const auto& [cfop, descricao, procedencia] :
             {std::tuple{"5929", "NF DE OPERAÇÃO REGISTRADA EM ECF", 0},
              std::tuple{"6929", "NF DE OPERAÇÃO REG. EM ECF INTERESTADUAL", 1}})
            Executa(c, QStringLiteral("update or insert into CFOP (CFOP, DESCRICAO, ENTRADASAIDA, PROCEDENCIA) "
                                      "values (:CFOP, :DESCRICAO, 1, :PROCEDENCIA) matching (CFOP)"),
                    {QString::fromLatin1(cfop), QString::fromUtf8(descricao), procedencia});
    if (!FTabelaExiste(c, QStringLiteral("CDOPERC")))
        return;
    TQueryBdeDbExpress existe(c);
    existe.SQL().SetText(QStringLiteral("select count(*) TOTAL from CDOPERC where CODOPER = '003'"));
    existe.Open();
    if (existe.FieldByName(QStringLiteral("TOTAL")).AsInteger() > 0)
        return;
    // Kind 2 (sale); every switch not named is that of a new type.
    static const std::pair<const char*, const char*> colunas[] = {
        {"CODOPER", "003"},      {"DESCRICAO", "NF DE CUPOM (EXEMPLO)"},
        {"TPOPERACAO", "2"},     {"ATIVO", "S"},
        {"NOP", "5929/6929"},    {"NOP2", "    /    "},
        {"ATUALEST", "N"},       {"GERAREC", "N"},
        {"GERAPAGAR", "N"},      {"GERACTB", "N"},
        {"MAPAVENDA", "N"},      {"COMISSAO", "N"},
        {"MAPACOMPRAS", "N"},    {"GERALIVROS", "2"},
        {"GERALIVROIPI", "2"},   {"ICMS", "S"},
        {"BASEICM", "N"},        {"IPI", "N"},
        {"IMPRIMENF", "D"},      {"INFOBSLIVROFISCAL", "N"},
        {"BAIXAORC", "N"},       {"DEVVENDA", "N"},
        {"DEVCMP", "N"},         {"IPIINCIDEFRETE", "N"},
        {"FRETEINCIDEICMS", "N"}, {"INTBAN", "1"},
        {"INTCXA", "1"},         {"INTPREDATA", "1"},
        {"EMITECHEQUE", "N"},    {"TIPOVINCULO", "N"},
    };
    QStringList nomes, parametros;
    QVariantList valores;
    for (const auto& [coluna, valor] : colunas) {
        nomes << QString::fromLatin1(coluna);
        parametros << QLatin1Char(':') + QString::fromLatin1(coluna);
        valores << QString::fromLatin1(valor);
    }
    Executa(c, QStringLiteral("insert into CDOPERC (%1) values (%2)").arg(nomes.join(QStringLiteral(", ")),
                                                                        parametros.join(QStringLiteral(", "))),
            valores);
}

// The cash accounts the shift closing posts the day's takings to, one per
// payment form under a group of their own, and the station parameters
// pointing at them, fuel and services alike: a new station closes its first
// shift with its cash book filled, and the accounts can be renamed or
// pointed elsewhere in the cash-account register and the station
// parameters. Accounts already there and accounts already set are kept.
void GravaContasCaixaPosto(TSQLConnection* c)
{
    if (!FTabelaExiste(c, QStringLiteral("PCONTAS")) || !FTabelaExiste(c, QStringLiteral("PARAPOSTO")))
        return;
    static const struct {
        const char* conta;
        const char* descricao;
        const char* colunas[2]; // fuel, services
    } contas[] = {
        {"05", "RECEBIMENTOS DO POSTO", {}},
        {"0501", "ENCERRANTES E SERVIÇOS", {}},
        {"0501001", "RECEBIMENTO EM DINHEIRO", {"CTACXENCDINHEIRO", "CTACXSERDINHEIRO"}},
        {"0501002", "RECEBIMENTO EM CHEQUE", {"CTACXENCCHEQUE", "CTACXSERCHEQUE"}},
        {"0501003", "RECEBIMENTO EM CHEQUE PRÉ-DATADO", {"CTACXENCCHEQUEPRE", "CTACXSERCHEQUEPRE"}},
        {"0501004", "RECEBIMENTO EM CARTÃO", {"CTACXENCCARTAO", "CTACXSERCARTAO"}},
        {"0501005", "RECEBIMENTO EM CONVÊNIO", {"CTACXENCCONVENIO", "CTACXSERCONVENIO"}},
        {"0501006", "RECEBIMENTO EM TICKETS", {"CTACXENCTIQUETES", "CTACXSERTIQUETES"}},
        {"0501007", "RECEBIMENTO A PRAZO (RECEBER)", {"CTACXENCRECEBER", "CTACXSERRECEBER"}},
        {"0501008", "RECEBIMENTO EM CARTA FRETE", {"CTACXENCCARTAFRETE", "CTACXSERCARTAFRETE"}},
        {"0501009", "RECEBIMENTO EM CTF", {"CTACXENCCTF", "CTACXSERCTF"}},
        {"0501010", "RECEBIMENTO EM CRÉDITO", {"CTACXENCCREDITO", "CTACXSERCREDITO"}},
        {"0501011", "RECEBIMENTO EM CHEQUE TROCO", {"CTACXENCCHTROCO", "CTACXSERCHTROCO"}},
    };
    for (const auto& a : contas) {
        const QString conta = QString::fromLatin1(a.conta);
        if (!Entidades::PlanoContas::Existe(c, conta))
            Executa(c, QStringLiteral("insert into PCONTAS (CONTACX, DESCRICAO, DC) values (:CONTA, :DESCRICAO, 'C')"),
                    {conta, QString::fromUtf8(a.descricao)});
        for (const char* coluna : a.colunas)
            if (coluna)
                Executa(c, QStringLiteral("update PARAPOSTO set %1 = :CONTA where coalesce(trim(%1), '') = ''")
                               .arg(QLatin1String(coluna)),
                        {conta});
    }
}

void GravaPrimeirasLinhas(TSQLConnection* c, const TOpcoesCriacao& o)
{
    TTransacao transacao(c);
    Executa(c, QStringLiteral("insert into EMPRESA (EMPRESA) values (:EMPRESA)"), {o.nomeEmpresa});
    Executa(c, QStringLiteral("insert into FILIAIS (CODEMPRESA, NOMEEMPRESA, RAZAOSOCIAL, ESTADO) "
                              "values ('01', :NOME, :RAZAO, :ESTADO)"),
            {o.nomeFilial, o.nomeEmpresa, o.estadoFilial});
    Executa(c, QStringLiteral("insert into CADUSUA (USUARIO, SENHA) values ('ADMIN', :SENHA)"),
            {FGeraHashSenha(o.senhaAdmin)});
    // One row of each parameter table, with the column defaults.
    for (const char* t : {"PARACAD", "PARAFAT", "PARAPESQ", "PARAPOSTO", "PARAPDV", "PARATLM", "PARANF",
                          "PARAREC", "PARAPAG", "PARACTB", "PARAORC", "PARAINT", "PARARENTABILIDADE"}) {
        // A one-row table never gets a second row.
        if (FTabelaExiste(c, QLatin1String(t)) && Vazia(c, QLatin1String(t)))
            Executa(c, QStringLiteral("insert into %1 default values").arg(QLatin1String(t)));
    }
    Executa(c, QStringLiteral("update PARACAD set ANOBASE = 50, USARINTEG = 'N', USARLOG = 'N'"));
    if (FTabelaExiste(c, QStringLiteral("PARAMPDV")) && Vazia(c, QStringLiteral("PARAMPDV")))
        Executa(c, QStringLiteral("insert into PARAMPDV (CODEMPRESA) values ('01')"));
    // Prices and costs in cents: "6,19" is kept as typed.
    Executa(c, QStringLiteral("update PARAFAT set DECIMAISPRECOSPRODUTO = 2"));
    // A new station numbers its sales itself.
    Executa(c, QStringLiteral("update PARAFAT set NUMERARPDVAUTO = 'S'"));
    Executa(c, QStringLiteral("update PARACAD set DECIMAISPRECOCUSTO = 2"));
    // The product search keys: the code first, then the references.
    Executa(c, QStringLiteral("update PARAPESQ set CHAVE1 = :C1, CHAVE2 = :C2, CHAVE3 = :C3, GRIDREFREP = 'N'"),
            {QStringLiteral("Código Produto"), QStringLiteral("Referência"), QStringLiteral("Referência Fabricante")});
    GravaTabelasFiscais(c);
    GravaExemplos(c);
    GravaExemploNotaDeCupom(c);
    GravaContasCaixaPosto(c);
    if (FTabelaExiste(c, QStringLiteral("PARAMECF")))
        GaranteParamEcfFilial(c, QStringLiteral("01"));
    // The branch's cash balance starts at 0 today, so that its first cash
    // entries have a balance to go to.
    GaranteSaldoCaixaFilial(c, QStringLiteral("01"), QDate::currentDate());
    // Its invoice counter at 0: the first invoice it issues is 00000001.
    GaranteNumeroNotaFilial(c, QStringLiteral("01"));
    GravaPadroesImpressao(c);
    GravaPadroesNotaECusto(c);
    transacao.Confirma();
}

} // namespace

void RegistraAtualizadorHeadless(TAtualizadorHeadless atualizador)
{
    Atualizador() = std::move(atualizador);
}

void CriaArquivoBanco(const QString& arquivo, const QString& usuario, const QString& senha)
{
    // The file is made with synchronous writes off: what the build writes
    // is thrown away if it stops half-way, and they are switched on once the
    // database is complete.
    QByteArray dpb = FDpbUsuario(usuario, senha);
    PAnexaNumeroParametro(dpb, char(isc_dpb_page_size), 16384);
    PAnexaNumeroParametro(dpb, char(isc_dpb_sql_dialect), SQL_DIALECT_V6);
    dpb.append(char(isc_dpb_set_db_charset));
    dpb.append(char(4));
    dpb.append("UTF8", 4);
    PAnexaNumeroParametro(dpb, char(isc_dpb_force_write), 0);
    ISC_STATUS_ARRAY status;
    isc_db_handle db = 0;
    const QByteArray caminho = arquivo.toUtf8();
    if (isc_create_database(status, 0, caminho.constData(), &db, short(dpb.size()), dpb.constData(), 0))
        throw Exception(QStringLiteral("Não foi possível criar o banco de dados %1:\n\n%2").arg(arquivo, FTextoStatusFirebird(status, QStringLiteral("\n"))));
    isc_detach_database(status, &db);
}

namespace {

// The hidden work files of creations whose process is gone (killed, power
// cut) are only clutter: no running creation owns them.
void RemoveTemporariosAbandonados(const QString& arquivo)
{
    const QFileInfo info(arquivo);
    const QString prefixo = QStringLiteral(".%1.criando-").arg(info.fileName());
    QDir pasta = info.absoluteDir();
    const QStringList restos = pasta.entryList({prefixo + QLatin1Char('*')}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& nome : restos) {
        bool ok = false;
        const qint64 pid = nome.mid(prefixo.size()).toLongLong(&ok);
        if (!ok || pid <= 0)
            continue;
        // kill(pid, 0) tells whether the process exists without touching it;
        // EPERM means it exists under another user.
        const bool vivo = pid != QCoreApplication::applicationPid() && (::kill(pid_t(pid), 0) == 0 || errno != ESRCH);
        if (vivo)
            continue;
        QFile::remove(pasta.filePath(nome));
    }
}

} // namespace

void ApagaArquivoBanco(const QString& arquivo, const QString& usuario, const QString& senha)
{
    // Attach and drop: works for a local file and for a server alike.
    const QByteArray dpb = FDpbUsuario(usuario, senha);
    ISC_STATUS_ARRAY status;
    isc_db_handle db = 0;
    const QByteArray caminho = arquivo.toUtf8();
    if (isc_attach_database(status, 0, caminho.constData(), &db, short(dpb.size()), dpb.constData()) == 0) {
        if (isc_drop_database(status, &db) == 0)
            return;
        isc_detach_database(status, &db);
    }
    if (Local(arquivo))
        QFile::remove(arquivo);
}

QString ArquivoTemporarioCriacao(const QString& arquivo)
{
    const QFileInfo info(arquivo);
    return info.absoluteDir().filePath(QStringLiteral(".%1.criando-%2")
                                           .arg(info.fileName())
                                           .arg(QCoreApplication::applicationPid()));
}

void CriaBaseDados(const TOpcoesCriacao& o)
{
    if (o.arquivo.trimmed().isEmpty())
        throw Exception(QStringLiteral("Informe o arquivo do banco de dados a criar."));
    if (o.senhaAdmin.isEmpty())
        throw Exception(QStringLiteral("Informe a senha do usuário ADMIN."));
    const bool local = Local(o.arquivo);
    // A local database is built in a file beside the target and takes the
    // target's name only when complete: an interrupted creation never leaves
    // a half-made database where the program looks for one.
    QString destino = o.arquivo;
    if (local) {
        const QFileInfo info(o.arquivo);
        if (info.exists())
            throw Exception(QStringLiteral("O arquivo %1 já existe. Nada foi alterado: escolha outro nome ou "
                                           "remova o arquivo antes de criar a base.").arg(o.arquivo));
        if (!QDir().mkpath(info.absolutePath()))
            throw Exception(QStringLiteral("Não foi possível criar a pasta %1.").arg(info.absolutePath()));
        destino = ArquivoTemporarioCriacao(o.arquivo);
        // Also the one left by an earlier run of this same process id.
        RemoveTemporariosAbandonados(o.arquivo);
    }
    CriaArquivoBanco(destino, o.usuarioBanco, o.senhaBanco);
    try {
        // The build writes thousands of pages many times over; synchronous
        // writes for each would make it take minutes on a busy disk. The
        // file is made without them (a file cut off half-way is thrown away
        // anyway) and they are switched on once the database is complete.
        {
            TSQLConnection conexao(QStringLiteral("ZeZidivud"));
            conexao.Configura(destino, o.usuarioBanco, o.senhaBanco);
            conexao.Open();
            TCarregaBase().Carrega(&conexao);
            // The first rows come before the update steps, so that their
            // fills and seeds reach them.
            GravaPrimeirasLinhas(&conexao, o);
            if (Atualizador()) {
                const QStringList erros = Atualizador()(&conexao);
                if (!erros.isEmpty())
                    throw Exception(QStringLiteral("A atualização da base registrou erros:\n\n%1").arg(erros.join(QLatin1Char('\n'))));
            }
            conexao.Close();
        }
        DefineGravacaoForcada(destino, o.usuarioBanco, o.senhaBanco, true);
        // A stop asked for during the build leaves nothing at the target.
        PVerificaEncerramento();
        // QFile::rename never replaces an existing file.
        if (local && !QFile::rename(destino, o.arquivo))
            throw Exception(QStringLiteral("Não foi possível gravar o banco de dados em %1 (o arquivo já existe ou a "
                                           "pasta não permite gravação).").arg(o.arquivo));
    } catch (...) {
        ApagaArquivoBanco(destino, o.usuarioBanco, o.senhaBanco);
        throw;
    }
}
