#include "reports/management/purchases/FRlComprasPer.h"

#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/ui/Componentes.h"
#include "core/ui/GrupoRadio.h"
#include "reports/management/purchases/ConsultasComprasPer.h"
#include "reports/management/station/ConsultaPosto.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

TConexao* ConexaoFRlComprasPer() { return FLocalizaConexao(QStringLiteral("RoDuduriv")); }
QString TFRlComprasPerLocal(double v) { return FFormataValorMascara(QStringLiteral("#######0.00"), v); }
QString LinhaFRlComprasPer(QChar c, int n) { return QString(n, c); }

// The three sums of a total line: quantity, discount and item total.
struct TTotaisFRlComprasPer {
    double Qtde = 0, Desconto = 0, Total = 0;
    void Soma(double q, double d, double t)
    {
        Qtde += q;
        Desconto += d;
        Total += t;
    }
};

} // namespace

TFRlComprasPer::TFRlComprasPer(QWidget* pai) : TFrmRelatorioPosto(pai, EmpresaIni | Periodo)
{
    setObjectName(QStringLiteral("FRlComprasPer"));
    setWindowTitle(QStringLiteral("Compras por Período"));
    const auto par = [this](const QString& rotulo, QLineEdit*& codigo, const char* nomeCodigo, QLineEdit*& mostra,
                            const char* nomeMostra, int tamanho) {
        codigo = new QLineEdit(this);
        codigo->setObjectName(QString::fromLatin1(nomeCodigo));
        codigo->setMaxLength(tamanho);
        Coloca(rotulo, codigo);
        mostra = new QLineEdit(this);
        mostra->setObjectName(QString::fromLatin1(nomeMostra));
        mostra->setReadOnly(true);
        mostra->setFocusPolicy(Qt::NoFocus);
        Coloca(QString(), mostra);
    };
    par(QStringLiteral("Grupo"), CodGrupo, "CodGrupo", MostraGrupo, "MostraGrupo", 3);
    par(QStringLiteral("Forncedor"), CodFornec, "CodFornec", MostraFornec, "MostraFornec", 6);
    CkAgrupGrade = new QCheckBox(QStringLiteral("Agrupar Grade"), this);
    CkAgrupGrade->setObjectName(QStringLiteral("CkAgrupGrade"));
    Coloca(QString(), CkAgrupGrade);
    CKTotMvGeral = new QCheckBox(QStringLiteral("Somente produtos com movimentos de entrada"), this);
    CKTotMvGeral->setObjectName(QStringLiteral("CKTotMvGeral"));
    CKTotMvGeral->setChecked(true);
    Coloca(QString(), CKTotMvGeral);
    RgTipo = new TGrupoRadio(QStringLiteral("RgTipo"), QStringLiteral("  Tipo  "),
                             {QStringLiteral("Analítico"), QStringLiteral("Sintético")},
                             {QStringLiteral("A"), QStringLiteral("S")}, this, 2);
    RgTipo->DefineValor(QStringLiteral("A"));
    Coloca(QString(), RgTipo);

    int decQtde = 0, decValor = 2;
    if (TConexao* conexao = ConexaoFRlComprasPer()) {
        ConsultasComprasPer::PDecimaisEntrada(conexao, decQtde, decValor);
    }
    MascaraQtde = FMascaraDecimais(10, decQtde);
    MascaraValor = FMascaraDecimais(10, decValor);
}

// The ledger box keeps its state, as the layout choice does.
void TFRlComprasPer::PLimpaCampos()
{
    const bool mvGeral = CKTotMvGeral && CKTotMvGeral->isChecked();
    if (CodGrupo) {
        CodGrupo->clear();
        MostraGrupo->clear();
        CodFornec->clear();
        MostraFornec->clear();
        CkAgrupGrade->setChecked(false);
    }
    TFrmRelatorioPosto::PLimpaCampos();
    if (CKTotMvGeral)
        CKTotMvGeral->setChecked(mvGeral);
}

bool TFRlComprasPer::TrataTecla(QKeyEvent* evento)
{
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        QWidget* w = focusWidget();
        if ((w == CodGrupo && !CodGrupoExit2()) || (w == CodFornec && !CodFornecExit2()))
            return true;
    }
    return TFrmRelatorioPosto::TrataTecla(evento);
}

bool TFRlComprasPer::CodGrupoExit2()
{
    if (CodGrupo->text().trimmed().isEmpty()) {
        MostraGrupo->clear();
        return true;
    }
    const QString codigo = ZeroEsquerda(CodGrupo->text().trimmed(), 3);
    const QString nome = FDescricaoGrupoProduto(codigo);
    if (!FGrupoProdutoCadastrado(codigo)) {
        MsgInformacao(QStringLiteral("Grupo não cadastrado!"));
        CodGrupo->clear();
        MostraGrupo->clear();
        CodGrupo->setFocus();
        return false;
    }
    CodGrupo->setText(codigo);
    MostraGrupo->setText(nome);
    return true;
}

bool TFRlComprasPer::CodFornecExit2()
{
    if (CodFornec->text().trimmed().isEmpty()) {
        MostraFornec->clear();
        return true;
    }
    const QString codigo = ZeroEsquerda(CodFornec->text().trimmed(), 6);
    if (!ConsultasComprasPer::FFornecedorExiste(ConexaoFRlComprasPer(), codigo)) {
        MsgInformacao(QStringLiteral("Fornecedor não cadastrado!"));
        CodFornec->clear();
        MostraFornec->clear();
        CodFornec->setFocus();
        return false;
    }
    CodFornec->setText(codigo);
    MostraFornec->setText(ConsultasComprasPer::FNomeFornecedor(ConexaoFRlComprasPer(), codigo));
    return true;
}

// The group is checked again only when it was confirmed with Enter.
bool TFRlComprasPer::ValidaFiltrosProprios() { return CodFornecExit2(); }

void TFRlComprasPer::PImprime()
{
    Title3 = CodFornec->text().isEmpty()
                 ? QStringLiteral("TODOS OS FORNECEDORES")
                 : QStringLiteral("FORNECEDOR: ") + CodFornec->text() + QLatin1Char('-') + MostraFornec->text();
    const QString grupo = CodGrupo->text().isEmpty()
                              ? QStringLiteral("TODOS OS GRUPOS")
                              : QStringLiteral("GRUPO: ") + CodGrupo->text() + QLatin1Char('-') + MostraGrupo->text();
    Title2 = grupo;
    if (RgTipo->Valor() == QLatin1String("S"))
        PImprimeSintetico();
    else
        PImprimeAnalitico();
}

TFiltroComprasPer TFRlComprasPer::Filtro() const
{
    TFiltroComprasPer f;
    f.Empresa = CodEmpresaIni->text();
    f.DataIni = DataIni->DataValor();
    f.DataFim = DataFim->DataValor();
    f.Fornecedor = CodFornec->text();
    f.Grupo = CodGrupo->text();
    f.AgrupaGrade = CkAgrupGrade->isChecked();
    f.SoNoEstoque = CKTotMvGeral->isChecked();
    return f;
}

QString TFRlComprasPer::Detalhe(TQueryBdeDbExpress& q) const
{
    QString grade;
    if (!CkAgrupGrade->isChecked()) {
        const QString cod = q.FieldByName(QStringLiteral("CODGRADE")).AsString();
        grade = cod.isEmpty() || cod == QLatin1String("0000")
                    ? QStringLiteral("GRADE PADRAO")
                    : cod.left(24) + QLatin1Char(' ') + q.FieldByName(QStringLiteral("DESCRGRADE")).AsString();
    }
    return q.FieldByName(QStringLiteral("CODPROD")).AsString() + QLatin1Char(' ') +
           FAjustaEsquerda(q.FieldByName(QStringLiteral("DESCRICAO")).AsString().left(25), 27) +
           FAjustaEsquerda(grade.left(20), 22) +
           FFormataValorMascara(MascaraQtde, q.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat()) +
           QStringLiteral("  ") +
           FFormataValorMascara(MascaraValor, q.FieldByName(QStringLiteral("VLRUNIT")).AsFloat()) +
           QStringLiteral("  ") + TFRlComprasPerLocal(q.FieldByName(QStringLiteral("VLRDESC")).AsFloat()) + QStringLiteral("  ") +
           TFRlComprasPerLocal(q.FieldByName(QStringLiteral("TOTALITEM")).AsFloat()) + QStringLiteral("  ") +
           FFormataValorMascara(QStringLiteral("#0.00"), q.FieldByName(QStringLiteral("ALIQICM")).AsFloat()) +
           QStringLiteral("  ") + FAjustaEsquerda(q.FieldByName(QStringLiteral("UNIDADEENT")).AsString().left(5), 5);
}


void TFRlComprasPer::PImprimeAnalitico()
{
    const bool agrupa = CkAgrupGrade->isChecked();
    auto q = ConsultasComprasPer::FAbreAnalitico(Filtro());
    if (q->IsEmpty()) {
        MsgInformacao(QStringLiteral("Não há registro de dados para este relatório!"));
        return;
    }
    PageWidth = 147;
    Title1 = QStringLiteral("COMPRAS POR PERIODO ( ") + DataIni->text() + QStringLiteral(" A ") + DataFim->text() +
             QStringLiteral(" ) - ANALITICO");
    TSaidaRelatorio& s = IniciaSaida();
    const auto linha = [&s](const QString& t) { s.Coluna(t, 0, true); };
    linha(agrupa ? QStringLiteral("DATA         NOTA FISCAL   PRODUTO                                                  "
                                  "QUANTIDADE   VLR. UNIT.     DESCONTO   TOTAL ITEM   ICMS  UNID.")
                 : QStringLiteral("DATA         NOTA FISCAL   PRODUTO                           GRADE                  "
                                  "QUANTIDADE   VLR. UNIT.     DESCONTO   TOTAL ITEM   ICMS  UNID."));
    linha(LinhaFRlComprasPer(QLatin1Char('-'), 147));
    const QString recuo(27, QLatin1Char(' '));
    const auto total = [&](const QString& rotulo, const TTotaisFRlComprasPer& t) {
        s.Coluna(rotulo + FFormataValorMascara(MascaraQtde, t.Qtde) + QString(15, QLatin1Char(' ')) +
                     FFormataValorMascara(MascaraValor, t.Desconto) + QStringLiteral("  ") + TFRlComprasPerLocal(t.Total),
                 27, true);
    };
    const QString rotNota = QStringLiteral("TOTAL DA COMPRA.......................................: ");
    const QString rotDia = QStringLiteral("TOTAL DO DIA..........................................: ");
    const QString rotGeral = QStringLiteral("TOTAL GERAL...........................................: ");
    const auto blocoNota = [&](const TTotaisFRlComprasPer& t) {
        linha(recuo + LinhaFRlComprasPer(QLatin1Char('-'), 120));
        total(rotNota, t);
        linha(QString());
    };
    const auto blocoDia = [&](const TTotaisFRlComprasPer& t) {
        linha(recuo + LinhaFRlComprasPer(QLatin1Char('='), 120));
        total(rotDia, t);
        linha(QString());
    };
    QString data, nota;
    bool primeira = true;
    TTotaisFRlComprasPer tNota, tDia, tGeral;
    for (; !q->Eof(); q->Next()) {
        const QString d = FDataTexto(q->FieldByName(QStringLiteral("DATAMOV")).AsDateTime());
        const QString n = q->FieldByName(QStringLiteral("NUMERONF")).AsString() + QLatin1Char('|') +
                          q->FieldByName(QStringLiteral("CODFORNEC")).AsString();
        if (d != data) {
            if (data.isEmpty()) {
                s.Coluna(d, 0, false);
                data = d;
                tDia = {};
            }
            nota.clear();
        }
        if (n != nota) {
            if (!primeira) {
                blocoNota(tNota);
                if (d != data) {
                    blocoDia(tDia);
                    s.Coluna(d, 0, false);
                    data = d;
                    tDia = {};
                }
            }
            nota = n;
            s.Coluna(q->FieldByName(QStringLiteral("NUMERONF")).AsString(), 13, false);
            tNota = {};
        }
        primeira = false;
        if (DevePararLinha())
            return;
        const double qt = q->FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
        const double de = q->FieldByName(QStringLiteral("VLRDESC")).AsFloat();
        const double to = q->FieldByName(QStringLiteral("TOTALITEM")).AsFloat();
        tNota.Soma(qt, de, to);
        tDia.Soma(qt, de, to);
        tGeral.Soma(qt, de, to);
        s.Coluna(Detalhe(*q), 27, true);
    }
    blocoNota(tNota);
    blocoDia(tDia);
    linha(recuo + LinhaFRlComprasPer(QLatin1Char('='), 120));
    total(rotGeral, tGeral);
    linha(QString());
    s.NovaPagina();
    FinalizaSaida();
}

void TFRlComprasPer::PImprimeSintetico()
{
    const bool agrupa = CkAgrupGrade->isChecked();
    auto q = ConsultasComprasPer::FAbreSintetico(Filtro());
    if (q->IsEmpty()) {
        MsgInformacao(QStringLiteral("Não há registro de dados para este relatório!"));
        return;
    }
    PageWidth = 120;
    Title1 = QStringLiteral("COMPRAS POR PERIODO ( ") + DataIni->text() + QStringLiteral(" A ") + DataFim->text() +
             QStringLiteral(" ) - SINTETICO");
    TSaidaRelatorio& s = IniciaSaida();
    const auto linha = [&s](const QString& t) { s.Coluna(t, 0, true); };
    linha(agrupa ? QStringLiteral("PRODUTO                                                  QUANTIDADE   VLR. UNIT.     "
                                  "DESCONTO   TOTAL ITEM   ICMS  UNID.")
                 : QStringLiteral("PRODUTO                           GRADE                  QUANTIDADE   VLR. UNIT.     "
                                  "DESCONTO   TOTAL ITEM   ICMS  UNID."));
    linha(LinhaFRlComprasPer(QLatin1Char('-'), 120));
    TTotaisFRlComprasPer tGeral;
    for (; !q->Eof(); q->Next()) {
        if (DevePararLinha())
            return;
        linha(Detalhe(*q));
        tGeral.Soma(q->FieldByName(QStringLiteral("QUANTIDADE")).AsFloat(),
                    q->FieldByName(QStringLiteral("VLRDESC")).AsFloat(),
                    q->FieldByName(QStringLiteral("TOTALITEM")).AsFloat());
    }
    linha(LinhaFRlComprasPer(QLatin1Char('-'), 120));
    linha(QStringLiteral("TOTAL GERAL...........................................: ") +
          FFormataValorMascara(MascaraQtde, tGeral.Qtde) + QString(15, QLatin1Char(' ')) +
          FFormataValorMascara(MascaraValor, tGeral.Desconto) + QStringLiteral("  ") + TFRlComprasPerLocal(tGeral.Total));
    linha(QString());
    linha(QString());
    s.NovaPagina();
    FinalizaSaida();
}
