#include "reports/management/station/FRlMvContrato.h"

#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/DataSetModel.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/ui/Componentes.h"
#include "core/ui/GrupoRadio.h"
#include "reports/management/station/ConsultaPosto.h"
#include "reports/management/station/ConsultasClientesPosto.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace {
QString VFRlMvContrato(double v) { return FFormataValorMascara(QStringLiteral("#######0.00"), v); }
} // namespace

TFRlMvContrato::TFRlMvContrato(QWidget* pai) : TFrmRelatorioPosto(pai, Periodo)
{
    setObjectName(QStringLiteral("FRlMvContrato"));
    setWindowTitle(QStringLiteral("Fechamento de Cliente por Contrato"));
    Title1 = QStringLiteral("RELATORIO DE MOVIMENTO DE CLIENTE POR CONTRATO");
    ColHeader1 = QStringLiteral("DATA        CLIENTE                                   PDV   CUPOM    PLACA                   "
                                "KM  AUTORIZACAO                  VALOR,000");
    PageWidth = 131;
    CodCliente = new QLineEdit(this);
    CodCliente->setObjectName(QStringLiteral("CodCliente"));
    CodCliente->setMaxLength(8);
    Coloca(QStringLiteral("Cliente"), CodCliente);
    MostraCliente = new QLineEdit(this);
    MostraCliente->setObjectName(QStringLiteral("MostraCliente"));
    MostraCliente->setReadOnly(true);
    MostraCliente->setFocusPolicy(Qt::NoFocus);
    Coloca(QString(), MostraCliente);
    RgOrdem = new TGrupoRadio(QStringLiteral("RgOrdem"), QStringLiteral("  Ordenar por   "),
                              {QStringLiteral("Código"), QStringLiteral("Nome")},
                              {QStringLiteral("C"), QStringLiteral("N")}, this, 2);
    RgOrdem->DefineValor(QStringLiteral("C"));
    Coloca(QString(), RgOrdem);
}

void TFRlMvContrato::PLimpaCampos()
{
    if (CodCliente) {
        CodCliente->clear();
        MostraCliente->clear();
    }
    TFrmRelatorioPosto::PLimpaCampos();
}

bool TFRlMvContrato::TrataTecla(QKeyEvent* evento)
{
    if ((evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) && focusWidget() == CodCliente &&
        !CodClienteExit2())
        return true;
    return TFrmRelatorioPosto::TrataTecla(evento);
}

bool TFRlMvContrato::CodClienteExit2()
{
    if (CodCliente->text().trimmed().isEmpty()) {
        MostraCliente->clear();
        return true;
    }
    const QString codigo = ZeroEsquerda(CodCliente->text().trimmed(), 8);
    TConexao* conexao = FLocalizaConexao(QStringLiteral("RoDuduriv"));
    if (!FClienteCadastrado(conexao, codigo)) {
        MsgInformacao(QStringLiteral("Cliente não cadastrado"));
        CodCliente->clear();
        CodCliente->setFocus();
        return false;
    }
    CodCliente->setText(codigo);
    MostraCliente->setText(FNomeClienteCadastrado(conexao, codigo).toString());
    return true;
}

bool TFRlMvContrato::ValidaFiltrosProprios() { return CodClienteExit2(); }

void TFRlMvContrato::PImprime()
{
    auto q = ConsultasClientesPosto::FAbreConvenios(LoginContext().CodEmpresa, DataIni->DataValor(), DataFim->DataValor(),
                                                    CodCliente->text(), RgOrdem->Valor() == QLatin1String("N"));
    if (q->IsEmpty()) {
        SemDados();
        return;
    }
    TSaidaRelatorio& s = IniciaSaida();
    const auto linha = [&s](const QString& t) { s.Coluna(t, 0, true); };
    QString data, cliente;
    double totalDia = 0, totalGeral = 0;
    const auto fechaDia = [&] {
        linha(QString(12, QLatin1Char(' ')) + QString(119, QLatin1Char('-')));
        linha(QString(12, QLatin1Char(' ')) + QStringLiteral("TOTAL DA DATA") + QString(91, QLatin1Char('.')) +
              QStringLiteral(":   ") + VFRlMvContrato(totalDia));
        linha(QString());
    };
    for (; !q->Eof(); q->Next()) {
        if (DevePararLinha())
            return;
        const QString d = FDataTexto(q->FieldByName(QStringLiteral("DT_MOVIMENTO")).AsDateTime());
        if (d != data) {
            if (!data.isEmpty())
                fechaDia();
            s.Coluna(d, 0, false);
            data = d;
            cliente.clear();
            totalDia = 0;
        }
        const QString c = q->FieldByName(QStringLiteral("CODCLIENTE")).AsString();
        if (c != cliente) {
            if (!c.isEmpty())
                s.Coluna(c + QLatin1Char(' ') + q->FieldByName(QStringLiteral("NOME")).AsString().left(30), 12, false);
            cliente = c;
        }
        const double valor = q->FieldByName(QStringLiteral("VLRCONVENIO")).AsFloat();
        s.Coluna(q->FieldByName(QStringLiteral("PDV")).AsString().leftJustified(4) + QStringLiteral("  ") +
                     q->FieldByName(QStringLiteral("CUPOM")).AsString().leftJustified(6) + QStringLiteral("   ") +
                     FAjustaEsquerda(q->FieldByName(QStringLiteral("PLACA")).AsString(), 8) + QStringLiteral("   ") +
                     FFormataValorMascara(QStringLiteral("##############0"), q->FieldByName(QStringLiteral("KM")).AsFloat()) +
                     QStringLiteral("  ") + FAjustaEsquerda(q->FieldByName(QStringLiteral("AUTORIZACAO")).AsString(), 20) +
                     QStringLiteral("   ") + VFRlMvContrato(valor),
                 54, true);
        totalDia += valor;
        totalGeral += valor;
    }
    fechaDia();
    linha(QString(131, QLatin1Char('-')));
    linha(QStringLiteral("TOTAL GERAL") + QString(105, QLatin1Char('.')) + QStringLiteral(":   ") + VFRlMvContrato(totalGeral));
    s.NovaPagina();
    FinalizaSaida();
}
