// Grades of the purchase entry's items: the grade button, the grade check of
// the item and the split of the item over its grades when it is saved.
#include "purchases/entry/ConsultasEntProd.h"
#include "purchases/entry/FEntProd.h"

#include "core/FuncoesNumero.h"
#include "core/GravadorRegistro.h"
#include "core/Mensagens.h"
#include "purchases/dialogs/LancaGrade.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// A quantity as the grade list or the quantity field holds it ("1.234,50").
double QuantidadeTexto(QString t)
{
    t = t.trimmed();
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return t.toDouble();
}

} // namespace

// The button starts disabled and PHabilitaGrade enables it. With autoDefault off, Enter typed in
// the item fields does not press it. The special-grade label shares the form row with the button
// and stays hidden until PHabilitaGrade finds GRADE equal to 2.
void TFEntProd::PCriaBotaoGrade(QFormLayout* layout)
{
    btGrade = new QPushButton(QStringLiteral("&Grade - F7"), TabItens);
    btGrade->setObjectName(QStringLiteral("btGrade"));
    btGrade->setAutoDefault(false);
    btGrade->setEnabled(false);
    lbGradeEspecial =
        new QLabel(QStringLiteral("Grade Especial - Toda movimentação será feita na grade '0000'"), TabItens);
    lbGradeEspecial->setObjectName(QStringLiteral("lbGradeEspecial"));
    lbGradeEspecial->hide();
    layout->addRow(btGrade, lbGradeEspecial);
    connect(btGrade, &QPushButton::clicked, this, [this] { btGradeClick(); });
}

void TFEntProd::PHabilitaGrade()
{
    // The code is left-padded to six digits, so "123" becomes "000123". This matches the form
    // btGradeClick uses and the value kept in m_produtoListas, so typing the same product with or
    // without zeros keeps its lists.
    const QString prod = CodProd->text().trimmed().rightJustified(6, QLatin1Char('0'));
    const int grade =
        TConsultasEntProd(Conexao()).Produto(prod, "GRADE").toInt();
    // Another product drops the grades and lots typed for the previous one.
    if (prod != m_produtoListas) {
        m_listaGrade.clear();
        m_lotes.clear();
        m_produtoListas = prod;
    }
    // The button is enabled only while items are being included and GRADE is 1 or more but not 2.
    // For example, 0 or a non-numeric value (toInt gives 0) disables it, 2 disables it and shows
    // the special-grade label, and 1 or 3 enables it.
    btGrade->setEnabled(m_modelo.OperacaoItens == TOpcao::Inclusao && grade >= 1 && grade != 2);
    lbGradeEspecial->setVisible(grade == 2);
}

// Clearing m_produtoListas as well makes the next PHabilitaGrade treat any product as a new one,
// which also empties m_lotes there.
void TFEntProd::PLimpaGrade()
{
    m_listaGrade.clear();
    m_produtoListas.clear();
    btGrade->setEnabled(false);
    lbGradeEspecial->hide();
}

void TFEntProd::btGradeClick()
{
    const QString prod = CodProd->text().trimmed().rightJustified(6, QLatin1Char('0'));
    if (!TConsultasEntProd(Conexao()).ProdutoTemGrades(prod)) {
        MsgAviso(QStringLiteral("Erro no cadastro do produto, não foram informados as grades do mesmo."));
        return;
    }
    TFLancaGrade dialogo(this, Conexao());
    dialogo.setWindowTitle(QStringLiteral("Lançar entrada das grades"));
    // The dialog receives the current grade list so earlier entries can be edited. Only a
    // confirmed result replaces m_listaGrade; a cancelled dialog keeps the previous list.
    const TResultadoGrade r = dialogo.FLancaGrade(prod, QString(), QuantidadeTexto(Quantidade->text()), m_modelo.Cab.NumeroNf,
                                                  m_modelo.OperacaoItens, m_listaGrade);
    if (r.Confirmado)
        m_listaGrade = r.Grades;
    if (BtOkItens->isEnabled())
        BtOkItens->setFocus();
}

bool TFEntProd::FConfereGrade()
{
    // A disabled button means the product has no grades to check, including the special grade 2.
    if (!btGrade->isEnabled())
        return true;
    const int casas =
        std::max(2, static_cast<int>(TConsultasEntProd(Conexao()).NumeroParaFat("DECIMAISQTDEENT")));
    double total = 0;
    // Each grade line is "code#quantity". section(..., 1) takes everything after the first '#'.
    // For example, "1#2,5" and "2#1,5" sum to 4, which passes against a quantity of "4,00" and
    // fails against "4,01".
    for (const QString& linha : std::as_const(m_listaGrade))
        total += QuantidadeTexto(linha.section(QLatin1Char('#'), 1));
    if (!m_listaGrade.isEmpty() &&
        ArredondaCasas(casas, total) != ArredondaCasas(casas, QuantidadeTexto(Quantidade->text()))) {
        MsgAviso(QStringLiteral("Quantidade atual não confere com quantidade lançada na grade, favor verificar."));
        btGrade->setFocus();
        return false;
    }
    // An empty list fails as well: the grade must be typed before the item is accepted.
    if (!m_listaGrade.isEmpty())
        return true;
    MsgInformacao(QStringLiteral("Este produto utiliza grade! Favor informa-la."));
    btGrade->setFocus();
    return false;
}

QList<TItemEntProd> TFEntProd::FItensPorGrade(const TItemEntProd& item) const
{
    // Without grades the item is saved as one record. Otherwise each grade line yields a copy of
    // the item in which only CodGrade and Quantidade change. For example, "7 #3,00" gives CodGrade
    // "0007" and Quantidade 3.
    if (m_listaGrade.isEmpty())
        return {item};
    QList<TItemEntProd> itens;
    for (const QString& linha : m_listaGrade) {
        TItemEntProd i = item;
        i.CodGrade = linha.section(QLatin1Char('#'), 0, 0).trimmed().rightJustified(4, QLatin1Char('0'));
        i.Quantidade = QuantidadeTexto(linha.section(QLatin1Char('#'), 1));
        itens << i;
    }
    return itens;
}
