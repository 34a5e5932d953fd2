#pragma once

// "Tabulação de Nota Fiscal": the user picks the fields the pre-printed NF
// prints, in order (page "Campos"), places each one and sets the form's
// settings (page "Tabulação"), and writes the whole layout at once.

#include "core/ui/FrmBasico.h"
#include "invoicing/layouts/ArquivoTabulacao.h"

#include <QList>
#include <memory>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QWidget;
class TConexao;

class TFTabNF : public TFrmChildBasico
{
    Q_OBJECT
public:
    explicit TFTabNF(QWidget* pai = nullptr);

    // Slots of the Tabulação page (30 on each of its four pages).
    static constexpr int kSlots = TArquivoTabulacaoNF::FLimiteCamposNF;

private:
    struct TSlot {
        QLabel* Label = nullptr;
        QSpinBox *Linha = nullptr, *Coluna = nullptr, *Tamanho = nullptr, *Decimais = nullptr;
    };
    TConexao* Conexao() const;
    void MontaCampos(QWidget* pagina);
    void MontaTabulacao(QWidget* pagina);
    void CarregaLayout();
    void BtEsqClick();
    void BtDirClick();
    void BtIncluiTodosClick();
    void BtExcluiTodosClick();
    void MoveSelecionado(int passo);
    bool IncluiNome(const QString& nome);
    bool PGeraTabulacao();
    void BtGerarTabClick();
    void PageControl1Change();
    void BtAceitaClick();
    void MostraAviso(bool gerado);

    std::unique_ptr<TArquivoTabulacaoNF> m_arquivo;
    bool m_gerado = true;
    QTabWidget* m_paginas = nullptr;
    QWidget *m_tabCampos = nullptr, *m_tabTab = nullptr;
    QListWidget *m_mostraNota = nullptr, *m_mostraNomes = nullptr;
    QTabWidget* m_pagCampos = nullptr;
    QList<TSlot> m_slots;
    QWidget* m_conteudoTab = nullptr;
    QLabel* m_aviso = nullptr;
    QPushButton* m_btTabServicos = nullptr;
    QSpinBox *m_qtdItens = nullptr, *m_linhasEntreNF = nullptr, *m_qtdLinhasAdic = nullptr,
             *m_qtdColunasAdic = nullptr, *m_linhasPesoAdic = nullptr, *m_colunaSubTotal = nullptr;
    QCheckBox *m_formCont = nullptr, *m_desconto = nullptr, *m_totItemDesconto = nullptr, *m_agrupGrade = nullptr,
              *m_subtotalIcms = nullptr, *m_notaUnica = nullptr, *m_codigo = nullptr, *m_alfa = nullptr;
};
