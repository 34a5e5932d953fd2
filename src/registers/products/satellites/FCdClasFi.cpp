/*
 * Register screen for CLASFISC. Its code, NBM, IPI rate and NCM fields carry validators, and a
 * PIS/COFINS radio group with ids 0 to 2 is stored as PISCONFRETIDO text. NBM uniqueness is
 * checked through TConsultasClasFis when the NBM field is left. At confirmation PodeConfirmar also
 * requires NBM and NCM. ValidaChave lets an alteration go straight to editing once the key has
 * opened a record. Each override runs the base class first and then handles the radio group, which
 * is not a declared field.
 */
#include "registers/products/satellites/FCdClasFi.h"
#include "registers/products/satellites/ConsultasClasFis.h"

#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/Mensagens.h"
#include "core/db/DataSet.h"
#include "core/db/DataSetModel.h"
#include "core/ui/Componentes.h"
#include "printing/PrintFast.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

// A QPointer, set at the end of the constructor and cleared when the screen is destroyed.
QPointer<TFCdClasFi> FCdClasFi;

namespace {
const TConfigCadastro kConfigTFCdClasFi{
    .NomeTabela = QStringLiteral("CLASFISC"),
    .OrdemChave = QStringLiteral("CODCLASFIS"),
    .CampoBusca = QStringLiteral("CODCLASFIS"),
    .NomeIntegracao = QStringLiteral("ClasFisc"),
    .ExcluiNaGrade = true,
    .OciosoSempreNaAtivacao = true,
    .EstadoSoNivel3 = true,
    .MsgTabelaVazia = QStringLiteral("Não existe nenhuma classificação cadastrada!"),
    .MsgChaveBranco = QStringLiteral("Código não pode ficar em branco!"),
    .MsgChaveNaoCadastrada = QStringLiteral("Código não cadastrado!"),
    .MsgChaveJaCadastrada = QStringLiteral("Código já cadastrado!"),
    .MsgConfirmaExclusao = QStringLiteral("Confirma exclusão desta classificação fiscal?"),
    .TituloLista = QStringLiteral("  Classificações Fiscais"),
    .ColunasLista = {QStringLiteral("Codigo,000;Codigo NBM,009;Aliq. IPI,031")},
    .LarguraLista = 77,
    .NomeRelatorio = QStringLiteral("FCdClasFi"),
    .NomeGrade = QStringLiteral("GridClasFisc"),
    .ColunasGrade = {QStringLiteral("CODCLASFIS"), QStringLiteral("CODNBM"), QStringLiteral("ALIQIPI")},
    .TitulosGrade = {QStringLiteral("Cód. Clas. Fiscal"), QStringLiteral("Cód. NBM"), QStringLiteral("Aliq. IPI")},
};
}

TFCdClasFi::TFCdClasFi(QWidget* pai) : TCadastroPadrao(pai)
{
    setObjectName(QStringLiteral("FCdClasFi"));
    setWindowTitle(QStringLiteral("Cadastro de Classificação Fiscal"));

    Configura(kConfigTFCdClasFi);

    CodClasFis = Campo(TDefCampo(QStringLiteral("Código Fiscal:"), QStringLiteral("CodClasFis"),
                                 QStringLiteral("CODCLASFIS"))
                           .Tamanho(3).Maiusculas().Chave());
    CodNBM = Campo(TDefCampo(QStringLiteral("Código NBM:"), QStringLiteral("CodNBM"), QStringLiteral("CODNBM"))
                       .Tamanho(20).NovaLinha().Valida([this] { return CodNBMExit2(); }));
    Coloca(nullptr, new QLabel(QStringLiteral("(Nomenclatura Brasileira de Mercadorias)"), PainelCampos()));
    // The cast relies on Campo returning the numeric editor for a Numerico field. Valor and
    // SetValor below depend on it.
    AliqIPI = static_cast<TEditNumerico*>(
        Campo(TDefCampo(QStringLiteral("Alíq. IPI:"), QStringLiteral("AliqIPI"), QStringLiteral("ALIQIPI"))
                  .Tamanho(7).Numerico(0).NovaLinha().Valida([this] { return FValidaAliqIPI(); })));
    CodigoNCM = Campo(TDefCampo(QStringLiteral("Código NCM"), QStringLiteral("CodigoNCM"), QStringLiteral("CODIGONCM"))
                          .Tamanho(8).NovaLinha());
    Coloca(nullptr, new QLabel(QStringLiteral("(Nomenclatura Comum do Mercosul)"), PainelCampos()));

    PisConf = new QGroupBox(QStringLiteral("PIS/COFINS"), PainelCampos());
    PisConf->setObjectName(QStringLiteral("PisConf"));
    PisConfItens = new QButtonGroup(PisConf);
    auto* linha = new QHBoxLayout(PisConf);
    const QStringList itens = {QStringLiteral("&Retido"), QStringLiteral("&Não Retido"), QStringLiteral("&Medida do Bem")};
    // Each button's id equals its index: 0 Retido, 1 Não Retido, 2 Medida do Bem. These ids are
    // the saved values.
    for (int i = 0; i < itens.size(); ++i) {
        auto* r = new QRadioButton(itens.at(i), PisConf);
        r->setObjectName(QStringLiteral("PisConf%1").arg(i));
        PisConfItens->addButton(r, i);
        linha->addWidget(r);
    }
    Coloca(nullptr, PisConf, true);
    Prepara();
    FCdClasFi = this;
}

bool TFCdClasFi::NormalizaChave(QString& chave)
{
    chave = chave.trimmed();
    // For example, " 7" becomes "007", while "A1" is kept. Every key is accepted here.
    if (FValidaInteiro(chave))
        chave = ZeroEsquerda(chave, 3);
    return true;
}

bool TFCdClasFi::ValidaChave()
{
    // Alteração by code opens the record and passes: Ok straight after the
    // code saves it with its stored values.
    const bool aberto = CodClasFis->isEnabled();
    const bool r = TCadastroPadrao::ValidaChave();
    // A refused key whose record was opened for alteration, shown by the code field becoming
    // disabled, is turned into a pass with focus on the NBM field.
    if (!r && aberto && Opcao == TOpcao::Alteracao && !CodClasFis->isEnabled()) {
        Foca(CodNBM);
        return true;
    }
    return r;
}

bool TFCdClasFi::CodNBMExit2()
{
    // A disabled field is not checked, so viewing a record skips the database query.
    if (!CodNBM->isEnabled())
        return true;
    const QString nbm = CodNBM->text();
    if (nbm.trimmed().isEmpty())
        return Recusa(CodNBM, QStringLiteral("Código NBM não pode ficar em branco!"), false);
    // Another classification with this NBM (on alteration, the record's own
    // excepted); the record being edited stays current.
    const bool alteracao = Opcao == TOpcao::Alteracao;
    // On alteration, the record's own code is read from the table's current row, not from the edit
    // field.
    const QString propria = alteracao ? Tabela().FieldByName(QStringLiteral("CODCLASFIS")).AsString() : QString();
    if (TConsultasClasFis(Conexao()).NbmEmOutraClassificacao(nbm, alteracao ? &propria : nullptr))
        return Recusa(CodNBM, QStringLiteral("Código NBM já cadastrado!"));
    return true;
}

bool TFCdClasFi::FValidaAliqIPI()
{
    if (!AliqIPI->isEnabled())
        return true;
    // A negative rate is reset to 0 and refused, with focus returned to the field.
    if (AliqIPI->Valor() < 0) {
        MsgAviso(QStringLiteral("Alíquota de IPI não pode ser negativa!"));
        AliqIPI->SetValor(0);
        Foca(AliqIPI);
        return false;
    }
    return true;
}

bool TFCdClasFi::FValidaNbmNcm()
{
    // NBM is checked before NCM, so the user sees only one missing field at a time.
    if (CodNBM->text().trimmed().isEmpty()) {
        Foca(CodNBM);
        MsgAviso(QStringLiteral("Código NBM não pode ficar em branco."));
        return false;
    }
    if (CodigoNCM->text().trimmed().isEmpty()) {
        Foca(CodigoNCM);
        MsgAviso(QStringLiteral("Código NCM não pode ficar em branco."));
        return false;
    }
    return true;
}

bool TFCdClasFi::PodeConfirmar()
{
    if (!TCadastroPadrao::PodeConfirmar())
        return false;
    // Both codes are required only while including or altering with the NBM field enabled.
    if ((Opcao == TOpcao::Inclusao || Opcao == TOpcao::Alteracao) && CodNBM->isEnabled())
        return FValidaNbmNcm();
    return true;
}

void TFCdClasFi::HabilitaCampos(bool habilita)
{
    TCadastroPadrao::HabilitaCampos(habilita);
    PisConf->setEnabled(habilita);
}

void TFCdClasFi::LimpaCampos()
{
    TCadastroPadrao::LimpaCampos();
    // A cleared screen proposes "Não Retido".
    PisConfItens->button(1)->setChecked(true);
}

void TFCdClasFi::MostraRegistro()
{
    TCadastroPadrao::MostraRegistro();
    if (Tabela().IsEmpty())
        return;
    // A treatment that is not "0" to "2" shows no item chosen.
    bool ok = false;
    // For example, " 2 " becomes 2 and selects "Medida do Bem", while "5" or "X" leaves no item
    // chosen.
    const int i = Tabela().FieldByName(QStringLiteral("PISCONFRETIDO")).AsString().trimmed().toInt(&ok);
    if (ok && i >= 0 && i <= 2) {
        PisConfItens->button(i)->setChecked(true);
    } else {
        // An exclusive group cannot uncheck its last button, so exclusivity is turned off while
        // clearing.
        PisConfItens->setExclusive(false);
        for (QAbstractButton* b : PisConfItens->buttons())
            b->setChecked(false);
        PisConfItens->setExclusive(true);
    }
}

void TFCdClasFi::PGravaCampos(bool inclusao)
{
    TCadastroPadrao::PGravaCampos(inclusao);
    // checkedId gives -1 when nothing is chosen, which is saved as an empty string.
    const int i = PisConfItens->checkedId();
    Tabela().FieldByName(QStringLiteral("PISCONFRETIDO")).SetAsString(i >= 0 ? QString::number(i) : QString());
}

void TFCdClasFi::PGeraImpressao(TEscritorLista& escritor)
{
    escritor.Inicia(TituloLista, ColunasLista, LarguraLista);
    TTable& t = Tabela();
    // Walks every row from the first, printing at columns 0, 9 and 31 as in ColunasLista. The
    // table is left at its end.
    for (t.First(); !t.Eof(); t.Next()) {
        escritor.Coluna(t.FieldByName(QStringLiteral("CODCLASFIS")).AsString(), 0, false);
        escritor.Coluna(t.FieldByName(QStringLiteral("CODNBM")).AsString(), 9, false);
        escritor.Coluna(TPrintFast::FFormataNumero(QStringLiteral("#0.00"),
                                                   t.FieldByName(QStringLiteral("ALIQIPI")).AsFloat()),
                        31, true);
    }
    escritor.Finaliza();
}
