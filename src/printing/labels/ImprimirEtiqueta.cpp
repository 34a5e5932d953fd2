/*
 * Turns a grid of label values into drawn labels on A4 sheets. Prepara must run first. It reads
 * the definition row and runs its statement once to see whether it returns rows. It then caches
 * the statement's column names and their CONFIGETIQUETACAMPOS settings in m_nomes and m_campos.
 * Desenha reads only that cached state and the grid, so the number of statements does not grow
 * with the number of labels. PImprimeEtiquetas and GeraPdf call the two in that order, for the
 * preview or for a PDF file.
 */
#include "printing/labels/ImprimirEtiqueta.h"

#include "core/LoginContext.h"
#include "core/FuncoesNumero.h"
#include "core/Mensagens.h"
#include "core/db/Query.h"

#include <cmath>

QStringList CamposDoComando(const QString& comando)
{
    // Matching uses the upper-case copy, so SELECT and FROM are found in any case. Example:
    // "select cod, nome from vend" gives ["COD", "NOME"]; with no FROM, everything after SELECT is
    // taken.
    const QString t = comando.toUpper();
    const int select = t.indexOf(QLatin1String("SELECT"));
    if (select < 0)
        return {};
    // 6 is the length of "SELECT".
    const int inicio = select + 6;
    const int from = t.indexOf(QLatin1String("FROM"), inicio);
    const QString lista = (from < 0 ? t.mid(inicio) : t.mid(inicio, from - inicio)).trimmed();
    QStringList nomes;
    for (const QString& n : lista.split(QLatin1Char(',')))
        nomes << n.trimmed();
    return nomes;
}

QString FCodificaValor(const QString& valor, const QString& codificacao)
{
    static const QString origem = QStringLiteral("0123456789,-");
    QString r;
    r.reserve(valor.size());
    for (const QChar ch : valor) {
        // Example with coding "ABCDEFGHIJKL": "12,50" becomes "BCKFA". Other characters, and those
        // whose place lies past the end of a shorter coding, are kept as they are.
        const int i = int(origem.indexOf(ch));
        r += (i >= 0 && i < codificacao.size()) ? codificacao.at(i) : ch;
    }
    return r;
}

namespace {

// The value read as a number written with a decimal comma and no thousands
// separator.
bool LeNumero(const QString& valor, double& numero)
{
    QString t = valor.trimmed();
    // A point is refused outright, so "1.234,56" does not read as a number here and stays
    // unmasked.
    if (t.isEmpty() || t.contains(QLatin1Char('.')))
        return false;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    numero = t.toDouble(&ok);
    return ok;
}

} // namespace

QString FAplicaMascaraEtiqueta(const QString& valor, const QString& mascara)
{
    double numero = 0;
    // The third character from the end must be the comma. "12,50" passes (size 5, comma at index
    // 2); "12,5" and "1250" come back unchanged, as does any value when the mask is empty.
    if (mascara.isEmpty() || valor.size() < 3 || valor.at(valor.size() - 3) != QLatin1Char(',') ||
        !LeNumero(valor, numero))
        return valor;
    return FFormataValorMascara(mascara, numero).trimmed();
}

TFImprimirEtiqueta::TFImprimirEtiqueta(QObject* dono) : QObject(dono)
{
    setObjectName(QStringLiteral("FImprimirEtiqueta"));
}

TFImprimirEtiqueta::~TFImprimirEtiqueta() = default;

TPaginaCanvas TFImprimirEtiqueta::PaginaEtiquetas()
{
    TPaginaCanvas p;
    // 72/2.45 is about 29.4 points per unit; the widths, heights and margins of the definition are
    // in these units.
    p.PontosPorUnidade = 72.0 / 2.45;
    p.Margens = QMarginsF(1, 1, 1, 1);
    p.Orientacao = QPageLayout::Portrait;
    p.Tamanho = QPageSize(QPageSize::A4);
    return p;
}

namespace {

bool SimImprimirEtiqueta(const TField& f)
{
    // "S" in any case, with blanks around it, counts as yes; anything else, empty included, is no.
    return f.AsString().trimmed().toUpper() == QLatin1String("S");
}

} // namespace

void TFImprimirEtiqueta::Prepara(TConexao* conexao, const TGradeEtiquetas& grade, const QString& codEtiqueta,
                                 double saltar)
{
    // All cached state is reset, so one object can run several times without leftovers.
    m_grade = grade;
    // The skip count is rounded and negatives become 0: 2.5 gives 3, and -1 gives 0.
    m_saltar = std::max(0, int(std::lround(saltar)));
    m_comandos = 0;
    m_nomes.clear();
    m_campos.clear();
    m_folha = TFolhaEtiqueta();

    TSQLQuery config;
    config.SetConnection(conexao);
    config.SQL().SetText(QStringLiteral("SELECT * FROM CONFIGETIQUETA WHERE CODETIQ = :CODETIQ"));
    config.ParamByName(QStringLiteral("CODETIQ")).SetAsString(codEtiqueta);
    config.Open();
    ++m_comandos;
    TFolhaEtiqueta& f = m_folha;
    f.Codigo = codEtiqueta;
    // Without a definition row the sheet keeps its defaults, including zero columns, which Desenha
    // refuses once there is a label to draw.
    if (!config.IsEmpty()) {
        f.Comando = config.FieldByName(QStringLiteral("COMANDO")).AsString();
        f.MargemLateral = config.FieldByName(QStringLiteral("MARGEMLATERAL")).AsFloat();
        f.MargemSuperior = config.FieldByName(QStringLiteral("MARGEMSUPERIOR")).AsFloat();
        f.Largura = config.FieldByName(QStringLiteral("LARGURA")).AsFloat();
        f.Altura = config.FieldByName(QStringLiteral("ALTURA")).AsFloat();
        f.Linhas = int(std::lround(config.FieldByName(QStringLiteral("LINHA")).AsFloat()));
        f.Colunas = int(std::lround(config.FieldByName(QStringLiteral("COLUNA")).AsFloat()));
        f.Fonte = int(std::lround(config.FieldByName(QStringLiteral("FONTE")).AsFloat()));
        f.TamanhoTexto = int(std::lround(config.FieldByName(QStringLiteral("TAMANHOTEXTO")).AsFloat()));
        f.LarguraCodBarra = config.FieldByName(QStringLiteral("LARGURACODBARRA")).AsFloat();
        f.AlturaCodBarra = config.FieldByName(QStringLiteral("ALTURACODBARRA")).AsFloat();
        f.UsaCodBarra = SimImprimirEtiqueta(config.FieldByName(QStringLiteral("USACODBARRA")));
        f.NegritoCodBarra = SimImprimirEtiqueta(config.FieldByName(QStringLiteral("NEGRITOCODBARRA")));
        f.ItalicoCodBarra = SimImprimirEtiqueta(config.FieldByName(QStringLiteral("ITALICOCODBARRA")));
        // The stored column counts from 0; adding 1 turns it into a grid position, where 1 is the
        // first value column.
        f.CampoCodBarra = config.FieldByName(QStringLiteral("CAMPOUSACODBARRA")).AsInteger() + 1;
        f.Modelo = config.FieldByName(QStringLiteral("MODELO")).AsInteger();
        f.UsaRotulo = SimImprimirEtiqueta(config.FieldByName(QStringLiteral("USAROTULO")));
        f.Rotulo = config.FieldByName(QStringLiteral("ROTULO")).AsString();
    }
    config.Close();

    // The definition's statement: a statement that cannot run stops here.
    TSQLQuery prodConfig;
    prodConfig.SetConnection(conexao);
    prodConfig.SQL().SetText(f.Comando);
    // PCodEmpresa is filled only when the statement declares it.
    if (TParam* p = prodConfig.Params().FindParam(QStringLiteral("PCodEmpresa")))
        p->SetAsString(LoginContext().CodEmpresa);
    // Opened only to learn whether the statement returns rows; none of its data is kept.
    prodConfig.Open();
    ++m_comandos;
    const bool temLinhas = !prodConfig.IsEmpty();
    prodConfig.Close();

    // Column names and their settings, read once for the whole run. Without
    // any row from the statement no column settings apply.
    const int colunasGrade = grade.isEmpty() ? 0 : int(grade.first().size());
    if (temLinhas) {
        // Only as many names are kept as the grid has value columns: a grid of 6 columns (mark, 4
        // values, count) keeps the first 4 names.
        m_nomes = CamposDoComando(f.Comando).mid(0, std::max(0, colunasGrade - 2));
        TSQLQuery campos;
        campos.SetConnection(conexao);
        campos.SQL().SetText(QStringLiteral("SELECT * FROM CONFIGETIQUETACAMPOS WHERE CODETIQ = :CODETIQ"));
        campos.ParamByName(QStringLiteral("CODETIQ")).SetAsString(codEtiqueta);
        campos.Open();
        ++m_comandos;
        for (campos.First(); !campos.Eof(); campos.Next()) {
            TCampo c;
            c.Nome = campos.FieldByName(QStringLiteral("CAMPO")).AsString().trimmed().toUpper();
            c.Mascara = campos.FieldByName(QStringLiteral("MASCARA")).AsString();
            c.Alinhamento = campos.FieldByName(QStringLiteral("ALINHAMENTO")).AsString().trimmed().toUpper();
            c.Rotulo = campos.FieldByName(QStringLiteral("ROTULO")).AsString();
            c.Codificacao = campos.FieldByName(QStringLiteral("CODIFICACAO")).AsString();
            c.TamanhoFonte = campos.FieldByName(QStringLiteral("TAMANHOFONTE")).AsInteger();
            c.EspSuperior = campos.FieldByName(QStringLiteral("ESPSUPERIOR")).AsFloat();
            c.NaoQuebraLinha = SimImprimirEtiqueta(campos.FieldByName(QStringLiteral("NAOQUEBRALINHA")));
            c.Negrito = SimImprimirEtiqueta(campos.FieldByName(QStringLiteral("NEGRITO")));
            c.Italico = SimImprimirEtiqueta(campos.FieldByName(QStringLiteral("ITALICO")));
            // Keyed by the trimmed upper-case name, the same form CamposDoComando gives; a
            // repeated CAMPO row replaces the earlier one.
            m_campos.insert(c.Nome, c);
        }
        campos.Close();
    }
}

TCampo TFImprimirEtiqueta::CampoDaPosicao(int posicao) const
{
    // Positions count from 1. A position past m_nomes, or a name without settings, gets default
    // settings, and a font size of 0 falls back to the sheet's font.
    const QString nome = m_nomes.value(posicao - 1);
    TCampo c = nome.isEmpty() ? TCampo() : m_campos.value(nome);
    c.Nome = nome;
    if (c.TamanhoFonte == 0)
        c.TamanhoFonte = m_folha.Fonte;
    return c;
}

bool TFImprimirEtiqueta::Desenha(TCanvasRelatorio& canvas)
{
    const TFolhaEtiqueta& f = m_folha;
    const int colunasGrade = m_grade.isEmpty() ? 0 : int(m_grade.first().size());
    const int posicoes = std::max(0, colunasGrade - 2);

    // Counts first: a count that is not a whole number ends the run before
    // anything is drawn.
    QVector<int> quantidades(m_grade.size(), 0);
    bool haEtiquetas = m_saltar > 0;
    for (int r = 1; r < m_grade.size(); ++r) {
        const QStringList& linha = m_grade.at(r);
        // Only rows marked "." are read; the counts of other rows are not checked.
        if (linha.value(0) != QLatin1String("."))
            continue;
        bool ok = false;
        // The count is in the last column. An empty or non-integer text stops the run; a negative
        // count only prints nothing.
        const QString texto = linha.value(colunasGrade - 1).trimmed();
        quantidades[r] = texto.toInt(&ok);
        if (!ok) {
            MsgErro(QStringLiteral("'%1' não é um valor inteiro válido.").arg(texto));
            return false;
        }
        haEtiquetas = haEtiquetas || quantidades[r] > 0;
    }
    // With no labels and no skip, the run succeeds with nothing drawn.
    if (!haEtiquetas)
        return true;
    // Checked here because Colunas divides every position below.
    if (f.Colunas == 0) {
        MsgAviso(QStringLiteral("Não é possível imprimir sua etiqueta caso ela não esteja tabulada!"));
        return false;
    }

    canvas.DefineFonte(f.Fonte);
    // Up to 20 prefixes, one per field position, are taken from the sheet's ';'-separated Rotulo:
    // "Cód: ;Nome: " gives "Cód: " to position 1 and "Nome: " to position 2.
    QStringList rotulos(20);
    if (f.UsaRotulo) {
        const QStringList partes = f.Rotulo.split(QLatin1Char(';'));
        for (int i = 0; i < partes.size() && i < rotulos.size(); ++i)
            rotulos[i] = partes.at(i);
    }

    int contador = 0;
    int linhaPagina = 0;
    bool paginaPendente = false;
    // Runs after every position, drawn or skipped. After the last column the row advances; when
    // the sheet's rows run out, the new page is only marked pending, so no blank page follows the
    // last label.
    auto fimDaPosicao = [&](int coluna) {
        if (coluna == f.Colunas - 1)
            ++linhaPagina;
        if (linhaPagina >= f.Linhas) {
            linhaPagina = 0;
            paginaPendente = true;
        }
    };
    auto novaPaginaSePendente = [&]() {
        if (paginaPendente) {
            canvas.NovaPagina();
            paginaPendente = false;
        }
    };

    // Skipped positions advance the same counters without drawing. Example: with 3 columns and a
    // skip of 4, positions 0 to 2 fill row 0 and the fourth is column 0 of row 1, so the first
    // label lands in row 1, column 1.
    for (int i = 0; i < m_saltar; ++i) {
        const int coluna = contador % f.Colunas;
        ++contador;
        fimDaPosicao(coluna);
    }

    // Settings of each field position, read once.
    QVector<TCampo> campos(posicoes + 1);
    for (int p = 1; p <= posicoes; ++p)
        campos[p] = CampoDaPosicao(p);

    // Model 1 uses Code128 and any other model EAN, but only models 0 and 1 draw a barcode below.
    const TSimbologiaCanvas simbologia = f.Modelo == 1 ? TSimbologiaCanvas::Code128 : TSimbologiaCanvas::EAN;
    for (int r = 1; r < m_grade.size(); ++r) {
        const QStringList& linha = m_grade.at(r);
        for (int copia = 0; copia < quantidades.at(r); ++copia) {
            novaPaginaSePendente();
            const int coluna = contador % f.Colunas;
            ++contador;
            // Example: Largura 6.5, MargemLateral 0.5 and column 2 give x = 13.5; y is found the
            // same way from Altura and the row on the page.
            const double x = coluna * f.Largura + f.MargemLateral;
            const double y0 = linhaPagina * f.Altura + f.MargemSuperior;
            canvas.MargemEsquerda = x;
            for (int p = 1; p <= posicoes; ++p) {
                const TCampo& campo = campos.at(p);
                QString valor = linha.value(p);
                // A field's own prefix replaces the sheet's entry for that position; the list is
                // shared across labels, so the replacement stays.
                if (!campo.Rotulo.trimmed().isEmpty() && p - 1 < rotulos.size())
                    rotulos[p - 1] = campo.Rotulo;
                bool posicionado = false;
                // The first field, and any field with a top gap, is placed from the label's top;
                // the others follow on from the previous line.
                if (campo.EspSuperior > 0 || p == 1) {
                    canvas.MoveA(x, y0 + campo.EspSuperior);
                    posicionado = true;
                }
                // The barcode field prints no text and always ends its line, whatever the model.
                if (f.UsaCodBarra && p == f.CampoCodBarra) {
                    if (f.Modelo == 0 || f.Modelo == 1) {
                        canvas.CodigoBarras(x, canvas.Y(), simbologia, valor, f.LarguraCodBarra, f.AlturaCodBarra,
                                            f.NegritoCodBarra, f.ItalicoCodBarra);
                    }
                    canvas.NovaLinha();
                    continue;
                }
                canvas.DefineFonte(campo.TamanhoFonte, campo.Negrito, campo.Italico);
                if (!posicionado && !campo.NaoQuebraLinha)
                    canvas.NovaLinha();
                // A coded value is never masked, and masks are skipped for every field when the
                // sheet uses a barcode.
                bool codificado = false;
                if (!campo.Codificacao.isEmpty()) {
                    valor = FCodificaValor(valor, campo.Codificacao);
                    codificado = true;
                }
                const QString rotulo = p - 1 < rotulos.size() ? rotulos.at(p - 1) : QString();
                if (!f.UsaCodBarra && !codificado)
                    valor = FAplicaMascaraEtiqueta(valor, campo.Mascara);
                // The value is cut to TamanhoTexto characters before the prefix is added, so a
                // TamanhoTexto of 0 prints the prefix alone.
                const QString texto = rotulo + valor.left(std::max(0, f.TamanhoTexto));
                // "C" centres the text on the label's middle, "D" aligns it right 0.5 units inside
                // the label's right edge, and anything else aligns it left at x.
                if (campo.Alinhamento == QLatin1String("C"))
                    canvas.Texto(x + f.Largura / 2, texto, TAlinhamentoCanvas::Centro);
                else if (campo.Alinhamento == QLatin1String("D"))
                    canvas.Texto(x + f.Largura - 0.5, texto, TAlinhamentoCanvas::Direita);
                else
                    canvas.Texto(x, texto, TAlinhamentoCanvas::Esquerda);
            }
            fimDaPosicao(coluna);
        }
    }
    return true;
}

namespace {
// Shared by all instances: once set, every PImprimeEtiquetas call in the process writes this file
// instead of showing a preview.
QString g_arquivoPdfImprimirEtiqueta;
}

void TFImprimirEtiqueta::DefineArquivoPdf(const QString& arquivo) { g_arquivoPdfImprimirEtiqueta = arquivo; }
QString TFImprimirEtiqueta::ArquivoPdf() { return g_arquivoPdfImprimirEtiqueta; }

void TFImprimirEtiqueta::PImprimeEtiquetas(TConexao* conexao, const TGradeEtiquetas& grade,
                                           const QString& codEtiqueta, double saltar)
{
    // With a PDF file set, the run goes to that file and ends here.
    if (!g_arquivoPdfImprimirEtiqueta.isEmpty()) {
        GeraPdf(conexao, grade, codEtiqueta, saltar, g_arquivoPdfImprimirEtiqueta);
        return;
    }
    // Prepara runs outside the drawing callback, so the definition, statement and settings are
    // read once, before the preview is shown.
    Prepara(conexao, grade, codEtiqueta, saltar);
    VisualizaCanvas(TituloVisualizar(), PaginaEtiquetas(), [this](TCanvasRelatorio& c) { Desenha(c); });
}

bool TFImprimirEtiqueta::GeraPdf(TConexao* conexao, const TGradeEtiquetas& grade, const QString& codEtiqueta,
                                 double saltar, const QString& arquivo)
{
    Prepara(conexao, grade, codEtiqueta, saltar);
    // ok records whether Desenha stopped on a message; the result is true only when the file was
    // written and the drawing completed.
    bool ok = true;
    const bool gerado = GeraPdfCanvas(arquivo, PaginaEtiquetas(), [&](TCanvasRelatorio& c) { ok = Desenha(c); },
                                      QStringLiteral("ReportPrinter Report"));
    return gerado && ok;
}
