#include "fuel/reports/RlLMC.h"

#include "core/FuncoesData.h"
#include "core/ui/FuncoesDataUi.h"
#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/DataSetModel.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"
#include "core/pesquisa/Pesquisas.h"
#include "core/ui/Componentes.h"
#include "core/ui/GrupoRadio.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateTime>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <vector>

QPointer<TFRlLMC> FRlLMC;

namespace {

QString Lt(double v) { return FFormataValorMascara(QStringLiteral("######0.000"), v); }
QString Rs(double v) { return FFormataValorMascara(QStringLiteral("#######0.00"), v); }
QString Cel(double v) { return FFormataValorMascara(QStringLiteral("#####0.000"), v); }
QVariant DiaRlLMC(const QDate& d) { return QDateTime(d, QTime(0, 0)); }

struct TTanqueLmc {
    QString codigo;
    double abertura = 0;
    double fechamento = 0;
};
struct TBicoLmc {
    QString tanque, bico;
    double inicial = 0, final_ = 0, afericao = 0, saida = 0;
};

} // namespace

TFRlLMC::TFRlLMC(QWidget* pai) : TFrmRelatorioPosto(pai, 0)
{
    setObjectName(QStringLiteral("FRlLmc"));
    setWindowTitle(QStringLiteral("Livro de Movimentação de Combustíveis - (LMC)"));
    PageWidth = 159;
    PageHeader = false;
    // The form is narrow; the book's long name must fit in the title bar,
    // beside its buttons.
    setMinimumWidth(fontMetrics().horizontalAdvance(windowTitle()) + 160);
    Data = new TEditData(this);
    Data->setObjectName(QStringLiteral("DataIni"));
    Coloca(QStringLiteral("Data:"), Data);
    CodProd = new QLineEdit(this);
    CodProd->setObjectName(QStringLiteral("CodProd"));
    CodProd->setMaxLength(6);
    Coloca(QStringLiteral("Produto:"), CodProd);
    MostraProduto = new QLineEdit(this);
    MostraProduto->setObjectName(QStringLiteral("MostraProduto"));
    MostraProduto->setReadOnly(true);
    MostraProduto->setFocusPolicy(Qt::NoFocus);
    Coloca(QString(), MostraProduto);
    FolhaInicial = new TEditNumerico(this, 0);
    FolhaInicial->setObjectName(QStringLiteral("FolhaInicial"));
    Coloca(QStringLiteral("Folha Inicial:"), FolhaInicial);
    CkDescontos = new QCheckBox(QStringLiteral("Incluir Descontos"), this);
    CkDescontos->setObjectName(QStringLiteral("CkDescontos"));
    Coloca(QString(), CkDescontos);
    Coloca(QString(), CriaGrupoRadio(QStringLiteral("RgAcumula"), QStringLiteral("  Acumular venda mensal  "),
                                     {QStringLiteral("Até a data do LMC"), QStringLiteral("Todo o mês")}, this, RgAcumula));
    RgAcumula->button(0)->setChecked(true);
    for (int i = 1; i <= 8; ++i) {
        auto* o = new QLineEdit(this);
        o->setObjectName(QStringLiteral("Obs%1").arg(i));
        o->setMaxLength(50);
        connect(o, &QLineEdit::textEdited, o, [o](const QString& t) {
            const int c = o->cursorPosition();
            o->setText(t.toUpper());
            o->setCursorPosition(c);
        });
        Coloca(i == 1 ? QStringLiteral("Observações:") : QString(), o);
        Obs << o;
    }
    FRlLMC = this;
}

void TFRlLMC::PLimpaCampos()
{
    TFrmRelatorioPosto::PLimpaCampos();
    if (!Data)
        return;
    Data->clear();
    CodProd->clear();
    MostraProduto->clear();
    // The book goes on from the sheet after the last one printed.
    FolhaInicial->SetValor(FProximaFolhaLmc(FLocalizaConexao(QStringLiteral("ZeZidivud")), LoginContext().CodEmpresa));
    CkDescontos->setChecked(false);
    for (QLineEdit* o : std::as_const(Obs))
        o->clear();
    Data->setFocus();
}

bool TFRlLMC::DataExit2()
{
    if (Data->Vazia()) {
        Data->SetData(LoginContext().DataMovimentoData());
        return true;
    }
    return ValidaDataMask(Data, QStringLiteral("Data inicial "));
}

bool TFRlLMC::CodProdExit2()
{
    QString codigo = CodProd->text().trimmed();
    if (codigo.isEmpty()) {
        MostraProduto->clear();
        if (focusWidget() == BtImprimir)
            return true;
        ResultadoPesqProduto().Limpa();
        auto* pesquisa = new TFPesqProduto(this);
        pesquisa->setAttribute(Qt::WA_DeleteOnClose);
        ExecutaDialogo(pesquisa);
        codigo = ResultadoPesqProduto().Codigo;
        ResultadoPesqProduto().Limpa();
        if (codigo.isEmpty())
            return true;
    }
    codigo = ZeroEsquerda(codigo, 6);
    CodProd->setText(codigo);
    TQueryBdeDbExpress q(FLocalizaConexao(QStringLiteral("ZeZidivud")));
    q.SQL().SetText(QStringLiteral("select DESCRICAO, CODGRUPO from PRODUTO where CODPROD = :P"));
    q.ParamByName(QStringLiteral("P")).SetAsString(codigo);
    q.Open();
    QString msg;
    if (q.IsEmpty())
        msg = QStringLiteral("Produto não cadastrado !");
    // The station's fuel group, as the all-products list reads it.
    else if (q.FieldByName(QStringLiteral("CODGRUPO")).AsString().trimmed() != LoginContext().GrupoCombustivel)
        msg = QStringLiteral("O relatório é só para produtos do grupo de combustíveis !");
    if (!msg.isEmpty()) {
        MsgAviso(msg);
        CodProd->clear();
        MostraProduto->clear();
        CodProd->setFocus();
        return false;
    }
    MostraProduto->setText(q.FieldByName(QStringLiteral("DESCRICAO")).AsString().trimmed());
    return true;
}

int FProximaFolhaLmc(TConexao* conexao, const QString& codEmpresa)
{
    if (!conexao)
        return 1;
    try {
        const QVariant ultima = FPrimeiroValor(
            conexao, QStringLiteral("select ULTFOLHALMC from FILIAIS where CODEMPRESA = :P1"), {codEmpresa});
        return qMax(0, ultima.toInt()) + 1;
    } catch (const std::exception&) {
        // A database the updater has not reached yet has no sheet count.
        return 1;
    }
}

void PGravaUltimaFolhaLmc(TConexao* conexao, const QString& codEmpresa, int folha)
{
    TTransacao transacao(conexao);
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(QStringLiteral("update FILIAIS set ULTFOLHALMC = :F where CODEMPRESA = :E"));
    q.ParamByName(QStringLiteral("F")).SetAsInteger(folha);
    q.ParamByName(QStringLiteral("E")).SetAsString(codEmpresa);
    q.ExecSQL();
    transacao.Confirma();
}

bool TFRlLMC::FolhaInicialExit2()
{
    if (FolhaInicial->Valor() > 0)
        return true;
    MsgAviso(QStringLiteral("O folha inicial não pode ser menor ou igual a zero."));
    FolhaInicial->setFocus();
    return false;
}

bool TFRlLMC::ValidaFiltrosProprios() { return DataExit2() && CodProdExit2() && FolhaInicialExit2(); }

bool TFRlLMC::TrataTecla(QKeyEvent* evento)
{
    const bool enter = evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter;
    QWidget* w = focusWidget();
    if (enter && w == Data && !DataExit2())
        return true;
    if (enter && w == CodProd) {
        if (CodProdExit2())
            FolhaInicial->setFocus();
        return true;
    }
    if (enter && w == FolhaInicial && !FolhaInicialExit2())
        return true;
    return TFrmRelatorioPosto::TrataTecla(evento);
}

void TFRlLMC::PImprime()
{
    TConexao* c = FLocalizaConexao(QStringLiteral("ZeZidivud"));
    const QString empresa = LoginContext().CodEmpresa;
    const QDate dia = Data->DataValor();
    QString mesIni, mesFim;
    PPeriodoDoMes(Data->text(), mesIni, mesFim);
    const QDate fimAcumulado = RgAcumula->checkedId() == 1 ? FTextoParaData(mesFim) : dia;
    // The products of the book.
    QList<QPair<QString, QString>> produtos;
    {
        TQueryBdeDbExpress q(c);
        if (CodProd->text().trimmed().isEmpty()) {
            q.SQL().SetText(QStringLiteral("select CODPROD, DESCRICAO from PRODUTO where CODGRUPO = :G order by CODPROD"));
            q.ParamByName(QStringLiteral("G")).SetAsString(LoginContext().GrupoCombustivel);
        } else {
            q.SQL().SetText(QStringLiteral("select CODPROD, DESCRICAO from PRODUTO where CODPROD = :P"));
            q.ParamByName(QStringLiteral("P")).SetAsString(CodProd->text());
        }
        q.Open();
        for (; !q.Eof(); q.Next())
            produtos.append({q.FieldByName(QStringLiteral("CODPROD")).AsString().trimmed(),
                             q.FieldByName(QStringLiteral("DESCRICAO")).AsString().trimmed()});
    }
    if (produtos.isEmpty()) {
        SemDados();
        return;
    }
    TSaidaRelatorio& saida = IniciaSaida();
    auto linha = [&](const QString& t) { saida.Coluna(t, 0, true); };
    int folha = int(FolhaInicial->Valor());
    const QString filial = LoginContext().NomeFilial.trimmed();
    auto dip = [&](const QString& tanque, const QString& sql, const QDate& d) {
        return FPrimeiroValor(c, sql, {empresa, tanque, DiaRlLMC(d)});
    };
    for (const auto& [prod, descricao] : std::as_const(produtos)) {
        if (DevePararLinha())
            return;
        // The branch's active tanks of the product.
        std::vector<TTanqueLmc> tanques;
        {
            TQueryBdeDbExpress t(c);
            t.SQL().SetText(QStringLiteral("select CODTANQUE, ATIVO from TANQUES where CODEMPRESA = :E and CODPROD = :P order by CODTANQUE"));
            t.ParamByName(QStringLiteral("E")).SetAsString(empresa);
            t.ParamByName(QStringLiteral("P")).SetAsString(prod);
            t.Open();
            for (; !t.Eof(); t.Next()) {
                if (t.FieldByName(QStringLiteral("ATIVO")).AsString().trimmed() == QLatin1String("N"))
                    continue;
                TTanqueLmc k;
                k.codigo = t.FieldByName(QStringLiteral("CODTANQUE")).AsString().trimmed();
                k.abertura = dip(k.codigo,
                                 QStringLiteral("select first 1 LTMEDICAO from MEDFISICA where CODEMPRESA = :P1 and CODTANQUE = :P2 "
                                                "and DTMEDICAO <= :P3 order by DTMEDICAO desc, HRMEDICAO desc"),
                                 dia.addDays(-1))
                                 .toDouble();
                const QVariant f = dip(k.codigo,
                                       QStringLiteral("select first 1 LTMEDICAO from MEDFISICA where CODEMPRESA = :P1 and "
                                                      "CODTANQUE = :P2 and DTMEDICAO = :P3 order by HRMEDICAO desc"),
                                       dia);
                if (!f.isValid() || f.isNull())
                    MsgInformacao(QStringLiteral("Atenção!\rNão foi encontrado a medição física do tanque ") + k.codigo
                                  + QStringLiteral(" desta data."));
                k.fechamento = f.toDouble();
                tanques.push_back(k);
            }
        }
        if (tanques.empty())
            continue;
        // The stocks cover every tank of the product; each sheet shows nine.
        double abertura = 0, fechamento = 0;
        for (const TTanqueLmc& k : tanques) {
            abertura += k.abertura;
            fechamento += k.fechamento;
        }
        // Receipts of the day.
        struct TRecebe {
            QString nota, entrada, grade;
            double quantidade;
        };
        QList<TRecebe> recebidos;
        double recebido = 0;
        {
            TQueryBdeDbExpress r(c);
            r.SQL().SetText(QStringLiteral("select c.NUMERONF, c.DT_ENTRADA, i.CODGRADE, i.QUANTIDADE from NFENTRI i "
                                           "left join NFENTRC c on c.CODEMPRESA = i.CODEMPRESA and c.NUMERONF = i.NUMERONF "
                                           "and c.CODFORNEC = i.CODFORNEC left join CDOPERC o on o.CODOPER = c.CODOPER "
                                           "where c.CODEMPRESA = :E and c.DT_ENTRADA = :D and i.CODPROD = :P and o.ATUALEST = 'S'"));
            r.ParamByName(QStringLiteral("E")).SetAsString(empresa);
            r.ParamByName(QStringLiteral("D")).SetValue(DiaRlLMC(dia));
            r.ParamByName(QStringLiteral("P")).SetAsString(prod);
            r.Open();
            for (; !r.Eof(); r.Next()) {
                TRecebe x{r.FieldByName(QStringLiteral("NUMERONF")).AsString().trimmed(),
                          r.FieldByName(QStringLiteral("DT_ENTRADA")).AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy")),
                          r.FieldByName(QStringLiteral("CODGRADE")).AsString().trimmed(),
                          r.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat()};
                recebido += x.quantidade;
                recebidos << x;
            }
        }
        // Nozzle readings of the day, merged per tank and nozzle.
        std::vector<TBicoLmc> bicos;
        double vendido = 0;
        {
            TQueryBdeDbExpress b(c);
            b.SQL().SetText(QStringLiteral("select b.CODTANQUE, i.CODBICO, i.INICIAL, i.FINAL, i.AFERICAO, i.SAIDA from FECHAMI i "
                                           "left join FECHAMC f on f.CODEMPRESA = i.CODEMPRESA and f.DTENCERRA = i.DTENCERRA "
                                           "and f.CODTURNO = i.CODTURNO left join BOMBAS b on b.CODEMPRESA = i.CODEMPRESA "
                                           "and b.CODBICO = i.CODBICO left join TANQUES t on t.CODEMPRESA = b.CODEMPRESA "
                                           "and t.CODTANQUE = b.CODTANQUE where i.CODEMPRESA = :E and i.DTENCERRA = :D "
                                           "and t.CODPROD = :P and (i.SAIDA > 0 or i.AFERICAO > 0) "
                                           "order by b.CODTANQUE, i.CODBICO, f.NUMORD"));
            b.ParamByName(QStringLiteral("E")).SetAsString(empresa);
            b.ParamByName(QStringLiteral("D")).SetValue(DiaRlLMC(dia));
            b.ParamByName(QStringLiteral("P")).SetAsString(prod);
            b.Open();
            for (; !b.Eof(); b.Next()) {
                const QString tanque = b.FieldByName(QStringLiteral("CODTANQUE")).AsString().trimmed();
                const QString bico = b.FieldByName(QStringLiteral("CODBICO")).AsString().trimmed();
                auto it = std::find_if(bicos.begin(), bicos.end(),
                                       [&](const TBicoLmc& x) { return x.tanque == tanque && x.bico == bico; });
                if (it == bicos.end()) {
                    TBicoLmc x;
                    x.tanque = tanque;
                    x.bico = bico;
                    x.inicial = b.FieldByName(QStringLiteral("INICIAL")).AsFloat();
                    bicos.push_back(x);
                    it = bicos.end() - 1;
                }
                it->final_ = b.FieldByName(QStringLiteral("FINAL")).AsFloat();
                it->afericao += b.FieldByName(QStringLiteral("AFERICAO")).AsFloat();
                it->saida += b.FieldByName(QStringLiteral("SAIDA")).AsFloat();
                vendido += b.FieldByName(QStringLiteral("SAIDA")).AsFloat();
            }
        }
        // Sales values: of the day and of the month.
        const QString juncao = QStringLiteral("from FECHAMI i join BOMBAS b on b.CODEMPRESA = i.CODEMPRESA and b.CODBICO = i.CODBICO "
                                              "join TANQUES t on t.CODEMPRESA = b.CODEMPRESA and t.CODTANQUE = b.CODTANQUE "
                                              "where i.CODEMPRESA = :E and t.CODPROD = :P ");
        auto totais = [&](const QDate& de, const QDate& ate, double& desconto) {
            TQueryBdeDbExpress q(c);
            q.SQL().SetText(QStringLiteral("select coalesce(sum(i.VLRDESC), 0) as VLRDESC, "
                                           "coalesce(trunc(sum(i.SAIDA * i.PRECOBOMBA) + 0.000001, 2), 0) as TOTALITEM ")
                            + juncao + QStringLiteral("and i.DTENCERRA between :I and :F"));
            q.ParamByName(QStringLiteral("E")).SetAsString(empresa);
            q.ParamByName(QStringLiteral("P")).SetAsString(prod);
            q.ParamByName(QStringLiteral("I")).SetValue(DiaRlLMC(de));
            q.ParamByName(QStringLiteral("F")).SetValue(DiaRlLMC(ate));
            q.Open();
            desconto = q.FieldByName(QStringLiteral("VLRDESC")).AsFloat();
            return q.FieldByName(QStringLiteral("TOTALITEM")).AsFloat();
        };
        double descontoDia = 0, descontoMes = 0;
        const double valorDia = totais(dia, dia, descontoDia);
        const double valorMes = totais(FTextoParaData(mesIni), fimAcumulado, descontoMes);
        // One value line per nozzle and price.
        struct TValor {
            QString bico;
            double quantidade, desconto, unitario, total;
        };
        QList<TValor> valores;
        double totalValores = 0;
        {
            TQueryBdeDbExpress q(c);
            q.SQL().SetText(QStringLiteral("select i.CODBICO, i.PRECOBOMBA, sum(i.SAIDA) as QUANTIDADE, sum(coalesce(i.VLRDESC, 0)) "
                                           "as VLRDESC, sum(i.SAIDA * i.PRECOBOMBA) as TOTALITEM ")
                            + juncao + QStringLiteral("and i.DTENCERRA = :D group by i.CODBICO, i.PRECOBOMBA order by i.CODBICO"));
            q.ParamByName(QStringLiteral("E")).SetAsString(empresa);
            q.ParamByName(QStringLiteral("P")).SetAsString(prod);
            q.ParamByName(QStringLiteral("D")).SetValue(DiaRlLMC(dia));
            q.Open();
            for (; !q.Eof(); q.Next()) {
                TValor v{q.FieldByName(QStringLiteral("CODBICO")).AsString().trimmed(),
                         q.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat(), q.FieldByName(QStringLiteral("VLRDESC")).AsFloat(),
                         q.FieldByName(QStringLiteral("PRECOBOMBA")).AsFloat(),
                         ArredondaCasas(2, q.FieldByName(QStringLiteral("TOTALITEM")).AsFloat())};
                totalValores += v.total;
                valores << v;
            }
        }
        totalValores = FTruncaDecimais(2, totalValores + 0.000001);
        const double disponivel = abertura + recebido;
        const double escritural = disponivel - vendido;
        const double perdas = fechamento - escritural;
        const bool descontos = CkDescontos->isChecked();

        for (size_t inicio = 0; inicio < tanques.size(); inicio += 9) {
            const QString regra9 = QStringLiteral(".-------------------------------------------------------------------------.-----------------------.-------------------------------.");
            const int l = (128 - int(filial.size())) / 2;
            saida.Coluna(QLatin1Char('.') + QString(l, QLatin1Char('-')), 0, false);
            saida.Coluna(filial, l + 2, false);
            saida.Coluna(QString(qMax(0, 127 - (int(filial.size()) + l)), QLatin1Char('-')) + QLatin1Char('.'), int(filial.size()) + l + 3,
                         true);
            linha(QStringLiteral("|                                     Livro de Movimentacao de Combustiveis - (LMC)                      |     Fl.Nr.: ")
                  + ZeroEsquerda(QString::number(folha), 3) + QString(8, QLatin1Char(' ')) + QLatin1Char('|'));
            linha(QStringLiteral("|  Produto:  ") + FAjustaEsquerda(descricao.left(30), 41)
                  + QStringLiteral("                                                   | Data..:      ") + Data->text()
                  + QLatin1Char('|'));
            linha(QStringLiteral(".-----------------------------------------------------------------------------.---------------------------------------------------."));
            linha(QStringLiteral("| .-----------.-----------.-----------.- ESTOQUE DE ABERTURA -.-----------.-----------.-----------.-----------.------------------ |"));
            QString celTanques, celAbertura, celFecham, celFisico;
            for (size_t i = inicio; i < inicio + 9; ++i) {
                const bool tem = i < tanques.size();
                celTanques += tem ? QStringLiteral("|   ") + tanques[i].codigo + QStringLiteral("   ") : QStringLiteral("|-----------");
                celAbertura += tem ? QLatin1Char('|') + Lt(tanques[i].abertura) : QStringLiteral("|-----------");
                celFecham += tem ? QStringLiteral("|   ") + tanques[i].codigo + QStringLiteral("  ") : QStringLiteral("|----------");
                celFisico += tem ? QLatin1Char('|') + Cel(tanques[i].fechamento) : QStringLiteral("|----------");
            }
            linha(QStringLiteral("| ") + celTanques + QStringLiteral("|    EST. ABERT     |"));
            linha(QStringLiteral("| ") + celAbertura + QStringLiteral("|   ") + Lt(abertura) + QStringLiteral("     |"));
            linha(QStringLiteral("| .-----------.-----------.-----------.-----------.-----------.-----------.-----------.-----------.-----------.------------------ |"));
            linha(regra9);
            linha(QStringLiteral("| VOLUME RECEBIDO NO DIA (EM LITROS)                                      | NR. TANQUE DESC.      | VOLUME RECEBIDO               |"));
            linha(regra9);
            for (const TRecebe& r : std::as_const(recebidos))
                linha(QStringLiteral("| NOTA FISCAL NR. ") + FAjustaEsquerda(r.nota.left(7), 7) + QStringLiteral("  EM ") + r.entrada
                      + QStringLiteral("                                  |  ") + r.grade.left(2) + QLatin1Char('/') + r.grade.mid(2, 2)
                      + QStringLiteral("                | ") + Lt(r.quantidade) + QStringLiteral("                   |"));
            linha(regra9);
            linha(QStringLiteral("|                                                                         |        TOTAL RECEBIDO | ") + Lt(recebido)
                  + QStringLiteral("                   |"));
            linha(QStringLiteral("|                                                                         |     VOLUME DISPONIVEL | ") + Lt(disponivel)
                  + QStringLiteral("                   |"));
            linha(regra9);
            linha(QStringLiteral("|                                                     VOLUME VENDIDO NO DIA (EM LITROS)                                           |"));
            const QString regra18 = QStringLiteral("| .--------.----------.--------------------------.--------------------------.--------------------------.--------------------------|");
            linha(regra18);
            linha(QStringLiteral("| | TANQUE |  BICOS   | FECHAMENTO               | ABERTURA                 | AFERICOES                | VENDAS NO BICO           |"));
            linha(regra18);
            for (const TBicoLmc& b : bicos)
                linha(QStringLiteral("| |  ") + b.tanque + QStringLiteral(" |   ") + b.bico + QStringLiteral("  | ") + Lt(b.final_)
                      + QStringLiteral("              | ") + Lt(b.inicial) + QStringLiteral("              | ") + Lt(b.afericao)
                      + QStringLiteral("              | ") + Lt(b.saida) + QStringLiteral("              |"));
            for (int i = 0; i < 2; ++i)
                linha(QStringLiteral("| .--------.----------.--------------------------.------------------------.-.--------------------------.--------------------------."));
            const QString fim = QStringLiteral("                      |");
            if (descontos) {
                linha(QStringLiteral("| |                       VALOR DAS VENDAS (R$)                           |-| VENDAS NO DIA....: ") + Lt(vendido) + fim);
                linha(QStringLiteral("| |  VALOR DAS VENDAS NO DIA...: ") + Rs(valorDia)
                      + QStringLiteral("                              | | ESTQ. ESCRITUR...: ") + Lt(escritural) + fim);
                linha(QStringLiteral("| |  TOTAL DE DESCONTOS NO DIA.: ") + Rs(descontoDia)
                      + QStringLiteral("                              | | ESTQ. FECHAM.....: ") + Lt(fechamento) + fim);
            } else {
                linha(QStringLiteral("| |-----------------------------------------------------------------------|-| VENDAS NO DIA....: ") + Lt(vendido) + fim);
                linha(QStringLiteral("| |                       VALOR DAS VENDAS (R$)                           | | ESTQ. ESCRITUR...: ") + Lt(escritural) + fim);
                linha(QStringLiteral("| |  VALOR DAS VENDAS NO DIA...: ") + Rs(valorDia)
                      + QStringLiteral("                              | | ESTQ. FECHAM.....: ") + Lt(fechamento) + fim);
            }
            linha(QStringLiteral("| |  VALOR ACUMULADO NO MES....: ") + Rs(valorMes)
                  + QStringLiteral("                              | | PERDAS/SOBRAS....: ") + Lt(perdas) + fim);
            linha(QStringLiteral("| .-- PARA USO DO REVENDEDOR ---------------------------------------------. .-----------------------------------------------------."));
            linha(descontos ? QStringLiteral("| | MODO     LITROS        R$/LITRO      DESCONTOS     TOTAL              | | DESTINADO A FISCALIZACAO ANP                        |")
                            : QStringLiteral("| | BICO     LITROS        R$/LITRO                    TOTAL              | | DESTINADO A FISCALIZACAO ANP                        |"));
            linha(descontos ? QStringLiteral("| | -------  ------------  ------------  ------------  -----------------  | |                                                     |")
                            : QStringLiteral("| | -------  ------------  ------------                -----------------  | |                                                     |"));
            const QString direita = QStringLiteral("        | |                                                     |");
            for (const TValor& v : std::as_const(valores))
                linha(QStringLiteral("| |") + FAjustaDireita(v.bico, 7) + QStringLiteral("   ") + Lt(v.quantidade) + QStringLiteral("   ")
                      + Lt(v.unitario) + QStringLiteral("   ")
                      + (descontos ? Lt(v.desconto) + QStringLiteral("   ") : QString(14, QLatin1Char(' '))) + Rs(v.total) + direita);
            linha(QStringLiteral("| |") + FAjustaDireita(QStringLiteral("VALOR TOTAL: ") + Rs(totalValores), 63) + direita);
            linha(QStringLiteral("| .-- OBSERVACOES --------------------------------------------------------. |                                                     |"));
            for (int i = 0; i < 8; ++i) {
                QString resto = QStringLiteral("                     | |                                                     |");
                if (i == 1)
                    resto = QStringLiteral("                     | .-----------------------------------------------------.");
                else if (i == 2)
                    resto = QStringLiteral("                     | .- OUTROS ORGAS FISCAIS ------------------------------.");
                linha(QStringLiteral("| |") + FAjustaEsquerda(Obs.at(i)->text().left(50), 50) + resto);
            }
            for (int i = 0; i < 4; ++i)
                linha(QStringLiteral("| |                                                                       | |                                                     |"));
            linha(QStringLiteral("| .-----------------------------------------------------------------------. .-----------------------------------------------------."));
            linha(QStringLiteral("| .------------------------------------- CONCILIACAO DOS ESTOQUES ---------------------------------------------.------------------."));
            linha(QStringLiteral("| | FECHAM. ") + celFecham + QStringLiteral("|     TOTAL        |"));
            linha(QStringLiteral("| | FISICO  ") + celFisico + QStringLiteral("|     ") + Lt(fechamento) + QStringLiteral("  |"));
            linha(QStringLiteral("| .---------.----------.----------.----------.----------.----------.----------.----------.----------.----------.------------------."));
            linha(QStringLiteral("| (*) ATENCAO: Se o Resultado obtido for negativo, pode estar havendo vazamento                                                   |"));
            linha(QStringLiteral("|     -------- de combustivel para o meio-ambiente.                                                                               |"));
            linha(QStringLiteral(".---------------------------------------------------------------------------------------------------------------------------------."));
            saida.NovaPagina();
            ++folha;
        }
    }
    const bool impresso = !saida.Preview;
    FinalizaSaida();
    // A printed book (not a preview) moves the branch's sheet count on.
    if (impresso && folha > int(FolhaInicial->Valor()))
        PGravaUltimaFolhaLmc(c, empresa, folha - 1);
}
