/*
 * Keeps a list of field definitions and, between calls, a pending list of rows. AbreComLinhas and
 * CopyFrom store rows and call Open, and AbreDados hands over the definitions plus those stored
 * rows. EmptyTable and SortOn work on the open rows in place and signal DadosMudaram.
 */
#include "core/db/MemTable.h"

#include "core/Excecoes.h"

#include <algorithm>

using namespace ValoresDb;

// ---------------------------------------------------------------- TMemTable

void TMemTable::AddField(const QString& nome, TFieldType tipo, int tamanho)
{
    if (Active())
        throw Exception(QStringLiteral("Não é possível alterar os campos de uma tabela aberta"));
    m_defs.append({nome, tipo, tamanho});
}

void TMemTable::ClearFields()
{
    if (Active())
        Close();
    m_defs.clear();
}

void TMemTable::AbreDados(QVector<DefCampo>& campos, QList<QVector<QVariant>>& linhas)
{
    campos = m_defs;
    // The stored rows are handed over once; clearing them and dropping the flag makes a later open
    // start with no rows.
    if (m_temGuardadas) {
        linhas = std::move(m_guardadas);
        m_guardadas.clear();
        m_temGuardadas = false;
    }
}

void TMemTable::FechaDados() {}

void TMemTable::EmptyTable()
{
    if (!Active()) {
        Open();
        return;
    }
    // A pending edit is cancelled before the rows are cleared.
    if (GetState() != State::Browse)
        Cancel();
    Linhas().clear();
    First();
    Q_EMIT DadosMudaram();
}

void TMemTable::SortOn(const QString& campos, bool descendente)
{
    VerificaAtivo();
    // A pending edit is posted first so the sort includes it.
    if (GetState() != State::Browse)
        Post();
    QVector<int> indices;
    for (const QString& n : SeparaCampos(campos))
        indices << FieldByName(n).Index();
    // With "A;B", rows are compared by A, and by B only where A ties; descending flips each
    // result; full ties return false, so stable_sort keeps their order.
    std::stable_sort(Linhas().begin(), Linhas().end(), [&](const QVector<QVariant>& a, const QVector<QVariant>& b) {
        for (int i : indices) {
            const int c = ComparaValores(a[i], b[i]);
            if (c != 0)
                return descendente ? c > 0 : c < 0;
        }
        return false;
    });
    First();
    Q_EMIT DadosMudaram();
}

void TMemTable::AbreComLinhas(QList<QVector<QVariant>> linhas)
{
    Close();
    // Every row is checked before any is stored, so a wrong-sized row throws with the table closed
    // and nothing kept.
    for (const QVector<QVariant>& l : linhas)
        if (l.size() != m_defs.size())
            throw Exception(QStringLiteral("Linha com %1 valores para %2 campos").arg(l.size()).arg(m_defs.size()));
    m_guardadas = std::move(linhas);
    m_temGuardadas = true;
    Open();
}

void TMemTable::CopyFrom(TDataSet& origem)
{
    Close();
    m_defs.clear();
    for (int i = 0; i < origem.FieldCount(); ++i) {
        TField& f = origem.Fields(i);
        m_defs.append({f.FieldName(), f.DataType(), f.Size()});
    }
    m_guardadas.clear();
    for (int r = 0; r < origem.RecordCount(); ++r) {
        QVector<QVariant> linha(origem.FieldCount());
        for (int i = 0; i < origem.FieldCount(); ++i)
            linha[i] = origem.Valor(r, i);
        m_guardadas.append(std::move(linha));
    }
    m_temGuardadas = true;
    Open();
}
