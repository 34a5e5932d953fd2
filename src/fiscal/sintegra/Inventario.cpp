// Stock at given dates: records 74, 88SP02 and 88Q.
#include "core/LoginContext.h"
#include "core/db/Query.h"
#include "fiscal/sintegra/ConsultaSintegra.h"
#include "fiscal/sintegra/DMSintegra.h"

using namespace Sintegra;

namespace {

// The stock after a ledger row.
double EstoqueApos(TQuery& linha)
{
    // ESTOQANT is the stock before the ledger row and QUANTIDADE is the amount the row moves.
    const double anterior = linha.FieldByName(QStringLiteral("ESTOQANT")).AsFloat();
    const double quantidade = linha.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
    // A trimmed TIPOMOV above 50 subtracts and any other value, including a non-numeric one that
    // toInt turns into 0, adds. Example: ESTOQANT 10 and QUANTIDADE 3 give 7 for "55" and 13 for
    // "01".
    return linha.FieldByName(QStringLiteral("TIPOMOV")).AsString().trimmed().toInt() > 50 ? anterior - quantidade
                                                                                           : anterior + quantidade;
}

} // namespace

// Sums each grade's stock as of the date for the login company and keeps a quantity-weighted
// average of the unit value chosen by the price options. Grades with no ledger row on or before
// the date add nothing.
TDMSintegra::TPosicao TDMSintegra::PPosicaoProdutoData(const QString& produto, const QDate& data)
{
    TPosicao p;
    const QString empresa = LoginContext().CodEmpresa;
    TQuery* grades = m_consultas.Abre(ZeZidivud(),
                       QStringLiteral("SELECT CODGRADE, PRECOCUSTO FROM COMPPROD WHERE CODPROD = :PCodProd AND "
                                      "CODEMPRESA = :PCodEmpresa"),
                       {produto, empresa});
    // The mean current cost across the grades, used only when rgPrecoInventario is 1 and rgCusto
    // is 0. With no grades it is 0. Example: costs 4 and 6 give 5.
    double somaCusto = 0;
    int custos = 0;
    for (grades->First(); !grades->Eof(); grades->Next()) {
        somaCusto += grades->FieldByName(QStringLiteral("PRECOCUSTO")).AsFloat();
        ++custos;
    }
    const double custoAtual = custos > 0 ? somaCusto / custos : 0;
    for (grades->First(); !grades->Eof(); grades->Next()) {
        // The grade's last ledger row on or before the date (an index seek).
        TQuery* linha = m_consultas.Abre(ZeZidivud(),
                          QStringLiteral("SELECT FIRST 1 TIPOMOV, ESTOQANT, QUANTIDADE, PRECOMEDIO, PRECOCUSTO FROM MVGERAL "
                                         "WHERE CODEMPRESA = :PCodEmpresa AND CODPROD = :PCodProd AND CODGRADE = :PCodGrade "
                                         "AND DT_MOVIMENTO <= :PData ORDER BY CODEMPRESA DESC, CODPROD DESC, "
                                         "CODGRADE DESC, DT_MOVIMENTO DESC, SEQUENCIA DESC"),
                          {empresa, produto, grades->FieldByName(QStringLiteral("CODGRADE")).AsString(), DataParam(data)});
        // A grade with no movement up to the date adds no quantity and no value.
        if (linha->IsEmpty())
            continue;
        const double quantidade = EstoqueApos(*linha);
        double valor = 0;
        // With 0 the value is the row's average price. With 1 it is the row's cost when rgCusto is
        // 1 and the current mean cost when rgCusto is 0. Any other combination leaves the value at
        // 0.
        if (Opcoes.rgPrecoInventario == 0)
            valor = linha->FieldByName(QStringLiteral("PRECOMEDIO")).AsFloat();
        else if (Opcoes.rgPrecoInventario == 1 && Opcoes.rgCusto == 1)
            valor = linha->FieldByName(QStringLiteral("PRECOCUSTO")).AsFloat();
        else if (Opcoes.rgPrecoInventario == 1 && Opcoes.rgCusto == 0)
            valor = custoAtual;
        // Rows with zero stock are skipped entirely, while negative stock still takes part in the
        // average.
        if (quantidade != 0) {
            // Guards against division by zero. If the quantities cancel, for example -5 plus 5,
            // the value stays as it was and only the quantity drops to 0.
            if (p.quantidade + quantidade != 0)
                p.valor = (p.quantidade * p.valor + quantidade * valor) / (p.quantidade + quantidade);
            p.quantidade += quantidade;
        }
    }
    return p;
}

std::unique_ptr<TQuery> TDMSintegra::PAbreMvGeralMatData(const QString& empresa, const QString& material,
                                                         const QDate& data, const QString& grade)
{
    // The caller owns the returned query. It is empty when the material has no movement on or
    // before the date.
    return Abre(ZeZidivud(),
                QStringLiteral("SELECT FIRST 1 * FROM MVGERALMAT WHERE CODEMPRESA = :PCodEmpresa AND CODMAT = :PCodMat "
                               "AND CODGRADE = :PCodGrade AND DT_MOVIMENTO <= :PData ORDER BY CODEMPRESA DESC, "
                               "CODMAT DESC, CODGRADE DESC, DT_MOVIMENTO DESC, SEQUENCIA DESC"),
                {empresa, material, grade, DataParam(data)});
}

// Adds record 74 lines for every product and then every material. When EstAtualOuEmData is 1 it
// adds one line at DataEstoque. Otherwise it adds one line dated DataIni, using the position at
// the end of the day before it, and one line for DataFim.
void TDMSintegra::PVerificaInventario()
{
    const QString passo = QStringLiteral("Verificando Inventario (Produtos Acabados)");
    Passo(passo);
    const bool emData = Opcoes.EstAtualOuEmData == 1;
    const QDate ini = Data(Opcoes.DataIni), fim = Data(Opcoes.DataFim), estoque = Data(Opcoes.DataEstoque);
    auto produtos = Abre(ZeZidivudLocal(), QStringLiteral("SELECT CODPROD FROM PRODUTO ORDER BY CODPROD"));
    const int total = produtos->RecordCount();
    int atual = 0;
    // Only positions with both quantity and value of at least 0.01 become lines, so zero or
    // negative stock produces nothing.
    const auto linha = [this](const QDate& data, const QString& codigo, const QString& tabela, const TPosicao& p) {
        if (p.quantidade >= 0.01 && p.valor >= 0.01)
            PAdicionaRegistro74(data.toString(QStringLiteral("dd/MM/yyyy")), codigo, tabela, p.quantidade, p.valor);
    };
    for (produtos->First(); !produtos->Eof(); produtos->Next()) {
        const QString codigo = produtos->FieldByName(QStringLiteral("CODPROD")).AsString();
        // Products report progress against the record count; the material loop below passes only
        // the text.
        Passo(passo + QLatin1Char(' ') + codigo, ++atual, total);
        if (emData) {
            linha(estoque, codigo, QStringLiteral("Produto"), PPosicaoProdutoData(codigo, estoque));
        } else {
            linha(ini, codigo, QStringLiteral("Produto"), PPosicaoProdutoData(codigo, ini.addDays(-1)));
            linha(fim, codigo, QStringLiteral("Produto"), PPosicaoProdutoData(codigo, fim));
        }
    }
    const QString passoMat = QStringLiteral("Verificando Inventario (Materiais)");
    Passo(passoMat);
    auto materiais = Abre(ZeZidivudLocal(), QStringLiteral("SELECT CODMAT FROM MATERIAIS ORDER BY CODMAT"));
    const QString empresa = LoginContext().CodEmpresa;
    // Materials are read only for grade "000". Their value is always the ledger row's PRECOMEDIO,
    // whatever the price options are.
    const auto posicaoMaterial = [&](const QString& codigo, const QDate& data) {
        TPosicao p;
        auto r = PAbreMvGeralMatData(empresa, codigo, data, QStringLiteral("000"));
        if (!r->IsEmpty()) {
            p.quantidade = EstoqueApos(*r);
            p.valor = r->FieldByName(QStringLiteral("PRECOMEDIO")).AsFloat();
        }
        return p;
    };
    for (materiais->First(); !materiais->Eof(); materiais->Next()) {
        const QString codigo = materiais->FieldByName(QStringLiteral("CODMAT")).AsString();
        Passo(passoMat + QLatin1Char(' ') + codigo);
        if (emData) {
            linha(estoque, codigo, QStringLiteral("Materiais"), posicaoMaterial(codigo, estoque));
        } else {
            linha(ini, codigo, QStringLiteral("Materiais"), posicaoMaterial(codigo, ini.addDays(-1)));
            linha(fim, codigo, QStringLiteral("Materiais"), posicaoMaterial(codigo, fim));
        }
    }
}

// Adds one 88SP02 record per product whose position at DtInventarioSapi is positive after
// negatives are clamped to zero.
void TDMSintegra::PVerificaInventarioSapi()
{
    const QString passo = QStringLiteral("Verificando Inventario SAPI (Produtos Acabados)");
    Passo(passo);
    const QDate data = Data(Opcoes.DtInventarioSapi);
    auto produtos = Abre(ZeZidivudLocal(),
                         QStringLiteral("SELECT CODPROD, DESCRICAO, UNIDADESAIDA FROM PRODUTO ORDER BY CODPROD"));
    for (produtos->First(); !produtos->Eof(); produtos->Next()) {
        const QString codigo = produtos->FieldByName(QStringLiteral("CODPROD")).AsString();
        Passo(passo + QLatin1Char(' ') + codigo);
        TPosicao p = PPosicaoProdutoData(codigo, data);
        p.quantidade = std::max(0.0, p.quantidade);
        p.valor = std::max(0.0, p.valor);
        // The value test uses <= 0.01, so a unit value of exactly 0.01 is dropped, unlike the 0.01
        // minimum in record 74.
        if (p.quantidade < 0.01 || p.valor <= 0.01)
            continue;
        TReg88SP02& r = Tipo88SP02.Inclui();
        // The record is dated with the period start, while the position comes from
        // DtInventarioSapi.
        r.DataEstoque = Data(Opcoes.DataIni).toString(QStringLiteral("yyyyMMdd"));
        r.CodProd = codigo;
        r.Descricao = produtos->FieldByName(QStringLiteral("DESCRICAO")).AsString();
        r.Unidade = produtos->FieldByName(QStringLiteral("UNIDADESAIDA")).AsString();
        r.Quantidade = p.quantidade;
        r.Valor = p.valor;
        r.VlrTotal = p.quantidade * p.valor;
        r.CodPosse = QStringLiteral("1");
        r.CNPJ = DadosEmpresa.CGC;
        r.IE = DadosEmpresa.InscEst;
        r.Estado = DadosEmpresa.Estado;
    }
}

void TDMSintegra::PVerificaInventarioGam()
{
    // Runs only after 88E GAM lines exist, because their product codes drive this step.
    if (Tipo88EGam.linhas.empty())
        return;
    const QString passo = QStringLiteral("Verificando Inventario GAM");
    Passo(passo);
    const QDate ini = Data(Opcoes.DataIni), fim = Data(Opcoes.DataFim);
    // Codes are not deduplicated, so a product appearing in several 88E lines gets its 88Q pair
    // added once per appearance.
    QStringList produtos;
    for (const TReg88E& e : Tipo88EGam.linhas)
        produtos << e.CodProd.v;
    for (const QString& codigo : produtos) {
        Passo(passo + QLatin1Char(' ') + codigo);
        // Unlike records 74 and 88SP02, there is no minimum here: a zero position still adds an
        // 88Q record, and negative amounts are clamped to 0.
        const auto linha = [&](const QDate& posicao, const QDate& data) {
            TPosicao p = PPosicaoProdutoData(codigo, posicao);
            p.quantidade = std::max(0.0, p.quantidade);
            p.valor = std::max(0.0, p.valor);
            TReg88Q& r = Tipo88QGam.Inclui();
            r.DataEstoque = data.toString(QStringLiteral("yyyyMMdd"));
            r.CodProd = codigo;
            r.Quantidade = p.quantidade;
            r.VlrTotal = p.quantidade * p.valor;
            r.CodPosse = QStringLiteral("1");
        };
        linha(ini.addDays(-1), ini.addDays(-1));
        // The position is taken at DataFim, but the record's date comes from FDataFimMes applied
        // to the period start.
        linha(fim, FDataFimMes(ini));
    }
}
