// Product register: location, references, warranty, applications and the
// supplier and promotion checks of the confirmation.
#include "registers/products/FCdProd.h"
#include "registers/products/ConsultasCdProd.h"

#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/DataSetModel.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/ui/Componentes.h"
#include "registers/products/ecommerce/DadosProdutoECommerce.h"
#include "registers/products/settings/FBuscaProduto.h"

#include <QCheckBox>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

// Validates the remaining product fields and the checks run at confirmation: location, references,
// warranty, family, main supplier, promotion dates and grades. Lookups go through the query helper
// from Consultas, and refusals go through FalhaCampo, which answers false after showing the
// field's page. It also loads the product's applications as a checkable list and finds a product
// by reference, loading it as CodProdExit2 does. It reacts to the inactive and fractional boxes,
// and BtRepetirClick copies another product's data into a new one.
bool TFCdProd::CodLocalExit2()
{
    QString codigo = CodLocal->text().trimmed();
    if (!CodLocal->isEnabled() || codigo.isEmpty())
        return true;
    // Only a code that FValidaInteiro accepts is padded, to width 8; other codes are looked up as
    // typed.
    if (FValidaInteiro(codigo))
        codigo = ZeroEsquerda(codigo, 8);
    const TConsultasCdProd consultas = Consultas();
    if (!consultas.ExisteLocal(codigo)) {
        MostraLocalizacao->clear();
        return FalhaCampo(CodLocal, QStringLiteral("Localização não cadastrada."), true);
    }
    CodLocal->setText(codigo);
    MostraLocalizacao->setText(consultas.DescricaoLocal(codigo));
    return true;
}

bool TFCdProd::ReferenciaExit2()
{
    const QString ref = Referencia->text().trimmed();
    // Duplicates are refused only when the REPETIRREF setting is N, and the current product is
    // left out of the search.
    if (!ref.isEmpty() && Param(QStringLiteral("PARAFAT"), QStringLiteral("REPETIRREF")) == QLatin1String("N")
        && Consultas().ReferenciaEmOutroProduto(ref, CodProd->text().trimmed()))
        return FalhaCampo(Referencia, QStringLiteral("Referência já informada."), true);
    // With Farmácia Popular ticked, a blank reference is handed to FValidaFarmaciaPopular.
    if (UsaFarmaciaPopular->isChecked() && ref.isEmpty())
        return FValidaFarmaciaPopular();
    return true;
}

bool TFCdProd::RefFabricanteExit2()
{
    const QString ref = RefFabricante->text().trimmed();
    // In e-commerce mode duplicates are refused whatever the setting, and the message names the
    // product that already has the reference.
    if (!ref.isEmpty()
        && (Param(QStringLiteral("PARAFAT"), QStringLiteral("REPETIRREFFABRIC")) == QLatin1String("N") || ModoECommerce)) {
        const QString outro = Consultas().ProdutoComRefFabricante(ref, CodProd->text().trimmed());
        if (!outro.trimmed().isEmpty())
            return FalhaCampo(RefFabricante,
                              QStringLiteral("Referência de fabricante já informada no produto ") + outro.trimmed(), true);
    }
    if (ModoECommerce && ref.isEmpty())
        return FalhaCampo(RefFabricante, QStringLiteral("Referência de Fabricante não pode ficar em branco."), false);
    return true;
}

bool TFCdProd::FValidaGarantia()
{
    const QString texto = Garantia->text().trimmed();
    // Blank or integer text passes; anything else is cleared with a notice.
    if (texto.isEmpty() || FValidaInteiro(texto))
        return true;
    MsgInformacao(QStringLiteral("Digite apenas números."));
    Garantia->clear();
    Garantia->setFocus();
    return false;
}

bool TFCdProd::FValidaFornecedorAtivo()
{
    // Checked only while including or altering with a code filled in; the code is padded to width
    // 6 before the lookup.
    if ((OpcaoProd != TOpcao::Inclusao && OpcaoProd != TOpcao::Alteracao) || edCodFornec->text().trimmed().isEmpty())
        return true;
    const QString codigo = ZeroEsquerda(edCodFornec->text().trimmed(), 6);
    const auto fornecedor = Consultas().Fornecedor(codigo);
    // An unknown supplier passes here; only an inactive one is refused, which clears the code and
    // opens the prices page.
    if (!fornecedor || fornecedor->ativo)
        return true;
    MsgInformacao(QStringLiteral("O fornecedor ") + codigo + QStringLiteral(" - ") + fornecedor->nome
                  + QStringLiteral(" não poderá ser utilizado como \"Principal Fornecedor\" pois o mesmo está DESATIVADO."));
    edCodFornec->clear();
    PageProdutos->setCurrentWidget(Precos);
    edCodFornec->setFocus();
    return false;
}

bool TFCdProd::FValidaFimPromocao()
{
    // Without a start date nothing is checked; equal start and end dates pass.
    if (DataIniPromocao->Vazia())
        return true;
    if (DataFimPromocao->Vazia()) {
        // Enabled first so FalhaCampo can focus it.
        DataFimPromocao->setEnabled(true);
        return FalhaCampo(DataFimPromocao,
                          QStringLiteral("A data final do período de preço promocional, não pode ficar em branco."),
                          false, Precos);
    }
    if (DataFimPromocao->DataValor() < DataIniPromocao->DataValor())
        return FalhaCampo(DataIniPromocao, QStringLiteral("A data inicial não pode ser maior que a data final."), false,
                          Precos);
    return true;
}

// Loads the product with the typed reference and sets the controls as CodProdExit2 does for
// altering or viewing, keeping focus on the reference when altering.
void TFCdProd::FLocalizaPorReferencia()
{
    const QString ref = Referencia->text().trimmed();
    if (ref.isEmpty())
        return;
    const QString codigo = Consultas().ProdutoPorReferencia(ref);
    if (codigo.isEmpty()) {
        MsgAviso(QStringLiteral("Código não encontrado."));
        Referencia->setFocus();
        return;
    }
    CodProdMostrar = codigo;
    PMostraDados();
    if (OpcaoProd == TOpcao::Alteracao) {
        PCamposEnabled();
        PAplicaRegraFator();
        CodProd->setEnabled(false);
        Botao("BtOk", true);
        Referencia->setFocus();
    } else if (OpcaoProd == TOpcao::Consulta) {
        Botao("BtOk", false);
        PTestaPermissao();
        PCamposNaoEnabled();
        findChild<QPushButton*>(QStringLiteral("BtCancelar"))->setFocus();
        CalculaCusto->setEnabled(true);
        ProdutoSelecionado = true;
    }
}

void TFCdProd::PCarregaAplicacoes()
{
    if (!m_recarregarAplicacoes)
        return;
    ListaAplic->clear();
    for (const auto& [aplicacao, marcada] : Consultas().Aplicacoes(CodProd->text().trimmed())) {
        // Each item is shown with a leading space, which AplicacoesMarcadas strips with mid(1).
        auto* item = new QListWidgetItem(QStringLiteral(" ") + aplicacao, ListaAplic);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(marcada ? Qt::Checked : Qt::Unchecked);
    }
    // Cleared so that later calls keep the user's ticks until PMostraDados raises the flag again.
    m_recarregarAplicacoes = false;
}

QStringList TFCdProd::AplicacoesMarcadas() const
{
    QStringList r;
    for (int i = 0; i < ListaAplic->count(); ++i)
        if (ListaAplic->item(i)->checkState() == Qt::Checked)
            r << ListaAplic->item(i)->text().mid(1);
    return r;
}

bool TFCdProd::FValidaFamilia()
{
    const QString texto = CodFamilia->text().trimmed();
    if (!CodFamilia->isEnabled())
        return true;
    if (texto.isEmpty()) {
        // The optical configuration needs a family on every product.
        if (Param(QStringLiteral("PARACAD"), QStringLiteral("DADOSOFTALMOLOGICOSCLI")) == QLatin1String("S")
            && Param(QStringLiteral("PARACAD"), QStringLiteral("GRAVARRECEITAS")) == QLatin1String("P"))
            return FalhaCampo(CodFamilia, QStringLiteral("O campo família não pode ficar em branco."), false);
        return true;
    }
    // The code is padded to width 2 before the lookup and written back once found.
    const QString codigo = ZeroEsquerda(texto, 2);
    if (!Consultas().ExisteFamilia(codigo))
        return FalhaCampo(CodFamilia, QStringLiteral("Família não cadastrada."), true);
    CodFamilia->setText(codigo);
    return true;
}

void TFCdProd::DesativadoClick()
{
    // Fractional sale and serial or batch control exclude each other.
    if (Fracionado->isEnabled() && Fracionado->isChecked()) {
        // When refused, the box is unticked and the rest of the handler is skipped.
        if (const QString recusa = TRegrasControlesProduto::RecusaFracionado(ControleSerie->text(), ControleLote->text());
            !recusa.isEmpty()) {
            MsgInformacao(recusa);
            Fracionado->setChecked(false);
            return;
        }
    }
    Desativado->setStyleSheet(Desativado->isChecked() ? QStringLiteral("color: red") : QString());
    // When altering in e-commerce mode, TDmProdutoECommerce gets the code and whether the product
    // is now active, and may return a notice.
    if (ModoECommerce && OpcaoProd == TOpcao::Alteracao) {
        const QString aviso =
            TDmProdutoECommerce(Conexao()).MensagemAtivacaoFilhos(CodProd->text().trimmed(), !Desativado->isChecked());
        if (!aviso.isEmpty())
            MsgInformacao(aviso);
    }
}

void TFCdProd::BtRepetirClick()
{
    const QString codigo = TFBuscaProduto::FBuscaProduto(Conexao());
    if (codigo.trimmed().isEmpty())
        return;
    if (!Consultas().ExisteProduto(codigo.trimmed())) {
        MsgInformacao(QStringLiteral("Produto não localizado."));
        return;
    }
    // The copied product's data fill the screen; the save makes a new product.
    const TMaquinaOpcao opcao = OpcaoProd;
    CodProdMostrar = codigo.trimmed();
    PMostraDados();
    OpcaoProd = opcao;
    ProdutoEmCopia = true;
    CodProdOrigemCopia = codigo.trimmed();
    // The code is emptied and the source code kept in CodProdOrigemCopia, with navigation turned
    // off while copying.
    CodProd->clear();
    setWindowTitle(QStringLiteral("Cadastro de Produtos - Cópia do produto: ") + CodProdOrigemCopia + QStringLiteral(" - ")
                   + Descricao->text());
    Botao("BtAnterior", false);
    Botao("BtProximo", false);
    TipoProd->setFocus();
}

bool TFCdProd::FConfirmaCadastroGrade()
{
    // Answers true when the grade dialog is to open instead of saving.
    const int k = TipoGradeMarcado();
    // A kind other than the current one, with the editor not yet opened, clicks btGrade and
    // answers false.
    if (GradeAtual != 0 && GradeAtual != k && !m_gradeDialogoAberto) {
        btGrade->click();
        return false;
    }
    // A kind with no grades asks the user: yes answers true, and no unticks the kind through
    // DesmarcaTipoGrade and answers false.
    if (k > 0 && ListaGrades().isEmpty()) {
        if (MsgPergunta(QStringLiteral("O produto ") + Descricao->text().trimmed()
                        + QStringLiteral(" não possui grade cadastrada.\rCaso não seja cadastrado uma grade para o produto, o "
                                         "mesmo será salvo como produto sem grade.\rDeseja cadastrar uma grade?")))
            return true;
        DesmarcaTipoGrade(true);
    }
    return false;
}
