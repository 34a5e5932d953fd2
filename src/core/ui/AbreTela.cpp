/*
 * Opens registered screens by class name. AbreTela uses the installed opener, or else creates the
 * screen from the registry, frees it on close and shows it. AbreTelaModal always creates from the
 * registry and waits for the result. The registry pointer and the opener live in function-local
 * statics shared by every call.
 */
#include "core/ui/AbreTela.h"

#include "core/Mensagens.h"
#include "core/ui/FormRegistry.h"

#include <QDialog>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>

namespace {

// Answers a reference to the static pointer, so DefineRegistroTelas writes through it.
const FormRegistry*& Registro()
{
    static const FormRegistry* registro = nullptr;
    return registro;
}

QWidget* AbridorPadrao(const QString& classe)
{
    const FormRegistry* r = Registro();
    if (!r || !r->Existe(classe))
        return nullptr;
    QWidget* w = r->Cria(classe, nullptr);
    if (!w)
        return nullptr;
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    return w;
}

TAbridorTelas& Abridor()
{
    static TAbridorTelas abridor;
    return abridor;
}

} // namespace

void DefineRegistroTelas(const FormRegistry* registro) { Registro() = registro; }

const FormRegistry* RegistroTelas() { return Registro(); }

QWidget* AbreTela(const QString& classe)
{
    // An empty std::function tests false, so an empty opener falls back to AbridorPadrao.
    if (Abridor())
        return Abridor()(classe);
    return AbridorPadrao(classe);
}

int AbreTelaModal(const QString& classe, const std::function<void(QWidget*)>& prepara)
{
    const FormRegistry* r = Registro();
    if (!r || !r->Existe(classe))
        return -1;
    QWidget* w = r->Cria(classe, nullptr);
    if (!w)
        return -1;
    if (prepara)
        prepara(w);
    if (auto* d = qobject_cast<QDialog*>(w)) {
        // The dialog may have gone already (closed with WA_DeleteOnClose).
        QPointer<QDialog> guardaDialogo(d);
        const int resultado = ExecutaDialogo(d);
        delete guardaDialogo.data();
        return resultado;
    }
    // A plain window shown modally: wait until it closes.
    QPointer<QWidget> guarda(w);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setWindowModality(Qt::ApplicationModal);
    QEventLoop laco;
    QObject::connect(w, &QObject::destroyed, &laco, &QEventLoop::quit);
    w->show();
    // Waits only if the window survived show. Had it been destroyed there, quit would already have
    // fired and exec would never return.
    if (guarda)
        laco.exec();
    return 0;
}

TAbridorTelas DefineAbridorTelas(TAbridorTelas abridor)
{
    TAbridorTelas anterior = Abridor();
    Abridor() = std::move(abridor);
    return anterior;
}
