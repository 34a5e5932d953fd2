/*
 * Holds the biometric users in an owning collection, implements the reader in software and keeps
 * the single program-wide reader in a function-local static. The simulated reader captures only
 * when active, hands out queued captures for enrolment, and compares the last capture with each
 * user's templates byte for byte.
 */
#include "core/LeitorDigital.h"

#include "core/Excecoes.h"

TUsuarioBiometrico* TColecaoUsuarioBiometrico::FAdiciona(const QString& usuario)
{
    m_itens.push_back(std::make_unique<TUsuarioBiometrico>(usuario));
    return m_itens.back().get();
}

bool TLeitorDigitalSimulado::FAtivaDispositivo()
{
    if (FalhaComunicacao)
        throw Exception(QStringLiteral("Erro de comunicação com Leitor Biomêtrico.\nVerifique se o leitor está conectado."));
    m_ativo = true;
    return m_ativo;
}

bool TLeitorDigitalSimulado::FReiniciaDispositivo()
{
    m_ativo = false;
    return FAtivaDispositivo();
}

std::unique_ptr<TUsuarioBiometrico> TLeitorDigitalSimulado::FIdentificaUsuario(const TColecaoUsuarioBiometrico& usuarios)
{
    // Only the last capture counts, from SimulaCaptura or FCapturaDigital; the first user in
    // collection order with an equal template wins, and a copy is answered.
    if (m_ultima.isEmpty())
        return nullptr;
    for (const auto& u : usuarios.Itens()) {
        const TDigitais& d = u->Digitais();
        if (m_ultima == d.digital1 || m_ultima == d.digital2 || m_ultima == d.digital3) {
            auto achado = std::make_unique<TUsuarioBiometrico>(u->Usuario());
            achado->PDefineDigitais(d);
            return achado;
        }
    }
    return nullptr;
}

QByteArray TLeitorDigitalSimulado::FCapturaDigital()
{
    // An inactive reader hands out nothing and keeps its last capture; each queued capture is used
    // once.
    if (!m_ativo || Capturas.empty())
        return QByteArray();
    m_ultima = Capturas.front();
    Capturas.erase(Capturas.begin());
    return m_ultima;
}

void TLeitorDigitalSimulado::SimulaCaptura(const QByteArray& modelo)
{
    m_ultima = modelo;
    if (m_modo == Identificar && AoIdentificar)
        AoIdentificar(QStringLiteral("Digital capturada"));
}

std::unique_ptr<TSenhaBiometrica>& ZKFingerPrint()
{
    static std::unique_ptr<TSenhaBiometrica> leitor;
    return leitor;
}

TSenhaBiometrica* FLeitorDigitalConfigurado(const QString& modeloLeitor)
{
    // An existing reader is answered whatever the model, and any model other than "0" creates
    // none.
    if (!ZKFingerPrint() && modeloLeitor.trimmed() == QLatin1String("0"))
        ZKFingerPrint() = std::make_unique<TLeitorDigitalSimulado>();
    return ZKFingerPrint().get();
}
