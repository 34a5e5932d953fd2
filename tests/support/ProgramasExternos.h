#pragma once

// Plays the two outside programs that share the station's database: the
// fiscal front-end (coupons, coupon items and the attendants' cash records)
// and the pump controller (supplies and automatic totalizer readings). Tests
// of the closing and of the reports write their rows through it.

#include "core/Excecoes.h"
#include "core/db/QueryBdeDbExpress.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <QVariantMap>

class TProgramasExternos
{
public:
    explicit TProgramasExternos(TConexao* conexao) : m_conexao(conexao) {}

    // ---- fiscal front-end
    // A coupon (ENCERRA); valores adds or replaces columns (VLRDINHEIRO...).
    void Cupom(const QString& pdv, const QString& cupom, const QString& controle, const QString& codTurno,
               const QString& codVendedor, const QDate& data, const QVariantMap& valores = {},
               const QString& codEmpresa = QStringLiteral("01"))
    {
        QVariantMap c = {{"CODEMPRESA", codEmpresa}, {"PDV", pdv},         {"CUPOM", cupom},
                         {"CONTROLE", controle},     {"CODTURNO", codTurno}, {"CODVENDEDOR", codVendedor},
                         {"DT_MOVIMENTO", QDateTime(data, QTime(0, 0))}, {"CANCELADO", "N"}};
        Insere(QStringLiteral("ENCERRA"), Junta(c, valores));
    }
    // An item of a coupon (VENDPDV); for fuel codGrade is the tank's grade.
    void ItemCupom(const QString& pdv, const QString& cupom, int item, const QString& codProd, const QString& codGrade,
                   const QString& codBico, double quantidade, double vlrUnit, const QVariantMap& valores = {},
                   const QString& codEmpresa = QStringLiteral("01"))
    {
        QVariantMap c = {{"CODEMPRESA", codEmpresa}, {"PDV", pdv},           {"CUPOM", cupom},
                         {"ITEM", item},             {"CODPROD", codProd},   {"CODGRADE", codGrade},
                         {"CODBICO", codBico},       {"QUANTIDADE", quantidade}, {"VLRUNIT", vlrUnit},
                         {"VLRDESC", 0.0},           {"LITRAGEMBOMBA", quantidade}, {"CANCELADO", "N"}};
        Insere(QStringLiteral("VENDPDV"), Junta(c, valores));
    }
    // A cash record of a shift: MVSANGSUPR, MVLANCVALE, MVLANCDESP,
    // MVLANCREC, MVLANCTROCPGTO (the columns given) tagged with the control number.
    void Caixa(const QString& tabela, const QString& controle, const QVariantMap& valores,
               const QString& codEmpresa = QStringLiteral("01"))
    {
        static const QStringList caixas = {"MVSANGSUPR", "MVLANCVALE", "MVLANCDESP", "MVLANCREC", "MVLANCTROCPGTO"};
        if (!caixas.contains(tabela))
            throw Exception(QStringLiteral("Tabela de caixa desconhecida: ") + tabela);
        Insere(tabela, Junta({{"CODEMPRESA", codEmpresa}, {"CONTROLE", controle}}, valores));
    }
    void CartaFrete(const QString& numDocOrig, const QString& numDocumento, const QString& codCliente, double valor,
                    const QString& codEmpresa = QStringLiteral("01"))
    {
        Insere(QStringLiteral("MVCARTAFRETE"), {{"CODEMPRESA", codEmpresa}, {"NUMDOCORIG", numDocOrig},
                                                 {"NUMDOCUMENTO", numDocumento}, {"CODCLIENTE", codCliente},
                                                 {"VLRCARTAFRETE", valor}});
    }

    // ---- pump controller
    // A supply (MVABAST); emitido "A" marks a calibration draw.
    void Abastecimento(const QDate& data, const QString& hora, const QString& codBico, double litros,
                       const QString& controle, const QString& emitido = QString())
    {
        Insere(QStringLiteral("MVABAST"), {{"DATA", QDateTime(data, QTime(0, 0))}, {"HORA", hora}, {"CODBICO", codBico},
                                            {"LITRAGEM", litros}, {"CONTROLE", controle}, {"EMITIDO", emitido}});
    }
    // An automatic totalizer reading (MVENCERRANTES; CODTURNO holds the control number).
    void Encerrante(const QString& controle, const QString& codBico, double inicial, double final_,
                    const QDate& data, const QString& hora, const QString& codEmpresa = QStringLiteral("01"))
    {
        Insere(QStringLiteral("MVENCERRANTES"),
               {{"CODEMPRESA", codEmpresa}, {"CODTURNO", controle}, {"CODBICO", codBico}, {"ENCERRANTEINI", inicial},
                {"ENCERRANTEFIM", final_}, {"SAIDA", final_ - inicial}, {"DATALEITURA", QDateTime(data, QTime(0, 0))},
                {"HORALEITURA", hora}});
    }

private:
    static QVariantMap Junta(QVariantMap base, const QVariantMap& extra)
    {
        for (auto i = extra.cbegin(); i != extra.cend(); ++i)
            base.insert(i.key(), i.value());
        return base;
    }
    // Column names come from the test code, values are bound.
    void Insere(const QString& tabela, const QVariantMap& colunas)
    {
        QStringList nomes, marcas;
        for (auto i = colunas.cbegin(); i != colunas.cend(); ++i) {
            nomes << i.key();
            marcas << QLatin1Char(':') + i.key();
        }
        TQueryBdeDbExpress q(m_conexao);
        q.SQL().SetText(QStringLiteral("insert into %1 (%2) values (%3)")
                            .arg(tabela, nomes.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))));
        for (auto i = colunas.cbegin(); i != colunas.cend(); ++i)
            q.ParamByName(i.key()).SetValue(i.value());
        q.ExecSQL();
    }

    TConexao* m_conexao;
};
