// "Imprimir consulta": one optical consultation of the customer on an A4
// page, drawn on the canvas report layer in millimetres, with the branch's
// logo at the top left when one is configured.
#include "registers/customers/ClienteOftalmologico.h"
#include "registers/customers/ConsultasOftalmologicas.h"

#include "core/FuncoesData.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/QueryBdeDbExpress.h"
#include "printing/Canvas.h"
#include "registers/customers/RelClientes.h"

#include <QDate>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QTableWidget>

namespace {

QString Medida(const QVariant& v)
{
    return QString::number(v.toDouble(), 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
}

const QStringList kTiposPrisma = {QStringLiteral("NASAL"), QStringLiteral("TEMPORAL"), QStringLiteral("INFERIOR"),
                                  QStringLiteral("SUPERIOR")};

} // namespace

TDadosOftalmologicos::TSaidaConsulta& TDadosOftalmologicos::SaidaConsulta()
{
    static TSaidaConsulta saida = [](const QVector<TPaginaRelCliente>& paginas, const QByteArray& logo) {
        TPaginaCanvas pagina;
        pagina.PontosPorUnidade = 72.0 / 25.4;
        pagina.Margens = QMarginsF(10, 10, 10, 10);
        VisualizaCanvas(QStringLiteral("Dudorer - Consulta Oftalmológica"), pagina,
                        [paginas, logo](TCanvasRelatorio& c) { DesenhaConsulta(c, paginas, logo); });
    };
    return saida;
}

void TDadosOftalmologicos::DesenhaConsulta(TCanvasRelatorio& canvas, const QVector<TPaginaRelCliente>& paginas,
                                           const QByteArray& logo)
{
    QImage imagem;
    if (!logo.isEmpty() && imagem.loadFromData(logo)) {
        // At most 40 x 20 mm, keeping its proportions.
        const QSizeF caixa = QSizeF(imagem.size()).scaled(QSizeF(40, 20), Qt::KeepAspectRatio);
        canvas.Pintor().drawImage(QRectF(canvas.Px(10), canvas.Px(10), canvas.Px(caixa.width()), canvas.Px(caixa.height())),
                                  imagem);
    }
    TRelClientes::Desenha(canvas, paginas);
}

QVector<TPaginaRelCliente> TDadosOftalmologicos::RelatorioConsulta(const QVariantMap& r, const TDadosAdicionais& d)
{
    TPaginaRelCliente p;
    auto texto = [&p](double x, double y, const QString& t, double pontos = 9, bool negrito = false) {
        p.textos.append({x, y, t, pontos, negrito});
    };
    auto v = [&r](const char* coluna) { return r.value(QString::fromLatin1(coluna)).toString().trimmed(); };
    texto(60, 16, d.Empresa, 12, true);
    texto(60, 23, QStringLiteral("CONSULTA OFTALMOLÓGICA"), 12, true);
    texto(160, 16, d.DataSistema);
    p.linhas.append(QLineF(10, 32, 200, 32));

    double y = 40;
    const QDate data = r.value(QStringLiteral("DATACONS")).toDate();
    texto(10, y, QStringLiteral("Data da consulta: ") + (data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : QString()));
    texto(110, y, QStringLiteral("Valor: ") + Medida(r.value(QStringLiteral("VALOR"))));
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
                texto(30 + i * 25, y, Medida(r.value(distancia + olho + medidas.at(i))));
        }
        y += 7;
        texto(10, y, QStringLiteral("Lentes: ") + r.value(distancia + QStringLiteral("LENTES")).toString().trimmed());
        texto(110, y, QStringLiteral("Cor: ") + r.value(distancia + QStringLiteral("LENTESCOR")).toString().trimmed());
        y += 6;
        const QString codigo = r.value(distancia + QStringLiteral("LENTESFABRIC")).toString().trimmed();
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
    y += 12;
    texto(10, y, QStringLiteral("PRISMA"), 10, true);
    p.linhas.append(QLineF(10, y + 1.5, 200, y + 1.5));
    y += 7;
    texto(10, y, QStringLiteral("Prisma: ") + Medida(r.value(QStringLiteral("PRISMA"))));
    if (r.value(QStringLiteral("PRISMA")).toDouble() > 0)
        texto(110, y, QStringLiteral("Tipo: ") + d.TipoPrisma);
    return {p};
}

void TDadosOftalmologicos::PImprimeConsulta()
{
    if (!TemOperacao || !TemOperacao()) {
        MsgInformacao(QStringLiteral("Não a dados para gerar esta impressão"));
        return;
    }
    if (!FDataValida(DataConsulta->text())) {
        MsgInformacao(QStringLiteral("Selecione a consulta a ser impressa."));
        return;
    }
    const int i = m_lista.Localiza(DataConsulta->text(), Paciente->text());
    if (i < 0)
        return;
    const QVariantMap& consulta = m_lista.Lista().at(i);
    TDadosAdicionais dados;
    dados.DataSistema = LoginContext().DataMovimento;
    dados.FabricLonge = DescricaoFabricante(consulta.value(QStringLiteral("LONGELENTESFABRIC")).toString());
    dados.FabricPerto = DescricaoFabricante(consulta.value(QStringLiteral("PERTOLENTESFABRIC")).toString());
    dados.TipoPrisma = kTiposPrisma.value(consulta.value(QStringLiteral("TIPOPRISMA")).toInt());
    if (ConexaoBanco)
        TConsultasOftalmologicas(ConexaoBanco).Filial(LoginContext().CodEmpresa, dados.Empresa, dados.Imagem);
    SaidaConsulta()(RelatorioConsulta(consulta, dados), dados.Imagem);
}
