#pragma once

#include <QString>
#include <QVariantList>

#include <functional>

class TConexao;
class TDataSet;

// The reads of the card and agreement administrators' register, and the
// branch's accounting accounts of an administrator (COMPCARTCON), written in
// the register's own transaction. Values are always bound.
class TConsultasCdAdmCC
{
public:
    TConsultasCdAdmCC(TConexao* conexao, const QString& codEmpresa, bool contasPorFilial)
        : m_conexao(conexao), m_codEmpresa(codEmpresa), m_contasPorFilial(contasPorFilial)
    {
    }

    bool UsaRetencao() const;

    // The lines of the listing from the register's rows, column by column:
    // two lines per administrator (the second with its customer's name) and
    // a blank one.
    using TColunaListagem = std::function<void(const QString& texto, int coluna, bool fimLinha)>;
    void EscreveListagem(TDataSet& tabela, const TColunaListagem& coluna) const;

    // The statements of the code/description lists, with their values.
    static QString SqlListaPrazos();
    static QString SqlListaContasCaixa(bool soDebito);
    static QString SqlListaCentrosCusto();
    QString SqlListaContasContabeis(bool credito) const;
    QVariantList ParametrosContasContabeis() const;

    bool PrazoExiste(const QString& codPrazo) const;
    bool ContaCaixaExiste(const QString& conta, bool soDebito) const;
    bool CentroCustoExiste(TConexao* conexao, const QString& centro) const;
    bool ContaContabilExiste(int conta, bool credito) const;
    bool ClienteExiste(const QString& codCliente) const;
    QString NomeCliente(const QString& codCliente) const;

    // The administrator's accounts in the branch; false when it has none.
    bool ContasContabeis(const QString& codigo, QVariant& credito, QVariant& debito) const;
    // Replaces them: none is kept when both are empty.
    void GravaContasContabeis(const QString& codigo, const QString& credito, const QString& debito) const;
    void ApagaContasContabeis(const QString& codigo) const;

private:
    TConexao* m_conexao;
    QString m_codEmpresa;
    bool m_contasPorFilial;
};
