#include "sales/printing/delivery/ImprimeEntrega.h"

#include "core/Excecoes.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Campo.h"
#include "core/db/Conexao.h"
#include "core/db/Query.h"
#include "core/db/QueryBdeDbExpress.h"
#include "printing/ConfiguraPrintFast.h"
#include "printing/PrintFast.h"
#include "printing/TelaImp.h"
#include "sales/printing/delivery/ControleEntrega.h"

#include <QDateTime>
#include <QRegularExpression>
#include <algorithm>

namespace {

constexpr int kItensPagina = 20;
constexpr int kLinhasObs = 18;

struct TLinhaSlip {
    int Pagina = 0;
    int Via = 0;
    QString Tipo, Data, Codigo, Descricao, Quant, Unid, PrecoUnit, PrecoTotal, Estoque, LojaRetira, Fabricante;
};

struct TLinhaEntrega {
    QString Tipo, Codigo, Descricao, Unid, Filial, Fabricante;
    QDate Data;
    double Quant = 0, Preco = 0, Estoque = 0, LimIni = 0, LimFim = 0;
};

QString Esq(const QString& s, int n) { return s.trimmed().left(n).leftJustified(n, QLatin1Char(' ')); }
QString Dir(const QString& s, int n) { return s.trimmed().right(n).rightJustified(n, QLatin1Char(' ')); }
// Pads a line with blanks up to a column.
QString Ate(const QString& s, int coluna) { return s.leftJustified(coluna, QLatin1Char(' ')); }
QString Dois(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// Wraps a text at a width, breaking at blanks, hyphens and tabs; empty
// lines are dropped.
QStringList Quebra(const QString& texto, int largura)
{
    QStringList r;
    for (QString linha : texto.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")))) {
        linha.replace(QLatin1Char('\t'), QLatin1Char(' '));
        while (linha.size() > largura) {
            int corte = -1;
            for (int i = largura; i > 0; --i)
                if (linha[i - 1] == QLatin1Char(' ') || linha[i - 1] == QLatin1Char('-')) {
                    corte = i;
                    break;
                }
            if (corte <= 0)
                corte = largura;
            r << linha.left(corte).trimmed();
            linha = linha.mid(corte);
        }
        r << linha.trimmed();
    }
    r.removeAll(QString());
    return r;
}

} // namespace

void ImprimeEntrega(const QString& documento, const QString& tipo, const QString& codEmpresa, const QString& nomeRelatorio,
                    const QString& tipoImpressao)
{
    TConexao* zz = FLocalizaConexao(QStringLiteral("ZeZidivud"));
    const QString doc = documento.trimmed().rightJustified(8, QLatin1Char('0'));
    const bool outraFilial = FEntregaItensOutraFilial();
    const QString filtroFilial = outraFilial ? QString() : QStringLiteral(" and c.CODEMPRESA = :EMP");
    auto liga = [&](TQueryBdeDbExpress& q) {
        q.ParamByName(QStringLiteral("DOC")).SetAsString(doc);
        q.ParamByName(QStringLiteral("TIPO")).SetAsString(tipo);
        if (!outraFilial)
            q.ParamByName(QStringLiteral("EMP")).SetAsString(codEmpresa);
    };

    // Settings.
    auto vias = [](const QString& coluna) {
        QString v;
        PBuscaParamEntrega(coluna, v);
        return v.toInt();
    };
    QString v;
    PBuscaParamEntrega(QStringLiteral("IMPRIMESALDOESTOQUE"), v);
    const bool comEstoque = v == QLatin1String("S");
    PBuscaParamEntrega(QStringLiteral("IMPRIMEFABRICANTE"), v);
    const bool comFabricante = v == QLatin1String("S");
    QString caminhao;
    PBuscaUnidadeCaminhao(caminhao);

    // The order with its delivery.
    TQueryBdeDbExpress ped(zz);
    ped.SQL().SetText(QStringLiteral("select p.CODCLIENTE, p.CODVENDEDOR, p.DATAFATURA, p.CODPEDIDOTROCA, c.OBSCOMPRA, "
                                     "c.ENDERECO, c.BAIRRO, c.CODCIDADE, c.ESTADO, c.CODEMPRESA from PEDIDOC p join ENTREGAC c "
                                     "on c.DOCUMENTO = p.CODPEDIDO and c.TIPO = p.TIPOPEDIDO and c.CODEMPRESA = p.CODEMPRESA "
                                     "where c.DOCUMENTO = :DOC and c.TIPO = :TIPO") +
                      filtroFilial);
    liga(ped);
    ped.Open();
    if (ped.IsEmpty()) {
        MsgAviso(QStringLiteral("Pedido Nº ") + doc + QStringLiteral(" não foi encontrado, ou não existe entrega para o documento!"));
        return;
    }
    auto campo = [&](const char* n) { return ped.FieldByName(QString::fromLatin1(n)).AsString(); };
    const QString empresaDoc = campo("CODEMPRESA");
    const QString obsCompra = campo("OBSCOMPRA");
    const QDate dataFatura = ped.FieldByName(QStringLiteral("DATAFATURA")).AsDate();
    const QString endereco = campo("ENDERECO"), bairro = campo("BAIRRO"), estado = campo("ESTADO");
    const QString codCliente = campo("CODCLIENTE"), codVendedor = campo("CODVENDEDOR"), codCidade = campo("CODCIDADE");
    const QString pedidoTroca = campo("CODPEDIDOTROCA");

    // The rows, each product priced once (its first order line).
    TQueryBdeDbExpress q(zz);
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
    liga(q);
    q.ParamByName(QStringLiteral("TROCA")).SetAsString(pedidoTroca);
    QList<TLinhaEntrega> unicas, agrupadas;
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
        const bool unica = l.Tipo != QLatin1String("D") &&
                           ((!caminhao.isEmpty() && l.Unid == caminhao) || (l.LimIni + l.LimFim > 0 && l.Quant >= l.LimIni));
        (unica ? unicas : agrupadas) << l;
    }
    std::stable_sort(unicas.begin(), unicas.end(), [](const TLinhaEntrega& a, const TLinhaEntrega& b) {
        return std::tie(a.Data, a.Descricao) < std::tie(b.Data, b.Descricao);
    });
    std::stable_sort(agrupadas.begin(), agrupadas.end(), [](const TLinhaEntrega& a, const TLinhaEntrega& b) {
        return std::tie(a.Filial, a.Data, a.Descricao) < std::tie(b.Filial, b.Data, b.Descricao);
    });

    // Branch names for pick-ups at other branches.
    auto nomeFilial = [&](const QString& filial) {
        TQueryBdeDbExpress f(zz);
        f.SQL().SetText(QStringLiteral("select NOMEEMPRESA, TELEFONE from FILIAIS where CODEMPRESA = :EMP"));
        f.ParamByName(QStringLiteral("EMP")).SetAsString(filial);
        f.Open();
        return f.IsEmpty() ? QStringList{QString(), QString()}
                           : QStringList{f.FieldByName(QStringLiteral("NOMEEMPRESA")).AsString(),
                                         f.FieldByName(QStringLiteral("TELEFONE")).AsString()};
    };

    // Collecting the lines.
    QList<TLinhaSlip> linhas;
    int pagina = 0;
    bool temCompra = false;
    const auto registro = [&](const TLinhaEntrega& l, int copias, const QString& loja) {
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
    };
    const auto passe = [&](const QString& tipoPasse, int copias, bool porFilial) {
        QDate ultimaData;
        bool primeira = true;
        QString ultimaFilial;
        QString loja;
        int naPagina = 0;
        for (const TLinhaEntrega& l : agrupadas) {
            if (l.Tipo != tipoPasse)
                continue;
            if (primeira || l.Data != ultimaData || naPagina >= kItensPagina || (porFilial && l.Filial != ultimaFilial)) {
                ++pagina;
                naPagina = 0;
                ultimaData = l.Data;
                primeira = false;
                if (porFilial && l.Filial != ultimaFilial) {
                    ultimaFilial = l.Filial;
                    loja = nomeFilial(l.Filial).value(0);
                }
            }
            if (l.Tipo == QLatin1String("C"))
                temCompra = true;
            registro(l, copias, porFilial ? loja : QString());
            ++naPagina;
        }
    };
    const bool soEntrega = tipoImpressao == QLatin1String("Entrega");
    const bool soRetira = tipoImpressao == QLatin1String("Retira");
    if (!soEntrega) {
        passe(QStringLiteral("R"), vias(QStringLiteral("QTDVIASTIPO_R")), false);
        passe(QStringLiteral("L"), vias(QStringLiteral("QTDVIASTIPO_L")), true);
    }
    for (const TLinhaEntrega& l : unicas) {
        const bool entrega = l.Tipo == QLatin1String("E") || l.Tipo == QLatin1String("C") || l.Tipo == QLatin1String("S");
        if ((soEntrega && !entrega) || (soRetira && entrega))
            continue;
        ++pagina;
        registro(l, vias(QStringLiteral("QTDVIASTIPO_E")), QString());
    }
    if (!soRetira) {
        passe(QStringLiteral("E"), vias(QStringLiteral("QTDVIASTIPO_E")), false);
        passe(QStringLiteral("S"), vias(QStringLiteral("QTDVIASTIPO_S")), false);
        passe(QStringLiteral("C"), vias(QStringLiteral("QTDVIASTIPO_C")), false);
    }
    if (tipoImpressao.isEmpty())
        passe(QStringLiteral("D"), vias(QStringLiteral("QTDVIASTIPO_D")), false);
    const int ultimaPagina = pagina;
    std::stable_sort(linhas.begin(), linhas.end(), [](const TLinhaSlip& a, const TLinhaSlip& b) {
        return std::tie(a.Pagina, a.Via) < std::tie(b.Pagina, b.Via);
    });
    if (linhas.isEmpty())
        return;

    // Header data.
    const QStringList filial = nomeFilial(LoginContext().CodEmpresa);
    auto um = [&](const QString& sql, const QString& valor) {
        TQueryBdeDbExpress x(zz);
        x.SQL().SetText(sql);
        x.Params().Items(0).SetValue(valor);
        x.Open();
        return x.IsEmpty() ? QString() : x.FieldByName(QStringLiteral("RES")).AsString();
    };
    TQueryBdeDbExpress cli(zz);
    cli.SQL().SetText(QStringLiteral("select NOME, FONE, CELULAR, PREFIXCELULAR, CAMPOLIVRE2, CAMPOLIVRE3 from CLIENTE where "
                                     "CODCLIENTE = :COD"));
    cli.ParamByName(QStringLiteral("COD")).SetAsString(codCliente);
    cli.Open();
    auto c = [&](const char* n) { return cli.IsEmpty() ? QString() : cli.FieldByName(QString::fromLatin1(n)).AsString().trimmed(); };
    QStringList adicionais;
    if (!c("CELULAR").isEmpty())
        adicionais << (c("PREFIXCELULAR").isEmpty() ? c("CELULAR") : c("PREFIXCELULAR") + QLatin1Char('-') + c("CELULAR"));
    for (const char* n : {"CAMPOLIVRE2", "CAMPOLIVRE3"})
        if (!c(n).isEmpty())
            adicionais << c(n);
    const QString vendedor = um(QStringLiteral("select NOME as RES from VENDEND where CODVENDEDOR = :COD"), codVendedor);
    const QString cidade = um(QStringLiteral("select CIDADE as RES from CIDADES where CODCIDADE = :COD"), codCidade);
    bool televendas = false;
    {
        TQueryBdeDbExpress x(zz);
        x.SQL().SetText(QStringLiteral("select first 1 IMPTELEVENDAS from PARACXA"));
        x.Open();
        televendas = !x.IsEmpty() && x.FieldByName(QStringLiteral("IMPTELEVENDAS")).AsString() == QLatin1String("S");
    }
    const QDateTime quando = dataFatura.isValid() ? QDateTime(dataFatura, QTime(0, 0))
                                                  : QDateTime(LoginContext().DataMovimentoData(), QTime::currentTime());
    const int largura = (comFabricante ? 122 : 90) + (comEstoque ? 9 : 0);

    // Destination.
    TTelaImp tela(nullptr, zz);
    tela.setObjectName(QStringLiteral("TelaImp"));
    tela.NomeRelatorio = nomeRelatorio;
    OpcoesImpressao().OpcaoImpressao = QStringLiteral("C");
    ExecutaDialogo(&tela);
    const QString resposta = OpcoesImpressao().OpcaoImpressao;
    if (resposta == QLatin1String("C"))
        return;
    TPrintFast pf;
    pf.setObjectName(QStringLiteral("PfEntrega"));
    pf.Preview = resposta == QLatin1String("V");
    TQuery relatorP;
    PreparaQueryRelatorP(relatorP, zz);
    TTable rlPadrao;
    PreparaTabelaRlPadrao(rlPadrao, zz);
    if (!ConfiguraPrintFast(pf, nomeRelatorio, relatorP, rlPadrao))
        return;
    pf.PageHeader = false;
    pf.PageWidth = largura;

    auto linha = [&](const QString& t) { pf.PImprimeColuna(QString(), t, 0, true); };
    auto primeiraLinha = [&](const QString& tipoPagina, const QString& loja) {
        QString t = televendas ? filial.value(0).left(28) + QStringLiteral(" - Tele-Vendas: ") + filial.value(1).trimmed()
                               : filial.value(0) + QStringLiteral(" - ") + filial.value(1).trimmed();
        if (tipoPagina == QLatin1String("L"))
            t += QStringLiteral(" - Loja Retirada: ") + loja;
        pf.PEnviaCodigo(TPrintFast::cdExpandido);
        linha(t);
        pf.PEnviaCodigo(TPrintFast::cdFimExpandido);
    };
    auto segundaLinha = [&](const QString& rotulo, int via) {
        linha(Ate(rotulo + doc + QStringLiteral(" - Via:(") + QString::number(via) + QLatin1Char(')'), 35) + QString(11, QLatin1Char(' ')) +
              QStringLiteral("DATA........: ") + quando.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" HORA..: ") +
              quando.toString(QStringLiteral("HH:mm")));
    };
    auto cabecalho = [&](const TLinhaSlip& s) {
        primeiraLinha(s.Tipo, s.LojaRetira);
        segundaLinha(QStringLiteral("DOCUMENTO: "), s.Via);
        pf.PImprimeColuna(QString(), QStringLiteral("VENDEDOR.: ") + vendedor, 0, false);
        pf.PImprimeColuna(TPrintFast::cdNegrito, QString(11, QLatin1Char(' ')) + QStringLiteral("DATA ENTREGA: ") + s.Data, 35, false);
        pf.PImprimeColuna(TPrintFast::cdFimNegrito, QString(7, QLatin1Char(' ')) + QStringLiteral("PAGINA: ") + Dois(s.Pagina) +
                                                        QLatin1Char('/') + Dois(ultimaPagina),
                          33, true);
        linha(QStringLiteral("CLIENTE..: ") + codCliente + QLatin1Char(' ') + c("NOME"));
        linha(Ate(QStringLiteral("ENDERECO.: ") + endereco.left(25), 37) + QStringLiteral("FONE..:") + c("FONE") +
              QStringLiteral(" ADIC.: ") + adicionais.join(QStringLiteral(" / ")));
        linha(Ate(QStringLiteral("BAIRRO...: ") + bairro.left(25), 37) + QStringLiteral("CIDADE: ") + cidade +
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
        linha(sep);
        linha(tit);
        linha(QString(largura, QLatin1Char('=')));
        pf.PEnviaCodigo(TPrintFast::cdExpandido);
        linha(QString());
        pf.PEnviaCodigo(TPrintFast::cdFimExpandido);
    };

    int naPagina = 0;
    for (int i = 0; i < linhas.size(); ++i) {
        const TLinhaSlip& s = linhas[i];
        if (i == 0 || s.Via != linhas[i - 1].Via || s.Pagina != linhas[i - 1].Pagina) {
            cabecalho(s);
            naPagina = 0;
        }
        QString t = s.Tipo.left(1) + QLatin1Char(' ') + Esq(s.Codigo, 6) + QLatin1Char(' ') + Esq(s.Descricao, 48) + QLatin1Char(' ');
        if (comFabricante)
            t += Esq(s.Fabricante, 32);
        t += Dir(QLatin1Char('(') + s.Quant + QLatin1Char(')'), 9) + QLatin1Char(' ') + Esq(s.Unid, 4) + QLatin1Char(' ') +
             Dir(s.PrecoUnit, 8) + QLatin1Char(' ') + Dir(s.PrecoTotal, 8) + QLatin1Char(' ');
        if (comEstoque)
            t += Dir(s.Estoque, 8);
        linha(t);
        ++naPagina;
        const bool fimPagina = i + 1 == linhas.size() || linhas[i + 1].Via != s.Via || linhas[i + 1].Pagina != s.Pagina;
        if (fimPagina) {
            for (; naPagina < kItensPagina; ++naPagina)
                linha(QString());
            linha(QString(largura, QLatin1Char('=')));
        }
    }

    // Purchase-note slip.
    const int viasObs = vias(QStringLiteral("QTDVIASOBSCOMPRA"));
    const QStringList nota = Quebra(obsCompra, 80);
    if (!nota.isEmpty() && temCompra && viasObs > 0) {
        const int paginas = (int(nota.size()) + kLinhasObs - 1) / kLinhasObs;
        for (int via = 1; via <= viasObs; ++via)
            for (int p = 0; p < paginas; ++p) {
                primeiraLinha(QString(), QString());
                segundaLinha(QStringLiteral("CODUMENTO: "), via);
                linha(Ate(QStringLiteral("VENDEDOR.: ") + vendedor, 71) + QStringLiteral("PAGINA: ") + Dois(p + 1) +
                      QLatin1Char('/') + Dois(paginas));
                linha(QString());
                pf.PEnviaCodigo(TPrintFast::cdExpandido);
                linha(QStringLiteral("PEDIDO DE ITENS COMPRAS"));
                pf.PEnviaCodigo(TPrintFast::cdFimExpandido);
                linha(QString(90, QLatin1Char('-')));
                linha(QStringLiteral("                                 OBSERVACAO DE COMPRA"));
                linha(QString(90, QLatin1Char('=')));
                pf.PEnviaCodigo(TPrintFast::cdExpandido);
                linha(QString());
                pf.PEnviaCodigo(TPrintFast::cdFimExpandido);
                const QStringList pedaco = nota.mid(p * kLinhasObs, kLinhasObs);
                for (const QString& l : pedaco)
                    pf.PImprimeColuna(QString(), l, 2, true);
                for (int n = int(pedaco.size()); n < kLinhasObs + 1; ++n)
                    linha(QString());
                linha(QString());
                linha(QStringLiteral("    -----------------------   -----------------------   -----------------------"));
                linha(QStringLiteral("             Caixa                    Gerente                  Conferente"));
                linha(QString());
                linha(QString());
            }
    }
    pf.PFinalizaRelatorio();

    // Marked as printed only when it went to the printer; a transaction is
    // ended here only when this routine started it.
    if (resposta == QLatin1String("I")) {
        const bool propria = !zz->InTransaction();
        try {
            if (propria)
                zz->StartTransaction();
            TQueryBdeDbExpress u(zz);
            u.SQL().SetText(QStringLiteral("update ENTREGAC set DISTRIBUICAOIMPRESSA = 'S' where DOCUMENTO = :DOC and "
                                           "CODEMPRESA = :EMP and TIPO = :TIPO"));
            u.ParamByName(QStringLiteral("DOC")).SetAsString(doc);
            u.ParamByName(QStringLiteral("EMP")).SetAsString(empresaDoc);
            u.ParamByName(QStringLiteral("TIPO")).SetAsString(tipo);
            u.ExecSQL();
            if (propria)
                zz->Commit();
        } catch (const Exception&) {
            if (propria && zz->InTransaction())
                zz->Rollback();
        }
    }
}
