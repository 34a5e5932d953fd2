#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class TConexao;
class TQueryBdeDbExpress;

// One item of a stored stock movement document, with its product's data.
struct TItemGuardadoMovEnSai {
    QString CodProd, CodGrade, Descricao, UnidadeSaida, Referencia;
    double Quantidade = 0, ValorUnit = 0;
};

// Reads of the stock entry/exit screen (MVENTSAI and the product's switches),
// for the login branch.
class TConsultasMovEnSai
{
public:
    TConsultasMovEnSai(TConexao* conexao, QString codEmpresa);

    // How many movements the branch has.
    int QuantosMovimentos() const;
    // The date of a stored document (null when none); with serial control the
    // document is found whatever its date.
    QVariant DataDocumento(const QString& tipoMov, const QString& documento, bool qualquerData, const QDate& data) const;
    // The items of a stored document, by product and grade.
    QList<TItemGuardadoMovEnSai> ItensDocumento(const QDate& data, const QString& tipoMov, const QString& documento) const;
    // The stored quantity of one item (null when none).
    QVariant QuantidadeGuardada(const QDate& data, const QString& tipoMov, const QString& documento,
                                const QString& codProd, const QString& codGrade) const;

    // PARAPESQ.GRIDREFREP, trimmed.
    QString GridReferenciaRepetida() const;
    bool EhKit(const QString& codProd) const;
    // The product that a product's movements write off (trimmed), its
    // conversion factor and whether it multiplies or divides (trimmed).
    QString ProdutoBaixa(const QString& codProd) const;
    double FatorConvBaixa(const QString& codProd) const;
    QString MultDivBaixa(const QString& codProd) const;
    int TipoGrade(const QString& codProd) const;
    // PRODUTO.CONTROLESERIE, trimmed.
    QString ControleSerie(const QString& codProd) const;

    // Why the product read (CODPROD, DESCRICAO, ATIVO, PRODBLOQUEADO) cannot
    // be moved: a kit, deactivated or blocked; empty when it can. A row
    // checked again before the save names the kit in lower case.
    QString FRecusaProduto(TQueryBdeDbExpress& produto, bool revalidando) const;
    // The notice shown on an entry of a product whose movements write off
    // another one (empty when it writes off none).
    QString FAvisoProdutoBaixa(const QString& codProd) const;
    // The product by any key the search keys allow, into `produto`; chave
    // names the key found. False when none has it.
    bool FLocalizaProduto(QString texto, TQueryBdeDbExpress& produto, QString& chave) const;

    // A product typed on a row (linha) against the other rows' codes: the
    // same product again (refused when it has no grades), or, when entries
    // write off other products (baixa), a row whose product writes off this
    // one. The first such row decides.
    enum TRepeticao { NaoRepete, Repetido, BaixaRepetida };
    TRepeticao FRepeticao(const QStringList& codigos, int linha, const QString& codProd, bool baixa) const;

private:
    TConexao* m_conexao;
    QString m_codEmpresa;
};
