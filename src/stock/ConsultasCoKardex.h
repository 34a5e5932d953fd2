#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

class TConexao;

// A product as the stock ledger consultation opens it.
struct TProdutoCoKardex {
    QString CodProd, Descricao, CodGrade;
    int Grade = 0;
};

// Reads and writes of the stock ledger consultation and its settings. The
// database's errors reach the caller as exceptions.
class TConsultasCoKardex
{
public:
    explicit TConsultasCoKardex(TConexao* conexao) : m_conexao(conexao) {}

    // PARAFAT.CONTROLERECEITUARIO, trimmed. These settings read empty (0)
    // when they cannot be read.
    QString ControleReceituario() const;
    // PARAPDV.ORDEMKARDEXALFABETICA and NUMERODIASEXIBICAOKARDEX.
    QString OrdemAlfabetica() const;
    int DiasExibicao() const;
    // Active branches: code and name, by code.
    QList<QPair<QString, QString>> Filiais() const;
    // The product's grade codes, and a grade's description (null when none).
    QStringList Grades(const QString& codProd) const;
    QVariant DescricaoGrade(const QString& codGrade) const;
    // The product's grades as the grade list shows them: each code and, with
    // `comDescricao`, its description when the grade register has one.
    QStringList TextosGrades(const QString& codProd, bool comDescricao) const;
    // The graded product (grade kinds 1 and 3) of a grade's bar code.
    bool ProdutoPorCodBarraGrade(const QString& codBarra, TProdutoCoKardex& produto) const;
    // The product by any key the search keys allow (code, bar code,
    // reference...); false when none has it.
    bool ProdutoPorChave(QString texto, TProdutoCoKardex& produto) const;
    // The product after (or before) the key, by description or by code.
    bool ProdutoVizinho(bool alfabetica, bool proximo, const QVariant& chave, TProdutoCoKardex& produto) const;

    // The settings dialog: days shown and alphabetical order ("S").
    void LeConfiguracao(int& dias, bool& alfabetica) const;
    void GravaConfiguracao(int dias, bool alfabetica) const;

private:
    QVariant Valor(const QString& sql, const QVariantList& p = {}) const;
    // The same, null when the read fails.
    QVariant ValorOuNulo(const QString& sql) const;
    TConexao* m_conexao;
};
