#include "reports/management/station/FRlMvCartaFrete.h"

#include "core/FuncoesData.h"
#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/ui/Componentes.h"
#include "reports/management/station/ConsultaPosto.h"
#include "reports/management/station/ConsultasClientesPosto.h"
#include "reports/management/station/RelatorioMvCartaFrete.h"

#include <QDateTime>
#include <QKeyEvent>
#include <QLineEdit>

TFRlMvCartaFrete::TFRlMvCartaFrete(QWidget* pai) : TFrmRelatorioPosto(pai, 0)
{
    setObjectName(QStringLiteral("FRlMvCartaFrete"));
    setWindowTitle(QStringLiteral("Relatório de Carta Frete"));
    Title1 = QStringLiteral("RELATORIO DE CARTA FRETE");
    PageWidth = 158;
    EdInicio = new TEditData(this);
    EdInicio->setObjectName(QStringLiteral("EdInicio"));
    EdFim = new TEditData(this);
    EdFim->setObjectName(QStringLiteral("EdFim"));
    Coloca(QStringLiteral("Data"), EdInicio);
    Coloca(QStringLiteral("a"), EdFim);
    CodCliente = new QLineEdit(this);
    CodCliente->setObjectName(QStringLiteral("CodCliente"));
    CodCliente->setMaxLength(8);
    connect(CodCliente, &QLineEdit::textEdited, CodCliente, [this](const QString& t) {
        if (t != t.toUpper())
            CodCliente->setText(t.toUpper());
    });
    Coloca(QStringLiteral("Cliente"), CodCliente);
    MostraCliente = new QLineEdit(this);
    MostraCliente->setObjectName(QStringLiteral("MostraCliente"));
    MostraCliente->setReadOnly(true);
    MostraCliente->setFocusPolicy(Qt::NoFocus);
    Coloca(QString(), MostraCliente);
}

void TFRlMvCartaFrete::PLimpaCampos()
{
    if (EdInicio) {
        EdInicio->clear();
        EdFim->clear();
        CodCliente->clear();
        MostraCliente->clear();
    }
    TFrmRelatorioPosto::PLimpaCampos();
    if (EdInicio)
        EdInicio->setFocus();
}

bool TFRlMvCartaFrete::EdInicioExit()
{
    if (EdInicio->Vazia())
        return true;
    const QDate d = EdInicio->DataValor();
    if (!d.isValid()) {
        MsgInformacao(QStringLiteral("Data Inválida !"));
        EdInicio->setFocus();
        return false;
    }
    EdInicio->SetData(d);
    return true;
}

bool TFRlMvCartaFrete::EdFimExit()
{
    if (EdFim->Vazia())
        return true;
    const QDate d = EdFim->DataValor();
    if (!d.isValid()) {
        MsgInformacao(QStringLiteral("Data Inválida !"));
        EdFim->setFocus();
        return false;
    }
    EdFim->SetData(d);
    if (!EdInicio->Vazia() && EdInicio->DataValor().isValid() && EdInicio->DataValor() > d) {
        MsgInformacao(QStringLiteral("A data final não pode ser inferior a data inicial !"));
        EdFim->setFocus();
        return false;
    }
    return true;
}

bool TFRlMvCartaFrete::CodClienteExit2()
{
    if (!CodCliente->isEnabled())
        return false;
    if (CodCliente->text().trimmed().isEmpty()) {
        MostraCliente->clear();
        return true;
    }
    const QString codigo = ZeroEsquerda(CodCliente->text().trimmed(), 8);
    TConexao* conexao = FLocalizaConexao(QStringLiteral("RoDuduriv"));
    const QVariant nome = FNomeClienteCadastrado(conexao, codigo);
    if (!nome.isValid()) {
        MsgAviso(QStringLiteral("Cliente não Encontrado !"));
        CodCliente->clear();
        MostraCliente->clear();
        CodCliente->setFocus();
        return false;
    }
    CodCliente->setText(codigo);
    MostraCliente->setText(nome.toString());
    return true;
}

bool TFRlMvCartaFrete::TrataTecla(QKeyEvent* evento)
{
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        QWidget* w = focusWidget();
        if ((w == EdInicio && !EdInicioExit()) || (w == EdFim && !EdFimExit()) ||
            (w == CodCliente && !CodClienteExit2()))
            return true;
    }
    return TFrmRelatorioPosto::TrataTecla(evento);
}

// The print runs the two date checks: a date that is not one produces no report.
bool TFRlMvCartaFrete::ValidaFiltrosProprios() { return EdInicioExit() && EdFimExit(); }

TOpcoesMvCartaFrete TFRlMvCartaFrete::Opcoes() const
{
    TOpcoesMvCartaFrete o;
    if (!EdInicio->Vazia())
        o.Inicio = EdInicio->DataValor();
    if (!EdFim->Vazia())
        o.Fim = EdFim->DataValor();
    o.Cliente = CodCliente->text().trimmed();
    return o;
}

void TFRlMvCartaFrete::PImprime() { TRelatorioMvCartaFrete(*this, Opcoes()).PImprime(); }
