#pragma once

#include "finance/ConsultasCadCtCtb.h"
#include "core/ui/CadastroPadrao.h"

#include <QPointer>

class QButtonGroup;
class QGroupBox;
class QLineEdit;

// "Plano de contas - Contábeis": the accounting accounts of CONTACT, each
// with its reduced code and its analytic code laid on the accounting mask.
// A new account needs the account of the level above; an account with
// postings or accounts below it is never deleted. With charts per branch
// every read and write is limited to the current branch.
class TCadCtCtb : public TCadastroPadrao
{
    Q_OBJECT
public:
    explicit TCadCtCtb(QWidget* pai = nullptr);

    QLineEdit* ContaRedu = nullptr;
    QLineEdit* ContaAnal = nullptr;
    QLineEdit* Descricao = nullptr;
    QLineEdit* Grau = nullptr;
    QGroupBox* NatLancamentos = nullptr;   // NatLancamentos0 "Débito", 1 "Crédito", 2 "Indiferente"
    QGroupBox* NatSaldo = nullptr;         // NatSaldo0 "Débito", 1 "Crédito"

    // The analytic code as typed, "#" in every empty digit position.
    QString ContaDigitada() const;
    // Whether the account has no postings from the open period on.
    bool FConta_Sem_Lancamentos(const QString& contaAnal, int nivel) const;

    void LimpaCampos() override;
    void HabilitaCampos(bool habilita) override;
    void MostraRegistro() override;
    void PGravaCampos(bool inclusao) override;
    bool ValidaChave() override;
    bool PodeConfirmar() override;
    bool PodeExcluir() override;
    void ExcluiRegistro(bool daGrade = false) override;
    void PGeraImpressao(TEscritorLista& escritor) override;
    // Lista asks the order first ("Ordenar por?"); cancelling prints nothing.
    void IniciaOpcao(TOpcao opcao) override;
    void AbreOpcao() override;
    void EstadoInicial() override;
    void VoltaCons() override;
    // A save the database refused names the operation cancelled; what was
    // typed stays on the screen.
    void AvisaFalhaGravacao(const QString& erro) override;
    // Both stop at the ends of the grid's rows with a message.
    void ProximoRegistro() override;
    void RegistroAnterior() override;

    // Consulta by analytic code: the grid opens on the accounts whose
    // analytic code begins with the text typed up to its first blank.
    void PPesqAnalitica();

private:
    bool ValidaContaAnal();
    bool FValidaNatLancamentos();
    bool FValidaNatSaldo();
    TConsultasCadCtCtb Consultas() const;
    QString NatLancEscolhida() const;
    QString NatSaldoEscolhida() const;

    QButtonGroup* m_natLanc = nullptr;
    QButtonGroup* m_natSaldo = nullptr;
    QString m_mascara;
    QString m_contaValidada;
    QString m_natLancGravada;
    QString m_natSaldoGravada;
    QString m_ordemLista = QStringLiteral("CONTAREDU");
    int m_paginaInicial = 1;
    // Order of the grid's last query (Anterior and Próximo follow it).
    QString m_ordemGrade = QStringLiteral("DESCRICAO");
    bool m_filtroAnalitica = false;
    void FiltraTabela(const QString& prefixo, bool filtra);
};

extern QPointer<TCadCtCtb> CadCtCtb;
