#pragma once

#include "core/ui/CadastroPadrao.h"

#include <QPointer>

class QCheckBox;
class QLabel;
class QRadioButton;
class TCamposCidade;

// The carriers (table TRANSPT): address, place and document fields, the
// vehicle plate and the supplier under which the carrier is also kept. Works
// as a child window and as a modal dialog.
class TFCadTrans : public TCadastroPadrao
{
    Q_OBJECT
public:
    explicit TFCadTrans(QWidget* pai = nullptr);

    QLineEdit *CodTranspt = nullptr, *Nome = nullptr, *Endereco = nullptr, *Bairro = nullptr;
    TCamposCidade* Cidade = nullptr;
    QLineEdit *PlacaIni = nullptr, *PlacaFim = nullptr, *Fone = nullptr, *Fax = nullptr, *Contato = nullptr;
    QLineEdit *LocalAtuacao = nullptr, *CodEmFornece = nullptr, *EMail = nullptr, *HomePage = nullptr;
    QLineEdit* InscMun = nullptr;
    QLabel* MostraFornec = nullptr;
    QCheckBox *CadFornecedor = nullptr, *TransporteProprio = nullptr;
    // The name search.
    QWidget* PainelPesquisa = nullptr;
    QLineEdit* EPesquisa = nullptr;
    QRadioButton *RbInicial = nullptr, *RbContido = nullptr;
    QPushButton* BtPesquisar = nullptr;

    bool NomeExit2();
    bool EnderecoExit2();
    bool PlacaExit2();
    bool CodEmForneceExit2();

    void AbreOpcao() override;
    void HabilitaCampos(bool habilita) override;
    void LimpaCampos() override;
    void MostraRegistro() override;
    void PGravaCampos(bool inclusao) override;
    void OpcaoPesquisa() override;
    void Voltar() override;
    void PGeraImpressao(TEscritorLista& escritor) override;
    bool PodeIniciarOpcao(TOpcao opcao) override;
    QString ProximoCod() override;
    void BtPesquisarClick();

protected:
    bool TrataTecla(QKeyEvent* evento) override;

private:
    void MostraFornecedor();
};
extern QPointer<TFCadTrans> FCadTrans;
