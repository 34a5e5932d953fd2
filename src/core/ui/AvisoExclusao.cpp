#include "core/ui/AvisoExclusao.h"

#include "core/ui/CadastroPadrao.h"

#include <QStringList>

TAvisoExclusao::TAvisoExclusao(TCadastroPadrao* tela) : m_tela(tela)
{
    // The key as the pattern's own deletion reads it: the key fields shown,
    // else the key columns of the current row.
    QStringList valores;
    for (QWidget* edit : tela->EditsChave())
        if (const QString v = TCadastroPadrao::TextoEdit(edit).trimmed(); !v.isEmpty())
            valores << v;
    if (valores.isEmpty() && tela->Tabela().Active() && !tela->Tabela().IsEmpty())
        for (const QString& coluna : tela->ColunasChave())
            if (const QString v = tela->Tabela().FieldByName(coluna).AsString().trimmed(); !v.isEmpty())
                valores << v;
    m_chave = valores.join(QStringLiteral(" / "));
    tela->DefineTextoGravacao(QString());
}

TAvisoExclusao::~TAvisoExclusao()
{
    if (m_excluido)
        m_tela->DefineTextoGravacao(m_tela->FTextoGravado(TOpcao::Exclusao, m_chave));
}
