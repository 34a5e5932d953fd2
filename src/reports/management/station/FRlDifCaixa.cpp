#include "reports/management/station/FRlDifCaixa.h"

#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/Mensagens.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/DataSetModel.h"
#include "core/ui/Componentes.h"
#include "reports/management/station/ConsultaPosto.h"
#include "reports/management/station/ConsultasDifCaixa.h"

#include <QCheckBox>
#include <QLineEdit>

namespace {
QString N12(double v) { return FFormataValorMascara(QStringLiteral("########0.00"), v); }
QString N10(double v) { return FFormataValorMascara(QStringLiteral("######0.00"), v); }
} // namespace

TFRlDifCaixa::TFRlDifCaixa(QWidget* pai) : TFrmRelatorioPosto(pai, EmpresaIni | Periodo | Turno)
{
    setObjectName(QStringLiteral("FRlDifCaixa"));
    setWindowTitle(QStringLiteral("Diferença no Caixa"));
    CkFrentistas = new QCheckBox(QStringLiteral("Totalizar Frentistas"), this);
    CkFrentistas->setObjectName(QStringLiteral("CkFrentistas"));
    Coloca(QString(), CkFrentistas);
    Title1 = QStringLiteral("DIFERENCAS NO CAIXA");
    ColHeader1 = QStringLiteral("DATA,000;TURNO,015;MOVIMENTO,053;CAIXA,072;SUPRIMENTO,085;SANGRIA,105;DIFERENCA,118");
    PageWidth = 127;
}

void TFRlDifCaixa::PImprime()
{
    auto q = ConsultasDifCaixa::FAbreFechamentos(CodEmpresaIni->text(), DataIni->DataValor(), DataFim->DataValor(),
                                                 CodTurno->text().trimmed());
    if (q->IsEmpty()) {
        MsgInformacao(QStringLiteral("Não há registro de dados para este relatório "));
        return;
    }
    TSaidaRelatorio& s = IniciaSaida();
    const auto linha = [&s](const QString& t) { s.Coluna(t, 0, true); };
    const auto valor = [&q](const char* campo) { return q->FieldByName(QString::fromLatin1(campo)).AsFloat(); };
    double totMov = 0, totCaixa = 0, totSup = 0, totSang = 0;
    for (; !q->Eof(); q->Next()) {
        if (DevePararLinha())
            return;
        // An empty services column counts as 0.
        const double movimento = valor("TOTMOVIMENTO") + valor("TOTMOVIMENTOSERV");
        const double caixa = valor("TOTCAIXA") + valor("TOTCAIXASERV");
        s.Coluna(FDataTexto(q->FieldByName(QStringLiteral("DTENCERRA")).AsDateTime()), 0, false);
        s.Coluna(q->FieldByName(QStringLiteral("CODTURNO")).AsString() + QLatin1Char(' ') +
                     q->FieldByName(QStringLiteral("DESCRICAO")).AsString(),
                 15, false);
        s.Coluna(N12(movimento), 50, false);
        s.Coluna(N12(caixa), 65, false);
        s.Coluna(N12(valor("SUPRIMENTO")), 83, false);
        s.Coluna(N12(valor("SANGRIA")), 100, false);
        s.Coluna(N12(valor("TOTCAIXA") - valor("TOTMOVIMENTO")), 115, true);
        if (CkFrentistas->isChecked()) {
            linha(QString());
            linha(QStringLiteral("FRENTISTA                       TIPO    DINHEIRO      CARTAO      CHEQUE  PRE-DATADO    "
                                 "NOTINHAS     TICKETS     A PRAZO       TOTAL"));
            linha(QString(127, QLatin1Char('-')));
            auto f = ConsultasDifCaixa::FAbreFrentistas(q->FieldByName(QStringLiteral("CODEMPRESA")).AsString(),
                                                        q->FieldByName(QStringLiteral("DTENCERRA")).AsDateTime(),
                                                        q->FieldByName(QStringLiteral("CODTURNO")).AsString());
            for (; !f->Eof(); f->Next()) {
                if (DevePararLinha())
                    return;
                QString t = f->FieldByName(QStringLiteral("CODVENDEDOR")).AsString() + QLatin1Char(' ') +
                            FAjustaEsquerda(f->FieldByName(QStringLiteral("NOME")).AsString(), 25) +
                            QStringLiteral("   ") + f->FieldByName(QStringLiteral("TIPOMOV")).AsString() +
                            QStringLiteral("    ");
                QStringList numeros;
                for (const char* c : {"DINHEIRO", "CARTAO", "CHEQUE", "PREDATADO", "NOTINHAS", "TICKETS", "PRAZO",
                                      "TOTAL"})
                    numeros << N10(f->FieldByName(QString::fromLatin1(c)).AsFloat());
                linha(t + numeros.join(QStringLiteral("  ")));
            }
            linha(QString(127, QLatin1Char('-')));
            linha(QString());
        }
        totMov += movimento;
        totCaixa += caixa;
        totSup += valor("SUPRIMENTO");
        totSang += valor("SANGRIA");
    }
    linha(QString());
    linha(QStringLiteral("TOTALIZACAO"));
    linha(QString(35, QLatin1Char('-')));
    linha(QStringLiteral("TOTAL DE MOVIMENTOS..: ") + N12(totMov));
    linha(QStringLiteral("TOTAL DE CAIXA.......: ") + N12(totCaixa));
    linha(QStringLiteral("TOTAL DE SUPRIMENTO..: ") + N12(totSup));
    linha(QStringLiteral("TOTAL DE SANGRIA.....: ") + N12(totSang));
    linha(QString(35, QLatin1Char('-')));
    linha(QStringLiteral("DIFERENCA TOTAL......: ") + N12(totCaixa - totMov));
    s.NovaPagina();
    FinalizaSaida();
}
