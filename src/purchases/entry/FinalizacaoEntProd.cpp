#include "purchases/entry/FinalizacaoEntProd.h"

#include "purchases/entry/CalculoLivrosFiscaisEntProd.h"
#include "purchases/entry/ConsultasEntProd.h"
#include "purchases/entry/ContabilEntProd.h"
#include "purchases/entry/GravaEntProd.h"

#include "core/Excecoes.h"
#include "core/db/Transacao.h"

TPassosFinalizacaoEntProd FPassosFinalizacaoEntProd(TConexao* conexao, const TCabecalhoEntProd& cab)
{
    const TConsultasEntProd consultas(conexao);
    const auto sim = [](const QString& v) { return v == QLatin1String("S"); };
    TPassosFinalizacaoEntProd p;
    p.Pagar = TGravaEntProd(conexao).FPagarNaFinalizacao();
    p.Rateio = sim(consultas.Operacao(cab.CodOper, "GERAPAGAR")) && sim(consultas.ParaNf("USARATEIOCXACENTROCUSTO"));
    p.Autorizacao = sim(consultas.ParaTlm("IMPRIMEAUTORIZENTPROD"));
    p.AutorizacaoFrete =
        p.Autorizacao && !cab.NumeroOc.trimmed().isEmpty() && cab.CifFob.trimmed() == QLatin1String("F");
    const QString livros = consultas.Operacao(cab.CodOper, "GERALIVROS");
    p.Livros = livros == QLatin1String("0") || livros == QLatin1String("1");
    p.PainelPrecos = consultas.ParaFat("ATUALIZARPV") == QLatin1String("2") &&
                     sim(consultas.Operacao(cab.CodOper, "ATUALEST"));
    return p;
}

bool FPerguntaAlterarFinanceiroEntProd(const QString& nivelForm, bool alteracao)
{
    return alteracao && nivelForm == QLatin1String("3");
}

QString MensagemAlterarFinanceiroEntProd() { return QStringLiteral("Deseja alterar o financeiro?"); }

void PFechaNotaEntProd(TConexao* conexao, const TCabecalhoEntProd& cab)
{
    TGravaEntProd(conexao).PFinalizaNota(cab);
    // The accounting goes with every closing. With the prices confirmed on
    // the panel (PARAFAT.ATUALIZARPV "2") the panel writes prices only, so
    // leaving the accounting for it would keep the purchase out of the books.
    TContabilEntProd(conexao).PIntegraContabil(cab);
}

namespace {

// Runs the writes in one transaction: false, with the database's message,
// when any of them fails (the transaction is then undone whole).
template <class F>
bool FEmTransacaoEntProd(TConexao* conexao, QString& erro, F escritas)
{
    try {
        TTransacao transacao(conexao);
        escritas();
        transacao.Confirma();
    } catch (const Exception& e) {
        erro = e.Message();
        return false;
    }
    return true;
}

} // namespace

bool FGeraPagarFinalizacaoEntProd(TConexao* conexao, const TCabecalhoEntProd& cab, bool caixa, QString& erro)
{
    return FEmTransacaoEntProd(conexao, erro, [&] { TGravaEntProd(conexao).PGeraFinanceiro(cab, caixa, true); });
}

bool FFechaNotaEntProdTransacao(TConexao* conexao, const TCabecalhoEntProd& cab, QString& erro)
{
    return FEmTransacaoEntProd(conexao, erro, [&] { PFechaNotaEntProd(conexao, cab); });
}

bool FFechaNotaComLivroEntProd(TConexao* conexao, const TCabecalhoEntProd& cab, const TChaveNotaEntrada& chave,
                               const TLivrosFiscaisEntProd& livro, QString& erro)
{
    return FEmTransacaoEntProd(conexao, erro, [&] {
        PGravaLivroFiscal(conexao, chave, livro);
        PFechaNotaEntProd(conexao, cab);
    });
}
