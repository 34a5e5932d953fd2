/*
 * Opens named queries for formula evaluation and resolves "TABLE.FIELD" identifiers, optionally
 * prefixed "TAB_", against each query's current row. Identificador feeds numeric field values to
 * FCalculaFormula. Historico returns text and date fields directly and otherwise evaluates the
 * formula. Tables must be opened with Abre before Campo or Historico can find them.
 */
#include "core/TabelasFormula.h"

#include "core/db/Campo.h"
#include "core/db/Cursor.h"
#include "core/db/QueryBdeDbExpress.h"

#include <QDate>
#include <QRegularExpression>

TTabelasFormula::TTabelasFormula(TConexao* conexao) : m_con(conexao) {}

TTabelasFormula::~TTabelasFormula() = default;

void TTabelasFormula::Abre(const QString& nome, const QString& sql, const QVariantList& parametros)
{
    auto q = std::make_unique<TQueryBdeDbExpress>(m_con);
    q->SQL().SetText(sql);
    // Parameters bind by position in statement order, not by name.
    for (int i = 0; i < parametros.size(); ++i)
        q->Params().Items(i).SetValue(parametros[i]);
    q->Open();
    // Opening under an existing name, case-insensitively, replaces and destroys the earlier query.
    m_tabelas[nome.toUpper()] = std::move(q);
}

TDataSet* TTabelasFormula::Acha(const QString& nome) const
{
    const auto it = m_tabelas.find(nome.trimmed().toUpper());
    return it == m_tabelas.end() ? nullptr : it->second->DataSet();
}

TField* TTabelasFormula::Campo(QString identificador) const
{
    identificador = identificador.trimmed().toUpper();
    if (identificador.startsWith(QLatin1String("TAB_")))
        identificador = identificador.mid(4);
    const int ponto = identificador.indexOf(QLatin1Char('.'));
    // A text without a dot, or one starting with a dot, resolves to nothing.
    if (ponto <= 0)
        return nullptr;
    TDataSet* t = Acha(identificador.left(ponto));
    const QString campo = identificador.mid(ponto + 1).trimmed();
    // An empty table resolves to nothing, so identifiers on it are unknown rather than zero.
    if (!t || campo.isEmpty() || t->IsEmpty())
        return nullptr;
    return t->FindField(campo);
}

TValorIdentificador TTabelasFormula::Identificador() const
{
    // The function captures this, so it must not be called after the TTabelasFormula is destroyed.
    return [this](const QString& nome, double& valor) {
        TField* f = Campo(nome);
        if (!f)
            return false;
        switch (f->DataType()) {
        case TFieldType::Float:
        case TFieldType::Integer:
        case TFieldType::LargeInt:
            // A null numeric field counts as 0 and is still a known identifier.
            valor = f->IsNull() ? 0 : f->AsFloat();
            return true;
        case TFieldType::String: {
            bool ok = false;
            // A decimal comma is accepted. For example, " 1,5 " reads 1.5, while non-numeric text
            // makes the identifier fail.
            valor = f->AsString().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
            return ok;
        }
        default:
            return false;
        }
    };
}

QString TTabelasFormula::Historico(const QString& formula) const
{
    static const QRegularExpression identificador(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*\\.[A-Za-z0-9_]+$"));
    // Only a bare TABLE.FIELD is looked up directly; anything else, such as "A.B+1", goes to the
    // formula evaluator.
    TField* campo = identificador.match(formula.trimmed()).hasMatch() ? Campo(formula) : nullptr;
    if (campo && campo->DataType() == TFieldType::String)
        return campo->AsString().trimmed();
    if (campo && (campo->DataType() == TFieldType::Date || campo->DataType() == TFieldType::DateTime))
        return campo->AsDate().toString(QStringLiteral("dd/MM/yyyy"));
    QString valor;
    FCalculaFormula(formula, valor, Identificador());
    return valor;
}

// Collects "*" markers in a text, each ending at a space or at one of ".!?,;". For example, "Ref
// *NUMNF, pago" gives "*NUMNF", while "*NF.NUMERO" gives only "*NF". A new "*" before a terminator
// discards the marker in progress.
QStringList FMarcadoresHistorico(const QString& texto)
{
    QStringList marcadores;
    QString atual;
    bool aberto = false;
    for (const QChar c : texto) {
        if (c == QLatin1Char('*')) {
            atual = QStringLiteral("*");
            aberto = true;
            continue;
        }
        if (!aberto)
            continue;
        if (QStringLiteral(" .!?,;").contains(c)) {
            marcadores << atual;
            aberto = false;
            continue;
        }
        atual += c;
    }
    // A marker still open at the end is kept only when it is not blank after trimming.
    if (aberto && !atual.trimmed().isEmpty())
        marcadores << atual.trimmed();
    return marcadores;
}
