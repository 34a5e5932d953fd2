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

// The cells of the (up to) nine tanks of one sheet.
struct TCelulasLmc {
    QString tanques, abertura, fecham, fisico;
};

TCelulasLmc CelulasLmc(const std::vector<TTanqueLmc>& tanques, size_t inicio)
{
    TCelulasLmc c;
    for (size_t i = inicio; i < inicio + 9; ++i) {
        const bool tem = i < tanques.size();
        c.tanques += tem ? QStringLiteral("|   ") + tanques[i].codigo + QStringLiteral("   ") : QStringLiteral("|-----------");
        c.abertura += tem ? QLatin1Char('|') + Lt(tanques[i].abertura) : QStringLiteral("|-----------");
        c.fecham += tem ? QStringLiteral("|   ") + tanques[i].codigo + QStringLiteral("  ") : QStringLiteral("|----------");
        c.fisico += tem ? QLatin1Char('|') + Cel(tanques[i].fechamento) : QStringLiteral("|----------");
    }
    return c;
}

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
    QString descricao, grupo;
    const bool existe = Consultas().Produto(codigo, descricao, grupo);
    QString msg;
    if (!existe)
        msg = QStringLiteral("Produto não cadastrado !");
    // The station's fuel group, as the all-products list reads it.
    else if (grupo.trimmed() != LoginContext().GrupoCombustivel)
        msg = QStringLiteral("O relatório é só para produtos do grupo de combustíveis !");
    if (!msg.isEmpty()) {
        MsgAviso(msg);
        CodProd->clear();
        MostraProduto->clear();
        CodProd->setFocus();
        return false;
    }
    MostraProduto->setText(descricao.trimmed());
    return true;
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

TConsultasLmc TFRlLMC::Consultas() const
{
    return TConsultasLmc(FLocalizaConexao(QStringLiteral("ZeZidivud")), LoginContext().CodEmpresa);
}

void TFRlLMC::PImprime()
{
    const QDate dia = Data->DataValor();
    QString mesIni, mesFim;
    PPeriodoDoMes(Data->text(), mesIni, mesFim);
    const QDate fimAcumulado = RgAcumula->checkedId() == 1 ? FTextoParaData(mesFim) : dia;
    const TConsultasLmc consultas = Consultas();
    // The products of the book.
    const QList<QPair<QString, QString>> produtos = consultas.Produtos(CodProd->text(), LoginContext().GrupoCombustivel);
    if (produtos.isEmpty()) {
        SemDados();
        return;
    }
    TSaidaRelatorio& saida = IniciaSaida();
    int folha = int(FolhaInicial->Valor());
    for (const auto& [prod, descricao] : std::as_const(produtos)) {
        if (DevePararLinha())
            return;
        const TDadosLmc dados = consultas.Dados(prod, dia, FTextoParaData(mesIni), fimAcumulado);
        AvisaSemMedicao(dados);
        for (size_t inicio = 0; inicio < dados.tanques.size(); inicio += 9) {
            ImprimeEstoques(saida, descricao, dados, inicio, folha);
            ImprimeVendas(saida, dados);
            ImprimeConciliacao(saida, dados, inicio);
            saida.NovaPagina();
            ++folha;
        }
    }
    const bool impresso = !saida.Preview;
    FinalizaSaida();
    // A printed book (not a preview) moves the branch's sheet count on.
    if (impresso && folha > int(FolhaInicial->Valor()))
        PGravaUltimaFolhaLmc(FLocalizaConexao(QStringLiteral("ZeZidivud")), LoginContext().CodEmpresa, folha - 1);
}

void TFRlLMC::AvisaSemMedicao(const TDadosLmc& dados)
{
    for (const TTanqueLmc& k : dados.tanques)
        if (k.semMedicao)
            MsgInformacao(QStringLiteral("Atenção!\rNão foi encontrado a medição física do tanque ") + k.codigo
                          + QStringLiteral(" desta data."));
}

// The sheet's head: branch, sheet number, product and day, the opening
// stock of each tank and the receipts of the day.
void TFRlLMC::ImprimeEstoques(TSaidaRelatorio& saida, const QString& descricao, const TDadosLmc& d, size_t inicio, int folha)
{
    auto linha = [&](const QString& t) { saida.Coluna(t, 0, true); };
    const QString filial = LoginContext().NomeFilial.trimmed();
    const TCelulasLmc cel = CelulasLmc(d.tanques, inicio);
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
    linha(QStringLiteral("| ") + cel.tanques + QStringLiteral("|    EST. ABERT     |"));
    linha(QStringLiteral("| ") + cel.abertura + QStringLiteral("|   ") + Lt(d.abertura) + QStringLiteral("     |"));
    linha(QStringLiteral("| .-----------.-----------.-----------.-----------.-----------.-----------.-----------.-----------.-----------.------------------ |"));
    linha(regra9);
    linha(QStringLiteral("| VOLUME RECEBIDO NO DIA (EM LITROS)                                      | NR. TANQUE DESC.      | VOLUME RECEBIDO               |"));
    linha(regra9);
    for (const TRecebeLmc& r : std::as_const(d.recebidos))
        linha(QStringLiteral("| NOTA FISCAL NR. ") + FAjustaEsquerda(r.nota.left(7), 7) + QStringLiteral("  EM ") + r.entrada
              + QStringLiteral("                                  |  ") + r.grade.left(2) + QLatin1Char('/') + r.grade.mid(2, 2)
              + QStringLiteral("                | ") + Lt(r.quantidade) + QStringLiteral("                   |"));
    linha(regra9);
    linha(QStringLiteral("|                                                                         |        TOTAL RECEBIDO | ") + Lt(d.recebido)
          + QStringLiteral("                   |"));
    linha(QStringLiteral("|                                                                         |     VOLUME DISPONIVEL | ") + Lt(d.Disponivel())
          + QStringLiteral("                   |"));
    linha(regra9);
    linha(QStringLiteral("|                                                     VOLUME VENDIDO NO DIA (EM LITROS)                                           |"));
}

// The litres sold per nozzle, the stocks of the day and the values of the sales.
void TFRlLMC::ImprimeVendas(TSaidaRelatorio& saida, const TDadosLmc& d)
{
    auto linha = [&](const QString& t) { saida.Coluna(t, 0, true); };
    const bool descontos = CkDescontos->isChecked();
    const QString regra18 = QStringLiteral("| .--------.----------.--------------------------.--------------------------.--------------------------.--------------------------|");
    linha(regra18);
    linha(QStringLiteral("| | TANQUE |  BICOS   | FECHAMENTO               | ABERTURA                 | AFERICOES                | VENDAS NO BICO           |"));
    linha(regra18);
    for (const TBicoLmc& b : d.bicos)
        linha(QStringLiteral("| |  ") + b.tanque + QStringLiteral(" |   ") + b.bico + QStringLiteral("  | ") + Lt(b.final_)
              + QStringLiteral("              | ") + Lt(b.inicial) + QStringLiteral("              | ") + Lt(b.afericao)
              + QStringLiteral("              | ") + Lt(b.saida) + QStringLiteral("              |"));
    for (int i = 0; i < 2; ++i)
        linha(QStringLiteral("| .--------.----------.--------------------------.------------------------.-.--------------------------.--------------------------."));
    const QString fim = QStringLiteral("                      |");
    if (descontos) {
        linha(QStringLiteral("| |                       VALOR DAS VENDAS (R$)                           |-| VENDAS NO DIA....: ") + Lt(d.vendido) + fim);
        linha(QStringLiteral("| |  VALOR DAS VENDAS NO DIA...: ") + Rs(d.valorDia)
              + QStringLiteral("                              | | ESTQ. ESCRITUR...: ") + Lt(d.Escritural()) + fim);
        linha(QStringLiteral("| |  TOTAL DE DESCONTOS NO DIA.: ") + Rs(d.descontoDia)
              + QStringLiteral("                              | | ESTQ. FECHAM.....: ") + Lt(d.fechamento) + fim);
    } else {
        linha(QStringLiteral("| |-----------------------------------------------------------------------|-| VENDAS NO DIA....: ") + Lt(d.vendido) + fim);
        linha(QStringLiteral("| |                       VALOR DAS VENDAS (R$)                           | | ESTQ. ESCRITUR...: ") + Lt(d.Escritural()) + fim);
        linha(QStringLiteral("| |  VALOR DAS VENDAS NO DIA...: ") + Rs(d.valorDia)
              + QStringLiteral("                              | | ESTQ. FECHAM.....: ") + Lt(d.fechamento) + fim);
    }
    linha(QStringLiteral("| |  VALOR ACUMULADO NO MES....: ") + Rs(d.valorMes)
          + QStringLiteral("                              | | PERDAS/SOBRAS....: ") + Lt(d.Perdas()) + fim);
    linha(QStringLiteral("| .-- PARA USO DO REVENDEDOR ---------------------------------------------. .-----------------------------------------------------."));
    linha(descontos ? QStringLiteral("| | MODO     LITROS        R$/LITRO      DESCONTOS     TOTAL              | | DESTINADO A FISCALIZACAO ANP                        |")
                    : QStringLiteral("| | BICO     LITROS        R$/LITRO                    TOTAL              | | DESTINADO A FISCALIZACAO ANP                        |"));
    linha(descontos ? QStringLiteral("| | -------  ------------  ------------  ------------  -----------------  | |                                                     |")
                    : QStringLiteral("| | -------  ------------  ------------                -----------------  | |                                                     |"));
    const QString direita = QStringLiteral("        | |                                                     |");
    for (const TValorLmc& v : std::as_const(d.valores))
        linha(QStringLiteral("| |") + FAjustaDireita(v.bico, 7) + QStringLiteral("   ") + Lt(v.quantidade) + QStringLiteral("   ")
              + Lt(v.unitario) + QStringLiteral("   ")
              + (descontos ? Lt(v.desconto) + QStringLiteral("   ") : QString(14, QLatin1Char(' '))) + Rs(v.total) + direita);
    linha(QStringLiteral("| |") + FAjustaDireita(QStringLiteral("VALOR TOTAL: ") + Rs(d.totalValores), 63) + direita);
}

// The notes, the space of the inspection and the tanks' closing dips.
void TFRlLMC::ImprimeConciliacao(TSaidaRelatorio& saida, const TDadosLmc& d, size_t inicio)
{
    auto linha = [&](const QString& t) { saida.Coluna(t, 0, true); };
    const TCelulasLmc cel = CelulasLmc(d.tanques, inicio);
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
    linha(QStringLiteral("| | FECHAM. ") + cel.fecham + QStringLiteral("|     TOTAL        |"));
    linha(QStringLiteral("| | FISICO  ") + cel.fisico + QStringLiteral("|     ") + Lt(d.fechamento) + QStringLiteral("  |"));
    linha(QStringLiteral("| .---------.----------.----------.----------.----------.----------.----------.----------.----------.----------.------------------."));
    linha(QStringLiteral("| (*) ATENCAO: Se o Resultado obtido for negativo, pode estar havendo vazamento                                                   |"));
    linha(QStringLiteral("|     -------- de combustivel para o meio-ambiente.                                                                               |"));
    linha(QStringLiteral(".---------------------------------------------------------------------------------------------------------------------------------."));
}
