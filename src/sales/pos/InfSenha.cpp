/*
 * Releases a blocked sales operation and builds the text of a release request. FInfSenha uses the
 * function installed through DefineLiberacaoSenha when there is one; otherwise it opens TFInfSenha
 * modally through FPedeSenha. The dialog releases in three ways: by the stored release password
 * (Ok), by a manager's authority password, or by a recorded request that ChecaLibRemota finds
 * approved. Liberada and LiberadoSemAlcada carry the outcome back to the caller. The request text
 * comes from the newest installed data source: a per-item profitability layout when profitability
 * is active and the data comes from the closing, a plain item list with product costs otherwise.
 */
#include "sales/pos/InfSenha.h"

#include "core/Excecoes.h"
#include "core/FuncoesNumero.h"
#include "core/db/Campo.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/Senhas.h"
#include "core/db/Conexao.h"
#include "core/ui/AbreTela.h"
#include "sales/pos/ConsultasTelaPdv.h"
#include "sales/pos/InterfacesPdv.h"
#include "sales/pos/SenhaAlcada.h"

#include <QDateTime>
#include <algorithm>
#include <vector>
#include <QGridLayout>
#include <QHBoxLayout>
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/DeclaraPagina.h"
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
TConexao* ConexaoInfSenha()
{
    // The connection registered under this name is used when it exists; otherwise the screen's
    // main connection is used.
    TConexao* c = FLocalizaConexao(QStringLiteral("RoDuduriv"));
    return c ? c : TFrmBasico::ConexaoPrincipal();
}
// Zero-padded to eight digits, e.g. 42 gives "00000042".
QString Numero8InfSenha(int n) { return QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0')); }
} // namespace

namespace {
TLiberacaoSenha& LiberacaoInfSenha()
{
    // Holds the release function process-wide. An empty function means the dialog is used.
    static TLiberacaoSenha l;
    return l;
}
} // namespace

// Hands back the replaced function so the caller can reinstall it when done.
TLiberacaoSenha DefineLiberacaoSenha(TLiberacaoSenha liberacao)
{
    TLiberacaoSenha anterior = LiberacaoInfSenha();
    LiberacaoInfSenha() = std::move(liberacao);
    return anterior;
}

bool FInfSenha(const QString& tipoLiberacao)
{
    return FInfSenha(tipoLiberacao, nullptr);
}

bool FInfSenha(const QString& tipoLiberacao, bool* semAlcada)
{
    // Set before either path. Through the installed function it therefore stays true, since no
    // authority password can be given there.
    if (semAlcada)
        *semAlcada = true;
    if (LiberacaoInfSenha())
        return LiberacaoInfSenha()(tipoLiberacao);
    // Only the kinds accepted by FTipoComAlcada show the "Senha Alçada" button.
    return TFInfSenha::FPedeSenha(tipoLiberacao, TFInfSenha::FTipoComAlcada(tipoLiberacao), semAlcada);
}

namespace {
// The password, the request's notice and the buttons; the caption comes
// last, shown only.
const TItemPagina kPaginaInfSenha[] = {
    {TDefCampo(QString(), QStringLiteral("Senha")).Senha().Maiusculas(), {0, 1, 1, 3}},
    {TDefRotulo(QStringLiteral("LbSenha")), {1, 0, 1, 4}},
    {TDefBotao(QStringLiteral("&Ok"), QStringLiteral("BtOk")), {2, 0}},
    {TDefBotao(QStringLiteral("Soli&cita liberação"), QStringLiteral("BtLiberacao")), {2, 1}},
    {TDefBotao(QStringLiteral("&Sair"), QStringLiteral("BtSair")), {2, 2}},
    {TDefBotao(QStringLiteral("Senha Alçada"), QStringLiteral("BtSenhaAlcada")).Oculto(), {2, 3}},
    {TDefRotulo(QString(), QStringLiteral("Senha :")), {0, 0}},
};
} // namespace

// Sair rejects the dialog directly, so Liberada stays false.
const TCliqueMembro<TFInfSenha> TFInfSenha::kCliques[] = {
    {&TFInfSenha::BtOk, &TFInfSenha::BtOkClick},
    {&TFInfSenha::BtLiberacao, &TFInfSenha::BtLiberacaoClick},
    {&TFInfSenha::BtSair, &QDialog::reject},
};

TFInfSenha::TFInfSenha(QWidget* pai) : TFrmBasico(pai)
{
    setObjectName(QStringLiteral("FInfSenha"));
    setWindowTitle(QStringLiteral("Informa a senha"));
    ATRIBUI_DECLARADOS(TDeclaraPagina(this).Declara(kPaginaInfSenha), Senha, LbSenha, BtOk, BtLiberacao, BtSair, BtSenhaAlcada);
    FLigaCliques(this, kCliques);
    // A manager signing with his own password releases too.
    connect(BtSenhaAlcada, &QPushButton::clicked, this, [this] {
        // Loops until a manager signs or the authority prompt is abandoned. Abandoning it leaves
        // this dialog open with no release.
        for (;;) {
            QString gerente;
            if (!TFSenhaAlcada::FPedeAlcada(QStringLiteral("V"), nullptr, &gerente))
                return;
            // "N" in the returned value marks a signer who is not a manager. The typed password is
            // cleared and the prompt is asked again.
            if (gerente == QLatin1String("N")) {
                Senha->clear();
                MsgInformacao(QStringLiteral("Este usuário não é gerente!"));
                continue;
            }
            // Marks that this release came through an authority password, which FPedeSenha reports
            // back in semAlcada.
            LiberadoSemAlcada = false;
            Liberada = true;
            accept();
            return;
        }
    });
}

bool TFInfSenha::FTipoComAlcada(const QString& tipo)
{
    // Only "01", "05" and "11" offer the authority password.
    return tipo == QLatin1String("01") || tipo == QLatin1String("05") || tipo == QLatin1String("11");
}

bool TFInfSenha::TrataTecla(QKeyEvent* e)
{
    // Escape behaves like Sair, so it closes with no release.
    if (e->key() == Qt::Key_Escape) {
        BtSair->click();
        return true;
    }
    // Enter acts as Ok only while focus is in the password field; elsewhere it gets the form's
    // default key handling.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && ControleDaTecla() == Senha) {
        BtOk->click();
        return true;
    }
    return TFrmBasico::TrataTecla(e);
}

void TFInfSenha::BtOkClick()
{
    // Arms a single remote check. ChecaLibRemota disarms it before looking, so each Ok queries the
    // request at most once.
    m_checagemRemota = true;
    // With no request code on screen there is no request to check. The number is reset so the
    // approval query is skipped.
    if (LbSenha->text().isEmpty())
        m_numRequisicao = -1;
    // An approved request releases before the typed password is even compared.
    if (ChecaLibRemota())
        return;
    const QString guardada = FSenhaLiberacaoPdv(ConexaoInfSenha());
    // An empty stored password never releases.
    if (guardada.isEmpty() || !FVerificaSenha(Senha->text(), guardada)) {
        MsgInformacao(QStringLiteral("Senha inválida"));
        Senha->clear();
        Senha->setFocus();
        return;
    }
    Liberada = true;
    accept();
}

bool TFInfSenha::ChecaLibRemota()
{
    // Runs only when a button has armed it.
    if (!m_checagemRemota)
        return false;
    m_checagemRemota = false;
    // A negative number means no request was recorded.
    if (m_numRequisicao < 0)
        return false;
    // FRequisicaoAprovada is given the request number and the kind, so the approval is matched to
    // both.
    if (!FRequisicaoAprovada(ConexaoInfSenha(), m_numRequisicao, CodSenha))
        return false;
    // Only kinds "01", "06" and "11" get a confirmation message; every approved kind is released.
    if (CodSenha == QLatin1String("01"))
        MsgInformacao(QStringLiteral("Desconto liberado."));
    else if (CodSenha == QLatin1String("06") || CodSenha == QLatin1String("11"))
        MsgInformacao(QStringLiteral("Operação liberada."));
    Liberada = true;
    // Re-armed after the approval, as the dialog closes accepted.
    m_checagemRemota = true;
    accept();
    return true;
}

void TFInfSenha::BtLiberacaoClick()
{
    m_checagemRemota = true;
    try {
        // Recording the request can throw. The error is shown as a warning and no check follows.
        PValidaSenha();
    } catch (const std::exception& e) {
        MsgAviso(QString::fromUtf8(e.what()));
        return;
    }
    // Looks at once whether the request is already approved. Later checks happen through Ok.
    ChecaLibRemota();
}

namespace {
// The installed sources, the newest last.
std::vector<std::pair<const TFonteRequisicaoInstalada*, TFonteRequisicaoPdv>>& Fontes()
{
    // Pairs each installed owner with its source. Ownership by pointer lets each destructor remove
    // only its own entry.
    static std::vector<std::pair<const TFonteRequisicaoInstalada*, TFonteRequisicaoPdv>> fontes;
    return fontes;
}
const TFonteRequisicaoPdv* FonteAtual()
{
    // Scans from the newest entry and skips empty functions, so an empty source never hides an
    // older one.
    for (auto i = Fontes().rbegin(); i != Fontes().rend(); ++i)
        if (i->second)
            return &i->second;
    return nullptr;
}
// Pads without truncating, so longer text widens the column. Callers cut with left() where width
// matters.
QString Esq(const QString& t, int n) { return t.leftJustified(n, QLatin1Char(' ')); }
QString Dir(const QString& t, int n) { return t.rightJustified(n, QLatin1Char(' ')); }
// Reads a number shown in Brazilian format: "1.234,56" loses the dot, then the comma becomes a
// point, giving 1234.56. Text that does not parse yields 0.
double LeTextoValor(QString t)
{
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return t.trimmed().toDouble();
}
QString M(const char* mascara, double v) { return FFormataValorMascara(QString::fromLatin1(mascara), v).trimmed(); }
// A zero total gives 0 instead of dividing. For example, 25 of 200 gives 12.5.
double Percentual(double parte, double total) { return total != 0 ? parte * 100 / total : 0; }

// Two lines of one item (or of the freight) in the profitability layout.
void PAdicionaLinhaRentabilidade(const QString& nome, const TRentabilidadeLinha& r, QStringList& l)
{
    // First line of the item: sale value, the two unit costs times the quantity, the sale costs,
    // and the margins.
    l << Esq(nome.left(37), 37) + QStringLiteral("  ") + Dir(M("##,###,##0.00", r.ValorLiquido), 13) +
             QStringLiteral("   ") + Dir(M("#,###,##0.00", r.CustoUnitario * r.Quantidade), 12) + QLatin1Char(' ') +
             Dir(M("#,###,##0.00", r.CustoOperUnitario * r.Quantidade), 12) + QStringLiteral("  ") +
             Dir(M("###,##0.00", r.Comissao), 10) + QLatin1Char(' ') + Dir(M("###,##0.00", r.CustosVenda), 10) +
             QLatin1Char(' ') + Dir(M("###,##0.00", r.DescFinanceiro), 11) + QStringLiteral("  ") +
             Dir(M("##0.00", r.EmissaoDoc), 6) + QLatin1Char(' ') + Dir(M("##0.00", r.OutrosCustos), 6) +
             QStringLiteral("  ") + Dir(M("#,###,##0.00", r.MargemBruta), 12) + QStringLiteral("   ") +
             Dir(M("#,###,##0.00", r.MargemOperacional), 12);
    // Second line: acquisition and final cost, then the gross and operating profitability
    // percentages, laid out under the header's second row.
    l << QString(5, QLatin1Char('\t')) + QString(15, QLatin1Char(' ')) + Dir(M("#,###,##0.00", r.CustoAquisicao), 12) +
             QString(14, QLatin1Char(' ')) + Dir(M("##,###,##0.00", r.CustoFinal), 13) + QString(43, QLatin1Char(' ')) +
             Dir(M("##0.00", r.PercRentBruta), 6) + QString(10, QLatin1Char(' ')) + Dir(M("##0.00", r.PercRentOperacional), 6);
}

// The item section with each line's profitability, computed over the sale
// as the closing form holds it, and the sale's totals.
void PMontaRentabilidadeItens(TConexao* conexao, const TDadosRequisicaoPdv& d, double custoOperacional,
                              double custosVenda, double custosFinanceiros, QStringList& l)
{
    const QString banda = QString(40, QLatin1Char(' ')) +
                          QStringLiteral("--- Venda ---  ----- Custos Compra -----  -------------- Custos Venda "
                                         "-------------------  -----[ Lucratividade ]------");
    l << QStringLiteral("Itens do Pedido:") << banda;
    l << Esq(QStringLiteral("Produto"), 37) + QStringLiteral("  ") + Dir(QStringLiteral("Valor Bruto"), 13) +
             QStringLiteral("   ") + Dir(QStringLiteral("Aquisicao"), 12) + QLatin1Char(' ') +
             Dir(QStringLiteral("Operacional"), 12) + QStringLiteral("  ") + Dir(QStringLiteral("Comissão"), 10) +
             QLatin1Char(' ') + Dir(QStringLiteral("Impostos"), 10) + QLatin1Char(' ') +
             Dir(QStringLiteral("Desc. Tx+PV"), 11) + QStringLiteral("  ") + Dir(QStringLiteral("Tx Fin"), 6) +
             QLatin1Char(' ') + Dir(QStringLiteral("Outros"), 6) + QStringLiteral("  ") +
             Dir(QStringLiteral("Mrg Bruta"), 12) + QStringLiteral("   ") + Dir(QStringLiteral("Mrg Oper."), 12);
    l << QString(5, QLatin1Char('\t')) + QString(15, QLatin1Char(' ')) + Dir(QStringLiteral("Custo Parcial"), 12) +
             QString(14, QLatin1Char(' ')) + Dir(QStringLiteral("Custo Total"), 13) + QString(41, QLatin1Char(' ')) +
             Dir(QStringLiteral("% Bruto"), 6) + QString(10, QLatin1Char(' ')) + Dir(QStringLiteral("% Op."), 6);
    // The dash rule matches the width of the banner line above.
    l << QString(banda.size(), QLatin1Char('-'));
    TdmRentabilidade rent(conexao);
    TRentabilidadeTotais totais;
    for (const TLinhaPedidoPdv& i : d.Linhas) {
        const QString cod = i.CodProd.trimmed();
        // Lines whose code is empty or does not start with a digit get no profitability line.
        if (cod.isEmpty() || !cod.at(0).isDigit())
            continue;
        TRentabilidadeLinha r;
        // Each call fills r for the line and adds into totais. The totals section below reads only
        // totais.
        rent.PCalculaRentabilidadeItem(QStringLiteral("Produto"), d.CodVendedor, custoOperacional, custosVenda,
                                       custosFinanceiros, d.Pagamento, d.PercComissao, r, totais, d.DataBase, cod,
                                       d.CodPrazo, LeTextoValor(i.Qtde), LeTextoValor(i.Preco), d.DescontoFechamento,
                                       d.TotalVenda, d.Frete);
        PAdicionaLinhaRentabilidade(cod + QStringLiteral(" - ") + i.Descricao.trimmed(), r, l);
    }
    // Freight is priced as one unit at price 0, against the order total instead of the sale value.
    if (d.Frete > 0) {
        TRentabilidadeLinha r;
        rent.PCalculaRentabilidadeItem(QStringLiteral("Frete"), d.CodVendedor, custoOperacional, custosVenda,
                                       custosFinanceiros, d.Pagamento, d.PercComissao, r, totais, d.DataBase, QString(),
                                       d.CodPrazo, 1, 0, d.DescontoFechamento, d.TotalGeral, d.Frete);
        PAdicionaLinhaRentabilidade(QStringLiteral("FRETE"), r, l);
    }
    // Every percentage in the totals is relative to the sale total accumulated over the lines.
    const double venda = totais.TotalVenda;
    auto totalLinha = [](const QString& r1, double v1, const QString& r2, double v2, const QString& r3, double v3,
                         const QString& r4, double v4) {
        return QLatin1Char(' ') + Esq(r1, 10) + QLatin1Char(' ') + Dir(M("##,###,##0.00", v1), 13) +
               QString(11, QLatin1Char(' ')) + Esq(r2, 12) + QLatin1Char(' ') + Dir(M("##,###,##0.00", v2), 13) +
               QString(10, QLatin1Char(' ')) + Esq(r3, 15) + QLatin1Char(' ') + Dir(M("##,###,##0.00", v3), 13) +
               QLatin1Char(' ') + Esq(r4, 15) + QLatin1Char(' ') + Dir(M("##,###,##0.00", v4), 13);
    };
    l << QString() << QString();
    l << QStringLiteral(" == FATURAMENTO ==================  == CUSTOS =======================  == RENTABILIDADE "
                        "=================================================");
    l << totalLinha(QStringLiteral("Venda R$: "), venda, QStringLiteral("Aquis. (%): "),
                    Percentual(totais.TotalCustoAquisicao, venda), QStringLiteral("Mrg. Bruta R$: "),
                    totais.TotalMargemBruta, QStringLiteral("Rtb. Bruta % : "), Percentual(totais.TotalMargemBruta, venda));
    // "Venda (%)" is the part of the final cost above acquisition, e.g. final 150 and acquisition
    // 100 on a sale of 500 give 10.
    l << totalLinha(QStringLiteral("Custo R$: "), totais.TotalCustoFinal, QStringLiteral("Venda  (%): "),
                    Percentual(totais.TotalCustoFinal - totais.TotalCustoAquisicao, venda),
                    QStringLiteral("Mrg. Oper. R$: "), totais.TotalMargemOperacional, QStringLiteral("Rtb. Oper. % : "),
                    Percentual(totais.TotalMargemOperacional, venda));
}
} // namespace

TFonteRequisicaoInstalada::TFonteRequisicaoInstalada(TFonteRequisicaoPdv fonte)
{
    // Newest last, which is the entry FonteAtual prefers.
    Fontes().emplace_back(this, std::move(fonte));
}

TFonteRequisicaoInstalada::~TFonteRequisicaoInstalada()
{
    auto& f = Fontes();
    // Removes only the entries owned by this object, whatever order screens close in.
    f.erase(std::remove_if(f.begin(), f.end(), [this](const auto& e) { return e.first == this; }), f.end());
}

QString FTextoRequisicaoPdv(TConexao* conexao, int numero, const QString& codSenha)
{
    QStringList l;
    l << QStringLiteral("Nº Liberação: ") + Numero8InfSenha(numero);
    l << QStringLiteral("Usuário.....: ") + LoginContext().Usuario;
    const TFonteRequisicaoPdv* fonte = FonteAtual();
    // No screen supplies sale data, so the text ends after the number, the user and the kind.
    if (!fonte) {
        l << QStringLiteral("Tipo Liberação: ") + codSenha;
        return l.join(QLatin1Char('\n'));
    }
    // The source is asked at the moment the text is built, so the text reflects the sale as it is
    // then.
    const TDadosRequisicaoPdv d = (*fonte)();
    l << QStringLiteral("Tipo Venda..: ") + d.CodTVenda + QStringLiteral(" - ") + d.NomeTVenda;
    l << QString();
    l << QStringLiteral("Vendedor....: ") + Esq(d.CodVendedor, 8) + QLatin1Char(' ') + Esq(d.NomeVendedor, 50);
    l << QStringLiteral("Data Pedido.: ") + Esq(d.DataPedido, 8) + QLatin1Char(' ');
    l << QStringLiteral("Cliente.....: ") + Esq(d.CodCliente, 8) + QLatin1Char(' ') + Esq(d.NomeCliente, 50);
    const TParametrosRentabilidadePdv par = FParametrosRentabilidadePdv(conexao);
    double bruto = 0;
    l << QString();
    // The profitability layout needs both the parameter switch and data from the closing form.
    if (par.Ativa && d.Fechamento) {
        PMontaRentabilidadeItens(conexao, d, par.CustoOperacional, par.CustosVenda, par.CustosFinanceiros, l);
        // Here the gross sums every line with a code, including those skipped by the profitability
        // layout.
        for (const TLinhaPedidoPdv& i : d.Linhas)
            if (!i.CodProd.trimmed().isEmpty())
                bruto += LeTextoValor(i.Qtde) * LeTextoValor(i.Preco);
    } else {
        l << QStringLiteral("Itens do Pedido:") << QString();
        const QString cabecalho = Esq(QStringLiteral("Código"), 6) + QStringLiteral("  ") + Esq(QStringLiteral("Descrição"), 30) +
                                  QStringLiteral("  ") + Dir(QStringLiteral("Und"), 3) + QStringLiteral("  ") +
                                  Dir(QStringLiteral("Grade"), 4) + QStringLiteral("  ") + Dir(QStringLiteral("Qtde"), 5) +
                                  QStringLiteral("  ") + Dir(QStringLiteral("Preço"), 5) + QStringLiteral("  ") +
                                  Dir(QStringLiteral("Tot.Prod."), 9) + QLatin1Char(' ') + Esq(QStringLiteral("Ref."), 20) +
                                  QLatin1Char(' ') + Dir(QStringLiteral("Pr.Custo"), 5);
        l << cabecalho << QString(cabecalho.size(), QLatin1Char('-'));
        for (const TLinhaPedidoPdv& i : d.Linhas) {
            if (i.CodProd.trimmed().isEmpty())
                continue;
            // A blank grid code is looked up as "0000".
            const double pc =
                FCustoProdutoPdv(conexao, LoginContext().CodEmpresa, i.CodProd.trimmed(),
                                 i.Grade.left(4).trimmed().isEmpty() ? QStringLiteral("0000") : i.Grade.left(4));
            l << Esq(i.CodProd, 6) + QStringLiteral("  ") + Esq(i.Descricao.left(30), 30) + QStringLiteral("  ") +
                     Dir(i.Unidade, 2) + QStringLiteral("  ") + Dir(i.Grade.left(4), 5) + QStringLiteral("  ") + Dir(i.Qtde, 5) +
                     QStringLiteral("  ") + Dir(i.Preco, 5) + QStringLiteral("  ") + Dir(i.Total, 10) + QLatin1Char(' ') +
                     Esq(i.Referencia, 20) + QLatin1Char(' ') +
                     Dir(FFormataValorMascara(QStringLiteral("###,###0.00"), pc).trimmed(), 5);
            bruto += LeTextoValor(i.Qtde) * LeTextoValor(i.Preco);
        }
    }
    // Percentage of the value discount over the gross, rounded to two places, plus the percentage
    // discount. For example, 15 off 300 plus 2% gives 7.00. A gross of 0 gives 0.
    const double perc = bruto > 0 ? ArredondaCasas(2, d.DescontoValor * 100 / bruto) + d.DescontoPerc : 0;
    l << QString();
    l << QStringLiteral("Valor Pedido...: ") + Dir(d.ValorPedido, 12) + QLatin1Char(' ');
    l << QStringLiteral("% Desconto.....:") + QStringLiteral("   ") +
             Dir(FFormataValorMascara(QStringLiteral("##0.00"), perc).trimmed(), 10);
    l << QString();
    return l.join(QLatin1Char('\n'));
}

// Uses the number held at call time. PValidaSenha sets it before this runs.
QString TFInfSenha::FMontaDadosRequis() const { return FTextoRequisicaoPdv(ConexaoInfSenha(), m_numRequisicao, CodSenha); }

void TFInfSenha::PValidaSenha()
{
    // One request per dialog; a second click only repeats the notice.
    if (m_requisicaoFeita) {
        MsgInformacao(QStringLiteral("Já foi solicitado uma senha de liberação"));
        return;
    }
    // The callback stores the number before building the text, so the recorded text already
    // carries its own request number.
    m_numRequisicao = FGravaRequisicaoLiberacao(ConexaoInfSenha(), CodSenha, [this](int numero) {
        m_numRequisicao = numero;
        return FMontaDadosRequis();
    });
    m_requisicaoFeita = true;
    // Showing the code here is what lets Ok look for the approval.
    LbSenha->setText(FTextoCodigoLiberacaoPdv(m_numRequisicao));
}

bool TFInfSenha::FPedeSenha(const QString& tipo, bool alcada, bool* semAlcada)
{
    bool liberada = false, sem = true;
    // The init callback only configures the dialog if it is a TFInfSenha; otherwise the answer
    // stays false and no-authority.
    AbreTelaModal(QString::fromLatin1(kClasseInfSenha), [&](QWidget* w) {
        if (auto* f = qobject_cast<TFInfSenha*>(w)) {
            f->CodSenha = tipo;
            f->BtSenhaAlcada->setVisible(alcada);
            // Read back as the dialog closes.
            QObject::connect(f, &QDialog::finished, f, [f, &liberada, &sem] {
                liberada = f->Liberada;
                sem = f->LiberadoSemAlcada;
            });
        }
    });
    if (semAlcada)
        *semAlcada = sem;
    return liberada;
}
