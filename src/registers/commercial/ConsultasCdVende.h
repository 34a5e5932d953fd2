#pragma once

#include <QHash>

#include <QString>
#include <QList>
#include <QStringList>

class TConexao;
class TQueryBdeDbExpress;
class TTable;

// The reads and the one clean-up of the salespeople's register: settings,
// the look-ups of the fields, what keeps a salesperson from being deleted
// and the listing. Values are always bound.
class TConsultasCdVende
{
public:
    explicit TConsultasCdVende(TConexao* conexao) : m_conexao(conexao) {}

    // The checks of the state and city fields.
    static QString ConsultaEstado();
    static QString ConsultaCidade();

    // ---- Settings
    bool UsaPrecoDoVendedor() const;
    QString BloqueiaCpfCgc() const;
    bool NetworkMarketing() const;

    // ---- Look-ups
    bool FilialExiste(const QString& codEmpresa) const;
    bool DocumentoCadastrado(const QString& cgcCpf) const;
    // Another salesperson with this bar code.
    bool CodBarrasDeOutro(const QString& codBarras, const QString& codVendedor) const;
    QString NomeFornecedor(const QString& codFornec) const;
    bool FornecedorExiste(const QString& codFornec, QString& nome) const;
    QString Supervisor(const QString& codVendedor) const;
    QString TipoVendedor(const QString& codVendedor) const;
    int NiveisComissao(const QString& codVendedor) const;
    bool PracaExiste(const QString& codPraca) const;
    // The search's filter on VENDEND: the name's start (:PNome), and the
    // area (:PPraca) and the kind (:PTipo) when given.
    static QString FiltroPesquisa(bool praca, bool tipo);
    // The register's table reopened under that filter, its values bound
    // (the name upper-cased, an empty area or kind left out).
    static void AplicaFiltroPesquisa(TTable& t, const QString& nome, const QString& praca, const QString& tipo);
    QString NomeCidade(const QString& codCidade) const;
    QString NomeRota(const QString& codRota) const;
    bool RotaExiste(const QString& codRota) const;
    // The routes' list (CODIGO and MOSTRA), by name.
    static QString ListaRotas();
    // The other lists beside the codes (CODIGO and MOSTRA): the supervisors
    // (types "S" and "R"), the work areas and the branches.
    static QString ListaSupervisores();
    static QString ListaPracas();
    static QString ListaFiliais();
    bool SupervisorExiste(const QString& codVendedor) const;
    // PARACAD.BLOQIEINVCLI: a blank or wrong state registration stops the save.
    bool BloqueiaInscricao() const;
    QString CodigoCidade(const QString& cidade, const QString& uf) const;

    // Where the salesperson is named ("pedido", "orçamento", "Nota fiscal").
    QStringList Usos(const QString& codVendedor) const;

    // The supplier's data for the import: an empty query when it is missing.
    void AbreFornecedor(TQueryBdeDbExpress& q, const QString& codFornec) const;
    // The same by column name, each value trimmed (empty when missing).
    QHash<QString, QString> DadosFornecedor(const QString& codFornec) const;
    // Up to two rows of the post office table for the CEP.
    void AbreCep(TQueryBdeDbExpress& q, const QString& cep) const;
    // The address of a CEP in upper case, with the code of its city in its
    // state; several rows for it (varios) leave street and district to be typed.
    struct TEnderecoCep {
        bool achou = false, varios = false;
        QString rua, bairro, uf, codCidade;
    };
    TEnderecoCep EnderecoDoCep(const QString& cep) const;
    // The listing's rows: by route (any of the ten route columns) when one
    // is given, the deactivated ones only when asked.
    void AbreLista(TQueryBdeDbExpress& q, const QString& rota, bool desativados) const;

    void ApagaNiveis(const QString& codVendedor) const;

    // A network member's commission of each level: value and percentage.
    struct TComissaoNivel {
        int nivel = 0;
        double valor = 0, percentual = 0;
    };
    QList<TComissaoNivel> ComissoesPorNivel(const QString& codVendedor) const;
    // Writes the levels 1.. in order, in place of the stored ones (which are
    // kept when there is no code), in one transaction.
    void GravaComissoesPorNivel(const QString& codVendedor, const QList<TComissaoNivel>& comissoes) const;

private:
    TConexao* m_conexao;
};
