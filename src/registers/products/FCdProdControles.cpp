// Product register: serial, batch and prescription control and the
// consumption product.
#include "registers/products/FCdProd.h"
#include "registers/products/ConsultasCdProd.h"
#include "registers/products/ProdutoControles.h"
#include "core/pesquisa/EscolhePesquisa.h"

#include "core/pesquisa/Pesquisas.h"

#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/DataSetModel.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/ui/Componentes.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

// Checks the serial, lot and prescription S/N fields and the consumed ("baixa") product, which is
// stored with its conversion factor and multiply/divide flag. The three S/N fields share
// ControleSimNaoExit2, driven by a TControleSimNao row that carries the messages and, for serial
// and lot, the stored column. Conflicts between grade, lot, serial and the consumed product are
// decided by TRegrasControlesProduto::Conflito over a ControlesDaTela snapshot, and the offending
// control is cleared on refusal. Stored data comes from Consultas(): movements, kits, units and
// which product consumes another. The factor and M/D fields are enabled only while a consumed
// product is filled in and its code field is enabled.
void TFCdProd::LimpaProdutoBaixa()
{
    CodProdBaixa->clear();
    MostraProdutoBaixa->clear();
    FatorConvBaixa->SetValor(0);
    MultDivBaixa->clear();
}

void TFCdProd::PHabilitaFatorBaixa()
{
    const bool habilita = !CodProdBaixa->text().trimmed().isEmpty() && CodProdBaixa->isEnabled();
    FatorConvBaixa->setEnabled(habilita);
    MultDivBaixa->setEnabled(habilita);
}

namespace controlesprod {

// The S/N disciplines typed on the first page: their texts and, for serial
// and batch, the stored column and the checks that follow a "S".
struct TControleSimNao {
    // Member pointer to the screen field this row checks.
    QLineEdit* TFCdProd::*campo;
    const char* branco;
    const char* invalido;
    const char* coluna; // null: only S or N is checked
    // Shown when an altered, already-moved product tries to change the stored value.
    const char* movimentado;
    const char* fracionado;
    // Control whose conflicts are checked after an "S".
    TRegrasControlesProduto::TControle controle;
};
const TControleSimNao kSerie{
    &TFCdProd::ControleSerie,
    "Controle de série não pode ficar em branco.",
    "Para informar o controle de série do produto, \rdigite <S> - para sim ou <N> - para não.",
    "CONTROLESERIE",
    "Já foram feitas movimentações para este produto\r não será possível modificar seu controle de serie.",
    "Produto que utiliza controle de série não pode ser fracionado.",
    TRegrasControlesProduto::Serie};
const TControleSimNao kLote{
    &TFCdProd::ControleLote,
    "Controle de lote não pode ficar em branco.",
    "Para informar o controle de lote do produto, \rdigite <S> - para sim ou <N> - para não.",
    "CONTROLELOTE",
    "Já foram feitas movimentações para este produto\r não será possível modificar seu controle de lote.",
    "Produto que utiliza controle de lote não pode ser fracionado.",
    TRegrasControlesProduto::Lote};
// With no column, the check ends at S/N, so the Serie value in this row is never used.
const TControleSimNao kReceituario{
    &TFCdProd::ControleReceituario,
    "Controle de Receituário não pode ficar em branco.",
    "Para informar o Controle de Receituário do Produto, \rdigite <S> - Para Sim ou <N> - Para Não.",
    nullptr, nullptr, nullptr, TRegrasControlesProduto::Serie};

} // namespace controlesprod

bool TFCdProd::ControleSerieExit2() { return ControleSimNaoExit2(controlesprod::kSerie); }
bool TFCdProd::ControleLoteExit2() { return ControleSimNaoExit2(controlesprod::kLote); }
bool TFCdProd::FValidaControleReceituario() { return ControleSimNaoExit2(controlesprod::kReceituario); }

bool TFCdProd::ControleSimNaoExit2(const controlesprod::TControleSimNao& c)
{
    QLineEdit* campo = this->*c.campo;
    // Hidden or disabled fields are not this configuration's concern and pass.
    if (campo->isHidden() || !campo->isEnabled())
        return true;
    const QString v = campo->text().trimmed();
    if (v.isEmpty())
        return FalhaCampo(campo, QString::fromUtf8(c.branco), false);
    if (v != QLatin1String("S") && v != QLatin1String("N"))
        return FalhaCampo(campo, QString::fromUtf8(c.invalido), true);
    if (!c.coluna)
        return true;
    const QString codigo = CodProd->text().trimmed();
    // Once the product has movements, the stored value is put back on screen and the step fails,
    // instead of accepting a change.
    if (OpcaoProd == TOpcao::Alteracao && FMovimentado()) {
        const QString gravado = TRegrasControlesProduto::SimNaoGravado(Consultas().ColunaProduto(codigo, c.coluna));
        if (gravado != v) {
            campo->setText(gravado);
            MsgInformacao(QString::fromUtf8(c.movimentado));
            return false;
        }
    }
    // "N" needs no further checks.
    if (v == QLatin1String("N"))
        return true;
    if (Fracionado->isChecked())
        return FalhaCampo(campo, QString::fromUtf8(c.fracionado), true);
    // A product that another product already consumes cannot take lot or serial control.
    if (!FValidaProdutoBaixado(codigo, c.controle))
        return false;
    // Kits and their components cannot control serials; the field is reset to "N" instead of
    // cleared.
    if (c.controle == TRegrasControlesProduto::Serie && !codigo.isEmpty() && Consultas().EmKit(codigo)) {
        MsgInformacao(QStringLiteral("Este produto e um kit ou componente de um kit e não poderá controlar série."));
        campo->setText(QStringLiteral("N"));
        return false;
    }
    return FValidaExclusividadeControles(c.controle);
}

bool TFCdProd::FTemMovimentoSerie(const QString& codProd)
{
    return Consultas().TemMovimentoSerie(codProd);
}

TControlesProduto TFCdProd::ControlesDaTela() const
{
    TControlesProduto c;
    c.serie = ControleSerie->text().trimmed() == QLatin1String("S");
    c.lote = ControleLote->text().trimmed() == QLatin1String("S");
    c.baixa = !CodProdBaixa->text().trimmed().isEmpty();
    // A non-empty description means the consumed product's code was found.
    c.baixaEncontrada = !MostraProdutoBaixa->text().isEmpty();
    c.grade = TipoGradeMarcado() > 0;
    c.usaGradeBaixar = UsaGradeBaixar;
    c.serieEmUso = !ControleSerie->isHidden();
    c.loteEmUso = !ControleLote->isHidden();
    return c;
}

bool TFCdProd::FValidaExclusividadeControles(TRegrasControlesProduto::TControle controle)
{
    // Serial numbers already recorded keep the serial control as stored.
    if (OpcaoProd != TOpcao::Inclusao && !CodProd->text().trimmed().isEmpty()) {
        const QString codigo = CodProd->text().trimmed();
        const QString gravado = TRegrasControlesProduto::SimNaoGravado(Consultas().ColunaProduto(codigo, "CONTROLESERIE"));
        if (TRegrasControlesProduto::SimNaoGravado(ControleSerie->text()) != gravado && FTemMovimentoSerie(codigo)) {
            MsgAviso(QStringLiteral("Não será possível modificar o controle de série\r   deste produto, pois ja existe "
                                    "movimentação\r                 de série para ele."));
            PageProdutos->setCurrentWidget(DadosIniciais);
            if (ControleSerie->isEnabled())
                ControleSerie->setFocus();
            return false;
        }
    }
    // The conflict rules apply only while including or altering.
    if (OpcaoProd != TOpcao::Inclusao && OpcaoProd != TOpcao::Alteracao)
        return true;
    // Conflito returns the end of the message, or empty when there is no conflict. The switch then
    // clears the control being set, not the one it clashes with.
    const QString fim = TRegrasControlesProduto::Conflito(controle, ControlesDaTela());
    if (fim.isEmpty())
        return true;
    QWidget* campo = nullptr;
    switch (controle) {
    case TRegrasControlesProduto::Grade:
        DesmarcaTipoGrade(true);
        campo = Grade;
        break;
    case TRegrasControlesProduto::Lote:
        ControleLote->clear();
        campo = ControleLote;
        break;
    case TRegrasControlesProduto::Serie:
        ControleSerie->clear();
        campo = ControleSerie;
        break;
    case TRegrasControlesProduto::ProdutoBaixar:
        LimpaProdutoBaixa();
        campo = CodProdBaixa;
        break;
    }
    MsgInformacao(QStringLiteral("O Produto ") + Descricao->text().trimmed() + QStringLiteral(" não poderá utilizar ") + fim);
    PageProdutos->setCurrentWidget(DadosIniciais);
    if (campo && campo->isEnabled())
        campo->setFocus();
    return false;
}

bool TFCdProd::FValidaProdutoBaixado(const QString& codProd, TRegrasControlesProduto::TControle controle)
{
    if (codProd.trimmed().isEmpty())
        return true;
    // An empty optional means no product consumes codProd, so there is nothing to refuse.
    const std::optional<QString> consumidor = Consultas().ProdutoQueBaixa(codProd);
    if (!consumidor)
        return true;
    // For Grade nothing is cleared; only the message is shown.
    if (controle == TRegrasControlesProduto::ProdutoBaixar)
        LimpaProdutoBaixa();
    else if (controle == TRegrasControlesProduto::Lote)
        ControleLote->clear();
    else if (controle == TRegrasControlesProduto::Serie)
        ControleSerie->clear();
    MsgInformacao(QStringLiteral("O Produto ") + codProd + QStringLiteral(" - ") + Descricao->text().trimmed()
                  + QStringLiteral(" não poderá utilizar ") + TRegrasControlesProduto::ConsumidoPorOutro(controle)
                  + *consumidor + QLatin1Char('.'));
    return false;
}

bool TFCdProd::FValidaProdutoBaixar()
{
    const QString baixa = CodProdBaixa->text().trimmed();
    if (baixa.isEmpty())
        return true;
    const QString codigo = CodProd->text().trimmed();
    const QString descBaixa = MostraProdutoBaixa->text().trimmed();
    auto recusa = [&](const QString& mensagem) {
        MsgInformacao(mensagem);
        LimpaProdutoBaixa();
        return false;
    };
    // Any refusal clears the consumed product's code, description, factor and M/D.
    if (Consultas().TemVariasUnidades(codigo))
        return recusa(QStringLiteral("O Produto ") + Descricao->text().trimmed()
                      + QStringLiteral(" não poderá utilizar \"Produto Baixar\" pois o mesmo está utilizando Múltiplas Unidades."));
    const std::optional<TProdutoBaixar> b = Consultas().ControlesDoBaixado(baixa, descBaixa);
    // When the consumed product's controls cannot be read, the product is accepted.
    if (!b)
        return true;
    const QString mensagem = TRegrasControlesProduto::RecusaProdutoBaixar(codigo, Descricao->text().trimmed(), *b);
    return mensagem.isEmpty() || recusa(mensagem);
}

bool TFCdProd::CodProdBaixaExit2()
{
    QString baixa = CodProdBaixa->text().trimmed();
    if (baixa.isEmpty()) {
        PAvisaMovimentoBaixa();
        return true;
    }
    // The code is normalised by ZeroEsquerda to width 6. That form is what gets looked up, written
    // back and compared with the main product code.
    baixa = ZeroEsquerda(baixa, 6);
    const auto produto = Consultas().ProdutoBaixa(baixa);
    if (!produto) {
        MostraProdutoBaixa->clear();
        return FalhaCampo(CodProdBaixa, QStringLiteral("Código do produto a baixar não cadastrado."), true);
    }
    if (produto->servico)
        return FalhaCampo(CodProdBaixa, QStringLiteral("O produto a baixar não pode ser do tipo serviço."), true);
    CodProdBaixa->setText(baixa);
    MostraProdutoBaixa->setText(produto->descricao);
    // Comparing after the write-back catches "42" typed against a stored "000042".
    if (baixa == CodProd->text().trimmed()) {
        MostraProdutoBaixa->clear();
        return FalhaCampo(CodProdBaixa, QStringLiteral("O produto a baixar não pode ser igual ao produto principal."), true);
    }
    // These run in order and stop at the first refusal. Each one shows its own message and clears
    // what it refuses.
    if (!FValidaProdutoBaixar()
        || !FValidaProdutoBaixado(CodProd->text().trimmed(), TRegrasControlesProduto::ProdutoBaixar)
        || !FValidaExclusividadeControles(TRegrasControlesProduto::ProdutoBaixar))
        return false;
    const int k = TipoGradeMarcado();
    const int g = produto->grade;
    const bool editando = OpcaoProd == TOpcao::Inclusao || OpcaoProd == TOpcao::Alteracao;
    const QString mensagem = TRegrasControlesProduto::GradeDaBaixa(k, g, editando && ListaGrades().isEmpty());
    if (!mensagem.isEmpty()) {
        MostraProdutoBaixa->clear();
        return FalhaCampo(CodProdBaixa, mensagem, true);
    }
    // The grade relation once both products use grades.
    btGradeBaixar->setEnabled(TRegrasControlesProduto::RelacionaGrades(UsaGradeBaixar, k, g) && !ListaGrades().isEmpty()
                              && OpcaoProd == TOpcao::Alteracao && !m_gradeEditada
                              && Consultas().TemGrades(CodProd->text().trimmed()));
    PAvisaMovimentoBaixa();
    PHabilitaFatorBaixa();
    return true;
}

void TFCdProd::PAvisaMovimentoBaixa()
{
    // Warnings only, for a stored product, never while confirming.
    if (OpcaoProd != TOpcao::Alteracao || m_confirmando || findChild<QPushButton*>(QStringLiteral("BtOk"))->hasFocus())
        return;
    const QString codigo = CodProd->text().trimmed();
    // A new product has no code and no movements to warn about.
    if (codigo.isEmpty())
        return;
    if (const QString aviso = Consultas().AvisoMovimentoBaixa(codigo, CodProdBaixa->text()); !aviso.isEmpty())
        MsgAviso(aviso);
}

void TFCdProd::VerificaUnidades()
{
    const bool varias =
        Consultas().QuantidadeUnidades(CodProd->text().trimmed()) > 1;
    if (!varias)
        return;
    // More than one unit rules out consuming another product. After the code field is disabled,
    // PHabilitaFatorBaixa also disables the factor and M/D fields.
    for (QWidget* w : {static_cast<QWidget*>(CodProdBaixa), static_cast<QWidget*>(MostraProdutoBaixa),
                       static_cast<QWidget*>(btProdBaixa)})
        w->setEnabled(false);
    PHabilitaFatorBaixa();
}

bool TFCdProd::FValidaLimiteLoteEntrega()
{
    if (Param(QStringLiteral("PARAFAT"), QStringLiteral("UTILIZACONTROLEENTREGA")) != QLatin1String("S"))
        return true;
    // Equal limits are accepted, and the check runs only when the delivery-control parameter is
    // "S".
    if (LimIniLoteEntrega->Valor() <= LimFimLoteEntrega->Valor())
        return true;
    return FalhaCampo(LimFimLoteEntrega, QStringLiteral("Limite final para o lote de entrega inválido."), false);
}

void TFCdProd::btProdBaixaClick()
{
    const TResultadoPesquisa escolhido = FEscolheProdutoPesquisa(this);
    // An empty choice returns focus to the code and changes nothing.
    if (escolhido.Vazio()) {
        CodProdBaixa->setFocus();
        return;
    }
    CodProdBaixa->setText(escolhido.Codigo);
    MostraProdutoBaixa->setText(escolhido.Descricao);
    // Runs the same checks as leaving the field by hand. Its result is ignored here.
    CodProdBaixaExit2();
}

bool TFCdProd::FatorConvBaixaExit2()
{
    if (!FatorConvBaixa->isEnabled() || CodProdBaixa->text().trimmed().isEmpty())
        return true;
    // Checked after rounding by ArredondaCasas with 5 places.
    const double fator = ArredondaCasas(5, FatorConvBaixa->Valor());
    if (fator == 0)
        return FalhaCampo(FatorConvBaixa, QStringLiteral("Fator de conversão não pode ficar em branco."), true);
    // A fractional factor such as 2.5 (floor 2) needs the consumed product's FRACIONADO to be "S";
    // 3 passes either way.
    if (fator != std::floor(fator)
        && Consultas().ColunaProduto(CodProdBaixa->text().trimmed(), "FRACIONADO") != QLatin1String("S"))
        return FalhaCampo(FatorConvBaixa, QStringLiteral("O produto a baixar não pode ser fracionado."), true);
    return true;
}

bool TFCdProd::MultDivBaixaExit2()
{
    if (!MultDivBaixa->isEnabled() || CodProdBaixa->text().trimmed().isEmpty())
        return true;
    const QString v = MultDivBaixa->text().trimmed();
    if (v.isEmpty())
        return FalhaCampo(MultDivBaixa, QStringLiteral("Campo multiplica/divide não pode Ficar em Branco."), false);
    if (v != QLatin1String("M") && v != QLatin1String("D"))
        return FalhaCampo(MultDivBaixa,
                          QStringLiteral("Digite M -> Multiplica pelo fator de conversão ou ,\rD -> Divide pelo fator de "
                                         "conversão."),
                          false);
    return true;
}
