/*
 * Custom customer labels are built in three calls that must come in order. LeDefinicao loads a
 * definition into members. PPreencheEtiquetas runs its statement for each customer and stores each
 * label's text lines. Desenha places those lines on a canvas in centimetres and records each
 * label's page and corner. Each line's font, alignment and top space come from field settings that
 * TFDMPesquisa loads for the label code.
 */
#include "registers/customers/EtiquetasPersonalizadas.h"

#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/Query.h"
#include "core/entidades/Etiqueta.h"
#include "printing/Canvas.h"
#include "printing/labels/DMPesquisa.h"

TEtiquetasPersonalizadas::TEtiquetasPersonalizadas(TConexao* conexao) : m_conexao(conexao) {}

QStringList TEtiquetasPersonalizadas::PLeCamposComando(const QString& comando)
{
    const QString c = comando.toUpper();
    // The first SELECT and the first FROM bound the column list; if either is missing, or FROM
    // comes first, the list is empty. For example, "select c.CodCliente, c.NomeCli from Cliente c"
    // gives CODCLIENTE and NOMECLI.
    const int ini = int(c.indexOf(QLatin1String("SELECT")));
    const int fim = int(c.indexOf(QLatin1String("FROM")));
    if (ini < 0 || fim < ini)
        return {};
    QStringList r;
    // The added comma makes the last item end like the others, and the empty part it leaves is
    // skipped. Only the text after the first dot is kept.
    for (QString parte : (c.mid(ini + 6, fim - ini - 6).trimmed() + QLatin1Char(',')).split(QLatin1Char(','))) {
        parte = parte.trimmed();
        if (parte.isEmpty())
            continue;
        if (parte.contains(QLatin1Char('.')))
            parte = parte.section(QLatin1Char('.'), 1);
        r << parte;
    }
    return r;
}

TPaginaCanvas TEtiquetasPersonalizadas::Pagina()
{
    TPaginaCanvas p;
    // 72 points per inch divided by 2.54 cm per inch gives about 28.35 points per centimetre.
    p.PontosPorUnidade = 72.0 / 2.54;
    p.Margens = QMarginsF(0, 0, 0, 0);
    return p;
}

bool TEtiquetasPersonalizadas::LeDefinicao(const QString& codEtiqueta)
{
    TQuery q;
    q.SetConnection(m_conexao);
    q.SQL().SetText(Entidades::Etiqueta::SqlLinhaPorCodEtiqTabela());
    q.ParamByName(QStringLiteral("PCODETIQ")).SetAsString(codEtiqueta);
    q.ParamByName(QStringLiteral("PTABELA")).SetAsString(QStringLiteral("C"));
    q.Open();
    if (q.IsEmpty())
        return false;
    auto n = [&q](const char* c) { return q.FieldByName(QString::fromLatin1(c)).AsFloat(); };
    m_codigo = codEtiqueta;
    m_comando = q.FieldByName(QStringLiteral("COMANDO")).AsString().trimmed();
    m_margemLateral = n("MARGEMLATERAL");
    m_margemSuperior = n("MARGEMSUPERIOR");
    m_largura = n("LARGURA");
    m_altura = n("ALTURA");
    m_linhas = int(n("LINHA"));
    m_colunas = int(n("COLUNA"));
    m_fonte = qMax(1, int(n("FONTE")));
    m_tamanhoTexto = int(n("TAMANHOTEXTO"));
    m_usaCodBarra = q.FieldByName(QStringLiteral("USACODBARRA")).AsString().trimmed() == QLatin1String("S");
    m_campoCodBarra = int(n("CAMPOUSACODBARRA"));
    m_larguraCodBarra = n("LARGURACODBARRA");
    m_alturaCodBarra = n("ALTURACODBARRA");
    m_modelo = int(n("MODELO"));
    // The members are already overwritten when an empty statement makes this return false.
    return !m_comando.isEmpty();
}

void TEtiquetasPersonalizadas::PPreencheEtiquetas(const QList<QPair<QString, int>>& clientes)
{
    m_etiquetas.clear();
    m_ajustes.clear();
    m_campos = PLeCamposComando(m_comando);
    TFDMPesquisa dm(m_conexao);
    dm.PCarregaCamposEtiqueta(m_codigo);
    // The settings of each text line are those of the field that starts it.
    bool inicioLinha = true;
    for (int i = 0; i < m_campos.size(); ++i) {
        if (inicioLinha)
            m_ajustes.append({dm.FTamanhoFonteCampo(m_campos.at(i)), dm.FAlinhamentoCampo(m_campos.at(i)),
                              dm.FEspacoSuperiorCampo(m_campos.at(i))});
        inicioLinha = dm.FQuebraLinhaCampo(m_campos.at(i)) || i == m_campos.size() - 1;
    }
    for (const auto& [codigo, quantidade] : clientes) {
        TQuery q;
        q.SetConnection(m_conexao);
        // The stored statement must end where a WHERE clause can follow, and the customer code is
        // bound. A customer with no row gets no label, and only the current row is read.
        q.SQL().SetText(m_comando + QStringLiteral(" WHERE CODCLIENTE = :PCodCliente"));
        q.ParamByName(QStringLiteral("PCodCliente")).SetAsString(codigo);
        q.Open();
        if (q.IsEmpty())
            continue;
        QStringList linhas;
        QString texto;
        for (int i = 0; i < m_campos.size(); ++i) {
            const QString& campo = m_campos.at(i);
            TField* f = q.FindField(campo);
            texto += dm.FRotuloCampo(campo) + dm.FFormataCampo(campo, f ? f->AsString().trimmed() : QString());
            // Fields on one line are joined by a space. A line closes at a break or at the last
            // field, which matches how m_ajustes was built, so line s uses entry s.
            if (dm.FQuebraLinhaCampo(campo) || i == m_campos.size() - 1) {
                linhas << texto;
                texto.clear();
            } else {
                texto += QLatin1Char(' ');
            }
        }
        // Each copy repeats the same lines, and a quantity of zero or less adds none.
        for (int c = 0; c < quantidade; ++c)
            m_etiquetas << linhas;
    }
}

bool TEtiquetasPersonalizadas::Desenha(TCanvasRelatorio& canvas)
{
    m_posicoes.clear();
    auto erro = [](const char* texto, const char* legenda) {
        MsgErro(QString::fromUtf8(texto) + QLatin1Char('"') + QString::fromUtf8(legenda) + QStringLiteral("\"."));
        return false;
    };
    if (m_usaCodBarra && m_larguraCodBarra <= 0)
        return erro("Largura do codigo de barras deve ser informado em ", "Configuração da Eetiqueta");
    if (m_usaCodBarra && m_alturaCodBarra <= 0)
        return erro("Altura do codigo de barras deve ser informado em ", "Configuração da Etiqueta");
    if (m_linhas <= 0)
        return erro("Número de linhas deve ser informado em ", "Configuração da etiqueta");
    if (m_colunas <= 0)
        return erro("Número de colunas deve ser informado em ", "Configuração da etiqueta");
    canvas.DefineFonte(m_fonte);
    int n = 0, r = 0;
    for (const QStringList& linhas : std::as_const(m_etiquetas)) {
        // r counts the filled rows on the page, and reaching m_linhas opens a new page. With 10
        // rows of 3 columns, the 31st label (n 30) starts page 2. r moves on only after the label
        // in the last column.
        if (r >= m_linhas && r > 0) {
            canvas.NovaPagina();
            r = 0;
        }
        const double x = (n % m_colunas) * m_largura + m_margemLateral;
        double y = r * m_altura + m_margemSuperior;
        // The page count at this moment is the page the label is drawn on.
        m_posicoes.append({canvas.Paginas(), QPointF(x, y)});
        for (int s = 0; s < linhas.size(); ++s) {
            // The line at index m_campoCodBarra becomes a bar code: EAN when MODELO is 0, Code 128
            // otherwise. It moves y down by its height plus 0.5 cm and does not use its m_ajustes
            // entry.
            if (m_usaCodBarra && s == m_campoCodBarra) {
                canvas.CodigoBarras(x, y, m_modelo == 0 ? TSimbologiaCanvas::EAN : TSimbologiaCanvas::Code128, linhas.at(s),
                                    m_larguraCodBarra, m_alturaCodBarra);
                y += m_alturaCodBarra + 0.5;
                continue;
            }
            // Lines beyond m_ajustes get the defaults: no extra space, the base font and left
            // alignment.
            const TAjuste a = m_ajustes.value(s);
            if (a.espacoSuperior > 0)
                y += a.espacoSuperior;
            if (a.fonte != 0 && a.fonte != m_fonte)
                canvas.DefineFonte(a.fonte);
            // The line height is added before drawing, so the first text line sits one line below
            // the label's top plus its top space.
            y += canvas.AlturaLinha();
            const QString texto = m_tamanhoTexto > 0 ? linhas.at(s).left(m_tamanhoTexto) : linhas.at(s);
            // "E" or empty aligns left. "C" centres on the label's width, and anything else aligns
            // right, 0.5 cm inside the label's right edge.
            if (a.alinhamento == QLatin1String("E") || a.alinhamento.isEmpty())
                canvas.Texto(x, y, texto);
            else if (a.alinhamento == QLatin1String("C"))
                canvas.Texto(x + m_largura / 2, y, texto, TAlinhamentoCanvas::Centro);
            else
                canvas.Texto(x + m_largura - 0.5, y, texto, TAlinhamentoCanvas::Direita);
            canvas.DefineFonte(m_fonte);
        }
        if (n % m_colunas == m_colunas - 1)
            ++r;
        ++n;
    }
    return true;
}
