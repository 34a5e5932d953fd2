// Product register: the grade kind, the grade button and the movement test
// of grades.
#include "registers/products/FCdProd.h"
#include "registers/products/ConsultasCdProd.h"

#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/DataSetModel.h"
#include "core/ui/AbreTela.h"
#include "core/ui/Componentes.h"
#include "registers/products/grades/FDefAut.h"
#include "registers/products/grades/FProdGrade.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

// Handles the product's grade kind, a single-choice list of check boxes where row n stands for
// kind n, and the button that opens the grade editor. MarcaSoTipo keeps at most one row checked,
// with signals blocked. GradeClickCheck asks the query helper whether a change is allowed and
// restores the saved kind when it is refused. btGradeClick confirms a change of kind, clears the
// stored grades and opens the editor for that kind.
void TFCdProd::MarcaSoTipo(int tipo)
{
    const QSignalBlocker b(Grade);
    for (int i = 0; i < Grade->count(); ++i)
        Grade->item(i)->setCheckState(i + 1 == tipo ? Qt::Checked : Qt::Unchecked);
}

void TFCdProd::GradeClickCheck(QListWidgetItem* item)
{
    const QSignalBlocker b(Grade);
    m_gradeEditada = true;
    const int tipo = Grade->row(item) + 1;
    const bool marcado = item->checkState() == Qt::Checked;
    if (marcado)
        MarcaSoTipo(tipo);
    // True when editing a product saved with kind 1 or 3 whose saved row is no longer checked.
    const bool saindo = OpcaoProd == TOpcao::Alteracao && (m_gradeGravada == 1 || m_gradeGravada == 3)
                        && Grade->item(m_gradeGravada - 1)->checkState() != Qt::Checked;
    const auto r = Consultas().MarcaGrade(CodProd->text().trimmed(), TipoProd->text(), marcado, saindo);
    if (r.acao != TConsultasCdProd::TMarcaGrade::Aceita) {
        if (r.informacao)
            MsgInformacao(r.mensagem);
        else
            MsgAviso(r.mensagem);
        // A refusal unchecks only the clicked row and leaves the button as it was; any other
        // answer that is not an acceptance restores the saved kind.
        if (r.acao == TConsultasCdProd::TMarcaGrade::Recusa)
            return item->setCheckState(Qt::Unchecked);
        MarcaSoTipo(m_gradeGravada);
    }
    btGrade->setEnabled(Grade->isEnabled() && TipoGradeMarcado() > 0);
}

void TFCdProd::btGradeClick()
{
    m_gradeEditada = true;
    m_gradeDialogoAberto = true;
    const int tipo = TipoGradeMarcado();
    if (tipo == 0)
        return;
    if (const QString pergunta =
            TRegrasControlesProduto::PerguntaMudancaGrade(GradeAtual, tipo, !ListaGrades().isEmpty());
        !pergunta.isEmpty()) {
        if (!MsgPergunta(pergunta)) {
            const QSignalBlocker b(Grade);
            Grade->item(tipo - 1)->setCheckState(Qt::Unchecked);
            btGrade->setEnabled(false);
            return;
        }
        m_tipoGradeAlterado = true;
        ListaGrades().clear();
        m_barrasPorGrade.clear();
        m_precosPorGrade.clear();
    }
    // Kind 3 opens TFDefAut; any other kind opens TFProdGrade.
    if (tipo == 3)
        (new TFDefAut(this))->ExecutaModal();
    else
        (new TFProdGrade(this))->ExecutaModal();
    if (EstMaximo->isEnabled())
        EstMaximo->setFocus();
    GradeAtual = tipo;
}
