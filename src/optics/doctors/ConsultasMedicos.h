#pragma once

// The reads of the doctors register: the register parameters, the next
// code, the listing, the CRM check, the post-office address and the cities.

#include <QString>
#include <memory>

class TConexao;
class TQueryBdeDbExpress;
class TSQLQuery;

class TConsultasMedicos
{
public:
    explicit TConsultasMedicos(TConexao* conexao) : m_con(conexao) {}

    // PARACAD's phone mask and "code by branch" flag, as stored.
    QString FMascaraTelefone() const;
    QString FCodigoPorFilial() const;
    // The greatest code, of all or of those starting with the branch.
    QString FMaiorCodigo() const;
    QString FMaiorCodigoFilial(const QString& filial) const;
    // The code of a new doctor: the greatest plus one in 8 digits or, by
    // branch, the branch and the greatest of its own plus one in 6.
    QString FProximoCodigo(bool porFilial, const QString& filial) const;
    // Code, name, CRM and phone, by name, opened.
    std::unique_ptr<TQueryBdeDbExpress> FAbreListagem() const;
    // The search of the doctors whose name begins with the text (all when
    // empty): code, CRM, name and address, by name, opened on the query's
    // own connection.
    static void FAbrePesquisa(TSQLQuery& q, const QString& nome);
    // Whether another doctor holds the CRM.
    bool FCrmDeOutro(const QString& crm, const QString& codigo) const;
    // The post-office row of the CEP, opened (empty when none).
    std::unique_ptr<TQueryBdeDbExpress> FAbreCep(const QString& cep) const;
    bool FEstadoCadastrado(const QString& estado) const;
    bool FCidadeCadastrada(const QString& codCidade, const QString& estado) const;
    // The state's cities (CODCIDADE, CIDADE, ESTADO), by name, opened.
    std::unique_ptr<TQueryBdeDbExpress> FAbreCidades(const QString& estado) const;

    // A phone as shown by its masked edit (the mask as the edit holds it)
    // keeps, at every place that is not a digit, the mask's own character.
    static bool FTelefoneNaMascara(const QString& mascara, const QString& mostrado);

private:
    TConexao* m_con;
};
