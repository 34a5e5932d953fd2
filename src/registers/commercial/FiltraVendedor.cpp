/*
 * Builds the route filter dialog: a route code field with its drop-down list of routes, and
 * Ok/Cancelar buttons. The outcome is left in Resposta. Ok stores the checked route code, or an
 * empty code when the field is blank; Cancelar stores "CANCELA"; Escape clears it. ValidaRota runs
 * both from Ok and from Enter in the code field, so a route is padded and looked up before the
 * dialog can accept it.
 */
#include "registers/commercial/FiltraVendedor.h"
#include "registers/commercial/ConsultasCdVende.h"

#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/ui/Componentes.h"
#include "core/ui/ListasBancarias.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFFiltraVendedor::TFFiltraVendedor(QWidget* pai) : TFrmBasico(pai)
{
    setObjectName(QStringLiteral("FFiltraVendedor"));
    setWindowTitle(QStringLiteral("Filtra vendedores"));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    auto* l = new QVBoxLayout(this);
    auto* linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Rota"), this));
    Rota = new TCodigoDescricao(this);
    Rota->Codigo()->setObjectName(QStringLiteral("CodRota"));
    Rota->Codigo()->setMaxLength(5);
    Rota->Codigo()->setFixedWidth(60);
    Rota->Lista()->setObjectName(QStringLiteral("MostraRota"));
    Rota->Lista()->setMinimumWidth(200);
    // Same width as the field's maximum length and the ZeroEsquerda padding in ValidaRota.
    Rota->DigitosCodigo = 5;
    PCarregaListaCodigo(Rota, FLocalizaConexao(QStringLiteral("ZeZidivud")),
                        TConsultasCdVende::ListaRotas());
    linha->addWidget(Rota, 1);
    l->addLayout(linha);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    BtOk = new QPushButton(QStringLiteral("&Ok"), this);
    BtOk->setObjectName(QStringLiteral("BtOk"));
    // With auto-default off, a focused button does not become the dialog's default, so Enter is
    // not turned into a click of it.
    BtOk->setAutoDefault(false);
    BtCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    BtCancelar->setObjectName(QStringLiteral("BtCancelar"));
    BtCancelar->setAutoDefault(false);
    botoes->addWidget(BtOk);
    botoes->addWidget(BtCancelar);
    l->addLayout(botoes);
    connect(BtOk, &QPushButton::clicked, this, [this] {
        if (ValidaRota()) {
            // Read after ValidaRota has rewritten the field, so the answer is the padded code, or
            // empty when the field was blank.
            Resposta = Rota->CodigoAtual();
            accept();
        }
    });
    connect(BtCancelar, &QPushButton::clicked, this, [this] {
        Resposta = QStringLiteral("CANCELA");
        reject();
    });
}

bool TFFiltraVendedor::ValidaRota()
{
    const QString codigo = Rota->Codigo()->text().trimmed();
    // A blank code means no route filter, so it passes without any lookup.
    if (codigo.isEmpty())
        return true;
    // The typed code is rewritten through ZeroEsquerda to width 5 before the lookup, so the search
    // uses the stored form.
    Rota->SetCodigo(ZeroEsquerda(codigo, 5));
    if (!TConsultasCdVende(FLocalizaConexao(QStringLiteral("ZeZidivud"))).RotaExiste(Rota->CodigoAtual())) {
        MsgAviso(QStringLiteral("Rota não cadastrada !"));
        // An unknown route empties the field and takes focus back to it; false keeps the dialog
        // open.
        Rota->SetCodigo(QString());
        Rota->Codigo()->setFocus();
        return false;
    }
    return true;
}

bool TFFiltraVendedor::TrataTecla(QKeyEvent* e)
{
    const int k = e->key();
    // Enter in the code field validates it first; on failure the key is consumed here and never
    // reaches the base handler.
    if ((k == Qt::Key_Return || k == Qt::Key_Enter) && ControleDaTecla() == Rota->Codigo() && !ValidaRota())
        return true;
    // Escape only closes the dialog while FListaAberta reports no open list, so closing a
    // dropped-down list does not also close the form.
    if (k == Qt::Key_Escape && !FListaAberta(this)) {
        // Escape lists every route.
        Resposta.clear();
        reject();
        return true;
    }
    return TFrmBasico::TrataTecla(e);
}
