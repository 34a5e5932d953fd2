#pragma once

// The reads and writes of the users register beside the user's row: the
// checks of its codes, the fingerprint reader model and the access levels
// (ACESSOS) of the system's menu options.

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

class TConexao;

class TConsultasCadUsua
{
public:
    explicit TConsultasCadUsua(TConexao* conexao) : m_con(conexao) {}

    bool FVendedorCadastrado(const QString& codVendedor) const;
    // The check of the delivery profile, :P1 the code typed.
    static QString SqlPerfilCe();
    QString FModeloLeitorDigital() const;
    // The user's levels by menu option (option trimmed, upper case).
    QHash<QString, QString> FNiveisAcesso(const QString& usuario) const;

private:
    TConexao* m_con;
};

// The user's access rows, written in the caller's transaction.
class TGravaAcessosUsuario
{
public:
    explicit TGravaAcessosUsuario(TConexao* conexao) : m_con(conexao) {}

    void Apaga(const QString& usuario) const;
    void Insere(const QString& usuario, const QString& opcao, const QString& nivel) const;

private:
    TConexao* m_con;
};
