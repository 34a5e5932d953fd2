#pragma once

#include "finance/ConsultasPrecoPromSegm.h"
#include "core/ui/FrmCadastroBasico.h"

#include <QByteArrayList>
#include <QPoint>
#include <QPointer>
#include <QStringList>

class QComboBox;
class QLineEdit;
class QStatusBar;
class QTableWidget;
class TConexao;

// "Preços Promocionais por Segmento de Mercado": the promotional price of
// each fuel product for one market segment (SEGMPROM). A segment's list is
// edited in a grid and written as a whole, in one transaction.
class TFPrecoPromSegm : public TFrmCadastroBasico
{
    Q_OBJECT
public:
    explicit TFPrecoPromSegm(QWidget* pai = nullptr);

    enum Coluna { ColCodigo = 0, ColProduto = 1, ColPreco = 2 };

    QLineEdit* CodSegmento = nullptr;
    QComboBox* MostraSegmento = nullptr;
    QPushButton* BtIncSegm = nullptr;
    QTableWidget* GridProd = nullptr;
    QTableWidget* GridSegmProm = nullptr;
    QStatusBar* Status = nullptr;

    // The segment typed or chosen: false when refused (or when it was
    // deleted at once).
    bool VerificaSegmento();
    // A cell of the product grid; false when refused.
    bool ValidaCelula(int linha, int coluna);

    void Confirma() override;
    void Cancelar() override;
    void Voltar() override;
    void EstadoInicial() override;
    void AbreOpcao() override;
    void OpcaoPesquisa() override;
    void ProximoRegistro() override;
    void RegistroAnterior() override;
    void ImprimeRelatorio() override;

protected:
    bool TrataTecla(QKeyEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    TConsultasPrecoPromSegm Consultas() const;
    QString Nivel() const { return NivelAcesso(); }
    QString Celula(int linha, int coluna) const;
    void DefineCelula(int linha, int coluna, const QString& texto);
    void EsvaziaGrade();
    void EsvaziaLinha(int linha);
    void AcrescentaLinha();
    void RemoveLinha(int linha);
    void RemoveUltimaVazia();
    bool Editando() const;
    bool ValidaCodigo(int linha, const QString& codigoEscolhido = QString());
    bool ValidaPreco(int linha);
    void EnterNaGrade();
    void CelulaAlterada(int linha, int coluna);
    void CamposSegmento(bool habilita);
    void LimpaSegmento();
    void BotoesOpcao(bool habilita);
    void MostraBotoes(const QByteArrayList& visiveis);
    void PassoPesquisa(int passo);
    QString CodigoDigitado() const;
    bool SegmentoTemPrecos(const QString& codigo) const;
    void PreencheGrade(const QString& codigo);
    void MostraSegmentoPesquisado();
    bool RecarregaPesquisa();
    void Exclusao();
    bool Grava();
    void CarregaSegmentos();
    void SincronizaLookup();
    void AbreCadastroSegmento();

    TConexao* m_conexao = nullptr;
    bool m_exibido = false;         // a segment is on display (consulted or searched)
    TMaquinaOpcao m_operacao; // the segment's option (the base's Opcao is cleared while a searched one shows)
    QStringList m_pesquisa;         // segments of the search, in order
    int m_atual = -1;               // the one shown
    bool m_preenchendo = false;
    bool m_mostrado = false;
    QPoint m_moverPara{-1, -1};
};

extern QPointer<TFPrecoPromSegm> FPrecoPromSegm;
