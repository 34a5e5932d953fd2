#include "fiscal/inciso/FArqIncisoXII.h"

#include "core/Excecoes.h"
#include "core/FuncoesTexto.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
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

TConexao* Conexao() { return FLocalizaConexao(QStringLiteral("ZeZidivud")); }

QLineEdit* Edit(QWidget* pai, const char* nome, int maximo)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    e->setMaxLength(maximo);
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
        if (t != t.toUpper()) {
            const int pos = e->cursorPosition();
            e->setText(t.toUpper());
            e->setCursorPosition(pos);
        }
    });
    return e;
}

} // namespace

TFArqIncisoXII::TFArqIncisoXII(QWidget* pai) : TFrmBasico(pai)
{
    setObjectName(QStringLiteral("FArqIncisoXII"));
    setWindowTitle(QStringLiteral("Arquivo Inciso XII"));
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(new QLabel(QStringLiteral("Caminho do Arquivo Inciso XII"), this));
    auto* pasta = new QHBoxLayout;
    LbDir = new QLabel(QDir::homePath(), this);
    LbDir->setObjectName(QStringLiteral("LbDir"));
    BtPasta = new QPushButton(QStringLiteral("..."), this);
    BtPasta->setObjectName(QStringLiteral("BtPasta"));
    BtPasta->setAutoDefault(false);
    pasta->addWidget(LbDir, 1);
    pasta->addWidget(BtPasta);
    principal->addLayout(pasta);
    auto* grade = new QGridLayout;
    NomeArquivo = Edit(this, "NomeArquivo", 8);
    InscMunicipal = Edit(this, "InscMunicipal", 14);
    CodEmpresa1 = Edit(this, "CodEmpresa1", 2);
    MostraEmpresa1 = new QComboBox(this);
    MostraEmpresa1->setObjectName(QStringLiteral("MostraEmpresa1"));
    grade->addWidget(new QLabel(QStringLiteral("Nome do Arquivo:"), this), 0, 0);
    grade->addWidget(NomeArquivo, 0, 1);
    grade->addWidget(new QLabel(QStringLiteral("Inscrição Municipal:"), this), 1, 0);
    grade->addWidget(InscMunicipal, 1, 1);
    grade->addWidget(new QLabel(QStringLiteral("Empresa:"), this), 2, 0);
    grade->addWidget(CodEmpresa1, 2, 1);
    grade->addWidget(MostraEmpresa1, 2, 2);
    principal->addLayout(grade);
    Barra = new QProgressBar(this);
    Barra->setObjectName(QStringLiteral("Barra"));
    Barra->setValue(0);
    principal->addWidget(Barra);
    auto* botoes = new QHBoxLayout;
    BtImportar = new QPushButton(QStringLiteral("&Gerar"), this);
    BtImportar->setObjectName(QStringLiteral("BtImportar"));
    BtSair = new QPushButton(QStringLiteral("&Sair"), this);
    BtSair->setObjectName(QStringLiteral("BtSair"));
    for (QPushButton* b : {BtImportar, BtSair}) {
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    principal->addLayout(botoes);
    CarregaFiliais();
    CodEmpresa1->setText(LoginContext().CodEmpresa);
    MostraEmpresa1->setCurrentIndex(MostraEmpresa1->findData(LoginContext().CodEmpresa));
    connect(MostraEmpresa1, &QComboBox::activated, this,
            [this](int i) { CodEmpresa1->setText(MostraEmpresa1->itemData(i).toString()); });
    connect(BtPasta, &QPushButton::clicked, this, [this] {
        const QString p = EscolhePasta(QStringLiteral("Diretório de Destino"), LbDir->text());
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
    return (pasta == QLatin1String("/") ? pasta : pasta + QLatin1Char('/')) + NomeArquivo->text() + QStringLiteral(".TXT");
}

bool TFArqIncisoXII::TrataTecla(QKeyEvent* evento)
{
    if (evento->key() == Qt::Key_Escape) {
        close();
        return true;
    }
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
    if (CodEmpresa1->isHidden() || CodEmpresa1->text().trimmed().isEmpty())
        return true;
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
    NomeArquivo->clear();
    InscMunicipal->clear();
    CodEmpresa1->clear();
    BtImportar->setEnabled(true);
    Barra->setValue(0);
    NomeArquivo->setFocus();
}
