#include "invoicing/layouts/Tabulacao.h"

#include "core/FuncoesNumero.h"
#include "core/db/Conexao.h"
#include "core/db/QueryBdeDbExpress.h"

namespace {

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

QString Corta(const QString& valor, int tamanho)
{
    if (tamanho > 0)
        return valor.left(tamanho);
    if (tamanho < 0)
        return valor.right(-tamanho);
    return valor;
}

} // namespace

QString FExtrai_CampoMemoria(const QString& linha)
{
    const int seta = int(linha.indexOf(QStringLiteral("->")));
    return seta < 0 ? QString() : linha.left(seta).trimmed();
}

QString FAjustaValorTabulacao(const QString& valor, int tamanho, int decimais, bool servicos)
{
    const QString cortado = Corta(valor, tamanho);
    if (decimais <= 0)
        return cortado;
    const QString mascara = (servicos ? QStringLiteral("#,##0.") : QStringLiteral("###,###,##0.")) +
                            QString(decimais, QLatin1Char('0'));
    return FFormataValorMascara(mascara, Numero(cortado)).trimmed().rightJustified(qAbs(tamanho));
}

TTabulacao::TTabulacao(TConexao* conexao, const QString& tabela)
{
    TQueryBdeDbExpress q(conexao);
    // The table name is one of the program's fixed layout tables.
    q.SQL().SetText(QStringLiteral("select * from %1 order by POSICAO").arg(tabela));
    q.Open();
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
        if (TField* f = q.DataSet()->FindField(QStringLiteral("ASTERISCOSSENAOULTPAGINA")))
            c.Asteriscos = f->AsString() == QLatin1String("S");
        m_campos << c;
    }
}

QList<TCampoTabulacao> TTabulacao::AreaItens() const
{
    QList<TCampoTabulacao> r;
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
    const int inicio = qMax(coluna, 0);
    if (l.size() < inicio + valor.size())
        l = l.leftJustified(inicio + int(valor.size()));
    l.replace(inicio, valor.size(), valor);
    return true;
}

QString TBlocoServicos::Ajusta(const QString& valor, int tamanho, int decimais)
{
    if (decimais > 0)
        return FAjustaValorTabulacao(valor, tamanho, decimais, true);
    if (tamanho > 0)
        return valor.leftJustified(tamanho, QLatin1Char(' '), true);
    if (tamanho < 0)
        return valor.rightJustified(-tamanho, QLatin1Char(' '), true);
    return valor;
}

QString TPaginaTabulacao::Texto(const TCampoTabulacao& campo, int item, bool ultimaPagina) const
{
    const bool livre = campo.Tipo == QLatin1String("M") && campo.Nome.startsWith(QLatin1String("CAMPOLIVRE"));
    const QString bruto = livre ? campo.Rotulo.trimmed() : m_valor(campo, item);
    const QString texto = FAjustaValorTabulacao(bruto, campo.Tamanho, campo.Decimais);
    if (campo.Asteriscos && !ultimaPagina)
        return QString(campo.Tamanho != 0 ? qAbs(campo.Tamanho) : int(texto.size()), QLatin1Char('*'));
    return texto;
}

QStringList TPaginaTabulacao::Imprime(int itens, int linhasItens, bool ultimaPagina) const
{
    QStringList linhas{QString()};
    const auto avanca = [&linhas](int n) {
        for (int i = 0; i < n; ++i)
            linhas << QString();
    };
    const auto coloca = [&linhas](int coluna, const QString& texto) {
        QString& l = linhas.last();
        if (l.size() < coluna)
            l = l.leftJustified(coluna);
        l += texto;
    };
    const QList<TCampoTabulacao> area = m_tab.AreaItens();
    bool areaFeita = false;
    for (const TCampoTabulacao& c : m_tab.Campos()) {
        if (c.DadoProduto && !area.isEmpty()) {
            if (areaFeita)
                continue;
            areaFeita = true;
            avanca(area.first().Linha);
            const int n = qMin(itens, qMax(linhasItens, 0));
            for (int i = 0; i < n; ++i) {
                if (i > 0)
                    avanca(1);
                for (const TCampoTabulacao& a : area)
                    coloca(a.Coluna, Texto(a, i, ultimaPagina));
            }
            // The rest of the items area stays blank.
            avanca(qMax(linhasItens, 0) - n);
            continue;
        }
        avanca(c.Linha);
        coloca(c.Coluna, Texto(c, -1, ultimaPagina));
    }
    return linhas;
}
