/*
 * Declares the child form that gathers the inputs for generating a Sintegra file: period and stock
 * dates, contact data, option check boxes and radio groups, plus a progress bar, status bar and
 * the generate, clear and exit buttons. The form owns a TDMSintegra through a unique_ptr, and DM()
 * lends it out. Private helpers check the fields, run the generation, print divergences, clear the
 * fields and read or save the chosen options. Each check returns a bool, and FMostraProblema shows
 * the message and focuses the offending widget.
 */
#pragma once

#include "core/ui/FrmBasico.h"

#include <memory>

// Forward declarations keep Qt and project headers out of this header, since every widget is held
// by pointer.
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStatusBar;
class TDMSintegra;
class TEditData;
class TGrupoRadio;

// "Gerador Sintegra": the Sintegra file of one month of the login branch.
class TFGeraSintegra : public TFrmChildBasico
{
    Q_OBJECT
public:
    explicit TFGeraSintegra(QWidget* pai = nullptr);
    // Defined out of line because m_dm holds a TDMSintegra that is only forward-declared here, and
    // unique_ptr needs the complete type where it is destroyed.
    ~TFGeraSintegra() override;

    TEditData *DataIni = nullptr, *DataFim = nullptr, *DtInventarioSapi = nullptr, *DataEstoque = nullptr;
    QLineEdit *Contato = nullptr, *Telefone = nullptr, *Fax = nullptr, *Numero = nullptr, *CEP = nullptr;
    QCheckBox *ckNfSaidC = nullptr, *CkSerieUEmBranco = nullptr, *ckNfEntrC = nullptr, *GeraInventario = nullptr,
              *ckECF = nullptr, *GeraIntegTron = nullptr, *GeraRestituicaoST = nullptr, *GNRE = nullptr,
              *CkSapi = nullptr, *CkSapiInventario = nullptr, *CkGam = nullptr, *Reg60d = nullptr, *Reg60I = nullptr,
              *ckAjustar = nullptr, *MostraMensagens = nullptr, *CbNotasInutilizadas = nullptr,
              *ConverterUnidadeNF = nullptr, *reg88SME = nullptr, *reg88SMS = nullptr, *reg88EAN = nullptr,
              *reg88DV = nullptr;
    QGroupBox* Registro60 = nullptr;
    TGrupoRadio *RGFinalidade = nullptr, *rgPrecoInventario = nullptr, *rgCusto = nullptr, *EstAtualOuEmData = nullptr;
    QLabel* LabelDataEst = nullptr;
    QProgressBar* Status = nullptr;
    QStatusBar* Barra = nullptr;
    QPushButton *BtGerar = nullptr, *BtLimpar = nullptr, *BtSair = nullptr;

    // Non-owning pointer; it is valid only while the form and its m_dm live, and callers must not
    // delete it.
    TDMSintegra* DM() const { return m_dm.get(); }

protected:
    bool TrataTecla(QKeyEvent* evento) override;

private:
    bool FValidaDataInicial();
    bool FValidaContato(bool preencher);
    bool FValidaNumero();
    // Shows a check's text and puts the cursor in its field; true when
    // there is none.
    bool FMostraProblema(const QString& problema, QWidget* campo);
    bool FValidaDataInventarioSapi();
    bool FValidaDataEstoque();
    bool FValidaCampos();
    void BtGerarClick();
    void PGeraArquivo();
    void PImprimeDivergencias();
    void PLimpaCampos();
    void PMostraCusto();
    void PLeOpcoes();
    void PGravaOpcoes();
    void AtualizaDependentes();
    void Habilita(bool habilita);
    QList<QCheckBox*> CaixasDeOpcao() const;
    QList<TGrupoRadio*> GruposDeOpcao() const;

    // Sole owner of the data module, destroyed together with the form.
    std::unique_ptr<TDMSintegra> m_dm;
    QString m_arquivo;
    QLabel *m_painel0 = nullptr, *m_painel1 = nullptr;
};
