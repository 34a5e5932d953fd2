/*
 * Prints the delivery slips of an order as a text report. ImprimeEntrega builds a
 * TImpressorEntrega whose Executa first reads the delivery parameters, the order joined with
 * ENTREGAC, and its ENTREGAI rows. It splits the rows into ones printed alone and ones grouped by
 * type, then lays them out as numbered page and copy records in TLinhaSlip. After that it reads
 * the header data, asks for the destination, and feeds TPrintFast header by header, followed by
 * the purchase-note slip. The call order matters: LeParametros sets the flags Registra and the
 * line width depend on, LeDocumento supplies pedidoTroca for LeLinhas, and pf is set in Executa
 * before any printing method runs.
 */
#include "sales/printing/delivery/ImprimeEntrega.h"

#include "core/Excecoes.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Campo.h"
#include "core/db/Conexao.h"
#include "core/db/Query.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"
#include "printing/ConfiguraPrintFast.h"
#include "printing/PrintFast.h"
#include "printing/TelaImp.h"
#include "sales/printing/delivery/ControleEntrega.h"

#include <QDateTime>
#include <QRegularExpression>
#include <algorithm>

namespace {

// Item rows per slip page. Grouped passes start a new page after this many rows, and ImprimeItens
// pads shorter pages with blank lines up to this count, so every page has the same height.
constexpr int kItensPagina = 20;
// Purchase-note lines per note page, used both to split the note and to pad the last page.
constexpr int kLinhasObs = 18;

// One printed item line for one page and one copy, already formatted as text.
struct TLinhaSlip {
    int Pagina = 0;
    int Via = 0;
    QString Tipo, Data, Codigo, Descricao, Quant, Unid, PrecoUnit, PrecoTotal, Estoque, LojaRetira, Fabricante;
};

// A delivery row as read from the database. LimIni and LimFim come back as 0 when the product has
// none.
struct TLinhaEntrega {
    QString Tipo, Codigo, Descricao, Unid, Filial, Fabricante;
    QDate Data;
    double Quant = 0, Preco = 0, Estoque = 0, LimIni = 0, LimFim = 0;
};

// Esq trims, keeps the leftmost n characters and pads on the right to exactly n, so Esq(" AB ", 4)
// gives "AB  ". Dir keeps the rightmost n and pads on the left, so Dir("12345", 3) gives "345".
QString Esq(const QString& s, int n) { return s.trimmed().left(n).leftJustified(n, QLatin1Char(' ')); }
QString Dir(const QString& s, int n) { return s.trimmed().right(n).rightJustified(n, QLatin1Char(' ')); }
// Pads a line with blanks up to a column.
QString Ate(const QString& s, int coluna) { return s.leftJustified(coluna, QLatin1Char(' ')); }
// Zero-pads to two digits: 7 gives "07", and 123 stays "123".
QString Dois(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// Wraps a text at a width, breaking at blanks, hyphens and tabs; empty
// lines are dropped.
QStringList Quebra(const QString& texto, int largura)
{
    QStringList r;
    // Splits on any of the three line-break forms, so notes typed on any platform wrap the same
    // way.
    for (QString linha : texto.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")))) {
        linha.replace(QLatin1Char('\t'), QLatin1Char(' '));
        while (linha.size() > largura) {
            int corte = -1;
            // Searches back from the width for the last blank or hyphen and cuts just after it, so
            // a hyphen stays on the first line. With width 10, "abcde fghijkl" finds the blank at
            // index 5, cuts at 6, and gives "abcde" followed by "fghijkl".
            for (int i = largura; i > 0; --i)
                if (linha[i - 1] == QLatin1Char(' ') || linha[i - 1] == QLatin1Char('-')) {
                    corte = i;
                    break;
                }
            // A stretch with no break point is cut hard at the width.
            if (corte <= 0)
                corte = largura;
            r << linha.left(corte).trimmed();
            linha = linha.mid(corte);
        }
        r << linha.trimmed();
    }
    // This also removes the lines that became empty after trimming.
    r.removeAll(QString());
    return r;
}

// A missing or non-numeric parameter gives 0 copies, and with 0 copies the copy loops print
// nothing for that type.
int ViasEntrega(const QString& coluna)
{
    QString v;
    PBuscaParamEntrega(coluna, v);
    return v.toInt();
}

// One print of the slips: reads the order and its delivery rows, lays them
// out in pages and copies, asks for the destination and prints.
class TImpressorEntrega
{
public:
    // The document is padded to eight digits, so "123" becomes "00000123". When outraFilial is
    // set, the company filter is left out and EMP is never bound.
    TImpressorEntrega(const QString& documento, const QString& tipo, const QString& codEmpresa, const QString& nomeRelatorio,
                      const QString& tipoImpressao)
        : zz(FLocalizaConexao(QStringLiteral("ZeZidivud"))), doc(documento.trimmed().rightJustified(8, QLatin1Char('0'))),
          tipo(tipo), codEmpresa(codEmpresa), nomeRelatorio(nomeRelatorio), tipoImpressao(tipoImpressao),
          outraFilial(FEntregaItensOutraFilial()),
          filtroFilial(outraFilial ? QString() : QStringLiteral(" and c.CODEMPRESA = :EMP"))
    {
    }

    void Executa()
    {
        LeParametros();
        if (!LeDocumento())
            return;
        LeLinhas();
        MontaPaginas();
        // Nothing is printed when every row was filtered out by tipoImpressao or every type has
        // zero copies.
        if (linhas.isEmpty())
            return;
        LeCabecalho();
        const QString resposta = PerguntaDestino();
        // PerguntaDestino presets "C", so a dialog that leaves the option unchanged also ends
        // here.
        if (resposta == QLatin1String("C"))
            return;
        TPrintFast impressora;
        impressora.setObjectName(QStringLiteral("PfEntrega"));
        impressora.Preview = resposta == QLatin1String("V");
        // pf points at a local printer object and is valid only until Executa returns.
        pf = &impressora;
        TQuery relatorP;
        TTable rlPadrao;
        if (!ConfiguraSaida(relatorP, rlPadrao))
            return;
        ImprimeItens();
        ImprimeObsCompra();
        pf->PFinalizaRelatorio();
        // Marked as printed only when it went to the printer.
        if (resposta == QLatin1String("I"))
            MarcaImpressa();
    }

private:
    // EMP is bound only when filtroFilial added it to the SQL, so the parameters and the text
    // always match.
    void Liga(TQueryBdeDbExpress& q) const
    {
        q.ParamByName(QStringLiteral("DOC")).SetAsString(doc);
        q.ParamByName(QStringLiteral("TIPO")).SetAsString(tipo);
        if (!outraFilial)
            q.ParamByName(QStringLiteral("EMP")).SetAsString(codEmpresa);
    }

    void LeParametros()
    {
        QString v;
        PBuscaParamEntrega(QStringLiteral("IMPRIMESALDOESTOQUE"), v);
        comEstoque = v == QLatin1String("S");
        PBuscaParamEntrega(QStringLiteral("IMPRIMEFABRICANTE"), v);
        comFabricante = v == QLatin1String("S");
        PBuscaUnidadeCaminhao(caminhao);
    }

    // The order with its delivery.
    bool LeDocumento()
    {
        TQueryBdeDbExpress ped(zz);
        ped.SQL().SetText(QStringLiteral("select p.CODCLIENTE, p.CODVENDEDOR, p.DATAFATURA, p.CODPEDIDOTROCA, c.OBSCOMPRA, "
                                         "c.ENDERECO, c.BAIRRO, c.CODCIDADE, c.ESTADO, c.CODEMPRESA from PEDIDOC p join ENTREGAC c "
                                         "on c.DOCUMENTO = p.CODPEDIDO and c.TIPO = p.TIPOPEDIDO and c.CODEMPRESA = p.CODEMPRESA "
                                         "where c.DOCUMENTO = :DOC and c.TIPO = :TIPO") +
                          filtroFilial);
        Liga(ped);
        ped.Open();
        // No row means there is no order, no delivery, or, when filtered, a delivery of another
        // company.
        if (ped.IsEmpty()) {
            MsgAviso(QStringLiteral("Pedido Nº ") + doc + QStringLiteral(" não foi encontrado, ou não existe entrega para o documento!"));
            return false;
        }
        auto campo = [&](const char* n) { return ped.FieldByName(QString::fromLatin1(n)).AsString(); };
        empresaDoc = campo("CODEMPRESA");
        obsCompra = campo("OBSCOMPRA");
        // An invalid invoice date is replaced in LeCabecalho by the movement date with the current
        // time.
        dataFatura = ped.FieldByName(QStringLiteral("DATAFATURA")).AsDate();
        endereco = campo("ENDERECO");
        bairro = campo("BAIRRO");
        estado = campo("ESTADO");
        codCliente = campo("CODCLIENTE");
        codVendedor = campo("CODVENDEDOR");
        codCidade = campo("CODCIDADE");
        pedidoTroca = campo("CODPEDIDOTROCA");
        return true;
    }

    // The rows, each product priced once (its first order line).
    void LeLinhas()
    {
        TQueryBdeDbExpress q(zz);
        // The price is the unit price less the value discount from the first matching order line.
        // For type D rows it is taken from the exchange order bound as TROCA instead of the
        // document itself.
        q.SQL().SetText(QStringLiteral(
                            "select i.TIPOENTREGA, i.DATAPENTREGA, i.CODPROD, i.QUANTIDADE, i.FILIALRETIRADA, p.DESCRICAO, "
                            "p.UNIDADESAIDA, coalesce(p.LIMINILOTEENTREGA, 0) as LIMINI, coalesce(p.LIMFIMLOTEENTREGA, 0) as "
                            "LIMFIM, f.DESCRICAO as FABRICANTE, "
                            "(select first 1 pi.PRECOUNIT - coalesce(pi.DESCONTOVLR, 0) from PEDIDOI pi where pi.CODEMPRESA = "
                            "c.CODEMPRESA and pi.TIPOPEDIDO = c.TIPO and pi.CODPEDIDO = (case when i.TIPOENTREGA = 'D' then "
                            "cast(:TROCA as varchar(8)) else c.DOCUMENTO end) and pi.CODPROD = i.CODPROD) as PRECO, "
                            "(select first 1 cp.ESTOQUE from COMPPROD cp where cp.CODEMPRESA = c.CODEMPRESA and cp.CODPROD = "
                            "i.CODPROD) as ESTOQUE "
                            "from ENTREGAI i join ENTREGAC c on c.IDENTREGAC = i.IDENTREGAC and c.CODEMPRESA = i.CODEMPRESA "
                            "left join PRODUTO p on p.CODPROD = i.CODPROD left join CADFABR f on f.CODFABRIC = p.CODFABRIC "
                            "where c.DOCUMENTO = :DOC and c.TIPO = :TIPO") +
                        filtroFilial + QStringLiteral(" order by i.IDENTREGAI"));
        Liga(q);
        // TROCA depends on pedidoTroca, so this must run after LeDocumento.
        q.ParamByName(QStringLiteral("TROCA")).SetAsString(pedidoTroca);
        for (q.Open(); !q.Eof(); q.Next()) {
            TLinhaEntrega l;
            l.Tipo = q.FieldByName(QStringLiteral("TIPOENTREGA")).AsString();
            l.Codigo = q.FieldByName(QStringLiteral("CODPROD")).AsString();
            l.Descricao = q.FieldByName(QStringLiteral("DESCRICAO")).AsString();
            l.Unid = q.FieldByName(QStringLiteral("UNIDADESAIDA")).AsString().trimmed();
            l.Filial = q.FieldByName(QStringLiteral("FILIALRETIRADA")).AsString();
            l.Fabricante = q.FieldByName(QStringLiteral("FABRICANTE")).AsString();
            l.Data = q.FieldByName(QStringLiteral("DATAPENTREGA")).AsDate();
            l.Quant = q.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
            l.Preco = q.FieldByName(QStringLiteral("PRECO")).AsFloat();
            l.Estoque = q.FieldByName(QStringLiteral("ESTOQUE")).AsFloat();
            l.LimIni = q.FieldByName(QStringLiteral("LIMINI")).AsFloat();
            l.LimFim = q.FieldByName(QStringLiteral("LIMFIM")).AsFloat();
            // A row prints alone unless it is type D. It qualifies when its unit is the truck
            // unit, or when the product has lot limits and the quantity reaches LimIni. With
            // LimIni 10 and LimFim 0, a quantity of 12 prints alone and 8 is grouped; when
            // caminhao is empty only the lot rule applies.
            const bool unica = l.Tipo != QLatin1String("D") &&
                               ((!caminhao.isEmpty() && l.Unid == caminhao) || (l.LimIni + l.LimFim > 0 && l.Quant >= l.LimIni));
            (unica ? unicas : agrupadas) << l;
        }
        // Stable sorts keep the IDENTREGAI order among equal keys. Grouped rows are sorted by
        // branch first, so Passe meets each branch only once.
        std::stable_sort(unicas.begin(), unicas.end(), [](const TLinhaEntrega& a, const TLinhaEntrega& b) {
            return std::tie(a.Data, a.Descricao) < std::tie(b.Data, b.Descricao);
        });
        std::stable_sort(agrupadas.begin(), agrupadas.end(), [](const TLinhaEntrega& a, const TLinhaEntrega& b) {
            return std::tie(a.Filial, a.Data, a.Descricao) < std::tie(b.Filial, b.Data, b.Descricao);
        });
    }

    // Branch names for pick-ups at other branches.
    QStringList NomeFilial(const QString& filial) const
    {
        TQueryBdeDbExpress f(zz);
        f.SQL().SetText(QStringLiteral("select NOMEEMPRESA, TELEFONE from FILIAIS where CODEMPRESA = :EMP"));
        f.ParamByName(QStringLiteral("EMP")).SetAsString(filial);
        f.Open();
        // Always returns two entries, name then phone, both blank when the branch is not found, so
        // callers can use value(0) and value(1).
        return f.IsEmpty() ? QStringList{QString(), QString()}
                           : QStringList{f.FieldByName(QStringLiteral("NOMEEMPRESA")).AsString(),
                                         f.FieldByName(QStringLiteral("TELEFONE")).AsString()};
    }

    void Registra(const TLinhaEntrega& l, int copias, const QString& loja)
    {
        // Each copy gets its own record with the same page number; MontaPaginas later sorts them
        // into page and copy order. PrecoTotal is Preco times Quant, so 2.5 by 4 prints as 10.000.
        // Estoque and Fabricante stay blank when their parameters are off.
        for (int via = 1; via <= copias; ++via) {
            TLinhaSlip s;
            s.Pagina = pagina;
            s.Via = via;
            s.Tipo = l.Tipo;
            s.Data = l.Data.toString(QStringLiteral("dd/MM/yyyy"));
            s.Codigo = l.Codigo;
            s.Descricao = l.Descricao;
            s.Quant = TPrintFast::FFormataNumero(QStringLiteral("0.00"), l.Quant);
            s.Unid = l.Unid;
            s.PrecoUnit = TPrintFast::FFormataNumero(QStringLiteral("###0.000"), l.Preco);
            s.PrecoTotal = TPrintFast::FFormataNumero(QStringLiteral("###0.000"), l.Preco * l.Quant);
            if (comEstoque)
                s.Estoque = TPrintFast::FFormataNumero(QStringLiteral("0.00"), l.Estoque);
            s.LojaRetira = loja;
            if (comFabricante)
                s.Fabricante = l.Fabricante;
            linhas << s;
        }
    }

    // The grouped rows of one type: a new page on each date, branch or full page.
    void Passe(const QString& tipoPasse, int copias, bool porFilial)
    {
        QDate ultimaData;
        bool primeira = true;
        QString ultimaFilial;
        QString loja;
        int naPagina = 0;
        for (const TLinhaEntrega& l : agrupadas) {
            if (l.Tipo != tipoPasse)
                continue;
            // A page starts on the first row of the type, on a change of date, after kItensPagina
            // rows, or, in branch passes, on a change of branch.
            if (primeira || l.Data != ultimaData || naPagina >= kItensPagina || (porFilial && l.Filial != ultimaFilial)) {
                ++pagina;
                naPagina = 0;
                ultimaData = l.Data;
                primeira = false;
                // The branch name is looked up only when the branch changes, so it carries over on
                // date and count breaks. ultimaFilial starts empty, so a first row with a blank
                // branch keeps loja blank.
                if (porFilial && l.Filial != ultimaFilial) {
                    ultimaFilial = l.Filial;
                    loja = NomeFilial(l.Filial).value(0);
                }
            }
            // temCompra is set only here, from grouped C rows, and it gates the purchase-note
            // slip.
            if (l.Tipo == QLatin1String("C"))
                temCompra = true;
            Registra(l, copias, porFilial ? loja : QString());
            ++naPagina;
        }
    }

    // Collecting the lines, page by page, in the order the types print.
    void MontaPaginas()
    {
        const bool soEntrega = tipoImpressao == QLatin1String("Entrega");
        const bool soRetira = tipoImpressao == QLatin1String("Retira");
        // Page order is R, then L by branch, then the single rows one per page, then E, S, C, and
        // finally D only when tipoImpressao is empty.
        if (!soEntrega) {
            Passe(QStringLiteral("R"), ViasEntrega(QStringLiteral("QTDVIASTIPO_R")), false);
            Passe(QStringLiteral("L"), ViasEntrega(QStringLiteral("QTDVIASTIPO_L")), true);
        }
        for (const TLinhaEntrega& l : unicas) {
            const bool entrega = l.Tipo == QLatin1String("E") || l.Tipo == QLatin1String("C") || l.Tipo == QLatin1String("S");
            if ((soEntrega && !entrega) || (soRetira && entrega))
                continue;
            ++pagina;
            // Every single row uses the E copy count, whatever its own type.
            Registra(l, ViasEntrega(QStringLiteral("QTDVIASTIPO_E")), QString());
        }
        if (!soRetira) {
            Passe(QStringLiteral("E"), ViasEntrega(QStringLiteral("QTDVIASTIPO_E")), false);
            Passe(QStringLiteral("S"), ViasEntrega(QStringLiteral("QTDVIASTIPO_S")), false);
            Passe(QStringLiteral("C"), ViasEntrega(QStringLiteral("QTDVIASTIPO_C")), false);
        }
        if (tipoImpressao.isEmpty())
            Passe(QStringLiteral("D"), ViasEntrega(QStringLiteral("QTDVIASTIPO_D")), false);
        // The total page count used in "PAGINA: nn/mm".
        ultimaPagina = pagina;
        // Brings all lines of one copy of one page together. Two rows on page 1 with two copies
        // are registered as r1v1, r1v2, r2v1, r2v2 and end up as r1v1, r2v1, r1v2, r2v2.
        std::stable_sort(linhas.begin(), linhas.end(), [](const TLinhaSlip& a, const TLinhaSlip& b) {
            return std::tie(a.Pagina, a.Via) < std::tie(b.Pagina, b.Via);
        });
    }

    // Binds the query's first parameter and reads the column aliased RES, giving an empty string
    // when there is no row.
    QString Um(const QString& sql, const QString& valor) const
    {
        TQueryBdeDbExpress x(zz);
        x.SQL().SetText(sql);
        x.Params().Items(0).SetValue(valor);
        x.Open();
        return x.IsEmpty() ? QString() : x.FieldByName(QStringLiteral("RES")).AsString();
    }

    // Header data.
    void LeCabecalho()
    {
        // The header branch is the logged-in company, not the order's.
        filial = NomeFilial(LoginContext().CodEmpresa);
        TQueryBdeDbExpress cli(zz);
        cli.SQL().SetText(QStringLiteral("select NOME, FONE, CELULAR, PREFIXCELULAR, CAMPOLIVRE2, CAMPOLIVRE3 from CLIENTE where "
                                         "CODCLIENTE = :COD"));
        cli.ParamByName(QStringLiteral("COD")).SetAsString(codCliente);
        cli.Open();
        auto c = [&](const char* n) { return cli.IsEmpty() ? QString() : cli.FieldByName(QString::fromLatin1(n)).AsString().trimmed(); };
        nomeCliente = c("NOME");
        foneCliente = c("FONE");
        if (!c("CELULAR").isEmpty())
            adicionais << (c("PREFIXCELULAR").isEmpty() ? c("CELULAR") : c("PREFIXCELULAR") + QLatin1Char('-') + c("CELULAR"));
        for (const char* n : {"CAMPOLIVRE2", "CAMPOLIVRE3"})
            if (!c(n).isEmpty())
                adicionais << c(n);
        vendedor = Um(QStringLiteral("select NOME as RES from VENDEND where CODVENDEDOR = :COD"), codVendedor);
        cidade = Um(QStringLiteral("select CIDADE as RES from CIDADES where CODCIDADE = :COD"), codCidade);
        {
            TQueryBdeDbExpress x(zz);
            x.SQL().SetText(QStringLiteral("select first 1 IMPTELEVENDAS from PARACXA"));
            x.Open();
            televendas = !x.IsEmpty() && x.FieldByName(QStringLiteral("IMPTELEVENDAS")).AsString() == QLatin1String("S");
        }
        quando = dataFatura.isValid() ? QDateTime(dataFatura, QTime(0, 0))
                                      : QDateTime(LoginContext().DataMovimentoData(), QTime::currentTime());
        // Page width is 90, or 122 with the manufacturer, plus 9 with stock, so both flags give
        // 131. It sets PageWidth and the length of the "=" rulers.
        largura = (comFabricante ? 122 : 90) + (comEstoque ? 9 : 0);
    }

    // Destination.
    QString PerguntaDestino() const
    {
        TTelaImp tela(nullptr, zz);
        tela.setObjectName(QStringLiteral("TelaImp"));
        tela.NomeRelatorio = nomeRelatorio;
        // Presetting "C" makes cancel the default answer.
        OpcoesImpressao().OpcaoImpressao = QStringLiteral("C");
        ExecutaDialogo(&tela);
        return OpcoesImpressao().OpcaoImpressao;
    }

    bool ConfiguraSaida(TQuery& relatorP, TTable& rlPadrao)
    {
        PreparaQueryRelatorP(relatorP, zz);
        PreparaTabelaRlPadrao(rlPadrao, zz);
        // A failed report setup ends Executa without printing or marking.
        if (!ConfiguraPrintFast(*pf, nomeRelatorio, relatorP, rlPadrao))
            return false;
        pf->PageHeader = false;
        pf->PageWidth = largura;
        return true;
    }

    void Linha(const QString& t) { pf->PImprimeColuna(QString(), t, 0, true); }

    void PrimeiraLinha(const QString& tipoPagina, const QString& loja)
    {
        // In tele-sales mode the branch name is cut to 28 characters before the label and phone.
        QString t = televendas ? filial.value(0).left(28) + QStringLiteral(" - Tele-Vendas: ") + filial.value(1).trimmed()
                               : filial.value(0) + QStringLiteral(" - ") + filial.value(1).trimmed();
        if (tipoPagina == QLatin1String("L"))
            t += QStringLiteral(" - Loja Retirada: ") + loja;
        pf->PEnviaCodigo(TPrintFast::cdExpandido);
        Linha(t);
        pf->PEnviaCodigo(TPrintFast::cdFimExpandido);
    }

    void SegundaLinha(const QString& rotulo, int via)
    {
        // The document and copy part is padded to 35 columns, then 11 blanks come before the date.
        Linha(Ate(rotulo + doc + QStringLiteral(" - Via:(") + QString::number(via) + QLatin1Char(')'), 35) + QString(11, QLatin1Char(' ')) +
              QStringLiteral("DATA........: ") + quando.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" HORA..: ") +
              quando.toString(QStringLiteral("HH:mm")));
    }

    void Cabecalho(const TLinhaSlip& s)
    {
        PrimeiraLinha(s.Tipo, s.LojaRetira);
        SegundaLinha(QStringLiteral("DOCUMENTO: "), s.Via);
        // These three columns share one printed line; only the last one passes true to end it.
        pf->PImprimeColuna(QString(), QStringLiteral("VENDEDOR.: ") + vendedor, 0, false);
        pf->PImprimeColuna(TPrintFast::cdNegrito, QString(11, QLatin1Char(' ')) + QStringLiteral("DATA ENTREGA: ") + s.Data, 35, false);
        pf->PImprimeColuna(TPrintFast::cdFimNegrito, QString(7, QLatin1Char(' ')) + QStringLiteral("PAGINA: ") + Dois(s.Pagina) +
                                                         QLatin1Char('/') + Dois(ultimaPagina),
                           33, true);
        Linha(QStringLiteral("CLIENTE..: ") + codCliente + QLatin1Char(' ') + nomeCliente);
        Linha(Ate(QStringLiteral("ENDERECO.: ") + endereco.left(25), 37) + QStringLiteral("FONE..:") + foneCliente +
              QStringLiteral(" ADIC.: ") + adicionais.join(QStringLiteral(" / ")));
        Linha(Ate(QStringLiteral("BAIRRO...: ") + bairro.left(25), 37) + QStringLiteral("CIDADE: ") + cidade +
              QStringLiteral(" / ") + estado);
        QString sep = comFabricante ? QStringLiteral("-------------------------------------P R O D U T O S-------------------"
                                                     "---------------------------------------------------")
                                    : QStringLiteral("-------------------------------------P R O D U T O S-------------------"
                                                     "-------------------");
        QString tit = comFabricante ? QStringLiteral("  CODIGO DESCRICAO                                        FABRICANTE     "
                                                     "                QUANTIDADE UNID  PR.UNIT    TOTAL")
                                    : QStringLiteral("  CODIGO DESCRICAO                                       QUANTIDADE UNID  "
                                                     "PR.UNIT    TOTAL");
        if (comEstoque) {
            sep += QStringLiteral("---------");
            tit += QStringLiteral("  ESTOQUE");
        }
        Linha(sep);
        Linha(tit);
        Linha(QString(largura, QLatin1Char('=')));
        pf->PEnviaCodigo(TPrintFast::cdExpandido);
        Linha(QString());
        pf->PEnviaCodigo(TPrintFast::cdFimExpandido);
    }

    void ImprimeItens()
    {
        int naPagina = 0;
        for (int i = 0; i < linhas.size(); ++i) {
            const TLinhaSlip& s = linhas[i];
            // A header starts whenever the copy or page changes, which relies on the sort done in
            // MontaPaginas.
            if (i == 0 || s.Via != linhas[i - 1].Via || s.Pagina != linhas[i - 1].Pagina) {
                Cabecalho(s);
                naPagina = 0;
            }
            QString t = s.Tipo.left(1) + QLatin1Char(' ') + Esq(s.Codigo, 6) + QLatin1Char(' ') + Esq(s.Descricao, 48) + QLatin1Char(' ');
            if (comFabricante)
                t += Esq(s.Fabricante, 32);
            t += Dir(QLatin1Char('(') + s.Quant + QLatin1Char(')'), 9) + QLatin1Char(' ') + Esq(s.Unid, 4) + QLatin1Char(' ') +
                 Dir(s.PrecoUnit, 8) + QLatin1Char(' ') + Dir(s.PrecoTotal, 8) + QLatin1Char(' ');
            if (comEstoque)
                t += Dir(s.Estoque, 8);
            Linha(t);
            ++naPagina;
            // At the end of each page and copy, blank lines pad it to kItensPagina rows before the
            // closing ruler.
            const bool fimPagina = i + 1 == linhas.size() || linhas[i + 1].Via != s.Via || linhas[i + 1].Pagina != s.Pagina;
            if (fimPagina) {
                for (; naPagina < kItensPagina; ++naPagina)
                    Linha(QString());
                Linha(QString(largura, QLatin1Char('=')));
            }
        }
    }

    // Purchase-note slip.
    void ImprimeObsCompra()
    {
        const int viasObs = ViasEntrega(QStringLiteral("QTDVIASOBSCOMPRA"));
        const QStringList nota = Quebra(obsCompra, 80);
        if (nota.isEmpty() || !temCompra || viasObs <= 0)
            return;
        // Rounds up: 40 note lines give (40+17)/18 = 3 pages of 18, 18 and 4 lines.
        const int paginas = (int(nota.size()) + kLinhasObs - 1) / kLinhasObs;
        // All pages of copy 1 print before any page of copy 2.
        for (int via = 1; via <= viasObs; ++via)
            for (int p = 0; p < paginas; ++p)
                PaginaObsCompra(nota.mid(p * kLinhasObs, kLinhasObs), via, p + 1, paginas);
    }

    void PaginaObsCompra(const QStringList& pedaco, int via, int numero, int paginas)
    {
        PrimeiraLinha(QString(), QString());
        SegundaLinha(QStringLiteral("CODUMENTO: "), via);
        Linha(Ate(QStringLiteral("VENDEDOR.: ") + vendedor, 71) + QStringLiteral("PAGINA: ") + Dois(numero) + QLatin1Char('/') +
              Dois(paginas));
        Linha(QString());
        pf->PEnviaCodigo(TPrintFast::cdExpandido);
        Linha(QStringLiteral("PEDIDO DE ITENS COMPRAS"));
        pf->PEnviaCodigo(TPrintFast::cdFimExpandido);
        Linha(QString(90, QLatin1Char('-')));
        Linha(QStringLiteral("                                 OBSERVACAO DE COMPRA"));
        Linha(QString(90, QLatin1Char('=')));
        pf->PEnviaCodigo(TPrintFast::cdExpandido);
        Linha(QString());
        pf->PEnviaCodigo(TPrintFast::cdFimExpandido);
        for (const QString& l : pedaco)
            pf->PImprimeColuna(QString(), l, 2, true);
        // The note body always takes kLinhasObs+1 lines, so every note page has the same height.
        for (int n = int(pedaco.size()); n < kLinhasObs + 1; ++n)
            Linha(QString());
        Linha(QString());
        Linha(QStringLiteral("    -----------------------   -----------------------   -----------------------"));
        Linha(QStringLiteral("             Caixa                    Gerente                  Conferente"));
        Linha(QString());
        Linha(QString());
    }

    // A transaction is ended here only when this routine started it; a
    // failed mark leaves the slips printed and says nothing.
    void MarcaImpressa()
    {
        try {
            TTransacao transacao(zz);
            TQueryBdeDbExpress u(zz);
            u.SQL().SetText(QStringLiteral("update ENTREGAC set DISTRIBUICAOIMPRESSA = 'S' where DOCUMENTO = :DOC and "
                                           "CODEMPRESA = :EMP and TIPO = :TIPO"));
            u.ParamByName(QStringLiteral("DOC")).SetAsString(doc);
            // The company comes from the order row, not from codEmpresa, so the update matches
            // even when outraFilial skipped the company filter.
            u.ParamByName(QStringLiteral("EMP")).SetAsString(empresaDoc);
            u.ParamByName(QStringLiteral("TIPO")).SetAsString(tipo);
            u.ExecSQL();
            transacao.Confirma();
        } catch (const Exception&) {
        }
    }

    TConexao* zz;
    const QString doc, tipo, codEmpresa, nomeRelatorio, tipoImpressao;
    // Chosen once at construction and shared by both read queries through filtroFilial and Liga.
    const bool outraFilial;
    const QString filtroFilial;
    bool comEstoque = false, comFabricante = false;
    QString caminhao;
    QString empresaDoc, obsCompra, endereco, bairro, estado, codCliente, codVendedor, codCidade, pedidoTroca;
    QDate dataFatura;
    QList<TLinhaEntrega> unicas, agrupadas;
    QList<TLinhaSlip> linhas;
    // pagina is a running counter across all passes and single rows; ultimaPagina is its final
    // value.
    int pagina = 0, ultimaPagina = 0;
    bool temCompra = false;
    QStringList filial, adicionais;
    QString nomeCliente, foneCliente, vendedor, cidade;
    bool televendas = false;
    QDateTime quando;
    int largura = 0;
    TPrintFast* pf = nullptr;
};

} // namespace

void ImprimeEntrega(const QString& documento, const QString& tipo, const QString& codEmpresa, const QString& nomeRelatorio,
                    const QString& tipoImpressao)
{
    // The temporary lives for the whole Executa call.
    TImpressorEntrega(documento, tipo, codEmpresa, nomeRelatorio, tipoImpressao).Executa();
}
