/*
 * Builds the customer statement. Gera reads the movements of the chosen branches, customers and
 * dates in one query ordered by customer, and converts each amount to the chosen currency. It
 * hands each movement to TLinhasExtrato, which turns it into a fixed-column line and keeps the
 * running balance and the debit and credit totals. When the customer changes or the rows end, the
 * customer's credits are read and Fechamento prints them and the totals, which it then resets.
 * Lines go out through the caller's escreve callback, and fimCliente follows each closing block;
 * the other reads serve the form's lists and checks.
 */
#include "reports/management/receivables/ExtratoCliente.h"

#include "core/FuncoesFinanceiro.h"
#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/db/DataSet.h"
#include "core/db/QueryBdeDbExpress.h"
#include "reports/management/cashflow/FluxoCaixaAnalitico.h"
#include "core/entidades/Cliente.h"
#include "core/entidades/Filial.h"
#include "core/entidades/Moeda.h"
#include "core/entidades/Parametros.h"
#include "core/entidades/TipoDocumento.h"

#include <QDateTime>
#include <cmath>

namespace {

// Amount masks: VFRlMovCl for the movement columns, VS with one more digit group for balances and
// totals.
QString VFRlMovCl(double v) { return FFormataValorMascara(QStringLiteral("###,##0.00"), v); }
QString VS(double v) { return FFormataValorMascara(QStringLiteral("###,###,##0.00"), v); }
QString DFRlMovCl(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }
// Dates are bound as timestamps at midnight of the given day.
QVariant DataParamFRlMovCl(const QDate& d) { return QDateTime(d, QTime(0, 0)); }

} // namespace

// ---------------------------------------------------------------- lines

QString TLinhasExtrato::Titulos() const
{
    TLinhaTexto l;
    l.Em(0, QStringLiteral("Emp."))
        .Em(5, QStringLiteral("Movimento"))
        .Em(16, QStringLiteral("TD"))
        .Em(19, QStringLiteral("Documento"))
        .Em(35, QStringLiteral("Tipo Mov."))
        .Em(47, QStringLiteral("D/C"))
        .Em(55, QStringLiteral("Debito"))
        .Em(66, QStringLiteral("Credito"))
        .Em(79, QStringLiteral("Juros"))
        .Em(86, QStringLiteral("Desconto"))
        .Em(105, QStringLiteral("Saldo"))
        .Em(111, QStringLiteral("Vencimento"))
        .Em(122, QStringLiteral("Forma Pgto."));
    // With the second POS number on, the last column holds only that number; otherwise the last
    // columns are Banco and Carteira.
    if (m_segNum)
        l.Em(143, QStringLiteral("Segundo Nº PDV"));
    else
        l.Em(142, QStringLiteral("Banco")).Em(149, QStringLiteral("Carteira"));
    return l.Texto();
}

QStringList TLinhasExtrato::Movimento(const TMovExtrato& m, bool primeiroDoCliente)
{
    QStringList r;
    // The first movement of each customer opens with the customer heading and a blank line and
    // restarts the running balance; the debit and credit totals are cleared by Fechamento instead.
    if (primeiroDoCliente) {
        r << TLinhaTexto().Em(0, QStringLiteral("Cliente : ")).Em(11, m.CodCliente).Em(20, m.Nome).Texto() << QString();
        m_saldo = 0;
    }
    // FDebCredMovTitulo picks the column: D or C. Any other class prints the movement without
    // amounts and leaves the balance and totals unchanged.
    const QString classe = FDebCredMovTitulo(m.TipoMov);
    TLinhaTexto l;
    l.Em(0, m.CodEmpresa)
        .Em(5, DFRlMovCl(m.Movimento))
        .Em(16, m.TipoDocto)
        .Em(19, m.CodDocto)
        .Em(35, FDescMovTitulo2(m.TipoMov).left(11))
        .Em(47, classe);
    if (classe == QLatin1String("D")) {
        // An extension is shown as a debit but moves nothing.
        if (m.TipoMov != QLatin1String("06")) {
            // A debit raises the balance net of its discount: a value of 200 with a discount of 10
            // adds 190 to the balance and 200 to the debit total.
            m_saldo += m.ValorMov - m.Desconto;
            m_debito += m.ValorMov;
        }
        l.Em(51, VFRlMovCl(m.ValorMov)).Em(74, VFRlMovCl(m.JurosMulta));
    } else if (classe == QLatin1String("C")) {
        // A credit lowers the balance by its value plus discount minus interest: a value of 100
        // with discount 5 and interest 2 lowers it by 103, while the credit total grows by 100
        // only.
        m_saldo -= m.ValorMov + m.Desconto - m.JurosMulta;
        m_credito += m.ValorMov;
        l.Em(63, VFRlMovCl(m.ValorMov)).Em(74, VFRlMovCl(m.JurosMulta));
    }
    // The discount column shows the magnitude, because Gera negates the discount of type 07
    // movements; the balance shown is the one after this movement.
    l.Em(78, VFRlMovCl(std::fabs(m.Desconto))).Em(90, VS(m_saldo)).Em(105, DFRlMovCl(m.Vencimento)).Em(116, m.DescForma.left(20));
    if (m_segNum)
        l.Em(143, m.SegNum.isEmpty() ? QString() : ZeroEsquerda(m.SegNum, 8));
    else
        l.Em(137, m.CodBanco).Em(143, m.CodCart);
    r << l.Texto();
    return r;
}

QStringList TLinhasExtrato::Fechamento(const QList<TCreditoExtrato>& creditos, double creditosBaixa98)
{
    QStringList r;
    if (!creditos.isEmpty()) {
        // A credits block moves the balance by the customer's type-98 credit total. From here the
        // debit total restarts as that balance and the credit total as zero, so the closing totals
        // describe the credits block.
        r << QString() << QStringLiteral("----- CREDITOS ") + QString(145, QLatin1Char('-'));
        m_saldo += creditosBaixa98;
        m_debito = m_saldo;
        m_credito = 0;
        for (const TCreditoExtrato& c : creditos) {
            TLinhaTexto l;
            l.Em(0, c.CodEmpresa)
                .Em(5, DFRlMovCl(c.Data))
                .Em(19, c.DocumentoBaixa)
                .Em(35, c.TipoRegistro == QLatin1String("C") ? QStringLiteral("Credito     C")
                                                              : QStringLiteral("Aprov. Cred D"));
            // Type M lowers the balance and both totals together and is printed in the debit
            // column; any other register only adds to the credit total, so the balance printed on
            // its line does not change.
            if (c.TipoRegistro == QLatin1String("M")) {
                m_saldo -= c.Valor;
                m_credito -= c.Valor;
                m_debito -= c.Valor;
                l.Em(51, VFRlMovCl(c.Valor));
            } else {
                m_credito += c.Valor;
                l.Em(63, VFRlMovCl(c.Valor));
            }
            l.Em(90, QStringLiteral("0,00")).Em(96, VS(m_saldo));
            r << l.Texto();
        }
        // Worked example: a balance of 500 plus 50 of type 98 gives debit 550. A C credit of 100
        // makes credit 100; an M of 30 then gives balance 520, credit 70 and debit 520. The final
        // balance is 520 − 70 = 450.
        m_saldo = m_debito - m_credito;
    }
    // Without credits, the totals are those of the movements and the balance is the running one.
    r << QString(160, QLatin1Char('='));
    r << TLinhaTexto()
             .Em(0, QStringLiteral("Total : "))
             .Em(51, VFRlMovCl(m_debito))
             .Em(63, VFRlMovCl(m_credito))
             .Em(96, VS(m_saldo))
             .Em(150, QString())
             .Texto();
    r << QString(160, QLatin1Char('-'));
    // Totals are cleared for the next customer; the balance is left for Movimento to reset.
    m_debito = m_credito = 0;
    return r;
}

// ---------------------------------------------------------------- reads

QString TExtratoCliente::SqlFiliais()
{
    return Entidades::Filial::SqlCodEmpresaNomeEmpresaOrdemNomeEmpresa();
}

QString TExtratoCliente::SqlMoedas()
{
    return QStringLiteral("select CODMOEDA, DESCRICAO from IDENMOE order by CODMOEDA");
}

QString TExtratoCliente::SqlTiposDocumento()
{
    return Entidades::TipoDocumento::SqlTipoDoctoDescTipoOrdemTipoDocto();
}

QString TExtratoCliente::NomeFilialUnica() const
{
    return FPrimeiroTexto(m_conexao, QStringLiteral("select NOMEEMPRESA from FILIAIS"));
}

QString TExtratoCliente::PrimeiraFilial() const
{
    return Entidades::Filial::MenorCodEmpresa(m_conexao);
}

QString TExtratoCliente::UltimaFilial() const
{
    return Entidades::Filial::MaiorCodEmpresa(m_conexao);
}

bool TExtratoCliente::FilialExiste(const QString& codEmpresa) const
{
    return Entidades::Filial::Existe(m_conexao, codEmpresa);
}

bool TExtratoCliente::ClienteExiste(const QString& codCliente, QString& nome) const
{
    // Fills nome before the existence check, so the caller gets it whatever the answer; the two
    // answers come from two separate reads.
    nome = Entidades::Cliente::Nome(m_conexao, codCliente);
    return Entidades::Cliente::Existe(m_conexao, codCliente);
}

bool TExtratoCliente::MoedaExiste(const QString& codMoeda) const
{
    return Entidades::Moeda::Existe(m_conexao, codMoeda);
}

bool TExtratoCliente::TipoDocumentoExiste(const QString& tipoDocto) const
{
    return Entidades::TipoDocumento::Existe(m_conexao, tipoDocto);
}

bool TExtratoCliente::SegundoNumeroPdv() const
{
    // Only the parameter value S turns the second number on.
    return Entidades::ParaFat::PedirSegNumPdv(m_conexao) == QLatin1String("S");
}

void TExtratoCliente::Gera(const TFiltroExtrato& f, const std::function<void(const QStringList&)>& escreve,
                           const std::function<void()>& fimCliente) const
{
    TConexao* conexao = m_conexao;
    // Read once per statement; it fixes the columns of every line and whether each movement runs
    // the order look-up.
    const bool segNum = SegundoNumeroPdv();
    TLinhasExtrato extrato(segNum);
    // The column headings are written once, before any customer.
    escreve({extrato.Titulos()});
    QString sql = QStringLiteral(
        "Select MoviRec.CodEmpresa, MoviRec.TipoDocto, MoviRec.CodDocto, MoviRec.ValorDesc, MoviRec.Dt_Movimento, "
        "MoviRec.ValorMov, MoviRec.CodCliente, MoviRec.TipoMov, MoviRec.JurosMulta, Cliente.Nome, "
        "DocuRec.Dt_Vencimento, DocuRec.CodMoeda, DocuRec.NumDocOrig, DocuRec.CodBanco, DocuRec.CodCart, "
        "ForPgto.DescForma From MoviRec Inner Join DocuRec On DocuRec.CodEmpresa = MoviRec.CodEmpresa And "
        "DocuRec.CodCliente = MoviRec.CodCliente And DocuRec.TipoDocto = MoviRec.TipoDocto And DocuRec.CodDocto = "
        "MoviRec.CodDocto Inner Join Cliente On Cliente.CodCliente = MoviRec.CodCliente Left Join ForPgto On "
        "ForPgto.CodForma = MoviRec.CodFormaPgto Where (MoviRec.CodEmpresa Between :PEmpresaIni And :PEmpresaFim) "
        "And (MoviRec.CodCliente Between :PClienteIni And :PClienteFim) And (Movirec.Dt_Movimento Between :PDataIni "
        "And :PDataFim) ");
    // Parameters follow the placeholder order; the optional ones below are appended in the same
    // order as their clauses.
    QVariantList p{f.CodEmpresa1, f.CodEmpresa2, f.CodCliente1, f.CodCliente2, DataParamFRlMovCl(f.DataIni),
                   DataParamFRlMovCl(f.DataFim)};
    if (!f.TipoDocto.isEmpty()) {
        sql += QStringLiteral("And (MoviRec.TipoDocto = :PTipoDocto) ");
        p << f.TipoDocto;
    }
    if (!f.CodDocto.isEmpty()) {
        sql += QStringLiteral("And (MoviRec.CodDocto = :PCodDocto) ");
        p << f.CodDocto;
    }
    // The loop's customer breaks depend on ordering by customer; date and NumOrd keep the running
    // balance in movement order.
    sql += QStringLiteral("Order By MoviRec.CodCliente, MoviRec.Dt_Movimento, MoviRec.NumOrd");
    auto q = FAbreRelatorio(conexao, sql, p);
    const QString moeda = f.CodMoeda;
    // Converts from the document's currency to the chosen one at the movement's date, passed as
    // dd/MM/yyyy text.
    const auto converte = [&](const QString& de, const QDate& data, double valor) {
        return FConverteMoeda(conexao, de, moeda, data.toString(QStringLiteral("dd/MM/yyyy")), valor);
    };
    const auto fecha = [&](const QString& cliente) {
        QList<TCreditoExtrato> creditos;
        // Reads every credit of the customer, with no branch or date filter.
        auto c = FAbreRelatorio(
            conexao,
            QStringLiteral("Select CodEmpresa, TipoRegistro, DocumentoBaixa, DataMovimento, ValorMovimento From "
                           "Creditos Where CodCliente = :PCodCliente"),
            {cliente});
        for (; !c->Eof(); c->Next())
            creditos << TCreditoExtrato{c->FieldByName(QStringLiteral("CODEMPRESA")).AsString(),
                                        c->FieldByName(QStringLiteral("DOCUMENTOBAIXA")).AsString(),
                                        c->FieldByName(QStringLiteral("TIPOREGISTRO")).AsString(),
                                        c->FieldByName(QStringLiteral("DATAMOVIMENTO")).AsDate(),
                                        c->FieldByName(QStringLiteral("VALORMOVIMENTO")).AsFloat()};
        double baixa98 = 0;
        // The type-98 sum is read only when the customer has credits, because Fechamento uses it
        // only then.
        if (!creditos.isEmpty()) {
            auto t = FAbreRelatorio(conexao,
                                    QStringLiteral("Select Sum(VALORMOVIMENTO) as TOTAL From Creditos Where CodCliente = "
                                                   ":PCodCliente And TipoDocumentoBaixa = '98'"),
                                    {cliente});
            baixa98 = t->FieldByName(QStringLiteral("TOTAL")).AsFloat();
        }
        escreve(extrato.Fechamento(creditos, baixa98));
        fimCliente();
    };
    QString anterior;
    while (!q->Eof()) {
        TMovExtrato m;
        m.CodEmpresa = q->FieldByName(QStringLiteral("CODEMPRESA")).AsString();
        m.TipoDocto = q->FieldByName(QStringLiteral("TIPODOCTO")).AsString();
        m.CodDocto = q->FieldByName(QStringLiteral("CODDOCTO")).AsString();
        m.CodCliente = q->FieldByName(QStringLiteral("CODCLIENTE")).AsString();
        m.Nome = q->FieldByName(QStringLiteral("NOME")).AsString();
        m.TipoMov = q->FieldByName(QStringLiteral("TIPOMOV")).AsString();
        m.DescForma = q->FieldByName(QStringLiteral("DESCFORMA")).AsString();
        m.CodBanco = q->FieldByName(QStringLiteral("CODBANCO")).AsString();
        m.CodCart = q->FieldByName(QStringLiteral("CODCART")).AsString();
        m.Movimento = q->FieldByName(QStringLiteral("DT_MOVIMENTO")).AsDate();
        m.Vencimento = q->FieldByName(QStringLiteral("DT_VENCIMENTO")).AsDate();
        const QString de = q->FieldByName(QStringLiteral("CODMOEDA")).AsString();
        double desconto = q->FieldByName(QStringLiteral("VALORDESC")).AsFloat();
        // The discount of a type 07 movement is negated before conversion, which reverses its
        // effect on the balance in Movimento.
        if (m.TipoMov == QLatin1String("07"))
            desconto = -desconto;
        m.Desconto = converte(de, m.Movimento, desconto);
        m.ValorMov = converte(de, m.Movimento, q->FieldByName(QStringLiteral("VALORMOV")).AsFloat());
        m.JurosMulta = converte(de, m.Movimento, q->FieldByName(QStringLiteral("JUROSMULTA")).AsFloat());
        if (segNum)
            // The order belongs to the movement's own branch.
            m.SegNum = FPrimeiroTexto(conexao,
                                      QStringLiteral("Select PedidoC.PedidoCliente From PedidoC Where PedidoC.CodPedido "
                                                     "= :P1 And PedidoC.TipoPedido = '55' And PedidoC.CodEmpresa = :P2 "
                                                     "And PedidoC.CodCliente = :P3"),
                                      {q->FieldByName(QStringLiteral("NUMDOCORIG")).AsString().mid(2, 8), m.CodEmpresa,
                                       m.CodCliente});
        // anterior starts empty, so the first row with a code opens its customer.
        const bool primeiro = m.CodCliente != anterior;
        anterior = m.CodCliente;
        escreve(extrato.Movimento(m, primeiro));
        q->Next();
        // After advancing, the customer is closed at the end of the rows, or when the next row
        // belongs to another customer and the debit or credit total is not zero. A customer whose
        // movements changed neither total gets no closing block, no credits and no fimCliente.
        // With no rows at all, only the headings are written.
        if (q->Eof() || ((extrato.Debito() != 0 || extrato.Credito() != 0) &&
                         q->FieldByName(QStringLiteral("CODCLIENTE")).AsString() != anterior))
            fecha(anterior);
    }
}
