#include "core/pesquisa/LocalizaProduto.h"

#include "core/db/DataSet.h"
#include "core/db/QueryBdeDbExpress.h"

namespace {

bool Tenta(TQuery& q, const QString& condicao, const QString& valor, bool somenteAtivos)
{
    q.Close();
    q.SQL().Clear();
    q.SQL().Add(QStringLiteral("Select * From Produto"));
    q.SQL().Add(QStringLiteral("Where ") + condicao);
    if (somenteAtivos)
        q.SQL().Add(QStringLiteral(" And Ativo <> 'N' "));
    q.ParamByName(QStringLiteral("PValor")).SetAsString(valor);
    q.Open();
    return !q.IsEmpty();
}

QString ControleGrade(TConexao* conexao)
{
    try {
        TQueryBdeDbExpress q(conexao);
        q.SQL().SetText(QStringLiteral("Select ControleGrade From ParaFat"));
        q.Open();
        return q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("ControleGrade")).AsString().trimmed();
    } catch (const std::exception&) {
        return QString();
    }
}

} // namespace

bool LocalizaProdutoPorChave(QString& texto, TQuery& produto, TDataSet& paraPesq, bool somenteAtivos,
                             QString* chaveEncontrada, int ultimaTecla)
{
    texto = texto.toUpper();
    if (chaveEncontrada)
        chaveEncontrada->clear();
    if (texto.trimmed().isEmpty())
        return false;
    QStringList chaves;
    if (paraPesq.Active() && !paraPesq.IsEmpty())
        for (const char* c : {"Chave1", "Chave2", "Chave3"})
            if (TField* f = paraPesq.FindField(QString::fromLatin1(c)))
                chaves << f->AsString().trimmed();
    for (const QString& chave : chaves) {
        if (chave == QStringLiteral("Código Produto")) {
            if (texto.size() > 6 || ultimaTecla != Tecla::Enter)
                continue;
            const QString codigo = texto.left(6).rightJustified(6, QLatin1Char('0'));
            if (Tenta(produto, QStringLiteral("CodProd = :PValor"), codigo, somenteAtivos)) {
                texto = codigo;
                if (chaveEncontrada)
                    *chaveEncontrada = chave;
                return true;
            }
        } else if (chave == QStringLiteral("Referência")) {
            if (Tenta(produto, QStringLiteral("Referencia = :PValor"), texto.left(20), somenteAtivos)) {
                if (chaveEncontrada)
                    *chaveEncontrada = chave;
                return true;
            }
        } else if (chave == QStringLiteral("Referência Fabricante")) {
            if (Tenta(produto, QStringLiteral("RefFabricante = :PValor"), texto.left(20), somenteAtivos)) {
                if (chaveEncontrada)
                    *chaveEncontrada = chave;
                return true;
            }
        }
    }
    if (ControleGrade(produto.Connection()) == QLatin1String("S")) {
        TQueryBdeDbExpress g(produto.Connection());
        g.SQL().SetText(QStringLiteral("Select CodProd From ProdGrade Where CodBarra = :PCodBarra"));
        g.ParamByName(QStringLiteral("PCodBarra")).SetAsString(texto);
        g.Open();
        if (!g.IsEmpty()) {
            const QString codigo = g.FieldByName(QStringLiteral("CodProd")).AsString().trimmed();
            if (Tenta(produto, QStringLiteral("CodProd = :PValor"), codigo, somenteAtivos)) {
                texto = codigo;
                if (chaveEncontrada)
                    *chaveEncontrada = QStringLiteral("Cód.Barra Grade");
                return true;
            }
        }
    }
    produto.Close();
    return false;
}

bool FLocalizaCodProdutoPorChave(QString& texto, TQuery& resultado, TDataSet& paraPesq, QString& chaveEncontrada,
                                 int ultimaTecla)
{
    return LocalizaProdutoPorChave(texto, resultado, paraPesq, false, &chaveEncontrada, ultimaTecla);
}
