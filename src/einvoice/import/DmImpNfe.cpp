/*
 * Writes the records an imported NF-e needs into the database: the supplier and its city, the
 * carrier, the links between own products and supplier codes, and the stored XML of each imported
 * note. PImportaCadastrosNFe is the entry point. It keeps the grid's product map in m_mapa, then
 * writes the supplier, the RELPRFO links and the carrier, in that order. For existing suppliers
 * and carriers, a column is filled only when the database holds it null or blank. New rows get
 * document texts cut to the column widths. Typed grid values are kept in memory per note, keyed by
 * database, issuer, series and number.
 */
#include "einvoice/import/DmImpNfe.h"

#include "core/Excecoes.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/db/Comando.h"
#include "core/db/Conexao.h"
#include "einvoice/import/ConsultasProdutosImportadosNFe.h"
#include "einvoice/import/DadosConhecimentoNFe.h"
#include "einvoice/import/LeitorNFeImporta.h"
#include "core/entidades/Cfop.h"
#include "core/entidades/Cidade.h"
#include "core/entidades/Fornecedor.h"
#include "core/entidades/Produto.h"

#include <QDate>
#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>

#include <cmath>
#include <memory>
#include <optional>

namespace {

// Larguras das colunas escritas com textos do documento.
int Largura(const QString& coluna)
{
    // A column not listed here is cut at 100 characters.
    static const QHash<QString, int> l = {
        {QStringLiteral("NOME"), 50},        {QStringLiteral("NOMEFANTASIA"), 40}, {QStringLiteral("ENDERECO"), 50},
        {QStringLiteral("BAIRRO"), 30},      {QStringLiteral("ESTADO"), 2},        {QStringLiteral("CEP"), 8},
        {QStringLiteral("FONE"), 20},        {QStringLiteral("INSCEST"), 15},      {QStringLiteral("PESSOA_FJ"), 1},
        {QStringLiteral("CODCIDADE"), 5},    {QStringLiteral("CIDADE"), 30},       {QStringLiteral("CGCCPF"), 14},
        {QStringLiteral("CODMUNICIPIO"), 7}, {QStringLiteral("CODPRODFORNEC"), 20}};
    return l.value(coluna, 100);
}

// Corta keeps the leftmost characters, so a 60-character name keeps its first 50.
QString Corta(const QString& coluna, const QString& valor) { return valor.left(Largura(coluna)); }

// An own product code fits PRODUTO.CODPROD (six characters): a supplier's
// code (a 13-digit EAN, "MAO 0002") is never one, and the server refuses a
// parameter wider than the column it is compared with.
bool CabeNoCodProd(const QString& codigo) { return codigo.size() <= 6; }

// A column that holds only spaces counts as empty and is filled as if it were null.
bool Vazio(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

// A primeira linha de uma consulta, coluna a coluna; vazia quando não há.
// Inside a transaction the prepared statement is reused (one read per item).
QVariantMap Linha(TConexao* c, const QString& sql, const QVariantList& p)
{
    // q is declared here so it outlives every use of the reference r that FExecutaNaConexao
    // returns. Field names are uppercased, so callers can look up "CODCIDADE" whatever case the
    // driver reports.
    std::optional<QSqlQuery> q;
    QSqlQuery& r = FExecutaNaConexao(c, sql, p, q, true);
    QVariantMap m;
    if (r.next()) {
        const QSqlRecord rec = r.record();
        for (int i = 0; i < rec.count(); ++i)
            m.insert(rec.fieldName(i).toUpper(), r.value(i));
    }
    // finish releases the result set, which lets the reused prepared statement run again for the
    // next item.
    r.finish();
    return m;
}

// Consultas pequenas e repetidas (uma por item): dentro de uma transação o
// comando preparado é reaproveitado.
QVariant Primeiro(TConexao* c, const QString& sql, const QVariantList& p)
{
    std::optional<QSqlQuery> q;
    QSqlQuery& r = FExecutaNaConexao(c, sql, p, q, true);
    // Only the first column of the first row is read. No row gives a null QVariant, which
    // PrimeiroTexto turns into an empty text and Existe treats as absent.
    const QVariant v = r.next() ? r.value(0) : QVariant();
    r.finish();
    return v;
}

QString PrimeiroTexto(TConexao* c, const QString& sql, const QVariantList& p = {})
{
    const QVariant v = Primeiro(c, sql, p);
    return v.isNull() ? QString() : v.toString();
}

// The "select 1" probes return 1 when a row exists. A query whose first column is null would also
// count as absent.
bool Existe(TConexao* c, const QString& sql, const QVariantList& p) { return !Primeiro(c, sql, p).isNull(); }

} // namespace

TDmImpNfe::TDmImpNfe(TConexao* conexao) : m_conexao(conexao) {}

// One instance is created on the first call and shared afterwards. Each call replaces its
// connection, so every holder uses the connection passed last. m_mapa persists between calls.
TDmImpNfe& TDmImpNfe::Instancia(TConexao* conexao)
{
    static std::unique_ptr<TDmImpNfe> instancia;
    if (!instancia)
        instancia = std::make_unique<TDmImpNfe>(conexao);
    instancia->m_conexao = conexao;
    return *instancia;
}

void TDmImpNfe::Executa(const QString& sql, const QVariantList& valores)
{
    std::optional<QSqlQuery> q;
    FExecutaNaConexao(m_conexao, sql, valores, q, true);
}

// Only digits are compared. An empty document returns an empty code without querying; otherwise
// the result is the first supplier code with that CGCCPF.
QString TDmImpNfe::FCodFornecPorDocumento(const QString& cgcCpf)
{
    const QString doc = FSoDigitosNFe(cgcCpf);
    if (doc.isEmpty())
        return {};
    return PrimeiroTexto(m_conexao, Entidades::Fornecedor::SqlPrimeiroCodFornecPorCgcCpf(), {doc})
        .trimmed();
}

// CNPJ takes priority. A supplier found by CNPJ is updated as "J". Otherwise, with a CPF, the
// supplier is looked up by CPF and written as "F", and an empty code there creates a new one.
// Otherwise a new supplier is created with the CNPJ. With neither document, no supplier is
// written.
void TDmImpNfe::PImportaCadastrosNFe(TClassNFeImportaXML& leitor, const TMapaProdNFe& mapa)
{
    m_mapa = mapa;
    const QString cnpj = leitor.FEmitCNPJ().trimmed();
    const QString cpf = leitor.FEmitCPF().trimmed();
    if (!cnpj.isEmpty() || !cpf.isEmpty()) {
        QString cod = cnpj.isEmpty() ? QString() : FCodFornecPorDocumento(cnpj);
        if (!cod.isEmpty())
            PGravaFornecedorNFe(cod, cnpj, QStringLiteral("J"), leitor);
        else if (!cpf.isEmpty())
            PGravaFornecedorNFe(FCodFornecPorDocumento(cpf), cpf, QStringLiteral("F"), leitor);
        else
            PGravaFornecedorNFe(QString(), cnpj, QStringLiteral("J"), leitor);
    }
    // This must run after the supplier is written, because it finds the supplier's code by
    // document.
    PGravaRelProdFornec(leitor);
    const QString tcnpj = leitor.FTranspCNPJ().trimmed();
    const QString tcpf = leitor.FTranspCPF().trimmed();
    if (!tcnpj.isEmpty())
        PGravaTransportadoraNFe(tcnpj, leitor, QStringLiteral("J"));
    else if (!tcpf.isEmpty())
        PGravaTransportadoraNFe(tcpf, leitor, QStringLiteral("F"));
}

// The value is cut to the column's width before the update.
void TDmImpNfe::PAtualizaCampoFornecedor(const QString& coluna, const QString& valor, const QString& codFornec)
{
    // A coluna vem só das listas fixas desta classe; o valor é parâmetro.
    Executa(QStringLiteral("update FORNECE set %1 = :P1 where CODFORNEC = :P2").arg(coluna),
            {Corta(coluna, valor), codFornec});
}

void TDmImpNfe::PAtualizaCampoTransportadora(const QString& coluna, const QString& valor, const QString& codTranspt)
{
    Executa(QStringLiteral("update TRANSPT set %1 = :P1 where CODTRANSPT = :P2").arg(coluna),
            {Corta(coluna, valor), codTranspt});
}

// For an existing supplier, each listed column is written only when the database holds it null or
// blank and the document's text is not blank. A new supplier gets its code from FProximoCodFornec,
// which is empty under manual numbering and then raises. The city step runs last in both cases.
void TDmImpNfe::PGravaFornecedorNFe(const QString& codFornec, const QString& cgcCpf, const QString& pessoa,
                                    TClassNFeImportaXML& leitor)
{
    const QVariantMap atual =
        codFornec.isEmpty()
            ? QVariantMap()
            : Linha(m_conexao, Entidades::Fornecedor::SqlLinhaPorCodFornec(), {codFornec});
    const QString lgr = leitor.FEmitXLgr();
    // The address is "street, number". With no street the whole address is empty, even when a
    // number is present.
    const QString endereco = lgr.isEmpty() ? QString() : lgr + QStringLiteral(", ") + leitor.FEmitNro();
    QString cod = codFornec;
    if (!codFornec.isEmpty()) {
        const QList<QPair<QString, QString>> campos = {
            {QStringLiteral("NOME"), leitor.FEmitXNome()},
            {QStringLiteral("NOMEFANTASIA"), leitor.FEmitXFant().isEmpty() ? QString() : leitor.FEmitXNome()},
            {QStringLiteral("ENDERECO"), endereco},
            {QStringLiteral("BAIRRO"), leitor.FEmitXBairro()},
            {QStringLiteral("ESTADO"), leitor.FEmitUF()},
            {QStringLiteral("CEP"), FSoDigitosNFe(leitor.FEmitCEP())},
            {QStringLiteral("FONE"), FSoDigitosNFe(leitor.FEmitFone())},
            {QStringLiteral("INSCEST"), FSoDigitosNFe(leitor.FEmitIE())},
            {QStringLiteral("PESSOA_FJ"), pessoa}};
        for (const auto& [coluna, valor] : campos)
            if (Vazio(atual.value(coluna)) && !valor.trimmed().isEmpty())
                PAtualizaCampoFornecedor(coluna, valor, codFornec);
    } else {
        cod = FProximoCodFornec();
        if (cod.isEmpty())
            throw Exception(QStringLiteral("A numeração de fornecedores é manual: cadastre o fornecedor da NF-e antes "
                                           "de importá-la."));
        Executa(QStringLiteral("insert into FORNECE (CODFORNEC, NOME, NOMEFANTASIA, ENDERECO, BAIRRO, ESTADO, CEP, "
                               "FONE, INSCEST, CGCCPF, PESSOA_FJ, ATIVO) values (:P1, :P2, :P3, :P4, :P5, :P6, :P7, "
                               ":P8, :P9, :P10, :P11, 'S')"),
                {cod, Corta(QStringLiteral("NOME"), leitor.FEmitXNome()),
                 Corta(QStringLiteral("NOMEFANTASIA"), leitor.FEmitXNome()), Corta(QStringLiteral("ENDERECO"), endereco),
                 Corta(QStringLiteral("BAIRRO"), leitor.FEmitXBairro()), Corta(QStringLiteral("ESTADO"), leitor.FEmitUF()),
                 Corta(QStringLiteral("CEP"), FSoDigitosNFe(leitor.FEmitCEP())),
                 Corta(QStringLiteral("FONE"), FSoDigitosNFe(leitor.FEmitFone())),
                 Corta(QStringLiteral("INSCEST"), FSoDigitosNFe(leitor.FEmitIE())),
                 Corta(QStringLiteral("CGCCPF"), FSoDigitosNFe(cgcCpf)), pessoa});
    }
    // The city step runs when there is a municipality code, or else a city name and a state.
    // PGravaCidadeNFe first makes sure a CIDADES row exists; the city code is then looked up by
    // municipality code.
    const QString cmun = leitor.FEmitCMun().trimmed();
    if (!cmun.isEmpty() || (!leitor.FEmitXMun().isEmpty() && !leitor.FEmitUF().isEmpty())) {
        PGravaCidadeNFe(leitor);
        const QString cidade =
            PrimeiroTexto(m_conexao, Entidades::Cidade::SqlPrimeiroCodCidadePorCodMunicipio(),
                           {cmun})
                .trimmed();
        // The method returns when the stored city already equals the one found. A different stored
        // city is replaced, and an empty lookup leaves the column as it is.
        if (!Vazio(atual.value(QStringLiteral("CODCIDADE"))) &&
            atual.value(QStringLiteral("CODCIDADE")).toString().trimmed() == cidade)
            return;
        if (!cidade.isEmpty())
            PAtualizaCampoFornecedor(QStringLiteral("CODCIDADE"), cidade, cod);
    }
}

QString TDmImpNfe::FProximoCodFornec()
{
    // The numbering mode comes from PARACAD: "M" gives an empty code, "S" gives a code prefixed by
    // the company, and any other mode uses FProximoCodigo.
    const QString modo =
        PrimeiroTexto(m_conexao, QStringLiteral("select first 1 CODFORNECEMP from PARACAD")).trimmed().toUpper();
    if (modo == QLatin1String("M"))
        return {};
    if (modo == QLatin1String("S")) {
        // The company code is padded to two digits and followed by a four-digit sequence. With
        // company "3" and a highest code of "030041", mid(2,4) gives "0041", so the result is
        // "030042".
        const QString filial = LoginContext().CodEmpresa.trimmed().rightJustified(2, QLatin1Char('0'));
        const QString ultimo = PrimeiroTexto(m_conexao,
                                              Entidades::Fornecedor::SqlMaiorCodFornecPorCodFornec(),
                                              {filial + QStringLiteral("%")})
                                   .trimmed();
        bool ok = true;
        // The leading "0" makes an empty middle part parse as 0 instead of failing. Non-digit
        // characters there raise an error.
        const int n = ultimo.isEmpty() ? 0 : (QStringLiteral("0") + ultimo.mid(2, 4)).toInt(&ok);
        if (!ok)
            throw Exception(QStringLiteral("Código de fornecedor inválido: %1.").arg(ultimo));
        return filial + QString::number(n + 1).rightJustified(4, QLatin1Char('0'));
    }
    // Lettered codes are passed over: one of them never sends the numbering back to a code in use.
    return FProximoCodigo(m_conexao, QStringLiteral("FORNECE"), QStringLiteral("CODFORNEC"), 6);
}

QString TDmImpNfe::NovoCodCidade()
{
    // New city codes are five characters wide.
    return FProximoCodigo(m_conexao, QStringLiteral("CIDADES"), QStringLiteral("CODCIDADE"), 5);
}

// There are three cases. A row with this municipality code already exists, and nothing is done. A
// row with the same name and state exists, and its municipality code is set. Otherwise a new row
// is inserted. Name and state are cut before comparing, so they match what an earlier insert
// stored.
void TDmImpNfe::PGravaCidadeNFe(TClassNFeImportaXML& leitor)
{
    const QString cmun = leitor.FEmitCMun().trimmed();
    if (!cmun.isEmpty() &&
        Existe(m_conexao, QStringLiteral("select 1 from CIDADES where CODMUNICIPIO = :P1"), {cmun}))
        return;
    const QString nome = Corta(QStringLiteral("CIDADE"), leitor.FEmitXMun());
    const QString uf = Corta(QStringLiteral("ESTADO"), leitor.FEmitUF());
    if (Existe(m_conexao, QStringLiteral("select 1 from CIDADES where CIDADE = :P1 and ESTADO = :P2"), {nome, uf})) {
        Executa(QStringLiteral("update CIDADES set CODMUNICIPIO = :P1 where CIDADE = :P2 and ESTADO = :P3"),
                {Corta(QStringLiteral("CODMUNICIPIO"), cmun), nome, uf});
        return;
    }
    Executa(QStringLiteral("insert into CIDADES (CODCIDADE, CIDADE, ESTADO, CODMUNICIPIO) values (:P1, :P2, :P3, :P4)"),
            {NovoCodCidade(), nome, uf, Corta(QStringLiteral("CODMUNICIPIO"), cmun)});
}

// The carrier's city is matched by name and state only. When missing, it is created with an empty
// municipality code, and the new code is returned.
QString TDmImpNfe::FCidadeTransportadoraNFe(const QString& estado, const QString& cidade)
{
    const QString nome = Corta(QStringLiteral("CIDADE"), cidade);
    const QString uf = Corta(QStringLiteral("ESTADO"), estado);
    const QString cod = PrimeiroTexto(m_conexao,
                                       QStringLiteral("select first 1 CODCIDADE from CIDADES where CIDADE = :P1 and "
                                                      "ESTADO = :P2"),
                                       {nome, uf})
                            .trimmed();
    if (!cod.isEmpty())
        return cod;
    const QString novo = NovoCodCidade();
    Executa(QStringLiteral("insert into CIDADES (CODCIDADE, CIDADE, ESTADO, CODMUNICIPIO) values (:P1, :P2, :P3, '')"),
            {novo, nome, uf});
    return novo;
}

// The city is resolved first, so it may be created even when the carrier already exists. The
// carrier is matched by the digits of CGCCPF. A new carrier gets a code four characters wide.
void TDmImpNfe::PGravaTransportadoraNFe(const QString& cgcCpf, TClassNFeImportaXML& leitor, const QString& pessoa)
{
    QString cidade;
    if (!leitor.FTranspXMun().isEmpty() && !leitor.FTranspUF().isEmpty())
        cidade = FCidadeTransportadoraNFe(leitor.FTranspUF(), leitor.FTranspXMun());
    const QString doc = FSoDigitosNFe(cgcCpf);
    const QVariantMap atual =
        Linha(m_conexao, QStringLiteral("select first 1 * from TRANSPT where CGCCPF = :P1"), {doc});
    if (atual.isEmpty()) {
        const QString cod = FProximoCodigo(m_conexao, QStringLiteral("TRANSPT"), QStringLiteral("CODTRANSPT"), 4);
        Executa(QStringLiteral("insert into TRANSPT (CODTRANSPT, NOME, CGCCPF, ENDERECO, INSCEST, CODCIDADE, ESTADO, "
                               "PESSOA_FJ) values (:P1, :P2, :P3, :P4, :P5, :P6, :P7, :P8)"),
                {cod, Corta(QStringLiteral("NOME"), leitor.FTranspXNome()), Corta(QStringLiteral("CGCCPF"), doc),
                 Corta(QStringLiteral("ENDERECO"), leitor.FTranspXEnder()),
                 Corta(QStringLiteral("INSCEST"), leitor.FTranspIE()), cidade,
                 Corta(QStringLiteral("ESTADO"), leitor.FTranspUF()), pessoa});
        return;
    }
    // An existing carrier keeps its filled columns. CODCIDADE stays empty in the list when the
    // document named no city, so it is skipped.
    const QString cod = atual.value(QStringLiteral("CODTRANSPT")).toString().trimmed();
    const QList<QPair<QString, QString>> campos = {{QStringLiteral("NOME"), leitor.FTranspXNome()},
                                                   {QStringLiteral("ENDERECO"), leitor.FTranspXEnder()},
                                                   {QStringLiteral("INSCEST"), FSoDigitosNFe(leitor.FTranspIE())},
                                                   {QStringLiteral("CODCIDADE"), cidade},
                                                   {QStringLiteral("ESTADO"), leitor.FTranspUF()},
                                                   {QStringLiteral("PESSOA_FJ"), pessoa}};
    for (const auto& [coluna, valor] : campos)
        if (Vazio(atual.value(coluna)) && !valor.trimmed().isEmpty())
            PAtualizaCampoTransportadora(coluna, valor, cod);
}

// The issuer's CPF is used when present, else its CNPJ. Items whose code does not fit six
// characters are skipped. For the others, r is the supplier's reference from the grid map, and p
// is the own product RELPRFO already links to that reference for this supplier.
void TDmImpNfe::PGravaRelProdFornec(TClassNFeImportaXML& leitor)
{
    const QString cpf = leitor.FEmitCPF().trimmed();
    const QString doc = cpf.isEmpty() ? leitor.FEmitCNPJ().trimmed() : cpf;
    if (doc.isEmpty())
        return;
    const QString fornec = FCodFornecPorDocumento(doc);
    const int n = leitor.FQtdeItens();
    for (int i = 0; i < n; ++i) {
        const QString c = leitor.FProdCProd(i).trimmed();
        // An item the grid gave no own product keeps the supplier's code.
        if (!CabeNoCodProd(c))
            continue;
        // The reference is cut to the column's width, as FConsultaRelProdFornec also does, so
        // lookup and writes compare the same text.
        const QString r = Corta(QStringLiteral("CODPRODFORNEC"), FConsultaMapaNFe(m_mapa, c, QStringLiteral("R")));
        const QString p = FConsultaRelProdFornec(r, fornec, QStringLiteral("P"));
        const QString atualiza = QStringLiteral("update RELPRFO set CODPRODFORNEC = :P1 where CODPROD = :P2 and "
                                                "CODFORNEC = :P3");
        // The link already points to the grid's product, so only the reference is refreshed.
        if (!p.isEmpty() && p == FConsultaMapaNFe(m_mapa, c, QStringLiteral("P"))) {
            Executa(atualiza, {r, c, fornec});
            continue;
        }
        // The first link of a product is marked PRINCIPAL 'S' and also sets the product's main
        // supplier. Another supplier's link gets '.'. An existing product and supplier pair only
        // has its reference updated.
        if (!Existe(m_conexao, QStringLiteral("select 1 from RELPRFO where CODPROD = :P1"), {c})) {
            Executa(QStringLiteral("insert into RELPRFO (CODPROD, CODFORNEC, PRINCIPAL, CODPRODFORNEC) values (:P1, :P2, "
                                   "'S', :P3)"),
                    {c, fornec, r});
            Executa(Entidades::Produto::SqlAtualizaPrincipalFornecPorCodProd(), {fornec, c});
        } else if (!Existe(m_conexao, QStringLiteral("select 1 from RELPRFO where CODPROD = :P1 and CODFORNEC = :P2"),
                                 {c, fornec})) {
            Executa(QStringLiteral("insert into RELPRFO (CODPROD, CODFORNEC, PRINCIPAL, CODPRODFORNEC) values (:P1, :P2, "
                                   "'.', :P3)"),
                    {c, fornec, r});
        } else {
            Executa(atualiza, {r, c, fornec});
        }
    }
}

// tipo "P" returns CODPROD and "R" returns CODPRODFORNEC, taken from the first RELPRFO row with
// this reference and supplier. Any other tipo, or no matching row, gives an empty text.
QString TDmImpNfe::FConsultaRelProdFornec(const QString& codProdFornec, const QString& codFornec, const QString& tipo)
{
    if (tipo != QLatin1String("P") && tipo != QLatin1String("R"))
        return {};
    const QVariantMap l = Linha(m_conexao,
                                QStringLiteral("select first 1 CODPROD, CODPRODFORNEC from RELPRFO where CODPRODFORNEC "
                                               "= :P1 and CODFORNEC = :P2"),
                                {Corta(QStringLiteral("CODPRODFORNEC"), codProdFornec.trimmed()), codFornec});
    return l.value(tipo == QLatin1String("P") ? QStringLiteral("CODPROD") : QStringLiteral("CODPRODFORNEC"))
        .toString()
        .trimmed();
}

// Returns the row for a product, appending an empty one on first request. m_indice maps each
// product to its position in m_linhas.
TLinhaMapaNFe& TMapaProdNFe::Linha(const QString& produto)
{
    const auto achada = m_indice.constFind(produto);
    if (achada != m_indice.constEnd())
        return m_linhas[achada.value()];
    m_indice.insert(produto, m_linhas.size());
    m_linhas.append({produto, QString(), QString()});
    return m_linhas.last();
}

const TLinhaMapaNFe* TMapaProdNFe::Busca(const QString& produto) const
{
    const auto achada = m_indice.constFind(produto);
    // A lookup never adds a row; an absent product gives nullptr.
    return achada == m_indice.constEnd() ? nullptr : &m_linhas[achada.value()];
}

void TMapaProdNFe::clear()
{
    // Both are cleared together, so no index entry is left pointing past the rows.
    m_linhas.clear();
    m_indice.clear();
}

// "P" gives the own product, "R" the supplier's reference and "T" the TpFisc value. An unknown
// product or tipo gives an empty text.
QString TDmImpNfe::FConsultaMapaNFe(const TMapaProdNFe& mapa, const QString& produto, const QString& tipo)
{
    const TLinhaMapaNFe* l = mapa.Busca(produto);
    if (!l)
        return {};
    if (tipo == QLatin1String("P"))
        return l->Produto;
    if (tipo == QLatin1String("R"))
        return l->Referencia;
    if (tipo == QLatin1String("T"))
        return l->TpFisc;
    return {};
}

bool TDmImpNfe::FProdutoCadastrado(const QString& codProd)
{
    // A code longer than six characters is not an own product, so the answer is false without
    // querying. Shorter codes are left-padded with zeros, so "42" is looked up as "000042".
    if (!CabeNoCodProd(codProd.trimmed()))
        return false;
    return Existe(m_conexao, Entidades::Produto::SqlExistePorCodProd(),
                        {codProd.trimmed().rightJustified(6, QLatin1Char('0'))});
}

QString TDmImpNfe::FUnidadeEntradaProduto(const QString& codProd)
{
    if (!CabeNoCodProd(codProd.trimmed()))
        return {};
    // The same padding applies, and the result is empty when the product is not found.
    return PrimeiroTexto(m_conexao, Entidades::Produto::SqlUnidadeEntPorCodProd(),
                          {codProd.trimmed().rightJustified(6, QLatin1Char('0'))})
        .trimmed();
}

void TDmImpNfe::PGravaNfeImportada(const QString& codEmpresa, const QString& codFornec, const QString& numeroNf,
                                   const QByteArray& xml, const QString& acao)
{
    const QVariantList chave = {codEmpresa, codFornec, numeroNf};
    // Any action other than "I" deletes the note's record by company, supplier and number. "I"
    // updates the stored XML when the record exists and inserts it otherwise.
    if (acao != QLatin1String("I")) {
        Executa(QStringLiteral("delete from NFEIMPORTADAS where CODEMPRESA = :P1 and CODFORNEC = :P2 and NUMERONF = :P3"),
                chave);
        return;
    }
    if (Existe(m_conexao,
                     QStringLiteral("select 1 from NFEIMPORTADAS where CODEMPRESA = :P1 and CODFORNEC = :P2 and "
                                    "NUMERONF = :P3"),
                     chave))
        Executa(QStringLiteral("update NFEIMPORTADAS set XMLIMPORTADO = :P1 where CODEMPRESA = :P2 and CODFORNEC = :P3 "
                               "and NUMERONF = :P4"),
                {xml, codEmpresa, codFornec, numeroNf});
    else
        Executa(QStringLiteral("insert into NFEIMPORTADAS (CODEMPRESA, CODFORNEC, NUMERONF, XMLIMPORTADO) values (:P1, "
                               ":P2, :P3, :P4)"),
                {codEmpresa, codFornec, numeroNf, xml});
}

QStringList TDmImpNfe::FCfopsNaoCadastrados(TClassNFeImportaXML& leitor)
{
    QStringList faltam;
    QStringList vistos;
    const int n = leitor.FQtdeItens();
    // Each item's CFOP is turned into its entry CFOP, and empty ones are skipped. Each distinct
    // code is checked once, and the missing ones keep first-seen order.
    for (int i = 0; i < n; ++i) {
        const QString cfop = FCfopEntrada(leitor.FProdCFOP(i));
        if (cfop.isEmpty() || vistos.contains(cfop))
            continue;
        vistos << cfop;
        if (!Entidades::Cfop::Existe(m_conexao, cfop))
            faltam << cfop;
    }
    return faltam;
}

QString TDmImpNfe::MsgCfopsNaoCadastrados(const QStringList& cfops)
{
    QStringList aspas;
    for (const QString& c : cfops)
        aspas << QLatin1Char('"') + c + QLatin1Char('"');
    // One code gets the singular message. Several are quoted and joined, so "1102" and "2102"
    // appear as "1102", "2102".
    if (cfops.size() == 1)
        return QStringLiteral("A natureza de operação %1 não está cadastrada no sistema e por isso esta importação será "
                              "cancelada. Cadastre esta natureza de operação em Cadastros > CFOP antes de realizar "
                              "esta importação.")
            .arg(aspas.first());
    return QStringLiteral("As naturezas de operação %1 não estão cadastradas no sistema e por isso esta importação será "
                          "cancelada. Cadastre estas naturezas de operação em Cadastros > CFOP antes de realizar esta "
                          "importação.")
        .arg(aspas.join(QStringLiteral(", ")));
}

namespace {

QHash<QString, QHash<int, TDigitadosNFe::TDigitado>>& DigitadosDmImpNfe()
{
    // A store shared by the whole process, mapping a note key to item number to typed values. It
    // lives for the program's run and is not tied to any instance.
    static QHash<QString, QHash<int, TDigitadosNFe::TDigitado>> d;
    return d;
}

} // namespace

// The key is database name, issuer CNPJ digits (or CPF digits when there is no CNPJ), series and
// number, separated by '|'. A null connection leaves the database part empty.
QString TDigitadosNFe::Chave(TConexao* conexao, TClassNFeImportaXML& leitor)
{
    const QString cnpj = FSoDigitosNFe(leitor.FEmitCNPJ());
    return (conexao ? conexao->Banco() : QString()) + QLatin1Char('|') +
           (cnpj.isEmpty() ? FSoDigitosNFe(leitor.FEmitCPF()) : cnpj) + QLatin1Char('|') + leitor.FIdeSerie().trimmed() +
           QLatin1Char('|') + leitor.FIdeNNF().trimmed();
}

// Drops every item kept for the note.
void TDigitadosNFe::Esquece(const QString& chave) { DigitadosDmImpNfe().remove(chave); }

void TDigitadosNFe::Guarda(const QString& chave, int item, const TDigitado& digitado)
{
    // A later entry for the same item replaces the earlier one.
    DigitadosDmImpNfe()[chave].insert(item, digitado);
}

// The stored entry is returned only when it is for the same product and both its value and
// quantity texts are non-empty. The pointer refers into the shared store.
const TDigitadosNFe::TDigitado* TDigitadosNFe::Busca(const QString& chave, int item, const QString& produto)
{
    const auto nota = DigitadosDmImpNfe().constFind(chave);
    if (nota == DigitadosDmImpNfe().constEnd())
        return nullptr;
    const auto d = nota->constFind(item);
    if (d == nota->constEnd() || d->Produto != produto || d->Valor.isEmpty() || d->Quantidade.isEmpty())
        return nullptr;
    return &*d;
}

// The carrier is first written or completed from the document. A bill that already has a carrier
// code is then left alone. Otherwise the code, name and plate are filled from a lookup by the
// carrier's document digits, when one is found.
void TDmImpNfe::PAtualizaTransportadoraNFe(TClassNFeImportaXML& leitor, TDadosConhecimentoNFe& conhec)
{
    const QString cnpj = leitor.FTranspCNPJ().trimmed();
    const QString cpf = leitor.FTranspCPF().trimmed();
    if (!cnpj.isEmpty())
        PGravaTransportadoraNFe(cnpj, leitor, QStringLiteral("J"));
    else if (!cpf.isEmpty())
        PGravaTransportadoraNFe(cpf, leitor, QStringLiteral("F"));
    if (!conhec.CodTranspt.isEmpty())
        return;
    const QString doc = FSoDigitosNFe(cnpj.isEmpty() ? cpf : cnpj);
    if (doc.isEmpty())
        return;
    const TTransportadoraNFe t = TConsultasProdutosImportadosNFe(m_conexao).FTransportadora(doc);
    if (t.Achou) {
        conhec.CodTranspt = t.Codigo;
        conhec.NomeTranspt = t.Nome;
        conhec.PlacaVeiculo = t.Placa;
    }
}
