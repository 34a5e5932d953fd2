/*
 * Builds the form that writes the Inciso XII file. The declared page lays out the folder, file
 * name, municipal registration and branch; the progress bar and then the two buttons are added
 * below it. The branch combo is filled from IncisoXII::FFiliais, and both the code field and the
 * combo start at the logged-in company. Gerar checks the name and the branch code, then passes the
 * branch, the registration and the path from FCaminhoArquivo to IncisoXII::PGeraArquivo, whose
 * progress callback drives the bar. After a successful run the fields are cleared for the next
 * file.
 */
#include "fiscal/inciso/FArqIncisoXII.h"

#include "core/Excecoes.h"
#include "core/FuncoesTexto.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/DeclaraPagina.h"
#include "fiscal/inciso/ArquivoIncisoXII.h"

#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QVBoxLayout>

namespace {

// Every query of the form goes through this one named connection, which is looked up again on each
// call.
TConexao* Conexao() { return FLocalizaConexao(QStringLiteral("ZeZidivud")); }

// The folder, the file's name and the branch; the caption over them is
// made last (Tab never stops on it).
const TItemPagina kArquivoIncisoXII[] = {
    {TDefRotulo(QStringLiteral("LbDir")), {1, 0, 1, 2}},
    {TDefBotao(QStringLiteral("..."), QStringLiteral("BtPasta")), {1, 2}},
    {TDefCampo(QStringLiteral("Nome do Arquivo:"), QStringLiteral("NomeArquivo")).Tamanho(8).Maiusculas(), {2, 0}},
    {TDefCampo(QStringLiteral("Inscrição Municipal:"), QStringLiteral("InscMunicipal")).Tamanho(14).Maiusculas(), {3, 0}},
    {TDefCampo(QStringLiteral("Empresa:"), QStringLiteral("CodEmpresa1")).Tamanho(2).Maiusculas(), {4, 0}},
    {TDefCombo(QString(), QStringLiteral("MostraEmpresa1"), {}, {}), {4, 2}},
    {TDefRotulo(QStringLiteral("LbCaminho"), QStringLiteral("Caminho do Arquivo Inciso XII")), {0, 0, 1, 3}},
};
// The buttons are declared in a second page part, after the progress bar has been added, so they
// sit below the bar.
const TItemPagina kBotoesIncisoXII[] = {
    {TDefBotao(QStringLiteral("&Gerar"), QStringLiteral("BtImportar")), {0, 0}},
    {TDefBotao(QStringLiteral("&Sair"), QStringLiteral("BtSair")), {0, 1}},
};

} // namespace

TFArqIncisoXII::TFArqIncisoXII(QWidget* pai) : TFrmBasico(pai)
{
    setObjectName(QStringLiteral("FArqIncisoXII"));
    setWindowTitle(QStringLiteral("Arquivo Inciso XII"));
    // The members listed here are null until this line runs, so nothing above may touch them.
    ATRIBUI_DECLARADOS(TDeclaraPagina::Parte(this).Declara(kArquivoIncisoXII), LbDir, BtPasta, NomeArquivo, InscMunicipal,
                      CodEmpresa1, MostraEmpresa1);
    LbDir->setText(QDir::homePath());
    Barra = new QProgressBar(this);
    Barra->setObjectName(QStringLiteral("Barra"));
    Barra->setValue(0);
    layout()->addWidget(Barra);
    ATRIBUI_DECLARADOS(TDeclaraPagina::Parte(this).Declara(kBotoesIncisoXII), BtImportar, BtSair);
    // The combo has to be filled before the next lines look the company up in it. When the
    // logged-in company is not a listed branch, findData gives -1 and the combo is left with no
    // selection.
    CarregaFiliais();
    CodEmpresa1->setText(LoginContext().CodEmpresa);
    MostraEmpresa1->setCurrentIndex(MostraEmpresa1->findData(LoginContext().CodEmpresa));
    // Choosing a branch copies its code (the item data) into the code field. Typing a code syncs
    // the other way, in CodEmpresa1Exit2.
    connect(MostraEmpresa1, &QComboBox::activated, this,
            [this](int i) { CodEmpresa1->setText(MostraEmpresa1->itemData(i).toString()); });
    connect(BtPasta, &QPushButton::clicked, this, [this] {
        const QString p = EscolhePasta(QStringLiteral("Diretório de Destino"), LbDir->text());
        // An empty result, such as a cancelled dialog, keeps the folder already shown.
        if (!p.isEmpty())
            LbDir->setText(p);
    });
    connect(BtImportar, &QPushButton::clicked, this, [this] { BtImportarClick(); });
    connect(BtSair, &QPushButton::clicked, this, [this] { close(); });
    NomeArquivo->setFocus();
}

void TFArqIncisoXII::CarregaFiliais()
{
    for (const auto& [codigo, nome] : IncisoXII::FFiliais(Conexao()))
        MostraEmpresa1->addItem(nome, codigo);
}

QString TFArqIncisoXII::FCaminhoArquivo() const
{
    const QString pasta = LbDir->text().trimmed();
    // A root folder already ends in a slash, so none is added: "/" with NOTAS gives "/NOTAS.TXT",
    // while "/home/x" gives "/home/x/NOTAS.TXT".
    return (pasta == QLatin1String("/") ? pasta : pasta + QLatin1Char('/')) + NomeArquivo->text() + QStringLiteral(".TXT");
}

bool TFArqIncisoXII::TrataTecla(QKeyEvent* evento)
{
    if (evento->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    // Enter is checked before the base class sees it, so an empty file name or an unknown company
    // code keeps the focus where it is.
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        QWidget* w = ControleDaTecla();
        if (w == NomeArquivo && NomeArquivo->text().isEmpty()) {
            MsgAviso(QStringLiteral("Passar Nome do Arquivo Texto e Obrigatório"));
            NomeArquivo->setFocus();
            return true;
        }
        if (w == CodEmpresa1 && !CodEmpresa1Exit2())
            return true;
    }
    return TFrmBasico::TrataTecla(evento);
}

bool TFArqIncisoXII::CodEmpresa1Exit2()
{
    // A blank code is accepted without a lookup, and Gerar then uses whatever branch the combo
    // shows.
    if (CodEmpresa1->isHidden() || CodEmpresa1->text().trimmed().isEmpty())
        return true;
    // The code is zero-filled to two digits before the lookup, so "5" is searched as "05".
    CodEmpresa1->setText(ZeroEsquerda(CodEmpresa1->text(), 2));
    const int i = MostraEmpresa1->findData(CodEmpresa1->text());
    if (i < 0) {
        MsgAviso(QStringLiteral("Empresa não Cadastrada !"));
        CodEmpresa1->clear();
        CodEmpresa1->setFocus();
        return false;
    }
    MostraEmpresa1->setCurrentIndex(i);
    return true;
}

void TFArqIncisoXII::BtImportarClick()
{
    if (NomeArquivo->text().isEmpty()) {
        MsgAviso(QStringLiteral("Passar Nome do Arquivo Texto e Obrigatório"));
        NomeArquivo->setFocus();
        return;
    }
    if (!CodEmpresa1Exit2())
        return;
    // The branch comes from the combo, which CodEmpresa1Exit2 has just matched to the typed code.
    const QString empresa = MostraEmpresa1->currentData().toString();
    BtImportar->setEnabled(false);
    try {
        IncisoXII::PGeraArquivo(Conexao(), empresa, InscMunicipal->text(), FCaminhoArquivo(), [this](int lidos, int total) {
            Barra->setMaximum(total);
            Barra->setValue(lidos);
        });
    } catch (const Exception& e) {
        MsgErro(e.Message());
        BtImportar->setEnabled(true);
        Barra->setValue(0);
        return;
    }
    // The fields are cleared only after a file was written; the folder is kept for the next file.
    NomeArquivo->clear();
    InscMunicipal->clear();
    CodEmpresa1->clear();
    BtImportar->setEnabled(true);
    Barra->setValue(0);
    NomeArquivo->setFocus();
}
