#pragma once

#include "core/MaquinaOpcao.h"
#include "core/ui/FrmBasico.h"
#include "printing/labels/ComponentesEtiqueta.h"
#include "printing/labels/DefinicaoEtiqueta.h"

class QGroupBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QComboBox;
class QCheckBox;
class TEditNumerico;
class TConexao;

// "Configuração de Etiquetas" of customer ("C") and supplier ("F") labels:
// columns of CLIENTE or FORNECE and of CIDADES.
class TFTabEtqConfigCliFor : public TFrmBasico
{
    Q_OBJECT
public:
    explicit TFTabEtqConfigCliFor(QWidget* pai = nullptr);

    // 1: suppliers; anything else: customers. Set before showing.
    int Tag = 0;
    void DefineConexao(TConexao* conexao) { m_conexao = conexao; }
    QString TabelaPrincipal() const { return Tag == 1 ? QStringLiteral("FORNECE") : QStringLiteral("CLIENTE"); }
    QString Familia() const { return Tag == 1 ? QStringLiteral("F") : QStringLiteral("C"); }
    bool FCarregaEtiqueta();
    // The statement built by the last OK.
    QString Comando() const { return m_comando; }

protected:
    void showEvent(QShowEvent* evento) override;
    bool TrataTecla(QKeyEvent* evento) override;
    bool TeclaFuncao(int numero) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    TConexao* Conexao() const;
    void PreencheDisponiveis();
    void ParaImpressos(const QList<QListWidgetItem*>& itens);
    void ParaDisponiveis(const QList<QListWidgetItem*>& itens);
    void Move(int passo);
    void Limpa();
    void MostraDefinicao(const TDefinicaoEtiqueta& d);
    TDefinicaoEtiqueta LeForm() const;
    void HabilitaEdicao(bool sim);
    void DefineBotoes(bool inc, bool alt, bool exc, bool cons, bool pesq, bool ok, bool cancelar);
    bool ExisteRegistro();
    void Incluir();
    void Alterar();
    void Excluir();
    void Consultar();
    void Pesquisar();
    void Ok();
    void Cancelar();
    void ConfirmaExclusao();
    void OkPainel();

    TConexao* m_conexao = nullptr;
    etiquetas::TBarraOperacao m_barra{};
    TMaquinaOpcao m_operacao;
    QString m_comando;
    bool m_consultado = false;

public:
    QLineEdit* EdCodigo;
    QLineEdit* EdNome;
    QListWidget* LbDisponiveis;
    QListWidget* LbImpressos;
    QPushButton *BtAdiciona, *BtAdicionaTodos, *BtRemove, *BtRemoveTodos, *BtSobe, *BtDesce, *BtConfigurar;
    QGroupBox* PnlConfig;
    TEditNumerico *EdMargemLateral, *EdMargemSuperior, *EdLargura, *EdAltura, *EdLinhas, *EdColunas, *EdFonte,
        *EdTamanhoTexto, *EdLarguraCodBarra, *EdAlturaCodBarra;
    QLineEdit* EdMascara;
    QCheckBox* CkUsaCodBarra;
    QComboBox* CbCampoCodBarra;
    QComboBox* CbModelo;
    QPushButton* BtOkPainel;
};
