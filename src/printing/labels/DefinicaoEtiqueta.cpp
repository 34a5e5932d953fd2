/*
 * Builds and reads back the select statements of product and salesperson labels, reads column
 * lists and types from the server catalog, and stores label definitions (CONFIGETIQUETA) and their
 * per-column settings (CONFIGETIQUETACAMPOS) through TGravacaoEtiqueta. The column list kColunas
 * drives both the insert of Inclui and the update of Altera, and Valores binds each of those
 * names, so the three must name the same columns. Column settings made before a new label has a
 * code sit under the empty code. Inclui later moves them to the new code, or
 * DescartaCamposPendentes drops them. Each writing method opens a TTransacao and calls Confirma
 * only after its last statement.
 */
#include "printing/labels/DefinicaoEtiqueta.h"

#include "core/FuncoesTexto.h"
#include "core/LoginContext.h"
#include "core/db/Query.h"
#include "core/db/Transacao.h"

#include <algorithm>
#include <cmath>

QList<QPair<QString, QString>> TabelasEtiqueta()
{
    // The second element of each pair is the table name that CamposComandoEditor accepts as a
    // column prefix.
    return {{QStringLiteral("Produtos"), QStringLiteral("PRODUTO")},
            {QStringLiteral("Grupos"), QStringLiteral("GRUPROD")},
            {QStringLiteral("Fornecedores"), QStringLiteral("FORNECE")},
            {QStringLiteral("Sub Grupos"), QStringLiteral("SUBGRUP")},
            {QStringLiteral("Filial"), QStringLiteral("FILIAIS")},
            {QStringLiteral("Complemento Produto"), QStringLiteral("COMPPROD")},
            {QStringLiteral("Preço por Filial"), QStringLiteral("PRECOFILIAL")},
            {QStringLiteral("Vendedor"), QStringLiteral("VENDEND")}};
}

QStringList ColunasCompProd()
{
    return {QStringLiteral("ESTOQUE"),          QStringLiteral("QUANTBLOQUEADA"),  QStringLiteral("PRECOMEDIO"),
            QStringLiteral("PRECOCUSTO"),       QStringLiteral("DATACUSTOCALC"),   QStringLiteral("PRECONF"),
            QStringLiteral("DESCONTOPERC"),     QStringLiteral("DESCONTOVLR"),     QStringLiteral("ALIQIPI"),
            QStringLiteral("FRETEPERC"),        QStringLiteral("FRETEVLR"),        QStringLiteral("ICMSFRETEPERC"),
            QStringLiteral("FINANCEIRO"),       QStringLiteral("CONDICOES"),       QStringLiteral("ESTOQUECONSIG"),
            QStringLiteral("ESTOQUEEMCONSIG"),  QStringLiteral("ESTMINIMO"),       QStringLiteral("ESTMAXIMO"),
            QStringLiteral("DIFICMS"),          QStringLiteral("OUTRASDESPESAS"),  QStringLiteral("CODGRADE"),
            QStringLiteral("ESTOQUEDISPONIVEL"), QStringLiteral("QUANTIDADECOMPRADA"),
            QStringLiteral("OUTRASDESPESASPERC")};
}

QStringList ColunasTabelaEtiqueta(TConexao* conexao, const QString& tabela)
{
    // COMPPROD is answered from the fixed list instead of the catalog, so it offers only those
    // columns.
    if (tabela.toUpper() == QLatin1String("COMPPROD"))
        return ColunasCompProd();
    TSQLQuery q;
    q.SetConnection(conexao);
    // The catalog pads names with blanks, so TRIM in the statement and trimmed() below both strip
    // them.
    q.SQL().SetText(QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) AS CAMPO FROM RDB$RELATION_FIELDS "
                                   "WHERE RDB$RELATION_NAME = :TABELA ORDER BY RDB$FIELD_POSITION"));
    q.ParamByName(QStringLiteral("TABELA")).SetAsString(tabela.toUpper());
    q.Open();
    QStringList r;
    for (q.First(); !q.Eof(); q.Next())
        r << q.FieldByName(QStringLiteral("CAMPO")).AsString().trimmed();
    return r;
}

bool CampoNumerico(TConexao* conexao, const QString& campo)
{
    // "PRODUTO.PRECO" gives table PRODUTO and column PRECO. A name without a dot leaves the column
    // empty, no catalog row matches, and the answer is false.
    const QString tabela = campo.section(QLatin1Char('.'), 0, 0).trimmed().toUpper();
    const QString coluna = campo.section(QLatin1Char('.'), 1).trimmed().toUpper();
    TSQLQuery q;
    q.SetConnection(conexao);
    q.SQL().SetText(QStringLiteral("SELECT F.RDB$FIELD_TYPE AS TIPO FROM RDB$RELATION_FIELDS RF "
                                   "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                                   "WHERE RF.RDB$RELATION_NAME = :TABELA AND RF.RDB$FIELD_NAME = :CAMPO"));
    q.ParamByName(QStringLiteral("TABELA")).SetAsString(tabela);
    q.ParamByName(QStringLiteral("CAMPO")).SetAsString(coluna);
    q.Open();
    if (q.IsEmpty())
        return false;
    const int tipo = q.FieldByName(QStringLiteral("TIPO")).AsInteger();
    // smallint, integer, float, int64, double
    return tipo == 7 || tipo == 8 || tipo == 10 || tipo == 16 || tipo == 27;
}

namespace {

// Compares the uppercased text before the first dot with `tabela`, which callers pass already in
// upper case; "gruprod.nome" matches GRUPROD.
bool UsaTabela(const QStringList& campos, const QString& tabela)
{
    for (const QString& c : campos)
        if (c.section(QLatin1Char('.'), 0, 0).trimmed().toUpper() == tabela)
            return true;
    return false;
}

} // namespace

QString MontaComandoEtiqueta(const QStringList& campos, bool vendedor)
{
    // Columns are joined by commas with no blank, so {"PRODUTO.NOME","GRUPROD.NOME"} gives "
    // Select PRODUTO.NOME,GRUPROD.NOME From Produto ", followed by the GruProd join.
    QString c = QStringLiteral(" Select ") + campos.join(QLatin1Char(',')) + QStringLiteral(" From ") +
                (vendedor ? QStringLiteral("Vendend ") : QStringLiteral("Produto "));
    if (UsaTabela(campos, QStringLiteral("GRUPROD")))
        c += QStringLiteral(" Left Join GruProd On (Produto.CodGrupo = GruProd.CodGrupo) ");
    if (UsaTabela(campos, QStringLiteral("FORNECE")))
        c += QStringLiteral(" Left Join Fornece On (Produto.PrincipalFornec = Fornece.CodFornec) ");
    if (UsaTabela(campos, QStringLiteral("SUBGRUP")))
        c += QStringLiteral(" Left Join SubGrup On (Produto.CodGrupo = SubGrup.CodGrupo and "
                            "Produto.CodSubGrupo = SubGrup.CodSubGrupo) ");
    // The FILIAIS, COMPPROD and PRECOFILIAL joins carry the :PCodEmpresa parameter, which
    // ComandoValido and the printing must bind.
    if (UsaTabela(campos, QStringLiteral("FILIAIS")))
        c += QStringLiteral(" Left Join Filiais On (Filiais.CodEmpresa = :PCodEmpresa)");
    if (UsaTabela(campos, QStringLiteral("COMPPROD")))
        c += QStringLiteral(" Inner Join CompProd On (CompProd.CodEmpresa = :PCodEmpresa and "
                            "CompProd.CodProd = Produto.CodProd) ");
    if (UsaTabela(campos, QStringLiteral("PRECOFILIAL")))
        c += QStringLiteral(" Left Join PrecoFilial On (PrecoFilial.CodEmpresa = :PCodEmpresa and "
                            "PrecoFilial.CodProd = Produto.CodProd) ");
    return c;
}

QStringList CamposComandoEditor(const QString& comando)
{
    // Skips the 8 characters of " Select " as MontaComandoEtiqueta writes it.
    const QString resto = comando.mid(8);
    // The search is case-sensitive: only "From" or "FROM" ends the list, and without either the
    // rest of the text is scanned.
    int fim = resto.indexOf(QLatin1String("From"));
    if (fim < 0)
        fim = resto.indexOf(QLatin1String("FROM"));
    QString lista = fim < 0 ? resto : resto.left(fim);
    // After commas become blanks, "PRODUTO.NOME,GRUPROD.NOME From" yields the entries PRODUTO.NOME
    // and GRUPROD.NOME.
    lista.replace(QLatin1Char(','), QLatin1Char(' '));
    QStringList tabelas;
    for (const auto& t : TabelasEtiqueta())
        tabelas << t.second;
    QStringList r;
    for (const QString& e : lista.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString tabela = e.section(QLatin1Char('.'), 0, 0).toUpper();
        // Entries with no dot, or whose prefix is not a label table, are dropped. Keywords and
        // other words in the text are lost this way.
        if (e.contains(QLatin1Char('.')) && tabelas.contains(tabela))
            r << e.toUpper();
    }
    return r;
}

QString TGravacaoEtiqueta::ProximoCodigo()
{
    TSQLQuery q;
    q.SetConnection(m_conexao);
    // MAX covers every family, so codes are unique across the whole table and not per family.
    q.SQL().SetText(QStringLiteral("SELECT MAX(CODETIQ) AS ULTIMO FROM CONFIGETIQUETA"));
    q.Open();
    const QString ultimo = q.FieldByName(QStringLiteral("ULTIMO")).AsString().trimmed();
    // A NULL MAX, which happens on an empty table, reads as empty text.
    if (ultimo.isEmpty())
        return QStringLiteral("001");
    // After "999" the next code is "000".
    return ZeroEsquerda(QString::number((ultimo.toInt() + 1) % 1000), 3);
}

bool TGravacaoEtiqueta::Carrega(const QString& codigo, const QString& tabela, TDefinicaoEtiqueta& d)
{
    TSQLQuery q;
    q.SetConnection(m_conexao);
    q.SQL().SetText(
        QStringLiteral("SELECT * FROM CONFIGETIQUETA WHERE CODETIQ = :CODETIQ AND TABELA = :TABELA"));
    q.ParamByName(QStringLiteral("CODETIQ")).SetAsString(codigo);
    q.ParamByName(QStringLiteral("TABELA")).SetAsString(tabela);
    q.Open();
    if (q.IsEmpty())
        return false;
    // The three lambdas read a field by name as text, as a float, or as a flag that is true only
    // for "S" after trimming and uppercasing.
    auto s = [&](const char* n) { return q.FieldByName(QString::fromLatin1(n)).AsString(); };
    auto f = [&](const char* n) { return q.FieldByName(QString::fromLatin1(n)).AsFloat(); };
    auto sim = [&](const char* n) { return s(n).trimmed().toUpper() == QLatin1String("S"); };
    d.Codigo = s("CODETIQ").trimmed();
    d.Nome = s("NOME");
    d.Comando = s("COMANDO");
    d.Tabela = s("TABELA");
    d.MargemLateral = f("MARGEMLATERAL");
    d.MargemSuperior = f("MARGEMSUPERIOR");
    d.Largura = f("LARGURA");
    d.Altura = f("ALTURA");
    // Counts and sizes stored as floats are rounded to the nearest integer, so 4.6 becomes 5.
    d.Linhas = int(std::lround(f("LINHA")));
    d.Colunas = int(std::lround(f("COLUNA")));
    d.Mascara = s("MASCARA");
    d.Fonte = int(std::lround(f("FONTE")));
    d.TamanhoTexto = int(std::lround(f("TAMANHOTEXTO")));
    d.LarguraCodBarra = f("LARGURACODBARRA");
    d.AlturaCodBarra = f("ALTURACODBARRA");
    d.UsaCodBarra = sim("USACODBARRA");
    d.CampoCodBarra = q.FieldByName(QStringLiteral("CAMPOUSACODBARRA")).AsInteger();
    d.Modelo = q.FieldByName(QStringLiteral("MODELO")).AsInteger();
    d.NegritoCodBarra = sim("NEGRITOCODBARRA");
    d.ItalicoCodBarra = sim("ITALICOCODBARRA");
    d.UsaRotulo = sim("USAROTULO");
    d.Rotulo = s("ROTULO");
    return true;
}

bool TGravacaoEtiqueta::ComandoValido(const QString& comando)
{
    try {
        TSQLQuery q;
        q.SetConnection(m_conexao);
        q.SQL().SetText(comando);
        // Only statements with joins that use the branch carry PCodEmpresa, so the parameter is
        // looked up instead of required.
        if (TParam* p = q.Params().FindParam(QStringLiteral("PCodEmpresa")))
            p->SetAsString(LoginContext().CodEmpresa);
        // Opening runs the statement on the server, and any failure surfaces as an exception. The
        // rows are not read and the query is closed at once.
        q.Open();
        q.Close();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

namespace {

// Split at ", " to build both the insert placeholders and the update assignments. Each name is
// also a parameter that Valores binds.
const QString kColunas = QStringLiteral(
    "NOME, COMANDO, MARGEMLATERAL, MARGEMSUPERIOR, LARGURA, ALTURA, LINHA, COLUNA, MASCARA, FONTE, TAMANHOTEXTO, "
    "LARGURACODBARRA, ALTURACODBARRA, USACODBARRA, CAMPOUSACODBARRA, MODELO, USAROTULO, ROTULO, NEGRITOCODBARRA, "
    "ITALICOCODBARRA");

// Flags are stored as "S" or "N", the same values Carrega reads back with its sim lambda.
QString Flag(bool b)
{
    return b ? QStringLiteral("S") : QStringLiteral("N");
}

void Valores(TSQLQuery& q, const TDefinicaoEtiqueta& d)
{
    q.ParamByName(QStringLiteral("NOME")).SetAsString(d.Nome);
    q.ParamByName(QStringLiteral("COMANDO")).SetAsString(d.Comando);
    q.ParamByName(QStringLiteral("MARGEMLATERAL")).SetValue(d.MargemLateral);
    q.ParamByName(QStringLiteral("MARGEMSUPERIOR")).SetValue(d.MargemSuperior);
    q.ParamByName(QStringLiteral("LARGURA")).SetValue(d.Largura);
    q.ParamByName(QStringLiteral("ALTURA")).SetValue(d.Altura);
    // Integer settings are bound as doubles, matching the float reads in Carrega.
    q.ParamByName(QStringLiteral("LINHA")).SetValue(double(d.Linhas));
    q.ParamByName(QStringLiteral("COLUNA")).SetValue(double(d.Colunas));
    q.ParamByName(QStringLiteral("MASCARA")).SetAsString(d.Mascara);
    q.ParamByName(QStringLiteral("FONTE")).SetValue(double(d.Fonte));
    q.ParamByName(QStringLiteral("TAMANHOTEXTO")).SetValue(double(d.TamanhoTexto));
    q.ParamByName(QStringLiteral("LARGURACODBARRA")).SetValue(d.LarguraCodBarra);
    q.ParamByName(QStringLiteral("ALTURACODBARRA")).SetValue(d.AlturaCodBarra);
    q.ParamByName(QStringLiteral("USACODBARRA")).SetAsString(Flag(d.UsaCodBarra));
    q.ParamByName(QStringLiteral("CAMPOUSACODBARRA")).SetValue(d.CampoCodBarra);
    q.ParamByName(QStringLiteral("MODELO")).SetValue(d.Modelo);
    q.ParamByName(QStringLiteral("USAROTULO")).SetAsString(Flag(d.UsaRotulo));
    q.ParamByName(QStringLiteral("ROTULO")).SetAsString(d.Rotulo);
    q.ParamByName(QStringLiteral("NEGRITOCODBARRA")).SetAsString(Flag(d.NegritoCodBarra));
    q.ParamByName(QStringLiteral("ITALICOCODBARRA")).SetAsString(Flag(d.ItalicoCodBarra));
}

// Binds the values by position, in the order their placeholders appear in `sql`.
void Executa(TConexao* conexao, const QString& sql, const QVariantList& valores)
{
    TSQLQuery q;
    q.SetConnection(conexao);
    q.SQL().SetText(sql);
    for (int i = 0; i < valores.size(); ++i)
        q.Params().Items(i).SetValue(valores.at(i));
    q.ExecSQL();
}

} // namespace

void TGravacaoEtiqueta::Inclui(TDefinicaoEtiqueta& d)
{
    TTransacao t(m_conexao);
    // The code is taken inside the transaction, before the insert that uses it.
    d.Codigo = ProximoCodigo();
    QString marcadores;
    // Produces ", :NOME, :COMANDO, …", which is appended after ":CODETIQ, :TABELA".
    for (const QString& c : kColunas.split(QStringLiteral(", ")))
        marcadores += QStringLiteral(", :") + c;
    TSQLQuery q;
    q.SetConnection(m_conexao);
    q.SQL().SetText(QStringLiteral("INSERT INTO CONFIGETIQUETA (CODETIQ, TABELA, ") + kColunas +
                    QStringLiteral(") VALUES (:CODETIQ, :TABELA") + marcadores + QStringLiteral(")"));
    q.ParamByName(QStringLiteral("CODETIQ")).SetAsString(d.Codigo);
    q.ParamByName(QStringLiteral("TABELA")).SetAsString(d.Tabela);
    Valores(q, d);
    q.ExecSQL();
    // Settings left under the new code by an older label go; those made
    // while this one was being included come to it.
    Executa(m_conexao, QStringLiteral("DELETE FROM CONFIGETIQUETACAMPOS WHERE CODETIQ = :C"), {d.Codigo});
    // This must run after the delete. Run first, the moved settings would carry the new code and
    // the delete would remove them as well.
    Executa(m_conexao, QStringLiteral("UPDATE CONFIGETIQUETACAMPOS SET CODETIQ = :NOVO WHERE CODETIQ = ''"),
            {d.Codigo});
    t.Confirma();
}

bool TGravacaoEtiqueta::AlteraMedidas(const QString& codigo, const QString& tabela, const TDefinicaoEtiqueta& medidas)
{
    TDefinicaoEtiqueta guardada;
    if (!Carrega(codigo, tabela, guardada))
        return false;
    // Everything but the code, name and statement comes from `medidas`, including the family that
    // Altera uses in its WHERE.
    TDefinicaoEtiqueta d = medidas;
    d.Codigo = guardada.Codigo;
    d.Nome = guardada.Nome;
    d.Comando = guardada.Comando;
    Altera(d);
    return true;
}

void TGravacaoEtiqueta::Altera(const TDefinicaoEtiqueta& d)
{
    TTransacao t(m_conexao);
    QString sets;
    // Produces "NOME = :NOME, COMANDO = :COMANDO, …". Parameters are bound by name, so their order
    // does not matter.
    for (const QString& c : kColunas.split(QStringLiteral(", ")))
        sets += (sets.isEmpty() ? QString() : QStringLiteral(", ")) + c + QStringLiteral(" = :") + c;
    TSQLQuery q;
    q.SetConnection(m_conexao);
    q.SQL().SetText(QStringLiteral("UPDATE CONFIGETIQUETA SET ") + sets +
                    QStringLiteral(" WHERE CODETIQ = :CODETIQ AND TABELA = :TABELA"));
    Valores(q, d);
    // Code and family only select the row, so they are never changed.
    q.ParamByName(QStringLiteral("CODETIQ")).SetAsString(d.Codigo);
    q.ParamByName(QStringLiteral("TABELA")).SetAsString(d.Tabela);
    q.ExecSQL();
    t.Confirma();
}

void TGravacaoEtiqueta::Exclui(const QString& codigo, const QString& tabela)
{
    TTransacao t(m_conexao);
    TSQLQuery q;
    q.SetConnection(m_conexao);
    q.SQL().SetText(QStringLiteral("DELETE FROM CONFIGETIQUETA WHERE CODETIQ = :C AND TABELA = :T"));
    q.ParamByName(QStringLiteral("C")).SetAsString(codigo);
    q.ParamByName(QStringLiteral("T")).SetAsString(tabela);
    q.ExecSQL();
    // The column settings go with their label (a code of another family
    // keeps its own).
    if (q.RowsAffected() > 0)
        Executa(m_conexao, QStringLiteral("DELETE FROM CONFIGETIQUETACAMPOS WHERE CODETIQ = :C"), {codigo});
    t.Confirma();
}

void TGravacaoEtiqueta::DescartaCamposPendentes()
{
    TTransacao t(m_conexao);
    // Rows under the empty code are the settings of an inclusion not yet saved.
    Executa(m_conexao, QStringLiteral("DELETE FROM CONFIGETIQUETACAMPOS WHERE CODETIQ = ''"), {});
    t.Confirma();
}

TGravacaoEtiqueta::TResultadoGrava TGravacaoEtiqueta::Grava(TDefinicaoEtiqueta& d, bool inclusao,
                                                            const QString& msgComando, const QString& msgNome)
{
    TResultadoGrava r;
    // The warning is only collected: an invalid statement does not stop the save.
    if (!ComandoValido(d.Comando))
        r.avisos << msgComando;
    // On an unnamed inclusion the statement warning, if any, comes first, and nothing is written.
    if (inclusao && d.Nome.trimmed().isEmpty()) {
        r.avisos << msgNome;
        return r;
    }
    if (inclusao)
        Inclui(d);
    else
        Altera(d);
    r.gravada = true;
    return r;
}

void TGravacaoEtiqueta::CancelaInclusao()
{
    try {
        // Only std::exception is swallowed, so a failed cleanup leaves the empty-code rows in
        // place without telling the user.
        DescartaCamposPendentes();
    } catch (const std::exception&) {
    }
}

bool TGravacaoEtiqueta::TemDefinicoes()
{
    TSQLQuery q;
    q.SetConnection(m_conexao);
    q.SQL().SetText(QStringLiteral("SELECT COUNT(*) AS N FROM CONFIGETIQUETA"));
    q.Open();
    // COUNT always returns one row, so the field is read without an emptiness check.
    return q.FieldByName(QStringLiteral("N")).AsInteger() != 0;
}

void TGravacaoEtiqueta::AbreLista(TSQLQuery& q, const QString& tabela, const QString& inicioNome)
{
    q.SetConnection(m_conexao);
    QString sql = QStringLiteral("SELECT CODETIQ, NOME FROM CONFIGETIQUETA WHERE TABELA = :TABELA");
    // The STARTING WITH filter and its parameter are added together, and only when a prefix is
    // given. An empty prefix lists the whole family.
    if (!inicioNome.isEmpty())
        sql += QStringLiteral(" AND NOME STARTING WITH :NOME");
    q.SQL().SetText(sql + QStringLiteral(" ORDER BY NOME"));
    q.ParamByName(QStringLiteral("TABELA")).SetAsString(tabela);
    if (!inicioNome.isEmpty())
        q.ParamByName(QStringLiteral("NOME")).SetAsString(inicioNome);
    q.Open();
}

void TGravacaoEtiqueta::AbreEtiquetasVendedor(TSQLQuery& q)
{
    q.SetConnection(m_conexao);
    // The family is the literal 'V' here rather than a bound value.
    q.SQL().SetText(QStringLiteral("SELECT CODETIQ, NOME, COMANDO FROM CONFIGETIQUETA WHERE TABELA = 'V' "
                                   "ORDER BY NOME"));
    q.Open();
}

void TGravacaoEtiqueta::AbreCampo(TSQLQuery& q, const QString& codigo, const QString& campo)
{
    q.SetConnection(m_conexao);
    // The caller decides between insert and update for GravaCampo from whether this query comes
    // back empty.
    q.SQL().SetText(QStringLiteral("SELECT * FROM CONFIGETIQUETACAMPOS WHERE CODETIQ = :C AND CAMPO = :CAMPO"));
    q.ParamByName(QStringLiteral("C")).SetAsString(codigo);
    q.ParamByName(QStringLiteral("CAMPO")).SetAsString(campo);
    q.Open();
}

void TGravacaoEtiqueta::GravaCampo(const QString& codigo, const QString& campo, const TConfigCampoEtiqueta& c, bool existe)
{
    TTransacao t(m_conexao);
    TSQLQuery q;
    q.SetConnection(m_conexao);
    // Both statements use the same eleven parameter names, so the binding below serves either one.
    if (!existe)
        q.SQL().SetText(QStringLiteral(
            "INSERT INTO CONFIGETIQUETACAMPOS (CODETIQ, CAMPO, MASCARA, ALINHAMENTO, TAMANHOFONTE, ROTULO, "
            "ESPSUPERIOR, NAOQUEBRALINHA, CODIFICACAO, NEGRITO, ITALICO) VALUES (:CODETIQ, :CAMPO, :MASCARA, "
            ":ALINHAMENTO, :TAMANHOFONTE, :ROTULO, :ESPSUPERIOR, :NAOQUEBRALINHA, :CODIFICACAO, :NEGRITO, "
            ":ITALICO)"));
    else
        q.SQL().SetText(QStringLiteral(
            "UPDATE CONFIGETIQUETACAMPOS SET MASCARA = :MASCARA, ALINHAMENTO = :ALINHAMENTO, "
            "TAMANHOFONTE = :TAMANHOFONTE, ROTULO = :ROTULO, ESPSUPERIOR = :ESPSUPERIOR, "
            "NAOQUEBRALINHA = :NAOQUEBRALINHA, CODIFICACAO = :CODIFICACAO, NEGRITO = :NEGRITO, "
            "ITALICO = :ITALICO WHERE CODETIQ = :CODETIQ AND CAMPO = :CAMPO"));
    q.ParamByName(QStringLiteral("CODETIQ")).SetAsString(codigo);
    q.ParamByName(QStringLiteral("CAMPO")).SetAsString(campo);
    q.ParamByName(QStringLiteral("MASCARA")).SetAsString(c.Mascara);
    q.ParamByName(QStringLiteral("ALINHAMENTO")).SetAsString(c.Alinhamento);
    q.ParamByName(QStringLiteral("TAMANHOFONTE")).SetValue(c.TamanhoFonte);
    q.ParamByName(QStringLiteral("ROTULO")).SetAsString(c.Rotulo);
    q.ParamByName(QStringLiteral("ESPSUPERIOR")).SetValue(c.EspSuperior);
    q.ParamByName(QStringLiteral("NAOQUEBRALINHA")).SetAsString(c.NaoQuebraLinha);
    q.ParamByName(QStringLiteral("CODIFICACAO")).SetAsString(c.Codificacao);
    q.ParamByName(QStringLiteral("NEGRITO")).SetAsString(c.Negrito);
    q.ParamByName(QStringLiteral("ITALICO")).SetAsString(c.Italico);
    q.ExecSQL();
    t.Confirma();
}

TLinhasEtiqueta FLinhasEtiquetaVendedor(TConexao* conexao, const QString& comando, const QString& codVendedor)
{
    QString sql = comando;
    // The filter is appended as-is, so it works only when `comando` has no WHERE or ORDER BY of
    // its own.
    if (!codVendedor.isEmpty())
        sql += QStringLiteral(" Where CodVendedor = :CodVendedor");
    sql += QStringLiteral(" ORDER BY NOME");
    TSQLQuery q;
    q.SetConnection(conexao);
    q.SQL().SetText(sql);
    if (!codVendedor.isEmpty())
        q.ParamByName(QStringLiteral("CodVendedor")).SetAsString(codVendedor);
    q.Open();
    TLinhasEtiqueta r;
    // Field names are taken once from the open query and give the column order of every row.
    for (int c = 0; c < q.FieldCount(); ++c)
        r.Campos << q.Fields(c).FieldName();
    for (q.First(); !q.Eof(); q.Next()) {
        QStringList linha;
        for (int c = 0; c < q.FieldCount(); ++c) {
            TField& f = q.Fields(c);
            // Only float fields get special formatting. 12.5 prints as "12,5" and null as "0",
            // while other types use their text form.
            if (f.DataType() == TFieldType::Float)
                linha << (f.IsNull() ? QStringLiteral("0")
                                     : QString::number(f.AsFloat(), 'g', 15).replace(QLatin1Char('.'), QLatin1Char(',')));
            else
                linha << f.AsString();
        }
        r.Linhas << linha;
    }
    return r;
}

TCodificacaoEtiqueta FConfereCodificacao(const QStringList& caracteres)
{
    TCodificacaoEtiqueta r;
    // Twelve blank entries mean no codification: Ok stays true and Codificacao stays empty.
    if (std::all_of(caracteres.begin(), caracteres.end(), [](const QString& c) { return c.trimmed().isEmpty(); }))
        return r;
    for (int i = 0; i < caracteres.size(); ++i)
        if (caracteres.at(i).trimmed().isEmpty())
            return {false, QString(), QStringLiteral("Valor Inválido.\nValor da codificação em branco."), i};
    // Entries are compared untrimmed. For {"a","b","a"} the duplicate is found at i = 0, which
    // becomes the focus.
    for (int i = 0; i < caracteres.size(); ++i)
        for (int j = i + 1; j < caracteres.size(); ++j)
            if (caracteres.at(i) == caracteres.at(j))
                return {false, QString(), QStringLiteral("Valor Inválido.\nValor repetido para a codificação."), i};
    // The accepted characters are joined with no separator, so twelve one-character entries give a
    // twelve-character string.
    r.Codificacao = caracteres.join(QString());
    return r;
}
