#include "core/Consultas.h"

#include "core/Excecoes.h"
#include "core/db/QueryBdeDbExpress.h"

#include <QVariantList>

namespace {

struct TCondicoes {
    QStringList textos;
    QList<QPair<QString, QVariant>> valores;
    void Igual(const QString& coluna, const QString& parametro, const QString& valor)
    {
        if (valor.trimmed().isEmpty())
            return;
        textos << QStringLiteral("(%1 = :%2)").arg(coluna, parametro);
        valores.append({parametro, valor});
    }
    QString Where() const
    {
        return textos.isEmpty() ? QString() : QStringLiteral(" where ") + textos.join(QStringLiteral(" and "));
    }
    void Aplica(TQueryBdeDbExpress& q) const
    {
        for (const auto& [nome, valor] : valores)
            q.ParamByName(nome).SetValue(valor);
    }
};

} // namespace

QString FZeros(const QString& codigo, int largura)
{
    const QString c = codigo.trimmed();
    return c.size() >= largura ? c : c.rightJustified(largura, QLatin1Char('0'));
}

bool FAbreEncefat(TQueryBdeDbExpress& q, const QString& CodEmpresa, const QString& TipoPedido,
                  const QString& CodPedido, const QString& CodCliente)
{
    q.Close();
    TCondicoes c;
    c.Igual(QStringLiteral("CODEMPRESA"), QStringLiteral("PCodEmpresa"), FZeros(CodEmpresa, 2));
    c.Igual(QStringLiteral("TIPOPEDIDO"), QStringLiteral("PTipoPedido"), TipoPedido);
    c.Igual(QStringLiteral("CODPEDIDO"), QStringLiteral("PCodPedido"), CodPedido);
    c.Igual(QStringLiteral("CODCLIENTE"), QStringLiteral("PCodCliente"), CodCliente);
    q.SQL().SetText(QStringLiteral("SELECT * FROM ENCEFAT") + c.Where());
    c.Aplica(q);
    q.Open();
    return !q.IsEmpty();
}

bool FAbreProduto(TQueryBdeDbExpress& q, const QString& CodProd)
{
    q.Close();
    TCondicoes c;
    c.Igual(QStringLiteral("CODPROD"), QStringLiteral("PCodProd"), CodProd);
    q.SQL().SetText(QStringLiteral("Select * From Produto") + c.Where());
    c.Aplica(q);
    q.Open();
    return !q.IsEmpty();
}

bool FExisteMvGeral(TQueryBdeDbExpress& q, const QString& CodEmpresa, const QString& CodProd, const QString& CodGrade,
                    const QString& TipoAgente, const QString& CodigoAgente, const QString& Documento,
                    const QString& Dt_Movimento, const QString& TipoMov)
{
    q.Close();
    TCondicoes c;
    c.Igual(QStringLiteral("CODEMPRESA"), QStringLiteral("PCodEmpresa"),
            CodEmpresa.trimmed().isEmpty() ? QString() : FZeros(CodEmpresa, 2));
    c.Igual(QStringLiteral("CODPROD"), QStringLiteral("PCodProd"),
            CodProd.trimmed().isEmpty() ? QString() : FZeros(CodProd, 6));
    c.Igual(QStringLiteral("CODGRADE"), QStringLiteral("PCodGrade"), CodGrade);
    c.Igual(QStringLiteral("TIPOAGENTE"), QStringLiteral("PTipoAgente"), TipoAgente);
    c.Igual(QStringLiteral("CODIGOAGENTE"), QStringLiteral("PCodigoAgente"), CodigoAgente);
    c.Igual(QStringLiteral("DOCUMENTO"), QStringLiteral("PDocumento"), Documento);
    c.Igual(QStringLiteral("TIPOMOV"), QStringLiteral("PTipoMov"), TipoMov);
    QString sql = QStringLiteral("Select * From MvGeral") + c.Where();
    QDate data;
    QString semMascara = Dt_Movimento;
    semMascara.remove(QLatin1Char('/'));
    if (!semMascara.trimmed().isEmpty()) {
        data = QDate::fromString(Dt_Movimento.trimmed(), QStringLiteral("dd/MM/yyyy"));
        if (!data.isValid())
            throw Exception(QStringLiteral("'%1' não é uma data válida").arg(Dt_Movimento));
        sql += (c.textos.isEmpty() ? QStringLiteral(" where ") : QStringLiteral(" and "))
               + QStringLiteral("(DT_MOVIMENTO >= :PDataIni and DT_MOVIMENTO < :PDataFim)");
    }
    q.SQL().SetText(sql);
    c.Aplica(q);
    if (data.isValid()) {
        q.ParamByName(QStringLiteral("PDataIni")).SetAsDate(data);
        q.ParamByName(QStringLiteral("PDataFim")).SetAsDate(data.addDays(1));
    }
    q.Open();
    return !q.IsEmpty();
}

void PPosicaoEstoqueData(TConexao* conexao, const QString& CodEmpresa, const QString& CodProd,
                         const QString& CodGrade, const QDate& data, double& quantidade, double& precoMedio,
                         double& precoCusto)
{
    quantidade = precoMedio = precoCusto = 0;
    try {
        TQueryBdeDbExpress q(conexao);
        q.SQL().SetText(QStringLiteral(
            "select first 1 TIPOMOV, ESTOQANT, QUANTIDADE, PRECOMEDIO, PRECOCUSTO from MVGERAL "
            "where CODEMPRESA = :PCodEmpresa and CODPROD = :PCodProd and CODGRADE = :PCodGrade "
            "and DT_MOVIMENTO < :PDataFim order by DT_MOVIMENTO desc, SEQUENCIA desc"));
        q.ParamByName(QStringLiteral("PCodEmpresa")).SetAsString(CodEmpresa);
        q.ParamByName(QStringLiteral("PCodProd")).SetAsString(CodProd);
        q.ParamByName(QStringLiteral("PCodGrade")).SetAsString(CodGrade.isEmpty() ? QStringLiteral("0000") : CodGrade);
        q.ParamByName(QStringLiteral("PDataFim")).SetAsDate(data.addDays(1));
        q.Open();
        if (q.IsEmpty())
            return;
        const double antes = q.FieldByName(QStringLiteral("ESTOQANT")).AsFloat();
        const double qtd = q.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
        quantidade = q.FieldByName(QStringLiteral("TIPOMOV")).AsString() > QLatin1String("50") ? antes - qtd : antes + qtd;
        precoMedio = q.FieldByName(QStringLiteral("PRECOMEDIO")).AsFloat();
        precoCusto = q.FieldByName(QStringLiteral("PRECOCUSTO")).AsFloat();
    } catch (const std::exception&) {
        quantidade = precoMedio = precoCusto = 0;
    }
}
