#pragma once

#include "core/MaquinaOpcao.h"

#include <QDate>
#include <QString>
#include <QStringList>

struct TEntradasCusto;

// What the screens opened from the product form read of it. The product
// form implements it; FCdProd() answers the open one, or none.
class TFormProduto
{
public:
    virtual ~TFormProduto() = default;

    virtual QString CodigoProduto() const = 0;
    // The key the extra sale units of the product are kept under: its code,
    // or, for a product not yet saved, a key of this form's session that the
    // save replaces by the new code (so terminals never share pending units).
    virtual QString CodigoUnidadesPendentes() const { return CodigoProduto(); }
    virtual QString DescricaoProduto() const = 0;
    virtual QString GrupoProduto() const = 0;
    virtual QString SubGrupoProduto() const = 0;
    // The form's option (Nenhuma at rest).
    virtual TOpcao OpcaoProduto() const = 0;
    // True while the product's fields are being edited (Inclusão, Alteração).
    virtual bool EditandoProduto() const = 0;
    // True when the secondary suppliers may only be consulted.
    virtual bool FornecedoresSoConsulta() const = 0;

    // Cost calculator. The cost field, the four margins (Lucro..Lucro4) and
    // sale prices (Preco..Preco4), levels 1 to 4.
    virtual double CustoProduto() const { return 0; }
    virtual void DefineCustoProduto(double) {}
    virtual double LucroProduto(int) const { return 0; }
    virtual double PrecoProduto(int) const { return 0; }
    virtual void DefinePrecoProduto(int, double) {}
    // The calculation kept for a product without a cost row in the branch,
    // written by the form into the cost rows it creates on saving.
    virtual void GuardaCalculoCusto(const QDate&, const TEntradasCusto&) {}
    virtual bool CalculoCustoGuardado(TEntradasCusto&) const { return false; }

    // Grade hand-over (the chosen codes themselves are GradesSelecionadas()):
    // grade=bar code and grade=price text lists, both owned by the form.
    virtual QStringList* BarrasPorGrade() { return nullptr; }
    virtual QStringList* PrecosPorGrade() { return nullptr; }
    // Set when the user has just moved the product to another grade kind.
    virtual bool TipoGradeAlterado() const { return false; }
    // The number (1 "Comum", 2 "Especial", 3 "Composta") of the last ticked
    // grade-kind box, 0 when none is ticked.
    virtual int TipoGradeMarcado() const { return 0; }
    // Unticks the first ticked grade-kind box, or all three.
    virtual void DesmarcaTipoGrade(bool) {}
};

// The product form that is open, or nullptr.
TFormProduto* FCdProd();
// Called by the product form when it opens (itself) and closes (nullptr).
void DefineFCdProd(TFormProduto* form);
