#include "printing/labels/ConsultasEtqPro.h"

#include "core/FuncoesTexto.h"
#include "core/db/Query.h"

QString MontaSqlProdutoEtiqueta(const TFiltroEtqPro& f, bool soGrade)
{
    QString sql = soGrade ? QStringLiteral("SELECT PRODUTO.CODPROD, PRODUTO.DESCRICAO, PRODUTO.UNIDADESAIDA FROM PRODUTO")
                          : QStringLiteral("SELECT (PRODUTO.PRECO * 0.85) AS PRECO15DESC, PRODUTO.*, "
                                           "PRODUTO.PRINCIPALFORNEC AS CODFORNEC, CADFABR.DESCRICAO AS FABRICANTE "
                                           "FROM PRODUTO LEFT JOIN CADFABR ON (CADFABR.CODFABRIC = PRODUTO.CODFABRIC)");
    if (f.Faixa && f.Alfabetica) {
        // An empty bound sets no condition on its side, so that descriptions
        // beginning with a digit or an accented letter are not left out.
        sql += QStringLiteral(" WHERE (1 = 1)");
        if (!f.Inicial.isEmpty())
            sql += QStringLiteral(" AND (PRODUTO.DESCRICAO >= :PCLIENTEINI)");
        if (!f.Final.isEmpty())
            sql += QStringLiteral(" AND (PRODUTO.DESCRICAO <= :PCLIENTEFIM)");
    } else if (f.Faixa) {
        sql += QStringLiteral(" WHERE (PRODUTO.CODPROD BETWEEN :PCODINI AND :PCODFIM)");
    } else {
        sql += QStringLiteral(" WHERE (PRODUTO.CODPROD = :PCODPROD)");
    }
    if (!f.Grupo.isEmpty())
        sql += QStringLiteral(" AND (PRODUTO.CODGRUPO = :PCODGRUPO)");
    if (!f.SubGrupo.isEmpty())
        sql += QStringLiteral(" AND (PRODUTO.CODSUBGRUPO = :PCODSUBGRUPO)");
    if (!f.Fabricante.isEmpty())
        sql += QStringLiteral(" AND (PRODUTO.CODFABRIC = :PCODFABRIC)");
    if (!f.Fornecedor.isEmpty())
        sql += QStringLiteral(" AND (PRODUTO.PRINCIPALFORNEC = :PCODFORNEC)");
    if (!f.Local.isEmpty())
        sql += QStringLiteral(" AND (PRODUTO.CODLOCAL = :PCODLOCAL)");
    if (f.Faixa)
        sql += f.Alfabetica ? QStringLiteral(" ORDER BY PRODUTO.DESCRICAO") : QStringLiteral(" ORDER BY PRODUTO.CODPROD");
    return sql;
}

void SetParametrosEtqPro(TQuery& q, const TFiltroEtqPro& f)
{
    auto par = [&](const char* n, const QString& v) {
        if (TParam* p = q.Params().FindParam(QString::fromLatin1(n)))
            p->SetAsString(v);
    };
    par("PCLIENTEINI", f.Inicial);
    par("PCLIENTEFIM", f.Final + QStringLiteral("ZZZ"));
    par("PCODINI", f.Inicial.isEmpty() ? QStringLiteral("000001") : ZeroEsquerda(f.Inicial, 6));
    par("PCODFIM", f.Final.isEmpty() ? QStringLiteral("999999") : ZeroEsquerda(f.Final, 6));
    par("PCODPROD", f.CodProd);
    par("PCODGRUPO", f.Grupo);
    par("PCODSUBGRUPO", f.SubGrupo);
    par("PCODFABRIC", f.Fabricante);
    par("PCODFORNEC", f.Fornecedor);
    par("PCODLOCAL", f.Local);
}

QString TConsultasEtqPro::DescricaoGrupo() { return QStringLiteral("SELECT DESCRICAO FROM GRUPROD WHERE CODGRUPO = :C"); }

QString TConsultasEtqPro::DescricaoFabricante()
{
    return QStringLiteral("SELECT DESCRICAO FROM CADFABR WHERE CODFABRIC = :C");
}

QString TConsultasEtqPro::NomeFornecedor() { return QStringLiteral("SELECT NOME FROM FORNECE WHERE CODFORNEC = :C"); }

QString TConsultasEtqPro::DescricaoLocal() { return QStringLiteral("SELECT DESCRICAO FROM LOCPROD WHERE CODLOCAL = :C"); }

QString TConsultasEtqPro::DescricaoProduto() { return QStringLiteral("SELECT DESCRICAO FROM PRODUTO WHERE CODPROD = :C"); }

QString TConsultasEtqPro::ListaGrupos() { return QStringLiteral("SELECT CODGRUPO, DESCRICAO FROM GRUPROD ORDER BY DESCRICAO"); }

QString TConsultasEtqPro::ListaSubGrupos()
{
    return QStringLiteral("SELECT CODSUBGRUPO, DESCRICAO FROM SUBGRUP ORDER BY DESCRICAO");
}

QString TConsultasEtqPro::ListaSubGruposDoGrupo()
{
    return QStringLiteral("SELECT CODSUBGRUPO, DESCRICAO FROM SUBGRUP WHERE CODGRUPO = :GRUPO ORDER BY DESCRICAO");
}

QString TConsultasEtqPro::ListaFabricantes()
{
    return QStringLiteral("SELECT CODFABRIC, DESCRICAO FROM CADFABR ORDER BY DESCRICAO");
}

QString TConsultasEtqPro::ListaFornecedores() { return QStringLiteral("SELECT CODFORNEC, NOME FROM FORNECE ORDER BY NOME"); }

QString TConsultasEtqPro::ListaLocais() { return QStringLiteral("SELECT CODLOCAL, DESCRICAO FROM LOCPROD ORDER BY DESCRICAO"); }

void TConsultasEtqPro::AbreNotas(TSQLQuery& q, const QDateTime& inicio, const QDateTime& fim, const QString& codEmpresa,
                                 const QString& codFornec) const
{
    q.SetConnection(m_conexao);
    QString sql = QStringLiteral("SELECT FORNECE.NOME, NFENTRC.* FROM NFENTRC JOIN FORNECE ON (FORNECE.CODFORNEC = "
                                 "NFENTRC.CODFORNEC) WHERE (NFENTRC.DT_ENTRADA BETWEEN :PDATAINI AND :PDATAFIM) "
                                 "AND (NFENTRC.CODEMPRESA BETWEEN :PEMPRESAINI AND :PEMPRESAFIM)");
    if (!codFornec.trimmed().isEmpty())
        sql += QStringLiteral(" And (NFENTRC.CODFORNEC =:PFORNEC)");
    q.SQL().SetText(sql + QStringLiteral(" ORDER BY FORNECE.NOME"));
    q.ParamByName(QStringLiteral("PDATAINI")).SetValue(inicio);
    q.ParamByName(QStringLiteral("PDATAFIM")).SetValue(fim);
    q.ParamByName(QStringLiteral("PEMPRESAINI")).SetAsString(codEmpresa);
    q.ParamByName(QStringLiteral("PEMPRESAFIM")).SetAsString(codEmpresa);
    if (TParam* p = q.Params().FindParam(QStringLiteral("PFORNEC")))
        p->SetAsString(ZeroEsquerda(codFornec.trimmed(), 6));
    q.Open();
}

void TConsultasEtqPro::AbreItensNota(TSQLQuery& q, const QString& codEmpresa, const QString& codFornec,
                                     const QString& numeroNF) const
{
    q.SetConnection(m_conexao);
    q.SQL().SetText(QStringLiteral("SELECT CODPROD, QTDUNIDSAIDA FROM NFENTRI WHERE CODEMPRESA = :E AND CODFORNEC = "
                                   ":F AND NUMERONF = :N ORDER BY CODPROD"));
    q.ParamByName(QStringLiteral("E")).SetAsString(codEmpresa);
    q.ParamByName(QStringLiteral("F")).SetAsString(codFornec);
    q.ParamByName(QStringLiteral("N")).SetAsString(numeroNF);
    q.Open();
}

void TConsultasEtqPro::AbreMovimentos(TSQLQuery& q, const QDateTime& inicio, const QDateTime& fim, const QString& documento,
                                      const QString& tipoMov) const
{
    QString sql = QStringLiteral("Select Documento, Dt_Movimento, TipoMov From MVENTSAI Where (Dt_Movimento between "
                                 ":PDataIni And :PDataFim)");
    if (!documento.trimmed().isEmpty())
        sql += QStringLiteral(" And (Documento = :PDocumento)");
    if (!tipoMov.trimmed().isEmpty())
        sql += QStringLiteral(" And (TipoMov = :PTipoMov)");
    sql += QStringLiteral(" Group by Documento, Dt_Movimento, TipoMov");
    q.SetConnection(m_conexao);
    q.SQL().SetText(sql);
    q.ParamByName(QStringLiteral("PDataIni")).SetValue(inicio);
    q.ParamByName(QStringLiteral("PDataFim")).SetValue(fim);
    if (TParam* p = q.Params().FindParam(QStringLiteral("PDocumento")))
        p->SetAsString(documento.trimmed());
    if (TParam* p = q.Params().FindParam(QStringLiteral("PTipoMov")))
        p->SetAsString(tipoMov.trimmed().toUpper());
    q.Open();
}

void TConsultasEtqPro::AbreItensMovimento(TSQLQuery& q, const QString& documento, const QVariant& data) const
{
    q.SetConnection(m_conexao);
    q.SQL().SetText(QStringLiteral("SELECT CODPROD, QUANTIDADE FROM MVENTSAI WHERE DOCUMENTO = :D AND DT_MOVIMENTO = :DT"));
    q.ParamByName(QStringLiteral("D")).SetAsString(documento);
    q.ParamByName(QStringLiteral("DT")).SetValue(data);
    q.Open();
}

void TConsultasEtqPro::AbreListaEtiquetas(TSQLQuery& q) const
{
    q.SetConnection(m_conexao);
    q.SQL().SetText(QStringLiteral("SELECT CODETIQ, NOME FROM CONFIGETIQUETA WHERE TABELA = 'P' ORDER BY NOME"));
    q.Open();
}

void TConsultasEtqPro::AbreEtiqueta(TSQLQuery& q, const QString& codEtiq) const
{
    q.SetConnection(m_conexao);
    q.SQL().SetText(QStringLiteral(" SELECT * FROM CONFIGETIQUETA  WHERE CODETIQ = :PCODETIQ AND TABELA = 'P'"));
    q.ParamByName(QStringLiteral("PCODETIQ")).SetAsString(codEtiq);
    q.Open();
}
