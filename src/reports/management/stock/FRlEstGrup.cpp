#include "reports/management/stock/FRlEstGrup.h"

#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/ui/Componentes.h"
#include "core/ui/GrupoRadio.h"
#include "reports/management/station/ConsultaPosto.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>

namespace {

// Markers: the day total after a group's products of the day, the group
// total after its last day.
enum TOrdem { OrdemProduto = 0, OrdemDia = 1, OrdemGrupo = 2 };

// One staging row: a product and grade of a group on a day, or a marker.
struct TLinhaEstoque {
    QString CodGrupo, Descricao, CodProd, CodGrade, DescProduto, DescGrade;
    QDate Dia;
    double Estoque = 0, PrecoEntrada = 0, PrecoCusto = 0, PrecoVenda = 0;
    int Ordem = OrdemProduto;
};

struct TTotais {
    double Estoque = 0, PrecoEntrada = 0, PrecoCusto = 0, PrecoVenda = 0;
    void Soma(const TLinhaEstoque& l)
    {
        Estoque += l.Estoque;
        PrecoEntrada += l.PrecoEntrada;
        PrecoCusto += l.PrecoCusto;
        PrecoVenda += l.PrecoVenda;
    }
};

const QDate kDiaGrupo(2999, 12, 31);

} // namespace

TFRlEstGrup::TFRlEstGrup(QWidget* pai) : TFrmRelatorioPosto(pai, Periodo)
{
    setObjectName(QStringLiteral("FRlEstGrup"));
    setWindowTitle(QStringLiteral("Relatório de Estoque por Grupo"));
    PageWidth = 90;
    m_grupo = new TCodigoDescricao(this);
    CodGrupo = m_grupo->Codigo();
    CodGrupo->setObjectName(QStringLiteral("CodGrupo"));
    CodGrupo->setMaxLength(3);
    MostraGrupo = m_grupo->Lista();
    MostraGrupo->setObjectName(QStringLiteral("MostraGrupo"));
    Coloca(QStringLiteral("Grupo"), m_grupo);
    {
        TQueryBdeDbExpress q(FLocalizaConexao(QStringLiteral("RoDuduriv")));
        q.SQL().SetText(QStringLiteral("SELECT * FROM GRUPROD ORDER BY CODGRUPO"));
        q.Open();
        m_grupo->Carrega(*q.DataSet(), QStringLiteral("CODGRUPO"), QStringLiteral("DESCRICAO"));
    }
    RgTipo = new TGrupoRadio(QStringLiteral("RgTipo"), QStringLiteral("  Tipo de Relatóorio  "),
                             {QStringLiteral("Analítico"), QStringLiteral("Sintético")},
                             {QStringLiteral("A"), QStringLiteral("S")}, this, 2);
    RgTipo->DefineValor(QStringLiteral("A"));
    Coloca(QString(), RgTipo);
    CkPrecoEntrada = new QCheckBox(QStringLiteral("Imprimir Preço de Entrada"), this);
    CkPrecoEntrada->setObjectName(QStringLiteral("CkPrecoEntrada"));
    CkPrecoCusto = new QCheckBox(QStringLiteral("Imprimir Preço de Custo"), this);
    CkPrecoCusto->setObjectName(QStringLiteral("CkPrecoCusto"));
    CkPrecoVenda = new QCheckBox(QStringLiteral("Imprimir Preço de Venda"), this);
    CkPrecoVenda->setObjectName(QStringLiteral("CkPrecoVenda"));
    for (QCheckBox* c : {CkPrecoEntrada, CkPrecoCusto, CkPrecoVenda})
        Coloca(QString(), c);
}

void TFRlEstGrup::PLimpaCampos()
{
    if (CodGrupo) {
        m_grupo->SetCodigo(QString());
        CkPrecoEntrada->setChecked(false);
        CkPrecoCusto->setChecked(false);
        CkPrecoVenda->setChecked(false);
    }
    TFrmRelatorioPosto::PLimpaCampos();
    if (DataIni)
        DataIni->setFocus();
}

bool TFRlEstGrup::TrataTecla(QKeyEvent* evento)
{
    if ((evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) &&
        (focusWidget() == CodGrupo || focusWidget() == MostraGrupo) && !CodGrupoExit2())
        return true;
    return TFrmRelatorioPosto::TrataTecla(evento);
}

bool TFRlEstGrup::CodGrupoExit2()
{
    if (CodGrupo->text().trimmed().isEmpty())
        return true;
    const QString codigo = ZeroEsquerda(CodGrupo->text().trimmed(), 3);
    if (!FExisteLinha(FLocalizaConexao(QStringLiteral("RoDuduriv")),
                      QStringLiteral("select 1 from GRUPROD where CODGRUPO = :P1"), {codigo})) {
        MsgInformacao(QStringLiteral("Grupo não cadastrado !"));
        CodGrupo->clear();
        CodGrupo->setFocus();
        return false;
    }
    m_grupo->SetCodigo(codigo);
    return true;
}

bool TFRlEstGrup::ValidaFiltrosProprios() { return CodGrupoExit2(); }

void TFRlEstGrup::PImprime()
{
    if (Processo)
        Processo->setText(QStringLiteral("Filtrando Dados! Aguarde..."));
    const QDate inicio = DataIni->DataValor();
    const QDate fim = DataFim->DataValor();
    const QString grupo = CodGrupo->text().trimmed();
    QString sql = QStringLiteral(
        "SELECT GRUPROD.CODGRUPO, GRUPROD.DESCRICAO, PRODUTO.DESCRICAO AS DESCPRODUTO, GRADE.DESCRICAO AS DESCGRADE, "
        "MVGERAL.CODPROD, MVGERAL.CODGRADE, MVGERAL.TIPOMOV, MVGERAL.DT_MOVIMENTO, MVGERAL.ESTOQANT, "
        "MVGERAL.PRECOVENDA, MVGERAL.PRECOENTRADA, MVGERAL.PRECOCUSTO, MVGERAL.QUANTIDADE "
        "FROM MVGERAL INNER JOIN PRODUTO ON PRODUTO.CODPROD = MVGERAL.CODPROD "
        "LEFT JOIN GRADE ON GRADE.CODGRADE = MVGERAL.CODGRADE "
        "INNER JOIN GRUPROD ON GRUPROD.CODGRUPO = PRODUTO.CODGRUPO "
        "WHERE MVGERAL.CODEMPRESA = :PCODEMPRESA AND MVGERAL.DT_MOVIMENTO BETWEEN :PDATAINI AND :PDATAFIM ");
    QVariantList p{LoginContext().CodEmpresa, FDataParam(inicio), QDateTime(fim, QTime(23, 59, 59))};
    if (!grupo.isEmpty()) {
        sql += QStringLiteral("AND PRODUTO.CODGRUPO = :PCODGRUPO ");
        p << grupo;
    }
    sql += QStringLiteral("ORDER BY GRUPROD.CODGRUPO, MVGERAL.DT_MOVIMENTO, MVGERAL.CODPROD, MVGERAL.CODGRADE, "
                          "MVGERAL.SEQUENCIA");
    auto q = FAbreConsultaPosto(sql, p);
    if (q->IsEmpty()) {
        SemDados();
        return;
    }
    if (Processo)
        Processo->setText(QString());

    // Gathering: one row per group, day, product and grade, found by a hash;
    // the rows come in movement order, so each ends with its day's last one.
    // The columns are looked up once; the rows come ordered by group and day,
    // so the markers are checked only when one of them changes.
    QList<TLinhaEstoque> linhas;
    QHash<QString, qsizetype> indice;
    const auto chave = [](const QString& g, const QDate& d, const QString& pr, const QString& gr) {
        return g + QLatin1Char('|') + QString::number(d.toJulianDay()) + QLatin1Char('|') + pr + QLatin1Char('|') + gr;
    };
    const QString kProdMarca = QStringLiteral("999999"), kGradeMarca = QStringLiteral("9999");
    TField& fGrupo = q->FieldByName(QStringLiteral("CODGRUPO"));
    TField& fDia = q->FieldByName(QStringLiteral("DT_MOVIMENTO"));
    TField& fProd = q->FieldByName(QStringLiteral("CODPROD"));
    TField& fGrade = q->FieldByName(QStringLiteral("CODGRADE"));
    TField& fDescGrupo = q->FieldByName(QStringLiteral("DESCRICAO"));
    TField& fDescProduto = q->FieldByName(QStringLiteral("DESCPRODUTO"));
    TField& fDescGrade = q->FieldByName(QStringLiteral("DESCGRADE"));
    TField& fTipo = q->FieldByName(QStringLiteral("TIPOMOV"));
    TField& fEstoqAnt = q->FieldByName(QStringLiteral("ESTOQANT"));
    TField& fQuantidade = q->FieldByName(QStringLiteral("QUANTIDADE"));
    TField& fPrecoVenda = q->FieldByName(QStringLiteral("PRECOVENDA"));
    TField& fPrecoEntrada = q->FieldByName(QStringLiteral("PRECOENTRADA"));
    TField& fPrecoCusto = q->FieldByName(QStringLiteral("PRECOCUSTO"));
    QString grupoAnterior;
    QDate diaAnterior;
    for (; !q->Eof(); q->Next()) {
        if (DevePararLinha())
            return;
        const QString codGrupo = fGrupo.AsString();
        const QDate dia = fDia.AsDateTime().date();
        const QString codProd = fProd.AsString();
        const QString codGrade = fGrade.AsString();
        const QString k = chave(codGrupo, dia, codProd, codGrade);
        auto it = indice.constFind(k);
        qsizetype pos;
        if (it == indice.constEnd()) {
            TLinhaEstoque l;
            l.CodGrupo = codGrupo;
            l.Descricao = fDescGrupo.AsString();
            l.Dia = dia;
            l.CodProd = codProd;
            l.CodGrade = codGrade;
            l.DescProduto = fDescProduto.AsString();
            l.DescGrade = codGrade == QLatin1String("0000") ? QStringLiteral("GRADE PADRÃO") : fDescGrade.AsString();
            pos = linhas.size();
            linhas.append(l);
            indice.insert(k, pos);
        } else {
            pos = it.value();
        }
        TLinhaEstoque& l = linhas[pos];
        const QString tipo = fTipo.AsString();
        const double estoqAnt = fEstoqAnt.AsFloat();
        const double quantidade = fQuantidade.AsFloat();
        if (tipo > QLatin1String("50")) {
            l.Estoque = estoqAnt - quantidade;
            if (tipo == QLatin1String("51") || tipo == QLatin1String("55") || tipo == QLatin1String("56"))
                l.PrecoVenda = fPrecoVenda.AsFloat();
        } else {
            l.Estoque = estoqAnt + quantidade;
            if (tipo == QLatin1String("01"))
                l.PrecoEntrada = fPrecoEntrada.AsFloat();
        }
        l.PrecoCusto = fPrecoCusto.AsFloat();
        // The day and group markers, once each.
        if (codGrupo == grupoAnterior && dia == diaAnterior)
            continue;
        grupoAnterior = codGrupo;
        diaAnterior = dia;
        const QString descGrupo = fDescGrupo.AsString();
        for (const auto& [marcaDia, ordem] : {std::pair{dia, int(OrdemDia)}, std::pair{kDiaGrupo, int(OrdemGrupo)}}) {
            const QString km = chave(codGrupo, marcaDia, kProdMarca, kGradeMarca);
            if (indice.contains(km))
                continue;
            TLinhaEstoque m;
            m.CodGrupo = codGrupo;
            m.Descricao = descGrupo;
            m.Dia = marcaDia;
            m.CodProd = kProdMarca;
            m.CodGrade = kGradeMarca;
            m.Ordem = ordem;
            indice.insert(km, linhas.size());
            linhas.append(m);
        }
    }

    // Printer set-up.
    const bool entrada = CkPrecoEntrada->isChecked(), custo = CkPrecoCusto->isChecked(),
               venda = CkPrecoVenda->isChecked();
    const int precos = int(entrada) + int(custo) + int(venda);
    const bool analitico = RgTipo->Valor() != QLatin1String("S");
    PageWidth = 90 + 15 * precos;
    const QString traco = QString(61, QLatin1Char(' ')) + QString(29 + 15 * precos, QLatin1Char('-'));
    const QString igual = QString(61, QLatin1Char(' ')) + QString(29 + 15 * precos, QLatin1Char('='));
    ColHeader1 = analitico ? QStringLiteral("DATA        PRODUTO                                GRADE                           ESTOQUE")
                           : QStringLiteral("DATA        GRUPO                                                                  ESTOQUE");
    if (entrada)
        ColHeader1 += QStringLiteral("  PRECO ENTRADA");
    if (custo)
        ColHeader1 += QStringLiteral("    PRECO CUSTO");
    if (venda)
        ColHeader1 += QStringLiteral("    PRECO VENDA");
    ColHeader1 += QStringLiteral(",000");
    Title1 = analitico ? QStringLiteral("RELATORIO DE ESTOQUE POR GRUPO - ANALITICO")
                       : QStringLiteral("RELATORIO DE ESTOQUE POR GRUPO - SINTETICO");
    Title3 = grupo.isEmpty() ? QStringLiteral("TODOS OS GRUPOS")
                             : QStringLiteral("GRUPO: ") + grupo + QLatin1Char('-') + MostraGrupo->currentText();
    TSaidaRelatorio& s = IniciaSaida();

    // The number part of a line: the stock, then each chosen price.
    const auto numeros = [&](const TTotais& t) {
        QString r = FFormataValorMascara(QStringLiteral("#######0.000"), t.Estoque).rightJustified(12);
        for (const auto& [marcado, valor] :
             {std::pair{entrada, t.PrecoEntrada}, std::pair{custo, t.PrecoCusto}, std::pair{venda, t.PrecoVenda}})
            if (marcado)
                r += QStringLiteral("  ") + FFormataValorMascara(QStringLiteral("########0.000"), valor).rightJustified(13);
        return r;
    };
    const auto umaLinha = [](const TLinhaEstoque& l) {
        TTotais t;
        t.Soma(l);
        return t;
    };
    const QString diaTexto = QStringLiteral("dd/MM/yyyy");
    const QString margem(61, QLatin1Char(' '));
    TTotais totalDia, totalGrupo, totalGeral;

    if (analitico) {
        std::stable_sort(linhas.begin(), linhas.end(), [](const TLinhaEstoque& a, const TLinhaEstoque& b) {
            if (a.CodGrupo != b.CodGrupo)
                return a.CodGrupo < b.CodGrupo;
            if (a.Dia != b.Dia)
                return a.Dia < b.Dia;
            return a.Ordem < b.Ordem;
        });
        bool primeiroGrupo = true, temDia = false;
        QString grupoAtual;
        QDate diaAtual;
        for (const TLinhaEstoque& l : linhas) {
            if (l.Ordem == OrdemDia) {
                s.Coluna(traco, 0, true);
                s.Coluna(margem + QStringLiteral("TOTAL DO DIA..:  ") + numeros(totalDia), 0, true);
                continue;
            }
            if (l.Ordem == OrdemGrupo) {
                s.Coluna(igual, 0, true);
                s.Coluna(margem + QStringLiteral("TOTAL DO GRUPO:  ") + numeros(totalGrupo), 0, true);
                continue;
            }
            if (DevePararLinha())
                return;
            if (primeiroGrupo || l.CodGrupo != grupoAtual) {
                if (!primeiroGrupo)
                    s.Coluna(QString(), 0, true);
                primeiroGrupo = false;
                s.Coluna(QStringLiteral("GRUPO..: ") + l.CodGrupo + QLatin1Char(' ') + l.Descricao, 0, true);
                s.Coluna(QString(PageWidth, QLatin1Char('=')), 0, true);
                grupoAtual = l.CodGrupo;
                temDia = false;
                totalGrupo = {};
            }
            if (!temDia || l.Dia != diaAtual) {
                if (temDia)
                    s.Coluna(QString(), 0, true);
                s.Coluna(l.Dia.toString(diaTexto), 0, false);
                temDia = true;
                diaAtual = l.Dia;
                totalDia = {};
            }
            s.Coluna(l.CodProd + QLatin1Char(' ') + FAjustaEsquerda(l.DescProduto, 30) + QStringLiteral("  ") + l.CodGrade +
                         QLatin1Char(' ') + FAjustaEsquerda(l.DescGrade, 20),
                     12, false);
            s.Coluna(numeros(umaLinha(l)), 78, true);
            for (TTotais* t : {&totalDia, &totalGrupo, &totalGeral})
                t->Soma(l);
        }
    } else {
        std::stable_sort(linhas.begin(), linhas.end(), [](const TLinhaEstoque& a, const TLinhaEstoque& b) {
            if (a.Dia != b.Dia)
                return a.Dia < b.Dia;
            if (a.CodGrupo != b.CodGrupo)
                return a.CodGrupo < b.CodGrupo;
            return a.Ordem < b.Ordem;
        });
        bool temDia = false;
        QDate diaAtual;
        for (const TLinhaEstoque& l : linhas) {
            if (l.Ordem == OrdemGrupo)
                continue;
            if (l.Ordem == OrdemDia) {
                s.Coluna(l.CodGrupo + QLatin1Char(' ') + FAjustaEsquerda(l.Descricao, 30) + QString(32, QLatin1Char(' ')) +
                             numeros(totalDia),
                         12, true);
                totalDia = {};
                continue;
            }
            if (DevePararLinha())
                return;
            if (!temDia || l.Dia != diaAtual) {
                if (temDia)
                    s.Coluna(QString(), 0, true);
                s.Coluna(l.Dia.toString(diaTexto), 0, false);
                temDia = true;
                diaAtual = l.Dia;
                totalDia = {};
            }
            totalDia.Soma(l);
            totalGeral.Soma(l);
        }
    }
    s.Coluna(QString(), 0, true);
    s.Coluna(igual, 0, true);
    s.Coluna(margem + QStringLiteral("TOTAL GERAL...:  ") + numeros(totalGeral), 0, true);
    s.NovaPagina();
    FinalizaSaida();
}
