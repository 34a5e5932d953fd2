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

#include <QDateTime>
#include <QKeyEvent>
#include <QLineEdit>

namespace {
QString VFRlMvCartaFrete(const char* mascara, double v) { return FFormataValorMascara(QString::fromLatin1(mascara), v); }
QString Ajusta(const QString& texto, int largura) { return texto.left(largura).leftJustified(largura); }
} // namespace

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

void TFRlMvCartaFrete::PImprime()
{
    const QDate inicio = EdInicio->Vazia() ? QDate(1900, 1, 1) : EdInicio->DataValor();
    const QDate fim = EdFim->Vazia() ? QDate(2050, 12, 31) : EdFim->DataValor();
    const QString empresa = LoginContext().CodEmpresa;
    TSaidaRelatorio& s = IniciaSaida();
    const auto linha = [&s](const QString& t) { s.Coluna(t, 0, true); };
    const QDateTime agora = QDateTime::currentDateTime();
    linha(QStringLiteral("DATA...: ") + agora.date().toString(QStringLiteral("dd/MM/yyyy")));
    linha(QStringLiteral("HORA...: ") + agora.time().toString(QStringLiteral("hh:mm:ss")));
    linha(QString(PageWidth, QLatin1Char('-')));
    linha(QString());
    linha(QString());
    linha(QStringLiteral("PERIODO DE: ") + inicio.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" A ") +
          fim.toString(QStringLiteral("dd/MM/yyyy")));
    linha(QString(114, QLatin1Char('-')));
    linha(QStringLiteral("CLIENTE                             NUM. C. FRETE    VLR C. FRETE   VLR UTILIZADO  "
                         "TRANSPORTADORA                 "));
    linha(QString(114, QLatin1Char('=')));

    auto q = ConsultasClientesPosto::FAbreCartasFrete(empresa, inicio, fim, CodCliente->text().trimmed());
    QString dia;
    double totalDia = 0, totalGeral = 0;
    bool temDia = false;
    const auto fechaDia = [&] { linha(QString(57, QLatin1Char(' ')) + QStringLiteral("SUB-TOTAL R$: ") + VFRlMvCartaFrete("######0.00", totalDia)); };
    for (; !q->Eof(); q->Next()) {
        const QString d = FDataTexto(q->FieldByName(QStringLiteral("DTMOVIMENTO")).AsDateTime());
        if (!temDia || d != dia) {
            if (temDia)
                fechaDia();
            temDia = true;
            dia = d;
            totalDia = 0;
            linha(QStringLiteral("Movimento do dia: ") + d);
        }
        const double utilizado = q->FieldByName(QStringLiteral("VLRUTILIZADO")).AsFloat();
        linha(Ajusta(q->FieldByName(QStringLiteral("NOME")).AsString(), 35) + QLatin1Char(' ') +
              Ajusta(q->FieldByName(QStringLiteral("NUMDOCUMENTO")).AsString(), 16) + QLatin1Char(' ') +
              VFRlMvCartaFrete("########0.00", q->FieldByName(QStringLiteral("VLRCARTAFRETE")).AsFloat()) + QString(4, QLatin1Char(' ')) +
              VFRlMvCartaFrete("########0.00", utilizado) + QString(2, QLatin1Char(' ')) +
              q->FieldByName(QStringLiteral("TRANSPORTADORA")).AsString().left(30));
        totalDia += utilizado;
        totalGeral += utilizado;
    }
    if (temDia)
        fechaDia();
    linha(QString(54, QLatin1Char(' ')) + QStringLiteral("TOTAL GERAL R$: ") + VFRlMvCartaFrete("######0.00", totalGeral).rightJustified(11));

    // The exchanges of payment of the period, whatever the customer.
    auto t = ConsultasClientesPosto::FAbreTrocasCartaFrete(empresa, inicio, fim);
    if (!t->IsEmpty()) {
        linha(QString());
        linha(QStringLiteral("A(s) carta(s) frete abaixo relacionada(s) são referente a troca de pagamento(s)"));
        double total = 0;
        for (; !t->Eof(); t->Next()) {
            const double valor = t->FieldByName(QStringLiteral("VALORCARTAFRETE")).AsFloat();
            linha(Ajusta(t->FieldByName(QStringLiteral("NOME")).AsString(), 35) + QLatin1Char(' ') +
                  Ajusta(t->FieldByName(QStringLiteral("NUMDOCCARTAFRETE")).AsString(), 16) + QLatin1Char(' ') +
                  VFRlMvCartaFrete("########0.00", valor) + QString(16, QLatin1Char(' ')) +
                  t->FieldByName(QStringLiteral("TRANSPORTADORA")).AsString().left(30));
            total += valor;
        }
        linha(QString(40, QLatin1Char(' ')) + QStringLiteral("SUB-TOTAL R$: ") + VFRlMvCartaFrete("######0.00", total).rightJustified(11));
    }
    s.NovaPagina();
    FinalizaSaida();
}
