#include "fuel/shifts/AutorizacaoAbastecimento.h"

#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/db/DataSet.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"



void TAutorizacoesAbastecimento::AbrePrazos(TQueryBdeDbExpress& q) const
{
    q.SQL().SetText(QStringLiteral("select CODPRAZO, DESCRICAO from CONDPAG order by DESCRICAO"));
    q.Open();
}

bool TAutorizacoesAbastecimento::ClienteExiste(const QString& codCliente, QString& nome) const
{
    nome = FPrimeiroTexto(m_conexao, QStringLiteral("select NOME from CLIENTE where CODCLIENTE = :P1"), {codCliente});
    return FExisteLinha(m_conexao, QStringLiteral("select 1 from CLIENTE where CODCLIENTE = :P1"), {codCliente});
}

bool TAutorizacoesAbastecimento::Autorizado(const QString& codCliente) const
{
    return FExisteLinha(m_conexao, QStringLiteral("select 1 from CLIENTEAUT where CODCLIENTE = :P1"), {codCliente});
}

void TAutorizacoesAbastecimento::AbreProduto(TQueryBdeDbExpress& q, const QString& codProd) const
{
    q.SQL().SetText(QStringLiteral("select DESCRICAO, CODGRUPO, PRECO from PRODUTO where CODPROD = :P"));
    q.ParamByName(QStringLiteral("P")).SetAsString(codProd);
    q.Open();
}

void TAutorizacoesAbastecimento::AbreAutorizacao(TQueryBdeDbExpress& q, const QString& codCliente) const
{
    q.SQL().SetText(QStringLiteral("select * from CLIENTEAUT where CODCLIENTE = :C"));
    q.ParamByName(QStringLiteral("C")).SetAsString(codCliente);
    q.Open();
}

QString TAutorizacoesAbastecimento::SqlPlacas()
{
    return QStringLiteral("select PLACA, VEICULO from CLIENTEPLACA where CODCLIENTE = :C order by PLACA");
}

QString TAutorizacoesAbastecimento::SqlPrecosPromocionais()
{
    return QStringLiteral("select c.CODPROD, p.DESCRICAO, c.PRECOPROM, c.QUANTMAX, c.VALORMAX from CLIENTEPROM c left join "
                          "PRODUTO p on p.CODPROD = c.CODPROD where c.CODCLIENTE = :C order by c.CODPROD");
}

QString TAutorizacoesAbastecimento::SqlProdutosAutorizados()
{
    return QStringLiteral("select c.CODPROD, p.DESCRICAO, c.QUANTMAX, c.VALORMAX from PRODUTOAUT c left join PRODUTO p "
                          "on p.CODPROD = c.CODPROD where c.CODCLIENTE = :C order by c.CODPROD");
}

void TAutorizacoesAbastecimento::AbrePeriodo(TQueryBdeDbExpress& q, const QDate& inicio, const QDate& fim) const
{
    q.SQL().SetText(QStringLiteral("select a.CODCLIENTE, c.NOME, a.DATAAUT from CLIENTEAUT a left join CLIENTE c on "
                                   "c.CODCLIENTE = a.CODCLIENTE where a.DATAAUT between :I and :F order by a.DATAAUT, "
                                   "a.CODCLIENTE"));
    q.ParamByName(QStringLiteral("I")).SetAsDate(inicio);
    q.ParamByName(QStringLiteral("F")).SetAsDate(fim);
    q.Open();
}

void TAutorizacoesAbastecimento::AbrePlacas(TQueryBdeDbExpress& q, const QString& codCliente) const
{
    q.SQL().SetText(SqlPlacas());
    q.ParamByName(QStringLiteral("C")).SetAsString(codCliente);
    q.Open();
}

void TAutorizacoesAbastecimento::AbreClientesComCF(TQueryBdeDbExpress& q, const QString& inicioNome,
                                                   const QString& codCliente, bool soCartaFrete) const
{
    // The typed name and code are bound, never pasted into the text.
    QString sql = QStringLiteral(
        "select CLIENTE.NOME as NOMECLIENTE, CLIENTE.CODCLIENTE as CODCLI, CLIENTEAUT.USACARTAFRETE as CARTAFRETE, "
        "CLIENTEAUT.USANOTINHAS as NOTINHAS, CLIENTEAUT.USACTF as CTF from CLIENTE left join CLIENTEAUT "
        "on CLIENTE.CODCLIENTE = CLIENTEAUT.CODCLIENTE where (CLIENTEAUT.USACTF = 'S' or CLIENTEAUT.USANOTINHAS = 'S')");
    if (!inicioNome.isEmpty())
        sql += QStringLiteral(" and CLIENTE.NOME starting with :N");
    if (!codCliente.isEmpty())
        sql += QStringLiteral(" and CLIENTE.CODCLIENTE = :C");
    if (soCartaFrete)
        sql += QStringLiteral(" and CLIENTEAUT.USACARTAFRETE = 'S'");
    sql += QStringLiteral(" order by CLIENTE.NOME");
    q.SQL().SetText(sql);
    if (!inicioNome.isEmpty())
        q.ParamByName(QStringLiteral("N")).SetAsString(inicioNome);
    if (!codCliente.isEmpty())
        q.ParamByName(QStringLiteral("C")).SetAsString(codCliente);
    q.Open();
}

void TAutorizacoesAbastecimento::ApagaListas(const QString& codCliente) const
{
    for (const char* tabela : {"CLIENTEPLACA", "CLIENTEPROM", "PRODUTOAUT"})
        FExecutaComando(m_conexao, QStringLiteral("delete from %1 where CODCLIENTE = :C").arg(QLatin1String(tabela)),
                {{QStringLiteral("C"), codCliente}});
}

void TAutorizacoesAbastecimento::Grava(const QString& codCliente, bool inclusao, const QVariantMap& valores,
                                       const QList<TPlacaAutorizada>& placas, const QList<TPrecoPromocional>& promocoes,
                                       const QList<TProdutoAutorizado>& produtos) const
{
    TTransacao t(m_conexao);
    TGravadorRegistro g(m_conexao, QStringLiteral("CLIENTEAUT"), {QStringLiteral("CODCLIENTE")});
    g.NomeIntegracao = QStringLiteral("CLIENTEAUT");
    if (inclusao) {
        QVariantMap v = valores;
        v.insert(QStringLiteral("CODCLIENTE"), codCliente);
        g.Inclui(v);
    } else {
        g.Altera({{QStringLiteral("CODCLIENTE"), codCliente}}, valores);
    }
    // The lists are rewritten whole.
    ApagaListas(codCliente);
    for (const TPlacaAutorizada& p : placas)
        FExecutaComando(m_conexao, QStringLiteral("insert into CLIENTEPLACA (CODCLIENTE, PLACA, VEICULO) values (:C, :P, :V)"),
                {{QStringLiteral("C"), codCliente}, {QStringLiteral("P"), p.Placa}, {QStringLiteral("V"), p.Veiculo}});
    for (const TPrecoPromocional& p : promocoes)
        FExecutaComando(m_conexao,
                QStringLiteral("insert into CLIENTEPROM (CODCLIENTE, CODPROD, CODGRADE, PRECOPROM, QUANTMAX, VALORMAX) "
                               "values (:C, :P, '0000', :R, :Q, :V)"),
                {{QStringLiteral("C"), codCliente},
                 {QStringLiteral("P"), p.CodProd},
                 {QStringLiteral("R"), p.Preco},
                 {QStringLiteral("Q"), p.QuantMax},
                 {QStringLiteral("V"), p.ValorMax}});
    for (const TProdutoAutorizado& p : produtos)
        FExecutaComando(m_conexao,
                QStringLiteral("insert into PRODUTOAUT (CODCLIENTE, CODPROD, CODGRADE, QUANTMAX, VALORMAX) "
                               "values (:C, :P, '0000', :Q, :V)"),
                {{QStringLiteral("C"), codCliente},
                 {QStringLiteral("P"), p.CodProd},
                 {QStringLiteral("Q"), p.QuantMax},
                 {QStringLiteral("V"), p.ValorMax}});
    t.Confirma();
}

void TAutorizacoesAbastecimento::Exclui(const QString& codCliente) const
{
    TTransacao t(m_conexao);
    // The deletion reaches the integration too.
    TGravadorRegistro g(m_conexao, QStringLiteral("CLIENTEAUT"), {QStringLiteral("CODCLIENTE")});
    g.NomeIntegracao = QStringLiteral("CLIENTEAUT");
    g.Exclui({{QStringLiteral("CODCLIENTE"), codCliente}});
    ApagaListas(codCliente);
    t.Confirma();
}

QString FNormalizaPlaca(const QString& placa)
{
    const QString p = placa.trimmed().toUpper();
    if (p.contains(QLatin1Char('-')))
        return p.size() == 8 ? p : QString();
    return p.size() == 7 ? p.left(3) + QLatin1Char('-') + p.mid(3) : QString();
}

QString TAutorizacoesAbastecimento::FChecaPlaca(const QString& texto, const QStringList& outras, QString& placa)
{
    if (texto.isEmpty())
        return QStringLiteral("A placa não pode ficar em branco!");
    placa = FNormalizaPlaca(texto);
    if (placa.isEmpty())
        return QStringLiteral("Placa inválida!");
    for (const QString& outra : outras)
        if (FNormalizaPlaca(outra) == placa)
            return QStringLiteral("A placa ") + placa + QStringLiteral(" já exite na lista!");
    return QString();
}

QString TAutorizacoesAbastecimento::FChecaProduto(const QString& texto, bool autorizados, const QStringList& outros,
                                                  const QString& grupoCombustivel, TProdutoDaLista& p) const
{
    const QString codigo = ZeroEsquerda(texto, 6);
    TQueryBdeDbExpress q(m_conexao);
    AbreProduto(q, codigo);
    if (q.IsEmpty())
        return QStringLiteral("Produto não cadastrado!");
    if (outros.contains(codigo))
        return QStringLiteral("O código ") + codigo + QStringLiteral(" já exite na lista!");
    if (autorizados && q.FieldByName(QStringLiteral("CODGRUPO")).AsString().trimmed() == grupoCombustivel)
        return QStringLiteral("Nesta operação só serão aceitos produtos que não pertencem ao grupo de combustíveis!");
    p.CodProd = codigo;
    p.Descricao = q.FieldByName(QStringLiteral("DESCRICAO")).AsString().trimmed();
    p.Preco = q.FieldByName(QStringLiteral("PRECO")).AsFloat();
    return QString();
}

QString TAutorizacoesAbastecimento::FChecaValor(const QString& texto, bool autorizados, int coluna, QString& celula)
{
    const bool preco = !autorizados && coluna == 2;
    const QString vazio = preco ? QString() : QStringLiteral("0");
    const QString numero = texto.isEmpty() ? vazio : QString(texto).replace(QLatin1Char('.'), QLatin1Char(','));
    if (numero.isEmpty())
        return QString();
    double v = 0;
    try {
        v = FTextoParaValor(numero);
    } catch (...) {
        celula = preco || autorizados ? QStringLiteral("1,000") : QStringLiteral("0,000");
        return QStringLiteral("Valor Inválido!");
    }
    const bool quantidade = coluna == (autorizados ? 2 : 3);
    if (preco && v <= 0) {
        celula = QStringLiteral("1,000");
        return QStringLiteral("O Preço Promocional deve ser maior que 0!");
    }
    if (!preco && v < 0) {
        if (autorizados) {
            celula = QStringLiteral("1,000");
            return quantidade ? QStringLiteral("A Quantidade Máxima tem que ser maior que zero!")
                              : QStringLiteral("Valor Máximo tem que ser maior que zero!");
        }
        celula = QStringLiteral("0,000");
        return quantidade ? QStringLiteral("A Quantidade Máxima não pode ser menor que zero!")
                          : QStringLiteral("Valor Máximo não pode ser menor que zero!");
    }
    celula = FFormataValorMascara(QStringLiteral("0.000"), v);
    return QString();
}

void TAutorizacoesAbastecimento::EscreveRelatorio(TQueryBdeDbExpress& q, const TColunaRelatorio& coluna) const
{
    const QString igual(100, QLatin1Char('=')), traco(100, QLatin1Char('-'));
    QString anterior;
    for (; !q.Eof(); q.Next()) {
        const QString cliente = q.FieldByName(QStringLiteral("CODCLIENTE")).AsString().trimmed();
        if (cliente != anterior) {
            coluna(QStringLiteral("CLIENTE: ") + cliente + QStringLiteral(" - ") + q.FieldByName(QStringLiteral("NOME")).AsString().trimmed(),
                   0, false);
            coluna(QStringLiteral("DATA AUT.: ")
                       + q.FieldByName(QStringLiteral("DATAAUT")).AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy")),
                   70, true);
            anterior = cliente;
        }
        TQueryBdeDbExpress p(m_conexao);
        AbrePlacas(p, cliente);
        coluna(igual, 0, true);
        if (p.IsEmpty()) {
            coluna(QStringLiteral("SEM PLACAS CADASTRADAS"), 0, true);
            coluna(igual, 0, true);
        } else {
            coluna(QStringLiteral("PLACA"), 0, false);
            coluna(QStringLiteral("VEICULO"), 20, true);
            coluna(igual, 0, true);
            for (; !p.Eof(); p.Next()) {
                coluna(p.FieldByName(QStringLiteral("PLACA")).AsString().trimmed(), 0, false);
                coluna(p.FieldByName(QStringLiteral("VEICULO")).AsString().trimmed(), 20, true);
            }
        }
        coluna(traco, 0, true);
        coluna(QString(), 0, true);
    }
}
