// Linked into every benchmark: the program's message service (message
// boxes, dialogs, the recorder's way of driving a dialog) from the start,
// as the program installs it in its main.
#include "core/ui/MensagensTela.h"

namespace {
const bool g_mensagensTelaBench = (InstalaMensagensTela(), true);
}
