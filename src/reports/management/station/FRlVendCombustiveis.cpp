#include "reports/management/station/FRlVendCombustiveis.h"

#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/DataSetModel.h"
#include "core/ui/Componentes.h"
#include "core/ui/GrupoRadio.h"
#include "reports/management/station/ConsultaPosto.h"

#include <QLineEdit>

namespace {
QString N11FRlVendCombustiveis(double v) { return FFormataValorMascara(QStringLiteral("######0.000"), v); }
QString N10FRlVendCombustiveis(double v) { return FFormataValorMascara(QStringLiteral("######0.00"), v); }
QString BFRlVendCombustiveis(int n) { return QString(n, QLatin1Char(' ')); }
} // namespace

TFRlVendCombustiveis::TFRlVendCombustiveis(QWidget* pai) : TFrmRelatorioPosto(pai, EmpresaIni | EmpresaFim | Periodo)
{
    // Its printer settings are kept under the name's first eight characters, "FRlVendC".
    setObjectName(QStringLiteral("FRlVendCombustiveis"));
    setWindowTitle(QStringLiteral("Vendas de Coumbustíveis"));
    PageWidth = 86;
    RgTipo = new TGrupoRadio(QStringLiteral("RgTipo"), QStringLiteral("  Exibir Vendas"),
                             {QStringLiteral("Por Litros"), QStringLiteral("Por Valores"),
                              QStringLiteral("Por Litros e Valores")},
                             {QStringLiteral("L"), QStringLiteral("V"), QStringLiteral("A")}, this, 3);
    RgTipo->DefineValor(QStringLiteral("L"));
    Coloca(QString(), RgTipo);
    rdgTipoData = new TGrupoRadio(QStringLiteral("rdgTipoData"), QStringLiteral("Filtrar por data "),
                                  {QStringLiteral("Abertura"), QStringLiteral("Encerramento")},
                                  {QStringLiteral("A"), QStringLiteral("E")}, this, 2);
    rdgTipoData->DefineValor(QStringLiteral("E"));
    Coloca(QString(), rdgTipoData);
}

void TFRlVendCombustiveis::PImprime()
{
    const bool abertura = rdgTipoData->Valor() == QLatin1String("A");
    const QString dia = abertura ? QStringLiteral("FECHAMC.DTABERTURA") : QStringLiteral("FECHAMC.DTENCERRA");
    auto q = FAbreConsultaPosto(
        QStringLiteral("SELECT ") + dia +
            QStringLiteral(" DTENCERRA, FECHAMP.CODPROD, PRODUTO.DESCRICAO, SUM(FECHAMP.QUANTIDADE) QUANTIDADE, "
                           "SUM(FECHAMP.VLRDESC) DESCONTO, SUM(FECHAMP.TOTALITEM) TOTALITEM FROM FECHAMP "
                           "INNER JOIN FECHAMC ON (FECHAMC.CODEMPRESA = FECHAMP.CODEMPRESA AND FECHAMC.DTENCERRA = "
                           "FECHAMP.DTENCERRA AND FECHAMC.CODTURNO = FECHAMP.CODTURNO) "
                           "INNER JOIN PRODUTO ON (FECHAMP.CODPROD = PRODUTO.CODPROD) "
                           "WHERE FECHAMP.CODEMPRESA BETWEEN :PCODEMPINI AND :PCODEMPFIM AND ") +
            dia +
            QStringLiteral(" BETWEEN :PDATAINI AND :PDATAFIM AND FECHAMP.FLAG = '*' GROUP BY ") + dia +
            QStringLiteral(", FECHAMP.CODPROD, PRODUTO.DESCRICAO ORDER BY ") + dia + QStringLiteral(", FECHAMP.CODPROD"),
        {CodEmpresaIni->text(), CodEmpresaFim->text(), FDataParam(DataIni->DataValor()),
         FDataParam(DataFim->DataValor())});
    if (q->IsEmpty()) {
        SemDados();
        return;
    }
    const QString tipo = RgTipo->Valor();
    Title2 = QStringLiteral("Periodo de ") + (abertura ? QStringLiteral("Abertura") : QStringLiteral("Encerramento")) +
             QStringLiteral("..: ") + DataIni->text() + QStringLiteral(" a ") + DataFim->text();
    QString cabecalho;
    if (tipo == QLatin1String("L")) {
        Title1 = QStringLiteral("VENDAS DE COMBUSTIVEIS POR LITROS");
        cabecalho = QStringLiteral("DATA        PRODUTO") + BFRlVendCombustiveis(61) + QStringLiteral("LITROS");
    } else if (tipo == QLatin1String("V")) {
        Title1 = QStringLiteral("VENDAS DE COMBUSTIVEIS POR VALORES");
        cabecalho = QStringLiteral("DATA        PRODUTO") + BFRlVendCombustiveis(47) + QStringLiteral("DESCONTO  TOTAL ITEM");
    } else {
        Title1 = QStringLiteral("VENDAS DE COMBUSTIVEIS POR LITROS E VALORES");
        cabecalho = QStringLiteral("DATA        PRODUTO                                     LITROS    DESCONTO  TOTAL ITEM");
    }
    TSaidaRelatorio& s = IniciaSaida();
    const auto linha = [&s](const QString& t) { s.Coluna(t, 0, true); };
    linha(cabecalho);
    linha(QString(86, QLatin1Char('-')));
    const QString regra = tipo == QLatin1String("L")   ? BFRlVendCombustiveis(60) + QString(26, QLatin1Char('-'))
                          : tipo == QLatin1String("V") ? BFRlVendCombustiveis(50) + QString(36, QLatin1Char('-'))
                                                       : BFRlVendCombustiveis(37) + QString(49, QLatin1Char('-'));
    const auto valores = [&tipo](double qtd, double desc, double total) {
        if (tipo == QLatin1String("L"))
            return N11FRlVendCombustiveis(qtd);
        if (tipo == QLatin1String("V"))
            return N10FRlVendCombustiveis(desc) + QStringLiteral("  ") + N10FRlVendCombustiveis(total);
        return N11FRlVendCombustiveis(qtd) + QStringLiteral("  ") + N10FRlVendCombustiveis(desc) + QStringLiteral("  ") + N10FRlVendCombustiveis(total);
    };
    double dQtd = 0, dDesc = 0, dTot = 0, gQtd = 0, gDesc = 0, gTot = 0;
    QString atual;
    const auto soma = [&] {
        linha(regra);
        if (tipo == QLatin1String("L"))
            linha(BFRlVendCombustiveis(61) + QStringLiteral("SOMA.......:  ") + valores(dQtd, dDesc, dTot));
        else if (tipo == QLatin1String("V"))
            linha(BFRlVendCombustiveis(51) + QStringLiteral("SOMA.......: ") + valores(dQtd, dDesc, dTot));
        else
            linha(BFRlVendCombustiveis(37) + QStringLiteral("SOMA.......:  ") + valores(dQtd, dDesc, dTot));
        linha(QString());
    };
    for (; !q->Eof(); q->Next()) {
        if (DevePararLinha())
            return;
        const QString d = FDataTexto(q->FieldByName(QStringLiteral("DTENCERRA")).AsDateTime());
        if (d != atual) {
            if (!atual.isEmpty())
                soma();
            s.Coluna(d + QStringLiteral("  "), 0, false);
            atual = d;
            dQtd = dDesc = dTot = 0;
        }
        const double qtd = q->FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
        const double desc = q->FieldByName(QStringLiteral("DESCONTO")).AsFloat();
        const double total = q->FieldByName(QStringLiteral("TOTALITEM")).AsFloat();
        const QString prod = q->FieldByName(QStringLiteral("CODPROD")).AsString() + QLatin1Char(' ');
        const QString desc30 = q->FieldByName(QStringLiteral("DESCRICAO")).AsString().left(30);
        if (tipo == QLatin1String("L"))
            s.Coluna(prod + FAjustaEsquerda(desc30, 56) + valores(qtd, desc, total), 12, true);
        else if (tipo == QLatin1String("V"))
            s.Coluna(prod + FAjustaEsquerda(desc30, 45) + valores(qtd, desc, total), 12, true);
        else
            s.Coluna(prod + FAjustaEsquerda(desc30, 30) + QStringLiteral("  ") + valores(qtd, desc, total), 12, true);
        dQtd += qtd;
        dDesc += desc;
        dTot += total;
        gQtd += qtd;
        gDesc += desc;
        gTot += total;
    }
    soma();
    linha(regra);
    if (tipo == QLatin1String("L"))
        linha(BFRlVendCombustiveis(61) + QStringLiteral("TOTAL GERAL:  ") + valores(gQtd, gDesc, gTot));
    else if (tipo == QLatin1String("V"))
        linha(BFRlVendCombustiveis(50) + QStringLiteral("TOTAL GERAL:  ") + valores(gQtd, gDesc, gTot));
    else
        linha(BFRlVendCombustiveis(37) + QStringLiteral("TOTAL GERAL:  ") + valores(gQtd, gDesc, gTot));
    s.NovaPagina();
    FinalizaSaida();
}
