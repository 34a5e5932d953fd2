/*
 * A dialog that returns a grade for a product. FRetornaGrade reads the product's grade type. Type
 * 0 returns a fixed default without showing anything, while other types show an editable combo,
 * filled for types 1 to 3. Type 3 codes join a two-character code from division 1 with one from
 * division 2. For those, F7 opens a panel with a list per division, and EscolheDivisao, OkSub and
 * CancelaSub build, check or undo the composed text in the combo. PMontaSubGrades and OkSub use
 * the product code that FRetornaGrade stored, so they only work while that call is running.
 */
#include "sales/items/listaescolar/RetornaGrade.h"

#include "core/FuncoesTexto.h"
#include "core/Mensagens.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/DeclaraPagina.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
TDefBotao BotaoGrade(const char* texto, const char* nome)
{
    return TDefBotao(QString::fromLatin1(texto), QString::fromLatin1(nome)).ClicaComEnter();
}
// The grade typed or chosen, the buttons, and the panel where a composed
// grade is put together from its two divisions.
const TItemPagina kGradeProduto[] = {{TDefCombo(QString(), QStringLiteral("CbGrade"), {}, {})}};
const TItemPagina kBotoesGrade[] = {
    {BotaoGrade("OK", "BtOk")},
    {BotaoGrade("Cancelar", "BtCancelar")},
    {BotaoGrade("F7", "BtF7").Dica(QStringLiteral("Formata a grade composta")).Desabilitado()},
};
const TItemPagina kBotoesSubGrade[] = {{BotaoGrade("OK", "BtOkSub"), {1, 2}}, {BotaoGrade("Cancelar", "BtCancelarSub"), {1, 3}}};
QListWidget* ListaDivisao()
{
    auto* l = new QListWidget;
    // Sorting orders entries by their text, and PMontaSubGrades puts the description first in that
    // text.
    l->setSortingEnabled(true);
    return l;
}
} // namespace

const TCliqueMembro<TFRetornaGrade> TFRetornaGrade::kCliques[] = {
    {&TFRetornaGrade::BtOk, &QDialog::accept},
    {&TFRetornaGrade::BtCancelar, &QDialog::reject},
    {&TFRetornaGrade::BtF7, &TFRetornaGrade::PMontaSubGrades},
    {&TFRetornaGrade::BtOkSub, &TFRetornaGrade::OkSub},
    {&TFRetornaGrade::BtCancelarSub, &TFRetornaGrade::CancelaSub},
};

TFRetornaGrade::TFRetornaGrade(QWidget* pai) : TFrmBasico(pai)
{
    setObjectName(QStringLiteral("FRetornaGrade"));
    setWindowTitle(QStringLiteral("Grade do produto"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    ATRIBUI_DECLARADOS(TDeclaraPagina::Parte(this).Declara(kGradeProduto), CbGrade);
    // The combo is editable so the user can type a grade, and so EscolheDivisao can write a
    // composed one.
    CbGrade->setEditable(true);
    CbGrade->setMaxVisibleItems(7);
    ATRIBUI_DECLARADOS(TDeclaraPagina::Parte(this).Declara(kBotoesGrade), BtOk, BtCancelar, BtF7);
    TDeclaraPagina p = TDeclaraPagina::Parte(this);
    QGroupBox* grupo = nullptr;
    TDeclaraPagina sub = p.Grupo(QStringLiteral("Grade Sub-Dividida"), QStringLiteral("PainelSubGrade"), {0, 0}, &grupo);
    PainelSubGrade = grupo;
    sub.rotuloAcima = true;
    ListaInicial = sub.Poe(ListaDivisao(), QStringLiteral("Inicial"), "ListaInicial");
    ListaFinal = sub.Poe(ListaDivisao(), QStringLiteral("Final"), "ListaFinal");
    ATRIBUI_DECLARADOS(sub.Declara(kBotoesSubGrade), BtOkSub, BtCancelarSub);
    PainelSubGrade->hide();
    FLigaCliques(this, kCliques);
}

TConsultasRetornaGrade TFRetornaGrade::Consultas() const { return TConsultasRetornaGrade(TFrmBasico::ConexaoPrincipal()); }

QString TFRetornaGrade::FRetornaGrade(const QString& codProd)
{
    m_codProd = codProd;
    const TConsultasRetornaGrade consultas = Consultas();
    int tipo = 0;
    // An unknown product returns an empty string without showing the dialog.
    if (!consultas.FTipoGrade(codProd, tipo)) {
        MsgInformacao(QStringLiteral("Produto não encontrado."));
        return QString();
    }
    if (tipo == 0)
        return QStringLiteral("0000 - GRADE PADRÃO");
    CbGrade->clear();
    // Any other type still shows the dialog with an empty combo, where a grade can be typed.
    if (tipo == 1 || tipo == 2 || tipo == 3) {
        for (const auto& [codigo, descricao] : consultas.FGradesProduto(codProd)) {
            // For type 3 the query's description is ignored. Code "0103" splits into "01"
            // (division 1) and "03" (division 2); with descriptions D1 and D2 the entry reads
            // "0103 - D1 D2", and with neither it is just "0103".
            if (tipo == 3) {
                QStringList partes;
                for (const QString& d : {consultas.FDescricaoSubGrade(codigo.mid(0, 2), 1),
                                         consultas.FDescricaoSubGrade(codigo.mid(2, 2), 2)})
                    if (!d.isEmpty())
                        partes << d;
                CbGrade->addItem(partes.isEmpty() ? codigo : codigo + QStringLiteral(" - ") + partes.join(QLatin1Char(' ')));
            } else {
                CbGrade->addItem(codigo + QStringLiteral(" - ") + descricao);
            }
        }
    }
    // F7 is recalculated on each call, because the same dialog can be reused for another product.
    BtF7->setEnabled(tipo == 3);
    if (CbGrade->count() > 0)
        CbGrade->setCurrentIndex(0);
    if (ExecutaDialogo(this) != QDialog::Accepted)
        return QString();
    // The returned text includes the description, e.g. "0103 - D1 D2", or it is whatever the user
    // typed.
    return CbGrade->currentText();
}

void TFRetornaGrade::PMontaSubGrades()
{
    // The current text is saved so that CancelaSub can restore it. The cleared divisions make
    // EscolheDivisao start fresh.
    m_textoAnterior = CbGrade->currentText();
    m_div1.clear();
    m_desc1.clear();
    m_div2.clear();
    m_desc2.clear();
    ListaInicial->clear();
    ListaFinal->clear();
    for (int divisao : {1, 2})
        for (const auto& [codigo, descricao] : Consultas().FSubGradesProduto(m_codProd, divisao))
            (divisao == 1 ? ListaInicial : ListaFinal)->addItem(descricao + QStringLiteral(" - ") + codigo);
    PainelSubGrade->show();
    ListaInicial->setFocus();
}

void TFRetornaGrade::EscolheDivisao(QListWidget* lista)
{
    if (!lista->currentItem())
        return;
    const QString texto = lista->currentItem()->text();
    // The split uses the last " - ", so a description that contains that separator still parses.
    // Example: "D1 - 01" gives description "D1" and code "01".
    const int i = texto.lastIndexOf(QStringLiteral(" - "));
    const QString descricao = texto.left(i);
    const QString codigo = texto.mid(i + 3);
    if (lista == ListaInicial) {
        m_div1 = codigo;
        m_desc1 = descricao;
    } else {
        m_div2 = codigo;
        m_desc2 = descricao;
    }
    // The text is rebuilt from both divisions on every choice. Once both are chosen it reads,
    // e.g., "0103 - D1 D2".
    CbGrade->setEditText(m_div1 + m_div2 + QStringLiteral(" - ") + m_desc1 + QLatin1Char(' ') + m_desc2);
}

void TFRetornaGrade::OkSub()
{
    // The first four characters hold the composed code: "0103 - D1 D2" gives "0103". Empty text
    // checks "0000"; otherwise ZeroEsquerda is applied with width 4.
    QString codigo = CbGrade->currentText().left(4).trimmed();
    codigo = codigo.isEmpty() ? QStringLiteral("0000") : ZeroEsquerda(codigo, 4);
    // An invalid composition keeps the panel open and sends focus back to the first list.
    if (!Consultas().FExisteGradeProduto(m_codProd, codigo)) {
        MsgInformacao(QStringLiteral("Esta composição de grade não existe!"), QStringLiteral("Informação!"));
        ListaInicial->setFocus();
        return;
    }
    PainelSubGrade->hide();
    BtOk->setFocus();
}

void TFRetornaGrade::CancelaSub()
{
    CbGrade->setEditText(m_textoAnterior);
    PainelSubGrade->hide();
    CbGrade->setFocus();
}

bool TFRetornaGrade::TeclaFuncao(int numero)
{
    // F7 works only for type 3 products. Returning false leaves other function keys to other
    // handlers.
    if (numero == 7 && BtF7->isEnabled()) {
        BtF7->click();
        return true;
    }
    return false;
}

bool TFRetornaGrade::TrataTecla(QKeyEvent* evento)
{
    const int tecla = evento->key();
    QWidget* c = ControleDaTecla();
    // Enter in the first list moves on to the second, and in the second on to the sub-panel's OK.
    // With no current item, Enter is swallowed and nothing changes.
    if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && (c == ListaInicial || c == ListaFinal)) {
        auto* lista = static_cast<QListWidget*>(c);
        if (!lista->currentItem())
            return true;
        EscolheDivisao(lista);
        (c == ListaInicial ? static_cast<QWidget*>(ListaFinal) : static_cast<QWidget*>(BtOkSub))->setFocus();
        return true;
    }
    if (tecla == Qt::Key_Escape) {
        // Escape restores the earlier text when the panel is open but still rejects the whole
        // dialog, so FRetornaGrade returns an empty string.
        if (PainelSubGrade->isVisible())
            CancelaSub();
        reject();
        return true;
    }
    return TFrmBasico::TrataTecla(evento);
}
