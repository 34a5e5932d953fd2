/*
 * Checks, hands over and cleans up the grade rows that the grade screens produce. Prices are
 * validated row by row. The accepted rows then go into the shared chosen-grade list and into the
 * product form's grade=value lists. A product left with no chosen grade can have its stored grades
 * deleted after a question. FValorDaGrade and FPrecoMostradoGrade read those lists back for the
 * grids.
 */
#include "registers/products/grades/EntregaGrades.h"

#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "registers/products/FormProduto.h"

QString FVerificaPrecosGrade(QList<TLinhaGrade>& linhas)
{
    // The loop stops at the first refusal, so the rows after it are not checked at all.
    for (TLinhaGrade& l : linhas) {
        QString mensagem;
        if (!FValidaPrecoGrade(l.preco, l.grade, mensagem))
            return mensagem;
    }
    return QString();
}

void FEntregaGradesAoForm(TFormProduto& form, const QList<TLinhaGrade>& linhas)
{
    // Both form lists and the chosen list start empty, so they end up holding exactly these rows;
    // a list the form does not provide (null) is skipped.
    GradesSelecionadas().clear();
    QStringList* barras = form.BarrasPorGrade();
    QStringList* precos = form.PrecosPorGrade();
    if (barras)
        barras->clear();
    if (precos)
        precos->clear();
    for (const TLinhaGrade& l : linhas) {
        GradesSelecionadas() << l.grade;
        if (barras)
            *barras << l.grade + QLatin1Char('=') + l.codBarra;
        if (precos)
            *precos << l.grade + QLatin1Char('=') + l.preco.trimmed();
    }
}

QString FValorDaGrade(const QStringList* lista, const QString& grade)
{
    if (!lista)
        return QString();
    // The '=' in the prefix keeps grade "01" from matching the entry "012=..." of another grade.
    const QString prefixo = grade + QLatin1Char('=');
    for (const QString& s : *lista)
        if (s.startsWith(prefixo))
            return s.mid(prefixo.size());
    return QString();
}

QString FPrecoMostradoGrade(const QString& texto, const QString& grade)
{
    QString preco = texto.trimmed();
    QString mensagem;
    // An empty price is returned empty without validation; the validator's warning is dropped and
    // only preco as the call leaves it is returned.
    if (!preco.isEmpty())
        FValidaPrecoGrade(preco, grade, mensagem);
    return preco;
}

TExclusaoGrades FExcluiGradesNaoEscolhidas(TConexao* conexao, const QString& codProd, const QString& pergunta)
{
    // The question is asked only when no grade is chosen and the product still has stored grades.
    if (!GradesSelecionadas().isEmpty() || !FProdutoTemGrades(conexao, codProd))
        return TExclusaoGrades::Nenhuma;
    if (!MsgPergunta(pergunta))
        return TExclusaoGrades::Recusada;
    try {
        PExcluiGradesProduto(conexao, codProd);
    } catch (const std::exception& erro) {
        MsgErro(QString::fromUtf8(erro.what()));
        return TExclusaoGrades::Falhou;
    }
    return TExclusaoGrades::Excluidas;
}
