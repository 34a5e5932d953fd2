#pragma once

#include "fiscal/sintegra/CamposSintegra.h"
#include "fiscal/sintegra/ConsultaSintegra.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class TConexao;
class TQuery;

namespace Sintegra {

// One staging table: rows in the order they were added, a key-to-row map for
// the adders that merge, and a stable sort on the index fields before a walk.
template <class R>
struct TTabela {
    // A deque: a month's rows grow block by block, without the copy into a
    // block twice the size that a growing vector makes.
    std::deque<R> linhas;
    QHash<QString, qsizetype> chaves;
    std::function<QString(const R&)> chaveDe;

    void Limpa()
    {
        linhas.clear();
        chaves.clear();
    }
    int Total() const { return int(linhas.size()); }
    R* Procura(const QString& chave)
    {
        auto it = chaves.constFind(chave);
        return it == chaves.constEnd() ? nullptr : &linhas[size_t(*it)];
    }
    R& Inclui(const QString& chave = QString())
    {
        linhas.push_back(R{});
        if (!chave.isNull())
            chaves.insert(chave, qsizetype(linhas.size() - 1));
        return linhas.back();
    }
    // Puts the rows in the order of an index (stable: equal keys keep their
    // order of arrival) and rebuilds the key map.
    void Ordena(const std::function<bool(const R&, const R&)>& menor)
    {
        std::stable_sort(linhas.begin(), linhas.end(), menor);
        if (chaveDe) {
            chaves.clear();
            for (size_t i = 0; i < linhas.size(); ++i)
                chaves.insert(chaveDe(linhas[i]), qsizetype(i));
        }
    }
};

QString Chave(std::initializer_list<QString> partes);

struct TReg50 {
    TTexto<14> CGC, Inscricao;
    TTexto<8> DataEmissao;
    TTexto<2> uf, modelonf;
    TTexto<3> SerieNf;
    TTexto<6> numnf;
    TTexto<4> cfop;
    TTexto<1> emitente;
    double vlrtotal = 0, basecalc = 0, vlricms = 0, isenta = 0, outras = 0;
    TTexto<4> aliqicms;
    TTexto<1> situacao;
    TTexto<60> NomeEmiDest;
    TTexto<100> ObsLivroFiscal;
    TTexto<10> Dt_Entrada, Dt_EmissaoOriginal;
    TTexto<8> CodEmiDest;
    TTexto<5> Especie;
    TTexto<1> TpOperacao;
    double IcmsDispensado = 0, VlrSubstTribut = 0;
};

struct TReg51 {
    TTexto<14> cgc, Inscricao;
    TTexto<8> dataemissao;
    TTexto<2> uf;
    TTexto<3> serienf;
    TTexto<6> numnf;
    TTexto<4> cfop;
    double vlrtotal = 0, valoripi = 0, isenta = 0, outras = 0;
    TTexto<20> brancos;
    TTexto<1> situacao;
    TTexto<10> Dt_Entrada;
    TTexto<8> CodEmiDest;
    double BaseIPI = 0, AliquotaIPI = 0;
    int GeraLivroIpi = 0;
    TTexto<5> Especie;
};

struct TReg53 {
    TTexto<14> CGC, Inscricao;
    TTexto<8> DataEmissao;
    TTexto<2> uf, modelonf;
    TTexto<3> SerieNf;
    TTexto<6> numnf;
    TTexto<4> cfop;
    TTexto<1> emitente;
    double basecalc = 0, vlricms = 0, Despesas = 0;
    TTexto<1> situacao, CodAntecipacao;
    TTexto<29> Brancos;
};

struct TReg54 {
    TTexto<14> cgc;
    TTexto<20> ModeloNf;
    TTexto<3> serienf;
    TTexto<6> numnf;
    TTexto<20> cfop;
    TTexto<3> cst;
    TTexto<20> Item;
    TTexto<14> codprod;
    double quantidade = 0, valortotal = 0, desconto = 0, basecalc = 0, basesubst = 0, valoripi = 0;
    TTexto<4> aliqicms;
};

// Rows kept in sorted runs on disk past a fixed number in memory. Past
// LimiteMemoria rows the rows in memory go, sorted, to a temporary file as one
// run; the walk merges the runs with the rows still in memory. A month of any
// size so holds a fixed number of rows, and the walk gives them in the index
// order with equal keys in their order of arrival, as a stable sort of all of
// them would.
template <class R>
struct TTabelaEmDisco : TTabela<R> {
    TTabelaEmDisco();
    ~TTabelaEmDisco();
    qsizetype LimiteMemoria = 16384;
    void Limpa();
    // Rows stored, in memory and on disk.
    int Total() const;
    R& Inclui();
    // Every row in the index order.
    void Percorre(const std::function<void(const R&)>& f);
    static bool Menor(const R& a, const R& b);
    bool NoDisco() const { return !m_corridas.empty(); }

private:
    struct TCorrida;
    std::vector<std::unique_ptr<TCorrida>> m_corridas;
    int m_noDisco = 0;
    std::vector<const R*> OrdemMemoria() const;
    void Descarrega();
};

template <>
bool TTabelaEmDisco<TReg54>::Menor(const TReg54& a, const TReg54& b);
template <>
bool TTabelaEmDisco<TReg50>::Menor(const TReg50& a, const TReg50& b);

// Record 54 rows, one per item of the month; index order: series, number,
// CNPJ, item, product.
using TTabela54 = TTabelaEmDisco<TReg54>;

// Record 50 rows, one per invoice, CFOP and rate: the values of the same key
// are summed into one row. Until the first block goes to disk the rows are
// summed in memory, as they arrive; after it each addition is kept as a row of
// its own and the walk sums the rows of a key in their order of arrival, so
// every total is the sum of the same values in the same order either way.
// Index order: date, number, series, CFOP, rate, CNPJ (the key).
struct TTabela50 : TTabelaEmDisco<TReg50> {
    TTabela50();
    // Adds the values of one document line: a fresh row of its key with its
    // amounts, merged into the key's row.
    void Soma(const TReg50& parcela);
    // Every key's merged row, in the index order. (Total() counts the merged
    // rows while they are in memory; once a block is on disk it counts the
    // additions kept, and only the walk knows the rows they make.)
    void Percorre(const std::function<void(const TReg50&)>& f);
    // Merges a later addition of the same key into its row.
    static void Junta(TReg50& linha, const TReg50& parcela);
};

struct TReg55 {
    TTexto<20> NUMEROGNRE;
    TTexto<14> CGCCPF;
    TTexto<15> INSCEST;
    QDate DT_PAGAMENTO;
    TTexto<2> UF_SUBS, UF_FAVOR;
    TTexto<4> CODBANCO;
    TTexto<5> CODAGENCIA;
    double VLRGNRE = 0;
    QDate DT_VENCIMENTO;
    TTexto<7> MESANOREF;
    TTexto<30> CONVENIO;
};

struct TReg60M {
    TTexto<8> DataEmissao;
    TTexto<20> NumSerie;
    TTexto<3> maquina;
    TTexto<2> Modelo;
    TTexto<6> CupomInicial, CupomFinal, ReducaoZ;
    TTexto<3> ReinicioOperacao;
    double VendaBruta = 0, TotalizadorGeral = 0;
    TTexto<37> Brancos;
    bool ECFGeral = false;
    int MapaResumo = 0;
};

struct TReg60A {
    TTexto<8> DataEmissao;
    TTexto<20> NumSerie;
    TTexto<4> AliqICMS;
    double ValorTotal = 0;
    TTexto<79> Brancos;
};

struct TReg60D {
    TTexto<8> DataEmissao;
    TTexto<20> NumSerie;
    TTexto<14> CodProd;
    double ValorTotal = 0, BaseCalc = 0;
    TTexto<4> AliqICMS;
    double ValorICMS = 0;
    TTexto<19> Brancos;
    double Quantidade = 0;
};

struct TReg60I {
    TTexto<20> DataEmissao, NumSerie, CodProd, Modelo;
    double Quantidade = 0, ValorTotal = 0, BaseCalc = 0, ValorICMS = 0;
    TTexto<20> AliqICMS, Cupom, Item, Brancos;
};

struct TReg60R {
    TTexto<20> CodProd;
    double Quantidade = 0, ValorProd = 0, BaseICMS = 0;
    TTexto<20> AliqICMS, Brancos, DtEmissao;
};

struct TReg61 {
    TTexto<8> DataEmissao;
    TTexto<2> modelonf;
    TTexto<3> SerieNf;
    TTexto<2> SubSerie;
    TTexto<6> NfInic, NfFim;
    double vlrtotal = 0, basecalc = 0, vlricms = 0, isenta = 0, outras = 0;
    TTexto<4> aliqicms, CFOP;
};

struct TReg61R {
    TTexto<6> MesAno, CodProd;
    double Quantidade = 0, ValorBruto = 0, BaseICMS = 0;
    TTexto<4> AliquotaICMS;
};

struct TReg70 {
    TTexto<14> CGC, Inscricao;
    TTexto<8> DataEmissao;
    TTexto<2> uf, Modelo;
    TTexto<1> Serie;
    TTexto<2> SubSerie;
    TTexto<6> Numero;
    TTexto<4> CFOP;
    double VlrTotal = 0, BaseCalc = 0, VlrIcms = 0, Isenta = 0, outras = 0;
    TTexto<1> ciffob, Situacao;
    TTexto<8> CodEmiDest;
    TTexto<50> NomeEmiDest;
    TTexto<10> Dt_Entrada, Dt_EmissaoOriginal;
    TTexto<100> ObsLivroFiscal;
    TTexto<4> Especie;
};

struct TReg74 {
    TTexto<8> DataInventario;
    TTexto<14> CodProd;
    double Quantidade = 0, VlrProduto = 0;
    TTexto<1> CodPosse;
    TTexto<14> cgc, inscricao;
    TTexto<2> uf;
    TTexto<45> brancos;
};

struct TReg75 {
    TTexto<8> DtInic, DtFim;
    TTexto<14> CodProd;
    TTexto<8> CodNCM;
    TTexto<53> Descricao;
    TTexto<6> Unidade;
    TTexto<3> CST;
    TTexto<4> AliqIPI, AliqICMS;
    TTexto<5> ReducaoBase;
    TTexto<13> BaseSubst;
};

// Rows of the state records 88 and of the Tron participants. Only the tables
// are kept here; the state-record builders and writers fill and walk them.
struct TReg88SP02 {
    TTexto<8> DataEstoque;
    TTexto<14> CodProd;
    TTexto<53> Descricao;
    TTexto<6> Unidade;
    double Quantidade = 0, Valor = 0, VlrTotal = 0;
    TTexto<1> CodPosse;
    TTexto<14> CNPJ, IE;
    TTexto<2> Estado;
};
struct TReg88SP03 {
    TTexto<14> CNPJ, IE;
    TTexto<8> DataEntrada;
    TTexto<2> UF, Modelo;
    TTexto<3> SerieNF;
    TTexto<6> NumeroNF;
    TTexto<4> CFOP;
    TTexto<1> Emitente;
    double ValorTotal = 0, BaseICMS = 0, ValorICMS = 0, Isenta = 0, Outras = 0;
    TTexto<20> Aliquota;
    TTexto<1> Situacao, Beneficio;
    double AliqInterna = 0;
    TTexto<8> DataEmissao;
    TTexto<1> MicroEmp;
};
struct TReg88SP04 {
    TTexto<14> CNPJ, IE;
    TTexto<8> DataEmissao;
    TTexto<2> uf, Modelo;
    TTexto<1> Serie;
    TTexto<2> SubSerie;
    TTexto<6> Numero;
    TTexto<4> CFOP;
    double VlrTotal = 0, BaseCalc = 0, VlrIcms = 0, Isenta = 0, outras = 0;
    TTexto<1> ciffob, Situacao;
    TTexto<4> Aliquota, AliqInterna;
    TTexto<8> DataEntrada;
    TTexto<1> MicroEmp;
};
struct TReg88SP05 {
    TTexto<14> CNPJ, IE;
    TTexto<8> DataEntrada;
    TTexto<2> UF, Modelo;
    TTexto<3> SerieNF;
    TTexto<6> NumeroNF;
    TTexto<4> CFOP;
    TTexto<1> Ressarcimento;
    TTexto<8> DataVisto;
    TTexto<58> Brancos;
};
struct TReg88C {
    TTexto<14> CNPJ;
    TTexto<2> Modelo;
    TTexto<3> Serie;
    TTexto<2> SubSerie;
    TTexto<6> Numero;
    TTexto<4> CFOP;
    TTexto<3> Item;
    TTexto<14> CodProd;
    double Quantidade = 0, BaseSubst = 0, IcmsStRepassar = 0, IcmsStComplementar = 0;
    TTexto<28> Brancos;
};
struct TReg88D {
    TTexto<14> CNPJ;
    TTexto<2> Modelo;
    TTexto<3> Serie;
    TTexto<2> SubSerie;
    TTexto<6> Numero;
    TTexto<4> CFOP;
    TTexto<14> IE;
    TTexto<2> UF;
    TTexto<8> DataEmissao, DataEntrada;
    TTexto<61> Brancos;
};
struct TReg88E {
    TTexto<14> CNPJ, IE, CodProd, CodSef;
    TTexto<67> Brancos;
};
struct TReg88Q {
    TTexto<8> DataEstoque;
    TTexto<14> CodProd;
    double Quantidade = 0, VlrTotal = 0;
    TTexto<1> CodPosse;
    TTexto<74> Brancos;
};
struct TReg88STES {
    TTexto<20> Cnpj;
    TTexto<10> Datainventario;
    TTexto<14> codprod;
    double Quantidade = 0, ValorIcmsSt = 0, ValoricmsOp = 0;
};
struct TReg88STITNF {
    TTexto<14> Cnpj;
    TTexto<2> Modelo;
    TTexto<3> Serie;
    TTexto<6> Numnf;
    TTexto<4> Cfop;
    TTexto<3> CST;
    double Numeroitem = 0;
    TTexto<10> DataEntrada;
    TTexto<14> CodProd;
    double Quantidade = 0, ValorProduto = 0, Valordesc = 0, BaseIcmsOP = 0, BaseicmsSt = 0;
    TTexto<4> AliqIcmsSt, AliqIcmsOp;
    double Valoripi = 0;
};
struct TReg88EAN {
    TTexto<14> CNPJ;
    TTexto<2> Versao;
    TTexto<14> CodigoProd;
    TTexto<53> Descricao;
    TTexto<6> Unidade;
    TTexto<14> CodigoBarras;
    TTexto<32> Brancos;
};
struct TReg88SM {
    TTexto<14> CNPJ;
    TTexto<34> Mensagem;
    TTexto<73> Brancos;
};
struct TReg88DV {
    TTexto<20> Dt_Emissao, Serie, NumNf, Cupom, Dt_Movimento, Item, CodProd, Quantidade, COO, Dt_GerencialDV, NumSerie,
        CGCCPF, PrecoUnit, VlrBaseICMS, VlrICMS;
};
struct TRegTron {
    TTexto<10> EmitentesDestinatar;
    TTexto<20> InsEmp;
    TTexto<80> Descricao;
    TTexto<150> Endereco;
    TTexto<60> Bairro;
    TTexto<80> Cidade;
    TTexto<2> UF;
    TTexto<20> Fone, Fax;
    TTexto<30> InsEst;
    TTexto<3> Especie;
    TTexto<20> Serie, Numero;
    TTexto<1> Tipo;
    TTexto<20> CEP;
};

} // namespace Sintegra

// Branch data of the run, in file form where the file needs it.
struct TDadosEmpresa {
    QString CGC, InscEst, RazaoSocial, Cidade, Estado, Endereco, Bairro, Cep;
};

// Options of one run, under the names of the dialog's controls.
struct TOpcoesSintegra {
    QString DataIni, DataFim, DataEstoque, DtInventarioSapi; // "dd/mm/yyyy"
    int EstAtualOuEmData = 0;
    int rgPrecoInventario = 0;
    int rgCusto = 1;
    bool ckNfSaidC = true;
    bool ckNfEntrC = true;
    bool ckECF = false;
    bool GeraInventario = false;
    bool GeraIntegTron = false;
    bool GeraRestituicaoST = false;
    bool GNRE = false;
    bool CkSapi = false;
    bool CkSapiInventario = false;
    bool CkGam = false;
    bool CkSerieUEmBranco = false;
    bool ConverterUnidadeNF = true;
    bool ckAjustar = false;
    bool Reg60d = true;
    bool Reg60I = true;
    bool MostraMensagens = false;
    bool CbNotasInutilizadas = false;
    bool reg88SME = false, reg88SMS = false, reg88EAN = false, reg88DV = false;
};

// The branch's CGC as the numeric CNPJ field of records 10 and 90 takes it:
// its digits only, a CPF (11 digits) zero-filled to 14. Empty when the
// register holds neither a CNPJ (14 digits) nor a CPF.
QString FCnpjFilialSintegra(const QString& cgc);

// A run stopped by data that cannot be booked (a CFOP or series-D number
// that is not made of digits).
struct ESintegra {
    QString Mensagem;
};

// The warning after a file that left received invoices out for their
// operation type's "Não gerar livro de Icms".
QString MsgNotasEntradaSemLivro(int quantas);

// The data module of one Sintegra run: run state, warnings and staging
// tables, the record adders and the invoice builders.
class TDMSintegra
{
public:
    TDMSintegra();
    ~TDMSintegra();

    // ---- run state
    TDadosEmpresa DadosEmpresa;
    bool UsarIPI = false;
    QString SegmentosRestituicao;
    TOpcoesSintegra Opcoes;
    int CodigoConvenio = 3;
    QStringList Divergencias;
    // Received invoices of the period left out of the file because their
    // operation type is "Não gerar livro de Icms" (both entry tables).
    int NotasEntradaSemLivro = 0;

    // Step text, count so far and total: the dialog repaints its status bar
    // and gauge (empty in tests).
    std::function<void(const QString& passo, int atual, int total)> Progresso;

    // Installation switches kept in Dudorer.ini, section "Sintegra".
    bool LancaCabecalhoCfop551a557 = false; // CFOPs ending 551-557 booked from the header
    bool FreteProprioCifFob2 = false;       // transport bills booked as invoices get CIF/FOB "2"
    bool SubsTribSaidaSemIcms = false;      // issued items of ST-on-exit products carry no ICMS

    static int FCodigoConvenio(const QDate& dataFim);

    void PAdicionaDivergencia(const QString& texto);
    void PPreparaTabelas();
    void PAbreFilial();
    // The driver: prepares the tables, reads the branch, then runs the
    // builders under the options.
    void PGeraRegistros(const TOpcoesSintegra& opcoes);

    // ---- adders
    void PAdicionaRegistro50(const QString& CGC, const QString& Inscricao, const QString& DataEmissao, const QString& UF,
                             const QString& ModeloNf, const QString& SerieNf, const QString& NumNf, const QString& CFOP,
                             const QString& Emitente, double VlrTotal, double BaseCalc, double VlrSubstTribut,
                             const QString& AliqICMS, double VlrICMS, double Isenta, double Outras,
                             const QString& Situacao, const QString& NomeEmiDest, const QString& ObsLivroFiscal,
                             const QString& Dt_Entrada, const QString& Dt_EmissaoOriginal, const QString& CodEmiDest,
                             const QString& Especie);
    void PAdicionaRegistro51(const QString& CGC, const QString& Inscricao, const QString& DataEmissao, const QString& UF,
                             const QString& SerieNf, const QString& NumNf, const QString& CFOP, double VlrTotal,
                             double BaseIPI, double ValorIPI, double AliquotaIPI, double Isenta, double Outras,
                             const QString& Situacao, const QString& Dt_Entrada, const QString& CodEmiDest,
                             const QString& Especie);
    void PAdicionaRegistro53(const QString& CGC, const QString& Inscricao, const QString& DataEmissao, const QString& UF,
                             const QString& ModeloNf, const QString& SerieNf, const QString& NumNf, const QString& CFOP,
                             const QString& Emitente, double BaseCalc, double VlrICMS, double Despesas,
                             const QString& Situacao, const QString& CodAntecipacao);
    void PAdicionaRegistro54(const QString& CGC, const QString& ModeloNf, const QString& SerieNf, const QString& NumNf,
                             const QString& CFOP, const QString& CST, const QString& Item, const QString& CodProd,
                             double Quantidade, double Valor, double Desconto, double BaseCalc, double BaseSubst,
                             double ValorIPI, const QString& AliqICMS, const QString& Tabela);
    void PVerificaCfopBranco(const QString& cfop);
    void PAdicionaRegistro61(const QString& DataEmissao, const QString& ModeloNf, const QString& SerieNf,
                             const QString& SubSerie, const QString& Numero, double VlrTotal, double BaseCalc,
                             double VlrICMS, double Isenta, double Outras);
    void PAdicionaRegistro61R(const QString& MesAno, const QString& CodProd, const QString& AliquotaICMS,
                              double Quantidade, double ValorBruto, double BaseICMS);
    void PAdicionaRegistro70(const QString& CGC, const QString& Inscricao, const QString& DataEmissao,
                             const QString& Uf, const QString& Modelo, const QString& Serie, const QString& SubSerie,
                             const QString& Numero, const QString& CFOP, const QString& CIFFOB,
                             const QString& Situacao, double VlrTotal, double BaseCalc, double VlrICMS, double Isenta,
                             double Outras, const QString& CodEmiDest, const QString& NomeEmiDest,
                             const QString& Dt_Entrada, const QString& Dt_EmissaoOriginal,
                             const QString& ObsLivroFiscal, const QString& Especie);
    QString PVerificaProduto(const QString& codigo);
    void PAdicionaRegistro88C(const QString& CNPJ, const QString& Modelo, const QString& Serie, const QString& SubSerie,
                              const QString& Numero, const QString& CFOP, const QString& Item, const QString& CodProd,
                              double Quantidade, double BaseSubst, double IcmsStRepassar, double IcmsStComplementar);
    void PAdicionaRegistro88D(const QString& CNPJ, const QString& IE, const QString& UF, const QString& Modelo,
                              const QString& Serie, const QString& SubSerie, const QString& Numero, const QString& CFOP,
                              const QString& DataEmissao, const QString& DataEntrada);
    void PAdicionaRegistro88E(const QString& CNPJ, const QString& IE, const QString& CodProd, const QString& CodSef);
    void PAdicionaRegistro88SP03(const QString& CNPJ, const QString& IE, const QString& DataEntrada, const QString& UF,
                                 const QString& Modelo, const QString& SerieNF, const QString& NumeroNF,
                                 const QString& CFOP, const QString& Emitente, double ValorTotal, double BaseICMS,
                                 const QString& Aliquota, double ValorICMS, double Isenta, double Outras,
                                 const QString& Situacao, const QString& AliqInterna);
    void PAdicionaRegistro88SP04(const QString& CNPJ, const QString& IE, const QString& DataEmissao, const QString& UF,
                                 const QString& Modelo, const QString& Serie, const QString& SubSerie,
                                 const QString& Numero, const QString& CFOP, const QString& CIFFOB,
                                 const QString& Situacao, const QString& Aliquota, const QString& AliqInterna,
                                 double VlrTotal, double BaseCalc, double VlrIcms, double Isenta, double Outras);
    void PAdicionaRegistro88SP05(const QString& CNPJ, const QString& IE, const QString& DataEntrada, const QString& UF,
                                 const QString& Modelo, const QString& SerieNf, const QString& NumeroNF,
                                 const QString& CFOP, const QString& Ressarcimento, const QString& DataVisto);
    QString PBuscaCodTabSef(const QString& codigo);
    double FAliquotaInternaProduto(const QString& codigo);
    double FAliquotaIcmsEstado();
    // Collects the party of a document for the Tron participants file; does
    // nothing unless coleta is on.
    void PAdicionaParticipanteTron(const QString& codigo, const QString& cnpj, const QString& nome,
                                   const QString& endereco, const QString& cep, const QString& bairro,
                                   const QString& cidade, const QString& uf, const QString& fone, const QString& fax,
                                   const QString& ie, const QString& especie, const QString& serie,
                                   const QString& numero, const QString& letra, bool coleta);
    // The collection flag every builder passes to the participant collector.
    bool ColetaTron = false;
    void PAdicionaRegistro74(const QString& data, const QString& codigo, const QString& tabela, double quantidade,
                             double valorUnitario);
    void PAdicionaRegistro75(const QString& codigo, const QString& tabela);
    static QDate FDataFimMes(const QDate& data);

    // ---- builders
    void PVerificaNotasSaida();
    void PVerificaCfopEstado();
    void PVerificaSequenciaNotas();
    // Stock at a date: quantity and quantity-weighted unit value.
    struct TPosicao {
        double quantidade = 0, valor = 0;
    };
    TPosicao PPosicaoProdutoData(const QString& produto, const QDate& data);
    std::unique_ptr<TQuery> PAbreMvGeralMatData(const QString& empresa, const QString& material, const QDate& data,
                                                const QString& grade);
    void PVerificaInventario();
    void PVerificaInventarioSapi();
    void PVerificaInventarioGam();
    // Fiscal printers: the machines check and the coupon records 60.
    void PVerificaEncerra();
    void PVerificaECF();
    // The period's cancellations in record 60A (part of PVerificaECF).
    void PAdicionaCancelamentosECF();
    bool PdvFiscPorEmpresa = false;
    bool EncerraTemCancelado = false;
    void PAdicionaRegistro55();
    // The participants file beside the Sintegra file; nothing without rows.
    void PGeraXmlTron(const QString& arquivoSintegra);
    static QString FArquivoXmlTron(const QString& arquivoSintegra);
    void PVerificaSemMovimentoEntradas();
    void PVerificaSemMovimentoSaidas();
    void PVerificaMovimentacaoProdutos();
    void PVerificaDevolucoes();
    void PVerificaRestituicaoST(const QString& segmento, const QString& produto, const QString& item,
                                const QString& substrib, double stItem);
    void PEntradasPeriodoST(const QString& produto, const QDate& inicio, const QDate& fim, const QString& item);
    void PInsereTipo88STITNF(TQuery& itemRecebido, const QString& produto, const QString& item);
    void PListaNotasFaltantes(const QString& lista);
    void PSelecionaNotasEntrada();
    void PContaNotasEntradaSemLivro();
    void PVerificaConhecimentos();
    double FAliquotaIcmsUF(const QString& uf);
    bool FIcmsFreteEstado();

    // ---- staging tables
    Sintegra::TTabela50 Tipo50;
    Sintegra::TTabela<Sintegra::TReg51> Tipo51;
    Sintegra::TTabela<Sintegra::TReg53> Tipo53;
    Sintegra::TTabela54 Tipo54;
    Sintegra::TTabela<Sintegra::TReg55> Tipo55;
    Sintegra::TTabela<Sintegra::TReg60M> Tipo60M;
    Sintegra::TTabela<Sintegra::TReg60A> Tipo60A;
    Sintegra::TTabela<Sintegra::TReg60D> Tipo60D;
    Sintegra::TTabela<Sintegra::TReg60I> Tipo60I;
    Sintegra::TTabela<Sintegra::TReg60R> Tipo60R;
    Sintegra::TTabela<Sintegra::TReg61> Tipo61;
    Sintegra::TTabela<Sintegra::TReg61R> Tipo61R;
    Sintegra::TTabela<Sintegra::TReg70> Tipo70;
    Sintegra::TTabela<Sintegra::TReg74> Tipo74;
    Sintegra::TTabela<Sintegra::TReg75> Tipo75;
    Sintegra::TTabela<Sintegra::TReg88SP02> Tipo88SP02;
    Sintegra::TTabela<Sintegra::TReg88SP03> Tipo88SP03;
    Sintegra::TTabela<Sintegra::TReg88SP04> Tipo88SP04;
    Sintegra::TTabela<Sintegra::TReg88SP05> Tipo88SP05;
    Sintegra::TTabela<Sintegra::TReg88C> Tipo88CGam;
    Sintegra::TTabela<Sintegra::TReg88D> Tipo88DGam;
    Sintegra::TTabela<Sintegra::TReg88E> Tipo88EGam;
    Sintegra::TTabela<Sintegra::TReg88Q> Tipo88QGam;
    Sintegra::TTabela<Sintegra::TReg88STES> Tipo88stes;
    Sintegra::TTabela<Sintegra::TReg88STITNF> Tipo88stitnf;
    Sintegra::TTabela<Sintegra::TReg88EAN> Tipo88EAN;
    Sintegra::TTabela<Sintegra::TReg88SM> Tipo88SME;
    Sintegra::TTabela<Sintegra::TReg88SM> Tipo88SMS;
    Sintegra::TTabela<Sintegra::TReg88DV> Tipo88DV;
    Sintegra::TTabela<Sintegra::TRegTron> Tron;

    // The index orders the writers walk in.
    void OrdenaTabelas();

    // ---- shared datasets
    std::unique_ptr<TQuery> Filiais;
    TConexao* ZeZidivud() const;
    TConexao* ZeZidivudLocal() const;

    // Values of the document being booked.
    QString NumeroAtual;
    QString EntradaSaida;
    int GeraLivroIpiAtual = 0;

private:
    void Passo(const QString& texto, int atual = 0, int total = 0);
    void PLeConfiguracao();
    bool FEmiteMapaResumo();
    bool FCarrega60MGravado(const QString& serie, const QDate& dia, Sintegra::TReg60M& modelo);
    bool FCarrega60AGravado(const QString& serie, const QDate& dia);
    bool FCarrega60DGravado(const QString& serie, const QString& produto, const QDate& dia);
    bool FCarrega60IGravado(const QString& serie, const QDate& dia);
    bool FCarrega60RGravado(const QString& serie, const QString& mesAno);
    bool FCarrega60AMapaResumo(const QString& serie, const QDate& dia);
    Sintegra::TReg60A& Linha60A(const QString& dia, const QString& serie, const QString& codigo);
    Sintegra::TReg60R& Linha60R(const QString& produto, const QString& mesAno);
    QHash<QString, bool> m_gravado60A, m_gravado60D, m_gravado60I, m_gravado60R, m_mapaResumo60A;
    int m_emiteMapaResumo = -1;
    // Invoice context of the issued-invoice builder.
    struct TNotaSaida;
    struct TNotaEntrada;
    struct TItemSaida;
    void PLeParametrosNotasSaida();
    std::unique_ptr<TQuery> FAbreNotasSaida(const QVariantList& faixa);
    std::unique_ptr<TQuery> FAbreItensNotasSaida(const QVariantList& faixa);
    std::unique_ptr<TQuery> FAbreComplementosNotasSaida(const QString& tabela, const QVariantList& faixa);
    TItemSaida FLeItemSaida(Sintegra::TCampos& campo);
    void PParteNotaSaida(Sintegra::TLinhaPorChave* complemento, TNotaSaida& n);
    bool FSerieNotaSaida(TNotaSaida& n, const QString& serieSintegra, const QString& serieSintegraD);
    void PValoresNotaSaida(Sintegra::TCampos& campo, TNotaSaida& n);
    void PLancaNotaSaida(TNotaSaida& n);
    void PNotaSaidaSerieD(TNotaSaida& n);
    void PNotaSaidaSoCabecalho(TNotaSaida& n);
    void PLinha50NotaSaida(const TNotaSaida& n, double total, double base, double st, const QString& aliq, double icms,
                           double isenta, double outras);
    void PParticipanteNotaSaida(const TNotaSaida& n);
    void PCfopNotaSaida(TNotaSaida& n, const QString& cfop);
    void PNotaSaidaItens(TNotaSaida& n, bool serieD);
    void PNotaSaidaDespesas(TNotaSaida& n);
    // The operation types and customers of the issued invoices, read once
    // per code on first use (null when the register has no such code: its
    // invoices stay out of the file).
    struct TOperacaoSaida {
        QString geraLivros, tpOperacao, geraLivroIpi, ipiSempreBaseIcm, icmsBaseReduzida, ipiIncideFrete,
            freteIncideIcms, devCmp, outrasDespesasTributadas, ipiNfNaoDestaca;
    };
    struct TClienteNota {
        QString codCliente, nome, endereco, bairro, cep, fone, fax, cgcCpf, inscEst, estado, estadoEnt, pessoa,
            segmento, cidade;
        bool semCidade = false;
    };
    const TOperacaoSaida* FOperacaoSaida(const QString& codOper);
    const TClienteNota* FClienteNota(const QString& codCliente);
    QHash<QString, std::optional<TOperacaoSaida>> m_operacoesSaida;
    QHash<QString, std::optional<TClienteNota>> m_clientesNota;
    void PVerificaNotasEntrada(TQuery& notas, const QString& tabela, int total);
    // VALORSTFORANF of the month's received invoices' ST rows, by invoice
    // number, supplier and product (codes without trailing blanks).
    QHash<QString, double> FStForaDaNotaDoMes();
    struct TItemEntrada;
    std::unique_ptr<TQuery> FAbreItensNotasEntrada(const QString& tabela, TConexao* conexao);
    TItemEntrada FLeItemEntrada(Sintegra::TCampos& campo, bool mat, TConexao* conexao,
                                const QHash<QString, double>& stForaDaNota);
    void PLeNotaEntrada(TQuery& notas, Sintegra::TCampos& campoNota, const QString& tabela, TNotaEntrada& n);
    QString FCfopEntradaNoEstado(const TNotaEntrada& n, QString cfop, const QString& prefixo, const QString& estado);
    void PNotaEntradaSoCabecalho(const TNotaEntrada& n, bool conhecimento);
    void PNotaEntradaDespesas(const TNotaEntrada& n, const QString& estado);
    void PNotaEntradaItens(const std::vector<TItemEntrada>& itens, TNotaEntrada& n);
    struct TTotaisItensEntrada;
    struct TContaItemEntrada;
    TTotaisItensEntrada FTotaisItensEntrada(const std::vector<TItemEntrada>& itens, const TNotaEntrada& n,
                                            bool materiais);
    QString FCfopItemEntrada(const TItemEntrada& i, const TNotaEntrada& n);
    void PEncargosItemEntrada(const TItemEntrada& i, const TNotaEntrada& n, const TTotaisItensEntrada& t,
                              const TContaItemEntrada& c);
    void PIpiItemEntrada(const TItemEntrada& i, const TNotaEntrada& n, TContaItemEntrada& c);
    void PStItemEntrada(const TItemEntrada& i, TNotaEntrada& n, const TTotaisItensEntrada& t, TContaItemEntrada& c,
                        QSet<QString>& tratados);
    void PIsentaOutrasItemEntrada(const TItemEntrada& i, const TNotaEntrada& n, TContaItemEntrada& c);
    void PLancaItemEntrada(const TItemEntrada& i, const TNotaEntrada& n, const TTotaisItensEntrada& t,
                           TContaItemEntrada& c, bool materiais, int contador);
    // The coupon builder's steps.
    struct TItemCupom;
    struct TValoresItemCupom;
    std::unique_ptr<TQuery> FAbreItensCupons(const QDate& ini, const QDate& fim);
    TItemCupom FLeItemCupom(TQuery& q, QHash<QString, QString>& serieDecodificada);
    void PProcessaCupom(const std::vector<TItemCupom>& cupom, const QString& mesAno);
    void PRegistro60MDoDia(const TItemCupom& i, const QString& diaChave, const QString& chaveM);
    bool FMapaResumoDoDia(const TItemCupom& i, int& contador, double& totalizador);
    void PAcumulaItemCupom(const TItemCupom& i, const TValoresItemCupom& c, const QString& mesAno);
    void PRegistro60IDoItem(const TItemCupom& i, const TValoresItemCupom& c);

    Sintegra::TConsultasPreparadas m_consultas;
    // Lookups cached for the run.
    QHash<QString, bool> m_produtoExiste;
    // The product register, read once per run on first use (keyed by the
    // code without trailing blanks, as the database compares codes).
    // Each connection's own (the local database's by default): the items
    // read from a connection take their product's and tax situation's
    // columns from the registers of the same database.
    struct TProdutoCadastro {
        QString descricao, unidadeSaida, codTribut00, codigoNcm, substribSaida, substrib;
        double aliqIpi = 0, aliqIcmsReg00 = 0, baseIcmsReg00 = 0, percBaseSubsTribSaida = 0, preco = 0,
               lucroSubstrib = 0;
    };
    const TProdutoCadastro* FProdutoCadastro(const QString& codigo, TConexao* conexao = nullptr);
    struct TCadastrosConexao {
        QHash<QString, TProdutoCadastro> produtos;
        bool produtosLidos = false;
        QHash<QString, QString> isentoOutrasCst;
        bool cstLidos = false;
    };
    TCadastrosConexao& Cadastros(TConexao* conexao);
    std::map<TConexao*, TCadastrosConexao> m_cadastros;
    TConexao* m_conexaoCadastros = nullptr; // the local database, found once
    // Series and number of the branch's own rows of record 50, as they are
    // added (an invoice's items one after the other give one entry), for
    // the check of the numbering; a series is kept once and shared.
    std::vector<std::pair<QString, QString>> m_numeros50Proprios;
    QSet<QString> m_series50Proprios;
    // ISENTOOUTRAS of a tax situation code (the CST table, read once).
    QString FIsentoOutrasCst(const QString& codTribut, TConexao* conexao = nullptr);
    QHash<QString, double> m_aliquotaUF;
    // The warnings already listed (see PAdicionaDivergencia).
    QSet<QString> m_divergenciasVistas;
    QHash<QString, QString> m_codTabSef;
    QHash<QString, double> m_aliquotaInterna;
    double m_aliquotaEstado = -1;
    QSet<QString> m_restituicaoTratados;
    int m_icmsFreteEstado = -1;
    QString m_cfopAtual, m_ufParte, m_serieAtual;
    QString m_avisarNopErro;
    QString m_ipiSempreOutras, m_consideraDescontoIpi;
    bool m_somarFreteCif = false;
};
