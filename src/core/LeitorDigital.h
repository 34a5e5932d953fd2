#pragma once

// The fingerprint reader (one for the whole program) and the users it can
// identify. Used by the sign-on and by the authority dialogs.

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

// Fingerprint templates of one user (CADUSUA.Digital1..3).
struct TDigitais {
    QByteArray digital1, digital2, digital3;
};

class TUsuarioBiometrico
{
public:
    explicit TUsuarioBiometrico(const QString& usuario) : m_usuario(usuario) {}
    const QString& Usuario() const { return m_usuario; }
    void PDefineDigitais(const TDigitais& d) { m_digitais = d; }
    const TDigitais& Digitais() const { return m_digitais; }

private:
    QString m_usuario;
    TDigitais m_digitais;
};

class TColecaoUsuarioBiometrico
{
public:
    TUsuarioBiometrico* FAdiciona(const QString& usuario);
    const std::vector<std::unique_ptr<TUsuarioBiometrico>>& Itens() const { return m_itens; }

private:
    std::vector<std::unique_ptr<TUsuarioBiometrico>> m_itens;
};

// The fingerprint reader. The real device has no driver on this platform;
// the simulated reader stands in (tests and machines without a reader) and
// takes the "captured" template from SimulaCaptura.
class TSenhaBiometrica
{
public:
    enum Modo { Nenhum = 0, Identificar = 3 };
    virtual ~TSenhaBiometrica() = default;

    virtual bool FAtivo() const = 0;
    // Activates the reader unless active; raises Exception with
    // "Erro de comunicação com Leitor Biomêtrico." on a communication failure.
    virtual bool FAtivaDispositivo() = 0;
    virtual bool FReiniciaDispositivo() = 0;
    void PDefineModo(Modo m) { m_modo = m; }
    void PLimpaModo() { m_modo = Nenhum; }
    Modo ModoAtual() const { return m_modo; }
    // Compares the last capture with each user's three templates; answers a
    // new object for the first match (the caller owns it), or null.
    virtual std::unique_ptr<TUsuarioBiometrico> FIdentificaUsuario(const TColecaoUsuarioBiometrico& usuarios) = 0;
    // Enrolment: waits for a finger on the (active) reader and answers its
    // template, which also becomes the last capture; empty when no finger
    // was read (time-out or cancelled).
    virtual QByteArray FCapturaDigital() = 0;

    // Called after a capture in identify mode, with the reader's message.
    std::function<void(const QString& mensagem)> AoIdentificar;
    std::function<void(const QString& mensagem)> AoVerificar;

protected:
    Modo m_modo = Nenhum;
};

class TLeitorDigitalSimulado : public TSenhaBiometrica
{
public:
    bool FAtivo() const override { return m_ativo; }
    bool FAtivaDispositivo() override;
    bool FReiniciaDispositivo() override;
    std::unique_ptr<TUsuarioBiometrico> FIdentificaUsuario(const TColecaoUsuarioBiometrico& usuarios) override;
    // Hands out the next of Capturas (none left: no finger was read).
    QByteArray FCapturaDigital() override;

    // Simulates a finger on the reader: stores the template and, in identify
    // mode, calls the identification handler.
    void SimulaCaptura(const QByteArray& modelo);
    bool FalhaComunicacao = false;
    // The fingers the next enrolment captures read, in order.
    std::vector<QByteArray> Capturas;

private:
    bool m_ativo = false;
    QByteArray m_ultima;
};

// The program-wide reader; null unless PARACAD.ModeloLeitorDigital is "0".
std::unique_ptr<TSenhaBiometrica>& ZKFingerPrint();
// Creates the program-wide reader when it is missing and the reader model
// (PARACAD.ModeloLeitorDigital, trimmed) is "0"; answers it, or null.
TSenhaBiometrica* FLeitorDigitalConfigurado(const QString& modeloLeitor);
// The same reader under the name the screens use.
inline std::unique_ptr<TSenhaBiometrica>& TZKFingerPrint() { return ZKFingerPrint(); }
