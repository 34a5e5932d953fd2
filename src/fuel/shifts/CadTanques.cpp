/*
 * Registers the signed-on branch's fuel tanks on the standard register screen. The constructor
 * declares the fields, hands kConfigTFCadTanques to the base class and reopens TANQUES filtered by
 * the branch. MostraRegistro loads the product description, the movement flag and ProdutoAnterior.
 * The movement flag then locks the product during an alteration and refuses deletion. On Ok,
 * AntesGravar writes the log row and the tank's grade through TGravaTanques, passing the new
 * product and ProdutoAnterior. Deletion removes the grade, writes the log and deletes the tank in
 * one transaction. CodProdExit2 is the product field's check: it offers a search when the field is
 * blank and accepts only products of the login's fuel group.
 */
#include "fuel/shifts/CadTanques.h"
#include "core/pesquisa/EscolhePesquisa.h"

#include "core/ui/AvisoExclusao.h"
#include "core/db/Dicionario.h"
#include "core/db/TamanhoColunas.h"

#include "core/Escritores.h"
#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/ParamEcf.h"
#include "core/Mensagens.h"
#include "core/db/DataSet.h"
#include "core/db/Transacao.h"
#include "core/db/DataSetModel.h"
#include "core/pesquisa/Pesquisas.h"
#include "core/ui/AbreTela.h"
#include "core/ui/Componentes.h"
#include "fuel/shifts/GradeTanque.h"
#include "fuel/shifts/GravaTanques.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Points at the open screen once the constructor finishes; being a QPointer, it reads null after
// the form is destroyed.
QPointer<TFCadTanques> FCadTanques;

namespace {
// In ColunasLista each entry is a report title and a three-digit number, separated by semicolons;
// the numbers grow from 000 to 120 and stay below LarguraLista (159), which PGeraImpressao passes
// to the writer with the titles.
const TConfigCadastro kConfigTFCadTanques{
    .NomeTabela = QStringLiteral("TANQUES"),
    .OrdemChave = QStringLiteral("CODTANQUE"),
    .CampoBusca = QStringLiteral("CODTANQUE"),
    .NomeIntegracao = QStringLiteral("Tanques"),
    .MsgTabelaVazia = QStringLiteral("Não há nenhum tanque cadastrado !"),
    .MsgChaveBranco = QStringLiteral("O Código do tanque não pode ficar em branco !"),
    .MsgChaveNaoCadastrada = QStringLiteral("Código não cadastrado !"),
    .MsgChaveJaCadastrada = QStringLiteral("Código do tanque já Cadastrado !"),
    .MsgConfirmaExclusao = QStringLiteral("Confirma Exclusão deste Tanque ?"),
    .TituloLista = QStringLiteral("Relatorio de Tanques"),
    .ColunasLista = {QStringLiteral("Codigo,000;Descricao,008;Ativo,040;Nº Bicos,050;Capacidade,062;Lt. Maxima,074;"
        "Lt. Minima,086;Codigo Tabela SEF,098;Produto,120")},
    .LarguraLista = 159,
    .NomeGrade = QStringLiteral("GridTanques"),
    .ColunasGrade = {QStringLiteral("CODTANQUE"), QStringLiteral("DESCRICAO")},
    .TitulosGrade = {QStringLiteral("CÓDIGO"), QStringLiteral("DESCRIÇÃO")},
};
}

TFCadTanques::TFCadTanques(QWidget* pai) : TCadastroPadrao(pai)
{
    setObjectName(QStringLiteral("FCadTanques"));
    setWindowTitle(QStringLiteral("Cadastro de Tanques de Combustíveis"));

    // The tank code is the key; the input mask shapes what is typed, which is why LimpaCampos puts
    // the cursor back at 0.
    CodTanque = Campo(TDefCampo(QStringLiteral("Código:"), QStringLiteral("CodTanque"), QStringLiteral("CODTANQUE"))
                          .Mascara(QStringLiteral(">NN/NN;_")).Largura(60).Chave());
    // Inativo is not declared through Campo: MostraRegistro sets it from ATIVO and PGravaCampos
    // writes it back.
    Inativo = new QCheckBox(QStringLiteral("Inativo"), PainelCampos());
    Inativo->setObjectName(QStringLiteral("Inativo"));
    Coloca(nullptr, Inativo);
    Descricao = Campo(TDefCampo(QStringLiteral("Descrição:"), QStringLiteral("Descricao"), QStringLiteral("DESCRICAO"))
                          .Tamanho(30).Largura(220).Maiusculas().NovaLinha()
                          .Obrigatorio(QStringLiteral("O campo descrição não pode ficar em branco !")));
    Campo(TDefCampo(QStringLiteral("Nº de Bicos:"), QStringLiteral("NumBicos"), QStringLiteral("NUMBICOS")).Numerico(0).Largura(60));
    // Leaving the product runs CodProdExit2 as the field's check.
    CodProd = Campo(TDefCampo(QStringLiteral("Produdo:"), QStringLiteral("CodProd"), QStringLiteral("CODPROD"))
                        .Tamanho(6).Largura(70).NovaLinha().Valida([this] { return CodProdExit2(); }));
    MostraProd = new QLabel(PainelCampos());
    MostraProd->setObjectName(QStringLiteral("MostraProd"));
    Coloca(nullptr, MostraProd);
    auto* incProd = new QPushButton(QStringLiteral("+"), PainelCampos());
    incProd->setObjectName(QStringLiteral("BtIncProd"));
    incProd->setToolTip(QStringLiteral("Inclui Segmento"));
    incProd->setProperty(PropriedadeTag, 99); // always available
    // The button only opens the product register; MostraProd is not refreshed here, the check on
    // CodProd does that.
    connect(incProd, &QPushButton::clicked, this, [] { AbreTela(QStringLiteral("TFCdProd")); });
    Coloca(nullptr, incProd);
    Campo(TDefCampo(QStringLiteral("Capacidade:"), QStringLiteral("Capacidade"), QStringLiteral("CAPACIDADE")).Numerico(3).NovaLinha());
    Campo(TDefCampo(QStringLiteral("Diâmetro:"), QStringLiteral("Diametro"), QStringLiteral("DIAMETRO")).Numerico(3));
    Campo(TDefCampo(QStringLiteral("Comprimento:"), QStringLiteral("Comprimento"), QStringLiteral("COMPRIMENTO")).Numerico(3));
    Campo(TDefCampo(QStringLiteral("Litragem Máxima:"), QStringLiteral("LtMaxima"), QStringLiteral("LTMAXIMO")).Numerico(3).NovaLinha());
    Campo(TDefCampo(QStringLiteral("Litragem Mínima:"), QStringLiteral("LtMinima"), QStringLiteral("LTMINIMO")).Numerico(3));
    Campo(TDefCampo(QStringLiteral("Código Tabela SEF"), QStringLiteral("CodTabSef"), QStringLiteral("CODTABSEF"))
              .Tamanho(20).Maiusculas().NovaLinha());

    Configura(kConfigTFCadTanques);
    Prepara();
    // The tank's grade bears its description: no longer than that column holds.
    const int tamanhoGrade = FTamanhoColuna(Conexao(), QStringLiteral("GRADE"), QStringLiteral("DESCRICAO"));
    // Example: Descricao is declared with 30 characters; if GRADE.DESCRICAO holds 25 the edit is
    // cut to 25, and a returned size of 0 or less leaves 30.
    if (tamanhoGrade > 0 && Descricao->maxLength() > tamanhoGrade)
        Descricao->setMaxLength(tamanhoGrade);
    // The tanks of the signed-on branch (the key within it is the code).
    Tabela().Close();
    Tabela().SetWhere(QStringLiteral("CODEMPRESA = :PEmpresaFiltro"));
    // Every read of this screen is limited to the branch code of the login, so codes only need to
    // be unique inside a branch.
    Tabela().ParamByName(QStringLiteral("PEmpresaFiltro")).SetAsString(LoginContext().CodEmpresa);
    Tabela().Open();
    FCadTanques = this;
}

// Returns true to accept the product and false to keep the user on it. A disabled field is the
// product locked by movements and is accepted unchecked. A blank code is refused when Ok has the
// focus; otherwise the search fills it, and a search left blank returns the focus with true.
bool TFCadTanques::CodProdExit2()
{
    if (!CodProd->isEnabled())
        return true;
    if (CodProd->text().trimmed().isEmpty()) {
        MostraProd->clear();
        // Blank while Ok is being pressed means the tank would be saved without a product, so this
        // path refuses instead of opening the search.
        if (focusWidget() == static_cast<QWidget*>(Botao("BtOk")))
            return Recusa(CodProd, QStringLiteral("O campo código do produto não pode ficar em branco !"), false);
        // Left blank with Enter: the product search.
        CodProd->setText(FEscolheProdutoPesquisa(this).Codigo);
        if (CodProd->text().trimmed().isEmpty()) {
            Foca(CodProd);
            return true;
        }
    }
    const QString codigo = CodProd->text().trimmed();
    // The code is padded to six characters before any lookup: "42" becomes "000042".
    CodProd->setText(ZeroEsquerda(codigo, 6));
    if (!Regras().ProdutoExiste(CodProd->text())) {
        MostraProd->clear();
        return Recusa(CodProd, QStringLiteral("Produto não cadastrado !"));
    }
    const QString grupo = Regras().GrupoProduto(CodProd->text());
    // Read again: the group may have been set since the program started.
    AtualizaGrupoCombustivel(Conexao());
    const QString combustivel = LoginContext().GrupoCombustivel;
    // Both sides are trimmed, and an empty fuel group fails every product, so nothing is accepted
    // until the group exists.
    if (combustivel.trimmed().isEmpty() || grupo.trimmed() != combustivel.trimmed()) {
        MsgInformacao(MsgSoGrupoCombustivel(combustivel));
        MostraProd->clear();
        // A product of another group is cleared. Without a fuel group set the
        // code stays: once the group is set, Ok again saves the tank as typed.
        if (combustivel.trimmed().isEmpty())
            CodProd->selectAll();
        else
            CodProd->clear();
        Foca(CodProd);
        return false;
    }
    MostraProd->setText(Regras().DescricaoProduto(CodProd->text()));
    return true;
}

// Besides the declared fields, this resets what the base does not know about, so a new record does
// not inherit the previous tank's movement lock.
void TFCadTanques::LimpaCampos()
{
    TCadastroPadrao::LimpaCampos();
    Inativo->setChecked(false);
    MostraProd->clear();
    TemMovimentos = false;
    // An emptied mask edit keeps its cursor at the end: typing starts at the front.
    CodTanque->setCursorPosition(0);
}

// The base enables the declared fields first; only afterwards is CodProd disabled again, so
// swapping the two steps would let the base re-enable a locked product.
void TFCadTanques::HabilitaCampos(bool habilita)
{
    TCadastroPadrao::HabilitaCampos(habilita);
    Inativo->setEnabled(habilita);
    // The fuel of a tank with movements stays.
    if (habilita && Opcao == TOpcao::Alteracao && TemMovimentos)
        CodProd->setEnabled(false);
}

void TFCadTanques::MostraRegistro()
{
    TCadastroPadrao::MostraRegistro();
    // Only a stored "N" marks the tank inactive; null or any other value shows it active.
    Inativo->setChecked(Tabela().FieldByName(QStringLiteral("ATIVO")).AsString() == QLatin1String("N"));
    const QString prod = Tabela().FieldByName(QStringLiteral("CODPROD")).AsString().trimmed();
    MostraProd->setText(Regras().DescricaoProduto(prod));
    // Checked once per displayed record; HabilitaCampos and PodeExcluir read this flag instead of
    // querying again.
    TemMovimentos = FTemMovimentos(prod, Tabela().FieldByName(QStringLiteral("CODTANQUE")).AsString());
    // Kept so that AntesGravar can tell GravaGrade which product the tank had before the
    // alteration.
    ProdutoAnterior = prod;
}

// For Lista, when its button is enabled, the user picks the order, the base emits the report in
// that order, and the table goes back to the key order afterwards; every other option goes
// straight to the base.
void TFCadTanques::IniciaOpcao(TOpcao opcao)
{
    if (opcao == TOpcao::Lista && Botao("BtLista")->isEnabled()) {
        const bool alfabetica = MsgPergunta(QStringLiteral("Deseja emitir relatório em ordem alfabética ?\rRespondendo "
                                                           "\"Não\" o mesmo saíra em ordem de código."));
        ReordenaTabela(alfabetica ? QStringLiteral("DESCRICAO") : QStringLiteral("CODTANQUE"));
        TCadastroPadrao::IniciaOpcao(opcao);
        ReordenaTabela(OrdemChave);
        return;
    }
    TCadastroPadrao::IniciaOpcao(opcao);
}

// Builds a new rules object on each call from the connection, the branch and the log flag; nothing
// is kept between calls.
TGravaTanques TFCadTanques::Regras() const
{
    return TGravaTanques(Conexao(), LoginContext().CodEmpresa, LoginContext().UsarLog);
}

bool TFCadTanques::FTemMovimentos(const QString& codProd, const QString& codTanque)
{
    return Regras().TemMovimentos(codProd, codTanque);
}

// Relies on TemMovimentos from MostraRegistro, so it reflects the record last shown.
bool TFCadTanques::PodeExcluir()
{
    if (TemMovimentos) {
        MsgInformacao(QStringLiteral("Existem movimentos deste tanque. O tanque não pode ser excluído!"));
        return false;
    }
    return true;
}

void TFCadTanques::PGravaCampos(bool inclusao)
{
    TCadastroPadrao::PGravaCampos(inclusao);
    // The branch is written only on inclusion; an alteration keeps the branch the row already has.
    if (inclusao)
        Tabela().FieldByName(QStringLiteral("CODEMPRESA")).SetAsString(LoginContext().CodEmpresa);
    // Checked stores "N"; unchecked stores null rather than another letter.
    Tabela().FieldByName(QStringLiteral("ATIVO")).SetValue(Inativo->isChecked() ? QVariant(QStringLiteral("N")) : QVariant());
}

void TFCadTanques::GravaLog(const QString& tabela, const QString& chave, const QString& acao)
{
    Regras().GravaLog(tabela, chave, acao);
}

void TFCadTanques::AntesGravar()
{
    // Runs in the Ok transaction: the tank, its grade rows, the product and
    // the log rows are written together or not at all.
    const TOpcao opcao = Opcao;
    // Opcao is copied before the base call, and the copy decides whether the log and grade are
    // written.
    TCadastroPadrao::AntesGravar();
    if (opcao != TOpcao::Inclusao && opcao != TOpcao::Alteracao)
        return;
    const QString empresa = LoginContext().CodEmpresa;
    const QString codTanque = Tabela().FieldByName(QStringLiteral("CODTANQUE")).AsString();
    const QString prod = Tabela().FieldByName(QStringLiteral("CODPROD")).AsString().trimmed();
    // The log key is the branch followed by the tank code: branch "01" and tank "T1" give "01T1".
    GravaLog(QStringLiteral("TANQUES"), empresa + codTanque, opcao == TOpcao::Inclusao ? QStringLiteral("I") : QStringLiteral("A"));
    Regras().GravaGrade(opcao == TOpcao::Inclusao, codTanque, Tabela().FieldByName(QStringLiteral("DESCRICAO")).AsString(),
                        prod, ProdutoAnterior);
    // Updated after writing so that a further save in the same session compares against the
    // product just saved.
    ProdutoAnterior = prod;
}

void TFCadTanques::AposFalhaGravacao()
{
    // The Ok transaction rolled back, but the posted row is still in the
    // table's memory: read the tanks again so that a retry finds the table
    // as the database has it, and stand again on the tank being changed.
    TCadastroPadrao::AposFalhaGravacao();
    Tabela().Close();
    Tabela().Open();
    // Only an alteration has a row in the database to stand on again; an inclusion that failed was
    // never written.
    if (Opcao == TOpcao::Alteracao)
        Tabela().Locate(QStringLiteral("CODTANQUE"), CodTanque->text());
}

// The notice object exists for the whole call and is told of the deletion only after the commit.
// Inside the transaction the grade goes first, then the log row, then the tank. An exception skips
// Confirma and Excluido and shows its message.
void TFCadTanques::ExcluiRegistro(bool daGrade)
{
    TAvisoExclusao aviso(this);
    if (PodeExcluir() && MsgPergunta(MsgConfirmaExclusao, TituloConfirmaExclusao)) {
        const QString empresa = LoginContext().CodEmpresa;
        const QString codTanque = Tabela().FieldByName(QStringLiteral("CODTANQUE")).AsString();
        const QString prod = Tabela().FieldByName(QStringLiteral("CODPROD")).AsString().trimmed();
        try {
            TTransacao transacao(Conexao());
            Regras().ExcluiGrade(codTanque, prod);
            GravaLog(QStringLiteral("TANQUES"), empresa + codTanque, QStringLiteral("E"));
            Gravador().Exclui(Tabela());
            transacao.Confirma();
            aviso.Excluido();
        } catch (const std::exception& e) {
            MsgErro(QString::fromUtf8(e.what()));
        }
    }
    // Called from the grid, the screen goes back only when no tank is left.
    if (daGrade) {
        if (Tabela().IsEmpty())
            Voltar();
        return;
    }
    // In consultation, the remaining rows take the user back to it, while an empty table cancels;
    // outside consultation the option menu opens.
    if (EmConsulta && !Tabela().IsEmpty())
        VoltaCons();
    else if (EmConsulta)
        Cancelar();
    else
        AbreOpcao();
}

void TFCadTanques::PGeraImpressao(TEscritorLista& escritor)
{
    escritor.Inicia(TituloLista, ColunasLista, LarguraLista);
    // Each text arrives with its column and an end-of-line flag and is handed to the writer
    // unchanged, between Inicia and Finaliza.
    Regras().EscreveLista(Tabela(), [&escritor](const QString& texto, int coluna, bool fimLinha) {
        escritor.Coluna(texto, coluna, fimLinha);
    });
    escritor.Finaliza();
}
