#pragma once

class FormRegistry;

// Every library's screens, by class name, as the program registers them.
void RegistraTelas(FormRegistry& registro);
