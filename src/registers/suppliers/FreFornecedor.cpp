/*
 * A supplier picker frame: a code edit beside a disabled edit that shows the supplier's name.
 * PConfigura must run before validation, since it supplies the connection, the Ok button and the
 * mandatory flag. FValidaFornecedor takes the typed text through one of three paths: an empty
 * field opens the search dialog, a document number is looked up, and anything else is looked up as
 * a code. On a failed lookup the field is cleared and refocused. edCodFornecExit runs the
 * validation only when the last key was Enter.
 */
#include "registers/suppliers/FreFornecedor.h"

#include "core/FuncoesTexto.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/DataSet.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/pesquisa/Pesquisas.h"
#include "core/ui/FrmBasico.h"
#include "registers/suppliers/ConsultasFornecedor.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TFreFornecedor::TFreFornecedor(QWidget* pai) : QFrame(pai)
{
    setObjectName(QStringLiteral("FreFornecedor"));
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(0, 0, 0, 0);
    auto* rotulo = new QLabel(QStringLiteral("Fornecedor:"), this);
    h->addWidget(rotulo);
    edCodFornec = new QLineEdit(this);
    edCodFornec->setObjectName(QStringLiteral("edCodFornec"));
    edCodFornec->setMaxLength(14);
    edCodFornec->setFixedWidth(110);
    rotulo->setBuddy(edCodFornec);
    h->addWidget(edCodFornec);
    edMostraFornec = new QLineEdit(this);
    edMostraFornec->setObjectName(QStringLiteral("edMostraFornec"));
    edMostraFornec->setEnabled(false);
    h->addWidget(edMostraFornec, 1);
    // Erasing the code also clears the shown name, so a stale name never stays beside an empty
    // field.
    connect(edCodFornec, &QLineEdit::textChanged, this, [this] { edCodFornecChange(); });
}

void TFreFornecedor::PConfigura(TConexao* conexao, QPushButton* ok, bool obrigatorio, int* ultimaTecla)
{
    PAtribuiConexao(conexao);
    m_obrigatorio = obrigatorio;
    // Only a mandatory picker refuses suppliers marked inactive.
    m_recusaDesativado = obrigatorio;
    m_ok = ok;
    if (!ok && !m_okProprio) {
        // A button of the frame's own, never focused: the empty-supplier
        // refusal of Ok then never applies.
        m_okProprio = new QPushButton(this);
        m_okProprio->setObjectName(QStringLiteral("BtOkFrame"));
        m_okProprio->setFocusPolicy(Qt::NoFocus);
        m_okProprio->hide();
        m_ok = m_okProprio;
    }
    m_ultimaTecla = ultimaTecla;
}

void TFreFornecedor::PAtribuiConexao(TConexao* conexao) { m_conexao = conexao; }

// Without an Ok button this is false.
bool TFreFornecedor::OkComFoco() const { return m_ok && m_ok->window()->focusWidget() == m_ok; }

// Always returns false, so callers can return its result as the refusal.
bool TFreFornecedor::Recusa(const QString& texto)
{
    MsgInformacao(texto);
    edCodFornec->clear();
    edCodFornec->show();
    edCodFornec->setFocus();
    return false;
}

bool TFreFornecedor::FValidaFornecedor()
{
    // A disabled field is accepted as it stands.
    if (!edCodFornec->isEnabled())
        return true;
    // An empty field opens the search only when the user is not heading to Ok, and only if no
    // search dialog is already open. The shared result is cleared before and after, so an older
    // pick is never reused.
    if (edCodFornec->text().trimmed().isEmpty() && !OkComFoco()) {
        ResultadoPesqFornece().Limpa();
        if (!FPesqFornece) {
            auto* pesquisa = new TFPesqFornece(this);
            pesquisa->setAttribute(Qt::WA_DeleteOnClose);
            ExecutaDialogo(pesquisa);
        }
        if (!ResultadoPesqFornece().Codigo.isEmpty())
            edCodFornec->setText(ResultadoPesqFornece().Codigo);
        ResultadoPesqFornece().Limpa();
    }
    const QString texto = edCodFornec->text().trimmed();
    if (texto.isEmpty()) {
        // An empty field is accepted unless the picker is mandatory and Ok has focus.
        if (m_obrigatorio && OkComFoco()) {
            MsgInformacao(QStringLiteral("O fornecedor não pode ficar em branco!"));
            edCodFornec->show();
            edCodFornec->setFocus();
            return false;
        }
        return true;
    }
    const TConsultasFornecedor consultas(m_conexao);
    if (texto.size() >= 7) {
        // A document, as typed: CGCCPF holds digits only.
        const QString doDocumento = consultas.FCodigoPorDocumento(texto);
        if (doDocumento.isEmpty())
            return Recusa(QStringLiteral("Fornecedor não cadastrado!"));
        edCodFornec->setText(doDocumento);
        // Validates again with the code found, so the name and active checks still run.
        return FValidaFornecedor();
    }
    // The normalised code is written back before the lookup, so the field shows the code that was
    // actually searched.
    const QString codigo = ZeroEsquerda(texto, 6);
    edCodFornec->setText(codigo);
    const TFornecedorAchado fornecedor = consultas.FFornecedor(codigo);
    if (!fornecedor.Encontrado)
        return Recusa(QStringLiteral("Fornecedor não cadastrado!"));
    if (m_recusaDesativado && fornecedor.Ativo == QLatin1String("N"))
        return Recusa(QStringLiteral("Fornecedor desativado!"));
    edMostraFornec->setText(fornecedor.Nome);
    return true;
}

void TFreFornecedor::edCodFornecExit()
{
    // The caller's key pointer wins over the global UltimaTecla. Leaving the field by Tab or by
    // mouse therefore skips validation here.
    const int tecla = m_ultimaTecla ? *m_ultimaTecla : UltimaTecla;
    if (tecla == Tecla::Enter)
        FValidaFornecedor();
}

void TFreFornecedor::edCodFornecChange()
{
    if (edCodFornec->text().trimmed().isEmpty())
        edMostraFornec->clear();
}
