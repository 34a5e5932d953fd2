#pragma once

#include "core/ui/RelatorioPosto.h"

#include <QPointer>
#include <QVariantList>
#include <memory>

class QCheckBox;
class QComboBox;
class QListWidget;
class QTableWidget;
class TConexao;
class TEditData;
class TGrupoRadio;
class TQuery;
class TQueryBdeDbExpress;
class TTable;
struct TOpcoesRelatorioNFEntC;

// "Listagem de Notas": the printed listings of the entered purchase invoices,
// narrowed by branch range, supplier, number, issue and entry periods,
// purchase operations and invoices not finalised. Opened by the purchase
// entry screen (F6 or "&Lista"); Enter-driven, Escape closes it, the filters
// are cleared after every print and after an empty selection. The synthetic
// listing takes its columns from VARCOREL ("FFILTRONFENTC").
class TFFiltroNFEntC : public TFrmRelatorioPosto
{
    Q_OBJECT
public:
    explicit TFFiltroNFEntC(QWidget* pai = nullptr);
    ~TFFiltroNFEntC() override;

    QLineEdit *CodEmpresa1 = nullptr, *CodEmpresa2 = nullptr, *CodFornec = nullptr, *NumeroNF = nullptr;
    QComboBox *MostraEmpresa1 = nullptr, *MostraEmpresa2 = nullptr, *MostraFornec = nullptr;
    TEditData *EmissaoIni = nullptr, *EmissaoFim = nullptr, *EntradaIni = nullptr, *EntradaFim = nullptr;
    QListWidget* ListOper = nullptr;
    QCheckBox *CheckBox1 = nullptr, *CbNfNaoFinalizada = nullptr, *RefProd = nullptr, *RefFabr = nullptr;
    TGrupoRadio *RgTipoRel = nullptr, *rgOrdem = nullptr;
    QPushButton* BtConfig = nullptr;
    QTableWidget *GridVendas = nullptr, *GridTot = nullptr, *GridAux = nullptr;
    // True once Configurar was used: the synthetic listing takes the chosen
    // columns instead of the default ones.
    bool ColunasSelecionadas = false;

    // The invoice query of the last print (text and bound values, in order).
    QString TextoConsulta;
    QVariantList ValoresConsulta;

    bool CodEmpresa1Exit1();
    bool CodEmpresa2Exit2();
    bool CodFornecExit2();
    bool EmissaoIniExit2();
    bool EmissaoFimExit2();
    bool EntradaIniExit2();
    bool EntradaFimExit2();
    void PLimpaCampos() override;
    bool ValidaFiltrosProprios() override;
    bool PCarregaDados() override;
    void PImprime() override;

protected:
    bool TrataTecla(QKeyEvent* evento) override;

private:
    TConexao* Conexao() const;
    void RgTipoRelClick();
    bool FGerente() const;
    void BtConfigClick();
    bool ValidaData(TEditData* edit, bool inicio, TEditData* outro);
    // A branch of the range left with Enter (`outra` the other end).
    bool FValidaFilial(QLineEdit* campo, QLineEdit* outra);
    // What the listings print besides the invoices, read from the fields.
    TOpcoesRelatorioNFEntC Opcoes() const;
    std::unique_ptr<TQueryBdeDbExpress> m_notas;
    QPointer<TTable> m_varCorel;
    bool m_marcandoTodos = false;
};

// Registers the window under its class name ("TFFiltroNFEntC").
class FormRegistry;
void RegistraFiltroNFEntC(FormRegistry& registro);
