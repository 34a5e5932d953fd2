#include "schema/steps/SementesNFe.h"

#include "core/Excecoes.h"
#include "core/PastaPrograma.h"
#include "core/db/Conexao.h"
#include "core/db/DataSet.h"
#include "schema/AtualizaBaseDados.h"

#include <QDir>
#include <QSettings>
#include <QStringList>
#include <QVariantList>
#include <utility>
#include <vector>

namespace {

int ProximoCodigo(TQuery& q, const QString& tabela)
{
    q.Close();
    q.SQL().SetText(QStringLiteral("SELECT COALESCE(MAX(CODIGO), 0) + 1 FROM ") + tabela);
    q.Open();
    const int codigo = q.Fields(0).AsInteger();
    q.Close();
    return codigo;
}

} // namespace

void PAlteraParaNFeImp(TAtualizaBaseDados& a)
{
    TQuery q;
    q.SetConnection(a.Conexao());
    // The branch code is qualified: both tables carry it.
    q.SQL().SetText(QStringLiteral("SELECT PARANFE.CODEMPRESA, PARANFE.DIRETORIOXSD FROM FILIAIS "
                                   "INNER JOIN PARANFE ON FILIAIS.CODEMPRESA = PARANFE.CODEMPRESA "
                                   "ORDER BY PARANFE.CODEMPRESA"));
    q.Open();
    std::vector<std::pair<QString, QVariant>> filiais;
    for (; !q.Eof(); q.Next())
        filiais.emplace_back(q.Fields(0).AsString(), q.Fields(1).Value());
    q.Close();
    if (filiais.empty())
        return;

    try {
        ConfirmaTransacaoDbx(a.Conexao());
        IniciaTransacaoDbx(a.Conexao());
        for (const auto& [empresa, diretorio] : filiais) {
            for (const QString versao : {QStringLiteral("1.10"), QStringLiteral("2.00")}) {
                q.Close();
                q.SQL().SetText(QStringLiteral("SELECT CODIGO FROM PARANFEIMP WHERE CODEMPRESA = :P0 AND VERSAOLAYOUT = :P1"));
                q.ParamByName(QStringLiteral("P0")).SetValue(empresa);
                q.ParamByName(QStringLiteral("P1")).SetValue(versao);
                q.Open();
                const bool existe = !q.IsEmpty() && !q.Fields(0).AsString().trimmed().isEmpty();
                q.Close();
                if (existe)
                    continue;

                const int codigo = ProximoCodigo(q, QStringLiteral("PARANFEIMP"));
                q.SQL().SetText(QStringLiteral("INSERT INTO PARANFEIMP (CODIGO, CODEMPRESA, VERSAOLAYOUT, DIRETORIOXSD) "
                                               "VALUES (:P0, :P1, :P2, :P3)"));
                q.ParamByName(QStringLiteral("P0")).SetValue(codigo);
                q.ParamByName(QStringLiteral("P1")).SetValue(empresa);
                q.ParamByName(QStringLiteral("P2")).SetValue(versao);
                q.ParamByName(QStringLiteral("P3")).SetValue(diretorio);
                q.ExecSQL();

                const QString arquivos[] = {QStringLiteral("leiauteNFe_v") + versao + QStringLiteral(".xsd"),
                                            QStringLiteral("procNFe_v") + versao + QStringLiteral(".xsd")};
                for (int ordem = 1; ordem <= 2; ++ordem) {
                    const int codXsd = ProximoCodigo(q, QStringLiteral("PARANFEIMPXSD"));
                    q.SQL().SetText(QStringLiteral("INSERT INTO PARANFEIMPXSD (CODIGO, CODEMPRESA, CODPARANFEIMP, ORDEM, "
                                                   "NOMEARQUIVO) VALUES (:P0, :P1, :P2, :P3, :P4)"));
                    q.ParamByName(QStringLiteral("P0")).SetValue(codXsd);
                    q.ParamByName(QStringLiteral("P1")).SetValue(empresa);
                    q.ParamByName(QStringLiteral("P2")).SetValue(codigo);
                    q.ParamByName(QStringLiteral("P3")).SetValue(ordem);
                    q.ParamByName(QStringLiteral("P4")).SetValue(arquivos[ordem - 1]);
                    q.ExecSQL();
                }
            }
        }
        ConfirmaTransacaoDbx(a.Conexao());
    } catch (const Exception& e) {
        // fbRegistraErro rolls the open transaction back.
        a.fbRegistraErro(QStringLiteral("PAlteraParaNFeXSDv200"),
                         QStringLiteral("Erro na atualização ParaNFeImp e ParaNFeImpXsd : ") + e.Message());
    }
}

namespace {

// Runs the writing statement of a seed in a transaction of its own; a
// failure is rolled back and logged under the label.
void GravaSemente(TAtualizaBaseDados& a, const QString& sql, const QVariantList& valores, const QString& rotulo)
{
    TQuery q;
    q.SetConnection(a.Conexao());
    try {
        q.SQL().SetText(sql);
        for (int i = 0; i < valores.size(); ++i)
            q.Params().Items(i).SetValue(valores[i]);
        ConfirmaTransacaoDbx(a.Conexao());
        IniciaTransacaoDbx(a.Conexao());
        q.ExecSQL();
        ConfirmaTransacaoDbx(a.Conexao());
    } catch (const std::exception& e) {
        CancelaTransacaoDbx(a.Conexao());
        a.fbRegistraErro(rotulo, QStringLiteral("Exceção: ") + QString::fromUtf8(e.what()));
    }
}

void AlteraWebService(TAtualizaBaseDados& a, const QString& uf, const QString& tipo, const QString& ambiente,
                      const QString& url, const QString* versao)
{
    // The row is found by the table's key alone, whatever version it holds:
    // a versioned write over a row of no version (or of another version)
    // updates its address and version instead of inserting the key twice.
    const QString chave = QStringLiteral("UFWS = :P0 AND TIPOWS = :P1 AND TIPOAMB = :P2");
    const QVariantList valoresChave = {uf, tipo, ambiente};

    TQuery q;
    q.SetConnection(a.Conexao());
    q.SQL().SetText(QStringLiteral("SELECT URLWS FROM PARANFEWS WHERE ") + chave);
    for (int i = 0; i < valoresChave.size(); ++i)
        q.Params().Items(i).SetValue(valoresChave[i]);
    q.Open();
    const bool existe = !q.IsEmpty();
    q.Close();

    const QString rotulo = versao ? QStringLiteral("PAlterarWebService ")
                                  : QStringLiteral("PAlterarWebService TAB: PARANFEWS ");
    if (!existe) {
        QVariantList valores = {uf, tipo, ambiente, url};
        if (versao)
            valores << *versao;
        GravaSemente(a,
                     versao ? QStringLiteral("INSERT INTO PARANFEWS (UFWS, TIPOWS, TIPOAMB, URLWS, VERSAOXML) "
                                             "VALUES (:P0, :P1, :P2, :P3, :P4)")
                            : QStringLiteral("INSERT INTO PARANFEWS (UFWS, TIPOWS, TIPOAMB, URLWS) VALUES (:P0, :P1, :P2, :P3)"),
                     valores, rotulo);
    } else if (versao) {
        GravaSemente(a, QStringLiteral("UPDATE PARANFEWS SET URLWS = :PU, VERSAOXML = :PV WHERE ") + chave,
                     QVariantList{url, *versao} + valoresChave, rotulo);
    } else {
        GravaSemente(a, QStringLiteral("UPDATE PARANFEWS SET URLWS = :PU WHERE ") + chave,
                     QVariantList{url} + valoresChave, rotulo);
    }
}

void AlteraParaNFeXsd(TAtualizaBaseDados& a, const QString& tipo, int ordem, const QString& arquivo,
                      const QString* versao)
{
    TQuery q;
    q.SetConnection(a.Conexao());
    q.SQL().SetText(QStringLiteral("SELECT IDNFEXSD FROM PARANFEXSD WHERE TIPOARQUIVO = :P0 AND ORDEM = :P1") +
                    (versao ? QStringLiteral(" AND VERSAOXML = :P2") : QString()) + QStringLiteral(" ORDER BY IDNFEXSD"));
    q.Params().Items(0).SetValue(tipo);
    q.Params().Items(1).SetValue(ordem);
    if (versao)
        q.Params().Items(2).SetValue(*versao);
    q.Open();
    const bool existe = !q.IsEmpty();
    const QVariant id = existe ? q.Fields(0).Value() : QVariant();
    q.Close();

    const QString rotulo = QStringLiteral("PAlterarParaNFeXsd TAB: ParaNfeXsd");
    if (existe) {
        GravaSemente(a, QStringLiteral("UPDATE PARANFEXSD SET NOMEARQUIVO = :P0 WHERE IDNFEXSD = :P1"), {arquivo, id},
                     rotulo);
        return;
    }
    q.SQL().SetText(QStringLiteral("SELECT COALESCE(MAX(IDNFEXSD), 0) FROM PARANFEXSD"));
    q.Open();
    const int novo = q.Fields(0).AsInteger() + 1;
    q.Close();
    if (versao)
        GravaSemente(a,
                     QStringLiteral("INSERT INTO PARANFEXSD (IDNFEXSD, TIPOARQUIVO, ORDEM, NOMEARQUIVO, VERSAOXML) "
                                    "VALUES (:P0, :P1, :P2, :P3, :P4)"),
                     {novo, tipo, ordem, arquivo, *versao}, rotulo);
    else
        GravaSemente(a,
                     QStringLiteral("INSERT INTO PARANFEXSD (IDNFEXSD, TIPOARQUIVO, ORDEM, NOMEARQUIVO) "
                                    "VALUES (:P0, :P1, :P2, :P3)"),
                     {novo, tipo, ordem, arquivo}, rotulo);
}

struct TLinhaWS
{
    QString uf, tipo, ambiente, url;
};

// Services 1, 2, ... of one authority in one environment, then its
// consultation page ("C").
void Servicos(std::vector<TLinhaWS>& linhas, const QString& uf, const QString& ambiente, const QStringList& urls,
              const QString& consulta)
{
    for (int i = 0; i < urls.size(); ++i)
        linhas.push_back({uf, QString::number(i + 1), ambiente, urls[i]});
    linhas.push_back({uf, QStringLiteral("C"), ambiente, consulta});
}

QStringList Prefixados(const QString& base, const QStringList& nomes, const QString& sufixo = QString())
{
    QStringList r;
    for (const QString& n : nomes)
        r << base + n + sufixo;
    return r;
}

const QStringList kServicos2 = {QStringLiteral("NfeStatusServico2"), QStringLiteral("NfeRecepcao2"),
                                QStringLiteral("NfeRetRecepcao2"),   QStringLiteral("NfeCancelamento2"),
                                QStringLiteral("NfeInutilizacao2"),  QStringLiteral("NfeConsulta2")};

std::vector<TLinhaWS> EnderecosEstados()
{
    std::vector<TLinhaWS> r;
    // Minas Gerais.
    const QStringList mg = {QStringLiteral("NfeStatus2"),       QStringLiteral("NfeRecepcao2"),
                            QStringLiteral("NfeRetRecepcao2"),  QStringLiteral("NfeCancelamento2"),
                            QStringLiteral("NfeInutilizacao2"), QStringLiteral("NfeConsulta2")};
    for (const auto& [amb, host] : {std::pair{QStringLiteral("1"), QStringLiteral("nfe.fazenda.mg.gov.br")},
                                    std::pair{QStringLiteral("2"), QStringLiteral("hnfe.fazenda.mg.gov.br")}}) {
        QStringList urls = Prefixados(QStringLiteral("https://") + host + QStringLiteral("/nfe2/services/"), mg);
        urls << QStringLiteral("https://") + host + QStringLiteral("/nfe/services/CadConsultaCadastro");
        Servicos(r, QStringLiteral("MG"), amb, urls,
                 QStringLiteral("http://") + host + QStringLiteral("/consulta/Consulta.do?act=consultarDetalhada"));
    }
    // São Paulo: the homologation services 1-6 are spelt in mixed case.
    const QString spConsulta =
        QStringLiteral("http://nfe.fazenda.sp.gov.br/ConsultaNFe/consulta/publica/ConsultarNFe.aspx");
    {
        const QString base = QStringLiteral("https://nfe.fazenda.sp.gov.br/nfeweb/services/");
        Servicos(r, QStringLiteral("SP"), QStringLiteral("1"),
                 Prefixados(base,
                            {QStringLiteral("nfestatusservico2"), QStringLiteral("nferecepcao2"),
                             QStringLiteral("nferetrecepcao2"), QStringLiteral("nfecancelamento2"),
                             QStringLiteral("nfeinutilizacao2"), QStringLiteral("nfeconsulta2"),
                             QStringLiteral("cadconsultacadastro2")},
                            QStringLiteral(".asmx")),
                 spConsulta);
        const QString hom = QStringLiteral("https://homologacao.nfe.fazenda.sp.gov.br/nfeweb/services/");
        QStringList urls = Prefixados(hom, kServicos2, QStringLiteral(".asmx"));
        urls << hom + QStringLiteral("cadconsultacadastro2.asmx");
        Servicos(r, QStringLiteral("SP"), QStringLiteral("2"), urls, spConsulta);
    }
    // Goiás.
    Servicos(r, QStringLiteral("GO"), QStringLiteral("1"),
             Prefixados(QStringLiteral("https://nfe.sefaz.go.gov.br/nfe/services/v2/"), kServicos2, QStringLiteral("?wsdl")),
             QStringLiteral("https://nfe.sefaz.go.gov.br acesse consultas >> consulta completa"));
    Servicos(r, QStringLiteral("GO"), QStringLiteral("2"),
             Prefixados(QStringLiteral("https://homolog.sefaz.go.gov.br/nfe/services/v2/"), kServicos2,
                        QStringLiteral("?wsdl")),
             QStringLiteral("https://projetos.sefaz.go.gov.br/nfe/index.php?idEditoria=3631"));
    // The RS layout of paths, used by the virtual authority and by RS itself.
    const QStringList caminhosRS = {QStringLiteral("/ws/NfeStatusServico/NfeStatusServico2.asmx"),
                                    QStringLiteral("/ws/Nferecepcao/NFeRecepcao2.asmx"),
                                    QStringLiteral("/ws/NfeRetRecepcao/NfeRetRecepcao2.asmx"),
                                    QStringLiteral("/ws/NfeCancelamento/NfeCancelamento2.asmx"),
                                    QStringLiteral("/ws/nfeinutilizacao/nfeinutilizacao2.asmx"),
                                    QStringLiteral("/ws/NfeConsulta/NfeConsulta2.asmx")};
    const auto comHost = [](const QString& host, const QStringList& caminhos) {
        QStringList urls;
        for (const QString& c : caminhos)
            urls << QStringLiteral("https://") + host + c;
        return urls;
    };
    Servicos(r, QStringLiteral("SV"), QStringLiteral("1"), comHost(QStringLiteral("nfe.sefazvirtual.rs.gov.br"), caminhosRS),
             QStringLiteral("http://www.sefaz.rs.gov.br/NFE/NFE-COM.aspx"));
    Servicos(r, QStringLiteral("SV"), QStringLiteral("2"),
             comHost(QStringLiteral("homologacao.nfe.sefazvirtual.rs.gov.br"), caminhosRS),
             QStringLiteral("http://www.sefaz.rs.gov.br/NFE/NFE-COM.aspx"));
    // The national virtual authority.
    Servicos(r, QStringLiteral("AN"), QStringLiteral("1"),
             comHost(QStringLiteral("www.sefazvirtual.fazenda.gov.br"),
                     {QStringLiteral("/NFeStatusServico2/NFeStatusServico2.asmx"),
                      QStringLiteral("/NfeRecepcao2/NfeRecepcao2.asmx"),
                      QStringLiteral("/NFeRetRecepcao2/NFeRetRecepcao2.asmx"),
                      QStringLiteral("/NFeCancelamento2/NFeCancelamento2.asmx"),
                      QStringLiteral("/NFeInutilizacao2/NFeInutilizacao2.asmx"),
                      QStringLiteral("/nfeconsulta2/nfeconsulta2.asmx")}),
             QStringLiteral("http://www.sefaz.es.gov.br/informacoes/nfe/consulta/consultanfe.php"));
    {
        QStringList caminhos;
        for (const QString& n : kServicos2)
            caminhos << QStringLiteral("/") + n + QStringLiteral("/") + n + QStringLiteral(".asmx");
        Servicos(r, QStringLiteral("AN"), QStringLiteral("2"), comHost(QStringLiteral("hom.sefazvirtual.fazenda.gov.br"), caminhos),
                 QStringLiteral("https://hom.nfe.fazenda.gov.br/portal/FormularioDePesquisa.aspx?tipoconsulta=completa"));
    }
    // Bahia.
    const QString baConsulta =
        QStringLiteral("http://www.sefaz.ba.gov.br e acesse Inspetoria Eletrônica >> Nota Fiscal -> Eletrônica Chave Acesso");
    Servicos(r, QStringLiteral("BA"), QStringLiteral("1"),
             Prefixados(QStringLiteral("https://nfe.sefaz.ba.gov.br/webservices/nfenw/"), kServicos2, QStringLiteral(".asmx")),
             baConsulta);
    Servicos(r, QStringLiteral("BA"), QStringLiteral("2"),
             Prefixados(QStringLiteral("https://hnfe.sefaz.ba.gov.br/webservices/nfenw/"), kServicos2, QStringLiteral(".asmx")),
             baConsulta);
    // Rio Grande do Sul.
    Servicos(r, QStringLiteral("RS"), QStringLiteral("1"), comHost(QStringLiteral("nfe.sefaz.rs.gov.br"), caminhosRS),
             QStringLiteral("https://www.sefaz.rs.gov.br/NFE/NFE-COM.aspx"));
    Servicos(r, QStringLiteral("RS"), QStringLiteral("2"), comHost(QStringLiteral("homologacao.nfe.sefaz.rs.gov.br"), caminhosRS),
             QStringLiteral("https://www.sefaz.rs.gov.br/NFE/NFE-COM.aspx"));
    // Mato Grosso.
    Servicos(r, QStringLiteral("MT"), QStringLiteral("1"),
             Prefixados(QStringLiteral("https://nfe.sefaz.mt.gov.br/nfews/v2/services/"), kServicos2),
             QStringLiteral("http://www.nfe.fazenda.gov.br/portal/"));
    Servicos(r, QStringLiteral("MT"), QStringLiteral("2"),
             Prefixados(QStringLiteral("https://homologacao.sefaz.mt.gov.br/nfews/v2/services/"), kServicos2),
             QStringLiteral("https://hom.nfe.fazenda.gov.br/portal/"));
    // Mato Grosso do Sul.
    for (const auto& [amb, caminho] : {std::pair{QStringLiteral("1"), QStringLiteral("/producao/services2/")},
                                       std::pair{QStringLiteral("2"), QStringLiteral("/homologacao/services2/")}}) {
        QStringList nomes = kServicos2;
        nomes << QStringLiteral("CadConsultaCadastro2");
        Servicos(r, QStringLiteral("MS"), amb,
                 Prefixados(QStringLiteral("https://nfe.fazenda.ms.gov.br") + caminho, nomes),
                 QStringLiteral("https://www.dfe.ms.gov.br/consultaNFe-v2/index.jsp"));
    }
    return r;
}

std::vector<TLinhaWS> EnderecosPernambuco()
{
    std::vector<TLinhaWS> r;
    QStringList nomes = kServicos2;
    nomes << QStringLiteral("CadConsultaCadastro2");
    Servicos(r, QStringLiteral("PE"), QStringLiteral("1"),
             Prefixados(QStringLiteral("https://nfe.sefaz.pe.gov.br/nfe-service/services/"), nomes),
             QStringLiteral("http://www.sefaz.pe.gov.br/"));
    Servicos(r, QStringLiteral("PE"), QStringLiteral("2"),
             Prefixados(QStringLiteral("https://nfehomolog.sefaz.pe.gov.br/nfe-service/services/"), nomes),
             QStringLiteral("http://www.sefaz.pe.gov.br/"));
    return r;
}

void GravaEnderecos(TAtualizaBaseDados& a, const std::vector<TLinhaWS>& linhas, const QString& rotulo)
{
    try {
        for (const TLinhaWS& l : linhas)
            PAlterarWebService(a, l.uf, l.tipo, l.ambiente, FEnderecoNFeInstalacao(l.url), QStringLiteral("2.00"));
    } catch (const std::exception& e) {
        a.fbRegistraErro(rotulo, QStringLiteral("Erro ao gerar ParaNfeWS: ") + QString::fromUtf8(e.what()));
    }
}

} // namespace

void PAlterarWebService(TAtualizaBaseDados& a, const QString& uf, const QString& tipo, const QString& ambiente,
                        const QString& url)
{
    AlteraWebService(a, uf, tipo, ambiente, url, nullptr);
}

void PAlterarWebService(TAtualizaBaseDados& a, const QString& uf, const QString& tipo, const QString& ambiente,
                        const QString& url, const QString& versao)
{
    AlteraWebService(a, uf, tipo, ambiente, url, &versao);
}

void PAlterarParaNFeXsd(TAtualizaBaseDados& a, const QString& tipo, int ordem, const QString& arquivo)
{
    AlteraParaNFeXsd(a, tipo, ordem, arquivo, nullptr);
}

void PAlterarParaNFeXsd(TAtualizaBaseDados& a, const QString& tipo, int ordem, const QString& arquivo,
                        const QString& versao)
{
    AlteraParaNFeXsd(a, tipo, ordem, arquivo, &versao);
}

void PAlteraParaNfeWSv200(TAtualizaBaseDados& a)
{
    GravaEnderecos(a, EnderecosEstados(), QStringLiteral("PAlteraParaNfeWSv200"));
    // Pernambuco's list runs even when the one above ended early.
    GravaEnderecos(a, EnderecosPernambuco(), QStringLiteral("PAlteraWebServicePernambuco"));
}

void PAlteraParaNFeXSDv200(TAtualizaBaseDados& a)
{
    struct TArquivo
    {
        const char* tipo;
        int ordem;
        const char* arquivo;
    };
    static const TArquivo arquivos[] = {
        {"NFE", 2, "tiposBasico_v1.03.xsd"},    {"NFE", 3, "leiauteNFe_v2.00.xsd"},
        {"NFE", 4, "nfe_v2.00.xsd"},            {"NPD", 1, "leiauteNFe_v2.00.xsd"},
        {"NPD", 2, "procNFe_v2.00.xsd"},        {"PCN", 1, "leiauteCancNFe_v2.00.xsd"},
        {"PCN", 2, "procCancNFe_v2.00.xsd"},    {"DPC", 1, "leiauteDPEC_v1.01.xsd"},
        {"DPC", 2, "envDPEC_v1.01.xsd"},        {"CDP", 1, "leiauteDPEC_v1.01.xsd"},
        {"CDP", 2, "consDPEC_v1.01.xsd"},
    };
    try {
        for (const TArquivo& x : arquivos)
            PAlterarParaNFeXsd(a, QString::fromLatin1(x.tipo), x.ordem, QString::fromLatin1(x.arquivo),
                               QStringLiteral("2.00"));
    } catch (const std::exception& e) {
        a.fbRegistraErro(QStringLiteral("PAlteraParaNFeXSDv200"),
                         QStringLiteral("Erro ao atualizar ParaNfeXSD: ") + QString::fromUtf8(e.what()));
    }
    PAlteraParaNFeImp(a);
}

QList<TEnderecoWSNFe> FEnderecosWSNFe200()
{
    QList<TEnderecoWSNFe> r;
    for (const auto& lista : {EnderecosEstados(), EnderecosPernambuco()})
        for (const TLinhaWS& l : lista)
            r.append({l.uf, l.tipo, l.ambiente, FEnderecoNFeInstalacao(l.url)});
    return r;
}

void PGravaSementeNFe(TAtualizaBaseDados& a, const QString& sql, const QVariantList& valores, const QString& rotulo)
{
    GravaSemente(a, sql, valores, rotulo);
}

QString FEnderecoNFeInstalacao(const QString& url)
{
    const qsizetype inicio = url.indexOf(QStringLiteral("://"));
    if (inicio < 0)
        return url;
    const qsizetype fim = [&] {
        for (qsizetype i = inicio + 3; i < url.size(); ++i)
            if (url[i] == QLatin1Char('/') || url[i] == QLatin1Char('?') || url[i] == QLatin1Char(' '))
                return i;
        return url.size();
    }();
    const QString host = url.mid(inicio + 3, fim - inicio - 3);
    QSettings ini(QDir(PastaPrograma()).filePath(QStringLiteral("Dudorer.ini")), QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("HostsNFe"));
    const QString novo = ini.value(host).toString().trimmed();
    ini.endGroup();
    if (novo.isEmpty())
        return url;
    return url.left(inicio + 3) + novo + url.mid(fim);
}
