/*
 * Builds supplier labels in two ways. MontaEtiquetasFornecedor lays out text labels in strips from
 * a field layout over the checked rows of a supplier query. TEtiquetasPersonalizadasFornecedor
 * reads a stored label configuration in Prepara, builds each label's lines from the configured
 * statement, and Desenha then draws them in a grid of rows and columns on a report canvas. Prepara
 * must succeed before Desenha, because Desenha only reads the labels, fields and dimensions that
 * Prepara stored.
 */
#include "registers/suppliers/EtiquetasFornecedor.h"

#include "core/GravadorRegistro.h"
#include "core/Mensagens.h"
#include "core/db/DataSet.h"
#include "printing/Canvas.h"
#include "printing/labels/DMPesquisa.h"
#include "printing/labels/EtiquetasTexto.h"
#include "printing/labels/ImprimirEtiqueta.h"

#include <cmath>

namespace {

// Gives one field's text. It can come from a column of another table, found by the supplier's key
// column, or be a fixed label, or be a supplier column. The result is then cut to the field's size
// when that size is at least 1.
QString ValorEtiqueta(const TCampoTabEtq& c, bool iniciaLinha, TQuery& f, TConexao* conexao)
{
    QString valor;
    if (!c.TabelaChave.isEmpty()) {
        // A value of another table, found by a column of the supplier.
        const QString chave = f.FieldByName(c.CampoChave).AsString();
        // The column, table and key names come from the layout. Only the key value is bound, as
        // P1.
        valor = FPrimeiroTexto(conexao, QStringLiteral("select %1 from %2 where %3 = :P1").arg(c.Campo, c.Tabela, c.CampoChave),
                               {chave});
    } else if (c.Campo.isEmpty()) {
        // A field with no column shows its label when it continues a line. When it starts a line,
        // it shows the label only if its name starts with "CAMPOLIVRE".
        if (!iniciaLinha || c.Nome.toUpper().startsWith(QLatin1String("CAMPOLIVRE")))
            valor = c.Rotulo;
    } else {
        valor = f.FieldByName(c.Campo).AsString();
        if (c.Campo == QLatin1String("CEP") && !valor.isEmpty())
            valor = valor.mid(0, 5) + QLatin1Char('-') + valor.mid(5, 3);
    }
    if (c.Tamanho >= 1)
        valor = valor.left(c.Tamanho);
    return valor;
}

} // namespace

// Only suppliers whose CODFORNEC is in marcados are printed. The output lists the strips one after
// another, each strip holding layout.Altura lines. A strip holds up to layout.Qtde labels side by
// side, at least one.
QList<TLinhaEtiquetas> MontaEtiquetasFornecedor(const TLayoutEtiquetaTexto& layout, TQuery& f,
                                                const QSet<QString>& marcados, TConexao* conexao)
{
    const int altura = layout.Altura;
    const int porLinha = std::max(1, layout.Qtde);
    QList<TLinhaEtiquetas> saida;
    QList<TLinhaEtiquetas> faixa; // the row of labels being composed
    int posicao = 0;
    auto descarrega = [&] {
        saida.append(faixa);
        faixa.clear();
        posicao = 0;
    };
    for (f.First(); !f.Eof(); f.Next()) {
        if (!marcados.contains(f.FieldByName(QStringLiteral("CODFORNEC")).AsString()))
            continue;
        // A new strip starts with one empty line for each line of the label height.
        if (faixa.isEmpty())
            for (int i = 0; i < altura; ++i)
                faixa.append(TLinhaEtiquetas());
        ++posicao;
        int linha = -1;
        int inicio = 0;
        QString texto;
        auto guarda = [&] {
            if (linha >= 1 && linha <= altura)
                faixa[linha - 1].append({inicio + (posicao - 1) * layout.Largura, texto});
        };
        for (const TCampoTabEtq& c : layout.Campos) {
            // A field with a nonzero Linha starts a new piece. The text collected so far is stored
            // first. Fields before the first line start build text that is never stored, because
            // linha is still -1 then.
            const bool iniciaLinha = c.Linha != 0;
            if (iniciaLinha) {
                guarda();
                linha = c.Linha;
                inicio = c.Coluna;
                texto.clear();
            }
            // Blanks up to the field's column, counted from the line's start.
            const int coluna = std::max(0, c.Coluna - inicio);
            // For example, a line starting at column 5 with 8 characters so far, followed by a
            // field at column 20, is padded to 15 characters before the field's value.
            if (texto.size() < coluna)
                texto = texto.leftJustified(coluna, QLatin1Char(' '));
            texto += ValorEtiqueta(c, iniciaLinha, f, conexao);
        }
        guarda();
        // A full strip is flushed to the output. A partly filled strip is flushed after the loop.
        if (posicao == porLinha)
            descarrega();
    }
    if (!faixa.isEmpty())
        descarrega();
    return saida;
}

// ---------------------------------------------------------------- personalised

bool TEtiquetasPersonalizadasFornecedor::Prepara(const QString& codEtiqueta, const QList<QPair<QString, int>>& fornecedores)
{
    // Any labels from an earlier call are discarded, so a failed call leaves nothing to draw.
    m_etiquetas.clear();
    m_campos.clear();
    TQuery def;
    def.SetConnection(m_conexao);
    def.SQL().SetText(QStringLiteral("select * from CONFIGETIQUETA where CODETIQ = :PCODETIQ and TABELA = 'F'"));
    def.ParamByName(QStringLiteral("PCODETIQ")).SetValue(codEtiqueta);
    def.Open();
    // The configuration must exist for the code with TABELA 'F' and have a non-blank COMMAND.
    // Otherwise the user is warned and nothing is prepared.
    const QString comando = def.IsEmpty() ? QString() : def.FieldByName(QStringLiteral("COMANDO")).AsString();
    if (comando.trimmed().isEmpty()) {
        MsgAviso(QStringLiteral("A etiqueta deve ser Configurada!"));
        return false;
    }
    auto num = [&def](const char* c) { return def.FieldByName(QString::fromLatin1(c)).AsFloat(); };
    m_margemLateral = num("MARGEMLATERAL");
    m_margemSuperior = num("MARGEMSUPERIOR");
    m_largura = num("LARGURA");
    m_altura = num("ALTURA");
    // Counts and font values are stored as numbers and rounded to the nearest integer.
    m_linhas = int(std::lround(num("LINHA")));
    m_colunas = int(std::lround(num("COLUNA")));
    m_fonte = int(std::lround(num("FONTE")));
    m_tamanhoTexto = int(std::lround(num("TAMANHOTEXTO")));
    m_larguraBarra = num("LARGURACODBARRA");
    m_alturaBarra = num("ALTURACODBARRA");
    m_usaBarra = def.FieldByName(QStringLiteral("USACODBARRA")).AsString() == QLatin1String("S");
    m_campoBarra = def.FieldByName(QStringLiteral("CAMPOUSACODBARRA")).AsInteger();
    m_modelo = def.FieldByName(QStringLiteral("MODELO")).AsInteger();
    // Incomplete dimensions print nothing at all.
    QString erro;
    // Only the first failing check is reported. The barcode checks apply only when a barcode is
    // used.
    if (m_usaBarra && m_larguraBarra <= 0)
        erro = QStringLiteral("Largura do Código de barras deve ser informado em configuração da Etiqueta");
    else if (m_usaBarra && m_alturaBarra <= 0)
        erro = QStringLiteral("Altura do Código de barras deve ser informado em configuração da Etiqueta");
    else if (m_linhas <= 0)
        erro = QStringLiteral("Número de Linhas deve ser informado em configuração da Etiqueta");
    else if (m_colunas <= 0)
        erro = QStringLiteral("Número de Colunas deve ser informado em configuração Etiqueta");
    if (!erro.isEmpty()) {
        MsgErro(erro);
        return false;
    }

    QStringList nomes;
    // Field names are taken from the statement's column list, with any table prefix removed. They
    // must match the result columns read below.
    for (QString c : CamposDoComando(comando)) {
        c = c.trimmed();
        nomes << c.mid(c.lastIndexOf(QLatin1Char('.')) + 1).trimmed();
    }
    TFDMPesquisa dm(m_conexao);
    dm.PCarregaCamposEtiqueta(codEtiqueta);
    for (const QString& n : std::as_const(nomes))
        m_campos.append({n, dm.FAlinhamentoCampo(n), dm.FTamanhoFonteCampo(n), double(dm.FEspacoSuperiorCampo(n))});

    // The stored statement is the configured one; the supplier is bound.
    TQuery q;
    q.SetConnection(m_conexao);
    // The supplier filter is appended as a WHERE clause after the configured statement, with the
    // code bound as PCODFORNEC.
    q.SQL().SetText(comando + QStringLiteral("\nWHERE CODFORNEC = :PCODFORNEC"));
    for (const auto& [codigo, quantidade] : fornecedores) {
        // Blank supplier codes are skipped, and so is any quantity of zero or less, because the
        // copy loop does not run.
        if (codigo.trimmed().isEmpty())
            continue;
        q.ParamByName(QStringLiteral("PCODFORNEC")).SetValue(codigo);
        q.Open();
        QStringList linhas;
        QString atual;
        for (int i = 0; i < nomes.size(); ++i) {
            const QString& n = nomes.at(i);
            // Each field adds its label and its formatted value. With no row for the supplier, the
            // value is formatted from an empty string.
            atual += dm.FRotuloCampo(n) + dm.FFormataCampo(n, q.IsEmpty() ? QString() : q.FieldByName(n).AsString());
            // Fields are joined with a space on one line until a field marked to break the line,
            // or the last field, closes it.
            if (dm.FQuebraLinhaCampo(n) || i == nomes.size() - 1) {
                linhas << atual;
                atual.clear();
            } else {
                atual += QLatin1Char(' ');
            }
        }
        // The same lines are stored once for each copy requested.
        for (int k = 0; k < quantidade; ++k)
            m_etiquetas.append(linhas);
    }
    return true;
}

// Labels fill each row from left to right, m_colunas per row, and a new page starts after m_linhas
// rows. For example, with 3 columns and 2 rows, label 6 starts page two at the top left.
void TEtiquetasPersonalizadasFornecedor::Desenha(TCanvasRelatorio& c) const
{
    int linhaPagina = 0;
    for (int n = 0; n < m_etiquetas.size(); ++n) {
        const int coluna = n % m_colunas;
        if (n > 0 && coluna == 0) {
            ++linhaPagina;
            if (linhaPagina >= m_linhas) {
                c.NovaPagina();
                linhaPagina = 0;
            }
        }
        const double esquerda = coluna * m_largura + m_margemLateral;
        double y = linhaPagina * m_altura + m_margemSuperior;
        c.DefineFonte(m_fonte);
        const QStringList& linhas = m_etiquetas.at(n);
        for (int i = 0; i < linhas.size(); ++i) {
            // The line whose index equals m_campoBarra is drawn as a barcode: model 1 uses
            // Code128, any other model uses EAN. The barcode takes its height plus 0.5 of vertical
            // space instead of a text line.
            if (m_usaBarra && i == m_campoBarra) {
                c.CodigoBarras(esquerda, y, m_modelo == 1 ? TSimbologiaCanvas::Code128 : TSimbologiaCanvas::EAN,
                               linhas.at(i), m_larguraBarra, m_alturaBarra);
                y += m_alturaBarra + 0.5;
                continue;
            }
            // value() gives a default field when there are more lines than fields, so the spacing,
            // font and alignment then fall back to defaults.
            const TCampo campo = m_campos.value(i);
            y += campo.espaco;
            // A field's own font size is used only when it is positive and different from the
            // label font. The label font is restored after each line.
            c.DefineFonte(campo.fonte > 0 && campo.fonte != m_fonte ? campo.fonte : m_fonte);
            y += c.AlturaLinha();
            const QString texto = m_tamanhoTexto > 0 ? linhas.at(i).left(m_tamanhoTexto) : linhas.at(i);
            // "E" draws left-aligned at the label's edge, "C" centres the text in the label's
            // width, and any other value draws right-aligned 0.5 inside the right edge.
            if (campo.alinhamento == QLatin1String("E"))
                c.Texto(esquerda, y, texto);
            else if (campo.alinhamento == QLatin1String("C"))
                c.Texto(esquerda + m_largura / 2, y, texto, TAlinhamentoCanvas::Centro);
            else
                c.Texto(esquerda + m_largura - 0.5, y, texto, TAlinhamentoCanvas::Direita);
            c.DefineFonte(m_fonte);
        }
    }
}
