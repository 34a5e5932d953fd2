#pragma once

class FormRegistry;

// Registra as telas desta parte do sistema no registro de formulários.
void registerSalesItemsForms(FormRegistry& registro);
