#pragma once

#include "core/ui/RelatorioPosto.h"
#include "reports/management/receivables/RelatorioVcCli.h"

#include <QDate>
#include <QStringList>

class QCheckBox;
class QListWidget;
class TEditData;
class TGrupoRadio;
enum class TCodigoVcCli;

// "Relatório de Vencimentos Por Cliente".
class TFRlVcCli : public TFrmRelatorioPosto
{
    Q_OBJECT
public:
    explicit TFRlVcCli(QWidget* pai = nullptr);
    ~TFRlVcCli() override;

    QLineEdit *CodCliente = nullptr, *MostraCliente = nullptr, *CodEmpresa1 = nullptr, *CodEmpresa2 = nullptr,
              *CodClasCli = nullptr, *CodVendedor = nullptr, *CodCidade = nullptr, *Bairro = nullptr,
              *CodSegmento = nullptr, *CodMoeda = nullptr;
    TEditData *EdDataIni = nullptr, *EdDataFim = nullptr;
    QListWidget* FiltroTipoDocto = nullptr;
    QCheckBox *CkSeleciona = nullptr, *UmPorPagina = nullptr, *ImpEndereco = nullptr, *chkImpContato = nullptr,
              *ChkImprimeCheques = nullptr, *ImpProduto = nullptr, *ChkImpCnjp = nullptr;
    TGrupoRadio *rgOrdenaCli = nullptr, *rgOrdenarPor = nullptr;

    // comPesquisa: an empty code left with Enter opens the customer search.
    bool CodClienteExit2(bool comPesquisa = false);
    bool CodEmpresaExit2(QLineEdit* edit);
    bool DataIniExit2();
    bool DataFimExit2();
    bool CodigoExit2(QLineEdit* edit, int digitos, TCodigoVcCli tipo, const QString& mensagem);
    bool CodMoedaExit2();

    void PLimpaCampos() override;
    bool ValidaFiltrosProprios() override;
    void PImprime() override;

protected:
    bool TrataTecla(QKeyEvent* evento) override;

private:
    // What the report is asked for, read from the fields.
    TOpcoesVcCli Opcoes() const;
    QStringList m_tipos; // TIPODOC codes, in the order of the list
};
