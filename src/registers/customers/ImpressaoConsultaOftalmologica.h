#pragma once

// The print of one optical consultation: the report's lines and texts, the
// data it adds to the consultation's own columns, and where it goes.

#include <QByteArray>
#include <QString>
#include <QVariantMap>
#include <QVector>
#include <functional>

class TConexao;
class TCanvasRelatorio;
struct TPaginaRelCliente;

class TImpressaoConsultaOftalmologica
{
public:
    // What the consultation print adds to the consultation's own columns.
    struct TDadosAdicionais {
        QString FabricLonge, FabricPerto, TipoPrisma, Empresa, DataSistema;
        QByteArray Imagem; // the branch's logo, as stored
    };
    // The manufacturers' descriptions, the prism kind's name and the
    // branch's name and logo (nothing read without a connection).
    static TDadosAdicionais Dados(TConexao* conexao, const QVariantMap& consulta, const QString& codEmpresa,
                                  const QString& dataSistema);
    // The consultation on one A4 page (millimetres).
    static QVector<TPaginaRelCliente> Relatorio(const QVariantMap& consulta, const TDadosAdicionais& dados);
    static void Desenha(TCanvasRelatorio& canvas, const QVector<TPaginaRelCliente>& paginas, const QByteArray& logo);
    // Where a printed consultation goes: a preview unless replaced.
    using TSaida = std::function<void(const QVector<TPaginaRelCliente>& paginas, const QByteArray& logo)>;
    static TSaida& Saida();
};
