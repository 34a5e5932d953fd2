/*
 * Reads a checkout scale's weight through one of two interfaces: a library one (start, status,
 * model name, weight, finish) and a Toledo port one (open, read, close). Each interface has one
 * process-wide instance. That instance is created on first use as a serial implementation sending
 * ENQ and taking the five characters between STX and ETX, and the Define functions can replace it,
 * as with the call-recording simulated scale. Device and speed come from an INI file in the
 * program's folder, edited in a small dialog. FPesoCheckout falls back to a weight of 1, and
 * FLePesoBalanca reports a reason instead.
 */
#include "sales/items/balanca/Balanca.h"

#include "core/Mensagens.h"
#include "core/PastaPrograma.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/DeclaraPagina.h"
#include "core/ui/FrmBasico.h"

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSerialPort>
#include <QSettings>
#include <QVBoxLayout>

namespace {

// ASCII control bytes of the request (ENQ) and of the reply's frame (STX, ETX).
constexpr char kEnq = 0x05, kStx = 0x02, kEtx = 0x03;
constexpr int kEsperaMs = 1000;

// The settings file is read from the program's folder.
QString ArquivoIni() { return QDir(PastaPrograma()).filePath(QStringLiteral("Dudorer.ini")); }

// A weight request on a serial port: ENQ, then the reply STX + five
// characters + ETX. The five characters are the weight in grams, or
// "IIIII" (unstable), "NNNNN" (negative) or "SSSSS" (overload).
QByteArray PedePeso(QSerialPort& porta, QString& erro)
{
    // Bytes left from an earlier reply are dropped so they cannot be taken for this reply's frame.
    porta.clear();
    porta.write(QByteArray(1, kEnq));
    if (!porta.waitForBytesWritten(kEsperaMs)) {
        erro = QStringLiteral("A balança não recebeu o pedido de peso.");
        return {};
    }
    QByteArray resposta;
    // The frame may arrive split over several chunks, so each pass searches the whole buffer; the
    // loop ends after a second of silence.
    while (porta.waitForReadyRead(kEsperaMs)) {
        resposta += porta.readAll();
        const int ini = resposta.indexOf(kStx), fim = resposta.indexOf(kEtx, ini + 1);
        if (ini >= 0 && fim > ini)
            return resposta.mid(ini + 1, fim - ini - 1);
    }
    erro = QStringLiteral("A balança não respondeu ao pedido de peso.");
    return {};
}

bool Abre(QSerialPort& porta, const QString& dispositivo, int velocidade)
{
    porta.setPortName(dispositivo);
    porta.setBaudRate(velocidade);
    porta.setDataBits(QSerialPort::Data8);
    porta.setParity(QSerialPort::NoParity);
    porta.setStopBits(QSerialPort::OneStop);
    return porta.open(QIODevice::ReadWrite);
}

// The port and speed of the Filizola scale, Ok and Cancelar under them.
const TItemPagina kConfigSerialBalanca[] = {
    {TDefCampo(QStringLiteral("Dispositivo:"), QStringLiteral("Dispositivo")), {0, 0, 1, 3}},
    {TDefCombo(QStringLiteral("Velocidade:"), QStringLiteral("Velocidade"),
               {QStringLiteral("2400"), QStringLiteral("4800"), QStringLiteral("9600"), QStringLiteral("19200")}, {}),
     {1, 0, 1, 3}},
    {TDefBotao(QStringLiteral("&Ok"), QStringLiteral("BtOk")).ClicaComEnter(), {2, 2}},
    {TDefBotao(QStringLiteral("&Cancelar"), QStringLiteral("BtCancelar")).ClicaComEnter(), {2, 3}},
};

// Serial settings dialog of the Filizola scale.
class TFConfigSerialBalanca : public TFrmBasico
{
public:
    explicit TFConfigSerialBalanca(QWidget* pai) : TFrmBasico(pai)
    {
        setObjectName(QStringLiteral("FConfigSerialBalanca"));
        setWindowTitle(QStringLiteral("Configurar Balança"));
        QPushButton *ok = nullptr, *cancela = nullptr;
        TDeclaraPagina p(this);
        AtribuiDeclarados(p.Declara(kConfigSerialBalanca), {"Dispositivo", "Velocidade", "BtOk", "BtCancelar"}, Dispositivo, Velocidade, ok, cancela);
        p.grade->setColumnStretch(1, 1);
        const TConfigSerialBalanca c = TConfigSerialBalanca::Le();
        Dispositivo->setText(c.Dispositivo);
        // A stored speed not among the choices falls back to the first, 2400: findText answers -1
        // for, say, 115200.
        Velocidade->setCurrentIndex(qMax(0, Velocidade->findText(QString::number(c.Velocidade))));
        connect(ok, &QPushButton::clicked, this, [this] {
            TConfigSerialBalanca n;
            n.Dispositivo = Dispositivo->text().trimmed();
            n.Velocidade = Velocidade->currentText().toInt();
            n.Grava();
            accept();
        });
        connect(cancela, &QPushButton::clicked, this, &QDialog::reject);
    }
    QLineEdit* Dispositivo;
    QComboBox* Velocidade;
};

// Filizola scale on a serial port.
class TBibliotecaFilizolaSerial : public IBibliotecaBalanca
{
public:
    bool ConfiguraBalanca(QWidget* dono) override
    {
        auto* d = new TFConfigSerialBalanca(dono);
        // Delete-on-close is switched off so the dialog still exists after ExecutaModal returns
        // and is freed here once.
        d->setAttribute(Qt::WA_DeleteOnClose, false);
        const bool ok = d->ExecutaModal() == QDialog::Accepted;
        delete d;
        return ok;
    }
    // Opens the port and requests the weight at once, keeping the reply for ObtemInformacao. A
    // failed request still answers true, and its error waits until FinalizaLeitura reports it.
    bool InicializaLeitura() override
    {
        m_erro.clear();
        m_resposta.clear();
        const TConfigSerialBalanca c = TConfigSerialBalanca::Le();
        if (c.Dispositivo.isEmpty() || !Abre(m_porta, c.Dispositivo, c.Velocidade)) {
            m_erro = QStringLiteral("Não foi possível abrir a porta da balança (%1).").arg(c.Dispositivo);
            return false;
        }
        m_resposta = PedePeso(m_porta, m_erro);
        return true;
    }
    // Query 0 is the status: 0 when no five-character reply came, 3 for "IIIII", 4 for "NNNNN" or
    // "SSSSS", and 1 for any other five characters. Any other query gets the reply as integer
    // grams.
    double ObtemInformacao(int informacao) override
    {
        if (informacao == 0) {
            if (m_resposta.size() != 5)
                return 0;
            if (m_resposta == "IIIII")
                return 3;
            if (m_resposta == "NNNNN" || m_resposta == "SSSSS")
                return 4;
            return 1;
        }
        bool ok = false;
        // A reply that is not a number, as the status ones, gives 0.
        const int gramas = m_resposta.toInt(&ok);
        return ok ? gramas : 0;
    }
    bool FinalizaLeitura() override
    {
        m_porta.close();
        return m_erro.isEmpty();
    }
    bool ObtemParametrosBalanca(int& modelo, int& p2, int& p3) override
    {
        modelo = 1;
        p2 = p3 = 0;
        return true;
    }
    // Grams come back; the sequence divides them as for the BP models.
    QString ObtemNomeBalanca(int) override { return QStringLiteral("FILIZOLA   BP"); }
    void ExibeMsgErro(QWidget*) override { MsgErro(m_erro); }

private:
    QSerialPort m_porta;
    QByteArray m_resposta;
    QString m_erro;
};

// Toledo 9094/8217 on a serial port.
class TPortaToledoSerial : public IPortaToledo
{
public:
    // The last three arguments are ignored and the speed is the configured one; -2 means the port
    // did not open.
    int AbrePorta(int porta, int, int, int) override
    {
        return Abre(m_porta, TConfigSerialBalanca::DispositivoDaPorta(porta), TConfigSerialBalanca::Le().Velocidade) ? 1
                                                                                                                   : -2;
    }
    int PegaPeso(QByteArray& buffer) override
    {
        QString erro;
        const QByteArray r = PedePeso(m_porta, erro);
        bool ok = false;
        r.toInt(&ok);
        // A reply counts only with five characters that read as an integer, as "01250"; "IIIII"
        // gives 0.
        if (!ok || r.size() != 5)
            return 0;
        buffer = r;
        return 1;
    }
    void FechaPorta() override { m_porta.close(); }

private:
    QSerialPort m_porta;
};

// Function-local statics shared by every caller. They start empty and are filled on first use or
// by the Define functions.
std::shared_ptr<IBibliotecaBalanca>& Biblioteca()
{
    static std::shared_ptr<IBibliotecaBalanca> b;
    return b;
}

std::shared_ptr<IPortaToledo>& Toledo()
{
    static std::shared_ptr<IPortaToledo> t;
    return t;
}

} // namespace

void DefineBibliotecaBalanca(std::shared_ptr<IBibliotecaBalanca> biblioteca) { Biblioteca() = std::move(biblioteca); }
void DefinePortaToledo(std::shared_ptr<IPortaToledo> porta) { Toledo() = std::move(porta); }

std::shared_ptr<IBibliotecaBalanca> BibliotecaBalanca()
{
    if (!Biblioteca())
        Biblioteca() = std::make_shared<TBibliotecaFilizolaSerial>();
    return Biblioteca();
}

std::shared_ptr<IPortaToledo> PortaToledo()
{
    if (!Toledo())
        Toledo() = std::make_shared<TPortaToledoSerial>();
    return Toledo();
}

QString TBalanca::PesoTexto() { return QString::number(Peso(), 'g', 15); }
double TBalanca::Peso() { return 0; }

// Starts a reading, checks the status and picks the unit from the scale's name, then finishes the
// reading even when no weight was taken. A missing, unstable, negative or overload reading leaves
// 0.
double TBalancaPcScale::Peso()
{
    m_erro.clear();
    const auto b = BibliotecaBalanca();
    if (!b->InicializaLeitura())
        return 0;
    double resultado = 0;
    // The status goes through text to become an int: 1.0 gives "1", then 1.
    const int status = QString::number(b->ObtemInformacao(0), 'g', 15).toInt();
    if (status != 0 && status != 3 && status != 4) {
        int modelo = 0, p2 = 0, p3 = 0;
        if (b->ObtemParametrosBalanca(modelo, p2, p3)) {
            // The two characters from position 11 tag the model: "FILIZOLA   BP" (eight letters,
            // three blanks) gives "BP". CS and BP are divided by 1000 to turn grams into
            // kilograms, MF is taken as it comes, and any other tag leaves 0.
            const QString tipo = b->ObtemNomeBalanca(modelo).mid(11, 2);
            if (tipo == QLatin1String("CS"))
                resultado = b->ObtemInformacao(3) / 1000;
            else if (tipo == QLatin1String("BP"))
                resultado = b->ObtemInformacao(1) / 1000;
            else if (tipo == QLatin1String("MF"))
                resultado = b->ObtemInformacao(1);
        }
    }
    // A failed finish, such as a request the scale never answered, shows the library's own
    // message.
    if (!b->FinalizaLeitura()) {
        m_erro = QStringLiteral("FinalizaLeitura");
        b->ExibeMsgErro(m_dono);
    }
    return resultado;
}

bool TBalancaPcScale::Configura()
{
    try {
        return BibliotecaBalanca()->ConfiguraBalanca(m_dono);
    } catch (...) {
        return false;
    }
}

// Starts from 1, so a port that does not open or a weight not read answers 1 with Erro() set.
double TBalancaToledo::Peso()
{
    m_erro.clear();
    m_conectou = true;
    const auto t = PortaToledo();
    double peso = 1;
    // Only an answer of -2 counts as not connected; any other answer goes on to read.
    if (t->AbrePorta(m_porta, 2, 0, 2) == -2) {
        m_conectou = false;
        m_erro = QStringLiteral("Não foi possivel conectar-se à balança.");
    } else {
        QByteArray buffer;
        if (t->PegaPeso(buffer) == 1)
            peso = buffer.trimmed().toDouble() / 1000;
        else
            m_erro = QStringLiteral("Não foi possivel pegar o peso da balança Toledo.");
    }
    // Closing is tried even after a failed open, and any exception from it is swallowed so the
    // weight is still returned.
    try {
        t->FechaPorta();
    } catch (...) {
    }
    return peso;
}

// Type 0 goes through the library interface, and any other type through the Toledo port numbered
// porta.
double FPesoCheckout(int tipoBalanca, int porta, QWidget* dono)
{
    if (tipoBalanca == 0) {
        TBalancaPcScale b(dono);
        try {
            const double p = b.Peso();
            // Any error, or a weight of 0 or less, answers 1 instead of the reading.
            return b.Erro().isEmpty() && p > 0 ? p : 1;
        } catch (const std::exception& e) {
            MsgErro(QString::fromUtf8(e.what()));
            return 1;
        }
    }
    TBalancaToledo b(porta);
    const double p = b.Peso();
    // The Toledo error is only shown; the weight, 1 after a failure, is still returned.
    if (!b.Erro().isEmpty())
        MsgAviso(b.Erro());
    return p;
}

// The same reading without the fallback: false with a reason for each failure and peso left at 0.
// Exceptions become the reason.
bool FLePesoBalanca(int tipoBalanca, int porta, double& peso, QString& motivo, QWidget* dono)
{
    peso = 0;
    motivo.clear();
    try {
        if (tipoBalanca != 0) {
            TBalancaToledo b(porta);
            const double p = b.Peso();
            if (!b.Erro().isEmpty()) {
                motivo = b.Erro();
                return false;
            }
            peso = p;
            return true;
        }
        const auto b = BibliotecaBalanca();
        if (!b->InicializaLeitura()) {
            motivo = QStringLiteral("A balança não está pronta para a leitura.");
            return false;
        }
        const int status = QString::number(b->ObtemInformacao(0), 'g', 15).toInt();
        if (status == 0 || status == 3 || status == 4) {
            motivo = QStringLiteral("A balança não informou um peso estável.");
        } else {
            int modelo = 0, p2 = 0, p3 = 0;
            // A failed ObtemParametrosBalanca leaves the tag empty, which ends as an unknown
            // model.
            const QString tipo = b->ObtemParametrosBalanca(modelo, p2, p3) ? b->ObtemNomeBalanca(modelo).mid(11, 2) : QString();
            if (tipo == QLatin1String("CS"))
                peso = b->ObtemInformacao(3) / 1000;
            else if (tipo == QLatin1String("BP"))
                peso = b->ObtemInformacao(1) / 1000;
            else if (tipo == QLatin1String("MF"))
                peso = b->ObtemInformacao(1);
            else
                motivo = QStringLiteral("Modelo de balança desconhecido.");
        }
        if (!b->FinalizaLeitura())
            b->ExibeMsgErro(dono);
        return motivo.isEmpty();
    } catch (const std::exception& e) {
        motivo = QString::fromUtf8(e.what());
        return false;
    }
}

// ---- Simulated scale
bool TBalancaSimulada::ConfiguraBalanca(QWidget*)
{
    // Each call is appended to Chamadas in order and answers the value set in its matching field.
    Chamadas << QStringLiteral("ConfiguraBalanca");
    return Configura;
}
bool TBalancaSimulada::InicializaLeitura()
{
    Chamadas << QStringLiteral("InicializaLeitura");
    return Inicia;
}
double TBalancaSimulada::ObtemInformacao(int informacao)
{
    Chamadas << QStringLiteral("ObtemInformacao %1").arg(informacao);
    return informacao == 0 ? Status : PesoGramas;
}
bool TBalancaSimulada::FinalizaLeitura()
{
    Chamadas << QStringLiteral("FinalizaLeitura");
    return Finaliza;
}
bool TBalancaSimulada::ObtemParametrosBalanca(int& modelo, int& p2, int& p3)
{
    Chamadas << QStringLiteral("ObtemParametrosBalanca");
    modelo = 7;
    p2 = p3 = 0;
    return Parametros;
}
QString TBalancaSimulada::ObtemNomeBalanca(int)
{
    Chamadas << QStringLiteral("ObtemNomeBalanca");
    return Nome;
}
void TBalancaSimulada::ExibeMsgErro(QWidget*)
{
    Chamadas << QStringLiteral("ExibeMsgErro");
    MsgErro(MensagemErro);
}
int TBalancaSimulada::AbrePorta(int porta, int, int, int)
{
    Chamadas << QStringLiteral("AbrePorta %1").arg(porta);
    return Abertura;
}
int TBalancaSimulada::PegaPeso(QByteArray& buffer)
{
    Chamadas << QStringLiteral("PegaPeso");
    buffer = RespostaToledo;
    return ResultadoPeso;
}
void TBalancaSimulada::FechaPorta() { Chamadas << QStringLiteral("FechaPorta"); }

// ---- Serial settings
TConfigSerialBalanca TConfigSerialBalanca::Le()
{
    // Read afresh on each call, so a change saved by the dialog applies to the next reading; the
    // defaults are port 0's device and 9600.
    QSettings ini(ArquivoIni(), QSettings::IniFormat);
    TConfigSerialBalanca c;
    c.Dispositivo = ini.value(QStringLiteral("Balanca/Dispositivo"), DispositivoDaPorta(0)).toString();
    c.Velocidade = ini.value(QStringLiteral("Balanca/Velocidade"), 9600).toInt();
    return c;
}

void TConfigSerialBalanca::Grava() const
{
    QSettings ini(ArquivoIni(), QSettings::IniFormat);
    ini.setValue(QStringLiteral("Balanca/Dispositivo"), Dispositivo);
    ini.setValue(QStringLiteral("Balanca/Velocidade"), Velocidade);
}

// Ports count from 0 and keys from 1: port 0 reads Balanca/COM1, defaulting to /dev/ttyS0, which a
// negative port also gets.
QString TConfigSerialBalanca::DispositivoDaPorta(int porta)
{
    QSettings ini(ArquivoIni(), QSettings::IniFormat);
    return ini.value(QStringLiteral("Balanca/COM%1").arg(porta + 1), QStringLiteral("/dev/ttyS%1").arg(qMax(0, porta)))
        .toString();
}
