#pragma once

// What Escape does on the product-grade screen.
enum class TEscProdGrade {
    Cancela,            // drops the product being edited
    LimpaResultado,     // clears the composite grade being built
    PerguntaPendentes,  // asks about changes not stored; closes when there are none
    Fecha,
};

struct TEstadoEscProdGrade {
    bool composta = false;      // the composite-grade panel is showing
    bool editando = false;      // "Novo" is offered and a product code is typed
    bool temResultado = false;  // a composite grade is being built
};

TEscProdGrade FEscProdGrade(const TEstadoEscProdGrade& estado);
