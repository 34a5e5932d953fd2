/*
 * Reads and writes the invoice print layout in TABULANF. The Pdv and Servicos factories set m_pdv
 * or m_serv, which switch some writes to TABPDV or TABULASERVICO. Rows with FIXO = 'S' are
 * settings found by name; the others are fields that may be printed, each keyed by POSICAO (by
 * CODIGO in the services table). Saving a layout runs in one order: PosicionaImpressos moves the
 * chosen fields to places 1..n, the setting rows are written, and field rows past n are marked
 * unprinted. Each write opens a TTransacao and ends with Confirma.
 */
#include "invoicing/layouts/ArquivoTabulacao.h"

#include "core/GravadorRegistro.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"
#include "core/entidades/Parametros.h"


namespace {

// The print-order setting name is shared by the fixed list, the invoice save and the PDV save, so
// all three address the same row.
const QString kOrdem = QStringLiteral("Ordem de Impressão");

// Every flag column is written as "S" or "N" through this helper.
QString SN(bool v) { return v ? QStringLiteral("S") : QStringLiteral("N"); }

} // namespace

// The nine setting rows ChecaCamposFixos makes sure exist. Other settings, such as "Agrupa
// Grades", are created when first saved through PGravaCampoFixo.
const QStringList& TArquivoTabulacaoNF::CamposFixos()
{
    static const QStringList c{QStringLiteral("Qtd. De Itens"),       QStringLiteral("Linhas Entre NF"),
                               QStringLiteral("Qtd. Linhas Adic."),   QStringLiteral("Qtd. Colunas Adic."),
                               QStringLiteral("Linha Peso/Adic."),    QStringLiteral("Formulario Continuo"),
                               kOrdem,                                QStringLiteral("Valor Unitario Desc"),
                               QStringLiteral("Total Item Desc")};
    return c;
}

// Values bind in list order to :P1, :P2, …, so each statement must name its parameters from P1 up
// in the same order. For example, {7, "X"} sets P1 = 7 and P2 = "X".
void TArquivoTabulacaoNF::Executa(const QString& sql, const QVariantList& valores) const
{
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(sql);
    for (int i = 0; i < valores.size(); ++i)
        q.ParamByName(QStringLiteral("P%1").arg(i + 1)).SetValue(valores[i]);
    q.ExecSQL();
}

int TArquivoTabulacaoNF::MaiorPosicao() const
{
    // This is the highest position over setting and field rows alike. When the value read is null,
    // as for an empty table, toInt gives 0 and a new row goes to 1.
    return FPrimeiroValor(m_conexao, T(QStringLiteral("select max(POSICAO) from TABULANF"))).toInt();
}

// Existing rows are left as they are. Each missing one is appended after the previous insert, so
// several missing rows take consecutive positions.
void TArquivoTabulacaoNF::ChecaCamposFixos()
{
    TTransacao t(m_conexao);
    for (const QString& nome : CamposFixos()) {
        if (FExisteLinha(m_conexao, T(QStringLiteral("select 1 from TABULANF where NOME = :P1 and FIXO = 'S'")), {nome}))
            continue;
        // Every setting row but the number of items starts unchosen.
        Executa(T(QStringLiteral("insert into TABULANF (POSICAO, NOME, TIPO, FIXO, DADOPRODUTO, SELECIONADO_IMPRESSO) "
                               "values (:P1, :P2, 'M', 'S', 'N', :P3)")),
                {MaiorPosicao() + 1, nome, nome == CamposFixos().first() ? QVariant() : QVariant(QStringLiteral("N"))});
    }
    t.Confirma();
}

// Writes one setting by name, either creating it at the end or updating the lowest-positioned row
// of that name. The number goes to TAMANHO and the choice to SELECIONADO_IMPRESSO.
void TArquivoTabulacaoNF::PGravaCampoFixo(const QString& nome, bool escolhido, int coluna, int tamanho)
{
    TTransacao t(m_conexao);
    const QVariant posicao = FPrimeiroValor(
        m_conexao, T(QStringLiteral("select first 1 POSICAO from TABULANF where NOME = :P1 and FIXO = 'S' order by POSICAO")),
        {nome});
    // A null position means no setting row of this name exists yet.
    if (posicao.isNull())
        Executa(T(QStringLiteral("insert into TABULANF (POSICAO, NOME, TAMANHO, SELECIONADO_IMPRESSO, TIPO, FIXO, "
                               "DADOPRODUTO, COLUNA) values (:P1, :P2, :P3, :P4, 'M', 'S', 'N', :P5)")),
                {MaiorPosicao() + 1, nome, tamanho, SN(escolhido), coluna});
    else
        Executa(T(QStringLiteral("update TABULANF set TAMANHO = :P1, SELECIONADO_IMPRESSO = :P2, TIPO = 'M', FIXO = 'S', "
                               "DADOPRODUTO = 'N', COLUNA = :P3 where POSICAO = :P4")),
                {tamanho, SN(escolhido), coluna, posicao});
    t.Confirma();
}

// True only when the row exists and its flag is exactly "S". A missing row or a null flag gives
// false.
bool TArquivoTabulacaoNF::FLeCampoBooleanoFixo(const QString& nome) const
{
    return FPrimeiroTexto(m_conexao,
                          T(QStringLiteral("select first 1 SELECIONADO_IMPRESSO from TABULANF where NOME = :P1 and "
                                         "FIXO = 'S' order by POSICAO")),
                          {nome}) == QLatin1String("S");
}

// A missing row, or a null column, reads as 0.
int TArquivoTabulacaoNF::FLeColunaCampoFixo(const QString& nome) const
{
    return FPrimeiroValor(
               m_conexao,
               T(QStringLiteral("select first 1 COLUNA from TABULANF where NOME = :P1 and FIXO = 'S' order by POSICAO")),
               {nome})
        .toInt();
}

// A missing row, or a null size, reads as 0.
int TArquivoTabulacaoNF::FLeTamanhoCampoFixo(const QString& nome) const
{
    return FPrimeiroValor(
               m_conexao,
               T(QStringLiteral("select first 1 TAMANHO from TABULANF where NOME = :P1 and FIXO = 'S' order by POSICAO")),
               {nome})
        .toInt();
}

// Only field rows are read, in position order. Any flag other than "N", including null, counts as
// printed, so impressos keeps print order while disponiveis is re-sorted by name, ignoring case.
void TArquivoTabulacaoNF::CarregaListas(QStringList& impressos, QStringList& disponiveis) const
{
    impressos.clear();
    disponiveis.clear();
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(T(QStringLiteral("select NOME, SELECIONADO_IMPRESSO from TABULANF "
                                   "where coalesce(FIXO, 'N') <> 'S' order by POSICAO")));
    q.Open();
    for (; !q.Eof(); q.Next()) {
        const QString nome = q.FieldByName(QStringLiteral("NOME")).AsString();
        if (q.FieldByName(QStringLiteral("SELECIONADO_IMPRESSO")).AsString() == QLatin1String("N"))
            disponiveis << nome;
        else
            impressos << nome;
    }
    disponiveis.sort(Qt::CaseInsensitive);
}

// With no field row of that name, false is returned and slot is left untouched. Among rows sharing
// a name, the lowest position wins.
bool TArquivoTabulacaoNF::LeCampo(const QString& nome, TSlotTabulacao& slot) const
{
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(T(QStringLiteral("select first 1 LINHA, COLUNA, TAMANHO, DECIMAIS from TABULANF "
                                   "where NOME = :P1 and coalesce(FIXO, 'N') <> 'S' order by POSICAO")));
    q.ParamByName(QStringLiteral("P1")).SetValue(nome);
    q.Open();
    if (q.IsEmpty())
        return false;
    slot.Nome = nome;
    slot.Linha = q.FieldByName(QStringLiteral("LINHA")).AsInteger();
    slot.Coluna = q.FieldByName(QStringLiteral("COLUNA")).AsInteger();
    slot.Tamanho = q.FieldByName(QStringLiteral("TAMANHO")).AsInteger();
    slot.Decimais = q.FieldByName(QStringLiteral("DECIMAIS")).AsInteger();
    return true;
}

// Field rows come ordered by name, then position. The PDV variant reads its two page flags and the
// others read the asterisks flag; whichever is not read keeps the value a fresh TCampoTabulacao
// has.
QList<TCampoTabulacao> TArquivoTabulacaoNF::CamposCadastrados() const
{
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(T(QStringLiteral("select * from TABULANF where coalesce(FIXO, 'N') <> 'S' order by NOME, POSICAO")));
    q.Open();
    QList<TCampoTabulacao> r;
    for (; !q.Eof(); q.Next()) {
        const auto texto = [&q](const char* c) { return q.FieldByName(QString::fromLatin1(c)).AsString(); };
        const auto numero = [&q](const char* c) { return q.FieldByName(QString::fromLatin1(c)).AsInteger(); };
        TCampoTabulacao c;
        c.Nome = texto("NOME");
        c.Rotulo = texto("ROTULO");
        c.Tipo = texto("TIPO");
        c.Tabela = texto("TABELA");
        c.Campo = texto("CAMPO");
        c.TabelaChave = texto("TABELACHAVE");
        c.CampoChave = texto("CAMPOCHAVE");
        c.Posicao = numero("POSICAO");
        c.Tamanho = numero("TAMANHO");
        c.Decimais = numero("DECIMAIS");
        c.DadoProduto = texto("DADOPRODUTO") == QLatin1String("S");
        if (m_pdv) {
            c.SoPrimeira = texto("SOIMPRIMENAPRIMEIRA") == QLatin1String("S");
            c.UltimaPagina = texto("DADOULTIMAPAGINA") == QLatin1String("S");
        } else {
            c.Asteriscos = texto("ASTERISCOSSENAOULTPAGINA") == QLatin1String("S");
        }
        r << c;
    }
    return r;
}

namespace {

// Yields the values for :P2 to :P12, with the caller prepending the position or code. Only Tipo
// "A" keeps table and field names, trimmed and uppercased; any other type is stored as "M" with
// empty names, so Tipo "X" with Tabela "cli" stores "M" and "". The last value is SoPrimeira for
// PDV and Asteriscos otherwise, and both go to ASTERISCOSSENAOULTPAGINA.
QVariantList ColunasCadastro(const TCampoTabulacao& c, bool pdv)
{
    const bool arquivo = c.Tipo == QLatin1String("A");
    const auto tabela = [arquivo](const QString& v) { return arquivo ? v.trimmed().toUpper() : QString(); };
    return {c.Nome.trimmed(),      c.Rotulo,           c.Tamanho,         c.Decimais,
            arquivo ? QStringLiteral("A") : QStringLiteral("M"),          tabela(c.Tabela),
            tabela(c.Campo),       tabela(c.TabelaChave), tabela(c.CampoChave), SN(c.DadoProduto),
            pdv ? SN(c.SoPrimeira) : SN(c.Asteriscos)};
}

} // namespace

void TArquivoTabulacaoNF::IncluiCampo(const TCampoTabulacao& campo)
{
    TTransacao t(m_conexao);
    if (m_serv) {
        // A services field starts unplaced, at 999, under the next code.
        QVariantList valores = ColunasCadastro(campo, false);
        // The code is prepended so the eleven cadastre values fill :P2 to :P12.
        valores.prepend(ProximoCodigo());
        Executa(QStringLiteral("insert into TABULASERVICO (CODIGO, POSICAO, LINHA, COLUNA, SELECIONADO_IMPRESSO, FIXO, "
                               "NOME, ROTULO, TAMANHO, DECIMAIS, TIPO, TABELA, CAMPO, TABELACHAVE, CAMPOCHAVE, "
                               "DADOPRODUTO, ASTERISCOSSENAOULTPAGINA) values (:P1, 999, 0, 0, 'N', 'N', :P2, :P3, :P4, "
                               ":P5, :P6, :P7, :P8, :P9, :P10, :P11, :P12)"),
                valores);
        t.Confirma();
        return;
    }
    QVariantList valores = ColunasCadastro(campo, m_pdv);
    // The new field is appended after the highest position and starts unplaced and unprinted.
    valores.prepend(MaiorPosicao() + 1);
    // The thirteenth value is kept out of the insert by mid(0, 12). For the PDV layout it is
    // written to TABPDV at the same position, valores[0].
    valores << SN(campo.UltimaPagina);
    Executa(T(QStringLiteral("insert into TABULANF (POSICAO, LINHA, COLUNA, SELECIONADO_IMPRESSO, FIXO, NOME, ROTULO, "
                           "TAMANHO, DECIMAIS, TIPO, TABELA, CAMPO, TABELACHAVE, CAMPOCHAVE, DADOPRODUTO, "
                           "ASTERISCOSSENAOULTPAGINA) values (:P1, 0, 0, 'N', 'N', :P2, :P3, :P4, :P5, :P6, :P7, :P8, "
                           ":P9, :P10, :P11, :P12)")),
            valores.mid(0, 12));
    if (m_pdv)
        Executa(QStringLiteral("update TABPDV set DADOULTIMAPAGINA = :P1 where POSICAO = :P2"), {valores[12], valores[0]});
    t.Confirma();
}

// Returns false without writing when no field row bears the old name. Among duplicates, the lowest
// position (then code, for services) is changed.
bool TArquivoTabulacaoNF::AlteraCampo(const QString& nomeAntigo, const TCampoTabulacao& campo)
{
    TTransacao t(m_conexao);
    if (m_serv) {
        const QVariant codigo = FPrimeiroValor(
            m_conexao,
            QStringLiteral("select first 1 CODIGO from TABULASERVICO where NOME = :P1 and coalesce(FIXO, 'N') <> 'S' "
                           "order by POSICAO, CODIGO"),
            {nomeAntigo});
        if (codigo.isNull())
            return false;
        QVariantList valores = ColunasCadastro(campo, false);
        valores << codigo;
        // An altered field is unplaced again, as a new one.
        Executa(QStringLiteral("update TABULASERVICO set POSICAO = 999, LINHA = 0, COLUNA = 0, SELECIONADO_IMPRESSO = "
                               "'N', NOME = :P1, ROTULO = :P2, TAMANHO = :P3, DECIMAIS = :P4, TIPO = :P5, TABELA = :P6, "
                               "CAMPO = :P7, TABELACHAVE = :P8, CAMPOCHAVE = :P9, DADOPRODUTO = :P10, "
                               "ASTERISCOSSENAOULTPAGINA = :P11 where CODIGO = :P12"),
                valores);
        t.Confirma();
        return true;
    }
    // For invoices and PDV the row keeps its position, line, column and print choice. Only its
    // cadastre columns change.
    const QVariant posicao = FPrimeiroValor(
        m_conexao,
        T(QStringLiteral("select first 1 POSICAO from TABULANF where NOME = :P1 and coalesce(FIXO, 'N') <> 'S' "
                       "order by POSICAO")),
        {nomeAntigo});
    if (posicao.isNull())
        return false;
    QVariantList valores = ColunasCadastro(campo, m_pdv);
    valores << posicao;
    Executa(T(QStringLiteral("update TABULANF set NOME = :P1, ROTULO = :P2, TAMANHO = :P3, DECIMAIS = :P4, TIPO = :P5, "
                           "TABELA = :P6, CAMPO = :P7, TABELACHAVE = :P8, CAMPOCHAVE = :P9, DADOPRODUTO = :P10, "
                           "ASTERISCOSSENAOULTPAGINA = :P11 where POSICAO = :P12")),
            valores);
    if (m_pdv)
        Executa(QStringLiteral("update TABPDV set DADOULTIMAPAGINA = :P1 where POSICAO = :P2"),
                {SN(campo.UltimaPagina), posicao});
    t.Confirma();
    return true;
}

// Every field row of that name is deleted; setting rows never are. Positions are not renumbered,
// so gaps remain.
void TArquivoTabulacaoNF::ExcluiCampo(const QString& nome)
{
    TTransacao t(m_conexao);
    Executa(T(QStringLiteral("delete from TABULANF where NOME = :P1 and coalesce(FIXO, 'N') <> 'S'")), {nome});
    t.Confirma();
}

bool TArquivoTabulacaoNF::FExisteOperacaoBaseReduzida() const
{
    // Any operation with ICMSBASEREDUZIDA = 'S' gives true.
    return FPrimeiroValor(m_conexao,
                          QStringLiteral("select count(CODOPER) from CDOPERC where ICMSBASEREDUZIDA = 'S'"))
               .toInt() > 0;
}

bool TArquivoTabulacaoNF::FExisteCampoFixoPdv(const QString& nome) const
{
    return FExisteLinha(m_conexao, QStringLiteral("select 1 from TABPDV where NOME = :P1 and FIXO = 'S'"), {nome});
}

bool TArquivoTabulacaoNF::FControlaGrade() const
{
    return Entidades::ParaFat::ControleGrade(m_conexao) == QLatin1String("S");
}

// Returns the places consumed, which is the number of list entries handled up to Limite(). Callers
// unprint field rows past it.
int TArquivoTabulacaoNF::PosicionaImpressos(const QList<TSlotTabulacao>& impressos)
{
    // 1. Each printed field takes its list place; the row that held that
    // place takes the field's old one (through a free position, as no two
    // rows share a position). A name no longer in the table is passed over.
    int lugar = 0;
    for (const TSlotTabulacao& s : impressos) {
        // Entries beyond Limite() are ignored.
        if (lugar >= Limite())
            break;
        // The place is taken before the lookup, so a missing name still uses one up and the row
        // already there keeps it.
        ++lugar;
        const QVariant atual = FPrimeiroValor(
            m_conexao,
            T(QStringLiteral("select first 1 POSICAO from TABULANF where NOME = :P1 and coalesce(FIXO, 'N') <> 'S' "
                           "order by POSICAO")),
            {s.Nome});
        if (atual.isNull())
            continue;
        const int p = atual.toInt();
        // The swaps match on POSICAO alone, so whatever row holds a target place moves. For
        // example, with A at 5 and B at 1: B goes to the free slot, A takes 1 and B takes 5. At
        // the next place B is swapped from 5 to 2.
        if (p != lugar) {
            const int livre = MaiorPosicao() + 1;
            Executa(T(QStringLiteral("update TABULANF set POSICAO = :P1 where POSICAO = :P2")), {livre, lugar});
            Executa(T(QStringLiteral("update TABULANF set POSICAO = :P1 where POSICAO = :P2")), {lugar, p});
            Executa(T(QStringLiteral("update TABULANF set POSICAO = :P1 where POSICAO = :P2")), {p, livre});
        }
        Executa(T(QStringLiteral("update TABULANF set LINHA = :P1, COLUNA = :P2, TAMANHO = :P3, DECIMAIS = :P4, "
                               "SELECIONADO_IMPRESSO = 'S' where POSICAO = :P5")),
                {s.Linha, s.Coluna, s.Tamanho, s.Decimais, lugar});
    }
    return lugar;
}

// The settings and the unprinting need the place count from the positioning, so the positioning
// must come first.
void TArquivoTabulacaoNF::PGravaTabulacao(const QList<TSlotTabulacao>& impressos, const TAjustesTabulacaoNF& ajustes)
{
    TTransacao t(m_conexao);
    const int lugar = PosicionaImpressos(impressos);
    // 2. and 3. The setting rows.
    PGravaCampoFixo(kOrdem, false, 0, ajustes.OrdemImpressao == 1 || ajustes.OrdemImpressao == 2 ? ajustes.OrdemImpressao : 0);
    PGravaCampoFixo(QStringLiteral("Qtd. De Itens"), false, 0, ajustes.QtdItens);
    PGravaCampoFixo(QStringLiteral("Linhas Entre NF"), false, 0, ajustes.LinhasEntreNF);
    PGravaCampoFixo(QStringLiteral("Qtd. Linhas Adic."), false, 0, ajustes.QtdLinhasAdic);
    PGravaCampoFixo(QStringLiteral("Qtd. Colunas Adic."), false, 0, ajustes.QtdColunasAdic);
    PGravaCampoFixo(QStringLiteral("Linha Peso/Adic."), false, 0, ajustes.LinhaPesoAdic);
    PGravaCampoFixo(QStringLiteral("Formulario Continuo"), ajustes.FormularioContinuo, 0, 0);
    PGravaCampoFixo(QStringLiteral("Valor Unitario Desc"), ajustes.ValorUnitarioDesc, 0, 0);
    PGravaCampoFixo(QStringLiteral("Total Item Desc"), ajustes.TotalItemDesc, 0, 0);
    PGravaCampoFixo(QStringLiteral("Agrupa Grades"), ajustes.AgrupaGrades, 0, 0);
    // The subtotal column goes in COLUNA only while the subtotal is chosen; otherwise 0 is stored.
    PGravaCampoFixo(QStringLiteral("SubTotalizar ICMS"), ajustes.SubtotalIcms, ajustes.SubtotalIcms ? ajustes.ColunaSubTotal : 0,
                    0);
    PGravaCampoFixo(QStringLiteral("Gera Nota Unica"), ajustes.NotaUnica, 0, 0);
    // 4. The field rows after the printed ones are not printed.
    Executa(T(QStringLiteral("update TABULANF set SELECIONADO_IMPRESSO = 'N' where POSICAO > :P1 and "
                           "coalesce(FIXO, 'N') <> 'S'")),
            {lugar});
    // 5. Without a single invoice no operation may discount the reduced base.
    if (!ajustes.NotaUnica) {
        // Both updates touch every row of PARAFAT and of CDOPERC.
        Executa(QStringLiteral("update PARAFAT set ICMSBASEREDUZIDA = 'N'"), {});
        Executa(QStringLiteral("update CDOPERC set ICMSBASEREDUZIDA = 'N'"), {});
    }
    t.Confirma();
}

// This is the PDV variant. It reads the PDV page flags in CamposCadastrados and writes
// DADOULTIMAPAGINA to TABPDV.
TArquivoTabulacaoNF TArquivoTabulacaoNF::Pdv(TConexao* conexao)
{
    TArquivoTabulacaoNF a(conexao);
    a.m_pdv = true;
    return a;
}

bool TArquivoTabulacaoNF::FDadoProduto(const QString& nome) const
{
    return FPrimeiroTexto(m_conexao,
                          T(QStringLiteral("select first 1 DADOPRODUTO from TABULANF where NOME = :P1 and "
                                           "coalesce(FIXO, 'N') <> 'S' order by POSICAO")),
                          {nome}) == QLatin1String("S");
}

// Opens no transaction of its own and runs in the caller's. A numeric setting changes only TAMANHO
// and a choice changes only SELECIONADO_IMPRESSO. A new row stores the number with flag "N", or
// the choice with size 0.
void TArquivoTabulacaoNF::GravaFixoPdv(const QString& nome, bool escolhido, int tamanho, bool numerico)
{
    const QVariant posicao = FPrimeiroValor(
        m_conexao, QStringLiteral("select first 1 POSICAO from TABPDV where NOME = :P1 and FIXO = 'S' order by POSICAO"),
        {nome});
    if (posicao.isNull()) {
        // A missing setting row goes 20 places beyond the highest one.
        Executa(QStringLiteral("insert into TABPDV (POSICAO, NOME, TAMANHO, SELECIONADO_IMPRESSO, TIPO, FIXO, "
                               "DADOPRODUTO) values (:P1, :P2, :P3, :P4, 'M', 'S', 'N')"),
                {MaiorPosicao() + 20, nome, numerico ? tamanho : 0, numerico ? QStringLiteral("N") : SN(escolhido)});
        return;
    }
    if (numerico)
        Executa(QStringLiteral("update TABPDV set TAMANHO = :P1 where POSICAO = :P2"), {tamanho, posicao});
    else
        Executa(QStringLiteral("update TABPDV set SELECIONADO_IMPRESSO = :P1 where POSICAO = :P2"),
                {SN(escolhido), posicao});
}

void TArquivoTabulacaoNF::PGravaTabulacaoPdv(const QList<TSlotTabulacao>& impressos,
                                             const TAjustesTabulacaoPdv& ajustes)
{
    TTransacao t(m_conexao);
    const int lugar = PosicionaImpressos(impressos);
    // Print-order values outside 1 to 5 are stored as 0; for example, 6 gives 0.
    const int ordem = ajustes.OrdemImpressao >= 1 && ajustes.OrdemImpressao <= 5 ? ajustes.OrdemImpressao : 0;
    // The order row alone is created at the highest position plus 1.
    if (!FExisteLinha(m_conexao, QStringLiteral("select 1 from TABPDV where NOME = :P1 and FIXO = 'S'"), {kOrdem}))
        Executa(QStringLiteral("insert into TABPDV (POSICAO, NOME, TAMANHO, SELECIONADO_IMPRESSO, TIPO, FIXO, "
                               "DADOPRODUTO) values (:P1, :P2, :P3, 'N', 'M', 'S', 'N')"),
                {MaiorPosicao() + 1, kOrdem, ordem});
    else
        GravaFixoPdv(kOrdem, false, ordem, true);
    // These four are numeric and the next three are choices, which decides the column each writes.
    GravaFixoPdv(QStringLiteral("Qtd. De Itens"), false, ajustes.QtdItens, true);
    GravaFixoPdv(QStringLiteral("Qtd. De Itens Cabec"), false, ajustes.QtdItensCabec, true);
    GravaFixoPdv(QStringLiteral("Qtd. De Itens Rodape"), false, ajustes.QtdItensRodape, true);
    GravaFixoPdv(QStringLiteral("Tamanho da Linha"), false, ajustes.TamanhoLinha, true);
    GravaFixoPdv(QStringLiteral("Pular Pagina"), ajustes.PularPagina, 0, false);
    GravaFixoPdv(QStringLiteral("Valor Unitario Desc"), ajustes.ValorUnitarioDesc, 0, false);
    GravaFixoPdv(QStringLiteral("ImpProdTroca"), ajustes.ImpProdTroca, 0, false);
    // PDV field rows past the places used are marked unprinted in TABPDV.
    Executa(QStringLiteral("update TABPDV set SELECIONADO_IMPRESSO = 'N' where POSICAO > :P1 and "
                           "coalesce(FIXO, 'N') <> 'S'"),
            {lugar});
    t.Confirma();
}

// This is the services variant. It sends field cadastre and layout writes to TABULASERVICO, keyed
// by CODIGO.
TArquivoTabulacaoNF TArquivoTabulacaoNF::Servicos(TConexao* conexao)
{
    TArquivoTabulacaoNF a(conexao);
    a.m_serv = true;
    return a;
}

int TArquivoTabulacaoNF::ProximoCodigo() const
{
    // Gives the next code after the highest. It is 1 when the value read is null, as for an empty
    // table.
    return FPrimeiroValor(m_conexao, QStringLiteral("select max(CODIGO) from TABULASERVICO")).toInt() + 1;
}

// Creates or updates a numeric setting in the services table. It is always left unprinted at
// position 999.
void TArquivoTabulacaoNF::PSetCampoFixoNumerico(const QString& nome, int numero)
{
    TTransacao t(m_conexao);
    const QVariant codigo = FPrimeiroValor(
        m_conexao, QStringLiteral("select first 1 CODIGO from TABULASERVICO where NOME = :P1 and FIXO = 'S'"), {nome});
    if (codigo.isNull())
        Executa(QStringLiteral("insert into TABULASERVICO (CODIGO, NOME, TAMANHO, SELECIONADO_IMPRESSO, TIPO, FIXO, "
                               "DADOPRODUTO, POSICAO) values (:P1, :P2, :P3, 'N', 'M', 'S', 'N', 999)"),
                {ProximoCodigo(), nome, numero});
    else
        Executa(QStringLiteral("update TABULASERVICO set TAMANHO = :P1, SELECIONADO_IMPRESSO = 'N', TIPO = 'M', "
                               "FIXO = 'S', DADOPRODUTO = 'N', POSICAO = 999 where CODIGO = :P2"),
                {numero, codigo});
    t.Confirma();
}

void TArquivoTabulacaoNF::PGravaTabulacaoServ(const QList<TSlotTabulacao>& impressos, int quantidadeItens,
                                              int linhaInicialItens)
{
    TTransacao t(m_conexao);
    // First every row, settings included, is set unprinted at 99. The two settings written below
    // are put back at 999.
    Executa(QStringLiteral("update TABULASERVICO set SELECIONADO_IMPRESSO = 'N', POSICAO = 99"), {});
    int lugar = 0;
    for (const TSlotTabulacao& s : impressos) {
        if (lugar >= FLimiteCamposNF)
            break;
        const QVariant codigo = FPrimeiroValor(
            m_conexao,
            QStringLiteral("select first 1 CODIGO from TABULASERVICO where NOME = :P1 and coalesce(FIXO, 'N') <> 'S' "
                           "order by CODIGO"),
            {s.Nome});
        // A name no longer in the table is passed over.
        if (codigo.isNull())
            continue;
        // Unlike PosicionaImpressos, only found names take a place, so printed fields get
        // consecutive positions 1..n. No swaps are needed because rows are matched by CODIGO.
        ++lugar;
        Executa(QStringLiteral("update TABULASERVICO set LINHA = :P1, COLUNA = :P2, TAMANHO = :P3, DECIMAIS = :P4, "
                               "SELECIONADO_IMPRESSO = 'S', POSICAO = :P5 where CODIGO = :P6"),
                {s.Linha, s.Coluna, s.Tamanho, s.Decimais, lugar, codigo});
    }
    PSetCampoFixoNumerico(QStringLiteral("QuantidadeItens"), quantidadeItens);
    PSetCampoFixoNumerico(QStringLiteral("LinhaInicialItens"), linhaInicialItens);
    t.Confirma();
}
