#pragma once

#include "core/ui/CadastroPadrao.h"

#include <QPointer>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;
class TEditData;
class TEditNumerico;

// Copy of the branch register's own e-mail check (same rules as the NF-e
// e-mail screen's).
bool FValidaEmailFilial(const QString& texto);

// Checks an accounting mask ("##.###."): only "#" and ".", starting with
// "#", at least one upper level, no "..", ending with "." (appended when
// missing and there is room). Answers the message of the first rule broken
// (empty when valid) and leaves the completed mask in mascara.
QString FVerificaMascaraContabil(QString& mascara);

// "Cadastro de Filiais": the head office ("00") and the branches (table
// FILIAIS). A new branch gets its per-branch generators in the same
// transaction as its row; deleting a branch drops them.
class TConsultasFilial;

class TCadFili : public TCadastroPadrao
{
    Q_OBJECT
public:
    explicit TCadFili(QWidget* pai = nullptr);

    // Fields, by their names on the screen.
    QLineEdit *CodEmpresa, *NomeEmpresa, *RazaoSocial, *CGC, *InscEst, *InscMun, *CNAE, *RegistroJunta, *Nire;
    QLineEdit *Endereco, *Numero, *Complemento, *Bairro, *Estado, *CodCidade, *CEP, *Telefone, *mail;
    QLineEdit *SerieSintegra, *SerieSintegraD, *CFOPNotaSerieD, *SerieNFSe, *EspecieNF, *MascaraCont, *edtSiglaFil;
    QLineEdit *Socio, *CpfSocio, *Contador, *Crc;
    QComboBox* MostraCidade;
    QCheckBox *FilialAtiva, *UsarIPI;
    TEditNumerico* CodCaps;
    TEditData *RecIni, *RecFim, *LancIni, *LancFim, *FiscalIni, *FiscalFim;
    QToolButton* sbEmails;
    QLabel* lbCFOPNotaSerieD;

    // NF-e configured for the signed-on branch (read when the screen opens).
    bool NFeEmUso = false;

    // The field checks (false after their message).
    bool NomeEmpresaExit2();
    bool RazaoSocialExit2();
    bool CGCExit2();
    bool mailExit2();
    bool EnderecoExit2();
    bool CodCidadeExit2();
    bool CEPExit2();
    bool EstadoExit2();
    bool MascaraContExit2();
    bool PeriodoExit2(TEditData* edit);
    bool ValidaNFe();

    void sbEmailsClick();

    // Pattern steps of this register.
    void EstadoInicial() override;
    void AbreOpcao() override;
    void HabilitaCampos(bool habilita) override;
    void LimpaCampos() override;
    void MostraRegistro() override;
    void PGravaCampos(bool inclusao) override;
    void ExcluiRegistro(bool daGrade = false) override;
    void VoltaCons() override;
    void AntesGravar() override;
    void AposFalhaGravacao() override;
    bool PodeConfirmar() override;
    void PGeraImpressao(TEscritorLista& escritor) override;
    void Cancelar() override;

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    // The parts of the screen, in the order they are built.
    void CriaCampos();
    void LigaCampos();
    void DeclaraCadastro();
    TConsultasFilial Consultas() const;
    void CarregaCidades();
    void MostraCGC(const QString& digitos);
    void RemoveMascaraCGC();
    bool TemContas() const;
    void AplicaMascaraPendente();
    void ExcluiEmailsInclusao();
    QString m_mascaraPendente;
    bool m_temMascaraPendente = false;
    bool m_ajustandoCGC = false;
    QLabel* m_lbSerieNFSe = nullptr;
};

// The screen while it is open.
extern QPointer<TCadFili> CadFili;
