#pragma once

#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QStringList>
#include <QVector>

class QComboBox;
class QTableWidget;
class QTableWidgetItem;

enum TTipoColunaStringGrid { cgdTexto, cgdCheck, cgdCombo };

// Turns a string grid into a small row editor. The grid's header holds the
// titles; column 0 is a narrow indicator column; data rows are numbered from
// 0 (messages show them from 1). Hidden values of a row live in hidden
// columns after the visible ones. A check cell holds "S" or "N"; a combo
// cell is edited through a drop-down list placed over it. Subclasses set the
// columns in Configura and add their own cell and row rules; their
// constructor ends with Inicia().
class TGerenciadorStringGrid : public QObject
{
    Q_OBJECT
public:
    explicit TGerenciadorStringGrid(QTableWidget* grade);
    ~TGerenciadorStringGrid() override;

    QTableWidget* Grade;
    // Unchecked (0) and checked (1) pictures; empty: check cells as text.
    QList<QPixmap> ImagensMarca;
    QStringList Titulos;
    int ColunasOcultas = 0;
    bool AcrescentaAoFim = false;
    bool PermiteExcluir = false;
    bool EdicaoLigada = true;
    int LinhaEditada = -1;
    int LinhaCopiada = -1;
    QStringList CopiaLinha;

    // The two pictures of a check box in the application's style.
    static QList<QPixmap> ImagensMarcaPadrao();

    void DefineColunaEditavel(int coluna, bool editavel);
    void DefineTipoColuna(int coluna, TTipoColunaStringGrid tipo);
    void DefineAlinhamentoDireita(int coluna, bool direita);
    bool ColunaEditavel(int coluna) const;
    TTipoColunaStringGrid TipoColuna(int coluna) const;
    bool ColunaAlinhadaDireita(int coluna) const;

    int ColunasVisiveis() const { return int(Titulos.size()); }
    QString Celula(int coluna, int linha) const;
    void DefineCelula(int coluna, int linha, const QString& texto);
    bool CelulaMarcada(int coluna, int linha) const;
    void MarcaCelula(int coluna, int linha, bool marcada);
    QString CelulaOculta(int indice, int linha) const;
    void DefineCelulaOculta(int indice, int linha, const QString& texto);
    int PrimeiraLinha() const { return 0; }
    int UltimaLinha() const;
    bool EditandoLinha() const;
    int ColunaAtual() const;
    int LinhaAtual() const;

    bool EdicaoAtiva() const;
    void DefineEdicao(bool ligada);

    void GuardaLinha(int linha);
    void RestauraLinha();
    void DescartaCopia();
    void GuardaLinhaSeNova(int linha);

    void AbreLista(int coluna, int linha);
    void FechaLista();
    QComboBox* Lista();
    bool ListaAberta() const { return m_linhaLista >= 0; }
    // A cell's text editor is open.
    bool EditandoCelula() const { return m_editorAberto; }
    bool m_editorAberto = false; // kept by the grid's delegate

    void LimpaGrade();
    bool PrimeiraColunaEditavel();
    virtual bool ProximaColunaEditavel(int coluna);
    void ProximaLinha(int linha);
    virtual bool ValidaCelula(int coluna, int linha);
    virtual bool ValidaLinha(int linha);
    bool ValidaGrade();
    virtual bool LinhaVazia(int linha) const;
    virtual void AcrescentaLinha();
    void RemoveLinha(int linha);
    virtual bool PodeExcluirLinha(int linha);
    virtual bool LinhaEditavel(int linha) const;

    // Cell checks: a failure shows its message, makes the cell current and
    // answers false.
    bool ValidaPreenchida(int coluna, int linha);
    bool ValidaTamanho(int coluna, int linha, int maximo);
    bool ValidaNumero(int coluna, int linha, const QString& formato);
    bool ValidaNaoNegativa(int coluna, int linha);
    bool ValidaMaiorQueZero(int coluna, int linha);
    bool ValidaUnica(int coluna, int linha);

    // The commands an owner's buttons call.
    void IncluiLinha();
    void AlteraLinha(int linha);
    void ExcluiLinha(int linha);
    void CancelaLinha();
    void ConfirmaLinha();

    // Enter on a cell: the cell's check, then the next editable column, or
    // the row's check and the next row.
    void ConfirmaCelula();
    // Closes an in-place editor or the drop-down list; true when one was open.
    bool SaiDaEdicao();
    // Called by the delegate: may this cell open a text editor?
    bool PodeEditarTexto(int coluna, int linha) const;
    void TextoDigitado(int linha);

Q_SIGNALS:
    // The cursor moved to another cell (hints of the owner).
    void CelulaSelecionada(int coluna, int linha);

protected:
    void Inicia();
    virtual void Configura() {}
    virtual void PreencheOpcoes(int coluna, int linha, QStringList& itens);
    // A failing check: the message as a warning, the cell made current.
    bool Falha(int coluna, int linha, const QString& mensagem);
    void IrPara(int coluna, int linha);
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    int Col(int coluna) const;
    int Lin(int linha) const;

private:
    void PreencheTitulos();
    void AjustaColunas();
    void SelecionaCelula(int linha, int coluna, int linhaAnterior);
    void AlternaMarca(int coluna, int linha);
    void TeclaExcluir(int linha);
    void SaidaLista(int tecla);
    QVector<bool> m_editaveis;
    QVector<TTipoColunaStringGrid> m_tipos;
    QVector<bool> m_direita;
    QPointer<QComboBox> m_lista;
    int m_linhaLista = -1;
    int m_colunaLista = -1;
    bool m_fechandoLista = false;
};
