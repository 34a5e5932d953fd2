#pragma once

#include "core/db/Conexao.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// A fresh copy of the template database for one test, with the program's
// connections set up on it (embedded): RoDuduriv and ZeZidivud open, the
// local and financial ones opening at their first use. With DUDORER_TEST_SERVIDOR=host set,
// the copy is opened through that Firebird server instead.
class BaseTeste : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Path the connections use ("file" or "host:file").
    QString Banco() const { return m_banco; }
    QString PastaTemporaria() const { return m_pasta->path(); }
    static QString SenhaAdmin() { return QStringLiteral(DUDORER_TEMPLATE_SENHA); }
    static QString UsuarioBanco();
    static QString SenhaBanco();
    static bool ModoServidor();

    // Runs a statement on ZeZidivud; the values fill :P1, :P2 ... in order.
    void Executa(const QString& sql, const QVariantList& parametros = {});

    // Runs a query and returns the first column of the first row.
    QVariant Valor(const QString& sql, const QVariantList& parametros = {});

    std::unique_ptr<TDatabase> RoDuduriv;
    std::unique_ptr<TSQLConnection> ZeZidivud;
    std::unique_ptr<TSQLConnection> ZeZidivudLocal;
    std::unique_ptr<TSQLConnection> zeZidivudFinanceiro;

private:
    std::unique_ptr<QTemporaryDir> m_pasta;
    QString m_banco;
};

// Path of the template database built by the test fixture.
QString CaminhoTemplate();

// Copies a database file for a test: the throw-away copy is never synced to
// the disk (QFile::copy waits for a flush of the whole file). False when the
// source is missing or the destination exists or cannot be written.
bool CopiaBaseDeTeste(const QString& origem, const QString& destino);
