#include "reports/management/station/RelGerencial.h"

#include "core/FuncoesData.h"
#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Campo.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/ui/Componentes.h"
#include "reports/management/station/ConsultaPosto.h"

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace {
QString Qtde(double v) { return FFormataValorMascara(QStringLiteral("#####0.000"), v).rightJustified(10); }
QString Valor(double v) { return FFormataValorMascara(QStringLiteral("######0.00"), v).rightJustified(10); }
QString Campo(const QString& t, int n) { return t.left(n).leftJustified(n); }

struct TTotal {
    QString Descricao;
    double Quantidade = 0, Valor = 0;
};
} // namespace

TFRelGerencial::TFRelGerencial(QWidget* pai) : TFrmRelatorioPosto(pai, Turno | Vendedor)
{
    setObjectName(QStringLiteral("FRelGerencial"));
    setWindowTitle(QStringLiteral("Relatório Gerencial"));
    PageWidth = 80;
    Maquina = new QLineEdit(this);
    Maquina->setObjectName(QStringLiteral("Maquina"));
    Maquina->setMaxLength(4);
    DataRel = new TEditData(this);
    DataRel->setObjectName(QStringLiteral("DataIni"));
    auto* tipo = new QGroupBox(QStringLiteral("  Opções  "), this);
    tipo->setObjectName(QStringLiteral("RgTipo"));
    auto* h = new QHBoxLayout(tipo);
    RbImprimir = new QRadioButton(QStringLiteral("Imprimir"), tipo);
    RbImprimir->setObjectName(QStringLiteral("RbImprimir"));
    RbArquivo = new QRadioButton(QStringLiteral("Salvar em arquivo"), tipo);
    RbArquivo->setObjectName(QStringLiteral("RbArquivo"));
    h->addWidget(RbImprimir);
    h->addWidget(RbArquivo);
    RbImprimir->setChecked(true);
    CkTotComb = new QCheckBox(QStringLiteral("Totalizar por combustível"), this);
    CkTotComb->setObjectName(QStringLiteral("CkTotComb"));
    // The machine and the date come before the frame's shift and attendant.
    PainelFiltros()->addWidget(new QLabel(QStringLiteral("ECF"), this), PainelFiltros()->rowCount(), 0);
    PainelFiltros()->addWidget(Maquina, PainelFiltros()->rowCount() - 1, 1);
    Coloca(QStringLiteral("Data"), DataRel);
    Coloca(QString(), tipo);
    Coloca(QString(), CkTotComb);
    setTabOrder(Maquina, DataRel);
    BtImprimir->setText(QStringLiteral("&Ok"));
    BtImprimir->setObjectName(QStringLiteral("BtOk"));
    BtSair->setText(QStringLiteral("&Cancelar"));
    BtSair->setObjectName(QStringLiteral("BtCancelar"));
    BtLimpar->hide();
}

void TFRelGerencial::PLimpaCampos()
{
    TFrmRelatorioPosto::PLimpaCampos();
    if (!Maquina)
        return;
    Maquina->clear();
    DataRel->clear();
    CkTotComb->setChecked(false);
    Maquina->setFocus();
}

bool TFRelGerencial::MaquinaExit2()
{
    if (Maquina->text().trimmed().isEmpty()) {
        MsgInformacao(QStringLiteral("O nº da máquina não pode ficar em branco!"));
        Maquina->setFocus();
        return false;
    }
    Maquina->setText(ZeroEsquerda(Maquina->text().trimmed(), 4));
    return true;
}

bool TFRelGerencial::DataRelExit2() { return ValidaDataMask(DataRel, QStringLiteral("Data inicial")); }

bool TFRelGerencial::TeclaFuncao(int numero) { return numero == 2 || numero == 6; }

bool TFRelGerencial::TrataTecla(QKeyEvent* e)
{
    QWidget* w = focusWidget();
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        if ((w == Maquina && !MaquinaExit2()) || (w == DataRel && !DataRelExit2()))
            return true;
    }
    if (e->key() == Qt::Key_Escape && !FListaAberta(this)) {
        if (!Maquina->text().trimmed().isEmpty() || !DataRel->Vazia())
            PLimpaCampos();
        else
            close();
        return true;
    }
    return TFrmRelatorioPosto::TrataTecla(e);
}

bool TFRelGerencial::ValidaFiltrosProprios() { return MaquinaExit2() && DataRelExit2(); }

QStringList TFRelGerencial::FMontaLinhas()
{
    const int modo = LoginContext().TipoArredondamento;
    const bool porCombustivel = CkTotComb->isChecked();
    const QString grupoComb = LoginContext().GrupoCombustivel;
    // Coupons of this branch only (every branch numbers its own machines),
    // and never a cancelled coupon or item.
    QString filtro = QStringLiteral(
        " FROM VENDPDV V INNER JOIN ENCERRA E ON E.CODEMPRESA = V.CODEMPRESA AND E.PDV = V.PDV AND E.CUPOM = V.CUPOM AND "
        "COALESCE(E.CANCELADO, 'N') <> 'S' INNER JOIN PRODUTO P ON P.CODPROD = V.CODPROD %1 WHERE COALESCE(V.CANCELADO, "
        "'N') <> 'S' AND E.CODEMPRESA = :PCODEMPRESA AND E.DT_MOVIMENTO = :PDATAINI AND E.MAQUINA = :PMAQUINA ");
    QVariantList valores = {LoginContext().CodEmpresa, QDateTime(DataRel->DataValor(), QTime(0, 0)),
                           ZeroEsquerda(Maquina->text().trimmed(), 4)};
    if (!CodTurno->text().trimmed().isEmpty()) {
        filtro += QStringLiteral("AND E.CODTURNO = :PCODTURNO ");
        valores << CodTurno->text().trimmed();
    }
    if (!CodVendedor->text().trimmed().isEmpty()) {
        filtro += QStringLiteral("AND E.CODVENDEDOR = :PCODVENDEDOR ");
        valores << CodVendedor->text().trimmed();
    }
    auto valorItem = [modo](TQueryBdeDbExpress& q) {
        return FArredonda2Casas(modo, q.FieldByName(QStringLiteral("VLRUNIT")).AsFloat() *
                                              q.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat() -
                                          q.FieldByName(QStringLiteral("VLRDESC")).AsFloat());
    };
    QMap<QString, TTotal> grupos, subgrupos;
    QMap<QString, QPair<QString, QMap<QString, TTotal>>> bicos; // product -> (description, nozzle -> totals)
    {
        auto q = FAbreConsultaPosto(
            QStringLiteral("SELECT G.CODGRUPO, G.DESCRICAO, V.QUANTIDADE, V.VLRUNIT, V.VLRDESC") +
                filtro.arg(QStringLiteral("INNER JOIN GRUPROD G ON G.CODGRUPO = P.CODGRUPO")) +
                QStringLiteral("AND COALESCE(P.CODGRUPO, '') <> '' AND COALESCE(P.CODSUBGRUPO, '') = '' ORDER BY P.CODGRUPO"),
            valores);
        for (; !q->Eof(); q->Next()) {
            const QString g = q->FieldByName(QStringLiteral("CODGRUPO")).AsString().trimmed();
            if (porCombustivel && g == grupoComb)
                continue;
            TTotal& t = grupos[g];
            t.Descricao = q->FieldByName(QStringLiteral("DESCRICAO")).AsString().trimmed();
            t.Quantidade += q->FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
            t.Valor += valorItem(*q);
        }
    }
    if (porCombustivel) {
        QVariantList v = valores;
        v << grupoComb;
        auto q = FAbreConsultaPosto(QStringLiteral("SELECT V.CODPROD, P.DESCRICAO, V.CODBICO, V.QUANTIDADE, V.VLRUNIT, "
                                                   "V.VLRDESC") +
                                        filtro.arg(QString()) +
                                        QStringLiteral("AND COALESCE(P.CODGRUPO, '') <> '' AND P.CODGRUPO = :PCODGRUPO ORDER BY "
                                                       "P.CODPROD"),
                                    v);
        for (; !q->Eof(); q->Next()) {
            auto& produto = bicos[q->FieldByName(QStringLiteral("CODPROD")).AsString().trimmed()];
            produto.first = q->FieldByName(QStringLiteral("DESCRICAO")).AsString().trimmed();
            TTotal& t = produto.second[q->FieldByName(QStringLiteral("CODBICO")).AsString().trimmed()];
            t.Quantidade += q->FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
            t.Valor += valorItem(*q);
        }
    }
    {
        auto q = FAbreConsultaPosto(
            QStringLiteral("SELECT S.CODGRUPO, S.CODSUBGRUPO, S.DESCRICAO, V.QUANTIDADE, V.VLRUNIT, V.VLRDESC") +
                filtro.arg(QStringLiteral("INNER JOIN SUBGRUP S ON S.CODGRUPO = P.CODGRUPO AND S.CODSUBGRUPO = P.CODSUBGRUPO")) +
                QStringLiteral("AND COALESCE(P.CODSUBGRUPO, '') <> '' ORDER BY P.CODSUBGRUPO"),
            valores);
        for (; !q->Eof(); q->Next()) {
            TTotal& t = subgrupos[q->FieldByName(QStringLiteral("CODGRUPO")).AsString().trimmed() + QLatin1Char(';') +
                                  q->FieldByName(QStringLiteral("CODSUBGRUPO")).AsString().trimmed()];
            t.Descricao = q->FieldByName(QStringLiteral("DESCRICAO")).AsString().trimmed();
            t.Quantidade += q->FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
            t.Valor += valorItem(*q);
        }
    }

    QStringList l;
    const QString igual(40, QLatin1Char('='));
    l << Campo(QStringLiteral("Data Relatorio: ") + DataRel->text(), 40) << igual;
    l << (porCombustivel ? QStringLiteral("Descricao   Bico        Quant      Valor")
                         : QStringLiteral("Descricao               Quant      Valor"));
    l << igual;
    double totalQtde = 0, totalValor = 0;
    for (auto p = bicos.cbegin(); p != bicos.cend(); ++p) {
        l << Campo(p->first, 17).leftJustified(40);
        for (auto b = p->second.cbegin(); b != p->second.cend(); ++b) {
            l << QString(12, QLatin1Char(' ')) + Campo(b.key(), 5) + QStringLiteral("  ") + Qtde(b->Quantidade) +
                     QLatin1Char(' ') + Valor(b->Valor);
            totalQtde += b->Quantidade;
            totalValor += b->Valor;
        }
    }
    for (const QMap<QString, TTotal>* secao : {&grupos, &subgrupos}) {
        QList<TTotal> ordem = secao->values();
        std::stable_sort(ordem.begin(), ordem.end(),
                         [](const TTotal& a, const TTotal& b) { return a.Descricao < b.Descricao; });
        for (const TTotal& t : ordem) {
            l << Campo(t.Descricao, 17) + QStringLiteral("  ") + Qtde(t.Quantidade) + QLatin1Char(' ') + Valor(t.Valor);
            totalQtde += t.Quantidade;
            totalValor += t.Valor;
        }
    }
    l << igual;
    l << QStringLiteral("Total Geral.....:  ") + Qtde(totalQtde) + QLatin1Char(' ') +
             Valor(FArredonda2Casas(modo, totalValor));
    return l;
}

void TFRelGerencial::PSalvaArquivo()
{
    const QString nome =
        EscolheArquivoSalvar(QStringLiteral("Relatório Gerencial"), QString(), QStringLiteral("Arquivos texto (*.txt)"));
    if (nome.isEmpty())
        return;
    QString arquivo = nome;
    if (!arquivo.contains(QLatin1Char('.')))
        arquivo += QStringLiteral(".TXT");
    if (QFile::exists(arquivo) &&
        !MsgPergunta(QStringLiteral("O arquivo ") + arquivo + QStringLiteral(" já existe!\rDeseja substituí-lo?"), QString(), false))
        return;
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        MsgAviso(QStringLiteral("Não foi possível gravar o arquivo ") + arquivo + QStringLiteral("."));
        return;
    }
    // Text for other programs of the station: CR LF and the Latin letters in one byte.
    for (const QString& linha : m_linhas)
        f.write(linha.toLatin1() + "\r\n");
}

bool TFRelGerencial::PCarregaDados()
{
    m_linhas = FMontaLinhas();
    if (RbArquivo->isChecked()) {
        PSalvaArquivo();
        PLimpaCampos();
        return false;
    }
    return true;
}

void TFRelGerencial::PImprime()
{
    Title1 = QStringLiteral("RELATORIO GERENCIAL");
    Title2 = QStringLiteral("DATA DO RELATORIO: ") + DataRel->text();
    TSaidaRelatorio& s = IniciaSaida();
    s.Coluna(QString(), 0, true);
    for (const QString& l : m_linhas)
        s.Coluna(l, 0, true);
    s.NovaPagina();
    FinalizaSaida();
    PLimpaCampos();
}
