/*
 * Builds the records of a Sintegra fiscal file in memory. PGeraRegistros opens read-only
 * transactions, resets the record tables and caches, loads the branch and the options, then runs
 * the builders that each option turns on. The builders feed the PAdicionaRegistro adders. These
 * merge lines by the key that each table's chaveDe lambda, set in the constructor, makes with
 * Chave, and they sum the amounts of merged lines. Product lines (record 75) are filled from a
 * product register read once per connection. OrdenaTabelas then puts each table in field order;
 * divergence texts, the options and the progress callback are shared by all builders.
 */
#include "fiscal/sintegra/DMSintegra.h"

#include "core/Encerramento.h"
#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/LoginContext.h"
#include "core/PastaPrograma.h"
#include "core/db/Conexao.h"
#include "core/db/Dicionario.h"
#include "core/db/Query.h"
#include "core/db/Transacao.h"
#include "core/entidades/Filial.h"
#include "fiscal/sintegra/ConsultaSintegra.h"

#include <QDir>
#include <optional>
#include <QSettings>

using namespace Sintegra;

namespace Sintegra {
// Joins the parts into one map key, each followed by the 0x1f control character, so ("ab","c") and
// ("a","bc") give different keys unless a part itself holds that character.
QString Chave(std::initializer_list<QString> partes)
{
    // Its room taken at once: one allocation per key.
    qsizetype tamanho = 0;
    // One extra character per part for its separator, matching the appends below.
    for (const QString& p : partes)
        tamanho += p.size() + 1;
    QString r;
    r.reserve(tamanho);
    for (const QString& p : partes) {
        r += p;
        r += QChar(0x1f);
    }
    return r;
}
} // namespace Sintegra

namespace {

// Every amount a summing adder adds goes through here, rounded to two places by ArredondaCasas
// first, so a merged total is the sum of already rounded parts.
double Soma2(double valor) { return ArredondaCasas(2, valor); }

// A blank or all-space registration becomes the literal ISENTO; any other text is kept as given,
// untrimmed.
QString IeOuIsento(const QString& ie) { return ie.trimmed().isEmpty() ? QStringLiteral("ISENTO") : ie; }

// Orders two records by whatever the projection returns; with a std::tie tuple the fields are
// compared left to right and the first unequal one decides.
template <class R, class F>
bool MenorPor(const R& a, const R& b, F campos)
{
    return campos(a) < campos(b);
}

} // namespace

TDMSintegra::TDMSintegra()
{
    // Each chaveDe names the fields whose equal values make two additions one line of that table:
    // two record-51 additions with the same date, number, series, CFOP and CGC land on a single
    // line and their amounts add up.
    Tipo50.chaveDe = [](const TReg50& r) {
        return Chave({r.DataEmissao, r.numnf, r.SerieNf, r.cfop, r.aliqicms, r.CGC});
    };
    Tipo51.chaveDe = [](const TReg51& r) { return Chave({r.dataemissao, r.numnf, r.serienf, r.cfop, r.cgc}); };
    Tipo53.chaveDe = [](const TReg53& r) {
        return Chave({r.DataEmissao, r.numnf, r.SerieNf, r.cfop, r.CGC, r.CodAntecipacao});
    };
    Tipo61.chaveDe = [](const TReg61& r) { return Chave({r.DataEmissao, r.modelonf, r.SerieNf, r.SubSerie}); };
    Tipo61R.chaveDe = [](const TReg61R& r) { return Chave({r.MesAno, r.CodProd, r.AliquotaICMS}); };
    Tipo70.chaveDe = [](const TReg70& r) { return Chave({r.DataEmissao, r.Numero, r.CGC}); };
    Tipo75.chaveDe = [](const TReg75& r) { return Chave({r.CodProd}); };
    Tipo60M.chaveDe = [](const TReg60M& r) { return Chave({r.DataEmissao, r.NumSerie}); };
    Tipo60A.chaveDe = [](const TReg60A& r) { return Chave({r.DataEmissao, r.NumSerie, r.AliqICMS}); };
    Tipo60D.chaveDe = [](const TReg60D& r) { return Chave({r.DataEmissao, r.NumSerie, r.CodProd}); };
    Tipo60R.chaveDe = [](const TReg60R& r) { return Chave({r.CodProd}); };
    Tipo88DGam.chaveDe = [](const TReg88D& r) { return Chave({r.CNPJ, r.Modelo, r.Serie, r.Numero, r.CFOP}); };
    Tipo88EGam.chaveDe = [](const TReg88E& r) { return Chave({r.CodProd}); };
    Tipo88SP03.chaveDe = [](const TReg88SP03& r) {
        // Record 88SP03 also keys on the internal rate, turned to text by QString::number, so
        // lines that differ only in that rate stay apart.
        return Chave({r.DataEntrada, r.NumeroNF, r.SerieNF, r.CFOP, r.Aliquota, r.CNPJ, QString::number(r.AliqInterna)});
    };
    Tipo88SP05.chaveDe = [](const TReg88SP05& r) { return Chave({r.DataEntrada, r.NumeroNF, r.SerieNF, r.CNPJ}); };
    // The restitution segments come from the local connection, or the main one when no local is
    // registered; the column is checked first, so a database without it leaves
    // SegmentosRestituicao as it was.
    TConexao* local = ZeZidivudLocal();
    if (local && FCampoExiste(local, QStringLiteral("PARALIV"), QStringLiteral("SEGMENTOSRESTITUICAO"))) {
        auto q = Abre(local, QStringLiteral("SELECT SEGMENTOSRESTITUICAO FROM PARALIV"));
        // An empty PARALIV leaves the value unchanged; otherwise the field of the row the query
        // stands on is taken.
        if (!q->IsEmpty())
            SegmentosRestituicao = q->FieldByName(QStringLiteral("SEGMENTOSRESTITUICAO")).AsString();
    }
}

TDMSintegra::~TDMSintegra() = default;

// Looked up by name on every call; nothing is cached here.
TConexao* TDMSintegra::ZeZidivud() const { return FLocalizaConexao(QStringLiteral("ZeZidivud")); }

// Without a registered local connection callers get the main one; PGeraRegistros compares the two
// to know whether a second transaction is needed.
TConexao* TDMSintegra::ZeZidivudLocal() const
{
    TConexao* c = FLocalizaConexao(QStringLiteral("ZeZidivudLocal"));
    return c ? c : ZeZidivud();
}

// Only the period's end date decides: an end on or before the first cut-off gives 1, on or before
// the second gives 2, any later end gives 3.
int TDMSintegra::FCodigoConvenio(const QDate& dataFim)
{
    if (dataFim <= QDate(2002, 12, 31))
        return 1;
    if (dataFim <= QDate(2003, 12, 31))
        return 2;
    return 3;
}

void TDMSintegra::Passo(const QString& texto, int atual, int total)
{
    // Every builder's loop passes here once per row: a stop asked for (the
    // program is ending) ends the run, which leaves no file.
    PVerificaEncerramento();
    // The callback is optional; without one only the stop check runs.
    if (Progresso)
        Progresso(texto, atual, total);
}

// Texts compare exactly: the same warning twice is kept once, two warnings differing only in a
// note number are both kept, and with messages off nothing is recorded at all.
void TDMSintegra::PAdicionaDivergencia(const QString& texto)
{
    // Each text once: the set answers in constant time where the list
    // would be scanned for every warning of a long month.
    if (Opcoes.MostraMensagens && !m_divergenciasVistas.contains(texto)) {
        m_divergenciasVistas.insert(texto);
        Divergencias << texto;
    }
}

// Empties the record tables and the lookup caches so a second run on the same object starts from
// nothing and reads the product and CST registers afresh.
void TDMSintegra::PPreparaTabelas()
{
    Tipo50.Limpa();
    Tipo51.Limpa();
    Tipo53.Limpa();
    Tipo54.Limpa();
    Tipo55.Limpa();
    Tipo60M.Limpa();
    Tipo60A.Limpa();
    Tipo60D.Limpa();
    Tipo60I.Limpa();
    Tipo60R.Limpa();
    Tipo61.Limpa();
    Tipo61R.Limpa();
    Tipo70.Limpa();
    Tipo74.Limpa();
    Tipo75.Limpa();
    Tipo88SP02.Limpa();
    Tipo88SP03.Limpa();
    Tipo88SP04.Limpa();
    Tipo88SP05.Limpa();
    Tipo88CGam.Limpa();
    Tipo88DGam.Limpa();
    Tipo88EGam.Limpa();
    Tipo88QGam.Limpa();
    Tipo88stes.Limpa();
    Tipo88stitnf.Limpa();
    Tipo88EAN.Limpa();
    Tipo88SME.Limpa();
    Tipo88SMS.Limpa();
    Tipo88DV.Limpa();
    Tron.Limpa();
    m_produtoExiste.clear();
    m_cadastros.clear();
    // Dropped with the caches so the next Cadastros call without a connection picks the default
    // connection again.
    m_conexaoCadastros = nullptr;
    m_numeros50Proprios.clear();
    m_series50Proprios.clear();
    m_aliquotaUF.clear();
    m_codTabSef.clear();
    m_aliquotaInterna.clear();
    // The three numeric caches go back to -1 together with the maps above.
    m_aliquotaEstado = -1;
    m_restituicaoTratados.clear();
    m_emiteMapaResumo = -1;
    m_icmsFreteEstado = -1;
}

void TDMSintegra::PAbreFilial()
{
    // Filiais stays open after this; PGeraRegistros reads its current row through the campo
    // lambda, so the query must hold that row until the fields are copied.
    Filiais = Abre(ZeZidivudLocal(), Entidades::Filial::SqlLinhaPorCodEmpresaNomeado(),
                   {LoginContext().CodEmpresa});
}

void TDMSintegra::PLeConfiguracao()
{
    // Dudorer.ini is taken from the program folder in ini format; a missing file or key yields
    // empty values, which turn the switch off.
    QSettings ini(QDir(PastaPrograma()).filePath(QStringLiteral("Dudorer.ini")), QSettings::IniFormat);
    const QString empresa = LoginContext().NomeEmpresa;
    // A switch is on when its key under the Sintegra group is non-blank and the logged company
    // name begins with it, case-sensitively: key "Loja" with company "Loja Centro" turns it on,
    // company "Nova Loja" does not.
    auto liga = [&](const char* chave) {
        const QString cliente = ini.value(QStringLiteral("Sintegra/") + QLatin1String(chave)).toString().trimmed();
        return !cliente.isEmpty() && empresa.startsWith(cliente);
    };
    LancaCabecalhoCfop551a557 = liga("ClienteCabecalhoCfop551a557");
    FreteProprioCifFob2 = liga("ClienteConhecimentoCifFob2");
    SubsTribSaidaSemIcms = liga("ClienteSubsTribSaidaSemIcms");
}

// Gives the branch document as 14 digits, or an empty string on refusal: "12.345.678/0001-90"
// keeps its 14 digits, an 11-digit CPF such as "123.456.789-01" is padded to "00012345678901", and
// any other digit count or a character outside digits, dot, slash, dash and space gives empty.
QString FCnpjFilialSintegra(const QString& cgc)
{
    // Digits with the usual punctuation; a letter means a mistyped register.
    for (const QChar c : cgc)
        if (!c.isDigit() && !QStringLiteral("./- ").contains(c))
            return QString();
    const QString digitos = FSoNumeros(cgc);
    if (digitos.size() != 14 && digitos.size() != 11)
        return QString();
    return ZeroEsquerda(digitos, 14);
}

void TDMSintegra::PGeraRegistros(const TOpcoesSintegra& opcoes)
{
    // The run only reads: its tens of thousands of statements share one
    // transaction per connection (no commit, and so no write to the
    // database, per statement), ended without writing anything. The kept
    // queries are closed before it ends.
    TTransacao leitura(ZeZidivud());
    // A second transaction only when the local connection is a different object; with a single
    // connection every read shares the first.
    std::optional<TTransacao> leituraLocal;
    if (ZeZidivudLocal() != ZeZidivud())
        leituraLocal.emplace(ZeZidivudLocal());
    // Declared after both transactions so it is destroyed before them: the kept queries are
    // cleared first, on a normal end or on a thrown stop, and only then do the transactions end.
    struct TFechaConsultas {
        Sintegra::TConsultasPreparadas& c;
        ~TFechaConsultas() { c.Limpa(); }
    } fecha{m_consultas};
    // The reset comes before the branch is read, so nothing from an earlier run mixes in even if
    // this one throws later.
    PPreparaTabelas();
    PAbreFilial();
    const auto campo = [this](const char* nome) { return Filiais->FieldByName(QLatin1String(nome)).AsString(); };
    DadosEmpresa = TDadosEmpresa{};
    // With no branch row DadosEmpresa stays empty and UsarIPI keeps its earlier value; a CGC that
    // is neither CNPJ nor CPF stops the run with ESintegra before any record is built.
    if (!Filiais->IsEmpty()) {
        DadosEmpresa.CGC = FCnpjFilialSintegra(campo("CGC"));
        if (DadosEmpresa.CGC.isEmpty())
            throw ESintegra{QStringLiteral("O CGC da filial (\"%1\") não é um CNPJ nem um CPF.").arg(campo("CGC"))};
        // Header fields are fitted to 14, 35, 30 and 2 characters by FAjustaEsquerda; address,
        // district and postcode are kept whole.
        DadosEmpresa.InscEst = FAjustaEsquerda(campo("INSCEST"), 14);
        DadosEmpresa.RazaoSocial = FAjustaEsquerda(campo("RAZAOSOCIAL"), 35);
        DadosEmpresa.Cidade = FAjustaEsquerda(campo("CIDADE"), 30);
        DadosEmpresa.Estado = FAjustaEsquerda(campo("ESTADO"), 2);
        DadosEmpresa.Endereco = campo("ENDERECO");
        DadosEmpresa.Bairro = campo("BAIRRO");
        DadosEmpresa.Cep = campo("CEP");
        // Only an exact uppercase S turns IPI on.
        UsarIPI = campo("USARIPI") == QLatin1String("S");
    }
    Divergencias.clear();
    m_divergenciasVistas.clear();
    NotasEntradaSemLivro = 0;
    // Stored before any builder runs, since PAdicionaRegistro75 reads Opcoes.DataIni and
    // PAdicionaDivergencia reads Opcoes.MostraMensagens.
    Opcoes = opcoes;
    CodigoConvenio = FCodigoConvenio(Data(Opcoes.DataFim));
    // "Integração com Tron" collects the parties of the issued invoices.
    ColetaTron = Opcoes.GeraIntegTron;
    PLeConfiguracao();

    // Fiscal-printer closings, coupons, inventory and the state records
    // come from their own builders; the invoice builders run here.
    if (Opcoes.ckECF)
        PVerificaEncerra();
    if (Opcoes.ckNfSaidC)
        PVerificaNotasSaida();
    // The sequence check runs after the outgoing invoices are gathered, and only when messages are
    // shown.
    if (Opcoes.ckNfSaidC && Opcoes.MostraMensagens)
        PVerificaSequenciaNotas();
    if (Opcoes.ckECF)
        PVerificaECF();
    // Incoming invoices, freight documents and the count of notes without a book run together, in
    // this order, under the one option.
    if (Opcoes.ckNfEntrC) {
        PSelecionaNotasEntrada();
        PVerificaConhecimentos();
        PContaNotasEntradaSemLivro();
    }
    // The generic inventory is skipped whenever SAPI or GAM is chosen, so it and the GAM inventory
    // never both run; the SAPI inventory has its own flag and can run with either.
    if (Opcoes.GeraInventario && !Opcoes.CkSapi && !Opcoes.CkGam)
        PVerificaInventario();
    if (Opcoes.CkSapiInventario)
        PVerificaInventarioSapi();
    if (Opcoes.CkGam)
        PVerificaInventarioGam();
    if (Opcoes.GNRE)
        PAdicionaRegistro55();
    if (Opcoes.reg88SME)
        PVerificaSemMovimentoEntradas();
    if (Opcoes.reg88SMS)
        PVerificaSemMovimentoSaidas();
    if (Opcoes.reg88EAN)
        PVerificaMovimentacaoProdutos();
    if (Opcoes.reg88DV)
        PVerificaDevolucoes();
    // A last stop check and a progress call with empty text once every builder is done.
    Passo(QString());
}

// ---- record adders ----------------------------------------------------------

void TDMSintegra::PAdicionaRegistro50(const QString& CGC, const QString& Inscricao, const QString& DataEmissao,
                                      const QString& UF, const QString& ModeloNf, const QString& SerieNf,
                                      const QString& NumNf, const QString& CFOP, const QString& Emitente,
                                      double VlrTotal, double BaseCalc, double VlrSubstTribut, const QString& AliqICMS,
                                      double VlrICMS, double Isenta, double Outras, const QString& Situacao,
                                      const QString& NomeEmiDest, const QString& ObsLivroFiscal,
                                      const QString& Dt_Entrada, const QString& Dt_EmissaoOriginal,
                                      const QString& CodEmiDest, const QString& Especie)
{
    // The line of this addition alone; the table merges it into its key's.
    // Amounts start from zero as a merged row's do (0 + -0.0 is 0).
    TReg50 r;
    r.DataEmissao = DataEmissao;
    r.numnf = NumNf;
    r.SerieNf = SerieNf;
    r.cfop = CFOP;
    r.aliqicms = AliqICMS;
    r.CGC = CGC;
    r.CodEmiDest = CodEmiDest;
    r.NomeEmiDest = NomeEmiDest;
    r.Dt_Entrada = Dt_Entrada;
    r.Dt_EmissaoOriginal = Dt_EmissaoOriginal;
    r.Inscricao = IeOuIsento(Inscricao);
    r.uf = UF;
    r.modelonf = ModeloNf;
    r.emitente = Emitente;
    r.vlrtotal += Soma2(VlrTotal);
    r.basecalc += Soma2(BaseCalc);
    r.vlricms += Soma2(VlrICMS);
    r.isenta += Soma2(Isenta);
    r.outras += Soma2(Outras);
    r.situacao = Situacao;
    r.Especie = Especie;
    r.ObsLivroFiscal = ObsLivroFiscal;
    r.VlrSubstTribut += Soma2(VlrSubstTribut);
    // For own-issued notes (emitente P) the series is kept once in a set and the (series, number)
    // pair is appended unless it equals the last one: a note split over three CFOP or rate lines
    // adds its pair once, while the same note again after another note adds it again.
    if (r.emitente.v == QLatin1String("P")) {
        auto serie = m_series50Proprios.constFind(r.SerieNf.v);
        if (serie == m_series50Proprios.constEnd())
            serie = m_series50Proprios.insert(r.SerieNf.v);
        if (m_numeros50Proprios.empty() || m_numeros50Proprios.back().first != *serie ||
            m_numeros50Proprios.back().second != r.numnf.v)
            m_numeros50Proprios.emplace_back(*serie, r.numnf.v);
    }
    Tipo50.Soma(r);
}

// Merges by date, number, series, CFOP and CGC: a new line takes the key fields and the first
// entry date; on every call the amounts are added and the other fields overwritten, so the last
// call's rate, registration, situation and code win.
void TDMSintegra::PAdicionaRegistro51(const QString& CGC, const QString& Inscricao, const QString& DataEmissao,
                                      const QString& UF, const QString& SerieNf, const QString& NumNf,
                                      const QString& CFOP, double VlrTotal, double BaseIPI, double ValorIPI,
                                      double AliquotaIPI, double Isenta, double Outras, const QString& Situacao,
                                      const QString& Dt_Entrada, const QString& CodEmiDest, const QString& Especie)
{
    TReg51 chave;
    chave.dataemissao = DataEmissao;
    chave.numnf = NumNf;
    chave.serienf = SerieNf;
    chave.cfop = CFOP;
    chave.cgc = CGC;
    const QString k = Tipo51.chaveDe(chave);
    TReg51* r = Tipo51.Procura(k);
    if (!r) {
        r = &Tipo51.Inclui(k);
        *r = chave;
        r->Dt_Entrada = Dt_Entrada;
    }
    r->AliquotaIPI = ArredondaCasas(2, AliquotaIPI);
    r->Inscricao = IeOuIsento(Inscricao);
    r->uf = UF;
    r->vlrtotal += Soma2(VlrTotal);
    r->BaseIPI += Soma2(BaseIPI);
    r->valoripi += Soma2(ValorIPI);
    r->isenta += Soma2(Isenta);
    r->outras += Soma2(Outras);
    // Twenty spaces of filler, rewritten with the same value on each call.
    r->brancos = FEspacos(20);
    r->situacao = Situacao;
    r->CodEmiDest = CodEmiDest;
    // Taken from the member GeraLivroIpiAtual as it stands at this call; the last call on a line
    // decides.
    r->GeraLivroIpi = GeraLivroIpiAtual;
    r->Especie = Especie;
}

// Like record 51 but keyed also by the anticipation code, so one note with two codes makes two
// lines; base, ICMS and expenses add up, the rest is overwritten by the latest call.
void TDMSintegra::PAdicionaRegistro53(const QString& CGC, const QString& Inscricao, const QString& DataEmissao,
                                      const QString& UF, const QString& ModeloNf, const QString& SerieNf,
                                      const QString& NumNf, const QString& CFOP, const QString& Emitente,
                                      double BaseCalc, double VlrICMS, double Despesas, const QString& Situacao,
                                      const QString& CodAntecipacao)
{
    TReg53 chave;
    chave.DataEmissao = DataEmissao;
    chave.numnf = NumNf;
    chave.SerieNf = SerieNf;
    chave.cfop = CFOP;
    chave.CGC = CGC;
    chave.CodAntecipacao = CodAntecipacao;
    const QString k = Tipo53.chaveDe(chave);
    TReg53* r = Tipo53.Procura(k);
    if (!r) {
        r = &Tipo53.Inclui(k);
        *r = chave;
    }
    r->Inscricao = IeOuIsento(Inscricao);
    r->uf = UF;
    r->modelonf = ModeloNf;
    r->emitente = Emitente;
    r->basecalc += Soma2(BaseCalc);
    r->vlricms += Soma2(VlrICMS);
    r->Despesas += Soma2(Despesas);
    r->situacao = Situacao;
    r->CodAntecipacao = CodAntecipacao;
    r->Brancos = FEspacos(29);
}

// No merging: each call appends one item line, then makes sure its product has a record 75.
void TDMSintegra::PAdicionaRegistro54(const QString& CGC, const QString& ModeloNf, const QString& SerieNf,
                                      const QString& NumNf, const QString& CFOP, const QString& CST,
                                      const QString& Item, const QString& CodProd, double Quantidade, double Valor,
                                      double Desconto, double BaseCalc, double BaseSubst, double ValorIPI,
                                      const QString& AliqICMS, const QString& Tabela)
{
    TReg54& r = Tipo54.Inclui();
    r.cgc = CGC;
    r.ModeloNf = ModeloNf;
    r.serienf = SerieNf;
    r.numnf = NumNf;
    r.cfop = CFOP;
    r.cst = CST;
    r.Item = Item;
    // The code gets an M prefix when the table is anything but Produto and the code is not blank.
    r.codprod = (Tabela != QLatin1String("Produto") && !CodProd.trimmed().isEmpty()) ? QLatin1Char('M') + CodProd
                                                                                      : CodProd;
    r.quantidade = Quantidade;
    // The line's total is the value before discount: a value of 90 with a discount of 10 gives
    // 100, with desconto 10.
    r.valortotal = Valor + Desconto;
    r.desconto = Desconto;
    r.basecalc = BaseCalc;
    r.basesubst = BaseSubst;
    r.valoripi = ValorIPI;
    r.aliqicms = AliqICMS;
    // The unprefixed code and the table go on; PAdicionaRegistro75 adds its own M only for the
    // Materiais table.
    PAdicionaRegistro75(CodProd, Tabela);
}

// Sets EntradaSaida from the first CFOP character; a blank CFOP, slashes and spaces only, adds a
// warning naming NumeroAtual and leaves EntradaSaida as it was.
void TDMSintegra::PVerificaCfopBranco(const QString& cfop)
{
    const QString limpo = SubstituiTexto(cfop, QStringLiteral("/"), QString()).trimmed();
    if (limpo.isEmpty()) {
        PAdicionaDivergencia(QStringLiteral("Atenção!!!\rO CFOP da nota ") + NumeroAtual +
                             QStringLiteral(" está em branco."));
        return;
    }
    // The first character of the untrimmed text decides; isDigit also accepts digits of other
    // scripts, which the second test turns away so digitValue stays within 0 to 9.
    const QChar primeiro = cfop.at(0);
    if (!primeiro.isDigit() || primeiro.unicode() > '9')
        throw ESintegra{QStringLiteral("CFOP inválido na nota ") + NumeroAtual + QStringLiteral(": ") + cfop.trimmed()};
    const int d = primeiro.digitValue();
    // Digits 0 to 4 and 8 mean entry (E), 5, 6, 7 and 9 mean exit (S): 1102 gives E, 5102 gives S.
    EntradaSaida = (d < 5 || d == 8) ? QStringLiteral("E") : QStringLiteral("S");
}

void TDMSintegra::PAdicionaRegistro61(const QString& DataEmissao, const QString& ModeloNf, const QString& SerieNf,
                                      const QString& SubSerie, const QString& Numero, double VlrTotal,
                                      double BaseCalc, double VlrICMS, double Isenta, double Outras)
{
    bool ok = false;
    const qlonglong numero = Numero.trimmed().toLongLong(&ok);
    // The trimmed number must parse and pass FSoDigitos, or the run stops; surrounding spaces are
    // accepted.
    if (!ok || !FSoDigitos(Numero.trimmed()))
        throw ESintegra{QStringLiteral("Número inválido na nota de série ") + SerieNf.trimmed() + SubSerie.trimmed() +
                        QStringLiteral(": ") + Numero};
    TReg61 chave;
    chave.DataEmissao = DataEmissao;
    chave.modelonf = ModeloNf;
    chave.SerieNf = SerieNf;
    chave.SubSerie = SubSerie;
    const QString k = Tipo61.chaveDe(chave);
    TReg61* r = Tipo61.Procura(k);
    if (!r) {
        r = &Tipo61.Inclui(k);
        *r = chave;
        // A new line starts with NfInic at 99999999 and NfFim at 0, so the first number replaces
        // both: numbers 120, 118 and 125 leave NfInic 118 and NfFim 125.
        r->NfInic = QStringLiteral("99999999");
        r->NfFim = QStringLiteral("0");
    }
    // Comparisons use the numeric value, but the caller's untrimmed text is what gets stored.
    if (numero < r->NfInic.v.toLongLong())
        r->NfInic = Numero;
    if (r->NfFim.v.toLongLong() < numero)
        r->NfFim = Numero;
    r->vlrtotal += Soma2(VlrTotal);
    r->basecalc += Soma2(BaseCalc);
    r->vlricms += Soma2(VlrICMS);
    r->isenta += Soma2(Isenta);
    r->outras += Soma2(Outras);
    // These lines always carry the rate 0000.
    r->aliqicms = QStringLiteral("0000");
}

// Merges by month, product and ICMS rate; each call also ensures the product's record 75 from the
// Produto table.
void TDMSintegra::PAdicionaRegistro61R(const QString& MesAno, const QString& CodProd, const QString& AliquotaICMS,
                                       double Quantidade, double ValorBruto, double BaseICMS)
{
    TReg61R chave;
    chave.MesAno = MesAno;
    chave.CodProd = CodProd;
    chave.AliquotaICMS = AliquotaICMS;
    const QString k = Tipo61R.chaveDe(chave);
    TReg61R* r = Tipo61R.Procura(k);
    if (!r) {
        r = &Tipo61R.Inclui(k);
        *r = chave;
    }
    r->ValorBruto += Soma2(ValorBruto);
    r->BaseICMS += Soma2(BaseICMS);
    // The line carries three decimals of the quantity (fuel litres).
    r->Quantidade += ArredondaCasas(3, Quantidade);
    PAdicionaRegistro75(CodProd, QStringLiteral("Produto"));
}

void TDMSintegra::PAdicionaRegistro70(const QString& CGC, const QString& Inscricao, const QString& DataEmissao,
                                      const QString& Uf, const QString& Modelo, const QString& Serie,
                                      const QString& SubSerie, const QString& Numero, const QString& CFOP,
                                      const QString& CIFFOB, const QString& Situacao, double VlrTotal,
                                      double BaseCalc, double VlrICMS, double Isenta, double Outras,
                                      const QString& CodEmiDest, const QString& NomeEmiDest,
                                      const QString& Dt_Entrada, const QString& Dt_EmissaoOriginal,
                                      const QString& ObsLivroFiscal, const QString& Especie)
{
    TReg70 chave;
    chave.DataEmissao = DataEmissao;
    chave.Numero = Numero;
    chave.CGC = CGC;
    const QString k = Tipo70.chaveDe(chave);
    // The first call for a date, number and CGC wins: a repeat returns at once without adding its
    // amounts, so a note offered twice counts once.
    if (Tipo70.Procura(k))
        return;
    TReg70& r = Tipo70.Inclui(k);
    r = chave;
    r.Inscricao = Inscricao;
    r.uf = Uf;
    r.Modelo = Modelo;
    r.Serie = Serie;
    r.SubSerie = SubSerie;
    r.CFOP = CFOP;
    r.ciffob = CIFFOB;
    r.Situacao = Situacao;
    // Amounts are stored as given, not rounded by Soma2 as in the summing adders.
    r.VlrTotal = VlrTotal;
    r.BaseCalc = BaseCalc;
    r.VlrIcms = VlrICMS;
    r.Isenta = Isenta;
    r.outras = Outras;
    r.CodEmiDest = CodEmiDest;
    r.NomeEmiDest = NomeEmiDest;
    r.Dt_Entrada = Dt_Entrada;
    r.Dt_EmissaoOriginal = Dt_EmissaoOriginal;
    r.ObsLivroFiscal = ObsLivroFiscal;
    r.Especie = Especie;
}

// ---- product codes ----------------------------------------------------------

TDMSintegra::TCadastrosConexao& TDMSintegra::Cadastros(TConexao* conexao)
{
    // A null connection means the default one, fixed on first use to the local connection, or the
    // main one, until PPreparaTabelas resets it; each connection gets its own cache entry, created
    // empty on first request.
    if (!conexao) {
        if (!m_conexaoCadastros)
            m_conexaoCadastros = ZeZidivudLocal();
        conexao = m_conexaoCadastros;
    }
    return m_cadastros[conexao];
}

// Returns the register entry for a code, or nullptr. The first call per connection reads the whole
// product table into the cache; codes on both sides go through CodigoSemBrancos, so stored keys
// and look-ups match alike.
const TDMSintegra::TProdutoCadastro* TDMSintegra::FProdutoCadastro(const QString& codigo, TConexao* conexao)
{
    TCadastrosConexao& c = Cadastros(conexao);
    if (!c.produtosLidos) {
        // One forward read of the register instead of one query per code.
        auto q = Abre(conexao ? conexao : m_conexaoCadastros,
                      QStringLiteral("Select Produto.CodProd, Produto.Descricao, Produto.UnidadeSaida, Produto.CodTribut00, "
                                     "Produto.AliqIPI, Produto.AliqICMSReg00, Produto.BaseICMSReg00, "
                                     "Produto.PercBaseSubsTribSaida, Produto.Preco, Produto.SubsTribSaida, Produto.SubsTrib, "
                                     "Produto.LucroSubsTrib, ClasFisc.CodigoNCM From Produto Left Join "
                                     "ClasFisc On (Produto.CodClasFis = ClasFisc.CodClasFis)"),
                      {}, true);
        for (q->First(); !q->Eof(); q->Next()) {
            const auto f = [&q](const char* nome) -> TField& { return q->FieldByName(QLatin1String(nome)); };
            const QString chave = CodigoSemBrancos(f("CODPROD").AsString());
            // When two register rows normalize to the same code, the first read is kept.
            if (c.produtos.contains(chave))
                continue;
            TProdutoCadastro& p = c.produtos[chave];
            p.descricao = f("DESCRICAO").AsString();
            p.unidadeSaida = f("UNIDADESAIDA").AsString();
            p.codTribut00 = f("CODTRIBUT00").AsString();
            p.codigoNcm = f("CODIGONCM").AsString();
            p.aliqIpi = f("ALIQIPI").AsFloat();
            p.aliqIcmsReg00 = f("ALIQICMSREG00").AsFloat();
            p.baseIcmsReg00 = f("BASEICMSREG00").AsFloat();
            p.percBaseSubsTribSaida = f("PERCBASESUBSTRIBSAIDA").AsFloat();
            p.preco = f("PRECO").AsFloat();
            p.substribSaida = f("SUBSTRIBSAIDA").AsString();
            p.substrib = f("SUBSTRIB").AsString();
            p.lucroSubstrib = f("LUCROSUBSTRIB").AsFloat();
        }
        // Set only after the loop, so a read that throws leaves the flag off and the next call
        // reads again, skipping codes already cached.
        c.produtosLidos = true;
    }
    auto it = c.produtos.constFind(CodigoSemBrancos(codigo));
    return it == c.produtos.constEnd() ? nullptr : &*it;
}

// Gives the CST's ISENTOOUTRAS value, read once per connection like the products; an unknown code
// gives an empty string.
QString TDMSintegra::FIsentoOutrasCst(const QString& codTribut, TConexao* conexao)
{
    TCadastrosConexao& c = Cadastros(conexao);
    if (!c.cstLidos) {
        auto q = Abre(conexao ? conexao : m_conexaoCadastros, QStringLiteral("SELECT CODTRIBUT, ISENTOOUTRAS FROM CST"), {},
                      true);
        for (q->First(); !q->Eof(); q->Next()) {
            const QString chave = CodigoSemBrancos(q->FieldByName(QStringLiteral("CODTRIBUT")).AsString());
            if (!c.isentoOutrasCst.contains(chave))
                c.isentoOutrasCst.insert(chave, q->FieldByName(QStringLiteral("ISENTOOUTRAS")).AsString());
        }
        c.cstLidos = true;
    }
    return c.isentoOutrasCst.value(CodigoSemBrancos(codTribut));
}

// Answers the code itself when the register has it, else warns and answers P00001; the answer per
// exact, non-normalized code is remembered in m_produtoExiste.
QString TDMSintegra::PVerificaProduto(const QString& codigo)
{
    auto it = m_produtoExiste.constFind(codigo);
    bool existe;
    if (it != m_produtoExiste.constEnd()) {
        existe = *it;
    } else {
        existe = FProdutoCadastro(codigo) != nullptr;
        m_produtoExiste.insert(codigo, existe);
    }
    if (existe)
        return codigo;
    PAdicionaDivergencia(QStringLiteral("Produto ") + codigo + QStringLiteral(" Não Encontrado !!!\rSera gerado como PRODUTO AVULSO"));
    return QStringLiteral("P00001");
}

// Last day of the date's month, found from the month's first day one month on, one day back: a
// February day in a leap year gives the 29th.
QDate TDMSintegra::FDataFimMes(const QDate& data)
{
    return QDate(data.year(), data.month(), 1).addMonths(1).addDays(-1);
}

void TDMSintegra::PAdicionaRegistro74(const QString& data, const QString& codigo, const QString& tabela,
                                      double quantidade, double valorUnitario)
{
    // Appends one inventory line, never merged; the code gets M for any table but Produto.
    TReg74& r = Tipo74.Inclui();
    r.DataInventario = DataAAAAMMDD(data);
    r.CodProd = tabela == QLatin1String("Produto") ? codigo : QLatin1Char('M') + codigo;
    r.Quantidade = quantidade;
    // Value is quantity times unit price: 3 at 2.50 gives 7.50.
    r.VlrProduto = quantidade * valorUnitario;
    // Possession code 1, a zero CNPJ and blank registration, state and filler are fixed for every
    // line.
    r.CodPosse = QStringLiteral("1");
    r.cgc = QStringLiteral("00000000000000");
    r.inscricao = FEspacos(14);
    r.uf = FEspacos(2);
    r.brancos = FEspacos(45);
    PAdicionaRegistro75(codigo, tabela);
}

// Adds a product's record 75 at most once per key; blank codes add nothing.
void TDMSintegra::PAdicionaRegistro75(const QString& codigo, const QString& tabela)
{
    if (codigo.trimmed().isEmpty())
        return;
    // Called once per item: a product already in the table costs one look-up.
    const bool material = tabela == QLatin1String("Materiais");
    // Materials are keyed with their M prefix, so a material and a product with the same code get
    // separate lines.
    const QString k = Chave({material ? QString(QLatin1Char('M') + codigo) : codigo});
    if (Tipo75.Procura(k))
        return;
    // Validity runs from the period start to the end of that start's month, whatever the period's
    // end.
    const QDate inicio = Data(Opcoes.DataIni);
    const QString dtInic = inicio.toString(QStringLiteral("yyyyMMdd"));
    const QString dtFim = FDataFimMes(inicio).toString(QStringLiteral("yyyyMMdd"));
    // Commas, backquotes and double quotes in descriptions become spaces.
    const auto limpa = [](QString t) {
        t = SubstituiTexto(t, QStringLiteral(","), QStringLiteral(" "));
        t = SubstituiTexto(t, QStringLiteral("`"), QStringLiteral(" "));
        return SubstituiTexto(t, QStringLiteral("\""), QStringLiteral(" "));
    };
    if (material) {
        const QString cod = QLatin1Char('M') + codigo;
        // Matched on the code's first six characters; m_consultas keeps the prepared query for
        // reuse until PGeraRegistros clears it.
        auto q = m_consultas.Abre(ZeZidivudLocal(),
                      QStringLiteral("Select CodMat, Descricao, UnidadeSaida, Pr_Ult_Ent1 From Materiais Where CodMat = :PCodMat"),
                      {codigo.left(6)});
        // A missing material warns and adds no line, so the next item with that code queries
        // again.
        if (q->IsEmpty()) {
            PAdicionaDivergencia(QStringLiteral("Material ") + codigo + QStringLiteral(" Nao Encontrado !!!"));
            return;
        }
        TReg75& r = Tipo75.Inclui(k);
        r.DtInic = dtInic;
        r.DtFim = dtFim;
        r.CodProd = cod;
        r.CodNCM = QStringLiteral("00000000");
        r.Descricao = limpa(q->FieldByName(QStringLiteral("DESCRICAO")).AsString());
        r.Unidade = q->FieldByName(QStringLiteral("UNIDADESAIDA")).AsString();
        r.CST = QStringLiteral("000");
        r.AliqIPI = QStringLiteral("0000");
        r.AliqICMS = QStringLiteral("0000");
        r.ReducaoBase = QStringLiteral("00000");
        r.BaseSubst = QStringLiteral("0000000000000");
        return;
    }
    // Also looked up by its first six characters, while the line keeps the full code.
    const TProdutoCadastro* p = FProdutoCadastro(codigo.left(6));
    TReg75& r = Tipo75.Inclui(k);
    r.DtInic = dtInic;
    r.DtFim = dtFim;
    r.CodProd = codigo;
    if (!p) {
        // The substitute code of a product missing from the register still
        // needs its line, or every item under it names an unknown product.
        r.CodNCM = QStringLiteral("00000000");
        r.Descricao = QStringLiteral("PRODUTO AVULSO");
        r.Unidade = QStringLiteral("UND");
        r.CST = QStringLiteral("000");
        r.AliqIPI = QStringLiteral("0000");
        r.AliqICMS = QStringLiteral("0000");
        r.ReducaoBase = QStringLiteral("00000");
        r.BaseSubst = QStringLiteral("0000000000000");
        if (codigo != QLatin1String("P00001"))
            PAdicionaDivergencia(QStringLiteral("Produto ") + codigo + QStringLiteral(" Não Encontrado !!!"));
        return;
    }
    const QString ncm = p->codigoNcm.trimmed();
    r.CodNCM = ncm.isEmpty() ? QStringLiteral("00000000") : ZeroEsquerda(ncm, 8);
    // Codes starting with P or S get generic descriptions and unit UND even when the register
    // holds them.
    if (codigo.startsWith(QLatin1Char('P')))
        r.Descricao = QStringLiteral("PRODUTO AVULSO");
    else if (codigo.startsWith(QLatin1Char('S')))
        r.Descricao = QStringLiteral("SERVICO AVULSO");
    else
        r.Descricao = limpa(p->descricao);
    r.Unidade = (codigo.startsWith(QLatin1Char('P')) || codigo.startsWith(QLatin1Char('S')))
                    ? QStringLiteral("UND")
                    : p->unidadeSaida;
    const QString cst = p->codTribut00.trimmed();
    r.CST = cst.isEmpty() ? QStringLiteral("000") : ZeroEsquerda(cst, 3);
    // Percent rates become four digits with two implied decimals: an ICMS rate of 18 gives 1800.
    r.AliqIPI = FNumeroParaTextoFixo(4, 0, p->aliqIpi * 100);
    r.AliqICMS = FNumeroParaTextoFixo(4, 0, p->aliqIcmsReg00 * 100);
    // The reduction is the share of the base left out: a base of 61.11 percent gives 38.89,
    // written 3889; a base above 100 is held at 0.
    r.ReducaoBase = FNumeroParaTextoFixo(5, 0, std::max(0.0, (100 - p->baseIcmsReg00) * 100));
    const double perc = p->percBaseSubsTribSaida;
    // Substitution base is price times the output percentage, only when that percentage is
    // positive; otherwise thirteen zeros.
    r.BaseSubst = perc > 0 ? FNumeroParaTextoFixo(13, 0, p->preco * perc) : QStringLiteral("0000000000000");
}

// ---- index orders -------------------------------------------------------------

void TDMSintegra::OrdenaTabelas()
{
    using std::tie;
    // Records 50 and 54 are put in order by their walks.
    Tipo51.Ordena([](const TReg51& a, const TReg51& b) {
        // Fields compare as strings through their v member, left to right, the first unequal one
        // deciding; for keyed tables the order follows the key fields.
        return std::tie(a.dataemissao.v, a.numnf.v, a.serienf.v, a.cfop.v, a.cgc.v) <
               std::tie(b.dataemissao.v, b.numnf.v, b.serienf.v, b.cfop.v, b.cgc.v);
    });
    Tipo53.Ordena([](const TReg53& a, const TReg53& b) {
        return std::tie(a.DataEmissao.v, a.numnf.v, a.SerieNf.v, a.cfop.v, a.CGC.v) <
               std::tie(b.DataEmissao.v, b.numnf.v, b.SerieNf.v, b.cfop.v, b.CGC.v);
    });
    Tipo55.Ordena([](const TReg55& a, const TReg55& b) { return a.DT_PAGAMENTO < b.DT_PAGAMENTO; });
    Tipo60M.Ordena([](const TReg60M& a, const TReg60M& b) {
        return std::tie(a.DataEmissao.v, a.NumSerie.v) < std::tie(b.DataEmissao.v, b.NumSerie.v);
    });
    Tipo60A.Ordena([](const TReg60A& a, const TReg60A& b) {
        return std::tie(a.DataEmissao.v, a.NumSerie.v, a.AliqICMS.v) < std::tie(b.DataEmissao.v, b.NumSerie.v, b.AliqICMS.v);
    });
    Tipo60D.Ordena([](const TReg60D& a, const TReg60D& b) {
        return std::tie(a.DataEmissao.v, a.NumSerie.v, a.CodProd.v) < std::tie(b.DataEmissao.v, b.NumSerie.v, b.CodProd.v);
    });
    Tipo60I.Ordena([](const TReg60I& a, const TReg60I& b) {
        return std::tie(a.DataEmissao.v, a.NumSerie.v, a.Cupom.v, a.Item.v, a.CodProd.v) <
               std::tie(b.DataEmissao.v, b.NumSerie.v, b.Cupom.v, b.Item.v, b.CodProd.v);
    });
    Tipo60R.Ordena([](const TReg60R& a, const TReg60R& b) { return a.CodProd.v < b.CodProd.v; });
    Tipo61.Ordena([](const TReg61& a, const TReg61& b) {
        return std::tie(a.DataEmissao.v, a.modelonf.v, a.SerieNf.v, a.SubSerie.v) <
               std::tie(b.DataEmissao.v, b.modelonf.v, b.SerieNf.v, b.SubSerie.v);
    });
    Tipo61R.Ordena([](const TReg61R& a, const TReg61R& b) {
        return std::tie(a.MesAno.v, a.CodProd.v, a.AliquotaICMS.v) < std::tie(b.MesAno.v, b.CodProd.v, b.AliquotaICMS.v);
    });
    Tipo70.Ordena([](const TReg70& a, const TReg70& b) {
        // Record 70 sorts by date and number only; the CGC in its key takes no part.
        return std::tie(a.DataEmissao.v, a.Numero.v) < std::tie(b.DataEmissao.v, b.Numero.v);
    });
    Tipo74.Ordena([](const TReg74& a, const TReg74& b) {
        return std::tie(a.DataInventario.v, a.CodProd.v) < std::tie(b.DataInventario.v, b.CodProd.v);
    });
    Tipo75.Ordena([](const TReg75& a, const TReg75& b) { return a.CodProd.v < b.CodProd.v; });
    Tipo88SP02.Ordena([](const TReg88SP02& a, const TReg88SP02& b) {
        return std::tie(a.DataEstoque.v, a.CodProd.v) < std::tie(b.DataEstoque.v, b.CodProd.v);
    });
    Tipo88SP03.Ordena([](const TReg88SP03& a, const TReg88SP03& b) {
        // Record 88SP03 ends with the internal rate compared as a number, while its key holds the
        // same rate as text.
        return std::tie(a.DataEntrada.v, a.NumeroNF.v, a.SerieNF.v, a.CFOP.v, a.Aliquota.v, a.CNPJ.v, a.AliqInterna) <
               std::tie(b.DataEntrada.v, b.NumeroNF.v, b.SerieNF.v, b.CFOP.v, b.Aliquota.v, b.CNPJ.v, b.AliqInterna);
    });
    Tipo88SP04.Ordena([](const TReg88SP04& a, const TReg88SP04& b) {
        return std::tie(a.DataEmissao.v, a.Numero.v) < std::tie(b.DataEmissao.v, b.Numero.v);
    });
    Tipo88SP05.Ordena([](const TReg88SP05& a, const TReg88SP05& b) {
        return std::tie(a.DataEntrada.v, a.NumeroNF.v, a.SerieNF.v, a.CNPJ.v) <
               std::tie(b.DataEntrada.v, b.NumeroNF.v, b.SerieNF.v, b.CNPJ.v);
    });
    Tipo88CGam.Ordena([](const TReg88C& a, const TReg88C& b) {
        return std::tie(a.CNPJ.v, a.Modelo.v, a.Serie.v, a.Numero.v, a.CodProd.v) <
               std::tie(b.CNPJ.v, b.Modelo.v, b.Serie.v, b.Numero.v, b.CodProd.v);
    });
    Tipo88DGam.Ordena([](const TReg88D& a, const TReg88D& b) {
        return std::tie(a.CNPJ.v, a.Modelo.v, a.Serie.v, a.Numero.v, a.CFOP.v) <
               std::tie(b.CNPJ.v, b.Modelo.v, b.Serie.v, b.Numero.v, b.CFOP.v);
    });
    Tipo88EGam.Ordena([](const TReg88E& a, const TReg88E& b) { return a.CodProd.v < b.CodProd.v; });
    Tipo88QGam.Ordena([](const TReg88Q& a, const TReg88Q& b) {
        return std::tie(a.DataEstoque.v, a.CodProd.v) < std::tie(b.DataEstoque.v, b.CodProd.v);
    });
    Tipo88EAN.Ordena([](const TReg88EAN& a, const TReg88EAN& b) { return a.CodigoProd.v < b.CodigoProd.v; });
    // The no-movement records order by CNPJ alone.
    Tipo88SME.Ordena([](const TReg88SM& a, const TReg88SM& b) { return a.CNPJ.v < b.CNPJ.v; });
    Tipo88SMS.Ordena([](const TReg88SM& a, const TReg88SM& b) { return a.CNPJ.v < b.CNPJ.v; });
    Tipo88DV.Ordena([](const TReg88DV& a, const TReg88DV& b) { return a.NumNf.v < b.NumNf.v; });
}
