#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

class QWidget;

// Check-out scales. The sales screen and the point-of-sale configuration
// read them through TBalanca; underneath sits a small platform layer of our
// own with the operations a scale library offers, so that a serial driver,
// or the simulated one of the tests, can stand behind the same sequence.

// Operations of a check-out scale library, as the reading sequence calls them.
class IBibliotecaBalanca
{
public:
    virtual ~IBibliotecaBalanca() = default;
    // Set-up of the scale (the serial settings dialog); true when done.
    virtual bool ConfiguraBalanca(QWidget* dono) = 0;
    virtual bool InicializaLeitura() = 0;
    // 0 status, 1 weight, 3 weight of CS models (grams).
    virtual double ObtemInformacao(int informacao) = 0;
    virtual bool FinalizaLeitura() = 0;
    virtual bool ObtemParametrosBalanca(int& modelo, int& parametro2, int& parametro3) = 0;
    // The model's name; characters 12 and 13 tell the model ("CS", "BP", "MF").
    virtual QString ObtemNomeBalanca(int modelo) = 0;
    // Shows the driver's own message about its last failure.
    virtual void ExibeMsgErro(QWidget* dono) = 0;
};

// Operations of the Toledo 9094/8217 check-out scale.
class IPortaToledo
{
public:
    virtual ~IPortaToledo() = default;
    // -2 when the port cannot be opened.
    virtual int AbrePorta(int porta, int p2, int p3, int p4) = 0;
    // 1 when buffer holds the weight's digits (grams).
    virtual int PegaPeso(QByteArray& buffer) = 0;
    virtual void FechaPorta() = 0;
};

// The drivers in use; null restores the serial drivers.
void DefineBibliotecaBalanca(std::shared_ptr<IBibliotecaBalanca> biblioteca);
void DefinePortaToledo(std::shared_ptr<IPortaToledo> porta);
std::shared_ptr<IBibliotecaBalanca> BibliotecaBalanca();
std::shared_ptr<IPortaToledo> PortaToledo();

class TBalanca
{
public:
    virtual ~TBalanca() = default;
    // The weight of Peso as general-format decimal text.
    virtual QString PesoTexto();
    // Kilograms.
    virtual double Peso();
    // Text of the last failure (empty when the reading went well).
    QString Erro() const { return m_erro; }

protected:
    QString m_erro;
};

// The Filizola check-out scale (PARATLM.TIPOBALANCA 0).
class TBalancaPcScale : public TBalanca
{
public:
    explicit TBalancaPcScale(QWidget* dono = nullptr) : m_dono(dono) {}
    double Peso() override;
    bool Configura();

private:
    QWidget* m_dono;
};

// The Toledo 9094/8217 check-out scale (PARATLM.TIPOBALANCA 1) on the port
// of item index porta ("COM1" to "COM4").
class TBalancaToledo : public TBalanca
{
public:
    explicit TBalancaToledo(int porta) : m_porta(porta) {}
    double Peso() override;
    // False when the port did not open ("Não foi possivel conectar-se à balança.").
    bool Conectou() const { return m_conectou; }

private:
    int m_porta;
    bool m_conectou = true;
};

// The weight read at the check-out for a product sold by the kilogram:
// failures are shown and leave the weight at 1.
double FPesoCheckout(int tipoBalanca, int porta, QWidget* dono = nullptr);

// One reading for a sale line, in kilograms. False, with the reason, when no
// weight came (library not ready, no stable weight, unknown model, port or
// device failure): the caller tells the user and never takes 1 silently.
bool FLePesoBalanca(int tipoBalanca, int porta, double& peso, QString& motivo, QWidget* dono = nullptr);

// Scripted scale for tests and machines without one: plays statuses and
// weights, and fails where told.
class TBalancaSimulada : public IBibliotecaBalanca, public IPortaToledo
{
public:
    bool Configura = true;
    bool Inicia = true;
    double Status = 1;
    double PesoGramas = 0;
    bool Parametros = true;
    QString Nome = QStringLiteral("SIMULADA   BP");
    bool Finaliza = true;
    QString MensagemErro = QStringLiteral("Falha de comunicação com a balança.");
    int Abertura = 0;
    QByteArray RespostaToledo;
    int ResultadoPeso = 1;
    QStringList Chamadas;

    bool ConfiguraBalanca(QWidget* dono) override;
    bool InicializaLeitura() override;
    double ObtemInformacao(int informacao) override;
    bool FinalizaLeitura() override;
    bool ObtemParametrosBalanca(int& modelo, int& parametro2, int& parametro3) override;
    QString ObtemNomeBalanca(int modelo) override;
    void ExibeMsgErro(QWidget* dono) override;
    int AbrePorta(int porta, int p2, int p3, int p4) override;
    int PegaPeso(QByteArray& buffer) override;
    void FechaPorta() override;
};

// Serial settings of the scales, in the program's Dudorer.ini, section
// [Balanca]: Dispositivo and Velocidade of the Filizola scale, and COM1 to
// COM4, the device each port item (0 to 3) stands for (/dev/ttyS0 to 3
// unless set).
struct TConfigSerialBalanca {
    QString Dispositivo;
    int Velocidade = 9600;
    static TConfigSerialBalanca Le();
    void Grava() const;
    static QString DispositivoDaPorta(int porta);
};
