// Issued invoices: records 50, 51, 53 and 54, or 61 and 61R for series D.
#include "core/Catalogo.h"
#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/LoginContext.h"
#include "core/db/Query.h"
#include "fiscal/sintegra/ConsultaSintegra.h"
#include "fiscal/sintegra/DMSintegra.h"

#include <QCoreApplication>
#include <algorithm>

using namespace Sintegra;

// One item of an issued invoice, built by FLeItemSaida from a row of the item read. The amounts
// are kept as read, except precoPadrao and totDesc, which are derived, and total, which is
// quantity times unit price before any discount.
struct TDMSintegra::TItemSaida {
    // isentoOutras comes from FIsentoOutrasCst of the item's tax code. subsTribSaida and
    // substribProduto come from the product register and stay empty when FProdutoCadastro finds no
    // product.
    QString codProd, codTribut, cfop, isentoOutras, subsTribSaida, substribProduto;
    double quantidade, precoUnit, qtdePadrao, precoPadrao, totDesc, total, baseIcm, aliqIcm, aliqIpi, descontoVlr,
        vlrIcmsSt, vlrBaseIcmsSt, vlrIcmsStNDest, vlrIpiNDest, percBaseSt, percIcmsSt, vlrIcms;
};

// The invoice being booked. PVerificaNotasSaida fills its key, dates and party, then
// PParteNotaSaida, FSerieNotaSaida and PValoresNotaSaida add to it. PLancaNotaSaida then turns it
// into file records.
struct TDMSintegra::TNotaSaida {
    // Copied in just before PLancaNotaSaida. PNotaSaidaItens moves the items out, so the vector is
    // empty once the items have been booked.
    std::vector<TItemSaida> itens;
    // Header values.
    QString codEmpresa, numNfBruto, serieBruta;
    // numero is the invoice number normalised to six characters. data is AAAAMMDD, dataCompleta is
    // DD_MM_AAAA and mes is MMAAAA, all from the issue date.
    QString numero, data, dataCompleta, mes, obs;
    // serie is the series shown in the file, as set by FSerieNotaSaida and later trimmed or
    // blanked when booking; serieBruta keeps the series as read. situacao is "2" for a denied
    // NF-e, otherwise the cancelled flag, or "N" when that flag is blank.
    QString codParte, nome, modelo, cnpj, ie, uf, situacao, serie, subSerie, cfop, aliquota, cst;
    // nop holds the header's NOP and NOP2 joined by slashes and cut to 19 characters, so up to
    // four 4-character CFOPs sit at offsets 0, 5, 10 and 15. The switches that follow are copied
    // from the operation type and are tested against "S", "0", "2" or "3".
    QString nop, geraLivros, geraLivroIpi, ipiSempreBaseIcm, icmsBaseReduzida, ipiIncideFrete, freteIncideIcms, devCmp,
        outrasDespesasTributadas, ipiNfNaoDestaca, tipoFrete, cancelado, pessoa, tpOperacao;
    QString endereco, bairro, cep, cidade, fone, fax, segmento;
    double frete = 0, seguro = 0, outrasDespesas = 0, totalIcmsSt = 0, baseIcm = 0, totalIcm = 0, totalIpi = 0,
           totalNf = 0, descontoPerc = 0, encForaNf = 0, baseSubsTrib = 0;
    // True when the invoice's imported order is of type "56". Such invoices are booked with zero
    // amounts and CFOP 5929.
    bool duplicataCupom = false;
    // Item number for records 54 and 88C, counted from 1 in PNotaSaidaItens. PNotaSaidaSoCabecalho
    // sets it to 997, the same code its single record 54 carries.
    int contadorItens = 0;
    // operacao and cliente point at entries cached by FOperacaoSaida and FClienteNota. An invoice
    // is booked only when both are non-null, and the later steps dereference them without
    // checking.
    const TOperacaoSaida* operacao = nullptr;
    const TClienteNota* cliente = nullptr;
    double ultimaParteFrete = 0;
};

namespace {

// Replaces only the first character, and only when it equals de. For example, "5102" with '5' to
// '6' gives "6102". Any other string, including an empty one, comes back unchanged.
QString CfopTroca(const QString& cfop, QChar de, QChar para)
{
    return cfop.startsWith(de) ? QString(para) + cfop.mid(1) : cfop;
}

// Keeps derived remainders such as total minus base from going negative.
double MaiorZeroNotasSaida(double v) { return std::max(0.0, v); }

} // namespace

// m_icmsFreteEstado is a lazy flag: a negative value means not read yet, and after the single read
// it holds 1 or 0. An empty PARATLM, or any value other than "S", counts as false.
bool TDMSintegra::FIcmsFreteEstado()
{
    if (m_icmsFreteEstado < 0) {
        auto q = Abre(ZeZidivudLocal(), QStringLiteral("SELECT FIRST 1 ICMSFRETEESTADO FROM PARATLM"));
        m_icmsFreteEstado = (!q->IsEmpty() && q->FieldByName(QStringLiteral("ICMSFRETEESTADO")).AsString() == QLatin1String("S")) ? 1 : 0;
    }
    return m_icmsFreteEstado == 1;
}

// A blank state returns 0 and is not cached. Every other state is read from ESTADOS once and
// cached, and a state missing from the table is cached as 0 so it is not queried again.
double TDMSintegra::FAliquotaIcmsUF(const QString& uf)
{
    if (uf.trimmed().isEmpty())
        return 0;
    auto it = m_aliquotaUF.constFind(uf);
    if (it != m_aliquotaUF.constEnd())
        return *it;
    auto q = Abre(ZeZidivudLocal(), QStringLiteral("SELECT ALIQICM FROM ESTADOS WHERE ESTADO = :PESTADO"), {uf});
    const double r = q->IsEmpty() ? 0 : q->FieldByName(QStringLiteral("ALIQICM")).AsFloat();
    m_aliquotaUF.insert(uf, r);
    return r;
}

// Works on members set by the caller: m_cfopAtual, m_ufParte, m_serieAtual and NumeroAtual. When
// AVISARNOPERRO is "N" the CFOP is neither checked nor changed. Otherwise a mismatch is logged and
// the CFOP is moved to the right scope. For example, "5102" for a party in another state is
// reported and becomes "6102".
void TDMSintegra::PVerificaCfopEstado()
{
    if (m_avisarNopErro == QLatin1String("N"))
        return;
    const QString aviso = QStringLiteral("Nota Fiscal ") + NumeroAtual + QStringLiteral(", Serie ") + m_serieAtual;
    if (DadosEmpresa.Estado.trimmed() != m_ufParte.trimmed()) {
        if (m_cfopAtual.startsWith(QLatin1Char('1')) || m_cfopAtual.startsWith(QLatin1Char('5'))) {
            PAdicionaDivergencia(aviso + QStringLiteral(" com natureza de operação dentro do estado para cliente fora do estado"));
            // The two swaps are nested, but a CFOP's first digit matches at most one of them, so
            // at most one character changes.
            m_cfopAtual = CfopTroca(CfopTroca(m_cfopAtual, QLatin1Char('1'), QLatin1Char('2')), QLatin1Char('5'),
                                    QLatin1Char('6'));
        }
    } else if (m_cfopAtual.startsWith(QLatin1Char('2')) || m_cfopAtual.startsWith(QLatin1Char('6'))) {
        PAdicionaDivergencia(aviso + QStringLiteral(" com natureza de operação fora do estado para cliente dentro do estado"));
        m_cfopAtual = CfopTroca(CfopTroca(m_cfopAtual, QLatin1Char('2'), QLatin1Char('1')), QLatin1Char('6'),
                                QLatin1Char('5'));
    }
}

// m_avisarNopErro is empty when PARAFAT has no row. An empty value still lets PVerificaCfopEstado
// run, but it does not turn on the header check in PNotaSaidaItens, which needs "S".
// m_somarFreteCif is true only for "S".
void TDMSintegra::PLeParametrosNotasSaida()
{
    auto q = Abre(ZeZidivud(), QStringLiteral("SELECT FIRST 1 AVISARNOPERRO FROM PARAFAT"));
    m_avisarNopErro = q->IsEmpty() ? QString() : q->FieldByName(QStringLiteral("AVISARNOPERRO")).AsString();
    auto p = Abre(ZeZidivud(), QStringLiteral("SELECT FIRST 1 SOMARFRETECIFTOTALNF FROM PARANF"));
    m_somarFreteCif = !p->IsEmpty() && p->FieldByName(QStringLiteral("SOMARFRETECIFTOTALNF")).AsString() == QLatin1String("S");
}

// The month's invoices in number order, walked along the invoices' key
// between the month's first and last numbers (read in the same transaction,
// so no invoice of the month falls outside them). With that range the engine
// walks the key in order instead of sorting the month's keys: its sort took a
// fixed ~17 MB for 80,000 invoices, twice over with the items' read, and grew
// with the month. The operation type and the customer come from their
// registers, read once per code, and the NF-e and party complements from
// their own reads beside the invoices (TLinhaPorChave), not from a join per
// invoice: each look-up by key costs the engine a conversion of every text
// part of the key.
std::unique_ptr<TQuery> TDMSintegra::FAbreNotasSaida(const QVariantList& faixa)
{
    // The PEDIDOC join only matches orders of type '51' and supplies the imported-order columns
    // that mark a coupon's duplicate. An invoice without such an order gets null columns. The
    // parameters are faixa in the order PDataIni, PDataFim, PCodEmpresa, PNumIni, PNumFim.
    return Abre(
        ZeZidivudLocal(),
        QStringLiteral(
            "SELECT C.CODEMPRESA, C.NUMNF, C.SERIE, C.DT_EMISSAO, C.FRETE, C.SEGURO, C.OUTRASDESPESAS, "
            "C.TOTALICMSSUBSTRIB, C.BASEICM, C.TOTALICM, C.TOTALIPI, C.TOTALNF, C.CANCELADO, C.DESCONTOPERC, "
            "C.ENCFORANF, C.OBSLIVROFISCAL, C.TIPOFRETE, C.BASESUBSTRIB, C.NOP, C.NOP2, C.CODOPER, C.CODCLIENTE, "
            "P.CODPEDIDOIMPORTADO, P.TIPOPEDIDOIMPORTADO FROM NFSAIDC C "
            "LEFT JOIN PEDIDOC P ON P.CODPEDIDO = C.CODPEDIDO AND P.CODEMPRESA = C.CODEMPRESA AND "
            "P.CODCLIENTE = C.CODCLIENTE AND P.TIPOPEDIDO = '51' "
            "WHERE C.DT_EMISSAO BETWEEN :PDataIni AND :PDataFim AND C.CODEMPRESA = :PCodEmpresa AND "
            "C.NUMNF BETWEEN :PNumIni AND :PNumFim ORDER BY C.CODEMPRESA, C.NUMNF, C.SERIE"),
        faixa, true);
}

// The NF-e complements (COMPLNFE) and the party complements (COMPLNF) of
// the month's numbers, in the invoices' key order.
std::unique_ptr<TQuery> TDMSintegra::FAbreComplementosNotasSaida(const QString& tabela, const QVariantList& faixa)
{
    // The table name is joined into the SQL as given. COMPLNFE yields only STATUSPROC, and any
    // other table yields the party columns. Only faixa's company, first number and last number are
    // bound, so these reads filter by number range and not by date.
    const QString colunas = tabela == QLatin1String("COMPLNFE") ? QStringLiteral("STATUSPROC")
                                                                 : QStringLiteral("NOME, CGCCPF, INSCEST, ESTADO");
    return Abre(ZeZidivudLocal(),
                QStringLiteral("SELECT NUMNF, SERIE, ") + colunas + QStringLiteral(" FROM ") + tabela +
                    QStringLiteral(" WHERE CODEMPRESA = :PCodEmpresa AND NUMNF BETWEEN :PNumIni AND :PNumFim "
                                   "ORDER BY CODEMPRESA, NUMNF, SERIE"),
                {faixa.at(2), faixa.at(3), faixa.at(4)}, true);
}

// The items of the month's invoices in one forward read beside the invoices:
// the same invoices, in the same order. The read starts from the month's keys
// in order, as the invoices' does, not from the items' key over every invoice
// ever issued; the outer join keeps the keys' order (an invoice without items
// gives one row with no item, skipped), and each invoice's items, found by its
// key in storage order, are put in item order when read. The product's and the
// tax situation's columns come from their registers, read once, not from a
// look-up per item.
std::unique_ptr<TQuery> TDMSintegra::FAbreItensNotasSaida(const QVariantList& faixa)
{
    // The aliases C_NUMNF and C_SERIE carry the invoice's key even on the item-less row of the
    // outer join. PVerificaNotasSaida groups the items by this key. The parameters match
    // FAbreNotasSaida's.
    return Abre(ZeZidivudLocal(),
                QStringLiteral("SELECT N.NUMNF AS C_NUMNF, N.SERIE AS C_SERIE, I.ITEM, I.CODPROD, I.CODTRIBUT, I.CFOP, "
                               "I.QUANTIDADE, I.PRECOUNIT, I.QTDEUNIDPADRAO, I.TOTDESCITEM, I.DESCONTOVLR, I.DESCRATEADO, "
                               "I.BASEICM, I.ALIQICM, I.ALIQIPI, I.VLRICMSST, I.VLRBASEICMSST, I.VLRICMSSTNDEST, "
                               "I.VLRIPINDEST, I.PERCBASESUBSTRIBSAIDA, I.PERCICMSSUBSTRIBSAIDA, I.VLRICMS "
                               "FROM (SELECT C.CODEMPRESA, C.NUMNF, C.SERIE FROM NFSAIDC C "
                               "WHERE C.DT_EMISSAO BETWEEN :PDataIni AND :PDataFim AND C.CODEMPRESA = :PCodEmpresa "
                               "AND C.NUMNF BETWEEN :PNumIni AND :PNumFim ORDER BY C.CODEMPRESA, C.NUMNF, C.SERIE) N "
                               "LEFT JOIN NFSAIDI I ON I.CODEMPRESA = N.CODEMPRESA AND I.NUMNF = N.NUMNF AND "
                               "I.SERIE = N.SERIE"),
                faixa, true);
}

// Reads one item row. precoPadrao spreads the line value over the standard-unit quantity: quantity
// 10 at 2.50 with QTDEUNIDPADRAO 5 gives 5.00, while a zero or negative standard quantity keeps
// the unit price.
TDMSintegra::TItemSaida TDMSintegra::FLeItemSaida(TCampos& campo)
{
    const auto s = [&campo](const char* nome) { return campo(nome).AsString(); };
    const auto v = [&campo](const char* nome) { return campo(nome).AsFloat(); };
    TItemSaida i;
    i.codProd = s("CODPROD");
    i.codTribut = s("CODTRIBUT");
    i.cfop = s("CFOP");
    i.isentoOutras = FIsentoOutrasCst(i.codTribut);
    if (const TProdutoCadastro* p = FProdutoCadastro(i.codProd)) {
        i.subsTribSaida = p->substribSaida;
        i.substribProduto = p->substrib;
    }
    i.quantidade = v("QUANTIDADE");
    i.precoUnit = v("PRECOUNIT");
    i.qtdePadrao = v("QTDEUNIDPADRAO");
    i.precoPadrao = i.qtdePadrao > 0 ? i.precoUnit * i.quantidade / i.qtdePadrao : i.precoUnit;
    // Each column read once.
    const double totDescItem = v("TOTDESCITEM");
    i.descontoVlr = v("DESCONTOVLR");
    // A positive TOTDESCITEM wins. Otherwise the discount is the unit discount times the quantity
    // plus the share of the header discount. For example, 0.50 × 10 + 1.00 gives 6.00.
    i.totDesc = totDescItem > 0 ? totDescItem : i.descontoVlr * i.quantidade + v("DESCRATEADO");
    i.total = i.quantidade * i.precoUnit;
    i.baseIcm = v("BASEICM");
    i.aliqIcm = v("ALIQICM");
    i.aliqIpi = v("ALIQIPI");
    i.vlrIcmsSt = v("VLRICMSST");
    i.vlrBaseIcmsSt = v("VLRBASEICMSST");
    i.vlrIcmsStNDest = v("VLRICMSSTNDEST");
    i.vlrIpiNDest = v("VLRIPINDEST");
    i.percBaseSt = v("PERCBASESUBSTRIBSAIDA");
    i.percIcmsSt = v("PERCICMSSUBSTRIBSAIDA");
    i.vlrIcms = v("VLRICMS");
    return i;
}

// Caches one entry per operation code, storing a miss as an empty optional so that an unknown code
// is queried only once. The result points into the cache, or is null for a code not in CDOPERC.
// The values fill TOperacaoSaida by position, so they follow its member order.
const TDMSintegra::TOperacaoSaida* TDMSintegra::FOperacaoSaida(const QString& codOper)
{
    auto it = m_operacoesSaida.find(codOper);
    if (it == m_operacoesSaida.end()) {
        TQuery* q = m_consultas.Abre(ZeZidivudLocal(),
                                     QStringLiteral("SELECT GERALIVROS, TPOPERACAO, GERALIVROIPI, IPISEMPREBASEICM, "
                                                    "ICMSBASEREDUZIDA, IPIINCIDEFRETE, FRETEINCIDEICMS, DEVCMP, "
                                                    "OUTRASDESPESASTRIBUTADAS, IPINFNAODESTACA FROM CDOPERC "
                                                    "WHERE CODOPER = :PCodOper"),
                                     {codOper});
        std::optional<TOperacaoSaida> o;
        if (!q->IsEmpty()) {
            const auto s = [q](const char* nome) { return q->FieldByName(QLatin1String(nome)).AsString(); };
            o = TOperacaoSaida{s("GERALIVROS"),       s("TPOPERACAO"),     s("GERALIVROIPI"),
                               s("IPISEMPREBASEICM"), s("ICMSBASEREDUZIDA"), s("IPIINCIDEFRETE"),
                               s("FRETEINCIDEICMS"),  s("DEVCMP"),          s("OUTRASDESPESASTRIBUTADAS"),
                               s("IPINFNAODESTACA")};
        }
        it = m_operacoesSaida.insert(codOper, o);
    }
    return it->has_value() ? &**it : nullptr;
}

// Cached per customer code in the same way as FOperacaoSaida, misses included. The last value is
// true when the city join produced no CIDADE, which PVerificaNotasSaida reports as a divergence.
const TDMSintegra::TClienteNota* TDMSintegra::FClienteNota(const QString& codCliente)
{
    auto it = m_clientesNota.find(codCliente);
    if (it == m_clientesNota.end()) {
        TQuery* q = m_consultas.Abre(
            ZeZidivudLocal(),
            QStringLiteral("SELECT CL.CODCLIENTE, CL.NOME, CL.ENDERECO, CL.BAIRRO, CL.CEP, CL.FONE, CL.FAX, CL.CGCCPF, "
                           "CL.INSCEST, CL.ESTADO, CL.ESTADOENT, CL.PESSOA_FJ, CL.CODSEGMENTO, CI.CIDADE FROM CLIENTE CL "
                           "LEFT JOIN CIDADES CI ON CI.CODCIDADE = CL.CODCIDADE WHERE CL.CODCLIENTE = :PCodCliente"),
            {codCliente});
        std::optional<TClienteNota> c;
        if (!q->IsEmpty()) {
            const auto s = [q](const char* nome) { return q->FieldByName(QLatin1String(nome)).AsString(); };
            c = TClienteNota{s("CODCLIENTE"), s("NOME"),    s("ENDERECO"),  s("BAIRRO"),    s("CEP"),
                             s("FONE"),       s("FAX"),     s("CGCCPF"),    s("INSCEST"),   s("ESTADO"),
                             s("ESTADOENT"),  s("PESSOA_FJ"), s("CODSEGMENTO"), s("CIDADE"),
                             q->FieldByName(QStringLiteral("CIDADE")).IsNull()};
        }
        it = m_clientesNota.insert(codCliente, c);
    }
    return it->has_value() ? &**it : nullptr;
}

// The other party of the invoice: the invoice's own complement when it has
// one, else the customer.
void TDMSintegra::PParteNotaSaida(TLinhaPorChave* complemento, TNotaSaida& n)
{
    // The lambda is only called on the complement branch, where complemento is non-null. n.cliente
    // is dereferenced on every call, so the caller must have checked it.
    const auto s = [complemento](const char* nome) { return complemento->Campo(nome).AsString(); };
    const TClienteNota& cliente = *n.cliente;
    const QStringList sinaisCnpj{QStringLiteral("-"), QStringLiteral("/"), QStringLiteral(".")};
    const auto limpa = [](QString t, const QStringList& sinais) {
        for (const QString& x : sinais)
            t = SubstituiTexto(t, x, QString());
        return t;
    };
    const QStringList sinaisIe{QStringLiteral(" "), QStringLiteral("."), QStringLiteral("/"), QStringLiteral("-")};
    // The complement's values are taken as they stand. The customer's branch instead picks the
    // delivery state when it is not blank, and files a natural person as ISENTO unless the
    // registration starts with "PR".
    if (complemento) {
        // Punctuation is stripped and the CNPJ/CPF is zero-filled on the left to 14 characters.
        // The state registration loses spaces, dots, slashes and dashes and is fitted to 14
        // characters.
        n.cnpj = ZeroEsquerda(limpa(s("CGCCPF"), sinaisCnpj), 14);
        n.ie = FAjustaEsquerda(limpa(s("INSCEST"), sinaisIe), 14);
        n.uf = s("ESTADO");
        n.nome = s("NOME");
    } else {
        n.cnpj = ZeroEsquerda(limpa(cliente.cgcCpf, sinaisCnpj), 14);
        n.ie = FAjustaEsquerda(limpa(cliente.inscEst, sinaisIe), 14);
        n.uf = cliente.estadoEnt.trimmed().isEmpty() ? cliente.estado : cliente.estadoEnt;
        if (cliente.pessoa == QLatin1String("F") && !cliente.inscEst.startsWith(QLatin1String("PR")))
            n.ie = FAjustaEsquerda(QStringLiteral("ISENTO"), 14);
    }
    // A foreign party ("EX") gets an all-zero CNPJ and ISENTO. This ISENTO is not fitted to 14
    // characters, and the check below leaves it as it is because it is not blank.
    if (n.uf == QLatin1String("EX")) {
        n.cnpj = QStringLiteral("00000000000000");
        n.ie = QStringLiteral("ISENTO");
    }
    const QString ieLimpo = n.ie.trimmed();
    // A blank registration or a "not registered" text, with or without the accent, becomes ISENTO
    // fitted to 14 characters.
    if (ieLimpo == QLatin1String("NAOINSCRITO") || ieLimpo == QStringLiteral("NÃOINSCRITO") || ieLimpo.isEmpty())
        n.ie = FAjustaEsquerda(QStringLiteral("ISENTO"), 14);
}

// The series the file shows; false for series A, left out of the file.
bool TDMSintegra::FSerieNotaSaida(TNotaSaida& n, const QString& serieSintegra, const QString& serieSintegraD)
{
    // The raw series is trimmed first. "U" is replaced by the branch's SERIESINTEGRA and "D" by
    // SERIESINTEGRAD, each only when that setting is not blank. For example, "U" with
    // SERIESINTEGRA "1" is filed as "1".
    const QString serie = n.serieBruta.trimmed();
    if (!serieSintegra.isEmpty() && serie == QLatin1String("U"))
        n.serie = serieSintegra;
    else if (!serieSintegraD.isEmpty() && serie == QLatin1String("D"))
        n.serie = serieSintegraD;
    else
        n.serie = serie;
    // The option blanks only a series that is still "U" after the substitution. The series is
    // tested for "A" after the substitution, so a substituted value decides whether the invoice
    // stays in.
    if (n.serie == QLatin1String("U") && Opcoes.CkSerieUEmBranco)
        n.serie = QStringLiteral(" ");
    return n.serie != QLatin1String("A");
}

// The operation type's switches, the customer's address and the header's
// amounts.
void TDMSintegra::PValoresNotaSaida(TCampos& campo, TNotaSaida& n)
{
    // Requires both n.operacao and n.cliente to be set. As a side effect it stores the operation's
    // IPI book setting as an integer in GeraLivroIpiAtual, where a non-numeric text gives 0.
    const auto s = [&campo](const char* nome) { return campo(nome).AsString(); };
    const auto v = [&campo](const char* nome) { return campo(nome).AsFloat(); };
    const TOperacaoSaida& o = *n.operacao;
    const TClienteNota& cliente = *n.cliente;
    // A null NOP2 is filled with "    /    ", so the slots keep their offsets. For example, NOP
    // "5102" alone gives "5102/    /    ".
    n.nop = (s("NOP") + QLatin1Char('/') + (campo("NOP2").IsNull() ? QStringLiteral("    /    ") : s("NOP2"))).left(19);
    n.geraLivros = o.geraLivros;
    n.geraLivroIpi = o.geraLivroIpi;
    GeraLivroIpiAtual = n.geraLivroIpi.trimmed().toInt();
    n.ipiSempreBaseIcm = o.ipiSempreBaseIcm;
    n.icmsBaseReduzida = o.icmsBaseReduzida;
    n.ipiIncideFrete = o.ipiIncideFrete;
    n.freteIncideIcms = o.freteIncideIcms;
    n.devCmp = o.devCmp;
    n.outrasDespesasTributadas = o.outrasDespesasTributadas;
    n.ipiNfNaoDestaca = o.ipiNfNaoDestaca;
    n.tipoFrete = s("TIPOFRETE");
    n.pessoa = cliente.pessoa;
    n.tpOperacao = o.tpOperacao;
    n.endereco = cliente.endereco;
    n.bairro = cliente.bairro;
    n.cep = cliente.cep;
    n.cidade = cliente.cidade;
    n.fone = cliente.fone;
    n.fax = cliente.fax;
    n.segmento = cliente.segmento;
    n.frete = v("FRETE");
    n.seguro = v("SEGURO");
    n.outrasDespesas = v("OUTRASDESPESAS");
    n.totalIcmsSt = v("TOTALICMSSUBSTRIB");
    n.baseIcm = v("BASEICM");
    n.totalIcm = v("TOTALICM");
    n.totalIpi = v("TOTALIPI");
    n.totalNf = v("TOTALNF");
    n.descontoPerc = v("DESCONTOPERC");
    n.encForaNf = v("ENCFORANF");
    n.baseSubsTrib = v("BASESUBSTRIB");
}

void TDMSintegra::PLinha50NotaSaida(const TNotaSaida& n, double total, double base, double st, const QString& aliq,
                                    double icms, double isenta, double outras)
{
    // Records 50 of this file always carry issuer "P" and pass dataCompleta for both date
    // arguments.
    PAdicionaRegistro50(n.cnpj, n.ie, n.data, n.uf, n.modelo, n.serie, n.numero, n.cfop, QStringLiteral("P"), total, base,
                        st, aliq, icms, isenta, outras, n.situacao, n.nome, n.obs, n.dataCompleta, n.dataCompleta,
                        n.codParte, QString());
}

void TDMSintegra::PParticipanteNotaSaida(const TNotaSaida& n)
{
    // Registers the party once more for the invoice as an "NF" document, using the current series
    // and number.
    PAdicionaParticipanteTron(n.codParte, n.cnpj, n.nome, n.endereco, n.cep, n.bairro, n.cidade, n.uf, n.fone, n.fax,
                              n.ie, QStringLiteral("NF"), n.serie, n.numero, EntradaSaida, ColetaTron);
}

// The invoice's CFOP from this one, checked against the party's state.
void TDMSintegra::PCfopNotaSaida(TNotaSaida& n, const QString& cfop)
{
    // The CFOP goes through m_cfopAtual because PVerificaCfopEstado reads and corrects that
    // member. m_ufParte and m_serieAtual must already hold this invoice's values, which
    // PVerificaNotasSaida sets before booking.
    m_cfopAtual = cfop;
    PVerificaCfopEstado();
    n.cfop = m_cfopAtual;
    PVerificaCfopBranco(n.cfop);
}

// Opens the count, the invoices, the items and the two complement reads over the same range. It
// then walks the invoices once, filling a TNotaSaida for each and booking it. At the end it checks
// that no item was left unread.
void TDMSintegra::PVerificaNotasSaida()
{
    const QString passo = QStringLiteral("Verificando Notas Fiscais de Saida");
    Passo(passo);
    const bool modeloNfe = FTipoAmbienteNFe(ZeZidivud());
    PLeParametrosNotasSaida();
    const QString serieSintegra = Filiais->IsEmpty() ? QString() : Filiais->FieldByName(QStringLiteral("SERIESINTEGRA")).AsString().trimmed();
    const QString serieSintegraD = Filiais->IsEmpty() ? QString() : Filiais->FieldByName(QStringLiteral("SERIESINTEGRAD")).AsString().trimmed();
    // periodo holds the first three parameters. faixa adds the month's lowest and highest NUMNF,
    // giving the order every read binds: dates, company, first number, last number.
    const QVariantList periodo{DataParam(Data(Opcoes.DataIni)), DataParam(Data(Opcoes.DataFim)), LoginContext().CodEmpresa};
    auto total = Abre(ZeZidivudLocal(),
                      QStringLiteral("SELECT COUNT(*) AS TOTAL, MIN(NUMNF) AS PRIMEIRA, MAX(NUMNF) AS ULTIMA FROM NFSAIDC "
                                     "WHERE DT_EMISSAO BETWEEN :PDataIni AND :PDataFim AND CODEMPRESA = :PCodEmpresa"),
                      periodo);
    // The count only feeds the progress messages. Invoices skipped in the loop do not advance the
    // counter, so the progress can end below this total.
    const int quantas = total->FieldByName(QStringLiteral("TOTAL")).AsInteger();
    QVariantList faixa = periodo;
    faixa << total->FieldByName(QStringLiteral("PRIMEIRA")).AsString()
          << total->FieldByName(QStringLiteral("ULTIMA")).AsString();
    auto notas = FAbreNotasSaida(faixa);
    auto consultaItens = FAbreItensNotasSaida(faixa);
    // Both complement reads are looked up by the invoice's number and series, in the same key
    // order as the invoice read.
    TLinhaPorChave nfe(FAbreComplementosNotasSaida(QStringLiteral("COMPLNFE"), faixa), {"NUMNF", "SERIE"});
    TLinhaPorChave complementos(FAbreComplementosNotasSaida(QStringLiteral("COMPLNF"), faixa), {"NUMNF", "SERIE"});
    // Groups the item rows by C_NUMNF and C_SERIE, builds each item with FLeItemSaida and orders
    // each invoice's items by ITEM.
    TItensPorNota<TItemSaida> itensDasNotas(
        *consultaItens, [](TCampos& campo) { return Chave({campo("C_NUMNF").AsString(), campo("C_SERIE").AsString()}); },
        [this](TCampos& campo) { return FLeItemSaida(campo); }, "ITEM");
    int atual = 0;
    TCampos campo(*notas);
    for (notas->First(); !notas->Eof(); notas->Next()) {
        const auto s = [&campo](const char* nome) { return campo(nome).AsString(); };
        TNotaSaida n;
        n.codEmpresa = s("CODEMPRESA");
        n.numNfBruto = s("NUMNF");
        n.serieBruta = s("SERIE");
        n.cancelado = s("CANCELADO");
        // Every invoice asks for its items, even one left out, so that the
        // item read keeps step.
        const std::vector<TItemSaida>& itensDaNota = itensDasNotas.Da(Chave({n.numNfBruto, n.serieBruta}));
        // An invoice whose operation type or customer is not in the register
        // stays out of the file.
        n.operacao = FOperacaoSaida(s("CODOPER"));
        // The customer is looked up only when the operation exists, so either one missing leaves
        // n.cliente null and the invoice out.
        n.cliente = n.operacao ? FClienteNota(s("CODCLIENTE")) : nullptr;
        if (!n.cliente)
            continue;
        // A cancelled invoice whose raw series starts with D is left out entirely, with no record
        // at all.
        if (n.serieBruta.startsWith(QLatin1Char('D')) && n.cancelado == QLatin1String("S"))
            continue;
        n.duplicataCupom = !s("CODPEDIDOIMPORTADO").trimmed().isEmpty() && s("TIPOPEDIDOIMPORTADO") == QLatin1String("56");
        n.numero = ZeroEsquerda(FAjustaDireita(n.numNfBruto, 6), 6);
        // NumeroAtual feeds the divergence messages of PVerificaCfopEstado.
        NumeroAtual = n.numero;
        const QDate emissao = campo("DT_EMISSAO").AsDate();
        n.data = TextoData(emissao, TFormaData::AAAAMMDD);
        n.dataCompleta = TextoData(emissao, TFormaData::DD_MM_AAAA);
        n.mes = TextoData(emissao, TFormaData::MMAAAA);
        n.obs = s("OBSLIVROFISCAL");
        Passo(passo + QLatin1Char(' ') + n.numero, ++atual, quantas);
        n.codParte = n.cliente->codCliente;
        n.nome = n.cliente->nome;
        // Blanks are removed from the key parts before they are compared with the complements'
        // NUMNF and SERIE.
        const QStringList chave{CodigoSemBrancos(n.numNfBruto), CodigoSemBrancos(n.serieBruta)};
        const bool temNfe = nfe.Acha(chave);
        // Model 55 needs both an NF-e environment and a COMPLNFE row for the invoice. Otherwise
        // the model is 01.
        n.modelo = modeloNfe && temNfe ? QStringLiteral("55") : QStringLiteral("01");
        if (n.cliente->semCidade)
            PAdicionaDivergencia(QStringLiteral("Cidade do cliente ") + n.nome + QStringLiteral(" não foi encontrada!!!"));
        PParteNotaSaida(complementos.Acha(chave) ? &complementos : nullptr, n);
        // A COMPLNFE status of 205 marks the invoice as denied, filed with situation "2".
        // STATUSPROC is read only after Acha has found the row.
        const bool denegada = temNfe && CodigoSemBrancos(nfe.Campo("STATUSPROC").AsString()) == QLatin1String("205");
        n.situacao = denegada ? QStringLiteral("2") : n.cancelado;
        // Series A leaves here, after its items were consumed and its party was set, but before
        // anything is booked.
        if (!FSerieNotaSaida(n, serieSintegra, serieSintegraD))
            continue;
        if (n.situacao.trimmed().isEmpty())
            n.situacao = QStringLiteral("N");
        PValoresNotaSaida(campo, n);
        // PVerificaCfopEstado reads these two members, so they must be set before PLancaNotaSaida.
        m_ufParte = n.uf;
        m_serieAtual = n.serie;
        n.itens = itensDaNota; // a copy: a header repeated by its joins keeps its items
        PLancaNotaSaida(n);
    }
    // Both reads walk the same invoices in the same order: items left over
    // would be items booked under no invoice.
    const QString sobra = itensDasNotas.Sobra();
    // Sobra gives the first key with items left over. Its parts are separated by 0x1F, so the
    // first section is the invoice number shown in the error.
    if (!sobra.isEmpty())
        throw ESintegra{QStringLiteral("Itens da nota ") + sobra.section(QChar(0x1f), 0, 0).trimmed() +
                        QStringLiteral(" lidos fora da ordem das notas emitidas.")};
    // Clears the progress message once the loop has finished without error.
    Passo(QString());
}

// Books one invoice by its kind: cancelled (C), series D summarised in
// records 61 and 61R (D), a coupon's duplicate (K), item by item (N) or from
// the header alone (H).
void TDMSintegra::PLancaNotaSaida(TNotaSaida& n)
{
    // The order of the tests decides the kind. Cancellation wins over everything. Without items,
    // every invoice that is not cancelled, series D and coupon duplicates included, is booked from
    // its header. A coupon duplicate in series D goes to PNotaSaidaSerieD, which zeroes it there.
    const bool temItens = !n.itens.empty();
    if (n.cancelado == QLatin1String("S")) {
        // A cancelled invoice takes its CFOP from the first NOP slot and is filed with zero
        // amounts and rate "0000".
        PCfopNotaSaida(n, n.nop.left(4));
        PLinha50NotaSaida(n, 0, 0, 0, QStringLiteral("0000"), 0, 0, 0);
        PParticipanteNotaSaida(n);
    } else if (temItens && n.serie.startsWith(QLatin1Char('D'))) {
        PNotaSaidaSerieD(n);
    } else if (temItens && n.duplicataCupom) {
        // Already declared by the fiscal printer's coupon.
        n.serie = QStringLiteral("   ");
        PCfopNotaSaida(n, QStringLiteral("5929"));
        PLinha50NotaSaida(n, 0, 0, 0, QStringLiteral("0000"), 0, 0, 0);
    } else if (temItens) {
        PNotaSaidaItens(n, false);
        PNotaSaidaDespesas(n);
    } else {
        PNotaSaidaSoCabecalho(n);
    }
}

// Files one record 61 from the header's totals. The amount outside the ICMS base goes to exempt
// when GERALIVROS is "0" and to "other" for any other value. For example, total 100 with base 80
// puts 20 on that side.
void TDMSintegra::PNotaSaidaSerieD(TNotaSaida& n)
{
    QString cfop = n.nop.left(4);
    double total = n.totalNf, base = n.baseIcm, icms = n.totalIcm;
    const double resto = MaiorZeroNotasSaida(total - base);
    double isenta = n.geraLivros == QLatin1String("0") ? resto : 0;
    double outras = n.geraLivros == QLatin1String("0") ? 0 : resto;
    // "D1" becomes series "D" with subseries "1". m_serieAtual keeps the full series for the
    // messages.
    n.subSerie = n.serie.mid(1, 1);
    n.serie = n.serie.left(1);
    if (n.duplicataCupom) {
        total = base = icms = isenta = outras = 0;
        cfop = QStringLiteral("5929");
        n.serie = QStringLiteral("   ");
    }
    PCfopNotaSaida(n, cfop);
    PAdicionaRegistro61(n.data, QStringLiteral("02"), n.serie, n.subSerie, n.numero, total, base, icms, isenta, outras);
    PParticipanteNotaSaida(n);
    // With serieD set, each item gives only a record 61R.
    PNotaSaidaItens(n, true);
}

void TDMSintegra::PNotaSaidaSoCabecalho(TNotaSaida& n)
{
    // Works from the header alone. ST is added to the total only when both its base and its value
    // are positive. For example, total 100, base 80 and ST 5 give a total of 105, leaving 25 for
    // the exempt or "other" side.
    QString cfop = n.nop.left(4);
    double total = n.totalNf, base = n.baseIcm, icms = n.totalIcm;
    const double ipi = n.totalIpi, baseSt = n.baseSubsTrib, st = n.totalIcmsSt;
    if (baseSt > 0 && st > 0)
        total += st;
    const double resto = MaiorZeroNotasSaida(total - base);
    double isenta = n.geraLivros == QLatin1String("0") ? resto : 0;
    double outras = n.geraLivros == QLatin1String("0") ? 0 : resto;
    // Item code 997, matching the single record 54 filed below.
    n.contadorItens = 997;
    double st50 = st;
    if (n.duplicataCupom) {
        total = base = icms = isenta = outras = 0;
        cfop = QStringLiteral("5929");
        n.serie = QStringLiteral("   ");
        st50 = 0;
    }
    PCfopNotaSaida(n, cfop);
    PLinha50NotaSaida(n, total, base, st50, QStringLiteral("0000"), icms, isenta, outras);
    PParticipanteNotaSaida(n);
    // Record 54 item 997 carries the total without IPI, one unit, the ICMS base and the IPI.
    if (!n.duplicataCupom) {
        PAdicionaRegistro54(n.cnpj, n.modelo, n.serie, n.numero, n.cfop, QStringLiteral("   "), QStringLiteral("997"),
                            FEspacos(14), 1, MaiorZeroNotasSaida(total - ipi), 0, base, 0, ipi, QStringLiteral("0000"),
                            QStringLiteral("Produto"));
        // A coupon duplicate was declared by the coupon: no ST or IPI rows of
        // its own.
        if (baseSt > 0 && st > 0)
            PAdicionaRegistro53(n.cnpj, n.ie, n.data, n.uf, n.modelo, n.serie, n.numero, n.cfop, QStringLiteral("P"),
                                baseSt, st, 0, n.situacao, QStringLiteral(" "));
        // The IPI record is filed only when the operation does not set the IPI book to "2", IPI is
        // in use and the header has IPI. Its base is the total minus the IPI.
        if (n.geraLivroIpi != QLatin1String("2") && UsarIPI && ipi > 0)
            PAdicionaRegistro51(n.cnpj, n.ie, n.data, n.uf, n.serie, n.numero, n.cfop, total, total - ipi, ipi, 0, 0, 0,
                                n.situacao, n.dataCompleta, n.codParte, QString());
    }
    // Expenses are filed for coupon duplicates too, where PNotaSaidaDespesas keeps only a zeroed
    // freight record 50.
    PNotaSaidaDespesas(n);
}

void TDMSintegra::PNotaSaidaDespesas(TNotaSaida& n)
{
    // Under agreement code 3 the tax situation is three spaces; any other code uses "000".
    const QString cst = CodigoConvenio == 3 ? QStringLiteral("   ") : QStringLiteral("000");
    if (n.frete > 0 && n.cancelado != QLatin1String("S")) {
        // Freight gets record 54 item 991 unless the invoice is a coupon duplicate or its freight
        // type is "1".
        if (!n.duplicataCupom && n.tipoFrete != QLatin1String("1"))
            PAdicionaRegistro54(n.cnpj, n.modelo, n.serie, n.numero, n.cfop, cst, QStringLiteral("991"), FEspacos(14),
                                1, n.frete, 0, 0, 0, 0, QStringLiteral("0000"), QStringLiteral("Produto"));
        // When the company files freight ICMS by state and the operation taxes freight, an extra
        // record 50 with zero total carries it. The rate comes from the party's state. For
        // example, 12 is filed as "1200", and on freight of 100 the ICMS is 12.
        if (FIcmsFreteEstado() && n.freteIncideIcms == QLatin1String("S")) {
            double base = n.frete;
            const double taxa = FAliquotaIcmsUF(n.uf);
            QString aliq = FNumeroParaTextoFixo(4, 0, taxa * 100);
            double icms = taxa / 100 * base;
            QString cfop = n.cfop, serie = n.serie;
            if (n.duplicataCupom) {
                base = icms = 0;
                cfop = QStringLiteral("5929");
                serie = QStringLiteral("   ");
            }
            PAdicionaRegistro50(n.cnpj, n.ie, n.data, n.uf, n.modelo, serie, n.numero, cfop, QStringLiteral("P"), 0,
                                base, 0, aliq, icms, 0, 0, n.situacao, n.nome, n.obs, n.dataCompleta, n.dataCompleta,
                                n.codParte, QString());
        }
    }
    // Insurance is item 992 and other expenses are item 999. Neither is filed for a coupon
    // duplicate.
    if (n.seguro > 0 && !n.duplicataCupom)
        PAdicionaRegistro54(n.cnpj, n.modelo, n.serie, n.numero, n.cfop, cst, QStringLiteral("992"), FEspacos(14), 1,
                            n.seguro, 0, 0, 0, 0, QStringLiteral("0000"), QStringLiteral("Produto"));
    if (n.outrasDespesas > 0 && !n.duplicataCupom)
        PAdicionaRegistro54(n.cnpj, n.modelo, n.serie, n.numero, n.cfop, cst, QStringLiteral("999"), FEspacos(14), 1,
                            n.outrasDespesas, 0, 0, 0, 0, QStringLiteral("0000"), QStringLiteral("Produto"));
}

void TDMSintegra::PNotaSaidaItens(TNotaSaida& n, bool serieD)
{
    // The items are moved out of the invoice, so a second call would find none.
    std::vector<TItemSaida> itens = std::move(n.itens);
    double totalMercadorias = 0;
    for (const TItemSaida& i : itens)
        totalMercadorias += i.total;
    const bool freteEstado = FIcmsFreteEstado();
    const bool somarFreteCif = m_somarFreteCif;
    double somaAjuste = 0;
    const int quantosItens = int(itens.size());
    n.contadorItens = 0;
    for (const TItemSaida& i : itens) {
        // The rate is filed as four digits, for example 18 becomes "1800", and only when the item
        // has a base. percBase is used as a percentage of the net value and is zeroed when the
        // item has no ICMS rate.
        QString aliq = i.baseIcm != 0 ? FNumeroParaTextoFixo(4, 0, i.aliqIcm * 100) : QStringLiteral("0000");
        double percBase = i.aliqIcm > 0 ? i.baseIcm : 0;
        if (SubsTribSaidaSemIcms && i.subsTribSaida == QLatin1String("S")) {
            aliq = QStringLiteral("0000");
            percBase = 0;
        }
        if (!serieD) {
            // The item's CFOP, or the first NOP slot when it is blank. With AVISARNOPERRO "S" it
            // must appear in one of the four header slots. n.cfop ends holding the last item's
            // CFOP, which PNotaSaidaDespesas then uses.
            m_cfopAtual = i.cfop.trimmed().isEmpty() ? n.nop.left(4) : i.cfop;
            if (m_avisarNopErro == QLatin1String("S")) {
                bool achou = false;
                for (int p : {0, 5, 10, 15})
                    achou = achou || n.nop.mid(p, 4) == m_cfopAtual;
                if (!achou)
                    PAdicionaDivergencia(QStringLiteral("Nota Fiscal ") + n.numero + QStringLiteral(", Serie ") + n.serie +
                                         QStringLiteral(" com natureza de operação dos itens diferente do cabeçalho"));
            }
            PVerificaCfopEstado();
            n.cfop = m_cfopAtual;
            PVerificaCfopBranco(n.cfop);
        }
        // Imports (CFOP starting with 3) add freight, insurance and charges outside the invoice to
        // the IPI, and insurance, expenses and IPI to the ICMS base. For series D this is tested
        // on the header's CFOP.
        const bool importacao = n.cfop.startsWith(QLatin1Char('3'));
        // For example, items of 60 and 40 take shares of 0.6 and 0.4. With a goods total of zero
        // each item takes a share of 1.
        const double parte = totalMercadorias > 0 ? i.total / totalMercadorias : 1;
        const double liquido = i.total - i.totDesc;
        const double desconto = i.totDesc;
        // For example, a gross total of 100, a discount of 10 and percBase 100 give a base of 90.
        // The IPI is computed on the gross 100, so a 10% rate gives 10.
        double base = liquido * percBase / 100;
        double ipi = i.aliqIpi * i.total / 100;
        if (!importacao) {
            if (n.outrasDespesasTributadas == QLatin1String("S"))
                ipi += i.aliqIpi * n.outrasDespesas * parte / 100;
            if (n.ipiIncideFrete == QLatin1String("S"))
                ipi += i.aliqIpi * n.frete * parte / 100;
        } else {
            ipi += i.aliqIpi * n.frete * parte / 100 + i.aliqIpi * n.seguro * parte / 100 +
                   i.aliqIpi * n.encForaNf * parte / 100;
        }
        // Freight enters the item's ICMS base only when the state-freight record 50 does not carry
        // it.
        if (n.freteIncideIcms == QLatin1String("S") && !freteEstado)
            base += n.frete * parte * percBase / 100;
        if (!importacao) {
            if (n.outrasDespesasTributadas == QLatin1String("S"))
                base += n.outrasDespesas * parte * percBase / 100;
            // The IPI joins the base when the operation always requires it or the customer is a
            // natural person, but only for an item with a base percentage.
            if ((n.ipiSempreBaseIcm == QLatin1String("S") || n.pessoa == QLatin1String("F")) && percBase > 0)
                base += ipi;
        } else {
            base += n.seguro * parte * percBase / 100 + n.outrasDespesas * parte * percBase / 100 + ipi;
        }
        // The quantity in the product's standard unit only where the item has
        // one: an item whose conversion was never filled in (0 or empty, as a
        // new product leaves it) keeps the invoice's own quantity instead of
        // being filed as sold in quantity 0, as its unit price does.
        const double quantidade = Opcoes.ConverterUnidadeNF && i.qtdePadrao > 0 ? i.qtdePadrao : i.quantidade;
        // Series D items file only record 61R. Under GERALIVROS "3" the base and rate are zeroed.
        // The continue skips every record below.
        if (serieD) {
            if (base > 0 && n.geraLivros == QLatin1String("3")) {
                base = 0;
                aliq = QStringLiteral("0000");
            }
            const QString codigo = PVerificaProduto(i.codProd);
            PAdicionaRegistro61R(n.mes, codigo, aliq, quantidade, liquido, base);
            continue;
        }
        // Freight of type "1" is left out of the item's total unless the SOMARFRETECIFTOTALNF
        // parameter adds it.
        const double freteParte =
            (n.tipoFrete != QLatin1String("1") || somarFreteCif) ? n.frete * parte : 0;
        // The item's total adds its shares of insurance, freight and expenses to the net value and
        // IPI, plus the ST and IPI not highlighted on the invoice.
        double total = n.seguro * parte + liquido + ipi + freteParte + n.outrasDespesas * parte + i.vlrIcmsStNDest +
                       i.vlrIpiNDest;
        double icms = i.aliqIcm * base / 100;
        double baseSt = 0, st = 0;
        // The item's own ST values are used when both are positive. Otherwise, for a header with
        // ST, they come from the percentages. For example, percBaseSt 140 on a net of 90 gives a
        // base of 126, and 18% of that gives 22.68.
        if (i.vlrIcmsSt > 0 && i.vlrBaseIcmsSt > 0) {
            baseSt = i.vlrBaseIcmsSt;
            st = i.vlrIcmsSt;
        } else if (n.totalIcmsSt > 0 && i.percBaseSt > 0 && i.percIcmsSt > 0) {
            baseSt = i.percBaseSt * liquido / 100;
            st = i.percIcmsSt * baseSt / 100;
        }
        if (st > 0 && baseSt > 0)
            total += st;
        const double resto = MaiorZeroNotasSaida(total - base);
        double isenta = 0, outras = 0;
        // The item's tax situation decides the side, "0" meaning exempt. A blank one defers to
        // GERALIVROS.
        const bool paraOutras = i.isentoOutras.trimmed().isEmpty() ? n.geraLivros != QLatin1String("0")
                                                                     : i.isentoOutras != QLatin1String("0");
        (paraOutras ? outras : isenta) = resto;
        // With state freight, the freight share is taken off the side chosen by the item's
        // isentoOutras alone, where a blank value counts as "other", without going below zero.
        if (freteEstado && n.freteIncideIcms == QLatin1String("S") && n.tipoFrete != QLatin1String("1")) {
            double& lado = i.isentoOutras != QLatin1String("0") ? outras : isenta;
            lado = MaiorZeroNotasSaida(lado - n.frete * parte);
        }
        // GERALIVROS "3" files the whole base as "other", with no ICMS and rate "0000".
        if (base > 0 && n.geraLivros == QLatin1String("3")) {
            outras += base;
            base = 0;
            icms = 0;
            aliq = QStringLiteral("0000");
        }
        n.cst = i.codTribut.trimmed().isEmpty() ? QStringLiteral("000") : ZeroEsquerda(i.codTribut.trimmed(), 3);
        // With a reduced base, the base share that was not taxed is taken off the total. For
        // example, ICMS 12 at 60% gives 12 / 0.6 − 12 = 8.
        if (n.icmsBaseReduzida == QLatin1String("S") && i.baseIcm > 0 && i.baseIcm < 100)
            total -= i.vlrIcms / (i.baseIcm / 100) - i.vlrIcms;
        total = ArredondaCasas(2, total);
        st = ArredondaCasas(2, st);
        ipi = ArredondaCasas(2, ipi);
        ++n.contadorItens;
        // The running sum of the rounded totals is compared with the header's total at the last
        // item. The last item absorbs the difference when it stays above 0.01. For example, 33.33
        // + 33.33 + 33.35 against 100.00 turns the last item into 33.34.
        if (Opcoes.ckAjustar) {
            somaAjuste = ArredondaCasas(2, somaAjuste + total);
            const double totalNf = ArredondaCasas(2, n.totalNf);
            if (n.contadorItens == quantosItens && totalNf != somaAjuste && total - (somaAjuste - totalNf) > 0.01)
                total = total - (somaAjuste - totalNf);
        }
        PAdicionaRegistro50(n.cnpj, n.ie, n.data, n.uf, n.modelo, n.serie, n.numero, n.cfop, QStringLiteral("P"), total,
                            base, st, aliq, icms, isenta, outras, n.situacao, n.nome, n.obs, n.dataCompleta,
                            n.dataCompleta, n.codParte, QString());
        PAdicionaParticipanteTron(n.codParte, n.cnpj, n.nome, n.endereco, n.cep, n.bairro, n.cidade, n.uf, n.fone, n.fax,
                                  n.ie, QStringLiteral("NF"), n.serie, n.numero, EntradaSaida, ColetaTron);
        if (n.geraLivroIpi != QLatin1String("2") && UsarIPI) {
            double ipiIsenta = 0, ipiOutras = 0;
            // The IPI book's side is exempt for "0" and "other" for any other value. An item
            // without IPI puts its whole total there.
            double& lado = n.geraLivroIpi != QLatin1String("0") ? ipiOutras : ipiIsenta;
            if (i.aliqIpi != 0 && st > 0)
                lado += st;
            if (i.aliqIpi == 0)
                lado += total;
            if (freteParte > 0 && n.ipiIncideFrete == QLatin1String("S"))
                lado += freteParte;
            if (n.outrasDespesas > 0 && n.outrasDespesasTributadas == QLatin1String("S"))
                lado += n.outrasDespesas * parte;
            if (n.seguro > 0)
                lado += n.seguro * parte;
            // The IPI base is the total less both sides and the IPI. For example, a total of 110
            // with IPI 10 and nothing on the sides gives 100.
            const double baseIpi = total - ipiIsenta - ipiOutras - ipi;
            PAdicionaRegistro51(n.cnpj, n.ie, n.data, n.uf, n.serie, n.numero, n.cfop, total, baseIpi, ipi, i.aliqIpi,
                                ipiIsenta, ipiOutras, n.situacao, n.dataCompleta, n.codParte, QString());
        }
        const QString codigo = PVerificaProduto(i.codProd);
        // With GAM, a product that has a SEF table code gets its net value as the ST base. That
        // also makes it file record 53 when there is no ST.
        if (Opcoes.CkGam && !PBuscaCodTabSef(i.codProd).isEmpty())
            baseSt = liquido;
        if (baseSt > 0)
            PAdicionaRegistro53(n.cnpj, n.ie, n.data, n.uf, n.modelo, n.serie, n.numero, n.cfop, QStringLiteral("P"),
                                baseSt, st, 0, n.situacao, QStringLiteral(" "));
        if (Opcoes.CkSapi && n.tpOperacao == QLatin1String("A"))
            PAdicionaRegistro88SP03(n.cnpj, n.ie, n.data, n.uf, n.modelo, n.serie, n.numero, n.cfop, QStringLiteral("P"),
                                    total, base, aliq, icms, isenta, outras, n.situacao,
                                    FNumeroParaTextoFixo(4, 0, FAliquotaInternaProduto(i.codProd)));
        // An NF-e return whose operation does not highlight IPI files zero IPI in record 54 only.
        // Record 51 above keeps the IPI.
        double ipi54 = ipi;
        if (n.modelo == QLatin1String("55") && n.devCmp == QLatin1String("S") && n.ipiNfNaoDestaca == QLatin1String("S"))
            ipi54 = 0;
        // The product value in record 54 excludes ST, IPI and the freight share. The item number
        // is three digits, for example "001".
        PAdicionaRegistro54(n.cnpj, n.modelo, n.serie, n.numero, n.cfop, n.cst, ZeroEsquerda(QString::number(n.contadorItens), 3),
                            codigo, quantidade, total - st - ipi - freteParte, desconto, base, baseSt, ipi54, aliq,
                            QStringLiteral("Produto"));
        PVerificaRestituicaoST(n.segmento, codigo, ZeroEsquerda(QString::number(n.contadorItens), 3), i.substribProduto,
                               st);
        // Records 88C and 88D are filed only for products with a SEF code. Record 88E is added for
        // every item while GAM is on, even when that code is empty.
        if (Opcoes.CkGam) {
            const QString sef = PBuscaCodTabSef(i.codProd);
            if (!sef.isEmpty()) {
                PAdicionaRegistro88C(n.cnpj, n.modelo, n.serie, QStringLiteral("  "), n.numero, n.cfop,
                                     ZeroEsquerda(QString::number(n.contadorItens), 3), codigo, quantidade, baseSt,
                                     liquido * 12 / 100, 0);
                PAdicionaRegistro88D(n.cnpj, n.ie, n.uf, QStringLiteral("01"), n.serie, QStringLiteral("  "), n.numero,
                                     n.cfop, n.data, n.data);
            }
            PAdicionaRegistro88E(DadosEmpresa.CGC, DadosEmpresa.InscEst, codigo, sef);
        }
    }
}
