/*
 * Lists the fiscal-printer coupon items chosen by the filter. It first loads them into a vector so
 * the detail and both summaries read the same items. Unless only the summary is asked for, the
 * detail lists items per day and per sale (PDV plus coupon) with sale, day and grand totals. On
 * request it then prints a summary by product group and one by product, each in code order through
 * a QMap. The hour range or shift of the filter is added to the second title.
 */
#include "reports/management/station/RelatorioVendasECFPer.h"

#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/db/QueryBdeDbExpress.h"
#include "reports/management/station/ConsultaPosto.h"

#include <QMap>
#include <QVector>

namespace {

QString FRelVendasECFPer(const char* mascara, double v) { return FFormataValorMascara(QString::fromLatin1(mascara), v); }

// One coupon item of the report, its total already cut to two decimals.
struct TItemEcfPer {
    QString Dia, Pdv, Cupom, CodProd, Descricao, Grade, CodGrupo, DescGrupo;
    double Quantidade = 0, VlrUnit = 0, Desconto = 0, Total = 0;
};

} // namespace

TRelatorioVendasECFPer::TRelatorioVendasECFPer(TConstrucaoRelatorio& relatorio, const TOpcoesVendasECFPer& opcoes)
    : m_r(relatorio), m_o(opcoes)
{
}

void TRelatorioVendasECFPer::PImprime()
{
    const TFiltroVendasECFPer& f = m_o.Filtro;
    QString titulo3;
    // Hour mode wins over the shift: with PorHoras set the shift isn't shown. An empty shift reads
    // as every shift.
    if (f.PorHoras)
        titulo3 = QStringLiteral("HORÁRIO: ") + f.HoraIni + QStringLiteral(" A ") + f.HoraFim;
    else
        titulo3 = f.Turno.isEmpty() ? QStringLiteral("TODOS OS TURNOS")
                                             : QStringLiteral("TURNO: ") + f.Turno + QLatin1Char('-') +
                                                   FDescricaoTurno(f.Turno);
    auto q = ConsultasVendasECFPer::FAbreItens(f);
    QVector<TItemEcfPer> itens;
    for (; !q->Eof(); q->Next()) {
        TItemEcfPer i;
        i.Dia = FDataTexto(q->FieldByName(QStringLiteral("DATAMOV")).AsDateTime());
        i.Pdv = q->FieldByName(QStringLiteral("PDV")).AsString();
        i.Cupom = q->FieldByName(QStringLiteral("CUPOM")).AsString();
        i.CodProd = q->FieldByName(QStringLiteral("CODPROD")).AsString();
        i.Descricao = q->FieldByName(QStringLiteral("DESCRICAO")).AsString();
        const QString grade = q->FieldByName(QStringLiteral("CODGRADE")).AsString();
        // Grade code "0000" shows as the standard grade. Any other grade shows its code and
        // description, trimmed and cut to 24 characters.
        i.Grade = grade == QLatin1String("0000")
                      ? QStringLiteral("GRADE PADRAO")
                      : (grade + QLatin1Char(' ') + q->FieldByName(QStringLiteral("DESCGRADE")).AsString()).trimmed().left(24);
        i.CodGrupo = q->FieldByName(QStringLiteral("CODGRUPO")).AsString();
        i.DescGrupo = q->FieldByName(QStringLiteral("DESCGRUPO")).AsString();
        i.Quantidade = q->FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
        i.VlrUnit = q->FieldByName(QStringLiteral("VLRUNIT")).AsFloat();
        i.Desconto = q->FieldByName(QStringLiteral("VLRDESC")).AsFloat();
        i.Total = FTruncaDecimais(2, q->FieldByName(QStringLiteral("TOTALITEM")).AsFloat());
        itens.append(i);
    }
    const bool apenasResumo = m_o.ApenasResumo;
    // With no items and the detail asked for, nothing is printed. With ApenasResumo the summaries
    // still print, and their totals are zero when there are no items.
    if (itens.isEmpty() && !apenasResumo) {
        m_r.SemDados();
        return;
    }
    // The frame's header has two titles: the shift or hours go beside the period.
    m_r.Title2 += QStringLiteral("  ") + titulo3;
    TSaidaRelatorio& s = m_r.IniciaSaida();
    const auto linha = [&s](const QString& t) { s.Coluna(t, 0, true); };
    if (!apenasResumo) {
        linha(QStringLiteral("DATA         PDV   CUPOM   PRODUTO                           GRADE                  "
                             "QUANTIDADE   VLR. UNIT.     DESCONTO   TOTAL ITEM"));
        linha(QString(133, QLatin1Char('-')));
        // venda holds the current PDV and coupon, dia the current day and geral all items; each
        // item is added to all three.
        struct TSoma {
            double Qtd = 0, Desc = 0, Total = 0;
        } venda, dia, geral;
        const auto totalLinha = [&](const QString& rotulo, const TSoma& t) {
            s.Coluna(rotulo + FRelVendasECFPer("######0.000", t.Qtd) + QString(15, QLatin1Char(' ')) + FRelVendasECFPer("#######0.00", t.Desc) +
                         QStringLiteral("  ") + FRelVendasECFPer("#######0.00", t.Total),
                     27, true);
        };
        const auto blocoVenda = [&] {
            linha(QString(27, QLatin1Char(' ')) + QString(106, QLatin1Char('-')));
            totalLinha(QStringLiteral("TOTAL DA VENDA........................................: "), venda);
            linha(QString());
        };
        const auto blocoDia = [&] {
            linha(QString(27, QLatin1Char(' ')) + QString(106, QLatin1Char('=')));
            totalLinha(QStringLiteral("TOTAL DO DIA..........................................: "), dia);
            linha(QString());
        };
        QString diaAtual, vendaAtual;
        bool primeira = true;
        for (const TItemEcfPer& i : itens) {
            if (i.Dia != diaAtual) {
                // Only the first item prints its date here. Later days get their date after the
                // previous sale and day totals, below.
                if (primeira) {
                    s.Coluna(i.Dia, 0, false);
                    diaAtual = i.Dia;
                }
                // Clearing the sale key on a day change makes a PDV and coupon pair repeated on
                // the next day still open a new sale. The day closing runs in that new-sale
                // branch.
                vendaAtual = QString(QChar(0));
            }
            const QString chave = i.Pdv + i.Cupom;
            // A new sale closes the previous one. If the day also changed, the day total follows
            // and the day's totals restart. On the first item there is nothing to close.
            if (chave != vendaAtual) {
                if (!primeira) {
                    blocoVenda();
                    if (i.Dia != diaAtual) {
                        blocoDia();
                        s.Coluna(i.Dia, 0, false);
                        diaAtual = i.Dia;
                        dia = {};
                    }
                }
                vendaAtual = chave;
                s.Coluna(i.Pdv, 13, false);
                s.Coluna(i.Cupom, 19, false);
                venda = {};
            }
            primeira = false;
            if (m_r.DevePararLinha())
                return;
            s.Coluna(i.CodProd + QLatin1Char(' ') + i.Descricao.left(25).leftJustified(27) +
                         i.Grade.left(20).leftJustified(22) + FRelVendasECFPer("######0.000", i.Quantidade) + QStringLiteral("  ") +
                         FRelVendasECFPer("######0.000", i.VlrUnit) + QStringLiteral("  ") + FRelVendasECFPer("#######0.00", i.Desconto) +
                         QStringLiteral("  ") + FRelVendasECFPer("#######0.00", i.Total),
                     27, true);
            for (TSoma* t : {&venda, &dia, &geral}) {
                t->Qtd += i.Quantidade;
                t->Desc += i.Desconto;
                t->Total += i.Total;
            }
        }
        // After the loop the last sale and day are still open, so their blocks print before the
        // grand total. itens is non-empty here, because the empty case without ApenasResumo
        // returned earlier.
        blocoVenda();
        blocoDia();
        linha(QString());
        linha(QString(27, QLatin1Char(' ')) + QString(106, QLatin1Char('=')));
        totalLinha(QStringLiteral("TOTAL GERAL...........................................: "), geral);
        linha(QString());
        linha(QString());
    }
    if (m_o.Grupos) {
        // Keyed by group code, so groups print in code order. The description kept is that of the
        // group's last item, and an empty one prints as products without a group.
        QMap<QString, QPair<QString, double>> grupos;
        for (const TItemEcfPer& i : itens) {
            auto& g = grupos[i.CodGrupo];
            g.first = i.DescGrupo;
            g.second += i.Total;
        }
        linha(QStringLiteral("RESUMO POR GRUPOS DE PRODUTOS"));
        linha(QString(53, QLatin1Char('-')));
        linha(QStringLiteral("GRUPO                                VALOR DAS VENDAS"));
        linha(QString(53, QLatin1Char('-')));
        double total = 0;
        for (auto g = grupos.cbegin(); g != grupos.cend(); ++g) {
            if (m_r.DevePararLinha())
                return;
            s.Coluna(g.key() + QStringLiteral("  ") +
                         (g.value().first.isEmpty() ? QStringLiteral("VENDAS DE PRODUTOS SEM GRUPO") : g.value().first),
                     0, false);
            s.Coluna(FRelVendasECFPer("#######0.00", g.value().second), 42, true);
            total += g.value().second;
        }
        linha(QString(53, QLatin1Char('-')));
        linha(QStringLiteral("                             TOTAL GERAL: ") + FRelVendasECFPer("#######0.00", total));
        linha(QString());
        linha(QString());
    }
    if (m_o.Produtos) {
        struct TProd {
            QString Descricao;
            double Qtd = 0, Desc = 0, Total = 0;
        };
        // Items with the same product code merge into one line across days and coupons, showing
        // the last item's description. The summaries add the already cut item totals, the same
        // two-decimal amounts the detail rows print.
        QMap<QString, TProd> produtos;
        for (const TItemEcfPer& i : itens) {
            TProd& p = produtos[i.CodProd];
            p.Descricao = i.Descricao;
            p.Qtd += i.Quantidade;
            p.Desc += i.Desconto;
            p.Total += i.Total;
        }
        linha(QStringLiteral("RESUMO POR PRODUTOS"));
        linha(QString(83, QLatin1Char('-')));
        linha(QStringLiteral("PRODUTO                                  QUANTIDADE     DESCONTO   VALOR DAS VENDAS"));
        linha(QString(83, QLatin1Char('-')));
        double total = 0;
        for (auto p = produtos.cbegin(); p != produtos.cend(); ++p) {
            if (m_r.DevePararLinha())
                return;
            // Code and description are joined, then cut and padded to 38 characters, so the
            // figures start at one column for every product.
            linha(FAjustaEsquerda((p.key() + QStringLiteral("  ") + p.value().Descricao).left(38), 38) +
                  QStringLiteral("  ") + FRelVendasECFPer("######0.000", p.value().Qtd) + QStringLiteral("  ") +
                  FRelVendasECFPer("#######0.00", p.value().Desc) + QString(8, QLatin1Char(' ')) + FRelVendasECFPer("#######0.00", p.value().Total));
            total += p.value().Total;
        }
        linha(QString(83, QLatin1Char('-')));
        linha(QString(59, QLatin1Char(' ')) + QStringLiteral("TOTAL GERAL: ") + FRelVendasECFPer("#######0.00", total));
        linha(QString());
        linha(QString());
    }
    s.NovaPagina();
    m_r.FinalizaSaida();
}
