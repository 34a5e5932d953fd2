/*
 * Holds the option logic shared by the label definition editors. Each subclass supplies how its
 * form is cleared, whether the table has rows, which fields open for editing and how the form is
 * read; this class keeps the current option in `m_operacao` and sets the operation bar `m_barra`
 * to match. Alterar, Consultar and an exclusion without a loaded label go through PedeCodigo,
 * which empties the form and opens the code field. Ok reads the form with LeForm and hands it to
 * GravaDefinicao, which closes the dialog only after a successful write. The settings-panel
 * helpers create, declare, show and read the sheet measure fields.
 */
#include "printing/labels/OpcoesEtiqueta.h"

#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "printing/labels/ConfigCampoEtiqueta.h"
#include "printing/labels/DefinicaoEtiqueta.h"

#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/Componentes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>

bool TFOpcoesEtiqueta::TeclaFuncao(int n)
{
    // Key handling is left entirely to the operation bar, and its answer is returned unchanged.
    return m_barra.TeclaFuncao(n);
}

TConexao* TFOpcoesEtiqueta::Conexao() const
{
    // A connection given through DefineConexao takes precedence, so an editor opened without one
    // still reads and writes through the main connection.
    if (m_conexao)
        return m_conexao;
    return ConexaoPrincipal();
}

void TFOpcoesEtiqueta::DefineBotoes(bool inc, bool alt, bool exc, bool cons, bool pesq, bool ok, bool cancelar)
{
    m_barra.Habilita(inc, alt, exc, cons, pesq, ok, cancelar);
}

bool TFOpcoesEtiqueta::PedeCodigo(TOpcao opcao)
{
    // ExisteRegistro shows its own message when it fails, so on false nothing is started and the
    // form stays untouched.
    if (!ExisteRegistro())
        return false;
    m_operacao.Inicia(opcao);
    LimpaForm();
    EdCodigo->setEnabled(true);
    // Ok stays off for Consulta because a consultation only loads, while Cancelar is always on so
    // the option can be abandoned.
    DefineBotoes(false, false, false, false, false, opcao != TOpcao::Consulta, true);
    EdCodigo->setFocus();
    return true;
}

QString TFOpcoesEtiqueta::PesquisaCodigo(const QString& familia)
{
    // The QPointer lets the code be read only if the dialog still exists after the modal run, and
    // deleting a null pointer does nothing.
    QPointer<TFPesquisaEtiquetaProduto> p = new TFPesquisaEtiquetaProduto(this);
    p->Prepara(Conexao(), familia);
    const int r = p->ExecutaModal();
    const QString codigo = p ? p->CodEtiq() : QString();
    delete p.data();
    // A cancelled search yields an empty string, which callers treat as no choice.
    return r == QDialog::Accepted ? codigo : QString();
}

bool TFOpcoesEtiqueta::GravaDefinicao(TDefinicaoEtiqueta& d, const QString& msgComando, const QString& msgNome)
{
    try {
        const TGravacaoEtiqueta::TResultadoGrava r =
            TGravacaoEtiqueta(Conexao()).Grava(d, m_operacao == TOpcao::Inclusao, msgComando, msgNome);
        // Every warning is shown before `gravada` is checked, so the reasons for a refusal reach
        // the user.
        for (const QString& aviso : r.avisos)
            MsgAviso(aviso);
        if (!r.gravada)
            return false;
    } catch (const std::exception& e) {
        // Only exceptions derived from std::exception are reported here; any other kind propagates
        // to the caller.
        MsgErro(QStringLiteral("Atenção: Ocorreu um erro ao fazer a inclusão da etiqueta : \n") +
                QString::fromUtf8(e.what()));
        return false;
    }
    // Runs only after a successful write; `d` is passed by reference, so the code shown is
    // whatever `d` holds after Grava.
    EdCodigo->setText(d.Codigo);
    m_operacao.Cancela();
    accept();
    return true;
}

bool TFOpcoesEtiqueta::ExcluiDefinicao(const QString& codigo, const QString& tabela, const QString& pergunta)
{
    // A declined question returns before any database call.
    if (!MsgPergunta(pergunta))
        return false;
    try {
        TGravacaoEtiqueta(Conexao()).Exclui(codigo, tabela);
    } catch (const std::exception& e) {
        MsgErro(QStringLiteral("Atenção: Ocorreu um erro ao tentar apagar o registro : \n") +
                QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

void TFOpcoesEtiqueta::Alterar()
{
    // The quick path applies only when a consultation left a label loaded; otherwise the
    // alteration starts by asking for a code.
    if (!m_consultado || !EtiquetaCarregada()) {
        PedeCodigo(TOpcao::Alteracao);
        return;
    }
    m_operacao.Inicia(TOpcao::Alteracao);
    // Clearing the flag makes a later Alterar or Excluir ask for the code again, instead of
    // reusing this consultation.
    m_consultado = false;
    HabilitaEdicao(true);
    DefineBotoes(false, false, false, false, false, true, true);
    AposAlterarConsultada();
}

void TFOpcoesEtiqueta::Consultar()
{
    PedeCodigo(TOpcao::Consulta);
}

void TFOpcoesEtiqueta::Ok()
{
    // A deletion has already run when its code was confirmed, so Ok only closes the dialog.
    if (m_operacao == TOpcao::Exclusao) {
        accept();
        return;
    }
    if (m_operacao != TOpcao::Inclusao && m_operacao != TOpcao::Alteracao)
        return;
    // An alteration whose code has not yet been confirmed cannot be written.
    if (m_operacao == TOpcao::Alteracao && !EtiquetaCarregada())
        return;
    if (LbImpressos->count() == 0) {
        MsgAviso(m_textosOk.SemCampos);
        return;
    }
    TDefinicaoEtiqueta d = LeForm();
    // The statement is kept even when the write is then refused, so Comando() reports the last
    // attempt.
    m_comando = d.Comando;
    GravaDefinicao(d, m_textosOk.Comando, m_textosOk.Nome);
}

void TFOpcoesEtiqueta::EncerraOpcao()
{
    // Column settings made for a label that will not be stored go too.
    if (m_operacao == TOpcao::Inclusao)
        TGravacaoEtiqueta(Conexao()).CancelaInclusao();
    m_operacao.Cancela();
}

namespace {

// The sheet settings, two a row, each label to the left of its field.
const TItemPagina kMedidasEtiqueta[] = {
    {TDefCampo("Margem Lateral", "EdMargemLateral").Numerico(2), {0, 0}},
    {TDefCampo("Margem Superior", "EdMargemSuperior").Numerico(2), {0, 2}},
    {TDefCampo("Largura", "EdLargura").Numerico(3), {1, 0}},
    {TDefCampo("Altura", "EdAltura").Numerico(3), {1, 2}},
    {TDefCampo("Linhas", "EdLinhas").Numerico(0), {2, 0}},
    {TDefCampo("Colunas", "EdColunas").Numerico(0), {2, 2}},
    {TDefCampo("Fonte", "EdFonte").Numerico(0), {3, 0}},
    {TDefCampo("Tamanho Máximo do Texto", "EdTamanhoTexto").Numerico(0), {3, 2}},
    {TDefCampo("Máscara", "EdMascara"), {4, 0}},
};
// The lengths the product editor allows, in the same order: measures 5
// characters, counts 3, the mask 15.
const int kTamanhosMedidas[] = {5, 5, 5, 5, 3, 3, 3, 3, 15};

} // namespace

TDeclaraPagina TFOpcoesEtiqueta::CriaPainelMedidas()
{
    PnlConfig = new QGroupBox(QStringLiteral("Configuração da Etiqueta  "), this);
    PnlConfig->setObjectName(QStringLiteral("PnlConfig"));
    PnlConfig->setVisible(false);
    return TDeclaraPagina(PnlConfig);
}

void TFOpcoesEtiqueta::DeclaraMedidas(TDeclaraPagina& painel, bool limitado)
{
    // The widgets come back in table order, so index i matches kTamanhosMedidas[i]; for example,
    // index 4 (EdLinhas) gets length 3 and index 8 (EdMascara) gets 15. With `limitado` false the
    // loop does not run at all.
    const QList<QWidget*> feitos = painel.Declara(kMedidasEtiqueta);
    ATRIBUI_DECLARADOS(feitos, EdMargemLateral, EdMargemSuperior, EdLargura, EdAltura, EdLinhas, EdColunas, EdFonte,
                      EdTamanhoTexto, EdMascara);
    for (qsizetype i = 0; limitado && i < feitos.size(); ++i)
        static_cast<QLineEdit*>(feitos.at(i))->setMaxLength(kTamanhosMedidas[i]);
}

void TFOpcoesEtiqueta::MostraMedidas(const TDefinicaoEtiqueta& d, const QStringList& impressos)
{
    EdMargemLateral->SetValor(d.MargemLateral);
    EdMargemSuperior->SetValor(d.MargemSuperior);
    EdLargura->SetValor(d.Largura);
    EdAltura->SetValor(d.Altura);
    EdLinhas->SetValor(d.Linhas);
    EdColunas->SetValor(d.Colunas);
    EdFonte->SetValor(d.Fonte);
    EdTamanhoTexto->SetValor(d.TamanhoTexto);
    EdMascara->setText(d.Mascara);
    EdLarguraCodBarra->SetValor(d.LarguraCodBarra);
    EdAlturaCodBarra->SetValor(d.AlturaCodBarra);
    CkUsaCodBarra->setChecked(d.UsaCodBarra);
    CbCampoCodBarra->clear();
    CbCampoCodBarra->addItems(impressos);
    // A stored index beyond the printed columns (for example 4 when only 3 are printed) selects
    // nothing rather than the wrong column.
    CbCampoCodBarra->setCurrentIndex(d.CampoCodBarra < CbCampoCodBarra->count() ? d.CampoCodBarra : -1);
    // Only 1 selects the second model; every other value falls back to the first.
    CbModelo->setCurrentIndex(d.Modelo == 1 ? 1 : 0);
}

void TFOpcoesEtiqueta::LeMedidas(TDefinicaoEtiqueta& d) const
{
    d.MargemLateral = EdMargemLateral->Valor();
    d.MargemSuperior = EdMargemSuperior->Valor();
    d.Largura = EdLargura->Valor();
    d.Altura = EdAltura->Valor();
    d.Linhas = int(EdLinhas->Valor());
    d.Colunas = int(EdColunas->Valor());
    d.Mascara = EdMascara->text();
    d.Fonte = int(EdFonte->Valor());
    d.TamanhoTexto = int(EdTamanhoTexto->Valor());
    d.LarguraCodBarra = EdLarguraCodBarra->Valor();
    d.AlturaCodBarra = EdAlturaCodBarra->Valor();
    d.UsaCodBarra = CkUsaCodBarra->isChecked();
    // Nothing selected is stored as -1, the same convention MostraMedidas reads back.
    d.CampoCodBarra = CbCampoCodBarra->currentIndex();
    d.Modelo = CbModelo->currentIndex();
}

void TFOpcoesEtiqueta::GravaMedidas(const QString& codigo, const QString& tabela, const TDefinicaoEtiqueta& d)
{
    try {
        // Failures are only reported; there is no return value, so the caller carries on with the
        // panel already hidden.
        TGravacaoEtiqueta(Conexao()).AlteraMedidas(codigo, tabela, d);
    } catch (const std::exception& e) {
        MsgErro(QStringLiteral("Atenção: Ocorreu um erro ao fazer a inclusão da etiqueta : \n") +
                QString::fromUtf8(e.what()));
    }
}

bool TFOpcoesEtiqueta::FechaComEscape()
{
    // Escape closes the innermost thing first: the panel, then the running option through the
    // Cancelar button's own slot. False lets the caller fall back to the default handling.
    if (PnlConfig->isVisible()) {
        PnlConfig->setVisible(false);
        return true;
    }
    if (m_barra.Cancelar->isEnabled()) {
        m_barra.Cancelar->click();
        return true;
    }
    return false;
}
