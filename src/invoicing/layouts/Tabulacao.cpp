/*
 * Loads a print layout table into ordered field records and named setting rows, then lays out a
 * form page as text lines from it. TTabulacao reads the table once, in POSICAO order.
 * TPaginaTabulacao walks the loaded fields: each field advances its Linha in lines and is padded
 * to its Coluna, and the items area is printed once, with one pass per item. FAjustaValorTabulacao
 * cuts each value to its field size and, when there are decimals, formats it under a numeric mask.
 * FQuebraDescricao wraps long item descriptions. The memory-field catalogues are expanded once
 * into static lists.
 */
#include "invoicing/layouts/Tabulacao.h"

#include "core/FuncoesNumero.h"
#include "core/db/Conexao.h"
#include "core/db/QueryBdeDbExpress.h"

#include <QRegularExpression>

namespace {

// Reads either notation. When a comma is present, every dot is taken as a thousands separator and
// dropped, and the comma becomes the decimal point, so "1.234,50" gives 1234.5. Without a comma,
// the text is parsed as it stands. Blank or unreadable text gives 0.
double Numero(const QString& texto)
{
    QString t = texto.trimmed();
    if (t.isEmpty())
        return 0;
    // "1.234,50" as the screens show it, or "1234.5" as the database gives it.
    if (t.contains(QLatin1Char(',')))
        t = t.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    return t.toDouble();
}

// A positive size keeps the leading characters and a negative size keeps the trailing ones:
// ("ABCDEF", 3) gives "ABC" and ("ABCDEF", -2) gives "EF".
QString Corta(const QString& valor, int tamanho)
{
    if (tamanho > 0)
        return valor.left(tamanho);
    if (tamanho < 0)
        return valor.right(-tamanho);
    return valor;
}

} // namespace

namespace {

// The catalogue lines, with "prefix{a..b}" read as the run of numbered names
// (two digits when a is written with two).
QStringList Expande(std::initializer_list<const char*> itens)
{
    // Captures the prefix, the first bound and the last bound; the braces must end the line.
    static const QRegularExpression faixa(QStringLiteral("^(.*)\\{(\\d+)\\.\\.(\\d+)\\}$"));
    QStringList r;
    for (const char* item : itens) {
        const QString t = QString::fromUtf8(item);
        const auto m = faixa.match(t);
        if (!m.hasMatch()) {
            r << t;
            continue;
        }
        // The zero-padded width is the number of digits written for the first bound. "Valor
        // {01..12}" gives "Valor 01" to "Valor 12", while "Valor {1..10}" gives "Valor 1" to
        // "Valor 10" unpadded. A first bound above the last bound yields no names.
        const int largura = int(m.captured(2).size());
        for (int n = m.captured(2).toInt(); n <= m.captured(3).toInt(); ++n)
            r << m.captured(1) + QStringLiteral("%1").arg(n, largura, 10, QLatin1Char('0'));
    }
    return r;
}

} // namespace

QStringList CatalogoMemoriaNF()
{
    // Expanded on the first call only; every later call returns the same list.
    static const QStringList c = Expande(
        {"ANVISA", "CAMPOLIVRExx", "CGC/CPF Formatado", "Cidade Cobrança", "Cidade de Entrega", "Código Especial",
         "Codigo Especifico Prod.", "Data do Movimento", "Desconto % Total", "Descricao Alterada", "Descricao Avulsa",
         "Descricao Especifica", "Extenso 1", "Extenso 2", "Extenso 3", "Forma de Pagamento", "Frete A Pagar",
         "Frete Autônomo", "Frete Pago", "Grade", "Linha Adicional {1..8}", "Lote Simples", "Lote Simples/Quant.",
         "Nome Especial", "Número de Lote", "Número de Séries", "Numero Duplicata {1..10}", "Numero Nota Fiscal",
         "Numero Nota Fiscal 2", "Prazo de Pagamento", "Prazo Tratando Vazio", "Qtd. Colunas Adic.",
         "Referencia Alterada", "Sequencia da Nota", "Serviços", "Tamanho Obs", "Total Desc Servico",
         "Total Desc Venda", "Total Item", "Total Peso", "Total Quantidade", "Total Vlr Servico", "Total Vlr Venda",
         "Valor {1..10}", "Valor dos Produtos", "Valor Produtos+Desc", "Vencimento {1..10}", "X da Entrada",
         "X da Saída", "X de Servico"});
    return c;
}

QStringList CatalogoMemoriaPdv()
{
    static const QStringList c = Expande(
        {"Avanço Produtos", "CAMPOLIVRExx", "Cidade de Cobrança", "Cidade de Entrega", "CodPedidoTroca",
         "Componentes Kit", "Creditos Gerados", "Dados Cheque 1", "Dados Cheque N", "Data Emissao", "Desconto",
         "Desconto excluso Credito", "Desconto Percentual", "Descricao Avulsa", "Descricao Grupo",
         "Descricao SubGrupo", "Extenso 1", "Extenso 2", "Extenso 3", "Forma de Pagamento", "Grade", "Lote Simples",
         "Marca Troca", "Nao Faturado", "Nome Vendedor 2", "Numero Cheque 1", "Numero Cheque N", "Numero da Via",
         "Número de Lote", "Numero de Vias", "Numero Duplicata {01..12}", "Numero Itens", "Numero Serie",
         "Peso Item", "Preco Multiplo", "Preco Peso", "QtdeItensTroca", "QtdeMultiplo", "QtdeProdExcTroca",
         "Soma dos Itens", "Soma Quantidade", "Texto Reimpressão", "Tipo Produto", "TipoPedidoTroca",
         "TotAbertoAntesVenda", "TotAbertoAposVenda", "Total Item", "Total Pedido", "Total Pedido2", "Total Peso",
         "Total Quantidade", "TotalItemExcTroca", "TotalLiq", "TotDebitoAntesVenda", "UnidMultiplo",
         "Valor {01..12}", "Valor Unitario", "Vencimento {01..12}", "X da Saída"});
    return c;
}

QStringList CatalogoMemoriaServicos()
{
    // These lines carry a description after "->", and FExtrai_CampoMemoria turns each line into
    // its stored name. No range lines appear here, so no expansion is needed.
    static const QStringList c{
        QStringLiteral("CAMPOLIVRExx -> Imprime qualquer texto armazenado em Rótulo (xx são 2 carac. quaisquer)"),
        QStringLiteral("Descricao Avulsa -> Imprime a descrição avulsa, em múltiplas linhas, se necessário. Se não "
                       "existir, exibe a descrição normal."),
        QStringLiteral("Total Desc Servico -> Total de Desconto nos produtos onde tipo = Serviço"),
        QStringLiteral("Total ISS -> Total do ISS da nota"),
        QStringLiteral("Total Item -> Total do Item"),
        QStringLiteral("Total Servicos -> Valor total dos serviços da nota"),
        QStringLiteral("Total Servicos Bruto -> Valor total Bruto dos serviços da nota")};
    return c;
}

QString FExtrai_CampoMemoria(const QString& linha)
{
    // Only the first arrow counts: "Total ISS -> Total do ISS da nota" gives "Total ISS".
    const int seta = int(linha.indexOf(QStringLiteral("->")));
    return seta < 0 ? QString() : linha.left(seta).trimmed();
}

QString FAjustaValorTabulacao(const QString& valor, int tamanho, int decimais, bool servicos)
{
    // The value is cut before it is read as a number, so the number comes only from the characters
    // that were kept.
    const QString cortado = Corta(valor, tamanho);
    if (decimais <= 0)
        return cortado;
    const QString mascara = (servicos ? QStringLiteral("#,##0.") : QStringLiteral("###,###,##0.")) +
                            QString(decimais, QLatin1Char('0'));
    // The formatted text is left-padded to |tamanho|, and rightJustified does not truncate, so a
    // longer formatted number runs past the field. With tamanho 0 there is no padding at all.
    return FFormataValorMascara(mascara, Numero(cortado)).trimmed().rightJustified(qAbs(tamanho));
}

QStringList FQuebraDescricao(const QString& texto, int largura)
{
    QString resto = texto.trimmed();
    if (largura <= 0 || resto.isEmpty())
        return resto.isEmpty() ? QStringList() : QStringList{resto};
    QStringList r;
    while (resto.size() > largura) {
        int corte = 0;
        // Scans back from index largura, the first character past a full line. A blank found there
        // cuts before the blank. A hyphen inside the line cuts after it, so the hyphen stays on
        // the line. For example, with width 10, "ABCDE FGHIJKLMN" finds the blank at 5 and gives
        // "ABCDE" and "FGHIJKLMN".
        for (int i = largura; i > 0 && corte == 0; --i) {
            const QChar c = resto.at(i);
            if (c == QLatin1Char(' ') || c == QLatin1Char('\t'))
                corte = i;
            else if (c == QLatin1Char('-') && i < largura)
                corte = i + 1;
        }
        // With no break point, the piece is 50 characters, or the whole rest if shorter, whatever
        // largura is.
        if (corte == 0)
            corte = qMin(50, int(resto.size()));
        r << resto.left(corte).trimmed();
        // Blanks around the cut are trimmed from both pieces, so the blank used as the break point
        // is dropped.
        resto = resto.mid(corte).trimmed();
    }
    if (!resto.isEmpty())
        r << resto;
    return r;
}

TTabulacao::TTabulacao(TConexao* conexao, const QString& tabela)
{
    TQueryBdeDbExpress q(conexao);
    // The table name is one of the program's fixed layout tables.
    q.SQL().SetText(QStringLiteral("select * from %1 order by POSICAO").arg(tabela));
    q.Open();
    // andando stays true only while every row read so far was a chosen printable field. Once it
    // turns false it never turns back, so later chosen fields are skipped. Setting rows are still
    // collected by name wherever they appear.
    bool andando = true;
    for (; !q.Eof(); q.Next()) {
        const auto texto = [&q](const char* c) { return q.FieldByName(QString::fromLatin1(c)).AsString(); };
        const auto numero = [&q](const char* c) { return q.FieldByName(QString::fromLatin1(c)).AsInteger(); };
        const bool fixo = texto("FIXO") == QLatin1String("S");
        const bool escolhido = texto("SELECIONADO_IMPRESSO") == QLatin1String("S");
        if (fixo) {
            m_fixos.append({texto("NOME"), TFixo{numero("TAMANHO"), numero("COLUNA"), escolhido}});
            andando = false;
            continue;
        }
        if (!andando || !escolhido) {
            andando = false;
            continue;
        }
        TCampoTabulacao c;
        c.Nome = texto("NOME");
        c.Rotulo = texto("ROTULO");
        c.Tipo = texto("TIPO");
        // Table and column names are stored upper-cased; names and labels keep their case.
        c.Tabela = texto("TABELA").toUpper();
        c.Campo = texto("CAMPO").toUpper();
        c.TabelaChave = texto("TABELACHAVE").toUpper();
        c.CampoChave = texto("CAMPOCHAVE").toUpper();
        c.Posicao = numero("POSICAO");
        c.Linha = numero("LINHA");
        c.Coluna = numero("COLUNA");
        c.Tamanho = numero("TAMANHO");
        c.Decimais = numero("DECIMAIS");
        c.DadoProduto = texto("DADOPRODUTO") == QLatin1String("S");
        // The asterisks column is read only when the table has it; otherwise Asteriscos stays
        // false.
        if (TField* f = q.DataSet()->FindField(QStringLiteral("ASTERISCOSSENAOULTPAGINA")))
            c.Asteriscos = f->AsString() == QLatin1String("S");
        m_campos << c;
    }
}

QList<TCampoTabulacao> TTabulacao::AreaItens() const
{
    QList<TCampoTabulacao> r;
    // Non-item fields before the first item field are skipped, and the first non-item field after
    // the run ends it. For example, flags N,Y,Y,N,Y give the two middle fields.
    for (const TCampoTabulacao& c : m_campos) {
        if (c.DadoProduto)
            r << c;
        else if (!r.isEmpty())
            break;
    }
    return r;
}

const TTabulacao::TFixo* TTabulacao::Fixo(const QString& nome) const
{
    // The search is linear, so if two setting rows share a name, the first one read wins.
    for (const auto& [n, f] : m_fixos)
        if (n == nome)
            return &f;
    return nullptr;
}

bool TTabulacao::TemFixo(const QString& nome) const { return Fixo(nome) != nullptr; }

int TTabulacao::TamanhoFixo(const QString& nome, int padrao) const
{
    const TFixo* f = Fixo(nome);
    return f ? f->Tamanho : padrao;
}

int TTabulacao::ColunaFixo(const QString& nome, int padrao) const
{
    const TFixo* f = Fixo(nome);
    return f ? f->Coluna : padrao;
}

bool TTabulacao::MarcadoFixo(const QString& nome) const
{
    const TFixo* f = Fixo(nome);
    return f && f->Marcado;
}

bool TBlocoServicos::Escreve(int linha, int coluna, const QString& valor)
{
    if (linha < 0 || linha >= m_linhas.size())
        return false;
    QString& l = m_linhas[linha];
    // A negative column writes at column 0.
    const int inicio = qMax(coluna, 0);
    // The line is padded with blanks when the value would end past it, and then the value
    // overwrites in place. For example, "AB" at column 3 of an empty line gives "   AB".
    if (l.size() < inicio + valor.size())
        l = l.leftJustified(inicio + int(valor.size()));
    l.replace(inicio, valor.size(), valor);
    return true;
}

QString TBlocoServicos::Ajusta(const QString& valor, int tamanho, int decimais)
{
    if (decimais > 0)
        return FAjustaValorTabulacao(valor, tamanho, decimais, true);
    // Text values are padded to the size as well as cut. With tamanho 5, "AB" gives "AB   " and
    // "ABCDEFG" gives "ABCDE". With tamanho -5, "AB" gives "   AB".
    if (tamanho > 0)
        return valor.leftJustified(tamanho, QLatin1Char(' '), true);
    if (tamanho < 0)
        return valor.rightJustified(-tamanho, QLatin1Char(' '), true);
    return valor;
}

QString TPaginaTabulacao::Texto(const TCampoTabulacao& campo, int item, bool ultimaPagina) const
{
    // A free field (Tipo M named CAMPOLIVRE…) prints its trimmed label instead of a value from the
    // value function.
    const bool livre = campo.Tipo == QLatin1String("M") && campo.Nome.startsWith(QLatin1String("CAMPOLIVRE"));
    const QString bruto = livre ? campo.Rotulo.trimmed() : m_valor(campo, item);
    const QString texto = FAjustaValorTabulacao(bruto, campo.Tamanho, campo.Decimais);
    // Asterisks need the field's mark, a page that is not the last, and either no filter or a
    // filter that accepts the field. Their count is |Tamanho|, or the fitted text's length when
    // Tamanho is 0.
    if (campo.Asteriscos && !ultimaPagina && (!Asteriscos || Asteriscos(campo)))
        return QString(campo.Tamanho != 0 ? qAbs(campo.Tamanho) : int(texto.size()), QLatin1Char('*'));
    return texto;
}

QStringList TPaginaTabulacao::Imprime(int itens, int linhasItens, bool ultimaPagina) const
{
    // The page starts as one empty line, and every write goes onto the last line.
    QStringList linhas{QString()};
    const auto avanca = [&linhas](int n) {
        for (int i = 0; i < n; ++i)
            linhas << QString();
    };
    // A short line is padded to the column first. A line already at or past the column gets the
    // text appended at its end, so earlier text running past Coluna pushes this text to the right.
    const auto coloca = [&linhas](int coluna, const QString& texto) {
        QString& l = linhas.last();
        if (l.size() < coluna)
            l = l.leftJustified(coluna);
        l += texto;
    };
    const QList<TCampoTabulacao> area = m_tab.AreaItens();
    bool areaFeita = false;
    for (const TCampoTabulacao& c : m_tab.Campos()) {
        // The area is printed at the first item field met. Every later item field is skipped
        // through areaFeita, including any field outside the area.
        if (c.DadoProduto && !area.isEmpty()) {
            if (areaFeita)
                continue;
            areaFeita = true;
            avanca(area.first().Linha);
            // n limits how many items are printed, not how many lines they take. Items that wrap
            // can push usadas past linhasItens, and then the closing advance is negative and adds
            // no lines.
            const int n = qMin(itens, qMax(linhasItens, 0));
            int usadas = 0;
            for (int i = 0; i < n; ++i) {
                // The first item uses the line reached by advancing the area's first Linha; every
                // later item starts on a new line.
                if (i > 0)
                    avanca(1);
                ++usadas;
                QStringList pendentes;
                int colunaPendentes = 0;
                bool linhaNova = false;
                // Opens a further line of the same item and counts it. linhaNova lets the next
                // column place one pending wrapped line there first.
                const auto novaLinha = [&] {
                    avanca(1);
                    ++usadas;
                    linhaNova = true;
                };
                for (int k = 0; k < area.size(); ++k) {
                    const TCampoTabulacao& a = area[k];
                    const bool ultimaColuna = k == area.size() - 1;
                    // At most one pending line is placed per new line, and only when this column
                    // lies at or past the wrapped column.
                    if (linhaNova && !pendentes.isEmpty() && a.Coluna >= colunaPendentes)
                        coloca(colunaPendentes, pendentes.takeFirst());
                    linhaNova = false;
                    // A wrapped column prints its raw value, not Texto, so fitting and asterisks
                    // do not apply to it. A later wrapped column in the same item replaces any
                    // lines still pending.
                    if (QuebraItem && QuebraItem(a)) {
                        const QStringList partes = FQuebraDescricao(m_valor(a, i), a.Tamanho);
                        coloca(a.Coluna, partes.value(0));
                        pendentes = partes.mid(1);
                        colunaPendentes = a.Coluna;
                        continue;
                    }
                    const QString texto = Texto(a, i, ultimaPagina);
                    // Without TerminaLinhaItem, or when it declines, the column prints inline.
                    // Otherwise each embedded newline opens a line starting at column 0, and
                    // unless this is the area's last column, the next column also starts on a
                    // fresh line.
                    if (!TerminaLinhaItem || !TerminaLinhaItem(a, texto)) {
                        coloca(a.Coluna, texto);
                        continue;
                    }
                    const QStringList partes = texto.split(QLatin1Char('\n'));
                    coloca(a.Coluna, partes.first());
                    for (int j = 1; j < partes.size(); ++j) {
                        novaLinha();
                        coloca(0, partes[j]);
                    }
                    if (!ultimaColuna)
                        novaLinha();
                }
                // Pending lines left after the last column each take their own line at the wrapped
                // column and count toward usadas.
                for (const QString& p : std::as_const(pendentes)) {
                    avanca(1);
                    ++usadas;
                    coloca(colunaPendentes, p);
                }
            }
            // Lines after the items are added only while item lines remain. Each one starts a new
            // line unless no line has been used yet.
            for (const auto& [coluna, texto] : LinhasAposItens) {
                if (usadas >= qMax(linhasItens, 0))
                    break;
                if (usadas > 0)
                    avanca(1);
                coloca(coluna, texto);
                ++usadas;
            }
            // The rest of the items area stays blank.
            avanca(qMax(linhasItens, 0) - usadas);
            continue;
        }
        // A field outside the area advances its Linha from the line where the previous field left
        // off.
        avanca(c.Linha);
        if (Bloco) {
            const QStringList bloco = Bloco(c);
            // An empty answer from Bloco falls through to normal printing. After a block, the next
            // field's Linha counts from the line after the block's last line.
            if (!bloco.isEmpty()) {
                avanca(c.Linha);
                for (const QString& l : bloco) {
                    coloca(c.Coluna, l);
                    avanca(1);
                }
                continue;
            }
        }
        // Outside the area, item -1 is passed. TerminaLinha moves to a new line before the next
        // field's own Linha advance, so a following field with Linha 0 still starts on a fresh
        // line.
        coloca(c.Coluna, Texto(c, -1, ultimaPagina));
        if (TerminaLinha && TerminaLinha(c))
            avanca(1);
    }
    return linhas;
}
