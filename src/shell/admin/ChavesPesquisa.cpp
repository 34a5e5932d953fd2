/*
 * Builds the screen that edits the product search keys and writes them back. The constructor reads
 * the stored keys through TChavesPesquisa::Le, fills three combos with an empty entry plus
 * TChavesPesquisa::Nomes(), and selects each stored name. Grava collects the combos' texts and the
 * checkbox into a new TChavesPesquisa and stores it through its Grava, then reports success or the
 * error. The Ok button and F9 both lead to Grava, and the global FChavesPesquisa points at the
 * most recently built screen.
 */
#include "shell/admin/ChavesPesquisa.h"

#include "core/Excecoes.h"
#include "core/GravadorRegistro.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"

#include <QCheckBox>
#include <algorithm>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

QPointer<TFChavesPesquisa> FChavesPesquisa;

TFChavesPesquisa::TFChavesPesquisa(QWidget* pai) : TFrmChildBasico(pai)
{
    setObjectName(QStringLiteral("FChavesPesquisa"));
    setWindowTitle(QStringLiteral("Chaves de Pesquisa de Produtos"));
    // The connection looked up here serves both the read below and every later Grava.
    m_conexao = FLocalizaConexao(QStringLiteral("ZeZidivud"));
    auto* principal = new QVBoxLayout(this);
    auto* campos = new QFormLayout;
    principal->addLayout(campos);
    const TChavesPesquisa atual = TChavesPesquisa::Le(m_conexao);
    for (int i = 0; i < 3; ++i) {
        Chave[i] = new QComboBox(this);
        Chave[i]->setObjectName(QStringLiteral("Chave%1").arg(i + 1));
        // The empty first entry means "no key"; Grava sends it as empty text, which
        // TChavesPesquisa::Grava stores as null.
        Chave[i]->addItem(QString());
        Chave[i]->addItems(TChavesPesquisa::Nomes());
        // findText gives -1 when the stored name is empty or not among Nomes(), and std::max turns
        // that into 0, the empty entry.
        Chave[i]->setCurrentIndex(std::max(0, Chave[i]->findText(atual.chaves.value(i))));
        campos->addRow(QStringLiteral("%1ª chave").arg(i + 1), Chave[i]);
    }
    GridRefRep = new QCheckBox(QStringLiteral("Referência repetida abre a lista dos produtos"), this);
    GridRefRep->setObjectName(QStringLiteral("GridRefRep"));
    GridRefRep->setChecked(atual.gradeReferencia);
    campos->addRow(GridRefRep);
    principal->addWidget(new QLabel(QStringLiteral("Sem nenhuma chave, o texto digitado é procurado como código do produto."), this));
    auto* botoes = new QHBoxLayout;
    principal->addLayout(botoes);
    BtOk = new QPushButton(QStringLiteral("&Ok (F9)"), this);
    BtOk->setObjectName(QStringLiteral("BtOk"));
    BtSair = new QPushButton(QStringLiteral("&Sair"), this);
    BtSair->setObjectName(QStringLiteral("BtSair"));
    botoes->addStretch();
    botoes->addWidget(BtOk);
    botoes->addWidget(BtSair);
    connect(BtOk, &QPushButton::clicked, this, &TFChavesPesquisa::Grava);
    connect(BtSair, &QPushButton::clicked, this, [this] { close(); });
    // QPointer becomes null by itself when this widget is destroyed.
    FChavesPesquisa = this;
}

bool TFChavesPesquisa::TeclaFuncao(int numero)
{
    // F9 is the key named on the Ok button; every other key goes to the base screen.
    if (numero == 9) {
        Grava();
        return true;
    }
    return TFrmChildBasico::TeclaFuncao(numero);
}

void TFChavesPesquisa::Grava()
{
    TChavesPesquisa c;
    for (QComboBox* combo : Chave)
        c.chaves << combo->currentText();
    c.gradeReferencia = GridRefRep->isChecked();
    // Only std::exception is caught, and its what() text becomes the message's reason.
    try {
        c.Grava(m_conexao);
        MsgInformacao(QStringLiteral("Chaves de pesquisa gravadas."));
    } catch (const std::exception& e) {
        MsgErro(QStringLiteral("Não foi possível gravar as chaves de pesquisa.\nMotivo: ") + QString::fromUtf8(e.what()));
    }
}
