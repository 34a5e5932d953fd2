#pragma once

#include "core/ui/CadastroPadrao.h"

#include <QPointer>

class QCheckBox;

// "Cadastro de Segmento de Mercado": the market segments (CADSEGM), with the
// attribute "Retém Pis/Cofins Produtos Acabados".
class TCdSegm : public TCadastroPadrao
{
    Q_OBJECT
public:
    explicit TCdSegm(QWidget* pai = nullptr);

    QLineEdit* CodSegmento = nullptr;
    QLineEdit* Descricao = nullptr;
    QCheckBox* chkRetemPisConfins = nullptr;

    void HabilitaCampos(bool habilita) override;
    void LimpaCampos() override;
    void MostraRegistro() override;
    void PGravaCampos(bool inclusao) override;
    void PGeraImpressao(TEscritorLista& escritor) override;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    int m_teclaSolta = 0; // the last key pressed or released
};

extern QPointer<TCdSegm> CdSegm;
