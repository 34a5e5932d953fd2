#include "reports/management/station/FRlMvDiario.h"

#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/LoginContext.h"
#include "core/consultas/ConsultasEstoque.h"
#include "core/db/Conexao.h"
#include "core/db/DataSetModel.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/ui/Componentes.h"
#include "reports/management/station/ConsultaPosto.h"

#include <QLabel>
#include <QLineEdit>
#include <QVector>

namespace {

QString N14(double v) { return FFormataValorMascara(QStringLiteral("#########0.000"), v); }
QString N11(double v) { return FFormataValorMascara(QStringLiteral("######0.000"), v); }

struct TNotaEntrada {
    QString Numero, Descricao;
    double Litros = 0;
};

struct TProdutoDia {
    QString CodProd, Descricao;
    double EstoqueInicial = 0, Entradas = 0, Saidas = 0, Afericao = 0, EstoqueFinal = 0, Litros = 0, Valor = 0,
           PrecoLitro = 0;
};

// The book stock of a product at the end of a day, summed over its grades.
double EstoqueFinalDoDia(const QString& empresa, const QString& codProd, const QDate& dia)
{
    TConexao* conexao = FLocalizaConexao(QStringLiteral("RoDuduriv"));
    auto grades = FAbreConsultaPosto(
        QStringLiteral("SELECT DISTINCT CODGRADE FROM MVGERAL WHERE CODEMPRESA = :PEMPRESA AND CODPROD = :PCODPROD "
                       "AND DT_MOVIMENTO < :PDATA"),
        {empresa, codProd, FDataParam(dia.addDays(1))});
    double total = 0;
    for (; !grades->Eof(); grades->Next()) {
        double quantidade = 0, medio = 0, custo = 0;
        PPosicaoEstoqueData(conexao, empresa, codProd, grades->FieldByName(QStringLiteral("CODGRADE")).AsString(), dia,
                            quantidade, medio, custo);
        total += quantidade;
    }
    return total;
}

} // namespace

TFRlMvDiario::TFRlMvDiario(QWidget* pai) : TFrmRelatorioPosto(pai, EmpresaIni | Periodo)
{
    setObjectName(QStringLiteral("FRlMvDiario"));
    setWindowTitle(QStringLiteral("Movimento Diário"));
    Title1 = QStringLiteral("RESUMO DAS VENDAS DE COMBUSTIVEIS");
    PageWidth = 160;
    // One day: the period's end is not asked.
    DataFim->hide();
    for (QLabel* rotulo : findChildren<QLabel*>()) {
        if (rotulo->buddy() == DataFim)
            rotulo->hide();
        else if (rotulo->buddy() == DataIni)
            rotulo->setText(QStringLiteral("Data"));
    }
}

bool TFRlMvDiario::ValidaFiltrosProprios()
{
    // An empty day is the login's movement date.
    if (DataIni->text() == QLatin1String("01/01/1950") && !LoginContext().DataMovimento.isEmpty())
        DataIni->setText(LoginContext().DataMovimento);
    return true;
}

void TFRlMvDiario::PImprime()
{
    const QString empresa = CodEmpresaIni->text();
    const QDate dia = DataIni->DataValor();
    Title2 = QStringLiteral("DATA: ") + DataIni->text();

    // Fuel receipts of the day.
    QVector<TNotaEntrada> notas;
    {
        auto q = FAbreConsultaPosto(
            QStringLiteral("SELECT NFENTRI.NUMERONF, PRODUTO.DESCRICAO, SUM(NFENTRI.QUANTIDADE) QUANTIDADE FROM NFENTRI "
                           "LEFT JOIN NFENTRC ON (NFENTRC.CODEMPRESA = NFENTRI.CODEMPRESA AND NFENTRC.NUMERONF = "
                           "NFENTRI.NUMERONF AND NFENTRC.CODFORNEC = NFENTRI.CODFORNEC) "
                           "LEFT JOIN PRODUTO ON (PRODUTO.CODPROD = NFENTRI.CODPROD) "
                           "LEFT JOIN CDOPERC ON (CDOPERC.CODOPER = NFENTRC.CODOPER) "
                           "WHERE NFENTRC.CODEMPRESA = :PEMPRESA AND NFENTRC.DT_ENTRADA = :PDATA AND PRODUTO.CODGRUPO = "
                           ":PGRUPO AND CDOPERC.ATUALEST = 'S' GROUP BY NFENTRI.NUMERONF, PRODUTO.DESCRICAO"),
            {empresa, FDataParam(dia), LoginContext().GrupoCombustivel});
        for (; !q->Eof(); q->Next()) {
            if (DevePararLinha())
                return;
            notas.append({q->FieldByName(QStringLiteral("NUMERONF")).AsString(),
                          q->FieldByName(QStringLiteral("DESCRICAO")).AsString().left(25),
                          q->FieldByName(QStringLiteral("QUANTIDADE")).AsFloat()});
        }
    }

    TSaidaRelatorio& s = IniciaSaida();
    const auto linha = [&s](const QString& t) { s.Coluna(t, 0, true); };
    const QString caixaNotas = QStringLiteral("   +--------+-------------------------+-------------+ "
                                              "+--------+-------------------------+-------------+ "
                                              "+--------+-------------------------+-------------+");
    linha(QStringLiteral("   Notas Fiscais de Entrada"));
    linha(caixaNotas);
    linha(QStringLiteral("   |N.Fiscal|      Combustivel        |   Listros   | |N.Fiscal|      Combustivel        |   "
                         "Listros   | |N.Fiscal|      Combustivel        |   Listros   |"));
    linha(caixaNotas);
    const int linhasNotas = int(notas.size()) / 3 + 1;
    for (int k = 0; k < linhasNotas; ++k) {
        QString t;
        for (int j = 0; j < 3; ++j) {
            const int i = k * 3 + j;
            const TNotaEntrada n = i < notas.size() ? notas[i] : TNotaEntrada{};
            t += (j == 0 ? QStringLiteral("   |") : QStringLiteral("|")) + FAjustaEsquerda(n.Numero, 8) +
                 QLatin1Char('|') + FAjustaEsquerda(n.Descricao, 25) + QStringLiteral("| ") + N11(n.Litros) +
                 QStringLiteral(" | ");
        }
        linha(t);
    }
    linha(caixaNotas);
    linha(QString());

    // Nozzle closings; one product entry per fuel met.
    const QString caixaBicos = QStringLiteral(
        "   +------+-------+-----------------------------------+----------------+----------------+----------------+"
        "----------------+----------------+----------------+");
    linha(QStringLiteral("   Resumo dos Encerrantes"));
    linha(caixaBicos);
    linha(QStringLiteral("   | Num. | Bo/Bc | Combustivel                       |  Enc. Inicial  |   Enc. Final   |    "
                         "Afericao    |   Tot. Litros  |   Preco Litro  | Total da Venda |"));
    linha(caixaBicos);
    QVector<TProdutoDia> produtos;
    {
        auto q = FAbreConsultaPosto(
            QStringLiteral("SELECT FECHAMI.*, PRODUTO.CODPROD, PRODUTO.DESCRICAO FROM FECHAMI "
                           "LEFT JOIN BOMBAS ON (BOMBAS.CODEMPRESA = FECHAMI.CODEMPRESA AND BOMBAS.CODBICO = "
                           "FECHAMI.CODBICO) "
                           "LEFT JOIN TANQUES ON (TANQUES.CODEMPRESA = BOMBAS.CODEMPRESA AND TANQUES.CODTANQUE = "
                           "BOMBAS.CODTANQUE) "
                           "LEFT JOIN PRODUTO ON (PRODUTO.CODPROD = TANQUES.CODPROD) "
                           "WHERE FECHAMI.CODEMPRESA = :PEMPRESA AND FECHAMI.DTENCERRA = :PDATA "
                           "ORDER BY PRODUTO.CODPROD, FECHAMI.CODTURNO, FECHAMI.CODBICO"),
            {empresa, FDataParam(dia)});
        int numero = 0;
        for (; !q->Eof(); q->Next()) {
            if (DevePararLinha())
                return;
            const QString codProd = q->FieldByName(QStringLiteral("CODPROD")).AsString();
            if (produtos.isEmpty() || produtos.last().CodProd != codProd) {
                TProdutoDia p;
                p.CodProd = codProd;
                p.Descricao = q->FieldByName(QStringLiteral("DESCRICAO")).AsString().left(31);
                produtos.append(p);
            }
            TProdutoDia& p = produtos.last();
            const double saida = q->FieldByName(QStringLiteral("SAIDA")).AsFloat();
            const double preco = q->FieldByName(QStringLiteral("PRECOBOMBA")).AsFloat();
            const double afericao = q->FieldByName(QStringLiteral("AFERICAO")).AsFloat();
            p.Afericao += afericao;
            p.Litros += saida;
            p.Valor += saida * preco;
            linha(QStringLiteral("   | ") + ZeroEsquerda(QString::number(++numero), 4) + QStringLiteral(" | ") +
                  q->FieldByName(QStringLiteral("CODBICO")).AsString().leftJustified(5) + QStringLiteral(" | ") +
                  FAjustaEsquerda(q->FieldByName(QStringLiteral("DESCRICAO")).AsString(), 33) +
                  QStringLiteral(" | ") + N14(q->FieldByName(QStringLiteral("INICIAL")).AsFloat()) +
                  QStringLiteral(" | ") + N14(q->FieldByName(QStringLiteral("FINAL")).AsFloat()) +
                  QStringLiteral(" | ") + N14(afericao) + QStringLiteral(" | ") + N14(saida) + QStringLiteral(" | ") +
                  N14(preco) + QStringLiteral(" | ") + N14(saida * preco) + QStringLiteral(" | "));
        }
    }
    linha(caixaBicos);
    linha(QString());

    // Stock per product: the opening stock is the book stock at the end of
    // the previous day; the day's movements make the entries and exits.
    for (TProdutoDia& p : produtos) {
        if (p.CodProd.isEmpty())
            continue;
        if (DevePararLinha())
            return;
        p.EstoqueInicial = EstoqueFinalDoDia(empresa, p.CodProd, dia.addDays(-1));
        auto q = FAbreConsultaPosto(
            QStringLiteral("SELECT TIPOMOV, SUM(QUANTIDADE) QUANTIDADE FROM MVGERAL WHERE CODEMPRESA = :PEMPRESA AND "
                           "DT_MOVIMENTO = :PDATA AND CODPROD = :PCODPROD GROUP BY TIPOMOV"),
            {empresa, FDataParam(dia), p.CodProd});
        for (; !q->Eof(); q->Next()) {
            const double qtd = q->FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
            if (q->FieldByName(QStringLiteral("TIPOMOV")).AsString() > QLatin1String("50"))
                p.Saidas += qtd;
            else
                p.Entradas += qtd;
        }
        p.EstoqueFinal = p.EstoqueInicial + p.Entradas - p.Saidas - p.Afericao;
        p.PrecoLitro = p.Litros != 0 ? p.Valor / p.Litros : 0;
    }
    const QString caixaEstoque = QStringLiteral(
        "   +---------------------------------+----------------+----------------+----------------+----------------+"
        "----------------+----------------+----------------+");
    linha(QStringLiteral("   Resumo do Estoque"));
    linha(caixaEstoque);
    linha(QStringLiteral("   | Combustivel                     | Estoq. Inicial |    Entradas    |     Saidas     |    "
                         "Afericao    |  Estoq. Final  |  Lt. Vendidos  |  Total Vendas  |"));
    linha(caixaEstoque);
    TProdutoDia total;
    for (const TProdutoDia& p : produtos) {
        if (p.CodProd.isEmpty())
            continue;
        linha(QStringLiteral("   | ") + FAjustaEsquerda(p.Descricao, 31) + QStringLiteral(" | ") + N14(p.EstoqueInicial) +
              QStringLiteral(" | ") + N14(p.Entradas) + QStringLiteral(" | ") + N14(p.Saidas) + QStringLiteral(" | ") +
              N14(p.Afericao) + QStringLiteral(" | ") + N14(p.EstoqueFinal) + QStringLiteral(" | ") + N14(p.Litros) +
              QStringLiteral(" | ") + N14(p.Valor) + QStringLiteral(" |"));
        total.Entradas += p.Entradas;
        total.Saidas += p.Saidas;
        total.Afericao += p.Afericao;
        total.EstoqueFinal += p.EstoqueFinal;
        total.Litros += p.Litros;
        total.Valor += p.Valor;
    }
    linha(caixaEstoque);
    linha(QString(54, QLatin1Char(' ')) + QStringLiteral("| ") +
          QStringList{N14(total.Entradas), N14(total.Saidas), N14(total.Afericao), N14(total.EstoqueFinal),
                      N14(total.Litros), N14(total.Valor)}
              .join(QStringLiteral(" | ")) +
          QStringLiteral(" |"));
    linha(QString(54, QLatin1Char(' ')) +
          QStringLiteral("+----------------+----------------+----------------+----------------+----------------+"
                         "----------------+"));
    linha(QString());

    const QString caixaVendas =
        QStringLiteral("   +---------------------------------+----------------+----------------+----------------+");
    linha(QStringLiteral("   Resumo das Vendas no Dia"));
    linha(caixaVendas);
    linha(QStringLiteral("   | Combustivel                     |  Lt. Vendidos  |   Preco Litro  |  Total Vendas  |"));
    linha(caixaVendas);
    for (const TProdutoDia& p : produtos) {
        if (p.CodProd.isEmpty())
            continue;
        linha(QStringLiteral("   | ") + FAjustaEsquerda(p.Descricao, 31) + QStringLiteral(" | ") + N14(p.Litros) +
              QStringLiteral(" | ") + N14(p.PrecoLitro) + QStringLiteral(" | ") + N14(p.Valor) + QStringLiteral(" |"));
    }
    linha(caixaVendas);
    linha(QString());

    const QString caixaFinanceiro = QStringLiteral("   +---------------------------------+-----+----------------+");
    linha(QStringLiteral("   Resumo Financeiro do Posto"));
    linha(caixaFinanceiro);
    linha(QStringLiteral("   | Conta Caixa                     | C/D |   Valor Mov.   |"));
    linha(caixaFinanceiro);
    double totalCaixa = 0;
    {
        auto q = FAbreConsultaPosto(
            QStringLiteral("SELECT MOVIMEN.CONTACX, MOVIMEN.DC, PCONTAS.DESCRICAO, SUM(MOVIMEN.VALORMOV) VALORMOV FROM "
                           "MOVIMEN LEFT JOIN PCONTAS ON (PCONTAS.CONTACX = MOVIMEN.CONTACX) WHERE MOVIMEN.CODEMPRESA = "
                           ":PEMPRESA AND MOVIMEN.DT_MOVIMENTO = :PDATA GROUP BY MOVIMEN.CONTACX, MOVIMEN.DC, "
                           "PCONTAS.DESCRICAO ORDER BY MOVIMEN.CONTACX"),
            {empresa, FDataParam(dia)});
        for (; !q->Eof(); q->Next()) {
            if (DevePararLinha())
                return;
            const bool debito = q->FieldByName(QStringLiteral("DC")).AsString() == QLatin1String("D");
            const double valor = q->FieldByName(QStringLiteral("VALORMOV")).AsFloat() * (debito ? -1 : 1);
            totalCaixa += valor;
            linha(QStringLiteral("   | ") + FAjustaEsquerda(q->FieldByName(QStringLiteral("DESCRICAO")).AsString(), 31) +
                  QStringLiteral(" | ") + (debito ? QStringLiteral("(-)") : QStringLiteral("(+)")) +
                  QStringLiteral(" | ") + N14(valor) + QStringLiteral(" |"));
        }
    }
    linha(caixaFinanceiro);
    linha(QString(43, QLatin1Char(' ')) + QStringLiteral("| ") + N14(totalCaixa) + QStringLiteral(" |"));
    linha(QString(43, QLatin1Char(' ')) + QStringLiteral("+----------------+"));
    FinalizaSaida();
}
