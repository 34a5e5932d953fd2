#include "invoicing/orders/ImprimeNota.h"

#include "core/Excecoes.h"
#include "core/FuncoesNumero.h"
#include "core/LoginContext.h"
#include "core/ValorExtenso.h"
#include "core/db/Conexao.h"
#include "core/db/DataSet.h"
#include "core/db/QueryBdeDbExpress.h"
#include "invoicing/cancellation/CancelaFatur.h"
#include "invoicing/layouts/Tabulacao.h"

#include <QDateTime>
#include <QRegularExpression>

namespace {

QString S(const QVariantMap& m, const QString& c) { return m.value(c.toUpper()).toString().trimmed(); }
double D(const QVariantMap& m, const char* c) { return m.value(QString::fromLatin1(c)).toDouble(); }
QString Bruto(const QVariant& v)
{
    if (v.metaType().id() == QMetaType::Double)
        return QString::number(v.toDouble(), 'f', 4);
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
    return v.toString().trimmed();
}
bool Identificador(const QString& nome)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]{0,30}$"));
    return re.match(nome).hasMatch();
}

} // namespace

QList<QVariantMap> TImprimeNotaVarios::Consulta(const QString& sql, const QVariantList& p)
{
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(FNomeiaParametros(sql));
    for (int i = 0; i < p.size(); ++i)
        q.Params().Items(i).SetValue(p[i]);
    q.Open();
    QList<QVariantMap> r;
    TQuery* d = q.DataSet();
    for (q.First(); !q.Eof(); q.Next()) {
        QVariantMap m;
        for (int i = 0; i < d->FieldCount(); ++i)
            m.insert(d->Fields(i).FieldName().toUpper(), d->Fields(i).Value());
        r << m;
    }
    return r;
}

QString TImprimeNotaVarios::CampoTabela(const QString& tabela, const QString& campo, const QVariantMap& nf,
                                        const QVariantMap& item)
{
    const QString t = tabela.trimmed().toUpper(), c = campo.trimmed().toUpper();
    if (t == QLatin1String("NFSAIDC"))
        return Bruto(nf.value(c));
    if (t == QLatin1String("NFSAIDI"))
        return Bruto(item.value(c));
    // Any other table: a column that exists, read by the NF's own keys.
    if (!Identificador(t) || !Identificador(c) ||
        Consulta(QStringLiteral("SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = ? AND RDB$FIELD_NAME = ?"),
                 {t, c})
            .isEmpty())
        throw Exception(QStringLiteral("Erro na tabulação de ") + campo + QStringLiteral(": A tabela \"") + tabela +
                        QStringLiteral("\" não foi encontrada!"));
    const QString coluna = QLatin1Char('"') + c + QLatin1Char('"');
    const QString de = QStringLiteral(" FROM \"") + t + QStringLiteral("\"");
    QList<QVariantMap> r;
    if (t == QLatin1String("CLIENTE"))
        r = Consulta(QStringLiteral("SELECT ") + coluna + de + QStringLiteral(" WHERE CODCLIENTE = ?"), {S(nf, QStringLiteral("CODCLIENTE"))});
    else if (t == QLatin1String("PRODUTO"))
        r = Consulta(QStringLiteral("SELECT ") + coluna + de + QStringLiteral(" WHERE CODPROD = ?"), {S(item, QStringLiteral("CODPROD"))});
    else if (t == QLatin1String("CDOPERC"))
        r = Consulta(QStringLiteral("SELECT ") + coluna + de + QStringLiteral(" WHERE CODOPER = ?"), {S(nf, QStringLiteral("CODOPER"))});
    else if (t == QLatin1String("CONDPAG"))
        r = Consulta(QStringLiteral("SELECT ") + coluna + de + QStringLiteral(" WHERE CODPRAZO = ?"), {S(nf, QStringLiteral("CODPRAZO"))});
    else if (t == QLatin1String("TRANSPT"))
        r = Consulta(QStringLiteral("SELECT ") + coluna + de + QStringLiteral(" WHERE CODTRANSPT = ?"), {S(nf, QStringLiteral("CODTRANSPT"))});
    else if (t == QLatin1String("FILIAIS"))
        r = Consulta(QStringLiteral("SELECT ") + coluna + de + QStringLiteral(" WHERE CODEMPRESA = ?"), {S(nf, QStringLiteral("CODEMPRESA"))});
    else
        r = Consulta(QStringLiteral("SELECT FIRST 1 ") + coluna + de);
    return r.isEmpty() ? QString() : Bruto(r.first().value(c));
}

QStringList TImprimeNotaVarios::Linhas(const QString& CodEmpresa, const QStringList& numeros, const QString& serie,
                                       const QString& observacao, bool pedidosNaObservacao)
{
    TTabulacao tab(m_conexao, QStringLiteral("TABULANF"));
    const bool notaUnica = tab.MarcadoFixo(QStringLiteral("Gera Nota Unica"));
    const int entreNotas = tab.TamanhoFixo(QStringLiteral("Linhas Entre NF"), 0);
    const int linhasItens = tab.TamanhoFixo(QStringLiteral("Qtd. De Itens"), 0);
    const int ordem = tab.TamanhoFixo(QStringLiteral("Ordem de Impressão"), 0);
    const int colunaDesconto = tab.ColunaFixo(QStringLiteral("Desconto % Total"), 0);
    int larguraObs = tab.TamanhoFixo(QStringLiteral("Tamanho Obs"), 60);
    if (larguraObs <= 0)
        larguraObs = 60;
    int colunaObs = tab.ColunaFixo(QStringLiteral("Tamanho Obs"), 10);
    if (colunaObs < 1)
        colunaObs = 10;
    // The observation as the form holds it.
    QStringList obs = observacao.split(QLatin1Char('\n'));
    while (!obs.isEmpty() && obs.first().trimmed().isEmpty())
        obs.removeFirst();
    while (!obs.isEmpty() && obs.last().trimmed().isEmpty())
        obs.removeLast();
    QStringList linhasObs;
    for (const QString& l : obs) {
        if (pedidosNaObservacao || l.isEmpty()) {
            linhasObs << l;
            continue;
        }
        for (int i = 0; i < l.size(); i += larguraObs)
            linhasObs << l.mid(i, larguraObs);
    }
    const int itensPagina = qMax(1, linhasItens - int(linhasObs.size()));
    int largExtenso = 40;
    for (const TCampoTabulacao& c : tab.Campos())
        if (c.Nome == QLatin1String("Extenso 1") && c.Tamanho > 0)
            largExtenso = c.Tamanho;

    QStringList saida;
    bool obsImpressa = false;
    for (const QString& numero : numeros) {
        const QList<QVariantMap> cab = Consulta(
            QStringLiteral("SELECT * FROM NFSAIDC WHERE CODEMPRESA = ? AND NUMNF = ? AND SERIE = ?"), {CodEmpresa, numero, serie});
        if (cab.isEmpty())
            continue;
        const QVariantMap nf = cab.first();
        const int paginas = notaUnica ? qMax(1, Consulta(QStringLiteral("SELECT MAX(PAGINA) AS QTE FROM NFSAIDI WHERE "
                                                                        "CODEMPRESA = ? AND NUMNF = ? AND SERIE = ?"),
                                                         {CodEmpresa, numero, serie})
                                                    .value(0)
                                                    .value(QStringLiteral("QTE"))
                                                    .toInt())
                                      : 1;
        const QString tpOperacao =
            Consulta(QStringLiteral("SELECT TPOPERACAO FROM CDOPERC WHERE CODOPER = ?"), {S(nf, QStringLiteral("CODOPER"))})
                .value(0)
                .value(QStringLiteral("TPOPERACAO"))
                .toString()
                .trimmed();
        const QStringList extenso = FQuebraExtenso(FValorExtenso(D(nf, "TOTALNF")), largExtenso, 3);
        double descontoTotal = D(nf, "DESCONTOVLR");
        for (int pagina = 1; pagina <= paginas; ++pagina) {
            QString sql = QStringLiteral("SELECT NI.*, PR.DESCRICAO FROM NFSAIDI NI LEFT JOIN PRODUTO PR ON PR.CODPROD = "
                                         "NI.CODPROD WHERE NI.CODEMPRESA = ? AND NI.NUMNF = ? AND NI.SERIE = ?");
            QVariantList p = {CodEmpresa, numero, serie};
            if (notaUnica) {
                sql += QStringLiteral(" AND NI.PAGINA = ?");
                p << pagina;
            }
            sql += ordem == 1 ? QStringLiteral(" ORDER BY NI.CODPROD") : ordem == 2 ? QStringLiteral(" ORDER BY PR.DESCRICAO")
                                                                                    : QStringLiteral(" ORDER BY NI.ITEM");
            const QList<QVariantMap> itens = Consulta(sql, p);
            const bool ultima = pagina == paginas;
            TPaginaTabulacao pag(tab, [&](const TCampoTabulacao& c, int i) -> QString {
                const QVariantMap item = i >= 0 && i < itens.size() ? itens[i] : QVariantMap();
                if (c.Tipo == QLatin1String("A"))
                    return CampoTabela(c.Tabela, c.Campo, nf, item);
                const QString nome = c.Nome;
                const QString alto = nome.toUpper().replace(QStringLiteral("Í"), QStringLiteral("I")).replace(
                    QStringLiteral("Ç"), QStringLiteral("C"));
                if (nome == QLatin1String("Valor Total"))
                    return QString::number(D(item, "QUANTIDADE") * (D(item, "PRECOUNIT") - D(item, "DESCONTOVLR")), 'f', 4);
                if (nome == QLatin1String("Valor Unitario"))
                    return QString::number(D(item, "PRECOUNIT"), 'f', 4);
                if (nome == QLatin1String("Descrição Avulsa 1") || alto == QLatin1String("DESCRICAO AVULSA"))
                    return item.value(QStringLiteral("DESCRICAO")).toString().trimmed();
                if (alto == QLatin1String("SEQUENCIA DA NOTA"))
                    return QStringLiteral("%1/%2").arg(pagina).arg(paginas);
                if (nome.startsWith(QLatin1String("Numero Nota Fiscal")))
                    return numero;
                if (alto == QLatin1String("X DA SAIDA") || alto == QLatin1String("X DE SERVICO"))
                    return QStringLiteral("1234BC").contains(tpOperacao) && !tpOperacao.isEmpty() ? QStringLiteral("X")
                                                                                                   : QStringLiteral(" ");
                if (alto == QLatin1String("X DA ENTRADA"))
                    return tpOperacao == QLatin1String("A") ? QStringLiteral("X") : QStringLiteral(" ");
                if (nome == QLatin1String("Data do Movimento") || nome == QLatin1String("Data Emissao"))
                    return LoginContext().DataMovimento;
                if (nome.startsWith(QLatin1String("Extenso "))) {
                    const int n = nome.mid(8).toInt();
                    const QString l = extenso.value(n - 1);
                    return c.Tamanho > l.size() ? l + QString(c.Tamanho - l.size(), QLatin1Char('*')) : l;
                }
                if (nome == QLatin1String("Valor dos Produtos") || nome == QLatin1String("Valor Produtos+Desc")) {
                    double v = D(nf, "TOTALNF") - D(nf, "TOTALIPI") - D(nf, "SEGURO") - D(nf, "OUTRASDESPESAS");
                    const QString frete = S(nf, QStringLiteral("TIPOFRETE"));
                    if (frete == QLatin1String("2") || frete == QLatin1String("3"))
                        v -= D(nf, "FRETE");
                    return QString::number(v, 'f', 4);
                }
                return QString();
            });
            // After the items: the discount line on the NF's last page, and
            // the observation once per run.
            if (ultima && descontoTotal > 0 && colunaDesconto > 0)
                pag.LinhasAposItens << qMakePair(colunaDesconto,
                                                 QStringLiteral("TOTAL DESCONTO: ") +
                                                     FFormataValorMascara(QStringLiteral("###,###,##0.00"), descontoTotal).trimmed());
            if (!obsImpressa)
                for (const QString& l : linhasObs)
                    pag.LinhasAposItens << qMakePair(colunaObs, l);
            obsImpressa = true;
            saida += pag.Imprime(int(itens.size()), qMax(linhasItens, itensPagina), ultima);
            for (int i = 0; i < entreNotas; ++i)
                saida << QString();
        }
        descontoTotal = 0;
    }
    return saida;
}
