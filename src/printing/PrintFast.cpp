#include "printing/PrintFast.h"

#include "core/Mensagens.h"
#include "printing/PFPreview.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QTimer>
#include <array>
#include <cmath>

// ---------------------------------------------------------------------------
// Shared state of the report being written (one report at a time).
namespace {

struct TEstadoImpressao {
    QString porta;
    QString spool;
    std::unique_ptr<QFile> saida;
    bool descarregaPeca = false; // output is a device: flush every write
    std::unique_ptr<TFilePage> paginas;
    QString linhaAtual;
    int colunaAtual = 0;
    bool novaPagina = true;
};

TEstadoImpressao& Estado()
{
    static TEstadoImpressao estado;
    return estado;
}

// Windows letters to code page 850, in the order they are looked up.
constexpr std::array<std::pair<char16_t, unsigned char>, 42> kAcentos = {{
    {u'á', 0xA0}, {u'Á', 0xB5}, {u'ã', 0xC6}, {u'Ã', 0xC7}, {u'â', 0x83}, {u'Â', 0xB6},
    {u'ä', 0x84}, {u'Ä', 0x8E}, {u'à', 0x85}, {u'À', 0xB7}, {u'é', 0x82}, {u'É', 0x90},
    {u'ê', 0x88}, {u'Ê', 0xD2}, {u'ë', 0x89}, {u'Ë', 0xD3}, {u'í', 0xA1}, {u'Í', 0xD6},
    {u'î', 0x8C}, {u'Î', 0xD7}, {u'ï', 0x8B}, {u'Ï', 0xD8}, {u'ó', 0xA2}, {u'Ó', 0xE0},
    {u'õ', 0xE4}, {u'Õ', 0xE5}, {u'ô', 0x93}, {u'Ô', 0xE2}, {u'ö', 0x94}, {u'Ö', 0x99},
    {u'ú', 0xA3}, {u'Ú', 0xE9}, {u'û', 0x96}, {u'Û', 0xEA}, {u'ü', 0x81}, {u'Ü', 0x9A},
    {u'ç', 0x87}, {u'Ç', 0x80}, {u'º', 0xF8}, {u'ñ', 0xA4}, {u'Ñ', 0xA5}, {u'ª', 0xA6},
}};

// Byte sent for each character below 256: the converted letter, or the
// character itself.
const std::array<unsigned char, 256>& TabelaAcentos()
{
    static const std::array<unsigned char, 256> tabela = [] {
        std::array<unsigned char, 256> t{};
        for (int i = 0; i < 256; ++i)
            t[size_t(i)] = static_cast<unsigned char>(i);
        for (auto it = kAcentos.rbegin(); it != kAcentos.rend(); ++it)
            t[it->first] = it->second;
        return t;
    }();
    return tabela;
}

QByteArray Latin1(const QString& s) { return s.toLatin1(); }

constexpr char ESC = 0x1B;

} // namespace

QString TPrintFast::cdComprime175, TPrintFast::cdFimComprime175, TPrintFast::cdComprime20,
    TPrintFast::cdFimComprime20, TPrintFast::cdElite12, TPrintFast::cdFimElite12, TPrintFast::cdNegrito,
    TPrintFast::cdFimNegrito, TPrintFast::cdExpandido, TPrintFast::cdFimExpandido,
    TPrintFast::cdOitoLinhas, TPrintFast::cdSeisLinhas, TPrintFast::cdSaltoPagina;

static const char* const kNomesModelos[] = {"pfPadraoIBM", "pfDeskjet500", "pfDeskjet600",
                                            "pfRima", "pfEpson9pinos", "pfEmiliaPS",
                                            "pfEpsonStylusC2", "pfCanonBJC4000", "pfEpson24pinos"};

QString NomeModeloImpressora(TPrinterName modelo)
{
    return QString::fromLatin1(kNomesModelos[int(modelo)]);
}

bool ModeloImpressoraPorNome(const QString& nome, TPrinterName& modelo)
{
    for (int i = 0; i < 9; ++i)
        if (nome.compare(QLatin1String(kNomesModelos[i]), Qt::CaseInsensitive) == 0) {
            modelo = TPrinterName(i);
            return true;
        }
    return false;
}

TPrintWin::TPrintWin()
{
    Font.setFamily(QStringLiteral("Courier New"));
    Font.setStyleHint(QFont::TypeWriter);
    Font.setFixedPitch(true);
}

// ---------------------------------------------------------------------------
// Page file

TFilePage::TFilePage() : NomeArquivo(QDir::current().filePath(QStringLiteral("filepage1.txt"))) {}

TFilePage::~TFilePage()
{
    if (m_arquivo && m_arquivo->isOpen()) {
        Descarrega();
        m_arquivo->close();
    }
}

bool TFilePage::CriaParaGravar()
{
    m_linhas.clear();
    m_buffer.clear();
    m_ultPagina = -1;
    m_ultLinha = 0;
    m_posicao = 0;
    QFile::remove(NomeArquivo);
    m_arquivo = std::make_unique<QFile>(NomeArquivo);
    m_desligado = !m_arquivo->open(QIODevice::WriteOnly | QIODevice::Truncate);
    return !m_desligado;
}

bool TFilePage::AbreParaLer()
{
    m_linhas.clear();
    m_ultPagina = -1;
    m_ultLinha = 0;
    m_posicao = 0;
    QFile f(NomeArquivo);
    m_desligado = !f.open(QIODevice::ReadOnly);
    if (m_desligado)
        return false;
    const QByteArray dados = f.readAll();
    QString texto = QString::fromLatin1(dados);
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (texto.endsWith(QLatin1Char('\n')))
        texto.chop(1);
    if (!texto.isEmpty())
        m_linhas = texto.split(QLatin1Char('\n'));
    return true;
}

void TFilePage::Escreve(const QString& linha)
{
    m_buffer += linha.toLatin1();
    m_buffer += "\r\n";
    if (m_buffer.size() > 64 * 1024)
        Descarrega();
}

void TFilePage::Descarrega()
{
    if (m_arquivo && m_arquivo->isOpen() && !m_buffer.isEmpty()) {
        m_arquivo->write(m_buffer);
        m_buffer.clear();
    }
}

void TFilePage::GravaLinha(int pagina, int linha, const QString& texto)
{
    if (m_desligado || !m_arquivo || !m_arquivo->isOpen())
        return;
    if (pagina <= 1 && linha <= 1)
        m_ultPagina = -1;
    if (pagina != m_ultPagina && m_ultPagina != -1)
        Escreve(QStringLiteral("[Pag%1 FIM]").arg(m_ultPagina));
    if (linha == 1)
        Escreve(QStringLiteral("[Pag%1 INICIO]").arg(pagina));
    Escreve(QStringLiteral("[Pag%1,Lin%2]=").arg(pagina).arg(linha) + texto);
    m_ultPagina = pagina;
    m_ultLinha = linha;
}

void TFilePage::FechaGravacao()
{
    if (m_desligado || !m_arquivo || !m_arquivo->isOpen())
        return;
    if (m_ultPagina != -1)
        Escreve(QStringLiteral("[Pag%1 FIM]").arg(m_ultPagina));
    Descarrega();
    m_arquivo->close();
}

int TFilePage::NumeroPaginas() const
{
    if (m_desligado)
        return 0;
    static const QRegularExpression fim(QStringLiteral("^\\[Pag(\\d+) FIM\\]$"));
    if (!m_linhas.isEmpty()) {
        const auto m = fim.match(m_linhas.last());
        if (m.hasMatch())
            return m.captured(1).toInt();
    }
    return int(m_linhas.size()) + 1;
}

bool TFilePage::TextoPagina(int pagina, QString& texto)
{
    texto.clear();
    if (m_desligado)
        return false;
    const QString inicio = QStringLiteral("[Pag%1 INICIO]").arg(pagina);
    if (pagina <= m_ultPagina)
        m_posicao = 0;
    int i = m_posicao;
    while (i < m_linhas.size() && m_linhas.at(i) != inicio)
        ++i;
    if (i >= m_linhas.size()) {
        m_posicao = 0;
        return false;
    }
    const QString prefixo = QStringLiteral("[Pag%1,Lin").arg(pagina);
    const QString marcaFim = QStringLiteral("[Pag%1 FIM]").arg(pagina);
    static const QRegularExpression outraPagina(QStringLiteral("^\\[Pag(\\d+)[ ,]"));
    for (++i; i < m_linhas.size(); ++i) {
        const QString& l = m_linhas.at(i);
        if (l == marcaFim)
            break;
        if (l.startsWith(prefixo)) {
            const int igual = l.indexOf(QStringLiteral("]="));
            if (igual > 0) {
                texto += l.mid(igual + 2);
                texto += QStringLiteral("\r\n");
            }
            continue;
        }
        const auto m = outraPagina.match(l);
        if (m.hasMatch() && m.captured(1).toInt() > pagina)
            break;
    }
    m_posicao = i;
    m_ultPagina = pagina;
    return true;
}

void TFilePage::Apaga()
{
    if (m_arquivo && m_arquivo->isOpen())
        m_arquivo->close();
    QFile::remove(NomeArquivo);
}

// ---------------------------------------------------------------------------
// Printer

TPrintFast::TPrintFast(QObject* dono) : QObject(dono)
{
    m_arquivoPaginas = QDir::current().filePath(QStringLiteral("filepage1.txt"));
}

TPrintFast::~TPrintFast()
{
    if (Preview || Windows.PrintForWindows) {
        const QString spool = Estado().spool;
        if (!spool.isEmpty() && !(Estado().saida && Estado().saida->isOpen()))
            QFile::remove(spool);
    }
    delete m_preview; m_preview = nullptr;
}

QString TPrintFast::ArquivoSpool() const { return Estado().spool; }

void TPrintFast::CarregaCodigos(TPrinterName modelo)
{
    const QString esc{QChar(ESC)};
    const QString si{QChar(0x0F)}, dc2{QChar(0x12)}, rs{QChar(0x1E)};
    cdSaltoPagina = QString(QChar(0x0C));
    switch (modelo) {
    case TPrinterName::pfDeskjet500:
    case TPrinterName::pfDeskjet600: {
        const bool seiscentos = modelo == TPrinterName::pfDeskjet600;
        cdComprime175 = esc + QStringLiteral("(s16.67H");
        cdFimComprime175 = esc + QStringLiteral("(s10H");
        cdComprime20 = esc + (seiscentos ? QStringLiteral("(s20H") : QStringLiteral("(s16.67H"));
        cdFimComprime20 = esc + QStringLiteral("(s10H");
        cdElite12 = esc + QStringLiteral("(s12H");
        cdFimElite12 = esc + QStringLiteral("(s10H");
        cdNegrito = esc + QStringLiteral("(s3B");
        cdFimNegrito = esc + QStringLiteral("(s-3B");
        cdExpandido = esc + QStringLiteral("(s3B");
        cdFimExpandido = esc + QStringLiteral("(s-3B");
        cdOitoLinhas = esc + QStringLiteral("(s1P");
        cdSeisLinhas = esc + QStringLiteral("(s0P");
        return;
    }
    default:
        break;
    }
    cdComprime175 = si;
    cdFimComprime175 = dc2;
    cdExpandido = esc + QStringLiteral("W") + QChar(0x01);
    cdFimExpandido = esc + QStringLiteral("W") + QChar(0x00);
    cdOitoLinhas = esc + QStringLiteral("0");
    cdSeisLinhas = esc + QStringLiteral("2");
    cdNegrito = esc + QStringLiteral("E");
    cdFimNegrito = esc + QStringLiteral("F");
    switch (modelo) {
    case TPrinterName::pfPadraoIBM:
    case TPrinterName::pfEmiliaPS:
        cdComprime20 = rs + QStringLiteral("5");
        cdFimComprime20 = rs + QStringLiteral("0");
        cdElite12 = rs + QStringLiteral("2");
        cdFimElite12 = rs + QStringLiteral("0");
        if (modelo == TPrinterName::pfEmiliaPS) {
            cdNegrito = esc + QStringLiteral("g");
            cdFimNegrito = esc + QStringLiteral("h");
        }
        break;
    case TPrinterName::pfRima:
        cdComprime20 = esc + QStringLiteral("[") + QChar(0x05);
        cdFimComprime20 = esc + QStringLiteral("[") + QChar(0x00);
        cdElite12 = esc + QStringLiteral("[") + QChar(0x02);
        cdFimElite12 = esc + QStringLiteral("[") + QChar(0x01);
        break;
    default: // the Epson family and the Canon
        cdComprime20 = esc + QStringLiteral("M") + si;
        cdFimComprime20 = esc + QStringLiteral("P");
        cdElite12 = esc + QStringLiteral("M");
        cdFimElite12 = esc + QStringLiteral("P");
        break;
    }
}

QString TPrintFast::PortaImpressoraPadrao()
{
    // The platform does not report a port; the default printer's name is
    // the device the output is written to.
    return QPrinterInfo::defaultPrinterName();
}

QByteArray TPrintFast::ConverteAcentos(const QString& texto)
{
    const auto& tabela = TabelaAcentos();
    QByteArray saida(texto.size(), Qt::Uninitialized);
    char* p = saida.data();
    for (const QChar c : texto) {
        const char16_t u = c.unicode();
        *p++ = u < 256 ? char(tabela[u]) : '?';
    }
    return saida;
}

void TPrintFast::Escreve(const QByteArray& bytes)
{
    auto& e = Estado();
    if (!e.saida || !e.saida->isOpen())
        throw EInOutError(QStringLiteral("Erro de E/S: a saída da impressora não está aberta."));
    if (e.saida->write(bytes) != bytes.size())
        throw EInOutError(QStringLiteral("Erro de E/S ao escrever em %1.").arg(e.saida->fileName()));
}

void TPrintFast::Descarrega()
{
    auto& e = Estado();
    if (e.saida && e.saida->isOpen())
        e.saida->flush();
}

bool TPrintFast::PIniciaRelatorio()
{
    auto& e = Estado();
    e.porta = PrinterPort.isEmpty() ? PortaImpressoraPadrao() : PrinterPort;
    if (QtLines <= 0)
        QtLines = 60;
    if (Preview || Windows.PrintForWindows) {
        delete m_preview; m_preview = nullptr;
        m_preview = new TPFPreview(this);
        m_preview->Impressora()->PrinterPort = e.porta;
    }

    const QDateTime agora = QDateTime::currentDateTime();
    QString pasta;
    if (m_arquivoPaginas.isEmpty() || ReimprimeArquivo) {
        if (ReimprimeArquivo && !m_arquivoPaginas.isEmpty()) {
            pasta = QFileInfo(m_arquivoPaginas).absolutePath();
            if (!pasta.endsWith(QLatin1Char('/')))
                pasta += QLatin1Char('/');
        }
        if (pasta.isEmpty()) {
            pasta = QDir::currentPath();
            if (!pasta.endsWith(QLatin1Char('/')))
                pasta += QLatin1Char('/');
            pasta += QStringLiteral("HalvexCs/Tmp/");
        }
        e.spool = pasta + agora.toString(QStringLiteral("ddMMhhmm")) + QLatin1Char('.') +
                  agora.toString(QStringLiteral("ss"));
    } else {
        const QFileInfo fi(m_arquivoPaginas);
        pasta = fi.absolutePath() + QLatin1Char('/');
        e.spool = pasta + fi.completeBaseName() + QLatin1Char('.') + agora.toString(QStringLiteral("ss"));
    }
    if (!QDir().mkpath(pasta))
        MsgInformacao(QStringLiteral("Atenção!!! O sistema está tentando criar os arquivos utilizados pela "
                                     "impressora em um Diretório Inválido !\rVerifique se a pasta "
                                     "\"/HalvexCs/Tmp/\" existe em sua unidade local."));

    const bool usaSpool = Preview || Windows.PrintForWindows || PrinterTermic;
    const QString destino = usaSpool ? e.spool : e.porta;
    e.saida = std::make_unique<QFile>(destino);
    const bool abriu = !destino.isEmpty() && e.saida->open(QIODevice::WriteOnly | QIODevice::Truncate);
    // A device (printer port) gets every write at once; a file only at page ends.
    e.descarregaPeca = abriu && !usaSpool && !QFileInfo(destino).isFile();
    e.linhaAtual.clear();
    e.colunaAtual = 0;
    m_pcol = 0;
    PageNumber = HeaderData.FirstPage;
    LineNumber = 0;
    e.novaPagina = true;
    CarregaCodigos(PrinterName);

    e.paginas = std::make_unique<TFilePage>();
    if (!ReimprimeArquivo) {
        e.paginas->NomeArquivo = m_arquivoPaginas.isEmpty()
                                     ? QFileInfo(e.spool).path() + QLatin1Char('/') +
                                           QFileInfo(e.spool).completeBaseName() + QStringLiteral(".txt")
                                     : m_arquivoPaginas;
        if (!e.paginas->CriaParaGravar())
            MsgInformacao(QStringLiteral("Atenção !!! Não conseguiu criar o arquivo que permite a seleção das "
                                         "páginas a serem impressas. "));
    } else {
        e.paginas->NomeArquivo = m_arquivoPaginas;
    }
    m_apagaArquivoPaginas = m_arquivoPaginas.isEmpty() && !ReimprimeArquivo;
    if (!abriu) {
        e.saida.reset();
        MsgAviso(QStringLiteral("Impressora sendo utilizada ou não pronta."));
        return false;
    }
    return true;
}

void TPrintFast::VerificaEventoNovaPagina()
{
    if (LineNumber != 0 || !OnBeforeNewPage)
        return;
    m_noEvento = true;
    if (!PageHeader)
        LineNumber = 1;
    const int pagina = PageNumber;
    try {
        OnBeforeNewPage(*this, PageNumber);
    } catch (...) {
        m_noEvento = false;
        throw;
    }
    m_noEvento = false;
    if (m_reimprimindo)
        PageNumber = pagina;
}

bool TPrintFast::PaginaSelecionada(int pagina) const
{
    if (TodasPaginas || m_paginas.isEmpty())
        return true;
    const auto itens = QStringView(m_paginas).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const auto& item : itens) {
        bool ok = false;
        const int n = item.toInt(&ok);
        if (ok && n == pagina)
            return true;
    }
    return false;
}

void TPrintFast::PImprimeColuna(const QString& codigo, const QString& texto, int coluna, bool fimLinha)
{
    auto& e = Estado();
    if (!m_noEvento)
        VerificaEventoNovaPagina();
    const QByteArray impresso = ConverteAcentos(texto);
    if (PageHeader && LineNumber == 0)
        ImprimeCabecalho();

    const int lacuna = coluna - e.colunaAtual;
    QByteArray peca;
    peca.reserve(impresso.size() + qMax(lacuna, 0) + codigo.size() + 2);
    if (!codigo.isEmpty() && !Windows.PrintForWindows)
        peca += Latin1(codigo);
    if (lacuna > 0) {
        peca.append(lacuna, ' ');
        e.linhaAtual.append(QString(lacuna, QLatin1Char(' ')));
    }
    peca += impresso;
    e.linhaAtual += texto;

    const bool selecionada = PaginaSelecionada(PageNumber);
    if (fimLinha) {
        if (selecionada) {
            peca += "\r\n";
            Escreve(peca);
            if (e.descarregaPeca)
                Descarrega();
            if (e.paginas)
                e.paginas->GravaLinha(PageNumber, LineNumber, e.linhaAtual);
            if ((Preview || Windows.PrintForWindows) && m_preview)
                m_preview->AdicionaLinha(e.linhaAtual);
        }
        ++LineNumber;
        e.linhaAtual.clear();
        e.colunaAtual = 0;
        m_pcol = 0;
        if (PageHeader)
            ImprimeCabecalho();
    } else {
        if (selecionada) {
            Escreve(peca);
            if (e.descarregaPeca)
                Descarrega();
        }
        e.colunaAtual = coluna + int(texto.size());
        m_pcol = quint8(peca.size());
    }
}

void TPrintFast::PImprimeTexto(const QString& texto) { PImprimeColuna(QString(), texto, 0, false); }

void TPrintFast::PEnviaCodigo(const QString& codigo)
{
    if (Windows.PrintForWindows)
        return;
    Escreve(Latin1(codigo));
    if (Estado().descarregaPeca)
        Descarrega();
}

void TPrintFast::ImprimeColunasCabecalho(const QString& especificacao)
{
    struct Item {
        QString texto;
        int coluna;
    };
    QList<Item> itens;
    for (const QString& entrada : especificacao.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const int virgula = entrada.indexOf(QLatin1Char(','));
        const QString texto = virgula < 0 ? entrada : entrada.left(virgula);
        const QString numero = virgula < 0 ? QString() : entrada.mid(virgula + 1).trimmed();
        bool ok = false;
        const int coluna = numero.toInt(&ok);
        if (!ok)
            throw Exception(QStringLiteral("'%1' is not a valid integer value").arg(numero));
        itens.append({texto, coluna});
    }
    for (int i = 0; i < itens.size(); ++i)
        PImprimeColuna(QString(), itens[i].texto, itens[i].coluna, i == itens.size() - 1);
}

void TPrintFast::ImprimeCabecalho()
{
    auto& e = Estado();
    if (LineNumber >= 1 && LineNumber <= QtLines)
        return;
    if (LineNumber > QtLines) {
        PNovaPagina();
        if (!m_noEvento)
            VerificaEventoNovaPagina();
    } else if (LineNumber == 0 && !e.novaPagina) {
        PNovaPagina();
    }
    LineNumber = 1;
    const THeaderData& h = HeaderData;
    const auto centro = [this](const QString& t) { return PageWidth / 2 - int(t.size()) / 2; };

    if (h.PrintDateTime)
        PImprimeColuna(QString(), QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")), 0,
                       false);
    PImprimeColuna(QString(), h.Title1, centro(h.Title1), !h.PrintPageNumber);
    if (h.PrintPageNumber) {
        PImprimeColuna(QString(), QStringLiteral("Página:"), PageWidth - 12, false);
        PImprimeColuna(QString(), QStringLiteral("%1").arg(PageNumber, 4, 10, QLatin1Char('0')), PageWidth - 4,
                       true);
    }
    const auto linha = [&](const QString& esq, const QString& titulo, const QString& dir) {
        PImprimeColuna(QString(), esq, 0, false);
        PImprimeColuna(QString(), titulo, centro(titulo), false);
        PImprimeColuna(QString(), dir, PageWidth - int(dir.size()), true);
    };
    linha(h.Left2, h.Title2, h.Right2);
    if (!h.Left3.isEmpty() || !h.Title3.isEmpty() || !h.Right3.isEmpty())
        linha(h.Left3, h.Title3, h.Right3);
    if (!h.Left4.isEmpty() || !h.Title4.isEmpty() || !h.Right4.isEmpty())
        linha(h.Left4, h.Title4, h.Right4);
    if (!h.ColHeader1.isEmpty() || !h.ColHeader2.isEmpty() || !h.ColHeader3.isEmpty()) {
        PImprimeColuna(QString(), QString(), 0, true);
        for (const QString* c : {&h.ColHeader1, &h.ColHeader2, &h.ColHeader3})
            if (!c->isEmpty())
                ImprimeColunasCabecalho(*c);
    }
    PImprimeColuna(QString(), QString(PageWidth, QLatin1Char('-')), 0, true);
    e.novaPagina = false;
}

void TPrintFast::PNovaPagina()
{
    auto& e = Estado();
    if (PaginaSelecionada(PageNumber)) {
        if (!(ReimprimeArquivo && !m_reimprimindo)) {
            Escreve(Latin1(cdSaltoPagina));
            Descarrega();
        }
        if (!ReimprimeArquivo && (Preview || Windows.PrintForWindows) && m_preview)
            while (LineNumber <= QtLines) {
                m_preview->AdicionaLinha(QString());
                ++LineNumber;
            }
    }
    ++PageNumber;
    LineNumber = 0;
    e.novaPagina = true;
}

QString TPrintFast::FFormataNumero(const QString& mascara, double valor)
{
    const int ponto = mascara.indexOf(QLatin1Char('.'));
    const int decimais = ponto < 0 ? 0 : int(mascara.size()) - ponto - 1;
    const QString inteira = ponto < 0 ? mascara : mascara.left(ponto);
    const bool agrupa = inteira.contains(QLatin1Char(','));
    const int minimoInteiro = int(inteira.count(QLatin1Char('0')));
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);

    // Decimals: required zeros of the mask, optional "#" digits dropped when zero.
    const int decObrigatorias = ponto < 0 ? 0 : int(mascara.mid(ponto + 1).count(QLatin1Char('0')));
    QString numero = QString::number(std::fabs(valor), 'f', decimais);
    QString parteInt = numero.section(QLatin1Char('.'), 0, 0);
    QString parteDec = numero.section(QLatin1Char('.'), 1);
    while (parteDec.size() > decObrigatorias && parteDec.endsWith(QLatin1Char('0')))
        parteDec.chop(1);
    if (parteInt == QLatin1String("0") && minimoInteiro == 0)
        parteInt.clear();
    while (parteInt.size() < minimoInteiro)
        parteInt.prepend(QLatin1Char('0'));
    if (agrupa) {
        for (int i = int(parteInt.size()) - 3; i > 0; i -= 3)
            parteInt.insert(i, br.groupSeparator());
    }
    QString r = parteInt;
    if (!parteDec.isEmpty())
        r += br.decimalPoint() + parteDec;
    const bool zero = numero.toDouble() == 0.0;
    if (valor < 0 && !zero)
        r.prepend(QLatin1Char('-'));
    if (r.size() < mascara.size())
        r.prepend(QString(mascara.size() - r.size(), QLatin1Char(' ')));
    return r;
}

void TPrintFast::PFinalizaRelatorio()
{
    auto& e = Estado();
    // A report printed from the preview replaces the shared state: keep ours.
    const QString spool = e.spool;
    const QString arquivoPaginas = e.paginas ? e.paginas->NomeArquivo : QString();
    if (e.saida) {
        e.saida->close();
        e.saida.reset();
    }
    if (!ReimprimeArquivo && e.paginas)
        e.paginas->FechaGravacao();

    if (Preview || Windows.PrintForWindows) {
        if (ReimprimeArquivo) {
            if (m_preview)
                m_preview->Conclui();
        } else if (m_preview) {
            m_preview->PosicionaInicio();
            m_preview->Path = e.spool;
            m_preview->Win = Windows.PrintForWindows;
            m_preview->RowSp = Windows.LineSpace;
            m_preview->Orientation = Windows.Orientation;
            m_preview->LinhasPorPagina = QtLines;
            m_preview->CaracteresPorLinha = PageWidth;
            if (Preview) {
                ExecutaDialogo(m_preview);
            } else {
                TRPFQReport relatorio;
                relatorio.Paisagem = Paisagem;
                relatorio.Texto = m_preview->Texto();
                relatorio.LinhasPorPagina = QtLines;
                relatorio.CaracteresPorLinha = PageWidth;
                relatorio.TamanhoFonte = TamFonteWin;
                relatorio.Fonte = Windows.Font;
                QPrinter impressora(QPrinter::HighResolution);
                if (!Windows.ArquivoPdf.isEmpty()) {
                    impressora.setOutputFormat(QPrinter::PdfFormat);
                    impressora.setOutputFileName(Windows.ArquivoPdf);
                }
                relatorio.Imprime(impressora);
            }
            delete m_preview; m_preview = nullptr;
            QFile::remove(spool);
        }
    } else if (PrinterTermic) {
        // Thermal printers: the spool goes to the port as it is, copied by
        // us (no command interpreter involved).
        QFile origem(e.spool), destino(e.porta);
        if (origem.open(QIODevice::ReadOnly) && destino.open(QIODevice::WriteOnly | QIODevice::Append))
            destino.write(origem.readAll());
        origem.close();
        destino.close();
        QFile::remove(e.spool);
    }
    if (m_apagaArquivoPaginas && !arquivoPaginas.isEmpty())
        QFile::remove(arquivoPaginas);
}

// ---------------------------------------------------------------------------
// Page selection and reprint

void TPrintFast::PDefinePaginas(const QString& texto)
{
    m_paginas.clear();
    QString t = texto.trimmed();
    if (t.isEmpty())
        return;
    static const QRegularExpression valido(QStringLiteral("^[0-9;\\-]*$"));
    if (!valido.match(t).hasMatch() || t.contains(QStringLiteral(";;")) || t.contains(QStringLiteral("--")) ||
        t.contains(QStringLiteral("-;")) || t.contains(QStringLiteral(";-")))
        return;
    int primeiro = 0;
    while (primeiro < t.size() && !t.at(primeiro).isDigit())
        ++primeiro;
    if (primeiro >= t.size())
        return;
    t = t.mid(primeiro);
    QString lista;
    if (!t.contains(QLatin1Char('-'))) {
        lista = t;
    } else {
        for (const QString& item : t.split(QLatin1Char(';'))) {
            bool ok = false;
            const int n = item.toInt(&ok);
            if (ok) {
                lista += QString::number(n) + QLatin1Char(';');
                continue;
            }
            const QStringList partes = item.split(QLatin1Char('-'));
            if (partes.size() != 2)
                continue;
            bool okA = false, okB = false;
            const int a = partes[0].toInt(&okA), b = partes[1].toInt(&okB);
            if (!okA || !okB)
                continue;
            if (b < a)
                return;
            for (int p = a; p <= b; ++p)
                lista += QString::number(p) + QLatin1Char(';');
        }
    }
    if (!lista.isEmpty() && !lista.endsWith(QLatin1Char(';')))
        lista += QLatin1Char(';');
    m_paginas = lista;
}

void TPrintFast::PDefineArquivo(const QString& nomeArquivo)
{
    m_arquivoPaginas.clear();
    if (nomeArquivo.trimmed().isEmpty())
        return;
    const QFileInfo fi(nomeArquivo);
    const QString pasta = nomeArquivo.contains(QLatin1Char('/')) || nomeArquivo.contains(QLatin1Char('\\'))
                              ? fi.absolutePath()
                              : QString();
    if (!pasta.isEmpty() && QDir(pasta).exists())
        m_arquivoPaginas = fi.absoluteFilePath();
}

void TPrintFast::LoopReimpressao()
{
    auto& e = Estado();
    if (Preview) {
        if (!m_timer || !m_timer->isActive())
            return;
        m_timer->stop();
    }
    try {
        PageNumber = 1;
        const int ultima = e.paginas ? e.paginas->NumeroPaginas() : 0;
        if (Preview && m_preview) {
            m_preview->DefineMaximo(ultima);
            m_preview->LimpaTexto();
        }
        while (PageNumber <= ultima) {
            if (Preview && m_preview)
                m_preview->MostraCarregando(PageNumber, ultima);
            QString texto;
            if (PaginaSelecionada(PageNumber) && e.paginas->TextoPagina(PageNumber, texto)) {
                Escreve(ConverteAcentos(texto));
                if (Preview && m_preview) {
                    QString semFim = texto;
                    if (semFim.endsWith(QStringLiteral("\r\n")))
                        semFim.chop(2);
                    for (const QString& l : semFim.split(QStringLiteral("\r\n")))
                        m_preview->AdicionaLinha(l);
                }
                PNovaPagina();
                VerificaEventoNovaPagina();
            } else {
                ++PageNumber;
            }
        }
    } catch (...) {
        PFinalizaRelatorio();
        throw;
    }
    PFinalizaRelatorio();
}

void TPrintFast::PReimprimePaginas()
{
    auto& e = Estado();
    m_reimprimindo = true;
    struct Fim {
        TPrintFast* p;
        ~Fim()
        {
            p->m_reimprimindo = false;
            p->ReimprimeArquivo = false;
            delete p->m_timer;
            p->m_timer = nullptr;
        }
    } fim{this};

    if (!e.paginas) {
        e.paginas = std::make_unique<TFilePage>();
        e.paginas->NomeArquivo = m_arquivoPaginas;
    }
    if (m_arquivoPaginas.isEmpty() || !e.paginas->AbreParaLer()) {
        MsgInformacao(QStringLiteral("Atenção !!! Não conseguiu abrir o arquivo que permite a seleção das "
                                     "páginas a serem impressas. "));
        return;
    }
    if (Preview && m_preview) {
        m_timer = new QTimer(this);
        m_timer->setInterval(1);
        m_timer->setSingleShot(false);
        connect(m_timer, &QTimer::timeout, this, [this] { LoopReimpressao(); });
        m_preview->AoTemporizador = [this] {
            if (m_timer)
                m_timer->start();
        };
        m_preview->PosicionaInicio();
        m_preview->Path = e.spool;
        m_preview->Win = Windows.PrintForWindows;
        m_preview->RowSp = Windows.LineSpace;
        m_preview->Orientation = Windows.Orientation;
        m_preview->Carregando = true;
        const QString spool = e.spool;
        ExecutaDialogo(m_preview);
        if (m_preview)
            m_preview->Carregando = false;
        delete m_preview; m_preview = nullptr;
        QFile::remove(spool);
    } else {
        LoopReimpressao();
    }
}
