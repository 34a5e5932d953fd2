#include "reports/management/station/FRelListaServicos.h"

#include "core/FuncoesNumero.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/FuncoesTexto.h"
#include "core/db/Conexao.h"
#include "core/db/DataSetModel.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/ui/Componentes.h"
#include "reports/management/station/ConsultaPosto.h"
#include "reports/management/station/ConsultasClientesPosto.h"

#include <QKeyEvent>
#include <QLineEdit>

QString FFormataTelefoneServico(const QString& fone)
{
    QString f = fone;
    f.remove(QLatin1Char(' '));
    if (f.isEmpty())
        return QString();
    return QLatin1Char('(') + f.mid(0, 2) + QLatin1Char(')') + f.mid(2, 4) + QLatin1Char('-') + f.mid(6, 4);
}

TFRelListaServicos::TFRelListaServicos(QWidget* pai) : TFrmRelatorioPosto(pai, Periodo)
{
    setObjectName(QStringLiteral("FRelListaServicos"));
    setWindowTitle(QStringLiteral("Relatório Listagem de Serviços"));
    Title1 = QStringLiteral("RELATORIO LISTAGEM DE SERVIÇOS");
    PageWidth = 155;
    CodCliente = new QLineEdit(this);
    CodCliente->setObjectName(QStringLiteral("CodCliente"));
    CodCliente->setMaxLength(8);
    Coloca(QStringLiteral("Cliente:"), CodCliente);
    MostraCliente = new QLineEdit(this);
    MostraCliente->setObjectName(QStringLiteral("MostraCliente"));
    MostraCliente->setEnabled(false);
    Coloca(QString(), MostraCliente);
    connect(CodCliente, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (t.trimmed().isEmpty())
            MostraCliente->clear();
    });
}

void TFRelListaServicos::PLimpaCampos()
{
    if (CodCliente)
        CodCliente->clear();
    TFrmRelatorioPosto::PLimpaCampos();
}

bool TFRelListaServicos::TrataTecla(QKeyEvent* evento)
{
    if ((evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) && focusWidget() == CodCliente &&
        !CodClienteExit2())
        return true;
    return TFrmRelatorioPosto::TrataTecla(evento);
}

bool TFRelListaServicos::CodClienteExit2()
{
    if (CodCliente->text().trimmed().isEmpty())
        return true;
    const QString codigo = ZeroEsquerda(CodCliente->text().trimmed(), 8);
    TConexao* conexao = FLocalizaConexao(QStringLiteral("ZeZidivud"));
    if (!FClienteCadastrado(conexao, codigo)) {
        MsgInformacao(QStringLiteral("Cliente não localizado!!!"));
        CodCliente->clear();
        MostraCliente->clear();
        CodCliente->setFocus();
        return false;
    }
    CodCliente->setText(codigo);
    MostraCliente->setText(FNomeClienteCadastrado(conexao, codigo).toString());
    return true;
}

void TFRelListaServicos::PImprime()
{
    TSaidaRelatorio& s = IniciaSaida();
    const auto linha = [&s](const QString& t) { s.Coluna(t, 0, true); };
    linha(QStringLiteral("CLIENTE                                    DATA         PLACA              KM   SERVIÇO        "
                         "                      VALOR   TELEFONE       CELULAR "));
    linha(QString(155, QLatin1Char('-')));
    auto q = ConsultasClientesPosto::FAbreServicos(LoginContext().CodEmpresa, DataIni->DataValor(), DataFim->DataValor(),
                                                   CodCliente->text().trimmed());
    QString atual;
    double totalCliente = 0, totalGeral = 0;
    const auto fechaCliente = [&] {
        linha(QString(24, QLatin1Char('-')));
        linha(QStringLiteral("TOTAL CLIENTE: ") + FFormataValorMascara(QStringLiteral("0.000"), totalCliente));
        linha(QString());
        linha(QString());
        linha(QString());
        totalGeral += totalCliente;
        totalCliente = 0;
    };
    for (; !q->Eof(); q->Next()) {
        if (DevePararLinha())
            return;
        const QString cliente = q->FieldByName(QStringLiteral("CODCLIENTE")).AsString();
        if (cliente != atual) {
            if (!atual.isEmpty())
                fechaCliente();
            s.Coluna(cliente, 0, false);
            s.Coluna(q->FieldByName(QStringLiteral("NOME")).AsString().left(32), 9, false);
            atual = cliente;
        }
        const double valor = q->FieldByName(QStringLiteral("VLRUNIT")).AsFloat() *
                             q->FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
        s.Coluna(FDataTexto(q->FieldByName(QStringLiteral("DT_MOVIMENTO")).AsDateTime()), 43, false);
        s.Coluna(q->FieldByName(QStringLiteral("PLACA")).AsString(), 56, false);
        s.Coluna(FFormataValorMascara(QStringLiteral("######0.000"), q->FieldByName(QStringLiteral("KM")).AsFloat()), 66,
                 false);
        s.Coluna(q->FieldByName(QStringLiteral("CODPROD")).AsString(), 80, false);
        s.Coluna(q->FieldByName(QStringLiteral("DESCRICAO")).AsString().left(26), 87, false);
        s.Coluna(FFormataValorMascara(QStringLiteral("######0.000"), valor), 111, false);
        s.Coluna(FFormataTelefoneServico(q->FieldByName(QStringLiteral("FONE")).AsString()), 125, false);
        s.Coluna(q->FieldByName(QStringLiteral("CELULAR")).AsString(), 141, true);
        totalCliente += valor;
    }
    if (!atual.isEmpty())
        fechaCliente();
    linha(QString(155, QLatin1Char('-')));
    linha(QStringLiteral("TOTAL GERAL..: ") + FFormataValorMascara(QStringLiteral("0.000"), totalGeral));
    FinalizaSaida();
}
