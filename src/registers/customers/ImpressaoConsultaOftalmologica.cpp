// "Imprimir consulta": one optical consultation of the customer on an A4
// page, drawn on the canvas report layer in millimetres, with the branch's
// logo at the top left when one is configured.
#include "registers/customers/ImpressaoConsultaOftalmologica.h"
#include "registers/customers/ConsultasOftalmologicas.h"

#include "core/FuncoesData.h"
#include "core/db/Conexao.h"
#include "core/db/QueryBdeDbExpress.h"
#include "printing/Canvas.h"
#include "registers/customers/RelClientes.h"

#include <QDate>
#include <QImage>
#include <QPainter>

namespace {

// Two decimals with a comma: 1.5 prints "1,50", and a missing value prints "0,00".
QString MedidaImpressaConsulta(const QVariant& v)
{
    return QString::number(v.toDouble(), 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
}

// Indexed by TIPOPRISMA: 0 is NASAL and 3 is SUPERIOR. Any other index yields an empty name
// through QStringList::value.
const QStringList kTiposPrismaImpressos = {QStringLiteral("NASAL"), QStringLiteral("TEMPORAL"), QStringLiteral("INFERIOR"),
                                  QStringLiteral("SUPERIOR")};

} // namespace

TImpressaoConsultaOftalmologica::TSaida& TImpressaoConsultaOftalmologica::Saida()
{
    // Built once, on the first call. Callers may assign a different function through the returned
    // reference; otherwise the pages open in a canvas preview.
    static TSaida saida = [](const QVector<TPaginaRelCliente>& paginas, const QByteArray& logo) {
        TPaginaCanvas pagina;
        // 72 points per 25.4 units makes one unit a millimetre, so all drawing coordinates are in
        // millimetres.
        pagina.PontosPorUnidade = 72.0 / 25.4;
        pagina.Margens = QMarginsF(10, 10, 10, 10);
        VisualizaCanvas(QStringLiteral("Dudorer - Consulta Oftalmológica"), pagina,
                        [paginas, logo](TCanvasRelatorio& c) { Desenha(c, paginas, logo); });
    };
    return saida;
}

void TImpressaoConsultaOftalmologica::Desenha(TCanvasRelatorio& canvas, const QVector<TPaginaRelCliente>& paginas,
                                              const QByteArray& logo)
{
    QImage imagem;
    // An empty or undecodable logo is skipped and only the report is drawn.
    if (!logo.isEmpty() && imagem.loadFromData(logo)) {
        // At most 40 x 20 mm, keeping its proportions.
        const QSizeF caixa = QSizeF(imagem.size()).scaled(QSizeF(40, 20), Qt::KeepAspectRatio);
        // A 400 x 100 pixel logo fits as 40 x 10 mm at the top-left margin, converted through
        // canvas.Px.
        canvas.Pintor().drawImage(QRectF(canvas.Px(10), canvas.Px(10), canvas.Px(caixa.width()), canvas.Px(caixa.height())),
                                  imagem);
    }
    TRelClientes::Desenha(canvas, paginas);
}

QVector<TPaginaRelCliente> TImpressaoConsultaOftalmologica::Relatorio(const QVariantMap& r, const TDadosAdicionais& d)
{
    TPaginaRelCliente p;
    // Each text keeps its position in millimetres, its point size and its weight; the default is 9
    // point regular.
    auto texto = [&p](double x, double y, const QString& t, double pontos = 9, bool negrito = false) {
        p.textos.append({x, y, t, pontos, negrito});
    };
    // Column text, trimmed; a missing column gives an empty string.
    auto v = [&r](const char* coluna) { return r.value(QString::fromLatin1(coluna)).toString().trimmed(); };
    texto(60, 16, d.Empresa, 12, true);
    texto(60, 23, QStringLiteral("CONSULTA OFTALMOLÓGICA"), 12, true);
    texto(160, 16, d.DataSistema);
    p.linhas.append(QLineF(10, 32, 200, 32));

    double y = 40;
    const QDate data = r.value(QStringLiteral("DATACONS")).toDate();
    // An invalid or missing date leaves the label without a value.
    texto(10, y, QStringLiteral("Data da consulta: ") + (data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : QString()));
    texto(110, y, QStringLiteral("Valor: ") + MedidaImpressaConsulta(r.value(QStringLiteral("VALOR"))));
    y += 6;
    texto(10, y, QStringLiteral("Médico: ") + v("MEDICO"));
    y += 6;
    texto(10, y, QStringLiteral("Paciente: ") + v("PACIENTE"));
    y += 6;
    texto(10, y, QStringLiteral("Armação: ") + v("ARMACAO"));
    y += 6;
    texto(10, y, QStringLiteral("Obs.: ") + v("OBSERVACAO"));

    const QStringList medidas = {QStringLiteral("ESF"), QStringLiteral("CIL"), QStringLiteral("EIXO"), QStringLiteral("DNP"),
                                 QStringLiteral("ALTCO")};
    const QStringList legendas = {QStringLiteral("Esf."), QStringLiteral("Cil."), QStringLiteral("Eixo"),
                                  QStringLiteral("DNP"), QStringLiteral("Alt CO")};
    // Prints one lens block for the column prefix LONGE or PERTO and moves y down 44 mm: 12 before
    // the title, 7 to the header, 6 for each eye, 7 to the lenses and 6 to the manufacturer.
    auto bloco = [&](const QString& distancia, const QString& titulo, const QString& fabricante) {
        y += 12;
        texto(10, y, titulo, 10, true);
        p.linhas.append(QLineF(10, y + 1.5, 200, y + 1.5));
        y += 7;
        for (int i = 0; i < legendas.size(); ++i)
            texto(30 + i * 25, y, legendas.at(i), 9, true);
        for (const QString& olho : {QStringLiteral("OD"), QStringLiteral("OE")}) {
            y += 6;
            texto(10, y, olho + QLatin1Char(':'), 9, true);
            for (int i = 0; i < medidas.size(); ++i)
                texto(30 + i * 25, y, MedidaImpressaConsulta(r.value(distancia + olho + medidas.at(i))));
        }
        y += 7;
        texto(10, y, QStringLiteral("Lentes: ") + r.value(distancia + QStringLiteral("LENTES")).toString().trimmed());
        texto(110, y, QStringLiteral("Cor: ") + r.value(distancia + QStringLiteral("LENTESCOR")).toString().trimmed());
        y += 6;
        const QString codigo = r.value(distancia + QStringLiteral("LENTESFABRIC")).toString().trimmed();
        // The manufacturer's description follows the code only when one was found.
        texto(10, y, QStringLiteral("Fabricante: ") + codigo + (fabricante.isEmpty() ? QString() : QStringLiteral(" - ") + fabricante));
    };
    bloco(QStringLiteral("LONGE"), QStringLiteral("LONGE"), d.FabricLonge);
    bloco(QStringLiteral("PERTO"), QStringLiteral("PERTO"), d.FabricPerto);
    y += 6;
    texto(10, y, QStringLiteral("De: ") + v("PERTODE"));
    texto(110, y, QStringLiteral("Para: ") + v("PERTOPARA"));
    y += 6;
    texto(10, y, QStringLiteral("Entra: ") + v("PERTOENTRA"));
    texto(110, y, QStringLiteral("Sai: ") + v("PERTOSAI"));
    // The prism section opens 12 mm below, as each lens block does.
    y += 12;
    texto(10, y, QStringLiteral("PRISMA"), 10, true);
    p.linhas.append(QLineF(10, y + 1.5, 200, y + 1.5));
    y += 7;
    texto(10, y, QStringLiteral("Prisma: ") + MedidaImpressaConsulta(r.value(QStringLiteral("PRISMA"))));
    // The prism kind is printed only for a positive prism value.
    if (r.value(QStringLiteral("PRISMA")).toDouble() > 0)
        texto(110, y, QStringLiteral("Tipo: ") + d.TipoPrisma);
    return {p};
}

TImpressaoConsultaOftalmologica::TDadosAdicionais
TImpressaoConsultaOftalmologica::Dados(TConexao* conexao, const QVariantMap& consulta, const QString& codEmpresa,
                                       const QString& dataSistema)
{
    // Empty without a connection or with a blank code, so no query is made for them.
    auto fabricante = [conexao](const QVariant& codigo) {
        const QString c = codigo.toString().trimmed();
        return !conexao || c.isEmpty() ? QString() : TConsultasOftalmologicas(conexao).DescricaoFabricante(c);
    };
    TDadosAdicionais dados;
    dados.DataSistema = dataSistema;
    dados.FabricLonge = fabricante(consulta.value(QStringLiteral("LONGELENTESFABRIC")));
    dados.FabricPerto = fabricante(consulta.value(QStringLiteral("PERTOLENTESFABRIC")));
    // A missing TIPOPRISMA reads as 0 and so prints as NASAL.
    dados.TipoPrisma = kTiposPrismaImpressos.value(consulta.value(QStringLiteral("TIPOPRISMA")).toInt());
    // Without a connection, Empresa and Imagem stay empty.
    if (conexao)
        TConsultasOftalmologicas(conexao).Filial(codEmpresa, dados.Empresa, dados.Imagem);
    return dados;
}
