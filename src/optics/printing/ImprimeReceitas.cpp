#include "optics/printing/ImprimeReceitas.h"

#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/DataSet.h"
#include "core/db/Query.h"
#include "core/db/QueryBdeDbExpress.h"
#include "printing/ConfiguraPrintFast.h"
#include "printing/PrintFast.h"
#include "printing/TelaImp.h"

#include <QLocale>
#include <cmath>

namespace {

QString Data(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

} // namespace

TdmImprimeReceitas::TdmImprimeReceitas(QObject* conexao) : m_conexao(conexao) {}

TColReceitas TdmImprimeReceitas::FReceitasMarcadas(const TColReceitas& lista, TDataSet* grade)
{
    if (!grade || !grade->Active())
        return lista;
    TColReceitas marcadas;
    for (grade->First(); !grade->Eof(); grade->Next()) {
        if (grade->FieldByName(QStringLiteral("Marcador")).AsString() != QLatin1String("M"))
            continue;
        const PReceita r = lista.FLocalizaReceita(grade->FieldByName(QStringLiteral("CodReceita")).AsString(),
                                                  grade->FieldByName(QStringLiteral("CodEmpresa")).AsString());
        if (r)
            marcadas.Add(r);
    }
    grade->First();
    return marcadas.Count() > 0 ? marcadas : lista;
}

QString TdmImprimeReceitas::FMedidaTexto(double valor, bool eixo)
{
    if (valor == MedidaNaoInformada)
        return QString(6, QLatin1Char(' '));
    QString texto;
    if (eixo) {
        const qint64 n = std::llround(valor);
        texto = (n < 0 ? QStringLiteral("-") : QString()) + QStringLiteral("%1").arg(std::llabs(n), 3, 10, QLatin1Char('0'));
    } else {
        // At least two integer digits, thousands separated, two decimals.
        const double absoluto = std::fabs(valor);
        const qint64 centavos = std::llround(absoluto * 100);
        const qint64 inteiro = centavos / 100;
        QString parteInteira = QStringLiteral("%1").arg(inteiro, 2, 10, QLatin1Char('0'));
        for (int i = parteInteira.size() - 3; i > 0; i -= 3)
            parteInteira.insert(i, QLatin1Char('.'));
        texto = (valor < 0 && centavos > 0 ? QStringLiteral("-") : QString()) + parteInteira + QLatin1Char(',')
            + QStringLiteral("%1").arg(centavos % 100, 2, 10, QLatin1Char('0'));
    }
    return texto.rightJustified(6, QLatin1Char(' '));
}

QString TdmImprimeReceitas::Valor(const QString& campo, const QString& tabela, const QString& chave, const QString& valor) const
{
    // Field, table and key come from this unit; the value is bound.
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("select %1 from %2 Where %2.%3 = :PValor").arg(campo, tabela, chave));
    q.ParamByName(QStringLiteral("PValor")).SetAsString(valor);
    q.Open();
    return q.IsEmpty() ? QString() : q.FieldByName(campo).AsString();
}

QList<TdmImprimeReceitas::TLinha> TdmImprimeReceitas::FLinhasReceita(const TReceita& r)
{
    QList<TLinha> l;
    const QString tracos(LarguraPagina, QLatin1Char('-'));
    l << TLinha{{QStringLiteral("N. Venda: "), 0}, {r.CodPedido, 10}, {QStringLiteral("Filial: "), 60},
                {r.CodEmpresa + QStringLiteral(" - ") + r.NomeEmpresa, 69}};
    l << TLinha{{QStringLiteral("Vendedor: "), 0}, {r.CodVendedor + QStringLiteral(" - ") + r.NomeVendedor, 10}};
    l << TLinha{{QStringLiteral("Data Programada: ") + Data(r.DataProgLaboratorio), 0}};
    l << TLinha{{QStringLiteral("Status da Receita: ") + r.CodStatusReceita() + QStringLiteral(" - ") + r.StatusReceita, 0},
                {QStringLiteral("Receita Cancelada: "), 60},
                {r.Cancelada ? QStringLiteral("Sim") : QStringLiteral("Nao"), 79}};
    l << TLinha{{QStringLiteral("Cliente (Paciente): ") + r.CodCliente + QStringLiteral(" - ")
                     + Valor(QStringLiteral("Nome"), QStringLiteral("Cliente"), QStringLiteral("CodCliente"), r.CodCliente),
                 0}};
    l << TLinha{{QStringLiteral("Medico: ") + r.CodMedico + QStringLiteral(" - ")
                     + Valor(QStringLiteral("Nome"), QStringLiteral("Medico"), QStringLiteral("Codigo"), r.CodMedico).left(21),
                 0},
                {QStringLiteral("Data Receita: ") + Data(r.DataReceita), 60}};
    l << TLinha{{tracos, 0}};
    l << TLinha{{QStringLiteral("|           | Esf. |  Cil.   |  Eixo  |  Dp     |  Ap     |  Prisma  | Equil.  |"), 0}};
    l << TLinha{{tracos, 0}};
    static const char* const rotulos[] = {"| Longe  |OD|", "| Longe  |OE|", "| Perto  |OD|", "| Perto  |OE|"};
    for (int o = 0; o < TItensReceita::NumOlhos; ++o) {
        const TOlhoReceita& e = r.Itens[o];
        const QString produto =
            (QStringLiteral("|Produto    |") + e.Descricao.left(80).leftJustified(80, QLatin1Char(' '))).trimmed().leftJustified(
                LarguraPagina, QLatin1Char(' '))
            + QLatin1Char('|');
        l << TLinha{{produto, 0}};
        const QString equilibrio = e.LenteEquilibrio == 1 ? QStringLiteral("Sim")
                                   : e.TemProduto()       ? QStringLiteral("Nao")
                                                          : QStringLiteral("   ");
        l << TLinha{{QLatin1String(rotulos[o]) + FMedidaTexto(e.Esferico, false) + QStringLiteral("| ")
                         + FMedidaTexto(e.Cilindrico, false) + QStringLiteral("  |") + FMedidaTexto(e.Eixo, true)
                         + QStringLiteral("  | ") + FMedidaTexto(e.Dp, false) + QStringLiteral("  | ")
                         + FMedidaTexto(e.Ap, false) + QStringLiteral("  |  ") + FMedidaTexto(e.Prisma, false)
                         + QStringLiteral("  |   ") + equilibrio + QStringLiteral("   |"),
                     0}};
        l << TLinha{{tracos, 0}};
    }
    l << TLinha{{QString(), 0}};
    l << TLinha{{QStringLiteral("Tratamento: ") + r.Tratamento, 0}, {QStringLiteral("Cor: ") + r.Cor, 40}};
    l << TLinha{{QStringLiteral("Observacao: ") + r.Observacao, 0}};
    l << TLinha{{QString(), 0}};
    l << TLinha{{tracos, 0}};
    l << TLinha{{QString(), 0}};
    return l;
}

void TdmImprimeReceitas::PImprimeReceitasTexto(const TColReceitas& lista, bool inteiro)
{
    auto* conexao = dynamic_cast<TConexao*>(m_conexao);
    if (inteiro && lista.Count() == 0) {
        MsgAviso(QStringLiteral("Nenhuma receita para imprimir."));
        return;
    }
    TPrintFast pf;
    pf.setObjectName(QStringLiteral("PfReceitas"));
    pf.PrinterName = TPrinterName::pfEpson9pinos;
    pf.QtLines = 60;
    pf.PageWidth = 80;
    pf.PageHeader = true;
    if (inteiro) {
        TTelaImp tela(nullptr, conexao);
        tela.setObjectName(QStringLiteral("TelaImp"));
        tela.NomeRelatorio = QStringLiteral("dmReceit");
        OpcoesImpressao().OpcaoImpressao = QStringLiteral("C");
        ExecutaDialogo(&tela);
        const QString resposta = OpcoesImpressao().OpcaoImpressao;
        if (resposta == QLatin1String("C"))
            return;
        if (resposta == QLatin1String("V"))
            pf.Preview = true;
        else if (resposta == QLatin1String("I"))
            pf.Preview = false;
        pf.HeaderData.Title1 = QStringLiteral("Receitas");
        pf.HeaderData.Left2 = LoginContext().NomeFilial;
        pf.HeaderData.Left3 = LoginContext().NomeSistema;
        pf.HeaderData.Right3 = LoginContext().Usuario;
        TQuery relatorP;
        PreparaQueryRelatorP(relatorP, conexao);
        TTable rlPadrao;
        PreparaTabelaRlPadrao(rlPadrao, conexao);
        if (!ConfiguraPrintFast(pf, QStringLiteral("dmReceit"), relatorP, rlPadrao))
            return;
    }
    pf.PageHeader = true;
    pf.PageWidth = LarguraPagina;
    pf.PImprimeColuna(QString(), QStringLiteral("Receitas: "), 0, true);
    pf.PImprimeColuna(QString(), QString(), 0, true);
    for (const PReceita& r : lista.Itens())
        for (const TLinha& linha : FLinhasReceita(*r))
            for (int i = 0; i < linha.size(); ++i)
                pf.PImprimeColuna(QString(), linha.at(i).texto, linha.at(i).coluna, i == linha.size() - 1);
    if (inteiro) {
        pf.PNovaPagina();
        pf.PFinalizaRelatorio();
    }
}
