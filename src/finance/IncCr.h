#pragma once

#include "core/ui/FrmCadastroBasico.h"
#include "finance/ConsultasIncCr.h"

#include <QList>
#include <QPointer>
#include <QVariantMap>

class QComboBox;
class QLabel;
class QLineEdit;
class QStatusBar;
class QTableWidget;
class TConexao;
class TEditData;
class TEditNumerico;
class TGrupoRadio;

// "Entrada de Crédito para Clientes": customer credits ("C" rows of
// CREDITOS) and their write-offs ("M" rows) entered, altered and deleted by
// hand. The credit's used value is kept as the sum of its write-offs; a
// write-off can post a cash entry, and its deletion the reversal of that
// entry, in the same transaction.
class TFIncCr : public TFrmCadastroBasico
{
    Q_OBJECT
public:
    explicit TFIncCr(QWidget* pai = nullptr);

    QLineEdit *CodCliente = nullptr, *MostraCliente = nullptr, *TipoDocumento = nullptr, *Documento = nullptr,
              *TipoDocumentoBaixa = nullptr, *DocumentoBaixa = nullptr;
    QComboBox *MostraDocumento = nullptr, *MostraDocumentoBaixa = nullptr;
    TGrupoRadio* rgTipoRegistro = nullptr;
    TEditData* DtLancamento = nullptr;
    TEditNumerico *VlrCredito = nullptr, *VlrAproveitado = nullptr;
    QTableWidget* GridCreditos = nullptr;
    QPushButton* BtConfigurar = nullptr;
    QStatusBar* Status = nullptr;

    // The field checks, in the order Ok runs them.
    bool CodClienteExit2();
    bool TipoDocumentoExit2();
    bool DocumentoExit2();
    bool TipoDocumentoBaixaExit2();
    bool DocumentoBaixaExit2();
    bool VlrCreditoExit2();
    bool FValidaTotalBaixas();
    bool DtLancamentoExit2();

    void EstadoInicial() override;
    void AbreOpcao() override;
    void Confirma() override;
    void Cancelar() override;
    void Voltar() override;
    void OpcaoLista() override;

protected:
    bool TrataTecla(QKeyEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    QPushButton* Botao(const char* nome) const;
    QString Tipo() const;
    QString TipoBaixa() const;
    QString Registro() const;
    QList<QVariantMap> FPesquisaCreditos();
    TConsultasIncCr Consultas() const;
    void PMostraPesquisa(const QList<QVariantMap>& linhas);
    void EscolhePesquisa(int linha);
    void PMostraDados();
    void HabilitaFiltros();
    void LimpaTudo();
    void LeParametros();
    bool PedidoExiste(const QString& tipo, const QString& documento) const;
    bool LiquidacaoExiste(const QString& documento) const;
    void Inclui();
    void Altera();
    void PExclui();
    void PImprimeRecibo();
    void Configurar();
    void SincronizaLista(QLineEdit* codigo, QComboBox* lista);

    TConexao* m_conexao = nullptr;
    bool m_localizado = false;
    bool m_noOk = false;
    QVariantMap m_linha;             // the located row
    QList<QVariantMap> m_escolhas;   // rows of the choice list
    QString m_contaInclui, m_contaExclui;
};

extern QPointer<TFIncCr> FIncCr;
