#pragma once

// "Localiza Código Tributário": the ICMS tax-situation codes of the CST
// table, searched by description or code; the choice is left in
// ResultadoPesqCst (code and description).
#include "core/pesquisa/Pesquisas.h"

class TFPesqCst : public TFPesquisaBase
{
    Q_OBJECT
public:
    explicit TFPesqCst(QWidget* pai = nullptr);

protected:
    void GravaResultado(const QVariantMap& linha) override;
};

TResultadoPesquisa& ResultadoPesqCst();
