/*
 * Gathers the salesperson register's database work on one connection. This covers the setting
 * flags read from PARAPDV and PARACAD, existence and name look-ups, the rows that keep a
 * salesperson from being deleted, supplier and postal-code reads for filling the form, the listing
 * and the commission levels. Most methods bind their values and run a local query, while the Abre
 * methods load a query the caller owns and leave it open for the caller to read. The static
 * members return SQL text for the screens, except AplicaFiltroPesquisa, which reopens a table, and
 * GravaComissoesPorNivel is the only method that opens a transaction of its own.
 */
#include "registers/commercial/ConsultasCdVende.h"

#include "core/GravadorRegistro.h"
#include "core/db/Query.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"
#include "core/entidades/Cidade.h"
#include "core/entidades/Estado.h"
#include "core/entidades/Filial.h"
#include "core/entidades/Fornecedor.h"
#include "core/entidades/Parametros.h"

#include <QStringList>
#include <QVariantList>

QString TConsultasCdVende::ConsultaEstado()
{
    return Entidades::Estado::SqlEstadoPorEstado();
}

QString TConsultasCdVende::ConsultaCidade()
{
    return Entidades::Cidade::SqlCodCidadePorCodCidade();
}

bool TConsultasCdVende::UsaPrecoDoVendedor() const
{
    // The flag holds only when the column, trimmed, is exactly "S"; any other text, a lowercase
    // "s" included, gives false.
    return FPrimeiroTexto(m_conexao, QStringLiteral("select first 1 USAPRECODOVENDEDOR from PARAPDV")).trimmed()
           == QLatin1String("S");
}

QString TConsultasCdVende::BloqueiaCpfCgc() const
{
    return Entidades::ParaFat::BloqueiaCpfCgc(m_conexao).trimmed();
}

bool TConsultasCdVende::NetworkMarketing() const
{
    return FPrimeiroTexto(m_conexao, QStringLiteral(" Select first 1 NetworkMarketing From ParaPDV ")).trimmed()
           == QLatin1String("S");
}

bool TConsultasCdVende::FilialExiste(const QString& codEmpresa) const
{
    return Entidades::Filial::Existe(m_conexao, codEmpresa);
}

bool TConsultasCdVende::DocumentoCadastrado(const QString& cgcCpf) const
{
    // Matches any salesperson holding the document, the one being edited included.
    return FExisteLinha(m_conexao, QStringLiteral("select CGCCPF from VENDEND where CGCCPF = :P1"), {cgcCpf});
}

bool TConsultasCdVende::CodBarrasDeOutro(const QString& codBarras, const QString& codVendedor) const
{
    // The salesperson's own row is excluded, so keeping an unchanged bar code on an edit is not
    // reported as taken.
    return FExisteLinha(m_conexao,
                        QStringLiteral("select CODVENDEDOR from VENDEND where CODBARRASVEND = :P1 and CODVENDEDOR <> :P2"),
                        {codBarras, codVendedor});
}

QString TConsultasCdVende::NomeFornecedor(const QString& codFornec) const
{
    return Entidades::Fornecedor::Nome(m_conexao, codFornec);
}

// nome is written only when a row is found; when the method returns false it keeps whatever the
// caller passed in.
bool TConsultasCdVende::FornecedorExiste(const QString& codFornec, QString& nome) const
{
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(Entidades::Fornecedor::SqlNomePorCodFornecNomeado());
    q.ParamByName(QStringLiteral("PCodFornec")).SetAsString(codFornec);
    q.Open();
    if (q.IsEmpty())
        return false;
    nome = q.FieldByName(QStringLiteral("NOME")).AsString();
    return true;
}

QString TConsultasCdVende::Supervisor(const QString& codVendedor) const
{
    return FPrimeiroTexto(m_conexao, QStringLiteral(" Select CodSupervisor From Vendend Where CodVendedor = :P1 "),
                          {codVendedor});
}

QString TConsultasCdVende::TipoVendedor(const QString& codVendedor) const
{
    return FPrimeiroTexto(m_conexao, QStringLiteral(" Select TipoVendedor From Vendend Where CodVendedor = :P1"),
                          {codVendedor})
        .trimmed();
}

int TConsultasCdVende::NiveisComissao(const QString& codVendedor) const
{
    // count always returns exactly one row, so an unknown salesperson gives 0.
    return FPrimeiroValor(m_conexao,
                          QStringLiteral(" Select Count(CodVendedor) As Quantidade From "
                                         "ComissaoNivel Where CodVendedor = :P1"),
                          {codVendedor})
        .toInt();
}

bool TConsultasCdVende::PracaExiste(const QString& codPraca) const
{
    return FExisteLinha(m_conexao, QStringLiteral("select first 1 1 from PRACTRA where CODPRACA = :P1"), {codPraca});
}

QString TConsultasCdVende::NomeCidade(const QString& codCidade) const
{
    return Entidades::Cidade::Cidade(m_conexao, codCidade);
}

QString TConsultasCdVende::NomeRota(const QString& codRota) const
{
    return FPrimeiroTexto(m_conexao, QStringLiteral("select NOMEROTA from ROTAS where CODROTA = :P1"), {codRota});
}

QString TConsultasCdVende::CodigoCidade(const QString& cidade, const QString& uf) const
{
    // The stored city name is upper-cased, but the argument is compared as given, so the caller
    // must pass it in upper case, as EnderecoDoCep does. When names repeat, first 1 takes a single
    // match.
    return FPrimeiroTexto(m_conexao,
                          QStringLiteral("select first 1 CODCIDADE from CIDADES where upper(CIDADE) = :P1 "
                                         "and ESTADO = :P2"),
                          {cidade, uf});
}

QStringList TConsultasCdVende::Usos(const QString& codVendedor) const
{
    QStringList usos;
    // Both salesperson columns of an order are tested, each through its own parameter bound to the
    // same code. An empty result means no order, quote or invoice names the salesperson.
    if (FExisteLinha(m_conexao,
                     QStringLiteral("select first 1 1 from PEDIDOC where CODVENDEDOR = :P1 or CODVENDEDOR2 = :P2"),
                     {codVendedor, codVendedor}))
        usos << QStringLiteral("pedido");
    if (FExisteLinha(m_conexao, QStringLiteral("select first 1 1 from ORCCABE where CODVENDEDOR = :P1"), {codVendedor}))
        usos << QStringLiteral("orçamento");
    if (FExisteLinha(m_conexao, QStringLiteral("select first 1 1 from NFSAIDC where CODVENDEDOR = :P1"), {codVendedor}))
        usos << QStringLiteral("Nota fiscal");
    return usos;
}

void TConsultasCdVende::AbreFornecedor(TQueryBdeDbExpress& q, const QString& codFornec) const
{
    q.SQL().SetText(QStringLiteral(" Select Nome, Pessoa_FJ, CGCCPF, Endereco, Bairro, CodCidade, CEP, Estado, Fone, "
                                   "Email, InscEst From Fornece Where CodFornec = :PCodFornec"));
    q.ParamByName(QStringLiteral("PCodFornec")).SetAsString(codFornec);
    q.Open();
}

void TConsultasCdVende::AbreCep(TQueryBdeDbExpress& q, const QString& cep) const
{
    q.SQL().SetText(Entidades::Cidade::SqlPrimeiros2RuaBairro1CidadeUfPorCep());
    q.ParamByName(QStringLiteral("PCep")).SetAsString(cep);
    q.Open();
}

QHash<QString, QString> TConsultasCdVende::DadosFornecedor(const QString& codFornec) const
{
    TQueryBdeDbExpress q(m_conexao);
    AbreFornecedor(q, codFornec);
    QHash<QString, QString> dados;
    if (q.IsEmpty())
        return dados;
    // The keys are the upper-case column names, spelled as FieldByName is given them, and every
    // value is trimmed.
    for (const char* coluna : {"NOME", "PESSOA_FJ", "CGCCPF", "ENDERECO", "BAIRRO", "CODCIDADE", "CEP", "ESTADO", "FONE",
                               "EMAIL", "INSCEST"})
        dados.insert(QLatin1String(coluna), q.FieldByName(QLatin1String(coluna)).AsString().trimmed());
    return dados;
}

TConsultasCdVende::TEnderecoCep TConsultasCdVende::EnderecoDoCep(const QString& cep) const
{
    TEnderecoCep e;
    TQueryBdeDbExpress q(m_conexao);
    AbreCep(q, cep);
    // With no row for the CEP, achou and varios stay false and every text stays empty.
    if (q.IsEmpty())
        return e;
    e.achou = true;
    e.rua = q.FieldByName(QStringLiteral("RUA")).AsString().trimmed().toUpper();
    e.bairro = q.FieldByName(QStringLiteral("BAIRRO1")).AsString().trimmed().toUpper();
    const QString cidade = q.FieldByName(QStringLiteral("CIDADE")).AsString().trimmed().toUpper();
    e.uf = q.FieldByName(QStringLiteral("UF")).AsString().trimmed().toUpper();
    // Stepping once past the first row tells whether the CEP has more than one row, which sets
    // varios; the values kept are those of the first row.
    q.Next();
    e.varios = !q.Eof();
    // Runs after the address is read because it needs the upper-cased city name and state taken
    // from that first row.
    e.codCidade = CodigoCidade(cidade, e.uf);
    return e;
}

void TConsultasCdVende::AbreLista(TQueryBdeDbExpress& q, const QString& rota, bool desativados) const
{
    // The always-true 1 = 1 lets every later filter begin with " and ", whatever came before it.
    QString sql = QStringLiteral("select * from VENDEND where 1 = 1");
    QVariantList parametros;
    if (!rota.isEmpty()) {
        // The route in any of the ten route columns, bound as a value.
        QStringList colunas{QStringLiteral("CODROTA")};
        // CODROTA plus CODROTA2 to CODROTA10 gives ten columns, and each column takes its own
        // parameter, numbered from the list's size. For route "R1" this gives (CODROTA = :P1 or
        // CODROTA2 = :P2 ... or CODROTA10 = :P10), all ten bound to "R1".
        for (int i = 2; i <= 10; ++i)
            colunas << QStringLiteral("CODROTA%1").arg(i);
        QStringList condicoes;
        for (const QString& c : colunas) {
            parametros << rota;
            condicoes << QStringLiteral("%1 = :P%2").arg(c).arg(parametros.size());
        }
        sql += QStringLiteral(" and (") + condicoes.join(QStringLiteral(" or ")) + QLatin1Char(')');
    }
    if (!desativados)
        sql += QStringLiteral(" and coalesce(ATIVO, 'S') <> 'N'");
    sql += QStringLiteral(" order by CODVENDEDOR");
    q.SQL().SetText(sql);
    // Binds by the same 1-based names the loop above wrote into the SQL, so the values line up
    // with the columns in order.
    for (int i = 0; i < parametros.size(); ++i)
        q.ParamByName(QStringLiteral("P%1").arg(i + 1)).SetValue(parametros.at(i));
    q.Open();
}

void TConsultasCdVende::ApagaNiveis(const QString& codVendedor) const
{
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral(" Delete From ComissaoNivel Where CodVendedor = :PCodVendedor"));
    q.ParamByName(QStringLiteral("PCodVendedor")).SetAsString(codVendedor);
    // Removes every level of the salesperson; this method opens no transaction of its own.
    q.ExecSQL();
}

bool TConsultasCdVende::RotaExiste(const QString& codRota) const
{
    return FExisteLinha(m_conexao, QStringLiteral("select 1 from ROTAS where CODROTA = :P1"), {codRota});
}

QString TConsultasCdVende::ListaSupervisores()
{
    // Types "S" and "R" are the same ones SupervisorExiste accepts, so the list and the check
    // agree.
    return QStringLiteral("select CODVENDEDOR as CODIGO, NOME as MOSTRA from VENDEND where TIPOVENDEDOR in ('S', 'R') "
                          "order by NOME");
}

QString TConsultasCdVende::ListaPracas()
{
    // group by folds repeated code-and-description pairs into one entry, but a code stored with
    // two descriptions still shows twice.
    return QStringLiteral("select CODPRACA as CODIGO, DESCRICAO as MOSTRA from PRACTRA group by CODPRACA, DESCRICAO");
}

QString TConsultasCdVende::ListaFiliais()
{
    return Entidades::Filial::SqlCodigoMostraOrdemCodEmpresa();
}

bool TConsultasCdVende::SupervisorExiste(const QString& codVendedor) const
{
    return FExisteLinha(m_conexao,
                        QStringLiteral("select 1 from VENDEND where CODVENDEDOR = :P1 and TIPOVENDEDOR in ('S', 'R')"),
                        {codVendedor});
}

bool TConsultasCdVende::BloqueiaInscricao() const
{
    // Same rule as the other flags: only a trimmed "S" turns it on.
    return FPrimeiroTexto(m_conexao, QStringLiteral("select first 1 BLOQIEINVCLI from PARACAD")).trimmed()
           == QLatin1String("S");
}

QString TConsultasCdVende::ListaRotas()
{
    return QStringLiteral("select CODROTA as CODIGO, NOMEROTA as MOSTRA from ROTAS order by NOMEROTA");
}

QList<TConsultasCdVende::TComissaoNivel> TConsultasCdVende::ComissoesPorNivel(const QString& codVendedor) const
{
    QList<TComissaoNivel> comissoes;
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("Select ComissaoValor, ComissaoPercentual, Nivel From ComissaoNivel Where "
                                   "CodVendedor = :PCodVendedor Order By Nivel"));
    q.ParamByName(QStringLiteral("PCodVendedor")).SetAsString(codVendedor);
    q.Open();
    // Rows come by level, so index 0 holds the lowest one. Each entry is filled in the struct's
    // field order: level, value, percentage.
    for (; !q.Eof(); q.Next())
        comissoes.append({q.FieldByName(QStringLiteral("NIVEL")).AsInteger(),
                          q.FieldByName(QStringLiteral("COMISSAOVALOR")).AsFloat(),
                          q.FieldByName(QStringLiteral("COMISSAOPERCENTUAL")).AsFloat()});
    return comissoes;
}

void TConsultasCdVende::GravaComissoesPorNivel(const QString& codVendedor, const QList<TComissaoNivel>& comissoes) const
{
    // The delete and every insert share this one transaction, and it is confirmed only after the
    // last insert.
    TTransacao transacao(m_conexao);
    TQueryBdeDbExpress q(m_conexao);
    // With an empty code the stored levels are not deleted, but the inserts below still run with
    // that empty code.
    if (!codVendedor.isEmpty()) {
        q.SQL().SetText(QStringLiteral("Delete From ComissaoNivel Where CodVendedor = :PCodVendedor"));
        q.ParamByName(QStringLiteral("PCodVendedor")).SetAsString(codVendedor);
        q.ExecSQL();
    }
    // The insert text is set once; each level only rebinds the four parameters before ExecSQL.
    q.SQL().SetText(QStringLiteral("Insert Into ComissaoNivel (CodVendedor, Nivel, ComissaoValor, ComissaoPercentual) "
                                   "Values (:PCodVendedor, :PNivel, :PComissaoValor, :PComissaoPercentual)"));
    for (const TComissaoNivel& c : comissoes) {
        q.ParamByName(QStringLiteral("PCodVendedor")).SetAsString(codVendedor);
        q.ParamByName(QStringLiteral("PNivel")).SetAsInteger(c.nivel);
        q.ParamByName(QStringLiteral("PComissaoValor")).SetAsFloat(c.valor);
        q.ParamByName(QStringLiteral("PComissaoPercentual")).SetAsFloat(c.percentual);
        q.ExecSQL();
    }
    transacao.Confirma();
}

QString TConsultasCdVende::FiltroPesquisa(bool praca, bool tipo)
{
    // The name test is always present, and the other two tests are appended in a fixed order. With
    // both flags true the filter reads NOME like :PNome and CODPRACA = :PPraca and TIPOVENDEDOR =
    // :PTipo.
    QStringList condicoes{QStringLiteral("NOME like :PNome")};
    if (praca)
        condicoes << QStringLiteral("CODPRACA = :PPraca");
    if (tipo)
        condicoes << QStringLiteral("TIPOVENDEDOR = :PTipo");
    return condicoes.join(QStringLiteral(" and "));
}

void TConsultasCdVende::AplicaFiltroPesquisa(TTable& t, const QString& nome, const QString& praca, const QString& tipo)
{
    // The table is closed, filtered, bound and reopened in that order, so every parameter the new
    // filter names is bound before Open.
    t.Close();
    t.SetWhere(FiltroPesquisa(!praca.isEmpty(), !tipo.isEmpty()));
    // For "ana" the filter becomes NOME like "ANA%", and an empty name matches every non-null
    // name.
    t.ParamByName(QStringLiteral("PNome")).SetAsString(nome.toUpper() + QLatin1Char('%'));
    // Bound only when given, using the same emptiness tests passed to FiltroPesquisa, so each
    // bound parameter exists in the filter.
    if (!praca.isEmpty())
        t.ParamByName(QStringLiteral("PPraca")).SetAsString(praca);
    if (!tipo.isEmpty())
        t.ParamByName(QStringLiteral("PTipo")).SetAsString(tipo);
    t.Open();
}
