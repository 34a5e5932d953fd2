// "Relatório Movimentação dos Produtos": the stock card of the products
// selected, per product and grade.
#include "reports/management/station/RelatorioKardex.h"

#include "core/EstoqueMvGeral.h"
#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/LoginContext.h"
#include "core/db/Campo.h"
#include "core/db/DataSet.h"
#include "core/db/QueryBdeDbExpress.h"

#include <QSet>

namespace {
// Qtd formats quantities and stock values with the wider thousand-separated mask; Est formats
// balances and average prices in a narrower one.
QString Qtd(double v) { return FFormataValorMascara(QStringLiteral("#,###,##0.00"), v); }
QString Est(double v) { return FFormataValorMascara(QStringLiteral("###,##0.00"), v); }

// Returns the movement type's name in capitals, with four accented characters replaced by a plain
// C or I, matching the unaccented text of the rest of the report.
QString NomeTipo(const QString& tipo)
{
    QString n = MvGeralTipoMovNames(tipo).toUpper();
    n.replace(QChar(0x00C7), QLatin1Char('C')).replace(QChar(0x00E7), QLatin1Char('C'));
    n.replace(QChar(0x00CD), QLatin1Char('I')).replace(QChar(0x00ED), QLatin1Char('I'));
    return n;
}
} // namespace

TRelatorioKardex::TRelatorioKardex(TConstrucaoRelatorio& relatorio, const TOpcoesKardex& opcoes)
    : m_r(relatorio), m_o(opcoes)
{
}

// Kind empty or "0" is the standard grade and needs no query. Otherwise the grade must exist for
// the product: kinds 1 and 2 print its description and kind 3 prints its subgrades joined by
// blanks. Any other kind, or a grade not found, prints nothing.
QString TRelatorioKardex::FImprimeGrade(const QString& codProd, const QString& codGrade, const QString& tipoGrade)
{
    const QString tipo = tipoGrade.trimmed();
    if (tipo.isEmpty() || tipo == QLatin1String("0"))
        return QStringLiteral("GRADE PADRAO");
    if (!ConsultasKardex::FProdutoTemGrade(codProd, codGrade))
        return QString();
    if (tipo == QLatin1String("1") || tipo == QLatin1String("2"))
        return ConsultasKardex::FDescricaoGrade(codGrade);
    if (tipo == QLatin1String("3"))
        return ConsultasKardex::FSubgrades(codGrade).join(QLatin1Char(' '));
    return QString();
}

QString TRelatorioKardex::FNomeAgente(const QString& tipoAgente, const QString& codigo, const QString& tipoMov,
                                const QString& documento, const QDate& data, const QString& codProd,
                                const QString& codGrade)
{
    Q_UNUSED(codProd);
    Q_UNUSED(codGrade);
    if (tipoAgente == QLatin1String("C") || tipoAgente == QLatin1String("F")) {
        // A code longer than the register's own cannot be one of its rows.
        if (codigo.trimmed().size() > (tipoAgente == QLatin1String("C") ? 8 : 6))
            return codigo + QStringLiteral(" NAO CADASTRADO");
        // The cache key is the kind followed by the code, so a customer and a supplier sharing a
        // code get separate entries. Not-found results are cached as well, so each key is queried
        // at most once per build.
        const QString chave = tipoAgente + codigo;
        auto achado = m_nomesAgente.constFind(chave);
        if (achado != m_nomesAgente.constEnd())
            return achado.value();
        QString cadastrado;
        // A found name is cut to 18 characters after the code and a blank. An unknown code is
        // printed with the not-registered suffix.
        const QString nome = !ConsultasKardex::FNomeAgente(tipoAgente, codigo, cadastrado)
                                 ? codigo + QStringLiteral(" NAO CADASTRADO")
                                 : codigo + QLatin1Char(' ') + cadastrado.left(18);
        m_nomesAgente.insert(chave, nome);
        return nome;
    }
    if (tipoAgente == QLatin1String("A") && (tipoMov == QLatin1String("12") || tipoMov == QLatin1String("64"))
        && codigo == QLatin1String("0000000000")) {
        // The transfers are kept per document and date (one branch pair each).
        QString empresa, nome;
        if (ConsultasKardex::FEmpresaTransferencia(tipoMov == QLatin1String("64"), data, documento, empresa, nome))
            return empresa + QStringLiteral(" - ") + nome;
    }
    // Every other agent, and a transfer whose branch pair is not found, prints only the code
    // followed by a blank.
    return codigo + QLatin1Char(' ');
}

void TRelatorioKardex::PImprime()
{
    // The cache lives for one build only, so names changed between runs are read again.
    m_nomesAgente.clear();
    const bool receituario = ConsultasKardex::FControleReceituario();
    // With prescription control the page widens by 29 columns, to hold the prescription column at
    // 141 and the customer's city at 153.
    m_r.PageWidth = receituario ? 168 : 139;
    m_r.Title2 = QStringLiteral("PERIODO : ") + m_o.TextoIni + QStringLiteral(" A ") + m_o.TextoFim;
    m_r.ColHeader1 = QStringLiteral("DATA     DOCUMENTO  TIPO                     ENTRADA        SAIDA PRECO MEDIO    ESTOQUE   "
                                "VLR. ESTOQUE  CLIENTE/FORNECEDOR/EMPRESA          ")
                 + (receituario ? QStringLiteral("RECEITUARIO CIDADE DO CLIENTE") : QString()) + QStringLiteral(",000");

    const TFiltroKardex& filtro = m_o.Filtro;
    // These are the movement types the user checked. A movement whose first two characters are not
    // in this set is skipped, and the opening balance comes from the first movement that is kept.
    const QSet<QString> marcados(filtro.Tipos.begin(), filtro.Tipos.end());
    auto dis = ConsultasKardex::FAbreProdutos(filtro);
    struct TItem {
        QString CodProd, CodGrade, Descricao, TipoGrade;
    };
    QList<TItem> itens;
    for (; !dis->Eof(); dis->Next())
        itens << TItem{dis->FieldByName(QStringLiteral("CODPROD")).AsString(),
                       dis->FieldByName(QStringLiteral("CODGRADE")).AsString(),
                       dis->FieldByName(QStringLiteral("DESCRICAO")).AsString(),
                       dis->FieldByName(QStringLiteral("GRADE")).AsString()};
    // The product list is read in full first so that progress knows its length; qMax keeps that
    // length at least 1 when no product matches.
    m_r.DefineProgresso(qMax(1, int(itens.size())));

    TSaidaRelatorio& s = m_r.IniciaSaida();
    const QString empresa = LoginContext().CodEmpresa;
    int passo = 0;
    bool listou = false;
    for (const TItem& it : itens) {
        m_r.AvancaProgresso(++passo);
        // A stop request returns at once, before FinalizaSaida is called.
        if (m_r.DevePararLinha())
            return;
        auto mv = ConsultasKardex::FAbreMovimentos(empresa, it.CodProd, it.CodGrade, filtro.DataIni,
                                                   filtro.DataFim);
        // With this option, a product with no movement in the period is skipped. A product whose
        // movements are all of unchecked types is still printed, with no opening-balance line and
        // zero totals.
        if (m_o.SoComMovimento && mv->IsEmpty())
            continue;
        listou = true;
        s.Coluna(QStringLiteral("PRODUTO.: ") + it.CodProd + QLatin1Char(' ') + it.Descricao, 0, true);
        s.Coluna(QStringLiteral("GRADE...: ") + it.CodGrade + QLatin1Char(' ') + FImprimeGrade(it.CodProd, it.CodGrade, it.TipoGrade),
                 0, true);
        s.Coluna(QString(), 0, true);
        double anterior = 0, entradas = 0, saidas = 0;
        bool primeiro = true;
        for (; !mv->Eof(); mv->Next()) {
            const QString tipo = mv->FieldByName(QStringLiteral("TIPOMOV")).AsString().left(2);
            if (!marcados.contains(tipo))
                continue;
            const double estAnt = mv->FieldByName(QStringLiteral("ESTOQANT")).AsFloat();
            const double qtd = mv->FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
            const double medio = mv->FieldByName(QStringLiteral("PRECOMEDIO")).AsFloat();
            // The opening balance is the stock stored before the first kept movement, valued at
            // the average price stored with it.
            if (primeiro) {
                primeiro = false;
                anterior = estAnt;
                s.Coluna(QStringLiteral("SALDO ANTERIOR............................................................:"),
                         0, false);
                s.Coluna(Est(estAnt), 78, false);
                s.Coluna(Qtd(estAnt * mv->FieldByName(QStringLiteral("PRECMEDANT")).AsFloat()), 91, true);
            }
            const QDate data = mv->FieldByName(QStringLiteral("DT_MOVIMENTO")).AsDateTime().date();
            const QString documento = mv->FieldByName(QStringLiteral("DOCUMENTO")).AsString();
            s.Coluna(data.toString(QStringLiteral("dd/MM/yy")), 0, false);
            s.Coluna(documento, 9, false);
            s.Coluna(NomeTipo(tipo), 20, false);
            // Types up to "50" are entries and the rest are exits, compared as two-character text;
            // e.g. "12" is an entry and "51" an exit.
            const bool entrada = tipo <= QLatin1String("50");
            // The stock after each movement comes from that row's stored previous stock, not
            // carried from line to line; e.g. previous 10 with an exit of 3 gives 7, valued at 7
            // times the movement's average price.
            const double depois = entrada ? estAnt + qtd : estAnt - qtd;
            s.Coluna(Qtd(qtd), entrada ? 40 : 53, false);
            s.Coluna(Est(medio), 67, false);
            s.Coluna(Est(depois), 78, false);
            s.Coluna(Qtd(depois * medio), 91, false);
            const QString tipoAgente = mv->FieldByName(QStringLiteral("TIPOAGENTE")).AsString();
            const QString agente = mv->FieldByName(QStringLiteral("CODIGOAGENTE")).AsString();
            // The agent column ends the line unless the prescription columns follow it.
            s.Coluna(FNomeAgente(tipoAgente, agente, tipo, documento, data, it.CodProd, it.CodGrade).left(35), 105,
                     !receituario);
            if (receituario) {
                QString receita, cidade;
                // The prescription is read only for types 51 and 55, and the city only for
                // customer agents. Both columns are written, empty or not, and the city ends the
                // line.
                if (tipo == QLatin1String("51") || tipo == QLatin1String("55"))
                    receita = ConsultasKardex::FReceituario(mv->FieldByName(QStringLiteral("CODEMPRESA")).AsString(), tipo,
                                                            documento, it.CodProd, it.CodGrade);
                if (tipoAgente == QLatin1String("C"))
                    cidade = ConsultasKardex::FCidadeCliente(agente);
                s.Coluna(receita, 141, false);
                s.Coluna(cidade, 153, true);
            }
            if (entrada)
                entradas += qtd;
            else
                saidas += qtd;
        }
        s.Coluna(QString(), 0, true);
        s.Coluna(QStringLiteral("TOTAIS...............................:"), 0, false);
        s.Coluna(Qtd(entradas), 40, false);
        s.Coluna(Qtd(saidas), 53, false);
        // The closing balance is the opening one plus entries minus exits; e.g. 10 + 5 - 3 = 12.
        // With no kept movement it stays 0.
        s.Coluna(Est(anterior + entradas - saidas), 78, true);
        // The rule under each product is as wide as the page, so it follows the 139 or 168 columns
        // set above.
        s.Coluna(QString(m_r.PageWidth, QLatin1Char('-')), 0, true);
        if (m_o.PaginaPorProduto)
            s.NovaPagina();
    }
    // Nothing listed: the page header and the reports' notice, not a blank page.
    if (!listou)
        s.Coluna(QStringLiteral("Não há registro de dados para este relatório !"), 0, true);
    m_r.FinalizaSaida();
}
