#include "printing/labels/OpcoesEtiqueta.h"

#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "printing/labels/ConfigCampoEtiqueta.h"
#include "printing/labels/DefinicaoEtiqueta.h"

#include <QLineEdit>
#include <QPointer>

bool TFOpcoesEtiqueta::TeclaFuncao(int n)
{
    return m_barra.TeclaFuncao(n);
}

TConexao* TFOpcoesEtiqueta::Conexao() const
{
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
    if (!ExisteRegistro())
        return false;
    m_operacao.Inicia(opcao);
    LimpaForm();
    EdCodigo->setEnabled(true);
    DefineBotoes(false, false, false, false, false, opcao != TOpcao::Consulta, true);
    EdCodigo->setFocus();
    return true;
}

QString TFOpcoesEtiqueta::PesquisaCodigo(const QString& familia)
{
    QPointer<TFPesquisaEtiquetaProduto> p = new TFPesquisaEtiquetaProduto(this);
    p->Prepara(Conexao(), familia);
    const int r = p->ExecutaModal();
    const QString codigo = p ? p->CodEtiq() : QString();
    delete p.data();
    return r == QDialog::Accepted ? codigo : QString();
}

bool TFOpcoesEtiqueta::GravaDefinicao(TDefinicaoEtiqueta& d, const QString& msgComando, const QString& msgNome)
{
    try {
        const QString recusa = TGravacaoEtiqueta(Conexao()).Grava(d, m_operacao == TOpcao::Inclusao, msgComando, msgNome);
        if (!recusa.isEmpty()) {
            MsgAviso(recusa);
            return false;
        }
    } catch (const std::exception& e) {
        MsgErro(QStringLiteral("Atenção: Ocorreu um erro ao fazer a inclusão da etiqueta : \n") +
                QString::fromUtf8(e.what()));
        return false;
    }
    EdCodigo->setText(d.Codigo);
    m_operacao.Cancela();
    accept();
    return true;
}

bool TFOpcoesEtiqueta::ExcluiDefinicao(const QString& codigo, const QString& tabela, const QString& pergunta)
{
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

void TFOpcoesEtiqueta::EncerraOpcao()
{
    // Column settings made for a label that will not be stored go too.
    if (m_operacao == TOpcao::Inclusao)
        TGravacaoEtiqueta(Conexao()).CancelaInclusao();
    m_operacao.Cancela();
}
