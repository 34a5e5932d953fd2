#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class TConexao;

struct TEComCaracteGrupo {
    QString CodGrupo, CodCaracteGrupo, NomeCaracte, DescCaracte;
    bool Obrigatorio = false, Ativo = true;
};

// One value of one characteristic for one product.
struct TEComDadoCaracteGrupo {
    QString CodCaracteGrupo, CodProd, CodDadoCaracteGrupo, Descricao;
    bool Ativo = false;
    TEComCaracteGrupo Caracteristica;
    bool TemDados = false;
};

class TListaEComDadoCaracteGrupo
{
public:
    int Count() const { return int(m_itens.size()); }
    TEComDadoCaracteGrupo& Items(int i) { return *m_itens.at(size_t(i)); }
    TEComDadoCaracteGrupo& Adiciona();
    void Limpa() { m_itens.clear(); }

private:
    std::vector<std::unique_ptr<TEComDadoCaracteGrupo>> m_itens;
};

// The e-commerce characteristics of a product's group and the product's
// values for them.
class TDmEComCaracteGrupo
{
public:
    explicit TDmEComCaracteGrupo(TConexao* conexao = nullptr) : m_conexao(conexao) {}
    void AtribuiConexao(TConexao* conexao) { m_conexao = conexao; }
    TConexao* Conexao() const { return m_conexao; }

    void CarregaCaracteristica(const QString& codigo, TEComCaracteGrupo& c);
    void ListaPorProduto(const QString& codProd, TListaEComDadoCaracteGrupo& lista, bool todos);
    void ListaPorGrupoProduto(const QString& codGrupo, const QString& codProd, bool todos,
                              TListaEComDadoCaracteGrupo& lista);
    QStringList ListaValores(const QString& codCaracte);
    bool ValorValido(const QString& codCaracte, const QString& valor);
    bool ExisteDado(const QString& codCaracte, const QString& codProd, const QString& valor);
    void CarregaDado(const QString& codCaracte, const QString& codProd, TEComDadoCaracteGrupo& item,
                     const QString& valor);
    void GravaDados(const QString& codProd, TListaEComDadoCaracteGrupo& lista);
    void ExcluiDadosProduto(const QString& codProd);
    QString GeraCodigoDado(const QString& codCaracte, const QString& codProd);
    // The pick list of a group's active characteristics; the group comes as
    // the parameter PCodComp.
    static QString SqlCaracteristicasGrupo();

    // The check of a typed value: trimmed and upper-cased; required when the
    // row is mandatory or active; at most 128 characters; a blank value
    // passes; otherwise one of the allowed values. Empty answer: valid.
    QString ValidaValor(const QString& codCaracte, QString& valor, bool obrigatorioOuAtivo);

private:
    void Lista(const QString& sql, const QString& parametro, const QString& codProd, bool todos,
               TListaEComDadoCaracteGrupo& lista);
    TConexao* m_conexao;
};
