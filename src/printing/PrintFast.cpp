/*
 * Writes text reports to printers, files, print queues or a preview, and records every line in a
 * page file so chosen pages can be printed again later. PIniciaRelatorio must run first. It turns
 * the port into a destination, picks a sink (TPaginasSaida) and opens either the device itself or
 * a spool file. PImprimeColuna then builds each line from pieces, adding headers and page breaks
 * as the line count passes QtLines, and PFinalizaRelatorio closes the output and hands the spool
 * to the sink. All of this shares one static TEstadoImpressao, so only one report can be written
 * at a time. The reprint path reads the page file back through TFilePage and replays the selected
 * pages.
 */
#include "printing/PrintFast.h"
#include "core/Encerramento.h"

#include "core/Mensagens.h"
#include "core/PastaPrograma.h"
#include "core/db/Conexao.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <array>
#include <cmath>
#include <charconv>
#include <cstdio>
#include <cstring>

// ---------------------------------------------------------------------------
// Shared state of the report being written (one report at a time).
namespace {

// State of the report being written. Estado() holds the only instance, so a report started while
// another is open (one printed from the preview, say) overwrites it.
struct TEstadoImpressao {
    QString porta;
    QString spool;
    std::unique_ptr<QFile> saida;
    bool descarregaPeca = false; // output is a device: flush every write
    std::unique_ptr<TFilePage> paginas;
    // Plain text of the current line, padded with spaces up to each piece's column and free of
    // control codes; it goes to the page file and to text sinks.
    QString linhaAtual;
    QByteArray peca; // the piece being written (its memory kept between calls)
    // Column just after the last piece written; the next piece is preceded by the spaces needed to
    // reach its own column.
    int colunaAtual = 0;
    // Stays true until a header is printed on the page, so ImprimeCabecalho sends no form feed
    // before the first page.
    bool novaPagina = true;
};

// Built on first use and shared by every TPrintFast.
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
    // Built once: first every byte maps to itself, so any character without an entry is sent
    // unchanged.
    static const std::array<unsigned char, 256> tabela = [] {
        std::array<unsigned char, 256> t{};
        for (int i = 0; i < 256; ++i)
            t[size_t(i)] = static_cast<unsigned char>(i);
        // Walked backwards so that, for a character listed more than once, the earlier entry is
        // written last and wins.
        for (auto it = kAcentos.rbegin(); it != kAcentos.rend(); ++it)
            t[it->first] = it->second;
        return t;
    }();
    return tabela;
}

// Characters above 255 become "?", as QString::toLatin1 does.
QByteArray Latin1(const QString& s) { return s.toLatin1(); }

// Size at which TFilePage sends its buffered lines to disk.
constexpr qsizetype kBufferPaginas = 64 * 1024;

// Appends the text as Latin-1 (a character above 255 as "?", as toLatin1).
void AcrescentaLatin1(QByteArray& destino, QStringView texto)
{
    // Grows the array once to its final length and then writes through a raw pointer, one byte per
    // UTF-16 unit; a surrogate pair therefore gives two "?".
    const qsizetype inicio = destino.size();
    destino.resize(inicio + texto.size());
    char* p = destino.data() + inicio;
    for (const QChar c : texto) {
        const char16_t u = c.unicode();
        *p++ = u < 256 ? char(u) : '?';
    }
}

// Appends the text with its letters converted for the printer.
void AcrescentaConvertido(QByteArray& destino, QStringView texto)
{
    // Same loop as AcrescentaLatin1, except that each byte passes through the table: a listed
    // letter gets its printer byte and 'A' stays 'A'.
    const auto& tabela = TabelaAcentos();
    const qsizetype inicio = destino.size();
    destino.resize(inicio + texto.size());
    char* p = destino.data() + inicio;
    for (const QChar c : texto) {
        const char16_t u = c.unicode();
        *p++ = u < 256 ? char(tabela[u]) : '?';
    }
}

// Escape character that starts most of the printer codes in CarregaCodigos.
constexpr char ESC = 0x1B;

} // namespace

// ---------------------------------------------------------------------------
// Settings, ports and the sinks of the engine

TAjustesImpressao& AjustesImpressao()
{
    // Settings for the whole process; a non-empty or positive field takes precedence over the ini
    // file in the F* functions below.
    static TAjustesImpressao ajustes;
    return ajustes;
}

namespace {
// Reads the ini file in the current working directory on every call. A missing key gives an
// invalid QVariant, whose toString() is empty and toInt() is 0, and the callers treat both as
// unset.
QVariant ValorIni(const QString& chave)
{
    QSettings ini(QDir::current().filePath(QStringLiteral("Dudorer.ini")), QSettings::IniFormat);
    return ini.value(QStringLiteral("Impressao/") + chave);
}

// Sink factory for reports shown on screen; CriaSaida tries it before the Qt printer factory.
TFabricaVisualizacao& FabricaVisualizacao()
{
    static TFabricaVisualizacao fabrica;
    return fabrica;
}

// Sink factory for the Qt printer, kept apart from the preview factory.
TFabricaVisualizacao& FabricaImpressoraQt()
{
    static TFabricaVisualizacao fabrica;
    return fabrica;
}

// Null when no factory is registered; CriaSaida then reports that the output was refused.
std::unique_ptr<TPaginasSaida> SaidaImpressoraQt(TPrintFast& relatorio)
{
    return FabricaImpressoraQt() ? FabricaImpressoraQt()(relatorio) : nullptr;
}

// The path of a file that may not exist yet, with every link of the part
// that exists resolved (a broken link too: opening it would create its
// target). Empty for a loop of links.
QString CaminhoReal(const QString& caminho)
{
    // Walks up from the full path to the first part that exists or is a link, collecting the
    // missing names. Example: for "/tmp/x/y.txt" with only /tmp present, the missing names are
    // ["x","y.txt"], the existing part is "/tmp" and the result is canonical "/tmp" + "/x/y.txt".
    // A broken link cannot be canonicalized, so its target replaces the path and the loop runs
    // again; 40 rounds bound a chain of links.
    QString atual = QDir::cleanPath(caminho);
    for (int volta = 0; volta < 40; ++volta) {
        QString existente = atual;
        QStringList resto;
        while (!existente.isEmpty()) {
            const QFileInfo fi(existente);
            if (fi.exists() || fi.isSymLink())
                break;
            resto.prepend(fi.fileName());
            const QString pai = fi.path();
            // At the root or at "." the parent is the path itself, so the walk stops there.
            if (pai == existente)
                break;
            existente = pai;
        }
        const QString depois = resto.isEmpty() ? QString() : QLatin1Char('/') + resto.join(QLatin1Char('/'));
        const QFileInfo fi(existente);
        QString real = fi.canonicalFilePath();
        if (real.isEmpty() && fi.isSymLink()) {
            atual = QDir::cleanPath(fi.symLinkTarget() + depois);
            continue;
        }
        // Nothing exists and no link was met, so the path is kept as it was written.
        if (real.isEmpty())
            real = existente;
        return QDir::cleanPath(real + depois);
    }
    return QString();
}

// Adds a trailing slash so that "/out" does not claim "/outros/f.txt"; an empty folder contains
// nothing.
bool Dentro(const QString& caminho, const QString& pasta)
{
    if (pasta.isEmpty())
        return false;
    const QString p = pasta.endsWith(QLatin1Char('/')) ? pasta : pasta + QLatin1Char('/');
    return caminho.startsWith(p);
}

// Files of the databases the program has open.
QStringList BancosAbertos()
{
    QStringList r;
    // Connections that are not open are skipped.
    for (const char* nome : {"RoDuduriv", "ZeZidivud", "ZeZidivudLocal", "zeZidivudFinanceiro"}) {
        TConexao* c = FLocalizaConexao(QLatin1String(nome));
        if (!c)
            continue;
        QString banco = c->Banco();
        const int doisPontos = int(banco.indexOf(QLatin1Char(':')));
        // A colon at index 1 is a drive letter and stays; "srv:/db/x.fdb" becomes "/db/x.fdb".
        if (doisPontos > 1) // "host:path" or "host/port:path"
            banco = banco.mid(doisPontos + 1);
        if (!banco.isEmpty())
            r << CaminhoReal(QFileInfo(banco).absoluteFilePath());
    }
    return r;
}

// The bytes went straight to the port: nothing more to do.
class TSaidaPorta : public TPaginasSaida
{
public:
    // With a direct output the bytes went to the device or file while the report was written.
    bool Entrega(TPrintFast&, const QString&) override { return true; }
};

// Thermal printers: the spool goes to the port as it is, copied by us (no
// command interpreter involved).
class TSaidaTermica : public TPaginasSaida
{
public:
    explicit TSaidaTermica(const QString& porta) : m_porta(porta) {}
    bool Entrega(TPrintFast&, const QString& spool) override
    {
        // The port is opened to append, never truncated.
        QFile origem(spool), destino(m_porta);
        if (!origem.open(QIODevice::ReadOnly) || !destino.open(QIODevice::WriteOnly | QIODevice::Append)) {
            MsgAviso(QStringLiteral("Impressora sendo utilizada ou não pronta."));
            return false;
        }
        if (destino.write(origem.readAll()) < 0)
            return false;
        destino.close();
        // The user is told once the thermal printer has the whole report.
        MsgInformacao(QStringLiteral("Printed Termic"), QStringLiteral("Information"));
        return true;
    }

private:
    QString m_porta;
};

// A print queue of the system (the default one when no name is given): the
// spool goes to the print command's input, unchanged ("raw").
class TSaidaFila : public TPaginasSaida
{
public:
    explicit TSaidaFila(const QString& fila) : m_fila(fila) {}
    bool Entrega(TPrintFast&, const QString& spool) override
    {
        QFile f(spool);
        const QByteArray dados = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        QStringList argumentos;
        // Without "-d", lp uses the system's default destination.
        if (!m_fila.isEmpty())
            argumentos << QStringLiteral("-d") << m_fila;
        // "-o raw" keeps lp's filters from altering the printer codes in the spool.
        argumentos << QStringLiteral("-o") << QStringLiteral("raw");
        // The same limit covers both the start and the end of the command.
        const int limite = FTempoLimiteLpMs();
        QProcess lp;
        lp.setProgram(FComandoLp());
        lp.setArguments(argumentos);
        LiberaSinaisNoFilho(lp);
        lp.start();
        if (!lp.waitForStarted(limite))
            return Falha(QStringLiteral("o comando de impressão %1 não pôde ser executado.").arg(FComandoLp()));
        lp.write(dados);
        lp.closeWriteChannel();
        // On timeout the process is killed and given one second to exit before failure is
        // reported.
        if (!lp.waitForFinished(limite)) {
            lp.kill();
            lp.waitForFinished(1000);
            return Falha(QStringLiteral("o comando de impressão não respondeu a tempo."));
        }
        if (lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0)
            return Falha(QString::fromLocal8Bit(lp.readAllStandardError()).trimmed());
        return true;
    }

private:
    // Words the message by whether a queue name was given, and returns false so callers can return
    // its result directly.
    bool Falha(const QString& motivo) const
    {
        MsgAviso(m_fila.isEmpty()
                     ? QStringLiteral("O relatório não foi impresso: não há impressora padrão configurada no sistema "
                                      "ou ela recusou o relatório.\rInforme a porta ou a fila da impressora em "
                                      "Configurar.\r") + motivo
                     : QStringLiteral("O relatório não foi impresso: a fila de impressão \"%1\" recusou o "
                                      "relatório.\r").arg(m_fila) + motivo);
        return false;
    }
    QString m_fila;
};
} // namespace

// Replaces the factory; an empty function turns it off.
void DefineFabricaVisualizacao(TFabricaVisualizacao fabrica) { FabricaVisualizacao() = std::move(fabrica); }
void DefineFabricaImpressoraQt(TFabricaVisualizacao fabrica) { FabricaImpressoraQt() = std::move(fabrica); }

// Order of precedence: the settings, then the ini file, then the system's temporary folder. The
// result is always absolute.
QString FPastaSaidaImpressao()
{
    QString pasta = AjustesImpressao().PastaSaida;
    if (pasta.isEmpty())
        pasta = ValorIni(QStringLiteral("PastaSaida")).toString().trimmed();
    if (pasta.isEmpty())
        pasta = QDir::tempPath();
    return QDir(pasta).absolutePath();
}

// Falls back to "/usr/bin/lp" when neither the settings nor the ini file name a command.
QString FComandoLp()
{
    QString comando = AjustesImpressao().ComandoLp;
    if (comando.isEmpty())
        comando = ValorIni(QStringLiteral("ComandoLp")).toString().trimmed();
    return comando.isEmpty() ? QStringLiteral("/usr/bin/lp") : comando;
}

// Values are in seconds, and zero or less means unset; the default of 30 s gives 30000 ms.
int FTempoLimiteLpMs()
{
    int segundos = AjustesImpressao().TempoLimiteLp;
    if (segundos <= 0)
        segundos = ValorIni(QStringLiteral("TempoLimiteLp")).toInt();
    return (segundos > 0 ? segundos : 30) * 1000;
}

// Checked in this order: empty means the default queue; "LPTn" and "COMn" are mapped to devices;
// backslash paths are refused; /dev paths must match known printer and serial nodes; other paths
// with "/" must be files inside the output folder; anything else must look like a queue name.
TDestinoPorta FDestinoPorta(const QString& portaDada)
{
    TDestinoPorta d;
    const QString porta = portaDada.trimmed();
    // Marks the destination refused, puts the trimmed port in the message and returns a copy of d.
    const auto recusa = [&](const QString& motivo) {
        d.Tipo = TDestinoPorta::Recusado;
        d.Erro = QStringLiteral("A porta da impressora \"%1\" não é aceita: %2").arg(porta, motivo);
        return d;
    };
    if (porta.isEmpty()) {
        d.Tipo = TDestinoPorta::FilaPadrao;
        return d;
    }
    static const QRegularExpression lpt(QStringLiteral("^LPT([1-9])$"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression com(QStringLiteral("^COM([1-4])$"), QRegularExpression::CaseInsensitiveOption);
    if (const auto m = lpt.match(porta); m.hasMatch()) {
        d.Tipo = TDestinoPorta::Dispositivo;
        // Maps "LPT1" to "/dev/lp0": the number minus one.
        d.Caminho = QStringLiteral("/dev/lp%1").arg(m.captured(1).toInt() - 1);
        return d;
    }
    if (const auto m = com.match(porta); m.hasMatch()) {
        d.Tipo = TDestinoPorta::Dispositivo;
        d.Caminho = QStringLiteral("/dev/ttyS%1").arg(m.captured(1).toInt() - 1);
        return d;
    }
    if (porta.contains(QLatin1Char('\\')))
        return recusa(QStringLiteral("caminhos de rede do Windows não são usados; informe o nome da fila de "
                                     "impressão."));
    if (porta.startsWith(QLatin1String("/dev/"))) {
        static const QRegularExpression dispositivo(
            QStringLiteral("^/dev/(lp[0-9]+|usb/lp[0-9]+|tty(S|USB|ACM|AMA)[0-9]+)$"));
        // The path is cleaned before the test, so "/dev/../etc/x" becomes "/etc/x" and is refused.
        if (!dispositivo.match(QDir::cleanPath(porta)).hasMatch())
            return recusa(QStringLiteral("só são aceitos os dispositivos de impressora /dev/lp*, /dev/usb/lp* e as "
                                         "portas seriais /dev/tty*."));
        d.Tipo = TDestinoPorta::Dispositivo;
        d.Caminho = QDir::cleanPath(porta);
        return d;
    }
    if (porta.contains(QLatin1Char('/'))) {
        // The folder is resolved too, so links inside it do not make Dentro fail for files that
        // lie within it.
        const QString pasta = CaminhoReal(FPastaSaidaImpressao());
        // A relative file name is placed inside the output folder.
        const QString absoluto = QDir::isAbsolutePath(porta) ? porta : QDir(pasta).filePath(porta);
        const QString real = CaminhoReal(absoluto);
        const QString sufixo = QFileInfo(real).suffix().toLower();
        // Tested before the folder check, so a database file is refused even inside the output
        // folder.
        if (sufixo == QLatin1String("fdb") || sufixo == QLatin1String("gdb") || BancosAbertos().contains(real))
            return recusa(QStringLiteral("é um arquivo de banco de dados."));
        if (!Dentro(real, pasta))
            return recusa(QStringLiteral("o arquivo fica fora da pasta de saída de impressão (%1).").arg(pasta));
        d.Tipo = TDestinoPorta::Arquivo;
        d.Caminho = real;
        return d;
    }
    // Names must start with a letter or digit; "fila_1@srv" is accepted and "a b" is refused.
    static const QRegularExpression fila(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9_.@-]*$"));
    if (!fila.match(porta).hasMatch())
        return recusa(QStringLiteral("não é o nome de uma fila de impressão, de um dispositivo nem de um arquivo."));
    d.Tipo = TDestinoPorta::Fila;
    d.Caminho = porta;
    return d;
}

// Code strings shared by every TPrintFast; CarregaCodigos refills them each time a report starts.
QString TPrintFast::cdComprime175, TPrintFast::cdFimComprime175, TPrintFast::cdComprime20,
    TPrintFast::cdFimComprime20, TPrintFast::cdElite12, TPrintFast::cdFimElite12, TPrintFast::cdNegrito,
    TPrintFast::cdFimNegrito, TPrintFast::cdExpandido, TPrintFast::cdFimExpandido,
    TPrintFast::cdOitoLinhas, TPrintFast::cdSeisLinhas, TPrintFast::cdSaltoPagina;

// Indexed by the integer value of TPrinterName, so this order defines which name goes with each
// model.
static const char* const kNomesModelos[] = {"pfPadraoIBM", "pfDeskjet500", "pfDeskjet600",
                                            "pfRima", "pfEpson9pinos", "pfEmiliaPS",
                                            "pfEpsonStylusC2", "pfCanonBJC4000", "pfEpson24pinos"};

QString NomeModeloImpressora(TPrinterName modelo)
{
    return QString::fromLatin1(kNomesModelos[int(modelo)]);
}

bool ModeloImpressoraPorNome(const QString& nome, TPrinterName& modelo)
{
    // Nine is the length of kNomesModelos. The match ignores case, so "PFRIMA" gives pfRima.
    for (int i = 0; i < 9; ++i)
        if (nome.compare(QLatin1String(kNomesModelos[i]), Qt::CaseInsensitive) == 0) {
            modelo = TPrinterName(i);
            return true;
        }
    return false;
}

// A fixed-pitch font, so columns counted in characters line up on the Qt printer.
TPrintWin::TPrintWin()
{
    Font.setFamily(QStringLiteral("Courier New"));
    Font.setStyleHint(QFont::TypeWriter);
    Font.setFixedPitch(true);
}

// ---------------------------------------------------------------------------
// Page file

TFilePage::TFilePage() : NomeArquivo(QDir::current().filePath(QStringLiteral("filepage1.txt"))) {}

// Lines still in the buffer are written before the file is closed.
TFilePage::~TFilePage()
{
    if (m_arquivo && m_arquivo->isOpen()) {
        Descarrega();
        m_arquivo->close();
    }
}

// Resets the counters and replaces any old file. The file is opened unbuffered because m_buffer
// already does the buffering. If the open fails m_desligado is set, and GravaLinha and
// FechaGravacao then do nothing.
bool TFilePage::CriaParaGravar()
{
    m_linhas.clear();
    // Lines gather in the buffer and go to the file 64 KB at a time; its
    // memory stays for the whole report.
    m_buffer.resize(0);
    // The extra 4 KB leaves room for the line that pushes the buffer past the limit, because the
    // size is tested after the append.
    m_buffer.reserve(kBufferPaginas + 4096);
    m_ultPagina = -1;
    m_ultLinha = 0;
    m_posicao = 0;
    QFile::remove(NomeArquivo);
    m_arquivo = std::make_unique<QFile>(NomeArquivo);
    m_desligado = !m_arquivo->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered);
    return !m_desligado;
}

// Reads the whole file into memory, one list entry per line. CRLF becomes LF and the final newline
// is dropped, so split leaves no empty last entry; an empty file gives no lines.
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
    // Latin-1, the same encoding Escreve used to write the lines.
    QString texto = QString::fromLatin1(dados);
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (texto.endsWith(QLatin1Char('\n')))
        texto.chop(1);
    if (!texto.isEmpty())
        m_linhas = texto.split(QLatin1Char('\n'));
    return true;
}

// Each line ends in CRLF; the buffer goes to disk only once it passes 64 KB.
void TFilePage::Escreve(const QString& linha)
{
    AcrescentaLatin1(m_buffer, linha);
    m_buffer += "\r\n";
    if (m_buffer.size() > kBufferPaginas)
        Descarrega();
}

void TFilePage::Descarrega()
{
    if (m_arquivo && m_arquivo->isOpen() && !m_buffer.isEmpty()) {
        m_arquivo->write(m_buffer);
        m_buffer.resize(0);
    }
}

void TFilePage::GravaLinha(int pagina, int linha, const QString& texto)
{
    if (m_desligado || !m_arquivo || !m_arquivo->isOpen())
        return;
    // The first line of the first page starts the tracking over, so no end marker is written for
    // an earlier page.
    if (pagina <= 1 && linha <= 1)
        m_ultPagina = -1;
    if (pagina != m_ultPagina && m_ultPagina != -1)
        Escreve(QStringLiteral("[Pag%1 FIM]").arg(m_ultPagina));
    if (linha == 1)
        Escreve(QStringLiteral("[Pag%1 INICIO]").arg(pagina));
    // "[Pag<n>,Lin<m>]=" and the line, straight into the buffer (one a line
    // of every report).
    char marca[48];
    // Even two of the largest negative ints take 33 characters, which fits the 48-byte buffer.
    const int n = std::snprintf(marca, sizeof marca, "[Pag%d,Lin%d]=", pagina, linha);
    m_buffer.append(marca, n);
    Escreve(texto);
    m_ultPagina = pagina;
    m_ultLinha = linha;
}

// Writes the end marker of the last page, flushes and closes, and frees the buffer's reserved
// memory.
void TFilePage::FechaGravacao()
{
    if (m_desligado || !m_arquivo || !m_arquivo->isOpen())
        return;
    if (m_ultPagina != -1)
        Escreve(QStringLiteral("[Pag%1 FIM]").arg(m_ultPagina));
    Descarrega();
    m_arquivo->close();
    m_buffer = QByteArray();
}

// Takes the page count from the last line when it is an end marker: "[Pag7 FIM]" gives 7.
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

// Searches forward from m_posicao for the page's start marker, going back to the beginning when
// the page requested is not after the last one read. It collects the text after "]=" from each
// line of that page, each ending in CRLF, and stops at the page's end marker or at a marker of a
// later page. Reading pages in order therefore walks the list only once.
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
        // A page that is not found resets the position and returns false; LoopReimpressao then
        // skips it.
        m_posicao = 0;
        return false;
    }
    // The comma after the number keeps "[Pag1,Lin" from matching lines of page 12.
    const QString prefixo = QStringLiteral("[Pag%1,Lin").arg(pagina);
    const QString marcaFim = QStringLiteral("[Pag%1 FIM]").arg(pagina);
    static const QRegularExpression outraPagina(QStringLiteral("^\\[Pag(\\d+)[ ,]"));
    for (++i; i < m_linhas.size(); ++i) {
        const QString& l = m_linhas.at(i);
        if (l == marcaFim)
            break;
        if (l.startsWith(prefixo)) {
            // The first "]=" closes the marker, since the marker comes before the text.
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

// Closes the file if it is open and deletes it.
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
    // Default page file in the current directory; PDefineArquivo replaces it or clears it.
    m_arquivoPaginas = QDir::current().filePath(QStringLiteral("filepage1.txt"));
}

// In preview or Qt printer mode the spool is removed, unless the shared output is still open
// because a report is being written.
TPrintFast::~TPrintFast()
{
    if (Preview || Windows.PrintForWindows) {
        const QString spool = Estado().spool;
        if (!spool.isEmpty() && !(Estado().saida && Estado().saida->isOpen()))
            QFile::remove(spool);
    }
}

QString TPrintFast::ArquivoSpool() const { return Estado().spool; }

// Every model gets the form feed. The first switch fills all the codes for two models and returns.
// The rest share single control characters and ESC sequences, and the second switch sets the
// 20-pitch and 12-pitch codes for each family.
void TPrintFast::CarregaCodigos(TPrinterName modelo)
{
    const QString esc{QChar(ESC)};
    const QString si{QChar(0x0F)}, dc2{QChar(0x12)}, rs{QChar(0x1E)};
    cdSaltoPagina = QString(QChar(0x0C));
    switch (modelo) {
    case TPrinterName::pfDeskjet500:
    case TPrinterName::pfDeskjet600: {
        // The two models differ only in their 20-pitch compression code.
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
        // This model also has its own bold codes.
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

// Converts the whole text through the table in one pass.
QByteArray TPrintFast::ConverteAcentos(const QString& texto)
{
    QByteArray saida;
    AcrescentaConvertido(saida, texto);
    return saida;
}

// Throws EInOutError when the output is not open or fewer bytes were written than given. Callers
// such as PImprimeColuna and PNovaPagina pass the exception on.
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

// Reads the port, clears the state left by an earlier report, names the spool, picks the sink,
// opens the output, loads the printer codes and creates the page file. When it returns false
// nothing was opened and the user has been told why.
bool TPrintFast::PIniciaRelatorio()
{
    auto& e = Estado();
    e.porta = PrinterPort.trimmed();
    // Sixty lines per page when none are set.
    if (QtLines <= 0)
        QtLines = 60;
    m_saida.reset();
    m_reimpressaoPendente = false;
    m_linhaIgnorada = false;
    m_entregaOk = true;

    const QDateTime agora = QDateTime::currentDateTime();
    QString pasta;
    if (m_arquivoPaginas.isEmpty() || ReimprimeArquivo) {
        if (ReimprimeArquivo && !m_arquivoPaginas.isEmpty()) {
            pasta = QFileInfo(m_arquivoPaginas).absolutePath();
            if (!pasta.endsWith(QLatin1Char('/')))
                pasta += QLatin1Char('/');
        }
        // Under the program's data folder, wherever the program was
        // started from.
        if (pasta.isEmpty())
            pasta = QDir(PastaPrograma()).filePath(QStringLiteral("dados/HalvexCs/Tmp")) + QLatin1Char('/');
        // The name is made of day, month, hour and minute, then a dot and the seconds. With a
        // pages file "rel.txt", the other branch at second 42 gives "rel.42".
        e.spool = pasta + agora.toString(QStringLiteral("ddMMhhmm")) + QLatin1Char('.') +
                  agora.toString(QStringLiteral("ss"));
    } else {
        const QFileInfo fi(m_arquivoPaginas);
        pasta = fi.absolutePath() + QLatin1Char('/');
        e.spool = pasta + fi.completeBaseName() + QLatin1Char('.') + agora.toString(QStringLiteral("ss"));
    }
    // A folder that cannot be created only triggers a message; the report goes on and the open
    // below may then fail.
    if (!QDir().mkpath(pasta))
        MsgInformacao(QStringLiteral("Atenção!!! O sistema está tentando criar os arquivos utilizados pela "
                                     "impressora em um Diretório Inválido !\rVerifique se a pasta "
                                     "\"/HalvexCs/Tmp/\" existe em sua unidade local."));

    TDestinoPorta destino;
    bool direto = false;
    // direto comes back true only for a device or file port that is not thermal; every other sink
    // reads the spool at delivery.
    const bool aceito = CriaSaida(destino, direto);
    m_usaSpool = !direto;
    const QString arquivoSaida = direto ? destino.Caminho : e.spool;
    e.saida = std::make_unique<QFile>(arquivoSaida);
    bool abriu = false;
    // The device node is opened with ExistingOnly, so a missing /dev entry is not created as an
    // ordinary file.
    if (aceito && !arquivoSaida.isEmpty()) {
        // A device is never created or emptied; a file is.
        abriu = destino.Tipo == TDestinoPorta::Dispositivo && direto
                    ? e.saida->open(QIODevice::WriteOnly | QIODevice::ExistingOnly)
                    : e.saida->open(QIODevice::WriteOnly | QIODevice::Truncate);
    }
    // A device (printer port) gets every write at once; a file only at page ends.
    e.descarregaPeca = abriu && direto && destino.Tipo == TDestinoPorta::Dispositivo;
    e.linhaAtual.clear();
    e.colunaAtual = 0;
    m_pcol = 0;
    // Page numbering starts at the header's first page.
    PageNumber = HeaderData.FirstPage;
    LineNumber = 0;
    e.novaPagina = true;
    CarregaCodigos(PrinterName);

    e.paginas = std::make_unique<TFilePage>();
    // When a saved file is reprinted, the page file is only named here; PReimprimePaginas reads it
    // later.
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
    // Only a page file the report made for itself is deleted after delivery.
    m_apagaArquivoPaginas = m_arquivoPaginas.isEmpty() && !ReimprimeArquivo;
    // Both outputs are dropped, and the message is either "busy or not ready" or the reason the
    // port was refused.
    if (!abriu) {
        e.saida.reset();
        m_saida.reset();
        MsgAviso(aceito ? QStringLiteral("Impressora sendo utilizada ou não pronta.") : destino.Erro);
        return false;
    }
    // Every report passes here: asked to print a saved file, it prints that
    // file at delivery instead of the lines it writes.
    m_reimpressaoPendente = ReimprimeArquivo && ReimpressaoAutomatica;
    return true;
}

// Order: a sink given beforehand, then the preview factory (falling back to the Qt printer), then
// the Qt printer in Windows mode, and finally the port.
bool TPrintFast::CriaSaida(TDestinoPorta& destino, bool& direto)
{
    direto = false;
    if (m_saidaDada) {
        m_saida = std::move(m_saidaDada);
        return true;
    }
    if (Preview) {
        if (FabricaVisualizacao())
            m_saida = FabricaVisualizacao()(*this);
        if (!m_saida)
            m_saida = SaidaImpressoraQt(*this);
        return m_saida != nullptr;
    }
    if (Windows.PrintForWindows) {
        m_saida = SaidaImpressoraQt(*this);
        return m_saida != nullptr;
    }
    destino = FDestinoPorta(Estado().porta);
    switch (destino.Tipo) {
    case TDestinoPorta::Recusado:
        return false;
    case TDestinoPorta::Fila:
    case TDestinoPorta::FilaPadrao: {
        // A queue is accepted only when the lp command exists and can be run.
        const QFileInfo lp(FComandoLp());
        if (!lp.isFile() || !lp.isExecutable()) {
            destino.Erro = destino.Tipo == TDestinoPorta::FilaPadrao
                               ? QStringLiteral("Nenhuma impressora configurada para este relatório: a porta está "
                                                "vazia e o comando de impressão do sistema (%1) não foi encontrado.\r"
                                                "Informe a porta ou a fila da impressora em Configurar.")
                                     .arg(lp.filePath())
                               : QStringLiteral("Não é possível imprimir na fila \"%1\": o comando de impressão do "
                                                "sistema (%2) não foi encontrado.")
                                     .arg(destino.Caminho, lp.filePath());
            return false;
        }
        m_saida = std::make_unique<TSaidaFila>(destino.Tipo == TDestinoPorta::Fila ? destino.Caminho : QString());
        return true;
    }
    case TDestinoPorta::Dispositivo:
    case TDestinoPorta::Arquivo:
        // A thermal printer gets the spool copied at delivery; other devices and files are written
        // directly.
        if (PrinterTermic) {
            m_saida = std::make_unique<TSaidaTermica>(destino.Caminho);
        } else {
            m_saida = std::make_unique<TSaidaPorta>();
            direto = true;
        }
        return true;
    }
    return false;
}

// Calls OnBeforeNewPage only when no line of the page has been printed yet. m_noEvento keeps
// PImprimeColuna calls made by the handler from firing it again. Without a header, LineNumber is
// set to 1 first, so those calls do not count as the start of a page. During a reprint the page
// number is put back to what it was before the call.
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

// m_paginas holds the list built by PDefinePaginas: with "1;3;" page 3 is selected and page 2 is
// not. The list is scanned on every call.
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
    // While Ignorando() holds, nothing is written; the mark makes PEnviaCodigo drop codes from
    // then on.
    if (Ignorando()) {
        m_linhaIgnorada = true;
        return;
    }
    auto& e = Estado();
    if (!m_noEvento)
        VerificaEventoNovaPagina();
    if (PageHeader && LineNumber == 0)
        ImprimeCabecalho();

    // With the current column at 10 and the piece at column 15, five spaces come first; a column
    // at or before the current one adds none.
    const int lacuna = coluna - e.colunaAtual;
    // The piece is built in a buffer kept between calls.
    QByteArray& peca = e.peca;
    peca.resize(0);
    // Codes go only to the byte output, never to the text line, and not at all in Qt printer mode.
    if (!codigo.isEmpty() && !Windows.PrintForWindows)
        AcrescentaLatin1(peca, codigo);
    if (lacuna > 0) {
        peca.append(lacuna, ' ');
        e.linhaAtual.resize(e.linhaAtual.size() + lacuna, QLatin1Char(' '));
    }
    AcrescentaConvertido(peca, texto);
    e.linhaAtual += texto;

    // Lines of pages that are not selected still advance LineNumber, so the page breaks fall where
    // they would when printing everything.
    const bool selecionada = PaginaSelecionada(PageNumber);
    if (fimLinha) {
        if (selecionada) {
            peca += "\r\n";
            Escreve(peca);
            if (e.descarregaPeca)
                Descarrega();
            if (e.paginas)
                e.paginas->GravaLinha(PageNumber, LineNumber, e.linhaAtual);
            if (m_saida && m_saida->RecebeTexto())
                m_saida->AdicionaLinha(e.linhaAtual);
        }
        ++LineNumber;
        e.linhaAtual.resize(0);
        e.colunaAtual = 0;
        m_pcol = 0;
        // Once LineNumber passes QtLines, this call breaks the page and prints the next header.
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

// Codes are dropped in Qt printer mode, and while lines are being skipped once a report line has
// already been skipped.
void TPrintFast::PEnviaCodigo(const QString& codigo)
{
    // While a saved file is reprinted, only the start-up codes of the set-up
    // (sent before the report's first line) reach the printer.
    if (Windows.PrintForWindows || (Ignorando() && m_linhaIgnorada))
        return;
    Escreve(Latin1(codigo));
    if (Estado().descarregaPeca)
        Descarrega();
}

// The specification reads "text,column;text,column", so "Nome,0;Valor,40" prints two pieces and
// the last one ends the line. Every entry is parsed before anything is printed, so an entry
// without a valid column throws and prints nothing.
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
    // Set before printing, so the nested calls through PImprimeColuna return at the first test
    // instead of printing the header again.
    LineNumber = 1;
    const THeaderData& h = HeaderData;
    // Centres a title: with a width of 80 and a 20-character title the column is 30.
    const auto centro = [this](const QString& t) { return PageWidth / 2 - int(t.size()) / 2; };

    if (h.PrintDateTime)
        PImprimeColuna(QString(), QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")), 0,
                       false);
    PImprimeColuna(QString(), h.Title1, centro(h.Title1), !h.PrintPageNumber);
    if (h.PrintPageNumber) {
        // With a width of 80, "Página:" goes at column 68 and the four-digit number, such as
        // "0007", at column 76.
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
        // A blank line comes before the column headers.
        PImprimeColuna(QString(), QString(), 0, true);
        for (const QString* c : {&h.ColHeader1, &h.ColHeader2, &h.ColHeader3})
            if (!c->isEmpty())
                ImprimeColunasCabecalho(*c);
    }
    PImprimeColuna(QString(), QString(PageWidth, QLatin1Char('-')), 0, true);
    e.novaPagina = false;
}

// The form feed is skipped while a reprint is only being set up, before the loop runs. Text sinks
// are padded to the full page: with QtLines 60 and LineNumber 58, three blank lines are added.
void TPrintFast::PNovaPagina()
{
    if (Ignorando())
        return;
    auto& e = Estado();
    if (PaginaSelecionada(PageNumber)) {
        if (!(ReimprimeArquivo && !m_reimprimindo)) {
            Escreve(Latin1(cdSaltoPagina));
            Descarrega();
        }
        if (!ReimprimeArquivo && m_saida && m_saida->RecebeTexto())
            while (LineNumber <= QtLines) {
                m_saida->AdicionaLinha(QString());
                ++LineNumber;
            }
    }
    ++PageNumber;
    LineNumber = 0;
    e.novaPagina = true;
}

// The mask "#,##0.00" with 1234.5 gives the digits "1234.50", the grouped "1.234" and then ",50",
// so the result is "1.234,50", which already fills the mask's 8 characters. The mask "#.##" with
// 0.5 drops the optional zero and the lone "0", giving ",5" padded to "  ,5".
QString TPrintFast::FFormataNumero(const QString& mascara, double valor)
{
    const int ponto = int(mascara.indexOf(QLatin1Char('.')));
    const int decimais = ponto < 0 ? 0 : int(mascara.size()) - ponto - 1;
    const QStringView inteira = ponto < 0 ? QStringView(mascara) : QStringView(mascara).left(ponto);
    const bool agrupa = inteira.contains(QLatin1Char(','));
    const int minimoInteiro = int(inteira.count(QLatin1Char('0')));
    static const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    static const QString separadorGrupo = br.groupSeparator();
    static const QString separadorDecimal = br.decimalPoint();

    // Decimals: required zeros of the mask, optional "#" digits dropped when zero.
    const int decObrigatorias = ponto < 0 ? 0 : int(QStringView(mascara).mid(ponto + 1).count(QLatin1Char('0')));
    // The digits without the locale (to_chars): "123456.70".
    char curto[128];
    QByteArray longo;
    const char* buf = curto;
    int n = 0;
    // When the 128 bytes are not enough, QString::number builds the digits instead.
    if (const auto r = std::to_chars(curto, curto + sizeof curto, std::fabs(valor), std::chars_format::fixed, decimais);
        r.ec == std::errc()) {
        n = int(r.ptr - curto);
    } else {
        longo = QString::number(std::fabs(valor), 'f', decimais).toLatin1();
        buf = longo.constData();
        n = int(longo.size());
    }
    const char* pontoNumero = static_cast<const char*>(std::memchr(buf, '.', size_t(n)));
    const int tamInt = pontoNumero ? int(pontoNumero - buf) : n;
    int tamDec = pontoNumero ? n - tamInt - 1 : 0;
    // Keeps -0.001 under the mask "0.00" from being shown as "-0.00".
    bool zero = true; // the rounded number is zero (inf and nan are not)
    for (int i = 0; i < n && zero; ++i)
        zero = buf[i] == '0' || buf[i] == '.';
    // Without a decimal point tamDec is 0, so the null pointer is never read.
    while (tamDec > decObrigatorias && pontoNumero[tamDec] == '0')
        --tamDec;
    QString parteInt = QString::fromLatin1(buf, tamInt);
    if (parteInt == QLatin1String("0") && minimoInteiro == 0)
        parteInt.clear();
    if (parteInt.size() < minimoInteiro)
        parteInt.prepend(QString(minimoInteiro - parteInt.size(), QLatin1Char('0')));
    if (agrupa) {
        for (int i = int(parteInt.size()) - 3; i > 0; i -= 3)
            parteInt.insert(i, separadorGrupo);
    }
    QString r = std::move(parteInt);
    if (tamDec > 0) {
        r += separadorDecimal;
        r += QLatin1String(pontoNumero + 1, tamDec);
    }
    if (valor < 0 && !zero)
        r.prepend(QLatin1Char('-'));
    // Right-aligned to the mask's width; a longer result is not cut.
    if (r.size() < mascara.size())
        r.prepend(QString(mascara.size() - r.size(), QLatin1Char(' ')));
    return r;
}

// When a saved file is to be printed, it runs the reprint, which calls this function again with
// m_reimprimindo set. Otherwise it closes the output and the page file and hands the spool to the
// sink, or an empty path when the output was direct.
bool TPrintFast::PFinalizaRelatorio()
{
    if (m_reimpressaoPendente && !m_reimprimindo) {
        // The report ran asked to print a saved file: that file is printed.
        PReimprimePaginas();
        return m_entregaOk;
    }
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

    bool ok = true;
    if (ReimprimeArquivo && Preview) {
        // The preview on screen runs the reprint: it only hears that loading ended.
        if (m_saida)
            m_saida->Conclui();
    } else if (m_saida) {
        if (ReimprimeArquivo)
            m_saida->Conclui();
        // The spool is removed after delivery, whether or not it succeeded.
        ok = m_saida->Entrega(*this, m_usaSpool ? spool : QString());
        m_saida.reset();
        if (m_usaSpool)
            QFile::remove(spool);
    }
    if (m_apagaArquivoPaginas && !arquivoPaginas.isEmpty())
        QFile::remove(arquivoPaginas);
    m_entregaOk = ok;
    return ok;
}

// ---------------------------------------------------------------------------
// Page selection and reprint

void TPrintFast::PDefinePaginas(const QString& texto)
{
    // Turns "1-3;5" into "1;2;3;5;". A cleared list means every page is printed, so any input that
    // is refused prints everything.
    m_paginas.clear();
    QString t = texto.trimmed();
    if (t.isEmpty())
        return;
    static const QRegularExpression valido(QStringLiteral("^[0-9;\\-]*$"));
    // Refuses any other character and any doubled or adjacent separators.
    if (!valido.match(t).hasMatch() || t.contains(QStringLiteral(";;")) || t.contains(QStringLiteral("--")) ||
        t.contains(QStringLiteral("-;")) || t.contains(QStringLiteral(";-")))
        return;
    // Leading non-digits are skipped, so "-3" is read as "3".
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
            // Items such as "1-2-3" or "2-" give no pages and are skipped.
            if (partes.size() != 2)
                continue;
            bool okA = false, okB = false;
            const int a = partes[0].toInt(&okA), b = partes[1].toInt(&okB);
            if (!okA || !okB)
                continue;
            // A reversed range such as "5-2" throws away the whole selection.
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

// Keeps only a name that includes a folder, and only when that folder exists. "rel.txt" is
// cleared, so the spool and page file get generated names.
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

// Replays pages from 1 up to the page file's count. Each selected page that is found is written
// converted, sent to a text sink line by line and followed by PNovaPagina and the new-page event.
// PFinalizaRelatorio runs whether the loop ends normally or by exception.
void TPrintFast::LoopReimpressao()
{
    auto& e = Estado();
    TPaginasSaida* saida = m_saida.get();
    const bool texto = saida && saida->RecebeTexto();
    try {
        PageNumber = 1;
        // Without a page file the count is 0 and the loop does not run.
        const int ultima = e.paginas ? e.paginas->NumeroPaginas() : 0;
        if (saida) {
            saida->DefineMaximo(ultima);
            saida->LimpaTexto();
        }
        while (PageNumber <= ultima) {
            if (saida)
                saida->MostraCarregando(PageNumber, ultima);
            QString pagina;
            if (PaginaSelecionada(PageNumber) && e.paginas->TextoPagina(PageNumber, pagina)) {
                Escreve(ConverteAcentos(pagina));
                if (texto) {
                    QString semFim = pagina;
                    if (semFim.endsWith(QStringLiteral("\r\n")))
                        semFim.chop(2);
                    for (const QString& l : semFim.split(QStringLiteral("\r\n")))
                        saida->AdicionaLinha(l);
                }
                // Advances PageNumber and, since m_reimprimindo is set, sends the form feed.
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
    m_reimpressaoPendente = false;
    m_reimprimindo = true;
    // Its destructor clears the reprint flags on every way out of this function.
    struct Fim {
        TPrintFast* p;
        ~Fim()
        {
            p->m_reimprimindo = false;
            p->ReimprimeArquivo = false;
        }
    } fim{this};

    if (!e.paginas) {
        e.paginas = std::make_unique<TFilePage>();
        e.paginas->NomeArquivo = m_arquivoPaginas;
    }
    // Fails when no pages file is named or it cannot be read, and m_entregaOk passes the failure
    // to PFinalizaRelatorio.
    if (m_arquivoPaginas.isEmpty() || !e.paginas->AbreParaLer()) {
        MsgInformacao(QStringLiteral("Atenção !!! Não conseguiu abrir o arquivo que permite a seleção das "
                                     "páginas a serem impressas. "));
        m_entregaOk = false;
        return;
    }
    if (Preview && m_saida) {
        const QString spool = e.spool;
        // In preview mode the sink drives the loop through Recarrega; the spool is removed once it
        // returns.
        m_saida->Recarrega(*this, spool, [this] { LoopReimpressao(); });
        m_saida.reset();
        QFile::remove(spool);
    } else {
        LoopReimpressao();
    }
}
