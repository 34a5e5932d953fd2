/*
 * Declares the movement-by-customer report form: the filter fields bound by its constructor, the
 * checks run on Enter and again before printing, and the print step.
 */
#pragma once

#include "core/ui/RelatorioPosto.h"
#include "reports/management/receivables/ExtratoCliente.h"

#include <QDate>
#include <QStringList>
#include <functional>

class QCheckBox;
class TEditData;

// "Relatório de Movimentação Por Cliente".
class TFRlMovCl : public TFrmRelatorioPosto
{
    Q_OBJECT
public:
    explicit TFRlMovCl(QWidget* pai = nullptr);

    QLineEdit *CodEmpresa1 = nullptr, *CodEmpresa2 = nullptr, *CodCliente1 = nullptr, *CodCliente2 = nullptr,
              *MostraCliente1 = nullptr, *MostraCliente2 = nullptr, *CodMoeda = nullptr, *TipoDocto = nullptr,
              *CodDocto = nullptr;
    TEditData *EdDataIni = nullptr, *EdDataFim = nullptr;
    QCheckBox* UmPorPagina = nullptr;

    bool CodEmpresaExit2(QLineEdit* edit);
    // comPesquisa: an empty code left with Enter opens the customer search.
    bool CodClienteExit2(QLineEdit* edit, QLineEdit* nome, bool comPesquisa = false);
    bool DataIniExit2();
    bool DataFimExit2();
    bool DataExit2(bool inicial);
    bool CodMoedaExit2();
    bool TipoDoctoExit2();

    void PLimpaCampos() override;
    bool ValidaFiltrosProprios() override;
    void PImprime() override;

protected:
    bool TrataTecla(QKeyEvent* evento) override;

private:
    // True when the branch list has exactly one row; the branch checks then pass and the first
    // focus goes to the customer.
    bool m_umaFilial = false;
};
