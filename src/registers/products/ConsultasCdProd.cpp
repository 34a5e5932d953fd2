#include "registers/products/ConsultasCdProd.h"

#include "core/GravadorRegistro.h"
#include "core/db/QueryBdeDbExpress.h"

namespace {

void AbrePorProduto(TQueryBdeDbExpress& q, const QString& sql, const QString& parametro, const QString& codProd)
{
    q.SQL().SetText(sql);
    q.ParamByName(parametro).SetAsString(codProd);
    q.Open();
}

} // namespace

void TConsultasCdProd::AbreProduto(TQueryBdeDbExpress& q, const QString& codProd) const
{
    AbrePorProduto(q, QStringLiteral("Select * From Produto Where CodProd = :PCodProd"), QStringLiteral("PCodProd"), codProd);
}

void TConsultasCdProd::AbreEstoque(TQueryBdeDbExpress& q, const QString& codProd) const
{
    q.SQL().SetText(QStringLiteral("Select * from CompProd Where CodProd = :produto And CodEmpresa = :empresa"));
    q.ParamByName(QStringLiteral("produto")).SetAsString(codProd);
    q.ParamByName(QStringLiteral("empresa")).SetAsString(m_codEmpresa);
    q.Open();
}

void TConsultasCdProd::AbreDetalhe(TQueryBdeDbExpress& q, const QString& codProd) const
{
    AbrePorProduto(q, QStringLiteral("Select * From ProdutoDetalhe Where CodProd = :PCodProd"), QStringLiteral("PCodProd"),
                   codProd);
}

void TConsultasCdProd::AbreGrades(TQueryBdeDbExpress& q, const QString& codProd) const
{
    AbrePorProduto(q, QStringLiteral("SELECT * FROM PRODGRADE WHERE CODPROD = :PCODPROD"), QStringLiteral("PCODPROD"),
                   codProd);
}

void TConsultasCdProd::AbrePrecoFilial(TQueryBdeDbExpress& q, const QString& codProd) const
{
    q.SQL().SetText(QStringLiteral("select * from PRECOFILIAL where CODEMPRESA = :pcodempresa and CODPROD = :pcodproduto"));
    q.ParamByName(QStringLiteral("pcodempresa")).SetAsString(m_codEmpresa);
    q.ParamByName(QStringLiteral("pcodproduto")).SetAsString(codProd);
    q.Open();
}

void TConsultasCdProd::AbreFornecedor(TQueryBdeDbExpress& q, const QString& codFornec) const
{
    q.SQL().SetText(QStringLiteral("SELECT NOME, ATIVO FROM FORNECE WHERE CODFORNEC = :PCODFORNEC"));
    q.ParamByName(QStringLiteral("PCODFORNEC")).SetAsString(codFornec);
    q.Open();
}

void TConsultasCdProd::AbreUltimasEntradas(TQueryBdeDbExpress& q, const QString& codProd) const
{
    q.SQL().SetText(QStringLiteral(
        "Select NfEntrI.CodEmpresa, NfEntrI.CodProd, NfEntrI.CodFornec, NfEntrC.Dt_Entrada, NfEntrC.TotalNF, "
        "NfEntrI.NumeroNF, Avg(NfEntrI.PrecoNf - NfEntrI.DescVlr) As Preco, Sum(NfEntrI.Quantidade) As Quantidade "
        "From NfEntrI Inner Join NfEntrC on (NfEntrI.CodEmpresa = NfEntrC.CodEmpresa) and (NfEntrI.NumeroNF = "
        "NfEntrC.NumeroNF) and (NfEntrI.CodFornec = NfEntrC.CodFornec) Where NfEntrI.CodProd = :PCodProd "
        "Group by NfEntrI.CodEmpresa, NfEntrI.CodProd, NfEntrI.CodFornec, NfEntrC.Dt_Entrada, NfEntrC.TotalNF, "
        "NfEntrI.NumeroNF, NfEntrC.NumOrd Order By 4 Desc, NfEntrC.NumOrd Desc"));
    q.ParamByName(QStringLiteral("PCodProd")).SetAsString(codProd);
    q.Open();
}

QString TConsultasCdProd::CodTipoServico(const QString& codProd) const
{
    return FPrimeiroTexto(m_conexao, QStringLiteral("select CODTIPOSERVICO from TIPOSERVICOPRODUTO where CODPROD = :P1"),
                          {codProd})
        .trimmed();
}

double TConsultasCdProd::QuantEntregaPendente(const QString& codProd) const
{
    return FPrimeiroValor(m_conexao,
                          QStringLiteral("select sum(QUANTIDADE) from ENTREGAI where CODEMPRESA = :P1 and CODPROD = :P2 "
                                         "and STATUS is not null and STATUS <> '' and DATAENTREGA is null"),
                          {m_codEmpresa, codProd})
        .toDouble();
}

QString TConsultasCdProd::DescricaoGrupo(const QString& codGrupo) const
{
    return FPrimeiroTexto(m_conexao, QStringLiteral("select DESCRICAO from GRUPROD where CODGRUPO = :P1"), {codGrupo}).trimmed();
}

QString TConsultasCdProd::DescricaoProduto(const QString& codProd) const
{
    return FPrimeiroTexto(m_conexao, QStringLiteral("select DESCRICAO from PRODUTO where CODPROD = :P1"), {codProd}).trimmed();
}

QString TConsultasCdProd::DescricaoLocal(const QString& codLocal) const
{
    return FPrimeiroTexto(m_conexao, QStringLiteral("select DESCRICAO from LOCPROD where CODLOCAL = :P1"), {codLocal}).trimmed();
}

QString TConsultasCdProd::DescricaoContaCaixa(const QString& conta) const
{
    return FPrimeiroTexto(m_conexao, QStringLiteral("select DESCRICAO from PCONTAS where CONTACX = :P1"), {conta}).trimmed();
}

QString TConsultasCdProd::DescricaoVolume(const QString& codVolume) const
{
    return FPrimeiroTexto(m_conexao, QStringLiteral("select DESCRICAO from VOLUMES where CODVOLUME = :P1"), {codVolume})
        .trimmed();
}

QString TConsultasCdProd::DescricaoFabricante(const QString& codFabric) const
{
    return FPrimeiroTexto(m_conexao, QStringLiteral("select DESCRICAO from CADFABR where CODFABRIC = :P1"), {codFabric})
        .trimmed();
}

QString TConsultasCdProd::DescricaoMensagem(const QString& codMensagem) const
{
    return FPrimeiroTexto(m_conexao, QStringLiteral("select DESCRICAO from TABMENS where CODMENSAGEM = :P1"), {codMensagem})
        .trimmed();
}

QString TConsultasCdProd::NomeFornecedor(const QString& codFornec) const
{
    return FPrimeiroTexto(m_conexao, QStringLiteral("select NOME from FORNECE where CODFORNEC = :P1"), {codFornec}).trimmed();
}

QString TConsultasCdProd::ColunaProduto(const QString& codProd, const char* coluna) const
{
    return FPrimeiroTexto(m_conexao,
                          QStringLiteral("select %1 from PRODUTO where CODPROD = :P1").arg(QLatin1String(coluna)), {codProd})
        .trimmed();
}

bool TConsultasCdProd::EmKit(const QString& codProd) const
{
    return FExisteLinha(m_conexao, QStringLiteral("select first 1 1 from KITPADRAO where CODKIT = :P1 or CODPROD = :P2"),
                        {codProd, codProd});
}

bool TConsultasCdProd::TemMovimentoSerie(const QString& codProd) const
{
    return FExisteLinha(m_conexao, QStringLiteral("select first 1 CODPROD from CONTSER where CODPROD = :P1"), {codProd});
}

void TConsultasCdProd::AbreProdutoQueBaixa(TQueryBdeDbExpress& q, const QString& codProd) const
{
    AbrePorProduto(q, QStringLiteral("SELECT CODPROD, DESCRICAO FROM PRODUTO WHERE CODPRODBAIXA = :PCODPROD"),
                   QStringLiteral("PCODPROD"), codProd);
}

bool TConsultasCdProd::TemVariasUnidades(const QString& codProd) const
{
    return FExisteLinha(m_conexao, QStringLiteral("SELECT CODPROD, UNIDADE FROM PRODUNID WHERE CODPROD = :P1"), {codProd});
}

int TConsultasCdProd::QuantidadeUnidades(const QString& codProd) const
{
    return FPrimeiroValor(m_conexao, QStringLiteral("select count(*) from PRODUNID where CODPROD = :P1"), {codProd}).toInt();
}

void TConsultasCdProd::AbreControlesDoBaixado(TQueryBdeDbExpress& q, const QString& codProd) const
{
    AbrePorProduto(q,
                   QStringLiteral("SELECT CODPRODBAIXA, CONTROLESERIE, CONTROLELOTE, GRADE FROM PRODUTO WHERE CODPROD = "
                                  ":PCODPROD"),
                   QStringLiteral("PCODPROD"), codProd);
}

void TConsultasCdProd::AbreProdutoBaixa(TQueryBdeDbExpress& q, const QString& codProd) const
{
    AbrePorProduto(q, QStringLiteral("SELECT DESCRICAO, GRADE, TIPOPROD FROM PRODUTO WHERE CODPROD = :PCodProd"),
                   QStringLiteral("PCodProd"), codProd);
}

bool TConsultasCdProd::TemGrades(const QString& codProd) const
{
    return FExisteLinha(m_conexao, QStringLiteral("select first 1 1 from PRODGRADE where CODPROD = :P1"), {codProd});
}

bool TConsultasCdProd::MovimentadoNaFilial(const QString& codProd) const
{
    return FExisteLinha(m_conexao,
                        QStringLiteral("select first 1 1 from MVGERAL where CODPROD = :P1 and CODEMPRESA = :P2 and "
                                       "(CODGRADE = '0000' or CODGRADE in (select CODGRADE from PRODGRADE where "
                                       "CODPROD = :P3))"),
                        {codProd, m_codEmpresa, codProd});
}
