// Product register: prices, promotion, manufacturer, supplier and the
// buttons of the page "Preços/Fornecedores".
#include "registers/products/FCdProd.h"
#include "core/Catalogo.h"
#include "core/ui/GrupoRadio.h"
#include "core/pesquisa/EscolhePesquisa.h"
#include "registers/products/ConsultasCdProd.h"
#include "registers/suppliers/FreFornecedor.h"

#include "core/FuncoesData.h"
#include "core/ui/FuncoesDataUi.h"
#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/Mensagens.h"
#include "core/pesquisa/Pesquisas.h"
#include "core/ui/AbreTela.h"
#include "core/db/DataSetModel.h"
#include "core/ui/Componentes.h"
#include "registers/products/ProdutoPrecos.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {
// FBasePreco chooses among average price, cost and suggested price by the mode string. It returns
// an empty optional when it gives no base, and the callers treat that differently.
std::optional<double> Base(const TFCdProd& f, const QVariant& modo)
{
    return FBasePreco(modo.toString(), f.PrecoMedio->Valor(), f.PrecoCusto->Valor(), f.Sugestao->Valor());
}
}

// n counts from 1, so Preco and Lucro are read at n - 1; n = 1 uses Preco[0]. Runs only when
// PARAFAT's CALCPRECOVENDA is "S". The price comes from base, Dvv and margin, rounded to the price
// field's decimals. With no base, or no result, the price is left untouched.
void TFCdProd::PCalcPrecoVenda(int n)
{
    if (Param(QStringLiteral("PARAFAT"), QStringLiteral("CALCPRECOVENDA")) != QLatin1String("S"))
        return;
    const auto base = Base(*this, Param(QStringLiteral("PARACAD"), QStringLiteral("CALCPVMEDIOCUSTO")));
    if (!base)
        return;
    if (const auto preco = FPrecoPelaMargem(*base, Dvv->Valor(), Lucro[n - 1]->Valor(), Preco[n - 1]->Decimais()))
        Preco[n - 1]->SetValor(*preco);
}

// The reverse of PCalcPrecoVenda: the margin from the price, with the same base rule so the two
// agree. Runs only when CALCTXLUCRO is "S".
void TFCdProd::CalcMargem(int n)
{
    if (Param(QStringLiteral("PARAFAT"), QStringLiteral("CALCTXLUCRO")) != QLatin1String("S"))
        return;
    // The same base and expenses as the price from margin, so the two agree.
    auto base = Base(*this, Param(QStringLiteral("PARACAD"), QStringLiteral("CALCPVMEDIOCUSTO")));
    // Without a base, cost is used instead of giving up as PCalcPrecoVenda does.
    const double b = base ? *base : PrecoCusto->Valor();
    // A zero cost stops the calculation even when the base came from average or suggested price.
    if (PrecoCusto->Valor() == 0)
        return;
    if (const auto margem = FMargemPeloPreco(b, Dvv->Valor(), Preco[n - 1]->Valor()))
        Lucro[n - 1]->SetValor(*margem);
}

// Recomputes the margin, then checks price n. The rule is PARAFAT's column PRECOPRODUTOn when
// m_paraFat has it (n = 2 gives "PRECOPRODUTO2"), else empty. Zero is allowed only when
// AceitaPrecoZero is visible, enabled and checked. Prices 1 and 2 go along for comparison.
bool TFCdProd::PrecoExit2(int n)
{
    CalcMargem(n);
    const bool aceitaZero = AceitaPrecoZero->isVisible() && AceitaPrecoZero->isEnabled() && AceitaPrecoZero->isChecked();
    const QString coluna = QStringLiteral("PRECOPRODUTO%1").arg(n);
    const QString regra = m_paraFat.contains(coluna) ? Param(QStringLiteral("PARAFAT"), coluna) : QString();
    const TVerificacaoPreco v =
        FVerificaPreco(n, Preco[n - 1]->Valor(), regra, aceitaZero, ModoECommerce, Preco[0]->Valor(), Preco[1]->Valor());
    // A message can come with an accepted price as well as a rejected one.
    if (!v.mensagem.isEmpty())
        MsgInformacao(v.mensagem);
    // A rejected price is cleared, and focus goes to it on the Precos page when it is editable.
    if (!v.aceito) {
        PageProdutos->setCurrentWidget(Precos);
        Preco[n - 1]->clear();
        if (Preco[n - 1]->isEnabled())
            Preco[n - 1]->setFocus();
    }
    return v.aceito;
}

// An empty start date turns the promotion off: the end date is cleared, the promotional price set
// to 0, and both disabled. A valid start date enables them and moves focus on to the end date.
bool TFCdProd::FValidaDataIniPromocao()
{
    if (DataIniPromocao->Vazia()) {
        DataFimPromocao->clear();
        PrecoPromocional->SetValor(0);
        DataFimPromocao->setEnabled(false);
        PrecoPromocional->setEnabled(false);
        return true;
    }
    if (!ValidaDataMask(DataIniPromocao, QStringLiteral("Data de inicio da promoção")))
        return false;
    DataFimPromocao->setEnabled(true);
    PrecoPromocional->setEnabled(true);
    PageProdutos->setCurrentWidget(Precos);
    DataFimPromocao->setFocus();
    return true;
}

bool TFCdProd::FValidaPeriodoPromocao()
{
    // No promotion at all is valid. Otherwise both dates are checked as a period.
    if (DataIniPromocao->Vazia() && DataFimPromocao->Vazia())
        return true;
    return ValidaPeriodoMask(DataIniPromocao, DataFimPromocao, QStringLiteral("Data Inicial"),
                             QStringLiteral("Data Final"), QStringLiteral("Fim"), true);
}

bool TFCdProd::FValidaPrecoMaxVenda()
{
    const double pmc = PrecoMaxVenda->Valor();
    // Zero means not set. A set maximum, on an enabled field, must not be below any of the four
    // prices.
    if (PrecoMaxVenda->isEnabled() && pmc > 0)
        for (int n = 0; n < 4; ++n)
            if (pmc < Preco[n]->Valor())
                return FalhaCampo(PrecoMaxVenda,
                                  QStringLiteral("O preço máximo de venda não pode ser inferior aos preços de venda do "
                                                 "produto."),
                                  false, Precos);
    // A product of a pharmaceutical list sold with NF-e: the maximum price is
    // only asked for.
    if (rgTipoLista->ItemIndex() > 0 && pmc == 0 && FTipoAmbienteNFe(Conexao()))
        MsgAviso(QStringLiteral("O preço máximo de venda não foi informado."));
    // The missing maximum price is only warned about, so the check still passes.
    return true;
}

// A disabled field always passes. An empty code passes too: during confirmation without asking,
// otherwise after offering the manufacturer search, whose choice fills code and description. A
// typed code is zero-filled to five characters ("12" becomes "00012"), must exist, and gets its
// description shown.
bool TFCdProd::CodFabricExit2()
{
    if (!CodFabric->isEnabled())
        return true;
    const QString cod = CodFabric->text().trimmed();
    if (cod.isEmpty()) {
        if (m_confirmando)
            return true;
        if (const TResultadoPesquisa r = FEscolhePesquisa<TFFiltroFabr>(this, ResultadoFiltroFabr()); !r.Vazio()) {
            CodFabric->setText(r.Codigo);
            MostraFabricante->setText(r.Descricao);
        }
        return true;
    }
    const QString cheio = ZeroEsquerda(cod, 5);
    if (!Consultas().ExisteFabricante(cheio)) {
        MostraFabricante->clear();
        return FalhaCampo(CodFabric, QStringLiteral("Fabricante não cadastrado."), true, Precos);
    }
    CodFabric->setText(cheio);
    MostraFabricante->setText(Consultas().DescricaoFabricante(cheio));
    return true;
}

bool TFCdProd::FornecedorExit2()
{
    // The frame checks a typed supplier (code or CNPJ/CPF, registered and
    // active) and opens the supplier search on an empty one; an empty main
    // supplier is allowed (the Ok runs this only on a filled one).
    if (FreFornecedor->FValidaFornecedor())
        return true;
    PageProdutos->setCurrentWidget(Precos);
    edCodFornec->setFocus();
    return false;
}

void TFCdProd::AbreCalculaCusto()
{
    // The cost calculation opens only in these four options; any other OpcaoProd does nothing.
    if (OpcaoProd == TOpcao::Alteracao || OpcaoProd == TOpcao::Inclusao || OpcaoProd == TOpcao::Consulta
        || OpcaoProd == TOpcao::Pesquisa)
        AbreTelaModal(QStringLiteral("TFCalcCust"));
}

void TFCdProd::AbreOutrosFornecedores()
{
    // Extra suppliers need a saved record and a main supplier. In consultation or search they open
    // read-only through SomenteConsultaFornecedores.
    if (OpcaoProd == TOpcao::Inclusao) {
        MsgAviso(QStringLiteral("Para incluir demais fornecedores deste produto o registro deve estar gravado e ser "
                                "alterado."));
        return;
    }
    if (edCodFornec->text().trimmed().isEmpty()) {
        MsgAviso(QStringLiteral("Para incluir demais fornecedores deste produto informe\rprimeiro o fornecedor "
                                "principal."));
        return;
    }
    SomenteConsultaFornecedores = OpcaoProd == TOpcao::Consulta || OpcaoProd == TOpcao::Pesquisa;
    AbreTela(QStringLiteral("TFCdPrFor"));
}

void TFCdProd::MostraDadosEstatisticos()
{
    // A blank code means a product not yet saved, which has no statistics.
    if (CodProd->text().trimmed().isEmpty()) {
        MsgAviso(QStringLiteral("Dados estatísticos disponíveis apenas para registros já gravados."));
        return;
    }
    Estatistica->show();
    Estatistica->raise();
    BtFecharDados->setFocus();
}
