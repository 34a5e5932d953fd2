// Product register: code, type, group, sub-group, descriptions and units.
#include "registers/products/FCdProd.h"
#include "core/pesquisa/EscolhePesquisa.h"
#include "registers/products/ConsultasCdProd.h"

#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/pesquisa/Pesquisas.h"
#include "core/db/DataSetModel.h"
#include "core/ui/Componentes.h"
#include "registers/products/ProdutoTexto.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

// Validates a product's identity fields: code, kind, group, subgroup, descriptions, units and the
// conversion rule. Each ...Exit2 handler answers true to let focus or the confirmation continue
// and false to stop it. Most failures go through FalhaCampo, which always answers false after
// warning, switching to the field's page, clearing the field when asked and focusing it. Handlers
// read m_confirmando to tell a confirmation from a field exit. CodProdExit2 completes the typed
// code, loads the product through PMostraDados and sets the controls for the current option.
bool TFCdProd::FalhaCampo(QWidget* campo, const QString& mensagem, bool limpa, QWidget* pagina)
{
    MsgAviso(mensagem);
    PageProdutos->setCurrentWidget(pagina ? pagina : DadosIniciais);
    if (limpa)
        if (auto* e = qobject_cast<QLineEdit*>(campo))
            e->clear();
    if (pagina == DadosTributarios)
        MostraCampoTributo(campo);
    else if (campo->isEnabled())
        campo->setFocus();
    return false;
}

// Completes the code from the ZeroEsquerda result of width 6, according to ModoCodigoProduto. For
// 000123 and company 0105, mode 1 gives 01 plus 0123 = 010123, mode 3 gives 1 plus 00123 = 100123,
// and any other mode keeps 000123.
QString TFCdProd::CodigoCompleto(const QString& digitado) const
{
    const QString cheio = ZeroEsquerda(digitado.trimmed(), 6);
    const QString empresa = LoginContext().CodEmpresa;
    if (ModoCodigoProduto == 1)
        return empresa.left(2) + cheio.mid(2, 4);
    if (ModoCodigoProduto == 3)
        return empresa.mid(1, 1) + cheio.mid(1, 5);
    return cheio;
}

// A disabled code field passes unchecked; alteration disables it once a product is loaded.
bool TFCdProd::CodProdExit2()
{
    if (!CodProd->isEnabled())
        return true;
    if (CodProd->text().trimmed().isEmpty())
        return FalhaCampo(CodProd, QStringLiteral("Código não pode ficar em branco."), false);
    const QString codigo = CodigoCompleto(CodProd->text());
    CodProd->setText(codigo);
    CodProdMostrar = codigo;
    const bool existe = Consultas().ExisteProduto(codigo);
    // A new code is accepted only when including; in any other option the code must exist, or it
    // is cleared.
    if (!existe) {
        if (OpcaoProd == TOpcao::Inclusao)
            return true;
        return FalhaCampo(CodProd, QStringLiteral("Código não cadastrado."), true);
    }
    // Mode 2 refuses an existing code on inclusion; in other modes an existing code on inclusion
    // is loaded like any other.
    if (OpcaoProd == TOpcao::Inclusao && ModoCodigoProduto == 2)
        return FalhaCampo(CodProd, QStringLiteral("Código já cadastrado."), true);
    PMostraDados();
    // After the load the controls follow the option: deletion goes straight to PExclui, viewing
    // locks the fields and leaves only Cancel, and alteration unlocks them, locks the code and
    // reruns the kind rules.
    if (OpcaoProd == TOpcao::Exclusao) {
        PExclui(0);
    } else if (OpcaoProd == TOpcao::Consulta) {
        Botao("BtOk", false);
        PTestaPermissao();
        PCamposNaoEnabled();
        Botao("BtCancelar", true);
        findChild<QPushButton*>(QStringLiteral("BtCancelar"))->setFocus();
        ProdutoSelecionado = true;
        CalculaCusto->setEnabled(true);
        OutrosFornecedores->setEnabled(true);
    } else if (OpcaoProd == TOpcao::Alteracao) {
        PCamposEnabled();
        PAplicaRegraFator();
        CodProd->setEnabled(false);
        Botao("BtOk", true);
        Botao("BtAnterior", false);
        Botao("BtProximo", false);
        TipoProd->setFocus();
        TipoProdChange();
    }
    return true;
}

// The combo index is the letter's position in TPIS (T 0, P 1, I 2, S 3). IPI values are kept only
// for P and ISS only for S, and the rest are zeroed. Each one is editable only while including or
// altering.
void TFCdProd::TipoProdChange()
{
    const QString t = TipoProd->text().trimmed();
    if (t.isEmpty()) {
        MostraTipoProd->setCurrentIndex(-1);
    } else {
        const int i = QStringLiteral("TPIS").indexOf(t);
        // A letter outside TPIS leaves the combo as it was; TipoProdExit2 refuses it.
        if (i >= 0)
            MostraTipoProd->setCurrentIndex(i);
    }
    const bool editando = OpcaoProd == TOpcao::Inclusao || OpcaoProd == TOpcao::Alteracao;
    const bool ipi = t == QLatin1String("P");
    if (!ipi) {
        AliqIPI->SetValor(0);
        ValorIPI->SetValor(0);
    }
    AliqIPI->setEnabled(ipi && editando);
    ValorIPI->setEnabled(ipi && editando);
    const bool servico = t == QLatin1String("S");
    if (!servico)
        AliqISS->SetValor(0);
    AliqISS->setEnabled(servico && editando);
    MostraGrupoNfse();
    // Accepting a zero price also requires the CONTROLESERIE setting of PARAFAT to be S.
    AceitaPrecoZero->setEnabled(servico && editando
                                && Param(QStringLiteral("PARAFAT"), QStringLiteral("CONTROLESERIE")) == QLatin1String("S"));
}

bool TFCdProd::TipoProdExit2()
{
    const QString t = TipoProd->text().trimmed();
    // A blank kind passes on a field exit but fails on confirmation.
    if (!t.isEmpty() || m_confirmando) {
        if (t.isEmpty() || !QStringLiteral("TPIS").contains(t)) {
            MostraTipoProd->setCurrentIndex(-1);
            TipoProd->clear();
            return FalhaCampo(TipoProd,
                              QStringLiteral("Indicador de produção inválido.\rSelecione (T)erceiros, (P)rópria, "
                                             "(S)erviço ou (I)mportado."),
                              true);
        }
        MostraTipoProd->setCurrentIndex(t == QLatin1String("S") ? 3 : t == QLatin1String("I") ? 2 : t == QLatin1String("P") ? 1 : 0);
    }
    return true;
}

void TFCdProd::CarregaSubGrupos()
{
    MostraSubGrupo->clear();
    for (const auto& [codigo, descricao] : Consultas().SubGrupos(ZeroEsquerda(CodGrupo->text().trimmed(), 3)))
        MostraSubGrupo->addItem(descricao, codigo);
    // findData returns -1 when the subgroup is not in the group's list, so nothing is selected.
    MostraSubGrupo->setCurrentIndex(MostraSubGrupo->findData(CodSubGrupo->text().trimmed()));
}

// With confirmacao, a group that is not found is cleared and given the shorter message; without
// it, a blank group opens the group search.
bool TFCdProd::CodGrupoExit(bool confirmacao)
{
    DefineStatus(1, QString());
    QString codigo = CodGrupo->text().trimmed();
    if (!codigo.isEmpty()) {
        codigo = ZeroEsquerda(codigo, 3);
        const TConsultasCdProd consultas = Consultas();
        const QString nome = consultas.DescricaoGrupo(codigo);
        const bool existe = consultas.ExisteGrupo(codigo);
        if (!existe)
            return FalhaCampo(CodGrupo,
                              confirmacao ? QStringLiteral("Grupo não cadastrado.")
                                          : QStringLiteral("Não existem grupos cadastrados com esse código."),
                              confirmacao);
        CodGrupo->setText(codigo);
        MostraGrupo->setText(nome.trimmed());
        // The subgroup is cleared only when the user leaves for a group other than the one loaded
        // with the product.
        if (!confirmacao && codigo != m_grupoDoProduto)
            CodSubGrupo->clear();
        return true;
    }
    if (!confirmacao) {
        if (const TResultadoPesquisa r = FEscolhePesquisa<TFFiltroGr>(this, ResultadoFiltroGr()); !r.Vazio()) {
            CodGrupo->setText(r.Codigo);
            MostraGrupo->setText(r.Descricao);
        }
    }
    // In e-commerce mode the group is required, even after a search that picked nothing.
    if (ModoECommerce && CodGrupo->text().trimmed().isEmpty())
        return FalhaCampo(CodGrupo, QStringLiteral("Código de grupo não pode ficar em branco."), false);
    return true;
}

bool TFCdProd::CodSubGrupoExit2()
{
    DefineStatus(1, QString());
    QString codigo = CodSubGrupo->text().trimmed();
    if (codigo.isEmpty())
        return true;
    codigo = ZeroEsquerda(codigo, 3);
    // The check uses the trimmed group field as it stands.
    if (!Consultas().ExisteSubGrupo(CodGrupo->text().trimmed(), codigo))
        return FalhaCampo(CodSubGrupo, QStringLiteral("Subgrupo não cadastrado para grupo."), true);
    CodSubGrupo->setText(codigo);
    return true;
}

// The text is run through FRemoveAcentos and FLimpaEspacos. The warning appears only when accent
// removal changed the text, so a change in spacing alone is applied silently. With ambas, the
// other two descriptions are cleaned too.
void TFCdProd::PValidaCaracteresDescricao(QLineEdit* edit, bool ambas)
{
    const QString antes = FLimpaEspacos(edit->text());
    edit->setText(FLimpaEspacos(FRemoveAcentos(edit->text())));
    if (edit->text() == antes)
        return;
    if (ambas)
        for (QLineEdit* outra : {Descricao, Descricao2, Descricao3})
            if (outra != edit)
                outra->setText(FLimpaEspacos(FRemoveAcentos(outra->text())));
    MsgAviso(FMensagemCaracteresDescricao());
}

bool TFCdProd::DescricaoExit2()
{
    // On confirmation, all three descriptions are cleaned together.
    PValidaCaracteresDescricao(Descricao, m_confirmando);
    if (Descricao->text().trimmed().isEmpty())
        return FalhaCampo(Descricao, QStringLiteral("Descrição não pode ficar em branco."), false);
    return true;
}

// A unit typed without spaces, of two characters at least.
bool TFCdProd::ValidaUnidade(QLineEdit* campo, const QString& branco, const QString& curta)
{
    campo->setText(FLimpaEspacos(campo->text()));
    if (campo->text().isEmpty())
        return FalhaCampo(campo, branco, false);
    if (campo->text().size() == 1) {
        MsgInformacao(curta, QStringLiteral("Alerta"));
        // Refused from Ok on another page: the unit's page comes back.
        MostraPaginaDoControle(campo);
        campo->setFocus();
        return false;
    }
    return true;
}

bool TFCdProd::UnidadeEntExit2()
{
    if (!UnidadeEnt->isEnabled())
        return true;
    if (!ValidaUnidade(UnidadeEnt, QStringLiteral("Unidade de entrada não pode ficar em branco."),
                       QStringLiteral("Unidade de entrada não pode ter menos de 2 caracteres.")))
        return false;
    // On a new product, the exit unit copies the entry unit while it is still blank, but not
    // during confirmation.
    if (!m_confirmando && OpcaoProd == TOpcao::Inclusao && UnidadeSaida->text().trimmed().isEmpty())
        UnidadeSaida->setText(UnidadeEnt->text());
    return true;
}

bool TFCdProd::UnidadeSaidaExit2()
{
    if (!UnidadeSaida->isEnabled())
        return true;
    if (!ValidaUnidade(UnidadeSaida, QStringLiteral("Unidade de saida não pode ficar em branco."),
                       QStringLiteral("Unidade de saída não pode ter menos de 2 caracteres.")))
        return false;
    // PAplicaRegraFator decides whether the factor is editable; when it is not, the factor is
    // zeroed and the M/D field emptied.
    PAplicaRegraFator();
    if (!FatorConversao->isEnabled()) {
        FatorConversao->SetValor(0);
        MultDivide->clear();
    }
    return true;
}

bool TFCdProd::MultDivideExit2()
{
    // Equal units need no rule; otherwise only M or D is accepted and blank is refused.
    if (UnidadeEnt->text().trimmed() == UnidadeSaida->text().trimmed())
        return true;
    const QString v = MultDivide->text().trimmed();
    if (!v.isEmpty() && v != QLatin1String("M") && v != QLatin1String("D"))
        return FalhaCampo(MultDivide,
                          QStringLiteral("Digite M -> Multiplica pelo fator de conversão ou ,\rD -> Divide pelo "
                                         "fator de conversão."),
                          false);
    if (v.isEmpty())
        return FalhaCampo(MultDivide, QStringLiteral("Campo multiplica/divide não pode ficar em branco."), false);
    return true;
}
