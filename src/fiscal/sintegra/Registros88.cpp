// Row adders of the state records 88 (SAPI and GAM-57), the register
// lookups of the item builders and the Tron participant collector.
#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/LoginContext.h"
#include "core/db/Query.h"
#include "fiscal/sintegra/ConsultaSintegra.h"
#include "fiscal/sintegra/DMSintegra.h"

using namespace Sintegra;

namespace {
// Turns a blank or whitespace-only IE into "ISENTO". Any other IE comes back exactly as given,
// untrimmed. The 88SP03 and 88SP05 adders use it, so the caller may pass the raw register value.
QString IeOuIsentoRegistros88(const QString& ie) { return ie.trimmed().isEmpty() ? QStringLiteral("ISENTO") : ie; }
} // namespace

// Appends one row per call, with no key and no lookup. Two calls for the same invoice item give
// two rows. Values are stored as passed, without rounding.
void TDMSintegra::PAdicionaRegistro88C(const QString& CNPJ, const QString& Modelo, const QString& Serie,
                                       const QString& SubSerie, const QString& Numero, const QString& CFOP,
                                       const QString& Item, const QString& CodProd, double Quantidade, double BaseSubst,
                                       double IcmsStRepassar, double IcmsStComplementar)
{
    TReg88C& r = Tipo88CGam.Inclui();
    r.CNPJ = CNPJ;
    r.Modelo = Modelo;
    r.Serie = Serie;
    r.SubSerie = SubSerie;
    r.Numero = Numero;
    r.CFOP = CFOP;
    r.Item = Item;
    r.CodProd = CodProd;
    r.Quantidade = Quantidade;
    r.BaseSubst = BaseSubst;
    r.IcmsStRepassar = IcmsStRepassar;
    r.IcmsStComplementar = IcmsStComplementar;
}

void TDMSintegra::PAdicionaRegistro88D(const QString& CNPJ, const QString& IE, const QString& UF, const QString& Modelo,
                                       const QString& Serie, const QString& SubSerie, const QString& Numero,
                                       const QString& CFOP, const QString& DataEmissao, const QString& DataEntrada)
{
    // The key is CNPJ, model, series, number and CFOP. Sub-series and both dates are not part of
    // it, so the first call for an invoice decides them and later calls are dropped whole.
    const QString k = Chave({CNPJ, Modelo, Serie, Numero, CFOP});
    if (Tipo88DGam.Procura(k))
        return;
    TReg88D& r = Tipo88DGam.Inclui(k);
    r.CNPJ = CNPJ;
    r.IE = IE;
    r.UF = UF;
    r.Modelo = Modelo;
    r.Serie = Serie;
    r.SubSerie = SubSerie;
    r.Numero = Numero;
    r.CFOP = CFOP;
    r.DataEmissao = DataEmissao;
    r.DataEntrada = DataEntrada;
}

void TDMSintegra::PAdicionaRegistro88E(const QString& CNPJ, const QString& IE, const QString& CodProd,
                                       const QString& CodSef)
{
    // Keyed only by product code, so there is one 88E row per product. It carries the CNPJ and IE
    // of the first call that named that product.
    const QString k = Chave({CodProd});
    if (Tipo88EGam.Procura(k))
        return;
    TReg88E& r = Tipo88EGam.Inclui(k);
    r.CNPJ = CNPJ;
    r.IE = IE;
    r.CodProd = CodProd;
    // A blank SEF code is written as "00000", so the field is never empty.
    r.CodSef = CodSef.trimmed().isEmpty() ? QStringLiteral("00000") : CodSef;
}

void TDMSintegra::PAdicionaRegistro88SP03(const QString& CNPJ, const QString& IE, const QString& DataEntrada,
                                          const QString& UF, const QString& Modelo, const QString& SerieNF,
                                          const QString& NumeroNF, const QString& CFOP, const QString& Emitente,
                                          double ValorTotal, double BaseICMS, const QString& Aliquota,
                                          double ValorICMS, double Isenta, double Outras, const QString& Situacao,
                                          const QString& AliqInterna)
{
    const double interna = AliqInterna.trimmed().toDouble();
    const QString k = Chave({DataEntrada, NumeroNF, SerieNF, CFOP, Aliquota, CNPJ, QString::number(interna)});
    // Lookup before insert. The key fields are written only when the row is created. The
    // descriptive fields are overwritten by every call, so the last call wins. The amounts below
    // accumulate.
    TReg88SP03* r = Tipo88SP03.Procura(k);
    if (!r) {
        r = &Tipo88SP03.Inclui(k);
        r->DataEntrada = DataEntrada;
        r->NumeroNF = NumeroNF;
        r->SerieNF = SerieNF;
        r->CFOP = CFOP;
        r->Aliquota = Aliquota;
        r->CNPJ = CNPJ;
    }
    r->IE = IeOuIsentoRegistros88(IE);
    r->UF = UF;
    r->Modelo = Modelo;
    r->Emitente = Emitente;
    // Each amount is rounded to two places before it is added. For example, two calls with 10.004
    // sum to 10.00 + 10.00 = 20.00, not to a rounded 20.008.
    r->ValorTotal += ArredondaCasas(2, ValorTotal);
    r->BaseICMS += ArredondaCasas(2, BaseICMS);
    r->ValorICMS += ArredondaCasas(2, ValorICMS);
    r->Isenta += ArredondaCasas(2, Isenta);
    r->Outras += ArredondaCasas(2, Outras);
    r->Situacao = Situacao;
    // A trimmed UF equal to the company's trimmed state gives "0"; any other gives "2". The same
    // code is stored in both Beneficio and MicroEmp.
    const QString local = UF.trimmed() == DadosEmpresa.Estado.trimmed() ? QStringLiteral("0") : QStringLiteral("2");
    r->Beneficio = local;
    r->MicroEmp = local;
    r->AliqInterna = interna;
    // There is no emission-date parameter, so the emission date repeats the entry date.
    r->DataEmissao = DataEntrada;
    // CFOP 1603 also feeds record 88SP05, with Ressarcimento "0" and the entry date as visto date.
    // 88SP05 dedups on its own key, so many 88SP03 calls for one invoice add a single 88SP05. The
    // raw IE is passed and 88SP05 applies the ISENTO rule itself.
    if (CFOP == QLatin1String("1603"))
        PAdicionaRegistro88SP05(CNPJ, IE, DataEntrada, UF, Modelo, SerieNF, NumeroNF, CFOP, QStringLiteral("0"),
                                DataEntrada);
}

void TDMSintegra::PAdicionaRegistro88SP04(const QString& CNPJ, const QString& IE, const QString& DataEmissao,
                                          const QString& UF, const QString& Modelo, const QString& Serie,
                                          const QString& SubSerie, const QString& Numero, const QString& CFOP,
                                          const QString& CIFFOB, const QString& Situacao, const QString& Aliquota,
                                          const QString& AliqInterna, double VlrTotal, double BaseCalc,
                                          double VlrIcms, double Isenta, double Outras)
{
    // Appended unkeyed, one row per call. DataEntrada is a copy of the emission date.
    TReg88SP04& r = Tipo88SP04.Inclui();
    r.CNPJ = CNPJ;
    r.IE = IE;
    r.DataEmissao = DataEmissao;
    r.uf = UF;
    r.Modelo = Modelo;
    r.Serie = Serie;
    r.SubSerie = SubSerie;
    r.Numero = Numero;
    r.CFOP = CFOP;
    r.ciffob = CIFFOB;
    r.Situacao = Situacao;
    r.Aliquota = Aliquota;
    r.AliqInterna = AliqInterna;
    r.VlrTotal = VlrTotal;
    r.BaseCalc = BaseCalc;
    r.VlrIcms = VlrIcms;
    r.Isenta = Isenta;
    r.outras = Outras;
    r.DataEntrada = DataEmissao;
    // The 0/2 code is decided by m_ufParte as it stands at the moment of the call, not by the UF
    // argument.
    r.MicroEmp = DadosEmpresa.Estado.trimmed() == m_ufParte.trimmed() ? QStringLiteral("0") : QStringLiteral("2");
}

void TDMSintegra::PAdicionaRegistro88SP05(const QString& CNPJ, const QString& IE, const QString& DataEntrada,
                                          const QString& UF, const QString& Modelo, const QString& SerieNf,
                                          const QString& NumeroNF, const QString& CFOP, const QString& Ressarcimento,
                                          const QString& DataVisto)
{
    // The key is entry date, number, series and CNPJ. CFOP, model and the other fields are not
    // part of it, so the first call for an invoice is the one kept.
    const QString k = Chave({DataEntrada, NumeroNF, SerieNf, CNPJ});
    if (Tipo88SP05.Procura(k))
        return;
    TReg88SP05& r = Tipo88SP05.Inclui(k);
    r.CNPJ = CNPJ;
    r.IE = IeOuIsentoRegistros88(IE);
    r.DataEntrada = DataEntrada;
    r.UF = UF;
    r.Modelo = Modelo;
    r.SerieNF = SerieNf;
    r.NumeroNF = NumeroNF;
    r.CFOP = CFOP;
    r.Ressarcimento = Ressarcimento;
    r.DataVisto = DataVisto;
    // Trailing filler of FEspacos(58) required by the record layout.
    r.Brancos = FEspacos(58);
}

// Memoized per product code in m_codTabSef. A code missing from Tanques is cached as an empty
// string, so the local database is queried at most once per code while the cache lasts.
QString TDMSintegra::PBuscaCodTabSef(const QString& codigo)
{
    auto it = m_codTabSef.constFind(codigo);
    if (it != m_codTabSef.constEnd())
        return *it;
    auto q = Abre(ZeZidivudLocal(), QStringLiteral("Select CodTabSef From Tanques Where CodProd = :PCodProd"), {codigo});
    const QString r = q->IsEmpty() ? QString() : q->FieldByName(QStringLiteral("CODTABSEF")).AsString();
    m_codTabSef.insert(codigo, r);
    return r;
}

// Same memoizing scheme as the SEF lookup. A product missing from Produto gives 0, and that 0 is
// cached as well.
double TDMSintegra::FAliquotaInternaProduto(const QString& codigo)
{
    auto it = m_aliquotaInterna.constFind(codigo);
    if (it != m_aliquotaInterna.constEnd())
        return *it;
    auto q = Abre(ZeZidivudLocal(), QStringLiteral("Select AliqICMSReg00 From Produto Where CodProd = :PCodProd"), {codigo});
    const double r = q->IsEmpty() ? 0 : q->FieldByName(QStringLiteral("ALIQICMSREG00")).AsFloat();
    m_aliquotaInterna.insert(codigo, r);
    return r;
}

double TDMSintegra::FAliquotaIcmsEstado()
{
    // A negative value marks the rate as not yet read. After the first call it holds the state's
    // rate, or 0 when no branch/state row matches, so the query then stops running. The rate comes
    // from the branch of the logged-in company.
    if (m_aliquotaEstado < 0) {
        auto q = Abre(ZeZidivud(),
                      QStringLiteral("Select Estados.AliqIcm From Estados Inner Join Filiais On Filiais.Estado = "
                                     "Estados.Estado Where Filiais.Codempresa = :PCodEmpresa"),
                      {LoginContext().CodEmpresa});
        m_aliquotaEstado = q->IsEmpty() ? 0 : q->FieldByName(QStringLiteral("ALIQICM")).AsFloat();
    }
    return m_aliquotaEstado;
}

// Does nothing when coleta is false. The phone argument is never stored. Every call appends a row;
// grouping by participant happens only when the XML is written.
void TDMSintegra::PAdicionaParticipanteTron(const QString& codigo, const QString& cnpj, const QString& nome,
                                            const QString& endereco, const QString& cep, const QString& bairro,
                                            const QString& cidade, const QString& uf, const QString& fone,
                                            const QString& fax, const QString& ie, const QString& especie,
                                            const QString& serie, const QString& numero, const QString& letra,
                                            bool coleta)
{
    Q_UNUSED(fone);
    if (!coleta)
        return;
    // The document is formatted by its trimmed length. 11 characters take the CPF mask, for
    // example 12345678901 becomes 123.456.789-01. 14 characters take the CNPJ mask, for example
    // 12345678000190 becomes 12.345.678/0001-90. Any other length is kept as it is.
    const QString d = cnpj.trimmed();
    QString doc;
    if (d.size() == 11)
        doc = d.mid(0, 3) + QLatin1Char('.') + d.mid(3, 3) + QLatin1Char('.') + d.mid(6, 3) + QLatin1Char('-') + d.mid(9, 2);
    else if (d.size() == 14)
        doc = d.mid(0, 2) + QLatin1Char('.') + d.mid(2, 3) + QLatin1Char('.') + d.mid(5, 3) + QLatin1Char('/') +
              d.mid(8, 4) + QLatin1Char('-') + d.mid(12, 2);
    else
        doc = d;
    TRegTron& r = Tron.Inclui();
    r.InsEmp = doc.trimmed();
    r.EmitentesDestinatar = codigo.trimmed();
    r.Descricao = nome.trimmed();
    r.Endereco = endereco.trimmed();
    r.CEP = cep.trimmed();
    r.Bairro = bairro.trimmed();
    r.Cidade = cidade.trimmed();
    r.UF = uf.trimmed();
    r.Fax = fax.trimmed();
    r.InsEst = ie.trimmed();
    r.Serie = serie.trimmed();
    r.Numero = numero.trimmed();
    r.Especie = especie.trimmed();
    r.Tipo = letra.trimmed();
}
