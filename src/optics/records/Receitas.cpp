/*
 * Loads, saves and deletes optical prescriptions: each header row of Cab_ReceitaOftalmologica goes
 * with one row of eye entries in ReceitaOftalmologica. Loading runs SelectCabecalho with a
 * caller's where clause and turns each row into a TReceita through ReceitaDaLinha, which reads the
 * eye row through LeOlhos and shares a grade-description cache for the whole load. Saving either
 * updates a header that FCodigoGravado finds, or inserts it under a code from
 * ProximoCodigoSerializado, and then writes the eye row. Dates pass through FDataReceitaParaBanco
 * and FDataReceitaDoBanco, so OrigemDatas in the database and an invalid QDate in memory both mean
 * "not given". TColReceitas also counts and strips products in memory, with no database access.
 */
#include "optics/records/Receitas.h"

#include "core/FuncoesNumero.h"
#include "core/db/DataSet.h"
#include "core/db/QueryBdeDbExpress.h"
#include "registers/products/grades/ProdGrade.h"

#include <QSet>

namespace {

// Written for "not given" in the date columns that are always filled, and turned back into an
// invalid QDate when read.
const QDate OrigemDatas(1899, 12, 30);

// Prescription header columns a filter may name.
const QStringList ColunasCabecalho = {
    QStringLiteral("CODIGO"),          QStringLiteral("CODPEDIDO"),          QStringLiteral("CODEMPRESA"),
    QStringLiteral("TIPOPEDIDO"),      QStringLiteral("DATAPROGLABORATORIO"), QStringLiteral("DATASAIDALABORATORIO"),
    QStringLiteral("CODSTATUSRECEITA"), QStringLiteral("DATAENTREGARECEITA"), QStringLiteral("DATARECEITA"),
    QStringLiteral("CODCLIENTE"),      QStringLiteral("CODMEDICO"),          QStringLiteral("TRATAMENTO"),
    QStringLiteral("COR"),             QStringLiteral("OBSERVACAO"),         QStringLiteral("AGUARDANDORECEITA"),
    QStringLiteral("CANCELADA")};

// Has no where clause and ends in a space, so callers append "where ..." directly. The left joins
// keep headers that have no order, seller, doctor or branch. The inner joins drop any header whose
// patient client or status code has no matching row.
QString SelectCabecalho()
{
    return QStringLiteral(
        "select Cab_ReceitaOftalmologica.*, PedidoC.CodVendedor, PedidoC.DataPrevistaEntrega, "
        "PedidoC.CodCliente as CodClientePedido, Cliente.Nome as NomeClientePedido, "
        "Cli.Nome as NomeClientePaciente, Vendend.Nome as NomeVendedor, Medico.Nome as NomeMedico, "
        "StatusReceita.Descricao as StatusReceitaDesc, Filiais.NomeEmpresa "
        "from Cab_ReceitaOftalmologica "
        "left join PedidoC on PedidoC.CodPedido = Cab_ReceitaOftalmologica.CodPedido "
        "and PedidoC.CodEmpresa = Cab_ReceitaOftalmologica.CodEmpresa "
        "and PedidoC.TipoPedido = Cab_ReceitaOftalmologica.TipoPedido "
        "left join Vendend on Vendend.CodVendedor = PedidoC.CodVendedor "
        "left join Cliente on Cliente.CodCliente = PedidoC.CodCliente "
        "inner join Cliente Cli on Cli.CodCliente = Cab_ReceitaOftalmologica.CodCliente "
        "left join Medico on Medico.Codigo = Cab_ReceitaOftalmologica.CodMedico "
        "inner join StatusReceita on StatusReceita.Codigo = Cab_ReceitaOftalmologica.CodStatusReceita "
        "left join Filiais on Filiais.CodEmpresa = Cab_ReceitaOftalmologica.CodEmpresa ");
}

// Adds one product description per eye. For LOD that is ", PLOD.Descricao as LOD_DESCPROD" with
// "left join Produto PLOD on PLOD.CodProd = R.LOD_CODPROD ". The inner join keeps only eye rows
// whose header exists in the same company.
QString SelectOlhos()
{
    QString campos;
    QString juncoes;
    for (int o = 0; o < TItensReceita::NumOlhos; ++o) {
        const QString e = TItensReceita::Prefixo(o);
        campos += QStringLiteral(", P%1.Descricao as %1_DESCPROD").arg(e);
        juncoes += QStringLiteral("left join Produto P%1 on P%1.CodProd = R.%1_CODPROD ").arg(e);
    }
    return QStringLiteral("select R.*%1 from ReceitaOftalmologica R %2"
                          "inner join Cab_ReceitaOftalmologica C on C.Codigo = R.CodCabReceitaOft "
                          "and C.CodEmpresa = R.CodEmpresa "
                          "where R.CodCabReceitaOft = :PCodCab and R.CodEmpresa = :PCodEmpresa")
        .arg(campos, juncoes);
}

using TCacheGrades = QHash<QString, QString>;

// Only the first eye row of the header is read. An eye without a product keeps its measures but
// gets no Descricao. Grade "0000" is labelled as the standard grade without a lookup. Any other
// grade is looked up once per product and grade for the whole load.
void LeOlhos(QObject* conexao, TReceita& r, TCacheGrades& grades)
{
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(SelectOlhos());
    q.ParamByName(QStringLiteral("PCodCab")).SetAsString(r.Codigo);
    q.ParamByName(QStringLiteral("PCodEmpresa")).SetAsString(r.CodEmpresa);
    q.Open();
    // Resetting first means a header with no eye row ends up with empty codes and measures of 0,
    // not MedidaNaoInformada.
    r.Itens = TItensReceita();
    if (q.IsEmpty())
        return;
    r.Itens.Codigo = q.FieldByName(QStringLiteral("CODIGO")).AsString();
    r.Itens.CodCabReceitaOft = q.FieldByName(QStringLiteral("CODCABRECEITAOFT")).AsString();
    for (int o = 0; o < TItensReceita::NumOlhos; ++o) {
        const QString e = TItensReceita::Prefixo(o) + QLatin1Char('_');
        TOlhoReceita& olho = r.Itens[o];
        for (int m = 0; m < TItensReceita::NumMedidas; ++m)
            olho.Medida(m) = q.FieldByName(e + TItensReceita::SufixoMedida(m)).AsFloat();
        olho.CodGrade = q.FieldByName(e + QStringLiteral("CODGRADE")).AsString();
        olho.LenteEquilibrio = q.FieldByName(e + QStringLiteral("LENTEEQUILIBRIO")).AsInteger();
        olho.CodProd = q.FieldByName(e + QStringLiteral("CODPROD")).AsString();
        if (olho.CodProd.isEmpty())
            continue;
        olho.Descricao = olho.CodProd + QStringLiteral(" - ") + q.FieldByName(e + QStringLiteral("DESCPROD")).AsString().trimmed();
        if (olho.CodGrade == QLatin1String("0000")) {
            olho.Descricao += QStringLiteral(" -- 0000 | GRADE PADRÃO");
        } else {
            // For product "123" with grade "0001" the key is "123|0001".
            const QString chave = olho.CodProd + QLatin1Char('|') + olho.CodGrade;
            auto it = grades.find(chave);
            if (it == grades.end())
                it = grades.insert(chave, TReceita::FDescricaoGrade(conexao, olho.CodProd, olho.CodGrade));
            olho.Descricao += QStringLiteral(" -- ") + olho.CodGrade + QStringLiteral(" | ") + it.value();
        }
    }
}

// Reads the current row of q and does not advance it; the caller calls Next.
PReceita ReceitaDaLinha(QObject* conexao, TQueryBdeDbExpress& q, TCacheGrades& grades)
{
    auto r = std::make_shared<TReceita>();
    auto texto = [&q](const char* c) { return q.FieldByName(QLatin1String(c)).AsString(); };
    auto data = [&q](const char* c) { return FDataReceitaDoBanco(q.FieldByName(QLatin1String(c)).Value()); };
    r->Codigo = texto("CODIGO");
    r->CodPedido = texto("CODPEDIDO");
    // This sets StatusReceita for known codes, but the status description read below from the
    // joined StatusReceita row overwrites it.
    r->SetCodStatusReceita(texto("CODSTATUSRECEITA"));
    r->CodMedico = texto("CODMEDICO");
    r->Tratamento = texto("TRATAMENTO");
    r->Cor = texto("COR");
    r->Observacao = texto("OBSERVACAO");
    r->CodCliente = texto("CODCLIENTE");
    r->AguardandoReceita = q.FieldByName(QStringLiteral("AGUARDANDORECEITA")).AsInteger();
    // Only TipoPedido and CodEmpresa are trimmed. FReceitasPedido and FLocalizaReceita compare
    // these values exactly.
    r->TipoPedido = texto("TIPOPEDIDO").trimmed();
    r->CodEmpresa = texto("CODEMPRESA").trimmed();
    r->DataReceita = data("DATARECEITA");
    r->DataProgLaboratorio = data("DATAPROGLABORATORIO");
    r->DataSaidaLaboratorio = data("DATASAIDALABORATORIO");
    r->DataEntregaReceita = data("DATAENTREGARECEITA");
    r->DataPrevistaEntrega = data("DATAPREVISTAENTREGA");
    // Any value other than 1, null included, reads as not cancelled.
    r->Cancelada = q.FieldByName(QStringLiteral("CANCELADA")).AsInteger() == 1;
    r->CodClientePedido = texto("CODCLIENTEPEDIDO");
    r->NomeClientePedido = texto("NOMECLIENTEPEDIDO");
    r->NomeClientePaciente = texto("NOMECLIENTEPACIENTE");
    r->NomeMedico = texto("NOMEMEDICO");
    r->NomeEmpresa = texto("NOMEEMPRESA");
    r->StatusReceita = texto("STATUSRECEITADESC");
    r->CodVendedor = texto("CODVENDEDOR");
    r->NomeVendedor = texto("NOMEVENDEDOR");
    // Lentes is not read from the row; every loaded prescription starts with it empty.
    r->Lentes.clear();
    LeOlhos(conexao, *r, grades);
    return r;
}

// The numbering row of a company and table, locked until the caller's
// transaction ends; the next code is the highest in use plus one.
QString ProximoCodigoSerializado(QObject* conexao, const QString& tabela, const QString& codEmpresa)
{
    // Setting ULTIMO to itself changes nothing but locks the row. RowsAffected reports whether the
    // row for this company and table exists.
    auto trava = [&] {
        TQueryBdeDbExpress q(conexao);
        q.SQL().SetText(QStringLiteral(
            "update NUMERACAORECEITA set ULTIMO = ULTIMO where CODEMPRESA = :PEmpresa and TABELA = :PTabela"));
        q.ParamByName(QStringLiteral("PEmpresa")).SetAsString(codEmpresa);
        q.ParamByName(QStringLiteral("PTabela")).SetAsString(tabela);
        q.ExecSQL();
        return q.RowsAffected() > 0;
    };
    // When the row is missing it is created with ULTIMO 0. If the insert fails and a second lock
    // attempt still finds no row, the insert's error is rethrown.
    if (!trava()) {
        try {
            TQueryBdeDbExpress i(conexao);
            i.SQL().SetText(QStringLiteral(
                "insert into NUMERACAORECEITA (CODEMPRESA, TABELA, ULTIMO) values (:PEmpresa, :PTabela, 0)"));
            i.ParamByName(QStringLiteral("PEmpresa")).SetAsString(codEmpresa);
            i.ParamByName(QStringLiteral("PTabela")).SetAsString(tabela);
            i.ExecSQL();
        } catch (const std::exception&) {
            // Another station created the row first (and has committed it by
            // now): take its lock instead.
            if (!trava())
                throw;
        }
    }
    // The new code is one above the larger of the table's highest code and ULTIMO, so codes
    // already present in the table are not handed out again. An empty table, or a code that is not
    // a number, contributes 0.
    qint64 maior = 0;
    {
        TQueryBdeDbExpress q(conexao);
        // The table name is built into the text. The only callers are the two FNovoCodigo methods,
        // which pass fixed names.
        q.SQL().SetText(QStringLiteral("select max(CODIGO) as MAIOR from %1 where CODEMPRESA = :PEmpresa").arg(tabela));
        q.ParamByName(QStringLiteral("PEmpresa")).SetAsString(codEmpresa);
        q.Open();
        if (!q.IsEmpty())
            maior = q.FieldByName(QStringLiteral("MAIOR")).AsString().trimmed().toLongLong();
    }
    {
        TQueryBdeDbExpress q(conexao);
        q.SQL().SetText(QStringLiteral("select ULTIMO from NUMERACAORECEITA where CODEMPRESA = :PEmpresa and TABELA = :PTabela"));
        q.ParamByName(QStringLiteral("PEmpresa")).SetAsString(codEmpresa);
        q.ParamByName(QStringLiteral("PTabela")).SetAsString(tabela);
        q.Open();
        if (!q.IsEmpty())
            maior = std::max<qint64>(maior, q.FieldByName(QStringLiteral("ULTIMO")).AsLargeInt());
    }
    // With max(CODIGO) "00000041" and ULTIMO 40, maior is 41, novo is 42, ULTIMO becomes 42, and
    // the result is "00000042". The width of 8 is a minimum, so larger numbers are not cut.
    const qint64 novo = maior + 1;
    {
        TQueryBdeDbExpress q(conexao);
        q.SQL().SetText(QStringLiteral(
            "update NUMERACAORECEITA set ULTIMO = :PUltimo where CODEMPRESA = :PEmpresa and TABELA = :PTabela"));
        q.ParamByName(QStringLiteral("PUltimo")).SetAsLargeInt(novo);
        q.ParamByName(QStringLiteral("PEmpresa")).SetAsString(codEmpresa);
        q.ParamByName(QStringLiteral("PTabela")).SetAsString(tabela);
        q.ExecSQL();
    }
    return QStringLiteral("%1").arg(novo, 8, 10, QLatin1Char('0'));
}

// Binds the header parameters that insert and update share; each caller binds CODPEDIDO,
// TIPOPEDIDO and the key itself. The lab programming date and the prescription date are always
// written, using OrigemDatas when empty. The lab exit and delivery dates become null when empty.
void ParametrosCabecalho(TQueryBdeDbExpress& q, const TReceita& r)
{
    auto p = [&q](const char* nome) -> TParam& { return q.ParamByName(QLatin1String(nome)); };
    p("DATAPROGLABORATORIO").SetValue(FDataReceitaParaBanco(r.DataProgLaboratorio, false));
    p("DATASAIDALABORATORIO").SetValue(FDataReceitaParaBanco(r.DataSaidaLaboratorio, true));
    p("CODSTATUSRECEITA").SetAsString(r.CodStatusReceita());
    p("DATAENTREGARECEITA").SetValue(FDataReceitaParaBanco(r.DataEntregaReceita, true));
    p("DATARECEITA").SetValue(FDataReceitaParaBanco(r.DataReceita, false));
    p("CODCLIENTE").SetAsString(r.CodCliente);
    // An empty doctor is no doctor (the key to MEDICO refuses an empty text).
    p("CODMEDICO").SetValue(r.CodMedico.trimmed().isEmpty() ? QVariant() : QVariant(r.CodMedico));
    p("TRATAMENTO").SetAsString(r.Tratamento);
    p("COR").SetAsString(r.Cor);
    p("OBSERVACAO").SetAsString(r.Observacao);
    p("CANCELADA").SetAsInteger(r.Cancelada ? 1 : 0);
    p("AGUARDANDORECEITA").SetAsInteger(r.AguardandoReceita);
}

// Nine columns per eye, in eye order: CODPROD, CODGRADE, LENTEEQUILIBRIO, then the six measures,
// for 36 in all. ParametrosOlhos binds parameters under exactly these names, so both lists have to
// change together.
QStringList ColunasOlhos()
{
    QStringList c;
    for (int o = 0; o < TItensReceita::NumOlhos; ++o) {
        const QString e = TItensReceita::Prefixo(o) + QLatin1Char('_');
        c << e + QStringLiteral("CODPROD") << e + QStringLiteral("CODGRADE") << e + QStringLiteral("LENTEEQUILIBRIO");
        for (int m = 0; m < TItensReceita::NumMedidas; ++m)
            c << e + TItensReceita::SufixoMedida(m);
    }
    return c;
}

void ParametrosOlhos(TQueryBdeDbExpress& q, const TItensReceita& itens)
{
    for (int o = 0; o < TItensReceita::NumOlhos; ++o) {
        const QString e = TItensReceita::Prefixo(o) + QLatin1Char('_');
        const TOlhoReceita& olho = itens[o];
        q.ParamByName(e + QStringLiteral("CODPROD")).SetAsString(olho.CodProd);
        q.ParamByName(e + QStringLiteral("CODGRADE")).SetAsString(olho.CodGrade);
        q.ParamByName(e + QStringLiteral("LENTEEQUILIBRIO")).SetAsInteger(olho.LenteEquilibrio);
        for (int m = 0; m < TItensReceita::NumMedidas; ++m)
            q.ParamByName(e + TItensReceita::SufixoMedida(m)).SetAsFloat(olho.Medida(m));
    }
}

// Each call takes a fresh eye-entries code from the numbering. The value list comes from joining
// the columns with ", :" after the leading ":" in the template, giving ":LOD_CODPROD,
// :LOD_CODGRADE, ...".
void InsereOlhos(QObject* conexao, const TItensReceita& itens, const QString& codCab, const QString& codEmpresa)
{
    const QString codigo = TItensReceita::FNovoCodigo(conexao, codEmpresa);
    const QStringList colunas = ColunasOlhos();
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(QStringLiteral("insert into RECEITAOFTALMOLOGICA (CODIGO, CODCABRECEITAOFT, CODEMPRESA, %1) "
                                   "values (:CODIGO, :CODCABRECEITAOFT, :CODEMPRESA, :%2)")
                        .arg(colunas.join(QStringLiteral(", ")), colunas.join(QStringLiteral(", :"))));
    q.ParamByName(QStringLiteral("CODIGO")).SetAsString(codigo);
    q.ParamByName(QStringLiteral("CODCABRECEITAOFT")).SetAsString(codCab);
    q.ParamByName(QStringLiteral("CODEMPRESA")).SetAsString(codEmpresa);
    ParametrosOlhos(q, itens);
    q.ExecSQL();
}

} // namespace

// A valid date other than OrigemDatas becomes that day at midnight. An invalid date, or
// OrigemDatas itself, becomes null or OrigemDatas, depending on nuloQuandoVazia.
QVariant FDataReceitaParaBanco(const QDate& data, bool nuloQuandoVazia)
{
    if (data.isValid() && data != OrigemDatas)
        return QDateTime(data, QTime(0, 0));
    return nuloQuandoVazia ? QVariant() : QVariant(QDateTime(OrigemDatas, QTime(0, 0)));
}

// The time part is dropped. Null and OrigemDatas both give an invalid QDate.
QDate FDataReceitaDoBanco(const QVariant& valor)
{
    if (valor.isNull() || !valor.isValid())
        return QDate();
    const QDate d = valor.toDateTime().date();
    return d == OrigemDatas ? QDate() : d;
}

// ---------------------------------------------------------------- eyes

void TOlhoReceita::Retira()
{
    CodProd.clear();
    CodGrade.clear();
    Descricao.clear();
    // Measures become MedidaNaoInformada, unlike the default of 0 that a new TOlhoReceita has.
    for (int m = 0; m < TItensReceita::NumMedidas; ++m)
        Medida(m) = MedidaNaoInformada;
    LenteEquilibrio = 0;
}

// Indices 0 to 4 map in SufixoMedida order; every other index, negatives included, returns Prisma.
double& TOlhoReceita::Medida(int i)
{
    switch (i) {
    case 0: return Esferico;
    case 1: return Cilindrico;
    case 2: return Eixo;
    case 3: return Dp;
    case 4: return Ap;
    default: return Prisma;
    }
}

double TOlhoReceita::Medida(int i) const
{
    // Only reads through the reference, so casting away const here changes nothing.
    return const_cast<TOlhoReceita*>(this)->Medida(i);
}

QString TItensReceita::Prefixo(int olho)
{
    // There is no range check; olho must be 0 to 3, in the order of the Olho enum.
    static const char* const nomes[] = {"LOD", "LOE", "POD", "POE"};
    return QLatin1String(nomes[olho]);
}

QString TItensReceita::SufixoMedida(int medida)
{
    // There is no range check; medida must be 0 to NumMedidas - 1.
    static const char* const nomes[] = {"ESFERICO", "CILINDRICO", "EIXO", "DP", "AP", "PRISMA"};
    return QLatin1String(nomes[medida]);
}

bool TItensReceita::TemProduto() const
{
    for (const TOlhoReceita& o : Olhos)
        if (o.TemProduto())
            return true;
    return false;
}

// The product filter sits in the join condition, so only that product's family row is returned.
// The result is false for an unknown product, a null flag, or any flag value other than 1.
bool TItensReceita::FProdutoExigeReceita(QObject* conexao, const QString& codProd)
{
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(QStringLiteral("select Familia.ReceitasObrigatorias from Familia inner join Produto "
                                   "on Produto.CodFamilia = Familia.Codigo and Produto.CodProd = :PCodProd"));
    q.ParamByName(QStringLiteral("PCodProd")).SetAsString(codProd);
    q.Open();
    return !q.IsEmpty() && !q.FieldByName(QStringLiteral("RECEITASOBRIGATORIAS")).IsNull()
        && q.FieldByName(QStringLiteral("RECEITASOBRIGATORIAS")).AsFloat() == 1;
}

QString TItensReceita::FNovoCodigo(QObject* conexao, const QString& codEmpresa)
{
    return ProximoCodigoSerializado(conexao, QStringLiteral("RECEITAOFTALMOLOGICA"), codEmpresa);
}

// ---------------------------------------------------------------- header

void TReceita::SetCodStatusReceita(const QString& codigo)
{
    // For a code outside the table, StatusReceita keeps whatever value it had before.
    m_codStatus = codigo;
    static const QHash<QString, QString> descricoes = {
        {QStringLiteral("01"), QStringLiteral("STAND BY")},     {QStringLiteral("02"), QStringLiteral("NO LABORATORIO")},
        {QStringLiteral("03"), QStringLiteral("SERVICO PRONTO")}, {QStringLiteral("04"), QStringLiteral("ENTREGUE")},
        {QStringLiteral("05"), QStringLiteral("CANCELADO")}};
    auto it = descricoes.find(codigo);
    if (it != descricoes.end())
        StatusReceita = it.value();
}

QString TReceita::FNovoCodigo(QObject* conexao, const QString& codEmpresa)
{
    return ProximoCodigoSerializado(conexao, QStringLiteral("CAB_RECEITAOFTALMOLOGICA"), codEmpresa);
}

// A code is returned only when that header belongs to the given order, type and company.
// PGravaReceitas relies on this to choose between update and insert.
QString TReceita::FCodigoGravado(QObject* conexao, const QString& codPedido, const QString& tipoPedido,
                                 const QString& codEmpresa, const QString& codigo)
{
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(QStringLiteral("select Codigo from Cab_ReceitaOftalmologica where CodPedido = :PCodPedido "
                                   "and TipoPedido = :PTipoPedido and CodEmpresa = :PCodEmpresa and Codigo = :PCodigo"));
    q.ParamByName(QStringLiteral("PCodPedido")).SetAsString(codPedido);
    q.ParamByName(QStringLiteral("PTipoPedido")).SetAsString(tipoPedido);
    q.ParamByName(QStringLiteral("PCodEmpresa")).SetAsString(codEmpresa);
    q.ParamByName(QStringLiteral("PCodigo")).SetAsString(codigo);
    q.Open();
    return q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("CODIGO")).AsString();
}

QString TReceita::FDescricaoGrade(QObject* conexao, const QString& codProd, const QString& codGrade)
{
    return TProdGrade::FDescricaoGrade(conexao, codProd, codGrade);
}

// ---------------------------------------------------------------- list

int TColReceitas::Add(PReceita receita)
{
    // Returns the index of the new entry, which is Count() - 1 after the append.
    m_itens.append(std::move(receita));
    return int(m_itens.size()) - 1;
}

PReceita TColReceitas::FLocalizaReceita(const QString& codigo, const QString& codEmpresa) const
{
    // The whole list is scanned and each match replaces the previous one, so the last match is
    // returned.
    PReceita achada;
    for (const PReceita& r : m_itens)
        if (r->Codigo == codigo && r->CodEmpresa == codEmpresa)
            achada = r;
    return achada;
}

void TColReceitas::PEsvaziaLista(TColReceitas& lista)
{
    // Only this list's references are dropped; DataPrevistaEntrega is left unchanged.
    lista.m_itens.clear();
}

std::unique_ptr<TColReceitas> TColReceitas::FReceitasPedido(const QString& codPedido, const QString& tipoPedido,
                                                            const QString& codEmpresa, const TColReceitas& lista)
{
    // The new list holds the same shared prescriptions, so changes made through either list show
    // in both.
    auto nova = std::make_unique<TColReceitas>();
    for (const PReceita& r : lista.m_itens)
        if (r->CodPedido == codPedido && r->TipoPedido == tipoPedido && r->CodEmpresa == codEmpresa)
            nova->Add(r);
    return nova;
}

void TColReceitas::PCarregaReceitasPedido(QObject* conexao, TColReceitas& lista, const QString& codPedido,
                                          const QString& tipoPedido, const QString& codEmpresa)
{
    // The list is emptied first. DataPrevistaEntrega ends up as the value of the last row read,
    // and is left unchanged when no row matches.
    PEsvaziaLista(lista);
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(SelectCabecalho()
                    + QStringLiteral("where Cab_ReceitaOftalmologica.codpedido = :PCodPedido "
                                     "and Cab_ReceitaOftalmologica.tipopedido = :PTipoPedido "
                                     "and Cab_ReceitaOftalmologica.codempresa = :PCodEmpresa "
                                     "order by Cab_ReceitaOftalmologica.CodEmpresa, Cab_ReceitaOftalmologica.CodPedido"));
    q.ParamByName(QStringLiteral("PCodPedido")).SetAsString(codPedido);
    q.ParamByName(QStringLiteral("PTipoPedido")).SetAsString(tipoPedido);
    q.ParamByName(QStringLiteral("PCodEmpresa")).SetAsString(codEmpresa);
    q.Open();
    TCacheGrades grades;
    while (!q.Eof()) {
        PReceita r = ReceitaDaLinha(conexao, q, grades);
        lista.DataPrevistaEntrega = r->DataPrevistaEntrega;
        lista.Add(r);
        q.Next();
    }
}

// Appends to lista without emptying it. Names and values pair up by position and stop at the
// shorter list. Only columns in ColunasCabecalho are put into the SQL text. Empty values and the
// empty date mask "/  /" add no condition. With campos "CodCliente;Cor", the text gains " And
// Cab_ReceitaOftalmologica.CODCLIENTE = :PCODCLIENTE" and the same for COR.
void TColReceitas::PCarregaReceitasFiltro(QObject* conexao, TColReceitas& lista, const QVariantList& valores,
                                          const QString& campos)
{
    QString condicoes;
    QList<QPair<QString, QVariant>> parametros;
    const QStringList nomes = campos.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (int i = 0; i < nomes.size() && i < valores.size(); ++i) {
        const QString coluna = nomes.at(i).trimmed().toUpper();
        if (!ColunasCabecalho.contains(coluna))
            continue; // only the header's own columns
        const QString texto = valores.at(i).toString().trimmed();
        if (texto.isEmpty() || texto == QLatin1String("/  /"))
            continue;
        const QString parametro = QStringLiteral("P") + coluna;
        condicoes += QStringLiteral(" And Cab_ReceitaOftalmologica.%1 = :%2").arg(coluna, parametro);
        // Any column whose name contains DATA is compared as a midnight date-time. A QDate value
        // is used as it is; text is parsed as dd/MM/yyyy.
        if (coluna.contains(QLatin1String("DATA"))) {
            QDate d = valores.at(i).typeId() == QMetaType::QDate ? valores.at(i).toDate()
                                                                  : QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
            parametros.append({parametro, QDateTime(d, QTime(0, 0))});
        } else {
            parametros.append({parametro, valores.at(i).toString()});
        }
    }
    TQueryBdeDbExpress q(conexao);
    // "Where 1 = 1" lets every condition begin with " And", even when none is added.
    q.SQL().SetText(SelectCabecalho() + QStringLiteral("Where 1 = 1") + condicoes
                    + QStringLiteral(" order by Cab_ReceitaOftalmologica.CodEmpresa, Cab_ReceitaOftalmologica.CodPedido"));
    for (const auto& p : parametros)
        q.ParamByName(p.first).SetValue(p.second);
    q.Open();
    TCacheGrades grades;
    while (!q.Eof()) {
        lista.Add(ReceitaDaLinha(conexao, q, grades));
        q.Next();
    }
}

// A prescription whose code is positive and found in its own order, type and company updates its
// header and its eye row. Any other prescription is inserted as a new header under the codEmpresa,
// codPedido and tipoPedido arguments, with a new eye row.
void TColReceitas::PGravaReceitas(QObject* conexao, const TColReceitas& lista, const QString& codPedido,
                                  const QString& codEmpresa, const QString& tipoPedido, int naoUsado)
{
    Q_UNUSED(naoUsado);
    static const QString colunasCab = QStringLiteral(
        "CODPEDIDO, TIPOPEDIDO, DATAPROGLABORATORIO, DATASAIDALABORATORIO, CODSTATUSRECEITA, DATAENTREGARECEITA, "
        "DATARECEITA, CODCLIENTE, CODMEDICO, TRATAMENTO, COR, OBSERVACAO, CANCELADA, AGUARDANDORECEITA");
    const QStringList colunasOlhos = ColunasOlhos();
    for (const PReceita& r : lista.m_itens) {
        const QString gravado = TReceita::FCodigoGravado(conexao, r->CodPedido, r->TipoPedido, r->CodEmpresa, r->Codigo);
        // Codes that exist only in memory are negative, so toLongLong() gives no positive value
        // and they take the insert path.
        if (!gravado.isEmpty() && gravado.toLongLong() > 0) {
            {
                QStringList sets;
                // Builds "CODPEDIDO = :CODPEDIDO, TIPOPEDIDO = :TIPOPEDIDO, ..."; each parameter
                // carries its column's name, which is the name ParametrosCabecalho binds.
                for (const QString& c : colunasCab.split(QStringLiteral(", ")))
                    sets << c + QStringLiteral(" = :") + c;
                TQueryBdeDbExpress q(conexao);
                q.SQL().SetText(QStringLiteral("update CAB_RECEITAOFTALMOLOGICA set %1 "
                                               "where CODIGO = :PCodigo and CODEMPRESA = :PCodEmpresa")
                                    .arg(sets.join(QStringLiteral(", "))));
                // The update takes order and type from the prescription, not from the arguments.
                q.ParamByName(QStringLiteral("CODPEDIDO")).SetAsString(r->CodPedido);
                q.ParamByName(QStringLiteral("TIPOPEDIDO")).SetAsString(r->TipoPedido);
                ParametrosCabecalho(q, *r);
                q.ParamByName(QStringLiteral("PCodigo")).SetAsString(r->Codigo);
                q.ParamByName(QStringLiteral("PCodEmpresa")).SetAsString(r->CodEmpresa);
                q.ExecSQL();
            }
            QStringList sets;
            for (const QString& c : colunasOlhos)
                sets << c + QStringLiteral(" = :") + c;
            TQueryBdeDbExpress q(conexao);
            q.SQL().SetText(QStringLiteral("update RECEITAOFTALMOLOGICA set CODCABRECEITAOFT = :PCodCab, %1 "
                                           "where CODIGO = :PCodigo and CODEMPRESA = :PCodEmpresa")
                                .arg(sets.join(QStringLiteral(", "))));
            // The eye row is found by its own code and tied back to the header's code.
            // Itens.Codigo is empty when the header had no eye row at load time, and then the
            // update matches nothing.
            q.ParamByName(QStringLiteral("PCodCab")).SetAsString(r->Codigo);
            ParametrosOlhos(q, r->Itens);
            q.ParamByName(QStringLiteral("PCodigo")).SetAsString(r->Itens.Codigo);
            q.ParamByName(QStringLiteral("PCodEmpresa")).SetAsString(r->CodEmpresa);
            q.ExecSQL();
            // A header without its eye row gets one, so the measures typed are kept.
            if (q.RowsAffected() == 0)
                InsereOlhos(conexao, r->Itens, r->Codigo, r->CodEmpresa);
            continue;
        }
        // New headers are numbered and stored under the codEmpresa argument, not under
        // r->CodEmpresa.
        const QString codigo = TReceita::FNovoCodigo(conexao, codEmpresa);
        {
            TQueryBdeDbExpress q(conexao);
            q.SQL().SetText(QStringLiteral("insert into CAB_RECEITAOFTALMOLOGICA (CODIGO, CODEMPRESA, %1) "
                                           "values (:PCodigo, :PCodEmpresa, :%2)")
                                .arg(colunasCab, QString(colunasCab).replace(QStringLiteral(", "), QStringLiteral(", :"))));
            q.ParamByName(QStringLiteral("PCodigo")).SetAsString(codigo);
            q.ParamByName(QStringLiteral("PCodEmpresa")).SetAsString(codEmpresa);
            q.ParamByName(QStringLiteral("CODPEDIDO")).SetAsString(codPedido);
            q.ParamByName(QStringLiteral("TIPOPEDIDO")).SetAsString(tipoPedido);
            ParametrosCabecalho(q, *r);
            q.ExecSQL();
        }
        InsereOlhos(conexao, r->Itens, codigo, codEmpresa);
    }
}

// For each prescription the eye rows go first and the header second, so no eye row is left behind
// for a removed header.
void TColReceitas::PExcluiReceitas(QObject* conexao, const TColReceitas& lista)
{
    for (const PReceita& r : lista.m_itens) {
        {
            TQueryBdeDbExpress q(conexao);
            q.SQL().SetText(QStringLiteral("delete from RECEITAOFTALMOLOGICA where CodCabReceitaOft = :PCodigo "
                                           "and CodEmpresa = :PCodEmpresa"));
            q.ParamByName(QStringLiteral("PCodigo")).SetAsString(r->Codigo);
            q.ParamByName(QStringLiteral("PCodEmpresa")).SetAsString(r->CodEmpresa);
            q.ExecSQL();
        }
        TQueryBdeDbExpress q(conexao);
        q.SQL().SetText(QStringLiteral("delete from CAB_RECEITAOFTALMOLOGICA where Codigo = :PCodigo "
                                       "and CodEmpresa = :PCodEmpresa"));
        q.ParamByName(QStringLiteral("PCodigo")).SetAsString(r->Codigo);
        q.ParamByName(QStringLiteral("PCodEmpresa")).SetAsString(r->CodEmpresa);
        q.ExecSQL();
    }
}

int TColReceitas::FQtdeReceitasProduto(const QString& codProd, const QString& codGrade) const
{
    // A blank product counts as 0, so eyes without a product are never counted.
    if (codProd.trimmed().isEmpty())
        return 0;
    int n = 0;
    // Eyes are counted, not prescriptions: one prescription with the same product and grade in
    // both lenses counts 2. Grades compare as exact text.
    for (const PReceita& r : m_itens)
        for (const TOlhoReceita& o : r->Itens.Olhos)
            if (o.CodProd == codProd && o.CodGrade == codGrade)
                ++n;
    return n;
}

bool TColReceitas::FReceitasCobremQuantidade(const QString& codProd, const QString& codGrade,
                                             const QString& quantidade) const
{
    // With quantidade "2" and three matching eyes, 2 <= 3 gives true.
    return FTextoParaValor(quantidade) <= FQtdeReceitasProduto(codProd, codGrade);
}

void TColReceitas::PRetiraProdutoReceitas(TColReceitas& lista, const QString& codProd, const QString& codGrade,
                                          std::unique_ptr<TColReceitas>& excluidas)
{
    // Walking backwards lets Delete(i) run without shifting entries that have not been visited
    // yet.
    for (int i = lista.Count() - 1; i >= 0; --i) {
        // Holding its own shared pointer keeps the prescription alive after Delete. Its eyes are
        // cleared in place, so every list sharing it sees the change.
        PReceita r = lista.m_itens.at(i);
        for (TOlhoReceita& o : r->Itens.Olhos)
            if (o.CodProd == codProd && o.CodGrade == codGrade)
                o.Retira();
        // A prescription that still has any other product stays in lista, with only the matching
        // eyes cleared.
        if (r->Itens.TemProduto())
            continue;
        if (!excluidas)
            excluidas = std::make_unique<TColReceitas>();
        // Checking by code and company keeps a prescription from entering excluidas twice.
        if (!excluidas->FLocalizaReceita(r->Codigo, r->CodEmpresa))
            excluidas->Add(r);
        lista.Delete(i);
    }
}
