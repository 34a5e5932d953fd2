#pragma once

#include "core/ui/CadastroPadrao.h"

#include <QPointer>

class QComboBox;
class QLineEdit;

// "Cadastro de Subgrupos de Produtos ": the subgroups of each product group
// (table SUBGRUP), numbered from "001" within their group.
class TFCdProSG : public TCadastroPadrao
{
    Q_OBJECT
public:
    explicit TFCdProSG(QWidget* pai = nullptr);
    ~TFCdProSG() override;

    QLineEdit* CodGrupo = nullptr;
    QComboBox* MostraGrupo = nullptr; // the groups by description
    QLineEdit* CodSubGrupo = nullptr;
    QLineEdit* Descricao = nullptr;

    bool CodGrupoExit2();
    // Reaching the subgroup code during inclusion proposes the next one.
    void CodSubGrupoEnter();
    bool DescricaoExit2();
    // Description of a group, empty when there is none.
    QString DescricaoGrupo(const QString& codGrupo);

    QString ProximoCod() override;
    bool NormalizaChave(QString& chave) override;
    bool ValidaChave() override;
    bool PodeIniciarOpcao(TOpcao opcao) override;
    bool PodeExcluir() override;
    bool PodeConfirmar() override;
    void AntesGravar() override;
    void EstadoInicial() override;
    void AbreOpcao() override;
    void VoltaCons() override;
    void PGeraImpressao(TEscritorLista& escritor) override;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void CarregaGrupos();
    void SincronizaGrupo();
};

extern QPointer<TFCdProSG> FCdProSG;
