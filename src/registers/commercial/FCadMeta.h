#pragma once

#include "core/ui/CadastroPadrao.h"

#include <QPointer>

// Goals (table META): a whole-number code and a maximum value, unique among
// the goals. A small modal register opened by the commission-by-goal tables:
// every user may use it (no access levels), it writes no integration rows
// and has no listing; after each stored change or deletion it goes idle.
class TFCadMeta : public TCadastroPadrao
{
    Q_OBJECT
public:
    explicit TFCadMeta(QWidget* pai = nullptr);

    // Shows the dialog modally; answers when it is closed.
    static int Executa(QWidget* dono);

    QString NivelAcesso() const override { return QStringLiteral("3"); }

protected:
    void EstadoInicial() override;
    void AbreOpcao() override;
    void Confirma() override;
    void ExcluiRegistro(bool daGrade = false) override;
    void AposFalhaGravacao() override;
    void AvisaFalhaGravacao(const QString& erro) override;
    void AntesGravar() override;
    bool PodeIniciarOpcao(TOpcao opcao) override;
    QString ProximoCod() override;
    void ProximoRegistro() override;
    void RegistroAnterior() override;
    void MostraOpcoes(bool mostra) override;

private:
    bool ValidaValor();
    bool m_gravou = false;
    // The list stands past its end (after Próximo on the last goal or a
    // move to the last) or before its beginning (the mirror).
    bool m_noFim = false, m_noInicio = false;
    void Passo(bool proximo);
};
extern QPointer<TFCadMeta> FCadMeta;
