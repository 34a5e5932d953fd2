#include "reports/management/station/RelGerencial.h"

#include "core/FuncoesData.h"
#include "core/ui/FuncoesDataUi.h"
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
QString ValorRelGerencial(double v) { return FFormataValorMascara(QStringLiteral("######0.00"), v).rightJustified(10); }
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
    // The day's items of the machine, read once: coupons of this branch only
    // (every branch numbers its own machines), never a cancelled coupon or
    // item; each item then goes to the nozzle, group or subgroup section.
    // The joins name the coupon's and the item's columns inside expressions
    // so that the day's coupons (date index) always lead: without index
    // statistics the engine would otherwise walk every item of the year.
    QString sql = QStringLiteral(
        "SELECT V.CODPROD, P.DESCRICAO, P.CODGRUPO, G.CODGRUPO AS GRUPO, G.DESCRICAO AS DESCGRUPO, P.CODSUBGRUPO, "
        "S.CODSUBGRUPO AS SUBGRUPO, S.DESCRICAO AS DESCSUBGRUPO, V.CODBICO, V.QUANTIDADE, V.VLRUNIT, V.VLRDESC FROM ENCERRA "
        "E INNER JOIN VENDPDV V ON V.CODEMPRESA = E.CODEMPRESA || '' AND V.PDV = E.PDV || '' AND V.CUPOM = E.CUPOM || '' "
        "INNER JOIN PRODUTO P ON P.CODPROD = V.CODPROD || '' LEFT JOIN GRUPROD G ON G.CODGRUPO = P.CODGRUPO LEFT JOIN SUBGRUP S ON S.CODGRUPO = "
        "P.CODGRUPO AND S.CODSUBGRUPO = P.CODSUBGRUPO WHERE E.CODEMPRESA = :PCODEMPRESA AND E.DT_MOVIMENTO = :PDATAINI AND "
        "E.MAQUINA = :PMAQUINA AND COALESCE(E.CANCELADO, 'N') <> 'S' AND COALESCE(V.CANCELADO, 'N') <> 'S' ");
    QVariantList valores = {LoginContext().CodEmpresa, QDateTime(DataRel->DataValor(), QTime(0, 0)),
                            ZeroEsquerda(Maquina->text().trimmed(), 4)};
    if (!CodTurno->text().trimmed().isEmpty()) {
        sql += QStringLiteral("AND E.CODTURNO = :PCODTURNO ");
        valores << CodTurno->text().trimmed();
    }
    if (!CodVendedor->text().trimmed().isEmpty()) {
        sql += QStringLiteral("AND E.CODVENDEDOR = :PCODVENDEDOR ");
        valores << CodVendedor->text().trimmed();
    }
    QMap<QString, TTotal> grupos, subgrupos;
    QMap<QString, QPair<QString, QMap<QString, TTotal>>> bicos; // product -> (description, nozzle -> totals)
    auto q = FAbreConsultaPosto(sql, valores);
    for (; !q->Eof(); q->Next()) {
        auto texto = [&q](const char* c) { return q->FieldByName(QString::fromLatin1(c)).AsString().trimmed(); };
        const double quantidade = q->FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
        const double valor = FArredonda2Casas(modo, q->FieldByName(QStringLiteral("VLRUNIT")).AsFloat() * quantidade -
                                                        q->FieldByName(QStringLiteral("VLRDESC")).AsFloat());
        const QString grupo = texto("CODGRUPO");
        const bool combustivel = porCombustivel && !grupo.isEmpty() && grupo == grupoComb;
        if (combustivel) {
            auto& produto = bicos[texto("CODPROD")];
            produto.first = texto("DESCRICAO");
            TTotal& t = produto.second[texto("CODBICO")];
            t.Quantidade += quantidade;
            t.Valor += valor;
        }
        // Products with a group and no subgroup go to the group section
        // (fuel excluded when it has its own); those with one, to the subgroup's.
        if (texto("CODSUBGRUPO").isEmpty()) {
            if (!combustivel && !grupo.isEmpty() && !texto("GRUPO").isEmpty()) {
                TTotal& t = grupos[grupo];
                t.Descricao = texto("DESCGRUPO");
                t.Quantidade += quantidade;
                t.Valor += valor;
            }
        } else if (!texto("SUBGRUPO").isEmpty()) {
            TTotal& t = subgrupos[grupo + QLatin1Char(';') + texto("CODSUBGRUPO")];
            t.Descricao = texto("DESCSUBGRUPO");
            t.Quantidade += quantidade;
            t.Valor += valor;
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
                     QLatin1Char(' ') + ValorRelGerencial(b->Valor);
            totalQtde += b->Quantidade;
            totalValor += b->Valor;
        }
    }
    for (const QMap<QString, TTotal>* secao : {&grupos, &subgrupos}) {
        QList<TTotal> ordem = secao->values();
        std::stable_sort(ordem.begin(), ordem.end(),
                         [](const TTotal& a, const TTotal& b) { return a.Descricao < b.Descricao; });
        for (const TTotal& t : ordem) {
            l << Campo(t.Descricao, 17) + QStringLiteral("  ") + Qtde(t.Quantidade) + QLatin1Char(' ') + ValorRelGerencial(t.Valor);
            totalQtde += t.Quantidade;
            totalValor += t.Valor;
        }
    }
    l << igual;
    l << QStringLiteral("Total Geral.....:  ") + Qtde(totalQtde) + QLatin1Char(' ') +
             ValorRelGerencial(FArredonda2Casas(modo, totalValor));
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
