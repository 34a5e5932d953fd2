#pragma once

// Registers the e-invoice services the invoicing undo runs
// (invoicing/cancellation/ServicosNFeCancelamento.h); done at start-up and
// by the cancellation screen. Registering again changes nothing.
void RegistraServicosNFeCancelamento();
