// The sale's writer: the goods exchange of a sale (its internal order, the
// items given back and their stock) and the exchange loaded back.
#include "sales/pos/GravaVendaPdv.h"
#include "sales/pos/GravaVendaPdvComum.h"

#include "core/EstoqueMvGeral.h"
#include "core/Escritores.h"
#include "core/Excecoes.h"
#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/Procedimentos.h"
#include "core/RegrasEstoque.h"
#include "sales/pos/ColunasItemPdv.h"
#include "sales/pos/ImpostosPdv.h"
#include "sales/pos/ReservasPdv.h"
#include "sales/pos/VendaPdv.h"
#include "core/LoginContext.h"
#include "core/db/Campo.h"
#include "core/db/Comando.h"
#include "core/db/Conexao.h"
#include "core/db/DriverFirebird.h"
#include "core/db/Parametros.h"
#include "core/db/Query.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"
#include "core/entidades/Pedido.h"
#include "optics/records/Receitas.h"
#include "sales/items/receituario/ListaReceituarios.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QLocale>
#include <QMap>
#include <QSet>

#include <algorithm>
#include <optional>
#include <vector>
#include <cmath>

// ---- Goods exchange ----------------------------------------------------------

namespace {
// Fixed 6 decimals, then trailing zeros and a bare dot are chopped, and the dot becomes a comma.
// For example, 2.5 gives "2.500000", then "2.5", then "2,5"; 3.0 gives "3".
QString TextoNumero(double v)
{
    QString t = QString::number(v, 'f', 6);
    while (t.contains(QLatin1Char('.')) && (t.endsWith(QLatin1Char('0')) || t.endsWith(QLatin1Char('.'))))
        t.chop(1);
    return t.replace(QLatin1Char('.'), QLatin1Char(','));
}
// Dots are dropped as thousands marks, then the comma becomes the decimal point. "1.234,5" gives
// 1234.5, while "2.5" reads as 25. Text that does not parse gives 0.
double LeNumeroTexto(QString t)
{
    t.remove(QLatin1Char('.'));
    return t.replace(QLatin1Char(','), QLatin1Char('.')).trimmed().toDouble();
}
} // namespace

// Sums quantity × unit price over every line, including lines with a blank product that
// PGravaTroca skips.
double TDadosTroca::FTotalTroca() const
{
    double t = 0;
    for (const TLinhaTroca& l : Linhas)
        t += l.Quantidade * l.PrecoUnit;
    return t;
}

// Positions 1, 101, 201, 301, 401 and 1001 are header fields. For other positions, p % 100 is the
// line index plus 2 and p / 100 is the field. For example, 305 gives k 5 and field 3, which is the
// grade of Linhas[3]; 102 is the quantity of Linhas[0].
QString TDadosTroca::Posicao(int p) const
{
    switch (p) {
    case 1: return CodPedidoOriginal;
    case 101: return CodCliente;
    case 201: return CodVendedor;
    case 301: return DataPedido.isValid() ? DataPedido.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    case 401: return TextoNumero(Valor);
    case 1001: return QString::number(Linhas.size());
    default: break;
    }
    const int k = p % 100, campo = p / 100;
    // Out-of-range positions and lines past the end give an empty string. Field 4 always reads
    // "0".
    if (p < 2 || p > 600 || k < 2 || k - 2 >= Linhas.size())
        return QString();
    const TLinhaTroca& l = Linhas[k - 2];
    switch (campo) {
    case 0: return l.CodProd;
    case 1: return TextoNumero(l.Quantidade);
    case 2: return TextoNumero(l.PrecoUnit);
    case 3: return l.CodGrade;
    case 4: return QStringLiteral("0");
    case 5: return l.Serie;
    default: return QString();
    }
}

// The inverse of Posicao. Position 1001 resizes Linhas to the count, clamped to 0..MaxLinhas.
// Writing to a line past the end grows Linhas to k - 1 lines; for example, p = 7 with 2 lines
// gives 6 lines and writes Linhas[5]. Field 4 is ignored.
void TDadosTroca::DefinePosicao(int p, const QString& texto)
{
    switch (p) {
    case 1: CodPedidoOriginal = texto.trimmed(); return;
    case 101: CodCliente = texto.trimmed(); return;
    case 201: CodVendedor = texto.trimmed(); return;
    case 301: DataPedido = QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy")); return;
    case 401: Valor = LeNumeroTexto(texto); return;
    case 1001: Linhas.resize(std::clamp(texto.trimmed().toInt(), 0, MaxLinhas)); return;
    default: break;
    }
    const int k = p % 100, campo = p / 100;
    if (p < 2 || p > 600 || k < 2)
        return;
    if (k - 2 >= Linhas.size())
        Linhas.resize(k - 1);
    TLinhaTroca& l = Linhas[k - 2];
    switch (campo) {
    case 0: l.CodProd = texto.trimmed(); break;
    case 1: l.Quantidade = LeNumeroTexto(texto); break;
    case 2: l.PrecoUnit = LeNumeroTexto(texto); break;
    // The grade is cut to 4 characters, and a blank grade becomes "0000".
    case 3: l.CodGrade = texto.trimmed().left(4).isEmpty() ? QStringLiteral("0000") : texto.trimmed().left(4); break;
    case 5: l.Serie = texto.trimmed(); break;
    default: break;
    }
}

// Saves the exchange as its own type-"55" order linked to the sale. It reuses the number already
// on the sale, or takes a new one. It then rewrites the items, moves stock back and stores the
// exchange number, value and percentage on the sale. v.Troca must not be null, and the sale row
// must already exist.
void TGravaVendaPdv::PGravaTroca(const TVendaPdvGravacao& v, const QString& pedido)
{
    const TDadosTroca& d = *v.Troca;
    const QString empresa = v.CodEmpresa;
    // A blank client is written as "00000000".
    const QString cliente = v.CodCliente.trimmed().isEmpty() ? QStringLiteral("00000000") : v.CodCliente.trimmed();
    const QString operacao = Valor(QStringLiteral("select first 1 TPOPTROCA from PARAFAT")).toString().trimmed();
    const bool faturado = v.FaturandoAgora;
    // The movement date falls back to the order date when it is not valid.
    const QDate dataMov = v.DataMovimento.isValid() ? v.DataMovimento : v.DataPedido;
    const QString agora = QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
    // One walk of the ledger per product for the exchange's movements.
    TCaminhadaAdiadaEstoque adiada(m_conexao);
    // The exchange order the sale already has keeps its number.
    QString numero = Valor(Entidades::Pedido::SqlCodPedidoTrocaDoPedido(),
                           {empresa, pedido})
                         .toString()
                         .trimmed();
    // When the order is reused, its "09" movements are reversed first so the new ones do not add
    // to them.
    const bool existe = !numero.isEmpty() && PedidoUsado(empresa, numero);
    if (existe) {
        EstornaMovimentos(empresa, numero, QStringLiteral("09"));
        Executa(QStringLiteral(
                    "update PEDIDOC set DATAPEDIDO = :P1, CODCLIENTE = :P2, CODPRAZO = :P3, CODVENDEDOR = :P4, CODTVENDA = "
                    ":P5, CODOPER = :P6, COMISSAO = :P7, DATAPOSPAGO = :P8, OBSERVACAO1 = :P9, OBSERVACAO2 = :P10, "
                    "OBSERVACAO3 = :P11, FRETE = 0, DESCONTOVLR = 0, DESCONTOPERC = 0, DESCPERCTROCA = 0, VLRACRESCIMO = 0, "
                    "CODPEDIDOVENDA = :P12, CODPEDIDOORIGINAL = :P13, FATURADO = :P14, DATAFATURA = :P15, USUARIO = :P16, "
                    "HORA = :P17, DATAENTREGA = :P18 where CODEMPRESA = :P19 and TIPOPEDIDO = '55' and CODPEDIDO = :P20"),
                {DataGravaVendaPdv(dataMov), cliente, Nulo(v.CodPrazo), Nulo(v.CodVendedor), Nulo(v.CodTVenda), Nulo(operacao), d.Comissao,
                 DataGravaVendaPdv(v.DataPosPago), Nulo(v.Observacao[0]), Nulo(v.Observacao[1]), Nulo(v.Observacao[2]), pedido,
                 Nulo(d.CodPedidoOriginal), faturado ? QStringLiteral("S") : QStringLiteral("N"),
                 faturado ? DataGravaVendaPdv(dataMov) : DataGravaVendaPdv(QDate()), Nulo(v.Usuario), agora, DataGravaVendaPdv(v.DataEntrega), empresa, numero});
    } else {
        // A new number is padded to 8 digits; for example, 123 gives "00000123".
        numero = QStringLiteral("%1").arg(FProximoNumero(empresa), 8, 10, QLatin1Char('0'));
        Executa(QStringLiteral(
                    "insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, DATAPEDIDO, CODCLIENTE, CODPRAZO, CODVENDEDOR, "
                    "CODTVENDA, CODOPER, COMISSAO, DATAPOSPAGO, OBSERVACAO1, OBSERVACAO2, OBSERVACAO3, FRETE, DESCONTOVLR, "
                    "DESCONTOPERC, DESCPERCTROCA, VLRACRESCIMO, CODPEDIDOVENDA, CODPEDIDOORIGINAL, FATURADO, DATAFATURA, "
                    "USUARIO, HORA, DATAENTREGA, CONTROLE, TURNO) values (:P1, '55', :P2, :P3, :P4, :P5, :P6, :P7, :P8, :P9, "
                    ":P10, :P11, :P12, :P13, 0, 0, 0, 0, 0, :P14, :P15, :P16, :P17, :P18, :P19, :P20, :P21, :P22)"),
                {empresa, numero, DataGravaVendaPdv(dataMov), cliente, Nulo(v.CodPrazo), Nulo(v.CodVendedor), Nulo(v.CodTVenda),
                 Nulo(operacao), d.Comissao, DataGravaVendaPdv(v.DataPosPago), Nulo(v.Observacao[0]), Nulo(v.Observacao[1]),
                 Nulo(v.Observacao[2]), pedido, Nulo(d.CodPedidoOriginal), faturado ? QStringLiteral("S") : QStringLiteral("N"),
                 faturado ? DataGravaVendaPdv(dataMov) : DataGravaVendaPdv(QDate()), Nulo(v.Usuario), agora, DataGravaVendaPdv(v.DataEntrega), Nulo(v.Controle),
                 Nulo(v.Turno)});
    }
    // The number is kept for the caller after the save.
    NumeroPedidoTroca = numero;
    // The exchange order goes to the integration with the non-fiscal sales.
    if (v.IntegraEstoque)
        Integra(QStringLiteral("PEDIDOC"), QStringList{empresa, QStringLiteral("55"), numero, cliente}.join(QLatin1Char(';')),
                QStringLiteral("I"), Entidades::Pedido::SqlLinhaDoPedidoCurto(), {empresa, numero});
    // The old item rows are deleted so that a re-save rewrites them rather than adding to them.
    Executa(Entidades::Pedido::SqlExcluiPedidoIDoPedido(),
            {empresa, numero});

    // One item row per product and grade: quantities summed, the last price.
    struct TItemTroca {
        QString CodProd, CodGrade;
        double Quantidade = 0, Preco = 0;
    };
    QVector<TItemTroca> itens;
    double valor = 0;
    // Lines with a blank product are skipped. For example, (P1, "", 2, 10) and (P1, "0000", 1, 12)
    // merge into one P1/0000 item with quantity 3 and price 12, while valor becomes 2×10 + 1×12 =
    // 32.
    for (const TLinhaTroca& l : d.Linhas) {
        if (l.CodProd.trimmed().isEmpty())
            continue;
        const QString grade = l.CodGrade.trimmed().isEmpty() ? QStringLiteral("0000") : l.CodGrade.trimmed().left(4);
        auto it = std::find_if(itens.begin(), itens.end(),
                               [&](const TItemTroca& i) { return i.CodProd == l.CodProd.trimmed() && i.CodGrade == grade; });
        if (it == itens.end()) {
            itens.push_back({l.CodProd.trimmed(), grade, 0, 0});
            it = itens.end() - 1;
        }
        it->Quantidade += l.Quantidade;
        it->Preco = l.PrecoUnit;
        valor += l.Quantidade * l.PrecoUnit;
    }
    // The stock flag comes from the sale's operation v.CodOper, not from the exchange operation
    // TPOPTROCA.
    const bool atualizaEst = SimGravaVendaPdv(Valor(QStringLiteral("select ATUALEST from CDOPERC where CODOPER = :P"), {v.CodOper.trimmed()}));
    TImpostosPdv impostos(m_conexao, cliente, v.CodOper);
    // The goods come back into stock by the same rules as a sale takes them.
    TDocumentoEstoque doc;
    doc.Empresa = FEmpresaEstoque(empresa);
    doc.Data = dataMov.toString(QStringLiteral("dd/MM/yyyy"));
    doc.Cliente = cliente;
    doc.TipoMov = QStringLiteral("09");
    doc.Documento = numero;
    doc.Turno = v.Turno;
    doc.CasasQuant = FCasasQuantidade();
    std::vector<TMovimentoVenda> movimentos;
    int item = 0;
    // Items are numbered from 1. QTDEUNIDPADRAO is set to the quantity, and ALIQICM and BASEICM to
    // 0.
    for (const TItemTroca& i : itens) {
        const TImpostosItem imp = impostos.Carrega(i.CodProd);
        Executa(QStringLiteral("insert into PEDIDOI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, ITEM, CODCLIENTE, CODPROD, CODGRADE, "
                               "QUANTIDADE, QTDEUNIDPADRAO, PRECOUNIT, ALIQICM, BASEICM, CODTRIBUT, DESCONTOVLR) values (:P1, "
                               "'55', :P2, :P3, :P4, :P5, :P6, :P7, :P8, :P9, 0, 0, :P10, 0)"),
                {empresa, numero, ++item, cliente, i.CodProd, i.CodGrade, i.Quantidade, i.Quantidade, i.Preco,
                 Nulo(imp.CodTribut)});
        // Stock moves only when the sale is being invoiced now and the operation updates stock.
        // The movements are collected here and written together by PGravaMovimentos before
        // adiada.Conclui.
        if (faturado && atualizaEst)
            PMovimentaProduto(doc, i.CodProd, i.CodGrade, i.Quantidade, i.Preco, QString(), movimentos);
    }
    if (v.IntegraEstoque)
        PIntegraItens(ChavesItens(empresa, numero), QStringLiteral("I"), false);
    PGravaMovimentos(movimentos, false);
    adiada.Conclui();
    // The exchange's share of the sale (0 for a sale of no value).
    PercTroca = std::round(v.TotalGeral * 1e6) != 0 ? valor * 100 / v.TotalGeral : 0;
    // A query object is used here so that RowsAffected can be read after the update.
    TQueryBdeDbExpress u(m_conexao);
    u.SQL().SetText(QStringLiteral("update PEDIDOC set CODPEDIDOTROCA = :N, DESCONTOTROCA = :V, DESCPERCTROCA = :C where "
                                   "CODEMPRESA = :E and TIPOPEDIDO = '55' and CODPEDIDO = :P"));
    u.Params().Items(0).SetValue(numero);
    u.Params().Items(1).SetValue(valor);
    u.Params().Items(2).SetValue(PercTroca);
    u.Params().Items(3).SetValue(empresa);
    u.Params().Items(4).SetValue(pedido);
    u.ExecSQL();
    // Without the sale the credit would be lost: the whole save is undone.
    if (u.RowsAffected() != 1)
        throw Exception(QStringLiteral("Atenção: Não foi possível localizar o pedido de venda.\rO valor do desconto da troca "
                                       "pode não ser gravado corretamente."));
    // The sale's header is sent to the integration as changed ("A") after its exchange fields are
    // updated.
    if (v.IntegraEstoque)
        Integra(QStringLiteral("PEDIDOC"), QStringList{empresa, QStringLiteral("55"), pedido, cliente}.join(QLatin1Char(';')),
                QStringLiteral("A"), Entidades::Pedido::SqlLinhaDoPedidoCurto(), {empresa, pedido});
    // Runs the totalization for the exchange order; FCarregaTroca later reads its TOTALPEDIDO as
    // Valor.
    Executa(Entidades::Pedido::SqlExecutaPtotalizaPedidoCiNomeado(),
            {empresa, QStringLiteral("55"), numero, cliente});
}

// Finds the exchange order through the sale's CODPEDIDOTROCA. It returns an empty TDadosTroca when
// the sale or its exchange is not found. The lines loaded are the merged items PGravaTroca wrote,
// not the lines as typed.
TDadosTroca TGravaVendaPdv::FCarregaTroca(TConexao* conexao, const QString& empresa, const QString& pedido)
{
    TDadosTroca d;
    TQueryBdeDbExpress c(conexao);
    c.SQL().SetText(QStringLiteral("select t.CODPEDIDO, t.CODPEDIDOORIGINAL, t.CODCLIENTE, t.CODVENDEDOR, t.DATAPEDIDO, "
                                   "t.TOTALPEDIDO, t.COMISSAO from PEDIDOC v join PEDIDOC t on t.CODEMPRESA = v.CODEMPRESA and "
                                   "t.TIPOPEDIDO = v.TIPOPEDIDO and t.CODPEDIDO = v.CODPEDIDOTROCA where v.CODEMPRESA = :E and "
                                   "v.TIPOPEDIDO = '55' and v.CODPEDIDO = :P"));
    c.ParamByName(QStringLiteral("E")).SetAsString(empresa);
    c.ParamByName(QStringLiteral("P")).SetAsString(pedido);
    c.Open();
    if (c.IsEmpty())
        return d;
    const QString numero = c.FieldByName(QStringLiteral("CODPEDIDO")).AsString().trimmed();
    d.CodPedidoOriginal = c.FieldByName(QStringLiteral("CODPEDIDOORIGINAL")).AsString().trimmed();
    d.CodCliente = c.FieldByName(QStringLiteral("CODCLIENTE")).AsString().trimmed();
    d.CodVendedor = c.FieldByName(QStringLiteral("CODVENDEDOR")).AsString().trimmed();
    d.DataPedido = c.FieldByName(QStringLiteral("DATAPEDIDO")).AsDate();
    d.Valor = c.FieldByName(QStringLiteral("TOTALPEDIDO")).AsFloat();
    d.Comissao = c.FieldByName(QStringLiteral("COMISSAO")).AsFloat();
    TQueryBdeDbExpress i(conexao);
    i.SQL().SetText(QStringLiteral("select CODPROD, QUANTIDADE, PRECOUNIT, CODGRADE from PEDIDOI where CODEMPRESA = :E and "
                                   "TIPOPEDIDO = '55' and CODPEDIDO = :P order by ITEM"));
    i.ParamByName(QStringLiteral("E")).SetAsString(empresa);
    i.ParamByName(QStringLiteral("P")).SetAsString(numero);
    i.Open();
    // Reading stops after MaxLinhas lines, in ITEM order.
    for (i.First(); !i.Eof() && d.Linhas.size() < TDadosTroca::MaxLinhas; i.Next()) {
        TLinhaTroca l;
        l.CodProd = i.FieldByName(QStringLiteral("CODPROD")).AsString().trimmed();
        l.Quantidade = i.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
        l.PrecoUnit = i.FieldByName(QStringLiteral("PRECOUNIT")).AsFloat();
        const QString g = i.FieldByName(QStringLiteral("CODGRADE")).AsString().trimmed();
        l.CodGrade = g.isEmpty() ? QStringLiteral("0000") : g;
        d.Linhas << l;
    }
    return d;
}
